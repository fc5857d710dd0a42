/*
 * Cancels tickets from the manager screens by filling a DialogoAnulacion and a set of rules and
 * handing both to taquilla::anularInteractivo, whose answer becomes the handler's result. For
 * Ganadores and Macuare the centre codes are read at each attempt, and a failed read ends it
 * before the service is called. conectarAnulacion must run once the screen's controls exist,
 * because it uses Text_anular, Command1 and Command11 without a null check.
 */
#include "gerencia/anulacion_gerencia.h"

#include "core/sesion.h"
#include "gerencia/consola_gerencia.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"
#include "taquilla/anulacion.h"

namespace gerencia {

namespace {

using taquilla::DialogoAnulacion;
using taquilla::ReglasAnulacion;

// The centre codes of the screen's scope, read now. Says the failure and gives nothing when
// they cannot be read.
std::optional<QStringList> centrosDe(const ConsolaGerencia &consola)
{
    try {
        Sesion &s = Sesion::actual();
        // A missing connection is thrown into the same catch as a failed read, so both end in one
        // message and nullopt.
        if (!s.Conexion_Servidor)
            throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
        return consola.monitor().alcance().ventas(*s.Conexion_Servidor).grupos;
    } catch (const std::exception &) {
        dialogos::MsgBox(QStringLiteral("VUELVA A INTENTAR"), dialogos::Botones::Aceptar,
                         QStringLiteral("Administración del Sistema"), dialogos::Icono::Critico);
        return std::nullopt;
    }
}

ReglasAnulacion::Alcance alcanceDe(const ConsolaGerencia &consola)
{
    return consola.monitor().variante() == Variante::Consola ? ReglasAnulacion::Alcance::Centro
                                                             : ReglasAnulacion::Alcance::Centros;
}

} // namespace

QStringList nivelesAnulacion(Variante variante)
{
    return {QStringLiteral("Administrador Oculto"), QStringLiteral("Administrador"),
            variante == Variante::Consola ? QStringLiteral("Gerente") : QStringLiteral("Socio")};
}

void conectarAnulacion(ConsolaGerencia &consola)
{
    ConsolaGerencia *c = &consola;
    // Only the console builds Command10; on the desk the pointer is null.
    if (consola.Command10)
        QObject::connect(consola.Command10, &QPushButton::clicked, c,
                         [c] { anularGanadores(*c, std::nullopt); });
    // Enter (13) starts the cancellation and returns 0 in place of the key; other keys pass
    // unchanged. An empty box still hands over a present, empty code, not nullopt.
    consola.Text_anular->setFiltro([c](int tecla) {
        if (tecla != 13)
            return tecla;
        anularGanadores(*c, c->Text_anular->text());
        return 0;
    });
    QObject::connect(consola.Command1, &QPushButton::clicked, c, [c] { anularTablaFija(*c); });
    QObject::connect(consola.Command11, &QPushButton::clicked, c, [c] { anularMacuare(*c); });
}

bool anularGanadores(ConsolaGerencia &consola, const std::optional<QString> &codigo)
{
    DialogoAnulacion d;
    d.codigo = codigo;
    d.textoCodigo = QStringLiteral("INGRESE EL CODIGO DEL BOLETO DE GANADORES");
    d.motivo = DialogoAnulacion::Motivo::SegunConfiguracion;
    const std::optional<QStringList> centros = centrosDe(consola);
    if (!centros)
        return false;
    d.grupos = *centros;
    const Variante v = consola.monitor().variante();
    if (!taquilla::anularInteractivo(
            ReglasAnulacion::gerenciaGanadores(alcanceDe(consola), nivelesAnulacion(v)), d))
        return false;
    // Reached only after a success, so a refused code stays in the box. The click runs the
    // button's own refresh of the panel.
    consola.Text_anular->clear();
    consola.Text_anular->setFocus();
    consola.Boton_Actualizar->click();
    return true;
}

bool anularTablaFija(ConsolaGerencia &consola)
{
    // No centre codes are read here: these rules take only the levels, so d.grupos keeps its
    // initial value.
    DialogoAnulacion d;
    d.motivo = DialogoAnulacion::Motivo::Siempre;
    d.claveTrasMotivo = true;
    return taquilla::anularInteractivo(
        ReglasAnulacion::gerenciaTablaFija(nivelesAnulacion(consola.monitor().variante())), d);
}

bool anularMacuare(ConsolaGerencia &consola)
{
    DialogoAnulacion d;
    d.textoCodigo = QStringLiteral("INGRESE EL CODIGO DEL BOLETO DEL MACUARE");
    d.tituloCodigo = QStringLiteral("ANULACION DE MACUARES");
    d.motivo = DialogoAnulacion::Motivo::Nunca;
    const std::optional<QStringList> centros = centrosDe(consola);
    if (!centros)
        return false;
    d.grupos = *centros;
    return taquilla::anularInteractivo(
        ReglasAnulacion::gerenciaMacuare(alcanceDe(consola),
                                         nivelesAnulacion(consola.monitor().variante())),
        d);
}

} // namespace gerencia
