#pragma once

#include "plataforma/ui/formulario.h"

#include <QString>

class CommandButton;
class QComboBox;

// Fills a list of centre names by the session's level from the shared centres result set
// (rs_grupos, as its last opener left it; no statement runs): "Socio" gets the centres of its
// subgroup, every other level every centre, then "TODOS". Only centres whose flag column
// (`ganadores`, `tablafija`, ...) is 1 are listed. A closed result set gives an empty walk.
void Llenar_ComboHipicos(QComboBox *lista, const QString &columnaBandera);

// The variants of that list on the report screens.
struct VarianteLista
{
    enum class Fuente { Grupos, Subgrupos }; // rs_grupos by `ch`, rs_subgrupos by `nombre`
    enum class Todos { Nunca, Primero, Ultimo };

    Fuente fuente = Fuente::Grupos;
    QString bandera;             // flag column that must be 1; empty: every row
    bool socioSubgrupo = true;   // "Socio" gets only the centres of its subgroup
    Todos todos = Todos::Ultimo; // where "TODOS" goes
    bool todosSocio = false;     // whether "Socio" gets "TODOS" too
};
void Llenar_ComboHipicos(QComboBox *lista, const VarianteLista &variante);

// Moves the session to the centre named `ch` (exact text), from its row in rs_grupos.
enum class CambioGrupo {
    Cambiado,
    NoEncontrado, // "TODOS", nothing chosen or an unknown name: nothing changes
    Fallo,        // the row could not be read in full: nothing changes either
    SinPermiso    // the level may not switch, or a "Socio" chose a centre of another subgroup
};
// Only the levels of the "Acciones" menu may switch ("Administrador Oculto", "Administrador",
// "Socio"); a "Socio" only to a centre of its subgroup. Every value is read before any session
// variable is written, so a failure changes nothing.
CambioGrupo CambiarGrupo(const QString &ch);

// The window "CAMBIAR HÍPICO".
class Form_CambiarGrupo : public Formulario
{
    Q_OBJECT

public:
    explicit Form_CambiarGrupo(QWidget *parent = nullptr);

protected:
    void Form_Load() override;

private:
    void Command5_Click();

    QComboBox *Combo_grupo = nullptr;
    CommandButton *Command5 = nullptr;
    CommandButton *Command4 = nullptr;
};
