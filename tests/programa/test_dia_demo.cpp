// One whole racing day on the demo data, played through the screens by the demo users: the
// sellers sell each bet kind at their windows, the managers process the races at their race
// administrations, the sellers pay the winners, and the administrator saves and creates the
// day twice on one operating date with sales between, on the race opened again and processed
// again before the second time. Every screen opens through its main-menu
// entry, as the program's own account, and no step shows an error box.

#include "demo_prueba.h"

#include "admin/ciclo_dia.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

using dialogos::Respuesta;

// The winning horse of every race the day processes, and the horse every ticket backs.
const QString kGanador = QStringLiteral("3");

class DiaDemo : public DemoBD
{
protected:
    void SetUp() override
    {
        DemoBD::SetUp();
        // The station prints raw bytes to LPT1, recorded.
        CanalImpresion &canal = CanalImpresion::actual();
        canal.Impresion_activa = 1;
        canal.Impresion_puerto = QStringLiteral("LPT1:");
        admin::ciclo_dia::fijarCodigo(admin::ciclo_dia::Codigo::Dia, codigoDia);
        admin::ciclo_dia::fijarCodigo(admin::ciclo_dia::Codigo::GuardarVentas, codigoVentas);
        const auto c = cn->consultar(QStringLiteral("SELECT fecha, valor_ganador "
                                                    "FROM configuracion"));
        ASSERT_EQ(c.filas.size(), 1u);
        hoy = c.filas[0][0].aFecha();
        valorGanador = c.filas[0][1].aDecimal();
    }

    // The user logged in, at the main window his level shows.
    void iniciar(const QString &usuario)
    {
        salir();
        entrar(usuario);
        dlg().limpiar();
        menu = abrirMenu(s.Sesion_nivel);
        ASSERT_NE(menu, nullptr);
        QApplication::processEvents();
        revisar(QStringLiteral("menú de ") + usuario);
    }

    // The screen a main-menu entry opens, made active; the first of the entries the user's
    // menus show is used.
    template<typename T = Formulario>
    T *abrirPorMenu(const QStringList &entradas, const QString &pantalla)
    {
        QAction *a = nullptr;
        QStringList hay;
        const QList<QAction *> l = menu ? alcanzables(menu) : QList<QAction *>();
        for (QAction *x : l)
            hay << x->objectName();
        for (const QString &e : entradas) {
            if (hay.contains(e)) {
                a = l.at(hay.indexOf(e));
                break;
            }
        }
        EXPECT_NE(a, nullptr) << entradas.join(u',').toStdString() << " entre "
                              << hay.join(u',').toStdString();
        if (!a)
            return nullptr;
        a->trigger();
        QApplication::processEvents();
        auto *w = qobject_cast<T *>(pantallas::existente(pantalla));
        EXPECT_NE(w, nullptr) << pantalla.toStdString();
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << pantalla.toStdString();
        }
        revisar(pantalla);
        return w;
    }

    // The centre's auction board, which the entry "Subasta" opens by the centre's kind.
    Formulario *abrirTablero()
    {
        const QList<QAction *> l = alcanzables(menu);
        const auto a = std::find_if(l.begin(), l.end(), [](QAction *x) {
            return x->objectName() == QLatin1String("subasta_menu");
        });
        EXPECT_NE(a, l.end());
        if (a == l.end())
            return nullptr;
        (*a)->trigger();
        QApplication::processEvents();
        Formulario *tablero = nullptr;
        for (Formulario *f : pantallas::abiertas()) {
            if (f != menu && f->objectName().startsWith(QStringLiteral("Form_Subasta")))
                tablero = f;
        }
        EXPECT_NE(tablero, nullptr);
        if (tablero) {
            tablero->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(tablero));
        }
        revisar(QStringLiteral("tablero"));
        return tablero;
    }

    // A control of a screen by its name.
    template<typename T = QWidget>
    static T *hijo(QWidget *w, const QString &nombre)
    {
        T *c = w ? w->findChild<T *>(nombre) : nullptr;
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }

    // Types into a box as the user does, then Enter when asked.
    static void teclear(QWidget *caja, const QString &texto, bool enter = true)
    {
        if (!caja)
            return;
        caja->setFocus(Qt::OtherFocusReason);
        if (auto *l = qobject_cast<QLineEdit *>(caja))
            l->clear();
        QTest::keyClicks(caja, texto);
        if (enter)
            QTest::keyClick(caja, Qt::Key_Return);
    }

    static void poner(QWidget *w, const QString &nombre, const QString &texto)
    {
        if (auto *c = hijo<QLineEdit>(w, nombre))
            c->setText(texto);
    }

    static void pulsar(QWidget *w, const QString &boton)
    {
        if (auto *b = hijo<QAbstractButton>(w, boton))
            b->click();
        QApplication::processEvents();
    }

    // No box of the step told of a failure.
    void revisar(const QString &paso)
    {
        for (const auto &c : dlg().cajas()) {
            if (esFalla(c))
                ADD_FAILURE() << paso.toStdString() << ": " << c.texto.toStdString();
        }
        dlg().limpiar();
    }

    QString ultimoMensaje() const
    {
        const auto *c = DialogosGuion::actual().ultima();
        return c ? c->texto : QString();
    }

    QString texto(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aTexto();
    }

    // The codes of the tickets one round of sales sold.
    struct Ronda
    {
        QString ganadores;
        QString macuare;
        QString tablaFija;
    };

    // taquilla1 sells a Ganadores ticket of 2 units and a Macuare ticket of 10 on horse 3 of
    // every leg; tablafija1 sells 2 tables on horse 3 of the current race.
    Ronda vender()
    {
        Ronda r;
        iniciar(QStringLiteral("taquilla1"));
        QWidget *win = abrirPorMenu({QStringLiteral("vg_menu"), QStringLiteral("Toolbar1(1)")},
                                    QStringLiteral("Form_Venta_WIN"));
        if (win) {
            teclear(hijo(win, QStringLiteral("Text_Monto")), QStringLiteral("2"));
            teclear(hijo(win, QStringLiteral("Text_datos_V1(2)")), kGanador);
            pulsar(win, QStringLiteral("Boton_Procesar"));
            revisar(QStringLiteral("venta de Ganadores"));
            r.ganadores = texto(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                               "ORDER BY numero DESC LIMIT 1"));
        }
        QWidget *mc = abrirPorMenu({QStringLiteral("macuare_menu"),
                                    QStringLiteral("Toolbar1(2)")},
                                   QStringLiteral("form_Venta_MC"));
        if (mc) {
            for (int i = 0; i < 7; ++i)
                poner(mc, QStringLiteral("Text_datos(%1)").arg(i), kGanador);
            poner(mc, QStringLiteral("Text_Monto"), QStringLiteral("10"));
            dlg().responder(Respuesta::Si);
            QTest::mouseClick(hijo(mc, QStringLiteral("Boton_Agregar")), Qt::LeftButton);
            revisar(QStringLiteral("venta de Macuare"));
            r.macuare = texto(QStringLiteral("SELECT boleto FROM macuares "
                                             "ORDER BY numero DESC LIMIT 1"));
        }

        iniciar(QStringLiteral("tablafija1"));
        QWidget *tf = abrirPorMenu({QStringLiteral("tb_menu"), QStringLiteral("Toolbar1(5)")},
                                   QStringLiteral("Form_Venta_TF"));
        if (tf) {
            pulsar(tf, QStringLiteral("Command4"));
            poner(tf, QStringLiteral("Text_Monto"), QStringLiteral("2"));
            poner(tf, QStringLiteral("Text_datos_V1(1)"), kGanador);
            dlg().responder(Respuesta::Si);
            pulsar(tf, QStringLiteral("boton_procesar"));
            revisar(QStringLiteral("venta de Tabla Fija"));
            r.tablaFija = texto(QStringLiteral("SELECT nu_boleto FROM tablafija "
                                               "ORDER BY numero DESC LIMIT 1"));
        }
        salir();
        return r;
    }

    // The administrator opens the processed race again for every kind through "Abrir" of
    // the race administration, answering Yes to the question about a processed race.
    void abrirDeNuevo(const QString &carrera)
    {
        iniciar(QStringLiteral("admin"));
        QWidget *win = abrirPorMenu({QStringLiteral("cg_menu")}, QStringLiteral("Form_Admin_Win"));
        if (!win)
            return;
        hijo<QComboBox>(win, QStringLiteral("Combo_Carreras"))->setEditText(carrera);
        for (const char *casilla : {"Check6", "Check3", "Check4"})
            hijo<QAbstractButton>(win, QLatin1String(casilla))->setChecked(true);
        dlg().responder(Respuesta::Si);
        pulsar(win, QStringLiteral("Bton_GuardarCambios"));
        QStringList textos;
        for (const auto &c : dlg().cajas())
            textos << c.texto;
        EXPECT_EQ(textos, (QStringList{QStringLiteral("Esta apunto de abrir una carrera ya "
                                                      "procesada"),
                                       QStringLiteral("Los cambios se han realizado con exito")}));
        dlg().limpiar();
        salir();
    }

    // The administrator logged in enters the race's Winners result in the race administration
    // (asked first when the race was processed before) and the Macuare legs, horse 3 first in
    // each: leg 1, then the final.
    void procesarGanadoresYMacuare(const QString &carrera, bool otraVez = false)
    {
        QWidget *win = abrirPorMenu({QStringLiteral("cg_menu")},
                                    QStringLiteral("Form_Admin_Win"));
        if (!win)
            return;
        pulsar(win, QStringLiteral("Bton_Procesar"));
        QWidget *f = hijo(win, QStringLiteral("Frame_Procesar"));
        if (!f)
            return;
        EXPECT_TRUE(f->isVisible());
        poner(f, QStringLiteral("Text_datos(0)"), carrera);
        poner(f, QStringLiteral("Text_datos(1)"), kGanador);
        // The official dividend 4 a unit; the centre's band from 1 to 5 adds 0.50.
        poner(f, QStringLiteral("Text_datos(2)"), QStringLiteral("4"));
        if (otraVez)
            dlg().responder(Respuesta::Si);
        pulsar(f, QStringLiteral("Boton_procesar"));
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("CARRERA PROCESADA CON EXITO"));
        if (otraVez) {
            EXPECT_EQ(dlg().mensajes(),
                      (QStringList{QStringLiteral("Esta carrera ya fue procesada, ¿Desea hacerlo "
                                                  "de nuevo?"),
                                   QStringLiteral("CARRERA PROCESADA CON EXITO")}));
            dlg().limpiar();
        }
        revisar(QStringLiteral("procesar Ganadores"));

        QWidget *mc = abrirPorMenu({QStringLiteral("admin_mc")},
                                   QStringLiteral("form_Admin_MC"));
        if (!mc)
            return;
        for (int pata = 0; pata < 7; ++pata)
            poner(mc, QStringLiteral("Text_ganadores(%1)").arg(pata * 4), kGanador);
        auto *centros = hijo<QComboBox>(mc, QStringLiteral("Combo14"));
        centros->setFocus(Qt::OtherFocusReason);
        centros->setCurrentIndex(centros->findText(QStringLiteral("TODOS")));
        pulsar(mc, QStringLiteral("Boton_C1"));
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("Los Cambios fueron hechos Exitosamente "));
        pulsar(mc, QStringLiteral("Boton_Calcular_Final"));
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("Los Cambios fueron hechos Exitosamente "));
        revisar(QStringLiteral("liquidar Macuare"));
    }

    // The Tabla Fija administrator enters the race's result, horse 3.
    void procesarTablaFija(const QString &carrera)
    {
        iniciar(QStringLiteral("admintf1"));
        QWidget *tf = abrirPorMenu({QStringLiteral("ctf_menu")},
                                   QStringLiteral("Form_Admin_TF"));
        if (!tf)
            return;
        pulsar(tf, QStringLiteral("Bton_Procesar"));
        hijo<QComboBox>(tf, QStringLiteral("Combo6"))->setEditText(carrera);
        poner(tf, QStringLiteral("Text_datos(0)"), kGanador);
        pulsar(tf, QStringLiteral("Boton_procesar"));
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("CARRERA PROCESADA CON EXITO"));
        revisar(QStringLiteral("procesar Tabla Fija"));
    }

    // Pays a ticket in a sale window's payment frame: the prize it showed.
    QString cobrar(QWidget *w, const QString &codigo)
    {
        QWidget *f = hijo(w, QStringLiteral("Frame_CobroBoleto"));
        if (!f || !f->isVisible())
            return QStringLiteral("(sin marco de cobro)");
        teclear(hijo(f, QStringLiteral("Text_boletoCobro")), codigo);
        const QString premio = hijo<QLabel>(f, QStringLiteral("Label_PCB"))->text();
        auto *pagar = hijo<QAbstractButton>(f, QStringLiteral("Boton_Cobrar_Boleto2"));
        EXPECT_TRUE(pagar->isVisible()) << codigo.toStdString();
        pagar->click();
        QApplication::processEvents();
        return premio;
    }

    // "Guardar Ventas" or "Crear Dia" in the configuration screen, with its code typed into
    // the masked box; the message it ends with.
    QString cicloDia(const QString &boton, const QString &codigo, bool rechazado = false)
    {
        iniciar(QStringLiteral("admin"));
        QWidget *w = abrirPorMenu({QStringLiteral("configuracion_menu")},
                                  QStringLiteral("Form_ConfiguracionGeneral"));
        if (!w)
            return {};
        dlg().responder(Respuesta::Si);
        dlg().escribir(codigo);
        pulsar(w, boton);
        const QString m = ultimoMensaje();
        const auto &cajas = dlg().cajas();
        const bool oculto = std::any_of(cajas.begin(), cajas.end(), [](const auto &c) {
            return c.tipo == DialogosGuion::Caja::Tipo::Entrada && c.oculto;
        });
        EXPECT_TRUE(oculto) << boton.toStdString();
        // A refusal the step expects is no failure.
        if (rechazado)
            dlg().limpiar();
        revisar(boton);
        salir();
        return m;
    }

    // The day totals of every kind equal the sums of the archived tickets of each centre and
    // date: sales, prizes paid, sales less prizes paid, prizes to pay.
    void revisarTotales()
    {
        const struct
        {
            const char *general;
            const char *archivo;
            QString venta;
            const char *pagados;
            const char *porPagar;
        } casos[] = {
            {"ventas_ganadores_general", "ventas_ganadores",
             QStringLiteral("%1 * SUM(ganadores)").arg(valorGanador.aTexto()),
             "estatus IN (2, 3)", "estatus IN (1, 4)"},
            {"ventas_tf_general", "ventas_tf", QStringLiteral("SUM(monto)"),
             "estatus IN (2, 3)", "estatus IN (1, 4)"},
            {"ventas_mc_general", "ventas_mc", QStringLiteral("SUM(monto)"), "estatus = 2",
             "estatus = 1"},
        };
        for (const auto &c : casos) {
            const QStringList esperado = filasDe(
                QStringLiteral("SELECT grupo, fecha, CAST(v AS DECIMAL(18,4)), "
                               "CAST(p AS DECIMAL(18,4)), CAST(v - p AS DECIMAL(18,4)), "
                               "CAST(q AS DECIMAL(18,4)) FROM (SELECT grupo, fecha, %1 v, "
                               "SUM(IF(%2, cobrado, 0)) p, SUM(IF(%3, cobrado, 0)) q FROM %4 "
                               "GROUP BY grupo, fecha) t ORDER BY grupo, fecha")
                    .arg(c.venta, QLatin1String(c.pagados), QLatin1String(c.porPagar),
                         QLatin1String(c.archivo)));
            EXPECT_EQ(esperado.size(), 1) << c.general;
            EXPECT_EQ(filasDe(QStringLiteral("SELECT grupo, fecha, venta, premios, saldo, "
                                             "monto_porpagar FROM %1 ORDER BY grupo, fecha")
                                  .arg(QLatin1String(c.general))),
                      esperado)
                << c.general;
        }
    }

    // Each ticket of the round has a code of its own, never one the day archived before.
    void revisarNumeros(const Ronda &r, const QSet<QString> &vistos)
    {
        for (const QString &codigo : {r.ganadores, r.macuare, r.tablaFija}) {
            EXPECT_FALSE(codigo.isEmpty());
            EXPECT_FALSE(vistos.contains(codigo)) << codigo.toStdString();
        }
        const struct
        {
            const char *vivo;
            const char *archivo;
        } tablas[] = {{"ma_principal", "ventas_ganadores"},
                      {"tablafija", "ventas_tf"},
                      {"macuares", "ventas_mc"}};
        for (const auto &t : tablas) {
            EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM %1 v JOIN %2 a "
                                                 "ON a.numero = v.numero AND a.fecha = v.fecha")
                                      .arg(QLatin1String(t.vivo), QLatin1String(t.archivo)))
                          .aEntero(),
                      0)
                << t.vivo;
        }
    }

    // The day's access codes of this installation.
    const QString codigoDia = QStringLiteral("dia-demo-5");
    const QString codigoVentas = QStringLiteral("ventas-demo-8");
    Form_MenuPrincipal *menu = nullptr;
    QDate hoy;
    Decimal valorGanador;
};

} // namespace

TEST_F(DiaDemo, AWholeRacingDayThroughTheScreens)
{
    // 1. The sales of the day.
    const Ronda primera = vender();
    ASSERT_FALSE(primera.ganadores.isEmpty());
    ASSERT_FALSE(primera.macuare.isEmpty());
    ASSERT_FALSE(primera.tablaFija.isEmpty());
    const QString carrera = texto(QStringLiteral("SELECT carrera FROM configuracion"));

    // The auctioneer sells race 1 on the board: horse 1 to PEDRO for 50, the others to the
    // house for 20.
    iniciar(QStringLiteral("subasta1"));
    Formulario *tablero = abrirTablero();
    ASSERT_NE(tablero, nullptr);
    for (int i = 0; i < 8; ++i) {
        teclear(hijo(tablero, QStringLiteral("Text_Tabla1(%1)").arg(i)),
                i == 0 ? QStringLiteral("50") : QStringLiteral("20"), false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        teclear(hijo(tablero, QStringLiteral("Text_Mesa1(%1)").arg(i)),
                i == 0 ? QStringLiteral("PEDRO") : QStringLiteral("casa"), false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    revisar(QStringLiteral("pujas"));
    EXPECT_EQ(filasDe(QStringLiteral("SELECT nu_caballo, tabla1 + 0, mesa1 FROM carreras_remate "
                                     "WHERE carrera = 1 AND nu_caballo IN (1, 2) "
                                     "ORDER BY nu_caballo")),
              (QStringList{QStringLiteral("1|50|PEDRO"), QStringLiteral("2|20|casa")}));
    salir();

    // 2. The races processed, horse 3 winning.
    iniciar(QStringLiteral("admin"));
    procesarGanadoresYMacuare(carrera);

    // The auction's winner.
    QWidget *rm = abrirPorMenu({QStringLiteral("winremate_menu")},
                               QStringLiteral("Form_Admin_Remate"));
    ASSERT_NE(rm, nullptr);
    hijo<QComboBox>(rm, QStringLiteral("Combo14"))->setEditText(QStringLiteral("PRI"));
    hijo<QComboBox>(rm, QStringLiteral("Combo_Carreras"))->setEditText(carrera);
    hijo<QComboBox>(rm, QStringLiteral("Combo_caballo"))->setEditText(kGanador);
    pulsar(rm, QStringLiteral("Boton_procesar"));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Los Cambios fueron hechos Exitosamente "));
    revisar(QStringLiteral("ganador del remate"));

    // The Tabla Fija race, by its own administrator.
    procesarTablaFija(carrera);

    // The auctioneer settles the race's big table: the house bought the winner and takes the
    // whole pool, 50 + 7 x 20, with no commission, deduction or pot on the demo centre.
    iniciar(QStringLiteral("subasta1"));
    tablero = abrirTablero();
    ASSERT_NE(tablero, nullptr);
    tablero->findChild<QAction *>(QStringLiteral("reporte_menu"))->trigger();
    hijo<QComboBox>(tablero, QStringLiteral("Combo_Carreras"))->setEditText(carrera);
    impresoras->limpiar();
    pulsar(tablero, QStringLiteral("Command6"));
    revisar(QStringLiteral("liquidación del remate"));
    EXPECT_EQ(texto(QStringLiteral("SELECT DISTINCT monto_casa + 0 FROM carreras_remate "
                                   "WHERE carrera = 1")),
              QStringLiteral("190"));
    EXPECT_EQ(impresoras->trabajos.size(), 1);

    // 3. The winners paid at the sale windows, by the rules: 2 units at 4.50; 10 by the
    // centre's multiplier 100; 2 tables at the table prize 80.
    iniciar(QStringLiteral("taquilla1"));
    QWidget *venta = abrirPorMenu({QStringLiteral("vg_menu")}, QStringLiteral("Form_Venta_WIN"));
    ASSERT_NE(venta, nullptr);
    pulsar(venta, QStringLiteral("boton_cobrar"));
    EXPECT_EQ(cobrar(venta, primera.ganadores), QStringLiteral("Bs 9,00"));
    revisar(QStringLiteral("cobro de Ganadores"));
    QWidget *ventaMC = abrirPorMenu({QStringLiteral("macuare_menu")},
                                    QStringLiteral("form_Venta_MC"));
    ASSERT_NE(ventaMC, nullptr);
    ventaMC->findChild<QAction *>(QStringLiteral("co_menu"))->trigger();
    EXPECT_EQ(cobrar(ventaMC, primera.macuare), QStringLiteral("Bs 1.000,00"));
    revisar(QStringLiteral("cobro de Macuare"));

    iniciar(QStringLiteral("tablafija1"));
    QWidget *ventaTF = abrirPorMenu({QStringLiteral("tb_menu"), QStringLiteral("Toolbar1(5)")},
                                    QStringLiteral("Form_Venta_TF"));
    ASSERT_NE(ventaTF, nullptr);
    pulsar(ventaTF, QStringLiteral("boton_cobrar"));
    EXPECT_EQ(cobrar(ventaTF, primera.tablaFija), QStringLiteral("Bs 160,00"));
    revisar(QStringLiteral("cobro de Tabla Fija"));
    salir();
    EXPECT_EQ(filasDe(QStringLiteral("SELECT estatus, cobrado + 0 FROM ma_principal "
                                     "UNION ALL SELECT estatus, cobrado + 0 FROM macuares "
                                     "UNION ALL SELECT estatus, cobrado + 0 FROM tablafija")),
              (QStringList{QStringLiteral("2|9"), QStringLiteral("2|1000"),
                           QStringLiteral("2|160")}));

    // 4. The day saved and created twice on the operating date, with sales between on the race
    // opened again.
    QSet<QString> vistos{primera.ganadores, primera.macuare, primera.tablaFija};
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        if (vuelta == 1) {
            // What was sold on the race opened again waits for its results: the day is not
            // created until the race is processed again.
            EXPECT_EQ(cicloDia(QStringLiteral("Command1"), codigoDia, true),
                      QStringLiteral("No se puede crear el día: hay boletos de la fecha de "
                                     "operación que esperan su resultado.\nGanadores: carrera "
                                     "%1\nTabla Fija: carrera %1\nMacuare: falta \"Calcular "
                                     "Final\" (PRI)\nProcese los resultados y guarde las ventas "
                                     "antes de crear el día.")
                          .arg(carrera));
            iniciar(QStringLiteral("admin"));
            procesarGanadoresYMacuare(carrera, true);
            procesarTablaFija(carrera);
        }
        EXPECT_EQ(cicloDia(QStringLiteral("Command2"), codigoVentas),
                  QStringLiteral("LAS VENTAS DEL DIA HAN SIDO GUARDADAS CON EXITO"));
        revisarTotales();
        EXPECT_EQ(cicloDia(QStringLiteral("Command1"), codigoDia),
                  QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT fecha FROM configuracion")).aFecha(), hoy);
        revisarTotales();
        // The processed race sells no more until it is opened again.
        if (vuelta == 0) {
            iniciar(QStringLiteral("taquilla1"));
            QWidget *win = abrirPorMenu({QStringLiteral("vg_menu")},
                                        QStringLiteral("Form_Venta_WIN"));
            ASSERT_NE(win, nullptr);
            teclear(hijo(win, QStringLiteral("Text_Monto")), QStringLiteral("2"));
            teclear(hijo(win, QStringLiteral("Text_datos_V1(2)")), kGanador);
            pulsar(win, QStringLiteral("Boton_Procesar"));
            EXPECT_EQ(ultimoMensaje(),
                      QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"));
            dlg().limpiar();
            salir();
        }
        abrirDeNuevo(carrera);
        const Ronda r = vender();
        revisarNumeros(r, vistos);
        vistos << r.ganadores << r.macuare << r.tablaFija;
    }
}

// A dead heat of the demo day: the race administration processes two winners of the current
// race with " Empate", and the seller's window pays each winner's tickets by the demo centre's
// tie rule, its official dividend plus 0.50 a unit.
TEST_F(DiaDemo, ADeadHeatPaysBothWinners)
{
    const QString carrera = texto(QStringLiteral("SELECT carrera FROM configuracion"));
    iniciar(QStringLiteral("taquilla1"));
    QWidget *win = abrirPorMenu({QStringLiteral("vg_menu")}, QStringLiteral("Form_Venta_WIN"));
    ASSERT_NE(win, nullptr);
    QStringList codigos;
    for (const char *caballo : {"3", "5"}) {
        teclear(hijo(win, QStringLiteral("Text_Monto")), QStringLiteral("2"));
        teclear(hijo(win, QStringLiteral("Text_datos_V1(2)")), QLatin1String(caballo));
        pulsar(win, QStringLiteral("Boton_Procesar"));
        revisar(QStringLiteral("venta de Ganadores"));
        codigos << texto(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE caballo = ?"),
                         {QString::fromLatin1(caballo)});
    }

    iniciar(QStringLiteral("admin"));
    QWidget *admin = abrirPorMenu({QStringLiteral("cg_menu")}, QStringLiteral("Form_Admin_Win"));
    ASSERT_NE(admin, nullptr);
    pulsar(admin, QStringLiteral("Bton_Procesar"));
    QWidget *f = hijo(admin, QStringLiteral("Frame_Procesar"));
    ASSERT_TRUE(f->isVisible());
    const QString datos[] = {carrera, QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5"), QStringLiteral("6")};
    for (int i = 0; i < 5; ++i)
        poner(f, QStringLiteral("Text_datos(%1)").arg(i), datos[i]);
    pulsar(f, QStringLiteral("Command30"));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("CARRERA PROCESADA CON EXITO"));
    revisar(QStringLiteral("empate"));

    iniciar(QStringLiteral("taquilla1"));
    QWidget *venta = abrirPorMenu({QStringLiteral("vg_menu")}, QStringLiteral("Form_Venta_WIN"));
    ASSERT_NE(venta, nullptr);
    pulsar(venta, QStringLiteral("boton_cobrar"));
    ASSERT_EQ(codigos.size(), 2);
    EXPECT_EQ(cobrar(venta, codigos[0]), QStringLiteral("Bs 9,00"));
    EXPECT_EQ(cobrar(venta, codigos[1]), QStringLiteral("Bs 13,00"));
    revisar(QStringLiteral("cobro del empate"));
    salir();
    EXPECT_EQ(filasDe(QStringLiteral("SELECT caballo, estatus, cobrado + 0 FROM ma_principal "
                                     "ORDER BY caballo")),
              (QStringList{QStringLiteral("3|2|9"), QStringLiteral("5|2|13")}));
}

// A new installation's administrator moves to the next day where the program offers it: the
// General tab of the configuration screen, "GUARDAR CAMBIOS".
TEST_F(DiaDemo, TheAdministratorMovesTheOperatingDateFromTheGeneralTab)
{
    iniciar(QStringLiteral("admin"));
    QWidget *w = abrirPorMenu({QStringLiteral("configuracion_menu")},
                              QStringLiteral("Form_ConfiguracionGeneral"));
    ASSERT_NE(w, nullptr);
    auto *pestanas = hijo<QTabWidget>(w, QStringLiteral("SSTab1"));
    ASSERT_NE(pestanas, nullptr);
    const int general = [&] {
        for (int i = 0; i < pestanas->count(); ++i) {
            if (pestanas->tabText(i) == QLatin1String("General"))
                return i;
        }
        return -1;
    }();
    ASSERT_GE(general, 0);
    pestanas->setCurrentIndex(general);
    auto *fecha = hijo<QDateEdit>(pestanas->widget(general), QStringLiteral("DTPicker1"));
    ASSERT_NE(fecha, nullptr);
    EXPECT_EQ(fecha->date(), hoy);
    // The main window's status bar shows the operating date beside the PC's where they differ.
    ASSERT_NE(menu, nullptr);
    const QString enLaBarra = QStringLiteral("Operación: ");
    EXPECT_EQ(menu->panelFechaOperacion()->text(), enLaBarra + regional::fechaCorta(hoy));
    EXPECT_EQ(menu->panelFechaOperacion()->isVisible(), hoy != reloj::hoy());
    fecha->setDate(hoy.addDays(1));
    QTest::mouseClick(hijo<QAbstractButton>(pestanas->widget(general),
                                            QStringLiteral("Command4")),
                      Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Los cambios se han realizado con exito"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT fecha FROM configuracion")).aFecha(),
              hoy.addDays(1));
    // The new date shows at once, not only after the main window's next tick.
    EXPECT_EQ(menu->panelFechaOperacion()->text(),
              enLaBarra + regional::fechaCorta(hoy.addDays(1)));
    EXPECT_TRUE(menu->panelFechaOperacion()->isVisible());
    revisar(QStringLiteral("guardar la configuración general"));
}
