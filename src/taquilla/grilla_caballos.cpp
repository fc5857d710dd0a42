#include "taquilla/grilla_caballos.h"

#include "plataforma/decimal.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/boton_dibujo.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "taquilla/cupos.h"
#include "taquilla/selectores.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace taquilla::grilla {

namespace {

// Draws a border around a picture while a mouse button is down on it.
class Borde : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (auto *l = qobject_cast<QLabel *>(objeto)) {
            if (evento->type() == QEvent::MouseButtonPress)
                l->setFrameShape(QFrame::Box);
            else if (evento->type() == QEvent::MouseButtonRelease)
                l->setFrameShape(QFrame::NoFrame);
        }
        return false;
    }
};

} // namespace

Pulsable *clicYDobleClic(QWidget *control, QObject *contexto, std::function<void()> clic,
                         std::function<void()> dobleClic)
{
    auto *p = new Pulsable(control);
    p->setEsperarDobleClic(true);
    QObject::connect(p, &Pulsable::Click, contexto, std::move(clic));
    QObject::connect(p, &Pulsable::DblClick, contexto, std::move(dobleClic));
    return p;
}

QLabel *numeroCaballo(int i, QWidget *padre)
{
    QLabel *numero = etiquetaNombrada(nombreEnArreglo("Label_numero", i), QString::number(i + 1),
                                      padre);
    numero->setAlignment(Qt::AlignCenter);
    numero->setFixedWidth(twips(495));
    pintarFondo(numero, colorEstadoCaballo(0, QColor()));
    return numero;
}

QLabel *bandaRetirado(int i, QWidget *padre, const QColor &fondo)
{
    QLabel *eti = etiquetaNombrada(nombreEnArreglo("Text_ETI_RET", i),
                                   QStringLiteral("RETIRADO"), padre);
    pintarFondo(eti, fondo);
    colorTexto(eti, Qt::white);
    eti->setAlignment(Qt::AlignCenter);
    eti->hide();
    return eti;
}

std::function<int(int)> teclasColumna(const QList<TextBox *> *cajas, int i, int ultima,
                                      int (*filtro)(int))
{
    return [cajas, i, ultima, filtro](int tecla) {
        TextBox *caja = cajas->at(i);
        if (tecla == 13 && i < ultima)
            cajas->at(i + 1)->setFocus();
        else if (tecla == 8 && caja->text().isEmpty() && i > 0)
            cajas->at(i - 1)->setFocus();
        return filtro(tecla);
    };
}

QLabel *imagen(const QString &nombre, const QString &tooltip, const QString &nombreTema,
               QStyle::StandardPixmap propio, QWidget *padre, int lado)
{
    QLabel *l = imagenDibujo(nombre, tooltip, nombreTema, propio, padre, lado);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

void resaltarAlEnfocar(TextBox *caja)
{
    QObject::connect(caja, &TextBox::GotFocus, caja,
                     [caja] { pintarFondo(caja, colores::AmarilloClaro); });
}

void bordeAlPulsar(QLabel *imagen)
{
    imagen->setFrameShape(QFrame::NoFrame);
    imagen->installEventFilter(new Borde(imagen));
}

bool mostrarRetiro(TextBox *marca, QWidget *banda)
{
    if (marca->text().trimmed() == QLatin1String("1")) {
        banda->show();
        banda->raise();
        return true;
    }
    banda->hide();
    if (marca->text() != QLatin1String("0"))
        marca->setText(QStringLiteral("0"));
    return false;
}

void mostrarEstado(TextBox *estado, QWidget *numero)
{
    bool ok = false;
    const int e = estado->text().trimmed().toInt(&ok);
    if (ok)
        pintarFondo(numero, colorEstadoCaballo(e, numero->palette().color(QPalette::Window)));
}

QFrame *marcoPrincipal(QWidget *ventana, QHBoxLayout *&centrado)
{
    auto *raiz = new QVBoxLayout(ventana);
    raiz->setContentsMargins(0, 0, 0, 0);
    QFrame *principal = marcoNombrado(QStringLiteral("Frame_Principal"), ventana);
    centrado = new QHBoxLayout;
    centrado->addStretch(0);
    centrado->addWidget(principal);
    centrado->addStretch(1);
    raiz->addLayout(centrado);
    raiz->addStretch();
    return principal;
}

QHBoxLayout *lineaCarreraActual(QWidget *padre, QLabel *&Label_caa)
{
    auto *linea = new QHBoxLayout;
    linea->addWidget(etiquetaNombrada(QStringLiteral("Label_Carrera_Actual"),
                                      QStringLiteral("Carrera Actual:"), padre));
    Label_caa = etiquetaNombrada(QStringLiteral("Label_caa"), QString(), padre);
    linea->addWidget(Label_caa);
    linea->addStretch();
    return linea;
}

std::optional<Decimal> montoTecleado(const QString &texto, const QString &titulo)
{
    lectura::Rechazo rechazo = lectura::Rechazo::Ninguno;
    const std::optional<Decimal> v = valorDeCaja(texto, &rechazo);
    if (!v) {
        const QString por = rechazo == lectura::Rechazo::Negativo
                                ? QStringLiteral("EL VALOR NO PUEDE SER NEGATIVO")
                            : rechazo == lectura::Rechazo::Grande
                                ? QStringLiteral("EL VALOR ES DEMASIADO GRANDE")
                                : QStringLiteral("EL VALOR NO ES UN NUMERO VALIDO");
        dialogos::MsgBox(por, dialogos::Botones::Aceptar, titulo, dialogos::Icono::Critico);
    }
    return v;
}

} // namespace taquilla::grilla
