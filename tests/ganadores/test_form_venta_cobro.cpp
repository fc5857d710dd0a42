#include "ventana_prueba.h"

#include "soporte/dialogos_guion.h"
#include "soporte/procesar_prueba.h"

#include "core/impresion.h"
#include "core/sesion.h"
#include "ganadores/form_venta_win.h"
#include "taquilla/frame_cobro.h"
#include "ganadores/pantallas_ganadores.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

using ganadores::Form_Venta_WIN;
using taquilla::FrameCobroBoleto;

namespace {

const QDate Hoy(2026, 12, 5);

// The sale window of the seller taq1 of CH1 ("Centro Uno"), selling in units and printing raw
// bytes to LPT1; payments and cancellations are made through it.
class CobroEnVentana : public VentanaPrueba
{
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        escribirMD1();
    }

    // Sells a ticket through the window as the seller does; returns its code.
    QString vender(Form_Venta_WIN *w, const QString &unidades, const QString &caballo)
    {
        w->Text_Monto->clear();
        w->Text_caballo->clear();
        QTest::keyClicks(w->Text_Monto, unidades);
        QTest::keyClick(w->Text_Monto, Qt::Key_Return);
        QTest::keyClicks(w->Text_caballo, caballo);
        QTest::keyClick(w->Text_caballo, Qt::Key_Return);
        EXPECT_TRUE(w->Boton_Procesar->isEnabled());
        w->Boton_Procesar->click();
        EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
        return cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                          "ORDER BY numero DESC LIMIT 1"))
            .aTexto();
    }

    // The result of race 3: horse 4 wins at 3.5 per unit.
    void procesar()
    {
        procesar_prueba::procesarCarrera(*cn, QStringLiteral("CH1"),
                                         {.fecha = Hoy, .carrera = 3, .ganador = 4,
                                          .dividendo = *Decimal::desdeTexto("3.5")});
    }

    // Types the code into the frame's box and Enter, as a barcode scanner delivers it.
    static void escanear(FrameCobroBoleto *f, const QString &codigo)
    {
        f->Text_boletoCobro->clear();
        QTest::keyClicks(f->Text_boletoCobro, codigo);
        QTest::keyClick(f->Text_boletoCobro, Qt::Key_Return);
    }

    static QString mensaje(FrameCobroBoleto *f)
    {
        return f->Label_MCB->isHidden() ? QString() : f->Label_MCB->text();
    }

    QString estado(const QString &codigo) const
    {
        const auto r = cn->consultar(QStringLiteral("SELECT estatus, fecha_cobro FROM "
                                                    "ma_principal WHERE nu_boleto = ?"),
                                     {codigo});
        return r.filas.empty() ? QStringLiteral("-")
                               : r.filas[0][0].aTexto() + u' ' + r.filas[0][1].aTexto();
    }

    QList<DialogosGuion::Caja::Tipo> tipos() const
    {
        QList<DialogosGuion::Caja::Tipo> l;
        for (const auto &c : guion->cajas())
            l << c.tipo;
        return l;
    }

};

} // namespace

// A winner sold at this window is paid in its payment frame: F6 or the button opens it, the
// scanned code shows the prize, Enter on the pay button pays it, and the receipt is printed
// only when the centre asks for one.
TEST_F(CobroEnVentana, AWinnerSoldHereIsPaidByItsScannedCode)
{
    struct Caso
    {
        const char *nombre;
        bool porTecla; // F6, else the button "COBRAR UN BOLETO"
        int ticketCobro;
    };
    const Caso casos[] = {
        {"F6, receipt", true, 1},
        {"button, no receipt", false, 0},
    };
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    QStringList ganadores;
    for (int i = 0; i < 2; ++i)
        ganadores << vender(w, QStringLiteral("2"), QStringLiteral("4"));
    const QString perdedor = vender(w, QStringLiteral("1"), QStringLiteral("5"));
    w->BtonCerrarFramVB->click();
    procesar();
    FrameCobroBoleto *f = w->Frame_CobroBoleto;

    for (int i = 0; i < 2; ++i) {
        const Caso &c = casos[i];
        SCOPED_TRACE(c.nombre);
        Sesion::actual().Grupo_ticket_cobro = c.ticketCobro;
        impresoras->limpiar();
        if (c.porTecla)
            QTest::keyClick(w, Qt::Key_F6);
        else
            w->boton_cobrar->click();
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(w->focusWidget(), f->Text_boletoCobro);

        escanear(f, ganadores[i]);
        EXPECT_EQ(mensaje(f), QStringLiteral("CABALLO GANADOR"));
        EXPECT_FALSE(f->Label_PCB->isHidden());
        EXPECT_EQ(f->Label_PCB->text(), QStringLiteral("Bs 7,00"));
        ASSERT_EQ(w->focusWidget(), f->Boton_Cobrar_Boleto2);
        QTest::keyClick(f->Boton_Cobrar_Boleto2, Qt::Key_Return);

        EXPECT_EQ(estado(ganadores[i]), QStringLiteral("2 2026-12-05"));
        // Only the ticket of the code scanned.
        EXPECT_EQ(estado(ganadores[1 - i]),
                  i == 0 ? QStringLiteral("1 ") : QStringLiteral("2 2026-12-05"));
        EXPECT_TRUE(f->Text_boletoCobro->text().isEmpty());
        EXPECT_TRUE(f->Boton_Cobrar_Boleto2->isHidden());
        EXPECT_EQ(w->focusWidget(), f->Text_boletoCobro);
        if (c.ticketCobro == 1) {
            const QByteArray fin("\x1b\x19\r\n");
            const QByteArray esperado = QByteArray(12, ' ') + "COBRO DE JUGADA GANADORES" + fin
                                        + fin
                                        + "CH: Centro Uno" + fin
                                        + "FECHA: 05-12-2026HORA: 14:30:05" + fin
                                        + "BOLETO: " + ganadores[i].toLatin1() + fin
                                        + "MONTO COBRADO : Bs 7,00" + fin
                                        + fin + fin + fin
                                        + QByteArray("\x1b" "d\x01\r\n")
                                        + QByteArray("\x1bm\r\n");
            ASSERT_EQ(impresoras->trabajos.size(), 1);
            EXPECT_EQ(impresoras->trabajos[0].puerto, QStringLiteral("LPT1:"));
            EXPECT_EQ(impresoras->trabajos[0].bytes.toStdString(), esperado.toStdString());
        } else {
            EXPECT_TRUE(impresoras->trabajos.isEmpty());
        }

        // Scanned again it is paid already; nothing more is written or printed.
        escanear(f, ganadores[i]);
        EXPECT_EQ(mensaje(f), QStringLiteral("BOLETO YA PAGADO"));
        EXPECT_TRUE(f->Boton_Cobrar_Boleto2->isHidden());
        EXPECT_EQ(impresoras->trabajos.size(), c.ticketCobro == 1 ? 1 : 0);
    }

    escanear(f, perdedor);
    EXPECT_EQ(mensaje(f), QStringLiteral("BOLETO NO GANADOR"));
    EXPECT_TRUE(f->Boton_Cobrar_Boleto2->isHidden());
    EXPECT_EQ(estado(perdedor), QStringLiteral("0 "));
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
}

// With the centre's code as the ticket codes' prefix, a code is found by the scanned or typed
// code whatever the centre's code holds besides letters and digits (a hyphen, an eñe), and a
// winner is paid by it.
TEST_F(CobroEnVentana, ACodeWithTheCentresPrefixIsFoundByItsScannedCode)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET inicialboleto = 1"));
    for (const QString &grupo : {QStringLiteral("CH-1"), QStringLiteral("PEÑA 2")}) {
        SCOPED_TRACE(grupo.toStdString());
        b->centro({.grupo = grupo});
        Sesion::actual().Sesion_grupo = grupo;
        Form_Venta_WIN *w = abrir();
        ASSERT_NE(w, nullptr);
        const QString ganador = vender(w, QStringLiteral("2"), QStringLiteral("4"));
        const QString perdedor = vender(w, QStringLiteral("1"), QStringLiteral("5"));
        ASSERT_TRUE(ganador.startsWith(grupo));
        w->BtonCerrarFramVB->click();
        procesar_prueba::procesarCarrera(*cn, grupo,
                                         {.fecha = Hoy, .carrera = 3, .ganador = 4,
                                          .dividendo = 3});
        FrameCobroBoleto *f = w->Frame_CobroBoleto;
        w->boton_cobrar->click();
        escanear(f, perdedor);
        EXPECT_EQ(mensaje(f), QStringLiteral("BOLETO NO GANADOR"));
        escanear(f, ganador);
        EXPECT_EQ(f->Text_boletoCobro->text(), ganador);
        EXPECT_EQ(mensaje(f), QStringLiteral("CABALLO GANADOR"));
        QTest::keyClick(f->Boton_Cobrar_Boleto2, Qt::Key_Return);
        EXPECT_EQ(estado(ganador), QStringLiteral("2 2026-12-05"));
        ASSERT_TRUE(pantallas::descargar(QStringLiteral("Form_Venta_WIN")));
    }
}

// A receipt that the printer does not take says so; the ticket stays paid.
TEST_F(CobroEnVentana, AReceiptThatDoesNotPrintSaysSoAndTheTicketStaysPaid)
{
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    const QString ganador = vender(w, QStringLiteral("2"), QStringLiteral("4"));
    w->BtonCerrarFramVB->click();
    procesar();
    FrameCobroBoleto *f = w->Frame_CobroBoleto;
    Sesion::actual().Grupo_ticket_cobro = 1;
    impresoras->limpiar();
    impresoras->fallarCrudo = true;
    guion->limpiar();
    w->boton_cobrar->click();
    escanear(f, ganador);
    QTest::keyClick(f->Boton_Cobrar_Boleto2, Qt::Key_Return);
    EXPECT_EQ(estado(ganador), QStringLiteral("2 2026-12-05"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL BOLETO ") + ganador
                                          + QStringLiteral(" QUEDO PAGADO PERO EL RECIBO NO "
                                                           "SE PUDO IMPRIMIR"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFICACION DE LA IMPRESORA"));
}

// The frame opens at its size, centred across the main frame and raised above its middle; its
// exit goes back to the stake box, also where the client box leads the entry; it keeps what it
// showed until "Nueva Jugada" hides it.
TEST_F(CobroEnVentana, TheFrameOpensInTheMainFrameAndItsExitReturnsToTheStake)
{
    for (int clientes : {0, 1}) {
        SCOPED_TRACE(clientes);
        for (Formulario *v : pantallas::abiertas())
            v->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::actual().Grupo_clientes = clientes;
        Form_Venta_WIN *w = abrir();
        ASSERT_NE(w, nullptr);
        FrameCobroBoleto *f = w->Frame_CobroBoleto;
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), QStringLiteral("Frame_CobroBoleto"));
        EXPECT_EQ(f->parentWidget(), w->Frame_principal);
        EXPECT_FALSE(f->isVisible());

        w->Command4->click();
        QTest::keyClick(w, Qt::Key_F6);
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(f->size(), QSize(twips(7815), twips(4575)));
        const QRect marco = w->Frame_principal->rect();
        EXPECT_LE(std::abs(f->x() * 2 + f->width() - marco.width()), 2);
        EXPECT_GT(f->y(), 0);
        EXPECT_LT(f->y() * 2 + f->height(), marco.height());
        EXPECT_EQ(w->focusWidget(), f->Text_boletoCobro);

        // An unknown code; leaving and opening again shows the same.
        escanear(f, QStringLiteral("999"));
        EXPECT_EQ(mensaje(f), QStringLiteral("VERIFIQUE EL NUMERO DEL BOLETO"));
        f->Bto_SalirFCB->click();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(w->focusWidget(), w->Text_Monto);

        w->boton_cobrar->click();
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(f->Text_boletoCobro->text(), QStringLiteral("999"));
        EXPECT_EQ(mensaje(f), QStringLiteral("VERIFIQUE EL NUMERO DEL BOLETO"));
        EXPECT_EQ(w->focusWidget(), f->Text_boletoCobro);

        QTest::keyClick(w, Qt::Key_F5);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(w->focusWidget(), w->Text_Monto);
    }
}

// F7 asks for the code and the reason and cancels a ticket of this window: the log row is
// written, the ticket is gone and the payment frame no longer finds it.
TEST_F(CobroEnVentana, F7CancelsATicketOfThisWindow)
{
    Sesion::actual().Grupo_anular_boleto_win = 1;
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    const QString otro = vender(w, QStringLiteral("1"), QStringLiteral("5"));
    const QString codigo = vender(w, QStringLiteral("2"), QStringLiteral("4"));
    w->BtonCerrarFramVB->click();
    const auto hora = cn->escalar(QStringLiteral("SELECT hora FROM ma_principal "
                                                 "WHERE nu_boleto = ?"),
                                  {codigo})
                          .aTexto();
    ASSERT_TRUE(w->anular_boleto_menu->isVisible());

    guion->limpiar();
    guion->escribir(codigo);
    guion->escribir(QStringLiteral("El cliente cambió de caballo"));
    QTest::keyClick(w, Qt::Key_F7);

    using T = DialogosGuion::Caja::Tipo;
    ASSERT_EQ(tipos(), (QList<T>{T::Entrada, T::Entrada, T::Mensaje}));
    EXPECT_EQ(guion->cajas()[0].texto, QStringLiteral("INGRESE EL CODIGO DEL BOLETO"));
    EXPECT_EQ(guion->cajas()[1].texto,
              QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO ") + codigo);
    EXPECT_EQ(guion->cajas()[2].texto, QStringLiteral("BOLETO ANULADO CON EXITO"));
    EXPECT_EQ(guion->cajas()[2].titulo, QStringLiteral("Administración del Sistema"));
    EXPECT_EQ(guion->cajas()[2].icono, dialogos::Icono::Informacion);

    const auto r = cn->consultar(QStringLiteral("SELECT carrera, caballo, ganadores, taquilla, "
                                                "grupo, hora, fecha, estatus, nu_boleto, "
                                                "motivo, usuario, tipo_motivo FROM bitacora"));
    ASSERT_EQ(r.filas.size(), 1u);
    QStringList fila;
    for (const odbc::Valor &v : r.filas[0])
        fila << v.aTexto();
    EXPECT_EQ(fila, (QStringList{"3", "4", "2", "taq1", "CH1", hora, "2026-12-05", "5", codigo,
                                 QStringLiteral("El cliente cambió de caballo"), "taq1",
                                 "ANULADO"}));
    EXPECT_EQ(estado(codigo), QStringLiteral("-"));
    EXPECT_EQ(estado(otro), QStringLiteral("0 "));

    w->boton_cobrar->click();
    escanear(w->Frame_CobroBoleto, codigo);
    EXPECT_EQ(mensaje(w->Frame_CobroBoleto), QStringLiteral("VERIFIQUE EL NUMERO DEL BOLETO"));
}

// A centre that did not allow cancellations when the window loaded has no entry: neither F7
// nor the entry itself asks anything, even when the centre's option is switched on later.
TEST_F(CobroEnVentana, F7DoesNothingWhileTheEntryIsHidden)
{
    Sesion::actual().Grupo_anular_boleto_win = 0;
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    const QString codigo = vender(w, QStringLiteral("2"), QStringLiteral("4"));
    w->BtonCerrarFramVB->click();
    EXPECT_FALSE(w->anular_boleto_menu->isVisible());
    Sesion::actual().Grupo_anular_boleto_win = 1;

    guion->limpiar();
    guion->escribir(codigo);
    guion->escribir(QStringLiteral("motivo"));
    QTest::keyClick(w, Qt::Key_F7);
    w->anular_boleto_menu->trigger();
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(estado(codigo), QStringLiteral("0 "));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM bitacora")).aEntero(), 0);
}
