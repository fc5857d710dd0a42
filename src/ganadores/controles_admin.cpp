#include "ganadores/controles_admin.h"

#include "core/comandos.h"
#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "ganadores/devoluciones.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "taquilla/selectores.h"

namespace ganadores::administracion {

bool puedeActuar()
{
    if (nivelActua(Sesion::actual().Sesion_nivel))
        return true;
    dialogos::MsgBox(textoSinAcceso(), dialogos::Botones::Aceptar, QString(),
                     dialogos::Icono::Critico);
    return false;
}

ComboBox *selectorCaballos(const QString &nombre, QWidget *padre, int ultimo, bool conTodos)
{
    auto *c = new ComboBox(nombre, padre);
    for (int i = 1; i <= ultimo; ++i)
        c->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    if (conTodos)
        c->addItem(QStringLiteral("TODOS"));
    c->setCurrentIndex(-1);
    return c;
}

bool esTodos(const QString &texto)
{
    return texto.isEmpty() || texto == QLatin1String("TODOS") || texto == QLatin1String("TODAS");
}

std::optional<int> numeroElegido(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        return std::nullopt;
    return int(comandos::numeroInicial(t));
}

void llenarCentros(QComboBox *c, const char *columna, bool soloGanadores, bool conTodos)
{
    const bool nombres = QLatin1String(columna) == QLatin1String("ch");
    rellenarCombo(c, taquilla::listaDeCentros(nombres, soloGanadores, conTodos));
    pintarFondo(c, colores::AmarilloClaro);
}

bool centroElegido(const QString &texto, std::optional<QString> &grupo, const QString &titulo)
{
    grupo.reset();
    if (esTodos(texto))
        return true;
    try {
        grupo = codigoDeCentro(Sesion::actual().servidor(), texto);
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), dialogos::Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), dialogos::Icono::Critico);
        return false;
    }
    if (!grupo)
        dialogos::MsgBox(QStringLiteral("EL CENTRO HIPICO ") + texto + QStringLiteral(" NO EXISTE"),
                         dialogos::Botones::Aceptar, titulo, dialogos::Icono::Critico);
    return grupo.has_value();
}

} // namespace ganadores::administracion
