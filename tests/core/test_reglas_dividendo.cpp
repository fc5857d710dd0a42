// A dividend rule set read and written in `grupos` and `dividendos`: every field comes back as
// written, the columns that are not the editor's keep their values, and the racecourse copy
// reaches exactly the centres that have a rule set for it.
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "core/reglas_dividendo.h"

using dividendos::Copia;
using dividendos::ReglasDividendo;

namespace {

Decimal n(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// A rule set whose every field differs from the others and from another seed's.
ReglasDividendo distintas(int semilla)
{
    int k = semilla * 100;
    const auto sig = [&k] { return Decimal::desdeEscalado(qint64(++k) * 2500); };
    ReglasDividendo r;
    r.rangos = 2 + semilla % 4;
    for (Decimal &d : r.rango)
        d = sig();
    for (Decimal &d : r.valor_r)
        d = sig();
    r.opciondiv = {semilla % 2, 1, 0, 2};
    r.empate = sig();
    for (Decimal &d : r.empates)
        d = sig();
    r.empatemin = 1 + semilla % 3;
    for (dividendos::SetCaballos &s : r.cab) {
        s = {sig(), sig(), sig(), sig(), sig(), n("-1"), semilla % 2, 1};
    }
    r.topefavorito = sig();
    return r;
}

class ReglasDividendoBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.id_hipodromo = 1});
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        b->hipodromo({.hipodromo = QStringLiteral("Valle Sol"), .id_hipodromo = 2});
        for (const char *g : {"AAA", "BBB", "CCC"})
            b->centro({.grupo = QString::fromLatin1(g)});
    }

    ReglasDividendo deCentro(const char *grupo)
    {
        return *dividendos::leerDeCentro(*cn, QString::fromLatin1(grupo));
    }

    // The rule set of a racecourse for a centre, created as the editor creates it.
    void crear(const QString &ch, int hipodromo, ReglasDividendo r, const char *cupo = "150")
    {
        r.ch = ch;
        r.id_hipodromo = hipodromo;
        r.cupo = n(cupo);
        dividendos::crearEnHipodromo(*cn, r);
    }

    std::unique_ptr<Constructores> b;
};

// Only the rule columns are compared.
ReglasDividendo reglasDe(ReglasDividendo r)
{
    r.ch.clear();
    r.id_hipodromo = 0;
    r.condicionado = 0;
    r.veces_mc = 0;
    r.cupo = {};
    return r;
}

TEST_F(ReglasDividendoBD, CadaCampoVuelveComoSeEscribio)
{
    // The racecourse row, with its quota; the columns the editor does not write keep theirs.
    ReglasDividendo r = distintas(1);
    crear(QStringLiteral("Centro AAA"), 2, r);
    auto leido = dividendos::leerDeHipodromo(*cn, QStringLiteral("Centro AAA"), 2);
    ASSERT_TRUE(leido);
    r.ch = QStringLiteral("Centro AAA");
    r.id_hipodromo = 2;
    r.cupo = n("150");
    EXPECT_EQ(*leido, r);

    cn->ejecutar(QStringLiteral("UPDATE dividendos SET condicionado = 1, veces_mc = 7"));
    ReglasDividendo otra = distintas(2);
    otra.ch = r.ch;
    otra.id_hipodromo = 2;
    otra.cupo = n("90");
    EXPECT_TRUE(dividendos::existeEnHipodromo(*cn, r.ch, 2));
    EXPECT_EQ(dividendos::modificarEnHipodromo(*cn, otra), 1);
    otra.condicionado = 1;
    otra.veces_mc = 7;
    EXPECT_EQ(*dividendos::leerDeHipodromo(*cn, r.ch, 2), otra);
    EXPECT_FALSE(dividendos::leerDeHipodromo(*cn, r.ch, 1));
    EXPECT_FALSE(dividendos::existeEnHipodromo(*cn, QStringLiteral("Centro BBB"), 2));

    // The centre's own columns: the rules change, the centre's other values stay.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET condicionado = 1, veces_mc = 3, cupo = 5 "
                                "WHERE grupo = 'BBB'"));
    EXPECT_EQ(dividendos::guardarEnCentro(*cn, QStringLiteral("Centro BBB"), otra), 1);
    const ReglasDividendo centro = deCentro("BBB");
    EXPECT_EQ(reglasDe(centro), reglasDe(otra));
    EXPECT_EQ(centro.ch, QStringLiteral("Centro BBB"));
    EXPECT_EQ(centro.condicionado, 1);
    EXPECT_EQ(centro.veces_mc, 3);
    EXPECT_EQ(reglasDe(deCentro("AAA")), ReglasDividendo{});
    EXPECT_FALSE(dividendos::leerDeCentro(*cn, QStringLiteral("ZZZ")));
}

TEST_F(ReglasDividendoBD, CopiaDeUnHipodromoSoloASusCentros)
{
    crear(QStringLiteral("Centro AAA"), 1, distintas(1), "500");
    crear(QStringLiteral("Centro BBB"), 1, distintas(2), "300");
    crear(QStringLiteral("Centro AAA"), 2, distintas(3));
    crear(QStringLiteral("Nadie"), 1, distintas(4)); // a rule set whose centre is gone
    cn->ejecutar(QStringLiteral("UPDATE dividendos SET veces_mc = 9, condicionado = 1"));
    const ReglasDividendo ccc = deCentro("CCC");
    const auto cupos = [&](const char *grupo) {
        return cn->consultar(QStringLiteral("SELECT cab1, cab16 FROM venta_cupo_ganadores "
                                            "WHERE ch = ?"),
                             {QString::fromLatin1(grupo)})
            .filas[0];
    };

    EXPECT_EQ(dividendos::copiarDeHipodromo(*cn, 1), 3);
    EXPECT_EQ(reglasDe(deCentro("AAA")), reglasDe(distintas(1)));
    EXPECT_EQ(reglasDe(deCentro("BBB")), reglasDe(distintas(2)));
    EXPECT_EQ(deCentro("CCC"), ccc);
    // The rules alone: neither the flags, the multiplier, the quotas nor the racecourse.
    EXPECT_EQ(deCentro("AAA").condicionado, 0);
    EXPECT_EQ(deCentro("AAA").veces_mc, 0);
    EXPECT_EQ(cupos("AAA")[0].aDecimal(), Decimal(10000));

    // Another racecourse overwrites what the first left.
    EXPECT_EQ(dividendos::copiarDeHipodromo(*cn, 2, Copia::ReglasYCupos), 1);
    EXPECT_EQ(reglasDe(deCentro("AAA")), reglasDe(distintas(3)));
    EXPECT_EQ(deCentro("AAA").veces_mc, 9);
    EXPECT_EQ(cupos("AAA")[0].aDecimal(), Decimal(150));
    EXPECT_EQ(cupos("AAA")[1].aDecimal(), Decimal(150));
    EXPECT_EQ(cupos("BBB")[0].aDecimal(), Decimal(10000));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT id_hipodromo FROM configuracion")).aEntero(), 2);

    // A racecourse without rule sets changes nothing.
    const ReglasDividendo aaa = deCentro("AAA");
    EXPECT_EQ(dividendos::copiarDeHipodromo(*cn, 7, Copia::ReglasYCupos), 0);
    EXPECT_EQ(deCentro("AAA"), aaa);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT id_hipodromo FROM configuracion")).aEntero(), 2);
}

TEST(ReglasDividendo, UnValorQueNoEsNumeroNoSeLee)
{
    std::vector<odbc::Valor> fila(size_t(dividendos::camposSeleccion()), odbc::Valor(0));
    EXPECT_NO_THROW(dividendos::leer(fila, 0));
    fila[5] = odbc::Valor::nulo();
    EXPECT_THROW(dividendos::leer(fila, 0), dividendos::ReglasIlegibles);
    fila[5] = odbc::Valor(QStringLiteral("abc"));
    EXPECT_THROW(dividendos::leer(fila, 0), dividendos::ReglasIlegibles);
    fila[5] = odbc::Valor(QStringLiteral("2.5"));
    EXPECT_EQ(dividendos::leer(fila, 0).rango[4], Decimal::desdeEscalado(25000));
    EXPECT_EQ(dividendos::columnasReglas().size(), 60);
}

} // namespace
