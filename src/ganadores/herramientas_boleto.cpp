/*
 * Copies a selection of tickets into the log with a single INSERT ... SELECT, so the ticket
 * columns go from table to table without being read into the program.
 */
#include "ganadores/herramientas_boleto.h"

namespace ganadores {

qint64 Registrar_Bitacora_Seleccion(odbc::Conexion &cn, const QString &desde,
                                    const odbc::Parametros &parametros, const QString &estatus,
                                    const QString &motivo, const QString &usuario,
                                    const QString &tipoMotivo)
{
    // These three fill the placeholders of the select list, which stand before any in `desde`;
    // their values must therefore come first.
    odbc::Parametros p{motivo, usuario, tipoMotivo};
    p.insert(p.end(), parametros.begin(), parametros.end());
    return cn.ejecutar(
        QStringLiteral("INSERT INTO bitacora (numero, carrera, caballo, ganadores, taquilla, "
                       "grupo, hora, fecha, estatus, nu_boleto, cobrado, motivo, usuario, "
                       "tipo_motivo) SELECT m.numero, m.carrera, m.caballo, m.ganadores, m.ch, "
                       "m.grupo, m.hora, m.fecha, %1, m.nu_boleto, m.cobrado, ?, ?, ? %2")
            .arg(estatus, desde),
        p);
}

} // namespace ganadores
