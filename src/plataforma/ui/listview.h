#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

// A list in report style: column headings with their widths (in twips; 0 hides the column)
// and alignments, and rows made of a key, the row's own text (first column) and the texts
// of the other columns. Clearing it removes the rows and keeps the columns.
class ListView : public QTreeWidget
{
    Q_OBJECT

public:
    struct Columna
    {
        QString titulo;
        int anchoTwips = 1000;
        Qt::Alignment alineacion = Qt::AlignLeft;
    };

    explicit ListView(const QString &nombre, QWidget *parent = nullptr);

    // Sets the headings, widths and alignments of every column.
    void ponerColumnas(const QList<Columna> &columnas);
    // Sets one column's width and alignment, keeping its heading.
    void ponerColumna(int columna, int anchoTwips, Qt::Alignment alineacion);

    // Adds a row at the end; returns its index.
    int agregar(const QStringList &textos, const QString &clave = {});
    int filas() const { return topLevelItemCount(); }
    QString texto(int fila, int columna) const;
    void ponerTexto(int fila, int columna, const QString &texto);
    // The row of a key, -1 when none has it.
    int buscar(const QString &clave) const;
    QString clave(int fila) const;
    void colorCelda(int fila, int columna, const QColor &color);
    QColor colorDeCelda(int fila, int columna) const;
    // The background of one cell (the list's own elsewhere).
    void fondoCelda(int fila, int columna, const QColor &color);
    QColor fondoDeCelda(int fila, int columna) const;
    // The texts of a row, every column.
    QStringList fila(int fila) const;

    // Removes every row; the columns stay.
    void limpiar();

private:
    QList<Qt::Alignment> m_alineaciones;
};
