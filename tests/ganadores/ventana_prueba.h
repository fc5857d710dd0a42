#pragma once

#include "venta_prueba.h"

#include "soporte/dialogos_guion.h"
#include "soporte/taquilla_prueba.h"

#include "core/impresion.h"
#include "core/sesion.h"
#include "ganadores/form_venta_win.h"
#include "ganadores/pantallas_ganadores.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/ui/pantallas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

// The sale window of the seller taq1 of CH1 ("Centro Uno") logged in, printing raw bytes to
// LPT1 through the recording printer service, with the scripted dialogs in place.
class VentanaPrueba : public VentaPrueba
{
protected:
    void SetUp() override
    {
        VentaPrueba::SetUp();
        const TaquillaPrueba t = TaquillaPrueba::abrir(QStringLiteral("taq1"),
                                                       QStringLiteral("Taquilla Uno"));
        impresoras = t.impresoras;
        guion = t.guion;
        registrarPantallasGanadores();
    }

    void TearDown() override
    {
        TaquillaPrueba::cerrar();
        VentaPrueba::TearDown();
    }

    // The station's sale unit file; "0" sells in units.
    void escribirMD1(const QByteArray &contenido = "0\r\n")
    {
        QDir().mkpath(QFileInfo(ganadores::Form_Venta_WIN::rutaMD1()).absolutePath());
        QFile f(ganadores::Form_Venta_WIN::rutaMD1());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }

    // The window, made active (its shortcuts answer only then) unless told not to wait.
    ganadores::Form_Venta_WIN *abrir(bool esperarActiva = true)
    {
        auto *w = qobject_cast<ganadores::Form_Venta_WIN *>(
            pantallas::mostrar(QStringLiteral("Form_Venta_WIN")));
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        w->activateWindow();
        if (esperarActiva) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    impresion::ServicioRegistro *impresoras = nullptr;
    DialogosGuion *guion = nullptr;
};
