/*
 * Reads a report definition from a JSON file or from bytes and turns it into a Definicion,
 * checking names, options and templates on the way. cargar handles the file and passes its content
 * to desdeJson, which walks the sections in turn with a Lector that does the type checks.
 * leerColumna and leerPagina build the larger parts. The first problem found throws an
 * ErrorReporte that names the source, so a caller gets either a complete definition or an
 * exception, never a half-filled one.
 */
#include "definicion.h"

#include "plantilla.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageSize>
#include <QRegularExpression>

namespace reportes {
namespace {

// Being noreturn, it lets the readers carry on after a failed check without a return of their own.
[[noreturn]] void fallar(const QString &origen, const QString &motivo)
{
    const QString donde = origen.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(origen);
    // Both texts go in with one arg call, so a "%1" or "%2" inside a path or a reason is not taken
    // for a placeholder.
    throw ErrorReporte(ErrorReporte::Tipo::DefinicionInvalida,
                       QStringLiteral("La definición del reporte no es válida%1: %2")
                           .arg(donde, motivo));
}

// Accepts ASCII letters, digits and underscores, not starting with a digit: "monto_2" passes,
// while "2monto", "t.monto" and an empty text fail.
bool esIdentificador(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// Carries the source name so that each error can mention it. Its methods return a checked value or
// throw, so their callers need no error handling.
struct Lector
{
    QString origen;

    [[noreturn]] void invalida(const QString &motivo) const { fallar(origen, motivo); }

    QString texto(const QJsonObject &o, const char *clave, bool obligatorio = false) const
    {
        const QJsonValue v = o.value(QLatin1String(clave));
        // An explicit null counts as missing. An empty text does not: it satisfies obligatorio,
        // and a caller that needs content must check further.
        if (v.isUndefined() || v.isNull()) {
            if (obligatorio)
                fallar(origen, QStringLiteral("falta \"%1\"").arg(QLatin1String(clave)));
            return {};
        }
        if (!v.isString())
            fallar(origen, QStringLiteral("\"%1\" debe ser un texto").arg(QLatin1String(clave)));
        return v.toString();
    }

    QString campo(const QJsonObject &o, const char *clave = "campo") const
    {
        // The field name is mandatory, and an empty one fails the identifier check below.
        const QString c = texto(o, clave, true);
        if (!esIdentificador(c))
            fallar(origen, QStringLiteral("\"%1\" no es un nombre de campo").arg(c));
        return c;
    }

    // Returns the text unchanged; the point is to reject a bad template while loading instead of
    // when the report is produced.
    QString plantilla(const QString &t) const
    {
        QString error;
        if (!Plantilla::validar(t, &error))
            fallar(origen, error);
        return t;
    }

    QStringList textos(const QJsonObject &o, const char *clave) const
    {
        const QJsonValue v = o.value(QLatin1String(clave));
        // Only an absent key gives an empty list; an explicit null is refused as not being a list.
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            fallar(origen, QStringLiteral("\"%1\" debe ser una lista").arg(QLatin1String(clave)));
        QStringList l;
        for (const QJsonValue &e : v.toArray()) {
            if (!e.isString())
                fallar(origen, QStringLiteral("\"%1\" debe tener textos")
                                     .arg(QLatin1String(clave)));
            // Each entry is a template too, so one bad entry rejects the whole definition.
            l << plantilla(e.toString());
        }
        return l;
    }

    // Checks only that the value is a list; the caller checks each element, with objeto() or in
    // its own way.
    QJsonArray lista(const QJsonObject &o, const char *clave) const
    {
        const QJsonValue v = o.value(QLatin1String(clave));
        if (v.isUndefined())
            return {};
        if (!v.isArray())
            fallar(origen, QStringLiteral("\"%1\" debe ser una lista").arg(QLatin1String(clave)));
        return v.toArray();
    }

    QJsonObject objeto(const QJsonValue &v, const char *de) const
    {
        if (!v.isObject())
            fallar(origen, QStringLiteral("cada elemento de \"%1\" debe ser un objeto")
                                 .arg(QLatin1String(de)));
        return v.toObject();
    }
};

// Maps a JSON value to a database value: booleans become 1 or 0, and null, lists and objects
// become a null value.
odbc::Valor valorJson(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return odbc::Valor(v.toBool() ? 1 : 0);
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // JSON does not tell integers from decimals, so a whole number is recognised by surviving
        // the round trip through qint64: 5 and 5.0 give the integer 5, while 2.5 goes on as a
        // Decimal.
        if (d == double(qint64(d)))
            return odbc::Valor(qint64(d));
        return odbc::Valor(Decimal::desdeDouble(d));
    }
    case QJsonValue::String:
        return odbc::Valor(v.toString());
    default:
        return {};
    }
}

// The format is read before the alignment because the default alignment depends on it. Keys left
// out keep the defaults of Columna.
Columna leerColumna(const Lector &l, const QJsonObject &o)
{
    Columna c;
    c.campo = l.campo(o);
    c.titulo = l.texto(o, "titulo");
    const QString formato = l.texto(o, "formato");
    if (!formato.isEmpty() && !formatoPorNombre(formato, c.formato))
        l.invalida(QStringLiteral("formato desconocido \"%1\"").arg(formato));
    if (o.contains(QLatin1String("decimales"))) {
        // A value that is not a whole number, such as 2.5 or a text, yields -1 and so fails the
        // range check below.
        c.decimales = o.value(QLatin1String("decimales")).toInt(-1);
        if (c.decimales < 0 || c.decimales > 4)
            l.invalida(QStringLiteral("\"decimales\" va de 0 a 4"));
    }
    if (o.contains(QLatin1String("ancho"))) {
        // A width that is not a number reads as 0 and is refused like a zero one.
        c.ancho = o.value(QLatin1String("ancho")).toDouble(0);
        if (c.ancho <= 0)
            l.invalida(QStringLiteral("\"ancho\" debe ser mayor que cero"));
    }
    // Default by format: text to the left, dates and times centred, the numeric formats to the
    // right. An explicit "alineacion" below overrides it.
    switch (c.formato) {
    case Formato::Texto:
        c.alineacion = Qt::AlignLeft;
        break;
    case Formato::Fecha:
    case Formato::Hora:
        c.alineacion = Qt::AlignHCenter;
        break;
    default:
        c.alineacion = Qt::AlignRight;
    }
    const QString alineacion = l.texto(o, "alineacion");
    if (alineacion == QLatin1String("izquierda"))
        c.alineacion = Qt::AlignLeft;
    else if (alineacion == QLatin1String("derecha"))
        c.alineacion = Qt::AlignRight;
    else if (alineacion == QLatin1String("centro"))
        c.alineacion = Qt::AlignHCenter;
    else if (!alineacion.isEmpty())
        l.invalida(QStringLiteral("alineación desconocida \"%1\"").arg(alineacion));
    const QString total = l.texto(o, "total");
    if (total == QLatin1String("suma"))
        c.total = Total::Suma;
    else if (total == QLatin1String("cuenta"))
        c.total = Total::Cuenta;
    else if (!total.isEmpty())
        l.invalida(QStringLiteral("total desconocido \"%1\"").arg(total));
    // These two flags are lenient: anything but a JSON true counts as false, with no error.
    c.ocultarSiCero = o.value(QLatin1String("ocultarSiCero")).toBool(false);
    c.ajustar = o.value(QLatin1String("ajustar")).toBool(false);
    const QJsonValue valores = o.value(QLatin1String("valores"));
    if (!valores.isUndefined()) {
        if (!valores.isObject())
            l.invalida(QStringLiteral("\"valores\" debe ser un objeto"));
        const QJsonObject m = valores.toObject();
        // Keys are copied as they are; an entry whose value is not a text is stored with an empty
        // text.
        for (auto it = m.begin(); it != m.end(); ++it)
            c.valores.insert(it.key(), it.value().toString());
    }
    return c;
}

// Fills the sheet from "pagina", with letter size and portrait when not given. letra is written
// only if the key is present, so the caller's value stands otherwise.
QPageLayout leerPagina(const Lector &l, const QJsonObject &o, double &letra)
{
    QPageSize tamano(QPageSize::Letter);
    const QString t = l.texto(o, "tamano");
    if (t == QLatin1String("a4"))
        tamano = QPageSize(QPageSize::A4);
    else if (t == QLatin1String("oficio"))
        tamano = QPageSize(QPageSize::Legal);
    else if (!t.isEmpty() && t != QLatin1String("carta"))
        l.invalida(QStringLiteral("tamaño de página desconocido \"%1\"").arg(t));
    auto orientacion = QPageLayout::Portrait;
    const QString g = l.texto(o, "orientacion");
    if (g == QLatin1String("horizontal"))
        orientacion = QPageLayout::Landscape;
    else if (!g.isEmpty() && g != QLatin1String("vertical"))
        l.invalida(QStringLiteral("orientación desconocida \"%1\"").arg(g));
    if (o.contains(QLatin1String("letra"))) {
        // A size that is not a number reads as 0 and falls outside the range.
        letra = o.value(QLatin1String("letra")).toDouble(0);
        if (letra < 5 || letra > 14)
            l.invalida(QStringLiteral("\"letra\" va de 5 a 14 puntos"));
    }
    // Half an inch all around.
    return QPageLayout(tamano, orientacion, QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

} // namespace

// Looks up the exact lowercase name. On an unknown one it returns false and leaves formato
// untouched, so a caller can keep its default.
bool formatoPorNombre(const QString &nombre, Formato &formato)
{
    static const QHash<QString, Formato> nombres = {
        {QStringLiteral("texto"), Formato::Texto},     {QStringLiteral("entero"), Formato::Entero},
        {QStringLiteral("numero"), Formato::Numero},   {QStringLiteral("moneda"), Formato::Moneda},
        {QStringLiteral("dolares"), Formato::Dolares}, {QStringLiteral("monto"), Formato::Monto},
        {QStringLiteral("fecha"), Formato::Fecha},     {QStringLiteral("hora"), Formato::Hora},
    };
    const auto it = nombres.constFind(nombre);
    if (it == nombres.constEnd())
        return false;
    formato = *it;
    return true;
}

Definicion Definicion::cargar(const QString &ruta)
{
    // A folder also fails this test. A missing file has its own error type, so callers can tell it
    // from one that exists but cannot be opened or parsed.
    if (!QFileInfo(ruta).isFile()) {
        throw ErrorReporte(ErrorReporte::Tipo::ArchivoNoEncontrado,
                           QStringLiteral("No se encuentra el archivo de reporte %1").arg(ruta));
    }
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        throw ErrorReporte(ErrorReporte::Tipo::DefinicionInvalida,
                           QStringLiteral("No se puede leer el archivo de reporte %1: %2")
                               .arg(ruta, f.errorString()));
    }
    // The path becomes the origin and appears in any later error message.
    return desdeJson(f.readAll(), ruta);
}

Definicion Definicion::desdeJson(const QByteArray &json, const QString &origen)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // A null document means the bytes were not valid JSON, empty input included; the parser's own
    // message gives the reason.
    if (doc.isNull())
        fallar(origen, error.errorString());
    if (!doc.isObject())
        fallar(origen, QStringLiteral("se esperaba un objeto"));
    const QJsonObject o = doc.object();
    const Lector l{origen};

    Definicion d;
    d.origen = origen;
    d.titulo = l.plantilla(l.texto(o, "titulo"));
    d.subtitulos = l.textos(o, "subtitulos");
    d.tabla = l.campo(o, "tabla");
    // The centre field is optional: absent or empty it keeps the default, but a given name must be
    // a valid identifier.
    if (!l.texto(o, "centro").isEmpty())
        d.centro = l.campo(o, "centro");

    const QJsonValue parametros = o.value(QLatin1String("parametros"));
    if (!parametros.isUndefined()) {
        if (!parametros.isObject())
            fallar(origen, QStringLiteral("\"parametros\" debe ser un objeto"));
        const QJsonObject p = parametros.toObject();
        // QJsonObject keeps its keys sorted, so the parameters end up in key order and not in the
        // order of the file.
        for (auto it = p.begin(); it != p.end(); ++it) {
            if (!esIdentificador(it.key()))
                fallar(origen,
                       QStringLiteral("\"%1\" no es un nombre de parámetro").arg(it.key()));
            d.parametros.append({it.key(), valorJson(it.value())});
        }
    }

    for (const QJsonValue &v : l.lista(o, "filtro")) {
        const QJsonObject c = l.objeto(v, "filtro");
        Condicion k;
        k.campo = l.campo(c);
        k.operador = l.texto(c, "op", true);
        // A closed list: any other operator, "like" for example, is rejected here.
        static const QStringList operadores = {QStringLiteral("="), QStringLiteral("<>"),
                                               QStringLiteral("<"), QStringLiteral("<="),
                                               QStringLiteral(">"), QStringLiteral(">=")};
        if (!operadores.contains(k.operador))
            fallar(origen, QStringLiteral("operador desconocido \"%1\"").arg(k.operador));
        // Tests for the key and not its content, so an explicit null is accepted and becomes a
        // null value.
        if (!c.contains(QLatin1String("valor")))
            fallar(origen, QStringLiteral("falta \"valor\" en el filtro"));
        const QJsonValue valor = c.value(QLatin1String("valor"));
        static const QRegularExpression parametro(
            QStringLiteral("^\\{([A-Za-z_][A-Za-z0-9_]*)\\}$"));
        const QRegularExpressionMatch m = parametro.match(valor.toString());
        // A text that is wholly a name in braces refers to a parameter: "{desde}" stores "desde"
        // in parametro. Anything else, such as "desde" or "x{desde}", is a literal value.
        if (valor.isString() && m.hasMatch())
            k.parametro = m.captured(1);
        else
            k.valor = valorJson(valor);
        d.filtro << k;
    }

    for (const QJsonValue &v : l.lista(o, "orden")) {
        // simplified() trims and collapses blanks, so "  fecha   DESC " splits into "fecha" and
        // "DESC". An element that is not a text gives an empty name and fails the check below.
        const QStringList partes = v.toString().simplified().split(u' ');
        Orden orden;
        orden.campo = partes.value(0);
        // compare returns 0 on a match, so two nonzero results mean that the second word is
        // neither "desc" nor "asc", in either case.
        if (!esIdentificador(orden.campo) || partes.size() > 2
            || (partes.size() == 2 && partes[1].compare(QLatin1String("desc"), Qt::CaseInsensitive)
                && partes[1].compare(QLatin1String("asc"), Qt::CaseInsensitive))) {
            fallar(origen, QStringLiteral("orden no válido \"%1\"").arg(v.toString()));
        }
        // A field with no second word sorts ascending.
        orden.descendente = partes.size() == 2
                            && !partes[1].compare(QLatin1String("desc"), Qt::CaseInsensitive);
        d.orden << orden;
    }

    // A missing "pagina" gives an empty object and therefore the default sheet; d.letra goes in by
    // reference to receive the font size.
    d.pagina = leerPagina(l, o.value(QLatin1String("pagina")).toObject(), d.letra);

    // Columns keep the order of the file, and at least one is required.
    for (const QJsonValue &v : l.lista(o, "columnas"))
        d.columnas << leerColumna(l, l.objeto(v, "columnas"));
    if (d.columnas.isEmpty())
        fallar(origen, QStringLiteral("el reporte no tiene columnas"));

    for (const QJsonValue &v : l.lista(o, "grupos")) {
        const QJsonObject g = l.objeto(v, "grupos");
        Grupo grupo;
        // A group needs its field; its title and footer may be left out.
        grupo.campo = l.campo(g);
        grupo.titulo = l.plantilla(l.texto(g, "titulo"));
        grupo.pie = l.plantilla(l.texto(g, "pie"));
        d.grupos << grupo;
    }

    d.totalGeneral = l.plantilla(l.texto(o, "totalGeneral"));
    d.resumen = l.textos(o, "resumen");
    return d;
}

} // namespace reportes
