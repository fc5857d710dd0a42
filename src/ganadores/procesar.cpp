#include "procesar.h"

#include "core/resultados_carreras.h"
#include "taquilla/carrera_actual.h"
#include "taquilla/llaves.h"
#include "taquilla/retiros.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

using taquilla::llaveCarrera;
using taquilla::llaveDividendo;

namespace ganadores {

namespace {

using odbc::Valor;
using Tipo = DecisionDividendo::Tipo;

// The per-centre table of one pay-out, private to the connection.
const QString CrearTablaPagos = QStringLiteral(
    "CREATE TEMPORARY TABLE IF NOT EXISTS tmp_pago_centro ("
    "grupo VARCHAR(20) NOT NULL PRIMARY KEY, "
    "accion TINYINT NOT NULL, "
    "dividendo DECIMAL(18,4) NOT NULL, "
    "dividendo2 DECIMAL(18,4) NOT NULL, "
    "paga1 TINYINT NOT NULL, "
    "paga2 TINYINT NOT NULL, "
    "llave3 VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL, "
    "llave4 VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL, "
    "llave6 VARCHAR(512) CHARACTER SET latin1 COLLATE latin1_bin NOT NULL"
    ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci");

// Rows of the per-centre table sent in one insert.
constexpr size_t FilasPorInsercion = 250;

// The columns of one runner count's extended set, in the order of SetAmpliado.
QStringList columnasAmpliadas()
{
    QStringList c;
    for (int n = 5; n <= 7; ++n) {
        for (int i = 1; i <= 8; ++i)
            c << QStringLiteral("`%1cabr%2`").arg(n).arg(i);
        for (int i = 1; i <= 4; ++i)
            c << QStringLiteral("`%1cabvr%2`").arg(n).arg(i);
        for (int i = 1; i <= 4; ++i)
            c << QStringLiteral("`%1cabop%2`").arg(n).arg(i);
    }
    return c;
}

std::optional<Decimal> numero(const Valor &v)
{
    if (v.esNulo())
        return std::nullopt;
    if (v.tipo() == Valor::Tipo::Texto)
        return Decimal::desdeTexto(v.aTexto());
    return v.aDecimal();
}

// A centre as processing reads it.
struct Centro
{
    QString grupo;
    QString ch;
    int divopc = 0;
    int mododiv = 0;
    int redondear = 0;
    std::optional<dividendos::ReglasDividendo> reglas;
};


// The centres in name order, each with its rule set (from its own row, or from its row of
// the racecourse); only those whose column equals the value when a filter is given.
std::vector<Centro> leerCentros(odbc::Conexion &cn, bool porHipodromo, int idHipodromo,
                                const std::optional<std::pair<QString, QString>> &filtro)
{
    const QString donde = filtro ? QStringLiteral("WHERE %1 = ? ").arg(filtro->first)
                                 : QString();
    odbc::Parametros pc;
    QString sql;
    if (porHipodromo) {
        sql = QStringLiteral("SELECT g.grupo, g.ch, g.divopc, g.mododiv, g.redondear, "
                             "d.id_dividendo, %1 FROM grupos g LEFT JOIN dividendos d "
                             "ON d.ch = g.ch AND d.id_hipodromo = ? %2"
                             "ORDER BY g.ch, g.id_grupo")
                  .arg(dividendos::seleccion(QStringLiteral("d")), donde);
        pc.emplace_back(idHipodromo);
    } else {
        sql = QStringLiteral("SELECT g.grupo, g.ch, g.divopc, g.mododiv, g.redondear, "
                             "g.id_grupo, %1 FROM grupos g %2ORDER BY g.ch, g.id_grupo")
                  .arg(dividendos::seleccion(QStringLiteral("g")), donde);
    }
    if (filtro)
        pc.emplace_back(filtro->second);
    std::vector<Centro> centros;
    for (const auto &f : cn.consultar(sql, pc).filas) {
        Centro c{f[0].aTexto(), f[1].aTexto(), int(f[2].aEntero()), int(f[3].aEntero()),
                 int(f[4].aEntero()), std::nullopt};
        if (!f[5].esNulo()) {
            try {
                c.reglas = dividendos::leer(f, 6);
            } catch (const dividendos::ReglasIlegibles &) {
                throw ReglasCentroIlegibles(c.ch);
            }
        }
        centros.push_back(std::move(c));
    }
    return centros;
}

// What a processing settled for the day cycle: every centre, or the centres it processed.
QStringList centrosLiquidados(bool todos, const std::vector<Centro> &centros)
{
    if (todos)
        return {QString()};
    QStringList grupos;
    for (const Centro &c : centros)
        grupos << c.grupo;
    return grupos;
}

// Within the processing's transaction, after the pay-out: of the centres given (code and
// name, in name order) that got no dividend for the horse, those with tickets on it left
// unpaid (a one-centre processing leaves a prize an earlier processing wrote as it was).
std::vector<CentroPendiente> pendientesDe(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                          int caballo,
                                          const std::vector<std::pair<QString, QString>> &sin)
{
    std::vector<CentroPendiente> l;
    if (sin.empty())
        return l;
    QSet<QString> conBoletos;
    for (const auto &f : cn.consultar(QStringLiteral("SELECT DISTINCT grupo FROM ma_principal "
                                                     "WHERE fecha = ? AND carrera = ? "
                                                     "AND caballo = ? AND estatus = 0"),
                                      {fecha, carrera, caballo})
                             .filas)
        conBoletos.insert(f[0].aTexto());
    for (const auto &[grupo, ch] : sin) {
        if (conBoletos.contains(grupo))
            l.push_back({grupo, ch, caballo});
    }
    return l;
}

// The race's lay-offs (of one centre, when given) lose their prize as its unpaid tickets
// do: a new result settles them again. Those on a horse withdrawn from the Winners sale, and
// those refunded whole with their race or horse, keep their refund, as the refunded tickets
// do.
void reiniciarDescargas(odbc::Conexion &cn, const QDate &fecha, int carrera,
                        const std::optional<QString> &grupo = std::nullopt)
{
    odbc::Parametros p{fecha, carrera};
    if (grupo)
        p.emplace_back(*grupo);
    cn.ejecutar(QStringLiteral("UPDATE descargas d SET d.cobrado = 0 WHERE d.fecha = ? "
                               "AND d.carrera = ?%1 AND d.cobrado <> 0 AND NOT EXISTS "
                               "(SELECT 1 FROM retiros r WHERE r.fecha = d.fecha "
                               "AND r.carrera = d.carrera AND r.caballo = d.caballo "
                               "AND r.juego = 1) AND %2")
                    .arg(grupo ? QStringLiteral(" AND d.grupo = ?") : QString(),
                         taquilla::descargaNoDevuelta(QStringLiteral("d"))),
                p);
}

QStringList gruposDe(const std::vector<CentroPendiente> &pendientes)
{
    QStringList l;
    for (const CentroPendiente &c : pendientes) {
        if (!l.contains(c.grupo))
            l << c.grupo;
    }
    return l;
}

// The centre a box names: the first centre whose name is exactly the text (capitals
// included), as its code and name; nothing when no name matches.
std::optional<std::pair<QString, QString>> centroNombrado(odbc::Conexion &cn,
                                                         const QString &nombre)
{
    for (const auto &f : cn.consultar(QStringLiteral("SELECT grupo, ch FROM grupos WHERE ch = ? "
                                                     "ORDER BY ch, id_grupo"),
                                      {nombre})
                             .filas) {
        if (f[1].aTexto() == nombre)
            return std::pair{f[0].aTexto(), f[1].aTexto()};
    }
    return std::nullopt;
}

// One centre is processed only with the race's own result, once the race has one (its
// winner, or the two horses of its dead heat): the others keep paying that result, so another
// one would settle the race twice, or make two horses win at the centre.
void exigirResultadoDeLaCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                int idHipodromo, int caballo, int caballo2 = 0)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT win_ganadores, IF(dividendo2 > 0, win_ganadores2, 0) "
                       "FROM carreras WHERE fecha = ? AND carrera = ? AND id_hipodromo = ? "
                       "AND dividendo > 0 ORDER BY id_carrera LIMIT 1"),
        {fecha, carrera, idHipodromo});
    if (r.filas.empty())
        return;
    const qint64 ganador = r.filas[0][0].aEntero();
    const qint64 segundo = r.filas[0][1].aEntero();
    if ((ganador == caballo && segundo == caballo2)
        || (segundo != 0 && ganador == caballo2 && segundo == caballo))
        return;
    if (segundo != 0) {
        throw ProcesoRechazado(
            QStringLiteral("LA CARRERA TIENE SU RESULTADO: EMPATE DE LOS CABALLOS %1 Y %2. "
                           "UN SOLO CENTRO SE PROCESA CON ESE RESULTADO; PARA CAMBIARLO, "
                           "PROCESE TODOS LOS CENTROS.")
                .arg(ganador)
                .arg(segundo));
    }
    throw ProcesoRechazado(QStringLiteral("LA CARRERA TIENE SU RESULTADO: GANADOR EL CABALLO %1. "
                                          "UN SOLO CENTRO SE PROCESA CON ESE GANADOR; PARA "
                                          "CAMBIARLO, PROCESE TODOS LOS CENTROS.")
                               .arg(ganador));
}

// A race that the day's card of the racecourse does not hold: its runners, its favourite and
// the place of its result are not known there (a race of another racecourse, or a number
// mistyped), so it is not paid.
ProcesoRechazado fueraDelPrograma(odbc::Conexion &cn, int carrera, int idHipodromo)
{
    const QString hipodromo = cn.escalar(QStringLiteral("SELECT hipodromo FROM hipodromos "
                                                        "WHERE id_hipodromo = ?"),
                                         {idHipodromo})
                                  .aTexto();
    return ProcesoRechazado(QStringLiteral("LA CARRERA %1 NO ESTA EN EL PROGRAMA DEL DIA DEL "
                                           "HIPODROMO %2. LA CARRERA NO FUE PROCESADA.")
                                .arg(carrera)
                                .arg(hipodromo.isEmpty() ? QString::number(idHipodromo)
                                                         : hipodromo));
}

// What processing reads of a race's card rows at its racecourse.
struct CarreraDelPrograma
{
    int corredores = 0; // not withdrawn
    int favorito = 0;   // `favorito` of the (first) winner's row, 0 without one
};
// Throws ProcesoRechazado when the card does not hold the race.
CarreraDelPrograma leerCarrera(odbc::Conexion &cn, const QDate &fecha, int carrera,
                               int idHipodromo, int ganador)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT COUNT(*), COALESCE(SUM(retirado = 0), 0), "
                       "COALESCE(MAX(CASE WHEN nu_caballo = ? THEN favorito END), 0) "
                       "FROM carreras WHERE fecha = ? AND carrera = ? AND id_hipodromo = ?"),
        {ganador, fecha, carrera, idHipodromo});
    const auto &f = r.filas[0];
    if (f[0].aEntero() == 0)
        throw fueraDelPrograma(cn, carrera, idHipodromo);
    return {int(f[1].aEntero()), int(f[2].aEntero())};
}

// A centre's name (or, in a dead heat, code) that no centre has would pay nobody, yet close
// the race's sale.
ProcesoRechazado sinCentro(const QString &centro)
{
    return ProcesoRechazado(
        QStringLiteral("NO EXISTE EL CENTRO HÍPICO %1. LA CARRERA NO FUE PROCESADA.")
            .arg(centro));
}

} // namespace

QString ReglasCentroIlegibles::mensaje() const
{
    return QStringLiteral("No se pudieron leer las reglas de dividendos del centro %1. "
                          "La carrera no fue procesada.")
        .arg(m_centro);
}

namespace {

// The per-centre table of a pay-out: each centre's dividends and keys.
void llenarTablaPagos(odbc::Conexion &cn, const PagoCarrera &c,
                      const std::vector<PagoCentro> &centros)
{
    cn.ejecutar(CrearTablaPagos);
    cn.ejecutar(QStringLiteral("DELETE FROM tmp_pago_centro"));
    if (centros.empty())
        return;
    const QString cero = QStringLiteral("0");
    for (size_t desde = 0; desde < centros.size(); desde += FilasPorInsercion) {
        const size_t hasta = std::min(centros.size(), desde + FilasPorInsercion);
        QStringList filas;
        odbc::Parametros p;
        for (size_t i = desde; i < hasta; ++i) {
            const PagoCentro &pc = centros[i];
            const bool paga = pc.accion == PagoCentro::Accion::Pagar;
            filas << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?)");
            p.insert(p.end(),
                     {pc.grupo, int(pc.accion), pc.dividendo, pc.dividendo2, pc.paga1 ? 1 : 0,
                      pc.paga2 ? 1 : 0, paga ? llaveDividendo(pc.dividendo) : cero,
                      paga && c.caballo2 ? llaveDividendo(pc.dividendo2) : cero,
                      paga ? llaveCarrera(c.carrera, pc.grupo) : cero});
        }
        cn.ejecutar(QStringLiteral("INSERT INTO tmp_pago_centro VALUES %1")
                        .arg(filas.join(QStringLiteral(", "))),
                    p);
    }
}

} // namespace

void escribirPagos(odbc::Conexion &cn, const PagoCarrera &c,
                   const std::vector<PagoCentro> &centros)
{
    llenarTablaPagos(cn, c, centros);
    if (centros.empty())
        return;
    const auto hay = [&](PagoCentro::Accion a) {
        return std::any_of(centros.begin(), centros.end(),
                           [a](const PagoCentro &pc) { return pc.accion == a; });
    };
    // The winners of each paying centre, one statement per winning horse. The tickets lead
    // the join, so each is changed as it is read instead of being staged first.
    const auto pagar = [&](int caballo, const QString &columna, const QString &paga) {
        cn.ejecutar(QStringLiteral("UPDATE ma_principal m STRAIGHT_JOIN tmp_pago_centro t "
                                   "ON t.grupo = m.grupo SET m.estatus = 1, "
                                   "m.cobrado = ROUND(m.ganadores * t.%1, 2), "
                                   "m.llave3 = t.llave3, m.llave6 = t.llave6%2 "
                                   "WHERE m.fecha = ? AND m.carrera = ? AND m.caballo = ? "
                                   "AND t.accion = 1 AND t.%3 = 1 AND t.%1 > 0 "
                                   "AND m.estatus NOT IN (2, 3, 4)")
                        .arg(columna,
                             c.caballo2 ? QStringLiteral(", m.llave4 = t.llave4") : QString(),
                             paga),
                    {c.fecha, c.carrera, caballo});
    };
    if (hay(PagoCentro::Accion::Pagar)) {
        pagar(c.caballo, QStringLiteral("dividendo"), QStringLiteral("paga1"));
        if (c.caballo2)
            pagar(c.caballo2, QStringLiteral("dividendo2"), QStringLiteral("paga2"));
    }
    if (!hay(PagoCentro::Accion::Devolver))
        return;
    // Refunds are few centres: their tickets are found through the centres.
    cn.ejecutar(QStringLiteral("UPDATE ma_principal m JOIN tmp_pago_centro t "
                               "ON t.grupo = m.grupo SET m.estatus = 4, "
                               "m.cobrado = ROUND(m.ganadores * CAST(? AS DECIMAL(18,4)), 2) "
                               "WHERE m.fecha = ? AND m.carrera = ? AND t.accion = 2 "
                               "AND m.estatus NOT IN (2, 3, 4)"),
                {c.valor_ganador, c.fecha, c.carrera});
}

ProcesoCarrera::ProcesoCarrera(odbc::Conexion &cn) : m_cn(cn) {}

ConfiguracionProceso ProcesoCarrera::leerConfiguracion()
{
    const odbc::Resultado r = m_cn.consultar(
        QStringLiteral("SELECT fecha, valor_ganador, monto_condicionado, ventas4, id_hipodromo, "
                       "venta_ganadores, formatoamericano, calcularremate, version FROM configuracion "
                       "ORDER BY id_configuracion LIMIT 1"));
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const auto &f = r.filas[0];
    return {f[0].aFecha(), f[1].aDecimal(), f[2].aDecimal(), int(f[3].aEntero()),
            int(f[4].aEntero()), int(f[5].aEntero()), int(f[6].aEntero()),
            int(f[7].aEntero()), f[8].aEntero()};
}

std::vector<HipodromoListado> ProcesoCarrera::hipodromosListados()
{
    std::vector<HipodromoListado> l;
    for (const auto &f : m_cn.consultar(QStringLiteral("SELECT id_hipodromo, hipodromo FROM "
                                                       "hipodromos WHERE estatus = 1 "
                                                       "ORDER BY id_hipodromo"))
                             .filas)
        l.push_back({int(f[0].aEntero()), f[1].aTexto()});
    return l;
}

QStringList ProcesoCarrera::centrosGanadores(const std::optional<QString> &ch)
{
    QStringList l;
    const odbc::Resultado r =
        ch ? m_cn.consultar(QStringLiteral("SELECT ch FROM grupos WHERE ganadores = 1 "
                                           "AND ch = ? ORDER BY ch, id_grupo"),
                            {*ch})
           : m_cn.consultar(QStringLiteral("SELECT ch FROM grupos WHERE ganadores = 1 "
                                           "ORDER BY ch, id_grupo"));
    for (const auto &f : r.filas)
        l << f[0].aTexto();
    return l;
}

std::optional<int> ProcesoCarrera::hipodromoPorNombre(const QString &nombre)
{
    const Valor v = m_cn.escalar(QStringLiteral("SELECT id_hipodromo FROM hipodromos "
                                                "WHERE hipodromo = ? ORDER BY id_hipodromo "
                                                "LIMIT 1"),
                                 {nombre});
    if (v.esNulo())
        return std::nullopt;
    return int(v.aEntero());
}

bool ProcesoCarrera::yaProcesada(const QDate &fecha, int carrera, int idHipodromo)
{
    return !m_cn.escalar(QStringLiteral("SELECT 1 FROM carreras WHERE fecha = ? AND carrera = ? "
                                        "AND id_hipodromo = ? AND dividendo > 0 LIMIT 1"),
                         {fecha, carrera, idHipodromo})
                .esNulo();
}

void ProcesoCarrera::exigirResultado(const QDate &fecha, int carrera, int idHipodromo,
                                     int ganador, int ganador2)
{
    exigirResultadoDeLaCarrera(m_cn, fecha, carrera, idHipodromo, ganador, ganador2);
}

ResultadoProceso ProcesoCarrera::procesar(const ConfiguracionProceso &cfg,
                                          const PeticionProceso &p)
{
    // Everything the decisions need is read first; the writes follow in one transaction.
    const CarreraDelPrograma carrera =
        leerCarrera(m_cn, cfg.fecha, p.carrera, p.idHipodromo, p.ganador);
    int corredores = carrera.corredores;
    if (corredores == 4 && cfg.ventas4 == 1)
        corredores = 8;
    const int favorito = carrera.favorito;

    // The first conditioned amount of the winner per centre.
    QHash<QString, Decimal> condicionados;
    for (const auto &f : m_cn.consultar(QStringLiteral("SELECT grupo, montocond FROM "
                                                       "condicionados WHERE fecha = ? "
                                                       "AND carrera = ? AND caballo = ? "
                                                       "ORDER BY id_condicionado"),
                                        {cfg.fecha, p.carrera, p.ganador})
                             .filas) {
        if (!condicionados.contains(f[0].aTexto()))
            condicionados.insert(f[0].aTexto(), f[1].aDecimal());
    }

    const std::vector<Centro> centros =
        leerCentros(m_cn, p.porHipodromo, p.idHipodromo,
                    p.centro ? std::optional<std::pair<QString, QString>>(
                                   {QStringLiteral("g.ch"), *p.centro})
                             : std::nullopt);
    if (p.centro) {
        if (centros.empty())
            throw sinCentro(*p.centro);
        exigirResultadoDeLaCarrera(m_cn, cfg.fecha, p.carrera, p.idHipodromo, p.ganador);
    }

    // The extended rules, read only when a centre hands the race over to them.
    std::optional<QHash<QString, ReglasAmpliadas>> ampliadas;
    const auto leerAmpliadas = [&](const Centro &c) -> ReglasAmpliadas {
        if (!ampliadas) {
            ampliadas.emplace();
            const QStringList columnas = columnasAmpliadas();
            const auto r = m_cn.consultar(QStringLiteral("SELECT grupo, %1 FROM "
                                                         "dividendos_ampliados WHERE "
                                                         "id_hipodromo = ? ORDER BY "
                                                         "id_dividendo_ampliado")
                                              .arg(columnas.join(QStringLiteral(", "))),
                                          {p.idHipodromo});
            QHash<QString, std::vector<Valor>> filas;
            for (const auto &f : r.filas) {
                if (!filas.contains(f[0].aTexto()))
                    filas.insert(f[0].aTexto(), f);
            }
            for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
                ReglasAmpliadas a;
                size_t i = 1;
                bool bien = true;
                for (SetAmpliado &s : a.cab) {
                    for (Decimal *d : {&s.r[0], &s.r[1], &s.r[2], &s.r[3], &s.r[4], &s.r[5],
                                       &s.r[6], &s.r[7], &s.vr[0], &s.vr[1], &s.vr[2],
                                       &s.vr[3]}) {
                        const auto v = numero(it.value()[i++]);
                        bien = bien && v.has_value();
                        *d = v.value_or(Decimal());
                    }
                    for (int &o : s.op) {
                        const auto v = numero(it.value()[i++]);
                        bien = bien && v && v->esEntero();
                        o = v ? int(v->parteEntera()) : 0;
                    }
                }
                if (bien)
                    ampliadas->insert(it.key(), a);
            }
        }
        const auto it = ampliadas->constFind(c.grupo);
        if (it == ampliadas->cend())
            throw ReglasCentroIlegibles(c.ch);
        return *it;
    };

    ResultadoProceso res;
    std::vector<PagoCentro> pagos;
    std::vector<std::pair<QString, QString>> sinDividendo;
    for (const Centro &c : centros) {
        if (!p.porHipodromo)
            res.redondear = c.redondear;
        EntradaDividendo e;
        e.dividendo = p.dividendo;
        e.corredores = corredores;
        e.favorito = favorito;
        e.reglas = c.reglas ? &*c.reglas : nullptr;
        e.porHipodromo = p.porHipodromo;
        e.divopc = c.divopc;
        e.mododiv = c.mododiv;
        e.condicionadoCaballo = condicionados.value(c.grupo);
        e.condicionar = p.condicionar;
        e.montoCondicionado = cfg.monto_condicionado;
        DecisionDividendo d = Calcular_Dividendo(e);
        if (d.tipo == Tipo::Ampliadas) {
            // A dividend outside every band of the extended rules is none.
            d = pagoDe(Calcular5ampliados(leerAmpliadas(c), p.dividendo, corredores,
                                          c.reglas->topefavorito, favorito));
        }
        res.usoCondicionado = res.usoCondicionado || d.usoCondicionado;
        if (d.tipo == Tipo::Pagar)
            pagos.push_back({c.grupo, PagoCentro::Accion::Pagar, d.dividendo, {}});
        else if (d.tipo == Tipo::Devolver)
            pagos.push_back({c.grupo, PagoCentro::Accion::Devolver, {}, {}});
        else
            sinDividendo.emplace_back(c.grupo, c.ch);
        res.centros.push_back({c.grupo, c.ch, d});
    }

    odbc::enTransaccion(m_cn, [&] {
        if (!p.centro) {
            m_cn.ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 0, cobrado = 0, "
                                         "llave3 = '0', llave4 = '0' WHERE fecha = ? "
                                         "AND carrera = ? AND estatus NOT IN (2, 3, 4)"),
                          {cfg.fecha, p.carrera});
            // One winner: a second winner of an earlier dead heat is no longer the result.
            m_cn.ejecutar(QStringLiteral("UPDATE carreras SET dividendo = ?, win_ganadores = ?, "
                                         "win = ?, dividendo2 = 0, win_ganadores2 = 0 "
                                         "WHERE fecha = ? AND carrera = ? "
                                         "AND id_hipodromo = ?"),
                          {p.dividendo, p.ganador, p.ganadorRemate, cfg.fecha, p.carrera,
                           p.idHipodromo});
            reiniciarDescargas(m_cn, cfg.fecha, p.carrera);
        }
        // Lay-offs on the winner are settled at the official dividend, for every centre
        // processed whatever its own dividend, in whole cents as a ticket's prize.
        odbc::Parametros pd{p.dividendo, cfg.fecha, p.carrera, p.ganador};
        if (p.centro)
            pd.emplace_back(*p.centro);
        m_cn.ejecutar(QStringLiteral("UPDATE descargas d JOIN grupos g ON g.grupo = d.grupo "
                                     "SET d.cobrado = ROUND(d.ganadores * "
                                     "CAST(? AS DECIMAL(18,4)), 2) WHERE d.fecha = ? "
                                     "AND d.carrera = ? AND d.caballo = ?%1 AND %2")
                          .arg(p.centro ? QStringLiteral(" AND g.ch = ?") : QString(),
                               taquilla::descargaNoDevuelta(QStringLiteral("d"))),
                      pd);
        escribirPagos(m_cn, {cfg.fecha, p.carrera, p.ganador, 0, cfg.valor_ganador}, pagos);
        if (res.usoCondicionado) {
            m_cn.ejecutar(QStringLiteral("UPDATE grupos SET condicionado = 0 "
                                         "WHERE condicionado <> 0"));
        }
        res.ventaCerrada = cerrarVenta(cfg.fecha, p.carrera, p.idHipodromo);
        res.pendientes = pendientesDe(m_cn, cfg.fecha, p.carrera, p.ganador, sinDividendo);
        resultados::registrar(m_cn, resultados::Juego::Ganadores, cfg.fecha, p.carrera,
                              centrosLiquidados(!p.centro, centros), gruposDe(res.pendientes));
    });
    return res;
}

ResultadoEmpate ProcesoCarrera::procesarEmpate(const ConfiguracionProceso &cfg,
                                               const PeticionEmpate &p)
{
    ResultadoEmpate res;
    // A centre's name chooses that centre alone; any other text is taken as a centre's code.
    std::optional<QString> elegido;
    if (p.centro) {
        const auto c = centroNombrado(m_cn, *p.centro);
        elegido = c ? c->first : *p.centro;
        if (c)
            res.centroElegido = c->second;
    }
    const int favorito =
        leerCarrera(m_cn, cfg.fecha, p.carrera, p.idHipodromo, p.ganador).favorito;
    const std::vector<Centro> centros =
        leerCentros(m_cn, p.porHipodromo, p.idHipodromo,
                    elegido ? std::optional<std::pair<QString, QString>>(
                                  {QStringLiteral("g.grupo"), *elegido})
                            : std::nullopt);
    if (p.centro) {
        if (centros.empty())
            throw sinCentro(*p.centro);
        exigirResultadoDeLaCarrera(m_cn, cfg.fecha, p.carrera, p.idHipodromo, p.ganador,
                                   p.ganador2);
    }
    std::vector<PagoCentro> pagos;
    std::vector<std::pair<QString, QString>> sinDividendo1, sinDividendo2;
    for (const Centro &c : centros) {
        ResultadoCentroEmpate r{c.grupo, c.ch, std::nullopt, std::nullopt};
        if (c.reglas) {
            if (p.condicionar) {
                r.dividendo = dividendoPagable(p.dividendo);
                r.dividendo2 = dividendoPagable(p.dividendo2);
            } else {
                r.dividendo = Calcular_Empate(*c.reglas,
                                              {p.dividendo, false, favorito, c.mododiv});
                r.dividendo2 = Calcular_Empate(*c.reglas,
                                               {p.dividendo2, true, favorito, c.mododiv});
            }
        }
        // Each horse is paid by its own dividend; a horse without one is left waiting.
        if (r.dividendo || r.dividendo2) {
            PagoCentro pc{c.grupo, PagoCentro::Accion::Pagar, r.dividendo.value_or(Decimal()),
                          r.dividendo2.value_or(Decimal())};
            pc.paga1 = r.dividendo.has_value();
            pc.paga2 = r.dividendo2.has_value();
            pagos.push_back(pc);
        }
        if (!r.dividendo)
            sinDividendo1.emplace_back(c.grupo, c.ch);
        if (!r.dividendo2)
            sinDividendo2.emplace_back(c.grupo, c.ch);
        res.centros.push_back(std::move(r));
    }

    const QString deCentro = elegido ? QStringLiteral(" AND grupo = ?") : QString();
    const auto conCentro = [&](odbc::Parametros v) {
        if (elegido)
            v.emplace_back(*elegido);
        return v;
    };
    odbc::enTransaccion(m_cn, [&] {
        // An earlier result of the race leaves no winner behind at the centres processed.
        m_cn.ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 0, cobrado = 0, "
                                     "llave3 = '0', llave4 = '0' WHERE fecha = ? "
                                     "AND carrera = ? AND estatus NOT IN (2, 3, 4)%1")
                          .arg(deCentro),
                      conCentro({cfg.fecha, p.carrera}));
        m_cn.ejecutar(QStringLiteral("UPDATE carreras SET dividendo = ?, win_ganadores = ?, "
                                     "win = ?, dividendo2 = ?, win_ganadores2 = ? "
                                     "WHERE fecha = ? AND carrera = ? AND id_hipodromo = ?"),
                      {p.dividendo, p.ganador, p.ganadorRemate ? p.ganadorRemate : p.ganador,
                       p.dividendo2, p.ganador2, cfg.fecha, p.carrera, p.idHipodromo});
        // The auction rows record the dead heat as the boards do: both horses.
        m_cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET win = ?, win2 = ? "
                                     "WHERE fecha = ? AND carrera = ?%1")
                          .arg(elegido ? QStringLiteral(" AND ch = ?") : QString()),
                      conCentro({p.ganador, p.ganador2, cfg.fecha, p.carrera}));
        reiniciarDescargas(m_cn, cfg.fecha, p.carrera, elegido);
        // Lay-offs on either horse at its official dividend.
        for (const auto &[caballo, dividendo] :
             {std::pair{p.ganador, p.dividendo}, {p.ganador2, p.dividendo2}}) {
            m_cn.ejecutar(QStringLiteral("UPDATE descargas d SET cobrado = ROUND(ganadores * "
                                         "CAST(? AS DECIMAL(18,4)), 2) WHERE fecha = ? "
                                         "AND carrera = ? AND caballo = ?%1 AND %2")
                              .arg(deCentro, taquilla::descargaNoDevuelta(QStringLiteral("d"))),
                          conCentro({dividendo, cfg.fecha, p.carrera, caballo}));
        }
        escribirPagos(m_cn, {cfg.fecha, p.carrera, p.ganador, p.ganador2, cfg.valor_ganador},
                      pagos);
        if (cfg.calcularremate == 1) {
            // Only a centre chosen by its name is settled alone.
            std::optional<QString> solo;
            if (res.centroElegido)
                solo = elegido;
            res.remates = subasta::liquidarEmpate(
                m_cn, {cfg.fecha, p.carrera, p.ganador, p.ganador2, solo, cfg.version});
        }
        res.ventaCerrada = cerrarVenta(cfg.fecha, p.carrera, p.idHipodromo);
        res.pendientes = pendientesDe(m_cn, cfg.fecha, p.carrera, p.ganador, sinDividendo1);
        for (CentroPendiente &c :
             pendientesDe(m_cn, cfg.fecha, p.carrera, p.ganador2, sinDividendo2))
            res.pendientes.push_back(std::move(c));
        resultados::registrar(m_cn, resultados::Juego::Ganadores, cfg.fecha, p.carrera,
                              centrosLiquidados(!elegido, centros), gruposDe(res.pendientes));
    });
    return res;
}

std::vector<subasta::LiquidacionCentro> ProcesoCarrera::procesarRemate(
    const ConfiguracionProceso &cfg, const PeticionRemate &p)
{
    subasta::PeticionLiquidacion l;
    l.fecha = cfg.fecha;
    l.carrera = p.carrera;
    l.ganador = p.ganador;
    l.segundo = p.segundo;
    l.version = cfg.version;
    if (p.centro) {
        const auto c = centroNombrado(m_cn, *p.centro);
        l.eleccion = c ? c->first : *p.centro;
    }
    if (p.soloCentro) {
        const auto c = centroNombrado(m_cn, *p.soloCentro);
        // A centre that is gone leaves nothing to settle.
        l.soloCentro = c ? c->first : QString();
    }
    return odbc::enTransaccion(m_cn, [&] {
        // The race key of the tickets on the winner, at every centre with a ticket still
        // unsettled on it, each with its own centre's code (the key the payment checks).
        std::vector<PagoCentro> centros;
        for (const auto &f : m_cn.consultar(QStringLiteral("SELECT DISTINCT grupo FROM "
                                                           "ma_principal WHERE fecha = ? "
                                                           "AND carrera = ? AND caballo = ? "
                                                           "AND estatus = 0"),
                                            {cfg.fecha, p.carrera, p.ganador})
                                 .filas)
            centros.push_back({f[0].aTexto(), PagoCentro::Accion::Pagar, {}, {}});
        if (!centros.empty()) {
            llenarTablaPagos(m_cn, {cfg.fecha, p.carrera, p.ganador, 0, {}}, centros);
            m_cn.ejecutar(QStringLiteral("UPDATE ma_principal m STRAIGHT_JOIN tmp_pago_centro t "
                                         "ON t.grupo = m.grupo SET m.llave6 = t.llave6 "
                                         "WHERE m.fecha = ? AND m.carrera = ? "
                                         "AND m.caballo = ? AND m.estatus NOT IN (2, 3)"),
                          {cfg.fecha, p.carrera, p.ganador});
        }
        return subasta::Liquidar_Remate(m_cn, l);
    });
}

// The result is one for every centre, whichever centres a processing pays: once it is known
// the race is sold at none, on its racecourse. Last in the processing's transaction, so that
// the configuration row is held only for a moment.
bool ProcesoCarrera::cerrarVenta(const QDate &fecha, int carrera, int idHipodromo)
{
    return taquilla::cerrarVentaProcesada(m_cn, {taquilla::Juego::Ganadores, fecha, carrera,
                                                 idHipodromo});
}

qint64 ProcesoCarrera::limpiar(const QDate &fecha, int carrera)
{
    // The race card keeps its result; the tickets wait for a new processing, and the day is
    // not created until they have one.
    return odbc::enTransaccion(m_cn, [&] {
        const qint64 n = m_cn.ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 0, "
                                                      "cobrado = 0, llave3 = '0', llave4 = '0', "
                                                      "llave6 = '0' WHERE fecha = ? "
                                                      "AND carrera = ? "
                                                      "AND estatus NOT IN (2, 3, 4)"),
                                       {fecha, carrera});
        reiniciarDescargas(m_cn, fecha, carrera);
        resultados::deshacer(m_cn, resultados::Juego::Ganadores, fecha, carrera);
        return n;
    });
}

} // namespace ganadores
