#pragma once

#include "plataforma/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <vector>

namespace odbc {
class Conexion;
}

// The export of the staged general report (`rpt_general`, as the last processing of any
// general report left it) to a text file for outside accounting: one line per row, with the
// number of Ganadores tickets cancelled at that centre on that day.
namespace reportes {

struct LineaExportada
{
    QDate fecha;
    QString ch;
    Decimal dinamicas;
    Decimal puestos;
    Decimal ganadores;
    Decimal tablafija;
    Decimal remate;
    qint64 anulados = 0; // `bitacora` rows with estatus 5 of the centre (by name) and day

    friend bool operator==(const LineaExportada &, const LineaExportada &) = default;
};

class ExportacionGeneral
{
public:
    // The staged rows in staging order, each with its count of cancelled tickets: one read of
    // the local table and one grouped count on the central server, whatever the number of
    // rows. Throws odbc::ErrorBD.
    static std::vector<LineaExportada> leer(odbc::Conexion &local, odbc::Conexion &central);

    // The file's bytes: per line the date 'YYYY-MM-DD' and the centre's name in double quotes,
    // then dinamicas, puestos, ganadores, tablafija, remate and the count as bare numbers
    // (point, no grouping), comma-separated, CR LF after each line; Windows-1252.
    static QByteArray texto(const std::vector<LineaExportada> &lineas);

    // Writes the bytes as the whole content of the file at `ruta` (the path the user chose);
    // the file is replaced only once everything is written. Returns the failure's
    // description, empty when it was written.
    static QString escribir(const QString &ruta, const QByteArray &bytes);
};

} // namespace reportes
