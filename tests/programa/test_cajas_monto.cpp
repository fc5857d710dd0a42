// The money boxes of the screens that take money at a counter, typed as a seller types: the
// point (the keypad's decimal key too) is the decimal comma where the box takes decimals, and a
// box of whole numbers refuses it aloud, its text as it was; never "1.5" turned into "15".

#include "demo_prueba.h"

#include "plataforma/ui/controles.h"

#include <QSignalSpy>
#include <QTest>

namespace {

class CajasMonto : public DemoBD
{};

} // namespace

TEST_F(CajasMonto, ThePointIsTheDecimalCommaOrIsRefusedAloudInEveryMoneyBox)
{
    const struct Caso
    {
        const char *usuario;
        const char *entrada;
        const char *pantalla;
        const char *caja;
        bool conComa; // the box takes the decimal comma
    } casos[] = {
        {"tablafija1", "Toolbar1(5)", "Form_Venta_TF", "Text_Monto", false},
        {"subasta1", "Toolbar1(6)", "Form_Subasta_2T", "Text_Pote", true},
        {"subasta1", "Toolbar1(6)", "Form_Subasta_2T", "Text_Tabla1(0)", true},
        {"subasta1", "Toolbar1(6)", "Form_Subasta_2T", "Text_TablaCasa(0)", false},
        {"admin", "cg_menu", "Form_Admin_Win", "Text_datos_VP(1)", false},
        {"admin", "cg_menu", "Form_Admin_Win", "Text_Pote", false},
        {"admin", "m_clientesj", "Form_IngresoJugadas", "Text_Monto", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.pantalla << " " << c.caja);
        entrar(QLatin1String(c.usuario));
        Form_MenuPrincipal *m = abrirMenu(s.Sesion_nivel);
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->accion(QLatin1String(c.entrada)), nullptr);
        m->accion(QLatin1String(c.entrada))->trigger();
        QApplication::processEvents();
        Formulario *f = pantallas::existente(QLatin1String(c.pantalla));
        ASSERT_NE(f, nullptr) << dlg().mensajes().join(u'|').toStdString();
        auto *caja = f->findChild<TextBox *>(QLatin1String(c.caja));
        ASSERT_NE(caja, nullptr);
        ASSERT_FALSE(caja->isReadOnly());
        QSignalSpy rechazos(caja, &TextBox::teclaRechazada);
        for (const Qt::KeyboardModifiers teclado : {Qt::NoModifier, Qt::KeypadModifier}) {
            caja->clear();
            dlg().limpiar();
            rechazos.clear();
            QTest::keyClick(caja, Qt::Key_1, teclado);
            QTest::keyClick(caja, Qt::Key_Period, teclado);
            if (c.conComa) {
                QTest::keyClick(caja, Qt::Key_5, teclado);
                EXPECT_EQ(caja->text(), QStringLiteral("1,5"));
                EXPECT_EQ(rechazos.count(), 0);
                EXPECT_TRUE(dlg().mensajes().isEmpty());
            } else {
                EXPECT_EQ(caja->text(), QStringLiteral("1"));
                EXPECT_EQ(rechazos.count(), 1);
                EXPECT_EQ(dlg().mensajes(), QStringList{TextBox::avisoMonto(false)});
            }
        }
        caja->clear();
        salir();
    }
}
