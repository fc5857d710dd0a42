/*
 * Builds the bet-kind boxes and sale lights of a race control panel, reads the ticks and paints
 * the lights. crearControlesCarrera() has to run before marcados(), which uses the box pointers
 * directly. The position in Frame_Abrir ties a light to its bet kind, so building and painting
 * must keep one order. puedeActuar() and accion() report a refused level with the same message,
 * the first before any work, the second when the work itself throws.
 */
#include "ganadores/panel_carrera.h"

#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"

#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QGridLayout>

namespace ganadores::panel {

QColor colorAbierto()
{
    return QColor(0, 192, 0);
}

QColor colorCerrado()
{
    return QColor(192, 0, 0);
}

void pintarLuz(QWidget *luz, bool abierto)
{
    pintarFondo(luz, abierto ? colorAbierto() : colorCerrado());
}

QFrame *crearLuz(const QString &nombre, QWidget *padre)
{
    QFrame *f = marcoNombrado(nombre, padre);
    f->setFixedSize(twips(255), twips(255));
    return f;
}

Juegos ControlesCarrera::marcados() const
{
    Juegos j;
    j.setFlag(Juego::Ganadores, Check6->isChecked());
    j.setFlag(Juego::Subasta, Check2->isChecked());
    j.setFlag(Juego::Macuare, Check3->isChecked());
    j.setFlag(Juego::TablaFija, Check4->isChecked());
    return j;
}

void ControlesCarrera::pintar(const Interruptores &v) const
{
    // Same order as `juegos` in crearControlesCarrera(); changing one alone would light the wrong
    // kind.
    const int valores[] = {v.ganadores, v.subasta, v.macuare, v.tablaFija};
    // The size check makes this do nothing while the lights are not built. Any value other than 1
    // paints closed: switches 1, 0, 0, 1 give green, red, red, green.
    for (int i = 0; i < 4 && i < Frame_Abrir.size(); ++i)
        pintarLuz(Frame_Abrir[i], valores[i] == 1);
}

void ControlesCarrera::crearControlesCarrera(QGridLayout *g, int fila, QWidget *padre)
{
    const std::pair<const char *, const char *> juegos[] = {
        {"Check6", "Ganadores"}, {"Check2", "Subasta"}, {"Check3", "Macuare"},
        {"Check4", "Tabla Fija"}};
    QCheckBox *casillas[4] = {};
    // Without this, a second call would append after the old lights, and Frame_Abrir[i] below
    // would place the old ones again.
    Frame_Abrir.clear();
    for (int i = 0; i < 4; ++i) {
        casillas[i] = nombrado<QCheckBox>(QLatin1String(juegos[i].first),
                                          QString::fromLatin1(juegos[i].second), padre);
        Frame_Abrir.append(crearLuz(nombreEnArreglo("Frame_Abrir", i), padre));
        g->addWidget(casillas[i], fila + i, 0);
        g->addWidget(Frame_Abrir[i], fila + i, 1);
    }
    Check6 = casillas[0];
    Check2 = casillas[1];
    Check3 = casillas[2];
    Check4 = casillas[3];
    Bton_GuardarCambios = new CommandButton(QStringLiteral("Bton_GuardarCambios"),
                                            QStringLiteral("Abrir"), padre);
    Bton_GuardarCambios2 = new CommandButton(QStringLiteral("Bton_GuardarCambios2"),
                                             QStringLiteral("Cerrar"), padre);
    // Row after the four boxes: with `fila` 2 they take rows 2 to 5 and the buttons row 6.
    g->addWidget(Bton_GuardarCambios, fila + 4, 0);
    g->addWidget(Bton_GuardarCambios2, fila + 4, 1);
}

namespace {

void sinAcceso()
{
    dialogos::MsgBox(administracion::textoSinAcceso(), dialogos::Botones::Aceptar, QString(),
                     dialogos::Icono::Critico);
}

} // namespace

bool puedeActuar()
{
    if (administracion::nivelActua(Sesion::actual().Sesion_nivel))
        return true;
    sinAcceso();
    return false;
}

// The refusal has its own handler ahead of the general one, so it is not reported as a failure to
// retry. An exception not derived from std::exception passes through to the caller.
bool accion(const std::function<void()> &trabajo)
{
    try {
        trabajo();
        return true;
    } catch (const administracion::SinPermiso &) {
        sinAcceso();
    } catch (const std::exception &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), dialogos::Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), dialogos::Icono::Critico);
    }
    return false;
}

} // namespace ganadores::panel
