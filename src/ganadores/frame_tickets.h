#pragma once

#include "taquilla/frame_tickets.h"

#include <optional>

class CommandButton;
class QDateEdit;

namespace ganadores {

class DevolucionesCarrera;

// The tab "TICKETS" of the Winners race administration: the shared ticket tab with the
// Ganadores settings, and the Winners' own tools: a new ticket code, the whole-race refunds
// and the audit. Their rules live in HerramientasBoleto, DevolucionesCarrera and Auditoria.
class Frame_Tickets : public taquilla::Frame_Tickets
{
    Q_OBJECT

public:
    Frame_Tickets(QWidget *parent, QFrame *botones, QDateEdit *fecha);

    void Command24_Click(); // "Generar Cod Boleto"
    void Command10_Click(); // "Anular Carrera"
    void Command14_Click(); // "Retirar Cab Invalidado"
    void Command18_Click(); // "Devolver Jugada 4cab"
    void Command2_Click();  // "Auditar"

    // Also the whole-race refunds and the audit.
    void permitirAcciones(bool permitir) override;

    CommandButton *Command24 = nullptr;
    CommandButton *Command10 = nullptr;
    CommandButton *Command14 = nullptr;
    CommandButton *Command18 = nullptr;
    CommandButton *Command2 = nullptr;

private:
    // Runs a whole-race refund and shows its outcome; the list follows the refunds.
    void devolucion(const std::function<taquilla::Aviso(DevolucionesCarrera &)> &accion);
    // The centre and race of a whole-race refund, after the level check; false (and the
    // user told why) for a centre name of no centre or a race text that names no number.
    bool seleccionDevolucion(std::optional<QString> &grupo, int &carrera);
    // The race of the refunds, refused (shown) when it names no number.
    std::optional<int> carreraElegida();
};

} // namespace ganadores
