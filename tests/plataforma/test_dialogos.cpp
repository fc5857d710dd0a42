#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/formulario.h"
#include "soporte/dialogos_guion.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>

using dialogos::Botones;
using dialogos::Respuesta;

namespace {

// The texts of the buttons of the modal box open now (sorted), after which `accion` closes it.
QStringList botonesAbiertos(const std::function<void(QWidget *)> &accion)
{
    QWidget *caja = QApplication::activeModalWidget();
    if (!caja)
        return {};
    QStringList textos;
    const auto botones = caja->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : botones) {
        if (b->isVisible())
            textos << b->text().remove(QLatin1Char('&'));
    }
    std::sort(textos.begin(), textos.end());
    accion(caja);
    return textos;
}

} // namespace

// The real message and input boxes name every button in Spanish, and Qt's own Spanish texts
// are installed for what the toolkit draws itself.
TEST(DialogosReales, EveryButtonIsSpanish)
{
    ASSERT_TRUE(dialogos::instalarTraduccion());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
              QStringLiteral("Cancelar"));
    dialogos::usar(nullptr);

    const struct
    {
        Botones botones;
        QStringList textos;
        Respuesta respuesta; // the answer of the first button
    } casos[] = {
        {Botones::Aceptar, {"Aceptar"}, Respuesta::Aceptar},
        {Botones::AceptarCancelar, {"Aceptar", "Cancelar"}, Respuesta::Aceptar},
        {Botones::SiNo, {"No", "Sí"}, Respuesta::Si},
        {Botones::SiNoCancelar, {"Cancelar", "No", "Sí"}, Respuesta::Si},
        {Botones::ReintentarCancelar, {"Cancelar", "Reintentar"}, Respuesta::Reintentar},
        {Botones::AbortarReintentarIgnorar, {"Anular", "Omitir", "Reintentar"},
         Respuesta::Abortar},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.textos.join(QLatin1Char(' ')).toStdString());
        QStringList vistos;
        QTimer::singleShot(0, [&vistos] {
            vistos = botonesAbiertos([](QWidget *caja) {
                auto *box = qobject_cast<QMessageBox *>(caja);
                ASSERT_NE(box, nullptr);
                box->defaultButton()->click();
            });
        });
        EXPECT_EQ(dialogos::MsgBox(QStringLiteral("¿Seguro?"), c.botones), c.respuesta);
        EXPECT_EQ(vistos, c.textos);
    }

    QStringList vistos;
    QTimer::singleShot(0, [&vistos] {
        vistos = botonesAbiertos([](QWidget *caja) {
            auto *entrada = qobject_cast<QInputDialog *>(caja);
            ASSERT_NE(entrada, nullptr);
            entrada->setTextValue(QStringLiteral("1234"));
            entrada->accept();
        });
    });
    EXPECT_EQ(dialogos::InputBox(QStringLiteral("INGRESE LA CLAVE"), {}, {}, true),
              QStringLiteral("1234"));
    EXPECT_EQ(vistos, (QStringList{"Aceptar", "Cancelar"}));
}

// A question names the button that Enter presses, or none: then Enter leaves the box open
// until a button is clicked. Without naming one, the first button is the default.
TEST(DialogosReales, EnterPressesTheDefaultButtonOrNone)
{
    dialogos::usar(nullptr);
    using dialogos::Predeterminado;
    const struct
    {
        Predeterminado predeterminado;
        Botones botones;
        QString porDefecto; // the default button's text, empty for none
        Respuesta respuesta; // after Enter (and, with no default, a click on the last button)
    } casos[] = {
        {Predeterminado::Primero, Botones::SiNo, QStringLiteral("Sí"), Respuesta::Si},
        {Predeterminado::Segundo, Botones::SiNo, QStringLiteral("No"), Respuesta::No},
        {Predeterminado::Tercero, Botones::SiNoCancelar, QStringLiteral("Cancelar"),
         Respuesta::Cancelar},
        {Predeterminado::Ninguno, Botones::SiNo, QString(), Respuesta::No},
        {Predeterminado::SinIndicar, Botones::SiNo, QStringLiteral("Sí"), Respuesta::Si},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.predeterminado));
        QString porDefecto;
        bool abiertaTrasEnter = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            if (box->defaultButton())
                porDefecto = box->defaultButton()->text();
            QWidget *foco = box->focusWidget() ? box->focusWidget() : box;
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(foco, &enter);
            abiertaTrasEnter = box->isVisible();
            if (abiertaTrasEnter)
                box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(dialogos::MsgBox(QStringLiteral("¿Seguro?"), c.botones, {},
                                   dialogos::Icono::Critico, c.predeterminado),
                  c.respuesta);
        EXPECT_EQ(porDefecto, c.porDefecto);
        EXPECT_EQ(abiertaTrasEnter, c.porDefecto.isEmpty());
    }
}

// The tests' scripted dialogs hold every question to the button Enter must press there: one
// that names none, or a listed question with another default, fails the test that shows it.
TEST(DialogosGuionPreguntas, QuestionsAreHeldToTheirDefaultButton)
{
    DialogosGuion &guion = DialogosGuion::instalar();
    EXPECT_NONFATAL_FAILURE(dialogos::MsgBox(QStringLiteral("¿Seguro?"), Botones::SiNo),
                            "without its default one");
    EXPECT_NONFATAL_FAILURE(dialogos::MsgBox(QStringLiteral("Desea anular la carrera"),
                                             Botones::SiNo, {}, dialogos::Icono::Critico,
                                             dialogos::PorDefectoSi),
                            "Frame_Tickets");
    dialogos::MsgBox(QStringLiteral("Desea anular la carrera"), Botones::SiNo, {},
                     dialogos::Icono::Critico, dialogos::PorDefectoNo);
    EXPECT_EQ(guion.ultima()->predeterminado, dialogos::Predeterminado::Segundo);
    // A box with OK alone needs no default named.
    dialogos::MsgBox(QStringLiteral("Listo"));
    EXPECT_EQ(guion.ultima()->predeterminado, dialogos::Predeterminado::Primero);
    dialogos::usar(nullptr);
}

// A window and a box are as wide as their title bar needs to show its whole text, however short
// what they hold: the caption, followed by the program's display name where the program sets
// one, in a bold font beside the bar's buttons (three on each side of a centred title).
TEST(DialogosReales, EveryBoxAndWindowIsAsWideAsItsTitleBarText)
{
    dialogos::usar(nullptr);
    diseno::usarFuentePantalla();
    const QString nombre = QGuiApplication::applicationDisplayName();
    const QString titulos[] = {QStringLiteral("Acceso"),
                               QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"),
                               QStringLiteral("CODIGO DEL BOLETO A COBRAR"),
                               QStringLiteral("Seguridad del Sistema")};
    enum Ventana { Mensaje, Entrada, Pantalla };
    for (const QString &programa : {QString(), QStringLiteral("Sistema Hípico")}) {
        QGuiApplication::setApplicationDisplayName(programa.isEmpty() ? nombre : programa);
        for (const QString &titulo : titulos) {
            for (const Ventana ventana : {Mensaje, Entrada, Pantalla}) {
                SCOPED_TRACE(testing::Message() << titulo.toStdString() << " " << ventana << " "
                                                << programa.toStdString());
                const QString barra = programa.isEmpty()
                                          ? titulo
                                          : titulo + QStringLiteral(" \u2014 ") + programa;
                int ancho = -1;
                int necesita = 0;
                const auto medir = [&](QWidget *w) {
                    QFont f = w->font();
                    f.setBold(true);
                    necesita = QFontMetrics(f).horizontalAdvance(barra)
                               + 6 * w->style()->pixelMetric(QStyle::PM_TitleBarHeight);
                    ancho = w->width();
                };
                if (ventana == Pantalla) {
                    Formulario f;
                    f.setWindowTitle(titulo);
                    f.resize(60, 40);
                    f.Show();
                    medir(&f);
                } else {
                    QTimer::singleShot(0, [&] {
                        QWidget *caja = QApplication::activeModalWidget();
                        ASSERT_NE(caja, nullptr);
                        medir(caja);
                        qobject_cast<QDialog *>(caja)->done(0);
                    });
                    if (ventana == Entrada)
                        dialogos::InputBox(QStringLiteral("Clave"), titulo);
                    else
                        dialogos::MsgBox(QStringLiteral("OK"), Botones::Aceptar, titulo);
                }
                EXPECT_GE(ancho, necesita);
            }
        }
    }
    QGuiApplication::setApplicationDisplayName(nombre);
}
