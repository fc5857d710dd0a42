/*
 * Builds the sales report screens from one table of settings and runs them all through one form
 * class. Each entry of the table describes a screen; registration joins it to the process factory
 * stored under the same name, so the factories must be stored before the screens are registered. A
 * form builds its widgets from its entry, passes each processing click to its process and offers
 * printing only when rows were staged. The session, with its central connection and centre list,
 * is shared by the screens, and closing some of them renews it.
 */
#include "reportes/marco.h"

#include "core/bd_local.h"
#include "core/centrar.h"
#include "core/preparado.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QStyle>

namespace reportes {

namespace {

Q_LOGGING_CATEGORY(lcReportes, "hipico.reportes")

using R = menu_principal::Restaurar;
using Todos = VarianteLista::Todos;

// Session levels for which a screen hides its centre list; Form_Load compares them whole and with
// case against the level of the session.
const QStringList kGerenteTaquilla = {QStringLiteral("Gerente"), QStringLiteral("Taquilla")};
const QStringList kGerenteTaquillaTF = {QStringLiteral("Gerente"), QStringLiteral("Taquilla"),
                                        QStringLiteral("SupervisorTF")};

VarianteLista variante(const char *bandera, Todos todos, bool todosSocio,
                       bool socioSubgrupo = true)
{
    VarianteLista v;
    v.bandera = QString::fromLatin1(bandera);
    v.todos = todos;
    v.todosSocio = todosSocio;
    v.socioSubgrupo = socioSubgrupo;
    return v;
}

// A screen with DESDE and HASTA and a centre list, as the sales summaries have.
AjustesPantalla periodo(const char *nombre, const QString &caption, const char *lista,
                        const char *etiqueta, const QString &textoEtiqueta)
{
    AjustesPantalla a;
    a.nombre = QString::fromLatin1(nombre);
    a.caption = caption;
    a.etiquetaDesde = QStringLiteral("DESDE");
    a.nombreEtiquetaDesde = QStringLiteral("Label1(0)");
    a.etiquetaHasta = QStringLiteral("HASTA");
    a.nombreEtiquetaHasta = QStringLiteral("Label1(1)");
    a.lista = QString::fromLatin1(lista);
    a.nombreEtiquetaLista = QString::fromLatin1(etiqueta);
    a.etiquetaLista = textoEtiqueta;
    return a;
}

// A screen with one date "FECHA".
AjustesPantalla unDia(const char *nombre, const QString &caption, const QString &fecha)
{
    // etiquetaHasta is left alone here: while it is empty the form makes no second date picker and
    // hasta() answers with the first date. A caller that wants a period fills it in afterwards, as
    // the window balances do.
    AjustesPantalla a;
    a.nombre = QString::fromLatin1(nombre);
    a.caption = caption;
    a.etiquetaDesde = fecha;
    a.nombreEtiquetaDesde = QStringLiteral("Label1(0)");
    a.lista = QStringLiteral("Combo_grupo");
    a.nombreEtiquetaLista = QStringLiteral("Label_H");
    a.etiquetaLista = QStringLiteral("HÍPICO");
    return a;
}

void botones(AjustesPantalla &a, const char *b1, const QString &t1, const char *b2 = nullptr,
             const QString &t2 = {})
{
    a.boton1 = QString::fromLatin1(b1);
    a.texto1 = t1;
    // Without a second name boton2 stays as it was, and the constructor takes an empty boton2 to
    // mean a screen with one button.
    if (b2) {
        a.boton2 = QString::fromLatin1(b2);
        a.texto2 = t2;
    }
}

QList<AjustesPantalla> construirTabla()
{
    // The order of the entries has no effect on lookups, which go by name. Each block fills a
    // local entry and appends a copy, so a setting made after the append would be lost.
    QList<AjustesPantalla> t;
    const QString procesar = QStringLiteral("Procesar");
    const QString procesar_ = QStringLiteral("Procesar ");
    const QColor celeste(0xC0, 0xFF, 0xFF);

    // Sales summaries of Ganadores and Macuare: the reference screen and its twin.
    for (const auto &[nombre, caption, bandera, dia, periodo_] :
         {std::tuple{"Form_RVC_WIN", "Resumen de Ventas Ganadores", "ganadores", 1, 17},
          std::tuple{"Form_RVC_MC", "Resumen Venta MC", "macuare", 36, 37}}) {
        AjustesPantalla a = periodo(nombre, QString::fromUtf8(caption), "Combo_grupo",
                                    "Label1(2)", QStringLiteral("HIPICO"));
        a.ocultaLista = kGerenteTaquilla;
        a.variante = variante(bandera, Todos::Ultimo, true);
        botones(a, "Command2", procesar_, "Command3", procesar);
        a.colorBoton2 = celeste;
        a.boton2Socio = true;
        a.boton2PorTodos = true;
        a.abrirGrupos = true;
        // Pairs of mode and report number: on Form_RVC_WIN mode 1 prints report 1 and mode 2
        // prints report 17; on its twin the same modes print 36 and 37.
        a.modos = {{1, dia}, {2, periodo_}};
        a.tabla = QStringLiteral("rpt_diario");
        t << a;
    }
    // The sibling bet kinds' summaries.
    for (const auto &[nombre, caption, dia, periodo_, conexion] :
         {std::tuple{"Form_RVC_TD", "Resumen Venta Tabla Dinamica", 30, 31, "Grupo_conx_td"},
          std::tuple{"Form_RVC_PT", "Resumen Venta Puestos", 32, 33, "Grupo_conx_pt"}}) {
        AjustesPantalla a = periodo(nombre, QString::fromUtf8(caption), "Combo_grupo",
                                    "Label1(2)", QStringLiteral("HIPICO"));
        a.ocultaLista = kGerenteTaquillaTF;
        a.variante = variante("", Todos::Ultimo, true);
        botones(a, "Bton_Procesar", procesar_, "Command3", procesar);
        a.boton2Socio = true;
        a.boton2PorTodos = true;
        a.modos = {{1, dia}, {2, periodo_}};
        a.tabla = QStringLiteral("rpt_diario");
        // Holds the name of a session field, not its value. The value is looked up through
        // textoSesion when the screen closes, so it is the one the session has by then.
        a.reconectaCon = QString::fromLatin1(conexion);
        t << a;
    }
    {
        AjustesPantalla a = unDia("Form_ResultadosCarreras_WIN",
                                  QStringLiteral("REPORTE RESULTADOS POR CARRERA GANADORES"),
                                  QStringLiteral("FECHA"));
        a.ocultaLista = kGerenteTaquilla;
        a.variante = variante("ganadores", Todos::Ultimo, true);
        botones(a, "Boton_procesar", procesar, "Command3", procesar);
        a.boton2Socio = true;
        a.boton2PorTodos = true;
        // The modes start at 0 here: 0 prints report 7 and 1 prints report 34.
        a.modos = {{0, 7}, {1, 34}};
        a.tabla = QStringLiteral("rpt_resultadoscarreras");
        t << a;
    }
    {
        AjustesPantalla a = periodo("Form_Bitacora_Ganadores", QStringLiteral("BOLETOS ELIMINADOS"),
                                    "Combo_Hipicos", "Label1(6)", QStringLiteral("Hípico"));
        a.ocultaLista = kGerenteTaquillaTF;
        a.variante = variante("ganadores", Todos::Ultimo, true);
        botones(a, "Boton_procesar", procesar);
        a.fijo = 16;
        a.tabla = QStringLiteral("rpt_bitacora");
        a.tituloFallo = QStringLiteral("SISTEMA");
        t << a;
    }
    // Window balances of Ganadores: one day and a period.
    for (const auto &[nombre, caption, desde, hasta, numero] :
         {std::tuple{"Form_RPT_CuadreTaqWIn", "CUADRE POR TAQUILLA - GANADORES", "FECHA", "", 18},
          std::tuple{"Form_RPt_TaqS", "Reporte Taquilla Semanal", "Desde", "Hasta", 40}}) {
        AjustesPantalla a = unDia(nombre, QString::fromUtf8(caption), QString::fromLatin1(desde));
        // Tests the first character: the empty text of Form_RPT_CuadreTaqWIn keeps it a one-day
        // screen, while "Hasta" gives Form_RPt_TaqS its second date.
        if (*hasta) {
            a.etiquetaHasta = QString::fromLatin1(hasta);
            a.nombreEtiquetaHasta = QStringLiteral("Label1(1)");
        }
        a.ocultaLista = kGerenteTaquilla;
        a.variante = variante("ganadores", Todos::Ultimo, false);
        botones(a, "Boton_Procesar", procesar_);
        a.fijo = numero;
        a.tabla = QStringLiteral("rpt_resultadostaqs");
        a.restaura = R::Toolbar | R::Caption;
        // Limits the restoring of the menu on closing to the two administrator levels; at other
        // levels the screen closes without touching it.
        a.restauraAdministradores = true;
        t << a;
    }
    {
        AjustesPantalla a = unDia("Form_Rpt_Dividendos", QStringLiteral("DIVIDENDOS"),
                                  QStringLiteral("Fecha"));
        a.nombreEtiquetaDesde = QStringLiteral("Label1(1)");
        // unDia has named a centre list. Clearing that name is what keeps the constructor from
        // making the list and its label, so the screen asks for a date only.
        a.lista.clear();
        botones(a, "Boton_procesar", procesar);
        a.fijo = 5;
        a.tabla = QStringLiteral("rpt_dividendos");
        a.restaura = R::Toolbar | R::Caption;
        a.restauraAdministradores = true;
        t << a;
    }

    // Tabla Fija reports.
    {
        AjustesPantalla a = periodo("Form_RVC_TF", QStringLiteral("Resumen Venta Tabla Fija"),
                                    "Combo_grupo", "Label1(2)", QStringLiteral("HIPICO"));
        a.ocultaLista = kGerenteTaquillaTF;
        a.variante = variante("tablafija", Todos::Ultimo, true);
        botones(a, "Bton_Procesar", procesar_, "Command3", procesar);
        a.boton2Socio = true;
        a.boton2PorTodos = true;
        a.modos = {{1, 2}, {2, 19}};
        a.tabla = QStringLiteral("rpt_diario");
        t << a;
    }
    // Window balance and results by race of Tabla Fija: one date, renewing the central
    // connection on closing after a general report pointed at the centre's own server.
    for (const auto &[nombre, caption, etiqueta, boton, numero, tabla, cuadre] :
         {std::tuple{"Form_RPT_CuadreTaqTF", "CUADRE POR TAQUILLA - TABLA FIJA", "Label_H(0)",
                     "Boton_Procesar", 20, "rpt_resultadostaqs", true},
          std::tuple{"Form_ResultadosCarreras_TF", "REPORTE RESULTADOS POR CARRERA TABLA FIJA",
                     "Label_H", "Boton_procesar", 21, "rpt_resultadoscarreras", false}}) {
        AjustesPantalla a = unDia(nombre, QString::fromUtf8(caption), QStringLiteral("FECHA"));
        a.nombreEtiquetaLista = QString::fromLatin1(etiqueta);
        a.ocultaLista = kGerenteTaquillaTF;
        a.ocultaEtiqueta = !cuadre; // the window balance keeps its label
        a.variante = variante("tablafija", Todos::Ultimo, false);
        botones(a, boton, cuadre ? procesar_ : procesar);
        a.fijo = numero;
        a.tabla = QString::fromLatin1(tabla);
        if (cuadre) {
            a.restaura = R::Toolbar | R::Caption;
            a.restauraAdministradores = true;
        }
        // Set for both screens of the loop, whereas only the window balance restores the toolbar
        // and the caption.
        a.reconectaCon = QStringLiteral("Grupo_conx_tf");
        t << a;
    }
    {
        AjustesPantalla a = periodo("Form_Bitacora_TF",
                                    QStringLiteral("TICKET ELIMINADOS DE TABLA FIJA"),
                                    "Combo_Hipicos", "Label1(6)", QStringLiteral("Hípico"));
        a.ocultaLista = kGerenteTaquillaTF;
        a.variante = variante("", Todos::Primero, true, false);
        a.amarillo = false;
        botones(a, "Boton_procesar", procesar);
        a.fijo = 22;
        a.tabla = QStringLiteral("rpt_bitacora");
        a.tituloFallo = QStringLiteral("SISTEMA");
        t << a;
    }
    {
        AjustesPantalla a = periodo("Form_GanTF",
                                    QStringLiteral("GANANCIAS POR HIPICO Y PORCENTAJE"),
                                    "Combo_grupo", "Label1(2)", QStringLiteral("HIPICO"));
        a.ocultaLista = kGerenteTaquillaTF;
        a.variante = variante("tablafija", Todos::Ultimo, true, false);
        botones(a, "Bton_Procesar", QStringLiteral("Procesar %"));
        // Mode 1 prints 28 and mode 2 prints 27. A mode has a meaning only within its own screen:
        // on the subgroup screen below, mode 1 prints 27.
        a.modos = {{1, 28}, {2, 27}};
        a.tabla = QStringLiteral("rpt_diario");
        t << a;
    }
    {
        AjustesPantalla a = periodo("Form_RVTF_SubGrupos",
                                    QStringLiteral("REPORTE VENTAS POR GRUPO-TABLA FIJA"),
                                    "Combo_grupo", "Label1(2)", QStringLiteral("GRUPOS"));
        a.variante = variante("", Todos::Nunca, false, false);
        // The list shows subgroups instead of centres, so the shared subgroup list has to be
        // opened: abrirSubgrupos makes Form_Load do it.
        a.variante.fuente = VarianteLista::Fuente::Subgrupos;
        a.abrirSubgrupos = true;
        botones(a, "Bton_Procesar", procesar_);
        a.modos = {{1, 27}, {0, 28}};
        a.tabla = QStringLiteral("rpt_diario");
        a.restaura = R::Toolbar;
        t << a;
    }

    // General reports.
    for (const auto &[nombre, caption, numero] :
         {std::tuple{"Form_ReporteGeneral", "REPORTE GENERAL", 0},
          std::tuple{"Form_RptSubasta_Fechas", "Reporte Subasta Ventas", 38}}) {
        AjustesPantalla a = periodo(nombre, QString::fromUtf8(caption), "Combo_grupo",
                                    "Label1(2)", QStringLiteral("Centro Hípico"));
        a.ocultaLista = kGerenteTaquilla;
        a.variante = variante("ganadores", Todos::Ultimo, true);
        a.tabla = QStringLiteral("rpt_general");
        // 0 marks the screen whose report depends on which of its two processes ran; the other
        // screen has one button and one fixed number.
        if (numero) {
            botones(a, "Boton_procesar", procesar);
            a.fijo = numero;
        } else {
            // Command3 is shown from the start beside Boton_procesar: each of the two reports
            // is reached by the mouse and by the keyboard alike.
            botones(a, "Boton_procesar", procesar, "Command3", procesar);
            // Puts the buttons in neighbouring columns instead of one over the other, so both can
            // be used at the same time.
            a.boton2AlLado = true;
            // The print button before it is hidden on opening: the keyboard starts here.
            a.procesarPrimero = true;
            // Mode 6 prints report 6 and mode 13 prints report 29.
            a.modos = {{6, 6}, {13, 29}};
        }
        t << a;
    }
    {
        AjustesPantalla a = unDia("Form_ReporteGeneralC",
                                  QStringLiteral("REPORTE GENERAL POR CARRERA"),
                                  QStringLiteral("Fecha"));
        a.nombreEtiquetaLista = QStringLiteral("Label1(2)");
        a.etiquetaLista = QStringLiteral("Centro Hípico");
        a.variante = variante("ganadores", Todos::Ultimo, true);
        a.textoInicial = QStringLiteral("TODOS");
        botones(a, "Command3", procesar);
        a.fijo = 29;
        a.tabla = QStringLiteral("rpt_general");
        t << a;
    }
    return t;
}

QHash<QString, FabricaProceso> &procesos()
{
    // Created at the first call, so a factory can be stored at any point of the start-up.
    // registrarProceso writes to this one map and registrarPantallasReportesVentas reads it.
    static QHash<QString, FabricaProceso> p;
    return p;
}

// The names are compared whole and with case; any other spelling counts as not an administrator.
bool esAdministrador(const QString &nivel)
{
    return nivel == QLatin1String("Administrador Oculto")
           || nivel == QLatin1String("Administrador");
}

// Turns a field name from the settings into the value of the session now. An unknown or empty name
// gives an empty text, which renovarConexion reads as nothing to renew.
QString textoSesion(const QString &nombre)
{
    const Sesion &s = Sesion::actual();
    if (nombre == QLatin1String("Grupo_conx_tf"))
        return s.Grupo_conx_tf;
    if (nombre == QLatin1String("Grupo_conx_td"))
        return s.Grupo_conx_td;
    if (nombre == QLatin1String("Grupo_conx_pt"))
        return s.Grupo_conx_pt;
    return {};
}

} // namespace

// A fixed number other than 0 wins whatever the mode. Otherwise the first pair with that mode
// decides: with {1, 2} and {2, 19}, mode 2 gives 19 and mode 5 gives no number.
std::optional<int> AjustesPantalla::reporteDe(int tipo) const
{
    if (fijo)
        return fijo;
    for (const auto &[modo, numero] : modos) {
        if (modo == tipo)
            return numero;
    }
    return std::nullopt;
}

// Built once and handed out as const, so its entries neither move nor change: ajustesDe and the
// registered screens can keep pointers into it.
const QList<AjustesPantalla> &tablaPantallas()
{
    static const QList<AjustesPantalla> t = construirTabla();
    return t;
}

// Returns null when no entry has exactly this name. The pointer refers to the static table, so the
// caller must not delete it.
const AjustesPantalla *ajustesDe(const QString &nombre)
{
    for (const AjustesPantalla &a : tablaPantallas()) {
        if (a.nombre == nombre)
            return &a;
    }
    return nullptr;
}

// Walks the shared record set of centres and takes the first whose name equals `ch` exactly, case
// included. Gives nothing when the set is not open or no name matches. It moves the cursor of the
// session's own set, so it must not be called from inside a loop over that set.
std::optional<Eleccion> buscarCentro(const QString &ch)
{
    odbc::Recordset &rs = Sesion::actual().rs_grupos;
    if (!rs.abierto())
        return std::nullopt;
    std::optional<Eleccion> e;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs[QStringLiteral("ch")].aTexto() == ch) {
            e = Eleccion{rs[QStringLiteral("grupo")].aTexto(), ch,
                         rs[QStringLiteral("subgrupo")].aTexto()};
            break;
        }
    }
    // Leaves the shared cursor on the first row, not on the match or past the end; the answer
    // already holds its own values.
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return e;
}

// A second factory for the same screen replaces the first. One stored after
// registrarPantallasReportesVentas has run has no effect on the screens, because that function
// copies what it finds.
void registrarProceso(const QString &pantalla, FabricaProceso fabrica)
{
    procesos().insert(pantalla, std::move(fabrica));
}

PantallaReporte::PantallaReporte(const AjustesPantalla &ajustes,
                                 std::unique_ptr<ProcesoPantalla> proceso, QWidget *parent)
    : Formulario(parent)
    , m_ajustes(ajustes)
    , m_proceso(std::move(proceso))
{
    setObjectName(m_ajustes.nombre);
    setWindowTitle(m_ajustes.caption);
    setHijoMdi(true);
    auto *raiz = new QVBoxLayout(this);
    m_frame = marcoNombrado(QStringLiteral("Frame_principal"), this);
    raiz->addWidget(m_frame);
    m_capa = new QGridLayout(m_frame);

    // The next free row of the grid. With two dates and a list these take rows 0, 1 and 2 and the
    // buttons go to row 3; a part the screen lacks leaves no gap.
    int fila = 0;
    const auto fecha = [&](const QString &nombre, const QString &etiqueta,
                           const QString &nombreEtiqueta) {
        m_capa->addWidget(etiquetaNombrada(nombreEtiqueta, etiqueta, m_frame), fila, 0);
        QDateEdit *d = selectorFecha(nombre, m_frame);
        m_capa->addWidget(d, fila++, 1);
        return d;
    };
    m_desde = fecha(QStringLiteral("DTPicker1"), m_ajustes.etiquetaDesde,
                    m_ajustes.nombreEtiquetaDesde);
    if (!m_ajustes.etiquetaHasta.isEmpty()) {
        m_hasta = fecha(QStringLiteral("DTPicker2"), m_ajustes.etiquetaHasta,
                        m_ajustes.nombreEtiquetaHasta);
    }
    // Without a list name m_lista stays null, which is why Form_Load, llenarLista and textoLista
    // test it before use.
    if (!m_ajustes.lista.isEmpty()) {
        m_etiquetaLista =
            etiquetaNombrada(m_ajustes.nombreEtiquetaLista, m_ajustes.etiquetaLista, m_frame);
        m_lista = new ComboBox(m_ajustes.lista, m_frame);
        m_lista->setFont(QFont(QStringLiteral("Times New Roman"), m_lista->font().pointSize()));
        m_lista->setMinimumWidth(twips(3000));
        // The list is filled when it gets the focus, not while the form is built, so opening the
        // screen does not wait for it.
        alEnfocar(m_lista, [this] { llenarLista(); });
        m_capa->addWidget(m_etiquetaLista, fila, 0);
        m_capa->addWidget(m_lista, fila++, 1);
        connect(m_lista, &QComboBox::activated, this, &PantallaReporte::lista_Click);
    }

    // The processing buttons: the second one lies over the first, at the same place.
    const auto procesador = [&](const QString &nombre, const QString &texto) {
        // The button is entered in m_botones only after it is placed, so the size of the map
        // serves as its column: 0 for the first button, 1 for the second. When they are not side
        // by side, both span the same two columns of the same row.
        auto *b = new CommandButton(nombre, texto, m_frame);
        if (m_ajustes.boton2AlLado)
            m_capa->addWidget(b, fila, m_botones.size());
        else
            m_capa->addWidget(b, fila, 0, 1, 2);
        m_botones.insert(nombre, b);
        // The name is captured by value and passed on, which lets the process tell which of the
        // two buttons was pressed.
        connect(b, &QPushButton::clicked, this, [this, nombre] { procesar(nombre); });
        return b;
    };
    procesador(m_ajustes.boton1, m_ajustes.texto1);
    if (!m_ajustes.boton2.isEmpty()) {
        CommandButton *b = procesador(m_ajustes.boton2, m_ajustes.texto2);
        if (m_ajustes.colorBoton2.isValid())
            pintarFondo(b, m_ajustes.colorBoton2);
        // Shown from the start on the screens whose second button is not a variant.
        b->setVisible(m_ajustes.boton2Socio == false && m_ajustes.boton2PorTodos == false);
        // Where both buttons share a cell the second must lie on top: while visible it takes the
        // clicks, and hiding it uncovers the first.
        b->raise();
    }
    ++fila;

    // Print and close: picture buttons.
    auto *pie = new QHBoxLayout;
    m_imprimir = new CommandButton(QStringLiteral("boton_Impresion"), {}, this);
    m_imprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_imprimir->setToolTip(QStringLiteral("Imprimir"));
    // Stays hidden until a run stages at least one row; procesar is what shows it.
    m_imprimir->setVisible(false);
    m_cerrar = new CommandButton(QStringLiteral("Command1"), {}, this);
    m_cerrar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    m_cerrar->setToolTip(QStringLiteral("Cerrar"));
    for (CommandButton *b : {m_imprimir, m_cerrar})
        b->setIconSize(QSize(32, 32));
    pie->addStretch();
    pie->addWidget(m_imprimir);
    pie->addWidget(m_cerrar);
    raiz->addLayout(pie);
    connect(m_imprimir, &QPushButton::clicked, this, &PantallaReporte::boton_Impresion_Click);
    connect(m_cerrar, &QPushButton::clicked, this, [this] { Unload(); });

    // Comes last so that the process finds the dates, the list and the buttons already made when
    // it adds its own parts.
    if (m_proceso)
        m_proceso->construir(*this);
}

PantallaReporte::~PantallaReporte() = default;

// Returns null for a name the screen has no button for.
CommandButton *PantallaReporte::boton(const QString &nombre) const
{
    return m_botones.value(nombre);
}

QDate PantallaReporte::desde() const
{
    return m_desde->date();
}

// A one-day screen answers with its only date, so a process can treat every screen as a period:
// the same day is both its start and its end.
QDate PantallaReporte::hasta() const
{
    return m_hasta ? m_hasta->date() : m_desde->date();
}

QString PantallaReporte::textoLista() const
{
    return m_lista ? m_lista->currentText() : QString();
}

odbc::Conexion &PantallaReporte::local()
{
    return bd_local::conexion();
}

void PantallaReporte::vaciarTabla()
{
    preparado::vaciar(local(), m_ajustes.tabla);
}

// Sets the start state of the screen from the settings and the session level, then opens the
// shared lists. The database work comes after the widgets are ready, so a failure there still
// leaves a usable screen.
void PantallaReporte::Form_Load()
{
    Sesion &s = Sesion::actual();
    Centrar_Form(this);
    m_desde->setDate(reloj::hoy());
    if (m_hasta)
        m_hasta->setDate(reloj::hoy());
    if (m_lista) {
        const bool oculta = m_ajustes.ocultaLista.contains(s.Sesion_nivel);
        m_lista->setVisible(!oculta);
        // The label goes only when the list is hidden and ocultaEtiqueta is set. At level
        // "Taquilla" the Tabla Fija window balance loses its list but keeps the label, while the
        // results by race lose both.
        m_etiquetaLista->setVisible(!oculta || !m_ajustes.ocultaEtiqueta);
        m_lista->setEditText(m_ajustes.textoInicial);
    }
    // At level "Socio" the second button is there from the start. Where boton2PorTodos is also
    // set, a later choice in the list decides again whether it shows.
    if (m_ajustes.boton2Socio && s.Sesion_nivel == QLatin1String("Socio"))
        boton(m_ajustes.boton2)->setVisible(true);
    if (m_ajustes.procesarPrimero) {
        if (CommandButton *b = boton(m_ajustes.boton1))
            b->setFocus(Qt::OtherFocusReason);
    }
    // A load that cannot read the shared lists says so and leaves the screen open.
    try {
        // The shared lists are opened before the process has its turn, so alCargar can use them.
        // The first failure skips the steps after it.
        if (m_ajustes.abrirGrupos)
            s.Abrir_Grupos();
        if (m_ajustes.abrirSubgrupos)
            s.Abrir_Subgrupos();
        if (m_proceso)
            m_proceso->alCargar(*this);
    } catch (const odbc::ErrorBD &e) {
        qCWarning(lcReportes) << m_ajustes.nombre << "al cargar:" << e.mensaje();
        mostrarFallo(e.mensaje());
    }
}

bool PantallaReporte::Form_Unload()
{
    Sesion &s = Sesion::actual();
    // Without restauraAdministradores the menu is restored at every level; with it, only for
    // administrators.
    if (!m_ajustes.restauraAdministradores || esAdministrador(s.Sesion_nivel))
        menu_principal::restaurar(m_ajustes.restaura);
    try {
        // A failed renewal is logged and shown, but the function still returns true, as it does
        // after a successful one.
        renovarConexion();
    } catch (const odbc::ErrorBD &e) {
        qCWarning(lcReportes) << m_ajustes.nombre << "al cerrar:" << e.mensaje();
        mostrarFallo(e.mensaje());
    }
    return true;
}

// Renews the central connection when the settings name a session field and that field has a text.
// Returns false, having touched nothing, when either is empty: a screen without reconectaCon never
// reconnects on closing.
bool PantallaReporte::renovarConexion()
{
    if (m_ajustes.reconectaCon.isEmpty() || textoSesion(m_ajustes.reconectaCon).isEmpty())
        return false;
    Sesion &s = Sesion::actual();
    // The old connection, when there is one, is closed before the new one is opened.
    if (s.Conexion_Servidor)
        s.Conexion_Servidor->cerrar();
    s.Conectar_Servidor();
    // Configuration and centres are opened again after connecting, so that what the session shares
    // comes through the new connection. An exception at one step leaves the following ones undone
    // and goes up to the caller.
    s.Abrir_Configuracion();
    s.Abrir_Grupos();
    return true;
}

void PantallaReporte::llenarLista()
{
    if (!m_lista)
        return;
    // Runs from a focus event, and Qt does not support exceptions passing through its event
    // handling: database errors have to end here.
    try {
        Llenar_ComboHipicos(m_lista, m_ajustes.variante);
        if (m_ajustes.amarillo)
            pintarFondo(m_lista, QColor(0xFF, 0xFF, 0x80));
    } catch (const odbc::ErrorBD &e) {
        qCWarning(lcReportes) << m_ajustes.nombre << "al llenar la lista:" << e.mensaje();
        mostrarFallo(e.mensaje());
    }
}

void PantallaReporte::lista_Click()
{
    if (m_ajustes.boton2PorTodos)
        boton(m_ajustes.boton2)->setVisible(m_lista->currentText() == QLatin1String("TODOS"));
}

void PantallaReporte::boton_Impresion_Click()
{
    // The report number travels to the viewer in a global, so it has to be set before the viewer
    // is shown.
    if (const auto numero = m_ajustes.reporteDe(m_tipo))
        visores::Reporte_numero = qint16(*numero);
    pantallas::mostrar(QStringLiteral("RPT_Diario_WIN"));
}

void PantallaReporte::mostrarFallo(const QString &texto)
{
    dialogos::MsgBox(texto, dialogos::Botones::Aceptar, m_ajustes.caption,
                     dialogos::Icono::Critico);
}

// Runs the process for the pressed button and turns its outcome into one of four answers: a retry
// message after an exception, the process's own refusal, the print button when there are rows, or
// a notice that nothing was found. Without a process the click does nothing.
void PantallaReporte::procesar(const QString &boton)
{
    using dialogos::Botones;
    using dialogos::Icono;
    if (!m_proceso)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stays empty only when the process threw, which keeps a failure apart from a run that ended
    // with 0 rows.
    std::optional<Corrida> corrida;
    try {
        corrida = m_proceso->procesar(*this, boton);
    } catch (const odbc::ErrorBD &e) {
        qCWarning(lcReportes) << m_ajustes.nombre << boton << e.mensaje();
    } catch (const std::exception &e) {
        qCWarning(lcReportes) << m_ajustes.nombre << boton << e.what();
    }
    // Both handlers let control reach this line, so the wait cursor is taken off after a failure
    // too, and before a message box waits for the user.
    QApplication::restoreOverrideCursor();
    // A refused, failed or empty run leaves nothing to print.
    if (!corrida || corrida->filas <= 0)
        m_imprimir->setVisible(false);
    // The cause went to the log only; the user sees a general request to try again under the title
    // of the screen's settings.
    if (!corrida) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                         m_ajustes.tituloFallo, Icono::Critico);
    } else if (!corrida->rechazo.isEmpty()) {
        // Tested before the row count: a refused run with 0 rows shows its reason and not the
        // notice that nothing was found. An empty title falls back to a general one.
        dialogos::MsgBox(corrida->rechazo, Botones::Aceptar,
                         corrida->titulo.isEmpty() ? QStringLiteral("Validación de Datos")
                                                   : corrida->titulo,
                         Icono::Critico);
    } else if (corrida->filas > 0) {
        m_imprimir->setVisible(true);
    } else {
        dialogos::MsgBox(QStringLiteral("No se encontro Ningun registro"), Botones::Aceptar,
                         QStringLiteral(" Busqueda "), Icono::Informacion);
    }
}

// Registers the screens of the table that have a process and passes over the rest. Call it after
// every registrarProceso.
void registrarPantallasReportesVentas()
{
    for (const AjustesPantalla &a : tablaPantallas()) {
        const auto it = procesos().constFind(a.nombre);
        if (it == procesos().cend())
            continue;
        // The factory is copied into the closure and called at each opening, so each form owns a
        // new process and no state passes from one opening to the next.
        const FabricaProceso fabrica = *it;
        // A pointer into the static table, valid for as long as the registration can be used.
        const AjustesPantalla *ajustes = &a;
        pantallas::registrar(a.nombre, [ajustes, fabrica] {
            return new PantallaReporte(*ajustes, fabrica());
        });
    }
}

} // namespace reportes
