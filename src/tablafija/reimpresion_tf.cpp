#include "tablafija/reimpresion_tf.h"

#include "core/impresion.h"

namespace tablafija {

std::optional<CopiaTF> leerCopiaTF(odbc::Conexion &cn, bool historial, qint64 numero,
                                   const QDate &fecha)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT t.nu_boleto, t.carrera, t.caballo, t.tablas, t.monto, t.ch, "
                       "t.fecha, t.hora, (SELECT g.ch FROM grupos g WHERE g.grupo = t.grupo "
                       "ORDER BY g.ch LIMIT 1) FROM %1 t WHERE t.numero = ? AND t.fecha = ? "
                       "LIMIT 1")
            .arg(historial ? QStringLiteral("ventas_tf") : QStringLiteral("tablafija")),
        {numero, fecha});
    if (r.filas.empty())
        return std::nullopt;
    const auto &f = r.filas[0];
    CopiaTF c;
    c.boleto.codigo = f[0].aTexto();
    c.boleto.datos.carrera = int(f[1].aEntero());
    c.boleto.datos.caballo = int(f[2].aEntero());
    c.boleto.datos.tablas = f[3].aEntero();
    c.boleto.datos.monto = f[4].aDecimal();
    c.taquilla = f[5].aTexto();
    c.boleto.fecha = f[6].aFecha();
    c.boleto.hora = f[7].aHora();
    c.centro = f[8].aTexto();
    c.boleto.numero = numero;
    return c;
}

ImpresoGrafico copiaGraficaTF(const CopiaTF &c, taquilla::PapelVenta papel)
{
    papel.ch = c.centro;
    papel.nombre = c.taquilla;
    return ticketGraficoTF(c.boleto, papel, FormatoGraficoTF::copia(papel));
}

} // namespace tablafija
