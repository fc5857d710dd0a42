/*
 * Supplies the common part of a record-keeping form: menu, text boxes, navigation buttons and
 * grid, shaped by the values in m_diseno. Navigation moves a recordset that belongs to the
 * session, then Mostrar clears the fields and fills them from the current row. Fields alternate
 * between locked and unlocked: Nuevo and navegar unlock them, Cancelar locks them, and a finished
 * write may do so too. After a write, escrituraHecha tells the user, refreshes the grid and clears
 * the fields in a fixed order.
 */
#include "admin/form_registro.h"

#include "core/calculos.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/odbc/error.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>


FormRegistro::FormRegistro(const Diseno &diseno, QWidget *parent)
    : Formulario(parent), m_diseno(diseno)
{
    setObjectName(diseno.nombre);
    setWindowTitle(diseno.caption);
    setHijoMdi(true);
    construir();
}

// Runs inside the constructor, before that of a derived class, so the layout depends on m_diseno
// alone. columnaClave and trasUltimoEnter are asked later, from the handlers.
void FormRegistro::construir()
{
    auto *raiz = new QVBoxLayout(this);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    raiz->setMenuBar(menuBar);
    acciones_menu = menuBar->addMenu(QStringLiteral("Acciones"));
    acciones_menu->setObjectName(QStringLiteral("acciones_menu"));
    auto entrada = [this](const char *nombre, const QString &texto, auto accion) {
        auto *a = acciones_menu->addAction(texto);
        a->setObjectName(QLatin1String(nombre));
        connect(a, &QAction::triggered, this, accion);
        return a;
    };
    nuevo_menu = entrada("nuevo_menu", QStringLiteral("Nuevo"), [this] { Nuevo(); });
    guardar_menu = entrada("guardar_menu", QStringLiteral("Guardar"), [this] { Guardar(); });
    modificar_menu =
        entrada("modificar_menu", QStringLiteral("Modificar"), [this] { modificar(); });
    // buscar_menu is assigned only when the design asks for a search, so code that uses it must
    // test conBuscar first.
    if (m_diseno.conBuscar)
        buscar_menu = entrada("buscar_menu", QStringLiteral("Buscar"), [this] { Buscar(); });
    eliminar_menu = entrada("eliminar_menu", QStringLiteral("Eliminar"), [this] { Eliminar(); });
    cancelar_menu = entrada("cancelar_menu", QStringLiteral("Cancelar"), [this] { Cancelar(); });
    salir_menu = entrada("salir_menu", QStringLiteral("Salir"), [this] { Unload(); });

    Frame_principal = new QFrame(this);
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    Frame_principal->setFrameShape(QFrame::StyledPanel);
    rejilla = new QGridLayout(Frame_principal);
    raiz->addWidget(Frame_principal);

    // The boxes are created with Frame_principal as parent but are not placed in rejilla here.
    // Their position in Text_datos equals the index i that teclaTexto receives, so they must be
    // appended in order.
    for (int i = 0; i < m_diseno.textos; ++i) {
        auto *t = new TextBox(QStringLiteral("Text_datos(%1)").arg(i), Frame_principal);
        t->setAutoFillBackground(true);
        connect(t, &TextBox::GotFocus, this, [this, t] { pintar(t, m_diseno.colorFoco); });
        connect(t, &TextBox::LostFocus, this, [t] { pintar(t, Qt::white); });
        // The upper-case change comes first, so the key passed to teclaTexto is the same one
        // returned to the box.
        t->setFiltro([this, i](int tecla) {
            if (m_diseno.mayusculas)
                tecla = Mayusculas(tecla);
            teclaTexto(i, tecla);
            return tecla;
        });
        Text_datos.append(t);
    }

    auto *navegacion = new QHBoxLayout;
    // The outer lambda captures by reference because it is used only within this method. The click
    // handler outlives it and so copies m.
    auto boton = [&](const char *nombre, const QString &texto, const QString &ayuda,
                     registro::Movimiento m) {
        auto *b = new CommandButton(QLatin1String(nombre), texto, this);
        b->setToolTip(ayuda);
        connect(b, &QPushButton::clicked, this, [this, m] { navegar(m); });
        navegacion->addWidget(b);
        return b;
    };
    using M = registro::Movimiento;
    boton_first = boton("boton_first", QStringLiteral("|<"), QStringLiteral("Primer Registro"),
                        M::Primero);
    boton_previous = boton("boton_previous", QStringLiteral("<"),
                           QStringLiteral("Registro Previo"), M::Previo);
    boton_next = boton("boton_next", QStringLiteral(">"), QStringLiteral("Registro Próximo"),
                       M::Proximo);
    boton_last = boton("boton_last", QStringLiteral(">|"), QStringLiteral("Registro Último"),
                       M::Ultimo);
    navegacion->addStretch();
    raiz->addLayout(navegacion);

    grilla = new QTableWidget(this);
    grilla->setObjectName(m_diseno.nombreGrilla);
    grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grilla->verticalHeader()->setVisible(false);
    connect(grilla, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
        // A negative columnaClave passes on the clicked cell; otherwise the key column of that row
        // is read. With key column 0, a click on row 3, column 2 reads row 3, column 0, even if
        // that column is hidden. A cell without an item gives an empty text.
        const QTableWidgetItem *item =
            grilla->item(fila, columnaClave() < 0 ? columna : columnaClave());
        try {
            clicGrilla(item ? item->text() : QString());
        } catch (const odbc::ErrorBD &) {
            // A failed click changes nothing.
        }
    });
    raiz->addWidget(grilla, 1);

    pie = new QWidget(this);
    raiz->addWidget(pie);
    resize(900, 640);
}

// With ultimoEnter at 2, Enter goes from box 0 to 1 and from 1 to 2, and from 2 to the control
// given by trasUltimoEnter, if there is one; from box 3 it does nothing. Backspace steps back only
// from a box that is already empty, and not from the first.
void FormRegistro::teclaTexto(int indice, int tecla)
{
    if (tecla == 13) {
        if (indice < m_diseno.ultimoEnter && indice + 1 < Text_datos.size())
            Text_datos[indice + 1]->setFocus(Qt::TabFocusReason);
        else if (indice == m_diseno.ultimoEnter && trasUltimoEnter())
            trasUltimoEnter()->setFocus(Qt::TabFocusReason);
    } else if (tecla == 8 && indice > 0 && Text_datos[indice]->text().isEmpty()) {
        Text_datos[indice - 1]->setFocus(Qt::BacktabFocusReason);
    }
}

// Changes the Base role on a copy of the palette, so the other colours stay; fondo reads the same
// role back.
void FormRegistro::pintar(QWidget *control, const QColor &color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Base, color);
    control->setPalette(p);
}

QColor FormRegistro::fondo(const QWidget *control)
{
    return control->palette().color(QPalette::Base);
}

// The body needs the leading :: to reach the free function; without it the name would find this
// method again and recurse.
void FormRegistro::alEnfocar(QWidget *control, std::function<void()> entrar,
                             std::function<void()> salir)
{
    ::alEnfocar(control, std::move(entrar), std::move(salir));
}

// m_diseno.conjunto is a pointer to a member of Sesion, so the design chooses which recordset the
// form works on. Its current row is session state, not a copy held by the form.
odbc::Recordset &FormRegistro::conjunto() const
{
    return Sesion::actual().*m_diseno.conjunto;
}

// Clearing first means that a row read only in part does not mix with values of the record shown
// before.
void FormRegistro::Mostrar()
{
    LIMPIAR();
    try {
        mostrarFila(conjunto());
    } catch (const odbc::ErrorBD &) {
        // The fields filled so far keep their values.
    }
}

void FormRegistro::LIMPIAR()
{
    for (TextBox *t : std::as_const(Text_datos))
        t->clear();
    limpiarOtros();
    // The focus is moved only to an enabled box, so clearing a locked form leaves it where it was.
    if (m_diseno.focoAlLimpiar && !Text_datos.isEmpty() && Text_datos[0]->isEnabled())
        Text_datos[0]->setFocus(Qt::OtherFocusReason);
}

void FormRegistro::Desbloqueo()
{
    for (TextBox *t : std::as_const(Text_datos))
        t->setEnabled(true);
    for (QWidget *w : std::as_const(m_otros))
        w->setEnabled(true);
}

void FormRegistro::Bloquear_Text()
{
    for (TextBox *t : std::as_const(Text_datos))
        t->setEnabled(false);
    for (QWidget *w : std::as_const(m_otros))
        w->setEnabled(false);
}

void FormRegistro::Nuevo()
{
    // Unlocked before clearing, because LIMPIAR gives the focus to the first box only if it is
    // enabled.
    Desbloqueo();
    LIMPIAR();
    if (m_diseno.focoAlNuevo && !Text_datos.isEmpty())
        Text_datos[0]->setFocus(Qt::OtherFocusReason);
}

// Leaves the fields empty and locked without moving the recordset, so navigation continues from
// the same row.
void FormRegistro::Cancelar()
{
    LIMPIAR();
    Bloquear_Text();
}

void FormRegistro::navegar(registro::Movimiento movimiento)
{
    try {
        // When the move is refused, the fields and their lock stay as they were. Errors while
        // filling the fields are already caught in Mostrar.
        if (!registro::mover(conjunto(), movimiento))
            return;
        Desbloqueo();
        Mostrar();
    } catch (const odbc::ErrorBD &) {
        // Navigation ends silently.
    }
}

// True only for an explicit Si, although Si is also the default button; closing the box with
// another reply means no.
bool FormRegistro::confirmarBorrado()
{
    return dialogos::MsgBox(QString::fromUtf8(registro::PreguntaBorrar), dialogos::Botones::SiNo,
                            QString::fromUtf8(registro::TituloConfirmar),
                            dialogos::Icono::Pregunta, dialogos::PorDefectoSi)
           == dialogos::Respuesta::Si;
}

// To be called once the write has succeeded, since it announces success and discards the fields.
// An empty mensaje selects the standard text for the kind of write.
void FormRegistro::escrituraHecha(Escritura escritura, const QString &mensaje)
{
    QString texto = mensaje;
    if (texto.isEmpty()) {
        switch (escritura) {
        case Escritura::Guardar:
            texto = QString::fromUtf8(registro::MsgGuardado);
            break;
        case Escritura::Modificar:
            texto = QString::fromUtf8(registro::MsgModificado);
            break;
        case Escritura::Eliminar:
            texto = QString::fromUtf8(registro::MsgEliminado);
            break;
        }
    }
    dialogos::MsgBox(texto, dialogos::Botones::Aceptar, QString::fromUtf8(registro::TituloSistema),
                     dialogos::Icono::Informacion);
    // The write is already done, so a grid that cannot be refreshed does not prevent the fields
    // from being cleared and locked.
    try {
        Llenar_datagrip();
    } catch (const odbc::ErrorBD &) {
        // The grid keeps what it showed.
    }
    LIMPIAR();
    if (m_diseno.bloquearTrasEscribir)
        Bloquear_Text();
    // Comes last, so anything it sets is not wiped by LIMPIAR or undone by the lock.
    trasEscribir(escritura);
}

void FormRegistro::avisarRequeridos()
{
    dialogos::MsgBox(QString::fromUtf8(registro::MsgRequeridos), dialogos::Botones::Aceptar,
                     QString::fromUtf8(registro::TituloRequeridos), dialogos::Icono::Critico);
}

void FormRegistro::mostrarTabla(const registro::Tabla &tabla)
{
    grilla->clear();
    grilla->setColumnCount(int(tabla.columnas.size()));
    grilla->setRowCount(int(tabla.filas.size()));
    for (int c = 0; c < tabla.columnas.size(); ++c) {
        const registro::Columna &col = tabla.columnas[c];
        grilla->setHorizontalHeaderItem(c, new QTableWidgetItem(col.titulo));
        // Width 0 hides the column while its cells stay readable. It is also called with false, so
        // that a column hidden by an earlier table shows again. A negative width leaves the column
        // visible at its current width.
        grilla->setColumnHidden(c, col.anchoTwips == 0);
        if (col.anchoTwips > 0)
            anchoColumna(grilla, c, col.anchoTwips);
    }
    // A row shorter than the header leaves its last cells without an item, which the click handler
    // reads as empty text.
    for (int f = 0; f < tabla.filas.size(); ++f) {
        for (int c = 0; c < tabla.columnas.size() && c < tabla.filas[f].size(); ++c)
            grilla->setItem(f, c, new QTableWidgetItem(tabla.filas[f][c]));
    }
}

bool FormRegistro::Form_Unload()
{
    menu_principal::restaurar(menu_principal::Restaurar::Timer
                              | menu_principal::Restaurar::Toolbar
                              | menu_principal::Restaurar::Caption);
    return true;
}
