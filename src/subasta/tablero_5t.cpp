#include "subasta/tablero_5t.h"

#include "subasta/colores_remate.h"
#include "subasta/hoja_dia.h"
#include "subasta/liquidacion_5t.h"
#include "subasta/marcos_5t.h"

namespace subasta {

namespace {

const QColor VerdeTablero(35, 109, 87);

EntradaMenu en(const char *nombre, const QString &caption, const QKeySequence &tecla = {})
{
    return {QLatin1String(nombre), caption, tecla};
}

std::vector<MenuTablero> menus()
{
    return {
        {QStringLiteral("archivo_menu"), QStringLiteral("&Archivo"),
         {en("cal_menu", QStringLiteral("Calculadora")), {},
          en("salirsubasta_menu", QStringLiteral("Salir Subasta"))}},
        {QStringLiteral("acciones_menu"), QStringLiteral("A&cciones"),
         {en("tablazo_menu", QStringLiteral("Tablazo"), Qt::Key_F4),
          en("actualizar", QStringLiteral("Actualizar"), Qt::Key_F5),
          en("dupli_menu", QStringLiteral("Poner Todo  Caballos para la Casa")), {},
          en("ac_menu", QStringLiteral("Abrir Futura Carrera"), Qt::Key_F3),
          en("menu_vac", QStringLiteral("Ver Carrera Anterior"), Qt::Key_F12),
          en("vvc", QStringLiteral("Ver Carrera Actual"), Qt::Key_F2)}},
        {QStringLiteral("reportes_menu"), QStringLiteral("&Reportes"),
         {en("reporte_menu", QStringLiteral("Reporte por Carrera"),
             QKeySequence(Qt::CTRL | Qt::Key_P)),
          en("rpt_dia", QStringLiteral("Reporte del Dia "), QKeySequence(Qt::CTRL | Qt::Key_F)),
          // The players' tickets print with the five-tanda printouts.
          en("tc_menu", QStringLiteral("Tickets Clientes"), Qt::Key_F7)}},
    };
}

// The race and day report frames; their printouts come with the five-tanda reports.
std::vector<EntradaMenu> botonesReporte()
{
    const char *rc = "Frame_ReporteCarrera";
    const char *dia = "Frame_Diario";
    const QString hoja = QStringLiteral("Imprimir Rpt Hoja");
    const QString tickera = QStringLiteral("Rpt Por Tickera");
    return {
        botonReporte(rc, rc, QStringLiteral("REPORTE POR CARRERA")),
        botonReporte(rc, "Combo_Carreras", QStringLiteral("Carrera")),
        botonReporte(rc, "boton_Impresion", hoja),
        botonReporte(rc, "Command4", QStringLiteral("Resumido Con Totales")),
        botonReporte(rc, "Command5", QStringLiteral("Resumido sin Totales")),
        botonReporte(rc, "Command6", tickera),
        botonReporte(rc, "Command7", QStringLiteral("Rpt Tickets")),
        botonReporte(rc, "Command8", QStringLiteral("A Repartir")),
        botonReporte(rc, "Command1", QStringLiteral("Cerrar"), "Cerrar"),
        botonReporte(dia, dia, QStringLiteral("REPORTE DIARIO")),
        botonReporte(dia, "Command3", hoja),
        botonReporte(dia, "Command9", tickera),
        botonReporte(dia, "Command10", QStringLiteral("Rpt Por Tickera Resumido")),
        botonReporte(dia, "Command2", QStringLiteral("Cerrar"), "Cerrar"),
    };
}

} // namespace

std::vector<LlenadoAutomatico> llenado5T(int modo, int)
{
    std::vector<LlenadoAutomatico> r;
    if (modo == 1) {
        // Half the price of tandas 1 and 3 into the next tanda, its buyer left alone; the
        // filled price is stored at once, as the board counts it.
        for (int desde : {0, 2}) {
            LlenadoAutomatico mitad{desde, desde + 1};
            mitad.copiarComprador = false;
            r.push_back(mitad);
        }
    }
    // Tandas 2 to 5: Enter in the price brings the previous tanda's buyer, empty or not; the
    // buyer cell takes the focus next and is stored when left.
    for (int tanda = 1; tanda < 5; ++tanda) {
        LlenadoAutomatico copia{tanda, tanda};
        copia.fuente = tanda - 1;
        copia.conPrecio = false;
        copia.copiarComprador = false;
        copia.compradorConPrecio = true;
        copia.escribirAlInstante = false;
        r.push_back(copia);
    }
    return r;
}

void completarDiseno5T(DisenoTablero &d)
{
    d.prefijoCarrera = QStringLiteral("Carrera:  ");
    d.redondeo = DisenoTablero::Redondeo::Nunca;
    d.preciosConComa = false;
    // F5 reloads the race on screen in the mode the board is in.
    d.actualizarVuelveActual = false;
    d.menus = menus();
    d.botonesReporte = botonesReporte();
    d.reportesDosTablas = false;
    d.hojaDia = hojaDiaDelTablero(VarianteDia::CincoTandas, QStringLiteral("Command3"));
    // The day reports' prizes are the race reports' "PREMIO TOTAL".
    d.premioCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas, int,
                         bool, bool) -> std::optional<Decimal> {
        return premioTotal5T(liquidar5T(centro.tablaz, filas, Variante5T::ConTotales));
    };
    d.liquidacionCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                              bool, bool) {
        Liquidacion5T salida;
        return reglaLiquidacion5T(Variante5T::PorTickera, salida)(centro, filas);
    };
    d.pozosLiquidados = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                           bool) -> std::optional<std::vector<Decimal>> {
        if (filas.empty() || filas.front().win == 0)
            return std::nullopt;
        const Liquidacion5T l = liquidar5T(centro.tablaz, filas, Variante5T::ConTotales);
        return std::vector<Decimal>(l.pozos.begin(), l.pozos.end());
    };
    // Once the race has its result, the pot box and the total show the pot it pays.
    d.poteLiquidado = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                         bool) -> std::optional<Decimal> {
        if (filas.empty() || filas.front().win == 0)
            return std::nullopt;
        return liquidar5T(centro.tablaz, filas, Variante5T::ConTotales).pote;
    };
    for (int c = 1; c <= 16; ++c)
        d.carrerasAbrir << QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
    d.carrerasAbrir << QStringLiteral("00");
    for (int c = 201; c <= 216; ++c)
        d.carrerasAbrir << QString::number(c);
    d.etiquetasExtra = {{QStringLiteral("Label_Disponible"), QStringLiteral("Disponible")}};
    // The column headings by names of their own: Label7 and Label8 are the tablazo's.
    d.encabezados.clear();
    for (int k = 1; k <= 5; ++k)
        d.encabezados.emplace_back(QStringLiteral("Label_Tanda%1").arg(k),
                                   QStringLiteral("Label_Mesa%1").arg(k));

    // Layout in twips: the banner covers the board at 15135 by 10515; the band over a row
    // covers the horse's name and its ten cells.
    DisposicionTablero &l = d.disposicion;
    l.anchoPrincipal = 15135;
    l.altoPrincipal = 10575;
    l.anchoOverlay = 14175;
    l.marcos = {{QStringLiteral("Frame_ReporteCarrera"), 6495, 4095},
                {QStringLiteral("Frame_Diario"), 4695, 2775},
                {QStringLiteral("Frame_OpenRace"), 6375, 3015},
                {QStringLiteral("Frame_Tablazo"), 8175, 4575},
                {QStringLiteral("Frame_Mensaje"), 15135, 10515}};
    // Fonts by role, bold, in the screen's family of the settings (Arial and MS Sans Serif
    // alike): the grid's, then the tablazo's ("EL TABLAZO", "Jugar", "EL GANADOR ES:" at 18
    // points, the horse numbers at 27.75, the number drawn at 36) and the banner's (its title
    // at 27.75, the message at 36).
    const QString pantalla = QStringLiteral("pantalla");
    l.fuentes = fuentesTablero();
    l.fuentes.push_back({QStringLiteral("tablazo"), pantalla, 18, true,
                         {QStringLiteral("Label18"), QStringLiteral("Command17"),
                          QStringLiteral("Label17")}});
    l.fuentes.push_back({QStringLiteral("tablazo_caballo"), pantalla, 27.75, true,
                         {QStringLiteral("Label_Cab_Tab")}});
    l.fuentes.push_back({QStringLiteral("tablazo_ganador"), pantalla, 36, true,
                         {QStringLiteral("Label_Cab_Tab_Win")}});
    l.fuentes.push_back({QStringLiteral("mensaje_titulo"), pantalla, 27.75, true,
                         {QStringLiteral("Text1")}});
    l.fuentes.push_back({QStringLiteral("mensaje"), pantalla, 36, true,
                         {QStringLiteral("Text_Mensaje")}});

    // The tablazo's title, buttons ("Jugar", the hidden one-step "VAL") and winner by this
    // board's names; the two-table board's pictures around the grid are not on this board.
    d.renombrados = {{QStringLiteral("Command11"), QStringLiteral("Command17")},
                     {QStringLiteral("Command12"), QStringLiteral("Command16")},
                     {QStringLiteral("Label7"), QStringLiteral("Label18")},
                     {QStringLiteral("Label8"), QStringLiteral("Label17")}};
    d.ocultos = {QStringLiteral("Command16"), QStringLiteral("Btn_Left"),
                 QStringLiteral("Btn_Right"), QStringLiteral("Image7"), QStringLiteral("Image3"),
                 QStringLiteral("Label_ec")};
    namespace c = colores;
    const QColor verdeVivo = ::colores::VerdeVivo;
    d.coloresControles = {
        {QStringLiteral("Frame_Tablazo"), ::colores::Verde},
        {QStringLiteral("Label18"), c::Amarillo},
        {QStringLiteral("Frame_Win"), verdeVivo},
        {QStringLiteral("Label17"), verdeVivo, c::Invalidado},
        {QStringLiteral("Label_Cab_Tab_Win"), verdeVivo},
        {QStringLiteral("Frame_OpenRace"), ::colores::GrisOscuro},
        {QStringLiteral("Label9"), ::colores::GrisOscuro, c::Blanco},
        {QStringLiteral("Label10"), ::colores::GrisOscuro, c::Blanco},
        {QStringLiteral("Label11"), ::colores::GrisOscuro, c::Blanco},
        {QStringLiteral("Frame_Mensaje"), VerdeTablero},
        {QStringLiteral("Text1"), VerdeTablero, c::Blanco},
        {QStringLiteral("Text_Mensaje"), VerdeTablero, c::Blanco},
    };
    d.fondoMensaje = ::colores::AzulOscuro;

    GanchosTablero &g = d.ganchos;
    g.llenado = llenado5T;
    // Enter in a buyer: "c" or "C" alone is the house; nothing is lower-cased; a closed
    // race's buyers still move the cursor on.
    g.comprador.minusculas = ReglaComprador::Minusculas::Nunca;
    g.comprador.atajoSinMayusculas = true;
    g.enterConCarreraCerrada = true;
    // Enter skips a withdrawn row and an invalidated one, whether the click marked it (2) or
    // the load found it marked (1).
    g.cursor.marcasSaltadas = {1, 2};
    // Invalidating annuls the horse's five tandas and sets both flags; restoring lifts both.
    g.invalidacion.marcaComprador = QStringLiteral("INVALIDADO");
    g.invalidacion.codigo = QStringLiteral("2");
    g.invalidacion.banderas = {QStringLiteral("invalidado"), QStringLiteral("invalidado2")};
    d.casaTandas = 0; // every tanda
    // "REDONDEAR REMATE": the pot is stored when its box is next confirmed or left.
    g.poteFinalEntero = false;
    g.poteFinalGuarda = false;
    // The race frame's settling buttons.
    g.reportes = [](TableroRemate &t, QWidget *ventana) { new ReportesCarrera5T(t, ventana); };
}

} // namespace subasta
