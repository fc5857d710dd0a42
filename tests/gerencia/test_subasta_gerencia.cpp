// The console's tab "Subasta" (its centre's auction grid: load, row creation, pools, house
// marks, keys, the pot write) and its message to the room.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "core/comandos.h"
#include "gerencia/consola_gerencia.h"
#include "gerencia/mensaje_sala.h"
#include "gerencia/subasta_gerencia.h"
#include "plataforma/ui/colores.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QThread>

#include <thread>

using gerencia::ConsolaGerencia;

namespace {

const QDate Hoy(2026, 12, 16);
const QColor Amarillo(255, 255, 128);

// CH1 runs two-table auctions: commission 10 %, deductions 100, 20, 50 and 5. Race 3 of the
// operating date has nine horses (the fourth withdrawn) and no auction rows yet; the manager
// gerente1 (level "Gerente") is logged in.
class SubastaGerencia : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        b = std::make_unique<Constructores>(cn);
        registrarPantallasGerencia();
        cambiarCentro(QStringLiteral("subastas = 2, por_remate = 10, tablaz1 = 100, "
                                     "tablaz2 = 20, tablaz3 = 50, tablaz4 = 5"));
        b->carrera({.fecha = Hoy, .carrera = 3, .caballos = 9, .retirados = {4}});
        s.Sesion_usuario = QStringLiteral("gerente1");
        s.Sesion_nivel = QStringLiteral("Gerente");
    }

    ConsolaGerencia *consola()
    {
        auto *w = qobject_cast<ConsolaGerencia *>(
            pantallas::mostrar(QStringLiteral("Form_Geren_Ganadores")));
        EXPECT_NE(w, nullptr);
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // Opens the console on its tab "Subasta" and loads a table of a race.
    ganadores::Frame_Remate *cargar(ConsolaGerencia *w, const QString &carrera,
                                    const QString &tabla)
    {
        w->SSTab1->setCurrentWidget(w->marco(QStringLiteral("Frame_Subasta")));
        ganadores::Frame_Remate *g = w->subasta;
        g->Combo13->setEditText(carrera);
        g->Combo14->setEditText(tabla);
        // The picture takes the focus as the mouse clicks it.
        g->Command7->setFocus(Qt::MouseFocusReason);
        g->Command7->click();
        return g;
    }

    static TextBox *caja(QWidget *w, const QString &nombre, int i = -1)
    {
        const QString n = i < 0 ? nombre : QStringLiteral("%1(%2)").arg(nombre).arg(i);
        auto *c = w->findChild<TextBox *>(n);
        EXPECT_NE(c, nullptr) << n.toStdString();
        return c;
    }
    static QString texto(QWidget *w, const QString &nombre, int i = -1)
    {
        TextBox *c = caja(w, nombre, i);
        return c ? c->text() : QStringLiteral("<sin caja>");
    }
    static QStringList columnaGrilla(QWidget *w, const char *nombre, int cuantas = 14)
    {
        QStringList l;
        for (int i = 0; i < cuantas; ++i)
            l << texto(w, QString::fromLatin1(nombre), i);
        return l;
    }

    static void escribir(TextBox *c, const QString &t)
    {
        c->setFocus(Qt::MouseFocusReason);
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, t);
    }

    QStringList columna(const char *nombre, int carrera = 3)
    {
        return filasDe(QStringLiteral("SELECT %1 FROM carreras_remate WHERE ch = 'CH1' AND "
                                      "carrera = %2 ORDER BY id_carrera")
                           .arg(QLatin1String(nombre))
                           .arg(carrera));
    }
    QSet<QString> valores(const char *nombre, int carrera = 3)
    {
        const QStringList l = columna(nombre, carrera);
        return QSet<QString>(l.begin(), l.end());
    }
    QString mensajeGuardado()
    {
        return cn->escalar(QStringLiteral("SELECT mensajech FROM grupos WHERE grupo = 'CH1'"))
            .aTexto();
    }

    std::unique_ptr<Constructores> b;
};

TEST_F(SubastaGerencia, LaCargaGrandeCreaLasFilasDeLaTarjetaYLaPequenaNoCreaNada)
{
    // The session's auction values belong to the boards: the grid keeps its own.
    s.Remate_por_remate = Decimal(33);
    comandos::parametrosRemate().Remate_tablaz1 = Decimal(7);
    ConsolaGerencia *w = consola();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->subasta->DTPicker3->date(), Hoy);
    EXPECT_EQ(w->subasta->Combo13->count(), 33);
    EXPECT_EQ(w->subasta->Combo13->itemText(16), QStringLiteral("00"));

    // The small table of a race without rows creates nothing.
    ganadores::Frame_Remate *g = cargar(w, QStringLiteral("03"), QStringLiteral("Pequeña"));
    EXPECT_TRUE(columna("id_carrera").isEmpty());
    EXPECT_EQ(texto(g, QStringLiteral("text_total_t1")), QStringLiteral("0"));
    EXPECT_EQ(texto(g, QStringLiteral("text_total_t2")), QStringLiteral("0"));
    EXPECT_EQ(texto(g, QStringLiteral("Text_Pote")), QString());
    EXPECT_EQ(texto(g, QStringLiteral("Text_Caballo2"), 8), QStringLiteral("Caballo 9"));

    // The big table creates one row per horse of the card, in card order, with the centre's
    // commission and the card's withdrawal mark.
    cargar(w, QStringLiteral("03"), QStringLiteral("Grande"));
    EXPECT_EQ(columna("nu_caballo"),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(valores("porcentaje"), QSet<QString>{"10"});
    EXPECT_EQ(columna("retirado").at(3), QStringLiteral("1"));
    EXPECT_EQ(texto(g, QStringLiteral("Text_Pote")), QStringLiteral("0"));
    EXPECT_EQ(texto(g, QStringLiteral("text_total_t1")), QStringLiteral("0"));
    EXPECT_EQ(texto(g, QStringLiteral("Text_TotalTabla")), QStringLiteral("0"));
    EXPECT_EQ(columnaGrilla(g, "Text_Caballo2", 10),
              (QStringList{"Caballo 1", "Caballo 2", "Caballo 3", "Caballo 4", "Caballo 5",
                           "Caballo 6", "Caballo 7", "Caballo 8", "Caballo 9", ""}));
    EXPECT_EQ(s.Remate_por_remate, Decimal(33));
    EXPECT_EQ(comandos::parametrosRemate().Remate_tablaz1, Decimal(7));

    // A second load finds the rows; a race of 16 horses fills the grid's 14 rows.
    cargar(w, QStringLiteral("3"), QStringLiteral("Grande"));
    EXPECT_EQ(columna("id_carrera").size(), 9);
    b->carrera({.fecha = Hoy, .carrera = 5, .caballos = 16});
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET mesa1 = 'Ana' WHERE carrera = 3"));
    cargar(w, QStringLiteral("05"), QStringLiteral("Grande"));
    EXPECT_EQ(columna("id_carrera", 5).size(), 16);
    EXPECT_EQ(texto(g, QStringLiteral("Text_Caballo2"), 13), QStringLiteral("Caballo 14"));
    EXPECT_EQ(texto(g, QStringLiteral("Text_Mesa1"), 0), QString());

    // An empty table box loads nothing: only the names of the chosen race are written.
    cargar(w, QStringLiteral("03"), QString());
    EXPECT_EQ(texto(g, QStringLiteral("Text_Caballo2"), 0), QStringLiteral("Caballo 1"));
    EXPECT_EQ(texto(g, QStringLiteral("Text_Caballo2"), 12), QStringLiteral("Caballo 13"));
    EXPECT_EQ(columna("id_carrera", 5).size(), 16);
}

TEST_F(SubastaGerencia, DosConsolasQueCarganLaMismaCarreraNuevaCreanUnSoloJuego)
{
    const auto grilla = [](odbc::ConexionPtr conexion) {
        subasta::AjustesGrilla a = gerencia::disenoSubastaGerencia().grilla;
        a.servidor = [conexion]() -> odbc::Conexion & { return *conexion; };
        a.reconectar = [] {};
        return std::make_unique<subasta::GrillaRemate>(a);
    };
    const QString fecha = Hoy.toString(Qt::ISODate);
    // The first console's rows are still uncommitted when the second one loads the race.
    odbc::ConexionPtr primera = otraConexion();
    primera->iniciarTransaccion();
    auto g1 = grilla(primera);
    EXPECT_EQ(g1->cargarCentro(QStringLiteral("CH1"), QStringLiteral("Grande"), 3, fecha)
                  .filas.size(),
              9u);
    size_t segunda = 0;
    std::thread otra([&] {
        auto g2 = grilla(otraConexion());
        segunda = g2->cargarCentro(QStringLiteral("CH1"), QStringLiteral("Grande"), 3, fecha)
                      .filas.size();
    });
    QThread::msleep(300);
    primera->confirmar();
    otra.join();
    EXPECT_EQ(segunda, 9u);
    EXPECT_EQ(columna("id_carrera").size(), 9);
}

TEST_F(SubastaGerencia, PozosYTotalSiguenLaComisionLasDeduccionesYLaComaRegional)
{
    b->carrera({.fecha = Hoy, .carrera = 4, .caballos = 3});
    cn->ejecutar(QStringLiteral(
        "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, ch, porcentaje, "
        "tabla1, mesa1, tabla2, tabla3, tabla4, pote, pote2) VALUES "
        "(?, 4, 1, 'Uno', 'CH1', 20, 500, 'Ana', 250, 300, 120, 40, 15), "
        "(?, 4, 2, 'Dos', 'CH1', 20, 122.5, '', 0, 0, 0, 40, 15), "
        "(?, 4, 3, 'Tres', 'CH1', 20, 0, '', 10, 0, 0, 40, 15)"),
        {Hoy, Hoy, Hoy});
    struct Caso
    {
        const char *nombre;
        const char *tabla;
        std::vector<std::tuple<const char *, int, const char *>> tecleado;
        const char *t1, *t2, *total;
    };
    const Caso casos[] = {
        // The rows' own commission (20 %, not the centre's 10 %), less tablaz1 and tablaz2.
        {"grande", "Grande", {}, "398", "188", "626"},
        // A typed first price and a typed second price both move their pools at once.
        {"precios tecleados", "Grande", {{"Text_Tabla1", 2, "100"}, {"Text_Tabla2", 1, "50"}},
         "478", "228", "746"},
        // Deductions larger than the pool leave it at 0.
        {"piso en 0", "Grande", {{"Text_Tabla1", 0, "0"}, {"Text_Tabla1", 1, "0"}},
         "0", "188", "228"},
        // The small table: tabla3/tabla4, pote2, less tablaz3 and tablaz4.
        {"pequena", "Pequeña", {}, "190", "91", "296"},
        // A pot with the regional decimal mark counts whole.
        {"pote con coma", "Pequeña", {{"Text_Pote", -1, "1500,5"}}, "190", "91", "1781,5"},
        // A pot that is no number leaves the total as it was.
        {"pote ilegible", "Pequeña", {{"Text_Pote", -1, "15,5,5"}}, "190", "91", "296"},
    };
    ConsolaGerencia *w = consola();
    ASSERT_NE(w, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ganadores::Frame_Remate *g = cargar(w, QStringLiteral("04"), QString::fromUtf8(c.tabla));
        for (const auto &[nombre, fila, valor] : c.tecleado) {
            TextBox *t = caja(g, QString::fromLatin1(nombre), fila);
            // The pot box takes any text: it is set whole.
            if (fila < 0)
                t->setText(QString::fromLatin1(valor));
            else
                escribir(t, QString::fromLatin1(valor));
        }
        EXPECT_EQ(texto(g, QStringLiteral("text_total_t1")), QString::fromLatin1(c.t1));
        EXPECT_EQ(texto(g, QStringLiteral("text_total_t2")), QString::fromLatin1(c.t2));
        EXPECT_EQ(texto(g, QStringLiteral("Text_TotalTabla")), QString::fromLatin1(c.total));
    }
    EXPECT_EQ(texto(w, QStringLiteral("Text_Tabla1"), 1), QString());
    cargar(w, QStringLiteral("04"), QStringLiteral("Grande"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Tabla1"), 1), QStringLiteral("122,5"));
    // The grid's own procedures load the race of its bar.
    w->subasta->CargarCarreraTablita();
    EXPECT_EQ(texto(w, QStringLiteral("text_total_t1")), QStringLiteral("190"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Pote")), QStringLiteral("15"));
    // Nothing typed was stored.
    EXPECT_EQ(columna("tabla1", 4), (QStringList{"500", "122.5", "0"}));
    EXPECT_EQ(valores("pote2", 4), QSet<QString>{"15"});
}

TEST_F(SubastaGerencia, ElPoteSeGuardaSoloCuandoCambiaYNoPisaElDeUnaPizarra)
{
    ConsolaGerencia *w = consola();
    ASSERT_NE(w, nullptr);
    ganadores::Frame_Remate *g = w->subasta;
    // Before a load the grid has no race: nothing is written.
    cn->ejecutar(QStringLiteral("INSERT INTO carreras_remate (fecha, carrera, nu_caballo, ch, "
                                "pote) VALUES (?, 3, 1, 'CH1', 5)"),
                 {Hoy});
    w->SSTab1->setCurrentWidget(w->marco(QStringLiteral("Frame_Subasta")));
    escribir(g->Text_Pote, QStringLiteral("9"));
    QTest::keyClick(g->Text_Pote, Qt::Key_Tab);
    EXPECT_EQ(valores("pote"), QSet<QString>{"5"});
    cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate"));

    cargar(w, QStringLiteral("03"), QStringLiteral("Grande"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 40"));
    cargar(w, QStringLiteral("03"), QStringLiteral("Grande"));
    EXPECT_EQ(g->Text_Pote->text(), QStringLiteral("40"));
    // A board writes a newer pot; passing through the box does not put 40 back.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 70"));
    g->Text_Pote->setFocus(Qt::TabFocusReason);
    QTest::keyClick(g->Text_Pote, Qt::Key_Tab);
    EXPECT_EQ(valores("pote"), QSet<QString>{"70"});

    struct Caso
    {
        const char *tecleado;
        const char *guardado;
    };
    const Caso casos[] = {
        {"55", "55"},     // a change is written into every row of the race
        {"55", "80"},     // the same amount again writes nothing (a board wrote 80)
        {"12abc", "80"},  // a text that is no number writes nothing
        {"", "0"},        // an emptied box writes 0
        {"1500,5", "1500.5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        if (QLatin1String(c.guardado) == QLatin1String("80"))
            cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 80"));
        escribir(g->Text_Pote, QString::fromLatin1(c.tecleado));
        QTest::keyClick(g->Text_Pote, Qt::Key_Tab);
        EXPECT_EQ(valores("pote"), QSet<QString>{QString::fromLatin1(c.guardado)});
    }
    // The small table's pot goes to pote2; a level that does not reach the console writes
    // nothing.
    cargar(w, QStringLiteral("03"), QStringLiteral("Pequeña"));
    escribir(g->Text_Pote, QStringLiteral("25"));
    QTest::keyClick(g->Text_Pote, Qt::Key_Tab);
    EXPECT_EQ(valores("pote2"), QSet<QString>{"25"});
    EXPECT_EQ(valores("pote"), QSet<QString>{"1500.5"});
    s.Sesion_nivel = QStringLiteral("Socio");
    escribir(g->Text_Pote, QStringLiteral("30"));
    QTest::keyClick(g->Text_Pote, Qt::Key_Tab);
    EXPECT_EQ(valores("pote2"), QSet<QString>{"25"});
}

// A word typed as the pot changes nothing and says so; the box shows the stored pot again. A
// number is stored as before; the buyer cells show their whole name on hovering.
TEST_F(SubastaGerencia, UnPoteQueNoEsNumeroNoCambiaNadaYLoDice)
{
    ConsolaGerencia *w = consola();
    ASSERT_NE(w, nullptr);
    ganadores::Frame_Remate *g = cargar(w, QStringLiteral("03"), QStringLiteral("Grande"));
    escribir(g->Text_Pote, QStringLiteral("40"));
    QTest::keyClick(g->Text_Pote, Qt::Key_Tab);
    ASSERT_EQ(valores("pote"), QSet<QString>{"40"});
    const QString total = texto(g, QStringLiteral("Text_TotalTabla"));
    for (const char *tecleado : {"abc", "5abc", "15,5,5"}) {
        SCOPED_TRACE(tecleado);
        dlg().limpiar();
        escribir(g->Text_Pote, QString::fromLatin1(tecleado));
        QTest::keyClick(g->Text_Pote, Qt::Key_Tab);
        EXPECT_EQ(valores("pote"), QSet<QString>{"40"});
        ASSERT_NE(dlg().ultima(), nullptr);
        EXPECT_EQ(dlg().ultima()->texto,
                  QStringLiteral("EL POTE DEBE SER UN NUMERO: NO SE GUARDO NINGUN CAMBIO"));
        EXPECT_EQ(g->Text_Pote->text(), QStringLiteral("40"));
        EXPECT_EQ(texto(g, QStringLiteral("Text_TotalTabla")), total);
    }
    dlg().limpiar();
    escribir(g->Text_Pote, QStringLiteral("35"));
    QTest::keyClick(g->Text_Pote, Qt::Key_Tab);
    EXPECT_EQ(valores("pote"), QSet<QString>{"35"});
    EXPECT_EQ(dlg().ultima(), nullptr);

    TextBox *comprador = caja(g, QStringLiteral("Text_Mesa1"), 0);
    const QString nombre = QStringLiteral("Jose Maria Fernandez de la Santisima Trinidad");
    comprador->setText(nombre);
    EXPECT_EQ(comprador->toolTip(), nombre);
}

TEST_F(SubastaGerencia, MarcasDeLaCasaYTeclasDeLaGrilla)
{
    ConsolaGerencia *w = consola();
    ASSERT_NE(w, nullptr);
    ganadores::Frame_Remate *g = cargar(w, QStringLiteral("03"), QStringLiteral("Grande"));
    const QStringList antes = filasDe(QStringLiteral("SELECT * FROM carreras_remate"));

    // House marks: exact texts, first column only.
    const std::pair<const char *, bool> marcas[] = {
        {"casa", true}, {"Casa", true}, {"CASA", true}, {"999", true},
        {"cASA", false}, {"casa ", false}, {"Ana", false}};
    for (const auto &[comprador, casa] : marcas) {
        SCOPED_TRACE(comprador);
        caja(g, QStringLiteral("Text_Mesa1"), 0)->setText(QString::fromLatin1(comprador));
        caja(g, QStringLiteral("Text_Mesa2"), 0)->setText(QString::fromLatin1(comprador));
        EXPECT_EQ(caja(g, QStringLiteral("Text_Tabla1"), 0)->palette().color(QPalette::Base),
                  casa ? Amarillo : QColor(colores::Blanco));
        EXPECT_EQ(caja(g, QStringLiteral("Text_Tabla2"), 0)->palette().color(QPalette::Base),
                  QColor(colores::Blanco));
    }

    // "c" and Enter in a first buyer: "casa", copied to the second buyer, the next price.
    escribir(caja(g, QStringLiteral("Text_Mesa1"), 2), QStringLiteral("c"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(texto(g, QStringLiteral("Text_Mesa1"), 2), QStringLiteral("casa"));
    EXPECT_EQ(texto(g, QStringLiteral("Text_Mesa2"), 2), QStringLiteral("casa"));
    EXPECT_EQ(caja(g, QStringLiteral("Text_Tabla1"), 2)->palette().color(QPalette::Base),
              Amarillo);
    EXPECT_EQ(QApplication::focusWidget(), caja(g, QStringLiteral("Text_Tabla1"), 3));

    // The half-price aid; letters are refused in a price.
    const std::pair<const char *, const char *> mitades[] = {{"7", "4"}, {"8", "4"},
                                                             {"0", "4"}, {"1x5", "8"}};
    for (const auto &[precio, segundo] : mitades) {
        SCOPED_TRACE(precio);
        escribir(caja(g, QStringLiteral("Text_Tabla1"), 5), QString::fromLatin1(precio));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(texto(g, QStringLiteral("Text_Tabla2"), 5), QString::fromLatin1(segundo));
        EXPECT_EQ(QApplication::focusWidget(), caja(g, QStringLiteral("Text_Mesa1"), 5));
    }

    // Arrows, Enter and Backspace in an empty cell: where the cursor goes (empty: stays).
    struct Tecla
    {
        const char *desde;
        int fila;
        Qt::Key tecla;
        const char *hacia;
        int filaHacia;
    };
    const Tecla teclas[] = {
        {"Text_Tabla1", 4, Qt::Key_Left, "Text_Tabla1", 4},
        {"Text_Tabla1", 4, Qt::Key_Right, "Text_Mesa1", 4},
        {"Text_Tabla1", 4, Qt::Key_Up, "Text_Tabla1", 3},
        {"Text_Tabla1", 0, Qt::Key_Up, "Text_Tabla1", 0},
        {"Text_Tabla1", 13, Qt::Key_Down, "Text_Tabla1", 13},
        {"Text_Tabla1", 4, Qt::Key_Backspace, "Text_Mesa1", 3},
        {"Text_Tabla1", 0, Qt::Key_Backspace, "Text_Tabla1", 0},
        {"Text_Mesa1", 4, Qt::Key_Left, "Text_Tabla1", 4},
        {"Text_Mesa1", 4, Qt::Key_Right, "Text_Tabla2", 4},
        {"Text_Mesa1", 4, Qt::Key_Down, "Text_Mesa1", 5},
        {"Text_Mesa1", 4, Qt::Key_Backspace, "Text_Tabla1", 4},
        {"Text_Mesa1", 13, Qt::Key_Return, "Text_Pote", -1},
        {"Text_Tabla2", 4, Qt::Key_Left, "Text_Mesa1", 4},
        {"Text_Tabla2", 4, Qt::Key_Right, "Text_Mesa2", 4},
        {"Text_Tabla2", 4, Qt::Key_Return, "Text_Mesa2", 4},
        {"Text_Tabla2", 4, Qt::Key_Backspace, "Text_Mesa2", 3},
        {"Text_Mesa2", 4, Qt::Key_Right, "Text_Mesa2", 4},
        {"Text_Mesa2", 4, Qt::Key_Left, "Text_Tabla2", 4},
        {"Text_Mesa2", 4, Qt::Key_Up, "Text_Mesa2", 3},
        {"Text_Mesa2", 4, Qt::Key_Return, "Text_Tabla2", 5},
        {"Text_Mesa2", 13, Qt::Key_Return, "Text_Mesa2", 13},
    };
    for (const Tecla &t : teclas) {
        SCOPED_TRACE(QStringLiteral("%1(%2) %3").arg(QLatin1String(t.desde)).arg(t.fila)
                         .arg(int(t.tecla))
                         .toStdString());
        TextBox *desde = caja(g, QString::fromLatin1(t.desde), t.fila);
        escribir(desde, QString());
        QTest::keyClick(desde, t.tecla);
        EXPECT_EQ(QApplication::focusWidget(), caja(g, QString::fromLatin1(t.hacia),
                                                    t.filaHacia));
    }
    // "C" and Enter in a second buyer: "casa", no colour.
    escribir(caja(g, QStringLiteral("Text_Mesa2"), 7), QStringLiteral("C"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(texto(g, QStringLiteral("Text_Mesa2"), 7), QStringLiteral("casa"));
    // Nothing of it was stored.
    EXPECT_EQ(filasDe(QStringLiteral("SELECT * FROM carreras_remate")), antes);
}

TEST_F(SubastaGerencia, MensajeALaSalaSeGuardaSeBorraYSeCierra)
{
    ConsolaGerencia *w = consola();
    ASSERT_NE(w, nullptr);
    gerencia::MensajeSala *m = w->mensajeSala;
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->Frame_Mensaje->isVisible());
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mensajech = 'Viejo' WHERE grupo = 'CH1'"));
    m->Image4->click();
    EXPECT_TRUE(m->Frame_Mensaje->isVisible());
    EXPECT_EQ(m->Text_Mensaje->toPlainText(), QStringLiteral("Viejo"));
    EXPECT_EQ(QApplication::focusWidget(), m->Text_Mensaje);
    EXPECT_EQ(m->Frame_Mensaje->geometry(), QRect(8, 40, 513, 297));

    // Line breaks and an apostrophe come back unchanged; the box takes no 401st character.
    const QString texto = QStringLiteral("Carrera 5 suspendida\nNo se aceptan jugadas d'ella");
    m->Text_Mensaje->setPlainText(texto);
    m->Image7->click();
    EXPECT_FALSE(m->Frame_Mensaje->isVisible());
    EXPECT_EQ(mensajeGuardado(), texto);
    m->Image4->click();
    EXPECT_EQ(m->Text_Mensaje->toPlainText(), texto);
    m->Text_Mensaje->setPlainText(QString(399, u'x'));
    m->Text_Mensaje->moveCursor(QTextCursor::End);
    QTest::keyClicks(m->Text_Mensaje, QStringLiteral("yz"));
    EXPECT_EQ(m->Text_Mensaje->toPlainText(), QString(399, u'x') + u'y');

    // Close after typing stores nothing; the next opening reads the stored text again.
    m->Image5->click();
    EXPECT_FALSE(m->Frame_Mensaje->isVisible());
    EXPECT_EQ(mensajeGuardado(), texto);
    m->Image4->click();
    EXPECT_EQ(m->Text_Mensaje->toPlainText(), texto);

    // Clear, also when already empty: the row first, then "Mensaje Borrado".
    for (int vez = 0; vez < 2; ++vez) {
        dlg().limpiar();
        m->Image6->click();
        EXPECT_EQ(mensajeGuardado(), QString());
        EXPECT_TRUE(m->Text_Mensaje->toPlainText().isEmpty());
        EXPECT_TRUE(m->Frame_Mensaje->isVisible());
        ASSERT_NE(dlg().ultima(), nullptr);
        EXPECT_EQ(dlg().ultima()->texto, QStringLiteral("Mensaje Borrado"));
        EXPECT_EQ(dlg().ultima()->titulo,
                  QStringLiteral("Los cambios se han realizado con exito"));
        EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Informacion);
    }
    // Storing an empty box clears it without a message.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mensajech = 'Otro' WHERE grupo = 'CH1'"));
    dlg().limpiar();
    m->Image7->click();
    EXPECT_EQ(mensajeGuardado(), QString());
    EXPECT_TRUE(dlg().mensajes().isEmpty());
}

TEST_F(SubastaGerencia, UnMensajeQueNoSeGuardaLoDiceYConservaElTexto)
{
    ConsolaGerencia *w = consola();
    ASSERT_NE(w, nullptr);
    gerencia::MensajeSala *m = w->mensajeSala;
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mensajech = 'Guardado' WHERE grupo = 'CH1'"));
    m->Image4->click();
    m->Text_Mensaje->setPlainText(QStringLiteral("Nuevo mensaje"));
    // The column no longer takes that much text: the store fails.
    administrador()->ejecutar(
        QStringLiteral("ALTER TABLE grupos MODIFY mensajech VARCHAR(8) NOT NULL DEFAULT ''"));
    m->Image7->click();
    EXPECT_TRUE(m->Frame_Mensaje->isVisible());
    EXPECT_EQ(m->Text_Mensaje->toPlainText(), QStringLiteral("Nuevo mensaje"));
    EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral("INTENTE NUEVAMENTE ")});
    EXPECT_EQ(mensajeGuardado(), QStringLiteral("Guardado"));

    // A level that does not reach the console neither stores nor clears.
    s.Sesion_nivel = QStringLiteral("Socio");
    dlg().limpiar();
    m->Text_Mensaje->setPlainText(QStringLiteral("Corto"));
    m->Image7->click();
    m->Image6->click();
    EXPECT_EQ(mensajeGuardado(), QStringLiteral("Guardado"));
    EXPECT_EQ(m->Text_Mensaje->toPlainText(), QStringLiteral("Corto"));
    EXPECT_FALSE(dlg().mensajes().contains(QStringLiteral("Mensaje Borrado")));
}

} // namespace
