/*
 * Drives both fixed-table board windows, Form_Pant_TF and Form_Pant_TF2, against a test database
 * and reads back what their labels, panels and timers show. A test first writes rows through cn,
 * then either opens a window or fires Timer1 by hand on one already open, because the new values
 * reach the labels at those two moments. The small readers of the fixture find child widgets by
 * object name, so the tests depend on those names staying as they are. Windows opened in a loop
 * are unloaded before the next one, so that no pass reads the board of an earlier pass.
 */
#include "pantalla_tf_prueba.h"

#include "core/sesion.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "tablafija/form_pant_tf.h"
#include "tablafija/pantallas_tablafija.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

using tablafija::Form_Pant_TF;

class PantallaTF : public PantallaTFPrueba
{
protected:
    // Both window names yield the same class, so one cast serves both. The result is null when
    // nothing was shown or the screen is of another class, which is why callers assert on it
    // before using it.
    Form_Pant_TF *abrir(const char *nombre = "Form_Pant_TF")
    {
        return qobject_cast<Form_Pant_TF *>(pantallas::mostrar(QLatin1String(nombre)));
    }

    // The text goes straight into the SET clause, so it must be valid SQL with its own literals,
    // and with no WHERE it changes every row. Columns that are not named keep their value from the
    // previous call. An open window is not refreshed here.
    void configurar(const QString &asignacion)
    {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET ") + asignacion);
    }

    // The index counts from 0, so horse 4 is at index 3. The label has to exist, as the lookup
    // result is used directly.
    static QString texto(Form_Pant_TF *w, const char *nombre, int i)
    {
        return w->findChild<QLabel *>(nombreEnArreglo(nombre, i))->text();
    }
    // isHidden() tells whether the label itself was hidden, whereas isVisible() would also depend
    // on its parent windows being on screen.
    static bool retirado(Form_Pant_TF *w, int i)
    {
        return !w->findChild<QLabel *>(nombreEnArreglo("Text_ETI_RET", i))->isHidden();
    }
    static QString total(Form_Pant_TF *w)
    {
        return w->findChild<QLabel *>(QStringLiteral("text_total"))->text();
    }
    static bool panel(Form_Pant_TF *w)
    {
        return !w->findChild<QFrame *>(QStringLiteral("Frame_Mensaje"))->isHidden();
    }
    static QString estado(Form_Pant_TF *w)
    {
        return w->findChild<QLabel *>(QStringLiteral("Label_estado"))->text();
    }
};

TEST_F(PantallaTF, CaballosDeLaCarreraYFilasVacias)
{
    // Set before the windows open, since this test never fires Timer1 and sees only what opening
    // loads.
    configurar(QStringLiteral("mostrartf = 1, pantalla_tf = 0, valortablafija = 800, juego = 7"));
    for (const char *nombre : {"Form_Pant_TF", "Form_Pant_TF2"}) {
        SCOPED_TRACE(nombre);
        Form_Pant_TF *w = abrir(nombre);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Label_Carrera"))->text(),
                  QStringLiteral("2"));
        EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Label_Barner"))->text(),
                  QStringLiteral("7"));
        // The board has 14 rows but the race has 10 horses: row index 9 reads "Caballo 10", while
        // indexes 10 to 13 keep their numbers 11 to 14 with an empty name and price.
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(texto(w, "Label_numero", i), QString::number(i + 1));
            EXPECT_EQ(texto(w, "Label_caballos", i),
                      i < 10 ? QStringLiteral("Caballo %1").arg(i + 1) : QString());
            EXPECT_EQ(texto(w, "Text_Puesto", i), i < 10 ? QStringLiteral("10") : QString());
            EXPECT_FALSE(retirado(w, i));
        }
        // Not computed from the prices: the fixed prize as stored.
        EXPECT_EQ(total(w), QStringLiteral("800"));
        w->Unload();
    }
}

TEST_F(PantallaTF, TotalYPreciosSegunLaConfiguracion)
{
    // The race is rebuilt with three horses priced by number, 100, 200 and 300, so the prices add
    // up to 600.
    cn->ejecutar(QStringLiteral("DELETE FROM carreras WHERE carrera = 2"));
    Constructores(cn).carrera({.fecha = QDate(2026, 3, 7), .carrera = 2, .caballos = 3});
    cn->ejecutar(QStringLiteral("UPDATE carreras SET valor_tf = nu_caballo * 100 "
                                "WHERE carrera = 2"));
    struct Caso
    {
        const char *config;
        QString precio1;
        QString total;
    };
    // With mostrartf at 0 the price is blank and the total 0, even though pantalla_tf asks for a
    // computed one. In the second case 600 less 10 percent gives 540. In the third the stored
    // 750.5 is shown as it is, with a decimal comma, although por_tablafija still holds 10 from
    // the case before.
    const Caso casos[] = {
        {"mostrartf = 0, pantalla_tf = 1, por_tablafija = 10", QString(), QStringLiteral("0")},
        {"mostrartf = 1, pantalla_tf = 1, por_tablafija = 10", QStringLiteral("100"),
         QStringLiteral("540")},
        {"mostrartf = 1, pantalla_tf = 0, valortablafija = 750.5", QStringLiteral("100"),
         QStringLiteral("750,5")},
    };
    Form_Pant_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.config);
        configurar(QLatin1String(c.config));
        // One window serves all the cases, so a timer tick has to replace the texts left by the
        // previous configuration.
        ASSERT_TRUE(w->Timer1->disparar());
        EXPECT_EQ(texto(w, "Text_Puesto", 0), c.precio1);
        EXPECT_EQ(total(w), c.total);
    }
}

TEST_F(PantallaTF, RetiradoSeCubreYSeDescubre)
{
    configurar(QStringLiteral("mostrartf = 1"));
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado_tf = 1 WHERE carrera = 2 "
                                "AND nu_caballo = 4"));
    Form_Pant_TF *w = abrir("Form_Pant_TF2");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(retirado(w, 3));
    // The neighbouring row, horse 3, must stay uncovered, which catches a mark placed one row off.
    EXPECT_FALSE(retirado(w, 2));
    EXPECT_EQ(texto(w, "Text_Puesto", 3), QStringLiteral("10")); // the price stays
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado_tf = 0"));
    ASSERT_TRUE(w->Timer1->disparar());
    EXPECT_FALSE(retirado(w, 3));
}

TEST_F(PantallaTF, PanelDeMensajeYEstadoDeLaVenta)
{
    struct Caso
    {
        int ventaTf;
        const char *clientes;
        const char *centro;
        bool panel;
        QString mensaje;
        QString estado;
    };
    const QString Cerrado = QStringLiteral("CERRADO");
    // The panel needs venta_tf at 0 and some message: mensajeclientes comes first, mensajech is
    // used when that is empty, and with both empty no panel appears. The state label follows a
    // different rule, as it reads CERRADO for 0 and 2 alike and is empty for 1. The order matters
    // too, since the fourth case must close the panel opened by the third.
    const Caso casos[] = {
        {1, "A todos", "Del centro", false, {}, {}},
        {0, "A todos", "Del centro", true, QStringLiteral("A todos"), Cerrado},
        {0, "", "Del centro", true, QStringLiteral("Del centro"), Cerrado},
        {0, "", "", false, {}, Cerrado},
        {2, "A todos", "Del centro", false, {}, Cerrado},
    };
    Form_Pant_TF *w = abrir();
    ASSERT_NE(w, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.ventaTf << " " << c.clientes << "/" << c.centro);
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = ?, mensajeclientes = ?"),
                     {c.ventaTf, QString::fromUtf8(c.clientes)});
        cn->ejecutar(QStringLiteral("UPDATE grupos SET mensajech = ?"),
                     {QString::fromUtf8(c.centro)});
        ASSERT_TRUE(w->Timer1->disparar());
        EXPECT_EQ(panel(w), c.panel);
        // The blink timer runs exactly while the panel is shown, so it must also stop when the
        // panel goes away.
        EXPECT_EQ(w->Timer2->Enabled(), c.panel);
        if (c.panel) {
            EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Text_Mensaje"))->text(), c.mensaje);
            // The title blinks in the colours of the palette.
            ASSERT_TRUE(w->Timer2->disparar());
            const QColor color = w->Text1->palette().color(QPalette::WindowText);
            // Any of the 16 palette entries is accepted, so the check does not depend on which
            // colour a tick picks.
            bool enPaleta = false;
            for (int n = 0; n < 16; ++n)
                enPaleta = enPaleta || Form_Pant_TF::colorPaleta(n) == color;
            EXPECT_TRUE(enPaleta);
        }
        EXPECT_EQ(estado(w), c.estado);
    }
}

TEST_F(PantallaTF, ElSegundoTableroReconectaSoloCuandoSeLoPiden)
{
    Sesion &s = Sesion::actual();
    for (const char *nombre : {"Form_Pant_TF", "Form_Pant_TF2"}) {
        for (bool conx : {false, true}) {
            SCOPED_TRACE(testing::Message() << nombre << " conx_tf " << conx);
            // Has to be set before the window opens, because the request to reconnect takes effect
            // on opening.
            tablafija::Grupo_conx_tf() = conx ? QStringLiteral("10.0.0.2") : QString();
            const qint64 antes = s.Conexion_Servidor->idSesion();
            Form_Pant_TF *w = abrir(nombre);
            ASSERT_NE(w, nullptr);
            // Of the four combinations only the second board with a non-empty value may change the
            // session's connection. A changed session id is the evidence of a reconnection, once
            // on opening and once more on unloading.
            const bool debe = conx && QByteArray(nombre) == "Form_Pant_TF2";
            EXPECT_EQ(s.Conexion_Servidor->idSesion() != antes, debe);
            // Read again after opening, so that the comparison below measures the unload alone.
            const qint64 abierto = s.Conexion_Servidor->idSesion();
            w->Unload();
            EXPECT_EQ(s.Conexion_Servidor->idSesion() != abierto, debe);
            // Deferred deletions normally wait for the event loop, which does not run here.
            // Sending them now destroys a window scheduled that way before the next pass opens
            // one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// While the sale is closed with a message the window turns dark blue around the board; the
// texts of the board frame ("TOTAL A PAGAR:", the race) still stand on the board's own colour.
TEST_F(PantallaTF, ConElMensajeLosTextosDelTableroSiguenLegibles)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 0, mensajeclientes = 'X'"));
    for (const char *nombre : {"Form_Pant_TF", "Form_Pant_TF2"}) {
        SCOPED_TRACE(nombre);
        Form_Pant_TF *w = abrir(nombre);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->Timer1->disparar());
        ASSERT_TRUE(panel(w));
        // Lets pending layout and style changes take effect before the window is rendered into the
        // image.
        QApplication::processEvents();
        const QImage imagen = w->grab().toImage();
        for (const char *texto : {"Label1", "Label_Carrera"}) {
            SCOPED_TRACE(texto);
            const QLabel *l = w->findChild<QLabel *>(QLatin1String(texto));
            ASSERT_NE(l, nullptr);
            // A spot of the label's background, and the colour its text is drawn in.
            const QColor fondo = imagen.pixelColor(l->mapTo(w, QPoint(1, 1)));
            const QColor letra = l->palette().color(QPalette::WindowText);
            // qGray runs from 0 to 255. Black text on a dark blue such as (0, 0, 128) differs by
            // only 20 and fails, while black on white differs by 255 and passes.
            EXPECT_GT(std::abs(qGray(fondo.rgb()) - qGray(letra.rgb())), 100)
                << fondo.name().toStdString() << " / " << letra.name().toStdString();
        }
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
