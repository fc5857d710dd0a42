// The Tabla Fija race administration's live monitor, its per-centre quotas and its message to
// the windows, driven through the screen's controls.

#include "admin_tf_prueba.h"
#include "soporte/listas.h"

#include "taquilla/monitor_admin.h"
#include "taquilla/refresco_panel.h"

#include <QListWidget>
#include <QPlainTextEdit>

namespace {

QColor colorTexto(const QLabel *l)
{
    return l->palette().color(QPalette::WindowText);
}

} // namespace

class MonitorTF : public AdminTF
{
protected:
    void SetUp() override
    {
        AdminTF::SetUp();
        b->centro({.grupo = QStringLiteral("CH2")});
    }

    // A ticket of any centre: `tablas` tables at 10 each.
    void boletoDe(const char *grupo, int carrera, int caballo, int tablas, int estatus = 0,
                  int cobrado = 0)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, monto, ch, "
                                    "grupo, hora, fecha, estatus, nu_boleto, cobrado) VALUES "
                                    "(?, ?, ?, ?, 'taq1', ?, '12:00:00', ?, ?, '', ?)"),
                     {carrera, caballo, tablas, Decimal(tablas * 10), QString::fromLatin1(grupo), Hoy,
                      estatus, Decimal(cobrado)});
    }

    QString cupo(const char *grupo, int caballo)
    {
        return regional::texto(cn->escalar(QStringLiteral("SELECT cab%1 FROM venta_cupo_tf "
                                                          "WHERE ch = ?")
                                               .arg(caballo),
                                           {QString::fromLatin1(grupo)})
                                   .aDecimal());
    }
};

// Race 3: horse 2 sold 5 tables at CH1 and 3 at CH2, horse 9 two tables; a cancelled ticket
// counts only in the money; a refund to pay counts in the sale and not in the real sale.
TEST_F(MonitorTF, TheRaceListTotalsAndRiskFromTheButtonAndTheTimer)
{
    cn->ejecutar(QStringLiteral("INSERT INTO carreras (carrera, fecha, caballo, nu_caballo) "
                                "VALUES (3, ?, 'Caballo 9', 9)"),
                 {Hoy});
    boletoDe("CH1", 3, 2, 5);
    boletoDe("CH2", 3, 2, 3);
    boletoDe("CH1", 3, 9, 2);
    boletoDe("CH1", 3, 4, 7, 5);      // cancelled
    boletoDe("CH2", 3, 1, 4, 4, 40);  // refund to pay
    boletoDe("CH1", 5, 1, 6);         // another race
    Form_Admin_TF *w = abrir();
    taquilla::Monitor_Admin *m = w->Panel_Monitor;
    EXPECT_EQ(m->refresco->Timer1()->Interval(), 10000);

    const QString cabecera = QStringLiteral("        CABALLO          VENTA");
    struct Caso
    {
        const char *centro;
        bool reloj;
        QStringList listado;
        QStringList total;
        QStringList riesgo; // rows 1 to 9 (the grid shows race 3's nine horses)
    };
    const QString h1 = espacios(12) + "1" + espacios(20) + "4";
    const QString h2 = espacios(12) + "2" + espacios(20);
    const QString h9 = espacios(11) + "9" + espacios(19) + "2";
    // The current race is listed from the opening, as the timer lists it.
    EXPECT_EQ(lineas(w->Listado), (QStringList{cabecera, QString(), h1, h2 + "8", h9}));
    EXPECT_EQ(lineas(w->List_total).at(0), QStringLiteral("Venta en Tablas:     14"));
    const Caso casos[] = {
        {"", false, {cabecera, QString(), h1, h2 + "8", h9},
         {"Venta en Tablas:       14", "Venta en Bsf:     Bs 210,00",
          "Venta Real:       Bs 170,00"},
         {"-1830", "-3830", "170", "170", "170", "170", "170", "170", "-830"}},
        {"TODOS", true, {cabecera, QString(), h1, h2 + "8", h9},
         {"Venta en Tablas:     14", "Venta en Bsf:   Bs 210,00", "Venta Real:     Bs 170,00"},
         {"-1830", "-3830", "170", "170", "170", "170", "170", "170", "-830"}},
        {"CH2", false, {cabecera, QString(), h1, h2 + "3"},
         {"Venta en Tablas:       7", "Venta en Bsf:     Bs 70,00", "Venta Real:       Bs 30,00"},
         {"-1970", "-1470", "30", "30", "30", "30", "30", "30", "30"}},
        {"CH9", true, {cabecera, QString()},
         {"Venta en Tablas:     ", "Venta en Bsf:   Bs 0,00", "Venta Real:     Bs 0,00"},
         {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
    };
    for (const Caso &c : casos) {
        m->Combo_grupo->setEditText(QLatin1String(c.centro));
        if (c.reloj)
            ASSERT_TRUE(m->refresco->Timer1()->disparar());
        else
            QTest::mouseClick(m->Boton_Actualizar, Qt::LeftButton);
        EXPECT_EQ(lineas(w->Listado), c.listado) << c.centro;
        EXPECT_EQ(lineas(w->List_total), c.total) << c.centro;
        QStringList riesgo;
        for (int i = 0; i < 9; ++i)
            riesgo << w->Label_riesgo[i]->text();
        EXPECT_EQ(riesgo, c.riesgo) << c.centro;
        EXPECT_TRUE(w->Label_riesgo[9]->text().isEmpty());
        EXPECT_EQ(colorTexto(w->Label_riesgo[1]),
                  riesgo[1].startsWith('-') ? QColor(255, 0, 0)
                                            : w->palette().color(QPalette::WindowText));
    }

    // The timer lists the current race's frame; the grid shows another race: the risk figures
    // stay those of the grid's race. The button lists the grid's race and writes them.
    m->Combo_grupo->setEditText(QString());
    w->Combo1->setEditText(QStringLiteral("05"));
    w->Label_riesgo[0]->setText(QStringLiteral("sin tocar"));
    m->refresco->Timer1()->disparar();
    EXPECT_EQ(lineas(w->List_total).at(0), QStringLiteral("Venta en Tablas:     14"));
    EXPECT_EQ(w->Label_riesgo[0]->text(), QStringLiteral("sin tocar"));
    QTest::mouseClick(m->Boton_Actualizar, Qt::LeftButton);
    EXPECT_EQ(lineas(w->Listado), (QStringList{cabecera, QString(),
                                               espacios(12) + "1" + espacios(20) + "6"}));
    EXPECT_EQ(w->Label_riesgo[0]->text(), QStringLiteral("-2940"));
    EXPECT_EQ(w->Label_riesgo[1]->text(), QStringLiteral("60"));
    // A prize that is no number leaves the risk figures as they were.
    w->Text_apagar->setText(QStringLiteral("x"));
    boletoDe("CH1", 5, 2, 1);
    QTest::mouseClick(m->Boton_Actualizar, Qt::LeftButton);
    EXPECT_EQ(w->Label_riesgo[1]->text(), QStringLiteral("60"));
    EXPECT_EQ(lineas(w->List_total).at(2), QStringLiteral("Venta Real:       Bs 70,00"));
}

// The frame "CARRERA ACTUAL" follows the current race and its sale when another station
// changes them: the race, its date, "SI" green or "NO" red, the race the timer lists. A race
// the administrator chose there and has not opened or closed stays while nothing changes.
TEST_F(MonitorTF, TheCurrentRaceFrameFollowsTheCurrentRace)
{
    boletoDe("CH1", 5, 2, 3);
    Form_Admin_TF *w = abrir();
    Temporizador *reloj = w->Panel_Monitor->refresco->Timer1();
    const auto color = [](const QWidget *b) { return b->palette().color(QPalette::Window); };
    const QColor verde(0, 192, 0), rojo(192, 0, 0), gris(224, 224, 224);
    struct Caso
    {
        const char *nombre;
        QString cambio; // what another station writes
        QString carrera;
        QColor si, no;
        bool listaVenta; // the timer lists race 5's sale
    };
    const Caso casos[] = {
        {"race 5 opened elsewhere", QStringLiteral("UPDATE configuracion SET carrera = 5"),
         QStringLiteral("5"), verde, gris, true},
        {"its sale closed elsewhere", QStringLiteral("UPDATE configuracion SET venta_tf = 0"),
         QStringLiteral("5"), gris, rojo, true},
        {"race 3 opened again elsewhere",
         QStringLiteral("UPDATE configuracion SET carrera = 3, venta_tf = 1"),
         QStringLiteral("3"), verde, gris, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(c.cambio);
        ASSERT_TRUE(reloj->disparar());
        EXPECT_EQ(w->Combo_Carreras->currentText(), c.carrera);
        EXPECT_EQ(w->Label_caa->text(), c.carrera);
        EXPECT_EQ(w->DTPicker2->date(), Hoy);
        EXPECT_EQ(color(w->Bton_GuardarCambios), c.si);
        EXPECT_EQ(color(w->Bton_GuardarCambios2), c.no);
        EXPECT_EQ(lineas(w->List_total).at(0).endsWith(QStringLiteral(" 3")), c.listaVenta);
    }
    // The administrator's own choice stays; so does the grid's race.
    w->Combo_Carreras->setEditText(QStringLiteral("06"));
    ASSERT_TRUE(reloj->disparar());
    EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("06"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("3"));
    // A new operating date moves the frame's date.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = ?"), {Hoy.addDays(1)});
    ASSERT_TRUE(reloj->disparar());
    EXPECT_EQ(w->DTPicker2->date(), Hoy.addDays(1));
    EXPECT_TRUE(guion->cajas().empty());
}

// The day over every centre: "PREVIA" (sale without refunds to pay, winners paid), "REAL"
// (every ticket, every prize, the check light) and the third reading without a control.
TEST_F(MonitorTF, TheDayPreviaRealAndTheCheckLight)
{
    Form_Admin_TF *w = abrir();
    taquilla::Monitor_Admin *m = w->Panel_Monitor;
    const auto luz = [m] { return m->Frame_verificacion->palette().color(QPalette::Window); };
    EXPECT_EQ(luz(), QColor(255, 0, 0));
    // A day without tickets.
    m->Bton_Ventas_Dia->click();
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día:    ", " Monto Cobrado: ",
                           "Saldo del Día:    "}));
    m->Command1->click();
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día:    Bs 0,00", " Monto Cobrado: ",
                           "Saldo del Día:    "}));
    EXPECT_EQ(luz(), QColor(255, 0, 0));

    boletoDe("CH1", 3, 1, 10);            // 100
    boletoDe("CH2", 3, 2, 5, 2, 500);     // 50, winner paid
    boletoDe("CH1", 3, 3, 3, 4, 30);      // 30, refund to pay
    boletoDe("CH2", 3, 4, 2, 5);          // 20, cancelled
    boletoDe("CH1", 3, 2, 1, 1, 100);     // 10, winner to pay
    m->Bton_Ventas_Dia->click();
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día:    Bs 180,00",
                           " Monto Cobrado: Bs 500,00", "Saldo del Día:    -Bs 320,00"}));
    m->Command1->click();
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día:    Bs 210,00",
                           " Monto Cobrado: Bs 630,00", "Saldo del Día:    -Bs 420,00"}));
    EXPECT_EQ(luz(), QColor(255, 0, 0));
    m->VentaReal();
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día: 190", "Monto Cobrado: 630",
                           "Saldo del Día: -440"}));
    // Everything owed paid: green.
    cn->ejecutar(QStringLiteral("UPDATE tablafija SET estatus = estatus + 1 "
                                "WHERE estatus IN (1, 3)"));
    cn->ejecutar(QStringLiteral("UPDATE tablafija SET estatus = 3 WHERE estatus = 4"));
    m->Command1->click();
    EXPECT_EQ(luz(), QColor(0, 255, 0));
    // Another date finds nothing.
    w->DTPicker1->setDate(Hoy.addDays(1));
    m->Command1->click();
    EXPECT_EQ(luz(), QColor(255, 0, 0));
}

TEST_F(MonitorTF, TheStatusFramesStopAndStartTheRefresh)
{
    Form_Admin_TF *w = abrir();
    taquilla::Monitor_Admin *m = w->Panel_Monitor;
    EXPECT_TRUE(m->refresco->activo());
    QTest::mouseClick(m->Frame5, Qt::LeftButton);
    EXPECT_FALSE(m->refresco->activo());
    EXPECT_EQ(m->Frame5->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(m->Frame6->palette().color(QPalette::Window), QColor(0, 255, 0));
    QTest::mouseDClick(m->Frame6, Qt::LeftButton);
    EXPECT_TRUE(m->refresco->activo());
    EXPECT_EQ(m->Frame5->palette().color(QPalette::Window), QColor(255, 0, 0));
}

// Quotas per centre: a centre is chosen by name, its quotas show for the horses on screen,
// a box writes only when the administrator changed it, the bulk box writes all sixteen.
TEST_F(MonitorTF, QuotasOfTheChosenCentre)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET cupo_tf_opcion = 1"));
    cn->ejecutar(QStringLiteral("UPDATE venta_cupo_tf SET cab3 = 35 WHERE ch = 'CH2'"));
    Sesion::actual().Abrir_Grupos();
    Form_Admin_TF *w = abrir();
    ASSERT_TRUE(w->Frame_OpcionTFCupo->isVisibleTo(w));
    ASSERT_TRUE(w->Combo11->isVisibleTo(w));
    ASSERT_TRUE(w->Text_Cupo2->isVisibleTo(w));
    // Nothing chosen yet: a typed quota has no centre and writes nothing.
    teclear(w->Text_maxventaII[0], QStringLiteral("9"), w->Text_maxventaII[1]);
    EXPECT_EQ(cupo("CH1", 1), QStringLiteral("2000"));
    EXPECT_EQ(cupo("CH2", 1), QStringLiteral("2000"));

    w->Combo11->setFocus();
    ASSERT_GE(w->Combo11->findText(QStringLiteral("Centro CH2")), 0);
    EXPECT_EQ(w->Combo11->palette().color(QPalette::Base), QColor(255, 255, 128));
    w->Combo11->setCurrentIndex(w->Combo11->findText(QStringLiteral("Centro CH2")));
    emit w->Combo11->activated(w->Combo11->currentIndex());
    EXPECT_EQ(w->Text_maxventaII[2]->text(), QStringLiteral("35"));
    EXPECT_EQ(w->Text_maxventaII[7]->text(), QStringLiteral("2000"));
    EXPECT_TRUE(w->Text_maxventaII[8]->text().isEmpty()); // no horse 9 in race 3

    struct Caso
    {
        int fila;
        const char *texto;
        const char *guardado; // horse fila + 1 at CH2 afterwards
    };
    const Caso casos[] = {
        {3, "45", "45"},
        {2, "", "0"},     // an emptied box stores 0
        {8, "77", "2000"}, // a row without a horse writes nothing
    };
    for (const Caso &c : casos) {
        teclear(w->Text_maxventaII[c.fila], QLatin1String(c.texto), w->Text_Cupo2);
        EXPECT_EQ(cupo("CH2", c.fila + 1), QLatin1String(c.guardado)) << c.fila;
    }
    EXPECT_EQ(cupo("CH1", 4), QStringLiteral("2000"));
    // Passing through a box writes nothing: the stored value changed meanwhile stays.
    cn->ejecutar(QStringLiteral("UPDATE venta_cupo_tf SET cab5 = 11 WHERE ch = 'CH2'"));
    w->Text_maxventaII[4]->setFocus();
    QTest::keyClick(w->Text_maxventaII[4], Qt::Key_Return);
    EXPECT_TRUE(w->Text_maxventaII[5]->hasFocus());
    w->Text_Cupo2->setFocus();
    EXPECT_EQ(cupo("CH2", 5), QStringLiteral("11"));
    // Letters are dropped; the boxes of horses 15 to 18 take nothing.
    teclear(w->Text_maxventaII[1], QStringLiteral("1a2"), w->Text_Cupo2);
    EXPECT_EQ(cupo("CH2", 2), QStringLiteral("12"));
    for (int i = 14; i < 18; ++i)
        EXPECT_TRUE(w->Text_maxventaII[i]->isReadOnly()) << i;

    // The bulk box: a text that is no number is refused; a number goes to the horses on
    // screen and to all sixteen stored quotas.
    w->Text_Cupo2->setText(QStringLiteral("abc"));
    QTest::keyClick(w->Text_Cupo2, Qt::Key_Return);
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL VALOR NO ES UN NUMERO VALIDO"));
    EXPECT_EQ(cupo("CH2", 16), QStringLiteral("0"));
    w->Text_Cupo2->setText(QStringLiteral("500"));
    QTest::keyClick(w->Text_Cupo2, Qt::Key_Return);
    EXPECT_EQ(w->Text_maxventaII[7]->text(), QStringLiteral("500"));
    EXPECT_EQ(w->Text_maxventaII[8]->text(), QStringLiteral("77")); // no horse: left alone
    for (int n : {1, 8, 14, 16})
        EXPECT_EQ(cupo("CH2", n), QStringLiteral("500")) << n;
    EXPECT_EQ(cupo("CH1", 1), QStringLiteral("2000"));
    // Another race empties the column until a centre is chosen again.
    w->Combo1->setEditText(QStringLiteral("05"));
    EXPECT_TRUE(w->Text_maxventaII[0]->text().isEmpty());
}

// A level that only looks may not write a quota.
TEST_F(MonitorTF, AQuotaNeedsALevelThatActs)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET cupo_tf_opcion = 1"));
    iniciarSesion(QStringLiteral("Gerente"));
    Sesion::actual().Abrir_Grupos();
    Form_Admin_TF *w = abrir();
    w->Combo11->setFocus();
    w->Combo11->setCurrentIndex(w->Combo11->findText(QStringLiteral("Centro CH2")));
    emit w->Combo11->activated(w->Combo11->currentIndex());
    teclear(w->Text_maxventaII[0], QStringLiteral("8"), w->Text_Cupo2);
    EXPECT_EQ(cupo("CH2", 1), QStringLiteral("2000"));
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto, taquilla::administracion::textoSinAcceso());
}

// The Tabla Fija windows' message: opened with the stored text, sent, closed unsent, cleared
// with the clients' message; the box takes 400 characters.
TEST_F(MonitorTF, TheMessageIsSentClosedAndCleared)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET mensajeclientes = 'CLIENTES', "
                                "mensajetaq = 'GANADORES'"));
    Form_Admin_TF *w = abrir();
    EXPECT_FALSE(w->Frame_Mensaje->isVisibleTo(w));
    QTest::mouseClick(w->Image4, Qt::LeftButton);
    ASSERT_TRUE(w->Frame_Mensaje->isVisibleTo(w));
    EXPECT_EQ(w->Text_Mensaje->toPlainText(), QStringLiteral("SUERTE"));

    w->Text_Mensaje->setPlainText(QStringLiteral("CARRERA 3\nABIERTA"));
    w->Command15->click();
    EXPECT_FALSE(w->Frame_Mensaje->isVisibleTo(w));
    EXPECT_EQ(config("mensajetf"), QStringLiteral("CARRERA 3\nABIERTA"));
    EXPECT_EQ(config("mensajeclientes"), QStringLiteral("CLIENTES"));
    EXPECT_EQ(config("mensajetaq"), QStringLiteral("GANADORES"));

    // Closed unsent: nothing stored, the next opening shows the stored text.
    QTest::mouseClick(w->Image4, Qt::LeftButton);
    w->Text_Mensaje->setPlainText(QStringLiteral("BORRADOR"));
    QTest::mouseClick(w->Image5, Qt::LeftButton);
    EXPECT_FALSE(w->Frame_Mensaje->isVisibleTo(w));
    QTest::mouseClick(w->Image4, Qt::LeftButton);
    EXPECT_EQ(w->Text_Mensaje->toPlainText(), QStringLiteral("CARRERA 3\nABIERTA"));
    w->Text_Mensaje->setPlainText(QString(401, QLatin1Char('x')));
    EXPECT_EQ(w->Text_Mensaje->toPlainText().size(), 400);

    QTest::mouseClick(w->Image6, Qt::LeftButton);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Mensaje Borrado"));
    EXPECT_TRUE(w->Frame_Mensaje->isVisibleTo(w));
    EXPECT_TRUE(w->Text_Mensaje->toPlainText().isEmpty());
    EXPECT_EQ(config("mensajetf"), QString());
    EXPECT_EQ(config("mensajeclientes"), QString());
    EXPECT_EQ(config("mensajetaq"), QStringLiteral("GANADORES"));
}
