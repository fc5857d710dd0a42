#include "subasta/form_subasta.h"

#include "core/calculos.h"
#include "core/centrar.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/boton_dibujo.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/filtroteclas.h"
#include "subasta/colores_remate.h"
#include "subasta/controles_tablero.h"
#include "subasta/marcos_reporte.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

// What a screen gives back to the main window when it closes (core/menuprincipal.h), declared
// without that header's flag macros, which the static analysis cannot read.
namespace menu_principal {
enum class Restaurar;
void restaurar(QFlags<Restaurar> que);
} // namespace menu_principal

namespace subasta {

namespace {

using colores::Blanco;

QString indice(const QString &nombre, int i)
{
    return nombreEnArreglo(qPrintable(nombre), i);
}

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *padre)
{
    return etiquetaCentrada(nombre, texto, padre);
}

QFrame *marco(const QString &nombre, QWidget *padre, int anchoTwips, int altoTwips)
{
    return marcoOculto(nombre, padre, anchoTwips, altoTwips);
}

// The menu bar keeps the system's colours whatever look the board paints itself with.
void coloresDelSistema(QWidget *w)
{
    const QPalette sistema = QApplication::palette(w);
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole r : {QPalette::Window, QPalette::Button, QPalette::Base,
                                      QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setBrush(g, r, sistema.brush(g, r));
    }
    w->setPalette(p);
}

// The leading number of a hidden mark box ("1" withdrawn or invalidated).
int marca(const QString &texto)
{
    const std::optional<Decimal> v = montoCelda(texto);
    return v ? int(v->parteEntera()) : 0;
}

constexpr int Enter = 13;
constexpr int Backspace = 8;

// Where a panel of the given place (centred on the board) goes so that it covers none of the
// panels already up and stays on the board: where it is, else beside one of them (below,
// above, right, left). Nothing when the board has no such room.
std::optional<QPoint> lugarLibre(const QRect &panel, const QList<QRect> &abiertos,
                                 const QRect &tablero)
{
    constexpr int Margen = 4;
    QList<QPoint> lugares{panel.topLeft()};
    for (const QRect &o : abiertos) {
        lugares << QPoint(panel.left(), o.bottom() + 1 + Margen)
                << QPoint(panel.left(), o.top() - panel.height() - Margen)
                << QPoint(o.right() + 1 + Margen, panel.top())
                << QPoint(o.left() - panel.width() - Margen, panel.top());
    }
    for (const QPoint &p : std::as_const(lugares)) {
        const QRect r(p, panel.size());
        if (tablero.contains(r)
            && std::none_of(abiertos.begin(), abiertos.end(),
                            [&r](const QRect &o) { return o.intersects(r); }))
            return p;
    }
    return std::nullopt;
}

} // namespace

Form_Subasta::Form_Subasta(const DisenoTablero &diseno, QWidget *parent)
    : Formulario(parent), m_diseno(diseno), m_tablero(diseno)
{
    setObjectName(diseno.pantalla);
    setWindowTitle(diseno.titulo);
    construir();
}

Form_Subasta::~Form_Subasta() = default;

void Form_Subasta::construir()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QMenuBar(this);
    barra->setObjectName(QStringLiteral("menuBar"));
    coloresDelSistema(barra);
    raiz->setMenuBar(barra);
    auto *area = new QWidget(this);
    raiz->addWidget(area, 1);

    m_principal = new QFrame(area);
    m_principal->setObjectName(QStringLiteral("Frame_principal"));
    m_principal->resize(twips(m_diseno.disposicion.anchoPrincipal),
                        twips(m_diseno.disposicion.altoPrincipal));
    auto *grid = new QGridLayout(m_principal);
    grid->setSpacing(2);
    const int tandas = m_diseno.tandas();
    const int columnas = 2 + 2 * tandas;

    // Header.
    m_ec = etiqueta(QStringLiteral("Label_ec"), QStringLiteral("Carrera:"), m_principal);
    m_carrera = etiqueta(QStringLiteral("Label_carrera"), QString(), m_principal);
    m_barner1 = etiqueta(QStringLiteral("Label_Barner(1)"), QString(), m_principal);
    m_estado = etiqueta(QStringLiteral("Label_estado"), QString(), m_principal);
    m_tablita = etiqueta(QStringLiteral("Label_Tablita"), QStringLiteral("TABLITA"), m_principal);
    m_tablita->hide();
    // It lies on the small table's colour, as the captions beside it do.
    pintarTexto(m_tablita, Blanco);
    // A design whose race caption carries its own prefix has no "Carrera:" beside it.
    m_ec->setVisible(m_diseno.prefijoCarrera.isEmpty());
    grid->addWidget(m_ec, 0, 0);
    grid->addWidget(m_carrera, 0, 1);
    grid->addWidget(m_barner1, 0, 2, 1, columnas - 4);
    grid->addWidget(m_tablita, 0, columnas - 2);
    grid->addWidget(m_estado, 0, columnas - 1);
    auto *barner0 = etiqueta(QStringLiteral("Label_Barner(0)"), QStringLiteral("Caballo"),
                             m_principal);
    grid->addWidget(barner0, 1, 1);
    m_pintables << barner0 << m_barner1 << m_estado << m_carrera << m_ec;
    for (int k = 0; k < tandas; ++k) {
        const auto &[nPrecio, nComprador] = m_diseno.encabezados.at(size_t(k));
        auto *lp = etiqueta(nPrecio, QStringLiteral("Tanda %1").arg(k + 1), m_principal);
        auto *lc = etiqueta(nComprador, QStringLiteral("Mesa"), m_principal);
        grid->addWidget(lp, 1, 2 + 2 * k);
        grid->addWidget(lc, 1, 3 + 2 * k);
        m_pintables << lp << lc;
    }

    // Hidden per-row state and the house-share frame.
    auto *frameCaballo = new QFrame(m_principal);
    frameCaballo->setObjectName(QStringLiteral("Frame_Caballo"));
    frameCaballo->hide();
    auto *gridCaballo = new QGridLayout(frameCaballo);
    m_frameTablaCasa = marcoDiseno(QStringLiteral("Frame_TablaCasa"), 3735, 7550);
    auto *gridCasa = new QGridLayout(m_frameTablaCasa);
    QLabel *image1 = imagenDibujo(QStringLiteral("Image1"), QStringLiteral("Cerrar"),
                                  QStringLiteral("window-close"), QStyle::SP_DialogCloseButton,
                                  m_frameTablaCasa, 16);
    gridCasa->addWidget(image1, 0, 1);
    connect(new Pulsable(image1), &Pulsable::Click, m_frameTablaCasa, &QWidget::hide);

    m_filas.resize(size_t(m_diseno.filas));
    for (int i = 0; i < m_diseno.filas; ++i) {
        Fila &f = m_filas[size_t(i)];
        const int r = 2 + i;
        f.numero = etiqueta(indice(QStringLiteral("Label_numero"), i), QString::number(i + 1),
                            m_principal);
        if (size_t(i) < m_diseno.coloresNumero.size()) {
            const auto &[fondoNumero, textoNumero] = m_diseno.coloresNumero[size_t(i)];
            f.numero->setAutoFillBackground(true);
            pintarFondo(f.numero, fondoNumero);
            pintarTexto(f.numero, textoNumero);
        } else {
            pintarTexto(f.numero, m_diseno.textoNumero);
        }
        f.caballo = etiqueta(indice(QStringLiteral("Label_caballos"), i), QString(),
                             m_principal);
        pintarFondoYTexto(f.caballo, colores::AmarilloClaro);
        grid->addWidget(f.numero, r, 0);
        grid->addWidget(f.caballo, r, 1);
        for (int k = 0; k < tandas; ++k) {
            auto *p = new TextBox(indice(QStringLiteral("Text_Tabla%1").arg(k + 1), i),
                                  m_principal);
            auto *c = new TextBox(indice(QStringLiteral("Text_Mesa%1").arg(k + 1), i),
                                  m_principal);
            p->setAlignment(Qt::AlignCenter);
            c->setAlignment(Qt::AlignCenter);
            c->setMaxLength(LargoComprador);
            pintarFondoYTexto(p, Blanco);
            pintarFondoYTexto(c, colores::Celeste);
            f.precio.push_back(p);
            f.comprador.push_back(c);
            grid->addWidget(p, r, 2 + 2 * k);
            grid->addWidget(c, r, 3 + 2 * k);
        }
        f.etiqueta = new TextBox(indice(QStringLiteral("Text_ETI_RET"), i), m_principal);
        f.etiqueta->setReadOnly(true);
        f.etiqueta->setFocusPolicy(Qt::NoFocus);
        f.etiqueta->setAlignment(Qt::AlignCenter);
        f.etiqueta->setText(QStringLiteral("RETIRADO"));
        pintarFondo(f.etiqueta, m_diseno.colorRetirado);
        pintarTexto(f.etiqueta, Blanco);
        f.etiqueta->hide();
        grid->addWidget(f.etiqueta, r, 1, 1, columnas - 1);

        f.id = new TextBox(indice(QStringLiteral("Text_IdCaballo"), i), frameCaballo);
        f.retirado = new TextBox(indice(QStringLiteral("Text_retirado"), i), frameCaballo);
        f.invalidado = new TextBox(indice(QStringLiteral("Text_Invalidado"), i), frameCaballo);
        gridCaballo->addWidget(f.id, i, 0);
        gridCaballo->addWidget(f.retirado, i, 1);
        gridCaballo->addWidget(f.invalidado, i, 2);

        gridCasa->addWidget(etiqueta(indice(QStringLiteral("Label_numero2"), i),
                                     QString::number(i + 1), m_frameTablaCasa),
                            i + 1, 0);
        f.tablacasa = new TextBox(indice(QStringLiteral("Text_TablaCasa"), i),
                                  m_frameTablaCasa);
        gridCasa->addWidget(f.tablacasa, i + 1, 1);
        conectarFila(i);
    }

    // Totals.
    const int rt = 2 + m_diseno.filas;
    for (int k = 0; k < tandas; ++k) {
        auto *t = new TextBox(QStringLiteral("text_total_t%1").arg(k + 1), m_principal);
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAlignment(Qt::AlignCenter);
        grid->addWidget(t, rt, 2 + 2 * k);
        m_totales.push_back(t);
        connect(t, &QLineEdit::textChanged, this, &Form_Subasta::Calcular);
    }
    for (const auto &[nombre, texto] : m_diseno.etiquetasExtra) {
        QLabel *l = etiqueta(nombre, texto, m_principal);
        grid->addWidget(l, rt, 1);
        m_pintables << l;
    }
    auto *label2 = etiqueta(QStringLiteral("Label2"), QStringLiteral("POTE"), m_principal);
    connect(new Pulsable(label2), &Pulsable::Click, this, &Form_Subasta::Label2_Click);
    m_pote = new TextBox(QStringLiteral("Text_Pote"), m_principal);
    m_pote->setAlignment(Qt::AlignCenter);
    pintarFondoYTexto(m_pote, colores::Amarillo);
    auto *label1 = etiqueta(QStringLiteral("Label1(0)"), m_diseno.captionTotal,
                            m_principal);
    m_totalTabla = new TextBox(QStringLiteral("Text_TotalTabla"), m_principal);
    m_totalTabla->setReadOnly(true);
    m_totalTabla->setFocusPolicy(Qt::NoFocus);
    m_totalTabla->setAlignment(Qt::AlignCenter);
    pintarFondoYTexto(m_totalTabla, colores::Amarillo);
    m_hipodromo = etiqueta(QStringLiteral("Label_Hipodromo"), QString(), m_principal);
    pintarTexto(m_hipodromo, colores::Amarillo);
    grid->addWidget(label2, rt + 1, 0);
    grid->addWidget(m_pote, rt + 1, 1);
    grid->addWidget(label1, rt + 1, 2, 1, 2);
    grid->addWidget(m_totalTabla, rt + 1, 4, 1, 2);
    // Beside TOTAL A PAGAR when the grid is wide enough; otherwise under the horses' names,
    // where the totals row leaves room, so that it never covers the total.
    if (columnas - 2 >= 6)
        grid->addWidget(m_hipodromo, rt + 1, columnas - 2, 1, 2);
    else
        grid->addWidget(m_hipodromo, rt, 0, 1, 2);
    m_pintables << label1 << label2 << m_hipodromo;
    for (QLabel *l : std::as_const(m_pintables))
        pintarTexto(l, m_hipodromo == l ? colores::Amarillo : Blanco);

    m_pote->setFiltroMonto(
        [this](int tecla) {
            const int r = teclaMonto(m_pote, Solo_NumerosSigno(tecla));
            if (r == Enter) {
                guardarCelda(m_pote);
            }
            return r;
        },
        TextBox::avisoMonto(true));
    connect(m_pote, &QLineEdit::textChanged, this, &Form_Subasta::totalDesdePote);
    celdaEscribible(m_pote, [this] {
        const auto v = montoCelda(m_pote->text());
        return v && m_tablero.escribirPote(*v);
    });

    // Frames that other commands show.
    construirImagenes(rt + 2, columnas);
    m_sinRemate = etiqueta(QStringLiteral("Label_SinRemate"),
                           QStringLiteral("ESTA CARRERA NO TIENE REMATE EN ESTE CENTRO: "
                                          "SOLO UN USUARIO DE NIVEL Remate PUEDE ABRIRLO"),
                           m_principal);
    m_sinRemate->setWordWrap(true);
    pintarFondo(m_sinRemate, m_diseno.colorCerrado);
    pintarTexto(m_sinRemate, Blanco);
    m_sinRemate->hide();
    grid->addWidget(m_sinRemate, rt + 3, 0, 1, columnas);
    construirMarcos();
    construirCubierta(rt);
    QFrame *frameReporte = marco(QStringLiteral("Frame_Reporte"), m_principal, 8175, 4575);
    m_frameReporteCarrera = marcoDiseno(QStringLiteral("Frame_ReporteCarrera"), 8175, 4575);
    m_dtpicker1 = selectorFecha(QStringLiteral("DTPicker1"), m_frameReporteCarrera);
    m_dtpicker1->move(twips(240), twips(480));
    m_frameDiario = marcoDiseno(QStringLiteral("Frame_Diario"), 6255, 2415);
    m_dtpicker2 = selectorFecha(QStringLiteral("DTPicker2"), m_frameDiario);
    m_dtpicker2->move(twips(240), twips(480));
    aplicarNombresDiseno();
    // The two-table report frames have their own builder (the on-screen race and day reports);
    // the other designs lay out their buttons from the design's list.
    if (m_diseno.reportesDosTablas)
        new MarcosReporteRemate(m_tablero,
                                {m_principal, m_frameReporteCarrera, m_frameDiario, frameReporte,
                                 m_dtpicker1, m_dtpicker2},
                                this);
    else
        construirReportesDiseno();

    m_timer1 = new Temporizador(QStringLiteral("Timer1"), this, 10000);
    m_timer2 = new Temporizador(QStringLiteral("Timer2"), this, 5000);
    m_timer3 = new Temporizador(QStringLiteral("Timer3"), this, 150);
    m_timer4 = new Temporizador(QStringLiteral("Timer4"), this, 50);
    m_timer5 = new Temporizador(QStringLiteral("Timer5"), this, 150);
    // While one of the board's boxes waits for an answer, its timers act on nothing: the box's
    // handler finishes on the state it started from.
    connect(m_timer2, &Temporizador::Timer, this, [this] {
        if (dialogos::abiertos() == 0)
            Timer2_Timer();
    });
    connect(m_timer3, &Temporizador::Timer, this,
            [this] { pintarTexto(m_textoAtencion, colorAlAzar()); });
    connect(m_timer4, &Temporizador::Timer, this, [this] {
        if (dialogos::abiertos() == 0)
            Command12_Click();
    });
    connect(m_timer5, &Temporizador::Timer, this,
            [this] { pintarTexto(m_ganadorTablazo, colorAlAzar()); });
    connect(m_timer1, &Temporizador::Timer, this, &Form_Subasta::refrescar);

    construirMenus(barra);
    aplicarMenusDiseno(barra);
    aplicarFilasYFuentes();
    if (!m_diseno.disposicion.lugares.empty())
        disponer();
    m_tablero.alLiquidar(
        [this](const QString &fecha, int carrera) { poteCambiado(carrera, fecha); });
    if (m_diseno.ganchos.reportes)
        m_diseno.ganchos.reportes(m_tablero, m_principal);
    if (m_diseno.hojaDia)
        m_diseno.hojaDia(m_tablero, m_principal);
}

QFont Form_Subasta::fuenteRol(const QString &rol) const
{
    for (const FuenteTablero &f : m_diseno.disposicion.fuentes) {
        if (f.rol != rol)
            continue;
        // A family named by its use comes from the settings.
        const bool uso = f.familia.startsWith(QLatin1String("pantalla"));
        const QString familia = uso ? Ajustes::instancia().fuente(qPrintable(f.familia))
                                    : f.familia;
        return fuenteDe(familia, f.puntos, f.negrita);
    }
    return font();
}

void Form_Subasta::disponer()
{
    // The design places every control itself: the grid's layout goes.
    const DisposicionTablero &d = m_diseno.disposicion;
    delete m_principal->layout();
    m_principal->setMinimumSize(0, 0);
    m_principal->resize(twips(d.anchoPrincipal), twips(d.altoPrincipal));
    for (const QString &nombre : d.sinControles) {
        if (auto *w = m_principal->findChild<QWidget *>(nombre))
            w->hide();
    }
    for (const DisposicionTablero::Lugar &l : d.lugares) {
        auto *w = findChild<QWidget *>(l.nombre);
        if (!w)
            continue;
        w->setGeometry(twips(l.izquierda), twips(l.arriba), twips(l.ancho), twips(l.alto));
        if (!l.fuente.isEmpty())
            w->setFont(fuenteRol(l.fuente));
        // A caption wider than its fixed room takes a smaller font.
        if (qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w))
            diseno::ajustarAlAncho(w);
    }
}

void Form_Subasta::construirMenus(QMenuBar *barra)
{
    QMenu *menu = nullptr;
    const auto nuevoMenu = [&](const char *nombre, const QString &texto) {
        menu = barra->addMenu(texto);
        menu->setObjectName(QLatin1String(nombre));
    };
    const auto accion = [&](const char *nombre, const QString &texto,
                            const QKeySequence &tecla = {}) {
        auto *a = new QAction(texto, this);
        a->setObjectName(QLatin1String(nombre));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        menu->addAction(a);
        addAction(a);
        return a;
    };
    nuevoMenu("archivo_menu", QStringLiteral("&Archivo"));
    connect(accion("cpm", QStringLiteral("Cambiar Porncentaje del Remate")), &QAction::triggered,
            this, &Form_Subasta::cpm_Click);
    connect(accion("cal_menu", QStringLiteral("Calculadora")), &QAction::triggered, this,
            &Form_Subasta::cal_menu_Click);
    menu->addSeparator()->setObjectName(QStringLiteral("LINEA"));
    QAction *salir = accion("salirsubasta_menu", QStringLiteral("Salir Subasta"));
    connect(salir, &QAction::triggered, this, [this] { Unload(); });

    nuevoMenu("acciones_menu", QStringLiteral("A&cciones"));
    connect(accion("tablazo_menu", QStringLiteral("Tablazo"), Qt::Key_F7), &QAction::triggered,
            this, &Form_Subasta::tablazo_menu_Click);
    QAction *actualizar = accion("actualizar", QStringLiteral("Actualizar"), Qt::Key_F5);
    connect(actualizar, &QAction::triggered, this, &Form_Subasta::Act_Remate);
    connect(accion("dupli_menu", QStringLiteral("Poner todos los caballos  para la casa")),
            &QAction::triggered, this, &Form_Subasta::dupli_menu_Click);
    for (const EntradaMenu &e : m_diseno.comandosExtra) {
        const QString nombre = e.nombre;
        connect(accion(qPrintable(nombre), e.caption, e.tecla), &QAction::triggered, this,
                [this, nombre] { comandoExtra(nombre); });
    }
    menu->addSeparator()->setObjectName(QStringLiteral("linea3"));
    QAction *tablita = accion("vertablatita_menu", QStringLiteral("Ver Tablita"),
                              m_diseno.teclaTablita);
    connect(tablita, &QAction::triggered, this, [this] {
        LimpiarTP();
        m_tablero.estado().Subasta_tablita = 1;
        CargarCarreraTablita();
    });
    QAction *grande = accion("vtg_menu", QStringLiteral("Ver Tabla Grande"),
                             m_diseno.teclaTablaGrande);
    connect(grande, &QAction::triggered, this, [this] {
        LimpiarTG();
        m_tablero.estado().Subasta_tablita = 0;
        CargarCarrera();
    });
    tablita->setVisible(m_diseno.numeroTablas() > 1);
    grande->setVisible(m_diseno.numeroTablas() > 1);
    menu->addSeparator()->setObjectName(QStringLiteral("linea2"));
    m_ccc = accion("ccc_menu", QStringLiteral("Compartir un Caballo con la Casa"), Qt::Key_F4);
    connect(m_ccc, &QAction::triggered, this, [this] {
        m_frameTablaCasa->raise();
        m_frameTablaCasa->show();
        m_filas.front().tablacasa->setFocus(Qt::OtherFocusReason);
    });
    connect(accion("ammmenu", QStringLiteral("Aplicar Pago minimo de la Subasta"), Qt::Key_F6),
            &QAction::triggered, this, &Form_Subasta::ammmenu_Click);
    menu->addSeparator()->setObjectName(QStringLiteral("LINEA4"));
    connect(accion("ac_menu", QStringLiteral("Abrir Futura Carrera"), Qt::Key_F3),
            &QAction::triggered, this, &Form_Subasta::ac_menu_Click);
    connect(accion(qPrintable(m_diseno.accionCarreraAnterior),
                   QStringLiteral("Ver Carrera Anterior"), Qt::Key_F12),
            &QAction::triggered, this, &Form_Subasta::menu_vac_Click);
    connect(accion("vvc", QStringLiteral("Ver Carrera Actual"), Qt::Key_F2), &QAction::triggered,
            this, &Form_Subasta::vvc_Click);

    nuevoMenu("reportes_menu", QStringLiteral("&Reportes"));
    // The report frames are shown centred in the board at their own size. One opened while
    // another report panel is up (or the listing opened from one) never covers its buttons: it
    // goes beside it where the board has room, otherwise the panels it would cover close.
    const auto mostrarFrame = [this](QAction *a, QFrame *frame) {
        const QSize tamano = frame->size();
        connect(a, &QAction::triggered, this, [this, frame, tamano] {
            frame->resize(tamano);
            Centrar_FrameEnFrame(frame, m_principal);
            QFrame *listado = m_principal->findChild<QFrame *>(QStringLiteral("Frame_Reporte"));
            QList<QFrame *> abiertos;
            QList<QRect> lugares;
            for (QFrame *otro : {m_frameReporteCarrera, m_frameDiario, listado}) {
                if (otro && otro != frame && otro->isVisible()) {
                    abiertos << otro;
                    lugares << otro->geometry();
                }
            }
            if (const auto lugar = lugarLibre(frame->geometry(), lugares, m_principal->rect())) {
                frame->move(*lugar);
            } else {
                for (QFrame *otro : std::as_const(abiertos)) {
                    if (otro->geometry().intersects(frame->geometry()))
                        otro->hide();
                }
            }
            frame->raise();
            frame->show();
        });
    };
    mostrarFrame(accion("reporte_menu", QStringLiteral("Reporte de la Carrera "),
                        QKeySequence(Qt::CTRL | Qt::Key_P)),
                 m_frameReporteCarrera);
    mostrarFrame(accion("rpt_dia", QStringLiteral("Reporte del Dia"),
                        QKeySequence(Qt::CTRL | Qt::Key_F)),
                 m_frameDiario);
}

void Form_Subasta::conectarFila(int i)
{
    Fila &f = m_filas[size_t(i)];
    const int tandas = int(f.precio.size());
    const int ultima = m_diseno.filas - 1;
    for (int k = 0; k < tandas; ++k) {
        TextBox *p = f.precio[size_t(k)];
        TextBox *c = f.comprador[size_t(k)];
        p->setFiltroMonto(
            [this, p, i, k](int tecla) {
                const int r = teclaMonto(p, m_diseno.preciosConComa ? Solo_NumerosComa(tecla)
                                                                    : Solo_Numeros(tecla));
                if (m_tablero.estado().Subasta_cerrada == 1)
                    return r;
                if (r == Enter)
                    enterPrecio(i, k);
                else if (r == Backspace && p->text().isEmpty() && i > 0)
                    enfocar({Celda::Tipo::Comprador, i - 1, k});
                return r;
            },
            TextBox::avisoMonto(m_diseno.preciosConComa));
        c->setFiltro([this, c, i, k](int tecla) {
            // A closed race's buyers change by nothing: no lower-casing, no copy; where the
            // design says so, Enter still moves the cursor on.
            if (m_tablero.estado().Subasta_cerrada == 1) {
                if (tecla == Enter && m_diseno.ganchos.enterConCarreraCerrada)
                    moverTrasComprador(i, k);
                return tecla;
            }
            if (tecla == Enter)
                enterComprador(i, k);
            else if (tecla == Backspace && c->text().isEmpty())
                enfocar({Celda::Tipo::Precio, i, k});
            return tecla;
        });
        new Flechas(p, [this, i, k](int tecla) { return flecha(i, 2 * k, tecla); });
        new Flechas(c, [this, i, k](int tecla) { return flecha(i, 2 * k + 1, tecla); });
        connect(p, &QLineEdit::textChanged, this, [this, i, k] { cambioPrecio(i, k); });
        connect(c, &QLineEdit::textChanged, this, [this, i, k] { cambioComprador(i, k); });
        compradorDesdeElInicio(c);
        celdaEscribible(p, [this, p, i, k] {
            const auto v = montoCelda(p->text());
            return v && m_tablero.escribirPrecio(idFila(i), k, *v);
        });
        celdaEscribible(c, [this, c, i, k] {
            return m_tablero.escribirComprador(idFila(i), k, c->text());
        });
    }
    f.tablacasa->setFiltroMonto(
        [this, i, ultima](int tecla) {
            const int r = teclaMonto(m_filas[size_t(i)].tablacasa, Solo_Numeros(tecla));
            if (m_tablero.estado().Subasta_cerrada == 1)
                return r;
            if (r == Enter && i < ultima)
                m_filas[size_t(i + 1)].tablacasa->setFocus(Qt::OtherFocusReason);
            else if (r == Backspace && m_filas[size_t(i)].tablacasa->text().isEmpty() && i > 0)
                m_filas[size_t(i - 1)].tablacasa->setFocus(Qt::OtherFocusReason);
            return r;
        },
        TextBox::avisoMonto(false));
    celdaEscribible(f.tablacasa, [this, i] {
        return m_tablero.escribirTablaCasa(idFila(i), m_filas[size_t(i)].tablacasa->text());
    });
    // A double click restores what a click invalidates: the click waits for the interval, so
    // a restore never passes through an invalidation.
    auto *numero = new Pulsable(f.numero);
    numero->setEsperarDobleClic(true);
    connect(numero, &Pulsable::Click, this, [this, i] { Label_numero_Click(i); });
    connect(numero, &Pulsable::DblClick, this, [this, i] { Label_numero_DblClick(i); });
    connect(f.retirado, &QLineEdit::textChanged, this, [this, i] { cambioRetirado(i); });
    connect(f.invalidado, &QLineEdit::textChanged, this, [this, i] { cambioInvalidado(i); });
}

// ---- Opening and closing ----------------------------------------------------------------

void Form_Subasta::Form_Load()
{
    Sesion &s = Sesion::actual();
    // The board works with the session's values as they are when it opens.
    m_tablero.contexto() = ContextoRemate::deSesion();
    EstadoTablero &e = m_tablero.estado();
    try {
        s.Abrir_Hipodromos();
    } catch (const odbc::ErrorBD &) {
        // The racecourse name stays empty.
    }
    odbc::Recordset &cfg = s.rs_configuracion;
    if (cfg.abierto() && !cfg.eof()) {
        m_dtpicker1->setDate(cfg[QStringLiteral("fecha")].aFecha());
        m_dtpicker2->setDate(cfg[QStringLiteral("fecha")].aFecha());
        m_fechaReportes = cfg[QStringLiteral("fecha")].aFecha();
        e.Subasta_version = cfg[QStringLiteral("version")].aEntero();
    }
    e.Subasta_tablita = 0;
    Cuadrar();
    CargarCarrera();
    const DisposicionTablero &disp = m_diseno.disposicion;
    if (disp.anchoCliente > 0) {
        // A design that places its controls itself gives its client size.
        const QMenuBar *barra = findChild<QMenuBar *>(QStringLiteral("menuBar"));
        resize(twips(disp.anchoCliente),
               twips(disp.altoCliente) + (barra ? barra->sizeHint().height() : 0));
    } else if (const QScreen *pantalla = screen()) {
        const QSize disponible = pantalla->availableGeometry().size();
        // A board laid out for a smaller screen than this one takes the room of its frame
        // and its menus, no more; the others fill the screen, their window frame included.
        if (disp.pantallaMinima.width() < disponible.width()) {
            const QWidget *barra = layout() ? layout()->menuBar() : nullptr;
            resize(QSize(m_principal->width(),
                         m_principal->height() + (barra ? barra->sizeHint().height() : 0))
                       .boundedTo(disponible));
        } else {
            resize(disponible);
            setWindowState(windowState() | Qt::WindowMaximized);
        }
    }
    Centrar_Frame(m_principal);
    // Centred on a screen wider than the window, the frame is centred in the window instead.
    if (m_principal->x() + m_principal->width() > width())
        m_principal->move(std::max(0, (width() - m_principal->width()) / 2), m_principal->y());
    const ContextoRemate &ctx = m_tablero.contexto();
    m_barner1->setText(QStringLiteral(" C.H. ") + ctx.ch + u' ');
    if (m_diseno.tituloConCentro)
        setWindowTitle(m_diseno.titulo + QStringLiteral("  C.H. ") + ctx.ch + u' ');
    pintarLook(0, true);
    m_ccc->setVisible(ctx.ccasarem != 0 || m_diseno.tablaCasaSiempre);
    m_timer1->setEnabled(true);
    // The design's own state of the station, read last.
    if (m_diseno.ganchos.alAbrir)
        m_diseno.ganchos.alAbrir(m_tablero);
}

bool Form_Subasta::Form_Unload()
{
    // A bid typed and not yet stored is stored as the next tick would store it: closing the
    // board (its close box, Escape) never loses it.
    guardarCeldaActiva();
    m_tablero.estado().Subasta_tablita = 0;
    if (m_diseno.restaura)
        menu_principal::restaurar(QFlags<menu_principal::Restaurar>::fromInt(m_diseno.restaura));
    return true;
}

QFrame *Form_Subasta::marcoDiseno(const QString &nombre, int anchoTwips, int altoTwips)
{
    const MarcoTablero *m = m_diseno.disposicion.marco(nombre);
    if (!m)
        return marco(nombre, m_principal, anchoTwips, altoTwips);
    QFrame *f = marco(nombre, m_principal, m->anchoTwips, m->altoTwips);
    // A frame with a place of its own stands there from the start.
    if (m->izquierdaTwips >= 0)
        f->move(twips(m->izquierdaTwips), twips(m->arribaTwips));
    return f;
}

// ---- Looks ------------------------------------------------------------------------------

void Form_Subasta::pintarFondoTablero(const QColor &color)
{
    pintarFondo(this, color);
    pintarFondo(m_principal, color);
    // What lies on it without colours of its own reads on it: the frames' captions, boxes,
    // lists and buttons, the pools.
    pintarTexto(m_principal, textoSobre(color));
}

void Form_Subasta::pintarLook(int tabla, bool hipodromoTambien)
{
    const int mascara = m_tablero.contexto().mascara;
    const bool esquema = mascara != 1;
    const QColor color = m_diseno.colorLook(tabla, mascara);
    pintarFondoTablero(color);
    QSet<QString> propios;
    for (const ColorControl &c : m_diseno.coloresControles) {
        if (c.porLook)
            propios.insert(c.nombre);
    }
    for (QLabel *l : std::as_const(m_pintables)) {
        if (l == m_hipodromo && !hipodromoTambien && esquema)
            continue;
        if (l == m_estado && m_tablero.estado().Subasta_cerrada == 1)
            continue;
        if (!propios.contains(l->objectName())) {
            pintarFondo(l, color);
            pintarTexto(l, textoSobre(color, l == m_hipodromo ? colores::Amarillo : Blanco));
        }
    }
    pintarTexto(m_tablita, textoSobre(color));
    for (size_t i = m_diseno.coloresNumero.size(); i < m_filas.size(); ++i)
        pintarTexto(m_filas[i].numero, textoSobre(color, m_diseno.textoNumero));
    // The controls the design colours one by one; an invalid colour keeps theirs.
    for (const ColorControl &c : m_diseno.coloresControles) {
        if (!c.porLook)
            continue;
        const QColor &fondo = tabla == 0 ? c.fondo : c.fondoTablita;
        QWidget *w = m_principal->findChild<QWidget *>(c.nombre);
        if (w && fondo.isValid()) {
            w->setAutoFillBackground(true);
            pintarFondo(w, fondo);
        }
        if (w && c.texto.isValid())
            pintarTexto(w, c.texto);
    }
}

void Form_Subasta::LimpiarTG()
{
    m_tablita->hide();
    if (m_cubierta)
        m_cubierta->hide();
    pintarLook(0, false);
}

void Form_Subasta::LimpiarTP()
{
    m_tablita->show();
    if (m_cubierta) {
        m_cubierta->raise();
        m_cubierta->show();
    }
    pintarLook(1, false);
}

void Form_Subasta::pintarEstado(bool abierta, int tabla, bool carga)
{
    if (abierta) {
        m_estado->clear();
        // Where the design says so, a load paints it as for a centre whose mascara is not 1.
        const int mascara = carga && m_diseno.estadoCargaSinMascara
                                ? 0
                                : m_tablero.contexto().mascara;
        const QColor color = m_diseno.colorLook(tabla, mascara);
        pintarFondoYTexto(m_estado, color);
        pintarFondoYTexto(m_ec, color);
    } else {
        m_estado->setText(QStringLiteral("CERRADO"));
        pintarFondoYTexto(m_estado, m_diseno.colorCerrado);
    }
}

void Form_Subasta::bloquear(bool cerrada)
{
    // A row without its auction row (past the race's horses, or a race without rows at the
    // centre) takes nothing: nothing typed there could be stored.
    // A column the table on screen does not have is covered: no input, no write.
    const int tabla = m_tablero.estado().Subasta_tablita;
    for (Fila &f : m_filas) {
        const bool sinFila = f.id->text().isEmpty();
        for (size_t k = 0; k < f.precio.size(); ++k) {
            const bool cubierta = m_diseno.cubierta(tabla, int(k));
            f.precio[k]->setReadOnly(cerrada || sinFila || cubierta);
            f.comprador[k]->setReadOnly(cerrada || sinFila || cubierta);
        }
        f.tablacasa->setReadOnly(cerrada || sinFila);
        f.numero->setEnabled(!cerrada);
    }
    m_pote->setReadOnly(cerrada || m_filas.front().id->text().isEmpty());
}

// ---- Following the race and loading it --------------------------------------------------

void Form_Subasta::Cuadrar()
{
    guardarCeldaActiva();
    const Cuadre c = m_tablero.cuadrar();
    const EstadoTablero &e = m_tablero.estado();
    if (!e.Subasta_fecha.isEmpty())
        m_carrera->setText(m_diseno.prefijoCarrera + QString::number(c.carrera));
    if (c.tarjeta)
        m_hipodromo->setText(c.hipodromo);
    // The race card's withdrawals are those of the race the board moves to: they go on its
    // rows once loaded, never on the rows of the race or day on screen before.
    if (!c.recargar)
        marcarRetirados(c.retirados);
    if (c.completo) {
        pintarEstado(c.abierta, e.Subasta_tablita);
        bloquear(!c.abierta);
        m_timer2->setEnabled(!c.abierta);
        if (c.abierta) {
            findChild<QFrame *>(QStringLiteral("Frame_Mensaje"))->hide();
            fondoDelMensaje(false);
        }
    }
    // A race that moved forward is loaded even before its race card exists.
    if (c.recargar) {
        CargarCarrera();
        // A failed load leaves the other race's rows on screen: they take no marks.
        const CarreraRemate cargada = m_tablero.seleccion();
        if (cargada.carrera == c.carrera && cargada.fecha == e.Subasta_fecha)
            marcarRetirados(c.retirados);
    }
    seguirFechaReportes();
}

void Form_Subasta::seguirFechaReportes()
{
    const QDate fecha = QDate::fromString(m_tablero.estado().Subasta_fecha, Qt::ISODate);
    if (!fecha.isValid() || fecha == m_fechaReportes)
        return;
    // A frame still on the board's former date moves with it; one the user set to another
    // date keeps it.
    for (QDateEdit *d : {m_dtpicker1, m_dtpicker2}) {
        if (!m_fechaReportes.isValid() || d->date() == m_fechaReportes)
            d->setDate(fecha);
    }
    m_fechaReportes = fecha;
}

void Form_Subasta::marcarRetirados(const std::vector<int> &retirados)
{
    const int n = std::min(int(retirados.size()), m_diseno.filas);
    for (int i = 0; i < n; ++i) {
        Fila &f = m_filas[size_t(i)];
        if (retirados[size_t(i)] == 1) {
            f.invalidado->setText(QStringLiteral("0"));
            f.retirado->setText(QStringLiteral("1"));
            mostrarOverlay(i, QStringLiteral("RETIRADO"), m_diseno.colorRetirado);
        } else {
            f.retirado->setText(QString::number(retirados[size_t(i)]));
            if (marca(f.invalidado->text()) == 0) {
                f.etiqueta->hide();
                f.retirado->setText(QStringLiteral("0"));
            }
        }
    }
}

void Form_Subasta::CargarCarrera()
{
    // The grid always shows the columns of the table whose look is on screen: loading the
    // big table brings its look back.
    if (m_tablero.estado().Subasta_tablita != 0) {
        m_tablero.estado().Subasta_tablita = 0;
        LimpiarTG();
    }
    cargarTabla(0);
}

void Form_Subasta::CargarCarreraTablita()
{
    cargarTabla(1);
}

void Form_Subasta::cargarTabla(int tabla)
{
    // What is typed in the cell being edited belongs to the race loaded before.
    guardarCeldaActiva();
    const Carga k = m_tablero.cargar(tabla);
    if (!k.ok)
        return;
    m_carrera->setText(m_diseno.prefijoCarrera + QString::number(k.carrera));
    pintarEstado(k.abierta, m_tablero.estado().Subasta_tablita, true);
    if (tabla == 1 && !k.abierta && m_diseno.colorCerradoTablita.isValid())
        pintarFondoYTexto(m_estado, m_diseno.colorCerradoTablita);
    LIMPIAR();
    MostrarCarrera(k.filas);
    if (tabla == 0)
        m_sinRemate->setVisible(k.sinPermiso);
    bloquear(m_tablero.estado().Subasta_cerrada == 1);
    seguirFechaReportes();
}

void Form_Subasta::MostrarCarrera(const std::vector<FilaRemate> &filas)
{
    const bool invalidados = m_tablero.estado().Subasta_version > 26000;
    const TablaTablero &t = m_tablero.tablaEnPantalla();
    const int n = std::min(int(filas.size()), m_diseno.filas);
    const auto monto = [](Decimal v) { return v > Decimal() ? regional::texto(v) : QString(); };
    const auto comprador = [this](const QString &texto) {
        if (!m_diseno.compradorCeroVacio)
            return texto;
        const std::optional<Decimal> v = regional::leerMonto(texto.trimmed());
        return v && *v <= Decimal() ? QString() : texto;
    };
    for (int i = 0; i < n; ++i) {
        const FilaRemate &d = filas[size_t(i)];
        Fila &f = m_filas[size_t(i)];
        if (invalidados)
            f.invalidado->setText(QString::number(t.invalidadoDe(d)));
        f.id->setText(QString::number(d.id));
        f.caballo->setText(d.caballo);
        f.retirado->setText(QString::number(d.retirado));
        // A withdrawn horse's bids were just cleared: the row read before shows none.
        if (marcado(f.retirado))
            continue;
        for (size_t k = 0; k < f.precio.size() && k < t.tandas.size(); ++k) {
            f.precio[k]->setText(monto(t.tandas[k].precioDe(d)));
            f.comprador[k]->setText(comprador(t.tandas[k].compradorDe(d)));
        }
        f.tablacasa->setText(monto(t.tablacasaDe(d)));
    }
    const size_t filaPote = m_diseno.pote == DisenoTablero::Pote::PrimeraFila ? 0 : size_t(n - 1);
    m_pote->setText(filas.empty() ? QString() : regional::texto(t.poteDe(filas[filaPote])));
    // A race with its result shows the pot its settlement pays; shown, not written.
    if (const auto pote = m_tablero.poteLiquidado(); pote && !filas.empty())
        m_pote->setText(regional::texto(*pote));
    recordarTodo();
    for (int k = 0; k < int(m_totales.size()); ++k)
        recalcularPozo(k);
    Calcular();
}

void Form_Subasta::LIMPIAR()
{
    for (Fila &f : m_filas) {
        f.id->clear();
        f.caballo->clear();
        for (TextBox *t : f.precio)
            t->clear();
        for (TextBox *t : f.comprador)
            t->clear();
        f.retirado->clear();
        f.tablacasa->clear();
        f.etiqueta->hide();
    }
    m_pote->clear();
    recordarTodo();
    bloquear(m_tablero.estado().Subasta_cerrada == 1);
}

void Form_Subasta::Act_Remate()
{
    EstadoTablero &e = m_tablero.estado();
    if (m_diseno.actualizarVuelveActual)
        e.Subasta_carrera_elegida = 0;
    Cuadrar();
    e.Subasta_tablita = 0;
    if (m_diseno.actualizarSinCrear)
        e.Subasta_solo_recargar = 1;
    CargarCarrera();
    if (m_diseno.actualizarConLook)
        LimpiarTG();
    else
        m_tablita->hide();
}

// ---- Pools and totals -------------------------------------------------------------------

std::vector<QString> Form_Subasta::precios(int tanda) const
{
    std::vector<QString> textos;
    for (const Fila &f : m_filas)
        textos.push_back(f.precio[size_t(tanda)]->text());
    return textos;
}

void Form_Subasta::recalcularPozo(int tanda)
{
    if (tanda >= int(m_totales.size()))
        return;
    // A race with its result shows what its settlement pays.
    if (const auto pozos = m_tablero.pozosLiquidados(); pozos && tanda < int(pozos->size())) {
        m_totales[size_t(tanda)]->setText(regional::texto((*pozos)[size_t(tanda)]));
        return;
    }
    if (const auto pozo = pozoTanda(precios(tanda), m_tablero.reglaPozo(tanda)))
        m_totales[size_t(tanda)]->setText(*pozo);
}

void Form_Subasta::Calcular()
{
    QStringList pozos;
    for (const TextBox *t : m_totales)
        pozos << t->text();
    if (const auto total = totalAPagar(m_pote->text(), pozos, m_tablero.contexto().mascara,
                                          m_diseno.formatoTotal))
        m_totalTabla->setText(*total);
}

void Form_Subasta::totalDesdePote()
{
    Calcular();
}

// ---- Cells ------------------------------------------------------------------------------

qint64 Form_Subasta::idFila(int fila) const
{
    return m_filas[size_t(fila)].id->text().toLongLong();
}

bool Form_Subasta::marcado(const TextBox *caja) const
{
    return marca(caja->text()) == 1;
}

void Form_Subasta::cambioPrecio(int fila, int tanda)
{
    Q_UNUSED(fila);
    recalcularPozo(tanda);
}

void Form_Subasta::cambioComprador(int fila, int tanda)
{
    Fila &f = m_filas[size_t(fila)];
    const QString texto = f.comprador[size_t(tanda)]->text();
    pintarFondo(f.precio[size_t(tanda)],
           esMarcaCasa(texto, m_diseno.marcasCasa) ? m_diseno.colorCasa : Blanco);
}

// ---- Writing cells through ----------------------------------------------------------------

void Form_Subasta::celdaEscribible(TextBox *celda, std::function<bool()> escribir)
{
    m_escritura.insert(celda, std::move(escribir));
    connect(celda, &TextBox::LostFocus, this, [this, celda] { guardarCelda(celda); });
}

void Form_Subasta::recordar(const QLineEdit *celda)
{
    m_guardado.insert(celda, celda->text());
}

void Form_Subasta::recordarTodo()
{
    for (auto it = m_escritura.cbegin(); it != m_escritura.cend(); ++it)
        recordar(it.key());
}

void Form_Subasta::guardarCelda(const QLineEdit *celda)
{
    // A cell whose text is what the board last loaded or stored costs no statement, and
    // leaves alone what another board wrote meanwhile.
    if (m_guardado.value(celda) == celda->text())
        return;
    const auto escribir = m_escritura.constFind(celda);
    if (escribir == m_escritura.cend())
        return;
    if ((*escribir)()) {
        recordar(celda);
        return;
    }
    // Nothing was stored: the typed text is taken back at once rather than left up as if it
    // had been kept, and the board then shows what is stored.
    const_cast<QLineEdit *>(celda)->setText(m_guardado.value(celda));
    QTimer::singleShot(0, this, &Form_Subasta::mostrarLoGuardado);
}

void Form_Subasta::mostrarLoGuardado()
{
    // A box waiting for an answer finishes on the state it started from.
    if (dialogos::abiertos() > 0) {
        QTimer::singleShot(250, this, &Form_Subasta::mostrarLoGuardado);
        return;
    }
    // When the day or the race moved on under the board, following it loads the new one;
    // otherwise the table on screen is read again.
    const CarreraRemate antes = m_tablero.seleccion();
    Cuadrar();
    const CarreraRemate ahora = m_tablero.seleccion();
    if (ahora.fecha == antes.fecha && ahora.carrera == antes.carrera)
        cargarTabla(m_tablero.estado().Subasta_tablita);
}

void Form_Subasta::refrescar()
{
    if (dialogos::abiertos() > 0)
        return;
    Cuadrar();
    // The watching level follows the auction: the table on screen is read again.
    if (!m_tablero.puedeEscribir())
        cargarTabla(m_tablero.estado().Subasta_tablita);
}

void Form_Subasta::guardarCeldaActiva()
{
    if (const auto *celda = qobject_cast<const QLineEdit *>(focusWidget()))
        guardarCelda(celda);
}

void Form_Subasta::enterPrecio(int fila, int tanda)
{
    aplicarLlenados(fila, tanda, false);
    enfocar({Celda::Tipo::Comprador, fila, tanda});
}

void Form_Subasta::enterComprador(int fila, int tanda)
{
    Fila &f = m_filas[size_t(fila)];
    TextBox *caja = f.comprador[size_t(tanda)];
    if (m_tablero.estado().Subasta_cerrada != 1)
        caja->setText(compradorTrasEnter(tanda, caja->text()));
    aplicarLlenados(fila, tanda, true);
    moverTrasComprador(fila, tanda);
}

void Form_Subasta::moverTrasComprador(int fila, int tanda)
{
    const auto saltar = [this](int i) {
        const std::vector<int> &marcas = m_diseno.ganchos.cursor.marcasSaltadas;
        const int invalidado = marca(m_filas[size_t(i)].invalidado->text());
        return marcado(m_filas[size_t(i)].retirado)
               || std::find(marcas.begin(), marcas.end(), invalidado) != marcas.end();
    };
    const auto tieneCaballo = [this](int i) {
        return !m_filas[size_t(i)].caballo->text().isEmpty();
    };
    enfocar(m_tablero.trasComprador(fila, tanda, saltar, tieneCaballo));
}

bool Form_Subasta::flecha(int fila, int columna, int tecla)
{
    const int columnas = 2 * int(m_filas[size_t(fila)].precio.size());
    int f = fila;
    int c = columna;
    switch (tecla) {
    case Qt::Key_Left:
        --c;
        break;
    case Qt::Key_Right:
        ++c;
        break;
    case Qt::Key_Up:
        --f;
        break;
    default:
        ++f;
        break;
    }
    if (c < 0 || c >= columnas || f < 0 || f >= m_diseno.filas)
        return false;
    enfocar({c % 2 == 0 ? Celda::Tipo::Precio : Celda::Tipo::Comprador, f, c / 2});
    return true;
}

void Form_Subasta::enfocar(const Celda &celda)
{
    QWidget *w = nullptr;
    switch (celda.tipo) {
    case Celda::Tipo::Precio:
        w = m_filas[size_t(celda.fila)].precio[size_t(celda.tanda)];
        break;
    case Celda::Tipo::Comprador:
        w = m_filas[size_t(celda.fila)].comprador[size_t(celda.tanda)];
        break;
    case Celda::Tipo::TablaCasa:
        w = m_filas[size_t(celda.fila)].tablacasa;
        break;
    case Celda::Tipo::Pote:
        w = m_pote;
        break;
    }
    // A cell that cannot take the focus (a withdrawn horse's price) leaves it where it is.
    if (w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void Form_Subasta::mostrarOverlay(int fila, const QString &texto, const QColor &color)
{
    TextBox *e = m_filas[size_t(fila)].etiqueta;
    e->setText(texto);
    pintarFondo(e, color);
    // Over its row's cells, under any frame the board shows over the grid (the report
    // frames): those stand outside the grid's layout.
    e->raise();
    e->show();
    const QLayout *grid = m_principal->layout();
    for (QFrame *f : m_principal->findChildren<QFrame *>(Qt::FindDirectChildrenOnly)) {
        if (f->isVisible() && grid && grid->indexOf(f) < 0 && !qobject_cast<QLabel *>(f))
            f->raise();
    }
}

void Form_Subasta::cambioRetirado(int fila)
{
    Fila &f = m_filas[size_t(fila)];
    if (marca(f.retirado->text()) == 1) {
        if (f.etiqueta->isHidden())
            mostrarOverlay(fila, QStringLiteral("RETIRADO"), m_diseno.colorRetirado);
        for (TextBox *t : f.precio)
            t->clear();
        for (TextBox *t : f.comprador)
            t->clear();
        for (TextBox *t : f.precio)
            t->setEnabled(false);
        if (m_tablero.limpiarRetirado(idFila(fila))) {
            for (size_t k = 0; k < f.precio.size(); ++k) {
                recordar(f.precio[k]);
                recordar(f.comprador[k]);
            }
        }
    } else {
        for (TextBox *t : f.precio)
            t->setEnabled(true);
        if (f.invalidado->text().isEmpty()) {
            f.etiqueta->hide();
            f.retirado->setText(QStringLiteral("0"));
        }
    }
}

void Form_Subasta::cambioInvalidado(int fila)
{
    if (marca(m_filas[size_t(fila)].invalidado->text()) != 0)
        mostrarOverlay(fila, QStringLiteral("INVALIDADO"), m_diseno.colorInvalidado);
    else
        m_filas[size_t(fila)].etiqueta->hide();
}

} // namespace subasta
