#pragma once

#include <QObject>
#include <QValidator>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Applies a key filter to a text box: every typed character is passed to the filter by its
// Windows-1252 code (Backspace 8, Enter 13) before the box sees it. The filter returns the
// code of the character to type instead, or 0 to discard the key. Backspace and Enter always
// reach the box and its handlers, whatever the filter returns. Keys that type nothing
// (arrows, Tab, shortcuts) are not filtered.
class FiltroTeclas : public QObject
{
    Q_OBJECT

public:
    using Filtro = std::function<int(int)>;

    explicit FiltroTeclas(Filtro filtro, QObject *parent = nullptr);

    // Installs a filter on a widget (usually a QLineEdit); the widget owns it.
    static FiltroTeclas *instalar(QWidget *caja, Filtro filtro);

    // The key code a key press delivers to a filter: 8, 13 or the character's code; -1 when
    // the key types no character of the code page.
    static int codigoTecla(const QKeyEvent *evento);

    // Called whenever the filter discards a typed or pasted character; a box given one keeps
    // its text whole when a paste holds a character the filter discards.
    void setAlRechazar(std::function<void()> accion);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    Filtro m_filtro;
    std::function<void()> m_alRechazar;
    bool m_reenviando = false;
    class ValidadorFiltro *m_validador = nullptr;
    bool m_libre = false;
};

// What a text box holds also when text is pasted or dropped into it: control characters are
// taken out, and each other character goes through the box's key filter as if typed
// (replaced or discarded) while the box has the focus; text that code sets into a box without
// the focus only loses its control characters. In a TextBox with a maximum length, what the
// user types or pastes fills it up to that length and no further; text that code sets is
// never cut.
class ValidadorFiltro : public QValidator
{
    Q_OBJECT

public:
    ValidadorFiltro(FiltroTeclas::Filtro filtro, QLineEdit *caja);
    State validate(QString &texto, int &posicion) const override;
    // The text as the box would hold it.
    static QString filtrar(const QString &texto, const FiltroTeclas::Filtro &filtro,
                           int *posicion = nullptr);

private:
    friend class FiltroTeclas;
    FiltroTeclas::Filtro m_filtro;
    std::function<void()> m_alRechazar;
    bool m_tecleado = false; // a key the key filter let through is being delivered
    QString m_anterior;
};
