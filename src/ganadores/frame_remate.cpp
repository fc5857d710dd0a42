#include "ganadores/frame_remate.h"

#include "core/calculos.h"
#include "core/comandos.h"
#include "core/sesion.h"
#include "ganadores/controles_admin.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/boton_dibujo.h"
#include "plataforma/ui/controles.h"
#include "subasta/controles_tablero.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ganadores {

namespace {

constexpr int Enter = 13;
constexpr int Backspace = 8;

QString monto(Decimal v)
{
    return v > Decimal() ? regional::texto(v) : QString();
}

// The race's date box, DTPicker3, in either design's bar.
QDateEdit *fechaCarrera(QWidget *padre)
{
    return selectorFecha(QStringLiteral("DTPicker3"), padre);
}

} // namespace

DisenoFrameRemate DisenoFrameRemate::administracion()
{
    return {};
}

Frame_Remate::Frame_Remate(QWidget *pagina, const PanelCaballos &panel,
                           std::function<int()> redondear, DisenoFrameRemate diseno)
    : QWidget(pagina), m_d(std::move(diseno)), m_grilla(m_d.grilla), m_panel(panel),
      m_redondear(std::move(redondear))
{
    setObjectName(QStringLiteral("Grilla_Remate"));
    m_columnas = int(m_grilla.tabla().tandas.size());
    auto *capaPagina = new QVBoxLayout(pagina);
    capaPagina->addWidget(this);

    auto *capa = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    capa->addLayout(arriba);
    if (m_d.busqueda) {
        Bton_BuscarRemate = new CommandButton(QStringLiteral("Bton_BuscarRemate"),
                                              QStringLiteral("Buscar"), this);
        arriba->addWidget(Bton_BuscarRemate);
        arriba->addStretch();
    }

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    capa->addLayout(grid);
    capa->addStretch();
    // Number, the horse (a design may leave it out), then price and buyer per column.
    const int primera = m_d.columnaCaballos ? 2 : 1;
    m_precio.resize(size_t(m_columnas));
    m_comprador.resize(size_t(m_columnas));
    for (int i = 0; i < Filas; ++i) {
        grid->addWidget(subasta::etiquetaCentrada(nombreEnArreglo("Label_numero", 16 + i),
                                                  QString::number(i + 1), this),
                        i, 0);
        if (m_d.columnaCaballos) {
            auto *nombre = new TextBox(nombreEnArreglo("Text_Caballo2", i), this);
            nombre->setMinimumWidth(twips(2400));
            Text_Caballo2 << nombre;
            grid->addWidget(nombre, i, 1);
        }
        for (int k = 0; k < m_columnas; ++k) {
            auto *p = new TextBox(nombreEnArreglo(qPrintable(QStringLiteral("Text_Tabla%1")
                                                                 .arg(k + 1)),
                                                  i),
                                  this);
            auto *c = new TextBox(nombreEnArreglo(qPrintable(QStringLiteral("Text_Mesa%1")
                                                                 .arg(k + 1)),
                                                  i),
                                  this);
            p->setAlignment(Qt::AlignCenter);
            c->setAlignment(Qt::AlignCenter);
            c->setMaxLength(subasta::LargoComprador);
            pintarFondo(p, colores::Blanco);
            m_precio[size_t(k)].push_back(p);
            m_comprador[size_t(k)].push_back(c);
            grid->addWidget(p, i, primera + 2 * k);
            grid->addWidget(c, i, primera + 1 + 2 * k);
        }
    }
    for (int i = 0; i < Filas; ++i) {
        for (int k = 0; k < m_columnas; ++k)
            conectar(i, k);
    }
    for (int k = 0; k < m_columnas; ++k) {
        auto *t = new TextBox(QStringLiteral("text_total_t%1").arg(k + 1), this);
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAlignment(Qt::AlignCenter);
        grid->addWidget(t, Filas, primera + 2 * k);
        m_totales.push_back(t);
        connect(t, &QLineEdit::textChanged, this, &Frame_Remate::Calcular);
    }
    Text_Pote = new TextBox(QStringLiteral("Text_Pote"), this);
    Text_Pote->setAlignment(Qt::AlignCenter);
    Text_TotalTabla = new TextBox(QStringLiteral("Text_TotalTabla"), this);
    Text_TotalTabla->setReadOnly(true);
    Text_TotalTabla->setFocusPolicy(Qt::NoFocus);
    int filaPote = Filas + 1;
    if (m_d.columnaCaballos) {
        // The pools' captions under them.
        for (int k = 0; k < m_columnas; ++k)
            grid->addWidget(subasta::etiquetaCentrada(nombreEnArreglo("Label_Tabla", k),
                                                      QStringLiteral("Tabla %1").arg(k + 1),
                                                      this),
                            Filas + 1, primera + 2 * k);
        ++filaPote;
    }
    grid->addWidget(etiquetaNombrada(QStringLiteral("Label_Pote"), QStringLiteral("POTE"), this),
                    filaPote, primera - 1);
    grid->addWidget(Text_Pote, filaPote, primera);
    grid->addWidget(etiquetaNombrada(QStringLiteral("Label_TotalTabla"),
                                     QStringLiteral("TOTAL A PAGAR:"), this),
                    filaPote, primera + 2);
    grid->addWidget(Text_TotalTabla, filaPote, primera + 3);
    if (m_d.poteConTeclas) {
        Text_Pote->setFiltroMonto(
            [this](int tecla) {
                const int r = subasta::teclaMonto(Text_Pote, Solo_Numeros(tecla));
                if (r == Enter) {
                    if (const auto v = subasta::montoCelda(Text_Pote->text()))
                        m_grilla.escribirPote(*v);
                }
                return r;
            },
            TextBox::avisoMonto(false));
    }
    connect(Text_Pote, &QLineEdit::textChanged, this, &Frame_Remate::Calcular);
    connect(Text_Pote, &TextBox::LostFocus, this, &Frame_Remate::guardarPote);

    if (m_d.busqueda)
        construirBusqueda();
    else
        construirBarra();
    if (!m_d.busqueda)
        arriba->insertWidget(0, Frame10);
}

void Frame_Remate::construirBarra()
{
    Frame10 = marcoNombrado(QStringLiteral("Frame10"), this);
    auto *b = new QHBoxLayout(Frame10);
    Combo13 = taquilla::selectorCarreras(QStringLiteral("Combo13"), Frame10, false);
    DTPicker3 = fechaCarrera(Frame10);
    Combo14 = new ComboBox(QStringLiteral("Combo14"), Frame10);
    Combo14->addItems({subasta::GrillaRemate::Grande, subasta::GrillaRemate::Pequena});
    Combo14->setMinimumWidth(twips(1500));
    Command7 = botonDibujo(QStringLiteral("Command7"), QStringLiteral("Cargar la Carrera"),
                           QStringLiteral("view-refresh"), QStyle::SP_BrowserReload, Frame10);
    const std::pair<const char *, QWidget *> campos[] = {
        {"CAR", Combo13}, {"FECHA", DTPicker3}, {"TABLA", Combo14}};
    int r = 0;
    for (const auto &[texto, control] : campos) {
        b->addWidget(etiquetaNombrada(nombreEnArreglo("Label_Carga", r++),
                                      QString::fromLatin1(texto), Frame10));
        b->addWidget(control);
    }
    b->addWidget(Command7);
    connect(Command7, &QPushButton::clicked, this, &Frame_Remate::Command7_Click);
}

void Frame_Remate::construirBusqueda()
{
    // The search panel, over the grid.
    Frame9 = marcoNombrado(QStringLiteral("Frame9"), this);
    pintarFondo(Frame9, subasta::colores::Gris);
    Frame9->setAutoFillBackground(true);
    Frame9->resize(twips(8775), twips(6650));
    Frame9->hide();
    auto *b = new QGridLayout(Frame9);
    Combo11 = new ComboBox(QStringLiteral("Combo11"), Frame9);
    Combo10 = taquilla::selectorCarreras(QStringLiteral("Combo10"), Frame9, false);
    DTPicker3 = fechaCarrera(Frame9);
    Combo12 = new ComboBox(QStringLiteral("Combo12"), Frame9);
    Combo12->addItems({subasta::GrillaRemate::Grande, subasta::GrillaRemate::Pequena});
    Combo12->setCurrentIndex(-1);
    Command9 = new CommandButton(QStringLiteral("Command9"), QStringLiteral("Buscar"), Frame9);
    const std::pair<const char *, QWidget *> campos[] = {{"HIPICO", Combo11},
                                                         {"CARRERA", Combo10},
                                                         {"FECHA", DTPicker3},
                                                         {"TIPO DE TABLA", Combo12}};
    int r = 0;
    for (const auto &[texto, control] : campos) {
        b->addWidget(etiquetaNombrada(nombreEnArreglo("Label_Buscar", r),
                                      QString::fromLatin1(texto), Frame9),
                     r, 0);
        b->addWidget(control, r, 1);
        ++r;
    }
    b->addWidget(Command9, r, 1);
    alEnfocar(Combo11, [this] { Combo11_GotFocus(); });
    connect(Bton_BuscarRemate, &QPushButton::clicked, this,
            &Frame_Remate::Bton_BuscarRemate_Click);
    connect(Command9, &QPushButton::clicked, this, &Frame_Remate::Command9_Click);
}

void Frame_Remate::conectar(int i, int k)
{
    TextBox *p = m_precio[size_t(k)][size_t(i)];
    TextBox *c = m_comprador[size_t(k)][size_t(i)];
    p->setFiltroMonto(
        [this, p, i, k](int tecla) {
            const int r = subasta::teclaMonto(p, Solo_Numeros(tecla));
            if (r == Enter)
                enterPrecio(i, k);
            else if (r == Backspace && p->text().isEmpty() && i > 0)
                enfocar(m_comprador[size_t(k)][size_t(i - 1)]);
            return r;
        },
        TextBox::avisoMonto(false));
    c->setFiltro([this, c, i, k](int tecla) {
        if (tecla == Enter)
            enterComprador(i, k);
        else if (tecla == Backspace && c->text().isEmpty())
            enfocar(m_precio[size_t(k)][size_t(i)]);
        return tecla;
    });
    new subasta::Flechas(p, [this, i, k](int t) { return flecha(i, k, false, t); });
    new subasta::Flechas(c, [this, i, k](int t) { return flecha(i, k, true, t); });
    subasta::compradorDesdeElInicio(c);
    connect(p, &QLineEdit::textChanged, this, [this, p, i, k] {
        recalcularPozo(k);
        if (k == 1 && m_autoPrecio) {
            m_autoPrecio = false;
            if (const auto v = subasta::montoCelda(p->text()))
                m_grilla.escribirPrecio(i, k, *v);
        }
    });
    connect(c, &QLineEdit::textChanged, this, [this, c, p, i, k] {
        if (k == 0 || m_d.casaEnTodas) {
            const bool casa = subasta::esMarcaCasa(c->text(), m_grilla.diseno().marcasCasa);
            pintarFondo(p, casa ? colores::AmarilloClaro : colores::Blanco);
        }
        if (k == 1 && m_autoComprador) {
            m_autoComprador = false;
            m_grilla.escribirComprador(i, k, c->text());
        }
    });
    connect(p, &TextBox::LostFocus, this, [this, p, i, k] {
        if (const auto v = subasta::montoCelda(p->text()))
            m_grilla.escribirPrecio(i, k, *v);
    });
    connect(c, &TextBox::LostFocus, this,
            [this, c, i, k] { m_grilla.escribirComprador(i, k, c->text()); });
}

// ---- Search and loading -----------------------------------------------------------------

void Frame_Remate::Command7_Click()
{
    const std::optional<int> carrera = carreraElegida();
    if (!carrera || !cargarPropia(Combo14->currentText(), *carrera))
        return;
    // The names of the chosen race's horses, over the rows whatever was loaded.
    const QString fecha = DTPicker3->date().toString(Qt::ISODate);
    if (const std::optional<QStringList> nombres = m_grilla.caballos(*carrera, fecha)) {
        for (int i = 0; i < nombres->size() && i < Text_Caballo2.size(); ++i)
            Text_Caballo2[i]->setText(nombres->at(i));
    }
}

std::optional<int> Frame_Remate::carreraElegida() const
{
    // The number the race's text begins with (none: 0); one beyond the chooser's 16-bit
    // range is no race.
    const qint64 carrera = comandos::numeroInicial(Combo13->currentText());
    if (carrera > 32767)
        return std::nullopt;
    return int(carrera);
}

bool Frame_Remate::cargarPropia(const QString &tipo, int carrera)
{
    if (tipo == subasta::GrillaRemate::Grande || tipo == subasta::GrillaRemate::Pequena)
        Limpiar2();
    const subasta::GrillaRemate::Carga k = m_grilla.cargarCentro(
        Sesion::actual().Sesion_grupo, tipo, carrera, DTPicker3->date().toString(Qt::ISODate));
    if (!k.cargada)
        return k.ok;
    cargar(k);
    return true;
}

void Frame_Remate::Bton_BuscarRemate_Click()
{
    Frame9->resize(twips(8775), twips(6650));
    Frame9->move(0, 0);
    Frame9->raise();
    Frame9->show();
}

void Frame_Remate::Combo11_GotFocus()
{
    administracion::llenarCentros(Combo11, "ch", false, false);
}

void Frame_Remate::Command9_Click()
{
    Frame9->hide();
    const QString tipo = Combo12->currentText();
    if (tipo == subasta::GrillaRemate::Grande)
        CargarCarrera();
    else if (tipo == subasta::GrillaRemate::Pequena)
        CargarCarreraTablita();
    bloquearSupervisor();
}

void Frame_Remate::CargarCarrera()
{
    buscar(subasta::GrillaRemate::Grande);
}

void Frame_Remate::CargarCarreraTablita()
{
    buscar(subasta::GrillaRemate::Pequena);
}

void Frame_Remate::buscar(const QString &tipo)
{
    if (!m_d.busqueda) {
        if (const std::optional<int> carrera = carreraElegida())
            cargarPropia(tipo, *carrera);
        return;
    }
    Limpiar2();
    // The race: the leading number of the text, rounded ("01" is 1, "201" is 201).
    const Decimal carrera = regional::leerMonto(Combo10->currentText().trimmed())
                                .value_or(Decimal(comandos::numeroInicial(Combo10->currentText())));
    cargar(m_grilla.buscar(tipo, int(carrera.redondeado(0).parteEntera()),
                           DTPicker3->date().toString(Qt::ISODate), Combo11->currentText()));
}

void Frame_Remate::cargar(const subasta::GrillaRemate::Carga &k)
{
    const int n = std::min(int(k.filas.size()), Filas);
    for (int i = 0; i < n; ++i) {
        const subasta::FilaRemate &f = k.filas[size_t(i)];
        if (m_panel.id && i < m_panel.id->size()) {
            (*m_panel.id)[i]->setText(QString::number(f.id));
            (*m_panel.caballo)[i]->setText(f.caballo);
            (*m_panel.retirado)[i]->setText(QString::number(f.retirado));
        }
        const auto &tandas = m_grilla.tabla().tandas;
        for (int c = 0; c < m_columnas && c < int(tandas.size()); ++c) {
            m_precio[size_t(c)][size_t(i)]->setText(monto(tandas[size_t(c)].precioDe(f)));
            m_comprador[size_t(c)][size_t(i)]->setText(tandas[size_t(c)].compradorDe(f));
        }
    }
    // The race's pot of the table shown, as its rows carry it.
    if (n > 0)
        Text_Pote->setText(regional::texto(m_grilla.tabla().poteDe(k.filas[size_t(n - 1)])));
    for (int c = 0; c < m_columnas; ++c)
        recalcularPozo(c);
    Calcular();
}

void Frame_Remate::Limpiar2()
{
    for (int i = 0; i < Filas; ++i) {
        if (m_panel.id && i < m_panel.id->size()) {
            (*m_panel.id)[i]->clear();
            (*m_panel.retirado)[i]->clear();
        }
        if (i < Text_Caballo2.size())
            Text_Caballo2[i]->clear();
        for (int c = 0; c < m_columnas; ++c) {
            m_precio[size_t(c)][size_t(i)]->clear();
            m_comprador[size_t(c)][size_t(i)]->clear();
        }
    }
    Text_Pote->clear();
}

void Frame_Remate::potesVaciados(const QDate &fecha, int carrera, const QStringList &grupos)
{
    const subasta::CarreraRemate &s = m_grilla.seleccion();
    if (m_grilla.tipoTabla() == 0 && s.carrera == carrera
        && s.fecha == fecha.toString(Qt::ISODate) && grupos.contains(s.grupo))
        Text_Pote->setText(QStringLiteral("0"));
}

void Frame_Remate::bloquearSupervisor()
{
    // The level that looks sees the auction but changes no cell of it, the pot included.
    if (m_grilla.puedeEscribir())
        return;
    for (int c = 0; c < m_columnas; ++c) {
        for (int i = 0; i < Filas; ++i) {
            m_precio[size_t(c)][size_t(i)]->setEnabled(false);
            m_comprador[size_t(c)][size_t(i)]->setEnabled(false);
        }
    }
    Text_Pote->setEnabled(false);
}

// ---- Pools and total --------------------------------------------------------------------

void Frame_Remate::recalcularPozo(int columna)
{
    std::vector<QString> precios;
    for (const TextBox *t : m_precio[size_t(columna)])
        precios.push_back(t->text());
    const int redondear = m_redondear ? m_redondear() : 0;
    if (const auto pozo = subasta::pozoTanda(precios, m_grilla.reglaPozo(columna, redondear)))
        m_totales[size_t(columna)]->setText(*pozo);
}

void Frame_Remate::Calcular()
{
    std::vector<QString> cajas{Text_Pote->text()};
    for (const TextBox *t : m_totales)
        cajas.push_back(t->text());
    if (const auto total = subasta::sumaMontos(cajas))
        Text_TotalTabla->setText(regional::texto(*total));
}

// ---- Cursor -----------------------------------------------------------------------------

void Frame_Remate::enfocar(QWidget *w)
{
    if (w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void Frame_Remate::enterPrecio(int fila, int columna)
{
    if (columna == 0) {
        // The second price is half the first, always.
        const std::optional<Decimal> p = subasta::montoCelda(m_precio[0][size_t(fila)]->text());
        if (p && *p > Decimal()) {
            m_autoPrecio = true;
            m_precio[1][size_t(fila)]->setText(regional::texto(subasta::mitadAutomatica(*p)));
            m_autoPrecio = false;
        }
    }
    enfocar(m_comprador[size_t(columna)][size_t(fila)]);
}

void Frame_Remate::enterComprador(int fila, int columna)
{
    TextBox *c = m_comprador[size_t(columna)][size_t(fila)];
    if (c->text() == QLatin1String("c") || c->text() == QLatin1String("C"))
        c->setText(QStringLiteral("casa"));
    if (fila < Filas - 1)
        enfocar(m_precio[size_t(columna)][size_t(fila + 1)]);
    else if (columna == 0)
        enfocar(Text_Pote);
    if (columna == 0) {
        TextBox *copia = m_comprador[1][size_t(fila)];
        m_autoComprador = true;
        copia->setText(c->text());
        m_autoComprador = false;
        subasta::seleccionarCopia(copia);
    }
}

bool Frame_Remate::flecha(int fila, int columna, bool comprador, int tecla)
{
    QWidget *destino = nullptr;
    const bool vertical = tecla == Qt::Key_Up || tecla == Qt::Key_Down;
    if (vertical) {
        // The third price column has no arrows.
        if (columna == 2 && !comprador)
            return false;
        const int f = fila + (tecla == Qt::Key_Up ? -1 : 1);
        if (f < 0 || f >= Filas)
            return false;
        destino = (comprador ? m_comprador : m_precio)[size_t(columna)][size_t(f)];
    } else if (tecla == Qt::Key_Left && comprador) {
        destino = m_precio[size_t(columna)][size_t(fila)];
    } else if (tecla == Qt::Key_Left && columna == 1) {
        destino = m_comprador[0][size_t(fila)];
    } else if (tecla == Qt::Key_Right && !comprador && columna < 2) {
        destino = m_comprador[size_t(columna)][size_t(fila)];
    } else if (tecla == Qt::Key_Right && comprador && columna == 0) {
        destino = m_precio[1][size_t(fila)];
    }
    if (!destino)
        return false;
    enfocar(destino);
    return true;
}

void Frame_Remate::guardarPote()
{
    const QString texto = Text_Pote->text().trimmed();
    // An emptied box is a pot of 0; anything else must be a number the rows can hold.
    const bool numero = texto.isEmpty() || regional::leerMonto(texto).has_value();
    if (numero && subasta::montoGuardable(texto)) {
        if (const auto v = subasta::montoCelda(texto))
            m_grilla.escribirPote(*v);
        return;
    }
    // Before the first load there is no pot to keep or to show.
    const std::optional<Decimal> guardado = m_grilla.poteGuardado();
    if (m_grilla.seleccion().grupo.isEmpty())
        return;
    Text_Pote->setText(guardado ? regional::texto(*guardado) : QString());
    dialogos::MsgBox(QStringLiteral("EL POTE DEBE SER UN NUMERO: NO SE GUARDO NINGUN CAMBIO"),
                     dialogos::Botones::Aceptar, QStringLiteral("POTE"),
                     dialogos::Icono::Exclamacion);
}

} // namespace ganadores
