#pragma once

#include "plataforma/decimal.h"

#include <QDate>
#include <QString>

// Ticket codes and control keys of the Ganadores tickets. The sale seals a ticket with three
// keys built from its fields; race processing adds the dividend and race keys; the payment
// rebuilds them from the stored row and refuses a ticket whose keys do not match.
// Numbers enter codes and keys as plain decimal text with a point (5, 2.5), the same text
// the row stores, so a key can always be rebuilt from its row.
namespace taquilla {

// Prefix of a ticket code: "1", or the centre code when the configuration's
// `inicialboleto` is not 0.
QString prefijoBoleto(int inicialboleto, const QString &grupo);

// The ticket code: prefix, month and day of the operating date (two digits each), then the
// row's `numero` unpadded. Prefix 1, 5 March, numero 407 give "10305407".
QString CodigoBoleto(const QString &prefijo, const QDate &fechaOperacion, qint64 numero);

// The three keys the sale writes, from the ticket code T and the centre code G:
// `llave` = T scrambled under horse + G + T, `llave2` under stake in units + G + T,
// `llave5` under race + G + T.
struct LlavesVenta
{
    QString llave;
    QString llave2;
    QString llave5;
};
LlavesVenta Llaves_Control(const QString &codigo, const QString &grupo, int caballo,
                           const Decimal &unidades, int carrera);

// `llave3` / `llave4`: a dividend per unit scrambled under the installation's scramble key.
QString llaveDividendo(const Decimal &dividendo);
// `llave6`: race number + centre code scrambled under the installation's scramble key.
QString llaveCarrera(int carrera, const QString &grupo);
// The dividend a `llave3` / `llave4` holds; nothing when it does not read as a number.
std::optional<Decimal> dividendoDeLlave(const QString &llave);

// The prize of a winning ticket: its stake in units times its dividend per unit, in whole
// cents (half away from zero), as race processing stores it in `cobrado`
// (ROUND(ganadores * dividendo, 2)), so that the figure paid, printed and summed is one.
Decimal premioGanador(const Decimal &unidades, const Decimal &dividendo);

} // namespace taquilla
