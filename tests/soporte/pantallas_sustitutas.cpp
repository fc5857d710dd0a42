/*
 * Builds placeholder windows from one constant table and offers them to the screen registry.
 * registrarPantallasSustitutas walks the rows and registers a factory for each name that is still
 * free; the factory creates a window that keeps a reference to its row, and on closing the window
 * reads from that row what to hand to menu_principal::restaurar. Factories and windows both point
 * into the table, so it has to stay static.
 */
#include "soporte/pantallas_sustitutas.h"

#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/ui/pantallas.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Rows are filled by position, so a field inserted in the middle shifts the values of the rows in
// the table.
struct Sustituta
{
    // Plain ASCII, read as Latin-1; it serves as registry key, object name and label text.
    const char *nombre;
    const char *caption;                    // UTF-8
    menu_principal::Restauraciones restaura; // on closing
    bool soloAdministradores;                // restores only for the two administrator levels
};

using R = menu_principal::Restaurar;
constexpr menu_principal::Restauraciones Nada = R::Nada;
constexpr menu_principal::Restauraciones Timer = R::Timer;
constexpr menu_principal::Restauraciones TimerToolbar = R::Timer | R::Toolbar;
constexpr menu_principal::Restauraciones Todo = R::Timer | R::Toolbar | R::Caption;
// Leaves the timer out; the rows that use it are the ones restricted to administrators.
constexpr menu_principal::Restauraciones ToolbarCaption = R::Toolbar | R::Caption;

// Captions become window titles unchanged, so doubled or trailing blanks are part of them.
const Sustituta kSustitutas[] = {
    // sale windows
    {"Form_Venta_WIN", "GANADORES", Todo, false},
    {"form_Venta_MC", "Macuare", Todo, false},
    {"Form_Venta_TF", "Tabla Fija", Todo, false},
    // public boards
    {"Form_Pant_TF", "Tabla FIja", Timer, false},
    {"Form_Pant_TF2", "Tabla FIja", Timer, false},
    {"Form_Pant_MC", "Macuare", Timer, false},
    // auction screens
    {"Form_Admin_Remate", "Ganador Remate", Nada, false},
    {"Form_Subasta_2T", "Subasta", Nada, false},
    {"Form_Subasta_2T_800", "Subasta", Nada, false},
    {"Form_Subasta_3T", "Subasta", Timer, false},
    {"Form_Subasta_4T", "Subasta", Timer, false},
    {"Form_Subasta_5T", "Subasta", Timer, false},
    {"Form_SubastaINT_2T", "Subasta", Nada, false},
    // master data and configuration
    {"Form_Carreras", "Ingresar Carreras", Nada, false},
    {"Form_Hipicos", "Centros Hípicos", Todo, false},
    {"Form_Usuarios", "Usuarios", Todo, false},
    {"Form_IngresoJugadas", "Control de Clientes", Todo, false},
    {"Form_ConfiguracionGeneral", "Configuración", Todo, false},
    // administration and management
    {"Form_Admin_Win", "Admin Ganadores", Nada, false},
    {"Form_Admin_TF", "Admin Tabla Fija", Todo, false},
    {"Form_GerenciaTF", "Gerencia Tabla Fija", TimerToolbar, false},
    {"form_Admin_MC", "Admin Macuare", TimerToolbar, false},
    {"Form_Geren_Ganadores", "Gerencia Ganadores", Todo, false},
    {"Form_Gerencia_Grupos", "Gerencia Hípicos", Todo, false},
    // reports
    {"Form_RVC_WIN", "Cuadre de Ganadores", Nada, false},
    {"Form_RPT_CuadreTaqWIn", "Resultados por Taquilla", ToolbarCaption, true},
    {"Form_ResultadosCarreras_WIN", "Resultados por Carrera", Nada, false},
    {"Form_RPt_TaqS", "Resultados Semanal por Taquilla", ToolbarCaption, true},
    {"Form_Bitacora_Ganadores", "Tickets  Eliminados", Nada, false},
    {"Form_RVC_MC", "Cuadre de Ventas", Nada, false},
    {"Form_Rpt_Dividendos", "Dividendos del Dia", ToolbarCaption, true},
    {"Form_RVC_TF", "Cuadre de Tabla Fija", Nada, false},
    {"Form_RPT_CuadreTaqTF", "Resultados por Taquilla", ToolbarCaption, true},
    {"Form_ResultadosCarreras_TF", "Resultados por Carrera", Nada, false},
    {"Form_GanTF", "Cuadre Ganancias ", Nada, false},
    {"Form_RVTF_SubGrupos", "Resultados por Grupos", Nada, false},
    {"Form_Bitacora_TF", "Tickets Tabla Fija Eliminados", Nada, false},
    {"Form_ReporteGeneral", "Reporte General", Nada, false},
    {"Form_ReporteGeneralC", "Repor General por Carrera", Nada, false},
    {"Form_RptSubasta_Fechas", "Ventas", Nada, false},
};

// The match is exact and case-sensitive: "administrador" does not count.
bool esAdministrador(const QString &nivel)
{
    return nivel == QLatin1String("Administrador Oculto")
           || nivel == QLatin1String("Administrador");
}

// The stand-in window of a screen.
class PantallaSustituta : public Formulario
{
public:
    explicit PantallaSustituta(const Sustituta &p)
        : m_sustituta(p)
    {
        setObjectName(QString::fromLatin1(p.nombre));
        setWindowTitle(QString::fromUtf8(p.caption));
        setHijoMdi(true);
        // The layout and the label are children of the window and are deleted with it.
        auto *capa = new QVBoxLayout(this);
        auto *aviso = new QLabel(QString::fromLatin1(p.nombre), this);
        aviso->setAlignment(Qt::AlignCenter);
        capa->addWidget(aviso);
        resize(480, 320);
    }

protected:
    // The level is read when the window closes, not when it opens. For a restricted row such as
    // Form_RPt_TaqS, "Administrador" gives back toolbar and caption, while another level gives
    // back nothing at all.
    bool Form_Unload() override
    {
        if (!m_sustituta.soloAdministradores
            || esAdministrador(Sesion::actual().Sesion_nivel))
            menu_principal::restaurar(m_sustituta.restaura);
        return true;
    }

private:
    const Sustituta &m_sustituta;
};

} // namespace

void registrarPantallasSustitutas()
{
    for (const Sustituta &p : kSustitutas) {
        const QString nombre = QString::fromLatin1(p.nombre);
        // Skipping taken names keeps a screen registered earlier.
        if (pantallas::registrada(nombre))
            continue;
        // The capture refers to the array element, not to a copy, so it stays valid after the loop
        // ends; iterating by value would leave the factory with a dangling reference.
        pantallas::registrar(nombre, [&p] { return new PantallaSustituta(p); });
    }
}
