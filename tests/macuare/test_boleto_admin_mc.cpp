// The administration's payment and cancellation of one Macuare ticket: what each look-up
// answers, what is written, and that a ticket changed after its check is not paid or
// cancelled from what the check saw.
#include "mc_prueba.h"

#include "taquilla/cobro.h"
#include "macuare/boleto_admin_mc.h"
#include "macuare/cobro.h"

#include <barrier>
#include <thread>

using macuare::CobroAdminMC;
using macuare::ConsultaAnulacionMC;
using macuare::ConsultaCobroMC;
using macuare::PagoMC;
using R = ConsultaCobroMC::Resultado;

class BoletoAdminMC : public MacuarePrueba
{
protected:
    CobroAdminMC cobro(odbc::Conexion *con = nullptr,
                       const QString &nivel = QStringLiteral("Administrador"))
    {
        return CobroAdminMC(con ? *con : *cn, QStringLiteral("admin"), nivel, 3);
    }
    qint64 estatus(qint64 n)
    {
        const odbc::Valor v =
            cn->escalar(QStringLiteral("SELECT estatus FROM macuares WHERE numero = ?"), {n});
        return v.esNulo() ? -1 : v.aEntero();
    }
};

TEST_F(BoletoAdminMC, ConsultaDeCobro)
{
    const QString CH1 = QStringLiteral("CH1");
    const QString taq = QStringLiteral("taq1");
    struct Caso
    {
        const char *nombre;
        int estatus;
        int confirmacion;
        QDate fecha;
        QString grupo;
        R resultado;
        QString mensaje;
    };
    const QDate hoy(2026, 3, 7);
    const Caso casos[] = {
        {"confirmed", 1, 1, hoy, CH1, R::Ganador, QStringLiteral("BOLETO GANADOR")},
        {"confirmed, another centre", 1, 1, hoy, QStringLiteral("CH9"), R::Ganador,
         QStringLiteral("BOLETO GANADOR")},
        {"at its last day", 1, 1, hoy.addDays(-3), CH1, R::Ganador,
         QStringLiteral("BOLETO GANADOR")},
        {"dated after the day", 1, 1, hoy.addDays(2), CH1, R::Ganador,
         QStringLiteral("BOLETO GANADOR")},
        {"expired", 1, 1, hoy.addDays(-4), CH1, R::Caducado, QStringLiteral("BOLETO CADUCADO")},
        {"alive, not confirmed", 1, 0, hoy, CH1, R::SinConfirmar,
         QStringLiteral("BOLETO NO CONFIRMADO COMO GANADOR")},
        {"not winning", 0, 0, hoy, CH1, R::NoGanador, QStringLiteral("BOLETO NO GANADOR")},
        {"paid", 2, 1, hoy, CH1, R::YaCobrado, QStringLiteral("BOLETO YA COBRADO")},
        // Its centre's day was opened again after its final result: the payment waits for
        // the next one, as the sale window's payment does.
        {"day opened again", 1, 1, hoy, QStringLiteral("CH8"), R::Espera,
         QStringLiteral("EL MACUARE ESPERA SU RESULTADO FINAL")},
    };
    cn->ejecutar(QStringLiteral("INSERT INTO macuares_final (fecha, grupo, liquidado) "
                                "VALUES (?, 'CH8', 0)"),
                 {hoy});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint64 n = macuare(taq, c.grupo, 1, 10, c.estatus, c.confirmacion, 500, c.fecha);
        const ConsultaCobroMC r = cobro().consultar(codigo(n, c.fecha));
        EXPECT_EQ(r.resultado, c.resultado);
        EXPECT_EQ(r.mensaje, c.mensaje);
        EXPECT_EQ(r.pagable(), c.resultado == R::Ganador);
        if (r.pagable()) {
            EXPECT_EQ(r.premio, Decimal(500));
        }
    }
    const ConsultaCobroMC nadie = cobro().consultar(QStringLiteral("5030799999"));
    EXPECT_EQ(nadie.resultado, R::NoGanador);
    EXPECT_EQ(nadie.mensaje, QStringLiteral("BOLETO NO GANADOR"));
}

TEST_F(BoletoAdminMC, PagoDelBoletoVerificado)
{
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), 1, 10, 1, 1, 500,
                             QDate(2026, 3, 5));
    const ConsultaCobroMC c = cobro().consultar(codigo(n, QDate(2026, 3, 5)));
    ASSERT_TRUE(c.pagable());
    // Another level does not pay.
    EXPECT_EQ(cobro(nullptr, QStringLiteral("Taquilla")).pagar(c), PagoMC::SinAcceso);
    EXPECT_EQ(estatus(n), 1);
    EXPECT_EQ(cobro().pagar(c, QStringLiteral("m1")), PagoMC::Pagado);
    const auto f = cn->consultar(QStringLiteral("SELECT estatus, fecha_cobro, cobrado FROM "
                                                "macuares WHERE numero = ?"),
                                 {n})
                       .filas.front();
    EXPECT_EQ(f[0].aEntero(), 2);
    EXPECT_EQ(f[1].aFecha(), QDate(2026, 3, 7));
    EXPECT_EQ(f[2].aDecimal(), Decimal(500));
    // The same check pays nothing again.
    EXPECT_EQ(cobro().pagar(c), PagoMC::YaCobrado);

    // Changed after the check: taken back by a settlement, or the day moved on.
    const qint64 m = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 1, 1, 500,
                             QDate(2026, 3, 4));
    ConsultaCobroMC d = cobro().consultar(codigo(m, QDate(2026, 3, 4)));
    ASSERT_TRUE(d.pagable());
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 0, confirmacion = 0 "
                                "WHERE numero = ?"),
                 {m});
    EXPECT_EQ(cobro().pagar(d), PagoMC::Cambiado);
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 1, confirmacion = 1 "
                                "WHERE numero = ?"),
                 {m});
    d = cobro().consultar(codigo(m, QDate(2026, 3, 4)));
    ASSERT_TRUE(d.pagable());
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = '2026-03-08'"));
    EXPECT_EQ(cobro().pagar(d), PagoMC::Cambiado);
    EXPECT_EQ(estatus(m), 1);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM operaciones_boletos WHERE "
                                         "operacion = 'COBRO'"))
                  .aEntero(),
              1);
}

// An earlier day's ticket that "Crear Dia" archived, of any centre and window: the
// administration answers it from the archive as it answers today's, and pays a confirmed
// winner once, with its day's totals.
TEST_F(BoletoAdminMC, BoletoArchivadoDeUnDiaAnterior)
{
    const auto archivar = [this](qint64 numero, const QDate &fecha, int estatus,
                                 int confirmacion) {
        return cn->escalar(
                     QStringLiteral("INSERT INTO ventas_mc (numero, monto, fecha, taquilla, grupo, "
                                    "boleto, veces, estatus, nombre, cobrado, confirmacion) "
                                    "VALUES (?, 10, ?, 'otra', 'CH2', ?, 50, ?, '', 500, ?) "
                                    "RETURNING id"),
                     {numero, fecha, codigo(numero, fecha), estatus, confirmacion})
            .aEntero();
    };
    const QDate hoy(2026, 3, 7);
    struct Caso
    {
        const char *nombre;
        QDate fecha;
        int estatus;
        int confirmacion;
        R resultado;
    };
    const Caso casos[] = {
        {"winner two days before", hoy.addDays(-2), 1, 1, R::Ganador},
        {"winner at its last day", hoy.addDays(-3), 1, 1, R::Ganador},
        {"winner expired", hoy.addDays(-4), 1, 1, R::Caducado},
        {"not winning", hoy.addDays(-2), 0, 0, R::NoGanador},
        {"paid", hoy.addDays(-2), 2, 1, R::YaCobrado},
    };
    qint64 numero = 70;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        archivar(++numero, c.fecha, c.estatus, c.confirmacion);
        const ConsultaCobroMC r = cobro().consultar(codigo(numero, c.fecha));
        EXPECT_EQ(r.resultado, c.resultado);
        if (r.pagable()) {
            EXPECT_EQ(r.mensaje, QStringLiteral("BOLETO GANADOR"));
            EXPECT_EQ(r.premio, Decimal(500));
        }
    }

    const QDate antes = hoy.addDays(-2);
    const qint64 id = archivar(90, antes, 1, 1);
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_mc_general (grupo, fecha, venta, premios, "
                                "saldo, monto_porpagar) VALUES ('CH2', ?, 1000, 0, 1000, 500)"),
                 {antes});
    const ConsultaCobroMC c = cobro().consultar(codigo(90, antes));
    ASSERT_TRUE(c.pagable());
    EXPECT_EQ(cobro().pagar(c, QStringLiteral("m1")), PagoMC::Pagado);
    EXPECT_EQ(cobro().pagar(c, QStringLiteral("m2")), PagoMC::YaCobrado);
    EXPECT_EQ(cobro().consultar(codigo(90, antes)).resultado, R::YaCobrado);
    const auto f = cn->consultar(QStringLiteral("SELECT v.estatus, v.fecha_cobro, g.premios, "
                                                "g.saldo, g.monto_porpagar FROM ventas_mc v, "
                                                "ventas_mc_general g WHERE v.id = ?"),
                                 {id})
                       .filas.at(0);
    QStringList fila;
    for (const auto &v : f)
        fila << v.aTexto();
    EXPECT_EQ(fila, (QStringList{"2", "2026-03-07", "500", "500", "0"}));
}

TEST_F(BoletoAdminMC, CobroConcurrenteConLaVentanaDeVenta)
{
    // The administration and the seller's window check the same winner, then pay at once.
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 1, 1, 500);
        odbc::ConexionPtr a = otraConexion();
        odbc::ConexionPtr v = otraConexion();
        CobroAdminMC admin(*a, QStringLiteral("admin"), QStringLiteral("Administrador"), 3);
        taquilla::CobroBoleto venta(*v, {QStringLiteral("taq1"), QStringLiteral("CH1"), 3},
                                     macuare::tablasCobro());
        const ConsultaCobroMC ca = admin.consultar(codigo(n));
        const taquilla::ConsultaCobro cv = venta.consultar(codigo(n));
        ASSERT_TRUE(ca.pagable());
        ASSERT_TRUE(cv.pagable());
        std::barrier inicio(2);
        PagoMC ra{};
        taquilla::ResultadoPago rv{};
        std::thread h1([&] {
            inicio.arrive_and_wait();
            ra = admin.pagar(ca, QStringLiteral("a%1").arg(vuelta));
        });
        std::thread h2([&] {
            inicio.arrive_and_wait();
            rv = venta.pagar(*cv.boleto, cv.fechaOperacion, QStringLiteral("v%1").arg(vuelta));
        });
        h1.join();
        h2.join();
        EXPECT_NE(ra == PagoMC::Pagado, rv == taquilla::ResultadoPago::Pagado);
        EXPECT_TRUE(ra == PagoMC::Pagado || ra == PagoMC::YaCobrado);
        EXPECT_EQ(estatus(n), 2);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM operaciones_boletos WHERE "
                                             "id_boleto = ? AND operacion = 'COBRO'"),
                              {n})
                      .aEntero(),
                  1);
    }
}

TEST_F(BoletoAdminMC, AnulacionSegunEstatusYVenta)
{
    using A = ConsultaAnulacionMC::Resultado;
    struct Caso
    {
        const char *nombre;
        int estatus;
        int confirmacion;
        A resultado;
        QString mensaje;
    };
    const Caso casos[] = {
        {"open", 0, 0, A::Anulable, QString()},
        {"alive", 1, 0, A::NoAnulable, QStringLiteral("NO SE PUEDE ANULAR ESTE BOLETO")},
        {"winner", 1, 1, A::NoAnulable, QStringLiteral("NO SE PUEDE ANULAR ESTE BOLETO")},
        {"paid", 2, 1, A::NoAnulable, QStringLiteral("NO SE PUEDE ANULAR ESTE BOLETO")},
    };
    const QString admin = QStringLiteral("admin");
    const QString nivel = QStringLiteral("Administrador");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH2"), 1, 10, c.estatus,
                                 c.confirmacion);
        const ConsultaAnulacionMC k = macuare::consultarAnulacion(*cn, codigo(n));
        EXPECT_EQ(k.resultado, c.resultado);
        EXPECT_EQ(k.mensaje, c.mensaje);
        const taquilla::Aviso a = macuare::anularMC(*cn, admin, nivel, k);
        EXPECT_EQ(a.hecho, c.resultado == A::Anulable);
        EXPECT_EQ(estatus(n), a.hecho ? -1 : c.estatus);
        if (a.hecho) {
            EXPECT_EQ(a.mensaje, QStringLiteral("BOLETO ANULADO CON EXITO"));
            EXPECT_EQ(a.titulo, QStringLiteral("Administración del Sistema"));
            EXPECT_EQ(macuare::consultarAnulacion(*cn, codigo(n)).mensaje,
                      QStringLiteral("BOLETO NO EXISTE"));
            EXPECT_EQ(cobro().consultar(codigo(n)).mensaje, QStringLiteral("BOLETO NO GANADOR"));
        }
    }

    // Checked open, then marked alive by a leg button: not cancelled.
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10);
    ConsultaAnulacionMC k = macuare::consultarAnulacion(*cn, codigo(n));
    ASSERT_EQ(k.resultado, A::Anulable);
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 1 WHERE numero = ?"), {n});
    taquilla::Aviso a = macuare::anularMC(*cn, admin, nivel, k);
    EXPECT_FALSE(a.hecho);
    EXPECT_EQ(a.mensaje, QStringLiteral("NO SE PUEDE ANULAR ESTE BOLETO"));
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 0 WHERE numero = ?"), {n});

    // With the sale closed, or at a level without access, the row stays.
    k = macuare::consultarAnulacion(*cn, codigo(n));
    EXPECT_FALSE(macuare::anularMC(*cn, admin, QStringLiteral("Taquilla"), k).hecho);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 0"));
    a = macuare::anularMC(*cn, admin, nivel, k);
    EXPECT_FALSE(a.hecho);
    EXPECT_EQ(a.mensaje, QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"));
    EXPECT_EQ(a.titulo, QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"));
    EXPECT_EQ(estatus(n), 0);

    // A check of another number (the code's ticket was replaced) cancels nothing.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 1"));
    k.numero += 1000;
    a = macuare::anularMC(*cn, admin, nivel, k);
    EXPECT_EQ(a.mensaje, QStringLiteral("BOLETO NO EXISTE"));
    EXPECT_EQ(estatus(n), 0);
}
