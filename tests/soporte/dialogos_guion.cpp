#include "dialogos_guion.h"

#include "preguntas.h"

#include <gtest/gtest.h>

#include <utility>

namespace {
DialogosGuion *g_guion = nullptr;
}

DialogosGuion &DialogosGuion::instalar()
{
    auto d = std::make_unique<DialogosGuion>();
    g_guion = d.get();
    dialogos::usar(std::move(d));
    return *g_guion;
}

DialogosGuion &DialogosGuion::actual()
{
    if (!g_guion || &dialogos::actual() != g_guion)
        return instalar();
    return *g_guion;
}

QStringList DialogosGuion::mensajes() const
{
    QStringList l;
    for (const Caja &c : m_cajas) {
        if (c.tipo == Caja::Tipo::Mensaje)
            l << c.texto;
    }
    return l;
}

dialogos::Respuesta DialogosGuion::mensaje(const QString &texto, const QString &titulo,
                                           dialogos::Icono icono, dialogos::Botones botones,
                                           dialogos::Predeterminado predeterminado)
{
    // Every question says which answer Enter gives, and the screens' questions give the one
    // their table names.
    if (predeterminado == dialogos::Predeterminado::SinIndicar)
        ADD_FAILURE() << "A box of several buttons without its default one: "
                      << texto.toStdString();
    if (const PreguntaEsperada *p = preguntaEsperada(texto); p && p->enter != predeterminado)
        ADD_FAILURE() << p->pantalla << ": Enter at \"" << texto.toStdString()
                      << "\" presses button " << int(predeterminado) + 1 << ", not "
                      << int(p->enter) + 1;
    m_cajas.push_back(
        {Caja::Tipo::Mensaje, texto, titulo, icono, botones, false, predeterminado});
    if (m_alMostrar)
        std::exchange(m_alMostrar, {})();
    if (!m_respuestas.empty()) {
        const auto r = m_respuestas.front();
        m_respuestas.pop_front();
        return r;
    }
    switch (botones) {
    case dialogos::Botones::SiNo:
    case dialogos::Botones::SiNoCancelar:
        return dialogos::Respuesta::Si;
    case dialogos::Botones::ReintentarCancelar:
        return dialogos::Respuesta::Reintentar;
    case dialogos::Botones::AbortarReintentarIgnorar:
        return dialogos::Respuesta::Abortar;
    default:
        return dialogos::Respuesta::Aceptar;
    }
}

QString DialogosGuion::entrada(const QString &texto, const QString &titulo, const QString &,
                               bool oculto)
{
    m_cajas.push_back({Caja::Tipo::Entrada, texto, titulo, dialogos::Icono::Ninguno,
                       dialogos::Botones::AceptarCancelar, oculto,
                       dialogos::Predeterminado::Primero});
    if (m_entradas.empty())
        return QString();
    QString s = m_entradas.front();
    m_entradas.pop_front();
    return s;
}

QString DialogosGuion::guardarArchivo(const QString &titulo, const QString &,
                                     const QString &inicial)
{
    m_cajas.push_back({Caja::Tipo::Guardar, {}, titulo, dialogos::Icono::Ninguno,
                       dialogos::Botones::AceptarCancelar, false,
                       dialogos::Predeterminado::Primero, inicial});
    if (m_archivos.empty())
        return {};
    QString s = m_archivos.front();
    m_archivos.pop_front();
    return s;
}
