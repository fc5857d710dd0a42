/*
 * Writes straight into the database the state that settling a race, withdrawing a horse and
 * closing a day leave behind. The three operations share the connection they are given and run
 * their statements in a fixed order, since later ones build on what earlier ones wrote or removed.
 * The first two also scramble keys with the configured encryption key.
 */
#include "procesar_prueba.h"

#include "core/encriptacion.h"
#include "core/resultados_carreras.h"
#include "plataforma/ajustes.h"

namespace procesar_prueba {

namespace {

QString revuelto(const QString &texto)
{
    return Encriptar(texto, Ajustes::instancia().claveEncriptacion());
}

} // namespace

// Resetting before paying lets a race be settled again with another winner: the former winner's
// tickets lose their prize first. The reset has no centre filter while the payment has one, so
// settling a second centre puts the first one's tickets back to 0.
void procesarCarrera(odbc::Conexion &cn, const QString &grupo, const Resultado &r)
{
    cn.ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 0, cobrado = 0, llave3 = '0', "
                               "llave4 = '0' WHERE fecha = ? AND carrera = ? "
                               "AND estatus NOT IN (3, 4)"),
                {r.fecha, r.carrera});
    const QString llave3 = revuelto(r.dividendo.aTexto());
    // Without a second winner the key is a plain, unscrambled "0", the same value the reset
    // writes.
    const QString llave4 = r.ganador2 ? revuelto(r.dividendo2.aTexto()) : QStringLiteral("0");
    const QString llave6 = revuelto(QString::number(r.carrera) + grupo);
    // Tickets of both winners carry the same keys; only the amount differs by horse. A stake of 3
    // at a dividend of 12.5 gives 37.50.
    const auto pagar = [&](int caballo, const Decimal &dividendo) {
        // The dividend is multiplied as an exact decimal and the prize kept in whole cents,
        // as the program does.
        cn.ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 1, "
                                   "cobrado = ROUND(ganadores * CAST(? AS DECIMAL(18,4)), 2), "
                                   "llave3 = ?, llave4 = ?, llave6 = ? WHERE fecha = ? "
                                   "AND carrera = ? AND caballo = ? AND grupo = ? "
                                   "AND estatus NOT IN (3, 4)"),
                    {dividendo, llave3, llave4, llave6, r.fecha, r.carrera, caballo, grupo});
    };
    pagar(r.ganador, r.dividendo);
    if (r.ganador2)
        pagar(r.ganador2, r.dividendo2);
    // There is no horse filter, so each row of the race gets the result.
    cn.ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = ?, dividendo = ?, "
                               "win_ganadores2 = ?, dividendo2 = ? "
                               "WHERE fecha = ? AND carrera = ?"),
                {r.ganador, r.dividendo, r.ganador2, r.dividendo2, r.fecha, r.carrera});
    resultados::registrar(cn, resultados::Juego::Ganadores, r.fecha, r.carrera, {grupo});
}

void retirarCaballo(odbc::Conexion &cn, const QDate &fecha, int carrera, int caballo,
                    const QString &grupoSesion)
{
    // The key carries the centre of the user who withdraws, even on tickets of other centres.
    const QString llave6 = revuelto(QString::number(carrera) + grupoSesion);
    // Tickets in status 1 or 3 are left alone; including 4 makes a repeated call recompute the
    // refund. The unit value comes from the configuration row with the lowest id.
    cn.ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 4, "
                               "cobrado = ROUND(ganadores * (SELECT valor_ganador FROM "
                               "configuracion ORDER BY id_configuracion LIMIT 1), 4), "
                               "llave6 = ? WHERE fecha = ? AND carrera = ? AND caballo = ? "
                               "AND estatus IN (0, 4)"),
                {llave6, fecha, carrera, caballo});
    cn.ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE fecha = ? AND carrera = ? "
                               "AND nu_caballo = ?"),
                {fecha, carrera, caballo});
}

void cerrarDia(odbc::Conexion &cn)
{
    // The insert names no columns, so the order of the select must follow that of
    // ventas_ganadores.
    cn.ejecutar(QStringLiteral("INSERT INTO ventas_ganadores SELECT NULL, numero, carrera, "
                               "caballo, ganadores, ch, grupo, hora, fecha, estatus, nu_boleto, "
                               "cobrado, fecha_cobro, id_cliente FROM ma_principal "
                               "ORDER BY numero"));
    // The day tables are emptied as "Crear Dia" does for the next date (ids start again at 1).
    const QDate siguiente =
        cn.escalar(QStringLiteral("SELECT MAX(fecha) FROM ma_principal")).aFecha().addDays(1);
    // The next date has to be read before this loop, which empties the table it comes from. Table
    // names cannot be bound as parameters, hence the concatenation from a fixed list.
    for (const char *tabla : {"ma_principal", "tablafija", "macuares"})
        cn.ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
    cn.ejecutar(QStringLiteral("CALL vaciar_dia(?, FALSE, FALSE, FALSE)"), {siguiente});
}

} // namespace procesar_prueba
