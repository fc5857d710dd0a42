#include "admin_prueba.h"
#include "soporte/raton.h"

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"
#include "soporte/pantallas_sustitutas.h"

#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "ganadores/form_admin_win.h"
#include "ganadores/frame_procesar.h"
#include "taquilla/llaves.h"
#include "ganadores/pantallas_ganadores.h"
#include "ganadores/admin_carreras.h"
#include "ganadores/venta.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

using ganadores::Form_Admin_Win;

namespace {

const QDate Hoy(2026, 12, 5);

} // namespace

// The race administration of an administrator: operating date 2026-12-05, current race 3
// (8 horses, racecourse 1 "Las Palmeras") and race 5 (6 horses, racecourse 2 "Valle Sol"),
// centres CH1, CH2 and CH3 with their quota rows, a unit worth 5.
class AdminWin : public PantallaAdmin
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy,
                          .carrera = 3,
                          .venta_ganadores = 1,
                          .venta_tf = 0,
                          .venta_macuare = 1,
                          .venta_remate = 0,
                          .valor_ganador = 5,
                          .otras = {{QStringLiteral("nu_tecnico"), QStringLiteral("0424-2")},
                                    {QStringLiteral("mensajetaq"), QStringLiteral("Buenas")},
                                    {QStringLiteral("mensajetf"), QStringLiteral("TF")}}});
        for (const char *g : {"CH1", "CH2", "CH3"})
            b->centro({.grupo = QLatin1String(g)});
        b->usuario({.usuario = QStringLiteral("taq1"), .grupo = QStringLiteral("CH1")});
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        b->hipodromo({.hipodromo = QStringLiteral("Valle Sol"), .id_hipodromo = 2});
        ids3 = b->carrera({.carrera = 3, .caballos = 8, .venta = 0, .venta_rm = 0});
        ids5 = b->carrera({.carrera = 5, .id_hipodromo = 2, .caballos = 6, .venta = 0,
                           .venta_rm = 0});
        iniciarSesion(Hoy);
    }

    // A click on a control whose click waits for a possible double click.
    static void clic(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        auto *p = w->findChild<Pulsable *>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->dispararClicPendiente());
    }

    static void escribir(TextBox *t, const QString &valor)
    {
        t->setFocus();
        t->selectAll();
        QTest::keyClicks(t, valor);
    }

    std::unique_ptr<Constructores> b;
    std::vector<qint64> ids3;
    std::vector<qint64> ids5;
};

TEST_F(AdminWin, LoadingShowsTheCurrentRaceTheLightsAndAnyRaceViewed)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras SET caballo = 'Doce' WHERE carrera = 3 "
                                "AND id_carrera = ?"),
                 {ids3[1]});
    b->carrera({.carrera = 12, .caballos = 12});
    Form_Admin_Win *w = abrir();
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("3"));
    EXPECT_EQ(w->Label_caa->text(), QStringLiteral("3"));
    EXPECT_EQ(w->DTPicker1->date(), Hoy);
    EXPECT_EQ(w->DTPicker2->date(), Hoy);
    EXPECT_EQ(w->Label_tecnico->text(), QStringLiteral("Técnico: 0424-2"));
    EXPECT_EQ(w->Label_hip->text(), QStringLiteral("Las Palmeras"));
    EXPECT_EQ(w->Label_caballos[1]->text(), QStringLiteral("Doce"));
    EXPECT_EQ(w->Text_IdCaballo[7]->text(), QString::number(ids3[7]));
    EXPECT_TRUE(w->Label_caballos[8]->text().isEmpty());
    EXPECT_FALSE(w->Frame_OpcionTFCupo->isVisibleTo(w));
    const QColor verde(0, 192, 0), rojo(192, 0, 0);
    const QColor luces[] = {verde, rojo, verde, rojo};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->Frame_Abrir[i]->palette().color(QPalette::Window), luces[i]) << i;
    }
    for (const char *nombre : {"SSTab1", "Frame_Procesar", "Bton_Hipodromos(1)", "Frame4",
                               "Frame8", "Frame9", "Frame11", "Frame12", "Frame16",
                               "Frame_Mensaje", "Frame_Descagas", "Frame_Bloqueo",
                               "Label_numero(15)", "Text_maxventaII(15)", "Text_ETI_RET(0)"}) {
        EXPECT_NE(w->findChild<QWidget *>(QLatin1String(nombre)), nullptr) << nombre;
    }

    // The race view: the number a text stands for, and a race of another size.
    struct Caso
    {
        QString texto;
        QString primero; // name in row 0
        QString noveno;  // name in row 8
    };
    const Caso casos[] = {
        {QStringLiteral("12"), QStringLiteral("Caballo 1"), QStringLiteral("Caballo 9")},
        {QStringLiteral("03"), QStringLiteral("Caballo 1"), QString()},
        {QStringLiteral("00"), QString(), QString()},
        {QStringLiteral("abc"), QString(), QString()},
        {QStringLiteral("5"), QStringLiteral("Caballo 1"), QString()},
    };
    for (const Caso &c : casos) {
        w->Combo1->setEditText(c.texto);
        EXPECT_EQ(w->Label_caballos[0]->text(), c.primero) << c.texto.toStdString();
        EXPECT_EQ(w->Label_caballos[8]->text(), c.noveno) << c.texto.toStdString();
        EXPECT_TRUE(w->Text_maxventa[8]->text().isEmpty() == c.noveno.isEmpty());
        EXPECT_FALSE(w->Text_ETI_RET[8]->isVisibleTo(w));
    }
    w->DTPicker1->setDate(Hoy.addDays(1));
    EXPECT_TRUE(w->Label_caballos[0]->text().isEmpty());
    // Viewing writes nothing.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM retiros")).aEntero(), 0);
}

TEST_F(AdminWin, CashBalanceHelpPictureExplainsTheAuctionAmount)
{
    Form_Admin_Win *w = abrir();
    w->SSTab1->setCurrentIndex(w->SSTab1->indexOf(w->Frame11->parentWidget()));
    guion->limpiar();
    QTest::mouseClick(w->Image2, Qt::LeftButton);
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("Aqui se coloca el monto del remate, cuando queda para la casa la "
                             "mitad en un Empate"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Ayuda del Sistema"));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Informacion);
}

TEST_F(AdminWin, OpeningAndClosingWriteTheConfigurationAndTheRaceCardTogether)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET mensajemodot2 = '1'"));
    Form_Admin_Win *w = abrir();
    w->Combo_Carreras->setEditText(QStringLiteral("05"));
    w->Check6->setChecked(true);
    w->Check4->setChecked(true);
    w->Bton_GuardarCambios->click();
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los cambios se han realizado con exito"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Administración de Carreras"));
    const auto config = [&] {
        return texto(QStringLiteral("SELECT CONCAT_WS('|', carrera, fecha, venta_ganadores, "
                                    "venta_remate, venta_macuare, venta_tf, id_hipodromo, "
                                    "mensajetaq, mensajetf) FROM configuracion"));
    };
    const auto tarjeta = [&](int carrera) {
        return texto(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS('|', venta, venta_rm, "
                                    "venta_mc, venta_tf, estado_puestos)) FROM carreras "
                                    "WHERE carrera = ?"),
                     {carrera});
    };
    EXPECT_EQ(config(), QStringLiteral("5|2026-12-05|1|0|1|1|2|ABIERTO Valle Sol|TF"));
    EXPECT_EQ(tarjeta(5), QStringLiteral("1|0|1|1|1"));
    EXPECT_EQ(tarjeta(3), QStringLiteral("0|0|1|1|0"));
    EXPECT_EQ(w->Frame_Abrir[3]->palette().color(QPalette::Window), QColor(0, 192, 0));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("05"));
    EXPECT_EQ(w->Label_caa->text(), QStringLiteral("5"));
    EXPECT_EQ(w->Label_hip->text(), QStringLiteral("Valle Sol"));

    // Closing race 3 on another date makes it current and empties both messages.
    w->Combo_Carreras->setEditText(QStringLiteral("3"));
    w->DTPicker2->setDate(Hoy.addDays(-1));
    w->Check4->setChecked(false);
    w->Bton_GuardarCambios2->click();
    EXPECT_EQ(config(), QStringLiteral("3|2026-12-04|0|0|1|1|2||"));
    EXPECT_EQ(tarjeta(3), QStringLiteral("0|0|1|1|0")); // no card on that date
    EXPECT_EQ(w->Frame_Abrir[0]->palette().color(QPalette::Window), QColor(192, 0, 0));
    EXPECT_EQ(w->Frame_Abrir[3]->palette().color(QPalette::Window), QColor(0, 192, 0));

    // A processed race asks first; No leaves everything as it was.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET dividendo = 12 WHERE carrera = 5"));
    const QString antes = config();
    w->Combo_Carreras->setEditText(QStringLiteral("5"));
    w->DTPicker2->setDate(Hoy);
    guion->limpiar();
    guion->responder(dialogos::Respuesta::No);
    w->Bton_GuardarCambios->click();
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Esta apunto de abrir una carrera ya procesada"));
    EXPECT_EQ(config(), antes);
    // A race with no card on the date is not opened.
    w->Combo_Carreras->setEditText(QStringLiteral("9"));
    w->Bton_GuardarCambios->click();
    EXPECT_EQ(config(), antes);
}

// Processing the current race closes its Ganadores sale and its light shows it; "Abrir"
// opens it again after the question about a processed race.
TEST_F(AdminWin, ProcessingTheCurrentRaceClosesItsSaleUntilItIsOpenedAgain)
{
    Form_Admin_Win *w = abrir();
    w->Bton_Procesar->click();
    w->Frame_Procesar->Text_datos[0]->setText(QStringLiteral("3"));
    w->Frame_Procesar->Text_datos[1]->setText(QStringLiteral("4"));
    w->Frame_Procesar->Text_datos[2]->setText(QStringLiteral("6"));
    w->Frame_Procesar->Boton_procesar->click();
    ASSERT_FALSE(guion->cajas().empty());
    EXPECT_EQ(guion->cajas().front().texto, QStringLiteral("CARRERA PROCESADA CON EXITO"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', carrera, venta_ganadores, "
                                   "venta_macuare) FROM configuracion")),
              QStringLiteral("3|0|1"));
    EXPECT_EQ(w->Frame_Abrir[0]->palette().color(QPalette::Window), QColor(192, 0, 0));
    EXPECT_EQ(w->Frame_Abrir[2]->palette().color(QPalette::Window), QColor(0, 192, 0));

    guion->limpiar();
    guion->responder(dialogos::Respuesta::Si);
    w->Combo_Carreras->setEditText(QStringLiteral("3"));
    w->Check6->setChecked(true);
    w->Bton_GuardarCambios->click();
    ASSERT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->cajas().front().texto,
              QStringLiteral("Esta apunto de abrir una carrera ya procesada"));
    EXPECT_EQ(texto(QStringLiteral("SELECT venta_ganadores FROM configuracion")),
              QStringLiteral("1"));
    EXPECT_EQ(w->Frame_Abrir[0]->palette().color(QPalette::Window), QColor(0, 192, 0));
}

TEST_F(AdminWin, SupervisorLooksButEveryActionIsRefusedWhereItRuns)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Supervisor");
    Form_Admin_Win *w = abrir();
    EXPECT_FALSE(w->Frame_Carrera->isVisibleTo(w));
    EXPECT_FALSE(w->Label_numero[0]->isEnabled());
    EXPECT_FALSE(w->Text_maxventa[0]->isEnabled());
    EXPECT_EQ(w->Label_caballos[0]->text(), QStringLiteral("Caballo 1"));
    b->boleto({.carrera = 3, .caballo = 1, .ganadores = 2, .grupo = QStringLiteral("CH1")});
    w->Combo2->setEditText(QStringLiteral("CH1"));
    w->Check6->setChecked(true);
    w->Text_maxventa[0]->setText(QStringLiteral("77"));
    w->Text_maxventaII[0]->setText(QStringLiteral("77"));
    w->Text_mv->setText(QStringLiteral("77"));
    w->Text_Cupo2->setText(QStringLiteral("77"));
    w->Text_Mensaje->setText(QStringLiteral("Hola"));

    const auto estado = [&] {
        return texto(QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', retirado, estado, "
            "apuesta_max_win, venta, estado_puestos)) FROM carreras), (SELECT CONCAT_WS(',', "
            "cab1, cab16) FROM venta_cupo_ganadores WHERE ch = 'CH1'), (SELECT CONCAT_WS(',', "
            "carrera, venta_ganadores, mensajetaq, mensajeclientes) FROM configuracion), "
            "(SELECT GROUP_CONCAT(estatus) FROM ma_principal))"));
    };
    const QString antes = estado();
    const std::pair<const char *, std::function<void()>> acciones[] = {
        {"Abrir", [&] { w->Bton_GuardarCambios_Click(); }},
        {"Cerrar", [&] { w->Bton_GuardarCambios2_Click(); }},
        {"retiro", [&] { w->Label_numero_Click(0); }},
        {"reverso", [&] {
             w->Text_retirado[0]->setText(QStringLiteral("1"));
             w->Label_numero_DblClick(0);
         }},
        {"bloqueo", [&] { w->Bton_Bloquear_Click(0); }},
        {"maximo", [&] { w->Text_maxventa_LostFocus(0); }},
        {"maximos", [&] { w->Text_mv_Enter(); }},
        {"cupo", [&] { w->Text_maxventaII_LostFocus(0); }},
        {"cupos", [&] { w->Text_Cupo2_Enter(); }},
        {"mensaje", [&] { w->Command15_Click(); }},
        {"limpiar", [&] { w->Image6_Click(); }},
        {"express", [&] { w->Image7_Click(); }},
        {"simulcast", [&] { w->Image12_Click(); }},
    };
    for (const auto &[nombre, accion] : acciones) {
        guion->limpiar();
        accion();
        ASSERT_NE(guion->ultima(), nullptr) << nombre;
        EXPECT_EQ(guion->ultima()->texto, ganadores::administracion::textoSinAcceso()) << nombre;
        EXPECT_EQ(estado(), antes) << nombre;
    }
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_CerraroAbrir")), nullptr);
}

TEST_F(AdminWin, WithdrawalAndItsReversalGiveBackExactlyWhatWasTaken)
{
    // Horse 4 of race 3: tickets of three centres in every status, one on another horse.
    struct Boleto
    {
        const char *grupo;
        int caballo;
        int estatus;
        int cobrado;
        const char *llave6;
        int estatusRetirado; // after the withdrawal
    };
    const Boleto boletos[] = {
        {"CH1", 4, 0, 0, "0", 4},   {"CH2", 4, 0, 0, "0", 4},   {"CH3", 4, 1, 40, "K1", 4},
        {"CH1", 4, 2, 40, "K2", 2}, {"CH2", 4, 3, 10, "0", 3},  {"CH3", 4, 4, 10, "K4", 4},
        {"CH1", 5, 0, 0, "0", 0},
    };
    std::vector<qint64> numeros;
    for (const Boleto &x : boletos)
        numeros.push_back(b->boleto({.carrera = 3, .caballo = x.caballo, .ganadores = 2,
                                     .grupo = QLatin1String(x.grupo), .estatus = x.estatus,
                                     .cobrado = x.cobrado, .llave6 = QLatin1String(x.llave6)}));
    for (const char *g : {"CH1", "CH2"}) {
        cn->ejecutar(QStringLiteral(
                         "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, "
                         "tabla1, mesa1, tabla2, mesa2, tablacasa, tablacasa2, invalidado, ch) "
                         "VALUES (?, 3, 4, 'Caballo 4', 150, 'PEDRO', 90, 'JUAN', 30, 12, 1, ?)"),
                     {Hoy, QString::fromLatin1(g)});
    }
    cn->ejecutar(QStringLiteral("INSERT INTO descargas (fecha, carrera, caballo, ganadores, "
                                "cobrado, grupo) VALUES (?, 3, 4, 6, 0, 'CH2')"),
                 {Hoy});
    const auto remates = [&] {
        return texto(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS(',', retirado, tabla1, mesa1, tabla2, mesa2, mesa5, "
            "tablacasa, tablacasa2, invalidado) ORDER BY id_carrera SEPARATOR '|') "
            "FROM carreras_remate"));
    };
    const auto boleto = [&](qint64 numero) {
        return texto(QStringLiteral("SELECT CONCAT_WS(',', estatus, cobrado, llave6) "
                                    "FROM ma_principal WHERE numero = ?"),
                     {numero});
    };
    std::vector<QString> antes;
    for (qint64 n : numeros)
        antes.push_back(boleto(n));
    const QString remateAntes = remates();

    Form_Admin_Win *w = abrir();
    w->Check_RetRemate->setChecked(true);
    // A double click on a horse not withdrawn writes nothing, not even the click's withdrawal.
    QTest::mouseDClick(w->Label_numero[3], Qt::LeftButton);
    EXPECT_FALSE(w->Label_numero[3]->findChild<Pulsable *>()->dispararClicPendiente());
    EXPECT_EQ(remates(), remateAntes);

    clic(w->Label_numero[3]);
    EXPECT_TRUE(w->Text_ETI_RET[3]->isVisibleTo(w));
    EXPECT_EQ(texto(QStringLiteral("SELECT retirado FROM carreras WHERE id_carrera = ?"),
                    {ids3[3]}),
              QStringLiteral("1"));
    for (size_t i = 0; i < numeros.size(); ++i) {
        const Boleto &x = boletos[i];
        const bool devuelto = x.estatus != x.estatusRetirado;
        const QString llave = devuelto ? taquilla::llaveCarrera(3, QLatin1String(x.grupo))
                                       : QString(QLatin1String(x.llave6));
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM ma_principal WHERE numero = ?"),
                              {numeros[i]}).aEntero(),
                  x.estatusRetirado) << i;
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT cobrado FROM ma_principal WHERE numero = ?"),
                              {numeros[i]}).aDecimal(),
                  devuelto ? Decimal(10) : Decimal(x.cobrado)) << i;
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT llave6 FROM ma_principal WHERE numero = ?"),
                              {numeros[i]}).aTexto(),
                  llave) << i;
    }
    EXPECT_EQ(remates(), QStringLiteral("1,0.0000,RET,0.0000,RET,RET,0.0000,0.0000,0|"
                                        "1,0.0000,RET,0.0000,RET,RET,0.0000,0.0000,0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT cobrado FROM descargas")), QStringLiteral("30"));
    // A second click on a withdrawn horse writes nothing.
    clic(w->Label_numero[3]);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM retiros")).aEntero(), 1);

    // One refund is paid meanwhile: it stays paid.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 3 WHERE numero = ?"),
                 {numeros[1]});
    antes[1] = boleto(numeros[1]);

    QTest::mouseDClick(w->Label_numero[3], Qt::LeftButton);
    EXPECT_FALSE(w->Label_numero[3]->findChild<Pulsable *>()->dispararClicPendiente());
    EXPECT_FALSE(w->Text_ETI_RET[3]->isVisibleTo(w));
    for (size_t i = 0; i < numeros.size(); ++i) {
        EXPECT_EQ(boleto(numeros[i]), antes[i]) << i;
    }
    EXPECT_EQ(remates(), remateAntes);
    EXPECT_EQ(texto(QStringLiteral("SELECT cobrado FROM descargas")), QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT retirado FROM carreras WHERE id_carrera = ?"),
                    {ids3[3]}),
              QStringLiteral("0"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM retiros_boletos")).aEntero(), 0);
}

TEST_F(AdminWin, AWithdrawnHorseIsNotSoldAndABlockedOneIsShownBlocked)
{
    Form_Admin_Win *w = abrir();
    ASSERT_FALSE(w->Check_RetRemate->isChecked());
    clic(w->Label_numero[4]);
    ganadores::ContextoVenta ctx;
    ctx.usuario = QStringLiteral("taq1");
    ctx.grupo = QStringLiteral("CH1");
    ganadores::VentaGanadores venta(Sesion::actual().Conexion_Servidor, ctx);
    ganadores::Jugada j;
    j.monto = QStringLiteral("2");
    j.caballo = QStringLiteral("5");
    j.hipodromo = 1;
    const ganadores::ResultadoVenta r = venta.vender(j);
    EXPECT_EQ(r.rechazo.texto, QStringLiteral("EL CABALLO ESTA RETIRADO"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero(), 0);

    // Block and unblock: the state and its colour.
    clic(w->Bton_Bloquear[1]);
    EXPECT_EQ(texto(QStringLiteral("SELECT estado FROM carreras WHERE id_carrera = ?"),
                    {ids3[1]}),
              QStringLiteral("1"));
    EXPECT_EQ(w->Label_numero[1]->palette().color(QPalette::Window), QColor(192, 0, 0));
    QTest::mouseDClick(w->Bton_Bloquear[1], Qt::LeftButton);
    EXPECT_EQ(texto(QStringLiteral("SELECT estado FROM carreras WHERE id_carrera = ?"),
                    {ids3[1]}),
              QStringLiteral("0"));
    EXPECT_EQ(w->Label_numero[1]->palette().color(QPalette::Window), QColor(0, 128, 128));
}

TEST_F(AdminWin, LimitsAndQuotasAreWrittenAndShown)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET opcioncupowin = 1"));
    Form_Admin_Win *w = abrir();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(w->Frame_OpcionTFCupo->isVisibleTo(w));
    const auto maximos = [&] {
        return texto(QStringLiteral("SELECT GROUP_CONCAT(CAST(apuesta_max_win AS SIGNED) ORDER BY id_carrera) "
                                    "FROM carreras WHERE carrera = 3"));
    };
    const auto cupos = [&](const char *ch) {
        QStringList c;
        for (int n = 1; n <= 16; ++n)
            c << QStringLiteral("CAST(cab%1 AS SIGNED)").arg(n);
        return texto(QStringLiteral("SELECT CONCAT_WS(',', %1) FROM venta_cupo_ganadores "
                                    "WHERE ch = ?").arg(c.join(u',')),
                     {QString::fromLatin1(ch)});
    };
    // One box: a value above 0 is written when the box is left; 0 keeps the stored one.
    escribir(w->Text_maxventa[1], QStringLiteral("250"));
    QTest::keyClick(w->Text_maxventa[1], Qt::Key_Return);
    EXPECT_TRUE(w->Text_maxventa[2]->hasFocus());
    escribir(w->Text_maxventa[2], QStringLiteral("0"));
    w->Text_maxventa[3]->setFocus();
    EXPECT_EQ(maximos(), QStringLiteral("1000,250,1000,1000,1000,1000,1000,1000"));
    // Every horse at once, 0 included; text that is not a number writes nothing.
    escribir(w->Text_mv, QStringLiteral("abc"));
    QTest::keyClick(w->Text_mv, Qt::Key_Return);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL VALOR NO ES UN NUMERO VALIDO"));
    EXPECT_EQ(maximos(), QStringLiteral("1000,250,1000,1000,1000,1000,1000,1000"));
    // A limit too large for its column, or below 0, is refused with its reason and nothing is
    // written: from one horse's box (which takes no sign) or for every horse.
    const struct
    {
        const char *texto;
        const char *mensaje;
        bool caja;
    } fuera[] = {
        {"999999999999999", "EL VALOR ES DEMASIADO GRANDE", true},
        {"100000000000000", "EL VALOR ES DEMASIADO GRANDE", true},
        {"-5", "EL VALOR NO PUEDE SER NEGATIVO", false},
    };
    for (const auto &f : fuera) {
        SCOPED_TRACE(f.texto);
        if (f.caja) {
            guion->limpiar();
            escribir(w->Text_maxventa[1], QLatin1String(f.texto));
            w->Text_maxventa[3]->setFocus();
            EXPECT_EQ(guion->mensajes(), QStringList{QLatin1String(f.mensaje)});
        }
        guion->limpiar();
        w->Text_mv->setText(QLatin1String(f.texto));
        QTest::keyClick(w->Text_mv, Qt::Key_Return);
        EXPECT_EQ(guion->mensajes(), QStringList{QLatin1String(f.mensaje)});
        EXPECT_EQ(maximos(), QStringLiteral("1000,250,1000,1000,1000,1000,1000,1000"));
    }
    escribir(w->Text_mv, QStringLiteral("0"));
    QTest::keyClick(w->Text_mv, Qt::Key_Return);
    EXPECT_EQ(maximos(), QStringLiteral("0,0,0,0,0,0,0,0"));
    EXPECT_EQ(w->Text_maxventa[7]->text(), QStringLiteral("0"));

    // Quotas: the centre picked with the mouse, one horse number, then all sixteen.
    ASSERT_TRUE(entrarYElegir(w->Combo2, QStringLiteral("CH2")));
    EXPECT_EQ(w->Combo2->count(), 3);
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("CH2"));
    EXPECT_EQ(w->Text_maxventaII[0]->text(), QStringLiteral("10000"));
    EXPECT_TRUE(w->Text_maxventaII[8]->text().isEmpty());
    escribir(w->Text_maxventaII[4], QStringLiteral("300"));
    w->Text_maxventaII[5]->setFocus();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT cab5 FROM venta_cupo_ganadores WHERE ch = 'CH2'"))
                  .aDecimal(),
              Decimal(300));
    escribir(w->Text_Cupo2, QStringLiteral("700"));
    QTest::keyClick(w->Text_Cupo2, Qt::Key_Return);
    EXPECT_EQ(cupos("CH2"), QStringLiteral("700,700,700,700,700,700,700,700,700,700,700,700,700,"
                                           "700,700,700"));
    EXPECT_EQ(w->Text_maxventaII[7]->text(), QStringLiteral("700"));
    EXPECT_TRUE(w->Text_maxventaII[8]->text().isEmpty());
    EXPECT_EQ(cupos("CH1").left(6), QStringLiteral("10000,"));
    // Another centre replaces every box.
    ASSERT_TRUE(entrarYElegir(w->Combo2, QStringLiteral("CH1")));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("CH1"));
    EXPECT_EQ(w->Text_maxventaII[4]->text(), QStringLiteral("10000"));
}

TEST_F(AdminWin, MessagesGoToTheWindowsOrTheClients)
{
    Form_Admin_Win *w = abrir();
    w->Image4_Click();
    EXPECT_TRUE(w->Frame_Mensaje->isVisibleTo(w));
    EXPECT_EQ(w->Text_Mensaje->text(), QStringLiteral("Buenas"));
    w->Text_Mensaje->setText(QStringLiteral("Cierre a las 5"));
    w->Check7->setChecked(true);
    w->Command15->click();
    EXPECT_FALSE(w->Frame_Mensaje->isVisibleTo(w));
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', mensajetaq, mensajeclientes) "
                                   "FROM configuracion")),
              QStringLiteral("Buenas|Cierre a las 5"));
    w->Image4_Click();
    EXPECT_EQ(w->Text_Mensaje->text(), QStringLiteral("Buenas"));
    w->Image6_Click();
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS('|', mensajetaq, mensajeclientes) "
                                   "FROM configuracion")),
              QStringLiteral("|"));
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Mensaje Borrado"));
    EXPECT_TRUE(w->Frame_Mensaje->isVisibleTo(w));
}

TEST_F(AdminWin, TheCompactAndSimulcastScreensOpenByName)
{
    Form_Admin_Win *w = abrir();
    w->Image12_Click();
    EXPECT_NE(pantallas::existente(QStringLiteral("Form_CerraroAbrir")), nullptr);
    EXPECT_TRUE(w->cargado());
    w->Image7_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Admin_Win")), nullptr);
    Formulario *express = pantallas::existente(QStringLiteral("Form_Admin_Express"));
    ASSERT_NE(express, nullptr);
    EXPECT_TRUE(express->cargado());
}

TEST_F(AdminWin, TheProcessingFrameIsHostedWithItsRacecourseButtons)
{
    Sesion::actual().Config_modoventa = 1;
    Form_Admin_Win *w = abrir();
    EXPECT_EQ(w->Frame_Procesar->hipodromoSeleccionado(), 2);
    EXPECT_TRUE(w->Frame_Procesar->Bton_Hipodromos[1]->isVisibleTo(w->Frame_Procesar));
    EXPECT_FALSE(w->Frame_Procesar->isVisibleTo(w));
    w->Bton_Procesar->click();
    EXPECT_TRUE(w->Frame_Procesar->isVisibleTo(w));
}

TEST_F(AdminWin, AReversalWithNoWithdrawalKeptClearsOnlyTheMarks)
{
    // Horse 2 withdrawn elsewhere, with a refund not made by a withdrawal of this screen.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE id_carrera = ?"),
                 {ids3[1]});
    const qint64 n = b->boleto({.carrera = 3, .caballo = 2, .ganadores = 2, .estatus = 4,
                                .cobrado = 10, .llave6 = QStringLiteral("K")});
    ganadores::Retiros r(*cn, QStringLiteral("Administrador"), QStringLiteral("admin"));
    const ganadores::CaballoRetiro c{Hoy, 3, ids3[1], 2};
    EXPECT_EQ(r.revertir(c).boletos, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT retirado FROM carreras WHERE id_carrera = ?"),
                    {ids3[1]}),
              QStringLiteral("0"));
    EXPECT_EQ(texto(QStringLiteral("SELECT CONCAT_WS(',', estatus, CAST(cobrado AS SIGNED), "
                                   "llave6) FROM ma_principal WHERE numero = ?"),
                    {n}),
              QStringLiteral("4,10,K"));
    // A row that is not on the card writes nothing.
    EXPECT_EQ(r.retirar({Hoy, 3, ids5[0], 1}, true).resultado,
              ganadores::Retiros::Resultado::SinCaballo);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM retiros")).aEntero(), 0);
}
