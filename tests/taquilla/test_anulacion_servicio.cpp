/*
 * Runs the ticket cancellation service against a test database and checks the answer, the ticket
 * row and the log together. The fixture seeds two centres, their windows, three races and two
 * master codes. A test then inserts a ticket, fills a request, picks a rule set and calls the
 * service, or its interactive form through scripted dialogs. A successful cancellation must remove
 * the ticket and add one row to bitacora, and a refusal must leave the ticket in place. The tables
 * of cases share one database, so the reset steps in their loops matter as much as the cases.
 */
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"

#include "core/codigo_maestro.h"
#include "core/sesion.h"
#include "taquilla/anulacion.h"

#include <functional>
#include <thread>

using taquilla::Anulacion;
using taquilla::AnulacionBoletos;
using taquilla::PedidoAnulacion;
using taquilla::ReglasAnulacion;
using codigo_maestro::Codigo;
using R = Anulacion::Resultado;

namespace {

// Operating day shared by the configuration row, the recorded results and the tickets inserted by
// hand, so that they all fall on the same date.
const QDate Hoy(2026, 3, 14);
// Mixed letter case is needed here: one case sends this text through toUpper and expects a
// refusal, which would prove nothing with a code already in capitals.
const QString Maestra = QStringLiteral("Maestra-Prueba-1");
const QString Segunda = QStringLiteral("Segunda-Prueba-2");
// Order matters to the last test, which takes the first entry of a rule set's level list as the
// level of the person asking.
const QStringList NivelesAdmin = {QStringLiteral("Administrador Oculto"),
                                  QStringLiteral("Administrador")};

} // namespace

// Centres CH1 (window taq1) and CH2 (window taq2); races 1 to 3, the current race is 2.
class ServicioAnulacion : public PruebaBD
{
protected:
    // The base set-up has to run first, because the builder and the statements after it work
    // through cn. The configuration names race 2 as current, which gives the cases their earlier
    // race (1) and later race (3).
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy, .carrera = 2});
        b->centro({.grupo = QStringLiteral("CH2")});
        b->usuario({.usuario = QStringLiteral("taq2")});
        b->centro({.grupo = QStringLiteral("CH1")});
        b->usuario({.usuario = QStringLiteral("taq1")});
        // Race 7 is left out of the card on purpose of the cases: a ticket on it must be answered
        // with SinCarrera.
        for (int c = 1; c <= 3; ++c)
            b->carrera({.carrera = c, .caballos = 8});
        // Both codes are set so that a case can offer one place's code at the other and expect
        // ClaveIncorrecta, instead of merely sending an unknown text.
        codigo_maestro::fijar(Codigo::Principal, Maestra);
        codigo_maestro::fijar(Codigo::Segundo, Segunda);
    }

    // The statement must yield a single integer, and its text is read as Latin-1, so keep the SQL
    // plain ASCII and bind other values through p.
    qint64 contar(const char *sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(QString::fromLatin1(sql), p).aEntero();
    }
    // Reads the code back from the stored row, since the builder hands out the row number while
    // most requests identify a ticket by its code.
    QString codigoDe(qint64 numero)
    {
        return cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"),
                           {numero})
            .aTexto();
    }
    // Marks the race as processed on the card and touches no ticket. A case that needs a winner
    // must therefore set estatus and cobrado on its own ticket.
    void procesar(int carrera)
    {
        cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 5 WHERE carrera = ?"),
                     {carrera});
    }

    std::unique_ptr<Constructores> b;
};

// Every place that cancels, against the one service: who reaches which ticket, the current
// race, the master code over a processed race, and the tickets never cancelled.
TEST_F(ServicioAnulacion, EachPlaceThroughTheOneService)
{
    // The cases keep pointers to these rule sets, so they must stay alive, and in place, until the
    // loop has finished.
    const ReglasAnulacion ventanilla = ReglasAnulacion::ventanilla();
    const ReglasAnulacion gerencia = ReglasAnulacion::gerencia();
    const ReglasAnulacion express = ReglasAnulacion::administracion(NivelesAdmin,
                                                                     Codigo::Principal);
    // Differs from express just in the code it accepts. With race 1 processed, Segunda lets the
    // ticket go here and Maestra is refused, the reverse of express.
    const ReglasAnulacion porCodigo = ReglasAnulacion::administracion(NivelesAdmin,
                                                                       Codigo::Segundo);
    // Members have defaults, so a case names what differs from an accepted cancellation by an
    // Administrador with the reason "motivo". The cases use designated initialisers, which must
    // follow the declaration order; moving a member here breaks them.
    struct Caso
    {
        const char *nombre = nullptr;
        const ReglasAnulacion *reglas = nullptr;
        datos::Boleto boleto{};
        // The default does nothing, which lets the loop call it without testing for an empty
        // function.
        std::function<void()> preparar = [] {};
        QString motivo = QStringLiteral("motivo");
        QString clave{};
        QString nivel = QStringLiteral("Administrador");
        R esperado = R::Anulado;
        QString mensaje{};   // null: not checked
        QString motivoLog{}; // empty: the typed reason (when cancelled)
        // Selects whether the request carries the row number or the ticket code; the loop fills
        // one of the two.
        bool porNumero = false;
    };
    // Builds a step to be run later by the loop. The race is captured by value because the
    // parameter is gone by the time the step runs.
    const auto P = [&](int carrera) { return [this, carrera] { procesar(carrera); }; };
    const QString Gerente = QStringLiteral("Gerente");
    // One text covers several refusals: a ticket out of reach, an earlier race and a later race.
    // The cases tell them apart by the result, although a ticket out of reach also gives
    // CarreraAnterior.
    const QString NoSePuede = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR");
    // Sold for the current race, so its window and centre are what separates it from the tickets
    // these places accept.
    const datos::Boleto ajeno{.carrera = 2, .ch = QStringLiteral("taq2"),
                              .grupo = QStringLiteral("CH2")};
    // The ticket's estatus steers many outcomes. Under express, 1 with the master code is
    // cancelled, 2 is refused as Pagado even with that code, 3 is also Pagado, and 4 is cancelled
    // while its race is not processed. The window answers Retirado to that same 4. A change in the
    // order of the service's checks shows up here first.
    const std::vector<Caso> casos = {
        {.nombre = "window: own ticket of the current race", .reglas = &ventanilla,
         .boleto = {.carrera = 2}},
        {.nombre = "window: another window's ticket", .reglas = &ventanilla, .boleto = ajeno,
         .esperado = R::CarreraAnterior, .mensaje = NoSePuede},
        {.nombre = "window: a refund", .reglas = &ventanilla,
         .boleto = {.carrera = 2, .estatus = 4, .cobrado = 1}, .esperado = R::Retirado},
        {.nombre = "window: sales closed", .reglas = &ventanilla, .boleto = {.carrera = 2},
         .preparar = [&] {
             // Closes the sale for this case; the reset at the top of the next turn opens it
             // again.
             cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 0"));
         },
         .esperado = R::VentaCerrada,
         .mensaje = QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS")},
        {.nombre = "manager: own centre, current race", .reglas = &gerencia,
         .boleto = {.carrera = 2}, .nivel = Gerente},
        {.nombre = "manager: a reason of blanks is a reason", .reglas = &gerencia,
         .boleto = {.carrera = 2}, .motivo = QStringLiteral("   ")},
        {.nombre = "manager: another centre's ticket", .reglas = &gerencia, .boleto = ajeno,
         .nivel = Gerente, .esperado = R::CarreraAnterior, .mensaje = NoSePuede},
        {.nombre = "manager: an earlier race", .reglas = &gerencia, .boleto = {.carrera = 1},
         .nivel = Gerente, .esperado = R::CarreraAnterior, .mensaje = NoSePuede},
        {.nombre = "manager: a later race", .reglas = &gerencia, .boleto = {.carrera = 3},
         .nivel = Gerente, .esperado = R::CarreraPosterior, .mensaje = NoSePuede},
        {.nombre = "manager: level Supervisor", .reglas = &gerencia, .boleto = {.carrera = 2},
         .nivel = QStringLiteral("Supervisor"), .esperado = R::SinAcceso,
         .mensaje = QStringLiteral(" Usted no posee acceso a esta parte del sistema")},
        {.nombre = "manager: level Administrador Oculto", .reglas = &gerencia,
         .boleto = {.carrera = 2}, .nivel = QStringLiteral("Administrador Oculto"),
         .esperado = R::SinAcceso},
        {.nombre = "express: any centre, an earlier race", .reglas = &express,
         .boleto = {.carrera = 1, .ganadores = *Decimal::desdeTexto("2.5"),
                    .ch = QStringLiteral("taq2"), .grupo = QStringLiteral("CH2")}},
        {.nombre = "express: a refund of a race not processed", .reglas = &express,
         .boleto = {.carrera = 2, .estatus = 4, .cobrado = 1}},
        {.nombre = "express: processed race", .reglas = &express, .boleto = {.carrera = 1},
         .preparar = P(1), .esperado = R::Procesada,
         .mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE PROCESADA")},
        {.nombre = "express: processed race with the master code", .reglas = &express,
         .boleto = {.carrera = 1}, .preparar = P(1), .clave = Maestra,
         .motivoLog = QStringLiteral("ELIMINADO POR EL ADMIN")},
        {.nombre = "express: an unpaid winner with the master code", .reglas = &express,
         .boleto = {.carrera = 1, .estatus = 1, .cobrado = 9}, .preparar = P(1),
         .clave = Maestra, .motivoLog = QStringLiteral("ELIMINADO POR EL ADMIN")},
        {.nombre = "express: the other place's code", .reglas = &express,
         .boleto = {.carrera = 1}, .preparar = P(1), .clave = Segunda,
         .esperado = R::ClaveIncorrecta},
        {.nombre = "express: master code in another letter case", .reglas = &express,
         .boleto = {.carrera = 1}, .preparar = P(1), .clave = Maestra.toUpper(),
         .esperado = R::ClaveIncorrecta},
        {.nombre = "express: a paid winner, even with the master code", .reglas = &express,
         .boleto = {.carrera = 1, .estatus = 2, .cobrado = 9}, .preparar = P(1),
         .clave = Maestra, .esperado = R::Pagado,
         .mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, EL BOLETO YA FUE PAGADO")},
        {.nombre = "express: a paid refund", .reglas = &express,
         .boleto = {.carrera = 2, .estatus = 3, .cobrado = 1}, .esperado = R::Pagado},
        {.nombre = "express: the reason is a master code", .reglas = &express,
         .boleto = {.carrera = 2}, .motivo = Maestra, .esperado = R::MotivoEsCodigo},
        {.nombre = "express: the reason is the other master code", .reglas = &express,
         .boleto = {.carrera = 2}, .motivo = Segunda, .esperado = R::MotivoEsCodigo},
        {.nombre = "express: level Supervisor", .reglas = &express, .boleto = {.carrera = 2},
         .nivel = QStringLiteral("Supervisor"), .esperado = R::SinAcceso},
        {.nombre = "express: empty reason", .reglas = &express, .boleto = {.carrera = 2},
         .motivo = QStringLiteral(""), .esperado = R::SinMotivo,
         .mensaje = QStringLiteral("No se puede realizar la operación sin un motivo")},
        {.nombre = "express: a centre without its row", .reglas = &express,
         .boleto = {.carrera = 2, .grupo = QStringLiteral("CH9")}, .esperado = R::NoEncontrado,
         .mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO")},
        {.nombre = "express: a race without card rows", .reglas = &express,
         .boleto = {.carrera = 7}, .esperado = R::SinCarrera,
         .mensaje = QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO")},
        {.nombre = "by code: the second code over a processed race", .reglas = &porCodigo,
         .boleto = {.carrera = 1}, .preparar = P(1), .clave = Segunda,
         .motivoLog = QStringLiteral("ELIMINADO POR EL ADMIN")},
        {.nombre = "by code: the first code means nothing here", .reglas = &porCodigo,
         .boleto = {.carrera = 1}, .preparar = P(1), .clave = Maestra,
         .esperado = R::ClaveIncorrecta},
        {.nombre = "maintenance: by the ticket's number", .reglas = &express,
         .boleto = {.carrera = 3}, .porNumero = true},
    };
    // Refused tickets stay in ma_principal from one turn to the next, so checks inside the loop
    // must look for the ticket by number and not count the whole table.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Opens the sale, clears the processed mark on every race and empties the log, undoing
        // what the previous case did. Without the empty log, the count of 0 or 1 further down
        // would include older cancellations.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 0"));
        cn->ejecutar(QStringLiteral("DELETE FROM bitacora"));
        // Has to come after the reset, which would otherwise wipe out the closed sale or the
        // processed race that the case depends on.
        c.preparar();
        // A working copy: the window and centre are completed here, and the log row is later
        // compared with these completed values.
        datos::Boleto d = c.boleto;
        // A case that names no window or centre gets those of the person asking. The CH9 case sets
        // the centre alone, so its ticket still belongs to taq1.
        if (d.ch.isEmpty())
            d.ch = QStringLiteral("taq1");
        if (d.grupo.isEmpty())
            d.grupo = QStringLiteral("CH1");
        const qint64 numero = b->boleto(d);
        PedidoAnulacion p;
        if (c.porNumero)
            p.numero = numero;
        else
            p.codigo = codigoDe(numero);
        p.motivo = c.motivo;
        p.claveMaestra = c.clave;
        // The person asking is taq1 of CH1 in every turn; ownership varies on the ticket's side
        // alone.
        p.usuario = QStringLiteral("taq1");
        p.nivel = c.nivel.isEmpty() ? QStringLiteral("Administrador") : c.nivel;
        p.grupo = QStringLiteral("CH1");
        const Anulacion a = AnulacionBoletos(*cn, *c.reglas).anular(p);
        // Compared as integers so that a failure prints readable numbers, with the service's
        // message beside them.
        EXPECT_EQ(int(a.resultado), int(c.esperado)) << a.mensaje.toStdString();
        // Tests for null and not for empty: an empty but non-null text in a case would demand an
        // empty message.
        if (!c.mensaje.isNull()) {
            EXPECT_EQ(a.mensaje, c.mensaje);
        }
        // One flag drives both sides of the check: cancelled means ticket gone and one log row,
        // refused means ticket kept and no log row.
        const bool anulado = c.esperado == R::Anulado;
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ma_principal WHERE numero = ?", {numero}),
                  anulado ? 0 : 1);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM bitacora"), anulado ? 1 : 0);
        if (anulado) {
            // The columns are read by position below, so the order of this list and the indexes 0
            // to 7 must change together.
            const auto r = cn->consultar(QStringLiteral(
                "SELECT numero, ganadores, taquilla, grupo, estatus, motivo, usuario, "
                "tipo_motivo FROM bitacora"));
            // Stops the test here if the log is empty, before the first row is accessed.
            ASSERT_EQ(r.filas.size(), 1u);
            const auto &f = r.filas[0];
            EXPECT_EQ(f[0].aEntero(), numero);
            EXPECT_EQ(f[1].aDecimal(), d.ganadores);
            EXPECT_EQ(f[2].aTexto(), d.ch);
            EXPECT_EQ(f[3].aTexto(), d.grupo);
            // The log holds 5 whatever the ticket carried: the unpaid winner had 1 and the refund
            // had 4, and both are logged as 5.
            EXPECT_EQ(f[4].aEntero(), 5);
            // When a code opened a processed race, the log holds "ELIMINADO POR EL ADMIN" in place
            // of the typed "motivo". Otherwise the typed text is kept as it is, the three blanks
            // included.
            EXPECT_EQ(f[5].aTexto(), c.motivoLog.isEmpty() ? c.motivo : c.motivoLog);
            // This is who cancelled, not who sold: for the CH2 ticket cancelled by express,
            // taquilla is taq2 while usuario is taq1.
            EXPECT_EQ(f[6].aTexto(), QStringLiteral("taq1"));
            EXPECT_EQ(f[7].aTexto(), QStringLiteral("ANULADO"));
        }
        // No master code is ever stored anywhere.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM bitacora WHERE motivo IN (?, ?)",
                         {Maestra, Segunda}),
                  0);
    }
}

// The check before the confirmation writes nothing and names the ticket.
TEST_F(ServicioAnulacion, ReviewNamesTheTicketAndWritesNothing)
{
    // Race 1 and centre CH2 show that the administration rules review a ticket outside the current
    // race, and the request below names no centre at all.
    const qint64 numero = b->boleto({.carrera = 1, .caballo = 6,
                                     .ganadores = *Decimal::desdeTexto("2.5"),
                                     .ch = QStringLiteral("taq2"),
                                     .grupo = QStringLiteral("CH2")});
    PedidoAnulacion p;
    p.codigo = codigoDe(numero);
    p.motivo = QStringLiteral("motivo");
    p.usuario = QStringLiteral("admin");
    p.nivel = QStringLiteral("Administrador");
    AnulacionBoletos s(*cn, ReglasAnulacion::administracion(NivelesAdmin, Codigo::Principal));
    // Takes the same kind of request as a cancellation but ends in Revisado, with an empty message
    // and the ticket and its centre filled in for the confirmation text.
    const Anulacion a = s.revisar(p);
    EXPECT_EQ(a.resultado, R::Revisado);
    EXPECT_TRUE(a.mensaje.isEmpty());
    EXPECT_EQ(a.boleto.numero, numero);
    // The centre's name is returned, not its group code CH2.
    EXPECT_EQ(a.centro, QStringLiteral("Centro CH2"));
    // Compared character by character. The stake 2.5 is written with a decimal comma as 2,5, and
    // the carriage returns and the dots at both ends belong to the text.
    EXPECT_EQ(taquilla::textoConfirmacion(a),
              QStringLiteral(".\r\r\rBOLETO PERTENECE AL HIPICO : Centro CH2\r\r\rPOR UN MONTO "
                             "DE  2,5  GANADORES\r\rAL CABALLO: 6\r\rEN LA CARRERA N#: 1 \r\r."));
    // Counting whole tables works here because this test inserts a single ticket.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ma_principal"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM bitacora"), 0);
}

// Two administrators confirm the same ticket and cancel it at once: one cancels it, the
// other is told it is gone, and the log holds one row.
TEST_F(ServicioAnulacion, ConcurrentDoubleCancellationLogsOnce)
{
    const qint64 numero = b->boleto({.carrera = 2});
    // Read once before the threads start, so that both requests carry the same code and the
    // fixture's connection stays out of the race.
    const QString codigo = codigoDe(numero);
    const ReglasAnulacion reglas = ReglasAnulacion::administracion(NivelesAdmin,
                                                                   Codigo::Principal);
    Anulacion a1, a2;
    // Runs on each thread with a connection of its own. Each call writes to a different Anulacion,
    // so no lock is needed as long as the results are read after both joins.
    const auto anular = [&](Anulacion &a, const QString &usuario) {
        auto c = otraConexion();
        PedidoAnulacion p;
        p.codigo = codigo;
        p.motivo = QStringLiteral("motivo");
        p.usuario = usuario;
        p.nivel = QStringLiteral("Administrador");
        // The second argument is the ticket number already confirmed. With it, the slower request
        // is expected to end in Desaparecido once the row has gone.
        a = AnulacionBoletos(*c, reglas).anular(p, numero);
    };
    // The results need std::ref because std::thread copies its arguments, and a copy would not
    // bind to the lambda's non-const reference.
    std::thread t1(anular, std::ref(a1), QStringLiteral("admin1"));
    std::thread t2(anular, std::ref(a2), QStringLiteral("admin2"));
    t1.join();
    t2.join();

    // Either thread may win, so the two results are compared as a set without order.
    const std::multiset<int> resultados{int(a1.resultado), int(a2.resultado)};
    EXPECT_EQ(resultados, (std::multiset<int>{int(R::Anulado), int(R::Desaparecido)}));
    // Picks the slower request by its result; its message must tell the user that someone else
    // cancelled the ticket.
    const Anulacion &perdio = a1.resultado == R::Desaparecido ? a1 : a2;
    EXPECT_EQ(perdio.mensaje,
              QStringLiteral("EL BOLETO YA NO EXISTE, OTRO USUARIO LO ANULO MIENTRAS TANTO"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM bitacora"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ma_principal"), 0);
}

// The ticket maintenance holds the ticket's number: only the reason is asked.
TEST_F(ServicioAnulacion, MaintenanceByNumberAsksOnlyTheReason)
{
    // Race 3 comes after the current race 2, and the administration rules must still accept it.
    const qint64 numero = b->boleto({.carrera = 3});
    // The interactive call is given no user and no connection, so the shared session is cleared
    // and then filled before it.
    Sesion::reiniciar();
    Sesion &s = Sesion::actual();
    s.Sesion_usuario = QStringLiteral("admin");
    s.Sesion_nivel = QStringLiteral("Administrador");
    s.Conectar_Servidor();
    DialogosGuion &guion = DialogosGuion::instalar();
    // The answer is queued beforehand, because the call below shows its boxes and returns when
    // everything is over.
    guion.escribir(QStringLiteral("duplicado"));
    EXPECT_TRUE(taquilla::anularInteractivo(
        ReglasAnulacion::administracion(NivelesAdmin, Codigo::Principal), {.numero = numero}));
    // Exactly two boxes: the question for the reason and the success notice. Any further question,
    // such as one for the code, would raise the count.
    EXPECT_EQ(guion.cajas().size(), 2u);
    EXPECT_EQ(guion.cajas().front().texto,
              QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO ") + QString::number(numero));
    EXPECT_EQ(guion.ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM bitacora WHERE numero = ? AND motivo = 'duplicado'",
                     {numero}),
              1);
    // The session is shared by the process, so it is cleared again for the tests that follow.
    Sesion::reiniciar();
}

// A race whose result is recorded (its sale opened again since, the Tabla Fija race unlocked)
// has no ticket cancelled, winner or not, at any place of any bet kind: only a place's code
// lets one go. Macuare: the day's final result.
TEST_F(ServicioAnulacion, NoPlaceCancelsATicketOfARaceWithItsResult)
{
    using A = ReglasAnulacion::Alcance;
    // Decides which table receives the ticket, how its code is built and which column the final
    // count searches.
    enum class Clase { Ganadores, TablaFija, Macuare };
    const QStringList gerentes{QStringLiteral("Gerente")};
    // The rule sets are named variables because the cases point at them and the loop recognises
    // tfNumero by its address.
    const ReglasAnulacion ventanilla = ReglasAnulacion::ventanilla();
    const ReglasAnulacion gerencia = ReglasAnulacion::gerencia();
    const ReglasAnulacion consola = ReglasAnulacion::gerenciaGanadores(A::Centro, gerentes);
    const ReglasAnulacion mesa = ReglasAnulacion::gerenciaGanadores(A::Centros, gerentes);
    const ReglasAnulacion express = ReglasAnulacion::administracion(NivelesAdmin,
                                                                     Codigo::Principal);
    const ReglasAnulacion tfConsola = ReglasAnulacion::gerenciaTablaFija(gerentes);
    const ReglasAnulacion tfVentanilla = ReglasAnulacion::tablaFija();
    const ReglasAnulacion tfNumero = ReglasAnulacion::administracionTF(NivelesAdmin, false);
    const ReglasAnulacion tfCodigo = ReglasAnulacion::administracionTF(NivelesAdmin, true);
    const ReglasAnulacion mc = ReglasAnulacion::macuare();
    const ReglasAnulacion mcConsola = ReglasAnulacion::gerenciaMacuare(A::Centro, gerentes);
    // Filled by position, so the order of members is fixed by the table below. The code comes last
    // and may be left out.
    struct Caso
    {
        const char *nombre;
        const ReglasAnulacion *reglas;
        Clase clase;
        int estatus;
        R esperado;
        QString clave{};
    };
    // In Tabla Fija the window answers a winner with Ganador and a loser with Procesada, while the
    // console answers Procesada to both. A master code helps just where the case expects Anulado;
    // at the Tabla Fija console the same Maestra changes nothing.
    const Caso casos[] = {
        {"window", &ventanilla, Clase::Ganadores, 0, R::Procesada},
        {"main menu", &gerencia, Clase::Ganadores, 0, R::Procesada},
        {"console", &consola, Clase::Ganadores, 0, R::Procesada},
        {"desk", &mesa, Clase::Ganadores, 0, R::Procesada},
        {"administration", &express, Clase::Ganadores, 0, R::Procesada},
        {"administration, the master code lets it go", &express, Clase::Ganadores, 0,
         R::Anulado, Maestra},
        {"TF console, a winner", &tfConsola, Clase::TablaFija, 1, R::Procesada},
        {"TF console, a loser", &tfConsola, Clase::TablaFija, 0, R::Procesada},
        {"TF console, the master code only marks the reason", &tfConsola, Clase::TablaFija, 1,
         R::Procesada, Maestra},
        {"TF window, a loser", &tfVentanilla, Clase::TablaFija, 0, R::Procesada},
        {"TF window, a winner", &tfVentanilla, Clase::TablaFija, 1, R::Ganador},
        {"TF administration by number, a winner", &tfNumero, Clase::TablaFija, 1,
         R::Procesada},
        {"TF administration by code, a loser", &tfCodigo, Clase::TablaFija, 0, R::Procesada},
        {"TF administration, its code lets it go", &tfCodigo, Clase::TablaFija, 0, R::Anulado,
         Segunda},
        {"Macuare administration", &mc, Clase::Macuare, 0, R::Procesada},
        {"Macuare console", &mcConsola, Clase::Macuare, 0, R::Procesada},
    };
    // Opens the sales and grants the permissions, so that the recorded result is what remains to
    // refuse a ticket.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1, venta_tf = 1, "
                                "venta_macuare = 1, permitiranulartf = 1"));
    cn->ejecutar(QStringLiteral("UPDATE grupos SET gerente_eliminar = 1"));
    // The results, as each processing records them, then taken back by opening the sales
    // again; the cards keep nothing that stops a sale.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 0, bloqueotf = 0"));
    // Records a result and takes it back for each game. The cases still expect Procesada
    // afterwards, so the refusal must not depend on the sale being closed.
    for (const auto juego : {resultados::Juego::Ganadores, resultados::Juego::TablaFija}) {
        resultados::registrar(*cn, juego, Hoy, 2);
        resultados::deshacer(*cn, juego, Hoy, 2);
    }
    // Macuare has no race, so a row for the day and centre plays the part of the result. It is not
    // settled (liquidado 0) and must be enough for a refusal.
    cn->ejecutar(QStringLiteral("INSERT INTO macuares_final (fecha, grupo, liquidado) "
                                "VALUES (?, 'CH1', 0)"),
                 {Hoy});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QString codigo;
        qint64 numero = 0;
        QString tabla = QStringLiteral("ma_principal");
        if (c.clase == Clase::Ganadores) {
            numero = b->boleto({.carrera = 2, .ch = QStringLiteral("taq1"),
                                .grupo = QStringLiteral("CH1"), .estatus = c.estatus});
            codigo = codigoDe(numero);
        } else if (c.clase == Clase::TablaFija) {
            tabla = QStringLiteral("tablafija");
            // RETURNING hands back the generated number, which the code needs. The prize follows
            // the status: 80 for a winner (1), 0 otherwise.
            numero = cn->escalar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, "
                                                "monto, ch, grupo, hora, fecha, estatus, "
                                                "cobrado) VALUES (2, 4, 1, 10, 'taq1', 'CH1', "
                                                "'13:05:00', ?, ?, ?) RETURNING numero"),
                                 {Hoy, c.estatus, c.estatus == 1 ? 80 : 0})
                         .aEntero();
            // The code contains the row's own number, so it can be written only after the insert:
            // number 12 gives "712".
            codigo = QStringLiteral("7") + QString::number(numero);
            cn->ejecutar(QStringLiteral("UPDATE tablafija SET nu_boleto = ? WHERE numero = ?"),
                         {codigo, numero});
        } else {
            tabla = QStringLiteral("macuares");
            numero = cn->escalar(QStringLiteral("INSERT INTO macuares (v1, monto, fecha, "
                                                "taquilla, grupo, estatus, combinacion) "
                                                "VALUES (1, 20, ?, 'taq1', 'CH1', ?, 101) "
                                                "RETURNING numero"),
                                 {Hoy, c.estatus})
                         .aEntero();
            // Built the same way with another first digit and stored in boleto, the code column of
            // this table: number 12 gives "512".
            codigo = QStringLiteral("5") + QString::number(numero);
            cn->ejecutar(QStringLiteral("UPDATE macuares SET boleto = ? WHERE numero = ?"),
                         {codigo, numero});
        }
        PedidoAnulacion p;
        // This rule set is asked by number; the others are asked by code.
        if (c.reglas == &tfNumero)
            p.numero = numero;
        else
            p.codigo = codigo;
        p.motivo = QStringLiteral("vendido por error");
        p.claveMaestra = c.clave;
        p.usuario = QStringLiteral("taq1");
        // Uses a level that the rule set itself accepts, so that no case is refused for its level
        // before the result is looked at.
        p.nivel = c.reglas->niveles.isEmpty() ? QStringLiteral("Administrador")
                                              : c.reglas->niveles.front();
        p.grupo = QStringLiteral("CH1");
        // The centre is given both alone and as a list, since the rule sets include one with scope
        // Centro and one with Centros.
        p.grupos = QStringList{QStringLiteral("CH1")};
        const Anulacion a = AnulacionBoletos(*cn, *c.reglas).anular(p);
        EXPECT_EQ(int(a.resultado), int(c.esperado)) << a.mensaje.toStdString();
        // Every outcome must say something to the user, a successful cancellation included.
        EXPECT_FALSE(a.mensaje.isEmpty());
        const QString columna = c.clase == Clase::Macuare ? QStringLiteral("boleto")
                                                           : QStringLiteral("nu_boleto");
        // Table and column names cannot be bound as parameters, so they are placed in the text
        // from the constants above; the code itself is bound.
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                  .arg(tabla, columna),
                              {codigo})
                      .aEntero(),
                  c.esperado == R::Anulado ? 0 : 1);
        // Leaves the table empty for the next case, whether or not the ticket was cancelled.
        cn->ejecutar(QStringLiteral("DELETE FROM %1").arg(tabla));
    }
}
