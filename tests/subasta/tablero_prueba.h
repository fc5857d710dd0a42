#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"

#include "core/comandos.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "subasta/form_subasta.h"
#include "subasta/liquidacion.h"
#include "subasta/pantallas_subasta.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <chrono>
#include <functional>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>
#include <tuple>
#include <vector>
#include <ostream>

// After "jose" was copied into the buyer cell `copia` (the next tanda's), takes that cell through
// the Enter of its price `precio` and types `nuevo` over it: the copy shows from its start until
// its cell takes the focus, is selected then, the name typed replaces it and Enter keeps it when
// nothing is typed. Returns the name the cell ends with.
inline QString escribirSobreElCompradorCopiado(TextBox *copia, TextBox *precio, const char *nuevo)
{
    EXPECT_FALSE(copia->hasSelectedText());
    EXPECT_EQ(copia->cursorPosition(), 0);
    precio->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(precio, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), copia);
    EXPECT_EQ(copia->text(), QStringLiteral("jose"));
    EXPECT_EQ(copia->selectedText(), QStringLiteral("jose"));
    EXPECT_EQ(copia->cursorPosition(), 0);
    QTest::keyClicks(copia, QString::fromLatin1(nuevo));
    QTest::keyClick(copia, Qt::Key_Return);
    const QString esperado = *nuevo ? QString::fromLatin1(nuevo) : QStringLiteral("jose");
    EXPECT_EQ(copia->text(), esperado);
    return esperado;
}

// The raw ticket printer's line ending, the feed and cut that end a settlement sheet, and
// text lines in their raw form.
inline const QByteArray Fin("\x1b\x19\r\n", 4);
inline const QByteArray FinHoja =
    QByteArray("\x1b" "d\x01\r\n", 5) + QByteArray("\x1b" "m\r\n", 4);

inline QByteArray lineas(const QStringList &textos)
{
    QByteArray b;
    for (const QString &t : textos)
        b += texto1252::codificar(t) + Fin;
    return b;
}

// Every board design: its screen and the centre's `subastas` that opens it, for the tests
// that run on each board.
struct CasoTablero
{
    const char *pantalla;
    int subastas;
};

inline void PrintTo(const CasoTablero &c, std::ostream *os)
{
    *os << c.pantalla;
}

inline const CasoTablero CasosTableros[] = {
    {"Form_Subasta_2T", 2},  {"Form_Subasta_2T_800", 2}, {"Form_Subasta_3T", 3},
    {"Form_Subasta_4T", 4},  {"Form_Subasta_5T", 5},     {"Form_SubastaINT_2T", 10},
};

// A test's name for its board: the screen's name without "Form_Subasta".
inline std::string nombreTablero(const ::testing::TestParamInfo<CasoTablero> &i)
{
    std::string n = std::string(i.param.pantalla).substr(12);
    if (n.front() == '_')
        n.erase(0, 1);
    return n;
}

inline QColor fondo(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// The centre CH1 ("Centro Uno") with two-table auctions, commission 10 % and the tanda
// deductions 100, 0, 50 and 0; operating date 2026-12-05, current race 3 open for auction with
// nine horses; the auctioneer rem1 (level "Remate") logged in.
class TableroPrueba : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = QDate(2026, 12, 5), .carrera = 3});
        b->centro({.grupo = QStringLiteral("CH1"),
                   .ch = QStringLiteral("Centro Uno"),
                   .subastas = 2,
                   .otras = {{QStringLiteral("por_remate"), 10},
                             {QStringLiteral("tablaz1"), 100},
                             {QStringLiteral("tablaz3"), 50}}});
        b->hipodromo({.hipodromo = QStringLiteral("La Rinconada"), .id_hipodromo = 1});
        b->carrera({.carrera = 3, .caballos = 9});
        Sesion::reiniciar();
        comandos::parametrosRemate() = {};
        subasta::olvidarEstadosTablero();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("rem1");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_ch = QStringLiteral("Centro Uno");
        s.Sesion_nivel = QStringLiteral("Remate");
        s.Conectar_Servidor();
        guion = &DialogosGuion::instalar();
        registrarPantallasSubasta();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        subasta::olvidarEstadosTablero();
        Sesion::reiniciar();
        PruebaBD::TearDown();
    }

    void centro(const QString &columna, const odbc::Valor &valor)
    {
        cn->ejecutar(QStringLiteral("UPDATE grupos SET %1 = ? WHERE grupo = 'CH1'")
                         .arg(odbc::Conexion::citar(columna)),
                     {valor});
    }

    // The board, open and active (its cells get the focus only then).
    subasta::Form_Subasta *abrir(const QString &pantalla = QStringLiteral("Form_Subasta_2T"))
    {
        auto *w = qobject_cast<subasta::Form_Subasta *>(pantallas::mostrar(pantalla));
        EXPECT_NE(w, nullptr);
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // The board of a design, its centre set to run it.
    subasta::Form_Subasta *abrir(const CasoTablero &c)
    {
        centro(QStringLiteral("subastas"), c.subastas);
        return abrir(QString::fromLatin1(c.pantalla));
    }

    // The race administration's "Procesar Remate" of a race on its winner, as its button runs
    // it, for every centre, CH1 being of kind `subastas` (`rematetam` for the two-table kind):
    // the house amounts set to 9 first, so that what it writes shows.
    void procesarRemate(int carrera, int ganador, int subastas, int rematetam = 0)
    {
        centro(QStringLiteral("subastas"), subastas);
        centro(QStringLiteral("rematetam"), rematetam);
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET monto_casa = 9, monto_casa2 = 9 "
                                    "WHERE carrera = ?"),
                     {carrera});
        subasta::PeticionLiquidacion p;
        p.fecha = QDate(2026, 12, 5);
        p.carrera = carrera;
        p.ganador = ganador;
        p.version = 40004;
        odbc::enTransaccion(*cn, [&] { subasta::Liquidar_Remate(*cn, p); });
    }

    // Sets columns of a horse's auction row of the race.
    void fila(int nuCaballo, const QString &asignaciones, int carrera = 3)
    {
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET %1 WHERE nu_caballo = ? "
                                    "AND carrera = ?")
                         .arg(asignaciones),
                     {nuCaballo, carrera});
    }

    // A click (or double click) on a row's number, delivered at once: whether a single click
    // was pending (a double click leaves none).
    bool pulsarNumero(QWidget *w, int fila, bool doble = false)
    {
        QLabel *numero = etiqueta(w, QStringLiteral("Label_numero(%1)").arg(fila));
        auto *pulsable = numero ? numero->findChild<Pulsable *>() : nullptr;
        EXPECT_NE(pulsable, nullptr);
        if (!pulsable)
            return false;
        if (doble)
            QTest::mouseDClick(numero, Qt::LeftButton);
        else
            QTest::mouseClick(numero, Qt::LeftButton);
        return pulsable->dispararClicPendiente();
    }

    TextBox *caja(QWidget *w, const QString &nombre, int i = -1)
    {
        const QString n = i < 0 ? nombre : QStringLiteral("%1(%2)").arg(nombre).arg(i);
        auto *c = w->findChild<TextBox *>(n);
        EXPECT_NE(c, nullptr) << n.toStdString();
        return c;
    }

    QLabel *etiqueta(QWidget *w, const QString &nombre)
    {
        auto *l = w->findChild<QLabel *>(nombre);
        EXPECT_NE(l, nullptr) << nombre.toStdString();
        return l;
    }

    // Types a text into a cell and leaves it (Tab), as the auctioneer does.
    void escribir(TextBox *c, const QString &texto)
    {
        c->setFocus(Qt::MouseFocusReason);
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Delete);
        QTest::keyClicks(c, texto);
    }

    void salir(TextBox *c) { QTest::keyClick(c, Qt::Key_Tab); }

    // Fires a timer of the board at once.
    void disparar(QWidget *w, const char *timer)
    {
        auto *t = w->findChild<Temporizador *>(QString::fromLatin1(timer));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->disparar());
    }

    // Chooses a menu entry of the board.
    void menu(QWidget *w, const char *nombre)
    {
        auto *a = w->findChild<QAction *>(QString::fromLatin1(nombre));
        ASSERT_NE(a, nullptr) << nombre;
        a->trigger();
    }

    // A design's menus: the bar's captions, each entry's caption and shortcut, and the common
    // board's commands the design leaves out (off the board, without their keys).
    using Entrada = std::tuple<const char *, QString, QKeySequence>;
    void revisarMenus(QWidget *w, const QStringList &barra, const std::vector<Entrada> &entradas,
                      std::initializer_list<const char *> ajenos)
    {
        for (const auto &[nombre, caption, tecla] : entradas) {
            auto *a = w->findChild<QAction *>(QLatin1String(nombre));
            ASSERT_NE(a, nullptr) << nombre;
            EXPECT_EQ(a->text(), caption) << nombre;
            EXPECT_EQ(a->shortcut(), tecla) << nombre;
        }
        QStringList menus;
        for (QAction *a : w->findChild<QMenuBar *>()->actions())
            menus << a->text();
        EXPECT_EQ(menus, barra);
        for (const char *ajeno : ajenos) {
            auto *a = w->findChild<QAction *>(QLatin1String(ajeno));
            EXPECT_TRUE(!a || (!a->isEnabled() && !w->actions().contains(a))) << ajeno;
        }
    }

    // The board's pool boxes after F5 ("Actualizar").
    QStringList pozosTablero(QWidget *w, int tandas)
    {
        menu(w, "actualizar");
        QStringList p;
        for (int n = 1; n <= tandas; ++n)
            p << caja(w, QStringLiteral("text_total_t%1").arg(n))->text();
        return p;
    }

    // A column of the race's auction rows of CH1, in grid order.
    QStringList columna(const QString &nombre, int carrera = 3)
    {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT %1 FROM carreras_remate WHERE ch = 'CH1' AND carrera = ? "
                           "ORDER BY id_carrera")
                .arg(odbc::Conexion::citar(nombre)),
            {carrera});
        QStringList v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v;
    }

    // The distinct values of a column of the race's rows.
    QSet<QString> valores(const QString &nombre, int carrera = 3)
    {
        const QStringList v = columna(nombre, carrera);
        return QSet<QString>(v.begin(), v.end());
    }

    // Every column of the auction rows (of one day only when given), to compare before and
    // after.
    QString instantanea(const QDate &fecha = {})
    {
        const odbc::Resultado r =
            fecha.isValid()
                ? cn->consultar(QStringLiteral("SELECT * FROM carreras_remate WHERE fecha = ? "
                                               "ORDER BY id_carrera"),
                                {odbc::Valor(fecha)})
                : cn->consultar(QStringLiteral("SELECT * FROM carreras_remate "
                                               "ORDER BY id_carrera"));
        QString t;
        for (const auto &f : r.filas) {
            for (const auto &v : f)
                t += v.aTexto() + u'|';
            t += u'\n';
        }
        return t;
    }

    // Another board writes `sentencias` in one transaction it holds open for 300 ms; `accion`
    // runs meanwhile, so a settlement in it must wait for the board's rows.
    void mientrasOtraPizarraEscribe(const QStringList &sentencias,
                                    const std::function<void()> &accion)
    {
        odbc::ConexionPtr pizarra = otraConexion();
        std::binary_semaphore escrito(0);
        std::thread t([&] {
            odbc::Transaccion tx(*pizarra);
            for (const QString &sql : sentencias)
                pizarra->ejecutar(sql);
            escrito.release();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            tx.confirmar();
        });
        escrito.acquire();
        accion();
        t.join();
    }

    std::unique_ptr<Constructores> b;
    DialogosGuion *guion = nullptr;
};

// The same board with the ticket printer on port "LPT1:" recording its jobs, and the clock at
// 2026-12-05 10:30: for the board's printouts.
class ImpresorasPrueba : public TableroPrueba
{
protected:
    void SetUp() override
    {
        TableroPrueba::SetUp();
        impresoras = &impresion::ServicioRegistro::instalar();
        impresoras->instaladas = {QStringLiteral("TICKETERA")};
        impresoras->predeterminadaActual = QStringLiteral("TICKETERA");
        CanalImpresion::reiniciar();
        CanalImpresion::actual().Impresion_activa = 1;
        CanalImpresion::actual().Impresion_puerto = QStringLiteral("LPT1:");
        reloj::fijar(QDateTime(QDate(2026, 12, 5), QTime(10, 30, 0)));
    }

    void TearDown() override
    {
        reloj::fijar({});
        CanalImpresion::reiniciar();
        TableroPrueba::TearDown();
    }

    void pulsar(QWidget *w, const char *nombre)
    {
        auto *b = w->findChild<QPushButton *>(QLatin1String(nombre));
        ASSERT_NE(b, nullptr) << nombre;
        b->click();
    }

    // The lines of every page a button of the board prints on the graphical port, and those
    // of `esperadas` missing from them.
    QStringList paginasDe(QWidget *w, const char *boton)
    {
        impresoras->limpiar();
        pulsar(w, boton);
        QStringList l;
        for (const auto &p : impresoras->paginas)
            l += p.lineas();
        return l;
    }
    static QStringList faltan(const QStringList &lineas, const QStringList &esperadas)
    {
        QStringList f;
        for (const QString &e : esperadas) {
            if (!lineas.contains(e))
                f << e;
        }
        return f;
    }
    // The lines the board's print icon prints on the graphical port.
    QStringList paginasDelIcono(QWidget *w)
    {
        impresoras->limpiar();
        emit w->findChild<QWidget *>(QStringLiteral("Image3"))->findChild<Pulsable *>()->Click();
        return impresoras->paginas.value(0).lineas();
    }
    // One race through the routes of a board: what each route shows or prints holds the
    // lines expected of it.
    struct RutaCarrera
    {
        const char *nombre;
        std::function<QStringList()> lineas;
        QStringList esperadas;
    };
    void revisarRutas(const std::vector<RutaCarrera> &rutas)
    {
        for (const RutaCarrera &r : rutas) {
            SCOPED_TRACE(r.nombre);
            const QStringList l = r.lineas();
            EXPECT_EQ(faltan(l, r.esperadas), QStringList()) << l.join(u'\n').toStdString();
        }
    }
    // The board's pool boxes of its first `tandas` tandas, its pot and its total, each after
    // its box's name.
    QStringList cajasDelTablero(QWidget *w, int tandas)
    {
        QStringList l;
        for (int k = 1; k <= tandas; ++k)
            l << QStringLiteral("T%1 %2").arg(k).arg(
                caja(w, QStringLiteral("text_total_t%1").arg(k))->text());
        for (const char *c : {"Text_Pote", "Text_TotalTabla"})
            l << QLatin1String(c) + u' ' + caja(w, QLatin1String(c))->text();
        return l;
    }

    // The raw lines of the last job, control bytes left out.
    QStringList papel()
    {
        if (impresoras->trabajos.isEmpty())
            return {};
        QString t = texto1252::decodificar(impresoras->trabajos.last().bytes);
        t.remove(QChar(0x1b)).remove(QChar(0x19));
        return t.split(QStringLiteral("\r\n"));
    }

    // The `tandas` lines under "MONTO A REPARTIR" of the last job (none when it has none).
    QStringList montoARepartir(int tandas)
    {
        const QStringList p = papel();
        const qsizetype i = p.indexOf(QStringLiteral("MONTO A REPARTIR"));
        return i < 0 ? QStringList() : p.mid(i + 1, tandas);
    }

    // The lines "T1 : " .. of pools in the system's currency.
    static QStringList lineasTandas(const QStringList &pozos)
    {
        QStringList l;
        for (qsizetype n = 0; n < pozos.size(); ++n)
            l << QStringLiteral("T%1 : ").arg(n + 1)
                     + regional::moneda(Decimal::desdeTexto(pozos[n]).value());
        return l;
    }

    // The distinct values of an expression over race 3's rows of CH1, joined by '|': one
    // value when every row holds the same.
    QString distintos(const QString &expresion)
    {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT DISTINCT %1 FROM carreras_remate WHERE ch = 'CH1' "
                           "AND carrera = 3")
                .arg(expresion));
        QStringList v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v.join(u'|');
    }

    // monto_casa:pote:monto_casa2:pote2 of a race, one text when every row holds the same.
    QString montos(int carrera = 3)
    {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT DISTINCT CONCAT_WS(':', monto_casa + 0e0, pote + 0e0, "
                           "monto_casa2 + 0e0, pote2 + 0e0) FROM carreras_remate "
                           "WHERE ch = 'CH1' AND carrera = ?"),
            {carrera});
        QStringList v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v.join(u'|');
    }

    impresion::ServicioRegistro *impresoras = nullptr;
};
