/*
 * Shows one racetrack's races for the operating date and writes the open or closed state of the
 * ticked bet kinds for one race. Each timer tick and each choice of racetrack goes through
 * dibujar, which reads the board from the server again and paints it. Both buttons end in cambiar,
 * which checks the level, writes, asks before touching a processed race, and then has the board
 * read back. The session's racetrack recordset is shared: idHipodromo and the chooser's fill move
 * its cursor and leave it on the first row.
 */
#include "ganadores/form_cerraroabrir.h"

#include "core/comandos.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "ganadores/control_carreras.h"
#include "ganadores/panel_carrera.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"
#include "taquilla/abrir_carrera.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace ganadores {

namespace {

using dialogos::Botones;
using dialogos::Icono;
using panel::crearLuz;
using panel::pintarLuz;

} // namespace

Form_CerraroAbrir::Form_CerraroAbrir(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_CerraroAbrir"));
    setWindowTitle(QStringLiteral("Cerrar ó Abrir una Carrera  de la Simulcast"));
    construir();
}

Form_CerraroAbrir::~Form_CerraroAbrir() = default;

// Grid rows 0 to 5 hold the choosers, the ticks with their lights and the buttons, row 6 the
// titles, and the board starts at row 7. The signals are connected last, when every control they
// reach exists.
void Form_CerraroAbrir::construir()
{
    auto *g = new QGridLayout(this);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label1"), QStringLiteral("Hipodromo"), this),
                 0, 0);
    Combo_Hipodromo = new ComboBox(QStringLiteral("Combo_Hipodromo"), this);
    g->addWidget(Combo_Hipodromo, 0, 1, 1, 3);
    g->addWidget(etiquetaNombrada(QStringLiteral("Label2"), QStringLiteral("Carrera"), this), 1,
                 0);
    Combo_C_hip = new ComboBox(QStringLiteral("Combo_C_hip"), this);
    g->addWidget(Combo_C_hip, 1, 1, 1, 3);

    Check6 = nombrado<QCheckBox>(QStringLiteral("Check6"), QStringLiteral("Ganadores"), this);
    Check2 = nombrado<QCheckBox>(QStringLiteral("Check2"), QStringLiteral("Subasta"), this);
    Check4 = nombrado<QCheckBox>(QStringLiteral("Check4"), QStringLiteral("Tabla Fija"), this);
    // The numbers in these names skip 2, so a light cannot be found from its tick's position;
    // cambiar pairs each tick with its light by hand.
    Frame_Abrir0 = crearLuz(QStringLiteral("Frame_Abrir(0)"), this);
    Frame_Abrir1 = crearLuz(QStringLiteral("Frame_Abrir(1)"), this);
    Frame_Abrir3 = crearLuz(QStringLiteral("Frame_Abrir(3)"), this);
    g->addWidget(Check6, 2, 0);
    g->addWidget(Frame_Abrir0, 2, 1);
    g->addWidget(Check2, 3, 0);
    g->addWidget(Frame_Abrir1, 3, 1);
    g->addWidget(Check4, 4, 0);
    g->addWidget(Frame_Abrir3, 4, 1);
    Bton_AbriC = new CommandButton(QStringLiteral("Bton_AbriC"), QStringLiteral("Abrir"), this);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Cerrar"), this);
    g->addWidget(Bton_AbriC, 5, 0);
    g->addWidget(Command1, 5, 1);

    const char *titulos[] = {"Carrera", "Gan", "Subasta", "TablaFija"};
    for (int c = 0; c < 4; ++c)
        g->addWidget(etiquetaNombrada(nombreEnArreglo("Label_Titulo", c),
                                      QString::fromLatin1(titulos[c]), this),
                     6, c);
    // The four lists grow together, so one index means the same board row in all of them. Row i
    // stands in grid row 7 + i: the last one, i = 14, in row 21.
    for (int i = 0; i < Filas; ++i) {
        QLabel *l = etiquetaNombrada(nombreEnArreglo("LabelCarreras", i), QString(), this);
        LabelCarreras.append(l);
        Frame_Gan.append(crearLuz(nombreEnArreglo("Frame_Gan", i), this));
        Frame_Sub.append(crearLuz(nombreEnArreglo("Frame_Sub", i), this));
        Frame_TF.append(crearLuz(nombreEnArreglo("Frame_TF", i), this));
        g->addWidget(l, 7 + i, 0);
        g->addWidget(Frame_Gan[i], 7 + i, 1);
        g->addWidget(Frame_Sub[i], 7 + i, 2);
        g->addWidget(Frame_TF[i], 7 + i, 3);
    }
    // Has to come after the loop, because LIMPIAR indexes the four lists up to Filas. The rows
    // stay hidden until dibujar has data for them.
    LIMPIAR();

    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 10000);
    connect(Timer1, &Temporizador::Timer, this, &Form_CerraroAbrir::Timer1_Timer);
    // activated is emitted for a choice by the user and not when code fills the list, so
    // rebuilding the chooser does not start a redraw.
    connect(Combo_Hipodromo, &QComboBox::activated, this,
            &Form_CerraroAbrir::Combo_Hipodromo_Click);
    alEnfocar(Combo_Hipodromo, [this] { Combo_Hipodromo_GotFocus(); });
    connect(Bton_AbriC, &QPushButton::clicked, this, &Form_CerraroAbrir::Bton_AbriC_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_CerraroAbrir::Command1_Click);
}

// Prepares the session data that the other methods read: the configuration row gives them the
// date, the racetrack recordset the ids. The board itself is first drawn by a tick or by the
// choice of a racetrack.
void Form_CerraroAbrir::Form_Load()
{
    Sesion &s = Sesion::actual();
    // These three lights do not come from the server. They start as closed and afterwards show the
    // last change written from this window.
    for (QFrame *f : {Frame_Abrir0, Frame_Abrir1, Frame_Abrir3})
        pintarLuz(f, false);
    try {
        s.Abrir_Configuracion();
        // The racetracks as the race administration left them; read here when it did not.
        if (!s.rs_hipodromos.abierto())
            s.Abrir_Hipodromos();
    } catch (const odbc::ErrorBD &) {
        // The screen opens all the same.
    }
    // Outside the try, so the ticks start even when the reads above failed; each tick queries the
    // board by itself.
    Timer1->setEnabled(true);
}

bool Form_CerraroAbrir::Form_Unload()
{
    // Stopped first, so that no tick queries the server for a screen that is going away.
    Timer1->setEnabled(false);
    // The main window may not exist, hence the test before its title is restored.
    if (Form_MenuPrincipal *m = Form_MenuPrincipal::actual())
        m->setWindowTitle(QStringLiteral("MENU PRINCIPAL - ") + Sesion::actual().Sesion_ch);
    return true;
}

// Only hides the rows. Their old texts and colours stay in the labels and lights, which is why
// dibujar sets both before it shows a row.
void Form_CerraroAbrir::LIMPIAR()
{
    for (int i = 0; i < Filas; ++i) {
        LabelCarreras[i]->hide();
        Frame_Gan[i]->hide();
        Frame_Sub[i]->hide();
        Frame_TF[i]->hide();
    }
}

// The racetrack whose name stands in the chooser (the last one of that name); 0 for none.
int Form_CerraroAbrir::idHipodromo() const
{
    // The const covers the form only: the loop below moves the cursor of the session's recordset,
    // and whatever row it stood on before, it ends on the first.
    auto &rh = Sesion::actual().rs_hipodromos;
    if (!rh.abierto() || rh.recordCount() == 0)
        return 0;
    const QString nombre = Combo_Hipodromo->currentText();
    int id = 0;
    // The loop does not stop at a match, so a later row wins: with the same name under ids 3 and 8
    // the result is 8.
    for (rh.moveFirst(); !rh.eof(); rh.moveNext()) {
        if (rh[QStringLiteral("hipodromo")].aTexto() == nombre)
            id = int(rh[QStringLiteral("id_hipodromo")].aEntero());
    }
    rh.moveFirst();
    return id;
}

void Form_CerraroAbrir::dibujar(bool llenarCarreras)
{
    // Hiding comes before the read, so nothing of the previous draw survives. After a day of 12
    // races, one of 9 shows rows 0 to 8 and no leftovers.
    LIMPIAR();
    Sesion &s = Sesion::actual();
    QList<control::EstadoCarrera> filas;
    try {
        const QDate fecha = s.rs_configuracion[QStringLiteral("fecha")].aFecha();
        filas = control::tableroSimulcast(s.servidor(), fecha, idHipodromo());
    } catch (const odbc::ErrorBD &) {
        // The board stays hidden until the next refresh reads it.
        return;
    }
    if (llenarCarreras) {
        // The list follows the board; the race the user chose stays chosen.
        const QString elegida = Combo_C_hip->currentText();
        // clear and addItem change the current entry, which would emit the chooser's signals on
        // every tick; the blocker keeps them quiet until the block ends.
        const QSignalBlocker quieto(Combo_C_hip);
        Combo_C_hip->clear();
        for (const control::EstadoCarrera &e : filas)
            Combo_C_hip->addItem(QString::number(e.carrera));
        // Put back by its text and not by its index, since the same race can stand at another
        // position in the new list.
        Combo_C_hip->setEditText(elegida);
    }
    // The board has Filas rows; a longer day still lists every race in the chooser.
    for (int i = 0; i < filas.size() && i < Filas; ++i) {
        const control::EstadoCarrera &e = filas[i];
        LabelCarreras[i]->setText(QString::number(e.carrera));
        // Any value other than 0 lights the kind as open, not just 1.
        pintarLuz(Frame_Gan[i], e.venta != 0);
        pintarLuz(Frame_Sub[i], e.ventaRm != 0);
        pintarLuz(Frame_TF[i], e.ventaTf != 0);
        for (QWidget *w : std::initializer_list<QWidget *>{LabelCarreras[i], Frame_Sub[i],
                                                           Frame_TF[i], Frame_Gan[i]})
            w->show();
    }
}

void Form_CerraroAbrir::VericarCarreras()
{
    // Leaves the race chooser's list alone, so after a write the seller's choice is not touched
    // while the board is refreshed.
    dibujar(false);
}

void Form_CerraroAbrir::Timer1_Timer()
{
    dibujar(true);
}

void Form_CerraroAbrir::Combo_Hipodromo_Click()
{
    dibujar(true);
}

// The racetracks offered for sale, in the racetrack list's order; the name in the chooser
// stays.
void Form_CerraroAbrir::Combo_Hipodromo_GotFocus()
{
    // The list is rebuilt each time the chooser gets the focus. Only rows with estatus 1 enter it,
    // while idHipodromo searches the rows of every estatus.
    const QString elegido = Combo_Hipodromo->currentText();
    const QSignalBlocker quieto(Combo_Hipodromo);
    Combo_Hipodromo->clear();
    auto &rh = Sesion::actual().rs_hipodromos;
    try {
        if (rh.abierto() && rh.recordCount() > 0) {
            for (rh.moveFirst(); !rh.eof(); rh.moveNext()) {
                if (rh[QStringLiteral("estatus")].aEntero() == 1)
                    Combo_Hipodromo->addItem(rh[QStringLiteral("hipodromo")].aTexto());
            }
            rh.moveFirst();
        }
    } catch (const odbc::ErrorBD &) {
    }
    Combo_Hipodromo->setEditText(elegido);
}

void Form_CerraroAbrir::Bton_AbriC_Click()
{
    cambiar(1);
}

void Form_CerraroAbrir::Command1_Click()
{
    cambiar(0);
}

// Takes 1 to open and 0 to close. Only the ticked kinds go into the set handed to the write, so
// the others are not part of the request.
void Form_CerraroAbrir::cambiar(int valor)
{
    if (!panel::puedeActuar())
        return;
    Sesion &s = Sesion::actual();
    const int carrera = int(comandos::numeroInicial(Combo_C_hip->currentText()));
    Juegos juegos;
    juegos.setFlag(Juego::Ganadores, Check6->isChecked());
    juegos.setFlag(Juego::Subasta, Check2->isChecked());
    juegos.setFlag(Juego::TablaFija, Check4->isChecked());
    control::CambioSimulcast cambio;
    // May run twice for one click. It fills cambio by reference, so the tests further down see the
    // result of the last run, and each run reads the date and the racetrack again.
    const auto escribir = [&](bool procesadaConfirmada) {
        return panel::accion([&] {
            const QDate fecha = s.rs_configuracion[QStringLiteral("fecha")].aFecha();
            cambio = control::cambiarSimulcast(s.servidor(), s.Sesion_nivel, fecha,
                                               idHipodromo(), carrera, juegos, valor,
                                               procesadaConfirmada);
        });
    };
    // The first pass goes unconfirmed and can come back with procesada set. Then the question is
    // asked, and only a yes starts the second pass, with true; a no ends here without a message.
    if (!escribir(false))
        return;
    // Re-opening what a processed result closed: only after the question.
    if (cambio.procesada && (!taquilla::confirmarAperturaProcesada() || !escribir(true)))
        return;
    // Counts the rows of the last pass. Zero means that no race matched the date, racetrack and
    // number, so the lights and the board are left as they were.
    if (cambio.filas == 0) {
        dialogos::MsgBox(QStringLiteral("NO SE ENCONTRO LA CARRERA %1 DEL HIPODROMO ELEGIDO EN "
                                        "LA FECHA DE TRABAJO, NO SE HIZO NINGUN CAMBIO")
                             .arg(carrera),
                         Botones::Aceptar, QStringLiteral("Administración de Carreras"),
                         Icono::Exclamacion);
        return;
    }
    // The indicators show what was written.
    const std::pair<QCheckBox *, QFrame *> luces[] = {
        {Check6, Frame_Abrir0}, {Check2, Frame_Abrir1}, {Check4, Frame_Abrir3}};
    // A light whose kind is not ticked keeps its colour, because nothing was written for that
    // kind.
    for (const auto &[casilla, luz] : luces) {
        if (casilla->isChecked())
            pintarLuz(luz, valor == 1);
    }
    dialogos::MsgBox(QStringLiteral("Los cambios se han realizado con exito"), Botones::Aceptar,
                     QStringLiteral("Administración de Carreras"), Icono::Informacion);
    LIMPIAR();
    // The board is read from the server again instead of being painted from the ticks, so it also
    // shows changes made elsewhere in the meantime.
    VericarCarreras();
}

} // namespace ganadores
