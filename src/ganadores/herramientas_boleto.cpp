#include "ganadores/herramientas_boleto.h"

#include "core/codigo_maestro.h"
#include "taquilla/anulacion.h"
#include "taquilla/llaves.h"
#include "plataforma/texto1252.h"

using taquilla::BoletoBitacora;
using taquilla::CodigoBoleto;
using taquilla::LlavesVenta;
using taquilla::Llaves_Control;
using taquilla::Registrar_Bitacora;
using taquilla::prefijoBoleto;

namespace ganadores {

namespace {

using odbc::Valor;

const int LargoMotivo = 255; // bitacora.motivo

// Ends the transaction without writing anything and says why.
struct Rechazo
{
    taquilla::Aviso aviso;
};

struct Boleto
{
    BoletoBitacora b;
    int estatus = 0;
};

// The ticket under a row lock; nothing when there is none.
std::optional<Boleto> leerBloqueado(odbc::Conexion &cn, qint64 numero)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT numero, carrera, caballo, ganadores, ch, grupo, hora, fecha, "
                       "nu_boleto, cobrado, estatus FROM ma_principal WHERE numero = ? "
                       "FOR UPDATE"),
        {numero});
    if (r.filas.empty())
        return std::nullopt;
    const auto &f = r.filas[0];
    Boleto t;
    t.b = {f[0].aEntero(),  int(f[1].aEntero()), int(f[2].aEntero()), f[3].aDecimal(),
           f[4].aTexto(),   f[5].aTexto(),       f[6].aHora(),         f[7].aFecha(),
           f[8].aTexto(),   f[9].aDecimal()};
    t.estatus = int(f[10].aEntero());
    return t;
}

taquilla::Aviso noEncontrado()
{
    return taquilla::Aviso::error(QStringLiteral("EL BOLETO NO SE ENCUENTRA"),
                        HerramientasBoleto::Titulo);
}

taquilla::Aviso yaPagado()
{
    return taquilla::Aviso::error(QStringLiteral("EL BOLETO YA FUE PAGADO, NO SE PUEDE MODIFICAR"),
                        HerramientasBoleto::Titulo);
}

// Runs the work in one transaction; a refusal thrown inside rolls it back.
template<typename F>
taquilla::Aviso enUnaTransaccion(odbc::Conexion &cn, F &&trabajo)
{
    try {
        return odbc::enTransaccion(cn, trabajo);
    } catch (const Rechazo &r) {
        return r.aviso;
    }
}

// The guarded change of a ticket read in `estatus`: exactly its row, or the transaction ends.
void cambiar(odbc::Conexion &cn, const QString &asignaciones, odbc::Parametros p,
             qint64 numero, int estatus)
{
    p.push_back(numero);
    p.push_back(estatus);
    if (cn.ejecutar(QStringLiteral("UPDATE ma_principal SET %1 WHERE numero = ? AND estatus = ?")
                        .arg(asignaciones),
                    p)
        != 1)
        throw odbc::ErrorBD(QStringLiteral("El boleto cambió durante la operación"));
}

} // namespace

const QString HerramientasBoleto::TituloMayusculas = QStringLiteral("ADMINISTRACION DEL SISTEMA");
const QString HerramientasBoleto::Titulo = QStringLiteral("Administración del Sistema");

qint64 Registrar_Bitacora_Seleccion(odbc::Conexion &cn, const QString &desde,
                                    const odbc::Parametros &parametros, const QString &estatus,
                                    const QString &motivo, const QString &usuario,
                                    const QString &tipoMotivo)
{
    odbc::Parametros p{motivo, usuario, tipoMotivo};
    p.insert(p.end(), parametros.begin(), parametros.end());
    return cn.ejecutar(
        QStringLiteral("INSERT INTO bitacora (numero, carrera, caballo, ganadores, taquilla, "
                       "grupo, hora, fecha, estatus, nu_boleto, cobrado, motivo, usuario, "
                       "tipo_motivo) SELECT m.numero, m.carrera, m.caballo, m.ganadores, m.ch, "
                       "m.grupo, m.hora, m.fecha, %1, m.nu_boleto, m.cobrado, ?, ?, ? %2")
            .arg(estatus, desde),
        p);
}

HerramientasBoleto::HerramientasBoleto(odbc::Conexion &cn, const QString &usuario)
    : m_cn(cn), m_usuario(usuario)
{
}

taquilla::Aviso HerramientasBoleto::cobrar(qint64 numero, const QString &motivoTecleado)
{
    const QString motivo = texto1252::sinControles(motivoTecleado).left(LargoMotivo);
    if (motivo.isEmpty())
        return taquilla::Aviso::error(QStringLiteral("No se puede realizar la operación sin un motivo"),
                            QStringLiteral("Verificación del Sistema"));
    // A master code typed as a reason would be stored in the log: refused.
    if (codigo_maestro::esAlguno(motivoTecleado) || codigo_maestro::esAlguno(motivo))
        return taquilla::Aviso::error(QStringLiteral("EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, EL BOLETO "
                                           "NO SE COBRO"),
                            QStringLiteral("Verificación del Sistema"));
    return enUnaTransaccion(m_cn, [&] {
        const std::optional<Boleto> t = leerBloqueado(m_cn, numero);
        if (!t)
            throw Rechazo{noEncontrado()};
        if (t->estatus == 2 || t->estatus == 3)
            throw Rechazo{yaPagado()};
        const int nuevo = t->estatus == 4 ? 3 : 2;
        Registrar_Bitacora(m_cn, t->b, nuevo, motivo, m_usuario, QStringLiteral("COBRADO"));
        cambiar(m_cn, QStringLiteral("estatus = ?, fecha_cobro = fecha"), {nuevo}, numero,
                t->estatus);
        return taquilla::Aviso::exito(QStringLiteral("BOLETO COBRADO CON EXITO"), TituloMayusculas);
    });
}

taquilla::Aviso HerramientasBoleto::retirar(qint64 numero)
{
    return enUnaTransaccion(m_cn, [&] {
        const Valor valor = m_cn.escalar(QStringLiteral(
            "SELECT valor_ganador FROM configuracion ORDER BY id_configuracion LIMIT 1"));
        if (valor.esNulo())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const std::optional<Boleto> t = leerBloqueado(m_cn, numero);
        if (!t)
            throw Rechazo{noEncontrado()};
        if (t->estatus == 2 || t->estatus == 3)
            throw Rechazo{yaPagado()};
        Registrar_Bitacora(m_cn, t->b, 4, QString(), m_usuario, QStringLiteral("RETIRADO"));
        cambiar(m_cn, QStringLiteral("estatus = 4, cobrado = ganadores * ?"), {valor.aDecimal()},
                numero, t->estatus);
        return taquilla::Aviso::exito(QStringLiteral("BOLETO MODIFICADO CON EXITO"), TituloMayusculas);
    });
}

taquilla::Aviso HerramientasBoleto::generarCodigo(qint64 numero)
{
    return enUnaTransaccion(m_cn, [&] {
        const Valor inicial = m_cn.escalar(QStringLiteral(
            "SELECT inicialboleto FROM configuracion ORDER BY id_configuracion LIMIT 1"));
        if (inicial.esNulo())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const std::optional<Boleto> t = leerBloqueado(m_cn, numero);
        if (!t)
            throw Rechazo{noEncontrado()};
        const BoletoBitacora &b = t->b;
        const QString codigo
            = CodigoBoleto(prefijoBoleto(int(inicial.aEntero()), b.grupo), b.fecha, b.numero);
        const LlavesVenta llaves
            = Llaves_Control(codigo, b.grupo, b.caballo, b.ganadores, b.carrera);
        // The log keeps the code the ticket had and names the new one.
        Registrar_Bitacora(m_cn, b, t->estatus, QStringLiteral("CODIGO NUEVO ") + codigo,
                           m_usuario, QStringLiteral("CODIGO"));
        cambiar(m_cn, QStringLiteral("nu_boleto = ?, llave = ?, llave2 = ?, llave5 = ?"),
                {codigo, llaves.llave, llaves.llave2, llaves.llave5},
                numero, t->estatus);
        return taquilla::Aviso::exito(QStringLiteral("BOLETO MODIFICADO CON EXITO"), Titulo);
    });
}

} // namespace ganadores
