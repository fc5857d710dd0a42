#include "admin/form_carreras.h"

#include "admin/importacion.h"
#include "core/calculos.h"
#include "core/comandos.h"
#include "core/lectura_numeros.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace admin {

namespace {

using dialogos::Botones;
using dialogos::Icono;

const QString TituloVerifique = QStringLiteral("Verifique e intente nuevamente");
const QString TituloCaballos = QStringLiteral("Mantenimiento de Caballos");
const QString TituloImportar = QStringLiteral("Administración de Sistemas");
const QString TituloSistema = QStringLiteral("Mantenimiento del Sistema");

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

QComboBox *comboCarreras(const QString &nombre, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(nombre);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 1; i <= 15; ++i)
        c->addItem(QString::number(i));
    c->setCurrentIndex(-1);
    return c;
}

QTableWidget *grilla(const QString &nombre, QWidget *parent)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(nombre);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

// A row of an area: a control with its label on the left, or without one across the row.
struct Rotulada
{
    const char *etiqueta;
    const char *texto;
    QWidget *control;
};

// Lays the rows out one under the other; returns the next free row.
template<size_t N>
int disponer(QGridLayout *capa, const Rotulada (&filas)[N])
{
    int fila = 0;
    for (const Rotulada &f : filas) {
        ++fila;
        if (!f.etiqueta) {
            capa->addWidget(f.control, fila, 0, 1, 2);
            continue;
        }
        auto *rotulo = new QLabel(QString::fromUtf8(f.texto), capa->parentWidget());
        rotulo->setObjectName(QString::fromLatin1(f.etiqueta));
        capa->addWidget(rotulo, fila, 0);
        capa->addWidget(f.control, fila, 1);
    }
    return fila + 1;
}

struct Columna
{
    QString titulo;
    Qt::Alignment alineacion;
};

// Fills a grid; the first cell becomes the current one, as on a grid bound to a result.
void llenar(QTableWidget *g, const QList<Columna> &columnas, const QList<QStringList> &filas)
{
    g->clear();
    g->setColumnCount(int(columnas.size()));
    g->setRowCount(int(filas.size()));
    for (int c = 0; c < columnas.size(); ++c) {
        auto *h = new QTableWidgetItem(columnas[c].titulo);
        h->setTextAlignment(columnas[c].alineacion);
        g->setHorizontalHeaderItem(c, h);
    }
    for (int f = 0; f < filas.size(); ++f) {
        for (int c = 0; c < columnas.size() && c < filas[f].size(); ++c) {
            auto *item = new QTableWidgetItem(filas[f][c]);
            item->setTextAlignment(columnas[c].alineacion);
            g->setItem(f, c, item);
        }
    }
    if (!filas.isEmpty())
        g->setCurrentCell(0, 0);
}

const Qt::Alignment Izquierda = Qt::AlignLeft | Qt::AlignVCenter;

void colorear(QWidget *w, bool conFoco)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, conFoco ? QColor(255, 255, 128) : QColor(Qt::white));
    w->setPalette(p);
}

} // namespace

Form_Carreras::Form_Carreras(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("Form_Carreras"));
    setWindowTitle(QStringLiteral("IINGRESO DE CARRERAS"));
    setHijoMdi(true);

    // Entry area.
    auto *ingreso = new QGroupBox(this);
    ingreso->setObjectName(QStringLiteral("Frame_Ingreso"));
    DTPicker1 = selectorFecha(QStringLiteral("DTPicker1"), ingreso);
    Combo_Hipodromo = new QComboBox(ingreso);
    Combo_Hipodromo->setObjectName(QStringLiteral("Combo_Hipodromo"));
    Combo_Hipodromo->setEditable(true);
    Combo_Hipodromo->setInsertPolicy(QComboBox::NoInsert);
    Combo_Carreras = comboCarreras(QStringLiteral("Combo_Carreras"), ingreso);
    Text_Caballo = new TextBox(QStringLiteral("Text_Caballo"), ingreso);
    Text_Caballo->setFiltro(Solo_LetrasNombre);
    DataGrid_Carrera = grilla(QStringLiteral("DataGrid_Carrera"), ingreso);
    Text_CaballoSel = new TextBox(QStringLiteral("Text_CaballoSel"), ingreso);
    Text_nucab = new TextBox(QStringLiteral("Text_nucab"), ingreso);
    Boton_Aceptar = new CommandButton(QStringLiteral("Boton_Aceptar"), QStringLiteral("Guardar"),
                                      ingreso);
    Boton_Aceptar->setToolTip(QStringLiteral("GUARDAR EL CABALLO"));
    Boton_Aceptar->setEnabled(false);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Eliminar"),
                                 ingreso);
    Command1->setToolTip(QStringLiteral("ELIMINAR EL CABALLO"));
    Command1->setEnabled(false);

    auto *g1 = new QGridLayout(ingreso);
    const Rotulada filasIngreso[] = {
        {"Label_Fecha", "Fecha", DTPicker1},
        {"Label_Hipodromo", "Hipodromo", Combo_Hipodromo},
        {"Label_Carrera", "Carrera", Combo_Carreras},
        {"Label_Caballo", "Caballo", Text_Caballo},
        {nullptr, nullptr, DataGrid_Carrera},
        {"Label_CaballoSel", "Caballo Seleccionado", Text_CaballoSel},
        {"Label_nucab", "Nº Cab", Text_nucab},
    };
    const int filaBotones = disponer(g1, filasIngreso);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Boton_Aceptar);
    botones->addWidget(Command1);
    g1->addLayout(botones, filaBotones, 0, 1, 2);

    // List area.
    auto *lista = new QGroupBox(this);
    lista->setObjectName(QStringLiteral("Frame_Lista"));
    DTPicker2 = selectorFecha(QStringLiteral("DTPicker2"), lista);
    Combo_Carreras2 = comboCarreras(QStringLiteral("Combo_Carreras2"), lista);
    DataGrid_Carrera2 = grilla(QStringLiteral("DataGrid_Carrera2"), lista);
    Command6 = new CommandButton(QStringLiteral("Command6"), QStringLiteral("Eliminar Carrera"),
                                 lista);
    auto *g2 = new QGridLayout(lista);
    const Rotulada filasLista[] = {
        {"Label_Fecha2", "Fecha", DTPicker2},
        {"Label_Carrera2", "Carrera", Combo_Carreras2},
        {nullptr, nullptr, DataGrid_Carrera2},
    };
    const int filaBorrar = disponer(g2, filasLista);
    g2->addWidget(Command6, filaBorrar, 0, 1, 2);

    // Import and purges.
    Command2 = new CommandButton(QStringLiteral("Command2"), QStringLiteral("Importar "), this);
    Command2->setToolTip(QStringLiteral("Las Fechas es por rango"));
    Command3 = new CommandButton(QStringLiteral("Command3"),
                                 QStringLiteral("Borrar Carreras Viejas"), this);
    Command4 = new CommandButton(QStringLiteral("Command4"),
                                 QStringLiteral("Borrar Remates,BTy DS"), this);
    Command5 = new CommandButton(QStringLiteral("Command5"),
                                 QStringLiteral("Borrar Boletos Viejos"), this);
    auto *abajo = new QHBoxLayout;
    for (CommandButton *b : {Command2, Command3, Command4, Command5})
        abajo->addWidget(b);

    auto *areas = new QHBoxLayout;
    areas->addWidget(ingreso, 1);
    areas->addWidget(lista, 1);
    auto *capa = new QVBoxLayout(this);
    capa->addLayout(areas, 1);
    capa->addLayout(abajo);
    resize(twips(11000), twips(8000));

    // The boxes that turn yellow while they have the focus.
    const QList<QWidget *> resaltadas{Text_Caballo, Text_CaballoSel, Combo_Hipodromo,
                                      DataGrid_Carrera};
    for (QWidget *w : resaltadas) {
        alEnfocar(
            w,
            [this, w] {
                colorear(w, true);
                if (w == Combo_Hipodromo)
                    Combo_Hipodromo_GotFocus();
            },
            [w] { colorear(w, false); });
    }

    connect(Combo_Carreras, &QComboBox::editTextChanged, Text_nucab, &QLineEdit::clear);
    connect(Combo_Carreras, &QComboBox::activated, Text_nucab, &QLineEdit::clear);
    connect(Text_Caballo, &QLineEdit::textChanged, this, &Form_Carreras::Text_Caballo_Change);
    connect(Text_Caballo, &QLineEdit::returnPressed, this, &Form_Carreras::Text_Caballo_Enter);
    connect(DataGrid_Carrera, &QTableWidget::cellClicked, this,
            &Form_Carreras::DataGrid_Carrera_Click);
    connect(DataGrid_Carrera->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &Form_Carreras::DataGrid_Carrera_HeadClick);
    connect(Text_CaballoSel, &TextBox::GotFocus, this, &Form_Carreras::Text_CaballoSel_GotFocus);
    connect(Text_CaballoSel, &QLineEdit::returnPressed, Text_nucab,
            [this] { Text_nucab->setFocus(Qt::OtherFocusReason); });
    connect(Text_nucab, &QLineEdit::returnPressed, this, &Form_Carreras::Text_nucab_Enter);
    connect(Boton_Aceptar, &QPushButton::clicked, this, &Form_Carreras::Boton_Aceptar_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_Carreras::Command1_Click);
    connect(Combo_Carreras2, &QComboBox::editTextChanged, this, [this] { listar(std::nullopt); });
    connect(Combo_Carreras2, &QComboBox::activated, this, [this] {
        listar(carreras::idHipodromo(m_hipodromos, Combo_Hipodromo->currentText()));
    });
    connect(Command6, &QPushButton::clicked, this, &Form_Carreras::Command6_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_Carreras::Command2_Click);
    connect(Command3, &QPushButton::clicked, this,
            [this] { purgar(depuracion::Purga::Carreras); });
    connect(Command4, &QPushButton::clicked, this,
            [this] { purgar(depuracion::Purga::Remates); });
    connect(Command5, &QPushButton::clicked, this,
            [this] { purgar(depuracion::Purga::Boletos); });
}

void Form_Carreras::Form_Load()
{
    DTPicker1->setDate(reloj::hoy());
    DTPicker2->setDate(reloj::hoy());
    try {
        m_hipodromos = carreras::hipodromos(servidor());
    } catch (const odbc::ErrorBD &) {
        // No racecourse to choose: a save then asks for one.
        m_hipodromos.clear();
    }
}

void Form_Carreras::Combo_Hipodromo_GotFocus()
{
    Combo_Hipodromo->clear();
    for (const carreras::Hipodromo &h : std::as_const(m_hipodromos))
        Combo_Hipodromo->addItem(h.nombre);
    Combo_Hipodromo->setCurrentIndex(-1);
}

void Form_Carreras::Text_Caballo_Change()
{
    QStringList nombres;
    try {
        nombres = carreras::buscarNombres(servidor(), Text_Caballo->text());
    } catch (const odbc::ErrorBD &) {
        return; // the grid and the remembered name stay as they were
    }
    m_nombreNuevo = nombres.isEmpty();
    if (!m_nombreNuevo)
        m_nombreRecordado = nombres.first();
    QList<QStringList> filas;
    for (const QString &n : std::as_const(nombres))
        filas.append({n});
    llenar(DataGrid_Carrera, {{QStringLiteral(" CABALLO "), Izquierda}}, filas);
}

void Form_Carreras::contarCaballo()
{
    Text_nucab->setText(regional::texto(lectura::numeroInicial(Text_nucab->text()) + 1));
}

void Form_Carreras::Text_Caballo_Enter()
{
    if (m_nombreNuevo) {
        Text_CaballoSel->setText(Text_Caballo->text());
        contarCaballo();
        Boton_Aceptar->setEnabled(true);
        Text_CaballoSel->setFocus(Qt::OtherFocusReason);
        return;
    }
    Text_CaballoSel->setText(m_nombreRecordado);
    Boton_Aceptar->setEnabled(true);
    Text_nucab->setFocus(Qt::OtherFocusReason);
    contarCaballo();
}

QString Form_Carreras::celdaActual() const
{
    const QTableWidgetItem *item = DataGrid_Carrera->currentItem();
    return item ? item->text() : QString();
}

void Form_Carreras::DataGrid_Carrera_Click()
{
    m_nombreRecordado = celdaActual();
    Text_CaballoSel->setText(m_nombreRecordado);
    Text_CaballoSel->setFocus(Qt::OtherFocusReason);
}

void Form_Carreras::DataGrid_Carrera_HeadClick()
{
    m_nombreRecordado = celdaActual();
    Text_CaballoSel->setText(m_nombreRecordado.isEmpty() ? Text_Caballo->text()
                                                         : m_nombreRecordado);
    Text_CaballoSel->setFocus(Qt::OtherFocusReason);
}

void Form_Carreras::Text_CaballoSel_GotFocus()
{
    if (!Text_CaballoSel->text().isEmpty()) {
        Boton_Aceptar->setEnabled(true);
        Command1->setEnabled(true);
    }
    if (m_nombreRecordado.isEmpty())
        Text_CaballoSel->setText(Text_Caballo->text());
}

void Form_Carreras::Text_nucab_Enter()
{
    Boton_Aceptar->setEnabled(true);
    Boton_Aceptar->setFocus(Qt::OtherFocusReason);
}

bool Form_Carreras::conAcceso()
{
    if (carreras::accesoPermitido(Sesion::actual().Sesion_nivel))
        return true;
    dialogos::MsgBox(QString::fromLatin1(comandos::SinAcceso), Botones::Aceptar, {},
                     Icono::Critico);
    return false;
}

void Form_Carreras::Boton_Aceptar_Click()
{
    Boton_Aceptar->setEnabled(false);
    if (!conAcceso())
        return;
    carreras::CaballoNuevo c;
    c.fecha = DTPicker1->date();
    const QString textoCarrera = Combo_Carreras->currentText();
    c.caballo = Text_CaballoSel->text();
    m_nombreRecordado = c.caballo;
    c.idHipodromo = carreras::idHipodromo(m_hipodromos, Combo_Hipodromo->currentText(), true);
    if (c.idHipodromo == 0) {
        dialogos::MsgBox(QStringLiteral("Debe seleccionar un hipodromo"), Botones::Aceptar,
                         TituloVerifique, Icono::Critico);
        return;
    }
    const std::optional<int> carrera = carreras::numeroDeCarrera(textoCarrera);
    const std::optional<int> numero = carreras::numeroDeCarrera(Text_nucab->text());
    QString falta;
    if (!carrera)
        falta = QStringLiteral("La carrera debe ser un número entero mayor que cero");
    else if (c.caballo.trimmed().isEmpty())
        falta = QStringLiteral("Debe indicar el nombre del caballo");
    else if (!numero)
        falta = QStringLiteral("El número del caballo debe ser un número entero mayor que cero");
    if (!falta.isEmpty()) {
        dialogos::MsgBox(falta, Botones::Aceptar, TituloVerifique, Icono::Critico);
        return;
    }
    c.carrera = *carrera;
    c.nuCaballo = *numero;

    bool guardado = false;
    try {
        guardado = carreras::guardarCaballo(servidor(), c) != 0;
        if (!guardado)
            dialogos::MsgBox(QStringLiteral("EL NUMERO DE CABALLO YA EXISTE EN LA CARRERA"),
                             Botones::Aceptar, TituloVerifique, Icono::Critico);
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("No se pudo guardar el caballo; no se guardó nada"),
                         Botones::Aceptar, TituloVerifique, Icono::Critico);
    }
    if (guardado) {
        // The list area shows the race just saved.
        Combo_Carreras2->setEditText(textoCarrera);
        DTPicker2->setDate(c.fecha);
        Llenar_DataGrid();
    }
    m_nombreRecordado.clear();
    Text_Caballo->clear();
    Text_Caballo->setFocus(Qt::OtherFocusReason);
}

void Form_Carreras::Command1_Click()
{
    if (!conAcceso())
        return;
    try {
        if (carreras::borrarNombre(servidor(), Text_CaballoSel->text()) > 0)
            dialogos::MsgBox(QStringLiteral("Caballo Eliminado con Exito"), Botones::Aceptar,
                             TituloCaballos, Icono::Informacion);
        else
            dialogos::MsgBox(QStringLiteral("No existe en el catálogo un caballo con ese nombre"),
                             Botones::Aceptar, TituloCaballos, Icono::Exclamacion);
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("No se pudo eliminar el caballo del catálogo"),
                         Botones::Aceptar, TituloCaballos, Icono::Critico);
    }
    Text_Caballo->clear();
    Text_Caballo->setFocus(Qt::OtherFocusReason);
}

void Form_Carreras::Llenar_DataGrid()
{
    listar(std::nullopt);
}

void Form_Carreras::listar(std::optional<int> idHipodromo)
{
    QList<carreras::CaballoDeCarrera> caballos;
    if (const auto carrera = carreras::numeroDeCarrera(Combo_Carreras2->currentText())) {
        try {
            caballos = carreras::caballosDeCarrera(servidor(), DTPicker2->date(), *carrera,
                                                   idHipodromo);
        } catch (const odbc::ErrorBD &) {
            return; // the list stays as it was
        }
    }
    QList<QStringList> filas;
    for (const carreras::CaballoDeCarrera &c : std::as_const(caballos))
        filas.append({QString::number(c.id), QString::number(c.nuCaballo), c.caballo});
    llenar(DataGrid_Carrera2,
           {{QStringLiteral(" ID "), Izquierda},
            {QStringLiteral(" Nº "), Qt::AlignCenter},
            {QStringLiteral(" CABALLO "), Izquierda}},
           filas);
    DataGrid_Carrera2->setColumnHidden(0, true);
}

void Form_Carreras::Command6_Click()
{
    if (!conAcceso())
        return;
    const int idHipodromo = carreras::idHipodromo(m_hipodromos, Combo_Hipodromo->currentText());
    const std::optional<int> carrera = carreras::numeroDeCarrera(Combo_Carreras2->currentText());
    if (idHipodromo == 0) {
        dialogos::MsgBox(QStringLiteral("Debe seleccionar un hipodromo"), Botones::Aceptar,
                         TituloVerifique, Icono::Critico);
        return;
    }
    if (!carrera) {
        dialogos::MsgBox(QStringLiteral("La carrera debe ser un número entero mayor que cero"),
                         Botones::Aceptar, TituloVerifique, Icono::Critico);
        return;
    }
    try {
        carreras::borrarCarrera(servidor(), DTPicker2->date(), *carrera, idHipodromo);
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("No se pudo eliminar la carrera"), Botones::Aceptar,
                         TituloVerifique, Icono::Critico);
    }
}

void Form_Carreras::Command2_Click()
{
    if (!conAcceso())
        return;
    Sesion &s = Sesion::actual();
    const QDate desde = DTPicker1->date();
    const QDate hasta = DTPicker2->date();
    const auto fallo = [](const QString &texto) {
        dialogos::MsgBox(texto, Botones::Aceptar, TituloImportar, Icono::Critico);
    };

    // The management connection as the centres screen left it, or a new one.
    importacion::Origen origen;
    try {
        if (!s.Conexion_ServidorGestion || !s.Conexion_ServidorGestion->abierta())
            s.Conectar_ServidorGestion();
        origen = importacion::leerOrigen(*s.Conexion_ServidorGestion, desde, hasta);
    } catch (const odbc::ErrorBD &) {
        // The next import opens a new connection.
        s.Conexion_ServidorGestion.reset();
        fallo(QStringLiteral("No se pudieron leer las carreras del servidor de gestión; "
                             "no se cambió nada"));
        return;
    }
    if (!origen.error.isEmpty()) {
        fallo(origen.error);
        return;
    }
    if (origen.filas.isEmpty()) {
        dialogos::MsgBox(QStringLiteral("El servidor de gestión no tiene carreras entre esas "
                                        "fechas; no se cambió nada"),
                         Botones::Aceptar, TituloImportar, Icono::Exclamacion);
        return;
    }
    importacion::Plan plan;
    try {
        plan = importacion::planificar(servidor(), origen.filas);
        if (plan.tocaExistentes()) {
            QList<QPair<int, QString>> nombres;
            for (const carreras::Hipodromo &h : std::as_const(m_hipodromos))
                nombres.append({h.id, h.nombre});
            const QString pregunta =
                QStringLiteral(" Esta conexion ya tiene las Carreras,Desea Cargalas de Nuevo?")
                + QStringLiteral("\n\n") + importacion::detalleReemplazo(plan, nombres);
            if (dialogos::MsgBox(pregunta, Botones::SiNo,
                                 QStringLiteral("VERIFICACION DE LAS CARRERAS"), Icono::Pregunta,
                                 dialogos::PorDefectoNo)
                != dialogos::Respuesta::Si)
                return;
        }
        plan = importacion::escribir(servidor(), origen.filas, hasta);
    } catch (const odbc::ErrorBD &) {
        fallo(QStringLiteral("No se pudieron transferir las carreras; no se cambió nada"));
        return;
    }
    // The session's copy of the configuration shows the new date and race.
    try {
        s.Abrir_Configuracion();
    } catch (const odbc::ErrorBD &) {
    }
    QString exito = QStringLiteral("Carreras Transferidas con Exito");
    if (!plan.retenidas.isEmpty()) {
        exito += QStringLiteral("\n\nNo se cargaron de nuevo, porque ya tienen ventas o "
                                "resultado (quedan como estaban):\n")
                 + importacion::detalleRetenidas(plan);
    }
    if (!plan.sinAgregar.isEmpty()) {
        exito += QStringLiteral("\n\nNo se agregaron, porque cambiarían las carreras del "
                                "Macuare:\n")
                 + importacion::detalleSinAgregar(plan);
    }
    const bool completo = plan.retenidas.isEmpty() && plan.sinAgregar.isEmpty();
    dialogos::MsgBox(exito, Botones::Aceptar, TituloImportar,
                     completo ? Icono::Informacion : Icono::Exclamacion);
}

void Form_Carreras::purgar(depuracion::Purga purga)
{
    if (!conAcceso())
        return;
    depuracion::Resultado r;
    try {
        r = depuracion::depurar(servidor(), purga, DTPicker1->date());
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("No se pudo completar la limpieza; no se eliminó nada"),
                         Botones::Aceptar, TituloSistema, Icono::Critico);
        return;
    }
    dialogos::MsgBox(depuracion::mensaje(purga, r), Botones::Aceptar, TituloSistema,
                     Icono::Informacion);
}

} // namespace admin
