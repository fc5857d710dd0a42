#include "reportes/bitacora.h"

#include "core/preparado.h"
#include "core/sesion.h"
#include "plataforma/regional.h"

namespace reportes {

namespace {

const QString kSocio = QStringLiteral("Socio");

bool esTodos(const QString &texto)
{
    return texto == QLatin1String("TODOS") || texto == QLatin1String("Todos");
}

bool veTodo(const QString &nivel)
{
    return nivel == QLatin1String("Administrador Oculto")
           || nivel == QLatin1String("Administrador") || nivel == QLatin1String("Supervisor");
}

// The log columns staged under the same names, the bet's columns after `caballo`, with the
// widths of the local table's text columns (a longer text is cut to fit).
struct Columna
{
    QString nombre;
    int ancho = 0; // 0: not a text
};

std::vector<Columna> columnasDe(const FuenteBitacora &fuente)
{
    std::vector<Columna> c = {{QStringLiteral("numero")}, {QStringLiteral("carrera")},
                              {QStringLiteral("caballo")}};
    for (const QString &a : fuente.apuesta)
        c.push_back({a});
    const Columna despues[] = {
        {QStringLiteral("taquilla"), 15}, {QStringLiteral("grupo"), 5},
        {QStringLiteral("hora"), 15},     {QStringLiteral("fecha")},
        {QStringLiteral("nu_boleto"), 25}, {QStringLiteral("cobrado")},
        {QStringLiteral("motivo"), 255},  {QStringLiteral("usuario"), 10},
        {QStringLiteral("tipo_motivo"), 15}, {QStringLiteral("estatus")},
    };
    c.insert(c.end(), std::begin(despues), std::end(despues));
    return c;
}

} // namespace

FuenteBitacora FuenteBitacora::ganadores()
{
    return {QStringLiteral("bitacora"), {QStringLiteral("ganadores")}, false};
}

FuenteBitacora FuenteBitacora::tablaFija()
{
    return {QStringLiteral("bitacora_tf"), {QStringLiteral("tablas"), QStringLiteral("monto")},
            true};
}

PedidoBitacora Bitacora::pedido(const FuenteBitacora &fuente, const QString &nivel,
                                const QString &texto, const QString &grupoElegido,
                                const QString &grupoPropio, const QString &subgrupoNombre,
                                const QDate &desde, const QDate &hasta)
{
    using A = PedidoBitacora::Alcance;
    PedidoBitacora p;
    p.desde = desde;
    p.hasta = hasta;
    const bool todos = esTodos(texto);
    // A text that names no centre leaves the user's own one.
    const QString elegido = grupoElegido.isEmpty() ? grupoPropio : grupoElegido;
    if (veTodo(nivel)) {
        p.alcance = todos ? A::Todos : A::Centro;
        p.grupo = todos ? QString() : elegido;
    } else if (nivel == kSocio) {
        p.alcance = A::Subgrupo;
        p.subgrupo = subgrupoNombre;
        p.grupo = todos ? QString() : elegido;
    } else if (!todos && fuente.otroCentroVacio && elegido != grupoPropio) {
        p.alcance = A::Ninguno;
    } else {
        p.alcance = A::Propio;
        p.grupo = grupoPropio;
    }
    return p;
}

int Bitacora::preparar(odbc::Conexion &central, odbc::Conexion &local,
                       const FuenteBitacora &fuente, const PedidoBitacora &pedido)
{
    using A = PedidoBitacora::Alcance;
    const std::vector<Columna> columnas = columnasDe(fuente);
    QStringList nombres;
    QStringList leidas;
    for (const Columna &c : columnas) {
        nombres << c.nombre;
        leidas << QStringLiteral("b.") + odbc::Conexion::citar(nombres.last());
    }

    odbc::Resultado leido;
    if (pedido.alcance != A::Ninguno) {
        QString sql = QStringLiteral("SELECT %1 FROM %2 b WHERE b.fecha BETWEEN ? AND ?")
                          .arg(leidas.join(u", "), odbc::Conexion::citar(fuente.tabla));
        odbc::Parametros p{pedido.desde, pedido.hasta};
        if (pedido.alcance == A::Subgrupo) {
            sql += QStringLiteral(
                " AND b.estatus = 5 AND b.grupo IN (SELECT g.grupo FROM grupos g "
                "JOIN subgrupos s ON s.subgrupo = g.subgrupo WHERE s.nombre = ?)");
            p.push_back(pedido.subgrupo);
        } else if (pedido.alcance == A::Propio) {
            sql += QStringLiteral(" AND b.estatus = 5");
        }
        // One centre, also when its code is empty (then no row): only the subgroup's
        // "TODOS" names none.
        if (pedido.alcance == A::Centro || pedido.alcance == A::Propio
            || !pedido.grupo.isEmpty()) {
            sql += QStringLiteral(" AND b.grupo = ?");
            p.push_back(pedido.grupo);
        }
        // Newest first; the subgroup's rows in the order they were written.
        sql += pedido.alcance == A::Subgrupo ? QStringLiteral(" ORDER BY b.id")
                                             : QStringLiteral(" ORDER BY b.id DESC");
        leido = central.consultar(sql, p);
    }

    const QString inicio = regional::fechaPapel(pedido.desde);
    const QString final_ = regional::fechaPapel(pedido.hasta);
    const qsizetype fecha = nombres.indexOf(QStringLiteral("fecha"));
    std::vector<preparado::Fila> filas;
    filas.reserve(leido.filas.size());
    for (auto &f : leido.filas) {
        preparado::Fila fila;
        fila.reserve(columnas.size() + 2);
        for (size_t i = 0; i < columnas.size(); ++i) {
            if (qsizetype(i) == fecha)
                fila.push_back(f[i].aFecha());
            else if (columnas[i].ancho > 0)
                fila.push_back(f[i].aTexto().left(columnas[i].ancho));
            else
                fila.push_back(std::move(f[i]));
        }
        fila.push_back(inicio);
        fila.push_back(final_);
        filas.push_back(std::move(fila));
    }
    preparado::reemplazar(local, QStringLiteral("rpt_bitacora"),
                          nombres + QStringList{QStringLiteral("fecha_inicio"),
                                                QStringLiteral("fecha_final")},
                          filas);
    return int(filas.size());
}

Corrida ProcesoBitacora::procesar(PantallaReporte &pantalla, const QString &)
{
    const Sesion &s = Sesion::actual();
    const QString texto = pantalla.textoLista();
    const auto elegido = buscarCentro(texto);
    const PedidoBitacora p =
        Bitacora::pedido(m_fuente, s.Sesion_nivel, texto, elegido ? elegido->grupo : QString(),
                         s.Sesion_grupo, s.Sesion_subgrupo_nombre, pantalla.desde(),
                         pantalla.hasta());
    return {Bitacora::preparar(s.servidor(), PantallaReporte::local(), m_fuente, p), {}};
}

void registrarProcesosBitacora()
{
    registrarProceso(QStringLiteral("Form_Bitacora_Ganadores"), [] {
        return std::make_unique<ProcesoBitacora>(FuenteBitacora::ganadores());
    });
    registrarProceso(QStringLiteral("Form_Bitacora_TF"), [] {
        return std::make_unique<ProcesoBitacora>(FuenteBitacora::tablaFija());
    });
}

} // namespace reportes
