#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"
#include "soporte/programa_prueba.h"

#include "core/codigo_maestro.h"
#include "core/claves.h"
#include "core/encriptacion.h"
#include "core/login.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/odbc/cierre.h"
#include "plataforma/red/red.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using dialogos::Icono;

namespace {

const QDate kHoy(2026, 12, 16);
const QTime kHora(9, 30, 15);
const QString kNoExiste = QStringLiteral("EL usuario ó la clave no es válida. Vuelva a intentarlo");
const QString kClaveMala = QStringLiteral("La clave no es válida. Vuelva a intentarlo");
const QString kTituloInicio = QStringLiteral("Inicio de sesión");

// A public-IP echo service on the loopback answering a fixed body.
class EcoIp : public QObject
{
public:
    explicit EcoIp(QByteArray cuerpo) : m_cuerpo(std::move(cuerpo))
    {
        m_servidor.listen(QHostAddress::LocalHost);
        connect(&m_servidor, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->readAll().contains("\r\n\r\n"))
                        return;
                    s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(m_cuerpo.size()) + "\r\n\r\n" + m_cuerpo);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_servidor.serverPort());
    }

private:
    QTcpServer m_servidor;
    QByteArray m_cuerpo;
};

} // namespace

class LoginBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        constructores = std::make_unique<Constructores>(cn);
        datos::Configuracion c;
        c.fecha = kHoy;
        b().configuracion(c);
        datos::Subgrupo sg;
        sg.subgrupo = QStringLiteral("SG1");
        sg.nombre = QStringLiteral("Grupo Oriente");
        b().subgrupo(sg);
        centro(QStringLiteral("CH0"), 0, 0);
        centro(QStringLiteral("CH2"), 0, 2);
        centro(QStringLiteral("CH1"), 1, 0); // the builders' default centre from here on

        Ajustes &a = Ajustes::instancia();
        a.fijar(QStringLiteral("red/servicios_ip"), QStringList{eco.url()});
        a.fijar(QStringLiteral("red/espera_ms"), 2000);
        bdLocal = basedatos + QStringLiteral("_rpt");
        a.fijar(QStringLiteral("local/basedatos"), bdLocal);
        red::fijarConexion(true);
        reloj::fijar(QDateTime(kHoy, kHora));
        programa::reiniciar();
        programa::setAccionTerminar([] {});
        pantallas::registrar(QStringLiteral("Form_MenuPrincipal"), [] { return new Formulario; });
        registrarPantallasAcceso();
        macPc = red::Obtener_Mac();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            delete f;
        programa::reiniciar();
        red::fijarConexion(std::nullopt);
        reloj::fijar(QDateTime());
        administrador()->ejecutar(
            QStringLiteral("DROP DATABASE IF EXISTS %1").arg(odbc::Conexion::citar(bdLocal)));
        PruebaBD::TearDown();
    }

    void centro(const QString &grupo, int bloqueo, int subastas)
    {
        datos::Centro c;
        c.grupo = grupo;
        c.ch = QStringLiteral("Centro ") + grupo;
        c.subgrupo = QStringLiteral("SG1");
        c.subastas = subastas;
        c.otras = {{QStringLiteral("bloqueo"), bloqueo}};
        b().centro(c);
    }

    void usuario(const QString &nombre, const QString &nivel, const QString &grupo = {},
                 const QString &mac = {}, QDate fechaIngreso = {}, const QString &estatus = {})
    {
        datos::Usuario u;
        u.usuario = nombre;
        u.clave = hash1234;
        u.nivel = nivel;
        u.grupo = grupo.isEmpty() ? QStringLiteral("CH1") : grupo;
        u.nombre = QStringLiteral("Nombre de ") + nombre;
        u.mac = mac;
        u.fecha_ingreso = fechaIngreso.isValid() ? fechaIngreso : kHoy;
        if (!estatus.isEmpty())
            u.estatus = estatus;
        b().usuario(u);
    }

    // The local report database of this PC, as the offer would leave it.
    void crearBDLocal()
    {
        administrador()->ejecutar(
            QStringLiteral("CREATE DATABASE %1").arg(odbc::Conexion::citar(bdLocal)));
        QFile f(servidor_prueba::fuentes() + QStringLiteral("/sql/bd_reportes.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        servidor_prueba::conectar(bdLocal)->ejecutarScript(QString::fromUtf8(f.readAll()));
    }

    Formulario *login() { return pantallas::mostrar(QStringLiteral("frmLogin")); }
    template<typename T>
    T *control(const QString &nombre)
    {
        auto *c = login()->findChild<T *>(nombre);
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }

    // Types the name and password and presses Enter in the password box.
    void ingresar(const QString &nombre, const QString &clave)
    {
        control<QLineEdit>(QStringLiteral("txtUserName"))->setText(nombre);
        auto *txt = control<QLineEdit>(QStringLiteral("txtPassword"));
        txt->setText(clave);
        QTest::keyClick(txt, Qt::Key_Return);
    }

    // The user's row: what the login writes.
    odbc::Resultado fila(const QString &nombre)
    {
        return cn->consultar(QStringLiteral("SELECT fecha_ingreso, hora_ingreso, mac, ip_pc, "
                                            "version, clave FROM usuarios WHERE usuario = ?"),
                             {nombre});
    }
    bool registrado(const QString &nombre)
    {
        return fila(nombre).filas.at(0).at(4).aTexto() == QLatin1String("40004");
    }
    bool logueado() const
    {
        return pantallas::existente(QStringLiteral("Form_MenuPrincipal")) != nullptr
               && !Sesion::actual().Sesion_usuario.isEmpty();
    }

    Constructores &b() { return *constructores; }
    static DialogosGuion &dlg() { return DialogosGuion::actual(); }
    std::unique_ptr<Constructores> constructores;
    EcoIp eco{"203.0.113.9\r\n"};
    QString bdLocal;
    QString macPc;
    const QString hash1234 = claves::hash(QStringLiteral("1234"));
};

TEST_F(LoginBD, WindowShowsVersionAndConnectionStateEvery3Seconds)
{
    red::fijarConexion(false);
    login();
    EXPECT_EQ(login()->windowTitle(), QStringLiteral("Acceso"));
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label3"))->text(),
              QStringLiteral("...::: 4.0.04 :::..."));
    auto *indicador = control<QLabel>(QStringLiteral("Label_internet"));
    EXPECT_EQ(indicador->text(), QStringLiteral("No hay Internet"));
    EXPECT_TRUE(indicador->styleSheet().contains(QStringLiteral("red")));

    auto *timer = login()->findChild<Temporizador *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Interval(), 3000);
    red::fijarConexion(true);
    EXPECT_TRUE(timer->disparar());
    EXPECT_EQ(indicador->text(), QStringLiteral("Online"));
    EXPECT_TRUE(indicador->styleSheet().contains(QStringLiteral("lime")));
    EXPECT_EQ(control<QLineEdit>(QStringLiteral("txtPassword"))->echoMode(),
              QLineEdit::Password);

    // Enter in the user name does nothing; "Cancelar" ends the program.
    usuario(QStringLiteral("taq1"), QStringLiteral("Taquilla"));
    control<QLineEdit>(QStringLiteral("txtUserName"))->setText(QStringLiteral("taq1"));
    control<QLineEdit>(QStringLiteral("txtPassword"))->setText(QStringLiteral("1234"));
    QTest::keyClick(control<QLineEdit>(QStringLiteral("txtUserName")), Qt::Key_Return);
    EXPECT_TRUE(dlg().cajas().empty());
    EXPECT_FALSE(logueado());
    EXPECT_FALSE(programa::terminado());
    control<QPushButton>(QStringLiteral("cmdCancel"))->click();
    EXPECT_TRUE(programa::terminado());
}

TEST_F(LoginBD, RefusedNameOrPasswordKeepsTheWindowAndWritesNothing)
{
    usuario(QStringLiteral("taq1"), QStringLiteral("Taquilla"));
    struct Caso
    {
        const char *nombre;
        const char *clave;
        QString mensaje;
    } casos[] = {
        {"nadie", "1234", kNoExiste},
        {"taq1", "4321", kClaveMala},
        {"taq1", "", kClaveMala},
        {"TAQ1", "1234", kClaveMala}, // the row is found, but the name differs in case
        {"taq1 ", "1234", kClaveMala}, // the collation ignores trailing blanks
        // Longer than the users screen keeps: refused before anything is read.
        {"taq1", "123456789012345678901234567890123",
         QStringLiteral("La clave no puede tener más de 32 caracteres. Vuelva a intentarlo")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dlg().limpiar();
        login()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(login()));
        control<QLineEdit>(QStringLiteral("txtUserName"))->setFocus();
        ingresar(QString::fromUtf8(c.nombre), QString::fromUtf8(c.clave));
        ASSERT_EQ(dlg().cajas().size(), 1u);
        EXPECT_EQ(dlg().ultima()->texto, c.mensaje);
        EXPECT_EQ(dlg().ultima()->titulo, kTituloInicio);
        EXPECT_EQ(dlg().ultima()->icono, Icono::Critico);
        EXPECT_TRUE(login()->isVisible());
        EXPECT_TRUE(control<QLineEdit>(QStringLiteral("txtPassword"))->hasFocus());
        EXPECT_FALSE(logueado());
        EXPECT_TRUE(Sesion::actual().Sesion_nivel.isEmpty());
        EXPECT_FALSE(programa::terminado());
        EXPECT_FALSE(registrado(QStringLiteral("taq1")));
    }
    // The next attempt with the right password gets in.
    ingresar(QStringLiteral("taq1"), QStringLiteral("1234"));
    EXPECT_TRUE(logueado());
}

TEST_F(LoginBD, OnePcLockAppliesOnlyToAnotherPcOnTheSameDayInALockedCentre)
{
    crearBDLocal();
    const QString otraMac = QStringLiteral("02:00:00:00:00:01");
    struct Caso
    {
        const char *nivel;
        const char *grupo;
        QString mac;
        QDate fechaIngreso;
        bool bloquea;
    } casos[] = {
        {"Taquilla", "CH1", otraMac, kHoy, true},
        {"Administrador", "CH1", otraMac, kHoy, true},
        {"Taquilla", "CH1", QString(), kHoy, false},
        {"Taquilla", "CH1", macPc, kHoy, false},
        {"Taquilla", "CH1", otraMac, kHoy.addDays(-1), false},
        {"Taquilla", "CH0", otraMac, kHoy, false},
        {"Administrador Oculto", "CH1", otraMac, kHoy, false},
    };
    int n = 0;
    for (const Caso &c : casos) {
        const QString nombre = QStringLiteral("u%1").arg(++n);
        SCOPED_TRACE(nombre.toStdString() + " " + c.nivel);
        usuario(nombre, QString::fromUtf8(c.nivel), QString::fromUtf8(c.grupo), c.mac,
                c.fechaIngreso);
        Sesion::reiniciar();
        programa::reiniciar();
        programa::setAccionTerminar([] {});
        dlg().limpiar();
        ingresar(nombre, QStringLiteral("1234"));
        if (c.bloquea) {
            ASSERT_EQ(dlg().cajas().size(), 1u);
            EXPECT_EQ(dlg().ultima()->texto,
                      QStringLiteral("Esta Sesión ya fue abierta en otra pc, "
                                     "Comuniquese con el Administrador"));
            EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("Vigilia"));
            EXPECT_EQ(dlg().ultima()->icono, Icono::Critico);
            EXPECT_TRUE(programa::terminado());
            EXPECT_FALSE(registrado(nombre));
            EXPECT_EQ(fila(nombre).filas.at(0).at(2).aTexto(), c.mac);
        } else {
            EXPECT_TRUE(dlg().cajas().empty()) << dlg().mensajes().join(u'|').toStdString();
            EXPECT_FALSE(programa::terminado());
            EXPECT_TRUE(registrado(nombre));
            EXPECT_EQ(fila(nombre).filas.at(0).at(2).aTexto(), macPc);
        }
    }
}

TEST_F(LoginBD, SuspendedAccountEndsTheProgramWithoutWriting)
{
    usuario(QStringLiteral("taq1"), QStringLiteral("Taquilla"), {}, {}, {},
            QStringLiteral("Baja"));
    usuario(QStringLiteral("taq2"), QStringLiteral("Taquilla"), {}, {}, {},
            QStringLiteral("baja")); // only the exact text suspends
    ingresar(QStringLiteral("taq1"), QStringLiteral("1234"));
    ASSERT_EQ(dlg().cajas().size(), 1u);
    EXPECT_EQ(dlg().ultima()->texto,
              QStringLiteral("Su cuenta se encuetra suspendida,Comuniquese con el Administrador"));
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("DEPARTAMENTO DE COBRANZA"));
    EXPECT_EQ(dlg().ultima()->icono, Icono::Critico);
    EXPECT_TRUE(programa::terminado());
    EXPECT_FALSE(registrado(QStringLiteral("taq1")));
    EXPECT_TRUE(Sesion::actual().Sesion_usuario.isEmpty());

    programa::reiniciar();
    programa::setAccionTerminar([] {});
    ingresar(QStringLiteral("taq2"), QStringLiteral("1234"));
    EXPECT_TRUE(logueado());
}

TEST_F(LoginBD, SuccessRecordsTheLoginFillsTheSessionAndHashesAnOldPassword)
{
    crearBDLocal();
    const QString llave = Ajustes::instancia().claveEncriptacion();
    const QString vieja = Encriptar(QStringLiteral("ñu-1234"), llave, 23);
    datos::Usuario u;
    u.usuario = QStringLiteral("socio1");
    u.clave = vieja;
    u.nivel = QStringLiteral("Socio");
    u.grupo = QStringLiteral("CH1");
    u.nombre = QStringLiteral("Ana Pérez");
    u.mac = QStringLiteral("02:00:00:00:00:09");
    u.fecha_ingreso = kHoy.addDays(-3);
    const qint64 id = b().usuario(u);

    QPointer<Formulario> ventana = login();
    ingresar(QStringLiteral("socio1"), QStringLiteral("ñu-1234"));
    EXPECT_TRUE(dlg().cajas().empty()) << dlg().mensajes().join(u'|').toStdString();

    const auto r = fila(QStringLiteral("socio1"));
    ASSERT_EQ(r.filas.size(), 1u);
    const auto &v = r.filas[0];
    EXPECT_EQ(v[0].aFecha(), kHoy);
    EXPECT_EQ(v[1].aHora(), kHora);
    EXPECT_EQ(v[2].aTexto(), macPc);
    EXPECT_EQ(v[3].aTexto(), QStringLiteral("203.0.113.9"));
    EXPECT_EQ(v[4].aTexto(), QStringLiteral("40004"));
    const QString nueva = v[5].aTexto();
    EXPECT_TRUE(claves::esHash(nueva));
    EXPECT_TRUE(claves::comprobar(QStringLiteral("ñu-1234"), nueva).valida);
    EXPECT_FALSE(claves::comprobar(QStringLiteral("ñu-1234"), nueva).reemplazar);

    const Sesion &s = Sesion::actual();
    EXPECT_EQ(s.Sesion_usuario, QStringLiteral("socio1"));
    EXPECT_EQ(s.Sesion_id_usuario, id);
    EXPECT_EQ(s.Sesion_nombre, QStringLiteral("Ana Pérez"));
    EXPECT_EQ(s.Sesion_nivel, QStringLiteral("Socio"));
    EXPECT_EQ(s.Sesion_grupo, QStringLiteral("CH1"));
    EXPECT_EQ(s.Sesion_ch, QStringLiteral("Centro CH1"));
    EXPECT_EQ(s.Sesion_subgrupo, QStringLiteral("SG1"));
    EXPECT_EQ(s.Sesion_subgrupo_nombre, QStringLiteral("Grupo Oriente"));
    EXPECT_EQ(s.rs_usuarios.recordCount(), 1);
    EXPECT_TRUE(s.rs_grupos.abierto());
    EXPECT_TRUE(s.rs_configuracion.abierto());
    EXPECT_TRUE(s.Conexion_BDLocal && s.Conexion_BDLocal->abierta());

    // The login window is gone and the main window is shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
    auto *menu = pantallas::existente(QStringLiteral("Form_MenuPrincipal"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(programa::terminado());

    // A sale level has no subgroup.
    for (Formulario *f : pantallas::abiertas())
        delete f;
    Sesion::reiniciar();
    usuario(QStringLiteral("taq1"), QStringLiteral("Taquilla"));
    ingresar(QStringLiteral("taq1"), QStringLiteral("1234"));
    EXPECT_TRUE(logueado());
    EXPECT_TRUE(Sesion::actual().Sesion_subgrupo.isEmpty());
    EXPECT_FALSE(Sesion::actual().Conexion_BDLocal);
}

TEST_F(LoginBD, LevelsThatNeedTheLocalDatabaseFailWithoutItAndAreOfferedToCreateIt)
{
    struct Caso
    {
        const char *nivel;
        const char *grupo;
        bool entra;
    } casos[] = {
        {"Taquilla", "CH1", true},  {"Taquilla2", "CH1", true}, {"TablaFija", "CH1", true},
        {"Total", "CH1", true},     {"Remate", "CH2", true},    {"Remate", "CH1", false},
        {"Gerente", "CH1", false},  {"Supervisor", "CH1", false}, {"AdminTF", "CH1", false},
        {"SupervisorTF", "CH1", false}, {"Administrador", "CH1", false},
    };
    int n = 0;
    for (const Caso &c : casos) {
        const QString nombre = QStringLiteral("n%1").arg(++n);
        SCOPED_TRACE(c.nivel);
        usuario(nombre, QString::fromUtf8(c.nivel), QString::fromUtf8(c.grupo));
        for (Formulario *f : pantallas::abiertas())
            delete f;
        Sesion::reiniciar();
        dlg().limpiar();
        if (!c.entra)
            dlg().responder(dialogos::Respuesta::No); // to the offer
        ingresar(nombre, QStringLiteral("1234"));
        EXPECT_EQ(logueado(), c.entra);
        EXPECT_EQ(registrado(nombre), c.entra);
        if (!c.entra) {
            ASSERT_EQ(dlg().cajas().size(), 1u);
            EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("Confirmar Requerimiento"));
            EXPECT_EQ(dlg().ultima()->icono, Icono::Pregunta);
            EXPECT_TRUE(login()->isVisible());
            EXPECT_EQ(control<QLabel>(QStringLiteral("Label_internet"))->text(),
                      QStringLiteral("Online"));
        }
    }

    // Accepting the offer with the access code creates the database; the next try gets in.
    for (Formulario *f : pantallas::abiertas())
        delete f;
    Sesion::reiniciar();
    dlg().limpiar();
    dlg().responder(dialogos::Respuesta::Si);
    codigo_maestro::fijarEn(QStringLiteral("local/codigo_bd_actual"), QStringLiteral("71530"));
    dlg().escribir(QStringLiteral("71530"));
    ingresar(QStringLiteral("n7"), QStringLiteral("1234"));
    ASSERT_GE(dlg().cajas().size(), 2u);
    EXPECT_TRUE(dlg().cajas()[1].oculto);
    EXPECT_TRUE(dlg().mensajes().contains(QStringLiteral("La BD ha sido creada con exito")));
    EXPECT_FALSE(logueado());
    dlg().limpiar();
    QTest::keyClick(control<QLineEdit>(QStringLiteral("txtPassword")), Qt::Key_Return);
    EXPECT_TRUE(logueado()) << dlg().mensajes().join(u'|').toStdString();
}

TEST_F(LoginBD, FailureWhileOfflineSaysSoAndShowsTheRedIndicator)
{
    usuario(QStringLiteral("taq1"), QStringLiteral("Taquilla"));
    Ajustes::instancia().fijar(QStringLiteral("servidor/puerto"), 1);
    red::fijarConexion(false);
    login();
    red::fijarConexion(true);
    control<QLabel>(QStringLiteral("Label_internet"))->clear();
    red::fijarConexion(false);
    ingresar(QStringLiteral("taq1"), QStringLiteral("1234"));
    ASSERT_EQ(dlg().cajas().size(), 2u);
    EXPECT_EQ(dlg().cajas()[0].titulo, QStringLiteral("CONEXION CON EL SERVIDOR"));
    EXPECT_EQ(dlg().cajas()[1].texto, QStringLiteral("No hay conexión a Internet."));
    EXPECT_EQ(dlg().cajas()[1].titulo, QStringLiteral("Sin conexión"));
    EXPECT_EQ(dlg().cajas()[1].icono, Icono::Exclamacion);
    EXPECT_EQ(control<QLabel>(QStringLiteral("Label_internet"))->text(),
              QStringLiteral("No hay Internet"));
    EXPECT_TRUE(login()->isVisible());
    EXPECT_FALSE(logueado());
    EXPECT_FALSE(programa::terminado());
}

TEST_F(LoginBD, WithoutPublicAddressTheLoginStillCompletes)
{
    usuario(QStringLiteral("taq1"), QStringLiteral("Taquilla"));
    EcoIp pagina("<html>no</html>");
    Ajustes::instancia().fijar(QStringLiteral("red/servicios_ip"), QStringList{pagina.url()});
    ingresar(QStringLiteral("taq1"), QStringLiteral("1234"));
    ASSERT_EQ(dlg().cajas().size(), 1u);
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("Ups!"));
    EXPECT_TRUE(logueado());
    EXPECT_TRUE(registrado(QStringLiteral("taq1")));
    EXPECT_EQ(fila(QStringLiteral("taq1")).filas.at(0).at(3).aTexto(), QString());
}

// A central database made before the Winners sale's stored procedure existed, or with an
// older one: the login says so and still completes; with the current one it says nothing.
TEST_F(LoginBD, AMissingOrOutdatedStoredProcedureIsToldAtLogin)
{
    usuario(QStringLiteral("taq1"), QStringLiteral("Taquilla"));
    const char *casos[] = {
        "DROP PROCEDURE cerrar_venta_ganadores",
        "CREATE PROCEDURE cerrar_venta_ganadores(IN p_numero BIGINT) SELECT p_numero",
    };
    for (const char *cambio : casos) {
        SCOPED_TRACE(cambio);
        for (Formulario *f : pantallas::abiertas())
            delete f;
        Sesion::reiniciar();
        dlg().limpiar();
        administrador()->ejecutar(QString::fromLatin1(cambio));
        ingresar(QStringLiteral("taq1"), QStringLiteral("1234"));
        EXPECT_TRUE(logueado());
        ASSERT_EQ(dlg().cajas().size(), 1u) << dlg().mensajes().join(u'|').toStdString();
        EXPECT_TRUE(dlg().ultima()->texto.contains(QLatin1String("cerrar_venta_ganadores")));
        EXPECT_EQ(dlg().ultima()->icono, Icono::Exclamacion);
    }
}

// Every way out of the login ends the program's connection to the server with its goodbye:
// the server logs no aborted connection.
TEST_F(LoginBD, EndingFromTheLoginClosesItsConnectionCleanly)
{
    usuario(QStringLiteral("taq1"), QStringLiteral("Taquilla"));
    usuario(QStringLiteral("taq2"), QStringLiteral("Taquilla"), {}, {}, {},
            QStringLiteral("Baja"));
    struct Caso
    {
        const char *que;
        std::function<void()> salir;
    };
    const Caso casos[] = {
        {"cancelled after a refused password",
         [this] {
             ingresar(QStringLiteral("taq1"), QStringLiteral("4321"));
             control<QPushButton>(QStringLiteral("cmdCancel"))->click();
         }},
        {"closed after a refused password",
         [this] {
             ingresar(QStringLiteral("taq1"), QStringLiteral("4321"));
             login()->close();
         }},
        {"suspended account",
         [this] { ingresar(QStringLiteral("taq2"), QStringLiteral("1234")); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        QList<qint64> ids;
        EXPECT_EQ(programa_prueba::correr([&] {
                      login();
                      c.salir();
                      if (const auto &cn = Sesion::actual().Conexion_Servidor)
                          ids << cn->idSesion();
                  }),
                  0);
        EXPECT_TRUE(programa::terminado());
        ASSERT_EQ(ids.size(), 1);
        EXPECT_NE(ids.front(), 0);
        EXPECT_EQ(odbc::conexionesAbiertas(), 0);
        EXPECT_TRUE(programa_prueba::sesionesDespedidas(ids));
    }
}
