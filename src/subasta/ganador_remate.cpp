#include "subasta/ganador_remate.h"

#include "core/comandos.h"
#include "core/sesion.h"
#include "plataforma/odbc/conexion.h"

namespace subasta::ganador_remate {

bool todos(const QString &centro)
{
    return centro.isEmpty() || centro == QLatin1String("TODOS")
           || centro == QLatin1String("todos");
}

bool nivelAdmitido(const QString &nivel)
{
    return comandos::alcanzable(QStringLiteral("winremate_menu"), nivel, {});
}

Resultado registrar(odbc::Conexion &cn, const Entrada &e, const QString &nivel, int *anterior)
{
    if (!nivelAdmitido(nivel))
        return Resultado::SinAcceso;
    if (e.carrera <= 0)
        return Resultado::SinCarrera;
    if (e.ganador <= 0)
        return Resultado::SinCaballo;
    bool conFilas = false;
    int otro = 0;
    try {
        odbc::enTransaccion(cn, [&] {
            const odbc::Resultado cfg = cn.consultar(
                QStringLiteral("SELECT fecha FROM configuracion LIMIT 1"));
            if (cfg.filas.empty())
                throw odbc::ErrorBD(QStringLiteral("Sin configuración"));
            const QDate fecha = cfg.filas.front()[0].aFecha();
            QString filtro = QStringLiteral(" WHERE carrera = ? AND fecha = ?");
            odbc::Parametros claves{e.carrera, fecha};
            if (!todos(e.centro)) {
                filtro += QStringLiteral(" AND ch = ?");
                claves.push_back(e.centro);
            }
            // Nothing to record where the race has no auction; a winner already recorded is
            // replaced only when the operator agreed.
            const odbc::Resultado previo = cn.consultar(
                QStringLiteral("SELECT win FROM carreras_remate") + filtro
                    + QStringLiteral(" FOR UPDATE"),
                claves);
            conFilas = !previo.filas.empty();
            for (const auto &f : previo.filas) {
                const int w = int(f[0].aEntero());
                if (w != 0 && w != e.ganador)
                    otro = w;
            }
            if (!conFilas || (otro != 0 && !e.cambioAceptado))
                return;
            odbc::Parametros p{e.ganador};
            p.insert(p.end(), claves.begin(), claves.end());
            // One winner: no dead heat of an earlier processing stays behind.
            cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET win = ?, win2 = 0") + filtro,
                        p);
            // The house amounts are one centre's figures: with every centre they stay.
            if (e.montoCasa > Decimal() && !todos(e.centro)) {
                odbc::Parametros m{e.montoCasa, e.montoCasa2};
                m.insert(m.end(), claves.begin(), claves.end());
                cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = ?, "
                                           "monto_casa2 = ?")
                                + filtro,
                            m);
            }
        });
        if (!conFilas)
            return Resultado::SinFilas;
        if (otro != 0 && !e.cambioAceptado) {
            if (anterior)
                *anterior = otro;
            return Resultado::OtroGanador;
        }
        return Resultado::Hecho;
    } catch (const odbc::ErrorBD &) {
        return Resultado::Fallo;
    }
}

int carreraActual(odbc::Conexion &cn)
{
    try {
        return int(cn.escalar(QStringLiteral("SELECT carrera FROM configuracion "
                                             "ORDER BY id_configuracion LIMIT 1"))
                       .aEntero());
    } catch (const odbc::ErrorBD &) {
        return 0;
    }
}

QStringList centros()
{
    QStringList lista;
    odbc::Recordset &rs = Sesion::actual().rs_grupos;
    if (rs.abierto()) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lista << rs[QStringLiteral("grupo")].aTexto();
        rs.moveFirst();
    }
    lista << QStringLiteral("TODOS");
    return lista;
}

} // namespace subasta::ganador_remate
