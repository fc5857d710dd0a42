#pragma once

#include "tablero_prueba.h"

#include "core/reportes_visor.h"
#include "plataforma/ajustes.h"
#include "plataforma/reportes/visor.h"

// The boards' sheets: the local report tables in the test's database, named by the settings
// (the session logs in without connecting them), and the report viewer reading the report
// files of the sources.
class HojasPrueba : public TableroPrueba
{
protected:
    void SetUp() override
    {
        TableroPrueba::SetUp();
        cargar(QStringLiteral("bd_reportes.sql"));
        Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
        registrarPantallasReportes();
        visores::fijarCarpetaPrograma(servidor_prueba::fuentes());
        visores::Reporte_numero = 0;
    }

    void TearDown() override
    {
        visores::fijarCarpetaPrograma({});
        TableroPrueba::TearDown();
    }

    // Clicks a button of the board that the user can see.
    void pulsar(QWidget *w, const QString &nombre)
    {
        auto *b = w->findChild<QPushButton *>(nombre);
        ASSERT_NE(b, nullptr) << nombre.toStdString();
        ASSERT_TRUE(b->isVisible()) << nombre.toStdString();
        b->click();
    }

    // The viewer, when it is open.
    VisorReportes *visor() const
    {
        return qobject_cast<VisorReportes *>(
            pantallas::existente(QStringLiteral("RPT_Diario_WIN")));
    }
};
