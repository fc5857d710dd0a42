/*
 * Works out what the house earns on a race in each centre and stores the amounts, the pots and the
 * winner on the race's rows. liquidar (one winner) and calcularEmpate (dead heat) calculate from
 * rows already read; comoElTablero then puts the board's own settlement in their place where its
 * design has one. Liquidar_Remate and liquidarEmpate go centre by centre, locking, calculating and
 * writing, inside a transaction that the caller must hold. liquidarConRegla opens its own and
 * settles one centre by a given rule. The escribio and escribe flags tell escribirLiquidacion
 * which columns to store.
 */
#include "subasta/liquidacion.h"

#include "core/comandos.h"
#include "plataforma/odbc/conexion.h"
#include "subasta/diseno_tablero.h"
#include "subasta/reglas_remate.h"

#include <algorithm>

namespace subasta {

namespace {

using odbc::Valor;

int entero(const Valor &v)
{
    return int(v.aEntero());
}

// The price less its commission at the row's percentage.
Decimal neto(const Decimal &precio, const Decimal &porcentaje)
{
    // A price of 200 at 25 percent leaves 150.
    return precio - precio * porcentaje / Decimal(100);
}

// A race's rows of a centre, locked until the caller's transaction ends.
std::vector<FilaRemate> filasBloqueadas(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                        const QString &grupo)
{
    return leerFilasRemate(cn, {grupo, fecha.toString(Qt::ISODate), carrera},
                           {.bloquear = true});
}

// A pot shared among the tandas whose pool is above 0.
Decimal cuota(const Decimal &pote, int tablas)
{
    // A pot of zero or less gives no share, and this test comes first, so a race without a pot
    // passes even when no pool pays. Only a real pot with nobody to share it is an error. A pot of
    // 100 among 2 gives 50 each.
    if (pote <= Decimal())
        return {};
    if (tablas == 0)
        throw LiquidacionImposible("pot shared among no pool");
    return pote / Decimal(tablas);
}

// The write-back of one centre's race: the columns given, on every row of the race.
void escribir(odbc::Conexion &cn, const QDate &fecha, int carrera, const QString &grupo,
              const QString &columnas, odbc::Parametros valores)
{
    // The key values go behind the column values because the WHERE placeholders follow those of
    // SET. columnas is spliced into the statement as text, so callers pass fixed column names and
    // leave the values to the parameters.
    valores.insert(valores.end(), {fecha, carrera, grupo});
    cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET %1 WHERE fecha = ? AND carrera = ? "
                               "AND ch = ?")
                    .arg(columnas),
                valores);
}

// What a settlement decided to write, turned into one statement.
void escribirLiquidacion(odbc::Conexion &cn, const QDate &fecha, int carrera,
                         const LiquidacionCentro &l)
{
    const bool montoGrande = l.escribioGrande;
    const bool poteGrande = l.escribePote;
    const bool montoChica = l.escribioChica;
    const bool poteChica = l.escribePote2;
    QStringList columnas;
    odbc::Parametros valores;
    // Each column is added together with its value, in the same step, to keep the placeholders and
    // the parameters in the same order.
    if (montoGrande) {
        columnas << QStringLiteral("monto_casa = ?");
        valores.emplace_back(l.montoCasa);
    }
    if (poteGrande) {
        columnas << QStringLiteral("pote = ?");
        valores.emplace_back(l.pote);
    }
    if (montoChica) {
        columnas << QStringLiteral("monto_casa2 = ?");
        valores.emplace_back(l.montoCasa2);
    }
    if (poteChica) {
        columnas << QStringLiteral("pote2 = ?");
        valores.emplace_back(l.pote2);
    }
    // Tested before the winner is added: a settlement that stores no amount and no pot does not
    // write win either.
    if (columnas.isEmpty())
        return;
    if (l.escribeGanador) {
        columnas << QStringLiteral("win = ?");
        valores.emplace_back(l.ganador);
    }
    escribir(cn, fecha, carrera, l.grupo, columnas.join(QStringLiteral(", ")), valores);
}

// Which columns a settlement writes (the amounts and winner are in LiquidacionCentro).
struct Escritura
{
    bool montoGrande = false;
    bool poteGrande = false;
    bool montoChica = false;
    bool poteChica = false;
};

LiquidacionCentro liquidar(const CentroRemate &c, const std::vector<FilaRemate> &filas,
                           bool conMarcas, Escritura &e);

// The auctions of two tables of two tandas each: the two-table board (2) and the
// international one (10), tandas 1-2 with `pote`, 3-4 with `pote2`.
bool dosTablas(const CentroRemate &c)
{
    return c.subastas == 2 || c.subastas == 10;
}

} // namespace

void ParteCasa::fijar(const Decimal &c, const Decimal &p)
{
    // Refusing a zero price here is what keeps the division in de() valid. Callers still have to
    // ask hay() first, since de() has no price to divide by until a share has been set.
    if (p.esCero())
        throw LiquidacionImposible("house share of a horse without price");
    casa = c;
    precio = p;
}

Decimal ParteCasa::de(const Decimal &monto) const
{
    // A share of 50 in a horse that cost 200 takes a quarter: an amount of 1000 gives 250.
    return monto * casa / precio;
}

std::array<TotalTanda, 5> totalesTandas(const std::vector<FilaRemate> &filas)
{
    std::array<TotalTanda, 5> t{};
    for (const FilaRemate &f : filas) {
        for (size_t n = 0; n < 5; ++n) {
            // The commission is taken row by row, as each horse has its own percentage, and is not
            // rounded. Prices of 200 at 25 percent and 100 at 10 percent give sales of 300,
            // commission of 60 and a pool of 240. The tablaz deductions are not part of these
            // totals.
            const Decimal comision = f.tabla[n] * f.porcentaje / Decimal(100);
            t[n].venta += f.tabla[n];
            t[n].comision += comision;
            t[n].pozo += f.tabla[n] - comision;
            if (esCompradorCasa(f.mesa[n]))
                t[n].compraCasa += f.tabla[n];
        }
    }
    return t;
}

std::array<ComisionHoja, 5> comisionesHoja(const std::vector<FilaRemate> &filas, bool redondear)
{
    const std::array<TotalTanda, 5> totales = totalesTandas(filas);
    std::array<ComisionHoja, 5> c{};
    for (size_t n = 0; n < 5; ++n) {
        // Rounding applies to the tanda's whole commission, not to each horse. The net is then
        // taken from the rounded figure, so commission and net still add up to the sales.
        c[n].comision = redondear ? redondearComision(totales[n].comision)
                                  : totales[n].comision;
        c[n].neto = totales[n].venta - c[n].comision;
    }
    return c;
}

QStringList columnasComisionHoja(int tandas)
{
    // The names must stay in the order in which agregarComisionHoja appends its values: all the
    // commissions first, then all the nets. For 2 tandas that is porfinal1, porfinal2, t1, t2.
    QStringList c;
    for (int n = 1; n <= tandas; ++n)
        c << QStringLiteral("porfinal%1").arg(n);
    for (int n = 1; n <= tandas; ++n)
        c << QStringLiteral("t%1").arg(n);
    return c;
}

void agregarComisionHoja(odbc::Parametros &fila, const std::array<ComisionHoja, 5> &cifras,
                         int tandas)
{
    // tandas may be 5 at most, the size of the array; the value is not checked here.
    for (size_t n = 0; n < size_t(tandas); ++n)
        fila.emplace_back(cifras[n].comision);
    for (size_t n = 0; n < size_t(tandas); ++n)
        fila.emplace_back(cifras[n].neto);
}

ListaDeudas deudasCompradores(const std::vector<FilaRemate> &filas,
                              const std::vector<int> &tandas, const ReglaDeudas &regla)
{
    ListaDeudas l;
    for (const FilaRemate &f : filas) {
        for (size_t i = 0; i < tandas.size(); ++i) {
            // Tandas are numbered from 1 and the columns from 0. The numbers come from the caller
            // and are used unchecked, so each must lie between 1 and 5.
            const int n = tandas[i];
            const QString &comprador = f.mesa[size_t(n - 1)];
            const Decimal &precio = f.tabla[size_t(n - 1)];
            if (!cuentaComoJugador(comprador) || (precio.esCero() && !regla.conPrecioCero))
                continue;
            // House purchases are added up apart and get no entry in the list, so a printed total
            // of the buyers leaves them out.
            if (regla.casa.contains(comprador)) {
                l.casa += precio;
                continue;
            }
            QString caballo;
            // The default label counts positions in the tandas asked for, not tanda numbers: for
            // tandas 3 and 4, a purchase in tanda 4 is labelled "(2)" and the horse's name.
            if (regla.conCaballos)
                caballo = regla.compra ? regla.compra(i, f)
                                       : QStringLiteral("(%1)").arg(i + 1) + f.caballo;
            auto it = std::find_if(l.compradores.begin(), l.compradores.end(),
                                   [&](const Deuda &d) { return mismoJugador(d.comprador, comprador); });
            // A player is entered once, under the name as first met; later purchases that
            // mismoJugador matches add to that entry. The list therefore follows the order of
            // first purchases, and the separator stands only between horses.
            if (it == l.compradores.end()) {
                l.compradores.push_back({comprador, precio, caballo});
            } else {
                it->monto += precio;
                if (regla.conCaballos)
                    it->caballos += regla.separador + caballo;
            }
        }
    }
    return l;
}

std::vector<CentroRemate> centrosRemate(odbc::Conexion &cn, const std::optional<QString> &grupo)
{
    // The columns are read below by position, so this list and the indexes f[0] to f[9] must
    // change together. Without a group every centre is returned.
    const QString sql = QStringLiteral("SELECT grupo, subastas, tablaz1, tablaz2, tablaz3, "
                                       "tablaz4, poted, por_rematador, rematetam, redondear "
                                       "FROM grupos "
                                       "%1ORDER BY ch, id_grupo")
                            .arg(grupo ? QStringLiteral("WHERE grupo = ? ") : QString());
    const odbc::Resultado r = grupo ? cn.consultar(sql, {*grupo}) : cn.consultar(sql);
    std::vector<CentroRemate> centros;
    for (const auto &f : r.filas) {
        CentroRemate c;
        c.grupo = f[0].aTexto();
        c.subastas = entero(f[1]);
        for (size_t i = 0; i < 4; ++i)
            c.tablaz[i] = f[2 + i].aDecimal();
        c.poted = f[6].aDecimal();
        c.por_rematador = f[7].aDecimal();
        c.rematetam = entero(f[8]);
        c.redondear = entero(f[9]) == 1;
        centros.push_back(std::move(c));
    }
    return centros;
}

namespace {

LiquidacionCentro liquidar(const CentroRemate &c, const std::vector<FilaRemate> &filas,
                           bool conMarcas, Escritura &e)
{
    LiquidacionCentro l;
    l.grupo = c.grupo;
    l.filas = filas;
    l.conFilas = !filas.empty();
    if (filas.empty())
        return l;

    // A table whose winning horse was invalidated there is won by the horse placed second.
    bool marcaGrande = false;
    bool marcaChica = false;
    if (conMarcas) {
        // The marks count only for a single winner, hence win2 == 0, and each table has its own.
        // If horse 4 wins with invalidado 1 and invalidado2 0, and horse 7 came second, the big
        // table goes to 7 and the small one stays with 4.
        for (const FilaRemate &f : filas) {
            if (f.nu_caballo == f.win && f.win2 == 0) {
                marcaGrande = marcaGrande || f.invalidado == 1;
                marcaChica = marcaChica || f.invalidado2 == 1;
            }
        }
    }

    std::array<int, 5> casa{};   // B1..B5: the house bought the winner in the tanda
    std::array<int, 5> mismo{};  // U2a (index 0), U2b (1), U3, U4, U5: same buyer as tanda 1
    ParteCasa p, q;              // the house's share of the winner on each table
    std::array<Decimal, 5> &pozo = l.pozos;
    int ganador = 0;
    for (const FilaRemate &f : filas) {
        const int wb = marcaGrande ? f.segundolugar : f.win;
        const bool ganaGrande = f.nu_caballo == wb;
        if (esCompradorCasa(f.mesa[0])) {
            if (ganaGrande)
                casa[0] = 1;
        } else if (ganaGrande) {
            // Set only when the buyer is a player, as this branch excludes the house. It records
            // that one player holds the winner in both of the first two tandas.
            if (f.mesa[1] == f.mesa[0])
                mismo[0] = mismo[1] = 1;
            if (f.tablacasa > Decimal())
                p.fijar(f.tablacasa, f.tabla[0] + f.tabla[1]);
        }
        if (esCompradorCasa(f.mesa[1])) {
            if (ganaGrande)
                casa[1] = 1;
        } else if (ganaGrande && f.tabla[1] > Decimal()) {
            // With a price in tanda 2 the mark goes from 1 to 2. The count for kind 4 tests m >= 1
            // and so takes it once, while the sum k for kind 3 takes the 2.
            if (mismo[1] != 0)
                ++mismo[1];
            if (f.tablacasa > Decimal())
                p.fijar(f.tablacasa, f.tabla[0] + f.tabla[1]);
        }
        // Only the two-table auction's small table has a winner of its own.
        const int ws = dosTablas(c) ? (marcaChica ? f.segundolugar : f.win) : wb;
        // Assigned on each row, so the last row's value remains. On the two-table boards this is
        // the small table's winner, which differs from wb when the winning horse was invalidated
        // on one table only.
        ganador = ws;
        const bool ganaChica = f.nu_caballo == ws;
        for (size_t n = 2; n < 5; ++n) {
            if (esCompradorCasa(f.mesa[n])) {
                if (ganaChica)
                    casa[n] = 1;
            } else if (ganaChica && f.tabla[n] > Decimal()) {
                if (f.mesa[n] == f.mesa[0])
                    mismo[n] = 1;
                if (f.tablacasa2 > Decimal())
                    q.fijar(f.tablacasa2, n == 4 ? f.tabla[4] : f.tabla[2] + f.tabla[3]);
            }
        }
        // Every horse feeds the pools, whoever bought it and whether or not it won. The fixed
        // deductions come off once, after the loop.
        for (size_t n = 0; n < 5; ++n)
            pozo[n] += neto(f.tabla[n], f.porcentaje);
        // The pots belong to the race and not to the horse: the write-back stores the same value
        // on all its rows, so taking the last row's is enough.
        l.pote = f.pote;
        l.pote2 = f.pote2;
    }
    // Only tandas 1 to 4 have a deduction; the fifth pool stays as summed. A pool can fall below
    // zero here, which is why later tests ask for more than 0.
    for (size_t n = 0; n < 4; ++n)
        pozo[n] -= c.tablaz[n];
    // Kinds up to 2 and the two-table boards divide the pot by 2 whatever the pools are. Other
    // kinds count the pools above 0, tanda 5 included: 300, 120, 0, 0, 0 gives 2.
    l.cantTablas = c.subastas <= 2 || dosTablas(c)
                       ? 2
                       : int(std::count_if(pozo.begin(), pozo.end(), [](Decimal d) {
                                         return d > Decimal();
                                     }));
    l.ganador = ganador;
    const int w = ganador;
    const auto b = [&](int n) { return casa[size_t(n - 1)] == 1; };
    const auto N = [&](int n) { return pozo[size_t(n - 1)]; };
    const Decimal cero;
    // A pot shared among the tandas that pay goes once, to them: a tanda whose pool pays
    // nothing takes no share of it (two tables of two tandas halve it whatever they pay).
    const bool entreLasQuePagan = !(c.subastas <= 2 || dosTablas(c));
    const auto parteDelPote = [&](int n, const Decimal &g) {
        return entreLasQuePagan && N(n) <= cero ? cero : g;
    };

    // The small table of a two-table auction (kind 2: tandas 3 and 4; kind 3: 4 and 5).
    const auto chica = [&](int t1, int t2) {
        // Flagged before any condition, so a race in which the house won nothing on the small
        // table stores 0 over an earlier amount.
        e.montoChica = true;
        if ((b(t1) || b(t2) || q.hay()) && w != 0) {
            e.poteChica = true;
            // A share in the winning horse takes precedence over the purchases and applies to both
            // pools plus the whole pot. Otherwise each house tanda adds its pool and a pot share:
            // pools of 200 and 100 with a pot of 50 on a two-table board give 225 when the house
            // holds only the first.
            if (q.hay()) {
                l.montoCasa2 = q.de(N(t1) + N(t2) + l.pote2);
            } else {
                const Decimal g = cuota(l.pote2, l.cantTablas);
                if (b(t1))
                    l.montoCasa2 += N(t1) + parteDelPote(t1, g);
                if (b(t2))
                    l.montoCasa2 += N(t2) + parteDelPote(t2, g);
            }
        }
    };
    // The big table's amount from the house's purchases of the winner, or its share.
    const auto grandePorTandas = [&](int ultima) {
        e.montoGrande = e.poteGrande = true;
        if (p.hay()) {
            Decimal suma = l.pote;
            for (int n = 1; n <= ultima; ++n)
                suma += N(n);
            l.montoCasa = p.de(suma);
            return;
        }
        // Kind 3 with pools 0, 300, 200, 0, 0 and a pot of 100 shares the pot between two tandas.
        // The house holding the winner in tanda 2 gets 300 + 50 = 350; holding it only in tanda 1
        // it gets 0.
        const Decimal g = cuota(l.pote, l.cantTablas);
        for (int n = 1; n <= ultima; ++n) {
            if (b(n))
                l.montoCasa += N(n) + parteDelPote(n, g);
        }
    };

    if (dosTablas(c) || c.subastas == 3) {
        const int ultima = dosTablas(c) ? 2 : 3;
        bool algunaCasa = false;
        for (int n = 1; n <= ultima; ++n)
            algunaCasa = algunaCasa || b(n);
        if (w > 0 && N(1) > cero) {
            e.montoGrande = e.poteGrande = true;
            if (dosTablas(c)) {
                if (algunaCasa)
                    l.montoCasa = N(1) + N(2) + l.pote;
            } else if (algunaCasa) {
                const Decimal t = N(1) + N(2) + N(3) + l.pote;
                const int casas = casa[0] + casa[1] + casa[2];
                // k cannot be 0, because algunaCasa means that casas is at least 1. With the house
                // in all three tandas both are 3 and the amount is the whole of t: pools of 300,
                // 200 and 100 with a pot of 60 give 660.
                const int k = casas + mismo[0] + mismo[1] + mismo[2];
                Decimal extra;
                if (casas == 2 && p.hay())
                    extra = p.de(t / Decimal(2));
                l.montoCasa = Decimal(casas) * (t / Decimal(k)) + extra;
            }
        } else if ((algunaCasa || p.hay()) && w != 0) {
            grandePorTandas(ultima);
        } else if (N(1) > cero) {
            // Reached when the first pool has money but there is no winner to pay: the amount is
            // stored as 0, replacing an earlier one, and the pot column is left alone.
            e.montoGrande = true;
        }
        if (dosTablas(c))
            chica(3, 4);
        else
            chica(4, 5);
        return l;
    }

    int compradas = 0;
    for (int n = 1; n <= 5; ++n)
        compradas += casa[size_t(n - 1)];
    const bool cuatro = c.subastas == 4;
    const bool poted = c.poted == Decimal(1);
    if (compradas > 0 && w != 0) {
        // From here on come the kinds with a single table. Each tanda in which the house holds the
        // winner adds its pool; the pot is dealt with apart, and only for kind 4.
        for (int n = 1; n <= 5; ++n) {
            if (b(n))
                l.montoCasa += N(n);
        }
        if (cuatro) {
            // The last tanda with money decides how many purchases win the pot. With a fourth pool
            // the house needs 4, with only a third it needs 3; holding fewer, the pot is voided if
            // the centre's poted is 1.
            if (N(4) > cero) {
                if (compradas == 4)
                    l.montoCasa += l.pote;
                else if (poted)
                    l.poteAnulado = true;
            } else if (N(3) > cero) {
                if (compradas == 3)
                    l.montoCasa += l.pote;
                else if (poted)
                    l.poteAnulado = true;
            } else if (l.montoCasa > cero) {
                l.poteAnulado = true;
            }
        }
        e.montoGrande = e.poteGrande = true;
    } else if (cuatro) {
        // Counts the tandas in which the first tanda's buyer also holds the winner. One player in
        // all four gives marks 1, 2, 1, 1 and v = 4, so the pot stays. With another buyer in tanda
        // 4, v is 3 and a paying fourth pool voids the pot when poted is 1.
        const int v = int(std::count_if(mismo.begin(), mismo.end(), [](int m) { return m >= 1; }));
        if (N(4) > cero)
            l.poteAnulado = v != 4 && w != 0 && poted;
        else if (N(3) > cero)
            l.poteAnulado = v != 3 && w != 0 && poted;
        e.montoGrande = true;
        e.poteGrande = poted;
    }
    // Each path that sets poteAnulado also flags the pot for writing, so this zero does reach the
    // table.
    if (l.poteAnulado)
        l.pote = cero;
    return l;
}

} // namespace

LiquidacionCentro calcularLiquidacion(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas, bool conMarcas)
{
    Escritura e;
    LiquidacionCentro l = liquidar(centro, filas, conMarcas, e);
    l.escribioGrande = e.montoGrande;
    l.escribioChica = e.montoChica;
    l.escribePote = e.poteGrande;
    l.escribePote2 = e.poteChica;
    return l;
}

LiquidacionCentro montosDeAmbasTablas(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas)
{
    LiquidacionCentro l;
    l.grupo = centro.grupo;
    l.filas = filas;
    l.conFilas = !filas.empty();
    l.escribeGanador = false;
    // Both house amounts are flagged for storing and neither pot is. No figure is calculated here:
    // the amounts keep their default values until the caller sets them.
    l.escribioGrande = l.escribioChica = true;
    return l;
}

LiquidacionCentro liquidarConRegla(odbc::Conexion &cn, const CentroRemate &centro,
                                   const QDate &fecha, int carrera, const ReglaLiquidacion &regla,
                                   bool guardar)
{
    return odbc::enTransaccion(cn, [&] {
        LiquidacionCentro l = regla(centro, filasBloqueadas(cn, fecha, carrera, centro.grupo));
        // The check stands before the write, so a refused race reaches no UPDATE, and callers
        // learn of it through the exception. A rule reports a refusal by returning the row's
        // index, without having to throw.
        if (l.filaRechazada >= 0)
            throw LiquidacionImposible("row check failed");
        // With guardar off the figures are still calculated on locked rows and returned, but
        // nothing is stored.
        if (guardar && l.conFilas)
            escribirLiquidacion(cn, fecha, carrera, l);
        return l;
    });
}

namespace {

// The board that runs a centre's auctions (the one the program opens for it), whose race
// reports settle its races.
const DisenoTablero *disenoDelCentro(const CentroRemate &c)
{
    // The screen name, built from the auction kind and board size, links a centre to its design.
    // When there is no name or no design matches it, the null result leaves the rule's own amounts
    // in force.
    const QString pantalla = comandos::pantallaSubasta(c.subastas, c.rematetam);
    if (pantalla.isEmpty())
        return nullptr;
    for (const DisenoTablero *d : disenosTablero()) {
        if (d->pantalla == pantalla)
            return d;
    }
    return nullptr;
}

// The house amounts and pots of a centre's race as its board's race reports settle it, in
// place of the rule's: one settlement whichever settles the race. A race the board's
// settlement refuses (a runner without price, a division it cannot make) keeps its amounts.
void comoElTablero(const CentroRemate &c, bool marcas, LiquidacionCentro &l)
{
    const DisenoTablero *d = disenoDelCentro(c);
    if (!d || !d->liquidacionCarrera || !l.conFilas)
        return;
    LiquidacionCentro t;
    try {
        t = d->liquidacionCarrera(c, l.filas, marcas, c.redondear);
    } catch (const LiquidacionImposible &) {
        // Any index from 0 up marks a refusal; the number itself is not used. A division that
        // cannot be made is thus treated like a horse without price, and the other centres go on
        // being settled.
        t.filaRechazada = 0;
    }
    // Clearing the flags before the test is what keeps the stored amounts of a refused race:
    // escribirLiquidacion then finds no column and returns. The amounts in l remain those of the
    // rule, although they are not written.
    l.escribioGrande = l.escribioChica = l.escribePote = l.escribePote2 = false;
    if (t.filaRechazada >= 0)
        return;
    // Flags and amounts are taken together, so that what is stored matches the figures. The winner
    // and the rows in l stay as they were.
    l.escribioGrande = t.escribioGrande;
    l.escribioChica = t.escribioChica;
    l.escribePote = t.escribePote;
    l.escribePote2 = t.escribePote2;
    l.montoCasa = t.montoCasa;
    l.montoCasa2 = t.montoCasa2;
    l.pote = t.pote;
    l.pote2 = t.pote2;
    l.poteAnulado = t.poteAnulado;
}

} // namespace

std::vector<LiquidacionCentro> Liquidar_Remate(odbc::Conexion &cn, const PeticionLiquidacion &p)
{
    // The result is stored before any row is read, because the calculation takes win and
    // segundolugar from the rows. The centre goes last among the values, matching the optional
    // condition at the end of the statement; without eleccion the race is updated in every centre.
    odbc::Parametros valores{p.ganador, p.segundo, p.fecha, p.carrera};
    if (p.eleccion)
        valores.emplace_back(*p.eleccion);
    // One winner: no dead heat of an earlier processing stays behind.
    cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET win = ?, win2 = 0, segundolugar = ? "
                               "WHERE fecha = ? AND carrera = ?%1")
                    .arg(p.eleccion ? QStringLiteral(" AND ch = ?") : QString()),
                valores);
    std::vector<LiquidacionCentro> res;
    for (const CentroRemate &c : centrosRemate(cn, p.soloCentro)) {
        const bool marcas = p.version > 26000;
        LiquidacionCentro l = calcularLiquidacion(
            c, filasBloqueadas(cn, p.fecha, p.carrera, c.grupo), marcas);
        // Has to run between the calculation and the write, as it can change both the amounts and
        // the flags.
        comoElTablero(c, marcas, l);
        escribirLiquidacion(cn, p.fecha, p.carrera, l);
        res.push_back(std::move(l));
    }
    return res;
}

LiquidacionEmpate calcularEmpate(const CentroRemate &c, const std::vector<FilaRemate> &filas,
                                 int ganador, int ganador2)
{
    LiquidacionEmpate r;
    LiquidacionCentro &l = r.centro;
    l.grupo = c.grupo;
    l.filas = filas;
    l.conFilas = !filas.empty();
    l.ganador = ganador;
    std::array<bool, 4> casa{};
    ParteCasa p, q;
    for (const FilaRemate &f : filas) {
        const bool uno = f.nu_caballo == ganador;
        const bool dos = f.nu_caballo == ganador2;
        for (size_t n = 0; n < 4; ++n) {
            if (esCompradorCasa(f.mesa[n])) {
                if (uno || dos)
                    casa[n] = true;
                // Purchases of the second horse are noted apart, in any of the four tandas,
                // because they decide which horse is recorded as the winner.
                if (!uno && dos)
                    r.casaSegundo = true;
            } else if (uno || dos) {
                if (n < 2 && f.tablacasa > Decimal())
                    p.fijar(f.tablacasa, f.tabla[0] + f.tabla[1]);
                if (n >= 2 && f.tablacasa2 > Decimal())
                    q.fijar(f.tablacasa2, f.tabla[2] + f.tabla[3]);
            }
        }
        for (size_t n = 0; n < 5; ++n)
            l.pozos[n] += neto(f.tabla[n], f.porcentaje);
        l.pote = f.pote;
        l.pote2 = f.pote2;
    }
    if (r.casaSegundo)
        l.ganador = ganador2;
    for (size_t n = 0; n < 4; ++n)
        l.pozos[n] -= c.tablaz[n];
    // Kinds below 3 and the two-table boards use 2, as with a single winner; the others count the
    // pools that pay.
    l.cantTablas = c.subastas < 3 || dosTablas(c)
                       ? 2
                       : int(std::count_if(l.pozos.begin(), l.pozos.end(),
                                                      [](Decimal d) { return d > Decimal(); }));
    if (filas.empty())
        return r;
    // Used for two-table boards only, where cantTablas is 2, so cuota cannot throw here. Both
    // horses count as winners: with pools of 200 and 100, a pot of 50 and a house purchase of
    // either horse in the first tanda, the amount is 200 + 25 = 225.
    const auto tabla = [&](size_t t1, size_t t2, const ParteCasa &parte, const Decimal &pote,
                           Decimal &monto) {
        if (parte.hay()) {
            monto = parte.de(l.pozos[t1] + l.pozos[t2] + pote);
            return;
        }
        const Decimal g = cuota(pote, l.cantTablas);
        for (size_t n : {t1, t2}) {
            if (casa[n])
                monto += l.pozos[n] + g;
        }
    };
    if (dosTablas(c)) {
        l.escribioGrande = l.escribioChica = true;
        if (casa[0] || casa[1] || p.hay())
            tabla(0, 1, p, l.pote, l.montoCasa);
        if (casa[2] || casa[3] || q.hay())
            tabla(2, 3, q, l.pote2, l.montoCasa2);
    } else if (casa[0] || casa[1] || casa[2] || casa[3]) {
        l.escribioGrande = true;
        for (size_t n = 0; n < 4; ++n) {
            if (casa[n])
                l.montoCasa += l.pozos[n];
        }
        // On a single table the whole pot is added once, however many tandas the house holds. No
        // pot column is flagged in this function, so storing one is left to the board's
        // settlement.
        l.montoCasa += l.pote;
    }
    return r;
}

std::vector<LiquidacionCentro> liquidarEmpate(odbc::Conexion &cn, const PeticionEmpateRemate &p)
{
    std::vector<LiquidacionCentro> res;
    for (const CentroRemate &c : centrosRemate(cn, p.soloCentro)) {
        LiquidacionEmpate r = calcularEmpate(
            c, filasBloqueadas(cn, p.fecha, p.carrera, c.grupo), p.ganador, p.ganador2);
        LiquidacionCentro &l = r.centro;
        // A centre without rows for the race is still returned, so the caller gets one entry for
        // each centre, but nothing is written for it.
        if (!l.conFilas) {
            res.push_back(std::move(l));
            continue;
        }
        // The dead heat as the boards record it: the winner in `win` (the second horse where
        // the house bought it) and the other horse in `win2`.
        const int win = r.casaSegundo ? p.ganador2 : p.ganador;
        // With horses 3 and 5 in the dead heat and the house holding 5, win is 5 and win2 is 3;
        // without a house purchase of 5 it is the reverse.
        const int win2 = r.casaSegundo ? p.ganador : p.ganador2;
        // The rows were read before the result is stored, so they still carry the old values. They
        // are updated in memory because the board's settlement works from them.
        for (FilaRemate &f : l.filas) {
            f.win = win;
            f.win2 = win2;
        }
        l.ganador = win;
        escribir(cn, p.fecha, p.carrera, c.grupo, QStringLiteral("win = ?, win2 = ?"),
                 {win, win2});
        comoElTablero(c, p.version > 26000, l);
        // win has just been stored together with win2, so the second statement leaves it out and
        // writes only amounts and pots.
        l.escribeGanador = false;
        escribirLiquidacion(cn, p.fecha, p.carrera, l);
        res.push_back(std::move(l));
    }
    return res;
}

} // namespace subasta
