#pragma once

#include "plataforma/odbc/conexion.h"
#include "taquilla/listados.h"

#include <QString>
#include <QStringList>

#include <optional>

// The centres a manager screen covers: one centre (the centre console, its `Sesion_grupo`)
// or the centres of a subgroup (the subgroup desk, its `Sesion_subgrupo` code). Every list
// and lookup reads the rows it needs when asked; nothing is kept from the screen's opening.
namespace gerencia {

class Alcance
{
public:
    enum class Tipo { Centro, Subgrupo };

    static Alcance centro(const QString &grupo);
    static Alcance subgrupo(const QString &subgrupo);

    Tipo tipo() const { return m_tipo; }
    QString codigo() const { return m_codigo; }

    // The sums of the whole scope: its centre, or the centres of its subgroup (read now: one
    // statement). An empty code covers no centre.
    taquilla::listados::FiltroVentas ventas(odbc::Conexion &cn) const;
    // The sums of one centre code (an empty code: no centre).
    static taquilla::listados::FiltroVentas ventasDe(const QString &grupo);

    // The names a centre chooser lists (`Llenar_ComboHipicosSubgrupo`): the centres of the
    // scope that sell Ganadores, by name. One statement.
    QStringList nombresCentros(odbc::Conexion &cn) const;
    // The chosen centre: the code of the centre of the scope named exactly (letter case
    // included) by `nombre`, the first by name; nothing for any other text. One statement.
    // With `soloGanadores`, only a centre that sells Ganadores (one the chooser lists).
    std::optional<QString> centroElegido(odbc::Conexion &cn, const QString &nombre,
                                         bool soloGanadores = false) const;

    // The windows of the centre (console): the logins of its users of level "Taquilla" or
    // "Total", in the order of their rows. One statement.
    QStringList taquillas(odbc::Conexion &cn) const;
    // The logins of a centre's users of the given levels (exact names), in the order of their
    // rows. One statement.
    static QStringList taquillasDe(odbc::Conexion &cn, const QString &grupo,
                                   const QStringList &niveles);

private:
    Alcance(Tipo tipo, QString codigo);

    QString columna() const;

    Tipo m_tipo;
    QString m_codigo;
};

} // namespace gerencia
