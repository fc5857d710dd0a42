#include "admin/ciclo_dia.h"

#include "core/codigo_maestro.h"

namespace admin::ciclo_dia {

namespace {

// A kind of ticket the day cycle archives: its live table, its history, the columns the
// history takes from the live table (in the history's order, after its `id`) and its table of
// day totals per centre. The totals are the figures the sales summaries compute for the live
// day: the sales, the prizes paid and the prizes still to pay (each 0 when not above 0), the
// balance being the sales less the prizes paid; a Ganadores ticket's sale is rounded on its
// own, so that the totals of several runs add up to those of all their tickets. The
// expressions read the tickets as `m`, the live rows or the archived ones alike.
struct Archivo
{
    int tipo;
    const char *vivo;
    const char *historico;
    const char *columnas;
    const char *general;
    const char *venta;
    const char *pagados;
    const char *porPagar;
    bool conRemate; // the totals have the auction result `remate`, written as 0
};

const Archivo kArchivos[] = {
    {1, "ma_principal", "ventas_ganadores",
     "numero, carrera, caballo, ganadores, ch, grupo, hora, fecha, estatus, nu_boleto, cobrado, "
     "fecha_cobro, id_cliente",
     "ventas_ganadores_general",
     "SUM(ROUND((SELECT c.valor_ganador FROM configuracion c "
     "ORDER BY c.id_configuracion LIMIT 1) * m.ganadores, 4))",
     "m.estatus IN (2, 3)", "m.estatus IN (1, 4)", true},
    {2, "tablafija", "ventas_tf",
     "numero, carrera, caballo, tablas, monto, ch, grupo, hora, fecha, estatus, nu_boleto, "
     "cobrado, fecha_cobro, cliente",
     "ventas_tf_general", "SUM(m.monto)", "m.estatus IN (2, 3)", "m.estatus IN (1, 4)", false},
    {3, "macuares", "ventas_mc",
     "numero, v1, v2, v3, v4, v5, v6, v7, monto, fecha, taquilla, grupo, boleto, veces, estatus, "
     "nombre, combinacion, fecha_cobro, cobrado, confirmacion, hora",
     "ventas_mc_general", "SUM(m.monto)", "m.estatus = 2", "m.estatus = 1", false},
};

// A live ticket is archived when its history holds its number for its date.
QString noArchivado(const Archivo &a)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 v WHERE v.fecha = m.fecha "
                          "AND v.numero = m.numero)")
        .arg(QLatin1String(a.historico));
}

QString sumaPositiva(const char *condicion)
{
    return QStringLiteral("GREATEST(COALESCE(SUM(IF(%1, m.cobrado, 0)), 0), 0)")
        .arg(QLatin1String(condicion));
}

// The session's staging table of day totals, one row per kind, centre and day, with the row
// of the kind's totals table it moves (the first one of that centre and day, the one a
// payment of an earlier day's ticket moves too).
void crearTotalesDia(odbc::Conexion &cn)
{
    cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS totales_dia"));
    cn.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE totales_dia ("
                               "tipo TINYINT NOT NULL, grupo VARCHAR(20) NOT NULL, "
                               "fecha DATE NOT NULL, venta DECIMAL(24,4) NOT NULL, "
                               "premios DECIMAL(24,4) NOT NULL, "
                               "porpagar DECIMAL(24,4) NOT NULL, id_general BIGINT NULL, "
                               "PRIMARY KEY (tipo, grupo, fecha)) ENGINE=InnoDB"));
}

// Stages the totals of the tickets `origen` (a table aliased `m` and its joins) selects where
// `condicion` holds, grouped by centre and day.
void sumarTotales(odbc::Conexion &cn, const Archivo &a, const QString &origen,
                  const QString &condicion, const odbc::Parametros &parametros)
{
    odbc::Parametros p{a.tipo};
    p.insert(p.end(), parametros.begin(), parametros.end());
    cn.ejecutar(QStringLiteral("INSERT INTO totales_dia (tipo, grupo, fecha, venta, premios, "
                               "porpagar) SELECT ?, m.grupo, m.fecha, %1, %2, %3 FROM %4 "
                               "WHERE %5 GROUP BY m.grupo, m.fecha")
                    .arg(QLatin1String(a.venta), sumaPositiva(a.pagados),
                         sumaPositiva(a.porPagar), origen, condicion),
                p);
}

// Adds (signo 1) or takes away (signo -1) the staged totals of a kind in the first row of each
// centre and day of its totals table; a centre and day without a row gets one when adding.
// Taking away deletes a row that is left with nothing.
void aplicarTotales(odbc::Conexion &cn, const Archivo &a, int signo)
{
    const QString general = QLatin1String(a.general);
    cn.ejecutar(QStringLiteral("UPDATE totales_dia t SET t.id_general = "
                               "(SELECT MIN(g.id) FROM %1 g WHERE g.grupo = t.grupo "
                               "AND g.fecha = t.fecha) WHERE t.tipo = ?")
                    .arg(general),
                {a.tipo});
    cn.ejecutar(QStringLiteral("UPDATE %1 g JOIN totales_dia t ON t.id_general = g.id "
                               "SET g.venta = g.venta + ? * t.venta, "
                               "g.premios = g.premios + ? * t.premios, "
                               "g.saldo = g.saldo + ? * (t.venta - t.premios), "
                               "g.monto_porpagar = g.monto_porpagar + ? * t.porpagar "
                               "WHERE t.tipo = ?")
                    .arg(general),
                {signo, signo, signo, signo, a.tipo});
    if (signo > 0) {
        cn.ejecutar(QStringLiteral("INSERT INTO %1 (grupo, fecha, venta, premios, saldo, "
                                   "monto_porpagar%2) SELECT t.grupo, t.fecha, t.venta, "
                                   "t.premios, t.venta - t.premios, t.porpagar%3 "
                                   "FROM totales_dia t WHERE t.tipo = ? "
                                   "AND t.id_general IS NULL")
                        .arg(general, a.conRemate ? QStringLiteral(", remate") : QString(),
                             a.conRemate ? QStringLiteral(", 0") : QString()),
                    {a.tipo});
    } else {
        cn.ejecutar(QStringLiteral("DELETE g FROM %1 g JOIN totales_dia t "
                                   "ON t.id_general = g.id WHERE t.tipo = ? AND g.venta = 0 "
                                   "AND g.premios = 0 AND g.saldo = 0 "
                                   "AND g.monto_porpagar = 0%2")
                        .arg(general, a.conRemate ? QStringLiteral(" AND g.remate = 0")
                                                  : QString()),
                    {a.tipo});
    }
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
    // reads that history would copy the whole day into a temporary table first. The tickets
    // this run archives are the live ones whose number was not gathered: their totals are
    // added to their centre's day, so that each day's totals stay the sum of its archived
    // tickets however many times the day is saved.
    return odbc::enTransaccion(cn, [&] {
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS archivados_dia"));
        cn.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE archivados_dia ("
                                   "tipo TINYINT NOT NULL, fecha DATE NOT NULL, "
                                   "numero BIGINT NOT NULL, "
                                   "PRIMARY KEY (tipo, fecha, numero)) ENGINE=InnoDB"));
        crearTotalesDia(cn);
        const QString nuevo = QStringLiteral("NOT EXISTS (SELECT 1 FROM archivados_dia a "
                                             "WHERE a.tipo = ? AND a.fecha = m.fecha "
                                             "AND a.numero = m.numero)");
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
            n += cn.ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT m.%3 FROM %4 m WHERE %5")
                                 .arg(historico, columnas, origen, vivo, nuevo),
                             {a.tipo});
            sumarTotales(cn, a, vivo + QStringLiteral(" m"), nuevo, {a.tipo});
            aplicarTotales(cn, a, 1);
        }
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE archivados_dia"));
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE totales_dia"));
        return n;
    });
}

qint64 borrarVentas(odbc::Conexion &cn)
{
    // The archived tickets that a new save writes back, and the totals the saves added for
    // them.
    const Archivo &a = kArchivos[0];
    return odbc::enTransaccion(cn, [&] {
        const QDate fecha = fechaOperacion(cn);
        crearTotalesDia(cn);
        sumarTotales(cn, a,
                     QStringLiteral("ventas_ganadores m JOIN ma_principal l "
                                    "ON l.fecha = m.fecha AND l.numero = m.numero"),
                     QStringLiteral("m.fecha = ?"), {fecha});
        aplicarTotales(cn, a, -1);
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE totales_dia"));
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
    // The schema's procedure empties the day tables with the rights of the account that
    // loaded it (the program's own account may not drop or alter any table) and keeps each
    // kind's numbering going where the operating date has used numbers already.
    cn.ejecutar(QStringLiteral("CALL vaciar_dia(?)"), {fechaOperacion(cn)});
    return Creacion::Creado;
}

} // namespace admin::ciclo_dia
