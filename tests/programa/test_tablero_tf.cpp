// The Tabla Fija public boards on the screens a centre hangs them on: each fills its screen,
// with no scroll bar, and shows every horse, price, total and the sale's status whole.
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "core/sesion.h"
#include "plataforma/ui/desplazamiento.h"
#include "plataforma/ui/pantallas.h"
#include "tablafija/form_pant_tf.h"
#include "tablafija/pantallas_tablafija.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>

using tablafija::Form_Pant_TF;

// "Centro Uno" (CH1), current race 2 with ten horses, one of them with a long name and a
// price of five digits, the sale closed.
class TableroTFEnPantalla : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        Constructores b(cn);
        b.configuracion({.fecha = QDate(2026, 3, 7), .carrera = 2});
        b.centro({.grupo = QStringLiteral("CH1"), .ch = QStringLiteral("Centro Uno")});
        b.carrera({.carrera = 2, .caballos = 10});
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET mostrartf = 1, venta_tf = 0"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET valor_tf = 10"));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET caballo = 'Relámpago del Orinoco "
                                    "Grande', valor_tf = 12345 WHERE nu_caballo = 5"));
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Conectar_Servidor();
        registrarPantallasTablaFija();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::reiniciar();
        PruebaBD::TearDown();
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
