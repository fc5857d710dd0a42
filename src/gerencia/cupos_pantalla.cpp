#include "gerencia/cupos_pantalla.h"

#include "core/calculos.h"
#include "core/sesion.h"
#include "gerencia/consola_gerencia.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"
#include "taquilla/grilla_caballos.h"

#include <QBoxLayout>
#include <QListWidget>

namespace gerencia {

using dialogos::Botones;
using dialogos::Icono;
using taquilla::CentrosCupo;
using taquilla::Cupos;

namespace {

const char TituloVerificacion[] = "Verificación del Sistema";
const char SinCentro[] =
    "Seleccione un centro hípico del subgrupo, o deje la lista vacía para todo el subgrupo";
const char SinCentroCupo[] = "Seleccione un centro hípico del subgrupo para fijar su cupo";
const char SinCupoEstandar[] = "El centro hípico no tiene dividendos para el hipódromo de la "
                               "carrera actual: su cupo no se cambió";
const char CupoEstandarCero[] = "Los dividendos del centro hípico para el hipódromo de la "
                                "carrera actual no tienen cupo (0): su cupo no se cambió";

QColor colorDeLinea(int linea)
{
    return linea % 2 == 0 ? colores::Blanco : colores::GrisClaro;
}

void avisar(const char *texto)
{
    dialogos::MsgBox(QString::fromUtf8(texto), Botones::Aceptar,
                     QString::fromUtf8(TituloVerificacion), Icono::Exclamacion);
}

} // namespace

CuposPantalla::CuposPantalla(ConsolaGerencia *consola, Variante variante)
    : QObject(consola), m_w(consola), m_variante(variante),
      m_cupos(variante, consola->monitor().alcance(), Sesion::actual().Sesion_grupo)
{
    construir();
}

void CuposPantalla::construir()
{
    const int lineas = ConsolaGerencia::Lineas;
    for (int i = 0; i < lineas; ++i) {
        // The lines are striped; the number of a line blocked here turns red.
        for (const QList<TextBox *> *columna : {&m_w->Text_NCaballo, &m_w->Text_Caballo,
                                               &m_w->Text_Win, &m_w->Text_MontoBsf,
                                               &m_w->Text_Cupo})
            pintarFondo(columna->at(i), colorDeLinea(i));

        // No length limit: a number too long for the column shows whole and is refused when
        // the box is left, never cut to what fits.
        TextBox *cupo = m_w->Text_Cupo[i];
        // Enter moves on to the next box, Backspace in an empty box back to the previous one.
        cupo->setFiltro(taquilla::grilla::teclasColumna(&m_w->Text_Cupo, i, lineas - 1,
                                                        &Solo_Numeros));
        m_mostrado << cupo->text();
        m_tecleado << false;
        // The user's typing is reported before the change itself; any other change is the
        // screen's own.
        connect(cupo, &QLineEdit::textEdited, this, [this, i] { m_tecleado[i] = true; });
        connect(cupo, &QLineEdit::textChanged, this, [this, i](const QString &texto) {
            if (!m_tecleado[i])
                m_mostrado[i] = texto;
            m_tecleado[i] = false;
        });
        connect(cupo, &TextBox::LostFocus, this, [this, i] { Text_Cupo_LostFocus(i); });

        pulsaBloquear << taquilla::grilla::clicYDobleClic(
            m_w->Bton_Bloquear[i], this, [this, i] { Bton_Bloquear_Click(i); },
            [this, i] { Bton_Bloquear_DblClick(i); });
    }
    m_w->Bton_Bloquear[0]->setToolTip(QStringLiteral("Bloquear Venta del Caballo"));
    m_w->Label_Cupo->setCursor(Qt::PointingHandCursor);
    connect(new Pulsable(m_w->Label_Cupo), &Pulsable::Click, this,
            &CuposPantalla::Label_Cupo_Click);

    QWidget *pagina = m_w->SSTab1->widget(0);
    QVBoxLayout *columna = m_w->columnaVenta;
    // Before the column's closing stretch.
    const auto agregar = [columna](QLayoutItem *item) {
        columna->insertItem(columna->count() - 1, item);
    };
    if (m_variante == Variante::Consola) {
        auto *fila = new QHBoxLayout;
        Command12 = new CommandButton(QStringLiteral("Command12"), QStringLiteral("Quitar Cupo"),
                                      pagina);
        Command13 = new CommandButton(QStringLiteral("Command13"),
                                      QStringLiteral("Activar Cupo"), pagina);
        fila->addWidget(Command12);
        fila->addWidget(Command13);
        fila->addStretch(1);
        agregar(fila);
        connect(Command12, &QPushButton::clicked, this, &CuposPantalla::Command12_Click);
        connect(Command13, &QPushButton::clicked, this, &CuposPantalla::Command13_Click);
    }
    auto *total = new QHBoxLayout;
    Command4 = new CommandButton(QStringLiteral("Command4"), QStringLiteral("Total Día"), pagina);
    total->addWidget(Command4, 0, Qt::AlignTop);
    list_resume_diario = nombrado<QListWidget>(QStringLiteral("list_resume_diario"), pagina);
    const QFontMetrics medida(list_resume_diario->font());
    list_resume_diario->setFixedSize(
        medida.horizontalAdvance(QStringLiteral("Monto Cobrado :           Bs 999.999.999,99"))
            + 24,
        medida.lineSpacing() * 4 + 12);
    total->addWidget(list_resume_diario);
    total->addStretch(1);
    agregar(total);
    connect(Command4, &QPushButton::clicked, this, &CuposPantalla::Command4_Click);
}

std::optional<CentrosCupo> CuposPantalla::centros(bool todoElSubgrupo)
{
    const QString elegido = m_w->Combo_Taquilla->currentText();
    const auto c = m_cupos.centros(Sesion::actual().servidor(), elegido, todoElSubgrupo);
    // A chooser text that names no centre of the subgroup acts on none, and says so.
    if (!c && !elegido.isEmpty())
        avisar(todoElSubgrupo ? SinCentro : SinCentroCupo);
    return c;
}

bool CuposPantalla::escribir(const std::function<void(Cupos &)> &escritura)
{
    Sesion &s = Sesion::actual();
    try {
        Cupos cupos = CuposGerencia::cupos(s.servidor(), m_variante, s.Sesion_nivel);
        escritura(cupos);
        return true;
    } catch (const taquilla::administracion::SinPermiso &) {
        dialogos::MsgBox(taquilla::administracion::textoSinAcceso(), Botones::Aceptar, QString(),
                         Icono::Critico);
    } catch (const odbc::ErrorBD &) {
        // Nothing was written and nothing is shown as done; the desk reconnects.
        if (m_variante == Variante::Mesa)
            s.Conectar_Servidor();
    }
    return false;
}

void CuposPantalla::marcar(int linea, bool bloqueado)
{
    pintarFondo(m_w->Text_NCaballo[linea], bloqueado ? colores::Rojo : colorDeLinea(linea));
}

void CuposPantalla::bloquear(int caballo, int linea)
{
    int alcanzados = 0;
    if (!escribir([&](Cupos &cupos) {
            if (const auto c = centros(true))
                alcanzados = cupos.bloquear(*c, caballo);
        }))
        return;
    // Only a block that reached a centre's quotas shows as one.
    if (alcanzados == 0 || linea < 0)
        return;
    m_w->Text_Cupo[linea]->setText(QStringLiteral("0"));
    marcar(linea, true);
}

void CuposPantalla::restaurar(int caballo, int linea)
{
    int alcanzados = 0;
    const char *aviso = nullptr;
    if (!escribir([&](Cupos &cupos) {
            const auto c = centros(true);
            if (!c)
                return;
            alcanzados = cupos.restaurar(*c, caballo);
            // A centre acted on alone is told when it has no standard quota to restore.
            if (alcanzados == 0 && c->tipo == CentrosCupo::Tipo::Centro) {
                if (cupos.centrosSinCupoEstandar(*c) > 0)
                    aviso = SinCupoEstandar;
                else if (cupos.centrosConCupoCero(*c) > 0)
                    aviso = CupoEstandarCero;
            }
        }))
        return;
    if (aviso)
        avisar(aviso);
    if (alcanzados > 0 && linea >= 0)
        marcar(linea, false);
}

void CuposPantalla::Bton_Bloquear_Click(int i)
{
    bloquear(i + 1, i);
}

void CuposPantalla::Bton_Bloquear_DblClick(int i)
{
    // The quota box keeps what it shows until the next refresh or reload.
    restaurar(i + 1, i);
}

void CuposPantalla::Command12_Click()
{
    if (dialogos::MsgBox(QStringLiteral(" ¿Esta seguro de cerrar la venta?"), Botones::SiNo,
                         QStringLiteral("confirmar"), Icono::Pregunta, dialogos::PorDefectoNo)
        != dialogos::Respuesta::Si)
        return;
    // Nothing on screen changes: the boxes show 0 at the next refresh.
    bloquear(Cupos::TodosLosCaballos, -1);
}

void CuposPantalla::Command13_Click()
{
    // The red numbers stay red.
    restaurar(Cupos::TodosLosCaballos, -1);
}

void CuposPantalla::Text_Cupo_LostFocus(int i)
{
    TextBox *caja = m_w->Text_Cupo[i];
    // Only what the user typed over the screen's value is written: leaving a box unchanged
    // keeps a newer quota another writer stored meanwhile.
    if (caja->isReadOnly() || caja->text() == m_mostrado[i])
        return;
    lectura::Rechazo rechazo = lectura::Rechazo::Ninguno;
    const std::optional<Decimal> leido = cupoTecleado(caja->text(), &rechazo);
    if (!leido) {
        // Nothing is written; the box keeps what was typed, to be put right.
        dialogos::MsgBox(lectura::textoRechazo(rechazo,
                                               QStringLiteral("Cupo del caballo %1").arg(i + 1),
                                               medidaCupo()),
                         Botones::Aceptar, QString::fromUtf8(TituloVerificacion),
                         Icono::Exclamacion);
        return;
    }
    const Decimal valor = *leido;
    // 0 or an empty box writes nothing: a horse is blocked with its picture.
    if (valor <= Decimal(0))
        return;
    bool escrito = false;
    if (!escribir([&](Cupos &cupos) {
            if (const auto c = centros(false))
                escrito = cupos.fijarCupo(c->codigo, i + 1, valor);
        }))
        return;
    if (escrito)
        m_mostrado[i] = caja->text();
}

bool CuposPantalla::enUso(int i) const
{
    return m_w->Text_Cupo[i]->hasFocus();
}

void CuposPantalla::Label_Cupo_Click()
{
    Sesion &s = Sesion::actual();
    try {
        const auto c = m_cupos.centros(s.servidor(), m_w->Combo_Taquilla->currentText(), false);
        if (!c)
            return;
        const auto cupos = MonitorGerencia::cupos(s.servidor(), c->codigo);
        if (!cupos)
            return;
        for (int i = 0; i < ConsolaGerencia::Lineas; ++i) {
            if (!m_w->Text_Caballo[i]->text().isEmpty())
                m_w->Text_Cupo[i]->setText(taquilla::panel_caballos::cupo(*cupos, i));
        }
    } catch (const odbc::ErrorBD &) {
        // The boxes keep what they show.
    }
}

void CuposPantalla::Command4_Click()
{
    list_resume_diario->clear();
    list_resume_diario->addItem(QString());
    Sesion &s = Sesion::actual();
    try {
        s.Abrir_Configuracion();
        const ConfigPanel cfg = configDe(s.rs_configuracion);
        const ganadores::SumasDia sumas =
            sumasDia(s.servidor(), cfg.fecha, m_w->monitor().alcance());
        const QStringList lineas = lineasTotalDia(sumas, cfg.valorGanador);
        list_resume_diario->addItems(lineas.mid(1));
    } catch (const odbc::ErrorBD &) {
        // The list keeps its empty line; the desk reconnects.
        if (m_variante == Variante::Mesa)
            s.Conectar_Servidor();
    }
}

} // namespace gerencia
