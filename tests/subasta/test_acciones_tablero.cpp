/*
 * Drives the auction board through its menus, labels, lists and timers, then checks the screen,
 * the auction rows in the database and the dialogs that appeared. Board tests open the board
 * first, because that creates the current race's rows; they then set figures with SQL and reload
 * with "actualizar" where the screen has to follow. Dialog answers are queued before the action
 * that asks for them, and timers are fired by hand instead of being waited for. Two tests need no
 * board and call the minimum pay-out calculation and the draw directly.
 */
#include "tablero_prueba.h"

#include "core/claves.h"
#include "plataforma/ajustes.h"
#include "subasta/pago_minimo.h"
#include "subasta/tablazo.h"

#include "soporte/raton.h"

#include <QFrame>

using dialogos::Icono;
using dialogos::Respuesta;
using subasta::Form_Subasta;

// Adds look-ups to the board fixture. They return a value, so they cannot use the ASSERT macros,
// which need a void function; they record a failure with EXPECT and may still return null. That is
// why the tests check the board pointer themselves before going on.
class AccionesTablero : public TableroPrueba
{
protected:
    // The race's auction rows, as the board made them.
    Form_Subasta *abrirConFilas()
    {
        // Nine is the number of horses the base fixture gives race 3. The rows have to exist
        // before a test runs its UPDATE statements on them, since an UPDATE on absent rows changes
        // nothing and raises no error.
        Form_Subasta *w = abrir();
        EXPECT_EQ(columna(QStringLiteral("id_carrera")).size(), 9);
        return w;
    }

    QFrame *marco(QWidget *w, const QString &nombre)
    {
        auto *f = w->findChild<QFrame *>(nombre);
        EXPECT_NE(f, nullptr) << nombre.toStdString();
        return f;
    }

    QPushButton *boton(QWidget *w, const QString &nombre)
    {
        auto *b = w->findChild<QPushButton *>(nombre);
        EXPECT_NE(b, nullptr) << nombre.toStdString();
        return b;
    }
};

// ---- Minimum pay-out --------------------------------------------------------------------

TEST(PagoMinimo, ComplementoSegunElGanadorYElDividendoMinimo)
{
    using subasta::pago_minimo::Datos;
    using subasta::pago_minimo::Fila;
    // Two horses: 100 + 50 and 200 + 0, 20 % each; tablazo 40; valor_ganador 10.
    const auto datos = [](Decimal minimo, Decimal r1, int win, const QString &mesa1,
                          Decimal pote = 0) {
        // The winner's row is chosen by `win`, and both rows carry the same `win` and `pote`, as
        // the rows of a race do in the board tests. Only the first row's buyer varies, because the
        // cases that name a winner point at row 1.
        Datos d;
        d.minimo_remate = minimo;
        d.valor_r1 = r1;
        d.valor_ganador = 10;
        d.tablazo = 40;
        d.filas = {Fila{100, 50, mesa1, 20, pote, win}, Fila{200, 0, QStringLiteral("Ana"), 20,
                                                            pote, win}};
        return d;
    };
    // Here S is the sales, C the 20 % commission, A what is left to pay out and M what the winner
    // must get. A = 350 - 70 - 40 = 240. With a minimum of 20, M = 20 x 150 / 10 = 300, so the
    // top-up is 60; with 2, M is 30 and none is due. A pot of 50 is counted once, not per row: A =
    // 290 and the top-up is 10.
    const struct
    {
        Datos d;
        std::optional<Decimal> complemento;
    } casos[] = {
        // S 350, C 70, A 240; M = D x 150 / 10.
        {datos(2, 3, 1, QStringLiteral("Juan")), std::nullopt},
        {datos(20, 3, 1, QStringLiteral("Juan")), Decimal(60)},
        {datos(0, 20, 1, QStringLiteral("Juan")), Decimal(60)},      // no minimum: valor_r1
        {datos(16, 3, 1, QStringLiteral("Juan")), std::nullopt},     // A equal to M
        {datos(20, 3, 1, QStringLiteral("casa")), std::nullopt},
        {datos(20, 3, 1, QStringLiteral("999")), std::nullopt},
        {datos(20, 3, 1, QStringLiteral("CASA")), std::nullopt},
        {datos(20, 3, 1, QStringLiteral("Casa")), Decimal(60)},
        {datos(20, 3, 0, QStringLiteral("Juan")), std::nullopt},     // no winner yet
        {datos(20, 3, 3, QStringLiteral("Juan")), std::nullopt},     // no such row
        {datos(20, 3, 1, QStringLiteral("Juan"), 50), Decimal(10)},  // the pot counts
    };
    // Comparing the optionals whole tells "no top-up" apart from a top-up of zero.
    for (const auto &c : casos)
        EXPECT_EQ(subasta::pago_minimo::complemento(c.d), c.complemento);

    // An unsold winner with the tablazo above the net sales: the pot rises by -A.
    Datos d = datos(20, 3, 1, QStringLiteral("Juan"));
    // With nothing bid on the winner M is 0, yet the sales drop to the 200 of the other horse. The
    // top-up is still M - A, so a negative A turns into a positive amount: 0 - (-40) = 40.
    d.filas[0].tabla1 = 0;
    d.filas[0].tabla2 = 0;
    d.tablazo = 200; // A = 200 - 40 - 200 = -40
    EXPECT_EQ(subasta::pago_minimo::complemento(d), Decimal(40));
}

// Runs the minimum pay-out from the menu three times over the same race. Each run starts from the
// pot the previous one stored, so the expected figures build on one another and the steps cannot
// be reordered.
TEST_F(AccionesTablero, PagoMinimoSubeElPoteDeLaTablaGrande)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET valor_ganador = 10"));
    centro(QStringLiteral("minimo_remate"), 20);
    centro(QStringLiteral("tablazo"), 40);
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    // Written after the board was opened, because its rows did not exist earlier. The two pots
    // differ so that a write to the wrong one shows.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET porcentaje = 20, win = 1, "
                                "pote = 5, pote2 = 7"));
    // The 900s belong to the small table. Were they counted, the sales and the pot worked out
    // below would come out quite different.
    fila(1, QStringLiteral("tabla1 = 100, tabla2 = 50, mesa1 = 'Juan', "
                           "tabla3 = 900, tabla4 = 900"));
    fila(2, QStringLiteral("tabla1 = 200"));
    // The small table on screen changes nothing: the big table's figures, the big pot.
    menu(w, "vertablatita_menu");

    // Any answer but Yes changes nothing.
    guion->responder(Respuesta::No);
    menu(w, "ammmenu");
    EXPECT_EQ(guion->cajas().size(), 1u);

    // Clearing first makes the box counts and `ultima()` refer to this run alone. The Yes answers
    // the confirmation and the "3" the prompt after it; the third box is the result message.
    const auto aplicar = [&] {
        guion->limpiar();
        guion->responder(Respuesta::Si);
        guion->escribir(QStringLiteral("3"));
        menu(w, "ammmenu");
    };
    aplicar();
    // S 350, C 70, A = 280 + 5 - 40 = 245, M = 20 x 150 / 10 = 300: the pot rises by 55.
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"60"});
    EXPECT_EQ(valores(QStringLiteral("pote2")), QSet<QString>{"7"});
    ASSERT_EQ(guion->cajas().size(), 3u);
    EXPECT_EQ(guion->cajas()[1].titulo, QStringLiteral("APLICAR EL PAGO MINIMO A LA SUBASTA"));
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los cambios fuero hechos con exito"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Informacion);

    // Applied again: the winner now gets his minimum, nothing changes.
    aplicar();
    // The pot of 60 brings A to 280 + 60 - 40 = 300, exactly M. Equality needs no top-up, so the
    // run ends with the critical message and leaves the pot as it was.
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"60"});
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("No se pudieron hacer los cambios en la carrera"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Critico);

    // The centre raises its tablazo to 60 after the board loaded the race: the top-up deducts
    // the centre's tablazo now. A = 280 + 60 - 60 = 280: the pot rises by 20.
    centro(QStringLiteral("tablazo"), 60);
    aplicar();
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"80"});
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los cambios fuero hechos con exito"));
}

// ---- Commission change ------------------------------------------------------------------

TEST_F(AccionesTablero, CambioDePorcentajeConLaClaveDeUnGerenteDelCentro)
{
    // The four users each miss or meet one condition: a manager of CH1 with no password stored,
    // one with a password, a manager of another centre and a ticket seller of CH1. Only "ger-1"
    // belongs to an account that fits in role, centre and password.
    b->usuario({.usuario = QStringLiteral("ger0"), .clave = QString(), .grupo = "CH1",
                .nivel = QStringLiteral("Gerente")});
    b->usuario({.usuario = QStringLiteral("ger1"), .clave = claves::hash(QStringLiteral("ger-1")),
                .grupo = "CH1", .nivel = QStringLiteral("Gerente")});
    b->centro({.grupo = QStringLiteral("CH2")});
    b->usuario({.usuario = QStringLiteral("ger2"), .clave = claves::hash(QStringLiteral("otra")),
                .grupo = "CH2", .nivel = QStringLiteral("Gerente")});
    b->usuario({.usuario = QStringLiteral("taq"), .clave = claves::hash(QStringLiteral("taq")),
                .grupo = "CH1", .nivel = QStringLiteral("Taquilla")});
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    // These bids go straight to the database, so the reload that follows is needed for the board
    // to work out its pools from them: 300 in the first tanda and 50 in the second.
    fila(1, QStringLiteral("tabla1 = 100, tabla2 = 50"));
    fila(2, QStringLiteral("tabla1 = 200"));
    menu(w, "actualizar");

    // Queues the password and, unless `porcentaje` is a null string, the percentage too. A null
    // string means the prompt is not expected, so no answer is left waiting for it. Returns the
    // commission stored for the centre afterwards, which shows whether the change went through.
    const auto cambio = [&](const QString &clave, const QString &porcentaje) {
        guion->limpiar();
        guion->responder(Respuesta::Si);
        guion->escribir(clave);
        if (!porcentaje.isNull())
            guion->escribir(porcentaje);
        menu(w, "cpm");
        return cn->escalar(QStringLiteral("SELECT por_remate FROM grupos WHERE grupo = 'CH1'"))
            .aTexto();
    };
    // An empty password never passes (not even against an empty stored one), nor another
    // centre's manager's, nor a ticket seller's: the percentage is not even asked for.
    for (const char *clave : {"", "mala", "otra", "taq"}) {
        EXPECT_EQ(cambio(QString::fromLatin1(clave), QString()), QStringLiteral("10"));
        // Two boxes are the confirmation and the password prompt. A third would mean that the
        // percentage had been asked for, or a further message shown, after a wrong password.
        ASSERT_EQ(guion->cajas().size(), 2u) << clave;
        EXPECT_TRUE(guion->cajas()[1].oculto);
        EXPECT_EQ(guion->cajas()[1].texto, QStringLiteral("Ingrese la clave de seguridad "));
    }
    // A percentage that is no number is refused.
    EXPECT_EQ(cambio(QStringLiteral("ger-1"), QStringLiteral("doce")), QStringLiteral("10"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Critico);

    // The comma typed is read as the decimal separator, and the database gives the value back with
    // a point. The session's own copy must change as well, as the next check shows, or it would
    // disagree with the centre's row.
    EXPECT_EQ(cambio(QStringLiteral("ger-1"), QStringLiteral("12,5")), QStringLiteral("12.5"));
    EXPECT_EQ(Sesion::actual().Remate_por_remate, Decimal::desdeTexto("12.5").value());
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los cambios se han hecho con exito"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Modificacion de Parametros"));
    // The pools at 12.5 % by the rule of a load, deductions included: 300 - 37.5 - 100 and
    // 50 - 6.25; the race's rows take the new percentage at once, and a reload agrees.
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("162,5"));
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t2"))->text(), QStringLiteral("43,75"));
    EXPECT_EQ(valores(QStringLiteral("porcentaje")), QSet<QString>{"12.5"});
    menu(w, "actualizar");
    EXPECT_EQ(valores(QStringLiteral("porcentaje")), QSet<QString>{"12.5"});
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("162,5"));
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t2"))->text(), QStringLiteral("43,75"));
}

// What the house fill shows is what it stores, in the buyer columns it fills and no other:
// a reload (F5) brings back the house, not the buyers it replaced.
TEST_F(AccionesTablero, TodosLosCaballosParaLaCasa)
{
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    // Three different buyers on horse 1 show which columns the fill touches: the first two are
    // replaced and "Luis" in `mesa3` must survive.
    fila(1, QStringLiteral("mesa1 = 'José', mesa2 = 'María', mesa3 = 'Luis'"));
    menu(w, "actualizar");
    guion->responder(Respuesta::Si);
    menu(w, "dupli_menu");
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa1"), i)->text(), QStringLiteral("casa"));
        EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa2"), i)->text(), QStringLiteral("casa"));
        EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), i)->palette().color(QPalette::Base),
                  QColor(255, 255, 128));
    }
    // Index 9 is the tenth row of the grid, past the last of the nine horses. It must stay empty,
    // since the fill goes by the race's horses and not by the cells on screen.
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa1"), 9)->text().isEmpty());
    EXPECT_EQ(valores(QStringLiteral("mesa1")), QSet<QString>{"casa"});
    EXPECT_EQ(valores(QStringLiteral("mesa2")), QSet<QString>{"casa"});
    // The set holds the distinct values: "Luis" from horse 1 and the empty buyer of the other
    // eight.
    EXPECT_EQ(valores(QStringLiteral("mesa3")), QSet<QString>({"", "Luis"}));
    menu(w, "actualizar");
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa1"), 0)->text(), QStringLiteral("casa"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa2"), 0)->text(), QStringLiteral("casa"));
}

// ---- Invalidating and restoring ---------------------------------------------------------

TEST_F(AccionesTablero, InvalidarYRestaurarUnCaballo)
{
    // Clicks on the number of horse 4 and follows its row. Controls and the lists from columna()
    // count from 0, so horse 4 is index 3 throughout, while fila() takes the horse number itself.
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    fila(4, QStringLiteral("tabla1 = 500, mesa1 = 'Juan', tabla2 = 250, mesa2 = 'Ana', "
                           "tablacasa = 30, tabla3 = 70, mesa3 = 'Luis'"));
    menu(w, "actualizar");
    QLabel *numero = etiqueta(w, QStringLiteral("Label_numero(3)"));
    auto *pulsable = numero->findChild<Pulsable *>();
    ASSERT_NE(pulsable, nullptr);

    // A double click restores without invalidating first: the bids stay.
    QTest::mouseDClick(numero, Qt::LeftButton);
    // A single click is held pending until it is clear that no second one follows.
    // dispararClicPendiente() runs it at once and tells whether there was one; false here proves
    // that the double click did not also invalidate the horse.
    EXPECT_FALSE(pulsable->dispararClicPendiente());
    EXPECT_EQ(columna(QStringLiteral("tabla1")).at(3), QStringLiteral("500"));
    EXPECT_EQ(columna(QStringLiteral("mesa2")).at(3), QStringLiteral("Ana"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), 3)->text(), QStringLiteral("500"));

    // A click invalidates the horse in the big table only.
    QTest::mouseClick(numero, Qt::LeftButton);
    EXPECT_TRUE(pulsable->dispararClicPendiente());
    TextBox *eti = caja(w, QStringLiteral("Text_ETI_RET"), 3);
    EXPECT_TRUE(eti->isVisible());
    EXPECT_EQ(eti->text(), QStringLiteral("INVALIDADO"));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), 3)->text().isEmpty());
    EXPECT_EQ(columna(QStringLiteral("tabla1")).at(3), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).at(3), QStringLiteral("INV"));
    EXPECT_EQ(columna(QStringLiteral("mesa2")).at(3), QStringLiteral("INV"));
    EXPECT_EQ(columna(QStringLiteral("tablacasa")).at(3), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("invalidado")).at(3), QStringLiteral("1"));
    // Horse 4 also has a bid in the small table. That bid and `invalidado2` must come through
    // unchanged, as the invalidation covers one table only.
    EXPECT_EQ(columna(QStringLiteral("tabla3")).at(3), QStringLiteral("70"));
    EXPECT_EQ(columna(QStringLiteral("invalidado2")).at(3), QStringLiteral("0"));

    // The horse's buyers typed again stay when it is restored.
    fila(4, QStringLiteral("mesa1 = 'Pedro', tabla1 = 400"));
    // The new buyer was written to the database without a reload, so the cells on screen are out
    // of date at this point. Restoring must clear the mark without writing those cells back, or
    // "Pedro" and 400 would be lost.
    QTest::mouseDClick(numero, Qt::LeftButton);
    EXPECT_FALSE(pulsable->dispararClicPendiente());
    EXPECT_FALSE(eti->isVisible());
    EXPECT_EQ(caja(w, QStringLiteral("Text_Invalidado"), 3)->text(), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("invalidado")).at(3), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).at(3), QStringLiteral("Pedro"));
    EXPECT_EQ(columna(QStringLiteral("tabla1")).at(3), QStringLiteral("400"));
}

// ---- Tablazo ----------------------------------------------------------------------------

TEST_F(AccionesTablero, TablazoSembradoSoloIluminaLosCaballosDeLaCarrera)
{
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    menu(w, "tablazo_menu");
    EXPECT_TRUE(marco(w, QStringLiteral("Frame_Tablazo"))->isVisible());
    auto *timer4 = w->findChild<Temporizador *>(QStringLiteral("Timer4"));
    auto *timer5 = w->findChild<Temporizador *>(QStringLiteral("Timer5"));
    QLabel *ganador = etiqueta(w, QStringLiteral("Label_Cab_Tab_Win"));

    // Runs a whole draw from a given seed and returns its number of steps with the winner's text,
    // so two runs can be compared as one value. The board's generator has to be seeded before the
    // click that starts the draw.
    const auto sorteo = [&](quint32 semilla) {
        subasta::sembrarAzarTablero(semilla);
        boton(w, QStringLiteral("Command11"))->click();
        EXPECT_TRUE(timer4->Enabled());
        int pasos = 0;
        // Fires the timer by hand, so the test does not depend on real time. The cap of 400 lies
        // above the 300 allowed below: a draw that fails to stop ends the loop and fails the check
        // instead of hanging the test.
        while (timer4->Enabled() && pasos < 400) {
            timer4->disparar();
            ++pasos;
            // Every step lights one of the race's nine horses, never a label beyond.
            int encendidas = 0;
            // Looks at all 14 labels, not just the nine in use, and recognises the lit one by its
            // background colour. The count after the loop also catches a step that leaves the
            // previous label lit.
            for (int k = 0; k < 14; ++k) {
                const bool lit = fondo(etiqueta(w, QStringLiteral("Label_Cab_Tab(%1)").arg(k)))
                                 == QColor(34, 160, 208);
                EXPECT_FALSE(lit && k >= 9) << k;
                encendidas += lit ? 1 : 0;
            }
            EXPECT_EQ(encendidas, 1);
        }
        EXPECT_GE(pasos, 1);
        EXPECT_LE(pasos, 300);
        // The draw's end starts the blinking timer and shows the winner's frame.
        EXPECT_TRUE(timer5->Enabled());
        EXPECT_TRUE(marco(w, QStringLiteral("Frame_Win"))->isVisible());
        return std::pair{pasos, ganador->text()};
    };
    const auto primero = sorteo(7);
    const int numero = primero.second.toInt();
    EXPECT_GE(numero, 1);
    EXPECT_LE(numero, 9);
    // The same seed draws the same horse after the same steps.
    EXPECT_EQ(sorteo(7), primero);

    // "VAL" by hand after the end lights another label; the announced horse stays.
    boton(w, QStringLiteral("Command12"))->click();
    EXPECT_EQ(ganador->text(), primero.second);

    // Closing hides the frame and stops the blinking.
    QTest::mouseClick(etiqueta(w, QStringLiteral("Image6")), Qt::LeftButton);
    EXPECT_FALSE(marco(w, QStringLiteral("Frame_Tablazo"))->isVisible());
    EXPECT_FALSE(timer5->Enabled());

    // A current race without horses is refused: no draw starts.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 7"));
    menu(w, "tablazo_menu");
    boton(w, QStringLiteral("Command11"))->click();
    EXPECT_FALSE(timer4->Enabled());
    EXPECT_FALSE(marco(w, QStringLiteral("Frame_Win"))->isVisible());
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("EL TABLAZO"));
    // After a refused draw there is nothing to step through, so a step by hand must light no label
    // at all.
    boton(w, QStringLiteral("Command12"))->click();
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(fondo(etiqueta(w, QStringLiteral("Label_Cab_Tab(%1)").arg(k))), Qt::white);
}

// Checks the draw without a board. A race of no horses cannot start, and a step without a started
// draw gives -1 instead of an index.
TEST(SorteoTablazo, NuncaPasaDeLasEtiquetasNiQuedaSinFin)
{
    subasta::SorteoTablazo s;
    EXPECT_FALSE(s.iniciar(0));
    EXPECT_EQ(s.paso(), -1);
    // A race of 20 horses draws among the 14 labels.
    for (quint32 semilla = 0; semilla < 50; ++semilla) {
        // Fifty seeds vary the length and the path of the draw, and seeding each time makes a
        // failure repeatable. The inner loop has no cap, so it relies on `terminado()` turning
        // true.
        subasta::sembrarAzarTablero(semilla);
        ASSERT_TRUE(s.iniciar(20));
        EXPECT_EQ(s.caballos(), 14);
        EXPECT_GE(s.pasos(), 1);
        while (!s.terminado()) {
            const int i = s.paso();
            ASSERT_GE(i, 0);
            ASSERT_LT(i, 14);
        }
        // The winner is the label the draw stopped on, so what is announced agrees with what is
        // lit.
        EXPECT_EQ(s.ganador(), s.indice());
    }
}

// ---- Navigation, opening a race, rounding, banner ---------------------------------------

TEST_F(AccionesTablero, NavegacionEntreCarreras)
{
    // Races 1, 2 and 3 get 4, 6 and 9 horses. The different sizes let the labels and row counts
    // show which race was really loaded: "Caballo 6" at index 5 is the last horse of race 2.
    b->carrera({.carrera = 1, .caballos = 4});
    b->carrera({.carrera = 2, .caballos = 6});
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    QLabel *carrera = etiqueta(w, QStringLiteral("Label_carrera"));
    QLabel *izquierda = etiqueta(w, QStringLiteral("Btn_Left"));
    QTest::mouseClick(izquierda, Qt::LeftButton);
    EXPECT_EQ(carrera->text(), QStringLiteral("2"));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_caballos(5)"))->text(),
              QStringLiteral("Caballo 6"));
    QTest::mouseClick(izquierda, Qt::LeftButton);
    EXPECT_EQ(carrera->text(), QStringLiteral("1"));
    // Already at race 1, a further step back is refused with a message and the number stays.
    QTest::mouseClick(izquierda, Qt::LeftButton);
    EXPECT_EQ(carrera->text(), QStringLiteral("1"));
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("NO SE PUEDE IR MAS ATRAS"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VALIDACIÓN DE DATOS"));

    // A chosen race stays while the current race moves on.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 4"));
    // This tick is where the board could notice that the current race is now 4. It must not
    // follow, because the user moved to race 1 by choice.
    disparar(w, "Timer1");
    EXPECT_EQ(carrera->text(), QStringLiteral("1"));
    // The small table on screen: the arrow goes back to the big table of the next race.
    menu(w, "vertablatita_menu");
    QTest::mouseClick(etiqueta(w, QStringLiteral("Btn_Right")), Qt::LeftButton);
    EXPECT_EQ(carrera->text(), QStringLiteral("2"));
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Label_Tablita"))->isHidden());
    // Race 2 had no auction rows set up by the test; six of them show that visiting a race creates
    // its rows.
    EXPECT_EQ(columna(QStringLiteral("id_carrera"), 2).size(), 6);

    menu(w, "menu_vac"); // the current race less one
    EXPECT_EQ(carrera->text(), QStringLiteral("3"));
    // The current race is 4 by now, so "previous" gave 3 and this gives 4, whatever race was on
    // screen before.
    menu(w, "vvc");
    EXPECT_EQ(carrera->text(), QStringLiteral("4"));
}

// Opens a race of another racecourse through the two lists. The data includes entries that must be
// left out: a racecourse with `estatus` 0 and race 6 with `venta_rm` 0.
TEST_F(AccionesTablero, AbrirUnaCarreraFutura)
{
    b->hipodromo({.hipodromo = QStringLiteral("Valencia"), .id_hipodromo = 2});
    b->hipodromo({.hipodromo = QStringLiteral("Cerrado"), .estatus = 0, .id_hipodromo = 3});
    b->carrera({.carrera = 5, .id_hipodromo = 2, .caballos = 7});
    b->carrera({.carrera = 6, .id_hipodromo = 2, .caballos = 5, .venta_rm = 0});
    b->carrera({.carrera = 8, .id_hipodromo = 2, .caballos = 3});
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    menu(w, "ac_menu");
    QFrame *frame = marco(w, QStringLiteral("Frame_OpenRace"));
    EXPECT_TRUE(frame->isVisible());
    auto *hipodromo = w->findChild<QComboBox *>(QStringLiteral("Combo_Hipodromo"));
    auto *carreras = w->findChild<QComboBox *>(QStringLiteral("Combo_C_hip"));
    // The racecourse list is filled when it takes the focus, so this has to come before its items
    // are read.
    hipodromo->setFocus(Qt::MouseFocusReason);
    QStringList nombres;
    for (int i = 0; i < hipodromo->count(); ++i)
        nombres << hipodromo->itemText(i);
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("La Rinconada"), QStringLiteral("Valencia")}));
    // setCurrentIndex() alone does not emit `activated`, which Qt reserves for a choice by the
    // user. The signal is therefore emitted by hand to make the race list fill.
    hipodromo->setCurrentIndex(1);
    emit hipodromo->activated(1);
    QStringList lista;
    for (int i = 0; i < carreras->count(); ++i)
        lista << carreras->itemText(i);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("5"), QStringLiteral("8")}));
    carreras->setCurrentIndex(0);
    boton(w, QStringLiteral("Bton_AbriC"))->click();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("5"));
    // Race 5 has seven horses, so seven rows show that opening it created the whole race and not
    // just the number on the label.
    EXPECT_EQ(columna(QStringLiteral("id_carrera"), 5).size(), 7);
}

// On every board, "Abrir Futura Carrera" (F3) with the mouse only: the racecourse picked in its
// list stays, its open races fill the race list, and the race picked there opens.
TEST_F(AccionesTablero, AbrirUnaCarreraFuturaConElRaton)
{
    b->hipodromo({.hipodromo = QStringLiteral("Valencia"), .id_hipodromo = 2});
    b->carrera({.carrera = 5, .id_hipodromo = 2, .caballos = 7});
    b->carrera({.carrera = 8, .id_hipodromo = 2, .caballos = 3});
    const struct
    {
        const char *pantalla;
        int subastas;
    } tableros[] = {{"Form_Subasta_2T", 2}, {"Form_Subasta_2T_800", 2},
                    {"Form_Subasta_3T", 3}, {"Form_Subasta_4T", 4},
                    {"Form_Subasta_5T", 5}, {"Form_SubastaINT_2T", 10}};
    for (const auto &t : tableros) {
        SCOPED_TRACE(t.pantalla);
        // The boards share one database. Without this, the rows made by the previous board would
        // satisfy the count at the end of the loop even if this board opened nothing.
        cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate WHERE carrera = 8"));
        centro(QStringLiteral("subastas"), t.subastas);
        Form_Subasta *w = abrir(QString::fromLatin1(t.pantalla));
        ASSERT_NE(w, nullptr);
        QAction *f3 = nullptr;
        // Finds the command by its shortcut, so the loop does not depend on the action having the
        // same name in each design.
        for (QAction *a : w->findChildren<QAction *>()) {
            if (a->shortcut() == QKeySequence(Qt::Key_F3))
                f3 = a;
        }
        ASSERT_NE(f3, nullptr);
        f3->trigger();
        auto *hipodromo = w->findChild<QComboBox *>(QStringLiteral("Combo_Hipodromo"));
        auto *carreras = w->findChild<QComboBox *>(QStringLiteral("Combo_C_hip"));
        ASSERT_TRUE(hipodromo && carreras);
        ASSERT_TRUE(hipodromo->isVisible());
        ASSERT_TRUE(entrarYElegir(hipodromo, QStringLiteral("Valencia")));
        EXPECT_EQ(hipodromo->currentText(), QStringLiteral("Valencia"));
        QStringList lista;
        for (int i = 0; i < carreras->count(); ++i)
            lista << carreras->itemText(i);
        EXPECT_EQ(lista, (QStringList{QStringLiteral("5"), QStringLiteral("8")}));
        ASSERT_TRUE(entrarYElegir(carreras, QStringLiteral("8")));
        // Entering the race list moves the focus away from the racecourse list. The choice made
        // there has to survive that move, or the wrong racecourse's race would be opened.
        EXPECT_EQ(hipodromo->currentText(), QStringLiteral("Valencia"));
        QTest::mouseClick(boton(w, QStringLiteral("Bton_AbriC")), Qt::LeftButton);
        EXPECT_EQ(columna(QStringLiteral("id_carrera"), 8).size(), 3);
        // Unloads the board and runs its deferred deletion before the next design opens, so that
        // no control of this one is left behind.
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Clicking the total asks for a rounded figure and stores as the pot whatever is missing between
// the pools and that figure. The pools themselves do not move.
TEST_F(AccionesTablero, RedondearElTotalCambiaElPoteDeLaTablaEnPantalla)
{
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    // Pools 1250 (1500 less 10 % less 100, and 0) and a pot of 100.
    fila(1, QStringLiteral("tabla1 = 1500"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 100, pote2 = 3"));
    menu(w, "actualizar");
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("1250"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("Bs 1.350,00"));

    const struct
    {
        const char *tecleado;
        const char *pote;
        const char *total;
    } casos[] = {{"palabra", "100", "Bs 1.350,00"},
                 {"1300", "50", "Bs 1.300,00"},
                 {"40000", "38750", "Bs 40.000,00"}};
    // The cases run on the same board, each starting from the pot of the one before. The pot is
    // replaced, not added to: 1300 - 1250 = 50, then 40000 - 1250 = 38750 with the 50 gone. A word
    // instead of a number leaves pot and total alone.
    for (const auto &c : casos) {
        guion->escribir(QString::fromLatin1(c.tecleado));
        QTest::mouseClick(etiqueta(w, QStringLiteral("Label2")), Qt::LeftButton);
        EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QString::fromLatin1(c.pote)})
            << c.tecleado;
        EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(),
                  QString::fromLatin1(c.total));
    }
    EXPECT_EQ(guion->cajas().front().titulo, QStringLiteral("REDONDEAR REMATE"));
    // The big table was on screen, so the small table's pot keeps its 3.
    EXPECT_EQ(valores(QStringLiteral("pote2")), QSet<QString>{"3"});
}

// Follows the centre's message from its appearance to its removal. The message is set and the
// auction closed before the board opens; Timer2 then brings up the banner and Timer3 runs while it
// shows.
TEST_F(AccionesTablero, ElMensajeDelCentroMientrasLaCarreraEstaCerrada)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    centro(QStringLiteral("mensajech"), QStringLiteral("Cierre a las 5"));
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    disparar(w, "Timer2");
    QFrame *banner = marco(w, QStringLiteral("Frame_Mensaje"));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(etiqueta(w, QStringLiteral("Text_Mensaje"))->text(),
              QStringLiteral("Cierre a las 5"));
    EXPECT_TRUE(w->findChild<Temporizador *>(QStringLiteral("Timer3"))->Enabled());
    disparar(w, "Timer3");

    QTest::mouseClick(etiqueta(w, QStringLiteral("Image5")), Qt::LeftButton);
    EXPECT_FALSE(banner->isVisible());
    // Closing the banner also clears the stored text. Qt treats a null and an empty string as
    // equal, so this accepts either form in the column.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT mensajech FROM grupos WHERE grupo = 'CH1'"))
                  .aTexto(),
              QString());
    // With the text gone, the next tick finds nothing to show. It stops both timers as well as
    // leaving the banner hidden.
    disparar(w, "Timer2");
    EXPECT_FALSE(banner->isVisible());
    EXPECT_FALSE(w->findChild<Temporizador *>(QStringLiteral("Timer2"))->Enabled());
    EXPECT_FALSE(w->findChild<Temporizador *>(QStringLiteral("Timer3"))->Enabled());
}

// Compares captions and shortcuts exactly, down to double and trailing spaces. An empty key
// sequence in the table means that the entry must have no shortcut, not that it goes unchecked.
TEST_F(AccionesTablero, MenusConSusTeclasYLaCalculadoraDeLaInstalacion)
{
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *control;
        const char *texto;
        QKeySequence tecla;
    } casos[] = {
        {"cpm", "Cambiar Porncentaje del Remate", {}},
        {"cal_menu", "Calculadora", {}},
        {"salirsubasta_menu", "Salir Subasta", {}},
        {"tablazo_menu", "Tablazo", Qt::Key_F7},
        {"actualizar", "Actualizar", Qt::Key_F5},
        {"dupli_menu", "Poner todos los caballos  para la casa", {}},
        {"vertablatita_menu", "Ver Tablita", Qt::Key_F9},
        {"vtg_menu", "Ver Tabla Grande", Qt::Key_F11},
        {"ammmenu", "Aplicar Pago minimo de la Subasta", Qt::Key_F6},
        {"ac_menu", "Abrir Futura Carrera", Qt::Key_F3},
        {"menu_vac", "Ver Carrera Anterior", Qt::Key_F12},
        {"vvc", "Ver Carrera Actual", Qt::Key_F2},
        {"reporte_menu", "Reporte de la Carrera ", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"rpt_dia", "Reporte del Dia", QKeySequence(Qt::CTRL | Qt::Key_F)},
    };
    for (const auto &c : casos) {
        auto *a = w->findChild<QAction *>(QString::fromLatin1(c.control));
        ASSERT_NE(a, nullptr) << c.control;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.texto));
        EXPECT_EQ(a->shortcut(), c.tecla) << c.control;
        EXPECT_TRUE(a->isEnabled()) << c.control;
    }
    // A calculator that cannot be started, by the menu or its picture, says why.
    const struct
    {
        const char *ajuste;
        QString mensaje;
    } calculadoras[] = {
        {"/nonexistent/calculadora --modo basico",
         QStringLiteral("No se pudo abrir la calculadora: el programa "
                        "\"/nonexistent/calculadora\" no está instalado. Instálelo o indique "
                        "otro en el ajuste programas/calculadora.")},
        {"", QStringLiteral("No hay ninguna calculadora configurada: indíquela en el ajuste "
                            "programas/calculadora.")},
    };
    for (const auto &c : calculadoras) {
        // Set while the board is already open, so the board has to read the setting at the moment
        // of the click. The message for the first case names the program only, without its
        // arguments.
        Ajustes::instancia().fijar(QStringLiteral("programas/calculadora"),
                                   QString::fromLatin1(c.ajuste));
        guion->limpiar();
        menu(w, "cal_menu");
        QTest::mouseClick(etiqueta(w, QStringLiteral("Image2")), Qt::LeftButton);
        // One box from the menu entry and one from the picture. Both routes must give the same
        // text and title.
        ASSERT_EQ(guion->cajas().size(), 2u) << c.ajuste;
        for (const auto &caja : guion->cajas()) {
            EXPECT_EQ(caja.texto, c.mensaje);
            EXPECT_EQ(caja.titulo, QStringLiteral("Calculadora"));
        }
    }
    EXPECT_TRUE(w->isVisible());
}

// Race 4 is put on screen while race 3 stays the current one, first closed and then open. The
// closed race must keep its buyer, and the open one must be filled instead of the current race.
TEST_F(AccionesTablero, LaCasaLlenaLaCarreraEnPantallaYUnaCarreraCerradaNoCambiaCompradores)
{
    b->carrera({.carrera = 4, .caballos = 5});
    // Creates race 4's rows before the board opens, so that a buyer can be stored in them and be
    // there when the board first shows the race.
    subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH1"), QStringLiteral("2026-12-05"),
                                       4, 10);
    fila(1, QStringLiteral("mesa1 = 'Ana'"), 4);
    cn->ejecutar(QStringLiteral("UPDATE carreras SET venta_rm = 0 WHERE carrera = 4"));
    Form_Subasta *w = abrirConFilas();
    ASSERT_NE(w, nullptr);
    w->Btn_Right_Click(); // race 4 on screen, closed; the current race still 3
    ASSERT_EQ(etiqueta(w, QStringLiteral("Label_estado"))->text(), QStringLiteral("CERRADO"));
    TextBox *mesa = caja(w, QStringLiteral("Text_Mesa1"), 0);
    ASSERT_EQ(mesa->text(), QStringLiteral("Ana"));
    mesa->setFocus(Qt::MouseFocusReason);
    // Enter confirms a cell and could store a buyer, so on a closed race it must leave the name as
    // it is.
    QTest::keyClick(mesa, Qt::Key_Return);
    EXPECT_EQ(mesa->text(), QStringLiteral("Ana"));
    // The Yes is queued so that a confirmation, if one appears, cannot be what holds the fill
    // back: the closed state has to do it.
    guion->responder(Respuesta::Si);
    menu(w, "dupli_menu");
    EXPECT_EQ(mesa->text(), QStringLiteral("Ana"));

    cn->ejecutar(QStringLiteral("UPDATE carreras SET venta_rm = 1 WHERE carrera = 4"));
    // The race was reopened only in the database. This tick lets the board read the new state
    // before the fill is tried again.
    disparar(w, "Timer1");
    guion->responder(Respuesta::Si);
    menu(w, "dupli_menu");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa2"), i)->text(), QStringLiteral("casa"));
    // Race 4 has five horses, so index 5 is the first row beyond it. Filling by the nine horses of
    // race 3 would have put the house here.
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa2"), 5)->text().isEmpty());
}
