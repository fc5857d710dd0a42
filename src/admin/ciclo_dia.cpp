#include "admin/ciclo_dia.h"

#include "core/codigo_maestro.h"

#include <iterator>

namespace admin::ciclo_dia {

namespace {

// A kind of ticket the day cycle archives: its live table, its history and the columns the
// history takes from the live table (in the history's order, after its `id`).
struct Archivo
{
    int tipo;
    const char *vivo;
    const char *historico;
    const char *columnas;
};

const Archivo kArchivos[] = {
    {1, "ma_principal", "ventas_ganadores",
     "numero, carrera, caballo, ganadores, ch, grupo, hora, fecha, estatus, nu_boleto, cobrado, "
     "fecha_cobro, id_cliente"},
    {2, "tablafija", "ventas_tf",
     "numero, carrera, caballo, tablas, monto, ch, grupo, hora, fecha, estatus, nu_boleto, "
     "cobrado, fecha_cobro, cliente"},
    {3, "macuares", "ventas_mc",
     "numero, v1, v2, v3, v4, v5, v6, v7, monto, fecha, taquilla, grupo, boleto, veces, estatus, "
     "nombre, combinacion, fecha_cobro, cobrado, confirmacion, hora"},
};

// A live ticket is archived when its history holds its number for its date.
QString noArchivado(const Archivo &a)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 v WHERE v.fecha = m.fecha "
                          "AND v.numero = m.numero)")
        .arg(QLatin1String(a.historico));
}

// The day totals of one centre and day, as the sales summaries compute them for the live
// day: the sales, the prizes paid and the prizes still to pay (each 0 when not above 0), the
// balance being the sales less the prizes paid.
struct Totales
{
    const char *tabla;
    const char *vivo;
    const char *venta;
    const char *pagados;
    const char *porPagar;
    const char *remate; // the column of the auction result, when the table has one
};

const Totales kTotales[] = {
    {"ventas_ganadores_general", "ma_principal",
     "ROUND((SELECT c.valor_ganador FROM configuracion c ORDER BY c.id_configuracion LIMIT 1)"
     " * SUM(m.ganadores), 4)",
     "m.estatus IN (2, 3)", "m.estatus IN (1, 4)", "remate"},
    {"ventas_tf_general", "tablafija", "SUM(m.monto)", "m.estatus IN (2, 3)",
     "m.estatus IN (1, 4)", nullptr},
    {"ventas_mc_general", "macuares", "SUM(m.monto)", "m.estatus = 2", "m.estatus = 1", nullptr},
};

QString sumaPositiva(const char *condicion)
{
    return QStringLiteral("GREATEST(COALESCE(SUM(IF(%1, m.cobrado, 0)), 0), 0)")
        .arg(QLatin1String(condicion));
}

} // namespace

QString ajuste(Codigo codigo)
{
    return codigo == Codigo::Dia ? QStringLiteral("seguridad/codigo_dia")
                                 : QStringLiteral("seguridad/codigo_guardar_ventas");
}

void fijarCodigo(Codigo codigo, const QString &nuevo)
{
    codigo_maestro::fijarEn(ajuste(codigo), nuevo);
}

bool codigoValido(Codigo codigo, const QString &tecleado)
{
    return codigo_maestro::validoEn(ajuste(codigo), tecleado);
}

QDate fechaOperacion(odbc::Conexion &cn)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT fecha FROM configuracion ORDER BY id_configuracion LIMIT 1"));
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    return r.filas[0][0].aFecha();
}

qint64 ventasSinGuardar(odbc::Conexion &cn)
{
    qint64 n = 0;
    for (const Archivo &a : kArchivos) {
        n += cn.escalar(QStringLiteral("SELECT COUNT(*) FROM %1 m WHERE ")
                            .arg(QLatin1String(a.vivo))
                        + noArchivado(a))
                 .aEntero();
    }
    return n;
}

qint64 guardarVentas(odbc::Conexion &cn)
{
    // Set-based: the server copies the rows, none travels to the program. The numbers already
    // archived for the live dates are gathered first (their rows stay share-locked until the
    // end, so another run waits), because a statement that inserts into a history while it
    // reads that history would copy the whole day into a temporary table first.
    return odbc::enTransaccion(cn, [&] {
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS archivados_dia"));
        cn.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE archivados_dia ("
                                   "tipo TINYINT NOT NULL, fecha DATE NOT NULL, "
                                   "numero BIGINT NOT NULL, "
                                   "PRIMARY KEY (tipo, fecha, numero)) ENGINE=InnoDB"));
        qint64 n = 0;
        for (const Archivo &a : kArchivos) {
            const QString vivo = QLatin1String(a.vivo);
            const QString historico = QLatin1String(a.historico);
            const QString columnas = QLatin1String(a.columnas);
            // IGNORE only folds a number archived twice by older versions into one key.
            cn.ejecutar(QStringLiteral("INSERT IGNORE INTO archivados_dia "
                                       "SELECT ?, v.fecha, v.numero FROM %1 v "
                                       "WHERE v.fecha IN (SELECT DISTINCT fecha FROM %2)")
                            .arg(historico, vivo),
                        {a.tipo});
            QString origen = columnas;
            origen.replace(QStringLiteral(", "), QStringLiteral(", m."));
            n += cn.ejecutar(
                QStringLiteral("INSERT INTO %1 (%2) SELECT m.%3 FROM %4 m WHERE NOT EXISTS "
                               "(SELECT 1 FROM archivados_dia a WHERE a.tipo = ? "
                               "AND a.fecha = m.fecha AND a.numero = m.numero)")
                    .arg(historico, columnas, origen, vivo),
                {a.tipo});
        }
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE archivados_dia"));
        // Each centre's day totals, where that centre and day have none yet.
        for (const Totales &t : kTotales) {
            const QString tabla = QLatin1String(t.tabla);
            const bool conRemate = t.remate != nullptr;
            cn.ejecutar(
                QStringLiteral("INSERT INTO %1 (grupo, fecha, venta, premios, saldo, "
                               "monto_porpagar%2) "
                               "SELECT d.grupo, d.fecha, d.venta, d.premios, "
                               "d.venta - d.premios, d.porpagar%3 FROM ("
                               "SELECT m.grupo, m.fecha, %4 AS venta, %5 AS premios, "
                               "%6 AS porpagar FROM %7 m GROUP BY m.grupo, m.fecha) d "
                               "WHERE NOT EXISTS (SELECT 1 FROM %1 g "
                               "WHERE g.grupo = d.grupo AND g.fecha = d.fecha)")
                    .arg(tabla, conRemate ? QStringLiteral(", remate") : QString(),
                         conRemate ? QStringLiteral(", 0") : QString(),
                         QLatin1String(t.venta), sumaPositiva(t.pagados),
                         sumaPositiva(t.porPagar), QLatin1String(t.vivo)));
        }
        return n;
    });
}

qint64 borrarVentas(odbc::Conexion &cn)
{
    return odbc::enTransaccion(cn, [&] {
        const QDate fecha = fechaOperacion(cn);
        return cn.ejecutar(QStringLiteral("DELETE v FROM ventas_ganadores v "
                                          "JOIN ma_principal m ON m.fecha = v.fecha "
                                          "AND m.numero = v.numero WHERE v.fecha = ?"),
                           {fecha});
    });
}

Creacion crearDia(odbc::Conexion &cn)
{
    if (ventasSinGuardar(cn) > 0)
        return Creacion::VentasSinGuardar;
    const QDate fecha = fechaOperacion(cn);
    qint64 ultimos[std::size(kArchivos)];
    for (std::size_t i = 0; i < std::size(kArchivos); ++i) {
        ultimos[i] = cn.escalar(QStringLiteral("SELECT COALESCE(MAX(numero), 0) FROM %1 "
                                               "WHERE fecha = ?")
                                    .arg(QLatin1String(kArchivos[i].historico)),
                                {fecha})
                         .aEntero();
    }
    // The schema's procedure empties the day tables with the rights of the account that
    // loaded it: the program's own account may not drop or alter any table.
    cn.ejecutar(QStringLiteral("CALL vaciar_dia()"));
    for (std::size_t i = 0; i < std::size(kArchivos); ++i) {
        if (ultimos[i] <= 0)
            continue;
        // The counter moves past a row that is inserted and rolled back: nobody sees it, and
        // the next ticket of the day gets the number after the last archived one, so that a
        // ticket's number (and code) stays unique within its date in the history.
        odbc::Transaccion t(cn);
        cn.ejecutar(QStringLiteral("INSERT INTO %1 (numero, fecha) VALUES (?, ?)")
                        .arg(QLatin1String(kArchivos[i].vivo)),
                    {ultimos[i], fecha});
    }
    return Creacion::Creado;
}

} // namespace admin::ciclo_dia
