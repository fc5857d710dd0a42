#include "reportes/reportes_prueba.h"

#include "core/reportes_visor.h"
#include "taquilla/herramientas_boleto.h"

#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using reportes::PantallaReporte;

namespace {

const QString kNoHay = QStringLiteral("No se encontro Ningun registro");
const QString kFechaPosterior =
    QStringLiteral(" La fecha debe ser menor ó igual a las ventas registradas");
const QString kRango = QStringLiteral("DEBE INGRESAR EL RANGO DE LAS CARRRERAS");

} // namespace

// Tickets of three centres: the operating day (16 December) live, 14 and 15 December in the
// history. The login taq1 sells at "Centro Uno" (CH1) and at "Centro Dos" (CH2). A Ganadores
// unit is worth 10.
class ResultadosBD : public ReportesBD
{
protected:
    void SetUp() override
    {
        ReportesBD::SetUp();
        const QDate d14(2026, 12, 14), d15(2026, 12, 15);
        // grupo, login, fecha, carrera, units, estatus, cobrado
        const odbc::Parametros ganadores[] = {
            {"CH1", "taq1", hoy, 1, 100, 0, 0}, {"CH1", "taq1", hoy, 1, 30, 2, 300},
            {"CH1", "taq1", hoy, 2, 20, 1, 100}, {"CH1", "taq2", hoy, 2, 10, 3, 50},
            {"CH2", "taq1", hoy, 1, 10, 4, 40},  {"CH3", "taq3", hoy, 3, 5, 0, 0},
            {"CH1", "taq1", d15, 1, 12, 0, 0},   {"CH1", "taq1", d15, 1, 8, 2, 200},
            {"CH2", "taq1", d15, 2, 4, 1, 60},   {"CH3", "taq3", d15, 5, 6, 4, 30},
            {"CH1", "taq2", d14, 1, 3, 2, 25},
        };
        for (const auto &b : ganadores) {
            boleto(b[2].aFecha() == hoy ? QStringLiteral("ma_principal")
                                        : QStringLiteral("ventas_ganadores"),
                   QStringLiteral("ganadores"), b);
        }
        // Tabla Fija stakes are money.
        const odbc::Parametros tablas[] = {
            {"CH1", "taq1", hoy, 1, 400, 0, 0}, {"CH1", "taq1", hoy, 2, 100, 2, 250},
            {"CH1", "taq2", hoy, 1, 50, 4, 80}, {"CH2", "taq1", hoy, 1, 60, 3, 60},
            {"CH2", "taq5", d15, 1, 70, 1, 20},
        };
        for (const auto &b : tablas) {
            boleto(b[2].aFecha() == hoy ? QStringLiteral("tablafija") : QStringLiteral("ventas_tf"),
                   QStringLiteral("monto"), b);
        }
    }

    void boleto(const QString &tabla, const QString &apuesta, const odbc::Parametros &b)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO %1 (grupo, ch, fecha, carrera, %2, estatus, "
                                    "cobrado) VALUES (?, ?, ?, ?, ?, ?, ?)")
                         .arg(tabla, apuesta),
                     b);
    }

    // ch|fecha|taquilla|jugado|cobrado|monto_porpagar|total, in staging order.
    QStringList taquillas()
    {
        return filasDe(QStringLiteral("SELECT ch, fecha, taquilla, jugado, cobrado, "
                                      "monto_porpagar, total FROM rpt_resultadostaqs ORDER BY id"));
    }

    // ch|fecha|carrera|jugado|cobrado|monto_porpagar|total, in staging order.
    QStringList carreras()
    {
        return filasDe(QStringLiteral("SELECT ch, fecha, carrera, jugado, cobrado, "
                                      "monto_porpagar, total FROM rpt_resultadoscarreras "
                                      "ORDER BY id"));
    }

    static QComboBox *combo(PantallaReporte *p, const char *nombre)
    {
        return p->findChild<QComboBox *>(QString::fromLatin1(nombre));
    }

    // A run as the user makes it: the level, the screen, its dates, the list's text (null:
    // left alone), the race range (null: left empty) and the button.
    struct Pedido
    {
        const char *pantalla;
        const char *nivel;
        const char *lista;
        QDate desde, hasta;
        const char *boton;
        const char *inicial = nullptr;
        const char *final_ = nullptr;
    };
    PantallaReporte *correr(const Pedido &c)
    {
        nivel(QString::fromLatin1(c.nivel));
        PantallaReporte *p = abrir(QString::fromLatin1(c.pantalla));
        if (!p)
            return nullptr;
        fechas(p, c.desde, c.hasta);
        if (c.lista && !p->lista()->isHidden())
            elegir(p, QString::fromUtf8(c.lista));
        if (c.inicial) {
            combo(p, "Combo1")->setEditText(QString::fromLatin1(c.inicial));
            combo(p, "Combo2")->setEditText(QString::fromLatin1(c.final_));
        }
        dlg().limpiar();
        p->boton(QString::fromLatin1(c.boton))->click();
        return p;
    }

    // The report number the print button hands to the viewer.
    static int reporte(PantallaReporte *p)
    {
        visores::Reporte_numero = 0;
        p->boton_Impresion()->click();
        pantallas::descargar(QStringLiteral("RPT_Diario_WIN"));
        return visores::Reporte_numero;
    }
};

// The window balances of one day and of a period, Ganadores and Tabla Fija: a login's paid and
// owed sums at the centre of its sales, "TODOS" and an empty list over every centre the level
// reaches, one row per centre, login and day, a period across the operating date.
TEST_F(ResultadosBD, WindowBalancesByScreenLevelAndPeriod)
{
    const QDate d14(2026, 12, 14), d15(2026, 12, 15), d17(2026, 12, 17);
    const struct
    {
        const char *nombre;
        Pedido pedido;
        QStringList filas;
    } casos[] = {
        {"one centre: taq1's owed sum at Centro Dos stays out",
         {"Form_RPT_CuadreTaqWIn", "Administrador", "Centro Uno", hoy, hoy, "Boton_Procesar"},
         {"Centro Uno|16-12-2026|taq1|1500|300|100|1100", "Centro Uno|16-12-2026|taq2|100|50|0|50"}},
        {"TODOS: every login of every centre, the login of two centres twice",
         {"Form_RPT_CuadreTaqWIn", "Supervisor", "TODOS", hoy, hoy, "Boton_Procesar"},
         {"Centro Uno|16-12-2026|taq1|1500|300|100|1100", "Centro Uno|16-12-2026|taq2|100|50|0|50",
          "Centro Dos|16-12-2026|taq1|100|0|40|60", "Centro Tres|16-12-2026|taq3|50|0|0|50"}},
        {"Socio with an empty list: its subgroup",
         {"Form_RPT_CuadreTaqWIn", "Socio", "", hoy, hoy, "Boton_Procesar"},
         {"Centro Uno|16-12-2026|taq1|1500|300|100|1100", "Centro Uno|16-12-2026|taq2|100|50|0|50",
          "Centro Tres|16-12-2026|taq3|50|0|0|50"}},
        {"Socio typing a centre of another subgroup",
         {"Form_RPT_CuadreTaqWIn", "Socio", "Centro Dos", hoy, hoy, "Boton_Procesar"},
         {}},
        {"a name that is no centre",
         {"Form_RPT_CuadreTaqWIn", "Administrador", "Nada", hoy, hoy, "Boton_Procesar"},
         {}},
        {"Gerente, an earlier day: its own centre from the history",
         {"Form_RPT_CuadreTaqWIn", "Gerente", nullptr, d15, d15, "Boton_Procesar"},
         {"Centro Uno|15-12-2026|taq1|200|200|0|0"}},
        {"a period across the operating date",
         {"Form_RPt_TaqS", "Administrador", "Centro Uno", d14, hoy, "Boton_Procesar"},
         {"Centro Uno|14-12-2026|taq2|30|25|0|5", "Centro Uno|15-12-2026|taq1|200|200|0|0",
          "Centro Uno|16-12-2026|taq1|1500|300|100|1100", "Centro Uno|16-12-2026|taq2|100|50|0|50"}},
        {"a period from the operating date to a later day",
         {"Form_RPt_TaqS", "Administrador", "Centro Tres", hoy, d17, "Boton_Procesar"},
         {"Centro Tres|16-12-2026|taq3|50|0|0|50"}},
        {"a period that ends before it starts",
         {"Form_RPt_TaqS", "Administrador", "Centro Uno", d15, d14, "Boton_Procesar"},
         {}},
        {"Tabla Fija: money stakes, a prize owed over the sale",
         {"Form_RPT_CuadreTaqTF", "AdminTF", "Centro Uno", hoy, hoy, "Boton_Procesar"},
         {"Centro Uno|16-12-2026|taq1|500|250|0|250", "Centro Uno|16-12-2026|taq2|50|0|80|-30"}},
        {"Tabla Fija, an earlier day from the history",
         {"Form_RPT_CuadreTaqTF", "Administrador", "Centro Dos", d15, d15, "Boton_Procesar"},
         {"Centro Dos|15-12-2026|taq5|70|0|20|50"}},
    };
    const QHash<QString, int> numeros = {{QStringLiteral("Form_RPT_CuadreTaqWIn"), 18},
                                         {QStringLiteral("Form_RPt_TaqS"), 40},
                                         {QStringLiteral("Form_RPT_CuadreTaqTF"), 20}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        PantallaReporte *p = correr(c.pedido);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(taquillas(), c.filas);
        EXPECT_EQ(p->boton_Impresion()->isHidden(), c.filas.isEmpty());
        if (c.filas.isEmpty())
            EXPECT_EQ(dlg().mensajes(), QStringList{kNoHay});
        else
            EXPECT_EQ(reporte(p), numeros.value(QString::fromLatin1(c.pedido.pantalla)));
    }
}

// The results by race: one centre, "TODOS" with a race range summed over every centre, no
// centre over the level's reach, the own centre, the subgroup variant per centre and race, and
// Tabla Fija per centre; the print number each leaves.
TEST_F(ResultadosBD, ResultsByRaceByScreenLevelAndButton)
{
    const QDate d15(2026, 12, 15);
    const struct
    {
        const char *nombre;
        Pedido pedido;
        QStringList filas;
        int reporte;
    } casos[] = {
        {"one centre",
         {"Form_ResultadosCarreras_WIN", "Administrador", "Centro Uno", hoy, hoy, "Boton_procesar"},
         {"Centro Uno|16-12-2026|1|1300|300|0|1000", "Centro Uno|16-12-2026|2|300|50|100|150"},
         7},
        {"TODOS typed with a race range: every centre summed per race",
         {"Form_ResultadosCarreras_WIN", "Administrador", "TODOS", hoy, hoy, "Boton_procesar",
          "01", "02"},
         {"TODOS LOS CENTROS|16-12-2026|1|1400|300|40|1060",
          "TODOS LOS CENTROS|16-12-2026|2|300|50|100|150"},
         7},
        {"Socio with an empty list: its subgroup summed per race",
         {"Form_ResultadosCarreras_WIN", "Socio", "", hoy, hoy, "Boton_procesar"},
         {"Norte|16-12-2026|1|1300|300|0|1000", "Norte|16-12-2026|2|300|50|100|150",
          "Norte|16-12-2026|3|50|0|0|50"},
         7},
        {"a name that is no centre: every centre and race",
         {"Form_ResultadosCarreras_WIN", "Administrador", "Nada", d15, d15, "Boton_procesar"},
         {"TODOS LOS CENTROS|15-12-2026|1|200|200|0|0",
          "TODOS LOS CENTROS|15-12-2026|2|40|0|60|-20",
          "TODOS LOS CENTROS|15-12-2026|5|60|0|30|30"},
         7},
        {"Gerente: its own centre, no range",
         {"Form_ResultadosCarreras_WIN", "Gerente", nullptr, d15, d15, "Boton_procesar"},
         {"Centro Uno|15-12-2026|1|200|200|0|0"},
         7},
        {"the subgroup variant: Socio's centres per race, every prize, nothing owed",
         {"Form_ResultadosCarreras_WIN", "Socio", nullptr, d15, d15, "Command3", "01", "05"},
         {"Centro Uno|2026-12-15|1|200|200|0|0", "Centro Tres|2026-12-15|5|60|30|0|30"},
         34},
        {"the subgroup variant of an administrator: every centre per race",
         {"Form_ResultadosCarreras_WIN", "Administrador", "TODOS", hoy, hoy, "Command3", "01",
          "16"},
         {"Centro Dos|2026-12-16|1|100|40|0|60", "Centro Uno|2026-12-16|1|1300|300|0|1000",
          "Centro Uno|2026-12-16|2|300|150|0|150", "Centro Tres|2026-12-16|3|50|0|0|50"},
         34},
        {"Tabla Fija, one centre: a race whose prizes exceed its sales",
         {"Form_ResultadosCarreras_TF", "AdminTF", "Centro Uno", hoy, hoy, "Boton_procesar"},
         {"Centro Uno|16-12-2026|1|450|0|80|370", "Centro Uno|16-12-2026|2|100|250|0|-150"},
         21},
        {"Tabla Fija, TODOS: every centre, each under its name",
         {"Form_ResultadosCarreras_TF", "Administrador", "TODOS", hoy, hoy, "Boton_procesar"},
         {"Centro Dos|16-12-2026|1|60|60|0|0", "Centro Uno|16-12-2026|1|450|0|80|370",
          "Centro Uno|16-12-2026|2|100|250|0|-150"},
         21},
        {"Tabla Fija, an empty list: the own centre",
         {"Form_ResultadosCarreras_TF", "Supervisor", "", d15, d15, "Boton_procesar"},
         {},
         0},
        {"Tabla Fija, an earlier day",
         {"Form_ResultadosCarreras_TF", "Administrador", "Centro Dos", d15, d15, "Boton_procesar"},
         {"Centro Dos|15-12-2026|1|70|0|20|50"},
         21},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        PantallaReporte *p = correr(c.pedido);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(carreras(), c.filas);
        EXPECT_EQ(p->boton_Impresion()->isHidden(), c.filas.isEmpty());
        if (c.filas.isEmpty())
            EXPECT_EQ(dlg().mensajes(), QStringList{kNoHay});
        else
            EXPECT_EQ(reporte(p), c.reporte);
    }
}

// The session's reduction lowers the Ganadores amounts of both reports by its per cent: every
// amount of a race; of a window, all but what is owed.
TEST_F(ResultadosBD, TheReductionOfTheGanadoresReports)
{
    s.Grupo_hdp = 1;
    s.Grupo_por_hdp = 10;
    s.Grupo_hdp_grupo = QStringLiteral("CH1");
    correr({"Form_RPT_CuadreTaqWIn", "Administrador", "Centro Uno", hoy, hoy, "Boton_Procesar"});
    EXPECT_EQ(taquillas(), (QStringList{"Centro Uno|16-12-2026|taq1|1350|270|100|990",
                                        "Centro Uno|16-12-2026|taq2|90|45|0|45"}));
    correr({"Form_ResultadosCarreras_WIN", "Administrador", "Centro Uno", hoy, hoy,
            "Boton_procesar"});
    EXPECT_EQ(carreras(), (QStringList{"Centro Uno|16-12-2026|1|1170|270|0|900",
                                       "Centro Uno|16-12-2026|2|270|45|90|135"}));
    // Tabla Fija is never lowered.
    correr({"Form_RPT_CuadreTaqTF", "Administrador", "Centro Dos", hoy, hoy, "Boton_Procesar"});
    EXPECT_EQ(taquillas(), QStringList{"Centro Dos|16-12-2026|taq1|60|60|0|0"});
}

// The reduction a general report takes from the centre it names lowers that centre's figures
// only: another centre's window balance or race results, alone or beside it, stay whole.
TEST_F(ResultadosBD, TheReductionOfANamedCentreLowersOnlyThatCentre)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET hdp = 1, por_hdp = 10 WHERE grupo = 'CH1'"));
    s.Abrir_Grupos();
    correr({"Form_ReporteGeneral", "Administrador", "Centro Uno", hoy, hoy, "Boton_procesar"});
    ASSERT_EQ(s.Grupo_hdp, 1);

    correr({"Form_RPT_CuadreTaqWIn", "Administrador", "Centro Dos", hoy, hoy, "Boton_Procesar"});
    EXPECT_EQ(taquillas(), QStringList{"Centro Dos|16-12-2026|taq1|100|0|40|60"});
    correr({"Form_RPT_CuadreTaqWIn", "Administrador", "TODOS", hoy, hoy, "Boton_Procesar"});
    EXPECT_EQ(taquillas(), (QStringList{"Centro Uno|16-12-2026|taq1|1350|270|100|990",
                                        "Centro Uno|16-12-2026|taq2|90|45|0|45",
                                        "Centro Dos|16-12-2026|taq1|100|0|40|60",
                                        "Centro Tres|16-12-2026|taq3|50|0|0|50"}));
    correr({"Form_ResultadosCarreras_WIN", "Administrador", "Centro Dos", hoy, hoy,
            "Boton_procesar"});
    EXPECT_EQ(carreras(), QStringList{"Centro Dos|16-12-2026|1|100|0|40|60"});
    correr({"Form_ResultadosCarreras_WIN", "Administrador", "Centro Uno", hoy, hoy,
            "Boton_procesar"});
    EXPECT_EQ(carreras(), (QStringList{"Centro Uno|16-12-2026|1|1170|270|0|900",
                                       "Centro Uno|16-12-2026|2|270|45|90|135"}));
}

// The bet kind is a setting: Ganadores units count at the configuration's unit value of today,
// also for earlier days, and give the same rows as Tabla Fija stakes of that money.
TEST_F(ResultadosBD, GanadoresUnitsAgainstTablaFijaMoney)
{
    for (const char *t : {"ma_principal", "ventas_ganadores", "tablafija", "ventas_tf"})
        cn->ejecutar(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    cambiarConfiguracion(QStringLiteral("valor_ganador = 50"));
    const QDate d15(2026, 12, 15);
    // grupo, login, fecha, carrera, stake (units), estatus, cobrado
    const odbc::Parametros boletos[] = {
        {"CH1", "taq1", d15, 1, 12, 0, 0}, {"CH1", "taq1", d15, 2, 2, 2, 70},
        {"CH2", "taq2", d15, 2, 3, 1, 400}};
    for (const auto &b : boletos) {
        boleto(QStringLiteral("ventas_ganadores"), QStringLiteral("ganadores"), b);
        odbc::Parametros dinero = b;
        dinero[4] = b[4].aDecimal() * Decimal(50);
        boleto(QStringLiteral("ventas_tf"), QStringLiteral("monto"), dinero);
    }
    const QStringList taqs = {"Centro Uno|15-12-2026|taq1|700|70|0|630",
                              "Centro Dos|15-12-2026|taq2|150|0|400|-250"};
    const QStringList porCarrera = {"Centro Dos|15-12-2026|2|150|0|400|-250"};
    for (const char *pantalla : {"Form_RPT_CuadreTaqWIn", "Form_RPT_CuadreTaqTF"}) {
        SCOPED_TRACE(pantalla);
        correr({pantalla, "Administrador", "TODOS", d15, d15, "Boton_Procesar"});
        EXPECT_EQ(taquillas(), taqs);
    }
    for (const char *pantalla : {"Form_ResultadosCarreras_WIN", "Form_ResultadosCarreras_TF"}) {
        SCOPED_TRACE(pantalla);
        correr({pantalla, "Administrador", "Centro Dos", d15, d15, "Boton_procesar"});
        EXPECT_EQ(carreras(), porCarrera);
    }
}

// A refused input empties the table and hides the print button an earlier run showed; so does
// a failure, which says "INTENTE NUEVAMENTE ". Each screen, each button.
TEST_F(ResultadosBD, RefusalsAndFailuresHideThePrintButton)
{
    const QDate d17(2026, 12, 17);
    const struct
    {
        const char *nombre;
        Pedido bueno;
        Pedido malo; // its list and range are the ones the good run left
        QString mensaje;
        QString titulo;
        bool porCarrera;
    } casos[] = {
        {"a day after the operating date",
         {"Form_RPT_CuadreTaqWIn", "Administrador", "TODOS", hoy, hoy, "Boton_Procesar"},
         {"Form_RPT_CuadreTaqWIn", "Administrador", nullptr, d17, d17, "Boton_Procesar"},
         kFechaPosterior, QStringLiteral("Validación de Datos"), false},
        {"a period that starts after it, though it ends before",
         {"Form_RPt_TaqS", "Administrador", "TODOS", hoy, hoy, "Boton_Procesar"},
         {"Form_RPt_TaqS", "Administrador", nullptr, d17, hoy, "Boton_Procesar"},
         kFechaPosterior, QStringLiteral("Validación de Datos"), false},
        {"Tabla Fija window balance, a later day",
         {"Form_RPT_CuadreTaqTF", "Administrador", "TODOS", hoy, hoy, "Boton_Procesar"},
         {"Form_RPT_CuadreTaqTF", "Administrador", nullptr, d17, d17, "Boton_Procesar"},
         kFechaPosterior, QStringLiteral("Validación de Datos"), false},
        {"results by race, a later day",
         {"Form_ResultadosCarreras_WIN", "Administrador", "Centro Uno", hoy, hoy, "Boton_procesar"},
         {"Form_ResultadosCarreras_WIN", "Administrador", nullptr, d17, d17, "Boton_procesar"},
         kFechaPosterior, QStringLiteral("Validación de Datos"), true},
        {"results by race, TODOS without a range",
         {"Form_ResultadosCarreras_WIN", "Administrador", "Centro Uno", hoy, hoy, "Boton_procesar"},
         {"Form_ResultadosCarreras_WIN", "Administrador", "TODOS", hoy, hoy, "Boton_procesar"},
         kRango, QStringLiteral("VERFICACION DE DATOS"), true},
        {"the subgroup variant without a range",
         {"Form_ResultadosCarreras_WIN", "Socio", nullptr, hoy, hoy, "Command3", "01", "16"},
         {"Form_ResultadosCarreras_WIN", "Socio", nullptr, hoy, hoy, "Command3", "01", ""},
         kRango, QStringLiteral("VERFICACION DE DATOS"), true},
        {"Tabla Fija results, a later day",
         {"Form_ResultadosCarreras_TF", "Administrador", "Centro Uno", hoy, hoy, "Boton_procesar"},
         {"Form_ResultadosCarreras_TF", "Administrador", nullptr, d17, d17, "Boton_procesar"},
         kFechaPosterior, QStringLiteral("Validación de Datos"), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        PantallaReporte *p = correr(c.bueno);
        ASSERT_NE(p, nullptr);
        ASSERT_FALSE(p->boton_Impresion()->isHidden());
        fechas(p, c.malo.desde, c.malo.hasta);
        if (c.malo.lista)
            elegir(p, QString::fromLatin1(c.malo.lista));
        if (c.malo.inicial) {
            combo(p, "Combo1")->setEditText(QString::fromLatin1(c.malo.inicial));
            combo(p, "Combo2")->setEditText(QString::fromLatin1(c.malo.final_));
        }
        dlg().limpiar();
        p->boton(QString::fromLatin1(c.malo.boton))->click();
        EXPECT_EQ(dlg().mensajes(), QStringList{c.mensaje});
        EXPECT_EQ(dlg().ultima()->titulo, c.titulo);
        EXPECT_TRUE((c.porCarrera ? carreras() : taquillas()).isEmpty());
        EXPECT_TRUE(p->boton_Impresion()->isHidden());

        // A failing statement: the message, and no print button.
        ASSERT_FALSE(correr(c.bueno)->boton_Impresion()->isHidden());
        const bool tf = QString::fromLatin1(c.bueno.pantalla).endsWith(QLatin1String("TF"));
        const QString vivo = tf ? QStringLiteral("tablafija") : QStringLiteral("ma_principal");
        administrador()->ejecutar(QStringLiteral("RENAME TABLE %1 TO apartada").arg(vivo));
        p = qobject_cast<PantallaReporte *>(
            pantallas::existente(QString::fromLatin1(c.bueno.pantalla)));
        dlg().limpiar();
        p->boton(QString::fromLatin1(c.bueno.boton))->click();
        administrador()->ejecutar(QStringLiteral("RENAME TABLE apartada TO %1").arg(vivo));
        EXPECT_EQ(dlg().mensajes(), QStringList{"INTENTE NUEVAMENTE "});
        EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
        EXPECT_TRUE(p->boton_Impresion()->isHidden());
    }
}

// The list of the Ganadores results by race: a click on "TODOS" shows the race range and the
// subgroup button over Procesar, a click elsewhere hides both; typing "TODOS" shows the range
// alone. "Socio" sees both from the load.
TEST_F(ResultadosBD, TheListShowsTheRaceRangeAndTheSubgroupButton)
{
    nivel(QStringLiteral("Administrador"));
    PantallaReporte *p = abrir(QStringLiteral("Form_ResultadosCarreras_WIN"));
    ASSERT_NE(p, nullptr);
    auto *rango = p->findChild<QFrame *>(QStringLiteral("Frame_Carreras"));
    ASSERT_NE(rango, nullptr);
    QPushButton *command3 = p->boton(QStringLiteral("Command3"));
    EXPECT_TRUE(rango->isHidden());
    EXPECT_TRUE(command3->isHidden());
    EXPECT_EQ(combo(p, "Combo1")->count(), 34);
    EXPECT_EQ(combo(p, "Combo2")->itemText(17), QStringLiteral("00"));
    EXPECT_EQ(combo(p, "Combo1")->currentText(), QString());

    const struct
    {
        const char *texto;
        bool teclear;
        bool rango, command3;
    } pasos[] = {
        {"TODOS", false, true, true},
        {"Centro Uno", false, false, false},
        {"TODOS", true, true, false},
        {"TODO", true, false, false},
    };
    for (const auto &paso : pasos) {
        SCOPED_TRACE(std::string(paso.texto) + (paso.teclear ? " typed" : " clicked"));
        if (paso.teclear) {
            p->lista()->lineEdit()->clear();
            QTest::keyClicks(p->lista()->lineEdit(), QString::fromLatin1(paso.texto));
        } else {
            elegir(p, QString::fromLatin1(paso.texto));
        }
        EXPECT_EQ(rango->isHidden(), !paso.rango);
        EXPECT_EQ(command3->isHidden(), !paso.command3);
    }

    nivel(QStringLiteral("Socio"));
    p = abrir(QStringLiteral("Form_ResultadosCarreras_WIN"));
    EXPECT_FALSE(p->findChild<QFrame *>(QStringLiteral("Frame_Carreras"))->isHidden());
    EXPECT_FALSE(p->boton(QStringLiteral("Command3"))->isHidden());
}

// Opened inside the main window's area as the program opens it, a click on "TODOS" shows the
// race range whole in the screen's window (grown for it, and moved back inside the area where
// it lies at the area's bottom): its lists take the range, and the "Procesar" at its place
// stages it.
TEST_F(ResultadosBD, TodosShowsTheWholeRaceRangeInTheMainWindowsArea)
{
    const struct
    {
        QSize area;
        bool alFondo;
    } casos[] = {{QSize(1280, 860), false}, {QSize(800, 440), true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.area.width() << "x" << c.area.height());
        QMdiArea area;
        area.resize(c.area);
        area.show();
        Formulario::setAreaMdi(&area);
        nivel(QStringLiteral("Administrador"));
        PantallaReporte *p = abrir(QStringLiteral("Form_ResultadosCarreras_WIN"));
        ASSERT_NE(p, nullptr);
        auto *ventana = qobject_cast<QMdiSubWindow *>(p->parentWidget());
        ASSERT_NE(ventana, nullptr);
        const QRect libre = area.viewport()->rect();
        if (c.alFondo)
            ventana->move(20, libre.bottom() - ventana->height());
        QApplication::processEvents();

        elegir(p, QStringLiteral("TODOS"));
        QApplication::processEvents();
        auto *rango = p->findChild<QFrame *>(QStringLiteral("Frame_Carreras"));
        ASSERT_TRUE(rango->isVisible());
        EXPECT_TRUE(p->rect().contains(QRect(rango->mapTo(p, QPoint(0, 0)), rango->size())));
        EXPECT_GE(rango->height(), rango->minimumSizeHint().height());
        EXPECT_GE(rango->width(), rango->minimumSizeHint().width());
        EXPECT_TRUE(libre.contains(ventana->geometry()));
        for (const char *nombre : {"Combo1", "Combo2"}) {
            QComboBox *lista = combo(p, nombre);
            EXPECT_GE(lista->height(), lista->sizeHint().height()) << nombre;
            EXPECT_TRUE(rango->rect().contains(lista->geometry())) << nombre;
        }
        for (const auto &[nombre, carrera] : {std::pair{"Combo1", "01"}, {"Combo2", "02"}}) {
            QComboBox *lista = combo(p, nombre);
            const int i = lista->findText(QString::fromLatin1(carrera));
            lista->setCurrentIndex(i);
            emit lista->activated(i);
        }
        // The button the user reaches at Procesar's place.
        QPushButton *procesar = p->boton(QStringLiteral("Boton_procesar"));
        auto *arriba = qobject_cast<QPushButton *>(
            p->childAt(procesar->mapTo(p, procesar->rect().center())));
        ASSERT_NE(arriba, nullptr);
        EXPECT_EQ(arriba->text(), QStringLiteral("Procesar"));
        dlg().limpiar();
        arriba->click();
        EXPECT_EQ(dlg().mensajes(), QStringList{});
        EXPECT_EQ(carreras(), (QStringList{"Centro Dos|2026-12-16|1|100|40|0|60",
                                           "Centro Uno|2026-12-16|1|1300|300|0|1000",
                                           "Centro Uno|2026-12-16|2|300|150|0|150"}));
        EXPECT_TRUE(p->boton_Impresion()->isVisible());
        pantallas::descargar(QStringLiteral("Form_ResultadosCarreras_WIN"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Formulario::setAreaMdi(nullptr);
    }
}

// With a centre's own Tabla Fija server set, the Tabla Fija results renew the central
// connection before they read: a connection lost since then no longer fails the run.
TEST_F(ResultadosBD, TablaFijaResultsRenewTheCentralConnection)
{
    nivel(QStringLiteral("Administrador"));
    PantallaReporte *p = abrir(QStringLiteral("Form_ResultadosCarreras_TF"));
    ASSERT_NE(p, nullptr);
    elegir(p, QStringLiteral("Centro Dos"));
    s.Conexion_Servidor->cerrar();
    s.Grupo_conx_tf = QStringLiteral("tf.centro-dos");
    dlg().limpiar();
    p->boton(QStringLiteral("Boton_procesar"))->click();
    s.Grupo_conx_tf.clear();
    EXPECT_EQ(carreras(), QStringList{"Centro Dos|16-12-2026|1|60|60|0|0"});
    EXPECT_FALSE(p->boton_Impresion()->isHidden());
    EXPECT_TRUE(s.rs_grupos.abierto());
}

// With "TODOS" a report's headings say what it lists: each centre's rows stand under that
// centre's name, and no single centre's name heads the rows of every centre.
TEST_F(ResultadosBD, WithTodosEachCentreIsHeadedByItsOwnName)
{
    const QDate d15(2026, 12, 15);
    const struct
    {
        Pedido pedido;
        QStringList centros; // the centres listed
    } casos[] = {
        {{"Form_RPT_CuadreTaqWIn", "Administrador", "TODOS", hoy, hoy, "Boton_Procesar"},
         {"Centro Uno", "Centro Dos", "Centro Tres"}},
        {{"Form_RPt_TaqS", "Administrador", "TODOS", d15, hoy, "Boton_Procesar"},
         {"Centro Uno", "Centro Dos", "Centro Tres"}},
        {{"Form_RPT_CuadreTaqTF", "AdminTF", "TODOS", hoy, hoy, "Boton_Procesar"},
         {"Centro Uno", "Centro Dos"}},
        {{"Form_ResultadosCarreras_TF", "AdminTF", "TODOS", hoy, hoy, "Boton_procesar"},
         {"Centro Uno", "Centro Dos"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pedido.pantalla);
        ASSERT_NE(correr(c.pedido), nullptr);
        QStringList lineas;
        ASSERT_FALSE(imprimir(QString::fromLatin1(c.pedido.pantalla), &lineas).isEmpty());
        for (const QString &centro : c.centros) {
            EXPECT_EQ(lineas.count(QStringLiteral("Centro Hípico: ") + centro), 1)
                << centro.toStdString() << "\n" << lineas.join(u'\n').toStdString();
            EXPECT_FALSE(lineas.contains(centro)) << centro.toStdString();
        }
    }
}

// A winner of an earlier day paid on a day of the period is in that day's balance of the login
// that paid it, whatever day it was sold, and no longer in its own day's, neither paid nor
// owed: a period counts it once. A login that only paid that day has a row of its own.
TEST_F(ResultadosBD, AnEarlierDaysWinnerPaidOnADayIsInThatDaysBalance)
{
    const QDate d15(2026, 12, 15);
    cn->ejecutar(QStringLiteral("UPDATE ventas_ganadores SET estatus = 2, fecha_cobro = ? "
                                "WHERE grupo = 'CH2' AND ch = 'taq1' AND fecha = ?"),
                 {hoy, d15});
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores (grupo, ch, fecha, carrera, "
                                "ganadores, estatus, cobrado, fecha_cobro) "
                                "VALUES ('CH1', 'taq4', ?, 1, 2, 2, 70, ?)"),
                 {d15, hoy});
    const struct
    {
        const char *nombre;
        Pedido pedido;
        QStringList filas;
    } casos[] = {
        {"today: taq1 at Centro Dos paid yesterday's 60, taq4 paid only",
         {"Form_RPT_CuadreTaqWIn", "Supervisor", "TODOS", hoy, hoy, "Boton_Procesar"},
         {"Centro Uno|16-12-2026|taq1|1500|300|100|1100", "Centro Uno|16-12-2026|taq2|100|50|0|50",
          "Centro Uno|16-12-2026|taq4|0|70|0|-70", "Centro Dos|16-12-2026|taq1|100|60|40|0",
          "Centro Tres|16-12-2026|taq3|50|0|0|50"}},
        {"the day they were sold: no longer owed, paid on another day",
         {"Form_RPT_CuadreTaqWIn", "Administrador", "Centro Dos", d15, d15, "Boton_Procesar"},
         {"Centro Dos|15-12-2026|taq1|40|0|0|40"}},
        {"both days: the prize once, on the day it was paid",
         {"Form_RPt_TaqS", "Administrador", "Centro Dos", d15, hoy, "Boton_Procesar"},
         {"Centro Dos|15-12-2026|taq1|40|0|0|40", "Centro Dos|16-12-2026|taq1|100|60|40|0"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NE(correr(c.pedido), nullptr);
        EXPECT_EQ(taquillas(), c.filas);
    }
}

// A prize the administration pays on a window's ticket is in the administrator's balance, not
// the window's, of Ganadores and of Tabla Fija: the payment's log row says who paid.
TEST_F(ResultadosBD, APrizeIsInTheBalanceOfTheLoginThatPaidIt)
{
    for (const char *tabla : {"ma_principal", "tablafija"})
        cn->ejecutar(QStringLiteral("UPDATE %1 SET nu_boleto = CONCAT('B', numero)")
                         .arg(QLatin1String(tabla)));
    const auto pagar = [&](const QString &tabla, const QString &ch, int estatus,
                           const taquilla::TablasAnulacion &t) {
        const qint64 n = cn->escalar(QStringLiteral("SELECT numero FROM %1 WHERE ch = ? "
                                                    "AND estatus = ? AND grupo = 'CH1'")
                                         .arg(tabla),
                                     {ch, estatus})
                             .aEntero();
        ASSERT_TRUE(taquilla::HerramientasBoleto(*cn, QStringLiteral("jefe"), t)
                        .cobrar(n, QStringLiteral("pagado en oficina"))
                        .hecho);
    };
    pagar(QStringLiteral("ma_principal"), QStringLiteral("taq1"), 1, {});
    pagar(QStringLiteral("tablafija"), QStringLiteral("taq2"), 4,
          taquilla::TablasAnulacion::tablaFija());
    const struct
    {
        Pedido pedido;
        QStringList filas;
    } casos[] = {
        {{"Form_RPT_CuadreTaqWIn", "Administrador", "Centro Uno", hoy, hoy, "Boton_Procesar"},
         {"Centro Uno|16-12-2026|jefe|0|100|0|-100",
          "Centro Uno|16-12-2026|taq1|1500|300|0|1200", "Centro Uno|16-12-2026|taq2|100|50|0|50"}},
        {{"Form_RPT_CuadreTaqTF", "AdminTF", "Centro Uno", hoy, hoy, "Boton_Procesar"},
         {"Centro Uno|16-12-2026|jefe|0|80|0|-80", "Centro Uno|16-12-2026|taq1|500|250|0|250",
          "Centro Uno|16-12-2026|taq2|50|0|0|50"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pedido.pantalla);
        ASSERT_NE(correr(c.pedido), nullptr);
        EXPECT_EQ(taquillas(), c.filas);
    }
}
