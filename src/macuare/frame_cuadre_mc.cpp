#include "macuare/frame_cuadre_mc.h"

#include "core/impresion.h"
#include "core/resultados_carreras.h"
#include "core/sesion.h"
#include "macuare/ticket.h"
#include "macuare/venta.h"
#include "taquilla/operaciones.h"
#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"

namespace macuare {

namespace {

taquilla::OpcionesCuadre opciones()
{
    taquilla::OpcionesCuadre o;
    o.cajas = 5;
    o.busqueda = false;
    o.filas = {QStringLiteral("Venta:"), QStringLiteral("Premios Pagados:"),
               QStringLiteral("Premios por Pagar:"), QStringLiteral("Saldo:"),
               QStringLiteral("Monto en Caja:")};
    o.nombreImprimir = QStringLiteral("Command21");
    o.nombreSalir = QStringLiteral("Command23");
    o.segunMascara = false;
    return o;
}

} // namespace

taquilla::TablasCuadre tablasCuadre()
{
    // A ticket still alive after the legs marked so far carries status 1 unconfirmed: the
    // payment does not pay it, so it owes nothing until the final result confirms it.
    // A prize the administration paid on the seller's ticket was paid from the administrator's
    // drawer: the payment's log row says who paid.
    return {QStringLiteral("macuares"),
            QStringLiteral("ventas_mc"),
            QStringLiteral("taquilla"),
            QStringLiteral("monto"),
            resultados::premioMacuare(QStringLiteral("monto * veces")),
            QStringLiteral("2"),
            QStringLiteral("1"),
            QString(),
            taquilla::pagadorRegistrado(QStringLiteral("t"), QStringLiteral("boleto"),
                                        QStringLiteral("taquilla")),
            QStringLiteral("boleto")};
}

FrameCuadreMC::FrameCuadreMC(QWidget *parent) : FrameCuadreFinal(parent, opciones())
{
    Bton_ImprimirRV->setToolTip(QStringLiteral("HOJA DEL DIA"));
    Bton_SalirFEV->setToolTip(QString());
}

void FrameCuadreMC::abrir(QWidget *contenedor)
{
    mostrarEn(contenedor, 5655, 4575);
    Totalizar_Dia();
}

void FrameCuadreMC::Totalizar_Dia()
{
    Sesion &s = Sesion::actual();
    try {
        odbc::Conexion &cn = s.servidor();
        const QDate fecha = ConfigMacuare::leer(cn).fecha;
        taquilla::CuadreTaquilla cuadre(cn, s.Sesion_usuario, s.Sesion_grupo, tablasCuadre());
        const taquilla::TotalesTaquilla t = cuadre.totales(fecha, Decimal(1), false);
        m_fecha = fecha;
        mostrarTotales(t);
    } catch (const std::exception &) {
        // The boxes keep what they showed; nothing is written.
    }
}

void FrameCuadreMC::imprimir()
{
    if (!impresionEncendida())
        return;
    taquilla::PapelResumen p = papel();
    p.fecha = regional::fechaPapel(m_fecha);
    avisarSiNoSeImprimio(
        imprimirSegunCanal([&] { return hojaCrudo(p); }, [&] { return hojaGrafico(p); }),
        QStringLiteral("EL RESUMEN NO SE PUDO IMPRIMIR"));
}

} // namespace macuare
