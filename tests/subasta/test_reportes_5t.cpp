// The five-tanda board's race frame: its settling buttons write what their variant says (the
// race's rows locked), print on the ticket printer or stage the race sheet for the viewer,
// with printing on or off.
#include "tablero_prueba.h"

#include "core/impresion.h"
#include "core/reportes_visor.h"
#include "plataforma/ajustes.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"
#include "subasta/marcos_5t.h"

#include <QDateEdit>
#include <QFrame>
#include <QPushButton>

using subasta::Form_Subasta;

namespace {

const QByteArray Avance("\x1b" "d\x01\r\n", 5);
const QByteArray Corte("\x1b" "m\r\n", 4);

class Reportes5T : public ImpresorasPrueba
{
protected:
    void SetUp() override
    {
        ImpresorasPrueba::SetUp();
        centro(QStringLiteral("subastas"), 5);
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

    // Race 3's nine horses at 10 %: tanda 1 100 each by "P" (the winner, horse 2, by "casa"),
    // tanda 2 50 by "Q", tanda 5 20 by "R"; pot 200. With the deductions 100 and 50 of tandas
    // 1 and 3 the pools are 710, 405, -50, 0 and 162: four count.
    Form_Subasta *abrirConCarrera()
    {
        Sesion::actual().Abrir_Configuracion();
        Form_Subasta *w = abrir(QStringLiteral("Form_Subasta_5T"));
        if (!w)
            return nullptr;
        cn->ejecutar(QStringLiteral(
            "UPDATE carreras_remate SET tabla1 = 100, mesa1 = IF(nu_caballo = 2, 'casa', 'P'), "
            "tabla2 = 50, mesa2 = 'Q', tabla5 = 20, mesa5 = 'R', win = 2, pote = 200, "
            "monto_casa = 9 WHERE carrera = 3"));
        menu(w, "reporte_menu");
        carrera(w, QStringLiteral("03"));
        return w;
    }

    void carrera(QWidget *w, const QString &texto)
    {
        w->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(texto);
    }

    // monto_casa:pote of race 3, one text when every row holds the same.
    QString montos(int c = 3)
    {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT DISTINCT CONCAT_WS(':', monto_casa + 0e0, pote + 0e0) FROM "
                           "carreras_remate WHERE ch = 'CH1' AND carrera = ?"),
            {c});
        QStringList v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v.join(u'|');
    }

    QStringList hoja(const QString &columnas)
    {
        QStringList l;
        for (const auto &f : cn->consultar(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM "
                                                          "rpt_diarioremate ORDER BY id")
                                               .arg(columnas))
                 .filas)
            l << f[0].aTexto();
        return l;
    }

    bool visorAbierto()
    {
        for (Formulario *f : pantallas::abiertas()) {
            if (f->objectName() == QLatin1String("RPT_Diario_WIN"))
                return true;
        }
        return false;
    }

    QString pote(QWidget *w) { return caja(w, QStringLiteral("Text_Pote"))->text(); }

    // Race 3 with every tanda sold (pools 710, 405, 112, 81, 162), the winner's five tandas
    // bought by `ganador` ("mesa1 = .., mesa5 = ..").
    Form_Subasta *abrirConCincoPozos(const char *ganador)
    {
        Form_Subasta *w = abrirConCarrera();
        if (!w)
            return nullptr;
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla3 = 20, mesa3 = 'R', "
                                    "tabla4 = 10, mesa4 = 'S' WHERE carrera = 3"));
        fila(2, QString::fromUtf8(ganador));
        return w;
    }

    // The day sheet of the operating date, and the prize it stages for race 3.
    QString premioDelDia(QWidget *w)
    {
        menu(w, "rpt_dia");
        w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 5));
        pulsar(w, "Command3");
        return cn->escalar(QStringLiteral("SELECT premios + 0e0 FROM rpt_diariorematefinal "
                                          "WHERE carrera = 3"))
            .aTexto();
    }
};

} // namespace

TEST_F(Reportes5T, MarcosPorSusMenusYCerrar)
{
    Sesion::actual().Abrir_Configuracion();
    Form_Subasta *w = abrir(QStringLiteral("Form_Subasta_5T"));
    ASSERT_NE(w, nullptr);
    auto *carreraF = w->findChild<QFrame *>(QStringLiteral("Frame_ReporteCarrera"));
    auto *dia = w->findChild<QFrame *>(QStringLiteral("Frame_Diario"));
    ASSERT_TRUE(carreraF && dia);
    EXPECT_FALSE(carreraF->isVisible());
    menu(w, "reporte_menu");
    menu(w, "rpt_dia");
    EXPECT_TRUE(carreraF->isVisible());
    EXPECT_TRUE(dia->isVisible());
    auto *lista = w->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"));
    ASSERT_EQ(lista->count(), 32);
    EXPECT_EQ(lista->itemText(0), QStringLiteral("01"));
    EXPECT_EQ(lista->itemText(16), QStringLiteral("201"));
    EXPECT_EQ(lista->currentText(), QString());
    EXPECT_EQ(w->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->date(), QDate(2026, 12, 5));
    pulsar(w, "Command1");
    EXPECT_FALSE(carreraF->isVisible());
    EXPECT_TRUE(dia->isVisible());
    pulsar(w, "Command2");
    EXPECT_FALSE(dia->isVisible());
}

// Each button settles by its variant: every one, the sheet included, writes the pot (0 when
// the house holds only some counted tandas); the board's pot shows 0 then, from the result on.
TEST_F(Reportes5T, CadaBotonEscribeLoDeSuVariante)
{
    Form_Subasta *w = abrirConCarrera();
    ASSERT_NE(w, nullptr);
    struct Caso
    {
        const char *caballo2; // horse 2's buyers
        const char *boton;
        QString montos;       // monto_casa:pote
        QString pote;         // Text_Pote before and after the click: the settled pot
    };
    // The house holds the winner in tanda 1 only: 710, the pot forfeited, by every button. In
    // tandas 1, 2, 4 and 5 (all that count): 710 + 405 + 0 + 162 and the pot of 200.
    const char *una = "mesa1 = 'casa'";
    const char *todas = "mesa1 = 'casa', mesa2 = 'CASA', mesa4 = '999', mesa5 = 'casa'";
    const Caso casos[] = {
        {una, "boton_Impresion", "710:0", "0"}, {una, "Command4", "710:0", "0"},
        {una, "Command5", "710:0", "0"},            {una, "Command6", "710:0", "0"},
        {una, "Command8", "710:0", "0"},            {todas, "boton_Impresion", "1477:200", "200"},
        {todas, "Command4", "1477:200", "200"},     {todas, "Command8", "1477:200", "200"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.boton);
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET mesa1 = 'P', mesa2 = 'Q', "
                                    "mesa4 = '', mesa5 = 'R', pote = 200, monto_casa = 9 "
                                    "WHERE carrera = 3"));
        fila(2, QString::fromLatin1(c.caballo2));
        menu(w, "actualizar");
        ASSERT_EQ(pote(w), c.pote);
        ASSERT_EQ(montos(), QStringLiteral("9:200"));
        pulsar(w, c.boton);
        EXPECT_EQ(montos(), c.montos);
        EXPECT_EQ(pote(w), c.pote);
    }
    // What the jobs end with: feed and cut, the total line, six empty lines and a feed.
    struct Fin
    {
        const char *boton;
        QByteArray fin;
        QString linea;
    };
    const Fin fines[] = {
        {"Command6", Avance + Corte, QStringLiteral("CABALLO : (2)Caballo 2")},
        {"Command4", Avance + Corte, QStringLiteral("MONTO CASA : Bs 1.477,00")},
        {"Command5", QByteArray("Total: ") + QByteArray(17, ' ') + " 1360 " + ::Fin,
         QStringLiteral("            REPORTE REMATE")},
        // The house as "casa" and "CASA" is one buyer: tandas 1, 2 and 5 pay their pools,
        // 710 (tanda 1 less its 100) + 405 + 162; "999" is listed apart.
        {"Command8", ::Fin.repeated(6) + Avance, QStringLiteral("  casa        1277")},
    };
    for (const Fin &f : fines) {
        impresoras->limpiar();
        pulsar(w, f.boton);
        ASSERT_EQ(impresoras->trabajos.size(), 1) << f.boton;
        EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT1:"));
        EXPECT_TRUE(impresoras->trabajos[0].bytes.endsWith(f.fin)) << f.boton;
        EXPECT_TRUE(papel().contains(f.linea)) << f.boton;
    }
    EXPECT_TRUE(guion->cajas().empty());
}

// Printing off: no variant settles, writes or prints; each says why.
TEST_F(Reportes5T, ApagadaNoLiquidaYLoDice)
{
    Form_Subasta *w = abrirConCarrera();
    ASSERT_NE(w, nullptr);
    CanalImpresion::actual().Impresion_activa = 0;
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS:");
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200, monto_casa = 9"));
    for (const char *b : {"Command4", "Command5", "Command6", "Command8"}) {
        guion->limpiar();
        pulsar(w, b);
        EXPECT_EQ(montos(), QStringLiteral("9:200")) << b;
        ASSERT_EQ(guion->cajas().size(), 1u) << b;
        EXPECT_EQ(guion->cajas()[0].texto,
                  QStringLiteral("La impresión está desactivada: no se liquidó ni se imprimió "
                                 "nada. Actívela en la configuración de impresión y vuelva a "
                                 "intentarlo."));
    }
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    EXPECT_TRUE(impresoras->paginas.isEmpty());
}

// "A Repartir" on the graphical page draws its lines as one document.
TEST_F(Reportes5T, ARepartirEnLaPaginaGrafica)
{
    Form_Subasta *w = abrirConCarrera();
    ASSERT_NE(w, nullptr);
    fila(2, QStringLiteral("mesa2 = 'Ana'"));
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    pulsar(w, "Command8");
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const QStringList l = impresoras->paginas[0].lineas();
    // Each buyer is paid his tandas' pools: tanda 1 less its deduction of 100.
    EXPECT_TRUE(l.contains(QStringLiteral("  casa        710"))) << l.join(u'\n').toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("  Ana        405")));
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
}

// Races without rows: the reports end silently, "A Repartir" says so, nothing is written.
TEST_F(Reportes5T, SinFilas)
{
    Form_Subasta *w = abrirConCarrera();
    ASSERT_NE(w, nullptr);
    const QString antes = instantanea();
    for (const QString &texto : {QStringLiteral("07"), QString(), QStringLiteral("x3")}) {
        carrera(w, texto);
        for (const char *b : {"Command4", "Command5", "Command6"})
            pulsar(w, b);
        EXPECT_TRUE(guion->cajas().empty());
        pulsar(w, "Command8");
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("No se encontro Ningun registro"));
        EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral(" Busqueda "));
        guion->limpiar();
    }
    EXPECT_EQ(instantanea(), antes);
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
}

// The sheet stages one row per horse with the sheet's deductions (0 for an unsold tanda) and
// the house amount, and opens the viewer on report 23; an empty race empties the sheet.
TEST_F(Reportes5T, HojaDeLaCarreraEnElVisor)
{
    Form_Subasta *w = abrirConCarrera();
    ASSERT_NE(w, nullptr);
    pulsar(w, "boton_Impresion");
    EXPECT_TRUE(visorAbierto());
    EXPECT_EQ(visores::Reporte_numero, 23);
    const QStringList filas = hoja(QStringLiteral(
        "numero, carrera, fecha, caballo, tabla1 + 0e0, mesa1, casa1 + 0e0, tabla5 + 0e0, "
        "mesa5, pote + 0e0, porcentaje + 0e0, tablaz1 + 0e0, tablaz2 + 0e0, tablaz3 + 0e0, "
        "montocasa + 0e0, caballocasa, centrohipico"));
    ASSERT_EQ(filas.size(), 9);
    // The house holds the winner in tanda 1 only: the pot is forfeited, on the rows and the
    // sheet.
    EXPECT_EQ(filas[0], QStringLiteral("1|3|2026-12-05|Caballo 1|100|P|0|20|R|0|10|100|0|0|"
                                       "710|2|Centro Uno"));
    EXPECT_EQ(filas[1], QStringLiteral("2|3|2026-12-05|Caballo 2|100|casa|100|20|R|0|10|100|0|"
                                       "0|710|2|Centro Uno"));
    EXPECT_EQ(montos(), QStringLiteral("710:0"));

    // One player holds the winner in every counted tanda (tanda 4's pool of 0 counts): the
    // house amount goes back to 0, on the rows and the sheet, and the pot stays.
    fila(2, QStringLiteral("mesa1 = 'P', mesa2 = 'P', mesa4 = 'P', mesa5 = 'P'"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200 WHERE carrera = 3"));
    pulsar(w, "boton_Impresion");
    EXPECT_EQ(montos(), QStringLiteral("0:200"));
    EXPECT_EQ(hoja(QStringLiteral("pote + 0e0")), QStringList(9, QStringLiteral("200")));
    const QStringList montosHoja = hoja(QStringLiteral("montocasa + 0e0"));
    EXPECT_EQ(montosHoja, QStringList(9, QStringLiteral("0")));

    carrera(w, QStringLiteral("09"));
    pulsar(w, "boton_Impresion");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("No se encontro Ningun registro"));
    EXPECT_TRUE(hoja(QStringLiteral("numero")).isEmpty());
}

// A pot another board writes while the race is settled is waited for and kept.
TEST_F(Reportes5T, PoteEscritoDuranteLaLiquidacionSeQueda)
{
    Form_Subasta *w = abrirConCarrera();
    ASSERT_NE(w, nullptr);
    fila(2, QStringLiteral("mesa2 = 'CASA', mesa4 = '999', mesa5 = 'casa'"));
    mientrasOtraPizarraEscribe(
        {QStringLiteral("UPDATE carreras_remate SET pote = 300 WHERE carrera = 3")},
        [&] { pulsar(w, "Command4"); });
    EXPECT_EQ(montos(), QStringLiteral("1577:300"));
}

// The watching level prints and writes nothing; another race on screen keeps its pot box.
TEST_F(Reportes5T, SocioYOtraCarreraEnPantalla)
{
    Form_Subasta *w = abrirConCarrera();
    ASSERT_NE(w, nullptr);
    // Race 4 is race 3's copy; the board shows race 3.
    cn->ejecutar(QStringLiteral(
        "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, tabla1, mesa1, "
        "tabla2, mesa2, tabla5, mesa5, pote, win, ch, porcentaje) SELECT fecha, 4, nu_caballo, "
        "caballo, tabla1, mesa1, tabla2, mesa2, tabla5, mesa5, pote, win, ch, porcentaje "
        "FROM carreras_remate WHERE carrera = 3"));
    // Race 3's winner held by one player in every counted tanda: its pot stays.
    fila(2, QStringLiteral("mesa1 = 'P', mesa2 = 'P', mesa4 = 'P', mesa5 = 'P'"));
    menu(w, "actualizar");
    carrera(w, QStringLiteral("4"));
    pulsar(w, "Command4");
    EXPECT_EQ(montos(4), QStringLiteral("710:0"));
    EXPECT_EQ(pote(w), QStringLiteral("200"));

    w->tablero().contexto().nivel = QStringLiteral("Socio");
    carrera(w, QStringLiteral("3"));
    impresoras->limpiar();
    const QString antes = instantanea();
    for (const char *b : {"Command4", "Command5", "Command6", "Command8", "boton_Impresion"})
        pulsar(w, b);
    EXPECT_EQ(instantanea(), antes);
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
}

// A printer that does not take the job: the settlement stays written and the user is told so.
TEST_F(Reportes5T, ImpresoraQueFallaDejaLaLiquidacion)
{
    Form_Subasta *w = abrirConCarrera();
    ASSERT_NE(w, nullptr);
    impresoras->fallarCrudo = true;
    for (const char *b : {"Command6", "Command8"}) {
        guion->limpiar();
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200, monto_casa = 9"));
        pulsar(w, b);
        EXPECT_EQ(montos(), QStringLiteral("710:0")) << b;
        ASSERT_EQ(guion->cajas().size(), 1u) << b;
        EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("VERIFICACION DE LA IMPRESORA"));
        EXPECT_TRUE(guion->cajas()[0].texto.contains(QStringLiteral("quedó guardada"))) << b;
    }
}

// One race settled through every route of the board: the pool boxes, the race reports with
// their totals, both ways to the players' tickets ("Rpt Tickets" and the menu's "Tickets
// Clientes"), "A Repartir" and the day sheet pay the same pools, deductions taken: José holds
// the winner in all five tandas; sales 900, 450, 180, 90, 180 at 10 % less 100, 0, 50, 0 give
// 710, 405, 112, 81, 162, and with the pot of 200 the prize 1670.
TEST_F(Reportes5T, UnaCarreraEsUnaLiquidacionPorCadaCamino)
{
    Form_Subasta *w = abrirConCincoPozos("mesa1 = 'José', mesa2 = 'José', mesa3 = 'José', "
                                         "mesa4 = 'José', mesa5 = 'José'");
    ASSERT_NE(w, nullptr);
    const QStringList pozos{"710", "405", "112", "81", "162"};
    EXPECT_EQ(pozosTablero(w, 5), pozos);
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("1670"));
    // The tickets, by the button and by the menu: José's prizes.
    for (const char *boton : {"Command7", "tc_menu"}) {
        impresoras->limpiar();
        if (QLatin1String(boton) == QLatin1String("tc_menu"))
            menu(w, boton);
        else
            pulsar(w, boton);
        const QStringList p = papel();
        for (int n = 1; n <= 5; ++n) {
            const QString premio = QStringLiteral("Premio T(%1): %2").arg(n).arg(pozos[n - 1]);
            EXPECT_TRUE(p.contains(premio)) << boton << " " << premio.toStdString();
        }
        EXPECT_TRUE(p.join(u'\n').contains(QStringLiteral("(1) a ganar :710")))
            << boton << p.join(u'\n').toStdString();
    }
    // The race reports with their totals.
    for (const char *boton : {"Command4", "Command6"}) {
        impresoras->limpiar();
        pulsar(w, boton);
        EXPECT_EQ(montoARepartir(6),
                  lineasTandas(pozos) << QStringLiteral("PREMIO TOTAL : Bs 1.670,00"))
            << boton;
    }
    impresoras->limpiar();
    pulsar(w, "Command8");
    EXPECT_TRUE(papel().contains(QStringLiteral("  José        1670")))
        << papel().join(u'\n').toStdString();
    EXPECT_EQ(pozosTablero(w, 5), pozos);
    // The day sheet's prize of the race.
    EXPECT_EQ(premioDelDia(w), QStringLiteral("1670"));
    // The race administration's "Procesar Remate" on the same winner stores the same.
    const QString escritos = montos();
    procesarRemate(3, 2, 5);
    EXPECT_EQ(montos(), escritos);

    // The house holds the winner in tanda 1 only: it gets 710 and the pot of 200 is forfeited.
    // The board shows so before any report, writing nothing, and every route, the sheet
    // included, writes and prints that settlement.
    fila(2, QStringLiteral("mesa1 = 'casa'"));
    const QStringList sinPote{"1470", "0"};
    for (const char *boton :
         {"boton_Impresion", "Command4", "Command5", "Command6", "Command8", "Command7"}) {
        SCOPED_TRACE(boton);
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200, monto_casa = 9 "
                                    "WHERE carrera = 3"));
        menu(w, "actualizar");
        EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), sinPote[0]);
        EXPECT_EQ(pote(w), sinPote[1]);
        EXPECT_EQ(montos(), QStringLiteral("9:200"));
        impresoras->limpiar();
        pulsar(w, boton);
        const QLatin1String b(boton);
        if (b == QLatin1String("Command7"))
            continue; // the tickets settle nothing
        EXPECT_EQ(montos(), QStringLiteral("710:0"));
        EXPECT_EQ(pote(w), sinPote[1]);
        EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), sinPote[0]);
        if (b == QLatin1String("boton_Impresion")) {
            EXPECT_EQ(hoja(QStringLiteral("pote + 0e0")), QStringList(9, sinPote[1]));
            EXPECT_EQ(hoja(QStringLiteral("montocasa + 0e0")), QStringList(9, "710"));
        } else if (b == QLatin1String("Command8")) {
            EXPECT_TRUE(papel().contains(QStringLiteral("  José        760")));
            EXPECT_TRUE(papel().contains(QStringLiteral("  casa        710")));
        } else if (b != QLatin1String("Command5")) {
            EXPECT_EQ(montoARepartir(6),
                      lineasTandas(pozos) << QStringLiteral("PREMIO TOTAL : Bs 1.470,00"));
        }
    }
    pulsar(w, "Command3");
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT premios + 0e0 FROM rpt_diariorematefinal "
                                         "WHERE carrera = 3"))
                  .aTexto(),
              sinPote[0]);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200 WHERE carrera = 3"));
    procesarRemate(3, 2, 5);
    EXPECT_EQ(montos(), QStringLiteral("710:0"));

    // The centre lowers tanda 1's deduction from 100 to 60 after the board's last load: the
    // race report settles by it (750 for the house), as "Procesar Remate" then does.
    centro(QStringLiteral("tablaz1"), 60);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200, monto_casa = 9 "
                                "WHERE carrera = 3"));
    pulsar(w, "Command4");
    EXPECT_EQ(montos(), QStringLiteral("750:0"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200 WHERE carrera = 3"));
    procesarRemate(3, 2, 5);
    EXPECT_EQ(montos(), QStringLiteral("750:0"));
}

// Two players share the winner (José in tandas 1 to 4, Ana in tanda 5; all five count): the
// pot is nobody's. The board, every race report, the sheet, "A Repartir", the day sheet and
// the race administration show and store that one settlement, whichever ran first.
TEST_F(Reportes5T, UnPoteCompartidoEsDeNadiePorCadaCamino)
{
    Form_Subasta *w = abrirConCincoPozos("mesa1 = 'José', mesa2 = 'José', mesa3 = 'José', "
                                         "mesa4 = 'José', mesa5 = 'Ana'");
    ASSERT_NE(w, nullptr);
    const QStringList pozos{"710", "405", "112", "81", "162"};
    for (const char *boton : {"Command4", "Command5", "Command6", "boton_Impresion", "Command8"}) {
        SCOPED_TRACE(boton);
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200, monto_casa = 9 "
                                    "WHERE carrera = 3"));
        EXPECT_EQ(pozosTablero(w, 5), pozos);
        EXPECT_EQ(pote(w), QStringLiteral("0"));
        EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("1470"));
        impresoras->limpiar();
        pulsar(w, boton);
        EXPECT_EQ(montos(), QStringLiteral("0:0"));
        EXPECT_EQ(pote(w), QStringLiteral("0"));
        const QLatin1String b(boton);
        if (b == QLatin1String("Command8")) {
            EXPECT_TRUE(papel().contains(QStringLiteral("  José        1308")));
            EXPECT_TRUE(papel().contains(QStringLiteral("  Ana        162")));
        } else if (b == QLatin1String("boton_Impresion")) {
            EXPECT_EQ(hoja(QStringLiteral("pote + 0e0")), QStringList(9, QStringLiteral("0")));
        } else if (b != QLatin1String("Command5")) {
            EXPECT_EQ(montoARepartir(6),
                      lineasTandas(pozos) << QStringLiteral("PREMIO TOTAL : Bs 1.470,00"));
            EXPECT_TRUE(papel().contains(QStringLiteral("POTE: Bs 0,00")));
        }
    }
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200 WHERE carrera = 3"));
    EXPECT_EQ(premioDelDia(w), QStringLiteral("1470"));
    procesarRemate(3, 2, 5);
    EXPECT_EQ(montos(), QStringLiteral("0:0"));
}
