#pragma once

#include "core/principal_prueba.h"

#include "core/reportes_visor.h"
#include "plataforma/reportes/documento.h"
#include "plataforma/reportes/visor.h"

#include "plataforma/reloj.h"
#include "reportes/marco.h"
#include "reportes/pantallas_reportes.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>

// A logged-in session with the local report tables (in the test's own database) and three
// centres: "Centro Uno" (CH1) and "Centro Tres" (CH3) of the subgroup "Norte" (S1), "Centro
// Dos" (CH2) of "Sur" (S2). The operating date is 2026-12-16, a Ganadores unit is worth 10,
// and the PC's clock says the same day.
class ReportesBD : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        abrirBDLocal();
        registrarPantallasDeReportes();
        reloj::fijar(QDateTime(hoy, QTime(10, 0)));

        cn->ejecutar(QStringLiteral("INSERT INTO subgrupos (subgrupo, nombre) "
                                    "VALUES ('S1', 'Norte'), ('S2', 'Sur')"));
        cn->ejecutar(QStringLiteral(
            "INSERT INTO grupos (grupo, ch) VALUES ('CH3', 'Centro Tres')"));
        // grupo, subgrupo, ganadores, tablafija, macuare, por_ch, por_casa, por_admin
        const odbc::Parametros centros[] = {
            {"CH1", "S1", 1, 1, 0, 50, 30, 20},
            {"CH2", "S2", 1, 1, 1, 40, 40, 20},
            {"CH3", "S1", 1, 0, 1, 10, 80, 10},
        };
        for (const auto &c : centros) {
            cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = ?, ganadores = ?, "
                                        "tablafija = ?, macuare = ?, por_ch = ?, por_casa = ?, "
                                        "por_admin = ? WHERE grupo = ?"),
                         {c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[0]});
        }
        cambiarConfiguracion(QStringLiteral("valor_ganador = 10"));
        s.Abrir_Grupos();
    }

    void TearDown() override
    {
        reloj::fijar({});
        s.Grupo_hdp = 0;
        s.Grupo_por_hdp = {};
        s.Grupo_hdp_grupo.clear();
        PrincipalBD::TearDown();
    }

    // The user of the level, at centre CH1 of subgroup S1.
    void nivel(const QString &n)
    {
        s.Sesion_nivel = n;
        const bool conSubgrupo = n == QLatin1String("Administrador")
                                 || n == QLatin1String("Administrador Oculto")
                                 || n == QLatin1String("Socio");
        s.Sesion_subgrupo = conSubgrupo ? QStringLiteral("S1") : QString();
        s.Sesion_subgrupo_nombre = conSubgrupo ? QStringLiteral("Norte") : QString();
    }

    // Opens a report screen (unloading an earlier instance first).
    reportes::PantallaReporte *abrir(const QString &nombre)
    {
        pantallas::descargar(nombre);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return qobject_cast<reportes::PantallaReporte *>(pantallas::mostrar(nombre));
    }

    // The list gets the focus, as a click or Tab gives it.
    static void enfocar(QComboBox *lista)
    {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(lista, &e);
    }

    // Chooses an entry of the list as a click does; a text not in it is typed instead.
    static void elegir(reportes::PantallaReporte *p, const QString &texto)
    {
        enfocar(p->lista());
        const int i = p->lista()->findText(texto, Qt::MatchExactly);
        if (i < 0) {
            p->lista()->setEditText(texto);
            return;
        }
        p->lista()->setCurrentIndex(i);
        emit p->lista()->activated(i);
    }

    static void fechas(reportes::PantallaReporte *p, const QDate &desde, const QDate &hasta)
    {
        p->DTPicker1()->setDate(desde);
        if (p->DTPicker2())
            p->DTPicker2()->setDate(hasta);
    }

    // The rows of rpt_diario in staging order:
    // ch|venta|fecha|chipico|inicio|final|saldo|premios|porpagar|por_ch|por_casa|por_admin.
    QStringList diario()
    {
        return filasDe(QStringLiteral(
            "SELECT ch, venta, fecha, chipico, fecha_inicio, fecha_final, saldo, premios, "
            "monto_porpagar, por_ch, por_casa, por_admin FROM rpt_diario ORDER BY id_rpt"));
    }

    // The report the print button of the screen shows, with its rendered lines.
    QString imprimir(const QString &pantalla, QStringList *lineas)
    {
        pantallas::descargar(QStringLiteral("RPT_Diario_WIN"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *p = qobject_cast<reportes::PantallaReporte *>(pantallas::existente(pantalla));
        p->boton_Impresion()->click();
        auto *visor = qobject_cast<VisorReportes *>(
            pantallas::existente(QStringLiteral("RPT_Diario_WIN")));
        if (!visor || !visor->crViewer()->documento())
            return {};
        *lineas = visor->crViewer()->documento()->lineas();
        return visor->windowTitle();
    }

    const QDate hoy{2026, 12, 16};
};
