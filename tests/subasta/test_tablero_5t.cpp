// The five-tanda board: its pools and totals, the keyboard run of its grid with the automatic
// half price and the buyer copy, invalidation in both flags, the house command, a withdrawal,
// the rounding of the pot, its menus, tablazo and banner.
#include "tablero_prueba.h"

#include "subasta/diseno_tablero.h"

#include <QKeySequence>
#include <QMenuBar>

using dialogos::Respuesta;
using subasta::Form_Subasta;

namespace {

const QColor CasaAmarilla(255, 255, 128);

class Tablero5T : public TableroPrueba
{
protected:
    void SetUp() override
    {
        TableroPrueba::SetUp();
        centro(QStringLiteral("subastas"), 5);
    }

    Form_Subasta *abrir5T() { return abrir(QStringLiteral("Form_Subasta_5T")); }

    // Every price 0 and every buyer empty in the race's rows.
    void vaciar()
    {
        cn->ejecutar(QStringLiteral(
            "UPDATE carreras_remate SET tabla1 = 0, tabla2 = 0, tabla3 = 0, tabla4 = 0, "
            "tabla5 = 0, mesa1 = '', mesa2 = '', mesa3 = '', mesa4 = '', mesa5 = '', pote = 0"));
    }

    // A row's five buyers on screen, comma-separated.
    QString compradores(QWidget *w, int i)
    {
        QStringList c;
        for (int k = 1; k <= 5; ++k)
            c << caja(w, QStringLiteral("Text_Mesa%1").arg(k), i)->text();
        return c.join(u',');
    }
};

} // namespace

TEST_F(Tablero5T, PozosYTotalAPagar)
{
    Form_Subasta *w = abrir5T();
    ASSERT_NE(w, nullptr);
    struct Caso
    {
        const char *nombre;
        const char *porRemate;
        int tablaz[4];
        int redondear;
        const char *filas[3]; // assignments of horses 1, 2 and 3
        const char *pote;
        const char *pozos[5];
        const char *total;
    };
    const Caso casos[] = {
        // 600 - 60 - 50 in tanda 1; the same prices in tanda 5 have no deduction: 540.
        {"comision y deduccion", "10", {50, 0, 0, 0}, 0,
         {"tabla1 = 100, tabla5 = 100", "tabla1 = 200, tabla5 = 200",
          "tabla1 = 300, tabla5 = 300"},
         "0", {"490", "0", "0", "0", "540"}, "1030"},
        // A deduction above the pool shows 0 and adds nothing.
        {"piso en 0", "10", {600, 0, 0, 0}, 0,
         {"tabla1 = 100", "tabla1 = 200", "tabla1 = 300"}, "0", {"0", "0", "0", "0", "0"},
         "0"},
        // Each tanda takes its own deduction; the fifth none.
        {"cada tanda su deduccion", "0", {1, 2, 3, 4}, 0,
         {"tabla1 = 10, tabla2 = 10, tabla3 = 10, tabla4 = 10, tabla5 = 10", "", ""}, "30",
         {"9", "8", "7", "6", "10"}, "70"},
        // No rounding, whatever the centre's redondear says.
        {"comision con decimales", "7.5", {0, 0, 0, 0}, 1, {"tabla5 = 101", "", ""}, "0",
         {"0", "0", "0", "0", "93,425"}, "93,425"},
        // A negative pot counts its whole part; it can make the total negative.
        {"pote negativo", "0", {0, 0, 0, 0}, 0, {"tabla2 = 5", "", ""}, "-20.5",
         {"0", "5", "0", "0", "0"}, "-15"},
        // A price stored with a fraction counts whole, as it shows.
        {"precio con fraccion", "10", {0, 0, 0, 0}, 0, {"tabla3 = 12.5", "", ""}, "0",
         {"0", "0", "11,25", "0", "0"}, "11,25"},
        {"montos grandes", "10", {0, 0, 0, 0}, 0,
         {"tabla4 = 999999999999", "tabla4 = 999999999999", "tabla4 = 999999999999"}, "1000.5",
         {"0", "0", "0", "2699999999997,3", "0"}, "2700000000997,8"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        vaciar();
        centro(QStringLiteral("por_remate"), QString::fromLatin1(c.porRemate));
        for (int k = 0; k < 4; ++k)
            centro(QStringLiteral("tablaz%1").arg(k + 1), c.tablaz[k]);
        centro(QStringLiteral("redondear"), c.redondear);
        for (int h = 0; h < 3; ++h) {
            if (*c.filas[h])
                fila(h + 1, QString::fromLatin1(c.filas[h]));
        }
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = ?"),
                     {QString::fromLatin1(c.pote)});
        menu(w, "actualizar");
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(caja(w, QStringLiteral("text_total_t%1").arg(k + 1))->text(),
                      QLatin1String(c.pozos[k]))
                << "tanda " << k + 1;
        EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QLatin1String(c.total));
    }
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label1(0)"))->text(), QStringLiteral("TOTAL A PAGAR:"));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_Disponible"))->text(),
              QStringLiteral("Disponible"));

    // Typing a price recomputes its tanda at once: commission 10, no deductions.
    TextBox *p = caja(w, QStringLiteral("Text_Tabla2"), 4);
    escribir(p, QStringLiteral("50"));
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t2"))->text(), QStringLiteral("45"));
}

TEST_F(Tablero5T, RecorridoDelTecladoPorLaGrilla)
{
    // Race 3 has nine horses (rows 0 to 8).
    Form_Subasta *w = abrir5T();
    ASSERT_NE(w, nullptr);
    struct Pantalla
    {
        const char *celda;
        int fila;
        const char *texto;
    };
    struct Caso
    {
        const char *nombre;
        int noAut;
        const char *antes;   // assignments of the first horse before the board loads
        const char *celda;   // the cell typed into
        int fila;
        const char *texto;   // typed before the key (nullptr: nothing)
        Qt::Key tecla;
        const char *foco;    // where the focus ends (nullptr: it stays)
        int filaFoco;
        std::vector<Pantalla> pantalla; // cells of the screen after the key
        const char *guardado; // tabla1..tabla5|mesa1..mesa5 of the first horse after the key
    };
    const Caso casos[] = {
        {"precio impar: la mitad y media en la tanda 2", 1, "", "Text_Tabla1", 0, "7",
         Qt::Key_Return, "Text_Mesa1", 0, {{"Text_Tabla2", 0, "4"}}, "7,4,0,0,0|,,,,"},
        {"tanda 3 llena la 4 y copia el comprador de la 2", 1, "mesa2 = 'Ana', mesa3 = 'Luis'",
         "Text_Tabla3", 0, "15", Qt::Key_Return, "Text_Mesa3", 0,
         {{"Text_Tabla4", 0, "8"}, {"Text_Mesa3", 0, "Ana"}}, "0,0,15,8,0|,Ana,Luis,,"},
        {"tanda 2 sin precio automatico", 1, "mesa1 = 'Ana'", "Text_Tabla2", 0, "8",
         Qt::Key_Return, "Text_Mesa2", 0, {{"Text_Tabla3", 0, ""}, {"Text_Mesa2", 0, "Ana"}},
         "0,8,0,0,0|Ana,,,,"},
        {"comprador anterior vacio vacia", 0, "mesa5 = 'Luis'", "Text_Tabla5", 0, "3",
         Qt::Key_Return, "Text_Mesa5", 0, {{"Text_Mesa5", 0, ""}}, "0,0,0,0,3|,,,,Luis"},
        {"precio 0 no llena", 1, "tabla2 = 9", "Text_Tabla1", 0, "0", Qt::Key_Return,
         "Text_Mesa1", 0, {{"Text_Tabla2", 0, "9"}}, "0,9,0,0,0|,,,,"},
        {"sin el modo 1 no llena", 0, "", "Text_Tabla1", 0, "7", Qt::Key_Return, "Text_Mesa1",
         0, {{"Text_Tabla2", 0, ""}}, "7,0,0,0,0|,,,,"},
        {"modo 4 no llena", 4, "", "Text_Tabla3", 0, "7", Qt::Key_Return, "Text_Mesa3", 0,
         {{"Text_Tabla4", 0, ""}}, "0,0,7,0,0|,,,,"},
        {"c es la casa", 0, "", "Text_Mesa2", 0, "c", Qt::Key_Return, "Text_Tabla2", 1,
         {{"Text_Mesa2", 0, "casa"}}, "0,0,0,0,0|,casa,,,"},
        {"cc queda", 0, "", "Text_Mesa2", 0, "cc", Qt::Key_Return, "Text_Tabla2", 1,
         {{"Text_Mesa2", 0, "cc"}}, "0,0,0,0,0|,cc,,,"},
        {"sin minusculas", 0, "", "Text_Mesa1", 0, "ANA", Qt::Key_Return, "Text_Tabla1", 1,
         {{"Text_Mesa1", 0, "ANA"}}, "0,0,0,0,0|ANA,,,,"},
        {"tras el ultimo caballo la tanda siguiente", 0, "", "Text_Mesa4", 8, nullptr,
         Qt::Key_Return, "Text_Tabla5", 0, {}, "0,0,0,0,0|,,,,"},
        {"la tanda 5 sigue a la fila vacia", 0, "", "Text_Mesa5", 8, nullptr, Qt::Key_Return,
         "Text_Tabla5", 9, {}, "0,0,0,0,0|,,,,"},
        {"retroceso en precio vacio", 0, "", "Text_Tabla2", 5, nullptr, Qt::Key_Backspace,
         "Text_Mesa2", 4, {}, "0,0,0,0,0|,,,,"},
        {"retroceso en la fila 0", 0, "", "Text_Tabla2", 0, nullptr, Qt::Key_Backspace, nullptr,
         0, {}, "0,0,0,0,0|,,,,"},
        {"retroceso en comprador vacio", 0, "", "Text_Mesa3", 2, nullptr, Qt::Key_Backspace,
         "Text_Tabla3", 2, {}, "0,0,0,0,0|,,,,"},
        {"derecha del comprador", 0, "", "Text_Mesa1", 3, nullptr, Qt::Key_Right,
         "Text_Tabla2", 3, {}, "0,0,0,0,0|,,,,"},
        {"izquierda del precio", 0, "", "Text_Tabla4", 3, nullptr, Qt::Key_Left, "Text_Mesa3",
         3, {}, "0,0,0,0,0|,,,,"},
        {"izquierda en la primera celda", 0, "", "Text_Tabla1", 3, nullptr, Qt::Key_Left,
         nullptr, 0, {}, "0,0,0,0,0|,,,,"},
        {"derecha en la ultima celda", 0, "", "Text_Mesa5", 3, nullptr, Qt::Key_Right, nullptr,
         0, {}, "0,0,0,0,0|,,,,"},
        {"arriba en la fila 0", 0, "", "Text_Mesa5", 0, nullptr, Qt::Key_Up, nullptr, 0, {},
         "0,0,0,0,0|,,,,"},
        {"abajo", 0, "", "Text_Tabla3", 12, nullptr, Qt::Key_Down, "Text_Tabla3", 13, {},
         "0,0,0,0,0|,,,,"},
        {"abajo en la fila 13", 0, "", "Text_Tabla3", 13, nullptr, Qt::Key_Down, nullptr, 0,
         {}, "0,0,0,0,0|,,,,"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        vaciar();
        centro(QStringLiteral("no_aut_3t"), c.noAut);
        if (*c.antes)
            fila(1, QString::fromLatin1(c.antes));
        menu(w, "actualizar");
        TextBox *celda = caja(w, QString::fromLatin1(c.celda), c.fila);
        if (c.texto)
            escribir(celda, QString::fromLatin1(c.texto));
        else
            celda->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(celda, c.tecla);
        QWidget *esperado = c.foco ? caja(w, QString::fromLatin1(c.foco), c.filaFoco) : celda;
        EXPECT_EQ(QApplication::focusWidget(), esperado)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  .toStdString()
                                            : std::string("(none)"));
        for (const Pantalla &p : c.pantalla)
            EXPECT_EQ(caja(w, QString::fromLatin1(p.celda), p.fila)->text(),
                      QLatin1String(p.texto))
                << p.celda << '(' << p.fila << ')';
        QStringList precios;
        QStringList compradores;
        for (int k = 1; k <= 5; ++k) {
            precios << columna(QStringLiteral("tabla%1").arg(k)).first();
            compradores << columna(QStringLiteral("mesa%1").arg(k)).first();
        }
        EXPECT_EQ(precios.join(u',') + u'|' + compradores.join(u','), QLatin1String(c.guardado));
        // Leave the focus on a cell that has nothing to store before the next case.
        caja(w, QStringLiteral("Text_Mesa5"), 13)->setFocus(Qt::MouseFocusReason);
    }

    // The house's buyer colours its price; the filled price is stored the moment it is
    // filled, so a reload (F5) shows it and TOTAL keeps counting it.
    vaciar();
    centro(QStringLiteral("no_aut_3t"), 1);
    menu(w, "actualizar");
    TextBox *p1 = caja(w, QStringLiteral("Text_Tabla1"), 0);
    escribir(p1, QStringLiteral("7"));
    QTest::keyClick(p1, Qt::Key_Return);
    TextBox *m1 = caja(w, QStringLiteral("Text_Mesa1"), 0);
    QTest::keyClicks(m1, QStringLiteral("C"));
    EXPECT_EQ(fondo(p1), QColor(255, 255, 255));
    QTest::keyClick(m1, Qt::Key_Return);
    EXPECT_EQ(m1->text(), QStringLiteral("casa"));
    EXPECT_EQ(p1->palette().color(QPalette::Base), CasaAmarilla);
    EXPECT_EQ(columna(QStringLiteral("tabla2")).first(), QStringLiteral("4"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).first(), QStringLiteral("casa"));
    const QString total = caja(w, QStringLiteral("Text_TotalTabla"))->text();
    menu(w, "actualizar");
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla2"), 0)->text(), QStringLiteral("4"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), total);

    // A closed race: typing changes nothing and Enter in a price does nothing, while Enter in
    // a buyer still moves the cursor.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    disparar(w, "Timer1");
    TextBox *p3 = caja(w, QStringLiteral("Text_Tabla3"), 2);
    p3->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(p3, QStringLiteral("9"));
    QTest::keyClick(p3, Qt::Key_Return);
    EXPECT_TRUE(p3->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), p3);
    TextBox *m3 = caja(w, QStringLiteral("Text_Mesa3"), 2);
    m3->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m3, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja(w, QStringLiteral("Text_Tabla3"), 3));
}

TEST_F(Tablero5T, InvalidarYRestaurar)
{
    Form_Subasta *w = abrir5T();
    ASSERT_NE(w, nullptr);
    fila(3, QStringLiteral("tabla1 = 500, mesa1 = 'Juan', tabla3 = 70, mesa3 = 'Luis', "
                           "tabla5 = 20, mesa5 = 'Ana'"));
    fila(5, QStringLiteral("tabla2 = 40, mesa2 = 'Rosa'"));
    menu(w, "actualizar");
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("350"));

    // A click on the number of row 2 annuls its five tandas and sets both flags.
    QLabel *numero = etiqueta(w, QStringLiteral("Label_numero(2)"));
    auto *pulsable = numero->findChild<Pulsable *>();
    ASSERT_NE(pulsable, nullptr);
    QTest::mouseClick(numero, Qt::LeftButton);
    EXPECT_TRUE(pulsable->dispararClicPendiente());
    TextBox *eti = caja(w, QStringLiteral("Text_ETI_RET"), 2);
    EXPECT_TRUE(eti->isVisible());
    EXPECT_EQ(eti->text(), QStringLiteral("INVALIDADO"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Invalidado"), 2)->text(), QStringLiteral("2"));
    EXPECT_EQ(compradores(w, 2), QStringLiteral(",,,,"));
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("0"));
    for (int t = 1; t <= 5; ++t) {
        EXPECT_EQ(columna(QStringLiteral("tabla%1").arg(t)).at(2), QStringLiteral("0")) << t;
        EXPECT_EQ(columna(QStringLiteral("mesa%1").arg(t)).at(2), QStringLiteral("INVALIDADO"))
            << t;
    }
    EXPECT_EQ(columna(QStringLiteral("invalidado")).at(2), QStringLiteral("1"));
    EXPECT_EQ(columna(QStringLiteral("invalidado2")).at(2), QStringLiteral("1"));
    EXPECT_EQ(columna(QStringLiteral("retirado")).at(2), QStringLiteral("0"));

    // Enter skips the invalidated row: from row 1 to row 3.
    TextBox *m = caja(w, QStringLiteral("Text_Mesa4"), 1);
    m->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja(w, QStringLiteral("Text_Tabla4"), 3));

    // A reload shows the stored mark, and Enter still skips the row.
    menu(w, "actualizar");
    EXPECT_TRUE(eti->isVisible());
    m->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja(w, QStringLiteral("Text_Tabla4"), 3));

    // A double click lifts both flags; the annulled bids stay.
    QTest::mouseDClick(numero, Qt::LeftButton);
    EXPECT_FALSE(pulsable->dispararClicPendiente());
    EXPECT_FALSE(eti->isVisible());
    EXPECT_EQ(caja(w, QStringLiteral("Text_Invalidado"), 2)->text(), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("invalidado")).at(2), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("invalidado2")).at(2), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("mesa3")).at(2), QStringLiteral("INVALIDADO"));

    // A double click on a row never invalidated keeps its bids.
    const QString antes = instantanea();
    QTest::mouseDClick(etiqueta(w, QStringLiteral("Label_numero(4)")), Qt::LeftButton);
    EXPECT_EQ(instantanea(), antes);
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa2"), 4)->text(), QStringLiteral("Rosa"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla2"), 4)->text(), QStringLiteral("40"));

    // A click on a row without a horse shows the band and stores nothing.
    QLabel *vacia = etiqueta(w, QStringLiteral("Label_numero(11)"));
    QTest::mouseClick(vacia, Qt::LeftButton);
    EXPECT_TRUE(vacia->findChild<Pulsable *>()->dispararClicPendiente());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_ETI_RET"), 11)->isVisible());
    EXPECT_EQ(instantanea(), antes);

    // A closed race's numbers take no clicks.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    disparar(w, "Timer1");
    QLabel *n4 = etiqueta(w, QStringLiteral("Label_numero(4)"));
    QTest::mouseClick(n4, Qt::LeftButton);
    n4->findChild<Pulsable *>()->dispararClicPendiente();
    EXPECT_EQ(instantanea(), antes);
}

TEST_F(Tablero5T, LaCasaEnUnaCarreraQueNoEsLaActual)
{
    // Race 2 has six horses at this centre; the current race 3 nine here and nine at CH2.
    b->carrera({.carrera = 2, .caballos = 6});
    b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos"),
               .subastas = 5});
    Form_Subasta *w = abrir5T();
    ASSERT_NE(w, nullptr);
    subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH2"), QStringLiteral("2026-12-05"),
                                       3, Decimal(10));
    menu(w, "menu_vac");
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("Carrera:  2"));
    const QString antes = instantanea();

    // "No" changes nothing.
    guion->responder(Respuesta::No);
    menu(w, "dupli_menu");
    EXPECT_EQ(compradores(w, 0), QStringLiteral(",,,,"));

    guion->responder(Respuesta::Si);
    menu(w, "dupli_menu");
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral(" ¿Esta usted seguro de querer poner todos los caballos para la casa?"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("confirmar"));
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(compradores(w, i), QStringLiteral("casa,casa,casa,casa,casa")) << i;
        EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla5"), i)->palette().color(QPalette::Base),
                  CasaAmarilla);
    }
    EXPECT_EQ(compradores(w, 6), QStringLiteral(",,,,"));
    // Stored at once as shown, into race 2 only.
    EXPECT_NE(instantanea(), antes);
    EXPECT_EQ(valores(QStringLiteral("mesa4"), 2), QSet<QString>{"casa"});
    EXPECT_EQ(valores(QStringLiteral("mesa4"), 3), QSet<QString>{QString()});

    // Not while the race on screen is closed.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET venta_rm = 0 WHERE carrera = 2"));
    menu(w, "actualizar");
    ASSERT_TRUE(caja(w, QStringLiteral("Text_Mesa1"), 0)->isReadOnly());
    const QString cerrada = compradores(w, 0);
    guion->responder(Respuesta::Si);
    menu(w, "dupli_menu");
    EXPECT_EQ(compradores(w, 0), cerrada);
}

TEST_F(Tablero5T, UnRetiroLimpiaLaFilaUnaVez)
{
    Form_Subasta *w = abrir5T();
    ASSERT_NE(w, nullptr);
    fila(5, QStringLiteral("tabla1 = 80, mesa1 = 'Juan', tabla5 = 30, mesa5 = 'Ana'"));
    menu(w, "actualizar");
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE carrera = 3 "
                                "AND nu_caballo = 5"));
    disparar(w, "Timer1");
    TextBox *eti = caja(w, QStringLiteral("Text_ETI_RET"), 4);
    EXPECT_TRUE(eti->isVisible());
    EXPECT_EQ(eti->text(), QStringLiteral("RETIRADO"));
    EXPECT_EQ(compradores(w, 4), QStringLiteral(",,,,"));
    EXPECT_EQ(columna(QStringLiteral("tabla1")).at(4), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).at(4), QString());
    EXPECT_EQ(columna(QStringLiteral("tabla5")).at(4), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("mesa5")).at(4), QString());
    // The next ticks find the mark unchanged: nothing is cleared again.
    fila(5, QStringLiteral("tabla2 = 15"));
    disparar(w, "Timer1");
    disparar(w, "Timer1");
    EXPECT_EQ(columna(QStringLiteral("tabla2")).at(4), QStringLiteral("15"));
    // Enter skips the withdrawn row.
    TextBox *m = caja(w, QStringLiteral("Text_Mesa2"), 3);
    m->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja(w, QStringLiteral("Text_Tabla2"), 5));
}

TEST_F(Tablero5T, RedondearRemate)
{
    Form_Subasta *w = abrir5T();
    ASSERT_NE(w, nullptr);
    centro(QStringLiteral("por_remate"), 0);
    centro(QStringLiteral("tablaz1"), 0);
    centro(QStringLiteral("tablaz3"), 0);
    fila(1, QStringLiteral("tabla1 = 700, pote = 30"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 30"));
    menu(w, "actualizar");
    TextBox *pote = caja(w, QStringLiteral("Text_Pote"));
    EXPECT_EQ(pote->text(), QStringLiteral("30"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("730"));
    // The new pot is the amount less the pools; it is stored when the box is confirmed.
    guion->escribir(QStringLiteral("800,5"));
    QTest::mouseClick(etiqueta(w, QStringLiteral("Label2")), Qt::LeftButton);
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("REDONDEAR REMATE"));
    EXPECT_EQ(pote->text(), QStringLiteral("100,5"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("800,5"));
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("30")});
    pote->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(pote, Qt::Key_Return);
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("100.5")});
    // Below the total the pot goes negative; Cancel changes nothing.
    guion->escribir(QStringLiteral("600"));
    QTest::mouseClick(etiqueta(w, QStringLiteral("Label2")), Qt::LeftButton);
    EXPECT_EQ(pote->text(), QStringLiteral("-100"));
    guion->cancelarEntrada();
    QTest::mouseClick(etiqueta(w, QStringLiteral("Label2")), Qt::LeftButton);
    EXPECT_EQ(pote->text(), QStringLiteral("-100"));
}

TEST_F(Tablero5T, PantallaMenusTablazoYMensaje)
{
    // Rows created by a first load carry empty buyers in every tanda and the commission.
    Form_Subasta *w = abrir5T();
    ASSERT_NE(w, nullptr);
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(valores(QStringLiteral("mesa%1").arg(k)), QSet<QString>{QString()}) << k;
    EXPECT_EQ(valores(QStringLiteral("porcentaje")), QSet<QString>{QStringLiteral("10")});
    EXPECT_EQ(w->windowTitle(), QStringLiteral("::.. SUBASTA HÍPICA ..::"));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_Barner(1)"))->text(),
              QStringLiteral(" C.H. Centro Uno "));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("Carrera:  3"));

    revisarMenus(
        w,
        {QStringLiteral("&Archivo"), QStringLiteral("A&cciones"),
         QStringLiteral("&Reportes")},
        {
            {"cal_menu", QStringLiteral("Calculadora"), {}},
            {"salirsubasta_menu", QStringLiteral("Salir Subasta"), {}},
            {"tablazo_menu", QStringLiteral("Tablazo"),
             QKeySequence(Qt::Key_F4)},
            {"actualizar", QStringLiteral("Actualizar"),
             QKeySequence(Qt::Key_F5)},
            {"dupli_menu",
             QStringLiteral("Poner Todo  Caballos para la Casa"),
             {}},
            {"ac_menu", QStringLiteral("Abrir Futura Carrera"),
             QKeySequence(Qt::Key_F3)},
            {"menu_vac", QStringLiteral("Ver Carrera Anterior"),
             QKeySequence(Qt::Key_F12)},
            {"vvc", QStringLiteral("Ver Carrera Actual"),
             QKeySequence(Qt::Key_F2)},
            {"reporte_menu", QStringLiteral("Reporte por Carrera"),
             QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"rpt_dia", QStringLiteral("Reporte del Dia "),
             QKeySequence(Qt::CTRL | Qt::Key_F)},
            {"tc_menu", QStringLiteral("Tickets Clientes"),
             QKeySequence(Qt::Key_F7)},
        },
        // The two-table board's own commands.
        {"cpm", "ccc_menu", "ammmenu", "vertablatita_menu", "vtg_menu"});
    QTest::keyClick(w, Qt::Key_F6);
    EXPECT_TRUE(guion->mensajes().isEmpty());
    // F7 prints the players' tickets: with printing off it says why.
    QTest::keyClick(w, Qt::Key_F7);
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_TRUE(guion->cajas()[0].texto.startsWith(
        QStringLiteral("La impresión está desactivada: no se liquidó ni se imprimió nada.")));
    guion->limpiar();

    // The report frames with their buttons; "Cerrar" hides each.
    menu(w, "reporte_menu");
    auto *rc = w->findChild<QFrame *>(QStringLiteral("Frame_ReporteCarrera"));
    ASSERT_TRUE(rc->isVisible());
    for (const char *b : {"boton_Impresion", "Command4", "Command5", "Command6", "Command7",
                          "Command8"})
        EXPECT_NE(rc->findChild<QPushButton *>(QLatin1String(b)), nullptr) << b;
    EXPECT_EQ(rc->findChild<QPushButton *>(QStringLiteral("Command4"))->text(),
              QStringLiteral("Resumido Con Totales"));
    menu(w, "rpt_dia");
    auto *dia = w->findChild<QFrame *>(QStringLiteral("Frame_Diario"));
    ASSERT_TRUE(dia->isVisible());
    rc->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    EXPECT_FALSE(rc->isVisible());
    EXPECT_TRUE(dia->isVisible());
    dia->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    EXPECT_FALSE(dia->isVisible());

    // F4 shows the tablazo on green; "Jugar" draws one of the current race's nine horses.
    QTest::keyClick(w, Qt::Key_F4);
    auto *tablazo = w->findChild<QFrame *>(QStringLiteral("Frame_Tablazo"));
    ASSERT_TRUE(tablazo->isVisible());
    EXPECT_EQ(fondo(tablazo), QColor(0, 192, 0));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label18"))->text(), QStringLiteral("EL TABLAZO"));
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label17"))->text(), QStringLiteral("EL GANADOR ES:"));
    auto *val = w->findChild<QPushButton *>(QStringLiteral("Command16"));
    ASSERT_NE(val, nullptr);
    EXPECT_FALSE(val->isVisible());
    w->findChild<QPushButton *>(QStringLiteral("Command17"))->click();
    for (int i = 0; i < 301 && !w->findChild<QFrame *>(QStringLiteral("Frame_Win"))->isVisible();
         ++i)
        val->click();
    ASSERT_TRUE(w->findChild<QFrame *>(QStringLiteral("Frame_Win"))->isVisible());
    const int ganador = etiqueta(w, QStringLiteral("Label_Cab_Tab_Win"))->text().toInt();
    EXPECT_GE(ganador, 1);
    EXPECT_LE(ganador, 9);

    // The centre's message covers the board while the race is closed and the auction sale
    // off, on the darker background; the close picture clears it for every screen.
    centro(QStringLiteral("mensajech"), QStringLiteral("Cierre de la taquilla"));
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    disparar(w, "Timer1");
    disparar(w, "Timer2");
    auto *mensaje = w->findChild<QFrame *>(QStringLiteral("Frame_Mensaje"));
    ASSERT_TRUE(mensaje->isVisible());
    EXPECT_EQ(etiqueta(w, QStringLiteral("Text_Mensaje"))->text(),
              QStringLiteral("Cierre de la taquilla"));
    EXPECT_EQ(fondo(w), QColor(17, 61, 115));
    QTest::mouseClick(etiqueta(w, QStringLiteral("Image5")), Qt::LeftButton);
    EXPECT_FALSE(mensaje->isVisible());
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT mensajech FROM grupos WHERE grupo = 'CH1'"))
                  .aTexto(),
              QString());
    disparar(w, "Timer2");
    EXPECT_EQ(fondo(w), QColor(35, 109, 87));
}
