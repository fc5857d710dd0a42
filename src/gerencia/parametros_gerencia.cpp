/*
 * Builds the dividend tab and moves rule sets between the shared editor and the database. Each
 * action works out its centre anew, from the session on the console and from the chooser's current
 * text on the desk, and then reads or writes the rows of that centre. Picking a centre shows the
 * rules in its own row, whereas viewing and saving go to its set for the racecourse named in
 * Combo_hipodromo. Loading also refreshes auction values held in the session. Server work runs
 * inside intentar, which turns database errors and unreadable rules into a warning.
 */
#include "gerencia/parametros_gerencia.h"

#include "core/editor_reglas.h"
#include "core/errores.h"
#include "core/sesion.h"
#include "gerencia/alcance.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace gerencia {

namespace {

using dialogos::Botones;
using dialogos::Icono;

const QString kTitulo = QStringLiteral("Configuración del Sistema");
const QString kTituloProceso = QStringLiteral("VERIFIQUE EL PROCESO");
// Both prefixes end in a colon and a space because intentar appends the reason to them.
const QString kNoGuardado = QStringLiteral("No se pudieron guardar los cambios: ");
const QString kNoLeido = QStringLiteral("No se pudieron leer los dividendos: ");

// Where the tab's controls stand, in twips from the tab's corner.
constexpr std::array<int, 5> kFilas = {720, 1680, 2640, 3600, 4560};

// A control at (x, y) in twips, 330 high unless told.
void colocar(QWidget *w, QPoint en, int ancho, int alto = 330)
{
    w->setGeometry(QRect(QPoint(twips(en.x()), twips(en.y())), QSize(twips(ancho), twips(alto))));
}

void avisar(const QString &texto, const QString &titulo = kTitulo)
{
    dialogos::MsgBox(texto, Botones::Aceptar, titulo, Icono::Critico);
}

// Told in two cases: no target was found before the question, or the centre was gone when the save
// ran.
void sinRegistro()
{
    avisar(QStringLiteral("No se encontró el registro que se debía guardar; no se guardó ningún "
                          "cambio."));
}

void sinDividendos()
{
    avisar(QStringLiteral("El Hipodromo seleccionado no presenta registros de dividendos"),
           QStringLiteral("Verifique e intente nuevamente"));
}

// Runs a step against the server; a failure is told with its reason.
template<typename F>
void intentar(const QString &fallo, F &&paso)
{
    // Only these two kinds of error are caught; others pass through. A step that fails halfway
    // skips its remaining lines but keeps what it had already set on screen or in the session, so
    // the list handlers read first and fill afterwards.
    try {
        paso();
    } catch (const odbc::ErrorBD &e) {
        avisar(fallo + errores::explicar(e));
    } catch (const dividendos::ReglasIlegibles &e) {
        avisar(fallo + QString::fromUtf8(e.what()));
    }
}

// The configuration's current racecourse as the screen last read it.
qint64 hipodromoActual()
{
    return Sesion::actual().rs_configuracion[QStringLiteral("id_hipodromo")].aEntero();
}

} // namespace

// The rule columns are added after three fixed ones, hence the 3 given to dividendos::leer. A
// column put in before %1 has to move that offset too.
std::optional<CentroReglas> leerCentroReglas(odbc::Conexion &cn, const QString &grupo)
{
    const odbc::Resultado res = cn.consultar(
        QStringLiteral("SELECT ch, tablazo, no_aut_3t, %1 FROM grupos WHERE grupo = ?")
            .arg(dividendos::seleccion({})),
        {grupo});
    if (res.filas.empty())
        return std::nullopt;
    const auto &f = res.filas[0];
    CentroReglas c;
    c.grupo = grupo;
    c.reglas = dividendos::leer(f, 3);
    // Comes after leer, whose result replaces the whole rule set and would overwrite the name.
    c.reglas.ch = f[0].aTexto();
    c.tablazo = f[1].aDecimal();
    c.noAut3t = int(f[2].aEntero());
    return c;
}

// The own name is settled first and without a statement, so the own centre is found whether or not
// it meets the conditions of the query.
std::optional<QString> centroDelEditor(odbc::Conexion &cn, const QString &nombre,
                                       const QString &propioCh, const QString &propioGrupo,
                                       const QString &subgrupo)
{
    if (nombre == propioCh)
        return propioGrupo;
    if (nombre.isEmpty() || subgrupo.isEmpty())
        return std::nullopt;
    // The first test on `ch` uses the column's own collation, which an index can serve; the binary
    // one then drops names that differ only in case or accents, such as "Sol" for "SOL". If two
    // centres share the name, the lower `grupo` wins.
    const odbc::Valor v = cn.escalar(
        QStringLiteral("SELECT grupo FROM grupos WHERE ch = ? AND ch COLLATE utf8mb4_bin = ? "
                       "AND subgrupo = ? AND ganadores = 1 ORDER BY ch, grupo LIMIT 1"),
        {nombre, nombre, subgrupo});
    if (v.esNulo())
        return std::nullopt;
    return v.aTexto();
}

// Places everything by fixed coordinates in twips, without a layout. The page is the QObject
// parent and deletes this object with itself.
ParametrosGerencia::ParametrosGerencia(Variante variante, QWidget *pagina)
    : QObject(pagina), m_variante(variante)
{
    const bool mesa = variante == Variante::Mesa;
    dividendos::DisenoControles d;
    d.cupo = QStringLiteral("Text_Cupo_Div");
    d.filas = kFilas;
    d.izquierda = 240;
    d.rangos = {6240, 120};
    d.caballos = {4320, 720, 4935, 3855};
    if (mesa)
        d.pestanas = {"Con 4 Cab ", "Con 5 Cab", "Con 6  Cab", " Con 7 Cab"};
    else
        d.pestanas = {"Con 4 Cab ", "Con 5 Cab ", "Con 6 Cab ", "Con 7 Cab "};
    d.opcionEmpate = {240, 5520};
    d.empate = {240, 6240};
    d.tope = {3960, 5760};
    d.cupoCaja = {7080, 4680};
    // The count and the dead-heat option act when a list entry is picked; typing a count
    // lays nothing out.
    m_editor = dividendos::construirEditor(pagina, d, {d.cupo, d.filas, false, true});
    // The quota box is made by the editor under the name in d.cupo, so it can be looked up only
    // after construirEditor has run.
    Text_Cupo_Div = pagina->findChild<QLineEdit *>(d.cupo);

    // On the console Combo_Grupo stays null, and code that runs on both screens must test it or
    // the variant first.
    if (mesa) {
        auto *hipico = new QLabel(QStringLiteral("Hípico"), pagina);
        hipico->adjustSize();
        hipico->move(twips(120), twips(165));
        Combo_Grupo = new ComboBox(QStringLiteral("Combo_Grupo"), pagina);
        // A typed name is used as it stands but does not become an entry of the list.
        Combo_Grupo->setInsertPolicy(QComboBox::NoInsert);
        colocar(Combo_Grupo, {720, 120}, 4215);
        alEnfocar(Combo_Grupo, [this] { Combo_Grupo_GotFocus(); });
        // `activated` fires only when the user picks an entry, so the lines that refill the list
        // or set its text do not start a read.
        connect(Combo_Grupo, &QComboBox::activated, this, &ParametrosGerencia::Combo_Grupo_Click);
    }
    Combo_hipodromo = new ComboBox(QStringLiteral("Combo_hipodromo"), pagina);
    Combo_hipodromo->setInsertPolicy(QComboBox::NoInsert);
    colocar(Combo_hipodromo, {4320, 4680}, 2400);
    dividendos::rotuloEncima(QStringLiteral("Hipodromo"), pagina, {4320, 4680});
    alEnfocar(Combo_hipodromo, [this] { Combo_hipodromo_GotFocus(); });

    // The two buttons share their height on the page and their size, and differ in x: 6840 and
    // 8040.
    const auto boton = [pagina](const char *nombre, const char *ayuda, const char *tema,
                                QStyle::StandardPixmap propio, int x) {
        auto *b = new CommandButton(QLatin1String(nombre), QString(), pagina);
        b->setToolTip(QString::fromUtf8(ayuda));
        ponerDibujo(b, QLatin1String(tema), propio);
        colocar(b, {x, 5760}, 600, 600);
        return b;
    };
    Command9 = boton("Command9", "Guardar Dividendos", "document-save",
                     QStyle::SP_DialogSaveButton, 6840);
    Command16 = boton("Command16", "Ver los dividendos para el Hípico en pantalla",
                      "system-search", QStyle::SP_FileDialogContentsView, 8040);
    connect(Command9, &QPushButton::clicked, this, &ParametrosGerencia::Command9_Click);
    connect(Command16, &QPushButton::clicked, this, &ParametrosGerencia::Command16_Click);
    // Without a layout the page cannot work out its size. Command16, for instance, ends at 8040 +
    // 600 = 8640 across and 5760 + 600 = 6360 down, inside the 9400 by 6900 asked for here.
    pagina->setMinimumSize(twips(9400), twips(6900));
}

// The desk goes by the text now in the chooser, so a name typed without picking it counts for
// viewing and saving too. The console needs no statement.
std::optional<QString> ParametrosGerencia::centro(odbc::Conexion &cn) const
{
    const Sesion &s = Sesion::actual();
    if (m_variante == Variante::Consola)
        return s.Sesion_grupo;
    return centroDelEditor(cn, Combo_Grupo->currentText(), s.Sesion_ch, s.Sesion_grupo,
                           s.Sesion_subgrupo);
}

void ParametrosGerencia::mostrarCentro(odbc::Conexion &cn, const std::optional<CentroReglas> &c)
{
    // A centre that cannot be found leaves the rules shown; its quota is none.
    if (c)
        m_editor->mostrar(c->reglas, false);
    std::optional<dividendos::ReglasDividendo> conjunto;
    // This is the configuration's current racecourse, not the text in Combo_hipodromo, which may
    // name another.
    if (c)
        conjunto = dividendos::leerDeHipodromo(cn, c->reglas.ch, int(hipodromoActual()));
    // Written after the editor has shown the rules, so the box ends up with the racecourse set's
    // quota whatever the editor put there. Without such a set the box is emptied.
    Text_Cupo_Div->setText(conjunto ? regional::texto(conjunto->cupo) : QString());
}

// The chooser gets the own name before any read, so even if the reads fail centro() still resolves
// to the own centre.
void ParametrosGerencia::cargar()
{
    Sesion &s = Sesion::actual();
    if (Combo_Grupo)
        Combo_Grupo->setEditText(s.Sesion_ch);
    intentar(kNoLeido, [&] {
        odbc::Conexion &cn = s.servidor();
        const std::optional<CentroReglas> c = leerCentroReglas(cn, s.Sesion_grupo);
        // Without a row the session keeps the auction values it had.
        if (c) {
            s.Remate_tablazo = c->tablazo;
            s.Remate_no_aut_3t = c->noAut3t;
        }
        // When the current racecourse has no name to show, the text already in the list stays.
        if (const auto nombre = dividendos::nombreHipodromo(cn, hipodromoActual()))
            Combo_hipodromo->setEditText(*nombre);
        mostrarCentro(cn, c);
    });
}

// The names are read before the list is touched, so a failed read leaves the old entries and text
// in place.
void ParametrosGerencia::Combo_hipodromo_GotFocus()
{
    intentar(kNoLeido, [this] {
        const QStringList nombres = dividendos::nombresHipodromos(Sesion::actual().servidor());
        if (m_variante == Variante::Mesa) {
            // The desk's list starts empty: the manager picks or types the racecourse.
            Combo_hipodromo->clear();
            Combo_hipodromo->addItems(nombres);
            // Adding entries to an empty combo box selects the first one. Without this line and
            // the next, the first racecourse would look chosen.
            Combo_hipodromo->setCurrentIndex(-1);
            Combo_hipodromo->setEditText(QString());
        } else {
            rellenarCombo(Combo_hipodromo, nombres);
        }
    });
}

// Entering the list empties its text. If the own centre has a name, the empty text stands for no
// centre, and saving before one is chosen ends in sinRegistro.
void ParametrosGerencia::Combo_Grupo_GotFocus()
{
    intentar(kNoLeido, [this] {
        const Sesion &s = Sesion::actual();
        const QStringList nombres =
            Alcance::subgrupo(s.Sesion_subgrupo).nombresCentros(s.servidor());
        Combo_Grupo->clear();
        Combo_Grupo->addItems(nombres);
        Combo_Grupo->setCurrentIndex(-1);
        Combo_Grupo->setEditText(QString());
    });
}

// Shows the rules of the centre's own row; its set for a racecourse appears only through
// Command16.
void ParametrosGerencia::Combo_Grupo_Click()
{
    intentar(kNoLeido, [this] {
        Sesion &s = Sesion::actual();
        odbc::Conexion &cn = s.servidor();
        const std::optional<QString> grupo = centro(cn);
        // A name that resolves to no centre reaches mostrarCentro as nothing, which keeps the
        // rules on screen and empties the quota.
        const std::optional<CentroReglas> c =
            grupo ? leerCentroReglas(cn, *grupo) : std::nullopt;
        // Only the own centre's auction option is the session's.
        if (c && c->grupo == s.Sesion_grupo)
            s.Remate_no_aut_3t = c->noAut3t;
        mostrarCentro(cn, c);
    });
}

// Each step depends on the one before: the centre, the target for the typed racecourse, then its
// set. If one of them is missing the same warning is given and the editor keeps what it shows.
void ParametrosGerencia::Command16_Click()
{
    intentar(kNoLeido, [this] {
        odbc::Conexion &cn = Sesion::actual().servidor();
        const std::optional<QString> grupo = centro(cn);
        const std::optional<dividendos::Destino> d =
            grupo ? dividendos::destinoEnHipodromo(cn, *grupo, Combo_hipodromo->currentText())
                  : std::nullopt;
        const auto reglas = d && d->existe
                                ? dividendos::leerDeHipodromo(cn, d->ch, d->idHipodromo)
                                : std::nullopt;
        if (!reglas) {
            sinDividendos();
            return;
        }
        m_editor->mostrar(*reglas, true);
    });
}

// The texts are checked before the server is used, so a wrong entry costs no statement. The
// dead-heat option is tested first because its warning has its own text and title; other failures
// carry their message in `leidas`.
void ParametrosGerencia::Command9_Click()
{
    const dividendos::ReglasLeidas leidas =
        dividendos::leerTextos(m_editor->textos(), dividendos::Lectura::Editor);
    if (leidas.fallo == dividendos::ReglasLeidas::Fallo::OpcionEmpate) {
        avisar(QString::fromUtf8(dividendos::OpcionEmpateIncorrecta),
               QString::fromUtf8(dividendos::TituloOpcionEmpate));
        return;
    }
    if (!leidas.reglas) {
        avisar(leidas.mensaje);
        return;
    }
    const QString hipodromo = Combo_hipodromo->currentText();
    intentar(kNoGuardado, [&] {
        odbc::Conexion &cn = Sesion::actual().servidor();
        const std::optional<QString> grupo = centro(cn);
        // The target is looked up before the question, since `existe` decides whether the user is
        // asked about changing or creating.
        const std::optional<dividendos::Destino> d =
            grupo ? dividendos::destinoEnHipodromo(cn, *grupo, hipodromo) : std::nullopt;
        if (!d) {
            sinRegistro();
            return;
        }
        const QString pregunta =
            d->existe ? QStringLiteral("Desea Modificar los Dividendos?")
                      : QStringLiteral("El Dividendo para este Hipodromo no existe, ¿Desea "
                                       "Crearlo?");
        // No is the default button, so pressing Enter alone saves nothing.
        if (dialogos::MsgBox(pregunta, Botones::SiNo, kTituloProceso, Icono::Critico,
                             dialogos::PorDefectoNo)
            != dialogos::Respuesta::Si)
            return;
        // An empty quota box leaves the centre's quotas as they are.
        const auto copia = m_variante == Variante::Consola && !leidas.sinCupo
                               ? dividendos::CopiaCentro::ReglasYCupo
                               : dividendos::CopiaCentro::Reglas;
        // Takes the same target the question was based on; if the set or the centre changed while
        // the box was open or during the save, `Cambiado` is the answer that tells it. On the desk
        // `copia` is Reglas even when a quota was typed. An error thrown here is told by intentar
        // with the kNoGuardado prefix.
        switch (dividendos::guardarEnHipodromo(cn, *d, *leidas.reglas, copia)) {
        case dividendos::Guardado::Hecho:
            dialogos::MsgBox(QStringLiteral("Los cambios se han realizado con exito"),
                             Botones::Aceptar, kTitulo, Icono::Informacion);
            break;
        case dividendos::Guardado::SinCentro:
            sinRegistro();
            break;
        case dividendos::Guardado::Cambiado:
            avisar(QStringLiteral("Otra ventana cambió este dividendo o el centro mientras se "
                                  "guardaba; no se guardó ningún cambio. Vuelva a intentarlo."));
            break;
        }
    });
}

} // namespace gerencia
