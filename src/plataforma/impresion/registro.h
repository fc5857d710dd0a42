#pragma once

#include "plataforma/impresion/servicio.h"

#include <QList>
#include <QRectF>

// Printing services that print nothing and keep everything they are asked to print, for the
// tests of every printing screen. The printers, the default printer and the PC's name are
// whatever the test sets; failures can be switched on.
namespace impresion {

class ServicioRegistro : public Servicio
{
public:
    // One raw printout: the port it was sent to and its bytes.
    struct Trabajo
    {
        QString puerto;
        QByteArray bytes;
    };
    // A text written on a page, in twips from the page's corner, with the font in use.
    struct Texto
    {
        QString texto;
        double x = 0;
        double y = 0;
        QString fuente;
        double puntos = 0;
    };
    // A page that was ended (sent).
    struct PaginaImpresa
    {
        QList<Texto> textos;
        QList<QRectF> cajas;
        QStringList lineas() const;
    };

    // Installs a fresh recorder as the services in use and returns it.
    static ServicioRegistro &instalar();

    // Line height of the recorded page: 24 twips per point (1.2 times the font size).
    static constexpr double TwipsPorPunto = 24.0;

    // The recorded PC.
    QStringList instaladas;
    QString predeterminadaActual;
    QString equipo = QStringLiteral("CAJA1");
    bool fallarCrudo = false;  // every raw printout fails to open
    bool fallarPagina = false; // no page can be opened
    bool fallarFin = false;    // ending a page fails

    // What was asked.
    QList<Trabajo> trabajos;
    QList<PaginaImpresa> paginas;
    int paginasDescartadas = 0;
    QStringList predeterminadasPedidas;

    void limpiar();

    QStringList impresoras() override { return instaladas; }
    QString predeterminada() override { return predeterminadaActual; }
    bool hacerPredeterminada(const QString &nombre, Error &error) override;
    QString nombreEquipo() override { return equipo; }
    bool escribirCrudo(const QString &puerto, const QByteArray &bytes) override;
    std::unique_ptr<Pagina> nuevaPagina() override;
};

} // namespace impresion
