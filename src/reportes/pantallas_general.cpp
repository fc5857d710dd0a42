#include "reportes/pantallas_general.h"

#include "core/sesion.h"
#include "plataforma/ui/controles.h"
#include "reportes/boletos_reporte.h"

#include <QComboBox>
#include <QSet>

namespace reportes {

namespace {

const QString kSocio = QStringLiteral("Socio");

// Schema levels above this one keep the centre's reduction (`hdp`, `por_hdp`).
constexpr qint64 kVersionReduccion = 27000;

// The reduction of the centre of that code in rs_grupos: (hdp, por_hdp); nothing when the list
// lacks it.
std::optional<std::pair<qint16, Decimal>> reduccionDelCentro(const QString &grupo)
{
    odbc::Recordset &rs = Sesion::actual().rs_grupos;
    if (!rs.abierto())
        return std::nullopt;
    std::optional<std::pair<qint16, Decimal>> r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (rs[QStringLiteral("grupo")].aTexto() == grupo) {
            r = std::pair{qint16(rs[QStringLiteral("hdp")].aEntero()),
                          rs[QStringLiteral("por_hdp")].aDecimal()};
            break;
        }
    }
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return r;
}

} // namespace

QList<CentroGeneral> centrosGenerales(const QStringList &codigos,
                                      const std::optional<QString> &subgrupo)
{
    QList<CentroGeneral> l;
    odbc::Recordset &rs = Sesion::actual().rs_grupos;
    if (!rs.abierto())
        return l;
    QSet<QString> vistos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString grupo = rs[QStringLiteral("grupo")].aTexto();
        if (vistos.contains(grupo))
            continue;
        if (!codigos.isEmpty() ? !codigos.contains(grupo)
                               : rs[QStringLiteral("ganadores")].aEntero() != 1
                                     || (subgrupo
                                         && rs[QStringLiteral("subgrupo")].aTexto() != *subgrupo))
            continue;
        vistos.insert(grupo);
        CentroGeneral c;
        c.grupo = grupo;
        c.ch = rs[QStringLiteral("ch")].aTexto();
        c.subasta.subastas = int(rs[QStringLiteral("subastas")].aEntero());
        c.subasta.redondear = rs[QStringLiteral("redondear")].aEntero() == 1;
        l << c;
    }
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return l;
}

AlcanceGeneral alcanceGeneral(const QString &textoLista)
{
    const Sesion &s = Sesion::actual();
    const QStringList niveles = {QStringLiteral("Administrador Oculto"),
                                 QStringLiteral("Administrador"), QStringLiteral("Supervisor"),
                                 kSocio};
    AlcanceGeneral a;
    const LecturaLista l = leerLista(textoLista, niveles);
    if (l.propio) {
        a.centros = centrosGenerales({s.Sesion_grupo});
        if (a.centros.isEmpty())
            a.centros << CentroGeneral{s.Sesion_grupo, s.Sesion_ch, {}};
        // Naming its own centre in the list is naming it; naming another is no choice.
        if (!textoLista.isEmpty()) {
            if (const auto e = buscarCentro(textoLista); e && e->grupo == s.Sesion_grupo)
                a.nombrado = e;
        }
    } else if (l.centro) {
        a.centros = centrosGenerales({l.centro->grupo});
        a.nombrado = l.centro;
    } else if (s.Sesion_nivel == kSocio) {
        // "TODOS", nothing, or a centre outside its subgroup: the centres of its subgroup.
        a.centros = centrosGenerales({}, s.Sesion_subgrupo);
    } else if (l.todos) {
        a.centros = centrosGenerales({});
    }
    // A typed name that no centre has: nothing to report.
    return a;
}

void ProcesoGeneral::alCargar(PantallaReporte &pantalla)
{
    // The second "Procesar" (with the sibling bet kinds) has no processing of its own yet:
    // the first one answers every click.
    if (CommandButton *b = pantalla.boton(pantalla.ajustes().boton2))
        b->setVisible(false);
    if (m_ajustes.todosSocio && Sesion::actual().Sesion_nivel == kSocio && pantalla.lista())
        pantalla.lista()->setEditText(QStringLiteral("TODOS"));
}

Corrida ProcesoGeneral::procesar(PantallaReporte &pantalla, const QString &)
{
    Sesion &s = Sesion::actual();
    const QString texto = pantalla.textoLista();
    pantalla.vaciarTabla();
    s.Abrir_Configuracion();
    odbc::Recordset &rc = s.rs_configuracion;
    if (!rc.abierto() || rc.eof())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const QDate operacion = rc[QStringLiteral("fecha")].aFecha();
    const Decimal valorUnidad = rc[QStringLiteral("valor_ganador")].aDecimal();
    const qint64 version = rc[QStringLiteral("version")].aEntero();

    const AlcanceGeneral alcance = alcanceGeneral(texto);
    pantalla.setTipoReporte(alcance.centros.size() > 1 ? 2 : 1);

    // Every run sets the reduction anew: from the named centre, none otherwise.
    s.Grupo_hdp = 0;
    s.Grupo_por_hdp = Decimal();
    if (alcance.nombrado && version > kVersionReduccion) {
        if (const auto r = reduccionDelCentro(alcance.nombrado->grupo)) {
            s.Grupo_hdp = r->first;
            s.Grupo_por_hdp = r->second;
        }
    }

    if (pantalla.hasta() > operacion) {
        return Corrida::rechazada(
            QStringLiteral(" La Fecha Hasta debe ser menor ó igual a las ventas registradas"));
    }

    PedidoGeneral p;
    p.centros = alcance.centros;
    p.desde = pantalla.desde();
    p.hasta = pantalla.hasta();
    p.operacion = operacion;
    p.valorUnidad = valorUnidad;
    p.porReduccion = reduccionDeSesion();
    p.tablaFija = m_ajustes.tablaFija;
    p.descargas = m_ajustes.tablaFija;
    p.vivoEncontrado = m_ajustes.vivoEncontrado;
    const ResultadoGeneral r = ReporteGeneral::leer(s.servidor(), p);
    ReporteGeneral::preparar(PantallaReporte::local(), r.filas);
    if (!r.encontrado || r.filas.empty())
        return {};
    if (m_ajustes.modos)
        pantalla.setTipoReporte(texto.isEmpty() ? 13 : 6);
    return {int(r.filas.size()), {}};
}

void registrarProcesosGeneral()
{
    AjustesGeneral general;
    registrarProceso(QStringLiteral("Form_ReporteGeneral"),
                     [general] { return std::make_unique<ProcesoGeneral>(general); });

    // The auction sales report: Ganadores and the auction's house result per day; the
    // operating date always counts as found.
    AjustesGeneral subasta;
    subasta.tablaFija = false;
    subasta.vivoEncontrado = true;
    subasta.modos = false;
    subasta.todosSocio = true;
    registrarProceso(QStringLiteral("Form_RptSubasta_Fechas"),
                     [subasta] { return std::make_unique<ProcesoGeneral>(subasta); });
}

} // namespace reportes
