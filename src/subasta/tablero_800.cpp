#include "subasta/tablero_800.h"

#include "subasta/diseno_tablero.h"
#include "subasta/hoja_dia.h"
#include "subasta/liquidacion_800.h"
#include "subasta/regla_dos_tablas.h"
#include "subasta/reportes_800.h"

namespace subasta {

namespace {

// The race report frame (the race sheet, each table's report on the ticket printer and its
// players' tickets) and the day report frame.
std::vector<EntradaMenu> botonesReporte800()
{
    const auto b = [](const char *marco, const char *nombre, const QString &caption,
                      const char *comando = "") {
        return EntradaMenu{QLatin1String(nombre), caption, {}, QLatin1String(comando),
                           QLatin1String(marco)};
    };
    const char *rc = "Frame_ReporteCarrera";
    const char *dia = "Frame_Diario";
    return {b(rc, rc, QStringLiteral("REPORTE POR CARRERA")),
            b(rc, "Combo_Carreras", QStringLiteral("Carrera")),
            b(rc, "boton_Impresion", QStringLiteral("Imprimir Rpt Hoja")),
            b(rc, "Command6", QStringLiteral("Rpt Por Tickera TG")),
            b(rc, "Command8", QStringLiteral("Rpt Por Tickera TP")),
            b(rc, "Command7", QStringLiteral("Tickets TG")),
            b(rc, "Command9", QStringLiteral("Tickets TP")),
            b(rc, "Command1", QStringLiteral("Cerrar"), "Cerrar"),
            b(dia, dia, QStringLiteral("REPORTE DIARIO")),
            b(dia, "Check1", QStringLiteral("Formato 1")),
            b(dia, "Command3", QStringLiteral("Imprimir Rpt Hoja")),
            b(dia, "Command4", QStringLiteral("Rpt Por Tickera TG")),
            b(dia, "Command5", QStringLiteral("Rpt Por Tickera TP")),
            b(dia, "Command2", QStringLiteral("Cerrar"), "Cerrar")};
}

} // namespace

void ajustarTablero800(DisenoTablero &d)
{
    d.pantalla = QStringLiteral("Form_Subasta_2T_800");
    d.vida = DisenoTablero::Vida::Sesion;

    // Keys and captions: the small table on F11, the big one on F9; the race number follows
    // its own caption, and "Ver Carrera Anterior" has its own control name.
    d.teclaTablita = QKeySequence(Qt::Key_F11);
    d.teclaTablaGrande = QKeySequence(Qt::Key_F9);
    d.prefijoCarrera = QStringLiteral("Carrera:  ");
    d.accionCarreraAnterior = QStringLiteral("vvcc");

    // F5 reloads the race on screen in the mode the board is in, and from then on no load
    // creates a race's missing rows.
    d.actualizarSinCrear = true;
    d.actualizarVuelveActual = false;

    // A load shows an open race's state on the table's dark green or dark blue, whatever the
    // centre's mascara; a closed one found by loading the small table shows "CERRADO" on the
    // dark green until the next refresh paints it red.
    d.estadoCargaSinMascara = true;
    d.colorCerradoTablita = d.tabla(0).look[1];

    // Cells: prices and house shares take digits only; a buyer stored as a number of 0 or
    // less shows empty.
    d.preciosConComa = false;
    d.compradorCeroVacio = true;

    // Invalidating writes "INVALIDADO" into the horse's buyers of the table on screen; on
    // schema levels without the marks the horse is wiped all the same, without a mark.
    d.ganchos.invalidacion.marcaComprador = QStringLiteral("INVALIDADO");
    d.ganchos.invalidacion.sinMarcaTambien = true;
    // A closed race's buyers still move the cursor on Enter (nothing else changes them).
    d.ganchos.enterConCarreraCerrada = true;
    // Enter in a buyer of the grid's last row goes to the pot, in either tanda; skipping a
    // withdrawn last row, the first tanda goes on to the second.
    d.ganchos.cursor.trasUltimaFila = {ReglaCursor::AlPoteDesdeUltima,
                                       ReglaCursor::AlPoteDesdeUltima};

    // Layout for an 800x600 screen, in twips: the main frame, the row pitch, the strip over
    // a row and the frames the commands show.
    DisposicionTablero &l = d.disposicion;
    l.anchoPrincipal = 11760;
    l.altoPrincipal = 8280;
    l.altoFila = 405;
    l.anchoOverlay = 10860;
    l.pantallaMinima = QSize(800, 600);
    for (MarcoTablero &m : l.marcos) {
        if (m.nombre == QLatin1String("Frame_ReporteCarrera"))
            m = {m.nombre, 6615, 2655};
    }
    l.marcos.push_back({QStringLiteral("Frame_Mensaje"), 11655, 7965});
    for (FuenteTablero &f : l.fuentes)
        f.puntos = f.puntos * 3 / 4;

    // Its own report frames: the race sheet goes to the viewer, each table's race report to
    // the ticket printer.
    d.botonesReporte = botonesReporte800();
    d.reportesDosTablas = false;
    d.ganchos.reportes = reportesTablero800;
    d.hojaDia = hojaDiaDelTablero(VarianteDia::DosTablas, QStringLiteral("Command3"));
    // The day reports' prizes and gains are those of "Rpt Por Tickera TG" and "TP".
    d.premioCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                         int tabla, bool marcas, bool redondear) {
        return premioTablaDosTablas(centro, filas, tabla, hoja800(tabla).regla, marcas,
                                    redondear);
    };
    d.gananciaCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                           int tabla, bool marcas, bool redondear) {
        return premioTablaDosTablas(centro, filas, tabla, hoja800(tabla).regla, marcas,
                                    redondear, &CifrasHoja::ganancia);
    };
    d.liquidacionCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                              bool marcas, bool redondear) {
        return escrituraDosTablas(centro, filas, {hoja800(0).regla, hoja800(1).regla}, marcas,
                                  redondear);
    };
}

} // namespace subasta
