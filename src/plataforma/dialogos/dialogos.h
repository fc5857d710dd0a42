#pragma once

#include <QString>

#include <memory>

// Every message box, input box and file dialog of the program goes through here: real Qt
// dialogs in the program, a scripted double in the tests.
namespace dialogos {

enum class Icono { Ninguno, Informacion, Exclamacion, Critico, Pregunta };
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar, ReintentarCancelar,
                     AbortarReintentarIgnorar };
enum class Respuesta { Aceptar, Cancelar, Si, No, Reintentar, Abortar, Ignorar };
// The button of a message box that Enter presses, in the order the box shows them ("No" of
// Yes/No is the second), or none: then Enter presses nothing and the user picks a button.
// A box of more than one button always states it (a question whose answer Enter gives
// without a thought must be the safe one); `SinIndicar` is only what MsgBox receives when a
// caller forgot, and the box then behaves as `Primero`.
enum class Predeterminado { Primero, Segundo, Tercero, Ninguno, SinIndicar };

// Installs Qt's own Spanish translation (package qt6-translations-l10n) for the texts the
// toolkit draws itself; the boxes of this facade name their buttons in Spanish anyway.
// Returns whether the translation was found. Call once the application exists.
bool instalarTraduccion();

// The caption of a box that has no title of its own.
QString tituloPorDefecto();

class Dialogos
{
public:
    virtual ~Dialogos() = default;

    virtual Respuesta mensaje(const QString &texto, const QString &titulo, Icono icono,
                              Botones botones, Predeterminado predeterminado) = 0;
    // One-line input; `oculto` masks what is typed (codes, passwords). Returns a null
    // text when the user cancels.
    virtual QString entrada(const QString &texto, const QString &titulo,
                            const QString &inicial, bool oculto) = 0;
    // Save-file dialog; `filtro` in the form "Archivos de texto Txt|*.txt".
    // Returns an empty text when the user cancels.
    virtual QString guardarArchivo(const QString &titulo, const QString &filtro,
                                   const QString &inicial) = 0;
};

// The facade in use; by default the real dialogs.
Dialogos &actual();
// Replaces the facade (tests); passing nullptr restores the real dialogs.
void usar(std::unique_ptr<Dialogos> d);

// How many of the boxes below are open now (a box waits for its answer in an event loop of its
// own, where the screen's timers keep firing: a timer that must not act meanwhile asks this).
int abiertos();
// Counts one open box for its lifetime.
class Abierto
{
public:
    Abierto();
    ~Abierto();
    Abierto(const Abierto &) = delete;
    Abierto &operator=(const Abierto &) = delete;
};

// Shorthands used by the screens. A box with more than one button names its default one.
inline Respuesta MsgBox(const QString &texto, Botones botones = Botones::Aceptar,
                        const QString &titulo = {}, Icono icono = Icono::Ninguno,
                        Predeterminado predeterminado = Predeterminado::SinIndicar)
{
    if (botones == Botones::Aceptar && predeterminado == Predeterminado::SinIndicar)
        predeterminado = Predeterminado::Primero;
    const Abierto abierto;
    return actual().mensaje(texto, titulo.isEmpty() ? tituloPorDefecto() : titulo, icono,
                            botones, predeterminado);
}
// A question whose default answer (what Enter gives) is "No": the second button.
constexpr Predeterminado PorDefectoNo = Predeterminado::Segundo;
// A question whose default answer is its first button ("Sí", "Aceptar").
constexpr Predeterminado PorDefectoSi = Predeterminado::Primero;
inline QString InputBox(const QString &texto, const QString &titulo = {},
                        const QString &inicial = {}, bool oculto = false)
{
    const Abierto abierto;
    return actual().entrada(texto, titulo.isEmpty() ? tituloPorDefecto() : titulo, inicial,
                            oculto);
}

// Where a file the user saves is proposed: the user's documents folder, or the home folder
// where there is none.
QString carpetaDelUsuario();

// Converts the filter form "Name|*.ext|Name2|*.ext2" into Qt's.
QString filtroQt(const QString &filtro);

} // namespace dialogos
