#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QTableView>

// Sets a column's width given in twips, never narrower than its heading or the cells it
// holds need.
void anchoColumna(QTableView *tabla, int columna, int anchoTwips);

// A read-only data grid over a list fetched in full, as a grid bound to a client-side result:
// column captions, alignments and widths (in twips; 0 hides the column), a current cell, and
// a click that reports the row and column. Large lists cost one string list per row; the
// view draws only what shows.
class GrillaDatos : public QTableView
{
    Q_OBJECT

public:
    struct Columna
    {
        QString titulo;
        Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter;
        int anchoTwips = 1000;
    };

    explicit GrillaDatos(const QString &nombre, QWidget *parent = nullptr);

    // Replaces the columns and rows; the first cell becomes the current one.
    void llenar(const QList<Columna> &columnas, QList<QStringList> filas);
    void vaciar() { llenar({}, {}); }

    int filas() const;
    int columnas() const;
    QString celda(int fila, int columna) const;
    QString titulo(int columna) const;
    // The text of the current cell (empty when there is none).
    QString celdaActual() const;
    // Makes a cell current, as a click of the user does, and reports the click.
    void pulsar(int fila, int columna);

signals:
    void Click(int fila, int columna);

private:
    class Modelo;
    Modelo *m_modelo = nullptr;
};
