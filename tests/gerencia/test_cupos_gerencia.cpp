// The manager screens' quotas per horse (block, restore, "Quitar Cupo", "Activar Cupo", the
// typed quota, the reload) on the console and on the desk with each kind of chooser text, and
// the day totals of both screens.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "gerencia/consola_gerencia.h"
#include "gerencia/cupos_gerencia.h"
#include "gerencia/cupos_pantalla.h"
#include "plataforma/regional.h"
#include "plataforma/ui/colores.h"

#include <QListWidget>
#include <QTest>

using gerencia::ConsolaGerencia;
using gerencia::CuposPantalla;

namespace {

// The day of the race and of the tickets that count. The day totals must leave out a ticket dated
// one day earlier.
const QDate Hoy(2026, 12, 16);

// Fixture with four centres whose quotas all start at 10 and whose rule sets hold different
// standard quotas (500, 600, 700), so a value written to the wrong centre, or taken from the wrong
// rule set, shows in cab().
class CuposGerencia : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        b = std::make_unique<Constructores>(cn);
        registrarPantallasGerencia();
        cambiarConfiguracion(QStringLiteral("valor_ganador = 5, id_hipodromo = 7"));
        // SG1: CH1, CH2 and CH4 (CH4 sells no Ganadores and has no rule set); SG2: CH3.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'SG1', ganadores = 1, "
                                    "admincupo = 1"));
        b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres"),
                   .subgrupo = QStringLiteral("SG2")});
        b->centro({.grupo = QStringLiteral("CH4"), .ch = QStringLiteral("Centro Cuatro"),
                   .subgrupo = QStringLiteral("SG1"), .ganadores = 0});
        b->subgrupo({.subgrupo = QStringLiteral("SG1")});
        // cupos() only updates, so each centre's quota row has to exist before the loop below.
        cn->ejecutar(QStringLiteral("INSERT INTO venta_cupo_ganadores (ch) VALUES ('CH1'), "
                                    "('CH2')"));
        for (const char *g : {"CH1", "CH2", "CH3", "CH4"})
            cupos(g, 10);
        // The rule sets' standard quotas for the current racecourse (7) and another one.
        cn->ejecutar(QStringLiteral("INSERT INTO dividendos (ch, id_hipodromo, cupo) VALUES "
                                    "('Centro Uno', 7, 500), ('Centro Dos', 7, 600), "
                                    "('Centro Tres', 7, 700), ('Centro Cuatro', 8, 800)"));
        // Six horses: the boxes with index 0 to 5 have a horse and those from 6 on have none,
        // which the reload tests rely on.
        b->carrera({.fecha = Hoy, .carrera = 3, .caballos = 6});
        s.Sesion_subgrupo = QStringLiteral("SG1");
        s.Sesion_subgrupo_nombre = QStringLiteral("Grupo SG1");
        s.Abrir_Grupos();
    }

    // Sets all sixteen quotas of one centre to the same value. Being an UPDATE, it creates no row
    // for a centre that lacks one.
    void cupos(const char *grupo, int valor)
    {
        QStringList columnas;
        // Column names cannot be bound as parameters, so they are built into the text; the centre
        // is bound.
        for (int n = 1; n <= 16; ++n)
            columnas << QStringLiteral("cab%1 = %2").arg(n).arg(valor);
        cn->ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET ") + columnas.join(u',')
                         + QStringLiteral(" WHERE ch = ?"),
                     {QString::fromLatin1(grupo)});
    }

    // One horse's quota at each centre, "CH1:x CH2:y CH3:z CH4:w".
    QString cab(int caballo)
    {
        // Reads every stored row in a fixed order, so one comparison shows the centres an action
        // reached and those it left alone. A centre without a row is missing from the text.
        QStringList l;
        for (const auto &f :
             cn->consultar(QStringLiteral("SELECT ch, cab%1 FROM venta_cupo_ganadores ORDER BY ch")
                               .arg(caballo))
                 .filas)
            l << f[0].aTexto() + u':' + regional::texto(f[1].aDecimal());
        return l.join(u' ');
    }

    // Opens the desk (mesa) or the console with the given session level. The level is set before
    // the screen is shown, and the refresh is stopped so that it cannot repaint boxes in the
    // middle of a test; a test that needs it resumes it.
    ConsolaGerencia *abrir(bool mesa, const char *nivel)
    {
        s.Sesion_nivel = QString::fromLatin1(nivel);
        auto *w = qobject_cast<ConsolaGerencia *>(pantallas::mostrar(
            mesa ? QStringLiteral("Form_Gerencia_Grupos") : QStringLiteral("Form_Geren_Ganadores")));
        // The panel shows the race's six horses from the load on; no refresh runs here.
        w->refresco->detener();
        return w;
    }

    // Blocked lines are told by the Base colour of the horse number's palette.
    static QColor fondo(QWidget *w) { return w->palette().color(QPalette::Base); }

    std::unique_ptr<Constructores> b;
};

} // namespace

// Runs each action on both screens. The console acts on CH1 whatever its chooser says; the desk
// acts on the chosen centre, or on the whole subgroup when the chooser is empty, and refuses any
// other text. CH3, of another subgroup, must stay at 10 throughout.
TEST_F(CuposGerencia, EveryActionReachesTheCentresOfItsScreenAndChooser)
{
    // The ways to change a quota: block, double click to restore, "Quitar Cupo" answered yes or
    // no, "Activar Cupo", and typing.
    enum class Accion { Bloquear, DobleClic, QuitarSi, QuitarNo, Activar, Teclear };
    // Horse 4 is the one acted on. Horse 16, beyond the race's six, tells an action on one horse
    // from one on the whole row.
    struct Caso
    {
        const char *nombre;
        bool mesa;
        const char *elegido;
        Accion accion;
        const char *cab4;  // horse 4 at each centre afterwards
        const char *cab16; // horse 16
        bool rojo;         // the number of line 4 is red afterwards
        const char *aviso; // the message shown, or ""
        // Last and with a default, so the cases that don't depend on it leave it out. At 0 there
        // is no standard quota to restore.
        int cupoUno = 500; // the quota of Centro Uno's rule set
    };
    // No centre changed.
    const char *nada = "CH1:10 CH2:10 CH3:10 CH4:10";
    const char *sinCentro = "Seleccione un centro hípico del subgrupo, o deje la lista vacía "
                            "para todo el subgrupo";
    const char *cero = "Los dividendos del centro hípico para el hipódromo de la carrera actual "
                       "no tienen cupo (0): su cupo no se cambió";
    // Restoring the whole subgroup skips a centre with no usable rule set without a word: CH4
    // keeps 10, and so does CH1 when its quota is 0. The same obstacle on a single centre gives a
    // message. Blocking needs no rule set, so CH4 goes to 0 like the others.
    const Caso casos[] = {
        {"console block", false, "", Accion::Bloquear, "CH1:0 CH2:10 CH3:10 CH4:10", nada, true,
         ""},
        {"console restore", false, "taq1", Accion::DobleClic, "CH1:500 CH2:10 CH3:10 CH4:10",
         nada, false, ""},
        {"console Quitar Cupo", false, "", Accion::QuitarSi, "CH1:0 CH2:10 CH3:10 CH4:10",
         "CH1:0 CH2:10 CH3:10 CH4:10", false, ""},
        {"console Quitar Cupo, No", false, "", Accion::QuitarNo, nada, nada, false, ""},
        {"console Activar Cupo", false, "", Accion::Activar, "CH1:500 CH2:10 CH3:10 CH4:10",
         "CH1:500 CH2:10 CH3:10 CH4:10", false, ""},
        {"console Activar Cupo, the rule set's quota is 0", false, "", Accion::Activar, nada,
         nada, false, cero, 0},
        {"console restore, the rule set's quota is 0", false, "", Accion::DobleClic, nada, nada,
         false, cero, 0},
        {"desk, whole subgroup: restore, CH1's quota is 0", true, "", Accion::DobleClic,
         "CH1:10 CH2:600 CH3:10 CH4:10", nada, false, "", 0},
        {"console typed", false, "", Accion::Teclear, "CH1:75 CH2:10 CH3:10 CH4:10", nada,
         false, ""},
        {"desk, whole subgroup: block", true, "", Accion::Bloquear,
         "CH1:0 CH2:0 CH3:10 CH4:0", nada, true, ""},
        {"desk, whole subgroup: restore, CH4 has no rule set", true, "", Accion::DobleClic,
         "CH1:500 CH2:600 CH3:10 CH4:10", nada, false, ""},
        {"desk, a centre: block", true, "Centro Dos", Accion::Bloquear,
         "CH1:10 CH2:0 CH3:10 CH4:10", nada, true, ""},
        {"desk, a centre: restore", true, "Centro Dos", Accion::DobleClic,
         "CH1:10 CH2:600 CH3:10 CH4:10", nada, false, ""},
        {"desk, a centre: typed", true, "Centro Dos", Accion::Teclear,
         "CH1:10 CH2:75 CH3:10 CH4:10", nada, false, ""},
        {"desk, a centre without Ganadores: block", true, "Centro Cuatro", Accion::Bloquear,
         "CH1:10 CH2:10 CH3:10 CH4:0", nada, true, ""},
        {"desk, a centre without a rule set: restore", true, "Centro Cuatro",
         Accion::DobleClic, nada, nada, false,
         "El centro hípico no tiene dividendos para el hipódromo de la carrera actual: su cupo "
         "no se cambió"},
        {"desk, TODOS: block", true, "TODOS", Accion::Bloquear, nada, nada, false, sinCentro},
        {"desk, TODOS: typed", true, "TODOS", Accion::Teclear, nada, nada, false,
         "Seleccione un centro hípico del subgrupo para fijar su cupo"},
        {"desk, another subgroup's centre: block", true, "Centro Tres", Accion::Bloquear, nada,
         nada, false, sinCentro},
        {"desk, another subgroup's centre: restore", true, "Centro Tres", Accion::DobleClic,
         nada, nada, false, sinCentro},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts from quotas of 10, whatever the one before wrote.
        for (const char *g : {"CH1", "CH2", "CH3", "CH4"})
            cupos(g, 10);
        // Written in every case, so a 0 set by one case goes back to 500 in the next.
        cn->ejecutar(QStringLiteral("UPDATE dividendos SET cupo = ? WHERE ch = 'Centro Uno'"),
                     {c.cupoUno});
        // Each screen gets a level that reaches it; with the levels swapped nothing would be
        // written.
        ConsolaGerencia *w = abrir(c.mesa, c.mesa ? "Socio" : "Gerente");
        CuposPantalla *p = w->cuposPantalla;
        w->Combo_Taquilla->setEditText(QString::fromUtf8(c.elegido));
        dlg().limpiar();
        switch (c.accion) {
        case Accion::Bloquear:
            // The index counts from 0, so 3 is horse 4, the one cab(4) reads.
            p->Bton_Bloquear_Click(3);
            break;
        case Accion::DobleClic:
            p->Bton_Bloquear_DblClick(3);
            break;
        case Accion::QuitarSi:
        case Accion::QuitarNo:
            // The answer is queued before the press, because the question is asked and answered
            // inside Command12_Click().
            dlg().responder(c.accion == Accion::QuitarSi ? dialogos::Respuesta::Si
                                                         : dialogos::Respuesta::No);
            p->Command12_Click();
            ASSERT_NE(dlg().ultima(), nullptr);
            EXPECT_EQ(dlg().ultima()->texto, QStringLiteral(" ¿Esta seguro de cerrar la venta?"));
            EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("confirmar"));
            // The question was checked just above and is dropped, so that it doesn't count as a
            // warning in the comparison with aviso.
            dlg().limpiar();
            break;
        case Accion::Activar:
            p->Command13_Click();
            break;
        case Accion::Teclear:
            w->Text_Cupo[3]->show();
            w->Text_Cupo[3]->setFocus();
            QTest::keyClicks(w->Text_Cupo[3], QStringLiteral("75"));
            // Called directly: this test doesn't wait for the window to become active, and without
            // that a real loss of focus is not certain to arrive.
            p->Text_Cupo_LostFocus(3);
            break;
        }
        EXPECT_EQ(cab(4), QString::fromLatin1(c.cab4));
        EXPECT_EQ(cab(16), QString::fromLatin1(c.cab16));
        // Red marks a line blocked by its own picture. "Quitar Cupo" also leaves the quota at 0,
        // yet the line is not expected to turn red.
        EXPECT_EQ(fondo(w->Text_NCaballo[3]) == colores::Rojo, c.rojo);
        if (c.accion == Accion::Bloquear && c.rojo) {
            EXPECT_EQ(w->Text_Cupo[3]->text(), QStringLiteral("0"));
        }
        // Joining the messages makes an unexpected second one fail the comparison too.
        EXPECT_EQ(dlg().mensajes().join(u'|'), QString::fromUtf8(c.aviso));
        w->Unload();
        // Runs the deletions put off with deleteLater() now, with no event loop to do it, so the
        // next case starts with the old window gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Restoring gives each line back its own background: index 2 returns to white and index 3 to light
// grey, so one fixed colour for all would fail.
TEST_F(CuposGerencia, DoubleClickRestoresWithoutAPassingBlockAndPaintsTheLineBack)
{
    ConsolaGerencia *w = abrir(false, "Administrador");
    CuposPantalla *p = w->cuposPantalla;
    // Index 2 is horse 3, hence the cab(3) below.
    p->Bton_Bloquear_Click(2);
    EXPECT_EQ(fondo(w->Text_NCaballo[2]), colores::Rojo);
    p->Bton_Bloquear_DblClick(2);
    EXPECT_EQ(cab(3), QStringLiteral("CH1:500 CH2:10 CH3:10 CH4:10"));
    EXPECT_EQ(fondo(w->Text_NCaballo[2]), colores::Blanco);
    p->Bton_Bloquear_Click(3);
    p->Bton_Bloquear_DblClick(3);
    EXPECT_EQ(fondo(w->Text_NCaballo[3]), colores::GrisClaro);

    // The picture's click waits for the double-click interval; a double click sends none.
    cupos("CH1", 10);
    // A real double click on horse 6 restores the quota from 10 to 500. No click may be left
    // pending, or it would fire afterwards and block the horse just restored.
    QTest::mouseDClick(w->Bton_Bloquear[5], Qt::LeftButton);
    EXPECT_FALSE(p->pulsaBloquear[5]->dispararClicPendiente());
    EXPECT_EQ(cab(6), QStringLiteral("CH1:500 CH2:10 CH3:10 CH4:10"));
    // A single click changes nothing at first, as it may still become a double one: the quota
    // stays at 500 until the pending click is fired by hand, and then it goes to 0.
    QTest::mouseClick(w->Bton_Bloquear[5], Qt::LeftButton);
    EXPECT_EQ(cab(6), QStringLiteral("CH1:500 CH2:10 CH3:10 CH4:10"));
    EXPECT_TRUE(p->pulsaBloquear[5]->dispararClicPendiente());
    EXPECT_EQ(cab(6), QStringLiteral("CH1:0 CH2:10 CH3:10 CH4:10"));
}

// The level is checked against the screen, not just by rank: each of these two levels works on one
// screen and is refused on the other.
TEST_F(CuposGerencia, ALevelThatDoesNotReachTheScreenWritesNothing)
{
    for (bool mesa : {false, true}) {
        SCOPED_TRACE(mesa ? "desk" : "console");
        // "Gerente" reaches the console only, "Socio" the desk only.
        ConsolaGerencia *w = abrir(mesa, mesa ? "Gerente" : "Socio");
        dlg().limpiar();
        // The refusal must come before both the write and the paint, so the quota stays at 10 and
        // the line doesn't turn red.
        w->cuposPantalla->Bton_Bloquear_Click(0);
        EXPECT_EQ(cab(1), QStringLiteral("CH1:10 CH2:10 CH3:10 CH4:10"));
        EXPECT_NE(fondo(w->Text_NCaballo[0]), colores::Rojo);
        EXPECT_EQ(dlg().mensajes(),
                  QStringList{QStringLiteral(" Usted no posee acceso a esta parte del sistema")});
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With no stored row the actions update nothing, and they must neither create the row nor paint a
// block that was not stored.
TEST_F(CuposGerencia, ACentreWithoutAQuotaRowGetsNoneAndShowsNoBlock)
{
    cn->ejecutar(QStringLiteral("DELETE FROM venta_cupo_ganadores WHERE ch = 'CH1'"));
    ConsolaGerencia *w = abrir(false, "Gerente");
    CuposPantalla *p = w->cuposPantalla;
    // A mark no action would write: if it survives them all, neither the block nor the reload
    // touched the box.
    w->Text_Cupo[0]->setText(QStringLiteral("7"));
    p->Bton_Bloquear_Click(0);
    p->Command13_Click();
    // Queued just before Command12_Click(), the one action here that asks.
    dlg().responder(dialogos::Respuesta::Si);
    p->Command12_Click();
    p->Label_Cupo_Click();
    EXPECT_EQ(w->Text_Cupo[0]->text(), QStringLiteral("7"));
    EXPECT_NE(fondo(w->Text_NCaballo[0]), colores::Rojo);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM venta_cupo_ganadores WHERE "
                                         "ch = 'CH1'"))
                  .aEntero(),
              0);
}

// A box is written when it is left only if its text was changed by typing. This keeps a user who
// merely tabs through from overwriting a quota that someone else stored in the meantime.
TEST_F(CuposGerencia, OnlyATypedChangeIsWrittenAndNeverFromALockedBox)
{
    ConsolaGerencia *w = abrir(false, "Gerente");
    w->activateWindow();
    // Focus events reach the boxes only in an active window, so the test stops here if it never
    // becomes one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    CuposPantalla *p = w->cuposPantalla;
    p->Label_Cupo_Click(); // the boxes of the six horses show 10
    EXPECT_EQ(w->Text_Cupo[5]->text(), QStringLiteral("10"));
    // Index 6 has no horse in a race of six, so the reload leaves it empty.
    EXPECT_EQ(w->Text_Cupo[6]->text(), QString());
    // Another writer stores 40 meanwhile: the focus passing through keeps it.
    cupos("CH1", 40);
    w->Text_Cupo[0]->setFocus();
    w->Text_Cupo[1]->setFocus();
    // The box still shows 10 while 40 is stored; writing what it shows would lose the 40.
    p->Text_Cupo_LostFocus(0);
    EXPECT_EQ(cab(1), QStringLiteral("CH1:40 CH2:10 CH3:10 CH4:10"));
    // Typed back to what it showed, or 0, or emptied: nothing.
    struct Tecleo
    {
        const char *teclas;
        const char *cab2;
    };
    // "5\b" goes through 405 and back to 40. In "x9" the letter never gets into the box, so the
    // text is 409 and not "40x9". That case has to be last, since it changes the 40 the others
    // start from.
    for (const Tecleo &t : {Tecleo{"5\b", "40"}, Tecleo{"\b\b0", "40"}, Tecleo{"\b\b", "40"},
                            Tecleo{"x9", "409"}}) {
        SCOPED_TRACE(t.teclas);
        // Reloads the stored 40, because the case before left its own text in the box.
        p->Label_Cupo_Click();
        w->Text_Cupo[1]->setFocus();
        // The cursor goes to the end with nothing selected, so the keys add to the 40 instead of
        // replacing it.
        w->Text_Cupo[1]->end(false);
        for (const char *k = t.teclas; *k; ++k) {
            if (*k == '\b')
                QTest::keyClick(w->Text_Cupo[1], Qt::Key_Backspace);
            else
                QTest::keyClicks(w->Text_Cupo[1], QString(QLatin1Char(*k)));
        }
        p->Text_Cupo_LostFocus(1);
        EXPECT_EQ(cab(2).section(u' ', 0, 0), QStringLiteral("CH1:") + QLatin1String(t.cab2));
    }
    // A locked box writes nothing.
    QTest::keyClicks(w->Text_Cupo[2], QStringLiteral("1"));
    w->Text_Cupo[2]->setReadOnly(true);
    p->Text_Cupo_LostFocus(2);
    EXPECT_EQ(cab(3).section(u' ', 0, 0), QStringLiteral("CH1:40"));

    // Enter walks down, Backspace in an empty box walks up; the ends stay.
    w->Text_Cupo[13]->setFocus();
    QTest::keyClick(w->Text_Cupo[13], Qt::Key_Return);
    EXPECT_TRUE(w->Text_Cupo[13]->hasFocus());
    w->Text_Cupo[4]->setFocus();
    QTest::keyClick(w->Text_Cupo[4], Qt::Key_Return);
    EXPECT_TRUE(w->Text_Cupo[5]->hasFocus());
    // Emptied first, since Backspace walks up only from an empty box. This is the first one, so it
    // stays.
    w->Text_Cupo[0]->clear();
    w->Text_Cupo[0]->setFocus();
    QTest::keyClick(w->Text_Cupo[0], Qt::Key_Backspace);
    EXPECT_TRUE(w->Text_Cupo[0]->hasFocus());
}

// A quota box left with a text that is no number, or with a number the quota column cannot
// keep, writes nothing and says so, naming the box; a text that starts with digits is the
// number they make, and one that fits is written whole, never cut.
TEST_F(CuposGerencia, ATypedQuotaThatIsNoNumberOrDoesNotFitIsRefusedAndSaid)
{
    const QString NoNumero = QStringLiteral("El valor de \"Cupo del caballo 2\" no es un número "
                                            "válido; no se guardó ningún cambio.");
    const QString Grande = QStringLiteral("El valor de \"Cupo del caballo 2\" es demasiado "
                                          "grande: se pueden guardar hasta 99.999.999.999.999; "
                                          "no se guardó ningún cambio.");
    // Keys typed into a box showing "1500,5", the message expected on leaving it, and the quota
    // stored afterwards, written with a decimal point.
    struct Caso
    {
        const char *teclas; // '<' deletes the character after the cursor, at the start
        QString mensaje;
        const char *cab2;
    };
    // The limit is tried on both sides: 99999999999999 (14 digits) is stored, and 100000000000000,
    // one more, is refused. "7" makes "71500,5", of which the leading digits 71500 are stored and
    // the decimals dropped. A refused text leaves 1500.5 as it was.
    const Caso casos[] = {
        // The box shows "1500,5", the stored quota.
        {"<<<<", NoNumero, "1500.5"},                    // ",5"
        {"<<<<<<", QString(), "1500.5"},                 // emptied: nothing, silently
        {"7", QString(), "71500"},                       // "71500,5": its leading digits
        {"<<<<<<123456789012345678", Grande, "1500.5"},  // too long for the column
        {"<<<<<<999999999999999", Grande, "1500.5"},     // too long for the decimal type
        {"<<<<<<100000000000000", Grande, "1500.5"},     // above the column's largest
        {"<<<<<<99999999999999", QString(), "99999999999999"},
    };
    ConsolaGerencia *w = abrir(false, "Gerente");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    CuposPantalla *p = w->cuposPantalla;
    TextBox *caja = w->Text_Cupo[1];
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.teclas);
        // Put back in every case, since the accepted ones overwrite it.
        cn->ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET cab2 = 1500.5 "
                                    "WHERE ch = 'CH1'"));
        // Moves the focus out of the box under test, so that the reload fills it as one the user
        // is not in; the check below confirms it starts from "1500,5".
        w->Text_Cupo[0]->setFocus();
        p->Label_Cupo_Click();
        ASSERT_EQ(caja->text(), QStringLiteral("1500,5"));
        caja->setFocus();
        // The cursor goes to the start with nothing selected, so Delete removes characters from
        // the front and new digits go before what is left.
        caja->home(false);
        for (const char *k = c.teclas; *k; ++k) {
            if (*k == '<')
                QTest::keyClick(caja, Qt::Key_Delete);
            else
                QTest::keyClicks(caja, QString(QLatin1Char(*k)));
        }
        // Cleared right before the box is left, so the messages compared are those of leaving it.
        dlg().limpiar();
        p->Text_Cupo_LostFocus(1);
        EXPECT_EQ(dlg().mensajes(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        // The first two centres are compared: CH1 with the expected quota and CH2 still at 10. The
        // expected text goes through the same regional format as cab(), which turns 1500.5 into
        // its local form.
        EXPECT_EQ(cab(2).section(u' ', 0, 1),
                  QStringLiteral("CH1:%1 CH2:10").arg(regional::texto(
                      *Decimal::desdeTexto(QLatin1String(c.cab2)))));
    }
}

// The refresh rewrites the quota boxes from the stored row, but not the one the user is in:
// what is written when it is left is what was typed, never the stored quota with the digits
// typed after it, and a stored quota with decimals is not shown through the box's key filter.
TEST_F(CuposGerencia, TheRefreshLeavesTheQuotaBeingTyped)
{
    ConsolaGerencia *w = abrir(false, "Gerente");
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    CuposPantalla *p = w->cuposPantalla;
    // abrir() stopped the refresh, so it is resumed here; after that the test fires its timer by
    // hand and does not wait for it.
    w->refresco->reanudar();
    ASSERT_TRUE(w->refresco->Timer1()->disparar());
    ASSERT_EQ(w->Text_Cupo[1]->text(), QStringLiteral("10"));
    w->Text_Cupo[1]->setFocus();
    // Selected so that the typed 25 replaces the 10.
    w->Text_Cupo[1]->selectAll();
    QTest::keyClicks(w->Text_Cupo[1], QStringLiteral("25"));
    cupos("CH1", 40);
    ASSERT_TRUE(w->refresco->Timer1()->disparar());
    // Box 0 turning to 40 proves the refresh did run, so the 25 kept in box 1 is not just a
    // refresh that never came.
    EXPECT_EQ(w->Text_Cupo[1]->text(), QStringLiteral("25"));
    EXPECT_EQ(w->Text_Cupo[0]->text(), QStringLiteral("40"));
    // Had the refresh put 40 in the box, this key would make 400; the 250 stored below shows the
    // typing went on undisturbed.
    QTest::keyClicks(w->Text_Cupo[1], QStringLiteral("0"));
    w->Text_Cupo[2]->setFocus();
    p->Text_Cupo_LostFocus(1);
    EXPECT_EQ(cab(2).section(u' ', 0, 0), QStringLiteral("CH1:250"));
    // Left, the box is the refresh's again.
    cupos("CH1", 60);
    ASSERT_TRUE(w->refresco->Timer1()->disparar());
    EXPECT_EQ(w->Text_Cupo[1]->text(), QStringLiteral("60"));
    // Entered and not typed in, it keeps what it showed until it is left.
    cn->ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET cab2 = 1750.25 "
                                "WHERE ch = 'CH1'"));
    w->Text_Cupo[1]->setFocus();
    ASSERT_TRUE(w->refresco->Timer1()->disparar());
    EXPECT_EQ(w->Text_Cupo[1]->text(), QStringLiteral("60"));
    w->Text_Cupo[2]->setFocus();
    ASSERT_TRUE(w->refresco->Timer1()->disparar());
    // Shown once the focus has moved away. It also proves that leaving the box untouched did not
    // write its old 60 over the stored 1750.25.
    EXPECT_EQ(w->Text_Cupo[1]->text(), QStringLiteral("1750,25"));
}

TEST_F(CuposGerencia, ReloadShowsTheChosenCentresQuotasOnLinesWithAHorse)
{
    cupos("CH2", 60);
    ConsolaGerencia *w = abrir(true, "Socio");
    // A mark that no quota can equal, so a box still showing it was not written.
    for (QLineEdit *t : w->Text_Cupo)
        t->setText(QStringLiteral("x"));
    struct Paso
    {
        const char *elegido;
        const char *linea1;
    };
    // The centre that does load comes last, since it replaces the mark the other steps look for.
    for (const Paso &p : {Paso{"", "x"}, Paso{"TODOS", "x"}, Paso{"Centro Tres", "x"},
                          Paso{"Centro Dos", "60"}}) {
        SCOPED_TRACE(p.elegido);
        w->Combo_Taquilla->setEditText(QString::fromUtf8(p.elegido));
        w->cuposPantalla->Label_Cupo_Click();
        EXPECT_EQ(w->Text_Cupo[0]->text(), QString::fromLatin1(p.linea1));
        // Index 6 has no horse, so it keeps its mark even when the quotas are loaded.
        EXPECT_EQ(w->Text_Cupo[6]->text(), QStringLiteral("x"));
    }
    EXPECT_TRUE(dlg().mensajes().isEmpty());
}

// The same tickets are totalled on both screens: the console adds up CH1, the desk CH1 and CH2 of
// its subgroup.
TEST_F(CuposGerencia, DayTotalsOfTheCentreOrTheSubgroup)
{
    // One ticket to store; its race and horse don't vary.
    struct Boleto
    {
        const char *grupo;
        int unidades;
        int estatus;
        int cobrado;
        int dias; // before today
    };
    struct Caso
    {
        const char *nombre;
        std::vector<Boleto> boletos;
        // Sales, prizes and balance, in the order the list shows them.
        const char *consola[3];
        const char *mesa[3];
    };
    // Here prizes count whether paid or not. In the last case the console sells (10 + 10 + 2) x 5
    // = 110 and adds 350 + 10 = 360 in prizes, so its balance is -250. The desk adds two more
    // units and 30 + 5, giving 120, 395 and -275. The 900 of CH3 and the 900 of the day before
    // must not appear.
    const Caso casos[] = {
        {"no ticket", {}, {"Bs 0,00", "Bs 0,00", "Bs 0,00"}, {"Bs 0,00", "Bs 0,00", "Bs 0,00"}},
        {"sales and no prize yet",
         {{"CH1", 10, 0, 0, 0}, {"CH2", 4, 0, 0, 0}},
         {"Bs 50,00", "Bs 0,00", "Bs 50,00"},
         {"Bs 70,00", "Bs 0,00", "Bs 70,00"}},
        {"winners and refunds, paid or not; other centres and days left out",
         {{"CH1", 10, 2, 350, 0},
          {"CH1", 10, 0, 0, 0},
          {"CH1", 2, 4, 10, 0},
          {"CH2", 1, 1, 30, 0},
          {"CH2", 1, 3, 5, 0},
          {"CH3", 50, 2, 900, 0},
          {"CH1", 50, 2, 900, 1}},
         {"Bs 110,00", "Bs 360,00", "-Bs 250,00"},
         {"Bs 120,00", "Bs 395,00", "-Bs 275,00"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The tickets of the case before would otherwise add to these totals.
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        for (const Boleto &x : c.boletos)
            b->boleto({.carrera = 3, .caballo = 1, .ganadores = x.unidades,
                       .grupo = QString::fromLatin1(x.grupo), .fecha = Hoy.addDays(-x.dias),
                       .estatus = x.estatus, .cobrado = x.cobrado});
        for (bool mesa : {false, true}) {
            SCOPED_TRACE(mesa ? "desk" : "console");
            ConsolaGerencia *w = abrir(mesa, "Taquilla"); // reading takes no level
            QListWidget *l = w->cuposPantalla->list_resume_diario;
            // Pressed twice: the list is rebuilt and does not grow.
            for (int vez = 0; vez < 2; ++vez)
                w->cuposPantalla->Command4_Click();
            const char *const *montos = mesa ? c.mesa : c.consola;
            // The list opens with an empty item, so sales are item 1.
            QStringList esperado{QString(),
                                 QStringLiteral("Venta del Día :           ")
                                     + QString::fromUtf8(montos[0]),
                                 QStringLiteral("Monto Cobrado :           ")
                                     + QString::fromUtf8(montos[1]),
                                 QStringLiteral("Saldo del Día :           ")
                                     + QString::fromUtf8(montos[2])};
            QStringList visto;
            for (int i = 0; i < l->count(); ++i)
                visto << l->item(i)->text();
            EXPECT_EQ(visto, esperado);
            w->Unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // A desk without a subgroup covers no centre.
    s.Sesion_subgrupo.clear();
    ConsolaGerencia *w = abrir(true, "Socio");
    w->cuposPantalla->Command4_Click();
    EXPECT_EQ(w->cuposPantalla->list_resume_diario->item(1)->text(),
              QStringLiteral("Venta del Día :           Bs 0,00"));
}
