#include "ganadores/anulacion_macuare.h"

#include "core/sesion.h"
#include "ganadores/controles_admin.h"
#include "ganadores/operaciones.h"
#include "ganadores/verificacion.h"

namespace ganadores {

namespace {

QString texto(const QString &propio, const char *servicio)
{
    return propio.isEmpty() ? QString::fromUtf8(servicio) : propio;
}

Aviso conexionPerdida()
{
    return Aviso::error(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"),
                        AnulacionMacuare::Titulo);
}

Aviso anulado()
{
    return Aviso::exito(QStringLiteral("BOLETO ANULADO CON EXITO"), AnulacionMacuare::Titulo);
}

} // namespace

const QString AnulacionMacuare::Titulo = QStringLiteral("Administración del Sistema");

AnulacionMacuare::AnulacionMacuare(odbc::Conexion &cn, const QString &usuario,
                                   TextosAnulacionMacuare textos)
    : m_cn(cn), m_usuario(usuario), m_textos(std::move(textos))
{
}

Aviso AnulacionMacuare::anular(const QString &codigo, const QString &marca, qint64 numero)
{
    const auto noSePuede = [this] {
        return Aviso::error(texto(m_textos.noExiste, "EL BOLETO NO SE PUEDE ANULAR"), Titulo);
    };
    return odbc::enTransaccion(m_cn, [&] {
        // Sales are checked now, not as the screen last read them.
        const odbc::Valor venta = m_cn.escalar(QStringLiteral(
            "SELECT venta_macuare FROM configuracion ORDER BY id_configuracion LIMIT 1"));
        if (venta.esNulo())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        if (venta.aEntero() != 1)
            return Aviso::error(texto(m_textos.cerrada, "LA CARRERA ESTA CERRADA, NO SE PUEDEN "
                                                        "HACER CAMBIOS"),
                                texto(m_textos.tituloCerrada, "Validación del Sistema"));
        // Every ticket gets its code in the transaction of its sale: an empty code is none.
        if (codigo.isEmpty())
            return noSePuede();
        // Found without a lock, then locked by its key: a locking read by code would also
        // lock the gap after it, where the codes of the tickets being sold go (at the end of
        // that index), and the sales and this would wait for each other.
        const odbc::Valor hallado = m_cn.escalar(
            QStringLiteral("SELECT numero FROM macuares WHERE boleto = ? ORDER BY numero LIMIT 1"),
            {codigo});
        if (hallado.esNulo())
            return noSePuede();
        const odbc::Resultado r = m_cn.consultar(
            QStringLiteral("SELECT numero, estatus, monto, fecha, fecha_cobro IS NOT NULL "
                           "FROM macuares WHERE numero = ? AND boleto = ? FOR UPDATE"),
            {hallado, codigo});
        if (r.filas.empty() || (numero != 0 && r.filas.front()[0].aEntero() != numero))
            return noSePuede();
        const auto &f = r.filas.front();
        numero = f[0].aEntero();
        const qint64 estatus = f[1].aEntero();
        if (estatus == 2 || f[4].aEntero() != 0)
            return Aviso::error(texto(m_textos.pagado, "EL BOLETO YA FUE PAGADO, NO SE PUEDE "
                                                       "ANULAR"),
                                Titulo);
        if (estatus != 0)
            return Aviso::error(texto(m_textos.ganador, "EL BOLETO ES GANADOR, NO SE PUEDE "
                                                        "ANULAR"),
                                Titulo);
        registrarOperacion(m_cn, {marca, QStringLiteral("ANULACION"), codigo, numero, false,
                                  m_usuario, f[2].aDecimal(), f[3].aFecha()});
        if (m_cn.ejecutar(QStringLiteral("DELETE FROM macuares WHERE numero = ? AND estatus = 0"),
                          {numero})
            != 1)
            throw odbc::ErrorBD(QStringLiteral("El boleto cambió durante la anulación"));
        return anulado();
    });
}

bool anularMacuareInteractivo(QLabel *aviso)
{
    Sesion &s = Sesion::actual();
    if (!admin::puedeActuar())
        return false;
    const QString codigo = dialogos::InputBox(QStringLiteral("INGRESE EL CODIGO DEL BOLETO DEL "
                                                             "MACUARE"),
                                              QStringLiteral("ANULACION DE MACUARES"));
    const QString marca = nuevaMarca();
    Aviso a;
    try {
        if (!s.Conexion_Servidor)
            throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
        odbc::Conexion &cn = *s.Conexion_Servidor;
        a = conEspera(aviso, [&] {
            return AnulacionMacuare(cn, s.Sesion_usuario).anular(codigo, marca);
        });
    } catch (const odbc::ErrorBD &e) {
        a = conexionPerdida();
        if (e.esTiempoAgotado())
            a = Aviso::error(textoSinRespuesta(), AnulacionMacuare::Titulo);
        if (e.esRespuestaPerdida()) {
            switch (verificarDesenlace(aviso, [&](odbc::Conexion &cn) {
                return operacionRegistrada(cn, marca);
            })) {
            case odbc::Desenlace::Hecho:
                a = anulado();
                break;
            case odbc::Desenlace::NoHecho:
                break;
            case odbc::Desenlace::Desconocido:
                a = Aviso::error(QStringLiteral("NO SE PUDO CONFIRMAR LA ANULACION DEL BOLETO ")
                                     + codigo + QStringLiteral(", VERIFIQUELO DE NUEVO"),
                                 AnulacionMacuare::Titulo);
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
