#include "mc_prueba.h"

#include "macuare/tablero_mc.h"

using macuare::AlcanceMC;
using macuare::TableroMC;

// The board's reading on its own: the per-centre totals the triggers keep, and the pages of
// newest tickets read branch by branch.
class TableroMCPrueba : public MacuarePrueba
{
protected:
    void SetUp() override
    {
        MacuarePrueba::SetUp();
        b->subgrupo({.subgrupo = QStringLiteral("SG1"), .nombre = QStringLiteral("Grupo Este")});
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'SG1'"));
        b->centro({.grupo = QStringLiteral("CH2"), .subgrupo = QStringLiteral("SG1")});
        b->centro({.grupo = QStringLiteral("CH3")});
    }

    // The totals table against the sum of the tickets themselves, day by day and centre by
    // centre (a row left at zero by deletes counts as none).
    void totalesCuadran()
    {
        const char *ambos =
            "SELECT fecha, grupo, SUM(j), SUM(p), SUM(c) FROM ("
            " SELECT fecha, grupo, monto AS j, IF(estatus IN (1, 2), monto, 0) AS p,"
            "  estatus IN (1, 2) AS c FROM macuares"
            " UNION ALL SELECT fecha, grupo, -jugado, -premiado, -cuadros FROM macuares_totales"
            ") x GROUP BY fecha, grupo HAVING SUM(j) <> 0 OR SUM(p) <> 0 OR SUM(c) <> 0";
        const odbc::Resultado r = cn->consultar(QLatin1String(ambos));
        for (const auto &f : r.filas)
            ADD_FAILURE() << f[0].aTexto().toStdString() << ' ' << f[1].aTexto().toStdString()
                          << " differs by " << f[2].aTexto().toStdString() << " / "
                          << f[3].aTexto().toStdString() << " / " << f[4].aTexto().toStdString();
    }

    // The newest page of the scope, the plain way.
    QStringList esperados(const QString &donde, const odbc::Parametros &p)
    {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT numero FROM macuares WHERE fecha = '2026-03-07' AND %1 "
                           "ORDER BY numero DESC LIMIT %2")
                .arg(donde)
                .arg(TableroMC::MaxFilas),
            p);
        QStringList n;
        for (const auto &f : r.filas)
            n << f[0].aTexto();
        return n;
    }

    static QStringList numeros(const QList<QStringList> &filas)
    {
        QStringList n;
        for (const QStringList &f : filas)
            n << f.front();
        return n;
    }
};

TEST_F(TableroMCPrueba, LosTotalesSiguenCadaCambioDeLosBoletos)
{
    const QDate ayer(2026, 3, 6);
    const qint64 a = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 100);
    const qint64 b2 = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 2, 20, 1);
    const qint64 c = macuare(QStringLiteral("taq2"), QStringLiteral("CH2"), 3, 30, 2, 1);
    macuare(QStringLiteral("taq3"), QStringLiteral("CH3"), 4, 40, 1, 0, 0, ayer);
    totalesCuadran();

    // Processing, payment, a correction of the stake, a ticket moved to another centre, a
    // winner taken back, a deletion and a change that touches nothing the totals count.
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 1 WHERE numero = ?"), {a});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 2, cobrado = 1000 "
                                "WHERE numero = ?"), {b2});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET monto = 35 WHERE numero = ?"), {c});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET grupo = 'CH3' WHERE numero = ?"), {c});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 0 WHERE fecha = ?"), {ayer});
    cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE numero = ?"), {a});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET confirmacion = 1, nombre = 'X'"));
    totalesCuadran();

    // A set-based change of many tickets at once, then a rolled back one.
    for (int i = 0; i < 30; ++i)
        macuare(QStringLiteral("taq1"), QString::fromLatin1(i % 2 ? "CH1" : "CH2"), 10 + i, 1 + i);
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 1 WHERE monto < 12"));
    {
        odbc::Transaccion t(*cn);
        cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE grupo = 'CH2'"));
    }
    totalesCuadran();

    // The board's figures come from the totals.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET veces = 10"));
    const TableroMC t = TableroMC::leer(*cn, AlcanceMC::deNivel(QStringLiteral("Administrador"),
                                                                 {}, {}));
    const odbc::Resultado s = cn->consultar(QStringLiteral(
        "SELECT SUM(monto), SUM(IF(estatus IN (1, 2), monto, 0)), SUM(estatus IN (1, 2)) "
        "FROM macuares WHERE fecha = '2026-03-07'"));
    EXPECT_EQ(t.jugado, s.filas[0][0].aDecimal());
    EXPECT_EQ(t.premios, s.filas[0][1].aDecimal() * Decimal(10));
    EXPECT_EQ(t.cuadros, s.filas[0][2].aEntero());
}

TEST_F(TableroMCPrueba, CadaAlcanceMuestraSusBoletosMasNuevos)
{
    // More tickets than a page, in three centres, winners and paid ones scattered, and a page
    // of the day before that no list may show.
    for (int i = 0; i < 260; ++i) {
        const QString grupo = QStringLiteral("CH%1").arg(1 + i % 3);
        macuare(QStringLiteral("taq1"), grupo, i, 1 + i % 7, i % 5 == 0 ? 1 : i % 7 == 0 ? 2 : 0);
    }
    for (int i = 0; i < 210; ++i)
        macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), i, 5, 1, 0, 0, QDate(2026, 3, 6));

    struct Caso
    {
        const char *nivel;
        QString donde;
        odbc::Parametros p;
    };
    const Caso casos[] = {
        {"Administrador", QStringLiteral("1"), {}},
        {"Socio", QStringLiteral("grupo IN ('CH1', 'CH2')"), {}},
        {"Taquilla", QStringLiteral("grupo = 'CH1'"), {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nivel);
        const TableroMC t = TableroMC::leer(
            *cn, AlcanceMC::deNivel(QString::fromLatin1(c.nivel), QStringLiteral("CH1"),
                                    QStringLiteral("Grupo Este")));
        EXPECT_EQ(numeros(t.boletos), esperados(c.donde, c.p));
        EXPECT_EQ(numeros(t.ganadores), esperados(c.donde + QStringLiteral(" AND estatus IN (1, 2)"),
                                                  c.p));
        ASSERT_FALSE(t.boletos.isEmpty());
        EXPECT_EQ(t.boletos.front().size(), TableroMC::Columnas);
    }

    // A subgroup without centres shows nothing.
    const TableroMC vacio = TableroMC::leer(
        *cn, AlcanceMC::deNivel(QStringLiteral("Socio"), {}, QStringLiteral("Nadie")));
    EXPECT_TRUE(vacio.boletos.isEmpty());
    EXPECT_TRUE(vacio.ganadores.isEmpty());
    EXPECT_EQ(vacio.jugado, Decimal(0));
}
