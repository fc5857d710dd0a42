/*
 * Puts the process-wide session, print channel, printer service and dialogs into a known state for
 * a seller's test, and resets the session and printing once the test has unloaded its screens.
 */
#include "soporte/taquilla_prueba.h"

#include "core/impresion.h"
#include "core/sesion.h"
#include "plataforma/ui/pantallas.h"

#include <QCoreApplication>

TaquillaPrueba TaquillaPrueba::abrir(const QString &usuario, const QString &nombre)
{
    Sesion::reiniciar();
    Sesion &s = Sesion::actual();
    s.Sesion_usuario = usuario;
    s.Sesion_nombre = nombre;
    s.Sesion_grupo = QStringLiteral("CH1");
    s.Sesion_ch = QStringLiteral("Centro Uno");
    s.Sesion_id_usuario = 7;
    s.Grupo_duracionboletos = 3;
    s.Conectar_Servidor();
    CanalImpresion::reiniciar();
    TaquillaPrueba t;
    t.impresoras = &impresion::ServicioRegistro::instalar();
    CanalImpresion &canal = CanalImpresion::actual();
    canal.Impresion_activa = 1;
    canal.Impresion_puerto = QStringLiteral("LPT1:");
    t.guion = &DialogosGuion::instalar();
    return t;
}

void TaquillaPrueba::cerrar()
{
    for (Formulario *f : pantallas::abiertas())
        f->Unload();
    // Runs the deletions queued with deleteLater() now, while the session and the printer service
    // the screens may use are still in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    impresion::usar(nullptr);
    CanalImpresion::reiniciar();
    Sesion::reiniciar();
}
