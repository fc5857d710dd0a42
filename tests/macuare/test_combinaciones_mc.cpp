// The day's Macuare combinations: the list, the block and unblock, the report's staging.
#include "mc_prueba.h"

#include "core/sesion.h"
#include "macuare/combinacion.h"
#include "macuare/combinaciones_mc.h"
#include "plataforma/ajustes.h"

using namespace macuare;

class CombinacionesMC : public MacuarePrueba
{
protected:
    void SetUp() override
    {
        MacuarePrueba::SetUp();
        a = *claveCombinacion({1, 2, 3, 4, 5, 6, 0});
        c = *claveCombinacion({3, 1, 4, 1, 5, 9, 2});
    }

    // A ticket of legs `patas` and code `clave`.
    qint64 boleto(const Patas &patas, qint64 clave, const Decimal &monto, int estatus = 0,
                  const QDate &fecha = QDate(2026, 3, 7), const QString &grupo = "CH1")
    {
        const qint64 n =
            macuare(QStringLiteral("taq1"), grupo, clave, monto, estatus, 0, 0, fecha);
        cn->ejecutar(QStringLiteral("UPDATE macuares SET v1 = ?, v2 = ?, v3 = ?, v4 = ?, "
                                    "v5 = ?, v6 = ?, v7 = ? WHERE numero = ?"),
                     {patas[0], patas[1], patas[2], patas[3], patas[4], patas[5], patas[6], n});
        return n;
    }

    void registro(qint64 clave, int estatus, const QString &fecha = "2026-03-07")
    {
        cn->ejecutar(
            QStringLiteral("INSERT INTO combinaciones_general VALUES (NULL, ?, ?, 100, ?)"),
            {clave, estatus, fecha});
    }

    int estatus(qint64 clave)
    {
        return int(cn->escalar(QStringLiteral("SELECT estatus FROM combinaciones_general WHERE "
                                              "combinacion = ? AND fecha = '2026-03-07'"),
                               {clave})
                       .aEntero());
    }

    qint64 a = 0;
    qint64 c = 0;
};

TEST_F(CombinacionesMC, LaGrillaSumaSoloLosBoletosDelDiaDeCadaRegistro)
{
    boleto({1, 2, 3, 4, 5, 6, 0}, a, 10);
    boleto({1, 2, 3, 4, 5, 6, 0}, a, 15, 2, QDate(2026, 3, 7), QStringLiteral("CH2"));
    // A ticket of the day before with the same code never counts today.
    boleto({1, 2, 3, 4, 5, 6, 0}, a, 70, 0, QDate(2026, 3, 6));
    boleto({3, 1, 4, 1, 5, 9, 2}, c, 20);
    // A code without a register row of the day is not listed.
    boleto({9, 9, 9, 9, 9, 9, 9}, *claveCombinacion({9, 9, 9, 9, 9, 9, 9}), 5);
    registro(a, 0);
    registro(a, 1, QStringLiteral("2026-03-06"));
    registro(c, 1);
    registro(*claveCombinacion({8, 8, 8, 8, 8, 8, 8}), 0); // no tickets: not listed

    const QList<QStringList> filas = combinacionesDelDia(*cn, QDate(2026, 3, 7));
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0], (QStringList{QString::number(a), "1", "2", "3", "4", "5", "6", "0", "0",
                                     "25"}));
    EXPECT_EQ(filas[1], (QStringList{QString::number(c), "3", "1", "4", "1", "5", "9", "2", "1",
                                     "20"}));
}

TEST_F(CombinacionesMC, BloqueoYDesbloqueoSoloDicenExitoSiCambiaUnRegistro)
{
    registro(a, 0);
    registro(a, 0, QStringLiteral("2026-03-06"));
    const QString codigo = QString::number(a);

    EXPECT_EQ(cambiarBloqueo(*cn, codigo, true), Bloqueo::Hecho);
    EXPECT_EQ(estatus(a), 1);
    EXPECT_EQ(cambiarBloqueo(*cn, codigo, true), Bloqueo::YaEstaba);
    EXPECT_EQ(cambiarBloqueo(*cn, codigo, false), Bloqueo::Hecho);
    EXPECT_EQ(estatus(a), 0);
    EXPECT_EQ(cambiarBloqueo(*cn, codigo, false), Bloqueo::YaEstaba);
    // Yesterday's row is never touched.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT SUM(estatus) FROM combinaciones_general "
                                         "WHERE fecha = '2026-03-06'"))
                  .aEntero(),
              0);

    for (const QString &t : {QStringLiteral("123"), QStringLiteral("  "), QStringLiteral("-1"),
                             QStringLiteral("25.0000")})
        EXPECT_EQ(cambiarBloqueo(*cn, t, true), Bloqueo::SinRegistro) << t.toStdString();
    EXPECT_EQ(cambiarBloqueo(*cn, QString(), true), Bloqueo::SinCodigo);
    EXPECT_EQ(textoBloqueo(Bloqueo::SinCodigo, true),
              QStringLiteral("Debe seleccionar una combinación"));
    EXPECT_EQ(textoBloqueo(Bloqueo::Hecho, true),
              QStringLiteral("Combinacion Bloqueada con exito"));
}

TEST_F(CombinacionesMC, ElReporteRecibeLosBoletosDelDiaConElCentroDeLaSesion)
{
    cargar(QStringLiteral("bd_reportes.sql"));
    odbc::Conexion &local = *cn; // the local tables live in the test's own database
    const qint64 n = boleto({1, 2, 3, 4, 5, 6, 0}, a, 10, 2, QDate(2026, 3, 7),
                            QStringLiteral("CH2"));
    boleto({3, 1, 4, 1, 5, 9, 2}, c, 20, 1, QDate(2026, 3, 6));
    cn->ejecutar(QStringLiteral("UPDATE macuares SET nombre = 'ANA' WHERE numero = ?"), {n});
    local.ejecutar(QStringLiteral("INSERT INTO rpt_macuare (numero) VALUES (999)"));

    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(prepararCombinaciones(*cn, local, QStringLiteral("Centro Uno")), 1);
        const odbc::Resultado r = local.consultar(QStringLiteral(
            "SELECT numero, boleto, v1, v2, v3, v4, v5, v6, v7, monto, fecha, taquilla, grupo, "
            "estatus, veces, nombre, ch FROM rpt_macuare"));
        ASSERT_EQ(r.filas.size(), 1u);
        QStringList l;
        for (const odbc::Valor &v : r.filas[0])
            l << v.aTexto();
        EXPECT_EQ(l.join(u'|'), QStringLiteral("%1|%2|1|2|3|4|5|6|0|10|07-03-2026|taq1|CH2|2|50|"
                                               "ANA|Centro Uno")
                                    .arg(n)
                                    .arg(codigo(n)));
    }
    // A day without tickets leaves the table empty.
    cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE fecha = '2026-03-07'"));
    EXPECT_EQ(prepararCombinaciones(*cn, local, QStringLiteral("Centro Uno")), 0);
    EXPECT_EQ(local.escalar(QStringLiteral("SELECT COUNT(*) FROM rpt_macuare")).aEntero(), 0);
}
