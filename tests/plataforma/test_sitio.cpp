// A frame that a screen's code shows or moves (as a list box entry or a check box of the user
// does) makes room for itself: the screen's window grows to hold it whole, staying inside the
// free area it lies in, the main window's area or its screen.

#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/formulario.h"
#include "plataforma/ui/sitio.h"

#include <QApplication>
#include <QGridLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A screen with a race range panel that its code shows on a choice: placed by the screen's
// layout under its date, or by hand where the code puts it.
class PantallaConPanel : public Formulario
{
public:
    explicit PantallaConPanel(bool enCapa)
    {
        setHijoMdi(true);
        setObjectName(QStringLiteral("Form_Panel"));
        panel = marcoNombrado(QStringLiteral("Frame_Carreras"), this);
        auto *rango = new QGridLayout(panel);
        for (int i = 0; i < 2; ++i) {
            rango->addWidget(etiquetaNombrada(QStringLiteral("Label_C(%1)").arg(i),
                                              i ? QStringLiteral("C. FINAL")
                                                : QStringLiteral("C INICIAL."),
                                              panel),
                             0, i);
            auto *c = new ComboBox(QStringLiteral("Combo%1").arg(i + 1), panel);
            c->addItems({QStringLiteral("TODAS"), QStringLiteral("01"), QStringLiteral("02")});
            rango->addWidget(c, 1, i);
        }
        QLabel *fecha = etiquetaNombrada(QStringLiteral("Label1(0)"), QStringLiteral("FECHA"),
                                         this);
        if (enCapa) {
            auto *capa = new QVBoxLayout(this);
            capa->addWidget(fecha);
            capa->addWidget(panel);
        } else {
            fecha->setGeometry(10, 10, 80, 20);
            panel->setGeometry(10, 40, 200, 80);
            resize(260, 140);
        }
        panel->hide();
    }

    QFrame *panel;
};

struct Caso
{
    const char *nombre;
    bool enArea;   // a screen of the main window's area, else a window of its own
    bool enCapa;   // the panel placed by the screen's layout, else by hand
    bool alFondo;  // the window lies at the bottom right corner of its free area
    QPoint lugar = {}; // where the code puts the panel placed by hand, shown
    // The window is already large enough for the panel, and the user left its lower part
    // beyond the bottom of the area.
    bool yaCabe = false;
};

const Caso kCasos[] = {
    {"en el area, por su capa", true, true, false},
    {"en el area al fondo, por su capa", true, true, true},
    {"ventana propia al fondo de la pantalla, por su capa", false, true, true},
    {"en el area, puesto a mano mas alla del borde", true, false, false, {150, 120}},
    {"en el area al fondo, puesto a mano mas alla del borde", true, false, true, {150, 120}},
    {"ventana propia, puesto a mano mas alla del borde", false, false, false, {150, 120}},
    {"en el area con sitio, su parte baja fuera del area", true, true, false, {}, true},
};

class Sitio : public ::testing::TestWithParam<Caso>
{};

} // namespace

TEST_P(Sitio, AFrameShownByCodeShowsWholeInsideItsWindow)
{
    const Caso &k = GetParam();
    diseno::usarFuentePantalla();
    QMdiArea area;
    area.resize(600, 400);
    if (k.enArea) {
        area.show();
        Formulario::setAreaMdi(&area);
    }
    auto *f = new PantallaConPanel(k.enCapa);
    f->Show();
    QApplication::processEvents();
    QWidget *ventana = k.enArea ? f->parentWidget() : f;
    ASSERT_EQ(qobject_cast<QMdiSubWindow *>(ventana) != nullptr, k.enArea);
    const QRect libre = k.enArea ? area.viewport()->rect() : f->screen()->availableGeometry();
    if (k.alFondo) {
        ventana->move(libre.right() - ventana->width() - 5,
                      libre.bottom() - ventana->height() - 5);
        QApplication::processEvents();
    }
    if (k.yaCabe) {
        ventana->resize(ventana->size() + QSize(150, 150));
        QApplication::processEvents();
        diseno::hacerSitio(f); // the size it has is the one the rule knows
        ventana->move(10, libre.bottom() - 60);
        QApplication::processEvents();
    }
    const QSize antes = ventana->size();

    // The choice: the code shows the panel, and puts it where it goes.
    f->panel->show();
    if (!k.enCapa)
        f->panel->move(k.lugar);
    QApplication::processEvents();

    const QRect panel(f->panel->mapTo(f, QPoint(0, 0)), f->panel->size());
    EXPECT_TRUE(f->rect().contains(panel)) << panel.x() << "," << panel.y() << " "
                                           << panel.width() << "x" << panel.height();
    if (k.enCapa) {
        EXPECT_GE(f->panel->height(), f->panel->minimumSizeHint().height());
    }
    if (k.yaCabe)
        EXPECT_EQ(ventana->size(), antes);
    else
        EXPECT_GT(ventana->height(), antes.height());
    const QRect fuera = k.enArea ? ventana->geometry() : ventana->frameGeometry();
    EXPECT_TRUE(libre.contains(fuera)) << fuera.x() << "," << fuera.y() << " " << fuera.width()
                                       << "x" << fuera.height();
    QList<diseno::Falla> deMarcos;
    for (const diseno::Falla &falla : diseno::revisar(f)) {
        if (falla.motivo.startsWith(QLatin1String("marco")))
            deMarcos << falla;
    }
    EXPECT_TRUE(deMarcos.isEmpty()) << diseno::describir(f->objectName(), deMarcos).toStdString();

    Formulario::setAreaMdi(nullptr);
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

INSTANTIATE_TEST_SUITE_P(Casos, Sitio, ::testing::ValuesIn(kCasos), [](const auto &i) {
    std::string n;
    for (char ch : std::string(i.param.nombre))
        n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});
