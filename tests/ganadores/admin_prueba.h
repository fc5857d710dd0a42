#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/dialogos_guion.h"
#include "soporte/pantallas_sustitutas.h"

#include "core/sesion.h"
#include "ganadores/form_admin_win.h"
#include "ganadores/pantallas_ganadores.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/pantallas.h"

#include <QCoreApplication>
#include <QEvent>

// The race administration screen of an administrator "admin" of CH1, over the test's
// database, with the scripted dialogs in place.
class PantallaAdmin : public PruebaBD
{
protected:
    // Logs the administrator in at 14:00 of `hoy`; call once the data is in place.
    void iniciarSesion(const QDate &hoy)
    {
        reloj::fijar(QDateTime(hoy, QTime(14, 0)));
        iniciarSesion();
    }

    // Logs the administrator in at the clock's time as it stands.
    void iniciarSesion()
    {
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("admin");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_nivel = QStringLiteral("Administrador");
        s.Conectar_Servidor();
        guion = &DialogosGuion::instalar();
        registrarPantallasGanadores();
        registrarPantallasSustitutas();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::reiniciar();
        reloj::fijar({});
        PruebaBD::TearDown();
    }

    ganadores::Form_Admin_Win *abrir()
    {
        auto *w = qobject_cast<ganadores::Form_Admin_Win *>(
            pantallas::mostrar(QStringLiteral("Form_Admin_Win")));
        EXPECT_NE(w, nullptr);
        return w;
    }

    QString texto(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aTexto();
    }

    DialogosGuion *guion = nullptr;
};
