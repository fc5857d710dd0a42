#include "ganadores/venta_prueba.h"

#include "admin/clientes.h"
#include "core/codigo_maestro.h"
#include "plataforma/reloj.h"
#include "taquilla/anulacion.h"

#include <QStringList>

#include <functional>

using admin::Clientes;
using ganadores::Jugada;
using ganadores::ResultadoVenta;
using ganadores::VentaGanadores;

// The client accounts as the Winners window meets them: the seller taq1 (user 7) of CH1 with
// client accounts on; a unit is worth 5.
class ClientesEnVenta : public VentaPrueba
{
protected:
    void SetUp() override
    {
        VentaPrueba::SetUp();
        cargar(QStringLiteral("bd_reportes.sql"));
        ctx.clientes = 1;
        cn->ejecutar(QStringLiteral("UPDATE usuarios SET id_usuario = 7 WHERE usuario = 'taq1'"));
        b->usuario({.usuario = QStringLiteral("ger1"), .nombre = QStringLiteral("Gerente Uno")});
    }

    // Sells `unidades` on horse 4 for the client of that code; the ticket's number.
    qint64 vender(const QString &codigo, const QString &unidades)
    {
        Jugada j = jugada(unidades, QStringLiteral("4"));
        j.cliente = codigo;
        VentaGanadores venta(cn, ctx);
        const ResultadoVenta r = venta.vender(j);
        EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.rechazo.texto.toStdString();
        return r.boleto.numero;
    }

    // The client Ana, code A40 (id 40), of type 1, with a fund of 100.
    void clienteAna()
    {
        cn->ejecutar(QStringLiteral("INSERT INTO clientes (id_cliente, cliente, tipo_cliente, "
                                    "usuario, ch, estatus, id_usuario) "
                                    "VALUES (40, 'Ana', 1, 'A40', 'CH1', '1', 7)"));
        cn->ejecutar(QStringLiteral("INSERT INTO jugadas_clientes (monto, monto_tipo, "
                                    "tipo_operacion, fecha, id_cliente, grupo, id_usuario) "
                                    "VALUES (100, 'Bs ', 18, '2026-12-05', 40, 'CH1', 7)"));
    }

    Decimal saldo(qint64 idCliente)
    {
        return cn->escalar(QStringLiteral("SELECT COALESCE(SUM(monto), 0) FROM "
                                          "jugadas_clientes WHERE id_cliente = ?"),
                           {idCliente})
            .aDecimal();
    }

    QString codigoDe(qint64 numero)
    {
        return cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"),
                           {numero})
            .aTexto();
    }
};

// A client registered on the accounts screen gets a code of its own, told when it is
// registered, which the window's client box takes: the play is the client's and charged to it.
// A code another client of the centre already goes by is never given twice.
TEST_F(ClientesEnVenta, ARegisteredClientPlaysAtTheWindowByItsCode)
{
    // A client set up outside the program that goes by the code the next one will get: the
    // number after its own (on a cluster the node's next, a step of the nodes' count on).
    const qint64 externo =
        cn->escalar(QStringLiteral("INSERT INTO clientes (cliente, usuario, ch, tipo_cliente, "
                                   "estatus) VALUES ('Externo', '', 'CH1', 1, '1') "
                                   "RETURNING id_cliente"))
            .aEntero();
    const qint64 proximo =
        externo + cn->escalar(QStringLiteral("SELECT @@auto_increment_increment")).aEntero();
    cn->ejecutar(QStringLiteral("UPDATE clientes SET usuario = ? WHERE id_cliente = ?"),
                 {QStringLiteral("C%1").arg(proximo), externo});
    Clientes clientes(*cn, {QStringLiteral("Taquilla"), QStringLiteral("CH1"), 7});
    clientes.cargarLista();
    QString codigo;
    ASSERT_EQ(clientes.registrar(QStringLiteral("Ana"), QDate(2026, 12, 5), &codigo),
              Clientes::Registro::Guardado);
    EXPECT_EQ(codigo, QStringLiteral("C%1A").arg(proximo));
    const qint64 ana =
        cn->escalar(QStringLiteral("SELECT id_cliente FROM clientes WHERE cliente = 'Ana'"))
            .aEntero();
    EXPECT_EQ(ana, proximo);

    const qint64 numero = vender(codigo, QStringLiteral("2"));
    ASSERT_GT(numero, 0);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT id_cliente FROM ma_principal WHERE numero = ?"),
                          {numero})
                  .aEntero(),
              ana);
    EXPECT_EQ(saldo(ana), Decimal(-10));
    // The client set up outside keeps its own code.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM jugadas_clientes j JOIN clientes c "
                                         "ON c.id_cliente = j.id_cliente "
                                         "WHERE c.cliente = 'Externo'"))
                  .aEntero(),
              0);
}

// A cancelled ticket sold on a client's account gives the client its money back, in the same
// transaction, with a movement of its own that the history and the client report show; from
// every place that cancels. A ticket that charged nothing gets nothing back, and a refused
// cancellation writes nothing.
TEST_F(ClientesEnVenta, ACancelledClientTicketGivesTheMoneyBack)
{
    clienteAna();
    const auto porVentanilla = [this](qint64 numero) {
        return taquilla::Anular_Boleto(*cn, QStringLiteral("taq1"), codigoDe(numero),
                                       QStringLiteral("ERROR"));
    };
    const auto porAdministracion = [this](qint64 numero) {
        taquilla::AnulacionBoletos a(
            *cn, taquilla::ReglasAnulacion::administracion({}, codigo_maestro::Codigo::Ninguno));
        taquilla::PedidoAnulacion p;
        p.numero = numero;
        p.motivo = QStringLiteral("ERROR");
        p.usuario = QStringLiteral("ger1");
        return a.anular(p);
    };
    struct Caso
    {
        const char *nombre;
        std::function<taquilla::Anulacion(qint64)> anular;
        const char *usuario; // who the refund names
    };
    const Caso casos[] = {
        {"the window (F7)", porVentanilla, "Taquilla Uno"},
        {"the administration", porAdministracion, "Gerente Uno"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint64 numero = vender(QStringLiteral("A40"), QStringLiteral("10"));
        ASSERT_EQ(saldo(40), Decimal(50));
        const taquilla::Anulacion a = c.anular(numero);
        ASSERT_EQ(a.resultado, taquilla::Anulacion::Resultado::Anulado) << a.mensaje.toStdString();
        EXPECT_EQ(saldo(40), Decimal(100));
        const odbc::Resultado h =
            admin::historial(*cn, 40, QDate(2026, 12, 5), QDate(2026, 12, 5));
        ASSERT_FALSE(h.filas.empty());
        const auto &d = h.filas.back();
        EXPECT_EQ(d[1].aDecimal(), Decimal(50));
        EXPECT_EQ(d[2].aTexto(), QStringLiteral("ANULADO ") + a.boleto.nu_boleto);
        EXPECT_EQ(d[5].aTexto(), QStringLiteral("Ganadores"));
        EXPECT_EQ(d[6].aEntero(), numero);
        EXPECT_EQ(d[7].aTexto(), QLatin1String(c.usuario));
    }
    // The report lists the plays and their refunds.
    ASSERT_EQ(admin::prepararReporte(*cn, *cn, 40, QDate(2026, 12, 5), QDate(2026, 12, 5)), 5);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT SUM(monto) FROM rpt_jugadas_clientes"))
                  .aDecimal(),
              Decimal(100));

    // A charge written before sales numbered theirs is found by its ticket's data.
    const qint64 antigua = vender(QStringLiteral("A40"), QStringLiteral("3"));
    cn->ejecutar(QStringLiteral("UPDATE jugadas_clientes SET nu_operacion = 0 "
                                "WHERE nu_operacion = ?"),
                 {antigua});
    ASSERT_EQ(porVentanilla(antigua).resultado, taquilla::Anulacion::Resultado::Anulado);
    EXPECT_EQ(saldo(40), Decimal(100));

    // Sold while the centre kept no accounts: the ticket names the client, nothing was
    // charged, nothing is given back.
    ctx.clientes = 0;
    const qint64 sinCargo = vender(QStringLiteral("A40"), QStringLiteral("4"));
    ctx.clientes = 1;
    ASSERT_EQ(porVentanilla(sinCargo).resultado, taquilla::Anulacion::Resultado::Anulado);
    EXPECT_EQ(saldo(40), Decimal(100));

    // A paid ticket is not cancelled and its client gets nothing.
    const qint64 pagado = vender(QStringLiteral("A40"), QStringLiteral("2"));
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 2 WHERE numero = ?"),
                 {pagado});
    EXPECT_EQ(porVentanilla(pagado).resultado, taquilla::Anulacion::Resultado::Pagado);
    EXPECT_EQ(saldo(40), Decimal(90));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM jugadas_clientes "
                                         "WHERE monto > 0 AND tipo_operacion = 8"))
                  .aEntero(),
              3);
}

// A new working day numbers its tickets from 1 again: a cancelled ticket gives back its own
// charge, never the charge of an earlier day's ticket of that number.
TEST_F(ClientesEnVenta, ACancelledTicketGivesBackItsOwnChargeWhenNumbersRestart)
{
    clienteAna();
    // Yesterday's ticket for 10 units; the new day numbers from 1 again.
    reloj::fijar(QDateTime(QDate(2026, 12, 5), QTime(9, 15, 0)));
    const qint64 ayer = vender(QStringLiteral("A40"), QStringLiteral("10"));
    reloj::fijar(QDateTime(QDate(2026, 12, 5), QTime(14, 30, 5)));
    cn->ejecutar(QStringLiteral("UPDATE jugadas_clientes SET fecha = '2026-12-04' "
                                "WHERE nu_operacion = ?"),
                 {ayer});
    cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
    cn->ejecutar(QStringLiteral("CALL vaciar_dia('2026-12-05', FALSE, TRUE, TRUE)"));
    const qint64 hoy = vender(QStringLiteral("A40"), QStringLiteral("2"));
    ASSERT_EQ(hoy, ayer);
    ASSERT_EQ(saldo(40), Decimal(40));

    const taquilla::Anulacion a = taquilla::Anular_Boleto(*cn, QStringLiteral("taq1"),
                                                          codigoDe(hoy), QStringLiteral("ERROR"));
    ASSERT_EQ(a.resultado, taquilla::Anulacion::Resultado::Anulado) << a.mensaje.toStdString();
    EXPECT_EQ(saldo(40), Decimal(50));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT monto FROM jugadas_clientes WHERE monto > 0 "
                                         "AND tipo_operacion = 8"))
                  .aDecimal(),
              Decimal(10));
}
