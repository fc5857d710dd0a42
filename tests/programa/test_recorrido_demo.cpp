// The demo day a new user starts with, walked through the main menu by each of its users: every
// entry the user's level reaches opens its screen as the program's own account, without a
// database refusal or an error box. A missing grant shows here even when each screen's own
// tests pass with fixtures of their own. The demo day also sells each of the four bet kinds.

#include "demo_prueba.h"

#include "ganadores/venta.h"
#include "macuare/venta.h"
#include "subasta/diseno_tablero.h"
#include "subasta/tablero.h"
#include "tablafija/tablero_publico.h"
#include "tablafija/venta_tf.h"
#include "plataforma/regional.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

#include <map>

namespace {

// The entries a walk does not open: they end the session, leave the program or delete this
// PC's local report database.
const QStringList kNoSeAbren = {QStringLiteral("cerrar_menu"), QStringLiteral("salir_menu2"),
                                QStringLiteral("bdlocalmenu"), QStringLiteral("Toolbar1(7)")};

// Entries the menu shows to a level whose own access check then refuses it, as the access
// table of that entry says.
const QStringList kRechazosPrevistos = {QStringLiteral("admintf1 resgrupos_menu")};

class RecorridoDemo : public DemoBD
{};

} // namespace

TEST_F(RecorridoDemo, EveryDemoUserOpensEveryEntryOfHisMenus)
{
    const QStringList usuarios = {QStringLiteral("admin"),     QStringLiteral("admintf1"),
                                  QStringLiteral("gerente1"),  QStringLiteral("socio1"),
                                  QStringLiteral("subasta1"),  QStringLiteral("tablafija1"),
                                  QStringLiteral("taquilla1")};
    for (const QString &u : usuarios) {
        SCOPED_TRACE(u.toStdString());
        entrar(u);
        dlg().limpiar();
        Form_MenuPrincipal *m = abrirMenu(s.Sesion_nivel);
        ASSERT_NE(m, nullptr);
        QApplication::processEvents();
        QList<QAction *> entradas = alcanzables(m);
        entradas.removeIf([](QAction *a) { return kNoSeAbren.contains(a->objectName()); });
        EXPECT_FALSE(entradas.isEmpty());
        QStringList fallas;
        for (const auto &c : dlg().cajas()) {
            if (esFalla(c))
                fallas << QStringLiteral("(al abrir el menú) ") + c.texto;
        }
        for (QAction *a : entradas) {
            const QString nombre = a->objectName();
            dlg().limpiar();
            a->trigger();
            QApplication::processEvents();
            const bool abrio = pantallas::abiertas().size() > 1;
            if (kRechazosPrevistos.contains(u + u' ' + nombre)) {
                EXPECT_FALSE(abrio) << nombre.toStdString();
                EXPECT_EQ(dlg().mensajes(),
                          QStringList{QStringLiteral(" Usted no posee acceso a esta parte del "
                                                     "sistema")});
            } else {
                for (const auto &c : dlg().cajas()) {
                    if (esFalla(c))
                        fallas << nombre + QStringLiteral(": ") + c.texto;
                }
                if (!abrio)
                    fallas << nombre + QStringLiteral(": no abrió ninguna pantalla (")
                                  + dlg().mensajes().join(QStringLiteral(" | ")) + u')';
            }
            cerrarLoDemas(m);
        }
        EXPECT_TRUE(fallas.isEmpty()) << fallas.join(QStringLiteral("\n")).toStdString();
        salir();
    }
}

// One ticket of each bet kind, sold by the demo users through the sales services as the
// program's own account, each recorded: every Macuare leg finds its race on the card, and the
// Tabla Fija boards advertise what a winning table is paid.
TEST_F(RecorridoDemo, EveryBetKindSellsOnTheDemoDay)
{
    const auto config = cn->consultar(QStringLiteral("SELECT fecha, carrera, id_hipodromo, "
                                                     "valortablafija FROM configuracion"));
    ASSERT_EQ(config.filas.size(), 1u);
    const QDate hoy = config.filas[0][0].aFecha();
    const QString carrera = config.filas[0][1].aTexto();

    entrar(QStringLiteral("taquilla1"));
    ganadores::Jugada jugada;
    jugada.caballo = QStringLiteral("3");
    jugada.monto = QStringLiteral("2");
    jugada.hipodromo = int(config.filas[0][2].aEntero());
    ganadores::VentaGanadores ganadores(cn, ganadores::ContextoVenta::deSesion());
    const ganadores::ResultadoVenta g = ganadores.vender(jugada);
    EXPECT_EQ(g.tipo, ganadores::ResultadoVenta::Tipo::Vendido)
        << g.rechazo.texto.toStdString() << g.detalle.toStdString();
    // The horse's limit (1000) holds: what goes beyond it is not sold.
    jugada.monto = QStringLiteral("999");
    const ganadores::ResultadoVenta mas = ganadores.vender(jugada);
    EXPECT_EQ(mas.tipo, ganadores::ResultadoVenta::Tipo::Rechazado);
    EXPECT_TRUE(mas.rechazo.texto.contains(QStringLiteral("998")))
        << mas.rechazo.texto.toStdString();

    const auto centro = macuare::CentroMacuare::leer(*cn, s.Sesion_grupo);
    ASSERT_TRUE(centro.has_value());
    QStringList patas;
    for (int pata = 1; pata <= centro->patas(); ++pata) {
        EXPECT_EQ(macuare::verificarPata(*cn, hoy, centro->patas(), pata, pata),
                  macuare::EstadoPata::Aceptada)
            << pata;
        patas << QString::number(pata);
    }
    macuare::VentaMacuare macuare(cn, s.Sesion_usuario, s.Sesion_grupo, *centro);
    const macuare::ResultadoVentaMC m =
        macuare.vender({patas, QStringLiteral("10"), QStringLiteral("Cliente")});
    EXPECT_EQ(m.tipo, macuare::ResultadoVentaMC::Tipo::Vendido)
        << m.rechazo.texto.toStdString() << m.detalle.toStdString();

    entrar(QStringLiteral("tablafija1"));
    tablafija::VentaTablaFija tablaFija(*cn, tablafija::ContextoVentaTF::deSesion());
    const tablafija::JugadaTF tablas{QStringLiteral("2"), QStringLiteral("1"), carrera, {}};
    ASSERT_EQ(tablaFija.verificar(tablas).tipo, tablafija::ResultadoVentaTF::Tipo::Valido);
    EXPECT_EQ(tablaFija.registrar(tablas).tipo, tablafija::ResultadoVentaTF::Tipo::Vendido);
    EXPECT_EQ(tablafija::TableroPublico::leer(*cn, s.Sesion_grupo).total,
              regional::texto(config.filas[0][3].aDecimal()));

    entrar(QStringLiteral("subasta1"));
    subasta::TableroRemate tablero(subasta::diseno2T());
    tablero.cuadrar();
    const subasta::Carga carga = tablero.cargar(0);
    ASSERT_TRUE(carga.ok);
    ASSERT_FALSE(carga.filas.empty());
    EXPECT_TRUE(tablero.escribirPrecio(carga.filas[0].id, 0, Decimal(50)));
    EXPECT_TRUE(tablero.escribirComprador(carga.filas[0].id, 0, QStringLiteral("PEDRO")));

    for (const char *tabla : {"ma_principal", "macuares", "tablafija"}) {
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fecha = ?")
                                  .arg(QLatin1String(tabla)),
                              {hoy})
                      .aEntero(),
                  1)
            << tabla;
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras_remate "
                                         "WHERE tabla1 = 50 AND mesa1 = 'PEDRO'"))
                  .aEntero(),
              1);
}

// The sale windows' keys to each other open only a sale window that the user's main window
// offers him: admintf1 and tablafija1 sell Tabla Fija only, whatever key they press.
TEST_F(RecorridoDemo, TheSaleWindowsKeysOpenOnlyWhatTheMainWindowOffers)
{
    // The main window's entries that open each sale window, and each window's keys.
    const std::map<QString, QStringList> entradas = {
        {QStringLiteral("Form_Venta_WIN"), {"vg_menu", "Toolbar1(1)"}},
        {QStringLiteral("form_Venta_MC"), {"macuare_menu", "Toolbar1(2)"}},
        {QStringLiteral("Form_Venta_TF"), {"tb_menu", "Toolbar1(5)"}}};
    const std::map<QString, std::vector<std::pair<Qt::Key, QString>>> teclas = {
        {QStringLiteral("Form_Venta_WIN"), {{Qt::Key_F2, QStringLiteral("form_Venta_MC")}}},
        {QStringLiteral("form_Venta_MC"),
         {{Qt::Key_F1, QStringLiteral("Form_Venta_WIN")},
          {Qt::Key_F3, QStringLiteral("Form_Venta_TF")}}},
        {QStringLiteral("Form_Venta_TF"),
         {{Qt::Key_F1, QStringLiteral("Form_Venta_WIN")},
          {Qt::Key_F2, QStringLiteral("form_Venta_MC")}}}};
    const QStringList usuarios = {QStringLiteral("admin"),     QStringLiteral("admintf1"),
                                  QStringLiteral("gerente1"),  QStringLiteral("socio1"),
                                  QStringLiteral("subasta1"),  QStringLiteral("tablafija1"),
                                  QStringLiteral("taquilla1")};
    int probadas = 0;
    for (const QString &u : usuarios) {
        SCOPED_TRACE(u.toStdString());
        entrar(u);
        Form_MenuPrincipal *m = abrirMenu(s.Sesion_nivel);
        ASSERT_NE(m, nullptr);
        // What the main window offers, and the entry that opens it.
        std::map<QString, QAction *> ofrecidas;
        for (QAction *a : alcanzables(m)) {
            for (const auto &[pantalla, controles] : entradas) {
                if (controles.contains(a->objectName()))
                    ofrecidas.emplace(pantalla, a);
            }
        }
        for (const auto &[origen, entrada] : ofrecidas) {
            for (const auto &[tecla, destino] : teclas.at(origen)) {
                SCOPED_TRACE((origen + u' ' + destino).toStdString());
                entrada->trigger();
                Formulario *w = pantallas::existente(origen);
                ASSERT_NE(w, nullptr);
                w->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(w));
                QTest::keyClick(w->window()->windowHandle(), tecla);
                QApplication::processEvents();
                const Formulario *otra = pantallas::existente(destino);
                EXPECT_EQ(otra && otra->isVisible(), ofrecidas.count(destino) == 1);
                ++probadas;
                cerrarLoDemas(m);
            }
        }
        salir();
    }
    EXPECT_GT(probadas, 10);
}

// The auction board's message to the room, on the smallest screen: in the boards' large print,
// wrapped, and the banner with its close button inside the screen.
TEST_F(RecorridoDemo, TheAuctionRoomMessageShowsLargeInsideTheSmallScreen)
{
    Formulario *f = abrirEnPantalla(QStringLiteral("subasta1"), QStringLiteral("Form_Subasta_2T"),
                                    QStringLiteral("subasta_menu"), QSize(800, 600));
    ASSERT_NE(f, nullptr);
    const QRect libre = f->screen()->availableGeometry();
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mensajech = ? WHERE grupo = ?"),
                 {QStringLiteral("LA CARRERA SE CIERRA POR LLUVIA, ESPEREN EL ANUNCIO"),
                  s.Sesion_grupo});
    // The board's refresh finds the race closed with a message.
    auto *actualizar = f->findChild<QAction *>(QStringLiteral("actualizar"));
    ASSERT_NE(actualizar, nullptr);
    actualizar->trigger();
    auto *reloj2 = f->findChild<Temporizador *>(QStringLiteral("Timer2"));
    ASSERT_NE(reloj2, nullptr);
    ASSERT_TRUE(reloj2->disparar());
    QApplication::processEvents();
    const auto *banner = f->findChild<QFrame *>(QStringLiteral("Frame_Mensaje"));
    const auto *texto = f->findChild<QLabel *>(QStringLiteral("Text_Mensaje"));
    const auto *cerrar = f->findChild<QWidget *>(QStringLiteral("Image5"));
    ASSERT_TRUE(banner && texto && cerrar);
    ASSERT_TRUE(banner->isVisible());
    EXPECT_GE(texto->font().pointSizeF(), 20);
    EXPECT_TRUE(texto->wordWrap());
    for (const QWidget *w : {static_cast<const QWidget *>(banner), cerrar}) {
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_TRUE(libre.contains(r)) << w->objectName().toStdString();
    }
    salir();
}
