/*
 * Sets up the conditioned plays and the lay-offs of the manager screens by filling design
 * structures for the shared frames `Frame_Condicionados` and `Frame_Descargas`. `construirJugadas`
 * creates both frames, and each design tells its frame which controls it has, which levels may act
 * and how to find its centres. The centre rule travels as a pair of functions, one filling a
 * centre box and one turning its text into centres, so the frames need not know which variant they
 * serve. Those functions go to the session's connection when they are called, not when the design
 * is built.
 */
#include "gerencia/jugadas_gerencia.h"

#include "core/sesion.h"
#include "gerencia/consola_gerencia.h"
#include "gerencia/cupos_gerencia.h"
#include "plataforma/ui/controles.h"
#include "taquilla/grilla_caballos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gerencia {

namespace {

using ganadores::CentrosElegidos;
using ganadores::CentrosMarco;

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

// The console works on its own centre, whatever is typed.
CentrosMarco centroPropio()
{
    // The first function stays empty, as there is no centre box to fill. The second reads the
    // session's group at each call and ignores both arguments.
    return {{}, [](const QString &, bool) {
                return CentrosElegidos::de({Sesion::actual().Sesion_grupo});
            }};
}

// The desk's centre boxes list the subgroup's Ganadores centres; a text names the centre of
// the subgroup so called exactly. With `todoElSubgrupo`, an empty text searches every centre
// of the subgroup (a new row still needs a centre).
CentrosMarco centrosMesa(const Alcance &alcance, bool todoElSubgrupo)
{
    // Both lambdas copy `alcance`, because they are called after this function has returned and
    // must not depend on the caller's reference.
    return {[alcance](QComboBox *c) {
                try {
                    // Read before `clear()`: if the statement fails, the exception leaves the box
                    // untouched.
                    const QStringList nombres = alcance.nombresCentros(servidor());
                    c->clear();
                    c->addItems(nombres);
                    // Filling an empty combo box selects its first entry. Clearing index and text
                    // leaves no centre chosen, so the user does not act on the first one by
                    // accident.
                    c->setCurrentIndex(-1);
                    c->setEditText(QString());
                } catch (const odbc::ErrorBD &) {
                    // The list stays as it was.
                }
            },
            [alcance, todoElSubgrupo](const QString &texto, bool registro) {
                // `registro` marks a new row, which must belong to one centre, so an empty text
                // does not widen to the subgroup then. A database error in this function is not
                // caught here and passes to the caller.
                if (texto.isEmpty() && todoElSubgrupo && !registro) {
                    QStringList grupos = alcance.ventas(servidor()).grupos;
                    // An empty code names no centre and must not reach the search as one.
                    grupos.removeAll(QString());
                    return CentrosElegidos::de(grupos);
                }
                // A text that names no centre gives an empty selection, not the whole subgroup.
                const std::optional<QString> g = alcance.centroElegido(servidor(), texto);
                return CentrosElegidos::de(g ? QStringList{*g} : QStringList());
            }};
}

// The operating date as the screen last read it.
QDate fechaOperativa()
{
    return configDe(Sesion::actual().rs_configuracion).fecha;
}

} // namespace

ganadores::DisenoCondicionados disenoCondicionados(Variante variante, const Alcance &alcance)
{
    ganadores::DisenoCondicionados d;
    d.tituloRegistro = "Registrar ";
    d.caballo = "Combo11";
    d.carreraBusqueda = "Combo16";
    d.grilla = "DataGrid2";
    // The function itself is stored, not its result, so a frame left open past a change of day
    // gets the new date once the configuration is read again.
    d.fecha = fechaOperativa;
    d.nivelesQueActuan = nivelesQueActuan(variante);
    // What a branch does not set keeps the structure's default: the console names no centre box,
    // and the desk leaves `orden` alone.
    if (variante == Variante::Consola) {
        d.carreraRegistro = "Combo12";
        d.orden = ganadores::Condicionados::Orden::PorCarrera;
        d.centros = centroPropio();
    } else {
        d.carreraRegistro = "Combo14";
        d.centroBusqueda = "Combo15";
        d.rotuloCentro = "HIPICO";
        d.rotuloCarreraBusqueda = "CARRERA";
        d.aceptarConDibujo = true;
        d.centros = centrosMesa(alcance, true);
    }
    return d;
}

ganadores::DisenoDescargas disenoDescargas(Variante variante, const Alcance &alcance)
{
    ganadores::DisenoDescargas d;
    d.geometria = {1800, 360, 5055, 5415};
    d.cerrar = "Command6";
    d.buscar = "Command8";
    const Qt::Alignment c = Qt::AlignCenter;
    // The columns go by position, so the untitled ones of width 0 must stay to keep the later
    // titles over their own data.
    d.columnas = {{{QString(), c, 0},
                   {QString(), c, 0},
                   {QStringLiteral(" Carrera "), c, 800},
                   {QStringLiteral(" Caballo "), c, 800},
                   {QStringLiteral(" Ganadores "), c, 1200},
                   {QStringLiteral("   Cobrado "), c, 1200},
                   {QString(), c, 0},
                   {QStringLiteral("   Hora "), Qt::AlignLeft | Qt::AlignVCenter, 1500}}};
    d.nivelesQueActuan = nivelesQueActuan(variante);
    if (variante == Variante::Consola) {
        d.carreraTecleada = true;
        d.rotuloMonto = "Monto en Bs";
        d.cerrarConTexto = true;
        d.focoTrasRegistro = ganadores::DisenoDescargas::Foco::Primera;
        d.centros = centroPropio();
    } else {
        d.centro = "Combo17";
        d.totalesDelElegido = true;
        // Unlike the conditioned plays, an empty centre text selects no centre here, even for a
        // search.
        d.centros = centrosMesa(alcance, false);
    }
    return d;
}

void construirJugadas(ConsolaGerencia &consola, Variante variante)
{
    const Alcance &alcance = consola.monitor().alcance();
    const bool esConsola = variante == Variante::Consola;
    // The two screens hold this frame under different names, so the name must match the variant.
    QWidget *condicionados = consola.marco(QLatin1String(esConsola ? "Frame6" : "Frame13"));
    consola.condicionados
        = new ganadores::Frame_Condicionados(condicionados, disenoCondicionados(variante, alcance));

    // The picture that opens the lay-off frame, in the first tab's column of operations.
    QWidget *venta = consola.SSTab1->widget(0);
    auto *fila = new QHBoxLayout;
    auto *abridor = new QVBoxLayout;
    consola.Image11 = taquilla::grilla::imagen(QStringLiteral("Image11"),
                                               QStringLiteral("Registrar Descarga"),
                                               QStringLiteral("document-send"),
                                               QStyle::SP_ArrowForward, venta, 28);
    consola.Image11->setFixedSize(twips(480), twips(480));
    abridor->addWidget(consola.Image11, 0, Qt::AlignHCenter);
    abridor->addWidget(etiquetaNombrada(QStringLiteral("Label_Descarga"),
                                        QLatin1String(esConsola ? "Descarga" : "Descargas"),
                                        venta));
    fila->addLayout(abridor);
    fila->addStretch(1);
    QVBoxLayout *columna = consola.columnaVenta;
    // Inserted before the last item, the column's closing stretch, which keeps the rows together
    // at the top. In a column of 5 items the row takes index 4 and the stretch moves to 5.
    columna->insertLayout(columna->count() - 1, fila);
    consola.Frame_Descagas = marcoNombrado(QStringLiteral("Frame_Descagas"), venta);
    consola.Frame_Descagas->setToolTip(QStringLiteral("DESCARGA POR LA VENDE PAGA"));
    // Starts hidden, since `Image11` is what opens it.
    consola.Frame_Descagas->hide();

    QWidget *lista = consola.marco(QStringLiteral("Frame16"));
    // Built last because it takes the hidden frame, its opening picture and the list frame, which
    // must all exist by now. The date box is looked up by name inside `Frame16`, and `findChild`
    // gives null if that name changes.
    consola.descargas = new ganadores::Frame_Descargas(
        consola.Frame_Descagas, consola.Image11, lista,
        lista->findChild<QDateEdit *>(QStringLiteral("DTPicker_Descargas")),
        disenoDescargas(variante, alcance));
}

} // namespace gerencia
