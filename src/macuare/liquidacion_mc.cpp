#include "macuare/liquidacion_mc.h"

#include "core/comandos.h"
#include "core/guardias_venta.h"
#include "core/resultados_carreras.h"
#include "taquilla/carrera_actual.h"

namespace macuare {

const QString LiquidacionMacuare::Titulo = QStringLiteral("Modificacion del Ganador");
const QString LiquidacionMacuare::TextoHecho =
    QStringLiteral("Los Cambios fueron hechos Exitosamente ");

int valorDeCaja(const QString &texto)
{
    qint64 v = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            break;
        // A number too long for a horse matches no pick; it is kept within the column.
        v = qMin<qint64>(v * 10 + (c.unicode() - u'0'), 999999);
    }
    return int(v);
}

QString textoDeLlegada(qint64 valor)
{
    return valor == 0 ? QString() : QString::number(valor);
}

QString textoFilas(int ultima)
{
    QString t = QStringLiteral("Macuare de 7 carreras: C1 a C7 en las filas 1 a 7; de 6 carreras: "
                               "C1 a C6 en las filas 2 a 7.");
    if (ultima >= PatasLlegada) {
        t.prepend(QStringLiteral("Filas 1 a 7: carreras %1 a %2 del día. ")
                      .arg(ultima - PatasLlegada + 1)
                      .arg(ultima));
    }
    return t;
}

AlcanceCentro alcanceDe(const QString &texto, const QList<CentroLista> &centros)
{
    if (texto == QLatin1String("TODOS"))
        return {true, std::nullopt};
    for (const CentroLista &c : centros) {
        if (c.ch == texto)
            return {true, c.grupo};
    }
    return {};
}

bool EstadoMacuare::admite(const QString &nivel) const
{
    const QString entrada = QStringLiteral("admin_mc");
    const comandos::Comando *c = comandos::buscar(entrada);
    return c && comandos::nivelAdmitido(*c, nivel)
           && comandos::alcanzable(entrada, nivel, {permitirTf, permitirMc});
}

EstadoMacuare EstadoMacuare::leer(odbc::Conexion &cn)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT fecha, venta_macuare, permitir_tf, permitir_mc FROM configuracion "
                       "ORDER BY id_configuracion LIMIT 1"));
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const auto &f = r.filas.front();
    EstadoMacuare e;
    e.fecha = f[0].aFecha();
    e.ventaMacuare = int(f[1].aEntero());
    if (!f[2].esNulo())
        e.permitirTf = f[2].aEntero();
    if (!f[3].esNulo())
        e.permitirMc = f[3].aEntero();
    return e;
}

LiquidacionMacuare::LiquidacionMacuare(odbc::Conexion &cn, const QString &nivel)
    : m_cn(cn), m_nivel(nivel)
{
}

namespace {

QString columnaLlegada(int pata, int puesto)
{
    return QStringLiteral("c%1_%2").arg(pata).arg(puesto);
}

bool filaVacia(const QList<int> &valores, int fila)
{
    for (int j = 0; j < CajasPorPata; ++j) {
        if (valores[(fila - 1) * CajasPorPata + j] != 0)
            return false;
    }
    return true;
}

// The leg test of a ticket over the grid's rows 1 to `filas`, with its values appended to
// `p`: a seven-leg ticket's leg K is row K, a six-leg ticket's (seventh pick 0) row K + 1. A
// ticket none of whose legs is among those rows passes.
QString pruebaDePatas(int filas, const QList<int> &valores, odbc::Parametros &p)
{
    const auto patas = [&](int primeraFila) {
        QStringList l;
        for (int fila = primeraFila; fila <= filas; ++fila) {
            l << QStringLiteral("v%1 IN (?, ?, ?, ?)").arg(fila - primeraFila + 1);
            for (int j = 0; j < CajasPorPata; ++j) {
                const int v = valores[(fila - 1) * CajasPorPata + j];
                p.emplace_back(v == 0 ? SinCaballo : v);
            }
        }
        return l.isEmpty() ? QStringLiteral("TRUE") : l.join(QStringLiteral(" AND "));
    };
    const QString seis = patas(PatasLlegada - PatasSeis + 1);
    const QString siete = patas(1);
    return QStringLiteral("IF(v7 = 0, %1, %2)").arg(seis, siete);
}

// The first row a final needs and finds empty, named with the first centre in scope whose
// unpaid tickets of the date run on it; nothing when every needed row has an arrival.
std::optional<QString> filaSinLlegada(odbc::Conexion &cn, const QDate &fecha,
                                      const std::optional<QString> &grupo,
                                      const QList<int> &valores,
                                      const QList<CentroLista> &centros)
{
    bool llena = true;
    for (int fila = 1; fila <= PatasLlegada; ++fila)
        llena = llena && !filaVacia(valores, fila);
    if (llena)
        return std::nullopt; // nothing to read
    odbc::Parametros p{fecha};
    QString sql = QStringLiteral("SELECT grupo, MAX(v7 <> 0), MAX(v7 = 0) FROM macuares "
                                 "WHERE fecha = ? AND estatus <> 2");
    if (grupo) {
        sql += QStringLiteral(" AND grupo = ?");
        p.emplace_back(*grupo);
    }
    const odbc::Resultado r = cn.consultar(sql + QStringLiteral(" GROUP BY grupo"), p);
    for (int fila = 1; fila <= PatasLlegada; ++fila) {
        if (!filaVacia(valores, fila))
            continue;
        QStringList nombres;
        for (const auto &f : r.filas) {
            const bool siete = f[1].aEntero() == 1;
            const bool seis = f[2].aEntero() == 1 && fila > PatasLlegada - PatasSeis;
            if (!siete && !seis)
                continue;
            QString nombre = f[0].aTexto();
            for (const CentroLista &c : centros) {
                if (c.grupo == nombre) {
                    nombre = c.ch;
                    break;
                }
            }
            nombres << nombre;
        }
        if (!nombres.isEmpty()) {
            nombres.sort();
            return QStringLiteral("FALTAN LOS CABALLOS DE LLEGADA DE LA %1º CARRERA, QUE JUEGA "
                                  "EL MACUARE DE %2")
                .arg(fila)
                .arg(nombres.front());
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<qint64> leerLlegadas(odbc::Conexion &cn)
{
    QStringList columnas;
    for (int k = 1; k <= PatasLlegada; ++k) {
        for (int j = 1; j <= CajasPorPata; ++j)
            columnas << columnaLlegada(k, j);
    }
    const odbc::Resultado r =
        cn.consultar(QStringLiteral("SELECT %1 FROM caballos_ganadores ORDER BY id LIMIT 1")
                         .arg(columnas.join(QStringLiteral(", "))));
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de llegadas"));
    std::vector<qint64> llegadas;
    llegadas.reserve(CajasLlegada);
    for (const odbc::Valor &v : r.filas.front())
        llegadas.push_back(v.aEntero());
    return llegadas;
}

bool finalCalculado(odbc::Conexion &cn, const QDate &fecha, const QString &grupo)
{
    return resultados::macuareFinal(cn, fecha, grupo, true) == 1;
}

int patasMarcadas(int filas, const Patas &patas)
{
    return resultados::macuarePatasMarcadas(filas, patas[MaxPatas - 1] == 0);
}

taquilla::Aviso LiquidacionMacuare::ejecutar(const PasoMacuare &paso, const QStringList &cajas,
                                              const QString &textoCentro,
                                              const QList<CentroLista> &centros)
{
    const int patas = qBound(1, paso.patas, PatasLlegada);
    const AlcanceCentro alcance = alcanceDe(textoCentro, centros);
    if (!alcance.valido)
        return taquilla::Aviso::error(QStringLiteral("ELIJA UN CENTRO HÍPICO DE LA LISTA O "
                                                      "TODOS"),
                                       Titulo);
    QList<int> valores;
    for (int i = 0; i < CajasLlegada; ++i)
        valores << (i < cajas.size() ? valorDeCaja(cajas[i]) : 0);

    // The arrivals written: the rows up to the button's own, or all seven for a final one.
    // Both final buttons settle the whole day, every ticket on its own legs.
    const int filas = paso.final ? PatasLlegada : patas;
    QStringList asignaciones;
    odbc::Parametros llegadas;
    for (int k = 1; k <= filas; ++k) {
        for (int j = 1; j <= CajasPorPata; ++j) {
            asignaciones << columnaLlegada(k, j) + QStringLiteral(" = ?");
            llegadas.emplace_back(valores[(k - 1) * CajasPorPata + (j - 1)]);
        }
    }

    // The leg test over the rows run so far: each of the ticket's legs among them has its
    // pick among that row's four arrivals (an empty box is a horse no pick equals).
    odbc::Parametros prueba;
    const QString pasa = pruebaDePatas(filas, valores, prueba);

    QString marcas = QStringLiteral("estatus = IF(%1, 1, 0)").arg(pasa);
    odbc::Parametros parametros = prueba;
    if (paso.final) {
        // The winners confirmed, with their prize; a ticket out keeps the prize column.
        marcas += QStringLiteral(", confirmacion = IF(%1, 1, 0), "
                                 "cobrado = IF(%1, veces * monto, cobrado)")
                      .arg(pasa);
        parametros.insert(parametros.end(), prueba.begin(), prueba.end());
        parametros.insert(parametros.end(), prueba.begin(), prueba.end());
    } else if (patas == 5) {
        // The fifth leg's button also takes back every confirmation of the day.
        marcas += QStringLiteral(", confirmacion = 0");
    }

    return odbc::enTransaccion(m_cn, [&] {
        // The level and the operating date as they are now.
        const EstadoMacuare estado = EstadoMacuare::leer(m_cn);
        if (!estado.admite(m_nivel))
            return taquilla::Aviso::error(QString::fromLatin1(comandos::SinAcceso), Titulo);
        // A final tests every ticket in scope on its own legs: a race of theirs with no
        // arrival typed would make them all losers.
        if (paso.final) {
            if (std::optional<QString> falta =
                    filaSinLlegada(m_cn, estado.fecha, alcance.grupo, valores, centros))
                return taquilla::Aviso::error(*falta, Titulo);
        }
        const odbc::Valor fila = m_cn.escalar(QStringLiteral(
            "SELECT id FROM caballos_ganadores ORDER BY id LIMIT 1 FOR UPDATE"));
        if (fila.esNulo())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de llegadas"));
        odbc::Parametros p = llegadas;
        p.emplace_back(fila.aEntero());
        m_cn.ejecutar(QStringLiteral("UPDATE caballos_ganadores SET %1 WHERE id = ?")
                          .arg(asignaciones.join(QStringLiteral(", "))),
                      p);

        // Reset and mark in one pass over the day's unpaid tickets in scope.
        QString sql = QStringLiteral("UPDATE macuares SET %1 WHERE fecha = ? AND estatus <> 2")
                          .arg(marcas);
        odbc::Parametros q = parametros;
        q.emplace_back(estado.fecha);
        if (alcance.grupo) {
            sql += QStringLiteral(" AND grupo = ?");
            q.emplace_back(*alcance.grupo);
        }
        m_cn.ejecutar(sql, q);
        // What "Crear Dia" asks before it empties the day: the centres whose tickets of the
        // date the final result settled. A marking after a leg takes them back to waiting.
        odbc::Parametros alcanceFinal{estado.fecha};
        QString dondeFinal = QStringLiteral("fecha = ?");
        if (alcance.grupo) {
            dondeFinal += QStringLiteral(" AND grupo = ?");
            alcanceFinal.emplace_back(*alcance.grupo);
        }
        if (paso.final) {
            // Every centre in scope, with tickets or not: "Abrir" asks before it sells a
            // settled day again, even one that had no tickets when it was settled. A centre
            // whose day was opened again since is settled again.
            m_cn.ejecutar(QStringLiteral("INSERT INTO macuares_final (fecha, grupo, liquidado) "
                                         "SELECT ?, grupo, 1 FROM grupos%1 "
                                         "ON DUPLICATE KEY UPDATE liquidado = 1")
                              .arg(alcance.grupo ? QStringLiteral(" WHERE grupo = ?")
                                                 : QString()),
                          alcanceFinal);
        } else {
            m_cn.ejecutar(QStringLiteral("DELETE FROM macuares_final WHERE %1").arg(dondeFinal),
                          alcanceFinal);
            // The rows the centres in scope were marked on, which a correction keeps.
            odbc::Parametros marca{estado.fecha, filas};
            if (alcance.grupo)
                marca.emplace_back(*alcance.grupo);
            m_cn.ejecutar(QStringLiteral("INSERT INTO macuares_marcas (fecha, grupo, filas) "
                                         "SELECT ?, grupo, ? FROM grupos%1 "
                                         "ON DUPLICATE KEY UPDATE filas = VALUES(filas)")
                              .arg(alcance.grupo ? QStringLiteral(" WHERE grupo = ?")
                                                 : QString()),
                          marca);
        }
        // The day's final result for every centre: the Macuare sale is over.
        if (paso.final && !alcance.grupo) {
            taquilla::cerrarVentaProcesada(
                m_cn, {taquilla::Juego::Macuare, estado.fecha, std::nullopt, std::nullopt});
        }
        // A sale through another node of a cluster that marked nothing here is repeated.
        guardias::detenerVentas(m_cn, alcance.grupo);
        return taquilla::Aviso::exito(TextoHecho, Titulo);
    });
}

} // namespace macuare
