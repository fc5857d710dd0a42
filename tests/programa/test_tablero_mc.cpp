// The Macuare public board on the screens a centre hangs it on: it fills the screen, its lists
// in print readable across a room, every column whole and no scroll bar across.
#include "macuare/mc_prueba.h"

#include "core/sesion.h"
#include "macuare/form_pant_mc.h"
#include "macuare/pantallas_macuare.h"
#include "plataforma/ui/pantallas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

using macuare::Form_Pant_MC;

class TableroMCEnPantalla : public MacuarePrueba
{
protected:
    void SetUp() override
    {
        MacuarePrueba::SetUp();
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("taq1");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Sesion_nivel = QStringLiteral("Taquilla");
        s.Conectar_Servidor();
        registrarPantallasMacuare();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::reiniciar();
        MacuarePrueba::TearDown();
    }
};

TEST_F(TableroMCEnPantalla, LlenaSuPantallaConLetraLegibleYColumnasEnteras)
{
    // Forty tickets, winners among them, long names, the largest stake.
    for (int i = 0; i < 40; ++i)
        macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), i, 100 + i, i % 4 == 0 ? 1 : 0);
    cn->ejecutar(QStringLiteral("UPDATE macuares SET nombre = 'MARIA FERNANDA GONZALEZ' "
                                "WHERE numero % 3 = 0"));
    cn->ejecutar(QStringLiteral("UPDATE macuares SET nombre = 'MARIA FERNANDA GIL' "
                                "WHERE numero % 3 = 1"));
    cn->ejecutar(QStringLiteral("UPDATE macuares SET monto = 99999 WHERE numero % 7 = 0"));
    struct Caso
    {
        QSize pantalla;
        double puntosMinimos; // the lists' print
        int filasMinimas;     // rows of the first list on show
    };
    const Caso casos[] = {
        {QSize(1280, 1024), 16, 10},
        {QSize(1024, 768), 12, 9},
        {QSize(800, 600), 8, 8},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.pantalla.width() << "x" << c.pantalla.height());
        QScreen *monitor = nullptr;
        for (QScreen *m : QGuiApplication::screens()) {
            if (m->geometry().size() == c.pantalla)
                monitor = m;
        }
        ASSERT_NE(monitor, nullptr);
        Formulario *f = pantallas::instancia(QStringLiteral("Form_Pant_MC"));
        ASSERT_NE(f, nullptr);
        f->setScreen(monitor);
        f->move(monitor->availableGeometry().topLeft());
        f->Show();
        QApplication::processEvents();
        auto *w = qobject_cast<Form_Pant_MC *>(f);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isMaximized());
        // The board takes its screen and the main frame the whole board.
        EXPECT_GE(w->width(), monitor->availableGeometry().width() - 16);
        EXPECT_GE(w->height(), monitor->availableGeometry().height() - 60);
        EXPECT_EQ(w->Frame_principal->geometry(), w->rect());
        // The totals at the foot of the board, the lists above them.
        EXPECT_GE(w->Label_premios->geometry().bottom(), w->height() * 9 / 10);
        EXPECT_LE(w->Label_premios->geometry().bottom(), w->height());
        for (QTableWidget *g : {w->DataGrid1, w->DataGrid2}) {
            SCOPED_TRACE(g->objectName().toStdString());
            EXPECT_GE(g->font().pointSizeF(), c.puntosMinimos);
            EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
            const QFontMetrics fm(g->font());
            const QFontMetrics titulos(g->horizontalHeader()->font());
            int total = 0;
            for (int col = 0; col < g->columnCount(); ++col) {
                total += g->columnWidth(col);
                EXPECT_GE(g->columnWidth(col), g->horizontalHeader()->sectionSizeHint(col))
                    << "heading of column " << col;
                int ancho = 0;
                for (int r = 0; r < g->rowCount() && col != 1; ++r)
                    ancho = std::max(ancho, fm.horizontalAdvance(g->item(r, col)->text()));
                EXPECT_GT(g->columnWidth(col), ancho) << "column " << col;
            }
            EXPECT_LE(total, g->viewport()->width());
        }
        EXPECT_GE(w->DataGrid1->viewport()->height() / w->DataGrid1->rowHeight(0),
                  c.filasMinimas);
        // The captions grow with the board.
        EXPECT_GE(w->Label_premios->font().pointSizeF(), 18 * c.pantalla.width() / 1280.0 - 1);
        // A name of 18 letters shows whole; a longer one is cut, whole in its tooltip.
        EXPECT_GE(w->DataGrid1->columnWidth(1),
                  QFontMetrics(w->DataGrid1->font())
                      .horizontalAdvance(QStringLiteral("MARIA FERNANDA GIL")));
        f->Unload();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
