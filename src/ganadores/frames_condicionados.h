#pragma once

#include "ganadores/condicionados.h"
#include "plataforma/ui/grilla.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QRect>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class ComboBox;
class CommandButton;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class TextBox;

// The conditioned-dividend tab and the lay-off frames that the race administration, the
// centre console and the subgroup desk share. A screen gives its design: its control names
// and texts, where its date comes from, how its centre boxes choose centres and who may
// write; the rules live in Condicionados and Descargas.
namespace ganadores {

// The centres a centre box's text reaches.
struct CentrosElegidos
{
    bool valido = true;               // false: refused, and the user was told why
    std::optional<QStringList> grupos; // nothing: every centre

    static CentrosElegidos rechazo() { return {false, std::nullopt}; }
    static CentrosElegidos todos() { return {true, std::nullopt}; }
    static CentrosElegidos de(QStringList grupos) { return {true, std::move(grupos)}; }
};

// How a screen turns its centre boxes into centres.
struct CentrosMarco
{
    // Fills a centre box when the user moves into it.
    std::function<void(QComboBox *)> llenar;
    // What a box's text reaches (the text is empty on a screen without a centre box). For a
    // new row (`registro`) only a single centre registers.
    std::function<CentrosElegidos(const QString &texto, bool registro)> elegir;
};

// Whether the session's level is one of `niveles`; any other is told it may not act.
bool puedeEscribir(const QStringList &niveles);

struct DisenoCondicionados
{
    const char *tituloRegistro;           // caption of the registration frame
    const char *centroRegistro = nullptr; // its centre box; none: the search's box, if any
    const char *carreraRegistro;
    const char *caballo;
    const char *centroBusqueda = nullptr; // none: the screen's own centre
    const char *rotuloCentro = "Centro Hpico";
    const char *carreraBusqueda;
    const char *rotuloCarreraBusqueda = "Carrera";
    const char *grilla;
    bool aceptarConDibujo = false; // "Registrar" shows a picture, no caption
    Condicionados::Orden orden = Condicionados::Orden::Recientes;
    CentrosMarco centros;
    std::function<QDate()> fecha; // the date of new rows and of the search
    QStringList nivelesQueActuan;
};

// Conditioned dividends registered, listed and withdrawn on a page of a screen.
class Frame_Condicionados : public QObject
{
    Q_OBJECT

public:
    Frame_Condicionados(QWidget *pagina, DisenoCondicionados diseno);

    void Boton_Aceptar_Click(); // "Registrar"
    void Command21_Click();     // "Buscar"
    void Command20_Click();     // "Retirar"

    ComboBox *centroRegistro = nullptr; // null where the screen has none
    ComboBox *carreraRegistro = nullptr;
    ComboBox *caballo = nullptr;
    TextBox *Text1 = nullptr;
    CommandButton *Boton_Aceptar = nullptr;
    CommandButton *Command20 = nullptr;
    ComboBox *centroBusqueda = nullptr; // null where the screen has none
    ComboBox *carreraBusqueda = nullptr;
    CommandButton *Command21 = nullptr;
    GrillaDatos *grilla = nullptr;

private:
    DisenoCondicionados m_d;
};

struct DisenoDescargas
{
    enum class Foco { Cerrar, Primera };

    QRect geometria;              // the frame when it opens, in twips
    bool carreraTecleada = false; // a race box first; otherwise the current race
    const char *rotuloMonto = "Monto en Bsf";
    const char *cerrar = "Command23";
    bool cerrarConTexto = false; // "Cerrar" on the button; otherwise under its picture
    Foco focoTrasRegistro = Foco::Cerrar;
    const char *centro = nullptr; // the list's centre box; none: the user's centre
    const char *buscar = "Command22";
    std::array<GrillaDatos::Columna, 8> columnas;
    bool totalesDelElegido = false; // the listed centre's totals; otherwise the user's centre's
    CentrosMarco centros;
    QStringList nivelesQueActuan;
};

// Lay-offs: the pop-up frame "DESCARGA POR LA VENDE PAGA" that registers them for the
// user's centre, opened by a picture, and the list of a date's lay-offs with their totals.
class Frame_Descargas : public QObject
{
    Q_OBJECT

public:
    // `marco`: the hidden pop-up frame; `abridor`: the picture that opens it; `pagina` and
    // `fecha`: the list's page and its date chooser (already on the page).
    Frame_Descargas(QFrame *marco, QWidget *abridor, QWidget *pagina, QDateEdit *fecha,
                    DisenoDescargas diseno);

    void Image11_Click();
    void Boton_Descarga_Click(); // "Registrar"
    void buscar_Click();         // "Buscar"

    // The race box (only when the race is typed), the horse and the amount, in that order.
    QList<TextBox *> Text_datos_VP;
    TextBox *carrera = nullptr;
    TextBox *caballo = nullptr;
    TextBox *monto = nullptr;
    CommandButton *Boton_Descarga = nullptr;
    CommandButton *cerrar = nullptr;
    ComboBox *centro = nullptr; // null where the screen has none
    CommandButton *buscar = nullptr;
    GrillaDatos *DataGrid3 = nullptr;
    QList<QLabel *> Label_Descargas;

private:
    QFrame *m_marco;
    QDateEdit *m_fecha;
    DisenoDescargas m_d;
};

} // namespace ganadores
