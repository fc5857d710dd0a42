/*
 * Finds, checks and fills the placeholders in report texts. One pattern serves all three
 * functions, so what validar accepts is what nombres and aplicar later recognise. aplicar knows
 * nothing of parameters or rows: it asks the resolver for each value.
 */
#include "plantilla.h"

#include <QRegularExpression>

namespace reportes::Plantilla {
namespace {

// In "{pote:monto}" capture 1 is "pote" and capture 2 is "monto"; without a colon capture 2 is not
// set.
const QRegularExpression &marca()
{
    static const QRegularExpression re(
        QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)(?::([a-z]+))?\\}"));
    return re;
}

} // namespace

bool validar(const QString &texto, QString *error)
{
    qsizetype desde = 0;
    for (;;) {
        const qsizetype llave = texto.indexOf(u'{', desde);
        if (llave < 0)
            return true;
        // The match must begin at this very brace. In "{x {ch}" a free search would skip the first
        // brace and accept the text because of the second.
        const QRegularExpressionMatch m = marca().match(
            texto, llave, QRegularExpression::NormalMatch,
            QRegularExpression::AnchorAtOffsetMatchOption);
        Formato f;
        if (!m.hasMatch() || (m.hasCaptured(2) && !formatoPorNombre(m.captured(2), f))) {
            if (error)
                *error = QStringLiteral("marca no válida en \"%1\"").arg(texto);
            return false;
        }
        desde = m.capturedEnd();
    }
}

QStringList nombres(const QString &texto)
{
    QStringList l;
    auto it = marca().globalMatch(texto);
    while (it.hasNext())
        l << it.next().captured(1);
    return l;
}

QString aplicar(const QString &texto, const Resolver &resolver, bool *todasVacias)
{
    QString r;
    bool hubo = false;
    bool vacias = true;
    qsizetype desde = 0;
    auto it = marca().globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The search runs over the original text, so braces inside a filled-in value are not
        // expanded again.
        r += QStringView(texto).mid(desde, m.capturedStart() - desde);
        Formato f = Formato::Texto;
        const bool conFormato = m.hasCaptured(2) && formatoPorNombre(m.captured(2), f);
        const QString valor = resolver(m.captured(1), conFormato ? &f : nullptr);
        hubo = true;
        vacias = vacias && valor.isEmpty();
        r += valor;
        desde = m.capturedEnd();
    }
    r += QStringView(texto).mid(desde);
    // A text without placeholders gives false, so a fixed subtitle is not taken for an empty one.
    if (todasVacias)
        *todasVacias = hubo && vacias;
    return r;
}

} // namespace reportes::Plantilla
