#include "reportes/pantallas_general.h"

#include "core/lectura_numeros.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"
#include "reportes/boletos_reporte.h"
#include "reportes/exportar_general.h"
#include "taquilla/selectores.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <climits>
#include <functional>

namespace reportes {

namespace {

Q_LOGGING_CATEGORY(lcGeneral, "hipico.reportes.general")

const QString kSocio = QStringLiteral("Socio");
// The levels that choose the centres of the reports with the sibling bet kinds.
const QStringList kNivelesVarios = {QStringLiteral("Administrador Oculto"),
                                    QStringLiteral("Administrador"), kSocio};
// The levels that export the staged report.
const QStringList kNivelesExportar = {QStringLiteral("Administrador"), kSocio,
                                      QStringLiteral("Administrador Oculto"),
                                      QStringLiteral("Gerente")};

// Schema levels above this one keep the centre's reduction (`hdp`, `por_hdp`).
constexpr qint64 kVersionReduccion = 27000;

// The reduction of the centre of that code as the server holds it: (hdp, por_hdp); nothing
// when no centre has that code.
std::optional<std::pair<qint16, Decimal>> reduccionDelCentro(const QString &grupo)
{
    const odbc::Resultado r = Sesion::actual().servidor().consultar(
        QStringLiteral("SELECT hdp, por_hdp FROM grupos WHERE grupo = ?"), {grupo});
    if (r.filas.empty())
        return std::nullopt;
    const auto &f = r.filas.front();
    return std::pair{qint16(f[0].aEntero()), f[1].aDecimal()};
}

// The centres that pass the test, with their settings read from the server when the report
// runs, in the order of their names, each once.
QList<CentroGeneral> centrosQue(const std::function<bool(const AjustesCentroGeneral &)> &pasa)
{
    QList<CentroGeneral> l;
    QSet<QString> vistos;
    for (const AjustesCentroGeneral &a : ReporteGeneral::centros(Sesion::actual().servidor())) {
        if (vistos.contains(a.centro.grupo) || !pasa(a))
            continue;
        vistos.insert(a.centro.grupo);
        l << a.centro;
    }
    return l;
}

// The user's own centre, also when the list lacks it.
QList<CentroGeneral> centroPropio()
{
    const Sesion &s = Sesion::actual();
    QList<CentroGeneral> l = centrosGenerales({s.Sesion_grupo});
    if (l.isEmpty())
        l << CentroGeneral{s.Sesion_grupo, s.Sesion_ch, {}};
    return l;
}

// The configuration row, read again.
struct Configuracion
{
    QDate operacion;
    Decimal valorUnidad;
    qint64 version = 0;
};
Configuracion leerConfiguracion()
{
    Sesion &s = Sesion::actual();
    s.Abrir_Configuracion();
    odbc::Recordset &rc = s.rs_configuracion;
    if (!rc.abierto() || rc.eof())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    return {rc[QStringLiteral("fecha")].aFecha(), rc[QStringLiteral("valor_ganador")].aDecimal(),
            rc[QStringLiteral("version")].aEntero()};
}

// Reads and stages a report with the sibling bet kinds (its centres, days or races already
// in the request): the rows are staged whatever was found, report 29 when something was.
Corrida correrVarios(PantallaReporte &pantalla, PedidoGeneral p)
{
    const Configuracion c = leerConfiguracion();
    p.operacion = c.operacion;
    p.valorUnidad = c.valorUnidad;
    p.varios = true;
    pantalla.setTipoReporte(p.centros.size() > 1 ? 2 : 1);
    const ResultadoGeneral r = ReporteGeneral::leer(Sesion::actual().servidor(), p);
    ReporteGeneral::preparar(PantallaReporte::local(), r.filas);
    if (!r.encontrado || r.filas.empty())
        return {};
    pantalla.setTipoReporte(13);
    return {int(r.filas.size()), {}};
}

} // namespace

QList<CentroGeneral> centrosGenerales(const QStringList &codigos,
                                      const std::optional<QString> &subgrupo)
{
    return centrosQue([&](const AjustesCentroGeneral &a) {
        if (!codigos.isEmpty())
            return codigos.contains(a.centro.grupo);
        return a.ganadores && (!subgrupo || a.subgrupo == *subgrupo);
    });
}

QList<CentroGeneral> alcanceVarios(const QString &textoLista)
{
    const Sesion &s = Sesion::actual();
    const auto delSubgrupo = [&] {
        return centrosQue([&](const AjustesCentroGeneral &a) {
            return a.subgrupo == s.Sesion_subgrupo;
        });
    };
    const LecturaLista l = leerLista(textoLista, kNivelesVarios);
    if (l.propio)
        return centroPropio();
    if (l.todos)
        return delSubgrupo();
    if (l.centro)
        return centrosGenerales({l.centro->grupo});
    // "Socio" naming a centre outside its subgroup: no choice.
    if (s.Sesion_nivel == kSocio && buscarCentro(textoLista))
        return delSubgrupo();
    return {};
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
        a.centros = centroPropio();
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

void ProcesoGeneral::construir(PantallaReporte &pantalla)
{
    if (!m_ajustes.exportar)
        return;
    // The two "Procesar" side by side: which report each one prepares.
    if (CommandButton *b = pantalla.boton(pantalla.ajustes().boton1))
        b->setToolTip(QStringLiteral("REPORTE GENERAL"));
    if (CommandButton *b = pantalla.boton(pantalla.ajustes().boton2))
        b->setToolTip(QStringLiteral("REPORTE GENERAL VARIOS: con Tabla Dinámica y Puestos"));
    auto *boton = new CommandButton(QStringLiteral("Command2"), QStringLiteral("Exportar a TXT"),
                                    pantalla.Frame_principal());
    boton->setVisible(false);
    QGridLayout *capa = pantalla.capaPrincipal();
    capa->addWidget(boton, capa->rowCount(), 0, 1, 2);
    QObject::connect(boton, &QPushButton::clicked, &pantalla, [this] { exportar(); });
}

void ProcesoGeneral::alCargar(PantallaReporte &pantalla)
{
    if (m_ajustes.exportar && kNivelesExportar.contains(Sesion::actual().Sesion_nivel)) {
        if (auto *b = pantalla.findChild<CommandButton *>(QStringLiteral("Command2")))
            b->setVisible(true);
    }
    if (m_ajustes.todosSocio && Sesion::actual().Sesion_nivel == kSocio && pantalla.lista())
        pantalla.lista()->setEditText(QStringLiteral("TODOS"));
}

Corrida ProcesoGeneral::procesar(PantallaReporte &pantalla, const QString &boton)
{
    if (m_ajustes.exportar && boton == pantalla.ajustes().boton2)
        return procesarVarios(pantalla);
    Sesion &s = Sesion::actual();
    const QString texto = pantalla.textoLista();
    pantalla.vaciarTabla();
    const auto [operacion, valorUnidad, version] = leerConfiguracion();

    const AlcanceGeneral alcance = alcanceGeneral(texto);
    pantalla.setTipoReporte(alcance.centros.size() > 1 ? 2 : 1);

    // Every run sets the reduction anew: from the named centre, none otherwise.
    s.Grupo_hdp = 0;
    s.Grupo_por_hdp = Decimal();
    s.Grupo_hdp_grupo.clear();
    if (alcance.nombrado && version > kVersionReduccion) {
        if (const auto r = reduccionDelCentro(alcance.nombrado->grupo)) {
            s.Grupo_hdp = r->first;
            s.Grupo_por_hdp = r->second;
            s.Grupo_hdp_grupo = alcance.nombrado->grupo;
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
    p.porReduccion = reduccionDeSesion().por;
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

Corrida ProcesoGeneral::procesarVarios(PantallaReporte &pantalla)
{
    const QString texto = pantalla.textoLista();
    pantalla.vaciarTabla();
    PedidoGeneral p;
    p.centros = alcanceVarios(texto);
    p.desde = pantalla.desde();
    p.hasta = pantalla.hasta();
    return correrVarios(pantalla, p);
}

void ProcesoGeneral::exportar()
{
    using dialogos::Botones;
    using dialogos::Icono;
    // Only a file the user chooses here is written; Cancel writes nothing.
    const QString ruta = dialogos::actual().guardarArchivo(
        {}, QStringLiteral("Archivos de texto Txt|*.txt"), m_ultimoArchivo);
    if (ruta.isEmpty())
        return;
    m_ultimoArchivo = ruta;
    QByteArray bytes;
    try {
        Sesion &s = Sesion::actual();
        bytes = ExportacionGeneral::texto(
            ExportacionGeneral::leer(PantallaReporte::local(), s.servidor()));
    } catch (const std::exception &e) {
        qCWarning(lcGeneral) << "Exportar a TXT:" << e.what();
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), Icono::Critico);
        return;
    }
    const QString error = ExportacionGeneral::escribir(ruta, bytes);
    if (!error.isEmpty()) {
        qCWarning(lcGeneral) << "Exportar a TXT:" << ruta << error;
        dialogos::MsgBox(QStringLiteral("No se pudo escribir el archivo %1: %2").arg(ruta, error),
                         Botones::Aceptar, {}, Icono::Critico);
    }
}

void ProcesoGeneralCarreras::construir(PantallaReporte &pantalla)
{
    QGridLayout *capa = pantalla.capaPrincipal();
    const auto carrera = [&](const char *nombre, const char *etiqueta, const QString &texto) {
        ComboBox *c = taquilla::selectorCarreras(QString::fromLatin1(nombre),
                                                 pantalla.Frame_principal(), true);
        c->setEditable(true);
        const int fila = capa->rowCount();
        capa->addWidget(etiquetaNombrada(QString::fromLatin1(etiqueta), texto,
                                         pantalla.Frame_principal()),
                        fila, 0);
        capa->addWidget(c, fila, 1);
        return c;
    };
    m_inicial = carrera("Combo1", "Label1(3)", QStringLiteral("Carrera Inicial"));
    m_final = carrera("Combo2", "Label1(4)", QStringLiteral("Carrera Final"));
}

Corrida ProcesoGeneralCarreras::procesar(PantallaReporte &pantalla, const QString &)
{
    // The number a race box's text starts with: "01" is 1, "TODAS" or nothing 0.
    const auto numero = [](const QComboBox *c) {
        const qint64 n = lectura::numeroInicial(c->currentText()).parteEntera();
        return int(std::clamp<qint64>(n, INT_MIN, INT_MAX));
    };
    const QString texto = pantalla.textoLista();
    pantalla.vaciarTabla();
    PedidoGeneral p;
    p.centros = alcanceVarios(texto);
    p.desde = pantalla.desde();
    p.hasta = p.desde;
    p.carreras = QPair{numero(m_inicial), numero(m_final)};
    return correrVarios(pantalla, p);
}

void registrarProcesosGeneral()
{
    AjustesGeneral general;
    general.exportar = true;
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

    registrarProceso(QStringLiteral("Form_ReporteGeneralC"),
                     [] { return std::make_unique<ProcesoGeneralCarreras>(); });
}

} // namespace reportes
