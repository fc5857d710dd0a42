#include "reportes/reporte_general.h"

#include "core/preparado.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"
#include "reportes/resumen_ventas.h"

#include <QHash>

namespace reportes {

namespace {

// "grupo IN (?, ?)" over the codes, their values added to `p`.
QString enCentros(const QStringList &codigos, odbc::Parametros &p)
{
    QStringList marcas;
    for (const QString &c : codigos) {
        p.emplace_back(c);
        marcas << QStringLiteral("?");
    }
    return QStringLiteral("grupo IN (%1)").arg(marcas.join(u", "));
}

// The rows of the request, found by centre and day.
class Tabla
{
public:
    explicit Tabla(const PedidoGeneral &p)
        : m_desde(p.desde)
        , m_dias(int(p.desde.daysTo(p.hasta)) + 1)
    {
        const QString inicio = regional::fechaPapel(p.desde);
        const QString final_ = regional::fechaPapel(p.hasta);
        for (const CentroGeneral &c : p.centros) {
            if (m_inicio.contains(c.grupo))
                continue;
            m_inicio.insert(c.grupo, int(m_filas.size()));
            m_codigos << c.grupo;
            for (int i = 0; i < m_dias; ++i) {
                FilaGeneral f;
                f.grupo = c.grupo;
                f.fecha = p.desde.addDays(i);
                f.fecha_inicio = inicio;
                f.fecha_final = final_;
                f.ch = c.ch;
                m_filas.push_back(std::move(f));
            }
        }
    }

    const QStringList &codigos() const { return m_codigos; }

    // The row of the centre (exact code) and day; nothing outside the request.
    FilaGeneral *fila(const QString &grupo, const QDate &fecha)
    {
        const auto it = m_inicio.constFind(grupo);
        const qint64 i = m_desde.daysTo(fecha);
        if (it == m_inicio.cend() || i < 0 || i >= m_dias)
            return nullptr;
        return &m_filas[size_t(*it + i)];
    }

    std::vector<FilaGeneral> &filas() { return m_filas; }

private:
    QDate m_desde;
    int m_dias;
    QHash<QString, int> m_inicio;
    QStringList m_codigos;
    std::vector<FilaGeneral> m_filas;
};

} // namespace

std::vector<AjustesCentroGeneral> ReporteGeneral::centros(odbc::Conexion &central)
{
    const odbc::Resultado r = central.consultar(
        QStringLiteral("SELECT grupo, ch, subgrupo, ganadores, subastas, redondear, hdp, por_hdp "
                       "FROM grupos ORDER BY ch"));
    std::vector<AjustesCentroGeneral> l;
    l.reserve(r.filas.size());
    for (const auto &f : r.filas) {
        AjustesCentroGeneral a;
        a.centro.grupo = f[0].aTexto();
        a.centro.ch = f[1].aTexto();
        a.subgrupo = f[2].aTexto();
        a.ganadores = f[3].aEntero() == 1;
        a.centro.subasta.subastas = int(f[4].aEntero());
        a.centro.subasta.redondear = f[5].aEntero() == 1;
        a.hdp = qint16(f[6].aEntero());
        a.por_hdp = f[7].aDecimal();
        l.push_back(std::move(a));
    }
    return l;
}

ResultadoGeneral ReporteGeneral::leer(odbc::Conexion &central, const PedidoGeneral &p)
{
    ResultadoGeneral r;
    if (p.centros.isEmpty() || p.desde > p.hasta)
        return r;
    Tabla t(p);
    const QStringList &codigos = t.codigos();
    bool encontrado = false;

    // The rows of a table from DESDE to `hasta`, per centre and day: `columnas` over `tabla`;
    // each row found goes to `poner` with the staged row of its centre and day (when there is
    // one).
    const auto porDia = [&](const QString &columnas, const char *tabla, const QDate &hasta,
                            const auto &poner) {
        odbc::Parametros v;
        const QString donde = enCentros(codigos, v);
        v.emplace_back(p.desde);
        v.emplace_back(hasta);
        const odbc::Resultado h = central.consultar(
            QStringLiteral("SELECT grupo, fecha, %1 FROM %2 WHERE %3 AND fecha BETWEEN ? AND ? "
                           "GROUP BY grupo, fecha")
                .arg(columnas, QString::fromLatin1(tabla), donde),
            v);
        for (const auto &f : h.filas) {
            encontrado = true;
            if (FilaGeneral *x = t.fila(f[0].aTexto(), f[1].aFecha()))
                poner(*x, f);
        }
    };
    // Earlier days: the day totals of each centre and day. A saved operating day has them
    // beside its live tickets, which alone say what it holds.
    const QDate finHistoria = leeVivo(p) ? p.operacion.addDays(-1) : p.hasta;
    const auto historia = [&](const char *tabla, Decimal FilaGeneral::*columna,
                              bool conRemate) {
        const QString resultado =
            p.varios ? QStringLiteral("SUM(venta) - SUM(premios) - SUM(monto_porpagar)")
                     : QStringLiteral("SUM(saldo) - SUM(monto_porpagar)");
        porDia(QStringLiteral("%1, %2").arg(resultado, conRemate ? QStringLiteral("SUM(remate)")
                                                                 : QStringLiteral("0")),
               tabla, finHistoria, [&](FilaGeneral &x, const std::vector<odbc::Valor> &f) {
                   x.*columna = f[2].aDecimal();
                   if (conRemate)
                       x.remate = f[3].aDecimal();
               });
    };
    // The tickets of one day of each centre, whatever their status (of the races asked for,
    // on the race-range report); a paid sum that is not above 0 counts 0, except on the
    // race-range report, which takes the sums as they are.
    const auto vivo = [&](const char *tabla, const char *apuesta, const Decimal &valorUnidad,
                          Decimal FilaGeneral::*columna) {
        const QDate dia = p.carreras ? p.desde : p.operacion;
        odbc::Parametros v{dia};
        QString donde = enCentros(codigos, v);
        if (p.carreras) {
            donde += QStringLiteral(" AND carrera BETWEEN ? AND ?");
            v.emplace_back(p.carreras->first);
            v.emplace_back(p.carreras->second);
        }
        const odbc::Resultado h = central.consultar(
            QStringLiteral("SELECT grupo, SUM(%1), SUM(cobrado) FROM %2 WHERE fecha = ? AND %3 "
                           "GROUP BY grupo")
                .arg(QString::fromLatin1(apuesta), QString::fromLatin1(tabla), donde),
            v);
        for (const auto &f : h.filas) {
            encontrado = true;
            const Decimal cobrado = p.carreras ? f[2].aDecimal() : noNegativo(f[2].aDecimal());
            if (FilaGeneral *x = t.fila(f[0].aTexto(), dia))
                x->*columna = f[1].aDecimal() * valorUnidad - cobrado;
        }
    };
    // The auctions' house result of the day for every staged centre, also one that sold no
    // Ganadores ticket.
    const auto remates = [&](const QDate &dia) {
        subasta::PedidoSubasta s;
        for (const CentroGeneral &c : p.centros)
            s.centros.insert(c.grupo, c.subasta);
        s.desde = dia;
        s.hasta = dia;
        s.carreras = p.carreras;
        const subasta::ResultadosSubasta casa = subasta::CalcularSubasta(central, s);
        for (const CentroGeneral &c : p.centros) {
            if (FilaGeneral *x = t.fila(c.grupo, dia))
                x->remate = casa.value({c.grupo, dia});
        }
        if (!casa.isEmpty() || p.vivoEncontrado)
            encontrado = true;
    };

    if (p.carreras) {
        // One day: no figure of a day after the operating date exists yet.
        if (p.desde != p.hasta || p.desde > p.operacion) {
            r.filas = std::move(t.filas());
            return r;
        }
        const bool hoy = p.desde == p.operacion;
        vivo(hoy ? "ma_principal" : "ventas_ganadores", "ganadores", p.valorUnidad,
             &FilaGeneral::ganadores);
        remates(p.desde);
        if (p.tablaFija)
            vivo(hoy ? "tablafija" : "ventas_tf", "monto", Decimal(1), &FilaGeneral::tablafija);
        r.filas = std::move(t.filas());
        r.encontrado = encontrado;
        return r;
    }

    if (leeHistoria(p))
        historia("ventas_ganadores_general", &FilaGeneral::ganadores, true);
    if (leeVivo(p)) {
        vivo("ma_principal", "ganadores", p.valorUnidad, &FilaGeneral::ganadores);
        remates(p.operacion);
    }
    if (p.descargas) {
        porDia(QStringLiteral("SUM(ganadores), SUM(cobrado)"), "descargas", p.hasta,
               [&](FilaGeneral &x, const std::vector<odbc::Valor> &f) {
                   const Decimal vendido = f[2].aDecimal() * p.valorUnidad;
                   x.descargas = p.varios ? f[3].aDecimal() - vendido
                                          : vendido - f[3].aDecimal();
               });
    }
    if (p.tablaFija) {
        if (leeHistoria(p))
            historia("ventas_tf_general", &FilaGeneral::tablafija, false);
        if (leeVivo(p))
            vivo("tablafija", "monto", Decimal(1), &FilaGeneral::tablafija);
    }

    for (FilaGeneral &f : t.filas()) {
        f.ganadores = reducir(f.ganadores, p.porReduccion);
        f.tablafija = reducir(f.tablafija, p.porReduccion);
        f.remate = reducir(f.remate, p.porReduccion);
    }
    r.filas = std::move(t.filas());
    r.encontrado = encontrado;
    return r;
}

void ReporteGeneral::preparar(odbc::Conexion &local, const std::vector<FilaGeneral> &filas)
{
    static const QStringList columnas = {
        QStringLiteral("fecha"),        QStringLiteral("ganadores"),
        QStringLiteral("tablafija"),    QStringLiteral("remate"),
        QStringLiteral("macuare"),      QStringLiteral("puestos"),
        QStringLiteral("polla"),        QStringLiteral("fecha_inicio"),
        QStringLiteral("fecha_final"),  QStringLiteral("ch"),
        QStringLiteral("dinamicas"),    QStringLiteral("descargas")};
    std::vector<preparado::Fila> valores;
    valores.reserve(filas.size());
    for (const FilaGeneral &f : filas) {
        valores.push_back({f.fecha, f.ganadores, f.tablafija, f.remate, f.macuare, f.puestos,
                           f.polla, f.fecha_inicio, f.fecha_final, f.ch.left(45), f.dinamicas,
                           f.descargas});
    }
    preparado::reemplazar(local, QStringLiteral("rpt_general"), columnas, valores);
}

} // namespace reportes
