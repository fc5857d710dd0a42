#pragma once

#include "admin/registro.h"
#include "plataforma/ui/formulario.h"

#include <QColor>
#include <QList>

#include <functional>

class CommandButton;
class QAction;
class QFrame;
class QGridLayout;
class QMenu;
class QMenuBar;
class QTableWidget;
class Sesion;
class TextBox;

// The master-data record form: one row of a master table in entry fields, a browse set walked
// with four navigation buttons, a grid whose click shows a row, and the menu "Acciones".
// The fields are locked (disabled), browsing (enabled, showing the current row) or new
// (enabled, cleared). The users and the centres screens are two uses of it; each gives its
// fields, its browse set and its writes, and chooses the variations of the design below.
class FormRegistro : public Formulario
{
    Q_OBJECT

public:
    // What varies between the screens that use the form.
    struct Diseno
    {
        QString nombre;       // screen name, e.g. "Form_Usuarios"
        QString caption;
        int textos = 0;       // size of the text-box array Text_datos
        QColor colorFoco;     // background of a text box that has the focus
        int ultimoEnter = 0;  // Enter moves Text_datos(i) to (i + 1) up to this index
        QString nombreGrilla; // objectName of the grid
        odbc::Recordset Sesion::*conjunto = nullptr; // the browse set, a shared set
        bool mayusculas = false;     // every key typed in Text_datos is upper-cased
        bool conBuscar = false;      // the menu has "Buscar"
        bool focoAlLimpiar = false;  // clearing puts the focus on Text_datos(0) when enabled
        bool focoAlNuevo = false;    // "Nuevo" puts the focus on Text_datos(0)
        bool bloquearTrasEscribir = false; // a successful write locks the fields
    };

    enum class Escritura { Guardar, Modificar, Eliminar };

    FormRegistro(const Diseno &diseno, QWidget *parent = nullptr);

    // The screen's public procedures.
    void Mostrar();
    void LIMPIAR();
    void Desbloqueo();
    void Bloquear_Text();
    void Nuevo();
    void Cancelar();
    virtual void Guardar() = 0;
    virtual void modificar() = 0;
    virtual void Eliminar() = 0;
    virtual void Llenar_datagrip() = 0;
    virtual void Buscar() {}

    // Navigation over the browse set; a failure (an empty set) ends it silently.
    void navegar(registro::Movimiento movimiento);

    QFrame *Frame_principal = nullptr;
    QGridLayout *rejilla = nullptr; // layout of Frame_principal, for the screen's fields
    QList<TextBox *> Text_datos;
    QMenuBar *menuBar = nullptr;
    QMenu *acciones_menu = nullptr;
    QAction *nuevo_menu = nullptr;
    QAction *guardar_menu = nullptr;
    QAction *modificar_menu = nullptr;
    QAction *buscar_menu = nullptr; // only when the design has it
    QAction *eliminar_menu = nullptr;
    QAction *cancelar_menu = nullptr;
    QAction *salir_menu = nullptr;
    CommandButton *boton_first = nullptr;
    CommandButton *boton_previous = nullptr;
    CommandButton *boton_next = nullptr;
    CommandButton *boton_last = nullptr;
    QTableWidget *grilla = nullptr;
    QWidget *pie = nullptr; // below the grid, for the screen's own buttons

    // Runs a focus handler on a control that is not a text box (its GotFocus and LostFocus).
    static void alEnfocar(QWidget *control, std::function<void()> entrar,
                          std::function<void()> salir = {});
    // Background of a control.
    static void pintar(QWidget *control, const QColor &color);
    static QColor fondo(const QWidget *control);

protected:
    odbc::Recordset &conjunto() const;
    // Fills the fields from the current row of the browse set (they were cleared).
    virtual void mostrarFila(const odbc::Recordset &rs) = 0;
    // Clears the screen's controls other than Text_datos.
    virtual void limpiarOtros() = 0;
    // A click on the grid, with the text of the row's key cell.
    virtual void clicGrilla(const QString &celda) = 0;
    // The grid column that holds the key of a row; -1: the cell clicked.
    virtual int columnaClave() const { return -1; }
    // The control after the last text box that Enter moves to (none: Enter stays).
    virtual QWidget *trasUltimoEnter() const { return nullptr; }
    // What a screen does after the shared sequence of a successful write.
    virtual void trasEscribir(Escritura) {}

    // The delete question; true on Yes.
    bool confirmarBorrado();
    // The sequence after a successful save, change or delete: message, grid, clearing and,
    // when the design says so, locking.
    void escrituraHecha(Escritura escritura, const QString &mensaje = {});
    // The missing-fields message.
    void avisarRequeridos();
    void mostrarTabla(const registro::Tabla &tabla);

    bool Form_Unload() override;

    const Diseno m_diseno;
    QList<QWidget *> m_otros; // the controls locked and unlocked with Text_datos

private:
    void construir();
    void teclaTexto(int indice, int tecla);
};
