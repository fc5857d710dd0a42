// The Tabla Fija race administration: the horse grid, prices and prize, limits and states,
// withdrawals with their reversal, the sale switch and the race result, driven through the
// screen's controls as a user of the level "AdminTF".

#include "admin_tf_prueba.h"
#include "soporte/raton.h"

#include "soporte/bloqueos.h"

#include "tablafija/cobro_tf.h"
#include "tablafija/tablero_publico.h"

TEST_F(AdminTF, OpeningShowsTheCurrentRaceAndTheStoredPrize)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado_tf = 1, valor_tf = 25 "
                                "WHERE id_carrera = ?"),
                 {ids3[1]});
    cn->ejecutar(QStringLiteral("UPDATE carreras SET estado_tf = 2 WHERE id_carrera = ?"),
                 {ids3[2]});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET descuento_tf = 1"));
    Form_Admin_TF *w = abrir();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ADMINISTRACION DE CARRERAS"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w->DTPicker1->date(), Hoy);
    EXPECT_EQ(w->DTPicker2->date(), Hoy);
    EXPECT_EQ(w->Label_caa->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Label_tecnico->text(), QStringLiteral("Técnico: 0424-2"));
    EXPECT_EQ(w->Combo_Mostrar->currentText(), QStringLiteral("SI"));
    EXPECT_EQ(w->Bton_GuardarCambios->palette().color(QPalette::Window), QColor(0, 192, 0));
    EXPECT_EQ(w->Label_caballos[7]->text(), QStringLiteral("Caballo 8"));
    EXPECT_TRUE(w->Label_caballos[8]->text().isEmpty());
    // The withdrawn horse shows its band and a price of 0; the third state is orange.
    EXPECT_TRUE(w->Text_ETI_RET[1]->isVisibleTo(w));
    EXPECT_EQ(w->Text_valor_tf[1]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Label_numero[2]->palette().color(QPalette::Window), QColor(221, 107, 38));
    EXPECT_EQ(w->Text_Total->text(), QStringLiteral("70"));
    // Opening, even with the prize following the prices, shows and keeps the stored prize.
    EXPECT_EQ(w->Text_apagar->text(), QStringLiteral("500"));
    EXPECT_EQ(premio(), Decimal(500));
    EXPECT_FALSE(w->Frame_OpcionTFCupo->isVisibleTo(w));
    EXPECT_FALSE(w->Frame_Procesar->isVisibleTo(w));
    for (const char *nombre : {"Frame2", "Frame3", "Frame4", "Frame_Mensaje", "Combo11",
                               "Text_maxventaII(17)", "Label_riesgo(17)", "Bton_Bloquear(17)"})
        EXPECT_NE(w->findChild<QWidget *>(QLatin1String(nombre)), nullptr) << nombre;
    EXPECT_EQ(w->SSTab1->count(), 2);

    // A race of another size, and one absent: the grid follows, nothing is stored.
    w->Combo1->setEditText(QStringLiteral("05"));
    EXPECT_EQ(w->Label_caballos[5]->text(), QStringLiteral("Caballo 6"));
    EXPECT_TRUE(w->Label_caballos[6]->text().isEmpty());
    EXPECT_EQ(w->Text_Total->text(), QStringLiteral("60"));
    w->Combo1->setEditText(QStringLiteral("TODAS"));
    EXPECT_TRUE(w->Label_caballos[0]->text().isEmpty());
    EXPECT_TRUE(w->Text_Total->text().isEmpty());
    EXPECT_EQ(w->Text_apagar->text(), QStringLiteral("500"));
    EXPECT_EQ(premio(), Decimal(500));
}

// What each change does to "A PAGAR" and to the stored prize, with the prize calculated from
// the prices (automatic) and typed by hand.
TEST_F(AdminTF, ThePrizeIsStoredOncePerChangeTheAdministratorMakes)
{
    struct Caso
    {
        const char *accion;
        bool automatico;
        QString caja;   // "A PAGAR" after the action
        Decimal guardado;
    };
    // Prices 8 x 10 = 80; less 15 %: 68. Horse 1 at 20: 90, 76.5. Horse 3 withdrawn: 70,
    // 59.5 (60 rounded by the digit rule when typed by hand).
    const Caso casos[] = {
        {"ver", false, QStringLiteral("500"), Decimal(500)},
        {"ver", true, QStringLiteral("500"), Decimal(500)},
        {"precio", false, QStringLiteral("500"), Decimal(500)},
        {"precio", true, QStringLiteral("76,5"), dec("76.5")},
        {"premio", false, QStringLiteral("1350,5"),
         dec("1350.5")},
        {"premio", true, QStringLiteral("1350,5"),
         dec("1350.5")},
        {"retiro", false, QStringLiteral("60"), Decimal(60)},
        {"retiro", true, QStringLiteral("59,5"), dec("59.5")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.accion) + (c.automatico ? " automático" : " a mano"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET descuento_tf = ?, "
                                    "valortablafija = 500"),
                     {c.automatico ? 1 : 0});
        cn->ejecutar(QStringLiteral("UPDATE carreras SET valor_tf = 10, retirado_tf = 0"));
        cn->ejecutar(QStringLiteral("DELETE FROM retiros"));
        Form_Admin_TF *w = abrir();
        const QString accion = QLatin1String(c.accion);
        if (accion == QLatin1String("ver")) {
            w->Combo1->setEditText(QStringLiteral("5"));
            w->DTPicker1->setDate(Ayer);
            w->DTPicker1->setDate(Hoy);
            w->LIMPIAR();
        } else if (accion == QLatin1String("precio")) {
            teclear(w->Text_valor_tf[0], QStringLiteral("20"), w->Text_maxventa[0]);
            EXPECT_EQ(montoTF("valor_tf", ids3[0]), dec("20"));
        } else if (accion == QLatin1String("premio")) {
            w->Text_apagar->setFocus();
            w->Text_apagar->selectAll();
            QTest::keyClicks(w->Text_apagar, QStringLiteral("1350,5"));
            EXPECT_EQ(premio(), Decimal(500)); // not per keystroke
            QTest::keyClick(w->Text_apagar, Qt::Key_Return);
        } else {
            clic(w->Label_numero[2]);
        }
        EXPECT_EQ(w->Text_apagar->text(), c.caja);
        EXPECT_EQ(premio(), c.guardado);
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The prize that follows the prices is money paid per table: whole cents on the screen, in the
// store, on the public board and in every winner's prize, as a prize typed by hand is.
TEST_F(AdminTF, APrizeFollowingThePricesIsInWholeCentsEverywhereItIsPaidOrShown)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET descuento_tf = 1, pantalla_tf = 1"));
    tablafija::VentaTablaFija v(*cn, {QStringLiteral("taq1"), QStringLiteral("CH1"), 0});
    ASSERT_EQ(v.registrar({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3"), {}})
                  .tipo,
              tablafija::ResultadoVentaTF::Tipo::Vendido);
    Form_Admin_TF *w = abrir();
    // 90,01 less 15 % is 76,5085: paid as 76,51.
    teclear(w->Text_valor_tf[0], QStringLiteral("20,01"), w->Text_maxventa[0]);
    EXPECT_EQ(w->Text_apagar->text(), QStringLiteral("76,51"));
    EXPECT_EQ(premio(), dec("76.51"));
    EXPECT_EQ(tablafija::TableroPublico::leer(*cn, QStringLiteral("CH1")).total,
              QStringLiteral("76,51"));
    ASSERT_EQ(tablafija::ResultadoTF(*cn, QStringLiteral("AdminTF"))
                  .procesar(Hoy, 3, 1, 0)
                  .estado,
              tablafija::ResultadoTF::Estado::Hecho);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT cobrado FROM tablafija")).aDecimal(),
              dec("76.51"));
}

// A price or "A PAGAR" that its column cannot keep, or below 0, is refused naming its box, and
// the stored amount stays; a text that is no number is ignored as before.
TEST_F(AdminTF, APriceOrPrizeThatDoesNotFitIsRefusedNamingTheBox)
{
    struct Caso
    {
        const char *texto;
        const char *dice; // part of the message; empty: no message
    };
    const Caso casos[] = {
        {"-5", "no puede ser negativo"},
        {"999999999999999999", "demasiado grande"},
        {"12,555", "decimales"},
        {"abc", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        Form_Admin_TF *w = abrir();
        guion->limpiar();
        const Decimal antes = montoTF("valor_tf", ids3[0]);
        teclear(w->Text_valor_tf[0], QString::fromLatin1(c.texto), w->Text_maxventa[0]);
        EXPECT_EQ(montoTF("valor_tf", ids3[0]), antes);
        w->Text_apagar->setFocus();
        w->Text_apagar->selectAll();
        QTest::keyClicks(w->Text_apagar, QString::fromLatin1(c.texto));
        QTest::keyClick(w->Text_apagar, Qt::Key_Return);
        EXPECT_EQ(premio(), Decimal(500));
        const QStringList m = guion->mensajes();
        if (*c.dice) {
            ASSERT_EQ(m.size(), 2);
            EXPECT_TRUE(m[0].contains(QStringLiteral("Precio del caballo")))
                << m[0].toStdString();
            EXPECT_TRUE(m[1].contains(QStringLiteral("A PAGAR"))) << m[1].toStdString();
            for (const QString &t : m)
                EXPECT_TRUE(t.contains(QLatin1String(c.dice))) << t.toStdString();
        } else {
            EXPECT_TRUE(m.isEmpty());
        }
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(AdminTF, PricesMaximaAndStatesAreWrittenAsTheyAreLeft)
{
    Form_Admin_TF *w = abrir();
    // A price with a decimal comma is that amount; an empty cell is 0.
    teclear(w->Text_valor_tf[0], QStringLiteral("12,5"), w->Text_valor_tf[1]);
    teclear(w->Text_valor_tf[1], QString(), w->Text_maxventa[0]);
    EXPECT_EQ(montoTF("valor_tf", ids3[0]), dec("12.5000"));
    EXPECT_EQ(montoTF("valor_tf", ids3[1]), dec("0"));
    EXPECT_EQ(w->Text_Total->text(), QStringLiteral("72,5"));
    // A price in a row without a horse counts in "TOTAL" and is written nowhere.
    teclear(w->Text_valor_tf[9], QStringLiteral("5"), w->Text_maxventa[0]);
    EXPECT_EQ(w->Text_Total->text(), QStringLiteral("77,5"));

    teclear(w->Text_maxventa[2], QStringLiteral("7"), w->Text_maxventa[3]);
    EXPECT_EQ(montoTF("apuesta_max_tf", ids3[2]), dec("7"));
    teclear(w->Text_maxventa[3], QString(), w->Text_maxventa[4]);
    EXPECT_EQ(montoTF("apuesta_max_tf", ids3[3]), dec("0"));
    teclear(w->Text_mv, QStringLiteral("9"), w->Text_mv);
    QTest::keyClick(w->Text_mv, Qt::Key_Return);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE carrera = 3 "
                                         "AND apuesta_max_tf = 9"))
                  .aEntero(),
              8);
    EXPECT_EQ(w->Text_maxventa[7]->text(), QStringLiteral("9"));
    EXPECT_TRUE(w->Text_maxventa[8]->text().isEmpty());

    // Block and unblock: the sale window refuses the blocked horse.
    clic(w->Bton_Bloquear[3]);
    EXPECT_EQ(carreraTF("estado_tf", ids3[3]), QStringLiteral("1"));
    EXPECT_EQ(w->Label_numero[3]->palette().color(QPalette::Window), QColor(192, 0, 0));
    EXPECT_EQ(rechazoVenta(4), QStringLiteral("SE HA LLENADO EL CUPO DE VENTA A ESTE CABALLO"));
    dobleClic(w->Bton_Bloquear[3]);
    EXPECT_EQ(carreraTF("estado_tf", ids3[3]), QStringLiteral("0"));
    EXPECT_EQ(w->Label_numero[3]->palette().color(QPalette::Window), QColor(0, 128, 128));
    EXPECT_TRUE(rechazoVenta(4).isEmpty());
    EXPECT_TRUE(guion->cajas().empty());
}

TEST_F(AdminTF, AWithdrawalRefundsUnpaidTicketsAndItsReversalGivesBackExactlyThat)
{
    const qint64 vendido = boleto(3, 3, 2);
    const qint64 ganador = boleto(3, 3, 3, 1, 1500);
    const qint64 pagado = boleto(3, 3, 1, 2, 500);
    const qint64 devuelto = boleto(3, 3, 1, 3, 10);
    const qint64 fuera = boleto(3, 3, 4, 4, 40); // refunded by someone else
    const qint64 otro = boleto(3, 4, 2);
    // The Winners withdrawal of the same horse number, in force before and after.
    b->boleto({.carrera = 3, .caballo = 3, .ganadores = 2});
    taquilla::Retiros win(*cn, QStringLiteral("Administrador"), QStringLiteral("admin"));
    ASSERT_EQ(win.retirar({Hoy, 3, ids3[2], 3}).resultado, taquilla::Retiros::Resultado::Hecho);

    Form_Admin_TF *w = abrir();
    clic(w->Label_numero[2]);
    EXPECT_EQ(estado(vendido), (Estado{4, 20}));
    EXPECT_EQ(estado(ganador), (Estado{4, 30}));
    EXPECT_EQ(estado(pagado), (Estado{2, 500}));
    EXPECT_EQ(estado(devuelto), (Estado{3, 10}));
    EXPECT_EQ(estado(fuera), (Estado{4, 40}));
    EXPECT_EQ(estado(otro), (Estado{0, 0}));
    EXPECT_EQ(carreraTF("retirado_tf", ids3[2]), QStringLiteral("1"));
    EXPECT_EQ(montoTF("valor_tf", ids3[2]), dec("0"));
    EXPECT_TRUE(w->Text_ETI_RET[2]->isVisibleTo(w));
    EXPECT_EQ(w->Text_valor_tf[2]->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Text_Total->text(), QStringLiteral("70"));
    EXPECT_EQ(rechazoVenta(3), QStringLiteral("EL CABALLO ESTA RETIRADO"));
    // A second click on the withdrawn horse writes nothing.
    clic(w->Label_numero[2]);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM retiros")).aEntero(), 2);

    // A window pays one of the refunds; then the horse runs again.
    cn->ejecutar(QStringLiteral("UPDATE tablafija SET estatus = 3 WHERE numero = ?"), {vendido});
    dobleClic(w->Label_numero[2]);
    EXPECT_EQ(estado(vendido), (Estado{3, 20}));
    EXPECT_EQ(estado(ganador), (Estado{1, 1500}));
    EXPECT_EQ(estado(pagado), (Estado{2, 500}));
    EXPECT_EQ(estado(fuera), (Estado{4, 40}));
    EXPECT_EQ(carreraTF("retirado_tf", ids3[2]), QStringLiteral("0"));
    EXPECT_EQ(montoTF("valor_tf", ids3[2]), dec("0"));
    EXPECT_FALSE(w->Text_ETI_RET[2]->isVisibleTo(w));
    // The Winners withdrawal stays in force, and its own reversal still works.
    EXPECT_EQ(carreraTF("retirado", ids3[2]), QStringLiteral("1"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM ma_principal")).aEntero(), 4);
    EXPECT_EQ(win.revertir({Hoy, 3, ids3[2], 3}).boletos, 1);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM ma_principal")).aEntero(), 0);
    EXPECT_EQ(estado(ganador), (Estado{1, 1500}));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM retiros")).aEntero(), 0);

    // A row without a horse does nothing.
    clic(w->Label_numero[10]);
    EXPECT_FALSE(w->Text_ETI_RET[10]->isVisibleTo(w));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM retiros")).aEntero(), 0);
    EXPECT_TRUE(guion->cajas().empty());
}

// A horse reinstated after its race's result was processed: its tickets come back as they
// were before the withdrawal, which is not what that result settled, so the race waits for
// its result again and no window pays or refuses them by the old status; processing again
// settles them.
TEST_F(AdminTF, AHorseReinstatedAfterTheResultMakesTheRaceWaitForItAgain)
{
    const qint64 t = boleto(3, 1, 2);
    const taquilla::CaballoRetiro caballo{Hoy, 3, ids3[0], 1};
    taquilla::Retiros retiros(*cn, QStringLiteral("AdminTF"), QStringLiteral("admintf"),
                              taquilla::Juego::TablaFija);
    ASSERT_EQ(retiros.retirar(caballo).resultado, taquilla::Retiros::Resultado::Hecho);
    tablafija::ResultadoTF resultado(*cn, QStringLiteral("AdminTF"));
    ASSERT_EQ(resultado.procesar(Hoy, 3, 1, 0).estado, tablafija::ResultadoTF::Estado::Hecho);
    EXPECT_EQ(estado(t), (Estado{4, 20}));
    EXPECT_EQ(retiros.revertir(caballo).boletos, 1);
    EXPECT_EQ(estado(t), (Estado{0, 0}));

    taquilla::CobroBoleto cobro(*cn, {QStringLiteral("taq1"), QStringLiteral("CH1"), 3},
                                tablafija::tablasCobroTF());
    EXPECT_EQ(cobro.consultar(codigo(t)).resultado, taquilla::ConsultaCobro::Resultado::Espera);
    ASSERT_EQ(resultado.procesar(Hoy, 3, 1, 0).estado, tablafija::ResultadoTF::Estado::Hecho);
    EXPECT_EQ(estado(t), (Estado{1, 1000}));
    EXPECT_EQ(cobro.consultar(codigo(t)).resultado, taquilla::ConsultaCobro::Resultado::Ganador);
}

// A horse withdrawn and reinstated keeps the price 0: no table is sold on it, neither at the
// check nor at the recording, until the administrator types its price again; a price taken
// away while the seller's question is open stops the recording too.
TEST_F(AdminTF, AReinstatedHorseSellsNothingUntilItsPriceIsTypedAgain)
{
    Form_Admin_TF *w = abrir();
    clic(w->Label_numero[6]);
    dobleClic(w->Label_numero[6]);
    ASSERT_EQ(carreraTF("retirado_tf", ids3[6]), QStringLiteral("0"));
    ASSERT_EQ(montoTF("valor_tf", ids3[6]), dec("0"));

    using Tipo = tablafija::ResultadoVentaTF::Tipo;
    tablafija::VentaTablaFija v(*cn, {QStringLiteral("taq1"), QStringLiteral("CH1"), 0});
    const tablafija::JugadaTF j{QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("3"),
                                {}};
    const QString sinPrecio = QStringLiteral("EL CABALLO NO TIENE PRECIO, NO SE PUEDE VENDER");
    const tablafija::ResultadoVentaTF antes = v.verificar(j);
    EXPECT_EQ(antes.tipo, Tipo::Rechazado);
    EXPECT_EQ(antes.rechazo.texto, sinPrecio);
    EXPECT_EQ(antes.rechazo.titulo, QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"));
    EXPECT_EQ(antes.rechazo.foco, tablafija::FocoTF::Caballo);
    const tablafija::ResultadoVentaTF registro = v.registrar(j);
    EXPECT_EQ(registro.tipo, Tipo::Rechazado);
    EXPECT_EQ(registro.rechazo.texto, sinPrecio);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM tablafija")).aEntero(), 0);

    // The price typed again sells at that price.
    teclear(w->Text_valor_tf[6], QStringLiteral("15"), w->Text_valor_tf[0]);
    ASSERT_EQ(montoTF("valor_tf", ids3[6]), dec("15"));
    ASSERT_EQ(v.verificar(j).tipo, Tipo::Valido);
    const tablafija::ResultadoVentaTF vendido = v.registrar(j);
    ASSERT_EQ(vendido.tipo, Tipo::Vendido);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT monto FROM tablafija")).aDecimal(), dec("30"));

    // The price taken away between the question and the answer.
    ASSERT_EQ(v.verificar(j).tipo, Tipo::Valido);
    cn->ejecutar(QStringLiteral("UPDATE carreras SET valor_tf = 0 WHERE id_carrera = ?"),
                 {ids3[6]});
    EXPECT_EQ(v.registrar(j).rechazo.texto, sinPrecio);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM tablafija")).aEntero(), 1);
}

TEST_F(AdminTF, OpeningAnEarlierRaceNeedsTheConfirmationAndThePassword)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 5, venta_tf = 0"));
    b->carrera({.fecha = Ayer, .carrera = 3, .caballos = 4});
    struct Caso
    {
        const char *nombre;
        Respuesta respuesta;
        std::optional<QString> clave; // nothing: not asked
        bool abre;
    };
    const Caso casos[] = {
        {"No", Respuesta::No, std::nullopt, false},
        {"clave errada", Respuesta::Si, QStringLiteral("otra"), false},
        {"clave vacía", Respuesta::Si, QString(), false},
        {"clave correcta", Respuesta::Si, ClaveReabrir, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Form_Admin_TF *w = abrir();
        w->Combo_Carreras->setEditText(QStringLiteral("03"));
        w->DTPicker2->setDate(Ayer);
        guion->limpiar();
        guion->responder(c.respuesta);
        if (c.clave)
            guion->escribir(*c.clave);
        w->Bton_GuardarCambios->click();
        ASSERT_FALSE(guion->cajas().empty());
        EXPECT_EQ(guion->cajas().front().texto,
                  QStringLiteral(" ¿Esta seguro de abrir un carrera anterior?"));
        EXPECT_EQ(config("carrera"), c.abre ? QStringLiteral("3") : QStringLiteral("5"));
        EXPECT_EQ(config("venta_tf"), c.abre ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(fechaOperacion(), c.abre ? Ayer : Hoy);
        if (c.abre) {
            EXPECT_EQ(guion->ultima()->texto,
                      QStringLiteral("Los cambios se han realizado con exito"));
            EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("03"));
            EXPECT_EQ(w->Label_caa->text(), QStringLiteral("3"));
            EXPECT_EQ(w->Bton_GuardarCambios->palette().color(QPalette::Window),
                      QColor(0, 192, 0));
        } else {
            // Nothing but the question and, after a Yes, the masked password box.
            ASSERT_EQ(guion->cajas().size(), c.clave ? 2u : 1u);
            if (c.clave) {
                EXPECT_EQ(guion->ultima()->texto,
                          QStringLiteral("Ingrese la clave de seguridad "));
                EXPECT_TRUE(guion->ultima()->oculto);
            }
        }
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // With no password set, no earlier race opens.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 5, fecha = ?"), {Hoy});
    Ajustes::instancia().fijar(QLatin1String(codigo_maestro::AjusteReabrirTF), QString());
    Form_Admin_TF *w = abrir();
    w->Combo_Carreras->setEditText(QStringLiteral("3"));
    guion->limpiar();
    guion->responder(Respuesta::Si);
    guion->escribir(QString());
    w->Bton_GuardarCambios->click();
    EXPECT_EQ(config("carrera"), QStringLiteral("5"));
}

TEST_F(AdminTF, OpeningALaterRaceKeepsTheDateAndClosingLocksTheRace)
{
    b->carrera({.fecha = Ayer, .carrera = 5, .caballos = 4});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_tf = 0"));
    Form_Admin_TF *w = abrir();
    w->Combo_Carreras->setEditText(QStringLiteral("5"));
    w->DTPicker2->setDate(Ayer);
    w->Bton_GuardarCambios->click();
    EXPECT_EQ(guion->cajas().size(), 1u); // only the success
    EXPECT_EQ(config("carrera"), QStringLiteral("5"));
    EXPECT_EQ(config("venta_tf"), QStringLiteral("1"));
    EXPECT_EQ(fechaOperacion(), Hoy);
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Configuración del Sistema"));

    guion->limpiar();
    w->DTPicker2->setDate(Hoy);
    w->Bton_GuardarCambios2->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los cambios se han realizado con exito"));
    EXPECT_EQ(config("venta_tf"), QStringLiteral("0"));
    EXPECT_EQ(config("mensajetf"), QString());
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE carrera = 5 "
                                         "AND fecha = ? AND bloqueotf = 1"),
                          {Hoy})
                  .aEntero(),
              6);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE bloqueotf = 1"))
                  .aEntero(),
              6);
    EXPECT_EQ(w->Bton_GuardarCambios2->palette().color(QPalette::Window), QColor(192, 0, 0));
    EXPECT_EQ(w->Bton_GuardarCambios->palette().color(QPalette::Window), QColor(224, 224, 224));

    // A race without rows on the date is refused, and nothing changes.
    guion->limpiar();
    w->Combo_Carreras->setEditText(QStringLiteral("9"));
    w->Bton_GuardarCambios2->click();
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("LA CARRERA NO TIENE CABALLOS EN LA FECHA SELECCIONADA"));
    EXPECT_EQ(config("carrera"), QStringLiteral("5"));
}

TEST_F(AdminTF, ClosingWritesTheConfigurationAndTheLockTogetherOrNeither)
{
    administrador()->ejecutar(QStringLiteral(
        "CREATE TRIGGER falla_bloqueo BEFORE UPDATE ON carreras FOR EACH ROW "
        "BEGIN IF NEW.bloqueotf <> OLD.bloqueotf THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END"));
    Form_Admin_TF *w = abrir();
    w->Combo_Carreras->setEditText(QStringLiteral("5"));
    w->Bton_GuardarCambios2->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("INTENTE NUEVAMENTE "));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
    EXPECT_EQ(config("venta_tf"), QStringLiteral("1"));
    EXPECT_EQ(config("carrera"), QStringLiteral("3"));
    EXPECT_EQ(config("mensajetf"), QStringLiteral("SUERTE"));
}

TEST_F(AdminTF, TheResultPaysTheStoredPrizeAndNeverTouchesPaidTickets)
{
    const qint64 a3 = boleto(3, 3, 2);
    const qint64 a7 = boleto(3, 7, 1);
    const qint64 a1 = boleto(3, 1, 3);
    const qint64 pagado = boleto(3, 3, 1, 2, 300);
    const qint64 reembolso = boleto(3, 5, 1, 4, 10);
    const qint64 otraCarrera = boleto(5, 3, 1);
    Form_Admin_TF *w = abrir();

    // The proposal: with the sale open on race 3 the race before it.
    w->Bton_Procesar->click();
    EXPECT_TRUE(w->Frame_Procesar->isVisibleTo(w));
    EXPECT_EQ(w->Combo6->currentText(), QStringLiteral("2"));

    // A dead heat, 3 and 7, at the stored prize.
    w->Combo6->setEditText(QStringLiteral("03"));
    w->Text_datos[0]->setText(QStringLiteral("3"));
    w->Text_datos[1]->setText(QStringLiteral("7"));
    w->Boton_procesar->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("CARRERA PROCESADA CON EXITO"));
    EXPECT_FALSE(w->Frame_Procesar->isVisibleTo(w));
    EXPECT_EQ(estado(a3), (Estado{1, 1000}));
    EXPECT_EQ(estado(a7), (Estado{1, 500}));
    EXPECT_EQ(estado(a1), (Estado{0, 0}));
    EXPECT_EQ(estado(pagado), (Estado{2, 300}));
    EXPECT_EQ(estado(reembolso), (Estado{4, 10}));
    EXPECT_EQ(estado(otraCarrera), (Estado{0, 0}));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE carrera = 3 "
                                         "AND win = 3"))
                  .aEntero(),
              8);

    // A window pays a winner; processing again with horse 1 alone and a new prize.
    cn->ejecutar(QStringLiteral("UPDATE tablafija SET estatus = 2 WHERE numero = ?"), {a7});
    w->Bton_Procesar->click();
    w->Combo6->setEditText(QStringLiteral("3"));
    w->Text_datos[0]->setText(QStringLiteral("1"));
    w->Text_datos[1]->clear();
    w->Text_apagar->setFocus();
    w->Text_apagar->selectAll();
    QTest::keyClicks(w->Text_apagar, QStringLiteral("200"));
    w->Boton_procesar->click();
    EXPECT_EQ(premio(), Decimal(200));
    EXPECT_EQ(estado(a3), (Estado{0, 0}));
    EXPECT_EQ(estado(a7), (Estado{2, 500}));
    EXPECT_EQ(estado(a1), (Estado{1, 600}));
    EXPECT_EQ(estado(pagado), (Estado{2, 300}));

    // "TODAS" and a race absent on the date are refused; a prize of 0 too.
    for (const QString &carrera : {QStringLiteral("TODAS"), QStringLiteral("9")}) {
        guion->limpiar();
        w->Bton_Procesar->click();
        w->Combo6->setEditText(carrera);
        w->Boton_procesar->click();
        EXPECT_EQ(guion->ultima()->texto,
                  QStringLiteral("LA CARRERA NO TIENE CABALLOS EN LA FECHA SELECCIONADA"));
        EXPECT_TRUE(w->Frame_Procesar->isVisibleTo(w));
    }
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET valortablafija = 0"));
    w->Combo6->setEditText(QStringLiteral("3"));
    w->Boton_procesar->click();
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("EL MONTO A PAGAR DEBE SER MAYOR A CERO (0)"));
    EXPECT_EQ(estado(a1), (Estado{1, 600}));

    // With the sale closed the proposal is the current-race box as it reads.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET valortablafija = 500"));
    w->Combo_Carreras->setEditText(QStringLiteral("05"));
    w->Bton_GuardarCambios2->click();
    w->Bton_Procesar->click();
    EXPECT_EQ(w->Combo6->currentText(), QStringLiteral("05"));
}

// A processed race sells no more: the result closes the Tabla Fija sale of the race when it is
// the current one, and "SI" sells it again. Another race's result leaves the sale alone.
TEST_F(AdminTF, AProcessedRaceSellsNoMoreUntilItIsOpenedAgain)
{
    struct Caso
    {
        const char *nombre;
        const char *carrera;
        const char *segundo;
        bool cierra;
    };
    const Caso casos[] = {
        {"one winner of the current race", "3", "", true},
        {"dead heat of the current race", "03", "7", true},
        {"another race", "5", "", false},
    };
    const tablafija::JugadaTF jugada{QStringLiteral("1"), QStringLiteral("1"),
                                     QStringLiteral("3"), QString()};
    tablafija::VentaTablaFija ventana(*cn, {QStringLiteral("taq1"), QStringLiteral("CH1"), 0});
    Form_Admin_TF *w = abrir();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("UPDATE carreras SET venta_tf = 1"));
        w->Combo_Carreras->setEditText(QStringLiteral("3"));
        w->Bton_GuardarCambios->click();
        ASSERT_EQ(config("venta_tf"), QStringLiteral("1"));
        ASSERT_EQ(ventana.registrar(jugada).tipo, tablafija::ResultadoVentaTF::Tipo::Vendido);

        w->Bton_Procesar->click();
        w->Combo6->setEditText(QString::fromLatin1(c.carrera));
        w->Text_datos[0]->setText(QStringLiteral("1"));
        w->Text_datos[1]->setText(QString::fromLatin1(c.segundo));
        w->Boton_procesar->click();
        EXPECT_EQ(guion->ultima()->texto, QStringLiteral("CARRERA PROCESADA CON EXITO"));
        const int carrera = QString::fromLatin1(c.carrera).toInt();
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT MAX(venta_tf) FROM carreras "
                                             "WHERE carrera = ?"),
                              {carrera})
                      .aEntero(),
                  0);
        EXPECT_EQ(config("carrera"), QStringLiteral("3"));
        const tablafija::ResultadoVentaTF r = ventana.registrar(jugada);
        if (!c.cierra) {
            EXPECT_EQ(r.tipo, tablafija::ResultadoVentaTF::Tipo::Vendido);
            EXPECT_EQ(config("venta_tf"), QStringLiteral("1"));
            EXPECT_EQ(w->Bton_GuardarCambios->palette().color(QPalette::Window),
                      QColor(0, 192, 0));
            continue;
        }
        EXPECT_EQ(r.tipo, tablafija::ResultadoVentaTF::Tipo::Rechazado);
        EXPECT_EQ(r.rechazo.texto, QStringLiteral("LA CARRERA SE ENCUENTRA CERRADA"));
        EXPECT_EQ(rechazoVenta(1), QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER "
                                                  "CAMBIOS"));
        EXPECT_EQ(config("venta_tf"), QStringLiteral("0"));
        EXPECT_EQ(w->Bton_GuardarCambios2->palette().color(QPalette::Window), QColor(192, 0, 0));
        // With the sale closed, showing the frame again proposes the race itself.
        w->Bton_Procesar->click();
        EXPECT_EQ(w->Combo6->currentText(), QStringLiteral("3"));
        w->Command12->click();

        // "SI" on the race sells it again.
        w->Combo_Carreras->setEditText(QStringLiteral("3"));
        w->Bton_GuardarCambios->click();
        EXPECT_EQ(ventana.registrar(jugada).tipo, tablafija::ResultadoVentaTF::Tipo::Vendido);
    }
}

// Processing a race's result locks it as "NO" does: a losing ticket of the race, refunded from
// the ticket tab once the result is known, needs the race-lock code; without it (none or a
// wrong one) nothing is cancelled.
TEST_F(AdminTF, AProcessedRaceIsLockedForTheTicketTab)
{
    const QString codigo = QStringLiteral("bloqueo-TF-9");
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET codbqtf = ?"), {codigo});
    const qint64 perdedor = boleto(3, 1, 2);
    Form_Admin_TF *w = abrir();
    procesar(w, QStringLiteral("3"), QStringLiteral("3"));
    ASSERT_EQ(guion->ultima()->texto, QStringLiteral("CARRERA PROCESADA CON EXITO"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE carrera = 3 "
                                         "AND bloqueotf = 1"))
                  .aEntero(),
              8);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE bloqueotf = 1"))
                  .aEntero(),
              8);

    taquilla::Frame_Tickets *f = w->Frame_Tickets;
    f->Command3->click();
    ASSERT_EQ(f->DataGrid_Tickets->filas(), 1);
    for (const QString &tecleado : {QString(), QStringLiteral("otro")}) {
        SCOPED_TRACE(tecleado.toStdString());
        f->DataGrid_Tickets_Click(0, 0);
        ASSERT_EQ(f->Text_boleto->text(), AdminTF::codigo(perdedor));
        guion->limpiar();
        guion->escribir(QStringLiteral("reclamo"));
        guion->escribir(tecleado);
        f->boton_anular->click();
        EXPECT_EQ(guion->mensajes(),
                  (QStringList{QStringLiteral("En esta carrera ya no se puede anular los boletos"),
                               QStringLiteral("La clave esta errada")}));
        EXPECT_EQ(estado(perdedor), (Estado{0, 0}));
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf")).aEntero(), 0);
    }
    // With the code it goes.
    f->DataGrid_Tickets_Click(0, 0);
    guion->limpiar();
    guion->escribir(QStringLiteral("reclamo"));
    guion->escribir(codigo);
    f->boton_anular->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM tablafija")).aEntero(), 0);
}

// "SI" on a race whose result is recorded asks the question about a processed race before it
// sells again; No leaves the sale closed. A race without a result asks nothing.
TEST_F(AdminTF, OpeningARaceWithItsResultAsksFirst)
{
    Form_Admin_TF *w = abrir();
    procesar(w, QStringLiteral("3"), QStringLiteral("3"));
    ASSERT_EQ(config("venta_tf"), QStringLiteral("0"));
    const QString pregunta = QStringLiteral("Esta apunto de abrir una carrera ya procesada");

    w->Combo_Carreras->setEditText(QStringLiteral("3"));
    guion->limpiar();
    guion->responder(Respuesta::No);
    w->Bton_GuardarCambios->click();
    // The one question of every race administration (its default, No, is checked by the
    // scripted dialogs).
    ASSERT_EQ(guion->mensajes(), QStringList{pregunta});
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFIQUE EL PROCESO"));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Critico);
    EXPECT_EQ(config("venta_tf"), QStringLiteral("0"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT MAX(venta_tf) FROM carreras WHERE carrera = 3"))
                  .aEntero(),
              0);
    EXPECT_EQ(w->Bton_GuardarCambios2->palette().color(QPalette::Window), QColor(192, 0, 0));

    // Yes sells it again.
    guion->limpiar();
    guion->responder(Respuesta::Si);
    w->Bton_GuardarCambios->click();
    EXPECT_EQ(guion->mensajes(),
              (QStringList{pregunta, QStringLiteral("Los cambios se han realizado con exito")}));
    EXPECT_EQ(config("venta_tf"), QStringLiteral("1"));

    // Race 5 has no result: no question.
    w->Combo_Carreras->setEditText(QStringLiteral("5"));
    guion->limpiar();
    w->Bton_GuardarCambios->click();
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("Los cambios se han realizado con exito")});
    EXPECT_EQ(config("carrera"), QStringLiteral("5"));
}

// A sale that waited for the horse's row while the race's result was being processed does not
// sell once the result is in: it reads the switch again after the wait.
TEST_F(AdminTF, ASaleWaitingForTheResultIsRefusedWhenItComes)
{
    const qint64 a3 = boleto(3, 3, 2);
    // Another window holds a ticket of the race: the result waits for it, holding the race.
    const odbc::ConexionPtr otra = otraConexion();
    auto bloqueo = std::make_unique<odbc::Transaccion>(*otra);
    otra->ejecutar(QStringLiteral("UPDATE tablafija SET cobrado = cobrado WHERE numero = ?"),
                   {a3});

    tablafija::ResultadoVentaTF venta;
    const std::vector<bloqueos::Paso> pasos = {
        {[](const odbc::ConexionPtr &c) {
             tablafija::ResultadoTF(*c, QStringLiteral("AdminTF")).procesar(Hoy, 3, 3, 0);
         },
         QStringLiteral("UPDATE tablafija")},
        {[&venta](const odbc::ConexionPtr &c) {
             tablafija::VentaTablaFija v(*c, {QStringLiteral("taq1"), QStringLiteral("CH1"), 0});
             venta = v.registrar(
                 {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("3"), {}});
         },
         QStringLiteral("SELECT caballo, retirado_tf")},
    };
    ASSERT_TRUE(bloqueos::escalonar(*administrador(), [this] { return otraConexion(); }, pasos,
                                    [&bloqueo] { bloqueo.reset(); }));

    EXPECT_EQ(estado(a3), (Estado{1, 1000}));
    EXPECT_EQ(config("venta_tf"), QStringLiteral("0"));
    EXPECT_EQ(venta.tipo, tablafija::ResultadoVentaTF::Tipo::Rechazado);
    EXPECT_EQ(venta.rechazo.texto,
              QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM tablafija")).aEntero(), 1);
}

// The closing is part of the result: a result the server refuses at its end pays nothing and
// leaves the race on sale.
TEST_F(AdminTF, AFailedResultLeavesTheSaleAsItWas)
{
    const qint64 a3 = boleto(3, 3, 2);
    administrador()->ejecutar(QStringLiteral(
        "CREATE TRIGGER falla_venta BEFORE UPDATE ON carreras FOR EACH ROW "
        "BEGIN IF NEW.venta_tf <> OLD.venta_tf THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END"));
    Form_Admin_TF *w = abrir();
    procesar(w, QStringLiteral("3"), QStringLiteral("3"));
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("INTENTE NUEVAMENTE "));
    EXPECT_EQ(config("venta_tf"), QStringLiteral("1"));
    EXPECT_EQ(estado(a3), (Estado{0, 0}));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE win <> 0"))
                  .aEntero(),
              0);
    EXPECT_EQ(rechazoVenta(1), QString());
    EXPECT_EQ(w->Bton_GuardarCambios->palette().color(QPalette::Window), QColor(0, 192, 0));
}

// A prize typed in "A PAGAR" that cannot be stored processes nothing and says why, whether the
// user pressed "Procesar" straight away or left the box first.
TEST_F(AdminTF, APrizeThatCannotBeStoredProcessesNothing)
{
    const qint64 a3 = boleto(3, 3, 2);
    const qint64 a1 = boleto(3, 1, 1, 1, 10);
    struct Caso
    {
        const char *premio;
        bool dejaLaCaja;
        const char *mensaje;
        const char *titulo;
    };
    const Caso casos[] = {
        // Beyond what the prize column holds: refused naming the box, before anything is
        // written.
        {"500000000000000", false, "El valor de \"A PAGAR\" es demasiado grande", "TABLA FIJA"},
        {"500000000000000", true, "El valor de \"A PAGAR\" es demasiado grande", "TABLA FIJA"},
        {"12x", false, "EL MONTO A PAGAR DEBE SER MAYOR A CERO (0)", "TABLA FIJA"},
        {"12x", true, "EL MONTO A PAGAR DEBE SER MAYOR A CERO (0)", "TABLA FIJA"},
    };
    Form_Admin_TF *w = abrir();
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.premio << (c.dejaLaCaja ? " left" : ""));
        w->Bton_Procesar->click();
        w->Combo6->setEditText(QStringLiteral("3"));
        w->Text_datos[0]->setText(QStringLiteral("3"));
        w->Text_datos[1]->clear();
        teclear(w->Text_apagar, QString::fromLatin1(c.premio),
                c.dejaLaCaja ? static_cast<QWidget *>(w->Boton_procesar) : w->Text_apagar);
        guion->limpiar();
        w->Boton_procesar->click();
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_TRUE(guion->ultima()->texto.startsWith(QString::fromLatin1(c.mensaje)))
            << guion->ultima()->texto.toStdString();
        EXPECT_EQ(guion->ultima()->titulo, QString::fromLatin1(c.titulo));
        EXPECT_TRUE(w->Frame_Procesar->isVisibleTo(w));
        EXPECT_EQ(premio(), Decimal(500));
        EXPECT_EQ(estado(a3), (Estado{0, 0}));
        EXPECT_EQ(estado(a1), (Estado{1, 10}));
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE win <> 0"))
                      .aEntero(),
                  0);
    }

    // Once the box holds a prize that can be stored, the race is paid at it.
    teclear(w->Text_apagar, QStringLiteral("200"), w->Boton_procesar);
    w->Boton_procesar->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("CARRERA PROCESADA CON EXITO"));
    EXPECT_EQ(premio(), Decimal(200));
    EXPECT_EQ(estado(a3), (Estado{1, 400}));
}

TEST_F(AdminTF, EveryWriteChecksTheLevelWhereItRuns)
{
    Form_Admin_TF *w = abrir();
    Sesion::actual().Sesion_nivel = QStringLiteral("Supervisor");
    w->Bton_GuardarCambios2->click();
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
    clic(w->Label_numero[0]);
    teclear(w->Text_valor_tf[0], QStringLiteral("30"), w->Text_maxventa[0]);
    EXPECT_EQ(config("venta_tf"), QStringLiteral("1"));
    EXPECT_EQ(carreraTF("retirado_tf", ids3[0]), QStringLiteral("0"));
    EXPECT_EQ(montoTF("valor_tf", ids3[0]), dec("10"));
    // The administrator levels act.
    Sesion::actual().Sesion_nivel = QStringLiteral("Administrador");
    teclear(w->Text_valor_tf[0], QStringLiteral("30"), w->Text_maxventa[0]);
    EXPECT_EQ(montoTF("valor_tf", ids3[0]), dec("30"));
    // "MOSTRAR" stores the switch; closing gives the main window back.
    w->Combo_Mostrar->setCurrentIndex(1);
    emit w->Combo_Mostrar->activated(1);
    EXPECT_EQ(config("mostrartf"), QStringLiteral("0"));
}

// The code button of "CARRERA ACTUAL" cancels any ticket of today by its code, after the
// reason and the confirmation; the log row names the seller and the administrator.
TEST_F(AdminTF, CodeButtonCancelsAfterTheConfirmation)
{
    Form_Admin_TF *w = abrir();
    const qint64 n = boleto(3, 2, 4);
    const QString codigo = QStringLiteral("21205%1").arg(n);
    cn->ejecutar(QStringLiteral("UPDATE tablafija SET nu_boleto = ? WHERE numero = ?"),
                 {codigo, n});
    ASSERT_TRUE(w->Command8->isEnabled());
    guion->limpiar();
    guion->escribir(codigo);
    guion->escribir(QStringLiteral("mal vendido"));
    w->Command8->click();
    const QStringList m = guion->mensajes();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m[0].contains(QStringLiteral("POR UN MONTO DE  4  Tablas")));
    EXPECT_EQ(m[1], QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM tablafija")).aEntero(), 0);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT_WS('|', estatus, taquilla, usuario, "
                                         "motivo, tipo_motivo) FROM bitacora_tf"))
                  .aTexto(),
              QStringLiteral("5|taq1|admintf|mal vendido|ANULADO"));
}

// The tab "TICKETS" cancels by code: a code picked from the list (whatever the cell) or typed
// into "Boleto" cancels that ticket, and the list and its totals follow at once; a typed code
// also drives "Cobrar"; a code no ticket bears cancels nothing.
TEST_F(AdminTF, TicketTabCancelsTheTicketWhoseCodeIsPickedOrTyped)
{
    cargar(QStringLiteral("bd_reportes.sql"));
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
    Sesion::actual().Conectar_BDLocal();
    const qint64 t1 = boleto(3, 1, 2);
    const qint64 t2 = boleto(3, 2, 5);
    const qint64 t3 = boleto(3, 4, 1);
    Form_Admin_TF *w = abrir();
    taquilla::Frame_Tickets *f = w->Frame_Tickets;
    for (QWidget *p = f; p; p = p->parentWidget()) {
        if (w->SSTab1->indexOf(p) >= 0)
            w->SSTab1->setCurrentWidget(p);
    }
    f->Command3->click();
    const auto listados = [f] {
        QList<qint64> l;
        for (int i = 0; i < f->DataGrid_Tickets->filas(); ++i)
            l << f->DataGrid_Tickets->celda(i, 0).toLongLong();
        return l;
    };
    ASSERT_EQ(listados(), (QList<qint64>{t3, t2, t1}));
    EXPECT_EQ(f->Text_datos2[0]->text(), regional::moneda(80));

    struct Caso
    {
        const char *nombre;
        qint64 numero;
        bool tecleado; // typed into the box, else picked from the list (the Nº cell)
        QList<qint64> quedan;
        int venta;
    };
    const Caso casos[] = {
        {"picked", t2, false, {t3, t1}, 30},
        {"typed", t1, true, {t3}, 10},
        // The last one leaves an empty list, without the search's message.
        {"the last one", t3, false, {}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.tecleado) {
            f->Text_boleto->setFocus();
            QTest::keyClicks(f->Text_boleto, codigo(c.numero));
        } else {
            f->DataGrid_Tickets_Click(int(listados().indexOf(c.numero)), 0);
        }
        ASSERT_EQ(f->Text_boleto->text(), codigo(c.numero));
        guion->limpiar();
        guion->escribir(QStringLiteral("mal vendido"));
        f->boton_anular->click();
        ASSERT_EQ(guion->cajas().size(), 2u);
        EXPECT_EQ(guion->cajas()[0].texto,
                  QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO ") + codigo(c.numero));
        EXPECT_EQ(guion->ultima()->texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM tablafija WHERE numero = ?"),
                              {c.numero})
                      .aEntero(),
                  0);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT_WS('|', estatus, motivo, tipo_motivo) "
                                             "FROM bitacora_tf WHERE numero = ?"),
                              {c.numero})
                      .aTexto(),
                  QStringLiteral("5|mal vendido|ANULADO"));
        EXPECT_TRUE(f->Text_boleto->text().isEmpty());
        EXPECT_EQ(listados(), c.quedan);
        EXPECT_EQ(f->Text_datos2[0]->text(), regional::moneda(c.venta));
    }

    // A code no ticket bears.
    f->Text_boleto->setText(QStringLiteral("29999"));
    guion->limpiar();
    guion->escribir(QStringLiteral("nada"));
    f->boton_anular->click();
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM bitacora_tf")).aEntero(), 3);
    // "Cobrar" on a typed code pays that ticket.
    const qint64 t4 = boleto(3, 5, 3);
    f->Text_boleto->clear();
    QTest::keyClicks(f->Text_boleto, codigo(t4));
    guion->limpiar();
    guion->escribir(QStringLiteral("pago manual"));
    f->boton_cobrar->click();
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("BOLETO COBRADO CON EXITO")});
    EXPECT_EQ(estado(t4), (Estado{2, 0}));
}

// The tab "TICKETS": the search through its lists (table of cases), the row a click chooses
// (its code whatever the column), the tools on today's rows only, the staging of the list.
TEST_F(AdminTF, TicketTabSearchesChoosesAndActsOnTodaysRows)
{
    cargar(QStringLiteral("bd_reportes.sql"));
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
    Sesion::actual().Conectar_BDLocal();
    b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos")});
    b->usuario({.usuario = QStringLiteral("taq2"), .grupo = QStringLiteral("CH2"),
                .nivel = QStringLiteral("TablaFija")});
    const qint64 t1 = boleto(3, 1, 2);
    const qint64 t2 = boleto(3, 2, 1, 1, Decimal(500));
    const qint64 t3 = boleto(5, 1, 3, 4, Decimal(30));
    cn->ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, monto, ch, "
                                "grupo, hora, fecha, estatus, nu_boleto) VALUES (3, 4, 5, 50, "
                                "'taq2', 'CH2', '13:00:00', ?, 0, 'Z1')"),
                 {Hoy});
    const qint64 t4 = cn->ultimoId();
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_tf (numero, carrera, caballo, tablas, monto, "
                                "ch, grupo, hora, fecha, estatus, nu_boleto, cobrado) VALUES "
                                "(?, 3, 1, 1, 10, 'taq1', 'CH1', '10:00:00', ?, 2, 'H1', 90)"),
                 {t1, Ayer});

    Form_Admin_TF *w = abrir();
    taquilla::Frame_Tickets *f = w->Frame_Tickets;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Combo6->objectName(), QStringLiteral("Combo2"));
    EXPECT_EQ(f->Combo_Grupo2->objectName(), QStringLiteral("Combo_grupo2"));
    EXPECT_EQ(f->Command3->objectName(), QStringLiteral("bton_buscar"));
    struct Caso
    {
        const char *nombre;
        QString centro, carrera, caballo, tipo;
        QDate fecha;
        QList<qint64> lista;
        QStringList totales; // VENTA, PAGADO, SALDO, POR PAGAR
    };
    const auto m = [](int v) { return regional::moneda(v); };
    const Caso casos[] = {
        {"all", {}, {}, {}, {}, Hoy, {t4, t3, t2, t1}, {m(110), m(0), m(-420), m(530)}},
        {"centre", QStringLiteral("Centro Dos"), {}, {}, {}, Hoy, {t4}, {m(50), m(0), m(50), m(0)}},
        {"no centre's name", QStringLiteral("Nadie"), {}, {}, {}, Hoy, {t4, t3, t2, t1},
         {m(110), m(0), m(-420), m(530)}},
        {"race and horse", {}, QStringLiteral("03"), QStringLiteral("01"), {}, Hoy, {t1},
         {m(20), m(0), m(20), m(0)}},
        {"kind", {}, {}, {}, QStringLiteral("RET. POR PAGAR"), Hoy, {t3},
         {m(30), m(30), m(0), m(0)}},
        {"history", {}, {}, {}, {}, Ayer, {t1}, {m(10), m(90), m(-80), m(0)}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        f->Combo_Grupo2->setEditText(c.centro);
        f->Combo6->setEditText(c.carrera);
        f->Combo9->setEditText(c.caballo);
        f->Combo7->setCurrentIndex(f->Combo7->findText(c.tipo));
        w->DTPicker1->setDate(c.fecha);
        guion->limpiar();
        f->Command3->click();
        QList<qint64> lista;
        for (int i = 0; i < f->DataGrid_Tickets->filas(); ++i)
            lista << f->DataGrid_Tickets->celda(i, 0).toLongLong();
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ((QStringList{f->Text_datos2[0]->text(), f->Text_datos2[1]->text(),
                               f->Text_datos2[2]->text(), f->Text_datos2[3]->text()}),
                  c.totales);
    }
    // The history's list is staged with its own date, without units.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT_WS('|', numero, ganadores + 0e0, "
                                               "monto + 0e0, tablas, fecha) FROM rpt_jugadas"))
                  .aTexto(),
              QStringLiteral("%1|0|10|1|04-12-2026").arg(t1));

    // A history row fills the box with its code but no tool acts on it; the copy needs a
    // channel ("WINDOWS2:") and says nothing otherwise.
    f->DataGrid_Tickets_Click(0, 1);
    EXPECT_EQ(f->Text_boleto->text(), QStringLiteral("H1"));
    guion->limpiar();
    f->boton_cobrar->click();
    f->boton_retirado->click();
    f->boton_anular->click();
    EXPECT_EQ(guion->cajas().size(), 3u); // no reason is asked
    EXPECT_EQ(guion->mensajes(),
              QStringList(3, QStringLiteral("EL BOLETO ES DE UN DIA ANTERIOR, SOLO SE PUEDEN "
                                            "MODIFICAR LOS BOLETOS DEL DIA")));
    EXPECT_EQ(estado(t1), (Estado{0, Decimal(0)}));
    guion->limpiar();
    w->Command2->click();
    EXPECT_TRUE(guion->mensajes().isEmpty());

    // Today's list: a click on any column chooses the row's code; "Cobrar" pays it.
    w->DTPicker1->setDate(Hoy);
    f->Combo_Grupo2->setEditText(QString());
    f->Combo6->setEditText(QString());
    f->Combo9->setEditText(QString());
    f->Combo7->setCurrentIndex(-1);
    f->Command3->click();
    EXPECT_TRUE(f->Text_boleto->text().isEmpty());
    f->DataGrid_Tickets_Click(2, 0); // t2
    EXPECT_EQ(f->Text_boleto->text(), codigo(t2));
    guion->limpiar();
    guion->escribir(QStringLiteral("pago manual"));
    f->boton_cobrar->click();
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("BOLETO COBRADO CON EXITO")});
    EXPECT_EQ(estado(t2), (Estado{2, Decimal(500)}));
    EXPECT_TRUE(f->Text_boleto->text().isEmpty());
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT_WS('|', estatus, tablas, usuario, "
                                         "motivo, tipo_motivo) FROM bitacora_tf"))
                  .aTexto(),
              QStringLiteral("2|1|admintf|pago manual|COBRADO"));
    // "Anular" on a chosen row of today, after the reason.
    f->DataGrid_Tickets_Click(0, 3); // t4
    guion->limpiar();
    guion->escribir(QStringLiteral("duplicado"));
    f->boton_anular->click();
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("BOLETO ANULADO CON EXITO")});
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM tablafija WHERE numero = ?"),
                          {t4})
                  .aEntero(),
              0);
    // The window list offers the centre's Tabla Fija windows.
    f->Combo_Grupo2->setEditText(QStringLiteral("Centro Dos"));
    f->Combo8_GotFocus();
    QStringList ventanillas;
    for (int i = 0; i < f->Combo8->count(); ++i)
        ventanillas << f->Combo8->itemText(i);
    EXPECT_EQ(ventanillas, (QStringList{QStringLiteral("taq2"), QStringLiteral("TODOS")}));

    // On the tab, the centre and the window picked with the mouse stay picked, though both
    // lists fill when the user enters them.
    Sesion::actual().Abrir_Grupos();
    for (QWidget *p = f; p; p = p->parentWidget()) {
        if (w->SSTab1->indexOf(p) >= 0)
            w->SSTab1->setCurrentWidget(p);
    }
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(entrarYElegir(f->Combo_Grupo2, QStringLiteral("Centro Dos")));
    ASSERT_TRUE(entrarYElegir(f->Combo8, QStringLiteral("taq2")));
    EXPECT_EQ(f->Combo8->currentText(), QStringLiteral("taq2"));
    EXPECT_EQ(f->Combo_Grupo2->currentText(), QStringLiteral("Centro Dos"));
}
