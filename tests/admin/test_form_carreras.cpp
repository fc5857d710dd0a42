#include "form_carreras_prueba.h"

#include "admin/carreras.h"
#include "plataforma/odbc/error.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableWidget>

using admin::Form_Carreras;
using dialogos::Icono;

namespace {

QStringList columna(const QTableWidget *g, int c)
{
    QStringList t;
    for (int f = 0; f < g->rowCount(); ++f)
        t << (g->item(f, c) ? g->item(f, c)->text() : QString());
    return t;
}

} // namespace

class FormCarreras : public FormCarrerasPrueba
{
protected:
    void SetUp() override
    {
        FormCarrerasPrueba::SetUp();
        w = pantalla();
        ASSERT_NE(w, nullptr);
    }

    // The racecourse box gets the focus (which fills it) and takes a name.
    void elegirHipodromo(const QString &nombre)
    {
        w->Combo_Hipodromo->setFocus(Qt::TabFocusReason);
        w->Combo_Hipodromo->setEditText(nombre);
    }

    // Types a name into the name box and confirms it with Enter.
    void confirmarNombre(const QString &tecleado)
    {
        w->Text_Caballo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w->Text_Caballo, tecleado);
        QTest::keyClick(w->Text_Caballo, Qt::Key_Return);
    }

    // Enter in the selection box and in the number box, then the save button.
    void guardar()
    {
        QTest::keyClick(w->Text_nucab, Qt::Key_Return);
        ASSERT_TRUE(w->Boton_Aceptar->isEnabled());
        w->Boton_Aceptar->click();
    }

    struct Fila
    {
        int carrera;
        int nu;
        QString caballo;
        int hipodromo;
        friend bool operator==(const Fila &, const Fila &) = default;
    };
    std::vector<Fila> tarjeta()
    {
        std::vector<Fila> filas;
        const auto r = cn->consultar(QStringLiteral("SELECT carrera, nu_caballo, caballo, "
                                                    "id_hipodromo FROM carreras "
                                                    "ORDER BY id_carrera"));
        for (const auto &f : r.filas)
            filas.push_back({int(f[0].aEntero()), int(f[1].aEntero()), f[2].aTexto(),
                             int(f[3].aEntero())});
        return filas;
    }

    Form_Carreras *w = nullptr;
};

TEST_F(FormCarreras, OpensOnTodayWithTheSaveAndDeleteButtonsOff)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("IINGRESO DE CARRERAS"));
    EXPECT_EQ(w->DTPicker1->date(), Hoy);
    EXPECT_EQ(w->DTPicker2->date(), Hoy);
    EXPECT_FALSE(w->Boton_Aceptar->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());
    elegirHipodromo({});
    EXPECT_EQ(w->Combo_Hipodromo->count(), 2);
    EXPECT_EQ(w->Combo_Hipodromo->itemText(1), QStringLiteral("Valencia"));
}

// A card typed horse by horse is saved in the order of entry, numbered from 1 per race,
// listed in the list area and read back race by race.
TEST_F(FormCarreras, EnteredCardIsSavedNumberedAndListedBack)
{
    cn->ejecutar(QStringLiteral("INSERT INTO caballos (nombre) VALUES ('RELAMPAGO AZUL')"));
    elegirHipodromo(QStringLiteral("Valencia"));
    w->Combo_Carreras->setEditText(QStringLiteral("3"));

    // A new name: the filter upper-cases it and the number starts at 1.
    confirmarNombre(QStringLiteral("rayo"));
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("RAYO"));
    EXPECT_EQ(w->Text_nucab->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text_CaballoSel);
    EXPECT_TRUE(w->Command1->isEnabled());
    QTest::keyClick(w->Text_CaballoSel, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w->Text_nucab);
    guardar();

    // Part of a catalogue name selects the longer name.
    confirmarNombre(QStringLiteral("relamp"));
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("RELAMPAGO AZUL"));
    EXPECT_EQ(w->Text_nucab->text(), QStringLiteral("2"));
    guardar();

    // Another race restarts the numbering.
    w->Combo_Carreras->setEditText(QStringLiteral("4"));
    EXPECT_TRUE(w->Text_nucab->text().isEmpty());
    confirmarNombre(QStringLiteral("centella"));
    guardar();

    EXPECT_EQ(tarjeta(), (std::vector<Fila>{{3, 1, QStringLiteral("RAYO"), Valencia},
                                           {3, 2, QStringLiteral("RELAMPAGO AZUL"), Valencia},
                                           {4, 1, QStringLiteral("CENTELLA"), Valencia}}));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE fecha = ? "
                                    "AND apuesta_max_win = 750 AND retirado = 0 AND venta = 0"),
                     {Hoy}),
              3);
    // Each name stands once in the catalogue.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM caballos")), 3);
    EXPECT_TRUE(guion->cajas().empty());

    // The list shows the race last saved; race 3 chosen from the list, with its numbers.
    EXPECT_EQ(w->Combo_Carreras2->currentText(), QStringLiteral("4"));
    EXPECT_EQ(columna(w->DataGrid_Carrera2, 2), QStringList{QStringLiteral("CENTELLA")});
    EXPECT_TRUE(w->DataGrid_Carrera2->isColumnHidden(0));
    b->carrera({.fecha = Hoy, .carrera = 3, .id_hipodromo = Rinconada, .caballos = 2});
    w->Combo_Carreras2->setCurrentIndex(2);
    emit w->Combo_Carreras2->activated(2);
    EXPECT_EQ(columna(w->DataGrid_Carrera2, 1), (QStringList{"1", "2"}));
    EXPECT_EQ(columna(w->DataGrid_Carrera2, 2),
              (QStringList{QStringLiteral("RAYO"), QStringLiteral("RELAMPAGO AZUL")}));
    // Typed, the race lists every racecourse.
    w->Combo_Carreras2->setEditText(QString());
    w->Combo_Carreras2->setEditText(QStringLiteral("3"));
    EXPECT_EQ(w->DataGrid_Carrera2->rowCount(), 4);

    // Deleting the race removes only the racecourse's horses.
    w->Command6->click();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE carrera = 3")), 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE id_hipodromo = ?"),
                     {Valencia}),
              1);
}

// A save with a box that does not hold what the card needs writes nothing and says why.
TEST_F(FormCarreras, SaveRefusesWhatTheCardCannotHold)
{
    struct Caso
    {
        const char *hipodromo;
        const char *carrera;
        const char *caballo;
        const char *numero;
        const char *mensaje;
    };
    const Caso casos[] = {
        {"", "1", "RAYO", "1", "Debe seleccionar un hipodromo"},
        {"Maracaibo", "1", "RAYO", "1", "Debe seleccionar un hipodromo"},
        {"Valencia", "uno", "RAYO", "1", "La carrera debe ser un número entero mayor que cero"},
        {"Valencia", "0", "RAYO", "1", "La carrera debe ser un número entero mayor que cero"},
        {"Valencia", "1", " ", "1", "Debe indicar el nombre del caballo"},
        {"Valencia", "1", "RAYO", "2b",
         "El número del caballo debe ser un número entero mayor que cero"},
        {"Valencia", "1", "RAYO", "99999999999",
         "El número del caballo debe ser un número entero mayor que cero"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        guion->limpiar();
        elegirHipodromo(QString::fromUtf8(c.hipodromo));
        w->Combo_Carreras->setEditText(QString::fromUtf8(c.carrera));
        w->Text_CaballoSel->setText(QString::fromUtf8(c.caballo));
        w->Text_nucab->setText(QString::fromUtf8(c.numero));
        guardar();
        ASSERT_NE(guion->ultima(), nullptr);
        EXPECT_EQ(guion->ultima()->texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(guion->ultima()->icono, Icono::Critico);
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Verifique e intente nuevamente"));
        EXPECT_FALSE(w->Boton_Aceptar->isEnabled());
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM carreras")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM caballos")), 0);
}

// A race holds each horse number once per racecourse: a second horse typed with a number
// the race already has is refused and nothing of it is written.
TEST_F(FormCarreras, ANumberTheRaceHoldsIsRefused)
{
    elegirHipodromo(QStringLiteral("Valencia"));
    w->Combo_Carreras->setEditText(QStringLiteral("3"));
    confirmarNombre(QStringLiteral("rayo"));
    guardar();
    confirmarNombre(QStringLiteral("trueno"));
    w->Text_nucab->setText(QStringLiteral("1"));
    guardar();
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("EL NUMERO DE CABALLO YA EXISTE EN LA CARRERA"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Critico);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM caballos WHERE nombre = 'TRUENO'")), 0);

    // The same number in another race or at another racecourse is another horse.
    guion->limpiar();
    confirmarNombre(QStringLiteral("trueno"));
    w->Text_nucab->setText(QStringLiteral("1"));
    elegirHipodromo(QStringLiteral("La Rinconada"));
    guardar();
    w->Combo_Carreras->setEditText(QStringLiteral("4"));
    confirmarNombre(QStringLiteral("centella"));
    w->Text_nucab->setText(QStringLiteral("1"));
    elegirHipodromo(QStringLiteral("Valencia"));
    guardar();
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(tarjeta(), (std::vector<Fila>{{3, 1, QStringLiteral("RAYO"), Valencia},
                                           {3, 1, QStringLiteral("TRUENO"), Rinconada},
                                           {4, 1, QStringLiteral("CENTELLA"), Valencia}}));
    // The store itself refuses a second number 1 in race 3 at Valencia.
    EXPECT_THROW(b->carrera({.fecha = Hoy, .carrera = 3, .id_hipodromo = Valencia,
                             .caballos = 1}),
                 odbc::ErrorBD);
}

// The name search takes the typed text literally; the grid's click and heading pick a name.
TEST_F(FormCarreras, SearchListsTheNamesThatContainTheTextLiterally)
{
    const QStringList catalogo{QStringLiteral("RAYO"), QStringLiteral("RAYO_X"),
                               QStringLiteral("RA%YO"), QStringLiteral("CENTELLA"),
                               QStringLiteral("PEÑA!")};
    for (const QString &n : catalogo)
        cn->ejecutar(QStringLiteral("INSERT INTO caballos (nombre) VALUES (?)"), {n});
    struct Caso
    {
        const char *texto;
        QStringList nombres;
    };
    const Caso casos[] = {
        {"AYO", {QStringLiteral("RAYO"), QStringLiteral("RAYO_X")}},
        {"", catalogo},
        {"_", {QStringLiteral("RAYO_X")}},
        {"%", {QStringLiteral("RA%YO")}},
        {"A%Y", {QStringLiteral("RA%YO")}},
        {"!", {QStringLiteral("PEÑA!")}},
        {"ZZ", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        w->Text_Caballo->setText(QString::fromUtf8(c.texto));
        QStringList vistos = columna(w->DataGrid_Carrera, 0);
        vistos.sort();
        QStringList esperados = c.nombres;
        esperados.sort();
        EXPECT_EQ(vistos, esperados);
    }
    EXPECT_EQ(w->DataGrid_Carrera->horizontalHeaderItem(0)->text(), QStringLiteral(" CABALLO "));

    // A click on a name selects it; a click on the heading takes the current cell.
    w->Text_Caballo->setText(QStringLiteral("CENTE"));
    w->DataGrid_Carrera->setCurrentCell(0, 0);
    emit w->DataGrid_Carrera->cellClicked(0, 0);
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("CENTELLA"));
    EXPECT_EQ(QApplication::focusWidget(), w->Text_CaballoSel);
    w->Text_Caballo->setText(QStringLiteral("ZZ"));
    w->Text_Caballo->setFocus(Qt::TabFocusReason);
    emit w->DataGrid_Carrera->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("ZZ"));
}

// The catalogue delete removes exactly the name in the selection box.
TEST_F(FormCarreras, CatalogueDeleteRemovesExactlyTheNamedHorse)
{
    struct Caso
    {
        const char *nombre;
        QStringList quedan; // sorted
        bool borrado;
    };
    const QStringList catalogo{QStringLiteral("PENA"), QStringLiteral("PEÑA"),
                               QStringLiteral("RA%YO"), QStringLiteral("RAYO"),
                               QStringLiteral("RAYO_X")};
    const Caso casos[] = {
        {"RA%YO", {"PENA", "PEÑA", "RAYO", "RAYO_X"}, true},
        {"RA%", catalogo, false},
        {"RAY_", catalogo, false},
        {"rayo", catalogo, false},
        {"PENA", {"PEÑA", "RA%YO", "RAYO", "RAYO_X"}, true},
        {"", catalogo, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM caballos"));
        for (const QString &n : catalogo)
            cn->ejecutar(QStringLiteral("INSERT INTO caballos (nombre) VALUES (?)"), {n});
        guion->limpiar();
        w->Text_CaballoSel->setText(QString::fromUtf8(c.nombre));
        w->Command1->setEnabled(true);
        w->Command1->click();
        QStringList quedan;
        for (const auto &f : cn->consultar(QStringLiteral("SELECT nombre FROM caballos")).filas)
            quedan << f[0].aTexto();
        quedan.sort();
        EXPECT_EQ(quedan, c.quedan);
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Mantenimiento de Caballos"));
        EXPECT_EQ(guion->ultima()->texto,
                  c.borrado ? QStringLiteral("Caballo Eliminado con Exito")
                            : QStringLiteral("No existe en el catálogo un caballo con ese "
                                             "nombre"));
        EXPECT_TRUE(w->Text_Caballo->text().isEmpty());
    }
}

// Only the levels of the menu entry write through the screen.
TEST_F(FormCarreras, OtherLevelsAreRefusedWhereTheWriteRuns)
{
    b->carrera({.fecha = Hoy.addDays(-3), .carrera = 1, .caballos = 2});
    cn->ejecutar(QStringLiteral("INSERT INTO caballos (nombre) VALUES ('RAYO')"));
    Sesion::actual().Sesion_nivel = QStringLiteral("Supervisor");
    w->Text_CaballoSel->setText(QStringLiteral("RAYO"));
    w->Command1->setEnabled(true);
    for (CommandButton *boton : {w->Command1, w->Command3, w->Command2}) {
        guion->limpiar();
        boton->click();
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->ultima()->texto,
                  QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
    }
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM carreras")), 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM caballos")), 1);
}
