/*
 * Checks that the central database holds the stored procedures in a fixed table with the number of
 * parameters the program passes, and warns the user when it does not. avisarFaltantes shows what
 * faltantes finds, while alDia checks a single procedure named by its caller. Only the count is
 * compared, so a changed type or order of parameters goes unnoticed.
 */
#include "core/rutinas.h"

#include "plataforma/dialogos/dialogos.h"

#include <QLoggingCategory>

#include <map>

namespace rutinas {

namespace {

Q_LOGGING_CATEGORY(lcRutinas, "hipico.rutinas")

struct Rutina
{
    const char *nombre;
    // Must change together with the procedure and its call. It has to be at least 1, since a
    // procedure without parameters has no row in information_schema.PARAMETERS.
    int parametros;
};

// Each routine with the number of parameters the program passes.
constexpr Rutina kRutinas[] = {
    {"abrir_venta_ganadores", 8},
    {"cerrar_venta_ganadores", 25},
    {"turnar_guardias_venta", 1},
};

} // namespace

QStringList faltantes(odbc::Conexion &cn)
{
    QStringList marcas;
    odbc::Parametros nombres;
    for (const Rutina &r : kRutinas) {
        marcas << QStringLiteral("?");
        nombres.emplace_back(QString::fromLatin1(r.nombre));
    }
    const odbc::Resultado res = cn.consultar(
        QStringLiteral("SELECT SPECIFIC_NAME, COUNT(*) FROM information_schema.PARAMETERS "
                       "WHERE SPECIFIC_SCHEMA = DATABASE() AND ROUTINE_TYPE = 'PROCEDURE' "
                       "AND SPECIFIC_NAME IN (%1) GROUP BY SPECIFIC_NAME")
            .arg(marcas.join(QStringLiteral(", "))),
        nombres);
    std::map<QString, qint64> hallados;
    for (const auto &f : res.filas)
        hallados[f[0].aTexto()] = f[1].aEntero();
    QStringList faltan;
    for (const Rutina &r : kRutinas) {
        const auto it = hallados.find(QString::fromLatin1(r.nombre));
        // A procedure absent or not visible to the account has no entry; one found with 24
        // parameters where 25 are passed is listed just the same.
        if (it == hallados.end() || it->second != r.parametros)
            faltan << QString::fromLatin1(r.nombre);
    }
    return faltan;
}

bool alDia(odbc::Conexion &cn, const QString &procedimiento, int parametros)
{
    // An absent procedure counts 0, so the answer means something only for a `parametros` above 0.
    return cn.escalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PARAMETERS "
                                     "WHERE SPECIFIC_SCHEMA = DATABASE() "
                                     "AND ROUTINE_TYPE = 'PROCEDURE' AND SPECIFIC_NAME = ?"),
                      {procedimiento})
               .aEntero()
           == parametros;
}

void avisarFaltantes(odbc::Conexion &cn)
{
    QStringList faltan;
    try {
        faltan = faltantes(cn);
    } catch (const odbc::ErrorBD &e) {
        // A failed look-up proves nothing about the procedures, so it goes to the log and the user
        // sees no warning.
        qCWarning(lcRutinas) << "No se pudieron revisar los procedimientos:" << e.what();
        return;
    }
    if (faltan.isEmpty())
        return;
    dialogos::MsgBox(
        QStringLiteral("La base de datos central no tiene al día el procedimiento %1. Las "
                       "ventas de Ganadores no se podrán grabar hasta que el administrador de "
                       "la base de datos lo cargue de nuevo (sql/central.sql).")
            .arg(faltan.join(QStringLiteral(", "))),
        dialogos::Botones::Aceptar, {}, dialogos::Icono::Exclamacion);
}

} // namespace rutinas
