/*
 * Shows a table of strings held wholly in memory, with a small model that stores the rows and a
 * view that draws them. Each fill hands columns and rows to the model first, then sets widths and
 * the current cell, since measuring a column needs its new contents in place. The accessors read
 * through the model, so they see what the view draws. Mouse clicks and clicks made from code leave
 * through the same signal.
 */
#include "plataforma/ui/grilla.h"

#include "plataforma/ui/controles.h"

#include <QHeaderView>

#include <algorithm>

class GrillaDatos::Modelo : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &padre) const override
    {
        // Cells have no children, so a valid parent has no rows.
        return padre.isValid() ? 0 : int(filas.size());
    }
    int columnCount(const QModelIndex &padre) const override
    {
        return padre.isValid() ? 0 : int(columnas.size());
    }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid())
            return {};
        if (rol == Qt::DisplayRole) {
            const QStringList &f = filas.at(i.row());
            // A row may be shorter than the column list: with two strings and three columns,
            // column 2 reads as empty text.
            return i.column() < f.size() ? f.at(i.column()) : QString();
        }
        if (rol == Qt::TextAlignmentRole)
            return QVariant::fromValue(columnas.at(i.column()).alineacion);
        return {};
    }
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override
    {
        if (o != Qt::Horizontal || seccion < 0 || seccion >= columnas.size())
            return {};
        if (rol == Qt::DisplayRole)
            return columnas.at(seccion).titulo;
        if (rol == Qt::TextAlignmentRole)
            return QVariant::fromValue(columnas.at(seccion).alineacion);
        return {};
    }

    void poner(const QList<Columna> &c, QList<QStringList> f)
    {
        // Columns and rows change inside one reset, so the view never pairs new columns with old
        // rows; the reset also drops the current cell.
        beginResetModel();
        columnas = c;
        filas = std::move(f);
        endResetModel();
    }

    QList<Columna> columnas;
    QList<QStringList> filas;
};

GrillaDatos::GrillaDatos(const QString &nombre, QWidget *parent)
    : QTableView(parent), m_modelo(new Modelo(this))
{
    setObjectName(nombre);
    setModel(m_modelo);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex &i) { emit Click(i.row(), i.column()); });
}

// A column is as wide as its design, its heading and the widest of its cells.
void anchoColumna(QTableView *tabla, int columna, int anchoTwips)
{
    // QTableView declares this method protected; the base class has it public, and the virtual
    // call still runs the table's own version.
    const int contenido = static_cast<const QAbstractItemView *>(tabla)->sizeHintForColumn(columna);
    tabla->setColumnWidth(columna,
                          std::max({twips(anchoTwips),
                                    tabla->horizontalHeader()->sectionSizeHint(columna),
                                    contenido}));
}

void GrillaDatos::llenar(const QList<Columna> &columnas, QList<QStringList> filas)
{
    m_modelo->poner(columnas, std::move(filas));
    for (int c = 0; c < columnas.size(); ++c) {
        // Set both ways, so a column hidden by an earlier fill can show again; a negative width
        // hides too.
        setColumnHidden(c, columnas[c].anchoTwips <= 0);
        if (columnas[c].anchoTwips > 0)
            anchoColumna(this, c, columnas[c].anchoTwips);
    }
    // The row list was moved away above, so the count comes from the model.
    if (m_modelo->rowCount({}) > 0 && !columnas.isEmpty())
        setCurrentIndex(m_modelo->index(0, 0));
}

int GrillaDatos::filas() const
{
    return m_modelo->rowCount({});
}

int GrillaDatos::columnas() const
{
    return m_modelo->columnCount({});
}

QString GrillaDatos::celda(int fila, int columna) const
{
    // Outside the grid the index is invalid and the result is empty text.
    return m_modelo->data(m_modelo->index(fila, columna), Qt::DisplayRole).toString();
}

QString GrillaDatos::titulo(int columna) const
{
    return m_modelo->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString GrillaDatos::celdaActual() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? celda(i.row(), i.column()) : QString();
}

void GrillaDatos::pulsar(int fila, int columna)
{
    const QModelIndex i = m_modelo->index(fila, columna);
    if (!i.isValid())
        return;
    // Made current before the signal, so a handler that calls celdaActual reads the clicked cell.
    setCurrentIndex(i);
    emit Click(fila, columna);
}
