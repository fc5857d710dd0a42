#pragma once

#include "plataforma/ui/formulario.h"
#include "tablafija/tablero_publico.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>

class QFrame;
class QLabel;
class Temporizador;

namespace tablafija {

// Grupo_conx_tf: a centre's `grupos`.`conx_tf`, empty unless a general report screen set it;
// while it is set the second board opens a new central connection when it opens and closes.
QString &Grupo_conx_tf();

// The settings of one of the two Tabla Fija boards; the boards share one design.
struct DisenoPantallaTF
{
    const char *nombre;      // the screen's name
    const char *caption;
    const char *tituloDiseno; // the title until the first refresh
    // Form_Pant_TF keeps the board frame inside a main frame that closes the board on a click;
    // Form_Pant_TF2 keeps it on the window, which closes on a click around it.
    bool conMarcoPrincipal;
    // Form_Pant_TF2 opens a new central connection when the session asks for it
    // (`Grupo_conx_tf`), and after a failed refresh.
    bool reconecta;
    QColor ventanaDiseno;
    QColor marco;            // the board frame
    QColor textoTitulo;
    QColor textoCarrera;
    QColor estadoAbierta;    // the sale-status label while the sale is open
    QColor fondoNumeros;     // invalid: the system's window colours
    QColor textoNumeros;
    bool precioFondoAmarillo; // each refresh paints the prices on yellow
    QColor fondoRetirado;
    int izquierdaNumero;     // twips
    int izquierdaNombre;
    int anchoNombre;
    int anchoRetirado;       // the overlay, widened over the name and the price
    QColor textoTotal;       // "TOTAL A PAGAR:"
    double puntosTotal;
    double puntosCajaTotal;

    static const DisenoPantallaTF &tablas();   // Form_Pant_TF
    static const DisenoPantallaTF &juegoTF();  // Form_Pant_TF2
};

// Form_Pant_TF ("TABLAS") and Form_Pant_TF2 ("JUEGO TABLA FIJA"): the Tabla Fija board of the
// current race that faces the punters: every horse with the price of one table, the withdrawn
// horses, the amount paid for a winning table and, while the sale is closed, the message to
// the public under a blinking title. It refreshes every 5 s and writes nothing.
class Form_Pant_TF : public Formulario
{
    Q_OBJECT

public:
    explicit Form_Pant_TF(const DisenoPantallaTF &diseno, QWidget *parent = nullptr);

    // Cuadrar: one refresh.
    void Cuadrar();
    // LIMPIAR: empties the 14 rows.
    void LIMPIAR();
    // The palette colour the blinking title takes for a number from 0 to 15.
    static QColor colorPaleta(int n);

    QFrame *Frame_principal = nullptr; // Form_Pant_TF only
    QFrame *Frame_CAB = nullptr;
    QLabel *Label_Barner = nullptr;
    QLabel *Label_Carrera = nullptr;
    QLabel *Label_estado = nullptr;
    QList<QLabel *> Label_numero;
    QList<QLabel *> Label_caballos;
    QList<QLabel *> Text_Puesto;
    QList<QLabel *> Text_ETI_RET;
    QLabel *Label1 = nullptr;
    QLabel *text_total = nullptr;
    QFrame *Frame_Mensaje = nullptr;
    QLabel *Text1 = nullptr;
    QLabel *Text_Mensaje = nullptr;
    Temporizador *Timer1 = nullptr;
    Temporizador *Timer2 = nullptr;

    // The rows' hidden state: the horse's `id_carrera` and whether it is withdrawn.
    const TableroPublico &ultimo() const { return m_ultimo; }

protected:
    void Form_Load() override;
    bool Form_Unload() override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void construir();
    // The board as drawn is scaled to fill `tamano`: every place and size by the window's
    // width and height over the design's, every print by the lesser of both.
    void ajustar(const QSize &tamano);
    // Fits each box's print to its text; `todas` false: only boxes whose text changed since.
    void encajar(bool todas);
    void mostrar(const TableroPublico &t);
    void Timer2_Timer();
    void reconectar(bool conGrupos);
    void cerrarConClic();

    const DisenoPantallaTF &m_diseno;
    TableroPublico m_ultimo;

    // Each control's place (invalid: its panel's layout places it) and print as drawn.
    struct Dibujado
    {
        QPointer<QWidget> control;
        QRect lugar;
        double puntos = 0;
    };
    QList<Dibujado> m_dibujo;
    QSize m_tamanoDiseno;
    double m_escalaX = 1;
};

} // namespace tablafija
