// The centre's Tabla Fija console "GER. TABLA FIJA": its live board of the current race, the
// window chooser, the tabs and the status frame over the refresh, the day's totals, and the
// ticket tab with the console's filters, totals and staging, driven through its controls.

#include "admin_tf_prueba.h"
#include "soporte/listas.h"

#include "tablafija/form_gerencia_tf.h"
#include "taquilla/frame_tickets.h"
#include "taquilla/refresco_panel.h"

#include <QListWidget>
#include <QTabWidget>

using tablafija::Form_GerenciaTF;

// The AdminTF day seen by the manager of CH1 ("Gerente"), with a second centre CH2 and the
// windows of several levels.
class GerenciaTF : public AdminTF
{
protected:
    void SetUp() override
    {
        AdminTF::SetUp();
        b->centro({.grupo = QStringLiteral("CH2")});
        const std::pair<const char *, const char *> usuarios[] = {
            {"tot1", "Total"}, {"tf1", "TablaFija"}, {"ger1", "Gerente"}};
        for (const auto &[login, nivel] : usuarios)
            b->usuario({.usuario = QLatin1String(login), .grupo = QStringLiteral("CH1"),
                        .nivel = QLatin1String(nivel)});
        b->usuario({.usuario = QStringLiteral("taq9"), .grupo = QStringLiteral("CH2")});
        iniciarSesion(QStringLiteral("Gerente"));
    }

    Form_GerenciaTF *consola()
    {
        auto *w = qobject_cast<Form_GerenciaTF *>(
            pantallas::mostrar(QStringLiteral("Form_GerenciaTF")));
        EXPECT_NE(w, nullptr);
        return w;
    }

    void venta(const char *taquilla, const char *grupo, int carrera, int caballo, int tablas,
               int estatus = 0, int cobrado = 0, const QDate &fecha = Hoy,
               const char *tabla = "tablafija")
    {
        cn->ejecutar(QStringLiteral("INSERT INTO %1 (carrera, caballo, tablas, monto, ch, grupo, "
                                    "hora, fecha, estatus, nu_boleto, cobrado) VALUES "
                                    "(?, ?, ?, ?, ?, ?, '12:00:00', ?, ?, ?, ?)")
                         .arg(QLatin1String(tabla)),
                     {carrera, caballo, tablas, Decimal(tablas * 10), QString::fromLatin1(taquilla),
                      QString::fromLatin1(grupo), fecha, estatus,
                      QStringLiteral("B%1%2").arg(carrera).arg(caballo), Decimal(cobrado)});
    }

    static QStringList columna(const QList<TextBox *> &cajas, int hasta)
    {
        QStringList r;
        for (int i = 0; i < hasta; ++i)
            r << cajas[i]->text();
        return r;
    }
};

TEST_F(GerenciaTF, TheBoardOfTheCurrentRaceByWindow)
{
    // Race 3 of eight horses: horse 2 withdrawn for Tabla Fija; another centre's sale and
    // a cancelled ticket stay out (it left the table); a refund counts.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado_tf = 1 WHERE id_carrera = ?"),
                 {ids3[1]});
    venta("taq1", "CH1", 3, 1, 5);
    venta("tot1", "CH1", 3, 1, 2);
    venta("taq1", "CH1", 3, 2, 3, 4, 30);
    venta("taq9", "CH2", 3, 4, 9);
    Form_GerenciaTF *w = consola();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("GER. TABLA FIJA"));
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_EQ(w->refresco->Timer1()->Interval(), 3000);
    // Right after opening: names and money for every window, no tables, no total.
    EXPECT_EQ(columna(w->Text_Caballo, 3),
              (QStringList{"Caballo 1", "Caballo 2", "Caballo 3"}));
    EXPECT_EQ(columna(w->Text_MontoBsf, 4), (QStringList{"70", "30", "0", "0"}));
    EXPECT_EQ(columna(w->Text_puesto, 2), (QStringList{QString(), QString()}));
    EXPECT_TRUE(w->Text_TotalBs->text().isEmpty());
    EXPECT_TRUE(w->Text_Caballo[8]->text().isEmpty());
    EXPECT_EQ(w->Label_estado->text(), QString());

    struct Caso
    {
        const char *taquilla;
        QStringList tablas, montos; // horses 1 to 4
        QString total;
    };
    const Caso casos[] = {
        {"", {"7", "3", "0", "0"}, {"70", "30", "0", "0"}, "Bs 100,00"},
        {"tot1", {"2", "0", "0", "0"}, {"20", "0", "0", "0"}, "Bs 20,00"},
        {"TODOS", {"7", "3", "0", "0"}, {"70", "30", "0", "0"}, "Bs 100,00"},
        {"nadie", {"0", "0", "0", "0"}, {"", "", "", ""}, "Bs 0,00"},
    };
    for (const Caso &c : casos) {
        w->Combo_Taquilla->setEditText(QLatin1String(c.taquilla));
        ASSERT_TRUE(w->refresco->Timer1()->disparar());
        EXPECT_EQ(columna(w->Text_puesto, 4), c.tablas) << c.taquilla;
        EXPECT_EQ(columna(w->Text_MontoBsf, 4), c.montos) << c.taquilla;
        EXPECT_EQ(w->Text_TotalBs->text(), c.total) << c.taquilla;
        EXPECT_EQ(w->Text_Caballo[1]->text(), QStringLiteral(" R  E  T  I  R  A  D  O "));
    }
    EXPECT_EQ(w->refresco->Timer1()->Interval(), 10000);
    EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Label_carrera2->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Combo_Carreras2->currentText(), QStringLiteral("3"));

    // The chooser lists the centre's Tabla Fija sellers ("Taquilla", "Total", "TablaFija" and
    // "Taquilla2" logins), then "TODOS", and empties its text when it gets the focus.
    w->Combo_Taquilla->setEditText(QStringLiteral("tot1"));
    w->Combo_Taquilla_GotFocus();
    QStringList taquillas = elementos(w->Combo_Taquilla);
    EXPECT_EQ(taquillas.takeLast(), QStringLiteral("TODOS"));
    taquillas.sort();
    EXPECT_EQ(taquillas, (QStringList{"taq1", "tf1", "tot1"}));
    EXPECT_TRUE(w->Combo_Taquilla->currentText().isEmpty());
    EXPECT_EQ(w->Combo_Taquilla->palette().color(QPalette::Base), QColor(255, 255, 128));

    // A race typed into the race box: names and money of every window, the tables empty and
    // the total kept, until the next refresh puts the current race back.
    w->Combo_Carreras->setEditText(QStringLiteral("5"));
    EXPECT_EQ(columna(w->Text_Caballo, 7).at(5), QStringLiteral("Caballo 6"));
    EXPECT_TRUE(w->Text_Caballo[6]->text().isEmpty());
    EXPECT_EQ(columna(w->Text_MontoBsf, 2), (QStringList{QString(), QString()}));
    EXPECT_EQ(w->Text_TotalBs->text(), QStringLiteral("Bs 0,00"));
    // The sale closed: "CERRADO" on red on both tabs at the next refresh.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 0"));
    w->refresco->Timer1()->disparar();
    EXPECT_EQ(w->Text_Caballo[7]->text(), QStringLiteral("Caballo 8"));
    for (QLabel *l : {w->Label_estado, w->Label_estado2}) {
        EXPECT_EQ(l->text(), QStringLiteral("CERRADO"));
        EXPECT_EQ(l->palette().color(QPalette::Window), QColor(255, 0, 0));
    }
}

// The sales go to the horses by the Tabla Fija horse number, the card's order, whatever the
// horses' own numbers; a race of more than 14 horses fills the 14 rows and still totals.
TEST_F(GerenciaTF, HorsesInCardOrderAndMoreThanFourteen)
{
    for (int i = 0; i < 16; ++i)
        cn->ejecutar(QStringLiteral("INSERT INTO carreras (carrera, fecha, caballo, nu_caballo) "
                                    "VALUES (7, ?, ?, ?)"),
                     {Hoy, QStringLiteral("Potro %1").arg(i + 1), 40 - i});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 7"));
    venta("taq1", "CH1", 7, 1, 1);
    venta("taq1", "CH1", 7, 14, 2);
    venta("taq1", "CH1", 7, 16, 4);
    Form_GerenciaTF *w = consola();
    ASSERT_TRUE(w->refresco->Timer1()->disparar());
    EXPECT_EQ(w->Text_Caballo[0]->text(), QStringLiteral("Potro 1"));
    EXPECT_EQ(w->Text_Caballo[13]->text(), QStringLiteral("Potro 14"));
    EXPECT_EQ(w->Text_puesto[0]->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Text_MontoBsf[13]->text(), QStringLiteral("20"));
    EXPECT_EQ(w->Text_TotalBs->text(), QStringLiteral("Bs 70,00"));
}

TEST_F(GerenciaTF, TabsAndTheStatusFrameStopTheRefresh)
{
    Form_GerenciaTF *w = consola();
    auto *r = w->refresco;
    EXPECT_EQ(w->Frame_Timer->palette().color(QPalette::Window), QColor(0, 255, 0));
    for (int pestana : {1, 2}) {
        w->SSTab1->setCurrentIndex(pestana);
        EXPECT_FALSE(r->activo()) << pestana;
        w->SSTab1->setCurrentIndex(0);
        EXPECT_TRUE(r->activo()) << pestana;
    }
    QTest::mouseClick(w->Frame_Timer, Qt::LeftButton);
    EXPECT_FALSE(r->activo());
    EXPECT_EQ(w->Frame_Timer->palette().color(QPalette::Window), QColor(255, 0, 0));
    // Back on "VENTA" the refresh runs again; the frame keeps its colour.
    w->SSTab1->setCurrentIndex(1);
    w->SSTab1->setCurrentIndex(0);
    EXPECT_TRUE(r->activo());
    EXPECT_EQ(w->Frame_Timer->palette().color(QPalette::Window), QColor(255, 0, 0));
    QTest::mouseDClick(w->Frame_Timer, Qt::LeftButton);
    EXPECT_EQ(w->Frame_Timer->palette().color(QPalette::Window), QColor(0, 255, 0));
}

// "CUADRE CAJA": "Procesar" and the print picture say that the windows balance their own tills
// and where; nothing else happens.
TEST_F(GerenciaTF, TheTillTabSaysWhereTheTillsAreBalanced)
{
    Form_GerenciaTF *w = consola();
    w->SSTab1->setCurrentIndex(1);
    w->Combo_Carreras2->setEditText(QStringLiteral("2"));
    w->Combo_Carreras3->setEditText(QStringLiteral("03"));
    const std::pair<const char *, std::function<void()>> controles[] = {
        {"Esta consola no hace el cuadre de caja: ", [w] { w->Command3->click(); }},
        {"Esta consola no imprime el cuadre de caja: ",
         [w] { QTest::mouseClick(w->Image8, Qt::LeftButton); }}};
    for (const auto &[inicio, pulsar] : controles) {
        SCOPED_TRACE(inicio);
        guion->limpiar();
        pulsar();
        QApplication::processEvents();
        ASSERT_EQ(guion->mensajes().size(), 1);
        EXPECT_TRUE(guion->ultima()->texto.startsWith(QString::fromUtf8(inicio)));
        EXPECT_TRUE(guion->ultima()->texto.contains(QStringLiteral("\"Reporte Taquilla\"")));
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("CUADRE CAJA"));
    }
}

TEST_F(GerenciaTF, TheDaysTotalsOfTheCentre)
{
    Form_GerenciaTF *w = consola();
    w->Command4->click();
    const QString b = QString(11, QLatin1Char(' '));
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día :" + b, "Monto Cobrado :" + b,
                           "Saldo del Día :" + b}));
    venta("taq1", "CH1", 3, 1, 10);
    venta("taq1", "CH1", 3, 2, 4);
    w->Command4->click();
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día :" + b + "Bs 140,00",
                           "Monto Cobrado :" + b, "Saldo del Día :" + b}));
    venta("taq1", "CH1", 3, 2, 3, 4, 30); // a refund counts in both
    venta("taq1", "CH1", 3, 5, 2, 2, 900);
    venta("taq9", "CH2", 3, 5, 50, 1, 9000);
    w->Command4->click();
    EXPECT_EQ(lineas(w->list_resume_diario),
              (QStringList{QString(), "Venta del Día :" + b + "Bs 190,00",
                           "Monto Cobrado :" + b + "Bs 930,00",
                           "Saldo del Día :" + b + "-Bs 740,00"}));
}

// The tab "BOLETOS": the session's centre only, its race range, kind words and horse list,
// totals as plain numbers, and the staging with the search date and the paid total.
TEST_F(GerenciaTF, TheTicketTabSearchesTheCentre)
{
    cargar(QStringLiteral("bd_reportes.sql"));
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
    Sesion::actual().Conectar_BDLocal();
    venta("taq1", "CH1", 3, 1, 5);           // 50
    venta("tf1", "CH1", 4, 2, 2, 2, 400);    // 20, paid
    venta("taq1", "CH1", 5, 2, 1, 1, 200);   // 10, to pay
    venta("tf1", "CH1", 6, 3, 3, 4, 30);     // 30, refund to pay
    venta("taq9", "CH2", 4, 2, 8);           // another centre
    venta("taq1", "CH1", 3, 1, 7, 3, 70, Ayer, "ventas_tf");

    Form_GerenciaTF *w = consola();
    taquilla::Frame_Tickets *f = w->Frame_Tickets;
    EXPECT_EQ(w->DTPicke1->date(), Hoy);
    EXPECT_EQ(f->Combo6->objectName(), QStringLiteral("Combo1"));
    EXPECT_EQ(f->Combo6->currentText(), QStringLiteral("CARRERA INICIAL"));
    EXPECT_EQ(f->CarreraHasta->currentText(), QStringLiteral("CARRERA FINAL"));
    EXPECT_EQ(f->Combo6->count(), 34);
    EXPECT_EQ(elementos(f->Combo7), (QStringList{"TODOS", "COBRADOS", "POR PAGAR", "RET PAGADO",
                                                 "RET POR PAGAR"}));
    EXPECT_EQ(f->Combo9->count(), 18);
    EXPECT_EQ(f->Combo9->itemText(17), QStringLiteral("TODOS"));
    EXPECT_TRUE(f->Combo_Grupo2->isHidden());
    EXPECT_TRUE(f->boton_anular->isHidden());
    EXPECT_TRUE(f->Command4->isHidden());
    EXPECT_EQ(f->Command4->objectName(), QStringLiteral("Command2"));

    struct Caso
    {
        const char *nombre;
        QString taquilla, desde, hasta, caballo, tipo;
        QDate fecha;
        QStringList carreras;  // the listed tickets' races, newest first
        QStringList totales;   // VENTA, PAGADO, SALDO, POR PAGAR
    };
    const Caso casos[] = {
        {"the prompts bound the range", {}, "CARRERA INICIAL", "CARRERA FINAL", {}, {}, Hoy,
         {}, {"0", "0", "0", "0"}},
        {"every ticket", {}, {}, {}, {}, {}, Hoy, {"6", "5", "4", "3"},
         {"110", "400", "-520", "230"}},
        {"a range", {}, "04", "05", {}, {}, Hoy, {"5", "4"}, {"30", "400", "-570", "200"}},
        {"an open upper end", {}, "04", "", {}, {}, Hoy, {}, {"0", "0", "0", "0"}},
        {"a window", "tf1", "TODAS", {}, {}, {}, Hoy, {"6", "4"}, {"50", "400", "-380", "30"}},
        {"a horse", {}, {}, {}, "02", "TODOS", Hoy, {"5", "4"}, {"30", "400", "-570", "200"}},
        {"a kind", {}, {}, {}, {}, "POR PAGAR", Hoy, {"5"}, {"10", "0", "10", "0"}},
        {"an earlier day", {}, {}, {}, {}, {}, Ayer, {"3"}, {"70", "70", "0", "0"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        f->Combo8->setEditText(c.taquilla);
        f->Combo6->setEditText(c.desde);
        f->CarreraHasta->setEditText(c.hasta);
        f->Combo9->setEditText(c.caballo);
        f->Combo7->setEditText(c.tipo);
        w->DTPicke1->setDate(c.fecha);
        guion->limpiar();
        f->Command3->click();
        QStringList carreras;
        for (int i = 0; i < f->DataGrid_Tickets->filas(); ++i)
            carreras << f->DataGrid_Tickets->celda(i, 2);
        EXPECT_EQ(carreras, c.carreras);
        EXPECT_EQ((QStringList{f->Text_datos2[0]->text(), f->Text_datos2[1]->text(),
                               f->Text_datos2[2]->text(), f->Text_datos2[3]->text()}),
                  c.totales);
        EXPECT_EQ(!f->Command4->isHidden(), !c.carreras.isEmpty());
        EXPECT_EQ(guion->cajas().size(), c.carreras.isEmpty() ? 1u : 0u);
    }
    EXPECT_EQ(guion->mensajes(), QStringList{});

    // The staged rows: the ticket's columns, the paid total on every row, no amount to pay,
    // the searched date as DD-MM-YYYY.
    f->Combo8->setEditText(QStringLiteral("tf1"));
    f->Combo6->setEditText(QString());
    f->Combo9->setEditText(QString());
    f->Combo7->setEditText(QString());
    w->DTPicke1->setDate(Hoy);
    f->Command3->click();
    EXPECT_EQ(f->DataGrid_Tickets->celda(0, 6), QStringLiteral("tf1"));
    EXPECT_EQ(f->DataGrid_Tickets->celda(0, 9), QStringLiteral("4"));
    const auto r = cn->consultar(QStringLiteral(
        "SELECT CONCAT_WS('|', boleto, carrera, caballo, tablas, monto + 0e0, ch, grupo, "
        "cobrado + 0e0, porcobrar + 0e0, cobradoreal + 0e0, estatus, fecha) FROM rpt_jugadas "
        "ORDER BY id_rpt"));
    ASSERT_EQ(r.filas.size(), 2u);
    EXPECT_EQ(r.filas[0][0].aTexto(), QStringLiteral("B63|6|3|3|30|tf1|CH1|30|0|400|4|05-12-2026"));
    EXPECT_EQ(r.filas[1][0].aTexto(),
              QStringLiteral("B42|4|2|2|20|tf1|CH1|400|0|400|2|05-12-2026"));

    // The window list: the centre's "TablaFija" and "Total" logins, then "TODOS".
    f->Combo8_GotFocus();
    QStringList taquillas = elementos(f->Combo8);
    EXPECT_EQ(taquillas.takeLast(), QStringLiteral("TODOS"));
    taquillas.sort();
    EXPECT_EQ(taquillas, (QStringList{"tf1", "tot1"}));
}
