#include "admin/form_usuarios.h"

#include "core/claves.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace admin {

using registro::Resultado;

namespace {

FormRegistro::Diseno diseno()
{
    FormRegistro::Diseno d{QStringLiteral("Form_Usuarios"), QStringLiteral("CONTROL DE USUARIOS"),
                           3, QColor(169, 216, 248), 2, QStringLiteral("DataGrid_Usuarios"),
                           &Sesion::rs_usuarios};
    d.conBuscar = true;
    d.focoAlLimpiar = true;
    return d;
}

// The characters of a centre's name that a list of centres shows whole.
constexpr int AnchoNombreCentro = 20;

QComboBox *combo(const char *nombre, QWidget *padre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(QLatin1String(nombre));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

void critico(const char *texto, const char *titulo)
{
    dialogos::MsgBox(QString::fromUtf8(texto), dialogos::Botones::Aceptar,
                     QString::fromUtf8(titulo), dialogos::Icono::Critico);
}

} // namespace

Form_Usuarios::Form_Usuarios(QWidget *parent) : FormRegistro(diseno(), parent)
{
    Text_datos[0]->setMaxLength(10);
    // The box takes any length: a password longer than the login takes is refused on
    // saving, never cut while typed.
    Text_datos[1]->setEchoMode(QLineEdit::Password);
    Text_datos[2]->setMaxLength(15);

    Combo_estatus = combo("Combo_estatus", Frame_principal);
    Combo_estatus->addItems({QStringLiteral("Activo"), QStringLiteral("Baja")});
    Combo_grupo = combo("Combo_grupo", Frame_principal);
    Combo_nivel = combo("Combo_nivel", Frame_principal);
    DTPicker1 = selectorFecha(QStringLiteral("DTPicker1"), Frame_principal);
    Label_ingreso = new QLabel(QStringLiteral("Ultimo Ingreso"), Frame_principal);
    Label_ingreso->setObjectName(QStringLiteral("Label_ingreso"));

    const QList<std::pair<QString, QWidget *>> filas = {
        {QStringLiteral("Usuario"), Text_datos[0]},
        {QStringLiteral("Contraseña"), Text_datos[1]},
        {QStringLiteral("Nombre"), Text_datos[2]},
        {QStringLiteral("Estatus"), Combo_estatus},
        {QStringLiteral("Centro Hípico"), Combo_grupo},
        {QStringLiteral("Nivel"), Combo_nivel}};
    for (int i = 0; i < filas.size(); ++i) {
        rejilla->addWidget(new QLabel(filas[i].first, Frame_principal), i, 0);
        rejilla->addWidget(filas[i].second, i, 1);
    }
    rejilla->addWidget(Label_ingreso, int(filas.size()), 0);
    rejilla->addWidget(DTPicker1, int(filas.size()), 1);
    mostrarIngreso(false);
    m_otros = {Combo_estatus, Combo_grupo, Combo_nivel};

    auto *capa = new QHBoxLayout(pie);
    capa->addWidget(new QLabel(QStringLiteral("Hípico"), pie));
    Combo_Carreras2 = combo("Combo_Carreras2", pie);
    // Wide enough for a centre's name, however narrow the window opens.
    Combo_Carreras2->setMinimumContentsLength(AnchoNombreCentro);
    Combo_Carreras2->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    capa->addWidget(Combo_Carreras2, 1);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Suspender"), pie);
    Command2 = new CommandButton(QStringLiteral("Command2"), QStringLiteral("Activar"), pie);
    Command3 = new CommandButton(QStringLiteral("Command3"), QStringLiteral("Limpiar"), pie);
    pintar(Command1, Qt::red);
    pintar(Command2, Qt::green);
    pintar(Command3, Qt::yellow);
    for (CommandButton *b : {Command1, Command2, Command3})
        capa->addWidget(b);
    using A = usuarios::AccionCentro;
    connect(Command1, &QPushButton::clicked, this, [this] { accionCentro(A::Suspender); });
    connect(Command2, &QPushButton::clicked, this, [this] { accionCentro(A::Activar); });
    connect(Command3, &QPushButton::clicked, this, [this] { accionCentro(A::Limpiar); });

    alEnfocar(Combo_Carreras2, [this] { llenarCentros(Combo_Carreras2, true); });
    alEnfocar(Combo_grupo, [this] {
        llenarCentros(Combo_grupo, false);
        pintar(Combo_grupo, colores::AmarilloClaro);
    });
    connect(Combo_Carreras2, &QComboBox::textActivated, this, [this] {
        try {
            Llenar_datagrip();
        } catch (const odbc::ErrorBD &) {
            Sesion::actual().Conectar_Servidor();
        }
    });
}

void Form_Usuarios::Form_Load()
{
    const QString nivel = Sesion::actual().Sesion_nivel;
    try {
        usuarios::abrirConjunto(actor());
    } catch (const odbc::ErrorBD &) {
        // The screen opens with an empty browse set.
    }
    Combo_nivel->addItems(usuarios::nivelesOfrecidos(nivel));
    if (nivel == QLatin1String("Gerente")) {
        // Its one centre, in both lists from the start.
        Combo_grupo->setEditable(false);
        Combo_Carreras2->setEditable(false);
        llenarCentros(Combo_grupo, false);
        llenarCentros(Combo_Carreras2, true);
        Combo_grupo->setCurrentIndex(-1);
    }
    for (TextBox *t : std::as_const(Text_datos))
        t->setEnabled(false);
}

usuarios::Actor Form_Usuarios::actor() const
{
    const Sesion &s = Sesion::actual();
    return {s.Sesion_usuario, s.Sesion_nivel, s.Sesion_grupo};
}

usuarios::Datos Form_Usuarios::datos() const
{
    return {Text_datos[0]->text(), Text_datos[1]->text(), Combo_estatus->currentText(),
            Combo_grupo->currentText(), Text_datos[2]->text(), Combo_nivel->currentText(),
            DTPicker1->date()};
}

void Form_Usuarios::mostrarFila(const odbc::Recordset &rs)
{
    // The password is never shown: the box stays empty and an empty box keeps it.
    Text_datos[0]->setText(rs[QStringLiteral("usuario")].aTexto());
    Text_datos[2]->setText(rs[QStringLiteral("nombre")].aTexto());
    Combo_estatus->setCurrentText(rs[QStringLiteral("estatus")].aTexto());
    Combo_grupo->setCurrentText(rs[QStringLiteral("grupo")].aTexto());
    Combo_nivel->setCurrentText(rs[QStringLiteral("nivel")].aTexto());
    const QDate fecha = rs[QStringLiteral("fecha_ingreso")].aFecha();
    if (fecha.isValid())
        DTPicker1->setDate(fecha);
}

void Form_Usuarios::limpiarOtros()
{
    for (QComboBox *c : {Combo_estatus, Combo_grupo, Combo_nivel}) {
        if (c->isEditable())
            c->clearEditText();
        else
            c->setCurrentIndex(-1);
    }
}

QWidget *Form_Usuarios::trasUltimoEnter() const
{
    return Combo_estatus;
}

void Form_Usuarios::mostrarIngreso(bool visible)
{
    DTPicker1->setVisible(visible);
    Label_ingreso->setVisible(visible);
}

void Form_Usuarios::trasEscribir(Escritura escritura)
{
    if (escritura == Escritura::Modificar)
        mostrarIngreso(false);
}

void Form_Usuarios::llenarCentros(QComboBox *combo, bool nombres)
{
    QStringList lista;
    try {
        const Sesion &s = Sesion::actual();
        const bool todos = nombres ? registro::esAdministrador(s.Sesion_nivel)
                                   : s.Sesion_nivel != QLatin1String("Gerente");
        lista = usuarios::centros(servidor(), nombres, todos, s.Sesion_grupo);
    } catch (const odbc::ErrorBD &) {
        // The list stays empty.
    }
    rellenarCombo(combo, lista);
}

bool Form_Usuarios::rechazo(Resultado r)
{
    switch (r) {
    case Resultado::Hecho:
        return false;
    case Resultado::Duplicado:
        critico(usuarios::MsgDuplicado, "Información");
        break;
    case Resultado::NivelDenegado:
        critico(usuarios::MsgNivel, usuarios::TituloDenegado);
        break;
    case Resultado::FueraDeAlcance:
        critico(usuarios::MsgFueraDeAlcance, usuarios::TituloDenegado);
        break;
    case Resultado::MismoUsuario:
        critico(usuarios::MsgMismoUsuario, usuarios::TituloDenegado);
        break;
    case Resultado::NoExiste:
        critico(usuarios::MsgNoExiste, "Información");
        break;
    case Resultado::ClaveLarga:
        dialogos::MsgBox(QString::fromUtf8(usuarios::MsgClaveLarga).arg(claves::LargoMaximo),
                         dialogos::Botones::Aceptar, QStringLiteral("Información"),
                         dialogos::Icono::Critico);
        Text_datos[1]->setFocus();
        break;
    case Resultado::SinAcceso:
        dialogos::MsgBox(QString::fromUtf8(registro::SinAcceso), dialogos::Botones::Aceptar, {},
                         dialogos::Icono::Critico);
        break;
    case Resultado::Incompleto:
        avisarRequeridos();
        break;
    }
    return true;
}

void Form_Usuarios::Guardar()
{
    usuarios::Faltantes f;
    Resultado r;
    try {
        const qint64 version = usuarios::versionEsquema(servidor());
        r = usuarios::guardar(servidor(), actor(), datos(), version, reloj::hoy(), &f);
    } catch (const std::exception &) {
        critico(usuarios::MsgNoGuardado, "Información");
        return;
    }
    if (r == Resultado::Incompleto) {
        // Each empty required box turns yellow; an empty level box only gets the message.
        const std::pair<bool, QWidget *> requeridos[] = {{f.usuario, Text_datos[0]},
                                                         {f.clave, Text_datos[1]},
                                                         {f.estatus, Combo_estatus},
                                                         {f.grupo, Combo_grupo}};
        for (const auto &[vacio, control] : requeridos) {
            if (vacio)
                pintar(control, colores::Amarillo);
        }
    }
    if (!rechazo(r))
        escrituraHecha(Escritura::Guardar);
}

void Form_Usuarios::modificar()
{
    Resultado r;
    try {
        r = usuarios::modificar(servidor(), actor(), datos());
    } catch (const std::exception &) {
        critico(usuarios::MsgNoModificado, "Información");
        return;
    }
    if (!rechazo(r))
        escrituraHecha(Escritura::Modificar);
}

void Form_Usuarios::Eliminar()
{
    if (!confirmarBorrado())
        return;
    Resultado r;
    try {
        r = usuarios::eliminar(servidor(), actor(), Text_datos[0]->text());
    } catch (const odbc::ErrorBD &) {
        Sesion::actual().Conectar_Servidor();
        return;
    }
    if (!rechazo(r))
        escrituraHecha(Escritura::Eliminar);
}

void Form_Usuarios::Llenar_datagrip()
{
    mostrarTabla(usuarios::grilla(servidor(), actor(), Combo_Carreras2->currentText()));
}

void Form_Usuarios::accionCentro(usuarios::AccionCentro accion)
{
    const QString centro = Combo_Carreras2->currentText();
    Resultado r;
    try {
        r = usuarios::accionCentro(servidor(), actor(), centro, accion);
    } catch (const odbc::ErrorBD &) {
        if (accion != usuarios::AccionCentro::Limpiar)
            critico(usuarios::MsgNoModificado, "Información");
        return;
    }
    if (rechazo(r))
        return;
    try {
        mostrarTabla(usuarios::grilla(servidor(), actor(), centro, true));
    } catch (const odbc::ErrorBD &) {
        // The grid keeps what it showed.
    }
    if (accion == usuarios::AccionCentro::Limpiar)
        dialogos::MsgBox(QString::fromUtf8(usuarios::MsgLimpieza), dialogos::Botones::Aceptar,
                         QString::fromUtf8(usuarios::TituloLimpieza),
                         dialogos::Icono::Informacion);
}

void Form_Usuarios::Buscar()
{
    const QString login = dialogos::InputBox(
        QStringLiteral("Ingrese el grupo del usuario a buscar "), QStringLiteral("buscar"));
    try {
        odbc::Recordset &rs = conjunto();
        if (!rs.abierto() || rs.recordCount() == 0)
            return;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (rs[QStringLiteral("usuario")].aTexto() == login) {
                Desbloqueo();
                Mostrar();
                return;
            }
        }
        rs.moveFirst();
        dialogos::MsgBox(QStringLiteral("El número del código no existe"),
                         dialogos::Botones::Aceptar, {}, dialogos::Icono::Informacion);
    } catch (const odbc::ErrorBD &) {
        // The search ends silently.
    }
}

void Form_Usuarios::clicGrilla(const QString &celda)
{
    if (!usuarios::abrirUno(actor(), celda))
        return;
    Desbloqueo();
    mostrarIngreso(true);
    Mostrar();
}

} // namespace admin
