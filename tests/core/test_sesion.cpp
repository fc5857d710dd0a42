#include "soporte/bd_prueba.h"
#include "soporte/dialogos_guion.h"

#include "core/sesion.h"
#include "plataforma/ajustes.h"

#include <QFile>

using odbc::ErrorBD;
using odbc::Recordset;

namespace {
const QString kMensajeSinConexion =
    QStringLiteral(" HA OCURRIDO UN ERROR CON LA CONEXIÓN, REVISE LA CONEXION DE INTERNET ");
}

class SesionBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        cn->ejecutar(QStringLiteral("INSERT INTO configuracion (fecha, carrera) VALUES (?, 3)"),
                     {QDate(2026, 12, 16)});
        cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch) VALUES ('B', 'Beta'), "
                                    "('A', 'Alfa')"));
    }

    // A database of the test server made from one of the project's sql files.
    QString crearBaseDesde(const QString &sufijo, const QString &archivo)
    {
        const QString nombre = basedatos + sufijo;
        administrador()->ejecutar(
            QStringLiteral("CREATE DATABASE %1").arg(odbc::Conexion::citar(nombre)));
        extras << nombre;
        QFile f(servidor_prueba::fuentes() + QStringLiteral("/sql/") + archivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        servidor_prueba::conectar(nombre)->ejecutarScript(QString::fromUtf8(f.readAll()));
        return nombre;
    }

    void TearDown() override
    {
        for (const QString &b : extras)
            administrador()->ejecutar(
                QStringLiteral("DROP DATABASE IF EXISTS %1").arg(odbc::Conexion::citar(b)));
        PruebaBD::TearDown();
    }

    QStringList extras;
    Sesion &s = Sesion::actual();
};

TEST_F(SesionBD, UnreachableServerSaysSoOnceAndAFollowingOpenerFails)
{
    auto &dlg = DialogosGuion::actual();
    const int puerto = servidor_prueba::puerto();
    Ajustes::instancia().fijar(QStringLiteral("servidor/puerto"), 1);

    s.Conectar_Servidor();
    ASSERT_EQ(dlg.cajas().size(), 1u);
    EXPECT_EQ(dlg.ultima()->texto, kMensajeSinConexion);
    EXPECT_EQ(dlg.ultima()->titulo, QStringLiteral("CONEXION CON EL SERVIDOR"));
    EXPECT_EQ(dlg.ultima()->botones, dialogos::Botones::AceptarCancelar);
    EXPECT_FALSE(s.Conexion_Servidor->abierta());
    EXPECT_THROW(s.Abrir_Grupos(), ErrorBD);
    EXPECT_FALSE(s.rs_grupos.abierto());

    // Once the server answers again every opener works, whatever server the caller named.
    Ajustes::instancia().fijar(QStringLiteral("servidor/puerto"), puerto);
    s.Conectar_Servidor(QStringLiteral("servidor-propio-del-centro.invalid"));
    EXPECT_EQ(dlg.cajas().size(), 1u);
    s.Abrir_Grupos();
    ASSERT_EQ(s.rs_grupos.recordCount(), 2);
    EXPECT_EQ(s.rs_grupos[QStringLiteral("ch")].aTexto(), QStringLiteral("Alfa")); // order by ch
}

// The central server's host may list several addresses (the nodes of a cluster), tried in
// order: one that does not answer is passed over without a word.
TEST_F(SesionBD, SeveralServerAddressesAreTriedInOrder)
{
    auto &dlg = DialogosGuion::actual();
    const struct
    {
        const char *hosts;
        const char *puerto;
        QStringList direcciones;
    } casos[] = {
        {"127.0.0.1", "3306", {"127.0.0.1:3306"}},
        {" nodo1:3307 , nodo2,nodo3:3309", "3306", {"nodo1:3307", "nodo2:3306", "nodo3:3309"}},
        {"::1", "3306", {"::1:3306"}},
        {"", "3306", {":3306"}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Sesion::direcciones(QString::fromUtf8(c.hosts), QString::fromUtf8(c.puerto)),
                  c.direcciones)
            << c.hosts;

    // As the settings file gives a line written by hand without quotes
    // (host=127.0.0.1:1, 127.0.0.1): a list.
    Ajustes::instancia().fijar(
        QStringLiteral("servidor/host"),
        QStringList{QStringLiteral("127.0.0.1:1"),
                    QStringLiteral("127.0.0.1:%1").arg(servidor_prueba::puerto())});
    Ajustes::instancia().fijar(QStringLiteral("servidor/puerto"), 1);
    ASSERT_EQ(Sesion::cadenasServidor().size(), 2);
    s.Conectar_Servidor();
    EXPECT_TRUE(dlg.cajas().empty());
    ASSERT_TRUE(s.Conexion_Servidor->abierta());
    s.Abrir_Grupos();
    EXPECT_EQ(s.rs_grupos.recordCount(), 2);
}

TEST_F(SesionBD, SharedGlobalsTakeTheModeOfTheLastOpener)
{
    s.Conectar_Servidor();
    s.Abrir_Grupos();
    EXPECT_EQ(s.rs_grupos.modo(), Recordset::Modo::Edicion);
    s.Abrir_Grupos_Lectura();
    EXPECT_EQ(s.rs_grupos.modo(), Recordset::Modo::Lectura);
    EXPECT_THROW(s.rs_grupos.fijar(QStringLiteral("ch"), QStringLiteral("x")), ErrorBD);

    s.Abrir_Consulta_Edicion(QStringLiteral("select * from grupos where grupo = ?"),
                             {QStringLiteral("A")});
    EXPECT_EQ(s.rs_consulta_aux.modo(), Recordset::Modo::Edicion);
    s.Abrir_Consulta_Aux(QStringLiteral("select * from grupos"));
    EXPECT_EQ(s.rs_consulta_aux.modo(), Recordset::Modo::Lectura);
    EXPECT_EQ(s.rs_consulta_aux.recordCount(), 2);
}

TEST_F(SesionBD, ReopeningSeesAnotherPcsChangeWhileAnOldCopyKeepsItsRows)
{
    s.Conectar_Servidor();
    s.Abrir_Configuracion();
    Recordset copia = s.rs_configuracion;
    otraConexion()->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 7"));

    EXPECT_EQ(s.rs_configuracion[QStringLiteral("carrera")].aEntero(), 3);
    s.Conectar_Servidor(); // a reconnection leaves earlier result sets as they were
    s.Abrir_Configuracion();
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("carrera")].aEntero(), 7);
    EXPECT_EQ(copia[QStringLiteral("carrera")].aEntero(), 3);

    // The edit-mode configuration row writes back through the session's connection.
    s.rs_configuracion.fijar(QStringLiteral("carrera"), 8);
    s.rs_configuracion.update();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT carrera FROM configuracion")).aEntero(), 8);
}

TEST_F(SesionBD, LocalReportDatabase)
{
    // Missing database: the connection fails before any opener runs.
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos + QStringLiteral("_no"));
    EXPECT_THROW(s.Conectar_BDLocal(), ErrorBD);
    EXPECT_FALSE(s.rs_rpt_diario.abierto());

    // Present and empty: the openers give empty result sets, not failures.
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"),
                               crearBaseDesde(QStringLiteral("_local"),
                                              QStringLiteral("bd_reportes.sql")));
    ASSERT_NO_THROW(s.Conectar_BDLocal());
    for (const Recordset *rs : {&s.rs_rpt_diario, &s.rs_rpt_diarioremate, &s.rs_rpt_dividendos,
                                &s.rs_rpt_general, &s.rs_rpt_diario_mc, &s.rs_rpt_macuare,
                                &s.rs_rpt_resultadostaqs, &s.rs_rpt_jugadores_remate,
                                &s.rs_rpt_caballos_tf}) {
        EXPECT_TRUE(rs->abierto());
        EXPECT_TRUE(rs->eof() && rs->bof());
    }
    // The four report-only openers are not run by the connection.
    EXPECT_FALSE(s.rs_rpt_jugadas.abierto());
    s.Abrir_RptJugadas();
    EXPECT_TRUE(s.rs_rpt_jugadas.eof() && s.rs_rpt_jugadas.bof());
}

TEST_F(SesionBD, ManagementServerOpensItsCentres)
{
    Ajustes::instancia().fijar(QStringLiteral("gestion/basedatos"),
                               crearBaseDesde(QStringLiteral("_gestion"),
                                              QStringLiteral("gestion.sql")));
    s.Conectar_ServidorGestion();
    EXPECT_TRUE(s.rs_centroshipicos.abierto());
    EXPECT_EQ(s.rs_centroshipicos.modo(), Recordset::Modo::Edicion);
}

TEST_F(SesionBD, EveryCentralTableOpenerReadsItsTable)
{
    s.Conectar_Servidor();
    s.Abrir_Grupos();
    s.Abrir_Subgrupos();
    s.Abrir_Configuracion();
    s.Abrir_Configuracion_Lectura();
    s.Abrir_Usuarios();
    s.Abrir_Dividendos();
    s.Abrir_Hipodromos();
    s.Abrir_TipoClientes();
    s.Abrir_Clientes();
    s.Abrir_Carreras();
    s.Abrir_Caballos();
    s.Abrir_MaPrincipal();
    s.Abrir_TablaFija();
    s.Abrir_Macuares();
    s.Abrir_CaballosGanadores();
    s.Abrir_CombinacionesGeneral();
    EXPECT_EQ(s.rs_configuracion_lectura.modo(), Recordset::Modo::Lectura);
    EXPECT_EQ(s.rs_configuracion_lectura.recordCount(), 1);
    EXPECT_TRUE(s.rs_ma_principal.eof() && s.rs_ma_principal.bof());
}
