// The four-tanda board's own command: doubling a race's pot ("Doblar Subasta").
#include "subasta/form_subasta.h"

#include "core/comandos.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/error.h"
#include "plataforma/regional.h"
#include "subasta/doblaje.h"

namespace subasta {

void Form_Subasta::comandoExtra(const QString &nombre)
{
    if (nombre == QLatin1String("db_remate"))
        db_remate_Click();
}

void Form_Subasta::db_remate_Click()
{
    using dialogos::Botones;
    using dialogos::Icono;
    // It adds to the pot every time it is confirmed: Enter answers No.
    if (dialogos::MsgBox(QStringLiteral(" ¿Esta seguro de querer aplicar el doblaje a la Subasta?"),
                         Botones::SiNo, QStringLiteral("confirmar"), Icono::Pregunta,
                         dialogos::PorDefectoNo)
        != dialogos::Respuesta::Si)
        return;
    const QString titulo = QStringLiteral("APLICAR EL DOBLAJE A LA SUBASTA");
    const QString fallo = QStringLiteral("No se pudieron hacer los cambios en la carrera");
    // The watching level changes nothing.
    if (!m_tablero.puedeEscribir()) {
        dialogos::MsgBox(QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
        return;
    }
    ContextoRemate &ctx = m_tablero.contexto();
    try {
        if (!doblaje::permitido(ctx.servidor(), ctx.grupo)) {
            dialogos::MsgBox(QStringLiteral("Este Hípico no tiene permitido el dobleje, consulte "
                                            "con el administrador"));
            return;
        }
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(fallo, Botones::Aceptar, titulo, Icono::Critico);
        return;
    }
    const QString texto = dialogos::InputBox(QStringLiteral("Ingrese el numero de la carrera"),
                                             QStringLiteral("DOBLAJE DE LA SUBASTA"));
    const int carrera = int(comandos::numeroInicial(texto));
    const doblaje::Aplicacion a = doblaje::aplicar(ctx.servidor(), ctx.grupo, carrera);
    switch (a.resultado) {
    case doblaje::Resultado::Aplicado:
        // The race on screen shows its new pot at once.
        poteCambiado(carrera);
        dialogos::MsgBox(QStringLiteral("Los Cambios Fueron Hechos con Exíto,Recuerde Actualizar "
                                        "La Carrera"),
                         Botones::Aceptar, titulo, Icono::Informacion);
        break;
    case doblaje::Resultado::YaCubierto:
        dialogos::MsgBox(QStringLiteral("EL DOBLAJE DE ESTA CARRERA YA FUE APLICADO: SU POTE YA "
                                        "TIENE LOS %1 QUE FALTABAN. NO SE AGREGO NADA")
                             .arg(regional::montoSegunMascara(a.cubierto, ctx.mascara)),
                         Botones::Aceptar, titulo, Icono::Informacion);
        break;
    case doblaje::Resultado::SinCambios:
    case doblaje::Resultado::Fallo:
        dialogos::MsgBox(fallo, Botones::Aceptar, titulo, Icono::Critico);
        break;
    }
}

} // namespace subasta
