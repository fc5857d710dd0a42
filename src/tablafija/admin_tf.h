#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>

// The Tabla Fija race administration without widgets: what its screen reads of the
// configuration, the price of a table on a horse, the prize per winning table, the switch
// that shows prices to the windows, and the race result. Every write checks where it runs
// that the acting level may administer Tabla Fija (taquilla::administracion::SinPermiso).
namespace tablafija {

// What the administration screen reads of the configuration row when it opens.
struct ConfigAdminTF
{
    QDate fecha;             // operating date
    int carrera = 0;         // current race
    bool ventaAbierta = false;
    Decimal premio;          // `valortablafija`, the prize per winning table
    bool cupos = false;      // `cupo_tf_opcion` 1: quotas per centre
    bool mostrar = false;    // `mostrartf` 1: the windows show prices
    QString tecnico;
    bool premioAutomatico = false; // `descuento_tf` 1: the prize follows the prices
    Decimal porcentaje;      // `por_tablafija`, taken off the sum of the prices
};
ConfigAdminTF leerConfigAdminTF(odbc::Conexion &cn);

// The prize the prices give: their sum less the percentage, in whole cents (half away from
// zero), as a prize typed by hand is: it is what each winning table is paid and printed at.
// The administration, the window's price panel and the public boards show this one figure.
Decimal premioDePrecios(const Decimal &total, const Decimal &porcentaje);

class PreciosTF
{
public:
    PreciosTF(odbc::Conexion &cn, QString nivel);

    // The price of one table on the horse of that race-card row. False when no row changed.
    bool fijarPrecio(const QDate &fecha, int carrera, qint64 idCarrera, const Decimal &precio);
    // The prize per winning table, stored in the configuration row.
    void fijarPremio(const Decimal &premio);
    Decimal premioGuardado();
    // Whether the windows, boards and printouts show prices and prize.
    void fijarMostrar(bool mostrar);

private:
    odbc::Conexion &m_cn;
    QString m_nivel;
};

// The result of a race: its winner (and a second one in a dead heat) stored on its race-card
// rows, its tickets of the day made payable at the stored prize per table, its Tabla Fija
// sale closed, the race locked as "NO" locks it ("SI" opens the sale again, after the
// question about a processed race; the lock stays) and the race recorded as settled for the
// day cycle (resultados::registrar). One transaction; paid winners (2), paid
// refunds (3) and refunds to pay (4) never change, so a race may be processed again and the
// last run decides for the rest.
class ResultadoTF
{
public:
    ResultadoTF(odbc::Conexion &cn, QString nivel);

    enum class Estado {
        Hecho,
        SinPremio,  // the stored prize is not above 0: nothing written
        SinCarrera, // the race has no race-card rows on that date: nothing written
    };
    struct Hecho
    {
        Estado estado = Estado::Hecho;
        Decimal premio;      // the prize paid per table
        qint64 boletos = 0;  // tickets of the race that changed
        bool ventaCerrada = false; // the race was current and on sale, and is closed
    };
    // A second winner of 0 (or the same horse) is no second winner. Throws SinPermiso,
    // odbc::ErrorBD; nothing is written then.
    Hecho procesar(const QDate &fecha, int carrera, int ganador, int ganador2);

private:
    odbc::Conexion &m_cn;
    QString m_nivel;
};

} // namespace tablafija
