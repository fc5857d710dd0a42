#include "ganadores/frames_admin.h"

#include "core/calculos.h"
#include "core/comandos.h"
#include "core/lectura_numeros.h"
#include "core/sesion.h"
#include "ganadores/admin_carreras.h"
#include "ganadores/condicionados.h"
#include "ganadores/controles_admin.h"
#include "ganadores/descargas.h"
#include "ganadores/devoluciones.h"
#include "ganadores/form_admin_win.h"
#include "ganadores/monitor_ventas.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/grilla.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace ganadores {

namespace {

using dialogos::Botones;
using dialogos::Icono;

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

bool entraFoco(QObject *objeto, QEvent *evento, QWidget *control)
{
    if (evento->type() != QEvent::FocusIn)
        return false;
    auto *c = qobject_cast<QComboBox *>(control);
    return objeto == control || (c && objeto == c->lineEdit());
}

void vigilarFoco(QComboBox *c, QObject *filtro)
{
    c->installEventFilter(filtro);
    if (c->lineEdit())
        c->lineEdit()->installEventFilter(filtro);
}

QLabel *rotulo(const QString &texto, QWidget *padre)
{
    return new QLabel(texto, padre);
}

} // namespace

// Conditioned dividends.

Frame_Condicionados::Frame_Condicionados(Form_Admin_Win *w) : QObject(w), m_w(w)
{
    QFrame *f = w->Frame12;
    auto *capa = new QVBoxLayout(f);
    auto *registrar = nombrado<QGroupBox>(QStringLiteral("Frame_Registrar"),
                                          QStringLiteral("REGISTRAR"), f);
    auto *g = new QGridLayout(registrar);
    Combo4 = new ComboBox(QStringLiteral("Combo4"), registrar);
    Combo5 = taquilla::selectorCarreras(QStringLiteral("Combo5"), registrar, true);
    Combo13 = administracion::selectorCaballos(QStringLiteral("Combo13"), registrar, 20, false);
    Text1 = new TextBox(QStringLiteral("Text1"), registrar);
    Boton_Aceptar = new CommandButton(QStringLiteral("Boton_Aceptar"),
                                      QStringLiteral("Registrar"), registrar);
    Command20 = new CommandButton(QStringLiteral("Command20"), QStringLiteral("Retirar"),
                                  registrar);
    const std::pair<const char *, QWidget *> campos[] = {
        {"Centro Hpico", Combo4}, {"Carrera", Combo5}, {"Cab", Combo13}, {"Monto", Text1}};
    int columna = 0;
    for (const auto &[texto, control] : campos) {
        g->addWidget(rotulo(QString::fromUtf8(texto), registrar), 0, columna);
        g->addWidget(control, 1, columna++);
    }
    g->addWidget(Boton_Aceptar, 1, columna++);
    g->addWidget(Command20, 1, columna);
    capa->addWidget(registrar);

    auto *busqueda = new QHBoxLayout;
    Combo3 = new ComboBox(QStringLiteral("Combo3"), f);
    Combo15 = taquilla::selectorCarreras(QStringLiteral("Combo15"), f, true);
    Command21 = new CommandButton(QStringLiteral("Command21"), QStringLiteral("Buscar"), f);
    busqueda->addWidget(rotulo(QStringLiteral("Centro Hpico"), f));
    busqueda->addWidget(Combo3);
    busqueda->addWidget(rotulo(QStringLiteral("Carrera"), f));
    busqueda->addWidget(Combo15);
    busqueda->addWidget(Command21);
    capa->addLayout(busqueda);
    DataGrid1 = new GrillaDatos(QStringLiteral("DataGrid1"), f);
    capa->addWidget(DataGrid1, 1);

    vigilarFoco(Combo4, this);
    vigilarFoco(Combo3, this);
    connect(Boton_Aceptar, &QPushButton::clicked, this,
            &Frame_Condicionados::Boton_Aceptar_Click);
    connect(Command21, &QPushButton::clicked, this, &Frame_Condicionados::Command21_Click);
    connect(Command20, &QPushButton::clicked, this, &Frame_Condicionados::Command20_Click);
}

bool Frame_Condicionados::eventFilter(QObject *objeto, QEvent *evento)
{
    for (ComboBox *c : {Combo4, Combo3}) {
        if (entraFoco(objeto, evento, c))
            Centros_GotFocus(c);
    }
    return QObject::eventFilter(objeto, evento);
}

void Frame_Condicionados::Centros_GotFocus(ComboBox *combo)
{
    administracion::llenarCentros(combo, "ch", false, true);
}

void Frame_Condicionados::Boton_Aceptar_Click()
{
    if (!administracion::puedeActuar())
        return;
    try {
        std::optional<QString> grupo;
        if (!administracion::centroElegido(Combo4->currentText(), grupo,
                                           Condicionados::TituloRegistro))
            return;
        Condicionados(servidor())
            .registrar(grupo, m_w->DTPicker2->date(),
                       administracion::numeroElegido(Combo5->currentText()).value_or(0),
                       administracion::numeroElegido(Combo13->currentText()).value_or(0),
                       Decimal::desdeTexto(Text1->text().trimmed()))
            .mostrar();
    } catch (const odbc::ErrorBD &) {
        // Nothing was written; the screen stays as it was.
    }
}

void Frame_Condicionados::Command21_Click()
{
    try {
        std::optional<QString> grupo;
        if (!administracion::centroElegido(Combo3->currentText(), grupo,
                                           Condicionados::TituloRegistro))
            return;
        std::optional<int> carrera = administracion::numeroElegido(Combo15->currentText());
        if (carrera == 0)
            carrera.reset();
        const odbc::Resultado r
            = Condicionados(servidor()).buscar(m_w->DTPicker2->date(), grupo, carrera);
        QList<QStringList> filas;
        for (const auto &x : r.filas)
            filas.append({x[0].aTexto(), x[1].aTexto(), x[2].aTexto(), x[3].aTexto(),
                          x[4].aTexto(), regional::texto(x[5].aDecimal())});
        const Qt::Alignment c = Qt::AlignCenter;
        DataGrid1->llenar({{QString(), c, 0},
                           {QStringLiteral(" Ch "), c, 800},
                           {QString(), c, 0},
                           {QStringLiteral(" Carrera "), c, 800},
                           {QStringLiteral(" Caballo "), c, 800},
                           {QStringLiteral(" Condicionado "), c, 1200}},
                          std::move(filas));
    } catch (const odbc::ErrorBD &) {
    }
}

void Frame_Condicionados::Command20_Click()
{
    if (!administracion::puedeActuar())
        return;
    const QModelIndex actual = DataGrid1->currentIndex();
    if (!actual.isValid())
        return;
    try {
        Condicionados(servidor())
            .retirar(DataGrid1->celda(actual.row(), 0).toLongLong())
            .mostrar();
    } catch (const odbc::ErrorBD &) {
    }
}

// Lay-offs.

Frame_Descargas::Frame_Descargas(Form_Admin_Win *w) : QObject(w), m_w(w)
{
    QFrame *f = w->Frame_Descagas;
    pintarFondo(f, Qt::white);
    auto *g = new QGridLayout(f);
    g->addWidget(rotulo(QStringLiteral("DESCARGA POR LA VENDE PAGA"), f), 0, 0, 1, 2);
    const char *rotulos[] = {"Caballo", "Monto en Bsf"};
    for (int i = 0; i < 2; ++i) {
        auto *t = new TextBox(nombreEnArreglo("Text_datos_VP", i), f);
        pintarFondo(t, colores::AzulCielo);
        Text_datos_VP.append(t);
        g->addWidget(rotulo(QLatin1String(rotulos[i]), f), i + 1, 0);
        g->addWidget(t, i + 1, 1);
        connect(t, &TextBox::GotFocus, this,
                [t] { pintarFondo(t, colores::AmarilloClaro); });
        connect(t, &TextBox::LostFocus, this, [t] { pintarFondo(t, colores::AzulCielo); });
    }
    Boton_Descarga = new CommandButton(QStringLiteral("Boton_Descarga"),
                                       QStringLiteral("Registrar"), f);
    Command23 = new CommandButton(QStringLiteral("Command23"), QString(), f);
    ponerDibujo(Command23, QStringLiteral("window-close"), QStyle::SP_DialogCloseButton);
    g->addWidget(Boton_Descarga, 3, 0);
    g->addWidget(Command23, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Cerrar"), f), 4, 1);
    TextBox *caballo = Text_datos_VP[0];
    TextBox *monto = Text_datos_VP[1];
    caballo->setFiltro([monto](int tecla) {
        if (tecla == 13)
            monto->setFocus();
        return Solo_Numeros(tecla);
    });
    monto->setFiltro([this, caballo, monto](int tecla) {
        if (tecla == 13)
            Boton_Descarga->setFocus();
        else if (tecla == 8 && monto->text().isEmpty())
            caballo->setFocus();
        return Solo_Numeros(tecla);
    });

    QFrame *tab = w->Frame16;
    auto *capa = qobject_cast<QVBoxLayout *>(tab->layout());
    auto *busqueda = new QHBoxLayout;
    Combo17 = new ComboBox(QStringLiteral("Combo17"), tab);
    Command22 = new CommandButton(QStringLiteral("Command22"), QStringLiteral("Buscar"), tab);
    busqueda->addWidget(rotulo(QStringLiteral("FECHA"), tab));
    busqueda->addWidget(w->DTPicker_Descargas);
    busqueda->addWidget(rotulo(QStringLiteral("HIPICO"), tab));
    busqueda->addWidget(Combo17);
    busqueda->addWidget(Command22);
    DataGrid3 = new GrillaDatos(QStringLiteral("DataGrid3"), tab);
    auto *totales = new QGridLayout;
    const char *titulos[] = {"JUGADO", "PREMIOS", "SALDO"};
    for (int i = 0; i < 3; ++i) {
        QLabel *l = etiquetaNombrada(nombreEnArreglo("Label_Descargas", i), QString(), tab);
        Label_Descargas.append(l);
        totales->addWidget(rotulo(QLatin1String(titulos[i]), tab), 0, i);
        totales->addWidget(l, 1, i);
    }
    if (capa) {
        capa->removeWidget(w->DTPicker_Descargas);
        capa->insertLayout(0, busqueda);
        capa->insertWidget(1, DataGrid3, 1);
        capa->insertLayout(2, totales);
    }

    vigilarFoco(Combo17, this);
    connect(new Pulsable(w->Image11), &Pulsable::Click, this, &Frame_Descargas::Image11_Click);
    connect(Command23, &QPushButton::clicked, f, &QWidget::hide);
    connect(Boton_Descarga, &QPushButton::clicked, this, &Frame_Descargas::Boton_Descarga_Click);
    connect(Command22, &QPushButton::clicked, this, &Frame_Descargas::Command22_Click);
}

bool Frame_Descargas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (entraFoco(objeto, evento, Combo17))
        Combo17_GotFocus();
    return QObject::eventFilter(objeto, evento);
}

void Frame_Descargas::Image11_Click()
{
    QFrame *f = m_w->Frame_Descagas;
    f->setGeometry(twips(1200), twips(720), twips(5655), twips(5535));
    f->show();
    f->raise();
    Text_datos_VP[0]->setFocus();
}

void Frame_Descargas::Boton_Descarga_Click()
{
    if (!administracion::puedeActuar())
        return;
    const int caballo = int(lectura::numeroInicial(Text_datos_VP[0]->text()).parteEntera());
    const Decimal monto = lectura::numeroInicial(Text_datos_VP[1]->text());
    Descargas::Registro r;
    try {
        r = Descargas(servidor())
                .registrar(Sesion::actual().Sesion_grupo, caballo, monto, reloj::hora());
    } catch (const odbc::ErrorBD &) {
        return; // nothing was registered
    }
    r.aviso.mostrar();
    switch (r.foco) {
    case Descargas::Foco::Carrera: // the current race: no race box here
    case Descargas::Foco::Caballo:
        Text_datos_VP[0]->setFocus();
        break;
    case Descargas::Foco::Monto:
        Text_datos_VP[1]->setFocus();
        break;
    case Descargas::Foco::Ninguno:
        if (r.aviso.hecho) {
            Text_datos_VP[0]->clear();
            Text_datos_VP[1]->clear();
            Command23->setFocus();
        }
        break;
    }
}

void Frame_Descargas::Combo17_GotFocus()
{
    administracion::llenarCentros(Combo17, "ch", true, false);
}

void Frame_Descargas::Command22_Click()
{
    Sesion &s = Sesion::actual();
    try {
        std::optional<QString> grupo;
        if (!administracion::centroElegido(Combo17->currentText(), grupo,
                                           Descargas::TituloVerificar))
            return;
        s.Abrir_Configuracion();
        const Decimal valor = s.rs_configuracion.eof()
                                  ? Decimal(0)
                                  : s.rs_configuracion[QStringLiteral("valor_ganador")].aDecimal();
        const QDate fecha = m_w->DTPicker_Descargas->date();
        Descargas d(servidor());
        const odbc::Resultado r = d.buscar(fecha, grupo);
        QList<QStringList> filas;
        for (const auto &x : r.filas)
            filas.append({x[0].aTexto(), x[1].aTexto(), x[2].aTexto(), x[3].aTexto(),
                          regional::texto(x[4].aDecimal()), regional::texto(x[5].aDecimal()),
                          x[6].aTexto(), regional::hora(x[7].aHora())});
        const Qt::Alignment c = Qt::AlignCenter;
        DataGrid3->llenar({{QStringLiteral(" Nº "), Qt::AlignLeft | Qt::AlignVCenter, 1000},
                           {QString(), c, 0},
                           {QStringLiteral(" Carrera "), c, 800},
                           {QStringLiteral(" Caballo "), c, 800},
                           {QStringLiteral(" Ganadores "), c, 1200},
                           {QStringLiteral("  Cobrado "), c, 1200},
                           {QStringLiteral("  Grupo "), c, 1200},
                           {QStringLiteral("   Hora "), c, 1500}},
                          std::move(filas));
        const TotalesDescargas t = d.totales(fecha, s.Sesion_grupo, valor);
        const Decimal valores[] = {t.jugado, t.premios, t.saldo()};
        for (int i = 0; i < 3; ++i)
            Label_Descargas[i]->setText(regional::moneda(valores[i]));
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), Icono::Critico);
    }
}

} // namespace ganadores
