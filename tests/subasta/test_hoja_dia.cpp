// The day sheet of every board driven through its day frame: the rows staged in the local
// report table for each board's rules, the report the viewer opens and the rows it shows, the
// local database connected for a session without one, nothing written to the central
// database; a day without rows, and a local table of an older layout left as it was.
#include "hojas_prueba.h"

#include <QCheckBox>
#include <QDateEdit>

namespace {

// The centre CH1's day 2026-12-05: race 1 sold on every tanda (house buyers, house shares,
// settled: pot2 10, house amount 120, winner 2), race 2 sold only in tanda 2 at 0 %, race 5
// sold only in tanda 5; another centre's race 7 that day. The centre's tablazo 20, tandas 3
// and 4 deduct 3 and 2.
const char *const DiaCH1 =
    "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, ch, porcentaje, tabla1, "
    "mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, tabla5, mesa5, tablacasa, tablacasa2, "
    "pote, pote2, monto_casa, monto_casa2, win) VALUES "
    "('2026-12-05', 1, 1, 'A1', 'CH1', 10, 100, '7', 50, 'casa', 40, '8', 0, '', 20, 'P', 0, 0, "
    "0, 10, 120, 0, 2), "
    "('2026-12-05', 1, 2, 'A2', 'CH1', 10, 200, '999', 0, '', 60, 'CASA', 20, '9', 0, '', 30, 5, "
    "0, 10, 120, 0, 2), "
    "('2026-12-05', 2, 1, 'B1', 'CH1', 0, 0, '', 30, 'A', 0, '', 0, '', 0, '', 0, 0, 0, 0, 0, 0, "
    "0), "
    "('2026-12-05', 5, 1, 'C1', 'CH1', 10, 0, '', 0, '', 0, '', 0, '', 40, 'P', 0, 0, 0, 0, 0, 0, "
    "0), "
    "('2026-12-05', 7, 1, 'D1', 'CH2', 10, 999, 'X', 0, '', 0, '', 0, '', 0, '', 0, 0, 0, 0, 0, "
    "0, 0)";

// The staged columns compared: carrera, fecha, centrohipico, venta, porcentaje, casanueve,
// premios, tablazo, ganancia, caballocasa, venta2, premios2, tablazo2, ganancia2, tab1gan,
// tab5gan.
const char *const Hoja =
    "SELECT CONCAT_WS('|', carrera, fecha, centrohipico, venta, porcentaje, casanueve, premios, "
    "tablazo, ganancia, caballocasa, venta2, premios2, tablazo2, ganancia2, tab1gan, tab5gan) "
    "FROM rpt_diariorematefinal ORDER BY id";

class HojaDiaPrueba : public HojasPrueba
{
protected:
    void SetUp() override
    {
        HojasPrueba::SetUp();
        centro(QStringLiteral("tablazo"), 20);
        centro(QStringLiteral("tablaz3"), 3);
        centro(QStringLiteral("tablaz4"), 2);
        cn->ejecutar(QString::fromLatin1(DiaCH1));
    }

    // The board with its day frame shown on `fecha`.
    subasta::Form_Subasta *abrirDia(const QString &pantalla, int subastas,
                                    QDate fecha = QDate(2026, 12, 5))
    {
        centro(QStringLiteral("subastas"), subastas);
        Sesion::actual().Abrir_Configuracion();
        subasta::Form_Subasta *w = abrir(pantalla);
        if (!w)
            return nullptr;
        menu(w, "rpt_dia");
        w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(fecha);
        return w;
    }

    QStringList hoja()
    {
        QStringList v;
        for (const auto &f : cn->consultar(QString::fromLatin1(Hoja)).filas)
            v << f[0].aTexto();
        return v;
    }
};

struct Caso
{
    const char *pantalla;
    int subastas;
    const char *boton;
    bool formato1; // "Formato 1" ticked
    QStringList filas;
    int reporte;
    const char *muestra; // a figure the viewer shows
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.pantalla;
}

class CadaTablero : public HojaDiaPrueba, public ::testing::WithParamInterface<Caso>
{};

// Each race's prize is the one its board's race reports settle (tablaz1 100, tablaz3 3,
// tablaz4 2): the 800x600 and international boards' pools less each tanda's deduction (270 -
// 100 + 45; 87 + 16 + pot 10), the three-tanda board's three pools less tablaz1..3 and its
// small table's two less tablaz1 and tablaz2, the four-tanda board's four pools less their
// deductions as the house holds the winner, the five-tanda board's five pools with the pot
// forfeited. Race 2 has a runner without a first price: the boards whose settlement stops
// there take nothing off (30); the three- and five-tanda rules take every deduction. The
// 800x600 and international boards' gains are their race reports' too: (30 - 200) + (5 - 50)
// plus the house's 30 of horse 2's 200 on 215; (10 - 60) + 2 - pot 10 plus its 5 of 80 on 113.
const QString R2 = QStringLiteral("2|2026-12-05|Centro Uno|30|0|0|30|20|0|0|0|0|0|0|0|0");
const QString R1DosTablas = QStringLiteral(
    "1|2026-12-05|Centro Uno|350|35|280|215|20|-182.75|2|120|113|5|-50.9375|-170|0");

const Caso Casos[] = {
    {"Form_Subasta_2T_800", 2, "Command3", false, {R1DosTablas, R2}, 10, "350,00"},
    {"Form_Subasta_3T", 3, "boton_ImpresionFinal", false,
     {"1|2026-12-05|Centro Uno|450|45|340|302|20|-175|2|40|-54|2|-11|-170|2",
      "2|2026-12-05|Centro Uno|30|0|0|-73|20|0|0|0|-100|0|0|0|0",
      "5|2026-12-05|Centro Uno|0|0|0|-103|20|0|0|40|-64|2|4|0|4"},
     10, "450,00"},
    {"Form_Subasta_4T", 4, "Command3", false,
     {"1|2026-12-05|Centro Uno|470|47|310|318|20|-143|2|0|0|0|0|0|0", R2}, 4, "470,00"},
    {"Form_Subasta_5T", 5, "Command3", false,
     {"1|2026-12-05|Centro Uno|490|49|310|336|20|-141|2|0|0|0|0|0|0",
      "2|2026-12-05|Centro Uno|30|0|0|-75|20|0|0|0|0|0|0|0|0",
      "5|2026-12-05|Centro Uno|40|4|0|-69|20|4|0|0|0|0|0|0|0"},
     4, "490,00"},
    {"Form_SubastaINT_2T", 10, "Command3", true, {R1DosTablas, R2}, 4, "350,00"},
};

} // namespace

TEST_P(CadaTablero, HojaDelDiaPorSuBoton)
{
    const Caso &c = GetParam();
    // The auctioneer's session has no local report database: the sheet connects it.
    EXPECT_FALSE(Sesion::actual().Conexion_BDLocal);
    cn->ejecutar(QStringLiteral("INSERT INTO rpt_diariorematefinal (carrera) VALUES (77)"));
    subasta::Form_Subasta *w = abrirDia(QString::fromLatin1(c.pantalla), c.subastas);
    ASSERT_NE(w, nullptr);
    if (c.formato1)
        w->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
    const QString central = instantanea();
    pulsar(w, QString::fromLatin1(c.boton));
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(hoja(), c.filas);
    EXPECT_EQ(instantanea(), central);
    EXPECT_EQ(visores::Reporte_numero, c.reporte);
    ASSERT_NE(visor(), nullptr);
    EXPECT_EQ(visor()->windowTitle(), QStringLiteral("REPORTE FINAL - SUBASTA"));
    ASSERT_NE(visor()->crViewer()->documento(), nullptr);
    const QString lineas = visor()->crViewer()->documento()->lineas().join(u'\n');
    EXPECT_TRUE(lineas.contains(QLatin1String(c.muestra))) << lineas.toStdString();
    EXPECT_FALSE(lineas.contains(QLatin1String("999,00")));
}

INSTANTIATE_TEST_SUITE_P(Tableros, CadaTablero, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return std::string(i.param.pantalla);
                         });

// A local table without a column of the sheet (the older layout) refuses the rows: the sheet
// says so and the table keeps what it held. A day without rows empties it and says so.
TEST_F(HojaDiaPrueba, CapaAnteriorYDiaSinFilas)
{
    administrador()->ejecutar(
        QStringLiteral("ALTER TABLE rpt_diariorematefinal DROP COLUMN tab5gan"));
    cn->ejecutar(QStringLiteral("INSERT INTO rpt_diariorematefinal (carrera) VALUES (77)"));
    subasta::Form_Subasta *w = abrirDia(QStringLiteral("Form_Subasta_3T"), 3);
    ASSERT_NE(w, nullptr);
    pulsar(w, QStringLiteral("boton_ImpresionFinal"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_TRUE(guion->cajas()[0].texto.contains(QLatin1String("no tiene todas las columnas")));
    EXPECT_EQ(cn->consultar(QStringLiteral("SELECT carrera FROM rpt_diariorematefinal"))
                  .filas.size(),
              1u);
    EXPECT_EQ(visores::Reporte_numero, 0);
    EXPECT_EQ(pantallas::existente(QStringLiteral("RPT_Diario_WIN")), nullptr);

    guion->limpiar();
    w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 4));
    pulsar(w, QStringLiteral("boton_ImpresionFinal"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("No se encontro Ningun registro"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral(" Busqueda "));
    EXPECT_TRUE(cn->consultar(QStringLiteral("SELECT carrera FROM rpt_diariorematefinal"))
                    .filas.empty());
    EXPECT_EQ(pantallas::existente(QStringLiteral("RPT_Diario_WIN")), nullptr);
}
