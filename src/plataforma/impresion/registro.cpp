#include "registro.h"

#include "plataforma/impresion/superficie.h"

namespace impresion {
namespace {

class PaginaRegistro : public Pagina
{
public:
    explicit PaginaRegistro(ServicioRegistro &servicio) : m_servicio(servicio) {}
    ~PaginaRegistro() override
    {
        if (!m_terminada)
            ++m_servicio.paginasDescartadas;
    }

    void fijarFuente(const QString &familia, double puntos) override
    {
        m_fuente = familia;
        m_puntos = puntos;
    }
    double altoLinea() const override { return m_puntos * ServicioRegistro::TwipsPorPunto; }
    void escribir(double x, double y, const QString &texto) override
    {
        m_pagina.textos.append({texto, x, y, m_fuente, m_puntos});
    }
    Superficie &superficie() override { return m_cajas; }
    bool terminar() override
    {
        m_terminada = true;
        if (m_servicio.fallarFin) {
            ++m_servicio.paginasDescartadas;
            return false;
        }
        m_pagina.cajas = m_cajas.cajas;
        m_servicio.paginas.append(m_pagina);
        return true;
    }

private:
    ServicioRegistro &m_servicio;
    ServicioRegistro::PaginaImpresa m_pagina;
    SuperficieRegistro m_cajas;
    QString m_fuente;
    double m_puntos = 0;
    bool m_terminada = false;
};

} // namespace

QStringList ServicioRegistro::PaginaImpresa::lineas() const
{
    QStringList l;
    for (const Texto &t : textos)
        l.append(t.texto);
    return l;
}

ServicioRegistro &ServicioRegistro::instalar()
{
    auto nuevo = std::make_unique<ServicioRegistro>();
    ServicioRegistro &r = *nuevo;
    usar(std::move(nuevo));
    return r;
}

void ServicioRegistro::limpiar()
{
    trabajos.clear();
    paginas.clear();
    paginasDescartadas = 0;
    predeterminadasPedidas.clear();
}

bool ServicioRegistro::hacerPredeterminada(const QString &nombre, Error &error)
{
    predeterminadasPedidas.append(nombre);
    for (const QString &i : std::as_const(instaladas)) {
        if (!nombre.isEmpty() && i.compare(nombre, Qt::CaseInsensitive) == 0) {
            predeterminadaActual = i;
            return true;
        }
    }
    error.numero = 1030;
    error.descripcion = QStringLiteral("La impresora \"%1\" no está instalada.").arg(nombre);
    return false;
}

bool ServicioRegistro::escribirCrudo(const QString &puerto, const QByteArray &bytes)
{
    if (fallarCrudo)
        return false;
    // A printer share reaches only a printer that exists, as a real queue would.
    const Destino d = destinoDe(puerto);
    if (d.tipo == Destino::Tipo::Cola) {
        bool existe = false;
        for (const QString &i : std::as_const(instaladas))
            existe = existe || (!d.cola.isEmpty() && i.compare(d.cola, Qt::CaseInsensitive) == 0);
        if (!existe)
            return false;
    }
    trabajos.append({puerto, bytes});
    return true;
}

std::unique_ptr<Pagina> ServicioRegistro::nuevaPagina()
{
    if (fallarPagina || predeterminadaActual.isEmpty())
        return nullptr;
    return std::make_unique<PaginaRegistro>(*this);
}

} // namespace impresion
