// The auction's printouts on the ticket printer: the settlement sheets settle their table
// once and print what they stored, the players' tickets and the day sheets read only.
#include "tablero_prueba.h"

#include "core/impresion.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"
#include "plataforma/ui/listview.h"
#include "subasta/boletos_remate.h"
#include "subasta/diseno_tablero.h"
#include "subasta/impresos_remate.h"
#include "subasta/marcos_reporte.h"
#include "subasta/reportes_remate.h"

#include <QDateEdit>
#include <QPushButton>

using subasta::CifrasHoja;
using subasta::EncabezadoImpreso;
using subasta::FilaRemate;
using subasta::Form_Subasta;

namespace {


FilaRemate fila(int nu, const QString &m1, int t1, const QString &m2, int t2)
{
    FilaRemate f;
    f.nu_caballo = nu;
    f.caballo = QStringLiteral("Caballo %1").arg(nu);
    f.tabla[0] = t1;
    f.mesa[0] = m1;
    f.tabla[1] = t2;
    f.mesa[1] = m2;
    f.porcentaje = 10;
    f.pote = 100;
    f.win = 2;
    return f;
}

EncabezadoImpreso encabezado()
{
    EncabezadoImpreso e;
    e.centro = QStringLiteral("Centro Uno");
    e.fecha = QDate(2026, 12, 5);
    e.hora = QTime(10, 30, 0);
    e.carrera = 3;
    return e;
}

} // namespace

// The race summary's worked example: the house bought the winner in tanda 1, a player in
// tanda 2; "casa" is kept out of the printed debts and counted in "CAB CASA".
TEST(HojaLiquidacion, EjemploDelResumenDeLaTablaGrandeByteAByte)
{
    const std::vector<FilaRemate> filas{fila(1, "7", 1000, "casa", 500),
                                        fila(2, "casa", 800, "12", 400)};
    const CifrasHoja c = subasta::calcularHoja({}, filas, subasta::hojaResumidaGrande(), true,
                                               false);
    EXPECT_EQ(c.montoCasa, Decimal(1670));
    EXPECT_EQ(c.premio, Decimal(2530));
    EXPECT_EQ(c.ganancia, Decimal(540));

    QByteArray esperado = lineas({QStringLiteral("            REPORTE REMATE TG"),
                                  QStringLiteral("CENTRO HIPICO Centro Uno"),
                                  QStringLiteral("FECHA: 2026-12-05"), QStringLiteral("HORA: 10:30:00"),
                                  QStringLiteral("CARRERA: 3"), {}, {}, {},
                                  QStringLiteral("7") + QString(9, u' ') + QStringLiteral(" Debe ")
                                      + QString(8, u' ') + QStringLiteral(" 1000 "),
                                  QStringLiteral("12") + QString(8, u' ') + QStringLiteral(" Debe ")
                                      + QString(8, u' ') + QStringLiteral(" 400 "),
                                  {}, QString(40, u'-'),
                                  QStringLiteral("Total: ") + QString(17, u' ')
                                      + QStringLiteral(" 1400 "),
                                  {}, QStringLiteral("MONTO JUGADO"),
                                  QStringLiteral("CABALLO GANADOR: 2"),
                                  QStringLiteral("T1 : Bs 1.800,00"), QStringLiteral("T2 : Bs 900,00"),
                                  QStringLiteral("MONTO A REPARTIR"),
                                  QStringLiteral("T1 : Bs 1.620,00"), QStringLiteral("T2 : Bs 810,00"),
                                  QStringLiteral("PREMIO : Bs 2.530,00"),
                                  QStringLiteral("CAB CASA : Bs 1.300,00"),
                                  QStringLiteral("MONTO CASA : Bs 1.670,00"),
                                  QStringLiteral("POTE: Bs 100,00"),
                                  QStringLiteral("GANANCIA: Bs 540,00"),
                                  QStringLiteral("TABLAZO: Bs 0,00"), QString(30, u'-'), {}, {},
                                  {}});
    esperado += FinHoja;
    EXPECT_EQ(subasta::hojaCruda(subasta::hojaResumidaGrande(), encabezado(), c).datos(),
              esperado);
}

// A column stop the line has already reached goes on at that column of the next line, with
// no control bytes on the break; a negative number takes the minus sign in place of the blank.
TEST(HojaLiquidacion, ColumnasYNumerosDelPapelCrudo)
{
    ImpresoCrudo p;
    p.texto(QStringLiteral("ABCDEFGHIJK")).columna(11).texto(QStringLiteral(" Debe ")).columna(25);
    p.numero(Decimal(-20)).finLinea();
    p.texto(QStringLiteral("ABCDEFGHIJ")).columna(11).texto(QStringLiteral("x")).numero(
        Decimal::desdeEscalado(12345000)).finLinea();
    const QByteArray esperado = QByteArray("ABCDEFGHIJK\r\n") + QByteArray(10, ' ') + " Debe "
                                + QByteArray(8, ' ') + "-20 " + Fin + "ABCDEFGHIJx 1234,5 " + Fin;
    EXPECT_EQ(p.datos(), esperado);
}

// The family's rules on the same rows: which pools take a deduction, what rounds, and the
// dead heat of each table.
TEST(HojaLiquidacion, CadaHojaLiquidaPorSuRegla)
{
    subasta::CentroRemate centro;
    centro.tablaz = {Decimal(100), Decimal(30), Decimal(50), Decimal(0)};
    // Tanda 2 sold nothing: the summary still deducts it, the complete sheet does not.
    std::vector<FilaRemate> filas{fila(1, "7", 1000, "", 0), fila(2, "casa", 800, "", 0)};
    EXPECT_EQ(subasta::calcularHoja(centro, filas, subasta::hojaCompletaGrande(), true, false)
                  .pozo[1],
              Decimal());
    EXPECT_EQ(subasta::calcularHoja(centro, filas, subasta::hojaResumidaGrande(), true, false)
                  .pozo[1],
              Decimal(-30));
    // P1 = 1620 - 100; the house's tanda takes the whole pot.
    EXPECT_EQ(subasta::calcularHoja(centro, filas, subasta::hojaCompletaGrande(), true, false)
                  .montoCasa,
              Decimal(1620));

    // Rounding: the pools of the sheets and of the icon alike (12.5 % of 1010).
    for (FilaRemate &f : filas)
        f.porcentaje = Decimal::desdeEscalado(125000);
    filas[0].tabla[0] = 1010;
    filas[1].tabla[0] = 0;
    filas[1].retirado = 1;
    const CifrasHoja completa =
        subasta::calcularHoja({}, filas, subasta::hojaCompletaGrande(), true, true);
    EXPECT_EQ(completa.pozo[0], Decimal(884)); // 883.75 -> 884
    const CifrasHoja icono = subasta::calcularHoja({}, filas, subasta::hojaIcono(0), true, true);
    EXPECT_EQ(icono.comision[0], Decimal::desdeEscalado(1262500)); // 126.25, never rounded
    EXPECT_EQ(icono.pozo[0], Decimal(884));

    // Dead heat: the house bought one of four winning purchases; the icon settles it too.
    std::vector<FilaRemate> empate{fila(1, "7", 1000, "8", 500), fila(2, "casa", 800, "9", 400)};
    for (FilaRemate &f : empate)
        f.win2 = 1;
    for (const subasta::HojaLiquidacion &h :
         {subasta::hojaCompletaGrande(), subasta::hojaResumidaGrande(), subasta::hojaIcono(0)}) {
        const CifrasHoja c = subasta::calcularHoja({}, empate, h, true, false);
        EXPECT_TRUE(c.empate);
        EXPECT_EQ(c.montoCasa, (Decimal(1620) + Decimal(810) + Decimal(100)) / Decimal(4));
    }
    // Below the marks' schema level there is no dead heat and no missing-price check.
    EXPECT_FALSE(subasta::calcularHoja({}, empate, subasta::hojaCompletaGrande(), false, false)
                     .empate);
}

TEST(HojaLiquidacion, BoletosDeJugadoresConLaCasaYLasMarcas)
{
    std::vector<FilaRemate> filas{fila(1, "A", 100, "B", 50), fila(2, "casa", 80, "A", 40),
                                  fila(3, "INV", 0, "", 30), fila(4, "INVALIDADO", 0, "inv", 0)};
    const subasta::BoletosRemate dosTablas = subasta::boletosDosTablas(0);
    const subasta::BoletosCarrera c = subasta::calcularBoletos(filas, dosTablas);
    std::vector<subasta::Deuda> b;
    for (const subasta::BoletoJugador &j : c.boletos)
        b.push_back(j.deuda);
    // An invalidation's mark, in any letter case, is nobody's ticket.
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].comprador, QStringLiteral("A"));
    EXPECT_EQ(b[0].monto, Decimal(140));
    EXPECT_EQ(b[0].caballos, QStringLiteral("(1)Caballo 1 :  (2)Caballo 2"));
    EXPECT_EQ(b[1].caballos, QStringLiteral("(2)Caballo 1"));
    EXPECT_EQ(b[2].comprador, QStringLiteral("casa"));
    EXPECT_EQ(b[2].monto, Decimal(80));

    QByteArray esperado = lineas({QStringLiteral("            BOLETO REMATE"),
                                  QStringLiteral("CENTRO HIPICO Centro Uno"),
                                  QStringLiteral("FECHA: 2026-12-05"), QStringLiteral("HORA: 10:30:00"),
                                  QStringLiteral("CARRERA: 3"),
                                  QStringLiteral("  JUGADOR        MONTO        "),
                                  QStringLiteral("casa      Debe      80"), {},
                                  QStringLiteral("  CABALLOS JUGADOS        "),
                                  QStringLiteral("(1)Caballo 2"), {}, {}, {}, {}, {}, {}, {}, {}});
    esperado += QByteArray("\x1b" "d\x01\r\n", 5);
    EXPECT_EQ(subasta::boletoCrudo(dosTablas, encabezado(), c, c.boletos[2]).datos(), esperado);
}

// ---- On the board ---------------------------------------------------------------------------

class ImpresosRemate : public ImpresorasPrueba
{
protected:
    // Race 3's nine horses: big table 100 by "P" (horse 2 by "casa") and 50 by "Q"; small
    // table 40 by "R" (horse 2 by "CASA") and 20 by "S"; horse 2 won; pots 200 and 60.
    Form_Subasta *abrirConReporte()
    {
        Sesion::actual().Abrir_Configuracion();
        Form_Subasta *w = abrir();
        if (!w)
            return nullptr;
        cn->ejecutar(QStringLiteral(
            "UPDATE carreras_remate SET tabla1 = 100, mesa1 = IF(nu_caballo = 2, 'casa', 'P'), "
            "tabla2 = 50, mesa2 = 'Q', tabla3 = 40, mesa3 = IF(nu_caballo = 2, 'CASA', 'R'), "
            "tabla4 = 20, mesa4 = 'S', win = 2, pote = 200, pote2 = 60, monto_casa = 9, "
            "monto_casa2 = 9 WHERE carrera = 3"));
        menu(w, "reporte_menu");
        w->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(QStringLiteral("03"));
        return w;
    }
};

// Every settlement button settles its table once and stores what it printed; the other
// table's columns stay as they were.
TEST_F(ImpresosRemate, CadaBotonGuardaElMontoDeSuTablaYLoImprime)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    struct Caso
    {
        const char *boton;
        QString montos; // monto_casa:pote:monto_casa2:pote2
        QString lineaMonto;
    };
    // Big: P1 = 810 - 100 = 710, the house's tanda with half the pot: 810. Small: P3 = 324 - 50,
    // P4 = 162: the house's tanda 3 with half the small pot: 304.
    const Caso casos[] = {
        {"Command6", "810:200:9:60", "MONTO CASA : Bs 810,00"},
        {"Command_rpt_resumido", "810:200:9:60", "MONTO CASA : Bs 810,00"},
        {"Command10", "9:200:304:60", "MONTO CASA : Bs 304,00"},
        {"Command8", "9:200:304:60", "MONTO CASA : Bs 304,00"},
    };
    for (const Caso &c : casos) {
        cn->ejecutar(QStringLiteral(
            "UPDATE carreras_remate SET monto_casa = 9, monto_casa2 = 9 WHERE carrera = 3"));
        impresoras->limpiar();
        pulsar(w, c.boton);
        EXPECT_TRUE(guion->cajas().empty()) << c.boton;
        EXPECT_EQ(montos(), c.montos) << c.boton;
        ASSERT_EQ(impresoras->trabajos.size(), 1) << c.boton;
        EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT1:"));
        EXPECT_TRUE(papel().contains(c.lineaMonto)) << c.boton;
        EXPECT_TRUE(impresoras->trabajos[0].bytes.endsWith(FinHoja)) << c.boton;
    }
    // The complete sheets list the horses with their table's labels.
    pulsar(w, "Command10");
    EXPECT_TRUE(papel().contains(QStringLiteral("T3 :   CASA   40")));
    EXPECT_TRUE(papel().contains(QStringLiteral("            REPORTE REMATE PEQUEÑO")));
    pulsar(w, "Command6");
    EXPECT_TRUE(papel().contains(QStringLiteral("CABALLO : (2)Caballo 2")));
    EXPECT_TRUE(papel().contains(QStringLiteral("T1 :   casa   100")));
    pulsar(w, "Command8");
    EXPECT_FALSE(papel().contains(QStringLiteral("CABALLO : (2)Caballo 2")));
}

TEST_F(ImpresosRemate, SinPrecioOApagadoNoGuardaNada)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 0 WHERE carrera = 3 AND "
                                "nu_caballo = 4"));
    const QString antes = instantanea();
    pulsar(w, "Command6");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral("No se puede dejar caballos en blanco en la tabla grande,verifique la "
                             "informacion"));
    EXPECT_EQ(instantanea(), antes);
    // The sheet as far as it went: the header and the three horses before.
    EXPECT_TRUE(papel().contains(QStringLiteral("CABALLO : (3)Caballo 3")));
    EXPECT_FALSE(papel().contains(QStringLiteral("CABALLO : (4)Caballo 4")));

    // Printing off: nothing settled or printed, on either channel, and each button says why.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 100 WHERE carrera = 3"));
    const QString listo = instantanea();
    impresoras->limpiar();
    guion->limpiar();
    CanalImpresion::actual().Impresion_activa = 0;
    for (const QString &puerto : {QStringLiteral("LPT1:"), QStringLiteral("WINDOWS2:")}) {
        CanalImpresion::actual().Impresion_puerto = puerto;
        for (const char *b : {"Command6", "Command_rpt_resumido", "Command10", "Command8",
                              "Command7", "Command4"})
            pulsar(w, b);
    }
    EXPECT_EQ(instantanea(), listo);
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    EXPECT_TRUE(impresoras->paginas.isEmpty());
    // Each click says why.
    ASSERT_EQ(guion->cajas().size(), 12u);
    for (const auto &caja : guion->cajas())
        EXPECT_EQ(caja.texto, QStringLiteral("La impresión está desactivada: no se liquidó ni se imprimió nada. "
                             "Actívela en la configuración de impresión y vuelva a intentarlo."));
}

TEST_F(ImpresosRemate, HojaGraficaYBoletosPorPagina)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    pulsar(w, "Command8");
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const QStringList l = impresoras->paginas[0].lineas();
    EXPECT_EQ(l.value(0), QStringLiteral("     REPORTE REMATE PEQUEÑO"));
    EXPECT_TRUE(l.contains(QStringLiteral("R   Debe   320")));
    EXPECT_TRUE(l.contains(QStringLiteral("||| MONTO JUGADO |||")));
    // The graphical "CAB CASA" adds the house shares (none here).
    EXPECT_TRUE(l.contains(QStringLiteral("CAB CASA : Bs 40,00")));
    EXPECT_EQ(l.value(l.size() - 1), QString(30, u'-'));

    // Tickets: one page per buyer of the big table, the house's included.
    impresoras->limpiar();
    pulsar(w, "Command7");
    ASSERT_EQ(impresoras->paginas.size(), 3);
    EXPECT_EQ(impresoras->paginas[2].lineas().value(6), QStringLiteral("casa      Debe      100"));
}

TEST_F(ImpresosRemate, IconoDelTableroLiquidaLaTablaEnPantalla)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    auto *icono = w->findChild<QWidget *>(QStringLiteral("Image3"));
    ASSERT_NE(icono, nullptr);
    QTest::mouseClick(icono, Qt::LeftButton);
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(montos(), QStringLiteral("810:200:9:60"));
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(papel().value(0), QStringLiteral("            REPORTE REMATE TG"));
}

TEST_F(ImpresosRemate, HojasDelDiaLeenLoQueGuardaronLasLiquidaciones)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    // Race 3 settled (810 stored); race 4 with rows but no sales and a house share of 25.
    b->carrera({.carrera = 4, .caballos = 2});
    subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH1"), QStringLiteral("2026-12-05"), 4,
                                       Decimal(10));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tablacasa = 25, pote = 0 WHERE "
                                "carrera = 4 AND nu_caballo = 1"));
    pulsar(w, "Command6");
    impresoras->limpiar();
    menu(w, "rpt_dia");
    pulsar(w, "Command4");
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    const QStringList p = papel();
    EXPECT_EQ(p.value(0), QStringLiteral("            RPT REMATE FINAL"));
    EXPECT_EQ(p.count(QStringLiteral("Carrera3")), 1);
    EXPECT_EQ(p.count(QStringLiteral("Carrera4")), 0);
    // Venta 1350, commission 135, house 100; premios 1350 - 135 + 200 - 0 (tablazo 0); the
    // race report's gain, 135 - 200 + 810 - 100 - 100; race 4, which its report refuses (no
    // prices), gains 0 - 25 + 0 - 0.
    for (const char *l : {"Venta: 1350", "Porcentaje: 135", "Casa Jugado: 100", "Casa Ganado: 810",
                          "Premios: 1415", "Cab Ganador: 2", "Monto para la Casa: 810",
                          "Ganancia: 545", "Venta Final: 1350", "Casa Jugado Final: 125",
                          "Ganancia Final: 520", "Tablazo Final: 0", "Por Rematador: 0"})
        EXPECT_TRUE(p.contains(QLatin1String(l))) << l;
    EXPECT_TRUE(impresoras->trabajos[0].bytes.endsWith(FinHoja));

    // The graphical small table's sheet ends with the last race's winner.
    impresoras->limpiar();
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    pulsar(w, "Command5");
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const QStringList g = impresoras->paginas[0].lineas();
    EXPECT_EQ(g.value(0), QStringLiteral("        RPT REMATE FINAL TP "));
    EXPECT_TRUE(g.contains(QStringLiteral("Venta: 540")));
    EXPECT_EQ(g.last(), QStringLiteral("Cab Ganador: 0"));

    // A date without auctions says so and prints nothing.
    impresoras->limpiar();
    w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 1));
    pulsar(w, "Command4");
    EXPECT_TRUE(impresoras->paginas.isEmpty());
    ASSERT_FALSE(guion->cajas().empty());
    EXPECT_EQ(guion->cajas().back().texto, QStringLiteral("No se encontro Ningun registro"));
}

// A dead heat (horses 2 and 5) and the board's rounding (a 12.5 % commission): every button
// stores the amount of the race's one settlement, the one its on-screen report shows.
TEST_F(ImpresosRemate, EmpateYRedondeoGuardanLaLiquidacionDeLaCarrera)
{
    centro(QStringLiteral("redondear"), 1);
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    auto *icono = w->findChild<QWidget *>(QStringLiteral("Image3"));
    ASSERT_NE(icono, nullptr);
    struct Caso
    {
        const char *boton; // nullptr: the board's icon
        QString filas;     // what the race's rows change to first
        QString montos;    // monto_casa:pote:monto_casa2:pote2
    };
    const QString empate = QStringLiteral("win2 = 5, porcentaje = 10");
    const QString redondeo = QStringLiteral("win2 = 0, porcentaje = 12.5");
    const Caso casos[] = {
        // T = 710 + 405 + 200 shared by four winning purchases, one the house's.
        {"Command6", empate, "328.75:200:9:60"},
        {nullptr, empate, "328.75:200:9:60"},
        // The small table knows no dead heat: the house's winning tanda 3, 274, and half the
        // small pot.
        {"Command8", empate, "9:200:304:60"},
        // Pools 787.5 -> 788 (less 100) and 393.75 -> 394: the house's tanda and half the pot.
        {"Command6", redondeo, "788:200:9:60"},
        // The icon as well.
        {nullptr, redondeo, "788:200:9:60"},
    };
    for (const Caso &c : casos) {
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = 9, monto_casa2 = 9, "
                                    "%1 WHERE carrera = 3")
                         .arg(c.filas));
        if (c.boton)
            pulsar(w, c.boton);
        else
            QTest::mouseClick(icono, Qt::LeftButton);
        EXPECT_TRUE(guion->cajas().empty()) << (c.boton ? c.boton : "Image3");
        EXPECT_EQ(montos(), c.montos) << (c.boton ? c.boton : "Image3") << c.filas.toStdString();
    }
}

// One race settled through every route of the two-table board: the on-screen race report of
// each table, its printed "Completo" and "Resumido", the board's icon, the rows written and the
// day report on screen and on paper give the one settlement's figures. Horse 2 won, bought
// by the house in tandas 1 and 3 and by José in tanda 2. Big table: sales 1350, commission
// 135, pools 810 - 100 and 405, the house 710 + half of 200; prize 1350 - 135 + 200 = 1415,
// tablazo 100, profit 135 - 200 + 810 - 100 - 100 = 545. Small: sales 540, commission 54,
// the house 274 + half of 60; prize 546, tablazo 50, profit 54 - 60 + 304 - 50 - 40 = 208.
TEST_F(ImpresosRemate, UnaCarreraEsUnaLiquidacionPorCadaCamino)
{
    centro(QStringLiteral("por_rematador"), 10);
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    fila(2, QStringLiteral("mesa2 = 'José'"));
    const struct
    {
        const char *visualizar, *completo, *resumido;
        QStringList pantalla; // PARA LA CASA, PREMIO, TABLAZO, GANANCIA on screen
        QStringList papel;
        QStringList dia;      // Premios, Para la Casa, Tablazo, Potes, Ganancia of the day's line
    } tablas[] = {
        {"boton_Impresion", "Command6", "Command_rpt_resumido", {"810", "1415", "100", "545"},
         {"PREMIO : Bs 1.415,00", "MONTO CASA : Bs 810,00", "POTE: Bs 200,00",
          "GANANCIA: Bs 545,00"},
         {"1.415,00", "810,00", "100,00", "200,00", "545,00"}},
        {"Command14", "Command10", "Command8", {"304", "546", "50", "208"},
         {"PREMIO : Bs 546,00", "MONTO CASA : Bs 304,00", "POTE: Bs 60,00",
          "GANANCIA: Bs 208,00"},
         {"546,00", "304,00", "50,00", "60,00", "208,00"}},
    };
    const QString escritos = QStringLiteral("810:200:304:60");
    auto *icono = w->findChild<QWidget *>(QStringLiteral("Image3"));
    ASSERT_NE(icono, nullptr);
    for (const auto &t : tablas) {
        SCOPED_TRACE(t.completo);
        pulsar(w, t.visualizar);
        const auto *totales = w->findChild<ListView *>(QStringLiteral("ListView3"));
        ASSERT_NE(totales, nullptr);
        QStringList pantalla;
        for (int f = 0; f < totales->filas(); ++f) {
            if (QStringList{"PARA LA CASA", "PREMIO", "TABLAZO", "GANANCIA"}.contains(
                    totales->texto(f, 0)))
                pantalla << totales->texto(f, 1);
        }
        EXPECT_EQ(pantalla, t.pantalla);
        EXPECT_EQ(montos(), escritos);
        pulsar(w, "Command13");
        const bool grande = t.dia.first() == QLatin1String("1.415,00");
        for (const char *boton : {t.completo, t.resumido, "Image3"}) {
            if (QLatin1String(boton) == QLatin1String("Image3") && !grande)
                continue;
            impresoras->limpiar();
            if (QLatin1String(boton) == QLatin1String("Image3"))
                QTest::mouseClick(icono, Qt::LeftButton);
            else
                pulsar(w, boton);
            EXPECT_TRUE(guion->cajas().empty()) << boton;
            for (const QString &l : t.papel)
                EXPECT_TRUE(papel().contains(l)) << boton << " " << l.toStdString() << "\n"
                                                 << papel().join(u'\n').toStdString();
            EXPECT_EQ(montos(), escritos) << boton;
        }
    }
    // The day report on screen: each table's line.
    menu(w, "rpt_dia");
    pulsar(w, "Command3");
    const auto *dia = w->findChild<ListView *>(QStringLiteral("ListView1"));
    ASSERT_NE(dia, nullptr);
    ASSERT_GE(dia->filas(), 2);
    for (int k = 0; k < 2; ++k) {
        const QStringList l = dia->fila(k);
        EXPECT_EQ(l.mid(8, 5), tablas[k].dia)
            << l.join(u'|').toStdString();
    }
    pulsar(w, "Command13");
    // The day printouts of each table, the auctioneer's 10 % of the race report's gain too.
    const std::pair<const char *, QStringList> impresos[] = {
        {"Command4",
         {"Premios: 1415", "Monto para la Casa: 810", "Ganancia: 545", "Ganancia Final: 545",
          "Por Rematador: 54,5"}},
        {"Command5",
         {"Premios: 546", "Monto para la Casa: 304", "Ganancia: 208", "Ganancia Final: 208",
          "Por Rematador: 20,8"}}};
    for (const auto &[boton, lineas] : impresos) {
        impresoras->limpiar();
        pulsar(w, boton);
        for (const QString &l : lineas)
            EXPECT_TRUE(papel().contains(l)) << boton << " " << l.toStdString() << "\n"
                                             << papel().join(u'\n').toStdString();
    }
    // A runner left without its small-table price stops every route with the small table's
    // message, the big table's printouts too; nothing is written.
    pulsar(w, "Command2");
    fila(4, QStringLiteral("tabla3 = 0"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = 9 WHERE carrera = 3"));
    for (const char *boton : {"boton_Impresion", "Command6", "Command10"}) {
        guion->limpiar();
        pulsar(w, boton);
        ASSERT_EQ(guion->cajas().size(), 1u) << boton;
        EXPECT_EQ(guion->cajas()[0].texto, subasta::mensajeSinPrecio(1)) << boton;
        EXPECT_EQ(montos(), QStringLiteral("9:200:304:60")) << boton;
    }
    // The race administration's "Procesar Remate" on the same winner stores what the race
    // reports store, and writes nothing they would not (the runner without price).
    procesarRemate(3, 2, 2);
    EXPECT_EQ(montos(), QStringLiteral("9:200:9:60"));
    fila(4, QStringLiteral("tabla3 = 40"));
    procesarRemate(3, 2, 2);
    EXPECT_EQ(montos(), escritos);
}

// The centre changes its deductions, its rounding and its tablazo after the board loaded the
// race (each route after a route of its own has reloaded it): every route of the board settles
// with the centre's settings as the race administration's "Procesar Remate" reads them, and
// stores and prints what that settlement stores.
TEST_F(ImpresosRemate, LosAjustesQueElCentroCambiaTrasLaCargaValenEnCadaRuta)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    // A commission of 10.5 on horse 1's tanda 1, so that the rounding switch counts.
    fila(1, QStringLiteral("tabla1 = 105"));
    // Which table each route stores: 0 big, 1 small, 2 both.
    const std::pair<const char *, int> rutas[] = {
        {"boton_Impresion", 2}, {"Command14", 2}, {"Command6", 0}, {"Command_rpt_resumido", 0},
        {"Command10", 1},       {"Command8", 1},  {"Image3", 0}};
    auto *icono = w->findChild<QWidget *>(QStringLiteral("Image3"));
    ASSERT_NE(icono, nullptr);
    int n = 0;
    const auto cambiarAjustes = [&] {
        ++n;
        centro(QStringLiteral("tablaz1"), 40 + n);
        centro(QStringLiteral("tablaz3"), 20 + n);
        centro(QStringLiteral("redondear"), n % 2);
        centro(QStringLiteral("tablazo"), 7 + n);
    };
    for (const auto &[ruta, tablas] : rutas) {
        cambiarAjustes();
        procesarRemate(3, 2, 2);
        const QStringList liquidado = montos().split(u':');
        ASSERT_EQ(liquidado.size(), 4) << ruta;
        const QString esperado = (tablas == 1 ? QStringLiteral("9") : liquidado[0])
                                 + QStringLiteral(":200:")
                                 + (tablas == 0 ? QStringLiteral("9") : liquidado[2])
                                 + QStringLiteral(":60");
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = 9, "
                                    "monto_casa2 = 9 WHERE carrera = 3"));
        impresoras->limpiar();
        if (QLatin1String(ruta) == QLatin1String("Image3"))
            QTest::mouseClick(icono, Qt::LeftButton);
        else
            pulsar(w, ruta);
        EXPECT_TRUE(guion->cajas().empty()) << ruta;
        EXPECT_EQ(montos(), esperado) << ruta;
        const QString tablazo = QStringLiteral("TABLAZO: ") + regional::moneda(Decimal(7 + n));
        if (!impresoras->trabajos.isEmpty()) {
            EXPECT_TRUE(papel().contains(tablazo)) << ruta << "\n"
                                                   << papel().join(u'\n').toStdString();
        }
        pulsar(w, "Command13");
    }

    // The day report prints the prize of the race's settlement under the centre's settings
    // now, and the house amount that settlement stored.
    cambiarAjustes();
    procesarRemate(3, 2, 2);
    const subasta::LiquidacionCarrera l = subasta::Liquidar_Carrera_Remate(
        *cn, subasta::centrosRemate(*cn, QStringLiteral("CH1")).front(), QDate(2026, 12, 5), 3,
        {&subasta::diseno2T(), false}, false);
    ASSERT_EQ(l.resultado, subasta::LiquidacionCarrera::Resultado::Liquidada);
    menu(w, "rpt_dia");
    impresoras->limpiar();
    pulsar(w, "Command4");
    const QStringList dia = papel();
    EXPECT_TRUE(dia.contains(QStringLiteral("Premios: ") + regional::texto(l.cifras[0].premio)))
        << dia.join(u'\n').toStdString();
    EXPECT_TRUE(dia.contains(QStringLiteral("Monto para la Casa: ") + montos().section(u':', 0, 0)
                                 .replace(u'.', u',')))
        << dia.join(u'\n').toStdString();
}
