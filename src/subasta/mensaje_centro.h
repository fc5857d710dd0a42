#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace odbc {
class Conexion;
}

// The centre's message to the room (grupos.mensajech): one text per centre, written by the
// manager console and cleared by the auction boards, shown by the centre's auction and Tabla
// Fija boards while their sale is closed. Every read and write of it goes through here.
namespace subasta {

class MensajeCentro
{
public:
    // The longest message the console's editor takes.
    static constexpr int Largo = 400;

    // `puedeEscribir` tells, at each write, whether the acting user may change the message.
    MensajeCentro(QString grupo, std::function<bool()> puedeEscribir);

    // The stored message ("" when the centre has none or no row); nothing when the read
    // failed.
    std::optional<QString> leer(odbc::Conexion &cn) const;
    // Stores the text as typed (line breaks included); an empty text clears the message.
    // False when the level may not write or the statement failed.
    bool guardar(odbc::Conexion &cn, const QString &texto) const;
    bool borrar(odbc::Conexion &cn) const { return guardar(cn, QString()); }
    bool puedeEscribir() const { return !m_puedeEscribir || m_puedeEscribir(); }

private:
    QString m_grupo;
    std::function<bool()> m_puedeEscribir;
};

} // namespace subasta
