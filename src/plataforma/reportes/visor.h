#pragma once

#include "plataforma/reportes/documento.h"

#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QStackedWidget;
class QToolBar;

namespace reportes {

// The report viewer: a print preview of a laid-out report with a tool bar to move between
// pages, zoom, print and save the report as a PDF file. Empty until it is given a report.
class Visor : public QWidget
{
    Q_OBJECT

public:
    explicit Visor(QWidget *parent = nullptr);
    ~Visor() override;

    void mostrar(Documento documento);
    void limpiar();
    // The report shown, or nullptr while the viewer is empty.
    const Documento *documento() const { return m_documento ? &*m_documento : nullptr; }
    int paginaActual() const;

    // Asks for a printer and prints; false when cancelled or empty.
    bool imprimir();
    // Asks for a file name (dialog facade) and writes the PDF there; false when cancelled,
    // empty or the file cannot be written (the user is told).
    bool guardarPdf();

private:
    void actualizarEstado();

    std::optional<Documento> m_documento;
    std::unique_ptr<QPrinter> m_impresoraVista;
    QToolBar *m_barra = nullptr;
    QStackedWidget *m_pila = nullptr;
    QWidget *m_vacio = nullptr;
    QPrintPreviewWidget *m_vista = nullptr;
    QLabel *m_pagina = nullptr;
    QList<QAction *> m_acciones;
};

} // namespace reportes
