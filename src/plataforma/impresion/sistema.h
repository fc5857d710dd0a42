#pragma once

#include "plataforma/impresion/servicio.h"
#include "plataforma/impresion/superficie.h"

#include <QPainter>

#include <memory>
#include <optional>

class QPrinter;

namespace impresion {

// A page drawn with QPainter on a QPrinter (the default printer, or a PDF file).
class PaginaImpresora : public Pagina
{
public:
    // Starts painting on the printer; valida() tells whether that worked.
    explicit PaginaImpresora(std::unique_ptr<QPrinter> impresora);
    ~PaginaImpresora() override;

    bool valida() const { return m_valida; }

    void fijarFuente(const QString &familia, double puntos) override;
    double altoLinea() const override;
    void escribir(double x, double y, const QString &texto) override;
    Superficie &superficie() override { return *m_superficie; }
    bool terminar() override;

private:
    std::unique_ptr<QPrinter> m_impresora;
    QPainter m_painter;
    std::optional<SuperficiePainter> m_superficie;
    double m_puntosPorTwipX = 1.0;
    double m_puntosPorTwipY = 1.0;
    bool m_valida = false;
    bool m_terminada = false;
};

// The real services: CUPS for the printers, raw jobs and the default printer; QPrinter for
// the page; files and devices for ports.
class ServicioSistema : public Servicio
{
public:
    QStringList impresoras() override;
    QString predeterminada() override;
    bool hacerPredeterminada(const QString &nombre, Error &error) override;
    QString nombreEquipo() override;
    bool escribirCrudo(const QString &puerto, const QByteArray &bytes) override;
    std::unique_ptr<Pagina> nuevaPagina() override;
};

} // namespace impresion
