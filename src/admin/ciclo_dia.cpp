#include "admin/ciclo_dia.h"

#include "core/claves.h"
#include "plataforma/ajustes.h"

namespace admin::ciclo_dia {

namespace {

// A live ticket is archived when the history holds its number for its date.
const char kNoArchivado[] = "NOT EXISTS (SELECT 1 FROM ventas_ganadores v "
                            "WHERE v.fecha = m.fecha AND v.numero = m.numero)";

// The tables "Crear Dia" empties, in this order.
const char *const kTablasDelDia[] = {
    "ma_principal", "macuares", "macuares_totales", "tablafija", "combinaciones_general", "ventas_auditoria",
};

} // namespace

QString ajuste(Codigo codigo)
{
    return codigo == Codigo::Dia ? QStringLiteral("seguridad/codigo_dia")
                                 : QStringLiteral("seguridad/codigo_guardar_ventas");
}

void fijarCodigo(Codigo codigo, const QString &nuevo)
{
    Ajustes::instancia().fijar(ajuste(codigo), claves::hash(nuevo));
}

bool codigoValido(Codigo codigo, const QString &tecleado)
{
    const QString guardado = Ajustes::instancia().texto(ajuste(codigo));
    if (tecleado.isEmpty() || !claves::esHash(guardado))
        return false;
    return claves::comprobar(tecleado, guardado).valida;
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
    return cn
        .escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal m WHERE ")
                 + QLatin1String(kNoArchivado))
        .aEntero();
}

qint64 guardarVentas(odbc::Conexion &cn)
{
    // Set-based: the server copies the rows, none travels to the program. The numbers already
    // archived for the live dates are gathered first (their rows stay share-locked until the
    // end, so another run waits), because a statement that inserts into the history while it
    // reads the history would copy the whole day into a temporary table first.
    return odbc::enTransaccion(cn, [&] {
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS archivados_dia"));
        cn.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE archivados_dia ("
                                   "fecha DATE NOT NULL, numero BIGINT NOT NULL, "
                                   "PRIMARY KEY (fecha, numero)) ENGINE=InnoDB"));
        // IGNORE only folds a number archived twice by older versions into one key.
        cn.ejecutar(QStringLiteral("INSERT IGNORE INTO archivados_dia "
                                   "SELECT v.fecha, v.numero FROM ventas_ganadores v "
                                   "WHERE v.fecha IN (SELECT DISTINCT fecha FROM ma_principal)"));
        const qint64 n = cn.ejecutar(
            QStringLiteral("INSERT INTO ventas_ganadores (numero, carrera, caballo, ganadores, "
                           "ch, grupo, hora, fecha, estatus, nu_boleto, cobrado, fecha_cobro, "
                           "id_cliente) "
                           "SELECT m.numero, m.carrera, m.caballo, m.ganadores, m.ch, m.grupo, "
                           "m.hora, m.fecha, m.estatus, m.nu_boleto, m.cobrado, m.fecha_cobro, "
                           "m.id_cliente FROM ma_principal m WHERE NOT EXISTS (SELECT 1 FROM "
                           "archivados_dia a WHERE a.fecha = m.fecha AND a.numero = m.numero)"));
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE archivados_dia"));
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
    const qint64 ultimo =
        cn.escalar(QStringLiteral("SELECT COALESCE(MAX(numero), 0) FROM ventas_ganadores "
                                  "WHERE fecha = ?"),
                   {fecha})
            .aEntero();
    for (const char *tabla : kTablasDelDia)
        cn.ejecutar(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(tabla));
    if (ultimo > 0) {
        // The counter moves past a row that is inserted and rolled back: nobody sees it, and
        // the next ticket of the day gets the number after the last archived one.
        odbc::Transaccion t(cn);
        cn.ejecutar(QStringLiteral("INSERT INTO ma_principal (numero, fecha) VALUES (?, ?)"),
                    {ultimo, fecha});
    }
    return Creacion::Creado;
}

} // namespace admin::ciclo_dia
