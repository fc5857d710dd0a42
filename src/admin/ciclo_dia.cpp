#include "admin/ciclo_dia.h"

#include "core/codigo_maestro.h"
#include "core/guardias_venta.h"
#include "core/preparado.h"
#include "core/resultados_carreras.h"
#include "core/rutinas.h"
#include "subasta/subasta_casa.h"

#include <algorithm>
#include <iterator>

namespace admin::ciclo_dia {

namespace {

// A kind of ticket the day cycle archives: its live table, its history, the columns the
// history takes from the live table (in the history's order, after its `id`) and its table of
// day totals per centre. The totals are the figures the sales summaries compute for the live
// day: the sales, the prizes paid and the prizes still to pay (each 0 when not above 0), the
// balance being the sales less the prizes paid; a Ganadores ticket's sale is rounded on its
// own, so that the totals of several runs add up to those of all their tickets. The
// expressions read the tickets as `m`, the live rows or the archived ones alike.
//
// A cancelled ticket leaves the live table and its log keeps its number, date and code: the
// kind's log of cancellations (read as `b`), its columns of the number and the code and what
// marks a cancellation there. Codes start with a digit of their kind, so a shared log never
// mixes two kinds up. A Ganadores ticket whose code was written again after its save
// ("Generar Cod Boleto", logged under the code it had) is cancelled under its new code while
// its archived copy (`v`) holds the old one.
struct Archivo
{
    int tipo;
    const char *vivo;
    const char *historico;
    const char *columnas;
    const char *general;
    const char *venta;
    const char *pagados;
    const char *porPagar;
    bool conRemate; // the totals have the auction result `remate` (0 in a new row)
    const char *codigo;
    const char *anulaciones;
    const char *numeroAnulado;
    const char *codigoAnulado;
    const char *anulado;
    const char *codigoCambiado; // the copy's code was replaced since; nullptr: never
    // A prize counts only once paid or confirmed by the final result (Macuare).
    bool premioConfirmado = false;
};

const Archivo kArchivos[] = {
    {1, "ma_principal", "ventas_ganadores",
     "numero, carrera, caballo, ganadores, ch, grupo, hora, fecha, estatus, nu_boleto, cobrado, "
     "fecha_cobro, id_cliente",
     "ventas_ganadores_general",
     "SUM(ROUND((SELECT c.valor_ganador FROM configuracion c "
     "ORDER BY c.id_configuracion LIMIT 1) * m.ganadores, 4))",
     "m.estatus IN (2, 3)", "m.estatus IN (1, 4)", true, "nu_boleto", "bitacora", "numero",
     "nu_boleto", "b.tipo_motivo = 'ANULADO'",
     "EXISTS (SELECT 1 FROM bitacora c WHERE c.numero = v.numero AND c.fecha = v.fecha "
     "AND c.nu_boleto = v.nu_boleto AND c.tipo_motivo = 'CODIGO')"},
    {2, "tablafija", "ventas_tf",
     "numero, carrera, caballo, tablas, monto, ch, grupo, hora, fecha, estatus, nu_boleto, "
     "cobrado, fecha_cobro, cliente",
     "ventas_tf_general", "SUM(m.monto)", "m.estatus IN (2, 3)", "m.estatus IN (1, 4)", false,
     "nu_boleto", "bitacora_tf", "numero", "nu_boleto", "b.tipo_motivo = 'ANULADO'", nullptr},
    {3, "macuares", "ventas_mc",
     "numero, v1, v2, v3, v4, v5, v6, v7, monto, fecha, taquilla, grupo, boleto, veces, estatus, "
     "nombre, combinacion, fecha_cobro, cobrado, confirmacion, hora",
     "ventas_mc_general", "SUM(m.monto)", "m.estatus = 2", "m.estatus = 1", false, "boleto",
     "operaciones_boletos", "id_boleto", "nu_boleto",
     "b.operacion = 'ANULACION' AND b.historial = 0", nullptr, true},
};

QString texto(const char *s)
{
    return QLatin1String(s);
}

// The copied columns of `m` (a live row) and `v` (its archived copy) hold the same values.
QString igual(const Archivo &a)
{
    QStringList partes;
    for (const QString &c : texto(a.columnas).split(QStringLiteral(", ")))
        partes << QStringLiteral("m.%1 <=> v.%1").arg(c);
    return partes.join(QStringLiteral(" AND "));
}

// A kind's history as `alias`, read by date and number. The index is named: right after a day
// was emptied from the history (as deleting an archived day does) the server may still count
// its rows as none and otherwise scan the whole history for every live ticket.
QString porNumero(const Archivo &a, const char *alias)
{
    return QStringLiteral("%1 %2 FORCE INDEX (idx_%1_numero)")
        .arg(texto(a.historico), QLatin1String(alias));
}

// The earliest of the date given and the dates one row of a statement reads (nulls aside).
QDate masTemprana(odbc::Conexion &cn, const QString &sql, QDate desde)
{
    const odbc::Resultado r = cn.consultar(sql);
    for (const odbc::Valor &v : r.filas.at(0)) {
        if (!v.esNulo())
            desde = std::min(desde, v.aFecha());
    }
    return desde;
}

// The earliest date whose cancellations can concern archived tickets: a ticket is cancelled
// while it is live, so it was live at the last save (which recorded the earliest date the
// live tables held then) or is archived by none; and the live table holds the operating
// date's tickets and those of the dates it still keeps. The cancelled ticket may have been the
// last of its day in the live table.
QDate desdeAnulaciones(odbc::Conexion &cn, const Archivo &a, const QDate &operacion)
{
    return masTemprana(cn,
                       QStringLiteral("SELECT (SELECT MIN(fecha) FROM %1), "
                                      "(SELECT desde FROM ciclo_dia_guardado WHERE id = 1)")
                           .arg(texto(a.vivo)),
                       operacion);
}

// The earliest date of a live ticket of any kind, or the operating date when it is earlier.
QDate desdeVivos(odbc::Conexion &cn, const QDate &operacion)
{
    QStringList minimos;
    for (const Archivo &a : kArchivos)
        minimos << QStringLiteral("(SELECT MIN(fecha) FROM %1)").arg(texto(a.vivo));
    return masTemprana(cn, QStringLiteral("SELECT ") + minimos.join(QStringLiteral(", ")),
                       operacion);
}

// The archived copies (`v`) of the tickets cancelled since they were saved: in the log of
// cancellations from the date given on, and no longer live. Takes the date as its parameter.
QString anuladosArchivados(const Archivo &a, const QString &seleccion)
{
    QString mismoCodigo =
        QStringLiteral("v.%1 = b.%2").arg(texto(a.codigo), texto(a.codigoAnulado));
    if (a.codigoCambiado)
        mismoCodigo = QStringLiteral("(%1 OR %2)").arg(mismoCodigo, texto(a.codigoCambiado));
    return QStringLiteral("SELECT %1 FROM %2 b JOIN %3 ON v.fecha = b.fecha "
                          "AND v.numero = b.%4 AND %5 "
                          "WHERE b.fecha >= ? AND %6 AND NOT EXISTS (SELECT 1 FROM %7 m "
                          "WHERE m.numero = v.numero AND m.fecha = v.fecha)")
        .arg(seleccion, texto(a.anulaciones), porNumero(a, "v"), texto(a.numeroAnulado),
             mismoCodigo, texto(a.anulado), texto(a.vivo));
}

// The prizes of the tickets where `condicion` holds. A Macuare ticket's prize counts as its
// payment sees it: a ticket alive again after a leg, once a later final dropped it, keeps
// the prize of the earlier one in its column and owes nothing.
QString sumaPositiva(const Archivo &a, const char *condicion)
{
    const QString cobrado = QStringLiteral("m.cobrado");
    return QStringLiteral("GREATEST(COALESCE(SUM(IF(%1, %2, 0)), 0), 0)")
        .arg(QLatin1String(condicion),
             a.premioConfirmado
                 ? resultados::premioMacuare(cobrado, QStringLiteral("m"))
                 : cobrado);
}

// The session's staging table of day totals, one row per kind, centre and day, with the row
// of the kind's totals table it moves (the first one of that centre and day, the one a
// payment of an archived ticket moves too).
void crearTotalesDia(odbc::Conexion &cn)
{
    cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS totales_dia"));
    cn.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE totales_dia ("
                               "tipo TINYINT NOT NULL, grupo VARCHAR(20) NOT NULL, "
                               "fecha DATE NOT NULL, venta DECIMAL(24,4) NOT NULL, "
                               "premios DECIMAL(24,4) NOT NULL, "
                               "porpagar DECIMAL(24,4) NOT NULL, id_general BIGINT NULL, "
                               "PRIMARY KEY (tipo, grupo, fecha)) ENGINE=InnoDB"));
}

// Stages the totals of the tickets `origen` (a table aliased `m` and its joins) selects where
// `condicion` holds, grouped by centre and day, added (signo 1) or taken away (signo -1).
void sumarTotales(odbc::Conexion &cn, const Archivo &a, const QString &origen,
                  const QString &condicion, const odbc::Parametros &parametros, int signo = 1)
{
    odbc::Parametros p{a.tipo, signo, signo, signo};
    p.insert(p.end(), parametros.begin(), parametros.end());
    cn.ejecutar(QStringLiteral("INSERT INTO totales_dia (tipo, grupo, fecha, venta, premios, "
                               "porpagar) SELECT ?, m.grupo, m.fecha, ? * %1, ? * %2, ? * %3 "
                               "FROM %4 WHERE %5 GROUP BY m.grupo, m.fecha "
                               "ON DUPLICATE KEY UPDATE venta = venta + VALUES(venta), "
                               "premios = premios + VALUES(premios), "
                               "porpagar = porpagar + VALUES(porpagar)")
                    .arg(QLatin1String(a.venta), sumaPositiva(a, a.pagados),
                         sumaPositiva(a, a.porPagar), origen, condicion),
                p);
}

// Moves the first row of each centre and day of a kind's totals table by its staged totals;
// a centre and day without a row gets one. A row that something was taken from and that is
// left with nothing goes.
void aplicarTotales(odbc::Conexion &cn, const Archivo &a)
{
    const QString general = QLatin1String(a.general);
    cn.ejecutar(QStringLiteral("UPDATE totales_dia t SET t.id_general = "
                               "(SELECT MIN(g.id) FROM %1 g WHERE g.grupo = t.grupo "
                               "AND g.fecha = t.fecha) WHERE t.tipo = ?")
                    .arg(general),
                {a.tipo});
    cn.ejecutar(QStringLiteral("UPDATE %1 g JOIN totales_dia t ON t.id_general = g.id "
                               "SET g.venta = g.venta + t.venta, "
                               "g.premios = g.premios + t.premios, "
                               "g.saldo = g.saldo + t.venta - t.premios, "
                               "g.monto_porpagar = g.monto_porpagar + t.porpagar "
                               "WHERE t.tipo = ?")
                    .arg(general),
                {a.tipo});
    cn.ejecutar(QStringLiteral("INSERT INTO %1 (grupo, fecha, venta, premios, saldo, "
                               "monto_porpagar%2) SELECT t.grupo, t.fecha, t.venta, "
                               "t.premios, t.venta - t.premios, t.porpagar%3 "
                               "FROM totales_dia t WHERE t.tipo = ? "
                               "AND t.id_general IS NULL")
                    .arg(general, a.conRemate ? QStringLiteral(", remate") : QString(),
                         a.conRemate ? QStringLiteral(", 0") : QString()),
                {a.tipo});
    cn.ejecutar(QStringLiteral("DELETE g FROM %1 g JOIN totales_dia t "
                               "ON t.id_general = g.id WHERE t.tipo = ? "
                               "AND (t.venta < 0 OR t.premios < 0 OR t.porpagar < 0) "
                               "AND g.venta = 0 AND g.premios = 0 AND g.saldo = 0 "
                               "AND g.monto_porpagar = 0%2")
                    .arg(general, a.conRemate ? QStringLiteral(" AND g.remate = 0")
                                              : QString()),
                {a.tipo});
}

// Records each centre's auction house result of the date in the `remate` of its first
// Ganadores day totals row of that date, the figure the auction sales report computes for the
// operating date from the auction rows and the centre's auction format, so that the day keeps
// it once it is an earlier day. Every save replaces what the last one recorded: a centre whose
// auctions leave nothing now (or that holds none) gets 0, and its row goes when it held only
// that result; a centre with a result and no row yet gets one with no sales. Runs after the
// Ganadores totals of the save have moved, in its transaction.
void guardarRemates(odbc::Conexion &cn, const QDate &fecha)
{
    subasta::PedidoSubasta pedido;
    pedido.desde = fecha;
    pedido.hasta = fecha;
    const odbc::Resultado centros = cn.consultar(
        QStringLiteral("SELECT g.grupo, g.subastas, g.redondear FROM grupos g WHERE g.grupo IN "
                       "(SELECT r.ch FROM carreras_remate r WHERE r.fecha = ?)"),
        {fecha});
    for (const auto &f : centros.filas)
        pedido.centros.insert(f[0].aTexto(), {int(f[1].aEntero()), f[2].aEntero() == 1});
    const subasta::ResultadosSubasta casa = subasta::CalcularSubasta(cn, pedido);

    cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS remates_dia"));
    cn.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE remates_dia ("
                               "grupo VARCHAR(20) NOT NULL, remate DECIMAL(18,4) NOT NULL, "
                               "id_general BIGINT NULL, PRIMARY KEY (grupo)) ENGINE=InnoDB"));
    std::vector<preparado::Fila> filas;
    for (auto it = casa.cbegin(); it != casa.cend(); ++it) {
        if (it.value() != Decimal())
            filas.push_back({it.key().first, it.value()});
    }
    preparado::insertar(cn, QStringLiteral("remates_dia"),
                        {QStringLiteral("grupo"), QStringLiteral("remate")}, filas);
    cn.ejecutar(QStringLiteral("UPDATE remates_dia t SET t.id_general = "
                               "(SELECT MIN(g.id) FROM ventas_ganadores_general g "
                               "WHERE g.grupo = t.grupo AND g.fecha = ?)"),
                {fecha});
    // The date's rows whose result changes (only the first row of a centre holds one).
    const QString filasDia = QStringLiteral(
        "ventas_ganadores_general g LEFT JOIN remates_dia t ON t.id_general = g.id");
    const QString cambia =
        QStringLiteral("g.fecha = ? AND g.remate <> COALESCE(t.remate, 0)");
    cn.ejecutar(QStringLiteral("DELETE g FROM %1 WHERE %2 AND t.grupo IS NULL AND g.venta = 0 "
                               "AND g.premios = 0 AND g.saldo = 0 AND g.monto_porpagar = 0")
                    .arg(filasDia, cambia),
                {fecha});
    cn.ejecutar(QStringLiteral("UPDATE %1 SET g.remate = COALESCE(t.remate, 0) WHERE %2")
                    .arg(filasDia, cambia),
                {fecha});
    cn.ejecutar(QStringLiteral("INSERT INTO ventas_ganadores_general (grupo, fecha, venta, "
                               "premios, saldo, monto_porpagar, remate) SELECT t.grupo, ?, 0, "
                               "0, 0, 0, t.remate FROM remates_dia t "
                               "WHERE t.id_general IS NULL"),
                {fecha});
    cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE remates_dia"));
}

// Thrown inside the transaction of "Crear Dia" to undo it when the day cannot be created.
struct SinGuardar
{};
struct FaltanResultados
{};

// The kinds whose races are processed one by one: their live tickets and the kind under
// which their processing records what it settled.
struct ResultadoCarrera
{
    const char *vivo;
    resultados::Juego juego;
};
const ResultadoCarrera kResultados[] = {
    {"ma_principal", resultados::Juego::Ganadores},
    {"tablafija", resultados::Juego::TablaFija},
};

// "carrera 3" or "carreras 3, 4".
QString carreras(const QList<int> &lista)
{
    QStringList numeros;
    for (int c : lista)
        numeros << QString::number(c);
    return (lista.size() == 1 ? QStringLiteral("carrera ") : QStringLiteral("carreras "))
           + numeros.join(QStringLiteral(", "));
}

} // namespace

QString ajuste(Codigo codigo)
{
    return codigo == Codigo::Dia ? QStringLiteral("seguridad/codigo_dia")
                                 : QStringLiteral("seguridad/codigo_guardar_ventas");
}

void fijarCodigo(Codigo codigo, const QString &nuevo)
{
    codigo_maestro::fijarEn(ajuste(codigo), nuevo);
}

bool codigoValido(Codigo codigo, const QString &tecleado)
{
    return codigo_maestro::validoEn(ajuste(codigo), tecleado);
}

QString SinProcesar::mensaje() const
{
    QStringList l{QStringLiteral("No se puede crear el día: hay boletos de la fecha de "
                                 "operación que esperan su resultado.")};
    if (!ganadores.isEmpty())
        l << QStringLiteral("Ganadores: ") + carreras(ganadores);
    if (!tablaFija.isEmpty())
        l << QStringLiteral("Tabla Fija: ") + carreras(tablaFija);
    if (!macuare.isEmpty()) {
        l << QStringLiteral("Macuare: falta \"Calcular Final\" (%1)")
                 .arg(macuare.join(QStringLiteral(", ")));
    }
    l << QStringLiteral("Procese los resultados y guarde las ventas antes de crear el día.");
    return l.join(u'\n');
}

SinProcesar sinProcesar(odbc::Conexion &cn, const QDate &fecha)
{
    // The tickets a result still settles: those neither paid nor refunded (processing leaves
    // the others as they are), whose race (Macuare: whose centre's day) the kind's processing
    // has not settled for every centre or for theirs, or whose settlement was taken back
    // since ("Limpiar Carrera", the sale opened again).
    SinProcesar s;
    QList<int> *listas[] = {&s.ganadores, &s.tablaFija};
    for (std::size_t i = 0; i < std::size(kResultados); ++i) {
        const odbc::Resultado r = cn.consultar(
            QStringLiteral("SELECT DISTINCT m.carrera FROM %1 m WHERE m.fecha = ? "
                           "AND m.estatus IN (0, 1) AND NOT EXISTS (SELECT 1 "
                           "FROM resultados_carreras c WHERE c.fecha = m.fecha AND c.juego = ? "
                           "AND c.carrera = m.carrera AND c.grupo IN ('', m.grupo) "
                           "AND c.liquidado = 1) ORDER BY m.carrera")
                .arg(QLatin1String(kResultados[i].vivo)),
            {fecha, int(kResultados[i].juego)});
        for (const auto &f : r.filas)
            *listas[i] << int(f[0].aEntero());
    }
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT DISTINCT m.grupo FROM macuares m WHERE m.fecha = ? "
                       "AND m.estatus <> 2 AND NOT EXISTS (SELECT 1 FROM macuares_final f "
                       "WHERE f.fecha = m.fecha AND f.grupo = m.grupo AND f.liquidado = 1) "
                       "ORDER BY m.grupo"),
        {fecha});
    for (const auto &f : r.filas)
        s.macuare << f[0].aTexto();
    return s;
}

QDate fechaOperacion(odbc::Conexion &cn)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT fecha FROM configuracion ORDER BY id_configuracion LIMIT 1"));
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    return r.filas[0][0].aFecha();
}

qint64 ventasSinGuardar(odbc::Conexion &cn)
{
    const QDate fecha = fechaOperacion(cn);
    qint64 n = 0;
    for (const Archivo &a : kArchivos) {
        n += cn.escalar(QStringLiteral("SELECT COUNT(*) FROM %1 m WHERE NOT EXISTS "
                                       "(SELECT 1 FROM %2 WHERE v.fecha = m.fecha "
                                       "AND v.numero = m.numero AND %3)")
                            .arg(texto(a.vivo), porNumero(a, "v"), igual(a)))
                 .aEntero();
        n += cn.escalar(anuladosArchivados(a, QStringLiteral("COUNT(*)")),
                        {desdeAnulaciones(cn, a, fecha)})
                 .aEntero();
    }
    return n;
}

qint64 guardarVentas(odbc::Conexion &cn)
{
    // Set-based, compared by key on the server: none of the rows travels to the program. The
    // live tickets whose archived copy is missing or holds other values, and the archived
    // copies of tickets cancelled since, are gathered first (a statement that writes a history
    // while it reads that history would copy the whole day into a temporary table first); the
    // totals move by what the copies were and what they become, and then the copies change.
    return odbc::enTransaccion(cn, [&] {
        const QDate fecha = fechaOperacion(cn);
        // What the live tables hold as this run starts: a ticket cancelled from now on is
        // one of them.
        const QDate vivosDesde = desdeVivos(cn, fecha);
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS cambios_dia"));
        cn.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE cambios_dia ("
                                   "tipo TINYINT NOT NULL, numero BIGINT NOT NULL, "
                                   "fecha DATE NOT NULL, nuevo TINYINT NOT NULL, "
                                   "PRIMARY KEY (tipo, nuevo, numero)) ENGINE=InnoDB"));
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS bajas_dia"));
        cn.ejecutar(QStringLiteral("CREATE TEMPORARY TABLE bajas_dia ("
                                   "tipo TINYINT NOT NULL, id BIGINT NOT NULL, "
                                   "PRIMARY KEY (tipo, id)) ENGINE=InnoDB"));
        crearTotalesDia(cn);
        qint64 n = 0;
        for (const Archivo &a : kArchivos) {
            const QString vivo = texto(a.vivo);
            const QString historico = texto(a.historico);
            const QString columnas = texto(a.columnas);
            QString deM = columnas;
            deM.replace(QStringLiteral(", "), QStringLiteral(", m."));
            QStringList asignaciones;
            for (const QString &c : columnas.split(QStringLiteral(", ")))
                asignaciones << QStringLiteral("v.%1 = m.%1").arg(c);
            const odbc::Parametros tipo{a.tipo};

            // IGNORE folds a ticket archived twice by older versions into one change.
            cn.ejecutar(QStringLiteral("INSERT IGNORE INTO cambios_dia "
                                       "SELECT ?, m.numero, m.fecha, v.id IS NULL FROM %1 m "
                                       "LEFT JOIN %2 ON v.fecha = m.fecha "
                                       "AND v.numero = m.numero "
                                       "WHERE v.id IS NULL OR NOT (%3)")
                            .arg(vivo, porNumero(a, "v"), igual(a)),
                        tipo);
            cn.ejecutar(QStringLiteral("INSERT IGNORE INTO bajas_dia ")
                            + anuladosArchivados(a, QStringLiteral("?, v.id")),
                        {a.tipo, desdeAnulaciones(cn, a, fecha)});

            sumarTotales(cn, a,
                         QStringLiteral("cambios_dia c JOIN %1 ON c.tipo = ? AND c.nuevo = 0 "
                                        "AND m.fecha = c.fecha AND m.numero = c.numero")
                             .arg(porNumero(a, "m")),
                         QStringLiteral("TRUE"), tipo, -1);
            sumarTotales(cn, a,
                         QStringLiteral("cambios_dia c JOIN %1 m ON m.numero = c.numero")
                             .arg(vivo),
                         QStringLiteral("c.tipo = ? AND c.nuevo IN (0, 1)"), tipo);
            sumarTotales(cn, a,
                         QStringLiteral("bajas_dia x STRAIGHT_JOIN %1 m ON x.tipo = ? "
                                        "AND m.id = x.id")
                             .arg(historico),
                         QStringLiteral("TRUE"), tipo, -1);
            aplicarTotales(cn, a);

            n += cn.ejecutar(QStringLiteral("UPDATE cambios_dia c JOIN %1 m "
                                            "ON m.numero = c.numero JOIN %2 "
                                            "ON v.fecha = c.fecha AND v.numero = c.numero "
                                            "SET %3 WHERE c.tipo = ? AND c.nuevo = 0")
                                 .arg(vivo, porNumero(a, "v"),
                                      asignaciones.join(QStringLiteral(", "))),
                             tipo);
            n += cn.ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT m.%3 FROM cambios_dia c "
                                            "JOIN %4 m ON m.numero = c.numero "
                                            "WHERE c.tipo = ? AND c.nuevo = 1")
                                 .arg(historico, columnas, deM, vivo),
                             tipo);
            n += cn.ejecutar(QStringLiteral("DELETE v FROM bajas_dia x STRAIGHT_JOIN %1 v "
                                            "ON x.tipo = ? AND v.id = x.id")
                                 .arg(historico),
                             tipo);
        }
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE cambios_dia"));
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE bajas_dia"));
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE totales_dia"));
        guardarRemates(cn, fecha);
        cn.ejecutar(QStringLiteral("INSERT INTO ciclo_dia_guardado (id, desde) VALUES (1, ?) "
                                   "ON DUPLICATE KEY UPDATE desde = VALUES(desde)"),
                    {vivosDesde});
        return n;
    });
}

qint64 borrarVentas(odbc::Conexion &cn)
{
    // The archived tickets that a new save writes back, and the totals the saves added for
    // them.
    const Archivo &a = kArchivos[0];
    return odbc::enTransaccion(cn, [&] {
        const QDate fecha = fechaOperacion(cn);
        crearTotalesDia(cn);
        sumarTotales(cn, a,
                     QStringLiteral("ventas_ganadores m JOIN ma_principal l "
                                    "ON l.fecha = m.fecha AND l.numero = m.numero"),
                     QStringLiteral("m.fecha = ?"), {fecha}, -1);
        aplicarTotales(cn, a);
        cn.ejecutar(QStringLiteral("DROP TEMPORARY TABLE totales_dia"));
        return cn.ejecutar(QStringLiteral("DELETE v FROM ventas_ganadores v "
                                          "JOIN ma_principal m ON m.fecha = v.fecha "
                                          "AND m.numero = v.numero WHERE v.fecha = ?"),
                           {fecha});
    });
}

Creacion crearDia(odbc::Conexion &cn, SinProcesar *pendientes)
{
    // One transaction checks and empties: every live row is locked first, so the windows'
    // payments and cancellations wait for it, and afterwards find the day created (the ticket
    // they meant is gone: nothing of theirs is acknowledged and lost) or untouched. Only the
    // live rows whose archived copy holds their values go, and the day is created only when
    // that is all of them and no archived ticket was cancelled since its save. Each check reads
    // what is committed when it runs (not a snapshot from the transaction's start): a
    // cancellation or a sale that came first is seen; one that comes later finds its ticket
    // gone, or stays live.
    QDate fecha;
    bool seguir[std::size(kArchivos)] = {};
    SinProcesar faltan;
    try {
        odbc::enTransaccion(cn, [&] {
            // A database whose procedure is older empties nothing: the numbering could not be
            // set afterwards.
            if (!rutinas::alDia(cn, QStringLiteral("vaciar_dia"), 4)) {
                throw odbc::ErrorBD(QStringLiteral("La base de datos no tiene al día el "
                                                   "procedimiento vaciar_dia "
                                                   "(sql/central.sql)"));
            }
            fecha = fechaOperacion(cn);
            for (std::size_t i = 0; i < std::size(kArchivos); ++i) {
                const odbc::Resultado r = cn.consultar(
                    QStringLiteral("SELECT COUNT(*), COALESCE(SUM(fecha = ?), 0) FROM %1 "
                                   "FOR UPDATE")
                        .arg(texto(kArchivos[i].vivo)),
                    {fecha});
                // The numbering goes on where the operating date used it (the live table
                // holds its tickets, or none and nothing says which date the numbers were
                // given to).
                seguir[i] = r.filas[0][0].aEntero() == 0 || r.filas[0][1].aEntero() > 0;
            }
            // A result settles only the live tables: a ticket that goes to the archive before
            // its race (or the Macuare day) is processed would never win. With the tickets
            // locked, processing waits for this transaction, or came first and is seen.
            faltan = sinProcesar(cn, fecha);
            if (!faltan.vacio())
                throw FaltanResultados{};
            for (const Archivo &a : kArchivos) {
                const QString vivo = texto(a.vivo);
                if (cn.escalar(anuladosArchivados(a, QStringLiteral("COUNT(*)")),
                               {desdeAnulaciones(cn, a, fecha)})
                        .aEntero()
                    > 0) {
                    throw SinGuardar{};
                }
                cn.ejecutar(QStringLiteral("DELETE m FROM %1 m JOIN %2 ON v.fecha = m.fecha "
                                           "AND v.numero = m.numero AND %3")
                                .arg(vivo, porNumero(a, "v"), igual(a)));
                if (cn.escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(vivo)).aEntero()
                    > 0) {
                    throw SinGuardar{};
                }
            }
            // The Macuare board's totals: the triggers of the deleted tickets took them out,
            // and a sale adds itself as it commits. They become the sums of the live tickets
            // by what one reading of both tables says is missing, added as a sale adds: a
            // sale committed before that reading is in the tickets and in the totals alike, a
            // later one in neither and adds itself (waiting for the rows written here). No
            // row is set to a value of its own, which could undo a sale that commits between.
            cn.ejecutar(QStringLiteral(
                "INSERT INTO macuares_totales (fecha, grupo, jugado, premiado, cuadros, "
                "premios) "
                "SELECT d.fecha, d.grupo, SUM(d.j), SUM(d.p), SUM(d.c), SUM(d.z) FROM ("
                "SELECT fecha, grupo, monto j, IF(estatus IN (1, 2), monto, 0) p, "
                "estatus IN (1, 2) c, IF(estatus IN (1, 2), monto * veces, 0) z "
                "FROM macuares UNION ALL "
                "SELECT fecha, grupo, -jugado, -premiado, -cuadros, -premios "
                "FROM macuares_totales) d "
                "GROUP BY d.fecha, d.grupo "
                "HAVING SUM(d.j) <> 0 OR SUM(d.p) <> 0 OR SUM(d.c) <> 0 OR SUM(d.z) <> 0 "
                "ON DUPLICATE KEY UPDATE jugado = jugado + VALUES(jugado), "
                "premiado = premiado + VALUES(premiado), cuadros = cuadros + VALUES(cuadros), "
                "premios = premios + VALUES(premios)"));
            // A row left with nothing goes (one a sale is adding to waits for it and stays).
            cn.ejecutar(QStringLiteral("DELETE FROM macuares_totales WHERE jugado = 0 "
                                       "AND premiado = 0 AND cuadros = 0 AND premios = 0"));
            // The day's Macuare combinations and the audit snapshot go with the tickets; the
            // settled Macuare centres of earlier dates are of no more use. The races'
            // processed results stay: opening one of them again still asks first.
            cn.ejecutar(QStringLiteral("DELETE FROM combinaciones_general"));
            cn.ejecutar(QStringLiteral("DELETE FROM ventas_auditoria"));
            cn.ejecutar(QStringLiteral("DELETE FROM macuares_final WHERE fecha < ?"), {fecha});
            cn.ejecutar(QStringLiteral("DELETE FROM macuares_marcas WHERE fecha < ?"), {fecha});
            // The day's auction result as it stands now, also when an auction went on after
            // the last save: the day keeps it once it is an earlier one.
            guardarRemates(cn, fecha);
            // A sale through another node of a cluster that the locks above did not hold back
            // is repeated after this, on the emptied day.
            guardias::detenerVentas(cn);
        }, 4, odbc::Aislamiento::LecturaConfirmada);
    } catch (const SinGuardar &) {
        return Creacion::VentasSinGuardar;
    } catch (const FaltanResultados &) {
        if (pendientes)
            *pendientes = faltan;
        return Creacion::SinProcesar;
    }
    // The schema's procedure sets each kind's next number with the rights of the account that
    // loaded it (the program's own account may not alter any table): on from its counter, or
    // from 1 when the live table held only tickets of other dates; always after every number
    // archived for the operating date.
    cn.ejecutar(QStringLiteral("CALL vaciar_dia(?, ?, ?, ?)"),
                {fecha, seguir[0] ? 1 : 0, seguir[1] ? 1 : 0, seguir[2] ? 1 : 0});
    return Creacion::Creado;
}

} // namespace admin::ciclo_dia
