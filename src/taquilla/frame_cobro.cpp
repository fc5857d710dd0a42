/*
 * Takes a ticket code, looks it up and pays the ticket. A look-up goes from buscar through
 * consultar to mostrar, which leaves a payable ticket in m_boleto and its date in
 * m_fechaOperacion; cobrar pays from those two through intentarPago, and a success ends in pagado,
 * which clears the frame and prints the receipt. A payment whose outcome stays unknown waits in
 * m_dudosos until a later look-up of the same code settles it. A payment therefore needs a look-up
 * before it, and each click uses that look-up up.
 */
#include "frame_cobro.h"

#include "core/calculos.h"
#include "core/centrar.h"
#include "core/impresion.h"
#include "core/sesion.h"
#include "plataforma/ui/colores.h"
#include "taquilla/operaciones.h"
#include "taquilla/verificacion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"
#include "plataforma/ui/controles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taquilla {

namespace {

// Works on a copy of the label's own palette and changes the text colour alone, so the other
// colours stay as they were.
void colorear(QLabel *l, const QColor &color)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
}

QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

OpcionesCobro OpcionesCobro::deGanadores()
{
    OpcionesCobro o;
    // The connection arrives with each call instead of being captured: nuevoCobro passes the one
    // the session holds at that moment, so a replaced connection is picked up without rebuilding
    // the options.
    o.cobro = [](odbc::Conexion &cn) {
        return std::make_unique<CobroGanadores>(cn, TaquillaCobro::deSesion(cn));
    };
    // The namespace is spelled out because inside this struct the bare name would find the member
    // being assigned, not the free function.
    o.reciboCrudo = taquilla::reciboCrudo;
    o.reciboGrafico = taquilla::reciboGrafico;
    return o;
}

FrameCobroBoleto::FrameCobroBoleto(QWidget *parent, OpcionesCobro opciones)
    : QFrame(parent), m_opciones(std::move(opciones))
{
    setObjectName(QStringLiteral("Frame_CobroBoleto"));
    setFrameShape(QFrame::Box);

    auto *titulo = etiqueta(QStringLiteral("Label_TituloCobro"),
                            QStringLiteral("COBRAR UN BOLETO"), this);
    Label2 = etiqueta(QStringLiteral("Label2"), QStringLiteral("CODIGO DEL BOLETO A COBRAR"),
                      this);
    Text_boletoCobro = new TextBox(QStringLiteral("Text_boletoCobro"), this);
    Text_boletoCobro->setAlignment(Qt::AlignCenter);
    // Where the configuration makes the centre's code the prefix of its ticket codes, the
    // characters of that code pass too, also those the code filter drops (a hyphen, an eñe):
    // every ticket the centre prints can be typed or scanned.
    Text_boletoCobro->setFiltro([](int tecla) {
        // Keys the code filter accepts keep its answer, and codes outside 1 to 255 never reach the
        // conversion below. With a centre code that has a hyphen, key 45 gets 0 here, is found in
        // that code and passes as 45.
        const int t = Solo_Letras(tecla);
        if (t != 0 || tecla <= 0 || tecla > 255)
            return t;
        const QChar c = texto1252::caracter(tecla);
        return Sesion::actual().Sesion_grupo.contains(c, Qt::CaseInsensitive) ? tecla : 0;
    });
    Label_PCB = etiqueta(QStringLiteral("Label_PCB"), QStringLiteral("MONTO"), this);
    Label_MCB = etiqueta(QStringLiteral("Label_MCB"), QStringLiteral("MENSAJE"), this);
    Label_MCB->setWordWrap(true);
    QFont grande = Label_PCB->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 6);
    Label_PCB->setFont(grande);
    Text_boletoCobro->setFont(grande);

    Boton_Cobrar_Boleto2 = new CommandButton(QStringLiteral("Boton_Cobrar_Boleto2"),
                                             QStringLiteral("COBRAR"), this);
    Boton_Cobrar_Boleto2->setToolTip(QStringLiteral("COBRAR BOLETO"));
    Command5 = new CommandButton(QStringLiteral("Command5"), QStringLiteral("LIMPIAR"), this);
    Command5->setToolTip(QStringLiteral("COBRAR BOLETO"));
    Bto_SalirFCB = new CommandButton(QStringLiteral("Bto_SalirFCB"), QStringLiteral("SALIR"),
                                     this);

    auto *botones = new QHBoxLayout;
    botones->addWidget(Boton_Cobrar_Boleto2);
    botones->addWidget(Command5);
    botones->addWidget(Bto_SalirFCB);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addWidget(Label2);
    capa->addWidget(Text_boletoCobro);
    capa->addWidget(Label_PCB);
    capa->addWidget(Label_MCB);
    capa->addStretch();
    capa->addLayout(botones);

    // The same empty state that limpiarResultado restores: amount, message and pay button appear
    // only after a look-up or a payment has something to show.
    Label_PCB->hide();
    Label_MCB->hide();
    Boton_Cobrar_Boleto2->hide();
    colorear(Label_MCB, colores::GrisOscuro);

    // Any edit of the code withdraws the ticket shown until Enter is pressed again.
    connect(Text_boletoCobro, &QLineEdit::textChanged, this, [this] { limpiarResultado(); });
    connect(Text_boletoCobro, &QLineEdit::returnPressed, this, &FrameCobroBoleto::buscar);
    connect(Boton_Cobrar_Boleto2, &QPushButton::clicked, this, &FrameCobroBoleto::cobrar);
    // Clearing a box that held text emits textChanged, and that signal is what withdraws the
    // ticket shown.
    connect(Command5, &QPushButton::clicked, this, [this] {
        Text_boletoCobro->clear();
        Text_boletoCobro->setFocus();
    });
    connect(Bto_SalirFCB, &QPushButton::clicked, this, [this] {
        hide();
        emit salir();
    });
}

void FrameCobroBoleto::abrir(QWidget *contenedor)
{
    show();
    raise();
    // The size is set before centring, which depends on it.
    resize(twips(7815), twips(m_opciones.altoTwips));
    Text_boletoCobro->setFocus();
    if (QWidget *c = contenedor ? contenedor : parentWidget())
        Centrar_FrameEnFrame(this, c);
}

// Leaves the code box and m_fechaOperacion alone: without m_boleto nothing can be paid, so an old
// date does no harm, and cobrar can still use the date after the frame was cleared.
void FrameCobroBoleto::limpiarResultado()
{
    m_boleto.reset();
    Label_MCB->hide();
    Label_PCB->hide();
    Boton_Cobrar_Boleto2->hide();
}

void FrameCobroBoleto::buscar()
{
    if (const auto c = consultar(Text_boletoCobro->text()))
        mostrar(*c);
}

// m_boleto is emptied before the server is asked, so no way out of here, not even an exception,
// leaves the previous ticket payable. Only mostrar fills it again.
std::optional<ConsultaCobro> FrameCobroBoleto::consultar(const QString &codigo)
{
    m_boleto.reset();
    colorear(Label_MCB, colores::GrisOscuro);
    try {
        ConsultaCobro c = nuevoCobro()->consultar(codigo);
        // A payment of this window whose outcome was left unknown: once the server answers,
        // the paid ticket is this window's payment, not another's.
        if (c.boleto) {
            const auto dudoso = m_dudosos.constFind(c.boleto->codigo);
            if (dudoso != m_dudosos.constEnd()) {
                // A copy, since removing the entry would leave the iterator and the ticket behind
                // it invalid while pagado still needs them.
                const CobroDudoso d = *dudoso;
                // If this question fails, the exception leaves before the entry is removed, so the
                // next look-up of the code asks again.
                if (operacionRegistrada(*Sesion::actual().Conexion_Servidor, d.marca)) {
                    m_dudosos.remove(c.boleto->codigo);
                    pagado(d.boleto, d.fechaOperacion, true);
                    return std::nullopt;
                }
                // The mark is not registered and the ticket can still be paid: the doubtful
                // attempt is taken as not done. A ticket that is not payable keeps its entry.
                if (c.pagable())
                    m_dudosos.remove(c.boleto->codigo);
            }
        }
        return c;
    } catch (const std::exception &) {
        // Nothing is said, but nothing stays payable either.
        limpiarResultado();
        return std::nullopt;
    }
}

void FrameCobroBoleto::mostrar(const ConsultaCobro &c)
{
    using R = ConsultaCobro::Resultado;
    if (c.resultado == R::Alterado) {
        // Cleared before the message box opens, so no amount or pay button stands behind it.
        limpiarResultado();
        dialogos::MsgBox(c.mensaje, dialogos::Botones::Aceptar, tituloSeguridad(),
                         dialogos::Icono::Critico);
        return;
    }
    if (c.resultado == R::Desconocido) {
        limpiarResultado();
        return;
    }
    Label_MCB->setText(c.mensaje);
    colorear(Label_MCB, c.aviso() ? colores::Rojo : colores::GrisOscuro);
    Label_MCB->show();
    // The message stays as the reason. m_boleto needs no reset: both callers come from consultar,
    // which has emptied it.
    if (!c.pagable()) {
        Label_PCB->hide();
        Boton_Cobrar_Boleto2->hide();
        return;
    }
    // Ticket and date are kept together: the payment carries the date of the look-up, not one read
    // at the click.
    m_boleto = c.boleto;
    m_fechaOperacion = c.fechaOperacion;
    Label_PCB->setText(monto(c.boleto->cobrado));
    Label_PCB->show();
    Boton_Cobrar_Boleto2->show();
    // A second Enter pays where the window wants it; otherwise the payment must be clicked.
    using F = OpcionesCobro::Foco;
    // In the remaining cases the focus is not moved, so a refund under BotonSalvoRetirado does not
    // put the next Enter on the pay button.
    if (m_opciones.foco == F::Boton
        || (m_opciones.foco == F::BotonSalvoRetirado && c.resultado != R::Retirado))
        Boton_Cobrar_Boleto2->setFocus();
}

// A missing connection is thrown as a database error, so the callers need no check of their own:
// their catch blocks deal with it.
std::unique_ptr<Cobro> FrameCobroBoleto::nuevoCobro()
{
    Sesion &s = Sesion::actual();
    if (!s.Conexion_Servidor)
        throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
    return m_opciones.cobro(*s.Conexion_Servidor);
}

// Serves both the label and the receipt, so the two show an amount in the same format.
QString FrameCobroBoleto::monto(const Decimal &valor) const
{
    return m_opciones.segunMascara
               ? regional::montoSegunMascara(valor, Sesion::actual().Grupo_mascara)
               : regional::moneda(valor);
}

void FrameCobroBoleto::cobrar()
{
    // A shared printer's port is resolved on every click, whatever follows.
    CanalImpresion::actual().resolverPuerto();
    if (!m_boleto)
        return;
    // The ticket is copied and withdrawn before the server is called: another click finds m_boleto
    // empty and pays nothing until a new look-up.
    BoletoCobro boleto = *m_boleto;
    m_boleto.reset();
    // One mark serves both attempts below; when an answer is lost, it is what the server is asked
    // for.
    const QString marca = nuevaMarca();
    std::optional<ResultadoPago> r = intentarPago(boleto, marca);
    std::optional<ConsultaCobro> ahora;
    if (r == ResultadoPago::Cambiado) {
        // The row is no longer what was shown. "Crear Dia" may have archived the ticket
        // meanwhile, as it was: then it is paid there, once, now; otherwise the frame shows the
        // ticket as it now is.
        ahora = consultar(boleto.codigo);
        if (!ahora)
            return;
        if (!archivadoComoEstaba(boleto, *ahora)) {
            mostrar(*ahora);
            return;
        }
        // The second attempt must carry the row and the date just read, not those first shown.
        boleto = *ahora->boleto;
        m_fechaOperacion = ahora->fechaOperacion;
        r = intentarPago(boleto, marca);
    }
    if (!r)
        return;

    switch (*r) {
    case ResultadoPago::Pagado:
        // Comes before the warning below, because pagado hides the message label.
        pagado(boleto, m_fechaOperacion, false);
        // Paid from the archive: an earlier day's ticket keeps its warning.
        if (ahora && ahora->aviso()) {
            avisar(ahora->mensaje);
            // After avisar, which always paints the text grey.
            colorear(Label_MCB, colores::Rojo);
        }
        return;
    case ResultadoPago::YaPagado:
        Label_PCB->hide();
        Boton_Cobrar_Boleto2->hide();
        avisar(QStringLiteral("BOLETO YA PAGADO"));
        break;
    case ResultadoPago::Cambiado:
        // Only the second attempt can arrive here with this result, as the first is handled above.
        // There is no third: the ticket is looked up and shown again.
        buscar();
        return;
    }
    Text_boletoCobro->setFocus();
}

std::optional<ResultadoPago> FrameCobroBoleto::intentarPago(const BoletoCobro &boleto,
                                                            const QString &marca)
{
    Sesion &s = Sesion::actual();
    try {
        return nuevoCobro()->pagar(boleto, m_fechaOperacion, marca);
    } catch (const odbc::ErrorBD &e) {
        // A lost answer does not tell whether the payment was made, so it is not sent again; the
        // registered mark decides.
        if (e.esRespuestaPerdida()) {
            // The answer was lost: the payment is what the server says it is.
            switch (verificarDesenlace(Label_MCB, [&](odbc::Conexion &cn) {
                return operacionRegistrada(cn, marca);
            })) {
            case odbc::Desenlace::Hecho:
                pagado(boleto, m_fechaOperacion, false);
                return std::nullopt;
            case odbc::Desenlace::NoHecho:
                // Not registered: the new look-up offers the ticket again if it is still payable.
                buscar();
                return std::nullopt;
            case odbc::Desenlace::Desconocido:
                // Kept by code with all that pagado will need. The code stays in the box, so Enter
                // repeats the look-up that can settle it.
                m_dudosos.insert(boleto.codigo, {marca, boleto, m_fechaOperacion});
                limpiarResultado();
                avisar(QStringLiteral("NO SE PUDO CONFIRMAR EL COBRO DEL BOLETO ")
                       + boleto.codigo + QStringLiteral(", VERIFIQUELO DE NUEVO"));
                return std::nullopt;
            }
        }
        // A timeout withdraws the ticket and says so, without a reconnection or a new look-up.
        if (e.esTiempoAgotado()) {
            limpiarResultado();
            avisar(textoSinRespuesta());
            return std::nullopt;
        }
    } catch (const std::exception &) {
    }
    // The other failures end here. The connection is renewed and the ticket looked up again, but
    // the payment is not repeated: the seller has to ask for it.
    s.Conectar_Servidor();
    buscar();
    return std::nullopt;
}

void FrameCobroBoleto::avisar(const QString &texto)
{
    colorear(Label_MCB, colores::GrisOscuro);
    Label_MCB->setText(texto);
    Label_MCB->show();
}

// The ticket passed must not be a reference into m_boleto, which is emptied here before the
// receipt reads it; the callers pass copies of their own.
void FrameCobroBoleto::pagado(const BoletoCobro &boleto, const QDate &fechaOperacion,
                              bool confirmadoDespues)
{
    const Sesion &s = Sesion::actual();
    Text_boletoCobro->clear();
    // Called even though clear() leads to it, because an already empty box emits no textChanged.
    // The notice must follow, or it would be hidden again.
    limpiarResultado();
    if (confirmadoDespues)
        avisar(QStringLiteral("BOLETO PAGADO POR ESTA TAQUILLA"));
    if (s.Grupo_ticket_cobro == 1 && CanalImpresion::actual().activa())
        imprimirRecibo(boleto, fechaOperacion);
    Text_boletoCobro->setFocus();
    emit pagadoBoleto();
}

void FrameCobroBoleto::imprimirRecibo(const BoletoCobro &b, const QDate &fechaOperacion)
{
    const Sesion &s = Sesion::actual();
    // The date is that of the operation and the hour that of printing, so a payment confirmed late
    // carries the hour of its confirmation.
    const ReciboCobro r{s.Sesion_ch,
                        s.Sesion_nombre,
                        fechaOperacion,
                        reloj::hora(),
                        b.codigo,
                        monto(b.cobrado)};
    // The payment is already registered, so a printer failure only brings a warning and undoes
    // nothing.
    avisarSiNoSeImprimio(imprimirSegunCanal([&] { return m_opciones.reciboCrudo(r); },
                                            [&] { return m_opciones.reciboGrafico(r); }),
                         QStringLiteral("EL BOLETO ") + b.codigo
                             + QStringLiteral(" QUEDO PAGADO PERO EL RECIBO NO SE PUDO IMPRIMIR"));
}

} // namespace taquilla
