// With printing off (a new installation's setting) every ticket-printer button, picture and
// menu entry of every board says so and reads, settles, writes and prints nothing.
#include "tablero_prueba.h"

#include <QComboBox>
#include <QDateEdit>

#include <cctype>
#include <string>

using subasta::Form_Subasta;

namespace {

const QString Apagada = QStringLiteral(
    "La impresión está desactivada: no se liquidó ni se imprimió nada. Actívela en la "
    "configuración de impresión y vuelva a intentarlo.");

enum class Control { Boton, Imagen, Menu };

struct Caso
{
    const char *pantalla;
    int subastas;
    const char *nombre;
    const char *marco = "reporte_menu"; // the menu entry that shows its frame
    Control control = Control::Boton;
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.pantalla << ' ' << c.nombre;
}

const Caso Casos[] = {
    // Two tables: "Completo" and "Resumido" of each table, "Tickets", the day and "Imp".
    {"Form_Subasta_2T", 2, "Command6"},
    {"Form_Subasta_2T", 2, "Command_rpt_resumido"},
    {"Form_Subasta_2T", 2, "Command10"},
    {"Form_Subasta_2T", 2, "Command8"},
    {"Form_Subasta_2T", 2, "Command7"},
    {"Form_Subasta_2T", 2, "Command9"},
    {"Form_Subasta_2T", 2, "Command4", "rpt_dia"},
    {"Form_Subasta_2T", 2, "Command5", "rpt_dia"},
    {"Form_Subasta_2T", 2, "Image3", "reporte_menu", Control::Imagen},
    // 800x600: "Rpt Por Tickera TG/TP", "Tickets TG/TP", the day and the icon.
    {"Form_Subasta_2T_800", 2, "Command6"},
    {"Form_Subasta_2T_800", 2, "Command8"},
    {"Form_Subasta_2T_800", 2, "Command7"},
    {"Form_Subasta_2T_800", 2, "Command9"},
    {"Form_Subasta_2T_800", 2, "Command4", "rpt_dia"},
    {"Form_Subasta_2T_800", 2, "Command5", "rpt_dia"},
    {"Form_Subasta_2T_800", 2, "Image3", "reporte_menu", Control::Imagen},
    // Three tandas: each table's reports, "A Repartir" and tickets, and the day's.
    {"Form_Subasta_3T", 3, "Command6"},
    {"Form_Subasta_3T", 3, "Command_rpt_resumido"},
    {"Form_Subasta_3T", 3, "Command10"},
    {"Form_Subasta_3T", 3, "Command11"},
    {"Form_Subasta_3T", 3, "Command8"},
    {"Form_Subasta_3T", 3, "Command4"},
    {"Form_Subasta_3T", 3, "Command7"},
    {"Form_Subasta_3T", 3, "Command5"},
    {"Form_Subasta_3T", 3, "Command13", "rpt_dia"},
    {"Form_Subasta_3T", 3, "Command14", "rpt_dia"},
    {"Form_Subasta_3T", 3, "Command15", "rpt_dia"},
    {"Form_Subasta_3T", 3, "Command9", "rpt_dia"},
    // Four tandas: "Rpt Por Tickera", "Rpt Por Tickera Resumido", "Tickets Clientes".
    {"Form_Subasta_4T", 4, "Command4"},
    {"Form_Subasta_4T", 4, "Command6"},
    {"Form_Subasta_4T", 4, "Command7"},
    // Five tandas: "Rpt Por Tickera", "Resumido Con/sin Totales", "A Repartir", "Rpt
    // Tickets", "Tickets Clientes" (F7) and the day's.
    {"Form_Subasta_5T", 5, "Command6"},
    {"Form_Subasta_5T", 5, "Command4"},
    {"Form_Subasta_5T", 5, "Command5"},
    {"Form_Subasta_5T", 5, "Command8"},
    {"Form_Subasta_5T", 5, "Command7"},
    {"Form_Subasta_5T", 5, "tc_menu", "reporte_menu", Control::Menu},
    {"Form_Subasta_5T", 5, "Command9", "rpt_dia"},
    {"Form_Subasta_5T", 5, "Command10", "rpt_dia"},
    // International: each table's reports, "Tickets TG/TP", the day's and the icon.
    {"Form_SubastaINT_2T", 10, "Command6"},
    {"Form_SubastaINT_2T", 10, "Command10"},
    {"Form_SubastaINT_2T", 10, "Command_rpt_resumido"},
    {"Form_SubastaINT_2T", 10, "Command8"},
    {"Form_SubastaINT_2T", 10, "Command7"},
    {"Form_SubastaINT_2T", 10, "Command9"},
    {"Form_SubastaINT_2T", 10, "Command4", "rpt_dia"},
    {"Form_SubastaINT_2T", 10, "Command5", "rpt_dia"},
    {"Form_SubastaINT_2T", 10, "Image3", "reporte_menu", Control::Imagen},
};

class TicketeraApagada : public ImpresorasPrueba, public ::testing::WithParamInterface<Caso>
{};

} // namespace

// Race 3, the current one, sold in every tanda of both tables with the house holding the
// winner: a settlement would write its house amounts and pots, "A Repartir" would clear them.
TEST_P(TicketeraApagada, DiceQueEstaDesactivadaYNoHaceNada)
{
    const Caso &c = GetParam();
    centro(QStringLiteral("subastas"), c.subastas);
    Sesion::actual().Abrir_Configuracion();
    cn->ejecutar(QStringLiteral(
        "UPDATE carreras_remate SET porcentaje = 10, win = 2, pote = 300, pote2 = 80, "
        "tabla1 = 100 * nu_caballo, mesa1 = IF(nu_caballo = 2, 'casa', 'jose'), "
        "tabla2 = 50, mesa2 = 'ana', tabla3 = 40, mesa3 = IF(nu_caballo = 2, 'casa', 'luis'), "
        "tabla4 = 20, mesa4 = 'ana', tabla5 = 10, mesa5 = 'pedro' WHERE carrera = 3"));
    Form_Subasta *w = abrir(QString::fromLatin1(c.pantalla));
    ASSERT_NE(w, nullptr);
    menu(w, c.marco);
    for (auto *d : w->findChildren<QDateEdit *>())
        d->setDate(QDate(2026, 12, 5));
    if (auto *carreras = w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras")))
        carreras->setEditText(QStringLiteral("03"));
    const QString filas = instantanea();
    const QString pote = caja(w, QStringLiteral("Text_Pote"))->text();
    CanalImpresion::actual().Impresion_activa = 0;
    guion->limpiar();
    impresoras->limpiar();

    switch (c.control) {
    case Control::Boton: {
        auto *b = w->findChild<QPushButton *>(QLatin1String(c.nombre));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        b->click();
        break;
    }
    case Control::Imagen: {
        auto *icono = w->findChild<QWidget *>(QLatin1String(c.nombre));
        ASSERT_NE(icono, nullptr);
        ASSERT_NE(icono->findChild<Pulsable *>(), nullptr);
        emit icono->findChild<Pulsable *>()->Click();
        break;
    }
    case Control::Menu:
        menu(w, c.nombre);
        break;
    }

    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, Apagada);
    EXPECT_EQ(guion->cajas()[0].icono, dialogos::Icono::Informacion);
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    EXPECT_TRUE(impresoras->paginas.isEmpty());
    EXPECT_EQ(instantanea(), filas);
    EXPECT_EQ(caja(w, QStringLiteral("Text_Pote"))->text(), pote);
}

INSTANTIATE_TEST_SUITE_P(Tableros, TicketeraApagada, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             std::string n = std::string(i.param.pantalla).substr(12) + '_'
                                             + i.param.nombre;
                             for (char &ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });
