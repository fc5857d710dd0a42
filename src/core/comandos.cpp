#include "comandos.h"

#include "core/bd_local.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QDesktopServices>
#include <QHash>
#include <QRegularExpression>
#include <QToolBar>
#include <QUrl>

namespace comandos {

namespace {

constexpr TipoEntrada M = TipoEntrada::Menu;
constexpr TipoEntrada E = TipoEntrada::Entrada;
constexpr TipoEntrada L = TipoEntrada::Separador;

const EntradaMenu kEntradas[] = {
    {"acciones_menu", "Accio&nes", nullptr, M, nullptr},
    {"winremate_menu", "Ganador Remate", "acciones_menu", E, nullptr},
    {"ch_menu_grupo", "Cambiar Hípico", "acciones_menu", E, nullptr},
    {"cerrar_menu", "Cerrar el Sistema", "acciones_menu", E, nullptr},

    {"gerencia_menu", "&Gerencia", nullptr, M, nullptr},
    {"gh_menu", "Gerencia Hípicos", "gerencia_menu", E, nullptr},
    {"vt_ger_menu", "Gerencia Ganadores", "gerencia_menu", E, nullptr},
    {"gere_tf", "Gerencia Tabla Fija", "gerencia_menu", E, nullptr},

    {"aplicaciones_menu", "A&plicaciones", nullptr, M, nullptr},
    {"vg_menu", "Ganadores", "aplicaciones_menu", E, "F2"},
    {"macuare_menu", "Macuare", "aplicaciones_menu", E, "F3"},
    {"tb_menu", "Tabla Fija", "aplicaciones_menu", E, nullptr},
    {"subasta_menu", "Subasta", "aplicaciones_menu", E, nullptr},
    {"LINE2", "-", "aplicaciones_menu", L, nullptr},
    {"salir_menu2", "Cerrar el Sistema", "aplicaciones_menu", E, nullptr},

    {"pantallamenus", "&Pantallas", nullptr, M, nullptr},
    {"tbfija_pant_menu", "Tabla FIja", "pantallamenus", E, nullptr},
    {"mc_pantalla", "Macuare", "pantallamenus", E, nullptr},

    {"admin_menu", "&Administración", nullptr, M, nullptr},
    {"configuracion_menu", "Configuración", "admin_menu", E, nullptr},
    {"cg_menu", "Admin Ganadores", "admin_menu", E, nullptr},
    {"ctf_menu", "Admin Tabla Fija", "admin_menu", E, nullptr},
    {"admin_mc", "Admin Macuare", "admin_menu", E, nullptr},
    {"general_menu", "General", "admin_menu", M, nullptr},
    {"carreras_menu", "Ingresar Carreras", "general_menu", E, nullptr},
    {"grupos_menu", "Centros Hípicos", "general_menu", E, nullptr},
    {"cu_menu", "Usuarios", "general_menu", E, nullptr},

    {"User_gere", "&Usuarios", nullptr, E, nullptr},

    {"clientes_menu_gerencia", "&Clientes", nullptr, M, nullptr},
    {"m_clientesj", "Modulo para Ingresar Jugadas", "clientes_menu_gerencia", E, nullptr},

    {"reportes_admin", "&Reportes", nullptr, M, nullptr},
    {"rpt_ganadores_menu", "Ganadores", "reportes_admin", M, nullptr},
    {"gd_menu", "Cuadre de Ganadores", "rpt_ganadores_menu", E, nullptr},
    {"CT_ADMIN_MENU", "Resultados por Taquilla", "rpt_ganadores_menu", E, nullptr},
    {"rc_admin_menu", "Resultados por Carrera", "rpt_ganadores_menu", E, nullptr},
    {"rst_menu", "Resultados Semanal por Taquilla", "rpt_ganadores_menu", E, nullptr},
    {"bt_menu", "Tickets  Eliminados", "rpt_ganadores_menu", E, nullptr},
    {"rpt_tf_menu", "Tabla Fija", "reportes_admin", M, nullptr},
    {"diario_menu_tf", "Cuadre de Tabla Fija", "rpt_tf_menu", E, nullptr},
    {"tf_porTaquilla", "Resultados por Taquilla", "rpt_tf_menu", E, nullptr},
    {"rctf_admin_menu", "Resultados por Carrera", "rpt_tf_menu", E, nullptr},
    {"cuadre_gantf_menu", "Cuadre Ganancias ", "rpt_tf_menu", E, nullptr},
    {"resgrupos_menu", "Resultados por Grupos", "rpt_tf_menu", E, nullptr},
    {"bit_tf_menu", "Tickets Tabla Fija Eliminados", "rpt_tf_menu", E, nullptr},
    {"imp_tfactual", "Imprimir Pantalla Carrera Actual", "rpt_tf_menu", E, nullptr},
    {"rpt_mc_menu", "Macuare", "reportes_admin", M, nullptr},
    {"mc_rpt_diario", "Cuadre de Ventas", "rpt_mc_menu", E, nullptr},
    {"rpt_subasta_menu", "Subasta", "reportes_admin", M, nullptr},
    {"sub_fe_menu", "Ventas", "rpt_subasta_menu", E, nullptr},
    {"dd_admin_menu", "Dividendos del Dia", "reportes_admin", E, nullptr},
    {"rpt_gen_admin_menu", "Reporte General", "reportes_admin", E, nullptr},
    {"rpt_genc_admin_menu", "Repor General por Carrera", "reportes_admin", E, nullptr},

    {"ch_menu_principal", "Centros &Hípicos", nullptr, E, nullptr},

    {"conf_menu_pc", "Con&figuración", nullptr, M, nullptr},
    {"pimp_menu", "Puerto de Impresión", "conf_menu_pc", E, nullptr},
    {"bdlocalmenu", "Borrar BD Local", "conf_menu_pc", E, nullptr},
};

// Columns: Administrador Oculto, Administrador, Socio, Gerente, Supervisor, SupervisorTF,
// AdminTF, Remate, TablaFija, Total, Taquilla, Taquilla2, any other level.
constexpr Celda S = Celda::Si;
constexpr Celda N = Celda::No;
constexpr Celda O = Celda::Apagado;
constexpr Celda G = Celda::Menu;
constexpr Celda T = Celda::TF;
constexpr Celda T1 = Celda::TF1;
constexpr Celda C = Celda::MC;
constexpr Celda TC = Celda::TFoMC;
constexpr Celda OT = Celda::ApagadoTF;
constexpr Celda OC = Celda::ApagadoMC;

const FilaNivel kNivelesMenus[] = {
    //                          AO  A  So Ge Su STF ATF Re TF To Tq Tq2 otro
    {"acciones_menu",          {S, S, S, N, N, N, N, N, N, N, N, N, N}},
    {"winremate_menu",         {S, S, N, G, G, G, G, G, G, G, G, G, G}},
    {"gerencia_menu",          {S, S, S, S, N, S, S, N, N, N, N, N, N}},
    {"gh_menu",                {S, S, S, N, G, N, N, G, G, G, G, G, G}},
    {"vt_ger_menu",            {S, S, N, S, G, N, N, G, G, G, G, G, G}},
    {"gere_tf",                {T, T, T, T, G, S, S, G, G, G, G, G, G}},
    {"aplicaciones_menu",      {S, S, S, S, N, N, N, S, N, S, S, S, O}},
    {"vg_menu",                {S, S, S, S, G, G, G, N, G, S, S, S, G}},
    {"macuare_menu",           {C, C, C, C, G, G, G, C, G, S, C, S, G}},
    {"tb_menu",                {T, T, T, T, G, G, G, T, G, S, N, S, G}},
    {"subasta_menu",           {S, S, S, S, G, G, G, S, G, S, N, N, G}},
    {"LINE2",                  {N, N, N, N, G, G, G, N, G, N, S, S, G}},
    {"salir_menu2",            {N, N, N, N, G, G, G, N, G, N, S, S, G}},
    {"pantallamenus",          {TC, TC, TC, N, N, N, S, TC, N, S, N, N, N}},
    {"tbfija_pant_menu",       {T, T, N, G, G, G, S, T, G, S, G, G, G}},
    {"mc_pantalla",            {C, C, C, G, G, G, N, C, G, S, G, G, G}},
    {"admin_menu",             {S, S, N, N, S, N, S, N, N, N, N, N, N}},
    {"configuracion_menu",     {S, S, G, G, N, G, N, G, G, G, G, G, G}},
    {"cg_menu",                {S, S, G, G, S, G, N, G, G, G, G, G, G}},
    {"ctf_menu",               {N, T, G, G, N, G, T1, G, G, G, G, G, G}},
    {"admin_mc",               {S, S, G, G, S, G, N, G, G, G, G, G, G}},
    {"general_menu",           {S, S, G, G, N, G, N, G, G, G, G, G, G}},
    {"User_gere",              {S, S, N, N, N, N, N, N, N, N, N, N, N}},
    {"clientes_menu_gerencia", {S, S, S, S, N, S, S, N, N, N, N, S, N}},
    {"reportes_admin",         {S, S, S, S, S, S, S, N, N, N, N, N, N}},
    {"rpt_ganadores_menu",     {S, S, S, S, S, N, N, G, G, G, G, G, G}},
    {"rpt_tf_menu",            {T, T, T, T, T, S, S, G, G, G, G, G, G}},
    {"cuadre_gantf_menu",      {S, S, N, N, S, N, S, G, G, G, G, G, G}},
    {"resgrupos_menu",         {S, S, N, N, S, N, S, G, G, G, G, G, G}},
    {"bit_tf_menu",            {S, S, S, S, S, N, N, G, G, G, G, G, G}},
    {"rpt_mc_menu",            {S, S, C, C, S, N, N, G, G, G, G, G, G}},
    {"dd_admin_menu",          {S, S, S, S, S, N, N, G, G, G, G, G, G}},
    {"rpt_gen_admin_menu",     {S, S, S, S, S, N, N, G, G, G, G, G, G}},
    {"rpt_genc_admin_menu",    {S, S, S, S, S, N, N, G, G, G, G, G, G}},
    {"ch_menu_principal",      {S, S, N, N, S, N, N, N, N, N, N, N, N}},
    {"conf_menu_pc",           {S, S, S, S, S, S, S, S, S, S, S, S, S}},
};

const FilaNivel kNivelesToolbar[] = {
    //                AO  A  So Ge Su  STF ATF Re  TF To Tq Tq2 otro
    {"Toolbar1(1)", {S, S, S, S, O, O, O, O, O, S, S, S, S}},
    {"Toolbar1(2)", {C, C, C, C, OC, O, O, OC, O, S, C, S, C}},
    {"Toolbar1(5)", {T, T, T, T, OT, S, S, OT, S, S, N, O, OT}},
    {"Toolbar1(6)", {S, S, S, S, O, O, O, S, O, S, N, O, O}},
    {"Toolbar1(7)", {S, S, S, S, S, S, S, S, S, S, S, S, S}},
};

const BotonToolbar kBotones[] = {
    {1, "Ganadores", false},
    {2, "Macuare", false},
    {3, "Polla", true},
    {4, "Puestos", true},
    {5, "Tabla Fija", false},
    {6, "Subasta", false},
    {7, "Salir del Sistema", false},
};

constexpr const char *kAdmin = "Administrador Oculto|Administrador";
constexpr const char *kAdminSup = "Administrador Oculto|Administrador|Supervisor";
constexpr const char *kAdminTF = "Administrador Oculto|Administrador|AdminTF";
constexpr const char *kTD = "Administrador Oculto|Administrador|Socio|Gerente";
constexpr bool P = true; // stops the timer / hides the toolbar
constexpr bool o = false;
using A = Accion;

const Comando kComandosMenu[] = {
    // control              levels     timer toolbar action         screen
    {"winremate_menu",      nullptr,   o, o, A::Abrir, "Form_Admin_Remate"},
    {"ch_menu_grupo",       nullptr,   o, o, A::Abrir, "Form_CambiarGrupo"},
    {"cerrar_menu",         nullptr,   o, o, A::Salir, nullptr},
    {"gh_menu",             nullptr,   P, P, A::Abrir, "Form_Gerencia_Grupos"},
    {"vt_ger_menu",         nullptr,   P, P, A::Abrir, "Form_Geren_Ganadores"},
    {"gere_tf",             nullptr,   o, P, A::Abrir, "Form_GerenciaTF"},
    {"vg_menu",             nullptr,   P, P, A::Abrir, "Form_Venta_WIN"},
    {"macuare_menu",        nullptr,   P, P, A::Abrir, "form_Venta_MC"},
    {"tb_menu",             nullptr,   P, P, A::Abrir, "Form_Venta_TF"},
    {"subasta_menu",        nullptr,   o, o, A::Subasta, nullptr},
    {"salir_menu2",         nullptr,   o, o, A::Salir, nullptr},
    {"tbfija_pant_menu",    nullptr,   P, o, A::PantallaTF, nullptr},
    {"mc_pantalla",         nullptr,   P, o, A::Abrir, "Form_Pant_MC"},
    {"configuracion_menu",  kAdmin,    o, P, A::Abrir, "Form_ConfiguracionGeneral"},
    {"cg_menu",             kAdminSup, P, P, A::Abrir, "Form_Admin_Win"},
    {"ctf_menu",            kAdminTF,  P, P, A::Abrir, "Form_Admin_TF"},
    {"admin_mc",            nullptr,   P, P, A::Abrir, "form_Admin_MC"},
    {"carreras_menu",       kAdmin,    o, o, A::Abrir, "Form_Carreras"},
    {"grupos_menu",         kAdmin,    o, P, A::Abrir, "Form_Hipicos"},
    {"cu_menu",             kAdmin,    o, P, A::Abrir, "Form_Usuarios"},
    {"User_gere",           nullptr,   P, P, A::Abrir, "Form_Usuarios"},
    {"m_clientesj",         nullptr,   P, P, A::Abrir, "Form_IngresoJugadas"},
    {"gd_menu",             nullptr,   o, o, A::Abrir, "Form_RVC_WIN"},
    {"CT_ADMIN_MENU",       nullptr,   o, o, A::Abrir, "Form_RPT_CuadreTaqWIn"},
    {"rc_admin_menu",       nullptr,   o, o, A::Abrir, "Form_ResultadosCarreras_WIN"},
    {"rst_menu",            nullptr,   o, o, A::Abrir, "Form_RPt_TaqS"},
    {"bt_menu",             nullptr,   o, o, A::Abrir, "Form_Bitacora_Ganadores"},
    {"diario_menu_tf",      nullptr,   o, o, A::Abrir, "Form_RVC_TF"},
    {"tf_porTaquilla",      nullptr,   o, o, A::Abrir, "Form_RPT_CuadreTaqTF"},
    {"rctf_admin_menu",     nullptr,   o, o, A::Abrir, "Form_ResultadosCarreras_TF"},
    {"cuadre_gantf_menu",   nullptr,   o, o, A::Abrir, "Form_GanTF"},
    {"resgrupos_menu",      kAdminSup, o, P, A::Abrir, "Form_RVTF_SubGrupos"},
    {"bit_tf_menu",         nullptr,   o, o, A::Abrir, "Form_Bitacora_TF"},
    {"imp_tfactual",        nullptr,   o, o, A::ImprimirTF, nullptr},
    {"mc_rpt_diario",       nullptr,   o, o, A::Abrir, "Form_RVC_MC"},
    {"sub_fe_menu",         nullptr,   o, o, A::Abrir, "Form_RptSubasta_Fechas"},
    {"dd_admin_menu",       nullptr,   o, o, A::Abrir, "Form_Rpt_Dividendos"},
    {"rpt_gen_admin_menu",  nullptr,   o, o, A::Abrir, "Form_ReporteGeneral"},
    {"rpt_genc_admin_menu", nullptr,   o, o, A::Abrir, "Form_ReporteGeneralC"},
    {"ch_menu_principal",   kAdminSup, o, P, A::Abrir, "Form_Hipicos"},
    {"pimp_menu",           nullptr,   o, o, A::Abrir, "Form_ConfImpresion"},
    {"bdlocalmenu",         nullptr,   o, o, A::BorrarBDLocal, nullptr},
    // Open commands that no menu entry, button or other screen invokes.
    {"rvc_td_comando",      kTD,       o, o, A::Abrir, "Form_RVC_TD"},
    {"rvc_pt_comando",      nullptr,   o, o, A::Abrir, "Form_RVC_PT"},
};

// The toolbar never stops the timer.
const Comando kComandosToolbar[] = {
    {"Toolbar1(1)", nullptr, o, P, A::Abrir, "Form_Venta_WIN"},
    {"Toolbar1(2)", nullptr, o, P, A::Abrir, "form_Venta_MC"},
    {"Toolbar1(3)", nullptr, o, o, A::Ninguna, nullptr},
    {"Toolbar1(4)", nullptr, o, o, A::Ninguna, nullptr},
    {"Toolbar1(5)", nullptr, o, P, A::Abrir, "Form_Venta_TF"},
    {"Toolbar1(6)", nullptr, o, o, A::Subasta, nullptr},
    {"Toolbar1(7)", nullptr, o, o, A::CerrarVentana, nullptr},
};

struct SubastaPantalla
{
    qint64 subastas;
    std::optional<qint64> rematetam; // nothing: any value
    const char *pantalla;            // nullptr: nothing opens
};

// Looked up from the top: the first row that matches decides.
const SubastaPantalla kSubastas[] = {
    {2, 0, "Form_Subasta_2T"},
    {2, std::nullopt, "Form_Subasta_2T_800"},
    {3, 0, "Form_Subasta_3T"},
    {3, std::nullopt, nullptr},
    {4, std::nullopt, "Form_Subasta_4T"},
    {5, std::nullopt, "Form_Subasta_5T"},
    {10, std::nullopt, "Form_SubastaINT_2T"},
};

QHash<QString, std::function<void()>> &accionesRegistradas()
{
    static QHash<QString, std::function<void()>> a;
    return a;
}

bool esCero(const odbc::Valor &v)
{
    const QString t = v.aTexto().trimmed();
    return !t.isEmpty() && numeroInicial(t) == 0;
}

// Tabla Fija board by tipo_pantalla of the configuration row as last read: 0 opens the
// first board, anything else (empty too) the second.
void abrirPantallaTF()
{
    Sesion &s = Sesion::actual();
    try {
        const bool primera = esCero(s.rs_configuracion[QStringLiteral("tipo_pantalla")]);
        pantallas::mostrar(primera ? QStringLiteral("Form_Pant_TF")
                                   : QStringLiteral("Form_Pant_TF2"));
    } catch (const odbc::ErrorBD &) {
    }
}

void correr(Form_MenuPrincipal &menu, const Comando &c)
{
    Sesion &s = Sesion::actual();
    const QString control = QString::fromLatin1(c.control);
    if (!nivelAdmitido(c, s.Sesion_nivel) || !menu.alcanzable(control)) {
        dialogos::MsgBox(QString::fromLatin1(SinAcceso), dialogos::Botones::Aceptar, {},
                         dialogos::Icono::Critico);
        return;
    }
    if (c.paraTimer)
        menu.Timer_Activo()->setEnabled(false);
    if (c.ocultaToolbar)
        menu.Toolbar1()->setVisible(false);

    const bool desdeToolbar = control.startsWith(u"Toolbar1(");
    switch (c.accion) {
    case Accion::Abrir:
        pantallas::mostrar(QString::fromLatin1(c.pantalla));
        break;
    case Accion::Subasta:
        elegirSubasta(desdeToolbar);
        break;
    case Accion::Salir:
        if (dialogos::MsgBox(QStringLiteral(" SALIR DEL SISTEMA, ¿DESEA CONTINUAR? "),
                             dialogos::Botones::SiNo, QStringLiteral("SALIR DEL SISTEMA"),
                             dialogos::Icono::Pregunta, dialogos::PorDefectoSi)
            == dialogos::Respuesta::Si)
            Sesion::actual().Terminar_Sesion();
        break;
    case Accion::PantallaTF:
        abrirPantallaTF();
        break;
    case Accion::ImprimirTF:
        if (const auto a = accionesRegistradas().value(control))
            a();
        break;
    case Accion::BorrarBDLocal:
        bd_local::bdlocalmenu_Click();
        break;
    case Accion::CerrarVentana:
        menu.Unload();
        break;
    case Accion::Ninguna:
        break;
    }
}

} // namespace

std::span<const EntradaMenu> entradasMenu()
{
    return kEntradas;
}

QStringList ocultasAlInicio()
{
    return {QStringLiteral("gh_menu"), QStringLiteral("ctf_menu"),
            QStringLiteral("ch_menu_principal"), QStringLiteral("salir_menu2"),
            QStringLiteral("LINE2")};
}

const QStringList &nivelesDeColumna()
{
    static const QStringList n = {
        QStringLiteral("Administrador Oculto"), QStringLiteral("Administrador"),
        QStringLiteral("Socio"), QStringLiteral("Gerente"), QStringLiteral("Supervisor"),
        QStringLiteral("SupervisorTF"), QStringLiteral("AdminTF"), QStringLiteral("Remate"),
        QStringLiteral("TablaFija"), QStringLiteral("Total"), QStringLiteral("Taquilla"),
        QStringLiteral("Taquilla2")};
    return n;
}

int columnaDeNivel(const QString &nivel)
{
    const int i = nivelesDeColumna().indexOf(nivel); // exact, case included
    return i < 0 ? ColumnasNivel - 1 : i;
}

std::span<const FilaNivel> nivelesMenus()
{
    return kNivelesMenus;
}

std::span<const FilaNivel> nivelesToolbar()
{
    return kNivelesToolbar;
}

std::optional<Estado> resolver(Celda celda, const Permisos &p)
{
    const bool tf = !p.permitirTf || *p.permitirTf != 0;
    const bool mc = !p.permitirMc || *p.permitirMc != 0;
    switch (celda) {
    case Celda::Si:
        return Estado{true, true};
    case Celda::No:
        return Estado{false, true};
    case Celda::Apagado:
        return Estado{true, false};
    case Celda::Menu:
        return std::nullopt;
    case Celda::TF:
        return Estado{tf, true};
    case Celda::TF1:
        return Estado{p.permitirTf && *p.permitirTf == 1, true};
    case Celda::MC:
        return Estado{mc, true};
    case Celda::TFoMC:
        return Estado{tf || mc, true};
    case Celda::ApagadoTF:
        return Estado{tf, false};
    case Celda::ApagadoMC:
        return Estado{mc, false};
    }
    return std::nullopt;
}

bool alcanzable(const QString &control, const QString &nivel, const Permisos &permisos)
{
    const size_t columna = size_t(columnaDeNivel(nivel));
    const auto estadoDe = [&](const QString &c) -> std::optional<Estado> {
        for (const auto &tabla : {nivelesMenus(), nivelesToolbar()}) {
            for (const FilaNivel &f : tabla) {
                if (c == QLatin1String(f.control))
                    return resolver(f.celdas[columna], permisos);
            }
        }
        return std::nullopt;
    };
    for (const BotonToolbar &b : botonesToolbar()) {
        if (control == nombreBoton(b.indice) && b.creadoOculto)
            return false;
    }
    // From the entry up through its menus.
    QString actual = control;
    while (!actual.isEmpty()) {
        const auto estado = estadoDe(actual);
        if (estado && (!estado->visible || !estado->habilitado))
            return false;
        if (!estado && ocultasAlInicio().contains(actual))
            return false;
        QString padre;
        for (const EntradaMenu &e : entradasMenu()) {
            if (actual == QLatin1String(e.control)) {
                padre = e.padre ? QString::fromLatin1(e.padre) : QString();
                break;
            }
        }
        actual = padre;
    }
    return true;
}

std::span<const BotonToolbar> botonesToolbar()
{
    return kBotones;
}

QString nombreBoton(int indice)
{
    return QStringLiteral("Toolbar1(%1)").arg(indice);
}

std::span<const Comando> comandosMenu()
{
    return kComandosMenu;
}

std::span<const Comando> comandosToolbar()
{
    return kComandosToolbar;
}

const Comando *buscar(const QString &control)
{
    for (const auto &tabla : {comandosMenu(), comandosToolbar()}) {
        for (const Comando &c : tabla) {
            if (control == QLatin1String(c.control))
                return &c;
        }
    }
    return nullptr;
}

bool nivelAdmitido(const Comando &comando, const QString &nivel)
{
    if (!comando.niveles)
        return true;
    return QString::fromLatin1(comando.niveles).split(u'|').contains(nivel);
}

void ejecutar(Form_MenuPrincipal &menu, const QString &control)
{
    if (const Comando *c = buscar(control))
        correr(menu, *c);
}

void ejecutarBoton(Form_MenuPrincipal &menu, int indice)
{
    ejecutar(menu, nombreBoton(indice));
}

QString pantallaSubasta(qint64 subastas, qint64 rematetam)
{
    for (const SubastaPantalla &f : kSubastas) {
        if (f.subastas == subastas && (!f.rematetam || *f.rematetam == rematetam))
            return f.pantalla ? QString::fromLatin1(f.pantalla) : QString();
    }
    return {};
}

ParametrosRemate &parametrosRemate()
{
    static ParametrosRemate p;
    return p;
}

void elegirSubasta(bool releerConfiguracion)
{
    Sesion &s = Sesion::actual();
    auto &rs = s.rs_grupos;
    try {
        s.Abrir_Grupos();
        if (releerConfiguracion)
            s.Abrir_Configuracion();
        if (!rs.abierto())
            return;
        bool hallado = false;
        qint64 subastas = 0;
        qint64 rematetam = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (rs[QStringLiteral("grupo")].aTexto() != s.Sesion_grupo)
                continue;
            ParametrosRemate &p = parametrosRemate();
            subastas = numeroInicial(rs[QStringLiteral("subastas")].aTexto());
            s.Remate_por_remate = rs[QStringLiteral("por_remate")].aDecimal();
            s.Remate_por_rematador = rs[QStringLiteral("por_rematador")].aDecimal();
            p.Remate_tablazo = rs[QStringLiteral("tablazo")].aDecimal();
            p.Remate_tablaz1 = rs[QStringLiteral("tablaz1")].aDecimal();
            p.Remate_tablaz2 = rs[QStringLiteral("tablaz2")].aDecimal();
            p.Remate_tablaz3 = rs[QStringLiteral("tablaz3")].aDecimal();
            p.Remate_tablaz4 = rs[QStringLiteral("tablaz4")].aDecimal();
            s.Remate_no_aut_3t = int(rs[QStringLiteral("no_aut_3t")].aEntero());
            p.Remate_poted = rs[QStringLiteral("poted")].aDecimal();
            rematetam = numeroInicial(rs[QStringLiteral("rematetam")].aTexto());
            hallado = true;
            break;
        }
        rs.moveFirst();
        if (!hallado)
            return;
        const QString pantalla = pantallaSubasta(subastas, rematetam);
        if (!pantalla.isEmpty())
            pantallas::mostrar(pantalla);
    } catch (const odbc::ErrorBD &) {
        // Ends silently; parameters copied before the failure keep their new values.
    }
}

qint64 numeroInicial(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([-+]?\\d+)"));
    const auto m = re.match(texto);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

bool abrirDireccion(const QString &direccion)
{
    QString d = direccion.trimmed();
    if (d.isEmpty())
        return false;
    // An address written without a scheme ("www.ejemplo.com") is a web address.
    if (!d.contains(QLatin1String("://")))
        d.prepend(QLatin1String("http://"));
    const QUrl url(d, QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (esquema != QLatin1String("http") && esquema != QLatin1String("https")))
        return false;
    QDesktopServices::openUrl(url);
    return true;
}

void registrarAccion(const QString &control, std::function<void()> accion)
{
    accionesRegistradas().insert(control, std::move(accion));
}

} // namespace comandos
