#include "login.h"

#include "core/bd_local.h"
#include "core/cambiargrupo.h"
#include "core/claves.h"
#include "core/rutinas.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/red/red.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcAcceso, "hipico.acceso")

const QString kNivelOculto = QStringLiteral("Administrador Oculto");

} // namespace

bool Acceso::usaBDLocal(const QString &nivel, int subastas)
{
    static const QStringList niveles = {
        QStringLiteral("Administrador"), QStringLiteral("Socio"), kNivelOculto,
        QStringLiteral("Supervisor"), QStringLiteral("SupervisorTF"), QStringLiteral("AdminTF"),
        QStringLiteral("Gerente")};
    if (nivel == QLatin1String("Remate"))
        return subastas != 2;
    return niveles.contains(nivel);
}

bool Acceso::leeSubgrupo(const QString &nivel)
{
    return nivel == QLatin1String("Administrador") || nivel == QLatin1String("Socio")
           || nivel == kNivelOculto;
}

Acceso::Resultado Acceso::ingresar(const QString &usuario, const QString &clave)
{
    m_detalle.clear();
    Sesion &s = Sesion::actual();
    try {
        s.Conectar_Servidor();
        s.Abrir_Configuracion();
        s.Abrir_Grupos();
        s.Abrir_TipoClientes();
        if (s.rs_configuracion.eof())
            throw odbc::ErrorBD(QStringLiteral("Falta la fila de configuración"));
        s.rs_configuracion.moveFirst();
        const QDate fecha = s.rs_configuracion[QStringLiteral("fecha")].aFecha();
        const QString macPc = red::Obtener_Mac();

        // The user's row only, looked up by the name as typed.
        odbc::Recordset fila;
        fila.abrir(s.Conexion_Servidor, QStringLiteral("select * from usuarios where usuario = ?"),
                   {usuario}, odbc::Recordset::Modo::Lectura);
        if (fila.eof())
            return Resultado::UsuarioNoValido;

        const QString usuarioFila = fila[QStringLiteral("usuario")].aTexto();
        const QString almacenada = fila[QStringLiteral("clave")].aTexto();
        const claves::Comprobacion comprobacion = claves::comprobar(clave, almacenada);
        // The collation finds a name in other letter case; only the exact name gets in.
        if (usuarioFila != usuario || !comprobacion.valida)
            return Resultado::ClaveNoValida;

        const qint64 idUsuario = fila[QStringLiteral("id_usuario")].aEntero();
        const QString grupo = fila[QStringLiteral("grupo")].aTexto();
        const QString nivel = fila[QStringLiteral("nivel")].aTexto();
        const QString nombre = fila[QStringLiteral("nombre")].aTexto();
        const QString estatus = fila[QStringLiteral("estatus")].aTexto();
        const QString macFila = fila[QStringLiteral("mac")].aTexto();
        const QDate fechaIngreso = fila[QStringLiteral("fecha_ingreso")].aFecha();

        // The user's centre.
        s.Abrir_Consulta(QStringLiteral("select * from grupos where grupo = ?"), {grupo});
        if (s.rs_consulta.eof())
            throw odbc::ErrorBD(QStringLiteral("El centro del usuario no existe"));
        const QString ch = s.rs_consulta[QStringLiteral("ch")].aTexto();
        const QString subgrupoCentro = s.rs_consulta[QStringLiteral("subgrupo")].aTexto();
        const qint64 bloqueo = s.rs_consulta[QStringLiteral("bloqueo")].aEntero();
        const int subastas = int(s.rs_consulta[QStringLiteral("subastas")].aEntero());

        // One PC per user and day in centres that ask for it.
        if (bloqueo == 1 && nivel != kNivelOculto && !macFila.isEmpty() && macFila != macPc
            && fechaIngreso.isValid() && fechaIngreso == fecha)
            return Resultado::SesionAbierta;
        if (estatus == QLatin1String("Baja"))
            return Resultado::Suspendida;

        QString subgrupo;
        QString subgrupoNombre;
        if (leeSubgrupo(nivel)) {
            s.Abrir_Subgrupos();
            for (s.rs_subgrupos.moveFirst(); !s.rs_subgrupos.eof(); s.rs_subgrupos.moveNext()) {
                if (s.rs_subgrupos[QStringLiteral("subgrupo")].aTexto() == subgrupoCentro) {
                    subgrupoNombre = s.rs_subgrupos[QStringLiteral("nombre")].aTexto();
                    subgrupo = s.rs_subgrupos[QStringLiteral("subgrupo")].aTexto();
                    break;
                }
            }
            if (s.rs_subgrupos.recordCount() > 0)
                s.rs_subgrupos.moveFirst();
        }

        if (usaBDLocal(nivel, subastas))
            s.Conectar_BDLocal();

        const QString ip = red::Obtener_IP_Publica();

        // A scrambled password becomes a hash now that it has been checked.
        const QString nuevoHash = comprobacion.reemplazar ? claves::hash(clave) : QString();
        odbc::Conexion &cn = *s.Conexion_Servidor;
        odbc::enTransaccion(cn, [&] {
            cn.ejecutar(QStringLiteral("UPDATE usuarios SET fecha_ingreso = ?, hora_ingreso = ?, "
                                       "mac = ?, ip_pc = ?, version = ? "
                                       "WHERE usuario = ? LIMIT 1"),
                        {fecha, reloj::hora().toString(QStringLiteral("HH:mm:ss")), macPc, ip,
                         QString::number(Version), usuarioFila});
            if (!nuevoHash.isEmpty()) {
                // Guarded by the value checked: a password changed meanwhile stays.
                cn.ejecutar(QStringLiteral("UPDATE usuarios SET clave = ? "
                                           "WHERE id_usuario = ? AND clave = ?"),
                            {nuevoHash, idUsuario, almacenada});
            }
        });

        s.rs_usuarios = std::move(fila);
        s.Sesion_id_usuario = idUsuario;
        s.Sesion_usuario = usuarioFila;
        s.Sesion_grupo = grupo;
        s.Sesion_nivel = nivel;
        s.Sesion_nombre = nombre;
        s.Sesion_ch = ch;
        s.Sesion_subgrupo = subgrupo;
        s.Sesion_subgrupo_nombre = subgrupoNombre;
        return Resultado::Aceptado;
    } catch (const std::exception &e) {
        m_detalle = QString::fromUtf8(e.what());
        qCWarning(lcAcceso) << "Ingreso fallido:" << m_detalle;
        return Resultado::Fallo;
    }
}

frmLogin::frmLogin(QWidget *parent)
    : Formulario(parent)
{
    setWindowTitle(QStringLiteral("Acceso"));
    auto *rejilla = new QGridLayout(this);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    rejilla->addWidget(Label3, 0, 0, 1, 2);

    auto *etiquetaUsuario = new QLabel(QStringLiteral("Usuario:"), this);
    etiquetaUsuario->setObjectName(QStringLiteral("lblLabels(0)"));
    txtUserName = new TextBox(QStringLiteral("txtUserName"), this);
    rejilla->addWidget(etiquetaUsuario, 1, 0);
    rejilla->addWidget(txtUserName, 1, 1);

    auto *etiquetaClave = new QLabel(QStringLiteral("Clave:"), this);
    etiquetaClave->setObjectName(QStringLiteral("lblLabels(1)"));
    txtPassword = new TextBox(QStringLiteral("txtPassword"), this);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    rejilla->addWidget(etiquetaClave, 2, 0);
    rejilla->addWidget(txtPassword, 2, 1);

    cmdOK = new CommandButton(QStringLiteral("cmdOK"), QStringLiteral("Aceptar"), this);
    cmdCancel = new CommandButton(QStringLiteral("cmdCancel"), QStringLiteral("Cancelar"), this);
    rejilla->addWidget(cmdOK, 3, 0);
    rejilla->addWidget(cmdCancel, 3, 1);

    Label_internet = new QLabel(this);
    Label_internet->setObjectName(QStringLiteral("Label_internet"));
    Label_internet->setAlignment(Qt::AlignCenter);
    Label_internet->setAutoFillBackground(true);
    rejilla->addWidget(Label_internet, 4, 0, 1, 2);

    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 3000);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    // Enter in the password presses "Aceptar"; Enter in the user name does nothing.
    connect(txtPassword, &QLineEdit::returnPressed, cmdOK, &QPushButton::click);
    connect(Timer1, &Temporizador::Timer, this, &frmLogin::Timer1_Timer);
}

void frmLogin::Form_Load()
{
    Label3->setText(QStringLiteral("...::: 4.0.04 :::..."));
    mostrarConexion(red::HayInternet());
    Timer1->setEnabled(true);
}

bool frmLogin::Form_Unload()
{
    Timer1->setEnabled(false);
    // Closing the login without logging in ends the program: no other window is open.
    if (!m_ingreso)
        programa::End();
    return true;
}

void frmLogin::mostrarConexion(bool conectado)
{
    if (conectado) {
        Label_internet->setText(QStringLiteral("Online"));
        // The bright green of the old screens' palette (0, 255, 0), on which the blue reads.
        Label_internet->setStyleSheet(QStringLiteral("background-color: lime; color: blue;"));
    } else {
        Label_internet->setText(QStringLiteral("No hay Internet"));
        Label_internet->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
    }
    Label_internet->setVisible(true);
}

void frmLogin::Timer1_Timer()
{
    mostrarConexion(red::HayInternet());
}

void frmLogin::cmdOK_Click()
{
    using dialogos::Botones;
    using dialogos::Icono;
    // The login takes the passwords the users screen keeps, and no longer ones.
    if (!claves::largoAdmitido(txtPassword->text())) {
        dialogos::MsgBox(QStringLiteral("La clave no puede tener más de %1 caracteres. Vuelva a "
                                        "intentarlo")
                             .arg(claves::LargoMaximo),
                         Botones::Aceptar, QStringLiteral("Inicio de sesión"), Icono::Critico);
        txtPassword->setFocus();
        return;
    }
    Acceso acceso;
    switch (acceso.ingresar(txtUserName->text(), txtPassword->text())) {
    case Acceso::Resultado::Aceptado:
        m_ingreso = true;
        rutinas::avisarFaltantes(Sesion::actual().servidor());
        pantallas::mostrar(QStringLiteral("Form_MenuPrincipal"));
        Unload();
        return;
    case Acceso::Resultado::UsuarioNoValido:
        dialogos::MsgBox(QStringLiteral("EL usuario ó la clave no es válida. Vuelva a intentarlo"),
                         Botones::Aceptar, QStringLiteral("Inicio de sesión"), Icono::Critico);
        txtPassword->setFocus();
        return;
    case Acceso::Resultado::ClaveNoValida:
        dialogos::MsgBox(QStringLiteral("La clave no es válida. Vuelva a intentarlo"),
                         Botones::Aceptar, QStringLiteral("Inicio de sesión"), Icono::Critico);
        txtPassword->setFocus();
        return;
    case Acceso::Resultado::SesionAbierta:
        dialogos::MsgBox(
            QStringLiteral("Esta Sesión ya fue abierta en otra pc, Comuniquese con el Administrador"),
            Botones::Aceptar, QStringLiteral("Vigilia"), Icono::Critico);
        programa::End();
        return;
    case Acceso::Resultado::Suspendida:
        dialogos::MsgBox(
            QStringLiteral("Su cuenta se encuetra suspendida,Comuniquese con el Administrador"),
            Botones::Aceptar, QStringLiteral("DEPARTAMENTO DE COBRANZA"), Icono::Critico);
        programa::End();
        return;
    case Acceso::Resultado::Fallo:
        caminoFallo();
        return;
    }
}

void frmLogin::caminoFallo()
{
    if (red::HayInternet()) {
        mostrarConexion(true);
        // Most often the PC has no local report database yet: offer to create it.
        bd_local::Crear_Credenciales_Reportes();
    } else {
        dialogos::MsgBox(QStringLiteral("No hay conexión a Internet."), dialogos::Botones::Aceptar,
                         QStringLiteral("Sin conexión"), dialogos::Icono::Exclamacion);
        mostrarConexion(false);
    }
}

void frmLogin::cmdCancel_Click()
{
    programa::End();
}

void registrarPantallasAcceso()
{
    pantallas::registrar(QStringLiteral("frmLogin"), [] { return new frmLogin; });
    pantallas::registrar(QStringLiteral("Form_CambiarGrupo"), [] { return new Form_CambiarGrupo; });
}
