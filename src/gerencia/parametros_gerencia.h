#pragma once

#include "core/reglas_dividendo.h"
#include "gerencia/monitor_gerencia.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QObject>
#include <QString>

#include <optional>

class CommandButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace dividendos {
class EditorReglas;
}

// The tab "Parametros" of the manager screens: a centre's dividend rule set, its own (its
// `grupos` row) or its set for a racecourse (`dividendos`), shown and saved through the
// program's one rule-set editor. The centre console always works on its own centre; the
// subgroup desk on its own centre or one of its subgroup's Ganadores centres.
namespace gerencia {

// A centre's own row as the tab shows it.
struct CentroReglas
{
    QString grupo;
    dividendos::ReglasDividendo reglas; // `ch` is the centre's name
    Decimal tablazo;
    int noAut3t = 0;
};
// By the centre's code; nothing when it does not exist. One statement.
std::optional<CentroReglas> leerCentroReglas(odbc::Conexion &cn, const QString &grupo);

// The code of the centre a desk's editor names: the own centre (`propioCh`, `propioGrupo`),
// or a centre of the subgroup that sells Ganadores named exactly (the first by name);
// nothing for any other name. At most one statement.
std::optional<QString> centroDelEditor(odbc::Conexion &cn, const QString &nombre,
                                       const QString &propioCh, const QString &propioGrupo,
                                       const QString &subgrupo);

class ParametrosGerencia : public QObject
{
public:
    ParametrosGerencia(Variante variante, QWidget *pagina);

    // Selecting the tab: the own centre's rules, the current racecourse and its quota.
    void cargar();
    void Combo_hipodromo_GotFocus();
    void Combo_Grupo_GotFocus();
    void Combo_Grupo_Click();
    void Command16_Click();
    void Command9_Click();

    QComboBox *Combo_Grupo = nullptr; // the desk only
    QComboBox *Combo_hipodromo = nullptr;
    QLineEdit *Text_Cupo_Div = nullptr;
    CommandButton *Command9 = nullptr;
    CommandButton *Command16 = nullptr;

private:
    // The code of the centre the tab works on; nothing (the desk: a name it does not offer).
    std::optional<QString> centro(odbc::Conexion &cn) const;
    // Shows a centre's own rules and the quota of its set for the current racecourse.
    void mostrarCentro(odbc::Conexion &cn, const std::optional<CentroReglas> &c);

    Variante m_variante;
    dividendos::EditorReglas *m_editor = nullptr;
};

} // namespace gerencia
