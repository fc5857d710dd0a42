/*
 * Checks the routines that create, drop and offer the local report database by running them
 * against the test server. The fixture points the settings at a database of its own, and each test
 * reaches the routines directly, through the offer that asks for a code, or through the menu
 * entry. Dialog answers are scripted before the call, because the routine uses them up while it
 * runs. The outcome is then read from three sides: the boxes shown, the server's catalogue and
 * rows as seen through cn, and the session's local connection with its record sets. A row staged
 * beforehand tells a kept database from a recreated one.
 */
#include "soporte/bd_prueba.h"
#include "soporte/dialogos_guion.h"

#include "core/bd_local.h"
#include "core/codigo_maestro.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"

#include <QMap>
#include <QRandomGenerator>

#include <functional>

using dialogos::Botones;
using dialogos::Icono;
using dialogos::Respuesta;
using odbc::Conexion;
using odbc::ErrorBD;

namespace {

// The code typed into the offer picks the layout: this one gives the current layout, the next one
// the older. SetUp stores both in the settings, so they must stay different from each other and
// from the wrong codes tried below.
const QString kCodigoActual = QStringLiteral("12345");
const QString kCodigoAnterior = QStringLiteral("54321");
// Compared as a whole, so the blank after the question mark is part of the expected text.
const QString kPregunta = QStringLiteral(
    "Este Usuario Requiere crear las credenciales para los reportes desea hacerlo? ");
const QString kCreada = QStringLiteral("La BD ha sido creada con exito");
const QString kTituloMenu = QStringLiteral("Administración del Sistema");

// Columns per table of a layout.
using Estructura = QMap<QString, qint64>;

// The whole map is compared with the server's catalogue, so a missing table, an extra one or a
// changed column count fails the tests. A column added to a table needs its number raised here;
// the older layout starts from a copy and follows unless it overrides that table.
const Estructura kActual = {
    {"rpt_diario", 13},          {"rpt_jugadas", 16},         {"conf_local", 10},
    {"rpt_diarioremate", 59},    {"rpt_bitacora", 19},        {"rpt_diariorematefinal", 27},
    {"rpt_dividendos", 9},       {"rpt_general", 13},         {"rpt_resultadoscarreras", 8},
    {"rpt_diario_mc", 11},       {"rpt_macuare", 18},         {"rpt_resultadostaqs", 8},
    {"rpt_jugadores_remate", 3}, {"rpt_caballos_tf", 8},      {"rpt_jugadas_clientes", 10},
};

// Both layouts have the same table names and differ only in three counts: 59 against 57, 27
// against 26 and 9 against 7. Checking table names alone could not tell them apart.
Estructura estructuraAnterior()
{
    Estructura e = kActual;
    e[QStringLiteral("rpt_diarioremate")] = 57;
    e[QStringLiteral("rpt_diariorematefinal")] = 26;
    e[QStringLiteral("rpt_dividendos")] = 7;
    return e;
}

QString cadenaComo(const QString &usuario, const QString &clave)
{
    return odbc::CadenaConexion()
        .agregar(QStringLiteral("DRIVER"), QStringLiteral("MariaDB Unicode"))
        .agregar(QStringLiteral("SERVER"), QStringLiteral("127.0.0.1"))
        .agregar(QStringLiteral("PORT"), QString::number(servidor_prueba::puerto()))
        .agregar(QStringLiteral("UID"), usuario)
        .agregar(QStringLiteral("PWD"), clave)
        .texto();
}

} // namespace

// Gives each test its own local database name and settings, helpers that inspect that database
// from outside through cn, and lists of whatever else has to be removed from the server
// afterwards.
class BDLocal : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        // The suffix keeps the local database apart from the test's main one and guarantees a '_'
        // in the name, which the account test needs to build a look-alike name.
        local = basedatos + QStringLiteral("_rpt");
        Ajustes &a = Ajustes::instancia();
        a.fijar(QStringLiteral("local/basedatos"), local);
        codigo_maestro::fijarEn(QStringLiteral("local/codigo_bd_actual"), kCodigoActual);
        codigo_maestro::fijarEn(QStringLiteral("local/codigo_bd_anterior"), kCodigoAnterior);
        // Creation copies this address into the conf_local row, where the layout test expects to
        // find it.
        a.fijar(QStringLiteral("local/ip_secundaria"), QStringLiteral("10.0.0.2"));
    }

    void TearDown() override
    {
        // The drops go through cn, so they come before the base class's TearDown. IF EXISTS covers
        // tests that dropped the database themselves or never got as far as creating it.
        for (const QString &b : QStringList{local} + basesExtra)
            cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(Conexion::citar(b)));
        // Accounts belong to the server and not to a database, so dropping the databases would
        // leave them behind.
        for (const QString &u : cuentas)
            cn->ejecutar(QStringLiteral("DROP USER IF EXISTS %1@'127.0.0.1'")
                             .arg(Conexion::literal(u)));
        PruebaBD::TearDown();
    }

    bool existe()
    {
        // Asking the catalogue gives 0 for a missing database instead of an error, so this can be
        // called before creation and after a drop.
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata "
                                          "WHERE schema_name = ?"),
                           {local})
                   .aEntero()
               == 1;
    }

    // A name and a number per row of a statement about the local database's columns.
    QMap<QString, qint64> porNombre(const QString &sql)
    {
        // The statement must have exactly one placeholder, which takes the local database's name,
        // and must select the name first and the number second. If a name came twice, the later
        // row would win.
        QMap<QString, qint64> m;
        for (const auto &f : cn->consultar(sql, {local}).filas)
            m.insert(f.at(0).aTexto(), f.at(1).aEntero());
        return m;
    }

    Estructura estructura()
    {
        // A database that does not exist has no rows in the catalogue, so the result is then an
        // empty map.
        return porNombre(QStringLiteral("SELECT table_name, COUNT(*) "
                                        "FROM information_schema.columns "
                                        "WHERE table_schema = ? GROUP BY table_name"));
    }

    qint64 filas(const QString &tabla)
    {
        // Database and table names cannot be bound as parameters, so they are quoted into the
        // text. The database is named because cn is not connected to it for its own work.
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM %1.%2")
                               .arg(Conexion::citar(local), Conexion::citar(tabla)))
            .aEntero();
    }

    // A row staged by an earlier report.
    void prepararFila()
    {
        // Names only one column and leaves the rest to their defaults, so the same insert works in
        // both layouts although their column counts for this table differ. Afterwards a count of 1
        // means the database was kept, and 0 that it was made anew.
        cn->ejecutar(QStringLiteral("INSERT INTO %1.rpt_dividendos (caballo) VALUES ('Tormenta')")
                         .arg(Conexion::citar(local)));
    }

    // An account of the test server, removed afterwards.
    QString nuevaCuenta()
    {
        // Only makes up the name, at most 11 characters: "rpt" and a number from 0 to 99999999.
        // Creating the account is left to the caller or to the routine under test.
        const QString u =
            QStringLiteral("rpt%1").arg(QRandomGenerator::global()->bounded(100000000));
        // Noted before the account exists, so it is removed even if the test stops halfway.
        cuentas << u;
        return u;
    }

    // The width of each buyer column of the race sheet's table.
    QMap<QString, qint64> anchosCompradores()
    {
        // The length is counted in characters, not bytes, so it compares directly with the
        // declared varchar width.
        return porNombre(QStringLiteral("SELECT column_name, character_maximum_length "
                                        "FROM information_schema.columns "
                                        "WHERE table_schema = ? AND table_name = "
                                        "'rpt_diarioremate' AND column_name LIKE 'mesa%'"));
    }

    // Every buyer column as wide as the auction board's buyer.
    static QMap<QString, qint64> compradoresEnteros()
    {
        QMap<QString, qint64> m;
        for (int k = 1; k <= 10; ++k)
            m.insert(QStringLiteral("mesa%1").arg(k), 45);
        return m;
    }

    QString local;
    // Databases a test tries to create besides the local one. Names go in before the attempt, so
    // one that unexpectedly succeeds is still cleaned up.
    QStringList basesExtra;
    QStringList cuentas;
    // Bound once per test and still used after Sesion::reiniciar(), so the tests depend on that
    // call keeping the same object.
    Sesion &s = Sesion::actual();
};

TEST_F(BDLocal, BothLayoutsAreCreatedDroppedAndCreatedAgain)
{
    struct Caso
    {
        const char *nombre;
        std::function<void()> crear;
        Estructura esperada;
    };
    // Both creators go through the same checks, and each pass ends with the database dropped, so
    // the second starts from nothing just like the first.
    const std::vector<Caso> casos = {
        {"current", bd_local::Crear_BDLocal, kActual},
        {"older", bd_local::Crear_BDLocal_Anterior, estructuraAnterior()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_NO_THROW(bd_local::Borrar_BDLocal()); // nothing there: nothing to do
        ASSERT_NO_THROW(c.crear());
        EXPECT_EQ(estructura(), c.esperada);
        EXPECT_EQ(anchosCompradores(), compradoresEnteros());

        const auto tablas = cn->consultar(QStringLiteral("SELECT table_name, engine, "
                                                         "table_collation FROM "
                                                         "information_schema.tables "
                                                         "WHERE table_schema = ?"),
                                          {local});
        for (const auto &t : tablas.filas) {
            const QString tabla = t.at(0).aTexto();
            EXPECT_EQ(t.at(1).aTexto(), QStringLiteral("InnoDB")) << tabla.toStdString();
            // Only the start of the collation is compared, so utf8mb3 and utf8mb4 variants both
            // pass for the one table that is not latin1.
            EXPECT_TRUE(t.at(2).aTexto().startsWith(tabla == QLatin1String("rpt_jugadas_clientes")
                                                        ? QLatin1String("utf8")
                                                        : QLatin1String("latin1")))
                << tabla.toStdString() << " " << t.at(2).aTexto().toStdString();
        }

        // The one conf_local row, with the installation's server address.
        const auto conf = cn->consultar(
            QStringLiteral("SELECT id, impresion, puerto, ip_secundaria, version, tamletra, "
                           "grupo, ip, server, codbarras FROM %1.conf_local")
                .arg(Conexion::citar(local)));
        // Must stop the test here if it fails, because front() on an empty result would be
        // undefined.
        ASSERT_EQ(conf.filas.size(), 1u);
        QStringList valores;
        for (const auto &v : conf.filas.front())
            valores << v.aTexto();
        // The texts follow the order of the SELECT: the fourth is the address set in SetUp, and
        // the three empty ones are grupo, ip and server.
        EXPECT_EQ(valores, QStringList({"1", "1", "WINDOWS2:", "10.0.0.2", "40004", "8", "", "",
                                        "", "1"}));

        // Date columns take the zero date when a report leaves them out.
        cn->ejecutar(QStringLiteral("INSERT INTO %1.rpt_diario (ch) VALUES ('CH1')")
                         .arg(Conexion::citar(local)));
        // Read as text because the zero date is not a valid calendar date and a QDate could not
        // hold it.
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT fecha FROM %1.rpt_diario")
                                  .arg(Conexion::citar(local)))
                      .aTexto(),
                  QStringLiteral("0000-00-00"));

        // A second creation fails and leaves the database as it was.
        EXPECT_THROW(c.crear(), ErrorBD);
        // The row inserted just above is still there, so the failed creation neither dropped nor
        // emptied the existing database.
        EXPECT_EQ(filas(QStringLiteral("rpt_diario")), 1);

        ASSERT_NO_THROW(bd_local::Borrar_BDLocal());
        EXPECT_FALSE(existe());
    }
}

TEST_F(BDLocal, CreationThatFailsHalfWayLeavesNoDatabaseBehind)
{
    // The server address does not fit conf_local: the row's insert fails after three tables.
    Ajustes::instancia().fijar(QStringLiteral("local/ip_secundaria"), QString(60, u'9'));
    EXPECT_THROW(bd_local::Crear_BDLocal(), ErrorBD);
    EXPECT_FALSE(existe());

    // With an address that fits, the same call goes through. A half-made database left by the
    // first attempt would make this one fail, since creation refuses an existing database.
    Ajustes::instancia().fijar(QStringLiteral("local/ip_secundaria"), QString());
    ASSERT_NO_THROW(bd_local::Crear_BDLocal());
    EXPECT_EQ(estructura(), kActual);
}

TEST_F(BDLocal, OfferWithTheFirstCodeCreatesTheCurrentLayoutAndConnects)
{
    auto &dlg = DialogosGuion::actual();
    // The script is laid out in the order the boxes come: the answer to the question, then the
    // code for the input box.
    dlg.responder(Respuesta::Si);
    dlg.escribir(kCodigoActual);

    EXPECT_TRUE(bd_local::Crear_Credenciales_Reportes());

    // Question, code box and result message. The size is asserted first because the boxes are then
    // read by index.
    ASSERT_EQ(dlg.cajas().size(), 3u);
    const auto &pregunta = dlg.cajas().at(0);
    EXPECT_EQ(pregunta.texto, kPregunta);
    EXPECT_EQ(pregunta.titulo, QStringLiteral("Confirmar Requerimiento"));
    EXPECT_EQ(pregunta.icono, Icono::Pregunta);
    EXPECT_EQ(pregunta.botones, Botones::SiNo);
    const auto &codigo = dlg.cajas().at(1);
    EXPECT_EQ(codigo.tipo, DialogosGuion::Caja::Tipo::Entrada);
    EXPECT_EQ(codigo.texto, QStringLiteral("INGRESE LA CLAVE"));
    EXPECT_EQ(codigo.titulo, QStringLiteral("CONFIRMACION"));
    // The code must be masked while it is typed.
    EXPECT_TRUE(codigo.oculto);
    const auto &hecho = dlg.cajas().at(2);
    EXPECT_EQ(hecho.texto, kCreada);
    EXPECT_EQ(hecho.titulo, QStringLiteral("SISTEMA"));
    EXPECT_EQ(hecho.icono, Icono::Informacion);

    EXPECT_EQ(estructura(), kActual);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT version FROM %1.conf_local")
                              .arg(Conexion::citar(local)))
                  .aEntero(),
              40004);
    // The session's local connection and its openers are ready for the reports.
    ASSERT_TRUE(s.Conexion_BDLocal && s.Conexion_BDLocal->abierta());
    EXPECT_TRUE(s.rs_rpt_diario.abierto());
    EXPECT_TRUE(s.rs_rpt_caballos_tf.abierto());
}

TEST_F(BDLocal, OfferWithTheSecondCodeGivesTheOlderLayoutWhateverWasThere)
{
    // The second code has to replace an existing database, whereas the first code fails on one.
    // The pass without a database shows that the drop does not need something to remove.
    for (const bool habia : {true, false}) {
        SCOPED_TRACE(habia ? "with a database" : "without a database");
        bd_local::Borrar_BDLocal();
        if (habia) {
            bd_local::Crear_BDLocal();
            prepararFila();
        }
        // A fresh script for each pass, so the boxes of the previous one are not counted. Only the
        // code is scripted; the question is left to the script's default answer, which has to let
        // the offer go on.
        auto &dlg = DialogosGuion::instalar();
        dlg.escribir(kCodigoAnterior);

        EXPECT_TRUE(bd_local::Crear_Credenciales_Reportes());
        // Two texts although three boxes appear: mensajes() leaves out the input box.
        EXPECT_EQ(dlg.mensajes(), QStringList({kPregunta, kCreada}));
        const Estructura e = estructura();
        EXPECT_EQ(e, estructuraAnterior());
        // In the pass that began with a database this shows the staged row is gone, so the tables
        // were made anew and not altered in place.
        EXPECT_EQ(filas(QStringLiteral("rpt_dividendos")), 0);
        EXPECT_TRUE(s.rs_rpt_dividendos.abierto());
    }
}

TEST_F(BDLocal, OfferChangesNothingAndSaysNothingOnAnyOtherAnswer)
{
    struct Caso
    {
        const char *nombre;
        Respuesta respuesta;
        QString codigo; // null: the input box is cancelled
        size_t cajas;   // boxes shown
    };
    // The "No" case has the right code ready, so the answer alone must stop it, after one box. The
    // others show two, the question and the code box. The blanks catch a comparison that trims,
    // and the extra digit one that looks only at the start.
    const std::vector<Caso> casos = {
        {"No", Respuesta::No, kCodigoActual, 1},
        {"wrong code", Respuesta::Si, QStringLiteral("11111"), 2},
        {"blank before the code", Respuesta::Si, QLatin1Char(' ') + kCodigoActual, 2},
        {"blank after the code", Respuesta::Si, kCodigoActual + QLatin1Char(' '), 2},
        {"second code with a digit more", Respuesta::Si, kCodigoAnterior + u'0', 2},
        {"empty code", Respuesta::Si, QStringLiteral(""), 2},
        {"cancelled", Respuesta::Si, QString(), 2},
    };
    // The database is prepared once per pass and the cases run over it in turn, so a change made
    // by one case would also show in those after it.
    for (const bool habia : {false, true}) {
        bd_local::Borrar_BDLocal();
        if (habia) {
            bd_local::Crear_BDLocal_Anterior();
            prepararFila();
        }
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (habia ? ", with a database" : ""));
            auto &dlg = DialogosGuion::instalar();
            dlg.responder(c.respuesta);
            // A null string and an empty one are different cases: QString() cancels the box, while
            // the empty literal is not null and is entered as an empty code.
            if (c.codigo.isNull())
                dlg.cancelarEntrada();
            else
                dlg.escribir(c.codigo);

            EXPECT_FALSE(bd_local::Crear_Credenciales_Reportes());
            EXPECT_EQ(dlg.cajas().size(), c.cajas);
            // The question is the only message, so a wrong code is turned down without an error
            // box.
            EXPECT_EQ(dlg.mensajes(), QStringList{kPregunta});
            EXPECT_EQ(existe(), habia);
            if (habia) {
                EXPECT_EQ(estructura(), estructuraAnterior());
                EXPECT_EQ(filas(QStringLiteral("rpt_dividendos")), 1);
            }
        }
    }
}

TEST_F(BDLocal, OfferOnAnExistingDatabaseReportsTheFailureAndKeepsIt)
{
    bd_local::Crear_BDLocal();
    prepararFila();
    auto &dlg = DialogosGuion::actual();
    dlg.escribir(kCodigoActual);

    EXPECT_FALSE(bd_local::Crear_Credenciales_Reportes());
    // The question and the error; the code box is not among the messages.
    ASSERT_EQ(dlg.mensajes().size(), 2);
    // Only the beginning is fixed, which leaves room for details of the failure after it.
    EXPECT_TRUE(dlg.ultima()->texto.startsWith(QStringLiteral("No se pudo crear la BD local.")));
    EXPECT_EQ(dlg.ultima()->titulo, QStringLiteral("SISTEMA"));
    EXPECT_EQ(dlg.ultima()->icono, Icono::Critico);
    EXPECT_EQ(filas(QStringLiteral("rpt_dividendos")), 1);
    // The offer gives up before connecting, so the session has no local connection, even though a
    // usable database is there.
    EXPECT_FALSE(s.Conexion_BDLocal);
}

TEST_F(BDLocal, MenuEntryDropsAndCreatesTheCurrentLayout)
{
    struct Caso
    {
        const char *nombre;
        Respuesta respuesta;
        bool habia;
        bool creada; // ends with a fresh current layout
    };
    const std::vector<Caso> casos = {
        {"No keeps the older layout", Respuesta::No, true, false},
        {"Yes replaces the older layout", Respuesta::Si, true, true},
        {"Yes without a database", Respuesta::Si, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Drops the session state of the previous pass, so the open connection checked at the end
        // can only come from this click.
        Sesion::reiniciar();
        bd_local::Borrar_BDLocal();
        if (c.habia) {
            bd_local::Crear_BDLocal_Anterior();
            prepararFila();
        }
        auto &dlg = DialogosGuion::instalar();
        dlg.responder(c.respuesta);

        EXPECT_EQ(bd_local::bdlocalmenu_Click(), c.creada);

        ASSERT_GE(dlg.cajas().size(), 1u);
        const auto &pregunta = dlg.cajas().front();
        EXPECT_EQ(pregunta.texto,
                  QStringLiteral(" ¿Esta usted seguro de querer borrar la bd local?"));
        EXPECT_EQ(pregunta.titulo, QStringLiteral("confirmar"));
        EXPECT_EQ(pregunta.icono, Icono::Pregunta);
        EXPECT_EQ(pregunta.botones, Botones::SiNo);
        // After a No the older layout and its staged row must be intact, and no second box may
        // appear.
        if (!c.creada) {
            EXPECT_EQ(dlg.cajas().size(), 1u);
            EXPECT_EQ(estructura(), estructuraAnterior());
            EXPECT_EQ(filas(QStringLiteral("rpt_dividendos")), 1);
            continue;
        }
        // Question and result only: unlike the offer, the menu entry asks for no code.
        ASSERT_EQ(dlg.cajas().size(), 2u);
        EXPECT_EQ(dlg.ultima()->texto, QStringLiteral("Se ha borrado con exito la bd local"));
        EXPECT_EQ(dlg.ultima()->titulo, kTituloMenu);
        EXPECT_EQ(dlg.ultima()->icono, Icono::Informacion);
        EXPECT_EQ(estructura(), kActual);
        // The staged row is gone while conf_local has its single row again, so the database was
        // dropped and filled afresh.
        EXPECT_EQ(filas(QStringLiteral("rpt_dividendos")), 0);
        EXPECT_EQ(filas(QStringLiteral("conf_local")), 1);
        ASSERT_TRUE(s.Conexion_BDLocal && s.Conexion_BDLocal->abierta());
        EXPECT_TRUE(s.rs_rpt_dividendos.abierto());
    }
}

// A database made when the sheet's buyer columns held 15 characters gets them as wide as the
// board's buyer when the session connects to it; its rows and defaults stay.
TEST_F(BDLocal, OlderNarrowBuyerColumnsAreWidenedOnConnecting)
{
    for (const auto &crear : {bd_local::Crear_BDLocal, bd_local::Crear_BDLocal_Anterior}) {
        Sesion::reiniciar();
        bd_local::Borrar_BDLocal();
        crear();
        QStringList angostas;
        for (int k = 1; k <= 10; ++k) {
            // MODIFY replaces the whole column definition, so the default has to be written again:
            // '0' for mesa5 and an empty string for the other nine. Leaving it out would lose the
            // defaults that the test checks later.
            angostas << QStringLiteral("MODIFY mesa%1 varchar(15) NOT NULL DEFAULT '%2'")
                            .arg(k)
                            .arg(k == 5 ? QStringLiteral("0") : QString());
        }
        administrador()->ejecutar(QStringLiteral("ALTER TABLE %1.rpt_diarioremate ")
                                      .arg(Conexion::citar(local))
                                  + angostas.join(QStringLiteral(", ")));
        cn->ejecutar(QStringLiteral("INSERT INTO %1.rpt_diarioremate (numero, mesa1) "
                                    "VALUES (1, 'ANA')")
                         .arg(Conexion::citar(local)));
        // Makes sure the columns really were narrowed; otherwise the widths checked after
        // connecting would prove nothing.
        ASSERT_EQ(anchosCompradores().value(QStringLiteral("mesa1")), 15);

        s.Conectar_BDLocal();
        EXPECT_EQ(anchosCompradores(), compradoresEnteros());
        // Exactly 45 characters, the full width of a widened column, so it would not fit one even
        // a character narrower.
        const QString largo = QStringLiteral("ZACARIAS ALEJANDRO PEREZ GONZALEZ DE LA TORRE");
        // Goes through the session's own connection with an unqualified table name, which also
        // shows that the connection has the local database selected.
        s.Conexion_BDLocal->ejecutar(
            QStringLiteral("INSERT INTO rpt_diarioremate (numero, mesa2) VALUES (2, ?)"), {largo});
        const auto r = cn->consultar(QStringLiteral("SELECT CONCAT_WS('|', mesa1, mesa2, mesa5) "
                                                    "FROM %1.rpt_diarioremate ORDER BY numero")
                                         .arg(Conexion::citar(local)));
        ASSERT_EQ(r.filas.size(), 2u);
        // CONCAT_WS skips NULL but keeps empty strings, so the two bars in a row show that mesa2
        // is empty and not NULL. The final 0 is mesa5's default, which survived the widening.
        EXPECT_EQ(r.filas[0][0].aTexto(), QStringLiteral("ANA||0"));
        EXPECT_EQ(r.filas[1][0].aTexto(), QStringLiteral("|") + largo + QStringLiteral("|0"));
        // Connecting again finds nothing to widen.
        EXPECT_NO_THROW(s.Conectar_BDLocal());
        EXPECT_TRUE(s.rs_rpt_diarioremate.abierto());
    }
}

TEST_F(BDLocal, ProgramsOwnAccountIsMadeForTheLocalDatabaseOnly)
{
    Ajustes &a = Ajustes::instancia();
    const QString cuenta = nuevaCuenta();
    a.fijar(QStringLiteral("local/usuario"), cuenta);
    // No password yet, the state in which the offer has to make the account itself.
    a.fijar(QStringLiteral("local/clave"), QString());
    a.fijar(QStringLiteral("local/admin_usuario"), servidor_prueba::usuario());

    // A refused administrative account: reported, nothing made, no password kept.
    a.fijar(QStringLiteral("local/admin_clave"), QStringLiteral("no es la clave"));
    auto &dlg = DialogosGuion::actual();
    dlg.escribir(kCodigoActual);
    EXPECT_FALSE(bd_local::Crear_Credenciales_Reportes());
    EXPECT_TRUE(dlg.ultima()->texto.startsWith(QStringLiteral("No se pudo crear la BD local.")));
    EXPECT_FALSE(existe());
    EXPECT_TRUE(a.texto(QStringLiteral("local/clave")).isEmpty());

    // With the administrative account the offer makes the account, keeps its generated
    // password in the settings and connects with it.
    a.fijar(QStringLiteral("local/admin_clave"), servidor_prueba::clave());
    // Empties the list of boxes from the refused attempt, so the checks below look at the second
    // offer alone.
    dlg.limpiar();
    dlg.escribir(kCodigoActual);
    EXPECT_TRUE(bd_local::Crear_Credenciales_Reportes());
    const QString clave = a.texto(QStringLiteral("local/clave"));
    EXPECT_GE(clave.size(), 20);
    // The generated password belongs in the settings only, so no box may show it, not even the
    // success message.
    for (const auto &caja : dlg.cajas())
        EXPECT_FALSE(caja.texto.contains(clave));
    EXPECT_EQ(estructura(), kActual);
    ASSERT_TRUE(s.Conexion_BDLocal && s.Conexion_BDLocal->abierta());

    // The account drops and creates its own database, and reaches nothing else: not the
    // central database, not a database whose name differs where the name has a '_'.
    a.fijar(QStringLiteral("local/admin_clave"), QString());
    EXPECT_NO_THROW(bd_local::Borrar_BDLocal());
    EXPECT_NO_THROW(bd_local::Crear_BDLocal_Anterior());
    EXPECT_EQ(estructura(), estructuraAnterior());

    Conexion propia;
    propia.abrir(cadenaComo(cuenta, clave));
    // In a MariaDB grant an unescaped '_' in the database name matches any single character. For a
    // local name such as t_rpt, the look-alike is txrpt, which a grant written without the escape
    // would also cover.
    QString parecida = local;
    parecida[parecida.lastIndexOf(u'_')] = u'x';
    basesExtra << parecida;
    for (const QString &sql :
         {QStringLiteral("CREATE DATABASE %1").arg(Conexion::citar(parecida)),
          QStringLiteral("SELECT COUNT(*) FROM %1.grupos").arg(Conexion::citar(basedatos)),
          QStringLiteral("CREATE USER 'otro'@'127.0.0.1'")}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_THROW(propia.ejecutar(sql), ErrorBD);
    }
}

TEST_F(BDLocal, AnAdministrativeAccountIsNeverRewritten)
{
    // The program is (wrongly) set to reach the server with the administrative account and a
    // stale password: the routines fail instead of changing that account.
    const QString admin = nuevaCuenta();
    const QString claveAdmin = QStringLiteral("Adm1n-clave");
    cn->ejecutar(QStringLiteral("CREATE USER %1@'127.0.0.1' IDENTIFIED BY %2")
                     .arg(Conexion::literal(admin), Conexion::literal(claveAdmin)));
    // With full rights and the grant option the server would allow the account to be changed, so
    // only the routine's own restraint can keep it as it was.
    cn->ejecutar(QStringLiteral("GRANT ALL PRIVILEGES ON *.* TO %1@'127.0.0.1' WITH GRANT OPTION")
                     .arg(Conexion::literal(admin)));
    Ajustes &a = Ajustes::instancia();
    a.fijar(QStringLiteral("local/usuario"), admin);
    a.fijar(QStringLiteral("local/clave"), QStringLiteral("vieja"));
    a.fijar(QStringLiteral("local/admin_usuario"), admin);
    a.fijar(QStringLiteral("local/admin_clave"), claveAdmin);

    // Caught by hand instead of with EXPECT_THROW because the server's error number matters: 1045
    // is a refused login, which tells the stale password from other failures.
    try {
        bd_local::Crear_BDLocal();
        ADD_FAILURE() << "created with a stale password";
    } catch (const ErrorBD &e) {
        EXPECT_EQ(e.nativo(), 1045);
    }
    EXPECT_FALSE(existe());
    Conexion c;
    // The original password still opens a connection, so the account was not rewritten.
    EXPECT_NO_THROW(c.abrir(cadenaComo(admin, claveAdmin)));
}
