// The auction day on the ticket printer, every board's buttons: the race blocks, the day's
// totals and the auctioneer's share from the stored rows, each race's commission at its rows'
// own percentage, nothing written.
#include "tablero_prueba.h"

#include "plataforma/impresion/registro.h"

#include <QDateEdit>

using subasta::Form_Subasta;

namespace {

const QDate Dia(2026, 12, 4);
const QString G31(31, u'-');

QStringList encabezado()
{
    return {QStringLiteral("            RPT REMATE FINAL"),
            QStringLiteral("CENTRO HIPICO Centro Uno"), QStringLiteral("FECHA: 2026-12-04"),
            QStringLiteral("HORA: 10:30:00")};
}

// A race block: "Carrera<n>" and the values after their labels, in the given labels' order.
QStringList bloque(int carrera, const QStringList &etiquetas, const QStringList &valores)
{
    QStringList l{QStringLiteral("Carrera%1").arg(carrera)};
    for (qsizetype i = 0; i < etiquetas.size(); ++i)
        l << etiquetas[i] + valores.value(i);
    return l;
}

const QStringList Cifras2T{"Venta: ", "Porcentaje: ", "Casa Jugado: ", "Casa Ganado: ",
                           "Premios: ", "Tablazo: ", "Pote: ", "Cab Ganador: ",
                           "Porcentaje de la Jugada: ", "Monto para la Casa: ", "Ganancia: "};
const QStringList Cifras3T{"Venta: ", "Porcentaje: ", "Casa Jugado: ", "Casa Ganado: ",
                           "Premios: ", "Tablazo: ", "Pote: ", "Cab Ganador: ",
                           "Monto para la Casa: ", "Ganancia: "};
const QStringList Cifras5T{"Venta: ", "Porcentaje: ", "Casa Jugado: ", "Casa Ganado: ",
                           "Premios: ", "Tablazo: ", "Pote: ", "Ganancia: ", "Cab Ganador: "};

QStringList totales(const QStringList &v)
{
    return {"Venta Final: " + v[0],     "Casa Jugado Final: " + v[1],
            "Casa Ganado Final: " + v[2], "Ganancia Final: " + v[3],
            "Tablazo Final: " + v[4],    "Por Rematador: " + v[5]};
}

const QStringList TresBlancos{QString(), QString(), QString()};

// A race's figures with the prize its board's race report pays ("Premios: " is the fifth)
// and, when given, the gain it reports ("Ganancia: " the last).
QStringList conPremio(QStringList cifras, const char *premio, const char *ganancia = nullptr)
{
    cifras[4] = QLatin1String(premio);
    if (ganancia)
        cifras.back() = QLatin1String(ganancia);
    return cifras;
}

// The figures of the fixture's day, table by table (tablaz1 100, tablaz3 50). Each race's
// prize is the one its board's race report settles: the two-table board's is the sales less
// the commission plus the pot; the 800x600 and international boards take each tanda's
// deduction off its pool too. A table its report cannot settle (a runner without a price on
// it) has had nothing deducted. Each race's gain is its race report's too (the commission less
// the house's purchases and the pot, plus the house amount that report works out, and on the
// two-table board less the table's deductions); a race the report cannot settle gains the
// commission less the house's stake and the pot, plus the stored house amount.
// Big table of two tandas (house shares included): races 1 and 3. The two-table report
// refuses race 1 (a runner without a small-table price); race 3: 60 - 0 + 0 - 100 - 0.
const QStringList TG1{"350", "35", "285", "120", "375", "20", "60", "2", "10", "120", "-190"};
const QStringList TG3{"300", "60", "0", "50", "240", "20", "0", "1", "20", "50", "-40"};
const QStringList TotalesTG = totales({"650", "285", "170", "-230", "60", "-23"});
// 270 + 45 - 100 + 60; 240 - 100. Gains: (30 - 200) + (5 - 50) - 60 + 41,25 (the house's 30
// of horse 2's 200, a share of 275); 60.
const QStringList TG1Deducido = conPremio(TG1, "275", "-233,75");
const QStringList TG3Deducido = conPremio(TG3, "140", "60");
const QStringList TotalesTGDeducido = totales({"650", "285", "170", "-173,75", "60", "-17,375"});
// Small table of two tandas: race 1 sold, race 3 only its pot and house amount. The two-table
// report refuses race 1; race 3: 0 - 15 + 0 - 50 - 0. The other boards' reports refuse both.
const QStringList TP1{"60", "6", "43", "7", "62", "20", "8", "2", "10", "7", "-38"};
const QStringList TP3{"0", "0", "0", "4", "15", "20", "15", "1", "20", "4", "-11"};
const QStringList TotalesTP = totales({"60", "43", "11", "-49", "60", "-4,9"});
const QStringList TotalesTP2T = totales({"60", "43", "11", "-103", "60", "-10,3"});
// Race 2 has no rows: no prize.
const QStringList Vacia2T{"0", "0", "0", "0", "0", "20", "0", "0", "0", "0", "0"};
// Three-tanda board: tandas 1-3 and 4-5, without house shares; its pools less tablaz1..3
// (270 - 100 + 45 + 36 - 50 + 60; 240 - 100 - 50), the small one's less tablaz1 and tablaz2
// (18 + 9 - 100 + 8).
const QStringList TG3T1{"390", "39", "290", "120", "261", "20", "60", "2", "120", "-191"};
const QStringList TG3T3{"300", "60", "0", "50", "90", "20", "0", "1", "50", "110"};
const QStringList TotalesTG3T = totales({"690", "290", "170", "-81", "60", "-8,1"});
const QStringList TP3T1{"30", "3", "10", "7", "-65", "20", "8", "2", "7", "-8"};
const QStringList TotalesTP3T = totales({"30", "10", "11", "-19", "60", "-1,9"});

QStringList unir(std::initializer_list<QStringList> partes)
{
    QStringList l;
    for (const QStringList &p : partes)
        l += p;
    return l;
}

// The five-tanda board's raw header, blocks and totals.
QStringList encabezado5T()
{
    const QString asteriscos(40, u'*');
    return {asteriscos, QStringLiteral("CENTRO HIPICO Centro Uno"),
            QStringLiteral("FECHA: 2026-12-04"), QStringLiteral("HORA: 10:30:00"), asteriscos,
            QString()};
}
const QStringList Totales5T = unir({totales({"720", "300", "170", "-28", "60", "-2,8"}),
                                    {QStringLiteral("Porcentaje de la Jugada: 20")}});

const QByteArray Avance("\x1b" "d\x01\r\n", 5);

struct Caso
{
    const char *pantalla;
    int subastas;
    int rematetam;
    const char *boton;
    QStringList lineas;
    QByteArray fin;
};

} // namespace

class DiaImpreso : public ImpresorasPrueba
{
protected:
    void SetUp() override
    {
        ImpresorasPrueba::SetUp();
        // The board loads a commission of 25 %: the day's rows keep their own 10 and 20.
        centro(QStringLiteral("por_remate"), 25);
        centro(QStringLiteral("tablazo"), 20);
        centro(QStringLiteral("por_rematador"), 10);
        // Races 1 and 3 of the day before (race 2 has no rows), and another centre's race 5.
        cn->ejecutar(QStringLiteral(
            "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, ch, porcentaje, "
            "tabla1, mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, tabla5, mesa5, "
            "tablacasa, tablacasa2, pote, pote2, monto_casa, monto_casa2, win) VALUES "
            "('2026-12-04', 1, 1, 'A', 'CH1', 10, 100, '7', 50, 'casa', 40, '999', 20, 'Casa', "
            "10, 'CASA', 5, 3, 60, 8, 120, 7, 2), "
            "('2026-12-04', 1, 2, 'B', 'CH1', 10, 200, '999', 0, '', 0, '', 0, '', 0, '', 30, 0, "
            "60, 8, 120, 7, 2), "
            "('2026-12-04', 3, 1, 'C', 'CH1', 20, 300, 'Ana', 0, '', 0, '', 0, '', 0, '', 0, 0, "
            "0, 15, 50, 4, 1), "
            "('2026-12-04', 5, 1, 'D', 'CH2', 10, 999, 'Ana', 0, '', 0, '', 0, '', 0, '', 0, 0, "
            "0, 0, 0, 0, 1)"));
    }

    // The board of the kind, its day frame on the fixture's day.
    Form_Subasta *abrirDia(const char *pantalla, int subastas, int rematetam = 0)
    {
        centro(QStringLiteral("subastas"), subastas);
        centro(QStringLiteral("rematetam"), rematetam);
        Sesion::actual().Abrir_Configuracion();
        Form_Subasta *w = abrir(QLatin1String(pantalla));
        if (!w)
            return nullptr;
        if (w->findChild<QAction *>(QStringLiteral("rpt_dia")))
            menu(w, "rpt_dia");
        w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(Dia);
        return w;
    }

    void cerrar(Form_Subasta *w)
    {
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString filasDelDia()
    {
        QString t;
        for (const auto &f : cn->consultar(QStringLiteral(
                                               "SELECT * FROM carreras_remate WHERE fecha = ? "
                                               "ORDER BY id_carrera"),
                                           {Dia})
                                 .filas) {
            for (const auto &v : f)
                t += v.aTexto() + u'|';
            t += u'\n';
        }
        return t;
    }
};

TEST_F(DiaImpreso, CadaBotonDeCadaTableroImprimeSusLineasYSuFin)
{
    const QString v = QString();
    const Caso casos[] = {
        // Two-table board: a blank line before every block of a race that sold.
        {"Form_Subasta_2T", 2, 0, "Command4",
         unir({encabezado(), {v}, bloque(1, Cifras2T, TG1), {G31}, {v}, bloque(3, Cifras2T, TG3),
               {G31}, TotalesTG, TresBlancos}),
         FinHoja},
        {"Form_Subasta_2T", 2, 0, "Command5",
         unir({encabezado(), {v}, bloque(1, Cifras2T, TP1), {G31}, TotalesTP2T, TresBlancos}),
         FinHoja},
        // 800x600 board: the same raw lines, its own prizes and gains.
        {"Form_Subasta_2T_800", 2, 1, "Command4",
         unir({encabezado(), {v}, bloque(1, Cifras2T, TG1Deducido), {G31}, {v},
               bloque(3, Cifras2T, TG3Deducido), {G31}, TotalesTGDeducido, TresBlancos}),
         FinHoja},
        {"Form_Subasta_2T_800", 2, 1, "Command5",
         unir({encabezado(), {v}, bloque(1, Cifras2T, TP1), {G31}, TotalesTP, TresBlancos}),
         FinHoja},
        // Three-tanda board: no percentage of the play, a blank line between blocks only.
        {"Form_Subasta_3T", 3, 0, "Command13",
         unir({encabezado(), bloque(1, Cifras3T, TP3T1), {G31}, TotalesTP3T, TresBlancos}),
         FinHoja},
        {"Form_Subasta_3T", 3, 0, "Command15", unir({encabezado(), TotalesTP3T, TresBlancos}),
         FinHoja},
        {"Form_Subasta_3T", 3, 0, "Command14", unir({encabezado(), TotalesTG3T, TresBlancos}),
         FinHoja},
        {"Form_Subasta_3T", 3, 0, "Command9",
         unir({encabezado(), bloque(1, Cifras3T, TG3T1), {G31}, {v}, bloque(3, Cifras3T, TG3T3),
               {G31}, TotalesTG3T, TresBlancos}),
         FinHoja},
        // Five-tanda board: its own header and block, the percentage after the totals, the
        // feed without a cut. Prizes: the five pools (170, 45, -14, 18, 9), the pot forfeited
        // as the house holds the winner in one tanda of the four that count; 240 - 100 - 50.
        // Race 1 has its result but was never settled: its pot is the one that settlement
        // forfeits, as its prize counts it (0, not the 60 stored), and so is its gain.
        {"Form_Subasta_5T", 5, 0, "Command9",
         unir({encabezado5T(), {v},
               bloque(1, Cifras5T, {"420", "42", "300", "120", "228", "20", "0", "-138", "2"}),
               {v}, bloque(3, Cifras5T, {"300", "60", "0", "50", "90", "20", "0", "110", "1"}),
               Totales5T}),
         Avance},
        {"Form_Subasta_5T", 5, 0, "Command10", unir({encabezado5T(), Totales5T}), Avance},
        // International board: every race number gets a block, race 2 without rows too.
        {"Form_SubastaINT_2T", 10, 0, "Command4",
         unir({encabezado(), bloque(1, Cifras2T, TG1Deducido), {G31}, {v},
               bloque(2, Cifras2T, Vacia2T), {G31}, {v}, bloque(3, Cifras2T, TG3Deducido), {G31},
               TotalesTGDeducido, TresBlancos}),
         FinHoja},
        {"Form_SubastaINT_2T", 10, 0, "Command5",
         unir({encabezado(), bloque(1, Cifras2T, TP1), {G31}, {v}, bloque(2, Cifras2T, Vacia2T),
               {G31}, {v}, bloque(3, Cifras2T, TP3), {G31}, TotalesTP, TresBlancos}),
         FinHoja},
    };
    const QString antes = filasDelDia();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + c.boton);
        Form_Subasta *w = abrirDia(c.pantalla, c.subastas, c.rematetam);
        ASSERT_NE(w, nullptr);
        impresoras->limpiar();
        guion->limpiar();
        pulsar(w, c.boton);
        EXPECT_TRUE(guion->cajas().empty());
        ASSERT_EQ(impresoras->trabajos.size(), 1);
        const QByteArray bytes = impresoras->trabajos[0].bytes;
        EXPECT_EQ(papel().mid(0, c.lineas.size()), c.lineas);
        EXPECT_EQ(bytes, lineas(c.lineas) + c.fin);
        cerrar(w);
    }
    // Nothing of the day was written.
    EXPECT_EQ(filasDelDia(), antes);
}

TEST_F(DiaImpreso, PaginaGraficaDeCadaTablero)
{
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    struct Pagina
    {
        const char *pantalla;
        int subastas;
        int rematetam;
        const char *boton;
        int paginas;
        QString primera; // first line of the first page
        QStringList ultimas; // last lines of the last page
    };
    const Pagina casos[] = {
        {"Form_Subasta_2T", 2, 0, "Command4", 1, QStringLiteral("        RPT REMATE FINAL "),
         {QStringLiteral("Ganancia Final: -230"), G31}},
        {"Form_Subasta_2T_800", 2, 1, "Command4", 1, QStringLiteral("        RPT REMATE FINAL "),
         {QStringLiteral("Por Rematador: -17,375"), QStringLiteral("Cab Ganador: 1")}},
        {"Form_SubastaINT_2T", 10, 0, "Command5", 1,
         QStringLiteral("        RPT REMATE FINAL TP "),
         {QStringLiteral("Por Rematador: -4,9"), QStringLiteral("Cab Ganador: 1")}},
        {"Form_Subasta_3T", 3, 0, "Command13", 1, QStringLiteral("     REPORTE FINAL TP"),
         {QStringLiteral("Tablazo Final: 60"), QStringLiteral("Por Rematador: -1,9")}},
        // The big table's page ends after every race block.
        {"Form_Subasta_3T", 3, 0, "Command9", 3, QStringLiteral("     REPORTE FINAL TG"),
         totales({"690", "290", "170", "-81", "60", "-8,1"})},
        {"Form_Subasta_5T", 5, 0, "Command9", 1, QString(61, u'-'),
         {QStringLiteral("Ganancia Final: -28"), QStringLiteral("."), QStringLiteral(".")}},
    };
    for (const Pagina &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + c.boton);
        Form_Subasta *w = abrirDia(c.pantalla, c.subastas, c.rematetam);
        ASSERT_NE(w, nullptr);
        impresoras->limpiar();
        pulsar(w, c.boton);
        ASSERT_EQ(impresoras->paginas.size(), c.paginas);
        EXPECT_EQ(impresoras->paginas.front().lineas().value(0), c.primera);
        const QStringList ultima = impresoras->paginas.back().lineas();
        EXPECT_EQ(ultima.mid(ultima.size() - c.ultimas.size()), c.ultimas);
        cerrar(w);
    }
    // The three-tanda big table's second page is race 3's block alone.
    Form_Subasta *w = abrirDia("Form_Subasta_3T", 3);
    ASSERT_NE(w, nullptr);
    impresoras->limpiar();
    pulsar(w, "Command9");
    ASSERT_EQ(impresoras->paginas.size(), 3);
    EXPECT_EQ(impresoras->paginas[1].lineas(),
              unir({{QStringLiteral("Carrera: 3")}, bloque(3, Cifras3T, TG3T3).mid(1), {G31}}));
}

TEST_F(DiaImpreso, LaComisionDeUnDiaPasadoNoCambiaConElPorcentajeDelCentro)
{
    Form_Subasta *w = abrirDia("Form_Subasta_3T", 3);
    ASSERT_NE(w, nullptr);
    pulsar(w, "Command14");
    const QByteArray primero = impresoras->trabajos.value(0).bytes;
    cerrar(w);
    // The centre's percentage changes and the board loads it again.
    centro(QStringLiteral("por_remate"), 40);
    w = abrirDia("Form_Subasta_3T", 3);
    ASSERT_NE(w, nullptr);
    impresoras->limpiar();
    pulsar(w, "Command14");
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->trabajos[0].bytes, primero);
    EXPECT_TRUE(papel().contains(QStringLiteral("Ganancia Final: -81")));
}

TEST_F(DiaImpreso, SinVentasSinFilasOApagado)
{
    // A day whose rows sold nothing: the time line ends, the totals follow.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 0, tabla2 = 0, tabla3 = 0, "
                                "tabla4 = 0, tabla5 = 0 WHERE fecha = ?"),
                 {Dia});
    Form_Subasta *w = abrirDia("Form_Subasta_3T", 3);
    ASSERT_NE(w, nullptr);
    pulsar(w, "Command9");
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    // Gain: house amounts less pots, 120 - 60 and 50 - 0.
    EXPECT_EQ(impresoras->trabajos[0].bytes,
              lineas(unir({encabezado(), totales({"0", "0", "170", "110", "60", "11"}),
                           TresBlancos}))
                  + FinHoja);

    // Printing off: nothing printed, and the button says why, whatever the day.
    impresoras->limpiar();
    CanalImpresion::actual().Impresion_activa = 0;
    for (const QDate &dia : {Dia, QDate(2026, 11, 1)}) {
        w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(dia);
        guion->limpiar();
        pulsar(w, "Command13");
        EXPECT_TRUE(impresoras->trabajos.isEmpty());
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->cajas()[0].texto,
                  QStringLiteral("La impresión está desactivada: no se liquidó ni se imprimió "
                                 "nada. Actívela en la configuración de impresión y vuelva a "
                                 "intentarlo."));
    }

    // A day without rows of the centre says so and prints nothing.
    CanalImpresion::actual().Impresion_activa = 1;
    guion->limpiar();
    pulsar(w, "Command15");
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("No se encontro Ningun registro"));
}
