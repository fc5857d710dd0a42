#include "tablafija/tablero_actual.h"

#include "core/bd_local.h"
#include "core/preparado.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/pantallas.h"

namespace tablafija {

namespace {

constexpr qint16 ReporteTablero = 24;

} // namespace

TableroActual::Configuracion TableroActual::leerConfiguracion()
{
    Sesion &s = Sesion::actual();
    s.Abrir_Configuracion();
    auto &rc = s.rs_configuracion;
    if (!rc.abierto() || rc.eof())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    Configuracion c;
    c.carrera = int(rc[QStringLiteral("carrera")].aEntero());
    c.fecha = rc[QStringLiteral("fecha")].aFecha();
    c.mostrartf = rc[QStringLiteral("mostrartf")].aEntero();
    c.valortablafija = rc[QStringLiteral("valortablafija")].aDecimal();
    return c;
}

int TableroActual::preparar(odbc::Conexion &central, odbc::Conexion &local,
                            const Configuracion &config, const QString &ch)
{
    const odbc::Resultado caballos = central.consultar(
        QStringLiteral("SELECT nu_caballo, caballo, valor_tf FROM carreras "
                       "WHERE fecha = ? AND carrera = ?"),
        {config.fecha, config.carrera});
    // The whole board is staged, or none of it.
    const QString fecha = regional::fechaPapel(config.fecha);
    std::vector<preparado::Fila> filas;
    filas.reserve(caballos.filas.size());
    for (const auto &f : caballos.filas) {
        filas.push_back({config.carrera, f[0].aEntero(), f[1].aTexto(), f[2].aDecimal(),
                         config.valortablafija, ch, fecha});
    }
    preparado::reemplazar(local, QStringLiteral("rpt_caballos_tf"),
                          {QStringLiteral("carrera"), QStringLiteral("numero"),
                           QStringLiteral("caballo"), QStringLiteral("valor"),
                           QStringLiteral("valor_tabla"), QStringLiteral("ch"),
                           QStringLiteral("fecha")},
                          filas);
    return int(caballos.filas.size());
}

void imp_tfactual_Click()
{
    using dialogos::Botones;
    using dialogos::Icono;
    Sesion &s = Sesion::actual();
    try {
        const TableroActual::Configuracion config = TableroActual::leerConfiguracion();
        if (config.mostrartf == 0)
            dialogos::MsgBox(QStringLiteral("Todavia no hay ninguna información disponible"),
                             Botones::Aceptar, QStringLiteral("Informacion Tabla Fija"),
                             Icono::Informacion);
        const int caballos =
            TableroActual::preparar(s.servidor(), bd_local::conexion(), config, s.Sesion_ch);
        if (config.mostrartf != 1)
            return;
        if (caballos == 0) {
            dialogos::MsgBox(QStringLiteral("No se encontro Ningun registro"), Botones::Aceptar,
                             QStringLiteral(" Busqueda "), Icono::Informacion);
            return;
        }
        visores::Reporte_numero = ReporteTablero;
        pantallas::mostrar(QStringLiteral("RPT_Diario_WIN"));
    } catch (const odbc::ErrorBD &) {
        // A failed statement ends the printout; the user is told to try again.
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), Icono::Critico);
    }
}

} // namespace tablafija
