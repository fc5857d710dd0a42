// The international board (Form_SubastaINT_2T): the two-table board widened to 16 runners,
// with its fixed looks, keys, automatic fills, house shares, commission change and tablazo,
// driven through its controls.
#include "tablero_prueba.h"

#include "core/claves.h"
#include "core/lectura_numeros.h"
#include "subasta/diseno_tablero.h"
#include "subasta/tablazo.h"
#include "subasta/tablero_int.h"

#include <QFrame>

using dialogos::Respuesta;
using subasta::DisenoTablero;
using subasta::Form_Subasta;

namespace {

const QString PantallaINT = QStringLiteral("Form_SubastaINT_2T");

// A colour as the old screens store it: 0x00BBGGRR.
QColor vb(unsigned v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

} // namespace

class TableroINT : public TableroPrueba
{
protected:
    void SetUp() override
    {
        TableroPrueba::SetUp();
        centro(QStringLiteral("subastas"), 10);
    }

    Form_Subasta *abrirINT() { return abrir(PantallaINT); }

    // Enter in a cell the cursor is put in.
    static void enterEn(TextBox *celda)
    {
        celda->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(celda, Qt::Key_Return);
    }
};

TEST(DisenoTableroINT, DieciseisFilasColoresFijosYTotalEnDolares)
{
    const DisenoTablero &d = subasta::disenoINT();
    EXPECT_EQ(d.pantalla, PantallaINT);
    EXPECT_EQ(d.titulo, QStringLiteral("Remate Internacional"));
    EXPECT_EQ(d.filas, 16);
    ASSERT_EQ(d.coloresNumero.size(), 16u);
    // Number colours of the rows 1, 4, 8 and 16 (background, text).
    EXPECT_EQ(d.coloresNumero[0], std::make_pair(vb(0x0000FF), vb(0xFFFFFF)));
    EXPECT_EQ(d.coloresNumero[3], std::make_pair(vb(0x00FFFF), vb(0x000000)));
    EXPECT_EQ(d.coloresNumero[7], std::make_pair(vb(0x80C0FF), vb(0x000000)));
    EXPECT_EQ(d.coloresNumero[15], std::make_pair(vb(0x004080), vb(0xFFFFFF)));
    EXPECT_EQ(d.formatoTotal, DisenoTablero::Formato::Dolares);
    EXPECT_EQ(d.look, DisenoTablero::Look::Fijo);
    EXPECT_EQ(d.colorLook(0, 1), vb(0xE0E0E0));
    EXPECT_EQ(d.colorLook(1, 0), vb(0x733D11));
    // F5 keeps a chosen race and the TABLITA's colours; the house share is always offered;
    // a closed race's Enter in a buyer still moves on.
    EXPECT_FALSE(d.actualizarVuelveActual);
    EXPECT_FALSE(d.actualizarConLook);
    EXPECT_FALSE(d.actualizarSinCrear);
    EXPECT_TRUE(d.tablaCasaSiempre);
    EXPECT_TRUE(d.ganchos.enterConCarreraCerrada);
    EXPECT_EQ(d.teclaTablita, QKeySequence(Qt::Key_F9));
    EXPECT_EQ(d.teclaTablaGrande, QKeySequence(Qt::Key_F11));
    EXPECT_EQ(d.disposicion.marco(QStringLiteral("Frame_TablaCasa"))->altoTwips, 7695);
    EXPECT_EQ(d.disposicion.marco(QStringLiteral("Frame_Tablazo"))->anchoTwips, 7815);
    EXPECT_EQ(d.carrerasAbrir.size(), 33);
    EXPECT_EQ(d.carrerasAbrir.first(), QStringLiteral("01"));
    EXPECT_EQ(d.carrerasAbrir.at(16), QStringLiteral("00"));
    EXPECT_EQ(d.carrerasAbrir.last(), QStringLiteral("216"));
    // What the other boards keep.
    EXPECT_TRUE(subasta::diseno2T().actualizarVuelveActual);
    EXPECT_FALSE(subasta::diseno2T().tablaCasaSiempre);
    EXPECT_TRUE(subasta::diseno2T().coloresControles.empty());
    EXPECT_FALSE(subasta::diseno2T().ganchos.poteFinalMitadPar);

    // "REDONDEAR REMATE" takes the amount whole, a half to the even neighbour.
    EXPECT_EQ(lectura::enteroMitadPar(Decimal::desdeTexto("2.5").value()), Decimal(2));
    EXPECT_EQ(lectura::enteroMitadPar(Decimal::desdeTexto("3.5").value()), Decimal(4));
    EXPECT_EQ(lectura::enteroMitadPar(Decimal::desdeTexto("-2.5").value()), Decimal(-2));
    EXPECT_EQ(lectura::enteroMitadPar(Decimal::desdeTexto("40000.6").value()), Decimal(40001));
    // The tablazo's title: a very dark red, 0 to 15.
    subasta::sembrarAzarTablero(7);
    for (int i = 0; i < 50; ++i) {
        const QColor c = subasta::colorTituloTablazoINT();
        EXPECT_LE(c.red(), 15);
        EXPECT_EQ(c.green(), 0);
        EXPECT_EQ(c.blue(), 0);
    }
}

TEST_F(TableroINT, AbreConSusMenusColoresYCarrera)
{
    Form_Subasta *w = abrirINT();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Remate Internacional"));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("Carrera:  3"));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_Barner(1)"))->text(),
              QStringLiteral(" C.H. Centro Uno "));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label1(0)"))->text(), QStringLiteral("Total"));
    // Sixteen numbered rows with their fixed colours.
    for (int i : {0, 3, 15}) {
        QLabel *n = etiqueta(w, QStringLiteral("Label_numero(%1)").arg(i));
        EXPECT_EQ(n->text(), QString::number(i + 1));
        EXPECT_EQ(fondo(n), subasta::disenoINT().coloresNumero[size_t(i)].first);
    }
    EXPECT_NE(w->findChild<TextBox *>(QStringLiteral("Text_Mesa2(15)")), nullptr);
    // Neither the arrows between races nor the refresh picture; the calculator is there.
    for (const char *n : {"Btn_Left", "Btn_Right", "Image7"})
        EXPECT_FALSE(etiqueta(w, QString::fromLatin1(n))->isVisible()) << n;
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Image2"))->isVisible());

    const struct
    {
        const char *nombre;
        const char *caption;
        QKeySequence tecla;
    } menus[] = {
        {"cpm", "Cambiar Porncentaje del Remate", {}},
        {"cal_menu", "Calculadora", {}},
        {"salirsubasta_menu", "Salir Subasta", {}},
        {"tablazo_menu", "Tablazo", QKeySequence(Qt::Key_F7)},
        {"actualizar", "Actualizar", QKeySequence(Qt::Key_F5)},
        {"dupli_menu", "Poner todos los caballos  para la casa", {}},
        {"vertablatita_menu", "Ver Tablita", QKeySequence(Qt::Key_F9)},
        {"vtg_menu", "Ver Tabla Grande", QKeySequence(Qt::Key_F11)},
        {"ccc_menu", "Compartir un Caballo con la Casa", QKeySequence(Qt::Key_F4)},
        {"ammmenu", "Aplicar Pago minimo de la Subasta", QKeySequence(Qt::Key_F6)},
        {"ac_menu", "Abrir Futura Carrera", QKeySequence(Qt::Key_F3)},
        {"menu_vac", "Ver Carrera Anterior", QKeySequence(Qt::Key_F12)},
        {"vvc", "Ver Carrera Actual", QKeySequence(Qt::Key_F2)},
        {"reporte_menu", "Reporte de la Carrera ", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"rpt_dia", "Reporte del Dia", QKeySequence(Qt::CTRL | Qt::Key_F)},
    };
    for (const auto &m : menus) {
        auto *a = w->findChild<QAction *>(QLatin1String(m.nombre));
        ASSERT_NE(a, nullptr) << m.nombre;
        EXPECT_EQ(a->text(), QString::fromUtf8(m.caption));
        EXPECT_EQ(a->shortcut(), m.tecla) << m.nombre;
        EXPECT_TRUE(a->isVisible()) << m.nombre; // F4 too, whatever the centre's ccasarem
    }

    // The two looks, control by control; the tanda headings keep their green on the TABLITA.
    const struct
    {
        const char *control;
        QColor grande;
        QColor tablita;
    } looks[] = {
        {"Label1(0)", vb(0x576D23), vb(0x733D11)},
        {"Label2", vb(0x576D23), vb(0x733D11)},
        {"Label_carrera", vb(0x576D23), vb(0x733D11)},
        {"Label3", vb(0x00FF00), vb(0x00FF00)},
        {"Label5", vb(0x00FF00), vb(0x00FF00)},
        {"Label4", vb(0x925E10), vb(0x733D11)},
        {"Label_Barner(0)", vb(0x925E10), vb(0x733D11)},
        {"Frame_principal", vb(0xE0E0E0), vb(0x733D11)},
    };
    for (const auto &l : looks)
        EXPECT_EQ(fondo(w->findChild<QWidget *>(QLatin1String(l.control))), l.grande) << l.control;
    QTest::keyClick(w, Qt::Key_F9);
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Label_Tablita"))->isVisible());
    for (const auto &l : looks)
        EXPECT_EQ(fondo(w->findChild<QWidget *>(QLatin1String(l.control))), l.tablita)
            << l.control;
    // F5 shows the big table's rows, hides "TABLITA" and leaves its colours.
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(w->tablero().estado().Subasta_tablita, 0);
    EXPECT_FALSE(etiqueta(w, QStringLiteral("Label_Tablita"))->isVisible());
    EXPECT_EQ(fondo(etiqueta(w, QStringLiteral("Label4"))), vb(0x733D11));
    QTest::keyClick(w, Qt::Key_F11);
    EXPECT_EQ(fondo(etiqueta(w, QStringLiteral("Label4"))), vb(0x925E10));
}

TEST_F(TableroINT, F5ConservaLaCarreraElegidaHastaF2)
{
    b->carrera({.carrera = 4, .caballos = 6});
    Form_Subasta *w = abrirINT();
    ASSERT_NE(w, nullptr);
    // The chooser offers the fixed list until a racecourse is picked.
    menu(w, "ac_menu");
    auto *combo = w->findChild<ComboBox *>(QStringLiteral("Combo_C_hip"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 33);
    combo->setCurrentIndex(3); // "04"
    w->findChild<QPushButton *>(QStringLiteral("Bton_AbriC"))->click();
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("Carrera:  4"));
    EXPECT_EQ(columna(QStringLiteral("id_carrera"), 4).size(), 6);

    // F5 and the refresh keep the chosen race; so does closing and reopening the board.
    menu(w, "actualizar");
    disparar(w, "Timer1");
    EXPECT_EQ(w->tablero().estado().Subasta_carrera, 4);
    EXPECT_EQ(w->tablero().estado().Subasta_carrera_elegida, 1);
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = abrirINT();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("Carrera:  4"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_IdCaballo"), 0)->text(),
              columna(QStringLiteral("id_carrera"), 4).first());
    // F2 follows the current race again.
    menu(w, "vvc");
    EXPECT_EQ(w->tablero().estado().Subasta_carrera, 3);
    EXPECT_EQ(w->tablero().estado().Subasta_carrera_elegida, 0);
}

TEST_F(TableroINT, SegundaTandaAutomaticaYMinusculasPorModoYTabla)
{
    const struct
    {
        int modo;
        int tabla;
        bool llena;
    } casos[] = {{1, 0, true}, {1, 1, true}, {2, 0, true}, {2, 1, false},
                 {3, 0, false}, {3, 1, true}, {0, 0, false}, {0, 1, false}};
    Form_Subasta *w = abrirINT();
    ASSERT_NE(w, nullptr);
    int r = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(QStringLiteral("modo %1, tabla %2").arg(c.modo).arg(c.tabla).toStdString());
        centro(QStringLiteral("no_aut_3t"), c.modo);
        menu(w, "vtg_menu"); // the big table's load reads the centre's mode
        if (c.tabla == 1)
            menu(w, "vertablatita_menu");
        const QString precio1 = c.tabla == 0 ? QStringLiteral("tabla1") : QStringLiteral("tabla3");
        const QString precio2 = c.tabla == 0 ? QStringLiteral("tabla2") : QStringLiteral("tabla4");
        const QString mesa1 = c.tabla == 0 ? QStringLiteral("mesa1") : QStringLiteral("mesa3");
        const QString mesa2 = c.tabla == 0 ? QStringLiteral("mesa2") : QStringLiteral("mesa4");

        // 9 and Enter: 5 in the second tanda, written at once, before the price is left.
        TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), r);
        escribir(p, QStringLiteral("9"));
        QTest::keyClick(p, Qt::Key_Return);
        EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla2"), r)->text(),
                  c.llena ? QStringLiteral("5") : QString());
        EXPECT_EQ(columna(precio2).at(r), c.llena ? QStringLiteral("5") : QStringLiteral("0"));
        EXPECT_EQ(columna(precio1).at(r), QStringLiteral("9"));

        // PEDRO and Enter: lower-cased, copied and written where the rule applies.
        TextBox *m = caja(w, QStringLiteral("Text_Mesa1"), r);
        EXPECT_TRUE(m->hasFocus());
        QTest::keyClicks(m, QStringLiteral("PEDRO"));
        QTest::keyClick(m, Qt::Key_Return);
        EXPECT_EQ(m->text(), QStringLiteral("pedro"));
        EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa2"), r)->text(),
                  c.llena ? QStringLiteral("pedro") : QString());
        EXPECT_EQ(columna(mesa2).at(r), c.llena ? QStringLiteral("pedro") : QString());
        EXPECT_EQ(columna(mesa1).at(r), QStringLiteral("pedro"));
        EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), r + 1)->hasFocus());
        ++r;
    }

    // The second tanda keeps the case and takes "C" for the house.
    TextBox *m2 = caja(w, QStringLiteral("Text_Mesa2"), 0);
    escribir(m2, QStringLiteral("Pedro"));
    QTest::keyClick(m2, Qt::Key_Return);
    EXPECT_EQ(m2->text(), QStringLiteral("Pedro"));
    escribir(m2, QStringLiteral("C"));
    QTest::keyClick(m2, Qt::Key_Return);
    EXPECT_EQ(m2->text(), QStringLiteral("casa"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla2"), 0)->palette().color(QPalette::Base),
              QColor(255, 255, 128));

    // A closed race: Enter in a buyer neither lower-cases nor copies nor writes; it moves on.
    centro(QStringLiteral("no_aut_3t"), 1);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    fila(8, QStringLiteral("mesa1 = 'JUAN', mesa2 = ''"));
    menu(w, "actualizar");
    const QString antes = instantanea();
    TextBox *cerrada = caja(w, QStringLiteral("Text_Mesa1"), 7);
    enterEn(cerrada);
    EXPECT_EQ(cerrada->text(), QStringLiteral("JUAN"));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa2"), 7)->text().isEmpty());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), 8)->hasFocus());
    EXPECT_EQ(instantanea(), antes);
}

TEST_F(TableroINT, CambiarDeTablaNuncaLlevaLaParteDeLaCasa)
{
    centro(QStringLiteral("ccasarem"), 0);
    Form_Subasta *w = abrirINT();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tablacasa = 30, tablacasa2 = 0"));
    fila(2, QStringLiteral("tablacasa = 0, tablacasa2 = 40"));
    menu(w, "actualizar");
    // F4 opens the house shares whatever the centre's ccasarem, at the first runner.
    QTest::keyClick(w, Qt::Key_F4);
    auto *frame = w->findChild<QFrame *>(QStringLiteral("Frame_TablaCasa"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    TextBox *casa0 = caja(w, QStringLiteral("Text_TablaCasa"), 0);
    TextBox *casa1 = caja(w, QStringLiteral("Text_TablaCasa"), 1);
    EXPECT_TRUE(casa0->hasFocus());
    EXPECT_EQ(casa0->text(), QStringLiteral("30"));
    EXPECT_TRUE(casa1->text().isEmpty());

    // The TABLITA shows its own shares only; leaving the boxes writes nothing.
    menu(w, "vertablatita_menu");
    EXPECT_TRUE(casa0->text().isEmpty());
    EXPECT_EQ(casa1->text(), QStringLiteral("40"));
    const QString antes = instantanea();
    casa0->setFocus(Qt::MouseFocusReason);
    salir(casa0);
    EXPECT_EQ(instantanea(), antes);
    // A share typed there goes to the small table's column only.
    escribir(casa0, QStringLiteral("15"));
    salir(casa0);
    EXPECT_EQ(columna(QStringLiteral("tablacasa2")).first(), QStringLiteral("15"));
    EXPECT_EQ(columna(QStringLiteral("tablacasa")).first(), QStringLiteral("30"));
    // And back on the big table, its own.
    menu(w, "vtg_menu");
    EXPECT_EQ(casa0->text(), QStringLiteral("30"));
    EXPECT_TRUE(casa1->text().isEmpty());
}

TEST_F(TableroINT, CambioDePorcentajeConClaveOcultaBuenaMalaYVacia)
{
    b->usuario({.usuario = QStringLiteral("ger1"), .clave = claves::hash(QStringLiteral("ger-1")),
                .grupo = "CH1", .nivel = QStringLiteral("Gerente")});
    Form_Subasta *w = abrirINT();
    ASSERT_NE(w, nullptr);
    // The percentage is answered only where it is asked for (a right code).
    const auto cambio = [&](const QString &clave, bool buena = false) {
        guion->limpiar();
        guion->responder(Respuesta::Si);
        guion->escribir(clave);
        if (buena)
            guion->escribir(QStringLiteral("12,5"));
        menu(w, "cpm");
        // The confirmation, then the code in a masked box.
        EXPECT_GE(guion->cajas().size(), 2u);
        if (guion->cajas().size() >= 2) {
            EXPECT_TRUE(guion->cajas()[1].oculto);
            EXPECT_EQ(guion->cajas()[1].texto, QStringLiteral("Ingrese la clave de seguridad "));
        }
        return cn->escalar(QStringLiteral("SELECT por_remate FROM grupos WHERE grupo = 'CH1'"))
            .aTexto();
    };
    EXPECT_EQ(cambio(QString()), QStringLiteral("10"));
    EXPECT_EQ(guion->cajas().size(), 2u); // the percentage is not asked for
    EXPECT_EQ(cambio(QStringLiteral("GER-1")), QStringLiteral("10"));
    EXPECT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(cambio(QStringLiteral("ger-1"), true), QStringLiteral("12.5"));
    EXPECT_GT(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los cambios se han hecho con exito"));

    // The watching level changes nothing and reads no code.
    centro(QStringLiteral("por_remate"), 10);
    w->tablero().contexto().nivel = QStringLiteral("Socio");
    guion->limpiar();
    guion->responder(Respuesta::Si);
    menu(w, "cpm");
    EXPECT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT por_remate FROM grupos WHERE grupo = 'CH1'"))
                  .aTexto(),
              QStringLiteral("10"));
}

TEST_F(TableroINT, UnaCarreraDeDieciseisSeLlenaPorLaGrillaYOtraPizarraLaLee)
{
    b->carrera({.carrera = 6, .caballos = 16});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 6"));
    centro(QStringLiteral("no_aut_3t"), 1);
    Form_Subasta *w = abrirINT();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(columna(QStringLiteral("id_carrera"), 6).size(), 16);
    // Row by row with Enter: price, buyer; the last buyer leads to the second tanda.
    caja(w, QStringLiteral("Text_Tabla1"), 0)->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < 16; ++i) {
        TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), i);
        ASSERT_TRUE(p->hasFocus()) << i;
        QTest::keyClicks(p, QString::number(10 * (i + 1)));
        QTest::keyClick(p, Qt::Key_Return);
        QTest::keyClicks(caja(w, QStringLiteral("Text_Mesa1"), i),
                         i == 15 ? QStringLiteral("c") : QStringLiteral("Jugador%1").arg(i + 1));
        QTest::keyClick(caja(w, QStringLiteral("Text_Mesa1"), i), Qt::Key_Return);
    }
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla2"), 0)->hasFocus());
    // The last row's second tanda, then Enter on to the pot.
    TextBox *m = caja(w, QStringLiteral("Text_Mesa2"), 15);
    enterEn(m);
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Pote"))->hasFocus());
    QTest::keyClicks(caja(w, QStringLiteral("Text_Pote")), QStringLiteral("250"));
    QTest::keyClick(caja(w, QStringLiteral("Text_Pote")), Qt::Key_Return);

    const QStringList precios = columna(QStringLiteral("tabla1"), 6);
    EXPECT_EQ(precios.first(), QStringLiteral("10"));
    EXPECT_EQ(precios.last(), QStringLiteral("160"));
    EXPECT_EQ(columna(QStringLiteral("tabla2"), 6).at(6), QStringLiteral("35"));
    EXPECT_EQ(columna(QStringLiteral("mesa1"), 6).at(0), QStringLiteral("jugador1"));
    EXPECT_EQ(columna(QStringLiteral("mesa1"), 6).last(), QStringLiteral("casa"));
    EXPECT_EQ(columna(QStringLiteral("mesa2"), 6).last(), QStringLiteral("casa"));
    EXPECT_EQ(valores(QStringLiteral("pote"), 6), QSet<QString>{"250"});
    // 1360 less 10 % less 100 and 680 less 10 %: the pools plain, the total in "$#,##0.00"
    // with the regional marks.
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("1124"));
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t2"))->text(), QStringLiteral("612"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("$1.986,00"));

    // A second board of the centre reads what the first one wrote, all sixteen runners.
    Form_Subasta otra(subasta::disenoINT());
    otra.Show();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(caja(&otra, QStringLiteral("Text_Tabla1"), i)->text(),
                  QString::number(10 * (i + 1)));
    EXPECT_EQ(caja(&otra, QStringLiteral("Text_Mesa1"), 15)->text(), QStringLiteral("casa"));
    EXPECT_EQ(caja(&otra, QStringLiteral("Text_Tabla2"), 15)->text(), QStringLiteral("80"));
    EXPECT_EQ(caja(&otra, QStringLiteral("Text_Pote"))->text(), QStringLiteral("250"));
    EXPECT_EQ(caja(&otra, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("$1.986,00"));
    otra.Unload();
}

TEST_F(TableroINT, RedondearAlParYTablazoDeDieciseis)
{
    b->carrera({.carrera = 6, .caballos = 16});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 6"));
    Form_Subasta *w = abrirINT();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tabla1 = 1000"), 6);
    menu(w, "actualizar");
    // 1000 less 10 % less 100 = 800; 1000,5 is taken as 1000 (a half to the even one).
    guion->escribir(QStringLiteral("1000,5"));
    QTest::mouseClick(etiqueta(w, QStringLiteral("Label2")), Qt::LeftButton);
    EXPECT_EQ(caja(w, QStringLiteral("Text_Pote"))->text(), QStringLiteral("200"));
    EXPECT_EQ(valores(QStringLiteral("pote"), 6), QSet<QString>{"200"});
    // Any amount, beyond 16 bits too.
    guion->escribir(QStringLiteral("40000"));
    QTest::mouseClick(etiqueta(w, QStringLiteral("Label2")), Qt::LeftButton);
    EXPECT_EQ(valores(QStringLiteral("pote"), 6), QSet<QString>{"39200"});
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("$40.000,00"));

    // The tablazo at its place, with sixteen horses: every label can be drawn.
    menu(w, "tablazo_menu");
    auto *panel = w->findChild<QFrame *>(QStringLiteral("Frame_Tablazo"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->pos(), QPoint(twips(2760), twips(2760)));
    EXPECT_EQ(panel->size(), QSize(twips(7815), twips(4935)));
    ASSERT_NE(w->findChild<QLabel *>(QStringLiteral("Label_Cab_Tab(15)")), nullptr);
    QSet<int> vistos;
    subasta::sembrarAzarTablero(11);
    for (int d = 0; d < 40; ++d) {
        w->findChild<QPushButton *>(QStringLiteral("Command11"))->click();
        while (w->findChild<Temporizador *>(QStringLiteral("Timer4"))->Enabled())
            w->findChild<QPushButton *>(QStringLiteral("Command12"))->click();
        vistos.insert(etiqueta(w, QStringLiteral("Label_Cab_Tab_Win"))->text().toInt());
        EXPECT_LE(etiqueta(w, QStringLiteral("Label7"))->palette().color(QPalette::WindowText)
                      .red(),
                  15);
    }
    EXPECT_TRUE(vistos.contains(16) || vistos.contains(15)) << vistos.size();
    for (int v : vistos) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 16);
    }
}
