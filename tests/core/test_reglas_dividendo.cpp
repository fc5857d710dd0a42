// A dividend rule set read and written in `grupos` and `dividendos`: every field comes back as
// written, the columns that are not the editor's keep their values, and the racecourse copy
// reaches exactly the centres that have a rule set for it.
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/reglas_prueba.h"

#include "core/reglas_dividendo.h"
#include "plataforma/regional.h"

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
    EXPECT_EQ(soloReglas(centro), soloReglas(otra));
    EXPECT_EQ(centro.ch, QStringLiteral("Centro BBB"));
    EXPECT_EQ(centro.condicionado, 1);
    EXPECT_EQ(centro.veces_mc, 3);
    EXPECT_EQ(soloReglas(deCentro("AAA")), ReglasDividendo{});
    EXPECT_FALSE(dividendos::leerDeCentro(*cn, QStringLiteral("ZZZ")));
}

TEST_F(ReglasDividendoBD, CopiaDeUnHipodromoSoloASusCentros)
{
    crear(QStringLiteral("Centro AAA"), 1, distintas(1), "500");
    crear(QStringLiteral("Centro BBB"), 1, distintas(2), "300");
    crear(QStringLiteral("Centro AAA"), 2, distintas(3));
    // Saved with an empty quota box: it carries no quota, and the centre's stay.
    crear(QStringLiteral("Centro BBB"), 2, distintas(5), "0");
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
    EXPECT_EQ(soloReglas(deCentro("AAA")), soloReglas(distintas(1)));
    EXPECT_EQ(soloReglas(deCentro("BBB")), soloReglas(distintas(2)));
    EXPECT_EQ(deCentro("CCC"), ccc);
    // The rules alone: neither the flags, the multiplier, the quotas nor the racecourse.
    EXPECT_EQ(deCentro("AAA").condicionado, 0);
    EXPECT_EQ(deCentro("AAA").veces_mc, 0);
    EXPECT_EQ(cupos("AAA")[0].aDecimal(), Decimal(10000));

    // Another racecourse overwrites what the first left.
    EXPECT_EQ(dividendos::copiarDeHipodromo(*cn, 2, Copia::ReglasYCupos), 2);
    EXPECT_EQ(soloReglas(deCentro("AAA")), soloReglas(distintas(3)));
    EXPECT_EQ(deCentro("AAA").veces_mc, 9);
    EXPECT_EQ(cupos("AAA")[0].aDecimal(), Decimal(150));
    EXPECT_EQ(cupos("AAA")[1].aDecimal(), Decimal(150));
    EXPECT_EQ(soloReglas(deCentro("BBB")), soloReglas(distintas(5)));
    EXPECT_EQ(cupos("BBB")[0].aDecimal(), Decimal(10000));
    EXPECT_EQ(cupos("BBB")[1].aDecimal(), Decimal(10000));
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

namespace {

// The text of a control within an editor's texts.
QString *textoDe(dividendos::TextosReglas &t, const QString &control)
{
    for (int i = 0; i < dividendos::TextosReglas::Cajas; ++i) {
        if (dividendos::nombreCaja(i) == control)
            return &t.cajas[size_t(i)];
    }
    for (int i = 0; i < 12; ++i) {
        if (dividendos::nombreTipo(i) == control)
            return &t.tipos[size_t(i)];
    }
    if (control == QLatin1String("ComboEmpateMin"))
        return &t.empatemin;
    if (control == QLatin1String("Combo_Rangos"))
        return &t.rangos;
    if (control == QLatin1String("Text_topefavorito"))
        return &t.topefavorito;
    return &t.cupo;
}

} // namespace

// What an editor holds goes, box by box, into its column of `dividendos`, and comes back into
// the same box; the columns the editor does not write take their defaults.
TEST_F(ReglasDividendoBD, CadaCajaDelEditorVaASuColumnaYVuelve)
{
    dividendos::TextosReglas tecleado;
    for (const CampoEditor &c : kCampos)
        *textoDe(tecleado, QLatin1String(c.control)) = QString::fromUtf8(c.tecleado);
    const dividendos::ReglasLeidas leidas =
        dividendos::leerTextos(tecleado, dividendos::Lectura::Editor);
    ASSERT_TRUE(leidas.reglas);
    ReglasDividendo r = *leidas.reglas;
    r.ch = QStringLiteral("Centro BBB");
    r.id_hipodromo = 2;
    dividendos::crearEnHipodromo(*cn, r);

    const auto fila = cn->consultar(QStringLiteral("SELECT * FROM dividendos"));
    ASSERT_EQ(fila.filas.size(), 1u);
    const auto valor = [&](const QString &columna) {
        for (size_t i = 0; i < fila.columnas.size(); ++i) {
            if (fila.columnas[i].nombre.compare(columna, Qt::CaseInsensitive) == 0)
                return fila.filas[0][i].aTexto();
        }
        return QStringLiteral("(sin columna)");
    };
    for (const CampoEditor &c : kCampos)
        EXPECT_EQ(valor(QLatin1String(c.columna)), QLatin1String(c.guardado)) << c.control;
    EXPECT_EQ(valor(QStringLiteral("ch")), QStringLiteral("Centro BBB"));
    EXPECT_EQ(valor(QStringLiteral("id_hipodromo")), QStringLiteral("2"));
    EXPECT_EQ(valor(QStringLiteral("condicionado")), QStringLiteral("0"));
    EXPECT_EQ(valor(QStringLiteral("veces_mc")), QStringLiteral("0"));

    const auto leido = dividendos::leerDeHipodromo(*cn, r.ch, 2);
    ASSERT_TRUE(leido);
    EXPECT_EQ(*leido, r);
    dividendos::TextosReglas mostrado = dividendos::textos(*leido);
    for (const CampoEditor &c : kCampos) {
        EXPECT_EQ(*textoDe(mostrado, QLatin1String(c.control)), QString::fromUtf8(c.mostrado))
            << c.control;
    }
    // Names are exact: another case is another centre.
    EXPECT_FALSE(dividendos::leerDeHipodromo(*cn, QStringLiteral("centro bbb"), 2));
    EXPECT_FALSE(dividendos::existeEnHipodromo(*cn, QStringLiteral("CENTRO BBB"), 2));
}

namespace {

// A typed text in one box and what each reading stores ("X": refused, nothing is saved).
struct Conversion
{
    int caja;
    const char *tecleado;
    const char *editor;
    const char *centro;
    const char *americano;
};

const Conversion kConversiones[] = {
    {2, "2,50", "2.5", "2.5", "2.5"},
    {2, "2.5", "2.5", "2.5", "2.5"},
    {2, "1.500", "1.5", "1.5", "1.5"}, // a point is always the decimal mark
    {2, "007", "7", "7", "7"},
    {2, "0,5", "0.5", "0.5", "0.5"},
    {2, "-1", "-1", "-1", "-1"},
    {2, "-1,5", "-1.5", "-1.5", "-1.5"},
    {2, "", "0", "0", "0"},
    {2, "2,5,1", "X", "X", "2.5"},
    {2, "12abc", "X", "X", "12"},
    {2, "abc", "X", "X", "0"},
    {2, "-", "X", "X", "0"},
    {15, "", "X", "X", "0"},   // a band's dead-heat addition must be a number
    {15, "0,0", "0", "0", "0"},
    {15, "-0,5", "-0.5", "-0.5", "-0.5"},
    {20, "", "0", "X", "0"},   // the general one: read from its start by the editors
    {20, "1,5x", "1.5", "X", "1.5"},
    {20, "0,25", "0.25", "0.25", "0.25"},
    {26, "-1", "-1", "-1", "-1"},
    {44, "3,25", "3.25", "3.25", "3.25"},
};

// Every box "0", the option "General": texts every reading accepts.
dividendos::TextosReglas enCero()
{
    dividendos::TextosReglas t;
    t.cajas.fill(QStringLiteral("0"));
    t.empatemin = QStringLiteral("General");
    return t;
}

} // namespace

TEST(ReglasDividendo, LecturasDeLasCajas)
{
    using dividendos::Lectura;
    for (const Conversion &c : kConversiones) {
        const std::pair<Lectura, const char *> modos[] = {
            {Lectura::Editor, c.editor}, {Lectura::Centro, c.centro},
            {Lectura::Americano, c.americano}};
        for (const auto &[modo, esperado] : modos) {
            dividendos::TextosReglas t = enCero();
            t.cajas[size_t(c.caja)] = QString::fromUtf8(c.tecleado);
            const dividendos::ReglasLeidas l = dividendos::leerTextos(t, modo);
            const QString caso = QStringLiteral("%1 \"%2\" modo %3")
                                     .arg(c.caja)
                                     .arg(QString::fromUtf8(c.tecleado))
                                     .arg(int(modo));
            if (QLatin1String(esperado) == QLatin1String("X")) {
                EXPECT_FALSE(l.reglas) << caso.toStdString();
                EXPECT_EQ(l.fallo, dividendos::ReglasLeidas::Fallo::Caja) << caso.toStdString();
                EXPECT_EQ(l.etiqueta, dividendos::etiquetaCaja(c.caja)) << caso.toStdString();
                continue;
            }
            ASSERT_TRUE(l.reglas) << caso.toStdString();
            ReglasDividendo r = *l.reglas;
            EXPECT_EQ(dividendos::textos(r).cajas[size_t(c.caja)],
                      regional::texto(*Decimal::desdeTexto(QLatin1String(esperado))))
                << caso.toStdString();
        }
    }
}

// The option list and the count: the option is checked after the boxes, and a text outside
// the list is refused in every reading.
TEST(ReglasDividendo, OpcionDeEmpateYRangos)
{
    using dividendos::ReglasLeidas;
    dividendos::TextosReglas t = enCero();
    for (const char *opcion : {"", "la mitad", "Mitad", "General "}) {
        t.empatemin = QString::fromUtf8(opcion);
        EXPECT_EQ(dividendos::leerTextos(t, dividendos::Lectura::Centro).fallo,
                  ReglasLeidas::Fallo::OpcionEmpate)
            << opcion;
    }
    t.cajas[15] = QStringLiteral("x");
    EXPECT_EQ(dividendos::leerTextos(t, dividendos::Lectura::Editor).fallo,
              ReglasLeidas::Fallo::Caja);
    t.empatemin = QStringLiteral("La Mitad");
    t.cajas[15] = QStringLiteral("1");
    t.rangos = QStringLiteral("7");
    EXPECT_EQ(dividendos::leerTextos(t, dividendos::Lectura::Editor).reglas->rangos, 7);
    EXPECT_EQ(dividendos::leerTextos(t, dividendos::Lectura::Editor).reglas->empatemin, 1);
    t.rangos = QStringLiteral("dos");
    EXPECT_EQ(dividendos::leerTextos(t, dividendos::Lectura::Editor).etiqueta,
              QStringLiteral("Rangos"));
    // A stored option outside the list shows none, so no editor keeps an earlier one.
    ReglasDividendo r;
    r.empatemin = 4;
    EXPECT_EQ(dividendos::textos(r).empatemin, QString());
    r.empatemin = 2;
    EXPECT_EQ(dividendos::textos(r).empatemin, QStringLiteral("General"));
}
