// On a Galera cluster, a horse withdrawn through one node right after a window sold it through
// another: the ticket is refunded like every ticket sold before the withdrawal, never left
// waiting on a horse that does not run. The crossing is made certain by a large write of the
// first node that the sale depends on: the second node applies the sale only after all of it,
// so the withdrawal there runs before it sees the ticket.
// Skipped without a second node (HIPICO_PRUEBA_BD2).
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "ganadores/venta.h"
#include "plataforma/reloj.h"
#include "taquilla/retiros.h"

using ganadores::ResultadoVenta;

namespace {

const QDate Hoy(2026, 12, 19);
const int Carrera = 3;
const int Caballo = 4;

} // namespace

class GuardiasCluster : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        segundo = servidor_prueba::puertoSegundoNodo();
        if (segundo == 0)
            GTEST_SKIP() << "the run has no second node (HIPICO_PRUEBA_BD2)";
        cargarCentral();
        Constructores b(cn);
        // The centre's limit on the horse: every sale writes the centre's sum row.
        b.configuracion({.fecha = Hoy,
                         .carrera = Carrera,
                         .valor_ganador = 5,
                         .modoventa = 3,
                         .otras = {{QStringLiteral("cupo_winxjugador"), 500},
                                   {QStringLiteral("admin_cupo"), 1}}});
        b.centro({.grupo = QStringLiteral("PRI")});
        b.usuario({.usuario = QStringLiteral("taq1"), .grupo = QStringLiteral("PRI")});
        b.hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        ids = b.carrera({.carrera = Carrera, .caballos = 8});
        reloj::fijar(QDateTime(Hoy, QTime(15, 0)));
        administrador()->ejecutar(QStringLiteral(
            "CREATE TABLE relleno (id INT AUTO_INCREMENT PRIMARY KEY, t VARCHAR(100)) "
            "ENGINE=InnoDB"));
    }
    void TearDown() override
    {
        reloj::fijar({});
        PruebaBD::TearDown();
    }

    int segundo = 0;
    std::vector<qint64> ids;
};

TEST_F(GuardiasCluster, AWithdrawalThroughAnotherNodeRefundsTheTicketSoldJustBefore)
{
    ganadores::ContextoVenta c;
    c.usuario = QStringLiteral("taq1");
    c.grupo = QStringLiteral("PRI");
    c.idUsuario = 1;
    c.modoventa = 3;
    ganadores::Jugada j;
    j.carrera = QString::number(Carrera);
    j.caballo = QString::number(Caballo);
    j.monto = QStringLiteral("2");
    j.hipodromo = 1;
    ganadores::VentaGanadores venta(cn, c);
    const ResultadoVenta antes = venta.vender(j);
    ASSERT_EQ(antes.tipo, ResultadoVenta::Tipo::Vendido)
        << antes.rechazo.texto.toStdString() << antes.detalle.toStdString();

    // This node's large write, ending with the centre's sum row that the next sale writes too.
    {
        odbc::Transaccion t(*cn);
        cn->ejecutar(QStringLiteral("SET STATEMENT max_recursive_iterations = 1000000 FOR "
                                    "INSERT INTO relleno (t) WITH RECURSIVE n(i) AS (SELECT 1 "
                                    "UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                                    "SELECT REPEAT('x', 90) FROM n"));
        cn->ejecutar(QStringLiteral("UPDATE bloqueos_suma_ganadores SET vuelta = 1 - vuelta "
                                    "WHERE suma = 1 AND clave = 'PRI'"));
        t.confirmar();
    }
    const ResultadoVenta r = venta.vender(j);
    ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.detalle.toStdString();

    // At once, the withdrawal through the other node.
    odbc::ConexionPtr otro = otraConexion(segundo);
    taquilla::Retiros retiros(*otro, QStringLiteral("Administrador"), QStringLiteral("admin"));
    ASSERT_EQ(retiros.retirar({Hoy, Carrera, ids[size_t(Caballo - 1)], Caballo}).resultado,
              taquilla::Retiros::Resultado::Hecho);

    // Once this node has applied it: both tickets refunded, at their amount, as the
    // withdrawal counted them.
    cn->ejecutar(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    const auto filas = cn->consultar(QStringLiteral("SELECT numero, estatus, CAST(cobrado AS "
                                                    "CHAR) FROM ma_principal WHERE carrera = ? "
                                                    "AND caballo = ? ORDER BY numero"),
                                     {Carrera, Caballo})
                           .filas;
    ASSERT_EQ(filas.size(), 2u);
    for (const auto &f : filas) {
        EXPECT_EQ(f[1].aEntero(), 4) << f[0].aEntero();
        EXPECT_EQ(f[2].aTexto(), QStringLiteral("10.0000")) << f[0].aEntero();
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM retiros_boletos")).aEntero(), 2);
}
