#include "admin_prueba.h"

#include "admin/form_usuarios.h"
#include "core/claves.h"
#include "plataforma/ui/diseno.h"

#include <QAbstractItemView>
#include <QApplication>

#include <QDateEdit>
#include <QTableWidget>

using admin::Form_Usuarios;

namespace {

class FormUsuarios : public AdminPrueba
{
protected:
    void SetUp() override
    {
        AdminPrueba::SetUp();
        b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos")});
        b->usuario({.usuario = QStringLiteral("oculto"), .grupo = QStringLiteral("CH1"),
                    .nivel = QStringLiteral("Administrador Oculto")});
        b->usuario({.usuario = QStringLiteral("adm"), .grupo = QStringLiteral("CH1"),
                    .nivel = QStringLiteral("Administrador")});
        b->usuario({.usuario = QStringLiteral("ger"), .grupo = QStringLiteral("CH1"),
                    .nivel = QStringLiteral("Gerente")});
        b->usuario({.usuario = QStringLiteral("taq1"),
                    .clave = claves::hash(QStringLiteral("vieja")),
                    .grupo = QStringLiteral("CH1"), .nivel = QStringLiteral("Total"),
                    .mac = QStringLiteral("AA:BB")});
        b->usuario({.usuario = QStringLiteral("taq2"), .grupo = QStringLiteral("CH2"),
                    .nivel = QStringLiteral("Taquilla"), .mac = QStringLiteral("CC:DD")});
    }

    Form_Usuarios *abrirComo(const QString &usuario, const QString &nivel)
    {
        sesion(usuario, nivel);
        return abrir<Form_Usuarios>("Form_Usuarios");
    }

    static void elegir(QComboBox *c, const QString &texto)
    {
        if (c->isEditable()) {
            c->setCurrentText(texto);
            return;
        }
        enfocar(c);
        c->setCurrentIndex(c->findText(texto));
    }

    // Types a user into the fields, as after "Nuevo".
    static void llenar(Form_Usuarios *w, const QString &login, const QString &clave,
                       const QString &nivel, const QString &grupo = QStringLiteral("CH1"))
    {
        texto(w, 0)->setText(login);
        texto(w, 1)->setText(clave);
        texto(w, 2)->setText(QStringLiteral("Nombre"));
        elegir(w->Combo_estatus, QStringLiteral("Activo"));
        elegir(w->Combo_grupo, grupo);
        elegir(w->Combo_nivel, nivel);
    }

    // Lists a centre's users and clicks the row of a login.
    static void clicUsuario(Form_Usuarios *w, const QString &centro, const QString &login)
    {
        enfocar(w->Combo_Carreras2);
        w->Combo_Carreras2->setCurrentText(centro);
        emit w->Combo_Carreras2->textActivated(centro);
        const auto items = w->grilla->findItems(login, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << login.toStdString();
        emit w->grilla->cellClicked(items.front()->row(), items.front()->column());
    }

    QString clave(const QString &login)
    {
        return escalar(QStringLiteral("SELECT clave FROM usuarios WHERE usuario = ?"), {login});
    }
};

// The levels each creator may give, typed or chosen; nothing else is saved.
TEST_F(FormUsuarios, LevelsAreAnAllowListPerCreator)
{
    struct Caso
    {
        const char *creador;
        const char *creadorLogin;
        const char *nivel;
        const char *mensaje; // nullptr: saved
    };
    const char *denegado = " Este Nivel no se puede crear";
    const Caso casos[] = {
        {"Administrador Oculto", "oculto", "Administrador Oculto", nullptr},
        {"Administrador Oculto", "oculto", "Socio", nullptr},
        {"Administrador Oculto", "oculto", "MClientes2", nullptr},
        {"Administrador", "adm", "Administrador", nullptr},
        {"Administrador", "adm", "Total", nullptr},
        {"Administrador", "adm", "Socio", denegado},
        {"Administrador", "adm", "administrador", denegado},
        {"Administrador", "adm", "Administrador Oculto", denegado},
        {"Gerente", "ger", "Taquilla", nullptr},
        {"Gerente", "ger", "Remate", nullptr},
        {"Gerente", "ger", "Administrador", denegado},
        {"Gerente", "ger", "administrador", denegado},
        {"Gerente", "ger", "Supervisor", denegado},
        {"Gerente", "ger", "Administrador Oculto", denegado},
        {"Supervisor", "sup", "Taquilla", " Usted no posee acceso a esta parte del sistema"},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.creador) + " -> " + c.nivel);
        Form_Usuarios *w = abrirComo(QLatin1String(c.creadorLogin), QLatin1String(c.creador));
        ASSERT_NE(w, nullptr);
        const QString login = QStringLiteral("nuevo%1").arg(++n);
        menu(w, "nuevo_menu");
        llenar(w, login, QStringLiteral("1234"), QLatin1String(c.nivel));
        guion->limpiar();
        menu(w, "guardar_menu");
        const QString nivel =
            escalar(QStringLiteral("SELECT nivel FROM usuarios WHERE usuario = ?"), {login});
        if (c.mensaje) {
            EXPECT_EQ(guion->mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
            EXPECT_TRUE(nivel.isEmpty());
        } else {
            EXPECT_EQ(guion->mensajes(), QStringList{QString::fromUtf8(registro::MsgGuardado)});
            EXPECT_EQ(nivel, QLatin1String(c.nivel));
        }
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A new user: its password as a hash, the PC's date, no session data; the checks before it.
TEST_F(FormUsuarios, SaveStoresAHashAndChecksFirst)
{
    Form_Usuarios *w = abrirComo(QStringLiteral("adm"), QStringLiteral("Administrador"));
    menu(w, "nuevo_menu");
    llenar(w, QStringLiteral("TAQ1"), QStringLiteral("x"), QStringLiteral("Taquilla"));
    menu(w, "guardar_menu");
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("  Ya exíste en otro usuario con este grupo"));

    texto(w, 0)->setText(QString());
    texto(w, 1)->setText(QString());
    w->Combo_grupo->setCurrentText(QString());
    menu(w, "guardar_menu");
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte"));
    EXPECT_EQ(FormRegistro::fondo(texto(w, 0)), QColor(255, 255, 0));
    EXPECT_EQ(FormRegistro::fondo(texto(w, 1)), QColor(255, 255, 0));
    EXPECT_EQ(FormRegistro::fondo(w->Combo_grupo), QColor(255, 255, 0));
    EXPECT_NE(FormRegistro::fondo(texto(w, 2)), QColor(255, 255, 0));

    llenar(w, QStringLiteral("nuevo"), QStringLiteral("s3creta"), QStringLiteral("Taquilla"));
    menu(w, "guardar_menu");
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("Los datos fueron almacenados satisfactoriamente"));
    const odbc::Resultado r = cn->consultar(QStringLiteral(
        "SELECT clave, estatus, grupo, nivel, mac, ip_pc, fecha_ingreso FROM usuarios "
        "WHERE usuario = 'nuevo'"));
    ASSERT_EQ(r.filas.size(), 1u);
    const auto &f = r.filas.front();
    EXPECT_TRUE(claves::esHash(f[0].aTexto()));
    EXPECT_TRUE(claves::comprobar(QStringLiteral("s3creta"), f[0].aTexto()).valida);
    EXPECT_EQ(f[1].aTexto(), QStringLiteral("Activo"));
    EXPECT_EQ(f[2].aTexto(), QStringLiteral("CH1"));
    EXPECT_EQ(f[3].aTexto(), QStringLiteral("Taquilla"));
    EXPECT_TRUE(f[4].aTexto().isEmpty() && f[5].aTexto().isEmpty());
    EXPECT_EQ(f[6].aFecha(), QDate(2026, 12, 17));
    // The fields are cleared and stay unlocked.
    EXPECT_TRUE(texto(w, 0)->text().isEmpty());
    EXPECT_TRUE(texto(w, 0)->isEnabled());
}

// A password is kept whole as typed, on saving and on changing, up to the length the login
// takes; a longer one is refused with a message and nothing is written.
TEST_F(FormUsuarios, APasswordIsKeptWholeOrRefusedNeverCut)
{
    Form_Usuarios *w = abrirComo(QStringLiteral("adm"), QStringLiteral("Administrador"));
    const QString larga(claves::LargoMaximo + 1, QLatin1Char('x'));
    const QString refusal =
        QStringLiteral("La contraseña no puede tener más de %1 caracteres; no se guardó ningún "
                       "cambio.")
            .arg(claves::LargoMaximo);
    struct Caso
    {
        const char *login;
        QString clave;
        bool guardada;
    };
    const Caso casos[] = {
        {"diez", QStringLiteral("abcdefghij"), true},
        {"tope", QString(claves::LargoMaximo, QLatin1Char('k')), true},
        {"larga", larga, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.login);
        menu(w, "nuevo_menu");
        llenar(w, QLatin1String(c.login), QString(), QStringLiteral("Taquilla"));
        // Typed key by key, as a user does.
        texto(w, 1)->clear();
        QTest::keyClicks(texto(w, 1), c.clave);
        EXPECT_EQ(texto(w, 1)->text(), c.clave);
        guion->limpiar();
        menu(w, "guardar_menu");
        const QString guardada = clave(QLatin1String(c.login));
        if (c.guardada) {
            EXPECT_EQ(guion->ultima()->texto,
                      QStringLiteral("Los datos fueron almacenados satisfactoriamente"));
            EXPECT_TRUE(claves::comprobar(c.clave, guardada).valida);
            EXPECT_FALSE(claves::comprobar(c.clave.left(8), guardada).valida);
        } else {
            EXPECT_EQ(guion->ultima()->texto, refusal);
            EXPECT_TRUE(guardada.isEmpty());
        }
    }
    // A change with a password too long writes nothing either.
    const QString antes = clave(QStringLiteral("taq1"));
    clicUsuario(w, QStringLiteral("Centro Uno"), QStringLiteral("taq1"));
    texto(w, 1)->setText(larga);
    texto(w, 2)->setText(QStringLiteral("Otro Nombre"));
    guion->limpiar();
    menu(w, "modificar_menu");
    EXPECT_EQ(guion->ultima()->texto, refusal);
    EXPECT_EQ(clave(QStringLiteral("taq1")), antes);
    EXPECT_NE(escalar(QStringLiteral("SELECT nombre FROM usuarios WHERE usuario = 'taq1'")),
              QStringLiteral("Otro Nombre"));
}

// The password box never shows the stored password; empty keeps it, typed replaces it.
TEST_F(FormUsuarios, PasswordChangesOnlyWhenTyped)
{
    Form_Usuarios *w = abrirComo(QStringLiteral("adm"), QStringLiteral("Administrador"));
    const QString antes = clave(QStringLiteral("taq1"));
    clicUsuario(w, QStringLiteral("Centro Uno"), QStringLiteral("taq1"));
    EXPECT_EQ(texto(w, 0)->text(), QStringLiteral("taq1"));
    EXPECT_TRUE(texto(w, 1)->text().isEmpty());
    EXPECT_TRUE(w->DTPicker1->isVisibleTo(w));
    // The grid never carries a password.
    for (int c = 0; c < w->grilla->columnCount(); ++c)
        EXPECT_NE(w->grilla->horizontalHeaderItem(c)->text(), QStringLiteral("clave"));

    texto(w, 2)->setText(QStringLiteral("Otro Nombre"));
    menu(w, "modificar_menu");
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("Los datos fueron Modificados satisfactoriamente"));
    EXPECT_EQ(clave(QStringLiteral("taq1")), antes);
    EXPECT_EQ(escalar(QStringLiteral("SELECT nombre FROM usuarios WHERE usuario = 'taq1'")),
              QStringLiteral("Otro Nombre"));
    EXPECT_FALSE(w->DTPicker1->isVisibleTo(w));

    clicUsuario(w, QStringLiteral("Centro Uno"), QStringLiteral("taq1"));
    texto(w, 1)->setText(QStringLiteral("nueva"));
    menu(w, "modificar_menu");
    const QString despues = clave(QStringLiteral("taq1"));
    EXPECT_TRUE(claves::comprobar(QStringLiteral("nueva"), despues).valida);
    EXPECT_FALSE(claves::comprobar(QStringLiteral("vieja"), despues).valida);
    // A Gerente keeps a level it may not give ("Total") when it changes the other fields.
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = abrirComo(QStringLiteral("ger"), QStringLiteral("Gerente"));
    clicUsuario(w, QStringLiteral("Centro Uno"), QStringLiteral("taq1"));
    elegir(w->Combo_estatus, QStringLiteral("Baja"));
    menu(w, "modificar_menu");
    EXPECT_EQ(escalar(QStringLiteral("SELECT CONCAT(estatus, nivel) FROM usuarios "
                                     "WHERE usuario = 'taq1'")),
              QStringLiteral("BajaTotal"));
}

// A stored name longer than the name box's typing limit shows whole, and "Modificar" with
// nothing edited stores the row as it was.
TEST_F(FormUsuarios, ALongStoredNameShowsWholeAndIsKept)
{
    const QString nombre = QStringLiteral("Administrador Tabla Fija 1");
    b->usuario({.usuario = QStringLiteral("admintf1"), .grupo = QStringLiteral("CH1"),
                .nombre = nombre, .nivel = QStringLiteral("AdminTF"),
                .fecha_ingreso = QDate(2026, 12, 10)});
    Form_Usuarios *w = abrirComo(QStringLiteral("oculto"), QStringLiteral("Administrador Oculto"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(texto(w, 2)->maxLength(), 15);
    clicUsuario(w, QStringLiteral("Centro Uno"), QStringLiteral("admintf1"));
    EXPECT_EQ(texto(w, 2)->text(), nombre);
    guion->limpiar();
    menu(w, "modificar_menu");
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("Los datos fueron Modificados satisfactoriamente"));
    EXPECT_EQ(escalar(QStringLiteral("SELECT CONCAT_WS('|', nombre, fecha_ingreso, nivel) "
                                     "FROM usuarios WHERE usuario = 'admintf1'")),
              nombre + QStringLiteral("|2026-12-10|AdminTF"));
}

// Changes and deletions reach only the users the acting user may list; never itself.
TEST_F(FormUsuarios, ChangeAndDeleteOutOfScopeAreRefused)
{
    struct Caso
    {
        const char *actor;
        const char *nivel;
        const char *accion; // menu entry
        const char *objetivo;
        const char *mensaje;
    };
    const char *fuera = " Usted no posee acceso a este usuario";
    const Caso casos[] = {
        {"adm", "Administrador", "modificar_menu", "oculto", fuera},
        {"adm", "Administrador", "eliminar_menu", "oculto", fuera},
        {"ger", "Gerente", "eliminar_menu", "taq2", fuera},
        {"ger", "Gerente", "modificar_menu", "adm", fuera},
        {"adm", "Administrador", "eliminar_menu", "adm",
         " Usted no puede suspenderse ni eliminarse a sí mismo"},
        {"adm", "Administrador", "modificar_menu", "nadie", " El usuario no existe"},
        {"adm", "Administrador", "eliminar_menu", "nadie", " El usuario no existe"},
    };
    const QString antes = escalar(QStringLiteral(
        "SELECT GROUP_CONCAT(usuario, estatus, nivel, grupo ORDER BY usuario) FROM usuarios"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.actor) + " " + c.accion + " " + c.objetivo);
        Form_Usuarios *w = abrirComo(QLatin1String(c.actor), QLatin1String(c.nivel));
        menu(w, "nuevo_menu");
        llenar(w, QLatin1String(c.objetivo), QString(), QStringLiteral("Taquilla"));
        elegir(w->Combo_estatus, QStringLiteral("Baja"));
        guion->limpiar();
        menu(w, c.accion);
        EXPECT_EQ(guion->ultima()->texto, QString::fromUtf8(c.mensaje));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(escalar(QStringLiteral("SELECT GROUP_CONCAT(usuario, estatus, nivel, grupo "
                                     "ORDER BY usuario) FROM usuarios")),
              antes);
    // In scope, after the question, the user goes.
    Form_Usuarios *w = abrirComo(QStringLiteral("ger"), QStringLiteral("Gerente"));
    clicUsuario(w, QStringLiteral("Centro Uno"), QStringLiteral("taq1"));
    guion->responder(dialogos::Respuesta::No);
    menu(w, "eliminar_menu");
    EXPECT_FALSE(escalar(QStringLiteral("SELECT usuario FROM usuarios WHERE usuario = 'taq1'"))
                     .isEmpty());
    menu(w, "eliminar_menu");
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("El Registro fue Eliminado Satisfactoriamente"));
    EXPECT_TRUE(escalar(QStringLiteral("SELECT usuario FROM usuarios WHERE usuario = 'taq1'"))
                    .isEmpty());
}

// "Suspender", "Activar" and "Limpiar" act on the centre's users the actor manages.
TEST_F(FormUsuarios, CentreActionsStayInScope)
{
    Form_Usuarios *w = abrirComo(QStringLiteral("adm"), QStringLiteral("Administrador"));
    enfocar(w->Combo_Carreras2);
    w->Combo_Carreras2->setCurrentText(QStringLiteral("Centro Uno"));
    const QString estados = QStringLiteral(
        "SELECT GROUP_CONCAT(usuario, ':', estatus, ':', mac ORDER BY usuario) FROM usuarios");
    w->Command1->click();
    EXPECT_EQ(escalar(estados), QStringLiteral("adm:Activo:,ger:Baja:,oculto:Activo:,"
                                               "taq1:Baja:AA:BB,taq2:Activo:CC:DD"));
    EXPECT_TRUE(guion->mensajes().isEmpty());
    w->Command2->click();
    w->Command3->click();
    EXPECT_EQ(escalar(estados), QStringLiteral("adm:Activo:,ger:Activo:,oculto:Activo:,"
                                               "taq1:Activo:,taq2:Activo:CC:DD"));
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("Los cambios se han realizado con exito")});
}

// Navigation walks the browse set of the creator and stops at both ends without a message.
TEST_F(FormUsuarios, NavigationAndSearchWalkTheCreatorsUsers)
{
    Form_Usuarios *w = abrirComo(QStringLiteral("ger"), QStringLiteral("Gerente"));
    EXPECT_FALSE(texto(w, 0)->isEnabled());
    EXPECT_EQ(w->Combo_nivel->count(), 2);
    control<CommandButton>(w, QStringLiteral("boton_last"))->click();
    EXPECT_TRUE(texto(w, 0)->isEnabled());
    EXPECT_EQ(texto(w, 0)->text(), QStringLiteral("taq1"));
    control<CommandButton>(w, QStringLiteral("boton_next"))->click();
    EXPECT_EQ(texto(w, 0)->text(), QStringLiteral("taq1"));
    control<CommandButton>(w, QStringLiteral("boton_first"))->click();
    EXPECT_EQ(texto(w, 0)->text(), QStringLiteral("ger"));
    control<CommandButton>(w, QStringLiteral("boton_previous"))->click();
    EXPECT_EQ(texto(w, 0)->text(), QStringLiteral("ger"));
    EXPECT_TRUE(guion->mensajes().isEmpty());

    guion->escribir(QStringLiteral("taq2")); // another centre's user: not in the set
    menu(w, "buscar_menu");
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("El número del código no existe"));
    guion->escribir(QStringLiteral("taq1"));
    menu(w, "buscar_menu");
    EXPECT_EQ(texto(w, 0)->text(), QStringLiteral("taq1"));

    menu(w, "cancelar_menu");
    menu(w, "cancelar_menu");
    EXPECT_FALSE(texto(w, 0)->isEnabled());
    EXPECT_TRUE(texto(w, 0)->text().isEmpty());
}

} // namespace

// Once the centre filter lists a centre's users, every column of the list shows its widest
// cell, and the centre chooser opens a list as wide as its widest centre.
TEST_F(FormUsuarios, TheListAndTheChooserFitWhatTheFilterShows)
{
    diseno::usarFuentePantalla();
    b->centro({.grupo = QStringLiteral("CH9"), .ch = QStringLiteral("Centro Hípico Principal")});
    b->usuario({.usuario = QStringLiteral("tablafija1"), .grupo = QStringLiteral("CH9"),
                .nombre = QStringLiteral("Tabla Fija Uno"), .nivel = QStringLiteral("TablaFija")});
    b->usuario({.usuario = QStringLiteral("admin9"), .grupo = QStringLiteral("CH9"),
                .nombre = QStringLiteral("Administrador"),
                .nivel = QStringLiteral("Administrador")});
    Form_Usuarios *w = abrirComo(QStringLiteral("adm"), QStringLiteral("Administrador"));
    QApplication::processEvents();
    enfocar(w->Combo_Carreras2);
    w->Combo_Carreras2->setCurrentText(QStringLiteral("Centro Hípico Principal"));
    emit w->Combo_Carreras2->textActivated(QStringLiteral("Centro Hípico Principal"));
    QApplication::processEvents();
    ASSERT_EQ(w->grilla->rowCount(), 2);
    QList<diseno::Falla> fallas;
    for (const diseno::Falla &f : diseno::revisar(w)) {
        if (f.motivo == QLatin1String("columna cortada")
            || f.motivo.startsWith(QLatin1String("lista abierta")))
            fallas << f;
    }
    EXPECT_TRUE(fallas.isEmpty()) << diseno::describir(w->objectName(), fallas).toStdString();
    w->Combo_Carreras2->showPopup();
    QApplication::processEvents();
    const QAbstractItemView *abierta = w->Combo_Carreras2->view();
    EXPECT_GE(abierta->viewport()->width(), abierta->sizeHintForColumn(0));
    w->Combo_Carreras2->hidePopup();
}
