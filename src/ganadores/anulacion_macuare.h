#pragma once

class QLabel;

// The race administration's cancellation of a Macuare ticket of today by its printed code
// (the cancellation service's Macuare rules).
namespace ganadores {

// The dialog flow of the race administration: asks for the code, cancels on the session's
// connection as the session's login and shows the outcome; a lost answer is found out by
// the operation's mark before anything is said. Returns whether the ticket was cancelled.
bool anularMacuareInteractivo(QLabel *aviso = nullptr);

} // namespace ganadores
