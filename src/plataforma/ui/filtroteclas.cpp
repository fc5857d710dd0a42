#include "filtroteclas.h"

#include "plataforma/texto1252.h"

#include <QCoreApplication>
#include <QKeyEvent>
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
    auto *f = new FiltroTeclas(std::move(filtro), caja);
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
    if (codigo == Backspace || codigo == Enter || resultado == codigo)
        return false;
    if (resultado <= 0 || resultado > 255)
        return true;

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
