#include "macuare/form_combinaciones.h"

#include "core/bd_local.h"
#include "core/centrar.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "macuare/combinaciones_mc.h"
#include "macuare/liquidacion_mc.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"
#include "plataforma/ui/pantallas.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace macuare {

namespace {

using dialogos::Botones;
using dialogos::Icono;

const QString Titulo = QStringLiteral("Combinaciones");

QList<GrillaDatos::Columna> columnasGrilla()
{
    QList<GrillaDatos::Columna> c = {
        {QStringLiteral(" CODIGO "), Qt::AlignLeft | Qt::AlignVCenter, 1500}};
    for (int i = 1; i <= 7; ++i)
        c.append({QStringLiteral(" C%1 ").arg(i), Qt::AlignCenter, 800});
    c.append({QStringLiteral(" ESTATUS "), Qt::AlignCenter, 1000});
    c.append({QStringLiteral(" MONTO "), Qt::AlignCenter, 1200});
    return c;
}

} // namespace

Form_combinaciones::Form_combinaciones(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_combinaciones"));
    setWindowTitle(QStringLiteral("COMBINACIONES"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    Frame_Principal = marcoPrincipal(raiz, this, 13200, 7200);
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    auto *dentro = new QVBoxLayout(Frame_Principal);
    Frame1 = marcoNombrado(QStringLiteral("Frame1"), Frame_Principal);
    dentro->addWidget(Frame1);
    auto *g = new QGridLayout(Frame1);

    DataGrid2 = new GrillaDatos(QStringLiteral("DataGrid2"), Frame1);
    g->addWidget(DataGrid2, 0, 0, 6, 1);
    g->setColumnStretch(0, 1);

    Frame2 = marcoNombrado(QStringLiteral("Frame2"), Frame1);
    Frame2->setFixedHeight(twips(240));
    g->addWidget(Frame2, 0, 1, 1, 2);
    Text_codigo = new TextBox(QStringLiteral("Text_codigo"), Frame1);
    Text_codigo->setFont(fuenteDe(Ajustes::instancia().fuente("pantalla_destacada"), 16, true));
    Text_codigo->setAlignment(Qt::AlignCenter);
    g->addWidget(Text_codigo, 1, 1, 1, 2);
    Label2 = etiquetaNombrada(nombreEnArreglo("Label2", 0),
                              QStringLiteral("COMBINACIÓN SELECCIONADA"), Frame1);
    Label2->setAlignment(Qt::AlignCenter);
    g->addWidget(Label2, 2, 1, 1, 2);
    boton_bloquear = new CommandButton(QStringLiteral("boton_bloquear"),
                                       QStringLiteral("BLOQUEAR"), Frame1);
    boton_desbloquear = new CommandButton(QStringLiteral("boton_desbloquear"),
                                          QStringLiteral("DESBLOQUEAR"), Frame1);
    g->addWidget(boton_bloquear, 3, 1);
    g->addWidget(boton_desbloquear, 3, 2);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Imprimir"), Frame1);
    Command1->setToolTip(QStringLiteral("IMPRESION"));
    Command9 = new CommandButton(QStringLiteral("Command9"), QStringLiteral("Salir"), Frame1);
    Command9->setToolTip(QStringLiteral("SALIR DEL SISTEMA"));
    g->addWidget(Command1, 4, 1);
    g->addWidget(Command9, 4, 2);
    g->setRowStretch(5, 1);

    Timer1 = new Temporizador(QStringLiteral("Timer1"), this, 5000);
    connect(Timer1, &Temporizador::Timer, this, [this] { cargar(); });
    // A click on any cell selects the code of its row.
    connect(DataGrid2, &GrillaDatos::Click, this, [this](int fila, int) {
        if (fila >= 0 && fila < DataGrid2->filas())
            Text_codigo->setText(DataGrid2->celda(fila, 0));
    });
    auto *tira = new Pulsable(Frame2);
    connect(tira, &Pulsable::Click, this, [this] { refresco(false); });
    connect(tira, &Pulsable::DblClick, this, [this] { refresco(true); });
    connect(boton_bloquear, &QPushButton::clicked, this, [this] { bloquear(true); });
    connect(boton_desbloquear, &QPushButton::clicked, this, [this] { bloquear(false); });
    connect(Command1, &QPushButton::clicked, this, &Form_combinaciones::imprimir);
    connect(Command9, &QPushButton::clicked, this, [this] { Unload(); });
}

void Form_combinaciones::Form_Load()
{
    Centrar_Frame(Frame_Principal);
    refresco(true);
    // A failed first load leaves the grid empty without a message; the ticks try again.
    cargar(false);
}

void Form_combinaciones::refresco(bool activo)
{
    pintarFondo(Frame2, activo ? QColor(0, 255, 0) : QColor(255, 0, 0));
    Timer1->setEnabled(activo);
}

void Form_combinaciones::cargar(bool reconectar)
{
    Sesion &s = Sesion::actual();
    try {
        odbc::Conexion &cn = s.servidor();
        const QDate fecha = EstadoMacuare::leer(cn).fecha;
        // The selected row stays selected across the reload.
        const QModelIndex actual = DataGrid2->currentIndex();
        DataGrid2->llenar(columnasGrilla(), combinacionesDelDia(cn, fecha));
        if (actual.isValid() && actual.row() < DataGrid2->filas())
            DataGrid2->setCurrentIndex(DataGrid2->model()->index(actual.row(), actual.column()));
    } catch (const std::exception &) {
        if (reconectar)
            s.Conectar_Servidor();
    }
}

void Form_combinaciones::bloquear(bool bloqueo)
{
    Bloqueo b;
    try {
        b = cambiarBloqueo(Sesion::actual().servidor(), Text_codigo->text(), bloqueo);
    } catch (const std::exception &) {
        dialogos::MsgBox(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"),
                         Botones::Aceptar, Titulo, Icono::Critico);
        return;
    }
    dialogos::MsgBox(textoBloqueo(b, bloqueo), Botones::Aceptar, Titulo,
                     b == Bloqueo::Hecho ? Icono::Informacion : Icono::Critico);
}

void Form_combinaciones::imprimir()
{
    Sesion &s = Sesion::actual();
    try {
        if (prepararCombinaciones(s.servidor(), bd_local::conexion(), s.Sesion_ch) == 0) {
            dialogos::MsgBox(QStringLiteral("NO HAY BOLETOS DE MACUARE EN EL DIA, NO HAY NADA "
                                            "QUE IMPRIMIR"),
                             Botones::Aceptar, Titulo, Icono::Informacion);
            return;
        }
    } catch (const std::exception &) {
        dialogos::MsgBox(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"),
                         Botones::Aceptar, Titulo, Icono::Critico);
        return; // no viewer
    }
    visores::Reporte_numero = ReporteCombinaciones;
    pantallas::mostrar(QStringLiteral("RPT_Diario_WIN"));
}

} // namespace macuare
