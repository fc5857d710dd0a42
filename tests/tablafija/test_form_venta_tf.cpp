// The Tabla Fija sale window: the sale's checks, the ticket row, its code and its printout,
// the limits under concurrent sales, the payment, the last-ticket cancellation, the lists and
// the day summary, driven through the window's controls.

#include "ganadores/venta_prueba.h"
#include "soporte/dialogos_guion.h"
#include "soporte/proxy_prueba.h"
#include "soporte/taquilla_prueba.h"

#include "core/codigo_maestro.h"
#include "core/codigobarras.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "taquilla/cobro.h"
#include "ganadores/form_venta_win.h"
#include "ganadores/pantallas_ganadores.h"
#include "taquilla/operaciones.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "tablafija/anulacion_tf.h"
#include "tablafija/cobro_tf.h"
#include "tablafija/form_pant_tf.h"
#include "tablafija/form_venta_tf.h"
#include "tablafija/pantallas_tablafija.h"
#include "tablafija/venta_tf.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using dialogos::Respuesta;
using tablafija::Form_Venta_TF;

// Encodes the text in Windows-1252 and ends it with ESC, 0x19, CR and LF, as the raw ticket ends
// most of its lines. An empty text gives those four bytes alone, which is how blank lines are
// built below. The expected printouts are compared byte by byte, so a change here moves all of
// them.
QByteArray linea(const QString &texto)
{
    return texto1252::codificar(texto) + QByteArray("\x1b\x19\r\n");
}

// Ends the line with CR and LF, without the ESC 0x19 pair that linea() adds. The expiry and
// message lines of the ticket and the seller line of the receipt are expected in this form. Using
// linea() for one of them adds two bytes and the comparison fails.
QByteArray simple(const QString &texto)
{
    return texto1252::codificar(texto) + QByteArray("\r\n");
}

// Centre CH1 "Centro Uno" with the seller taq1 ("Taquilla Uno"), operating date 2026-12-05,
// current race 3 with eight horses (horse 2 withdrawn), 10 per table, a horse limit of 10
// tables and a ticket limit of 20 (the Ganadores sale's day, with Tabla Fija prices); printing
// raw to LPT1.
class VentanaTF : public VentaPrueba
{
protected:
    // The base SetUp runs first because it provides cn and b, used from the next statement on. The
    // session level is set after TaquillaPrueba::abrir, which signs the seller in, and before a
    // test opens the window, whose menus depend on the level.
    void SetUp() override
    {
        VentaPrueba::SetUp();
        // cab_max is 12 while the race has eight horses, so the two number checks can be told
        // apart: horse 9 passes the maximum but is not on the card, and horse 13 is already above
        // the maximum.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET cab_max = 12, apuesta_max_tf = 20, "
                                    "anulartf = 1, mensajetf = 'SUERTE'"));
        // There is no WHERE, so the limit of 10 and the price of 10 reach the rows of all races
        // present at this moment. Copying retirado into retirado_tf makes horse 2 withdrawn for
        // this game too.
        cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_tf = 10, valor_tf = 10, "
                                    "retirado_tf = retirado"));
        b->usuario({.usuario = QStringLiteral("taq2"), .grupo = QStringLiteral("CH1")});
        const TaquillaPrueba t = TaquillaPrueba::abrir(QStringLiteral("taq1"),
                                                       QStringLiteral("Taquilla Uno"));
        // These two pointers are borrowed from the seller's session and are not deleted by the
        // fixture. TearDown closes that session, so nothing may use them afterwards.
        impresoras = t.impresoras;
        guion = t.guion;
        Sesion::actual().Sesion_nivel = QStringLiteral("Taquilla");
        registrarPantallasTablaFija();
        // The permission is a static member shared by the windows of the process, so a value left
        // at 1 by one test would reach the next. Tests that expect 0 after a refusal rely on this
        // reset.
        Form_Venta_TF::Anulacion_Permitida = 0;
    }

    // Undoes SetUp in reverse: the seller's session is closed while the base fixture, and the
    // database it works on, still stand.
    void TearDown() override
    {
        TaquillaPrueba::cerrar();
        VentaPrueba::TearDown();
    }

    // Opens the window by its registered name, and qobject_cast gives null if the name led to
    // another type. EXPECT_NE is used because the ASSERT macros return without a value and cannot
    // stand in a function that returns a pointer, so callers check the result with their own
    // ASSERT_NE.
    Form_Venta_TF *abrir()
    {
        auto *w = qobject_cast<Form_Venta_TF *>(
            pantallas::mostrar(QStringLiteral("Form_Venta_TF")));
        EXPECT_NE(w, nullptr);
        return w;
    }

    // A new play with the racecourse looked up, then the entry and the process button.
    void vender(Form_Venta_TF *w, const QString &tablas, const QString &caballo)
    {
        // Fills the tables and the horse only. The race is read from Text_datos_V1[0], which the
        // window or the test must have set before. The click runs the whole sale before it
        // returns, so an answer to the confirmation has to be queued in guion before this call.
        w->Text_Monto->setText(tablas);
        w->Text_datos_V1[1]->setText(caballo);
        w->boton_procesar->click();
    }

    // A ticket row as another sale or the race administration left it.
    qint64 boleto(int caballo, int tablas, int estatus = 0, Decimal cobrado = 0,
                  const QString &ch = QStringLiteral("taq1"), int carrera = 3,
                  const QString &tabla = QStringLiteral("tablafija"),
                  const QDate &fecha = QDate(2026, 12, 5))
    {
        // Writes the row directly, past the checks of the sale, so a test can set up states the
        // window would refuse. The amount follows the fixture's price of 10: two tables give 20.
        // nu_boleto starts empty because the code contains the row's own number, which is known
        // only after the insert.
        cn->ejecutar(QStringLiteral("INSERT INTO %1 (carrera, caballo, tablas, monto, ch, grupo, "
                                    "hora, fecha, estatus, nu_boleto, cobrado) "
                                    "VALUES (?, ?, ?, ?, ?, 'CH1', '12:00:00', ?, ?, '', ?)")
                         .arg(tabla),
                     {carrera, caballo, tablas, Decimal(10 * tablas), ch, fecha, estatus,
                      cobrado});
        // The id must be read before another statement runs on this connection, because the UPDATE
        // below needs it both to build the code and to find the row.
        const qint64 id = cn->ultimoId();
        // The key column is called numero in tablafija and id in the history table ventas_tf, so
        // the same helper can fill both.
        const QString clave = tabla == QLatin1String("tablafija") ? QStringLiteral("numero")
                                                                  : QStringLiteral("id");
        cn->ejecutar(QStringLiteral("UPDATE %1 SET nu_boleto = ? WHERE %2 = ?").arg(tabla, clave),
                     {tablafija::codigoBoletoTF(fecha, id), id});
        return id;
    }

    // Returns the first value of the query as an integer, not the number of rows it yields. It
    // serves for COUNT and SUM, and also for a single column such as estatus when the table holds
    // one row.
    qint64 filas(const QString &sql) const { return cn->escalar(sql).aEntero(); }

    impresion::ServicioRegistro *impresoras = nullptr;
    DialogosGuion *guion = nullptr;
};

// One refused play: what is typed, what is changed in the database first, and the exact text and
// title of the box expected. A case should fail a single check, or the message of an earlier check
// would hide the one meant.
struct CasoRechazo
{
    const char *nombre;
    QString tablas;
    QString caballo;
    QString preparar; // a statement run first, or empty
    // Quota put in the session and, when it is not 0, in the centre's row too. With 0 the row is
    // left alone, so a case can change it through preparar and make the two differ.
    int cupoviptf;
    QString texto;
    QString titulo;
};

TEST_F(VentanaTF, EachCheckRefusesWithItsMessageAndWritesNothing)
{
    const QString verifique = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");
    // Some cases depend on sums. With 6 tables sold by taq2 out of 10, 4 remain and 5 are refused.
    // With a quota of 3, 4 tables are refused although the horse still has 10 free. For 21 tables
    // the horse limit is raised to 100, so that the ticket limit of 20 is the one that answers.
    const QList<CasoRechazo> casos = {
        {"horse above cab_max", "1", "13", {}, 0, "EL NUMERO DE CABALLO NO ES VALIDO", verifique},
        {"withdrawn horse", "1", "2", {}, 0, "EL CABALLO ESTA RETIRADO", verifique},
        {"horse not on the card", "1", "9", {}, 0,
         "EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA", verifique},
        {"horse 0", "1", "0", {}, 0, "EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA",
         verifique},
        {"blocked horse", "1", "4",
         "UPDATE carreras SET estado_tf = 1 WHERE carrera = 3 AND nu_caballo = 4", 0,
         "SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO", verifique},
        {"horse without a price", "1", "4",
         "UPDATE carreras SET valor_tf = 0 WHERE carrera = 3 AND nu_caballo = 4", 0,
         "EL CABALLO NO TIENE PRECIO, NO SE PUEDE VENDER", verifique},
        {"horse limit", "5", "1",
         "INSERT INTO tablafija (carrera, caballo, tablas, ch, grupo, fecha) "
         "VALUES (3, 1, 6, 'taq2', 'CH1', '2026-12-05')",
         0, "EL Nº DE TABLAS ES MAYOR AL PERMITIDO, DISPONIBLE: 4", verifique},
        {"centre quotas without a row", "1", "1",
         "UPDATE configuracion SET cupo_tf_opcion = 1", 0,
         "EL Nº DE TABLAS ES MAYOR AL PERMITIDO, DISPONIBLE: 0", verifique},
        {"vip ticket limit", "4", "1", {}, 3,
         "EL Nº DE TABLAS ES MAYOR AL PERMITIDO, PERMITIDO: 3", verifique},
        // The centre's VIP quota as the centres screen left it since the login.
        {"vip ticket limit changed since the login", "4", "1",
         "UPDATE grupos SET cupoviptf = 3 WHERE grupo = 'CH1'", 0,
         "EL Nº DE TABLAS ES MAYOR AL PERMITIDO, PERMITIDO: 3", verifique},
        {"configuration ticket limit", "21", "1",
         "UPDATE carreras SET apuesta_max_tf = 100", 0,
         "EL Nº DE TABLAS ES MAYOR AL PERMITIDO, PERMITIDO: 20", verifique},
        {"sale closed", "1", "1", "UPDATE configuracion SET venta_tf = 0", 0,
         "LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS",
         QStringLiteral("Validación del Sistema")},
        {"no tables", "0", "1", {}, 0, "DEBE INGRESAR UN Nº DE TABLAS", verifique},
    };
    // One window serves all the cases, so the loop also shows that a refusal leaves it fit for the
    // next entry.
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    for (const CasoRechazo &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rows that an earlier pass may have left in venta_cupo_tf would count against the next
        // one, so each case starts with the table empty.
        cn->ejecutar(QStringLiteral("DELETE FROM venta_cupo_tf"));
        if (!c.preparar.isEmpty())
            cn->ejecutar(c.preparar);
        // The session holds the quota as it was at login and grupos holds the current one. In the
        // case changed since the login the session says 0 and the row says 3, and 3 is still
        // expected, so the sale may not rely on the session's copy alone.
        Sesion::actual().Grupo_cupoviptf = c.cupoviptf;
        if (c.cupoviptf != 0) {
            cn->ejecutar(QStringLiteral("UPDATE grupos SET cupoviptf = ? WHERE grupo = 'CH1'"),
                         {c.cupoviptf});
        }
        // Counted after preparar, because the horse limit case inserts a ticket of its own: there
        // the count is 1 before and must still be 1 after.
        const qint64 antes = filas(QStringLiteral("SELECT COUNT(*) FROM tablafija"));
        guion->limpiar();
        // The race is written again in each pass because a refusal can change the box: a sale
        // found closed empties it, and the following case would then fail on the race instead of
        // on its own check.
        w->Text_datos_V1[0]->setText(QStringLiteral("3"));
        vender(w, c.tablas, c.caballo);
        ASSERT_NE(guion->ultima(), nullptr);
        EXPECT_EQ(guion->ultima()->texto, c.texto);
        EXPECT_EQ(guion->ultima()->titulo, c.titulo);
        EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Critico);
        // Exactly one box means that the refusal came before the confirmation question. A play
        // that cannot be sold is not put to the seller first.
        EXPECT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), antes);
        // Undo what the case changed.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 1, cupo_tf_opcion = 0"));
        // Without this reset the limit of 100 or a price of 0 would carry over, and the following
        // cases would be refused for another reason or not at all.
        cn->ejecutar(QStringLiteral("UPDATE carreras SET estado_tf = 0, apuesta_max_tf = 10, "
                                    "valor_tf = 10"));
        cn->ejecutar(QStringLiteral("UPDATE grupos SET cupoviptf = 0"));
        cn->ejecutar(QStringLiteral("DELETE FROM tablafija"));
    }
    // The race box no longer names the race on sale.
    guion->limpiar();
    w->Text_datos_V1[0]->setText(QStringLiteral("2"));
    // One table on horse 1 would pass the other checks, so race 2 against the current race 3 is
    // the only thing left to refuse.
    vender(w, QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("EL NUMERO DE CARRERA NO ESTA PERMITIDO PARA LA VENTA"));
    // Not one of the refusals above may leave a cancellation permitted: that would let the seller
    // cancel an older ticket without having sold a new one.
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 0);
}

// The punters' board, open beside the window, shows the current race at the refresh after a
// sale as before it: the horses, their prices and the prize.
TEST_F(VentanaTF, ThePublicBoardShowsTheRaceAfterASale)
{
    // With mostrartf and pantalla_tf both at 1 the prize is worked out from the prices, less the
    // por_tablafija percentage, instead of being a fixed amount.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET mostrartf = 1, pantalla_tf = 1, "
                                "por_tablafija = 10"));
    auto *tablero = qobject_cast<tablafija::Form_Pant_TF *>(
        pantallas::mostrar(QStringLiteral("Form_Pant_TF")));
    ASSERT_NE(tablero, nullptr);
    // The lambda captures tablero by reference, so after the board is closed and opened again the
    // same lambda reads the new one. Capturing it by value would leave it reading a destroyed
    // window.
    const auto muestra = [&] {
        return QStringList{tablero->Label_Carrera->text(), tablero->Label_caballos[0]->text(),
                           tablero->Text_Puesto[0]->text(), tablero->Label_caballos[7]->text(),
                           tablero->text_total->text()};
    };
    // The prize adds the eight prices of 10, the withdrawn horse included, and takes off 10 %: 80
    // less 8 is 72.
    const QStringList esperado = {"3", "Caballo 1", "10", "Caballo 8", "72"};
    EXPECT_EQ(muestra(), esperado);

    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    guion->responder(Respuesta::Si);
    vender(w, QStringLiteral("2"), QStringLiteral("3"));
    ASSERT_EQ(cn->escalar(QStringLiteral("SELECT SUM(tablas) FROM tablafija")).aEntero(), 2);
    // The timer's tick is run by hand, so the test does not wait for the interval and knows
    // exactly when the board reads the database.
    ASSERT_TRUE(tablero->Timer1->disparar());
    EXPECT_EQ(muestra(), esperado);
    // A price another PC changes after the sale reaches the board at its next refresh.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET valor_tf = 20 WHERE carrera = 3 "
                                "AND nu_caballo = 1"));
    ASSERT_TRUE(tablero->Timer1->disparar());
    // One horse at 20 and seven at 10 add up to 90, and 90 less 10 % is 81.
    EXPECT_EQ(muestra(), (QStringList{"3", "Caballo 1", "20", "Caballo 8", "81"}));
    cn->ejecutar(QStringLiteral("UPDATE carreras SET valor_tf = 10"));

    // A board opened after the sale shows the same.
    pantallas::descargar(QStringLiteral("Form_Pant_TF"));
    // Deletions left pending with deleteLater are carried out here, since no event loop runs
    // between these lines. Otherwise the old board could still be around when the new one is asked
    // for. tablero must not be used until it is assigned again below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tablero = qobject_cast<tablafija::Form_Pant_TF *>(
        pantallas::mostrar(QStringLiteral("Form_Pant_TF")));
    ASSERT_NE(tablero, nullptr);
    EXPECT_EQ(muestra(), esperado);
}

TEST_F(VentanaTF, SoldTicketIsRecordedWithItsCodeAndPrintedByteForByte)
{
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    // Command4 fills in the race and also looks up the racecourse. The printout below needs that
    // name: without this press its line has nothing after the label.
    w->Command4->click();
    EXPECT_EQ(w->Text_datos_V1[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(w->nombreHipodromo(), QStringLiteral("Las Palmeras"));
    // The Yes is queued before the button is pressed, because the question opens and is answered
    // inside the click.
    guion->responder(Respuesta::Si);
    vender(w, QStringLiteral("2"), QStringLiteral("3"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("    2  TABLAS  AL CAB: 3    POR: 20  BSF"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("¿Los datos están Correctos?"));

    // The checks below read the columns by position, in the order of this SELECT. A column added
    // in the middle shifts all the indexes after it.
    const odbc::Resultado r = cn->consultar(
        QStringLiteral("SELECT numero, carrera, caballo, tablas, monto, ch, grupo, hora, fecha, "
                       "estatus, nu_boleto, cobrado, fecha_cobro, cliente FROM tablafija"));
    ASSERT_EQ(r.filas.size(), 1u);
    const auto &f = r.filas[0];
    const qint64 numero = f[0].aEntero();
    // The code is spelled out here instead of being taken from codigoBoletoTF, so a change in that
    // function shows up. It is the day's prefix followed by the row number without padding: row 17
    // would give 2120517.
    const QString codigo = QStringLiteral("21205") + QString::number(numero);
    EXPECT_EQ(f[1].aEntero(), 3);
    EXPECT_EQ(f[2].aEntero(), 3);
    EXPECT_EQ(f[3].aEntero(), 2);
    EXPECT_EQ(f[4].aDecimal(), Decimal(20));
    EXPECT_EQ(f[5].aTexto(), QStringLiteral("taq1"));
    EXPECT_EQ(f[6].aTexto(), QStringLiteral("CH1"));
    // An exact time can be expected because the tests run on a fixed clock. The same 14:30:05
    // appears on the printout.
    EXPECT_EQ(f[7].aHora(), QTime(14, 30, 5));
    EXPECT_EQ(f[8].aFecha(), QDate(2026, 12, 5));
    EXPECT_EQ(f[9].aEntero(), 0);
    EXPECT_EQ(f[10].aTexto(), codigo);
    EXPECT_EQ(f[11].aDecimal(), Decimal(0));
    // The payment date stays null until the ticket is paid, while the amount to collect starts at
    // 0.
    EXPECT_TRUE(f[12].esNulo());
    EXPECT_EQ(f[13].aTexto(), QString());
    // A recorded sale empties the tables and the horse, so another press of the button cannot sell
    // the same play again. The race stays for the next entry.
    EXPECT_TRUE(w->Text_Monto->text().isEmpty());
    EXPECT_TRUE(w->Text_datos_V1[1]->text().isEmpty());
    // A sale permits one cancellation, which the last-ticket cancellation uses up.
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 1);

    // Header mode 0: the asterisks run on into the centre's line.
    QByteArray esperado;
    esperado += linea(QString(40, u'*'));
    esperado += linea(QString(12, u' ') + QStringLiteral("VENTA TABLAS"));
    esperado += linea(QString(40, u'*') + QStringLiteral("CENTRO HIPICO Centro Uno"));
    esperado += linea(QStringLiteral("TAQUILLA Taquilla Uno"));
    esperado += linea(QStringLiteral("FECHA: 05-12-2026"));
    esperado += linea(QStringLiteral("HORA: 14:30:05"));
    esperado += linea(QStringLiteral("BOLETO: ") + codigo);
    esperado += linea(QStringLiteral("HIPODROMO: Las Palmeras"));
    esperado += linea(QStringLiteral("CARRERA: 3"));
    esperado += linea(QStringLiteral("CABALLO: (3) Caballo 3"));
    esperado += linea(QStringLiteral("Nº DE TABLAS: 2"));
    esperado += linea(QStringLiteral("COSTO DEL BOLETO: ") + regional::moneda(Decimal(20)));
    esperado += linea({});
    // This line and the message line end without the ESC 0x19 pair. The space before SUERTE is
    // printed by the ticket and is not part of the configured message.
    esperado += simple(QStringLiteral("BOLETO CADUCA A LOS 3 DÍAS"));
    esperado += linea({});
    esperado += linea({});
    esperado += simple(QStringLiteral(" SUERTE"));
    esperado += linea({});
    esperado += linea({});
    // The literal is split after \x1b because d is a hexadecimal digit: written together, the
    // compiler would read \x1bd as one escape. The three bytes sent are ESC, the letter d and 1,
    // then the line end.
    esperado += QByteArray("\x1b" "d\x01\r\n");
    ASSERT_EQ(impresoras->trabajos.size(), 1u);
    // Both sides become std::string, which keeps the control bytes and lets a failure print the
    // two texts.
    EXPECT_EQ(impresoras->trabajos[0].bytes.toStdString(), esperado.toStdString());
}

TEST_F(VentanaTF, HeaderModeOneAndRaceAbove200OnTheRawTicket)
{
    // The race number is changed both in the configuration and in carreras, since the sale needs
    // the current race to match the horses on the card. The second UPDATE has no WHERE, so all the
    // rows become race 203.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET impresion_datos = 1, "
                                "empresa = 'Hípica Sur', rif = 'J-1', carrera = 203"));
    cn->ejecutar(QStringLiteral("UPDATE carreras SET carrera = 203"));
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    // nv_menu starts a play with the race on sale but without looking up the racecourse, which is
    // what leaves the name empty on this ticket.
    w->nv_menu->trigger();
    guion->responder(Respuesta::Si);
    vender(w, QStringLiteral("1"), QStringLiteral("1"));
    // The row keeps the real number 203, while the ticket shows it less 200, as race 3. Whoever
    // compares a printed ticket with the table must allow for that.
    EXPECT_EQ(filas(QStringLiteral("SELECT carrera FROM tablafija")), 203);
    ASSERT_EQ(impresoras->trabajos.size(), 1u);
    const QByteArray bytes = impresoras->trabajos[0].bytes;
    QByteArray cabeza = linea(QString(40, u'*'));
    cabeza += linea(QString(12, u' ') + QStringLiteral("VENTA TABLAS"));
    // In this mode the second row of asterisks ends its own line, and the company and its tax
    // number follow, each after one space. In mode 0 the centre's text continues on the row of
    // asterisks.
    cabeza += linea(QString(40, u'*'));
    cabeza += linea(QStringLiteral(" Hípica Sur"));
    cabeza += linea(QStringLiteral(" J-1"));
    cabeza += linea(QStringLiteral("CENTRO HIPICO Centro Uno"));
    // Only the beginning is compared as a block. The rest of the ticket does not change with the
    // header mode and is covered by the byte for byte test.
    EXPECT_TRUE(bytes.startsWith(cabeza)) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains(linea(QStringLiteral("CARRERA: 3"))));
    // Before any Command4 the racecourse name is empty.
    EXPECT_TRUE(bytes.contains(linea(QStringLiteral("HIPODROMO: "))));
}

TEST_F(VentanaTF, PrinterFailureAfterTheSaleSaysTheTicketIsRecorded)
{
    // Raw printing fails from here on. The ticket is recorded before it is printed, so the failure
    // cannot undo the sale, and the message must keep the seller from selling it twice.
    impresoras->fallarCrudo = true;
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    guion->responder(Respuesta::Si);
    vender(w, QStringLiteral("1"), QStringLiteral("1"));
    const QString codigo = cn->escalar(QStringLiteral("SELECT nu_boleto FROM tablafija")).aTexto();
    ASSERT_FALSE(codigo.isEmpty());
    // Two boxes: the confirmation and then the warning, which names the ticket by its code.
    ASSERT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("EL BOLETO ") + codigo
                  + QStringLiteral(" FUE REGISTRADO PERO NO SE PUDO IMPRIMIR, NO LO VENDA DE "
                                   "NUEVO"));
    // The sale counts although nothing was printed, so the seller can still cancel it as the last
    // ticket.
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 1);
}

TEST_F(VentanaTF, HorseLimitCountsASingleTableSold)
{
    // The table was sold by another seller of the centre, so the limit has to add up the sales of
    // all of them. One sold out of 10 leaves 9.
    boleto(1, 1, 0, 0, QStringLiteral("taq2"));
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->nv_menu->trigger();
    // Ten tables are within the ticket limit of 20, so it is the horse limit that refuses them.
    vender(w, QStringLiteral("10"), QStringLiteral("1"));
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("EL Nº DE TABLAS ES MAYOR AL PERMITIDO, DISPONIBLE: 9"));
    guion->responder(Respuesta::Si);
    // Nine more reach exactly 10, and that is accepted: the limit itself may be sold, and only
    // what passes it is refused.
    vender(w, QStringLiteral("9"), QStringLiteral("1"));
    EXPECT_EQ(filas(QStringLiteral("SELECT SUM(tablas) FROM tablafija WHERE caballo = 1")), 10);
}

TEST_F(VentanaTF, ConfirmationAnsweredNoOrSaleClosedMeanwhileWritesNothing)
{
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->nv_menu->trigger();
    guion->responder(Respuesta::No);
    vender(w, QStringLiteral("2"), QStringLiteral("1"));
    // Answering No drops the play, so the boxes are emptied. This differs from a price that
    // changed during the question, where the entry stays.
    EXPECT_TRUE(w->Text_Monto->text().isEmpty());
    EXPECT_TRUE(w->Text_datos_V1[1]->text().isEmpty());

    // The sale closes while the question is open: the recording refuses it.
    tablafija::VentaTablaFija v(*cn, {QStringLiteral("taq1"), QStringLiteral("CH1"), 0});
    // The play is passed as the texts typed in the boxes: tables, horse and race, in that order.
    // The last member is left empty here.
    const tablafija::JugadaTF j{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"),
                                {}};
    // The first check passes while the sale is open. registrar() must then check again by itself,
    // because the answer to the question may take any time and the state read before it can be
    // old.
    ASSERT_EQ(v.verificar(j).tipo, tablafija::ResultadoVentaTF::Tipo::Valido);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 0"));
    const tablafija::ResultadoVentaTF r = v.registrar(j);
    EXPECT_EQ(r.tipo, tablafija::ResultadoVentaTF::Tipo::Rechazado);
    // The text is not the one given when a sale is already closed at the first check, so the two
    // moments can be told apart by the message.
    EXPECT_EQ(r.rechazo.texto, QStringLiteral("LA CARRERA SE ENCUENTRA CERRADA"));
    EXPECT_EQ(r.rechazo.titulo, QStringLiteral("VERIFIQUE LA INFORMACION"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), 0);
    // Still 0: the No gave no permission, and the direct call to the service does not pass through
    // the window, which is what changes it.
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 0);
}

TEST_F(VentanaTF, APriceChangedWhileTheQuestionIsOpenIsAskedAgainNeverSoldAtAnotherAmount)
{
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->nv_menu->trigger();
    // The seller is asked 20 for two tables; the price becomes 15 before the Yes.
    guion->alMostrar([&] {
        // This runs while the question is on screen and before its answer is taken, which is the
        // moment another machine could change the price. The seller has seen 20, and the recording
        // would now cost 30.
        cn->ejecutar(QStringLiteral("UPDATE carreras SET valor_tf = 15 WHERE carrera = 3"));
    });
    guion->responder(Respuesta::Si);
    vender(w, QStringLiteral("2"), QStringLiteral("1"));
    // The first box still shows the old amount and the second refuses to record it. The amount
    // accepted by the seller has to be compared with the current price, not simply replaced.
    ASSERT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("    2  TABLAS  AL CAB: 1    POR: 20  BSF"));
    EXPECT_EQ(guion->cajas()[1].texto,
              QStringLiteral("EL PRECIO DE LA TABLA CAMBIO, CONFIRME LA JUGADA DE NUEVO"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), 0);
    EXPECT_TRUE(impresoras->trabajos.empty());
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 0);
    // The entry stays as typed: the next press asks the new amount and sells it.
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("2"));
    guion->limpiar();
    guion->responder(Respuesta::Si);
    // The button is pressed directly, without typing again, to show that the kept entry is enough.
    // Two tables at 15 now give 30, and that is both the amount asked and the amount stored.
    w->boton_procesar->click();
    ASSERT_FALSE(guion->cajas().empty());
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("    2  TABLAS  AL CAB: 1    POR: 30  BSF"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT monto FROM tablafija")).aDecimal(), Decimal(30));
}

TEST_F(VentanaTF, ConcurrentSalesNeverPassTheHorseLimit)
{
    // Two windows of the centre sell 6 tables each on a horse limited to 10: one sells.
    for (int ronda = 0; ronda < 4; ++ronda) {
        SCOPED_TRACE(ronda);
        // Each round starts without sales, or the 6 tables of the previous one would leave 4 and
        // nobody could sell.
        cn->ejecutar(QStringLiteral("DELETE FROM tablafija"));
        std::atomic<int> listos{0};
        std::atomic<int> vendidos{0};
        // This lambda hides the fixture's method of the same name. It uses the sale service and
        // not the window, since widgets belong to the main thread, and each thread opens its own
        // connection so that the server sees two separate sales.
        auto vender = [&](const QString &usuario) {
            odbc::ConexionPtr c = otraConexion();
            tablafija::VentaTablaFija v(*c, {usuario, QStringLiteral("CH1"), 0});
            const tablafija::JugadaTF j{QStringLiteral("6"), QStringLiteral("1"),
                                        QStringLiteral("3"), {}};
            ++listos;
            // Both threads wait here until the other is connected, so that the two recordings
            // start as close together as possible. Without it the first could finish before the
            // second begins and the test would prove little.
            while (listos < 2) {
            }
            if (v.registrar(j).tipo == tablafija::ResultadoVentaTF::Tipo::Vendido)
                ++vendidos;
        };
        std::thread a(vender, QStringLiteral("taq1"));
        std::thread b2(vender, QStringLiteral("taq2"));
        // Both threads must have ended before the counters and the table are read.
        a.join();
        b2.join();
        // Twelve tables would pass the limit of 10, so exactly one window sells. Two would mean
        // that both read the sum before either had written. None would mean that they refused each
        // other.
        EXPECT_EQ(vendidos.load(), 1);
        EXPECT_EQ(filas(QStringLiteral("SELECT SUM(tablas) FROM tablafija")), 6);
        // The code is written after the insert because it contains the row number. No row may be
        // left between the two steps with an empty code.
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija WHERE nu_boleto = ''")),
                  0);
    }
}

// Sixteen windows selling while eight others sell and cancel their last tickets, all at once:
// the sale and the cancellation take their locks in one order and only on the rows they mean,
// so no window is ever refused for a deadlock.
TEST_F(VentanaTF, SixteenWindowsSellWhileOthersCancelTheirLastTicketsWithoutDeadlocks)
{
    // The limit is far above the 600 tables the windows sell in all, so no sale is refused for
    // lack of room and a failure points to the locking.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_tf = 100000"));
    constexpr int Vendedores = 16;
    constexpr int Ventas = 30;
    constexpr int Anuladores = 8;
    constexpr int Anulaciones = 15;
    // Going round seven horses makes the windows meet on the same horse again and again, while
    // sales on different horses also overlap.
    const int caballos[] = {1, 3, 4, 5, 6, 7, 8}; // horse 2 is withdrawn
    std::atomic<int> listos{0};
    std::atomic<int> vendidas{0};
    std::atomic<int> anuladas{0};
    std::mutex m;
    QStringList fallos;
    // Failures are collected under a mutex because QStringList does not allow writing from several
    // threads. They are checked once the threads have ended.
    const auto fallo = [&](const QString &texto) {
        const std::lock_guard<std::mutex> l(m);
        fallos << texto;
    };
    // Each window on its own connection; all start together.
    const auto ventana = [&](const QString &usuario, int ops, auto &&operacion) {
        // An exception that left the thread's function would end the whole program. This outer
        // block catches what happens outside the loop, such as a connection that cannot be opened.
        try {
            const odbc::ConexionPtr c = otraConexion();
            tablafija::VentaTablaFija venta(*c, {usuario, QStringLiteral("CH1"), 0});
            ++listos;
            // Waits for all 24 windows, giving up the processor meanwhile so that those still
            // connecting can get on.
            while (listos < Vendedores + Anuladores)
                std::this_thread::yield();
            for (int k = 0; k < ops; ++k) {
                // A sale or cancellation that throws is noted and the window goes on with the next
                // one, so a single deadlock does not hide the others.
                try {
                    const tablafija::ResultadoVentaTF r = venta.registrar(
                        {QStringLiteral("1"), QString::number(caballos[k % 7]),
                         QStringLiteral("3"), {}});
                    if (r.tipo != tablafija::ResultadoVentaTF::Tipo::Vendido) {
                        fallo(usuario + QStringLiteral(": ") + r.rechazo.texto);
                        // After a refused sale the extra operation is skipped. Otherwise a
                        // cancelling window would go for a ticket it had not just sold, and its
                        // failure would be counted twice.
                        continue;
                    }
                    ++vendidas;
                    operacion(*c);
                } catch (const std::exception &e) {
                    fallo(usuario + QStringLiteral(": ") + QString::fromUtf8(e.what()));
                }
            }
        } catch (const std::exception &e) {
            fallo(usuario + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        }
    };
    std::vector<std::thread> hilos;
    // These windows sell and do nothing more, so their operation is an empty lambda.
    for (int i = 0; i < Vendedores; ++i)
        hilos.emplace_back(ventana, QStringLiteral("v%1").arg(i), Ventas, [](odbc::Conexion &) {});
    for (int i = 0; i < Anuladores; ++i) {
        const QString usuario = QStringLiteral("a%1").arg(i);
        // usuario is captured by value because it belongs to this turn of the loop and is gone
        // before the thread finishes. The other captures outlive the threads, which are joined
        // below.
        hilos.emplace_back(ventana, usuario, Anulaciones, [&, usuario](odbc::Conexion &c) {
            // The service takes the login's latest ticket. As each of these logins sells and
            // cancels in turn within one thread, that is the ticket just sold.
            const tablafija::AnulacionTF a =
                tablafija::anularUltimoTF(c, usuario, QStringLiteral("prueba"), {});
            if (a.resultado == tablafija::AnulacionTF::Resultado::Anulado)
                ++anuladas;
            else
                fallo(usuario + QStringLiteral(": ") + a.mensaje);
        });
    }
    for (std::thread &h : hilos)
        h.join();

    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " " << fallos.join(QStringLiteral(" | "))
                                                                 .left(2000)
                                                                 .toStdString();
    // 16 windows with 30 sales and 8 with 15 make 480 + 120 = 600. The 120 are cancelled, so 480
    // rows must remain and the log must hold 120.
    EXPECT_EQ(vendidas.load(), Vendedores * Ventas + Anuladores * Anulaciones);
    EXPECT_EQ(anuladas.load(), Anuladores * Anulaciones);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), Vendedores * Ventas);
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf")),
              Anuladores * Anulaciones);
    // The cancelling logins begin with a and the others with v. No ticket left with an a means
    // that each cancellation took a ticket of its own login and not of a selling one.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM tablafija WHERE ch LIKE 'a%'"))
                  .aEntero(),
              0);
}

TEST_F(VentanaTF, PaysTodaysAndEarlierTicketsOnceAndArmsTheCancellation)
{
    // Set so that the payment prints a receipt, which is checked below.
    Sesion::actual().Grupo_ticket_cobro = 1;
    // A winner to pay has status 1 and carries the amount to collect, 95, in cobrado. Paying it
    // moves the status to 2.
    const qint64 hoy = boleto(1, 2, 1, Decimal(95));
    const QString codigoHoy = tablafija::codigoBoletoTF(QDate(2026, 12, 5), hoy);
    const QDate ayer(2026, 12, 4);
    // Tickets of earlier days live in ventas_tf. This one has status 4, a refund for a withdrawn
    // horse, and becomes 3 once paid.
    const qint64 ant = boleto(4, 1, 4, Decimal(10), QStringLiteral("taq1"), 2,
                              QStringLiteral("ventas_tf"), ayer);
    const QString codigoAnt = tablafija::codigoBoletoTF(ayer, ant);
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_tf_general (grupo, fecha, premios, saldo, "
                                "monto_porpagar) VALUES ('CH1', '2026-12-04', 0, 100, 10)"));

    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cobrar->click();
    taquilla::FrameCobroBoleto *f = w->Frame_CobroBoleto;
    ASSERT_TRUE(f->isVisible());
    // The spaces before the code must be ignored when the ticket is looked up.
    f->Text_boletoCobro->setText(QStringLiteral("  ") + codigoHoy);
    f->buscar();
    EXPECT_EQ(f->Label_MCB->text(), QStringLiteral("CABALLO GANADOR"));
    EXPECT_EQ(f->Label_PCB->text(), regional::moneda(Decimal(95)));
    // isHidden() tells whether the button itself was hidden, without regard to the frames that
    // hold it.
    EXPECT_FALSE(f->Boton_Cobrar_Boleto2->isHidden());
    f->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(filas(QStringLiteral("SELECT estatus FROM tablafija")), 2);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT fecha_cobro FROM tablafija")).aFecha(),
              QDate(2026, 12, 5));
    // A payment permits a cancellation just as a sale does.
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 1);
    ASSERT_EQ(impresoras->trabajos.size(), 1u);
    QByteArray recibo = linea(QString(12, u' ') + QStringLiteral("COBRO TABLAS"));
    recibo += linea({}) + linea({});
    recibo += linea(QStringLiteral("CENTRO HIPICO Centro Uno"));
    recibo += linea(QStringLiteral("FECHA: 05-12-2026"));
    recibo += linea(QStringLiteral("HORA: 14:30:05"));
    recibo += linea(QStringLiteral("BOLETO: ") + codigoHoy);
    // This line of the receipt ends without the ESC 0x19 pair, unlike those around it.
    recibo += simple(QStringLiteral("TAQUILLA Taquilla Uno"));
    recibo += linea({});
    recibo += linea(QStringLiteral("MONTO COBRADO : ") + regional::moneda(Decimal(95)));
    recibo += linea({});
    recibo += linea(QStringLiteral("     ¡¡¡¡¡¡¡¡¡GRACIAS POR JUGAR!!!!!!!!      "));
    recibo += linea({}) + linea({}) + linea({});
    recibo += linea(QString(39, u'-'));
    recibo += linea({}) + linea({}) + linea({}) + linea({});
    EXPECT_EQ(impresoras->trabajos[0].bytes.toStdString(), recibo.toStdString());

    // Paid: looked up again it says so.
    f->Text_boletoCobro->setText(codigoHoy);
    f->buscar();
    EXPECT_EQ(f->Label_MCB->text(), QStringLiteral("BOLETO YA PAGADO"));
    EXPECT_TRUE(f->Boton_Cobrar_Boleto2->isHidden());

    // A refund of an earlier day moves that day's totals by its amount.
    f->Text_boletoCobro->setText(codigoAnt);
    f->buscar();
    EXPECT_EQ(f->Label_MCB->text(), QStringLiteral("CABALLO RETIRADO"));
    f->Boton_Cobrar_Boleto2->click();
    // The history row goes from 4 to 3. The price of today's ticket is not involved: each ticket
    // is paid in the table where it was found.
    EXPECT_EQ(filas(QStringLiteral("SELECT estatus FROM ventas_tf")), 3);
    const odbc::Resultado g = cn->consultar(
        QStringLiteral("SELECT premios, saldo, monto_porpagar FROM ventas_tf_general"));
    // The refund of 10 moves between the totals of its day: prizes go from 0 to 10, the balance
    // from 100 to 90, and what is owed from 10 to 0.
    EXPECT_EQ(g.filas[0][0].aDecimal(), Decimal(10));
    EXPECT_EQ(g.filas[0][1].aDecimal(), Decimal(90));
    EXPECT_EQ(g.filas[0][2].aDecimal(), Decimal(0));
}

TEST_F(VentanaTF, TwoWindowsPayingOneTicketPayItOnce)
{
    const qint64 n = boleto(1, 2, 1, Decimal(95));
    const QString codigo = tablafija::codigoBoletoTF(QDate(2026, 12, 5), n);
    const taquilla::TaquillaCobro taq{QStringLiteral("taq1"), QStringLiteral("CH1"), 3};
    // The second window needs its own connection, so that the two payments are separate
    // transactions as they would be from two machines.
    odbc::ConexionPtr otra = otraConexion();
    taquilla::CobroBoleto uno(*cn, taq, tablafija::tablasCobroTF());
    taquilla::CobroBoleto dos(*otra, taq, tablafija::tablasCobroTF());
    // Both look up the ticket before either pays, so both hold an answer saying that it can be
    // paid. The second payment must find out from the row itself, as what it read before is no
    // longer true.
    const taquilla::ConsultaCobro c1 = uno.consultar(codigo);
    const taquilla::ConsultaCobro c2 = dos.consultar(codigo);
    ASSERT_TRUE(c1.pagable());
    ASSERT_TRUE(c2.pagable());
    // Each attempt carries a new mark, so the second is taken as another payment and not as a
    // repeat of the first.
    EXPECT_EQ(uno.pagar(*c1.boleto, c1.fechaOperacion, taquilla::nuevaMarca()),
              taquilla::ResultadoPago::Pagado);
    EXPECT_EQ(dos.pagar(*c2.boleto, c2.fechaOperacion, taquilla::nuevaMarca()),
              taquilla::ResultadoPago::YaPagado);
    // One operation is recorded, so the refused attempt left no trace there.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM operaciones_boletos")), 1);
}

// A ticket described by its status and race, with the refusal it must meet. The other columns are
// the same for all the cases.
struct CasoAnulacion
{
    const char *nombre;
    int estatus;
    int carrera;
    QString texto;
};

TEST_F(VentanaTF, LastTicketCancellationRefusesWhatIsNoLongerASale)
{
    // The statuses used here are 0 sold, 1 winner to pay, 2 winner paid, 3 refund paid and 4
    // refund to pay. Only a ticket with 0 on the race on sale can be cancelled, so the last case
    // has 0 and the earlier race 2.
    const QList<CasoAnulacion> casos = {
        {"winner to pay", 1, 3, "EL BOLETO ES GANADOR, NO SE PUEDE ANULAR"},
        {"winner paid", 2, 3, "EL BOLETO YA FUE PAGADO, NO SE PUEDE ANULAR"},
        {"refund paid", 3, 3, "EL BOLETO YA FUE PAGADO, NO SE PUEDE ANULAR"},
        {"refund", 4, 3, "EL BOLETO ES DE UN CABALLO RETIRADO, NO SE PUEDE ANULAR"},
        {"race already run", 0, 2, "LA CARRERA DEL BOLETO YA FUE CORRIDA, NO SE PUEDE ANULAR"},
    };
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Anulacion_tf->isVisible());
    for (const CasoAnulacion &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM tablafija"));
        // A ticket that is merely sold has nothing to collect, so its cobrado is 0. The others
        // carry 10.
        boleto(1, 1, c.estatus, Decimal(c.estatus == 0 ? 0 : 10), QStringLiteral("taq1"),
               c.carrera);
        // The permission is given before each case, so that the refusal comes from the ticket and
        // not from the lack of permission.
        Form_Venta_TF::Anulacion_Permitida = 1;
        guion->limpiar();
        guion->escribir(QStringLiteral("error"));
        w->Anulacion_tf->trigger();
        ASSERT_NE(guion->ultima(), nullptr);
        EXPECT_EQ(guion->ultima()->texto, c.texto);
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), 1);
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf")), 0);
        // A refused cancellation does not use up the permission. It is spent only when a ticket is
        // really cancelled.
        EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 1);
    }
    // A race with its result entered.
    cn->ejecutar(QStringLiteral("DELETE FROM tablafija"));
    boleto(1, 1);
    // The race is still the current one and the ticket is only sold, so the result is the one
    // thing that makes it count as run. The row goes under juego 2, the game this sale looks at.
    cn->ejecutar(QStringLiteral("INSERT INTO resultados_carreras (fecha, juego, carrera) "
                                "VALUES ('2026-12-05', 2, 3)"));
    guion->limpiar();
    guion->escribir(QStringLiteral("error"));
    w->Anulacion_tf->trigger();
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("LA CARRERA DEL BOLETO YA FUE CORRIDA, NO SE PUEDE ANULAR"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf")), 0);
}

// Like the cases above, with the reason typed as part of the case, since a reason can also be
// refused.
struct CasoUltimo
{
    const char *nombre;
    QString preparar; // a statement run first, or empty
    QString motivo;
    QString texto;
    QString titulo;
};

// The last ticket is judged by its status before its race and day; a closed sale, a login
// without tickets and a reason that is a master code are refused; nothing is written.
TEST_F(VentanaTF, LastTicketRefusalsOfTheCancellationService)
{
    // A known master code is set, so that typing it as the reason can be recognised and refused.
    codigo_maestro::fijar(codigo_maestro::Codigo::Principal, QStringLiteral("MAESTRA-77"));
    const QString admin = QStringLiteral("Administración del Sistema");
    const QString corrida = QStringLiteral("LA CARRERA DEL BOLETO YA FUE CORRIDA, NO SE PUEDE "
                                           "ANULAR");
    // %1 is the race, %2 the date and %3 the status. Each arg() call replaces the lowest marker
    // left, so the values must be given in that order.
    const QString insertar = QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, "
                                            "monto, ch, grupo, fecha, estatus, nu_boleto) "
                                            "VALUES (%1, 1, 1, 10, 'taq1', 'CH1', '%2', %3, "
                                            "'2X')");
    // The order of the checks shows in two cases. The paid ticket also belongs to an earlier race,
    // yet the message speaks of the payment. With the sale closed there is no ticket at all, yet
    // the message speaks of the closed sale.
    const QList<CasoUltimo> casos = {
        {"paid ticket of an earlier race", insertar.arg(2).arg("2026-12-05").arg(2), "error",
         "EL BOLETO YA FUE PAGADO, NO SE PUEDE ANULAR", admin},
        {"current race of another day", insertar.arg(3).arg("2026-12-04").arg(0), "error",
         corrida, admin},
        {"a later race", insertar.arg(4).arg("2026-12-05").arg(0), "error", corrida, admin},
        {"no ticket of the login", {}, "error",
         "EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO", admin},
        {"sale closed", "UPDATE configuracion SET venta_tf = 0", "error",
         "LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS",
         QStringLiteral("Validación del Sistema")},
        // The window has no box for a master code.
        {"a master code as the reason", insertar.arg(3).arg("2026-12-05").arg(0), "MAESTRA-77",
         "EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, EL BOLETO NO SE ANULO",
         QStringLiteral("Verificación del Sistema")},
    };
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    for (const CasoUltimo &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM tablafija"));
        // The sale is opened again in each pass, or the case that closes it would give its message
        // to those after it.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 1"));
        if (!c.preparar.isEmpty())
            cn->ejecutar(c.preparar);
        // Counted after preparar, which inserts the ticket in most cases. The comparison then
        // holds for zero rows and for one.
        const qint64 antes = filas(QStringLiteral("SELECT COUNT(*) FROM tablafija"));
        Form_Venta_TF::Anulacion_Permitida = 1;
        guion->limpiar();
        guion->escribir(c.motivo);
        w->Anulacion_tf->trigger();
        ASSERT_NE(guion->ultima(), nullptr);
        EXPECT_EQ(guion->ultima()->texto, c.texto);
        EXPECT_EQ(guion->ultima()->titulo, c.titulo);
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), antes);
        EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf")), 0);
        EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 1);
    }
}

TEST_F(VentanaTF, LastTicketCancellationLogsAndDeletesOncePerSale)
{
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    // No permission yet: the reason is asked, then refused.
    guion->escribir(QStringLiteral("error"));
    w->Anulacion_tf->trigger();
    ASSERT_NE(guion->ultima(), nullptr);
    // The reason is asked for first and the permission is looked at afterwards, so the script
    // needs a text even when the operation is going to be refused.
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("No se puede realizar esta operación"));

    w->Command4->click();
    guion->responder(Respuesta::Si);
    vender(w, QStringLiteral("3"), QStringLiteral("5"));
    // The table holds a single ticket at this point, so no condition is needed to find it. The
    // number is kept because the row is about to be deleted.
    const qint64 numero = filas(QStringLiteral("SELECT numero FROM tablafija"));
    const QString codigo = tablafija::codigoBoletoTF(QDate(2026, 12, 5), numero);

    // Cancel without a reason: refused, nothing written.
    guion->cancelarEntrada();
    w->Anulacion_tf->trigger();
    // The missing reason ends the operation but leaves the permission, which is why the next
    // attempt works without another sale.
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("No se puede realizar la operación sin un motivo"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), 1);

    // The reason carries a control character, 0x01, which must be dropped before it is logged. The
    // space after it stays, so the log reads "mal marcado".
    guion->escribir(QStringLiteral("mal\x01 marcado"));
    w->Anulacion_tf->trigger();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Administración del Sistema"));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), 0);
    // The row is gone from tablafija, so the log is the one place where the ticket can still be
    // read. It must hold all its data and not just its number.
    const odbc::Resultado r = cn->consultar(
        QStringLiteral("SELECT numero, carrera, caballo, tablas, monto, taquilla, grupo, hora, "
                       "fecha, estatus, nu_boleto, cobrado, motivo, usuario, tipo_motivo "
                       "FROM bitacora_tf"));
    ASSERT_EQ(r.filas.size(), 1u);
    const auto &f = r.filas[0];
    EXPECT_EQ(f[0].aEntero(), numero);
    EXPECT_EQ(f[1].aEntero(), 3);
    EXPECT_EQ(f[2].aEntero(), 5);
    EXPECT_EQ(f[3].aEntero(), 3);
    // Three tables at 10 give 30, copied from the ticket.
    EXPECT_EQ(f[4].aDecimal(), Decimal(30));
    EXPECT_EQ(f[5].aTexto(), QStringLiteral("taq1"));
    EXPECT_EQ(f[6].aTexto(), QStringLiteral("CH1"));
    EXPECT_EQ(f[7].aHora(), QTime(14, 30, 5));
    EXPECT_EQ(f[8].aFecha(), QDate(2026, 12, 5));
    // The log marks the ticket with 5, a status of its own for cancelled tickets. The row had 0
    // when it was deleted.
    EXPECT_EQ(f[9].aEntero(), 5);
    EXPECT_EQ(f[10].aTexto(), codigo);
    EXPECT_EQ(f[12].aTexto(), QStringLiteral("mal marcado"));
    EXPECT_EQ(f[13].aTexto(), QStringLiteral("taq1"));
    EXPECT_EQ(f[14].aTexto(), QStringLiteral("ANULADO"));
    // The cancellation used up the permission, so each sale allows at most one. Otherwise repeated
    // presses would go back through the earlier tickets.
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 0);

    // A second F8 after one sale cancels nothing.
    guion->escribir(QStringLiteral("otra"));
    w->Anulacion_tf->trigger();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("No se puede realizar esta operación"));
}

TEST_F(VentanaTF, DaySummaryFiguresSearchAndPrintout)
{
    // taq1 today: 3 tables sold (30), a winner paid (2 tables, 50), a refund to pay (1, 10),
    // plus one cancelled ticket in the log; taq2's ticket counts for nobody here.
    boleto(1, 3);
    boleto(3, 2, 2, Decimal(50));
    boleto(4, 1, 4, Decimal(10));
    boleto(5, 7, 0, 0, QStringLiteral("taq2"));
    // The cancelled ticket exists only in the log, so the number of cancellations must come from
    // there and not from tablafija.
    cn->ejecutar(QStringLiteral("INSERT INTO bitacora_tf (numero, carrera, taquilla, fecha, "
                                "estatus) VALUES (99, 3, 'taq1', '2026-12-05', 5)"));
    // Yesterday, in the history: one ticket of 4 tables.
    b->carrera({.fecha = QDate(2026, 12, 4), .carrera = 7, .caballos = 3});
    boleto(1, 4, 0, 0, QStringLiteral("taq1"), 7, QStringLiteral("ventas_tf"),
           QDate(2026, 12, 4));

    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->rpt_menu_tsq->trigger();
    tablafija::FrameCuadreTF *f = w->Frame_CuadreFinal;
    ASSERT_TRUE(f->isVisible());
    const auto moneda = [](int v) { return regional::moneda(Decimal(v)); };
    // In the order of the boxes: sold 60, from 6 tables at 10; paid 50; to pay 10; balance 60 - 50
    // - 10 = 0; cash 60 - 50 = 10. Then come the tickets sold, paid, to pay and cancelled. The 70
    // of taq2 would show in the first figure if the login were not filtered.
    const QStringList hoy = {moneda(60), moneda(50), moneda(10), moneda(0), moneda(10),
                             "3",        "1",        "1",        "1"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f->Label_Resultados[i]->text(), hoy[i]) << i;
    EXPECT_EQ(f->DTPicker1->date(), QDate(2026, 12, 5));

    // An earlier day comes from the history.
    f->DTPicker1->setDate(QDate(2026, 12, 4));
    f->Combo3->setEditText(QStringLiteral("TODAS"));
    f->bton_buscar->click();
    // Four tables at 10 in the history give 40. No cancellation is logged for that day.
    EXPECT_EQ(f->Label_Resultados[0]->text(), moneda(40));
    EXPECT_EQ(f->Label_Resultados[5]->text(), QStringLiteral("1"));
    EXPECT_EQ(f->Label_Resultados[8]->text(), QStringLiteral("0"));
    // The printout takes the end of its race range from here, so the value must belong to the day
    // that was searched.
    EXPECT_EQ(f->ultimaCarrera(), 7);

    // The printout prints what the boxes show, and arms one cancellation.
    f->Bton_ImprimirRV->click();
    // Printing the summary permits a cancellation too, as a sale or a payment does.
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 1);
    ASSERT_EQ(impresoras->trabajos.size(), 1u);
    const QByteArray bytes = impresoras->trabajos[0].bytes;
    QByteArray esperado = linea(QString(12, u' ') + QStringLiteral("---- JUEGO TABLA FIJA ----"));
    esperado += linea({}) + linea({});
    esperado += linea(QStringLiteral("CENTRO HIPICO Centro Uno"));
    esperado += linea(QStringLiteral("TAQUILLA Taquilla Uno"));
    // The summary writes the date with slashes, while the ticket and the receipt use hyphens.
    esperado += linea(QStringLiteral("FECHA: 04/12/2026"));
    esperado += linea(QStringLiteral("HORA: 14:30:05"));
    esperado += linea(QStringLiteral("CARRERA: DE LA 1 HASTA LA 7"));
    esperado += linea(QStringLiteral("VENTA : ") + moneda(40));
    esperado += linea(QStringLiteral("PREMIOS PAGADOS : ") + moneda(0));
    esperado += linea(QStringLiteral("POR PAGAR : ") + moneda(0));
    // With nothing paid or owed, the balance and the cash are both equal to the 40 sold.
    esperado += linea(QStringLiteral("SALDO : ") + moneda(40));
    esperado += linea(QString(33, u'-'));
    esperado += linea(QStringLiteral("MONTO EN CAJA : ") + moneda(40));
    esperado += linea(QString(33, u'-'));
    esperado += linea(QStringLiteral("BOLETOS VENDIDOS : 1"));
    esperado += linea(QStringLiteral("BOLETOS PAGADOS  : 0"));
    esperado += linea(QStringLiteral("BOLETOS POR PAGAR: 0"));
    esperado += linea(QStringLiteral("BOLETOS ANULADOS : 0"));
    for (int i = 0; i < 7; ++i)
        esperado += linea({});
    esperado += QByteArray("\x1b" "d\x01\r\n");
    EXPECT_EQ(bytes.toStdString(), esperado.toStdString());

    // Another date picked leaves no figure nor race of the date searched before: nothing
    // printed is dated other than the day it counts.
    f->DTPicker1->setDate(QDate(2026, 12, 5));
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(f->Label_Resultados[i]->text().isEmpty()) << i;
    f->Bton_ImprimirRV->click();
    ASSERT_EQ(impresoras->trabajos.size(), 2u);
    // The three things that must agree are compared as one block: the new date, a range that ends
    // at race 0 because nothing has been searched, and an empty figure after VENTA.
    EXPECT_TRUE(impresoras->trabajos[1].bytes.contains(
        linea(QStringLiteral("FECHA: 05/12/2026")) + linea(QStringLiteral("HORA: 14:30:05"))
        + linea(QStringLiteral("CARRERA: DE LA 1 HASTA LA 0"))
        + linea(QStringLiteral("VENTA : "))));
    // "Reporte Taquilla" shows the whole operating day: its printout counts that day's races.
    w->rpt_menu_tsq->trigger();
    EXPECT_EQ(f->Label_Resultados[0]->text(), moneda(60));
    f->Bton_ImprimirRV->click();
    ASSERT_EQ(impresoras->trabajos.size(), 3u);
    // The last race is asked of the database and not written here, so the test does not depend on
    // how many races the base fixture creates.
    const qint64 ultima = filas(QStringLiteral("SELECT MAX(carrera) FROM carreras "
                                               "WHERE fecha = '2026-12-05'"));
    EXPECT_TRUE(impresoras->trabajos[2].bytes.contains(
        linea(QStringLiteral("CARRERA: DE LA 1 HASTA LA %1").arg(ultima))
        + linea(QStringLiteral("VENTA : ") + moneda(60))));

    // One race of today restricts every figure, the log count included.
    f->Combo3->setEditText(QStringLiteral("05"));
    f->bton_buscar->click();
    // All of taq1's tickets, and the cancelled one in the log, are for race 3. Race 5 therefore
    // gives 0 in both figures. The entry "05" is read as the number 5.
    EXPECT_EQ(f->Label_Resultados[0]->text(), moneda(0));
    EXPECT_EQ(f->Label_Resultados[8]->text(), QStringLiteral("0"));
}

TEST_F(VentanaTF, SalesAndPaymentsListsShowTheLoginsTicketsOfTheDay)
{
    // Five tickets, of which three count: the one of taq2 belongs to another login, and the last
    // is dated the day before although it is still in tablafija. The list must filter by login and
    // by date.
    boleto(1, 3);
    boleto(3, 2, 2, Decimal(50));
    boleto(4, 1, 1, Decimal(10));
    boleto(5, 7, 0, 0, QStringLiteral("taq2"));
    boleto(1, 4, 0, 0, QStringLiteral("taq1"), 3, QStringLiteral("tablafija"),
           QDate(2026, 12, 4));
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Boton_Buscar->click();
    taquilla::FrameVentasPagos *f = w->Frame5;
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->Command19->text(), QStringLiteral("Ventas "));
    f->Command19->click();
    QTableWidget *g = f->DataGrid2;
    ASSERT_EQ(g->columnCount(), 7);
    EXPECT_EQ(g->horizontalHeaderItem(2)->text(), QStringLiteral(" TABLAS "));
    ASSERT_EQ(g->rowCount(), 3);
    // Newest first.
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("4"));
    EXPECT_EQ(g->item(2, 1)->text(), QStringLiteral("1"));
    // The payments list keeps only the ticket with status 2. The winner with status 1 has not been
    // paid yet and stays out.
    f->Command1->click();
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("2"));
}

TEST_F(VentanaTF, StatusRefreshPricePanelAndMenusByLevel)
{
    // This level is offered the entry to the other game but not the winners' window. It is set
    // before the window is opened, because the menus are arranged then.
    Sesion::actual().Sesion_nivel = QStringLiteral("Taquilla2");
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET mostrartf = 1, pantalla_tf = 1, "
                                "por_tablafija = 10"));
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->win_menu_opciones->isVisible());
    EXPECT_TRUE(w->mc_menu_opciones->isVisible());
    // The race on sale shows from the opening.
    EXPECT_EQ(w->Text_datos_V1[0]->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->Label_estado->text().isEmpty());
    ASSERT_TRUE(w->Timer1->disparar());
    EXPECT_EQ(w->Text_datos_V1[0]->text(), QStringLiteral("3"));
    // The timer that watches for activity rests while there is a race on sale and starts when the
    // sale is closed, as checked further down.
    EXPECT_FALSE(w->Timer_Activo->Enabled());

    w->boton_pantallacliente->click();
    // The boxes count from 0, so index 1 is horse 2, the withdrawn one. Its name is replaced but
    // its price stays, and it still counts in the prize.
    EXPECT_EQ(w->Text_Caballo[1]->text(), QStringLiteral(" R  E  T  I  R  A  D  O "));
    EXPECT_EQ(w->Text_Valor[1]->text(), QStringLiteral("10"));
    // Eight horses at 10, less 10 %.
    EXPECT_EQ(w->Text_Total_Dinm->text(), QStringLiteral("72"));

    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 0"));
    ASSERT_TRUE(w->Timer1->disparar());
    EXPECT_TRUE(w->Text_datos_V1[0]->text().isEmpty());
    EXPECT_EQ(w->Label_estado->text(), QStringLiteral("CERRADO"));
    EXPECT_TRUE(w->Timer_Activo->Enabled());
    // The user is removed while the program is running. The next tick of the activity timer must
    // notice it, tell the user and end the program.
    cn->ejecutar(QStringLiteral("UPDATE usuarios SET estatus = 'Baja' WHERE usuario = 'taq1'"));
    ASSERT_TRUE(w->Timer_Activo->disparar());
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Vigilia"));
    EXPECT_TRUE(programa::terminado());
    // The mark of a finished program is shared by the whole process, so it is cleared before other
    // tests run.
    programa::reiniciar();
}

// The entry by keyboard: client code, tables, horse, then the process button; an unknown
// client, horse 0, the highest horse, one above it, Backspace in the empty horse box.
TEST_F(VentanaTF, EntryFlowByKeyboard)
{
    // With carnet at 1 the window shows the client box and begins the entry there. With the
    // fixture's value it begins at the tables.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carnet = 1"));
    cn->ejecutar(QStringLiteral("INSERT INTO clientes (id_cliente, cliente) "
                                "VALUES (45, 'Pedro Pérez')"));
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // Focus can be checked only in an active window: until then QApplication::focusWidget() may
    // return null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->Text_cliente->isVisible());
    EXPECT_TRUE(w->Label_codcliente->isVisible());
    // Puts the focus in the given box, types and presses Return. The checks afterwards therefore
    // look only at where Return takes the focus.
    const auto teclear = [](QWidget *caja, const QString &texto) {
        caja->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(caja, texto);
        QTest::keyClick(caja, Qt::Key_Return);
    };
    const auto foco = [] { return QApplication::focusWidget(); };

    teclear(w->Text_cliente, QStringLiteral("45"));
    EXPECT_TRUE(w->Label_cliente->isVisible());
    EXPECT_EQ(w->Label_cliente->text(), QStringLiteral("Pedro Pérez"));
    EXPECT_EQ(foco(), w->Text_Monto);
    // An unknown code moves on without a word; the name shown stays.
    w->Text_cliente->clear();
    teclear(w->Text_cliente, QStringLiteral("9"));
    EXPECT_EQ(foco(), w->Text_Monto);
    EXPECT_EQ(w->Label_cliente->text(), QStringLiteral("Pedro Pérez"));

    TextBox *caballo = w->Text_datos_V1[1];
    teclear(w->Text_Monto, QStringLiteral("2"));
    EXPECT_EQ(foco(), caballo);
    teclear(caballo, QStringLiteral("0"));
    // Horse 0 keeps the focus where it is and shows no message. The check for no boxes, a few
    // lines below, covers this step too.
    EXPECT_EQ(foco(), caballo);
    caballo->clear();
    // Horse 12 is accepted here although the race has eight: the box compares only with cab_max,
    // and whether the horse is on the card is checked when the sale is processed.
    teclear(caballo, QStringLiteral("12"));
    EXPECT_EQ(foco(), w->boton_procesar);
    EXPECT_TRUE(guion->cajas().empty());
    caballo->clear();
    teclear(caballo, QStringLiteral("13"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL NUMERO DE CABALLO NO ES VALIDO"));
    // The text is the same as in the sale's own check but the title is another, so the box and the
    // button each show their own message.
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VALIDACION DE DATOS"));
    EXPECT_EQ(foco(), caballo);
    caballo->clear();
    QTest::keyClick(caballo, Qt::Key_Backspace);
    EXPECT_EQ(foco(), w->Text_Monto);
    w->LIMPIAR();
    // Clearing returns to the first box of the entry, which is the client's when carnet is on.
    EXPECT_EQ(foco(), w->Text_cliente);
}

// A seller types a sale as soon as the window opens, and as soon as the race is opened again
// after a close, before any refresh: each is taken on the race on sale. A sale closed, or a
// race changed, since the window last looked is refused with its own message and shows at
// once.
TEST_F(VentanaTF, ASaleTypedAtOnceIsTakenOnTheRaceOnSale)
{
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The keys go where the focus is, as the seller's do.
    const auto teclear = [](const QString &teclas) {
        // The focused widget is looked up again for each key, because Return moves the focus. In
        // "1\n4\n\n" the 1 goes to the tables, the 4 to the horse, and the last Return presses the
        // process button.
        for (const QChar c : teclas) {
            QWidget *foco = QApplication::focusWidget();
            ASSERT_NE(foco, nullptr);
            if (c == u'\n')
                QTest::keyClick(foco, Qt::Key_Return);
            else
                QTest::keyClicks(foco, QString(c));
        }
    };
    const auto vendidos = [this] {
        return filas(QStringLiteral("SELECT COUNT(*) FROM tablafija"));
    };
    // A sale typed in a given state. antes and despues surround the optional refresh, so a case
    // can leave the window showing something that is no longer true when the keys arrive.
    struct Caso
    {
        const char *nombre;
        QString antes;   // run before the keys, or empty
        bool refrescar;  // the window's refresh runs after `antes` and before the keys
        QString teclas;
        QString despues; // a statement run after the keys, or empty
    };
    const Caso casos[] = {
        {"at once after opening", {}, false, QStringLiteral("1\n4\n\n"), {}},
        // "NO" closes the race and the window shows it closed; "SI" opens it again.
        {"the race opened again", QStringLiteral("UPDATE configuracion SET venta_tf = 0"), true,
         QStringLiteral("1\n5\n\n"), QStringLiteral("UPDATE configuracion SET venta_tf = 1")},
    };
    qint64 esperados = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (!c.antes.isEmpty())
            cn->ejecutar(c.antes);
        // The window is first made to show the sale closed, with its race box empty. The statement
        // that opens it again comes later and without a refresh, so the sale has to find the race
        // by itself.
        if (c.refrescar) {
            ASSERT_TRUE(w->Timer1->disparar());
            ASSERT_EQ(w->Label_estado->text(), QStringLiteral("CERRADO"));
            ASSERT_TRUE(w->Text_datos_V1[0]->text().isEmpty());
        }
        if (!c.despues.isEmpty())
            cn->ejecutar(c.despues);
        guion->limpiar();
        // The focus is placed only at the start. From there on the keys follow it wherever the
        // window takes it.
        w->Text_Monto->setFocus(Qt::OtherFocusReason);
        teclear(c.teclas);
        // Only the question, answered Yes; the ticket is on the race on sale.
        ASSERT_EQ(guion->mensajes().size(), 1) << guion->mensajes().join(u'|').toStdString();
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("¿Los datos están Correctos?"));
        // The expected number grows by one in each case and is used again at the end, to show that
        // the two refused sales added nothing.
        EXPECT_EQ(vendidos(), ++esperados);
        // Reads the newest ticket as race, horse and tables: the first case gives 3|4|1. The horse
        // is taken from the third character of the keys, so the cases can use only horses of one
        // digit.
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT_WS('|', carrera, caballo, tablas) "
                                             "FROM tablafija ORDER BY numero DESC LIMIT 1"))
                      .aTexto(),
                  QStringLiteral("3|%1|1").arg(c.teclas.at(2)));
        EXPECT_EQ(w->Text_datos_V1[0]->text(), QStringLiteral("3"));
        EXPECT_TRUE(w->Label_estado->text().isEmpty());
    }

    // Closed since the window looked, the race box still naming the race: the sale says the
    // race is closed, and the window shows it so at once.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 0"));
    guion->limpiar();
    w->Text_Monto->setFocus(Qt::OtherFocusReason);
    teclear(QStringLiteral("1\n4\n\n"));
    // A single box: the refusal comes before the question. The window also refreshes its state on
    // the refusal, without waiting for the timer.
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"));
    EXPECT_EQ(w->Label_estado->text(), QStringLiteral("CERRADO"));
    EXPECT_TRUE(w->Text_datos_V1[0]->text().isEmpty());
    // Another race made current while the window showed race 3: the sale typed for race 3 is
    // refused, and the box shows the race now on sale.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 1"));
    // This refresh puts race 3 back in the box. Race 5 is then made current with no refresh, so
    // what the seller sees and what is on sale differ.
    ASSERT_TRUE(w->Timer1->disparar());
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 5"));
    guion->limpiar();
    // Empties what the refused sale left typed and puts the focus on the tables, where the keys
    // begin.
    w->LIMPIAR();
    teclear(QStringLiteral("1\n4\n\n"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("EL NUMERO DE CARRERA NO ESTA PERMITIDO PARA LA VENTA"));
    // The new race is shown but the play is not moved to it: the seller meant race 3 and has to
    // enter it again for race 5.
    EXPECT_EQ(w->Text_datos_V1[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(vendidos(), esperados);
}

// Without prices the panel shows the names and a prize of 0; with a fixed prize it shows
// that; a card of more than 14 horses fills the 14 rows and leaves the prize as it was.
TEST_F(VentanaTF, PricePanelWithoutPricesFixedPrizeAndALongCard)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET mostrartf = 0, valortablafija = 500"));
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_pantallacliente->click();
    EXPECT_TRUE(w->Timer_Tablas->Enabled());
    EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("C:  3"));
    EXPECT_EQ(w->Text_Caballo[0]->text(), QStringLiteral("Caballo 1"));
    EXPECT_TRUE(w->Text_Valor[0]->text().isEmpty());
    // Without prices the prize is 0 even though a fixed one of 500 is configured, so mostrartf is
    // looked at before valortablafija.
    EXPECT_EQ(w->Text_Total_Dinm->text(), QStringLiteral("0"));

    // With pantalla_tf at 0 the prize is the fixed 500. With 1 it would be worked out from the
    // prices, as in the test of the price panel that expects 72.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET mostrartf = 1, pantalla_tf = 0"));
    ASSERT_TRUE(w->Timer_Tablas->disparar());
    EXPECT_EQ(w->Text_Valor[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(w->Text_Total_Dinm->text(), QStringLiteral("500"));

    // Seven more rows of race 3 (at a second racecourse: a number stands once per racecourse).
    b->carrera({.carrera = 3, .id_hipodromo = 2, .caballos = 7});
    // The fixed prize is changed to 600 so that the next check can tell a prize left alone from
    // one written again: with 8 + 7 = 15 horses it must still read 500.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET valortablafija = 600"));
    ASSERT_TRUE(w->Timer_Tablas->disparar());
    EXPECT_FALSE(w->Text_Caballo[13]->text().isEmpty());
    EXPECT_EQ(w->Text_Total_Dinm->text(), QStringLiteral("500"));

    // Closing the panel also stops its timer, so the prices are no longer read for a panel that
    // nobody sees.
    w->Image1->click();
    EXPECT_FALSE(w->Frame_Valores->isVisible());
    EXPECT_FALSE(w->Timer_Tablas->Enabled());
}

// The page printouts: the ticket's lines in the size of the settings, then its Code 128
// barcode, read back from the bars drawn; the payment receipt's lines.
TEST_F(VentanaTF, GraphicalTicketAndReceiptPrintTheirLinesAndTheCodesBars)
{
    // The printing settings must be in place before the sale. This port leads to a page drawn on a
    // Windows printer in place of raw bytes, so the result is found in paginas and not in
    // trabajos.
    CanalImpresion &canal = CanalImpresion::actual();
    canal.Impresion_puerto = QStringLiteral("WINDOWS2:");
    canal.Impresion_codbarras = 1;
    canal.Impresion_tamletra = 9;
    impresoras->predeterminadaActual = QStringLiteral("TICKETS");
    Sesion::actual().Grupo_ticket_cobro = 1;
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    guion->responder(Respuesta::Si);
    vender(w, QStringLiteral("2"), QStringLiteral("3"));
    const QString codigo = cn->escalar(QStringLiteral("SELECT nu_boleto FROM tablafija")).aTexto();
    ASSERT_FALSE(codigo.isEmpty());
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const impresion::ServicioRegistro::PaginaImpresa &p = impresoras->paginas[0];
    const QString raya(61, u'-');
    // The page differs from the raw ticket in more than its look: the tables come before the
    // horse, the rules are 61 hyphens, and blank lines are printed as a single point.
    const QStringList lineas = {raya,
                                QString(21, u' ') + QStringLiteral("VENTA TABLAS"),
                                raya,
                                QStringLiteral("CENTRO HIPICO Centro Uno"),
                                QStringLiteral("TAQUILLA: Taquilla Uno"),
                                QStringLiteral("FECHA: 05-12-2026"),
                                QStringLiteral("HORA: 14:30:05"),
                                QStringLiteral("BOLETO: ") + codigo,
                                QStringLiteral("HIPODROMO: Las Palmeras"),
                                QStringLiteral("CARRERA: 3"),
                                QStringLiteral("Nº DE TABLAS: 2"),
                                QStringLiteral("CABALLO: (3) Caballo 3"),
                                raya,
                                QStringLiteral("COSTO DEL BOLETO: ") + regional::moneda(20),
                                raya,
                                QStringLiteral("."),
                                QStringLiteral("."),
                                QStringLiteral("."),
                                QStringLiteral("BOLETO CADUCA A LOS 3 DÍAS"),
                                QStringLiteral("."),
                                QStringLiteral(" SUERTE"),
                                QStringLiteral(".")};
    EXPECT_EQ(p.lineas(), lineas);
    // All the texts of the page must follow the configured size, 9 points.
    for (const auto &t : p.textos)
        EXPECT_EQ(t.puntos, 9) << t.texto.toStdString();

    // The bars, 900 tall from (1000, 3400) less the print origin (10, 10), give back the
    // ticket's code: a bar is 15 twips per unit, a space 1.3 times that.
    ASSERT_FALSE(p.cajas.isEmpty());
    QString patron;
    // Rebuilds the widths from the drawn boxes, starting with a bar and then alternating space and
    // bar. A bar of 30 twips gives 2, and a space of 19.5 gives 1. The gap is measured from the
    // right edge of the previous bar.
    for (int i = 0; i < p.cajas.size(); ++i) {
        const QRectF &c = p.cajas[i];
        // The expected positions are already reduced by the print origin: 3400 - 10 = 3390, and
        // 1000 - 10 = 990 for the first bar. The small margin allows for rounding in the drawing.
        EXPECT_NEAR(c.y(), 3390, 0.01);
        EXPECT_NEAR(c.height(), 900, 0.01);
        if (i == 0)
            EXPECT_NEAR(c.x(), 990, 0.01);
        else
            patron += QString::number(qRound((c.x() - p.cajas[i - 1].right()) / (15 * 1.3)));
        patron += QString::number(qRound(c.width() / 15));
    }
    // Codigo128 gives the same digits, bar and space widths in turn, so a wrong or missing bar
    // makes the texts differ.
    EXPECT_EQ(patron, Codigo128(codigo));

    // Its payment's receipt, once the horse won.
    cn->ejecutar(QStringLiteral("UPDATE tablafija SET estatus = 1, cobrado = 95"));
    // The ticket's page is removed so that the receipt is the first and only one.
    impresoras->limpiar();
    w->boton_cobrar->click();
    w->Frame_CobroBoleto->Text_boletoCobro->setText(codigo);
    w->Frame_CobroBoleto->buscar();
    w->Frame_CobroBoleto->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(filas(QStringLiteral("SELECT estatus FROM tablafija")), 2);
    ASSERT_EQ(impresoras->paginas.size(), 1);
    EXPECT_EQ(impresoras->paginas[0].lineas(),
              (QStringList{raya, QString(24, u' ') + QStringLiteral("COBRO DE JUGADA TF"), raya,
                           QStringLiteral("CENTRO HIPICO Centro Uno"), QStringLiteral("."),
                           QStringLiteral("TAQUILLA: Taquilla Uno"),
                           QStringLiteral("FECHA: 05-12-2026"), QStringLiteral("BOLETO: ") + codigo,
                           raya, QStringLiteral("MONTO COBRADO : ") + regional::moneda(95), raya,
                           QStringLiteral("."), QStringLiteral("."), QStringLiteral("."),
                           QStringLiteral(".")}));
    // The receipt has no bars although the barcode setting is on: it applies to the ticket only.
    EXPECT_TRUE(impresoras->paginas[0].cajas.isEmpty());
}

// A status refresh that cannot read the configuration keeps what the window shows and tries
// again after 50 s; the next good one goes back to every 10 s.
TEST_F(VentanaTF, AFailedStatusRefreshRetriesAfterFiftySeconds)
{
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Timer1->Interval(), 10000);
    ASSERT_TRUE(w->Timer1->disparar());
    EXPECT_EQ(w->Text_datos_V1[0]->text(), QStringLiteral("3"));

    // The table is renamed so that reading the configuration fails while the connection itself
    // stays up. It must get its name back before the fixture's own statements can use it.
    administrador()->ejecutar(QStringLiteral("RENAME TABLE configuracion TO configuracion_fuera"));
    ASSERT_TRUE(w->Timer1->disparar());
    EXPECT_EQ(w->Timer1->Interval(), 50000);
    EXPECT_TRUE(w->Timer1->Enabled());
    // The race stays and no box appears: one failed reading does not mean that the sale is closed,
    // and a message every time would interrupt the seller.
    EXPECT_EQ(w->Text_datos_V1[0]->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->Label_estado->text().isEmpty());
    EXPECT_TRUE(guion->mensajes().isEmpty());

    administrador()->ejecutar(QStringLiteral("RENAME TABLE configuracion_fuera TO configuracion"));
    // The sale is closed at the same time as the table returns, so the next tick proves that it
    // read new data and did not merely restore the interval.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 0"));
    ASSERT_TRUE(w->Timer1->disparar());
    EXPECT_EQ(w->Timer1->Interval(), 10000);
    EXPECT_EQ(w->Label_estado->text(), QStringLiteral("CERRADO"));
}

// The day summary's race list: all races, 01 to 16, the separator entry, 201 to 216. The
// separator is no race: searched, it leaves the boxes as they were. The chat button is there
// and does nothing.
TEST_F(VentanaTF, SummaryRaceListHoldsTheSeparatorAndNoButtonOffersAChat)
{
    boleto(1, 3);
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    QComboBox *c = w->Frame_CuadreFinal->Combo3;
    // One entry for all the races, 16, the separator and 16 more make 34. The races above 200
    // therefore begin at index 18.
    ASSERT_EQ(c->count(), 34);
    EXPECT_EQ(c->itemText(0), QStringLiteral("TODAS"));
    EXPECT_EQ(c->itemText(16), QStringLiteral("16"));
    EXPECT_EQ(c->itemText(17), QString(QChar(1)));
    EXPECT_EQ(c->itemText(18), QStringLiteral("201"));
    EXPECT_EQ(c->itemText(33), QStringLiteral("216"));

    w->rpt_menu_tsq->trigger();
    // The figure is kept before the search: 3 tables at 10 are 30. If the separator were taken as
    // a race, the search would put another figure in its place.
    const QString venta = w->Frame_CuadreFinal->Label_Resultados[0]->text();
    EXPECT_EQ(venta, regional::moneda(30));
    c->setCurrentIndex(17);
    w->Frame_CuadreFinal->bton_buscar->click();
    EXPECT_EQ(w->Frame_CuadreFinal->Label_Resultados[0]->text(), venta);

    // There is no chat with the server: no button offers one.
    for (const QPushButton *b : w->findChildren<QPushButton *>()) {
        SCOPED_TRACE(b->objectName().toStdString());
        // findChildren also looks inside the frames, so buttons in the window's panels are covered
        // by both checks.
        EXPECT_NE(b->toolTip(), QStringLiteral("Chat con el Servidor"));
        EXPECT_NE(b->text(), QStringLiteral("Chat"));
    }
}

// F1 shows the Ganadores window maximised; that window offers no way back here (its F3 does
// nothing), and showing this window again finds it as it was left.
TEST_F(VentanaTF, WinnersEntryShowsTheWinnersWindowWithNoWayBack)
{
    registrarPantallasGanadores();
    Sesion::actual().Sesion_nivel = QStringLiteral("Administrador");
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    // A half-typed entry is left on purpose, to see at the end that hiding the window does not
    // lose it.
    w->Text_Monto->setText(QStringLiteral("4"));
    w->win_menu_opciones->trigger();
    // existente() returns the window if there is one and does not create it. This proves that the
    // menu action opened it.
    auto *win = qobject_cast<ganadores::Form_Venta_WIN *>(
        pantallas::existente(QStringLiteral("Form_Venta_WIN")));
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_TRUE(win->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(w->isVisible());
    // The key has to reach an active window. Otherwise F3 could appear to do nothing simply
    // because nobody received it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    QTest::keyClick(win, Qt::Key_F3);
    EXPECT_TRUE(win->isVisible());
    EXPECT_FALSE(w->isVisible());
    pantallas::mostrar(QStringLiteral("Form_Venta_TF"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("4"));

    // A "TablaFija" seller has neither F1 nor F2 here, and their actions do nothing.
    win->Unload();
    Sesion::actual().Sesion_nivel = QStringLiteral("TablaFija");
    // Both windows are unloaded before the level takes effect: this one has to be built again for
    // its menus to change, and the other must be gone so that finding it later would mean it was
    // opened again.
    w->Unload();
    w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->win_menu_opciones->isVisible());
    EXPECT_FALSE(w->mc_menu_opciones->isVisible());
    // The actions are triggered directly, although they are hidden, because hiding an action does
    // not by itself stop it from running. The level must be checked inside it as well.
    w->win_menu_opciones->trigger();
    w->mc_menu_opciones->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Venta_WIN")), nullptr);
    EXPECT_EQ(pantallas::existente(QStringLiteral("form_Venta_MC")), nullptr);
}

// The window reaches the server through a relay that the test uses to cut the link.
class VentanaTFFallos : public VentanaTF
{
protected:
    // The base fixture starts first, with cn connected directly to the server. Then the settings
    // are pointed at the relay and the session connects again, so the window goes through it while
    // the test can still read the database when the link is cut.
    void SetUp() override
    {
        VentanaTF::SetUp();
        proxy = std::make_unique<ProxyPrueba>(servidor_prueba::puerto());
        Ajustes &a = Ajustes::instancia();
        a.fijar(QStringLiteral("servidor/puerto"), proxy->puerto());
        // Limits how long the window tries to find out what happened to two seconds, so that the
        // cases with the server out of reach end soon.
        a.fijar(QStringLiteral("servidor/plazo_verificacion_s"), 2);
        Sesion::actual().Conectar_Servidor();
    }
    // The sessions are closed while the relay still works, and it is destroyed afterwards. In the
    // other order they would be closing over a link that is already gone.
    void TearDown() override
    {
        VentanaTF::TearDown();
        proxy.reset();
    }

    std::unique_ptr<ProxyPrueba> proxy;
};

// The answer of the sale's commit is lost: the window asks the server again before it says
// anything. Recorded, the ticket prints as any sale; when the server cannot be asked, the
// ticket is named so that it is checked before the play is sold again.
TEST_F(VentanaTFFallos, ALostCommitAnswerIsFoundOutBeforeTheSellerIsTold)
{
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    guion->responder(Respuesta::Si);
    // The commit reaches the server and its answer does not come back. To the window this looks
    // just like a commit that failed, although the row is recorded.
    proxy->cortarTrasCommit();
    vender(w, QStringLiteral("2"), QStringLiteral("3"));
    EXPECT_EQ(proxy->cortesTrasCommit(), 1);
    const QString primero = cn->escalar(QStringLiteral("SELECT nu_boleto FROM tablafija"))
                                .aTexto();
    // The ticket and its code are in the table, so treating the lost answer as a failure would
    // lead the seller to sell the play twice.
    ASSERT_FALSE(primero.isEmpty());
    ASSERT_EQ(guion->cajas().size(), 1u); // the confirmation only
    ASSERT_EQ(impresoras->trabajos.size(), 1u);
    EXPECT_TRUE(impresoras->trabajos[0].bytes.contains(
        texto1252::codificar(QStringLiteral("BOLETO: ") + primero)));
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 1);

    guion->limpiar();
    guion->responder(Respuesta::Si);
    proxy->cortarTrasCommit();
    // New connections are refused too, so this time the window cannot ask and has to say that it
    // does not know. They are allowed again right after the sale.
    proxy->rechazar(true);
    vender(w, QStringLiteral("1"), QStringLiteral("4"));
    proxy->rechazar(false);
    const QString segundo = cn->escalar(QStringLiteral("SELECT nu_boleto FROM tablafija "
                                                       "ORDER BY numero DESC LIMIT 1"))
                                .aTexto();
    // The second ticket was recorded as well. The message must carry its code, since the seller
    // has no printed ticket to look at.
    ASSERT_NE(segundo, primero);
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("NO SE PUDO CONFIRMAR LA VENTA DEL BOLETO ") + segundo
                  + QStringLiteral(", VERIFIQUELO ANTES DE VENDER LA JUGADA DE NUEVO"));
    // Still the one job of the first sale: a ticket that could not be confirmed is not printed.
    EXPECT_EQ(impresoras->trabajos.size(), 1u);
}

// The answer of the last-ticket cancellation's commit is lost: found out, it is reported
// done once; when it cannot be found out the window says so, and the next F8 tells that it
// was done instead of cancelling the ticket before it.
TEST_F(VentanaTFFallos, ALostCancellationAnswerIsFoundOutAndNeverCancelsTwice)
{
    boleto(1, 2);
    Form_Venta_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    // The horses are 1, 3 and 4 in order of sale, so each check can tell by the horse which ticket
    // was cancelled.
    for (const char *caballo : {"3", "4"}) {
        guion->responder(Respuesta::Si);
        vender(w, QStringLiteral("1"), QLatin1String(caballo));
    }
    ASSERT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), 3);

    guion->limpiar();
    guion->escribir(QStringLiteral("error"));
    proxy->cortarTrasCommit();
    w->Anulacion_tf->trigger();
    EXPECT_EQ(proxy->cortesTrasCommit(), 1);
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    // The latest ticket, on horse 4, is gone. The window may report success only after finding
    // that out over a new connection.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija WHERE caballo = 4")), 0);
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 0);

    // Out of reach while checking: not said to be done, and not done twice.
    Form_Venta_TF::Anulacion_Permitida = 1;
    guion->escribir(QStringLiteral("error"));
    proxy->cortarTrasCommit();
    proxy->rechazar(true);
    w->Anulacion_tf->trigger();
    proxy->rechazar(false);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("NO SE PUDO CONFIRMAR LA ANULACION DEL "
                                                     "ULTIMO BOLETO, VERIFIQUELO DE NUEVO"));
    // The cancellation was done although it could not be confirmed: horse 3 is gone and only the
    // first ticket is left.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), 1);
    guion->escribir(QStringLiteral("error"));
    w->Anulacion_tf->trigger();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    // The ticket on horse 1 is still there. The second press reported the pending cancellation as
    // done, where starting a new one would have deleted this ticket.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM tablafija")), 1);
    // Three presses and two log rows: one for each ticket really cancelled.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf")), 2);
    // Once the pending cancellation is known to be done the permission is spent, so a further
    // press cannot reach the remaining ticket.
    EXPECT_EQ(Form_Venta_TF::Anulacion_Permitida, 0);
}

} // namespace
