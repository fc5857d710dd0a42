// The two-table board laid out for 800x600 screens: what its design changes of the two-table
// board (keys, captions, layout, invalidation, cursor, cells, F5), driven through its controls.
#include "tablero_prueba.h"

#include "subasta/diseno_tablero.h"

#include <QFrame>

using subasta::DisenoTablero;
using subasta::Form_Subasta;

namespace {

// Used both to open the form in abrir800() and as the value the design's pantalla must equal, so
// the design checked and the form driven are the same one.
const QString Pantalla800 = QStringLiteral("Form_Subasta_2T_800");

} // namespace

// Adds to TableroPrueba what these tests repeat: opening this screen, pressing Enter in a cell and
// finding a menu action. Tests that read the design's data alone use plain TEST and open no form.
class Tablero800 : public TableroPrueba
{
protected:
    Form_Subasta *abrir800() { return abrir(Pantalla800); }

    // Presses Enter without typing, so the cell keeps its loaded text and what follows is due to
    // the key alone. The focus is set first because the tests then check where Enter sends it.
    void enter(TextBox *c)
    {
        c->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(c, Qt::Key_Return);
    }

    // Looks the action up by object name among the form's descendants. A missing name gives
    // nullptr, which the menu test uses to prove that menu_vac does not exist here.
    QAction *accion(QWidget *w, const char *nombre)
    {
        return w->findChild<QAction *>(QString::fromLatin1(nombre));
    }
};

TEST(DisenoTablero800, SusTeclasCaptionesYMedidasCabenEn800x600)
{
    const DisenoTablero &d = subasta::diseno2T800();
    EXPECT_EQ(d.pantalla, Pantalla800);
    EXPECT_EQ(d.filas, 14);
    // Asserted rather than expected, because tabla(1) is read just below and would be out of range
    // with a single table.
    ASSERT_EQ(d.numeroTablas(), 2);
    EXPECT_EQ(d.tabla(0).pote(), QStringLiteral("pote"));
    EXPECT_EQ(d.tabla(1).pote(), QStringLiteral("pote2"));
    EXPECT_EQ(d.tabla(1).invalidado(), QStringLiteral("invalidado2"));
    // "Ver Tablita" F11 and "Ver Tabla Grande" F9: the other way round from the big board.
    EXPECT_EQ(d.teclaTablita, QKeySequence(Qt::Key_F11));
    EXPECT_EQ(d.teclaTablaGrande, QKeySequence(Qt::Key_F9));
    // The big board's key is checked too, so that a change which swaps both designs at once does
    // not go unnoticed.
    EXPECT_EQ(subasta::diseno2T().teclaTablita, QKeySequence(Qt::Key_F9));
    EXPECT_EQ(d.ganchos.invalidacion.marcaComprador, QStringLiteral("INVALIDADO"));
    EXPECT_EQ(subasta::diseno2T().ganchos.invalidacion.marcaComprador, QStringLiteral("INV"));
    // The main frame, the banner and every frame a command shows fit an 800x600 screen.
    const QSize pantalla = d.disposicion.pantallaMinima;
    EXPECT_EQ(pantalla, QSize(800, 600));
    // The design keeps its measures in twips while pantallaMinima is in pixels, so twips() has to
    // convert them before the comparison.
    EXPECT_LE(twips(d.disposicion.anchoPrincipal), pantalla.width());
    EXPECT_LE(twips(d.disposicion.altoPrincipal), pantalla.height());
    for (const char *nombre : {"Frame_ReporteCarrera", "Frame_Diario", "Frame_OpenRace",
                               "Frame_Tablazo", "Frame_TablaCasa", "Frame_Mensaje"}) {
        // The frames are measured against the main frame, not the screen. As the main frame has
        // just been shown to fit 800x600, a frame no larger than it fits as well.
        const subasta::MarcoTablero *m = d.disposicion.marco(QString::fromLatin1(nombre));
        // Stops the test on an unknown frame name, since the next lines dereference m.
        ASSERT_NE(m, nullptr) << nombre;
        EXPECT_LE(twips(m->anchoTwips), twips(d.disposicion.anchoPrincipal)) << nombre;
        EXPECT_LE(twips(m->altoTwips), twips(d.disposicion.altoPrincipal)) << nombre;
    }
    // The banner width is pinned exactly because ElMensajeCubreElTableroDe800 expects the shown
    // frame to have this same measure.
    EXPECT_EQ(d.disposicion.marco(QStringLiteral("Frame_Mensaje"))->anchoTwips, 11655);
}

TEST_F(Tablero800, AbreConSusMenusTituloYCarrera)
{
    Form_Subasta *w = abrir800();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("::.. SUBASTA HÍPICA ..::"));
    // The fixture opens on race 3, and the later tests count on it: its nine horses fill grid rows
    // 0 to 8 and leave rows 9 to 13 without a horse.
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("Carrera:  3"));
    EXPECT_FALSE(etiqueta(w, QStringLiteral("Label_ec"))->isVisible());
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_Barner(1)"))->text(),
              QStringLiteral(" C.H. Centro Uno "));
    const struct
    {
        const char *nombre;
        const char *caption;
        QKeySequence tecla;
    } menus[] = {{"vertablatita_menu", "Ver Tablita", QKeySequence(Qt::Key_F11)},
                 {"vtg_menu", "Ver Tabla Grande", QKeySequence(Qt::Key_F9)},
                 {"vvcc", "Ver Carrera Anterior", QKeySequence(Qt::Key_F12)},
                 {"vvc", "Ver Carrera Actual", QKeySequence(Qt::Key_F2)},
                 {"ccc_menu", "Compartir un Caballo con la Casa", QKeySequence(Qt::Key_F4)},
                 {"ammmenu", "Aplicar Pago minimo de la Subasta", QKeySequence(Qt::Key_F6)},
                 {"actualizar", "Actualizar", QKeySequence(Qt::Key_F5)}};
    // Text and shortcut are read from the action itself, so a menu with the right key but the
    // wrong caption fails too.
    for (const auto &m : menus) {
        QAction *a = accion(w, m.nombre);
        ASSERT_NE(a, nullptr) << m.nombre;
        EXPECT_EQ(a->text(), QString::fromUtf8(m.caption));
        EXPECT_EQ(a->shortcut(), m.tecla) << m.nombre;
    }
    EXPECT_EQ(accion(w, "menu_vac"), nullptr);

    // F11 shows the TABLITA, F9 the big table again; the race stays.
    QTest::keyClick(w, Qt::Key_F11);
    // Subasta_tablita tells which table the board shows, 1 for the small and 0 for the big one.
    // The keys are sent to the form instead of triggering the actions, so the shortcuts themselves
    // are tested.
    EXPECT_EQ(w->tablero().estado().Subasta_tablita, 1);
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Label_Tablita"))->isVisible());
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_EQ(w->tablero().estado().Subasta_tablita, 0);
    EXPECT_FALSE(etiqueta(w, QStringLiteral("Label_Tablita"))->isVisible());
    EXPECT_EQ(w->tablero().estado().Subasta_carrera, 3);
}

// Runs a click and then a double click on the number of grid row 3, for both tables and for a
// schema with and without the mark. Cells and stored columns are checked apart, because they
// differ on purpose.
TEST_F(Tablero800, InvalidarYRestaurarSegunTablaYNivelDeEsquema)
{
    const struct
    {
        int tabla;
        int version;
        // Written by the click: prices, buyers, house share of the table and its mark.
        const char *precio;
        const char *precio2;
        const char *comprador;
        const char *comprador2;
        const char *tablacasa;
        const char *marca;
        // The mark is set to 7 just before restoring. A 0 afterwards means that restoring wrote
        // it, and a 7 that it was left alone.
        const char *marcaTrasRestaurar;
    } casos[] = {
        {0, 40004, "tabla1", "tabla2", "mesa1", "mesa2", "tablacasa", "invalidado", "0"},
        {1, 40004, "tabla3", "tabla4", "mesa3", "mesa4", "tablacasa2", "invalidado2", "0"},
        {0, 26000, "tabla1", "tabla2", "mesa1", "mesa2", "tablacasa", "invalidado", "7"},
        {1, 26000, "tabla3", "tabla4", "mesa3", "mesa4", "tablacasa2", "invalidado2", "7"},
    };
    Form_Subasta *w = abrir800();
    ASSERT_NE(w, nullptr);
    // One form serves the four cases, so each has to rewrite the whole row and reload before it
    // clicks. fila() counts rows from 1 while cells and columna() count from 0: fila(4) is index
    // 3.
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("tabla %1, version %2").arg(c.tabla).arg(c.version)
                         .toStdString());
        fila(4, QStringLiteral("tabla1 = 500, mesa1 = 'Juan', tabla2 = 250, mesa2 = 'Ana', "
                               "tablacasa = 30, tabla3 = 70, mesa3 = 'Luis', tabla4 = 35, "
                               "mesa4 = 'Eva', tablacasa2 = 20, invalidado = 0, "
                               "invalidado2 = 0"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET version = ?"), {c.version});
        // Makes the form take in the row and version just stored. Cases of table 0 also rely on it
        // to bring the big table back, as the case before may have left the small one shown.
        menu(w, "actualizar");
        if (c.tabla == 1)
            menu(w, "vertablatita_menu");
        QLabel *numero = etiqueta(w, QStringLiteral("Label_numero(3)"));
        auto *pulsable = numero->findChild<Pulsable *>();
        ASSERT_NE(pulsable, nullptr);
        QTest::mouseClick(numero, Qt::LeftButton);
        // A single click is held back until it is known not to be the start of a double click.
        // Firing it here saves the test from waiting, and the true result proves that one was
        // pending.
        ASSERT_TRUE(pulsable->dispararClicPendiente());
        EXPECT_EQ(caja(w, QStringLiteral("Text_ETI_RET"), 3)->text(),
                  QStringLiteral("INVALIDADO"));
        // The second buyer's cell goes blank although the stored buyer reads INVALIDADO; on screen
        // the word stands in Text_ETI_RET alone.
        EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa2"), 3)->text().isEmpty());

        // The first price of the table not clicked. It must keep its starting value, 70 in tabla3
        // or 500 in tabla1.
        const QString otra = c.tabla == 0 ? QStringLiteral("tabla3") : QStringLiteral("tabla1");
        EXPECT_EQ(columna(QString::fromLatin1(c.precio)).at(3), QStringLiteral("0"));
        EXPECT_EQ(columna(QString::fromLatin1(c.precio2)).at(3), QStringLiteral("0"));
        EXPECT_EQ(columna(QString::fromLatin1(c.comprador)).at(3), QStringLiteral("INVALIDADO"));
        EXPECT_EQ(columna(QString::fromLatin1(c.comprador2)).at(3),
                  QStringLiteral("INVALIDADO"));
        EXPECT_EQ(columna(QString::fromLatin1(c.tablacasa)).at(3), QStringLiteral("0"));
        // The mark only where the schema has it; the other table untouched.
        EXPECT_EQ(columna(QString::fromLatin1(c.marca)).at(3),
                  c.version > 26000 ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(columna(otra).at(3), c.tabla == 0 ? QStringLiteral("70") : QStringLiteral("500"));

        // Restoring lifts the mark where the schema has it, and writes nothing below.
        fila(4, QStringLiteral("%1 = 7").arg(QString::fromLatin1(c.marca)));
        QTest::mouseDClick(numero, Qt::LeftButton);
        // The double click has to cancel the click it began with. Were one still pending, it would
        // invalidate the row again right after the restore.
        EXPECT_FALSE(pulsable->dispararClicPendiente());
        EXPECT_FALSE(caja(w, QStringLiteral("Text_ETI_RET"), 3)->isVisible());
        EXPECT_EQ(columna(QString::fromLatin1(c.marca)).at(3),
                  QString::fromLatin1(c.marcaTrasRestaurar));
        EXPECT_EQ(columna(QString::fromLatin1(c.comprador)).at(3), QStringLiteral("INVALIDADO"));
    }
}

TEST_F(Tablero800, TrasF5NingunaCargaCreaLasFilasDeUnaCarrera)
{
    // Both races must exist before the form opens so that the arrow can reach them. Their 6 and 7
    // horses differ from the 9 of race 3, so a row count tells which race was created.
    b->carrera({.carrera = 4, .caballos = 6});
    b->carrera({.carrera = 5, .caballos = 7});
    Form_Subasta *w = abrir800();
    ASSERT_NE(w, nullptr);
    // Opening the form is enough to create the rows of race 3, one for each of its nine horses.
    EXPECT_EQ(columna(QStringLiteral("id_carrera")).size(), 9);
    // Before F5 a new race gets its rows.
    QTest::mouseClick(w->findChild<QLabel *>(QStringLiteral("Btn_Right")), Qt::LeftButton);
    EXPECT_EQ(w->tablero().estado().Subasta_carrera, 4);
    EXPECT_EQ(columna(QStringLiteral("id_carrera"), 4).size(), 6);

    // F5 keeps the chosen race and stops every later creation, also after reopening.
    menu(w, "actualizar");
    EXPECT_EQ(w->tablero().estado().Subasta_carrera, 4);
    EXPECT_EQ(w->tablero().estado().Subasta_carrera_elegida, 1);
    // This flag is what separates the two arrow clicks: before F5 moving to race 4 created 6 rows,
    // after it moving to race 5 creates none.
    EXPECT_EQ(w->tablero().estado().Subasta_solo_recargar, 1);
    QTest::mouseClick(w->findChild<QLabel *>(QStringLiteral("Btn_Right")), Qt::LeftButton);
    EXPECT_EQ(w->tablero().estado().Subasta_carrera, 5);
    EXPECT_TRUE(columna(QStringLiteral("id_carrera"), 5).isEmpty());
    // With no stored rows the grid stays blank, although race 5 has 7 horses.
    EXPECT_TRUE(caja(w, QStringLiteral("Text_IdCaballo"), 0)->text().isEmpty());
    w->Unload();
    // Deferred deletions wait for the event loop, which the test does not run here. Forcing them
    // makes sure the old form is gone before the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = abrir800();
    ASSERT_NE(w, nullptr);
    // The new form opens on race 5 instead of 3 and still creates nothing, so both the chosen race
    // and the stop outlive the closed form.
    EXPECT_EQ(w->tablero().estado().Subasta_carrera, 5);
    EXPECT_TRUE(columna(QStringLiteral("id_carrera"), 5).isEmpty());
}

// Covers the modes of no_aut_3t against both tables: 1 fills the second tanda in both, 2 in the
// big table, 3 in the small one and 0 in neither.
TEST_F(Tablero800, SegundaTandaAutomaticaPorModoYTabla)
{
    const struct
    {
        int modo;
        int tabla;
        bool llena;
    } casos[] = {{1, 0, true}, {1, 1, true}, {2, 0, true}, {2, 1, false},
                 {3, 0, false}, {3, 1, true}, {0, 0, false}, {0, 1, false}};
    Form_Subasta *w = abrir800();
    ASSERT_NE(w, nullptr);
    int i = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("modo %1, tabla %2").arg(c.modo).arg(c.tabla).toStdString());
        // The setting is stored first and reloaded next; the order matters, as the open form has
        // to work with the new mode.
        centro(QStringLiteral("no_aut_3t"), c.modo);
        menu(w, "actualizar");
        if (c.tabla == 1)
            menu(w, "vertablatita_menu");
        // Gives each case a fresh row. The eight cases use rows 0 to 7, and the modulo would keep
        // further cases within the nine rows that have a horse.
        const int r = i++ % 9;
        const QString precio2 = c.tabla == 0 ? QStringLiteral("tabla2") : QStringLiteral("tabla4");
        const QString mesa2 = c.tabla == 0 ? QStringLiteral("mesa2") : QStringLiteral("mesa4");
        // Empties the stored second tanda, so that a price or buyer found there later can come
        // only from the automatic fill.
        fila(r + 1, QStringLiteral("%1 = 0, %2 = ''").arg(precio2, mesa2));
        // Reloads the emptied row while staying on the table under test. F5 would not do for the
        // small table, because it goes back to the big one.
        menu(w, c.tabla == 0 ? "actualizar" : "vertablatita_menu");

        TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), r);
        escribir(p, QStringLiteral("15"));
        QTest::keyClick(p, Qt::Key_Return);
        // Half of 15 is 7.5 and is kept as 8. Without the fill the cell is blank while the column
        // holds 0, hence the two different expectations.
        EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla2"), r)->text(),
                  c.llena ? QStringLiteral("8") : QString());
        EXPECT_EQ(columna(precio2).at(r), c.llena ? QStringLiteral("8") : QStringLiteral("0"));
        TextBox *m = caja(w, QStringLiteral("Text_Mesa1"), r);
        // Enter in the price moves on to the buyer of the same row, so the name is typed there
        // without setting the focus.
        EXPECT_TRUE(m->hasFocus());
        QTest::keyClicks(m, QStringLiteral("JUAN"));
        QTest::keyClick(m, Qt::Key_Return);
        EXPECT_EQ(m->text(), QStringLiteral("juan"));
        // The second buyer receives the name already lower-cased: JUAN typed gives juan in both
        // tandas.
        EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa2"), r)->text(),
                  c.llena ? QStringLiteral("juan") : QString());
        EXPECT_EQ(columna(mesa2).at(r), c.llena ? QStringLiteral("juan") : QString());
        // The mark lasts only for the change it announces.
        EXPECT_EQ(w->tablero().estado().Subasta_auto_mesa2, 0);
        EXPECT_EQ(w->tablero().estado().Subasta_auto_tabla2, 0);
    }

    // Without the automatic fill, no mark is left over: a reload and a keystroke in a
    // second-tanda buyer store nothing.
    centro(QStringLiteral("no_aut_3t"), 0);
    menu(w, "actualizar");
    TextBox *m = caja(w, QStringLiteral("Text_Mesa1"), 0);
    escribir(m, QStringLiteral("pepe"));
    QTest::keyClick(m, Qt::Key_Return);
    // A snapshot of the stored data, taken after the last intended write. Comparing against it
    // catches a write to any column it covers, not just to the cell touched.
    const QString antes = instantanea();
    menu(w, "actualizar");
    EXPECT_EQ(instantanea(), antes);
    TextBox *m2 = caja(w, QStringLiteral("Text_Mesa2"), 5);
    m2->setFocus(Qt::MouseFocusReason);
    // Typed without Enter: a leftover mark would make this mere change of text store the buyer.
    QTest::keyClicks(m2, QStringLiteral("x"));
    EXPECT_EQ(instantanea(), antes);
}

TEST_F(Tablero800, CursorMayusculasYCarreraCerrada)
{
    // Horse 5 is grid row 4. It is withdrawn before the form opens, so the first load already
    // shows it as such.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE nu_caballo = 5"));
    Form_Subasta *w = abrir800();
    ASSERT_NE(w, nullptr);
    // Enter in a buyer cell -> the cell that takes the focus.
    const std::pair<const char *, const char *> movidas[] = {
        {"Text_Mesa1(3)", "Text_Tabla1(5)"},  // row 4 withdrawn
        {"Text_Mesa1(8)", "Text_Tabla2(0)"},  // past the race's horses
        {"Text_Mesa1(13)", "Text_Pote"},      // the grid's last row: the pot, in tanda 1 too
        {"Text_Mesa2(3)", "Text_Tabla2(5)"},
        {"Text_Mesa2(10)", "Text_Tabla2(11)"}, // rows without a horse too
        {"Text_Mesa2(13)", "Text_Pote"},
    };
    for (const auto &[desde, hacia] : movidas) {
        enter(caja(w, QString::fromLatin1(desde)));
        EXPECT_TRUE(caja(w, QString::fromLatin1(hacia))->hasFocus()) << desde;
    }

    // Tanda 1 lower-cases; tanda 2 keeps the case and takes "C" for the house.
    TextBox *m1 = caja(w, QStringLiteral("Text_Mesa1"), 0);
    escribir(m1, QStringLiteral("JUAN"));
    QTest::keyClick(m1, Qt::Key_Return);
    EXPECT_EQ(m1->text(), QStringLiteral("juan"));
    TextBox *m2 = caja(w, QStringLiteral("Text_Mesa2"), 1);
    escribir(m2, QStringLiteral("JUAN"));
    QTest::keyClick(m2, Qt::Key_Return);
    EXPECT_EQ(m2->text(), QStringLiteral("JUAN"));
    escribir(m2, QStringLiteral("C"));
    QTest::keyClick(m2, Qt::Key_Return);
    EXPECT_EQ(m2->text(), QStringLiteral("casa"));
    // The expanded word is what gets stored, not the letter typed.
    EXPECT_EQ(columna(QStringLiteral("mesa2")).at(1), QStringLiteral("casa"));

    // Prices take digits only.
    TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), 2);
    escribir(p, QStringLiteral("1,5"));
    // The comma is dropped and the digits around it close up, so 1,5 becomes 15 and not 1 or 2.
    EXPECT_EQ(p->text(), QStringLiteral("15"));

    // A closed race: Enter in a buyer only moves on; in a price it does nothing.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    // Upper case on purpose: in an open race Enter would turn it into pedro, so an unchanged PEDRO
    // shows that the closed race neither rewrites nor stores the buyer.
    fila(3, QStringLiteral("mesa1 = 'PEDRO'"));
    menu(w, "actualizar");
    TextBox *cerrada = caja(w, QStringLiteral("Text_Mesa1"), 2);
    enter(cerrada);
    EXPECT_EQ(cerrada->text(), QStringLiteral("PEDRO"));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), 3)->hasFocus());
    enter(caja(w, QStringLiteral("Text_Tabla1"), 6));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), 6)->hasFocus());
    EXPECT_EQ(columna(QStringLiteral("mesa1")).at(2), QStringLiteral("PEDRO"));
}

// Writes awkward values straight into the stored rows and checks what a reload makes of them. As
// buyers, 0 and -3 show blank, while 12 and casa show as they are.
TEST_F(Tablero800, LaCargaMuestraCompradoresYRetiradosComoSeGuardan)
{
    Form_Subasta *w = abrir800();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("mesa1 = '0', mesa2 = 'casa', tabla1 = 300"));
    fila(2, QStringLiteral("mesa1 = '12', mesa2 = '-3'"));
    // A horse withdrawn whose stored row still holds its bids.
    fila(3, QStringLiteral("retirado = 1, tabla1 = 400, mesa1 = 'Ana', tabla2 = 200, "
                           "tablacasa = 10"));
    menu(w, "actualizar");
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa1"), 0)->text().isEmpty());
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa2"), 0)->text(), QStringLiteral("casa"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa1"), 1)->text(), QStringLiteral("12"));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa2"), 1)->text().isEmpty());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_ETI_RET"), 2)->isVisible());
    for (const char *celda : {"Text_Tabla1", "Text_Mesa1", "Text_Tabla2"})
        EXPECT_TRUE(caja(w, QString::fromLatin1(celda), 2)->text().isEmpty()) << celda;
    // The load does write here: the withdrawn horse's 400 becomes 0 in the table, while its house
    // share of 10 stays.
    EXPECT_EQ(columna(QStringLiteral("tabla1")).at(2), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("tablacasa")).at(2), QStringLiteral("10"));
    // The pools count only what the grid shows: 300 less 10 % less the deduction 100.
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("170"));
}

TEST_F(Tablero800, ElMensajeCubreElTableroDe800)
{
    // The race is closed and the centre's text stored before the form opens; the banner is then
    // brought up by firing Timer2 by hand instead of waiting for it.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    centro(QStringLiteral("mensajech"), QStringLiteral("Carrera suspendida"));
    Form_Subasta *w = abrir800();
    ASSERT_NE(w, nullptr);
    disparar(w, "Timer2");
    auto *banner = w->findChild<QFrame *>(QStringLiteral("Frame_Mensaje"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    // Checks the size the frame really has on screen, in pixels, where the first test checks just
    // the design's number.
    EXPECT_EQ(banner->size(), QSize(twips(11655), twips(7965)));
}

// The race's state as each table's load shows it: an open race on the table's dark green or
// dark blue whatever the centre's mascara; a closed one "CERRADO" on red from the big table's
// load, on the dark green from the small table's, until the next refresh paints it red.
TEST_F(Tablero800, ElEstadoDeLaCarreraSegunLaTablaQueSeCarga)
{
    const QColor verde(35, 109, 87);
    const QColor azul(17, 61, 115);
    const QColor rojo(255, 0, 0);
    struct Caso
    {
        int mascara;
        int venta; // configuracion.venta_remate
        const char *carga;
        const char *texto;
        QColor color;
    };
    const Caso casos[] = {
        {0, 1, "vtg_menu", "", verde},           {1, 1, "vtg_menu", "", verde},
        {0, 1, "vertablatita_menu", "", azul},   {1, 1, "vertablatita_menu", "", azul},
        {0, 0, "vtg_menu", "CERRADO", rojo},     {1, 0, "vtg_menu", "CERRADO", rojo},
        {0, 0, "vertablatita_menu", "CERRADO", verde},
        {1, 0, "vertablatita_menu", "CERRADO", verde},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("mascara %1, venta %2, %3")
                         .arg(c.mascara)
                         .arg(c.venta)
                         .arg(QLatin1String(c.carga))
                         .toStdString());
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = ?"), {c.venta});
        // Set before the form is opened, so that loading and painting both happen under this
        // mascara. The paired cases expect equal colours for 0 and 1.
        Sesion::actual().Grupo_mascara = c.mascara;
        Form_Subasta *w = abrir800();
        ASSERT_NE(w, nullptr);
        menu(w, c.carga);
        QLabel *estado = etiqueta(w, QStringLiteral("Label_estado"));
        EXPECT_EQ(estado->text(), QLatin1String(c.texto));
        EXPECT_EQ(fondo(estado), c.color);
        // The flag is the opposite of venta_remate and does not depend on the table loaded, even
        // where the colour does.
        EXPECT_EQ(w->tablero().estado().Subasta_cerrada, c.venta == 1 ? 0 : 1);
        if (c.venta == 0) {
            // After the big table's load this repeats the red; after the small table's it is the
            // step that turns the dark green into red.
            disparar(w, "Timer1");
            EXPECT_EQ(fondo(estado), rojo);
        }
        w->Unload();
        // Deletes the form before the next case opens its own, so its timers and labels cannot mix
        // with the new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The cursor rule of a design: how many withdrawn or invalidated rows one Enter skips, and
// where the grid's last row goes.
TEST(ReglaCursorTablero, FilasSaltadasYUltimaFila)
{
    using subasta::Celda;
    // A copy, as is the one below, so changing its cursor rule leaves the shared design untouched
    // for the other cases.
    DisenoTablero dos = subasta::diseno2T();
    dos.ganchos.cursor.filasSaltadas = 2;
    DisenoTablero quieto = subasta::diseno2T();
    quieto.ganchos.cursor.ultimaFilaAlPote = false;
    // Rows 4 and 5 are adjacent so that skipping one or two rows gives different results, and 13
    // covers a skipped row at the very end of the grid.
    const auto saltar = [](int i) { return i == 4 || i == 5 || i == 13; };
    const auto caballo = [](int i) { return i < 9; };
    // From row 3 with one skip, Enter passes row 4 and lands on 5 although 5 is skippable too;
    // with two it lands on 6. From row 12 the skip over 13 leaves the grid, so tanda 0 goes to the
    // top of tanda 1 and tanda 1 to the pot. With ultimaFilaAlPote off, row 13 of tanda 1 keeps
    // the focus.
    const struct
    {
        const DisenoTablero &d;
        int fila;
        int tanda;
        Celda esperada;
    } casos[] = {
        {subasta::diseno2T(), 3, 0, {Celda::Tipo::Precio, 5, 0}},
        {dos, 3, 0, {Celda::Tipo::Precio, 6, 0}},
        {dos, 3, 1, {Celda::Tipo::Precio, 6, 1}},
        {subasta::diseno2T(), 13, 0, {Celda::Tipo::Precio, 0, 1}},
        {subasta::diseno2T800(), 13, 0, {Celda::Tipo::Pote, 0, 0}},
        {subasta::diseno2T800(), 13, 1, {Celda::Tipo::Pote, 0, 0}},
        // Past a withdrawn last row: as from a row without a horse.
        {subasta::diseno2T800(), 12, 0, {Celda::Tipo::Precio, 0, 1}},
        {subasta::diseno2T800(), 12, 1, {Celda::Tipo::Pote, 0, 0}},
        {subasta::diseno2T(), 12, 0, {Celda::Tipo::Precio, 0, 1}},
        {subasta::diseno2T(), 13, 1, {Celda::Tipo::Pote, 0, 0}},
        {quieto, 13, 1, {Celda::Tipo::Comprador, 13, 1}},
    };
    for (const auto &c : casos) {
        subasta::ContextoRemate ctx;
        const subasta::TableroRemate t(c.d, ctx);
        // trasComprador() works out the target from the design and the two predicates passed in,
        // so the rule is tested without a form or stored rows.
        EXPECT_EQ(t.trasComprador(c.fila, c.tanda, saltar, caballo), c.esperada)
            << c.d.pantalla.toStdString() << " " << c.fila << "/" << c.tanda;
    }
}
