#pragma once

#include "plataforma/odbc/conexion.h"

#include <QString>
#include <QStringList>

#include <array>

// What the Tabla Fija public boards show, read in one refresh: the race, the title, the sale
// status, the message to the public while the sale is closed, the horses of the current race
// with the price of one table and their withdrawal, and the amount paid for a winning table.
// No widgets: both boards (Form_Pant_TF, Form_Pant_TF2) show what it reads.
namespace tablafija {

struct TableroPublico
{
    static constexpr int Filas = 14;

    struct Fila
    {
        qint64 idCarrera = 0; // 0: no horse on this row
        QString caballo;
        QString precio;       // the price as a plain number, or empty when prices are hidden
        bool retirado = false;
    };

    int carrera = 0;
    QString juego;          // the board's title
    int ventaTf = 0;        // 1 = the sale is open
    // The message panel: shown while the sale is closed (`venta_tf` 0) and a message exists;
    // the configuration's message to the public first, else the centre's own.
    bool panel = false;
    QString mensaje;
    std::array<Fila, Filas> filas{};
    QString total = QStringLiteral("0");

    bool abierta() const { return ventaTf == 1; }

    // One refresh: the configuration row with the centre's message, and the horses of the
    // current race in card order (the first 14). Throws odbc::ErrorBD.
    static TableroPublico leer(odbc::Conexion &cn, const QString &grupo);
};

} // namespace tablafija
