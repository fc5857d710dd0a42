#include "ganadores/anulacion_macuare.h"

#include "core/sesion.h"
#include "taquilla/aviso.h"
#include "ganadores/controles_admin.h"
#include "taquilla/anulacion.h"
#include "taquilla/operaciones.h"
#include "taquilla/verificacion.h"

using taquilla::Anulacion;
using taquilla::AnulacionBoletos;
using taquilla::ReglasAnulacion;

namespace ganadores {

namespace {

const QString Titulo = QStringLiteral("Administración del Sistema");

taquilla::Aviso conexionPerdida()
{
    return taquilla::Aviso::error(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"), Titulo);
}

taquilla::Aviso anulado()
{
    return taquilla::Aviso::exito(QStringLiteral("BOLETO ANULADO CON EXITO"), Titulo);
}

taquilla::Aviso avisoDe(const Anulacion &a)
{
    if (a.resultado == Anulacion::Resultado::Anulado)
        return anulado();
    return taquilla::Aviso::error(a.mensaje, a.titulo);
}

} // namespace

bool anularMacuareInteractivo(QLabel *aviso)
{
    Sesion &s = Sesion::actual();
    if (!administracion::puedeActuar())
        return false;
    const QString codigo = dialogos::InputBox(QStringLiteral("INGRESE EL CODIGO DEL BOLETO DEL "
                                                             "MACUARE"),
                                              QStringLiteral("ANULACION DE MACUARES"));
    // "Cancelar" asked for nothing: nothing to say.
    if (codigo.isNull())
        return false;
    const QString marca = taquilla::nuevaMarca();
    taquilla::Aviso a;
    try {
        if (!s.Conexion_Servidor)
            throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
        odbc::Conexion &cn = *s.Conexion_Servidor;
        taquilla::PedidoAnulacion p;
        p.codigo = codigo;
        p.usuario = s.Sesion_usuario;
        p.marca = marca;
        a = avisoDe(taquilla::conEspera(aviso, [&] {
            return AnulacionBoletos(cn, ReglasAnulacion::macuare()).anular(p);
        }));
    } catch (const odbc::ErrorBD &e) {
        a = conexionPerdida();
        if (e.esTiempoAgotado())
            a = taquilla::Aviso::error(taquilla::textoSinRespuesta(), Titulo);
        if (e.esRespuestaPerdida()) {
            switch (taquilla::verificarDesenlace(aviso, [&](odbc::Conexion &cn) {
                return taquilla::operacionRegistrada(cn, marca);
            })) {
            case odbc::Desenlace::Hecho:
                a = anulado();
                break;
            case odbc::Desenlace::NoHecho:
                break;
            case odbc::Desenlace::Desconocido:
                a = taquilla::Aviso::error(QStringLiteral("NO SE PUDO CONFIRMAR LA ANULACION DEL BOLETO ")
                                     + codigo + QStringLiteral(", VERIFIQUELO DE NUEVO"),
                                 Titulo);
                break;
            }
        }
    } catch (const std::exception &) {
        a = conexionPerdida();
    }
    a.mostrar();
    return a.hecho;
}

} // namespace ganadores
