#include "ganadores/frame_tickets.h"

#include "core/comandos.h"
#include "core/sesion.h"
#include "ganadores/auditoria.h"
#include "ganadores/controles_admin.h"
#include "ganadores/devoluciones.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "taquilla/herramientas_boleto.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using taquilla::HerramientasBoleto;

namespace ganadores {

namespace {

using dialogos::Botones;
using dialogos::Icono;

CommandButton *boton(const char *nombre, const QString &texto, QWidget *padre)
{
    return new CommandButton(QLatin1String(nombre), texto, padre);
}

} // namespace

Frame_Tickets::Frame_Tickets(QWidget *parent, QFrame *botones, QDateEdit *fecha)
    : taquilla::Frame_Tickets(parent, botones, fecha, taquilla::OpcionesTickets::ganadores())
{
    Command24 = boton("Command24", QStringLiteral("Generar Cod Boleto"), this);
    Command24->setToolTip(QStringLiteral("GENERAR CODIGO DEL BOLETO"));
    agregarHerramienta(Command24);
    auto *carreras = new QHBoxLayout;
    Command10 = boton("Command10", QStringLiteral("Anular Carrera"), this);
    Command14 = boton("Command14", QStringLiteral("Retirar Cab Invalidado"), this);
    Command18 = boton("Command18", QStringLiteral("Devolver Jugada 4cab"), this);
    Command2 = boton("Command2", QStringLiteral("Auditar"), this);
    for (QWidget *w : {static_cast<QWidget *>(Command10), static_cast<QWidget *>(Command14),
                       static_cast<QWidget *>(Command18), static_cast<QWidget *>(Command2)})
        carreras->addWidget(w);
    static_cast<QVBoxLayout *>(layout())->addLayout(carreras);

    connect(Command24, &QPushButton::clicked, this, &Frame_Tickets::Command24_Click);
    connect(Command10, &QPushButton::clicked, this, &Frame_Tickets::Command10_Click);
    connect(Command14, &QPushButton::clicked, this, &Frame_Tickets::Command14_Click);
    connect(Command18, &QPushButton::clicked, this, &Frame_Tickets::Command18_Click);
    connect(Command2, &QPushButton::clicked, this, &Frame_Tickets::Command2_Click);
}

void Frame_Tickets::permitirAcciones(bool permitir)
{
    taquilla::Frame_Tickets::permitirAcciones(permitir);
    for (QWidget *w : std::initializer_list<QWidget *>{Command24, Command10, Command14,
                                                       Command18, Command2})
        w->setEnabled(permitir);
}

void Frame_Tickets::Command24_Click()
{
    if (!puedeActuar())
        return;
    if (const std::optional<qint64> numero = numeroDelDia())
        herramienta([&](HerramientasBoleto &h) { return h.generarCodigo(*numero); });
}

std::optional<int> Frame_Tickets::carreraElegida()
{
    const std::optional<int> c = administracion::numeroElegido(Combo6->currentText());
    if (!c)
        dialogos::MsgBox(QStringLiteral("Debe seleccionar un número de carrera"), Botones::Aceptar,
                         DevolucionesCarrera::TituloVerificar, Icono::Critico);
    return c;
}

namespace {

bool confirmar(const QString &texto, const QString &titulo)
{
    return dialogos::MsgBox(texto, Botones::SiNo, titulo, Icono::Critico, dialogos::PorDefectoNo)
           == dialogos::Respuesta::Si;
}

} // namespace

void Frame_Tickets::devolucion(const std::function<taquilla::Aviso(DevolucionesCarrera &)> &accion)
{
    taquilla::Aviso a;
    try {
        DevolucionesCarrera d(Sesion::actual().servidor(), Sesion::actual().Sesion_usuario);
        a = accion(d);
    } catch (const odbc::ErrorBD &) {
        a = taquilla::Aviso::error(QStringLiteral("INTENTE NUEVAMENTE "),
                                   HerramientasBoleto::TituloMayusculas);
    }
    a.mostrar();
    // The list and its totals show the refunds.
    if (a.hecho)
        buscarDeNuevo();
}

bool Frame_Tickets::seleccionDevolucion(std::optional<QString> &grupo, int &carrera)
{
    if (!administracion::puedeActuar()
        || !administracion::centroElegido(Combo_Grupo2->currentText(), grupo,
                                 DevolucionesCarrera::TituloVerificar))
        return false;
    const std::optional<int> c = carreraElegida();
    carrera = c.value_or(0);
    return c.has_value();
}

void Frame_Tickets::Command10_Click()
{
    std::optional<QString> grupo;
    int carrera = 0;
    if (!seleccionDevolucion(grupo, carrera)
        || !confirmar(QStringLiteral("Desea anular la carrera"),
                      QStringLiteral("Anulacion de Carrera")))
        return;
    devolucion([&](DevolucionesCarrera &d) { return d.anularCarrera(carrera, grupo); });
}

void Frame_Tickets::Command14_Click()
{
    std::optional<QString> grupo;
    int carrera = 0;
    if (!seleccionDevolucion(grupo, carrera))
        return;
    const std::optional<int> caballo = administracion::numeroElegido(Combo9->currentText());
    if (!caballo) {
        dialogos::MsgBox(QStringLiteral("Debe seleccionar un número de caballo"), Botones::Aceptar,
                         DevolucionesCarrera::TituloVerificar, Icono::Critico);
        return;
    }
    if (!confirmar(QStringLiteral("Desea retirar el caballo"),
                   QStringLiteral("Anulacion de Caballo")))
        return;
    devolucion(
        [&](DevolucionesCarrera &d) { return d.retirarCaballo(carrera, *caballo, grupo); });
}

void Frame_Tickets::Command18_Click()
{
    if (!administracion::puedeActuar())
        return;
    const std::optional<int> carrera = carreraElegida();
    if (!carrera
        || !confirmar(QStringLiteral("Desea devolver la jugada con 4 caballos?"),
                      QStringLiteral("Anulacion de Carrera")))
        return;
    devolucion([&](DevolucionesCarrera &d) { return d.devolverCuatroCaballos(*carrera); });
    // The centres list is read again with every centre, as after a single-centre processing.
    try {
        Sesion::actual().Abrir_Grupos();
    } catch (const odbc::ErrorBD &) {
    }
}

void Frame_Tickets::Command2_Click()
{
    if (!administracion::puedeActuar())
        return;
    const int carrera = int(comandos::numeroInicial(Combo6->currentText()));
    try {
        Sesion &s = Sesion::actual();
        const ResultadoAuditoria r = Auditoria(s.servidor(), s.Sesion_usuario)
                                         .auditar(carrera, reloj::ahora().time());
        if (r.alterados > 0)
            dialogos::MsgBox(Auditoria::Mensaje, Botones::Aceptar, Auditoria::Titulo,
                             Icono::Critico);
    } catch (const odbc::ErrorBD &) {
        intenteNuevamente();
    }
}

} // namespace ganadores
