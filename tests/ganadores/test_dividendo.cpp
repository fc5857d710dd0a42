// The centre dividend of one centre's rule set, step by step, on the worked examples of the
// rules: bands, the top band and its ceiling, the favourite's cap, half units, the runner
// count sets with their markers and the extended small-field rules.
#include "ganadores/dividendo.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string_view>

using dividendos::ReglasDividendo;
using ganadores::Calcular5ampliados;
using ganadores::Calcular_Dividendo;
using ganadores::DecisionDividendo;
using ganadores::EntradaDividendo;
using Tipo = DecisionDividendo::Tipo;

static void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.aTexto().toStdString();
}

namespace ganadores {
static void PrintTo(const DecisionDividendo &d, std::ostream *os)
{
    const char *t[] = {"SinDividendo", "Devolver", "Pagar", "Ampliadas"};
    *os << t[int(d.tipo)] << " " << d.dividendo.aTexto().toStdString()
        << (d.usoCondicionado ? " condicionado" : "");
}
} // namespace ganadores

namespace {

Decimal n(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// The rules of the worked example: band 1 [2, 5] pays 4 fixed, band 2 [5.01, 10] pays D + 1,
// bands 3 and 4 unused, the top band from 10.01 pays D under the ceiling 40, the favourite
// at most 30.
ReglasDividendo ejemplo()
{
    ReglasDividendo r;
    r.rango = {n("2"), n("5"), n("5.01"), n("10"), {}, {}, {}, {}, n("10.01"), n("40")};
    r.valor_r = {n("4"), n("1"), {}, {}, {}};
    r.opciondiv = {0, 1, 0, 0};
    r.topefavorito = n("30");
    return r;
}

DecisionDividendo paga(const char *m)
{
    return {Tipo::Pagar, n(m), false};
}
const DecisionDividendo Nada{};
const DecisionDividendo Devuelve{Tipo::Devolver, {}, false};
const DecisionDividendo Ampliadas{Tipo::Ampliadas, {}, false};

struct Caso
{
    const char *nombre;
    const char *dividendo;
    DecisionDividendo esperado;
    // Changes to the example rules and race.
    void (*preparar)(ReglasDividendo &, EntradaDividendo &) = nullptr;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

void favorito(ReglasDividendo &, EntradaDividendo &e)
{
    e.favorito = 1;
}
void medias(ReglasDividendo &, EntradaDividendo &e)
{
    e.mododiv = 1;
}
// A four-runner set: band A [1, 3] pays 2 fixed, band B from 3.01 pays D + 1 up to 20.
void cuatro(ReglasDividendo &r, EntradaDividendo &e)
{
    e.corredores = 4;
    r.cab[0] = {n("1"), n("3"), n("3.01"), n("20"), n("2"), n("1"), 0, 1};
}
// The same set for five runners, band A paying D + 2.
void cinco(ReglasDividendo &r, EntradaDividendo &e)
{
    e.corredores = 5;
    r.cab[1] = {n("1"), n("3"), n("3.01"), n("20"), n("2"), n("1"), 1, 1};
}
void siete(ReglasDividendo &r, EntradaDividendo &e)
{
    e.corredores = 7;
    r.cab[3] = {n("1"), n("3"), n("3.01"), n("20"), n("2"), n("1"), 1, 1};
}

const Caso Casos[] = {
    // General rules, whole units.
    {"banda1_fija", "3", paga("4")},
    {"banda1_limite_inferior", "2", paga("4")},
    {"banda1_limite_superior_gana_a_banda2", "5", paga("4")},
    {"banda2_mas_casa", "7.2", paga("8.2")},
    {"tope_general", "52", paga("40")},
    {"tope_general_favorito", "52", paga("30"), favorito},
    {"favorito_bajo_el_tope", "35", paga("30"), favorito},
    {"favorito_tope_sobre_el_techo", "52", paga("45"),
     [](ReglasDividendo &r, EntradaDividendo &e) { r.topefavorito = n("45"), e.favorito = 1; }},
    {"favorito_sin_tope_fijado", "52", paga("40"),
     [](ReglasDividendo &r, EntradaDividendo &e) { r.topefavorito = {}, e.favorito = 1; }},
    {"banda_superior_mas_valor", "12", paga("14.5"),
     [](ReglasDividendo &r, EntradaDividendo &) { r.valor_r[4] = n("2.5"); }},
    {"debajo_de_banda1", "1.5", Nada},
    {"entre_bandas", "10.005", Nada},
    {"cero_en_banda_desde_cero", "0", paga("4"),
     [](ReglasDividendo &r, EntradaDividendo &) { r.rango[0] = {}; }},
    {"cero_nunca_en_banda_superior", "0", Nada,
     [](ReglasDividendo &r, EntradaDividendo &) {
         r.rango = {n("2"), n("5"), n("5.01"), n("10"), n("90"), n("90"), n("90"), n("90"),
                    n("0"), n("40")};
     }},
    // A rule that pays nothing gives no dividend: a winner is never paid 0.
    {"cero_cae_en_banda_sin_limites_no_paga", "0", Nada},
    {"banda_fija_en_cero_no_paga", "3", Nada,
     [](ReglasDividendo &r, EntradaDividendo &) { r.valor_r[0] = {}, r.valor_r[4] = n("1"); }},
    {"condicionar_un_oficial_de_cero_no_paga", "0", Nada,
     [](ReglasDividendo &, EntradaDividendo &e) { e.condicionar = true; }},
    {"condicionado_del_centro_en_cero_no_paga", "3", Nada,
     [](ReglasDividendo &r, EntradaDividendo &e) { r.condicionado = 1, e.montoCondicionado = {}; }},
    // Half units: bands 1 to 4 are not used.
    {"medias_banda_superior", "17.4", paga("16"), medias},
    {"medias_debajo_de_banda_superior", "7.2", Nada, medias},
    {"medias_sobre_el_techo", "45", paga("40"), medias},
    {"medias_sobre_el_techo_favorito", "45", paga("30"),
     [](ReglasDividendo &, EntradaDividendo &e) { e.mododiv = 1, e.favorito = 1; }},
    {"medias_favorito_bajo_el_techo", "35", paga("30"),
     [](ReglasDividendo &, EntradaDividendo &e) { e.mododiv = 1, e.favorito = 1; }},
    // The steps before the rules, in their order.
    {"sin_reglas", "3", Nada,
     [](ReglasDividendo &r, EntradaDividendo &e) { r.valor_r = {}, e.condicionar = true; }},
    {"hipodromo_con_fila_tiene_reglas", "3", paga("3"),
     [](ReglasDividendo &r, EntradaDividendo &e) {
         r.valor_r = {}, e.condicionar = true, e.porHipodromo = true;
     }},
    {"condicionado_del_caballo_primero", "3", paga("9"),
     [](ReglasDividendo &r, EntradaDividendo &e) {
         e.condicionadoCaballo = n("9"), e.condicionar = true, e.divopc = 1,
         r.condicionado = 1;
     }},
    {"condicionar_paga_el_oficial", "52", paga("52"),
     [](ReglasDividendo &r, EntradaDividendo &e) { e.condicionar = true, e.divopc = 1,
                                                   r.condicionado = 1; }},
    {"divopc_suma_valor1", "7", paga("11"),
     [](ReglasDividendo &, EntradaDividendo &e) { e.divopc = 1; }},
    {"divopc_techo_favorito_holgado", "52", paga("45"),
     [](ReglasDividendo &r, EntradaDividendo &e) {
         e.divopc = 1, e.favorito = 1, r.topefavorito = n("45");
     }},
    {"condicionado_del_centro", "3", {Tipo::Pagar, n("6.5"), true},
     [](ReglasDividendo &r, EntradaDividendo &e) { r.condicionado = 1, cuatro(r, e); }},
    // Runner-count sets.
    {"cuatro_banda_a", "2", paga("2"), cuatro},
    {"cuatro_banda_b", "10", paga("11"), cuatro},
    {"cuatro_banda_b_techo", "25", paga("20"), cuatro},
    {"cuatro_banda_b_favorito", "25", paga("15"),
     [](ReglasDividendo &r, EntradaDividendo &e) {
         cuatro(r, e), e.favorito = 1, r.topefavorito = n("15");
     }},
    {"set_paga_su_techo_bajo_tope_mayor", "25", paga("20"),
     [](ReglasDividendo &r, EntradaDividendo &e) {
         cuatro(r, e), e.favorito = 1, r.topefavorito = n("45");
     }},
    {"cuatro_ninguna_banda_no_paga", "0.5", Nada, cuatro},
    {"cinco_ninguna_banda_no_paga", "0.5", Nada, cinco},
    {"cuatro_medias_banda_b", "10.5", paga("12"),
     [](ReglasDividendo &r, EntradaDividendo &e) { cuatro(r, e), e.mododiv = 1; }},
    {"cuatro_medias_banda_a_entera", "2.5", paga("4.5"),
     [](ReglasDividendo &r, EntradaDividendo &e) {
         cuatro(r, e), e.mododiv = 1, r.cab[0].op1 = 1;
     }},
    {"cuatro_devuelve", "10", Devuelve,
     [](ReglasDividendo &r, EntradaDividendo &e) { cuatro(r, e), r.cab[0].vr2 = n("-1"); }},
    {"cuatro_sin_valores_va_a_generales", "3", paga("4"),
     [](ReglasDividendo &r, EntradaDividendo &e) { cuatro(r, e), r.cab[0].vr1 = {},
                                                   r.cab[0].vr2 = {}; }},
    {"cinco_banda_a_mas_casa_medias", "2.5", paga("4.5"),
     [](ReglasDividendo &r, EntradaDividendo &e) { cinco(r, e), e.mododiv = 1; }},
    {"siete_banda_a_medias", "2.5", paga("6"),
     [](ReglasDividendo &r, EntradaDividendo &e) { siete(r, e), e.mododiv = 1; }},
    {"seis_sin_r3_va_a_generales", "3", paga("4"),
     [](ReglasDividendo &r, EntradaDividendo &e) { e.corredores = 6, r.cab[2].vr1 = n("9"); }},
    {"cinco_marcas_ampliadas", "3", Ampliadas,
     [](ReglasDividendo &r, EntradaDividendo &e) {
         cinco(r, e), r.cab[1].vr1 = n("-1"), r.cab[1].vr2 = n("-1");
     }},
    {"marcas_sin_r3_van_a_generales", "3", paga("4"),
     [](ReglasDividendo &r, EntradaDividendo &e) {
         e.corredores = 5, r.cab[1].vr1 = n("-1"), r.cab[1].vr2 = n("-1");
     }},
};

class Dividendo : public ::testing::TestWithParam<Caso>
{};

TEST_P(Dividendo, DecideComoLasReglas)
{
    ReglasDividendo r = ejemplo();
    EntradaDividendo e;
    e.dividendo = n(GetParam().dividendo);
    e.corredores = 10;
    e.montoCondicionado = n("6.5");
    if (GetParam().preparar)
        GetParam().preparar(r, e);
    e.reglas = &r;
    EXPECT_EQ(Calcular_Dividendo(e), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(Casos, Dividendo, ::testing::ValuesIn(Casos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(Dividendo, SinFilaDeHipodromoNoPaga)
{
    EntradaDividendo e;
    e.dividendo = n("3");
    e.porHipodromo = true;
    e.condicionar = true;
    EXPECT_EQ(Calcular_Dividendo(e), Nada);
}

// The extended rules of the worked example: bands [1, 2.99] 3 fixed, [3, 5.99] D + 1,
// [6, 9.99] D + 2, from 10 D + 0 under the ceiling 25; the favourite's cap 20.
struct CasoAmpliado
{
    const char *dividendo;
    int corredores;
    int favorito;
    const char *tope;
    const char *esperado;
};

const CasoAmpliado CasosAmpliados[] = {
    {"2.5", 5, 0, "20", "3"},   {"3", 5, 0, "20", "4"},     {"4.2", 5, 0, "20", "5.2"},
    {"8", 5, 0, "20", "10"},    {"12", 5, 0, "20", "12"},   {"31", 5, 0, "20", "25"},
    {"31", 5, 1, "20", "20"},   {"22", 5, 1, "20", "20"},   {"31", 5, 1, "30", "25"},
    {"31", 5, 1, "0", "25"},    {"0.8", 5, 0, "20", "0"},   {"9.995", 5, 0, "20", "0"},
    {"4.2", 4, 0, "20", "0"},   {"4.2", 8, 0, "20", "0"},   {"4.2", 7, 0, "20", "7.2"},
};

TEST(Dividendo, ReglasAmpliadas)
{
    ganadores::ReglasAmpliadas a;
    ganadores::SetAmpliado s;
    s.r = {n("1"), n("2.99"), n("3"), n("5.99"), n("6"), n("9.99"), n("10"), n("25")};
    s.vr = {n("3"), n("1"), n("2"), n("0")};
    s.op = {0, 1, 1, 1};
    a.cab[0] = s;
    // Seven runners: band 2 adds 3.
    s.vr[1] = n("3");
    a.cab[2] = s;
    for (const CasoAmpliado &c : CasosAmpliados) {
        EXPECT_EQ(Calcular5ampliados(a, n(c.dividendo), c.corredores, n(c.tope), c.favorito),
                  n(c.esperado))
            << c.dividendo << " con " << c.corredores << " corredores, favorito " << c.favorito
            << ", tope " << c.tope;
    }
}

} // namespace

namespace {

// The tie rules of the worked examples: bands 1 to 5 = [1, 5], [6, 10], [11, 20], [21, 30],
// [31, 50]; additions 0.5, 1, 2, 3, 4; general addition 1.5; band-1 minimum 4.6.
ReglasDividendo empates(int opcion, const char *tope = "0")
{
    ReglasDividendo r;
    r.rango = {n("1"),  n("5"),  n("6"),  n("10"), n("11"),
               n("20"), n("21"), n("30"), n("31"), n("50")};
    r.empates = {n("0.5"), n("1"), n("2"), n("3"), n("4")};
    r.empate = n("1.5");
    r.valor_r[0] = n("4.6");
    r.empatemin = opcion;
    r.topefavorito = n(tope);
    return r;
}

struct CasoEmpate
{
    int opcion;
    const char *tope;  // topefavorito, with the first horse the favourite
    int mododiv;
    const char *dividendo;
    const char *primero;  // the first horse's dividend; "" for none
    const char *segundo;  // the second horse's
};

std::ostream &operator<<(std::ostream &os, const CasoEmpate &c)
{
    return os << "opcion " << c.opcion << " tope " << c.tope << " medias " << c.mododiv
              << " D " << c.dividendo;
}

} // namespace

class Empate : public testing::TestWithParam<CasoEmpate>
{};

TEST_P(Empate, CadaCaballoSegunLaOpcion)
{
    const CasoEmpate &c = GetParam();
    const ReglasDividendo r = empates(c.opcion, c.tope);
    const auto esperado = [](const char *m) -> std::optional<Decimal> {
        if (*m == 0)
            return std::nullopt;
        return n(m);
    };
    ganadores::EntradaEmpate e{n(c.dividendo), false, 1, c.mododiv};
    EXPECT_EQ(ganadores::Calcular_Empate(r, e), esperado(c.primero));
    e.segundo = true;
    EXPECT_EQ(ganadores::Calcular_Empate(r, e), esperado(c.segundo));
    // Without the favourite no cap applies.
    if (std::string_view(c.tope) == "0") {
        e.favorito = 0;
        EXPECT_EQ(ganadores::Calcular_Empate(r, e), esperado(c.segundo));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Empate,
    testing::Values(
        // Option 1: each band's addition; band 5 under the ceiling; above it.
        CasoEmpate{1, "0", 0, "7.4", "8.4", "8.4"}, CasoEmpate{1, "0", 0, "3", "3.5", "3.5"},
        CasoEmpate{1, "0", 0, "15", "17", "17"}, CasoEmpate{1, "0", 0, "25", "28", "28"},
        CasoEmpate{1, "0", 0, "40", "44", "44"}, CasoEmpate{1, "0", 0, "48", "50", "50"},
        CasoEmpate{1, "0", 0, "60", "50", "50"},
        // The favourite's cap: in band 5 the first horse tests the ceiling, the second its
        // own value; above the ceiling both test the dividend.
        CasoEmpate{1, "45", 0, "48", "45", "45"}, CasoEmpate{1, "51", 0, "48", "50", "51"},
        CasoEmpate{1, "55", 0, "48", "50", "50"}, CasoEmpate{1, "45", 0, "60", "45", "45"},
        CasoEmpate{1, "45", 0, "40", "44", "44"},
        // Half units: band 5 halves then doubles; bands 1 to 4 ignore it.
        CasoEmpate{1, "0", 1, "47", "54", "54"}, CasoEmpate{1, "0", 1, "7.4", "8.4", "8.4"},
        // Between two bands or below the first: no dividend.
        CasoEmpate{1, "0", 0, "5.5", "", ""}, CasoEmpate{1, "0", 0, "0.8", "", ""},
        // Option 2: D + 1.5, doubled halves in half units, the ceiling.
        CasoEmpate{2, "0", 0, "7.4", "8.9", "8.9"}, CasoEmpate{2, "0", 1, "7.4", "9", "9"},
        CasoEmpate{2, "0", 0, "49.5", "50", "50"}, CasoEmpate{2, "45", 0, "49.5", "45", "45"},
        CasoEmpate{2, "8", 0, "6", "7.5", "7.5"},
        // Option 3: the minimum in band 1, the cap below the ceiling too.
        CasoEmpate{3, "0", 0, "3", "4.6", "4.6"}, CasoEmpate{3, "0", 0, "7.4", "8.9", "8.9"},
        CasoEmpate{3, "8", 0, "7.4", "8", "8"}, CasoEmpate{3, "0", 0, "60", "50", "50"},
        // Option 4: the general addition whatever the dividend; others: none.
        CasoEmpate{4, "0", 0, "7.4", "1.5", "1.5"}, CasoEmpate{4, "0", 0, "60", "1.5", "1.5"},
        CasoEmpate{0, "0", 0, "7.4", "", ""}, CasoEmpate{5, "0", 0, "7.4", "", ""}));

// A tie rule that pays nothing gives no dividend: the horse's winners wait.
TEST(Empate, NadaQuePagarNoEsDividendo)
{
    ReglasDividendo r = empates(4);
    r.empate = {};
    EXPECT_EQ(ganadores::Calcular_Empate(r, {n("7.4"), false, 0, 0}), std::nullopt);
    r = empates(3);
    r.valor_r[0] = {};
    EXPECT_EQ(ganadores::Calcular_Empate(r, {n("3"), true, 0, 0}), std::nullopt);
}

TEST(Empate, DividendoEscritoSegunElFormato)
{
    struct Caso
    {
        const char *texto;
        int formato;
        std::optional<Decimal> esperado;
    };
    const Caso casos[] = {
        {"12.40", 1, n("12.4")}, {"12,40", 1, n("12.4")}, {"12.40", 0, n("12.4")},
        {"12,40", 0, n("12.4")}, {"0,80", 0, n("0.8")},   {" 7 ", 0, n("7")},
        {"", 0, std::nullopt},   {"7x", 1, std::nullopt}, {"-3", 0, std::nullopt},
        {"1.234,5", 0, std::nullopt}, {"1,234.5", 1, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ganadores::leerDividendoEmpate(QString::fromLatin1(c.texto), c.formato),
                  c.esperado)
            << c.texto << " " << c.formato;
}
