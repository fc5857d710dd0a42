#include "subasta/tablero_int.h"

#include "subasta/diseno_tablero.h"
#include "subasta/hoja_dia.h"
#include "subasta/impresos_int.h"
#include "subasta/regla_dos_tablas.h"
#include "subasta/tablazo.h"

#include <cmath>

namespace subasta {

namespace {

// A colour as the old screens store it: 0x00BBGGRR.
QColor colorVB(unsigned valor)
{
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

const QColor Gris = colorVB(0xE0E0E0);
const QColor Azul = colorVB(0x733D11);
const QColor Verde = colorVB(0x576D23);

// The row numbers' background and text, "1" to "16". On the bright green of "5" and "12" and
// the orange of "13" white cannot be read: their digits are black.
void coloresNumero(DisenoTablero &d)
{
    const unsigned numeros[16][2] = {
        {0x0000FF, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0xFF0000, 0xFFFFFF}, {0x00FFFF, 0x000000},
        {0x00FF00, 0x000000}, {0x000000, 0xFFFFFF}, {0x0080FF, 0x000000}, {0x80C0FF, 0x000000},
        {0x808000, 0xFFFFFF}, {0xC000C0, 0xFFFFFF}, {0x808080, 0xFFFFFF}, {0x00FF00, 0x000000},
        {0x0080FF, 0x000000}, {0x0040C0, 0xFFFFFF}, {0x808080, 0xFFFFFF}, {0x004080, 0xFFFFFF}};
    d.coloresNumero.clear();
    for (const auto &[fondo, texto] : numeros)
        d.coloresNumero.emplace_back(colorVB(fondo), colorVB(texto));
}

// The labels each look paints on its own; the tanda headings keep their green on the
// TABLITA, in black, which reads on it. The racecourse's name sits on the race caption's
// colour, where it can be read.
std::vector<ColorControl> coloresControles()
{
    const QColor azulMesa = colorVB(0x925E10);
    const QColor verdeTanda = colorVB(0x00FF00);
    std::vector<ColorControl> l;
    const auto porLook = [&](const char *n, const QColor &grande, const QColor &tablita,
                             const QColor &texto = {}) {
        l.push_back({QLatin1String(n), grande, texto, true, tablita});
    };
    for (const char *n : {"Label1(0)", "Label2", "Label_Barner(1)", "Label_carrera",
                          "Label_Hipodromo"})
        porLook(n, Verde, Azul);
    for (const char *n : {"Label3", "Label5"})
        porLook(n, verdeTanda, QColor(), Qt::black);
    for (const char *n : {"Label4", "Label6", "Label_Barner(0)"})
        porLook(n, azulMesa, Azul);
    return l;
}

// What "Abrir Futura Carrera" offers before a racecourse is chosen.
QStringList carrerasFijas()
{
    QStringList c;
    for (int n = 1; n <= 16; ++n)
        c << QString::number(n).rightJustified(2, u'0');
    c << QStringLiteral("00");
    for (int n = 201; n <= 216; ++n)
        c << QString::number(n);
    return c;
}

// The race and day report frames: their heading, the race box, the printouts of each table
// and their "Cerrar".
std::vector<EntradaMenu> botonesReporte()
{
    const QString rc = QStringLiteral("Frame_ReporteCarrera");
    const QString dia = QStringLiteral("Frame_Diario");
    const auto en = [](const QString &marco, const char *nombre, const char *caption,
                       const char *comando = "") {
        return EntradaMenu{QLatin1String(nombre), QString::fromUtf8(caption), {},
                           QLatin1String(comando), marco};
    };
    return {en(rc, "Frame_ReporteCarrera", "REPORTE POR CARRERA"),
            en(rc, "Combo_Carreras", "Carrera"),
            en(rc, "boton_Impresion", "Imprimir Rpt Hoja"),
            en(rc, "Command6", "Rpt Por Tickera TG"),
            en(rc, "Command10", "Rpt Por Tickera TP"),
            en(rc, "Command_rpt_resumido", "Por Tickera Resumido TG"),
            en(rc, "Command8", "Por Tickera Resumido TP"),
            en(rc, "Command7", "Tickets TG"),
            en(rc, "Command9", "Tickets TP"),
            en(rc, "Command1", "Cerrar", "Cerrar"),
            en(dia, "Frame_Diario", "REPORTE DIARIO"),
            en(dia, "Check1", "Formato 1"),
            en(dia, "Command3", "Imprimir Rpt Hoja"),
            en(dia, "Command4", "Rpt Por Tickera TG"),
            en(dia, "Command5", "Rpt Por Tickera TP"),
            en(dia, "Command2", "Cerrar", "Cerrar")};
}

} // namespace

QColor colorTituloTablazoINT()
{
    // Rounded to the nearest, a half to the even one (the default rounding mode).
    const int k = int(std::nearbyint(azarTablero().generateDouble() * 15));
    return QColor::fromRgb(qBound(0, k, 15), 0, 0);
}

void completarDisenoINT(DisenoTablero &d)
{
    d.pantalla = QStringLiteral("Form_SubastaINT_2T");
    d.titulo = QStringLiteral("Remate Internacional");
    d.filas = 16;
    for (TablaTablero &t : d.tablas)
        t.look[0] = t.look[1] = t.chica ? Azul : Gris;
    d.look = DisenoTablero::Look::Fijo;
    d.formatoTotal = DisenoTablero::Formato::Dolares;
    d.redondeo = DisenoTablero::Redondeo::Centro;
    d.redondeoNeto = true;
    d.vida = DisenoTablero::Vida::Sesion;
    coloresNumero(d);
    d.coloresControles = coloresControles();
    d.colorCerradoTablita = Verde;
    d.prefijoCarrera = QStringLiteral("Carrera:  ");
    d.captionTotal = QStringLiteral("Total");
    d.carrerasAbrir = carrerasFijas();

    // F5 reloads the race on screen in the mode the board is in (a chosen race stays) and
    // leaves the TABLITA's colours until the big table's look is asked for.
    d.actualizarVuelveActual = false;
    d.actualizarConLook = false;
    // The house-share frame is always offered.
    d.tablaCasaSiempre = true;

    // Frames the commands show, in twips: the house shares and the tablazo at its place.
    for (MarcoTablero &m : d.disposicion.marcos) {
        if (m.nombre == QLatin1String("Frame_TablaCasa"))
            m = {m.nombre, 3735, 7695};
        else if (m.nombre == QLatin1String("Frame_Tablazo"))
            m = {m.nombre, 7815, 4935, 2760, 2760};
        else if (m.nombre == QLatin1String("Frame_ReporteCarrera"))
            m = {m.nombre, 6615, 2655};
        else if (m.nombre == QLatin1String("Frame_Diario"))
            m = {m.nombre, 6255, 2415};
    }
    // Its report frames and their printouts.
    d.botonesReporte = botonesReporte();
    d.reportesDosTablas = false;
    d.hojaDia = hojaDiaDelTablero(VarianteDia::DosTablas, QStringLiteral("Command3"));
    // The day reports' prizes and gains are those of the race printouts of each table.
    d.premioCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                         int tabla, bool marcas, bool redondear) {
        return premioTablaDosTablas(centro, filas, tabla, reglaInternacional(), marcas,
                                    redondear);
    };
    d.gananciaCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                           int tabla, bool marcas, bool redondear) {
        return premioTablaDosTablas(centro, filas, tabla, reglaInternacional(), marcas,
                                    redondear, &CifrasHoja::ganancia);
    };
    d.liquidacionCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                              bool marcas, bool redondear) {
        return escrituraDosTablas(centro, filas, {reglaInternacional(), reglaInternacional()},
                                  marcas, redondear);
    };
    // Neither the arrows between races nor the refresh picture are on this board.
    d.ocultos = {QStringLiteral("Btn_Left"), QStringLiteral("Btn_Right"),
                 QStringLiteral("Image7")};

    GanchosTablero &g = d.ganchos;
    // A closed race's buyers keep their text and are not copied; Enter still moves on.
    g.enterConCarreraCerrada = true;
    // "REDONDEAR REMATE": the amount taken whole, a half to the even neighbour.
    g.poteFinalMitadPar = true;
    g.colorTituloTablazo = colorTituloTablazoINT;
    g.reportes = instalarImpresosINT;
}

} // namespace subasta
