// The four-tanda board's race reports: the settlement on the ticket printer (full and
// summary) and the race sheet, byte by byte on paper, driven through the report frame's
// buttons, and what they write to the race's rows and stage in the local report database.
#include "tablero_prueba.h"

#include "core/impresion.h"
#include "core/reportes_visor.h"
#include "plataforma/ajustes.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"
#include "subasta/impresos_4t.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

using subasta::EncabezadoImpreso;
using subasta::FilaRemate;
using subasta::Form_Subasta;

namespace {

const QByteArray &FinReporte = FinHoja;
const QString SinPrecio = QStringLiteral(
    "No se puede dejar caballos en blanco en la tabla grande,verifique la informacion");

EncabezadoImpreso encabezado()
{
    return {QStringLiteral("Centro Uno"), QDate(2026, 12, 5), QTime(10, 30, 0), 3, 25};
}

// Two horses: the house bought the winner (2) in tanda 1; commission 10 %, pot 100, tanda 1's
// deduction 10. Sales 300, 150, 40, 20; pools 260, 135, 36, 18; the house: 260, and no pot
// (its one tanda is not the fourth); profit (30 - 200) + 15 + 4 + 2 + 260 = 111.
subasta::LiquidacionCuatroTandas pequena(bool marcas = true)
{
    std::vector<FilaRemate> filas(2);
    const std::array<std::array<int, 4>, 2> precios{{{100, 50, 0, 0}, {200, 100, 40, 20}}};
    const std::array<QStringList, 2> compradores{
        QStringList{"Pedro", "Pedro", "", ""}, QStringList{"casa", "Juan", "Juan", "Juan"}};
    for (size_t i = 0; i < 2; ++i) {
        FilaRemate &f = filas[i];
        f.nu_caballo = int(i + 1);
        f.caballo = QStringLiteral("Caballo %1").arg(i + 1);
        for (size_t n = 0; n < 4; ++n) {
            f.tabla[n] = precios[i][n];
            f.mesa[n] = compradores[i][qsizetype(n)];
        }
        f.porcentaje = 10;
        f.pote = 100;
        f.win = 2;
    }
    subasta::OpcionesCuatroTandas o;
    o.tablaz = {10, 0, 0, 0};
    o.poted = 1;
    o.marcas = marcas;
    return subasta::liquidarCuatroTandas(filas, o);
}

QString debe(const QString &nombre, const QString &monto)
{
    return (nombre.leftJustified(10) + QStringLiteral(" Debe ")).leftJustified(24) + monto;
}

} // namespace

TEST(Reporte4T, PapelCrudoByteAByte)
{
    const QStringList cabecera{QStringLiteral("            REPORTE REMATE"),
                               QStringLiteral("CENTRO HIPICO Centro Uno"),
                               QStringLiteral("FECHA: 2026-12-05"),
                               QStringLiteral("HORA: 10:30:00"),
                               QStringLiteral("CARRERA: 3")};
    const QStringList caballos{
        QStringLiteral("CABALLO : (1)Caballo 1"), QStringLiteral("T1 :   Pedro   100"),
        QStringLiteral("T2 :   Pedro   50"),      QStringLiteral("T3 :      0"),
        QStringLiteral("T4 :      0"),            QStringLiteral("CABALLO : (2)Caballo 2"),
        QStringLiteral("T1 :   casa   200"),      QStringLiteral("T2 :   Juan   100"),
        QStringLiteral("T3 :   Juan   40"),       QStringLiteral("T4 :   Juan   20")};
    const QStringList resto{
        {},
        {},
        {},
        debe(QStringLiteral("Pedro"), QStringLiteral(" 150 ")),
        debe(QStringLiteral("Juan"), QStringLiteral(" 160 ")),
        {},
        QString(40, u'-'),
        QStringLiteral("Total: ").leftJustified(24) + QStringLiteral(" 310 "),
        {},
        QStringLiteral("MONTO JUGADO"),
        QStringLiteral("CABALLO GANADOR: 2"),
        QStringLiteral("T1 : Bs 300,00"),
        QStringLiteral("T2 : Bs 150,00"),
        QStringLiteral("T3 : Bs 40,00"),
        QStringLiteral("T4 : Bs 20,00"),
        QStringLiteral("MONTO A REPARTIR"),
        QStringLiteral("T1 : Bs 260,00"),
        QStringLiteral("T2 : Bs 135,00"),
        QStringLiteral("T3 : Bs 36,00"),
        QStringLiteral("T4 : Bs 18,00"),
        QStringLiteral("MONTO CASA : Bs 260,00"),
        QStringLiteral("POTE: Bs 0,00"),
        QStringLiteral("GANANCIA: Bs 111,00"),
        QStringLiteral("Porcentaje de la Jugada: 10"),
        QString(40, u'*'),
        {},
        {},
        {}};
    const auto l = pequena();
    EXPECT_EQ(subasta::reporte4TCrudo(encabezado(), l, true).datos(),
              lineas(cabecera + caballos + resto) + FinReporte);
    // The summary: the same without the horses.
    EXPECT_EQ(subasta::reporte4TCrudo(encabezado(), l, false).datos(),
              lineas(cabecera + resto) + FinReporte);

    // Stopped at a horse without price: the header and the horses before it, nothing more.
    auto sinPrecio = l;
    sinPrecio.rechazada = 1;
    EXPECT_EQ(subasta::reporte4TCrudo(encabezado(), sinPrecio, true).datos(),
              lineas(cabecera + caballos.mid(0, 5)));
    EXPECT_EQ(subasta::reporte4TCrudo(encabezado(), sinPrecio, false).datos(), lineas(cabecera));
}

TEST(Reporte4T, LineasDeLaHoja)
{
    const auto l = pequena();
    subasta::PeticionHoja4T p{QStringLiteral("CH1"), QStringLiteral("Centro Uno"),
                              QDate(2026, 12, 5), 3, {}, 25};
    p.opciones.tablaz = {10, 20, 30, 40};
    const auto v = subasta::lineasHoja4T(l, p);
    ASSERT_EQ(v.size(), 2u);
    const QStringList &c = subasta::columnasHoja4T();
    ASSERT_EQ(qsizetype(v[1].size()), c.size());
    const auto en = [&](size_t fila, const char *columna) {
        return v[fila][size_t(c.indexOf(QLatin1String(columna)))].aTexto();
    };
    struct Caso
    {
        size_t fila;
        const char *columna;
        const char *valor;
    };
    // The house case: its amount and the emptied pot on every line; the house's purchases
    // per tanda; every tanda sold, so every deduction stays.
    const Caso casos[] = {{0, "numero", "1"},      {1, "numero", "2"},
                          {1, "fecha", "2026-12-05"}, {1, "casa1", "200"},
                          {1, "casa2", "0"},       {0, "casa1", "0"},
                          {0, "montocasa", "260"}, {1, "pote", "0"},
                          {0, "caballocasa", "2"}, {1, "tablaz4", "40"},
                          {1, "tablazo", "25"},    {0, "centrohipico", "Centro Uno"},
                          {0, "mesa3", ""},        {1, "mesa2", "Juan"}};
    for (const Caso &x : casos)
        EXPECT_EQ(en(x.fila, x.columna), QString::fromUtf8(x.valor)) << x.columna;

    // A tanda that sold nothing stages no deduction; the players' case without the pot
    // switch keeps each line's own pot.
    auto jugadores = pequena();
    jugadores.casoCasa = false;
    jugadores.escribePote = false;
    jugadores.montoCasa = 0;
    jugadores.venta[3] = 0;
    const auto w = subasta::lineasHoja4T(jugadores, p);
    EXPECT_EQ(w[0][size_t(c.indexOf(QLatin1String("tablaz4")))].aTexto(), QStringLiteral("0"));
    EXPECT_EQ(w[0][size_t(c.indexOf(QLatin1String("pote")))].aTexto(), QStringLiteral("100"));
    EXPECT_EQ(w[0][size_t(c.indexOf(QLatin1String("montocasa")))].aTexto(), QStringLiteral("0"));
}

// ---- On the board ---------------------------------------------------------------------------

namespace {

class Reportes4T : public ImpresorasPrueba
{
protected:
    void SetUp() override
    {
        ImpresorasPrueba::SetUp();
        centro(QStringLiteral("subastas"), 4);
        const int tablaz[] = {10, 20, 30, 40};
        for (int n = 0; n < 4; ++n)
            centro(QStringLiteral("tablaz%1").arg(n + 1), tablaz[n]);
        centro(QStringLiteral("poted"), 1);
        cargar(QStringLiteral("bd_reportes.sql"));
        Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
        Sesion::actual().Conectar_BDLocal();
        registrarPantallasReportes();
        visores::fijarCarpetaPrograma(servidor_prueba::fuentes());
    }

    void TearDown() override
    {
        visores::fijarCarpetaPrograma({});
        ImpresorasPrueba::TearDown();
    }

    // Race 3's nine horses at 100, 50, 20 and 10 by "P", "Q", "R" and "S", horse 2 bought by
    // "casa" in tandas 1 and 2 and the winner; pot 300. Sales 900, 450, 180, 90; pools 810,
    // 405, 162, 81, less the deductions: 800, 385, 132, 41. The house: 1185 and, the pot
    // switch on and pool 4 above 0, no pot; profit 90 - 100 + 45 - 50 + 18 + 9 + 1185 = 1197.
    Form_Subasta *abrirConReporte()
    {
        Sesion::actual().Abrir_Configuracion();
        Form_Subasta *w = abrir(QStringLiteral("Form_Subasta_4T"));
        if (!w)
            return nullptr;
        preparar();
        menu(w, "reporte_menu");
        w->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->setDate(QDate(2026, 12, 5));
        w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))
            ->setEditText(QStringLiteral("03"));
        return w;
    }

    void preparar(const char *ganador = "casa")
    {
        cn->ejecutar(QStringLiteral(
                         "UPDATE carreras_remate SET tabla1 = 100, tabla2 = 50, tabla3 = 20, "
                         "tabla4 = 10, mesa1 = IF(nu_caballo = 2, ?, 'P'), "
                         "mesa2 = IF(nu_caballo = 2, ?, 'Q'), mesa3 = IF(nu_caballo = 2, ?, 'R'), "
                         "mesa4 = IF(nu_caballo = 2, ?, 'S'), win = 2, pote = 300, "
                         "monto_casa = 9 WHERE carrera = 3"),
                     {ganador, ganador, QStringLiteral("R"), QStringLiteral("S")});
    }

    // monto_casa:pote of race 3, one text when every row holds the same.
    QString montos()
    {
        return distintos(QStringLiteral("CONCAT_WS(':', monto_casa + 0e0, pote + 0e0)"));
    }

    QStringList local(const QString &sql)
    {
        QStringList l;
        for (const auto &f : Sesion::actual().Conexion_BDLocal->consultar(sql).filas) {
            QStringList c;
            for (const auto &v : f)
                c << v.aTexto();
            l << c.join(u'|');
        }
        return l;
    }
};

} // namespace

// The centre switches its pot rule and changes tanda 4's deduction after the board loaded the
// race: each report settles with them as the race administration's "Procesar Remate" reads
// them at that moment (off: the pot 300 stays; on: pool 4 above 0 forfeits it).
TEST_F(Reportes4T, ElPoteYLasDeduccionesSonLosDelCentroAlLiquidar)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    const struct
    {
        const char *boton;
        int poted, tablaz4;
        const char *escritos;
    } casos[] = {{"Command4", 0, 50, "1185:300"}, {"Command6", 1, 60, "1185:0"},
                 {"Command4", 0, 70, "1185:300"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.boton);
        centro(QStringLiteral("poted"), c.poted);
        centro(QStringLiteral("tablaz4"), c.tablaz4);
        preparar();
        procesarRemate(3, 2, 4);
        EXPECT_EQ(montos(), QLatin1String(c.escritos));
        preparar();
        impresoras->limpiar();
        pulsar(w, c.boton);
        EXPECT_TRUE(guion->cajas().empty());
        EXPECT_EQ(montos(), QLatin1String(c.escritos));
        EXPECT_TRUE(papel().contains(QStringLiteral("T4 : ")
                                     + regional::moneda(Decimal(81 - c.tablaz4))))
            << papel().join(u'\n').toStdString();
    }
}

// A race whose result was typed but never settled: the day sheet's prize and pot are those of
// the race's one settlement (the house holding the winner in tandas 1 and 2 forfeits the pot:
// 1358 and 0, not the 300 stored), as they are once a report has settled it.
TEST_F(Reportes4T, ElDiaDeUnaCarreraSinLiquidarEsSuLiquidacion)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    menu(w, "rpt_dia");
    w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 5));
    const auto dia = [&] {
        pulsar(w, "Command3");
        return local(QStringLiteral("SELECT premios + 0e0, pote + 0e0 FROM "
                                    "rpt_diariorematefinal WHERE carrera = 3"));
    };
    EXPECT_EQ(dia(), QStringList{"1358|0"});
    EXPECT_EQ(montos(), QStringLiteral("9:300"));
    procesarRemate(3, 2, 4);
    EXPECT_EQ(montos(), QStringLiteral("1185:0"));
    EXPECT_EQ(dia(), QStringList{"1358|0"});
}

// The full report and the summary settle the same rows alike: the same amounts written, the
// same debts and closing lines printed; the summary without the horses.
TEST_F(Reportes4T, CompletoYResumidoLiquidanIgual)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    QList<QStringList> hojas;
    for (const char *boton : {"Command4", "Command6"}) {
        SCOPED_TRACE(boton);
        preparar();
        impresoras->limpiar();
        pulsar(w, boton);
        EXPECT_TRUE(guion->cajas().empty());
        EXPECT_EQ(montos(), QStringLiteral("1185:0"));
        ASSERT_EQ(impresoras->trabajos.size(), 1);
        EXPECT_TRUE(impresoras->trabajos[0].bytes.endsWith(FinReporte));
        const QStringList p = papel();
        EXPECT_TRUE(p.contains(QStringLiteral("MONTO CASA : Bs 1.185,00")));
        EXPECT_TRUE(p.contains(QStringLiteral("GANANCIA: Bs 1.197,00")));
        EXPECT_TRUE(p.contains(QStringLiteral("T4 : Bs 41,00")));
        EXPECT_EQ(p.contains(QStringLiteral("CABALLO : (2)Caballo 2")),
                  QLatin1String(boton) == QLatin1String("Command4"));
        hojas << p.mid(p.indexOf(debe(QStringLiteral("P"), QStringLiteral(" 800 "))));
    }
    EXPECT_EQ(hojas[0], hojas[1]);
    EXPECT_GT(hojas[0].size(), 20);
}

// A running horse without a first-tanda price stops the report before anything is printed:
// the message shows, nothing is written, the ticket printer gets nothing (no header, no
// horse left without its feed and cut). Printing off: nothing at all.
TEST_F(Reportes4T, SinPrecioOApagadoNoGuardaNada)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    fila(4, QStringLiteral("tabla1 = 0"));
    const QString antes = instantanea();
    pulsar(w, "Command4");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, SinPrecio);
    EXPECT_EQ(guion->cajas()[0].icono, dialogos::Icono::Critico);
    EXPECT_EQ(instantanea(), antes);
    EXPECT_TRUE(papel().isEmpty()) << papel().join(u'\n').toStdString();
    impresoras->limpiar();
    pulsar(w, "Command6");
    ASSERT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->cajas()[1].texto, SinPrecio);
    EXPECT_TRUE(papel().isEmpty()) << papel().join(u'\n').toStdString();
    EXPECT_EQ(instantanea(), antes);

    // Printing off, or a race without rows: nothing settled or printed; printing off says so.
    preparar();
    const QString listo = instantanea();
    impresoras->limpiar();
    guion->limpiar();
    CanalImpresion::actual().Impresion_activa = 0;
    pulsar(w, "Command4");
    pulsar(w, "Command6");
    CanalImpresion::actual().Impresion_activa = 1;
    w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(QStringLiteral("07"));
    pulsar(w, "Command4");
    EXPECT_EQ(instantanea(), listo);
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    ASSERT_EQ(guion->cajas().size(), 2u);
    for (const auto &caja : guion->cajas())
        EXPECT_EQ(caja.texto, QStringLiteral("La impresión está desactivada: no se liquidó ni se imprimió nada. "
                             "Actívela en la configuración de impresión y vuelva a intentarlo."));
}

// The sheet stages one line per runner and settles the race like the ticket reports; the
// players' case of a ticket report with the pot switch on sets the pot of that race's
// staged lines only.
TEST_F(Reportes4T, HojaPreparadaYPoteLocalDeLaCarrera)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    pulsar(w, "boton_Impresion");
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(montos(), QStringLiteral("1185:0"));
    const auto abiertas = pantallas::abiertas();
    EXPECT_TRUE(std::any_of(abiertas.begin(), abiertas.end(), [](const Formulario *f) {
        return f->objectName() == QLatin1String("RPT_Diario_WIN");
    }));
    EXPECT_EQ(visores::Reporte_numero, 8);
    const QStringList lineas = local(QStringLiteral(
        "SELECT numero, carrera, fecha, caballo, tabla1 + 0e0, mesa1, casa1 + 0e0, casa3 + 0e0, "
        "pote + 0e0, montocasa + 0e0, caballocasa, tablaz4 + 0e0, centrohipico "
        "FROM rpt_diarioremate ORDER BY numero"));
    ASSERT_EQ(lineas.size(), 9);
    EXPECT_EQ(lineas[0],
              QStringLiteral("1|3|2026-12-05|Caballo 1|100|P|0|0|0|1185|2|40|Centro Uno"));
    EXPECT_EQ(lineas[1],
              QStringLiteral("2|3|2026-12-05|Caballo 2|100|casa|100|0|0|1185|2|40|Centro Uno"));

    // Another race's staged line keeps its pot.
    Sesion::actual().Conexion_BDLocal->ejecutar(QStringLiteral(
        "INSERT INTO rpt_diarioremate (numero, carrera, fecha, pote) "
        "VALUES (1, 5, '2026-12-05', 77)"));
    preparar("P");
    fila(2, QStringLiteral("mesa3 = 'P', mesa4 = 'P'"));
    pulsar(w, "Command4");
    EXPECT_EQ(montos(), QStringLiteral("0:300"));
    EXPECT_EQ(local(QStringLiteral("SELECT DISTINCT carrera, pote + 0e0 FROM rpt_diarioremate "
                                   "ORDER BY carrera")),
              (QStringList{QStringLiteral("3|300"), QStringLiteral("5|77")}));

    // No rows: the sheet is emptied and says so; nothing written.
    const QString antes = instantanea();
    w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(QStringLiteral("07"));
    pulsar(w, "boton_Impresion");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("No se encontro Ningun registro"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral(" Busqueda "));
    EXPECT_TRUE(local(QStringLiteral("SELECT id FROM rpt_diarioremate")).isEmpty());
    EXPECT_EQ(instantanea(), antes);
}

// The pot the settlement forfeits: the board shows it so once the race has its result, before
// any report and without writing it; a report then writes it.
TEST_F(Reportes4T, ElPoteQueLaLiquidacionAnulaSeVeEnLaPizarra)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    for (const char *boton : {"Command4", "Command6"}) {
        SCOPED_TRACE(boton);
        preparar();
        menu(w, "actualizar");
        EXPECT_EQ(caja(w, QStringLiteral("Text_Pote"))->text(), QStringLiteral("0"));
        EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("1358"));
        salir(caja(w, QStringLiteral("Text_Pote")));
        EXPECT_EQ(montos(), QStringLiteral("9:300"));
        pulsar(w, boton);
        EXPECT_EQ(montos(), QStringLiteral("1185:0"));
        EXPECT_EQ(caja(w, QStringLiteral("Text_Pote"))->text(), QStringLiteral("0"));
    }

}

// A pot the board writes while a report settles is read under the race's lock and kept.
TEST_F(Reportes4T, UnPoteDeLaPizarraDuranteLaLiquidacionNoSePierde)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    // One player holds the winner in every tanda: the pot stays as the rows hold it.
    preparar("P");
    fila(2, QStringLiteral("mesa3 = 'P', mesa4 = 'P'"));
    mientrasOtraPizarraEscribe({QStringLiteral("UPDATE carreras_remate SET pote = 70 "
                                               "WHERE ch = 'CH1' AND carrera = 3")},
                               [&] { pulsar(w, "Command4"); });
    EXPECT_EQ(montos(), QStringLiteral("0:70"));
    EXPECT_TRUE(papel().contains(QStringLiteral("POTE: Bs 70,00")));
}

// The watching level prints, stages and stores nothing.
TEST_F(Reportes4T, ElSocioNoLiquida)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Socio");
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    const QString antes = instantanea();
    for (const char *boton : {"Command4", "Command6", "boton_Impresion"})
        pulsar(w, boton);
    EXPECT_EQ(instantanea(), antes);
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_TRUE(local(QStringLiteral("SELECT id FROM rpt_diarioremate")).isEmpty());
}

// One race settled through every route of the board: the pool boxes, the settlement report
// and its summary, the players' tickets, the race sheet and the day sheet give the same pools
// and prize. José holding the winner in every tanda takes no deduction off (810, 405, 162, 81
// and the pot: 1758); the house holding it in tandas 1 and 2 takes them all (800, 385, 132,
// 41, the pot forfeited: 1358).
TEST_F(Reportes4T, UnaCarreraEsUnaLiquidacionPorCadaCamino)
{
    const struct
    {
        const char *ganador;
        QStringList pozos;
        const char *premio;
    } casos[] = {{"José", {"810", "405", "162", "81"}, "1758"},
                 {"casa", {"800", "385", "132", "41"}, "1358"}};
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ganador);
        preparar(c.ganador);
        if (c.pozos.first() == QLatin1String("810"))
            fila(2, QStringLiteral("mesa3 = mesa2, mesa4 = mesa2"));
        EXPECT_EQ(pozosTablero(w, 4), c.pozos);
        // Before any report the board's total is the settlement's prize, its pot included.
        EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(),
                  QString::fromLatin1(c.premio));
        // The tickets of the buyers: a prize per tanda bought.
        impresoras->limpiar();
        pulsar(w, "Command7");
        QStringList premios;
        for (int n = 1; n <= 4; ++n)
            premios << QStringLiteral("Premio T(%1): %2").arg(n).arg(c.pozos[n - 1]);
        for (const QString &l : premios)
            EXPECT_TRUE(papel().contains(l)) << l.toStdString();
        for (const QString &l : papel())
            EXPECT_TRUE(!l.startsWith(QLatin1String("Premio")) || premios.contains(l))
                << l.toStdString();
        // The settlement report and its summary.
        for (const char *boton : {"Command4", "Command6"}) {
            impresoras->limpiar();
            pulsar(w, boton);
            EXPECT_EQ(montoARepartir(4), lineasTandas(c.pozos)) << boton;
        }
        // The board once settled: the same pools and the prize as TOTAL.
        EXPECT_EQ(pozosTablero(w, 4), c.pozos);
        EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(),
                  QString::fromLatin1(c.premio));
        // The race sheet: each tanda's net less the deduction staged.
        pulsar(w, "boton_Impresion");
        QStringList hoja;
        for (int n = 1; n <= 4; ++n)
            hoja << QStringLiteral("t%1 - tablaz%1 + 0e0").arg(n);
        EXPECT_EQ(local(QStringLiteral("SELECT DISTINCT %1 FROM rpt_diarioremate")
                            .arg(hoja.join(QStringLiteral(", ")))),
                  QStringList{c.pozos.join(u'|')});
        // The day sheet's prize of the race.
        menu(w, "rpt_dia");
        w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 5));
        pulsar(w, "Command3");
        EXPECT_EQ(local(QStringLiteral("SELECT premios + 0e0 FROM rpt_diariorematefinal "
                                       "WHERE carrera = 3")),
                  QStringList{QString::fromLatin1(c.premio)});
        // The race administration's "Procesar Remate" on the same winner stores the same.
        const QString escritos = montos();
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 300 WHERE carrera = 3"));
        centro(QStringLiteral("poted"), 1);
        procesarRemate(3, 2, 4);
        EXPECT_EQ(montos(), escritos);
        centro(QStringLiteral("subastas"), 2);
        guion->limpiar();
    }
}
