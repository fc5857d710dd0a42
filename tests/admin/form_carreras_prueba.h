#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"

#include "admin/form_carreras.h"
#include "admin/pantallas_admin.h"
#include "core/sesion.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/pantallas.h"

#include <QApplication>
#include <QTest>

#include <memory>

// The race-card screen of an administrator on 2026-03-14, over a central database with the
// configuration row (largest Ganadores stake 750, Tabla Fija quota 40) and two racecourses:
// "La Rinconada" (1) and "Valencia" (2).
class FormCarrerasPrueba : public PruebaBD
{
protected:
    static constexpr int Rinconada = 1;
    static constexpr int Valencia = 2;

    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = QDate(2026, 3, 1), .carrera = 7, .apuesta_max_win = 750,
                          .otras = {{QStringLiteral("cupo_tf"), 40}}});
        b->hipodromo({.hipodromo = QStringLiteral("La Rinconada"), .id_hipodromo = Rinconada});
        b->hipodromo({.hipodromo = QStringLiteral("Valencia"), .id_hipodromo = Valencia});
        reloj::fijar(QDateTime(Hoy, QTime(10, 0)));
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("admin");
        s.Sesion_nivel = QStringLiteral("Administrador");
        s.Conectar_Servidor();
        guion = &DialogosGuion::instalar();
        registrarPantallasAdmin();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        reloj::fijar({});
        PruebaBD::TearDown();
    }

    // The screen, loaded, shown and active (focus events reach its controls only then).
    admin::Form_Carreras *abrir()
    {
        auto *w = qobject_cast<admin::Form_Carreras *>(
            pantallas::mostrar(QStringLiteral("Form_Carreras")));
        EXPECT_NE(w, nullptr);
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    qint64 contar(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aEntero();
    }

    static inline const QDate Hoy{2026, 3, 14};
    std::unique_ptr<Constructores> b;
    DialogosGuion *guion = nullptr;
};
