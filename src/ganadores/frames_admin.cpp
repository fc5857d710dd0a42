#include "ganadores/frames_admin.h"

#include "core/comandos.h"
#include "ganadores/admin_carreras.h"
#include "ganadores/condicionados.h"
#include "ganadores/controles_admin.h"
#include "ganadores/descargas.h"
#include "ganadores/devoluciones.h"
#include "ganadores/form_admin_win.h"
#include "ganadores/monitor_ventas.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace ganadores {

// Conditioned dividends and lay-offs.

namespace {

// Every centre by its name, from the shared centres list; "TODOS" or nothing: every centre.
CentrosMarco centrosAdmin(const QString &titulo, bool soloGanadores, bool conTodos)
{
    return {[soloGanadores, conTodos](QComboBox *c) {
                administracion::llenarCentros(c, "ch", soloGanadores, conTodos);
            },
            [titulo](const QString &texto, bool) {
                std::optional<QString> grupo;
                if (!administracion::centroElegido(texto, grupo, titulo))
                    return CentrosElegidos::rechazo();
                return grupo ? CentrosElegidos::de({*grupo}) : CentrosElegidos::todos();
            }};
}

} // namespace

DisenoCondicionados disenoCondicionadosAdmin(Form_Admin_Win *w)
{
    DisenoCondicionados d;
    d.tituloRegistro = "REGISTRAR";
    d.centroRegistro = "Combo4";
    d.carreraRegistro = "Combo5";
    d.caballo = "Combo13";
    d.centroBusqueda = "Combo3";
    d.carreraBusqueda = "Combo15";
    d.grilla = "DataGrid1";
    d.centros = centrosAdmin(Condicionados::TituloRegistro, false, true);
    d.fecha = [w] { return w->DTPicker2->date(); };
    d.nivelesQueActuan = taquilla::administracion::nivelesQueActuan(taquilla::Juego::Ganadores);
    return d;
}

DisenoDescargas disenoDescargasAdmin()
{
    DisenoDescargas d;
    d.geometria = {1200, 720, 5655, 5535};
    d.centro = "Combo17";
    const Qt::Alignment c = Qt::AlignCenter;
    d.columnas = {{{QStringLiteral(" Nº "), Qt::AlignLeft | Qt::AlignVCenter, 1000},
                   {QString(), c, 0},
                   {QStringLiteral(" Carrera "), c, 800},
                   {QStringLiteral(" Caballo "), c, 800},
                   {QStringLiteral(" Ganadores "), c, 1200},
                   {QStringLiteral("  Cobrado "), c, 1200},
                   {QStringLiteral("  Grupo "), c, 1200},
                   {QStringLiteral("   Hora "), c, 1500}}};
    d.centros = centrosAdmin(Descargas::TituloVerificar, true, false);
    d.nivelesQueActuan = taquilla::administracion::nivelesQueActuan(taquilla::Juego::Ganadores);
    return d;
}

} // namespace ganadores
