// The board's commands around the grid: commission change, calculator, every horse to the
// house, minimum pay-out, tablazo draw, race navigation and opening, invalidating a horse,
// rounding the race total and the message banner.
#include "subasta/form_subasta.h"

#include "core/centrar.h"
#include "core/comandos.h"
#include "core/lectura_numeros.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/error.h"
#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"
#include "subasta/colores_remate.h"
#include "subasta/controles_tablero.h"
#include "subasta/pago_minimo.h"
#include "subasta/porcentaje_remate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QProcess>
#include <QScreen>

#include <algorithm>
#include <functional>

namespace subasta {

namespace {

using dialogos::Botones;
using dialogos::Icono;
using dialogos::Respuesta;

using colores::Blanco;
using colores::Resaltado;

// The board's pictures are 480 twips square; a close picture in a frame's corner is smaller.
constexpr int LadoImagen = twips(480);
constexpr int LadoCerrar = 16;

bool confirmar(const QString &pregunta)
{
    return dialogos::MsgBox(pregunta, Botones::SiNo, QStringLiteral("confirmar"), Icono::Pregunta,
                            dialogos::PorDefectoSi)
           == Respuesta::Si;
}

// A picture that acts on a click and looks pressed while the button is held: the desktop's
// icon of that name, with the tooltip that says what it does.
class Imagen : public QLabel
{
public:
    Imagen(const QString &nombre, const QString &tip, const QString &tema,
           QStyle::StandardPixmap propio, QWidget *padre, int lado = LadoImagen)
        : QLabel(padre)
    {
        setObjectName(nombre);
        setToolTip(tip);
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
        ponerDibujo(this, tema, propio, lado);
    }

protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        setFrameShape(QFrame::Box);
        QLabel::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        setFrameShape(QFrame::NoFrame);
        QLabel::mouseReleaseEvent(e);
    }
};

} // namespace

// ---- Construction -----------------------------------------------------------------------

void Form_Subasta::construirImagenes(int fila, int columnas)
{
    auto *grid = static_cast<QGridLayout *>(m_principal->layout());
    auto *fila_ = new QHBoxLayout;
    fila_->setSpacing(LadoImagen / 4);
    struct Dibujo
    {
        const char *nombre;
        const char *tip;
        const char *tema;
        QStyle::StandardPixmap propio;
        std::function<void()> accion; // empty: the board's reports wire it
    };
    const Dibujo dibujos[] = {
        {"Btn_Left", "Carrera Anterior", "go-previous", QStyle::SP_ArrowBack,
         [this] { Btn_Left_Click(); }},
        {"Image7", "Actualizar", "view-refresh", QStyle::SP_BrowserReload,
         [this] { Act_Remate(); }},
        {"Btn_Right", "Carrera Siguiente", "go-next", QStyle::SP_ArrowForward,
         [this] { Btn_Right_Click(); }},
        {"Image2", "Calculadora", "accessories-calculator", QStyle::SP_ComputerIcon,
         [this] { cal_menu_Click(); }},
        // The race's settlement printout belongs to the board's reports.
        {"Image3", "Reporte de la Carrera", "document-print", QStyle::SP_FileIcon, {}},
    };
    for (const Dibujo &d : dibujos) {
        auto *i = new Imagen(QLatin1String(d.nombre), QString::fromUtf8(d.tip),
                             QLatin1String(d.tema), d.propio, m_principal);
        fila_->addWidget(i);
        if (d.accion)
            connect(new Pulsable(i), &Pulsable::Click, this, d.accion);
    }
    fila_->addStretch();
    grid->addLayout(fila_, fila, 0, 1, columnas);
}

void Form_Subasta::construirMarcos()
{
    // Opening a future race.
    m_frameOpenRace = marcoDiseno(QStringLiteral("Frame_OpenRace"), 6375, 3015);
    auto *g = new QGridLayout(m_frameOpenRace);
    g->addWidget(etiquetaCentrada(QStringLiteral("Label9"), QStringLiteral("Abrir Carrera"),
                                  m_frameOpenRace),
                 0, 0, 1, 2);
    auto *cerrar = new Imagen(QStringLiteral("Image4"), QStringLiteral("Cerrar"),
                              QStringLiteral("window-close"), QStyle::SP_DialogCloseButton,
                              m_frameOpenRace, LadoCerrar);
    g->addWidget(cerrar, 0, 2);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label10"), QStringLiteral("Hipodromo"),
                                  m_frameOpenRace),
                 1, 0);
    m_comboHipodromo = new ComboBox(QStringLiteral("Combo_Hipodromo"), m_frameOpenRace);
    m_comboHipodromo->setEditable(false);
    g->addWidget(m_comboHipodromo, 1, 1, 1, 2);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label11"), QStringLiteral("Carrera"),
                                  m_frameOpenRace),
                 2, 0);
    m_comboCarrera = new ComboBox(QStringLiteral("Combo_C_hip"), m_frameOpenRace);
    m_comboCarrera->addItems(m_diseno.carrerasAbrir);
    g->addWidget(m_comboCarrera, 2, 1, 1, 2);
    auto *abrir = new CommandButton(QStringLiteral("Bton_AbriC"), QStringLiteral("Abrir"),
                                    m_frameOpenRace);
    g->addWidget(abrir, 3, 1);
    connect(new Pulsable(cerrar), &Pulsable::Click, m_frameOpenRace, &QWidget::hide);
    alEnfocar(m_comboHipodromo, [this] { Combo_Hipodromo_GotFocus(); });
    connect(m_comboHipodromo, &QComboBox::activated, this, &Form_Subasta::Combo_Hipodromo_Click);
    connect(abrir, &QPushButton::clicked, this, &Form_Subasta::Bton_AbriC_Click);

    // The tablazo draw.
    m_frameTablazo = marcoDiseno(QStringLiteral("Frame_Tablazo"), 8175, 4575);
    pintarFondoYTexto(m_frameTablazo, Blanco);
    auto *t = new QGridLayout(m_frameTablazo);
    m_tituloTablazo = etiquetaCentrada(QStringLiteral("Label7"), QStringLiteral("EL TABLAZO"),
                                       m_frameTablazo);
    const int ultimaColumna = std::max(7, (m_diseno.filas + 1) / 2 - 1);
    t->addWidget(m_tituloTablazo, 0, 0, 1, ultimaColumna - 1);
    auto *cerrarTablazo = new Imagen(QStringLiteral("Image6"), QStringLiteral("Cerrar"),
                                     QStringLiteral("window-close"), QStyle::SP_DialogCloseButton,
                                     m_frameTablazo, LadoCerrar);
    t->addWidget(cerrarTablazo, 0, ultimaColumna);
    // One label per row of the grid, in two lines.
    const int porLinea = (m_diseno.filas + 1) / 2;
    for (int k = 0; k < m_diseno.filas; ++k) {
        QLabel *l = etiquetaCentrada(nombreEnArreglo("Label_Cab_Tab", k), QString::number(k + 1),
                                     m_frameTablazo);
        l->setAutoFillBackground(true);
        pintarFondo(l, Blanco);
        t->addWidget(l, 1 + k / porLinea, k % porLinea);
        m_caballosTablazo << l;
    }
    m_sorteo = SorteoTablazo(int(m_caballosTablazo.size()));
    auto *jugar = new CommandButton(QStringLiteral("Command11"), QStringLiteral("Jugar"),
                                    m_frameTablazo);
    auto *val = new CommandButton(QStringLiteral("Command12"), QStringLiteral("VAL"),
                                  m_frameTablazo);
    t->addWidget(jugar, 3, 0, 1, 2);
    t->addWidget(val, 3, 2);
    m_frameWin = marcoNombrado(QStringLiteral("Frame_Win"), m_frameTablazo);
    auto *w = new QHBoxLayout(m_frameWin);
    w->addWidget(etiquetaCentrada(QStringLiteral("Label8"), QStringLiteral("EL GANADOR ES:"),
                                  m_frameWin));
    m_ganadorTablazo = etiquetaCentrada(QStringLiteral("Label_Cab_Tab_Win"), QStringLiteral("0"),
                                        m_frameWin);
    w->addWidget(m_ganadorTablazo);
    m_frameWin->hide();
    t->addWidget(m_frameWin, 3, 3, 1, ultimaColumna - 2);
    connect(jugar, &QPushButton::clicked, this, &Form_Subasta::Command11_Click);
    connect(val, &QPushButton::clicked, this, &Form_Subasta::Command12_Click);
    connect(new Pulsable(cerrarTablazo), &Pulsable::Click, this, [this] {
        m_frameTablazo->hide();
        m_timer5->setEnabled(false);
    });

    // The centre's message to the public while the race is closed.
    m_frameMensaje = marcoDiseno(QStringLiteral("Frame_Mensaje"), 14655, 10515);
    auto *m = new QGridLayout(m_frameMensaje);
    m_textoAtencion = new TextBox(QStringLiteral("Text1"), m_frameMensaje);
    m_textoAtencion->setText(QStringLiteral("ATENCIÓN PUBLICO APOSTADOR"));
    m_textoAtencion->setReadOnly(true);
    m_textoAtencion->setAlignment(Qt::AlignCenter);
    // The message in the boards' large print, wrapped to the banner's width.
    const QFont grande = fuenteDe(Ajustes::instancia().fuente("pantalla"), 26.25, true);
    m_textoAtencion->setFont(grande);
    m_textoMensaje = etiquetaCentrada(QStringLiteral("Text_Mensaje"), QString(), m_frameMensaje);
    m_textoMensaje->setFont(grande);
    m_textoMensaje->setWordWrap(true);
    auto *cerrarMensaje = new Imagen(QStringLiteral("Image5"), QStringLiteral("Cerrar"),
                                     QStringLiteral("window-close"), QStyle::SP_DialogCloseButton,
                                     m_frameMensaje, LadoCerrar);
    m->addWidget(m_textoAtencion, 0, 0);
    m->addWidget(cerrarMensaje, 0, 1);
    m->addWidget(m_textoMensaje, 1, 0, 1, 2);
    connect(new Pulsable(cerrarMensaje), &Pulsable::Click, this, &Form_Subasta::Image5_Click);
}

// ---- Commission change and every horse to the house -------------------------------------

// The pools after a commission change follow the same rule as a load of the race: the board
// shows what the settlement and a reload will show.
void Form_Subasta::Calcular_Tabla1()
{
    recalcularPozo(0);
}

void Form_Subasta::Calcular_Tabla2()
{
    recalcularPozo(1);
}

void Form_Subasta::cpm_Click()
{
    if (!confirmar(QStringLiteral(" ¿Quiere cambiar el porcentaje del remate?")))
        return;
    // The watching level changes nothing, the centre's commission included.
    if (!m_tablero.puedeEscribir())
        return;
    const QString clave = dialogos::InputBox(QStringLiteral("Ingrese la clave de seguridad "),
                                             QStringLiteral("Seguridad del Sistema"), QString(),
                                             true);
    ContextoRemate &ctx = m_tablero.contexto();
    try {
        // Only a manager's password of the centre authorises; anything else ends quietly.
        if (!porcentaje_remate::autorizado(ctx.servidor(), ctx.grupo, clave))
            return;
        const QString texto = dialogos::InputBox(QStringLiteral("Ingrese el porcentaje del remate "),
                                                 QStringLiteral("Cambio de Porcentaje"));
        if (texto.isNull())
            return;
        const std::optional<Decimal> porcentaje = porcentaje_remate::leer(texto);
        if (!porcentaje) {
            dialogos::MsgBox(QStringLiteral("EL PORCENTAJE DEBE SER UN NUMERO ENTRE 0 Y 100"),
                             Botones::Aceptar, QStringLiteral("Cambio de Porcentaje"),
                             Icono::Critico);
            return;
        }
        m_tablero.cambiarPorcentaje(*porcentaje);
    } catch (const odbc::ErrorBD &) {
        return;
    }
    // Every tanda of the table on screen, then the total.
    for (int k = 0; k < int(m_totales.size()); ++k)
        recalcularPozo(k);
    Calcular();
    dialogos::MsgBox(QStringLiteral("Los cambios se han hecho con exito"), Botones::Aceptar,
                     QStringLiteral("Modificacion de Parametros"), Icono::Informacion);
}

void Form_Subasta::dupli_menu_Click()
{
    if (!confirmar(QStringLiteral(
            " ¿Esta usted seguro de querer poner todos los caballos para la casa?")))
        return;
    // The rows of the race on screen, while it is open: stored at once, in one statement, as
    // every other fill of the board is.
    if (m_tablero.estado().Subasta_cerrada == 1)
        return;
    guardarCeldaActiva();
    const int tabla = m_tablero.estado().Subasta_tablita;
    const int tandas = m_diseno.casaTandas > 0 ? m_diseno.casaTandas : m_diseno.tandas();
    std::vector<int> columnas;
    for (int tanda = 0; tanda < tandas; ++tanda) {
        if (!m_diseno.cubierta(tabla, tanda))
            columnas.push_back(tanda);
    }
    std::vector<qint64> ids;
    QList<TextBox *> llenadas;
    for (int i = 0; i < int(m_filas.size()); ++i) {
        Fila &f = m_filas[size_t(i)];
        if (f.id->text().isEmpty())
            continue;
        ids.push_back(idFila(i));
        for (int tanda : columnas) {
            if (tanda < int(f.comprador.size())) {
                f.comprador[size_t(tanda)]->setText(m_diseno.ganchos.comprador.casa);
                llenadas << f.comprador[size_t(tanda)];
            }
        }
    }
    if (!m_tablero.escribirCompradores(ids, columnas, m_diseno.ganchos.comprador.casa)) {
        // Nothing was stored: the board shows what is.
        mostrarLoGuardado();
        return;
    }
    for (const TextBox *c : std::as_const(llenadas))
        recordar(c);
}

// ---- Calculator --------------------------------------------------------------------------

void Form_Subasta::cal_menu_Click()
{
    // The installation names the calculator; when it cannot be started the board says why.
    QStringList orden = QProcess::splitCommand(
        Ajustes::instancia().texto(QStringLiteral("programas/calculadora")));
    if (orden.isEmpty()) {
        dialogos::MsgBox(QStringLiteral("No hay ninguna calculadora configurada: indíquela en el "
                                        "ajuste programas/calculadora."),
                         Botones::Aceptar, QStringLiteral("Calculadora"), Icono::Informacion);
        return;
    }
    const QString programa = orden.takeFirst();
    if (!QProcess::startDetached(programa, orden)) {
        dialogos::MsgBox(QStringLiteral("No se pudo abrir la calculadora: el programa \"")
                             + programa
                             + QStringLiteral("\" no está instalado. Instálelo o indique otro en "
                                              "el ajuste programas/calculadora."),
                         Botones::Aceptar, QStringLiteral("Calculadora"), Icono::Exclamacion);
    }
}

// ---- Minimum pay-out --------------------------------------------------------------------

void Form_Subasta::ammmenu_Click()
{
    if (!confirmar(QStringLiteral(" ¿Esta seguro de querer aplicar el pago minimo a la Subasta?")))
        return;
    if (!m_tablero.puedeEscribir())
        return;
    const QString texto = dialogos::InputBox(QStringLiteral("Ingrese el numero de la carrera"),
                                             QStringLiteral("APLICAR EL PAGO MINIMO A LA SUBASTA"));
    const int carrera = int(comandos::numeroInicial(texto));
    // The tablazo the top-up deducts is the centre's now, as the settlements read theirs.
    m_tablero.releerAjustes();
    const ContextoRemate &ctx = m_tablero.contexto();
    pago_minimo::Resultado r = pago_minimo::Resultado::Fallo;
    try {
        r = pago_minimo::aplicar(ctx.servidor(), ctx.grupo, carrera, ctx.tablazo);
    } catch (const odbc::ErrorBD &) {
        return;
    }
    const QString titulo = QStringLiteral("APLICAR MINIMO A LA SUBASTA");
    if (r == pago_minimo::Resultado::Aplicado) {
        poteCambiado(carrera);
        dialogos::MsgBox(QStringLiteral("Los cambios fuero hechos con exito"), Botones::Aceptar,
                         titulo, Icono::Informacion);
    } else if (r == pago_minimo::Resultado::SinCambios) {
        dialogos::MsgBox(QStringLiteral("No se pudieron hacer los cambios en la carrera"),
                         Botones::Aceptar, titulo, Icono::Critico);
    }
}

void Form_Subasta::poteCambiado(int carrera, const QString &fecha)
{
    // A command or a settlement changed the stored pot of a race: when it is the race on
    // screen, it is read again, so that its pot box and TOTAL A PAGAR show what is stored (and
    // a closed race's refresh never writes the former pot back).
    const CarreraRemate cargada = m_tablero.seleccion();
    if (cargada.carrera == carrera && (fecha.isEmpty() || cargada.fecha == fecha))
        cargarTabla(m_tablero.estado().Subasta_tablita);
}

// ---- Tablazo draw -----------------------------------------------------------------------

void Form_Subasta::tablazo_menu_Click()
{
    const MarcoTablero *m = m_diseno.disposicion.marco(QStringLiteral("Frame_Tablazo"));
    if (m && m->izquierdaTwips >= 0)
        m_frameTablazo->move(twips(m->izquierdaTwips), twips(m->arribaTwips));
    else
        Centrar_FrameEnFrame(m_frameTablazo, m_principal);
    m_frameTablazo->raise();
    m_frameTablazo->show();
}

void Form_Subasta::Command11_Click()
{
    for (QLabel *l : std::as_const(m_caballosTablazo))
        pintarFondo(l, Blanco);
    m_frameWin->hide();
    const std::optional<int> caballos = m_tablero.caballosCarreraActual();
    if (!caballos)
        return;
    m_timer5->setEnabled(false);
    if (!m_sorteo.iniciar(*caballos)) {
        m_timer4->setEnabled(false);
        dialogos::MsgBox(QStringLiteral("LA CARRERA ACTUAL NO TIENE CABALLOS PARA EL TABLAZO"),
                         Botones::Aceptar, QStringLiteral("EL TABLAZO"), Icono::Exclamacion);
        return;
    }
    m_timer4->setEnabled(true);
    const auto &titulo = m_diseno.ganchos.colorTituloTablazo;
    pintarTexto(m_tituloTablazo, titulo ? titulo() : colorAlAzar());
}

void Form_Subasta::Command12_Click()
{
    if (m_sorteo.indice() >= 0)
        pintarFondo(m_caballosTablazo[m_sorteo.indice()], Blanco);
    const bool enCurso = !m_sorteo.terminado();
    const int i = m_sorteo.paso();
    if (i < 0)
        return;
    pintarFondo(m_caballosTablazo[i], Resaltado);
    if (enCurso && m_sorteo.terminado()) {
        m_timer4->setEnabled(false);
        m_frameWin->show();
        m_ganadorTablazo->setText(m_caballosTablazo[i]->text());
        m_timer5->setEnabled(true);
    }
}

// ---- Race navigation and opening --------------------------------------------------------

void Form_Subasta::irACarrera(int carrera, bool cuadrarPrimero)
{
    EstadoTablero &e = m_tablero.estado();
    e.Subasta_carrera = carrera;
    LIMPIAR();
    LimpiarTG();
    e.Subasta_tablita = 0;
    if (cuadrarPrimero) {
        Cuadrar();
        CargarCarrera();
    } else {
        CargarCarrera();
        Cuadrar();
    }
}

void Form_Subasta::Btn_Left_Click()
{
    EstadoTablero &e = m_tablero.estado();
    e.Subasta_carrera_elegida = 1;
    if (e.Subasta_carrera <= 1) {
        dialogos::MsgBox(QStringLiteral("NO SE PUEDE IR MAS ATRAS"), Botones::Aceptar,
                         QStringLiteral("VALIDACIÓN DE DATOS"), Icono::Critico);
        return;
    }
    irACarrera(e.Subasta_carrera - 1, false);
}

void Form_Subasta::Btn_Right_Click()
{
    EstadoTablero &e = m_tablero.estado();
    e.Subasta_carrera_elegida = 1;
    if (e.Subasta_carrera == 0) {
        dialogos::MsgBox(QStringLiteral("NO SE PUEDE IR MAS ATRAS"), Botones::Aceptar,
                         QStringLiteral("VALIDACIÓN DE DATOS"), Icono::Critico);
        return;
    }
    irACarrera(e.Subasta_carrera + 1, false);
}

void Form_Subasta::menu_vac_Click()
{
    const std::optional<int> actual = m_tablero.carreraActual();
    if (!actual)
        return;
    m_tablero.estado().Subasta_carrera_elegida = 1;
    irACarrera(*actual - 1, false);
}

void Form_Subasta::vvc_Click()
{
    EstadoTablero &e = m_tablero.estado();
    e.Subasta_carrera_elegida = 0;
    irACarrera(e.Subasta_carrera, true);
}

void Form_Subasta::ac_menu_Click()
{
    Centrar_FrameEnFrame(m_frameOpenRace, m_principal);
    m_frameOpenRace->raise();
    m_frameOpenRace->show();
}

void Form_Subasta::Combo_Hipodromo_GotFocus()
{
    const QSignalBlocker quieto(m_comboHipodromo);
    m_comboHipodromo->clear();
    m_comboHipodromo->addItems(m_tablero.hipodromosActivos());
    m_comboHipodromo->setCurrentIndex(-1);
}

void Form_Subasta::Combo_Hipodromo_Click()
{
    m_comboCarrera->clear();
    for (int c : m_tablero.carrerasAbiertas(m_comboHipodromo->currentText()))
        m_comboCarrera->addItem(QString::number(c));
}

void Form_Subasta::Bton_AbriC_Click()
{
    m_tablero.estado().Subasta_carrera_elegida = 1;
    irACarrera(lectura::enteroInicial(m_comboCarrera->currentText()), false);
    m_frameOpenRace->hide();
}

// ---- Invalidating and restoring a horse -------------------------------------------------

void Form_Subasta::Label_numero_Click(int i)
{
    Fila &f = m_filas[size_t(i)];
    // The row numbers take clicks only while the race is open for auction.
    if (!f.numero->isEnabled())
        return;
    // A horse that holds a price or a buyer, on screen or stored, loses them for good: the
    // board asks first, and Enter answers No. An empty row goes at once.
    bool conVenta = false;
    for (size_t k = 0; k < f.precio.size() && !conVenta; ++k)
        conVenta = m_tablero.esVenta(f.precio[k]->text(), f.comprador[k]->text());
    if (conVenta || m_tablero.tieneVenta(idFila(i))) {
        const QString pregunta =
            QStringLiteral(" ¿Esta seguro de querer invalidar el caballo %1 (%2)? Se borran sus "
                           "precios y compradores")
                .arg(i + 1)
                .arg(f.caballo->text());
        if (dialogos::MsgBox(pregunta, Botones::SiNo, QStringLiteral("confirmar"),
                             Icono::Pregunta, dialogos::PorDefectoNo)
            != Respuesta::Si)
            return;
    }
    mostrarOverlay(i, QStringLiteral("INVALIDADO"), m_diseno.colorInvalidado);
    for (TextBox *t : f.precio)
        t->clear();
    for (TextBox *t : f.comprador)
        t->clear();
    f.invalidado->setText(m_diseno.ganchos.invalidacion.codigo);
    if (m_tablero.invalidar(idFila(i))) {
        // The emptied cells are what is stored now: a bid typed there again is written when
        // left, also one equal to the sale the invalidation wiped.
        for (size_t k = 0; k < f.precio.size(); ++k) {
            recordar(f.precio[k]);
            recordar(f.comprador[k]);
        }
    }
}

void Form_Subasta::Label_numero_DblClick(int i)
{
    Fila &f = m_filas[size_t(i)];
    if (!f.numero->isEnabled())
        return;
    f.etiqueta->hide();
    f.invalidado->setText(QString());
    f.invalidado->setText(QStringLiteral("0"));
    pintarFondo(f.etiqueta, m_diseno.colorRetirado);
    // Only the mark goes: the row keeps its bids.
    m_tablero.restaurar(idFila(i));
}

// ---- Rounding the race total ------------------------------------------------------------

void Form_Subasta::Label2_Click()
{
    const QString texto = dialogos::InputBox(QStringLiteral("Ingrese el monto final"),
                                             QStringLiteral("REDONDEAR REMATE"));
    const std::optional<Decimal> final_ = regional::leerMonto(texto.trimmed());
    if (!final_)
        return;
    QStringList pozos;
    for (const TextBox *t : m_totales)
        pozos << t->text();
    const std::optional<Decimal> total = totalDeCajas(m_pote->text(), pozos);
    if (!total)
        return;
    // The new pot is the amount less the pools.
    const GanchosTablero &g = m_diseno.ganchos;
    const Decimal monto = !g.poteFinalEntero  ? *final_
                          : g.poteFinalMitadPar ? lectura::enteroMitadPar(*final_)
                                                : final_->redondeado(0);
    const Decimal pote = monto - *total + montoCelda(m_pote->text()).value_or(0);
    m_pote->setText(regional::texto(pote));
    if (m_diseno.ganchos.poteFinalGuarda)
        m_tablero.escribirPote(pote);
}

// ---- Message banner ---------------------------------------------------------------------

void Form_Subasta::Timer2_Timer()
{
    if (const std::optional<QString> mensaje = m_tablero.mensajeCentro()) {
        // The banner covers the board at the design's size.
        // The banner covers the board at the design's size, within the part of the board in
        // sight: its close button stays on the screen.
        const MarcoTablero *m = m_diseno.disposicion.marco(QStringLiteral("Frame_Mensaje"));
        const QSize diseno(twips(m ? m->anchoTwips : 14655), twips(m ? m->altoTwips : 10515));
        QRect vista = m_principal->rect();
        for (const QWidget *a = m_principal->parentWidget(); a; a = a->parentWidget()) {
            vista &= QRect(m_principal->mapFrom(a, QPoint(0, 0)), a->size());
            if (a->isWindow())
                break;
        }
        if (const QScreen *pantalla = screen()) {
            const QRect libre = pantalla->availableGeometry();
            vista &= QRect(m_principal->mapFromGlobal(libre.topLeft()), libre.size());
        }
        if (vista.isEmpty())
            m_frameMensaje->resize(diseno);
        else
            m_frameMensaje->setGeometry(QRect(vista.topLeft(), diseno.boundedTo(vista.size())));
        m_frameMensaje->raise();
        m_frameMensaje->show();
        m_textoMensaje->setText(*mensaje);
        m_timer3->setEnabled(true);
        fondoDelMensaje(true);
        return;
    }
    m_frameMensaje->hide();
    m_timer2->setEnabled(false);
    fondoDelMensaje(false);
    m_textoMensaje->clear();
    m_timer3->setEnabled(false);
}

void Form_Subasta::fondoDelMensaje(bool mensaje)
{
    // The screen darkens while the message covers the board, where the design says so.
    if (!m_diseno.fondoMensaje.isValid())
        return;
    if (mensaje) {
        pintarFondoTablero(m_diseno.fondoMensaje);
    } else {
        pintarLook(m_tablero.estado().Subasta_tablita, false);
    }
}

void Form_Subasta::Image5_Click()
{
    m_frameMensaje->hide();
    m_textoMensaje->clear();
    m_tablero.borrarMensajeCentro();
}

} // namespace subasta
