#include "tablafija/cuadre_tf.h"

#include "core/impresion.h"
#include "core/sesion.h"
#include "taquilla/consultas.h"
#include "taquilla/operaciones.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QDateEdit>

namespace tablafija {

using taquilla::PapelResumen;

taquilla::TablasCuadre tablasCuadreTF()
{
    return {QStringLiteral("tablafija"),
            QStringLiteral("ventas_tf"),
            QStringLiteral("ch"),
            QStringLiteral("monto"),
            QStringLiteral("cobrado"),
            QStringLiteral("2, 3"),
            QStringLiteral("1, 4"),
            QStringLiteral("bitacora_tf"),
            taquilla::pagadorRegistrado(QStringLiteral("t"), QStringLiteral("nu_boleto"),
                                        QStringLiteral("ch")),
            QStringLiteral("nu_boleto")};
}

std::optional<ResumenTF> buscarResumenTF(odbc::Conexion &cn, const QString &usuario,
                                         const QString &grupo, const QDate &operacion,
                                         const QDate &fecha, std::optional<int> carrera)
{
    const odbc::Resultado c = cn.consultar(
        QStringLiteral("SELECT carrera FROM carreras WHERE fecha = ? ORDER BY carrera DESC "
                       "LIMIT 1"),
        {fecha});
    if (c.filas.empty())
        return std::nullopt;
    ResumenTF r;
    r.ultimaCarrera = std::max(0, int(c.filas[0][0].aEntero()));
    taquilla::CuadreTaquilla cuadre(cn, usuario, grupo, tablasCuadreTF());
    r.totales = cuadre.totales(fecha, Decimal(1), fecha < operacion, carrera);
    return r;
}

ImpresoCrudo resumenCrudoTF(const PapelResumen &p)
{
    ImpresoCrudo t;
    t.titulo(QStringLiteral("---- JUEGO TABLA FIJA ----")).blanco(2);
    for (const QString &l : taquilla::lineasResumen(p) + taquilla::lineasCantidades(p))
        t.linea(l);
    t.blanco(7).avance();
    return t;
}

ImpresoGrafico resumenGraficoTF(const PapelResumen &p)
{
    QStringList lineas = taquilla::lineasResumenGrafico(
        p, QString(20, u' ') + QStringLiteral("TABLA FIJA ---"),
        QString(15, u' ') + QStringLiteral("RESUMEN DE VENTAS"));
    for (int i = 0; i < 4; ++i)
        lineas << QStringLiteral(".");
    ImpresoGrafico g;
    for (const QString &l : std::as_const(lineas))
        g.linea(l);
    return g;
}

namespace {

taquilla::OpcionesCuadre opcionesCuadreTF()
{
    taquilla::OpcionesCuadre o = taquilla::OpcionesCuadre::deGanadores();
    o.cajas = 9;
    o.segunMascara = false;
    return o;
}

} // namespace

FrameCuadreTF::FrameCuadreTF(QWidget *parent)
    : taquilla::FrameCuadreFinal(parent, opcionesCuadreTF())
{
    Bton_ImprimirRV->setToolTip(QStringLiteral("HOJA DEL DIA"));
    bton_buscar->setToolTip(QStringLiteral("Buscar"));
    Bton_SalirFEV->setToolTip(QString());
    // Between "16" and "201" the list holds an entry of the single character 0x01, a
    // separator; picked, it is no race and the search leaves the boxes as they are.
    Combo3->insertItem(Combo3->findText(QStringLiteral("201")), QString(QChar(1)));
    // The printout is dated by the picker: another date picked empties the figures of the
    // date searched before, as taking the race box does, and forgets its races.
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this] {
        vaciarCajas();
        m_ultimaCarrera = 0;
    });
}

void FrameCuadreTF::abrirBoton(QWidget *contenedor)
{
    mostrarEn(contenedor, 7095, 4695);
    Combo3->setEditText(QString());
}

void FrameCuadreTF::abrirMenu(QWidget *contenedor)
{
    mostrarEn(contenedor, 7575, 4455);
    Totalizar_Dia();
}

void FrameCuadreTF::Totalizar_Dia()
{
    const Sesion &s = Sesion::actual();
    try {
        odbc::Conexion &cn = s.servidor();
        const QDate fecha = taquilla::consultas::filaConfiguracion(
                                cn, QStringLiteral("fecha"))[0]
                                .aFecha();
        taquilla::CuadreTaquilla cuadre(cn, s.Sesion_usuario, s.Sesion_grupo,
                                         tablasCuadreTF());
        const taquilla::TotalesTaquilla t = cuadre.totales(fecha, Decimal(1), false);
        // What this shows is the whole operating day: its printout counts that day's races.
        const int ultima = cuadre.ultimaCarrera(fecha);
        DTPicker1->setDate(fecha);
        m_ultimaCarrera = ultima;
        mostrarTotales(t);
    } catch (const std::exception &) {
        // Nothing is said; the boxes keep what they showed.
    }
}

void FrameCuadreTF::buscar()
{
    const taquilla::AlcanceCarrera alcance = taquilla::alcanceDe(Combo3->currentText());
    if (!alcance.valido)
        return;
    const Sesion &s = Sesion::actual();
    try {
        odbc::Conexion &cn = s.servidor();
        const QDate operacion = taquilla::consultas::filaConfiguracion(
                                    cn, QStringLiteral("fecha"))[0]
                                    .aFecha();
        const std::optional<ResumenTF> r = buscarResumenTF(
            cn, s.Sesion_usuario, s.Sesion_grupo, operacion, DTPicker1->date(), alcance.carrera);
        if (!r)
            return;
        m_ultimaCarrera = r->ultimaCarrera;
        mostrarTotales(r->totales);
    } catch (const std::exception &) {
        // Nothing is said; the boxes keep what they showed.
    }
}

void FrameCuadreTF::imprimir()
{
    PapelResumen p = papel();
    p.fecha = regional::fechaCorta(DTPicker1->date());
    p.carrera = taquilla::carreraDelResumen(Combo3->currentText(), m_ultimaCarrera);
    emit impresionPedida();
    if (!impresionEncendida())
        return;
    avisarSiNoSeImprimio(imprimirSegunCanal([&] { return resumenCrudoTF(p); },
                                            [&] { return resumenGraficoTF(p); }),
                         QStringLiteral("EL RESUMEN NO SE PUDO IMPRIMIR"));
}

taquilla::listados::Tabla listaTF(odbc::Conexion &cn, const QString &usuario,
                                   const QDate &fecha, taquilla::listados::Tipo tipo)
{
    const Qt::Alignment centro = Qt::AlignCenter;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT carrera, caballo, tablas, monto, hora, estatus, cobrado "
                       "FROM tablafija WHERE ch = ? AND fecha = ? ")
            + (tipo == taquilla::listados::Tipo::Pagos
                   ? QStringLiteral("AND (estatus = 2 OR estatus = 3) ")
                   : QString())
            + QStringLiteral("ORDER BY numero DESC"),
        {usuario, fecha});
    return taquilla::listados::tablaDe(r, {{QStringLiteral(" CARRERA "), centro, 900},
                                            {QStringLiteral(" CAB "), centro, 500},
                                            {QStringLiteral(" TABLAS "), centro, 800},
                                            {QStringLiteral(" MONTO "), centro, 1200},
                                            {QStringLiteral(" HORA "), derecha, 1250},
                                            {QStringLiteral(" ESTATUS "), centro, 900},
                                            {QStringLiteral(" COBRADO "), derecha, 1000}});
}

taquilla::OpcionesVentasPagos opcionesListasTF()
{
    taquilla::OpcionesVentasPagos o = taquilla::OpcionesVentasPagos::deGanadores();
    o.textoVentas = QStringLiteral("Ventas ");
    o.anchoTwips = 7815;
    o.altoTwips = 5055;
    o.listar = [](odbc::Conexion &cn, taquilla::listados::Tipo tipo) {
        const QDate fecha = taquilla::consultas::filaConfiguracion(
                                cn, QStringLiteral("fecha"))[0]
                                .aFecha();
        return listaTF(cn, Sesion::actual().Sesion_usuario, fecha, tipo);
    };
    return o;
}

} // namespace tablafija
