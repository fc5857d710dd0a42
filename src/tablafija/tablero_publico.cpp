#include "tablafija/tablero_publico.h"

#include "tablafija/admin_tf.h"

#include "plataforma/decimal.h"
#include "plataforma/regional.h"

namespace tablafija {

TableroPublico TableroPublico::leer(odbc::Conexion &cn, const QString &grupo)
{
    // The configuration row and the centre's message, in one round trip.
    const odbc::Resultado c = cn.consultar(
        QStringLiteral("SELECT c.fecha, c.carrera, c.venta_tf, c.mostrartf, c.mensajeclientes, "
                       "c.juego, c.por_tablafija, c.pantalla_tf, c.valortablafija, "
                       "(SELECT g.mensajech FROM grupos g WHERE g.grupo = ? "
                       "ORDER BY g.id_grupo LIMIT 1) "
                       "FROM configuracion c ORDER BY c.id_configuracion LIMIT 1"),
        {grupo});
    if (c.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const auto &f = c.filas.front();
    TableroPublico t;
    const QDate fecha = f[0].aFecha();
    t.carrera = int(f[1].aEntero());
    t.ventaTf = int(f[2].aEntero());
    const bool mostrar = f[3].aEntero() == 1;
    const QString mensajeClientes = f[4].aTexto();
    t.juego = f[5].aTexto();
    const Decimal porTablaFija = f[6].aDecimal();
    const bool calcular = f[7].aEntero() == 1;
    const Decimal valorTabla = f[8].aDecimal();
    const QString mensajeCentro = f[9].aTexto();

    if (t.ventaTf == 0 && (!mensajeClientes.isEmpty() || !mensajeCentro.isEmpty())) {
        t.panel = true;
        t.mensaje = mensajeClientes.isEmpty() ? mensajeCentro : mensajeClientes;
    }

    // Horse i of the race is its i-th row in card order.
    const odbc::Resultado h = cn.consultar(
        QStringLiteral("SELECT id_carrera, caballo, valor_tf, retirado_tf FROM carreras "
                       "WHERE fecha = ? AND carrera = ? ORDER BY id_carrera LIMIT %1")
            .arg(Filas),
        {fecha, t.carrera});
    Decimal suma;
    for (size_t i = 0; i < h.filas.size(); ++i) {
        const auto &r = h.filas[i];
        Fila &fila = t.filas[i];
        fila.idCarrera = r[0].aEntero();
        fila.caballo = r[1].aTexto();
        if (mostrar) {
            const Decimal precio = r[2].aDecimal();
            fila.precio = regional::texto(precio);
            suma += precio;
        }
        fila.retirado = r[3].aEntero() == 1;
    }

    if (mostrar) {
        t.total = calcular ? regional::texto(premioDePrecios(suma, porTablaFija))
                           : regional::texto(valorTabla);
    }
    return t;
}

} // namespace tablafija
