// The reports of the sellers' own windows stage their rows in this PC's local report database,
// which the login opens only for the managing levels: for a seller they open it when they first
// need it.

#include "core/principal_prueba.h"

#include "pantallas_programa.h"
#include "core/reportes_visor.h"
#include "plataforma/reloj.h"

#include <QDateEdit>
#include <QPushButton>

namespace {

class ReportesVendedor : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        abrirBDLocal();
        registrarPantallasDelPrograma();
        reloj::fijar(QDateTime(QDate(2026, 12, 16), QTime(10, 0)));
        // As the login leaves a seller's session: no local report database open.
        s.Conexion_BDLocal.reset();
    }

    void TearDown() override
    {
        reloj::fijar(QDateTime());
        PrincipalBD::TearDown();
    }

    template<typename T = QPushButton>
    static T *control(QWidget *w, const char *nombre)
    {
        auto *c = w->findChild<T *>(QLatin1String(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
};

} // namespace

// The Macuare sale window's "Diario" button opens the Macuare sales summary, whose "Procesar "
// the seller can press: it stages the seller's centre's day and offers to print it.
TEST_F(ReportesVendedor, MacuareDailySummaryFromTheSaleWindow)
{
    cn->ejecutar(QStringLiteral("INSERT INTO macuares (v1, v2, monto, fecha, taquilla, grupo, "
                                "boleto, veces, estatus, nombre, cobrado) VALUES "
                                "(1, 2, 10, '2026-12-16', 'taq1', 'CH1', 'mc', 1, 0, 'José', 0), "
                                "(1, 2, 30, '2026-12-16', 'taq9', 'CH2', 'mc', 1, 0, 'Luis', 0)"));
    ASSERT_EQ(s.Sesion_nivel, QStringLiteral("Taquilla"));
    Formulario *venta = pantallas::mostrar(QStringLiteral("form_Venta_MC"));
    ASSERT_NE(venta, nullptr);
    QPushButton *diario = control(venta, "Boton_RVC");
    ASSERT_TRUE(diario && diario->isVisible() && diario->isEnabled());
    diario->click();
    Formulario *resumen = pantallas::existente(QStringLiteral("Form_RVC_MC"));
    ASSERT_NE(resumen, nullptr);
    ASSERT_TRUE(resumen->isVisible());
    QPushButton *procesar = control(resumen, "Command2");
    ASSERT_TRUE(procesar && procesar->isVisible() && procesar->isEnabled());

    dlg().limpiar();
    procesar->click();
    EXPECT_EQ(dlg().mensajes(), QStringList());
    EXPECT_TRUE(control(resumen, "boton_Impresion")->isVisible());
    EXPECT_EQ(filasDe(QStringLiteral("SELECT ch, venta, fecha FROM rpt_diario")),
              QStringList{QStringLiteral("Centro Uno|10|2026-12-16")});
}

// Its "REPORTE SEMANAL" button opens the same summary on the week that ends on the operating
// date, so that "Procesar " gives the weekly report of the seller's centre.
TEST_F(ReportesVendedor, MacuareWeeklySummaryFromTheSaleWindow)
{
    cn->ejecutar(QStringLiteral("INSERT INTO macuares (v1, v2, monto, fecha, taquilla, grupo, "
                                "boleto, veces, estatus, nombre, cobrado) VALUES "
                                "(1, 2, 10, '2026-12-16', 'taq1', 'CH1', 'mc', 1, 0, 'José', 0)"));
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_mc_general (grupo, fecha, venta, premios, "
                                "saldo, monto_porpagar) VALUES ('CH1', '2026-12-12', 40, 0, 40, 0), "
                                "('CH1', '2026-12-09', 70, 0, 70, 0)"));
    reloj::fijar(QDateTime(QDate(2026, 12, 20), QTime(10, 0)));
    Formulario *venta = pantallas::mostrar(QStringLiteral("form_Venta_MC"));
    ASSERT_NE(venta, nullptr);
    QPushButton *semanal = control(venta, "Btn_RptSemanal");
    ASSERT_TRUE(semanal && semanal->isVisible() && semanal->isEnabled());
    semanal->click();
    Formulario *resumen = pantallas::existente(QStringLiteral("Form_RVC_MC"));
    ASSERT_NE(resumen, nullptr);
    ASSERT_TRUE(resumen->isVisible());
    EXPECT_EQ(control<QDateEdit>(resumen, "DTPicker1")->date(), QDate(2026, 12, 10));
    EXPECT_EQ(control<QDateEdit>(resumen, "DTPicker2")->date(), QDate(2026, 12, 16));

    dlg().limpiar();
    control(resumen, "Command2")->click();
    EXPECT_EQ(dlg().mensajes(), QStringList());
    EXPECT_EQ(filasDe(QStringLiteral("SELECT ch, venta, fecha FROM rpt_diario ORDER BY fecha")),
              (QStringList{QStringLiteral("Centro Uno|40|2026-12-12"),
                           QStringLiteral("Centro Uno|10|2026-12-16")}));
    visores::Reporte_numero = 0;
    control(resumen, "boton_Impresion")->click();
    EXPECT_EQ(visores::Reporte_numero, 37);
}
