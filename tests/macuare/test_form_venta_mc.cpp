#include "mc_prueba.h"
#include "ventana_mc_prueba.h"

#include "soporte/dialogos_guion.h"
#include "soporte/pantallas_sustitutas.h"
#include "soporte/programa_prueba.h"
#include "soporte/taquilla_prueba.h"

#include "core/comandos.h"
#include "core/impresion.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "taquilla/frame_cobro.h"
#include "taquilla/frame_listados.h"
#include "taquilla/operaciones.h"
#include "macuare/boleto_admin_mc.h"
#include "macuare/form_venta_mc.h"
#include "macuare/frame_cuadre_mc.h"
#include "macuare/pantallas_macuare.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/texto1252.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>

using dialogos::Respuesta;
using macuare::Form_Venta_MC;

// The Macuare window of the seller taq1 of CH1, printing raw bytes to LPT1 through the
// recording printer service, with the scripted dialogs in place.
class VentanaMC : public MacuarePrueba
{
protected:
    void SetUp() override
    {
        MacuarePrueba::SetUp();
        const TaquillaPrueba t = TaquillaPrueba::abrir(QStringLiteral("taq1"),
                                                       QStringLiteral("Taquilla Uno"));
        impresoras = t.impresoras;
        guion = t.guion;
        Sesion &s = Sesion::actual();
        s.Sesion_nivel = QStringLiteral("Taquilla");
        s.Grupo_ticket_cobro = 1;
        registrarPantallasMacuare();
        registrarPantallasSustitutas();
    }

    void TearDown() override
    {
        TaquillaPrueba::cerrar();
        MacuarePrueba::TearDown();
    }

    Form_Venta_MC *abrir() { return abrirVentanaMC<Form_Venta_MC>(QStringLiteral("form_Venta_MC")); }

    static void teclear(QWidget *caja, const QString &texto, bool enter = true)
    {
        teclearMC(caja, texto, enter);
    }

    static QWidget *foco() { return QApplication::focusWidget(); }

    // Opens the day summary and checks its five boxes.
    static void resumen(Form_Venta_MC *w, const QStringList &esperado)
    {
        w->tpd_menu->trigger();
        ASSERT_EQ(w->Frame_CuadreFinal->Label_Resultados.size(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w->Frame_CuadreFinal->Label_Resultados[i]->text(), esperado[i]) << i;
    }

    impresion::ServicioRegistro *impresoras = nullptr;
    DialogosGuion *guion = nullptr;
};

TEST_F(VentanaMC, AperturaYEntradasSegunElNivel)
{
    struct Caso
    {
        const char *nivel;
        bool ganadores;
        bool tablaFija;
    };
    const Caso casos[] = {{"Taquilla", true, false}, {"Taquilla2", false, true},
                          {"Administrador", true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nivel);
        Sesion::actual().Sesion_nivel = QString::fromLatin1(c.nivel);
        Form_Venta_MC *w = abrir();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("MACUARE"));
        EXPECT_EQ(w->Label_Barner->text(),
                  QStringLiteral("CENTRO HÍPICO Centro Uno ::..  MACUARE  ..::"));
        EXPECT_EQ(w->win_menu_opc->isVisible(), c.ganadores);
        EXPECT_EQ(w->tf_menu->isVisible(), c.tablaFija);
        EXPECT_EQ(w->centro().veces_mc, 50);
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VentanaMC, PatasContraLaProgramacionYRetroceso)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mc6 = 1"));
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    // Six legs, last race 9: C1 is race 4 ... C6 race 9.
    for (int i = 0; i < 5; ++i) {
        teclear(w->Text_datos[i], QStringLiteral("10"));
        EXPECT_EQ(foco(), w->Text_datos[i + 1]);
    }
    teclear(w->Text_datos[5], QStringLiteral("3"));
    EXPECT_EQ(foco(), w->Text_nombre);
    EXPECT_TRUE(guion->cajas().empty());

    // C7 with six legs would be race 10: not on the card. An empty leg looks up horse 0.
    teclear(w->Text_datos[6], QStringLiteral("1"));
    w->Text_datos[2]->clear();
    teclear(w->Text_datos[2], QString());
    ASSERT_EQ(guion->mensajes(),
              QStringList({QStringLiteral(" El Caballo no esta en la programacion"),
                           QStringLiteral(" El Caballo no esta en la programacion")}));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Verifique la Informacion"));
    EXPECT_EQ(foco(), w->Text_datos[2]);
    // Horse 4 of race 5 (C2) is withdrawn; above cab_max nothing happens.
    w->Text_datos[1]->clear();
    teclear(w->Text_datos[1], QStringLiteral("4"));
    EXPECT_EQ(guion->mensajes().last(), QStringLiteral(" El Caballo se encuentra retirado"));
    guion->limpiar();
    w->Text_datos[1]->clear();
    teclear(w->Text_datos[1], QStringLiteral("17"));
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(foco(), w->Text_datos[1]);

    // Backspace: an empty C4 steps back to C3, an empty C1 stays, the empty name goes to C7.
    w->Text_datos[3]->clear();
    w->Text_datos[3]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->Text_datos[3], Qt::Key_Backspace);
    EXPECT_EQ(foco(), w->Text_datos[2]);
    w->Text_datos[0]->clear();
    w->Text_datos[0]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w->Text_datos[0], Qt::Key_Backspace);
    EXPECT_EQ(foco(), w->Text_datos[0]);
    teclear(w->Text_nombre, QStringLiteral("AB"), false);
    QTest::keyClick(w->Text_nombre, Qt::Key_Backspace);
    EXPECT_EQ(foco(), w->Text_nombre);
    QTest::keyClick(w->Text_nombre, Qt::Key_Backspace);
    QTest::keyClick(w->Text_nombre, Qt::Key_Backspace);
    EXPECT_EQ(foco(), w->Text_datos[6]);
}

TEST_F(VentanaMC, VentaConfirmadaGrabaImprimeYLimpia)
{
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    const QStringList patas = {"3", "11", "5", "2", "9", "1", "7"};
    auto llenar = [&] {
        for (int i = 0; i < 7; ++i)
            w->Text_datos[i]->setText(patas[i]);
        w->Text_Monto->setText(QStringLiteral("40"));
    };
    // Answered No: nothing written, the entry stays.
    llenar();
    guion->responder(Respuesta::No);
    QTest::mouseClick(w->Boton_Agregar, Qt::LeftButton);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares")).aEntero(), 0);
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("40"));
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral(" ¿Esta  seguro que los datos estan correctos?"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("confirmar"));

    guion->responder(Respuesta::Si);
    QTest::mouseClick(w->Boton_Agregar, Qt::LeftButton);
    const auto f = cn->consultar(QStringLiteral("SELECT numero, boleto, nombre FROM macuares"))
                       .filas;
    ASSERT_EQ(f.size(), 1u);
    const QString codigo = QStringLiteral("50307") + f[0][0].aTexto();
    EXPECT_EQ(f[0][1].aTexto(), codigo);
    EXPECT_EQ(f[0][2].aTexto(), codigo);
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT1:"));
    EXPECT_TRUE(impresoras->trabajos[0].bytes.contains(
        ("NOMBRE: " + codigo + "\x1b\x19\r\n").toLatin1()));
    EXPECT_TRUE(impresoras->trabajos[0].bytes.endsWith("\x1b" "d\x01\r\n\x1bm\r\n"));
    EXPECT_TRUE(w->Text_Monto->text().isEmpty());
    EXPECT_TRUE(w->Text_datos[0]->text().isEmpty());
    EXPECT_EQ(foco(), w->Text_datos[0]);
    EXPECT_EQ(guion->cajas().size(), 2u); // the two confirmations, nothing else

    // A printer that fails: the ticket is recorded and the window says it was not printed.
    impresoras->fallarCrudo = true;
    llenar();
    guion->responder(Respuesta::Si);
    QTest::mouseClick(w->Boton_Agregar, Qt::LeftButton);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares")).aEntero(), 2);
    EXPECT_TRUE(guion->ultima()->texto.contains(QStringLiteral("QUEDO REGISTRADO PERO NO SE "
                                                               "PUDO IMPRIMIR")));
    EXPECT_TRUE(w->Text_Monto->text().isEmpty());

    // A refusal shows its message and leaves the entry as typed.
    impresoras->fallarCrudo = false;
    llenar();
    w->Text_Monto->setText(QStringLiteral("101"));
    guion->responder(Respuesta::Si);
    QTest::mouseClick(w->Boton_Agregar, Qt::LeftButton);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL MONTO DEBE SER MENOR "));
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("101"));
    EXPECT_EQ(foco(), w->Text_Monto);
}

// The days a ticket stays payable, printed on it, are the ones its payment applies: the centre's
// setting as it stands at the sale, also when it changed after the window opened.
TEST_F(VentanaMC, ElBoletoDiceLaVigenciaQueAplicaElCobro)
{
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("UPDATE grupos SET duracionboletos = 1 WHERE grupo = 'CH1'"));
    const QStringList patas = {"3", "11", "5", "2", "9", "1", "7"};
    for (int i = 0; i < 7; ++i)
        w->Text_datos[i]->setText(patas[i]);
    w->Text_Monto->setText(QStringLiteral("40"));
    guion->responder(Respuesta::Si);
    QTest::mouseClick(w->Boton_Agregar, Qt::LeftButton);
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_TRUE(impresoras->trabajos[0].bytes.contains("BOLETO CADUCA A LOS 1DIAS\r\n"));

    // Two days later the payment finds it past those days.
    const qint64 n = cn->escalar(QStringLiteral("SELECT numero FROM macuares")).aEntero();
    cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 1, confirmacion = 1, "
                                "cobrado = 2000"));
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = '2026-03-09'"));
    w->co_menu->trigger();
    teclear(w->Frame_CobroBoleto->Text_boletoCobro, codigo(n));
    EXPECT_EQ(w->Frame_CobroBoleto->Label_MCB->text(), QStringLiteral("BOLETO CADUCADO"));
}

// A leg typed and left with the mouse, never confirmed with Enter, is checked when the sale
// records the ticket: a withdrawn horse and an empty seventh leg of a seven-leg centre are
// refused, named, with the focus in their box and nothing written.
TEST_F(VentanaMC, LasPatasSinEnterSeRevisanAlAgregar)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE carrera = 9 "
                                "AND nu_caballo = 8"));
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 6; ++i)
        teclear(w->Text_datos[i], QString::number(i + 1));
    EXPECT_EQ(foco(), w->Text_datos[6]);
    struct Caso
    {
        QString septima;
        QString texto;
        QString titulo;
    };
    const Caso casos[] = {
        {QStringLiteral("8"), QStringLiteral("C7: El Caballo se encuentra retirado"),
         QStringLiteral("Verifique la Informacion")},
        {QString(),
         QStringLiteral("ESTE CENTRO JUEGA EL MACUARE DE 7 CARRERAS: FALTA EL CABALLO DE C7"),
         QStringLiteral("Validación del Sistema")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        w->Text_datos[6]->setText(c.septima);
        QTest::mouseClick(w->Text_nombre, Qt::LeftButton);
        EXPECT_EQ(foco(), w->Text_nombre);
        w->Text_Monto->setText(QStringLiteral("10"));
        guion->limpiar();
        guion->responder(Respuesta::Si);
        QTest::mouseClick(w->Boton_Agregar, Qt::LeftButton);
        ASSERT_EQ(guion->mensajes().size(), 2);
        EXPECT_EQ(guion->ultima()->texto, c.texto);
        EXPECT_EQ(guion->ultima()->titulo, c.titulo);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares")).aEntero(), 0);
        EXPECT_TRUE(impresoras->trabajos.isEmpty());
        EXPECT_EQ(w->Text_datos[6]->text(), c.septima);
        EXPECT_EQ(foco(), w->Text_datos[6]);
    }
    // Horse 7 runs: the ticket sells.
    w->Text_datos[6]->setText(QStringLiteral("7"));
    guion->responder(Respuesta::Si);
    QTest::mouseClick(w->Boton_Agregar, Qt::LeftButton);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares WHERE v7 = 7")).aEntero(),
              1);
}

// The punter's name takes the letters of Spanish names, upper-cased like the others, and is
// stored and printed as the box shows it.
TEST_F(VentanaMC, ElNombreAceptaLasLetrasDelEspanol)
{
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    const QStringList patas = {"3", "11", "5", "2", "9", "1", "7"};
    for (int i = 0; i < 7; ++i)
        w->Text_datos[i]->setText(patas[i]);
    // Key by key, as a Spanish keyboard types them (the test library's key clicks know only
    // ASCII).
    w->Text_nombre->setFocus(Qt::OtherFocusReason);
    for (const QChar c : QStringLiteral("José Peña, Ángel Müller")) {
        QKeyEvent pulsada(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w->Text_nombre, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w->Text_nombre, &soltada);
    }
    const QString nombre = QStringLiteral("JOSÉ PEÑA ÁNGEL MÜLLER");
    EXPECT_EQ(w->Text_nombre->text(), nombre);
    w->Text_Monto->setText(QStringLiteral("40"));
    guion->responder(Respuesta::Si);
    QTest::mouseClick(w->Boton_Agregar, Qt::LeftButton);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT nombre FROM macuares")).aTexto(), nombre);
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_TRUE(impresoras->trabajos[0].bytes.contains(
        texto1252::codificar(QStringLiteral("NOMBRE: ") + nombre)));
}

TEST_F(VentanaMC, CobroSoloConfirmadoYUnaVez)
{
    const qint64 n = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 1, 0, 500);
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->co_menu->trigger();
    taquilla::FrameCobroBoleto *f = w->Frame_CobroBoleto;
    ASSERT_TRUE(f->isVisible());
    teclear(f->Text_boletoCobro, codigo(n));
    EXPECT_EQ(f->Label_MCB->text(), QStringLiteral("BOLETO NO GANADOR"));
    EXPECT_FALSE(f->Boton_Cobrar_Boleto2->isVisible());

    cn->ejecutar(QStringLiteral("UPDATE macuares SET confirmacion = 1"));
    f->Text_boletoCobro->clear();
    teclear(f->Text_boletoCobro, codigo(n));
    EXPECT_EQ(f->Label_MCB->text(), QStringLiteral("BOLETO GANADOR"));
    EXPECT_EQ(f->Label_PCB->text(), QStringLiteral("Bs 500,00"));
    ASSERT_EQ(foco(), f->Boton_Cobrar_Boleto2);
    QTest::keyClick(f->Boton_Cobrar_Boleto2, Qt::Key_Return); // a second Enter pays
    const auto r = cn->consultar(QStringLiteral("SELECT estatus, fecha_cobro FROM macuares"))
                       .filas;
    EXPECT_EQ(r[0][0].aEntero(), 2);
    EXPECT_EQ(r[0][1].aFecha(), QDate(2026, 3, 7));
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_TRUE(impresoras->trabajos[0].bytes.startsWith("            MACUARE\x1b\x19\r\n"));
    EXPECT_TRUE(impresoras->trabajos[0].bytes.contains("MONTO COBRADO : Bs 500,00"));
    teclear(f->Text_boletoCobro, codigo(n));
    EXPECT_EQ(f->Label_MCB->text(), QStringLiteral("BOLETO YA PAGADO"));
}

TEST_F(VentanaMC, ResumenDelDiaYListaDeLaTaquilla)
{
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 2, 20, 1, 1);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 3, 5, 2, 1);
    macuare(QStringLiteral("otro"), QStringLiteral("CH1"), 4, 70, 2, 1);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 5, 9, 0, 0, 0, QDate(2026, 3, 6));
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->tpd_menu->trigger();
    const QStringList esperado = {"Bs 35,00", "Bs 250,00", "Bs 1.000,00", "-Bs 1.215,00",
                                  "-Bs 215,00"};
    ASSERT_EQ(w->Frame_CuadreFinal->Label_Resultados.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->Frame_CuadreFinal->Label_Resultados[i]->text(), esperado[i]);
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command21")), Qt::LeftButton);
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    const QByteArray hoja = impresoras->trabajos[0].bytes;
    EXPECT_TRUE(hoja.startsWith("            -- VENTA MACUARE --\x1b\x19\r\n"));
    EXPECT_TRUE(hoja.contains("FECHA: 07-03-2026\x1b\x19\r\n"));
    EXPECT_TRUE(hoja.contains("MONTO EN CAJA : -Bs 215,00\x1b\x19\r\n"));

    // The list of the day: this login's tickets of the operating date, newest first.
    QTest::mouseClick(w->Boton_Buscar, Qt::LeftButton);
    ASSERT_TRUE(w->Frame5->isVisible());
    QTest::mouseClick(w->Frame5->Command19, Qt::LeftButton);
    auto *grilla = w->Frame5->findChild<QTableWidget *>(QStringLiteral("DataGrid2"));
    ASSERT_EQ(grilla->rowCount(), 3);
    EXPECT_EQ(grilla->columnCount(), 12);
    EXPECT_TRUE(grilla->isColumnHidden(1)); // the code
    EXPECT_EQ(grilla->horizontalHeaderItem(9)->text(), QStringLiteral(" MONTO "));
    EXPECT_GT(grilla->item(0, 0)->text().toInt(), grilla->item(2, 0)->text().toInt());
}

// While the legs are run a ticket still alive carries status 1 unconfirmed: the payment frame
// does not pay it, so the summary and its sheet owe nothing for it; a confirmed winner is owed.
TEST_F(VentanaMC, ElResumenNoDebeLosBoletosVivosSinConfirmar)
{
    const qint64 vivo = macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 1, 10, 1, 0);
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), 2, 20, 1, 1, 1000);
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->co_menu->trigger();
    teclear(w->Frame_CobroBoleto->Text_boletoCobro, codigo(vivo));
    EXPECT_FALSE(w->Frame_CobroBoleto->Boton_Cobrar_Boleto2->isVisible());

    resumen(w, {"Bs 30,00", "Bs 0,00", "Bs 1.000,00", "-Bs 970,00", "Bs 30,00"});
    impresoras->trabajos.clear();
    QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Command21")), Qt::LeftButton);
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_TRUE(impresoras->trabajos[0].bytes.contains("POR PAGAR : Bs 1.000,00\x1b\x19\r\n"));
    EXPECT_TRUE(impresoras->trabajos[0].bytes.contains("SALDO : -Bs 970,00\x1b\x19\r\n"));
}

// A prize the administration paid on the seller's tickets, of the day or of an earlier day,
// came out of the administrator's drawer: the seller's summary counts what his own window
// paid, and the administrator's till what he paid.
TEST_F(VentanaMC, ElResumenCuentaLosPremiosQuePagoEstaTaquilla)
{
    const QString taq1 = QStringLiteral("taq1");
    const QString ch1 = QStringLiteral("CH1");
    const qint64 propio = macuare(taq1, ch1, 1, 10, 1, 1, 500);
    const qint64 ajeno = macuare(taq1, ch1, 2, 20, 1, 1, 1000);
    const QDate antes(2026, 3, 5);
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_mc (numero, monto, fecha, taquilla, grupo, "
                                "boleto, veces, estatus, nombre, cobrado, confirmacion) "
                                "VALUES (77, 4, ?, 'taq1', 'CH1', ?, 50, 1, '', 200, 1)"),
                 {antes, codigo(77, antes)});
    macuare::CobroAdminMC admin(*cn, QStringLiteral("jefe"), QStringLiteral("Administrador"), 3);
    for (const QString &c : {codigo(ajeno), codigo(77, antes)}) {
        const macuare::ConsultaCobroMC consulta = admin.consultar(c);
        ASSERT_TRUE(consulta.pagable()) << c.toStdString();
        ASSERT_EQ(admin.pagar(consulta, taquilla::nuevaMarca()), macuare::PagoMC::Pagado);
    }
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->co_menu->trigger();
    teclear(w->Frame_CobroBoleto->Text_boletoCobro, codigo(propio));
    QTest::keyClick(w->Frame_CobroBoleto->Boton_Cobrar_Boleto2, Qt::Key_Return);
    ASSERT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares WHERE estatus = 2"))
                  .aEntero(),
              2);

    resumen(w, {"Bs 30,00", "Bs 500,00", "Bs 0,00", "-Bs 470,00", "-Bs 470,00"});

    const taquilla::TotalesTaquilla jefe =
        taquilla::CuadreTaquilla(*cn, QStringLiteral("jefe"), QStringLiteral("CH1"),
                                 macuare::tablasCuadre())
            .totales(QDate(2026, 3, 7), Decimal(1), false);
    EXPECT_EQ(jefe.venta, Decimal(0));
    EXPECT_EQ(jefe.pagado, Decimal(1200));
    EXPECT_EQ(jefe.pagados, 2);
    // The earlier day's own till no longer holds what was paid on a later day.
    const taquilla::TotalesTaquilla jefeAntes =
        taquilla::CuadreTaquilla(*cn, QStringLiteral("jefe"), QStringLiteral("CH1"),
                                 macuare::tablasCuadre())
            .totales(antes, Decimal(1), true);
    EXPECT_EQ(jefeAntes.pagado, Decimal(0));
    EXPECT_EQ(jefeAntes.pagados, 0);
    // The centre's tills by window say the same.
    const QList<taquilla::CajaTaquilla> cajas = taquilla::CuadreTaquilla::porTaquilla(
        *cn, ch1, QDate(2026, 3, 7), Decimal(1), {}, macuare::tablasCuadre());
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas[0].taquilla, QStringLiteral("jefe"));
    EXPECT_EQ(cajas[0].totales.pagado, Decimal(1200));
    EXPECT_EQ(cajas[1].taquilla, taq1);
    EXPECT_EQ(cajas[1].totales.pagado, Decimal(500));
    EXPECT_EQ(cajas[1].totales.venta, Decimal(30));
}

TEST_F(VentanaMC, CambioAOtrasVentanasSinPerderLaEntrada)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Administrador");
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    w->Text_Monto->setText(QStringLiteral("25"));
    QTest::keyClick(w, Qt::Key_F1);
    Formulario *win = pantallas::existente(QStringLiteral("Form_Venta_WIN"));
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_FALSE(w->isVisible());
    w->Show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("25"));
    QTest::keyClick(w, Qt::Key_F3);
    EXPECT_NE(pantallas::existente(QStringLiteral("Form_Venta_TF")), nullptr);
    EXPECT_FALSE(w->isVisible());
}

// The seller opens the sale window from the main window, then its daily summary: the summary
// opens over the sale window, which stays open right behind it, above the main window, which
// is not activated on the way. Closing the summary leaves the sale window as it was.
TEST_F(VentanaMC, ElResumenDiarioSeAbreSobreLaVentanaDeVenta)
{
    Sesion &s = Sesion::actual();
    s.Abrir_Configuracion();
    s.Abrir_Grupos();
    registrarPantallaPrincipal();
    auto *m = abrirVentanaMC<Form_MenuPrincipal>(QStringLiteral("Form_MenuPrincipal"));
    ASSERT_NE(m, nullptr);
    comandos::ejecutar(*m, QStringLiteral("macuare_menu"));
    auto *w = qobject_cast<Form_Venta_MC *>(pantallas::existente(QStringLiteral("form_Venta_MC")));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Text_Monto->setText(QStringLiteral("25"));
    int activacionesPrincipal = 0;
    QObject::connect(qApp, &QApplication::focusChanged, m, [&] {
        if (QApplication::activeWindow() == m)
            ++activacionesPrincipal;
    });

    QTest::mouseClick(w->Boton_RVC, Qt::LeftButton);
    Formulario *r = pantallas::existente(QStringLiteral("Form_RVC_MC"));
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(r));
    QCoreApplication::processEvents();
    EXPECT_TRUE(r->isWindow());
    EXPECT_EQ(QApplication::activeWindow(), r);
    EXPECT_TRUE(m->areaMdi()->subWindowList().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMinimized());
    EXPECT_FALSE(m->isActiveWindow());
    EXPECT_EQ(activacionesPrincipal, 0);

    EXPECT_TRUE(r->Unload());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("25"));

    // The main window closes without its question, as the program's end closes it.
    programa::setAccionTerminar([] {});
    programa_prueba::terminarYDescargar();
    programa::setAccionTerminar({});
}

// The stake is a whole number: a "." or the keypad's decimal key is refused aloud and the
// stake stays as typed so far, never ten times larger unheard.
TEST_F(VentanaMC, ElMontoRechazaElPuntoConAviso)
{
    Form_Venta_MC *w = abrir();
    ASSERT_NE(w, nullptr);
    QSignalSpy rechazos(w->Text_Monto, &TextBox::teclaRechazada);
    w->Text_Monto->setFocus();
    QTest::keyClick(w->Text_Monto, Qt::Key_2);
    QTest::keyClick(w->Text_Monto, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(w->Text_Monto, Qt::Key_Period);
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("2"));
    EXPECT_EQ(rechazos.count(), 2);
}
