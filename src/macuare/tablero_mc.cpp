#include "macuare/tablero_mc.h"

#include "plataforma/regional.h"

#include <algorithm>

namespace macuare {

namespace {

// The centres a scope covers; empty for every centre.
QStringList centrosDe(odbc::Conexion &cn, const AlcanceMC &a)
{
    switch (a.tipo) {
    case AlcanceMC::Tipo::Todos:
        return {};
    case AlcanceMC::Tipo::Subgrupo: {
        const odbc::Resultado r = cn.consultar(
            QStringLiteral("SELECT g.grupo FROM grupos g JOIN subgrupos s "
                           "ON s.subgrupo = g.subgrupo WHERE s.nombre = ? ORDER BY g.grupo"),
            {a.subgrupoNombre});
        QStringList centros;
        for (const auto &f : r.filas)
            centros << f[0].aTexto();
        return centros;
    }
    case AlcanceMC::Tipo::Centro:
        break;
    }
    return {a.grupo};
}

// The newest tickets of the day of the given centres (every centre when `todos`), only of
// the given statuses when there are any, and from number `desde` on when it is above 0. Each
// centre and status is one branch that walks its index from the newest ticket and stops after
// a page, so a refresh reads a few hundred index entries however many tickets the day holds;
// the page's rows are fetched by number after.
QList<QStringList> lista(odbc::Conexion &cn, const QDate &fecha, bool todos,
                         const QStringList &centros, const QList<int> &estatus, qint64 desde)
{
    QStringList ramas;
    odbc::Parametros p;
    const QStringList grupos = todos ? QStringList{QString()} : centros;
    const QList<int> estados = estatus.isEmpty() ? QList<int>{-1} : estatus;
    for (const QString &grupo : grupos) {
        for (int e : estados) {
            // The index is named: the server may otherwise pick, when it runs the kept
            // statement again, another index of the same prefix and sort the whole centre.
            const char *indice = todos ? (e >= 0 ? "idx_macuares_fecha" : "idx_macuares_fecha_numero")
                                       : (e >= 0 ? "idx_macuares_grupo" : "idx_macuares_grupo_numero");
            QString rama = QStringLiteral("(SELECT numero FROM macuares FORCE INDEX (%1) "
                                          "WHERE fecha = ?")
                               .arg(QLatin1String(indice));
            p.push_back(fecha);
            if (!todos) {
                rama += QStringLiteral(" AND grupo = ?");
                p.push_back(grupo);
            }
            if (e >= 0)
                rama += QStringLiteral(" AND estatus = %1").arg(e);
            if (desde > 0) {
                rama += QStringLiteral(" AND numero >= ?");
                p.push_back(desde);
            }
            ramas << rama
                         + QStringLiteral(" ORDER BY numero DESC LIMIT %1)")
                               .arg(TableroMC::MaxFilas);
        }
    }
    QList<QStringList> filas;
    if (ramas.isEmpty())
        return filas;
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT m.numero, m.nombre, m.boleto, m.v1, m.v2, m.v3, m.v4, m.v5, m.v6, "
                       "m.v7, m.monto, m.veces, m.grupo FROM (SELECT numero FROM (%1) u "
                       "ORDER BY numero DESC LIMIT %2) t JOIN macuares m ON m.numero = t.numero "
                       "ORDER BY m.numero DESC")
            .arg(ramas.join(QStringLiteral(" UNION ALL ")))
            .arg(TableroMC::MaxFilas),
        p);
    filas.reserve(qsizetype(r.filas.size()));
    for (const auto &f : r.filas) {
        QStringList fila;
        for (int i = 0; i < TableroMC::Columnas; ++i)
            fila << (i == 10 ? regional::texto(f[size_t(i)].aDecimal()) : f[size_t(i)].aTexto());
        filas << fila;
    }
    return filas;
}

// A list as the board shows it. The previous page's last number bounds the branches: every
// ticket of the list from that number on is read, so when they fill a page that page is the
// newest one (every ticket left out is older than all of them); when tickets were cancelled or
// stopped winning and they no longer fill it, the list is read again without the bound.
QList<QStringList> listaDesde(odbc::Conexion &cn, const QDate &fecha, bool todos,
                              const QStringList &centros, const QList<int> &estatus,
                              const QList<QStringList> *anterior)
{
    const qint64 desde = anterior && anterior->size() == TableroMC::MaxFilas
                             ? anterior->back().front().toLongLong()
                             : 0;
    QList<QStringList> filas = lista(cn, fecha, todos, centros, estatus, desde);
    if (desde > 0 && filas.size() < TableroMC::MaxFilas)
        filas = lista(cn, fecha, todos, centros, estatus, 0);
    return filas;
}

} // namespace

QString codigoPublico(const QString &codigo)
{
    // What comes before the number: "5" and the month and day.
    constexpr int Prefijo = 5;
    const qsizetype visibles = std::clamp<qsizetype>((codigo.size() - Prefijo) / 2, 0, 3);
    return QString(codigo.size() - visibles, u'*') + codigo.right(visibles);
}

QStringList filaPublica(const QStringList &fila)
{
    QStringList f = fila;
    if (f.size() < 3)
        return f;
    const QString codigo = f[2];
    const QString oculto = codigoPublico(codigo);
    // The number is the code's tail: it shows what the code shows of it.
    const qsizetype visibles = oculto.size() - oculto.lastIndexOf(u'*') - 1;
    f[0] = QString(std::max<qsizetype>(f[0].size() - visibles, 0), u'*') + f[0].right(visibles);
    if (f[1] == codigo)
        f[1] = oculto;
    f[2] = oculto;
    return f;
}

AlcanceMC AlcanceMC::deNivel(const QString &nivel, const QString &grupo,
                             const QString &subgrupoNombre)
{
    AlcanceMC a;
    a.grupo = grupo;
    a.subgrupoNombre = subgrupoNombre;
    if (nivel == QLatin1String("Administrador Oculto") || nivel == QLatin1String("Administrador"))
        a.tipo = Tipo::Todos;
    else if (nivel == QLatin1String("Socio"))
        a.tipo = Tipo::Subgrupo;
    else
        a.tipo = Tipo::Centro;
    return a;
}

TableroMC TableroMC::leer(odbc::Conexion &cn, const AlcanceMC &alcance,
                          const TableroMC *anterior)
{
    const odbc::Resultado c = cn.consultar(QStringLiteral(
        "SELECT fecha, venta_macuare FROM configuracion ORDER BY id_configuracion LIMIT 1"));
    if (c.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const QDate fecha = c.filas.front()[0].aFecha();
    TableroMC t;
    t.ventaMacuare = int(c.filas.front()[1].aEntero());

    const bool todos = alcance.tipo == AlcanceMC::Tipo::Todos;
    const QStringList centros = centrosDe(cn, alcance);
    if (!todos && centros.isEmpty())
        return t;
    t.boletos = listaDesde(cn, fecha, todos, centros, {}, anterior ? &anterior->boletos : nullptr);
    t.ganadores = listaDesde(cn, fecha, todos, centros, {1, 2},
                             anterior ? &anterior->ganadores : nullptr);

    // The totals of the scope's centres, kept per centre and day as the tickets change.
    odbc::Parametros p{fecha};
    QString donde = QStringLiteral("fecha = ?");
    if (!todos) {
        donde += QStringLiteral(" AND grupo IN (%1)")
                     .arg(QStringList(centros.size(), QStringLiteral("?")).join(u','));
        for (const QString &c : centros)
            p.push_back(c);
    }
    const odbc::Resultado s = cn.consultar(
        QStringLiteral("SELECT COALESCE(SUM(jugado), 0), COALESCE(SUM(premios), 0), "
                       "COALESCE(SUM(cuadros), 0) FROM macuares_totales WHERE %1")
            .arg(donde),
        p);
    const auto &f = s.filas.front();
    t.jugado = f[0].aDecimal();
    if (t.jugado > Decimal(0)) {
        t.premios = f[1].aDecimal();
        t.cuadros = f[2].aEntero();
    } else {
        t.jugado = Decimal(0);
    }
    return t;
}

} // namespace macuare
