// The Macuare administration window driven through its controls.
#include "mc_prueba.h"
#include "ventana_mc_prueba.h"

#include "soporte/dialogos_guion.h"
#include "soporte/pantallas_sustitutas.h"
#include "soporte/taquilla_prueba.h"

#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "core/impresion.h"
#include "core/reportes_visor.h"
#include "ganadores/form_admin_win.h"
#include "ganadores/pantallas_ganadores.h"
#include "macuare/combinacion.h"
#include "macuare/form_admin_mc.h"
#include "macuare/form_combinaciones.h"
#include "plataforma/ajustes.h"
#include "plataforma/ui/grilla.h"
#include "macuare/pantallas_macuare.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/desplazamiento.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <functional>
#include <QCheckBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using macuare::Form_Admin_MC;

namespace {

// The shown labels and buttons of a frame that are cut (narrower than their text) or stand
// outside it.
QStringList fueraDeLugar(QWidget *marco)
{
    QStringList l;
    // Runs the pending show and layout events first, since the sizes and positions read below are
    // only final once they have been handled.
    QCoreApplication::processEvents();
    for (QWidget *w : marco->findChildren<QWidget *>()) {
        // isVisible() is also false for a child of a hidden parent, so a frame that is not on
        // screen gives an empty list. The callers open the frame before they ask, otherwise the
        // expected empty list would prove nothing.
        if (!w->isVisible() || !(qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w)))
            continue;
        // The rectangle is moved into the coordinates of the frame, because a label inside a
        // nested container has a position relative to that container and could not be compared
        // with marco->rect().
        const QRect r(w->mapTo(marco, QPoint(0, 0)), w->size());
        // The whole rectangle has to fit, so one pixel past the border is enough to be listed.
        // Only the width is held against the minimum size hint; a control that is too low in
        // height goes unnoticed as long as it stays inside.
        if (!marco->rect().contains(r) || w->width() < w->minimumSizeHint().width())
            l << w->objectName();
    }
    return l;
}

} // namespace

// Fixture with an administrator's session, a second centre and one row of winners already stored.
// The tests drive the window through its widgets, then check the widgets, the tables and the texts
// caught by the scripted dialogs. The base class supplies the database connection and the helpers
// that insert tickets.
class VentanaAdminMC : public MacuarePrueba
{
protected:
    void SetUp() override
    {
        // The base set-up goes first: the statements after it already use the connection and the
        // helper object inherited from it.
        MacuarePrueba::SetUp();
        // The session belongs to CH1, "Centro Uno". This second centre lets the tests tell what
        // reaches every centre from what is confined to the chosen one or to the session's.
        b->centro({.grupo = QStringLiteral("CH2"),
                   .ch = QStringLiteral("Centro Dos"),
                   .otras = opcionesMacuare()});
        // The window shows these columns in one array of boxes, four per leg: box = (leg - 1) * 4
        // + (place - 1). So c1_1 is box 0, c1_4 is box 3, c6_2 is (6 - 1) * 4 + 1 = 21 and c7_1 is
        // 24; the last of the 28 boxes is 27.
        cn->ejecutar(QStringLiteral("INSERT INTO caballos_ganadores (id, c1_1, c1_4, c6_2, c7_1) "
                                    "VALUES (1, 5, 12, 9, 7)"));
        const TaquillaPrueba t =
            TaquillaPrueba::abrir(QStringLiteral("admin"), QStringLiteral("Admin"));
        // Only the pointers are kept. The struct itself is a local that ends with SetUp, and the
        // fixture never deletes what they point to; TearDown ends their use through
        // TaquillaPrueba::cerrar().
        guion = t.guion;
        impresoras = t.impresoras;
        Sesion &s = Sesion::actual();
        s.Sesion_nivel = QStringLiteral("Administrador");
        s.Abrir_Grupos();
        registrarPantallasMacuare();
        registrarPantallasSustitutas();
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the till was opened on top of the base set-up, so
        // it closes before the base is taken down.
        TaquillaPrueba::cerrar();
        MacuarePrueba::TearDown();
    }

    // The result may be null, so each test asserts it before touching a control.
    Form_Admin_MC *abrir()
    {
        return abrirVentanaMC<Form_Admin_MC>(QStringLiteral("form_Admin_MC"));
    }

    // The keys are added to what the box already holds, so a test that wants only its own text
    // clears the box first. With enter = false the text stays typed but unconfirmed, which is how
    // the tests look at the state between an edit and its check.
    static void teclear(QWidget *caja, const QString &texto, bool enter = true)
    {
        teclearMC(caja, texto, enter);
    }

    // Reads the status straight from the table of live tickets, not from the window. In these
    // tests 0 is a ticket without a prize, 1 a winner and 2 a winner already paid. A null result
    // becomes -1, which no ticket here is stored with, so a cancelled ticket cannot be mistaken
    // for one with status 0.
    qint64 estatus(qint64 n)
    {
        const odbc::Valor v =
            cn->escalar(QStringLiteral("SELECT estatus FROM macuares WHERE numero = ?"), {n});
        return v.esNulo() ? -1 : v.aEntero();
    }

    // Both are null until SetUp fills them and belong to the till of the test, not to the fixture.
    DialogosGuion *guion = nullptr;
    impresion::ServicioRegistro *impresoras = nullptr;
};

// Each frame the side buttons open leaves the side buttons in sight, "Combinaciones" too.
TEST_F(VentanaAdminMC, LosMarcosNoTapanLosBotonesDelLado)
{
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    const std::pair<QPushButton *, QWidget *> marcos[] = {
        {w->Boton_Buscar, w->Frame5},
        {w->boton_cobrar, w->Frame_CobroBoleto},
        {w->Boton_modificar, w->Frame_Modificar}};
    for (const auto &[boton, marco] : marcos) {
        SCOPED_TRACE(boton->objectName().toStdString());
        boton->click();
        QCoreApplication::processEvents();
        ASSERT_TRUE(marco->isVisible());
        // Frame and buttons may have different parents, so both are brought to the coordinates of
        // the window before they are compared.
        const QRect abierto(marco->mapTo(w, QPoint(0, 0)), marco->size());
        for (QPushButton *b : {w->Boton_Buscar, w->boton_cobrar, w->Boton_modificar, w->Command2,
                               w->Command1}) {
            EXPECT_FALSE(abierto.intersects(QRect(b->mapTo(w, QPoint(0, 0)), b->size())))
                << b->objectName().toStdString();
        }
        // Hidden again so that the next round measures only the frame its own button opened.
        marco->hide();
    }
}

TEST_F(VentanaAdminMC, AperturaIndicadorYTeclasDeLaGrilla)
{
    // The sale is closed before the window opens. The indicator still being empty after opening
    // then shows that opening alone does not read the flag.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 0"));
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("MACUARE"));
    EXPECT_EQ(w->Label_Barner->text(), QStringLiteral("CENTRO HÍPICO Centro Uno"));
    EXPECT_EQ(w->Combo14->currentText(), QStringLiteral("TODOS"));
    EXPECT_TRUE(w->Frame_AnularBoletos->isVisible());
    // The casts give the braced list one element type; a range-for cannot deduce the list from
    // pointers to different widget classes.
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
    // The rows are the day's last seven races, of which a six-leg ticket plays the last six.
    EXPECT_EQ(w->Label_filas->text(),
              QStringLiteral("Filas 1 a 7: carreras 3 a 9 del día. Macuare de 7 carreras: C1 a C7 "
                             "en las filas 1 a 7; de 6 carreras: C1 a C6 en las filas 2 a 7."));

    // The indicator waits for the timer.
    EXPECT_EQ(w->Label_estado->text(), QString());
    EXPECT_EQ(w->Timer1->Interval(), 10000);
    // Fired by hand, so the test does not have to wait for the interval to pass. The second
    // firing, after the flag is back to 1, must also clear the word and not just leave it there.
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
    // Box 27 is the last one, (7 - 1) * 4 + 3, so Enter has nowhere to go and the focus must
    // remain.
    teclear(w->Text_ganadores[27], QString());
    EXPECT_EQ(QApplication::focusWidget(), w->Text_ganadores[27]);
    w->Text_ganadores[0]->clear();
    // keyClick delivers the key to the widget it is given without moving the focus, so the focus
    // is put there first; otherwise the check below could read the box left by the previous step.
    // The box was loaded with 5 and has to be empty for Backspace to mean "go back".
    w->Text_ganadores[0]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->Text_ganadores[0], Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), w->Text_ganadores[0]);
}

TEST_F(VentanaAdminMC, ElegirCentroYLiquidar)
{
    // The two tickets differ only in the centre and in the first leg, 5 against 12. Both numbers
    // are stored as winners of leg 1, 9 wins leg 6 and 7 wins leg 7, so once legs 2 to 5 are
    // filled with 1 both tickets win, and only the choice of centre can keep one of them at status
    // 0.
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
    // Boxes 4, 8, 12 and 16 are the first places of legs 2 to 5, the ones the stored row leaves at
    // 0. They exist only in the window until a settlement saves them.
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
    // The refusal comes before anything is written: the 1 typed for leg 2 has not reached the
    // table either.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT c2_1 FROM caballos_ganadores")).aEntero(), 0);

    // One centre: only its tickets.
    w->Combo14->setCurrentIndex(1);
    // Drops the earlier message, so that ultima() below can only be the one produced by this
    // click.
    guion->limpiar();
    w->Boton_Calcular_Final->click();
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los Cambios fueron hechos Exitosamente "));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Modificacion del Ganador"));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Informacion);
    EXPECT_EQ(estatus(uno), 1);
    EXPECT_EQ(estatus(dos), 0);
    // The winners are stored for the day as a whole, even though only the tickets of one centre
    // were settled.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT c2_1 FROM caballos_ganadores")).aEntero(), 1);

    // A leg button over every centre.
    w->Combo14->setCurrentIndex(2);
    w->Boton_C[0]->click();
    EXPECT_EQ(estatus(dos), 1);
    // The six-leg button settles as the seven-leg one: each ticket on its own legs, the
    // seventh row the last race of both.
    w->Command3->click();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT confirmacion FROM macuares WHERE numero = ?"),
                          {dos})
                  .aEntero(),
              1);
    // Box 24 is the first place of leg 7. Both tickets played 7 there, so with 3 in its place they
    // lose, and settling again must take back the status 1 given before. A settlement is therefore
    // a full recalculation and not just a marking of new winners.
    w->Text_ganadores[24]->setText(QStringLiteral("3"));
    w->Command3->click();
    EXPECT_EQ(estatus(uno), 0);
    EXPECT_EQ(estatus(dos), 0);

    // "Combinaciones" opens its screen beside this one.
    w->Command2->click();
    Formulario *combinaciones = pantallas::existente(QStringLiteral("Form_combinaciones"));
    ASSERT_NE(combinaciones, nullptr);
    EXPECT_TRUE(combinaciones->isVisible());
    EXPECT_TRUE(w->isVisible());
}

// The day's final settlement for every centre closes the Macuare sale; "Abrir" of the race
// administration with "Macuare" ticked then asks the question about a processed race before
// it sells that Macuare again, and No leaves the sale closed.
TEST_F(VentanaAdminMC, AbrirElMacuareLiquidadoPreguntaPrimero)
{
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    // Gives all seven legs a winner: boxes 0, 4, 8 up to 24 are the first places. The 5 and the 7
    // loaded from the table are overwritten.
    for (int k = 0; k < 7; ++k)
        w->Text_ganadores[k * 4]->setText(QStringLiteral("1"));
    ASSERT_EQ(w->Combo14->currentText(), QStringLiteral("TODOS"));
    w->Boton_Calcular_Final->click();
    ASSERT_EQ(guion->ultima()->texto, QStringLiteral("Los Cambios fueron hechos Exitosamente "));
    // Joins the Macuare sale flag, the current race and the distinct venta_mc values of the races
    // into one text, so a single comparison notices a change in any of them. "0|1|1" reads as sale
    // closed, race 1, and one venta_mc value, 1, shared by the races.
    const auto venta = [&] {
        return cn->escalar(QStringLiteral("SELECT CONCAT_WS('|', venta_macuare, carrera, "
                                          "(SELECT GROUP_CONCAT(DISTINCT venta_mc) FROM "
                                          "carreras)) FROM configuracion"))
            .aTexto();
    };
    const QString cerrada = venta();
    ASSERT_EQ(cerrada, QStringLiteral("0|1|1"));

    // The fixture registers only the Macuare screens and the substitutes, so the race
    // administration has to be registered before it can be shown by name.
    registrarPantallasGanadores();
    auto *admin = qobject_cast<ganadores::Form_Admin_Win *>(
        pantallas::mostrar(QStringLiteral("Form_Admin_Win")));
    ASSERT_NE(admin, nullptr);
    admin->Combo_Carreras->setEditText(QStringLiteral("1"));
    admin->Check3->setChecked(true);
    const QString pregunta = QStringLiteral("Esta apunto de abrir una carrera ya procesada");
    guion->limpiar();
    // The answer is queued before the click because the question is asked and answered inside
    // click(); afterwards it would be too late.
    guion->responder(dialogos::Respuesta::No);
    admin->Bton_GuardarCambios->click();
    // The scripted dialogs check that its default answer is No.
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto, pregunta);
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFIQUE EL PROCESO"));
    // The whole text is compared with the one taken before the click, so No must leave the race
    // and the venta_mc values alone as well as the sale flag.
    EXPECT_EQ(venta(), cerrada);

    // Yes sells it again.
    guion->limpiar();
    guion->responder(dialogos::Respuesta::Si);
    admin->Bton_GuardarCambios->click();
    // The success message follows the question only on Yes; in the No case above the question was
    // the only box.
    EXPECT_EQ(guion->mensajes(),
              (QStringList{pregunta, QStringLiteral("Los cambios se han realizado con exito")}));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT venta_macuare FROM configuracion")).aEntero(),
              1);
}

TEST_F(VentanaAdminMC, CobrarUnBoleto)
{
    // The winner belongs to CH2 while the session is in CH1: paying is not limited to the tickets
    // of the session's centre.
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), 1, 10, 1, 1, 500);
    // This one has a 0 where the other has a 1 in the sixth argument, and no prize. It exists, but
    // there is nothing to collect on it, so neither the button nor the amount may appear.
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
    // Removing the extra letter restores the right code but not the earlier check; it takes the
    // Return to bring the pay button back.
    QTest::keyClick(w->Text_boletoCobro, Qt::Key_Backspace);
    QTest::keyClick(w->Text_boletoCobro, Qt::Key_Return);
    ASSERT_TRUE(w->Boton_Cobrar_Boleto2->isVisible());
    w->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estatus(n), 2);
    EXPECT_EQ(w->Text_boletoCobro->text(), QString());
    EXPECT_FALSE(w->Boton_Cobrar_Boleto2->isVisible());
    // A successful payment opens no dialog. The emptied box and the hidden button are the only
    // signs of it, and they also keep a second click from paying again.
    EXPECT_TRUE(guion->cajas().empty());

    teclear(w->Text_boletoCobro, codigo(n));
    EXPECT_EQ(w->Label_MCB->text(), QStringLiteral("BOLETO YA COBRADO"));
    w->Command14->click();
    EXPECT_FALSE(w->Frame_CobroBoleto->isVisible());
}

// How many days a winner stays payable is the centre's setting as the server holds it when the
// ticket is checked, as the sale window's payment reads it: both payments judge a ticket alike.
TEST_F(VentanaAdminMC, LaVigenciaEsLaDelCentroAlConsultar)
{
    // The ticket is dated 5 March and the day of the tests is 7 March, so it is two days old: past
    // its time with a limit of 1 day, still payable with a limit of 2.
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 1, 1, 500,
                             QDate(2026, 3, 5));
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cobrar->click();
    const std::pair<int, QString> casos[] = {{1, QStringLiteral("BOLETO CADUCADO")},
                                             {2, QStringLiteral("BOLETO GANADOR")}};
    for (const auto &[dias, mensaje] : casos) {
        SCOPED_TRACE(dias);
        // The session gets the opposite limit of the table: 3 - 1 = 2 when the table says 1, and 3
        // - 2 = 1 when it says 2. A window that trusted the session's copy would give the wrong
        // message in both cases.
        Sesion::actual().Grupo_duracionboletos = 3 - dias; // as it stood at the login
        cn->ejecutar(QStringLiteral("UPDATE grupos SET duracionboletos = ? WHERE grupo = 'CH1'"),
                     {dias});
        w->Text_boletoCobro->clear();
        teclear(w->Text_boletoCobro, codigo(n, QDate(2026, 3, 5)));
        EXPECT_EQ(w->Label_MCB->text(), mensaje);
        EXPECT_EQ(w->Boton_Cobrar_Boleto2->isVisible(), dias == 2);
    }
    // Works on the state left by the last round, the one with 2 days, where the ticket is payable.
    // The order of the cases therefore matters.
    w->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(estatus(n), 2);
}

// A winner of two days before, archived and unpaid: "Buscar" finds it by its whole code and
// "Cobrar" pays it once.
TEST_F(VentanaAdminMC, BuscarYCobrarUnGanadorArchivado)
{
    const QDate antes(2026, 3, 5);
    // Inserted straight into ventas_mc, the table of archived tickets. The id is kept because
    // estatus() looks only in macuares and cannot follow this ticket.
    const qint64 id = cn->escalar(QStringLiteral("INSERT INTO ventas_mc (numero, v1, monto, fecha, "
                                                 "taquilla, grupo, boleto, veces, estatus, "
                                                 "cobrado, confirmacion) VALUES (31, 4, 10, ?, "
                                                 "'taq1', 'CH2', ?, 50, 1, 500, 1) RETURNING id"),
                                  {antes, codigo(31, antes)})
                          .aEntero();
    // A live ticket of the day, so that a list of exactly one row means the archived ticket was
    // picked and not that it was the only one there.
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10);
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Boton_Buscar->click();
    struct Caso
    {
        QString texto;
        QStringList fila; // Nº, code and centre of the ticket listed; empty: none
    };
    // The whole code finds the ticket, its first five characters do not. Searching by a part works
    // for live tickets, as BuscarBoletosPorCodigoYDelCentro shows, but an archived one needs the
    // full code.
    const Caso casos[] = {
        {codigo(31, antes), {"31", codigo(31, antes), "CH2"}},
        {codigo(31, antes).left(5), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        w->Text_buscar->setText(c.texto);
        w->Timer_buscar->disparar();
        // An ASSERT and not an EXPECT: the cells read below exist only if the row does.
        ASSERT_EQ(w->DataGrid2->filas(), c.fila.isEmpty() ? 0 : 1);
        if (!c.fila.isEmpty()) {
            EXPECT_EQ((QStringList{w->DataGrid2->celda(0, 0), w->DataGrid2->celda(0, 1),
                                   w->DataGrid2->celda(0, 11)}),
                      c.fila);
            EXPECT_EQ(w->DataGrid2->celda(0, 2), QStringLiteral("4"));
        }
    }

    w->boton_cobrar->click();
    teclear(w->Text_boletoCobro, codigo(31, antes));
    EXPECT_EQ(w->Label_MCB->text(), QStringLiteral("BOLETO GANADOR"));
    EXPECT_EQ(w->Label_PCB->text(), QStringLiteral("Bs 500,00"));
    ASSERT_TRUE(w->Boton_Cobrar_Boleto2->isVisible());
    w->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM ventas_mc WHERE id = ?"), {id})
                  .aEntero(),
              2);
    // The box needs no clearing here, since a payment leaves it empty. The second check must find
    // the status 2 just written to the archive.
    teclear(w->Text_boletoCobro, codigo(31, antes));
    EXPECT_EQ(w->Label_MCB->text(), QStringLiteral("BOLETO YA COBRADO"));
    EXPECT_FALSE(w->Boton_Cobrar_Boleto2->isVisible());
}

TEST_F(VentanaAdminMC, AnularUnBoleto)
{
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), 1, 10);
    // Already paid, with status 2, so it is the ticket that must be refused and must come out of
    // the test unchanged.
    const qint64 pagado = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 2, 1, 500);
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);

    // No button opens the frame first: the cancelling frame is the one already visible when the
    // window opens.
    teclear(w->Text_nu_ba, codigo(n));
    ASSERT_TRUE(w->bt_anular_final->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->bt_anular_final);
    // Another code in the box: that one was not checked.
    w->Text_nu_ba->setText(codigo(pagado));
    // The change of text alone hides the button, even when it is made by setText and not by keys.
    // Without that, a click would act on a code other than the one that was checked.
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
    // The -1 is the value estatus() gives for a null result. The ticket can no longer be read from
    // the table, which is also why looking it up again answers that it does not exist.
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
    // Only the first two tickets count, those sold by "admin" on the day, whatever their centre:
    // 10 + 20 = 30 sold, 1000 paid, 30 - 1000 = -970. The third is another till's and the fourth
    // is from the day before. Any mix of 10, 20, 40 and 80 has its own sum, so a wrong total tells
    // which ticket slipped in.
    macuare(QStringLiteral("admin"), QStringLiteral("CH1"), 1, 10);
    macuare(QStringLiteral("admin"), QStringLiteral("CH2"), 1, 20, 2, 1, 1000);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 40, 2, 1, 2000);
    macuare(QStringLiteral("admin"), QStringLiteral("CH1"), 1, 80, 2, 1, 4000, QDate(2026, 3, 6));
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    // Called directly and not through a button, so the totals are filled in while their frame
    // stays hidden.
    w->Totalizar_Dia();
    EXPECT_EQ(w->Label_Resultados[0]->text(), QStringLiteral("Bs 30,00"));
    EXPECT_EQ(w->Label_Resultados[1]->text(), QStringLiteral("Bs 1.000,00"));
    EXPECT_EQ(w->Label_Resultados[2]->text(), QStringLiteral("-Bs 970,00"));
    EXPECT_FALSE(w->Frame_CuadreFinal->isVisible());
}

// Opened from the main menu's "Admin Macuare", which stops its timer and hides its toolbar;
// closing the window gives both back and the caption with the centre's name.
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
    // A caption put there by hand, so the check after closing proves that it was written again and
    // not merely left as it was.
    m->setWindowTitle(QStringLiteral("ACUARE"));
    w->Command1->click();
    EXPECT_TRUE(m->Timer_Activo()->Enabled());
    EXPECT_FALSE(m->Toolbar1()->isHidden());
    EXPECT_EQ(m->windowTitle(), QStringLiteral("MENU PRINCIPAL -  ") + Sesion::actual().Sesion_ch);
    // Read after the window has closed itself, so the object has to outlive the click. The timer
    // must be stopped by then, or it would keep querying for a window nobody sees.
    EXPECT_FALSE(w->Timer1->Enabled());
}

TEST_F(VentanaAdminMC, BuscarBoletosPorCodigoYDelCentro)
{
    // The three tickets of the day differ in till, centre and status, and the fourth is from the
    // day before. Each search is told apart by which of them it lists.
    const qint64 uno = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10);
    const qint64 dos = macuare(QStringLiteral("otra"), QStringLiteral("CH1"), 1, 20, 2);
    const qint64 tres = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), 1, 30, 1);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 40, 0, 0, 0, QDate(2026, 3, 6));
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Boton_Buscar->click();
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text_buscar);
    EXPECT_EQ(fueraDeLugar(w->Frame5), QStringList());

    // Collects the first column of the grid from top to bottom, so comparing it checks the order
    // of the rows as well as which tickets are listed.
    auto numeros = [w] {
        QStringList l;
        for (int f = 0; f < w->DataGrid2->filas(); ++f)
            l << w->DataGrid2->celda(f, 0);
        return l;
    };
    // Punctuation is dropped; the search runs once typing pauses, with the last text.
    teclear(w->Text_buscar, QStringLiteral("%_'0307"), false);
    // "%" and "_" are wildcards of LIKE in SQL; kept in the text they would match more than the
    // digits typed.
    EXPECT_EQ(w->Text_buscar->text(), QStringLiteral("0307"));
    ASSERT_TRUE(w->Timer_buscar->disparar());
    // The timer stops itself after one search; the next edit has to start it again.
    EXPECT_FALSE(w->Timer_buscar->Enabled());
    // The newest number comes first. Tickets of both centres, of any till and status, are listed,
    // while the one of 6 March stays out because its code does not contain 0307.
    EXPECT_EQ(numeros(), (QStringList{QString::number(tres), QString::number(dos),
                                      QString::number(uno)}));
    ASSERT_EQ(w->DataGrid2->columnas(), 12);
    EXPECT_EQ(w->DataGrid2->titulo(0), QStringLiteral(" Nº "));
    EXPECT_EQ(w->DataGrid2->titulo(11), QStringLiteral(" GRUPO "));
    EXPECT_EQ(w->DataGrid2->celda(0, 1), codigo(tres));
    EXPECT_EQ(w->DataGrid2->celda(0, 11), QStringLiteral("CH2"));

    // A part in the middle of the code.
    w->Text_buscar->setText(codigo(dos).mid(3));
    w->Timer_buscar->disparar();
    EXPECT_EQ(numeros(), QStringList{QString::number(dos)});
    // No code matches this, and the grid ends with no rows but keeps its twelve columns. The text
    // stays in the box on purpose for the next step: the search by centre has to ignore it.
    w->Text_buscar->setText(QStringLiteral("X"));
    w->Timer_buscar->disparar();
    EXPECT_EQ(w->DataGrid2->filas(), 0);
    EXPECT_EQ(w->DataGrid2->columnas(), 12);

    // The session's centre: every window and status, whatever the box holds.
    w->Command19->click();
    // Ticket "tres" is missing for being of CH2, and the one of the day before for its date.
    EXPECT_EQ(numeros(), (QStringList{QString::number(dos), QString::number(uno)}));
    w->Command17->click();
    EXPECT_FALSE(w->Frame5->isVisible());
}

TEST_F(VentanaAdminMC, ModificarBoletoPorSusControles)
{
    // A ticket of six legs carries 0 as its seventh pick. Unlike the boxes of the winners, where 0
    // is shown empty, the leg box here shows "0".
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"),
                             *macuare::claveCombinacion({1, 2, 3, 4, 5, 6, 0}), 10);
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Boton_modificar->click();
    EXPECT_TRUE(w->Frame_Modificar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text30);
    EXPECT_EQ(fueraDeLugar(w->Frame_Modificar), QStringList());

    // An unknown code.
    teclear(w->Text30, QStringLiteral("5999"));
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("NO SE ENCONTRO EL CODIGO DEL BOLETO, INTENTE DE NUEVO"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("MODIFICACION DE MACUARE"));
    EXPECT_TRUE(w->Text_nu->text().isEmpty());

    // By number.
    teclear(w->Text4, QString::number(n));
    EXPECT_EQ(w->Text_nu->text(), QString::number(n));
    EXPECT_EQ(w->Text_nm->text(), codigo(n));
    EXPECT_EQ(w->Text_nvm[6]->text(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text_nvm[0]);

    // Leg keys: a pick equal to the highest horse (16) stays; Backspace in an empty box goes
    // back, from the first leg to the code box.
    w->Text_nvm[0]->clear();
    // Enter moves on only from a leg that is in order; with 16 the focus stays. The three
    // Backspaces that follow delete the 6, then the 1, and only the third, in a box now empty,
    // goes back to the code box.
    teclear(w->Text_nvm[0], QStringLiteral("16"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text_nvm[0]);
    QTest::keyClick(w->Text_nvm[0], Qt::Key_Backspace);
    QTest::keyClick(w->Text_nvm[0], Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), w->Text_nvm[0]);
    QTest::keyClick(w->Text_nvm[0], Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), w->Text_nm);
    const QStringList picks = {"05", "7", "3", "12", "1", "9", "8"};
    // The last step left the focus in the code box, so it is brought back to the first leg before
    // the walk through all seven.
    w->Text_nvm[0]->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 7; ++i) {
        w->Text_nvm[i]->clear();
        teclear(w->Text_nvm[i], picks[i] + QStringLiteral("x"));
        // The "x" is dropped, and the digits stay as typed: "05" keeps its zero in the box
        // although it is saved as 5.
        EXPECT_EQ(w->Text_nvm[i]->text(), picks[i]);
    }
    EXPECT_EQ(QApplication::focusWidget(), w->Command25);
    w->Text_nombus->setText(QStringLiteral("PEDRO"));

    // Closed sale: refused, the frame stays.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 0"));
    // The sale was closed after the ticket had been loaded, so the refusal shows that the flag is
    // read when saving and not when loading. The question still comes first and the refusal
    // second.
    guion->limpiar();
    w->Command25->click();
    ASSERT_EQ(guion->mensajes().size(), 2);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral(" ¿Esta  seguro que los datos estan correctos?"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("confirmar"));
    EXPECT_EQ(guion->cajas()[1].texto,
              QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"));
    EXPECT_TRUE(w->Frame_Modificar->isVisible());

    // "No" changes nothing.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 1"));
    guion->responder(dialogos::Respuesta::No);
    w->Command25->click();
    // A ticket inserted without a name holds its own code as the name, so finding the code there
    // means "PEDRO" was not saved.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT nombre FROM macuares WHERE numero = ?"), {n})
                  .aTexto(),
              codigo(n));

    // The No was used up by the previous click; none is queued for this one, and the change goes
    // through.
    w->Command25->click();
    EXPECT_FALSE(w->Frame_Modificar->isVisible());
    // The combination key is compared as well as the picks: it is derived from them, and a row
    // with new picks and the old key would be counted under the wrong combination.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT_WS('|', nombre, v1, v2, v7, combinacion) "
                                         "FROM macuares WHERE numero = ?"),
                          {n})
                  .aTexto(),
              QStringLiteral("PEDRO|5|7|8|%1")
                  .arg(*macuare::claveCombinacion({5, 7, 3, 12, 1, 9, 8})));

    // Shown again: the same ticket, the focus in the code box.
    w->Boton_modificar->click();
    EXPECT_EQ(w->Text_nombus->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text30);

    // The last ticket of a centre.
    const qint64 ultimo = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10);
    // CH9 has no tickets. The search then leaves the loaded ticket in the boxes instead of
    // emptying them, as the unchanged number shows.
    w->Combo_grupo->setEditText(QStringLiteral("CH9"));
    w->Bton_busultreg->click();
    EXPECT_EQ(w->Text_nu->text(), QString::number(n));
    w->Combo_grupo->setEditText(QStringLiteral("CH1"));
    w->Bton_busultreg->click();
    EXPECT_EQ(w->Text_nu->text(), QString::number(ultimo));
}

// The reprint comes out of the ticket printer of the print settings, as every ticket does:
// raw on its port, drawn on "WINDOWS2:", and with printing off it says it did not print. It is
// a copy of the ticket as stored: boxes edited and not saved (picks, name, another ticket's
// code) or a ticket cancelled meanwhile print nothing and say why.
TEST_F(VentanaAdminMC, ReimprimirBoletoPorLaImpresoraDeBoletos)
{
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), 1, 10, 0, 0, 0,
                             QDate(2026, 3, 7), 40);
    const qint64 otro = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), 2, 90);
    // The print settings are shared state reached through actual(), so each change made here
    // applies to the next reprint without opening the window again.
    CanalImpresion &canal = CanalImpresion::actual();
    canal.Impresion_activa = 1;
    canal.Impresion_puerto = QStringLiteral("LPT2:");
    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Boton_modificar->click();
    // No ticket has been loaded yet, so there is nothing to copy and no job may reach the printer.
    w->bton_reimpboleto->click();
    EXPECT_TRUE(impresoras->trabajos.isEmpty());

    const QString sinGuardar = QStringLiteral("LOS DATOS DEL BOLETO NO SON LOS GUARDADOS: "
                                              "MODIFIQUELO O BUSQUELO DE NUEVO ANTES DE "
                                              "REIMPRIMIRLO");
    // One edit per kind of box: the name, the seventh pick (stored as 0) and the code.
    // std::function gives the three lambdas, each of its own type, a common one for the array.
    const std::function<void()> ediciones[] = {
        [&] { w->Text_nombus->setText(QStringLiteral("ANA")); },
        [&] { w->Text_nvm[6]->setText(QStringLiteral("9")); },
        [&] { w->Text_nm->setText(codigo(otro)); }};
    for (const auto &editar : ediciones) {
        // The ticket is loaded again in each round, which undoes the previous edit; the message
        // can then only come from the edit under test.
        w->Text30->clear();
        teclear(w->Text30, codigo(n));
        editar();
        guion->limpiar();
        w->bton_reimpboleto->click();
        EXPECT_TRUE(impresoras->trabajos.isEmpty());
        ASSERT_NE(guion->ultima(), nullptr);
        EXPECT_EQ(guion->ultima()->texto, sinGuardar);
    }

    // Loaded again, the boxes are the stored ticket, a name saved meanwhile included.
    cn->ejecutar(QStringLiteral("UPDATE macuares SET nombre = 'ANA' WHERE numero = ?"), {n});
    w->Text30->clear();
    teclear(w->Text30, codigo(n));
    guion->limpiar();
    w->bton_reimpboleto->click();
    EXPECT_TRUE(guion->cajas().empty());
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT2:"));
    // The ending of most lines: two control bytes before the line break. The seven lines of the
    // legs end in a plain line break instead, which is why they are written out with "\r\n" below.
    const QByteArray e = "\x1b\x19\r\n";
    QByteArray esperado = "            JUEGO MACUARE" + e + e + e;
    esperado += "CENTRO HIPICO Centro Dos" + e + "FECHA: 07-03-2026" + e + "HORA: 14:30:05" + e;
    esperado += "BOLETO: " + codigo(n).toLatin1() + e + "NOMBRE: ANA" + e + "VECES: 40" + e + e;
    esperado += "C1(1)\r\nC2(2)\r\nC3(3)\r\nC4(4)\r\nC5(5)\r\nC6(6)\r\nC7(0)\r\n";
    esperado += e + "Monto Apostado: Bs 10,00" + e + e;
    esperado += "     " + QByteArray(9, '\xa1') + "MUCHA SUERTE!!!!!!!!      " + e + e;
    esperado += QByteArray(40, '*') + e + e + e + e + e + e + e;
    // Compared byte by byte, so spaces, blank lines and control bytes count as much as the text.
    EXPECT_EQ(impresoras->trabajos[0].bytes, esperado);

    // The graphical page carries the same ticket.
    impresoras->predeterminadaActual = QStringLiteral("Termica");
    canal.Impresion_puerto = QStringLiteral("WINDOWS2:");
    w->bton_reimpboleto->click();
    // The raw job count staying at 1 shows that the ticket went to the page only and was not sent
    // down both ways.
    EXPECT_EQ(impresoras->trabajos.size(), 1);
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const QStringList lineas = impresoras->paginas[0].lineas();
    for (const QString &l : {QStringLiteral("CENTRO HIPICO Centro Dos"),
                             QStringLiteral("BOLETO: ") + codigo(n), QStringLiteral("NOMBRE: ANA"),
                             QStringLiteral("C7(0)"), QStringLiteral("Monto Apostado: Bs 10,00")})
        EXPECT_TRUE(lineas.contains(l)) << l.toStdString();

    // Printing off: nothing prints, and the window says so.
    canal.Impresion_activa = 0;
    // A raw port again, and it is kept for the failing case below: fallarCrudo affects raw
    // writing, so with "WINDOWS2:" still set that case would not be reached.
    canal.Impresion_puerto = QStringLiteral("LPT1:");
    w->bton_reimpboleto->click();
    EXPECT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->paginas.size(), 1);
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_TRUE(guion->ultima()->texto.startsWith(QStringLiteral("La impresión está "
                                                                "desactivada: el boleto no se "
                                                                "reimprimió.")));
    // A port that cannot be written says the ticket was not printed.
    canal.Impresion_activa = 1;
    impresoras->fallarCrudo = true;
    w->bton_reimpboleto->click();
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("NO SE PUDO IMPRIMIR EL BOLETO, REVISE LA IMPRESORA"));

    // Cancelled since it was loaded: nothing to copy.
    impresoras->fallarCrudo = false;
    // The printer works again by now, so the missing row is the only thing left to stop the copy.
    // The boxes still show the ticket, which proves that the reprint looks it up once more in the
    // table.
    cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE numero = ?"), {n});
    w->bton_reimpboleto->click();
    EXPECT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("NO SE ENCONTRO EL CODIGO DEL BOLETO, INTENTE DE NUEVO"));
}

TEST_F(VentanaAdminMC, CombinacionesPorSusControles)
{
    cargar(QStringLiteral("bd_reportes.sql"));
    // The local database is pointed at the test's own one before it is connected. The rows the
    // report stages there can then be read through the same connection as everything else.
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
    Sesion::actual().Conectar_BDLocal();
    registrarPantallasReportes();
    visores::fijarCarpetaPrograma(servidor_prueba::fuentes());
    // Three tickets share this combination. The grid must join the two of the day, 10 + 15 = 25,
    // across both centres, and leave out the 70 of the day before.
    const qint64 clave = *macuare::claveCombinacion({1, 2, 3, 4, 5, 6, 0});
    macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), clave, 10);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), clave, 15);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), clave, 70, 0, 0, 0, QDate(2026, 3, 6));
    cn->ejecutar(QStringLiteral("INSERT INTO combinaciones_general VALUES "
                                "(NULL, ?, 0, 100, '2026-03-07')"),
                 {clave});

    Form_Admin_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Command2->click();
    auto *c = qobject_cast<macuare::Form_combinaciones *>(
        pantallas::existente(QStringLiteral("Form_combinaciones")));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("COMBINACIONES"));
    // Every control in its place, and within reach where the window scrolls on a small screen.
    EXPECT_EQ(fueraDeLugar(c->Frame_Principal), QStringList());
    EXPECT_EQ(diseno::fueraDeAlcance(c), QStringList());
    EXPECT_TRUE(c->Timer1->Enabled());
    ASSERT_EQ(c->DataGrid2->filas(), 1);
    EXPECT_EQ(c->DataGrid2->celda(0, 9), QStringLiteral("25"));
    EXPECT_EQ(c->DataGrid2->titulo(9), QStringLiteral(" MONTO "));

    // Block without a selection, then with a cell of another column clicked.
    c->boton_bloquear->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Debe seleccionar una combinación"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Combinaciones"));
    // The click falls on the amount column, yet the code box receives the combination key: the
    // selection takes the row, not the cell.
    c->DataGrid2->pulsar(0, 9);
    EXPECT_EQ(c->Text_codigo->text(), QString::number(clave));
    c->boton_bloquear->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Combinacion Bloqueada con exito"));
    c->boton_bloquear->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("La combinación ya estaba bloqueada"));

    // Stopped refresh: the new status waits for the restart.
    QTest::mouseClick(c->Frame2, Qt::LeftButton);
    EXPECT_FALSE(c->Timer1->Enabled());
    // The table already says blocked at this point; the grid shows the old 0 because only the
    // timer refreshes it.
    EXPECT_EQ(c->DataGrid2->celda(0, 8), QStringLiteral("0"));
    QTest::mouseDClick(c->Frame2, Qt::LeftButton);
    EXPECT_TRUE(c->Timer1->Enabled());
    ASSERT_TRUE(c->Timer1->disparar());
    EXPECT_EQ(c->DataGrid2->celda(0, 8), QStringLiteral("1"));
    c->boton_desbloquear->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Combinacion Desbloqueada con exito"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM combinaciones_general")).aEntero(),
              0);

    // The report stages the day's tickets and opens the viewer on report 13.
    guion->limpiar();
    c->Command1->click();
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join(u'\n').toStdString();
    // Both tickets of the day are staged under "Centro Uno" although one was sold in CH2, so ch
    // carries the session's centre and not the ticket's. The date is staged as text, day first.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM rpt_macuare "
                                         "WHERE ch = 'Centro Uno' AND fecha = '07-03-2026'"))
                  .aEntero(),
              2);
    EXPECT_EQ(visores::Reporte_numero, 13);
    Formulario *visor = pantallas::existente(QStringLiteral("RPT_Diario_WIN"));
    ASSERT_NE(visor, nullptr);
    EXPECT_EQ(visor->windowTitle(), QStringLiteral("REPORTE COMBINACIONES MACUARE"));

    // A day without tickets has nothing to print, and says so.
    cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE fecha = '2026-03-07'"));
    // The ticket of 6 March is still in the table, so the message depends on the day's tickets and
    // not on the table being empty.
    guion->limpiar();
    c->Command1->click();
    EXPECT_EQ(guion->mensajes(),
              QStringList{"NO HAY BOLETOS DE MACUARE EN EL DIA, NO HAY NADA QUE IMPRIMIR"});
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Combinaciones"));

    c->Command9->click();
    // The closed screen is deleted through a deferred event, which is handled here at once. From
    // this point c must not be used, so the check asks for the screen by its name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_combinaciones")), nullptr);
}
