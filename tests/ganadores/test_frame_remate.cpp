#include "subasta/tablero_prueba.h"

#include "soporte/raton.h"

#include "ganadores/form_admin_win.h"
#include "ganadores/frame_procesar.h"
#include "ganadores/frame_remate.h"
#include "ganadores/pantallas_ganadores.h"
#include "subasta/diseno_tablero.h"
#include "subasta/tablero.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>

using ganadores::Form_Admin_Win;
using ganadores::Frame_Remate;

// The REMATE tab of the race administration over the auction of CH1 ("Centro Uno", two
// tables, commission 10 %, deductions 100, 0, 50, 0), race 3 of 2026-12-05 with nine horses.
class FrameRemate : public TableroPrueba
{
protected:
    void SetUp() override
    {
        TableroPrueba::SetUp();
        subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH1"),
                                           QStringLiteral("2026-12-05"), 3, 10);
        Sesion::actual().Sesion_nivel = QStringLiteral("Administrador");
        Sesion::actual().Abrir_Grupos();
        registrarPantallasGanadores();
    }

    Form_Admin_Win *abrirAdmin()
    {
        auto *w = qobject_cast<Form_Admin_Win *>(
            pantallas::mostrar(QStringLiteral("Form_Admin_Win")));
        EXPECT_NE(w, nullptr);
        if (w) {
            w->SSTab1->setCurrentWidget(w->Frame8->parentWidget());
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // Searches a table of a centre's race through the search panel: the centre picked with the
    // mouse in its list, the race typed, or picked when the list offers it.
    void buscar(Form_Admin_Win *w, const QString &centro, const QString &carrera,
                const QString &tipo)
    {
        Frame_Remate *r = w->Remate;
        r->Bton_BuscarRemate->click();
        EXPECT_TRUE(r->Frame9->isVisible());
        ASSERT_TRUE(entrarYElegir(r->Combo11, centro));
        EXPECT_EQ(r->Combo11->currentText(), centro);
        if (r->Combo10->findText(carrera) < 0 || !entrarYElegir(r->Combo10, carrera))
            r->Combo10->setEditText(carrera);
        EXPECT_EQ(r->Combo11->currentText(), centro);
        r->DTPicker3->setDate(QDate(2026, 12, 5));
        r->Combo12->setEditText(tipo);
        r->Command9->click();
        EXPECT_FALSE(r->Frame9->isVisible());
    }

    QString texto(QWidget *w, const QString &nombre, int i = -1)
    {
        return caja(w, nombre, i)->text();
    }
};

TEST_F(FrameRemate, LosPozosDeLaGrillaSonLosDeLaPizarraParaLasMismasFilas)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 40, pote2 = 15"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 500, tabla2 = 250, "
                                "tabla3 = 300, tabla4 = 120, mesa1 = 'Juan', mesa3 = 'casa' "
                                "WHERE nu_caballo IN (1, 4)"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 122.5, mesa2 = 'CASA' "
                                "WHERE nu_caballo = 9"));
    // The board's pools, both tables.
    subasta::Form_Subasta *tablero = abrir();
    ASSERT_NE(tablero, nullptr);
    const QStringList grande{texto(tablero, QStringLiteral("text_total_t1")),
                             texto(tablero, QStringLiteral("text_total_t2"))};
    menu(tablero, "vertablatita_menu");
    const QStringList pequena{texto(tablero, QStringLiteral("text_total_t1")),
                              texto(tablero, QStringLiteral("text_total_t2"))};
    // 1122,5 less 10 % less 100; 500 less 10 %.
    EXPECT_EQ(grande, (QStringList{"910,25", "450"}));
    EXPECT_EQ(pequena, (QStringList{"490", "216"}));
    tablero->Unload();

    Form_Admin_Win *w = abrirAdmin();
    ASSERT_NE(w, nullptr);
    buscar(w, QStringLiteral("Centro Uno"), QStringLiteral("03"), QStringLiteral("Grande"));
    EXPECT_EQ(texto(w, QStringLiteral("text_total_t1")), grande[0]);
    EXPECT_EQ(texto(w, QStringLiteral("text_total_t2")), grande[1]);
    EXPECT_EQ(texto(w, QStringLiteral("Text_Pote")), QStringLiteral("40"));
    // Pot + pools, plain number text; the third column is empty for a two-table auction.
    EXPECT_EQ(texto(w, QStringLiteral("Text_TotalTabla")), QStringLiteral("1400,25"));
    EXPECT_TRUE(texto(w, QStringLiteral("Text_Tabla3"), 0).isEmpty());
    EXPECT_EQ(texto(w, QStringLiteral("Text_Tabla1"), 8), QStringLiteral("122,5"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla2"), 8)->palette().color(QPalette::Base),
              QColor(255, 255, 128));
    // The horse panel shows the rows' names and ids.
    EXPECT_EQ(w->Label_caballos[8]->text(), QStringLiteral("Caballo 9"));
    EXPECT_EQ(w->Text_IdCaballo[0]->text(), columna(QStringLiteral("id_carrera")).first());

    buscar(w, QStringLiteral("Centro Uno"), QStringLiteral("3"), QStringLiteral("Pequeña"));
    EXPECT_EQ(texto(w, QStringLiteral("text_total_t1")), pequena[0]);
    EXPECT_EQ(texto(w, QStringLiteral("text_total_t2")), pequena[1]);
    EXPECT_EQ(texto(w, QStringLiteral("Text_Tabla1"), 0), QStringLiteral("300"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Mesa1"), 3), QStringLiteral("casa"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Pote")), QStringLiteral("15"));

    // A cell typed into the small table goes to its own column.
    TextBox *p = caja(w, QStringLiteral("Text_Tabla2"), 2);
    escribir(p, QStringLiteral("75"));
    salir(p);
    EXPECT_EQ(columna(QStringLiteral("tabla4")).at(2), QStringLiteral("75"));
    EXPECT_EQ(columna(QStringLiteral("tabla2")).at(2), QStringLiteral("0"));
    TextBox *pote = caja(w, QStringLiteral("Text_Pote"));
    escribir(pote, QStringLiteral("20"));
    QTest::keyClick(pote, Qt::Key_Return);
    EXPECT_EQ(valores(QStringLiteral("pote2")), QSet<QString>{"20"});
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"40"});
}

TEST_F(FrameRemate, PrecioYCompradorAutomaticosYElCursor)
{
    Form_Admin_Win *w = abrirAdmin();
    ASSERT_NE(w, nullptr);
    buscar(w, QStringLiteral("Centro Uno"), QStringLiteral("03"), QStringLiteral("Grande"));
    TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), 0);
    escribir(p, QStringLiteral("7"));
    QTest::keyClick(p, Qt::Key_Return);
    EXPECT_EQ(texto(w, QStringLiteral("Text_Tabla2"), 0), QStringLiteral("4"));
    EXPECT_EQ(columna(QStringLiteral("tabla2")).first(), QStringLiteral("4"));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa1"), 0)->hasFocus());
    EXPECT_EQ(columna(QStringLiteral("tabla1")).first(), QStringLiteral("7"));

    TextBox *m = caja(w, QStringLiteral("Text_Mesa1"), 0);
    QTest::keyClicks(m, QStringLiteral("c"));
    QTest::keyClick(m, Qt::Key_Return);
    EXPECT_EQ(m->text(), QStringLiteral("casa"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Mesa2"), 0), QStringLiteral("casa"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).first(), QStringLiteral("casa"));
    EXPECT_EQ(columna(QStringLiteral("mesa2")).first(), QStringLiteral("casa"));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla1"), 1)->hasFocus());

    // A third-column buyer "Casa" colours its price; "cASA" does not.
    TextBox *m3 = caja(w, QStringLiteral("Text_Mesa3"), 1);
    m3->setText(QStringLiteral("Casa"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla3"), 1)->palette().color(QPalette::Base),
              QColor(255, 255, 128));
    m3->setText(QStringLiteral("cASA"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla3"), 1)->palette().color(QPalette::Base),
              QColor(Qt::white));
    // The third column of a two-table auction has no tanda: it writes nothing.
    TextBox *t3 = caja(w, QStringLiteral("Text_Tabla3"), 1);
    escribir(t3, QStringLiteral("55"));
    salir(t3);
    EXPECT_EQ(valores(QStringLiteral("tabla3")), QSet<QString>{"0"});

    // Row 13: Enter in the first buyer goes to the pot, in the second it stays.
    TextBox *m13 = caja(w, QStringLiteral("Text_Mesa1"), 13);
    m13->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m13, Qt::Key_Return);
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Pote"))->hasFocus());
    TextBox *m213 = caja(w, QStringLiteral("Text_Mesa2"), 13);
    m213->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(m213, Qt::Key_Return);
    EXPECT_TRUE(m213->hasFocus());
    // Keys other than digits are dropped from prices and the pot.
    TextBox *p2 = caja(w, QStringLiteral("Text_Tabla1"), 2);
    escribir(p2, QStringLiteral("1,5-x"));
    EXPECT_EQ(p2->text(), QStringLiteral("15"));
}

// The first column's Enter copies its buyer into the second, as on the boards: the copy shows
// from its start, is selected when its cell takes the focus, so that the name typed replaces
// it, and Enter keeps it.
TEST_F(FrameRemate, ElCompradorCopiadoSeReemplazaAlEscribirYEnterLoConserva)
{
    Form_Admin_Win *w = abrirAdmin();
    ASSERT_NE(w, nullptr);
    buscar(w, QStringLiteral("Centro Uno"), QStringLiteral("03"), QStringLiteral("Grande"));
    TextBox *m1 = caja(w, QStringLiteral("Text_Mesa1"), 0);
    TextBox *p2 = caja(w, QStringLiteral("Text_Tabla2"), 0);
    TextBox *m2 = caja(w, QStringLiteral("Text_Mesa2"), 0);
    for (const char *nuevo : {"maria", ""}) {
        SCOPED_TRACE(std::string("\"") + nuevo + '"');
        escribir(m1, QStringLiteral("jose"));
        QTest::keyClick(m1, Qt::Key_Return);
        EXPECT_EQ(columna(QStringLiteral("mesa2")).first(), QStringLiteral("jose"));
        const QString esperado = escribirSobreElCompradorCopiado(m2, p2, nuevo);
        // Enter left the cell: stored, and shown from the start.
        EXPECT_TRUE(caja(w, QStringLiteral("Text_Tabla2"), 1)->hasFocus());
        EXPECT_EQ(columna(QStringLiteral("mesa2")).first(), esperado);
        EXPECT_EQ(m2->cursorPosition(), 0);
        EXPECT_EQ(m1->cursorPosition(), 0);
    }
}

// A buyer cell that has not the focus shows the name from its first letter: as loaded, and
// once the administrator has typed it and moved on.
TEST_F(FrameRemate, UnaCeldaDeCompradorSinElFocoMuestraElNombreDesdeElInicio)
{
    fila(1, QStringLiteral("mesa1 = 'pedro perez', mesa2 = 'maria de los angeles'"));
    Form_Admin_Win *w = abrirAdmin();
    ASSERT_NE(w, nullptr);
    buscar(w, QStringLiteral("Centro Uno"), QStringLiteral("03"), QStringLiteral("Grande"));
    TextBox *m1 = caja(w, QStringLiteral("Text_Mesa1"), 0);
    TextBox *m2 = caja(w, QStringLiteral("Text_Mesa2"), 0);
    EXPECT_EQ(m1->text(), QStringLiteral("pedro perez"));
    EXPECT_EQ(m1->cursorPosition(), 0);
    EXPECT_EQ(m2->cursorPosition(), 0);
    TextBox *m3 = caja(w, QStringLiteral("Text_Mesa3"), 2);
    escribir(m3, QStringLiteral("jose gregorio hernandez"));
    EXPECT_EQ(m3->cursorPosition(), 23);
    caja(w, QStringLiteral("Text_Tabla1"), 3)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(m3->cursorPosition(), 0);
}

TEST_F(FrameRemate, DisenoDeTresTandasYCarrerasDeMasDeCatorceCaballos)
{
    b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres"),
               .subastas = 3, .otras = {{QStringLiteral("tablaz3"), 5},
                                         {QStringLiteral("tablaz4"), 7}}});
    b->carrera({.carrera = 6, .caballos = 16});
    subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH3"), QStringLiteral("2026-12-05"),
                                       6, 10);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla3 = 30, mesa3 = 'T3', "
                                "tabla4 = 40, mesa4 = 'T4', tabla5 = 50, mesa5 = 'T5' "
                                "WHERE ch = 'CH3'"));
    Sesion::actual().Abrir_Grupos();
    Form_Admin_Win *w = abrirAdmin();
    ASSERT_NE(w, nullptr);
    const auto filas = [&](const QString &c) {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT %1 FROM carreras_remate WHERE ch = 'CH3' ORDER BY id_carrera")
                .arg(c));
        QStringList v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v;
    };
    buscar(w, QStringLiteral("Centro Tres"), QStringLiteral("06"), QStringLiteral("Grande"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Tabla3"), 0), QStringLiteral("30"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Mesa3"), 13), QStringLiteral("T3"));
    // Fourteen rows of sixteen: 14 x 30 less 10 % less tablaz3.
    EXPECT_EQ(texto(w, QStringLiteral("text_total_t3")), QStringLiteral("373"));

    buscar(w, QStringLiteral("Centro Tres"), QStringLiteral("6"), QStringLiteral("Pequeña"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Tabla1"), 0), QStringLiteral("40"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Mesa2"), 0), QStringLiteral("T5"));
    EXPECT_TRUE(texto(w, QStringLiteral("Text_Tabla3"), 0).isEmpty());
    EXPECT_EQ(texto(w, QStringLiteral("text_total_t1")), QStringLiteral("499")); // 560-56-5
    EXPECT_EQ(texto(w, QStringLiteral("text_total_t2")), QStringLiteral("623")); // 700-70-7
    TextBox *p = caja(w, QStringLiteral("Text_Tabla1"), 13);
    escribir(p, QStringLiteral("44"));
    salir(p);
    EXPECT_EQ(filas(QStringLiteral("tabla4")).at(13), QStringLiteral("44"));
    EXPECT_EQ(filas(QStringLiteral("tabla4")).at(14), QStringLiteral("40"));

    // An empty table kind closes the panel and changes nothing; edits still reach the rows.
    buscar(w, QStringLiteral("Centro Uno"), QStringLiteral("3"), QString());
    EXPECT_EQ(texto(w, QStringLiteral("Text_Tabla1"), 13), QStringLiteral("44"));
    // A race without rows: an empty grid, nothing created.
    buscar(w, QStringLiteral("Centro Tres"), QStringLiteral("9"), QStringLiteral("Grande"));
    EXPECT_TRUE(texto(w, QStringLiteral("Text_Tabla1"), 0).isEmpty());
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras_remate WHERE carrera = 9"))
                  .aEntero(),
              0);
}

TEST_F(FrameRemate, ElSupervisorNoEscribeNingunaCelda)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Supervisor");
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 500, pote = 40"));
    const QString antes = instantanea();
    Form_Admin_Win *w = abrirAdmin();
    ASSERT_NE(w, nullptr);
    buscar(w, QStringLiteral("Centro Uno"), QStringLiteral("03"), QStringLiteral("Grande"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Tabla1"), 0), QStringLiteral("500"));
    for (const char *c : {"Text_Tabla1", "Text_Mesa1", "Text_Tabla2", "Text_Mesa2",
                          "Text_Tabla3", "Text_Mesa3"}) {
        for (int i = 0; i < 14; ++i)
            EXPECT_FALSE(caja(w, QString::fromLatin1(c), i)->isEnabled()) << c << i;
    }
    EXPECT_FALSE(caja(w, QStringLiteral("Text_Pote"))->isEnabled());
    // The writes themselves refuse the level, whatever reaches them.
    subasta::GrillaRemate &g = w->Remate->grilla();
    EXPECT_FALSE(g.escribirPrecio(0, 0, 900));
    EXPECT_FALSE(g.escribirComprador(0, 1, QStringLiteral("casa")));
    EXPECT_FALSE(g.escribirPote(7));
    EXPECT_EQ(instantanea(), antes);
}

// A four-tanda auction with the pot rule: the winner's tandas are not all one buyer's, so the
// settlement empties the pot, and the grid showing that race says so.
TEST_F(FrameRemate, PotEmptiedBySettlementShowsZeroOnTheGrid)
{
    centro(QStringLiteral("subastas"), 4);
    centro(QStringLiteral("poted"), 1);
    // Every running horse has its first price, as the board's settlement asks.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 50, tabla1 = 5, mesa1 = 'Z'"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 10, tabla2 = 10, "
                                "tabla3 = 10, tabla4 = 10, mesa1 = 'P', mesa2 = 'P', "
                                "mesa3 = 'P', mesa4 = 'P' WHERE nu_caballo IN (1, 2)"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET mesa1 = 'X', mesa2 = 'X', "
                                "mesa3 = 'X', mesa4 = 'Y' WHERE nu_caballo = 1"));
    Form_Admin_Win *w = abrirAdmin();
    ASSERT_NE(w, nullptr);
    buscar(w, QStringLiteral("Centro Uno"), QStringLiteral("03"), QStringLiteral("Grande"));
    EXPECT_EQ(texto(w, QStringLiteral("Text_Pote")), QStringLiteral("50"));

    ganadores::Frame_Procesar *p = w->Frame_Procesar;
    p->Text_datos[0]->setText(QStringLiteral("3"));
    p->Text_datos[1]->setText(QStringLiteral("1"));
    guion->limpiar();
    p->Command16->click();
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("Los Cambios fueron hechos Exitosamente ")});
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"0"});
    EXPECT_EQ(texto(w, QStringLiteral("Text_Pote")), QStringLiteral("0"));
}
