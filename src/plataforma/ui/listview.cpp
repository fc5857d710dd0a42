#include "plataforma/ui/listview.h"

#include "plataforma/ui/controles.h"

#include <QHeaderView>

namespace {
constexpr int RolClave = Qt::UserRole + 1;
}

ListView::ListView(const QString &nombre, QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(nombre);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
}

void ListView::ponerColumnas(const QList<Columna> &columnas)
{
    QStringList titulos;
    for (const Columna &c : columnas)
        titulos << c.titulo;
    setColumnCount(int(columnas.size()));
    setHeaderLabels(titulos);
    m_alineaciones.clear();
    for (int i = 0; i < columnas.size(); ++i) {
        m_alineaciones << Qt::AlignLeft;
        ponerColumna(i, columnas[i].anchoTwips, columnas[i].alineacion);
    }
}

void ListView::ponerColumna(int columna, int anchoTwips, Qt::Alignment alineacion)
{
    if (columna < 0 || columna >= columnCount())
        return;
    while (m_alineaciones.size() <= columna)
        m_alineaciones << Qt::AlignLeft;
    m_alineaciones[columna] = alineacion;
    setColumnHidden(columna, anchoTwips <= 0);
    if (anchoTwips > 0)
        setColumnWidth(columna, twips(anchoTwips));
    headerItem()->setTextAlignment(columna, alineacion | Qt::AlignVCenter);
    for (int f = 0; f < topLevelItemCount(); ++f)
        topLevelItem(f)->setTextAlignment(columna, alineacion | Qt::AlignVCenter);
}

int ListView::agregar(const QStringList &textos, const QString &clave)
{
    auto *item = new QTreeWidgetItem(textos);
    item->setData(0, RolClave, clave);
    for (int c = 0; c < m_alineaciones.size(); ++c)
        item->setTextAlignment(c, m_alineaciones[c] | Qt::AlignVCenter);
    addTopLevelItem(item);
    return topLevelItemCount() - 1;
}

QString ListView::texto(int fila, int columna) const
{
    const QTreeWidgetItem *item = topLevelItem(fila);
    return item ? item->text(columna) : QString();
}

void ListView::ponerTexto(int fila, int columna, const QString &texto)
{
    if (QTreeWidgetItem *item = topLevelItem(fila))
        item->setText(columna, texto);
}

int ListView::buscar(const QString &clave) const
{
    if (clave.isEmpty())
        return -1;
    for (int f = 0; f < topLevelItemCount(); ++f) {
        if (topLevelItem(f)->data(0, RolClave).toString() == clave)
            return f;
    }
    return -1;
}

QString ListView::clave(int fila) const
{
    const QTreeWidgetItem *item = topLevelItem(fila);
    return item ? item->data(0, RolClave).toString() : QString();
}

void ListView::colorCelda(int fila, int columna, const QColor &color)
{
    if (QTreeWidgetItem *item = topLevelItem(fila))
        item->setForeground(columna, color);
}

QColor ListView::colorDeCelda(int fila, int columna) const
{
    const QTreeWidgetItem *item = topLevelItem(fila);
    return item ? item->foreground(columna).color() : QColor();
}

void ListView::fondoCelda(int fila, int columna, const QColor &color)
{
    if (QTreeWidgetItem *item = topLevelItem(fila))
        item->setBackground(columna, color);
}

QColor ListView::fondoDeCelda(int fila, int columna) const
{
    const QTreeWidgetItem *item = topLevelItem(fila);
    return item ? item->background(columna).color() : QColor();
}

QStringList ListView::fila(int fila) const
{
    QStringList t;
    if (const QTreeWidgetItem *item = topLevelItem(fila)) {
        for (int c = 0; c < columnCount(); ++c)
            t << item->text(c);
    }
    return t;
}

void ListView::limpiar()
{
    clear();
}
