#include "anulacion.h"

#include "core/sesion.h"
#include "ganadores/operaciones.h"
#include "ganadores/verificacion.h"
#include "plataforma/texto1252.h"

#include <QHash>

namespace ganadores {

namespace {

using odbc::Valor;
using R = Anulacion::Resultado;

const int LargoMotivo = 255; // bitacora.motivo

QString tituloAdministracion()
{
    return QStringLiteral("Administración del Sistema");
}

Anulacion resultado(R r)
{
    Anulacion a;
    a.resultado = r;
    a.titulo = tituloAdministracion();
    a.icono = dialogos::Icono::Critico;
    switch (r) {
    case R::SinMotivo:
        a.mensaje = QStringLiteral("No se puede realizar la operación sin un motivo");
        a.titulo = QStringLiteral("Verificación del Sistema");
        break;
    case R::VentaCerrada:
        a.titulo.clear();
        break;
    case R::NoSePuede:
        a.mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR");
        break;
    case R::Procesada:
        a.mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE PROCESADA");
        break;
    case R::Pagado:
        a.mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, EL BOLETO YA FUE PAGADO");
        break;
    case R::Retirado:
        a.mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, EL CABALLO FUE RETIRADO");
        break;
    case R::NoEncontrado:
        a.mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO");
        break;
    case R::Anulado:
        a.mensaje = QStringLiteral("BOLETO ANULADO CON EXITO");
        a.icono = dialogos::Icono::Informacion;
        break;
    }
    return a;
}

} // namespace

void Registrar_Bitacora(odbc::Conexion &cn, const BoletoBitacora &b, int estatus,
                        const QString &motivo, const QString &usuario,
                        const QString &tipoMotivo)
{
    cn.ejecutar(QStringLiteral("INSERT INTO bitacora VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?)"),
                {b.numero, b.carrera, b.caballo, b.ganadores, b.ch, b.grupo, b.hora, b.fecha,
                 estatus, b.nu_boleto, b.cobrado, motivo, usuario, tipoMotivo});
}

Anulacion Anular_Boleto(odbc::Conexion &cn, const QString &usuario, const QString &codigo,
                        const QString &motivoTecleado, const QString &marca)
{
    const QString motivo = texto1252::sinControles(motivoTecleado).trimmed().left(LargoMotivo);
    if (motivo.isEmpty())
        return resultado(R::SinMotivo);

    return odbc::enTransaccion(cn, [&] {
        const odbc::Resultado conf = cn.consultar(
            QStringLiteral("SELECT carrera, venta_ganadores FROM configuracion "
                           "ORDER BY id_configuracion LIMIT 1"));
        if (conf.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const qint64 actual = conf.filas[0][0].aEntero();
        if (conf.filas[0][1].aEntero() != 1)
            return resultado(R::VentaCerrada);

        // Only this window's ticket; it stays locked until the cancellation ends.
        const odbc::Resultado fila = cn.consultar(
            QStringLiteral("SELECT numero, carrera, caballo, ganadores, ch, grupo, hora, fecha, "
                           "nu_boleto, cobrado, estatus FROM ma_principal "
                           "WHERE nu_boleto = ? AND ch = ? ORDER BY numero LIMIT 1 FOR UPDATE"),
            {codigo, usuario});
        // A code without such a row counts as a ticket of race 0.
        const qint64 carrera = fila.filas.empty() ? 0 : fila.filas[0][1].aEntero();
        if (carrera < actual)
            return resultado(R::NoSePuede);
        if (fila.filas.empty() || carrera > actual)
            return resultado(R::NoEncontrado);

        const auto &f = fila.filas[0];
        const BoletoBitacora b{f[0].aEntero(),  int(f[1].aEntero()), int(f[2].aEntero()),
                               f[3].aDecimal(), f[4].aTexto(),       f[5].aTexto(),
                               f[6].aHora(),    f[7].aFecha(),       f[8].aTexto(),
                               f[9].aDecimal()};
        const qint64 estatus = f[10].aEntero();

        // The race's rows stay share-locked until the end, so a result entered at this
        // moment either is seen here or waits for the ticket to be gone.
        const odbc::Resultado win = cn.consultar(
            QStringLiteral("SELECT win_ganadores FROM carreras WHERE fecha = ? AND carrera = ? "
                           "LOCK IN SHARE MODE"),
            {b.fecha, b.carrera});
        if (win.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("La carrera del boleto no está en el programa"));
        for (const auto &w : win.filas) {
            if (w[0].aEntero() != 0)
                return resultado(R::Procesada);
        }
        if (estatus == 2 || estatus == 3)
            return resultado(R::Pagado);
        if (estatus == 4)
            return resultado(R::Retirado);
        if (estatus != 0)
            return resultado(R::Procesada);

        Registrar_Bitacora(cn, b, 5, motivo, usuario, QStringLiteral("ANULADO"));
        registrarOperacion(cn, {marca, QStringLiteral("ANULACION"), b.nu_boleto, b.numero,
                                false, usuario, b.ganadores, b.fecha});
        const qint64 n = cn.ejecutar(
            QStringLiteral("DELETE FROM ma_principal WHERE numero = ? AND estatus = 0"),
            {b.numero});
        if (n != 1)
            throw odbc::ErrorBD(QStringLiteral("El boleto cambió durante la anulación"));
        return resultado(R::Anulado);
    });
}

namespace {

// Cancellations of this session whose outcome could not be found out, by code.
QHash<QString, QString> &anulacionesDudosas()
{
    static QHash<QString, QString> dudosas;
    return dudosas;
}

Anulacion mensaje(const QString &texto)
{
    Anulacion a;
    a.mensaje = texto;
    a.titulo = tituloAdministracion();
    a.icono = dialogos::Icono::Critico;
    return a;
}

} // namespace

void anularBoletoInteractivo(QWidget *, QLabel *aviso)
{
    // The entry exists only for centres that allow it; the menu hides it, and the action
    // checks again.
    if (Sesion::actual().Grupo_anular_boleto_win != 1)
        return;
    const QString codigo =
        dialogos::InputBox(QStringLiteral("INGRESE EL CODIGO DEL BOLETO"),
                           QStringLiteral("CODIGO DEL BOLETO"))
            .trimmed();
    const QString motivo =
        dialogos::InputBox(QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO ") + codigo,
                           QStringLiteral("INGRESE EL MOTIVO"));
    Sesion &s = Sesion::actual();
    const QString marca = nuevaMarca();
    Anulacion a;
    try {
        if (texto1252::sinControles(motivo).trimmed().isEmpty()) {
            a = resultado(R::SinMotivo);
        } else {
            if (!s.Conexion_Servidor)
                throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {},
                                    odbc::ErrorBD::NoConectado);
            odbc::Conexion &cn = *s.Conexion_Servidor;
            // This window's own cancellation, whose answer was lost earlier, is done.
            const auto dudosa = anulacionesDudosas().constFind(codigo);
            if (dudosa != anulacionesDudosas().constEnd()
                && conEspera(aviso, [&] { return operacionRegistrada(cn, *dudosa); })) {
                anulacionesDudosas().remove(codigo);
                a = resultado(R::Anulado);
            } else {
                a = conEspera(aviso, [&] {
                    return Anular_Boleto(cn, s.Sesion_usuario, codigo, motivo, marca);
                });
                anulacionesDudosas().remove(codigo);
            }
        }
    } catch (const odbc::ErrorBD &e) {
        a = mensaje(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"));
        if (e.esTiempoAgotado())
            a = mensaje(textoSinRespuesta());
        if (e.esRespuestaPerdida()) {
            switch (verificarDesenlace(aviso, [&](odbc::Conexion &cn) {
                return operacionRegistrada(cn, marca);
            })) {
            case odbc::Desenlace::Hecho:
                a = resultado(R::Anulado);
                break;
            case odbc::Desenlace::NoHecho:
                break;
            case odbc::Desenlace::Desconocido:
                anulacionesDudosas().insert(codigo, marca);
                a = mensaje(QStringLiteral("NO SE PUDO CONFIRMAR LA ANULACION DEL BOLETO ")
                            + codigo + QStringLiteral(", VERIFIQUELO DE NUEVO"));
                break;
            }
        }
    } catch (const std::exception &) {
        a = mensaje(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"));
    }
    if (!a.mensaje.isEmpty())
        dialogos::MsgBox(a.mensaje, dialogos::Botones::Aceptar, a.titulo, a.icono);
}

} // namespace ganadores
