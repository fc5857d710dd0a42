#pragma once

#include "admin_prueba.h"

#include "admin/form_carreras.h"

// The race-card screen of an administrator on 2026-03-14, over a central database whose
// configuration (operating day 2026-03-01, race 7) has a largest Ganadores stake of 750 and a
// Tabla Fija quota of 40, with two racecourses: "La Rinconada" (1) and "Valencia" (2).
class FormCarrerasPrueba : public AdminPrueba
{
protected:
    static constexpr int Rinconada = 1;
    static constexpr int Valencia = 2;

    void SetUp() override
    {
        AdminPrueba::SetUp();
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = '2026-03-01', carrera = 7, "
                                    "apuesta_max_win = 750, cupo_tf = 40"));
        b->hipodromo({.hipodromo = QStringLiteral("La Rinconada"), .id_hipodromo = Rinconada});
        b->hipodromo({.hipodromo = QStringLiteral("Valencia"), .id_hipodromo = Valencia});
        reloj::fijar(QDateTime(Hoy, QTime(10, 0)));
        sesion(QStringLiteral("admin"), QStringLiteral("Administrador"));
    }

    // The screen, loaded, shown and active (focus events reach its controls only then).
    admin::Form_Carreras *pantalla()
    {
        auto *w = abrir<admin::Form_Carreras>("Form_Carreras");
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
};
