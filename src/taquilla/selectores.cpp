#include "taquilla/selectores.h"

#include "core/sesion.h"
#include "core/comandos.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"

#include <QColor>

namespace taquilla {

QStringList listaDeCarreras()
{
    QStringList l;
    for (int i = 1; i <= 16; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    l << QStringLiteral("00");
    for (int i = 201; i <= 216; ++i)
        l << QString::number(i);
    return l;
}

ComboBox *selectorCarreras(const QString &nombre, QWidget *padre, bool conTodas)
{
    auto *c = new ComboBox(nombre, padre);
    if (conTodas)
        c->addItem(QStringLiteral("TODAS"));
    c->addItems(listaDeCarreras());
    c->setCurrentIndex(-1);
    return c;
}

QList<CentroDeSesion> centrosDeSesion()
{
    QList<CentroDeSesion> l;
    odbc::Recordset &rs = Sesion::actual().rs_grupos;
    if (!rs.abierto())
        return l;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        l.append({rs[QStringLiteral("ch")].aTexto(), rs[QStringLiteral("grupo")].aTexto(),
                  rs[QStringLiteral("ganadores")].aEntero() == 1});
    if (rs.recordCount() > 0)
        rs.moveFirst();
    return l;
}

QStringList listaDeCentros(bool nombres, bool soloGanadores, bool conTodos)
{
    QStringList l;
    for (const CentroDeSesion &c : centrosDeSesion()) {
        if (!soloGanadores || c.ganadores)
            l << (nombres ? c.ch : c.grupo);
    }
    if (conTodos)
        l << QStringLiteral("TODOS");
    return l;
}

QColor colorEstadoCaballo(int estado, const QColor &actual)
{
    switch (estado) {
    case 0:
        return QColor(0, 128, 128);
    case 1:
        return QColor(192, 0, 0);
    case 2:
        return QColor(221, 107, 38);
    default:
        return actual;
    }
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
    rellenarCombo(c, listaDeCentros(nombres, soloGanadores, conTodos));
    pintarFondo(c, colores::AmarilloClaro);
}

} // namespace taquilla
