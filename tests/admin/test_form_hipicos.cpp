/*
 * Drives the Form_Hipicos screen as a user would, through its boxes, menu actions and grid clicks,
 * and then judges the outcome by reading the database tables and the messages that the dialog
 * script recorded. A shared fixture prepares the subgroup, the connection name and the session
 * values, and holds the helpers that fill in a new centre or bring up an existing one. Several
 * tests also load a management server and read the copies that saving or transferring leaves
 * there. Dialog answers and codes are queued before the click that needs them, and recorded
 * messages are cleared between steps so that exact comparisons see one step at a time.
 */
#include "admin_prueba.h"

#include "admin/form_hipicos.h"
#include "admin/hipicos.h"
#include "plataforma/ajustes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QTableWidget>
#include <QTcpServer>

using admin::Form_Hipicos;

namespace {

// Fixture for the tests below. Its helpers use the widget's public members directly, so a change
// in the numbering of the text boxes or of Check[] must be followed here and in the tests' tables.
class FormHipicos : public AdminPrueba
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the statements after it already write to the
        // database and to the session.
        AdminPrueba::SetUp();
        b->subgrupo({.subgrupo = QStringLiteral("SG1"), .nombre = QStringLiteral("Grupo Uno")});
        // Has no WHERE, so it sets every configuration row. The tests expect this same value in
        // the `conexion` column of the copies, and the transfer tells this installation's rows
        // from another's by it.
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET conexion = 'enlace-7'"));
        sesion(QStringLiteral("oculto"), QStringLiteral("Administrador Oculto"));
        Sesion &s = Sesion::actual();
        // Three marks that sesionIntacta() compares later. They are set after sesion(), so that
        // opening the session cannot overwrite them.
        s.Grupo_name_empresa = QStringLiteral("EMPRESA SESION");
        s.Grupo_ticket_cobro = 1;
        s.Remate_por_remate = Decimal(7);
    }

    Form_Hipicos *abrirPantalla() { return abrir<Form_Hipicos>("Form_Hipicos"); }

    // A new centre typed into the screen: code, name, "% Jugada" and "Tablazo" as given,
    // "3 TABLAS" then "10 TABLAS" ticked, Ganadores, the subgroup "Grupo Uno".
    static void nuevoCentro(Form_Hipicos *w, const QString &codigo)
    {
        // Starts an empty entry first, so a second call within one test does not inherit boxes
        // filled in by the previous one.
        menu(w, "nuevo_menu");
        texto(w, 0)->setText(QStringLiteral("CENTRO ") + codigo);
        texto(w, 1)->setText(QStringLiteral("PEDRO"));
        texto(w, 3)->setText(codigo);
        texto(w, 4)->setText(QStringLiteral("EMPRESA NUEVA"));
        // The same text goes into boxes 10 and 12 on purpose: one keeps the decimals and the other
        // drops them, so one save shows both readings.
        texto(w, 10)->setText(QStringLiteral("12,5"));
        texto(w, 12)->setText(QStringLiteral("12,5"));
        // Real clicks, in this order: the second tick must clear the first, and the stored
        // `subastas` is then 10, the value of the last one ticked.
        w->Check[1]->click();
        w->Check[4]->click();
        w->CheckJuego->setChecked(true);
        w->Combo_grupo->setCurrentText(QStringLiteral("Grupo Uno"));
    }

    // Passes only if the marks set in SetUp() are all unchanged. Called after a save and after a
    // change, where the centre's own values must not leak into the session.
    void sesionIntacta()
    {
        const Sesion &s = Sesion::actual();
        EXPECT_EQ(s.Grupo_name_empresa, QStringLiteral("EMPRESA SESION"));
        EXPECT_EQ(s.Grupo_ticket_cobro, 1);
        EXPECT_EQ(s.Remate_por_remate, Decimal(7));
    }

    // Shows a centre by a click on its row of the grid.
    static void clicCentro(Form_Hipicos *w, const QString &nombre)
    {
        // Matches the whole text of any cell and takes the first hit, so it suits names that one
        // centre has; where two share a name the tests search by code instead. A failed ASSERT
        // here leaves this helper, not the calling test.
        const auto items = w->grilla->findItems(nombre, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << nombre.toStdString();
        // Emits the grid's signal directly instead of sending a mouse event, so the row need not
        // be visible or scrolled into view.
        emit w->grilla->cellClicked(items.front()->row(), items.front()->column());
    }

    // Gives a port on which nothing listens any more, so that a connection to it is refused at
    // once instead of waiting for a timeout.
    static int puertoCerrado()
    {
        QTcpServer s;
        // No port is passed, so the system picks a free one. It has to be read before close(),
        // after which serverPort() returns 0.
        s.listen(QHostAddress::LocalHost);
        const int puerto = s.serverPort();
        s.close();
        return puerto;
    }
};

// A new centre: its row, its two quota rows and its copy on the management server.
TEST_F(FormHipicos, SaveWritesTheCentreItsQuotasAndItsCopy)
{
    auto gestion = cargarGestion();
    Form_Hipicos *w = abrirPantalla();
    nuevoCentro(w, QStringLiteral("CH3"));
    // Check[1] was clicked first and is clear again after the click on Check[4]: the auction ticks
    // exclude one another.
    EXPECT_FALSE(w->Check[1]->isChecked());
    // Nobody typed this 3; it is what a new entry starts with, and it comes back below as
    // `duracionboletos`.
    EXPECT_EQ(w->Text_Boletos->text(), QStringLiteral("3"));
    menu(w, "guardar_menu");
    EXPECT_EQ(guion->mensajes(), QStringList{QString::fromUtf8(hipicos::MsgCopiado)});
    // Adding 0e0 turns a decimal column into a floating number, which drops trailing zeros, so
    // 12.50 reads as 12.5. CONCAT_WS skips NULLs, so a column left NULL would shorten the text and
    // fail the comparison. The typed "12,5" is stored as 12.5 in `por_remate` but as 12 in
    // `tablazo`.
    EXPECT_EQ(escalar(QStringLiteral("SELECT CONCAT_WS('|', ch, subastas, por_remate + 0e0, "
                                     "tablazo + 0e0, cupoviptf, subgrupo, ganadores, tablafija, "
                                     "fecha_ingreso, duracionboletos) FROM grupos "
                                     "WHERE grupo = 'CH3'")),
              QStringLiteral("CENTRO CH3|10|12.5|12|0|SG1|1|0|2026-12-17|3"));
    // Exactly one quota row is expected, with 2000 in the first and fourteenth columns, 0 in the
    // fifteenth and sixteenth, and `carrera` 1.
    EXPECT_EQ(escalar(QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), MIN(cab1) + 0e0, "
                                     "MAX(cab14) + 0e0, MAX(cab15) + 0e0, MAX(cab16) + 0e0, "
                                     "MAX(carrera)) FROM venta_cupo_tf WHERE ch = 'CH3'")),
              QStringLiteral("1|2000|2000|0|0|1"));
    // Equal LEAST and GREATEST prove that the three sampled columns all hold 10000. Both functions
    // return NULL if one argument is NULL, so a missing quota would fail too.
    EXPECT_EQ(escalar(QStringLiteral("SELECT CONCAT_WS('|', COUNT(*), "
                                     "LEAST(cab1, cab8, cab16) + 0e0, "
                                     "GREATEST(cab1, cab8, cab16) + 0e0) "
                                     "FROM venta_cupo_ganadores WHERE ch = 'CH3'")),
              QStringLiteral("1|10000|10000"));
    // Reads the table without a WHERE: a second copied row would be joined on with a comma, so the
    // comparison also proves that there is just one.
    const QString copia = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ch, grupo, subastas, "
                                         "subgrupo, conexion, estatus, nuevo)) "
                                         "FROM centroshipicos");
    EXPECT_EQ(gestion->escalar(copia).aTexto(),
              QStringLiteral("CENTRO CH3|CH3|10|SG1|enlace-7|Activo|NEW"));
    // After a successful save the screen is back at rest, with the name box disabled and the code
    // box empty.
    EXPECT_FALSE(texto(w, 0)->isEnabled());
    EXPECT_TRUE(texto(w, 3)->text().isEmpty());
    sesionIntacta();

    // The same code again: refused, nothing written.
    guion->limpiar();
    nuevoCentro(w, QStringLiteral("CH3"));
    menu(w, "guardar_menu");
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral(" El Centro Hípico ya exíste")});
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM grupos WHERE grupo = 'CH3'")),
              QStringLiteral("1"));
    // No code: the message, and the name box yellow when it is empty too.
    guion->limpiar();
    menu(w, "nuevo_menu");
    menu(w, "guardar_menu");
    EXPECT_EQ(guion->mensajes(), QStringList{QString::fromUtf8(registro::MsgRequeridos)});
    EXPECT_EQ(FormRegistro::fondo(texto(w, 0)), QColor(255, 255, 0));
    // A percentage that is no number: told, nothing written.
    guion->limpiar();
    nuevoCentro(w, QStringLiteral("CH4"));
    // Box 17 is a percentage, and text with a stray letter is refused there. Amount boxes behave
    // differently: the next test expects "abc" in box 16 to be stored as 0.
    texto(w, 17)->setText(QStringLiteral("12x"));
    menu(w, "guardar_menu");
    EXPECT_EQ(guion->mensajes(), QStringList{QString::fromUtf8(hipicos::MsgNumero)});
    EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM grupos WHERE grupo = 'CH4'")),
              QStringLiteral("0"));
}

// The auction fields sit in the frame "SUBASTA", the Tabla Fija ones in "PORCENTAJES TABLA
// FIJA", the four switches in a frame of their own; each field keeps its reading rule.
TEST_F(FormHipicos, FramesHoldTheirFieldsAndEachFieldKeepsItsReading)
{
    Form_Hipicos *w = abrirPantalla();
    EXPECT_EQ(w->Frame_Subasta->title(), QStringLiteral("SUBASTA"));
    EXPECT_EQ(w->Frame_TablaFija->title(), QStringLiteral("PORCENTAJES TABLA FIJA"));
    EXPECT_TRUE(w->Frame_Juegos->title().isEmpty());
    // Looks at the direct parent only, so a field wrapped in a further container inside its frame
    // would fail this check.
    const auto marco = [](const QWidget *c) { return c->parentWidget()->objectName(); };
    // Boxes 0 to 9 belong to the main frame, 10 to 16 to the auction and 17 to 20 to the Tabla
    // Fija percentages.
    for (int i = 0; i < 21; ++i) {
        const char *esperado = i < 10 ? "Frame_principal"
                               : i < 17 ? "Frame_Subasta"
                                        : "Frame_TablaFija";
        EXPECT_EQ(marco(texto(w, i)), QLatin1String(esperado)) << i;
    }
    // Check[] is split: 0 to 4 are the auction ticks, while Check[5] sits with the three
    // CheckJuego switches.
    const QList<QPair<const QWidget *, const char *>> otros = {
        {w->Check[0], "Frame_Subasta"},   {w->Check[1], "Frame_Subasta"},
        {w->Check[2], "Frame_Subasta"},   {w->Check[3], "Frame_Subasta"},
        {w->Check[4], "Frame_Subasta"},   {w->CheckJuego, "Frame_Juegos"},
        {w->CheckJuego2, "Frame_Juegos"}, {w->CheckJuego3, "Frame_Juegos"},
        {w->Check[5], "Frame_Juegos"},    {w->Combo_grupo, "Frame_principal"},
        {w->DTPicker1, "Frame_principal"},
    };
    for (const auto &[control, esperado] : otros)
        EXPECT_EQ(marco(control), QLatin1String(esperado)) << control->objectName().toStdString();

    // Percentages read a decimal comma; amounts stop at it; empty or no number reads 0.
    struct Caso
    {
        // Index of the text box as texto() counts them; `columna` is the `grupos` column that the
        // box is stored in.
        int campo;
        const char *columna;
        const char *tecleado;
        const char *guardado;
    };
    // Boxes 10, 11, 17, 18 and 19 are percentages, so "2,25" is stored as 2.25. Boxes 12 to 16 and
    // 20 are amounts cut at the comma without rounding: "7,9" gives 7 and "1500,5" gives 1500.
    const Caso casos[] = {
        {10, "por_remate", "12,5", "12.5"},   {11, "por_rematador", "3", "3"},
        {12, "tablazo", "12,5", "12"},        {13, "tablaz1", "1500", "1500"},
        {14, "tablaz2", "", "0"},             {15, "tablaz3", "7,9", "7"},
        {16, "tablaz4", "abc", "0"},          {17, "por_ch", "12,5", "12.5"},
        {18, "por_casa", "", "0"},            {19, "por_admin", "2,25", "2.25"},
        {20, "cupoviptf", "1500,5", "1500"},
    };
    // Has to run before the loop, because it fills boxes 10 and 12 itself and would overwrite the
    // values of the table.
    nuevoCentro(w, QStringLiteral("CH5"));
    for (const Caso &c : casos)
        texto(w, c.campo)->setText(QString::fromLatin1(c.tecleado));
    menu(w, "guardar_menu");
    for (const Caso &c : casos) {
        // A column name cannot be a bound parameter, so it is put into the text; it comes from the
        // fixed table above. CONCAT returns the number as text for the comparison.
        EXPECT_EQ(escalar(QStringLiteral("SELECT CONCAT(%1 + 0e0) FROM grupos WHERE grupo = 'CH5'")
                              .arg(QLatin1String(c.columna))),
                  QLatin1String(c.guardado))
            << c.columna;
    }
}

// Without a reachable management server the centre stays saved and the user is told.
TEST_F(FormHipicos, ManagementServerDownOrAbsentKeepsTheCentre)
{
    // Numbers the codes CX1 and CX2; with one code for both passes the second save would be
    // refused as a duplicate.
    int n = 0;
    // First pass: a host is set but its port is closed, so the copy is tried and its failure is
    // reported. Second pass: no host is set, and the user sees only the ordinary message about the
    // saved data.
    for (const bool configurada : {true, false}) {
        SCOPED_TRACE(configurada ? "cerrado" : "ausente");
        Ajustes &a = Ajustes::instancia();
        a.fijar(QStringLiteral("gestion/puerto"), puertoCerrado());
        a.fijar(QStringLiteral("gestion/host"),
                configurada ? QStringLiteral("127.0.0.1") : QString());
        Form_Hipicos *w = abrirPantalla();
        // Drops the messages of the previous pass, since the count below is exact.
        guion->limpiar();
        const QString codigo = QStringLiteral("CX%1").arg(++n);
        nuevoCentro(w, codigo);
        menu(w, "guardar_menu");
        const QStringList mensajes = guion->mensajes();
        // An ASSERT, because the lines after it index into the list.
        ASSERT_EQ(mensajes.size(), configurada ? 2 : 1);
        EXPECT_EQ(mensajes[0], QStringLiteral("Los datos fueron almacenados satisfactoriamente"));
        if (configurada) {
            EXPECT_EQ(mensajes[1], QString::fromUtf8(hipicos::MsgCopiaFallida)
                                       + QStringLiteral("no se pudo conectar con el servidor."));
        }
        // The centre, its `venta_cupo_tf` row and its `venta_cupo_ganadores` row add up to 1 + 1 +
        // 1 = 3.
        EXPECT_EQ(escalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM grupos WHERE grupo = ?)"
                                         " + (SELECT COUNT(*) FROM venta_cupo_tf WHERE ch = ?)"
                                         " + (SELECT COUNT(*) FROM venta_cupo_ganadores "
                                         "WHERE ch = ?)"),
                          {codigo, codigo, codigo}),
                  QStringLiteral("3"));
    }
}

// Showing and changing a centre; a change never touches the session's centre values.
TEST_F(FormHipicos, ShowAndModify)
{
    // The scaled value 125000 stands for 12.5, four decimals, and the screen must show it with a
    // comma as "12,5". The 7 in `duracionboletos` differs from the 3 of a new centre, so a default
    // shown by mistake would be noticed.
    b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos"),
               .subgrupo = QStringLiteral("SG1"), .duracionboletos = 7, .subastas = 7,
               .otras = {{QStringLiteral("por_ch"), Decimal::desdeEscalado(125000)},
                         {QStringLiteral("ticket_cobro"), 1}}});
    Form_Hipicos *w = abrirPantalla();
    clicCentro(w, QStringLiteral("Centro Dos"));
    EXPECT_TRUE(texto(w, 0)->isEnabled());
    EXPECT_EQ(texto(w, 3)->text(), QStringLiteral("CH2"));
    EXPECT_EQ(texto(w, 17)->text(), QStringLiteral("12,5"));
    EXPECT_EQ(w->Text_Boletos->text(), QStringLiteral("7"));
    EXPECT_TRUE(w->Text_Boletos->isReadOnly());
    EXPECT_EQ(w->Combo_grupo->currentText(), QStringLiteral("Grupo Uno"));
    EXPECT_TRUE(w->Check[5]->isChecked());
    // With 7 in `subastas` none of the five auction ticks is set.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(w->Check[i]->isChecked());

    texto(w, 1)->setText(QStringLiteral("NUEVO CONTACTO"));
    texto(w, 18)->setText(QStringLiteral("3,25"));
    // Check[2] stands for 4, so this one click must turn the stored 7 into 4.
    w->Check[2]->click();
    menu(w, "modificar_menu");
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("Los datos fueron Modificados satisfactoriamente"));
    // The last two values were not edited: the subgroup and the 7 must survive the change rather
    // than fall back to what a new centre gets.
    EXPECT_EQ(escalar(QStringLiteral("SELECT CONCAT_WS('|', contacto, por_casa + 0e0, subastas, "
                                     "subgrupo, duracionboletos) FROM grupos "
                                     "WHERE grupo = 'CH2'")),
              QStringLiteral("NUEVO CONTACTO|3.25|4|SG1|7"));
    EXPECT_FALSE(texto(w, 0)->isEnabled());
    sesionIntacta();

    // A code that no centre has changes nothing and says so.
    clicCentro(w, QStringLiteral("Centro Dos"));
    // Only the code box is altered. The centre to change is looked up by that box and not by the
    // row clicked before.
    texto(w, 3)->setText(QStringLiteral("ZZ"));
    menu(w, "modificar_menu");
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral(" El Centro Hípico no existe"));
    // After a refusal the entry stays open, unlike after the successful change above, so the user
    // can correct the code.
    EXPECT_TRUE(texto(w, 0)->isEnabled());
}

// A centre renamed keeps its racecourse rule sets, which are kept under its name: under its
// old name nobody's processing would find them, and a centre given that name later would pay
// by them. A racecourse the new name already has a rule set for keeps it, and the old name
// keeps its rule sets while another centre still has it.
TEST_F(FormHipicos, ARenamedCentreKeepsItsRuleSets)
{
    b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos")});
    // CH3 and CH4 share one name on purpose; the last part of the test renames one of the two.
    b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres")});
    b->centro({.grupo = QStringLiteral("CH4"), .ch = QStringLiteral("Centro Tres")});
    // "Centro Dos" has rules for racecourses 1 and 2, and "Centro Nuevo" already has one for
    // racecourse 2, so the rename below meets one free racecourse and one taken.
    cn->ejecutar(QStringLiteral("INSERT INTO dividendos (ch, id_hipodromo, valor_r1) VALUES "
                                "('Centro Dos', 1, 2), ('Centro Dos', 2, 3), "
                                "('Centro Nuevo', 2, 9), ('Centro Tres', 1, 4)"));
    // GROUP_CONCAT promises no order of its own; sorting by `id_dividendo` keeps each row at a
    // fixed place in the text whatever its name becomes.
    const QString reglas = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ch, ':', id_hipodromo, ':', "
                                          "valor_r1 + 0e0) ORDER BY id_dividendo) "
                                          "FROM dividendos");
    const auto leidas = [&] { return escalar(reglas).toStdString(); };
    Form_Hipicos *w = abrirPantalla();
    clicCentro(w, QStringLiteral("Centro Dos"));
    texto(w, 0)->setText(QStringLiteral("Centro Nuevo"));
    menu(w, "modificar_menu");
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("Los datos fueron Modificados satisfactoriamente"));
    // Racecourse 1 moves to the new name with its 2. Racecourse 2 is taken there by the row worth
    // 9, so the row worth 3 stays under the old name and neither value is overwritten.
    EXPECT_EQ(leidas(), "Centro Nuevo:1:2,Centro Dos:2:3,Centro Nuevo:2:9,Centro Tres:1:4");
    // Only the capitals changed: the rule sets take the name as it is now written.
    clicCentro(w, QStringLiteral("Centro Nuevo"));
    // A check that ignores case would find the centre's own rows already under the new name and
    // take both racecourses for occupied; they must be rewritten all the same.
    texto(w, 0)->setText(QStringLiteral("CENTRO NUEVO"));
    menu(w, "modificar_menu");
    EXPECT_EQ(leidas(), "CENTRO NUEVO:1:2,Centro Dos:2:3,CENTRO NUEVO:2:9,Centro Tres:1:4");
    // Another centre keeps the old name: its rule sets stay.
    const auto items = w->grilla->findItems(QStringLiteral("CH4"), Qt::MatchExactly);
    // Searched by code, because clicCentro() with the shared name would stop at the first of the
    // two centres.
    ASSERT_FALSE(items.isEmpty());
    emit w->grilla->cellClicked(items.front()->row(), items.front()->column());
    // Makes sure that CH4 is the centre shown before renaming it; renaming CH3 would give the same
    // rule sets and hide the mix-up.
    ASSERT_EQ(texto(w, 3)->text(), QStringLiteral("CH4"));
    texto(w, 0)->setText(QStringLiteral("Centro Cuatro"));
    menu(w, "modificar_menu");
    // CH3 is still called "Centro Tres", so the text equals the previous one and "Centro Cuatro"
    // starts without rule sets.
    EXPECT_EQ(leidas(), "CENTRO NUEVO:1:2,Centro Dos:2:3,CENTRO NUEVO:2:9,Centro Tres:1:4");
}

// What "Grupo" holds is stored, on saving and on changing a centre: a subgroup picked or typed
// by its name, typed by its code, or none; any other text is refused and nothing is written.
TEST_F(FormHipicos, TheSubgroupTypedOrPickedIsStoredOrRefused)
{
    b->subgrupo({.subgrupo = QStringLiteral("PRI"), .nombre = QStringLiteral("Grupo Principal")});
    Form_Hipicos *w = abrirPantalla();
    struct Caso
    {
        const char *codigo;
        const char *grupo;
        const char *guardado; // nullptr: refused
    };
    const Caso casos[] = {
        {"CA", "PRI", "PRI"},           {"CB", "Grupo Principal", "PRI"},
        {"CC", " SG1 ", "SG1"},         {"CD", "", "N/A"},
        {"CE", "TODOS", "N/A"},         {"CF", "NORTE", nullptr},
        {"CG", "grupo principal", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        guion->limpiar();
        nuevoCentro(w, QLatin1String(c.codigo));
        // Replaces the "Grupo Uno" that nuevoCentro() has just chosen, so the empty case really
        // tests a box that was cleared.
        w->Combo_grupo->setCurrentText(QLatin1String(c.grupo));
        menu(w, "guardar_menu");
        const QString guardado =
            escalar(QStringLiteral("SELECT subgrupo FROM grupos WHERE grupo = ?"),
                    {QString::fromLatin1(c.codigo)});
        if (c.guardado) {
            EXPECT_EQ(guardado, QLatin1String(c.guardado));
        } else {
            // Empty means that no row was written; a centre saved without a subgroup would read
            // N/A.
            EXPECT_TRUE(guardado.isEmpty());
            // The message quotes the text as typed, without its outer spaces.
            EXPECT_EQ(guion->mensajes(),
                      QStringList{QString::fromUtf8(hipicos::MsgSinSubgrupo)
                                      .arg(QString::fromLatin1(c.grupo).trimmed())});
        }
    }
    // Picked from the list on a change.
    clicCentro(w, QStringLiteral("CENTRO CA"));
    // Focus is given and the pending events are run before the choice, so the focus change has
    // been handled when the index moves.
    w->Combo_grupo->setFocus();
    QApplication::processEvents();
    // findText() returns -1 for a missing entry, which would leave nothing selected, and the SG1
    // expected below would not be stored.
    w->Combo_grupo->setCurrentIndex(w->Combo_grupo->findText(QStringLiteral("Grupo Uno")));
    menu(w, "modificar_menu");
    EXPECT_EQ(escalar(QStringLiteral("SELECT subgrupo FROM grupos WHERE grupo = 'CA'")),
              QStringLiteral("SG1"));
    // A code typed on a change; a name unknown leaves the centre as it was.
    clicCentro(w, QStringLiteral("CENTRO CA"));
    w->Combo_grupo->setCurrentText(QStringLiteral("PRI"));
    menu(w, "modificar_menu");
    EXPECT_EQ(escalar(QStringLiteral("SELECT subgrupo FROM grupos WHERE grupo = 'CA'")),
              QStringLiteral("PRI"));
    clicCentro(w, QStringLiteral("CENTRO CA"));
    w->Combo_grupo->setCurrentText(QStringLiteral("NORTE"));
    // Edited together with the unknown subgroup to show that the whole change is dropped: the
    // result joins PRI and PEDRO, so neither field was written.
    texto(w, 1)->setText(QStringLiteral("OTRO"));
    menu(w, "modificar_menu");
    EXPECT_EQ(escalar(QStringLiteral("SELECT CONCAT(subgrupo, contacto) FROM grupos "
                                     "WHERE grupo = 'CA'")),
              QStringLiteral("PRIPEDRO"));
}

// A number its column cannot keep, or below 0, is refused naming the box; nothing is saved.
TEST_F(FormHipicos, ANumberThatDoesNotFitIsRefusedNamingTheBox)
{
    Form_Hipicos *w = abrirPantalla();
    const struct
    {
        int caja;
        const char *texto;
        const char *mensaje;
    } casos[] = {
        {12, "999999999999999",
         "El valor de \"Tablazo\" es demasiado grande: se pueden guardar hasta "
         "99.999.999.999.999; no se guardó ningún cambio."},
        {11, "-5",
         "El valor de \"% Rematador\" no puede ser negativo; no se guardó ningún cambio."},
        {10, "100000000000000",
         "El valor de \"% Jugada\" es demasiado grande: se pueden guardar hasta "
         "99.999.999.999.999; no se guardó ningún cambio."},
        {20, "2147483648",
         "El valor de \"Cupo Vip\" es demasiado grande: se pueden guardar hasta 2.147.483.647; "
         "no se guardó ningún cambio."},
        {14, "-1", "El valor de \"TZ2\" no puede ser negativo; no se guardó ningún cambio."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caja);
        guion->limpiar();
        // The code CN can serve every pass because none of them may save it.
        nuevoCentro(w, QStringLiteral("CN"));
        texto(w, c.caja)->setText(QLatin1String(c.texto));
        menu(w, "guardar_menu");
        EXPECT_EQ(guion->mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(escalar(QStringLiteral("SELECT COUNT(*) FROM grupos WHERE grupo = 'CN'")),
                  QStringLiteral("0"));
    }
}

// A delete removes the centre with its quotas, users and dividend rules, and nothing else.
TEST_F(FormHipicos, DeleteCascades)
{
    b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos")});
    b->usuario({.usuario = QStringLiteral("u2"), .grupo = QStringLiteral("CH2")});
    b->usuario({.usuario = QStringLiteral("u1"), .grupo = QStringLiteral("CH1")});
    cn->ejecutar(QStringLiteral("INSERT INTO dividendos (ch, id_hipodromo) VALUES "
                                "('Centro Dos', 1), ('Centro Dos', 2), ('Centro Uno', 1)"));
    // Counts centres, both quota tables, users and rule sets in one text, so a single comparison
    // shows a table that lost too much or too little.
    const QString cuenta = QStringLiteral(
        "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM grupos),"
        " (SELECT COUNT(*) FROM venta_cupo_tf), (SELECT COUNT(*) FROM venta_cupo_ganadores),"
        " (SELECT COUNT(*) FROM usuarios), (SELECT COUNT(*) FROM dividendos))");
    Form_Hipicos *w = abrirPantalla();
    clicCentro(w, QStringLiteral("Centro Dos"));
    // The name box edited: the rules deleted are still those of the centre deleted.
    texto(w, 0)->setText(QStringLiteral("Centro Uno"));
    // A queued answer serves one question: the first delete is declined, while the second has no
    // answer queued and goes ahead.
    guion->responder(dialogos::Respuesta::No);
    menu(w, "eliminar_menu");
    // Nothing is gone after the No. The counts include the centre CH1, "Centro Uno", which exists
    // without being added by this test.
    EXPECT_EQ(escalar(cuenta), QStringLiteral("2|2|2|2|3"));
    menu(w, "eliminar_menu");
    EXPECT_EQ(guion->ultima()->texto, QString::fromUtf8(registro::MsgEliminado));
    // Rule sets drop from 3 to 1: the two of "Centro Dos" go, although the name box read "Centro
    // Uno" at that moment.
    EXPECT_EQ(escalar(cuenta), QStringLiteral("1|1|1|1|1"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT ch FROM dividendos")), QStringLiteral("Centro Uno"));
    EXPECT_EQ(w->grilla->rowCount(), 1);
    // A centre of the same name as another: the rule sets stay the other's.
    b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Uno")});
    // CH3 was added behind the screen's back, so the grid must be filled again before its row can
    // be found.
    w->Llenar_datagrip();
    const auto items = w->grilla->findItems(QStringLiteral("CH3"), Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty());
    emit w->grilla->cellClicked(items.front()->row(), items.front()->column());
    menu(w, "eliminar_menu");
    // The counts match those before CH3 was added: its rows are gone, but the rule set under the
    // shared name still serves CH1.
    EXPECT_EQ(escalar(cuenta), QStringLiteral("1|1|1|1|1"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT grupo FROM grupos")), QStringLiteral("CH1"));
    // Again: no such centre any more.
    menu(w, "nuevo_menu");
    // A code typed into an empty entry is enough for a delete to be tried, without a row clicked
    // first.
    texto(w, 3)->setText(QStringLiteral("CH2"));
    menu(w, "eliminar_menu");
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral(" El Centro Hípico no existe"));
}

// The transfer: behind the installation's code, one row per centre however often it runs.
TEST_F(FormHipicos, TransferNeedsTheCodeAndNeverDuplicates)
{
    auto gestion = cargarGestion();
    cn->ejecutar(QStringLiteral("UPDATE grupos SET contacto = 'PEDRO' WHERE grupo = 'CH1'"));
    b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos"),
               .subgrupo = QStringLiteral("SG1")});
    b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres"),
               .subgrupo = QStringLiteral("SGX"),
               .otras = {{QStringLiteral("contacto"), QStringLiteral("JUAN")}}});
    // Ordered by code and read without a filter, so a centre sent twice would appear twice in the
    // text.
    const QString copias = QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT_WS(':', grupo, subgrupo, conexion) ORDER BY grupo) "
        "FROM centroshipicos");
    Form_Hipicos *w = abrirPantalla();
    EXPECT_TRUE(w->Command1->isVisibleTo(w));

    // No code configured: refused before anything is asked.
    w->Command1->click();
    // The confirming question comes first, and only after a yes is the absent code reported.
    EXPECT_EQ(guion->mensajes(), (QStringList{QString::fromUtf8(hipicos::PreguntaTransferir),
                                              QString::fromUtf8(hipicos::MsgSinCodigo)}));
    Ajustes::instancia().fijar(QStringLiteral("gestion/codigo_transferencia"),
                               QStringLiteral("Clave-9"));
    // No at the question, a wrong code, a cancelled box: nothing, silently.
    guion->limpiar();
    guion->responder(dialogos::Respuesta::No);
    w->Command1->click();
    // Differs from the configured code only in its first letter, so the comparison must respect
    // case.
    guion->escribir(QStringLiteral("clave-9"));
    w->Command1->click();
    guion->cancelarEntrada();
    w->Command1->click();
    // Three clicks give three confirming questions and nothing else; the box that asks for the
    // code is not counted among the messages.
    EXPECT_EQ(guion->mensajes().size(), 3);
    // GROUP_CONCAT over no rows gives NULL, so this says that the table of copies is still empty.
    EXPECT_TRUE(gestion->escalar(copias).esNulo());

    // The second round runs over the rows left by the first and must update them instead of adding
    // more.
    for (int vez = 0; vez < 2; ++vez) {
        guion->escribir(QStringLiteral("Clave-9"));
        w->Command1->click();
        EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Hipicos Transferidos con exito"));
    }
    // The last box is the success message and the one before it is the code entry, which has to
    // hide what is typed.
    EXPECT_TRUE(guion->cajas()[guion->cajas().size() - 2].oculto);
    // A transfer sends the name of the subgroup, "Grupo Uno" for CH2, where a save sends its code.
    // CH3, whose SGX is no known subgroup, shows its contact instead, and so does CH1.
    EXPECT_EQ(gestion->escalar(copias).aTexto(),
              QStringLiteral("CH1:PEDRO:enlace-7,CH2:Grupo Uno:enlace-7,CH3:JUAN:enlace-7"));
}

// A centre on the management server is this installation's only with its code and this
// installation's `conexion`: another installation's row with the same code is left as it is,
// and the message names the centre that was not sent.
TEST_F(FormHipicos, TransferLeavesAnotherInstallationsCentreAlone)
{
    auto gestion = cargarGestion();
    b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Segundo")});
    b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres")});
    // Puts a row straight into the management server's table, so the transfer finds copies that it
    // did not write itself.
    const auto fila = [&](const char *ch, const char *grupo, const char *conexion,
                          const char *estatus) {
        gestion->ejecutar(QStringLiteral("INSERT INTO centroshipicos (ch, grupo, conexion, "
                                         "estatus) VALUES (?, ?, ?, ?)"),
                          {QString::fromLatin1(ch), QString::fromLatin1(grupo),
                           QString::fromLatin1(conexion), QString::fromLatin1(estatus)});
    };
    fila("Centro Ajeno", "CH2", "OTRA-INSTALACION", "Inactivo");
    // This row carries the installation's own `conexion`, so it counts as CH1's copy: the transfer
    // must bring its old name and its Inactivo up to date, whereas the CH2 row above must keep
    // both.
    fila("Nombre Viejo", "CH1", "enlace-7", "Inactivo");
    Ajustes::instancia().fijar(QStringLiteral("gestion/codigo_transferencia"),
                               QStringLiteral("Clave-9"));
    Form_Hipicos *w = abrirPantalla();
    // Run twice, because the centre that was held back must be reported again and CH3, new in the
    // first round, must not be inserted a second time.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        guion->limpiar();
        guion->escribir(QStringLiteral("Clave-9"));
        w->Command1->click();
        ASSERT_NE(guion->ultima(), nullptr);
        // The success line is followed by the centres not sent, each as code and name. The name is
        // the local one, "Centro Segundo", not the one in the other installation's row.
        EXPECT_EQ(guion->ultima()->texto,
                  QStringLiteral("Hipicos Transferidos con exito\n\n")
                      + QString::fromUtf8(hipicos::MsgNoEnviados)
                      + QStringLiteral("\nCH2 (Centro Segundo)"));
        EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Exclamacion);
        // Sorting by code and then by `id_centro` would bring a second CH2 row to light next to
        // the foreign one.
        EXPECT_EQ(gestion->escalar(QStringLiteral(
                                       "SELECT GROUP_CONCAT(CONCAT_WS(':', grupo, ch, conexion, "
                                       "estatus) ORDER BY grupo, id_centro) FROM centroshipicos"))
                      .aTexto(),
                  QStringLiteral("CH1:Centro Uno:enlace-7:Activo,"
                                 "CH2:Centro Ajeno:OTRA-INSTALACION:Inactivo,"
                                 "CH3:Centro Tres:enlace-7:Activo"));
    }
}

// A transfer that cannot reach the management server says so, in the user's words.
TEST_F(FormHipicos, TransferToAnUnreachableServerSaysSo)
{
    Ajustes &a = Ajustes::instancia();
    a.fijar(QStringLiteral("gestion/codigo_transferencia"), QStringLiteral("Clave-9"));
    a.fijar(QStringLiteral("gestion/puerto"), puertoCerrado());
    Form_Hipicos *w = abrirPantalla();
    // The code is the right one, so the transfer gets past the code check and fails at the
    // connection.
    guion->escribir(QStringLiteral("Clave-9"));
    w->Command1->click();
    ASSERT_NE(guion->ultima(), nullptr);
    // The reason has the same wording as when the copy fails after a save; only the text before it
    // differs, and here the icon is the critical one because nothing was transferred.
    EXPECT_EQ(guion->ultima()->texto, QString::fromUtf8(hipicos::MsgTransferenciaFallida)
                                          + QStringLiteral("no se pudo conectar con el servidor."));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Critico);
}

// A "Supervisor" looks: no writes, no transfer, also when an action is called directly.
TEST_F(FormHipicos, SupervisorOnlyLooks)
{
    // Replaces the administrator's session from SetUp() before the screen is opened, since the
    // menus and the transfer button are checked straight after opening.
    sesion(QStringLiteral("sup"), QStringLiteral("Supervisor"));
    Form_Hipicos *w = abrirPantalla();
    for (const char *e : {"nuevo_menu", "guardar_menu", "modificar_menu", "eliminar_menu"})
        EXPECT_FALSE(control<QAction>(w, QLatin1String(e))->isEnabled()) << e;
    EXPECT_TRUE(control<QAction>(w, QStringLiteral("cancelar_menu"))->isEnabled());
    EXPECT_FALSE(w->Command1->isVisibleTo(w));
    // Showing a centre remains allowed, so the calls below have a real centre loaded that they
    // could change or delete.
    clicCentro(w, QStringLiteral("Centro Uno"));
    EXPECT_EQ(texto(w, 3)->text(), QStringLiteral("CH1"));
    texto(w, 1)->setText(QStringLiteral("OTRO"));
    // Called directly because a disabled QAction does not trigger; each method has to check the
    // role itself.
    w->modificar();
    w->Eliminar();
    w->transferir();
    // Exactly three refusals, one per call: neither the delete nor the transfer got as far as
    // asking its question.
    EXPECT_EQ(guion->mensajes(),
              QStringList(3, QStringLiteral(" Usted no posee acceso a esta parte del sistema")));
    // One centre with an empty contact reads "1"; had the edit been written, the text would be
    // "1OTRO".
    EXPECT_EQ(escalar(QStringLiteral("SELECT CONCAT(COUNT(*), MAX(contacto)) FROM grupos")),
              QStringLiteral("1"));
}

// The search box lists matching centres; Enter shows the first one found.
TEST_F(FormHipicos, SearchByTextAndSubgroup)
{
    b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos"),
               .subgrupo = QStringLiteral("SG1")});
    Form_Hipicos *w = abrirPantalla();
    // Finds "Centro Dos", so the search ignores case and matches inside the name. The grid follows
    // the text as it changes, with no key pressed.
    w->Text_Grupo->setText(QStringLiteral("DOS"));
    EXPECT_EQ(w->grilla->rowCount(), 1);
    EXPECT_EQ(w->codigoEncontrado(), QStringLiteral("CH2"));
    // Enter must load the same centre that codigoEncontrado() names.
    QTest::keyClick(w->Text_Grupo, Qt::Key_Return);
    EXPECT_EQ(texto(w, 3)->text(), QStringLiteral("CH2"));
    w->Text_Grupo->setText(QString());
    EXPECT_EQ(w->grilla->rowCount(), 2);
    // Qt sends textActivated for a user's choice and not when code sets the text, so the test
    // emits the signal itself.
    emit w->Combo1->textActivated(QStringLiteral("Uno"));
    EXPECT_EQ(w->grilla->rowCount(), 1);
    emit w->Combo1->textActivated(QStringLiteral("TODOS"));
    EXPECT_EQ(w->grilla->rowCount(), 2);
}

} // namespace
