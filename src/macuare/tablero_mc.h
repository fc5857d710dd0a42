#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the Macuare public board (Form_Pant_MC) shows, read in one refresh: the Macuare tickets
// of the operating day and the day's winners of the scope the signed-in level allows, the
// amount played, the number of winners, the prizes (what the winners pay: each stake times
// the ticket's own multiplier) and the sale status. No widgets.
namespace macuare {

// Which centres the board covers.
struct AlcanceMC
{
    enum class Tipo {
        Todos,    // "Administrador Oculto", "Administrador": every centre
        Subgrupo, // "Socio": the centres of the subgroup named `subgrupoNombre`
        Centro,   // any other level: the centre `grupo`
    };
    Tipo tipo = Tipo::Centro;
    QString grupo;
    QString subgrupoNombre;

    // The scope of a level, with the session's centre and subgroup name.
    static AlcanceMC deNivel(const QString &nivel, const QString &grupo,
                             const QString &subgrupoNombre);
};

struct TableroMC
{
    // The lists show the newest tickets first, this many at most; the totals cover them all.
    static constexpr int MaxFilas = 200;
    // Columns of both lists: numero, nombre, boleto, v1..v7, monto, veces, grupo.
    static constexpr int Columnas = 13;

    int ventaMacuare = 0;
    QList<QStringList> boletos;   // the day's tickets of the scope
    QList<QStringList> ganadores; // those winning or paid (`estatus` 1 or 2)
    Decimal jugado;               // sum of the stakes
    Decimal premios;              // sum of the winners' stakes, each times its own `veces`
    qint64 cuadros = 0;           // number of winners

    bool abierta() const { return ventaMacuare == 1; }

    // One refresh. `anterior`, the board's previous refresh, lets each list read only the
    // tickets from its previous page's last number on (the lists come out the same: a list
    // that then falls short of a page is read again whole). Throws odbc::ErrorBD.
    static TableroMC leer(odbc::Conexion &cn, const AlcanceMC &alcance,
                          const TableroMC *anterior = nullptr);
};

// A ticket's code as the board shows it to the room: its last digits only, the others as
// "*". The code alone pays a ticket ("5", the sale's month and day, the ticket's number), so
// at most half of the number's digits show, three at most: enough for a player to find his
// own ticket beside his name and picks, never the whole code.
QString codigoPublico(const QString &codigo);
// A row of the lists as the board shows it: the number and the code masked, and the name
// masked as well where it is the code (a ticket sold without a name).
QStringList filaPublica(const QStringList &fila);

} // namespace macuare
