#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QScreen;
class QWidget;

// The layout check every screen passes: shown as the user sees it, each visible label,
// button, check box, list heading, list column, group title and list box shows its whole
// text, and the window is as wide as its caption; no control lies outside its parent; no
// control or frame covers another control's text, wherever in the window the two lie; a
// panel shown on demand over the screen may cover it, and then paints its own background; no
// button is blank (neither text nor picture); a picture the user clicks shows its icon, not a
// sign or a word in its place nor an empty box; every caption, and what a box, list box, button,
// menu bar or a cell of a table or list shows, stands out from the colour behind it, a style
// sheet's colours and a cell's own colours too; every
// character of a caption or a picture's text is one that the control's font, or a font
// the system falls back to, can draw; and the window fits the screen it is made for.
namespace diseno {

// The smallest screen the windows are made for, and the one of the small auction board.
inline constexpr QSize kPantalla(1024, 768);
inline constexpr QSize kPantallaPequena(800, 600);

struct Falla
{
    QString control; // the control's path of names from the window: "Frame1/Label3"
    QString texto;   // the text that does not show whole, when the fault is about a text
    QString motivo;  // what is wrong, in a few words

    bool operator==(const Falla &) const = default;
};

// The screens' font: the family of the setting fuentes/pantalla at the size the windows are
// drawn for (8 points, the system font of the old screens). The program sets it at start.
void usarFuentePantalla();

// Where the room the layout gives is fixed and the text is not: the control's font (for a
// tab widget, its tabs') goes down a point at a time, to 6 points at least, until its text
// fits, each time the control is shown or resized.
void ajustarAlAncho(QWidget *control);

// The buttons in the container may narrow down to their own text (the style otherwise keeps
// them at a wide minimum that crowds the lists beside them out of a narrow row).
void botonesAlTexto(QWidget *contenedor);

// A container that cuts its contents on purpose (a panel folded to an edge): the controls
// beyond its edge are not reported.
void permitirRecorte(QWidget *contenedor);
bool permiteRecorte(const QWidget *contenedor);

// A panel the screen shows on demand over its controls (a payment panel, a result panel): it
// may cover them while it shows, painting its own background.
void marcarEmergente(QWidget *panel);
bool esEmergente(const QWidget *panel);

// A picture the user clicks as a button (a label): it shows its icon. ponerDibujo marks the
// pictures it draws; a label that acts on a click and shows only signs is taken for one too.
void marcarDibujo(QWidget *imagen);

// How far apart two colours stand, as 1 (the same) to 21 (black and white): the ratio of their
// relative luminances, each plus 0.05. A caption needs kContrasteMinimo against its background.
double contraste(const QColor &a, const QColor &b);
inline constexpr double kContrasteMinimo = 3;

// The text the window system shows in the window's title bar: its caption, followed by the
// program's display name where the program sets one.
QString textoDeLaBarra(const QWidget *ventana);

// How wide the window must be for its title bar to show its whole text beside the icon and
// the buttons, with room for the window system's own font and for a title centred between
// them.
int anchoDelTitulo(const QWidget *ventana);

// The rules by which what a screen shows fits it, also after the program or the user fills it:
// every list (a table or tree view with headings) grows its columns to the widest of the cells
// it shows whenever its rows change, never below the width they have; every list box's open
// list is at least as wide as its widest entry. `seguirContenido` applies them to one control
// (a view or a list box; any other control is left alone); `reglasDeContenido` to every such
// control of the application, made now or later (the form layer turns it on when it first
// shows a screen).
void seguirContenido(QWidget *control);
void reglasDeContenido();

// The frame the window system draws around a window (title bar and borders): known once it
// has framed the window; until then, the frame of another window of the program it framed, or
// failing that an estimate from the style's title bar.
QMargins marcoDeLaVentana(const QWidget *ventana);

// Where a window whose inside is `ventana`, framed by `marco`, shows whole on the free area
// `libre`: shrunk where larger, never below `minimo`, and moved the least that keeps its frame
// inside (to the area's top left corner where it is still larger). Returns its inside.
QRect lugarEnPantalla(const QRect &ventana, const QMargins &marco, const QRect &libre,
                      const QSize &minimo);

// The window placed by lugarEnPantalla on the free area of `pantalla` (by default its own
// screen), with its frame as marcoDeLaVentana gives it. A window nobody placed yet is left to
// the window system to place (only shrunk when larger); a maximised one is left alone.
void dentroDeLaPantalla(QWidget *ventana, QScreen *pantalla = nullptr);

// The window opens inside the free area of `pantalla` (by default the screen of the window it
// belongs to, or its own): placed by dentroDeLaPantalla now, and kept there while the window
// system frames it and places it, until it is first active with its frame known.
void abrirDentroDeLaPantalla(QWidget *ventana, QScreen *pantalla = nullptr);

// From now on every window of the application (screens, viewers, message boxes, dialogs)
// opens inside the free area of the screen it opens on, by abrirDentroDeLaPantalla as it
// shows.
void ventanasDentroDeLaPantalla();

// How wide a message box must be for its title bar to show its whole text: at least that of
// anchoDelTitulo, set on the box before it shows.
void anchoDeCaja(QWidget *caja);

// Checks the window (and every shown control in it) as it is now. The window should be shown.
QList<Falla> revisar(QWidget *ventana, QSize pantalla = kPantalla);

// One line per fault, naming the window: "Form_X: Frame1/Label3 \"TOTAL\": texto cortado".
QString describir(const QString &pantalla, const QList<Falla> &fallas);

} // namespace diseno
