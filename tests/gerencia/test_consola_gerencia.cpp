// The centre console and the subgroup desk: their load switches, the live per-horse panel on
// each way of refreshing it, the refresh's timer and what closing gives back to the main
// window.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "gerencia/consola_gerencia.h"
#include "plataforma/ui/colores.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QTabWidget>

using gerencia::ConsolaGerencia;

namespace {

// The fixture's helpers date their races and tickets on this day, and the load test expects the
// screens' date boxes to open on it, so it must stay equal to the day the program works on during
// the tests.
const QDate Hoy(2026, 12, 16);

// Both screens are one class, ConsolaGerencia, opened under two names. A test writes races,
// tickets and quotas with the helpers below, drives the window through its handlers or by firing
// its timer, and compares the texts of the boxes with lists made by los().
class Gerencia : public PrincipalBD
{
protected:
    // The base set-up runs first because it provides the connection the builders take. The screens
    // are registered before a test can open one by name, and the session's subgroup is set before
    // Abrir_Grupos.
    void SetUp() override
    {
        PrincipalBD::SetUp();
        b = std::make_unique<Constructores>(cn);
        registrarPantallasGerencia();
        // With valor_ganador at 5, the money expected in these tests is five times the units: 13
        // units show as "Bs 65,00".
        cambiarConfiguracion(QStringLiteral("valor_ganador = 5, venta_ganadores = 1, "
                                            "nu_administrador = '0414', nu_tecnico = '0424'"));
        // CH1 and CH2 form the subgroup SG1; CH3 is of another subgroup.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'SG1', ganadores = 1"));
        // CH3 has to be added after the UPDATE above. That statement has no WHERE clause, so a
        // centre already in the table would be moved into SG1 and could no longer stand for a
        // foreign subgroup.
        b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres"),
                   .subgrupo = QStringLiteral("SG2")});
        b->subgrupo({.subgrupo = QStringLiteral("SG1")});
        s.Sesion_subgrupo = QStringLiteral("SG1");
        s.Sesion_subgrupo_nombre = QStringLiteral("Grupo SG1");
        s.Abrir_Grupos();
    }

    // The result is null when the screen shown is not a ConsolaGerencia, so a test that goes on to
    // use the window depends on the name being one of the two registered screens.
    ConsolaGerencia *abrir(const char *nombre)
    {
        return qobject_cast<ConsolaGerencia *>(pantallas::mostrar(QString::fromLatin1(nombre)));
    }
    ConsolaGerencia *consola() { return abrir("Form_Geren_Ganadores"); }
    ConsolaGerencia *mesa() { return abrir("Form_Gerencia_Grupos"); }

    void carrera(int numero, int caballos, std::vector<int> retirados = {})
    {
        b->carrera({.fecha = Hoy, .carrera = numero, .caballos = caballos,
                    .retirados = std::move(retirados)});
    }
    // The horse comes first and the race last, so a ticket for another race must spell out the
    // centre, the window and the status: boleto(2, 6, "CH1", "taq1", 0, 2) is 6 units on horse 2
    // in race 2. The shortest form sells for race 3 at window taq1 of CH1 with status 0.
    void boleto(int caballo, int unidades, const char *grupo = "CH1", const char *ch = "taq1",
                int estatus = 0, int numeroCarrera = 3)
    {
        b->boleto({.carrera = numeroCarrera, .caballo = caballo, .ganadores = unidades,
                   .ch = QString::fromLatin1(ch), .grupo = QString::fromLatin1(grupo),
                   .fecha = Hoy, .estatus = estatus});
    }
    // Gives each of the 16 horses a quota that tells both the centre and the horse: base 100
    // stores 101 for horse 1 and 116 for horse 16. The old row is deleted first, so a second call
    // for the same centre replaces its quotas. The parameters start with the centre's code and
    // follow the order of the column list.
    void cupos(const char *grupo, int base)
    {
        QStringList columnas, marcas;
        odbc::Parametros p{QString::fromLatin1(grupo)};
        for (int n = 1; n <= 16; ++n) {
            columnas << QStringLiteral("cab%1").arg(n);
            marcas << QStringLiteral("?");
            p.push_back(base + n);
        }
        cn->ejecutar(QStringLiteral("DELETE FROM venta_cupo_ganadores WHERE ch = ?"),
                     {QString::fromLatin1(grupo)});
        cn->ejecutar(QStringLiteral("INSERT INTO venta_cupo_ganadores (ch, %1) VALUES (?, %2)")
                         .arg(columnas.join(u','), marcas.join(u',')),
                     p);
    }

    // Reads a run of boxes in line order; the default covers the panel's 14 lines. There is no
    // bounds check, so desde + cuantas must not exceed the length of the list.
    static QStringList textos(const QList<TextBox *> &cajas, int desde = 0, int cuantas = 14)
    {
        QStringList l;
        for (int i = desde; i < desde + cuantas; ++i)
            l << cajas[i]->text();
        return l;
    }
    static bool corre(ConsolaGerencia *w) { return w->refresco->activo(); }
    static QColor fondo(QWidget *w) { return w->palette().color(QPalette::Window); }

    std::unique_ptr<Constructores> b;
};

QStringList los(std::initializer_list<const char *> t)
{
    QStringList l;
    for (const char *x : t)
        l << QString::fromUtf8(x);
    return l;
}

} // namespace

// One race with a withdrawn horse is read under different window filters and refund settings. The
// 9 units sold in CH2 must not appear in any row, since the console belongs to CH1.
TEST_F(Gerencia, ConsoleTimerShowsTheCentresSalesPerHorseWithItsOptions)
{
    carrera(3, 4, {2});
    cupos("CH1", 100);
    boleto(1, 2);
    boleto(1, 3, "CH1", "taq2");
    boleto(2, 7, "CH1", "taq1", 4); // refund of the withdrawn horse
    boleto(3, 9, "CH2");            // another centre
    boleto(4, 1, "CH1", "taq2", 3);

    struct Caso
    {
        const char *nombre;
        int nosumarret;
        const char *taquilla;
        QStringList unidades;
        QString total;
        QString totalBs;
    };
    // Horse 1 has 2 + 3 = 5 units, horse 2 has 7 with status 4 and horse 4 has 1 with status 3,
    // which makes 13. With nosumarret at 1 both statuses drop out and 5 units remain. Window taq2
    // alone has 3 + 1 = 4. A text that matches no login leaves the unit boxes blank instead of
    // showing zeros.
    const Caso casos[] = {
        {"every window", 0, "", los({"5", "7", "0", "1"}), "13", "Bs 65,00"},
        {"TODOS", 0, "TODOS", los({"5", "7", "0", "1"}), "13", "Bs 65,00"},
        {"refunds left out", 1, "", los({"5", "0", "0", "0"}), "5", "Bs 25,00"},
        {"one window", 0, "taq2", los({"3", "0", "0", "1"}), "4", "Bs 20,00"},
        {"a text that is no login", 0, "nadie", los({"", "", "", ""}), "", "Bs 0,00"},
    };
    ConsolaGerencia *w = consola();
    ASSERT_NE(w, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cambiarConfiguracion(QStringLiteral("nosumarret = ?"), {c.nosumarret});
        w->Combo_Taquilla->setEditText(QString::fromLatin1(c.taquilla));
        // The tick is fired by hand, so the test does not wait for the interval and knows exactly
        // how many refreshes have run.
        ASSERT_TRUE(w->refresco->Timer1()->disparar());
        EXPECT_EQ(textos(w->Text_Caballo, 0, 5),
                  los({"Caballo 1", " R  E  T  I  R  A  D  O ", "Caballo 3", "Caballo 4", ""}));
        EXPECT_EQ(textos(w->Text_Win, 0, 4), c.unidades);
        // The money of a line is its units times 5, and a blank unit box must leave the money box
        // blank too, not at 0.
        EXPECT_EQ(w->Text_MontoBsf[0]->text(),
                  c.unidades[0].isEmpty() ? QString() : QString::number(5 * c.unidades[0].toInt()));
        EXPECT_EQ(w->Text_Total_Ganadores->text(), c.total);
        EXPECT_EQ(w->Text_TotalBs->text(), c.totalBs);
        // The quotas belong to the centre, so they stay the same whichever window is chosen, even
        // for an unknown login. The fifth box is empty because the race has four horses.
        EXPECT_EQ(textos(w->Text_Cupo, 0, 5), los({"101", "102", "103", "104", ""}));
    }
    EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Label_carrera2->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Combo_Carreras2->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w->Label_administrador->text(), QStringLiteral("Admin: 0414"));
    EXPECT_EQ(w->Label_tecnico->text(), QStringLiteral("Técnico: 0424"));

    // The button shows the withdrawn horse by name; the race chooser sums every window.
    cambiarConfiguracion(QStringLiteral("nosumarret = 0"));
    w->Combo_Taquilla->setEditText(QString());
    w->Boton_Actualizar_Click();
    EXPECT_EQ(w->Text_Caballo[1]->text(), QStringLiteral("Caballo 2"));
    EXPECT_EQ(w->Text_Win[0]->text(), QStringLiteral("5"));
    w->Combo_Carreras->setEditText(QStringLiteral("03"));
    EXPECT_EQ(textos(w->Text_Win, 0, 4), los({"5", "7", "0", "1"}));
}

// The whole subgroup adds CH1's 2 units and CH2's 4 to give 6 for horse 1. CH2's ticket has status
// 4 and still counts with nosumarret at 1, unlike on the console. The 8 units of CH3 stay out.
TEST_F(Gerencia, DeskSumsItsSubgroupOrTheChosenCentreAndIgnoresTheRefundOption)
{
    carrera(3, 3);
    cupos("CH1", 10);
    cupos("CH2", 20);
    cupos("CH3", 30);
    boleto(1, 2, "CH1");
    boleto(1, 4, "CH2", "taq9", 4);
    boleto(2, 8, "CH3"); // another subgroup
    cambiarConfiguracion(QStringLiteral("nosumarret = 1"));

    struct Caso
    {
        const char *nombre;
        const char *elegido;
        QStringList unidades;
        bool cuposVisibles;
        QStringList cupos; // as left by the refresh
    };
    // The rows run in order on one window, and the quota boxes carry over from row to row. "centro
    // uno" and "Centro Tres" match no centre of the list, so the sales go blank while the boxes
    // keep 21, 22 and 23 from "Centro Dos". Moving or removing a row changes what the later ones
    // must expect.
    const Caso casos[] = {
        {"empty: the whole subgroup", "", los({"6", "0", "0"}), false, los({"", "", ""})},
        {"TODOS: the whole subgroup", "TODOS", los({"6", "0", "0"}), true, los({"", "", ""})},
        {"a centre of the subgroup", "Centro Dos", los({"4", "0", "0"}), true,
         los({"21", "22", "23"})},
        {"letter case differs", "centro uno", los({"", "", ""}), true, los({"21", "22", "23"})},
        {"a centre of another subgroup", "Centro Tres", los({"", "", ""}), true,
         los({"21", "22", "23"})},
        {"the own centre", "Centro Uno", los({"2", "0", "0"}), true, los({"11", "12", "13"})},
    };
    ConsolaGerencia *w = mesa();
    ASSERT_NE(w, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        w->Combo_Taquilla->setEditText(QString::fromUtf8(c.elegido));
        ASSERT_TRUE(w->refresco->Timer1()->disparar());
        EXPECT_EQ(textos(w->Text_Win, 0, 3), c.unidades);
        EXPECT_EQ(!w->Text_Cupo[0]->isHidden(), c.cuposVisibles);
        EXPECT_EQ(textos(w->Text_Cupo, 0, 3), c.cupos);
    }
    // The chooser lists the subgroup's centres that sell Ganadores, by name, and starts empty.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET ganadores = 0 WHERE grupo = 'CH2'"));
    // The list is built anew on focus, so it already lacks CH2, whose sales were switched off just
    // above. The last row left "Centro Uno" in the chooser, and the focus clears it; the console's
    // window chooser keeps its text instead.
    w->Combo_Taquilla_GotFocus();
    EXPECT_EQ(w->Combo_Taquilla->count(), 1);
    EXPECT_EQ(w->Combo_Taquilla->itemText(0), QStringLiteral("Centro Uno"));
    EXPECT_TRUE(w->Combo_Taquilla->currentText().isEmpty());
    // The race chooser sums what the refresh sums: the chooser is empty, the whole subgroup.
    w->Combo_Carreras->setEditText(QStringLiteral("03"));
    // The total is still 2 + 4 = 6: CH2 has left the chooser's list, but its tickets remain part
    // of the subgroup's sum.
    EXPECT_EQ(textos(w->Text_Win, 0, 3), los({"6", "0", "0"}));
}

TEST_F(Gerencia, ConsoleWindowListOffersTheCentresSellersAndTodos)
{
    b->usuario({.usuario = QStringLiteral("tot1"), .grupo = QStringLiteral("CH1"),
                .nivel = QStringLiteral("Total")});
    b->usuario({.usuario = QStringLiteral("tf1"), .grupo = QStringLiteral("CH1"),
                .nivel = QStringLiteral("TablaFija")});
    b->usuario({.usuario = QStringLiteral("otro"), .grupo = QStringLiteral("CH2"),
                .nivel = QStringLiteral("Taquilla")});
    ConsolaGerencia *w = consola();
    w->Combo_Taquilla->setEditText(QStringLiteral("taq2"));
    w->Combo_Taquilla_GotFocus();
    QStringList l;
    for (int i = 0; i < w->Combo_Taquilla->count(); ++i)
        l << w->Combo_Taquilla->itemText(i);
    EXPECT_EQ(l, los({"taq1", "taq2", "tot1", "TODOS"}));
    EXPECT_EQ(w->Combo_Taquilla->currentText(), QStringLiteral("taq2"));
}

TEST_F(Gerencia, RaceChooserShowsAChosenRaceAndSwitchesTheConsolesTimer)
{
    carrera(2, 3);
    carrera(3, 3);
    boleto(2, 6, "CH1", "taq1", 0, 2);
    boleto(1, 4);
    for (const char *nombre : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
        SCOPED_TRACE(nombre);
        ConsolaGerencia *w = abrir(nombre);
        const bool consola = w->objectName() == QLatin1String("Form_Geren_Ganadores");
        struct Paso
        {
            const char *carrera;
            bool corre; // on the console; the desk's chooser leaves its timer alone
        };
        // Each step turns the console's timer to the opposite state, so an expectation cannot be
        // met by a state left over from the step before. "03" counts as the current race 3 in
        // spite of its leading zero.
        for (const Paso &p : {Paso{"02", false}, Paso{"03", true}, Paso{"TODAS", false},
                              Paso{"201", true}}) {
            SCOPED_TRACE(p.carrera);
            w->Combo_Carreras->setEditText(QString::fromLatin1(p.carrera));
            w->Combo_Carreras_Click();
            EXPECT_EQ(corre(w), consola ? p.corre : true);
        }
        // A pick shows the picked race's total at once, not the current race's.
        w->Combo_Carreras->setEditText(QStringLiteral("3"));
        // A tick on race 3 first puts its total of 4 on the panel, so the 6 units of race 2 seen
        // after the pick can only come from the pick itself. No click handler is called there: the
        // change of text is enough.
        ASSERT_TRUE(w->refresco->Timer1()->disparar());
        ASSERT_EQ(w->Text_Total_Ganadores->text(), QStringLiteral("4"));
        w->Combo_Carreras->setEditText(QStringLiteral("02"));
        EXPECT_EQ(textos(w->Text_Win, 0, 4), los({"0", "6", "0", ""}));
        EXPECT_EQ(w->Text_Total_Ganadores->text(), QStringLiteral("6"));
        EXPECT_EQ(w->Text_TotalBs->text(), QStringLiteral("Bs 30,00"));
        // The picked race stays through the ticks and the button, also on "Cuadre Caja";
        // the current race is shown beside it.
        if (consola)
            w->Combo_Carreras2->setEditText(QStringLiteral("02"));
        // Picking another race can stop the console's timer, so the refresh is resumed before the
        // ticks are fired. Several ticks are used because the pick has to outlast repeated
        // refreshes, not just the first.
        w->refresco->reanudar();
        for (int tic = 0; tic < 3; ++tic)
            w->refresco->Timer1()->disparar();
        w->Boton_Actualizar_Click();
        EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("02"));
        EXPECT_EQ(textos(w->Text_Win, 0, 4), los({"0", "6", "0", ""}));
        EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("3"));
        if (consola) {
            EXPECT_EQ(w->Combo_Carreras2->currentText(), QStringLiteral("02"));
        }
        // Back on what the screen put there, the chooser follows the current race again.
        w->Combo_Carreras->setEditText(QStringLiteral("3"));
        // With "3" back in the chooser there is no pick to protect, so moving the current race to
        // 2 must carry the chooser and the panel along on the next tick.
        cambiarConfiguracion(QStringLiteral("carrera = 2"));
        w->refresco->Timer1()->disparar();
        EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("2"));
        EXPECT_EQ(textos(w->Text_Win, 0, 4), los({"0", "6", "0", ""}));
        // The current race goes back to 3 because the setting outlives the window, and the second
        // screen of the loop starts from it.
        cambiarConfiguracion(QStringLiteral("carrera = 3"));
        w->refresco->Timer1()->disparar();
        EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("3"));
        // A race without a card: the console empties the panel, the desk keeps it.
        w->Combo_Carreras->setEditText(QStringLiteral("02"));
        w->Combo_Carreras->setEditText(QStringLiteral("TODAS"));
        EXPECT_EQ(w->Text_Caballo[0]->text(), consola ? QString() : QStringLiteral("Caballo 1"));
        EXPECT_EQ(w->Text_Total_Ganadores->text(), consola ? QString() : QStringLiteral("6"));
        EXPECT_EQ(w->Text_TotalBs->text(), consola ? QStringLiteral("Bs 0,00")
                                                   : QStringLiteral("Bs 30,00"));
        w->Unload();
    }
}

TEST_F(Gerencia, APickedRaceShowsTheFiguresTheRefreshKeeps)
{
    carrera(2, 3);
    carrera(3, 3);
    boleto(1, 3, "CH1", "taq2", 0, 2);
    boleto(2, 6, "CH1", "taq1", 0, 2);
    boleto(3, 5, "CH2", "taq9", 0, 2); // the subgroup's other centre
    struct Caso
    {
        const char *pantalla;
        const char *elegido;
        QStringList unidades;
        const char *total;
        const char *totalBs;
    };
    // Race 2 sold 3 units at taq2, 6 at taq1 and 5 in CH2. The console therefore shows 3 for taq2
    // and 3 + 6 = 9 for the centre, and the desk shows 5 for "Centro Dos" and 3 + 6 + 5 = 14 for
    // the subgroup, or Bs 70,00.
    const Caso casos[] = {
        {"Form_Geren_Ganadores", "taq2", los({"3", "0", "0"}), "3", "Bs 15,00"},
        {"Form_Geren_Ganadores", "", los({"3", "6", "0"}), "9", "Bs 45,00"},
        {"Form_Gerencia_Grupos", "Centro Dos", los({"0", "0", "5"}), "5", "Bs 25,00"},
        {"Form_Gerencia_Grupos", "", los({"3", "6", "5"}), "14", "Bs 70,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " / " + c.elegido);
        ConsolaGerencia *w = abrir(c.pantalla);
        ASSERT_NE(w, nullptr);
        w->Combo_Taquilla->setEditText(QString::fromUtf8(c.elegido));
        ASSERT_TRUE(w->refresco->Timer1()->disparar());
        w->Combo_Carreras->setEditText(QStringLiteral("02"));
        // The checks come before the action in each round: the first round ends with the tick that
        // the second one checks, and the second with the button press that the third one checks.
        for (const char *momento : {"picked", "after a tick", "after the button"}) {
            SCOPED_TRACE(momento);
            EXPECT_EQ(textos(w->Text_Win, 0, 3), c.unidades);
            EXPECT_EQ(w->Text_Total_Ganadores->text(), QString::fromLatin1(c.total));
            EXPECT_EQ(w->Text_TotalBs->text(), QString::fromLatin1(c.totalBs));
            if (QLatin1String(momento) == QLatin1String("picked"))
                ASSERT_TRUE(w->refresco->Timer1()->disparar());
            else
                w->Boton_Actualizar_Click();
        }
        EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("02"));
        w->Unload();
    }
}

// The refresh and the frame's colour are separate states. A click or double click on the frame
// changes both, while a change of tab touches only the refresh, which is why the timer can run
// under a red frame.
TEST_F(Gerencia, TabsAndTheStatusFrameStartAndStopTheRefresh)
{
    for (const char *nombre : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
        SCOPED_TRACE(nombre);
        ConsolaGerencia *w = abrir(nombre);
        const bool consola = w->objectName() == QLatin1String("Form_Geren_Ganadores");
        // The desk opens on "Cuadre Caja" with its refresh running.
        EXPECT_EQ(w->SSTab1->currentIndex(), consola ? 0 : 1);
        EXPECT_TRUE(corre(w));
        EXPECT_EQ(w->refresco->Timer1()->Interval(), 3000);
        EXPECT_EQ(fondo(w->Frame_Timer), colores::VerdeVivo);

        w->Frame_Timer_Click();
        EXPECT_FALSE(corre(w));
        EXPECT_EQ(fondo(w->Frame_Timer), colores::Rojo);
        w->SSTab1->setCurrentIndex(2); // "Boletos" leaves it
        EXPECT_FALSE(corre(w));
        w->SSTab1->setCurrentIndex(0); // the first tab runs it, the frame stays red
        EXPECT_TRUE(corre(w));
        EXPECT_EQ(fondo(w->Frame_Timer), colores::Rojo);
        w->SSTab1->setCurrentIndex(3);
        EXPECT_TRUE(corre(w));
        // Qt signals a tab only when the index changes. The desk opened on this tab, so it is the
        // visits to the other tabs that make this a real change and let it stop the refresh.
        w->SSTab1->setCurrentIndex(1); // "Cuadre Caja" stops it
        EXPECT_FALSE(corre(w));
        w->Frame_Timer_DblClick();
        EXPECT_TRUE(corre(w));
        EXPECT_EQ(fondo(w->Frame_Timer), colores::VerdeVivo);
        // A click waits for the double-click interval.
        w->pulsaTimer->dispararClicPendiente();
        EXPECT_TRUE(corre(w));
        w->Unload();
    }
}

TEST_F(Gerencia, LoadShowsHidesAndLocksControlsByTheSwitches)
{
    struct Caso
    {
        const char *nombre;
        bool centro; // the session centre has its row
        int admincupo;
        int gerenteEliminar;
        int permitiranulartf;
        int ventaGanadores;
    };
    // Quota editing needs admincupo at exactly 1, whereas the other two permissions accept
    // whatever is not 0, hence the 2 in the third row. Without a centre row, quotas are locked and
    // cancelling is hidden although the switches are on, but Command1 still shows because its
    // switch is in the general configuration.
    const Caso casos[] = {
        {"everything allowed", true, 1, 1, 1, 1},
        {"nothing allowed", true, 0, 0, 0, 0},
        {"quota edit only", true, 1, 0, 2, 1},
        {"no centre row", false, 1, 1, 1, 1},
    };
    for (const Caso &c : casos) {
        for (const char *nombre : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + nombre);
            cambiarConfiguracion(QStringLiteral("permitiranulartf = ?, venta_ganadores = ?"),
                                 {c.permitiranulartf, c.ventaGanadores});
            cambiarCentro(QStringLiteral("admincupo = ?, gerente_eliminar = ?"),
                          {c.admincupo, c.gerenteEliminar});
            s.Sesion_grupo = c.centro ? QStringLiteral("CH1") : QStringLiteral("CH9");
            ConsolaGerencia *w = abrir(nombre);
            const bool editable = c.centro && c.admincupo == 1;
            const bool anular = c.centro && c.gerenteEliminar != 0;
            EXPECT_EQ(w->Text_Cupo[0]->isReadOnly(), !editable);
            EXPECT_EQ(w->Text_Cupo[13]->isReadOnly(), !editable);
            EXPECT_EQ(!w->Frame_EliminarBoletos->isHidden(), anular);
            EXPECT_EQ(!w->Command11->isHidden(), anular);
            if (w->Command10) {
                EXPECT_EQ(!w->Command10->isHidden(), anular);
            }
            EXPECT_EQ(!w->Command1->isHidden(), c.permitiranulartf != 0);
            EXPECT_EQ(w->Label_estado->text(),
                      c.ventaGanadores == 1 ? QString() : QStringLiteral("CERRADO"));
            EXPECT_EQ(fondo(w->Label_estado),
                      c.ventaGanadores == 1 ? colores::AzulOscuro : colores::Rojo);
            EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("3"));
            for (QDateEdit *d : w->fechas)
                EXPECT_EQ(d->date(), Hoy) << d->objectName().toStdString();
            w->Unload();
            // Carries out the deletions that closing left pending, so the next round opens a new
            // window and loads it with the new switches.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// While a screen is open, the main window's timer is stopped and its toolbar hidden. Each way out
// has to undo both and restore the title.
TEST_F(Gerencia, EveryWayOfClosingGivesTheMainWindowBack)
{
    struct Caso
    {
        const char *pantalla;
        const char *entrada;
        const char *cierre; // a button's name, or "" for the window's close box
    };
    const Caso casos[] = {
        {"Form_Geren_Ganadores", "vt_ger_menu", "boton_salir"},
        {"Form_Geren_Ganadores", "vt_ger_menu", "Command5"},
        {"Form_Geren_Ganadores", "vt_ger_menu", ""},
        {"Form_Gerencia_Grupos", "gh_menu", "boton_salir"},
        {"Form_Gerencia_Grupos", "gh_menu", ""},
    };
    Form_MenuPrincipal *m = abrirMenu(QStringLiteral("Administrador"));
    ASSERT_NE(m, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + c.cierre);
        m->accion(QString::fromLatin1(c.entrada))->trigger();
        auto *w = qobject_cast<ConsolaGerencia *>(
            pantallas::existente(QString::fromLatin1(c.pantalla)));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(m->Timer_Activo()->Enabled());
        EXPECT_FALSE(toolbarVisible(m));
        // A foreign title is set on purpose: the final check then proves that closing writes the
        // title again, not merely that nobody changed it.
        m->setWindowTitle(QStringLiteral("otro"));
        if (*c.cierre)
            w->findChild<QAbstractButton *>(QString::fromLatin1(c.cierre))->click();
        else
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(abierta(c.pantalla));
        EXPECT_TRUE(m->Timer_Activo()->Enabled());
        EXPECT_TRUE(toolbarVisible(m));
        EXPECT_EQ(m->windowTitle(), QStringLiteral("MENU PRINCIPAL -  Centro Uno"));
    }
}

// The stored quotas are changed before each step, so the hundreds digit in the boxes tells which
// reading they come from.
TEST_F(Gerencia, ButtonReloadsTheQuotasOnlyWhereABoxWithAHorseIsEmpty)
{
    carrera(3, 4);
    cupos("CH1", 100);
    ConsolaGerencia *w = consola();
    w->Boton_Actualizar_Click(); // the boxes start empty: the walk stops at line 1
    EXPECT_EQ(textos(w->Text_Cupo, 0, 5), los({"101", "102", "103", "104", ""}));

    cupos("CH1", 200);
    w->Text_Cupo[5]->setText(QStringLiteral("9")); // a line without a horse
    // The empty fifth box does not force a reload because the race has only four horses, so the
    // old 101 to 104 stay. The stray 9 on the sixth line is cleared all the same.
    w->Boton_Actualizar_Click();                    // no box with a horse is empty
    EXPECT_EQ(textos(w->Text_Cupo, 0, 6), los({"101", "102", "103", "104", "", ""}));

    // One empty box with a horse is enough to read the whole set again: the other three also move
    // from the 100s to the 200s.
    w->Text_Cupo[2]->clear();
    w->Boton_Actualizar_Click();
    EXPECT_EQ(textos(w->Text_Cupo, 0, 5), los({"201", "202", "203", "204", ""}));
    // The timer always reads them again.
    cupos("CH1", 300);
    w->refresco->Timer1()->disparar();
    EXPECT_EQ(w->Text_Cupo[0]->text(), QStringLiteral("301"));
}

TEST_F(Gerencia, DeskShowsQuotasAndBlockButtonsForAChosenCentre)
{
    carrera(3, 2);
    cupos("CH2", 50);
    ConsolaGerencia *w = mesa();
    struct Paso
    {
        const char *elegido;
        bool boton; // the button; otherwise the timer
        bool cupos;
        bool bloqueos;
    };
    // The steps share one window. The timer settles only the quota boxes and the button settles
    // the block buttons as well, so in the third step the blocks are still visible from the
    // second, until the button hides them in the fourth.
    const Paso pasos[] = {
        {"Centro Dos", false, true, false}, {"Centro Dos", true, true, true},
        {"", false, false, true},           {"", true, false, false},
        {"TODOS", true, true, true},
    };
    for (const Paso &p : pasos) {
        SCOPED_TRACE(std::string(p.elegido) + (p.boton ? " button" : " timer"));
        w->Combo_Taquilla->setEditText(QString::fromUtf8(p.elegido));
        if (p.boton)
            w->Boton_Actualizar_Click();
        else
            w->refresco->Timer1()->disparar();
        EXPECT_EQ(!w->Text_Cupo[0]->isHidden(), p.cupos);
        EXPECT_EQ(!w->Bton_Bloquear[0]->isHidden(), p.bloqueos);
    }
    // No later step chose another centre, so CH2's 51 and 52 are still in the boxes. The third is
    // empty because the race has two horses.
    EXPECT_EQ(textos(w->Text_Cupo, 0, 3), los({"51", "52", ""}));
}

// Horses 15 and 16 have no line on the panel, but their tickets belong in the totals: 1 unit on
// horse 14 and 10 on horse 16 make 11, or Bs 55,00. The last line shows horse 14 with its own
// quota, 0 + 14.
TEST_F(Gerencia, SixteenRunnersFillFourteenLinesAndCountEveryHorse)
{
    carrera(3, 16);
    cupos("CH1", 0);
    boleto(14, 1);
    boleto(16, 10);
    ConsolaGerencia *w = consola();
    w->refresco->Timer1()->disparar();
    EXPECT_EQ(w->Text_Caballo[13]->text(), QStringLiteral("Caballo 14"));
    EXPECT_EQ(w->Text_Win[13]->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Text_Total_Ganadores->text(), QStringLiteral("11"));
    EXPECT_EQ(w->Text_TotalBs->text(), QStringLiteral("Bs 55,00"));
    EXPECT_EQ(w->Text_Cupo[13]->text(), QStringLiteral("14"));
}
