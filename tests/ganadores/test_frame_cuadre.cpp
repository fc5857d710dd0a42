#include "ventana_prueba.h"

#include "soporte/dialogos_guion.h"

#include "core/impresion.h"
#include "core/sesion.h"
#include "ganadores/form_venta_win.h"
#include "taquilla/cuadre.h"
#include "taquilla/cobro.h"
#include "taquilla/frame_cobro.h"
#include "taquilla/frame_cuadre.h"
#include "taquilla/herramientas_boleto.h"
#include "taquilla/llaves.h"
#include "taquilla/operaciones.h"
#include "ganadores/pantallas_ganadores.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using ganadores::Form_Venta_WIN;
using taquilla::FrameCuadreFinal;

namespace {

const QDate Hoy(2026, 12, 5);
const QDate Ayer(2026, 12, 4);
Decimal D(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// The sale window of the seller taq1 of CH1 ("Centro Uno"), a unit worth 5, races 3 and 5 on
// today's card, printing raw bytes to LPT1; its day summary frame is opened from it.
class CuadreEnVentana : public VentanaPrueba
{
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        b->carrera({.carrera = 5, .caballos = 8});
        escribirMD1();
    }

    // A ticket of today's table.
    void boleto(const QString &ch, int carrera, int caballo, const char *ganadores, int estatus,
                const char *cobrado, const QDate &fecha = Hoy,
                const QString &grupo = QStringLiteral("CH1"))
    {
        b->boleto({.carrera = carrera, .caballo = caballo, .ganadores = D(ganadores), .ch = ch,
                   .grupo = grupo, .fecha = fecha, .estatus = estatus, .cobrado = D(cobrado)});
    }

    // A ticket of the history.
    void historico(const QString &ch, int carrera, const char *ganadores, int estatus,
                   const char *cobrado, const QDate &fecha = Ayer)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores (numero, carrera, caballo, "
                                    "ganadores, ch, grupo, fecha, estatus, cobrado) "
                                    "VALUES (?, ?, 1, ?, ?, 'CH1', ?, ?, ?)"),
                     {++m_numero, carrera, D(ganadores), ch, fecha, estatus, D(cobrado)});
    }

    // A row of the cancellation log.
    void bitacora(const QString &taquilla, int carrera, int estatus, const QDate &fecha = Hoy)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO bitacora (numero, carrera, taquilla, grupo, "
                                    "fecha, estatus) VALUES (?, ?, ?, 'CH1', ?, ?)"),
                     {++m_numero, carrera, taquilla, fecha, estatus});
    }

    void resultado(int carrera, int ganador, const char *dividendo, int ganador2 = 0,
                   const char *dividendo2 = "0", int win = 1)
    {
        cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = ?, dividendo = ?, "
                                    "win_ganadores2 = ?, dividendo2 = ?, win = ? "
                                    "WHERE fecha = ? AND carrera = ?"),
                     {ganador, D(dividendo), ganador2, D(dividendo2), win, Hoy, carrera});
    }

    void configurar(const QString &columna, const odbc::Valor &valor)
    {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET ") + columna
                         + QStringLiteral(" = ?"),
                     {valor});
    }

    static QStringList cajas(FrameCuadreFinal *f, int desde = 0, int hasta = 12)
    {
        QStringList l;
        for (int i = desde; i <= hasta; ++i)
            l << f->Label_Resultados[i]->text();
        return l;
    }

    static void marcar(FrameCuadreFinal *f, const QString &texto)
    {
        for (TextBox *t : std::as_const(f->Label_Resultados))
            t->setText(texto);
    }

    static void buscar(FrameCuadreFinal *f, const QDate &fecha, const QString &carrera)
    {
        f->DTPicker1->setDate(fecha);
        f->Combo3->setEditText(carrera);
        f->bton_buscar->click();
    }

    qint64 m_numero = 1000;
};

const QByteArray Fin("\x1b\x19\r\n");

QByteArray crudo(const QStringList &filas)
{
    QByteArray r;
    for (const QString &f : filas)
        r += f.toLatin1() + Fin;
    return r;
}

QByteArray colaCruda()
{
    return Fin + Fin + QByteArray("\x1bp\x00\x19\xfa\r\n", 7) + Fin + Fin + Fin
           + QByteArray("\x1b" "d\x01\r\n") + QByteArray("\x1bm\r\n");
}

} // namespace

// Opening the frame totals the seller's own tickets of the operating day, from either opener:
// sales at the unit's value, prizes paid and to pay (refunds included), balance, cash and the
// counts, with his cancellations; other sellers, other days and other log entries stay out.
// The button empties the race box, the menu entry keeps it; boxes 9 to 12 are left alone. A
// payment made meanwhile shows at the next opening.
TEST_F(CuadreEnVentana, OpeningTotalsTheSellersOperatingDay)
{
    const QString taq1 = QStringLiteral("taq1");
    boleto(taq1, 3, 1, "2", 0, "0");
    boleto(taq1, 5, 2, "4", 0, "0");
    boleto(taq1, 3, 4, "1", 1, "7");
    boleto(taq1, 3, 2, "3", 4, "15.10");
    boleto(taq1, 5, 4, "2", 2, "14");
    boleto(taq1, 3, 6, "1", 3, "5.20");
    boleto(QStringLiteral("taq2"), 3, 4, "50", 2, "100");
    boleto(taq1, 3, 4, "10", 1, "30", Ayer);
    historico(taq1, 3, "20", 0, "0", Hoy);
    bitacora(taq1, 3, 5);
    bitacora(taq1, 5, 5);
    bitacora(taq1, 3, 6);
    bitacora(taq1, 3, 5, Ayer);
    bitacora(QStringLiteral("taq2"), 3, 5);

    struct Caso
    {
        const char *nombre;
        bool porMenu;
        QString combo;
    };
    const Caso casos[] = {{"button", false, QString()}, {"Ctrl+P", true, QStringLiteral("07")}};
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    FrameCuadreFinal *f = w->Frame_CuadreFinal;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("Frame_CuadreFinal"));
    EXPECT_EQ(f->parentWidget(), w->Frame_principal);
    EXPECT_FALSE(f->isVisible());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        f->hide();
        f->Combo3->setEditText(QStringLiteral("07"));
        f->DTPicker1->setDate(QDate(2026, 1, 1));
        marcar(f, QStringLiteral("x"));
        if (c.porMenu)
            QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_P));
        else
            w->boton_cuadrefinal->click();
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(f->size(), QSize(twips(7215), twips(6255)));
        EXPECT_EQ(f->Combo3->currentText(), c.combo);
        EXPECT_EQ(f->DTPicker1->date(), Hoy);
        EXPECT_EQ(cajas(f),
                  (QStringList{"Bs 65,00", "Bs 19,20", "Bs 22,10", "Bs 23,70", "Bs 45,80", "6",
                               "2", "2", "2", "", "", "", ""}));
    }
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();

    // The prize to pay is paid; closing and opening again shows it paid.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 2 WHERE ch = 'taq1' AND "
                                "fecha = ? AND estatus = 1"),
                 {Hoy});
    f->Bton_SalirFEV->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(w->focusWidget(), w->Text_Monto);
    EXPECT_EQ(f->Label_Resultados[1]->text(), QStringLiteral("Bs 19,20"));
    w->boton_cuadrefinal->click();
    EXPECT_EQ(cajas(f, 0, 8), (QStringList{"Bs 65,00", "Bs 26,20", "Bs 15,10", "Bs 23,70",
                                           "Bs 38,80", "6", "3", "1", "2"}));

    // "Nueva Jugada" hides it too.
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_FALSE(f->isVisible());
}

// The money boxes take the centre's format, "$#,##0.00" in a dollar centre, and a seller
// without tickets sees zeros in that format.
TEST_F(CuadreEnVentana, MoneyBoxesTakeTheCentresFormatAndZeroWithoutTickets)
{
    struct Caso
    {
        const char *nombre;
        int mascara;
        bool conVenta;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"bolivares, none", 0, false,
         {"Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00", "0", "0", "0", "0"}},
        {"dollars, none", 1, false,
         {"$0,00", "$0,00", "$0,00", "$0,00", "$0,00", "0", "0", "0", "0"}},
        {"dollars, 150 units at 10", 1, true,
         {"$1.500,00", "$0,00", "$0,00", "$1.500,00", "$1.500,00", "1", "0", "0", "0"}},
    };
    configurar(QStringLiteral("valor_ganador"), 10);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (Formulario *v : pantallas::abiertas())
            v->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.conVenta)
            boleto(QStringLiteral("taq1"), 3, 1, "150", 0, "0");
        Sesion::actual().Grupo_mascara = c.mascara;
        Form_Venta_WIN *w = abrir();
        ASSERT_NE(w, nullptr);
        w->boton_cuadrefinal->click();
        EXPECT_EQ(cajas(w->Frame_CuadreFinal, 0, 8), c.esperado);
        EXPECT_EQ(w->Frame_CuadreFinal->DTPicker1->date(), Hoy);
    }
}

// The search reads the live table for the operating day (and later days) and the history
// for earlier days, for the whole day ("TODAS" or empty) or one race ("03" is race 3).
TEST_F(CuadreEnVentana, SearchReadsTheLiveOrTheHistoryTableByDateAndRace)
{
    const QString taq1 = QStringLiteral("taq1");
    boleto(taq1, 3, 1, "2", 0, "0");
    boleto(taq1, 3, 4, "1", 1, "7");
    boleto(taq1, 5, 2, "4", 2, "8");
    boleto(taq1, 2, 1, "100", 0, "0", Ayer);      // never in the history's figures
    historico(taq1, 3, "100", 0, "0", Hoy);        // never in the live figures
    historico(taq1, 2, "3", 3, "15");
    historico(taq1, 4, "6", 0, "0");
    historico(QStringLiteral("taq2"), 2, "10", 2, "20");
    bitacora(taq1, 3, 5);
    bitacora(taq1, 5, 5);
    bitacora(taq1, 2, 5, Ayer);
    b->carrera({.fecha = Ayer, .carrera = 2, .caballos = 4});
    b->carrera({.fecha = Ayer, .carrera = 4, .caballos = 4});

    struct Caso
    {
        const char *nombre;
        QDate fecha;
        QString carrera;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"today, TODAS", Hoy, QStringLiteral("TODAS"),
         {"Bs 35,00", "Bs 8,00", "Bs 7,00", "Bs 20,00", "Bs 27,00", "3", "1", "1", "2"}},
        {"today, empty", Hoy, QString(),
         {"Bs 35,00", "Bs 8,00", "Bs 7,00", "Bs 20,00", "Bs 27,00", "3", "1", "1", "2"}},
        {"today, race 03", Hoy, QStringLiteral("03"),
         {"Bs 15,00", "Bs 0,00", "Bs 7,00", "Bs 8,00", "Bs 15,00", "2", "0", "1", "1"}},
        {"yesterday, TODAS", Ayer, QStringLiteral("TODAS"),
         {"Bs 45,00", "Bs 15,00", "Bs 0,00", "Bs 30,00", "Bs 30,00", "2", "1", "0", "1"}},
        {"yesterday, race 02", Ayer, QStringLiteral("02"),
         {"Bs 15,00", "Bs 15,00", "Bs 0,00", "Bs 0,00", "Bs 0,00", "1", "1", "0", "1"}},
        {"yesterday, race 4", Ayer, QStringLiteral("4"),
         {"Bs 30,00", "Bs 0,00", "Bs 0,00", "Bs 30,00", "Bs 30,00", "1", "0", "0", "0"}},
        {"tomorrow", Hoy.addDays(1), QStringLiteral("TODAS"),
         {"Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00", "Bs 0,00", "0", "0", "0", "0"}},
    };
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cuadrefinal->click();
    FrameCuadreFinal *f = w->Frame_CuadreFinal;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        marcar(f, QStringLiteral("x"));
        buscar(f, c.fecha, c.carrera);
        EXPECT_EQ(cajas(f, 0, 8), c.esperado);
    }
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
}

// One race of the operating day shows its winner and the dividend per unit that a paid-out
// ticket of the seller's centre (of any of its sellers) tells; a dead heat shows both. A race
// without a dividend, a winner without such a ticket, the whole day and a race of an earlier
// day leave empty what they have no figure for, never another race's winner or dividend.
TEST_F(CuadreEnVentana, ARaceOfTheDayShowsItsWinnerAndTheCentresDividend)
{
    b->carrera({.carrera = 7, .caballos = 8});
    b->carrera({.fecha = Ayer, .carrera = 3, .caballos = 8, .otras = {{"win", 4}}});
    // Another centre's ticket comes first and pays otherwise.
    boleto(QStringLiteral("otro"), 3, 4, "2", 1, "9", Hoy, QStringLiteral("CH2"));
    boleto(QStringLiteral("taq2"), 3, 4, "2", 1, "7");
    boleto(QStringLiteral("taq2"), 5, 4, "2", 2, "5");
    boleto(QStringLiteral("taq2"), 5, 6, "4", 1, "5");
    resultado(3, 4, "3.5");
    resultado(5, 4, "2.5", 6, "1.25");
    resultado(7, 2, "0");
    // Race 8: a winner nobody of the centre played.
    b->carrera({.carrera = 8, .caballos = 8});
    resultado(8, 3, "4");
    // Race 9: the winner's first ticket was refunded (its stake at the unit's value), not paid
    // by the dividend.
    b->carrera({.carrera = 9, .caballos = 8});
    boleto(QStringLiteral("taq2"), 9, 2, "2", 3, "10");
    boleto(QStringLiteral("taq2"), 9, 2, "2", 1, "6");
    resultado(9, 2, "3");
    // Race 10: a prize in whole cents on a stake of a unit and a half (1.5 x 9.45 = 14.175):
    // the dividend is the one the processing sealed, not the quotient of the rounded prize.
    b->carrera({.carrera = 10, .caballos = 8});
    boleto(QStringLiteral("taq2"), 10, 2, "1.5", 1, "14.18");
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET llave3 = ? WHERE carrera = 10"),
                 {taquilla::llaveDividendo(D("9.45"))});
    resultado(10, 2, "7.45");

    struct Caso
    {
        const char *nombre;
        QDate fecha;
        QString carrera;
        QStringList esperado; // boxes 9 to 12
    };
    const Caso casos[] = {
        {"winner", Hoy, QStringLiteral("03"), {"4", "0", "3,5", ""}},
        {"dead heat", Hoy, QStringLiteral("05"), {"4", "6", "2,5", "1,25"}},
        {"no dividend", Hoy, QStringLiteral("07"), {"", "", "", ""}},
        {"no paid ticket", Hoy, QStringLiteral("08"), {"3", "0", "", ""}},
        {"a refund first", Hoy, QStringLiteral("09"), {"2", "0", "3", ""}},
        {"a prize in whole cents", Hoy, QStringLiteral("10"), {"2", "0", "9,45", ""}},
        {"whole day", Hoy, QStringLiteral("TODAS"), {"", "", "", ""}},
        {"earlier day", Ayer, QStringLiteral("03"), {"", "", "", ""}},
    };
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cuadrefinal->click();
    FrameCuadreFinal *f = w->Frame_CuadreFinal;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        marcar(f, QStringLiteral("x"));
        buscar(f, c.fecha, c.carrera);
        EXPECT_EQ(cajas(f, 9, 12), c.esperado);
        EXPECT_EQ(f->Label_Resultados[0]->text().left(3), QStringLiteral("Bs "));
    }
}

// Taking the race box empties all thirteen boxes; the boxes cannot be typed into, and the
// race box's list is the fixed one.
TEST_F(CuadreEnVentana, TakingTheRaceBoxEmptiesEveryBox)
{
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cuadrefinal->click();
    FrameCuadreFinal *f = w->Frame_CuadreFinal;
    ASSERT_EQ(f->Label_Resultados.size(), 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(f->Label_Resultados[i]->objectName(),
                  QStringLiteral("Label_Resultados(%1)").arg(i));
        EXPECT_TRUE(f->Label_Resultados[i]->isReadOnly());
    }
    ASSERT_EQ(f->Combo3->count(), 33);
    EXPECT_EQ(f->Combo3->itemText(0), QStringLiteral("TODAS"));
    EXPECT_EQ(f->Combo3->itemText(1), QStringLiteral("01"));
    EXPECT_EQ(f->Combo3->itemText(16), QStringLiteral("16"));
    EXPECT_EQ(f->Combo3->itemText(17), QStringLiteral("201"));
    EXPECT_EQ(f->Combo3->itemText(32), QStringLiteral("216"));

    marcar(f, QStringLiteral("x"));
    f->bton_buscar->setFocus();
    ASSERT_TRUE(f->bton_buscar->hasFocus());
    EXPECT_EQ(cajas(f).join(QString()), QStringLiteral("xxxxxxxxxxxxx"));
    f->Combo3->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(cajas(f).join(QString()), QString());

    // Typed text other than a race number or "TODAS" is refused; a typed race stays as
    // typed, never completed from the list ("2" is not "201", "1" is not "10").
    for (const char *tecleado : {"1a2", "2", "1", "20", "TODAS"}) {
        SCOPED_TRACE(tecleado);
        f->Combo3->setEditText(QString());
        QTest::keyClicks(f->Combo3->lineEdit(), QString::fromLatin1(tecleado));
        EXPECT_EQ(f->Combo3->currentText(),
                  QString::fromLatin1(tecleado).remove(QLatin1Char('a')));
    }
}

// A failing statement ends the search without a message and with the boxes as they were, and
// re-creates the central connection. A race missing from an earlier day's card, or a race box
// that holds neither a race nor "TODAS", end it the same way, quietly and changing nothing.
TEST_F(CuadreEnVentana, AFailedSearchChangesNothingAndSaysNothing)
{
    boleto(QStringLiteral("taq1"), 3, 1, "2", 0, "0");
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cuadrefinal->click();
    FrameCuadreFinal *f = w->Frame_CuadreFinal;

    const odbc::ConexionPtr antes = Sesion::actual().Conexion_Servidor;
    marcar(f, QStringLiteral("x"));
    antes->cerrar();
    buscar(f, Hoy, QStringLiteral("03"));
    EXPECT_EQ(cajas(f).join(QString()), QStringLiteral("xxxxxxxxxxxxx"));
    ASSERT_NE(Sesion::actual().Conexion_Servidor, nullptr);
    EXPECT_NE(Sesion::actual().Conexion_Servidor, antes);
    EXPECT_TRUE(Sesion::actual().Conexion_Servidor->abierta());
    // The new connection works.
    buscar(f, Hoy, QStringLiteral("03"));
    EXPECT_EQ(f->Label_Resultados[0]->text(), QStringLiteral("Bs 10,00"));

    for (const auto &[fecha, carrera] : {std::pair{Ayer, QStringLiteral("03")},
                                         std::pair{Hoy, QStringLiteral("TOD")}}) {
        SCOPED_TRACE(carrera.toStdString());
        marcar(f, QStringLiteral("x"));
        buscar(f, fecha, carrera);
        EXPECT_EQ(cajas(f).join(QString()), QStringLiteral("xxxxxxxxxxxxx"));
    }
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
}

// On a raw printer the summary goes out as the boxes show it, under the date of its figures (the
// operating date after opening, the searched date after a search) and the PC's time, then the
// drawer opens and the paper is cut. The race line names the race box's
// race, or for the whole day the races of the searched date (after opening, of the operating
// day). A dead heat adds the second winner's two lines.
TEST_F(CuadreEnVentana, TheRawPrintoutShowsTheBoxesThenOpensTheDrawerAndCuts)
{
    boleto(QStringLiteral("taq1"), 5, 4, "2", 1, "5");
    boleto(QStringLiteral("taq1"), 5, 6, "4", 1, "5");
    resultado(5, 4, "2.5", 6, "1.25");
    historico(QStringLiteral("taq1"), 2, "3", 3, "15");
    b->carrera({.fecha = Ayer, .carrera = 9, .caballos = 4});

    const auto cabecera = [](const QString &fecha) {
        return QStringList{QString(12, u' ') + "--- VENTA DE GANADORES ---", QString(),
                           QString(12, u' ') + "RESUMEN DE VENTAS", QString(), QString(),
                           "CENTRO HIPICO Centro Uno", "TAQUILLA Taquilla Uno",
                           "FECHA: " + fecha, "HORA: 14:30:05"};
    };
    const QString raya(33, u'-');
    struct Caso
    {
        const char *nombre;
        QDate fecha;     // invalid: right after opening
        QString carrera;
        QStringList cuerpo;
        QDate enPicker = {}; // the date picker moved after the search, not searched again
    };
    const Caso casos[] = {
        {"after opening", {}, {},
         {"CARRERA: DE LA 1 HASTA LA 5", "VENTA : Bs 30,00", "PREMIOS PAGADOS : Bs 0,00",
          "POR PAGAR : Bs 10,00", "SALDO : Bs 20,00", raya, "MONTO EN CAJA : Bs 30,00", raya,
          "BOLETOS VENDIDOS : 2", "BOLETOS PAGADOS  : 0", "BOLETOS POR PAGAR: 2",
          "BOLETOS ANULADOS : 0", "CABALLO GANADOR : ", "DIVIDENDO : "}},
        {"dead heat", Hoy, QStringLiteral("05"),
         {"CARRERA: 05", "VENTA : Bs 30,00", "PREMIOS PAGADOS : Bs 0,00",
          "POR PAGAR : Bs 10,00", "SALDO : Bs 20,00", raya, "MONTO EN CAJA : Bs 30,00", raya,
          "BOLETOS VENDIDOS : 2", "BOLETOS PAGADOS  : 0", "BOLETOS POR PAGAR: 2",
          "BOLETOS ANULADOS : 0", "CABALLO GANADOR : 4", "DIVIDENDO : 2,5",
          "CABALLO EMPATE : 6", "DIVIDENDO : 1,25"}},
        {"earlier day", Ayer, QStringLiteral("TODAS"),
         {"CARRERA: DE LA 1 HASTA LA 9", "VENTA : Bs 15,00", "PREMIOS PAGADOS : Bs 15,00",
          "POR PAGAR : Bs 0,00", "SALDO : Bs 0,00", raya, "MONTO EN CAJA : Bs 0,00", raya,
          "BOLETOS VENDIDOS : 1", "BOLETOS PAGADOS  : 1", "BOLETOS POR PAGAR: 0",
          // Not the winner of the race searched before.
          "BOLETOS ANULADOS : 0", "CABALLO GANADOR : ", "DIVIDENDO : "}},
        {"earlier day, the picker moved back", Ayer, QStringLiteral("TODAS"),
         {"CARRERA: DE LA 1 HASTA LA 9", "VENTA : Bs 15,00", "PREMIOS PAGADOS : Bs 15,00",
          "POR PAGAR : Bs 0,00", "SALDO : Bs 0,00", raya, "MONTO EN CAJA : Bs 0,00", raya,
          "BOLETOS VENDIDOS : 1", "BOLETOS PAGADOS  : 1", "BOLETOS POR PAGAR: 0",
          "BOLETOS ANULADOS : 0", "CABALLO GANADOR : ", "DIVIDENDO : "},
         Hoy},
    };
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    FrameCuadreFinal *f = w->Frame_CuadreFinal;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        impresoras->limpiar();
        if (c.fecha.isValid()) {
            buscar(f, c.fecha, c.carrera);
        } else {
            w->boton_cuadrefinal->click();
        }
        if (c.enPicker.isValid())
            f->DTPicker1->setDate(c.enPicker);
        f->Bton_ImprimirRV->click();
        ASSERT_EQ(impresoras->trabajos.size(), 1);
        EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT1:"));
        const QDate dia = c.fecha.isValid() ? c.fecha : Hoy;
        EXPECT_EQ(impresoras->trabajos[0].bytes.toStdString(),
                  (crudo(cabecera(dia.toString(QStringLiteral("dd-MM-yyyy"))) + c.cuerpo)
                   + colaCruda())
                      .toStdString());
    }
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
}

// On the graphical printer the same summary is drawn line by line, without drawer or cut.
TEST_F(CuadreEnVentana, TheGraphicalPrintoutDrawsTheSummary)
{
    boleto(QStringLiteral("taq1"), 3, 4, "2", 2, "7");
    resultado(3, 4, "3.5");
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    CanalImpresion::actual().Impresion_tamletra = 9;
    impresoras->instaladas = {QStringLiteral("EPSON")};
    impresoras->predeterminadaActual = QStringLiteral("EPSON");
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cuadrefinal->click();
    FrameCuadreFinal *f = w->Frame_CuadreFinal;
    buscar(f, Hoy, QStringLiteral("03"));
    f->Bton_ImprimirRV->click();
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    ASSERT_EQ(impresoras->paginas.size(), 1);
    const QStringList esperado{
        "                  GANADORES ---", "          RESUMEN DE VENTAS", ".",
        "CENTRO HIPICO Centro Uno", ".", "TAQUILLA: Taquilla Uno", "FECHA: 05-12-2026",
        "HORA: 14:30:05", "CARRERA: 03", QString(35, u'-'), "VENTA : Bs 10,00",
        "PREMIOS PAGADOS : Bs 7,00", "POR PAGAR : Bs 0,00", "SALDO : Bs 3,00",
        QString(35, u'-'), "MONTO EN CAJA : Bs 3,00", QString(36, u'-'),
        "BOLETOS VENDIDOS : 1", "BOLETOS PAGADOS  : 1", "BOLETOS POR PAGAR: 0",
        "BOLETOS ANULADOS : 0", "CABALLO GANADOR : 4", "DIVIDENDO : 3,5"};
    EXPECT_EQ(impresoras->paginas[0].lineas(), esperado);
    ASSERT_FALSE(impresoras->paginas[0].textos.isEmpty());
    EXPECT_EQ(impresoras->paginas[0].textos[0].puntos, 9);
}

// With `rpt_taquillaconfirmar` at 1 a single race prints only when the last search found it
// confirmed; the whole day always prints; with the setting off everything prints. The rule
// comes before the print switch; printing off or a failing port prints nothing and says
// nothing. The race line and the rule take the race the boxes were filled for, not what the race
// box says when printing: the menu's opening keeps the box and shows the whole day.
TEST_F(CuadreEnVentana, ASingleRacePrintsOnlyOnceConfirmedWhenTheCentreAsks)
{
    resultado(3, 4, "3.5");                 // confirmed
    resultado(5, 2, "2", 0, "0", 0);        // dividend, not confirmed
    const QString retenido = QStringLiteral("No se puede imprimir el resumen de ventas hasta "
                                            "que se confirme la carrera");
    struct Caso
    {
        const char *nombre;
        int confirmar;
        QString buscada;
        QString alImprimir; // the race box when printing
        int activa;
        bool fallaPuerto;
        bool mensaje;
        QString lineaCarrera; // empty: nothing printed
    };
    const Caso casos[] = {
        {"held back", 1, "05", "05", 1, false, true, {}},
        {"held back, printing off", 1, "05", "05", 0, false, true, {}},
        {"confirmed", 1, "03", "03", 1, false, false, "CARRERA: 03"},
        {"whole day", 1, "TODAS", "TODAS", 1, false, false, "CARRERA: DE LA 1 HASTA LA 5"},
        {"setting off", 0, "05", "05", 1, false, false, "CARRERA: 05"},
        {"box changed after search", 1, "03", "05", 1, false, false, "CARRERA: 03"},
        {"opened by the menu over race 05", 1, {}, "05", 1, false, false,
         "CARRERA: DE LA 1 HASTA LA 5"},
        {"printing off", 0, "03", "03", 0, false, false, {}},
        {"port fails", 0, "03", "03", 1, true, false, {}},
    };
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cuadrefinal->click();
    FrameCuadreFinal *f = w->Frame_CuadreFinal;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        configurar(QStringLiteral("rpt_taquillaconfirmar"), c.confirmar);
        CanalImpresion::actual().Impresion_activa = qint16(c.activa);
        impresoras->limpiar();
        impresoras->fallarCrudo = c.fallaPuerto;
        guion->limpiar();
        if (c.buscada.isNull()) {
            f->Combo3->setEditText(c.alImprimir);
            QTest::keySequence(w, QKeySequence(Qt::CTRL | Qt::Key_P));
        } else {
            buscar(f, Hoy, c.buscada);
            f->Combo3->setEditText(c.alImprimir);
        }
        f->Bton_ImprimirRV->click();
        if (c.mensaje) {
            ASSERT_EQ(guion->cajas().size(), 1u);
            EXPECT_EQ(guion->cajas()[0].texto, retenido);
            EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("IMPRESION DE RESUME DE VENTAS"));
            EXPECT_EQ(guion->cajas()[0].icono, dialogos::Icono::Critico);
        } else if (c.activa == 0) {
            // Printing off says so.
            ASSERT_EQ(guion->cajas().size(), 1u);
            EXPECT_EQ(guion->cajas()[0].texto,
                      QStringLiteral("La impresión está desactivada: el resumen no se imprimió. "
                                     "Actívela en la configuración de impresión y vuelva a "
                                     "intentarlo."));
        } else if (c.fallaPuerto) {
            // The printout that did not come out says so.
            ASSERT_EQ(guion->cajas().size(), 1u);
            EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("EL RESUMEN NO SE PUDO IMPRIMIR"));
            EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("VERIFICACION DE LA IMPRESORA"));
        } else {
            EXPECT_TRUE(guion->cajas().empty()) << guion->mensajes().join('|').toStdString();
        }
        if (c.lineaCarrera.isEmpty()) {
            EXPECT_TRUE(impresoras->trabajos.isEmpty());
        } else {
            ASSERT_EQ(impresoras->trabajos.size(), 1);
            EXPECT_TRUE(impresoras->trabajos[0].bytes.contains(c.lineaCarrera.toLatin1() + Fin))
                << impresoras->trabajos[0].bytes.toStdString();
        }
    }
}

// A winner of an earlier day paid today at the window is cash paid out today: it is in
// today's prizes paid, balance and cash of the window and of its centre's till by window
// (a window that only paid has a row of its own), once; the earlier day's own figures no longer
// hold it, neither to pay nor paid. A single race of today does not hold it.
TEST_F(CuadreEnVentana, AnEarlierDaysWinnerPaidTodayIsInTodaysTill)
{
    const QString taq1 = QStringLiteral("taq1");
    Sesion::actual().Grupo_duracionboletos = 3;
    boleto(taq1, 5, 2, "4", 2, "15");
    historico(taq1, 2, "10", 1, "90");
    historico(QStringLiteral("taq2"), 2, "5", 1, "40");
    cn->ejecutar(QStringLiteral("UPDATE ventas_ganadores SET nu_boleto = CONCAT('B', numero)"));
    const QString codigo = QStringLiteral("B") + QString::number(m_numero - 1);
    b->carrera({.fecha = Ayer, .carrera = 2, .caballos = 4});

    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cobrar->click();
    taquilla::FrameCobroBoleto *c = w->Frame_CobroBoleto;
    c->Text_boletoCobro->clear();
    QTest::keyClicks(c->Text_boletoCobro, codigo);
    QTest::keyClick(c->Text_boletoCobro, Qt::Key_Return);
    ASSERT_FALSE(c->Boton_Cobrar_Boleto2->isHidden());
    c->Boton_Cobrar_Boleto2->click();
    ASSERT_EQ(cn->escalar(QStringLiteral("SELECT fecha_cobro FROM ventas_ganadores "
                                         "WHERE nu_boleto = ?"),
                          {codigo})
                  .aFecha(),
              Hoy);

    w->boton_cuadrefinal->click();
    FrameCuadreFinal *f = w->Frame_CuadreFinal;
    EXPECT_EQ(cajas(f, 0, 7), (QStringList{"Bs 20,00", "Bs 105,00", "Bs 0,00", "-Bs 85,00",
                                           "-Bs 85,00", "1", "2", "0"}));
    struct Caso
    {
        QDate fecha;
        QString carrera;
        QStringList esperado;
    } casos[] = {
        {Hoy, QStringLiteral("TODAS"),
         {"Bs 20,00", "Bs 105,00", "Bs 0,00", "-Bs 85,00", "-Bs 85,00", "1", "2", "0"}},
        {Hoy, QStringLiteral("5"),
         {"Bs 20,00", "Bs 15,00", "Bs 0,00", "Bs 5,00", "Bs 5,00", "1", "1", "0"}},
        // Paid out of today's cash, not yesterday's: counted once.
        {Ayer, QStringLiteral("TODAS"),
         {"Bs 50,00", "Bs 0,00", "Bs 0,00", "Bs 50,00", "Bs 50,00", "1", "0", "0"}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.fecha.toString().toStdString() + " " + k.carrera.toStdString());
        buscar(f, k.fecha, k.carrera);
        EXPECT_EQ(cajas(f, 0, 7), k.esperado);
    }

    // The centre's till by window; taq2 sold nothing today and paid its own earlier winner.
    cn->ejecutar(QStringLiteral("UPDATE ventas_ganadores SET estatus = 2, fecha_cobro = ? "
                                "WHERE ch = 'taq2'"),
                 {Hoy});
    const QList<taquilla::CajaTaquilla> cajasCentro = taquilla::CuadreTaquilla::porTaquilla(
        *cn, QStringLiteral("CH1"), Hoy, Decimal(5), taquilla::RangoCarreras::de({}, {}));
    ASSERT_EQ(cajasCentro.size(), 2);
    EXPECT_EQ(cajasCentro[0].taquilla, taq1);
    EXPECT_EQ(cajasCentro[0].totales.pagado, Decimal(105));
    EXPECT_EQ(cajasCentro[0].totales.pagados, 2);
    EXPECT_EQ(cajasCentro[0].totales.venta, Decimal(20));
    EXPECT_EQ(cajasCentro[1].taquilla, QStringLiteral("taq2"));
    EXPECT_EQ(cajasCentro[1].totales.pagado, Decimal(40));
    EXPECT_EQ(cajasCentro[1].totales.caja(), Decimal(-40));
    EXPECT_EQ(taquilla::CuadreTaquilla::suma(cajasCentro).pagado, Decimal(145));
    // A race range of the day does not hold them.
    const auto rango = taquilla::CuadreTaquilla::porTaquilla(
        *cn, QStringLiteral("CH1"), Hoy, Decimal(5), taquilla::RangoCarreras::de("5", "5"));
    ASSERT_EQ(rango.size(), 1);
    EXPECT_EQ(rango[0].totales.pagado, Decimal(15));
}

// A prize the administration pays on the window's ticket ("Cobrar" of the ticket
// administration) is out of the administrator's drawer: its payment's log row names him. The
// window's day summary, whole or of the race, counts what the window paid itself; the
// administrator's till and the centre's tills by window count his payment there, once.
TEST_F(CuadreEnVentana, ThePrizeTheAdministrationPaysIsInItsTillNotTheSellers)
{
    const QString taq1 = QStringLiteral("taq1");
    const qint64 propio = b->boleto({.carrera = 5, .caballo = 2, .ganadores = D("4"), .ch = taq1,
                                     .grupo = QStringLiteral("CH1"), .fecha = Hoy,
                                     .estatus = 1, .cobrado = D("30")});
    const qint64 ajeno = b->boleto({.carrera = 5, .caballo = 2, .ganadores = D("2"), .ch = taq1,
                                    .grupo = QStringLiteral("CH1"), .fecha = Hoy, .estatus = 1,
                                    .cobrado = D("70")});
    taquilla::CobroBoleto ventanilla(*cn, {taq1, QStringLiteral("CH1"), 3},
                                     taquilla::TablasCobro::deGanadores());
    const std::optional<taquilla::BoletoCobro> boleto = ventanilla.buscar(
        cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"),
                    {propio})
            .aTexto());
    ASSERT_TRUE(boleto.has_value());
    ASSERT_EQ(ventanilla.pagar(*boleto, Hoy, taquilla::nuevaMarca()),
              taquilla::ResultadoPago::Pagado);
    ASSERT_TRUE(taquilla::HerramientasBoleto(*cn, QStringLiteral("jefe"))
                    .cobrar(ajeno, QStringLiteral("pagado en oficina"))
                    .hecho);

    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_cuadrefinal->click();
    FrameCuadreFinal *f = w->Frame_CuadreFinal;
    const QStringList esperado = {"Bs 30,00", "Bs 30,00", "Bs 0,00", "Bs 0,00",
                                  "Bs 0,00",  "2",        "1",       "0"};
    EXPECT_EQ(cajas(f, 0, 7), esperado);
    buscar(f, Hoy, QStringLiteral("5"));
    EXPECT_EQ(cajas(f, 0, 7), esperado);

    // The administrator's till, and the centre's by window: "login|paid|count|sales".
    const auto fila = [](const QString &login, const taquilla::TotalesTaquilla &t) {
        return QStringList{login, t.pagado.aTexto(), QString::number(t.pagados),
                           t.venta.aTexto()}
            .join(u'|');
    };
    EXPECT_EQ(fila(QStringLiteral("jefe"),
                   taquilla::CuadreTaquilla(*cn, QStringLiteral("jefe"), QStringLiteral("CH1"))
                       .totales(Hoy, Decimal(5), false)),
              QStringLiteral("jefe|70|1|0"));
    QStringList centro;
    for (const taquilla::CajaTaquilla &c : taquilla::CuadreTaquilla::porTaquilla(
             *cn, QStringLiteral("CH1"), Hoy, Decimal(5), taquilla::RangoCarreras::de({}, {})))
        centro << fila(c.taquilla, c.totales);
    EXPECT_EQ(centro, (QStringList{"jefe|70|1|0", "taq1|30|1|30"}));
}
