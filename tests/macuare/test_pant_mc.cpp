#include "mc_prueba.h"

#include "core/sesion.h"
#include "macuare/form_pant_mc.h"
#include "macuare/pantallas_macuare.h"
#include "macuare/tablero_mc.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include <iterator>
#include <optional>

using macuare::AlcanceMC;
using macuare::Form_Pant_MC;
using macuare::TableroMC;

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

    // The totals table against the sum of the tickets themselves, day by day and centre by
    // centre (a row left at zero by deletes counts as none).
    void totalesCuadran()
    {
        const char *ambos =
            "SELECT fecha, grupo, SUM(j), SUM(p), SUM(c), SUM(z) FROM ("
            " SELECT fecha, grupo, monto AS j, IF(estatus IN (1, 2), monto, 0) AS p,"
            "  estatus IN (1, 2) AS c, IF(estatus IN (1, 2), monto * veces, 0) AS z"
            " FROM macuares UNION ALL"
            " SELECT fecha, grupo, -jugado, -premiado, -cuadros, -premios FROM macuares_totales"
            ") x GROUP BY fecha, grupo"
            " HAVING SUM(j) <> 0 OR SUM(p) <> 0 OR SUM(c) <> 0 OR SUM(z) <> 0";
        const odbc::Resultado r = cn->consultar(QLatin1String(ambos));
        for (const auto &f : r.filas)
            ADD_FAILURE() << f[0].aTexto().toStdString() << ' ' << f[1].aTexto().toStdString()
                          << " differs by " << f[2].aTexto().toStdString() << " / "
                          << f[3].aTexto().toStdString() << " / " << f[4].aTexto().toStdString()
                          << " / " << f[5].aTexto().toStdString();
    }

    // The newest page of the scope, the plain way.
    QStringList esperados(const QString &donde)
    {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT numero FROM macuares WHERE fecha = '2026-03-07' AND %1 "
                           "ORDER BY numero DESC LIMIT %2")
                .arg(donde)
                .arg(TableroMC::MaxFilas));
        QStringList n;
        for (const auto &f : r.filas)
            n << f[0].aTexto();
        return n;
    }

    static QStringList numeros(const QList<QStringList> &filas)
    {
        QStringList n;
        for (const QStringList &f : filas)
            n << f.front();
        return n;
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
        // The prizes are what the winners pay, each by its own multiplier (the
        // configuration's 50 counts for nothing): 100 x 7, 30 x 50 and 40 x 50.
        {"Administrador", 4, 3, "Bs 190,00", "3", "Bs 4.200,00"},
        {"Administrador Oculto", 4, 3, "Bs 190,00", "3", "Bs 4.200,00"},
        {"Socio", 3, 2, "Bs 150,00", "2", "Bs 2.200,00"},
        {"Taquilla", 2, 1, "Bs 120,00", "1", "Bs 700,00"},
        {"Gerente", 2, 1, "Bs 120,00", "1", "Bs 700,00"},
        {"Supervisor", 2, 1, "Bs 120,00", "1", "Bs 700,00"},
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
    QFrame *marco = w->findChild<QFrame *>(QStringLiteral("Frame_principal"));
    ASSERT_EQ(marco->childAt(QPoint(3, marco->height() / 2)), nullptr);
    QTest::mouseClick(marco, Qt::LeftButton, {}, QPoint(3, marco->height() / 2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pantallas::existente(QStringLiteral("Form_Pant_MC")));
}

TEST_F(PantallaMC, LosTotalesSiguenCadaCambioDeLosBoletos)
{
    const QDate ayer(2026, 3, 6);
    const qint64 a = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 100);
    const qint64 b2 = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 2, 20, 1);
    const qint64 c = macuare(QStringLiteral("taq2"), QStringLiteral("CH2"), 3, 30, 2, 1);
    macuare(QStringLiteral("taq3"), QStringLiteral("CH3"), 4, 40, 1, 0, 0, ayer);
    totalesCuadran();

    // Processing, payment, a correction of the stake, a ticket moved to another centre, a
    // winner taken back, a deletion and a change that touches nothing the totals count.
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 1 WHERE numero = ?"), {a});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 2, cobrado = 1000 "
                                "WHERE numero = ?"), {b2});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET monto = 35 WHERE numero = ?"), {c});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET veces = 80 WHERE numero = ?"), {c});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET grupo = 'CH3' WHERE numero = ?"), {c});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 0 WHERE fecha = ?"), {ayer});
    cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE numero = ?"), {a});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET confirmacion = 1, nombre = 'X'"));
    totalesCuadran();

    // A set-based change of many tickets at once, then a rolled back one.
    for (int i = 0; i < 30; ++i)
        macuare(QStringLiteral("taq1"), QString::fromLatin1(i % 2 ? "CH1" : "CH2"), 10 + i, 1 + i);
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 1 WHERE monto < 12"));
    {
        odbc::Transaccion t(*cn);
        cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE grupo = 'CH2'"));
    }
    totalesCuadran();

    // The board's figures come from the totals.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET veces = 10"));
    const TableroMC t = TableroMC::leer(*cn, AlcanceMC::deNivel(QStringLiteral("Administrador"),
                                                                 {}, {}));
    const odbc::Resultado s = cn->consultar(QStringLiteral(
        "SELECT SUM(monto), SUM(IF(estatus IN (1, 2), monto * veces, 0)), "
        "SUM(estatus IN (1, 2)) FROM macuares WHERE fecha = '2026-03-07'"));
    EXPECT_EQ(t.jugado, s.filas[0][0].aDecimal());
    EXPECT_EQ(t.premios, s.filas[0][1].aDecimal());
    EXPECT_EQ(t.cuadros, s.filas[0][2].aEntero());
}

TEST_F(PantallaMC, CadaAlcanceMuestraSusBoletosMasNuevos)
{
    // More tickets than a page, in three centres, winners and paid ones scattered, and a page
    // of the day before that no list may show.
    for (int i = 0; i < 260; ++i) {
        const QString grupo = QStringLiteral("CH%1").arg(1 + i % 3);
        macuare(QStringLiteral("taq1"), grupo, i, 1 + i % 7, i % 5 == 0 ? 1 : i % 7 == 0 ? 2 : 0);
    }
    for (int i = 0; i < 210; ++i)
        macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), i, 5, 1, 0, 0, QDate(2026, 3, 6));

    struct Caso
    {
        const char *nivel;
        QString donde;
    };
    const Caso casos[] = {
        {"Administrador", QStringLiteral("1")},
        {"Socio", QStringLiteral("grupo IN ('CH1', 'CH2')")},
        {"Taquilla", QStringLiteral("grupo = 'CH1'")},
    };
    // Then, as the board refreshes, each read bounded by the one before: new tickets, an old
    // ticket that wins and a new winner that stops winning, and last so many tickets cancelled
    // that the bounded lists fall short of a page and are read again whole.
    const char *cambios[] = {
        "",
        "INSERT INTO macuares (v1, monto, fecha, taquilla, grupo, estatus) "
        "SELECT 1, 3, '2026-03-07', 'taq1', CONCAT('CH', 1 + seq % 3), IF(seq % 4 = 0, 1, 0) "
        "FROM seq_1_to_40",
        "UPDATE macuares SET estatus = IF(estatus = 0, 1, 0) WHERE numero IN "
        "((SELECT MIN(numero) FROM macuares WHERE fecha = '2026-03-07'), "
        "(SELECT MAX(numero) FROM macuares WHERE estatus = 1))",
        "DELETE FROM macuares WHERE fecha = '2026-03-07' AND numero > 120",
    };
    std::optional<TableroMC> anteriores[std::size(casos)];
    for (const char *cambio : cambios) {
        SCOPED_TRACE(cambio);
        if (*cambio)
            cn->ejecutar(QLatin1String(cambio));
        for (size_t i = 0; i < std::size(casos); ++i) {
            const Caso &c = casos[i];
            SCOPED_TRACE(c.nivel);
            std::optional<TableroMC> &anterior = anteriores[i];
            anterior = TableroMC::leer(
                *cn,
                AlcanceMC::deNivel(QString::fromLatin1(c.nivel), QStringLiteral("CH1"),
                                   QStringLiteral("Grupo Este")),
                anterior ? &*anterior : nullptr);
            EXPECT_EQ(numeros(anterior->boletos), esperados(c.donde));
            EXPECT_EQ(numeros(anterior->ganadores),
                      esperados(c.donde + QStringLiteral(" AND estatus IN (1, 2)")));
            ASSERT_FALSE(anterior->boletos.isEmpty());
            EXPECT_EQ(anterior->boletos.front().size(), TableroMC::Columnas);
        }
    }

    // A subgroup without centres shows nothing.
    const TableroMC vacio = TableroMC::leer(
        *cn, AlcanceMC::deNivel(QStringLiteral("Socio"), {}, QStringLiteral("Nadie")));
    EXPECT_TRUE(vacio.boletos.isEmpty());
    EXPECT_TRUE(vacio.ganadores.isEmpty());
    EXPECT_EQ(vacio.jugado, Decimal(0));
}

// The board faces the room: no cell shows a code that alone pays a ticket, nor the number it
// is made of; a player finds his ticket by its last digits, his name and his picks.
TEST_F(PantallaMC, ElTableroOcultaLosCodigosQuePaganUnBoleto)
{
    struct Caso
    {
        const char *codigo;
        const char *publico;
    };
    const Caso casos[] = {
        {"50307123456", "********456"}, {"5030712345", "********45"}, {"503071234", "*******34"},
        {"5030712", "******2"},         {"503071", "******"},         {"", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(macuare::codigoPublico(QLatin1String(c.codigo)), QLatin1String(c.publico));

    // A winner sold without a name (its name is its code) and one with a name, with numbers
    // long enough to show some digits.
    cn->ejecutar(QStringLiteral("INSERT INTO macuares (numero, fecha) VALUES (123455, "
                                "'2026-03-01')"));
    const qint64 sinNombre = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 1);
    const qint64 conNombre = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 2, 10);
    cn->ejecutar(QStringLiteral("UPDATE macuares SET nombre = 'PEDRO' WHERE numero = ?"),
                 {conNombre});
    Form_Pant_MC *w = abrir(QStringLiteral("Taquilla"));
    ASSERT_NE(w, nullptr);
    for (const char *nombre : {"DataGrid1", "DataGrid2"}) {
        SCOPED_TRACE(nombre);
        const auto *g = w->findChild<QTableWidget *>(QLatin1String(nombre));
        ASSERT_GT(g->rowCount(), 0);
        for (int f = 0; f < g->rowCount(); ++f) {
            for (int c = 0; c < g->columnCount(); ++c) {
                const QString t = g->item(f, c)->text();
                for (qint64 n : {sinNombre, conNombre}) {
                    EXPECT_FALSE(t.contains(codigo(n))) << t.toStdString();
                    EXPECT_NE(t, QString::number(n));
                }
            }
        }
    }
    const auto *g = w->findChild<QTableWidget *>(QStringLiteral("DataGrid1"));
    // Newest first: the one with a name, then the one without.
    const QString fin = QString::number(sinNombre).right(3);
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("********") + fin);
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("********") + fin);
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("***") + fin);
    EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(g->item(0, 2)->text(),
              QStringLiteral("********") + QString::number(conNombre).right(3));
}
