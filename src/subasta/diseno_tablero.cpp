/*
 * Builds the descriptions of the auction boards: the columns of each table, colours, frames,
 * fonts, report buttons and the functions that settle a race. base fills the common part, the
 * hacer functions adapt it per board, and several finish with an adjusting function from the
 * board's own header. The public diseno functions build their design on first use and then return
 * the same constant object, so its address can be kept. The accessors at the top turn a table or
 * tanda into a column name or a value of a FilaRemate, with column 0 standing for a covered tanda.
 * The two grid designs near the end bypass base and set only what they need.
 */
#include "subasta/diseno_tablero.h"

#include "subasta/reportes_remate.h"
#include "subasta/tablero_800.h"
#include "subasta/tablero_3t.h"
#include "subasta/tablero_4t.h"
#include "subasta/tablero_int.h"
#include "subasta/tablero_5t.h"

#include <algorithm>

namespace subasta {

// Columns count from 1, so column 1 is "tabla1". A covered tanda gives an empty name, which
// callers must not put into a statement as a column; columnasPrecio filters it out.
QString TandaTabla::precio() const
{
    return columna == 0 ? QString() : QStringLiteral("tabla%1").arg(columna);
}

QString TandaTabla::comprador() const
{
    return columna == 0 ? QString() : QStringLiteral("mesa%1").arg(columna);
}

// The row's arrays count from 0, so column 3 reads tabla[2]. The test for 0 must come first, or
// the subtraction would index far outside the array.
Decimal TandaTabla::precioDe(const FilaRemate &f) const
{
    return columna == 0 ? Decimal() : f.tabla[size_t(columna - 1)];
}

QString TandaTabla::compradorDe(const FilaRemate &f) const
{
    return columna == 0 ? QString() : f.mesa[size_t(columna - 1)];
}

QString TablaTablero::pote() const
{
    return chica ? QStringLiteral("pote2") : QStringLiteral("pote");
}

// An empty name means the board has no house shares. tablacasaDe tests the same flag and gives
// zero, so name and value agree on whether the column exists.
QString TablaTablero::tablacasa() const
{
    if (!conTablaCasa)
        return {};
    return chica ? QStringLiteral("tablacasa2") : QStringLiteral("tablacasa");
}

QString TablaTablero::invalidado() const
{
    if (!conInvalidado)
        return {};
    return chica ? QStringLiteral("invalidado2") : QStringLiteral("invalidado");
}

Decimal TablaTablero::poteDe(const FilaRemate &f) const
{
    return chica ? f.pote2 : f.pote;
}

Decimal TablaTablero::tablacasaDe(const FilaRemate &f) const
{
    if (!conTablaCasa)
        return {};
    return chica ? f.tablacasa2 : f.tablacasa;
}

// Zero is returned both for a board without this column and for a row whose stored value is zero;
// conInvalidado tells the two apart.
int TablaTablero::invalidadoDe(const FilaRemate &f) const
{
    if (!conInvalidado)
        return 0;
    return chica ? f.invalidado2 : f.invalidado;
}

// The widest table decides, covered tandas included: tables of three and two tandas give 3, and a
// design without tables gives 0.
int DisenoTablero::tandas() const
{
    int n = 0;
    for (const TablaTablero &t : tablas)
        n = std::max(n, int(t.tandas.size()));
    return n;
}

// An index out of range goes to the nearest table: on a two-table board -1 gives table 0 and 7
// gives table 1. The design needs at least one table, because the clamp's upper bound would
// otherwise fall below its lower one.
const TablaTablero &DisenoTablero::tabla(int indice) const
{
    return tablas.at(std::clamp(indice, 0, numeroTablas() - 1));
}

// Names come out table by table, tanda by tanda, with covered ones skipped. columnasComprador
// walks the same way, so the entries of both lists pair up by position; change the order or the
// filter in both.
QStringList DisenoTablero::columnasPrecio() const
{
    QStringList c;
    for (const TablaTablero &t : tablas)
        for (const TandaTabla &tanda : t.tandas)
            if (tanda.columna != 0)
                c << tanda.precio();
    return c;
}

QStringList DisenoTablero::columnasComprador() const
{
    QStringList c;
    for (const TablaTablero &t : tablas)
        for (const TandaTabla &tanda : t.tandas)
            if (tanda.columna != 0)
                c << tanda.comprador();
    return c;
}

// A tanda beyond the table's own count is reported as covered too, so a caller can loop up to
// tandas() over a narrower table. The table index is clamped by tabla() instead.
bool DisenoTablero::cubierta(int tabla, int tanda) const
{
    const auto &tandas = this->tabla(tabla).tandas;
    return tanda < 0 || tanda >= int(tandas.size()) || tandas[size_t(tanda)].columna == 0;
}

// The first colour is used only when the look is not fixed and the mask is 1; every other mask
// value gives the second.
QColor DisenoTablero::colorLook(int tabla, int mascara) const
{
    const TablaTablero &t = this->tabla(tabla);
    return look == Look::Fijo || mascara != 1 ? t.look[1] : t.look[0];
}

// The pointer leads into `marcos`, so it holds only while that list is unchanged and its owner
// lives. It is null when no frame has the name, and the comparison is case-sensitive.
const MarcoTablero *DisposicionTablero::marco(const QString &nombre) const
{
    for (const MarcoTablero &m : marcos) {
        if (m.nombre == nombre)
            return &m;
    }
    return nullptr;
}

namespace {

// A table of tandas on the columns tabla<n>/mesa<n> from `primera` on (a 0 in `columnas`
// is a covered column), each with the deduction Remate_tablaz<n> (none past the fourth).
TablaTablero tablaDe(std::vector<int> columnas, bool chica, const QColor &mascara1,
                     const QColor &otra)
{
    TablaTablero t;
    // The second value is the deduction number: columns 1 to 5 get 1, 2, 3, 4 and 0, while a
    // covered column gets 0 for both.
    for (int n : columnas)
        t.tandas.push_back({n, n <= 4 ? n : 0});
    t.chica = chica;
    t.look[0] = mascara1;
    t.look[1] = otra;
    return t;
}

// The automatic second tanda of the two-table boards: no_aut_3t 1 on both tables, 2 on the
// big one, 3 on the small one.
std::vector<LlenadoAutomatico> llenadoDosTablas(int modo, int tabla)
{
    if (modo == 1 || (modo == 2 && tabla == 0) || (modo == 3 && tabla == 1))
        return {LlenadoAutomatico{}};
    return {};
}

// One table: no_aut_3t 1 fills the second tanda.
std::vector<LlenadoAutomatico> llenadoUnaTabla(int modo, int)
{
    if (modo == 1)
        return {LlenadoAutomatico{}};
    return {};
}

std::vector<std::pair<QString, QString>> encabezados(int tandas)
{
    // Each tanda takes two consecutive labels starting at 3: tanda 0 has Label3 and Label4, tanda
    // 1 has Label5 and Label6, tanda 2 has Label7 and Label8.
    std::vector<std::pair<QString, QString>> e;
    for (int k = 0; k < tandas; ++k)
        e.emplace_back(QStringLiteral("Label%1").arg(3 + 2 * k),
                       QStringLiteral("Label%1").arg(4 + 2 * k));
    return e;
}

const QColor VerdeOscuro(35, 109, 87);
const QColor AzulOscuro(17, 61, 115);
const QString TituloSubasta = QStringLiteral("::.. SUBASTA HÍPICA ..::");
constexpr int RestauraTimer = 1; // menu_principal::Restaurar::Timer

// The report frames' titles, column headings and buttons: race report, day report and the
// on-screen report's close button.
std::vector<EntradaMenu> botonesReporte()
{
    const auto e = [](const char *nombre, const QString &caption) {
        return EntradaMenu{QLatin1String(nombre), caption};
    };
    const auto ayuda = [](EntradaMenu entrada, const QString &texto) {
        entrada.ayuda = texto;
        return entrada;
    };
    const QString visualizar = QStringLiteral("Visualizar");
    return {e("Frame_ReporteCarrera", QStringLiteral("REPORTE POR CARRERA")),
            e("Label_Tabla(0)", QStringLiteral("TABLA GRANDE")),
            e("Label_Tabla(1)", QStringLiteral("TABLA PEQUEÑA")),
            e("boton_Impresion", visualizar),
            e("Command6", QStringLiteral("Completo")),
            ayuda(e("Command_rpt_resumido", QStringLiteral("Resumido")),
                  QStringLiteral("REPORTE DE LA CARRERA POR LA TICKERA TABLA GRANDE")),
            e("Command7", QStringLiteral("Tickets")),
            e("Command14", visualizar),
            ayuda(e("Command10", QStringLiteral("Completo")),
                  QStringLiteral("REPORTE DE LA CARRERA POR LA TICKERA TABLA PEQUEÑA")),
            e("Command8", QStringLiteral("Resumido")),
            e("Command9", QStringLiteral("Tickets")),
            e("Command1", QStringLiteral("Cerrar")),
            e("Frame_Diario", QStringLiteral("REPORTE DIARIO")),
            e("Command3", visualizar),
            e("Command4", QStringLiteral("Tabla Grande")),
            e("Command5", QStringLiteral("Tabla Pequeña")),
            e("Command2", QStringLiteral("Cerrar")),
            e("Command13", QStringLiteral("X"))};
}

// What every board shares; the designs below change what their variant changes.
DisenoTablero base(const QString &pantalla, std::vector<TablaTablero> tablas)
{
    DisenoTablero d;
    d.pantalla = pantalla;
    d.titulo = TituloSubasta;
    d.tablas = std::move(tablas);
    // Headings and withdrawal columns are computed from `tablas`, so the tables must be in place
    // first. They are copies: whoever changes the tables later must renew them, as hacer3T does
    // with the headings.
    d.encabezados = encabezados(d.tandas());
    d.preciosRetiro = d.columnasPrecio();
    d.compradoresRetiro = d.columnasComprador();
    d.disposicion.marcos = {{QStringLiteral("Frame_ReporteCarrera"), 8175, 4575},
                            {QStringLiteral("Frame_Diario"), 6255, 2415},
                            {QStringLiteral("Frame_OpenRace"), 6375, 3015},
                            {QStringLiteral("Frame_Tablazo"), 8175, 4575},
                            {QStringLiteral("Frame_TablaCasa"), 3735, 7550}};
    d.disposicion.fuentes = fuentesTablero();
    // The filling rule is chosen by the number of tables at this moment, so tables added
    // afterwards do not change it.
    d.ganchos.llenado = d.numeroTablas() > 1 ? llenadoDosTablas : llenadoUnaTabla;
    d.botonesReporte = botonesReporte();
    return d;
}

// A closing figure of a table of the two-table board's race report; nothing when the race
// cannot be settled.
std::optional<Decimal> cifraCarrera2T(const CentroRemate &centro,
                                      const std::vector<FilaRemate> &filas, int tabla,
                                      bool redondear, Decimal CifrasTabla::*cifra)
{
    OpcionesCarreraRemate o;
    // Calling diseno2T() here is sound only because this runs from the stored hooks, after the
    // design exists. Called while hacer2T is still building, it would re-enter the initialisation
    // of the same static object.
    o.diseno = &diseno2T();
    o.redondear = redondear;
    const LiquidacionCarrera l = calcularCarreraRemate(centro, filas, o);
    // The conversion to size_t makes a negative table number huge, so this one comparison rejects
    // both ends of the range. The caller then gets nothing and the day's figures fall back to
    // their own sum.
    if (l.resultado != LiquidacionCarrera::Resultado::Liquidada
        || size_t(tabla) >= l.cifras.size())
        return std::nullopt;
    return l.cifras[size_t(tabla)].*cifra;
}

DisenoTablero hacer2T()
{
    DisenoTablero d = base(QStringLiteral("Form_Subasta_2T"),
                           {tablaDe({1, 2}, false, QColor(192, 64, 0), VerdeOscuro),
                            tablaDe({3, 4}, true, QColor(34, 160, 208), AzulOscuro)});
    // The hooks set below travel with the copy that hacer2T800 and hacerINT start from. They
    // settle with diseno2T() as the design, so an adjusted board that needs other rules has to
    // replace them.
    d.redondeoNeto = true;
    // The prize and the gain of the board's race report ("PREMIO" and "GANANCIA" of each
    // table).
    d.premioCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                         int tabla, bool, bool redondear) {
        return cifraCarrera2T(centro, filas, tabla, redondear, &CifrasTabla::premio);
    };
    d.gananciaCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                           int tabla, bool, bool redondear) {
        return cifraCarrera2T(centro, filas, tabla, redondear, &CifrasTabla::ganancia);
    };
    // The centre is taken by value because `subastas` is set to 2 before settling; the caller's
    // centre stays as it was and receives the result only through the returned copy.
    d.liquidacionCarrera = [](CentroRemate centro, const std::vector<FilaRemate> &filas, bool,
                              bool redondear) {
        OpcionesCarreraRemate o;
        o.diseno = &diseno2T();
        o.redondear = redondear;
        centro.subastas = 2;
        return calcularCarreraRemate(centro, filas, o).centro;
    };
    return d;
}

DisenoTablero hacer2T800()
{
    DisenoTablero d = hacer2T();
    ajustarTablero800(d);
    return d;
}

DisenoTablero hacer3T()
{
    // base starts with no tables here, so its headings come out empty. completarDiseno3T has to
    // run before they are rebuilt, since their number depends on d.tandas().
    DisenoTablero d = base(QStringLiteral("Form_Subasta_3T"), {});
    completarDiseno3T(d);
    d.encabezados = encabezados(d.tandas());
    return d;
}

DisenoTablero unaTabla(const QString &pantalla, std::vector<int> columnas)
{
    // Both colours are the same, so the mask cannot change a one-table board. The house-share flag
    // is cleared before the table is copied into the design, which makes tablacasa() empty and
    // tablacasaDe() zero.
    TablaTablero t = tablaDe(std::move(columnas), false, VerdeOscuro, VerdeOscuro);
    t.conTablaCasa = false;
    DisenoTablero d = base(pantalla, {t});
    d.look = DisenoTablero::Look::Fijo;
    d.vida = DisenoTablero::Vida::Apertura;
    d.restaura = RestauraTimer;
    d.pote = DisenoTablero::Pote::PrimeraFila;
    d.formatoTotal = DisenoTablero::Formato::Plano;
    d.disposicion.anchoOverlay = 13695;
    // One colour pair per grid row: the list is sized from `filas` as it stands here, so a later
    // change of the row count needs a new assignment.
    d.coloresNumero.assign(size_t(d.filas), {QColor(0, 128, 128), colores::Blanco});
    return d;
}

DisenoTablero hacer4T()
{
    DisenoTablero d = unaTabla(QStringLiteral("Form_Subasta_4T"), {1, 2, 3, 4});
    ajustarDiseno4T(d);
    return d;
}

DisenoTablero hacer5T()
{
    // The fifth column has a price and a buyer but no deduction, since tablaDe numbers deductions
    // only up to 4.
    DisenoTablero d = unaTabla(QStringLiteral("Form_Subasta_5T"), {1, 2, 3, 4, 5});
    completarDiseno5T(d);
    return d;
}

DisenoTablero hacerINT()
{
    DisenoTablero d = hacer2T();
    completarDisenoINT(d);
    return d;
}

} // namespace

DisenoTablero disenoGrillaAdmin(int subastas)
{
    DisenoTablero d;
    d.pantalla = QStringLiteral("Form_Admin_Win");
    d.filas = 14;
    const bool tresTandas = subastas == 3 || subastas == 5;
    const bool dosTablas = subastas == 2 || subastas == 4;
    TablaTablero grande;
    // For 3 or 5 the big table shows columns 1, 2, 3 and the small one 4, 5. For 2 or 4 they show
    // 1, 2 and 3, 4, with the third tanda covered. Other values leave 1 and 2 in the big table and
    // cover the whole small one. Covered tandas stay in the list, so both tables keep three
    // positions, and they keep a deduction number.
    grande.tandas = {{1, 1}, {2, 2}, {tresTandas ? 3 : 0, 3}};
    grande.conTablaCasa = grande.conInvalidado = false;
    TablaTablero pequena;
    const int primera = dosTablas ? 3 : tresTandas ? 4 : 0;
    pequena.tandas = {{primera, 3}, {primera == 0 ? 0 : primera + 1, 4}, {0, 3}};
    pequena.chica = true;
    pequena.conTablaCasa = pequena.conInvalidado = false;
    d.tablas = {grande, pequena};
    // Mode and table are ignored: this grid gets one default filling rule in every case, unlike
    // the boards, where the mode can switch it off.
    d.ganchos.llenado = [](int, int) { return std::vector<LlenadoAutomatico>{{}}; };
    return d;
}

DisenoTablero disenoGrillaGerencia(int)
{
    // The argument is ignored and the two-table layout is always used. Cutting each table to two
    // tandas drops just the covered third one.
    DisenoTablero d = disenoGrillaAdmin(2);
    d.pantalla = QStringLiteral("Form_Geren_Ganadores");
    d.tablas[0].tandas.resize(2);
    d.tablas[1].tandas.resize(2);
    d.preciosConComa = false;
    return d;
}

const DisenoTablero &diseno2T()
{
    // The object is built once, on the first call, and lives until the program ends. That is what
    // lets cifraCarrera2T keep a plain pointer to it in its options.
    static const DisenoTablero d = hacer2T();
    return d;
}

const DisenoTablero &diseno2T800()
{
    static const DisenoTablero d = hacer2T800();
    return d;
}

const DisenoTablero &diseno3T()
{
    static const DisenoTablero d = hacer3T();
    return d;
}

const DisenoTablero &diseno4T()
{
    static const DisenoTablero d = hacer4T();
    return d;
}

const DisenoTablero &diseno5T()
{
    static const DisenoTablero d = hacer5T();
    return d;
}

const DisenoTablero &disenoINT()
{
    static const DisenoTablero d = hacerINT();
    return d;
}

const std::vector<const DisenoTablero *> &disenosTablero()
{
    // The list holds pointers to the shared designs, not copies, so an entry can be compared by
    // address with what diseno2T() and its siblings return. The first call builds every design in
    // it.
    static const std::vector<const DisenoTablero *> todos{
        &diseno2T(), &diseno2T800(), &diseno3T(), &diseno4T(), &diseno5T(), &disenoINT()};
    return todos;
}

EntradaMenu botonReporte(const char *marco, const char *nombre, const QString &caption,
                         const char *comando)
{
    return EntradaMenu{QLatin1String(nombre), caption, {}, QLatin1String(comando),
                       QLatin1String(marco)};
}

std::vector<FuenteTablero> fuentesTablero()
{
    // The screen's family of the settings, bold.
    const QString familia = QStringLiteral("pantalla");
    QStringList celdas{QStringLiteral("Text_ETI_RET")};
    QStringList pote{QStringLiteral("Text_Pote"), QStringLiteral("Text_TotalTabla")};
    // Names are listed for five columns whatever the board, so one font list serves them all. The
    // cell group ends with eleven names and the pot group with seven.
    for (int k = 1; k <= 5; ++k) {
        celdas << QStringLiteral("Text_Tabla%1").arg(k) << QStringLiteral("Text_Mesa%1").arg(k);
        pote << QStringLiteral("text_total_t%1").arg(k);
    }
    return {{QStringLiteral("numero"), familia, 18, true, {QStringLiteral("Label_numero")}},
            {QStringLiteral("caballo"), familia, 15, true, {QStringLiteral("Label_caballos")}},
            {QStringLiteral("celda"), familia, 18, true, celdas},
            {QStringLiteral("pote"), familia, 21.75, true, pote}};
}

} // namespace subasta
