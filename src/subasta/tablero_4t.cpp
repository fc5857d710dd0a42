/*
 * Turns a general board design into the board with one table of four tandas: its menus, a fixed
 * layout in twips, report frames, fonts and automatic fills. ajustarDiseno4T writes into the
 * design it is handed, takes the bulky parts from the local builders and stores hooks to be run
 * later. The hooks for prize, pools and pot go through one shared settlement, so they follow the
 * same centre settings. Controls are tied together by names held as plain strings, so a name
 * changed in one builder must change wherever else it appears; the compiler won't notice a
 * mismatch.
 */
#include "subasta/tablero_4t.h"

#include "subasta/hoja_dia.h"
#include "subasta/liquidacion_4t.h"
#include "subasta/marcos_4t.h"

#include "plataforma/ui/colores.h"

#include <tuple>

namespace subasta {

namespace {

using Lugar = DisposicionTablero::Lugar;

// Builds the name of one element of a control array: n("Label_numero", 3) gives "Label_numero(3)".
// Indexes start at 0.
QString n(const char *nombre, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i);
}

// Two entries, abrir_menu and vvcc, carry a fourth value, ac_menu and menu_vac: the names the
// five-tanda board uses for the same two commands. Keep it when renaming an entry, since the
// entry's own name differs from the shared one.
std::vector<MenuTablero> menus4T()
{
    const QKeySequence ctrlP(Qt::CTRL | Qt::Key_P);
    const QKeySequence ctrlF(Qt::CTRL | Qt::Key_F);
    // An entry with neither name nor caption is the divider between groups of items.
    const EntradaMenu linea{};
    return {
        {QStringLiteral("archivo_menu"),
         QStringLiteral("&Archivo"),
         {{QStringLiteral("cal_menu"), QStringLiteral("Calculadora")},
          linea,
          {QStringLiteral("salirsubasta_menu"), QStringLiteral("Salir Subasta")}}},
        {QStringLiteral("acciones_menu"),
         QStringLiteral("Acciones"),
         {{QStringLiteral("tablazo_menu"), QStringLiteral("Tablazo"), Qt::Key_F7},
          {QStringLiteral("actualizar"), QStringLiteral("Actualizar"), Qt::Key_F5},
          {QStringLiteral("dupli_menu"), QStringLiteral("Poner todos los caballos  para la casa")},
          {QStringLiteral("db_remate"), QStringLiteral("Doblar Subasta")},
          linea,
          {QStringLiteral("abrir_menu"), QStringLiteral("Abrir Futura Carrera"), Qt::Key_F3,
           QStringLiteral("ac_menu")},
          {QStringLiteral("vvcc"), QStringLiteral("Ver Carrera Anterior"), Qt::Key_F12,
           QStringLiteral("menu_vac")},
          {QStringLiteral("vvc"), QStringLiteral("Ver Carrera Actual"), Qt::Key_F2}}},
        {QStringLiteral("reportes_menu"),
         QStringLiteral("Reportes"),
         {{QStringLiteral("reporte_menu"), QStringLiteral("Reporte de la Carrera "), ctrlP},
          {QStringLiteral("rpt_dia"), QStringLiteral("Reporte del Dia"), ctrlF}}}};
}

// Every control of the main frame where the board's form puts it, in twips.
std::vector<Lugar> lugares4T()
{
    std::vector<Lugar> l;
    // Prices and buyers interleave: a price 1545 wide from 3360 ends at 4905, its buyer 1185 wide
    // from 4920 ends at 6105, and the next price starts at 6120. The gap is 15 twips each time, so
    // widening a cell means moving every column to its right.
    const int precios[] = {3360, 6120, 8880, 11640};
    const int compradores[] = {4920, 7680, 10440, 13200};
    for (int r = 0; r < 14; ++r) {
        // The last row, r = 13, starts at 1800 + 6240 = 8040 and ends at 8520, above the tanda
        // totals at 8880. A fifteenth row would end at 9000 and run into them.
        const int arriba = 1800 + 480 * r;
        // Each row is as high as its pitch (the form's 495 overlapped the next row).
        l.push_back({n("Label_numero", r), 120, arriba, 495, 480, QStringLiteral("numero")});
        l.push_back({n("Label_caballos", r), 720, arriba, 2595, 480, QStringLiteral("caballo")});
        for (int k = 0; k < 4; ++k) {
            // qPrintable points into a temporary that lives until the end of this statement; n
            // copies the text before that, so the pointer must not be kept in a variable.
            l.push_back({n(qPrintable(QStringLiteral("Text_Tabla%1").arg(k + 1)), r),
                         precios[k], arriba, 1545, 480, QStringLiteral("celda")});
            l.push_back({n(qPrintable(QStringLiteral("Text_Mesa%1").arg(k + 1)), r),
                         compradores[k], arriba, 1185, 480, QStringLiteral("celda")});
        }
        // One band over the whole row, from the horse's name at 720 to 14415, just past the last
        // buyer cell, which ends at 14385.
        l.push_back({n("Text_ETI_RET", r), 720, arriba, 13695, 480, QStringLiteral("celda")});
    }
    const QString encabezado = QStringLiteral("encabezado");
    // The headings end where the first row begins.
    l.push_back({QStringLiteral("Label_Barner(0)"), 720, 1395, 2535, 405, encabezado});
    // Listed from left to right, price heading then buyer heading. The last tanda has Label10
    // before Label9, the same order as the pairs in the design's headings.
    const std::tuple<const char *, int, int> titulos[] = {
        {"Label3", 3360, 1545}, {"Label4", 5040, 1080}, {"Label5", 6120, 1545},
        {"Label6", 7680, 1200}, {"Label7", 8880, 1545}, {"Label8", 10560, 1080},
        {"Label10", 11640, 1545}, {"Label9", 13200, 1215}};
    for (const auto &[nombre, izquierda, ancho] : titulos)
        l.push_back({QLatin1String(nombre), izquierda, 1395, ancho, 405, encabezado});
    l.push_back({QStringLiteral("Label_carrera"), 120, 240, 3675, 495,
                 QStringLiteral("carrera")});
    l.push_back({QStringLiteral("Label_Barner(1)"), 3840, 480, 8640, 615,
                 QStringLiteral("titulo")});
    l.push_back({QStringLiteral("Label_estado"), 12600, 120, 1995, 495,
                 QStringLiteral("estado")});
    l.push_back({QStringLiteral("Image2"), 13920, 840, 480, 480});
    l.push_back({QStringLiteral("Label1(2)"), 1320, 8880, 1485, 375,
                 QStringLiteral("disponible")});
    // Each total starts 240 twips left of its tanda's price column: 3120 against 3360, 11400
    // against 11640.
    const int totales[] = {3120, 5880, 8640, 11400};
    for (int k = 0; k < 4; ++k)
        l.push_back({QStringLiteral("text_total_t%1").arg(k + 1), totales[k], 8880, 2175, 480,
                     QStringLiteral("pote")});
    l.push_back({QStringLiteral("Text_Pote"), 480, 9480, 2415, 480, QStringLiteral("pote")});
    l.push_back({QStringLiteral("Label2"), 480, 9960, 2415, 375, encabezado});
    l.push_back({QStringLiteral("Text_TotalTabla"), 6720, 9480, 3015, 480,
                 QStringLiteral("pote")});
    l.push_back({QStringLiteral("Label1(0)"), 6720, 9960, 3015, 375, encabezado});
    l.push_back({QStringLiteral("Label_Hipodromo"), 10560, 9600, 3615, 495,
                 QStringLiteral("hipodromo")});
    // Why the grid takes no bid, between the pot and the total.
    l.push_back({QStringLiteral("Label_SinRemate"), 2970, 9420, 3660, 1110,
                 QStringLiteral("estado")});
    return l;
}

// The race-report and day-report frames: their captions, race list and buttons. The race
// report's settling buttons are the board's own reports (ReportesCuatroTandas).
std::vector<EntradaMenu> botonesReporte4T()
{
    QStringList carreras;
    // Padded to two digits, so the list reads 01 to 16, then 00, then 201 to 216: 33 entries in
    // that order.
    for (int c = 1; c <= 16; ++c)
        carreras << QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
    carreras << QStringLiteral("00");
    for (int c = 201; c <= 216; ++c)
        carreras << QString::number(c);
    const char *rc = "Frame_ReporteCarrera";
    const char *dia = "Frame_Diario";
    EntradaMenu lista = botonReporte(rc, "Combo_Carreras", QStringLiteral("Carrera"));
    lista.lista = carreras;
    return {botonReporte(rc, rc, QStringLiteral("REPORTE POR CARRERA")),
            lista,
            botonReporte(rc, "boton_Impresion", QStringLiteral("Imprimir Rpt Hoja")),
            botonReporte(rc, "Command6", QStringLiteral("Rpt Por Tickera Resumido")),
            botonReporte(rc, "Command4", QStringLiteral("Rpt Por Tickera")),
            botonReporte(rc, "Command7", QStringLiteral("Tickets Clientes")),
            botonReporte(rc, "Command1", QStringLiteral("Cerrar"), "Cerrar"),
            botonReporte(dia, dia, QStringLiteral("REPORTE DIARIO")),
            botonReporte(dia, "Command3", QStringLiteral("Imprimir")),
            botonReporte(dia, "Command2", QStringLiteral("Cerrar"), "Cerrar")};
}

// The race's settlement by the centre's settings as the board last read them; nothing when a
// runner without price stops it.
std::optional<LiquidacionCuatroTandas> liquidacion4T(const CentroRemate &centro,
                                                     const std::vector<FilaRemate> &filas,
                                                     bool marcas)
{
    OpcionesCuatroTandas o;
    o.tablaz = centro.tablaz;
    o.poted = centro.poted;
    o.marcas = marcas;
    LiquidacionCuatroTandas l = liquidarCuatroTandas(filas, o);
    // Zero already counts as a rejection; only a negative value means the settlement went through.
    // Testing for above zero would let a stopped settlement pass as valid.
    if (l.rechazada >= 0)
        return std::nullopt;
    return l;
}

} // namespace

// Tandas count from 0 here, so {0, 1, true} goes from the first tanda to the second at half price:
// 100 gives 50. The table argument is ignored, as this board has a single table.
std::vector<LlenadoAutomatico> llenado4T(int modo, int)
{
    if (modo == 1)
        return {{0, 1, true}, {1, 2, true}, {2, 3, true}};
    // The two pairs are separate: nothing goes from the second tanda to the third, unlike the
    // chain of mode 1.
    if (modo == 4) {
        // The same price: an empty one is copied as 0.
        LlenadoAutomatico a{0, 1, false};
        a.ceroSinPrecio = true;
        LlenadoAutomatico b{2, 3, false};
        b.ceroSinPrecio = true;
        return {a, b};
    }
    // Any other mode gives an empty list, so this board adds no automatic fill.
    return {};
}

// Sets fields one by one, so whatever isn't assigned here keeps the value the caller's design came
// with.
void ajustarDiseno4T(DisenoTablero &d)
{
    d.ganchos.llenado = llenado4T;
    // The price cells take whole amounts, digits only.
    d.preciosConComa = false;
    // "c" or "C" in the first tanda is the house; buyers keep the capitals typed.
    d.ganchos.comprador.minusculas = ReglaComprador::Minusculas::Nunca;
    d.ganchos.comprador.atajoSoloPrimeraTanda = true;
    // After the last row of the last tanda the cursor stays.
    d.ganchos.cursor.ultimaFilaAlPote = false;
    // A closed grid still moves the cursor on Enter (it changes nothing).
    d.ganchos.enterConCarreraCerrada = true;
    d.ganchos.invalidacion.marcaComprador = QStringLiteral("INVALIDADO");
    d.ganchos.invalidacion.banderas = {QStringLiteral("invalidado"), QStringLiteral("invalidado2")};
    d.ganchos.invalidacion.sinMarcaTambien = true;
    d.encabezados = {{QStringLiteral("Label3"), QStringLiteral("Label4")},
                     {QStringLiteral("Label5"), QStringLiteral("Label6")},
                     {QStringLiteral("Label7"), QStringLiteral("Label8")},
                     {QStringLiteral("Label10"), QStringLiteral("Label9")}};
    d.prefijoCarrera = QStringLiteral("Carrera:  ");
    // The tanda pools are never rounded (the centre's `redondear` plays no part here).
    d.redondeo = DisenoTablero::Redondeo::Nunca;
    // Zero stands for every tanda, not for none.
    d.casaTandas = 0;
    d.ganchos.poteFinalEntero = false;
    d.ganchos.poteFinalGuarda = false;
    // Refreshing reloads the race on screen and doesn't jump back to the current one.
    d.actualizarVuelveActual = false;
    d.fondoMensaje = QColor(17, 61, 115);
    // The leading :: takes the global colores namespace, so one of the same name inside subasta
    // can't be picked instead.
    d.coloresControles = {{QStringLiteral("Frame_Tablazo"), ::colores::Verde}};
    d.menus = menus4T();
    // The name must match the db_remate entry in the Acciones menu.
    d.comandosExtra = {{QStringLiteral("db_remate"), QStringLiteral("Doblar Subasta")}};
    d.etiquetasExtra = {{QStringLiteral("Label1(2)"), QStringLiteral("Disponible")}};

    DisposicionTablero &p = d.disposicion;
    p.anchoPrincipal = 14655;
    p.altoPrincipal = 10575;
    p.anchoCliente = 15240;
    p.altoCliente = 10620;
    // Same width as the Text_ETI_RET band in lugares4T; change both together.
    p.anchoOverlay = 13695;
    p.marcos = {{QStringLiteral("Frame_ReporteCarrera"), 4815, 3375},
                {QStringLiteral("Frame_Diario"), 4935, 2895},
                {QStringLiteral("Frame_OpenRace"), 6375, 3015},
                {QStringLiteral("Frame_Tablazo"), 7815, 4935, 2760, 2760},
                {QStringLiteral("Frame_Mensaje"), 14655, 10575}};
    // Families by use: the screen's font for Arial and MS Sans Serif, the highlighted one for
    // Times New Roman.
    const QString normal = QStringLiteral("pantalla");
    const QString destacada = QStringLiteral("pantalla_destacada");
    // The first value is the role that places in lugares4T give last, so a new role there needs a
    // font here. Sizes are in points and the flag is bold, which only hipodromo goes without.
    p.fuentes = {{QStringLiteral("numero"), normal, 18, true},
                 {QStringLiteral("caballo"), normal, 15, true},
                 {QStringLiteral("celda"), normal, 18, true},
                 {QStringLiteral("pote"), normal, 21.75, true},
                 {QStringLiteral("hipodromo"), normal, 18, false},
                 {QStringLiteral("encabezado"), destacada, 15.75, true},
                 {QStringLiteral("carrera"), destacada, 18, true},
                 {QStringLiteral("titulo"), destacada, 24, true},
                 {QStringLiteral("estado"), destacada, 12, true},
                 {QStringLiteral("disponible"), destacada, 14.25, true}};
    p.lugares = lugares4T();
    d.botonesReporte = botonesReporte4T();
    d.reportesDosTablas = false;
    d.ganchos.reportes = ReportesCuatroTandas::instalar;
    // Command3 is the Imprimir button of the day-report frame in botonesReporte4T.
    d.hojaDia = hojaDiaDelTablero(VarianteDia::CuatroTandas, QStringLiteral("Command3"));
    // The day reports' prizes are those of the race reports ("PREMIO : ").
    d.premioCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas, int,
                         bool marcas, bool) -> std::optional<Decimal> {
        const auto l = liquidacion4T(centro, filas, marcas);
        return l ? std::optional<Decimal>(l->premio()) : std::nullopt;
    };
    d.pozosLiquidados = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                           bool marcas) -> std::optional<std::vector<Decimal>> {
        // The first row's win speaks for the whole race, and 0 means no result yet. The empty test
        // has to come first, because front() on an empty vector is undefined.
        if (filas.empty() || filas.front().win == 0)
            return std::nullopt;
        const auto l = liquidacion4T(centro, filas, marcas);
        if (!l)
            return std::nullopt;
        return std::vector<Decimal>(l->pozo.begin(), l->pozo.end());
    };
    d.liquidacionCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                              bool marcas, bool) {
        LiquidacionCuatroTandas salida;
        // The rule is built and run in one statement while salida is still alive. Only the rule's
        // return value is passed on; salida is dropped. The braced options go by position: tablaz,
        // poted, marcas.
        return reglaCuatroTandas({centro.tablaz, centro.poted, marcas}, salida)(centro, filas);
    };
    d.poteLiquidado = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                         bool marcas) -> std::optional<Decimal> {
        // Same condition as for the pools, so the settled pot and pools appear together, once
        // there is a result.
        if (filas.empty() || filas.front().win == 0)
            return std::nullopt;
        const auto l = liquidacion4T(centro, filas, marcas);
        return l ? std::optional<Decimal>(l->pote) : std::nullopt;
    };
    // The tablazo's buttons are "Jugar" Command17 and the one-step "VAL" Command16, which
    // only its timer presses: never shown.
    d.renombrados = {{QStringLiteral("Command11"), QStringLiteral("Command17")},
                     {QStringLiteral("Command12"), QStringLiteral("Command16")}};
    // Hidden under its new name: Command12 has become Command16 by the renaming above.
    d.ocultos = {QStringLiteral("Command16")};
    // None of these five names has a place in lugares4T.
    p.sinControles = {QStringLiteral("Label_ec"), QStringLiteral("Btn_Left"),
                      QStringLiteral("Image7"), QStringLiteral("Btn_Right"),
                      QStringLiteral("Image3")};
}

} // namespace subasta
