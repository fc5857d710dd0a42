#include "ganadores/anulacion_macuare.h"

#include "core/sesion.h"
#include "ganadores/aviso.h"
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

Aviso conexionPerdida()
{
    return Aviso::error(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"), Titulo);
}

Aviso anulado()
{
    return Aviso::exito(QStringLiteral("BOLETO ANULADO CON EXITO"), Titulo);
}

Aviso avisoDe(const Anulacion &a)
{
    if (a.resultado == Anulacion::Resultado::Anulado)
        return anulado();
    return Aviso::error(a.mensaje, a.titulo);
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
    const QString marca = taquilla::nuevaMarca();
    Aviso a;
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
            a = Aviso::error(taquilla::textoSinRespuesta(), Titulo);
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
                a = Aviso::error(QStringLiteral("NO SE PUDO CONFIRMAR LA ANULACION DEL BOLETO ")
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
