/*
 * Prints the auction tickets of one race, one for each buyer with a debt. The factory functions
 * describe a ticket kind as a BoletosRemate: which tandas it covers, which figures it shows and
 * how it is laid out. The printing routine reads the race's rows, lets calcularBoletos derive the
 * figures and debts from them, and renders each ticket as raw printer data or as a graphic page,
 * as the current print channel requires. Failures and early ends are reported in the result's
 * state.
 */
#include "subasta/boletos_remate.h"

#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"

#include <QHash>

#include <tuple>

namespace subasta {

namespace {

using Cifras = BoletosRemate::Cifras;
using Pagina = BoletosRemate::Pagina;

const QString Jugador = QStringLiteral("  JUGADOR        MONTO        ");
const QString Caballos = QStringLiteral("  CABALLOS JUGADOS        ");
const QString Guiones30(30, u'-');

// Table 0 covers the first pair of tandas; any other number gives the second pair.
std::vector<int> tandasDeTabla(int tabla)
{
    return tabla == 0 ? std::vector<int>{1, 2} : std::vector<int>{3, 4};
}

QString plano(const Decimal &v)
{
    return regional::texto(v);
}

// The same text is printed on the page and selects the rows in imprimirBoletos, so a new format
// here would change the query too.
QString fecha(const EncabezadoImpreso &e)
{
    return e.fecha.toString(Qt::ISODate);
}

QString debe(const BoletoJugador &j, const QString &espacio)
{
    return j.deuda.comprador + espacio + QStringLiteral("Debe") + espacio + plano(j.deuda.monto);
}

// The figure lines of a ticket: the nets and their total, or the prizes.
QStringList lineasCifras(const BoletosRemate &b, const BoletosCarrera &c, const BoletoJugador &j)
{
    QStringList l;
    Decimal total;
    // k is the position within the ticket, not the tanda's number: a ticket over tandas 4 and 5
    // prints "1T" and "2T".
    for (size_t k = 0; k < c.cifras.size(); ++k) {
        switch (b.cifras) {
        case Cifras::Netos:
            l << QStringLiteral("%1T: ").arg(k + 1) + plano(c.cifras[k]);
            total += c.cifras[k];
            break;
        case Cifras::PremiosPropios:
            // Bit k of the mask is set when this buyer bought in the ticket's k-th tanda.
            // Purchases in the first and third give 1 + 4 = 5, so only T(1) and T(3) are printed.
            // The break leaves the switch, not the loop.
            if (!(j.tandas & (1u << k)))
                break;
            [[fallthrough]];
        case Cifras::Premios:
            l << QStringLiteral("Premio T(%1): ").arg(k + 1) + plano(c.cifras[k]);
            break;
        case Cifras::Ninguna:
            break;
        }
    }
    // A total supplied by the settlement goes before the sum of the printed nets.
    if (b.cifras == Cifras::Netos)
        l << QStringLiteral("TOTAL: ") + plano(c.total.value_or(total));
    return l;
}

BoletosRemate dosTandas(int tabla, const QString &titulo)
{
    BoletosRemate b;
    b.titulo = titulo;
    b.tandas = tandasDeTabla(tabla);
    return b;
}

BoletosRemate tresTandas(std::vector<int> tandas)
{
    BoletosRemate b;
    b.titulo = QStringLiteral("JUGADO REMATE");
    b.tandas = std::move(tandas);
    b.cifras = Cifras::Netos;
    b.trabajoPorBoleto = true;
    b.pagina = Pagina::Jugado;
    return b;
}

} // namespace

BoletosRemate boletosDosTablas(int tabla)
{
    return dosTandas(tabla, QStringLiteral("BOLETO REMATE"));
}

BoletosRemate boletos800(int tabla)
{
    BoletosRemate b = dosTandas(tabla, QStringLiteral("JUGADO REMATE"));
    // imprimirBoletos does not read this flag; it only reports a failed read through its result.
    b.reconectarEnFallo = true;
    return b;
}

BoletosRemate boletosInternacional(int tabla)
{
    return dosTandas(tabla, QStringLiteral("JUGADO REMATE"));
}

BoletosRemate boletosChica3T()
{
    // These two tandas are numbered 1 and 2 on the ticket, by position.
    return tresTandas({4, 5});
}

BoletosRemate boletosGrande3T()
{
    BoletosRemate b = tresTandas({1, 2, 3});
    // A race without rows ends quietly.
    b.avisarSinFilas = false;
    return b;
}

BoletosRemate boletos4T(const std::vector<ReglaPozo> &reglas)
{
    BoletosRemate b;
    b.tandas = {1, 2, 3, 4};
    // Each buyer sees only the prizes of tandas he bought in, whereas Premios lists them for
    // everyone. The rules in reglas are matched to the tandas by position.
    b.cifras = Cifras::PremiosPropios;
    b.reglaTablero = reglas;
    return b;
}

BoletosRemate boletos5T()
{
    BoletosRemate b;
    b.titulo = QStringLiteral("JUGADO REMATE");
    b.tandas = {1, 2, 3, 4, 5};
    b.casaSinBoleto = true;
    b.cifras = Cifras::Premios;
    // The purchase text then shows the prize to win in place of the horse, which is how the Lista
    // page gets its prizes, as it prints no figure lines.
    b.compraConPremio = true;
    b.pagina = Pagina::Lista;
    b.reconectarEnFallo = true;
    return b;
}

BoletosRemate boletos5TMenu(const std::vector<ReglaPozo> &reglas)
{
    BoletosRemate b = boletos5T();
    b.reglaTablero = reglas;
    b.puntos = 1;
    return b;
}

// The figures have to be ready before the debts are gathered, because the purchase text built
// during that pass may quote them.
BoletosCarrera calcularBoletos(const std::vector<FilaRemate> &filas, const BoletosRemate &b)
{
    BoletosCarrera c;
    const std::array<TotalTanda, 5> totales = totalesTandas(filas);
    // A full settlement supplies figures and total together and bypasses the choices per tanda
    // below.
    if (b.liquidacion && b.cifras != Cifras::Ninguna) {
        std::tie(c.cifras, c.total) = b.liquidacion(filas);
    } else if (b.cifras != Cifras::Ninguna) {
        const std::optional<std::vector<Decimal>> liquidados =
            b.premios && b.cifras != Cifras::Netos ? b.premios(filas) : std::nullopt;
        for (size_t k = 0; k < b.tandas.size(); ++k) {
            // Two indexes are in play: totales and liquidados go by tanda number less one, the
            // board rules by position k. For tandas 4 and 5, k = 0 reads totales[3] but rule 0.
            const size_t tanda = size_t(b.tandas[k] - 1);
            const TotalTanda &t = totales[tanda];
            const bool porTablero = b.reglaTablero && k < b.reglaTablero->size()
                                    && b.cifras != Cifras::Netos;
            // The order of preference is the settled prize, then the board rule applied to the
            // tanda's sales, then the tanda's own pot. Nets skip the first two, and a settled list
            // too short for this tanda falls through to the others.
            if (liquidados && tanda < liquidados->size())
                c.cifras.push_back((*liquidados)[tanda]);
            else
                c.cifras.push_back(porTablero ? pozoDeVenta(t.venta, (*b.reglaTablero)[k])
                                              : t.pozo);
        }
    }
    // Who bought in which tanda, as the purchases go by.
    QHash<QString, unsigned> compradas;
    ReglaDeudas regla;
    // Only the kinds marked casaSinBoleto keep the rule's own casa value; for the rest it is
    // cleared.
    if (!b.casaSinBoleto)
        regla.casa = {};
    regla.conPrecioCero = true;
    regla.conCaballos = true;
    regla.compra = [&](size_t lugar, const FilaRemate &f) {
        // Besides returning the text, the callback records who bought where: a purchase at
        // position 2 sets bit 4 in the buyer's mask. Table entries count from 0, hence the tanda
        // less one.
        compradas[claveJugador(f.mesa[size_t(b.tandas[lugar] - 1)])] |= 1u << lugar;
        if (!b.compraConPremio)
            return QStringLiteral("(%1)").arg(lugar + 1) + f.caballo;
        // A kind without figures leaves c.cifras empty, so the position is checked before it is
        // used.
        const Decimal premio = lugar < c.cifras.size() ? c.cifras[lugar] : Decimal();
        return QStringLiteral("(%1) a ganar :").arg(lugar + 1) + plano(premio);
    };
    if (b.compraConPremio)
        regla.separador = QStringLiteral(" ");
    for (Deuda &d : deudasCompradores(filas, b.tandas, regla).compradores) {
        // The lookup must use the same key as the callback. The debts are fully computed before
        // the loop starts, so the masks are complete; a buyer without an entry gets 0.
        const unsigned tandas = compradas.value(claveJugador(d.comprador));
        c.boletos.push_back({std::move(d), tandas});
    }
    return c;
}

ImpresoCrudo boletoCrudo(const BoletosRemate &b, const EncabezadoImpreso &e,
                         const BoletosCarrera &c, const BoletoJugador &j)
{
    ImpresoCrudo p;
    encabezadoCrudo(p, b.titulo, e, true);
    p.linea(Jugador)
        .linea(debe(j, QStringLiteral("      ")))
        .blanco()
        .linea(Caballos)
        .linea(j.deuda.caballos);
    const QStringList cifras = lineasCifras(b, c, j);
    // The blank lines are part of each kind's layout and set how far the paper runs on before the
    // next ticket. Only the nets ticket asks for a cut.
    switch (b.cifras) {
    case Cifras::Ninguna:
        p.blanco(8).avance();
        break;
    case Cifras::Netos:
        p.blanco();
        for (const QString &l : cifras)
            p.linea(l);
        p.blanco().avance().corte();
        break;
    case Cifras::PremiosPropios:
        p.blanco();
        for (const QString &l : cifras)
            p.linea(l);
        p.blanco(7).avance();
        break;
    case Cifras::Premios:
        p.linea(Guiones30);
        for (const QString &l : cifras)
            p.linea(l);
        p.linea(Guiones30).blanco(9).avance();
        break;
    }
    return p;
}

ImpresoGrafico boletoGrafico(const BoletosRemate &b, const EncabezadoImpreso &e,
                             const BoletosCarrera &c, const BoletoJugador &j)
{
    ImpresoGrafico p;
    const QString centro = QStringLiteral("CENTRO HIPICO ") + e.centro;
    const QString dia = QStringLiteral("FECHA: ") + fecha(e);
    const QString hora = QStringLiteral("HORA: ") + regional::hora(e.hora);
    const QString carrera = QStringLiteral("CARRERA: ") + QString::number(e.carrera);
    QStringList lineas;
    // The page layout follows pagina, independently of cifras, and its heading is fixed here;
    // b.titulo serves the raw ticket.
    switch (b.pagina) {
    case Pagina::Boleto:
        lineas = {QStringLiteral("   BOLETO REMATE"), centro, dia, carrera, hora,
                  QStringLiteral(" JUGADOR           MONTO  "), debe(j, QStringLiteral("      ")),
                  Caballos, j.deuda.caballos};
        lineas += lineasCifras(b, c, j);
        if (b.cifras == Cifras::PremiosPropios)
            lineas << QString(25, u'-');
        break;
    case Pagina::Jugado:
        lineas = {QStringLiteral("   JUGADO REMATE "), centro, dia, hora, carrera,
                  QStringLiteral("   JUGADOR  MONTO "), debe(j, QStringLiteral("    ")),
                  QStringLiteral("   CABALLOS JUGADOS "), j.deuda.caballos};
        lineas += lineasCifras(b, c, j);
        break;
    case Pagina::Lista:
        // The heading's closing carriage return draws nothing on the page: left out.
        lineas = {QStringLiteral("JUGADO REMATE"), e.centro,
                  QStringLiteral("Fecha : ") + fecha(e) + QStringLiteral(" HORA: ")
                      + regional::hora(e.hora),
                  QStringLiteral("     JUGADOR        MONTO        "),
                  QStringLiteral("    ") + j.deuda.comprador + QStringLiteral("     Debe    ")
                      + plano(j.deuda.monto) + QStringLiteral("  ") + j.deuda.caballos};
        for (int i = 0; i < b.puntos; ++i)
            lineas << QStringLiteral(".");
        break;
    }
    for (const QString &l : std::as_const(lineas))
        p.linea(l);
    return p;
}

SalidaBoletos imprimirBoletos(odbc::Conexion &cn, const QString &grupo,
                              const EncabezadoImpreso &e, const BoletosRemate &b)
{
    SalidaBoletos s;
    using R = SalidaBoletos::Resultado;
    std::vector<FilaRemate> filas;
    try {
        LecturaRemate lectura;
        lectura.marcas = false;
        filas = leerFilasRemate(cn, {grupo, fecha(e), e.carrera}, lectura);
    } catch (const odbc::ErrorBD &) {
        // A database error during the read is not passed on: the caller gets the result in its
        // starting state, without tickets.
        return s;
    }
    // This test precedes the one on the channel, so a race without rows is reported as such even
    // when printing is off.
    if (filas.empty()) {
        s.resultado = R::SinFilas;
        return s;
    }
    CanalImpresion &canal = CanalImpresion::actual();
    // "WINDOWS:" becomes the printer's share path whether or not printing is on.
    canal.resolverPuerto();
    if (!canal.activa()) {
        s.resultado = R::Apagado;
        return s;
    }
    // Computed only once printing is known to be on; after an earlier return s.carrera holds no
    // tickets.
    s.carrera = calcularBoletos(filas, b);
    const auto impreso = [](CanalImpresion::Resultado r) {
        return r == CanalImpresion::Resultado::Impreso;
    };
    // A ticket the printer did not take ends the run: those before it stay printed.
    bool impresos = true;
    if (canal.grafico() || b.trabajoPorBoleto) {
        // Each ticket is a document (or a raw job) of its own.
        for (const BoletoJugador &j : s.carrera.boletos) {
            impresos = impreso(canal.grafico()
                                   ? canal.imprimir(boletoGrafico(b, e, s.carrera, j))
                                   : canal.imprimir(boletoCrudo(b, e, s.carrera, j)));
            if (!impresos)
                break;
        }
    } else if (!s.carrera.boletos.empty()) {
        // The raw tickets are joined into one job, so the printer's answer covers the whole batch
        // and not a single ticket.
        ImpresoCrudo todos;
        for (const BoletoJugador &j : s.carrera.boletos)
            todos.bytes(boletoCrudo(b, e, s.carrera, j).datos());
        impresos = impreso(canal.imprimir(todos));
    }
    // Rows that yield no ticket also end as Impresos, since nothing was refused.
    s.resultado = impresos ? R::Impresos : R::NoImpresos;
    return s;
}

} // namespace subasta
