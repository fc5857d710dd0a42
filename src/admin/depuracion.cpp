#include "admin/depuracion.h"

#include <QStringList>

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

} // namespace

qint64 depurar(odbc::Conexion &cn, Purga purga, const QDate &corte)
{
    const Definicion &d = definicion(purga);
    return odbc::enTransaccion(cn, [&] {
        qint64 borradas = 0;
        for (const QString &tabla : d.tablas)
            borradas += cn.ejecutar(QStringLiteral("DELETE FROM %1 WHERE fecha < ?")
                                        .arg(odbc::Conexion::citar(tabla)),
                                    {corte});
        return borradas;
    });
}

QString mensaje(Purga purga)
{
    return QString::fromUtf8(definicion(purga).mensaje);
}

} // namespace admin::depuracion
