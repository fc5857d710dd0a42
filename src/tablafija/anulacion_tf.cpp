/*
 * Passes the cancellation to the shared service and turns its answer into this window's own. The
 * service's finer outcomes are folded into fewer ones here, and each of those gets a fixed text,
 * title and icon from one helper. A refusal with no counterpart here skips the helper and keeps
 * the service's wording.
 */
#include "tablafija/anulacion_tf.h"

#include "taquilla/anulacion.h"

namespace tablafija {

namespace {

struct TextoResultado
{
    AnulacionTF::Resultado resultado;
    const char *mensaje;
};

// The message of each outcome, under "Administración del Sistema" unless said otherwise.
constexpr TextoResultado Textos[] = {
    {AnulacionTF::Resultado::VentaCerrada, "LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"},
    {AnulacionTF::Resultado::SinBoleto, "EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO"},
    {AnulacionTF::Resultado::Pagado, "EL BOLETO YA FUE PAGADO, NO SE PUEDE ANULAR"},
    {AnulacionTF::Resultado::Ganador, "EL BOLETO ES GANADOR, NO SE PUEDE ANULAR"},
    {AnulacionTF::Resultado::Retirado, "EL BOLETO ES DE UN CABALLO RETIRADO, NO SE PUEDE ANULAR"},
    {AnulacionTF::Resultado::Corrida, "LA CARRERA DEL BOLETO YA FUE CORRIDA, NO SE PUEDE ANULAR"},
    {AnulacionTF::Resultado::Anulado, "BOLETO ANULADO CON EXITO"},
};

// Builds the answer for an outcome that has a row in `Textos`. An outcome without one, such as
// `Rechazado`, would leave with an empty message, so a new outcome needs its row too. The icon
// stays at the struct's default, `Critico`, except for `Anulado`.
AnulacionTF resultado(AnulacionTF::Resultado r, const QString &codigo = {})
{
    AnulacionTF a;
    a.resultado = r;
    a.codigo = codigo;
    for (const TextoResultado &t : Textos) {
        if (t.resultado == r)
            a.mensaje = QString::fromUtf8(t.mensaje);
    }
    a.titulo = r == AnulacionTF::Resultado::VentaCerrada
                   ? QStringLiteral("Validación del Sistema")
                   : QStringLiteral("Administración del Sistema");
    if (r == AnulacionTF::Resultado::Anulado)
        a.icono = dialogos::Icono::Informacion;
    return a;
}

} // namespace

AnulacionTF anularUltimoTF(odbc::Conexion &cn, const QString &usuario, const QString &motivo,
                           const QString &marca)
{
    using R = AnulacionTF::Resultado;
    using S = taquilla::Anulacion::Resultado;
    // Only reason, login and mark are filled in; the ticket's code is read back from the answer.
    taquilla::PedidoAnulacion p;
    p.motivo = motivo;
    p.usuario = usuario;
    p.marca = marca;
    const taquilla::Anulacion a =
        taquilla::AnulacionBoletos(cn, taquilla::ReglasAnulacion::tablaFija()).anular(p);
    const QString codigo = a.boleto.nu_boleto;
    // There is no default case, so a compiler that checks enum switches can point out a service
    // outcome not handled here.
    switch (a.resultado) {
    case S::VentaCerrada:
        return resultado(R::VentaCerrada);
    // No code is passed on, so the caller gets an empty `codigo`.
    case S::NoEncontrado:
    case S::Desaparecido:
        return resultado(R::SinBoleto);
    case S::Pagado:
        return resultado(R::Pagado, codigo);
    case S::Ganador:
        return resultado(R::Ganador, codigo);
    case S::Retirado:
        return resultado(R::Retirado, codigo);
    // Four different race outcomes share one text; the caller cannot tell which of them the
    // service gave.
    case S::CarreraAnterior:
    case S::CarreraPosterior:
    case S::SinCarrera:
    case S::Procesada:
        return resultado(R::Corrida, codigo);
    case S::Anulado:
        return resultado(R::Anulado, codigo);
    // These leave the switch for the common exit below, which copies the service's message, title
    // and icon.
    case S::SinAcceso:
    case S::SinMotivo:
    case S::MotivoEsCodigo:
    case S::ClaveIncorrecta:
    case S::Revisado:
        break;
    }
    // A refusal of the service itself (a reason that is a master code), with its message.
    AnulacionTF r;
    r.resultado = R::Rechazado;
    r.mensaje = a.mensaje;
    r.titulo = a.titulo;
    r.icono = a.icono;
    r.codigo = codigo;
    return r;
}

} // namespace tablafija
