/*
 * Works out what the auctions left to the house in two layers: plain arithmetic over the rows of
 * one race, and a query that feeds it. The query reads the requested centres and days in one
 * ordered statement and gathers neighbouring rows with the same centre, date and race in a buffer.
 * When that key changes, and once more after the last row, the buffer is summed into the total of
 * its centre and day. Grouping compares a row only with the race being gathered, so the ORDER BY
 * is part of the algorithm.
 */
#include "subasta/subasta_casa.h"

#include "plataforma/odbc/conexion.h"
#include "subasta/liquidacion.h"
#include "subasta/reglas_remate.h"

#include <climits>

namespace subasta {

namespace {

// The tandas of the big table by format; none for a format that counts nothing.
int tandasGrandes(int subastas)
{
    switch (subastas) {
    case 2:
        return 2;
    case 3:
    case 5:
    case 8:
    case 10:
        return 5;
    case 4:
        return 4;
    default:
        return 0;
    }
}

} // namespace

Decimal resultadoCarreraSubasta(const std::vector<subasta::FilaRemate> &filas,
                                const AjustesSubasta &ajustes)
{
    const int grandes = tandasGrandes(ajustes.subastas);
    if (filas.empty() || grandes == 0)
        return {};
    const bool dosMesas = ajustes.subastas == 2;
    // The array has five slots and tandasGrandes answers 5 at most, so the loops below stay inside
    // it.
    const std::array<subasta::TotalTanda, 5> t = subasta::totalesTandas(filas);

    Decimal casaGrande, casaChica;
    for (const subasta::FilaRemate &f : filas) {
        casaGrande += f.tablacasa;
        casaChica += f.tablacasa2;
    }
    // The commission of a tanda: its race sum, rounded as a whole when the centre says so
    // (two tables only).
    const auto comision = [&](int tanda) {
        const Decimal c = t[size_t(tanda)].comision;
        return dosMesas && ajustes.redondear ? subasta::redondearComision(c) : c;
    };

    Decimal preciosGrande, comisionGrande, compraGrande;
    for (int n = 0; n < grandes; ++n) {
        preciosGrande += t[size_t(n)].venta;
        comisionGrande += comision(n);
        compraGrande += t[size_t(n)].compraCasa;
    }
    Decimal preciosChica, comisionChica, compraChica;
    // With two tables, slots 0 and 1 belong to the big one and slots 2 and 3 to the small one. In
    // the other formats these sums stay at zero, so the big table alone decides whether the race
    // counts.
    if (dosMesas) {
        for (int n = 2; n < 4; ++n) {
            preciosChica += t[size_t(n)].venta;
            comisionChica += comision(n);
            compraChica += t[size_t(n)].compraCasa;
        }
    }
    // A race counts only when one of its tables sold something.
    if (preciosGrande <= Decimal() && preciosChica <= Decimal())
        return {};
    // The pots and house amounts hold one value for the whole race: the last row's.
    const subasta::FilaRemate &ultima = filas.back();
    // Commission 30, house purchases 10, house share 5, stored house amount 2 and pot 4 give 30 -
    // (10 + 5) + 2 - 4 = 13.
    const Decimal grande = comisionGrande - (compraGrande + casaGrande) + ultima.monto_casa
                           - ultima.pote;
    // Outside format 2 the small table's commission and purchases are left out, but its stored
    // house amount and pot still enter the result.
    const Decimal chica = dosMesas ? comisionChica - (compraChica + casaChica)
                                         + ultima.monto_casa2 - ultima.pote2
                                   : ultima.monto_casa2 - ultima.pote2;
    return grande + chica;
}

ResultadosSubasta CalcularSubasta(odbc::Conexion &cn, const PedidoSubasta &p)
{
    ResultadosSubasta resultados;
    QStringList codigos;
    for (auto it = p.centros.cbegin(); it != p.centros.cend(); ++it) {
        if (tandasGrandes(it->subastas) > 0)
            codigos << it.key();
    }
    const int primera = p.carreras ? p.carreras->first : 1;
    const int ultima = p.carreras ? p.carreras->second : INT_MAX;
    if (codigos.isEmpty() || p.desde > p.hasta || primera > ultima)
        return resultados;
    codigos.sort();

    // Bound in the order of the placeholders: the codes for IN, then the two dates, then the race
    // range.
    odbc::Parametros v(codigos.cbegin(), codigos.cend());
    v.emplace_back(p.desde);
    v.emplace_back(p.hasta);
    v.emplace_back(primera);
    v.emplace_back(ultima);
    QStringList marcas;
    marcas.fill(QStringLiteral("?"), codigos.size());
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT ch, fecha, carrera, tabla1, tabla2, tabla3, tabla4, tabla5, "
                       "mesa1, mesa2, mesa3, mesa4, mesa5, porcentaje, tablacasa, tablacasa2, "
                       "pote, pote2, monto_casa, monto_casa2 FROM carreras_remate "
                       "WHERE ch IN (%1) AND fecha BETWEEN ? AND ? AND carrera BETWEEN ? AND ? "
                       "ORDER BY ch, fecha, carrera, id_carrera")
            .arg(marcas.join(u", ")),
        v);

    // The rows come race by race; each race is summed when the next one starts.
    std::vector<subasta::FilaRemate> carrera;
    QString grupo;
    QDate fecha;
    int numero = 0;
    const auto cerrar = [&] {
        if (carrera.empty())
            return;
        resultados[{grupo, fecha}] +=
            resultadoCarreraSubasta(carrera, p.centros.value(grupo));
        carrera.clear();
    };
    for (const auto &f : r.filas) {
        const QString g = f[0].aTexto();
        const QDate d = f[1].aFecha();
        const int c = int(f[2].aEntero());
        // The server compares codes without case; the rows belong to the exact code only.
        if (!p.centros.contains(g))
            continue;
        if (g != grupo || d != fecha || c != numero) {
            cerrar();
            grupo = g;
            fecha = d;
            numero = c;
            // Puts the day's running total back unchanged, or zero for a new day, so a second race
            // does not wipe out the first.
            resultados.insert({g, d}, resultados.value({g, d}));
        }
        subasta::FilaRemate x;
        for (size_t n = 0; n < 5; ++n) {
            x.tabla[n] = f[3 + n].aDecimal();
            x.mesa[n] = f[8 + n].aTexto();
        }
        x.porcentaje = f[13].aDecimal();
        x.tablacasa = f[14].aDecimal();
        x.tablacasa2 = f[15].aDecimal();
        x.pote = f[16].aDecimal();
        x.pote2 = f[17].aDecimal();
        x.monto_casa = f[18].aDecimal();
        x.monto_casa2 = f[19].aDecimal();
        carrera.push_back(std::move(x));
    }
    // No later row closes the last race, so it is summed here.
    cerrar();
    return resultados;
}

Decimal CalcularSubasta(odbc::Conexion &cn, const QString &grupo, const AjustesSubasta &ajustes,
                        const QDate &dia, const std::optional<QPair<int, int>> &carreras)
{
    PedidoSubasta p;
    p.centros.insert(grupo, ajustes);
    p.desde = dia;
    p.hasta = dia;
    p.carreras = carreras;
    // value() gives a default Decimal when the day has no entry, so a day without auction rows and
    // a result of zero look alike here.
    return CalcularSubasta(cn, p).value({grupo, dia});
}

} // namespace subasta
