#pragma once

#include "plataforma/ui/formulario.h"

#include <QString>

class CommandButton;
class QLabel;
class Temporizador;
class TextBox;

// The login's rules: checks a user name and password against `usuarios`, applies the one-PC
// session lock and the account status, opens what the user's level needs and records the
// login. The session's variables are written only when every step has passed, so a refused
// or failed attempt leaves nothing behind.
class Acceso
{
public:
    enum class Resultado {
        Aceptado,
        UsuarioNoValido, // no such user
        ClaveNoValida,   // wrong password, or a name that differs in letter case
        SesionAbierta,   // locked to another PC for the day
        Suspendida,      // "Baja"
        Fallo            // a step failed (connection, statement, local database, ...)
    };

    Resultado ingresar(const QString &usuario, const QString &clave);
    // What failed, for Resultado::Fallo (never holds a password).
    QString detalle() const { return m_detalle; }

    // Levels that work with the local report database ("Remate" only when its centre has no
    // auctions of kind 2); the levels whose centre's subgroup is read.
    static bool usaBDLocal(const QString &nivel, int subastas);
    static bool leeSubgrupo(const QString &nivel);

    static constexpr int Version = 40004;

private:
    QString m_detalle;
};

// The login window "Acceso".
class frmLogin : public Formulario
{
    Q_OBJECT

public:
    explicit frmLogin(QWidget *parent = nullptr);

    // Sets the connection indicator from the network state.
    void mostrarConexion(bool conectado);

protected:
    void Form_Load() override;
    bool Form_Unload() override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void Timer1_Timer();
    void caminoFallo();

    TextBox *txtUserName = nullptr;
    TextBox *txtPassword = nullptr;
    CommandButton *cmdOK = nullptr;
    CommandButton *cmdCancel = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label_internet = nullptr;
    Temporizador *Timer1 = nullptr;
    bool m_ingreso = false;
};

// Registers the screens of the login and the centre switch ("frmLogin", "Form_CambiarGrupo").
void registrarPantallasAcceso();
