// The searches by part of a name (centres, subgroups, client accounts, the horse catalogue)
// find what was typed and nothing wider.
#include "clientes_prueba.h"

#include "admin/carreras.h"
#include "admin/clientes.h"
#include "admin/hipicos.h"

#include <functional>

namespace {

// The column `campo` of a listing, sorted.
QStringList columna(const registro::Tabla &t, const QString &campo)
{
    qsizetype i = 0;
    // With an unknown campo, i stops at the column count and value(i) gives an empty string per
    // row, so the comparison fails instead of reading out of range.
    while (i < t.columnas.size() && t.columnas[i].campo != campo)
        ++i;
    QStringList valores;
    for (const QStringList &f : t.filas)
        valores << f.value(i);
    // Sorted so that the expected lists do not depend on the order the query returns.
    valores.sort();
    return valores;
}

} // namespace

// Names that differ only where a pattern character would match something else: "%" and "_"
// typed are plain characters, and so are the escapes "\" and "!".
TEST_F(ClientesPrueba, TypedPatternCharactersMatchOnlyThemselves)
{
    // Names go in pairs, the second being what a loose pattern would also catch: as a wildcard,
    // the "_" of "s_P" would match the X of "LosXPinos" too.
    const QStringList nombres{QStringLiteral("100% Pura Sangre"), QStringLiteral("1000 Pura Sangre"),
                              QStringLiteral("Los_Pinos"),        QStringLiteral("LosXPinos"),
                              QStringLiteral("Barra\\Uno"),       QStringLiteral("BarraUno"),
                              QStringLiteral("Hola!Centro"),      QStringLiteral("Hola Centro")};
    for (qsizetype i = 0; i < nombres.size(); ++i) {
        // One code, B0 to B7, serves as both centre and subgroup, and the same name goes into all
        // four catalogues, so one expected list fits every search.
        const QString codigo = QStringLiteral("B%1").arg(i);
        cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch, subgrupo) VALUES (?, ?, ?)"),
                     {codigo, nombres[i], codigo});
        cn->ejecutar(QStringLiteral("INSERT INTO subgrupos (subgrupo, nombre) VALUES (?, ?)"),
                     {codigo, nombres[i]});
        cliente(nombres[i], QStringLiteral("CH1"), 7);
        cn->ejecutar(QStringLiteral("INSERT INTO caballos (nombre) VALUES (?)"), {nombres[i]});
    }

    using Busqueda = std::function<QStringList(const QString &)>;
    // Each entry reduces a search with its own result type to a sorted list of names, so the loop
    // below can treat them alike.
    const std::vector<std::pair<const char *, Busqueda>> busquedas{
        {"hipicos::buscar",
         [&](const QString &t) { return columna(hipicos::buscar(*cn, t), QStringLiteral("ch")); }},
        {"hipicos::buscarSubgrupo",
         [&](const QString &t) {
             return columna(hipicos::buscarSubgrupo(*cn, t), QStringLiteral("ch"));
         }},
        {"Clientes::buscar",
         [&](const QString &t) {
             // CH1 and 7 repeat the values given to cliente above; keep the two in step.
             admin::Clientes c(*cn, {QStringLiteral("Administrador"), QStringLiteral("CH1"), 7});
             QStringList n;
             // The name is read by position, as the second field of each row.
             for (const auto &f : c.buscar(t).filas)
                 n << f[1].aTexto();
             n.sort();
             return n;
         }},
        {"carreras::buscarNombres",
         [&](const QString &t) {
             QStringList n = admin::carreras::buscarNombres(*cn, t);
             n.sort();
             return n;
         }},
    };
    // The lists are compared whole and in order, so they must be written sorted: "100%" precedes
    // "1000" because "%" (0x25) sorts before "0" (0x30). No other row of the fixture may contain
    // these texts. "!%" expects nothing, since no name holds that pair; read as an escaped "%", it
    // would find "100% Pura Sangre".
    const struct
    {
        const char *texto;
        QStringList esperados;
    } casos[] = {
        {"100%", {QStringLiteral("100% Pura Sangre")}},
        {"%", {QStringLiteral("100% Pura Sangre")}},
        {"s_P", {QStringLiteral("Los_Pinos")}},
        {"_", {QStringLiteral("Los_Pinos")}},
        {"a\\U", {QStringLiteral("Barra\\Uno")}},
        {"\\", {QStringLiteral("Barra\\Uno")}},
        {"!C", {QStringLiteral("Hola!Centro")}},
        {"!%", {}},
        // Plain text still finds every name that holds it.
        {"Pura", {QStringLiteral("100% Pura Sangre"), QStringLiteral("1000 Pura Sangre")}},
    };
    for (const auto &[nombre, buscar] : busquedas) {
        for (const auto &c : casos) {
            // A mismatch does not stop the loops, so one run reports every failing pair of search
            // and text.
            EXPECT_EQ(buscar(QString::fromUtf8(c.texto)), c.esperados)
                << nombre << " '" << c.texto << "'";
        }
    }
}
