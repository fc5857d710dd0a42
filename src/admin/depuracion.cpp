#include "admin/depuracion.h"

#include "plataforma/regional.h"

#include <QStringList>

#include <algorithm>

namespace admin::depuracion {

namespace {

struct Definicion
{
    Purga purga;
    QStringList tablas;
    const char *mensaje;
};

const Definicion &definicion(Purga purga)
{
    static const Definicion kPurgas[] = {
        {Purga::Carreras, {QStringLiteral("carreras"), QStringLiteral("condicionados")},
         "Carreras Eliminadas con Exito"},
        {Purga::Remates,
         {QStringLiteral("bitacora"), QStringLiteral("carreras_remate"),
          QStringLiteral("descargas")},
         "Remates,Bitacora,Descargas Eliminadas con Exito"},
        {Purga::Boletos, {QStringLiteral("ventas_ganadores")},
         "Los Boletos Viejos han sido eliminados con exito"},
    };
    for (const Definicion &d : kPurgas) {
        if (d.purga == purga)
            return d;
    }
    return kPurgas[0];
}

// "1 fila", "3 filas".
QString filas(qint64 n)
{
    return n == 1 ? QStringLiteral("1 fila") : QStringLiteral("%1 filas").arg(n);
}

} // namespace

Resultado depurar(odbc::Conexion &cn, Purga purga, const QDate &corte)
{
    const Definicion &d = definicion(purga);
    return odbc::enTransaccion(cn, [&] {
        Resultado r;
        // The operating date cannot move while the purge decides what is still in use.
        const odbc::Valor op = cn.escalar(QStringLiteral(
            "SELECT fecha FROM configuracion ORDER BY id_configuracion LIMIT 1 "
            "LOCK IN SHARE MODE"));
        if (op.esNulo())
            throw odbc::ErrorBD(QStringLiteral("Falta la fila de configuracion"));
        r.operacion = op.aFecha();
        const QDate limite = std::min(corte, r.operacion);

        // The days whose tickets are still in the day tables.
        const odbc::Resultado vivos = cn.consultar(
            QStringLiteral("SELECT fecha FROM ma_principal WHERE fecha < ? "
                           "UNION SELECT fecha FROM tablafija WHERE fecha < ? "
                           "UNION SELECT fecha FROM macuares WHERE fecha < ? ORDER BY 1"),
            {limite, limite, limite});
        odbc::Parametros dias;
        QStringList marcas;
        for (const auto &f : vivos.filas) {
            r.diasVivos << f[0].aFecha();
            dias.push_back(f[0]);
            marcas << QStringLiteral("?");
        }
        const QString enVivos = marcas.join(QStringLiteral(", "));

        for (const QString &tabla : d.tablas) {
            const QString t = odbc::Conexion::citar(tabla);
            if (corte > r.operacion) {
                r.deLaOperacion += cn.escalar(QStringLiteral("SELECT COUNT(*) FROM %1 "
                                                             "WHERE fecha >= ? AND fecha < ?")
                                                  .arg(t),
                                              {r.operacion, corte})
                                       .aEntero();
            }
            odbc::Parametros p{limite};
            QString donde = QStringLiteral("fecha < ?");
            if (!dias.empty()) {
                r.deDiasVivos += cn.escalar(QStringLiteral("SELECT COUNT(*) FROM %1 "
                                                           "WHERE fecha IN (%2)")
                                                .arg(t, enVivos),
                                            dias)
                                     .aEntero();
                donde += QStringLiteral(" AND fecha NOT IN (%1)").arg(enVivos);
                p.insert(p.end(), dias.begin(), dias.end());
            }
            if (tabla == QLatin1String("ventas_ganadores")) {
                // A winner or a refund not paid yet, within its centre's ticket life.
                const QString porCobrar = QStringLiteral(
                    "estatus IN (1, 4) AND DATEDIFF(?, fecha) <= COALESCE("
                    "(SELECT g.duracionboletos FROM grupos g "
                    "WHERE g.grupo = ventas_ganadores.grupo), 0)");
                odbc::Parametros c = p;
                c.push_back(r.operacion);
                r.porCobrar += cn.escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 "
                                                         "AND %3")
                                              .arg(t, donde, porCobrar),
                                          c)
                                   .aEntero();
                donde += QStringLiteral(" AND NOT (%1)").arg(porCobrar);
                p.push_back(r.operacion);
            }
            r.borradas += cn.ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(t, donde),
                                      p);
        }
        return r;
    });
}

QString mensaje(Purga purga)
{
    return QString::fromUtf8(definicion(purga).mensaje);
}

QString mensaje(Purga purga, const Resultado &r)
{
    QStringList quedan;
    if (r.deLaOperacion > 0) {
        quedan << QStringLiteral("- %1 de la fecha de operación (%2) o posteriores, que "
                                 "siguen en uso")
                      .arg(filas(r.deLaOperacion), regional::fechaCorta(r.operacion));
    }
    if (r.deDiasVivos > 0) {
        QStringList dias;
        for (const QDate &d : r.diasVivos)
            dias << regional::fechaCorta(d);
        quedan << QStringLiteral("- %1 %2 %3, cuyos boletos aún no se archivan (falta "
                                 "\"Crear Dia\")")
                      .arg(filas(r.deDiasVivos),
                           dias.size() == 1 ? QStringLiteral("del día")
                                            : QStringLiteral("de los días"),
                           dias.join(QStringLiteral(", ")));
    }
    if (r.porCobrar > 0) {
        quedan << QStringLiteral("- %1 %2 aún por cobrar (ganador o devolución dentro de la "
                                 "duración de los boletos de su centro)")
                      .arg(r.porCobrar)
                      .arg(r.porCobrar == 1 ? QStringLiteral("boleto")
                                            : QStringLiteral("boletos"));
    }
    if (quedan.isEmpty())
        return mensaje(purga);
    return mensaje(purga) + QStringLiteral("\n\nSe conservaron:\n") + quedan.join(u'\n');
}

} // namespace admin::depuracion
