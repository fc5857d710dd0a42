// The board's report frames driven through its menu and buttons: the race report settles
// the race on the server (both tables at once, nothing when it cannot) and lists one table;
// the day report sums every race of the date from what the settlements stored.
#include "tablero_prueba.h"

#include "plataforma/ui/diseno.h"
#include "plataforma/ui/listview.h"
#include "subasta/marcos_reporte.h"
#include "subasta/reportes_remate.h"

#include <QDateEdit>
#include <QFrame>
#include <QPushButton>

using subasta::Form_Subasta;
using subasta::TableroRemate;

namespace {

QStringList textos(const ListView *l, int columna)
{
    QStringList t;
    for (int f = 0; f < l->filas(); ++f)
        t << l->texto(f, columna);
    return t;
}

} // namespace

class MarcosReporte : public TableroPrueba
{
protected:
    // Race 3's nine horses sold at 100 in tanda 1 and 50 in tanda 2; the house bought horse 2
    // in tanda 1; horse 2 won; pot 200.
    void subastaCarrera3()
    {
        cn->ejecutar(QStringLiteral(
            "UPDATE carreras_remate SET tabla1 = 100, mesa1 = IF(nu_caballo = 2, 'casa', 'P'), "
            "tabla2 = 50, mesa2 = 'Q', win = 2, pote = 200 WHERE carrera = 3"));
    }

    // The board with the session's configuration open, as the main window leaves it: its
    // date pickers start on the operating date.
    Form_Subasta *abrirConReporte()
    {
        Sesion::actual().Abrir_Configuracion();
        Form_Subasta *w = abrir();
        if (!w)
            return nullptr;
        subastaCarrera3();
        menu(w, "reporte_menu");
        combo(w)->setEditText(QStringLiteral("03"));
        return w;
    }

    ComboBox *combo(QWidget *w) { return w->findChild<ComboBox *>(QStringLiteral("Combo_Carreras")); }
    ListView *lista(QWidget *w, int i)
    {
        return w->findChild<ListView *>(QStringLiteral("ListView%1").arg(i));
    }
    QFrame *frame(QWidget *w, const char *nombre)
    {
        return w->findChild<QFrame *>(QLatin1String(nombre));
    }
    void pulsar(QWidget *w, const char *nombre)
    {
        auto *b = w->findChild<QPushButton *>(QLatin1String(nombre));
        ASSERT_NE(b, nullptr) << nombre;
        b->click();
    }

    // monto_casa:pote:monto_casa2:pote2:win of race 3's rows, distinct.
    QSet<QString> escritos()
    {
        const odbc::Resultado r = cn->consultar(QStringLiteral(
            "SELECT CONCAT_WS(':', monto_casa + 0e0, pote + 0e0, monto_casa2 + 0e0, "
            "pote2 + 0e0, win) FROM carreras_remate WHERE ch = 'CH1' AND carrera = 3"));
        QSet<QString> v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v;
    }
};

TEST_F(MarcosReporte, VisualizarLiquidaLasDosTablasYMuestraUna)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(frame(w, "Frame_ReporteCarrera")->isVisible());
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa2 = 9 WHERE carrera = 3"));

    pulsar(w, "boton_Impresion");
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join(u'|').toStdString();
    ASSERT_TRUE(frame(w, "Frame_Reporte")->isVisible());
    EXPECT_TRUE(lista(w, 1)->isHidden());
    const ListView *corredores = lista(w, 2);
    ASSERT_EQ(corredores->filas(), 9);
    EXPECT_EQ(corredores->fila(1), (QStringList{"2", "Caballo 2", "100", "casa", "50", "Q", "150"}));
    EXPECT_EQ(corredores->headerItem()->text(2), QStringLiteral("Tabla 1"));
    // P1 = 900 - 90 - 100 = 710, P2 = 405: the house's tanda 1 with half the pot.
    EXPECT_EQ(textos(lista(w, 3), 0),
              (QStringList{"TOTAL VENTA", "PORCENTAJE", "999 O CASA", "TOTAL A COBRAR", "POTE",
                           "PARA LA CASA", "PREMIO", "TABLAZO", "GANANCIA"}));
    EXPECT_EQ(textos(lista(w, 3), 1),
              (QStringList{"1350", "135", "100", "1250", "200", "810", "1415", "100", "545"}));
    // Both tables written: the small one unused, 0 and its pot left as it was; `win` kept.
    EXPECT_EQ(escritos(), QSet<QString>{"810:200:0:0:2"});

    // The small table's button shows the small table and writes the same again.
    pulsar(w, "Command13");
    EXPECT_FALSE(frame(w, "Frame_Reporte")->isVisible());
    pulsar(w, "Command14");
    ASSERT_TRUE(frame(w, "Frame_Reporte")->isVisible());
    EXPECT_EQ(lista(w, 2)->headerItem()->text(4), QStringLiteral("Tabla 4"));
    EXPECT_EQ(textos(lista(w, 3), 1),
              (QStringList{"0", "0", "0", "0", "0", "0", "0", "50", "-50"}));
    EXPECT_EQ(escritos(), QSet<QString>{"810:200:0:0:2"});

    pulsar(w, "Command1");
    EXPECT_FALSE(frame(w, "Frame_ReporteCarrera")->isVisible());
}

TEST_F(MarcosReporte, SinFilasSinPrecioYDivisionImposibleNoEscribenNada)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);

    // A race without rows: the two messages, no report.
    combo(w)->setEditText(QStringLiteral("07"));
    pulsar(w, "boton_Impresion");
    ASSERT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("No se encontro Ningun registro"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral(" Busqueda "));
    EXPECT_EQ(guion->cajas()[1].texto, QStringLiteral("NO SE ENCONTRO NINGÚN REGISTRO"));
    EXPECT_EQ(guion->cajas()[1].titulo, QStringLiteral("VALIDAR DATOS"));
    EXPECT_FALSE(frame(w, "Frame_Reporte")->isVisible());
    EXPECT_EQ(lista(w, 3)->filas(), 9);

    // A runner without a price on the small table once it is in use.
    guion->limpiar();
    combo(w)->setEditText(QStringLiteral("3"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla3 = 20, mesa3 = 'casa' "
                                "WHERE carrera = 3 AND nu_caballo = 1"));
    const QString conTablita = instantanea();
    pulsar(w, "Command14");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral("No se puede dejar caballos en blanco en la tablita,verifique la "
                             "informacion"));
    EXPECT_EQ(guion->cajas()[0].titulo, dialogos::tituloPorDefecto());
    EXPECT_EQ(guion->cajas()[0].icono, dialogos::Icono::Critico);
    EXPECT_FALSE(frame(w, "Frame_Reporte")->isVisible());
    EXPECT_EQ(instantanea(), conTablita);

    // The house holds the winner and no tanda of the big table pays: nothing is written.
    guion->limpiar();
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla3 = 0, mesa3 = '' "
                                "WHERE carrera = 3"));
    centro(QStringLiteral("tablaz2"), 1000);
    centro(QStringLiteral("tablaz1"), 1000);
    menu(w, "actualizar");
    subastaCarrera3();
    pulsar(w, "boton_Impresion");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_TRUE(guion->cajas()[0].texto.contains(QStringLiteral("No se guardó nada")));
    EXPECT_EQ(escritos(), QSet<QString>{"0:200:0:0:2"});
}

TEST_F(MarcosReporte, UnaCeldaEscritaDuranteLaLiquidacionSeQueda)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    subasta::MarcosReporteRemate *m = w->findChild<subasta::MarcosReporteRemate *>();
    ASSERT_NE(m, nullptr);
    // Another board holds the race's rows while it writes a buyer and the pot; the
    // settlement waits for it and settles on what it wrote, and both stay.
    mientrasOtraPizarraEscribe(
        {QStringLiteral("UPDATE carreras_remate SET mesa2 = 'casa' "
                        "WHERE carrera = 3 AND nu_caballo = 2"),
         QStringLiteral("UPDATE carreras_remate SET pote = 300 WHERE carrera = 3")},
        [&] { pulsar(w, "boton_Impresion"); });
    // Both tandas' pools with half the pot of 300 each.
    EXPECT_EQ(escritos(), QSet<QString>{"1415:300:0:0:2"});
    EXPECT_EQ(columna(QStringLiteral("mesa2")).at(1), QStringLiteral("casa"));
    EXPECT_EQ(m->liquidacion().cifras.at(0).montoCasa, 1415);

    // Twice on unchanged rows: the same values.
    pulsar(w, "boton_Impresion");
    EXPECT_EQ(escritos(), QSet<QString>{"1415:300:0:0:2"});
}

TEST_F(MarcosReporte, ElNivelQueMiraNoEscribe)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Socio");
    Sesion::actual().Abrir_Configuracion();
    Form_Subasta *w = abrir();
    ASSERT_NE(w, nullptr);
    // The watching level creates no rows: the rows come from the auctioneer's board.
    TableroRemate::crearFilas(*cn, QStringLiteral("CH1"), QStringLiteral("2026-12-05"), 3, 10);
    subastaCarrera3();
    menu(w, "reporte_menu");
    combo(w)->setEditText(QStringLiteral("03"));
    const QString antes = instantanea();
    pulsar(w, "boton_Impresion");
    EXPECT_TRUE(frame(w, "Frame_Reporte")->isVisible());
    EXPECT_EQ(lista(w, 3)->texto(5, 1), QStringLiteral("810"));
    EXPECT_EQ(instantanea(), antes);
}

TEST_F(MarcosReporte, ElReporteDelDiaSumaLoQueLasLiquidacionesGuardaron)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    // Race 3 settled by its report; race 5 has small-table sales; race 4 sold only tanda 2.
    pulsar(w, "boton_Impresion");
    pulsar(w, "Command13");
    for (int carrera : {4, 5})
        cn->ejecutar(QStringLiteral("INSERT INTO carreras_remate (fecha, carrera, nu_caballo, "
                                    "caballo, ch, porcentaje) SELECT fecha, ?, nu_caballo, "
                                    "caballo, ch, porcentaje FROM carreras_remate "
                                    "WHERE carrera = 3"),
                     {carrera});
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla2 = 80 WHERE carrera = 4"));
    cn->ejecutar(QStringLiteral(
        "UPDATE carreras_remate SET tabla1 = 10, mesa1 = 'CASA', tabla3 = 20, mesa3 = 'Casa', "
        "pote2 = 5, tablacasa2 = 1 WHERE carrera = 5"));
    guion->limpiar();

    menu(w, "rpt_dia");
    EXPECT_TRUE(frame(w, "Frame_Diario")->isVisible());
    pulsar(w, "Command3");
    EXPECT_TRUE(guion->mensajes().isEmpty());
    ASSERT_TRUE(frame(w, "Frame_Reporte")->isVisible());
    const ListView *l = lista(w, 1);
    EXPECT_TRUE(l->isVisible());
    EXPECT_TRUE(lista(w, 2)->isHidden());
    EXPECT_TRUE(l->isColumnHidden(3));
    EXPECT_EQ(textos(l, 0), (QStringList{"3", "5", "5P", "", "------------", "Totales:"}));
    EXPECT_EQ(l->clave(5), QStringLiteral("Total"));
    // The totals line stands out from the list's look, as every cell of it does: red on its
    // own white cell.
    EXPECT_EQ(l->fondoDeCelda(5, 0), QColor(Qt::white));
    QApplication::processEvents();
    for (const diseno::Falla &f : diseno::revisar(w)) {
        EXPECT_FALSE(f.control.contains(QLatin1String("ListView1")))
            << f.control.toStdString() << " \"" << f.texto.toStdString()
            << "\": " << f.motivo.toStdString();
    }
    // Race 3: 1350 sold, commission 135, the house 100, prize 1350 - 135 + 200 - 0, 810 for
    // the house, the big table's tablazo 100 as its race report has it, pot 200, profit as
    // its race report has it: 135 - 200 + 810 - 100 - 100.
    EXPECT_EQ(l->fila(0).mid(1),
              (QStringList{"1.350,00", "135,00", "-10,00", "45,00", "0,00", "0,00", "100,00",
                           "1.415,00", "810,00", "100,00", "200,00", "545,00"}));
    // Race 5's small table: 180 sold, commission 18, the house's share 9 x 1, its tablazo 50;
    // its prize is its race report's, 180 - 18 + 5 (the board takes no tablazo off it), and so
    // is its profit: 18 - 5 + 0 - 50 - 0 (no winner yet, "Casa" a player).
    EXPECT_EQ(l->fila(2).mid(1),
              (QStringList{"180,00", "18,00", "-81,00", "0,00", "18,00", "0,00", "9,00",
                           "167,00", "0,00", "50,00", "5,00", "-37,00"}));
    EXPECT_EQ(l->texto(5, 1), QStringLiteral("1.620,00"));
    // Tablazo: every deduction of each listed race (100 + 50, twice).
    EXPECT_EQ(l->texto(5, 10), QStringLiteral("300,00"));

    // Another date: nothing listed, the message, the totals row empty.
    guion->limpiar();
    pulsar(w, "Command13");
    w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(QDate(2026, 12, 4));
    pulsar(w, "Command3");
    EXPECT_EQ(guion->mensajes(), QStringList{"No se encontro Ningun registro"});
    EXPECT_FALSE(frame(w, "Frame_Reporte")->isVisible());
    EXPECT_EQ(textos(l, 0), (QStringList{"", "------------", "Totales:"}));
    EXPECT_TRUE(l->texto(2, 1).isEmpty());
    pulsar(w, "Command2");
    EXPECT_FALSE(frame(w, "Frame_Diario")->isVisible());
}

TEST_F(MarcosReporte, LosMarcosMuestranSusTextosEnterosDentroDelTablero)
{
    Sesion::actual().Abrir_Configuracion();
    const QStringList marcos{"Frame_ReporteCarrera", "Frame_Diario", "Frame_Reporte"};
    for (const auto &[pantalla, tamano] :
         {std::pair{QStringLiteral("Form_Subasta_2T"), diseno::kPantalla},
          std::pair{QStringLiteral("Form_Subasta_2T_800"), diseno::kPantallaPequena}}) {
        SCOPED_TRACE(pantalla.toStdString());
        Formulario *w = pantallas::mostrar(pantalla);
        ASSERT_NE(w, nullptr);
        subastaCarrera3();
        menu(w, "reporte_menu");
        w->findChild<ComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(QStringLiteral("3"));
        // The 800x600 board's race frame sends its sheet to the viewer: it has no on-screen
        // report frame.
        const bool enPantalla = pantalla == QLatin1String("Form_Subasta_2T");
        if (enPantalla) {
            pulsar(w, "boton_Impresion");
            ASSERT_TRUE(frame(w, "Frame_Reporte")->isVisible());
        }
        for (const QString &marco : marcos) {
            if (!enPantalla && marco == QLatin1String("Frame_Reporte"))
                continue;
            SCOPED_TRACE(marco.toStdString());
            for (const QString &otro : marcos)
                frame(w, otro.toLatin1().constData())->setVisible(otro == marco);
            // Each one is a panel the board shows on demand over its grid.
            diseno::marcarEmergente(frame(w, marco.toLatin1().constData()));
            frame(w, marco.toLatin1().constData())->raise();
            QApplication::processEvents();
            for (const diseno::Falla &f : diseno::revisar(w, tamano)) {
                EXPECT_FALSE(f.control.split(u'/').contains(marco))
                    << f.control.toStdString() << " \"" << f.texto.toStdString()
                    << "\": " << f.motivo.toStdString();
            }
        }
        w->Unload();
    }
}

// The race frame's ticket-printer reports of each table carry their tooltip.
TEST_F(MarcosReporte, LosReportesPorLaTickeraLlevanSuAyuda)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    const std::tuple<const char *, const char *, QString> botones[] = {
        {"Command_rpt_resumido", "Resumido",
         QStringLiteral("REPORTE DE LA CARRERA POR LA TICKERA TABLA GRANDE")},
        {"Command10", "Completo",
         QStringLiteral("REPORTE DE LA CARRERA POR LA TICKERA TABLA PEQUEÑA")}};
    for (const auto &[nombre, caption, ayuda] : botones) {
        auto *b = frame(w, "Frame_ReporteCarrera")->findChild<QPushButton *>(
            QLatin1String(nombre));
        ASSERT_NE(b, nullptr) << nombre;
        EXPECT_EQ(b->text(), QLatin1String(caption));
        EXPECT_EQ(b->toolTip(), ayuda);
    }
}

// A horse withdrawn while the race report frame is open: its "RETIRADO" mark stands over its
// row but under the frame, wherever the two meet.
TEST_F(MarcosReporte, RetiradoDebajoDelMarcoDelReporte)
{
    Form_Subasta *w = abrirConReporte();
    ASSERT_NE(w, nullptr);
    QFrame *marco = w->findChild<QFrame *>(QStringLiteral("Frame_ReporteCarrera"));
    ASSERT_TRUE(marco && marco->isVisible());
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE carrera = 3"));
    disparar(w, "Timer1");
    auto *principal = marco->parentWidget();
    int cruces = 0;
    for (int i = 0; i < 9; ++i) {
        TextBox *marca = caja(w, QStringLiteral("Text_ETI_RET"), i);
        ASSERT_TRUE(marca->isVisible());
        const QRect comun = marca->geometry() & marco->geometry();
        if (comun.isEmpty())
            continue;
        ++cruces;
        QWidget *arriba = principal->childAt(comun.center());
        EXPECT_TRUE(arriba == marco || marco->isAncestorOf(arriba)) << i;
    }
    EXPECT_GT(cruces, 0);
}
