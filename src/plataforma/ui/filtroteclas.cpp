#include "filtroteclas.h"

#include "plataforma/texto1252.h"
#include "plataforma/ui/controles.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

constexpr int Backspace = 8;
constexpr int Enter = 13;

} // namespace

FiltroTeclas::FiltroTeclas(Filtro filtro, QObject *parent)
    : QObject(parent)
    , m_filtro(std::move(filtro))
{}

FiltroTeclas *FiltroTeclas::instalar(QWidget *caja, Filtro filtro)
{
    ValidadorFiltro *v = nullptr;
    if (auto *linea = qobject_cast<QLineEdit *>(caja)) {
        v = new ValidadorFiltro(filtro, linea);
        linea->setValidator(v);
    }
    auto *f = new FiltroTeclas(std::move(filtro), caja);
    f->m_validador = v;
    caja->installEventFilter(f);
    return f;
}

int FiltroTeclas::codigoTecla(const QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Backspace:
        return Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter;
    default:
        break;
    }
    const QString texto = evento->text();
    if (texto.size() != 1 || texto.at(0).category() == QChar::Other_Control)
        return -1;
    return texto1252::codigo(texto.at(0));
}

bool FiltroTeclas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress || m_reenviando || !m_filtro)
        return false;
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const int codigo = codigoTecla(tecla);
    if (codigo < 0)
        return false;
    const int resultado = m_filtro(codigo);
    if (codigo == Backspace || codigo == Enter)
        return false;
    if (resultado <= 0 || resultado > 255) {
        if (m_alRechazar)
            m_alRechazar();
        return true;
    }
    // The key goes on as the filter says, the box's validator told that it was filtered.
    const QScopedValueRollback<bool> tecleado(m_validador ? m_validador->m_tecleado : m_libre,
                                              true);
    if (resultado == codigo) {
        const QScopedValueRollback<bool> guarda(m_reenviando, true);
        QCoreApplication::sendEvent(objeto, evento);
        return true;
    }

    // Type the filter's character in place of the one pressed.
    int clave = Qt::Key_unknown;
    QString texto;
    if (resultado == Backspace) {
        clave = Qt::Key_Backspace;
        texto = QStringLiteral("\b");
    } else if (resultado == Enter) {
        clave = Qt::Key_Return;
        texto = QStringLiteral("\r");
    } else {
        const QChar c = texto1252::caracter(resultado);
        texto = QString(c);
        clave = c.toUpper().unicode();
    }
    QKeyEvent reemplazo(QEvent::KeyPress, clave, tecla->modifiers(), texto,
                        tecla->isAutoRepeat());
    const QScopedValueRollback<bool> guarda(m_reenviando, true);
    QCoreApplication::sendEvent(objeto, &reemplazo);
    return true;
}

void FiltroTeclas::setAlRechazar(std::function<void()> accion)
{
    m_alRechazar = accion;
    if (m_validador)
        m_validador->m_alRechazar = std::move(accion);
}

ValidadorFiltro::ValidadorFiltro(FiltroTeclas::Filtro filtro, QLineEdit *caja)
    : QValidator(caja)
    , m_filtro(std::move(filtro))
    , m_anterior(caja->text())
{
    // The box's text before each edit (the validator sees the edited text only).
    connect(caja, &QLineEdit::textChanged, this, [this](const QString &t) { m_anterior = t; });
}

QString ValidadorFiltro::filtrar(const QString &texto, const FiltroTeclas::Filtro &filtro,
                                 int *posicion)
{
    QString r;
    r.reserve(texto.size());
    int nuevaPosicion = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        QChar queda;
        if (c.category() != QChar::Other_Control) {
            if (!filtro) {
                queda = c;
            } else {
                const int codigo = texto1252::codigo(c);
                const int resultado = codigo < 0 ? -1 : filtro(codigo);
                if (resultado < 0) // outside the code page: not filtered, as when typed
                    queda = c;
                else if (resultado > 0 && resultado <= 255 && resultado != Backspace
                    && resultado != Enter)
                    queda = texto1252::caracter(resultado);
            }
        }
        if (!queda.isNull()) {
            r += queda;
            if (posicion && i < *posicion)
                ++nuevaPosicion;
        }
    }
    if (posicion)
        *posicion = nuevaPosicion;
    return r;
}

QValidator::State ValidadorFiltro::validate(QString &texto, int &posicion) const
{
    // Only what this edit inserts is filtered: the part between what it kept of the box's
    // text before and after. A typed key went through the key filter already.
    const QString &antes = m_anterior;
    const qsizetype minimo = qMin(antes.size(), texto.size());
    qsizetype prefijo = 0;
    while (prefijo < minimo && antes.at(prefijo) == texto.at(prefijo))
        ++prefijo;
    qsizetype sufijo = 0;
    while (sufijo < minimo - prefijo
           && antes.at(antes.size() - 1 - sufijo) == texto.at(texto.size() - 1 - sufijo))
        ++sufijo;
    const qsizetype largo = texto.size() - prefijo - sufijo;
    if (largo <= 0)
        return Acceptable;
    int dentro = int(qBound<qsizetype>(0, posicion - prefijo, largo));
    const QString insertado = texto.mid(prefijo, largo);
    // The user edits the focused box; text that code sets elsewhere only loses its control
    // characters.
    const auto *caja = qobject_cast<const QLineEdit *>(parent());
    const bool usuario = caja && caja->hasFocus();
    QString filtrado = filtrar(insertado,
                               m_tecleado || !usuario ? FiltroTeclas::Filtro() : m_filtro,
                               &dentro);
    // Control characters always go; another character the filter discards refuses the paste.
    if (m_alRechazar && usuario && !m_tecleado
        && filtrado.size() != filtrar(insertado, FiltroTeclas::Filtro()).size()) {
        // Nothing of a paste that the box cannot hold whole.
        m_alRechazar();
        return Invalid;
    }
    // The box's maximum length stops what the user brings in; what code sets stays whole.
    const auto *limitada = qobject_cast<const TextBox *>(caja);
    if (limitada && limitada->tomarEdicionDelUsuario() && limitada->maxLength() > 0) {
        const qsizetype cabe = qMax<qsizetype>(0, limitada->maxLength() - prefijo - sufijo);
        if (filtrado.size() > cabe) {
            filtrado.truncate(cabe);
            dentro = int(qMin<qsizetype>(dentro, cabe));
        }
    }
    if (filtrado.size() != insertado.size() || filtrado != insertado) {
        if (posicion >= prefijo + largo)
            posicion -= int(largo - filtrado.size());
        else if (posicion > prefijo)
            posicion = int(prefijo) + dentro;
        texto = texto.left(prefijo) + filtrado + texto.right(sufijo);
    }
    return Acceptable;
}
