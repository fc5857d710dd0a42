/*
 * Exercises the selling of winner tickets against a database reached over ODBC. A test arranges
 * the configuration, the card, clients and earlier tickets with SQL through cn or with the builder
 * b, builds a VentaGanadores from a connection and a ContextoVenta, and passes a Jugada to
 * vender(). The result is a sale, a refusal with text, title and focus, a failure, or a request
 * for a code, whose pendiente then goes to autorizar(). The tables ma_principal and
 * jugadas_clientes are read back to prove what was written. Several tests run windows as threads,
 * each with its own connection, to show that limits and balances hold under contention. Expected
 * figures rest on the fixture's unit worth 5, centre CH1, login taq1, current race 3 and the
 * moment 2026-12-05 14:30:05.
 */
#include "venta_prueba.h"

#include "core/claves.h"
#include "core/encriptacion.h"
#include "plataforma/regional.h"

#include <QThread>

#include <atomic>
#include <functional>
#include <mutex>

using ganadores::Foco;
using ganadores::Jugada;
using ganadores::ResultadoVenta;
using ganadores::VentaGanadores;
using odbc::Valor;

namespace {

// Title of the refusals that the seller can cure by editing a box; the closed-race refusals carry
// the other title and put the focus on no box.
const QString Verifique = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");
const QString Validacion = QStringLiteral("Validación del Sistema");

} // namespace

// Adds one helper to the shared sale fixture; the connection, the context, the builder and the row
// counter come from VentaPrueba.
class VentaGanadoresPrueba : public VentaPrueba
{
protected:
    // Client 40 of the centre, prepaid, with a balance of 100; its sales write movements.
    void clientePrepagado()
    {
        // Set in the shared ctx, so the tests call this helper before they build a VentaGanadores
        // from that context.
        ctx.clientes = 1;
        // The code typed at the window (usuario) and id_cliente are both 40, so tests can use one
        // number for the play and for the ticket's column. With tipo_cliente 2 the balance limits
        // the sale; the tests that use type 0 sell or record without any balance.
        cn->ejecutar(QStringLiteral("INSERT INTO clientes (id_cliente, cliente, tipo_cliente, "
                                    "usuario, ch, estatus) VALUES (40, 'Ana', 2, '40', 'CH1', "
                                    "'1')"));
        // The balance is the sum of the client's movements, so one row of 100 is enough to open
        // the account. It carries no tipo_operacion, which keeps it out of the counts of sale
        // movements (type 8).
        cn->ejecutar(
            QStringLiteral("INSERT INTO jugadas_clientes (monto, id_cliente) VALUES (100, 40)"));
    }
};

// Every check refuses with its text, title and focus, and writes nothing.
TEST_F(VentaGanadoresPrueba, EachCheckRefusesWithItsMessage)
{
    // Holds references, so a case's preparation alters the very context and play that the loop
    // sells afterwards.
    struct Escena
    {
        odbc::Conexion &cn;
        Constructores &b;
        ganadores::ContextoVenta &ctx;
        Jugada &j;
    };
    // One refusal: how to provoke it, and the exact text, title and focus expected.
    struct Caso
    {
        const char *nombre;
        // Runs after the loop has reset the tables and before the VentaGanadores is built, so
        // changes to the context, to the play and to the rows all reach the sale.
        std::function<void(Escena &)> preparar;
        QString texto;
        QString titulo;
        Foco foco;
    };
    // Captures nothing, so the stored lambdas below can take a copy of it with [sql] at no risk of
    // a dangling reference.
    auto sql = [](const char *s) { return QString::fromUtf8(s); };
    const std::vector<Caso> casos = {
        {"below the minimum, in money",
         [](Escena &e) { e.ctx.minBs = 10; e.j.monto = QStringLiteral("1"); },
         QStringLiteral("EL MONTO ES MENOR AL PERMITIDO"), Verifique, Foco::Monto},
        {"below the dollar minimum",
         [](Escena &e) { e.ctx.mascara = 1; e.ctx.minDol = 60; e.j.unidad = 1;
                         // With unidad = 1 the box holds money: 50 typed is 50, below the minimum
                         // of 60. As units it would be worth 250 and pass that minimum.
                         e.j.monto = QStringLiteral("50"); },
         QStringLiteral("EL MONTO ES MENOR AL PERMITIDO"), Verifique, Foco::Monto},
        {"negative where no minimum applies",
         [](Escena &e) { e.ctx.mascara = 2; e.j.monto = QStringLiteral("-1"); },
         QStringLiteral("EL MONTO NO ES VALIDO"), Verifique, Foco::Monto},
        {"horse 0", [](Escena &e) { e.j.caballo.clear(); },
         QStringLiteral("EL NUMERO DE CABALLO NO ES VALIDO"), Verifique, Foco::Caballo},
        {"horse above cab_max", [](Escena &e) { e.j.caballo = QStringLiteral("17"); },
         QStringLiteral("EL NUMERO DE CABALLO NO ES VALIDO"), Verifique, Foco::Caballo},
        {"withdrawn", [](Escena &e) { e.j.caballo = QStringLiteral("2"); },
         QStringLiteral("EL CABALLO ESTA RETIRADO"), Verifique, Foco::Caballo},
        {"not on the card", [](Escena &e) { e.j.caballo = QStringLiteral("9"); },
         QStringLiteral("EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA"), Verifique,
         Foco::Caballo},
        {"blocked horse",
         [sql](Escena &e) { e.cn.ejecutar(sql("UPDATE carreras SET estado = 2 "
                                              "WHERE nu_caballo = 4")); },
         QStringLiteral("SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO"), Verifique,
         Foco::Caballo},
        {"four runners",
         [sql](Escena &e) { e.ctx.cuatroCaballos = -1;
                            // The reset leaves horse 2 withdrawn already; taking out 5, 6 and 7 as
                            // well brings the race down to the four runners that the rule looks
                            // for.
                            e.cn.ejecutar(sql("UPDATE carreras SET retirado = 1 "
                                              "WHERE nu_caballo IN (5, 6, 7)")); },
         QStringLiteral("NO SE VENDE CON 4 CABALLOS"), QStringLiteral("PARAMETROS DE VENTA"),
         Foco::Ninguno},
        {"per-horse limit reached",
         [sql](Escena &e) {
             // The limit of 100 units is used up by the one ticket below, so even a single unit
             // more finds 0 available.
             e.cn.ejecutar(sql("UPDATE carreras SET apuesta_max_win = 100 WHERE nu_caballo = 4"));
             e.b.boleto({.carrera = 3, .caballo = 4, .ganadores = 100});
             e.j.monto = QStringLiteral("1");
         },
         QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 0"), Verifique, Foco::Monto},
        {"per-horse limit of the centre's option, partly used",
         [](Escena &e) {
             // Here the limit comes from the context and not from the card, whose apuesta_max_win
             // the reset has put at 1000. Of 30 units 27.5 are sold: 3 more would make 30.5, so
             // the refusal offers the 2.5 left, written with a decimal comma.
             e.ctx.apuestaMaxWin = 30;
             e.b.boleto({.carrera = 3, .caballo = 4,
                         .ganadores = Decimal::desdeTexto("27.5").value()});
             e.j.monto = QStringLiteral("3");
         },
         QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 2,5"), Verifique,
         Foco::Monto},
        {"centre quota",
         [sql](Escena &e) {
             // With opcioncupowin = 1 the limit is read from the centre's row in
             // venta_cupo_ganadores, in the column named after the horse's number. For horse 4
             // that is cab4: 10 allowed less 8 sold leaves 2, and 3 are asked for.
             e.cn.ejecutar(sql("UPDATE configuracion SET opcioncupowin = 1"));
             e.cn.ejecutar(sql("UPDATE venta_cupo_ganadores SET cab4 = 10 WHERE ch = 'CH1'"));
             e.b.boleto({.carrera = 3, .caballo = 4, .ganadores = 8});
             e.j.monto = QStringLiteral("3");
         },
         QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 2"), Verifique, Foco::Monto},
        {"centre without a quota row",
         [sql](Escena &e) {
             e.cn.ejecutar(sql("UPDATE configuracion SET opcioncupowin = 1"));
             // A centre with no row counts as having a quota of 0, not as having no limit. The
             // loop puts the CH1 row back before the next case.
             e.cn.ejecutar(sql("DELETE FROM venta_cupo_ganadores"));
         },
         QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 0"), Verifique, Foco::Monto},
        {"unknown client", [](Escena &e) { e.j.cliente = QStringLiteral("77"); },
         QStringLiteral("EL CLIENTE NO EXISTE "), Verifique, Foco::Cliente},
        {"client of another centre",
         [sql](Escena &e) {
             // The code 55 does exist, but under CH9; the play is sold by CH1 and must get the
             // same answer as for a code that nobody has.
             e.cn.ejecutar(sql("INSERT INTO clientes (cliente, usuario, ch, estatus) "
                               "VALUES ('Otro', '55', 'CH9', '1')"));
             e.j.cliente = QStringLiteral("55");
         },
         QStringLiteral("EL CLIENTE NO EXISTE "), Verifique, Foco::Cliente},
        {"blocked client with balance enough, never checked in the client box",
         [sql](Escena &e) {
             e.ctx.clientes = 1;
             // Only estatus '0' stands in the way here: the balance of 100 covers the play, so the
             // refusal can't come from the money. The text and title differ from those of an
             // unknown client, which tells the two checks apart.
             e.cn.ejecutar(sql("INSERT INTO clientes (id_cliente, cliente, tipo_cliente, "
                               "usuario, ch, estatus) VALUES (42, 'Ceci', 2, '42', 'CH1', '0')"));
             e.cn.ejecutar(sql("INSERT INTO jugadas_clientes (monto, id_cliente) VALUES "
                               "(100, 42)"));
             e.j.cliente = QStringLiteral("42");
         },
         QStringLiteral("El Cliente no existe, hablar con administración"),
         QStringLiteral("Alerta"), Foco::Cliente},
        {"prepaid client short of balance",
         [sql](Escena &e) {
             e.cn.ejecutar(sql("INSERT INTO clientes (id_cliente, cliente, tipo_cliente, "
                               "usuario, ch, estatus) VALUES (40, 'Ana', 2, '40', 'CH1', '1')"));
             // 100 less 60 leaves a balance of 40. The play of 10 units costs 50, and the message
             // must quote the 40 as money with two decimals.
             e.cn.ejecutar(sql("INSERT INTO jugadas_clientes (monto, id_cliente) VALUES "
                               "(100, 40), (-60, 40)"));
             e.j.cliente = QStringLiteral("40");
             e.j.monto = QStringLiteral("10"); // 50 in money
         },
         QStringLiteral("El Cliente no posee saldo suficiente para hacer esta jugada, "
                        "dispobible: Bs 40,00"),
         Verifique, Foco::Monto},
        {"prepaid client without any movement",
         [sql](Escena &e) {
             // No movement is inserted: a SUM over no rows is NULL in SQL, and the sale has to
             // take that as a balance of 0,00 and refuse.
             e.cn.ejecutar(sql("INSERT INTO clientes (id_cliente, cliente, tipo_cliente, "
                               "usuario, ch, estatus) VALUES (41, 'Beto', 2, '41', 'CH1', '1')"));
             e.j.cliente = QStringLiteral("41");
         },
         QStringLiteral("El Cliente no posee saldo suficiente para hacer esta jugada, "
                        "dispobible: Bs 0,00"),
         Verifique, Foco::Monto},
        {"race closed in the configuration",
         [sql](Escena &e) { e.cn.ejecutar(sql("UPDATE configuracion SET venta_ganadores = 0")); },
         QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"), Validacion,
         Foco::Ninguno},
        {"race closed on the card, racecourse mode",
         [sql](Escena &e) {
             // In this mode the play names its own race, and the card's venta column decides
             // whether it is open. The configuration still has venta_ganadores = 1 here, so the
             // refusal can only come from the card, and its text is a different one.
             e.ctx.modoventa = 3;
             e.j.carrera = QStringLiteral("3");
             e.cn.ejecutar(sql("UPDATE carreras SET venta = 0 WHERE carrera = 3"));
         },
         QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA"), Validacion,
         Foco::Ninguno},
        {"no stake", [](Escena &e) { e.j.monto = QStringLiteral("0"); },
         QStringLiteral("DEBE INGRESAR UN MONTO"), Verifique, Foco::Monto},
        {"above the per-player quota", [](Escena &e) { e.j.monto = QStringLiteral("501"); },
         QStringLiteral("EL MONTO ES MAYOR AL CUPO POR JUGADOR"), Verifique, Foco::Monto},
        {"above the VIP quota",
         [](Escena &e) { e.j.tipoCliente = 1; e.j.monto = QStringLiteral("801"); },
         QStringLiteral("EL MONTO ES MAYOR AL CUPO POR JUGADOR VIP"), Verifique, Foco::Monto},
    };

    const QString base = basedatos;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from the same card: the tickets and rows of the previous one go.
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        cn->ejecutar(QStringLiteral("DELETE FROM clientes"));
        cn->ejecutar(QStringLiteral("DELETE FROM jugadas_clientes"));
        // The comparison (nu_caballo = 2) yields 1 for horse 2 and 0 for the others, so one
        // statement withdraws that horse and brings the rest back. This also undoes the blocked
        // horse, the four-runner race, the closed card and the lowered limit of earlier cases.
        cn->ejecutar(QStringLiteral("UPDATE carreras SET estado = 0, retirado = (nu_caballo = 2), "
                                    "venta = 1, apuesta_max_win = 1000"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1, "
                                    "opcioncupowin = 0"));
        // Brings back the centre's row after the case that deletes the table's content. A row
        // still present is kept, lowered quota included, which does no harm while opcioncupowin is
        // 0.
        cn->ejecutar(
            QStringLiteral("INSERT IGNORE INTO venta_cupo_ganadores (ch) VALUES ('CH1')"));
        // A copy for each case: preparations such as minBs = 10 or modoventa = 3 would otherwise
        // carry over into the cases that follow.
        ganadores::ContextoVenta contexto = ctx;
        // The base play would sell as it stands: 2 units on horse 4. Each preparation spoils one
        // thing in it or around it.
        Jugada j = jugada(QStringLiteral("2"), QStringLiteral("4"));
        Escena e{*cn, *b, contexto, j};
        c.preparar(e);
        // Counted after the preparation, because some cases insert tickets of their own; the
        // refusal must leave that number as it is.
        const qint64 antes = filas(QStringLiteral("ma_principal"));

        VentaGanadores venta(cn, contexto);
        const ResultadoVenta r = venta.vender(j);
        // ASSERT ends the whole test at the first case that is not refused, while the EXPECT lines
        // below let the remaining cases run.
        ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::Rechazado) << r.detalle.toStdString();
        EXPECT_EQ(r.rechazo.texto, c.texto);
        EXPECT_EQ(r.rechazo.titulo, c.titulo);
        EXPECT_EQ(r.rechazo.foco, c.foco);
        EXPECT_EQ(filas(QStringLiteral("ma_principal")), antes);
        // Movements inserted by the preparations have no type 8, so this counts only what a sale
        // would have charged to an account.
        EXPECT_EQ(filas(QStringLiteral("jugadas_clientes WHERE tipo_operacion = 8")), 0);
    }
    Q_UNUSED(base);
}

// The limits' thresholds: a single unit already sold does not count against the per-horse
// limit, and a stake equal to the limit or to the per-player quota sells.
TEST_F(VentaGanadoresPrueba, StakesAtTheLimitsSell)
{
    // An amount already sold on the horse, and a stake that must still go through under a limit of
    // 10.
    struct Caso
    {
        const char *nombre;
        Decimal vendido;
        QString monto;
    };
    // The middle row is the odd one: 1 sold and 10 asked make 11, above the limit of 10, yet it
    // sells because a total of exactly one unit is not counted. From 9 on the sum counts in full:
    // 9 + 1 = 10 fits.
    const Caso casos[] = {
        {"nothing sold, stake equal to the limit", 0, QStringLiteral("10")},
        {"one unit sold counts nothing", 1, QStringLiteral("10")},
        {"nine sold, one more", 9, QStringLiteral("1")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The ticket sold by the previous case is on the same horse and would count against the
        // limit of 10.
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = 10"));
        // For the first row no ticket is made at all, so it tests a horse without sales and not
        // one with a ticket of zero units.
        if (!c.vendido.esCero())
            b->boleto({.carrera = 3, .caballo = 4, .ganadores = c.vendido});
        VentaGanadores venta(cn, ctx);
        const ResultadoVenta r = venta.vender(jugada(c.monto, QStringLiteral("4")));
        EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.rechazo.texto.toStdString();
    }
    // The per-player quota of 500 units sells at 500.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = 1000"));
    // The limit of the horse has just been raised to 1000 so that only the quota of 500 is in
    // play. In EachCheckRefusesWithItsMessage 501 is refused; here 500 on horse 5, which has no
    // tickets yet, must pass.
    VentaGanadores venta(cn, ctx);
    EXPECT_EQ(venta.vender(jugada(QStringLiteral("500"), QStringLiteral("5"))).tipo,
              ResultadoVenta::Tipo::Vendido);
}

// A stake whose money has more than two decimals is refused and nothing is written; one in
// cents sells as typed. In money or in units (a unit worth 5).
TEST_F(VentaGanadoresPrueba, AStakeInMoneyKeepsCentsAtMost)
{
    // A typed amount, read as money (unidad 1) or as units (unidad 0), with the units that the
    // ticket must hold.
    struct Caso
    {
        int unidad;
        QString monto;
        const char *unidades; // nullptr: refused
    };
    // Money is turned into units by dividing by 5: 12,5 gives 2.5 and 1,99 gives 0.398. The
    // two-decimal rule applies to the money and not to the units, so 0.398 is accepted as units
    // while 0,3333 units are not, being worth 1.6665.
    const Caso casos[] = {
        {1, QStringLiteral("1,999"), nullptr},
        {1, QStringLiteral("10,001"), nullptr},
        {1, QStringLiteral("12,5"), "2.5"},
        {1, QStringLiteral("1,99"), "0.398"},
        {0, QStringLiteral("0,3333"), nullptr}, // 1.6665 in money
        {0, QStringLiteral("0,25"), "0.25"},    // 1.25
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.monto.toStdString());
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        Jugada j = jugada(c.monto, QStringLiteral("4"));
        j.unidad = c.unidad;
        VentaGanadores venta(cn, ctx);
        const ResultadoVenta r = venta.vender(j);
        if (!c.unidades) {
            EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Rechazado);
            EXPECT_EQ(r.rechazo.texto,
                      QStringLiteral("EL MONTO NO PUEDE TENER MAS DE DOS DECIMALES"));
            EXPECT_EQ(r.rechazo.foco, Foco::Monto);
            EXPECT_EQ(filas(QStringLiteral("ma_principal")), 0);
        } else {
            ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.rechazo.texto.toStdString();
            // Compared as Decimal, so the number of zeros the column adds to the fraction does not
            // matter.
            EXPECT_EQ(cn->escalar(QStringLiteral("SELECT ganadores FROM ma_principal")).aDecimal(),
                      Decimal::desdeTexto(QLatin1String(c.unidades)).value());
        }
    }
}

// Money typed is sold as exactly that money: a stake in units worth another amount (a unit
// worth 3 and 10 typed would be 3,3333 units worth 9,9999 on the ticket, in the day's sales
// and in the client's account) is refused, and so is any play while the unit has no value.
TEST_F(VentaGanadoresPrueba, MoneyTypedIsTheMoneyRecorded)
{
    // Adds the unit's value to what is typed, because whether an amount is exact depends on both.
    struct Caso
    {
        const char *valor;
        int unidad;
        QString monto;
        const char *unidades; // nullptr: refused with `texto`
        QString texto;
    };
    const QString inexacto
        = QStringLiteral("EL MONTO NO CORRESPONDE A UN NUMERO EXACTO DE GANADORES");
    const QString sinValor = QStringLiteral("EL VALOR DEL GANADOR NO ESTA CONFIGURADO");
    // Units hold four decimals, and multiplying them back must give the typed money. With a unit
    // of 3, 10 gives 3.3333 and returns 9.9999, so it is refused; 4,5 gives 1.5 and returns 4.5.
    // With a unit of 0.3, 1 gives 3.3333 and returns 0.99999, refused, while 1,5 gives 5. A unit
    // of 0 has no quotient, and is refused in both ways of typing.
    const Caso casos[] = {
        {"3", 1, QStringLiteral("10"), nullptr, inexacto},
        {"3", 1, QStringLiteral("0,01"), nullptr, inexacto},
        {"3", 1, QStringLiteral("9"), "3", {}},
        {"3", 1, QStringLiteral("4,5"), "1.5", {}},
        {"3", 0, QStringLiteral("3,3333"), nullptr,
         QStringLiteral("EL MONTO NO PUEDE TENER MAS DE DOS DECIMALES")},
        // 3,3333 units are worth 0,99999: no cent of rounding either.
        {"0.3", 1, QStringLiteral("1"), nullptr, inexacto},
        {"0.3", 1, QStringLiteral("1,5"), "5", {}},
        {"0", 0, QStringLiteral("2"), nullptr, sinValor},
        {"0", 1, QStringLiteral("2"), nullptr, sinValor},
    };
    // The client is needed to check the third place where the money is recorded, the charge to the
    // account.
    clientePrepagado();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " " + c.monto.toStdString());
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        // Removes only the charges of earlier cases; the opening 100 stays, so each case starts
        // with the full balance, above the dearest play in the table.
        cn->ejecutar(QStringLiteral("DELETE FROM jugadas_clientes WHERE tipo_operacion = 8"));
        // The value travels as text, so 0.3 arrives as an exact decimal and not as the nearest
        // binary fraction.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET valor_ganador = ?"),
                     {QString::fromLatin1(c.valor)});
        Jugada j = jugada(c.monto, QStringLiteral("4"));
        j.unidad = c.unidad;
        j.cliente = QStringLiteral("40");
        VentaGanadores venta(cn, ctx);
        const ResultadoVenta r = venta.vender(j);
        if (!c.unidades) {
            EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Rechazado) << r.detalle.toStdString();
            EXPECT_EQ(r.rechazo.texto, c.texto);
            EXPECT_EQ(r.rechazo.foco, Foco::Monto);
            EXPECT_EQ(filas(QStringLiteral("ma_principal")), 0);
            // The one row is the opening balance: a refused play must not have charged the client.
            EXPECT_EQ(filas(QStringLiteral("jugadas_clientes")), 1);
            continue;
        }
        ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.rechazo.texto.toStdString();
        const Decimal unidades = Decimal::desdeTexto(QLatin1String(c.unidades)).value();
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT ganadores FROM ma_principal")).aDecimal(),
                  unidades);
        // The ticket's cost, the day's sales (units times the unit) and the charge.
        const Decimal dinero = regional::leerMonto(c.monto).value();
        EXPECT_EQ(r.boleto.datos.dinero, dinero);
        // The two tables are joined without a condition, so the product is right only with one
        // ticket and one configuration row; the DELETE at the top of the loop sees to the ticket.
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT SUM(ganadores) * valor_ganador FROM "
                                             "ma_principal, configuracion"))
                      .aDecimal(),
                  dinero);
        // The charge is stored with a minus sign, which is what makes the plain sum of the
        // movements a balance.
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT monto FROM jugadas_clientes "
                                             "WHERE tipo_operacion = 8"))
                      .aDecimal(),
                  -dinero);
    }
}

// A sold ticket's row, code and keys, computed here from the row's own number.
TEST_F(VentaGanadoresPrueba, RecordsTheRowCodeAndKeys)
{
    b->boleto({.carrera = 1, .caballo = 1, .ch = QStringLiteral("otro")}); // numero 1 is taken
    // The two ways of typing a stake, crossed with the two settings of inicialboleto that choose
    // the start of the ticket's code.
    struct Caso
    {
        int inicial;
        int unidad;
        QString monto;
        QString caballo;
        QString prefijo;
        QString unidades;
        QString dinero;
    };
    // 2,5 units at 5 cost 12.5, and 50 in money buys 10 units. With inicialboleto 0 the code
    // starts with 1, with 1 it starts with the centre, CH1.
    const Caso casos[] = {
        {0, 0, QStringLiteral("2,5"), QStringLiteral("4"), QStringLiteral("1"),
         QStringLiteral("2.5"), QStringLiteral("12.5")},
        {1, 1, QStringLiteral("50"), QStringLiteral("7"), QStringLiteral("CH1"),
         QStringLiteral("10"), QStringLiteral("50")},
    };
    for (const Caso &c : casos) {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET inicialboleto = ?"), {c.inicial});
        Jugada j = jugada(c.monto, c.caballo);
        j.unidad = c.unidad;
        VentaGanadores venta(cn, ctx);
        const ResultadoVenta r = venta.vender(j);
        ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.rechazo.texto.toStdString()
                                                         << r.detalle.toStdString();
        // The filter by login leaves out the ticket made above under 'otro', and the descending
        // order picks the ticket just sold, since the first case's one is still in the table.
        const odbc::Resultado fila = cn->consultar(
            QStringLiteral("SELECT numero, carrera, caballo, ganadores, ch, grupo, hora, fecha, "
                           "estatus, nu_boleto, cobrado, fecha_cobro, id_cliente, llave, llave2, "
                           "llave3, llave4, llave5, llave6 FROM ma_principal "
                           "WHERE ch = 'taq1' ORDER BY numero DESC LIMIT 1"));
        ASSERT_EQ(fila.filas.size(), 1u);
        const auto &f = fila.filas.front();
        const qint64 numero = f[0].aEntero();
        // The code is the prefix, the month and day of the sale (1205 for 5 December) and the
        // row's number. A ticket numbered 2 would be 112052 under the first case and CH112052
        // under the second.
        const QString codigo = c.prefijo + QStringLiteral("1205") + QString::number(numero);
        EXPECT_EQ(r.boleto.numero, numero);
        EXPECT_EQ(r.boleto.codigo, codigo);
        EXPECT_EQ(f[1].aEntero(), 3);
        EXPECT_EQ(f[2].aTexto(), c.caballo);
        EXPECT_EQ(f[3].aDecimal().aTexto(), c.unidades);
        // Column ch holds the login and grupo the centre, while in clientes and
        // venta_cupo_ganadores the centre is in ch.
        EXPECT_EQ(f[4].aTexto(), QStringLiteral("taq1"));
        EXPECT_EQ(f[5].aTexto(), QStringLiteral("CH1"));
        EXPECT_EQ(f[6].aTexto(), QStringLiteral("14:30:05"));
        EXPECT_EQ(f[7].aTexto(), QStringLiteral("2026-12-05"));
        EXPECT_EQ(f[8].aEntero(), 0);
        EXPECT_EQ(f[9].aTexto(), codigo);
        EXPECT_TRUE(f[10].aDecimal().esCero());
        EXPECT_TRUE(f[11].esNulo());
        EXPECT_EQ(f[12].aEntero(), 0);
        // A key is revolver() applied to a text made of one value of the ticket, the centre and
        // the code. The value is the horse in llave, the units in llave2 (as the short text "2.5",
        // without padding zeros) and the race, 3, in llave5.
        EXPECT_EQ(f[13].aTexto(), revolver(codigo, c.caballo + QStringLiteral("CH1") + codigo));
        EXPECT_EQ(f[14].aTexto(), revolver(codigo, c.unidades + QStringLiteral("CH1") + codigo));
        EXPECT_EQ(f[17].aTexto(), revolver(codigo, QStringLiteral("3CH1") + codigo));
        // Positions 15, 16 and 18 are llave3, llave4 and llave6, which a winner ticket leaves at
        // "0". Changing the SELECT's column order shifts these indexes.
        for (int i : {15, 16, 18})
            EXPECT_EQ(f[i].aTexto(), QStringLiteral("0"));
        EXPECT_EQ(r.boleto.datos.dinero.aTexto(), c.dinero);
        EXPECT_EQ(r.boleto.datos.nombreCaballo, QStringLiteral("Caballo ") + c.caballo);
    }
}

// One window sells on while the manager changes the configuration: every sale follows the
// configuration as it is when the sale runs, the race it locks and sums included.
TEST_F(VentaGanadoresPrueba, EachSaleFollowsTheConfigurationOfItsMoment)
{
    // The builder adds a second race whose withdrawn horse is 4, the one that sells in race 3, so
    // the refusal shows which race the sale looked at.
    b->carrera({.carrera = 4, .caballos = 8, .retirados = {4}});
    cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = 10"));
    // One object serves all the sales below; building a new one after each change would hide a
    // configuration remembered from the previous sale.
    VentaGanadores venta(cn, ctx);
    auto vender = [&](const QString &monto, const QString &caballo) {
        return venta.vender(jugada(monto, caballo));
    };
    // Fills horse 4 of race 3 to its limit of 10. The later refusal of horse 4 speaks of the
    // withdrawal, not of the limit, so it comes from race 4.
    ASSERT_EQ(vender(QStringLiteral("10"), QStringLiteral("4")).tipo,
              ResultadoVenta::Tipo::Vendido);

    // The current race moves on: horse 4 is withdrawn there, horse 5 sells in race 4.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 4"));
    EXPECT_EQ(vender(QStringLiteral("1"), QStringLiteral("4")).rechazo.texto,
              QStringLiteral("EL CABALLO ESTA RETIRADO"));
    // The whole limit of 10 is still free in race 4. The assertion stops the test here if it
    // fails, because the ticket's number is used in the next query.
    const ResultadoVenta cinco = vender(QStringLiteral("10"), QStringLiteral("5"));
    ASSERT_EQ(cinco.tipo, ResultadoVenta::Tipo::Vendido) << cinco.rechazo.texto.toStdString();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT carrera FROM ma_principal WHERE numero = ?"),
                          {cinco.boleto.numero})
                  .aEntero(),
              4);
    // Race 4's horse 5 is at its limit, race 3's horse 5 is not.
    EXPECT_EQ(vender(QStringLiteral("1"), QStringLiteral("5")).rechazo.texto,
              QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 0"));

    // Limits switched off, then the sale closed.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET admin_cupo = 0"));
    // With 10 of 10 already sold, this unit can pass only because admin_cupo = 0 takes the limit
    // away.
    EXPECT_EQ(vender(QStringLiteral("1"), QStringLiteral("5")).tipo,
              ResultadoVenta::Tipo::Vendido);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 0"));
    EXPECT_EQ(vender(QStringLiteral("1"), QStringLiteral("5")).rechazo.texto,
              QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"));
    // Three tickets remain: 10 in race 3, then 10 and 1 in race 4. None of the refusals has added
    // one.
    EXPECT_EQ(filas(QStringLiteral("ma_principal")), 3);
}

// The four-runner rule turns only the centre's undecided tickets of the race into refunds, and
// only while the race's sale is open.
TEST_F(VentaGanadoresPrueba, FourRunnersRefundOnlyUndecidedTicketsOfAnOpenRace)
{
    ctx.cuatroCaballos = -1;
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE nu_caballo IN (5, 6, 7)"));
    // Tickets in each situation the rule must tell apart: status 0 is undecided, 1 a winner, 2 a
    // paid winner, and the last two differ from the first only by centre or by race.
    const qint64 abierto = b->boleto({.carrera = 3, .caballo = 1, .ganadores = 4});
    // A fraction of a unit: its refund in whole cents, half up.
    const Decimal unidades = *Decimal::desdeTexto(QStringLiteral("1.555"));
    const qint64 fraccion = b->boleto({.carrera = 3, .caballo = 1, .ganadores = unidades});
    const qint64 ganador = b->boleto({.carrera = 3, .caballo = 3, .ganadores = 2, .estatus = 1,
                                      .cobrado = 30});
    const qint64 pagado = b->boleto({.carrera = 3, .caballo = 3, .ganadores = 2, .estatus = 2,
                                     .cobrado = 30});
    const qint64 otroCentro = b->boleto({.carrera = 3, .caballo = 1, .ganadores = 4,
                                         .grupo = QStringLiteral("CH2")});
    const qint64 otraCarrera = b->boleto({.carrera = 4, .caballo = 1, .ganadores = 4});
    // Gives status and amount in one text, such as 4/20 for a refund of 20, so a single comparison
    // covers both columns.
    auto estado = [&](qint64 numero) {
        const auto f = cn->consultar(QStringLiteral("SELECT estatus, cobrado FROM ma_principal "
                                                    "WHERE numero = ?"), {numero}).filas.front();
        return QStringLiteral("%1/%2").arg(f[0].aEntero()).arg(f[1].aDecimal().aTexto());
    };

    // Closed race: refused, nothing touched.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 0"));
    VentaGanadores venta(cn, ctx);
    // The four-runner text comes back even though the sale is closed, so that check speaks before
    // the closed-race one; what the closed race prevents is the change of the tickets.
    EXPECT_EQ(venta.vender(jugada(QStringLiteral("1"), QStringLiteral("4"))).rechazo.texto,
              QStringLiteral("NO SE VENDE CON 4 CABALLOS"));
    EXPECT_EQ(estado(abierto), QStringLiteral("0/0"));

    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1"));
    // The second round finds the tickets already at status 4 and must leave them as they are: the
    // refund is not applied again and the amounts do not move.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(venta.vender(jugada(QStringLiteral("1"), QStringLiteral("4"))).rechazo.texto,
                  QStringLiteral("NO SE VENDE CON 4 CABALLOS"));
        // Status 4 is the refund, with cobrado holding the stake's money: 4 units x 5 = 20. This
        // write stays although the play that triggered it is refused.
        EXPECT_EQ(estado(abierto), QStringLiteral("4/20"));
        EXPECT_EQ(estado(fraccion), QStringLiteral("4/7.78"));
        EXPECT_EQ(estado(ganador), QStringLiteral("1/30"));
        EXPECT_EQ(estado(pagado), QStringLiteral("2/30"));
        EXPECT_EQ(estado(otroCentro), QStringLiteral("0/0"));
        EXPECT_EQ(estado(otraCarrera), QStringLiteral("0/0"));
    }
    EXPECT_EQ(filas(QStringLiteral("ma_principal")), 6);
}

// A failure after the ticket's insert leaves neither the ticket nor the client's movement.
TEST_F(VentaGanadoresPrueba, AFailureWhileRecordingLeavesNothing)
{
    ctx.clientes = 1;
    // A client of type 0 needs no balance, so the play passes the checks without any movement in
    // the account and gets as far as recording.
    cn->ejecutar(QStringLiteral("INSERT INTO clientes (id_cliente, cliente, tipo_cliente, "
                                "usuario, ch, estatus) VALUES (40, 'Ana', 0, '40', 'CH1', '1')"));
    Jugada j = jugada(QStringLiteral("2"), QStringLiteral("4"));
    j.cliente = QStringLiteral("40");
    j.mac = QString(60, u'A'); // longer than the column: the movement's insert fails
    VentaGanadores venta(cn, ctx);
    const ResultadoVenta r = venta.vender(j);
    EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Fallo);
    // Says that the outcome is known: the database reported the error and the sale was undone, so
    // the window need not wonder whether a ticket exists.
    EXPECT_FALSE(r.incierto);
    EXPECT_EQ(filas(QStringLiteral("ma_principal")), 0);
    EXPECT_EQ(filas(QStringLiteral("jugadas_clientes")), 0);

    // Boxes that hold no number are refused with their own message before anything is read
    // or written: a trailing or control character is never cut off.
    struct Malo { QString monto; QString caballo; const char *texto; };
    // The amounts and horses are wrong in form, not in value. QChar(0) is put inside the text
    // because code that passed it on as a C string would stop there, read a plain 2 or 4, and
    // sell.
    const Malo malos[] = {
        {QString(), QStringLiteral("4"), "DEBE INGRESAR UN MONTO"},
        {QStringLiteral("1,2,3,4"), QStringLiteral("4"), "EL MONTO NO ES VALIDO"},
        {QStringLiteral("-"), QStringLiteral("4"), "EL MONTO NO ES VALIDO"},
        {QStringLiteral("2x"), QStringLiteral("4"), "EL MONTO NO ES VALIDO"},
        {QStringLiteral("2") + QChar(0), QStringLiteral("4"), "EL MONTO NO ES VALIDO"},
        {QStringLiteral("2"), QStringLiteral("4") + QChar(0) + QStringLiteral("x"),
         "EL NUMERO DE CABALLO NO ES VALIDO"},
        {QStringLiteral("2"), QStringLiteral("4x"), "EL NUMERO DE CABALLO NO ES VALIDO"},
        {QStringLiteral("2"), QStringLiteral("+4"), "EL NUMERO DE CABALLO NO ES VALIDO"},
    };
    for (const Malo &m : malos) {
        SCOPED_TRACE(m.texto);
        // The same object that has just failed is used again, which also shows that the failure
        // left it and its connection fit for further plays.
        const ResultadoVenta r = venta.vender(jugada(m.monto, m.caballo));
        EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Rechazado);
        EXPECT_EQ(r.rechazo.texto, QString::fromLatin1(m.texto));
    }
    EXPECT_EQ(filas(QStringLiteral("ma_principal")), 0);

    // A central database without the sale's stored procedure: a plain failure, nothing kept.
    administrador()->ejecutar(QStringLiteral("DROP PROCEDURE cerrar_venta_ganadores"));
    const ResultadoVenta sin = venta.vender(jugada(QStringLiteral("2"), QStringLiteral("4")));
    EXPECT_EQ(sin.tipo, ResultadoVenta::Tipo::Fallo);
    EXPECT_FALSE(sin.incierto);
    EXPECT_EQ(filas(QStringLiteral("ma_principal")), 0);

    // An opening that fails after it started the transaction and inserted: rolled back, and
    // the connection (the one counting here) is left outside any transaction.
    administrador()->ejecutar(QStringLiteral("DROP PROCEDURE abrir_venta_ganadores"));
    administrador()->ejecutar(QStringLiteral(
        "CREATE PROCEDURE abrir_venta_ganadores(IN a INT, IN b INT, IN c DECIMAL(18,4), "
        "IN d VARCHAR(45), IN e VARCHAR(20), IN f TIME, IN g DATE, IN h INT) BEGIN "
        "START TRANSACTION; INSERT INTO ma_principal (carrera, ch) VALUES (a, d); "
        "SIGNAL SQLSTATE '45001' SET MESSAGE_TEXT = 'falla'; END"));
    const ResultadoVenta mala = venta.vender(jugada(QStringLiteral("2"), QStringLiteral("4")));
    EXPECT_EQ(mala.tipo, ResultadoVenta::Tipo::Fallo);
    EXPECT_FALSE(cn->enTransaccion());
    // Counted on the selling connection, which would see its own uncommitted row; another
    // connection could report 0 while the insert was still pending.
    EXPECT_EQ(filas(QStringLiteral("ma_principal")), 0);
}

// A client's play: the ticket carries the client, the account is charged once with the play's
// movement; the walk-in code writes no movement.
TEST_F(VentaGanadoresPrueba, AClientSaleChargesTheAccountOnce)
{
    clientePrepagado();
    Jugada j = jugada(QStringLiteral("2,5"), QStringLiteral("4"));
    j.cliente = QStringLiteral("40");
    j.ipPublica = QStringLiteral("200.1.2.3");
    j.mac = QStringLiteral("AA:BB:CC:DD:EE:FF");
    VentaGanadores venta(cn, ctx);
    const ResultadoVenta r = venta.vender(j);
    ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.rechazo.texto.toStdString();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT id_cliente FROM ma_principal")).aEntero(), 40);
    const auto m = cn->consultar(QStringLiteral(
        "SELECT monto, monto_tipo, tipo_operacion, fecha, hora, observacion, id_cliente, grupo, "
        "id_banco, nu_operacion, id_usuario, ip_pc, mac FROM jugadas_clientes "
        "WHERE tipo_operacion = 8")).filas;
    ASSERT_EQ(m.size(), 1u);
    // The movement is numbered with its ticket.
    const QString numero = cn->escalar(QStringLiteral("SELECT numero FROM ma_principal")).aTexto();
    // In the order of the SELECT. The charge is 2.5 units x 5 = 12.5 with a minus sign, the date
    // and time are those of the sale, and 7 is the user's number. The two zeros of habit are
    // absent from -12.5, so amounts are compared in their short form.
    const QStringList esperado = {"-12.5", "2.5 Ganadores", "8", "2026-12-05", "14:30:05", "",
                                  "40", "CH1", "0", numero, "7", "200.1.2.3",
                                  "AA:BB:CC:DD:EE:FF"};
    QStringList leido;
    // Decimal values are turned into text by way of Decimal to get that short form; the other
    // columns are taken as the driver's text.
    for (const Valor &v : m.front())
        leido << (v.tipo() == Valor::Tipo::Decimal ? v.aDecimal().aTexto() : v.aTexto());
    EXPECT_EQ(leido, esperado);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT SUM(monto) FROM jugadas_clientes")).aDecimal(),
              Decimal::desdeTexto(QStringLiteral("87.5")).value());

    // Exactly the balance left sells; a cent more does not.
    j.monto = QStringLiteral("17,5"); // 87.5 in money
    ASSERT_EQ(venta.vender(j).tipo, ResultadoVenta::Tipo::Vendido);
    j.monto = QStringLiteral("0,01");
    // 0,01 units cost 0.05, a valid amount in cents, so the only thing left to refuse it is the
    // empty balance; the focus goes to the amount box.
    EXPECT_EQ(venta.vender(j).rechazo.foco, Foco::Monto);
    EXPECT_TRUE(cn->escalar(QStringLiteral("SELECT SUM(monto) FROM jugadas_clientes"))
                    .aDecimal().esCero());

    // The walk-in player, "0" or an empty box: no movement, no client on the ticket.
    for (const QString &codigo : {QStringLiteral("1"), QStringLiteral("0"), QString()}) {
        j.cliente = codigo;
        j.monto = QStringLiteral("1");
        ASSERT_EQ(venta.vender(j).tipo, ResultadoVenta::Tipo::Vendido);
    }
    // The opening balance and the two charges of client 40; the three walk-in sales have added
    // none.
    EXPECT_EQ(filas(QStringLiteral("jugadas_clientes")), 3);
    EXPECT_EQ(filas(QStringLiteral("ma_principal WHERE id_cliente = 0")), 3);
}

// A stake at the quota with the password option waits for the authorisation; the authorised
// sale records the play that was checked, without its client, under the right code only.
TEST_F(VentaGanadoresPrueba, TheAuthorisedSaleRecordsThePendingPlay)
{
    // Only a hash of the code is stored, as the program itself would leave it.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET pedirclave = 1, clave_win = ?"),
                 {claves::hash(QStringLiteral("Permiso9"))});
    ctx.clientes = 1;
    cn->ejecutar(QStringLiteral("INSERT INTO clientes (id_cliente, cliente, tipo_cliente, "
                                "usuario, ch, estatus) VALUES (40, 'Ana', 0, '40', 'CH1', '1')"));
    // 2500 in money at 5 is 500 units, exactly the quota. With pedirclave = 1 reaching the quota
    // is enough to ask for the code; without it, the same 500 sell directly in
    // StakesAtTheLimitsSell.
    Jugada j = jugada(QStringLiteral("2500"), QStringLiteral("6"));
    j.unidad = 1; // 500 units
    j.cliente = QStringLiteral("40");
    VentaGanadores venta(cn, ctx);
    const ResultadoVenta r = venta.vender(j);
    // The play is neither sold nor refused: the result carries it in pendiente, and the caller
    // must hand it back to autorizar() together with the code.
    ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::PedirClave) << r.rechazo.texto.toStdString();
    EXPECT_EQ(r.pendiente.unidades, Decimal(500));
    EXPECT_EQ(r.pendiente.caballo, 6);
    EXPECT_EQ(filas(QStringLiteral("ma_principal")), 0);

    // A different capital, a code cut short and an empty box. The pending play is passed again
    // after each error, so a wrong code does not use it up.
    for (const QString &mala :
         {QStringLiteral("permiso9"), QStringLiteral("Permiso"), QString()}) {
        const ResultadoVenta n = venta.autorizar(mala, r.pendiente);
        EXPECT_EQ(n.tipo, ResultadoVenta::Tipo::Rechazado);
        EXPECT_EQ(n.rechazo.texto, QStringLiteral("La Clave Fue Incorrecta"));
        EXPECT_EQ(n.rechazo.titulo, QStringLiteral("Permiso de Venta Negado"));
    }
    EXPECT_EQ(filas(QStringLiteral("ma_principal")), 0);

    const ResultadoVenta s = venta.autorizar(QStringLiteral("Permiso9"), r.pendiente);
    ASSERT_EQ(s.tipo, ResultadoVenta::Tipo::Vendido) << s.detalle.toStdString();
    const auto f = cn->consultar(QStringLiteral("SELECT carrera, caballo, ganadores, id_cliente, "
                                                "nu_boleto, llave2 FROM ma_principal"))
                       .filas;
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][0].aEntero(), 3);
    EXPECT_EQ(f[0][1].aEntero(), 6);
    EXPECT_EQ(f[0][2].aDecimal(), Decimal(500));
    // The play was typed for client 40, but the authorised ticket goes out with client 0, and for
    // the same reason no movement is charged to the account further down.
    EXPECT_EQ(f[0][3].aEntero(), 0);
    EXPECT_EQ(f[0][4].aTexto(), s.boleto.codigo);
    EXPECT_EQ(f[0][5].aTexto(),
              revolver(s.boleto.codigo, QStringLiteral("500CH1") + s.boleto.codigo));
    EXPECT_EQ(filas(QStringLiteral("jugadas_clientes")), 0);

    // A code set outside the program is stored as typed and compared exactly: the right one
    // authorises and is replaced by a hash; its scrambled form is just another wrong code.
    const QString cifrada =
        Encriptar(QStringLiteral("Viejo1"), Ajustes::instancia().claveEncriptacion());
    // Pairs of stored and typed code with the result expected from authorising the same pending
    // play again.
    const struct
    {
        QString guardada;
        QString tecleada;
        ResultadoVenta::Tipo tipo;
    } casos[] = {
        {QStringLiteral("Viejo1"), QStringLiteral("viejo1"), ResultadoVenta::Tipo::Rechazado},
        {QStringLiteral("Viejo1"), cifrada, ResultadoVenta::Tipo::Rechazado},
        {QStringLiteral("Viejo1"), QStringLiteral("Viejo1"), ResultadoVenta::Tipo::Vendido},
        {cifrada, QStringLiteral("Viejo1"), ResultadoVenta::Tipo::Rechazado},
    };
    // The tickets are kept between rounds, and the pending play is 500 units on horse 6. The sale
    // above plus the one that succeeds here make 1000, which is the horse's whole limit; a second
    // successful row in this table would be refused for the limit and not for the code.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleada.toStdString());
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET clave_win = ?"), {c.guardada});
        EXPECT_EQ(venta.autorizar(c.tecleada, r.pendiente).tipo, c.tipo);
        const QString ahora =
            cn->escalar(QStringLiteral("SELECT clave_win FROM configuracion")).aTexto();
        // The stored text becomes a hash only when the typed code was accepted. After a wrong one
        // it must stay as it was, since replacing it then would fix a code that nobody has
        // confirmed.
        EXPECT_EQ(claves::esHash(ahora), c.tipo == ResultadoVenta::Tipo::Vendido);
    }
}

// The authorisation lets only the per-player quota pass: what changed since the play was
// checked (the horse, the race's sale, the current race, the horse's limit) is refused with
// its message and records nothing; otherwise the play is recorded once.
TEST_F(VentaGanadoresPrueba, TheAuthorisedSaleIsCheckedAgainWhenRecorded)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET pedirclave = 1, clave_win = ?"),
                 {claves::hash(QStringLiteral("Permiso9"))});
    // A change made between the check and the authorisation, with the refusal it must cause; an
    // empty text means that the play sells.
    const struct
    {
        const char *nombre;
        QString cambio;
        QString texto;
    } casos[] = {
        {"the horse is withdrawn",
         QStringLiteral("UPDATE carreras SET retirado = 1 WHERE nu_caballo = 6"),
         QStringLiteral("EL CABALLO ESTA RETIRADO")},
        {"the race's sale is closed",
         QStringLiteral("UPDATE configuracion SET venta_ganadores = 0"),
         QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS")},
        {"the current race changes", QStringLiteral("UPDATE configuracion SET carrera = 4"),
         QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS")},
        {"another window sells the horse up to its limit",
         QStringLiteral("INSERT INTO ma_principal (carrera, caballo, ganadores, ch, grupo, "
                        "fecha) VALUES (3, 6, 600, 'taq2', 'CH1', '2026-12-05')"),
         QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 400")},
        // The 2500 paid for 500 units at 5 would be a ticket of 5000.
        {"the unit's value changes", QStringLiteral("UPDATE configuracion SET valor_ganador = 10"),
         QStringLiteral("EL VALOR DEL GANADOR CAMBIO, PROCESE LA JUGADA DE NUEVO")},
        {"nothing changes", QString(), QString()},
    };
    // The changes arrive through a second connection, as they would from another window or from
    // the manager's screen, while the first holds only the pending play.
    auto otra = otraConexion();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Undoes the configuration changes of the previous round. The code and pedirclave are set
        // once before the loop, since no case alters them.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1, carrera = 3, "
                                    "valor_ganador = 5"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 0 WHERE nu_caballo = 6"));
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        VentaGanadores venta(cn, ctx);
        Jugada j = jugada(QStringLiteral("2500"), QStringLiteral("6"));
        j.unidad = 1;
        const ResultadoVenta r = venta.vender(j);
        ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::PedirClave) << r.rechazo.texto.toStdString();
        // Applied after vender() has approved the play up to the code, so a refusal from here on
        // can only come from the second check, in autorizar().
        if (!c.cambio.isEmpty())
            otra->ejecutar(c.cambio);
        const ResultadoVenta s = venta.autorizar(QStringLiteral("Permiso9"), r.pendiente);
        if (c.texto.isEmpty()) {
            ASSERT_EQ(s.tipo, ResultadoVenta::Tipo::Vendido) << s.detalle.toStdString();
            // Filtered by login because one of the cases inserts a ticket of 'taq2', which is not
            // the sale under test.
            const auto f = cn->consultar(QStringLiteral("SELECT nu_boleto, ganadores FROM "
                                                        "ma_principal WHERE ch = 'taq1'"))
                               .filas;
            ASSERT_EQ(f.size(), 1u);
            EXPECT_EQ(f[0][0].aTexto(), s.boleto.codigo);
            EXPECT_EQ(f[0][1].aDecimal(), Decimal(500));
            continue;
        }
        EXPECT_EQ(s.tipo, ResultadoVenta::Tipo::Rechazado) << s.detalle.toStdString();
        EXPECT_EQ(s.rechazo.texto, c.texto);
        EXPECT_EQ(filas(QStringLiteral("ma_principal WHERE ch = 'taq1'")), 0);
    }
}

// Two windows of one login selling at once: every ticket gets its own number, code and keys.
TEST_F(VentaGanadoresPrueba, TwoWindowsOfOneLoginGetTheirOwnCodes)
{
    // A constant known at compile time, so the thread's lambda can read it without capturing it;
    // if it became an ordinary variable it would have to join the capture list.
    const int porVentana = 25;
    // The connection is opened by the caller and copied into the thread, and each thread builds
    // its own VentaGanadores on it. Both read the fixture's ctx, so the test must not change it
    // until the threads have ended.
    auto vender = [&](odbc::ConexionPtr c, QString caballo) {
        return QThread::create([this, c, caballo] {
            VentaGanadores venta(c, ctx);
            for (int i = 0; i < porVentana; ++i)
                venta.vender(jugada(QStringLiteral("1"), caballo));
        });
    };
    QThread *a = vender(otraConexion(), QStringLiteral("4"));
    QThread *d = vender(otraConexion(), QStringLiteral("5"));
    a->start();
    d->start();
    a->wait();
    d->wait();
    // QThread::create leaves the ownership to the caller, and a thread may be deleted only once it
    // has finished, hence the waits first.
    delete a;
    delete d;

    const auto f = cn->consultar(QStringLiteral("SELECT numero, caballo, nu_boleto, llave, "
                                                "llave2, llave5 FROM ma_principal")).filas;
    ASSERT_EQ(int(f.size()), 2 * porVentana);
    QSet<QString> codigos;
    for (const auto &fila : f) {
        // Prefix 1 and date 1205 joined to the row's own number. If a window had taken the number
        // of the other's last insert, the code and the keys would not match their row.
        const QString codigo = QStringLiteral("11205") + fila[0].aTexto();
        EXPECT_EQ(fila[2].aTexto(), codigo);
        EXPECT_EQ(fila[3].aTexto(), revolver(codigo, fila[1].aTexto() + QStringLiteral("CH1")
                                                         + codigo));
        EXPECT_EQ(fila[4].aTexto(), revolver(codigo, QStringLiteral("1CH1") + codigo));
        EXPECT_EQ(fila[5].aTexto(), revolver(codigo, QStringLiteral("3CH1") + codigo));
        codigos.insert(codigo);
    }
    // The set drops repeats, so its size equals the number of tickets only if no two share a code.
    EXPECT_EQ(codigos.size(), 2 * porVentana);
}

// Windows selling one horse at once never pass its limit together.
TEST_F(VentaGanadoresPrueba, ConcurrentSalesOfOneHorseKeepItsLimit)
{
    // The setting of opcioncupowin decides which of the two limits governs the horse, the one on
    // the card or the centre's.
    struct Caso
    {
        const char *nombre;
        int opcioncupowin;
    };
    const int ventanas = 8;
    // Both limits are set to 40 in each round, so the expected totals are the same whichever
    // applies.
    for (const Caso &c : {Caso{"per-horse limit", 0}, Caso{"centre quota", 1}}) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET opcioncupowin = ?"),
                     {c.opcioncupowin});
        cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = 40"));
        cn->ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET cab4 = 40"));
        // Counted as the windows see it and compared at the end with the table: a sale reported
        // but not recorded, or the reverse, would make the two differ.
        std::atomic<int> vendidos{0};
        std::mutex m;
        QStringList otros; // why the plays that did not sell did not
        std::vector<QThread *> hilos;
        // 8 windows x 15 plays x 2 units ask for 240, six times the limit, so the windows are sure
        // to compete for the last units.
        for (int i = 0; i < ventanas; ++i) {
            odbc::ConexionPtr con = otraConexion();
            hilos.push_back(QThread::create([this, con, &vendidos, &m, &otros] {
                VentaGanadores venta(con, ctx);
                for (int k = 0; k < 15; ++k) {
                    const ResultadoVenta r =
                        venta.vender(jugada(QStringLiteral("2"), QStringLiteral("4")));
                    if (r.tipo == ResultadoVenta::Tipo::Vendido) {
                        ++vendidos;
                    } else {
                        // The list is shared by all the threads and QStringList is not made for
                        // simultaneous writes. It is read without the lock only after every thread
                        // has been waited for.
                        const std::lock_guard l(m);
                        otros << r.rechazo.texto + u' ' + r.detalle;
                    }
                }
            }));
        }
        for (QThread *h : hilos)
            h->start();
        // The threads hold references to the counter, the mutex and the list of this round, so all
        // must end before these go out of scope.
        for (QThread *h : hilos) {
            h->wait();
            delete h;
        }
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT SUM(ganadores) FROM ma_principal"))
                      .aDecimal(),
                  Decimal(40));
        // 40 units in plays of 2 make 20 sales. Fewer would mean that a window was turned away or
        // failed while there was still room, and the message then lists the reasons.
        EXPECT_EQ(vendidos.load(), 20) << otros.join(u'|').toStdString();
    }
}

// Every sale that adds to a limit's sum locks one row of its owner, the centre or (when the
// limit is the window's) the login, made by the owner's first sale: windows selling at once,
// the first ones included, never pass the limit together.
TEST_F(VentaGanadoresPrueba, SalesThatAddToOneSumWaitForEachOther)
{
    // With tipo_de_cupo 0 the limit adds up the centre's tickets, with 1 those of the login; grupo
    // and usuario say who sells.
    const struct
    {
        const char *nombre;
        int tipoDeCupo;
        QString grupo;
        QString usuario;
    } casos[] = {
        {"the login's limit", 1, QStringLiteral("CH1"), QStringLiteral("taq1")},
        {"another centre's first sales", 0, QStringLiteral("CH9"), QStringLiteral("taq1")},
        {"another login's first sales", 1, QStringLiteral("CH1"), QStringLiteral("taq9")},
    };
    cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = 30"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET tipo_de_cupo = ?"), {c.tipoDeCupo});
        // The context is shared with the threads: it is changed only here, once those of the
        // previous round have ended and before the new ones start.
        ctx.grupo = c.grupo;
        ctx.usuario = c.usuario;
        std::atomic<int> vendidos{0};
        std::vector<std::unique_ptr<QThread>> ventanas;
        for (int i = 0; i < 6; ++i) {
            ventanas.emplace_back(QThread::create([this, con = otraConexion(), &vendidos] {
                VentaGanadores venta(con, ctx);
                // 6 windows x 12 plays x 3 units ask for 216 against a limit of 30. The comparison
                // gives true or false and adds 1 or 0 to the counter.
                for (int k = 0; k < 12; ++k)
                    vendidos += venta.vender(jugada(QStringLiteral("3"), QStringLiteral("5"))).tipo
                                == ResultadoVenta::Tipo::Vendido;
            }));
        }
        for (auto &v : ventanas)
            v->start();
        for (auto &v : ventanas)
            v->wait();
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT SUM(ganadores) FROM ma_principal"))
                      .aDecimal(),
                  Decimal(30));
        // 30 units in plays of 3 are 10 sales, and the sum reaches the limit exactly.
        EXPECT_EQ(vendidos.load(), 10);
    }
}

// Race processing and refunds hold the centres' rows while they run (the conditioned amounts'
// reset, the joins of lay-offs and refunds); logins and the user screens hold the logins'.
// Sales with a limit go on meanwhile.
TEST_F(VentaGanadoresPrueba, SalesDoNotWaitForTheCentresOrLoginsRows)
{
    auto otra = otraConexion();
    for (int tipoDeCupo : {0, 1}) {
        SCOPED_TRACE(tipoDeCupo);
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET tipo_de_cupo = ?"), {tipoDeCupo});
        // The two updates that follow stay uncommitted, so this connection keeps every centre's
        // and login's row locked while the sale runs. A sale that locked one of them, even just to
        // read it, would be left waiting.
        otra->ejecutar(QStringLiteral("START TRANSACTION"));
        otra->ejecutar(QStringLiteral("UPDATE grupos SET condicionado = 1"));
        otra->ejecutar(QStringLiteral("UPDATE usuarios SET ip_pc = 'x'"));
        // The value -1 matches no result and stays there while the sale has not ended, which tells
        // a blocked sale from one that was refused.
        std::atomic<int> tipo{-1};
        std::unique_ptr<QThread> ventana(QThread::create([this, con = otraConexion(), &tipo] {
            VentaGanadores venta(con, ctx);
            tipo = int(venta.vender(jugada(QStringLiteral("2"), QStringLiteral("4"))).tipo);
        }));
        ventana->start();
        // Alone, a sale takes a few milliseconds here.
        ventana->wait(QDeadlineTimer(3000));
        EXPECT_EQ(tipo.load(), int(ResultadoVenta::Tipo::Vendido));
        // Comes before the second wait so that a blocked sale can go on and its thread can finish;
        // otherwise the unique_ptr would destroy a thread that is still running.
        otra->ejecutar(QStringLiteral("ROLLBACK"));
        ventana->wait();
    }
}

// Two racecourses running the same race number: the limit sums the horse's tickets of both,
// so windows selling the horse on either racecourse at once never pass it together.
TEST_F(VentaGanadoresPrueba, TwoRacecoursesSellingOneHorseKeepItsLimit)
{
    b->hipodromo({.hipodromo = QStringLiteral("Valencia"), .id_hipodromo = 2});
    // The same race number as the fixture's, on racecourse 2, so horse 4 now has two rows on the
    // card.
    b->carrera({.carrera = 3, .id_hipodromo = 2, .caballos = 8});
    cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = 10"));
    ctx.modoventa = 3;
    const int ventanas = 8;
    std::atomic<int> vendidos{0};
    std::vector<QThread *> hilos;
    for (int i = 0; i < ventanas; ++i) {
        odbc::ConexionPtr con = otraConexion();
        // Even windows sell on racecourse 1 and odd ones on racecourse 2, four on each.
        const int hipodromo = 1 + i % 2;
        hilos.push_back(QThread::create([this, con, hipodromo, &vendidos] {
            VentaGanadores venta(con, ctx);
            ganadores::Jugada j = jugada(QStringLiteral("3"), QStringLiteral("4"));
            // With modoventa = 3 the play itself carries the race and the racecourse, instead of
            // taking the configuration's current race.
            j.carrera = QStringLiteral("3");
            j.hipodromo = hipodromo;
            for (int k = 0; k < 3; ++k) {
                if (venta.vender(j).tipo == ResultadoVenta::Tipo::Vendido)
                    ++vendidos;
            }
        }));
    }
    for (QThread *h : hilos)
        h->start();
    for (QThread *h : hilos) {
        h->wait();
        delete h;
    }
    // Plays of 3 under a limit of 10: three make 9 and a fourth would make 12. If each racecourse
    // kept its own sum, 18 would be sold.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT SUM(ganadores) FROM ma_principal")).aDecimal(),
              Decimal(9));
    EXPECT_EQ(vendidos.load(), 3);
}

// A sale waits for the horse's row of every racecourse that runs it: the limit's sum counts
// the horse's tickets of them all.
TEST_F(VentaGanadoresPrueba, ASaleLocksTheHorseOnEveryRacecourse)
{
    b->hipodromo({.hipodromo = QStringLiteral("Valencia"), .id_hipodromo = 2});
    b->carrera({.carrera = 3, .id_hipodromo = 2, .caballos = 8});
    ctx.modoventa = 3;
    auto otra = otraConexion();
    // Racecourse 2's row of the horse, and only it, locked by its key.
    const Valor fila = cn->escalar(QStringLiteral("SELECT id_carrera FROM carreras WHERE "
                                                  "carrera = 3 AND nu_caballo = 4 "
                                                  "AND id_hipodromo = 2"));
    otra->ejecutar(QStringLiteral("START TRANSACTION"));
    otra->consultar(QStringLiteral("SELECT id_carrera FROM carreras WHERE id_carrera = ? "
                                   "FOR UPDATE"),
                    {fila});
    odbc::ConexionPtr con = otraConexion();
    std::atomic<int> tipo{-1};
    QThread *hilo = QThread::create([this, con, &tipo] {
        VentaGanadores venta(con, ctx);
        // The play keeps the fixture's racecourse, 1, so the locked row is not the one it sells
        // from.
        ganadores::Jugada j = jugada(QStringLiteral("3"), QStringLiteral("4"));
        j.carrera = QStringLiteral("3");
        tipo = int(venta.vender(j).tipo);
    });
    hilo->start();
    // Alone, a sale takes a few milliseconds here.
    QThread::msleep(700);
    EXPECT_EQ(tipo.load(), -1) << "the sale on racecourse 1 did not wait for racecourse 2's row";
    otra->ejecutar(QStringLiteral("ROLLBACK"));
    hilo->wait();
    delete hilo;
    // Once the row is free the same call goes on and sells: waiting for the lock is not turned
    // into a failure.
    EXPECT_EQ(tipo.load(), int(ResultadoVenta::Tipo::Vendido));
}

// Windows selling to one prepaid client at once never spend more than the balance.
TEST_F(VentaGanadoresPrueba, ConcurrentClientSalesKeepTheBalance)
{
    clientePrepagado();
    std::vector<QThread *> hilos;
    // Each window sells a different horse, so they don't wait for each other on the horse's row;
    // what keeps the balance right has to be the client's account.
    for (const QString &caballo : {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}) {
        odbc::ConexionPtr con = otraConexion();
        hilos.push_back(QThread::create([this, con, caballo] {
            VentaGanadores venta(con, ctx);
            Jugada j = jugada(QStringLiteral("2"), caballo); // 10 in money
            j.cliente = QStringLiteral("40");
            // 3 windows x 8 plays x 10 in money ask for 240 from a balance of 100.
            for (int k = 0; k < 8; ++k)
                venta.vender(j);
        }));
    }
    for (QThread *h : hilos)
        h->start();
    for (QThread *h : hilos) {
        h->wait();
        delete h;
    }
    EXPECT_TRUE(cn->escalar(QStringLiteral("SELECT SUM(monto) FROM jugadas_clientes"))
                    .aDecimal().esCero());
    // Ten plays of 10 use up the 100. Tickets and charges are counted apart, to show that no
    // ticket went out without its charge.
    EXPECT_EQ(filas(QStringLiteral("ma_principal WHERE id_cliente = 40")), 10);
    EXPECT_EQ(filas(QStringLiteral("jugadas_clientes WHERE tipo_operacion = 8")), 10);
}

// The sale checks without locks, then locks at its last step: what changed in between (the
// configuration, the horse, the sold sum, the centre's quota, the balance) is found under the
// locks, nothing is recorded, and the sale starts over and refuses with the message of what
// changed.
// A window that sold a horse sells it again without reading the configuration and the horse
// first: whatever changed since is found at the recording and the play checked again with the
// rows of that moment.
TEST_F(VentaGanadoresPrueba, AHorseSoldBeforeIsSoldWithTheRowsOfTheMoment)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = 40"));
    // A change made between two equal sales of one window, with what the second must answer. The
    // fields from sentencias on have defaults, so the rows leave them out when they don't apply.
    const struct
    {
        const char *nombre;
        QString cambio;
        QString texto;           // the refusal, or empty for a sale
        QString dinero;          // the sale's money
        QString nombreCaballo;   // the horse's name on the ticket
        // Zero means that the number is not checked: after a change the sale has to read again,
        // and how many statements that takes is not fixed here.
        qint64 sentencias = 0;   // statements of the second sale, when it matters
        bool pideClave = false;
    } casos[] = {
        {"nothing changes", QString(), QString(), QStringLiteral("10"),
         QStringLiteral("Caballo 4"), 2},
        {"the unit's value changes",
         QStringLiteral("UPDATE configuracion SET valor_ganador = 7"), QString(),
         QStringLiteral("14"), QStringLiteral("Caballo 4"), 0},
        {"the horse is renamed",
         QStringLiteral("UPDATE carreras SET caballo = 'Rayo|4' WHERE nu_caballo = 4"), QString(),
         QStringLiteral("10"), QStringLiteral("Rayo|4"), 0},
        {"the horse is withdrawn",
         QStringLiteral("UPDATE carreras SET retirado = 1 WHERE nu_caballo = 4"),
         QStringLiteral("EL CABALLO ESTA RETIRADO"), QString(), QString()},
        {"the horse's limit is lowered",
         QStringLiteral("UPDATE carreras SET apuesta_max_win = 3 WHERE nu_caballo = 4"),
         QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 1"), QString(), QString()},
        {"the race's sale is closed",
         QStringLiteral("UPDATE configuracion SET venta_ganadores = 0"),
         QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"), QString(),
         QString()},
        {"fewer horses are allowed", QStringLiteral("UPDATE configuracion SET cab_max = 3"),
         QStringLiteral("EL NUMERO DE CABALLO NO ES VALIDO"), QString(), QString()},
        {"the per-player quota asks for the code",
         QStringLiteral("UPDATE configuracion SET pedirclave = 1, cupo_winxjugador = 2"),
         QString(), QString(), QString(), 0, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1, cab_max = 16, "
                                    "valor_ganador = 5, pedirclave = 0, cupo_winxjugador = 500"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 0, apuesta_max_win = 40, "
                                    "caballo = 'Caballo 4' WHERE nu_caballo = 4"));
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        // A new object in each round, so what it remembers of the horse comes from the sale just
        // below and not from another case.
        VentaGanadores venta(cn, ctx);
        ASSERT_EQ(venta.vender(jugada(QStringLiteral("2"), QStringLiteral("4"))).tipo,
                  ResultadoVenta::Tipo::Vendido);
        if (!c.cambio.isEmpty())
            cn->ejecutar(c.cambio);
        // Read after the change, which goes through the same connection and would otherwise be
        // counted as part of the sale.
        const qint64 antes = cn->sentenciasEnviadas();
        const ResultadoVenta r = venta.vender(jugada(QStringLiteral("2"), QStringLiteral("4")));
        const qint64 enviadas = cn->sentenciasEnviadas() - antes;
        if (c.pideClave) {
            EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::PedirClave);
            EXPECT_EQ(filas(QStringLiteral("ma_principal")), 1);
        } else if (c.texto.isEmpty()) {
            ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.rechazo.texto.toStdString()
                                                             << r.detalle.toStdString();
            EXPECT_EQ(r.boleto.datos.dinero.aTexto(), c.dinero);
            EXPECT_EQ(r.boleto.datos.nombreCaballo, c.nombreCaballo);
            EXPECT_EQ(filas(QStringLiteral("ma_principal")), 2);
            if (c.sentencias) {
                // No read: the opening with the insert, and the locked step (on a node of a
                // cluster also the commit, autocommit off and on, the transaction's mark set
                // and checked).
                EXPECT_EQ(enviadas, c.sentencias + (cn->esNodoCluster() ? 5 : 0));
            }
        } else {
            EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Rechazado) << r.detalle.toStdString();
            EXPECT_EQ(r.rechazo.texto, c.texto);
            EXPECT_EQ(filas(QStringLiteral("ma_principal")), 1);
        }
    }
}

// Slips a change in between the checks and the locks by way of the play's pedirIpPublica callback,
// which vender() calls once the play has passed its checks and before it records. In this way each
// case hits that gap at the same point in every run, with no threads or pauses.
TEST_F(VentaGanadoresPrueba, WhatChangesBeforeTheLocksIsCheckedAgain)
{
    clientePrepagado();
    cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = 40"));
    const QString cerrada = QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS");
    const QString cupoCentro = QStringLiteral("UPDATE configuracion SET opcioncupowin = 1");
    const struct
    {
        const char *nombre;
        QString cambio;
        QString texto;
        // Run before the sale starts, unlike cambio: it chooses which limit governs the case, and
        // it is not the change under test.
        QString antes; // the setting the case sells under
    } casos[] = {
        {"the race's sale is closed",
         QStringLiteral("UPDATE configuracion SET venta_ganadores = 0"), cerrada, {}},
        {"the current race changes to one without the horse",
         QStringLiteral("UPDATE configuracion SET carrera = 4"),
         QStringLiteral("EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA"), {}},
        {"the centre's quota of the horse is lowered",
         QStringLiteral("UPDATE venta_cupo_ganadores SET cab4 = 1 WHERE ch = 'CH1'"),
         QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 1"), cupoCentro},
        {"another window of the centre reaches the limit",
         QStringLiteral("INSERT INTO ma_principal (carrera, caballo, ganadores, ch, grupo, "
                        "fecha) VALUES (3, 4, 39, 'taq2', 'CH1', '2026-12-05')"),
         QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 1"), {}},
        {"the horse is withdrawn",
         QStringLiteral("UPDATE carreras SET retirado = 1 WHERE carrera = 3 AND nu_caballo = 4"),
         QStringLiteral("EL CABALLO ESTA RETIRADO"), {}},
        {"the horse's quota is filled",
         QStringLiteral("UPDATE carreras SET estado = 1 WHERE carrera = 3 AND nu_caballo = 4"),
         QStringLiteral("SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO"), {}},
        {"the client's balance is spent",
         QStringLiteral("INSERT INTO jugadas_clientes (monto, id_cliente) VALUES (-95, 40)"),
         QStringLiteral("El Cliente no posee saldo suficiente para hacer esta jugada, "
                        "dispobible: ")
             + regional::moneda(Decimal(5)),
         {}},
        {"nothing changes", QString(), QString(), {}},
        {"nothing changes, under the centre's quota", QString(), QString(), cupoCentro},
    };
    auto otra = otraConexion();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Sets opcioncupowin to 0 before the case's own setting is applied below; in the opposite
        // order the centre's quota would never be in force.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1, carrera = 3, "
                                    "opcioncupowin = 0"));
        cn->ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET cab4 = 40"));
        if (!c.antes.isEmpty())
            cn->ejecutar(c.antes);
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        // Takes out both the charges of earlier sales and the -95 of the spent balance, which has
        // no type 8, and keeps the opening 100.
        cn->ejecutar(QStringLiteral("DELETE FROM jugadas_clientes WHERE id_cliente = 40 "
                                    "AND monto <> 100"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 0, estado = 0 "
                                    "WHERE nu_caballo = 4"));
        Jugada j = jugada(QStringLiteral("2"), QStringLiteral("4"));
        j.cliente = QStringLiteral("40");
        // Asked once every check passed, before the recording: another window acts then.
        int preguntas = 0;
        j.pedirIpPublica = [&] {
            // The change is made on the first call only: repeated, the insertion of 39 units or of
            // -95 would alter the figures expected in the message. It goes through another
            // connection and is complete before the callback returns, so the recording step finds
            // it.
            if (preguntas++ == 0 && !c.cambio.isEmpty())
                otra->ejecutar(c.cambio);
            return QStringLiteral("200.1.2.3");
        };
        VentaGanadores venta(cn, ctx);
        const ResultadoVenta r = venta.vender(j);
        // The sale that starts over after the change must keep the address it already has and not
        // ask for it again.
        EXPECT_EQ(preguntas, 1);
        if (c.texto.isEmpty()) {
            EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.detalle.toStdString();
            EXPECT_EQ(filas(QStringLiteral("ma_principal WHERE ch = 'taq1'")), 1);
            continue;
        }
        EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Rechazado) << r.detalle.toStdString();
        EXPECT_EQ(r.rechazo.texto, c.texto);
        // The first attempt had passed its checks and was on its way to being recorded, so these
        // zeros show that neither its ticket nor its charge was left behind. The filter skips the
        // ticket that one case inserts for 'taq2'.
        EXPECT_EQ(filas(QStringLiteral("ma_principal WHERE ch = 'taq1'")), 0);
        EXPECT_EQ(filas(QStringLiteral("jugadas_clientes WHERE tipo_operacion = 8")), 0);
    }
}
