/*
 * Builds the controls of a dividend rule-set editor and works them. construirEditor lays out band
 * rows, covers, tabs and lists in twips and names the input controls; EditorReglas then finds them
 * by those names, so they must exist before it is constructed. Data goes from rule set to texts to
 * controls in mostrar, and comes back as plain, unchecked texts in textos. Both halves share the
 * box numbering: 0 to 14 are the bands' limits and values, 15 to 19 their dead heats, 20 the
 * general one and 21 to 44 the small-field tabs.
 */
#include "core/editor_reglas.h"

#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/diseno.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace dividendos {

namespace {

// findChild searches the whole subtree, so boxes inside the band 1 frame or a tab page are found
// too. A control with the right name but another type does not match.
template<typename T>
T *hijo(QWidget *pantalla, const QString &nombre)
{
    T *w = pantalla->findChild<T *>(nombre);
    Q_ASSERT_X(w, "EditorReglas", qPrintable(nombre));
    return w;
}

} // namespace

EditorReglas::EditorReglas(QWidget *pantalla, const Diseno &diseno)
    : QObject(pantalla), m_filas(diseno.filas)
{
    for (int i = 0; i < TextosReglas::Cajas; ++i)
        m_cajas[size_t(i)] = hijo<QLineEdit>(pantalla, nombreCaja(i));
    for (int i = 0; i < 12; ++i)
        m_tipos[size_t(i)] = hijo<QComboBox>(pantalla, nombreTipo(i));
    m_empate = hijo<QComboBox>(pantalla, QStringLiteral("ComboEmpateMin"));
    m_rangos = hijo<QComboBox>(pantalla, QStringLiteral("Combo_Rangos"));
    m_tope = hijo<QLineEdit>(pantalla, QStringLiteral("Text_topefavorito"));
    m_cupo = hijo<QLineEdit>(pantalla, diseno.cupo);
    m_banda1 = hijo<QFrame>(pantalla, QStringLiteral("Frame_2rangos"));
    for (int i = 1; i <= 3; ++i)
        m_tapas << hijo<QWidget>(pantalla, QStringLiteral("Picture%1").arg(i));

    // A pick from the list can run rangosCambiados twice, once for the changed text and once for
    // activated; the second run gives the same result. Without rangosAlTeclear, the setEditText in
    // mostrar does not reach the handler.
    if (diseno.rangosAlTeclear)
        connect(m_rangos, &QComboBox::editTextChanged, this, &EditorReglas::rangosCambiados);
    connect(m_rangos, &QComboBox::activated, this, &EditorReglas::rangosCambiados);
    connect(m_empate, &QComboBox::editTextChanged, this, &EditorReglas::empateCambiado);
    if (diseno.avisarOpcion)
        connect(m_empate, &QComboBox::activated, this, &EditorReglas::empateElegido);
}

void EditorReglas::mostrar(const ReglasDividendo &r, bool conCupo)
{
    const TextosReglas t = dividendos::textos(r);
    // Called directly because the count's signal may not come: setEditText with an unchanged text
    // emits nothing, and typing may not be connected.
    mostrarBandas(r.rangos);
    for (size_t i = 0; i < m_tipos.size(); ++i)
        m_tipos[i]->setEditText(t.tipos[i]);
    m_empate->setEditText(t.empatemin);
    // This can fire rangosCambiados, which writes "0" into the boxes of dropped bands. The boxes
    // are therefore filled afterwards; filled earlier, they would lose the set's values.
    m_rangos->setEditText(t.rangos);
    for (size_t i = 0; i < m_cajas.size(); ++i)
        m_cajas[i]->setText(t.cajas[i]);
    m_tope->setText(t.topefavorito);
    if (conCupo)
        m_cupo->setText(t.cupo);
}

TextosReglas EditorReglas::textos() const
{
    TextosReglas t;
    for (size_t i = 0; i < m_cajas.size(); ++i)
        t.cajas[i] = m_cajas[i]->text();
    for (size_t i = 0; i < m_tipos.size(); ++i)
        t.tipos[i] = m_tipos[i]->currentText();
    t.empatemin = m_empate->currentText();
    t.rangos = m_rangos->currentText();
    t.topefavorito = m_tope->text();
    t.cupo = m_cupo->text();
    return t;
}

void EditorReglas::mostrarBandas(int bandas)
{
    // Two bands give 3 covers, on the first three rows, and band 1 moves to the fourth, just above
    // band 5. Four bands give 1 cover and band 1 on the second row. With 0 covers band 1 returns
    // to its own row.
    const int cubiertas = (bandas >= 2 && bandas <= 4) ? 5 - bandas : 0;
    for (int i = 0; i < m_tapas.size(); ++i)
        m_tapas[i]->setVisible(i < cubiertas);
    // x() is already in pixels, while the stored row tops are twips.
    m_banda1->move(m_banda1->x(), twips(m_filas[size_t(cubiertas)]));
    m_banda1->raise();
}

void EditorReglas::rangosCambiados()
{
    bool numero = false;
    // Empty or non-numeric text leaves numero false and counts as 0, which uncovers all five rows
    // and clears no box.
    const int bandas = m_rangos->currentText().trimmed().toInt(&numero);
    mostrarBandas(numero ? bandas : 0);
    // Bands 2, then 3, then 4 drop out: their lower, upper and value boxes (3 to 11).
    const int hasta = (numero && bandas >= 2 && bandas <= 4) ? 3 * (6 - bandas) - 1 : -1;
    // For 3 bands hasta is 3 * 3 - 1 = 8, so boxes 3 to 8 (bands 2 and 3) are cleared. Bands 1 and
    // 5 are not touched, and dropped bands keep their kinds and dead heats.
    for (int i = 3; i <= hasta; ++i)
        m_cajas[size_t(i)]->setText(QStringLiteral("0"));
}

void EditorReglas::empateCambiado()
{
    // The position in the list decides, so the per-band option must stay first in listaEmpates. A
    // half-typed text gives -1 and leaves the boxes as they were.
    const qsizetype opcion = listaEmpates().indexOf(m_empate->currentText());
    if (opcion < 0)
        return;
    const bool porBanda = opcion == 0;
    for (int i = 15; i <= 19; ++i)
        m_cajas[size_t(i)]->setEnabled(porBanda);
    m_cajas[20]->setEnabled(!porBanda);
}

void EditorReglas::empateElegido()
{
    // Picking the option already shown changes no text, so the boxes' state is applied here as
    // well.
    if (listaEmpates().contains(m_empate->currentText())) {
        empateCambiado();
        return;
    }
    dialogos::MsgBox(QString::fromUtf8(OpcionEmpateIncorrecta), dialogos::Botones::Aceptar,
                     QString::fromUtf8(TituloOpcionEmpate), dialogos::Icono::Critico);
}

namespace {

constexpr int kAlto = 330;  // a box's height
constexpr int kAncho = 780; // a number box's width
constexpr int kAnchoTipo = 1200;

void ponerTwips(QWidget *w, int x, int y, int ancho, int alto = kAlto)
{
    w->setGeometry(twips(x), twips(y), twips(ancho), twips(alto));
}

QLabel *rotulo(const QString &texto, QWidget *padre, int x, int y)
{
    auto *l = new QLabel(texto, padre);
    // Sized here because callers use the label's width or height to place it beside or above a
    // control.
    l->adjustSize();
    l->move(twips(x), twips(y));
    return l;
}

QComboBox *lista(const QString &nombre, const QStringList &elementos, QWidget *padre)
{
    auto *c = new QComboBox(padre);
    c->setObjectName(nombre);
    c->setEditable(true);
    // Text typed by the user is not added to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(elementos);
    // addItems selects the first element of an empty list; this undoes it.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    return c;
}

TextBox *caja(int i, QWidget *padre, int x, int y, int ancho = kAncho)
{
    auto *t = new TextBox(nombreCaja(i), padre);
    ponerTwips(t, x, y, ancho);
    return t;
}

// A band row at (x, y) of `padre`: two limits one above the other, the value, the kind (band
// 5 shows "+ Casa" in its place) with its caption under it, and the band's dead heat.
void filaBanda(QWidget *padre, int banda, int x, int y)
{
    // Band 3 has base 6: limits in boxes 6 and 7, value in 8, dead heat in 17 and kind list 2.
    const int base = 3 * (banda - 1);
    caja(base, padre, x, y);
    caja(base + 1, padre, x, y + 360);
    caja(base + 2, padre, x + 840, y + 120);
    caja(14 + banda, padre, x + 3000, y + 120);
    if (banda <= 4) {
        ponerTwips(lista(nombreTipo(banda - 1), listaTipos(), padre), x + 1680, y + 120,
                   kAnchoTipo);
        rotulo(QStringLiteral("Tipo de Div."), padre, x + 1680, y + 120 + kAlto);
    } else {
        rotulo(QStringLiteral("+ Casa"), padre, x + 1800, y + 150);
    }
}

} // namespace

QLabel *rotuloEncima(const QString &texto, QWidget *padre, QPoint en)
{
    QLabel *l = rotulo(texto, padre, en.x(), en.y());
    // Works in pixels: the caption's own height plus one lifts it clear of the control.
    l->move(l->x(), l->y() - l->height() - 1);
    return l;
}

EditorReglas *construirEditor(QWidget *pagina, const DisenoControles &d,
                              const EditorReglas::Diseno &opciones)
{
    rotulo(QStringLiteral("Empate"), pagina, d.izquierda + 3000, d.filas[0] - 240);
    // Band 1 has its own frame so that mostrarBandas can move the whole row at once; its controls
    // are placed from (0, 0) inside it.
    auto *banda1 = new QFrame(pagina);
    banda1->setObjectName(QStringLiteral("Frame_2rangos"));
    banda1->setAutoFillBackground(true);
    ponerTwips(banda1, d.izquierda, d.filas[0], 3855, 735);
    filaBanda(banda1, 1, 0, 0);
    for (int banda = 2; banda <= 5; ++banda)
        filaBanda(pagina, banda, d.izquierda, d.filas[size_t(banda - 1)]);
    // The covers hide the rows of the bands out of use.
    for (int i = 1; i <= 3; ++i) {
        // Created after the rows, the covers stack above them. Each starts 120 to the left and is
        // 3900 wide, so it ends at izquierda + 3780, the right edge of the dead-heat boxes (3000 +
        // 780).
        auto *tapa = new QFrame(pagina);
        tapa->setObjectName(QStringLiteral("Picture%1").arg(i));
        tapa->setAutoFillBackground(true);
        ponerTwips(tapa, d.izquierda - 120, d.filas[size_t(i - 1)], 3900, 800);
        tapa->hide();
    }
    // The frame was made first and would otherwise lie under the later rows and covers.
    banda1->raise();

    QComboBox *rangos = lista(QStringLiteral("Combo_Rangos"), listaRangos(), pagina);
    ponerTwips(rangos, d.rangos.x(), d.rangos.y(), 900);
    QLabel *r = rotulo(QStringLiteral("Rangos"), pagina, d.rangos.x(), d.rangos.y() + 45);
    r->move(r->x() - r->width() - 6, r->y());

    auto *caballos = new QTabWidget(pagina);
    caballos->setObjectName(QStringLiteral("SSTab2"));
    caballos->setGeometry(twips(d.caballos.x()), twips(d.caballos.y()),
                          twips(d.caballos.width()), twips(d.caballos.height()));
    for (int n = 4; n <= 7; ++n) {
        auto *f = new QFrame(caballos);
        caballos->addTab(f, QString::fromUtf8(d.pestanas[size_t(n - 4)]));
        rotulo(QStringLiteral("%1 Caballos").arg(n), f, 120, 60);
        for (int b = 0; b < 2; ++b) {
            const int y = 420 + 1200 * b;
            // The second row for 6 horses starts at 21 + 12 + 3 = 36, so it has boxes 36 to 38 and
            // kind list 4 + 4 + 1 = 9. The last row, for 7 horses, ends at box 44 with kind list
            // 11.
            const int primera = 21 + 6 * (n - 4) + 3 * b;
            caja(primera, f, 120, y);
            caja(primera + 1, f, 120, y + 360);
            caja(primera + 2, f, 960, y + 120);
            ponerTwips(lista(nombreTipo(4 + 2 * (n - 4) + b), listaTipos(), f), 1800, y + 120,
                       kAnchoTipo);
            rotulo(QStringLiteral("Tipo de Div."), f, 1800, y + 120 + kAlto);
        }
    }
    caballos->setCurrentIndex(0);
    diseno::ajustarAlAncho(caballos);

    QComboBox *opcion = lista(QStringLiteral("ComboEmpateMin"), listaEmpates(), pagina);
    ponerTwips(opcion, d.opcionEmpate.x(), d.opcionEmpate.y(), 2400);
    rotuloEncima(QStringLiteral("Opcion de Empate"), pagina, d.opcionEmpate);
    caja(20, pagina, d.empate.x(), d.empate.y());
    rotuloEncima(QStringLiteral("Empate "), pagina, d.empate);
    auto *tope = new TextBox(QStringLiteral("Text_topefavorito"), pagina);
    ponerTwips(tope, d.tope.x(), d.tope.y(), kAncho);
    rotuloEncima(QStringLiteral("Tope Favorito"), pagina, d.tope);
    auto *cupo = new TextBox(d.cupo, pagina);
    ponerTwips(cupo, d.cupoCaja.x(), d.cupoCaja.y(), 900);
    rotuloEncima(QStringLiteral("Cupo"), pagina, d.cupoCaja);

    // The bands' dead-heat boxes start closed, the general one open.
    for (int i = 15; i <= 19; ++i)
        pagina->findChild<QLineEdit *>(nombreCaja(i))->setEnabled(false);
    // Comes last, since the constructor looks the controls up by name. Only the two flags are
    // taken from opciones; the quota name and row tops come from d, matching what was just built.
    // The page owns the editor.
    return new EditorReglas(pagina, {d.cupo, d.filas, opciones.rangosAlTeclear,
                                     opciones.avisarOpcion});
}

} // namespace dividendos
