// The race administration's cancellation of a Macuare ticket by its code: what it refuses,
// what it writes, and the centre's quota on the combination freed for its next sale.
#include "mc_prueba.h"

#include "macuare/venta.h"
#include "taquilla/anulacion.h"

using macuare::ResultadoVentaMC;
using Tipo = macuare::ResultadoVentaMC::Tipo;

namespace {

const QStringList Patas = {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("3"),
                           QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                           QStringLiteral("7")};

// What the cancellation said and whether it cancelled.
struct Desenlace
{
    QString mensaje;
    bool hecho = false;
};

} // namespace

class AnulacionMC : public MacuarePrueba
{
protected:
    ResultadoVentaMC vender(const QString &monto)
    {
        macuare::VentaMacuare v(cn, QStringLiteral("taq1"), QStringLiteral("CH1"),
                                *macuare::CentroMacuare::leer(*cn, QStringLiteral("CH1")));
        return v.vender({Patas, monto, {}});
    }
    Desenlace anular(const QString &codigo, const QString &marca = {})
    {
        taquilla::PedidoAnulacion p;
        p.codigo = codigo;
        p.usuario = QStringLiteral("admin");
        p.marca = marca;
        const taquilla::Anulacion a =
            taquilla::AnulacionBoletos(*cn, taquilla::ReglasAnulacion::macuare()).anular(p);
        return {a.mensaje, a.resultado == taquilla::Anulacion::Resultado::Anulado};
    }
    qint64 contar(const QString &sql)
    {
        return cn->escalar(sql).aEntero();
    }
};

TEST_F(AnulacionMC, RefusesWinningAndPaidTicketsAndCancelsAnOpenOneOnce)
{
    const qint64 k = *macuare::claveCombinacion({1, 12, 3, 4, 5, 6, 7});
    struct Caso
    {
        const char *nombre;
        int estatus;
        int confirmacion;
        QString mensaje;
        bool anulado;
    };
    const Caso casos[] = {
        {"open", 0, 0, QStringLiteral("BOLETO ANULADO CON EXITO"), true},
        {"alive after some legs", 1, 0, QStringLiteral("EL BOLETO ES GANADOR, NO SE PUEDE ANULAR"),
         false},
        {"confirmed winner", 1, 1, QStringLiteral("EL BOLETO ES GANADOR, NO SE PUEDE ANULAR"),
         false},
        {"paid", 2, 1, QStringLiteral("EL BOLETO YA FUE PAGADO, NO SE PUEDE ANULAR"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), k, 10, c.estatus,
                                 c.confirmacion);
        const Desenlace a = anular(codigo(n), QStringLiteral("marca-%1").arg(n));
        EXPECT_EQ(a.mensaje, c.mensaje);
        EXPECT_EQ(a.hecho, c.anulado);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM macuares WHERE numero = %1")
                             .arg(n)),
                  c.anulado ? 0 : 1);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM operaciones_boletos WHERE "
                                        "id_boleto = %1 AND operacion = 'ANULACION'")
                             .arg(n)),
                  c.anulado ? 1 : 0);
        // Once gone, the code finds nothing.
        if (c.anulado) {
            EXPECT_EQ(anular(codigo(n)).mensaje, QStringLiteral("EL BOLETO NO SE PUEDE ANULAR"));
        }
    }
    EXPECT_EQ(anular(QString()).mensaje, QStringLiteral("EL BOLETO NO SE PUEDE ANULAR"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM operaciones_boletos")), 1);
}

TEST_F(AnulacionMC, CancellingFreesTheCentresQuotaButKeepsTheRegistersStatus)
{
    ASSERT_EQ(vender(QStringLiteral("60")).tipo, Tipo::Vendido);
    const ResultadoVentaMC treinta = vender(QStringLiteral("30"));
    ASSERT_EQ(treinta.tipo, Tipo::Vendido);
    ResultadoVentaMC r = vender(QStringLiteral("20"));
    ASSERT_EQ(r.tipo, Tipo::Rechazado);
    EXPECT_EQ(r.rechazo.texto, QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 10"));

    EXPECT_TRUE(anular(treinta.boleto.codigo).hecho);
    EXPECT_EQ(vender(QStringLiteral("20")).tipo, Tipo::Vendido);
    EXPECT_EQ(contar(QStringLiteral("SELECT SUM(monto) FROM macuares")), 80);

    // A combination closed by hand stays closed after a cancellation.
    cn->ejecutar(QStringLiteral("UPDATE combinaciones_general SET estatus = 1"));
    const qint64 n = contar(QStringLiteral("SELECT MAX(numero) FROM macuares"));
    EXPECT_TRUE(anular(codigo(n)).hecho);
    EXPECT_EQ(contar(QStringLiteral("SELECT estatus FROM combinaciones_general")), 1);
    r = vender(QStringLiteral("10"));
    ASSERT_EQ(r.tipo, Tipo::Rechazado);
    EXPECT_EQ(r.rechazo.texto, QStringLiteral("NO SE PUEDE VENDER MAS PARA ESTA COMBINACIÓN"));
}
