#include "visor.h"

#include "plataforma/dialogos/dialogos.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace reportes {

Visor::Visor(QWidget *parent)
    : QWidget(parent)
    // The preview never reaches a printer: a PDF printer needs no print system.
    , m_impresoraVista(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    m_impresoraVista->setOutputFormat(QPrinter::PdfFormat);

    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);

    m_barra = new QToolBar(this);
    m_barra->setObjectName(QStringLiteral("barraVisor"));
    caja->addWidget(m_barra);

    m_pila = new QStackedWidget(this);
    m_vacio = new QWidget(m_pila);
    m_vacio->setObjectName(QStringLiteral("visorVacio"));
    m_vista = new QPrintPreviewWidget(m_impresoraVista.get(), m_pila);
    m_vista->setObjectName(QStringLiteral("vistaPrevia"));
    m_pila->addWidget(m_vacio);
    m_pila->addWidget(m_vista);
    caja->addWidget(m_pila, 1);

    connect(m_vista, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *impresora) {
        if (m_documento)
            m_documento->pintar(*impresora);
    });
    connect(m_vista, &QPrintPreviewWidget::previewChanged, this, &Visor::actualizarEstado);

    auto accion = [this](const char *nombre, const QString &texto, auto &&alPulsar) {
        QAction *a = m_barra->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        connect(a, &QAction::triggered, this, alPulsar);
        m_acciones << a;
        return a;
    };
    accion("accionImprimir", QStringLiteral("Imprimir"), [this] { imprimir(); });
    accion("accionGuardarPdf", QStringLiteral("Guardar PDF"), [this] { guardarPdf(); });
    m_barra->addSeparator();
    accion("accionPrimeraPagina", QStringLiteral("|<"), [this] { m_vista->setCurrentPage(1); });
    accion("accionPaginaAnterior", QStringLiteral("<"),
           [this] { m_vista->setCurrentPage(m_vista->currentPage() - 1); });
    m_pagina = new QLabel(m_barra);
    m_pagina->setObjectName(QStringLiteral("etiquetaPagina"));
    m_barra->addWidget(m_pagina);
    accion("accionPaginaSiguiente", QStringLiteral(">"),
           [this] { m_vista->setCurrentPage(m_vista->currentPage() + 1); });
    accion("accionUltimaPagina", QStringLiteral(">|"),
           [this] { m_vista->setCurrentPage(m_vista->pageCount()); });
    m_barra->addSeparator();
    accion("accionAlejar", QStringLiteral("Alejar"), [this] { m_vista->zoomOut(); });
    accion("accionAcercar", QStringLiteral("Acercar"), [this] { m_vista->zoomIn(); });
    accion("accionAjustarAncho", QStringLiteral("Ajustar al ancho"),
           [this] { m_vista->fitToWidth(); });

    actualizarEstado();
}

Visor::~Visor() = default;

void Visor::mostrar(Documento documento)
{
    m_documento = std::move(documento);
    m_impresoraVista->setPageLayout(m_documento->diseno);
    m_impresoraVista->setDocName(m_documento->titulo);
    m_pila->setCurrentWidget(m_vista);
    m_vista->fitToWidth();
    m_vista->updatePreview();
    m_vista->setCurrentPage(1);
    actualizarEstado();
}

void Visor::limpiar()
{
    m_documento.reset();
    m_pila->setCurrentWidget(m_vacio);
    m_vista->updatePreview();
    actualizarEstado();
}

int Visor::paginaActual() const
{
    return m_documento ? m_vista->currentPage() : 0;
}

void Visor::actualizarEstado()
{
    const bool hay = m_documento.has_value();
    for (QAction *a : std::as_const(m_acciones))
        a->setEnabled(hay);
    m_pagina->setText(hay ? QStringLiteral(" Página %1 de %2 ")
                                .arg(m_vista->currentPage())
                                .arg(m_documento->numeroPaginas())
                          : QString());
}

bool Visor::imprimir()
{
    if (!m_documento)
        return false;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageLayout(m_documento->diseno);
    impresora.setDocName(m_documento->titulo);
    QPrintDialog dialogo(&impresora, this);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    return m_documento->pintar(impresora);
}

bool Visor::guardarPdf()
{
    if (!m_documento)
        return false;
    // Proposed in the user's own folder, named by the report (a title's slashes are no
    // folders).
    QString nombre = m_documento->titulo + QStringLiteral(".pdf");
    nombre.replace(QLatin1Char('/'), QLatin1Char('-'));
    QString ruta = dialogos::actual().guardarArchivo(
        QStringLiteral("Guardar el reporte"), QStringLiteral("Documentos PDF|*.pdf"),
        QDir(dialogos::carpetaDelUsuario()).filePath(nombre));
    if (ruta.isEmpty())
        return false;
    if (QFileInfo(ruta).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        ruta += QStringLiteral(".pdf");
    if (!m_documento->guardarPdf(ruta)) {
        dialogos::MsgBox(QStringLiteral("No se pudo guardar el archivo %1").arg(ruta),
                         dialogos::Botones::Aceptar, {}, dialogos::Icono::Critico);
        return false;
    }
    return true;
}

} // namespace reportes
