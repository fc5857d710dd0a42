// The Tabla Fija race administration's ticket tools: the forced payment and refund, and the
// cancellation by number or code with the race lock, its code and the master code, each
// with its log row in `bitacora_tf` written in the same transaction as the change.

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"

#include "core/claves.h"
#include "core/codigo_maestro.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "tablafija/cobro_tf.h"
#include "tablafija/cuadre_tf.h"
#include "tablafija/reimpresion_tf.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/regional.h"
#include "taquilla/admin_carreras.h"
#include "taquilla/anulacion.h"
#include "taquilla/cobro.h"
#include "taquilla/cuadre.h"
#include "taquilla/herramientas_boleto.h"
#include "taquilla/operaciones.h"

#include <thread>

namespace {

using taquilla::Anulacion;
using taquilla::AnulacionBoletos;
using taquilla::HerramientasBoleto;
using taquilla::PedidoAnulacion;
using taquilla::ReglasAnulacion;
using taquilla::TablasAnulacion;
using R = Anulacion::Resultado;

const QDate Hoy(2026, 12, 5);
const QString ClaveBloqueo = QStringLiteral("bloqueo-TF-9");
const QString Maestra = QStringLiteral("Maestra-Prueba-1");
const QString Segunda = QStringLiteral("Segunda-Prueba-2");

QStringList nivelesTF()
{
    return taquilla::administracion::nivelesQueActuan(taquilla::Juego::TablaFija);
}

} // namespace

// Operating date 2026-12-05; races 3 (open) and 4 (closed for Tabla Fija: `bloqueotf` 1);
// centre CH1 "Centro Uno" with the window taq1; the race-lock code stored as typed.
class BoletosAdminTF : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy, .carrera = 3, .venta_tf = 1,
                          .otras = {{QStringLiteral("codbqtf"), ClaveBloqueo}}});
        b->centro({.grupo = QStringLiteral("CH1"), .ch = QStringLiteral("Centro Uno")});
        b->usuario({.usuario = QStringLiteral("taq1"), .grupo = QStringLiteral("CH1")});
        b->carrera({.carrera = 3, .caballos = 8});
        b->carrera({.carrera = 4, .caballos = 8});
        cn->ejecutar(QStringLiteral("UPDATE carreras SET bloqueotf = 1 WHERE carrera = 4"));
        codigo_maestro::fijar(codigo_maestro::Codigo::Principal, Maestra);
        codigo_maestro::fijar(codigo_maestro::Codigo::Segundo, Segunda);
    }

    // A ticket of CH1 sold by taq1 today: `tablas` tables at 10.
    qint64 boleto(int carrera, int tablas, int estatus = 0, int cobrado = 0)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, monto, ch, "
                                    "grupo, hora, fecha, estatus, nu_boleto, cobrado) "
                                    "VALUES (?, 2, ?, ?, 'taq1', 'CH1', '12:00:00', ?, ?, "
                                    "'', ?)"),
                     {carrera, tablas, tablas * 10, Hoy, estatus, cobrado});
        const qint64 n = cn->ultimoId();
        cn->ejecutar(QStringLiteral("UPDATE tablafija SET nu_boleto = ? WHERE numero = ?"),
                     {QStringLiteral("21205%1").arg(n), n});
        return n;
    }
    QString texto(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aTexto();
    }
    qint64 contar(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aEntero();
    }
    // "estatus|cobrado" of a ticket; empty when it is gone.
    QString estado(qint64 numero)
    {
        return texto(QStringLiteral("SELECT CONCAT_WS('|', estatus, cobrado + 0e0) FROM "
                                    "tablafija WHERE numero = ?"),
                     {numero});
    }
    // The ticket's log rows: "tipo|estatus|tablas|monto|cobrado|taquilla|usuario|motivo".
    QString log(qint64 numero)
    {
        return texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', tipo_motivo, estatus, "
                                    "tablas, monto + 0e0, cobrado + 0e0, taquilla, usuario, "
                                    "motivo) ORDER BY id) FROM bitacora_tf WHERE numero = ?"),
                     {numero});
    }
    PedidoAnulacion pedido(qint64 numero, const QString &motivo, const QString &clave = {})
    {
        PedidoAnulacion p;
        p.numero = numero;
        p.motivo = motivo;
        p.claveMaestra = clave;
        p.usuario = QStringLiteral("admintf");
        p.nivel = QStringLiteral("AdminTF");
        return p;
    }

    std::unique_ptr<Constructores> b;
};

// Status before -> tool -> status after, or the refusal; every change with its log row, every
// refusal writing nothing. A paid ticket is never paid again or refunded.
TEST_F(BoletosAdminTF, ToolsOnEachStatus)
{
    struct Caso
    {
        int estatus;
        bool cobrar;
        QString despues; // "estatus|cobrado"
        bool hecho;
        QString log;
    };
    const Caso casos[] = {
        {0, true, "2|0", true, "COBRADO|2|3|30|0|taq1|admintf|pedido"},
        {1, true, "2|500", true, "COBRADO|2|3|30|500|taq1|admintf|pedido"},
        {4, true, "3|500", true, "COBRADO|3|3|30|500|taq1|admintf|pedido"},
        {2, true, "2|500", false, {}},
        {3, true, "3|500", false, {}},
        {0, false, "4|30", true, "RETIRADO|4|3|30|0|taq1|admintf|"},
        {1, false, "4|30", true, "RETIRADO|4|3|30|500|taq1|admintf|"},
        {4, false, "4|30", true, "RETIRADO|4|3|30|500|taq1|admintf|"},
        {2, false, "2|500", false, {}},
        {3, false, "3|500", false, {}},
    };
    HerramientasBoleto h(*cn, QStringLiteral("admintf"), TablasAnulacion::tablaFija());
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.estatus) + (c.cobrar ? " Cobrar" : " Retirar"));
        const qint64 n = boleto(3, 3, c.estatus, c.estatus == 0 ? 0 : 500);
        const taquilla::Aviso a = c.cobrar ? h.cobrar(n, QStringLiteral("pedido"))
                                           : h.retirar(n);
        EXPECT_EQ(a.hecho, c.hecho);
        EXPECT_EQ(a.mensaje, !c.hecho ? QStringLiteral("EL BOLETO YA FUE PAGADO, NO SE PUEDE "
                                                       "MODIFICAR")
                             : c.cobrar ? QStringLiteral("BOLETO COBRADO CON EXITO")
                                        : QStringLiteral("BOLETO MODIFICADO CON EXITO"));
        EXPECT_EQ(estado(n), c.despues);
        EXPECT_EQ(log(n), c.log);
    }
    // A forced payment is dated with the ticket's own date.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM tablafija WHERE estatus IN (2, 3) "
                                    "AND fecha_cobro = fecha")),
              3);
    // Nothing reaches the Ganadores log.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM bitacora")), 0);
}

// A reason that is an access code is refused and stored nowhere; an empty one, and a ticket
// that does not exist, write nothing either.
TEST_F(BoletosAdminTF, ToolsRefuseCodesAsReasonsAndMissingTickets)
{
    HerramientasBoleto h(*cn, QStringLiteral("admintf"), TablasAnulacion::tablaFija());
    const qint64 n = boleto(3, 2);
    const auto esBloqueo = [](const QString &m) { return m == ClaveBloqueo; };
    for (const QString &motivo : {Segunda, ClaveBloqueo, QString()}) {
        const taquilla::Aviso a = h.cobrar(n, motivo, esBloqueo);
        EXPECT_FALSE(a.hecho);
    }
    EXPECT_FALSE(h.cobrar(n + 100, QStringLiteral("x")).hecho);
    EXPECT_FALSE(h.retirar(n + 100).hecho);
    EXPECT_EQ(estado(n), QStringLiteral("0|0"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf")), 0);
}

// The cancellation: a stopped race lets a ticket go only with the race-lock code (the reason
// logged as typed; a code stored as typed becomes its hash) or this place's master code
// ("ELIMINADO POR EL ADMIN"); a paid ticket never goes; a winner to pay of an open race goes.
TEST_F(BoletosAdminTF, CancellationWithTheRaceLockAndItsCodes)
{
    struct Caso
    {
        const char *nombre;
        int carrera;
        int estatus;
        QString motivo;
        QString clave;
        R resultado;
        QString log; // motivo logged; empty: none
    };
    const QString m = QStringLiteral("error de taquilla");
    const Caso casos[] = {
        {"open race", 3, 0, m, {}, R::Anulado, m},
        {"open race, winner to pay", 3, 1, m, {}, R::Anulado, m},
        {"open race, paid", 3, 2, m, {}, R::Pagado, {}},
        {"open race, refund paid", 3, 3, m, {}, R::Pagado, {}},
        {"locked race, no code", 4, 0, m, {}, R::Procesada, {}},
        {"locked race, wrong code", 4, 0, m, QStringLiteral("otra"), R::ClaveIncorrecta, {}},
        {"locked race, another place's master code", 4, 0, m, Maestra, R::ClaveIncorrecta, {}},
        {"locked race, lock code", 4, 0, m, ClaveBloqueo, R::Anulado, m},
        {"locked race, lock code again (now a hash)", 4, 4, m, ClaveBloqueo, R::Anulado, m},
        {"locked race, master code", 4, 1, m, Segunda, R::Anulado,
         QStringLiteral("ELIMINADO POR EL ADMIN")},
        {"locked race, paid, master code", 4, 2, m, Segunda, R::Pagado, {}},
        {"reason is the lock code", 3, 0, ClaveBloqueo, {}, R::MotivoEsCodigo, {}},
        {"reason is a master code", 3, 0, Segunda, {}, R::MotivoEsCodigo, {}},
        {"reason is the lock code, locked", 4, 0, ClaveBloqueo, ClaveBloqueo, R::MotivoEsCodigo,
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint64 n = boleto(c.carrera, 2, c.estatus, c.estatus == 0 ? 0 : 40);
        AnulacionBoletos s(*cn, ReglasAnulacion::administracionTF(nivelesTF(), false));
        const Anulacion a = s.anular(pedido(n, c.motivo, c.clave));
        EXPECT_EQ(a.resultado, c.resultado) << a.mensaje.toStdString();
        if (c.log.isEmpty()) {
            EXPECT_FALSE(estado(n).isEmpty());
            EXPECT_EQ(log(n), QString());
        } else {
            EXPECT_EQ(estado(n), QString());
            EXPECT_EQ(log(n), QStringLiteral("ANULADO|5|2|20|%1|taq1|admintf|%2")
                                  .arg(c.estatus == 0 ? 0 : 40)
                                  .arg(c.log));
        }
    }
    // The lock code was replaced by its hash at its first match; no code reached any log.
    const QString guardada = texto(QStringLiteral("SELECT codbqtf FROM configuracion"));
    EXPECT_TRUE(claves::esHash(guardada));
    EXPECT_TRUE(claves::comprobarPlano(ClaveBloqueo, guardada).valida);
    for (const QString &codigo : {ClaveBloqueo, Segunda, Maestra})
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf WHERE motivo = ?"),
                         {codigo}),
                  0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM bitacora")), 0);
}

// An empty lock code in the configuration lets nothing through, not even an empty answer.
TEST_F(BoletosAdminTF, AnEmptyLockCodeMatchesNothing)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET codbqtf = ''"));
    const qint64 n = boleto(4, 1);
    AnulacionBoletos s(*cn, ReglasAnulacion::administracionTF(nivelesTF(), false));
    EXPECT_EQ(s.anular(pedido(n, QStringLiteral("x"))).resultado, R::Procesada);
    EXPECT_EQ(s.anular(pedido(n, QStringLiteral("x"), QStringLiteral(" "))).resultado,
              R::ClaveIncorrecta);
    EXPECT_FALSE(estado(n).isEmpty());
}

// The dialogs of the code button (`Command8`): the code, the reason, on a stopped race the
// notice and the masked code box, then the confirmation with the ticket's tables.
TEST_F(BoletosAdminTF, CodeButtonDialogsOnALockedRace)
{
    Sesion::reiniciar();
    Sesion &ses = Sesion::actual();
    ses.Sesion_usuario = QStringLiteral("admintf");
    ses.Sesion_nivel = QStringLiteral("AdminTF");
    ses.Sesion_grupo = QStringLiteral("CH1");
    ses.Conectar_Servidor();
    DialogosGuion &guion = DialogosGuion::instalar();
    const ReglasAnulacion reglas = ReglasAnulacion::administracionTF(nivelesTF(), true);
    const taquilla::DialogoAnulacion dialogo{.confirmar = true};

    const qint64 n = boleto(4, 3);
    const QString codigo = texto(QStringLiteral("SELECT nu_boleto FROM tablafija WHERE numero = ?"),
                                 {n});
    // A wrong code, then an empty one: "La clave esta errada", nothing written.
    for (const QString &clave : {QStringLiteral("mala"), QString()}) {
        guion.limpiar();
        guion.escribir(codigo);
        guion.escribir(QStringLiteral("motivo"));
        guion.escribir(clave);
        EXPECT_FALSE(taquilla::anularInteractivo(reglas, dialogo));
        EXPECT_EQ(guion.mensajes(),
                  (QStringList{QStringLiteral("En esta carrera ya no se puede anular los boletos"),
                               QStringLiteral("La clave esta errada")}));
        const auto &cajas = guion.cajas();
        ASSERT_EQ(cajas.size(), 5u);
        EXPECT_EQ(cajas[3].texto, QStringLiteral("Ingrese el código de seguridad"));
        EXPECT_EQ(cajas[3].titulo, QStringLiteral("Anulación de boletos"));
        EXPECT_TRUE(cajas[3].oculto);
        EXPECT_EQ(cajas[4].titulo, QStringLiteral("Anulación de boletos"));
    }
    // The right code and No to the confirmation: nothing written, nothing said.
    guion.limpiar();
    for (const QString &e : {codigo, QStringLiteral("motivo"), ClaveBloqueo})
        guion.escribir(e);
    guion.responder(dialogos::Respuesta::Aceptar); // the notice
    guion.responder(dialogos::Respuesta::No);
    EXPECT_FALSE(taquilla::anularInteractivo(reglas, dialogo));
    const QChar cr(13);
    const QString confirmacion = QStringLiteral(".") + cr + cr + cr
                                 + QStringLiteral("BOLETO PERTENECE AL HIPICO : Centro Uno") + cr
                                 + cr + cr + QStringLiteral("POR UN MONTO DE  3  Tablas") + cr
                                 + cr + QStringLiteral("AL CABALLO: 2") + cr + cr
                                 + QStringLiteral("EN LA CARRERA N#: 4 ") + cr + cr
                                 + QStringLiteral(".");
    EXPECT_EQ(guion.mensajes(),
              (QStringList{QStringLiteral("En esta carrera ya no se puede anular los boletos"),
                           confirmacion}));
    EXPECT_EQ(guion.cajas().back().titulo, QStringLiteral("¿Los datos están Correctos?"));
    EXPECT_FALSE(estado(n).isEmpty());
    // Yes: cancelled and said so.
    guion.limpiar();
    for (const QString &e : {codigo, QStringLiteral("motivo"), ClaveBloqueo})
        guion.escribir(e);
    EXPECT_TRUE(taquilla::anularInteractivo(reglas, dialogo));
    EXPECT_EQ(guion.mensajes().back(), QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(log(n), QStringLiteral("ANULADO|5|3|30|0|taq1|admintf|motivo"));
    Sesion::reiniciar();
}

// A cancellation and a window payment of the same winning ticket at once: exactly one of
// them happens, and the log holds a row only for a cancellation that happened.
TEST_F(BoletosAdminTF, CancellationAndWindowPaymentAtOnceEndWithOneOutcome)
{
    for (int vuelta = 0; vuelta < 6; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const qint64 n = boleto(3, 2, 1, 500);
        const QString codigo = texto(
            QStringLiteral("SELECT nu_boleto FROM tablafija WHERE numero = ?"), {n});
        const taquilla::TaquillaCobro taquilla{QStringLiteral("taq1"), QStringLiteral("CH1"),
                                               30};
        taquilla::ConsultaCobro consulta;
        {
            taquilla::CobroBoleto cobro(*cn, taquilla, tablafija::tablasCobroTF());
            consulta = cobro.consultar(codigo);
        }
        ASSERT_TRUE(consulta.boleto.has_value());
        Anulacion anulacion;
        taquilla::ResultadoPago pago = taquilla::ResultadoPago::Cambiado;
        std::thread anular([&] {
            auto c = otraConexion();
            anulacion = AnulacionBoletos(*c, ReglasAnulacion::administracionTF(nivelesTF(),
                                                                               false))
                            .anular(pedido(n, QStringLiteral("motivo")));
        });
        std::thread pagar([&] {
            auto c = otraConexion();
            pago = taquilla::CobroBoleto(*c, taquilla, tablafija::tablasCobroTF())
                       .pagar(*consulta.boleto, Hoy);
        });
        anular.join();
        pagar.join();
        const bool anulado = anulacion.resultado == R::Anulado;
        const bool pagado = pago == taquilla::ResultadoPago::Pagado;
        EXPECT_NE(anulado, pagado);
        EXPECT_EQ(estado(n), anulado ? QString() : QStringLiteral("2|500"));
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf WHERE numero = ?"),
                         {n}),
                  anulado ? 1 : 0);
    }
}

// The copy of a ticket: looked up in the table it was listed from, printed on the page with
// the copy's own title, validity line and barcode place; the racecourse is the configured one.
TEST_F(BoletosAdminTF, ReprintPrintsTheCopysLinesAndBarcode)
{
    regional::recargar();
    impresion::ServicioRegistro &impresoras = impresion::ServicioRegistro::instalar();
    impresoras.predeterminadaActual = QStringLiteral("TICKETS");
    CanalImpresion::reiniciar();
    CanalImpresion &canal = CanalImpresion::actual();
    canal.Impresion_activa = 1;
    canal.Impresion_puerto = QStringLiteral("WINDOWS2:");

    const qint64 n = boleto(203, 4);
    const QString codigo = texto(QStringLiteral("SELECT nu_boleto FROM tablafija WHERE numero = ?"),
                                 {n});
    // Today's number is not looked up in the history, nor on another date.
    EXPECT_FALSE(tablafija::leerCopiaTF(*cn, true, n, Hoy).has_value());
    EXPECT_FALSE(tablafija::leerCopiaTF(*cn, false, n, Hoy.addDays(-1)).has_value());
    const std::optional<tablafija::CopiaTF> c = tablafija::leerCopiaTF(*cn, false, n, Hoy);
    ASSERT_TRUE(c.has_value());

    taquilla::PapelVenta papel;
    papel.hipodromo = QStringLiteral("Las Palmeras");
    papel.encabezado = {QStringLiteral("EMPRESA"), QStringLiteral("J-123")};
    papel.codbarras = 1;
    papel.tamletra = 9;
    papel.duracionboletos = 3;
    ASSERT_EQ(canal.imprimir(tablafija::copiaGraficaTF(*c, papel)),
              CanalImpresion::Resultado::Impreso);
    ASSERT_EQ(impresoras.paginas.size(), 1);
    const auto &p = impresoras.paginas[0];
    const QString raya(61, u'-');
    EXPECT_EQ(p.lineas(),
              (QStringList{raya, QString(14, u' ') + QStringLiteral("VENTA TABLA FIJA"), raya,
                           QStringLiteral(" EMPRESA"), QStringLiteral(" J-123"),
                           QStringLiteral("CENTRO HIPICO Centro Uno"),
                           QStringLiteral("TAQUILLA: taq1"), QStringLiteral("FECHA: 05-12-2026"),
                           QStringLiteral("HORA: 12:00:00"), QStringLiteral("BOLETO: ") + codigo,
                           QStringLiteral("HIPODROMO: Las Palmeras"),
                           QStringLiteral("CARRERA: 3"), QStringLiteral("Nº DE TABLAS: 4"),
                           QStringLiteral("CABALLO: (2) "), raya,
                           QStringLiteral("COSTO DEL BOLETO: ") + regional::moneda(40), raya,
                           QStringLiteral("."),
                           QString(8, u' ') + QStringLiteral("BOLETO CADUCA A LOS 3 DIAS")}));
    // The first bar's top left corner at (600, 2500) less the print origin (10, 10).
    ASSERT_FALSE(p.cajas.isEmpty());
    EXPECT_NEAR(p.cajas[0].x(), 590, 0.01);
    EXPECT_NEAR(p.cajas[0].y(), 2490, 0.01);
    EXPECT_NEAR(p.cajas[0].height(), 900, 0.01);

    // A ticket of the history is found there, by its number and date.
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_tf (numero, carrera, caballo, tablas, monto, "
                                "ch, grupo, hora, fecha, estatus, nu_boleto, cobrado) VALUES "
                                "(77, 5, 1, 2, 20, 'taq1', 'CH9', '09:00:00', ?, 2, 'H77', 95)"),
                 {Hoy.addDays(-1)});
    const auto h = tablafija::leerCopiaTF(*cn, true, 77, Hoy.addDays(-1));
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->boleto.codigo, QStringLiteral("H77"));
    EXPECT_EQ(h->centro, QString()); // a centre without a row prints no name
    CanalImpresion::reiniciar();
}

// A prize the administration pays on the window's ticket is out of the administrator's drawer:
// its payment's log row names him. The window's day summary, whole or of the race, counts what
// the window paid itself; the administrator's till and the centre's tills by window count his
// payment there, once.
TEST_F(BoletosAdminTF, ThePrizeTheAdministrationPaysIsInItsTillNotTheSellers)
{
    const qint64 propio = boleto(3, 2, 1, 50);
    const qint64 ajeno = boleto(3, 3, 1, 90);
    taquilla::CobroBoleto ventanilla(*cn, {QStringLiteral("taq1"), QStringLiteral("CH1"), 3},
                                     tablafija::tablasCobroTF());
    const std::optional<taquilla::BoletoCobro> b =
        ventanilla.buscar(QStringLiteral("21205%1").arg(propio));
    ASSERT_TRUE(b.has_value());
    ASSERT_EQ(ventanilla.pagar(*b, Hoy, taquilla::nuevaMarca()), taquilla::ResultadoPago::Pagado);
    HerramientasBoleto h(*cn, QStringLiteral("admintf"), TablasAnulacion::tablaFija());
    ASSERT_TRUE(h.cobrar(ajeno, QStringLiteral("pagado en oficina")).hecho);
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', usuario, monto + 0e0, fecha) FROM "
                                   "operaciones_boletos WHERE operacion = 'COBRO' AND "
                                   "nu_boleto = ?"),
                    {QStringLiteral("21205%1").arg(ajeno)}),
              QStringLiteral("admintf|90|2026-12-05"));

    const struct
    {
        const char *usuario;
        std::optional<int> carrera;
        int venta, pagado, pagados;
    } casos[] = {{"taq1", {}, 50, 50, 1}, {"taq1", 3, 50, 50, 1}, {"admintf", {}, 0, 90, 1}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + (c.carrera ? " race" : " day"));
        const auto r = tablafija::buscarResumenTF(*cn, QString::fromLatin1(c.usuario),
                                                  QStringLiteral("CH1"), Hoy, Hoy, c.carrera);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->totales.venta, Decimal(c.venta));
        EXPECT_EQ(r->totales.pagado, Decimal(c.pagado));
        EXPECT_EQ(r->totales.pagados, c.pagados);
        EXPECT_EQ(r->totales.porPagar, Decimal(0));
    }
    const QList<taquilla::CajaTaquilla> cajas = taquilla::CuadreTaquilla::porTaquilla(
        *cn, QStringLiteral("CH1"), Hoy, Decimal(1), {}, tablafija::tablasCuadreTF());
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas[0].taquilla, QStringLiteral("admintf"));
    EXPECT_EQ(cajas[0].totales.pagado, Decimal(90));
    EXPECT_EQ(cajas[1].taquilla, QStringLiteral("taq1"));
    EXPECT_EQ(cajas[1].totales.pagado, Decimal(50));
    EXPECT_EQ(cajas[1].totales.venta, Decimal(50));
    EXPECT_EQ(taquilla::CuadreTaquilla::suma(cajas).pagado, Decimal(140));
}
