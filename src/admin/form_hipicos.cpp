/*
 * Builds the screen that edits betting centres and carries its actions between the controls, the
 * functions of the hipicos namespace and the session. Text_datos is addressed by index throughout:
 * 0 to 9 are texts and 10 to 20 numbers, and the labels, the column list of mostrarFila and the
 * reads in leer share that order. A save or change runs from the access check through leer, which
 * turns the controls into a Centro or reports why it can't, to the server call and then
 * escrituraHecha. Showing a centre goes the other way: mostrarCentro moves the session's shared
 * rs_grupos to a row, and mostrarFila copies a row into the controls. Searches fill the grid, and
 * the centre search also remembers its first result so that Enter can open it.
 */
#include "admin/form_hipicos.h"

#include "core/calculos.h"
#include "core/errores.h"
#include "core/lectura_numeros.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace admin {

using registro::Resultado;

namespace {

// The 21 here equals the number of entries in kEtiquetas and in the column list of mostrarFila; a
// new field has to be added to all three, and to leer. The set is passed as a pointer to the
// session member rs_grupos, the same set that mostrarCentro moves.
FormRegistro::Diseno diseno()
{
    FormRegistro::Diseno d{QStringLiteral("Form_Hipicos"),
                           QStringLiteral("Control de Centro Hipicos"), 21,
                           QColor(255, 255, 128), 15, QStringLiteral("DataGrid1"),
                           &Sesion::rs_grupos};
    d.mayusculas = true;
    d.focoAlNuevo = true;
    d.bloquearTrasEscribir = true;
    return d;
}

// Indexed like Text_datos, so entry 3, "Iniciales", labels the box that holds the centre's code
// (column grupo). leer also uses these texts to name the field in its range messages.
const char *const kEtiquetas[] = {
    "Centro Hípico", "Contacto", "Teléfonos", "Iniciales", "Razon Social", "Rif", "Dirección",
    "Correo", "Encargado", "Tlf Encargado", "% Jugada", "% Rematador", "Tablazo", "TZ1", "TZ2",
    "TZ3", "TZ4", "% Centro Hípico", "% Casa", "% Admin", "Cupo Vip"};

// The first five entries caption the auction sizes at Check[0] to Check[4], in the order leer
// passes them to tamanoSubasta. The sixth belongs to Check[5], the receipt switch, which is not an
// auction size.
const char *const kSubastas[] = {"2 TABLAS", "3 TABLAS", "4 TABLAS", "5 TABLAS", "10 TABLAS",
                                 "Imprimir Recibo de Cobro"};

// The connection is asked of the session at each use, so the screen holds no reference of its own
// to it.
odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

void mensaje(const QString &texto, dialogos::Icono icono, const QString &titulo = {})
{
    dialogos::MsgBox(texto, dialogos::Botones::Aceptar, titulo, icono);
}

} // namespace

// Places the text boxes, which already exist when this body starts, creates the other controls and
// connects their handlers. No data is read here; that waits for Form_Load and for the combos'
// focus handlers.
Form_Hipicos::Form_Hipicos(QWidget *parent) : FormRegistro(diseno(), parent)
{
    // The centre's own fields on the left, its auction and Tabla Fija settings and its
    // switches in their frames on the right.
    auto campo = [this](QGridLayout *g, int i, int fila, int columna) {
        // Adding a widget to a layout installed on a frame makes it a child of that frame, which
        // is how a box of Text_datos ends up inside Frame_Subasta or Frame_TablaFija. Each field
        // takes two columns, label then box, so neighbours in a row start at columns 0 and 2.
        g->addWidget(new QLabel(QString::fromUtf8(kEtiquetas[i]), g->parentWidget()), fila,
                     columna);
        g->addWidget(Text_datos[i], fila, columna + 1);
    };
    for (int i = 0; i < 10; ++i)
        campo(rejilla, i, i, 0);
    Combo_grupo = new QComboBox(Frame_principal);
    Combo_grupo->setObjectName(QStringLiteral("Combo_grupo"));
    // The combo is editable, so its text may name no subgroup at all; leer looks it up on the
    // server before anything is written. NoInsert keeps typed text from being added to the list.
    Combo_grupo->setEditable(true);
    Combo_grupo->setInsertPolicy(QComboBox::NoInsert);
    DTPicker1 = selectorFecha(QStringLiteral("DTPicker1"), Frame_principal);
    rejilla->addWidget(new QLabel(QStringLiteral("Grupo"), Frame_principal), 10, 0);
    rejilla->addWidget(Combo_grupo, 10, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Fecha de Ingreso"), Frame_principal), 11, 0);
    rejilla->addWidget(DTPicker1, 11, 1);
    Text_Boletos = new TextBox(QStringLiteral("Text_Boletos"), Frame_principal);
    Text_Boletos->setReadOnly(true);
    Text_Boletos->setEnabled(false);
    Text_Boletos->setToolTip(QStringLiteral("Se cambia en Configuración, Subasta y CH"));
    rejilla->addWidget(new QLabel(QStringLiteral("Duración de los Boletos (días)"),
                                  Frame_principal),
                       12, 0);
    rejilla->addWidget(Text_Boletos, 12, 1);
    m_otros = {DTPicker1, Combo_grupo};

    auto marco = [this](const char *nombre, const QString &caption) {
        auto *m = new QGroupBox(caption, Frame_principal);
        m->setObjectName(QLatin1String(nombre));
        return m;
    };
    Frame_Subasta = marco("Frame_Subasta", QStringLiteral("SUBASTA"));
    auto *capaSubasta = new QGridLayout(Frame_Subasta);
    campo(capaSubasta, 10, 0, 0);
    campo(capaSubasta, 11, 0, 2);
    campo(capaSubasta, 12, 1, 0);
    // Two fields per row from row 2: index 13 goes to row 2, column 0; 14 to row 2, column 2; 15
    // to row 3, column 0; 16 to row 3, column 2.
    for (int i = 13; i <= 16; ++i)
        campo(capaSubasta, i, 2 + (i - 13) / 2, (i - 13) % 2 * 2);
    auto *tamanos = new QHBoxLayout;
    for (int i = 0; i < 6; ++i) {
        auto *c = new QCheckBox(QString::fromUtf8(kSubastas[i]), Frame_Subasta);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        // The sixth box is kept out of the row of sizes but still appended to Check, so it keeps
        // index 5. It is added to the layout of Frame_Juegos further down, which also changes its
        // parent.
        if (i < 5)
            tamanos->addWidget(c);
        Check.append(c);
    }
    capaSubasta->addLayout(tamanos, 4, 0, 1, 4);
    // At most one auction size is ticked; clicking the ticked one clears it.
    for (int i = 0; i < 5; ++i) {
        // QCheckBox emits clicked for a user's click and not for setChecked, so clearing the other
        // boxes doesn't run this handler again. Plain check boxes are used because an exclusive
        // button group would not let the user clear the ticked one.
        connect(Check[i], &QCheckBox::clicked, this, [this, i](bool marcada) {
            if (!marcada)
                return;
            for (int j = 0; j < 5; ++j) {
                if (j != i)
                    Check[j]->setChecked(false);
            }
        });
    }

    Frame_TablaFija = marco("Frame_TablaFija", QStringLiteral("PORCENTAJES TABLA FIJA"));
    auto *capaTablaFija = new QGridLayout(Frame_TablaFija);
    for (int i = 17; i <= 20; ++i)
        campo(capaTablaFija, i, (i - 17) / 2, (i - 17) % 2 * 2);

    Frame_Juegos = marco("Frame_Juegos", QString());
    auto *capaJuegos = new QHBoxLayout(Frame_Juegos);
    auto casilla = [&](const char *nombre, const char *texto) {
        auto *c = new QCheckBox(QString::fromUtf8(texto), Frame_Juegos);
        c->setObjectName(QLatin1String(nombre));
        capaJuegos->addWidget(c);
        return c;
    };
    CheckJuego = casilla("CheckJuego", "Ganadores-Subasta");
    CheckJuego2 = casilla("CheckJuego2", "Tabla Fija");
    CheckJuego3 = casilla("CheckJuego3", "Macuare");
    capaJuegos->addWidget(Check[5]);

    auto *derecha = new QVBoxLayout;
    for (QGroupBox *m : {Frame_Subasta, Frame_TablaFija, Frame_Juegos})
        derecha->addWidget(m);
    derecha->addStretch();
    // The right-hand column spans 13 rows to match the left side: ten fields in rows 0 to 9, then
    // the group, the entry date and the ticket duration in rows 10 to 12.
    rejilla->addLayout(derecha, 0, 2, 13, 1);

    auto *capa = new QHBoxLayout(pie);
    capa->addWidget(new QLabel(QStringLiteral("Buscar por Grupo"), pie));
    Combo1 = new QComboBox(pie);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    capa->addWidget(Combo1, 1);
    capa->addWidget(new QLabel(QStringLiteral("Buscar por Hípico"), pie));
    Text_Grupo = new TextBox(QStringLiteral("Text_Grupo"), pie);
    capa->addWidget(Text_Grupo, 1);
    Command1 = new CommandButton(QStringLiteral("Command1"), QStringLiteral("Transferir"), pie);
    capa->addWidget(Command1);
    connect(Command1, &QPushButton::clicked, this, [this] { transferir(); });

    // The subgroup names are read again from the server on focus, for this combo and for Combo1,
    // so Form_Load has no list to fill.
    alEnfocar(
        Combo_grupo,
        [this] {
            listaSubgrupos(Combo_grupo);
            pintar(Combo_grupo, colores::AmarilloClaro);
        },
        [this] { pintar(Combo_grupo, Qt::white); });
    alEnfocar(Combo1, [this] { listaSubgrupos(Combo1); });
    connect(Combo1, &QComboBox::textActivated, this, [this](const QString &texto) {
        try {
            mostrarTabla(hipicos::buscarSubgrupo(servidor(), texto));
        } catch (const odbc::ErrorBD &) {
            Sesion::actual().Conectar_Servidor();
        }
    });
    connect(Text_Grupo, &QLineEdit::textChanged, this,
            [this](const QString &texto) { buscarCentro(texto); });
    // Key 13 is Enter: it opens the first centre of the last search, which textChanged has already
    // run for the text in the box. The key then goes through the name filter like the others.
    Text_Grupo->setFiltro([this](int tecla) {
        if (tecla == 13)
            mostrarEncontrado();
        return Solo_LetrasNombre(tecla);
    });
}

// Opens the session's sets and fills the grid, then sets what the user's level allows. A database
// error leads to a reconnection attempt, and the rest of the set-up still runs after it.
void Form_Hipicos::Form_Load()
{
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Grupos();
        s.Abrir_Subgrupos();
        Llenar_datagrip();
    } catch (const odbc::ErrorBD &) {
        s.Conectar_Servidor();
    }
    DTPicker1->setDate(reloj::hoy());
    // Hiding the button is only the visible half of the rule; transferir is public and checks the
    // level again itself.
    Command1->setVisible(s.Sesion_nivel == QLatin1String("Administrador Oculto"));
    const bool escribe = hipicos::puedeEditar(s.Sesion_nivel);
    for (QAction *a : {nuevo_menu, guardar_menu, modificar_menu, eliminar_menu})
        a->setEnabled(escribe);
    for (int i = 0; i < 10; ++i)
        Text_datos[i]->setEnabled(false);
    Combo_grupo->setEnabled(false);
}

// The screen's form of hipicos::puedeEditar, which adds the message. Guardar, modificar and
// Eliminar call it first, because they are public and can be reached without the menu actions that
// Form_Load disables.
bool Form_Hipicos::puedeEditar()
{
    if (hipicos::puedeEditar(Sesion::actual().Sesion_nivel))
        return true;
    mensaje(QString::fromUtf8(registro::SinAcceso), dialogos::Icono::Critico);
    return false;
}

bool Form_Hipicos::noExiste(Resultado r)
{
    if (r != Resultado::NoExiste)
        return false;
    mensaje(QString::fromUtf8(hipicos::MsgNoExiste), dialogos::Icono::Critico,
            QStringLiteral("Información"));
    return true;
}

// Checks in two passes, then builds the Centro, and asks the server for the subgroup last, so a
// bad number costs no query. An empty result means the user has been told and the faulty control
// has the focus; callers just return. Database errors are not caught here, so callers keep the
// call inside their own try.
std::optional<hipicos::Centro> Form_Hipicos::leer()
{
    auto texto = [this](int i) { return Text_datos[i]->text().trimmed(); };
    auto monto = [this](int i) { return lectura::numeroInicial(Text_datos[i]->text()); };
    std::array<std::optional<Decimal>, 5> por;
    // Positions in Text_datos of the five percentages, in the order of por: 10 and 11 are por[0]
    // and por[1], and 17 to 19 are por[2] to por[4].
    const int indices[] = {10, 11, 17, 18, 19};
    for (size_t k = 0; k < por.size(); ++k) {
        por[k] = lectura::reglaB(Text_datos[indices[k]]->text());
        // Text that reglaB can't read stops here, except when it was rejected as too large. That
        // case goes on with an empty por[k], so the second pass can report it with the field's
        // name and its limits.
        if (!por[k] && lectura::rechazoDeTexto(Text_datos[indices[k]]->text())
                           != lectura::Rechazo::Grande) {
            mensaje(QString::fromUtf8(hipicos::MsgNumero), dialogos::Icono::Critico,
                    QStringLiteral("Información"));
            Text_datos[indices[k]]->setFocus();
            return std::nullopt;
        }
    }
    // Every number must fit its column (`cupoviptf` is INT, the others DECIMAL(18,4)) and none
    // is below 0.
    for (int i = 10; i <= 20; ++i) {
        const std::optional<Decimal> v = lectura::numeroInicialLeido(Text_datos[i]->text());
        // k is the field's place in indices, or 5 when it isn't there. For i = 18, k is 3 and the
        // value checked is por[3]; for i = 12, k is 5 and the value is v, read from the box by
        // numeroInicialLeido.
        const auto k = std::find(std::begin(indices), std::end(indices), i) - std::begin(indices);
        const lectura::Medida medida =
            i == 20 ? lectura::Medida::entero() : lectura::Medida::decimal();
        const std::optional<Decimal> leido = k < 5 ? por[size_t(k)] : v;
        // An empty value counts as too large. This also guarantees that the five entries of por
        // are filled once the loop ends, which the dereferences below depend on.
        const lectura::Rechazo r =
            leido ? lectura::revisar(*leido, medida) : lectura::Rechazo::Grande;
        if (r != lectura::Rechazo::Ninguno) {
            mensaje(lectura::textoRechazo(r, QString::fromUtf8(kEtiquetas[i]), medida),
                    dialogos::Icono::Critico, QStringLiteral("Información"));
            Text_datos[i]->setFocus();
            return std::nullopt;
        }
    }
    hipicos::Centro c;
    c.ch = texto(0);
    c.contacto = texto(1);
    c.telefono = texto(2);
    c.grupo = texto(3);
    c.name_empresa = texto(4);
    c.rif_empresa = texto(5);
    c.direccion_empresa = texto(6);
    c.correo = texto(7);
    c.encargado = texto(8);
    c.telefono_enc = texto(9);
    c.fecha_ingreso = DTPicker1->date();
    // tamanoSubasta turns the five ticks into the single value stored in subastas, and mostrarFila
    // goes back through casillaSubasta. The click handlers keep the user to one tick at most.
    c.subastas = hipicos::tamanoSubasta({Check[0]->isChecked(), Check[1]->isChecked(),
                                         Check[2]->isChecked(), Check[3]->isChecked(),
                                         Check[4]->isChecked()});
    c.por_remate = *por[0];
    c.por_rematador = *por[1];
    c.tablazo = monto(12);
    for (int i = 0; i < 4; ++i)
        c.tablaz[size_t(i)] = monto(13 + i);
    c.por_ch = *por[2];
    c.por_casa = *por[3];
    c.por_admin = *por[4];
    c.cupoviptf = monto(20);
    c.ganadores = CheckJuego->isChecked() ? 1 : 0;
    c.tablafija = CheckJuego2->isChecked() ? 1 : 0;
    c.macuare = CheckJuego3->isChecked() ? 1 : 0;
    c.ticket_cobro = Check[5]->isChecked() ? 1 : 0;
    // The combo shows a name but the centre stores a code. An empty result means that no subgroup
    // matches the text.
    const std::optional<QString> subgrupo =
        hipicos::codigoSubgrupo(servidor(), Combo_grupo->currentText());
    if (!subgrupo) {
        mensaje(QString::fromUtf8(hipicos::MsgSinSubgrupo)
                    .arg(Combo_grupo->currentText().trimmed()),
                dialogos::Icono::Critico, QStringLiteral("Información"));
        Combo_grupo->setFocus();
        return std::nullopt;
    }
    c.subgrupo = *subgrupo;
    return c;
}

// Saves the centre on the server first and only then copies it to the management server. Once the
// first step succeeds, no later failure undoes it; a failed copy only adds a warning at the end.
void Form_Hipicos::Guardar()
{
    if (!puedeEditar())
        return;
    std::optional<hipicos::Centro> c;
    Resultado r;
    try {
        // leer is inside the try because its subgroup lookup also uses the server; a failure there
        // gives the same message as a failed save.
        c = leer();
        if (!c)
            return;
        r = hipicos::guardar(servidor(), *c);
    } catch (const odbc::ErrorBD &) {
        mensaje(QString::fromUtf8(hipicos::MsgFallo), dialogos::Icono::Critico,
                QStringLiteral("Información"));
        return;
    }
    if (r == Resultado::Duplicado) {
        mensaje(QString::fromUtf8(hipicos::MsgDuplicado), dialogos::Icono::Critico,
                QStringLiteral("Información"));
        return;
    }
    if (r == Resultado::Incompleto) {
        avisarRequeridos();
        // The centre's name is painted here, in addition to whatever avisarRequeridos does.
        if (c->ch.isEmpty())
            pintar(Text_datos[0], colores::Amarillo);
        return;
    }
    // The centre is saved; its copy on the management server may still fail.
    QString error;
    // Starting from Fallida means that an exception, whether from reading the connection settings
    // or from the copy, leaves the right outcome without setting it in the catch; only the error
    // text has to be filled there.
    hipicos::Copia copia = hipicos::Copia::Fallida;
    try {
        copia = hipicos::copiarAGestion(*c, hipicos::conexionConfigurada(servidor()), &error);
    } catch (const odbc::ErrorBD &e) {
        error = errores::explicar(e);
    }
    try {
        // The set is reopened before escrituraHecha so that it can include the new centre by then.
        Sesion::actual().Abrir_Grupos();
    } catch (const odbc::ErrorBD &) {
        // The browse set keeps the centres it held.
    }
    // Only a completed copy passes a text. A failed one passes an empty text here and gets its own
    // warning, with the reason, after the write has been dealt with.
    escrituraHecha(Escritura::Guardar, copia == hipicos::Copia::Hecha
                                           ? QString::fromUtf8(hipicos::MsgCopiado)
                                           : QString());
    if (copia == hipicos::Copia::Fallida)
        mensaje(QString::fromUtf8(hipicos::MsgCopiaFallida) + error, dialogos::Icono::Exclamacion,
                QString::fromUtf8(hipicos::TituloGestion));
}

// Writes the fields on screen through the same leer checks as a save, but makes no copy on the
// management server. Any result other than NoExiste counts as written.
void Form_Hipicos::modificar()
{
    if (!puedeEditar())
        return;
    Resultado r;
    try {
        const std::optional<hipicos::Centro> c = leer();
        if (!c)
            return;
        r = hipicos::modificar(servidor(), *c);
    } catch (const odbc::ErrorBD &) {
        return; // the fields stay as they are
    }
    if (!noExiste(r))
        escrituraHecha(Escritura::Modificar);
}

void Form_Hipicos::Eliminar()
{
    // The access check comes first, so a user without write access is never asked to confirm a
    // deletion.
    if (!puedeEditar() || !confirmarBorrado())
        return;
    Resultado r;
    try {
        // The centre is chosen by the code in the box at this moment, not by the current row of
        // rs_grupos.
        r = hipicos::eliminar(servidor(), Text_datos[3]->text().trimmed());
    } catch (const odbc::ErrorBD &) {
        return;
    }
    if (!noExiste(r))
        escrituraHecha(Escritura::Eliminar);
}

void Form_Hipicos::Llenar_datagrip()
{
    mostrarTabla(hipicos::grilla(servidor()));
}

// Copies one row into the controls, the counterpart of leer. The subgroup's code is turned into
// its name through the server, so showing a row can throw a database error.
void Form_Hipicos::mostrarFila(const odbc::Recordset &rs)
{
    // One column per box, in the order of Text_datos. The loop runs to the number of boxes, so
    // this list must never be shorter than that.
    const char *const columnas[] = {
        "ch",     "contacto", "telefono", "grupo",   "name_empresa", "rif_empresa",
        "direccion_empresa", "correo",  "encargado", "telefono_enc", "por_remate",
        "por_rematador", "tablazo", "tablaz1", "tablaz2", "tablaz3", "tablaz4",
        "por_ch", "por_casa", "por_admin", "cupoviptf"};
    for (int i = 0; i < Text_datos.size(); ++i) {
        const odbc::Valor &v = rs[QLatin1String(columnas[i])];
        // Boxes 0 to 9 take the text as stored; from 10 on, the number is written in the regional
        // format.
        Text_datos[i]->setText(i < 10 ? v.aTexto() : regional::texto(v.aDecimal()));
    }
    Text_Boletos->setText(rs[QStringLiteral("duracionboletos")].aTexto());
    const QDate fecha = rs[QStringLiteral("fecha_ingreso")].aFecha();
    // A row without a valid date leaves the picker on the date it already had.
    if (fecha.isValid())
        DTPicker1->setDate(fecha);
    Combo_grupo->setCurrentText(
        hipicos::nombreSubgrupo(servidor(), rs[QStringLiteral("subgrupo")].aTexto()));
    CheckJuego->setChecked(rs[QStringLiteral("ganadores")].aEntero() == 1);
    CheckJuego2->setChecked(rs[QStringLiteral("tablafija")].aEntero() == 1);
    CheckJuego3->setChecked(rs[QStringLiteral("macuare")].aEntero() == 1);
    Check[5]->setChecked(rs[QStringLiteral("ticket_cobro")].aEntero() == 1);
    // A negative result means that the stored value matches none of the five sizes, and then no
    // box is ticked here.
    const int casilla = hipicos::casillaSubasta(rs[QStringLiteral("subastas")].aEntero());
    if (casilla >= 0)
        Check[casilla]->setChecked(true);
}

void Form_Hipicos::limpiarOtros()
{
    DTPicker1->setDate(reloj::hoy());
    // A figure for display only: leer does not read this box.
    Text_Boletos->setText(QString::number(hipicos::DuracionBoletos));
    for (int i = 0; i < 5; ++i)
        Check[i]->setChecked(false);
    for (QCheckBox *c : {CheckJuego, CheckJuego2, CheckJuego3})
        c->setChecked(false);
    Combo_grupo->clearEditText();
}

// Reopens the shared set, so the search sees current rows, and walks it until es accepts one. The
// cursor is left on that row before Mostrar is called. Database errors pass to the caller.
void Form_Hipicos::mostrarCentro(const std::function<bool(const odbc::Recordset &)> &es)
{
    Sesion &s = Sesion::actual();
    s.Abrir_Grupos();
    odbc::Recordset &rs = s.rs_grupos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        if (es(rs)) {
            Desbloqueo();
            Mostrar();
            return;
        }
    }
    // Without a match the walk ends past the last row, so the cursor goes back to the first one.
    // The count is checked because an empty set has no row to go to.
    if (rs.recordCount() > 0)
        rs.moveFirst();
}

void Form_Hipicos::clicGrilla(const QString &celda)
{
    // The cell carries the row's id_grupo. Text that isn't a number converts to 0, so the search
    // is then for id 0.
    const qint64 id = celda.trimmed().toLongLong();
    mostrarCentro([id](const odbc::Recordset &rs) {
        return rs[QStringLiteral("id_grupo")].aEntero() == id;
    });
}

// Runs at each change of the search text. Besides filling the grid, it keeps the first row's value
// at index 4, the centre's code, for mostrarEncontrado; with no rows the code is emptied.
void Form_Hipicos::buscarCentro(const QString &texto)
{
    try {
        const registro::Tabla t = hipicos::buscar(servidor(), texto);
        mostrarTabla(t);
        m_encontrado = !t.filas.isEmpty();
        m_codigo = m_encontrado ? t.filas.front().value(4) : QString();
    } catch (const odbc::ErrorBD &) {
        Sesion::actual().Conectar_Servidor();
    }
}

void Form_Hipicos::mostrarEncontrado()
{
    if (!m_encontrado || m_codigo.isEmpty())
        return;
    const QString codigo = m_codigo;
    try {
        mostrarCentro([&codigo](const odbc::Recordset &rs) {
            return rs[QStringLiteral("grupo")].aTexto() == codigo;
        });
    } catch (const odbc::ErrorBD &) {
        // The search ends silently.
    }
}

// clear() and the first item added both change the text of an editable combo, so the text is kept
// beforehand and put back at the end. Without that, entering Combo_grupo would replace the
// centre's subgroup with the first name in the list.
void Form_Hipicos::listaSubgrupos(QComboBox *combo)
{
    const QString texto = combo->currentText();
    combo->clear();
    try {
        combo->addItems(hipicos::nombresSubgrupos(servidor()));
    } catch (const odbc::ErrorBD &) {
        // Only "TODOS".
    }
    combo->addItem(QStringLiteral("TODOS"));
    if (combo->isEditable())
        combo->setCurrentText(texto);
}

// Each step can end the transfer before anything is sent: the user's level, the confirmation, a
// transfer code being set up, the code typed, and the management server's settings. The server is
// contacted for the transfer only after all of them pass.
void Form_Hipicos::transferir()
{
    const Sesion &s = Sesion::actual();
    if (s.Sesion_nivel != QLatin1String("Administrador Oculto")) {
        mensaje(QString::fromUtf8(registro::SinAcceso), dialogos::Icono::Critico);
        return;
    }
    if (dialogos::MsgBox(QString::fromUtf8(hipicos::PreguntaTransferir),
                         dialogos::Botones::SiNo, QString::fromUtf8(registro::TituloConfirmar),
                         dialogos::Icono::Pregunta, dialogos::PorDefectoSi)
        != dialogos::Respuesta::Si)
        return;
    if (!hipicos::hayCodigoTransferencia()) {
        mensaje(QString::fromUtf8(hipicos::MsgSinCodigo), dialogos::Icono::Critico);
        return;
    }
    const QString tecleado = dialogos::InputBox(QString::fromUtf8(hipicos::PideClave),
                                                QString::fromUtf8(hipicos::TituloSeguridad),
                                                QString(), true);
    // A wrong code ends the action without a message.
    if (!hipicos::codigoTransferenciaValido(tecleado))
        return;
    if (!hipicos::gestionConfigurada()) {
        mensaje(QString::fromUtf8(hipicos::MsgSinGestion), dialogos::Icono::Critico);
        return;
    }
    hipicos::Transferencia t;
    try {
        t = hipicos::transferir(servidor(), hipicos::conexionConfigurada(servidor()));
    } catch (const odbc::ErrorBD &e) {
        mensaje(QString::fromUtf8(hipicos::MsgTransferenciaFallida) + errores::explicar(e),
                dialogos::Icono::Critico, QString::fromUtf8(hipicos::TituloGestion));
        return;
    }
    if (t.noEnviados.isEmpty()) {
        mensaje(QString::fromUtf8(hipicos::MsgTransferidos), dialogos::Icono::Informacion);
        return;
    }
    // A partial transfer is still reported as done, followed by the entries that were not sent,
    // one per line.
    mensaje(QString::fromUtf8(hipicos::MsgTransferidos) + QStringLiteral("\n\n")
                + QString::fromUtf8(hipicos::MsgNoEnviados) + QStringLiteral("\n")
                + t.noEnviados.join(u'\n'),
            dialogos::Icono::Exclamacion);
}

} // namespace admin
