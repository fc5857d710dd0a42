#include "subasta/tablero_3t.h"

#include "plataforma/ajustes.h"
#include "subasta/hoja_dia.h"
#include "subasta/liquidacion_3t.h"
#include "subasta/reportes_3t.h"
#include "subasta/tablero.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace subasta {

namespace {

const QColor VerdeOscuro(35, 109, 87);
const QColor AzulOscuro(17, 61, 115);

EntradaMenu separador()
{
    return {};
}

EntradaMenu en(const char *nombre, const QString &caption, const QKeySequence &tecla = {},
               const char *comando = "")
{
    return {QLatin1String(nombre), caption, tecla, QLatin1String(comando)};
}

EntradaMenu boton(const char *marco, const char *nombre, const QString &caption,
                  bool oculto = false, const char *comando = "")
{
    return {QLatin1String(nombre), caption, {}, QLatin1String(comando), QLatin1String(marco),
            oculto};
}

std::vector<MenuTablero> menus()
{
    const QString q = QStringLiteral("\"");
    return {
        {QStringLiteral("Archivo_menu"), QStringLiteral("Archivo"),
         {en("cal_menu", QStringLiteral("Calculadora")), separador(),
          en("salirsubasta_menu", QStringLiteral("Salir Subasta"))}},
        {QStringLiteral("acciones_menu"), QStringLiteral("Acciones"),
         {en("tablazo_menu", QStringLiteral("Tablazo"), Qt::Key_F7),
          en("actualizar", QStringLiteral("Actualizar"), Qt::Key_F5),
          en("dupli_menu", QStringLiteral("Poner todos los caballos  para la casa")),
          separador(),
          en("tb3a", QStringLiteral("Activar ") + q + QStringLiteral("Tercera Tabla Automatica")
                         + q,
             Qt::Key_F8),
          en("df8", QStringLiteral("Desactivar ") + q
                        + QStringLiteral("Tercera Tabla Automatica ")),
          separador(),
          en("amo",
             QStringLiteral("Activar ") + q + QStringLiteral("Todas las Tandas al Mismo Precio")
                 + q + u' ',
             QKeySequence(Qt::CTRL | Qt::Key_F4)),
          en("cf4no", QStringLiteral("Desativar ") + q
                          + QStringLiteral("Todas las Tandas al Mismo Precio") + q + u' '),
          separador(),
          en("vertablatita_menu", QStringLiteral("Ver Tablita"), Qt::Key_F9),
          en("vtg_menu", QStringLiteral("Ver Tabla Grande"), Qt::Key_F11),
          separador(),
          en("abrir_menu", QStringLiteral("Abrir Futura Carrera"), Qt::Key_F3, "ac_menu"),
          en("vvcc", QStringLiteral("Ver Carrera Anterior"), Qt::Key_F12, "menu_vac"),
          en("vvc", QStringLiteral("Ver Carrera Actual"), Qt::Key_F2)}},
        {QStringLiteral("reportes_menu"), QStringLiteral("Reportes"),
         {en("reporte_menu", QStringLiteral("Reporte de la Carrera "),
             QKeySequence(Qt::CTRL | Qt::Key_P)),
          en("rpt_dia", QStringLiteral("Reporte del Dia"), QKeySequence(Qt::CTRL | Qt::Key_F))}},
    };
}

// The two report frames; the race printouts are attached by Reportes3T.
std::vector<EntradaMenu> botonesReporte()
{
    const char *rc = "Frame_ReporteCarrera";
    const char *dia = "Frame_Diario";
    return {
        boton(rc, rc, QStringLiteral("REPORTE POR CARRERA")),
        boton(rc, "Combo_Carreras", QStringLiteral("Carrera")),
        boton(rc, "Frame1", QStringLiteral("Tabla Grande")),
        boton("Frame1", "Command_rpt_resumido", QStringLiteral("Por Tickera Resumido")),
        boton("Frame1", "Command6", QStringLiteral("Por Tickera ")),
        boton("Frame1", "Command7", QStringLiteral("Tickets")),
        boton("Frame1", "Command8", QStringLiteral("A Repartir")),
        boton(rc, "Frame2", QStringLiteral("Tabla Pequeña")),
        boton("Frame2", "Command10", QStringLiteral("Por Tickera")),
        boton("Frame2", "Command11", QStringLiteral("Por Tickera Resumido")),
        boton("Frame2", "Command4", QStringLiteral("A Repartir")),
        boton("Frame2", "Command5", QStringLiteral(" Tickets")),
        boton(rc, "boton_Impresion", QStringLiteral("Por Hoja Grande")),
        boton(rc, "Command12", QStringLiteral("Por Hoja Grande")),
        boton(rc, "Command1", QStringLiteral("Cerrar"), false, "Cerrar"),
        boton(dia, dia, QStringLiteral("REPORTE DIARIO")),
        boton(dia, "Check1", QStringLiteral("Formato 1"), true),
        boton(dia, "boton_ImpresionFinal", QStringLiteral("Imprimir Rpt Hoja")),
        boton(dia, "Command3", QStringLiteral("Imprimir Rpt Hoja"), true),
        boton(dia, "Command13", QStringLiteral("Por Tickera Tabla Pequeña")),
        boton(dia, "Command14", QStringLiteral("Por Tickera Resumido")),
        boton(dia, "Command15", QStringLiteral("Por Tickera Resumido")),
        boton(dia, "Command9", QStringLiteral("Por Tickera Tabla Grande")),
        boton(dia, "Command2", QStringLiteral("Cerrar"), false, "Cerrar"),
    };
}

void comando3T(TableroRemate &tablero, const QString &nombre)
{
    // The switches take effect at once; a file that cannot be written keeps them for the
    // board's life.
    if (const auto i = interruptoresDelMenu(nombre)) {
        tablero.interruptores() = *i;
        escribirMD4(rutaMD4(), *i);
    }
}

} // namespace

std::vector<LlenadoAutomatico> llenado3T(int modo, int tabla, InterruptoresEstacion i)
{
    const bool grande = tabla == 0;
    std::vector<LlenadoAutomatico> r;
    if (modo == 1) {
        // Half the price into the next tanda, the buyer with it.
        r.push_back({0, 1, true, true, true});
        if (grande && i.tercera == 1) {
            // The third tanda at half the second's price, with its buyer.
            LlenadoAutomatico tercera{0, 2, true, true, true};
            tercera.fuente = 1;
            tercera.compradorConPrecio = true;
            tercera.ceroSinPrecio = true;
            r.push_back(tercera);
        }
        if (grande)
            r.push_back({1, 2, true, true, true});
    } else if (i.mismo == 1) {
        r.push_back({0, 1, false, true, true});
        if (grande)
            r.push_back({0, 2, false, true, true});
    }
    return r;
}

QString rutaMD4()
{
    return QDir(Ajustes::instancia().texto(QStringLiteral("estacion/carpeta")))
        .filePath(QStringLiteral("MD4.bin"));
}

InterruptoresEstacion leerMD4(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> partes = f.readLine(64).trimmed().split(',');
    if (partes.size() != 2)
        return {};
    bool ok1 = false;
    bool ok2 = false;
    const int tercera = partes[0].trimmed().toInt(&ok1);
    const int mismo = partes[1].trimmed().toInt(&ok2);
    if (!ok1 || !ok2)
        return {};
    return {tercera, mismo};
}

bool escribirMD4(const QString &ruta, InterruptoresEstacion i)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QStringLiteral("%1,%2\r\n").arg(i.tercera).arg(i.mismo).toLatin1());
    return f.commit();
}

std::optional<InterruptoresEstacion> interruptoresDelMenu(const QString &menu)
{
    if (menu == QLatin1String("tb3a"))
        return InterruptoresEstacion{1, 0};
    if (menu == QLatin1String("amo"))
        return InterruptoresEstacion{0, 1};
    if (menu == QLatin1String("df8") || menu == QLatin1String("cf4no"))
        return InterruptoresEstacion{0, 0};
    return std::nullopt;
}

void completarDiseno3T(DisenoTablero &d)
{
    TablaTablero grande;
    grande.tandas = {{1, 1}, {2, 2}, {3, 3}};
    TablaTablero chica;
    // Tandas 4 and 5 take the deductions their settlement takes, Remate_tablaz1 and
    // Remate_tablaz2; the covered third column keeps the third's.
    chica.tandas = {{4, 1}, {5, 2}, {0, 3}};
    chica.chica = true;
    for (TablaTablero *t : {&grande, &chica}) {
        t->conTablaCasa = false;
        t->look[0] = t->look[1] = t == &grande ? VerdeOscuro : AzulOscuro;
    }
    d.tablas = {grande, chica};
    d.preciosRetiro = d.columnasPrecio();
    d.compradoresRetiro = d.columnasComprador();
    // "::.. SUBASTA HÍPICA ..::  " and " C.H. " before the centre's name.
    d.titulo = QStringLiteral("::.. SUBASTA HÍPICA ..:: ");
    d.tituloConCentro = true;
    d.prefijoCarrera = QStringLiteral("Carrera:  ");
    d.captionTotal = QStringLiteral("TOTAL ");
    d.look = DisenoTablero::Look::Fijo;
    d.vida = DisenoTablero::Vida::Apertura;
    d.formatoTotal = DisenoTablero::Formato::Plano;
    d.redondeo = DisenoTablero::Redondeo::Centro;
    // Either table's load reads the centre's automatic mode and rounding; the price cells
    // take whole amounts, digits only.
    d.tablitaConModos = true;
    d.preciosConComa = false;
    d.restaura = 1; // the main window's timer
    d.disposicion.altoFila = 600;
    // Under the grid's taller rows the totals and the pot take a smaller figure, so that the
    // board keeps to its frame.
    for (FuenteTablero &f : d.disposicion.fuentes) {
        if (f.rol == QLatin1String("pote"))
            f.puntos = 15;
    }
    d.disposicion.marcos = {{QStringLiteral("Frame_ReporteCarrera"), 6615, 3735},
                            {QStringLiteral("Frame_Diario"), 5775, 3015},
                            {QStringLiteral("Frame_OpenRace"), 6375, 3255},
                            {QStringLiteral("Frame_Tablazo"), 8175, 4575}};
    d.menus = menus();
    for (int c = 1; c <= 16; ++c)
        d.carrerasAbrir << QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
    d.carrerasAbrir << QStringLiteral("00");
    for (int c = 201; c <= 216; ++c)
        d.carrerasAbrir << QString::number(c);
    d.botonesReporte = botonesReporte();
    d.reportesDosTablas = false;
    d.hojaDia =
        hojaDiaDelTablero(VarianteDia::TresTandas, QStringLiteral("boton_ImpresionFinal"));
    // The day reports' prizes are those of each table's race reports.
    d.premioCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                         int tabla, bool, bool) -> std::optional<Decimal> {
        return liquidar3T(filas, tabla == 0 ? tablaGrande3T() : tablaChica3T(), centro.tablaz)
            .premio;
    };
    d.liquidacionCarrera = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                              bool, bool) {
        LiquidacionCentro l = montosDeAmbasTablas(centro, filas);
        l.montoCasa = liquidar3T(filas, tablaGrande3T(), centro.tablaz).montoCasa;
        l.montoCasa2 = liquidar3T(filas, tablaChica3T(), centro.tablaz).montoCasa;
        return l;
    };
    // Once the race has its result, the big table shows the pools its settlement pays, which
    // never rounds the commission.
    d.pozosLiquidados = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                           bool) -> std::optional<std::vector<Decimal>> {
        if (filas.empty() || filas.front().win == 0)
            return std::nullopt;
        return liquidar3T(filas, tablaGrande3T(), centro.tablaz).pozo;
    };
    // The small table likewise, from its settlement.
    d.pozosLiquidadosChica = [](const CentroRemate &centro, const std::vector<FilaRemate> &filas,
                                bool) -> std::optional<std::vector<Decimal>> {
        if (filas.empty() || filas.front().win == 0)
            return std::nullopt;
        return liquidar3T(filas, tablaChica3T(), centro.tablaz).pozo;
    };
    // The tablazo's buttons are "Jugar" Command17 and the hidden one-step "VAL" Command16;
    // the two-table board's pictures around the grid are not on this board.
    d.renombrados = {{QStringLiteral("Command11"), QStringLiteral("Command17")},
                     {QStringLiteral("Command12"), QStringLiteral("Command16")}};
    d.ocultos = {QStringLiteral("Command16"), QStringLiteral("Btn_Left"),
                 QStringLiteral("Btn_Right"), QStringLiteral("Image7"), QStringLiteral("Image3"),
                 QStringLiteral("Label_ec")};

    GanchosTablero &g = d.ganchos;
    g.llenadoEstacion = llenado3T;
    // Enter in a buyer: "c" or "C" alone is the house; nothing is lower-cased.
    g.comprador.minusculas = ReglaComprador::Minusculas::Nunca;
    g.comprador.atajoSinMayusculas = true;
    // Past the last row: the pot from the first tanda, the third's first price from the
    // second, and the third stays.
    g.cursor.trasUltimaFila = {ReglaCursor::AlPote, 2, ReglaCursor::SeQueda};
    // Invalidating annuls the horse in all five tandas and marks it retirado = 2.
    g.invalidacion.marcaComprador = QStringLiteral("INVALIDADO");
    g.invalidacion.porRetirado = true;
    g.invalidacion.limpiaTablaCasa = false;
    g.invalidacion.todasLasTablas = true;
    g.invalidacion.codigo = QStringLiteral("2");
    g.alAbrir = [](TableroRemate &t) { t.interruptores() = leerMD4(rutaMD4()); };
    g.comando = comando3T;
    g.reportes = [](TableroRemate &tablero, QWidget *principal) {
        new Reportes3T(*principal, tablero);
    };
    g.poteFinalEntero = false;
    g.poteFinalGuarda = false;
}

} // namespace subasta
