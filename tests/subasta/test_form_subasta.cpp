/*
 * Drives the auction board through its widgets, menu actions and timers, then checks the result
 * both on screen and in the carreras_remate table. A typical case prepares the database, opens the
 * board with abrir(), types with escribir(), and commits with Return or salir(). Changes by other
 * users are simulated with direct SQL, which the board sees after the actualizar action or a
 * Timer1 tick fired by disparar(). Session level and centre settings must be in place before the
 * load that reads them. Grid rows count from 0, so horse n sits on row n - 1.
 */
#include "tablero_prueba.h"

#include "subasta/diseno_tablero.h"

#include <QAction>
#include <QFrame>

using subasta::Form_Subasta;
using subasta::TableroRemate;

// The empty body is enough: TEST_F needs a class whose name becomes the suite name, and the
// helpers used below are inherited from the base fixture.
class FormSubasta : public TableroPrueba
{};

// The race has nine horses, so row 8 is the last one with a name and row 9 is blank. Opening the
// board at this level also creates one carreras_remate row per horse, which the later cases rely
// on before they run an UPDATE on that table.
TEST_F(FormSubasta, AbreLaCarreraActualConSusFilasYColores)
{
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("3"));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_Barner(1)"))->text(),
              QStringLiteral(" C.H. Centro Uno "));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_Hipodromo"))->text(),
              QStringLiteral("La Rinconada"));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_caballos(8)"))->text(),
              QStringLiteral("Caballo 9"));
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Label_caballos(9)"))->text().isEmpty());
    // A price of zero is shown as an empty cell, while the totals show a zero. The table total
    // also stays at 0 here instead of going negative, although a table with bids has a flat 100
    // taken off.
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), 0)->text().isEmpty());
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("0"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("Bs 0,00"));
    EXPECT_EQ(columna(QStringLiteral("id_carrera")).size(), 9);
    EXPECT_EQ(fondo(w->findChild<QFrame *>(QStringLiteral("Frame_principal"))),
              QColor(35, 109, 87));
    EXPECT_EQ(fondo(etiqueta(w, QStringLiteral("Label3"))), QColor(35, 109, 87));
    EXPECT_FALSE(w->findChild<QAction *>(QStringLiteral("ccc_menu"))->isVisible());
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Label_Tablita"))->isHidden());
}

// Covers both ways of committing a cell, Return and losing the focus, and then the way back from
// the database to a fresh board. Prices are typed with a decimal comma and stored with a point.
TEST_F(FormSubasta, CadaCeldaSeEscribeAlSalirYOtraPizarraLaLee)
{
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 0);
    escribir(precio, QStringLiteral("1500,5"));
    salir(precio);
    // A price below one is stored as 0, whereas the ,5 of 1500,5 is kept. The second board
    // therefore shows this cell empty.
    escribir(caja(w, QStringLiteral("Text_Tabla1"), 1), QStringLiteral("0,5"));
    salir(caja(w, QStringLiteral("Text_Tabla1"), 1));
    TextBox *mesa = caja(w, QStringLiteral("Text_Mesa1"), 0);
    // A lone c confirmed with Return is expanded to casa. The buyer CASA further down is committed
    // by leaving the cell and keeps its capitals.
    escribir(mesa, QStringLiteral("c"));
    QTest::keyClick(mesa, Qt::Key_Return);
    TextBox *mesa2 = caja(w, QStringLiteral("Text_Mesa2"), 2);
    escribir(mesa2, QStringLiteral("CASA"));
    salir(mesa2);
    TextBox *pote = caja(w, QStringLiteral("Text_Pote"));
    escribir(pote, QStringLiteral("-300"));
    QTest::keyClick(pote, Qt::Key_Return);

    EXPECT_EQ(columna(QStringLiteral("tabla1")).mid(0, 2),
              (QStringList{QStringLiteral("1500.5"), QStringLiteral("0")}));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).first(), QStringLiteral("casa"));
    EXPECT_EQ(columna(QStringLiteral("mesa2")).at(2), QStringLiteral("CASA"));
    // valores() gives a set, so a single element means that every row read holds the same pot: the
    // amount is repeated on each horse's row, not kept on the first one.
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"-300"});
    EXPECT_EQ(precio->palette().color(QPalette::Base), QColor(255, 255, 128));
    // 1500,5 (0,5 counts 0) less 10 % less 100; the pot of -300 is taken off the total.
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("1250,45"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("Bs 950,45"));

    // A second board of the centre reads what the first one wrote.
    Form_Subasta otra(subasta::diseno2T());
    otra.Show();
    EXPECT_EQ(caja(&otra, QStringLiteral("Text_Tabla1"), 0)->text(), QStringLiteral("1500,5"));
    EXPECT_TRUE(caja(&otra, QStringLiteral("Text_Tabla1"), 1)->text().isEmpty());
    EXPECT_EQ(caja(&otra, QStringLiteral("Text_Mesa1"), 0)->text(), QStringLiteral("casa"));
    EXPECT_EQ(caja(&otra, QStringLiteral("Text_Pote"))->text(), QStringLiteral("-300"));
    EXPECT_EQ(caja(&otra, QStringLiteral("text_total_t1"))->text(), QStringLiteral("1250,45"));
    otra.Unload();
}

// With no_aut_3t at 1, confirming a first-round price proposes half of it for the second round,
// and confirming the house as first buyer copies it to the second buyer.
TEST_F(FormSubasta, PrecioYCompradorAutomaticosDeLaSegundaTanda)
{
    // Set before abrir() because the mode is read when the board loads; a later change needs a
    // reload, as the second half of this case does.
    centro(QStringLiteral("no_aut_3t"), 1);
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    const struct
    {
        int fila;
        const char *precio;
        const char *mitad;
    } casos[] = {{0, "15", "8"}, {1, "15,5", "7,75"}, {2, "", ""}};
    for (const auto &c : casos) {
        TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), c.fila);
        escribir(p, QString::fromLatin1(c.precio));
        QTest::keyClick(p, Qt::Key_Return);
        EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla2"), c.fila)->text(),
                  QString::fromLatin1(c.mitad));
        // Return also moves on to the buyer of the same row, so filling the second price must not
        // pull the focus to the second round.
        EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa1"), c.fila)->hasFocus());
    }
    EXPECT_EQ(columna(QStringLiteral("tabla2")).mid(0, 3),
              (QStringList{QStringLiteral("8"), QStringLiteral("7.75"), QStringLiteral("0")}));
    TextBox *mesa = caja(w, QStringLiteral("Text_Mesa1"), 0);
    escribir(mesa, QStringLiteral("CASA"));
    QTest::keyClick(mesa, Qt::Key_Return);
    EXPECT_EQ(mesa->text(), QStringLiteral("casa"));
    EXPECT_EQ(columna(QStringLiteral("mesa2")).first(), QStringLiteral("casa"));

    // Mode 2 fills only on the big table (the mode comes with a load of the big table).
    centro(QStringLiteral("no_aut_3t"), 2);
    // The order matters: the reload on the big table picks up mode 2, and the switch to the small
    // table comes after it. Row 4 has had no price typed, so an empty second cell proves that
    // nothing was proposed.
    menu(w, "actualizar");
    menu(w, "vertablatita_menu");
    TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), 4);
    escribir(p, QStringLiteral("20"));
    QTest::keyClick(p, Qt::Key_Return);
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla2"), 4)->text().isEmpty());
}

// Return goes from a buyer to the next row's price, from the end of the first round to the top of
// the second, and from the last row of the second round to the pot.
TEST_F(FormSubasta, ElCursorSaltaLosCaballosRetiradosEInvalidados)
{
    // Horses 3, 5 and 6 are rows 2, 4 and 5. The withdrawal is set on the race card before
    // opening, while the invalidation below has to wait, since the carreras_remate rows it updates
    // are created by the opening.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE nu_caballo IN (3, 5, 6)"));
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET invalidado = 1 WHERE nu_caballo = 9"));
    menu(w, "actualizar");
    const struct
    {
        const char *desde;
        int fila;
        const char *hacia;
        int filaDestino;
    } casos[] = {
        {"Text_Mesa1", 0, "Text_Tabla1", 1},
        {"Text_Mesa1", 1, "Text_Tabla1", 3},  // row 2 withdrawn
        {"Text_Mesa1", 3, "Text_Mesa1", 3},   // rows 4 and 5 withdrawn: it stays
        {"Text_Mesa1", 6, "Text_Tabla1", 7},
        {"Text_Mesa1", 7, "Text_Tabla2", 0},  // row 8 invalidated, then no horse
        {"Text_Mesa1", 13, "Text_Tabla2", 0},
        {"Text_Mesa2", 1, "Text_Tabla2", 3},
        {"Text_Mesa2", 10, "Text_Tabla2", 11}, // rows without a horse too
        {"Text_Mesa2", 13, "Text_Pote", -1},
    };
    for (const auto &c : casos) {
        TextBox *desde = caja(w, QString::fromLatin1(c.desde), c.fila);
        // Focus is set directly so that each case starts from its own cell, independent of where
        // the previous one ended.
        desde->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(desde, Qt::Key_Return);
        EXPECT_TRUE(caja(w, QString::fromLatin1(c.hacia), c.filaDestino)->hasFocus())
            << c.desde << c.fila;
    }
    EXPECT_TRUE(caja(w, QStringLiteral("Text_ETI_RET"), 2)->isVisible());
    EXPECT_EQ(caja(w, QStringLiteral("Text_ETI_RET"), 2)->text(), QStringLiteral("RETIRADO"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_ETI_RET"), 8)->text(), QStringLiteral("INVALIDADO"));
    EXPECT_FALSE(caja(w, QStringLiteral("Text_Tabla1"), 2)->isEnabled());

    // Arrows and Backspace in an empty cell.
    TextBox *t = caja(w, QStringLiteral("Text_Tabla2"), 1);
    // The three keys form a chain in which each step starts where the last one arrived: price of
    // the second round, buyer of the first on the same row, the buyer above, then back to that
    // row's price.
    t->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(t, Qt::Key_Left);
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa1"), 1)->hasFocus());
    QTest::keyClick(caja(w, QStringLiteral("Text_Mesa1"), 1), Qt::Key_Up);
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa1"), 0)->hasFocus());
    QTest::keyClick(caja(w, QStringLiteral("Text_Mesa1"), 0), Qt::Key_Backspace);
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), 0)->hasFocus());
}

// A withdrawal found on a refresh wipes the horse's bids from the screen and from the database.
// Columns of both tables are checked, because the small table is cleared too even though the big
// one is on display.
TEST_F(FormSubasta, UnRetiroEnLaTarjetaLimpiaLaFilaAlRefrescar)
{
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 500, mesa1 = 'Juan', "
                                "tabla3 = 70, mesa4 = 'Ana' WHERE nu_caballo = 2"));
    // Loads the bids first, so that the empty cell checked after the tick is known to have been
    // cleared and not just never filled.
    menu(w, "actualizar");
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), 1)->text(), QStringLiteral("500"));
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE nu_caballo = 2"));
    disparar(w, "Timer1");
    TextBox *eti = caja(w, QStringLiteral("Text_ETI_RET"), 1);
    EXPECT_TRUE(eti->isVisible());
    EXPECT_EQ(eti->palette().color(QPalette::Base), QColor(0, 0, 192));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), 1)->text().isEmpty());
    for (const char *c : {"tabla1", "tabla3"})
        EXPECT_EQ(columna(QString::fromLatin1(c)).at(1), QStringLiteral("0")) << c;
    for (const char *c : {"mesa1", "mesa4"})
        EXPECT_EQ(columna(QString::fromLatin1(c)).at(1), QString()) << c;
}

// For this level the grid still reacts to typing, but nothing reaches the database. The proof is a
// snapshot compared before and after every kind of edit.
TEST_F(FormSubasta, ElNivelSocioNoEscribeNadaYSigueLaSubasta)
{
    centro(QStringLiteral("no_aut_3t"), 1);
    // Must run before the level changes to Socio, which writes nothing and so could not create the
    // rows that the following UPDATEs need.
    TableroRemate(subasta::diseno2T()).cargar(0); // the auctioneer's board made the rows
    subasta::olvidarEstadosTablero();
    Sesion::actual().Sesion_nivel = QStringLiteral("Socio");
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 500, mesa1 = 'Juan' "
                                "WHERE nu_caballo = 2"));
    // Horse 2 now has a bid and is withdrawn, a state that a writing level would clean up on
    // loading. It gives the opening itself a reason to write, so the snapshot would expose it.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE nu_caballo = 2"));
    cn->ejecutar(QStringLiteral("UPDATE grupos SET por_remate = 15"));
    // Taken after the direct SQL above, so any difference later can come from the board alone.
    const QString antes = instantanea();

    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 0);
    escribir(precio, QStringLiteral("15"));
    QTest::keyClick(precio, Qt::Key_Return);
    TextBox *mesa = caja(w, QStringLiteral("Text_Mesa1"), 0);
    escribir(mesa, QStringLiteral("c"));
    QTest::keyClick(mesa, Qt::Key_Return);
    TextBox *pote = caja(w, QStringLiteral("Text_Pote"));
    escribir(pote, QStringLiteral("200"));
    QTest::keyClick(pote, Qt::Key_Return);
    salir(pote);
    menu(w, "ccc_menu");
    TextBox *casa = caja(w, QStringLiteral("Text_TablaCasa"), 0);
    escribir(casa, QStringLiteral("40"));
    salir(casa);
    // The proposed half, 8 for 15, still appears on screen: the automatic fill works in the cells
    // even when its result is not stored.
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla2"), 0)->text(), QStringLiteral("8"));
    EXPECT_EQ(instantanea(), antes);

    // It follows what the auctioneer writes every 10 seconds.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 700 WHERE nu_caballo = 1"));
    // The tick replaces the 15 typed locally with the stored 700, as this level's own entry was
    // never saved.
    disparar(w, "Timer1");
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), 0)->text(), QStringLiteral("700"));
    // The snapshot has one line per row, so nine line breaks mean that no row was added or lost.
    EXPECT_EQ(instantanea().count(u'\n'), 9);
}

// A closed race makes the cells read-only, down to row 13 and the pot, and keeps Timer2 running.
// Reopening has to undo each of these on the next Timer1 tick, without opening the board again.
TEST_F(FormSubasta, CarreraCerradaBloqueaLasCeldas)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    QLabel *estado = etiqueta(w, QStringLiteral("Label_estado"));
    EXPECT_EQ(estado->text(), QStringLiteral("CERRADO"));
    EXPECT_EQ(fondo(estado), QColor(255, 0, 0));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), 0)->isReadOnly());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa2"), 13)->isReadOnly());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Pote"))->isReadOnly());
    EXPECT_FALSE(etiqueta(w, QStringLiteral("Label_numero(0)"))->isEnabled());
    EXPECT_TRUE(w->findChild<Temporizador *>(QStringLiteral("Timer2"))->Enabled());

    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 1"));
    disparar(w, "Timer1");
    EXPECT_TRUE(estado->text().isEmpty());
    EXPECT_FALSE(caja(w, QStringLiteral("Text_Tabla1"), 0)->isReadOnly());
    EXPECT_FALSE(w->findChild<Temporizador *>(QStringLiteral("Timer2"))->Enabled());
}

// Both tables share the same boxes. On the small one Text_Tabla1 and Text_Tabla2 stand for tabla3
// and tabla4, Text_Mesa1 for mesa3, and the house amount and pot for tablacasa2 and pote2, so a
// stale mapping would write bids into the wrong columns.
TEST_F(FormSubasta, LaTablitaMuestraYEscribeSusPropiasColumnas)
{
    b->centro({.grupo = QStringLiteral("CH9")}); // another centre's rows are not shown
    Sesion::actual().Grupo_mascara = 1;
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    // These values go in after the board has opened, because the opening creates the rows;
    // switching to the small table then reads them from the database.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla3 = 300, mesa3 = 'Luis', "
                                "pote2 = 80, tablacasa2 = 25 WHERE nu_caballo = 1"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla3 = 200, pote2 = 80 "
                                "WHERE nu_caballo <> 1"));
    menu(w, "vertablatita_menu");
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Label_Tablita"))->isVisible());
    EXPECT_EQ(fondo(etiqueta(w, QStringLiteral("Label3"))), QColor(34, 160, 208));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), 0)->text(), QStringLiteral("300"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa1"), 0)->text(), QStringLiteral("Luis"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TablaCasa"), 0)->text(), QStringLiteral("25"));
    // 300 + 8 x 200 less 10 % less tablaz3 (50).
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("1660"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("$1.740,00"));
    TextBox *p = caja(w, QStringLiteral("Text_Tabla2"), 3);
    escribir(p, QStringLiteral("90"));
    salir(p);
    EXPECT_EQ(columna(QStringLiteral("tabla4")).at(3), QStringLiteral("90"));
    // The big table's column for the same box must remain untouched.
    EXPECT_EQ(columna(QStringLiteral("tabla2")).at(3), QStringLiteral("0"));

    // The current race moves on while the small table is on screen: the board loads the new
    // race's big table, and its cells write the big table's columns.
    b->carrera({.carrera = 4, .caballos = 5});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 4"));
    disparar(w, "Timer1");
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("4"));
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Label_Tablita"))->isHidden());
    EXPECT_EQ(fondo(etiqueta(w, QStringLiteral("Label3"))), QColor(192, 64, 0));
    // The tick does more than change the display: it also creates the rows for the new race's five
    // horses.
    EXPECT_EQ(columna(QStringLiteral("id_carrera"), 4).size(), 5);
    p = caja(w, QStringLiteral("Text_Tabla1"), 0);
    escribir(p, QStringLiteral("120"));
    salir(p);
    EXPECT_EQ(columna(QStringLiteral("tabla1"), 4).first(), QStringLiteral("120"));
    EXPECT_EQ(columna(QStringLiteral("tabla3"), 4).first(), QStringLiteral("0"));

    // Back to the big table with F11; closing on the small table reopens on the big one.
    menu(w, "vertablatita_menu");
    // The big table is showing at this point, so the switch above leaves the small one on screen
    // when the board closes.
    w->Unload();
    // Unload leaves the window to be destroyed through a deferred delete. Running it here makes
    // the next abrir() build a new board instead of meeting the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = abrir();
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Label_Tablita"))->isHidden());
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), 0)->text(), QStringLiteral("120"));
}

// Goes through the menu command instead of abrir(), then finds the window by its registered name.
// The identifier in row 0 must match the first stored row, which shows that the race was loaded
// and not just the window opened.
TEST_F(FormSubasta, LaEntradaSubastaDelMenuAbreEstaPizarra)
{
    comandos::elegirSubasta(true);
    auto *w = qobject_cast<Form_Subasta *>(pantallas::existente(QStringLiteral("Form_Subasta_2T")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(caja(w, QStringLiteral("Text_IdCaballo"), 0)->text().toLongLong(),
              columna(QStringLiteral("id_carrera")).first().toLongLong());
}

// A cell accepts typing only if there is a row to hold it. Without rows the whole grid is locked;
// with them, the rows beyond the last horse still are.
TEST_F(FormSubasta, NingunaCeldaTomaUnaPujaQueNoSePuedeGuardar)
{
    // A level that may not create the race's rows: the grid is locked and says why.
    Sesion::actual().Sesion_nivel = QStringLiteral("Gerente");
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(columna(QStringLiteral("id_carrera")).isEmpty());
    QLabel *porQue = etiqueta(w, QStringLiteral("Label_SinRemate"));
    EXPECT_TRUE(porQue->isVisible());
    TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 0);
    escribir(precio, QStringLiteral("500"));
    salir(precio);
    EXPECT_TRUE(precio->text().isEmpty());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa1"), 0)->isReadOnly());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Pote"))->isReadOnly());

    // The auctioneer's board creates them; the rows past the race's nine horses stay locked.
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Sesion::actual().Sesion_nivel = QStringLiteral("Remate");
    w = abrir();
    ASSERT_NE(w, nullptr);
    // The earlier pointers belonged to the destroyed window, so the label and the cell are looked
    // up again.
    porQue = etiqueta(w, QStringLiteral("Label_SinRemate"));
    precio = caja(w, QStringLiteral("Text_Tabla1"), 0);
    EXPECT_FALSE(porQue->isVisible());
    EXPECT_FALSE(precio->isReadOnly());
    EXPECT_FALSE(caja(w, QStringLiteral("Text_Pote"))->isReadOnly());
    for (const char *nombre : {"Text_Tabla1", "Text_Mesa1", "Text_Tabla2", "Text_TablaCasa"})
        EXPECT_TRUE(caja(w, QString::fromLatin1(nombre), 9)->isReadOnly()) << nombre;

    // Amounts beyond what the rows hold are refused as typed; buyers are cut to the column.
    escribir(precio, QStringLiteral("123456789012345"));
    EXPECT_EQ(precio->text(), QStringLiteral("12345678901234"));
    salir(precio);
    TextBox *pote = caja(w, QStringLiteral("Text_Pote"));
    escribir(pote, QStringLiteral("-9999999999999999"));
    salir(pote);
    TextBox *mesa = caja(w, QStringLiteral("Text_Mesa1"), 1);
    escribir(mesa, QString(60, u'x'));
    salir(mesa);
    EXPECT_EQ(columna(QStringLiteral("tabla1")).first(), QStringLiteral("12345678901234"));
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"-99999999999999"});
    EXPECT_EQ(columna(QStringLiteral("mesa1")).at(1), QString(45, u'x'));
}

// Guards two ways of losing a bid: overwriting another board's newer value with the stale one on
// screen, and saving a half-typed bid to the race that has just become current.
TEST_F(FormSubasta, UnaPujaVaALaCarreraCargadaYPasarPorUnaCeldaNoPisaOtraPizarra)
{
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    // Another board writes a bid; passing through the cell (in and out) leaves it alone.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 900, mesa1 = 'Ana' "
                                "WHERE ch = 'CH1' AND nu_caballo = 1"));
    TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 0);
    TextBox *mesa = caja(w, QStringLiteral("Text_Mesa1"), 0);
    // The cell still shows its old empty value, as no refresh has run. Leaving it unedited must
    // not write that value over the 900.
    precio->setFocus(Qt::MouseFocusReason);
    salir(precio);
    salir(mesa);
    EXPECT_EQ(columna(QStringLiteral("tabla1")).first(), QStringLiteral("900"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).first(), QStringLiteral("Ana"));

    // The current race moves on, then back while a bid is being typed: the bid lands on the
    // race it was typed on, and the board shows the race it names.
    b->carrera({.carrera = 4, .caballos = 5});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 4"));
    disparar(w, "Timer1");
    ASSERT_EQ(columna(QStringLiteral("id_carrera"), 4).size(), 5);
    // The bid is left uncommitted on purpose, with neither Return nor salir(). The tick must store
    // 250 on race 4 before it loads race 3; in the opposite order it would replace the 900 there.
    escribir(precio, QStringLiteral("250"));
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 3"));
    disparar(w, "Timer1");
    EXPECT_EQ(columna(QStringLiteral("tabla1"), 4).first(), QStringLiteral("250"));
    EXPECT_EQ(columna(QStringLiteral("tabla1"), 3).first(), QStringLiteral("900"));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("3"));
    EXPECT_EQ(precio->text(), QStringLiteral("900"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_IdCaballo"), 0)->text(),
              columna(QStringLiteral("id_carrera"), 3).first());
}

// A tick that arrives while a question is open must not reload or change the board beneath the
// action that is waiting for its answer.
TEST_F(FormSubasta, LosRelojesNoActuanMientrasUnaPreguntaEspera)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    QLabel *estado = etiqueta(w, QStringLiteral("Label_estado"));
    ASSERT_EQ(estado->text(), QStringLiteral("CERRADO"));

    // The race opens while the house-fill question waits: the tick in between does nothing.
    QString durante;
    // The callback and the answer are both prepared before the menu action, which asks the
    // question and does not return until it is answered. The callback runs in between and keeps
    // the label's text, since an assertion after the action could not tell when it changed.
    DialogosGuion::actual().alMostrar([&] {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 1"));
        disparar(w, "Timer1");
        durante = estado->text();
    });
    DialogosGuion::actual().responder(dialogos::Respuesta::No);
    menu(w, "dupli_menu");
    EXPECT_EQ(durante, QStringLiteral("CERRADO"));
    EXPECT_EQ(estado->text(), QStringLiteral("CERRADO"));

    // Once answered, the next tick follows the race again.
    disparar(w, "Timer1");
    EXPECT_TRUE(estado->text().isEmpty());
}

// The pot is written once, at the moment of closing, and not again afterwards. A repeated write
// would put the amount still shown in the box over whatever a settlement has stored.
TEST_F(FormSubasta, UnaCarreraCerradaNoEscribeElPoteEnSusTicsYElDeUnaLiquidacionSobrevive)
{
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    TextBox *pote = caja(w, QStringLiteral("Text_Pote"));
    escribir(pote, QStringLiteral("500"));
    // Typing alone stores nothing, so the 500 seen after the tick can only come from the tick.
    ASSERT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"0"});

    // The race closes with the pot typed and not stored: the tick that sees it close stores it.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    disparar(w, "Timer1");
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"500"});
    EXPECT_TRUE(pote->isReadOnly());

    // A settlement writes the pot; the closed race's ticks and the box's leave keep it.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 0"));
    // Several ticks are fired because the first one after closing is the special case; the later
    // ones find the race already closed and must leave the pot alone.
    for (int i = 0; i < 3; ++i)
        disparar(w, "Timer1");
    salir(pote);
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"0"});
    // The box keeps its 500 while the database holds 0, so closed ticks do not reload the pot
    // either. This difference is what makes the check meaningful: any write from the box would
    // show up as 500.
    EXPECT_EQ(pote->text(), QStringLiteral("500"));
}

// Escape closes the board from inside a cell that was never confirmed, so the closing path itself
// has to commit the pending price.
TEST_F(FormSubasta, CerrarConEscapeGuardaLaPujaEscrita)
{
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 0);
    escribir(precio, QStringLiteral("750"));
    QTest::keyClick(precio, Qt::Key_Escape);
    // Completes the deferred destruction, so that the lookup below can report the window as gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Subasta_2T")), nullptr);
    EXPECT_EQ(columna(QStringLiteral("tabla1")).first(), QStringLiteral("750"));
}
