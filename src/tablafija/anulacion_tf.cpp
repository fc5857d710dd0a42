#include "tablafija/anulacion_tf.h"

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

AnulacionTF anularUltimoTF(odbc::Conexion &cn, const QString &usuario, const QString &motivo)
{
    using R = AnulacionTF::Resultado;
    return odbc::enTransaccion(cn, [&] {
        const odbc::Resultado c = cn.consultar(
            QStringLiteral("SELECT venta_tf, fecha, carrera FROM configuracion "
                           "ORDER BY id_configuracion LIMIT 1"));
        if (c.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        if (c.filas[0][0].aEntero() == 0)
            return resultado(R::VentaCerrada);
        const QDate operacion = c.filas[0][1].aFecha();
        const qint64 actual = c.filas[0][2].aEntero();

        // The last ticket is locked while it is judged, copied and deleted.
        const odbc::Resultado f = cn.consultar(
            QStringLiteral("SELECT numero, carrera, caballo, tablas, monto, ch, grupo, hora, "
                           "fecha, estatus, nu_boleto, cobrado FROM tablafija WHERE ch = ? "
                           "ORDER BY numero DESC LIMIT 1 FOR UPDATE"),
            {usuario});
        if (f.filas.empty())
            return resultado(R::SinBoleto);
        const auto &b = f.filas[0];
        const qint64 numero = b[0].aEntero();
        const qint64 carrera = b[1].aEntero();
        const QDate fecha = b[8].aFecha();
        const qint64 estatus = b[9].aEntero();
        const QString codigo = b[10].aTexto();
        if (estatus == 2 || estatus == 3)
            return resultado(R::Pagado, codigo);
        if (estatus == 1)
            return resultado(R::Ganador, codigo);
        if (estatus == 4)
            return resultado(R::Retirado, codigo);
        // Only a ticket of the race on sale, before its result, can go.
        const bool corrida = fecha != operacion || carrera != actual
                             || cn.escalar(QStringLiteral("SELECT COUNT(*) FROM carreras "
                                                          "WHERE fecha = ? AND carrera = ? "
                                                          "AND win <> 0"),
                                           {fecha, carrera})
                                        .aEntero()
                                    > 0;
        if (corrida || estatus != 0)
            return resultado(R::Corrida, codigo);

        // The delete comes first: the log row is written only for a ticket really deleted.
        const qint64 n = cn.ejecutar(
            QStringLiteral("DELETE FROM tablafija WHERE numero = ? AND estatus = 0"), {numero});
        if (n != 1)
            return resultado(R::SinBoleto);
        cn.ejecutar(QStringLiteral("INSERT INTO bitacora_tf (numero, carrera, caballo, tablas, "
                                   "monto, taquilla, grupo, hora, fecha, estatus, nu_boleto, "
                                   "cobrado, motivo, usuario, tipo_motivo) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 5, ?, ?, ?, ?, "
                                   "'ANULADO')"),
                    {numero, carrera, b[2].aEntero(), b[3].aEntero(), b[4].aDecimal(),
                     b[5].aTexto(), b[6].aTexto(), b[7].aHora(), fecha, codigo,
                     b[11].aDecimal(), motivo, usuario});
        return resultado(R::Anulado, codigo);
    });
}

} // namespace tablafija
