// The till balance by window of the manager screens ("Cuadre Caja"): the console balances its
// own centre, the desk the centre chosen among its subgroup's; whole day or a race range.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "gerencia/consola_gerencia.h"
#include "gerencia/cuadre_gerencia.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/listview.h"
#include "taquilla/cuadre.h"
#include "core/impresion.h"
#include "plataforma/impresion/registro.h"

#include <QTest>

#include <limits>

using gerencia::ConsolaGerencia;

namespace {

// The date every ticket here carries unless a test shifts it. It has to be the operating day the
// balance works on: tickets dated Hoy are counted, and the one dated a day earlier is expected to
// be left out.
const QDate Hoy(2026, 12, 16);

// Fixture with two centres in subgroup SG1 (CH1 and CH2) and one in SG2 (CH3), each unit sold at
// Bs 5. Tests store tickets with boleto(), open a screen with abrir(), press its buttons and
// compare the whole list through filas().
class CuadreGerencia : public PrincipalBD
{
protected:
    void SetUp() override
    {
        // The base goes first: the builder on the next line and the queries after it need the
        // connection cn.
        PrincipalBD::SetUp();
        b = std::make_unique<Constructores>(cn);
        registrarPantallasGerencia();
        cambiarConfiguracion(QStringLiteral("valor_ganador = 5, venta_ganadores = 1"));
        // With no WHERE this reaches every centre stored so far, so it has to run before CH3 is
        // added below; run later, it would pull CH3 into SG1 and the "another subgroup" cases
        // would lose their meaning.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'SG1', ganadores = 1"));
        b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres"),
                   .subgrupo = QStringLiteral("SG2")});
        // The session's subgroup decides which centres the desk may choose. It is set before
        // Abrir_Grupos(), which runs last, when the centres are stored too.
        s.Sesion_subgrupo = QStringLiteral("SG1");
        s.Abrir_Grupos();
    }

    ConsolaGerencia *abrir(const char *nombre)
    {
        // qobject_cast gives nullptr when the screen shown is not a ConsolaGerencia, so tests
        // assert the result before using it.
        return qobject_cast<ConsolaGerencia *>(pantallas::mostrar(QString::fromLatin1(nombre)));
    }

    // A ticket of the operating day: units, its window, centre, race, status and prize.
    void boleto(const char *ch, int unidades, int carrera, int estatus = 0, int cobrado = 0,
                const char *grupo = "CH1")
    {
        // The units go in as Ganadores at Bs 5 each, so 10 units are a sale of Bs 50,00. The
        // statuses used here are 0 without a prize, 1 winner to pay, 2 winner paid, 3 refund paid
        // and 4 refund to pay; cobrado is the amount of that prize or refund.
        b->boleto({.carrera = carrera, .caballo = 1, .ganadores = unidades,
                   .ch = QString::fromLatin1(ch), .grupo = QString::fromLatin1(grupo),
                   .fecha = Hoy, .estatus = estatus, .cobrado = cobrado});
    }

    // Joins the cells of a row with '|', so one comparison of string lists checks the number of
    // rows, their order and every cell.
    static QStringList filas(const ListView *l)
    {
        QStringList r;
        for (int i = 0; i < l->filas(); ++i)
            r << l->fila(i).join(u'|');
        return r;
    }

    std::unique_ptr<Constructores> b;
};

// Builds the expected closing row. The columns are sales, prizes paid, prizes to pay, balance and
// cash, where balance = sales - paid - to pay and cash = sales - paid: 100 sold, 75 paid and 45 to
// pay give a balance of -20 and 25 in cash.
QString cerrar(const char *venta, const char *premios, const char *porPagar, const char *saldo,
               const char *caja)
{
    return QStringLiteral("Total:|%1|%2|%3|%4|%5")
        .arg(QString::fromUtf8(venta), QString::fromUtf8(premios), QString::fromUtf8(porPagar),
             QString::fromUtf8(saldo), QString::fromUtf8(caja));
}

// The blank row between the windows and the total: six empty cells make five separators.
const QString Space = QStringLiteral("|||||");
// The rule above the total: dashes in the first cell, the other five empty.
const QString Line = QString(18, u'-') + QStringLiteral("|||||");

} // namespace

// On the console the balance covers CH1 without any centre being chosen. Paid refunds count as
// prizes paid and unpaid ones as to pay: taq1 sells 20 + 5 + 15 = 40, has 60 + 15 = 75 paid and 5
// to pay, hence -40 of balance and -35 of cash.
TEST_F(CuadreGerencia, ConsoleBalancesItsWindowsOverTheDayOrARange)
{
    boleto("taq2", 10, 1);            // 50 sold
    boleto("taq2", 2, 3, 1, 40);      // winner to pay
    boleto("taq1", 4, 2, 2, 60);      // winner paid
    boleto("taq1", 1, 3, 4, 5);       // refund to pay
    boleto("taq1", 3, 5, 3, 15);      // refund paid
    boleto("taq9", 7, 3, 0, 0, "CH2"); // another centre
    b->boleto({.carrera = 3, .ganadores = 8, .ch = QStringLiteral("taq1"),
               .grupo = QStringLiteral("CH1"), .fecha = Hoy.addDays(-1)}); // another day

    // One pair of race texts and the full list it must give.
    struct Caso
    {
        const char *nombre;
        const char *inicial;
        const char *final;
        // Left empty, it stands for the whole-day list of the first case; a balance without
        // tickets is written out as its three closing rows instead.
        QStringList esperado;
    };
    // The total of a range that matches no ticket: the closing rows still appear, with zeros.
    const QString vacio = cerrar("Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00");
    // The first case must stay first, since the loop takes casos[0] as the whole-day result. In
    // the range 02 to 03, taq1 keeps races 2 and 3 (20 + 5 = 25 sold) and taq2 only its race 3
    // ticket (10 sold, 40 to pay). With race 01 alone, taq1 sold nothing and gets no row.
    const Caso casos[] = {
        {"TODAS, ascending logins",
         "TODAS",
         "02",
         {"taq1|Bs 40,00|Bs 75,00|Bs 5,00|-Bs 40,00|-Bs 35,00",
          "taq2|Bs 60,00|Bs 0,00|Bs 40,00|Bs 20,00|Bs 60,00", Space, Line,
          cerrar("Bs 100,00", "Bs 75,00", "Bs 45,00", "-Bs 20,00", "Bs 25,00")}},
        {"empty initial race", "", "", {}},
        {"range 02 to 03",
         "02",
         "03",
         {"taq1|Bs 25,00|Bs 60,00|Bs 5,00|-Bs 40,00|-Bs 35,00",
          "taq2|Bs 10,00|Bs 0,00|Bs 40,00|-Bs 30,00|Bs 10,00", Space, Line,
          cerrar("Bs 35,00", "Bs 60,00", "Bs 45,00", "-Bs 70,00", "-Bs 25,00")}},
        {"one race", "01", "01",
         {"taq2|Bs 50,00|Bs 0,00|Bs 0,00|Bs 50,00|Bs 50,00", Space, Line,
          cerrar("Bs 50,00", "Bs 0,00", "Bs 0,00", "Bs 50,00", "Bs 50,00")}},
        {"empty final race", "03", "", {Space, Line, vacio}},
        {"final below initial", "05", "03", {Space, Line, vacio}},
        {"race without tickets", "04", "04", {Space, Line, vacio}},
        {"race 00", "00", "00", {Space, Line, vacio}},
    };
    ConsolaGerencia *w = abrir("Form_Geren_Ganadores");
    ASSERT_NE(w, nullptr);
    gerencia::CuadreGerencia *c = w->cuadre;
    ASSERT_NE(c, nullptr);
    for (const Caso &x : casos) {
        SCOPED_TRACE(x.nombre);
        // The initial race is typed in a box of the window itself and the final one in a box of
        // the balance panel; the balance reads both.
        w->Combo_Carreras2->setEditText(QString::fromUtf8(x.inicial));
        c->Combo_Carreras3->setEditText(QString::fromUtf8(x.final));
        // Pressed twice: the list is rebuilt, never doubled.
        c->Command3->click();
        c->Command3->click();
        QStringList esperado = x.esperado;
        if (esperado.isEmpty()) // the whole day, as "TODAS"
            esperado = casos[0].esperado;
        EXPECT_EQ(filas(c->ListView2), esperado);
        // Rows are looked up by a key that is not their text: "Total" finds the row showing
        // "Total:", and "Space" finds one whose cells are all empty.
        const int total = c->ListView2->buscar(QStringLiteral("Total"));
        EXPECT_EQ(total, c->ListView2->filas() - 1);
        // The closing rows keep a fixed order at the end, blank, rule and total, however many
        // windows come before them.
        EXPECT_EQ(c->ListView2->buscar(QStringLiteral("Space")), total - 2);
        EXPECT_EQ(c->ListView2->buscar(QStringLiteral("Line")), total - 1);
        EXPECT_EQ(c->ListView2->colorDeCelda(total, 0), colores::Rojo);
    }
    // Checked once for all the cases: an empty or inverted range gives zeros and no message.
    EXPECT_TRUE(dlg().mensajes().isEmpty());
}

// The desk balances the centre typed in its chooser. A missing choice is refused with a message,
// while a name that matches no centre of the subgroup gives a silent balance of zeros.
TEST_F(CuadreGerencia, DeskBalancesTheChosenCentreOfItsSubgroup)
{
    boleto("taq1", 2, 3, 0, 0, "CH2");
    boleto("taq7", 1, 3, 1, 20, "CH2");
    boleto("taq3", 9, 3, 0, 0, "CH3"); // another subgroup
    boleto("taq1", 6, 3);              // the desk user's own centre

    ConsolaGerencia *w = abrir("Form_Gerencia_Grupos");
    ASSERT_NE(w, nullptr);
    gerencia::CuadreGerencia *c = w->cuadre;
    ASSERT_NE(c->Combo_Hipico, nullptr);
    // Called directly to fill the chooser, as entering it would.
    c->Combo_Hipico_GotFocus();
    QStringList nombres;
    for (int i = 0; i < c->Combo_Hipico->count(); ++i)
        nombres << c->Combo_Hipico->itemText(i);
    // Sorted by name and limited to SG1, so Centro Tres is absent.
    EXPECT_EQ(nombres, (QStringList{"Centro Dos", "Centro Uno"}));

    // One chooser text, with the message and the list expected after Procesar.
    struct Caso
    {
        const char *centro;
        const char *mensaje; // nullptr: none
        QStringList esperado;
    };
    const QString vacio = cerrar("Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00");
    // The refused cases expect no rows at all, not even the total. For Centro Dos, taq7 sells 1 x
    // 5 = 5 and owes 20, so its balance is -15 while its cash stays at 5, since nothing was paid.
    const Caso casos[] = {
        {"", "Debe Seleccionar un Hípico", {}},
        {"TODOS", "Debe Seleccionar un Hípico", {}},
        {"Centro Dos",
         nullptr,
         {"taq1|Bs 10,00|Bs 0,00|Bs 0,00|Bs 10,00|Bs 10,00",
          "taq7|Bs 5,00|Bs 0,00|Bs 20,00|-Bs 15,00|Bs 5,00", Space, Line,
          cerrar("Bs 15,00", "Bs 0,00", "Bs 20,00", "-Bs 5,00", "Bs 15,00")}},
        {"centro dos", nullptr, {Space, Line, vacio}},  // letter case differs
        {"Centro Tres", nullptr, {Space, Line, vacio}}, // another subgroup
    };
    // The race box is set once for the whole loop, so the centre is the one thing that changes
    // between cases.
    w->Combo_Carreras2->setEditText(QStringLiteral("TODAS"));
    for (const Caso &x : casos) {
        SCOPED_TRACE(x.centro);
        dlg().limpiar();
        // A leftover row before each press shows that the list is emptied even when the choice is
        // refused.
        c->ListView2->agregar({QStringLiteral("viejo")});
        c->Combo_Hipico->setEditText(QString::fromUtf8(x.centro));
        c->Command3->click();
        EXPECT_EQ(filas(c->ListView2), x.esperado);
        // ultima() is null when no message was shown, so it is asserted before its fields are
        // read.
        if (x.mensaje) {
            ASSERT_NE(dlg().ultima(), nullptr);
            EXPECT_EQ(dlg().ultima()->texto, QString::fromUtf8(x.mensaje));
            EXPECT_EQ(dlg().ultima()->titulo, QString::fromUtf8("Verificación de Datos"));
            EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Critico);
        } else {
            EXPECT_TRUE(dlg().mensajes().isEmpty());
        }
    }
}

// A balance that fails must not leave the previous one on the list, where it could be taken for
// the current one.
TEST_F(CuadreGerencia, AFailureLeavesTheListEmptyAndSaysSo)
{
    boleto("taq1", 2, 3);
    ConsolaGerencia *w = abrir("Form_Geren_Ganadores");
    gerencia::CuadreGerencia *c = w->cuadre;
    c->Command3->click();
    // One window, the blank row, the rule and the total: the list is known to be full before the
    // failure.
    ASSERT_EQ(c->ListView2->filas(), 4);
    // Renaming the ticket table makes the next balance query fail. The name is put back right
    // after the click, before any check, because later work on this database needs the table.
    administrador()->ejecutar(QStringLiteral("RENAME TABLE ma_principal TO ma_principal_x"));
    c->Command3->click();
    administrador()->ejecutar(QStringLiteral("RENAME TABLE ma_principal_x TO ma_principal"));
    EXPECT_EQ(c->ListView2->filas(), 0);
    EXPECT_EQ(dlg().mensajes(), QStringList{"INTENTE NUEVAMENTE "});
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
}

// The print picture prints the balance the list shows; without a balance, or with printing off,
// it says why it prints nothing.
TEST_F(CuadreGerencia, ThePrintPicturePrintsTheBalanceOrSaysWhyNot)
{
    boleto("taq1", 2, 3);
    // Stands in for the printer and keeps the jobs it receives in trabajos, where the test reads
    // their bytes.
    impresion::ServicioRegistro &registro = impresion::ServicioRegistro::instalar();
    // The print channel is shared state, so it is reset before the port is set, to drop what an
    // earlier test left in it.
    CanalImpresion::reiniciar();
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    ConsolaGerencia *w = abrir("Form_Geren_Ganadores");
    ASSERT_NE(w, nullptr);
    gerencia::CuadreGerencia *c = w->cuadre;
    // The cases share one window and depend on their order: the first needs a list that was never
    // balanced, and once Procesar is pressed the window keeps its balance.
    const struct
    {
        const char *nombre;
        bool procesar;
        int activa;
        const char *mensaje; // empty: printed
    } casos[] = {
        {"no balance yet", false, 1, "No hay cuadre que imprimir: presione Procesar para hacer "
                                     "el cuadre de caja y luego imprímalo."},
        {"printing off", true, 0, "La impresión está desactivada: "},
        {"printed", true, 1, ""},
    };
    for (const auto &x : casos) {
        SCOPED_TRACE(x.nombre);
        dlg().limpiar();
        // Jobs of an earlier case are dropped, so the count below belongs to this one.
        registro.trabajos.clear();
        if (x.procesar)
            c->Command3->click();
        // Set after Procesar and just before the click: printing off blocks the printout, not the
        // balance.
        CanalImpresion::actual().Impresion_activa = qint16(x.activa);
        QTest::mouseClick(c->Image8, Qt::LeftButton);
        if (*x.mensaje) {
            ASSERT_EQ(dlg().mensajes().size(), 1);
            // Compared by its beginning, because the message about printing being off goes on
            // after the text listed here.
            EXPECT_TRUE(dlg().ultima()->texto.startsWith(QString::fromUtf8(x.mensaje)))
                << dlg().ultima()->texto.toStdString();
            EXPECT_TRUE(registro.trabajos.isEmpty());
        } else {
            EXPECT_TRUE(dlg().mensajes().isEmpty());
            ASSERT_EQ(registro.trabajos.size(), 1);
            // The job is searched for fragments, not compared whole, so the layout around them may
            // change. 2 units at 5 give the Bs 10,00 of both the sale and the cash.
            const QByteArray &b = registro.trabajos[0].bytes;
            for (const char *l : {"CUADRE DE CAJA", "TAQUILLA: taq1", "VENTA: Bs 10,00",
                                  "TAQUILLA: Total:", "MONTO CAJA: Bs 10,00"})
                EXPECT_TRUE(b.contains(l)) << l;
        }
    }
}

// How two race texts become a range, without a screen or tickets.
TEST_F(CuadreGerencia, RangeTexts)
{
    using taquilla::RangoCarreras;
    // desde and hasta are compared just for real ranges; in the other cases the zeros are fillers.
    struct Caso
    {
        const char *inicial, *final;
        bool todas, vacio;
        int desde, hasta;
    };
    // An empty or "TODAS" initial race means the whole day and the final text is then ignored,
    // even "x". With a numeric initial race, "TODAS" as final leaves the range open upwards, while
    // an empty final, an inverted pair or a non-numeric initial makes it empty. "00" to "00" is a
    // real range that is not empty, though no ticket falls in it.
    const Caso casos[] = {
        {"TODAS", "03", true, false, 0, 0}, {"", "x", true, false, 0, 0},
        {"03", "05", false, false, 3, 5},   {"00", "00", false, false, 0, 0},
        {"201", "216", false, false, 201, 216}, {"03", "", false, true, 0, 0},
        {"03", "TODAS", false, false, 3, std::numeric_limits<int>::max()},
        {"05", "03", false, true, 0, 0},
        {"abc", "05", false, true, 0, 0},
    };
    for (const Caso &x : casos) {
        SCOPED_TRACE(std::string(x.inicial) + "-" + x.final);
        const RangoCarreras r
            = RangoCarreras::de(QString::fromUtf8(x.inicial), QString::fromUtf8(x.final));
        EXPECT_EQ(r.todas, x.todas);
        EXPECT_EQ(r.vacio(), x.vacio);
        if (!x.todas && !x.vacio) {
            EXPECT_EQ(r.desde, x.desde);
            EXPECT_EQ(r.hasta, x.hasta);
        }
    }
}

// The printout names the centre and the races whose balance the list shows: on the desk the
// chosen centre, not the user's own, and not what the boxes say after Procesar.
TEST_F(CuadreGerencia, ThePrintoutNamesTheBalancedCentreAndRaces)
{
    // 5 sold and 20 to pay in race 3, inside the range 03 to 05 balanced below.
    boleto("taq7", 1, 3, 1, 20, "CH2");
    boleto("taq1", 6, 3); // the desk user's own centre
    impresion::ServicioRegistro &registro = impresion::ServicioRegistro::instalar();
    CanalImpresion::reiniciar();
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    CanalImpresion::actual().Impresion_activa = 1;
    ConsolaGerencia *w = abrir("Form_Gerencia_Grupos");
    ASSERT_NE(w, nullptr);
    gerencia::CuadreGerencia *c = w->cuadre;
    c->Combo_Hipico_GotFocus();
    c->Combo_Hipico->setEditText(QStringLiteral("Centro Dos"));
    w->Combo_Carreras2->setEditText(QStringLiteral("03"));
    c->Combo_Carreras3->setEditText(QStringLiteral("05"));
    // The centre and the races are fixed here, together with the list; the printout must use
    // these.
    c->Command3->click();
    // The boxes change after the balance was made; the list still shows Centro Dos, 03 to 05.
    c->Combo_Hipico->setEditText(QStringLiteral("Centro Uno"));
    w->Combo_Carreras2->setEditText(QStringLiteral("TODAS"));
    c->Combo_Carreras3->setEditText(QString());
    QTest::mouseClick(c->Image8, Qt::LeftButton);
    EXPECT_TRUE(dlg().mensajes().isEmpty());
    ASSERT_EQ(registro.trabajos.size(), 1);
    const QByteArray &b = registro.trabajos[0].bytes;
    for (const char *l : {"CENTRO: Centro Dos", "CARRERAS: 03 A 05", "TAQUILLA: taq7",
                          "VENTA: Bs 5,00", "POR PAGAR: Bs 20,00"})
        EXPECT_TRUE(b.contains(l)) << l << "\n" << b.toStdString();
    // Centro Uno is both the user's own centre and the text now in the chooser, so its absence
    // rules out both wrong sources at once.
    EXPECT_FALSE(b.contains("Centro Uno"));
}
