// The international board's race printouts driven through its report frame and print icon:
// the settlement reports of each table on the ticket printer, the race sheet staged for the
// report viewer with both tables written in one transaction, and the administration's
// settlement of the international kind on the database.
#include "tablero_prueba.h"

#include "core/impresion.h"
#include "core/reportes_visor.h"
#include "ganadores/procesar.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"
#include "subasta/impresos_int.h"
#include "subasta/liquidacion.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>

#include <functional>

using subasta::Form_Subasta;

class ImpresosINTPrueba : public ImpresorasPrueba
{
protected:
    void SetUp() override
    {
        ImpresorasPrueba::SetUp();
        centro(QStringLiteral("subastas"), 10);
        // Race 5, two runners: the house bought horse 2 in tanda 1 and 3, horse 2 won.
        cn->ejecutar(QStringLiteral(
            "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, ch, porcentaje, "
            "tabla1, mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, win, pote, pote2, "
            "monto_casa, monto_casa2) VALUES "
            "('2026-12-05', 5, 1, 'Caballo 1', 'CH1', 10, 1000, '7', 500, 'casa', 40, 'R', "
            "20, 'S', 2, 100, 60, 9, 9), "
            "('2026-12-05', 5, 2, 'Caballo 2', 'CH1', 10, 800, 'casa', 400, '12', 40, 'CASA', "
            "20, 'S', 2, 100, 60, 9, 9)"));
    }

    // The board with its race frame on race `carrera` of the operating date.
    Form_Subasta *abrirConMarco(const QString &carrera = QStringLiteral("05"))
    {
        Sesion::actual().Abrir_Configuracion();
        Form_Subasta *w = abrir(QStringLiteral("Form_SubastaINT_2T"));
        if (!w)
            return nullptr;
        menu(w, "reporte_menu");
        w->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->setDate(QDate(2026, 12, 5));
        w->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(carrera);
        return w;
    }

    void pulsar(QWidget *w, const char *nombre)
    {
        auto *b = w->findChild<QPushButton *>(QLatin1String(nombre));
        ASSERT_NE(b, nullptr) << nombre;
        ASSERT_TRUE(b->isVisible()) << nombre;
        b->click();
    }

    // The amounts of race 5, the fixture's race.
    QString montos(int carrera = 5) { return ImpresorasPrueba::montos(carrera); }
};

// The frames as the auctioneer finds them: their captions and buttons, Ctrl+P and Ctrl+F.
TEST_F(ImpresosINTPrueba, MarcosConSusBotones)
{
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    const std::pair<const char *, const char *> botones[] = {
        {"boton_Impresion", "Imprimir Rpt Hoja"}, {"Command6", "Rpt Por Tickera TG"},
        {"Command10", "Rpt Por Tickera TP"}, {"Command_rpt_resumido", "Por Tickera Resumido TG"},
        {"Command8", "Por Tickera Resumido TP"}, {"Command7", "Tickets TG"},
        {"Command9", "Tickets TP"}, {"Command1", "Cerrar"}, {"Command3", "Imprimir Rpt Hoja"},
        {"Command4", "Rpt Por Tickera TG"}, {"Command5", "Rpt Por Tickera TP"},
        {"Command2", "Cerrar"}};
    for (const auto &[nombre, caption] : botones) {
        auto *b = w->findChild<QPushButton *>(QLatin1String(nombre));
        ASSERT_NE(b, nullptr) << nombre;
        EXPECT_EQ(b->text(), QString::fromUtf8(caption)) << nombre;
    }
    auto *carrera = w->findChild<QFrame *>(QStringLiteral("Frame_ReporteCarrera"));
    auto *dia = w->findChild<QFrame *>(QStringLiteral("Frame_Diario"));
    EXPECT_TRUE(carrera->isVisible());
    EXPECT_FALSE(dia->isVisible());
    menu(w, "rpt_dia");
    EXPECT_TRUE(dia->isVisible());
    EXPECT_EQ(w->findChild<QCheckBox *>(QStringLiteral("Check1"))->text(),
              QStringLiteral("Formato 1"));
    // Both pickers show the system's short date.
    for (const char *fecha : {"DTPicker1", "DTPicker2"})
        EXPECT_EQ(w->findChild<QDateEdit *>(QLatin1String(fecha))->text(),
                  QStringLiteral("05/12/2026"))
            << fecha;
    pulsar(w, "Command1");
    EXPECT_FALSE(carrera->isVisible());
    EXPECT_TRUE(dia->isVisible());
    pulsar(w, "Command2");
    EXPECT_FALSE(dia->isVisible());
}

// The full big-table report of the two-runner race, byte for byte, and what it writes.
TEST_F(ImpresosINTPrueba, ReporteCompletoTGByteAByte)
{
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    pulsar(w, "Command6");
    EXPECT_TRUE(guion->cajas().empty());
    // Pools 1620 - 100 and 810; the house's tanda 1 with half the pot. The small table and
    // the pot are not written.
    EXPECT_EQ(montos(), QStringLiteral("1570:100:9:60"));
    const QString debe = QStringLiteral(" Debe ") + QString(8, u' ');
    QByteArray esperado = lineas(
        {QStringLiteral("            REPORTE REMATE TG"), QStringLiteral("CENTRO HIPICO Centro Uno"),
         QStringLiteral("FECHA: 2026-12-05"), QStringLiteral("HORA: 10:30:00"),
         QStringLiteral("CARRERA: 5"), QStringLiteral("CABALLO : (1)Caballo 1"),
         QStringLiteral("T1 :   7   1000"), QStringLiteral("T2 :   casa   500"),
         QStringLiteral("CABALLO : (2)Caballo 2"), QStringLiteral("T1 :   casa   800"),
         QStringLiteral("T2 :   12   400"), {}, {}, {},
         QStringLiteral("7") + QString(9, u' ') + debe + QStringLiteral(" 1000 "),
         QStringLiteral("12") + QString(8, u' ') + debe + QStringLiteral(" 400 "), {},
         QString(40, u'-'), QStringLiteral("Total: ") + QString(17, u' ') + QStringLiteral(" 1400 "),
         {}, QStringLiteral("MONTO JUGADO"), QStringLiteral("CABALLO GANADOR: 2"),
         QStringLiteral("T1 : Bs 1.800,00"), QStringLiteral("T2 : Bs 900,00"),
         QStringLiteral("MONTO A REPARTIR"), QStringLiteral("T1 : Bs 1.520,00"),
         QStringLiteral("T2 : Bs 810,00"), QStringLiteral("PREMIO : Bs 2.430,00"),
         QStringLiteral("CAB CASA : Bs 1.300,00"), QStringLiteral("MONTO CASA : Bs 1.570,00"),
         QStringLiteral("POTE: Bs 100,00"), QStringLiteral("GANANCIA: Bs 440,00"),
         QStringLiteral("TABLAZO: Bs 0,00"), QString(30, u'-'), {}, {}, {}});
    esperado += FinHoja;
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT1:"));
    EXPECT_EQ(impresoras->trabajos[0].bytes, esperado);
}

// Each button settles its own table by the same rule; the summary leaves the horses out.
TEST_F(ImpresosINTPrueba, CadaBotonLiquidaSuTabla)
{
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    struct Caso
    {
        const char *boton;
        QString montos;
        bool caballos;
    };
    // Small: 72 - 50 and 36, the house's tanda 3 with half the small pot: 52.
    const Caso casos[] = {{"Command6", "1570:100:9:60", true},
                          {"Command_rpt_resumido", "1570:100:9:60", false},
                          {"Command10", "9:100:52:60", true},
                          {"Command8", "9:100:52:60", false}};
    for (const Caso &c : casos) {
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = 9, monto_casa2 = 9 "
                                    "WHERE carrera = 5"));
        impresoras->limpiar();
        pulsar(w, c.boton);
        EXPECT_EQ(montos(), c.montos) << c.boton;
        ASSERT_EQ(impresoras->trabajos.size(), 1) << c.boton;
        EXPECT_EQ(papel().contains(QStringLiteral("CABALLO : (2)Caballo 2")), c.caballos)
            << c.boton;
        EXPECT_TRUE(impresoras->trabajos[0].bytes.endsWith(FinHoja)) << c.boton;
    }
}

// A runner without price: the header and the runners before it, then the message; the channel
// is released and nothing is written. Printing off says so and settles nothing.
TEST_F(ImpresosINTPrueba, SinPrecioYImpresionApagada)
{
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    fila(2, QStringLiteral("tabla1 = 0"), 5);
    pulsar(w, "Command6");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral("No se puede dejar caballos en blanco en la tabla grande,verifique "
                             "la informacion"));
    EXPECT_EQ(guion->cajas()[0].icono, dialogos::Icono::Critico);
    EXPECT_EQ(montos(), QStringLiteral("9:100:9:60"));
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_TRUE(papel().contains(QStringLiteral("CABALLO : (1)Caballo 1")));
    EXPECT_FALSE(papel().contains(QStringLiteral("CABALLO : (2)Caballo 2")));
    EXPECT_FALSE(impresoras->trabajos[0].bytes.endsWith(FinHoja));
    // The next printout opens the channel again.
    fila(2, QStringLiteral("tabla1 = 800"), 5);
    guion->limpiar();
    pulsar(w, "Command8");
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(impresoras->trabajos.size(), 2);

    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = 9, monto_casa2 = 9"));
    impresoras->limpiar();
    CanalImpresion::actual().Impresion_activa = 0;
    for (const char *boton : {"Command6", "Command10", "Command_rpt_resumido", "Command8"}) {
        guion->limpiar();
        pulsar(w, boton);
        ASSERT_EQ(guion->cajas().size(), 1u) << boton;
        EXPECT_TRUE(guion->cajas()[0].texto.startsWith(
            QStringLiteral("La impresión está desactivada")))
            << boton;
    }
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    EXPECT_EQ(montos(), QStringLiteral("9:100:9:60"));
}

// The icon settles the configuration's current race as the race report does (the house's
// tanda with half the pot), while the board shows another race.
TEST_F(ImpresosINTPrueba, IconoLiquidaLaCarreraActualNoLaMostrada)
{
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->tablero().estado().Subasta_carrera, 3);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 5"));
    const QString carrera3 = montos(3);
    auto *icono = w->findChild<QWidget *>(QStringLiteral("Image3"));
    ASSERT_NE(icono, nullptr);
    QTest::mouseClick(icono, Qt::LeftButton);
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(montos(), QStringLiteral("1570:100:9:60"));
    EXPECT_EQ(montos(3), carrera3);
    EXPECT_EQ(w->tablero().estado().Subasta_carrera, 3);
    EXPECT_TRUE(papel().contains(QStringLiteral("CARRERA: 5")));
    EXPECT_TRUE(papel().contains(QStringLiteral("MONTO CASA : Bs 1.570,00")));
}

// On the Windows printer: no "." under the header, "CAB CASA" without the horses' house
// shares; the icon's totals without the marks and without the dashes around the prize.
TEST_F(ImpresosINTPrueba, PaginaGrafica)
{
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tablacasa = 50"), 5);
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    pulsar(w, "Command6");
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const QString g30(30, u'-');
    EXPECT_EQ(impresoras->paginas[0].lineas(),
              (QStringList{"     REPORTE REMATE TG", "CENTRO HIPICO Centro Uno",
                           "FECHA: 2026-12-05", "HORA: 10:30:00", "CARRERA: 5",
                           "CABALLO : (1)Caballo 1", "T1 :   7   1000", "T2 :   casa   500",
                           "CABALLO : (2)Caballo 2", "T1 :   casa   800", "T2 :   12   400", ".",
                           ".", ".", "7   Debe   1000", "12   Debe   400", QString(34, u'-'),
                           "Total:  1400", ".", ".", "||| MONTO JUGADO |||",
                           "CABALLO GANADOR: 2", "T1 : Bs 1.800,00", "T2 : Bs 900,00",
                           "||| MONTO A REPARTIR |||", "T1 : Bs 1.520,00", "T2 : Bs 810,00",
                           g30, "PREMIO : Bs 2.430,00", g30, "CAB CASA : Bs 1.300,00",
                           "MONTO CASA : Bs 1.570,00", "POTE: Bs 100,00",
                           "GANANCIA: Bs 440,00", "TABLAZO: Bs 0,00", g30}));
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 5"));
    QTest::mouseClick(w->findChild<QWidget *>(QStringLiteral("Image3")), Qt::LeftButton);
    ASSERT_EQ(impresoras->paginas.size(), 2);
    const QStringList icono = impresoras->paginas[1].lineas();
    EXPECT_EQ(icono.value(0), QStringLiteral("           REPORTE REMATE TG"));
    EXPECT_TRUE(icono.contains(QStringLiteral("MONTO JUGADO")));
    const qsizetype premio = icono.indexOf(QStringLiteral("PREMIO : Bs 2.430,00"));
    ASSERT_GT(premio, 0);
    EXPECT_EQ(icono.value(premio - 1), QStringLiteral("T2 : Bs 810,00"));
    EXPECT_EQ(icono.value(premio + 1), QStringLiteral("CAB CASA : Bs 1.300,00"));
    EXPECT_EQ(icono.last(), g30);
}

// ---- The race sheet ----------------------------------------------------------------------------

class HojaINTPrueba : public ImpresosINTPrueba
{
protected:
    void SetUp() override
    {
        ImpresosINTPrueba::SetUp();
        cargar(QStringLiteral("bd_reportes.sql"));
        Sesion::actual().Conexion_BDLocal = otraConexion();
        visores::fijarCarpetaPrograma(servidor_prueba::fuentes());
        registrarPantallasReportes();
    }

    void TearDown() override
    {
        visores::fijarCarpetaPrograma({});
        ImpresosINTPrueba::TearDown();
    }

    QStringList hoja()
    {
        const odbc::Resultado r = cn->consultar(QStringLiteral(
            "SELECT CONCAT_WS(':', numero, carrera, fecha, casa1 + 0e0, casa3 + 0e0, "
            "montocasa + 0e0, pote + 0e0, montocasa2 + 0e0, pote2 + 0e0, caballocasa, "
            "tablaz1 + 0e0, porfinal1 + 0e0, t1 + 0e0, t3 + 0e0, centrohipico) "
            "FROM rpt_diarioremate ORDER BY id"));
        QStringList v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v;
    }
};

TEST_F(HojaINTPrueba, AmbasTablasEscritasYLaHojaPreparada)
{
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("INSERT INTO rpt_diarioremate (numero) VALUES (77)"));
    visores::Reporte_numero = 0;
    pulsar(w, "boton_Impresion");
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(montos(), QStringLiteral("1570:100:52:60"));
    EXPECT_EQ(hoja(), (QStringList{"1:5:05-12-2026:0:0:1570:100:52:60:2:100:180:1620:72:Centro Uno",
                                   "2:5:05-12-2026:800:40:1570:100:52:60:2:100:180:1620:72:Centro Uno"}));
    EXPECT_EQ(visores::Reporte_numero, 9);
    EXPECT_NE(pantallas::existente(QStringLiteral("RPT_Diario_WIN")), nullptr);
}

// A sheet that cannot settle one table writes neither; a runner without price stages only the
// runners before it.
TEST_F(HojaINTPrueba, UnaTablaQueNoSeLiquidaNoDejaEscribirLaOtra)
{
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    // The house holds the small winner and no small pool pays after the deductions.
    centro(QStringLiteral("tablaz3"), 500);
    centro(QStringLiteral("tablaz4"), 500);
    menu(w, "actualizar");
    pulsar(w, "boton_Impresion");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].icono, dialogos::Icono::Critico);
    EXPECT_EQ(montos(), QStringLiteral("9:100:9:60"));

    centro(QStringLiteral("tablaz3"), 50);
    centro(QStringLiteral("tablaz4"), 0);
    menu(w, "actualizar");
    fila(2, QStringLiteral("tabla3 = 0"), 5);
    guion->limpiar();
    pulsar(w, "boton_Impresion");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral("No se puede dejar caballos en blanco en la tablita,verifique la "
                             "informacion"));
    EXPECT_EQ(montos(), QStringLiteral("9:100:9:60"));
    EXPECT_EQ(hoja().size(), 1);
}

// A printed dead heat writes the pot with the house amount, and puts both on the staged sheet
// rows of that race and date only.
TEST_F(HojaINTPrueba, EmpateImpresoLlegaSoloALaHojaDeSuCarrera)
{
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    pulsar(w, "boton_Impresion");
    cn->ejecutar(QStringLiteral("INSERT INTO rpt_diarioremate (numero, carrera, fecha, "
                                "montocasa, pote) VALUES (1, 6, '05-12-2026', 7, 7)"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win2 = 1, pote = 90 "
                                "WHERE carrera = 5"));
    guion->limpiar();
    pulsar(w, "Command_rpt_resumido");
    EXPECT_TRUE(guion->cajas().empty());
    // Four winning lots, two of them the house's: half of 1520 + 810 + 90.
    EXPECT_EQ(montos(), QStringLiteral("1210:90:52:60"));
    const odbc::Resultado r = cn->consultar(QStringLiteral(
        "SELECT carrera, montocasa + 0e0, pote + 0e0 FROM rpt_diarioremate ORDER BY id"));
    QStringList v;
    for (const auto &f : r.filas)
        v << f[0].aTexto() + u':' + f[1].aTexto() + u':' + f[2].aTexto();
    EXPECT_EQ(v, (QStringList{"5:1210:90", "5:1210:90", "6:7:7"}));
}

// A watching level prints, settles and stages nothing, and is told nothing.
TEST_F(HojaINTPrueba, SocioNoImprimeNiGuarda)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Socio");
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("INSERT INTO rpt_diarioremate (numero) VALUES (77)"));
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 5"));
    for (const char *boton : {"Command6", "Command10", "Command_rpt_resumido", "Command8",
                              "boton_Impresion"})
        pulsar(w, boton);
    QTest::mouseClick(w->findChild<QWidget *>(QStringLiteral("Image3")), Qt::LeftButton);
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    EXPECT_EQ(montos(), QStringLiteral("9:100:9:60"));
    EXPECT_EQ(hoja().size(), 1);
}

// ---- The administration's settlement of an international centre -----------------------------

// "Procesar Remate" settles a centre of kind 10 as its two tables, each with its own pot.
TEST_F(HojaINTPrueba, ProcesarRemateDeUnCentroInternacional)
{
    subasta::PeticionLiquidacion p;
    p.fecha = QDate(2026, 12, 5);
    p.carrera = 5;
    p.ganador = 2;
    p.version = 40004;
    odbc::enTransaccion(*cn, [&] { subasta::Liquidar_Remate(*cn, p); });
    // What the board's race reports store: big, the house's tanda 1 (1520) and half the pot;
    // small, 72 - 50 and half the small pot.
    EXPECT_EQ(montos(), QStringLiteral("1570:100:52:60"));
}

// Race 5 through every route of the board, the race made the current one: the board's two
// tables, each table's full and summary reports and the icon, the players' tickets, the
// sheet and each table's day report show one settlement. Big table: pools 1520 and 810, pot
// 100, prize 2430, the house's tanda 1 with half the pot (1570); small table: 22 and 36, pot
// 60, prize 118, the house's tanda 3 with half its pot (52).
TEST_F(ImpresosINTPrueba, UnaCarreraPorCadaRuta)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 5"));
    Form_Subasta *w = abrirConMarco();
    ASSERT_NE(w, nullptr);
    disparar(w, "Timer1");
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 5));
    const auto tablero = [&](const char *vista) {
        menu(w, vista);
        return cajasDelTablero(w, 2);
    };
    const auto paginas = [&](const char *boton) { return paginasDe(w, boton); };
    const QStringList grande{"T1 : Bs 1.520,00", "T2 : Bs 810,00", "PREMIO : Bs 2.430,00",
                             "MONTO CASA : Bs 1.570,00", "POTE: Bs 100,00",
                             "GANANCIA: Bs 440,00"};
    const QStringList chica{"T3 : Bs 22,00", "T4 : Bs 36,00", "PREMIO : Bs 118,00",
                            "MONTO CASA : Bs 52,00", "POTE: Bs 60,00", "GANANCIA: -Bs 36,00"};
    revisarRutas({
        {"tabla grande", [&] { return tablero("vtg_menu"); },
         {"T1 1520", "T2 810", "Text_Pote 100", "Text_TotalTabla $2.430,00"}},
        {"tablita", [&] { return tablero("vertablatita_menu"); },
         {"T1 22", "T2 36", "Text_Pote 60", "Text_TotalTabla $118,00"}},
        {"ticketera grande", [&] { return paginas("Command6"); }, grande},
        {"resumido grande", [&] { return paginas("Command_rpt_resumido"); }, grande},
        {"ticketera tablita", [&] { return paginas("Command10"); }, chica},
        {"resumido tablita", [&] { return paginas("Command8"); }, chica},
        {"icono", [&] { return paginasDelIcono(w); }, grande},
        {"tickets grandes", [&] { return paginas("Command7"); },
         {"7      Debe      1000", "12      Debe      400"}},
        {"tickets tablita", [&] { return paginas("Command9"); },
         {"R      Debe      40", "S      Debe      40", "CASA      Debe      40"}},
        {"dia tabla grande", [&] { return paginas("Command4"); },
         {"Premios: 2430", "Pote: 100", "Casa Ganado: 1570", "Ganancia: 440"}},
        {"dia tablita", [&] { return paginas("Command5"); },
         {"Premios: 118", "Pote: 60", "Casa Ganado: 52", "Ganancia: -36"}},
    });
    EXPECT_EQ(montos(), QStringLiteral("1570:100:52:60"));

    // The centre lowers the small table's first deduction from 50 to 30 after the board's last
    // load: the small table's report settles by it (20 more for the house), as "Procesar
    // Remate" then does.
    centro(QStringLiteral("tablaz3"), 30);
    revisarRutas({{"ticketera tablita tras el cambio", [&] { return paginas("Command10"); },
                   {"T3 : Bs 42,00", "MONTO CASA : Bs 72,00"}}});
    EXPECT_EQ(montos(), QStringLiteral("1570:100:72:60"));
    procesarRemate(5, 2, 10);
    EXPECT_EQ(montos(), QStringLiteral("1570:100:72:60"));
}
