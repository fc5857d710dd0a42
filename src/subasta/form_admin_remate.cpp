#include "subasta/form_admin_remate.h"

#include "core/centrar.h"
#include "core/comandos.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/error.h"
#include "plataforma/ui/controles.h"
#include "subasta/ganador_remate.h"
#include "subasta/reglas_remate.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace subasta {

namespace {

using dialogos::Botones;
using dialogos::Icono;

const QString TituloAdministracion = QStringLiteral("ADMINISTRACION DEL SISTEMA");

ComboBox *lista(const QString &nombre, const QStringList &items, QWidget *padre)
{
    auto *c = new ComboBox(nombre, padre);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QStringList numeros(int desde, int hasta, int cifras)
{
    QStringList l;
    for (int i = desde; i <= hasta; ++i)
        l << QStringLiteral("%1").arg(i, cifras, 10, QLatin1Char('0'));
    return l;
}

} // namespace

Form_Admin_Remate::Form_Admin_Remate(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_Admin_Remate"));
    setWindowTitle(QStringLiteral("Ingresar Ganador del Remate"));
    setHijoMdi(true);
    auto *raiz = new QVBoxLayout(this);
    auto *marco = nombrado<QGroupBox>(QStringLiteral("Frame1"),
                                      QStringLiteral("Premio del Caballo"), this);
    raiz->addWidget(marco);
    auto *g = new QGridLayout(marco);
    m_centro = new ComboBox(QStringLiteral("Combo14"), marco);
    m_carrera = lista(QStringLiteral("Combo_Carreras"), numeros(1, 16, 2) + numeros(201, 216, 3),
                      marco);
    m_caballo = lista(QStringLiteral("Combo_caballo"), numeros(1, 16, 2), marco);
    m_monto[0] = new TextBox(nombreEnArreglo("Text_datos", 0), marco);
    m_monto[1] = new TextBox(nombreEnArreglo("Text_datos", 1), marco);
    const std::pair<const char *, QWidget *> filas[] = {
        {"Hípico", m_centro},
        {"Carrera", m_carrera},
        {"Caballo", m_caballo},
        {"Monto para la Casa", m_monto[0]},
        {"Monto para la Casa 2", m_monto[1]}};
    int r = 0;
    for (const auto &[texto, control] : filas) {
        g->addWidget(etiquetaNombrada(nombreEnArreglo("Label1", r), QString::fromUtf8(texto),
                                      marco),
                     r, 0);
        g->addWidget(control, r, 1);
        ++r;
    }
    m_procesar = new CommandButton(QStringLiteral("Boton_procesar"), QStringLiteral("Procesar"),
                                   marco);
    m_salir = new CommandButton(QStringLiteral("Command12"), QStringLiteral("Salir"), marco);
    g->addWidget(m_procesar, r, 0);
    g->addWidget(m_salir, r, 1);

    alEnfocar(m_centro, [this] { Combo14_GotFocus(); });
    connect(m_procesar, &QPushButton::clicked, this, &Form_Admin_Remate::Boton_procesar_Click);
    connect(m_salir, &QPushButton::clicked, this, [this] { Unload(); });

    m_timer1 = new Temporizador(QStringLiteral("Timer1"), this, 10000);
    connect(m_timer1, &Temporizador::Timer, this, [] {
        try {
            Sesion::actual().Abrir_Configuracion();
        } catch (const odbc::ErrorBD &) {
            // Tried again at the next tick.
        }
    });
}

void Form_Admin_Remate::Form_Load()
{
    Centrar_Form(this);
    m_timer1->setEnabled(true);
}

void Form_Admin_Remate::Form_Mostrar()
{
    int carrera = 0;
    if (Sesion::actual().Conexion_Servidor)
        carrera = ganador_remate::carreraActual(*Sesion::actual().Conexion_Servidor);
    const QString texto = carrera > 0 ? QStringLiteral("%1").arg(carrera, 2, 10, QLatin1Char('0'))
                                      : QString();
    const int indice = m_carrera->findText(texto);
    m_carrera->setCurrentIndex(indice);
    if (indice < 0)
        m_carrera->setEditText(carrera > 0 ? QString::number(carrera) : QString());
    m_caballo->setCurrentIndex(-1);
    m_caballo->setEditText(QString());
    m_monto[0]->clear();
    m_monto[1]->clear();
}

void Form_Admin_Remate::Combo14_GotFocus()
{
    const QString texto = m_centro->currentText();
    const QSignalBlocker quieto(m_centro);
    m_centro->clear();
    m_centro->addItems(ganador_remate::centros());
    m_centro->setEditText(texto);
}

void Form_Admin_Remate::Boton_procesar_Click()
{
    Sesion &s = Sesion::actual();
    if (!ganador_remate::nivelAdmitido(s.Sesion_nivel)) {
        dialogos::MsgBox(QString::fromUtf8(comandos::SinAcceso), Botones::Aceptar, QString(),
                         Icono::Critico);
        return;
    }
    ganador_remate::Entrada e;
    e.carrera = int(comandos::numeroInicial(m_carrera->currentText()));
    e.ganador = int(comandos::numeroInicial(m_caballo->currentText()));
    e.centro = m_centro->currentText();
    const std::optional<Decimal> monto = montoCelda(m_monto[0]->text());
    const std::optional<Decimal> monto2 = montoCelda(m_monto[1]->text());
    if (!monto || !monto2) {
        dialogos::MsgBox(QStringLiteral("EL VALOR NO ES UN NUMERO VALIDO"), Botones::Aceptar,
                         TituloAdministracion, Icono::Critico);
        return;
    }
    e.montoCasa = *monto;
    e.montoCasa2 = *monto2;
    ganador_remate::Resultado r = ganador_remate::Resultado::Fallo;
    try {
        int anterior = 0;
        r = ganador_remate::registrar(s.servidor(), e, s.Sesion_nivel, &anterior);
        if (r == ganador_remate::Resultado::OtroGanador) {
            if (dialogos::MsgBox(QStringLiteral("El remate de esta carrera ya tiene como "
                                                "ganador el caballo %1, ¿Desea cambiarlo por "
                                                "el caballo %2?")
                                     .arg(anterior)
                                     .arg(e.ganador),
                                 Botones::SiNo, QStringLiteral("VERIFIQUE EL PROCESO"),
                                 Icono::Pregunta, dialogos::PorDefectoNo)
                != dialogos::Respuesta::Si)
                return;
            e.cambioAceptado = true;
            r = ganador_remate::registrar(s.servidor(), e, s.Sesion_nivel);
        }
    } catch (const odbc::ErrorBD &) {
        // Not connected: the failure's message below.
    }
    switch (r) {
    case ganador_remate::Resultado::Hecho:
        m_salir->setFocus(Qt::OtherFocusReason);
        dialogos::MsgBox(QStringLiteral("Los Cambios fueron hechos Exitosamente "),
                         Botones::Aceptar, QStringLiteral("Modificacion del Ganador"),
                         Icono::Informacion);
        break;
    case ganador_remate::Resultado::SinCarrera:
        dialogos::MsgBox(QStringLiteral("SELECCIONE LA CARRERA DEL REMATE"), Botones::Aceptar,
                         TituloAdministracion, Icono::Exclamacion);
        break;
    case ganador_remate::Resultado::SinCaballo:
        dialogos::MsgBox(QStringLiteral("SELECCIONE EL CABALLO GANADOR DEL REMATE"),
                         Botones::Aceptar, TituloAdministracion, Icono::Exclamacion);
        break;
    case ganador_remate::Resultado::OtroGanador:
        // Answered above: the change was agreed or nothing was written.
        break;
    case ganador_remate::Resultado::SinFilas:
        dialogos::MsgBox(ganador_remate::todos(e.centro)
                             ? QStringLiteral("LA CARRERA NO TIENE REMATE EN NINGUN HIPICO")
                             : QStringLiteral("LA CARRERA NO TIENE REMATE EN ESTE HIPICO"),
                         Botones::Aceptar, TituloAdministracion, Icono::Exclamacion);
        break;
    case ganador_remate::Resultado::SinAcceso:
        dialogos::MsgBox(QString::fromUtf8(comandos::SinAcceso), Botones::Aceptar, QString(),
                         Icono::Critico);
        break;
    case ganador_remate::Resultado::Fallo:
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                         TituloAdministracion, Icono::Critico);
        break;
    }
}

} // namespace subasta
