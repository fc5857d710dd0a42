// Cancelling Ganadores, Tabla Fija and Macuare tickets from the centre console and the
// subgroup desk: the managers' rules on the one cancellation service, its log rows, the
// master code in its masked box, concurrent cancellations, and both screens driven.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "core/codigo_maestro.h"
#include "gerencia/anulacion_gerencia.h"
#include "gerencia/consola_gerencia.h"
#include "taquilla/anulacion.h"

#include <QGroupBox>
#include <QTest>

#include <functional>
#include <set>
#include <thread>

using codigo_maestro::Codigo;
using gerencia::ConsolaGerencia;
using taquilla::Anulacion;
using taquilla::AnulacionBoletos;
using taquilla::PedidoAnulacion;
using taquilla::ReglasAnulacion;
using R = Anulacion::Resultado;

namespace {

// Tickets and races share this date; a ticket dated otherwise would not match the races that SetUp
// creates.
const QDate Hoy(2026, 12, 16);
// Two different codes, stored in SetUp as the principal and the second one. The cases need both:
// only the principal is accepted in the master-code box, while either is refused as a reason.
const QString Maestra = QStringLiteral("Maestra-Gerencia-1");
const QString Segunda = QStringLiteral("Segunda-Gerencia-2");
const QString NoSePuede = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR");
const QString NoSeEncuentraTF = QStringLiteral(
    "EL BOLETO NO SE PUEDE ANULAR, NO SE ENCUENTRA Ó PERTENECE A UNA CARRERA ANTERIOR");
const QString Cerrada = QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS");
// The leading blank belongs to the text, since messages are compared whole.
const QString SinAcceso = QStringLiteral(" Usted no posee acceso a esta parte del sistema");
const QString Exito = QStringLiteral("BOLETO ANULADO CON EXITO");

enum class Juego { Ganadores, TablaFija, Macuare };

// Centres CH1 and CH2 form the subgroup SG1, CH3 is of SG2; the current race is 3 of races
// 1 to 4; every sale is open and the centres let their managers cancel.
class AnulacionGerencia : public PrincipalBD
{
protected:
    // Runs before each test. The base comes first because the builder and the statements below
    // work on its connection cn, and the codes are stored last so that each test starts with the
    // same two.
    void SetUp() override
    {
        PrincipalBD::SetUp();
        b = std::make_unique<Constructores>(cn);
        registrarPantallasGerencia();
        cambiarConfiguracion(QStringLiteral("venta_ganadores = 1, venta_tf = 1, "
                                            "venta_macuare = 1, permitiranulartf = 1"));
        // Without a WHERE this reaches each centre present at this moment. CH3 is created
        // afterwards for that reason: placed before this statement it would be moved into SG1, and
        // the cases about another subgroup would lose their meaning.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'SG1', ganadores = 1, "
                                    "gerente_eliminar = 1"));
        // Its cancellation switch is on like that of the others, so a refusal for a CH3 ticket
        // comes from its subgroup and not from the switch.
        b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres"),
                   .subgrupo = QStringLiteral("SG2"),
                   .otras = {{QStringLiteral("gerente_eliminar"), 1}}});
        b->subgrupo({.subgrupo = QStringLiteral("SG1")});
        for (int c = 1; c <= 4; ++c)
            b->carrera({.fecha = Hoy, .carrera = c, .caballos = 8});
        s.Sesion_subgrupo = QStringLiteral("SG1");
        s.Sesion_subgrupo_nombre = QStringLiteral("Grupo SG1");
        s.Abrir_Grupos();
        codigo_maestro::fijar(Codigo::Principal, Maestra);
        codigo_maestro::fijar(Codigo::Segundo, Segunda);
    }

    // A ticket of the kind; gives its code.
    QString boleto(Juego j, const char *grupo = "CH1", int carrera = 3, int estatus = 0,
                   int cobrado = 0)
    {
        // Each branch inserts one row and returns the code as text, the form in which a user would
        // type it. The defaults describe a ticket that can be cancelled: centre CH1, current race,
        // estatus 0, nothing in cobrado.
        const QString g = QString::fromLatin1(grupo);
        if (j == Juego::Ganadores) {
            const qint64 n = b->boleto({.carrera = carrera, .caballo = 2,
                                        .ganadores = *Decimal::desdeTexto("2.5"),
                                        .ch = QStringLiteral("taq1"), .grupo = g, .fecha = Hoy,
                                        .estatus = estatus, .cobrado = cobrado});
            // The builder returns the row number, not the ticket code, so the code is read back
            // from the row.
            return cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                              "WHERE numero = ?"),
                               {n})
                .aTexto();
        }
        if (j == Juego::TablaFija) {
            // The fixed values here (horse 4, 3 tablas, monto 150, 13:05:00) reappear in the log
            // row expected by ManagersRulesOnTheOneService; change both together.
            const qint64 n = cn->escalar(
                                   QStringLiteral("INSERT INTO tablafija (carrera, caballo, "
                                                  "tablas, monto, ch, grupo, hora, fecha, "
                                                  "estatus, cobrado) VALUES (?, 4, 3, 150, "
                                                  "'taq1', ?, '13:05:00', ?, ?, ?) "
                                                  "RETURNING numero"),
                                   {carrera, g, Hoy, estatus, cobrado})
                                 .aEntero();
            // The code contains the number the database assigns, so it can only be written after
            // the insert: number 12 gives code 712. The value returned below is built by the same
            // rule and must stay in step with it.
            cn->ejecutar(QStringLiteral("UPDATE tablafija SET nu_boleto = CONCAT('7', numero) "
                                        "WHERE numero = ?"),
                         {n});
            return QStringLiteral("7") + QString::number(n);
        }
        // This insert takes neither carrera nor cobrado, so a case that sets them for a Macuare
        // ticket changes nothing. The code is made as for Tabla Fija but begins with 5: number 12
        // gives 512.
        const qint64 n = cn->escalar(QStringLiteral("INSERT INTO macuares (v1, monto, fecha, "
                                                    "taquilla, grupo, estatus, combinacion) "
                                                    "VALUES (1, 20, ?, 'taq1', ?, ?, 101) "
                                                    "RETURNING numero"),
                                     {Hoy, g, estatus})
                             .aEntero();
        cn->ejecutar(QStringLiteral("UPDATE macuares SET boleto = CONCAT('5', numero) "
                                    "WHERE numero = ?"),
                     {n});
        return QStringLiteral("5") + QString::number(n);
    }

    qint64 contar(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aEntero();
    }
    // Tells whether a ticket is still stored: a cancellation deletes the row, so 0 means cancelled
    // and 1 means untouched.
    qint64 quedan(Juego j, const QString &codigo)
    {
        switch (j) {
        case Juego::Ganadores:
            return contar(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE nu_boleto = ?"),
                          {codigo});
        case Juego::TablaFija:
            return contar(QStringLiteral("SELECT COUNT(*) FROM tablafija WHERE nu_boleto = ?"),
                          {codigo});
        // Leaves the switch for the return at the end, so the function returns a value on each
        // path without a default label, and a compiler can still warn when a new Juego is not
        // handled.
        case Juego::Macuare:
            break;
        }
        return contar(QStringLiteral("SELECT COUNT(*) FROM macuares WHERE boleto = ?"), {codigo});
    }
    // Adds up both logs, so a row written to the wrong one is counted too. Macuare cancellations
    // are expected to add to neither.
    qint64 registros()
    {
        return contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM bitacora) + "
                                     "(SELECT COUNT(*) FROM bitacora_tf)"));
    }

    // The level is placed in the session before the screen is shown, so the screen already opens
    // under it. The result is null if the screen is not a ConsolaGerencia, which is why callers
    // assert on it before use.
    ConsolaGerencia *abrir(const char *nombre, const char *nivel)
    {
        s.Sesion_nivel = QString::fromLatin1(nivel);
        return qobject_cast<ConsolaGerencia *>(pantallas::mostrar(QString::fromLatin1(nombre)));
    }

    std::unique_ptr<Constructores> b;
};

} // namespace

// The managers' rules of each kind and screen against the one service, with the log row.
TEST_F(AnulacionGerencia, ManagersRulesOnTheOneService)
{
    using A = ReglasAnulacion::Alcance;
    // The two lists do not overlap in the levels tried below: the console accepts Gerente and
    // refuses Socio, the desk the reverse.
    const QStringList consola = gerencia::nivelesAnulacion(gerencia::Variante::Consola);
    const QStringList mesa = gerencia::nivelesAnulacion(gerencia::Variante::Mesa);
    // Centro limits a manager to the centre in the request, Centros to the list of centres in it.
    // Tabla Fija has a single rule set, used by both screens, and it stays within the own centre.
    const ReglasAnulacion winConsola = ReglasAnulacion::gerenciaGanadores(A::Centro, consola);
    const ReglasAnulacion winMesa = ReglasAnulacion::gerenciaGanadores(A::Centros, mesa);
    const ReglasAnulacion tf = ReglasAnulacion::gerenciaTablaFija(consola);
    const ReglasAnulacion mcConsola = ReglasAnulacion::gerenciaMacuare(A::Centro, consola);
    const ReglasAnulacion mcMesa = ReglasAnulacion::gerenciaMacuare(A::Centros, mesa);
    // Returns a step to run later, when its case comes up, instead of changing the configuration
    // while the table is being built. Only the pointer is captured, so the argument must be a
    // string that lives on, such as a literal.
    const auto conf = [this](const char *cambio) {
        return [this, cambio] { cambiarConfiguracion(QString::fromLatin1(cambio)); };
    };
    const auto procesada = [this] {
        cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 5, win = 5 "
                                    "WHERE carrera = 3"));
    };
    // The Tabla Fija result of race 3 as its processing records it, then its sale opened
    // again.
    const auto resultadoTF = [this] {
        // The undo has to follow the recording. The case that uses this expects R::Procesada and
        // not R::VentaCerrada, so it shows that the recorded result itself stops the cancellation
        // even after the undo.
        resultados::registrar(*cn, resultados::Juego::TablaFija, Hoy, 3);
        resultados::deshacer(*cn, resultados::Juego::TablaFija, Hoy, 3);
    };
    // One row of the table below. The defaults describe a cancellation that succeeds at the
    // console, so each case names only what differs from it. Designated initialisers must follow
    // the order of declaration, so a new field's position decides where cases may set it.
    struct Caso
    {
        const char *nombre = nullptr;
        const ReglasAnulacion *reglas = nullptr;
        Juego juego = Juego::Ganadores;
        const char *grupo = "CH1";
        int carrera = 3;
        int estatus = 0;
        int cobrado = 0;
        std::function<void()> preparar = [] {};
        QString motivo = QStringLiteral("vendido por error");
        QString clave{};
        QString nivel = QStringLiteral("Gerente");
        R esperado = R::Anulado;
        // Null and empty differ here: a case that leaves this out skips the comparison, while an
        // empty but non-null text would demand an empty message.
        QString mensaje{}; // null: not checked
        QString motivoLog{}; // empty: the typed reason
    };
    // The order of the cases carries no meaning, because the loop below restores the shared state
    // before each one. A case that alters a further table or switch in preparar needs that
    // restored in the loop as well.
    const std::vector<Caso> casos = {
        {.nombre = "console: own centre, current race", .reglas = &winConsola,
         .mensaje = Exito},
        {.nombre = "console: a reason of blanks is a reason", .reglas = &winConsola,
         .motivo = QStringLiteral("  ")},
        {.nombre = "console: the reason ANULADO of pedir_motivo 0", .reglas = &winConsola,
         .motivo = QStringLiteral("ANULADO")},
        {.nombre = "console: another centre", .reglas = &winConsola, .grupo = "CH2",
         .esperado = R::CarreraAnterior, .mensaje = NoSePuede},
        {.nombre = "console: an earlier race", .reglas = &winConsola, .carrera = 2,
         .esperado = R::CarreraAnterior, .mensaje = NoSePuede},
        {.nombre = "console: a processed race, no override", .reglas = &winConsola,
         .preparar = procesada, .esperado = R::Procesada,
         .mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE PROCESADA")},
        {.nombre = "console: sales closed", .reglas = &winConsola,
         .preparar = conf("venta_ganadores = 0"), .esperado = R::VentaCerrada,
         .mensaje = Cerrada},
        {.nombre = "console: a refund to pay", .reglas = &winConsola, .estatus = 4,
         .cobrado = 5},
        {.nombre = "console: a paid refund", .reglas = &winConsola, .estatus = 3, .cobrado = 5,
         .esperado = R::Pagado},
        {.nombre = "console: a paid winner", .reglas = &winConsola, .estatus = 2, .cobrado = 9,
         .preparar = procesada, .esperado = R::Pagado},
        {.nombre = "console: empty reason", .reglas = &winConsola, .motivo = QString(),
         .esperado = R::SinMotivo,
         .mensaje = QStringLiteral("No se puede realizar la operación sin un motivo")},
        {.nombre = "console: the master code as the reason", .reglas = &winConsola,
         .motivo = Maestra, .esperado = R::MotivoEsCodigo,
         .mensaje = QStringLiteral("EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, EL BOLETO NO SE "
                                   "ANULO")},
        {.nombre = "console: the other code as the reason", .reglas = &winConsola,
         .motivo = Segunda, .esperado = R::MotivoEsCodigo},
        {.nombre = "console: level Socio", .reglas = &winConsola,
         .nivel = QStringLiteral("Socio"), .esperado = R::SinAcceso, .mensaje = SinAcceso},
        {.nombre = "console: manager cancellations switched off", .reglas = &winConsola,
         .preparar = [this] {
             // Only the centre of the request is switched off; CH2 and CH3 keep theirs.
             cn->ejecutar(QStringLiteral("UPDATE grupos SET gerente_eliminar = 0 "
                                         "WHERE grupo = 'CH1'"));
         },
         .esperado = R::SinAcceso},
        {.nombre = "desk: another centre of the subgroup", .reglas = &winMesa, .grupo = "CH2",
         .nivel = QStringLiteral("Socio")},
        {.nombre = "desk: a centre of another subgroup", .reglas = &winMesa, .grupo = "CH3",
         .nivel = QStringLiteral("Socio"), .esperado = R::CarreraAnterior, .mensaje = NoSePuede},
        {.nombre = "desk: level Gerente", .reglas = &winMesa, .esperado = R::SinAcceso},
        {.nombre = "TF: own centre, current race", .reglas = &tf, .juego = Juego::TablaFija},
        {.nombre = "TF: another centre of the subgroup", .reglas = &tf,
         .juego = Juego::TablaFija, .grupo = "CH2", .esperado = R::CarreraAnterior,
         .mensaje = NoSeEncuentraTF},
        {.nombre = "TF: an earlier race", .reglas = &tf, .juego = Juego::TablaFija,
         .carrera = 2, .esperado = R::CarreraAnterior, .mensaje = NoSeEncuentraTF},
        // The Tabla Fija result recorded, the sale open again: no ticket of the race goes.
        {.nombre = "TF: after the result, an unpaid winner", .reglas = &tf,
         .juego = Juego::TablaFija, .estatus = 1, .cobrado = 300,
         .preparar = resultadoTF, .esperado = R::Procesada,
         .mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE PROCESADA")},
        {.nombre = "TF: the Winners result alone stops nothing", .reglas = &tf,
         .juego = Juego::TablaFija, .preparar = procesada},
        {.nombre = "TF: a paid ticket", .reglas = &tf, .juego = Juego::TablaFija, .estatus = 2,
         .cobrado = 300, .esperado = R::Pagado},
        {.nombre = "TF: the master code in its box marks the reason", .reglas = &tf,
         .juego = Juego::TablaFija, .clave = Maestra,
         .motivoLog = QStringLiteral("ELIMINADO POR EL ADMIN")},
        {.nombre = "TF: the master code skips no check", .reglas = &tf,
         .juego = Juego::TablaFija, .carrera = 2, .clave = Maestra,
         .esperado = R::CarreraAnterior},
        {.nombre = "TF: the other code in the box", .reglas = &tf, .juego = Juego::TablaFija,
         .clave = Segunda, .esperado = R::ClaveIncorrecta},
        {.nombre = "TF: the master code as the reason", .reglas = &tf,
         .juego = Juego::TablaFija, .motivo = Maestra, .esperado = R::MotivoEsCodigo,
         .mensaje = QStringLiteral("EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, ESCRIBALA EN SU "
                                   "PROPIA CASILLA. EL BOLETO NO SE ANULO")},
        {.nombre = "TF: sales closed", .reglas = &tf, .juego = Juego::TablaFija,
         .preparar = conf("venta_tf = 0"), .esperado = R::VentaCerrada, .mensaje = Cerrada},
        {.nombre = "TF: cancellation switched off", .reglas = &tf, .juego = Juego::TablaFija,
         .preparar = conf("permitiranulartf = 0"), .esperado = R::SinAcceso},
        {.nombre = "MC console: own centre, any race", .reglas = &mcConsola,
         .juego = Juego::Macuare, .motivo = QString(), .mensaje = Exito},
        {.nombre = "MC console: another centre", .reglas = &mcConsola, .juego = Juego::Macuare,
         .grupo = "CH2", .motivo = QString(), .esperado = R::NoEncontrado,
         .mensaje = NoSePuede},
        {.nombre = "MC desk: another centre of the subgroup", .reglas = &mcMesa,
         .juego = Juego::Macuare, .grupo = "CH2", .motivo = QString(),
         .nivel = QStringLiteral("Socio")},
        {.nombre = "MC desk: a centre of another subgroup", .reglas = &mcMesa,
         .juego = Juego::Macuare, .grupo = "CH3", .motivo = QString(),
         .nivel = QStringLiteral("Socio"), .esperado = R::NoEncontrado, .mensaje = NoSePuede},
        {.nombre = "MC: a winner", .reglas = &mcConsola, .juego = Juego::Macuare,
         .estatus = 1, .esperado = R::Ganador},
        {.nombre = "MC: a paid ticket", .reglas = &mcConsola, .juego = Juego::Macuare,
         .estatus = 2, .esperado = R::Pagado},
        {.nombre = "MC: the day's final result, the sale open again", .reglas = &mcConsola,
         .juego = Juego::Macuare,
         .preparar = [this] {
             // A row for the day and centre is enough to refuse, even with liquidado 0. The sale
             // stays open, so the expected result is Procesada and not VentaCerrada.
             cn->ejecutar(QStringLiteral("INSERT INTO macuares_final (fecha, grupo, liquidado) "
                                         "VALUES (?, 'CH1', 0)"),
                          {Hoy});
         },
         .esperado = R::Procesada},
        {.nombre = "MC: sales closed", .reglas = &mcConsola, .juego = Juego::Macuare,
         .preparar = conf("venta_macuare = 0"), .esperado = R::VentaCerrada,
         .mensaje = Cerrada},
        {.nombre = "MC: switched off", .reglas = &mcConsola, .juego = Juego::Macuare,
         .preparar = [this] {
             // Macuare obeys the same centre switch as Ganadores, whereas the Tabla Fija case is
             // switched off through permitiranulartf in the configuration.
             cn->ejecutar(QStringLiteral("UPDATE grupos SET gerente_eliminar = 0 "
                                         "WHERE grupo = 'CH1'"));
         },
         .esperado = R::SinAcceso},
    };
    for (const Caso &c : casos) {
        // Adds the case name to a failure message, as all cases share the same assertions.
        SCOPED_TRACE(c.nombre);
        // Undoes whatever the preparation of an earlier case changed: first the switches, then the
        // race results, then the rows. Without it a closed sale or a processed race would carry
        // over and refuse the tickets of later cases.
        cambiarConfiguracion(QStringLiteral("venta_ganadores = 1, venta_tf = 1, "
                                            "venta_macuare = 1, permitiranulartf = 1"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 0, win = 0"));
        cn->ejecutar(QStringLiteral("UPDATE grupos SET gerente_eliminar = 1"));
        // Emptying the tickets and logs lets the checks below expect plain counts of 0 or 1. The
        // two result tables are emptied because a result left by one case would block the next
        // ones of its kind.
        for (const char *t : {"bitacora", "bitacora_tf", "ma_principal", "tablafija",
                              "macuares", "resultados_carreras", "macuares_final"})
            cn->ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Runs after the reset, which would wipe it out, and before the ticket exists, so
        // recording a result here finds no ticket to change and the ticket keeps the estatus and
        // cobrado of its case.
        c.preparar();
        const QString codigo = boleto(c.juego, c.grupo, c.carrera, c.estatus, c.cobrado);
        PedidoAnulacion p;
        p.codigo = codigo;
        p.motivo = c.motivo;
        p.claveMaestra = c.clave;
        p.usuario = QStringLiteral("gerente1");
        p.nivel = c.nivel;
        // The manager belongs to CH1 in each case; c.grupo is the centre that sold the ticket. The
        // cases about another centre rest on the difference between the two.
        p.grupo = QStringLiteral("CH1");
        // Only rules with the reach Centros get a list, and it holds the centres of SG1. CH3 is
        // left out, which is what makes the desk refuse its tickets.
        p.grupos = c.reglas->alcance == A::Centros ? QStringList{"CH1", "CH2"}
                                                   : QStringList{};
        const Anulacion a = AnulacionBoletos(*cn, *c.reglas).anular(p);
        // Compared as integers so that a failure prints readable numbers, with the service's
        // message beside them.
        EXPECT_EQ(int(a.resultado), int(c.esperado)) << a.mensaje.toStdString();
        if (!c.mensaje.isNull()) {
            EXPECT_EQ(a.mensaje, c.mensaje);
        }
        const bool anulado = c.esperado == R::Anulado;
        // A refusal must leave the ticket in place, and a success must remove it.
        EXPECT_EQ(quedan(c.juego, codigo), anulado ? 0 : 1);
        // Macuare has no row in either log, so its cancellations are expected to leave both empty.
        const bool conLog = anulado && c.juego != Juego::Macuare;
        EXPECT_EQ(registros(), conLog ? 1 : 0);
        // The logged reason is the typed one unless the case says otherwise: with the master code
        // in its box, "ELIMINADO POR EL ADMIN" takes its place.
        const QString motivo = c.motivoLog.isEmpty() ? c.motivo : c.motivoLog;
        if (conLog && c.juego == Juego::Ganadores) {
            // The log holds a copy of the ticket, but its estatus is 5 whatever it was before. The
            // refund to pay, with estatus 4 and cobrado 5, gives
            // 3|2|25|taq1|CH1|12:00:00|2026-12-16|5|code|5|vendido por error|gerente1|ANULADO. The
            // 25 is the 2.5 sold, times ten to compare it as an integer. The reason is filled in
            // last, so a percent sign in it could not be taken for a placeholder.
            EXPECT_EQ(filasDe(QStringLiteral(
                          "SELECT carrera, caballo, CAST(ganadores * 10 AS SIGNED), taquilla, "
                          "grupo, hora, fecha, estatus, nu_boleto, CAST(cobrado AS SIGNED), "
                          "motivo, usuario, tipo_motivo FROM bitacora")),
                      QStringList{QStringLiteral("3|2|25|taq1|%1|12:00:00|2026-12-16|5|%2|%3|"
                                                 "%4|gerente1|ANULADO")
                                      .arg(QString::fromLatin1(c.grupo), codigo)
                                      .arg(c.cobrado)
                                      .arg(motivo)});
        }
        if (conLog && c.juego == Juego::TablaFija) {
            // The centre is written out as CH1 because no Tabla Fija ticket of another centre is
            // ever expected to be cancelled in the table.
            EXPECT_EQ(filasDe(QStringLiteral(
                          "SELECT carrera, caballo, tablas, CAST(monto AS SIGNED), taquilla, "
                          "grupo, hora, fecha, estatus, nu_boleto, CAST(cobrado AS SIGNED), motivo, "
                          "usuario, tipo_motivo FROM bitacora_tf")),
                      QStringList{QStringLiteral("3|4|3|150|taq1|CH1|13:05:00|2026-12-16|5|%1|"
                                                 "%2|%3|gerente1|ANULADO")
                                      .arg(codigo)
                                      .arg(c.cobrado)
                                      .arg(motivo)});
        }
        // No code is ever stored.
        EXPECT_EQ(contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM bitacora WHERE motivo "
                                        "IN (?, ?)) + (SELECT COUNT(*) FROM bitacora_tf WHERE "
                                        "motivo IN (?, ?))"),
                         {Maestra, Segunda, Maestra, Segunda}),
                  0);
    }
}

// Two desks cancel the same ticket at once: one cancels it, the other finds nothing, and
// the log holds one row. A payment made after the check wins over the cancellation.
TEST_F(AnulacionGerencia, ConcurrentCancellationsLogOnceAndAPaymentWins)
{
    // Sold in CH2 while the request comes from CH1, so both threads depend on the list of centres
    // to reach it.
    const QString codigo = boleto(Juego::Ganadores, "CH2");
    const ReglasAnulacion reglas = ReglasAnulacion::gerenciaGanadores(
        ReglasAnulacion::Alcance::Centros, gerencia::nivelesAnulacion(gerencia::Variante::Mesa));
    // Builds a fresh request per call, so the threads share only the ticket code, which they read
    // and do not change.
    const auto pedido = [&](const QString &usuario) {
        PedidoAnulacion p;
        p.codigo = codigo;
        p.motivo = QStringLiteral("duplicado");
        p.usuario = usuario;
        p.nivel = QStringLiteral("Socio");
        p.grupo = QStringLiteral("CH1");
        p.grupos = {QStringLiteral("CH1"), QStringLiteral("CH2")};
        return p;
    };
    // Declared outside the threads: each thread writes one of them, and they are read only after
    // both joins.
    Anulacion a1, a2;
    const auto anular = [&](Anulacion &a, const QString &usuario) {
        // A connection per thread lets the two cancellations meet in the database instead of
        // queueing on one connection.
        auto c = otraConexion();
        a = AnulacionBoletos(*c, reglas).anular(pedido(usuario));
    };
    // std::thread copies its arguments, so std::ref is needed to have the result land in a1
    // itself.
    std::thread t1(anular, std::ref(a1), QStringLiteral("socio1"));
    std::thread t2(anular, std::ref(a2), QStringLiteral("socio2"));
    t1.join();
    t2.join();
    // Either thread may win, so the check counts successes instead of naming the winner. It does
    // not fix which refusal the loser receives.
    const std::multiset<int> resultados{int(a1.resultado), int(a2.resultado)};
    EXPECT_EQ(resultados.count(int(R::Anulado)), 1u);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM bitacora")), 1);
    EXPECT_EQ(quedan(Juego::Ganadores, codigo), 0);

    // A refund still to pay, with estatus 4 and cobrado 5, which the rules allow to be cancelled.
    const QString otro = boleto(Juego::Ganadores, "CH1", 3, 4, 5);
    AnulacionBoletos servicio(*cn, reglas);
    PedidoAnulacion p = pedido(QStringLiteral("socio1"));
    p.codigo = otro;
    // Only checks: the ticket stays, and its number comes back for the later call to anular. This
    // recreates the pause between the check and the user's confirmation.
    const Anulacion revisado = servicio.revisar(p);
    ASSERT_EQ(revisado.resultado, R::Revisado);
    // Pays the refund in that pause, since estatus 3 is a paid one. The call below must therefore
    // look at the ticket again and not rely on the earlier R::Revisado.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 3 WHERE nu_boleto = ?"),
                 {otro});
    EXPECT_EQ(servicio.anular(p, revisado.boleto.numero).resultado, R::Pagado);
    EXPECT_EQ(quedan(Juego::Ganadores, otro), 1);
    // Still the single row from the first half, so the refused cancellation logged nothing.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM bitacora")), 1);
}

// The console: the code typed into the box with Enter, the reason only with pedir_motivo 1,
// the box emptied after a success; the button asks the code; Tabla Fija with the master
// code in its masked box; a switch turned off while the console is open stops the action.
TEST_F(AnulacionGerencia, ConsoleCancelsEachKind)
{
    // The script supplies the answers to the input boxes in the order they were queued and records
    // each box shown. It is cleared before each step so that the lists hold only that step's
    // boxes.
    DialogosGuion &guion = DialogosGuion::actual();
    ConsolaGerencia *w = abrir("Form_Geren_Ganadores", "Gerente");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Command10, nullptr);

    // pedir_motivo 0: no reason asked, "ANULADO" logged.
    const QString primero = boleto(Juego::Ganadores);
    guion.limpiar();
    w->Text_anular->setText(primero);
    QTest::keyClick(w->Text_anular, Qt::Key_Return);
    EXPECT_EQ(guion.mensajes(), QStringList{Exito});
    // The one box is the success message itself, which proves that neither code nor reason was
    // asked.
    EXPECT_EQ(guion.cajas().size(), 1u);
    EXPECT_TRUE(w->Text_anular->text().isEmpty());
    EXPECT_EQ(filasDe(QStringLiteral("SELECT motivo, tipo_motivo FROM bitacora")),
              QStringList{QStringLiteral("ANULADO|ANULADO")});

    // pedir_motivo 1 and the button: code, then reason; a refusal keeps the box's text.
    cambiarConfiguracion(QStringLiteral("pedir_motivo = 1"));
    const QString segundo = boleto(Juego::Ganadores);
    guion.limpiar();
    // Text left in the box beforehand shows that the button asks for its own code instead of
    // taking this one, and that a success empties the box all the same.
    w->Text_anular->setText(QStringLiteral("queda"));
    guion.escribir(segundo);
    guion.escribir(QStringLiteral("error de caballo"));
    w->Command10->click();
    // Code, reason and success message. It is an ASSERT because the lines below index into the
    // list.
    ASSERT_EQ(guion.cajas().size(), 3u);
    EXPECT_EQ(guion.cajas()[0].texto,
              QStringLiteral("INGRESE EL CODIGO DEL BOLETO DE GANADORES"));
    EXPECT_EQ(guion.cajas()[0].titulo, QStringLiteral("CODIGO DEL BOLETO"));
    EXPECT_EQ(guion.cajas()[1].texto,
              QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO ") + segundo);
    EXPECT_EQ(guion.mensajes(), QStringList{Exito});
    EXPECT_TRUE(w->Text_anular->text().isEmpty());
    EXPECT_EQ(quedan(Juego::Ganadores, segundo), 0);

    // Another centre's ticket: refused, the box keeps the code.
    const QString ajeno = boleto(Juego::Ganadores, "CH2");
    guion.limpiar();
    w->Text_anular->setText(ajeno);
    // pedir_motivo is still 1 from the step above, so the reason needs an answer here too, even
    // though the ticket is then refused.
    guion.escribir(QStringLiteral("motivo"));
    QTest::keyClick(w->Text_anular, Qt::Key_Return);
    EXPECT_EQ(guion.mensajes(), QStringList{NoSePuede});
    EXPECT_EQ(w->Text_anular->text(), ajeno);

    // Tabla Fija: code, reason, then the masked master-code box.
    const QString tf = boleto(Juego::TablaFija);
    guion.limpiar();
    guion.escribir(tf);
    guion.escribir(QStringLiteral("pedido por el cliente"));
    guion.escribir(Maestra);
    w->Command1->click();
    // Code, reason, master code and success message; only the master code's box is masked.
    ASSERT_EQ(guion.cajas().size(), 4u);
    EXPECT_FALSE(guion.cajas()[1].oculto);
    EXPECT_TRUE(guion.cajas()[2].oculto);
    EXPECT_EQ(guion.cajas()[2].titulo, QStringLiteral("CLAVE MAESTRA"));
    EXPECT_EQ(guion.mensajes(), QStringList{Exito});
    // The typed reason does not reach the log, because the correct master code replaces it with
    // the fixed text.
    EXPECT_EQ(filasDe(QStringLiteral("SELECT motivo, tipo_motivo FROM bitacora_tf")),
              QStringList{QStringLiteral("ELIMINADO POR EL ADMIN|ANULADO")});

    // The centre's switch turned off while the console is open.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET gerente_eliminar = 0 WHERE grupo = 'CH1'"));
    const QString mc = boleto(Juego::Macuare);
    guion.limpiar();
    guion.escribir(mc);
    w->Command11->click();
    EXPECT_EQ(guion.cajas()[0].texto, QStringLiteral("INGRESE EL CODIGO DEL BOLETO DEL MACUARE"));
    EXPECT_EQ(guion.cajas()[0].titulo, QStringLiteral("ANULACION DE MACUARES"));
    // The window was opened while the switch was on, so this refusal shows that the permission is
    // read again at the time of the action. The code is still asked for first.
    EXPECT_EQ(guion.mensajes(), QStringList{SinAcceso});
    EXPECT_EQ(quedan(Juego::Macuare, mc), 1);
}

// The desk: Ganadores and Macuare over its subgroup, Tabla Fija only of its own centre.
TEST_F(AnulacionGerencia, DeskCancelsOverItsSubgroup)
{
    DialogosGuion &guion = DialogosGuion::actual();
    ConsolaGerencia *w = abrir("Form_Gerencia_Grupos", "Socio");
    ASSERT_NE(w, nullptr);
    // The desk lacks this button, so its Ganadores tickets go through the text box alone.
    EXPECT_EQ(w->Command10, nullptr);

    // The two tickets differ only in their centre: CH2 is in the desk's subgroup SG1, CH3 is not.
    const QString dos = boleto(Juego::Ganadores, "CH2");
    const QString tres = boleto(Juego::Ganadores, "CH3");
    for (const QString &codigo : {dos, tres}) {
        // Clearing on each pass leaves only the messages of the last ticket, so the check after
        // the loop sees the refusal of CH3 and not the success of CH2.
        guion.limpiar();
        w->Text_anular->setText(codigo);
        QTest::keyClick(w->Text_anular, Qt::Key_Return);
    }
    EXPECT_EQ(quedan(Juego::Ganadores, dos), 0);
    EXPECT_EQ(quedan(Juego::Ganadores, tres), 1);
    EXPECT_EQ(guion.mensajes(), QStringList{NoSePuede});

    const QString mcDos = boleto(Juego::Macuare, "CH2");
    const QString mcTres = boleto(Juego::Macuare, "CH3");
    for (const QString &codigo : {mcDos, mcTres}) {
        guion.limpiar();
        // One answer suffices, as Macuare asks for no reason.
        guion.escribir(codigo);
        w->Command11->click();
    }
    EXPECT_EQ(quedan(Juego::Macuare, mcDos), 0);
    EXPECT_EQ(quedan(Juego::Macuare, mcTres), 1);

    // CH2 is in the subgroup, yet this ticket must be refused, unlike the Ganadores and Macuare
    // ones of the same centre above.
    const QString tfDos = boleto(Juego::TablaFija, "CH2");
    guion.limpiar();
    guion.escribir(tfDos);
    guion.escribir(QStringLiteral("motivo"));
    // Answers the master-code box without giving a code, so the refusal comes from the ticket's
    // centre and not from a wrong code.
    guion.escribir(QString());
    w->Command1->click();
    EXPECT_EQ(guion.mensajes(), QStringList{NoSeEncuentraTF});
    EXPECT_EQ(quedan(Juego::TablaFija, tfDos), 1);
}
