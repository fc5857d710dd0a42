#include "taquilla/herramientas_boleto.h"

#include "core/codigo_maestro.h"
#include "taquilla/llaves.h"
#include "taquilla/operaciones.h"
#include "plataforma/texto1252.h"

namespace taquilla {

namespace {

using odbc::Valor;

const int LargoMotivo = 255; // the log's `motivo`

// Ends the transaction without writing anything and says why.
struct Rechazo
{
    Aviso aviso;
};

struct Boleto
{
    BoletoBitacora b;
    int estatus = 0;
};

// The ticket under a row lock; nothing when there is none.
std::optional<Boleto> leerBloqueado(odbc::Conexion &cn, const TablasAnulacion &t, qint64 numero)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT numero, carrera, caballo, %1, ch, grupo, hora, fecha, "
                       "nu_boleto, cobrado, estatus, %2 FROM %3 WHERE numero = ? "
                       "FOR UPDATE")
            .arg(t.monto, t.conTablas ? QStringLiteral("tablas") : QStringLiteral("0"),
                 t.boletos),
        {numero});
    if (r.filas.empty())
        return std::nullopt;
    const auto &f = r.filas[0];
    Boleto x;
    x.b = {f[0].aEntero(),  int(f[1].aEntero()), int(f[2].aEntero()), f[3].aDecimal(),
           f[4].aTexto(),   f[5].aTexto(),       f[6].aHora(),         f[7].aFecha(),
           f[8].aTexto(),   f[9].aDecimal(),     f[11].aEntero()};
    x.estatus = int(f[10].aEntero());
    return x;
}

Aviso noEncontrado()
{
    return Aviso::error(QStringLiteral("EL BOLETO NO SE ENCUENTRA"), HerramientasBoleto::Titulo);
}

Aviso yaPagado()
{
    return Aviso::error(QStringLiteral("EL BOLETO YA FUE PAGADO, NO SE PUEDE MODIFICAR"),
                        HerramientasBoleto::Titulo);
}

// Runs the work in one transaction; a refusal thrown inside rolls it back.
template<typename F>
Aviso enUnaTransaccion(odbc::Conexion &cn, F &&trabajo)
{
    try {
        return odbc::enTransaccion(cn, trabajo);
    } catch (const Rechazo &r) {
        return r.aviso;
    }
}

// The guarded change of a ticket read in `estatus`: exactly its row, or the transaction ends.
void cambiar(odbc::Conexion &cn, const TablasAnulacion &t, const QString &asignaciones,
             odbc::Parametros p, qint64 numero, int estatus)
{
    p.push_back(numero);
    p.push_back(estatus);
    if (cn.ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE numero = ? AND estatus = ?")
                        .arg(t.boletos, asignaciones),
                    p)
        != 1)
        throw odbc::ErrorBD(QStringLiteral("El boleto cambió durante la operación"));
}

} // namespace

const QString HerramientasBoleto::TituloMayusculas = QStringLiteral("ADMINISTRACION DEL SISTEMA");
const QString HerramientasBoleto::Titulo = QStringLiteral("Administración del Sistema");

HerramientasBoleto::HerramientasBoleto(odbc::Conexion &cn, const QString &usuario,
                                       TablasAnulacion tablas)
    : m_cn(cn), m_usuario(usuario), m_tablas(std::move(tablas))
{
}

Aviso HerramientasBoleto::cobrar(qint64 numero, const QString &motivoTecleado,
                                 const std::function<bool(const QString &)> &prohibido)
{
    const QString motivo = texto1252::sinControles(motivoTecleado).left(LargoMotivo);
    if (motivo.isEmpty())
        return Aviso::error(QStringLiteral("No se puede realizar la operación sin un motivo"),
                            QStringLiteral("Verificación del Sistema"));
    // An access code typed as a reason would be stored in the log: refused.
    const auto esCodigo = [&](const QString &m) {
        return codigo_maestro::esAlguno(m) || (prohibido && prohibido(m));
    };
    if (esCodigo(motivoTecleado) || (motivo != motivoTecleado && esCodigo(motivo)))
        return Aviso::error(QStringLiteral("EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, EL BOLETO "
                                           "NO SE COBRO"),
                            QStringLiteral("Verificación del Sistema"));
    return enUnaTransaccion(m_cn, [&] {
        const std::optional<Boleto> t = leerBloqueado(m_cn, m_tablas, numero);
        if (!t)
            throw Rechazo{noEncontrado()};
        if (t->estatus == 2 || t->estatus == 3)
            throw Rechazo{yaPagado()};
        const int nuevo = t->estatus == 4 ? 3 : 2;
        Registrar_Bitacora(m_cn, t->b, nuevo, motivo, m_usuario, QStringLiteral("COBRADO"),
                           m_tablas);
        cambiar(m_cn, m_tablas, QStringLiteral("estatus = ?, fecha_cobro = fecha"), {nuevo},
                numero, t->estatus);
        // The payment's log row names the administrator: the prize is out of his drawer, not
        // the seller's. It is dated as the payment, the ticket's own date.
        registrarOperacion(m_cn, {nuevaMarca(), QStringLiteral("COBRO"), t->b.nu_boleto,
                                  numero, false, m_usuario, t->b.cobrado, t->b.fecha});
        return Aviso::exito(QStringLiteral("BOLETO COBRADO CON EXITO"), TituloMayusculas);
    });
}

Aviso HerramientasBoleto::retirar(qint64 numero)
{
    return enUnaTransaccion(m_cn, [&] {
        // Tabla Fija refunds the amount paid; Ganadores the units at today's unit value.
        QString reembolso = QStringLiteral("estatus = 4, cobrado = %1").arg(m_tablas.monto);
        odbc::Parametros p;
        if (!m_tablas.conTablas) {
            const Valor valor = m_cn.escalar(QStringLiteral(
                "SELECT valor_ganador FROM configuracion ORDER BY id_configuracion LIMIT 1"));
            if (valor.esNulo())
                throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
            reembolso += QStringLiteral(" * ?");
            p.push_back(valor.aDecimal());
        }
        const std::optional<Boleto> t = leerBloqueado(m_cn, m_tablas, numero);
        if (!t)
            throw Rechazo{noEncontrado()};
        if (t->estatus == 2 || t->estatus == 3)
            throw Rechazo{yaPagado()};
        Registrar_Bitacora(m_cn, t->b, 4, QString(), m_usuario, QStringLiteral("RETIRADO"),
                           m_tablas);
        cambiar(m_cn, m_tablas, reembolso, p, numero, t->estatus);
        return Aviso::exito(QStringLiteral("BOLETO MODIFICADO CON EXITO"), TituloMayusculas);
    });
}

Aviso HerramientasBoleto::generarCodigo(qint64 numero)
{
    // The code and keys are those of a Ganadores ticket.
    if (m_tablas.conTablas || m_tablas.macuare)
        return noEncontrado();
    return enUnaTransaccion(m_cn, [&] {
        const Valor inicial = m_cn.escalar(QStringLiteral(
            "SELECT inicialboleto FROM configuracion ORDER BY id_configuracion LIMIT 1"));
        if (inicial.esNulo())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const std::optional<Boleto> t = leerBloqueado(m_cn, m_tablas, numero);
        if (!t)
            throw Rechazo{noEncontrado()};
        const BoletoBitacora &b = t->b;
        const QString codigo
            = CodigoBoleto(prefijoBoleto(int(inicial.aEntero()), b.grupo), b.fecha, b.numero);
        const LlavesVenta llaves
            = Llaves_Control(codigo, b.grupo, b.caballo, b.ganadores, b.carrera);
        // The log keeps the code the ticket had and names the new one.
        Registrar_Bitacora(m_cn, b, t->estatus, QStringLiteral("CODIGO NUEVO ") + codigo,
                           m_usuario, QStringLiteral("CODIGO"), m_tablas);
        cambiar(m_cn, m_tablas, QStringLiteral("nu_boleto = ?, llave = ?, llave2 = ?, llave5 = ?"),
                {codigo, llaves.llave, llaves.llave2, llaves.llave5}, numero, t->estatus);
        return Aviso::exito(QStringLiteral("BOLETO MODIFICADO CON EXITO"), Titulo);
    });
}

} // namespace taquilla
