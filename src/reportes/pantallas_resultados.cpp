#include "reportes/pantallas_resultados.h"

#include "core/sesion.h"
#include "taquilla/selectores.h"
#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace reportes {

namespace {

const QString kTodos = QStringLiteral("TODOS");
const QString kSocio = QStringLiteral("Socio");
const QString kFechaPosterior =
    QStringLiteral(" La fecha debe ser menor ó igual a las ventas registradas");

// The user's own centre.
Alcance propio()
{
    return {Alcance::Tipo::Centro, Sesion::actual().Sesion_grupo};
}

} // namespace

void ProcesoCarreras::construir(PantallaReporte &pantalla)
{
    if (!m_ajustes.rango)
        return;
    m_frame = marcoNombrado(QStringLiteral("Frame_Carreras"), pantalla.Frame_principal());
    auto *capa = new QGridLayout(m_frame);
    const auto carrera = [&](const char *nombre, const char *etiqueta, const QString &texto,
                             const QString &ayuda, int columna) {
        ComboBox *c = taquilla::selectorCarreras(QString::fromLatin1(nombre), m_frame, true);
        c->setToolTip(ayuda);
        capa->addWidget(etiquetaNombrada(QString::fromLatin1(etiqueta), texto, m_frame), 0,
                        columna);
        capa->addWidget(c, 1, columna);
        return c;
    };
    m_inicial = carrera("Combo1", "Label_C(1)", QStringLiteral("C INICIAL."),
                        QStringLiteral("CARRERA INICIAL"), 0);
    m_final = carrera("Combo2", "Label1(13)", QStringLiteral("C. FINAL"),
                      QStringLiteral("CARRERA FINAL"), 1);
    QGridLayout *principal = pantalla.capaPrincipal();
    principal->addWidget(m_frame, principal->rowCount(), 0, 1, 2);
    m_frame->setVisible(false);

    // Click: the range frame follows "TODOS" (the frame shows Command3 with it); typing shows
    // the range frame alone while the text is "TODOS".
    QComboBox *lista = pantalla.lista();
    QObject::connect(lista, &QComboBox::activated, m_frame,
                     [this, lista] { m_frame->setVisible(lista->currentText() == kTodos); });
    QObject::connect(lista->lineEdit(), &QLineEdit::textEdited, m_frame,
                     [this](const QString &t) { m_frame->setVisible(t == kTodos); });
}

void ProcesoCarreras::alCargar(PantallaReporte &)
{
    if (!m_ajustes.rango)
        return;
    Sesion &s = Sesion::actual();
    if (!s.rs_configuracion.abierto() || s.rs_configuracion.eof())
        s.Conectar_Servidor();
    s.Abrir_Configuracion();
    if (s.Sesion_nivel == kSocio)
        m_frame->setVisible(true);
}

std::optional<QPair<QString, QString>> ProcesoCarreras::rango() const
{
    if (!m_inicial || m_inicial->currentText().isEmpty() || m_final->currentText().isEmpty())
        return std::nullopt;
    return QPair{m_inicial->currentText(), m_final->currentText()};
}

Corrida ProcesoCarreras::procesar(PantallaReporte &pantalla, const QString &boton)
{
    pantalla.setTipoReporte(0);
    if (m_ajustes.renuevaConexion) {
        Sesion &s = Sesion::actual();
        if (!s.Grupo_conx_tf.isEmpty()) {
            if (s.Conexion_Servidor)
                s.Conexion_Servidor->cerrar();
            s.Conectar_Servidor();
            s.Abrir_Configuracion();
            s.Abrir_Grupos();
        }
    }
    pantalla.vaciarTabla();
    if (m_ajustes.renuevaConexion)
        Sesion::actual().Abrir_Configuracion();
    return m_ajustes.rango && boton == pantalla.ajustes().boton2 ? porSubgrupo(pantalla)
                                                                  : porCentro(pantalla);
}

Corrida ProcesoCarreras::porCentro(PantallaReporte &pantalla)
{
    const Sesion &s = Sesion::actual();
    const Operacion o = operacionActual(m_ajustes.fuentes);
    PedidoCarreras p;
    p.fuentes = m_ajustes.fuentes;
    p.dia = pantalla.desde();
    p.operacion = o.fecha;
    p.valorUnidad = o.valorUnidad;
    p.fecha = regional::fechaPapel(p.dia);
    if (m_ajustes.reduccion)
        p.reduccion = reduccionDeSesion();

    const QString texto = pantalla.textoLista();
    const LecturaLista l = leerLista(texto, m_ajustes.niveles);
    if (l.propio || (!m_ajustes.rango && texto.isEmpty())) {
        p.alcance = propio();
    } else if (l.centro) {
        p.alcance = {Alcance::Tipo::Centro, l.centro->grupo};
    } else if (!m_ajustes.rango) {
        // "TODOS": every centre the level reaches, each under its own name.
        if (l.todos)
            p.alcance = alcanceDelNivel();
    } else {
        // Summed per race over the scope, under its name (every centre, or the Socio's
        // subgroup): the chosen "TODOS" takes a race range
        // over every centre; no centre ("Socio" with "TODOS", a name that is none) every race
        // of the level's reach.
        p.porCentro = false;
        p.etiqueta = s.Sesion_nivel == kSocio ? s.Sesion_subgrupo_nombre : encabezadoTodos();
        p.alcance = alcanceDelNivel();
        if (l.todos && s.Sesion_nivel != kSocio) {
            p.rango = rango();
            if (!p.rango)
                return Corrida::rechazada(QStringLiteral("DEBE INGRESAR EL RANGO DE LAS CARRRERAS"),
                                          QStringLiteral("VERFICACION DE DATOS"));
        }
    }
    if (p.dia > p.operacion)
        return Corrida::rechazada(kFechaPosterior);

    const std::vector<FilaCarrera> filas = ResultadosCarreras::leer(s.servidor(), p, Centros::deLaSesion());
    ResultadosCarreras::preparar(PantallaReporte::local(), filas);
    return {int(filas.size()), {}, {}};
}

Corrida ProcesoCarreras::porSubgrupo(PantallaReporte &pantalla)
{
    const Sesion &s = Sesion::actual();
    PedidoCarreras p;
    p.rango = rango();
    if (!p.rango)
        return Corrida::rechazada(QStringLiteral("DEBE INGRESAR EL RANGO DE LAS CARRRERAS"),
                                  QStringLiteral("VERFICACION DE DATOS"));
    const Operacion o = operacionActual(m_ajustes.fuentes);
    p.fuentes = m_ajustes.fuentes;
    p.dia = pantalla.desde();
    p.operacion = o.fecha;
    p.valorUnidad = o.valorUnidad;
    p.fecha = regional::fechaServidor(p.dia);
    p.cobrosTotales = true;
    // Each centre of the level's reach under its own name; a day after the operating date
    // reads nothing.
    p.alcance = m_ajustes.niveles.contains(s.Sesion_nivel) ? alcanceDelNivel() : propio();

    const std::vector<FilaCarrera> filas =
        ResultadosCarreras::leer(s.servidor(), p, Centros::deLaSesion());
    ResultadosCarreras::preparar(PantallaReporte::local(), filas);
    if (!filas.empty())
        pantalla.setTipoReporte(1);
    return {int(filas.size()), {}, {}};
}

PedidoCuadre ProcesoCuadre::pedido(const PantallaReporte &pantalla,
                                   const Operacion &operacion) const
{
    PedidoCuadre p;
    p.fuentes = m_ajustes.fuentes;
    p.desde = pantalla.desde();
    p.hasta = pantalla.hasta();
    p.operacion = operacion.fecha;
    p.valorUnidad = operacion.valorUnidad;
    if (m_ajustes.reduccion)
        p.reduccion = reduccionDeSesion();
    const LecturaLista l = leerLista(pantalla.textoLista(), m_ajustes.niveles);
    if (l.propio)
        p.alcance = propio();
    else if (l.todos)
        p.alcance = alcanceDelNivel();
    else if (l.centro)
        p.alcance = {Alcance::Tipo::Centro, l.centro->grupo};
    return p;
}

Corrida ProcesoCuadre::procesar(PantallaReporte &pantalla, const QString &)
{
    pantalla.vaciarTabla();
    const PedidoCuadre p = pedido(pantalla, operacionActual(m_ajustes.fuentes));
    if (p.desde > p.operacion)
        return Corrida::rechazada(kFechaPosterior);
    const std::vector<FilaTaquilla> filas =
        CuadreTaquillas::leer(Sesion::actual().servidor(), p, Centros::deLaSesion());
    CuadreTaquillas::preparar(PantallaReporte::local(), filas);
    return {int(filas.size()), {}, {}};
}

void registrarProcesosResultados()
{
    const QStringList niveles = {QStringLiteral("Administrador Oculto"),
                                 QStringLiteral("Administrador"), QStringLiteral("Supervisor"),
                                 kSocio};
    QStringList nivelesTF = niveles;
    nivelesTF << QStringLiteral("AdminTF");

    AjustesCarreras carrerasWin{BoletosApuesta::ganadores(), niveles, true, true, false};
    AjustesCarreras carrerasTF{BoletosApuesta::tablaFija(), nivelesTF, false, false, true};
    registrarProceso(QStringLiteral("Form_ResultadosCarreras_WIN"),
                     [carrerasWin] { return std::make_unique<ProcesoCarreras>(carrerasWin); });
    registrarProceso(QStringLiteral("Form_ResultadosCarreras_TF"),
                     [carrerasTF] { return std::make_unique<ProcesoCarreras>(carrerasTF); });

    const AjustesCuadre cuadreWin{BoletosApuesta::ganadores(), niveles, true};
    const AjustesCuadre cuadreTF{BoletosApuesta::tablaFija(), nivelesTF, false};
    for (const char *nombre : {"Form_RPT_CuadreTaqWIn", "Form_RPt_TaqS"}) {
        registrarProceso(QString::fromLatin1(nombre),
                         [cuadreWin] { return std::make_unique<ProcesoCuadre>(cuadreWin); });
    }
    registrarProceso(QStringLiteral("Form_RPT_CuadreTaqTF"),
                     [cuadreTF] { return std::make_unique<ProcesoCuadre>(cuadreTF); });
}

} // namespace reportes
