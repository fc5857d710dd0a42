#include "reportes/pantallas_resumen.h"

#include "core/sesion.h"

namespace reportes {

namespace {

const QString kTodos = QStringLiteral("TODOS");
const QString kSocio = QStringLiteral("Socio");

} // namespace

PedidoResumen ProcesoResumen::pedido(const PantallaReporte &pantalla, bool conPartes,
                                     const QDate &operacion, const Decimal &valorUnidad) const
{
    const Sesion &s = Sesion::actual();
    PedidoResumen p;
    p.fuentes = m_ajustes.fuentes;
    p.desde = pantalla.desde();
    p.hasta = pantalla.hasta();
    p.operacion = operacion;
    p.valorUnidad = valorUnidad;
    p.conPartes = conPartes;
    p.chipico = s.Sesion_ch;

    const bool socio = s.Sesion_nivel == kSocio;
    if (conPartes && socio) {
        // "Socio": every centre of its subgroup, whatever the list shows.
        p.agrupado = false;
        if (!s.Sesion_subgrupo.isEmpty())
            p.alcance = {Alcance::Tipo::Subgrupo, s.Sesion_subgrupo};
    } else if (m_ajustes.nivelesLista.contains(s.Sesion_nivel)) {
        const QString t = pantalla.textoLista();
        p.agrupado = true;
        if (t == kTodos || t.isEmpty()) {
            if (!socio)
                p.alcance = {Alcance::Tipo::Todos, {}};
        } else if (const auto e = buscarCentro(t)) {
            // A typed name of a centre outside the Socio's subgroup is no choice.
            if (!socio || e->subgrupo == s.Sesion_subgrupo) {
                p.alcance = {Alcance::Tipo::Centro, e->grupo};
                p.chipico = e->ch;
            }
        }
    } else {
        // Every other level gets its own centre, whatever the list shows.
        p.agrupado = false;
        p.alcance = {Alcance::Tipo::Centro, s.Sesion_grupo};
    }
    if (conPartes)
        p.chipico = s.Sesion_subgrupo_nombre;
    else if (m_ajustes.reduccion && s.Grupo_hdp == 1)
        p.porReduccion = s.Grupo_por_hdp;
    return p;
}

Corrida ProcesoResumen::procesar(PantallaReporte &pantalla, const QString &boton)
{
    Sesion &s = Sesion::actual();
    const bool conPartes = boton == pantalla.ajustes().boton2;
    pantalla.setTipoReporte(1);
    pantalla.vaciarTabla();
    if (!conPartes || m_ajustes.releerConfiguracion2)
        s.Abrir_Configuracion();
    odbc::Recordset &rc = s.rs_configuracion;
    if (!rc.abierto() || rc.eof())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const QDate operacion = rc[QStringLiteral("fecha")].aFecha();
    const Decimal valorUnidad = m_ajustes.fuentes.enUnidades
                                    ? rc[QStringLiteral("valor_ganador")].aDecimal()
                                    : Decimal(1);
    const PedidoResumen p = pedido(pantalla, conPartes, operacion, valorUnidad);
    const bool propio = p.alcance.tipo == Alcance::Tipo::Centro && !p.agrupado;
    if (ResumenVentas::leeHistoria(p) && (m_ajustes.periodoPropio || !propio || conPartes))
        pantalla.setTipoReporte(2);
    if (!conPartes && !m_ajustes.rechazoHasta.isEmpty() && p.hasta > operacion)
        return Corrida::rechazada(m_ajustes.rechazoHasta);

    const std::vector<FilaDiario> filas =
        ResumenVentas::leer(s.servidor(), p, Centros::deLaSesion());
    ResumenVentas::preparar(PantallaReporte::local(), filas);
    return {int(filas.size()), {}};
}

void registrarProcesosResumen()
{
    const QString ao = QStringLiteral("Administrador Oculto");
    const QString admin = QStringLiteral("Administrador");
    const QString sup = QStringLiteral("Supervisor");

    AjustesResumen ganadores;
    ganadores.fuentes = FuentesVenta::ganadores();
    ganadores.nivelesLista = {ao, admin, sup, kSocio};
    ganadores.rechazoHasta =
        QStringLiteral(" La Fecha Hasta debe ser menor ó igual a las ventas registradas");
    ganadores.reduccion = true;
    ganadores.releerConfiguracion2 = false;
    registrarProceso(QStringLiteral("Form_RVC_WIN"),
                     [ganadores] { return std::make_unique<ProcesoResumen>(ganadores); });

    AjustesResumen tablaFija;
    tablaFija.fuentes = FuentesVenta::tablaFija();
    tablaFija.nivelesLista = {ao, admin, sup, QStringLiteral("AdminTF"), kSocio};
    tablaFija.periodoPropio = false;
    registrarProceso(QStringLiteral("Form_RVC_TF"),
                     [tablaFija] { return std::make_unique<ProcesoResumen>(tablaFija); });
}

} // namespace reportes
