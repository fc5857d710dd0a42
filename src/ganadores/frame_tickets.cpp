#include "ganadores/frame_tickets.h"

#include "core/comandos.h"
#include "core/lectura_numeros.h"
#include "core/reportes_visor.h"
#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "plataforma/ui/colores.h"
#include "taquilla/anulacion.h"
#include "ganadores/auditoria.h"
#include "ganadores/buscar_boletos.h"
#include "ganadores/controles_admin.h"
#include "ganadores/devoluciones.h"
#include "ganadores/herramientas_boleto.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"
#include "plataforma/ui/pantallas.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using taquilla::ReglasAnulacion;
using taquilla::anularInteractivo;

namespace ganadores {

namespace {

using dialogos::Botones;
using dialogos::Icono;

const QString TituloSistema = QStringLiteral("ADMINISTRACION DEL SISTEMA");

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

void intenteNuevamente()
{
    dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar, TituloSistema,
                     Icono::Critico);
}

CommandButton *boton(const char *nombre, const QString &texto, QWidget *padre)
{
    return new CommandButton(QLatin1String(nombre), texto, padre);
}

} // namespace

Frame_Tickets::Frame_Tickets(QWidget *parent, QFrame *botones, QDateEdit *fecha)
    : QFrame(parent), m_fecha(fecha)
{
    setObjectName(QStringLiteral("Frame_Tickets"));

    // Search controls.
    auto *b = new QGridLayout(botones);
    Combo_Grupo2 = new ComboBox(QStringLiteral("Combo_Grupo2"), botones);
    Combo6 = taquilla::selectorCarreras(QStringLiteral("Combo6"), botones, true);
    Combo9 = administracion::selectorCaballos(QStringLiteral("Combo9"), botones, 17, true);
    Combo8 = new ComboBox(QStringLiteral("Combo8"), botones);
    Combo7 = new ComboBox(QStringLiteral("Combo7"), botones);
    Combo7->setEditable(false);
    Combo7->addItems({QStringLiteral("TODOS"), QStringLiteral("PAGADOS"),
                      QStringLiteral("POR PAGAR"), QStringLiteral("RET. PAGADOS"),
                      QStringLiteral("RET. POR PAGAR"), QStringLiteral("NO GANADORES")});
    Combo7->setCurrentIndex(-1);
    const std::pair<const char *, ComboBox *> filtros[] = {
        {"HIPICO", Combo_Grupo2}, {"CARR", Combo6}, {"CAB", Combo9},
        {"TAQ", Combo8},          {"TIPO DE TICKET", Combo7},
    };
    int columna = 0;
    for (const auto &[rotulo, combo] : filtros) {
        b->addWidget(etiquetaNombrada(combo->objectName() + QStringLiteral("_rotulo"),
                                      QLatin1String(rotulo), botones),
                     0, columna);
        b->addWidget(combo, 1, columna++);
    }
    Command3 = boton("Command3", QStringLiteral("Buscar"), botones);
    Command4 = boton("Command4", QStringLiteral("Imprimir"), botones);
    Command4->hide();
    b->addWidget(Command3, 1, columna++);
    b->addWidget(Command4, 1, columna);
    for (ComboBox *c : {Combo_Grupo2, Combo8}) {
        c->installEventFilter(this);
        if (c->lineEdit())
            c->lineEdit()->installEventFilter(this);
    }

    // Grid, totals and the status legend.
    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    DataGrid_Tickets = new GrillaDatos(QStringLiteral("DataGrid_Tickets"), this);
    capa->addWidget(DataGrid_Tickets, 1);
    auto *totales = new QGridLayout;
    const char *rotulos[] = {"VENTA", "PAGADO", "SALDO", "POR PAGAR"};
    for (int i = 0; i < 4; ++i) {
        auto *t = new TextBox(nombreEnArreglo("Text_datos2", i), this);
        t->setReadOnly(true);
        Text_datos2.append(t);
        totales->addWidget(etiquetaNombrada(nombreEnArreglo("Label_datos2", i),
                                            QLatin1String(rotulos[i]), this),
                           0, i);
        totales->addWidget(t, 1, i);
    }
    const char *leyenda[] = {"1-Ganador  Por Pagar ", "2-Ganador Pago", "3-Retirado Pago",
                             "4-Retirado Por Pagar"};
    for (int i = 0; i < 4; ++i)
        totales->addWidget(etiquetaNombrada(nombreEnArreglo("Label_estatus", i),
                                            QLatin1String(leyenda[i]), this),
                           2, i);
    capa->addLayout(totales);

    // The ticket box and its tools; the whole-race actions and the audit.
    auto *herramientas = new QHBoxLayout;
    herramientas->addWidget(etiquetaNombrada(QStringLiteral("Label_boleto"),
                                             QStringLiteral("Boleto "), this));
    Text_boleto = new TextBox(QStringLiteral("Text_boleto"), this);
    herramientas->addWidget(Text_boleto);
    boton_anular = boton("boton_anular", QStringLiteral("Anular"), this);
    boton_cobrar = boton("boton_cobrar", QStringLiteral("Cobrar"), this);
    boton_retirado = boton("boton_retirado", QStringLiteral("Retirar"), this);
    Command24 = boton("Command24", QStringLiteral("Generar Cod Boleto"), this);
    Command24->setToolTip(QStringLiteral("GENERAR CODIGO DEL BOLETO"));
    for (QWidget *w : {static_cast<QWidget *>(boton_anular), static_cast<QWidget *>(boton_cobrar),
                       static_cast<QWidget *>(boton_retirado), static_cast<QWidget *>(Command24)})
        herramientas->addWidget(w);
    capa->addLayout(herramientas);
    auto *carreras = new QHBoxLayout;
    Command10 = boton("Command10", QStringLiteral("Anular Carrera"), this);
    Command14 = boton("Command14", QStringLiteral("Retirar Cab Invalidado"), this);
    Command18 = boton("Command18", QStringLiteral("Devolver Jugada 4cab"), this);
    Command2 = boton("Command2", QStringLiteral("Auditar"), this);
    for (QWidget *w : {static_cast<QWidget *>(Command10), static_cast<QWidget *>(Command14),
                       static_cast<QWidget *>(Command18), static_cast<QWidget *>(Command2)})
        carreras->addWidget(w);
    capa->addLayout(carreras);

    connect(Combo_Grupo2, &QComboBox::activated, this, &Frame_Tickets::Combo_Grupo2_Click);
    connect(Command3, &QPushButton::clicked, this, &Frame_Tickets::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Frame_Tickets::Command4_Click);
    connect(DataGrid_Tickets, &GrillaDatos::Click, this, &Frame_Tickets::DataGrid_Tickets_Click);
    connect(boton_anular, &QPushButton::clicked, this, &Frame_Tickets::boton_anular_Click);
    connect(boton_cobrar, &QPushButton::clicked, this, &Frame_Tickets::boton_cobrar_Click);
    connect(boton_retirado, &QPushButton::clicked, this, &Frame_Tickets::boton_retirado_Click);
    connect(Command24, &QPushButton::clicked, this, &Frame_Tickets::Command24_Click);
    connect(Command10, &QPushButton::clicked, this, &Frame_Tickets::Command10_Click);
    connect(Command14, &QPushButton::clicked, this, &Frame_Tickets::Command14_Click);
    connect(Command18, &QPushButton::clicked, this, &Frame_Tickets::Command18_Click);
    connect(Command2, &QPushButton::clicked, this, &Frame_Tickets::Command2_Click);
}

void Frame_Tickets::permitirAcciones(bool permitir)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             Text_boleto, boton_anular, boton_cobrar, boton_retirado, Command24, Command10,
             Command14, Command18, Command2})
        w->setEnabled(permitir);
}

bool Frame_Tickets::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == Combo_Grupo2 || objeto == Combo_Grupo2->lineEdit())
            Combo_Grupo2_GotFocus();
        else if (objeto == Combo8 || objeto == Combo8->lineEdit())
            pintarFondo(Combo8, colores::AmarilloClaro);
    }
    return QFrame::eventFilter(objeto, evento);
}

void Frame_Tickets::Combo_Grupo2_GotFocus()
{
    administracion::llenarCentros(Combo_Grupo2, "ch", true, true);
}

void Frame_Tickets::Combo_Grupo2_Click()
{
    Combo8->clear();
    const QString texto = Combo_Grupo2->currentText();
    try {
        if (!administracion::esTodos(texto)) {
            if (const std::optional<QString> g = codigoDeCentro(servidor(), texto))
                Combo8->addItems(taquillasDeCentro(servidor(), *g));
        }
    } catch (const odbc::ErrorBD &) {
        // The list keeps "TODOS" alone.
    }
    Combo8->addItem(QStringLiteral("TODOS"));
    Combo8->setCurrentIndex(-1);
    pintarFondo(Combo8, colores::AmarilloClaro);
}

void Frame_Tickets::Command3_Click()
{
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        auto &rc = s.rs_configuracion;
        if (rc.eof())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const Decimal valor = rc[QStringLiteral("valor_ganador")].aDecimal();
        const QDate operacion = rc[QStringLiteral("fecha")].aFecha();

        FiltroBoletos f;
        f.fecha = m_fecha->date();
        const QString centro = Combo_Grupo2->currentText();
        if (!administracion::esTodos(centro))
            f.grupos << codigoDeCentro(servidor(), centro).value_or(centro);
        if (!administracion::esTodos(Combo6->currentText()))
            f.carreraDesde = f.carreraHasta = int(comandos::numeroInicial(Combo6->currentText()));
        if (!administracion::esTodos(Combo9->currentText()))
            f.caballo = int(comandos::numeroInicial(Combo9->currentText()));
        if (!administracion::esTodos(Combo8->currentText()))
            f.taquilla = Combo8->currentText();
        f.estatus = estatusDeTipo(Combo7->currentText());

        const ListaBoletos lista = BuscarBoletos(servidor()).buscar(f, operacion, valor);
        const Qt::Alignment centro_ = Qt::AlignCenter;
        const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
        const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
        QList<QStringList> filas;
        filas.reserve(qsizetype(lista.filas.size()));
        for (const FilaBoleto &t : lista.filas)
            filas.append({QString::number(t.numero), t.nu_boleto, regional::hora(t.hora),
                          QString::number(t.carrera), QString::number(t.caballo),
                          regional::texto(t.apuesta), regional::texto(t.cobrado),
                          QString::number(t.estatus), t.ch, t.grupo});
        DataGrid_Tickets->llenar({{QStringLiteral(" Nº "), centro_, 500},
                                  {QStringLiteral(" BOLETO "), izquierda, 1200},
                                  {QStringLiteral(" HORA "), centro_, 1200},
                                  {QStringLiteral(" CAR "), centro_, 450},
                                  {QStringLiteral(" CAB "), derecha, 450},
                                  {QStringLiteral(" GANAD "), centro_, 800},
                                  {QStringLiteral(" COBRADO "), centro_, 1000},
                                  {QStringLiteral(" ESTATUS "), centro_, 750},
                                  {QStringLiteral(" TAQ "), centro_, 800},
                                  {QStringLiteral(" CH "), centro_, 800}},
                                 std::move(filas));
        const TotalesBoletos &t = lista.totales;
        const Decimal valores[] = {t.venta, t.pagado, t.saldo(), t.porPagar};
        for (int i = 0; i < 4; ++i)
            Text_datos2[i]->setText(regional::moneda(valores[i]));

        if (!s.Conexion_BDLocal)
            throw odbc::ErrorBD(QStringLiteral("Sin base de datos local"));
        BuscarBoletos::preparar(*s.Conexion_BDLocal, lista,
                                {f.fecha.toString(QStringLiteral("dd-MM-yyyy")), valor});
        if (lista.filas.empty()) {
            dialogos::MsgBox(QStringLiteral("No se encontro Ningun registro"), Botones::Aceptar,
                             QStringLiteral(" Busqueda "), Icono::Informacion);
            Command4->hide();
        } else {
            Command4->show();
        }
    } catch (const odbc::ErrorBD &) {
        intenteNuevamente();
    }
}

void Frame_Tickets::Command4_Click()
{
    visores::Reporte_numero = 1;
    pantallas::mostrar(QStringLiteral("RPT_Jugadas"));
}

void Frame_Tickets::DataGrid_Tickets_Click(int fila, int columna)
{
    Text_boleto->setText(DataGrid_Tickets->celda(fila, columna));
}

qint64 Frame_Tickets::numeroDelBoleto() const
{
    return lectura::numeroInicial(Text_boleto->text()).parteEntera();
}

namespace {

// Runs a ticket tool and shows its outcome; the ticket box is emptied after a change.
void herramienta(TextBox *caja, const std::function<taquilla::Aviso(HerramientasBoleto &)> &accion)
{
    taquilla::Aviso a;
    try {
        HerramientasBoleto h(servidor(), Sesion::actual().Sesion_usuario);
        a = accion(h);
    } catch (const odbc::ErrorBD &) {
        a = taquilla::Aviso::error(QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO"),
                         HerramientasBoleto::Titulo);
    }
    a.mostrar();
    if (a.hecho)
        caja->clear();
}

} // namespace

void Frame_Tickets::boton_anular_Click()
{
    // The ticket box's number; the master code of this place is the principal one.
    if (anularInteractivo(ReglasAnulacion::administracion(administracion::nivelesQueActuan(),
                                                          codigo_maestro::Codigo::Principal),
                          {.numero = numeroDelBoleto()}))
        Text_boleto->clear();
}

void Frame_Tickets::boton_cobrar_Click()
{
    if (!administracion::puedeActuar())
        return;
    const qint64 numero = numeroDelBoleto();
    const QString motivo = dialogos::InputBox(QStringLiteral("MOTIVO DEL CAMBIO"),
                                              QStringLiteral("INGRESE EL MOTIVO"));
    herramienta(Text_boleto, [&](HerramientasBoleto &h) { return h.cobrar(numero, motivo); });
}

void Frame_Tickets::boton_retirado_Click()
{
    if (!administracion::puedeActuar())
        return;
    const qint64 numero = numeroDelBoleto();
    herramienta(Text_boleto, [&](HerramientasBoleto &h) { return h.retirar(numero); });
}

void Frame_Tickets::Command24_Click()
{
    if (!administracion::puedeActuar())
        return;
    const qint64 numero = numeroDelBoleto();
    herramienta(Text_boleto, [&](HerramientasBoleto &h) { return h.generarCodigo(numero); });
}

std::optional<int> Frame_Tickets::carreraElegida()
{
    const std::optional<int> c = administracion::numeroElegido(Combo6->currentText());
    if (!c)
        dialogos::MsgBox(QStringLiteral("Debe seleccionar un número de carrera"), Botones::Aceptar,
                         DevolucionesCarrera::TituloVerificar, Icono::Critico);
    return c;
}

namespace {

bool confirmar(const QString &texto, const QString &titulo)
{
    return dialogos::MsgBox(texto, Botones::SiNo, titulo, Icono::Critico, dialogos::PorDefectoNo)
           == dialogos::Respuesta::Si;
}

void devolucion(const std::function<taquilla::Aviso(DevolucionesCarrera &)> &accion)
{
    taquilla::Aviso a;
    try {
        DevolucionesCarrera d(servidor(), Sesion::actual().Sesion_usuario);
        a = accion(d);
    } catch (const odbc::ErrorBD &) {
        a = taquilla::Aviso::error(QStringLiteral("INTENTE NUEVAMENTE "), TituloSistema);
    }
    a.mostrar();
}

} // namespace

bool Frame_Tickets::seleccionDevolucion(std::optional<QString> &grupo, int &carrera)
{
    if (!administracion::puedeActuar()
        || !administracion::centroElegido(Combo_Grupo2->currentText(), grupo,
                                 DevolucionesCarrera::TituloVerificar))
        return false;
    const std::optional<int> c = carreraElegida();
    carrera = c.value_or(0);
    return c.has_value();
}

void Frame_Tickets::Command10_Click()
{
    std::optional<QString> grupo;
    int carrera = 0;
    if (!seleccionDevolucion(grupo, carrera)
        || !confirmar(QStringLiteral("Desea anular la carrera"),
                      QStringLiteral("Anulacion de Carrera")))
        return;
    devolucion([&](DevolucionesCarrera &d) { return d.anularCarrera(carrera, grupo); });
}

void Frame_Tickets::Command14_Click()
{
    std::optional<QString> grupo;
    int carrera = 0;
    if (!seleccionDevolucion(grupo, carrera))
        return;
    const std::optional<int> caballo = administracion::numeroElegido(Combo9->currentText());
    if (!caballo) {
        dialogos::MsgBox(QStringLiteral("Debe seleccionar un número de caballo"), Botones::Aceptar,
                         DevolucionesCarrera::TituloVerificar, Icono::Critico);
        return;
    }
    if (!confirmar(QStringLiteral("Desea retirar el caballo"),
                   QStringLiteral("Anulacion de Caballo")))
        return;
    devolucion(
        [&](DevolucionesCarrera &d) { return d.retirarCaballo(carrera, *caballo, grupo); });
}

void Frame_Tickets::Command18_Click()
{
    if (!administracion::puedeActuar())
        return;
    const std::optional<int> carrera = carreraElegida();
    if (!carrera
        || !confirmar(QStringLiteral("Desea devolver la jugada con 4 caballos?"),
                      QStringLiteral("Anulacion de Carrera")))
        return;
    devolucion([&](DevolucionesCarrera &d) { return d.devolverCuatroCaballos(*carrera); });
    // The centres list is read again with every centre, as after a single-centre processing.
    try {
        Sesion::actual().Abrir_Grupos();
    } catch (const odbc::ErrorBD &) {
    }
}

void Frame_Tickets::Command2_Click()
{
    if (!administracion::puedeActuar())
        return;
    const int carrera = int(comandos::numeroInicial(Combo6->currentText()));
    try {
        const ResultadoAuditoria r = Auditoria(servidor(), Sesion::actual().Sesion_usuario)
                                         .auditar(carrera, reloj::ahora().time());
        if (r.alterados > 0)
            dialogos::MsgBox(Auditoria::Mensaje, Botones::Aceptar, Auditoria::Titulo,
                             Icono::Critico);
    } catch (const odbc::ErrorBD &) {
        intenteNuevamente();
    }
}

} // namespace ganadores
