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

Juegos CasillasJuegos::marcados() const
{
    Juegos j;
    j.setFlag(Juego::Ganadores, Check6->isChecked());
    j.setFlag(Juego::Subasta, Check2->isChecked());
    j.setFlag(Juego::Macuare, Check3->isChecked());
    j.setFlag(Juego::TablaFija, Check4->isChecked());
    return j;
}

void CasillasJuegos::pintar(const Interruptores &v) const
{
    const int valores[] = {v.ganadores, v.subasta, v.macuare, v.tablaFija};
    for (int i = 0; i < 4 && i < luces.size(); ++i)
        pintarLuz(luces[i], valores[i] == 1);
}

CasillasJuegos crearCasillasJuegos(QGridLayout *g, int fila, QWidget *padre)
{
    const std::pair<const char *, const char *> juegos[] = {
        {"Check6", "Ganadores"}, {"Check2", "Subasta"}, {"Check3", "Macuare"},
        {"Check4", "Tabla Fija"}};
    QCheckBox *casillas[4] = {};
    CasillasJuegos c;
    for (int i = 0; i < 4; ++i) {
        casillas[i] = nombrado<QCheckBox>(QLatin1String(juegos[i].first),
                                          QString::fromLatin1(juegos[i].second), padre);
        c.luces.append(crearLuz(nombreEnArreglo("Frame_Abrir", i), padre));
        g->addWidget(casillas[i], fila + i, 0);
        g->addWidget(c.luces[i], fila + i, 1);
    }
    c.Check6 = casillas[0];
    c.Check2 = casillas[1];
    c.Check3 = casillas[2];
    c.Check4 = casillas[3];
    return c;
}

namespace {

void sinAcceso()
{
    dialogos::MsgBox(admin::textoSinAcceso(), dialogos::Botones::Aceptar, QString(),
                     dialogos::Icono::Critico);
}

} // namespace

bool puedeActuar()
{
    if (admin::nivelActua(Sesion::actual().Sesion_nivel))
        return true;
    sinAcceso();
    return false;
}

bool accion(const std::function<void()> &trabajo)
{
    try {
        trabajo();
        return true;
    } catch (const admin::SinPermiso &) {
        sinAcceso();
    } catch (const std::exception &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), dialogos::Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), dialogos::Icono::Critico);
    }
    return false;
}

} // namespace ganadores::panel
