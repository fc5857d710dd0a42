#include "macuare/tablero_mc.h"

#include "plataforma/regional.h"

namespace macuare {

namespace {

// The tickets of the scope on the day: the condition on `macuares` m and its parameters.
QString condicion(const AlcanceMC &a, const QDate &fecha, odbc::Parametros &p)
{
    switch (a.tipo) {
    case AlcanceMC::Tipo::Todos:
        p.push_back(fecha);
        return QStringLiteral("m.fecha = ?");
    case AlcanceMC::Tipo::Subgrupo:
        p.push_back(a.subgrupoNombre);
        p.push_back(fecha);
        return QStringLiteral("m.grupo IN (SELECT g.grupo FROM grupos g JOIN subgrupos s "
                              "ON s.subgrupo = g.subgrupo WHERE s.nombre = ?) AND m.fecha = ?");
    case AlcanceMC::Tipo::Centro:
        break;
    }
    p.push_back(a.grupo);
    p.push_back(fecha);
    return QStringLiteral("m.grupo = ? AND m.fecha = ?");
}

QList<QStringList> lista(odbc::Conexion &cn, const QString &donde, const odbc::Parametros &p)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT m.numero, m.nombre, m.boleto, m.v1, m.v2, m.v3, m.v4, m.v5, m.v6, "
                       "m.v7, m.monto, m.veces, m.grupo FROM macuares m WHERE %1 "
                       "ORDER BY m.numero DESC LIMIT %2")
            .arg(donde)
            .arg(TableroMC::MaxFilas),
        p);
    QList<QStringList> filas;
    filas.reserve(qsizetype(r.filas.size()));
    for (const auto &f : r.filas) {
        QStringList fila;
        for (int i = 0; i < TableroMC::Columnas; ++i)
            fila << (i == 10 ? regional::texto(f[size_t(i)].aDecimal()) : f[size_t(i)].aTexto());
        filas << fila;
    }
    return filas;
}

} // namespace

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

TableroMC TableroMC::leer(odbc::Conexion &cn, const AlcanceMC &alcance)
{
    const odbc::Resultado c = cn.consultar(QStringLiteral(
        "SELECT fecha, veces, venta_macuare FROM configuracion ORDER BY id_configuracion LIMIT 1"));
    if (c.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const QDate fecha = c.filas.front()[0].aFecha();
    const Decimal veces = c.filas.front()[1].aDecimal();
    TableroMC t;
    t.ventaMacuare = int(c.filas.front()[2].aEntero());

    odbc::Parametros p;
    const QString donde = condicion(alcance, fecha, p);
    t.boletos = lista(cn, donde, p);
    t.ganadores = lista(cn, donde + QStringLiteral(" AND m.estatus IN (1, 2)"), p);

    // The three totals in one pass over the scope's index entries.
    const odbc::Resultado s = cn.consultar(
        QStringLiteral("SELECT COALESCE(SUM(m.monto), 0), "
                       "COALESCE(SUM(CASE WHEN m.estatus IN (1, 2) THEN m.monto END), 0), "
                       "COUNT(CASE WHEN m.estatus IN (1, 2) THEN 1 END) "
                       "FROM macuares m WHERE %1")
            .arg(donde),
        p);
    const auto &f = s.filas.front();
    t.jugado = f[0].aDecimal();
    if (t.jugado > Decimal(0)) {
        t.premios = f[1].aDecimal() * veces;
        t.cuadros = f[2].aEntero();
    } else {
        t.jugado = Decimal(0);
    }
    return t;
}

} // namespace macuare
