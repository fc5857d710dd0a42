#include "reportes/reportes_prueba.h"
#include "soporte/constructores.h"

#include "plataforma/reportes/documento.h"
#include "plataforma/reportes/visor.h"

using reportes::PantallaReporte;

// The cards of 16 December, written in this order: race 1 of racecourse 1 (A1..A3, won by its
// second horse), race 2 (D1..D4, a winner's position beyond its horses and a dead heat), race 3
// (not processed) and race 1 of racecourse 2 (B1, B2, another result for the same number).
// 15 December has a processed race too.
class DividendosBD : public ReportesBD
{
protected:
    void SetUp() override
    {
        ReportesBD::SetUp();
        Constructores b(cn);
        b.carrera({.fecha = hoy, .carrera = 1, .nombres = {"A1", "A2", "A3"}});
        b.carrera({.fecha = hoy, .carrera = 2, .nombres = {"D1", "D2", "D3", "D4"}});
        b.carrera({.fecha = hoy, .carrera = 3, .caballos = 2});
        b.carrera({.fecha = hoy, .carrera = 1, .id_hipodromo = 2, .nombres = {"B1", "B2"}});
        b.carrera({.fecha = hoy.addDays(-1), .carrera = 1, .caballos = 2});
        // fecha, carrera, id_hipodromo, win_ganadores, dividendo, win_ganadores2, dividendo2
        const odbc::Parametros resultados[] = {
            {hoy, 1, 1, 2, 5.5, 0, 0},   {hoy, 2, 1, 9, 3, 1, 2.5},
            {hoy, 1, 2, 1, 7, 0, 0},     {hoy.addDays(-1), 1, 1, 1, 4, 0, 0},
        };
        for (const auto &r : resultados) {
            cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = ?, dividendo = ?, "
                                        "win_ganadores2 = ?, dividendo2 = ? "
                                        "WHERE fecha = ? AND carrera = ? AND id_hipodromo = ?"),
                         {r[3], r[4], r[5], r[6], r[0], r[1], r[2]});
        }
    }

    QStringList dividendos()
    {
        return filasDe(QStringLiteral("SELECT fecha, caballo, num_cab, dividendo, ch, carrera, "
                                      "num_cab2, dividendo2 FROM rpt_dividendos ORDER BY id"));
    }
};

// Each distinct result of a race number with a dividend, in card order, with the horse at the
// winner's position among the number's horses of every racecourse (the last one when the
// position is beyond them); a day without processed races stages nothing and says so; every
// run replaces what the table held.
TEST_F(DividendosBD, RowsOfTheDayAndTheWinnersName)
{
    const struct
    {
        const char *nombre;
        QDate fecha;
        QStringList filas;
    } casos[] = {
        {"the operating day", hoy,
         {"2026-12-16|A2|2|5.5|Centro Uno|1|0|0", "2026-12-16|D4|9|3|Centro Uno|2|1|2.5",
          "2026-12-16|A1|1|7|Centro Uno|1|0|0"}},
        {"the day before", hoy.addDays(-1), {"2026-12-15|Caballo 1|1|4|Centro Uno|1|0|0"}},
        {"a day without processed races", hoy.addDays(1), {}},
    };
    nivel(QStringLiteral("Gerente"));
    PantallaReporte *p = abrir(QStringLiteral("Form_Rpt_Dividendos"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("DIVIDENDOS"));
    EXPECT_EQ(p->lista(), nullptr);
    EXPECT_EQ(p->DTPicker1()->date(), hoy);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        p->DTPicker1()->setDate(c.fecha);
        dlg().limpiar();
        p->boton(QStringLiteral("Boton_procesar"))->click();
        EXPECT_EQ(dividendos(), c.filas);
        EXPECT_EQ(!p->boton_Impresion()->isHidden(), !c.filas.isEmpty());
        EXPECT_EQ(dlg().mensajes(), c.filas.isEmpty()
                                        ? QStringList{QStringLiteral("No se encontro Ningun registro")}
                                        : QStringList{});
    }

    // The report prints each dividend as it is stored, every decimal of it (the one the prizes
    // were paid with), as the window's day summary prints it.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET dividendo = 1.9091, dividendo2 = 2.125 "
                                "WHERE fecha = ? AND carrera = 2"),
                 {hoy});
    p->DTPicker1()->setDate(hoy);
    p->boton(QStringLiteral("Boton_procesar"))->click();
    p->boton_Impresion()->click();
    auto *visor = qobject_cast<VisorReportes *>(
        pantallas::existente(QStringLiteral("RPT_Diario_WIN")));
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(visor->windowTitle(), QStringLiteral("REPORTE DIVIDENDOS"));
    ASSERT_NE(visor->crViewer()->documento(), nullptr);
    const QStringList lineas = visor->crViewer()->documento()->lineas();
    const auto fila = [&](const char *caballo) {
        for (const QString &l : lineas) {
            if (l.contains(QString::fromLatin1(caballo)))
                return l.simplified();
        }
        return QString();
    };
    EXPECT_TRUE(fila("D4").endsWith(QStringLiteral("| 1,9091 | 1 | 2,125")))
        << fila("D4").toStdString();
    EXPECT_TRUE(fila("A2").contains(QStringLiteral("| 5,5 |"))) << fila("A2").toStdString();
    EXPECT_FALSE(fila("A1").isEmpty());
}

// A failing statement says "INTENTE NUEVAMENTE " and hides the print button.
TEST_F(DividendosBD, AFailureSaysTryAgainAndHidesThePrintButton)
{
    nivel(QStringLiteral("Administrador"));
    PantallaReporte *p = abrir(QStringLiteral("Form_Rpt_Dividendos"));
    ASSERT_NE(p, nullptr);
    p->boton(QStringLiteral("Boton_procesar"))->click();
    ASSERT_FALSE(p->boton_Impresion()->isHidden());
    // A local table of the older layout, without the dead heat's columns.
    administrador()->ejecutar(QStringLiteral("ALTER TABLE rpt_dividendos DROP COLUMN num_cab2"));
    dlg().limpiar();
    p->boton(QStringLiteral("Boton_procesar"))->click();
    EXPECT_TRUE(p->boton_Impresion()->isHidden());
    EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral("INTENTE NUEVAMENTE ")});
    ASSERT_NE(dlg().ultima(), nullptr);
    EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Critico);
}
