#include "soporte/bd_prueba.h"

#include "plataforma/odbc/conexion.h"
#include "subasta/subasta_casa.h"

#include <gtest/gtest.h>

using subasta::AjustesSubasta;
using subasta::FilaRemate;

namespace {

// An auction row: prices and buyers of tandas 1 to 5, at 10 per cent, with the race's pots
// and house amounts of the example (pote 200, pote2 20, monto_casa 300, monto_casa2 0).
FilaRemate fila(std::array<int, 5> precios, std::array<const char *, 5> compradores,
                int tablacasa = 0, int tablacasa2 = 0)
{
    FilaRemate f;
    for (size_t n = 0; n < 5; ++n) {
        f.tabla[n] = precios[n];
        f.mesa[n] = QString::fromLatin1(compradores[n]);
    }
    f.porcentaje = 10;
    f.tablacasa = tablacasa;
    f.tablacasa2 = tablacasa2;
    f.pote = 200;
    f.pote2 = 20;
    f.monto_casa = 300;
    return f;
}

// The worked race: row A with the house buying tandas 1 ("casa") and 4 ("999"), row B with
// "Casa" (a player) in tanda 2.
std::vector<FilaRemate> ejemplo(const char *casaA = "casa", int tabla5B = 0)
{
    return {fila({100, 50, 40, 25, 0}, {casaA, "J1", "J2", "999", ""}, 10, 0),
            fila({80, 45, 0, 0, tabla5B}, {"J3", "Casa", "", "", "CASA"}, 0, 5)};
}

} // namespace

// The house result of one race by format, rounding and buyer marks.
TEST(SubastaCasa, RaceResultByFormatRoundingAndBuyers)
{
    const auto dec = [](const char *t) { return *Decimal::desdeTexto(QString::fromLatin1(t)); };
    const struct
    {
        const char *nombre;
        std::vector<FilaRemate> filas;
        AjustesSubasta ajustes;
        Decimal esperado;
    } casos[] = {
        // Commissions 18, 9.5 -> 10, 4, 2.5 -> 3: 18 + 10 - 110 + 100 and 4 + 3 - 30 - 20.
        {"two tables, rounded", ejemplo(), {2, true}, -25},
        {"two tables, not rounded", ejemplo(), {2, false}, -26},
        {"two tables ignore tanda 5", ejemplo("casa", 60), {2, true}, -25},
        {"'casa ' with a blank is a player", ejemplo("casa "), {2, true}, 75},
        // One table over five tandas: 34 - 135 + 100, then monto_casa2 - pote2.
        {"five tandas", ejemplo(), {3, true}, -21},
        {"five tandas count tanda 5", ejemplo("casa", 60), {3, false}, -75},
        {"format 5", ejemplo("casa", 60), {5, false}, -75},
        {"format 8 is format 5", ejemplo("casa", 60), {8, false}, -75},
        {"format 10 is format 5", ejemplo("casa", 60), {10, false}, -75},
        {"four tandas ignore tanda 5", ejemplo("casa", 60), {4, false}, -21},
        {"format 1 counts nothing", ejemplo(), {1, false}, 0},
        {"format 6 counts nothing", ejemplo(), {6, true}, 0},
        {"no format", ejemplo(), {0, false}, 0},
        {"unpriced race with a pot", {fila({0, 0, 0, 0, 0}, {"", "", "", "", ""}, 10, 5)},
         {2, true}, 0},
        // Only the small table sold: 4 - 0 + 0 - 20 and 0 - 0 + 300 - 200.
        {"small table alone counts", {fila({0, 0, 40, 0, 0}, {"", "", "J", "", ""})},
         {2, false}, 84},
        // Tanda sums 9.5 and 7.5 round to 10 and 8: 18 - 0 + 100, small -20.
        {"rounded tanda sums add up", {fila({95, 75, 0, 0, 0}, {"J", "J", "", "", ""})},
         {2, true}, 98},
        // 12.05 rounds up by the digit rule; not rounded it stays.
        {"digit rule at any amount", {fila({400005, 0, 0, 0, 0}, {"J", "", "", "", ""})},
         {2, true}, Decimal(40001 + 100 - 20)},
    };
    for (const auto &c : casos)
        EXPECT_EQ(subasta::resultadoCarreraSubasta(c.filas, c.ajustes), c.esperado) << c.nombre;

    std::vector<FilaRemate> doce = {fila({0, 0, 0, 0, 0}, {"", "", "", "", ""})};
    doce[0].tabla[0] = dec("120.5");
    doce[0].mesa[0] = QStringLiteral("J");
    EXPECT_EQ(subasta::resultadoCarreraSubasta(doce, {2, true}), Decimal(13 + 100 - 20));
    EXPECT_EQ(subasta::resultadoCarreraSubasta(doce, {2, false}), dec("12.05") + 80);
}

namespace {

class SubastaCasaBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
    }

    // An auction row of the centre, race and horse: tanda 1 sold to a player at 10 per cent.
    void remate(const char *ch, const QDate &fecha, int carrera, int caballo, int tabla1,
                int pote = 0)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO carreras_remate (ch, fecha, carrera, "
                                    "nu_caballo, tabla1, mesa1, porcentaje, pote) "
                                    "VALUES (?, ?, ?, ?, ?, 'J', 10, ?)"),
                     {ch, fecha, carrera, caballo, tabla1, pote});
    }

    const QDate hoy{2026, 12, 16};
};

} // namespace

// One statement reads every centre and day; the races are those of the day from 1 up, or the
// race range.
TEST_F(SubastaCasaBD, ReadsCentresDaysAndRaceRanges)
{
    remate("CH1", hoy, 1, 1, 100);       // 10
    remate("CH1", hoy, 1, 2, 50, 30);    // 5, less the race's pot 30
    remate("CH1", hoy, 2, 1, 200);       // 20
    remate("CH1", hoy, 0, 1, 1000);      // race 0: only a range that names it
    remate("CH1", hoy.addDays(-1), 1, 1, 70);
    remate("CH2", hoy, 12, 1, 40);       // 4
    remate("CH3", hoy, 1, 1, 500);       // its format counts nothing

    subasta::PedidoSubasta p;
    p.centros.insert(QStringLiteral("CH1"), {2, true});
    p.centros.insert(QStringLiteral("CH2"), {3, false});
    p.centros.insert(QStringLiteral("CH3"), {7, false});
    p.desde = hoy.addDays(-1);
    p.hasta = hoy;
    const qint64 antes = cn->sentenciasEnviadas();
    const subasta::ResultadosSubasta r = subasta::CalcularSubasta(*cn, p);
    EXPECT_EQ(cn->sentenciasEnviadas() - antes, 1);
    const subasta::ResultadosSubasta esperado = {
        {{QStringLiteral("CH1"), hoy}, Decimal(15 - 30 + 20)},
        {{QStringLiteral("CH1"), hoy.addDays(-1)}, Decimal(7)},
        {{QStringLiteral("CH2"), hoy}, Decimal(4)},
    };
    EXPECT_EQ(r, esperado);

    const struct
    {
        std::optional<QPair<int, int>> carreras;
        Decimal esperado;
    } rangos[] = {
        {std::nullopt, 5},
        {QPair{2, 2}, 20},
        {QPair{0, 0}, 100},
        {QPair{0, 2}, 105},
        {QPair{2, 1}, 0},
        {QPair{3, 12}, 0},
    };
    for (const auto &c : rangos) {
        EXPECT_EQ(subasta::CalcularSubasta(*cn, QStringLiteral("CH1"), {2, true}, hoy,
                                            c.carreras),
                  c.esperado)
            << (c.carreras ? c.carreras->first : -1);
    }
    EXPECT_EQ(subasta::CalcularSubasta(*cn, QStringLiteral("CH3"), {0, true}, hoy), Decimal());
}
