// What a board design lays out itself on the common board: its menus, the buttons of its
// report frames, the cover of a table's missing columns and its controls' names; and the
// rules by which Enter fills the next tandas and finishes a buyer.
#include "subasta/form_subasta.h"

#include "plataforma/regional.h"
#include "plataforma/ui/controles.h"
#include "subasta/controles_tablero.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QVBoxLayout>

namespace subasta {

void Form_Subasta::aplicarMenusDiseno(QMenuBar *barra)
{
    if (m_diseno.menus.empty())
        return;
    // The design's menus take the board's commands by name; a command it does not list
    // leaves the board, shortcut and all.
    QHash<QString, QAction *> comunes;
    for (QAction *a : actions())
        comunes.insert(a->objectName(), a);
    const QList<QMenu *> viejos = barra->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
    barra->clear();
    qDeleteAll(viejos);
    QSet<QAction *> usadas;
    for (const MenuTablero &m : m_diseno.menus) {
        QMenu *menu = barra->addMenu(m.caption);
        menu->setObjectName(m.nombre);
        for (const EntradaMenu &e : m.entradas) {
            if (e.nombre.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction *a = comunes.value(e.comando.isEmpty() ? e.nombre : e.comando);
            if (!a) {
                a = new QAction(this);
                addAction(a);
                connect(a, &QAction::triggered, this, [this, nombre = e.nombre] {
                    if (m_diseno.ganchos.comando)
                        m_diseno.ganchos.comando(m_tablero, nombre);
                });
            }
            a->setObjectName(e.nombre);
            a->setText(e.caption);
            a->setShortcut(e.tecla);
            a->setShortcutContext(Qt::WindowShortcut);
            a->setVisible(true);
            menu->addAction(a);
            usadas.insert(a);
        }
    }
    for (QAction *a : std::as_const(comunes)) {
        if (usadas.contains(a))
            continue;
        removeAction(a);
        a->setShortcut({});
        a->setEnabled(false);
    }
}

void Form_Subasta::construirReportesDiseno()
{
    struct Partes
    {
        QVBoxLayout *v = nullptr;
        QHBoxLayout *arriba = nullptr;
        QHBoxLayout *cajas = nullptr;
        QGridLayout *botones = nullptr;
        int n = 0;
    };
    QHash<QString, Partes> partes;
    QHash<QString, QVBoxLayout *> cajas;
    const auto partesDe = [&](QFrame *f) -> Partes & {
        Partes &p = partes[f->objectName()];
        if (p.v)
            return p;
        delete f->layout();
        p.v = new QVBoxLayout(f);
        p.arriba = new QHBoxLayout;
        p.cajas = new QHBoxLayout;
        p.botones = new QGridLayout;
        p.v->addLayout(p.arriba);
        p.v->addLayout(p.cajas);
        p.v->addLayout(p.botones);
        // The frame's date picker heads it.
        if (auto *fecha = f->findChild<QDateEdit *>()) {
            p.arriba->addWidget(etiquetaNombrada(QStringLiteral("Label_") + fecha->objectName(),
                                                 QStringLiteral("Fecha"), f));
            p.arriba->addWidget(fecha);
        }
        return p;
    };
    QList<QFrame *> marcos;
    for (const EntradaMenu &e : m_diseno.botonesReporte) {
        QWidget *w = nullptr;
        if (QVBoxLayout *caja = cajas.value(e.marco)) {
            auto *b = new CommandButton(e.nombre, e.caption, caja->parentWidget());
            b->setToolTip(e.ayuda);
            caja->addWidget(b);
            w = b;
        } else {
            auto *f = m_principal->findChild<QFrame *>(e.marco);
            if (!f)
                continue;
            if (!marcos.contains(f))
                marcos << f;
            Partes &p = partesDe(f);
            if (e.nombre == e.marco) {
                QLabel *t = etiquetaCentrada(e.nombre + QStringLiteral("_Caption"), e.caption, f);
                p.v->insertWidget(0, t);
                continue;
            }
            if (e.nombre.startsWith(QLatin1String("Frame"))) {
                auto *g = new QGroupBox(e.caption, f);
                g->setObjectName(e.nombre);
                cajas.insert(e.nombre, new QVBoxLayout(g));
                p.cajas->addWidget(g);
                w = g;
            } else if (e.nombre.startsWith(QLatin1String("Combo"))) {
                p.arriba->addWidget(etiquetaNombrada(QStringLiteral("Label_") + e.nombre,
                                                     e.caption, f));
                auto *lista = new ComboBox(e.nombre, f);
                if (!e.lista.isEmpty()) {
                    lista->setEditable(true);
                    lista->addItems(e.lista);
                    lista->setCurrentIndex(-1);
                }
                w = lista;
                p.arriba->addWidget(w);
            } else {
                if (e.nombre.startsWith(QLatin1String("Check"))) {
                    auto *c = new QCheckBox(e.caption, f);
                    c->setObjectName(e.nombre);
                    w = c;
                } else {
                    w = new CommandButton(e.nombre, e.caption, f);
                }
                if (!e.oculto) {
                    p.botones->addWidget(w, p.n / 2, p.n % 2);
                    ++p.n;
                }
            }
        }
        if (e.oculto)
            w->hide();
        if (e.comando == QLatin1String("Cerrar")) {
            if (auto *b = qobject_cast<QAbstractButton *>(w)) {
                QWidget *f = m_principal->findChild<QFrame *>(e.marco);
                connect(b, &QAbstractButton::clicked, f, &QWidget::hide);
            }
        }
    }
    // A frame is at least as large as its buttons need.
    for (QFrame *f : std::as_const(marcos))
        f->resize(f->size().expandedTo(f->layout()->minimumSize()));
}

void Form_Subasta::construirCubierta(int filaTotales)
{
    // The small table's first column it does not have is covered, from the headings down
    // to its pool.
    if (m_diseno.numeroTablas() < 2)
        return;
    const auto &tandas = m_diseno.tabla(1).tandas;
    for (int k = 0; k < int(tandas.size()); ++k) {
        if (!m_diseno.cubierta(1, k))
            continue;
        m_cubierta = marcoNombrado(QStringLiteral("Frame_P"), m_principal);
        m_cubierta->setAutoFillBackground(true);
        pintarFondo(m_cubierta, m_diseno.colorLook(1, m_tablero.contexto().mascara));
        auto *grid = static_cast<QGridLayout *>(m_principal->layout());
        grid->addWidget(m_cubierta, 1, 2 + 2 * k, filaTotales, 2);
        m_cubierta->hide();
        return;
    }
}

void Form_Subasta::aplicarNombresDiseno()
{
    for (const auto &[viejo, nuevo] : m_diseno.renombrados) {
        if (QObject *o = findChild<QObject *>(viejo))
            o->setObjectName(nuevo);
    }
    for (const QString &nombre : m_diseno.ocultos) {
        if (auto *w = findChild<QWidget *>(nombre))
            w->hide();
    }
    for (const ColorControl &c : m_diseno.coloresControles) {
        auto *w = findChild<QWidget *>(c.nombre);
        if (!w || c.porLook)
            continue;
        if (c.fondo.isValid())
            pintarFondo(w, c.fondo);
        if (c.texto.isValid())
            pintarTexto(w, c.texto);
    }
}

void Form_Subasta::aplicarFilasYFuentes()
{
    const DisposicionTablero &d = m_diseno.disposicion;
    // The fonts by role, on the controls each one names (an array's name: all its elements).
    const QList<QWidget *> controles = findChildren<QWidget *>();
    for (const FuenteTablero &f : d.fuentes) {
        if (f.controles.isEmpty())
            continue;
        const QFont fuente = fuenteRol(f.rol);
        for (QWidget *w : controles) {
            const QString nombre = w->objectName();
            for (const QString &c : f.controles) {
                if (nombre == c
                    || (nombre.startsWith(c) && nombre.mid(c.size()).startsWith(u'('))) {
                    w->setFont(fuente);
                    break;
                }
            }
        }
    }
    // A design that places every control gives its rows their places itself; on the others
    // each row is as high as the design's pitch and the next one starts where it ends.
    if (!d.lugares.empty())
        return;
    static_cast<QGridLayout *>(m_principal->layout())->setVerticalSpacing(0);
    const int alto = twips(d.altoFila);
    for (Fila &f : m_filas) {
        for (QWidget *w : {static_cast<QWidget *>(f.numero), static_cast<QWidget *>(f.caballo),
                           static_cast<QWidget *>(f.etiqueta)})
            w->setFixedHeight(alto);
        for (size_t k = 0; k < f.precio.size(); ++k) {
            f.precio[k]->setFixedHeight(alto);
            f.comprador[k]->setFixedHeight(alto);
        }
    }
}

QString Form_Subasta::compradorTrasEnter(int tanda, QString texto) const
{
    const ReglaComprador &r = m_diseno.ganchos.comprador;
    if (r.minusculas == ReglaComprador::Minusculas::Todas
        || (r.minusculas == ReglaComprador::Minusculas::PrimeraTanda && tanda == 0))
        texto = texto.toLower();
    if ((tanda == 0 || !r.atajoSoloPrimeraTanda)
        && (texto == r.atajo
            || (r.atajoSinMayusculas && texto.compare(r.atajo, Qt::CaseInsensitive) == 0)))
        texto = r.casa;
    return texto;
}

void Form_Subasta::aplicarLlenados(int fila, int tanda, bool comprador)
{
    // A closed race's cells change by nothing.
    if (m_tablero.estado().Subasta_cerrada == 1)
        return;
    Fila &f = m_filas[size_t(fila)];
    const int tabla = m_tablero.estado().Subasta_tablita;
    for (const LlenadoAutomatico &l : m_tablero.llenados()) {
        if (l.desde != tanda || l.hacia >= int(f.precio.size()) || m_diseno.cubierta(tabla, l.hacia))
            continue;
        const int fuente = l.fuente < 0 ? l.desde : l.fuente;
        TextBox *precio = f.precio[size_t(l.hacia)];
        TextBox *destino = f.comprador[size_t(l.hacia)];
        QList<TextBox *> llenadas;
        if (comprador) {
            if (!l.copiarComprador)
                continue;
            destino->setText(f.comprador[size_t(tanda)]->text());
            seleccionarCopia(destino);
            llenadas << destino;
        } else if (l.conPrecio) {
            const TextBox *origen = f.precio[size_t(fuente)];
            const std::optional<Decimal> p = montoCelda(origen->text());
            if (l.mitad) {
                if (p && *p > Decimal()) {
                    precio->setText(regional::texto(mitadAutomatica(*p)));
                    llenadas << precio;
                } else if (l.ceroSinPrecio) {
                    precio->setText(regional::texto(Decimal()));
                    llenadas << precio;
                }
            } else if (p && (!origen->text().isEmpty() || l.ceroSinPrecio)) {
                precio->setText(regional::texto(*p));
                llenadas << precio;
            }
        }
        if (!comprador && l.compradorConPrecio) {
            destino->setText(f.comprador[size_t(fuente)]->text());
            seleccionarCopia(destino);
            llenadas << destino;
        }
        // Written at once: a cell whose text is what the board stored costs no statement.
        if (l.escribirAlInstante) {
            for (TextBox *c : std::as_const(llenadas))
                guardarCelda(c);
        }
    }
}

} // namespace subasta
