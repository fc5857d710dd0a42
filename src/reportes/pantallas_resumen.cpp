#include "reportes/pantallas_resumen.h"

#include "core/sesion.h"
#include "reportes/boletos_reporte.h"

namespace reportes {

namespace {

const QString kTodos = QStringLiteral("TODOS");
const QString kSocio = QStringLiteral("Socio");

} // namespace

PedidoResumen ProcesoResumen::pedido(const PantallaReporte &pantalla, bool segundo,
                                     const QDate &operacion, const Decimal &valorUnidad) const
{
    const Sesion &s = Sesion::actual();
    PedidoResumen p;
    p.fuentes = m_ajustes.fuentes;
    p.desde = pantalla.desde();
    p.hasta = pantalla.hasta();
    p.operacion = operacion;
    p.valorUnidad = valorUnidad;
    p.conPartes = segundo || m_ajustes.partes1;

    const bool socio = s.Sesion_nivel == kSocio;
    // The heading names what the run lists: the centre, the subgroup or every centre.
    QString encabezado = s.Sesion_ch;
    const auto propio = [&] {
        p.agrupado = false;
        p.alcance = {Alcance::Tipo::Centro, s.Sesion_grupo};
        encabezado = s.Sesion_ch;
    };
    if (segundo && socio) {
        // "Socio": every centre of its subgroup, whatever the list shows.
        p.agrupado = false;
        if (!s.Sesion_subgrupo.isEmpty())
            p.alcance = {Alcance::Tipo::Subgrupo, s.Sesion_subgrupo};
        encabezado = s.Sesion_subgrupo_nombre;
    } else if (m_ajustes.nivelesLista.contains(s.Sesion_nivel)) {
        const QString t = pantalla.textoLista();
        p.agrupado = true;
        if (m_ajustes.listaSubgrupo) {
            // Every centre of the subgroups of that name, each row as it is.
            p.agrupado = false;
            if (!t.isEmpty())
                p.alcance = {Alcance::Tipo::SubgrupoNombre, t};
            encabezado = t;
        } else if (t == kTodos || t.isEmpty()) {
            if (!socio) {
                p.alcance = {Alcance::Tipo::Todos, {}};
                encabezado = encabezadoTodos();
            }
        } else if (const auto e = buscarCentro(t)) {
            // A typed name of a centre outside the Socio's subgroup is no choice.
            if (!socio || e->subgrupo == s.Sesion_subgrupo) {
                p.alcance = {Alcance::Tipo::Centro, e->grupo};
                encabezado = e->ch;
            }
        }
    } else if (m_ajustes.propioFuera) {
        // Every other level gets its own centre, whatever the list shows.
        propio();
    }
    p.chipico = encabezado;
    if (!segundo && m_ajustes.reduccion)
        p.reduccion = reduccionDeSesion();
    return p;
}

Corrida ProcesoResumen::procesar(PantallaReporte &pantalla, const QString &boton)
{
    Sesion &s = Sesion::actual();
    const bool segundo = boton == pantalla.ajustes().boton2;
    if (m_ajustes.renovarConexion)
        pantalla.renovarConexion();
    pantalla.setTipoReporte(m_ajustes.tipoDia);
    pantalla.vaciarTabla();
    odbc::Recordset &rc = s.rs_configuracion;
    if (segundo ? m_ajustes.releerConfiguracion2 : m_ajustes.releerConfiguracion1)
        s.Abrir_Configuracion();
    else if (m_ajustes.recuperarConfiguracion && rc.abierto() && rc.eof()) {
        // A configuration left without its row: connect again and read it anew.
        s.Conectar_Servidor();
        s.Abrir_Configuracion();
    }
    if (!rc.abierto() || rc.eof())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const QDate operacion = rc[QStringLiteral("fecha")].aFecha();
    const Decimal valorUnidad = m_ajustes.fuentes.enUnidades
                                    ? rc[QStringLiteral("valor_ganador")].aDecimal()
                                    : Decimal(1);
    const PedidoResumen p = pedido(pantalla, segundo, operacion, valorUnidad);
    const bool propio = p.alcance.tipo == Alcance::Tipo::Centro && !p.agrupado;
    if (ResumenVentas::leeHistoria(p) && (m_ajustes.periodoPropio || !propio || segundo))
        pantalla.setTipoReporte(m_ajustes.tipoDia + 1);
    if (!segundo && !m_ajustes.rechazoHasta.isEmpty() && p.hasta > operacion)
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
    const QString adminTF = QStringLiteral("AdminTF");
    const QString rechazo =
        QStringLiteral(" La Fecha Hasta debe ser menor ó igual a las ventas registradas");
    const auto registrar = [](const char *pantalla, const AjustesResumen &a) {
        registrarProceso(QString::fromLatin1(pantalla),
                         [a] { return std::make_unique<ProcesoResumen>(a); });
    };

    AjustesResumen ganadores;
    ganadores.fuentes = FuentesVenta::ganadores();
    ganadores.nivelesLista = {ao, admin, sup, kSocio};
    ganadores.rechazoHasta = rechazo;
    ganadores.reduccion = true;
    ganadores.releerConfiguracion2 = false;
    registrar("Form_RVC_WIN", ganadores);

    // Macuare: as Ganadores in money, without the reduction.
    AjustesResumen macuare = ganadores;
    macuare.fuentes = FuentesVenta::macuare();
    macuare.reduccion = false;
    registrar("Form_RVC_MC", macuare);

    AjustesResumen tablaFija;
    tablaFija.fuentes = FuentesVenta::tablaFija();
    tablaFija.nivelesLista = {ao, admin, sup, adminTF, kSocio};
    tablaFija.periodoPropio = false;
    registrar("Form_RVC_TF", tablaFija);

    // The sibling kinds: one design, the tables and status codes of each kind.
    for (const auto &[pantalla, fuentes] :
         {std::pair{"Form_RVC_TD", FuentesVenta::tablaDinamica()},
          std::pair{"Form_RVC_PT", FuentesVenta::puestos()}}) {
        AjustesResumen hermano;
        hermano.fuentes = fuentes;
        hermano.nivelesLista = {ao, admin, sup, adminTF, kSocio};
        hermano.releerConfiguracion1 = false;
        hermano.releerConfiguracion2 = false;
        hermano.renovarConexion = true;
        hermano.periodoPropio = false;
        registrar(pantalla, hermano);
    }

    // Tabla Fija earnings with the three shares: per centre ("Socio" reads its own centre)
    // and per subgroup chosen by name.
    AjustesResumen ganancias;
    ganancias.fuentes = FuentesVenta::tablaFija();
    ganancias.nivelesLista = {ao, admin, sup, adminTF};
    ganancias.partes1 = true;
    ganancias.releerConfiguracion1 = false;
    ganancias.recuperarConfiguracion = true;
    ganancias.periodoPropio = false;
    registrar("Form_GanTF", ganancias);

    AjustesResumen subgrupos = ganancias;
    subgrupos.propioFuera = false;
    subgrupos.listaSubgrupo = true;
    subgrupos.recuperarConfiguracion = false;
    subgrupos.tipoDia = 0;
    registrar("Form_RVTF_SubGrupos", subgrupos);
}

} // namespace reportes
