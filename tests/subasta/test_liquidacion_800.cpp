// The 800x600 board's race settlement: each table's rule (ticket-printer reports and board
// icon), the race sheet's both tables in one pass with its staged rows, and the buttons of
// its race report frame on the real database.
#include "tablero_prueba.h"

#include "core/impresion.h"
#include "core/reportes_visor.h"
#include "plataforma/ajustes.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"
#include "subasta/liquidacion_800.h"
#include "subasta/tablero.h"

#include <QDateEdit>
#include <QTest>
#include <QFrame>
#include <QPushButton>

#include <functional>

using subasta::CentroRemate;
using subasta::CifrasHoja;
using subasta::FilaRemate;
using subasta::HojaCarrera800;
using subasta::HojaLiquidacion;

namespace {

Decimal D(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// A horse's row: prices and buyers of tandas 1 to 4, commission 20 %, pots 300 and 60,
// horse 1 the winner.
FilaRemate fila(int nu, std::array<int, 4> precios, std::array<const char *, 4> mesas)
{
    FilaRemate f;
    f.nu_caballo = nu;
    f.caballo = QStringLiteral("Caballo %1").arg(nu);
    for (size_t k = 0; k < 4; ++k) {
        f.tabla[k] = precios[k];
        f.mesa[k] = QString::fromLatin1(mesas[k]);
    }
    f.porcentaje = 20;
    f.pote = 300;
    f.pote2 = 60;
    f.win = 1;
    return f;
}

// Every row of the race with the same winners (they are written for the whole race).
std::vector<FilaRemate> carrera(std::vector<FilaRemate> filas, int win2 = 0, int segundo = 0)
{
    for (FilaRemate &f : filas) {
        f.win2 = win2;
        f.segundolugar = segundo;
    }
    return filas;
}

CentroRemate centro(std::array<int, 4> tablaz = {100, 50, 30, 20})
{
    CentroRemate c;
    c.grupo = QStringLiteral("CH1");
    c.subastas = 2;
    for (size_t k = 0; k < 4; ++k)
        c.tablaz[k] = tablaz[k];
    return c;
}

// The worked example: player A and "casa" on horse 1, B and A on horse 2.
std::vector<FilaRemate> ejemplo(int win2 = 0)
{
    return carrera({fila(1, {1000, 600, 0, 0}, {"A", "casa", "", ""}),
                    fila(2, {500, 400, 0, 0}, {"B", "A", "", ""})},
                   win2);
}

// The same race sold on the small table only.
std::vector<FilaRemate> enTablita(std::vector<FilaRemate> filas)
{
    for (FilaRemate &f : filas) {
        std::swap(f.tabla[0], f.tabla[2]);
        std::swap(f.tabla[1], f.tabla[3]);
        std::swap(f.mesa[0], f.mesa[2]);
        std::swap(f.mesa[1], f.mesa[3]);
        std::swap(f.pote, f.pote2);
    }
    return filas;
}

} // namespace

// One table's settlement by the board's three reports, hand-computed.
TEST(Liquidacion800, CadaTablaPorSuRegla)
{
    struct Caso
    {
        const char *nombre;
        HojaLiquidacion hoja;
        std::vector<FilaRemate> filas;
        bool marcas;
        bool redondear;
        std::array<Decimal, 4> tablaz;
        int ganador;
        bool empate;
        Decimal pozo1, pozo2, premio, monto, ganancia, cabCasa, debe;
    };
    std::vector<FilaRemate> parte = carrera({fila(1, {600, 400, 0, 0}, {"A", "B", "", ""}),
                                             fila(2, {500, 300, 0, 0}, {"C", "casa", "", ""})});
    parte[0].tablacasa = 200;
    std::vector<FilaRemate> empateCasa =
        carrera({fila(1, {1000, 600, 0, 0}, {"casa", "A", "", ""}),
                 fila(2, {500, 400, 0, 0}, {"B", "casa", "", ""})},
                2);
    empateCasa[1].tablacasa = 180; // B's horse 2: 20 % of it is the house's
    std::vector<FilaRemate> invalidado =
        carrera({fila(1, {0, 0, 0, 0}, {"INVALIDADO", "INVALIDADO", "", ""}),
                 fila(2, {500, 400, 0, 0}, {"casa", "A", "", ""})},
                0, 2);
    invalidado[0].invalidado = 1;
    std::vector<FilaRemate> redondeo = carrera({fila(1, {1003, 0, 0, 0}, {"casa", "", "", ""})});
    redondeo[0].porcentaje = 15;
    redondeo[0].pote = 0;
    const auto sinPote = [](std::vector<FilaRemate> f) {
        for (FilaRemate &x : f)
            x.pote = 0;
        return f;
    };

    const HojaLiquidacion tg = subasta::hoja800(0);
    const HojaLiquidacion tp = subasta::hoja800(1);
    const HojaLiquidacion icono = subasta::hoja800Icono();
    const Caso casos[] = {
        // Pools 1100 and 750; the house's tanda 2 with half the pot; A owes 1400, B 500.
        {"ejemplo", tg, ejemplo(), true, false, {100, 50, 30, 20}, 1, false, 1100, 750, 2150,
         900, 500, 600, 1900},
        // Dead heat: four winning purchases share 2150, the house holds one.
        {"ejemplo en empate", tg, ejemplo(2), true, false, {100, 50, 30, 20}, 1, true, 1100, 750,
         2150, D("537.5"), D("137.5"), 600, 1900},
        {"tablita", tp, enTablita(ejemplo()), true, false, {0, 0, 100, 50}, 1, false, 1100, 750,
         2150, 900, 500, 600, 1900},
        // A player's winner, 200 of its 1000 the house's: 20 % of the prize of 1590.
        {"parte de la casa", tg, parte, true, false, {100, 50, 30, 20}, 1, false, 780, 510, 1590,
         318, 78, 300, 1500},
        // Tanda 2 sold nothing and still takes its deduction: -50, so the pot is tanda 1's.
        {"pozo negativo", tg,
         carrera({fila(1, {1000, 0, 0, 0}, {"casa", "", "", ""}),
                  fila(2, {500, 0, 0, 0}, {"A", "", "", ""})}),
         true, false, {100, 50, 30, 20}, 1, false, 1100, -50, 1350, 1400, 400, 1000, 500},
        // Dead heat, the house holds two of four shares and a fifth of B's horse: 1075 + 215.
        {"empate con parte", tg, empateCasa, true, false, {100, 50, 30, 20}, 1, true, 1100, 750,
         2150, 1290, 90, 1400, 1100},
        {"empate sin la casa", tg,
         carrera({fila(1, {1000, 600, 0, 0}, {"A", "B", "", ""}),
                  fila(2, {500, 400, 0, 0}, {"C", "D", "", ""})},
                 2),
         true, false, {100, 50, 30, 20}, 1, true, 1100, 750, 2150, 0, 200, 0, 2500},
        // The invalidated winner gives way to the horse placed second, bought by the house.
        {"ganador invalidado", tg, invalidado, true, false, {100, 50, 30, 20}, 2, false, 300, 270,
         870, 450, 100 - 500 + 80 - 300 + 450, 500, 400},
        // Without the marks: no invalidation, no dead heat; horse 1 (the house's) wins alone.
        {"esquema anterior", tg, empateCasa, false, false, {100, 50, 30, 20}, 1, false, 1100, 750,
         2150, 1250, 300 - 1000 + 200 - 400 - 300 + 1250, 1400, 1100},
        // "Casa" is a player for the house amount and the house for the list.
        {"Casa", tg,
         carrera({fila(1, {1000, 600, 0, 0}, {"Casa", "A", "", ""}),
                  fila(2, {500, 400, 0, 0}, {"B", "casa", "", ""})}),
         true, false, {100, 50, 30, 20}, 1, false, 1100, 750, 2150, 0, -200, 1400, 1100},
        // 852.55 rounds to 853, less 100.5 is 752.5 (the house's), shown rounded: 753.
        {"redondeo de pozos", tg, redondeo, true, true, {D("100.5"), 0, 0, 0}, 1, false, 753, 0, 753,
         D("752.5"), D("-100.05"), 1003, 0},
        // The icon rounds as the report does: the pools, never the commission.
        {"icono redondea pozos", icono, redondeo, true, true, {D("100.5"), 0, 0, 0}, 1, false, 753,
         0, 753, D("752.5"), D("-100.05"), 1003, 0},
        {"icono en empate", icono, ejemplo(2), true, false, {100, 50, 30, 20}, 1, true, 1100, 750,
         2150, D("537.5"), D("137.5"), 600, 1900},
        {"sin pote", tg, sinPote(ejemplo()), true, false, {100, 50, 30, 20}, 1, false, 1100, 750,
         1850, 750, 650, 600, 1900},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        CentroRemate ce = centro();
        ce.tablaz = c.tablaz;
        const CifrasHoja r = subasta::calcularHoja(ce, c.filas, c.hoja, c.marcas, c.redondear);
        EXPECT_EQ(r.rechazada, -1);
        EXPECT_EQ(r.ganador, c.ganador);
        EXPECT_EQ(r.empate, c.empate);
        EXPECT_EQ(r.pozo[0], c.pozo1);
        EXPECT_EQ(r.pozo[1], c.pozo2);
        EXPECT_EQ(r.premio, c.premio);
        EXPECT_EQ(r.montoCasa, c.monto);
        EXPECT_EQ(r.ganancia, c.ganancia);
        EXPECT_EQ(r.deudas.casa, c.cabCasa);
        Decimal debe;
        for (const subasta::Deuda &d : r.deudas.compradores)
            debe += d.monto;
        EXPECT_EQ(debe, c.debe);
    }

    // The worked example's buyer list, in the order the buyers first appear.
    const CifrasHoja e = subasta::calcularHoja(centro(), ejemplo(), tg, true, false);
    ASSERT_EQ(e.deudas.compradores.size(), 2u);
    EXPECT_EQ(e.deudas.compradores[0], (subasta::Deuda{QStringLiteral("A"), 1400}));
    EXPECT_EQ(e.deudas.compradores[1], (subasta::Deuda{QStringLiteral("B"), 500}));
}

// The race sheet: both tables in one pass, what it writes back and which sheet it shows.
TEST(HojaCarrera800, AmbasTablasEnUnaPasada)
{
    struct Caso
    {
        const char *nombre;
        std::vector<FilaRemate> filas;
        bool redondear;
        const char *mensaje; // a refused horse's message ("": none)
        size_t preparadas;   // staged rows
        bool pote, pote2;    // the pots written with the house amounts
        Decimal monto, monto2;
        int reporte;
    };
    std::vector<FilaRemate> empate =
        carrera({fila(1, {1000, 600, 200, 0}, {"A", "casa", "casa", ""}),
                 fila(2, {500, 400, 300, 0}, {"B", "C", "D", ""})},
                2);
    empate[1].tablacasa2 = 90; // horse 2 wins the small table only through the dead heat
    std::vector<FilaRemate> invalidado =
        carrera({fila(1, {0, 0, 200, 0}, {"INVALIDADO", "INVALIDADO", "casa", ""}),
                 fila(2, {500, 400, 300, 0}, {"casa", "A", "R", ""})},
                0, 2);
    invalidado[0].invalidado = 1;
    const std::vector<FilaRemate> sinCasa =
        carrera({fila(1, {1000, 600, 0, 0}, {"A", "B", "", ""}),
                 fila(2, {500, 400, 0, 0}, {"C", "D", "", ""})});
    const char *grande =
        "No se puede dejar caballos en blanco en la tabla grande,verifique la informacion";
    const char *tablita =
        "No se puede dejar caballos en blanco en la tablita,verifique la informacion";
    const Caso casos[] = {
        // The house's tanda 1 with half the pot: 1100 + 150; the small table's players only.
        {"casa en la tanda 1",
         carrera({fila(1, {1000, 600, 200, 100}, {"casa", "A", "R", "S"}),
                  fila(2, {500, 400, 300, 0}, {"B", "A", "R", ""})}),
         false, "", 2, true, false, 1250, 0, 9},
        // Big table: 2150 among four winning purchases. Small table: 370 - 20 + 60 among its
        // four, one the house's, as "Rpt Por Tickera TP" settles it.
        {"empate y tablita de la casa", empate, false, "", 2, true, true, D("537.5"), D("102.5"),
         9},
        {"ganador invalidado en la grande", invalidado, false, "", 2, true, true, 450, 430, 9},
        // The house takes nothing: the amounts are 0 and the pots stay; no small table.
        {"sin la casa", sinCasa, false, "", 2, false, false, 0, 0, 25},
        {"sin la casa con redondeo", sinCasa, true, "", 2, false, false, 0, 0, 26},
        {"sin precio en la grande",
         carrera({fila(1, {1000, 600, 200, 0}, {"A", "B", "R", ""}),
                  fila(2, {0, 400, 300, 0}, {"C", "D", "R", ""})}),
         false, grande, 1, false, false, 0, 0, 0},
        {"sin precio en la tablita jugada",
         carrera({fila(1, {1000, 600, 200, 0}, {"A", "B", "R", ""}),
                  fila(2, {500, 400, 0, 0}, {"C", "D", "", ""})}),
         false, tablita, 1, false, false, 0, 0, 0},
        {"sin filas", {}, false, "", 0, false, false, 0, 0, 0},
        {"sin filas con redondeo", {}, true, "", 0, false, false, 0, 0, 26},
    };
    subasta::OpcionesHoja800 o;
    o.fecha = QDate(2026, 12, 5);
    o.carrera = 4;
    o.centro = QStringLiteral("Centro Uno");
    o.tablazo = 25;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        o.redondear = c.redondear;
        const HojaCarrera800 h = subasta::calcularHojaCarrera800(centro(), c.filas, o);
        EXPECT_EQ(h.mensaje, QString::fromLatin1(c.mensaje));
        EXPECT_EQ(h.filas.size(), c.preparadas);
        EXPECT_EQ(h.escritura.filaRechazada >= 0, *c.mensaje != 0);
        EXPECT_EQ(h.escritura.escribePote, c.pote);
        EXPECT_EQ(h.escritura.escribePote2, c.pote2);
        EXPECT_EQ(h.escritura.montoCasa, c.monto);
        EXPECT_EQ(h.escritura.montoCasa2, c.monto2);
        EXPECT_EQ(h.reporte, c.reporte);
        for (const subasta::FilaHoja800 &f : h.filas) {
            EXPECT_EQ(f.montocasa, c.pote ? c.monto : Decimal());
            EXPECT_EQ(f.montocasa2, c.pote2 ? c.monto2 : Decimal());
        }
    }

    // The staged columns of the dead heat: the house's purchases and shares per tanda, the
    // race-wide commissions, net sales and deductions (none for a tanda without sales).
    o.redondear = false;
    const HojaCarrera800 h = subasta::calcularHojaCarrera800(centro(), empate, o);
    ASSERT_EQ(h.filas.size(), 2u);
    const subasta::FilaHoja800 &a = h.filas[0];
    const subasta::FilaHoja800 &b = h.filas[1];
    EXPECT_EQ(a.numero, 1);
    EXPECT_EQ(b.numero, 2);
    EXPECT_EQ(a.fecha, QStringLiteral("05-12-2026"));
    EXPECT_EQ(a.carrera, 4);
    EXPECT_EQ(a.centrohipico, QStringLiteral("Centro Uno"));
    EXPECT_EQ(a.tablazo, 25);
    EXPECT_EQ(a.casa, (std::array<Decimal, 4>{0, 600, 200, 0}));
    EXPECT_EQ(b.casa, (std::array<Decimal, 4>{0, 0, 90, 0}));
    EXPECT_EQ(b.porfinal, (std::array<Decimal, 4>{300, 200, 100, 0}));
    EXPECT_EQ(b.t, (std::array<Decimal, 4>{1200, 800, 400, 0}));
    EXPECT_EQ(b.tablaz, (std::array<Decimal, 4>{100, 50, 30, 0}));
    EXPECT_EQ(b.caballocasa, 1);
    EXPECT_EQ(b.pote, 300);
    EXPECT_EQ(b.pote2, 60);
    EXPECT_EQ(b.mesa[2], QStringLiteral("D"));
}

// ---- On the board -------------------------------------------------------------------------

// The 800x600 board on race 3 (nine horses) and race 4 (two horses, auction rows created),
// a raw ticket printer on LPT1: and the local report tables reachable but not connected.
class Reportes800 : public ImpresorasPrueba
{
protected:
    void SetUp() override
    {
        ImpresorasPrueba::SetUp();
        cargar(QStringLiteral("bd_reportes.sql"));
        Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
        registrarPantallasReportes();
        visores::fijarCarpetaPrograma(servidor_prueba::fuentes());
        visores::Reporte_numero = 0;
        b->carrera({.carrera = 4, .caballos = 2});
        subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH1"),
                                           QStringLiteral("2026-12-05"), 4, 10);
        // Horse 1 won; A and "casa" bought it on the big table, "CASA" and S on the small one.
        fila(1, QStringLiteral("tabla1 = 1000, mesa1 = 'A', tabla2 = 600, mesa2 = 'casa', "
                               "tabla3 = 200, mesa3 = 'CASA', tabla4 = 100, mesa4 = 'S'"),
             4);
        fila(2, QStringLiteral("tabla1 = 500, mesa1 = 'B', tabla2 = 400, mesa2 = 'A', "
                               "tabla3 = 300, mesa3 = 'R'"),
             4);
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win = 1, pote = 300, pote2 = 60 "
                                    "WHERE carrera = 4"));
        Sesion::actual().Abrir_Configuracion();
        w = abrir(QStringLiteral("Form_Subasta_2T_800"));
        ASSERT_NE(w, nullptr);
        menu(w, "reporte_menu");
        w->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(QStringLiteral("04"));
    }

    void TearDown() override
    {
        visores::fijarCarpetaPrograma({});
        ImpresorasPrueba::TearDown();
    }

    void pulsar(const char *nombre)
    {
        auto *boton = w->findChild<QPushButton *>(QLatin1String(nombre));
        ASSERT_NE(boton, nullptr) << nombre;
        ASSERT_TRUE(boton->isVisible()) << nombre;
        boton->click();
    }

    // The amounts of race 4, the fixture's race.
    QString montos(int carrera = 4) { return ImpresorasPrueba::montos(carrera); }

    // The staged sheet, one text per row.
    QStringList hoja()
    {
        const odbc::Resultado r = cn->consultar(QStringLiteral(
            "SELECT CONCAT_WS('|', numero, carrera, fecha, caballo, mesa2, casa2 + 0e0, "
            "casa3 + 0e0, pote + 0e0, montocasa + 0e0, pote2 + 0e0, montocasa2 + 0e0, "
            "porfinal1 + 0e0, t1 + 0e0, tablaz2 + 0e0, caballocasa, centrohipico) "
            "FROM rpt_diarioremate ORDER BY numero"));
        QStringList v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v;
    }

    subasta::Form_Subasta *w = nullptr;
};

// "Rpt Por Tickera TG" byte by byte: the header, each horse, the buyers who owe, the
// figures; the house amount is stored, the pot is not.
TEST_F(Reportes800, TicketeraDeLaTablaGrandeByteAByte)
{
    pulsar("Command6");
    EXPECT_TRUE(guion->cajas().empty());
    // Pools 1350 - 100 and 900; the house's tanda 2 with half the pot: 1050.
    EXPECT_EQ(montos(), QStringLiteral("1050:300:0:60"));
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT1:"));
    const auto debe = [](const char *quien, const char *monto) {
        const QString q = QString::fromLatin1(quien);
        return q + QString(10 - q.size(), u' ') + QStringLiteral(" Debe ") + QString(8, u' ')
               + QString::fromLatin1(monto);
    };
    QByteArray esperado = lineas(
        {QStringLiteral("            REPORTE REMATE TG"), QStringLiteral("CENTRO HIPICO Centro Uno"),
         QStringLiteral("FECHA: 2026-12-05"), QStringLiteral("HORA: 10:30:00"),
         QStringLiteral("CARRERA: 4"), QStringLiteral("CABALLO : (1)Caballo 1"),
         QStringLiteral("T1 :   A   1000"), QStringLiteral("T2 :   casa   600"),
         QStringLiteral("CABALLO : (2)Caballo 2"), QStringLiteral("T1 :   B   500"),
         QStringLiteral("T2 :   A   400"), {}, {}, {}, debe("A", " 1400 "), debe("B", " 500 "), {},
         QString(40, u'-'), QStringLiteral("Total: ") + QString(17, u' ') + QStringLiteral(" 1900 "),
         {}, QStringLiteral("MONTO JUGADO"), QStringLiteral("CABALLO GANADOR: 1"),
         QStringLiteral("T1 : Bs 1.500,00"), QStringLiteral("T2 : Bs 1.000,00"),
         QStringLiteral("MONTO A REPARTIR"), QStringLiteral("T1 : Bs 1.250,00"),
         QStringLiteral("T2 : Bs 900,00"), QStringLiteral("PREMIO : Bs 2.450,00"),
         QStringLiteral("CAB CASA : Bs 600,00"), QStringLiteral("MONTO CASA : Bs 1.050,00"),
         QStringLiteral("POTE: Bs 300,00"), QStringLiteral("GANANCIA: Bs 400,00"),
         QStringLiteral("TABLAZO: Bs 0,00"), QString(30, u'-'), {}, {}, {}});
    esperado += FinHoja;
    EXPECT_EQ(impresoras->trabajos[0].bytes, esperado);

    // The small table's report: no horses, its own labels; tanda 3 (450 - 50) is the house's.
    impresoras->limpiar();
    pulsar("Command8");
    EXPECT_EQ(montos(), QStringLiteral("1050:300:430:60"));
    const QString papel = texto1252::decodificar(impresoras->trabajos.value(0).bytes);
    EXPECT_TRUE(papel.contains(QStringLiteral("REPORTE REMATE PEQUEÑO")));
    EXPECT_TRUE(papel.contains(QStringLiteral("T3 : Bs 400,00")));
    EXPECT_FALSE(papel.contains(QStringLiteral("CABALLO : (1)")));
}

// The reports on the Windows printer ("WINDOWS2:"), line by line: after "CARRERA: n" come the
// horses (or, without them, the debts) at once, with no "." line between.
TEST_F(Reportes800, TicketeraGraficaLineaALinea)
{
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    const QStringList cierreGrande = {
        "||| MONTO JUGADO |||", "CABALLO GANADOR: 1", "T1 : Bs 1.500,00", "T2 : Bs 1.000,00",
        "||| MONTO A REPARTIR |||", "T1 : Bs 1.250,00", "T2 : Bs 900,00", QString(30, u'-'),
        "PREMIO : Bs 2.450,00", QString(30, u'-'), "CAB CASA : Bs 600,00",
        "MONTO CASA : Bs 1.050,00", "POTE: Bs 300,00", "GANANCIA: Bs 400,00",
        "TABLAZO: Bs 0,00", QString(30, u'-')};
    const QStringList caballos = {"CABALLO : (1)Caballo 1", "T1 :   A   1000",
                                  "T2 :   casa   600",      "CABALLO : (2)Caballo 2",
                                  "T1 :   B   500",         "T2 :   A   400"};
    const QStringList deudasGrande = {"A   Debe   1400", "B   Debe   500", QString(34, u'-'),
                                      "Total:  1900", ".", "."};
    struct Caso
    {
        const char *boton;
        QStringList lineas;
    };
    const Caso casos[] = {
        {"Command6", QStringList{"     REPORTE REMATE TG", "CENTRO HIPICO Centro Uno",
                                 "FECHA: 2026-12-05", "HORA: 10:30:00", "CARRERA: 4"}
                         + caballos + QStringList{".", ".", "."} + deudasGrande + cierreGrande},
        {"Command8", {"     REPORTE REMATE PEQUEÑO", "CENTRO HIPICO Centro Uno",
                      "FECHA: 2026-12-05", "HORA: 10:30:00", "CARRERA: 4", "S   Debe   100",
                      "R   Debe   300", QString(34, u'-'), "Total:  400", ".", ".",
                      "||| MONTO JUGADO |||", "CABALLO GANADOR: 1", "T3 : Bs 500,00",
                      "T4 : Bs 100,00", "||| MONTO A REPARTIR |||", "T3 : Bs 400,00",
                      "T4 : Bs 90,00", QString(30, u'-'), "PREMIO : Bs 550,00",
                      QString(30, u'-'), "CAB CASA : Bs 200,00", "MONTO CASA : Bs 430,00",
                      "POTE: Bs 60,00", "GANANCIA: Bs 230,00", "TABLAZO: Bs 0,00",
                      QString(30, u'-')}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.boton);
        impresoras->limpiar();
        pulsar(c.boton);
        EXPECT_TRUE(guion->cajas().empty());
        ASSERT_EQ(impresoras->paginas.size(), 1);
        EXPECT_EQ(impresoras->paginas[0].lineas(), c.lineas);
    }

    // The board icon: the configuration's current race, its own title and closing figures.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 100, mesa1 = 'P', "
                                "tabla2 = 50, mesa2 = 'Q', win = 1 WHERE carrera = 3 "
                                "AND nu_caballo = 1"));
    impresoras->limpiar();
    emit w->findChild<QWidget *>(QStringLiteral("Image3"))->findChild<Pulsable *>()->Click();
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const QStringList l = impresoras->paginas[0].lineas();
    EXPECT_EQ(l.mid(0, 6), (QStringList{"           REPORTE REMATE TG",
                                        "CENTRO HIPICO Centro Uno", "FECHA: 2026-12-05",
                                        "HORA: 10:30:00", "CARRERA: 3",
                                        "CABALLO : (1)Caballo 1"}));
}

// A horse left without a price stops the report after the horses before it, and stores
// nothing; with printing off nothing is settled or printed, and each button says why.
TEST_F(Reportes800, SinPrecioOApagadoNoGuardaNada)
{
    fila(2, QStringLiteral("tabla1 = 0"), 4);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = 9 WHERE carrera = 4"));
    const QString antes = instantanea();
    pulsar("Command6");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral("No se puede dejar caballos en blanco en la tabla grande,verifique "
                             "la informacion"));
    EXPECT_EQ(instantanea(), antes);
    const QString papel = texto1252::decodificar(impresoras->trabajos.value(0).bytes);
    EXPECT_TRUE(papel.contains(QStringLiteral("T2 :   casa   600")));
    EXPECT_FALSE(papel.contains(QStringLiteral("CABALLO : (2)")));
    EXPECT_FALSE(papel.contains(QStringLiteral("MONTO CASA")));

    fila(2, QStringLiteral("tabla1 = 500"), 4);
    const QString listo = instantanea();
    impresoras->limpiar();
    guion->limpiar();
    CanalImpresion::actual().Impresion_activa = 0;
    for (const char *b : {"Command6", "Command8"})
        pulsar(b);
    EXPECT_EQ(instantanea(), listo);
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    ASSERT_EQ(guion->cajas().size(), 2u);
    for (const auto &caja : guion->cajas())
        EXPECT_EQ(caja.texto, QStringLiteral("La impresión está desactivada: no se liquidó ni se imprimió nada. "
                             "Actívela en la configuración de impresión y vuelva a intentarlo."));
    guion->limpiar();

    // The watching level prints and stores nothing either, icon included.
    CanalImpresion::actual().Impresion_activa = 1;
    w->tablero().contexto().nivel = QStringLiteral("Socio");
    for (const char *b : {"Command6", "Command8"})
        pulsar(b);
    emit w->findChild<QWidget *>(QStringLiteral("Image3"))->findChild<Pulsable *>()->Click();
    EXPECT_EQ(instantanea(), listo);
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
}

// "Imprimir Rpt Hoja": connects the local report database the auctioneer's session lacks,
// settles both tables, stages one row per horse and shows sheet 9; a dead heat printed
// afterwards copies its amount onto the staged race. "Cerrar" hides the frame.
TEST_F(Reportes800, HojaDeLaCarreraPorSusControles)
{
    auto *marco = w->findChild<QFrame *>(QStringLiteral("Frame_ReporteCarrera"));
    ASSERT_NE(marco, nullptr);
    EXPECT_TRUE(marco->isVisible());
    EXPECT_FALSE(Sesion::actual().Conexion_BDLocal);
    cn->ejecutar(QStringLiteral("INSERT INTO rpt_diarioremate (numero, carrera) VALUES (7, 1)"));
    pulsar("boton_Impresion");
    EXPECT_TRUE(guion->cajas().empty());
    // Big: 1250 and 900, the house's tanda 2 with half the pot. Small: 450 - 50 and 90, the
    // house's tanda 3 with half the small pot.
    EXPECT_EQ(montos(), QStringLiteral("1050:300:430:60"));
    EXPECT_EQ(hoja(), (QStringList{
                          "1|4|05-12-2026|Caballo 1|casa|600|200|300|1050|60|430|150|1350|0|1|Centro Uno",
                          "2|4|05-12-2026|Caballo 2|A|0|0|300|1050|60|430|150|1350|0|1|Centro Uno"}));
    EXPECT_EQ(visores::Reporte_numero, 9);
    EXPECT_NE(pantallas::existente(QStringLiteral("RPT_Diario_WIN")), nullptr);

    // A dead heat settled on the ticket printer: 2450 among four purchases, one the house's.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win2 = 2 WHERE carrera = 4"));
    pulsar("Command6");
    EXPECT_EQ(montos(), QStringLiteral("612.5:300:430:60"));
    EXPECT_TRUE(hoja().at(1).contains(QStringLiteral("|300|612.5|60|430|")));

    pulsar("Command1");
    EXPECT_FALSE(marco->isVisible());
}

// A board that writes the pot while the sheet settles holds the race's rows: the sheet
// waits, settles on the new pot and writes it back as it is.
TEST_F(Reportes800, UnPoteEscritoDuranteLaHojaSeQueda)
{
    mientrasOtraPizarraEscribe(
        {QStringLiteral("UPDATE carreras_remate SET pote = 500 WHERE carrera = 4")},
        [&] { pulsar("boton_Impresion"); });
    EXPECT_EQ(montos(), QStringLiteral("1150:500:430:60"));
}

// The board icon settles the configuration's current race by its own rule: the commission
// of each tanda, the pot never written.
TEST_F(Reportes800, IconoLiquidaLaCarreraActual)
{
    cn->ejecutar(QStringLiteral(
        "UPDATE carreras_remate SET tabla1 = 100, mesa1 = IF(nu_caballo = 2, 'casa', 'P'), "
        "tabla2 = 50, mesa2 = 'Q', win = 2, pote = 200 WHERE carrera = 3"));
    auto *icono = w->findChild<QWidget *>(QStringLiteral("Image3"));
    ASSERT_NE(icono, nullptr);
    auto *pulsable = icono->findChild<Pulsable *>();
    ASSERT_NE(pulsable, nullptr);
    emit pulsable->Click();
    // 900 - 90 - 100 and 405: the house's tanda 1 with half the pot.
    EXPECT_EQ(montos(3), QStringLiteral("810:200:0:0"));
    const QString papel = texto1252::decodificar(impresoras->trabajos.value(0).bytes);
    EXPECT_TRUE(papel.contains(QStringLiteral("            REPORTE REMATE TG")));
    EXPECT_TRUE(papel.contains(QStringLiteral("CARRERA: 3")));
    EXPECT_EQ(montos(4), QStringLiteral("0:300:0:60"));
}

// Race 4 through every route of the board, the race made the current one: the board's big
// table (F9) and small one (F11), each table's report on the ticket printer and by the icon,
// the players' tickets, the sheet and each table's day report show one settlement. Big table:
// pools 1250 and 900, pot 300, prize 2450, the house's tanda 2 with half the pot (1050);
// small table: 400 and 90, pot 60, prize 550, the house's tanda 3 with half its pot (430).
TEST_F(Reportes800, UnaCarreraPorCadaRuta)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 4"));
    disparar(w, "Timer1");
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 5));
    const auto tablero = [&](Qt::Key tecla) {
        QTest::keyClick(w, tecla);
        return cajasDelTablero(w, 2);
    };
    const auto paginas = [&](const char *boton) { return paginasDe(w, boton); };
    const QStringList grande{"T1 : Bs 1.250,00", "T2 : Bs 900,00", "PREMIO : Bs 2.450,00",
                             "MONTO CASA : Bs 1.050,00", "POTE: Bs 300,00",
                             "GANANCIA: Bs 400,00"};
    const QStringList chica{"T3 : Bs 400,00", "T4 : Bs 90,00", "PREMIO : Bs 550,00",
                            "MONTO CASA : Bs 430,00", "POTE: Bs 60,00",
                            "GANANCIA: Bs 230,00"};
    revisarRutas({
        {"tabla grande", [&] { return tablero(Qt::Key_F9); },
         {"T1 1250", "T2 900", "Text_Pote 300", "Text_TotalTabla Bs 2.450,00"}},
        {"tablita", [&] { return tablero(Qt::Key_F11); },
         {"T1 400", "T2 90", "Text_Pote 60", "Text_TotalTabla Bs 550,00"}},
        {"ticketera grande", [&] { return paginas("Command6"); }, grande},
        {"ticketera tablita", [&] { return paginas("Command8"); }, chica},
        {"icono", [&] { return paginasDelIcono(w); }, grande},
        {"tickets grandes", [&] { return paginas("Command7"); },
         {"A      Debe      1400", "B      Debe      500"}},
        {"tickets tablita", [&] { return paginas("Command9"); },
         {"S      Debe      100", "R      Debe      300"}},
        {"dia tabla grande", [&] { return paginas("Command4"); },
         {"Premios: 2450", "Pote: 300", "Casa Ganado: 1050", "Ganancia: 400"}},
        {"dia tablita", [&] { return paginas("Command5"); }, {"Premios: 550", "Pote: 60", "Casa Ganado: 430", "Ganancia: 230"}},
    });
    EXPECT_EQ(montos(), QStringLiteral("1050:300:430:60"));
    pulsar("boton_Impresion");
    for (const QString &fila : hoja())
        EXPECT_TRUE(fila.contains(QStringLiteral("|300|1050|60|430|"))) << fila.toStdString();
    EXPECT_EQ(montos(), QStringLiteral("1050:300:430:60"));
    // The race administration's "Procesar Remate" on the same winner stores the same.
    procesarRemate(4, 1, 2, 1);
    EXPECT_EQ(montos(), QStringLiteral("1050:300:430:60"));

    // The centre changes the big table's second deduction after the board's last load: the
    // big table's report settles by it, as "Procesar Remate" then does.
    centro(QStringLiteral("tablaz2"), 7);
    paginas("Command6");
    const QString porElTablero = montos();
    EXPECT_NE(porElTablero, QStringLiteral("1050:300:430:60"));
    procesarRemate(4, 1, 2, 1);
    EXPECT_EQ(montos(), porElTablero);
}

// With the centre's rounding on and a commission with cents, the board icon settles the race
// as "Rpt Por Tickera TG" does: each pool's net rounded (tanda 1: 1312.5 to 1313, less 100;
// tanda 2: 878.5 to 879), never the commission, so the house amount (879 + 150) stays the
// same whichever of the two printed last.
TEST_F(Reportes800, ConRedondeoElIconoLiquidaComoLaTicketera)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET redondear = 1 WHERE grupo = 'CH1'"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET porcentaje = 12.5 WHERE carrera = 4"));
    fila(2, QStringLiteral("tabla2 = 404"), 4);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 4"));
    disparar(w, "Timer1");
    ASSERT_EQ(w->tablero().estado().Subasta_redondear, 1);
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    const QStringList cifras{"T1 : Bs 1.213,00", "T2 : Bs 879,00", "PREMIO : Bs 2.392,00",
                             "MONTO CASA : Bs 1.029,00", "POTE: Bs 300,00"};
    revisarRutas({
        {"ticketera grande", [&] { return paginasDe(w, "Command6"); }, cifras},
        {"icono", [&] { return paginasDelIcono(w); }, cifras},
    });
    EXPECT_EQ(montos().section(u':', 0, 0), QStringLiteral("1029"));
}

// A race whose small table nobody bought: the race administration's auction settlement of an
// 800x600 centre, and of an international one, stores the big table's house amount that "Rpt
// Por Tickera TG" stores, and 0 for the small table, as the 2T board's centres get.
TEST_F(Reportes800, ProcesarRemateSinTablitaGuardaLaTablaGrande)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla3 = 0, mesa3 = '', tabla4 = 0, "
                                "mesa4 = '' WHERE carrera = 4"));
    pulsar("Command6");
    EXPECT_EQ(montos(), QStringLiteral("1050:300:0:60"));
    const std::pair<int, int> centros[] = {{2, 1}, {10, 0}, {2, 0}};
    for (const auto &[subastas, rematetam] : centros) {
        procesarRemate(4, 1, subastas, rematetam);
        EXPECT_EQ(montos(), QStringLiteral("1050:300:0:60")) << subastas << " " << rematetam;
    }
}

// A dead heat (horses 1 and 2): the race sheet stores the small table's house amount that
// "Rpt Por Tickera TP" and the race administration store, the pools and the small pot shared
// among the winning purchases: (400 + 90 + 60) / 4, one of them the house's.
TEST_F(Reportes800, EmpateEnLaTablitaUnaSolaLiquidacion)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win2 = 2 WHERE carrera = 4"));
    pulsar("Command8");
    EXPECT_EQ(montos().section(u':', 2), QStringLiteral("137.5:60"));
    pulsar("boton_Impresion");
    EXPECT_EQ(montos().section(u':', 2), QStringLiteral("137.5:60"));
    for (const QString &fila : hoja())
        EXPECT_TRUE(fila.contains(QStringLiteral("|60|137.5|"))) << fila.toStdString();
}
