#include "macuare/boleto_admin_mc.h"

#include "core/comandos.h"
#include "core/resultados_carreras.h"
#include "taquilla/anulacion.h"
#include "macuare/cobro.h"
#include "macuare/liquidacion_mc.h"

namespace macuare {

namespace {

const QString NoExiste = QStringLiteral("BOLETO NO EXISTE");
const QString NoAnulable = QStringLiteral("NO SE PUEDE ANULAR ESTE BOLETO");

// The sale windows' guarded payment over the Macuare tables: the one call site.
taquilla::ResultadoPago pagarCompartido(odbc::Conexion &cn, const QString &usuario,
                                         const taquilla::BoletoCobro &b, const QDate &fecha,
                                         const QString &marca)
{
    return taquilla::pagarBoleto(cn, tablasCobro(), usuario, b, fecha, marca);
}

} // namespace

CobroAdminMC::CobroAdminMC(odbc::Conexion &cn, const QString &usuario, const QString &nivel,
                           int duracionboletos)
    : m_cn(cn), m_usuario(usuario), m_nivel(nivel), m_duracion(duracionboletos)
{
}

bool CobroAdminMC::caducado(const QDate &fecha, const QDate &hoy, int duracionboletos)
{
    return fecha.daysTo(hoy) > duracionboletos;
}

ConsultaCobroMC CobroAdminMC::consultar(const QString &codigo)
{
    using R = ConsultaCobroMC::Resultado;
    ConsultaCobroMC c;
    c.fechaOperacion = EstadoMacuare::leer(m_cn).fecha;
    // Today's ticket of the code, else the archived one of an earlier day, found as the sale
    // windows' payment finds it.
    const std::optional<taquilla::BoletoCobro> b =
        taquilla::CobroBoleto(m_cn, {}, tablasCobro()).buscar(codigo);
    if (!b) {
        c.mensaje = QStringLiteral("BOLETO NO GANADOR");
        return c;
    }
    if (b->estatus == 2) {
        c.resultado = R::YaCobrado;
        c.mensaje = QStringLiteral("BOLETO YA COBRADO");
    } else if (b->estatus == 1 && b->confirmado) {
        if (caducado(b->fecha, c.fechaOperacion, m_duracion)) {
            c.resultado = R::Caducado;
            c.mensaje = QStringLiteral("BOLETO CADUCADO");
        } else if (b->cobrado <= Decimal(0)
                   || (b->fecha == c.fechaOperacion
                       && resultados::macuareEspera(m_cn, b->fecha, b->grupo, false))) {
            // What the shared payment would refuse is not offered.
            c.resultado = R::Espera;
            c.mensaje = tablasCobro().textoEspera;
        } else {
            const taquilla::TablasCobro t = tablasCobro();
            const odbc::Resultado r = m_cn.consultar(
                QStringLiteral("SELECT monto, veces FROM %1 WHERE %2 = ?")
                    .arg(b->historial ? t.historial : t.dia,
                         b->historial ? QStringLiteral("id") : QStringLiteral("numero")),
                {b->id});
            if (r.filas.empty())
                throw odbc::ErrorBD(QStringLiteral("El boleto ya no está"));
            c.resultado = R::Ganador;
            c.mensaje = QStringLiteral("BOLETO GANADOR");
            c.premio = r.filas[0][0].aDecimal() * Decimal(r.filas[0][1].aEntero());
            c.boleto = b;
        }
    } else if (b->estatus == 1) {
        // Alive after the legs marked so far: not a winner yet.
        c.resultado = R::SinConfirmar;
        c.mensaje = QStringLiteral("BOLETO NO CONFIRMADO COMO GANADOR");
    } else {
        c.mensaje = QStringLiteral("BOLETO NO GANADOR");
    }
    return c;
}

PagoMC CobroAdminMC::pagar(const ConsultaCobroMC &consulta, const QString &marca)
{
    if (!consulta.pagable())
        return PagoMC::Cambiado;
    // The level, the day and the validity as they are now; the payment itself changes the
    // row only while it is still the confirmed winner that was found.
    const EstadoMacuare estado = EstadoMacuare::leer(m_cn);
    if (!estado.admite(m_nivel))
        return PagoMC::SinAcceso;
    if (estado.fecha != consulta.fechaOperacion)
        return PagoMC::Cambiado;
    if (caducado(consulta.boleto->fecha, estado.fecha, m_duracion))
        return PagoMC::Caducado;
    switch (pagarCompartido(m_cn, m_usuario, *consulta.boleto, estado.fecha, marca)) {
    case taquilla::ResultadoPago::Pagado:
        return PagoMC::Pagado;
    case taquilla::ResultadoPago::YaPagado:
        return PagoMC::YaCobrado;
    case taquilla::ResultadoPago::Cambiado:
        break;
    }
    return PagoMC::Cambiado;
}

QString tituloAnulacion()
{
    return QStringLiteral("Administración del Sistema");
}

ConsultaAnulacionMC consultarAnulacion(odbc::Conexion &cn, const QString &codigo)
{
    ConsultaAnulacionMC c;
    c.codigo = codigo;
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT numero, estatus FROM macuares WHERE boleto = ? "
                       "ORDER BY numero LIMIT 1"),
        {codigo});
    if (r.filas.empty()) {
        c.mensaje = NoExiste;
        return c;
    }
    c.numero = r.filas.front()[0].aEntero();
    if (r.filas.front()[1].aEntero() == 0) {
        c.resultado = ConsultaAnulacionMC::Resultado::Anulable;
    } else {
        c.resultado = ConsultaAnulacionMC::Resultado::NoAnulable;
        c.mensaje = NoAnulable;
    }
    return c;
}

taquilla::Aviso anularMC(odbc::Conexion &cn, const QString &usuario, const QString &nivel,
                          const ConsultaAnulacionMC &consulta, const QString &marca)
{
    if (consulta.resultado != ConsultaAnulacionMC::Resultado::Anulable)
        return taquilla::Aviso::error(NoAnulable, tituloAnulacion());
    if (!EstadoMacuare::leer(cn).admite(nivel))
        return taquilla::Aviso::error(QString::fromLatin1(comandos::SinAcceso),
                                       tituloAnulacion());
    // The one cancellation service's Macuare rules, worded as this window words it.
    taquilla::ReglasAnulacion reglas = taquilla::ReglasAnulacion::macuare();
    reglas.textoNoEncontrado = NoExiste;
    reglas.textoPagado = NoAnulable;
    reglas.textoGanador = NoAnulable;
    reglas.tituloVentaCerrada = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");
    taquilla::PedidoAnulacion p;
    p.codigo = consulta.codigo;
    p.numero = consulta.numero; // the ticket the check found, and no other
    p.usuario = usuario;
    p.marca = marca;
    const taquilla::Anulacion a = taquilla::AnulacionBoletos(cn, reglas).anular(p);
    if (a.resultado == taquilla::Anulacion::Resultado::Anulado)
        return taquilla::Aviso::exito(QStringLiteral("BOLETO ANULADO CON EXITO"),
                                      tituloAnulacion());
    return taquilla::Aviso::error(a.mensaje, a.titulo);
}

} // namespace macuare
