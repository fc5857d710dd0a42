/*
 * Builds the till balance tab of a manager screen, computes the balance on request and prints what
 * the list shows. The constructor adds its controls to a frame the console already owns, and the
 * initial race is read from the console's own chooser. Procesar clears the list, reads the
 * configuration row, queries the tills for one group and a range of races, then writes one row a
 * till and a total. Printing takes its rows from the list and its heading from the centre and
 * races saved by the last successful run, so it does not query again.
 */
#include "gerencia/cuadre_gerencia.h"

#include "core/impresion.h"
#include "core/sesion.h"
#include "gerencia/consola_gerencia.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/listview.h"
#include "taquilla/cuadre.h"
#include "taquilla/selectores.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace gerencia {

namespace {

using dialogos::Botones;
using dialogos::Icono;

// The order must match the five money columns declared for ListView2 after TAQUILLA, since callers
// put the row's name in front and append this list as it is.
QStringList importes(const taquilla::TotalesTaquilla &t)
{
    return {regional::moneda(t.venta), regional::moneda(t.pagado), regional::moneda(t.porPagar),
            regional::moneda(t.saldo()), regional::moneda(t.caja())};
}

} // namespace

// The console must have created Frame8 before this runs: the frame is used at once, without a null
// check.
CuadreGerencia::CuadreGerencia(ConsolaGerencia *w, Variante variante)
    : QObject(w), m_w(w), m_variante(variante)
{
    QWidget *f = w->marco(QStringLiteral("Frame8"));
    auto *capa = qobject_cast<QVBoxLayout *>(f->layout());
    // The race chooser already on the tab becomes the start of a range once Combo_Carreras3 is
    // added, so its label changes to match.
    if (QLabel *inicial = f->findChild<QLabel *>(QStringLiteral("Label1(2)")))
        inicial->setText(QStringLiteral("Car. Inicial"));

    auto *fila = new QHBoxLayout;
    // Combo_Hipico is created for the Mesa variant alone, so code that touches it has to stay
    // behind the same variant check.
    if (m_variante == Variante::Mesa) {
        fila->addWidget(new QLabel(QStringLiteral("HIPICO"), f));
        Combo_Hipico = new ComboBox(QStringLiteral("Combo_Hipico"), f);
        Combo_Hipico->setMinimumWidth(twips(2400));
        fila->addWidget(Combo_Hipico);
        alEnfocar(Combo_Hipico, [this] { Combo_Hipico_GotFocus(); });
    }
    fila->addWidget(new QLabel(QStringLiteral("Car. Final"), f));
    // The same list as the initial race: "TODAS", "01" to "16", "00", "201" to "216".
    Combo_Carreras3 = taquilla::selectorCarreras(QStringLiteral("Combo_Carreras3"), f, true);
    fila->addWidget(Combo_Carreras3);
    Command3 = new CommandButton(QStringLiteral("Command3"), QStringLiteral("Procesar"), f);
    fila->addWidget(Command3);
    Image8 = etiquetaNombrada(QStringLiteral("Image8"), QString(), f);
    Image8->setToolTip(QStringLiteral("IMPRIMIR RESUMEN DEL DIA"));
    ponerDibujo(Image8, QStringLiteral("document-print"), QStyle::SP_FileIcon);
    // A QLabel has no clicked signal, so presses reach this object through the event filter.
    Image8->installEventFilter(this);
    fila->addWidget(Image8);
    fila->addStretch(1);

    ListView2 = new ListView(QStringLiteral("ListView2"), f);
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    ListView2->ponerColumnas({{QStringLiteral("TAQUILLA"), 1800, Qt::AlignLeft},
                              {QStringLiteral("VENTA"), 1900, derecha},
                              {QStringLiteral("PREMIOS"), 1900, derecha},
                              {QStringLiteral("POR PAGAR"), 1900, derecha},
                              {QStringLiteral("SALDO"), 1900, derecha},
                              {QStringLiteral("MONTO CAJA"), 1900, derecha}});
    // takeAt hands over ownership of the item, hence the delete. Left in place, the closing
    // stretch would stay above the new row and push it away from the current race's row.
    if (capa) {
        // Below the current race's row, in place of the stretch that closed the tab.
        if (capa->count() > 0 && capa->itemAt(capa->count() - 1)->spacerItem())
            delete capa->takeAt(capa->count() - 1);
        capa->addLayout(fila);
        capa->addWidget(ListView2, 1);
    }
    connect(Command3, &QPushButton::clicked, this, &CuadreGerencia::Command3_Click);
}

bool CuadreGerencia::eventFilter(QObject *objeto, QEvent *evento)
{
    // The picture looks pressed while held and prints when let go.
    if (objeto == Image8) {
        if (evento->type() == QEvent::MouseButtonPress) {
            Image8->setFrameShape(QFrame::Box);
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            Image8->setFrameShape(QFrame::NoFrame);
            // Qt sends the release to the label that took the press even when the pointer has left
            // it. Dragging off before letting go therefore restores the flat look and cancels the
            // print.
            if (Image8->rect().contains(static_cast<QMouseEvent *>(evento)->position().toPoint()))
                Image8_Click();
        }
    }
    return QObject::eventFilter(objeto, evento);
}

void CuadreGerencia::Image8_Click()
{
    const QString titulo = QStringLiteral("IMPRIMIR RESUMEN DEL DIA");
    // A processed list holds at least the blank, dashed and total rows, even with no tills, so
    // zero rows means that no run has succeeded since the last clearing.
    if (ListView2->filas() == 0) {
        dialogos::MsgBox(QStringLiteral("No hay cuadre que imprimir: presione Procesar para "
                                        "hacer el cuadre de caja y luego imprímalo."),
                         Botones::Aceptar, titulo, Icono::Exclamacion);
        return;
    }
    if (!CanalImpresion::actual().activa()) {
        avisarImpresionApagada(QStringLiteral("el cuadre de caja no se imprimió."));
        return;
    }
    // What the list shows, one line a window, below the centre, the date and the races it
    // was made for (the boxes may have changed since).
    QStringList lineas{QStringLiteral("CUADRE DE CAJA"),
                       QStringLiteral("CENTRO: ") + m_centro,
                       QStringLiteral("IMPRESO: ") + regional::fechaPapel(reloj::hoy()) + u' '
                           + regional::hora(reloj::hora()),
                       QStringLiteral("CARRERAS: ") + m_carreras};
    QStringList titulos;
    for (int c = 0; c < ListView2->columnCount(); ++c)
        titulos << ListView2->headerItem()->text(c);
    for (int f = 0; f < ListView2->filas(); ++f) {
        const QStringList fila = ListView2->fila(f);
        // Drops the blank and dashed separators, which have text in the first column at most. The
        // total row passes because its amounts are filled.
        if (fila.size() < 2 || fila.mid(1).join(QString()).isEmpty())
            continue;
        lineas << QString();
        // Each cell becomes a line under its column's heading, so the total row starts as
        // "TAQUILLA: Total:" followed by "VENTA: " and its amount.
        for (int c = 0; c < fila.size() && c < titulos.size(); ++c)
            lineas << titulos.at(c) + QStringLiteral(": ") + fila.at(c);
    }
    // Both builders capture the local lines by reference, so they must run before this method
    // returns. The raw one feeds and cuts the paper itself; the graphic one takes the whole text
    // joined with line breaks.
    avisarSiNoSeImprimio(imprimirSegunCanal(
                             [&] {
                                 ImpresoCrudo p;
                                 for (const QString &l : std::as_const(lineas))
                                     p.linea(l);
                                 p.avance().corte();
                                 return p;
                             },
                             [&] {
                                 ImpresoGrafico p;
                                 p.linea(lineas.join(QStringLiteral("\r\n")));
                                 return p;
                             }),
                         QStringLiteral("EL CUADRE DE CAJA NO SE PUDO IMPRIMIR"));
}

void CuadreGerencia::Limpiar_ListView2()
{
    ListView2->limpiar();
}

void CuadreGerencia::Combo_Hipico_GotFocus()
{
    try {
        // The names are fetched before the box is cleared, so a database error leaves the old
        // entries in place.
        const QStringList nombres
            = m_w->monitor().alcance().nombresCentros(Sesion::actual().servidor());
        Combo_Hipico->clear();
        Combo_Hipico->addItems(nombres);
        // Gaining focus also drops the previous choice; until a centre is picked again,
        // Command3_Click stops at its empty check.
        Combo_Hipico->setCurrentIndex(-1);
        Combo_Hipico->setEditText(QString());
    } catch (const odbc::ErrorBD &) {
        // The list stays as it was.
    }
}

void CuadreGerencia::Command3_Click()
{
    // Clearing comes first so that every early return leaves an empty list, which Image8_Click
    // refuses to print, rather than an older balance beside new selections.
    Limpiar_ListView2();
    Sesion &s = Sesion::actual();
    std::optional<QString> grupo = s.Sesion_grupo;
    QString centro = s.Sesion_ch;
    const QString carreras = m_w->Combo_Carreras2->currentText() + QStringLiteral(" A ")
                             + Combo_Carreras3->currentText();
    if (m_variante == Variante::Mesa) {
        centro = Combo_Hipico->currentText();
        if (centro.isEmpty() || centro == QLatin1String("TODOS")) {
            dialogos::MsgBox(QString::fromUtf8("Debe Seleccionar un Hípico"), Botones::Aceptar,
                             QString::fromUtf8("Verificación de Datos"), Icono::Critico);
            return;
        }
    }
    QList<taquilla::CajaTaquilla> cajas;
    try {
        odbc::Conexion &cn = s.servidor();
        s.Abrir_Configuracion();
        auto &rc = s.rs_configuracion;
        // Throwing here sends a missing configuration row down the same path as a failed query:
        // one message and an empty list.
        if (rc.eof())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        // The balance is for the configured operating date, which can differ from the clock's date
        // printed as IMPRESO.
        const QDate fecha = rc[QStringLiteral("fecha")].aFecha();
        const Decimal valor = rc[QStringLiteral("valor_ganador")].aDecimal();
        // Replaces the session's group with that of the chosen centre. If no group results, the
        // query is skipped and the list shows just the separators and a total over no tills.
        if (m_variante == Variante::Mesa)
            grupo = m_w->monitor().alcance().centroElegido(cn, Combo_Hipico->currentText());
        const auto rango = taquilla::RangoCarreras::de(m_w->Combo_Carreras2->currentText(),
                                                       Combo_Carreras3->currentText());
        if (grupo)
            cajas = taquilla::CuadreTaquilla::porTaquilla(cn, *grupo, fecha, valor, rango);
    } catch (const odbc::ErrorBD &) {
        dialogos::MsgBox(QStringLiteral("INTENTE NUEVAMENTE "), Botones::Aceptar,
                         QStringLiteral("ADMINISTRACION DEL SISTEMA"), Icono::Critico);
        return;
    }
    // Saved only once the query has succeeded, so the printed heading always describes the rows in
    // the list. With "01" and "05" chosen, the races read "01 A 05".
    m_centro = centro;
    m_carreras = carreras;
    for (const taquilla::CajaTaquilla &c : cajas)
        ListView2->agregar(QStringList{c.taquilla} + importes(c.totales));
    // These two rows fill the first column alone; Image8_Click relies on that to leave them off
    // the paper.
    ListView2->agregar({QString()}, QStringLiteral("Space"));
    ListView2->agregar({QString(18, u'-')}, QStringLiteral("Line"));
    // The returned row index is kept to paint the "Total:" cell red.
    const int total = ListView2->agregar(
        QStringList{QStringLiteral("Total:")} + importes(taquilla::CuadreTaquilla::suma(cajas)),
        QStringLiteral("Total"));
    ListView2->colorCelda(total, 0, colores::Rojo);
}

} // namespace gerencia
