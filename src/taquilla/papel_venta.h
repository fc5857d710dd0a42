#pragma once

#include <QString>
#include <QStringList>

// What every sale ticket shares: the header, the printed race and what a ticket prints
// besides itself.
namespace taquilla {

// What a ticket prints besides the ticket itself: the station, the seller and the header.
struct PapelVenta
{
    QString ch;               // Sesion_ch
    QString nombre;           // Sesion_nombre
    QString hipodromo;        // Venta_hipodromo_nombre
    QStringList encabezado;   // Encabezado_Ticket
    int mascara = 0;          // Grupo_mascara
    int codbarras = 0;        // Impresion_codbarras
    int tamletra = 0;         // Impresion_tamletra
    int duracionboletos = 0;  // Grupo_duracionboletos

    // From the session, the print channel and the configuration's header mode, company and
    // tax number.
    static PapelVenta deSesion(int impresionDatos, const QString &empresa, const QString &rif,
                               const QString &hipodromo);
};

// Encabezado_Ticket: by `impresion_datos`, 1 the configuration's company and tax number,
// 2 the centre's four header texts, otherwise nothing.
QStringList Encabezado_Ticket(int impresionDatos, const QString &empresa, const QString &rif,
                              const QStringList &centro);

// The race as printed: less 200 above 200.
int carreraImpresa(int carrera);

} // namespace taquilla
