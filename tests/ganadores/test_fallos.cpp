// The ticket path when the link to the server fails: a commit whose answer is lost, a server
// that cannot be reached for a while, a row another session holds locked, and bad input. The
// window's last word always matches what the database holds.
#include "ventana_prueba.h"

#include "soporte/procesar_prueba.h"
#include "soporte/proxy_prueba.h"

#include "taquilla/anulacion.h"
#include "taquilla/frame_cobro.h"
#include "plataforma/ui/controles.h"

using ganadores::Form_Venta_WIN;
using taquilla::FrameCobroBoleto;

namespace {
const QDate Hoy(2026, 12, 5);
const QString SinRespuesta = QStringLiteral("EL SERVIDOR NO RESPONDE, INTENTE DE NUEVO");
} // namespace

// The window reaches the server through a relay that the test uses to cut the link.
class VentanaFallos : public VentanaPrueba
{
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        proxy = std::make_unique<ProxyPrueba>(servidor_prueba::puerto());
        Ajustes &a = Ajustes::instancia();
        a.fijar(QStringLiteral("servidor/puerto"), proxy->puerto());
        a.fijar(QStringLiteral("servidor/espera_bloqueo_s"), 1);
        a.fijar(QStringLiteral("servidor/plazo_verificacion_s"), 2);
        Sesion::actual().Conectar_Servidor();
        Sesion::actual().Grupo_anular_boleto_win = 1;
        Sesion::actual().Grupo_ticket_cobro = 1;
        escribirMD1();
        w = abrir();
    }
    void TearDown() override
    {
        VentanaPrueba::TearDown();
        proxy.reset();
    }

    // Sells a play through the window; the code of the last ticket recorded.
    QString vender(const QString &unidades, const QString &caballo)
    {
        w->Text_Monto->clear();
        w->Text_caballo->clear();
        QTest::keyClicks(w->Text_Monto, unidades);
        QTest::keyClick(w->Text_Monto, Qt::Key_Return);
        QTest::keyClicks(w->Text_caballo, caballo);
        QTest::keyClick(w->Text_caballo, Qt::Key_Return);
        w->Boton_Procesar->click();
        w->BtonCerrarFramVB->click();
        return cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                          "ORDER BY numero DESC LIMIT 1"))
            .aTexto();
    }
    qint64 boletos() const
    {
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero();
    }
    QString estado(const QString &codigo) const
    {
        const auto r = cn->consultar(QStringLiteral("SELECT estatus FROM ma_principal "
                                                    "WHERE nu_boleto = ?"),
                                     {codigo});
        return r.filas.empty() ? QStringLiteral("-") : r.filas[0][0].aTexto();
    }
    // Horse 4 of race 3 wins.
    void procesar()
    {
        procesar_prueba::procesarCarrera(*cn, QStringLiteral("CH1"),
                                         {.fecha = Hoy, .carrera = 3, .ganador = 4,
                                          .dividendo = *Decimal::desdeTexto("3.5")});
    }
    FrameCobroBoleto *cobrar(const QString &codigo)
    {
        w->boton_cobrar->click();
        FrameCobroBoleto *f = w->Frame_CobroBoleto;
        f->Text_boletoCobro->clear();
        QTest::keyClicks(f->Text_boletoCobro, codigo);
        QTest::keyClick(f->Text_boletoCobro, Qt::Key_Return);
        return f;
    }
    static QString mensaje(FrameCobroBoleto *f)
    {
        return f->Label_MCB->isHidden() ? QString() : f->Label_MCB->text();
    }
    void anular(const QString &codigo, const QString &motivo)
    {
        guion->escribir(codigo);
        guion->escribir(motivo);
        taquilla::anularBoletoInteractivo(w, w->Label_Espera);
    }
    QString ultimo() const { return guion->ultima() ? guion->ultima()->texto : QString(); }

    std::unique_ptr<ProxyPrueba> proxy;
    Form_Venta_WIN *w = nullptr;
};

// The server received the COMMIT and answered, but the answer never arrived: the window asks
// again and answers what happened: the ticket sold and printed, the ticket paid with its
// receipt, the ticket cancelled.
TEST_F(VentanaFallos, ACommitWhoseAnswerIsLostIsFoundOut)
{
    const QString otro = vender(QStringLiteral("1"), QStringLiteral("5"));
    impresoras->limpiar();
    proxy->cortarTrasCommit();
    const QString vendido = vender(QStringLiteral("2"), QStringLiteral("4"));
    ASSERT_NE(otro, vendido);
    EXPECT_EQ(proxy->cortesTrasCommit(), 1);
    EXPECT_EQ(boletos(), 2);
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
    EXPECT_EQ(impresoras->trabajos.size(), 1);

    procesar();
    impresoras->limpiar();
    FrameCobroBoleto *f = cobrar(vendido);
    ASSERT_FALSE(f->Boton_Cobrar_Boleto2->isHidden());
    proxy->cortarTrasCommit();
    f->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(proxy->cortesTrasCommit(), 2);
    EXPECT_EQ(estado(vendido), QStringLiteral("2"));
    EXPECT_NE(mensaje(f), QStringLiteral("BOLETO YA PAGADO"));
    EXPECT_TRUE(f->Text_boletoCobro->text().isEmpty());
    EXPECT_EQ(impresoras->trabajos.size(), 1);
    f->Bto_SalirFCB->click();

    // The race without its result again, for the cancellation.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 0"));
    cn->ejecutar(QStringLiteral("DELETE FROM resultados_carreras"));
    guion->limpiar();
    proxy->cortarTrasCommit();
    anular(otro, QStringLiteral("cliente se arrepintió"));
    EXPECT_EQ(proxy->cortesTrasCommit(), 3);
    EXPECT_EQ(estado(otro), QStringLiteral("-"));
    EXPECT_EQ(ultimo(), QStringLiteral("BOLETO ANULADO CON EXITO"));
}

// The answer was lost and the server stays out of reach: the window says that the outcome is
// unknown and names the ticket, never that it failed. Once the server is back, the same code
// tells this window's payment or cancellation from another's.
TEST_F(VentanaFallos, AnOutcomeThatCannotBeFoundOutIsNamedNotFailed)
{
    const QString pagar = vender(QStringLiteral("2"), QStringLiteral("4"));
    const QString anulado = vender(QStringLiteral("1"), QStringLiteral("5"));
    guion->limpiar();

    proxy->cortarTrasCommit();
    proxy->rechazar(true);
    const QString dudoso = vender(QStringLiteral("2"), QStringLiteral("6"));
    ASSERT_NE(dudoso, anulado);
    EXPECT_EQ(ultimo(), QStringLiteral("NO SE PUDO CONFIRMAR LA VENTA DEL BOLETO ") + dudoso
                            + QStringLiteral(", VERIFIQUELO ANTES DE VENDER LA JUGADA DE NUEVO"));
    proxy->rechazar(false);

    procesar();
    impresoras->limpiar();
    FrameCobroBoleto *f = cobrar(pagar);
    proxy->cortarTrasCommit();
    proxy->rechazar(true);
    f->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(mensaje(f), QStringLiteral("NO SE PUDO CONFIRMAR EL COBRO DEL BOLETO ") + pagar
                              + QStringLiteral(", VERIFIQUELO DE NUEVO"));
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    proxy->rechazar(false);
    cobrar(pagar);
    EXPECT_EQ(mensaje(f), QStringLiteral("BOLETO PAGADO POR ESTA TAQUILLA"));
    EXPECT_EQ(impresoras->trabajos.size(), 1);
    // Looked up again later, it is an ordinary paid ticket.
    cobrar(pagar);
    EXPECT_EQ(mensaje(f), QStringLiteral("BOLETO YA PAGADO"));
    f->Bto_SalirFCB->click();

    // The race without its result again, for the cancellation.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 0"));
    cn->ejecutar(QStringLiteral("DELETE FROM resultados_carreras"));
    proxy->cortarTrasCommit();
    proxy->rechazar(true);
    anular(anulado, QStringLiteral("error de tecleo"));
    EXPECT_EQ(ultimo(), QStringLiteral("NO SE PUDO CONFIRMAR LA ANULACION DEL BOLETO ") + anulado
                            + QStringLiteral(", VERIFIQUELO DE NUEVO"));
    proxy->rechazar(false);
    anular(anulado, QStringLiteral("error de tecleo"));
    EXPECT_EQ(ultimo(), QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(estado(anulado), QStringLiteral("-"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM bitacora")).aEntero(), 1);
}

// A row another session holds locked: the sale and the payment wait a bounded time, then say
// that the server does not answer, and write nothing; once the lock is gone they go through.
TEST_F(VentanaFallos, AHeldLockEndsInTheTimeoutMessage)
{
    const QString codigo = vender(QStringLiteral("2"), QStringLiteral("4"));
    procesar();
    guion->limpiar();

    odbc::ConexionPtr otra = otraConexion();
    otra->iniciarTransaccion();
    otra->consultar(QStringLiteral("SELECT * FROM carreras WHERE carrera = 3 AND nu_caballo = 4 "
                                   "FOR UPDATE"));
    otra->consultar(QStringLiteral("SELECT * FROM ma_principal FOR UPDATE"));
    vender(QStringLiteral("2"), QStringLiteral("4"));
    EXPECT_EQ(ultimo(), SinRespuesta);
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFICACION DE LA CONEXION"));
    EXPECT_EQ(boletos(), 1);

    FrameCobroBoleto *f = cobrar(codigo);
    ASSERT_FALSE(f->Boton_Cobrar_Boleto2->isHidden());
    f->Boton_Cobrar_Boleto2->click();
    EXPECT_EQ(mensaje(f), SinRespuesta);
    EXPECT_EQ(estado(codigo), QStringLiteral("1"));
    f->Bto_SalirFCB->click();

    otra->deshacer();
    vender(QStringLiteral("2"), QStringLiteral("4"));
    EXPECT_EQ(boletos(), 2);
}

// After the link was lost, the next sale opens it again at once: no wait for the timer.
TEST_F(VentanaFallos, TheNextSaleReconnectsAtOnce)
{
    vender(QStringLiteral("2"), QStringLiteral("4"));
    proxy->cortarTodo();
    QTest::qWait(100);
    guion->limpiar();
    vender(QStringLiteral("2"), QStringLiteral("4"));
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
    EXPECT_EQ(boletos(), 2);

    // The server out of reach during one sale: that sale records nothing; the next one sells.
    proxy->rechazar(true);
    proxy->cortarTodo();
    QTest::qWait(100);
    vender(QStringLiteral("2"), QStringLiteral("4"));
    EXPECT_EQ(boletos(), 2);
    proxy->rechazar(false);
    guion->limpiar();
    vender(QStringLiteral("2"), QStringLiteral("4"));
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
    EXPECT_EQ(boletos(), 3);
}

// The server out of reach when the horse is looked up: the window says so as the sale does,
// and the next play starts at the amount.
TEST_F(VentanaFallos, AHorseLookedUpWithoutTheServerSaysTheConnectionIsLost)
{
    proxy->rechazar(true);
    proxy->cortarTodo();
    QTest::qWait(100);
    guion->limpiar();
    QTest::keyClicks(w->Text_Monto, QStringLiteral("2"));
    QTest::keyClick(w->Text_Monto, Qt::Key_Return);
    QTest::keyClicks(w->Text_caballo, QStringLiteral("4"));
    QTest::keyClick(w->Text_caballo, Qt::Key_Return);
    ASSERT_EQ(guion->mensajes(), QStringList{SinRespuesta});
    const DialogosGuion::Caja dicho = *guion->ultima();
    EXPECT_EQ(dicho.titulo, QStringLiteral("VERIFICACION DE LA CONEXION"));
    EXPECT_FALSE(w->Boton_Procesar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->Text_Monto);
    // The sale's own check says the same in the same state.
    w->Text_caballo->setText(QStringLiteral("4"));
    w->Boton_Procesar->setEnabled(true);
    guion->limpiar();
    w->Boton_Procesar->click();
    ASSERT_EQ(guion->mensajes(), QStringList{dicho.texto});
    EXPECT_EQ(guion->ultima()->titulo, dicho.titulo);
    proxy->rechazar(false);
    EXPECT_EQ(boletos(), 0);
}

// Pasted or dropped text goes through each box's filter as typed text does, control
// characters never get in, and a control character never reaches a stored reason.
TEST_F(VentanaFallos, BoxesHoldOnlyWhatTheirFiltersAllow)
{
    struct Caso
    {
        QLineEdit *caja;
        QString pegado;
        QString queda;
    };
    const QChar nul(0);
    w->Text_caballo->setEnabled(true);
    w->boton_cobrar->click();
    const Caso casos[] = {
        {w->Frame_CobroBoleto->Text_boletoCobro, QStringLiteral("ab") + nul + QStringLiteral("c-1"),
         QStringLiteral("ABC1")},
        {w->Text_caballo, QStringLiteral("4") + nul + QStringLiteral("x"), QStringLiteral("4")},
        // A stake with a character it cannot take is refused whole: never 12,5 for "1a2,5".
        {w->Text_Monto, QStringLiteral("1a2,5\t"), QString()},
        {w->Text_Monto, QStringLiteral("12.5\t"), QStringLiteral("12,5")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caja->objectName().toStdString());
        c.caja->clear();
        c.caja->setFocus();
        c.caja->insert(c.pegado); // what a paste or a drop does
        EXPECT_EQ(c.caja->text(), c.queda);
        c.caja->clear();
    }
    w->Frame_CobroBoleto->Bto_SalirFCB->click();

    const QString codigo = vender(QStringLiteral("1"), QStringLiteral("5"));
    guion->limpiar();
    anular(codigo + nul, QStringLiteral("motivo"));
    EXPECT_EQ(ultimo(), QStringLiteral("EL BOLETO NO SE PUEDE ANULAR"));
    anular(codigo, QString(nul) + QStringLiteral("\t "));
    EXPECT_EQ(ultimo(), QStringLiteral("No se puede realizar la operación sin un motivo"));
    EXPECT_EQ(estado(codigo), QStringLiteral("0"));
    anular(codigo, QStringLiteral("mal") + nul + QStringLiteral("\r\nmonto"));
    EXPECT_EQ(ultimo(), QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT motivo FROM bitacora")).aTexto(),
              QStringLiteral("malmonto"));
}
