// The boards as the auctioneer uses them, on every design: a buyer the board copies and the
// name typed over it, the figures after a commission change, the race typed in "Abrir
// Carrera", and the report panels opened one after the other.
#include "tablero_prueba.h"

#include "core/claves.h"

#include <QComboBox>
#include <QFrame>

using dialogos::Respuesta;
using subasta::Form_Subasta;

namespace {

// A board design and the centre's `subastas` that selects it.
struct Tablero
{
    const char *pantalla;
    int subastas;
};

const Tablero Tableros[] = {
    {"Form_Subasta_2T", 2},  {"Form_Subasta_2T_800", 2}, {"Form_Subasta_3T", 3},
    {"Form_Subasta_4T", 4},  {"Form_Subasta_5T", 5},     {"Form_SubastaINT_2T", 10},
};

} // namespace

class TableroUso : public TableroPrueba
{
protected:
    Form_Subasta *abrirTablero(const Tablero &t)
    {
        centro(QStringLiteral("subastas"), t.subastas);
        return abrir(QString::fromLatin1(t.pantalla));
    }

    void cerrar(Form_Subasta *w)
    {
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        subasta::olvidarEstadosTablero();
    }
};

// Every board fills the second tanda's buyer with the first's (the first tanda's Enter, or the
// second tanda's price on the five-tanda board). The copy shows from its start, is selected
// when its cell takes the focus, so that the name typed replaces it, and Enter keeps it.
TEST_F(TableroUso, ElCompradorCopiadoSeReemplazaAlEscribirYEnterLoConserva)
{
    centro(QStringLiteral("no_aut_3t"), 1);
    for (const Tablero &t : Tableros) {
        for (const char *nuevo : {"maria", ""}) {
            SCOPED_TRACE(std::string(t.pantalla) + " \"" + nuevo + '"');
            cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET mesa1 = '', mesa2 = '', "
                                        "mesa3 = '', tabla1 = 0, tabla2 = 0, tabla3 = 0"));
            Form_Subasta *w = abrirTablero(t);
            ASSERT_NE(w, nullptr);
            TextBox *m1 = caja(w, QStringLiteral("Text_Mesa1"), 0);
            TextBox *p2 = caja(w, QStringLiteral("Text_Tabla2"), 0);
            TextBox *m2 = caja(w, QStringLiteral("Text_Mesa2"), 0);
            escribir(m1, QStringLiteral("jose"));
            QTest::keyClick(m1, Qt::Key_Return);
            const QString esperado = escribirSobreElCompradorCopiado(m2, p2, nuevo);
            // Stored once the cell is left; the board shows it from the start.
            p2->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(columna(QStringLiteral("mesa2")).first(), esperado);
            EXPECT_EQ(m2->cursorPosition(), 0);
            EXPECT_EQ(m1->cursorPosition(), 0);
            cerrar(w);
        }
    }
}

// A buyer cell that has not the focus shows the name from its first letter: as loaded, and
// once the auctioneer has typed it and moved on.
TEST_F(TableroUso, UnaCeldaDeCompradorSinElFocoMuestraElNombreDesdeElInicio)
{
    for (const Tablero &t : Tableros) {
        SCOPED_TRACE(t.pantalla);
        Form_Subasta *w = abrirTablero(t);
        ASSERT_NE(w, nullptr);
        fila(1, QStringLiteral("mesa1 = 'pedro perez', mesa2 = 'maria de los angeles'"));
        menu(w, "actualizar");
        TextBox *m1 = caja(w, QStringLiteral("Text_Mesa1"), 0);
        TextBox *m2 = caja(w, QStringLiteral("Text_Mesa2"), 0);
        EXPECT_EQ(m1->text(), QStringLiteral("pedro perez"));
        EXPECT_EQ(m1->cursorPosition(), 0);
        EXPECT_EQ(m2->cursorPosition(), 0);
        TextBox *m3 = caja(w, QStringLiteral("Text_Mesa1"), 2);
        escribir(m3, QStringLiteral("jose gregorio hernandez"));
        EXPECT_EQ(m3->cursorPosition(), 23);
        caja(w, QStringLiteral("Text_Tabla1"), 3)->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(m3->cursorPosition(), 0);
        cerrar(w);
    }
}

// After "Cambiar Porncentaje del Remate" the board shows what a reload shows, by the pool
// rule of a load, and the race's rows carry the new percentage at once. The international
// board's pools are plain numbers with all their decimals, and its total in "$#,##0.00" is
// their sum.
TEST_F(TableroUso, TrasCambiarElPorcentajeLasFilasElTableroYLaRecargaCoinciden)
{
    b->usuario({.usuario = QStringLiteral("ger1"), .clave = claves::hash(QStringLiteral("ger-1")),
                .grupo = "CH1", .nivel = QStringLiteral("Gerente")});
    const struct
    {
        Tablero tablero;
        const char *porcentaje;
        QStringList figuras; // text_total_t1, text_total_t2, Text_TotalTabla
    } casos[] = {
        // 250 less 10 % less 100, 95 less 10 %.
        {{"Form_Subasta_2T", 2}, "10", {"125", "85,5", "Bs 210,50"}},
        {{"Form_SubastaINT_2T", 10}, "10", {"125", "85,5", "$210,50"}},
        // 250 less 12.5 % less 100, 95 less 12.5 %.
        {{"Form_Subasta_2T_800", 2}, "12,5", {"118,75", "83,125", "Bs 201,88"}},
        {{"Form_SubastaINT_2T", 10}, "12,5", {"118,75", "83,125", "$201,88"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tablero.pantalla) + ' ' + c.porcentaje);
        centro(QStringLiteral("por_remate"), 0);
        Form_Subasta *w = abrirTablero(c.tablero);
        ASSERT_NE(w, nullptr);
        fila(1, QStringLiteral("tabla1 = 150, tabla2 = 95"));
        fila(2, QStringLiteral("tabla1 = 100"));
        menu(w, "actualizar");
        const auto figuras = [&] {
            return QStringList{caja(w, QStringLiteral("text_total_t1"))->text(),
                               caja(w, QStringLiteral("text_total_t2"))->text(),
                               caja(w, QStringLiteral("Text_TotalTabla"))->text()};
        };
        guion->limpiar();
        guion->responder(Respuesta::Si);
        guion->escribir(QStringLiteral("ger-1"));
        guion->escribir(QString::fromLatin1(c.porcentaje));
        menu(w, "cpm");
        EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los cambios se han hecho con exito"));
        EXPECT_EQ(figuras(), c.figuras);
        const QString guardado = QString::fromLatin1(c.porcentaje).replace(u',', u'.');
        EXPECT_EQ(valores(QStringLiteral("porcentaje")), QSet<QString>{guardado});
        menu(w, "actualizar");
        EXPECT_EQ(figuras(), c.figuras);
        cerrar(w);
    }
}

// "Abrir Carrera": the number at the start of the race box's text, rounded to the nearest
// whole number, a half to the even neighbour; a comma ends the number.
TEST_F(TableroUso, AbrirCarreraTomaElNumeroInicialRedondeadoAlPar)
{
    const struct
    {
        const char *texto;
        int carrera;
    } casos[] = {{"2.5", 2},  {"3.5", 4}, {"2,5", 2},   {"3,5", 3},  {"05", 5},
                 {"4.51", 5}, {"201", 201}, {" 7 ", 7}, {"6 abc", 6}, {"abc", 0}};
    for (const Tablero &t : Tableros) {
        Form_Subasta *w = abrirTablero(t);
        ASSERT_NE(w, nullptr);
        auto *carrera = w->findChild<QComboBox *>(QStringLiteral("Combo_C_hip"));
        auto *abrirCarrera = w->findChild<QPushButton *>(QStringLiteral("Bton_AbriC"));
        ASSERT_NE(carrera, nullptr);
        ASSERT_NE(abrirCarrera, nullptr);
        // "Abrir Futura Carrera" (F3), whatever the design names it.
        QAction *futura = nullptr;
        for (QAction *a : w->findChildren<QAction *>()) {
            if (a->text() == QLatin1String("Abrir Futura Carrera") && a->isEnabled())
                futura = a;
        }
        ASSERT_NE(futura, nullptr) << t.pantalla;
        for (const auto &c : casos) {
            futura->trigger();
            carrera->setEditText(QString::fromLatin1(c.texto));
            abrirCarrera->click();
            EXPECT_EQ(w->tablero().estado().Subasta_carrera, c.carrera)
                << t.pantalla << " \"" << c.texto << '"';
        }
        cerrar(w);
    }
}

// The race report and the day report opened one after the other, in either order: the panel
// opened last is up, and every panel up has its "Cerrar" under the pointer, on the board.
TEST_F(TableroUso, LosPanelesDeReporteAbiertosUnoTrasOtroSiguenUsables)
{
    const struct
    {
        const char *primero;
        const char *segundo;
        const char *panel;
    } ordenes[] = {{"reporte_menu", "rpt_dia", "Frame_Diario"},
                   {"rpt_dia", "reporte_menu", "Frame_ReporteCarrera"}};
    for (const Tablero &t : Tableros) {
        Form_Subasta *w = abrirTablero(t);
        ASSERT_NE(w, nullptr);
        for (const auto &o : ordenes) {
            SCOPED_TRACE(std::string(t.pantalla) + ' ' + o.segundo);
            menu(w, o.primero);
            menu(w, o.segundo);
            ASSERT_TRUE(w->findChild<QFrame *>(QLatin1String(o.panel))->isVisible());
            QList<std::pair<QFrame *, QPushButton *>> botones;
            for (const char *nombre : {"Frame_ReporteCarrera", "Frame_Diario"}) {
                auto *panel = w->findChild<QFrame *>(QLatin1String(nombre));
                ASSERT_NE(panel, nullptr) << nombre;
                if (!panel->isVisible())
                    continue;
                EXPECT_TRUE(panel->parentWidget()->rect().contains(panel->geometry())) << nombre;
                QPushButton *boton = nullptr;
                for (auto *b : panel->findChildren<QPushButton *>()) {
                    if (b->text() == QLatin1String("Cerrar"))
                        boton = b;
                }
                ASSERT_NE(boton, nullptr) << nombre;
                const QPoint punto = boton->mapTo(w, boton->rect().center());
                EXPECT_EQ(w->childAt(punto), boton) << nombre;
                botones.append({panel, boton});
            }
            // The control under the pointer is the button itself: a click there closes it.
            for (const auto &[panel, boton] : std::as_const(botones)) {
                boton->click();
                EXPECT_FALSE(panel->isVisible());
            }
        }
        cerrar(w);
    }
}
