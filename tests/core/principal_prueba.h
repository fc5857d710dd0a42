#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/dialogos_guion.h"
#include "soporte/pantallas_sustitutas.h"
#include "soporte/programa_prueba.h"

#include "core/impresion.h"
#include "core/menuprincipal.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>

// A logged-in session on a fresh central database, as the login leaves it: the
// configuration row and the centres open, the session variables set. The main window and the
// screens it opens are unloaded afterwards; ending the program is counted, not done.
class PrincipalBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        cn->ejecutar(QStringLiteral(
                         "INSERT INTO configuracion (fecha, carrera, empresa, web, version, "
                         "permitir_tf, permitir_mc, modoventa, centrarform, mora, mensaje, "
                         "tipo_pantalla) VALUES (?, 3, ?, ?, 40004, 1, 1, 2, 1, 0, ?, 0)"),
                     {QDate(2026, 12, 16), QStringLiteral("Hípica Central C.A."),
                      QStringLiteral("https://descargas.ejemplo.com/hipico"),
                      QStringLiteral("Pague su mensualidad")});
        cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch) VALUES (?, ?), (?, ?)"),
                     {QStringLiteral("CH2"), QStringLiteral("Centro Dos"),
                      QStringLiteral("CH1"), QStringLiteral("Centro Uno")});
        cn->ejecutar(QStringLiteral("INSERT INTO usuarios (usuario, nivel, grupo, nombre, mac) "
                                    "VALUES (?, ?, ?, ?, ?), (?, ?, ?, ?, ?)"),
                     {QStringLiteral("taq1"), QStringLiteral("Taquilla"), QStringLiteral("CH1"),
                      QStringLiteral("Ana Pérez"), QStringLiteral("00:11:22:33:44:55"),
                      QStringLiteral("taq2"), QStringLiteral("Taquilla"), QStringLiteral("CH1"),
                      QStringLiteral("Luis Gil"), QStringLiteral("66:77:88:99:AA:BB")});

        s.Sesion_usuario = QStringLiteral("taq1");
        s.Sesion_nombre = QStringLiteral("Ana Pérez");
        s.Sesion_nivel = QStringLiteral("Taquilla");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Conectar_Servidor();
        s.Abrir_Configuracion();
        s.Abrir_Grupos();

        // The station's printers are recorded, never touched.
        CanalImpresion::reiniciar();
        impresoras = &impresion::ServicioRegistro::instalar();

        programa::reiniciar();
        programa::setAccionTerminar([this] { ++finales; });
        registrarPantallaPrincipal();
        registrarPantallasSustitutas();
    }

    void TearDown() override
    {
        // Ending the program runs no closing handler, so everything unloads quietly.
        programa_prueba::terminarYDescargar();
        programa::setAccionTerminar({});
        visores::fijarCarpetaPrograma({});
        impresion::usar(nullptr);
        CanalImpresion::reiniciar();
        PruebaBD::TearDown();
    }

    // The local report tables in the test's own database, reached as the local report
    // database, with the report viewers registered over the project's report files.
    void abrirBDLocal()
    {
        cargar(QStringLiteral("bd_reportes.sql"));
        Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
        s.Conectar_BDLocal();
        registrarPantallasReportes();
        visores::fijarCarpetaPrograma(servidor_prueba::fuentes());
    }

    // The rows of a query, each as its fields' texts joined by '|'.
    QStringList filasDe(const QString &sql)
    {
        QStringList l;
        for (const auto &f : cn->consultar(sql).filas) {
            QStringList c;
            for (const auto &v : f)
                c << v.aTexto();
            l << c.join(u'|');
        }
        return l;
    }

    // Shows the main window for a user of the level, as the login does.
    Form_MenuPrincipal *abrirMenu(const QString &nivel = QStringLiteral("Administrador"))
    {
        s.Sesion_nivel = nivel;
        return qobject_cast<Form_MenuPrincipal *>(
            pantallas::mostrar(QStringLiteral("Form_MenuPrincipal")));
    }

    void cambiarConfiguracion(const QString &asignacion, const odbc::Parametros &p = {})
    {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET ") + asignacion, p);
        s.Abrir_Configuracion();
    }

    void cambiarCentro(const QString &asignacion, const odbc::Parametros &p = {})
    {
        cn->ejecutar(QStringLiteral("UPDATE grupos SET ") + asignacion
                         + QStringLiteral(" WHERE grupo = 'CH1'"),
                     p);
        s.Abrir_Grupos();
    }

    QString macDe(const QString &usuario)
    {
        return cn->escalar(QStringLiteral("SELECT mac FROM usuarios WHERE usuario = ?"),
                           {usuario})
            .aTexto();
    }

    static bool abierta(const char *pantalla)
    {
        return pantallas::existente(QString::fromLatin1(pantalla)) != nullptr;
    }

    static bool toolbarVisible(Form_MenuPrincipal *m) { return !m->Toolbar1()->isHidden(); }

    DialogosGuion &dlg() { return DialogosGuion::actual(); }

    Sesion &s = Sesion::actual();
    int finales = 0;
    impresion::ServicioRegistro *impresoras = nullptr;
};

// Readable texts in the failures.
inline void PrintTo(const QString &texto, std::ostream *os)
{
    *os << '"' << texto.toStdString() << '"';
}
