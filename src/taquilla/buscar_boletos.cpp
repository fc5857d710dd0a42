#include "taquilla/buscar_boletos.h"

#include "core/preparado.h"

namespace taquilla {

using odbc::Valor;

std::optional<QString> codigoDeCentro(odbc::Conexion &cn, const QString &nombre)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT grupo FROM grupos WHERE ch = ? AND BINARY ch = ? ORDER BY ch "
                       "LIMIT 1"),
        {nombre, nombre});
    if (r.filas.empty())
        return std::nullopt;
    return r.filas[0][0].aTexto();
}

QStringList taquillasDeCentro(odbc::Conexion &cn, const QString &grupo,
                              const QStringList &niveles)
{
    QStringList marcas;
    odbc::Parametros p{grupo};
    for (const QString &n : niveles) {
        marcas << QStringLiteral("?");
        p.push_back(n);
    }
    if (marcas.isEmpty())
        return {};
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT usuario FROM usuarios WHERE grupo = ? AND nivel IN (%1)")
            .arg(marcas.join(QLatin1Char(','))),
        p);
    QStringList logins;
    for (const auto &f : r.filas)
        logins << f[0].aTexto();
    return logins;
}


TablasBoletos TablasBoletos::ganadores()
{
    return {QStringLiteral("ma_principal"), QStringLiteral("ventas_ganadores"),
            QStringLiteral("ganadores"), false};
}

TablasBoletos TablasBoletos::tablaFija()
{
    return {QStringLiteral("tablafija"), QStringLiteral("ventas_tf"), QStringLiteral("monto"),
            true};
}

QStringList nivelesTaquillaGanadores()
{
    return {QStringLiteral("Taquilla"), QStringLiteral("Total"), QStringLiteral("Taquilla2")};
}

QStringList nivelesTaquillaTF()
{
    return {QStringLiteral("Taquilla"), QStringLiteral("Total"), QStringLiteral("TablaFija")};
}

std::optional<int> estatusDeTipo(const QString &tipo)
{
    static const std::pair<const char *, int> tipos[] = {
        {"PAGADOS", 2},        {"POR PAGAR", 1},      {"RET. PAGADOS", 3},
        {"RET. POR PAGAR", 4}, {"NO GANADORES", 0},
    };
    for (const auto &[texto, estatus] : tipos) {
        if (tipo == QLatin1String(texto))
            return estatus;
    }
    return std::nullopt;
}

BuscarBoletos::BuscarBoletos(odbc::Conexion &central, TablasBoletos tablas)
    : m_cn(central), m_tablas(std::move(tablas))
{
}

QString BuscarBoletos::tablaDe(const QDate &fecha, const QDate &fechaOperacion) const
{
    return fecha < fechaOperacion ? m_tablas.historial : m_tablas.hoy;
}

ListaBoletos BuscarBoletos::buscar(const FiltroBoletos &f, const QDate &fechaOperacion,
                                   const Decimal &valorUnidad) const
{
    ListaBoletos lista;
    const QString tabla = tablaDe(f.fecha, fechaOperacion);
    lista.historial = tabla == m_tablas.historial;

    QStringList condiciones{QStringLiteral("fecha = ?")};
    odbc::Parametros p{f.fecha};
    if (!f.grupos.isEmpty()) {
        QStringList marcas;
        for (const QString &g : f.grupos) {
            marcas << QStringLiteral("?");
            p.push_back(g);
        }
        condiciones << (f.grupos.size() == 1
                            ? QStringLiteral("grupo = ?")
                            : QStringLiteral("grupo IN (%1)").arg(marcas.join(QLatin1Char(','))));
    }
    const auto agregar = [&](const QString &condicion, const Valor &v) {
        condiciones << condicion;
        p.push_back(v);
    };
    if (f.taquilla)
        agregar(QStringLiteral("ch = ?"), *f.taquilla);
    if (f.codigo)
        agregar(QStringLiteral("nu_boleto = ?"), *f.codigo);
    if (f.carreraDesde && f.carreraHasta && *f.carreraDesde == *f.carreraHasta) {
        agregar(QStringLiteral("carrera = ?"), *f.carreraDesde);
    } else {
        if (f.carreraDesde)
            agregar(QStringLiteral("carrera >= ?"), *f.carreraDesde);
        if (f.carreraHasta)
            agregar(QStringLiteral("carrera <= ?"), *f.carreraHasta);
    }
    if (f.caballo)
        agregar(QStringLiteral("caballo = ?"), *f.caballo);
    if (f.estatus)
        agregar(QStringLiteral("estatus = ?"), *f.estatus);

    const QString sql
        = QStringLiteral("SELECT numero, nu_boleto, hora, carrera, caballo, %1, %2, cobrado, "
                         "estatus, ch, grupo FROM %3 WHERE %4 ORDER BY numero DESC")
              .arg(m_tablas.conTablas ? QStringLiteral("tablas") : QStringLiteral("0"),
                   m_tablas.apuesta, tabla, condiciones.join(QStringLiteral(" AND ")));
    const odbc::Resultado r = m_cn.consultar(sql, p);
    lista.filas.reserve(r.filas.size());
    for (const auto &v : r.filas) {
        FilaBoleto b;
        b.numero = v[0].aEntero();
        b.nu_boleto = v[1].aTexto();
        b.hora = v[2].aHora();
        b.carrera = int(v[3].aEntero());
        b.caballo = int(v[4].aEntero());
        b.tablas = int(v[5].aEntero());
        b.apuesta = v[6].aDecimal();
        b.cobrado = v[7].aDecimal();
        b.estatus = int(v[8].aEntero());
        b.ch = v[9].aTexto();
        b.grupo = v[10].aTexto();
        lista.filas.push_back(std::move(b));
    }
    lista.totales = totales(lista.filas, f.estatus.has_value(), valorUnidad);
    return lista;
}

TotalesBoletos BuscarBoletos::totales(const std::vector<FilaBoleto> &filas, bool conEstatus,
                                      const Decimal &valorUnidad)
{
    TotalesBoletos t;
    for (const FilaBoleto &b : filas) {
        t.apuesta += b.apuesta;
        if (conEstatus || b.estatus == 2 || b.estatus == 3)
            t.pagado += b.cobrado;
        else if (b.estatus == 1 || b.estatus == 4)
            t.porPagar += b.cobrado;
    }
    // Sums that are not above zero count as zero.
    for (Decimal *d : {&t.apuesta, &t.pagado, &t.porPagar}) {
        if (*d < Decimal(0))
            *d = Decimal(0);
    }
    t.venta = t.apuesta * valorUnidad;
    return t;
}

void BuscarBoletos::preparar(odbc::Conexion &local, const ListaBoletos &lista,
                             const PreparadoJugadas &como)
{
    static const QStringList columnas = {
        QStringLiteral("numero"),   QStringLiteral("boleto"),    QStringLiteral("carrera"),
        QStringLiteral("caballo"),  QStringLiteral("puesto"),    QStringLiteral("tablas"),
        QStringLiteral("ganadores"), QStringLiteral("monto"),    QStringLiteral("ch"),
        QStringLiteral("grupo"),    QStringLiteral("cobrado"),   QStringLiteral("porcobrar"),
        QStringLiteral("cobradoreal"), QStringLiteral("estatus"), QStringLiteral("fecha")};
    const double porCobrar = como.conPorCobrar ? lista.totales.porPagar.aDouble() : 0.0;
    const double pagado = lista.totales.pagado.aDouble();
    std::vector<preparado::Fila> filas;
    filas.reserve(lista.filas.size());
    for (const FilaBoleto &b : lista.filas) {
        filas.push_back({como.conCodigos ? b.numero : qint64(0),
                         como.conCodigos ? b.nu_boleto : QStringLiteral("0"), b.carrera,
                         b.caballo, 0, b.tablas,
                         como.conGanadores ? b.apuesta.aDouble() : 0.0,
                         (b.apuesta * como.valorUnidad).aDouble(), b.ch, b.grupo,
                         b.cobrado.aDouble(), porCobrar, pagado, b.estatus, como.fecha});
    }
    preparado::reemplazar(local, QStringLiteral("rpt_jugadas"), columnas, filas);
}

} // namespace taquilla
