/*
 * Works out what a centre pays per unit on a winner from the official dividend D, and reads a dead
 * heat's dividend from typed text. Calcular_Dividendo tries its rules in a fixed order and the
 * first that applies decides, ending in the small-field sets or the general bands. On its answer
 * Ampliadas the amount comes from Calcular5ampliados; dead heats go through Calcular_Empate
 * instead. Nothing here keeps state between calls. pagoDe and dividendoPagable turn 0 or less into
 * no dividend, while Calcular5ampliados returns its amount unfiltered.
 */
#include "dividendo.h"

namespace ganadores {

namespace {

using Tipo = DecisionDividendo::Tipo;
using dividendos::ReglasDividendo;
using dividendos::SetCaballos;

// The favourite's cap applies when the winner was the favourite and the cap is set.
struct Tope
{
    bool activo = false;
    Decimal valor;

    Tope(int favorito, const Decimal &topefavorito)
        : activo(favorito == 1 && topefavorito > Decimal(0)), valor(topefavorito)
    {}

    // Under the ceiling C: a value above it pays C, or the cap when that is lower; a value
    // not above it pays itself, or the cap when the value is above the cap.
    Decimal estricto(const Decimal &x, const Decimal &c) const
    {
        // With ceiling 20 and an active cap of 30, a value of 25 pays 20 here but 30 under
        // holgado; with a cap of 15 both pay 15.
        if (x > c)
            return activo && c > valor ? valor : c;
        return activo && x > valor ? valor : x;
    }
    // The same, except that above the ceiling the cap pays whenever it is active.
    Decimal holgado(const Decimal &x, const Decimal &c) const
    {
        if (x > c)
            return activo ? valor : c;
        return activo && x > valor ? valor : x;
    }
};

// The whole part of D / 2 (7.4 gives 3); D is never negative.
Decimal mitad(const Decimal &d)
{
    return Decimal(d.parteEntera() / 2);
}

bool entre(const Decimal &d, const Decimal &desde, const Decimal &hasta)
{
    // Both ends belong to the band, so one left at 0 to 0 holds just D = 0.
    return d >= desde && d <= hasta;
}

DecisionDividendo pagar(const Decimal &m)
{
    return pagoDe(m);
}

DecisionDividendo setCaballos(const EntradaDividendo &e, const SetCaballos &s, int n)
{
    const Decimal &d = e.dividendo;
    const bool medias = e.mododiv != 0;
    // -1 is a marker here, not an amount, so it is tested before the bands can pay with it. With
    // four runners vr2 alone decides; the larger fields need both values at -1.
    if (n == 4 && s.vr2 == Decimal(-1))
        return {Tipo::Devolver, {}, false};
    if (n > 4 && s.vr1 == Decimal(-1) && s.vr2 == Decimal(-1))
        return {Tipo::Ampliadas, {}, false};
    if (entre(d, s.r1, s.r2)) {
        // With vr1 = 1 and D = 7.4, option 0 pays 1 and another option 8.4, or 2 x (1 + 3) = 8 for
        // seven runners in half units. The favourite's cap plays no part in this band.
        if (s.op1 == 0)
            return pagar(s.vr1);
        // Only the seven-runner set halves band A.
        return pagar(n == 7 && medias ? Decimal(2) * (s.vr1 + mitad(d)) : s.vr1 + d);
    }
    // The zero test keeps D = 0 out when r3 is 0 as well.
    if (!d.esCero() && d >= s.r3) {
        Decimal base = s.vr2;
        if (s.op2 != 0)
            base = medias ? Decimal(2) * (s.vr2 + mitad(d)) : s.vr2 + d;
        return pagar(Tope(e.favorito, e.reglas->topefavorito).estricto(base, s.r4));
    }
    // Neither band: no dividend, as between the general bands.
    return {};
}

DecisionDividendo general(const EntradaDividendo &e)
{
    const ReglasDividendo &r = *e.reglas;
    const Decimal &d = e.dividendo;
    const Tope tope(e.favorito, r.topefavorito);
    const Decimal &rango9 = r.rango[8];
    const Decimal &rango10 = r.rango[9];
    const Decimal &valor5 = r.valor_r[4];
    if (e.mododiv == 0) {
        // Band b runs from rango[2b] to rango[2b + 1]; where bands overlap, the lower index wins.
        for (size_t b = 0; b < 4; ++b) {
            if (entre(d, r.rango[2 * b], r.rango[2 * b + 1]))
                return pagar(r.opciondiv[b] == 0 ? r.valor_r[b] : d + r.valor_r[b]);
        }
        if (!d.esCero() && d >= rango9)
            return pagar(tope.holgado(d + valor5, rango10));
        return {};
    }
    // Half units skip the four lower bands: a D below rango9 gives no dividend.
    if (!d.esCero() && d >= rango9) {
        // The ceiling is compared with the unhalved D + valor5. With D = 7.4 and valor5 = 1, a
        // ceiling of 8 is passed by 8.4 and pays 8, while a ceiling of 9 lets 2 x (3 + 1) = 8
        // through.
        if (d + valor5 > rango10)
            return pagar(tope.activo ? tope.valor : rango10);
        const Decimal x = Decimal(2) * (mitad(d) + valor5);
        return pagar(tope.activo && x > tope.valor ? tope.valor : x);
    }
    return {};
}

} // namespace

DecisionDividendo pagoDe(const Decimal &m, bool usoCondicionado)
{
    if (m <= Decimal(0))
        return {};
    return {Tipo::Pagar, m, usoCondicionado};
}

DecisionDividendo Calcular_Dividendo(const EntradaDividendo &e)
{
    const ReglasDividendo *r = e.reglas;
    // The null test comes first because every rule below, setCaballos and general included, reads
    // through this pointer.
    const bool tieneReglas = r && (e.porHipodromo || r->valoresEnUso());
    if (!tieneReglas)
        return {};
    // The horse's own conditioned amount outranks all that follows, even the ticked option, which
    // pays D unchanged.
    if (!e.condicionadoCaballo.esCero())
        return pagar(e.condicionadoCaballo);
    if (e.condicionar)
        return pagar(e.dividendo);
    if (e.divopc != 0) {
        return pagar(Tope(e.favorito, r->topefavorito)
                         .holgado(e.dividendo + r->valor_r[0], r->rango[9]));
    }
    // The flag tells the caller that the centre-wide amount was the one paid; pagoDe drops it when
    // that amount is 0 or less.
    if (r->condicionado == 1)
        return pagoDe(e.montoCondicionado, true);
    const int n = e.corredores;
    // A marker of -1 is not zero, so a set holding only the refund marker is still used.
    if (n == 4) {
        const SetCaballos &s = r->setDe(4);
        if (!s.vr1.esCero() || !s.vr2.esCero())
            return setCaballos(e, s, 4);
    }
    // An r3 of 0 switches the whole set off, its first band too, and the general bands decide.
    if (n >= 5 && n <= 7 && !r->setDe(n).r3.esCero())
        return setCaballos(e, r->setDe(n), n);
    return general(e);
}

Decimal Calcular5ampliados(const ReglasAmpliadas &reglas, const Decimal &d, int corredores,
                           const Decimal &topefavorito, int favorito)
{
    if (corredores < 5 || corredores > 7)
        return Decimal(0);
    // Six runners, for example, read cab[1].
    const SetAmpliado &s = reglas.cab[size_t(corredores - 5)];
    const auto monto = [&](size_t b) { return s.op[b] == 0 ? s.vr[b] : d + s.vr[b]; };
    for (size_t b = 0; b < 3; ++b) {
        if (entre(d, s.r[2 * b], s.r[2 * b + 1]))
            return monto(b);
    }
    // Only this open band has a ceiling and a cap. With D = 12, an added amount of 2 and a ceiling
    // of 13, 14 pays 13, or 11 under an active cap of 11.
    if (!d.esCero() && d >= s.r[6])
        return Tope(favorito, topefavorito).estricto(monto(3), s.r[7]);
    return Decimal(0);
}

namespace {

std::optional<Decimal> reglaEmpate(const ReglasDividendo &r, const EntradaEmpate &e)
{
    const Decimal &d = e.dividendo;
    const Decimal &rango10 = r.rango[9];
    const Tope tope(e.favorito, r.topefavorito);
    const bool medias = e.mododiv != 0;
    // Above the ceiling: the favourite's cap when the value tested is above it.
    const auto techo = [&](const Decimal &prueba) {
        return tope.activo && prueba > tope.valor ? tope.valor : rango10;
    };
    const auto general = [&] {
        return medias ? Decimal(2) * (mitad(d) + r.empate) : d + r.empate;
    };
    switch (r.empatemin) {
    case 1:
        for (size_t b = 0; b < 4; ++b) {
            if (entre(d, r.rango[2 * b], r.rango[2 * b + 1]))
                return d + r.empates[b];
        }
        if (entre(d, r.rango[8], rango10)) {
            Decimal v = (medias ? mitad(d) : d) + r.empates[4];
            // The first horse tests the ceiling itself against the cap, the second its own value.
            // With ceiling 20, cap 25 and v = 28, the first gets 20 and the second 25.
            if (v > rango10)
                v = techo(e.segundo ? v : rango10);
            return medias ? Decimal(2) * v : v;
        }
        if (d > rango10)
            return techo(d);
        return std::nullopt;
    case 2: {
        const Decimal v = general();
        return v > rango10 ? techo(v) : v;
    }
    case 3: {
        if (entre(d, r.rango[0], r.rango[1]))
            return r.valor_r[0];
        // Here the cap counts below the ceiling too: with cap 15 and ceiling 20, a value of 18
        // pays 15, where option 2 pays 18.
        const Decimal v = general();
        if (tope.activo && v > tope.valor)
            return tope.valor;
        return v > rango10 ? rango10 : v;
    }
    case 4:
        return r.empate;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Decimal> Calcular_Empate(const ReglasDividendo &r, const EntradaEmpate &e)
{
    return dividendoPagable(reglaEmpate(r, e));
}

std::optional<Decimal> dividendoPagable(const std::optional<Decimal> &d)
{
    if (d && *d <= Decimal(0))
        return std::nullopt;
    return d;
}

std::optional<Decimal> leerDividendoEmpate(const QString &texto, int formatoamericano)
{
    QString t = texto.trimmed();
    if (formatoamericano == 1)
        t.replace(u',', u'.');
    else
        t.replace(u'.', u',');
    // isDigit also accepts digits of other scripts, hence the ASCII limit. A sign is refused here,
    // while repeated separators are left to desdeTexto.
    for (QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u',' && c != u'.')
            return std::nullopt;
    }
    const std::optional<Decimal> d = Decimal::desdeTexto(t);
    if (!d || d->esNegativo())
        return std::nullopt;
    return d;
}

} // namespace ganadores
