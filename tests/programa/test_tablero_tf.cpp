// The Tabla Fija public boards on the screens a centre hangs them on: each fills its screen,
// with no scroll bar, and shows every horse, price, total and the sale's status whole.
#include "tablafija/pantalla_tf_prueba.h"

#include "plataforma/ui/desplazamiento.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

using tablafija::Form_Pant_TF;

// The boards of "Centro Uno" with one horse of a long name and a price of five digits, the
// sale closed.
class TableroTFEnPantalla : public PantallaTFPrueba
{
protected:
    void SetUp() override
    {
        PantallaTFPrueba::SetUp();
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET mostrartf = 1, venta_tf = 0"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET valor_tf = 10"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET caballo = 'Relámpago del Orinoco "
                                    "Grande', valor_tf = 12345 WHERE carrera = 2 "
                                    "AND nu_caballo = 5"));
    }
};

TEST_F(TableroTFEnPantalla, LlenaSuPantallaConCadaCaballoPrecioYTotalEnteros)
{
    for (const char *nombre : {"Form_Pant_TF", "Form_Pant_TF2"}) {
        for (const QSize pantalla : {QSize(1280, 1024), QSize(800, 600)}) {
            SCOPED_TRACE(testing::Message() << nombre << " " << pantalla.width());
            QScreen *monitor = nullptr;
            for (QScreen *m : QGuiApplication::screens()) {
                if (m->geometry().size() == pantalla)
                    monitor = m;
            }
            ASSERT_NE(monitor, nullptr);
            auto *w = qobject_cast<Form_Pant_TF *>(pantallas::instancia(QLatin1String(nombre)));
            ASSERT_NE(w, nullptr);
            w->setScreen(monitor);
            w->move(monitor->availableGeometry().topLeft());
            w->Show();
            QApplication::processEvents();
            ASSERT_TRUE(w->isMaximized());
            EXPECT_FALSE(diseno::desplaza(w));
            EXPECT_GE(w->width(), monitor->availableGeometry().width() - 16);
            EXPECT_GE(w->height(), monitor->availableGeometry().height() - 60);
            // The board takes the window.
            const QWidget *tablero = w->Frame_principal ? w->Frame_principal : w->Frame_CAB;
            EXPECT_GE(tablero->width(), w->width() * 9 / 10);
            EXPECT_GE(tablero->height(), w->height() * 9 / 10);
            QList<QLabel *> cajas = w->Label_numero + w->Label_caballos + w->Text_Puesto;
            cajas << w->text_total << w->Label_estado << w->Label1 << w->Label_Carrera;
            for (const QLabel *c : std::as_const(cajas)) {
                SCOPED_TRACE(c->objectName().toStdString() + " " + c->text().toStdString());
                EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size())));
                EXPECT_LE(c->fontMetrics().horizontalAdvance(c->text()), c->width());
            }
            EXPECT_EQ(w->Text_Puesto[4]->text(), QStringLiteral("12345"));
            EXPECT_EQ(w->Label_estado->text(), QStringLiteral("CERRADO"));
            // The print grows with the board.
            EXPECT_GE(w->Label_caballos[0]->font().pointSizeF(),
                      18.0 * pantalla.height() / 1024 * 0.9);
            w->Unload();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}
