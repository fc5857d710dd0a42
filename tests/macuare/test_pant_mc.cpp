#include "mc_prueba.h"

#include "core/sesion.h"
#include "macuare/form_pant_mc.h"
#include "macuare/pantallas_macuare.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

using macuare::Form_Pant_MC;

// The Macuare board over three centres: CH1 and CH2 of the subgroup "Grupo Este", CH3 alone.
class PantallaMC : public MacuarePrueba
{
protected:
    void SetUp() override
    {
        MacuarePrueba::SetUp();
        b->subgrupo({.subgrupo = QStringLiteral("SG1"), .nombre = QStringLiteral("Grupo Este")});
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'SG1'"));
        b->centro({.grupo = QStringLiteral("CH2"), .subgrupo = QStringLiteral("SG1")});
        b->centro({.grupo = QStringLiteral("CH3")});
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET veces = 50"));
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("taq1");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Sesion_subgrupo_nombre = QStringLiteral("Grupo Este");
        s.Conectar_Servidor();
        registrarPantallasMacuare();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::reiniciar();
        MacuarePrueba::TearDown();
    }

    Form_Pant_MC *abrir(const QString &nivel)
    {
        Sesion::actual().Sesion_nivel = nivel;
        return qobject_cast<Form_Pant_MC *>(pantallas::mostrar(QStringLiteral("Form_Pant_MC")));
    }

    static QString texto(Form_Pant_MC *w, const char *nombre)
    {
        return w->findChild<QLabel *>(QLatin1String(nombre))->text();
    }
    static int filas(Form_Pant_MC *w, const char *grilla)
    {
        return w->findChild<QTableWidget *>(QLatin1String(grilla))->rowCount();
    }
};

TEST_F(PantallaMC, ListasYTotalesDeCadaAlcance)
{
    // stake, centre, status: CH1 100 winning with its own multiplier 7, CH1 20, CH2 30 paid,
    // CH3 40 winning, and one of CH1 from the day before.
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 100, 1, 0, 0, QDate(2026, 3, 7), 7);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 2, 20);
    macuare(QStringLiteral("taq2"), QStringLiteral("CH2"), 3, 30, 2, 1);
    macuare(QStringLiteral("taq3"), QStringLiteral("CH3"), 4, 40, 1);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 5, 500, 1, 0, 0, QDate(2026, 3, 6));
    struct Caso
    {
        const char *nivel;
        int boletos;
        int ganadores;
        QString jugado;
        QString cuadros;
        QString premios;
    };
    const Caso casos[] = {
        {"Administrador", 4, 3, "Bs 190,00", "3", "Bs 8.500,00"},
        {"Administrador Oculto", 4, 3, "Bs 190,00", "3", "Bs 8.500,00"},
        {"Socio", 3, 2, "Bs 150,00", "2", "Bs 6.500,00"},
        {"Taquilla", 2, 1, "Bs 120,00", "1", "Bs 5.000,00"},
        {"Gerente", 2, 1, "Bs 120,00", "1", "Bs 5.000,00"},
        {"Supervisor", 2, 1, "Bs 120,00", "1", "Bs 5.000,00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nivel);
        Form_Pant_MC *w = abrir(QString::fromLatin1(c.nivel));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(filas(w, "DataGrid1"), c.boletos);
        EXPECT_EQ(filas(w, "DataGrid2"), c.ganadores);
        EXPECT_EQ(texto(w, "Label_premio"), c.jugado);
        EXPECT_EQ(texto(w, "Label_cant_cuadros"), c.cuadros);
        EXPECT_EQ(texto(w, "Label_premios"), c.premios);
        EXPECT_EQ(texto(w, "Label_Barner"),
                  QStringLiteral("CENTRO HÍPICO Centro Uno ::.. MACUARE ..::"));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PantallaMC, DiaSinBoletosYVentaCerrada)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 0"));
    Form_Pant_MC *w = abrir(QStringLiteral("Taquilla"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(filas(w, "DataGrid1"), 0);
    EXPECT_EQ(filas(w, "DataGrid2"), 0);
    EXPECT_EQ(texto(w, "Label_premio"), QStringLiteral("Bs 0,00"));
    EXPECT_EQ(texto(w, "Label_premios"), QStringLiteral("Bs 0,00"));
    EXPECT_EQ(texto(w, "Label_cant_cuadros"), QStringLiteral("0"));
    EXPECT_EQ(texto(w, "Label_estado"), QStringLiteral("CERRADO"));
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 1"));
    ASSERT_TRUE(w->Timer1->disparar());
    EXPECT_EQ(texto(w, "Label_estado"), QString());
}

TEST_F(PantallaMC, PausaYReanudacionConElCuadroDeEstado)
{
    Form_Pant_MC *w = abrir(QStringLiteral("Taquilla"));
    ASSERT_NE(w, nullptr);
    QWidget *cuadro = w->findChild<QFrame *>(QStringLiteral("Frame2"));
    QTest::mouseClick(cuadro, Qt::LeftButton);
    // The click counts once no double click followed it.
    ASSERT_TRUE(cuadro->findChild<Pulsable *>()->dispararClicPendiente());
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_EQ(cuadro->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(pantallas::existente(QStringLiteral("Form_Pant_MC"))); // not closed
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 2, 20);
    EXPECT_FALSE(w->Timer1->disparar());
    EXPECT_EQ(filas(w, "DataGrid1"), 0);
    QTest::mouseDClick(cuadro, Qt::LeftButton);
    EXPECT_TRUE(w->Timer1->Enabled());
    EXPECT_EQ(cuadro->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(filas(w, "DataGrid1"), 1);

    // A click on a list does not close the board; one on the main frame does.
    QTest::mouseClick(w->findChild<QTableWidget *>(QStringLiteral("DataGrid1"))->viewport(),
                      Qt::LeftButton);
    EXPECT_TRUE(pantallas::existente(QStringLiteral("Form_Pant_MC")));
    QTest::mouseClick(w->findChild<QFrame *>(QStringLiteral("Frame_principal")), Qt::LeftButton,
                      {}, QPoint(400, 665));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pantallas::existente(QStringLiteral("Form_Pant_MC")));
}
