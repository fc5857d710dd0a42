#include "ganadores/frames_condicionados.h"

#include "core/calculos.h"
#include "core/lectura_numeros.h"
#include "core/sesion.h"
#include "ganadores/descargas.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "taquilla/admin_carreras.h"
#include "taquilla/selectores.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ganadores {

namespace {

using dialogos::Botones;
using dialogos::Icono;

odbc::Conexion &servidor()
{
    return Sesion::actual().servidor();
}

QLabel *rotulo(const char *texto, QWidget *padre)
{
    return new QLabel(QString::fromUtf8(texto), padre);
}

// A centre box that the screen fills when the user moves into it.
ComboBox *cajaCentro(const char *nombre, QWidget *padre, const CentrosMarco &centros)
{
    if (!nombre)
        return nullptr;
    auto *c = new ComboBox(QLatin1String(nombre), padre);
    if (centros.llenar)
        alEnfocar(c, [c, llenar = centros.llenar] { llenar(c); });
    return c;
}

QRect enPixeles(const QRect &r)
{
    return {twips(r.x()), twips(r.y()), twips(r.width()), twips(r.height())};
}

// The page's column of controls: its own, or a new one.
QVBoxLayout *columnaDe(QWidget *pagina)
{
    if (auto *capa = qobject_cast<QVBoxLayout *>(pagina->layout()))
        return capa;
    return new QVBoxLayout(pagina);
}

} // namespace

bool puedeEscribir(const QStringList &niveles)
{
    if (niveles.contains(Sesion::actual().Sesion_nivel))
        return true;
    dialogos::MsgBox(taquilla::administracion::textoSinAcceso(), Botones::Aceptar, QString(),
                     Icono::Critico);
    return false;
}

// Conditioned dividends.

Frame_Condicionados::Frame_Condicionados(QWidget *pagina, DisenoCondicionados diseno)
    : QObject(pagina), m_d(std::move(diseno))
{
    QVBoxLayout *capa = columnaDe(pagina);
    auto *registrar = nombrado<QGroupBox>(QStringLiteral("Frame_Registrar"),
                                          QString::fromUtf8(m_d.tituloRegistro), pagina);
    auto *g = new QGridLayout(registrar);
    centroRegistro = cajaCentro(m_d.centroRegistro, registrar, m_d.centros);
    carreraRegistro = taquilla::selectorCarreras(QLatin1String(m_d.carreraRegistro), registrar,
                                                 true);
    caballo = taquilla::selectorCaballos(QLatin1String(m_d.caballo), registrar, 20, false);
    Text1 = new TextBox(QStringLiteral("Text1"), registrar);
    Boton_Aceptar = new CommandButton(QStringLiteral("Boton_Aceptar"),
                                      m_d.aceptarConDibujo ? QString()
                                                           : QStringLiteral("Registrar"),
                                      registrar);
    Boton_Aceptar->setToolTip(QStringLiteral("GUARDAR EL CABALLO"));
    if (m_d.aceptarConDibujo)
        ponerDibujo(Boton_Aceptar, QStringLiteral("document-save"), QStyle::SP_DialogSaveButton);
    Command20 = new CommandButton(QStringLiteral("Command20"), QStringLiteral("Retirar"),
                                  registrar);
    Command20->setToolTip(QStringLiteral("COLOCAR BOLETO COMO RETIRADO"));
    QList<std::pair<const char *, QWidget *>> campos;
    if (centroRegistro)
        campos << std::pair<const char *, QWidget *>{m_d.rotuloCentro, centroRegistro};
    campos << std::pair<const char *, QWidget *>{"Carrera", carreraRegistro}
           << std::pair<const char *, QWidget *>{"Cab", caballo}
           << std::pair<const char *, QWidget *>{"Monto", Text1};
    int columna = 0;
    for (const auto &[texto, control] : campos) {
        g->addWidget(rotulo(texto, registrar), 0, columna);
        g->addWidget(control, 1, columna++);
    }
    g->addWidget(Boton_Aceptar, 1, columna++);
    g->addWidget(Command20, 1, columna);
    capa->addWidget(registrar);

    auto *busqueda = new QHBoxLayout;
    centroBusqueda = cajaCentro(m_d.centroBusqueda, pagina, m_d.centros);
    if (centroBusqueda) {
        centroBusqueda->setMinimumWidth(twips(2400));
        busqueda->addWidget(rotulo(m_d.rotuloCentro, pagina));
        busqueda->addWidget(centroBusqueda);
    }
    carreraBusqueda = taquilla::selectorCarreras(QLatin1String(m_d.carreraBusqueda), pagina, true);
    Command21 = new CommandButton(QStringLiteral("Command21"), QStringLiteral("Buscar"), pagina);
    busqueda->addWidget(rotulo(m_d.rotuloCarreraBusqueda, pagina));
    busqueda->addWidget(carreraBusqueda);
    busqueda->addWidget(Command21);
    busqueda->addStretch(1);
    capa->addLayout(busqueda);
    grilla = new GrillaDatos(QLatin1String(m_d.grilla), pagina);
    capa->addWidget(grilla, 1);

    connect(Boton_Aceptar, &QPushButton::clicked, this,
            &Frame_Condicionados::Boton_Aceptar_Click);
    connect(Command21, &QPushButton::clicked, this, &Frame_Condicionados::Command21_Click);
    connect(Command20, &QPushButton::clicked, this, &Frame_Condicionados::Command20_Click);
}

void Frame_Condicionados::Boton_Aceptar_Click()
{
    if (!puedeEscribir(m_d.nivelesQueActuan))
        return;
    ComboBox *caja = centroRegistro ? centroRegistro : centroBusqueda;
    try {
        const CentrosElegidos c = m_d.centros.elegir(caja ? caja->currentText() : QString(),
                                                     true);
        if (!c.valido)
            return;
        // Only a single centre registers: anything else is no centre.
        std::optional<QString> grupo;
        if (c.grupos && c.grupos->size() == 1)
            grupo = c.grupos->first();
        Condicionados(servidor())
            .registrar(grupo, m_d.fecha(),
                       taquilla::numeroElegido(carreraRegistro->currentText()).value_or(0),
                       taquilla::numeroElegido(caballo->currentText()).value_or(0),
                       Decimal::desdeTexto(Text1->text().trimmed()))
            .mostrar();
    } catch (const odbc::ErrorBD &) {
        // Nothing was written; the screen stays as it was.
    }
}

void Frame_Condicionados::Command21_Click()
{
    try {
        const CentrosElegidos c = m_d.centros.elegir(
            centroBusqueda ? centroBusqueda->currentText() : QString(), false);
        if (!c.valido)
            return;
        std::optional<int> carrera = taquilla::numeroElegido(carreraBusqueda->currentText());
        if (carrera == 0)
            carrera.reset();
        Condicionados condicionados(servidor());
        const odbc::Resultado r
            = c.grupos ? condicionados.buscar(m_d.fecha(), *c.grupos, carrera, m_d.orden)
                       : condicionados.buscar(m_d.fecha(), std::optional<QString>(), carrera,
                                              m_d.orden);
        QList<QStringList> filas;
        for (const auto &x : r.filas)
            filas.append({x[0].aTexto(), x[1].aTexto(), x[2].aTexto(), x[3].aTexto(),
                          x[4].aTexto(), regional::texto(x[5].aDecimal())});
        const Qt::Alignment centro = Qt::AlignCenter;
        grilla->llenar({{QString(), centro, 0},
                        {QStringLiteral(" Ch "), centro, 800},
                        {QString(), centro, 0},
                        {QStringLiteral(" Carrera "), centro, 800},
                        {QStringLiteral(" Caballo "), centro, 800},
                        {QStringLiteral(" Condicionado "), centro, 1200}},
                       std::move(filas));
    } catch (const odbc::ErrorBD &) {
        // The list keeps what it showed.
    }
}

void Frame_Condicionados::Command20_Click()
{
    const QModelIndex actual = grilla->currentIndex();
    if (!actual.isValid())
        return;
    if (!puedeEscribir(m_d.nivelesQueActuan))
        return;
    try {
        Condicionados(servidor()).retirar(grilla->celda(actual.row(), 0).toLongLong()).mostrar();
    } catch (const odbc::ErrorBD &) {
    }
}

// Lay-offs.

Frame_Descargas::Frame_Descargas(QFrame *marco, QWidget *abridor, QWidget *pagina,
                                 QDateEdit *fecha, DisenoDescargas diseno)
    : QObject(pagina), m_marco(marco), m_fecha(fecha), m_d(std::move(diseno))
{
    // Drawn over the page where it opens, at its size from the start.
    pintarFondo(marco, Qt::white);
    marco->setGeometry(enPixeles(m_d.geometria));
    auto *g = new QGridLayout(marco);
    g->addWidget(rotulo("DESCARGA POR LA VENDE PAGA", marco), 0, 0, 1, 2);
    QList<const char *> rotulos{"Caballo", m_d.rotuloMonto};
    if (m_d.carreraTecleada)
        rotulos.prepend("Carrera");
    for (int i = 0; i < rotulos.size(); ++i) {
        auto *t = new TextBox(nombreEnArreglo("Text_datos_VP", i), marco);
        pintarFondo(t, colores::AzulCielo);
        Text_datos_VP.append(t);
        g->addWidget(rotulo(rotulos[i], marco), i + 1, 0);
        g->addWidget(t, i + 1, 1);
        connect(t, &TextBox::GotFocus, this, [t] { pintarFondo(t, colores::AmarilloClaro); });
        connect(t, &TextBox::LostFocus, this, [t] { pintarFondo(t, colores::AzulCielo); });
    }
    if (m_d.carreraTecleada)
        carrera = Text_datos_VP.first();
    caballo = Text_datos_VP[Text_datos_VP.size() - 2];
    monto = Text_datos_VP.last();
    const int abajo = int(Text_datos_VP.size()) + 1;
    Boton_Descarga = new CommandButton(QStringLiteral("Boton_Descarga"),
                                       QStringLiteral("Registrar"), marco);
    cerrar = new CommandButton(QLatin1String(m_d.cerrar),
                               m_d.cerrarConTexto ? QStringLiteral("Cerrar") : QString(), marco);
    g->addWidget(Boton_Descarga, abajo, 0);
    g->addWidget(cerrar, abajo, 1);
    if (!m_d.cerrarConTexto) {
        ponerDibujo(cerrar, QStringLiteral("window-close"), QStyle::SP_DialogCloseButton);
        g->addWidget(rotulo("Cerrar", marco), abajo + 1, 1);
    }
    // The rows stand at the top of the frame.
    g->setRowStretch(abajo + 2, 1);
    // Enter goes on to the next box, from the last to "Registrar"; Backspace in an empty box
    // goes back to the one before.
    for (int i = 0; i < Text_datos_VP.size(); ++i) {
        TextBox *t = Text_datos_VP[i];
        QWidget *siguiente = i + 1 < Text_datos_VP.size()
                                 ? static_cast<QWidget *>(Text_datos_VP[i + 1])
                                 : static_cast<QWidget *>(Boton_Descarga);
        TextBox *anterior = i > 0 ? Text_datos_VP[i - 1] : nullptr;
        auto teclas = [t, siguiente, anterior](int tecla) {
            if (tecla == 13)
                siguiente->setFocus();
            else if (tecla == 8 && anterior && t->text().isEmpty())
                anterior->setFocus();
            return Solo_Numeros(tecla);
        };
        if (t == monto)
            t->setFiltroMonto(teclas, TextBox::avisoMonto(false));
        else
            t->setFiltro(teclas);
    }

    QVBoxLayout *capa = columnaDe(pagina);
    auto *busqueda = new QHBoxLayout;
    capa->removeWidget(fecha);
    busqueda->addWidget(rotulo("FECHA", pagina));
    busqueda->addWidget(fecha);
    centro = cajaCentro(m_d.centro, pagina, m_d.centros);
    if (centro) {
        centro->setMinimumWidth(twips(2400));
        busqueda->addWidget(rotulo("HIPICO", pagina));
        busqueda->addWidget(centro);
    }
    buscar = new CommandButton(QLatin1String(m_d.buscar), QStringLiteral("Buscar"), pagina);
    busqueda->addWidget(buscar);
    busqueda->addStretch(1);
    DataGrid3 = new GrillaDatos(QStringLiteral("DataGrid3"), pagina);
    auto *totales = new QGridLayout;
    const char *titulos[] = {"JUGADO", "PREMIOS", "SALDO"};
    for (int i = 0; i < 3; ++i) {
        QLabel *l = etiquetaNombrada(nombreEnArreglo("Label_Descargas", i), QString(), pagina);
        Label_Descargas.append(l);
        totales->addWidget(rotulo(titulos[i], pagina), 0, i);
        totales->addWidget(l, 1, i);
    }
    capa->insertLayout(0, busqueda);
    capa->insertWidget(1, DataGrid3, 1);
    capa->insertLayout(2, totales);
    // The list takes the room the page has.
    for (int i = 3; i < capa->count(); ++i) {
        if (capa->itemAt(i)->spacerItem())
            capa->setStretch(i, 0);
    }

    connect(new Pulsable(abridor), &Pulsable::Click, this, &Frame_Descargas::Image11_Click);
    connect(cerrar, &QPushButton::clicked, marco, &QWidget::hide);
    connect(Boton_Descarga, &QPushButton::clicked, this, &Frame_Descargas::Boton_Descarga_Click);
    connect(buscar, &QPushButton::clicked, this, &Frame_Descargas::buscar_Click);
}

void Frame_Descargas::Image11_Click()
{
    m_marco->setGeometry(enPixeles(m_d.geometria));
    m_marco->show();
    m_marco->raise();
    Text_datos_VP.first()->setFocus();
}

void Frame_Descargas::Boton_Descarga_Click()
{
    if (!puedeEscribir(m_d.nivelesQueActuan))
        return;
    const auto numero = [](TextBox *t) {
        return int(lectura::numeroInicial(t->text()).parteEntera());
    };
    const Descargas::Carrera elegida = carrera ? Descargas::Carrera::tecleada(numero(carrera))
                                               : Descargas::Carrera::actual();
    Descargas::Registro r;
    try {
        r = Descargas(servidor()).registrar(Sesion::actual().Sesion_grupo, numero(caballo),
                                            lectura::numeroInicial(monto->text()),
                                            reloj::hora(), elegida);
    } catch (const odbc::ErrorBD &) {
        return; // nothing was registered
    }
    r.aviso.mostrar();
    switch (r.foco) {
    case Descargas::Foco::Carrera:
        (carrera ? carrera : caballo)->setFocus();
        break;
    case Descargas::Foco::Caballo:
        caballo->setFocus();
        break;
    case Descargas::Foco::Monto:
        monto->setFocus();
        break;
    case Descargas::Foco::Ninguno:
        if (r.aviso.hecho) {
            for (TextBox *t : Text_datos_VP)
                t->clear();
            if (m_d.focoTrasRegistro == DisenoDescargas::Foco::Cerrar)
                cerrar->setFocus();
            else
                Text_datos_VP.first()->setFocus();
        }
        break;
    }
}

void Frame_Descargas::buscar_Click()
{
    Sesion &s = Sesion::actual();
    try {
        const CentrosElegidos c = m_d.centros.elegir(centro ? centro->currentText() : QString(),
                                                     false);
        if (!c.valido)
            return;
        s.Abrir_Configuracion();
        const Decimal valor = s.rs_configuracion.eof()
                                  ? Decimal(0)
                                  : s.rs_configuracion[QStringLiteral("valor_ganador")].aDecimal();
        const QDate fecha = m_fecha->date();
        Descargas d(servidor());
        // A list of centres names one centre here; an empty list names none.
        const bool ninguno = c.grupos && c.grupos->isEmpty();
        odbc::Resultado r;
        if (!ninguno)
            r = d.buscar(fecha, c.grupos ? std::optional<QString>(c.grupos->first())
                                         : std::nullopt);
        QList<QStringList> filas;
        for (const auto &x : r.filas)
            filas.append({x[0].aTexto(), x[1].aTexto(), x[2].aTexto(), x[3].aTexto(),
                          regional::texto(x[4].aDecimal()), regional::texto(x[5].aDecimal()),
                          x[6].aTexto(), regional::hora(x[7].aHora())});
        DataGrid3->llenar(QList<GrillaDatos::Columna>(m_d.columnas.begin(), m_d.columnas.end()),
                          std::move(filas));
        TotalesDescargas t;
        if (!m_d.totalesDelElegido)
            t = d.totales(fecha, s.Sesion_grupo, valor);
        else if (c.grupos && !ninguno)
            t = d.totales(fecha, c.grupos->first(), valor);
        const Decimal valores[] = {t.jugado, t.premios, t.saldo()};
        for (int i = 0; i < 3; ++i)
            Label_Descargas[i]->setText(regional::moneda(valores[i]));
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), Icono::Critico);
    }
}

} // namespace ganadores
