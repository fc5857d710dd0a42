/*
 * Records in `resultados_carreras` whether a race's tickets stand settled, and answers the same
 * question for the Macuare day from `macuares_final` and `macuares_marcas`. `liquidado` holds 1
 * for settled, 2 for settled with tickets left waiting and 0 for taken back, and an empty `grupo`
 * stands for all the centres at once. registrar writes the states, the deshacer functions only
 * lower them to 0, and estado weighs the common row against the centre's own. No function here
 * begins or commits a transaction, so a row lock taken with `bloquear` lasts only as long as the
 * transaction the caller holds open.
 */
#include "core/resultados_carreras.h"

namespace resultados {

namespace {

// The rows of these centres of the race, inserted or set to the state given.
void fijar(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera,
           const QStringList &grupos, int liquidado)
{
    // registrar passes an empty list when all the centres it was given wait; VALUES with no row
    // after it would be a syntax error.
    if (grupos.isEmpty())
        return;
    QStringList filas;
    odbc::Parametros p;
    for (const QString &g : grupos) {
        filas << QStringLiteral("(?, ?, ?, ?, ?)");
        // Five values in the order of the column list, matching the five marks added above: two
        // centres give two groups and ten parameters.
        p.insert(p.end(), {fecha, int(juego), carrera, g, liquidado});
    }
    // The update branch relies on a unique key over date, kind, race and centre. With it a second
    // processing overwrites the centre's state instead of adding a second row.
    cn.ejecutar(QStringLiteral("INSERT INTO resultados_carreras (fecha, juego, carrera, grupo, "
                               "liquidado) VALUES %1 ON DUPLICATE KEY UPDATE "
                               "liquidado = VALUES(liquidado)")
                    .arg(filas.join(QStringLiteral(", "))),
                p);
}

} // namespace

// With centres A, B and C, the common row settled and B waiting, the common row drops to 0, A and
// C get rows with 1, and B gets 2.
void registrar(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera,
               const QStringList &grupos, const QStringList &pendientes)
{
    if (grupos.isEmpty())
        return;
    // Older rows of single centres may keep a 0 or a 2 when the common row is set to 1 here;
    // estado looks at the common row first, so they do not count while it stands.
    if (pendientes.isEmpty()) {
        fijar(cn, juego, fecha, carrera, grupos, 1);
        return;
    }
    // The row of every centre settles them all, so it cannot stand while one waits: it gives
    // way to a row of each centre that it settled and that does not wait now.
    const bool todos = grupos.contains(QString());
    // The query runs only when the caller did not name every centre itself. FOR UPDATE keeps the
    // common row locked until the caller's transaction ends, so no other processing can change it
    // between this read and the update below.
    const bool porTodos =
        todos
        || cn.escalar(QStringLiteral("SELECT liquidado FROM resultados_carreras WHERE fecha = ? "
                                     "AND juego = ? AND carrera = ? AND grupo = '' FOR UPDATE"),
                      {fecha, int(juego), carrera})
                   .aEntero()
               == 1;
    if (porTodos) {
        cn.ejecutar(QStringLiteral("UPDATE resultados_carreras SET liquidado = 0 WHERE fecha = ? "
                                   "AND juego = ? AND carrera = ? AND grupo = ''"),
                    {fecha, int(juego), carrera});
        // The first three values fill the SELECT list and the rest fill NOT IN, in that order.
        // `pendientes` is not empty past the early return above, so the NOT IN list has at least
        // one mark.
        odbc::Parametros p{fecha, int(juego), carrera};
        for (const QString &g : pendientes)
            p.emplace_back(g);
        // Centres outside `grupos` get a row too: they were settled through the common row alone
        // and would otherwise read as waiting once it is 0.
        cn.ejecutar(QStringLiteral("INSERT INTO resultados_carreras (fecha, juego, carrera, "
                                   "grupo, liquidado) SELECT DISTINCT ?, ?, ?, grupo, 1 "
                                   "FROM grupos WHERE grupo <> '' AND grupo NOT IN (%1) "
                                   "ON DUPLICATE KEY UPDATE liquidado = 1")
                        .arg(QStringList(pendientes.size(), QStringLiteral("?"))
                                 .join(QStringLiteral(", "))),
                    p);
    }
    // When every centre was named, the insert from `grupos` has already written the settled ones;
    // here only the centres named one by one remain.
    if (!todos) {
        QStringList liquidados;
        for (const QString &g : grupos) {
            if (!pendientes.contains(g))
                liquidados << g;
        }
        fijar(cn, juego, fecha, carrera, liquidados, 1);
    }
    fijar(cn, juego, fecha, carrera, pendientes, 2);
}

// Lowers the common row and the centres' own rows together. Were the common row left at 1, estado
// would go on answering Liquidada for all of them.
void deshacer(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera)
{
    cn.ejecutar(QStringLiteral("UPDATE resultados_carreras SET liquidado = 0 WHERE fecha = ? "
                               "AND juego = ? AND carrera = ? AND liquidado <> 0"),
                {fecha, int(juego), carrera});
}

bool procesada(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera, bool bloquear)
{
    // Only the presence of a row counts, not its `liquidado`, so a race taken back by deshacer
    // still answers true.
    return !cn.escalar(QStringLiteral("SELECT 1 FROM resultados_carreras WHERE fecha = ? "
                                      "AND juego = ? AND carrera = ? LIMIT 1%1")
                           .arg(bloquear ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                       {fecha, int(juego), carrera})
                .esNulo();
}

Estado estado(odbc::Conexion &cn, Juego juego, const QDate &fecha, int carrera,
              const QString &grupo, bool bloquear)
{
    // The row of every centre settles every centre while it stands settled; otherwise the
    // centre's own row says, and without one the centre waits with every centre.
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT COUNT(*), MAX(grupo = '' AND liquidado = 1), "
                       "MAX(CASE WHEN grupo <> '' THEN liquidado END) FROM resultados_carreras "
                       "WHERE fecha = ? AND juego = ? AND carrera = ? AND grupo IN ('', ?)%1")
            .arg(bloquear ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
        {fecha, int(juego), carrera, grupo});
    // An aggregate without GROUP BY returns one row even when nothing matches, so at(0) exists. A
    // common row at 0 beside the centre's own 2 gives the figures 2, 0 and 2, which end in
    // Parcial.
    const auto &f = r.filas.at(0);
    if (f[0].aEntero() == 0)
        return Estado::SinProcesar;
    if (f[1].aEntero() == 1)
        return Estado::Liquidada;
    // Only the common row was found and it is not settled, as after deshacer on a race processed
    // for all the centres together.
    if (f[2].esNulo())
        return Estado::Espera;
    switch (f[2].aEntero()) {
    case 1:
        return Estado::Liquidada;
    case 2:
        return Estado::Parcial;
    default:
        return Estado::Espera;
    }
}

std::optional<int> macuareFinal(odbc::Conexion &cn, const QDate &fecha, const QString &grupo,
                                bool bloquear)
{
    const odbc::Valor v =
        cn.escalar(QStringLiteral("SELECT liquidado FROM macuares_final WHERE fecha = ? "
                                  "AND grupo = ?%1")
                       .arg(bloquear ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                   {fecha, grupo});
    // No row and a row with 0 must stay apart: the first means no final result, the second one
    // that was taken back.
    if (v.esNulo())
        return std::nullopt;
    return int(v.aEntero());
}

bool macuareEspera(odbc::Conexion &cn, const QDate &fecha, const QString &grupo,
                   bool bloquear)
{
    // An empty optional does not equal 0, so a centre without a final result answers false.
    return macuareFinal(cn, fecha, grupo, bloquear) == 0;
}

bool macuareProcesado(odbc::Conexion &cn, const QDate &fecha, bool bloquear)
{
    return !cn.escalar(QStringLiteral("SELECT 1 FROM macuares_final WHERE fecha = ? LIMIT 1%1")
                           .arg(bloquear ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                       {fecha})
                .esNulo();
}

void deshacerMacuare(odbc::Conexion &cn, const QDate &fecha)
{
    // The rows stay at 0 rather than being deleted, so macuareProcesado keeps answering true and
    // macuareFilasMarcadas keeps ignoring the older marking.
    cn.ejecutar(QStringLiteral("UPDATE macuares_final SET liquidado = 0 WHERE fecha = ? "
                               "AND liquidado <> 0"),
                {fecha});
}

int macuareFilasMarcadas(odbc::Conexion &cn, const QDate &fecha, const QString &grupo,
                         bool bloquear)
{
    // A final result recorded since, or its day opened again, marked every leg.
    return int(cn.escalar(QStringLiteral("SELECT m.filas FROM macuares_marcas m WHERE "
                                         "m.fecha = ? AND m.grupo = ? AND NOT EXISTS (SELECT 1 "
                                         "FROM macuares_final f WHERE f.fecha = m.fecha AND "
                                         "f.grupo = m.grupo)%1")
                              .arg(bloquear ? QStringLiteral(" LOCK IN SHARE MODE") : QString()),
                          {fecha, grupo})
                   .aEntero());
}

int macuarePatasMarcadas(int filas, bool seisPatas)
{
    // Three marked rows cover 3 legs of a seven-leg ticket but 2 of a six-leg one, whose legs
    // start at row 2. With one row marked the six-leg ticket has 0.
    const int siete = qBound(0, filas, 7);
    return seisPatas ? qMax(0, siete - 1) : siete;
}

QString premioMacuare(const QString &importe, const QString &alias)
{
    // The alias goes before `estatus` and `confirmacion` only; `importe` enters as SQL text and
    // must bring its own. "m.premio" with "m" gives IF(m.estatus = 2 OR (m.estatus = 1 AND
    // m.confirmacion = 1), m.premio, 0).
    const QString a = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("IF(%1estatus = 2 OR (%1estatus = 1 AND %1confirmacion = 1), %2, 0)")
        .arg(a, importe);
}

} // namespace resultados
