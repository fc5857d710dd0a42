#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the single-byte code page of the ticket printers and of the scramble.
// Every byte 0..255 has a character: the five codes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as MariaDB's
// latin1 does, so a text of any bytes survives a trip through the server unchanged.
namespace texto1252 {

// Code of a character (0..255), or -1 when it has none in the code page.
int codigo(QChar c);
// Character of a code (0..255).
QChar caracter(int codigo);

// Bytes of a text; a character outside the code page becomes '?'.
QByteArray codificar(const QString &texto);
QString decodificar(const QByteArray &bytes);

// A typed or pasted text without its control characters (NUL, line breaks, tabs, DEL and
// the C1 controls), which never belong in a box or a stored text.
QString sinControles(const QString &texto);

} // namespace texto1252
