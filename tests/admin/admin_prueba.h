#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"

#include "admin/pantallas_admin.h"
#include "core/sesion.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <memory>

// The central database with its configuration row and the centre CH1 ("Centro Uno"), the
// session of a user of a given level, and the administration screens registered.
class AdminPrueba : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion();
        b->centro({.grupo = QStringLiteral("CH1"), .ch = QStringLiteral("Centro Uno")});
        reloj::fijar(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        guion = &DialogosGuion::instalar();
        registrarPantallasAdmin();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reloj::fijar(QDateTime());
        PruebaBD::TearDown();
    }

    // Logs in a user of that level and centre (the row must exist for its own actions).
    void sesion(const QString &usuario, const QString &nivel,
                const QString &grupo = QStringLiteral("CH1"))
    {
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = usuario;
        s.Sesion_nivel = nivel;
        s.Sesion_grupo = grupo;
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Conectar_Servidor();
    }

    template<typename T>
    T *abrir(const char *nombre)
    {
        auto *w = qobject_cast<T *>(pantallas::mostrar(QLatin1String(nombre)));
        EXPECT_NE(w, nullptr);
        return w;
    }

    template<typename T = QWidget>
    static T *control(QWidget *w, const QString &nombre)
    {
        T *c = w->findChild<T *>(nombre);
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }

    static TextBox *texto(QWidget *w, int i)
    {
        return control<TextBox>(w, QStringLiteral("Text_datos(%1)").arg(i));
    }

    static void menu(QWidget *w, const char *entrada)
    {
        control<QAction>(w, QLatin1String(entrada))->trigger();
    }

    QString escalar(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aTexto();
    }

    std::unique_ptr<Constructores> b;
    DialogosGuion *guion = nullptr;
};

#include <QFocusEvent>

// The control's GotFocus, as when the user enters it.
inline void enfocar(QWidget *w)
{
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}
