#include "mc_prueba.h"

#include "macuare/cobro.h"

#include <barrier>
#include <thread>

using ConsultaCobroMC = taquilla::ConsultaCobro;
using ResultadoPagoMC = taquilla::ResultadoPago;
using R = taquilla::ConsultaCobro::Resultado;

class CobroMC : public MacuarePrueba
{
protected:
    taquilla::CobroBoleto cobro(odbc::Conexion *con = nullptr)
    {
        return taquilla::CobroBoleto(con ? *con : *cn,
                                      {QStringLiteral("taq1"), QStringLiteral("CH1"), 3},
                                      macuare::tablasCobro());
    }

    // A ticket of an earlier day in the history.
    qint64 historico(const QDate &fecha, int estatus, int confirmacion, const Decimal &cobrado)
    {
        return cn->escalar(
                     QStringLiteral("INSERT INTO ventas_mc (numero, monto, fecha, taquilla, grupo, "
                                    "boleto, veces, estatus, nombre, cobrado, confirmacion) "
                                    "VALUES (77, 10, ?, 'taq1', 'CH1', ?, 50, ?, '', ?, ?) "
                                    "RETURNING id"),
                     {fecha, codigo(77, fecha), estatus, cobrado, confirmacion})
            .aEntero();
    }
};

TEST_F(CobroMC, SoloSePagaConfirmadoYUnaVez)
{
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 1, 0, 500);
    // Alive after some legs, not yet confirmed: not a winner.
    ConsultaCobroMC c = cobro().consultar(QStringLiteral("  ") + codigo(n));
    EXPECT_EQ(c.resultado, R::NoGanador);
    EXPECT_EQ(c.mensaje, QStringLiteral("BOLETO NO GANADOR"));
    ASSERT_TRUE(c.boleto);
    // Even a payment asked for with what that look-up found changes nothing.
    EXPECT_EQ(cobro().pagar(*c.boleto, c.fechaOperacion), ResultadoPagoMC::Cambiado);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM macuares")).aEntero(), 1);

    // The final result confirms it.
    cn->ejecutar(QStringLiteral("UPDATE macuares SET confirmacion = 1"));
    c = cobro().consultar(codigo(n));
    ASSERT_EQ(c.resultado, R::Ganador);
    EXPECT_EQ(c.mensaje, QStringLiteral("BOLETO GANADOR"));
    EXPECT_EQ(c.boleto->cobrado, Decimal(500));
    EXPECT_EQ(cobro().pagar(*c.boleto, c.fechaOperacion), ResultadoPagoMC::Pagado);
    EXPECT_EQ(cobro().pagar(*c.boleto, c.fechaOperacion), ResultadoPagoMC::YaPagado);
    const auto f = cn->consultar(QStringLiteral("SELECT estatus, fecha_cobro FROM macuares")).filas;
    EXPECT_EQ(f[0][0].aEntero(), 2);
    EXPECT_EQ(f[0][1].aFecha(), QDate(2026, 3, 7));
    EXPECT_EQ(cobro().consultar(codigo(n)).resultado, R::YaPagado);
}

TEST_F(CobroMC, DosVentanasPaganElMismoBoletoUnaVez)
{
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 1, 1, 500);
    constexpr int Ventanas = 4;
    std::vector<odbc::ConexionPtr> con;
    for (int i = 0; i < Ventanas; ++i)
        con.push_back(otraConexion());
    std::vector<ConsultaCobroMC> vistas;
    for (int i = 0; i < Ventanas; ++i)
        vistas.push_back(cobro(con[size_t(i)].get()).consultar(codigo(n)));
    std::barrier inicio(Ventanas);
    std::vector<ResultadoPagoMC> r(Ventanas, ResultadoPagoMC::Cambiado);
    std::vector<std::thread> hilos;
    for (int i = 0; i < Ventanas; ++i) {
        hilos.emplace_back([&, i] {
            inicio.arrive_and_wait();
            r[size_t(i)] = cobro(con[size_t(i)].get())
                               .pagar(*vistas[size_t(i)].boleto, vistas[size_t(i)].fechaOperacion);
        });
    }
    for (auto &h : hilos)
        h.join();
    EXPECT_EQ(std::count(r.begin(), r.end(), ResultadoPagoMC::Pagado), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), ResultadoPagoMC::YaPagado), Ventanas - 1);
}

TEST_F(CobroMC, RespuestasDeLaConsulta)
{
    const qint64 ajeno = macuare(QStringLiteral("otro"), QStringLiteral("CH1"), 1, 10, 1, 1, 500);
    const qint64 perdedor = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 0, 0);
    EXPECT_EQ(cobro().consultar(QStringLiteral("59999")).resultado, R::NoEncontrado);
    EXPECT_EQ(cobro().consultar(codigo(ajeno)).mensaje,
              QStringLiteral("EL BOLETO NO PERTENECE A ESTA TAQUILLA"));
    EXPECT_EQ(cobro().consultar(codigo(perdedor)).resultado, R::NoGanador);

    // Three days payable: exactly three days old is paid, four days old has expired.
    historico(QDate(2026, 3, 4), 1, 1, 500);
    ConsultaCobroMC c = cobro().consultar(codigo(77, QDate(2026, 3, 4)));
    EXPECT_EQ(c.resultado, R::GanadorAnterior);
    EXPECT_TRUE(c.aviso());
    historico(QDate(2026, 3, 3), 1, 1, 500);
    EXPECT_EQ(cobro().consultar(codigo(77, QDate(2026, 3, 3))).resultado, R::Caducado);
}

TEST_F(CobroMC, PagoDeUnDiaAnteriorMueveElResumenDeEseDia)
{
    const qint64 id = historico(QDate(2026, 3, 5), 1, 1, Decimal::desdeCentimos(50025));
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_mc_general (grupo, fecha, venta, premios, "
                                "saldo, monto_porpagar) VALUES ('CH1', '2026-03-05', 1000, 0, "
                                "1000, 800), ('CH1', '2026-03-06', 1000, 0, 1000, 800)"));
    const ConsultaCobroMC c = cobro().consultar(codigo(77, QDate(2026, 3, 5)));
    ASSERT_TRUE(c.pagable());
    ASSERT_EQ(cobro().pagar(*c.boleto, c.fechaOperacion), ResultadoPagoMC::Pagado);
    const auto f = cn->consultar(QStringLiteral("SELECT premios, saldo, monto_porpagar FROM "
                                                "ventas_mc_general ORDER BY fecha")).filas;
    EXPECT_EQ(f[0][0].aDecimal(), Decimal::desdeCentimos(50025));
    EXPECT_EQ(f[0][1].aDecimal(), Decimal::desdeCentimos(49975));
    EXPECT_EQ(f[0][2].aDecimal(), Decimal::desdeCentimos(29975));
    EXPECT_EQ(f[1][0].aDecimal(), Decimal(0));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM ventas_mc WHERE id = ?"), {id})
                  .aEntero(),
              2);
}
