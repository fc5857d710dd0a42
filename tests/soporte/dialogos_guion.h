#pragma once

#include "plataforma/dialogos/dialogos.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

// Scripted dialogs for tests: every box is recorded, and answers come from a queue.
// A message box with no queued answer gets its first button (OK / Yes); an input box with
// no queued answer is cancelled; a save dialog with none is cancelled.
class DialogosGuion : public dialogos::Dialogos
{
public:
    struct Caja
    {
        enum class Tipo { Mensaje, Entrada, Guardar } tipo;
        QString texto;
        QString titulo;
        dialogos::Icono icono = dialogos::Icono::Ninguno;
        dialogos::Botones botones = dialogos::Botones::Aceptar;
        bool oculto = false;
        dialogos::Predeterminado predeterminado = dialogos::Predeterminado::Primero;
        QString inicial; // what a save-file dialog proposed
    };

    // Installs a fresh scripted double and returns it.
    static DialogosGuion &instalar();
    // The scripted double in use (installs one when the real dialogs are in place).
    static DialogosGuion &actual();

    void responder(dialogos::Respuesta r) { m_respuestas.push_back(r); }
    void escribir(const QString &texto) { m_entradas.push_back(texto); }
    void cancelarEntrada() { m_entradas.push_back(QString()); }
    void elegirArchivo(const QString &ruta) { m_archivos.push_back(ruta); }

    const std::vector<Caja> &cajas() const { return m_cajas; }
    // Texts of the message boxes shown, in order.
    QStringList mensajes() const;
    const Caja *ultima() const { return m_cajas.empty() ? nullptr : &m_cajas.back(); }
    void limpiar() { m_cajas.clear(); }
    // Runs `accion` while the next message box is open, before its answer.
    void alMostrar(std::function<void()> accion) { m_alMostrar = std::move(accion); }

    dialogos::Respuesta mensaje(const QString &texto, const QString &titulo,
                                dialogos::Icono icono, dialogos::Botones botones,
                                dialogos::Predeterminado predeterminado) override;
    QString entrada(const QString &texto, const QString &titulo, const QString &inicial,
                    bool oculto) override;
    QString guardarArchivo(const QString &titulo, const QString &filtro,
                           const QString &inicial) override;

private:
    std::vector<Caja> m_cajas;
    std::deque<dialogos::Respuesta> m_respuestas;
    std::deque<QString> m_entradas;
    std::deque<QString> m_archivos;
    std::function<void()> m_alMostrar;
};
