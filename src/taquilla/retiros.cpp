/*
 * Withdraws a horse from a race and undoes the withdrawal. retirar and revertir both work inside
 * conCaballo, which opens the transaction and locks the horse's race-card row first. retirar
 * copies the old values into the retiros tables under one id_retiro before it overwrites them;
 * revertir joins on that id to put them back and then deletes the copies. Tabla Fija touches its
 * card columns and tickets, while Ganadores also covers lay-offs and, on request, the auction
 * rows.
 */
#include "taquilla/retiros.h"

#include "core/resultados_carreras.h"
#include "plataforma/reloj.h"
#include "taquilla/llaves.h"

namespace taquilla {

namespace {

bool esTablaFija(Juego juego)
{
    return juego == Juego::TablaFija;
}

// The bet kind's columns of the race card.
QLatin1String columnaRetirado(Juego juego)
{
    // Column names cannot be bound as parameters; they enter the SQL as text and so come from
    // fixed literals.
    return esTablaFija(juego) ? QLatin1String("retirado_tf") : QLatin1String("retirado");
}

QLatin1String columnaEstado(Juego juego)
{
    return esTablaFija(juego) ? QLatin1String("estado_tf") : QLatin1String("estado");
}

// Locks the horse's race-card row and gives its withdrawal mark; nothing when there is no
// such row. A sale locks the same row before it records a ticket on the horse.
std::optional<int> bloquearCaballo(odbc::Conexion &cn, const CaballoRetiro &c, Juego juego)
{
    // Race, date and id must all match, so an id from another day finds no row. FOR UPDATE holds
    // the lock until the transaction ends, which is why this has to run inside one.
    const odbc::Valor v = cn.escalar(QStringLiteral("SELECT %1 FROM carreras WHERE "
                                                    "carrera = ? AND fecha = ? AND "
                                                    "id_carrera = ? FOR UPDATE")
                                         .arg(columnaRetirado(juego)),
                                     {c.carrera, c.fecha, c.idCarrera});
    if (v.esNulo())
        return std::nullopt;
    return int(v.aEntero());
}

// Tickets and lay-offs given back as they stood before the withdrawal are not what a result
// processed since then settled: the race waits for its result again, so no window pays or
// refuses them by a status that result did not give them, and the day waits for it too.
void esperarResultado(odbc::Conexion &cn, resultados::Juego juego, const CaballoRetiro &c)
{
    if (resultados::procesada(cn, juego, c.fecha, c.carrera, true))
        resultados::deshacer(cn, juego, c.fecha, c.carrera);
}

} // namespace

Retiros::Retiros(odbc::Conexion &cn, QString nivel, QString usuario, Juego juego)
    : m_cn(cn), m_nivel(std::move(nivel)), m_usuario(std::move(usuario)), m_juego(juego)
{
}

// Changes the state of this object's bet kind alone, in a single statement. If race, date and id
// do not belong together, no row is touched and the result is false.
bool Retiros::fijarEstado(const CaballoRetiro &c, int estado)
{
    administracion::exigirNivel(m_nivel, m_juego);
    return m_cn.ejecutar(QStringLiteral("UPDATE carreras SET %1 = ? WHERE carrera = ? "
                                        "AND fecha = ? AND id_carrera = ?")
                             .arg(columnaEstado(m_juego)),
                         {estado, c.carrera, c.fecha, c.idCarrera})
           > 0;
}

// The level is checked before the transaction opens, so before any lock is taken. The work
// receives the counts to fill and the withdrawal mark as read under the lock; for a horse that is
// not on the card it does not run, and just the SinCaballo result is set.
Retiros::Cuentas Retiros::conCaballo(const CaballoRetiro &c,
                                     const std::function<void(Cuentas &, int)> &trabajo)
{
    administracion::exigirNivel(m_nivel, m_juego);
    return odbc::enTransaccion(m_cn, [&] {
        Cuentas cuentas;
        // The race-card row first: no ticket on the horse is recorded meanwhile.
        const std::optional<int> retirado = bloquearCaballo(m_cn, c, m_juego);
        if (!retirado)
            cuentas.resultado = Resultado::SinCaballo;
        else
            trabajo(cuentas, *retirado);
        return cuentas;
    });
}

Retiros::Cuentas Retiros::retirar(const CaballoRetiro &c, bool paraRemate)
{
    const int juego = int(m_juego);
    return conCaballo(c, [&](Cuentas &cuentas, int retirado) {
        // The saved withdrawal decides here, not the mark on the card: a horse marked without a
        // row in retiros can still be withdrawn. The card row is already locked, so of two
        // simultaneous withdrawals the second waits and then finds the row of the first. The bet
        // kind is part of the search, so each kind has its own withdrawal of the same horse.
        const odbc::Valor previo = m_cn.escalar(
            QStringLiteral("SELECT id_retiro FROM retiros WHERE fecha = ? AND carrera = ? "
                           "AND caballo = ? AND juego = ? FOR UPDATE"),
            {c.fecha, c.carrera, c.caballo, juego});
        if (!previo.esNulo()) {
            cuentas.resultado = Resultado::YaRetirado;
            return;
        }
        // Keeps the mark the card had before this withdrawal. para_remate is stored as 0 for Tabla
        // Fija even when asked for, since that kind does not touch the auction.
        m_cn.ejecutar(QStringLiteral("INSERT INTO retiros (fecha, carrera, caballo, id_carrera, "
                                     "retirado, para_remate, usuario, hora, juego) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {c.fecha, c.carrera, c.caballo, c.idCarrera, retirado,
                       paraRemate && !esTablaFija(m_juego) ? 1 : 0, m_usuario, reloj::ahora(),
                       juego});
        // Read right after the insert, before another insert can replace it; the copies made below
        // are tied to this id.
        const qint64 id = m_cn.ultimoId();
        if (!esTablaFija(m_juego)) {
            retirarGanadores(cuentas, c, id, paraRemate);
            return;
        }
        m_cn.ejecutar(QStringLiteral("UPDATE carreras SET retirado_tf = 1, valor_tf = 0 "
                                     "WHERE id_carrera = ?"),
                      {c.idCarrera});
        // The day's unpaid tickets on the horse, kept, then refunded at their amount. Paid
        // winners (2), paid refunds (3) and refunds made by anything else (4) stay. Keeping
        // them locks them (shared) until the end, so the update changes exactly those kept.
        const odbc::Parametros boletos{c.fecha, c.carrera, c.caballo};
        // The id is bound first because it stands in the SELECT list. A ticket of 50 with status 1
        // and a prize of 400 is kept as status 1 and 400, then becomes status 4 with 50 to
        // collect. The copy must come first, as the update destroys both old values.
        cuentas.boletos = m_cn.ejecutar(
            QStringLiteral("INSERT INTO retiros_boletos (id_retiro, numero, estatus, cobrado) "
                           "SELECT ?, numero, estatus, cobrado FROM tablafija "
                           "WHERE fecha = ? AND carrera = ? AND caballo = ? "
                           "AND estatus IN (0, 1)"),
            {id, c.fecha, c.carrera, c.caballo});
        if (cuentas.boletos > 0) {
            m_cn.ejecutar(QStringLiteral("UPDATE tablafija SET estatus = 4, cobrado = monto "
                                         "WHERE fecha = ? AND carrera = ? AND caballo = ? "
                                         "AND estatus IN (0, 1)"),
                          boletos);
        }
    });
}

void Retiros::retirarGanadores(Cuentas &cuentas, const CaballoRetiro &c, qint64 id,
                               bool paraRemate)
{
    {
        // The value of one unit comes from the first configuration row. Without it the refunds
        // cannot be worked out, so the exception comes before this method changes the card, the
        // tickets or the lay-offs.
        const odbc::Valor valor = m_cn.escalar(QStringLiteral(
            "SELECT valor_ganador FROM configuracion ORDER BY id_configuracion LIMIT 1"));
        if (valor.esNulo())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const Decimal valorGanador = valor.aDecimal();

        m_cn.ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE id_carrera = ?"),
                      {c.idCarrera});

        const odbc::Parametros caballo{c.fecha, c.carrera, c.caballo};
        if (paraRemate) {
            // The rows returned are not used; the query runs for its lock, so that the copy and
            // the overwrite below see the same auction rows.
            m_cn.consultar(QStringLiteral("SELECT id_carrera FROM carreras_remate WHERE fecha = ? "
                                          "AND carrera = ? AND nu_caballo = ? FOR UPDATE"),
                           caballo);
            cuentas.remates = m_cn.ejecutar(
                QStringLiteral(
                    "INSERT INTO retiros_remate (id_retiro, id_remate, retirado, tabla1, tabla2, "
                    "tabla3, tabla4, tabla5, mesa1, mesa2, mesa3, mesa4, mesa5, tablacasa, "
                    "tablacasa2, invalidado, invalidado2) "
                    "SELECT ?, id_carrera, retirado, tabla1, tabla2, tabla3, tabla4, tabla5, "
                    "mesa1, mesa2, mesa3, mesa4, mesa5, tablacasa, tablacasa2, invalidado, "
                    "invalidado2 FROM carreras_remate WHERE fecha = ? AND carrera = ? "
                    "AND nu_caballo = ?"),
                {id, c.fecha, c.carrera, c.caballo});
            // Runs after the copy because it wipes the tables and replaces the five mesa texts
            // with 'RET'; the old ones then remain just in retiros_remate.
            m_cn.ejecutar(
                QStringLiteral(
                    "UPDATE carreras_remate SET retirado = 1, tabla1 = 0, tabla2 = 0, "
                    "tabla3 = 0, tabla4 = 0, tabla5 = 0, mesa1 = 'RET', mesa2 = 'RET', "
                    "mesa3 = 'RET', mesa4 = 'RET', mesa5 = 'RET', tablacasa = 0, "
                    "tablacasa2 = 0, invalidado = 0, invalidado2 = 0 "
                    "WHERE fecha = ? AND carrera = ? AND nu_caballo = ?"),
                caballo);
        }

        // The unpaid tickets of every centre: locked, kept, then refunded. Paid winners (2),
        // paid refunds (3) and refunds made by anything else (4) are not touched.
        m_cn.consultar(QStringLiteral("SELECT numero FROM ma_principal WHERE fecha = ? "
                                      "AND carrera = ? AND caballo = ? AND estatus IN (0, 1) "
                                      "FOR UPDATE"),
                       caballo);
        // llave6 is kept along with status and amount because the refund replaces it further down.
        cuentas.boletos = m_cn.ejecutar(
            QStringLiteral("INSERT INTO retiros_boletos (id_retiro, numero, estatus, cobrado, "
                           "llave6) SELECT ?, numero, estatus, cobrado, llave6 FROM ma_principal "
                           "WHERE fecha = ? AND carrera = ? AND caballo = ? "
                           "AND estatus IN (0, 1)"),
            {id, c.fecha, c.carrera, c.caballo});
        // The join on id_retiro limits the change to the tickets just kept. A ticket of 3 units at
        // 2.50 gets 7.50 to collect. The CAST gives the bound value an exact decimal type, so the
        // product is not computed in floating point before it is rounded.
        m_cn.ejecutar(QStringLiteral("UPDATE ma_principal m JOIN retiros_boletos r "
                                     "ON r.numero = m.numero SET m.estatus = 4, "
                                     "m.cobrado = ROUND(m.ganadores * "
                                     "CAST(? AS DECIMAL(18,4)), 2) WHERE r.id_retiro = ?"),
                      {valorGanador, id});
        // Each centre's refunds carry that centre's race key.
        const odbc::Resultado centros = m_cn.consultar(
            QStringLiteral("SELECT DISTINCT m.grupo, m.carrera FROM ma_principal m "
                           "JOIN retiros_boletos r ON r.numero = m.numero "
                           "WHERE r.id_retiro = ?"),
            {id});
        // The key is computed in C++ from race and centre, so it takes one update per centre
        // instead of a single statement for the whole withdrawal.
        for (const auto &f : centros.filas) {
            const QString grupo = f[0].aTexto();
            const int carrera = int(f[1].aEntero());
            m_cn.ejecutar(QStringLiteral("UPDATE ma_principal m JOIN retiros_boletos r "
                                         "ON r.numero = m.numero SET m.llave6 = ? "
                                         "WHERE r.id_retiro = ? AND m.grupo = ?"),
                          {llaveCarrera(carrera, grupo), id, grupo});
        }

        // Lay-offs follow the same three steps, lock, keep and overwrite, but without a status
        // filter: those of the horse in this race are all included.
        m_cn.consultar(QStringLiteral("SELECT id FROM descargas WHERE fecha = ? AND carrera = ? "
                                      "AND caballo = ? FOR UPDATE"),
                       caballo);
        cuentas.descargas = m_cn.ejecutar(
            QStringLiteral("INSERT INTO retiros_descargas (id_retiro, id_descarga, cobrado) "
                           "SELECT ?, id, cobrado FROM descargas WHERE fecha = ? AND carrera = ? "
                           "AND caballo = ?"),
            {id, c.fecha, c.carrera, c.caballo});
        // The same formula as the tickets, so 10 units at 2.50 become 25.00.
        m_cn.ejecutar(QStringLiteral("UPDATE descargas SET cobrado = ROUND(ganadores * "
                                     "CAST(? AS DECIMAL(18,4)), 2) "
                                     "WHERE fecha = ? AND carrera = ? AND caballo = ?"),
                      {valorGanador, c.fecha, c.carrera, c.caballo});
    }
}

Retiros::Cuentas Retiros::revertir(const CaballoRetiro &c)
{
    const bool tf = esTablaFija(m_juego);
    return conCaballo(c, [&](Cuentas &cuentas, int) {
        // The mark is cleared before the saved withdrawal is looked for, so a horse that was
        // marked without one is put back on the card too, with nothing else to restore.
        m_cn.ejecutar(QStringLiteral("UPDATE carreras SET %1 = 0 WHERE id_carrera = ?")
                          .arg(columnaRetirado(m_juego)),
                      {c.idCarrera});
        const odbc::Valor guardado = m_cn.escalar(
            QStringLiteral("SELECT id_retiro FROM retiros WHERE fecha = ? AND carrera = ? "
                           "AND caballo = ? AND juego = ? FOR UPDATE"),
            {c.fecha, c.carrera, c.caballo, int(m_juego)});
        if (!guardado.esNulo()) {
            const qint64 id = guardado.aEntero();
            if (tf) {
                // Only the refunds still unpaid go back; a refund paid meanwhile stays paid.
                cuentas.boletos = m_cn.ejecutar(
                    QStringLiteral("UPDATE tablafija t JOIN retiros_boletos r "
                                   "ON r.numero = t.numero SET t.estatus = r.estatus, "
                                   "t.cobrado = r.cobrado "
                                   "WHERE r.id_retiro = ? AND t.estatus = 4"),
                    {id});
                // Checked after the restore, because it depends on how many rows went back: if
                // every refund was already paid, no ticket changed and a processed result stays as
                // it is.
                if (cuentas.boletos > 0)
                    esperarResultado(m_cn, resultados::Juego::TablaFija, c);
            } else {
                // The values must be put back before the loop below deletes the copies they come
                // from.
                revertirGanadores(cuentas, c, id);
                if (cuentas.boletos > 0 || cuentas.descargas > 0)
                    esperarResultado(m_cn, resultados::Juego::Ganadores, c);
            }
            // The copies go first and the retiros row last. Deleting that row is what lets the
            // horse be withdrawn again, since retirar answers YaRetirado while it exists.
            for (const char *tabla : {"retiros_remate", "retiros_boletos", "retiros_descargas",
                                      "retiros"}) {
                m_cn.ejecutar(QStringLiteral("DELETE FROM %1 WHERE id_retiro = ?")
                                  .arg(QLatin1String(tabla)),
                              {id});
            }
        }
        // Separate from the saved withdrawal: the auction mark is cleared on each Ganadores
        // reversal, even if no row was found in retiros or the withdrawal did not include the
        // auction.
        if (!tf) {
            m_cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET retirado = 0 WHERE "
                                         "fecha = ? AND carrera = ? AND nu_caballo = ?"),
                          {c.fecha, c.carrera, c.caballo});
        }
    });
}

// The id is enough to find the saved rows, so the horse is not needed. A withdrawal made without
// the auction has no rows in retiros_remate, and the first update then changes nothing. retirado
// is not among the restored columns; revertir clears it afterwards.
void Retiros::revertirGanadores(Cuentas &cuentas, const CaballoRetiro &, qint64 id)
{
    cuentas.remates = m_cn.ejecutar(
        QStringLiteral("UPDATE carreras_remate c JOIN retiros_remate r "
                       "ON r.id_remate = c.id_carrera SET c.tabla1 = r.tabla1, "
                       "c.tabla2 = r.tabla2, c.tabla3 = r.tabla3, c.tabla4 = r.tabla4, "
                       "c.tabla5 = r.tabla5, c.mesa1 = r.mesa1, c.mesa2 = r.mesa2, "
                       "c.mesa3 = r.mesa3, c.mesa4 = r.mesa4, c.mesa5 = r.mesa5, "
                       "c.tablacasa = r.tablacasa, c.tablacasa2 = r.tablacasa2, "
                       "c.invalidado = r.invalidado, c.invalidado2 = r.invalidado2 "
                       "WHERE r.id_retiro = ?"),
        {id});
    // Only the refunds still unpaid go back; a refund paid meanwhile stays paid.
    cuentas.boletos = m_cn.ejecutar(
        QStringLiteral("UPDATE ma_principal m JOIN retiros_boletos r "
                       "ON r.numero = m.numero SET m.estatus = r.estatus, "
                       "m.cobrado = r.cobrado, m.llave6 = r.llave6 "
                       "WHERE r.id_retiro = ? AND m.estatus = 4"),
        {id});
    // No status column is consulted for lay-offs, so the ones to leave alone are recognised by
    // their own row in retiros_descargas, through the condition appended here.
    cuentas.descargas = m_cn.ejecutar(
        QStringLiteral("UPDATE descargas d JOIN retiros_descargas r "
                       "ON r.id_descarga = d.id SET d.cobrado = r.cobrado "
                       "WHERE r.id_retiro = ? AND %1")
            .arg(descargaNoDevuelta(QStringLiteral("d"))),
        {id});
}

// Builds a condition, true for lay-offs without a row under the fixed id RetiroDevolucion. The
// alias must name a table with an id column and must not be x, which the subquery uses for itself.
QString descargaNoDevuelta(const QString &alias)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM retiros_descargas x WHERE x.id_retiro = %1 "
                          "AND x.id_descarga = %2.id)")
        .arg(RetiroDevolucion)
        .arg(alias);
}

} // namespace taquilla
