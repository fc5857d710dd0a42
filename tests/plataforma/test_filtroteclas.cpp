#include "plataforma/ui/filtroteclas.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

void pulsar(QWidget &w, int tecla, const QString &texto = {})
{
    QKeyEvent presion(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(&w, &presion);
    QKeyEvent suelta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(&w, &suelta);
}

// Types each character as a key press carrying it.
void teclear(QWidget &w, const QString &texto)
{
    for (const QChar c : texto)
        pulsar(w, c.toUpper().unicode(), QString(c));
}

TEST(FiltroTeclas, AplicaElFiltroAlTeclear)
{
    const struct {
        const char *nombre;
        std::function<int(int)> filtro;
        QString tecleado;
        QString esperado;
    } casos[] = {
        {"solo digitos", [](int k) { return k >= '0' && k <= '9' ? k : 0; },
         QStringLiteral("a1b2.3"), QStringLiteral("123")},
        {"mayusculas", [](int k) { return k == 241 ? 209 : (k >= 'a' && k <= 'z' ? k - 32 : k); },
         QStringLiteral("año 5"), QStringLiteral("AÑO 5")},
        {"punto por coma", [](int k) { return k == '.' ? ',' : k; },
         QStringLiteral("12.5"), QStringLiteral("12,5")},
        {"euro por codigo", [](int k) { return k == 128 ? '$' : k; },
         QStringLiteral("5€"), QStringLiteral("5$")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        QLineEdit caja;
        FiltroTeclas::instalar(&caja, c.filtro);
        teclear(caja, c.tecleado);
        EXPECT_EQ(caja.text(), c.esperado);
    }
}

TEST(FiltroTeclas, RecibeCodigosDeLaPagina)
{
    QLineEdit caja;
    QList<int> recibidos;
    FiltroTeclas::instalar(&caja, [&recibidos](int k) {
        recibidos.append(k);
        return k;
    });
    teclear(caja, QStringLiteral("aÑ€ "));
    pulsar(caja, Qt::Key_Backspace, QStringLiteral("\b"));
    pulsar(caja, Qt::Key_Return, QStringLiteral("\r"));
    pulsar(caja, Qt::Key_Enter, QStringLiteral("\r"));
    // Keys that type nothing are not filtered.
    pulsar(caja, Qt::Key_Left);
    pulsar(caja, Qt::Key_F2);
    EXPECT_EQ(recibidos, QList<int>({'a', 209, 128, ' ', 8, 13, 13}));
    // A character outside the code page is not filtered either.
    teclear(caja, QStringLiteral("Ω"));
    EXPECT_EQ(recibidos.size(), 7);
}

TEST(FiltroTeclas, EnterYBorrarSiemprePasan)
{
    QLineEdit caja;
    caja.setText(QStringLiteral("123"));
    caja.setCursorPosition(3);
    FiltroTeclas::instalar(&caja, [](int) { return 0; });
    QSignalSpy enter(&caja, &QLineEdit::returnPressed);

    teclear(caja, QStringLiteral("45"));
    EXPECT_EQ(caja.text(), QStringLiteral("123"));
    pulsar(caja, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(caja.text(), QStringLiteral("12"));
    pulsar(caja, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(enter.count(), 1);
    // Cursor keys keep working.
    pulsar(caja, Qt::Key_Home);
    EXPECT_EQ(caja.cursorPosition(), 0);
}

TEST(FiltroTeclas, ElReemplazoLlegaALosDemasManejadores)
{
    QLineEdit caja;
    FiltroTeclas::instalar(&caja, [](int k) { return k == 'a' ? 'B' : k; });
    QSignalSpy editado(&caja, &QLineEdit::textEdited);
    teclear(caja, QStringLiteral("a"));
    ASSERT_EQ(editado.count(), 1);
    EXPECT_EQ(editado.at(0).at(0).toString(), QStringLiteral("B"));
}

} // namespace
