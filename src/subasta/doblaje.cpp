/*
 * Tops up a race's pot so that, in each of four tandas, a winner not bought by the house is
 * covered for twice its price. The full top-up is worked out from the race's rows, reduced by what
 * doblajes_remate already records, and the remainder is added to both the pot and that record in
 * one transaction. The centre's switch is read separately: applying the top-up does not consult
 * it.
 */
#include "subasta/doblaje.h"

#include "plataforma/odbc/conexion.h"

#include <array>

namespace subasta::doblaje {

namespace {

constexpr size_t Tandas = 4;

} // namespace

// With prices 100 (the winner), 40 and 30 at 30 percent, the pool is 170, the net 119 and the
// double 200, so this tanda adds 81.
Decimal complemento(const std::vector<FilaRemate> &filas)
{
    std::array<Decimal, Tandas> bruto{};
    std::array<Decimal, Tandas> comision{};
    std::array<Decimal, Tandas> ganador{};
    for (const FilaRemate &f : filas) {
        // The winner's row is the horse the race's settlement pays: the one whose number is
        // `win`, wherever it stands in the race card.
        const bool esGanador = f.win != 0 && f.nu_caballo == f.win;
        for (size_t t = 0; t < Tandas; ++t) {
            // A house-bought winner asks for no doubling, though its price still counts in the
            // pool below.
            if (esGanador && !esCompradorCasa(f.mesa[t]))
                ganador[t] += f.tabla[t];
            bruto[t] += f.tabla[t];
            comision[t] += f.tabla[t] * f.porcentaje / Decimal(100);
        }
    }
    Decimal mas;
    for (size_t t = 0; t < Tandas; ++t) {
        const Decimal neto = bruto[t] - comision[t];
        const Decimal doble = ganador[t] * Decimal(2);
        // Tandas are judged separately: a surplus in one does not offset a shortfall in another.
        if (ganador[t] > Decimal() && neto < doble)
            mas += doble - neto;
    }
    return mas;
}

// Never negative: if 100 was covered and only 81 is needed now, nothing is taken back.
Decimal pendiente(const Decimal &complemento, const Decimal &cubierto)
{
    const Decimal falta = complemento - cubierto;
    return falta > Decimal() ? falta : Decimal();
}

bool permitido(odbc::Conexion &cn, const QString &grupo)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT doblaje FROM grupos WHERE grupo = ?"), {grupo});
    // A group without a row counts as not permitted.
    return !r.filas.empty() && r.filas.front()[0].aEntero() != 0;
}

Aplicacion aplicar(odbc::Conexion &cn, const QString &grupo, int carrera)
{
    try {
        return odbc::enTransaccion(cn, [&] {
            Aplicacion a;
            const odbc::Resultado cfg = cn.consultar(
                QStringLiteral("SELECT fecha FROM configuracion LIMIT 1"));
            if (cfg.filas.empty())
                return a;
            const odbc::Valor fecha = cfg.filas.front()[0];
            const CarreraRemate c{grupo, fecha.aFecha().toString(Qt::ISODate), carrera};
            // The rows stay locked until the pot is raised: the top-up is worked out from
            // the prices the raise goes with.
            const std::vector<FilaRemate> filas = leerFilasRemate(cn, c, {0, true, false});
            const Decimal total = complemento(filas);
            if (!(total > Decimal())) {
                a.resultado = Resultado::SinCambios;
                return a;
            }
            const odbc::Resultado hecho = cn.consultar(
                QStringLiteral("SELECT complemento FROM doblajes_remate "
                               "WHERE ch = ? AND fecha = ? AND carrera = ? FOR UPDATE"),
                {grupo, fecha, carrera});
            if (!hecho.filas.empty())
                a.cubierto = hecho.filas.front()[0].aDecimal();
            a.complemento = pendiente(total, a.cubierto);
            if (!(a.complemento > Decimal())) {
                a.resultado = Resultado::YaCubierto;
                return a;
            }
            // No horse in the filter: every row of the race gets the same raise.
            cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = pote + ? "
                                       "WHERE fecha = ? AND carrera = ? AND ch = ?"),
                        {a.complemento, fecha, carrera, grupo});
            // The record accumulates: with 81 stored and a need grown to 95, 14 is added, so a
            // repeated run finds nothing pending.
            cn.ejecutar(QStringLiteral("INSERT INTO doblajes_remate (ch, fecha, carrera, "
                                       "complemento) VALUES (?, ?, ?, ?) ON DUPLICATE KEY "
                                       "UPDATE complemento = complemento + VALUES(complemento)"),
                        {grupo, fecha, carrera, a.complemento});
            a.resultado = Resultado::Aplicado;
            return a;
        });
    } catch (const odbc::ErrorBD &) {
        // A database error yields the same default result as an empty configuracion.
        return {};
    }
}

} // namespace subasta::doblaje
