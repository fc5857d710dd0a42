#include "taquilla/listados.h"

#include "taquilla/consultas.h"

#include "plataforma/regional.h"
#include "plataforma/reloj.h"

namespace taquilla::listados {

namespace {

const Qt::Alignment Centro = Qt::AlignCenter;
const Qt::Alignment Derecha = Qt::AlignRight | Qt::AlignVCenter;

QString guiones(int cuantos)
{
    return QString(cuantos, u'-');
}

QString lineaCaballo(const VentaCaballo &v)
{
    return QStringLiteral("Caballo: ") + QString::number(v.caballo) + QStringLiteral("  = ")
           + regional::texto(v.unidades);
}

} // namespace

ConfigListados leerConfig(odbc::Conexion &cn)
{
    const std::vector<odbc::Valor> f = consultas::filaConfiguracion(
        cn, QStringLiteral("fecha, carrera, id_hipodromo, valor_ganador"));
    return {f[0].aFecha(), int(f[1].aEntero()), int(f[2].aEntero()), f[3].aDecimal()};
}

Tabla boletos(odbc::Conexion &cn, const QString &usuario, const QDate &fecha,
              Decimal valorGanador, const OpcionesListado &opciones)
{
    // Only the sales listing shows the ticket codes, and only when the centre allows it.
    const bool conCodigos = opciones.tipo == Tipo::Ventas && opciones.verBoletos;
    const bool enDinero = opciones.mascara == 1;
    QString sql = conCodigos
                      ? QStringLiteral("SELECT carrera, nu_boleto, caballo, ganadores, cobrado, "
                                       "estatus, hora FROM ma_principal ")
                      : QStringLiteral("SELECT carrera, caballo, ganadores, hora, estatus, "
                                       "cobrado FROM ma_principal ");
    sql += QStringLiteral("WHERE ch = ? AND fecha = ? ");
    if (opciones.tipo == Tipo::Pagos)
        sql += QStringLiteral("AND estatus IN (2, 3) ");
    sql += QStringLiteral("ORDER BY numero DESC");
    const odbc::Resultado r = cn.consultar(sql, {usuario, fecha});

    Tabla t;
    const auto numero = [](const odbc::Valor &v) { return regional::texto(v.aDecimal()); };
    const auto hora = [](const odbc::Valor &v) { return regional::hora(v.aHora()); };
    if (conCodigos) {
        t.columnas = {{QStringLiteral(" CARRERA "), Centro, 900},
                      {QStringLiteral(" BOLETO "), Centro, 1200},
                      {QStringLiteral(" CAB "), Centro, 500},
                      {QStringLiteral(" GANADORES "), Centro, 1200},
                      {QStringLiteral(" COBRADO "), Derecha, 1000},
                      {QStringLiteral(" ESTATUS "), Centro, 900},
                      {QStringLiteral(" HORA "), Derecha, 1250}};
        for (const auto &f : r.filas)
            t.filas.append({f[0].aTexto(), f[1].aTexto(), f[2].aTexto(), numero(f[3]),
                            numero(f[4]), f[5].aTexto(), hora(f[6])});
        return t;
    }
    t.columnas = {{QStringLiteral(" CARRERA "), Centro, 900},
                  {QStringLiteral(" CAB "), Centro, 500},
                  {enDinero ? QStringLiteral(" DOLARES ") : QStringLiteral(" GANADORES "),
                   Centro, 1200},
                  {QStringLiteral(" HORA "), Derecha, 1250},
                  {QStringLiteral(" ESTATUS "), Centro, 900},
                  {QStringLiteral(" COBRADO "), Derecha, 1000}};
    for (const auto &f : r.filas) {
        const Decimal unidades = f[2].aDecimal();
        t.filas.append({f[0].aTexto(), f[1].aTexto(),
                        regional::texto(enDinero ? unidades * valorGanador : unidades),
                        hora(f[3]), f[4].aTexto(), numero(f[5])});
    }
    return t;
}

Tabla tablaDe(const odbc::Resultado &r, const QList<Columna> &columnas)
{
    Tabla t;
    t.columnas = columnas;
    for (const auto &f : r.filas) {
        QStringList fila;
        for (const odbc::Valor &v : f)
            fila.append(v.aTexto());
        t.filas.append(fila);
    }
    return t;
}

QString condicionGrupos(const QStringList &grupos, odbc::Parametros &p)
{
    if (grupos.isEmpty())
        return {};
    QStringList marcas;
    for (const QString &g : grupos) {
        marcas << QStringLiteral("?");
        p.push_back(g);
    }
    return QStringLiteral(" AND grupo IN (%1)").arg(marcas.join(QLatin1Char(',')));
}

QList<VentaCaballo> ventasPorCaballo(odbc::Conexion &cn, const QString &usuario,
                                     const QDate &fecha, int carrera, bool sinAnulados,
                                     const QStringList &grupos)
{
    return ventasPorCaballo(cn, fecha, carrera,
                            {.usuario = usuario, .grupos = grupos, .subgrupo = {},
                             .sinAnulados = sinAnulados, .sinDevoluciones = false,
                             .tablaFija = false});
}

QList<VentaCaballo> ventasPorCaballo(odbc::Conexion &cn, const QDate &fecha, int carrera,
                                     const FiltroVentas &filtro)
{
    QString sql = filtro.tablaFija
                      ? QStringLiteral("SELECT caballo, SUM(tablas), SUM(monto) FROM tablafija "
                                       "WHERE carrera = ? AND fecha = ?")
                      : QStringLiteral("SELECT caballo, SUM(ganadores) AS venta, 0 "
                                       "FROM ma_principal WHERE carrera = ? AND fecha = ?");
    odbc::Parametros p{carrera, fecha};
    if (!filtro.usuario.isEmpty()) {
        sql += QStringLiteral(" AND ch = ?");
        p.push_back(filtro.usuario);
    }
    sql += condicionGrupos(filtro.grupos, p);
    if (!filtro.subgrupo.isEmpty()) {
        sql += QStringLiteral(" AND grupo IN (SELECT grupo FROM grupos WHERE subgrupo = ?)");
        p.push_back(filtro.subgrupo);
    }
    if (filtro.sinAnulados)
        sql += QStringLiteral(" AND estatus <> 5");
    if (filtro.sinDevoluciones)
        sql += QStringLiteral(" AND estatus NOT IN (3, 4)");
    sql += QStringLiteral(" GROUP BY caballo ORDER BY caballo");
    const odbc::Resultado r = cn.consultar(sql, p);
    QList<VentaCaballo> lista;
    for (const auto &f : r.filas)
        lista.append({int(f[0].aEntero()), f[1].aDecimal(), f[2].aDecimal()});
    return lista;
}

QString encabezadoLista()
{
    return QStringLiteral("        CABALLO          VENTA");
}

QStringList lineasLista(const QList<VentaCaballo> &ventas, Decimal valorGanador, int mascara)
{
    QStringList lineas{encabezadoLista(), QString()};
    for (const VentaCaballo &v : ventas) {
        const Decimal venta = mascara == 1 ? v.unidades * valorGanador : v.unidades;
        // Horse 9 takes the shorter runs of the two-digit horses.
        const bool corto = v.caballo >= 9;
        lineas.append(QString(corto ? 11 : 12, u' ') + QString::number(v.caballo)
                      + QString(corto ? 23 : 25, u' ') + regional::texto(venta));
    }
    return lineas;
}

QStringList listaCarreras()
{
    QStringList l{QStringLiteral("TODAS")};
    for (int i = 1; i <= 16; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 201; i <= 216; ++i)
        l << QString::number(i);
    return l;
}

int numeroInicial(const QString &texto)
{
    int i = 0;
    while (i < texto.size() && texto[i] == u' ')
        ++i;
    int fin = i;
    while (fin < texto.size() && texto[fin] >= u'0' && texto[fin] <= u'9')
        ++fin;
    bool ok = false;
    const int n = texto.mid(i, fin - i).toInt(&ok);
    return ok ? n : 0;
}

ImpresoCrudo hojaCruda(const HojaCarrera &h)
{
    ImpresoCrudo p;
    p.titulo(QStringLiteral("-- VENTA POR CARRERA --"))
        .linea(QStringLiteral("CENTRO HIPICO ") + h.centro)
        .linea(QStringLiteral("TAQUILLA ") + h.taquilla)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(h.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(h.hora))
        .linea(QStringLiteral("HIPODROMO: ") + h.hipodromo)
        .linea(QStringLiteral("CARRERA: ") + QString::number(h.carrera))
        .linea(guiones(33));
    for (const VentaCaballo &v : h.ventas)
        p.linea(lineaCaballo(v));
    p.linea(guiones(33)).blanco(3).avance().corte();
    return p;
}

ImpresoGrafico hojaGrafica(const HojaCarrera &h)
{
    ImpresoGrafico p;
    p.linea(guiones(61))
        .linea(QString(21, u' ') + QStringLiteral("VENTA GANADORES"))
        .linea(guiones(61))
        .linea(QStringLiteral("CENTRO HIPICO ") + h.centro)
        .linea(QStringLiteral("TAQUILLA: ") + h.taquilla)
        .linea(QStringLiteral("FECHA: ") + regional::fechaPapel(h.fecha))
        .linea(QStringLiteral("HORA: ") + regional::hora(h.hora))
        .linea(QStringLiteral("HIPODROMO: ") + h.hipodromo)
        .linea(QStringLiteral("CARRERA: ") + QString::number(h.carrera))
        .linea(guiones(61));
    for (const VentaCaballo &v : h.ventas)
        p.linea(lineaCaballo(v));
    p.linea(guiones(61))
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("."))
        .linea(QStringLiteral("."));
    return p;
}

} // namespace taquilla::listados
