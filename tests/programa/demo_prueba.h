#pragma once

// The demo day a new user starts with: an empty central database filled by the demo tool, the
// program's screens registered, and the session of a demo user as the login leaves it.

#include "core/principal_prueba.h"

#include "pantallas_programa.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>

class DemoBD : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        // The demo tool fills an empty central database: drop the fixture's own rows.
        for (const char *t : {"usuarios", "grupos", "configuracion"})
            administrador()->ejecutar(QStringLiteral("DELETE FROM %1.%2")
                                          .arg(odbc::Conexion::citar(basedatos),
                                               QLatin1String(t)));
        // The tool also creates this PC's local report database, named by the settings.
        Ajustes::instancia().fijar(QStringLiteral("local/basedatos"),
                                   basedatos + QStringLiteral("_rpt"));
        ASSERT_TRUE(casa.isValid());
        const QString ini = casa.filePath(QStringLiteral(".config/hipico/hipico.ini"));
        QDir().mkpath(QFileInfo(ini).absolutePath());
        ASSERT_TRUE(QFile::copy(Ajustes::instancia().ruta(), ini));
        QString salida;
        ASSERT_EQ(servidor_prueba::correrHerramienta(QStringLiteral("hipico-semilla"),
                                                     casa.path(), {}, {}, &salida),
                  0)
            << salida.toStdString();
        s.Conectar_BDLocal();
        registrarPantallasReportes();
        visores::fijarCarpetaPrograma(servidor_prueba::fuentes());
        registrarPantallasDelPrograma();
    }

    void TearDown() override
    {
        administrador()->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS %1")
                                      .arg(odbc::Conexion::citar(basedatos + "_rpt")));
        PrincipalBD::TearDown();
    }

    // The session as the login leaves it for a user of the demo day.
    void entrar(const QString &usuario)
    {
        const auto f = cn->consultar(QStringLiteral("SELECT u.nombre, u.nivel, u.grupo, g.ch "
                                                    "FROM usuarios u JOIN grupos g "
                                                    "ON g.grupo = u.grupo WHERE u.usuario = ?"),
                                     {usuario});
        ASSERT_EQ(f.filas.size(), 1u);
        s.Sesion_usuario = usuario;
        s.Sesion_nombre = f.filas[0][0].aTexto();
        s.Sesion_nivel = f.filas[0][1].aTexto();
        s.Sesion_grupo = f.filas[0][2].aTexto();
        s.Sesion_ch = f.filas[0][3].aTexto();
        s.Abrir_Configuracion();
        s.Abrir_Grupos();
    }

    // A user's screen opened by an entry of his main window on the screen of the given size:
    // nullptr when there is no such screen or it did not open.
    Formulario *abrirEnPantalla(const QString &usuario, const QString &pantalla,
                                const QString &entrada, const QSize &tamano)
    {
        QScreen *monitor = nullptr;
        for (QScreen *m : QGuiApplication::screens()) {
            if (m->geometry().size() == tamano)
                monitor = m;
        }
        entrar(usuario);
        Form_MenuPrincipal *m = abrirMenu(s.Sesion_nivel);
        Formulario *f = pantallas::instancia(pantalla);
        if (!monitor || !m || !f || !m->accion(entrada))
            return nullptr;
        f->setScreen(monitor);
        f->move(monitor->availableGeometry().topLeft());
        m->accion(entrada)->trigger();
        QApplication::processEvents();
        return f->isVisible() ? f : nullptr;
    }

    // The entries of a main window a user can reach: shown and enabled, in menus shown and
    // enabled, or on its toolbar.
    static QList<QAction *> alcanzables(Form_MenuPrincipal *m)
    {
        QList<QAction *> l;
        hojas(m->findChild<QMenuBar *>()->actions(), l);
        hojas(m->Toolbar1()->actions(), l);
        return l;
    }

    static void hojas(const QList<QAction *> &acciones, QList<QAction *> &l)
    {
        for (QAction *a : acciones) {
            if (!a->isVisible() || !a->isEnabled() || a->isSeparator())
                continue;
            if (a->menu())
                hojas(a->menu()->actions(), l);
            else
                l << a;
        }
    }

    // Unloads every screen but the main window.
    static void cerrarLoDemas(Form_MenuPrincipal *m)
    {
        for (Formulario *f : pantallas::abiertas()) {
            if (f != m)
                f->Unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    // Ends a user's session: every screen unloaded, the program ready for the next login.
    void salir()
    {
        programa_prueba::terminarYDescargar();
        programa::setAccionTerminar([this] { ++finales; });
    }

    // A box that tells of a failure rather than of the user's input.
    static bool esFalla(const DialogosGuion::Caja &c)
    {
        static const QStringList kMarcas = {
            QStringLiteral("denied"), QStringLiteral("denegad"), QStringLiteral("error"),
            QStringLiteral("doesn't exist"), QStringLiteral("unknown column"),
            QStringLiteral("intente nuevamente"), QStringLiteral("no se pudo"),
            QStringLiteral("no se pudieron")};
        if (c.icono == dialogos::Icono::Critico)
            return true;
        for (const QString &m : kMarcas) {
            if (c.texto.contains(m, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    QTemporaryDir casa;
};
