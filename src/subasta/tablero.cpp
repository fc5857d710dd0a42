/*
 * Connects an auction board to the database: it follows the operating race, loads or creates the
 * race's rows, writes what is typed, and answers questions about pools and cursor moves. Three
 * kinds of state meet here: the board state, the context with the centre's settings, and
 * m_cargada, the race whose rows are on screen. cuadrar() refreshes the board state and reports
 * when a reload is due; cargar() then reads the rows and records m_cargada. Cell writes go through
 * actualizar(), which aims at that recorded race, so a poll that has already moved on does not
 * redirect them.
 */
#include "subasta/tablero.h"

#include "core/comandos.h"
#include "core/sesion.h"
#include "plataforma/odbc/conexion.h"
#include "plataforma/regional.h"
#include "subasta/porcentaje_remate.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace subasta {

namespace {

using odbc::Valor;

// A race whose result or settlement is on its rows: its commission is the one it was
// settled on.
bool carreraCerrada(const std::vector<FilaRemate> &filas)
{
    // One row with a result or a stored house amount, in either table, closes the whole race for
    // cargar().
    return std::any_of(filas.begin(), filas.end(), [](const FilaRemate &f) {
        return f.win != 0 || f.win2 != 0 || !f.monto_casa.esCero() || !f.monto_casa2.esCero();
    });
}

const QString NivelRemate = QStringLiteral("Remate");
const QString NivelSocio = QStringLiteral("Socio");
// Above this schema level the auction rows carry invalidado and invalidado2.
constexpr qint64 VersionInvalidados = 26000;

// One map for the whole process, created on first use. It keeps a board's state after its
// TableroRemate object is gone.
QHash<QString, EstadoTablero> &estados()
{
    static QHash<QString, EstadoTablero> e;
    return e;
}

// The operating values of the `configuracion` row. The date is kept as ISO text, the form the
// board state and CarreraRemate use, so dates are compared as strings; fechaValor() turns it back
// into a date for the queries.
struct Configuracion
{
    QString fecha;
    int carrera = 0;
    int venta_remate = 0;
    qint64 version = 0;
};

Configuracion leerConfiguracion(odbc::Conexion &cn)
{
    const odbc::Resultado r = cn.consultar(QStringLiteral(
        "SELECT fecha, carrera, venta_remate, version FROM configuracion LIMIT 1"));
    // An empty table is raised as ErrorBD, so the callers' handlers treat it like a failed read
    // instead of working with a blank date and race 0.
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("Sin configuración"));
    const auto &f = r.filas.front();
    return {f[0].aFecha().toString(Qt::ISODate), int(f[1].aEntero()), int(f[2].aEntero()),
            f[3].aEntero()};
}

Valor fechaValor(const QString &fecha)
{
    return Valor(QDate::fromString(fecha, Qt::ISODate));
}

QString citar(const QString &columna)
{
    return odbc::Conexion::citar(columna);
}

// The flag columns an invalidation sets: the design's, or the table's own.
QStringList banderasInvalidacion(const ReglaInvalidacion &regla, const TablaTablero &tabla)
{
    return regla.banderas.isEmpty() ? QStringList{tabla.invalidado()} : regla.banderas;
}

} // namespace

ContextoRemate ContextoRemate::deSesion()
{
    const Sesion &s = Sesion::actual();
    const comandos::ParametrosRemate &p = comandos::parametrosRemate();
    ContextoRemate c;
    c.grupo = s.Sesion_grupo;
    c.ch = s.Sesion_ch;
    c.nivel = s.Sesion_nivel;
    c.usuario = s.Sesion_usuario;
    c.mascara = s.Grupo_mascara;
    c.ccasarem = s.Grupo_ccasarem;
    c.por_remate = s.Remate_por_remate;
    c.por_rematador = s.Remate_por_rematador;
    c.tablazo = p.Remate_tablazo;
    c.poted = p.Remate_poted;
    c.tablaz = {p.Remate_tablaz1, p.Remate_tablaz2, p.Remate_tablaz3, p.Remate_tablaz4};
    c.no_aut_3t = s.Remate_no_aut_3t;
    // The connection is looked up at each call and not captured here, so after a reconnection the
    // board uses whatever the session then holds.
    c.servidor = []() -> odbc::Conexion & { return Sesion::actual().servidor(); };
    c.reconectar = [] { Sesion::actual().Conectar_Servidor(); };
    // Lets publicar() write changed settings back to the session. A context without this mark
    // keeps them to itself.
    c.deLaSesion = true;
    return c;
}

void ContextoRemate::publicar() const
{
    // Only settings that cargar() can refresh from `grupos` go back. The centre, the user and the
    // level are read from the session and are not written to it.
    if (!deLaSesion)
        return;
    Sesion &s = Sesion::actual();
    comandos::ParametrosRemate &p = comandos::parametrosRemate();
    s.Remate_por_remate = por_remate;
    s.Remate_por_rematador = por_rematador;
    p.Remate_tablazo = tablazo;
    p.Remate_poted = poted;
    p.Remate_tablaz1 = tablaz[0];
    p.Remate_tablaz2 = tablaz[1];
    p.Remate_tablaz3 = tablaz[2];
    p.Remate_tablaz4 = tablaz[3];
    s.Remate_no_aut_3t = no_aut_3t;
}

EstadoTablero &estadoTablero(const QString &pantalla, const QString &grupo,
                             const QString &usuario)
{
    // The first access with a new key creates a default state; boards with the same screen, centre
    // and user share one. The reference points into the hash, so do not hold it across an access
    // with a new key or across olvidarEstadosTablero().
    return estados()[pantalla + u'|' + grupo + u'|' + usuario];
}

void olvidarEstadosTablero()
{
    estados().clear();
}

TableroRemate::TableroRemate(const DisenoTablero &diseno, ContextoRemate contexto)
    : m_diseno(diseno), m_ctx(std::move(contexto))
{
}

EstadoTablero &TableroRemate::estado() const
{
    // With the Apertura lifetime the state belongs to this object and ends with it. Otherwise it
    // is the shared entry, which a board opened later for the same screen, centre and user finds
    // as it was left.
    if (m_diseno.vida == DisenoTablero::Vida::Apertura)
        return m_estadoPropio;
    return estadoTablero(m_diseno.pantalla, m_ctx.grupo, m_ctx.usuario);
}

const TablaTablero &TableroRemate::tablaEnPantalla() const
{
    return m_diseno.tabla(estado().Subasta_tablita);
}

bool TableroRemate::puedeEscribir() const
{
    // For a Socio, escribir(), escribirCompradores(), limpiarRetirado() and invalidar() answer
    // true without sending anything, so their true does not prove that a row changed.
    return m_ctx.nivel != NivelSocio;
}

bool TableroRemate::conVersionNueva() const
{
    // Strictly above: level 26000 itself still counts as without the columns. The level in the
    // state comes from cargar(0), so the answer is meaningful only after the big table has been
    // loaded.
    return estado().Subasta_version > VersionInvalidados;
}

Cuadre TableroRemate::cuadrar()
{
    Cuadre c;
    EstadoTablero &e = estado();
    try {
        const Configuracion cfg = leerConfiguracion(servidor());
        // The state takes the new date at once while m_cargada keeps the old one until the next
        // successful load. The date comparison therefore asks for a reload on each poll until that
        // load happens.
        e.Subasta_fecha = cfg.fecha;
        // A new operating date reloads the grid: the rows on screen are the day before's.
        c.recargar = !m_cargada.grupo.isEmpty() && m_cargada.fecha != cfg.fecha;
        // When the operator has chosen a race (1), it stays on the board and moves of the
        // operating race are ignored.
        if (e.Subasta_carrera_elegida != 1) {
            // Any move of the current race reloads the grid, backwards too: the rows on
            // screen are always the race's whose number the board shows.
            c.recargar = c.recargar || cfg.carrera != e.Subasta_carrera;
            // Stored after the comparison. With race 4 in the state and 5 in the configuration,
            // this poll asks for a reload and stores 5; the next one finds them equal and is
            // quiet. A caller that ignores the request is not told again about the race.
            e.Subasta_carrera = cfg.carrera;
        }
        c.carrera = e.Subasta_carrera;
        const odbc::Resultado tarjeta = servidor().consultar(
            QStringLiteral("SELECT retirado, id_hipodromo, venta_rm FROM carreras "
                           "WHERE fecha = ? AND carrera = ? ORDER BY id_carrera"),
            {fechaValor(e.Subasta_fecha), e.Subasta_carrera});
        // Without a race card the result keeps `tarjeta` and `completo` false, and the open or
        // closed state is left as the previous poll had it.
        if (tarjeta.filas.empty())
            return c;
        c.tarjeta = true;
        const qint64 hipodromo = tarjeta.filas.front()[1].aEntero();
        // The racecourse names as the session last opened them.
        odbc::Recordset &rs = Sesion::actual().rs_hipodromos;
        if (rs.abierto()) {
            // Walks the session's shared recordset without leaving at a match, so with repeated
            // ids the last name wins.
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                if (rs[QStringLiteral("id_hipodromo")].aEntero() == hipodromo)
                    c.hipodromo = rs[QStringLiteral("hipodromo")].aTexto();
            }
            // Leaves the shared cursor on the first row and not past the end, where the loop
            // stopped.
            rs.moveFirst();
        }
        for (const auto &f : tarjeta.filas)
            c.retirados.push_back(int(f[0].aEntero()));
        // A chosen race follows its own `venta_rm`, taken from the first card row; the operating
        // race follows the general `venta_remate`. Just the value 1 means open.
        const int abierta = e.Subasta_carrera_elegida == 1
                                ? int(tarjeta.filas.front()[2].aEntero())
                                : cfg.venta_remate;
        c.abierta = abierta == 1;
        e.Subasta_cerrada = c.abierta ? 0 : 1;
        // Reached when the configuration and the card were both read. After an exception it stays
        // false, even though the fields set before it keep their new values.
        c.completo = true;
    } catch (const odbc::ErrorBD &) {
        // Ends silently; what was set stays.
    }
    return c;
}

// Loads the rows of one table, 0 being the big one. Any load refreshes the centre's settings and
// m_cargada, but the schema level and date in the state, the creation of missing rows and the
// handling of the race's commission belong to table 0. A small table is therefore loaded after the
// big one.
Carga TableroRemate::cargar(int tabla)
{
    Carga k;
    EstadoTablero &e = estado();
    try {
        odbc::Conexion &cn = servidor();
        const Configuracion cfg = leerConfiguracion(servidor());
        int abierta = 0;
        if (e.Subasta_carrera_elegida == 1) {
            abierta = int(cn.escalar(QStringLiteral("SELECT venta_rm FROM carreras "
                                                    "WHERE fecha = ? AND carrera = ? "
                                                    "ORDER BY id_carrera LIMIT 1"),
                                     {fechaValor(cfg.fecha), e.Subasta_carrera})
                              .aEntero());
        } else {
            e.Subasta_carrera = cfg.carrera;
            abierta = cfg.venta_remate;
        }
        // Must come before the rows are read: conVersionNueva() looks at this level to decide how
        // they are read, and on a first load it would otherwise see the state's default.
        if (tabla == 0) {
            e.Subasta_version = cfg.version;
            e.Subasta_fecha = cfg.fecha;
        }
        k.carrera = e.Subasta_carrera;
        k.abierta = abierta == 1;
        e.Subasta_cerrada = k.abierta ? 0 : 1;

        // The centre's auction parameters, as every load of a race takes them.
        const odbc::Resultado g = cn.consultar(
            QStringLiteral("SELECT por_remate, por_rematador, tablazo, tablaz1, tablaz2, "
                           "tablaz3, tablaz4, no_aut_3t, redondear, pradmincrear, poted "
                           "FROM grupos WHERE grupo = ?"),
            {m_ctx.grupo});
        bool pradmincrear = false;
        // A centre without a row in `grupos` keeps the settings already in the context. The
        // indexes follow the SELECT, which is why `poted` is f[10], after the two flags.
        if (!g.filas.empty()) {
            const auto &f = g.filas.front();
            m_ctx.por_remate = f[0].aDecimal();
            m_ctx.por_rematador = f[1].aDecimal();
            m_ctx.tablazo = f[2].aDecimal();
            for (size_t i = 0; i < 4; ++i)
                m_ctx.tablaz[i] = f[3 + i].aDecimal();
            m_ctx.poted = f[10].aDecimal();
            // The automatic filling and rounding modes change with the big table, so a small table
            // keeps working with the modes the big one was loaded with. A design with
            // tablitaConModos refreshes them on either load.
            if (tabla == 0 || m_diseno.tablitaConModos) {
                m_ctx.no_aut_3t = int(f[7].aEntero());
                e.Subasta_redondear = int(f[8].aEntero());
            }
            if (tabla == 0)
                pradmincrear = f[9].aEntero() == 1;
            // Published once the whole set has been read, so the session receives the new values
            // together.
            m_ctx.publicar();
        }

        // The race's rows of the centre, in race-card order: one statement.
        const CarreraRemate carrera{m_ctx.grupo, cfg.fecha, e.Subasta_carrera};
        const LecturaRemate lectura{m_diseno.filas, false, conVersionNueva()};
        k.filas = leerFilasRemate(cn, carrera, lectura);
        // Set only after the read has succeeded. If it throws, the old rows are still on screen
        // and writes keep going to the race they belong to.
        m_cargada = carrera;
        // Drops the commission held for the previous race. It is set again below only when the
        // race just read is closed; loading a small table leaves it alone.
        if (tabla == 0)
            m_porcentajeCarrera.reset();

        // Three outcomes for the big table: no rows, where they are created or the refusal is
        // explained; a closed race, whose first row gives the commission to keep; and an open
        // race, whose rows get the centre's current commission in the database. The update skips
        // rows that already have it and rows with a result or a stored house amount.
        if (tabla == 0 && k.filas.empty()) {
            // Creation needs a user who may write, a board that is not in reload-only mode, and
            // either the Remate level or the centre's `pradmincrear` set to 1.
            const bool crear = puedeEscribir() && e.Subasta_solo_recargar == 0
                               && (m_ctx.nivel == NivelRemate || pradmincrear);
            if (crear) {
                const qint64 creadas = crearFilas(cn, m_ctx.grupo, cfg.fecha,
                                                  e.Subasta_carrera, m_ctx.por_remate);
                k.creadas = creadas > 0;
                // Read again even if nothing was inserted: another board may have created the rows
                // in between, and the ids that later writes need come from the table.
                k.filas = leerFilasRemate(cn, carrera, lectura);
        m_cargada = carrera;
            } else {
                // Separates a race that exists but may not be created here from one with no card
                // at all, where there was nothing to create.
                k.sinPermiso = cn.escalar(QStringLiteral("SELECT COUNT(*) FROM carreras "
                                                         "WHERE fecha = ? AND carrera = ?"),
                                          {fechaValor(cfg.fecha), e.Subasta_carrera})
                                   .aEntero()
                               > 0;
            }
        } else if (tabla == 0) {
            // A race with its result or its settlement keeps the commission it was settled
            // on; any other load of the big table stamps the centre's current one.
            if (carreraCerrada(k.filas))
                m_porcentajeCarrera = k.filas.front().porcentaje;
            else if (puedeEscribir())
                cn.ejecutar(QStringLiteral("UPDATE carreras_remate SET porcentaje = ? "
                                           "WHERE ch = ? AND fecha = ? AND carrera = ? "
                                           "AND porcentaje <> ? AND win = 0 "
                                           "AND monto_casa = 0 AND monto_casa2 = 0"),
                            {m_ctx.por_remate, m_ctx.grupo, fechaValor(cfg.fecha),
                             e.Subasta_carrera, m_ctx.por_remate});
        }
        (tabla == 0 ? m_filasGrande : m_filasChica) = k.filas;
        k.ok = true;
    } catch (const odbc::ErrorBD &) {
        // `ok` stays false, but the race and open flag may already be filled, and the state may
        // have moved to a new race while m_cargada still names the old one.
        m_ctx.reconectar();
    }
    return k;
}

qint64 TableroRemate::crearFilas(odbc::Conexion &cn, const QString &grupo, const QString &fecha,
                                 int carrera, Decimal porcentaje)
{
    // One row per race-card horse, in race-card order, in one statement; a row that another
    // board created at the same moment is left as it is (unique per horse, race, date and
    // centre), so two boards never make two sets.
    const QString sql = QStringLiteral("INSERT INTO carreras_remate "
                           "(fecha, carrera, nu_caballo, caballo, retirado, ch, porcentaje) "
                           "SELECT c.fecha, c.carrera, c.nu_caballo, c.caballo, c.retirado, "
                           "?, ? FROM carreras c WHERE c.fecha = ? AND c.carrera = ? "
                           "ORDER BY c.id_carrera "
                           "ON DUPLICATE KEY UPDATE carreras_remate.ch = carreras_remate.ch");
    // One statement is its own transaction; the server may pick it as a deadlock's victim.
    for (int intento = 1;; ++intento) {
        try {
            // The values follow the text of the statement: centre and commission stand in the
            // SELECT list, before the date and race of the WHERE. The result is the server's count
            // of affected rows.
            return cn.ejecutar(sql, {grupo, porcentaje, fechaValor(fecha), carrera});
        } catch (const odbc::ErrorBD &e) {
            // The helper receives the attempt number and decides whether to try again. The loop
            // has no limit of its own; it ends with a successful insert or by passing the error
            // on.
            if (!odbc::repetirTrasInterbloqueo(cn, e, intento))
                throw;
        }
    }
}

bool TableroRemate::escribir(const QString &columna, const Valor &valor, qint64 id,
                             bool reconectar)
{
    // A table that lacks the column, such as one without a pot, has nothing to store, and that
    // counts as success.
    if (!puedeEscribir() || columna.isEmpty())
        return true;
    try {
        // False also when the statement ran but touched no row, for example because the operating
        // date has changed.
        return actualizar({citar(columna) + QStringLiteral(" = ?")}, {valor}, id) > 0;
    } catch (const odbc::ErrorBD &) {
        if (reconectar)
            m_ctx.reconectar();
        return false;
    }
}

// Names the race that writes refer to. With race 4 loaded and a poll that has just moved the state
// to 5, a price typed before the reload still goes to race 4. The state is used only before the
// first load.
CarreraRemate TableroRemate::seleccion() const
{
    if (!m_cargada.grupo.isEmpty())
        return m_cargada;
    const EstadoTablero &e = estado();
    return {m_ctx.grupo, e.Subasta_fecha, e.Subasta_carrera};
}

void TableroRemate::liquidada(const QDate &fecha, int carrera) const
{
    if (m_alLiquidar)
        m_alLiquidar(fecha.toString(Qt::ISODate), carrera);
}

bool TableroRemate::escribirPrecio(qint64 id, int tanda, Decimal precio, bool automatico)
{
    // An id of 0 must stop here: actualizar() reads it as no horse given and would write the price
    // on the whole race.
    if (id == 0)
        return false;
    // A failed first-tanda or automatic price is left as it is; the others reconnect.
    return escribir(tablaEnPantalla().tandas.at(size_t(tanda)).precio(), precio, id,
                    tanda != 0 && !automatico);
}

bool TableroRemate::escribirComprador(qint64 id, int tanda, const QString &comprador)
{
    if (id == 0)
        return false;
    return escribir(tablaEnPantalla().tandas.at(size_t(tanda)).comprador(), comprador, id, true);
}

bool TableroRemate::escribirTablaCasa(qint64 id, const QString &texto)
{
    const QString columna = tablaEnPantalla().tablacasa();
    // A missing column is refused here, because escribir() would report it as success.
    if (id == 0 || columna.isEmpty())
        return false;
    // The box takes digits only; an empty box stores 0.
    return escribir(columna, montoCelda(texto).value_or(Decimal()), id, true);
}

// Writes one buyer on several horses and tandas in a single UPDATE. Ids 7 and 9 with tandas 0 and
// 2 give two assignments and IN (?,?): the buyer is bound twice, then the centre, date and race,
// then 7 and 9.
bool TableroRemate::escribirCompradores(const std::vector<qint64> &ids,
                                        const std::vector<int> &tandas,
                                        const QString &comprador)
{
    if (!puedeEscribir() || ids.empty() || tandas.empty())
        return true;
    QStringList asignaciones;
    std::vector<Valor> valores;
    for (int t : tandas) {
        asignaciones << citar(tablaEnPantalla().tandas.at(size_t(t)).comprador())
                            + QStringLiteral(" = ?");
        valores.emplace_back(comprador);
    }
    QStringList marcas;
    std::vector<Valor> deLosCaballos;
    for (qint64 id : ids) {
        marcas << QStringLiteral("?");
        deLosCaballos.emplace_back(id);
    }
    try {
        // The id is 0 because the IN list already limits the rows; the ids were rejected above
        // when empty, so the condition has at least one.
        return actualizar(asignaciones, std::move(valores), 0,
                          QStringLiteral(" AND id_carrera IN (%1)").arg(marcas.join(u',')),
                          std::move(deLosCaballos))
               > 0;
    } catch (const odbc::ErrorBD &) {
        m_ctx.reconectar();
        return false;
    }
}

bool TableroRemate::escribirPote(Decimal pote)
{
    // Id 0 on purpose: the pot belongs to the race and is stored on all its rows, so a reader can
    // take it from whichever row it holds.
    return escribir(tablaEnPantalla().pote(), pote, 0, true);
}

bool TableroRemate::limpiarRetirado(qint64 id)
{
    if (!puedeEscribir())
        return true;
    if (id == 0)
        return false;
    // The columns come from the design and not from the table on screen, so a withdrawal can clear
    // cells of both tables at once. The design must name at least one, since SET cannot be empty.
    QStringList asignaciones;
    for (const QString &c : m_diseno.preciosRetiro)
        asignaciones << citar(c) + QStringLiteral(" = 0");
    for (const QString &c : m_diseno.compradoresRetiro)
        asignaciones << citar(c) + QStringLiteral(" = ''");
    try {
        return actualizar(asignaciones, {}, id) > 0;
    } catch (const odbc::ErrorBD &) {
        m_ctx.reconectar();
        return false;
    }
}

bool TableroRemate::invalidar(qint64 id)
{
    if (!puedeEscribir())
        return true;
    const ReglaInvalidacion &regla = m_diseno.ganchos.invalidacion;
    const TablaTablero &t = tablaEnPantalla();
    // The mark is `retirado` = 2 on a board that keeps it there, which every schema has;
    // otherwise the table's own invalidation column, from the schema level that has it. Schema
    // levels without that column wipe the horse only where the design says so.
    const bool conMarca = regla.porRetirado || (!t.invalidado().isEmpty() && conVersionNueva());
    // At schema level 25000, on a board that marks with the table's own column, there is no mark
    // to set: the horse is wiped only if sinMarcaTambien is set, and refused otherwise. A table
    // that names no such column is refused at any level unless `retirado` carries the mark.
    if (id == 0 || (!conMarca && (t.invalidado().isEmpty() || !regla.sinMarcaTambien)))
        return false;
    QStringList asignaciones;
    odbc::Parametros valores;
    // Adds one table's wipe to the statement. The price is a literal 0 and the buyer one
    // placeholder, so each tanda pushes exactly one value and the two lists stay in step.
    const auto anular = [&](const TablaTablero &tabla) {
        for (const TandaTabla &tanda : tabla.tandas) {
            // Column 0 means that the tanda has no columns in the table; naming them would break
            // the statement.
            if (tanda.columna == 0)
                continue;
            asignaciones << citar(tanda.precio()) + QStringLiteral(" = 0")
                         << citar(tanda.comprador()) + QStringLiteral(" = ?");
            valores.push_back(regla.marcaComprador);
        }
        if (regla.limpiaTablaCasa && !tabla.tablacasa().isEmpty())
            asignaciones << citar(tabla.tablacasa()) + QStringLiteral(" = 0");
    };
    if (regla.todasLasTablas) {
        for (const TablaTablero &tabla : m_diseno.tablas)
            anular(tabla);
    } else {
        anular(t);
    }
    // The mark travels in the same UPDATE as the wipe, so a horse is not left cleared but unmarked
    // if the statement fails.
    if (conMarca && regla.porRetirado) {
        asignaciones << QStringLiteral("retirado = 2");
    } else if (conMarca) {
        for (const QString &bandera : banderasInvalidacion(regla, t))
            asignaciones << citar(bandera) + QStringLiteral(" = 1");
    }
    try {
        return actualizar(asignaciones, std::move(valores), id) > 0;
    } catch (const odbc::ErrorBD &) {
        return false;
    }
}

bool TableroRemate::esVenta(const QString &precio, const QString &comprador) const
{
    const QString c = comprador.trimmed();
    // The invalidation mark and RET are written in the buyer cell without anyone buying, so they
    // do not count. A blank cell with price 0 is no sale; a real buyer with price 0 is one.
    const bool conComprador = !c.isEmpty() && c != m_diseno.ganchos.invalidacion.marcaComprador
                              && c != QLatin1String("RET");
    // A price that cannot be read is something typed all the same.
    const bool conPrecio = !precio.trimmed().isEmpty()
                           && montoCelda(precio).value_or(Decimal(1)) != Decimal();
    return conComprador || conPrecio;
}

bool TableroRemate::tieneVenta(qint64 id) const
{
    if (id == 0)
        return false;
    // Filled in pairs, price then buyer, which the reading loop below depends on. The tables are
    // chosen by the same rule as in invalidar(), so the question covers the tanda cells that an
    // invalidation would wipe.
    QStringList columnas;
    const auto agregar = [&columnas](const TablaTablero &tabla) {
        for (const TandaTabla &tanda : tabla.tandas) {
            if (tanda.columna != 0)
                columnas << citar(tanda.precio()) << citar(tanda.comprador());
        }
    };
    if (m_diseno.ganchos.invalidacion.todasLasTablas) {
        for (const TablaTablero &tabla : m_diseno.tablas)
            agregar(tabla);
    } else {
        agregar(tablaEnPantalla());
    }
    if (columnas.isEmpty())
        return false;
    try {
        const odbc::Resultado r = servidor().consultar(
            QStringLiteral("SELECT %1 FROM carreras_remate WHERE id_carrera = ?")
                .arg(columnas.join(QStringLiteral(", "))),
            {id});
        if (r.filas.empty())
            return false;
        const auto &f = r.filas.front();
        // Steps over the pairs: f[0] and f[1] are the first tanda, f[2] and f[3] the second. The
        // price goes back to text because esVenta() judges cells as they are typed.
        for (size_t k = 0; k + 1 < f.size(); k += 2) {
            if (esVenta(regional::texto(f[k].aDecimal()), f[k + 1].aTexto()))
                return true;
        }
        return false;
    } catch (const odbc::ErrorBD &) {
        // When the server cannot answer, a sale is assumed, so a failed read is not taken for an
        // empty horse.
        return true;
    }
}

// Takes back only the mark. The prices and buyers that invalidar() wiped are not kept anywhere
// here, so they have to be typed again.
bool TableroRemate::restaurar(qint64 id)
{
    if (m_diseno.ganchos.invalidacion.porRetirado) {
        // Only the invalidation's mark goes: a withdrawn horse keeps its retirado = 1.
        if (!puedeEscribir())
            return true;
        if (id == 0)
            return false;
        try {
            // The count is ignored: a horse that was not marked also gives true, since there was
            // nothing to undo.
            actualizar({QStringLiteral("retirado = 0")}, {}, id,
                       QStringLiteral(" AND retirado = 2"));
            return true;
        } catch (const odbc::ErrorBD &) {
            return false;
        }
    }
    const TablaTablero &t = tablaEnPantalla();
    // The design's minimum level itself is accepted here, unlike conVersionNueva(), which asks for
    // a level above its limit.
    if (id == 0 || t.invalidado().isEmpty()
        || estado().Subasta_version < m_diseno.ganchos.invalidacion.versionMinima)
        return false;
    const QStringList banderas = banderasInvalidacion(m_diseno.ganchos.invalidacion, t);
    if (banderas.size() == 1)
        return escribir(banderas.front(), 0, id, false);
    if (!puedeEscribir())
        return true;
    // Every flag the mark set goes back at once.
    QStringList asignaciones;
    for (const QString &bandera : banderas)
        asignaciones << citar(bandera) + QStringLiteral(" = 0");
    try {
        return actualizar(asignaciones, {}, id) > 0;
    } catch (const odbc::ErrorBD &) {
        return false;
    }
}

// Common UPDATE for the cell writes, limited to the selected race. An id of 0 leaves out the horse
// filter and reaches all the race's rows. `condicion` is appended as it stands, so it must begin
// with " AND ", and its values are bound last. A refused date gives no error but a count of 0,
// which callers usually turn into false.
qint64 TableroRemate::actualizar(const QStringList &asignaciones, std::vector<Valor> valores,
                                 qint64 id, const QString &condicion,
                                 std::vector<Valor> valoresCondicion)
{
    // Only while the race's date is still the operating date: a board left open over the
    // change of day writes nothing into the day gone by, whatever is typed on it before its
    // refresh takes it to the new date.
    const CarreraRemate c = seleccion();
    QString sql = QStringLiteral("UPDATE carreras_remate SET %1 WHERE ch = ? AND fecha = ? "
                                 "AND carrera = ? "
                                 "AND fecha = (SELECT fecha FROM configuracion LIMIT 1)")
                      .arg(asignaciones.join(QStringLiteral(", ")));
    // Placeholders are matched by position, so the order is fixed: assignments, centre, date,
    // race, then the optional id and the extra condition.
    valores.insert(valores.end(), {c.grupo, fechaValor(c.fecha), c.carrera});
    if (id != 0) {
        sql += QStringLiteral(" AND id_carrera = ?");
        valores.push_back(id);
    }
    valores.insert(valores.end(), valoresCondicion.begin(), valoresCondicion.end());
    return servidor().ejecutar(sql + condicion, valores);
}

std::optional<int> TableroRemate::carreraActual()
{
    // No value means that the configuration could not be read, which a caller can tell from a race
    // number of 0.
    try {
        return leerConfiguracion(servidor()).carrera;
    } catch (const odbc::ErrorBD &) {
        return std::nullopt;
    }
}

std::optional<int> TableroRemate::caballosCarreraActual()
{
    try {
        const Configuracion cfg = leerConfiguracion(servidor());
        // Counts the rows of the race card, withdrawn horses included, and not the auction rows,
        // which may not have been created yet.
        return int(servidor()
                       .escalar(QStringLiteral("SELECT COUNT(*) FROM carreras "
                                               "WHERE carrera = ? AND fecha = ?"),
                                {cfg.carrera, fechaValor(cfg.fecha)})
                       .aEntero());
    } catch (const odbc::ErrorBD &) {
        return std::nullopt;
    }
}

QStringList TableroRemate::hipodromosActivos()
{
    QStringList nombres;
    try {
        const odbc::Resultado r = servidor().consultar(
            QStringLiteral("SELECT hipodromo FROM hipodromos WHERE estatus = 1 "
                           "ORDER BY id_hipodromo"));
        for (const auto &f : r.filas)
            nombres << f[0].aTexto();
    } catch (const odbc::ErrorBD &) {
        // The list stays empty; the board goes on.
    }
    return nombres;
}

QList<int> TableroRemate::carrerasAbiertas(const QString &hipodromo)
{
    QList<int> carreras;
    try {
        const Configuracion cfg = leerConfiguracion(servidor());
        estado().Subasta_fecha = cfg.fecha;
        // If two racecourses share the name, the one with the highest id is used.
        const odbc::Resultado h = servidor().consultar(
            QStringLiteral("SELECT id_hipodromo FROM hipodromos WHERE hipodromo = ? "
                           "ORDER BY id_hipodromo DESC LIMIT 1"),
            {hipodromo});
        if (h.filas.empty())
            return carreras;
        // The card has one row per horse, so grouping gives each race once. The order is that of
        // the card and not of the numbers: races entered as 3, 1, 2 are listed that way.
        const odbc::Resultado r = servidor().consultar(
            QStringLiteral("SELECT carrera FROM carreras WHERE fecha = ? AND id_hipodromo = ? "
                           "AND venta_rm = 1 GROUP BY carrera ORDER BY MIN(id_carrera)"),
            {fechaValor(cfg.fecha), h.filas.front()[0].aEntero()});
        for (const auto &f : r.filas)
            carreras << int(f[0].aEntero());
    } catch (const odbc::ErrorBD &) {
        // Ends silently.
    }
    return carreras;
}

std::optional<QString> TableroRemate::mensajeCentro() const
{
    try {
        const Configuracion cfg = leerConfiguracion(servidor());
        const std::optional<QString> mensaje = mensajeDelCentro().leer(servidor());
        // The message is offered only while the general auction is closed. An empty text counts as
        // no message.
        if (mensaje && !mensaje->isEmpty() && cfg.venta_remate == 0)
            return mensaje;
    } catch (const odbc::ErrorBD &) {
        // Nothing shown; the poll tries again when the board enables it.
    }
    return std::nullopt;
}

bool TableroRemate::borrarMensajeCentro()
{
    if (!puedeEscribir())
        return true;
    return mensajeDelCentro().borrar(servidor());
}

MensajeCentro TableroRemate::mensajeDelCentro() const
{
    // The callback holds this board's pointer, so the returned object must not outlive the board.
    // The callers here use it as a temporary.
    return MensajeCentro(m_ctx.grupo, [this] { return puedeEscribir(); });
}

void TableroRemate::cambiarPorcentaje(Decimal porcentaje)
{
    // The database goes first and its errors are not caught here: if it throws, the context and
    // the session keep the old percentage.
    porcentaje_remate::cambiar(servidor(), m_ctx.grupo, porcentaje, seleccion());
    m_ctx.por_remate = porcentaje;
    m_ctx.publicar();
    // A closed race has its own percentage, which reglaPozo() prefers to the centre's; without
    // this the pools on screen would stay at the old one. An open race has none and must not gain
    // one.
    if (m_porcentajeCarrera)
        m_porcentajeCarrera = porcentaje;
}

ReglaPozo TableroRemate::reglaPozo(int tanda) const
{
    // Position 0 means no deduction and 1 to 4 are the centre's `tablaz` values, so a tanda with
    // deduccion 2 uses tablaz[1].
    const Decimal deducciones[] = {Decimal(), m_ctx.tablaz[0], m_ctx.tablaz[1], m_ctx.tablaz[2],
                                   m_ctx.tablaz[3]};
    ReglaPozo r;
    // A closed race uses the commission of its rows, an open one the centre's. The rows in memory
    // are no source for an open race: cargar() reads them before it stamps the current percentage.
    r.porcentaje = m_porcentajeCarrera.value_or(m_ctx.por_remate);
    r.redondear = m_diseno.redondeo == DisenoTablero::Redondeo::Centro
                  && estado().Subasta_redondear == 1;
    // The board's pools are rounded as its settlement rounds them.
    r.redondearNeto = m_diseno.redondeoNeto;
    const auto &tandas = tablaEnPantalla().tandas;
    // A tanda outside the table on screen keeps the rule's default deduction; a deduccion outside
    // 0 to 4 is clamped to the nearest end.
    if (tanda >= 0 && tanda < int(tandas.size()))
        r.deduccion = deducciones[qBound(0, tandas[size_t(tanda)].deduccion, 4)];
    return r;
}

// Hands the rows of the last load of the table on screen to the design's own calculation. No value
// means that the design has none for that table.
std::optional<std::vector<Decimal>> TableroRemate::pozosLiquidados() const
{
    const bool marcas = estado().Subasta_version > 26000;
    if (estado().Subasta_tablita != 0) {
        if (!m_diseno.pozosLiquidadosChica)
            return std::nullopt;
        return m_diseno.pozosLiquidadosChica(centro(), m_filasChica, marcas);
    }
    if (!m_diseno.pozosLiquidados)
        return std::nullopt;
    return m_diseno.pozosLiquidados(centro(), m_filasGrande, marcas);
}

std::optional<Decimal> TableroRemate::poteLiquidado() const
{
    // The settled pot is worked out for the big table only.
    if (!m_diseno.poteLiquidado || estado().Subasta_tablita != 0)
        return std::nullopt;
    return m_diseno.poteLiquidado(centro(), m_filasGrande, estado().Subasta_version > 26000);
}

CentroRemate TableroRemate::centro() const
{
    CentroRemate c;
    c.grupo = m_ctx.grupo;
    c.tablaz = m_ctx.tablaz;
    c.por_rematador = m_ctx.por_rematador;
    c.poted = m_ctx.poted;
    return c;
}

void TableroRemate::releerAjustes()
{
    try {
        const odbc::Resultado g = servidor().consultar(
            QStringLiteral("SELECT por_rematador, tablazo, tablaz1, tablaz2, tablaz3, tablaz4, "
                           "poted, redondear FROM grupos WHERE grupo = ?"),
            {m_ctx.grupo});
        if (g.filas.empty())
            return;
        // Shorter than the list in cargar(), so the indexes differ: `poted` is f[6] here. The
        // commission and no_aut_3t are not read again and keep their loaded values; after an error
        // the settings already in use stay.
        const auto &f = g.filas.front();
        m_ctx.por_rematador = f[0].aDecimal();
        m_ctx.tablazo = f[1].aDecimal();
        for (size_t i = 0; i < 4; ++i)
            m_ctx.tablaz[i] = f[2 + i].aDecimal();
        m_ctx.poted = f[6].aDecimal();
        estado().Subasta_redondear = int(f[7].aEntero());
        m_ctx.publicar();
    } catch (const odbc::ErrorBD &) {
    }
}

std::vector<LlenadoAutomatico> TableroRemate::llenados() const
{
    // The station hook, which also receives this board's switches, takes precedence over the
    // general one. Without either, the empty list means no automatic filling.
    if (m_diseno.ganchos.llenadoEstacion)
        return m_diseno.ganchos.llenadoEstacion(m_ctx.no_aut_3t, estado().Subasta_tablita,
                                                m_interruptores);
    if (!m_diseno.ganchos.llenado)
        return {};
    return m_diseno.ganchos.llenado(m_ctx.no_aut_3t, estado().Subasta_tablita);
}

bool TableroRemate::automaticoAplica() const
{
    return !llenados().empty();
}

// Chooses the cell after a buyer is entered: normally the price one row down in the same tanda,
// and past the last row whatever the design says for that tanda. `saltar` tells which rows to pass
// over and `tieneCaballo` which rows have a horse.
Celda TableroRemate::trasComprador(int fila, int tanda, const std::function<bool(int)> &saltar,
                                   const std::function<bool(int)> &tieneCaballo) const
{
    const ReglaCursor &regla = m_diseno.ganchos.cursor;
    const int ultimaFila = m_diseno.filas - 1;
    const bool ultimaTanda = tanda >= int(tablaEnPantalla().tandas.size()) - 1;
    // After the last tanda: the pot, or the cell stays where the design keeps it.
    const Celda fin = regla.ultimaFilaAlPote ? Celda{Celda::Tipo::Pote, 0, 0}
                                             : Celda{Celda::Tipo::Comprador, fila, tanda};
    const Celda siguienteTanda = ultimaTanda ? fin : Celda{Celda::Tipo::Precio, 0, tanda + 1};
    // Past the last row: where the design sends each tanda, or the next tanda.
    Celda trasUltima = siguienteTanda;
    const std::vector<int> &ultimas = regla.trasUltimaFila;
    const Celda pote{Celda::Tipo::Pote, 0, 0};
    // The design's list may be shorter than the table's tandas; those it does not cover go on to
    // the next tanda.
    if (tanda >= 0 && tanda < int(ultimas.size())) {
        // Either one of the rule's special values or the index of the tanda whose first price
        // comes next. AlPoteDesdeUltima goes to the pot only from the real last row; when the
        // cursor runs out of rows by skipping, it goes to the next tanda.
        const int a = ultimas[size_t(tanda)];
        if (a == ReglaCursor::AlPoteDesdeUltima)
            trasUltima = fila >= ultimaFila ? pote : siguienteTanda;
        else
            trasUltima = a == ReglaCursor::AlPote     ? pote
                         : a == ReglaCursor::SeQueda ? Celda{Celda::Tipo::Comprador, fila, tanda}
                                                     : Celda{Celda::Tipo::Precio, 0, a};
    }
    if (fila >= ultimaFila)
        return trasUltima;
    // Passes over at most filasSaltadas rows. From row 3 with a limit of 2, rows 4 and 5 can be
    // skipped and the cursor stops at 6 even if that one is skippable too.
    int destino = fila + 1;
    for (int n = 0; n < regla.filasSaltadas && destino <= ultimaFila && saltar(destino); ++n)
        ++destino;
    if (destino > ultimaFila)
        return trasUltima;
    // A row without a horse ends the column early and starts the next tanda. In the last tanda
    // there is none to start, so the cursor simply goes down.
    if (!ultimaTanda && !tieneCaballo(destino))
        return siguienteTanda;
    return {Celda::Tipo::Precio, destino, tanda};
}

} // namespace subasta
