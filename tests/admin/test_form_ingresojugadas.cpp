/*
 * Drives the accounts screen from outside, finding its controls by object name and checking
 * labels, scripted dialogs, database rows and recorded print jobs. The fixture puts session,
 * printer, dialog script, settings, clock and two clients in place before a test opens the window,
 * because the screen is built on that shared state. Most tests go through registrar(), which
 * chains buscar() and tipo() and then presses Bton_Procesar. An answer a dialog will need has to
 * be queued in guion before the action that opens it. Teardown closes the windows first and takes
 * the shared services away afterwards.
 */
#include "clientes_prueba.h"

#include "soporte/dialogos_guion.h"
#include "soporte/diseno_prueba.h"
#include "soporte/eco_ip.h"

#include "admin/form_ingresojugadas.h"
#include "admin/pantallas_admin.h"
#include "core/impresion.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QScreen>
#include <QTest>

using admin::Form_IngresoJugadas;

// The accounts screen of the seller taq1 (user 7) of CH1 "Centro Uno", printing raw bytes to
// LPT1 through the recording printer service, with an address echo service answering.
class PantallaClientes : public ClientesPrueba
{
protected:
    // The order matters: the base goes first, the global session and print channel are reset
    // before they are filled, and the screens are registered before abrir() asks for one by name.
    void SetUp() override
    {
        ClientesPrueba::SetUp();
        regional::recargar();
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("taq1");
        s.Sesion_nivel = QStringLiteral("Taquilla");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Sesion_id_usuario = 7;
        s.Conectar_Servidor();
        // The channel is reset before its fields are set; a reset after them would lose the port
        // that the receipts go to.
        CanalImpresion::reiniciar();
        impresoras = &impresion::ServicioRegistro::instalar();
        CanalImpresion &canal = CanalImpresion::actual();
        canal.Impresion_activa = 1;
        canal.Impresion_puerto = QStringLiteral("LPT1:");
        guion = &DialogosGuion::instalar();
        Ajustes::instancia().fijar(QStringLiteral("red/servicios_ip"), QStringList{eco.url()});
        Ajustes::instancia().fijar(QStringLiteral("red/espera_ms"), 2000);
        // Expected values depend on this moment: a movement is stored with the hour 11:22:33 and a
        // new client with the date 2026-12-16.
        reloj::fijar(QDateTime(QDate(2026, 12, 16), QTime(11, 22, 33)));
        registrarPantallasAdmin();
        // The two clients are not interchangeable. Ana is refused a play of 200 over her balance
        // of 150, while Beto, with no movement at all, can record a play of 30 or 10. Tests also
        // expect a search for "Rivas" to list Ana in row 0 and Beto in row 1.
        ana = cliente(QStringLiteral("Ana Rivas"), QStringLiteral("CH1"), 7, 2);
        beto = cliente(QStringLiteral("Beto Rivas"), QStringLiteral("CH1"), 7, 1);
        // This opening movement is part of the later counts: a refused play leaves 1 movement,
        // eleven recorded ones give 12, and forty added ones make a history of 41 rows.
        movimiento(ana, Decimal(150));
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        // Deferred deletion waits for an event loop, and none runs here, so the events are
        // delivered by hand. It happens while clock, printer service and session are still in
        // place, in case a closing window reads them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An empty date-time replaces the fixed one, so that 11:22:33 does not carry over into
        // tests of other fixtures.
        reloj::fijar({});
        impresion::usar(nullptr);
        CanalImpresion::reiniciar();
        Sesion::reiniciar();
        ClientesPrueba::TearDown();
    }

    // A failed cast returns null and is reported with EXPECT, since the fatal ASSERT macros can be
    // used only in functions returning void. The test therefore goes on after the report.
    Form_IngresoJugadas *abrir()
    {
        auto *w = qobject_cast<Form_IngresoJugadas *>(
            pantallas::mostrar(QStringLiteral("Form_IngresoJugadas")));
        EXPECT_NE(w, nullptr);
        return w;
    }

    // Searches all descendants for both the object name and the type T, so a control that is
    // renamed or changes its class fails here with its name in the message. T has to be given when
    // the caller needs more than QWidget.
    template<typename T = QWidget>
    T *control(Form_IngresoJugadas *w, const QString &nombre)
    {
        T *c = w->findChild<T *>(nombre);
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }

    QLineEdit *caja(Form_IngresoJugadas *w, const char *nombre)
    {
        return control<QLineEdit>(w, QString::fromLatin1(nombre));
    }

    // Types a search and picks its first row with Enter.
    void buscar(Form_IngresoJugadas *w, const QString &texto)
    {
        // Setting the text is enough to fill the grid; Enter then makes the pick. With no row to
        // pick, Enter drops the client picked before.
        caja(w, "Text_Bus2")->setText(texto);
        QTest::keyClick(caja(w, "Text_Bus2"), Qt::Key_Return);
    }

    void tipo(Form_IngresoJugadas *w, int indice)
    {
        // The buttons form an array named by index: indice 7 presses "Bton_SelJuego(7)". The index
        // is the same one that admin::tiposMovimiento() is read with.
        control<QPushButton>(w, QStringLiteral("Bton_SelJuego(%1)").arg(indice))->click();
    }

    // Picks a client, types the amount, chooses the kind and records.
    void registrar(Form_IngresoJugadas *w, const QString &cliente, const char *monto, int indice)
    {
        // If the kind asks for a reason, the caller must have queued it in guion before calling
        // this, because the clicks below run the dialogs to their end before returning.
        buscar(w, cliente);
        caja(w, "Text_Monto")->setText(QString::fromLatin1(monto));
        tipo(w, indice);
        auto *procesar = control<QPushButton>(w, QStringLiteral("Bton_Procesar"));
        // click() does nothing on a disabled button, so this check names the cause early. A fatal
        // failure leaves just this helper; the calling test continues with its own checks.
        ASSERT_TRUE(procesar->isEnabled());
        procesar->click();
    }

    // Counts the movements of all clients together, including Ana's opening one.
    qint64 movimientos() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM jugadas_clientes")); }

    // The reply ends in a newline, but the tests expect ip_pc without it, so the screen has to
    // trim what the service answers.
    EcoIp eco{"190.5.6.7\n"};
    // Null until SetUp installs the recording service. Tests read the captured jobs through it,
    // and can set fallarCrudo to make raw printing fail.
    impresion::ServicioRegistro *impresoras = nullptr;
    DialogosGuion *guion = nullptr;
    qint64 ana = 0;
    qint64 beto = 0;
};

TEST_F(PantallaClientes, SearchAndPickByEnterOrByAClickOnTheClientsRow)
{
    Form_IngresoJugadas *w = abrir();
    auto *grid = control<QTableWidget>(w, QStringLiteral("DataGrid2"));
    auto *nombre = control<QLabel>(w, QStringLiteral("Label_Cliente"));
    auto *saldoLabel = control<QLabel>(w, QStringLiteral("Label_Saldo"));
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("Bton_Procesar"))->isEnabled());

    // No Enter yet: the two rows must appear from the text change alone.
    caja(w, "Text_Bus2")->setText(QStringLiteral("Rivas"));
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QLatin1String(" CODIGO "));
    EXPECT_EQ(grid->item(1, 1)->text(), QLatin1String("Beto Rivas"));

    QTest::keyClick(caja(w, "Text_Bus2"), Qt::Key_Return);
    EXPECT_EQ(nombre->text(), QLatin1String("Ana Rivas"));
    EXPECT_EQ(saldoLabel->text(), QLatin1String("Bs 150,00"));
    EXPECT_EQ(w->clienteElegido(), ana);

    // A click on a client's name, or on any other cell of its row, picks exactly that client.
    const std::pair<int, qint64> clics[] = {{1, beto}, {0, ana}, {2, beto}};
    // Every click changes the client, from Ana picked by Enter to Beto, Ana and Beto again, so a
    // click that did nothing would be noticed. Together they cover columns 0, 1 and 2.
    for (const auto &[columna, elegido] : clics) {
        SCOPED_TRACE(columna);
        const int fila = elegido == beto ? 1 : 0;
        // Cells are painted on the viewport, and visualRect() gives viewport coordinates, so the
        // click must be sent there and not to the table itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(fila, columna)).center());
        EXPECT_EQ(w->clienteElegido(), elegido);
    }
    // Beto is the last pick. A client without movements shows an empty balance, not a zero.
    EXPECT_EQ(saldoLabel->text(), QString()); // no movement yet

    // Enter after a search with no result shows the text and drops the pick.
    buscar(w, QStringLiteral("Nadie"));
    EXPECT_EQ(nombre->text(), QLatin1String("Nadie"));
    EXPECT_EQ(w->clienteElegido(), 0);
    // An empty result is silent. The message further down is for a client that the search does
    // find but the screen cannot pick.
    EXPECT_TRUE(guion->mensajes().isEmpty());
    // The kind is clicked both before and after the amount is typed, so that neither order of
    // filling the screen enables recording without a client.
    tipo(w, 0);
    caja(w, "Text_Monto")->setText(QStringLiteral("10"));
    tipo(w, 0);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("Bton_Procesar"))->isEnabled());

    // A client registered elsewhere after opening is found but cannot be picked: the client
    // picked before is dropped with its balance, so that nothing is booked on a client other
    // than the one the screen names.
    buscar(w, QStringLiteral("Ana"));
    ASSERT_EQ(w->clienteElegido(), ana);
    cliente(QStringLiteral("Carlos Nuevo"), QStringLiteral("CH1"), 7);
    buscar(w, QStringLiteral("Carlos"));
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("No se encuentra el cliente")});
    EXPECT_EQ(nombre->text(), QLatin1String("Carlos Nuevo"));
    EXPECT_EQ(saldoLabel->text(), QString());
    EXPECT_EQ(w->clienteElegido(), 0);
    caja(w, "Text_Monto")->setText(QStringLiteral("10"));
    tipo(w, 0);
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("Bton_Procesar"))->isEnabled());
    // Ana was the client picked before, so her unchanged 150 shows that nothing was booked on her.
    EXPECT_EQ(saldo(ana), Decimal(150));
}

TEST_F(PantallaClientes, RegisteringAClientAnswersEachCase)
{
    Form_IngresoJugadas *w = abrir();
    struct Caso
    {
        const char *nombre;
        // Null marks the successful case, whose text holds the new client's code and can be built
        // only after the row exists.
        const char *mensaje;
        const char *titulo;
    };
    // The cases share one database and must run in this order. The first stores the name without
    // its outer blanks, the second repeats it exactly, the third is blank, and the fourth differs
    // only in case and gets another message than the exact repeat.
    const Caso casos[] = {
        {" Dario Paz ", nullptr, "Información del Sistema"},
        {"Dario Paz", " El cliente ya exíste en otro registro", "Información"},
        {"  ", " Debe ingresar un nombre para el cliente", "Informacion del Sistema"},
        {"dario paz", "El usuario ya existe ", "Información"},
    };
    for (const Caso &c : casos) {
        // Clears what the previous case left, so that ultima() below can only be a box shown by
        // this one.
        guion->limpiar();
        guion->escribir(QString::fromUtf8(c.nombre));
        control<QPushButton>(w, QStringLiteral("Command4"))->click();
        ASSERT_NE(guion->ultima(), nullptr);
        // A client registered is told the code the Winners window finds it by.
        const QString mensaje =
            c.mensaje ? QString::fromUtf8(c.mensaje)
                      : QStringLiteral("Los datos fueron almacenados satisfactoriamente\n"
                                       "Código del cliente para la taquilla: C%1")
                            .arg(cuenta(QStringLiteral("SELECT id_cliente FROM clientes "
                                                       "WHERE cliente = 'Dario Paz'")));
        EXPECT_EQ(guion->ultima()->texto, mensaje) << c.nombre;
        EXPECT_EQ(guion->ultima()->titulo, QString::fromUtf8(c.titulo)) << c.nombre;
    }
    // One row after four attempts: the refused ones stored no second "Dario Paz", and the stored
    // name matches without the blanks that were typed around it.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM clientes WHERE cliente = 'Dario Paz' "
                                    "AND tipo_cliente = 1 AND fecha_ingreso = '2026-12-16'")),
              1);
}

TEST_F(PantallaClientes, RecordsAPrizeWithItsReasonAndPrintsTheReceipt)
{
    Form_IngresoJugadas *w = abrir();
    // The picker is set to the 9th while the clock stands at the 16th. The stored date must follow
    // the picker and the stored hour the clock, and the receipt has to carry the same pair.
    control<QDateEdit>(w, QStringLiteral("DTPicker1"))->setDate(QDate(2026, 12, 9));
    guion->escribir(QStringLiteral("premio de la semana"));
    registrar(w, QStringLiteral("Ana"), "500", 7);
    // Two boxes in order: the request for the reason, answered from the script, and then the
    // notice that the data were saved.
    ASSERT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->cajas()[0].titulo, QLatin1String("Dinero Positivo del Cliente"));
    EXPECT_EQ(guion->ultima()->texto,
              QLatin1String("Los datos fueron guardados satisfactoriamente"));
    // A prize is a credit: 150 + 500 = 650.
    EXPECT_EQ(saldo(ana), Decimal(650));
    const auto f = cn->consultar(QStringLiteral(
        "SELECT fecha, hora, observacion, tipo_operacion, ip_pc, grupo FROM jugadas_clientes "
        "WHERE monto = 500")).filas;
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][0].aTexto(), QLatin1String("2026-12-09"));
    EXPECT_EQ(f[0][1].aTexto(), QLatin1String("11:22:33"));
    EXPECT_EQ(f[0][2].aTexto(), QLatin1String("premio de la semana"));
    // The button index and the stored code are different numbers: index 7 is saved as 17.
    EXPECT_EQ(f[0][3].aEntero(), 17);
    EXPECT_EQ(f[0][4].aTexto(), QLatin1String("190.5.6.7"));
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    // The expected bytes come from the same receipt function with hand-written values. This proves
    // which data reach the printer, not how the receipt is laid out.
    EXPECT_EQ(impresoras->trabajos[0].bytes, admin::reciboCrudo({QStringLiteral("Centro Uno"),
                                                                 QDate(2026, 12, 9),
                                                                 QTime(11, 22, 33),
                                                                 QStringLiteral("Premio"),
                                                                 Decimal(500)})
                                                 .datos());
    // The screen is cleared for the next movement.
    EXPECT_EQ(w->clienteElegido(), 0);
    EXPECT_TRUE(caja(w, "Text_Monto")->text().isEmpty());
    EXPECT_FALSE(control<QPushButton>(w, QStringLiteral("Bton_Procesar"))->isEnabled());
}

// A client's name and a reason keep the letters of Spanish as typed.
TEST_F(PantallaClientes, NamesAndReasonsKeepTheSpanishLetters)
{
    Form_IngresoJugadas *w = abrir();
    const QString nombre = QStringLiteral("José Peña Núñez");
    guion->escribir(nombre);
    control<QPushButton>(w, QStringLiteral("Command4"))->click();
    // The pattern stops before the first accented letter, so the row is found even if the accents
    // were damaged, and the comparison then shows what was stored.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT cliente FROM clientes WHERE cliente LIKE 'Jos%'"))
                  .aTexto(),
              nombre);
    const QString motivo = QStringLiteral("Pagó el señor Ángel, año último, güiro");
    guion->escribir(motivo);
    registrar(w, QStringLiteral("Ana"), "500", 7);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT observacion FROM jugadas_clientes "
                                         "WHERE monto = 500"))
                  .aTexto(),
              motivo);
}

TEST_F(PantallaClientes, AShortBalanceRefusesThePlayAndStoresNothing)
{
    Form_IngresoJugadas *w = abrir();
    // registrar() requires the button to be enabled, so the balance is checked on recording and
    // not while the screen is filled in: 200 against 150 is refused at the click.
    registrar(w, QStringLiteral("Ana"), "200", 0);
    EXPECT_EQ(guion->ultima()->texto,
              QLatin1String("El Cliente no posee saldo suficiente para hacer esta jugada, "
                            "dispobible: Bs 150,00"));
    EXPECT_EQ(guion->ultima()->titulo, QLatin1String("VERIFIQUE E INTENTE DE NUEVO"));
    // The one movement left is Ana's opening 150.
    EXPECT_EQ(movimientos(), 1);
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    EXPECT_EQ(w->clienteElegido(), ana); // the screen keeps its contents
}

TEST_F(PantallaClientes, AReceiptThatCannotBePrintedStillClearsTheScreen)
{
    // The movement has to be stored before the receipt is printed, so a failing printer must not
    // undo it. Index 10 is a credit, which takes Beto from no movements to a balance of 100.
    impresoras->fallarCrudo = true;
    Form_IngresoJugadas *w = abrir();
    registrar(w, QStringLiteral("Beto"), "100", 10);
    EXPECT_EQ(guion->ultima()->texto,
              QLatin1String("La jugada fue guardada, pero el recibo no se pudo imprimir"));
    EXPECT_EQ(saldo(beto), Decimal(100));
    EXPECT_EQ(w->clienteElegido(), 0);
}

TEST_F(PantallaClientes, WithoutAPublicAddressTheMovementIsStoredAndTheScreenCloses)
{
    // Replaces the echo service with a local port where nothing is expected to answer. It is set
    // before the window opens.
    Ajustes::instancia().fijar(QStringLiteral("red/servicios_ip"),
                               QStringList{QStringLiteral("http://127.0.0.1:9/")});
    // QPointer turns null when the window is destroyed, which lets the test check the closing
    // without touching a deleted object.
    QPointer<Form_IngresoJugadas> w = abrir();
    registrar(w, QStringLiteral("Beto"), "30", 0);
    EXPECT_TRUE(guion->mensajes().contains(
        QStringLiteral("Checkee su conexion a internet por favor, parece que esta fallando.")));
    // The movement is kept with an empty address. A play is stored negative, so the typed 30 is
    // looked up as -30.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM jugadas_clientes WHERE ip_pc = '' "
                                    "AND monto = -30")),
              1);
    // The closed window is deleted through a posted event; until that is delivered the pointer
    // would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(PantallaClientes, HistoryNeedsAPickAndListsThePeriod)
{
    Form_IngresoJugadas *w = abrir();
    auto *marco = control<QWidget>(w, QStringLiteral("Frame_Operaciones"));
    control<QPushButton>(w, QStringLiteral("Command3"))->click();
    EXPECT_EQ(guion->ultima()->texto, QLatin1String("Debe seleccionar un cliente"));
    // isHidden() tells the panel's own state, whereas isVisible() would also be false if a parent
    // were not shown.
    EXPECT_TRUE(marco->isHidden());

    buscar(w, QStringLiteral("Ana"));
    control<QPushButton>(w, QStringLiteral("Command3"))->click();
    EXPECT_FALSE(marco->isHidden());
    // The helper returns a description of what is wrong with the panel, so an empty text means it
    // passed.
    EXPECT_EQ(fallasDelPanel(w, marco), "");
    // The period is widened back to the 1st so that it takes in the opening movement; the click on
    // Image3 then fills the list.
    control<QDateEdit>(w, QStringLiteral("DTPicker3"))->setDate(QDate(2026, 12, 1));
    // Labels act as buttons here. QLabel has no click(), so a real mouse event is sent.
    QTest::mouseClick(control<QLabel>(w, QStringLiteral("Image3")), Qt::LeftButton);
    auto *lista = control<QTableWidget>(w, QStringLiteral("DataGrid3"));
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->item(0, 5)->text(), QLatin1String("Fondo"));

    // Amounts with cents read as the shop writes numbers: a decimal comma, never a point
    // that reads as grouping.
    movimiento(ana, *Decimal::desdeTexto(QStringLiteral("-1012.5")), 8);
    QTest::mouseClick(control<QLabel>(w, QStringLiteral("Image3")), Qt::LeftButton);
    ASSERT_EQ(lista->rowCount(), 2);
    EXPECT_EQ(lista->item(1, 1)->text(), QLatin1String("-1012,5"));

    // No local report database: the report reconnects and shows nothing.
    guion->limpiar();
    QTest::mouseClick(control<QLabel>(w, QStringLiteral("Command2")), Qt::LeftButton);
    EXPECT_TRUE(guion->mensajes().isEmpty());
    EXPECT_EQ(pantallas::existente(QStringLiteral("RPT_Diario_WIN")), nullptr);

    QTest::mouseClick(control<QLabel>(w, QStringLiteral("Image4")), Qt::LeftButton);
    EXPECT_TRUE(marco->isHidden());
}

// On a database as the schema makes it, every kind the screen records shows in the client's
// history under the name of its button, plays negative and credits positive.
TEST_F(PantallaClientes, EveryKindRecordedShowsInTheHistoryByItsName)
{
    Form_IngresoJugadas *w = abrir();
    // Set once for all the movements. Clearing the screen after each record has to keep this date,
    // because the history below is limited to the 10th and must show all eleven.
    control<QDateEdit>(w, QStringLiteral("DTPicker1"))->setDate(QDate(2026, 12, 10));
    QStringList esperado;
    for (int i = 0; i < 11; ++i) {
        const admin::TipoMovimiento &t = admin::tiposMovimiento()[size_t(i)];
        // The reason is queued just for the kinds that ask for one; a spare answer could be taken
        // by a later dialog.
        if (t.pideMotivo)
            guion->escribir(QStringLiteral("motivo"));
        registrar(w, QStringLiteral("Beto"), "10", i);
        esperado << QString::fromUtf8(t.caption) + (t.credito ? QStringLiteral(" 10")
                                                                : QStringLiteral(" -10"));
    }
    // Ana's opening movement plus the eleven recorded here.
    EXPECT_EQ(movimientos(), 12);

    buscar(w, QStringLiteral("Beto"));
    control<QPushButton>(w, QStringLiteral("Command3"))->click();
    control<QDateEdit>(w, QStringLiteral("DTPicker3"))->setDate(QDate(2026, 12, 10));
    control<QDateEdit>(w, QStringLiteral("DTPicker4"))->setDate(QDate(2026, 12, 10));
    QTest::mouseClick(control<QLabel>(w, QStringLiteral("Image3")), Qt::LeftButton);
    auto *lista = control<QTableWidget>(w, QStringLiteral("DataGrid3"));
    QStringList vistas;
    for (int f = 0; f < lista->rowCount(); ++f) {
        // The amount is compared as a number, so its notation in the cell does not matter. A cell
        // that cannot be read keeps its raw text, and the failure then shows what was displayed.
        const auto monto = Decimal::desdeTexto(lista->item(f, 1)->text());
        vistas << lista->item(f, 5)->text() + QLatin1Char(' ')
                      + (monto ? monto->aTexto() : lista->item(f, 1)->text());
    }
    // The order counts too. With the clock fixed, all these rows have the same date and hour, so
    // the list has to keep the order of recording among equal times.
    EXPECT_EQ(vistas, esperado);
}

// The history panel opens at its own size (645x621 pixels) over the screen, the window growing
// to hold it inside the screen, and its list shows a page of movements; closing it gives the
// window its size back.
TEST_F(PantallaClientes, TheHistoryPanelShowsAPageOfMovementsInsideTheWindow)
{
    for (int i = 0; i < 40; ++i)
        movimiento(ana, Decimal(i + 1));
    Form_IngresoJugadas *w = abrir();
    // Pending layout and resize events are handled first, so that the size noted is the settled
    // one the window must return to.
    QApplication::processEvents();
    const QSize antes = w->size();
    buscar(w, QStringLiteral("Ana"));
    control<QPushButton>(w, QStringLiteral("Command3"))->click();
    control<QDateEdit>(w, QStringLiteral("DTPicker3"))->setDate(QDate(2026, 12, 1));
    QTest::mouseClick(control<QLabel>(w, QStringLiteral("Image3")), Qt::LeftButton);
    auto *marco = control<QWidget>(w, QStringLiteral("Frame_Operaciones"));
    EXPECT_EQ(fallasDelPanel(w, marco), "");
    EXPECT_EQ(marco->size(), QSize(645, 621));
    EXPECT_TRUE(w->rect().contains(marco->geometry()));
    // frameGeometry() includes the title bar and borders, so the whole window must fit in the
    // usable part of the screen.
    EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()));
    auto *lista = control<QTableWidget>(w, QStringLiteral("DataGrid3"));
    // Forty movements plus the opening one, more than the panel can be expected to show at once.
    ASSERT_EQ(lista->rowCount(), 41);
    // Integer division counts whole rows: at least 15 must fit in the visible part of the list.
    EXPECT_GE(lista->viewport()->height() / lista->rowHeight(0), 15);

    QTest::mouseClick(control<QLabel>(w, QStringLiteral("Image4")), Qt::LeftButton);
    EXPECT_TRUE(marco->isHidden());
    EXPECT_EQ(w->size(), antes);
}
