#include "reportes/dividendos.h"

#include "core/preparado.h"
#include "core/sesion.h"
#include "plataforma/regional.h"

namespace reportes {

namespace {

// The horses of the day numbered within their race number (every racecourse together, in
// card order); each distinct result of a race number with a dividend, in the order of its
// first horse, gets the horse at the winner's position, or the race's last horse when no
// position matches.
const QString kResultados = QStringLiteral(
    "WITH c AS ("
    " SELECT id_carrera, carrera, caballo, win_ganadores, dividendo, win_ganadores2,"
    "  dividendo2,"
    "  ROW_NUMBER() OVER (PARTITION BY carrera ORDER BY id_carrera) AS posicion,"
    "  COUNT(*) OVER (PARTITION BY carrera) AS caballos"
    " FROM carreras WHERE fecha = ?),"
    " r AS ("
    " SELECT carrera, win_ganadores, dividendo, win_ganadores2, dividendo2,"
    "  MIN(id_carrera) AS orden"
    " FROM c GROUP BY carrera, win_ganadores, dividendo, win_ganadores2, dividendo2)"
    " SELECT r.carrera, h.caballo, r.win_ganadores, r.dividendo, r.win_ganadores2,"
    "  r.dividendo2"
    " FROM r JOIN c h ON h.carrera = r.carrera"
    "  AND h.posicion = IF(r.win_ganadores BETWEEN 1 AND h.caballos, r.win_ganadores,"
    "   h.caballos)"
    " WHERE r.dividendo > 0"
    " ORDER BY r.orden");

constexpr int AnchoCaballo = 45; // `rpt_dividendos`.`caballo`

} // namespace

int Dividendos::preparar(odbc::Conexion &central, odbc::Conexion &local, const QDate &fecha,
                         const QString &ch)
{
    const odbc::Resultado leido = central.consultar(kResultados, {fecha});
    const QString dia = regional::fechaServidor(fecha);
    std::vector<preparado::Fila> filas;
    filas.reserve(leido.filas.size());
    for (const auto &f : leido.filas) {
        filas.push_back({dia, f[1].aTexto().left(AnchoCaballo), f[2], f[3], ch, f[0], f[4],
                         f[5]});
    }
    preparado::reemplazar(local, QStringLiteral("rpt_dividendos"),
                          {QStringLiteral("fecha"), QStringLiteral("caballo"),
                           QStringLiteral("num_cab"), QStringLiteral("dividendo"),
                           QStringLiteral("ch"), QStringLiteral("carrera"),
                           QStringLiteral("num_cab2"), QStringLiteral("dividendo2")},
                          filas);
    return int(filas.size());
}

Corrida ProcesoDividendos::procesar(PantallaReporte &pantalla, const QString &)
{
    const Sesion &s = Sesion::actual();
    return {Dividendos::preparar(s.servidor(), PantallaReporte::local(), pantalla.desde(),
                                 s.Sesion_ch),
            {}};
}

void registrarProcesoDividendos()
{
    registrarProceso(QStringLiteral("Form_Rpt_Dividendos"),
                     [] { return std::make_unique<ProcesoDividendos>(); });
}

} // namespace reportes
