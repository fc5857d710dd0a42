#include "ventana_prueba.h"

#include "soporte/dialogos_guion.h"

#include "core/impresion.h"
#include "core/sesion.h"
#include "ganadores/form_venta_win.h"
#include "taquilla/frame_listados.h"
#include "ganadores/pantallas_ganadores.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/texto1252.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

using ganadores::Form_Venta_WIN;
namespace listados = taquilla::listados;

namespace {

const QDate Hoy(2026, 12, 5);

// One ticket of the test day, with what the grid shows of it.
struct Ticket
{
    int carrera;
    int caballo;
    const char *ganadores;
    int estatus;
    const char *cobrado;
    QTime hora;
    const char *codigo;
    const char *ch = "taq1";
    QDate fecha = Hoy;
};

// The seller taq1's day, in the order it was sold, and two tickets that are not his day's.
const Ticket Tickets[] = {
    {3, 4, "10", 0, "0", QTime(10, 0, 1), "A1"},
    {3, 12, "4", 2, "35", QTime(10, 5), "A2"},
    {3, 4, "2.5", 3, "12.5", QTime(10, 10), "A3"},
    {3, 9, "1", 1, "17.5", QTime(10, 15), "A4"},
    {5, 1, "3", 4, "15", QTime(10, 20), "A5"},
    {3, 7, "6", 5, "0", QTime(10, 30), "A6"},
    {3, 4, "100", 2, "350", QTime(10, 40), "B1", "taq2"},
    {3, 4, "50", 2, "175", QTime(10, 45), "C1", "taq1", QDate(2026, 12, 4)},
    {201, 2, "8", 0, "0", QTime(11, 0), "A7"},
};

QString blancos(int n)
{
    return QString(n, u' ');
}

} // namespace

// The sale window of the seller taq1 ("Taquilla Uno") of CH1 ("Centro Uno"), selling in units
// at 5 per unit, printing raw bytes to LPT1, with the day of `Tickets` recorded.
class ListadosVenta : public VentanaPrueba
{
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        for (const Ticket &t : Tickets)
            b->boleto({.carrera = t.carrera,
                       .caballo = t.caballo,
                       .ganadores = *Decimal::desdeTexto(QLatin1String(t.ganadores)),
                       .ch = QLatin1String(t.ch),
                       .grupo = QStringLiteral("CH1"),
                       .hora = t.hora,
                       .fecha = t.fecha,
                       .estatus = t.estatus,
                       .nu_boleto = QLatin1String(t.codigo),
                       .cobrado = *Decimal::desdeTexto(QLatin1String(t.cobrado))});
        impresoras->predeterminadaActual = QStringLiteral("TICKETS");
        impresoras->instaladas = {QStringLiteral("TICKETS")};
        CanalImpresion::actual().Impresion_tamletra = 9;
        escribirMD1();
    }

    Form_Venta_WIN *abrir() { return VentanaPrueba::abrir(false); }

    template<typename T>
    static T *control(QWidget *w, const char *nombre)
    {
        T *c = w->findChild<T *>(QLatin1String(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }

    static QList<QStringList> filas(QTableWidget *g)
    {
        QList<QStringList> r;
        for (int f = 0; f < g->rowCount(); ++f) {
            QStringList fila;
            for (int c = 0; c < g->columnCount(); ++c)
                fila << (g->item(f, c) ? g->item(f, c)->text() : QStringLiteral("<nada>"));
            r << fila;
        }
        return r;
    }

    static QStringList titulos(QTableWidget *g)
    {
        QStringList r;
        for (int c = 0; c < g->columnCount(); ++c)
            r << g->horizontalHeaderItem(c)->text();
        return r;
    }

    static QStringList lineas(QListWidget *l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i)
            r << l->item(i)->text();
        return r;
    }

    // A race list line: horses below 9 take 12 and 25 blanks, the others 11 and 23.
    static QString lineaLista(int caballo, const QString &venta)
    {
        return caballo < 9 ? blancos(12) + QString::number(caballo) + blancos(25) + venta
                           : blancos(11) + QString::number(caballo) + blancos(23) + venta;
    }

    static QStringList lista(const QList<std::pair<int, QString>> &caballos)
    {
        QStringList r{QStringLiteral("        CABALLO          VENTA"), QString()};
        for (const auto &[caballo, venta] : caballos)
            r << lineaLista(caballo, venta);
        return r;
    }

    // Makes every statement on ma_principal fail until sana() puts the table back.
    void romper()
    {
        administrador()->ejecutar(QStringLiteral("RENAME TABLE ma_principal TO ma_rota"));
    }
    void sanar()
    {
        administrador()->ejecutar(QStringLiteral("RENAME TABLE ma_rota TO ma_principal"));
    }

};

// "Ventas" lists the seller's tickets of the operating date, newest first, with or without
// the ticket codes and with the stake in units or money; "Pagos" only his paid winners and
// refunds, never with codes. Headings, alignments and widths follow the layout.
TEST_F(ListadosVenta, SalesAndPaymentsListTheSellersTicketsOfTheDay)
{
    struct Fila
    {
        QString carrera, codigo, caballo, unidades, dinero, hora, estatus, cobrado;
    };
    // Newest first; not the other window's ticket nor the one of the day before.
    const QList<Fila> ventas = {
        {"201", "A7", "2", "8", "40", "11:00:00", "0", "0"},
        {"3", "A6", "7", "6", "30", "10:30:00", "5", "0"},
        {"5", "A5", "1", "3", "15", "10:20:00", "4", "15"},
        {"3", "A4", "9", "1", "5", "10:15:00", "1", "17,5"},
        {"3", "A3", "4", "2,5", "12,5", "10:10:00", "3", "12,5"},
        {"3", "A2", "12", "4", "20", "10:05:00", "2", "35"},
        {"3", "A1", "4", "10", "50", "10:00:01", "0", "0"},
    };
    const QList<Fila> pagos = {ventas[4], ventas[5]};
    const Qt::Alignment C = Qt::AlignCenter;
    const Qt::Alignment D = Qt::AlignRight | Qt::AlignVCenter;

    struct Caso
    {
        const char *nombre;
        bool pagos;
        int verBoletos;
        int mascara;
        bool conCodigos;
    };
    const Caso casos[] = {
        {"sales with codes", false, 1, 0, true},
        {"sales with codes, dollar centre: units", false, 1, 1, true},
        {"sales without codes", false, 0, 0, false},
        {"sales without codes, dollar centre", false, 0, 1, false},
        {"payments never show codes", true, 1, 0, false},
        {"payments, dollar centre", true, 0, 1, false},
    };
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    auto *grid = control<QTableWidget>(w, "DataGrid2");
    ASSERT_NE(grid, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Sesion::actual().Grupo_verboletostaq = c.verBoletos;
        Sesion::actual().Grupo_mascara = c.mascara;
        control<CommandButton>(w, c.pagos ? "Command1" : "Command19")->click();

        QStringList esperadosTitulos;
        QList<Qt::Alignment> alineaciones;
        QList<int> anchos;
        QList<QStringList> esperadas;
        if (c.conCodigos) {
            esperadosTitulos = {" CARRERA ", " BOLETO ", " CAB ", " GANADORES ", " COBRADO ",
                                " ESTATUS ", " HORA "};
            alineaciones = {C, C, C, C, D, C, D};
            anchos = {900, 1200, 500, 1200, 1000, 900, 1250};
            for (const Fila &f : ventas)
                esperadas << QStringList{f.carrera, f.codigo, f.caballo, f.unidades,
                                         f.cobrado, f.estatus, f.hora};
        } else {
            esperadosTitulos = {" CARRERA ", " CAB ",
                                c.mascara == 1 ? " DOLARES " : " GANADORES ", " HORA ",
                                " ESTATUS ", " COBRADO "};
            alineaciones = {C, C, C, D, C, D};
            anchos = {900, 500, 1200, 1250, 900, 1000};
            for (const Fila &f : c.pagos ? pagos : ventas)
                esperadas << QStringList{f.carrera, f.caballo,
                                         c.mascara == 1 ? f.dinero : f.unidades, f.hora,
                                         f.estatus, f.cobrado};
        }
        EXPECT_EQ(titulos(grid), esperadosTitulos);
        EXPECT_EQ(filas(grid), esperadas);
        for (int col = 0; col < grid->columnCount(); ++col) {
            // The width given, or more where the heading needs it: no heading is clipped.
            const QString titulo = grid->horizontalHeaderItem(col)->text().trimmed();
            EXPECT_GE(grid->columnWidth(col), twips(anchos[col])) << col;
            EXPECT_GE(grid->columnWidth(col),
                      grid->horizontalHeader()->fontMetrics().horizontalAdvance(titulo))
                << col;
            EXPECT_EQ(Qt::Alignment(grid->item(0, col)->textAlignment()), alineaciones[col])
                << col;
        }
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    }
    EXPECT_TRUE(guion->mensajes().isEmpty());
}

// The search button shows the frame at its size; the close button hides it; the grid keeps
// its listing while hidden; "Nueva Jugada" hides it too. A day without tickets lists nothing.
TEST_F(ListadosVenta, TheFrameOpensClosesAndKeepsItsListing)
{
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Frame5->isVisible());
    w->Boton_Buscar->click();
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_EQ(w->Frame5->size(), QSize(twips(7215), twips(4935)));
    EXPECT_EQ(w->Frame5->parentWidget(), w->Frame_principal);
    EXPECT_EQ(control<QLabel>(w, "Frame5_titulo")->text(), QStringLiteral("VENTAS Y PAGOS"));
    EXPECT_EQ(w->Frame5->DataGrid2->rowCount(), 0);

    w->Frame5->Command1->click();
    EXPECT_EQ(w->Frame5->DataGrid2->rowCount(), 2);
    w->Frame5->Command20->click();
    EXPECT_FALSE(w->Frame5->isVisible());
    w->Boton_Buscar->click();
    EXPECT_TRUE(w->Frame5->isVisible());
    EXPECT_EQ(w->Frame5->DataGrid2->rowCount(), 2);

    w->nv_menu_opciones->trigger();
    EXPECT_FALSE(w->Frame5->isVisible());

    // The next operating date has nothing of this seller yet.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = '2026-12-06'"));
    w->Frame5->Command19->click();
    EXPECT_EQ(w->Frame5->DataGrid2->rowCount(), 0);
    EXPECT_EQ(w->Frame5->DataGrid2->columnCount(), 6);
}

// A listing that fails reconnects to the server, says nothing and leaves the grid as it was;
// the next click lists again.
TEST_F(ListadosVenta, AFailedListingKeepsTheGridAndReconnects)
{
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Boton_Buscar->click();
    w->Frame5->Command1->click();
    const QList<QStringList> antes = filas(w->Frame5->DataGrid2);
    ASSERT_EQ(antes.size(), 2);
    const odbc::Conexion *conexion = Sesion::actual().Conexion_Servidor.get();

    romper();
    w->Frame5->Command19->click();
    EXPECT_EQ(filas(w->Frame5->DataGrid2), antes);
    EXPECT_NE(Sesion::actual().Conexion_Servidor.get(), conexion);
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
    EXPECT_TRUE(w->Frame5->isVisible());

    sanar();
    w->Frame5->Command19->click();
    EXPECT_EQ(w->Frame5->DataGrid2->rowCount(), 7);
}

// Command7 lists the race that starts Combo1's text: the seller's units per horse, in money
// in a dollar centre; "TODAS", a race without tickets and text without a leading number list
// only the header. Whatever is typed, only the number read reaches the statement.
TEST_F(ListadosVenta, TheRaceListShowsTheUnitsPerHorseOfTheChosenRace)
{
    struct Caso
    {
        const char *nombre;
        QString texto;
        int mascara;
        QStringList lineas;
    };
    const Caso casos[] = {
        {"all races lists nothing", "TODAS", 0, lista({})},
        // Horse 7's ticket has status 5 and still counts here; horse 9 takes the short runs.
        {"race 03", "03", 0, lista({{4, "12,5"}, {7, "6"}, {9, "1"}, {12, "4"}})},
        {"race 03, dollar centre", "03", 1,
         lista({{4, "62,5"}, {7, "30"}, {9, "5"}, {12, "20"}})},
        {"second racecourse's race", "201", 0, lista({{2, "8"}})},
        {"race without tickets", "16", 0, lista({})},
        {"typed text with a leading number", " 5 y algo", 0, lista({{1, "3"}})},
        {"a number then a quote", "3' OR '1'='1", 0, lista({{4, "12,5"}, {7, "6"},
                                                                  {9, "1"}, {12, "4"}})},
        {"quote first", "' OR 1=1 --", 0, lista({})},
        {"too long a number", "99999999999999", 0, lista({})},
    };
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    auto *combo = control<QComboBox>(w, "Combo1");
    ASSERT_NE(combo, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Sesion::actual().Grupo_mascara = c.mascara;
        w->Listado->addItem(QStringLiteral("previous"));
        combo->setEditText(c.texto);
        control<CommandButton>(w, "Command7")->click();
        EXPECT_EQ(lineas(w->Listado), c.lineas);
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero(), 9);
    EXPECT_TRUE(guion->mensajes().isEmpty());
}

// A race typed into Combo1 stays as typed: the list does not complete "2" into "201" nor "1"
// into "10", so the search asks for the race the seller typed.
TEST_F(ListadosVenta, ATypedRaceIsSearchedAsTyped)
{
    struct Caso
    {
        const char *tecleado;
        QStringList lineas;
    };
    const Caso casos[] = {
        {"2", lista({})},
        {"3", lista({{4, "12,5"}, {7, "6"}, {9, "1"}, {12, "4"}})},
        {"1", lista({})},
        {"201", lista({{2, "8"}})},
    };
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    auto *combo = control<QComboBox>(w, "Combo1");
    ASSERT_NE(combo, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        combo->setEditText(QString());
        QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(c.tecleado));
        EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.tecleado));
        control<CommandButton>(w, "Command7")->click();
        EXPECT_EQ(lineas(w->Listado), c.lineas);
    }
}

// Combo1 offers "TODAS", "01" to "16" and "201" to "216", captioned by Label22.
TEST_F(ListadosVenta, TheRaceFrameHasItsControls)
{
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    auto *combo = control<QComboBox>(w, "Combo1");
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QStringList esperados{QStringLiteral("TODAS")};
    for (int i = 1; i <= 16; ++i)
        esperados << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    for (int i = 201; i <= 216; ++i)
        esperados << QString::number(i);
    EXPECT_EQ(items, esperados);
    EXPECT_EQ(combo->currentText(), QStringLiteral("TODAS"));
    EXPECT_EQ(control<QLabel>(w, "Label22")->text(), QStringLiteral("Carrera"));
    EXPECT_EQ(control<CommandButton>(w, "Command7")->toolTip(), QStringLiteral("Buscar"));
    EXPECT_EQ(control<CommandButton>(w, "Command2")->toolTip(), QStringLiteral("HOJA DEL DIA"));
    for (const char *nombre : {"Combo1", "Label22", "Command7", "Command2", "Listado", "Image1"})
        EXPECT_EQ(control<QWidget>(w, nombre)->parentWidget(), w->Frame_venta) << nombre;
}

// The information button opens the frame and lists the current race: in the ordinary mode
// the configuration is read again, its race shown on the board and its racecourse taken; in
// racecourse mode the race box's race is listed. A failure keeps the list and says nothing.
TEST_F(ListadosVenta, TheInformationButtonListsTheCurrentRace)
{
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->boton_informacion->click();
    EXPECT_TRUE(w->Frame_venta->isVisible());
    EXPECT_EQ(w->Frame_venta->size(), QSize(twips(4335), twips(4935)));
    EXPECT_EQ(lineas(w->Listado), lista({{4, "12,5"}, {7, "6"}, {9, "1"}, {12, "4"}}));
    EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("C:  3"));

    // The race moved on while the window was open; the list follows it.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 5, id_hipodromo = 2"));
    Sesion::actual().Grupo_mascara = 1;
    w->boton_informacion->click();
    EXPECT_EQ(lineas(w->Listado), lista({{1, "15"}}));
    EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("C:  5"));
    EXPECT_EQ(w->estado().Venta_hipodromo, 2);

    // Closing picture.
    QTest::mouseClick(w->Image1, Qt::LeftButton);
    EXPECT_FALSE(w->Frame_venta->isVisible());

    // A failure leaves the list as it was.
    romper();
    w->boton_informacion->click();
    EXPECT_TRUE(w->Frame_venta->isVisible());
    EXPECT_EQ(lineas(w->Listado), lista({{1, "15"}}));
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
    sanar();
    Sesion::actual().Grupo_mascara = 0;
    w->boton_informacion->click();
    EXPECT_EQ(lineas(w->Listado), lista({{1, "3"}}));
}

// In racecourse mode the race of the race box is listed, not the configuration's, and the
// race board's label is left alone.
TEST_F(ListadosVenta, RacecourseModeListsTheRaceOfTheRaceBox)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET modoventa = 3, carrera = 5"));
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Sesion::actual().Config_modoventa, 3);
    // The racecourse button puts its lowest open race in the race box.
    w->Bton_Hipodromos[0]->click();
    ASSERT_EQ(w->Text_carrera->text(), QStringLiteral("3"));
    const QString tablero = w->Label_Carrera->text();
    w->boton_informacion->click();
    EXPECT_EQ(lineas(w->Listado), lista({{4, "12,5"}, {7, "6"}, {9, "1"}, {12, "4"}}));
    EXPECT_EQ(w->Label_Carrera->text(), tablero);
    w->Text_carrera->setText(QStringLiteral("201"));
    w->boton_informacion->click();
    EXPECT_EQ(lineas(w->Listado), lista({{2, "8"}}));
}

// Command2 prints the current race's units per horse (cancelled rows left out) on the raw
// channel or the graphical page; printing off prints and shows nothing.
TEST_F(ListadosVenta, TheRaceSheetPrintsTheCurrentRace)
{
    const auto linea = [](const QString &t) {
        return texto1252::codificar(t) + QByteArray("\x1b\x19\r\n");
    };
    const QString guiones33(33, u'-');
    const QString guiones61(61, u'-');
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Command4->click(); // the new play reads the racecourse's name
    Sesion::actual().Grupo_mascara = 1; // the sheet shows units all the same
    w->boton_informacion->click();
    guion->limpiar();

    // Raw.
    control<CommandButton>(w, "Command2")->click();
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT1:"));
    const QByteArray crudo
        = linea(blancos(12) + "-- VENTA POR CARRERA --") + linea("CENTRO HIPICO Centro Uno")
          + linea("TAQUILLA Taquilla Uno") + linea("FECHA: 05-12-2026")
          + linea("HORA: 14:30:05") + linea("HIPODROMO: Las Palmeras") + linea("CARRERA: 3")
          + linea(guiones33) + linea("Caballo: 4  = 12,5") + linea("Caballo: 9  = 1")
          + linea("Caballo: 12  = 4") + linea(guiones33) + QByteArray("\x1b\x19\r\n").repeated(3)
          + QByteArray("\x1b" "d\x01\r\n") + QByteArray("\x1bm\r\n");
    EXPECT_EQ(impresoras->trabajos[0].bytes, crudo);

    // Graphical page.
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    control<CommandButton>(w, "Command2")->click();
    ASSERT_EQ(impresoras->paginas.size(), 1);
    EXPECT_EQ(impresoras->paginas[0].lineas(),
              (QStringList{guiones61, blancos(21) + "VENTA GANADORES", guiones61,
                           "CENTRO HIPICO Centro Uno", "TAQUILLA: Taquilla Uno",
                           "FECHA: 05-12-2026", "HORA: 14:30:05", "HIPODROMO: Las Palmeras",
                           "CARRERA: 3", guiones61, "Caballo: 4  = 12,5", "Caballo: 9  = 1",
                           "Caballo: 12  = 4", guiones61, ".", ".", "."}));
    ASSERT_FALSE(impresoras->paginas[0].textos.isEmpty());
    EXPECT_EQ(impresoras->paginas[0].textos[0].fuente, QStringLiteral("Sans Serif"));
    EXPECT_EQ(impresoras->paginas[0].textos[0].puntos, 9);

    // "WINDOWS:" goes to the default printer's share.
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS:");
    control<CommandButton>(w, "Command2")->click();
    ASSERT_EQ(impresoras->trabajos.size(), 2);
    EXPECT_EQ(impresoras->trabajos[1].puerto, QStringLiteral("\\\\CAJA1\\TICKETS"));

    // Off: nothing. A race without tickets prints an empty sheet.
    impresoras->limpiar();
    CanalImpresion::actual().Impresion_activa = 0;
    control<CommandButton>(w, "Command2")->click();
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    EXPECT_TRUE(impresoras->paginas.isEmpty());

    CanalImpresion::actual().Impresion_activa = 1;
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 16"));
    control<CommandButton>(w, "Command2")->click();
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_TRUE(impresoras->trabajos[0].bytes.contains(linea("CARRERA: 16") + linea(guiones33)
                                                      + linea(guiones33)));

    // A failed printer says so; a failed reading ends it quietly; the window goes on.
    impresoras->limpiar();
    impresoras->fallarCrudo = true;
    control<CommandButton>(w, "Command2")->click();
    impresoras->fallarCrudo = false;
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL LISTADO NO SE PUDO IMPRIMIR"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFICACION DE LA IMPRESORA"));
    guion->limpiar();
    romper();
    control<CommandButton>(w, "Command2")->click();
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
}

// The leading number of a race text, as Combo1 and the race box are read.
TEST(ListadosNumero, TheRaceIsTheNumberAtTheStart)
{
    const std::pair<const char *, int> casos[] = {
        {"03", 3}, {"201", 201}, {"TODAS", 0}, {"", 0}, {"  7", 7}, {"12abc", 12},
        {"-3", 0}, {"x12", 0}, {"99999999999", 0},
    };
    for (const auto &[texto, numero] : casos)
        EXPECT_EQ(listados::numeroInicial(QString::fromUtf8(texto)), numero) << texto;
}
