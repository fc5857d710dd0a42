// The three-tanda board: its automatic fills after the centre's no_aut_3t and the station's
// switches, the switches' station file, invalidation by retirado = 2, the covered third
// column of the small table, the pools of each view and its menus.
#include "tablero_prueba.h"

#include "plataforma/ajustes.h"
#include "subasta/tablero_3t.h"

#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QMenuBar>

using dialogos::Respuesta;
using subasta::Form_Subasta;

namespace {

class Tablero3T : public TableroPrueba
{
protected:
    void SetUp() override
    {
        TableroPrueba::SetUp();
        centro(QStringLiteral("subastas"), 3);
    }

    Form_Subasta *abrir3T() { return abrir(QStringLiteral("Form_Subasta_3T")); }

    // The first horse's tandas as stored: "tabla1..tabla5|mesa1..mesa5".
    QString primerCaballo()
    {
        const odbc::Resultado r = cn->consultar(QStringLiteral(
            "SELECT tabla1, tabla2, tabla3, tabla4, tabla5, mesa1, mesa2, mesa3, mesa4, mesa5 "
            "FROM carreras_remate WHERE ch = 'CH1' AND carrera = 3 ORDER BY id_carrera LIMIT 1"));
        QStringList precios;
        QStringList compradores;
        for (int i = 0; i < 5; ++i) {
            precios << r.filas.front()[size_t(i)].aTexto();
            compradores << r.filas.front()[size_t(5 + i)].aTexto();
        }
        return precios.join(u',') + u'|' + compradores.join(u',');
    }

    QString md4()
    {
        QFile f(subasta::rutaMD4());
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("(none)");
        return QString::fromLatin1(f.readAll());
    }

    void fila(int nuCaballo, const QString &asignaciones)
    {
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET %1 WHERE nu_caballo = ? "
                                    "AND carrera = 3")
                         .arg(asignaciones),
                     {nuCaballo});
    }
};

} // namespace

TEST_F(Tablero3T, RellenoAutomaticoPorModoInterruptoresVistaYColumna)
{
    struct Caso
    {
        const char *nombre;
        int noAut;
        const char *menu;   // switch menu chosen first (nullptr: none)
        bool tablita;       // the small-table view
        const char *celda;  // the cell typed into, row 0
        const char *texto;  // what is typed before Enter
        const char *guardado; // the first horse's row right after Enter
        const char *pantalla; // Text_Tabla1..3 and Text_Mesa1..3 of row 0 after Enter
    };
    const Caso casos[] = {
        {"mitad y tercera automatica", 1, "tb3a", false, "Text_Tabla1", "25",
         "25,13,7,0,0|,,,,", "25,13,7|,,"},
        {"mitad sin tercera", 1, nullptr, false, "Text_Tabla1", "25", "25,13,0,0,0|,,,,",
         "25,13,|,,"},
        {"mitad en la tablita", 1, "tb3a", true, "Text_Tabla1", "25", "0,0,0,25,13|,,,,",
         "25,13,|,,"},
        {"mismo precio", 0, "amo", false, "Text_Tabla1", "40", "40,40,40,0,0|,,,,",
         "40,40,40|,,"},
        {"mismo precio en la tablita", 0, "amo", true, "Text_Tabla1", "40",
         "0,0,0,40,40|,,,,", "40,40,|,,"},
        {"mismo precio sin efecto con el modo 1", 1, "amo", false, "Text_Tabla1", "40",
         "40,20,0,0,0|,,,,", "40,20,|,,"},
        {"tercera sin efecto sin el modo 1", 0, "tb3a", false, "Text_Tabla1", "40",
         "40,0,0,0,0|,,,,", "40,,|,,"},
        {"segunda columna llena la tercera", 1, nullptr, false, "Text_Tabla2", "30",
         "0,30,15,0,0|,,,,", ",30,15|,,"},
        {"precio 0 no llena", 1, "tb3a", false, "Text_Tabla1", "0", "0,0,0,0,0|,,,,",
         "0,,0|,,"},
        {"comprador con tercera", 1, "tb3a", false, "Text_Mesa1", "Ana",
         "0,0,0,0,0|Ana,Ana,Ana,,", ",,|Ana,Ana,Ana"},
        {"comprador sin tercera", 1, nullptr, false, "Text_Mesa1", "Ana",
         "0,0,0,0,0|Ana,Ana,,,", ",,|Ana,Ana,"},
        {"comprador al mismo precio", 0, "amo", false, "Text_Mesa1", "Ana",
         "0,0,0,0,0|Ana,Ana,Ana,,", ",,|Ana,Ana,Ana"},
        {"comprador al mismo precio en la tablita", 0, "amo", true, "Text_Mesa1", "Ana",
         "0,0,0,0,0|,,,Ana,Ana", ",,|Ana,Ana,"},
        {"comprador de la segunda columna", 1, nullptr, false, "Text_Mesa2", "Ana",
         "0,0,0,0,0|,Ana,Ana,,", ",,|,Ana,Ana"},
        {"comprador de la segunda en la tablita", 1, "tb3a", true, "Text_Mesa2", "Ana",
         "0,0,0,0,0|,,,,Ana", ",,|,Ana,"},
        {"c es la casa", 0, nullptr, false, "Text_Mesa1", "C", "0,0,0,0,0|casa,,,,",
         ",,|casa,,"},
        {"sin modo ni interruptores", 0, nullptr, false, "Text_Tabla1", "25",
         "25,0,0,0,0|,,,,", "25,,|,,"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate"));
        QFile::remove(subasta::rutaMD4());
        centro(QStringLiteral("no_aut_3t"), c.noAut);
        Form_Subasta *w = abrir3T();
        ASSERT_NE(w, nullptr);
        if (c.menu)
            menu(w, c.menu);
        if (c.tablita)
            menu(w, "vertablatita_menu");
        TextBox *celda = caja(w, QString::fromLatin1(c.celda), 0);
        escribir(celda, QString::fromLatin1(c.texto));
        QTest::keyClick(celda, Qt::Key_Return);
        EXPECT_EQ(primerCaballo(), QLatin1String(c.guardado));
        QStringList precios;
        QStringList compradores;
        for (int k = 1; k <= 3; ++k) {
            precios << caja(w, QStringLiteral("Text_Tabla%1").arg(k), 0)->text();
            compradores << caja(w, QStringLiteral("Text_Mesa%1").arg(k), 0)->text();
        }
        EXPECT_EQ(precios.join(u',') + u'|' + compradores.join(u','), QLatin1String(c.pantalla));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Tablero3T, UnRellenoIgualAlGuardadoNoEscribe)
{
    centro(QStringLiteral("no_aut_3t"), 1);
    Form_Subasta *w = abrir3T();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tabla1 = 25, tabla2 = 13"));
    menu(w, "actualizar");
    // Another board stores a second price meanwhile; Enter on the same first price fills the
    // 13 the board already holds: no statement, the other board's price stays.
    fila(1, QStringLiteral("tabla2 = 99"));
    TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), 0);
    p->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(p, Qt::Key_Return);
    EXPECT_EQ(columna(QStringLiteral("tabla2")).first(), QStringLiteral("99"));
}

TEST_F(Tablero3T, ElArchivoDeLaEstacionTrasCadaMenu)
{
    const QString ruta = subasta::rutaMD4();
    QFile::remove(ruta);
    Form_Subasta *w = abrir3T();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(md4(), QStringLiteral("(none)"));
    const std::pair<const char *, const char *> pasos[] = {
        {"amo", "0,1\r\n"}, {"tb3a", "1,0\r\n"}, {"df8", "0,0\r\n"}, {"amo", "0,1\r\n"},
        {"cf4no", "0,0\r\n"}};
    for (const auto &[m, linea] : pasos) {
        menu(w, m);
        EXPECT_EQ(md4(), QLatin1String(linea)) << m;
    }
    // "amo" then "tb3a": the file says 1,0 and the same-price switch is off in memory.
    menu(w, "amo");
    menu(w, "tb3a");
    EXPECT_EQ(w->tablero().interruptores().tercera, 1);
    EXPECT_EQ(w->tablero().interruptores().mismo, 0);

    // The next opening reads them back; a damaged or missing file reads as both off.
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::pair<const char *, std::pair<int, int>> lecturas[] = {
        {"1,0\r\n", {1, 0}}, {"0,1\r\n", {0, 1}}, {"basura", {0, 0}}, {"", {0, 0}},
        {nullptr, {0, 0}}};
    for (const auto &[contenido, esperado] : lecturas) {
        QFile::remove(ruta);
        if (contenido) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
        Form_Subasta *x = abrir3T();
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->tablero().interruptores().tercera, esperado.first) << contenido;
        EXPECT_EQ(x->tablero().interruptores().mismo, esperado.second) << contenido;
        x->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A failed write (the folder is a file) keeps the old line and the switch in memory.
    const QString carpeta = QFileInfo(ruta).absolutePath();
    QDir(carpeta).removeRecursively();
    QFile bloqueo(carpeta);
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    Form_Subasta *y = abrir3T();
    ASSERT_NE(y, nullptr);
    menu(y, "amo");
    EXPECT_EQ(y->tablero().interruptores().mismo, 1);
    QFile::remove(carpeta);
}

TEST_F(Tablero3T, InvalidarYLevantarLaMarca)
{
    Form_Subasta *w = abrir3T();
    ASSERT_NE(w, nullptr);
    fila(3, QStringLiteral("tabla1 = 500, mesa1 = 'Juan', tabla3 = 70, mesa3 = 'Luis', "
                           "tabla4 = 40, mesa4 = 'Ana', tabla5 = 20, mesa5 = 'Ana'"));
    fila(5, QStringLiteral("retirado = 1"));
    menu(w, "actualizar");
    QLabel *numero = etiqueta(w, QStringLiteral("Label_numero(2)"));
    auto *pulsable = numero->findChild<Pulsable *>();
    ASSERT_NE(pulsable, nullptr);
    QTest::mouseClick(numero, Qt::LeftButton);
    EXPECT_TRUE(pulsable->dispararClicPendiente());
    TextBox *eti = caja(w, QStringLiteral("Text_ETI_RET"), 2);
    EXPECT_TRUE(eti->isVisible());
    EXPECT_EQ(eti->text(), QStringLiteral("INVALIDADO"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Invalidado"), 2)->text(), QStringLiteral("2"));
    // All five tandas annulled, whatever the view.
    for (int t = 1; t <= 5; ++t) {
        EXPECT_EQ(columna(QStringLiteral("tabla%1").arg(t)).at(2), QStringLiteral("0")) << t;
        EXPECT_EQ(columna(QStringLiteral("mesa%1").arg(t)).at(2), QStringLiteral("INVALIDADO"))
            << t;
    }
    EXPECT_EQ(columna(QStringLiteral("retirado")).at(2), QStringLiteral("2"));
    EXPECT_EQ(columna(QStringLiteral("invalidado")).at(2), QStringLiteral("0"));
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("0"));

    // Code "2" is not skipped by Enter: from row 1 the cursor lands on row 2.
    TextBox *m = caja(w, QStringLiteral("Text_Mesa1"), 1);
    m->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja(w, QStringLiteral("Text_Tabla1"), 2));

    // Lifting the mark: retirado back to 0, the annulled bids stay.
    QTest::mouseDClick(numero, Qt::LeftButton);
    EXPECT_FALSE(pulsable->dispararClicPendiente());
    EXPECT_FALSE(eti->isVisible());
    EXPECT_EQ(columna(QStringLiteral("retirado")).at(2), QStringLiteral("0"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).at(2), QStringLiteral("INVALIDADO"));

    // On a withdrawn horse the double click leaves its retirado = 1 and wipes nothing else.
    const QString antes = instantanea();
    QTest::mouseDClick(etiqueta(w, QStringLiteral("Label_numero(4)")), Qt::LeftButton);
    EXPECT_EQ(columna(QStringLiteral("retirado")).at(4), QStringLiteral("1"));
    EXPECT_EQ(instantanea(), antes);

    // A withdrawn row is skipped by Enter: from row 3 to row 5.
    TextBox *m3 = caja(w, QStringLiteral("Text_Mesa2"), 3);
    m3->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m3, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja(w, QStringLiteral("Text_Tabla2"), 5));
}

// "Poner todos los caballos  para la casa": after "Si", columns 1 and 2 of every horse of the
// race take "casa" (their price cells light yellow), column 3 keeps its buyer and price, the
// rows without a horse stay empty; "No" changes nothing and nothing is stored until a cell is
// left, and then only the cell left.
TEST_F(Tablero3T, LaCasaMarcaLasColumnasUnoYDosYNoLaTercera)
{
    Form_Subasta *w = abrir3T();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tabla1 = 100, mesa1 = 'Ana', tabla3 = 80, mesa3 = 'Luis'"));
    fila(4, QStringLiteral("tabla3 = 30, mesa3 = 'Pedro'"));
    menu(w, "actualizar");
    const auto celdas = [&](const char *nombre) {
        QStringList t;
        for (int i = 0; i < 14; ++i)
            t << caja(w, QString::fromLatin1(nombre), i)->text();
        return t.join(u',');
    };
    const QString tercera = celdas("Text_Mesa3");
    const QString preciosTercera = celdas("Text_Tabla3");
    const QColor fondoTercera = caja(w, QStringLiteral("Text_Tabla3"), 0)->palette().color(
        QPalette::Base);
    const QString antes = instantanea();

    guion->responder(Respuesta::No);
    menu(w, "dupli_menu");
    EXPECT_EQ(celdas("Text_Mesa1"), QStringLiteral("Ana,,,,,,,,,,,,,"));
    EXPECT_EQ(celdas("Text_Mesa2"), QString(13, u','));

    guion->responder(Respuesta::Si);
    menu(w, "dupli_menu");
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral(" ¿Esta usted seguro de querer poner todos "
                                                     "los caballos para la casa?"));
    const QString casas = QStringList(9, QStringLiteral("casa")).join(u',') + QString(5, u',');
    EXPECT_EQ(celdas("Text_Mesa1"), casas);
    EXPECT_EQ(celdas("Text_Mesa2"), casas);
    EXPECT_EQ(celdas("Text_Mesa3"), tercera);
    EXPECT_EQ(celdas("Text_Tabla3"), preciosTercera);
    EXPECT_EQ(tercera, QStringLiteral("Luis,,,Pedro,,,,,,,,,,"));
    const QColor amarillo(255, 255, 128);
    for (int i = 0; i < 9; ++i) {
        for (const char *precio : {"Text_Tabla1", "Text_Tabla2"})
            EXPECT_EQ(caja(w, QLatin1String(precio), i)->palette().color(QPalette::Base),
                      amarillo)
                << precio << i;
        EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla3"), i)->palette().color(QPalette::Base),
                  fondoTercera)
            << i;
    }
    // Stored as shown: columns 1 and 2 the house's, column 3 as it was.
    EXPECT_NE(instantanea(), antes);
    EXPECT_EQ(valores(QStringLiteral("mesa1")), QSet<QString>{"casa"});
    EXPECT_EQ(valores(QStringLiteral("mesa2")), QSet<QString>{"casa"});
    EXPECT_EQ(columna(QStringLiteral("mesa3")).first(), QStringLiteral("Luis"));
    EXPECT_EQ(columna(QStringLiteral("tabla3")).first(), QStringLiteral("80"));
    EXPECT_EQ(columna(QStringLiteral("tabla1")).first(), QStringLiteral("100"));
}

TEST_F(Tablero3T, LaTablitaNuncaLeeNiEscribeLaTerceraColumna)
{
    centro(QStringLiteral("no_aut_3t"), 1);
    Form_Subasta *w = abrir3T();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tabla3 = 80, mesa3 = 'Luis', tabla4 = 60, mesa4 = 'Ana'"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote2 = 7"));
    menu(w, "tb3a");
    menu(w, "vertablatita_menu");
    EXPECT_TRUE(etiqueta(w, QStringLiteral("Label_Tablita"))->isVisible());
    EXPECT_TRUE(w->findChild<QFrame *>(QStringLiteral("Frame_P"))->isVisible());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla3"), 0)->text().isEmpty());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa3"), 0)->text().isEmpty());
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), 0)->text(), QStringLiteral("60"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Pote"))->text(), QStringLiteral("7"));
    const QString antes = instantanea();
    // Typing into the covered cells and Enter with every fill on change nothing there.
    TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), 0);
    escribir(p, QStringLiteral("30"));
    QTest::keyClick(p, Qt::Key_Return);
    TextBox *m = caja(w, QStringLiteral("Text_Mesa2"), 0);
    escribir(m, QStringLiteral("Ana"));
    QTest::keyClick(m, Qt::Key_Return);
    TextBox *c3 = caja(w, QStringLiteral("Text_Tabla3"), 0);
    c3->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(c3, QStringLiteral("9"));
    QTest::keyClick(c3, Qt::Key_Tab);
    EXPECT_EQ(columna(QStringLiteral("tabla3")).first(), QStringLiteral("80"));
    EXPECT_EQ(columna(QStringLiteral("mesa3")).first(), QStringLiteral("Luis"));
    EXPECT_EQ(columna(QStringLiteral("tabla4")).first(), QStringLiteral("30"));
    EXPECT_EQ(columna(QStringLiteral("tabla5")).first(), QStringLiteral("15"));
    EXPECT_EQ(columna(QStringLiteral("mesa5")).first(), QStringLiteral("Ana"));
    EXPECT_NE(instantanea(), antes);
    menu(w, "vtg_menu");
    EXPECT_FALSE(w->findChild<QFrame *>(QStringLiteral("Frame_P"))->isVisible());
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla3"), 0)->text(), QStringLiteral("80"));
}

TEST_F(Tablero3T, PozosDeCadaVista)
{
    // Commission 10 %; deductions tablaz1..4 = 5, 0, 20, 10.
    centro(QStringLiteral("tablaz1"), 5);
    centro(QStringLiteral("tablaz2"), 0);
    centro(QStringLiteral("tablaz3"), 20);
    centro(QStringLiteral("tablaz4"), 10);
    Form_Subasta *w = abrir3T();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tabla1 = 100, tabla2 = 100, tabla3 = 100, tabla4 = 100, "
                           "tabla5 = 100"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 1500.5, pote2 = 0"));
    fila(2, QStringLiteral("tabla1 = 60, tabla5 = 45"));
    fila(3, QStringLiteral("tabla1 = 25"));
    struct Caso
    {
        const char *vista;
        int redondear, ganador;
        const char *t1, *t2, *t3, *total;
    };
    const Caso casos[] = {
        // Big table: 185 - 18.5 - 5; 100 - 10; 100 - 10 - 20.
        {"vtg_menu", 0, 0, "161,5", "90", "70", "1822"},
        {"vtg_menu", 1, 0, "161", "90", "70", "1821,5"},
        // With the result stored, the pools its settlement pays: never rounded.
        {"vtg_menu", 1, 2, "161,5", "90", "70", "1822"},
        // Small table, as its settlement: tanda 4 100 - 10 - 5 (tablaz1), tanda 5 145 - 14,5 - 0
        // (tablaz2); rounded before the result, as its settlement pays it after.
        {"vertablatita_menu", 0, 0, "85", "130,5", "0", "215,5"},
        {"vertablatita_menu", 1, 0, "85", "130", "0", "215"},
        {"vertablatita_menu", 1, 2, "85", "130,5", "0", "215,5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.vista) + (c.redondear ? " redondeando" : ""));
        centro(QStringLiteral("redondear"), c.redondear);
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win = ?"), {c.ganador});
        menu(w, c.vista);
        EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QLatin1String(c.t1));
        EXPECT_EQ(caja(w, QStringLiteral("text_total_t2"))->text(), QLatin1String(c.t2));
        EXPECT_EQ(caja(w, QStringLiteral("text_total_t3"))->text(), QLatin1String(c.t3));
        EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QLatin1String(c.total));
    }
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label1(0)"))->text(), QStringLiteral("TOTAL "));

    // "REDONDEAR REMATE" on the small table: pot = the amount less the pools, not stored
    // until the pot box is confirmed.
    guion->escribir(QStringLiteral("2005"));
    QTest::mouseClick(etiqueta(w, QStringLiteral("Label2")), Qt::LeftButton);
    TextBox *pote = caja(w, QStringLiteral("Text_Pote"));
    EXPECT_EQ(pote->text(), QStringLiteral("1789,5"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("2005"));
    EXPECT_EQ(valores(QStringLiteral("pote2")), QSet<QString>{QStringLiteral("0")});
    pote->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(pote, Qt::Key_Return);
    EXPECT_EQ(valores(QStringLiteral("pote2")), QSet<QString>{QStringLiteral("1789.5")});
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("1500.5")});
}

// The small table's load reads the centre's automatic mode and rounding as the big table's
// does: a change made while the big table is on screen holds from "Ver Tablita" on. Commission
// 5 %, no deduction, tanda 4 sold at 110 and 200: 310 less 15,5, or less 16 rounded.
TEST_F(Tablero3T, LaTablitaLeeElModoYElRedondeoDelCentroAlCargar)
{
    centro(QStringLiteral("por_remate"), 5);
    centro(QStringLiteral("tablaz1"), 0);
    struct Caso
    {
        int noAut, redondear;           // when the board opens (the big table's load)
        int noAutLuego, redondearLuego; // set before "Ver Tablita"
        const char *pozo;               // text_total_t1 of the small table
        const char *tanda5;             // tabla5 of horse 3 after 25 and Enter in tanda 4
    };
    const Caso casos[] = {
        {0, 0, 1, 1, "294", "13"},
        {1, 1, 0, 0, "294,5", "0"},
        {0, 1, 1, 0, "294,5", "13"},
        {1, 0, 0, 1, "294", "0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1,%2 -> %3,%4")
                         .arg(c.noAut)
                         .arg(c.redondear)
                         .arg(c.noAutLuego)
                         .arg(c.redondearLuego)
                         .toStdString());
        cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate"));
        centro(QStringLiteral("no_aut_3t"), c.noAut);
        centro(QStringLiteral("redondear"), c.redondear);
        Form_Subasta *w = abrir3T();
        ASSERT_NE(w, nullptr);
        fila(1, QStringLiteral("tabla4 = 110"));
        fila(2, QStringLiteral("tabla4 = 200"));
        centro(QStringLiteral("no_aut_3t"), c.noAutLuego);
        centro(QStringLiteral("redondear"), c.redondearLuego);
        menu(w, "vertablatita_menu");
        EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QLatin1String(c.pozo));
        TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 2);
        escribir(precio, QStringLiteral("25"));
        QTest::keyClick(precio, Qt::Key_Return);
        EXPECT_EQ(columna(QStringLiteral("tabla5")).at(2), QLatin1String(c.tanda5));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Tablero3T, MenusConSusCaptionsYTeclas)
{
    Form_Subasta *w = abrir3T();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("::.. SUBASTA HÍPICA ..::   C.H. Centro Uno "));
    revisarMenus(
        w,
        {QStringLiteral("Archivo"), QStringLiteral("Acciones"),
         QStringLiteral("Reportes")},
        {
            {"cal_menu", QStringLiteral("Calculadora"), {}},
            {"tablazo_menu", QStringLiteral("Tablazo"),
             QKeySequence(Qt::Key_F7)},
            {"tb3a", QStringLiteral("Activar \"Tercera Tabla Automatica\""),
             QKeySequence(Qt::Key_F8)},
            {"df8",
             QStringLiteral("Desactivar \"Tercera Tabla Automatica "),
             {}},
            {"amo",
             QStringLiteral("Activar \"Todas las Tandas al Mismo Precio\" "),
             QKeySequence(Qt::CTRL | Qt::Key_F4)},
            {"cf4no",
             QStringLiteral("Desativar \"Todas las Tandas al Mismo Precio\" "),
             {}},
            {"vertablatita_menu", QStringLiteral("Ver Tablita"),
             QKeySequence(Qt::Key_F9)},
            {"vtg_menu", QStringLiteral("Ver Tabla Grande"),
             QKeySequence(Qt::Key_F11)},
            {"abrir_menu", QStringLiteral("Abrir Futura Carrera"),
             QKeySequence(Qt::Key_F3)},
            {"vvcc", QStringLiteral("Ver Carrera Anterior"),
             QKeySequence(Qt::Key_F12)},
            {"vvc", QStringLiteral("Ver Carrera Actual"),
             QKeySequence(Qt::Key_F2)},
            {"reporte_menu", QStringLiteral("Reporte de la Carrera "),
             QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"rpt_dia", QStringLiteral("Reporte del Dia"),
             QKeySequence(Qt::CTRL | Qt::Key_F)},
        },
        // The two-table board's own commands, not on this board.
        {"cpm", "ccc_menu", "ammmenu", "ac_menu", "menu_vac"});
    QTest::keyClick(w, Qt::Key_F6);
    EXPECT_TRUE(guion->mensajes().isEmpty());

    // Ctrl+F4 reaches its entry and never closes the board; F8 switches the third tanda on.
    QTest::keyClick(w, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->tablero().interruptores().mismo, 1);
    QTest::keyClick(w, Qt::Key_F8);
    EXPECT_EQ(w->tablero().interruptores().tercera, 1);
    EXPECT_EQ(w->tablero().interruptores().mismo, 0);

    // The report frames hold their buttons; "Cerrar" hides them.
    menu(w, "reporte_menu");
    auto *rc = w->findChild<QFrame *>(QStringLiteral("Frame_ReporteCarrera"));
    ASSERT_TRUE(rc->isVisible());
    for (const char *b : {"boton_Impresion", "Command12", "Command_rpt_resumido", "Command6",
                          "Command7", "Command8", "Command10", "Command11", "Command4",
                          "Command5"})
        EXPECT_NE(rc->findChild<QPushButton *>(QLatin1String(b)), nullptr) << b;
    EXPECT_EQ(rc->findChild<QPushButton *>(QStringLiteral("Command6"))->text(),
              QStringLiteral("Por Tickera "));
    rc->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    EXPECT_FALSE(rc->isVisible());
    menu(w, "rpt_dia");
    auto *dia = w->findChild<QFrame *>(QStringLiteral("Frame_Diario"));
    ASSERT_TRUE(dia->isVisible());
    EXPECT_FALSE(dia->findChild<QPushButton *>(QStringLiteral("Command3"))->isVisible());
    EXPECT_FALSE(dia->findChild<QWidget *>(QStringLiteral("Check1"))->isVisible());
    dia->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    EXPECT_FALSE(dia->isVisible());
    // The tablazo's buttons: "Jugar" and the hidden "VAL".
    EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("Command17"))->text(),
              QStringLiteral("Jugar"));
    EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("Command16"))->text(),
              QStringLiteral("VAL"));
}

TEST_F(Tablero3T, EnterEnUnCompradorLlevaElCursorSegunLaColumnaYLaUltimaFila)
{
    // Race 3 has nine horses; race 4 fourteen, the fourteenth withdrawn.
    b->carrera({.carrera = 4, .caballos = 14, .retirados = {14}});
    Form_Subasta *w = abrir3T();
    ASSERT_NE(w, nullptr);
    struct Caso
    {
        int carrera;
        const char *desde;
        int fila;
        const char *hacia; // nullptr: the focus stays
        int filaHacia;
    };
    const Caso casos[] = {
        {3, "Text_Mesa1", 8, "Text_Tabla2", 0}, // past the last horse: the next column
        {3, "Text_Mesa2", 8, "Text_Tabla3", 0},
        {3, "Text_Mesa3", 8, "Text_Tabla3", 9}, // the third goes on to the empty row
        {4, "Text_Mesa1", 13, "Text_Pote", -1}, // the last row
        {4, "Text_Mesa2", 13, "Text_Tabla3", 0},
        {4, "Text_Mesa3", 13, nullptr, 0},
        {4, "Text_Mesa1", 12, "Text_Pote", -1}, // the fourteenth withdrawn: past the end
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2(%3)").arg(c.carrera).arg(QLatin1String(c.desde))
                         .arg(c.fila).toStdString());
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = ?"), {c.carrera});
        menu(w, "vvc");
        TextBox *desde = caja(w, QString::fromLatin1(c.desde), c.fila);
        desde->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(desde, Qt::Key_Return);
        QWidget *esperado = !c.hacia ? desde : caja(w, QString::fromLatin1(c.hacia), c.filaHacia);
        EXPECT_EQ(QApplication::focusWidget(), esperado);
    }
    // Before a racecourse is chosen the race list offers "01" to "16", "00", "201" to "216".
    auto *lista = w->findChild<QComboBox *>(QStringLiteral("Combo_C_hip"));
    ASSERT_EQ(lista->count(), 33);
    EXPECT_EQ(lista->itemText(0), QStringLiteral("01"));
    EXPECT_EQ(lista->itemText(16), QStringLiteral("00"));
    EXPECT_EQ(lista->itemText(32), QStringLiteral("216"));
}
