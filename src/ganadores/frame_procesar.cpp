/*
 * Lets an administrator enter a race's result and process it for one winner or a tie, settle the
 * auction, clear the race, and copy a racecourse's dividend rules. The boxes are read into a
 * request, and a ProcesoCarrera built for that one operation on the session's server does the
 * work. Both kinds of processing go through procesarResultado, which checks the level, reads the
 * configuration and resolves the racecourse first. When Config_modoventa is not 0,
 * cargarHipodromos or a racecourse button must have set a racecourse before a result is processed.
 * The centre of the last processing stays in m_soloCentro and affects the centre list and later
 * auction settlements.
 */
#include "frame_procesar.h"

#include "ganadores/procesar.h"

#include "core/centrar.h"
#include "core/comandos.h"
#include "core/reglas_dividendo.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/boton_dibujo.h"
#include "plataforma/ui/controles.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ganadores {

namespace {

const QString TituloAdministracion = QStringLiteral("ADMINISTRACION DEL SISTEMA");

// The parent owns the label. The name becomes its Qt object name, and captions get one derived
// from the box they belong to.
QLabel *etiqueta(const QString &nombre, const QString &texto, QWidget *parent)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Processing, clearing and the rule copy belong to the administrators, whatever opened the
// frame.
bool nivelPermitido()
{
    // The level is read from the session at the moment of the action, so it holds for whoever is
    // logged in when the button is pressed, not when the frame was opened. A refusal shows its own
    // message here, so callers just return.
    const QString &nivel = Sesion::actual().Sesion_nivel;
    if (nivel == QLatin1String("Administrador Oculto") || nivel == QLatin1String("Administrador"))
        return true;
    dialogos::MsgBox(QString::fromLatin1(comandos::SinAcceso), dialogos::Botones::Aceptar, {},
                     dialogos::Icono::Critico);
    return false;
}

// The general failure message, for errors that bring no text of their own to show.
void intenteNuevamente()
{
    dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), dialogos::Botones::Aceptar,
                     TituloAdministracion, dialogos::Icono::Critico);
}

void caballoNoValido()
{
    dialogos::MsgBox(QStringLiteral("DEBE COLOCAR UN Nº CABALLO VALIDO"),
                     dialogos::Botones::Aceptar, QStringLiteral("VALIDACIÓN DE DATOS"),
                     dialogos::Icono::Critico);
}

// A dividend box that holds no number the processing can take: the message names it.
void dividendoNoValido(const QString &texto)
{
    dialogos::MsgBox(texto, dialogos::Botones::Aceptar, QStringLiteral("VALIDACIÓN DE DATOS"),
                     dialogos::Icono::Critico);
}

// An empty box counts as every centre, as do the three spellings listed. The comparison is exact:
// any other text, even one with an extra space, is taken as the name of a centre.
bool todos(const QString &texto)
{
    return texto.isEmpty() || texto == QLatin1String("TODOS") || texto == QLatin1String("Todos")
           || texto == QLatin1String("todos");
}

} // namespace

Frame_Procesar::Frame_Procesar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame_Procesar"));
    setFrameShape(QFrame::Box);
    // It opens over the horse grid, which must not show through it.
    pintarFondo(this, Qt::white);

    auto *titulo = etiqueta(QStringLiteral("Label_PremioCaballo"),
                            QStringLiteral("Premio del Caballo"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);

    auto *hipodromos = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *b = new CommandButton(QStringLiteral("Bton_Hipodromos(%1)").arg(i), {}, this);
        pintar(b, false);
        b->hide();
        // The index is captured by value because the click comes long after this loop variable is
        // gone.
        connect(b, &QPushButton::clicked, this, [this, i] { elegirHipodromo(i); });
        Bton_Hipodromos << b;
        hipodromos->addWidget(b);
    }

    Combo14 = new QComboBox(this);
    Combo14->setObjectName(QStringLiteral("Combo14"));
    Combo14->setEditable(true);
    Combo14->setInsertPolicy(QComboBox::NoInsert);
    // The centres are read when the box gets the focus, not when the frame is built, so the list
    // follows the latest processing.
    alEnfocar(Combo14, [this] { llenarCentros(); });

    // The order of these captions fixes what each index of Text_datos means in the rest of the
    // code: 0 race, 1 winner, 2 its dividend, 3 second winner of a tie, 4 its dividend, 5 second
    // place, 6 auction winner. Moving one means changing every method that reads the boxes.
    const QStringList rotulos{QStringLiteral("Carrera"), QStringLiteral("Caballo"),
                              QStringLiteral("Div"),     QStringLiteral("Caballo"),
                              QStringLiteral("Div"),     QStringLiteral("2do Lugar"),
                              QStringLiteral("Ganador del Remate")};
    for (int i = 0; i < rotulos.size(); ++i) {
        auto *t = new TextBox(QStringLiteral("Text_datos(%1)").arg(i), this);
        t->setAlignment(Qt::AlignCenter);
        // Enter moves on, Backspace in an empty box moves back.
        t->setFiltro([this, i](int tecla) {
            // Enter in box 5 passes over box 6 and goes to whichever processing button is enabled:
            // with a horse in box 3 that is Command30, otherwise Boton_procesar.
            if (tecla == 13 && i <= 5) {
                if (i < 5)
                    Text_datos[i + 1]->setFocus();
                else if (Boton_procesar->isEnabled())
                    Boton_procesar->setFocus();
                else
                    Command30->setFocus();
            } else if (tecla == 8 && i > 0 && Text_datos[i]->text().isEmpty()) {
                Text_datos[i - 1]->setFocus();
            }
            return tecla;
        });
        // habilitarBotones reads box 3, so no text may be put in a box until this loop has created
        // at least the first four.
        connect(t, &QLineEdit::textChanged, this, &Frame_Procesar::habilitarBotones);
        Text_datos << t;
    }

    Check1 = new QCheckBox(QStringLiteral("Condicionar Dividendo"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Image1 = imagenDibujo(QStringLiteral("Image1"), QStringLiteral("Ayuda del Sistema"),
                          QStringLiteral("help-browser"), QStyle::SP_MessageBoxQuestion, this, 16);
    Image1->setFrameShape(QFrame::Panel);
    auto *ayuda = new Pulsable(Image1);
    connect(ayuda, &Pulsable::Click, this, [] {
        dialogos::MsgBox(QStringLiteral("Para cuando el ganador del remate sea diferente al "
                                        "ganador oficial"),
                         dialogos::Botones::Aceptar, QStringLiteral("Ayuda del Sistema"),
                         dialogos::Icono::Informacion);
    });

    Command16 = new CommandButton(QStringLiteral("Command16"), QStringLiteral("Procesar Remate"),
                                  this);
    Boton_procesar = new CommandButton(QStringLiteral("Boton_procesar"),
                                       QStringLiteral("Procesar"), this);
    Command7 = new CommandButton(QStringLiteral("Command7"), QStringLiteral("Limpiar Carrera"),
                                 this);
    Command30 = new CommandButton(QStringLiteral("Command30"), QStringLiteral(" Empate"), this);
    Command12 = new CommandButton(QStringLiteral("Command12"), QStringLiteral("Salir"), this);
    // Matches the empty box 3 the frame starts with. From then on habilitarBotones keeps just one
    // of the two processing buttons enabled.
    Command30->setEnabled(false);

    // Each box above its caption.
    auto *datos = new QGridLayout;
    // Takes two grid rows per box, the widget at fila and its caption at fila + 1, which is why
    // the rows below go 0, 2, 4, 6, 8. A box placed on an odd row would land on a caption.
    const auto poner = [&](QWidget *w, const QString &rotulo, int fila, int col) {
        datos->addWidget(w, fila, col);
        datos->addWidget(etiqueta(QStringLiteral("Label_%1").arg(w->objectName()), rotulo, this),
                         fila + 1, col);
    };
    poner(Combo14, QStringLiteral("Hípico"), 0, 0);
    poner(Text_datos[0], rotulos[0], 0, 1);
    poner(Text_datos[1], rotulos[1], 2, 0);
    poner(Text_datos[2], rotulos[2], 2, 1);
    poner(Text_datos[3], rotulos[3], 4, 0);
    poner(Text_datos[4], rotulos[4], 4, 1);
    poner(Text_datos[5], rotulos[5], 6, 0);
    datos->addWidget(Check1, 6, 1);
    poner(Text_datos[6], rotulos[6], 8, 0);
    datos->addWidget(Image1, 8, 1);

    auto *botones = new QGridLayout;
    botones->addWidget(Command16, 0, 0);
    botones->addWidget(Boton_procesar, 0, 1);
    botones->addWidget(Command7, 1, 0);
    botones->addWidget(Command30, 1, 1);
    botones->addWidget(Command12, 2, 0, 1, 2);

    // The inner layouts were created without a parent; addLayout hands them over to this one,
    // which belongs to the frame.
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addLayout(hipodromos);
    capa->addLayout(datos);
    capa->addStretch();
    capa->addLayout(botones);

    connect(Boton_procesar, &QPushButton::clicked, this, &Frame_Procesar::Procesar_Carrera);
    connect(Command30, &QPushButton::clicked, this, &Frame_Procesar::Procesar_Empate);
    connect(Command16, &QPushButton::clicked, this, &Frame_Procesar::Liquidar_Remate);
    connect(Command7, &QPushButton::clicked, this, &Frame_Procesar::limpiarCarrera);
    // Leaving only hides the frame. The boxes keep their text until abrir resets them, and the
    // racecourse and m_soloCentro stay as they were.
    connect(Command12, &QPushButton::clicked, this, &QWidget::hide);
    // An explicit hide keeps the frame closed when its parent is shown; abrir is what opens it.
    hide();
}

// The number keeps blue in its high byte: 250 * 65536 + 231 * 256 + 201 = 16443337, hence red 201,
// green 231, blue 250.
void Frame_Procesar::pintar(CommandButton *boton, bool elegido)
{
    // Yellow for the selected racecourse, light blue (16443337) for the other.
    pintarFondo(boton, elegido ? QColor(255, 255, 0) : QColor(201, 231, 250));
}

void Frame_Procesar::llenarCentros()
{
    QStringList lista;
    try {
        lista = ProcesoCarrera(Sesion::actual().servidor()).centrosGanadores(m_soloCentro);
    } catch (const std::exception &) {
        // The list offers what could be read.
    }
    lista << QStringLiteral("TODOS");
    rellenarCombo(Combo14, lista);
}

// A number above 0 in box 3 means a tie: typing 4 there disables Boton_procesar and enables
// Command30, and emptying it swaps them back. This keeps a second winner from being ignored by the
// single-winner processing.
void Frame_Procesar::habilitarBotones()
{
    const bool empate = comandos::numeroInicial(Text_datos[3]->text()) > 0;
    Boton_procesar->setEnabled(!empate);
    Command30->setEnabled(empate);
}

// Selects the last racecourse listed: with one, button 0; with two, button 1. The selection is
// made directly and not through elegirHipodromo, so loading copies no dividend rules. With
// Config_modoventa at 0 nothing is selected, because processing then takes the racecourse of the
// configuration.
void Frame_Procesar::cargarHipodromos()
{
    m_hipodromo = 0;
    m_nombreHipodromo.clear();
    if (Sesion::actual().Config_modoventa == 0)
        return;
    std::vector<HipodromoListado> lista;
    try {
        lista = ProcesoCarrera(Sesion::actual().servidor()).hipodromosListados();
    } catch (const std::exception &) {
        // The selection was emptied above, so after a failed read hipodromoDeProceso asks for a
        // racecourse instead of using an old one.
        return;
    }
    // Two buttons: a third racecourse leaves the first two offered and none selected.
    for (size_t i = 0; i < lista.size(); ++i) {
        if (i >= size_t(Bton_Hipodromos.size()))
            return;
        CommandButton *b = Bton_Hipodromos[int(i)];
        b->setText(lista[i].hipodromo);
        // The id travels with the button; elegirHipodromo reads it back from this property.
        b->setProperty("Tag", QString::number(lista[i].id_hipodromo));
        b->show();
    }
    if (!lista.empty()) {
        pintar(Bton_Hipodromos[int(lista.size()) - 1], true);
        m_hipodromo = lista.back().id_hipodromo;
        m_nombreHipodromo = lista.back().hipodromo;
    }
}

// Proposes a race and empties the rest. With race 5 shown and on sale, it proposes 4 if 4 has not
// been processed, and 5 if it has. When sales are closed, the race shown is proposed as it is.
void Frame_Procesar::abrir(const QString &carreraMostrada)
{
    move(twips(1920), twips(360));
    resize(twips(5895), twips(6135));
    dentroDelContenedor(this);
    show();
    raise();
    qint64 carrera = comandos::numeroInicial(carreraMostrada);
    try {
        // While the current race is on sale, the race before it is the one to process, until
        // its result is processed: the frame never proposes processing a race again.
        ProcesoCarrera pc(Sesion::actual().servidor());
        const ConfiguracionProceso cfg = pc.leerConfiguracion();
        const int hipodromo =
            Sesion::actual().Config_modoventa == 0 ? cfg.id_hipodromo : m_hipodromo;
        if (carrera > 0 && cfg.venta_ganadores
            && !pc.yaProcesada(cfg.fecha, int(carrera - 1), hipodromo))
            --carrera;
    } catch (const std::exception &) {
        // The race shown is proposed.
    }
    // A number that is not above 0 leaves the box empty instead of showing a race that does not
    // exist.
    Text_datos[0]->setText(carrera > 0 ? QString::number(carrera) : QString());
    // The result of the race processed last is not offered again.
    for (int i = 1; i < Text_datos.size(); ++i)
        Text_datos[i]->clear();
    Text_datos[1]->setFocus();
    Check1->setChecked(false);
    // The centre goes back to all of them at each opening, so a centre chosen for one race is not
    // carried silently into the next.
    Combo14->setEditText(QStringLiteral("TODOS"));
}

// Runs the work only after the level, the configuration and the racecourse are settled, and turns
// exceptions into messages. It returns true only when the work itself did. On false the user has
// been told why or has answered No, so callers return without a message of their own.
bool Frame_Procesar::procesarResultado(
    const std::function<bool(ProcesoCarrera &, const ConfiguracionProceso &, int)> &trabajo)
{
    if (!nivelPermitido())
        return false;
    try {
        ProcesoCarrera pc(Sesion::actual().servidor());
        const ConfiguracionProceso cfg = pc.leerConfiguracion();
        const auto hipodromo = hipodromoDeProceso(pc, cfg.id_hipodromo);
        // Without a racecourse the work is not called; hipodromoDeProceso has already shown the
        // reason.
        return hipodromo && trabajo(pc, cfg, *hipodromo);
    } catch (const ReglasCentroIlegibles &e) {
        // This refusal and the next carry a text of their own, which is shown in place of the
        // general one.
        dialogos::MsgBox(e.mensaje(), dialogos::Botones::Aceptar, TituloAdministracion,
                         dialogos::Icono::Critico);
    } catch (const ProcesoRechazado &e) {
        dialogos::MsgBox(e.mensaje(), dialogos::Botones::Aceptar, TituloAdministracion,
                         dialogos::Icono::Critico);
    } catch (const std::exception &) {
        intenteNuevamente();
    }
    return false;
}

// No value means every centre. Otherwise the text goes on exactly as typed, and exigirResultado
// gets it before a processing starts.
std::optional<QString> Frame_Procesar::centroElegido() const
{
    const QString centro = Combo14->currentText();
    if (todos(centro))
        return std::nullopt;
    return centro;
}

// Processes a race with one winner. The lambda fills sinPremios and pendientes by reference, and
// they are used only once procesarResultado has returned true.
void Frame_Procesar::Procesar_Carrera()
{
    bool sinPremios = false;
    std::vector<CentroPendiente> pendientes;
    const bool hecho = procesarResultado([this, &sinPremios, &pendientes](ProcesoCarrera &pc,
                                                const ConfiguracionProceso &cfg, int hipodromo) {
        PeticionProceso p;
        p.porHipodromo = Sesion::actual().Config_modoventa != 0;
        p.idHipodromo = hipodromo;
        // An official dividend is a number above 0, with a point or a comma: a race processed
        // at 0 would not count as processed (the card's dividend tells it).
        const auto dividendo = Decimal::desdeTexto(Text_datos[2]->text().trimmed());
        // An empty result means the text is not a number; it is tested first because the value may
        // be read only when there is one.
        if (!dividendo || *dividendo <= Decimal(0)) {
            dividendoNoValido(QStringLiteral("EL DIVIDENDO NO ES VALIDO: ESCRIBA UN NUMERO MAYOR "
                                             "QUE 0"));
            return false;
        }
        p.dividendo = *dividendo;
        p.carrera = int(comandos::numeroInicial(Text_datos[0]->text()));
        p.ganador = int(comandos::numeroInicial(Text_datos[1]->text()));
        p.ganadorRemate = int(comandos::numeroInicial(Text_datos[6]->text()));
        p.condicionar = Check1->isChecked();
        p.centro = centroElegido();
        // A processing that would be refused asks nothing first.
        if (p.centro && p.ganador != 0)
            pc.exigirResultado(cfg.fecha, p.carrera, p.idHipodromo, p.ganador);
        if (!preguntarReproceso(pc, cfg.fecha, p.carrera, p.idHipodromo))
            return false;
        if (p.ganador == 0) {
            caballoNoValido();
            return false;
        }
        const ResultadoProceso r = pc.procesar(cfg, p);
        // The window is told as soon as the processing reports that it closed the sale, before the
        // closing message holds the user up.
        if (r.ventaCerrada)
            emit ventaCerrada();
        // The rounding setting is optional in the result; without it Admin_redondear keeps its
        // value.
        if (r.redondear)
            Admin_redondear = *r.redondear;
        // Processing every centre leaves this without a value, which lifts the limit a previous
        // single-centre processing had set.
        m_soloCentro = p.centro;
        pendientes = r.pendientes;
        // all_of is true for an empty list, so the first test is needed: without it a processing
        // that returned no centres would be announced as one whose dividends all came out 0.
        sinPremios = !r.centros.empty()
                     && std::all_of(r.centros.begin(), r.centros.end(), [](const auto &c) {
                            return c.decision.tipo == DecisionDividendo::Tipo::SinDividendo;
                        });
        return true;
    });
    // The frame stays open with what was typed, so a wrong box can be corrected and sent again.
    if (!hecho)
        return;
    avisarProcesada(pendientes, sinPremios, QStringLiteral("Sistema Hípico"));
    // The auction winner belongs to the race just processed and must not go into the next request.
    Text_datos[6]->clear();
    Command12->setFocus();
    hide();
}

// A processing whose every centre's dividend came out 0 pays no ticket: the administrator is
// told, so that a rule set that pays nothing is not taken for a processed race.
void Frame_Procesar::avisarSinPremios()
{
    dialogos::MsgBox(QStringLiteral("NINGUN BOLETO FUE PREMIADO: EL DIVIDENDO DE TODOS LOS "
                                    "CENTROS RESULTO 0. REVISE LAS REGLAS DE DIVIDENDOS."),
                     dialogos::Botones::Aceptar, QStringLiteral("DIVIDENDOS"),
                     dialogos::Icono::Exclamacion);
}

// The closing message of a processing. One that left a centre's winners unpaid, because its
// rules give the result no dividend, is not told as a plain success: the centres are named,
// and the race waits for its result there.
void Frame_Procesar::avisarProcesada(const std::vector<CentroPendiente> &pendientes,
                                     bool sinPremios, const QString &titulo)
{
    if (pendientes.empty()) {
        dialogos::MsgBox(QStringLiteral("CARRERA PROCESADA CON EXITO"),
                         dialogos::Botones::Aceptar, titulo, dialogos::Icono::Informacion);
        // Told only along with the success message; when centres are left pending, the list below
        // is shown instead.
        if (sinPremios)
            avisarSinPremios();
        return;
    }
    QStringList lineas{QStringLiteral("LA CARRERA FUE PROCESADA, PERO ESTOS CENTROS QUEDAN SIN "
                                      "PAGAR: SUS REGLAS DE DIVIDENDOS NO DAN DIVIDENDO PARA "
                                      "ESTE RESULTADO.")};
    for (const CentroPendiente &c : pendientes) {
        // Centre A of group B with horse 4 reads "A (B): caballo 4". The join below puts each
        // centre on its own line.
        lineas << QStringLiteral("%1 (%2): caballo %3").arg(c.ch, c.grupo).arg(c.caballo);
    }
    lineas << QStringLiteral("SUS BOLETOS ESPERAN SU RESULTADO: FIJE LAS REGLAS DEL CENTRO Y "
                             "PROCESE LA CARRERA DE NUEVO.");
    dialogos::MsgBox(lineas.join(u'\n'), dialogos::Botones::Aceptar,
                     QStringLiteral("DIVIDENDOS"), dialogos::Icono::Exclamacion);
}

// With Config_modoventa at 0 the configuration's racecourse is used. Otherwise m_hipodromo only
// tells whether one is selected, and the id used is looked up again by name. Each path that
// returns no value has shown a message first.
std::optional<int> Frame_Procesar::hipodromoDeProceso(ProcesoCarrera &pc, int idConfiguracion)
{
    if (Sesion::actual().Config_modoventa == 0)
        return idConfiguracion;
    if (m_hipodromo == 0) {
        dialogos::MsgBox(QStringLiteral("Debe seleccionar un hipodromo"),
                         dialogos::Botones::Aceptar, QStringLiteral("Dato Necesario"),
                         dialogos::Icono::Critico);
        return std::nullopt;
    }
    const auto id = pc.hipodromoPorNombre(m_nombreHipodromo);
    if (!id)
        intenteNuevamente();
    return id;
}

// True means go ahead. A race not yet processed passes without a question; for a processed one
// only Si continues, and No is the default button, so a stray Enter does not process it twice.
bool Frame_Procesar::preguntarReproceso(ProcesoCarrera &pc, const QDate &fecha, int carrera,
                                        int idHipodromo)
{
    return !pc.yaProcesada(fecha, carrera, idHipodromo)
           || dialogos::MsgBox(QStringLiteral("Esta carrera ya fue procesada, ¿Desea hacerlo de "
                                              "nuevo?"),
                               dialogos::Botones::SiNo, QStringLiteral("VERIFIQUE EL PROCESO"),
                               dialogos::Icono::Critico, dialogos::PorDefectoNo)
                  == dialogos::Respuesta::Si;
}

// Processes a tie: boxes 1 and 2 hold one winner and its dividend, boxes 3 and 4 the other. Unlike
// Procesar_Carrera, it leaves the frame open afterwards and announces the emptied auction pots.
void Frame_Procesar::Procesar_Empate()
{
    bool sinPremios = false;
    std::vector<CentroPendiente> pendientes;
    const bool hecho = procesarResultado([this, &sinPremios, &pendientes](ProcesoCarrera &pc,
                                                const ConfiguracionProceso &cfg, int hipodromo) {
        PeticionEmpate p;
        p.porHipodromo = Sesion::actual().Config_modoventa != 0;
        p.idHipodromo = hipodromo;
        p.carrera = int(comandos::numeroInicial(Text_datos[0]->text()));
        p.ganador = int(comandos::numeroInicial(Text_datos[1]->text()));
        p.ganador2 = int(comandos::numeroInicial(Text_datos[3]->text()));
        // A tie needs two different horses: 4 and 4 is refused, and so is a missing one, before
        // anything is asked or processed.
        if (p.ganador <= 0 || p.ganador2 <= 0 || p.ganador == p.ganador2) {
            caballoNoValido();
            return false;
        }
        // Each official dividend is a number above 0.
        const auto d1 = leerDividendoEmpate(Text_datos[2]->text(), cfg.formatoamericano);
        const auto d2 = leerDividendoEmpate(Text_datos[4]->text(), cfg.formatoamericano);
        // One bad box refuses the whole tie, since both dividends go in the same request.
        if (!d1 || !d2 || d1->esCero() || d2->esCero()) {
            dividendoNoValido(QStringLiteral("LOS DIVIDENDOS DEL EMPATE NO SON VALIDOS: ESCRIBA "
                                             "NUMEROS MAYORES QUE 0"));
            return false;
        }
        p.dividendo = *d1;
        p.dividendo2 = *d2;
        p.ganadorRemate = int(comandos::numeroInicial(Text_datos[6]->text()));
        p.condicionar = Check1->isChecked();
        p.centro = centroElegido();
        if (p.centro)
            pc.exigirResultado(cfg.fecha, p.carrera, p.idHipodromo, p.ganador, p.ganador2);
        if (!preguntarReproceso(pc, cfg.fecha, p.carrera, p.idHipodromo))
            return false;
        const ResultadoEmpate r = pc.procesarEmpate(cfg, p);
        if (r.ventaCerrada)
            emit ventaCerrada();
        // Taken from the result, not from the request, so it holds the centre the processing
        // reports.
        m_soloCentro = r.centroElegido;
        pendientes = r.pendientes;
        // A centre may come back without a dividend for one of the horses, and that counts as 0.
        // Missing and 0 means no prize; 0 and 3.5 means there is one.
        const auto cero = [](const std::optional<Decimal> &d) { return !d || d->esCero(); };
        sinPremios = !r.centros.empty()
                     && std::all_of(r.centros.begin(), r.centros.end(), [&](const auto &c) {
                            return cero(c.dividendo) && cero(c.dividendo2);
                        });
        avisarPotes(cfg.fecha, p.carrera, r.remates);
        return true;
    });
    if (!hecho)
        return;
    avisarProcesada(pendientes, sinPremios, QStringLiteral("DIVIDENDOS"));
    Text_datos[1]->setFocus();
}

// Settles the auction on its own, from the winner in box 1 and the second place in box 5. It does
// not use procesarResultado: no racecourse is resolved, and a race already processed raises no
// question.
void Frame_Procesar::Liquidar_Remate()
{
    if (!nivelPermitido())
        return;
    PeticionRemate p;
    p.carrera = int(comandos::numeroInicial(Text_datos[0]->text()));
    p.ganador = int(comandos::numeroInicial(Text_datos[1]->text()));
    p.segundo = int(comandos::numeroInicial(Text_datos[5]->text()));
    if (p.ganador <= 0) {
        caballoNoValido();
        return;
    }
    p.centro = centroElegido();
    // The centre of the last processing goes along with the one chosen in the box, as two separate
    // fields.
    p.soloCentro = m_soloCentro;
    try {
        ProcesoCarrera pc(Sesion::actual().servidor());
        const ConfiguracionProceso cfg = pc.leerConfiguracion();
        // The pots are announced only if the settlement returned; an exception skips both the
        // signal and the success message.
        avisarPotes(cfg.fecha, p.carrera, pc.procesarRemate(cfg, p));
    } catch (const std::exception &) {
        intenteNuevamente();
        return;
    }
    dialogos::MsgBox(QStringLiteral("Los Cambios fueron hechos Exitosamente "),
                     dialogos::Botones::Aceptar, QStringLiteral("Modificacion del Ganador"),
                     dialogos::Icono::Informacion);
    // Leaves the frame ready for the official result: after settling with horse 7, box 6 holds 7,
    // the next processing sends it as ganadorRemate, and the cursor waits in the dividend box.
    Text_datos[6]->setText(QString::number(p.ganador));
    Text_datos[2]->setFocus();
}

// Sends one signal with the groups of all annulled pots: of settlements A, B and C with A and C
// annulled, the list is A, C. With none annulled nothing is emitted.
void Frame_Procesar::avisarPotes(const QDate &fecha, int carrera,
                                 const std::vector<subasta::LiquidacionCentro> &remates)
{
    QStringList grupos;
    for (const subasta::LiquidacionCentro &l : remates) {
        if (l.poteAnulado)
            grupos << l.grupo;
    }
    if (!grupos.isEmpty())
        emit potesVaciados(fecha, carrera, grupos);
}

// Clears the race in box 0 for the configuration's date. It asks for no confirmation, and the
// success message appears only after limpiar has returned.
void Frame_Procesar::limpiarCarrera()
{
    if (!nivelPermitido())
        return;
    try {
        ProcesoCarrera pc(Sesion::actual().servidor());
        pc.limpiar(pc.leerConfiguracion().fecha,
                   int(comandos::numeroInicial(Text_datos[0]->text())));
    } catch (const std::exception &) {
        return;
    }
    dialogos::MsgBox(QStringLiteral("SE HA LIMPIADO LA CARRERA  CON EXITO"),
                     dialogos::Botones::Aceptar, QStringLiteral("DIVIDENDOS"),
                     dialogos::Icono::Informacion);
}

// A click does two things: it selects the racecourse for later processing, then copies that
// racecourse's dividend rules. The selection comes before the level check, so it stands even for a
// user who is refused the copy.
void Frame_Procesar::elegirHipodromo(int indice)
{
    // as_const keeps the loop from detaching the shared list. All buttons are painted plain first,
    // so only the one chosen ends up yellow.
    for (CommandButton *b : std::as_const(Bton_Hipodromos))
        pintar(b, false);
    CommandButton *elegido = Bton_Hipodromos[indice];
    pintar(elegido, true);
    // A property that is not a number gives 0, which hipodromoDeProceso treats as no racecourse
    // selected.
    m_hipodromo = elegido->property("Tag").toString().toInt();
    m_nombreHipodromo = elegido->text();
    if (!nivelPermitido())
        return;
    int copiados = 0;
    try {
        copiados = dividendos::copiarDeHipodromo(Sesion::actual().servidor(), m_hipodromo);
    } catch (const std::exception &) {
        // Nothing was copied; the selection stands.
        return;
    }
    // With nothing copied no message is shown; the click then counts only as a selection.
    if (copiados > 0) {
        dialogos::MsgBox(QStringLiteral("Los cambios se han realizado con exito"),
                         dialogos::Botones::Aceptar, QStringLiteral("Configuración del Sistema"),
                         dialogos::Icono::Informacion);
    }
}

} // namespace ganadores
