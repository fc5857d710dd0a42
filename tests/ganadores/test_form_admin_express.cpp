/*
 * Drives the race control screen as its user would, through buttons, typed text and hand-fired
 * timers, and judges the result mostly from the database. Each test starts from the rows that
 * SetUp writes, opens the screen with abrir() and reads the outcome back through short text
 * summaries of the configuration row, the race cards and the four lamps. Dialogs are answered from
 * a script, so a test must queue its answers before the click that raises the boxes. The last test
 * needs no screen: it calls the manager's cancellation directly with the same session and rows.
 */
#include "admin_prueba.h"
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"
#include "soporte/pantallas_sustitutas.h"

#include "core/codigo_maestro.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "taquilla/anulacion.h"
#include "ganadores/form_admin_express.h"
#include "ganadores/pantallas_ganadores.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTest>

using dialogos::Icono;
using dialogos::Respuesta;
using ganadores::Form_Admin_Express;

namespace {

// Serves as operating date, as date of the auction rows and as the day the clock is fixed to, so a
// change here moves all three together.
const QDate Hoy(2026, 12, 5);
const QString Maestra = QStringLiteral("Clave-Express-9");
// luces() compares these two shades exactly; a lamp painted in a slightly different green or red
// reads as '?'.
const QColor Verde(0, 192, 0);
const QColor RojoOscuro(192, 0, 0);

// Asks for the widget's own background role because the palette entry that paints the background
// can differ from one widget to another.
QColor colorDe(QWidget *w)
{
    return w->palette().color(w->backgroundRole());
}

} // namespace

// The compact race control of an administrator: operating date 2026-12-05, current race 3
// with Ganadores open and the other kinds closed; races 3 and 4 on the card (racecourse 1),
// centres CH1 and CH2.
class AdminExpress : public PantallaAdmin
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        // Closing a race is expected to empty mensajetaq and leave mensajetf alone, so both start
        // with a text that would show the difference.
        b->configuracion({.fecha = Hoy, .carrera = 3, .venta_ganadores = 1, .venta_tf = 0,
                          .venta_macuare = 0, .venta_remate = 0, .cab_max = 12,
                          .otras = {{QStringLiteral("mensajetaq"), QStringLiteral("Hola")},
                                    {QStringLiteral("mensajetf"), QStringLiteral("TF")}}});
        b->centro({.grupo = QStringLiteral("CH2")});
        b->usuario({.usuario = QStringLiteral("taq2")});
        b->centro({.grupo = QStringLiteral("CH1")});
        b->usuario({.usuario = QStringLiteral("taq1")});
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        // Every sale column of both races starts at 0, even though Ganadores is open in the
        // configuration. A 1 read later by tarjeta() therefore comes from the action under test.
        b->carrera({.carrera = 3, .caballos = 6, .venta = 0, .venta_tf = 0, .venta_rm = 0,
                    .venta_mc = 0});
        b->carrera({.carrera = 4, .caballos = 6, .venta = 0, .venta_tf = 0, .venta_rm = 0,
                    .venta_mc = 0});
        codigo_maestro::fijar(codigo_maestro::Codigo::Principal, Maestra);
        // A fixed clock on the operating date keeps the results independent of the day the suite
        // runs.
        reloj::fijar(QDateTime(Hoy, QTime(14, 0)));
        iniciarSesion();
        // Set after iniciarSesion() so that this value is the one that stands; the window titles
        // checked below are built on it.
        Sesion::actual().Sesion_ch = QStringLiteral("Centro CH1");
    }

    Form_Admin_Express *abrir()
    {
        auto *w = qobject_cast<Form_Admin_Express *>(
            pantallas::mostrar(QStringLiteral("Form_Admin_Express")));
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_NE(w, nullptr);
        return w;
    }
    QString texto(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aTexto();
    }
    // The switches come in the order of the lamps: Ganadores, remate, macuare, Tabla Fija. The
    // starting row reads "3,1,0,0,0,Hola". CONCAT_WS skips NULL but keeps an empty string, so the
    // trailing comma in "3,0,0,0,0," shows that the message was emptied, not set to NULL.
    QString interruptores()
    {
        return texto(QStringLiteral("SELECT CONCAT_WS(',', carrera, venta_ganadores, "
                                    "venta_remate, venta_macuare, venta_tf, mensajetaq) "
                                    "FROM configuracion"));
    }
    // venta, venta_rm, venta_mc, venta_tf, estado_puestos of a race's rows.
    QString tarjeta(int carrera)
    {
        // DISTINCT folds equal rows into one group, so "1,0,1,0,1" also proves that all the horses
        // of the race agree. If one row differed, a second group would follow and the comparison
        // would fail.
        return texto(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(',', venta, "
                                    "venta_rm, venta_mc, venta_tf, estado_puestos)) "
                                    "FROM carreras WHERE carrera = ?"),
                     {carrera});
    }
    // One letter per lamp in the order of Frame_Abrir: V for open, R for closed, '?' for any other
    // colour. Only Ganadores open gives "VRRR".
    QString luces(Form_Admin_Express *w)
    {
        QString s;
        for (QFrame *f : w->Frame_Abrir)
            s += colorDe(f) == Verde ? u'V' : colorDe(f) == RojoOscuro ? u'R' : u'?';
        return s;
    }
    // The countdown takes 59 ticks to a minute. Firing the timer by hand runs them at once,
    // without waiting for real time.
    void minuto(Form_Admin_Express *w)
    {
        for (int i = 0; i < 59; ++i)
            w->Timer3->disparar();
    }

    std::unique_ptr<Constructores> b;
};

TEST_F(AdminExpress, LoadShowsTheCurrentRaceAndItsSwitches)
{
    Form_Admin_Express *w = abrir();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Centro CH1"));
    EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w->Combo_Carreras->count(), 33);
    EXPECT_EQ(luces(w), QStringLiteral("VRRR"));
    // The refresh timer runs from the load on; the countdown timer stays off until a time is
    // typed.
    EXPECT_TRUE(w->Timer1->Enabled());
    EXPECT_FALSE(w->Timer3->Enabled());

    // Another administrator opens Tabla Fija and moves the race: the refresh shows it.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 1, carrera = 4"));
    // A race the user is still choosing must survive the refresh: the label moves from 3 to 4
    // while the combo keeps "07".
    w->Combo_Carreras->setEditText(QStringLiteral("07"));
    w->Timer1->disparar();
    EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("4"));
    EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("07"));
    EXPECT_EQ(luces(w), QStringLiteral("VRRV"));
}

// Opening and closing write the configuration row and the race rows of the ticked kinds.
TEST_F(AdminExpress, OpenAndCloseARace)
{
    struct Caso
    {
        const char *nombre;
        int modoventa;
        bool abrir;
        QString configuracion; // carrera, the four switches, mensajetaq
        QString tarjeta4;      // venta, venta_rm, venta_mc, venta_tf, estado_puestos
        QString luces;
    };
    // Ganadores is already open and macuare closed, so opening shows up as macuare going from 0 to
    // 1, and closing as Ganadores going from 1 to 0. Only sale mode 3 also writes the cards when
    // opening.
    const std::vector<Caso> casos = {
        {"open in sale mode 3", 3, true, QStringLiteral("4,1,0,1,0,Hola"),
         QStringLiteral("1,0,1,0,1"), QStringLiteral("VRVR")},
        {"open in another sale mode leaves the cards", 1, true,
         QStringLiteral("4,1,0,1,0,Hola"), QStringLiteral("0,0,0,0,0"), QStringLiteral("VRVR")},
        {"close in any sale mode", 1, false, QStringLiteral("4,0,0,0,0,"),
         QStringLiteral("0,0,0,0,0"), QStringLiteral("RRRR")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database, so each puts back what the one before changed. The
        // racecourse goes to 0 so that the 1 checked after opening must have been written by the
        // screen.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 3, venta_ganadores = 1, "
                                    "venta_macuare = 0, mensajetaq = 'Hola', id_hipodromo = 0"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET venta = 0, venta_rm = 0, venta_mc = 0, "
                                    "venta_tf = 0, estado_puestos = 0"));
        Sesion::actual().Config_modoventa = c.modoventa;
        Form_Admin_Express *w = abrir();
        // The leading zero is deliberate: "04" must be stored and shown as race 4.
        w->Combo_Carreras->setEditText(QStringLiteral("04"));
        w->Check6->setChecked(true);
        w->Check3->setChecked(true);
        guion->limpiar();
        (c.abrir ? w->Bton_GuardarCambios : w->Bton_GuardarCambios2)->click();
        EXPECT_EQ(guion->mensajes(),
                  QStringList{QStringLiteral("Los cambios se han realizado con exito")});
        EXPECT_EQ(interruptores(), c.configuracion);
        EXPECT_EQ(tarjeta(4), c.tarjeta4);
        // Race 3 was the current one until the click, yet its card must stay untouched; only the
        // chosen race is written.
        EXPECT_EQ(tarjeta(3), QStringLiteral("0,0,0,0,0"));
        EXPECT_EQ(luces(w), c.luces);
        EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("4"));
        EXPECT_EQ(texto(QStringLiteral("SELECT mensajetf FROM configuracion")),
                  QStringLiteral("TF"));
        if (c.abrir) {
            EXPECT_EQ(texto(QStringLiteral("SELECT id_hipodromo FROM configuracion")),
                      QStringLiteral("1"));
        }
        // Closes the screen so that the next case loads it anew with its own rows and sale mode.
        w->Unload();
    }
}

// A processed race asks first; No writes nothing. A level that only looks is refused.
TEST_F(AdminExpress, OpeningAProcessedRaceAsksAndLevelsAreChecked)
{
    // A dividend on the race's rows is enough for the screen to treat it as processed.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET dividendo = 4 WHERE carrera = 4"));
    Form_Admin_Express *w = abrir();
    w->Combo_Carreras->setEditText(QStringLiteral("4"));
    w->Check4->setChecked(true);
    guion->limpiar();
    // Queued before the click, because the box is raised and answered inside click().
    guion->responder(Respuesta::No);
    w->Bton_GuardarCambios->click();
    // Exactly one box means that no success message followed the No. ASSERT also protects the
    // index on the next check.
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral("Esta apunto de abrir una carrera ya procesada"));
    EXPECT_EQ(interruptores(), QStringLiteral("3,1,0,0,0,Hola"));

    // The level drops while the screen is already open, so the refusal has to come from a check
    // made at each click, not at load.
    Sesion::actual().Sesion_nivel = QStringLiteral("Supervisor");
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it.
    for (QPushButton *boton : {static_cast<QPushButton *>(w->Bton_GuardarCambios),
                               static_cast<QPushButton *>(w->Bton_GuardarCambios2),
                               static_cast<QPushButton *>(w->Command1),
                               static_cast<QPushButton *>(w->Command8)}) {
        SCOPED_TRACE(boton->objectName().toStdString());
        guion->limpiar();
        boton->click();
        // One box only: the auction and the cancellation refuse before they ask for a horse or a
        // ticket code.
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->cajas()[0].texto,
                  QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
    }
    EXPECT_EQ(interruptores(), QStringLiteral("3,1,0,0,0,Hola"));
}

// Typing "0" closes every sale at the second minute mark; the box ends at -2.
TEST_F(AdminExpress, CountdownClosesEverySale)
{
    // With Ganadores already open, three kinds are now on sale, so the final zeros prove that
    // closing reaches beyond one kind.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 1, venta_tf = 1"));
    Form_Admin_Express *w = abrir();
    w->Text_time->clear();
    // Real key presses, since typing in the box is what starts the countdown; no button is
    // clicked.
    QTest::keyClicks(w->Text_time, QStringLiteral("0"));
    EXPECT_TRUE(w->Timer3->Enabled());
    w->Timer3->disparar();
    EXPECT_EQ(w->Label3->text(), QStringLiteral("1"));
    // Starts at 1 because one tick was already fired above: 1 + 58 = 59 ticks, the first full
    // minute. The box goes from 0 to -1 and the sales are still open.
    for (int i = 1; i < 59; ++i)
        w->Timer3->disparar();
    EXPECT_EQ(w->Text_time->text(), QStringLiteral("-1"));
    EXPECT_EQ(interruptores(), QStringLiteral("3,1,1,0,1,Hola"));
    // Ticks 60 to 118: the box reaches -2, the sales close and the timer stops itself.
    minuto(w);
    EXPECT_EQ(w->Text_time->text(), QStringLiteral("-2"));
    EXPECT_FALSE(w->Timer3->Enabled());
    EXPECT_EQ(interruptores(), QStringLiteral("3,0,0,0,0,"));
    // The lamps are already red before Timer1 fires, so the closing repaints them itself; the
    // refresh below must agree with it.
    EXPECT_EQ(luces(w), QStringLiteral("RRRR"));
    EXPECT_EQ(tarjeta(3), QStringLiteral("0,0,0,0,0"));
    EXPECT_TRUE(guion->mensajes().isEmpty());
    w->Timer1->disparar();
    EXPECT_EQ(luces(w), QStringLiteral("RRRR"));
}

// A failing save is shown, in the user's words, and tried again at the next tick until the
// sales are closed.
TEST_F(AdminExpress, CountdownRetriesAFailedClose)
{
    Form_Admin_Express *w = abrir();
    w->Text_time->clear();
    // Starting at -1 leaves a single minute before the closing, so the 59 ticks below end in the
    // first attempt.
    QTest::keyClicks(w->Text_time, QStringLiteral("-1"));
    // The trigger makes each update of the configuration row fail while reads still work, so only
    // the save breaks and the screen otherwise keeps running.
    administrador()->ejecutar(QStringLiteral("CREATE TRIGGER configuracion_fija BEFORE UPDATE ON "
                                "configuracion FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                "SET MESSAGE_TEXT = 'Row refused by trigger'"));
    guion->limpiar();
    minuto(w);
    // One box after 59 ticks: only the last of them tried to save. Its text must carry the general
    // wording, not the trigger's own message.
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral("NO SE PUDIERON CERRAR LAS VENTAS, SE INTENTARA DE NUEVO: el "
                             "servidor rechazó la operación."));
    EXPECT_TRUE(w->Timer3->Enabled());
    // The box holds at -1 after a failure, because -2 stands for sales that are really closed.
    EXPECT_EQ(w->Text_time->text(), QStringLiteral("-1"));
    // A single tick brings the second attempt; the retry does not wait for another whole minute.
    w->Timer3->disparar();
    EXPECT_EQ(guion->cajas().size(), 2u);
    EXPECT_TRUE(w->Timer3->Enabled());

    administrador()->ejecutar(QStringLiteral("DROP TRIGGER configuracion_fija"));
    w->Timer3->disparar();
    EXPECT_FALSE(w->Timer3->Enabled());
    EXPECT_EQ(w->Text_time->text(), QStringLiteral("-2"));
    EXPECT_EQ(interruptores(), QStringLiteral("3,0,0,0,0,"));
    // Still the two failure boxes: the attempt that succeeds says nothing.
    EXPECT_EQ(guion->cajas().size(), 2u);
}

TEST_F(AdminExpress, AuctionWinner)
{
    // Four rows, two centres by two races, so the final check can tell a write by race from a
    // write by centre.
    for (const char *ch : {"Centro CH1", "Centro CH2"}) {
        for (int carrera : {3, 4})
            cn->ejecutar(QStringLiteral("INSERT INTO carreras_remate (ch, fecha, carrera, "
                                        "nu_caballo, win) VALUES (?, ?, ?, 1, 0)"),
                         {QString::fromLatin1(ch), Hoy, carrera});
    }
    Form_Admin_Express *w = abrir();
    w->Combo_Carreras->setEditText(QStringLiteral("04"));
    // 0 lies below the first horse and 13 is one above the cab_max of 12 set in SetUp. The null
    // QString stands for a cancelled box; isNull() tells it from a typed answer.
    for (const QString &respuesta : {QStringLiteral("0"), QStringLiteral("13"), QString()}) {
        guion->limpiar();
        if (respuesta.isNull())
            guion->cancelarEntrada();
        else
            guion->escribir(respuesta);
        w->Command1->click();
        // The input box is the only one: a refused or cancelled answer ends without a message.
        EXPECT_EQ(guion->cajas().size(), 1u);
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT SUM(win) FROM carreras_remate")),
              QStringLiteral("0"));
    guion->limpiar();
    // Horse 7 is accepted although race 4 was built with 6 horses, so the entry is not held to
    // that race's runners.
    guion->escribir(QStringLiteral("7"));
    w->Command1->click();
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("Ingrese el caballo ganador para el remate"));
    // cajas() lists input boxes too, while mensajes() leaves them out, which is why the question
    // appears only in the check above.
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("Se proceso correctamente el remate ")});
    // Sorted by centre and race, the rows are CH1/3, CH1/4, CH2/3 and CH2/4, so "0,7,0,7" means
    // race 4 was written for both centres and race 3 for neither.
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(win ORDER BY ch, carrera) "
                                   "FROM carreras_remate")),
              QStringLiteral("0,7,0,7"));
}

// The cancellation by code of any centre: confirmation, master code over a processed race.
TEST_F(AdminExpress, CancelATicketOfAnyCentre)
{
    // A ticket of CH2 while the session belongs to CH1: this screen must reach it all the same.
    const qint64 n1 = b->boleto({.carrera = 3, .caballo = 2, .ganadores = 4,
                                 .ch = QStringLiteral("taq2"), .grupo = QStringLiteral("CH2")});
    const qint64 n2 = b->boleto({.carrera = 4, .caballo = 5});
    // A winner on the race's rows makes it processed for the cancellation, which brings in the
    // master code.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 5 WHERE carrera = 4"));
    const auto codigo = [&](qint64 n) {
        return texto(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"), {n});
    };
    // Both codes are read up front, because a cancelled ticket's row is deleted and could not be
    // looked up afterwards.
    const QString c1 = codigo(n1);
    const QString c2 = codigo(n2);
    Form_Admin_Express *w = abrir();

    // No to the confirmation writes nothing.
    guion->limpiar();
    guion->escribir(c1);
    guion->escribir(QStringLiteral("error de venta"));
    guion->responder(Respuesta::No);
    w->Command8->click();
    // The four boxes are the code, the reason, the confirmation and the closing message, in that
    // order.
    ASSERT_EQ(guion->cajas().size(), 4u);
    EXPECT_EQ(guion->cajas()[2].titulo, QStringLiteral("¿Los datos están Correctos?"));
    EXPECT_TRUE(guion->cajas()[2].texto.contains(QStringLiteral("Centro CH2")));
    EXPECT_EQ(guion->cajas()[3].texto, QStringLiteral("EL BOLETO NO SE ANULO"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM bitacora")), QStringLiteral("0"));

    guion->limpiar();
    guion->escribir(c1);
    guion->escribir(QStringLiteral("error de venta"));
    w->Command8->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(texto(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = ?"), {n1}),
              QStringLiteral("0"));

    // A processed race: the master code is asked in a masked box of its own.
    guion->limpiar();
    guion->escribir(c2);
    guion->escribir(QStringLiteral("pedido del cliente"));
    guion->escribir(Maestra);
    w->Command8->click();
    ASSERT_GE(guion->cajas().size(), 4u);
    // Box 2 is now the master code and must be masked, while the reason in box 1 stays readable.
    EXPECT_TRUE(guion->cajas()[2].oculto);
    EXPECT_FALSE(guion->cajas()[1].oculto);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    // Over a processed race the log keeps this fixed text in place of the reason typed.
    EXPECT_EQ(texto(QStringLiteral("SELECT motivo FROM bitacora WHERE numero = ?"), {n2}),
              QStringLiteral("ELIMINADO POR EL ADMIN"));
}

// While the screen is open the main window shows only "Centros Hípicos"; the exit gives the
// menus back and shows the race administration again.
TEST_F(AdminExpress, MainWindowMenusAndTheWayBack)
{
    registrarPantallaPrincipal();
    auto *m = qobject_cast<Form_MenuPrincipal *>(
        pantallas::mostrar(QStringLiteral("Form_MenuPrincipal")));
    ASSERT_NE(m, nullptr);
    // One menu is hidden beforehand: the exit must restore each menu's earlier state, not simply
    // show them all.
    m->accion(QStringLiteral("reportes_admin"))->setVisible(false);
    const bool gerencia = m->accion(QStringLiteral("gerencia_menu"))->isVisible();
    Form_Admin_Express *w = abrir();
    for (const char *menu : {"acciones_menu", "admin_menu", "gerencia_menu", "reportes_admin"})
        EXPECT_FALSE(m->accion(QLatin1String(menu))->isVisible()) << menu;
    w->Bton_Salir->click();
    // The closed screen is deleted through a deferred delete event, and no event loop runs here to
    // deliver it. Without this line existente() could still find the screen below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m->accion(QStringLiteral("gerencia_menu"))->isVisible(), gerencia);
    EXPECT_FALSE(m->accion(QStringLiteral("reportes_admin"))->isVisible());
    EXPECT_EQ(m->windowTitle(), QStringLiteral("MENU PRINCIPAL - Centro CH1"));
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Admin_Express")), nullptr);
    Formulario *admin = pantallas::existente(QStringLiteral("Form_Admin_Win"));
    ASSERT_NE(admin, nullptr);
    EXPECT_TRUE(admin->cargado());
}

// The manager's "Anular Ticket": own centre and current race, levels checked first.
TEST_F(AdminExpress, ManagersCancellationFromTheMainMenu)
{
    const qint64 propio = b->boleto({.carrera = 3});
    const qint64 ajeno = b->boleto({.carrera = 3, .ch = QStringLiteral("taq2"),
                                    .grupo = QStringLiteral("CH2")});
    const auto codigo = [&](qint64 n) {
        return texto(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"), {n});
    };
    Sesion &s = Sesion::actual();
    s.Sesion_nivel = QStringLiteral("Supervisor");
    guion->limpiar();
    taquilla::anularTicketGerencia();
    // A single box shows that the level is checked before the code is asked for.
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral(" Usted no posee acceso a esta parte del sistema"));

    s.Sesion_nivel = QStringLiteral("Gerente");
    guion->limpiar();
    // The level is now sufficient, so this refusal comes from the ticket belonging to CH2.
    guion->escribir(codigo(ajeno));
    guion->escribir(QStringLiteral("motivo"));
    taquilla::anularTicketGerencia();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL BOLETO NO SE PUEDE ANULAR"));
    guion->limpiar();
    guion->escribir(codigo(propio));
    // A reason of blanks does not stop the manager's cancellation, unlike
    // anularBoletoInteractivo(), which refuses one.
    guion->escribir(QStringLiteral("  "));
    taquilla::anularTicketGerencia();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    // Only the other centre's ticket is left: the refused attempt kept it and the accepted one
    // removed the manager's own.
    EXPECT_EQ(texto(QStringLiteral("SELECT GROUP_CONCAT(numero) FROM ma_principal")),
              QString::number(ajeno));
}
