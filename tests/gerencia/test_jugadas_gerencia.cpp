// Conditioned dividends and lay-offs driven on the centre console and the subgroup desk: the
// shared frames with each screen's design (its centres, its race, its focus after a refusal)
// and the acting level checked at each write.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "ganadores/frames_condicionados.h"
#include "gerencia/consola_gerencia.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

using gerencia::ConsolaGerencia;

namespace {

const QDate Hoy(2026, 12, 16);
const char *Monto = "EL MONTO DE LA JUGADA NO ES VALIDO";
const char *Caballo = "EL NUMERO DE CABALLO NO ES VALIDO";
const char *Cerrada = "LA CARRERA SE ENCUENTRA CERRADA";
const char *Retirado = "EL CABALLO ESTA RETIRADO";
const char *NoExiste = "EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA";
const char *Hecho = "Jugada registrada con exito";

// One lay-off typed into a screen's frame: the boxes' texts (race first on the console),
// what it says, where the focus goes and the row it stores.
struct CasoDescarga
{
    const char *nombre;
    // Texts in the order of the frame's boxes: race, horse, amount on the console, but horse,
    // amount on the desk. The foco index counts in the same order, so the same box has a different
    // number on each screen.
    QStringList cajas;
    const char *mensaje;
    int foco; // the box that takes the focus; -1: the close button, -2: the first box
    const char *fila;
};

// Opens the real screens over a known card and session. Centres CH1 and CH2 belong to the
// session's subgroup SG1 while CH3 sits in SG2, so the desk tests can tell a subgroup's limits
// from the whole list of centres.
class JugadasGerencia : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        b = std::make_unique<Constructores>(cn);
        // The screens must be registered before abrir can ask for them by name.
        registrarPantallasGerencia();
        // Race 3 is the current one (horse 2 withdrawn, horse 6 nameless); race 4 is open on
        // its card, race 5 closed. A unit is worth 2.5.
        cambiarConfiguracion(QStringLiteral("valor_ganador = 2.5, cab_max = 10, "
                                            "venta_ganadores = 1, carrera = 3"));
        for (int carrera : {3, 4})
            b->carrera({.fecha = Hoy, .carrera = carrera, .caballos = 6, .retirados = {2}});
        b->carrera({.fecha = Hoy, .carrera = 5, .caballos = 6, .venta = 0});
        cn->ejecutar(QStringLiteral("UPDATE carreras SET caballo = '' WHERE nu_caballo = 6"));
        // Runs before CH3 is created: it touches all the centres present, and run later it would
        // pull CH3 into SG1 as well.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'SG1', ganadores = 1"));
        b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres"),
                   .subgrupo = QStringLiteral("SG2")});
        // The session's subgroup and the centres are both in place before the groups are opened.
        s.Sesion_subgrupo = QStringLiteral("SG1");
        s.Abrir_Grupos();
    }

    // Sets the session's level before showing the screen, then returns the screen, or null if what
    // was shown is not a ConsolaGerencia. Callers assert on the result before using it.
    ConsolaGerencia *abrir(const char *nombre, const char *nivel)
    {
        s.Sesion_nivel = QString::fromLatin1(nivel);
        auto *w = qobject_cast<ConsolaGerencia *>(pantallas::mostrar(QString::fromLatin1(nombre)));
        if (w) {
            // Qt reports a focus widget only while one of the application's windows is active, and
            // registrarDescargas compares that widget after each click.
            w->activateWindow();
            QApplication::setActiveWindow(w);
        }
        return w;
    }

    // Rows in the order they were stored, with the centre last. A lay-off of 10 on horse 3 of race
    // 4 reads 4|3|4|CH1, because the third value is units of 2.5 and not money.
    QStringList descargas()
    {
        return filasDe(QStringLiteral("SELECT carrera, caballo, ganadores + 0e0, grupo "
                                      "FROM descargas ORDER BY id"));
    }

    QStringList condicionados()
    {
        return filasDe(QStringLiteral("SELECT grupo, fecha, carrera, caballo, montocond + 0e0 "
                                      "FROM condicionados ORDER BY id_condicionado"));
    }

    // Reads the cells as the grid shows them, so amounts come back in display format: 12,5 and not
    // 12.5.
    static QStringList columna(const GrillaDatos *g, int c)
    {
        QStringList l;
        for (int i = 0; i < g->filas(); ++i)
            l << g->celda(i, c);
        return l;
    }

    // Writes straight to the table with a fixed amount of 10, passing by the screen's checks. That
    // lets a test plant rows for centres the screen itself would not write to.
    void condicionado(const char *grupo, int carrera, int caballo)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO condicionados VALUES (NULL, ?, ?, ?, ?, 10)"),
                     {QString::fromLatin1(grupo), Hoy, carrera, caballo});
    }

    // Plays each case through the visible frame: fill the boxes, press the button, then compare
    // the message, the focus and the table. It opens the frame itself, so a test can call it again
    // after changing the configuration.
    void registrarDescargas(ConsolaGerencia *w, std::initializer_list<CasoDescarga> casos)
    {
        ganadores::Frame_Descargas *d = w->descargas;
        w->SSTab1->setCurrentIndex(0); // the desk opens on another tab
        d->Image11_Click();
        EXPECT_TRUE(w->Frame_Descagas->isVisible());
        for (const CasoDescarga &x : casos) {
            SCOPED_TRACE(x.nombre);
            DialogosGuion &guion = dlg();
            // Both the recorded messages and the table are cleared for each case, because the
            // checks below compare the complete list of messages and the complete set of rows.
            guion.limpiar();
            cn->ejecutar(QStringLiteral("DELETE FROM descargas"));
            // The loop follows the frame's boxes, not the case's texts. A case with too few texts
            // would leave the remaining boxes empty, since value() gives an empty string past the
            // end.
            for (int i = 0; i < d->Text_datos_VP.size(); ++i)
                d->Text_datos_VP[i]->setText(x.cajas.value(i));
            d->Boton_Descarga->click();
            EXPECT_EQ(guion.mensajes(), QStringList{QString::fromUtf8(x.mensaje)});
            // The casts give the three branches one common type, which the conditional expression
            // needs because the button and the boxes are of different classes.
            QWidget *foco = x.foco == -1   ? static_cast<QWidget *>(d->cerrar)
                            : x.foco == -2 ? static_cast<QWidget *>(d->Text_datos_VP.first())
                                           : static_cast<QWidget *>(d->Text_datos_VP[x.foco]);
            EXPECT_EQ(QApplication::focusWidget(), foco);
            EXPECT_EQ(descargas(), x.fila ? QStringList{QString::fromLatin1(x.fila)} : QStringList{});
            // Only a stored lay-off has to empty the boxes; what they hold after a refusal is not
            // checked here.
            if (x.fila) {
                for (TextBox *c : d->Text_datos_VP)
                    EXPECT_TRUE(c->text().isEmpty());
            }
            // The frame stays open after a success as well as after a refusal.
            EXPECT_TRUE(w->Frame_Descagas->isVisible());
        }
    }

    std::unique_ptr<Constructores> b;
};

} // namespace

TEST_F(JugadasGerencia, ConsoleLaysOffATypedRaceForItsOwnCentre)
{
    ConsolaGerencia *w = abrir("Form_Geren_Ganadores", "Gerente");
    ASSERT_NE(w, nullptr);
    // The cases address boxes by index up to 2, so a different number of boxes has to stop the
    // test here.
    ASSERT_EQ(w->descargas->Text_datos_VP.size(), 3);
    // Boxes: race, horse, amount.
    registrarDescargas(
        w,
        {
            {"fraction of a unit first", {"04", "0", "6"}, Monto, 2, nullptr},
            {"below one unit", {"04", "1", "2"}, Monto, 2, nullptr},
            {"empty amount", {"04", "1", ""}, Monto, 2, nullptr},
            {"horse 0", {"09", "0", "5"}, Caballo, 1, nullptr},
            {"horse above cab_max", {"04", "11", "5"}, Caballo, 1, nullptr},
            {"race not on the card", {"09", "1", "5"}, Cerrada, 0, nullptr},
            {"race closed on its card", {"05", "1", "5"}, Cerrada, 0, nullptr},
            {"withdrawn", {"04", "2", "5"}, Retirado, 1, nullptr},
            {"nameless horse", {"04", "6", "5"}, NoExiste, 1, nullptr},
            {"another open race", {"04", "3", "10"}, Hecho, -2, "4|3|4|CH1"},
        });
    // Closed current race: a typed open race still registers.
    cambiarConfiguracion(QStringLiteral("venta_ganadores = 0"));
    // Race 3 is the current race itself, yet it registers with venta_ganadores at 0. A typed race
    // answers to its own card's switch, which is still on, and 25 is stored as 10 units.
    registrarDescargas(w, {{"current sale closed", {"03", "1", "25"}, Hecho, -2,
                                  "3|1|10|CH1"}});
}

TEST_F(JugadasGerencia, DeskLaysOffTheCurrentRaceForTheUsersCentre)
{
    ConsolaGerencia *w = abrir("Form_Gerencia_Grupos", "Socio");
    ASSERT_NE(w, nullptr);
    // There is no race box on the desk: the lay-off goes to the configuration's race 3, and the
    // horse becomes box 0 and the amount box 1.
    ASSERT_EQ(w->descargas->Text_datos_VP.size(), 2);
    // The list shows another centre: the row is still the user's centre's.
    w->descargas->centro->setEditText(QStringLiteral("Centro Dos"));
    // Boxes: horse, amount.
    registrarDescargas(
        w,
        {
            {"amount before horse", {"0", "6"}, Monto, 1, nullptr},
            {"empty amount", {"1", ""}, Monto, 1, nullptr},
            {"empty horse", {"", "5"}, Caballo, 0, nullptr},
            {"horse above cab_max", {"11", "5"}, Caballo, 0, nullptr},
            {"withdrawn", {"2", "5"}, Retirado, 0, nullptr},
            {"not on the card", {"8", "5"}, NoExiste, 0, nullptr},
            {"nameless horse", {"6", "5"}, NoExiste, 0, nullptr},
            {"registered", {"1", "25"}, Hecho, -1, "3|1|10|CH1"},
        });
    cambiarConfiguracion(QStringLiteral("venta_ganadores = 0"));
    // The same entry that was registered a moment ago is now refused, because the current race
    // depends on venta_ganadores. With no race box to return to, the focus goes to the horse.
    registrarDescargas(w, {{"sale closed", {"1", "25"}, Cerrada, 0, nullptr}});
}

// Each screen has one level here that may write, Gerente on the console and Socio on the desk, and
// each of the two is refused on the other's screen.
TEST_F(JugadasGerencia, EveryWriteChecksTheActingLevel)
{
    struct Caso
    {
        const char *pantalla;
        const char *nivel;
        bool actua;
    };
    const Caso casos[] = {
        {"Form_Geren_Ganadores", "Gerente", true},
        {"Form_Geren_Ganadores", "Socio", false},
        {"Form_Gerencia_Grupos", "Socio", true},
        {"Form_Gerencia_Grupos", "Gerente", false},
    };
    for (const Caso &x : casos) {
        SCOPED_TRACE(std::string(x.pantalla) + " " + x.nivel);
        // Opening as Administrador gets both screens up whatever level the case tests, so a
        // refusal can come only from the writes.
        ConsolaGerencia *w = abrir(x.pantalla, "Administrador");
        ASSERT_NE(w, nullptr);
        cn->ejecutar(QStringLiteral("DELETE FROM descargas"));
        cn->ejecutar(QStringLiteral("DELETE FROM condicionados"));
        condicionado("CH1", 3, 1);
        // The level changes after the screen opened: the write checks it again.
        s.Sesion_nivel = QString::fromLatin1(x.nivel);
        ganadores::Frame_Descargas *d = w->descargas;
        d->caballo->setText(QStringLiteral("1"));
        d->monto->setText(QStringLiteral("25"));
        // The two screens differ in their optional boxes: the race box may be absent, and so may
        // the centre box tested further down. Both pointers are checked before use.
        if (d->carrera)
            d->carrera->setText(QStringLiteral("03"));
        ganadores::Frame_Condicionados *c = w->condicionados;
        if (c->centroBusqueda)
            c->centroBusqueda->setEditText(QStringLiteral("Centro Uno"));
        c->carreraRegistro->setEditText(QStringLiteral("03"));
        c->caballo->setEditText(QStringLiteral("02"));
        c->Text1->setText(QStringLiteral("9"));
        c->carreraBusqueda->setEditText(QStringLiteral("TODAS"));
        // The search runs before the writes so that the planted row is in the grid and can be
        // picked for withdrawal.
        c->Command21->click();
        ASSERT_EQ(c->grilla->filas(), 1);
        dlg().limpiar();
        // Three writes follow under the changed level: a lay-off, a new conditioned dividend on
        // horse 2, and the withdrawal of the listed one on horse 1.
        d->Boton_Descarga->click();
        c->Boton_Aceptar->click();
        c->grilla->pulsar(0, 3);
        c->Command20->click();
        const QString sinAcceso = QStringLiteral(" Usted no posee acceso a esta parte del sistema");
        // Looks for the refusal among the messages instead of comparing the whole list, since
        // permitted writes leave messages of their own.
        EXPECT_EQ(dlg().mensajes().contains(sinAcceso), !x.actua);
        // One comparison covers both conditioned writes. If only the registration went through
        // there would be two rows, and if only the withdrawal did there would be none.
        EXPECT_EQ(descargas().size(), x.actua ? 1 : 0);
        // Registered one and withdrew the other, or left the one there was.
        EXPECT_EQ(condicionados(), QStringList{x.actua ? "CH1|2026-12-16|3|2|9"
                                                       : "CH1|2026-12-16|3|1|10"});
        w->Unload();
    }
}

// The totals follow the search. Played is units times 2.5, prizes are the collected amounts as
// stored, and the balance is prizes minus played: for CH1, 4 units make 10,00, and 30,00 less
// 10,00 leaves 20,00. CH2 won nothing on its 2 units, so its balance is -5,00.
TEST_F(JugadasGerencia, ListsOfLayOffsWithTheirTotals)
{
    // CH1: 4 units won 30; CH2: 2 units; another day for CH1.
    const auto fila = [this](const char *grupo, const QDate &fecha, int unidades, int cobrado) {
        cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, 3, 1, ?, ?, ?, "
                                    "'13:00:00')"),
                     {fecha, unidades, cobrado, QString::fromLatin1(grupo)});
    };
    fila("CH1", Hoy, 4, 30);
    fila("CH2", Hoy, 2, 0);
    // Would add 20,00 to CH1's played total if the list were not limited to the day.
    fila("CH1", Hoy.addDays(-1), 8, 0);
    struct Caso
    {
        // Each case names a screen and, for the desk, the text of its centre box. A null centre
        // stands for the console, which has no such box and lists its own centre.
        const char *pantalla;
        const char *centro; // the desk's centre box
        int filas;
        const char *jugado, *premios, *saldo;
    };
    // The centre's name must match exactly: centro uno in lower case finds nothing. An empty box
    // also finds nothing, unlike the conditioned dividends' search on the same desk, where it
    // means the whole subgroup.
    const Caso casos[] = {
        {"Form_Geren_Ganadores", nullptr, 1, "Bs 10,00", "Bs 30,00", "Bs 20,00"},
        {"Form_Gerencia_Grupos", "Centro Dos", 1, "Bs 5,00", "Bs 0,00", "-Bs 5,00"},
        {"Form_Gerencia_Grupos", "Centro Uno", 1, "Bs 10,00", "Bs 30,00", "Bs 20,00"},
        {"Form_Gerencia_Grupos", "Centro Tres", 0, "Bs 0,00", "Bs 0,00", "Bs 0,00"},
        {"Form_Gerencia_Grupos", "centro uno", 0, "Bs 0,00", "Bs 0,00", "Bs 0,00"},
        {"Form_Gerencia_Grupos", "", 0, "Bs 0,00", "Bs 0,00", "Bs 0,00"},
    };
    for (const Caso &x : casos) {
        SCOPED_TRACE(std::string(x.pantalla) + " " + (x.centro ? x.centro : ""));
        ConsolaGerencia *w = abrir(x.pantalla, "Administrador");
        ASSERT_NE(w, nullptr);
        ganadores::Frame_Descargas *d = w->descargas;
        // Ties the table to the screens: a case carries a centre text exactly when the frame has a
        // box for it, which also keeps the conversion below from receiving a null text.
        EXPECT_EQ(d->centro != nullptr, x.centro != nullptr);
        if (d->centro)
            d->centro->setEditText(QString::fromUtf8(x.centro));
        d->buscar->click();
        EXPECT_EQ(d->DataGrid3->filas(), x.filas);
        EXPECT_TRUE(d->DataGrid3->isColumnHidden(0));
        EXPECT_TRUE(d->DataGrid3->isColumnHidden(6));
        EXPECT_EQ(d->Label_Descargas[0]->text(), QString::fromUtf8(x.jugado));
        EXPECT_EQ(d->Label_Descargas[1]->text(), QString::fromUtf8(x.premios));
        EXPECT_EQ(d->Label_Descargas[2]->text(), QString::fromUtf8(x.saldo));
        w->Unload();
    }
}

TEST_F(JugadasGerencia, ConsoleConditionsItsOwnCentre)
{
    ConsolaGerencia *w = abrir("Form_Geren_Ganadores", "Gerente");
    ASSERT_NE(w, nullptr);
    ganadores::Frame_Condicionados *c = w->condicionados;
    // Without centre boxes, both registration and search have to fall back on the user's own
    // centre, CH1.
    EXPECT_EQ(c->centroRegistro, nullptr);
    EXPECT_EQ(c->centroBusqueda, nullptr);
    EXPECT_EQ(c->carreraRegistro->objectName(), QStringLiteral("Combo12"));
    const QString exito = QStringLiteral("Los cambios se han realizado con exito");
    struct Caso
    {
        const char *carrera, *caballo, *monto;
        QString mensaje;
    };
    // Decimal comma and decimal point are both accepted. A conditioned dividend does not go
    // through the lay-off's checks: race 5 is closed for sale and horse 2 is withdrawn in race 3,
    // and both are stored. TODAS and 00 are search choices and do not count as a race here.
    const Caso casos[] = {
        {"05", "04", "12,50", exito},
        {"03", "01", "7.5", exito},
        {"03", "02", "1000", exito},
        {"TODAS", "04", "5", "DEBE SELECCIONAR UN NUMERO DE CARRERA"},
        {"00", "04", "5", "DEBE SELECCIONAR UN NUMERO DE CARRERA"},
        {"03", "", "5", "DEBE SELECCIONAR UN NUMERO DE CABALLO"},
        {"03", "04", "0", "EL MONTO DEL CONDICIONADO NO ES VALIDO"},
        {"03", "04", "", "EL MONTO DEL CONDICIONADO NO ES VALIDO"},
    };
    for (const Caso &x : casos) {
        SCOPED_TRACE(std::string(x.carrera) + "/" + x.caballo + "/" + x.monto);
        dlg().limpiar();
        c->carreraRegistro->setEditText(QString::fromLatin1(x.carrera));
        c->caballo->setEditText(QString::fromLatin1(x.caballo));
        c->Text1->setText(QString::fromLatin1(x.monto));
        c->Boton_Aceptar->click();
        EXPECT_EQ(dlg().mensajes(), QStringList{x.mensaje});
    }
    // The refused entries left no row, and the accepted ones kept the order in which they were
    // typed.
    EXPECT_EQ(condicionados(), (QStringList{"CH1|2026-12-16|5|4|12.5", "CH1|2026-12-16|3|1|7.5",
                                            "CH1|2026-12-16|3|2|1000"}));
    // Another centre's row never shows.
    condicionado("CH2", 3, 3);

    // By race, then newest first; one race.
    c->carreraBusqueda->setEditText(QStringLiteral("TODAS"));
    c->Command21->click();
    // Stored as 5/4, 3/1, 3/2 (race/horse), the rows come out as 3/2, 3/1, 5/4. Horse 3, planted
    // for CH2 in race 3, is absent.
    EXPECT_EQ(columna(c->grilla, 3), (QStringList{"3", "3", "5"}));
    EXPECT_EQ(columna(c->grilla, 4), (QStringList{"2", "1", "4"}));
    EXPECT_EQ(c->grilla->titulo(5), QStringLiteral(" Condicionado "));
    c->carreraBusqueda->setEditText(QStringLiteral("05"));
    c->Command21->click();
    EXPECT_EQ(columna(c->grilla, 5), QStringList{"12,5"});

    // Withdrawn once; the second time it is gone.
    c->grilla->pulsar(0, 3);
    dlg().limpiar();
    // Nothing is searched again between the two clicks, so the second acts on a row that is
    // already gone and must say so instead of reporting another success.
    c->Command20->click();
    c->Command20->click();
    EXPECT_EQ(dlg().mensajes(),
              (QStringList{"EL registro fue eliminado con exito",
                           "EL REGISTRO NO EXISTE, BUSQUE DE NUEVO"}));
    // Four rows existed, three of CH1 and one of CH2, and the two clicks removed just one.
    EXPECT_EQ(condicionados().size(), 3);
}

TEST_F(JugadasGerencia, DeskConditionsTheChosenCentreAndSearchesItsSubgroup)
{
    ConsolaGerencia *w = abrir("Form_Gerencia_Grupos", "Socio");
    ASSERT_NE(w, nullptr);
    ganadores::Frame_Condicionados *c = w->condicionados;
    // The desk does have a centre box, and the cases below use it without further checks.
    ASSERT_NE(c->centroBusqueda, nullptr);
    EXPECT_EQ(c->centroBusqueda->objectName(), QStringLiteral("Combo15"));
    EXPECT_EQ(c->carreraRegistro->objectName(), QStringLiteral("Combo14"));
    const QString exito = QStringLiteral("Los cambios se han realizado con exito");
    const QString sinCentro = QStringLiteral("DEBE SELECCIONAR UN CENTRO HIPICO");
    struct Caso
    {
        const char *centro, *carrera;
        QString mensaje;
    };
    // The registration takes the search's centre box.
    const Caso casos[] = {
        {"", "03", sinCentro},            // no centre chosen
        {"Centro Tres", "03", sinCentro}, // another subgroup's
        {"centro dos", "03", sinCentro},  // letter case
        {"Centro Dos", "03", exito},
        {"Centro Uno", "04", exito},
        {"Centro Uno", "TODAS", "DEBE SELECCIONAR UN NUMERO DE CARRERA"},
    };
    for (const Caso &x : casos) {
        SCOPED_TRACE(std::string(x.centro) + "/" + x.carrera);
        dlg().limpiar();
        c->centroBusqueda->setEditText(QString::fromUtf8(x.centro));
        c->carreraRegistro->setEditText(QString::fromLatin1(x.carrera));
        c->caballo->setEditText(QStringLiteral("02"));
        c->Text1->setText(QStringLiteral("12,50"));
        c->Boton_Aceptar->click();
        EXPECT_EQ(dlg().mensajes(), QStringList{x.mensaje});
    }
    // The box holds names while the rows hold codes: Centro Dos is stored as CH2 and Centro Uno as
    // CH1.
    EXPECT_EQ(condicionados(), (QStringList{"CH2|2026-12-16|3|2|12.5",
                                            "CH1|2026-12-16|4|2|12.5"}));
    // Planted so that the searches below have a row of another subgroup that they could wrongly
    // show.
    condicionado("CH3", 3, 1);

    // The chooser offers the subgroup's Ganadores centres.
    c->centroBusqueda->setFocus();
    // Lets the events caused by the focus change be handled before the box's list is read.
    QApplication::processEvents();
    QStringList ofrecidos;
    for (int i = 0; i < c->centroBusqueda->count(); ++i)
        ofrecidos << c->centroBusqueda->itemText(i);
    // The names come in alphabetical order, and Centro Tres is not offered because it belongs to
    // SG2.
    EXPECT_EQ(ofrecidos, (QStringList{"Centro Dos", "Centro Uno"}));

    struct Busqueda
    {
        const char *centro, *carrera;
        QStringList centros;
    };
    // In the search 00 works like TODAS, though the registration refuses both. A centre of another
    // subgroup gives an empty result even though CH3 has a row that day; it must not widen to the
    // whole subgroup as an empty box does.
    const Busqueda busquedas[] = {
        {"", "TODAS", {"CH1", "CH2"}}, // the whole subgroup, not CH3
        {"", "03", {"CH2"}},
        {"", "00", {"CH1", "CH2"}},
        {"Centro Uno", "TODAS", {"CH1"}},
        {"Centro Tres", "TODAS", {}},
    };
    for (const Busqueda &x : busquedas) {
        SCOPED_TRACE(std::string(x.centro) + "/" + x.carrera);
        c->centroBusqueda->setEditText(QString::fromUtf8(x.centro));
        c->carreraBusqueda->setEditText(QString::fromLatin1(x.carrera));
        c->Command21->click();
        QStringList centros = columna(c->grilla, 1);
        // Sorting leaves the grid's order out of this check, which is only about which centres
        // appear.
        centros.sort();
        EXPECT_EQ(centros, x.centros);
    }
}
