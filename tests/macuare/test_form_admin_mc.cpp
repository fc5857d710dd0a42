// The Macuare administration window driven through its controls.
#include "mc_prueba.h"
#include "ventana_mc_prueba.h"

#include "soporte/dialogos_guion.h"
#include "soporte/taquilla_prueba.h"

#include "core/menuprincipal.h"
#include "core/pantallas_pendientes.h"
#include "core/sesion.h"
#include "macuare/form_admin_mc.h"
#include "macuare/pantallas_macuare.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolBar>

using macuare::Form_Admin_MC;

class VentanaAdminMC : public MacuarePrueba
{
protected:
    void SetUp() override
    {
        MacuarePrueba::SetUp();
        b->centro({.grupo = QStringLiteral("CH2"),
                   .ch = QStringLiteral("Centro Dos"),
                   .otras = opcionesMacuare()});
        cn->ejecutar(QStringLiteral("INSERT INTO caballos_ganadores (id, c1_1, c1_4, c6_2, c7_1) "
                                    "VALUES (1, 5, 12, 9, 7)"));
        guion = TaquillaPrueba::abrir(QStringLiteral("admin"), QStringLiteral("Admin")).guion;
        Sesion &s = Sesion::actual();
        s.Sesion_nivel = QStringLiteral("Administrador");
        s.Abrir_Grupos();
        registrarPantallasMacuare();
        registrarPantallasPendientes();
    }

    void TearDown() override
    {
        TaquillaPrueba::cerrar();
        MacuarePrueba::TearDown();
    }

    Form_Admin_MC *abrir()
    {
        return abrirVentanaMC<Form_Admin_MC>(QStringLiteral("form_Admin_MC"));
    }

    static void teclear(QWidget *caja, const QString &texto, bool enter = true)
    {
        teclearMC(caja, texto, enter);
    }

    qint64 estatus(qint64 n)
    {
        const odbc::Valor v =
            cn->escalar(QStringLiteral("SELECT estatus FROM macuares WHERE numero = ?"), {n});
        return v.esNulo() ? -1 : v.aEntero();
    }

    DialogosGuion *guion = nullptr;
};

TEST_F(VentanaAdminMC, AperturaIndicadorYTeclasDeLaGrilla)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 0"));
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ACUARE"));
    EXPECT_EQ(w->Label_Barner->text(), QStringLiteral("CENTRO HÍPICO Centro Uno"));
    EXPECT_EQ(w->Combo14->currentText(), QStringLiteral("TODOS"));
    EXPECT_TRUE(w->Frame_AnularBoletos->isVisible());
    for (QWidget *f : {static_cast<QWidget *>(w->Frame_CobroBoleto),
                       static_cast<QWidget *>(w->Frame5),
                       static_cast<QWidget *>(w->Frame_Modificar),
                       static_cast<QWidget *>(w->Frame_CuadreFinal)})
        EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
    // Every leg as stored, the seventh included; 0 shows empty.
    EXPECT_EQ(w->Text_ganadores[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(w->Text_ganadores[1]->text(), QString());
    EXPECT_EQ(w->Text_ganadores[3]->text(), QStringLiteral("12"));
    EXPECT_EQ(w->Text_ganadores[21]->text(), QStringLiteral("9"));
    EXPECT_EQ(w->Text_ganadores[24]->text(), QStringLiteral("7"));

    // The indicator waits for the timer.
    EXPECT_EQ(w->Label_estado->text(), QString());
    EXPECT_EQ(w->Timer1->Interval(), 10000);
    ASSERT_TRUE(w->Timer1->disparar());
    EXPECT_EQ(w->Label_estado->text(), QStringLiteral("CERRADO"));
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 1"));
    w->Timer1->disparar();
    EXPECT_EQ(w->Label_estado->text(), QString());

    // Digits only; Enter walks the boxes and stops at the last; Backspace in an empty box
    // goes back, and stays in the first.
    w->Text_ganadores[4]->clear();
    teclear(w->Text_ganadores[4], QStringLiteral("a1-b"));
    EXPECT_EQ(w->Text_ganadores[4]->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text_ganadores[5]);
    w->Text_ganadores[5]->clear();
    QTest::keyClick(w->Text_ganadores[5], Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), w->Text_ganadores[4]);
    teclear(w->Text_ganadores[27], QString());
    EXPECT_EQ(QApplication::focusWidget(), w->Text_ganadores[27]);
    w->Text_ganadores[0]->clear();
    w->Text_ganadores[0]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->Text_ganadores[0], Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), w->Text_ganadores[0]);
}

TEST_F(VentanaAdminMC, ElegirCentroYLiquidar)
{
    const qint64 uno = cn->escalar(QStringLiteral(
        "INSERT INTO macuares (v1, v2, v3, v4, v5, v6, v7, monto, fecha, taquilla, grupo, veces) "
        "VALUES (5, 1, 1, 1, 1, 9, 7, 10, '2026-03-07', 'taq1', 'CH1', 50) RETURNING numero"))
                           .aEntero();
    const qint64 dos = cn->escalar(QStringLiteral(
        "INSERT INTO macuares (v1, v2, v3, v4, v5, v6, v7, monto, fecha, taquilla, grupo, veces) "
        "VALUES (12, 1, 1, 1, 1, 9, 7, 10, '2026-03-07', 'taq1', 'CH2', 50) RETURNING numero"))
                           .aEntero();
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    for (int k = 1; k <= 4; ++k)
        w->Text_ganadores[k * 4]->setText(QStringLiteral("1"));

    // The focus rebuilds the list and empties the choice, which settles nothing.
    w->Combo14->setFocus(Qt::OtherFocusReason);
    QStringList lista;
    for (int i = 0; i < w->Combo14->count(); ++i)
        lista << w->Combo14->itemText(i);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Centro Dos"), QStringLiteral("Centro Uno"),
                                  QStringLiteral("TODOS")}));
    EXPECT_EQ(w->Combo14->currentText(), QString());
    w->Boton_Calcular_Final->click();
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("ELIJA UN CENTRO HÍPICO DE LA LISTA O TODOS"));
    EXPECT_EQ(estatus(uno), 0);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT c2_1 FROM caballos_ganadores")).aEntero(), 0);

    // One centre: only its tickets.
    w->Combo14->setCurrentIndex(1);
    guion->limpiar();
    w->Boton_Calcular_Final->click();
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los Cambios fueron hechos Exitosamente "));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Modificacion del Ganador"));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Informacion);
    EXPECT_EQ(estatus(uno), 1);
    EXPECT_EQ(estatus(dos), 0);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT c2_1 FROM caballos_ganadores")).aEntero(), 1);

    // A leg button over every centre.
    w->Combo14->setCurrentIndex(2);
    w->Boton_C[0]->click();
    EXPECT_EQ(estatus(dos), 1);
    // The six-leg final ignores the seventh row.
    w->Text_ganadores[24]->setText(QStringLiteral("3"));
    w->Command3->click();
    EXPECT_EQ(estatus(uno), 1);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT confirmacion FROM macuares WHERE numero = ?"),
                          {dos})
                  .aEntero(),
              1);

    // "Combinaciones" opens its screen beside this one.
    w->Command2->click();
    Formulario *combinaciones = pantallas::existente(QStringLiteral("Form_combinaciones"));
    ASSERT_NE(combinaciones, nullptr);
    EXPECT_TRUE(combinaciones->isVisible());
    EXPECT_TRUE(w->isVisible());
}

TEST_F(VentanaAdminMC, CobrarUnBoleto)
{
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), 1, 10, 1, 1, 500);
    const qint64 vivo = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 1, 0);
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cobrar->click();
    EXPECT_TRUE(w->Frame_CobroBoleto->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text_boletoCobro);

    teclear(w->Text_boletoCobro, codigo(vivo));
    EXPECT_FALSE(w->Boton_Cobrar_Boleto2->isVisible());
    EXPECT_FALSE(w->Label_PCB->isVisible());

    w->Text_boletoCobro->clear();
    teclear(w->Text_boletoCobro, codigo(n));
    EXPECT_EQ(w->Label_MCB->text(), QStringLiteral("BOLETO GANADOR"));
    EXPECT_EQ(w->Label_PCB->text(), QStringLiteral("Bs 500,00"));
    EXPECT_TRUE(w->Boton_Cobrar_Boleto2->isVisible());
    // Editing the code asks for a new check.
    teclear(w->Text_boletoCobro, QStringLiteral("x"), false);
    EXPECT_EQ(w->Text_boletoCobro->text(), codigo(n) + QStringLiteral("X"));
    EXPECT_FALSE(w->Boton_Cobrar_Boleto2->isVisible());
    EXPECT_FALSE(w->Label_MCB->isVisible());
    QTest::keyClick(w->Text_boletoCobro, Qt::Key_Backspace);
    QTest::keyClick(w->Text_boletoCobro, Qt::Key_Return);
    ASSERT_TRUE(w->Boton_Cobrar_Boleto2->isVisible());
    w->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estatus(n), 2);
    EXPECT_EQ(w->Text_boletoCobro->text(), QString());
    EXPECT_FALSE(w->Boton_Cobrar_Boleto2->isVisible());
    EXPECT_TRUE(guion->cajas().empty());

    teclear(w->Text_boletoCobro, codigo(n));
    EXPECT_EQ(w->Label_MCB->text(), QStringLiteral("BOLETO YA COBRADO"));
    w->Command14->click();
    EXPECT_FALSE(w->Frame_CobroBoleto->isVisible());
}

TEST_F(VentanaAdminMC, AnularUnBoleto)
{
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), 1, 10);
    const qint64 pagado = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 2, 1, 500);
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);

    teclear(w->Text_nu_ba, codigo(n));
    ASSERT_TRUE(w->bt_anular_final->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->bt_anular_final);
    // Another code in the box: that one was not checked.
    w->Text_nu_ba->setText(codigo(pagado));
    EXPECT_FALSE(w->bt_anular_final->isVisible());
    QTest::keyClick(w->Text_nu_ba, Qt::Key_Return);
    EXPECT_EQ(w->Label_men_anu->text(), QStringLiteral("NO SE PUEDE ANULAR ESTE BOLETO"));
    EXPECT_FALSE(w->bt_anular_final->isVisible());

    w->Text_nu_ba->setText(codigo(n));
    QTest::keyClick(w->Text_nu_ba, Qt::Key_Return);
    w->bt_anular_final->click();
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Administración del Sistema"));
    EXPECT_EQ(estatus(n), -1);
    EXPECT_EQ(estatus(pagado), 2);
    EXPECT_EQ(w->Text_nu_ba->text(), QString());
    EXPECT_FALSE(w->bt_anular_final->isVisible());

    teclear(w->Text_nu_ba, codigo(n));
    EXPECT_EQ(w->Label_men_anu->text(), QStringLiteral("BOLETO NO EXISTE"));
    w->Bton_SalirFAB->click();
    EXPECT_FALSE(w->Frame_AnularBoletos->isVisible());
}

TEST_F(VentanaAdminMC, ResumenDelDiaDelUsuario)
{
    macuare(QStringLiteral("admin"), QStringLiteral("CH1"), 1, 10);
    macuare(QStringLiteral("admin"), QStringLiteral("CH2"), 1, 20, 2, 1, 1000);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 40, 2, 1, 2000);
    macuare(QStringLiteral("admin"), QStringLiteral("CH1"), 1, 80, 2, 1, 4000, QDate(2026, 3, 6));
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Totalizar_Dia();
    EXPECT_EQ(w->Label_Resultados[0]->text(), QStringLiteral("Bs 30,00"));
    EXPECT_EQ(w->Label_Resultados[1]->text(), QStringLiteral("Bs 1.000,00"));
    EXPECT_EQ(w->Label_Resultados[2]->text(), QStringLiteral("-Bs 970,00"));
    EXPECT_FALSE(w->Frame_CuadreFinal->isVisible());
}

// Opened from the main menu's "Admin Macuare", which stops its timer and hides its toolbar;
// closing the window gives both back and the caption without the centre's name.
TEST_F(VentanaAdminMC, CerrarDevuelveElMenuPrincipal)
{
    registrarPantallaPrincipal();
    auto *m = qobject_cast<Form_MenuPrincipal *>(
        pantallas::mostrar(QStringLiteral("Form_MenuPrincipal")));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->accion(QStringLiteral("admin_mc")), nullptr);
    m->accion(QStringLiteral("admin_mc"))->trigger();
    auto *w = qobject_cast<Form_Admin_MC *>(pantallas::existente(QStringLiteral("form_Admin_MC")));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(m->Timer_Activo()->Enabled());
    EXPECT_TRUE(m->Toolbar1()->isHidden());
    m->setWindowTitle(QStringLiteral("ACUARE"));
    w->Command1->click();
    EXPECT_TRUE(m->Timer_Activo()->Enabled());
    EXPECT_FALSE(m->Toolbar1()->isHidden());
    EXPECT_EQ(m->windowTitle(), QStringLiteral("MENU PRINCIPAL"));
    EXPECT_FALSE(w->Timer1->Enabled());
}
