#include "core/centrar.h"

#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(Centrar, ReglasEnTwips)
{
    // container height, container width, height, width -> top, left
    const struct { int altoC, anchoC, alto, ancho, top, left; } casos[] = {
        {9000, 12000, 3000, 6000, 2500, 3000},   // 4500 - 1500 - 500, 6000 - 3000
        {9000, 12000, 3010, 6010, 2494, 2995},   // 4500 - 1505 - 501, 6000 - 3005
        {9015, 12015, 3015, 6015, 2498, 3000},   // 4507 - 1507 - 502, 6007 - 3007
        {1000, 1000, 3000, 3000, -1500, -1000},  // a frame larger than its container
        {0, 0, 0, 0, 0, 0},
    };
    for (const auto &c : casos) {
        const PosicionTwips p = centrarEnContenedor(c.altoC, c.anchoC, c.alto, c.ancho);
        EXPECT_EQ(p.top, c.top) << c.altoC << " " << c.alto;
        EXPECT_EQ(p.left, c.left) << c.anchoC << " " << c.ancho;
    }
    EXPECT_EQ(centrarFrameLeft(19200, 12000), 3600);
    EXPECT_EQ(centrarFrameLeft(20490, 12015), 4238); // 10245 - 6007
}

TEST(Centrar, FrameEnFrame)
{
    QWidget contenedor;
    contenedor.resize(800, 600);    // 12000 x 9000 twips
    QWidget frame(&contenedor);
    frame.setGeometry(5, 7, 400, 200); // 6000 x 3000 twips
    Centrar_FrameEnFrame(&frame, &contenedor);
    // top 2500 twips = 166.7 px, left 3000 twips = 200 px
    EXPECT_EQ(frame.pos(), QPoint(200, 167));
    EXPECT_EQ(frame.size(), QSize(400, 200));

    // Nearly as tall as the container: the rule would start it above the container's top.
    frame.resize(400, 540);
    Centrar_FrameEnFrame(&frame, &contenedor);
    EXPECT_EQ(frame.pos(), QPoint(200, 0));
}

TEST(Centrar, FrameEnOtroContenedor)
{
    // The container is a sibling frame: the position is taken inside it.
    QWidget ventana;
    ventana.resize(1000, 800);
    QWidget contenedor(&ventana);
    contenedor.setGeometry(100, 50, 800, 600);
    QWidget frame(&ventana);
    frame.resize(400, 200);
    Centrar_FrameEnFrame(&frame, &contenedor);
    EXPECT_EQ(frame.pos(), QPoint(300, 217));
}

TEST(Centrar, FrameEnPantallaSoloCambiaLeft)
{
    QWidget ventana;
    QWidget frame(&ventana);
    frame.setGeometry(3, 40, 301, 100);
    const int anchoPantalla = ventana.screen()->geometry().width();
    Centrar_Frame(&frame);
    const int leftTwips = (anchoPantalla * 15) / 2 - (301 * 15) / 2;
    EXPECT_EQ(frame.x(), qRound(leftTwips / 15.0));
    EXPECT_EQ(frame.y(), 40);
}

// A frame wider than the screen starts at its window's edge: the window scrolls to the rest.
TEST(Centrar, FrameMasAnchoQueLaPantallaEmpiezaEnSuBorde)
{
    QWidget ventana;
    QWidget frame(&ventana);
    frame.setGeometry(3, 40, ventana.screen()->geometry().width() + 185, 100);
    Centrar_Frame(&frame);
    EXPECT_EQ(frame.pos(), QPoint(0, 40));
}

// A window nobody sized is centred at the size it shows at, and keeps it.
TEST(Centrar, FormSinTamanoSeCentraConElQueMuestra)
{
    QWidget ventana;
    auto *capa = new QVBoxLayout(&ventana);
    capa->addWidget(new QLabel(QStringLiteral("Resumen Venta MC"), &ventana));
    Centrar_Form(&ventana);
    const QSize tamano = ventana.size();
    EXPECT_LT(tamano.width(), 300);
    const QRect pantalla = ventana.screen()->geometry();
    const int left = pantalla.width() * 15 / 2 - tamano.width() * 15 / 2;
    EXPECT_EQ(ventana.x(), pantalla.x() + qRound(left / 15.0));
    ventana.show();
    EXPECT_EQ(ventana.size(), tamano);
}

TEST(Centrar, FormEnPantalla)
{
    QWidget ventana;
    ventana.resize(300, 120);
    const QRect pantalla = ventana.screen()->geometry();
    Centrar_Form(&ventana);
    const PosicionTwips p = centrarEnContenedor(pantalla.height() * 15, pantalla.width() * 15,
                                                120 * 15, 300 * 15);
    EXPECT_EQ(ventana.pos(), pantalla.topLeft() + QPoint(qRound(p.left / 15.0),
                                                         qRound(p.top / 15.0)));
    // Raised above the middle: a third of its half height (20 px).
    EXPECT_EQ(ventana.y(), pantalla.y() + pantalla.height() / 2 - 60 - 20);
}

} // namespace
