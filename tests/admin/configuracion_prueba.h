/*
 * Prepares a database, a logged-in session and scripted dialogs, then drives the general
 * configuration form as a user would. A test opens the form with abrir, acts on it through elegir
 * and pulsar, and reads stored values back with columna. The session is reached through a global
 * accessor, so it is reset before being filled and again in TearDown.
 */
#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"

#include "admin/form_configuraciongeneral.h"
#include "admin/pantallas_admin.h"
#include "core/sesion.h"
#include "plataforma/regional.h"
#include "plataforma/ui/pantallas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <memory>

// The administrator of CH1 ("Centro Uno") logged in, with a second centre CH2 ("Centro Dos"),
// the racecourse 1 "La Rinconada" (the current one) and the scripted dialogs in place.
// The configuration row may be saved from this installation (servidor = 1).
class ConfiguracionPrueba : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        regional::usar(regional::Formato());
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = QDate(2026, 12, 5),
                          .carrera = 3,
                          .valor_ganador = 5,
                          .otras = {{QStringLiteral("servidor"), QStringLiteral("1")}}});
        b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos")});
        b->centro({.grupo = QStringLiteral("CH1"), .ch = QStringLiteral("Centro Uno")});
        b->hipodromo({.hipodromo = QStringLiteral("La Rinconada"), .id_hipodromo = 1});
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("admin");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Sesion_nivel = QStringLiteral("Administrador");
        s.Conectar_Servidor();
        guion = &DialogosGuion::instalar();
        registrarPantallasAdmin();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        // Deletions queued with deleteLater wait for an event loop, so they are delivered by hand
        // here, before the session is reset and the base fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::reiniciar();
        PruebaBD::TearDown();
    }

    admin::Form_ConfiguracionGeneral *abrir()
    {
        auto *w = qobject_cast<admin::Form_ConfiguracionGeneral *>(
            pantallas::mostrar(QStringLiteral("Form_ConfiguracionGeneral")));
        // ASSERT_NE needs a void function, so a missing form is only recorded and null is
        // returned; callers check it.
        EXPECT_NE(w, nullptr);
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    template<typename T = QWidget>
    T *control(QWidget *w, const QString &nombre)
    {
        T *c = w->findChild<T *>(nombre);
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }

    // A centre picked from a chooser's list, as the user does: the focus fills the list.
    void elegir(QWidget *w, const QString &lista, const QString &nombre)
    {
        auto *c = control<QComboBox>(w, lista);
        ASSERT_NE(c, nullptr);
        c->setFocus(Qt::MouseFocusReason);
        const int i = c->findText(nombre);
        // findText gives -1 for an absent name, and setCurrentIndex(-1) would silently clear the
        // choice.
        ASSERT_GE(i, 0) << nombre.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // it is emitted here for the slots that listen to it.
        emit c->activated(i);
    }

    void pulsar(QWidget *w, const QString &boton)
    {
        auto *b = control<QAbstractButton>(w, boton);
        ASSERT_NE(b, nullptr);
        b->click();
    }

    odbc::Valor columna(const QString &tabla, const QString &col, const QString &donde = {})
    {
        // The arguments become SQL text: donde is a whole clause, WHERE included. No order is set,
        // so it must single out the row when the table has several.
        return cn->escalar(QStringLiteral("SELECT `%1` FROM %2 %3 LIMIT 1")
                               .arg(col, tabla, donde));
    }

    std::unique_ptr<Constructores> b;
    DialogosGuion *guion = nullptr;
};
