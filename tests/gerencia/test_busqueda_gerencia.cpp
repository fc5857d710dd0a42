// The managers' ticket searches of the console and the desk: each tab's filters and totals
// over today's tables and the history, the ticket visibility, the staging for the ticket-list
// report, its print buttons and the window lists.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "core/reportes_visor.h"
#include "gerencia/busqueda_gerencia.h"
#include "gerencia/consola_gerencia.h"
#include "plataforma/ui/diseno.h"
#include "plataforma/ui/grilla.h"

#include <QApplication>
#include <QDateEdit>
#include <QTabWidget>

using namespace gerencia;

namespace {

const QDate Hoy(2026, 12, 16);

// One ticket of each table: carrera, caballo, stake, window, status, paid, centre.
struct Datos
{
    char letra;
    int carrera, caballo, apuesta;
    const char *ch;
    int estatus, cobrado;
    const char *grupo;
};
const Datos Tickets[] = {
    {'A', 3, 1, 2, "taq1", 0, 0, "CH1"},  {'B', 3, 2, 3, "taq1", 1, 30, "CH1"},
    {'C', 4, 1, 1, "taq2", 2, 10, "CH1"}, {'D', 5, 4, 4, "taq2", 4, 20, "CH1"},
    {'E', 5, 1, 1, "taq1", 3, 5, "CH1"},  {'F', 3, 1, 7, "taq9", 2, 70, "CH2"}};

class BusquedaTickets : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        b = std::make_unique<Constructores>(cn);
        registrarPantallasGerencia();
        abrirBDLocal();
        cambiarConfiguracion(QStringLiteral("valor_ganador = 5, nosumarret = 0"));
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'SG1', ganadores = 1"));
        s.Sesion_subgrupo = QStringLiteral("SG1");
        s.Abrir_Grupos();
        for (const Datos &d : Tickets) {
            const QString ch = QString::fromLatin1(d.ch), grupo = QString::fromLatin1(d.grupo);
            const qint64 hoyG = b->boleto({.carrera = d.carrera, .caballo = d.caballo,
                                           .ganadores = d.apuesta, .ch = ch, .grupo = grupo,
                                           .fecha = Hoy, .estatus = d.estatus,
                                           .cobrado = d.cobrado});
            cn->ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, monto, "
                                        "ch, grupo, fecha, estatus, nu_boleto, cobrado) VALUES "
                                        "(?, ?, 1, ?, ?, ?, ?, ?, 'tf', ?)"),
                         {d.carrera, d.caballo, d.apuesta, ch, grupo, Hoy, d.estatus, d.cobrado});
            const qint64 hoyT = cn->escalar(QStringLiteral("SELECT LAST_INSERT_ID()")).aEntero();
            const int viejo = 900 + (d.letra - 'A');
            for (const char *tabla : {"ventas_ganadores", "ventas_tf"}) {
                const bool tf = QLatin1String(tabla) == QLatin1String("ventas_tf");
                cn->ejecutar(QStringLiteral("INSERT INTO %1 (numero, carrera, caballo, %2, ch, "
                                            "grupo, hora, fecha, estatus, nu_boleto, cobrado) "
                                            "VALUES (?, ?, ?, ?, ?, ?, '11:00:00', ?, ?, 'H', ?)")
                                 .arg(QLatin1String(tabla),
                                      tf ? QStringLiteral("monto") : QStringLiteral("ganadores")),
                             {viejo, d.carrera, d.caballo, d.apuesta, ch, grupo, Hoy.addDays(-1),
                              d.estatus, d.cobrado});
            }
            letras[hoyG] = letras[hoyT] = letras[viejo] = d.letra;
        }
    }

    QString letrasDe(const taquilla::ListaBoletos &l)
    {
        QString r;
        for (const auto &f : l.filas)
            r += QLatin1Char(letras.at(f.numero));
        return r;
    }

    ConsolaGerencia *abrir(const char *nombre)
    {
        return qobject_cast<ConsolaGerencia *>(pantallas::mostrar(QString::fromLatin1(nombre)));
    }

    qint64 entero(const QString &sql) { return cn->escalar(sql).aEntero(); }

    std::unique_ptr<Constructores> b;
    std::map<qint64, char> letras;
};

// Filters x tabs: the list (newest first) and the three sums of each tab's rules.
TEST_F(BusquedaTickets, FiltrosPorPestana)
{
    using V = Variante;
    using A = Apuesta;
    const QString centro = QStringLiteral("CH1");
    const struct
    {
        V variante;
        A apuesta;
        int nosumarret;
        bool ayer;
        TextosBusqueda textos;
        const char *lista;
        int apuesta_, pagado, porPagar;
    } casos[] = {
        // The console's Winners tab: refunds count in PAGADO and POR PAGAR ...
        {V::Consola, A::Ganadores, 0, false, {}, "EDCBA", 11, 15, 50},
        {V::Consola, A::Ganadores, 0, true, {}, "EDCBA", 11, 15, 50},
        // ... unless `nosumarret`: out of the list, and of VENTA only with every box empty.
        {V::Consola, A::Ganadores, 1, false, {}, "CBA", 6, 10, 30},
        {V::Consola, A::Ganadores, 1, false, {"TODOS", "TODAS", "", "TODOS", "TODOS"}, "CBA", 11,
         10, 30},
        {V::Consola, A::Ganadores, 1, false, {"", "", "", "", "RET PAGADO"}, "", 1, 0, 0},
        {V::Consola, A::Ganadores, 0, false, {"taq2"}, "DC", 5, 10, 20},
        {V::Consola, A::Ganadores, 0, true, {"", "03", "04"}, "CBA", 6, 10, 30},
        {V::Consola, A::Ganadores, 0, false, {"", "03", "TODAS"}, "", 0, 0, 0},
        {V::Consola, A::Ganadores, 0, false, {"", "03", ""}, "", 0, 0, 0},
        {V::Consola, A::Ganadores, 0, false, {"", "", "", "01"}, "ECA", 4, 15, 0},
        {V::Consola, A::Ganadores, 0, false, {"", "", "", "", "PAGADOS"}, "C", 1, 0, 0},
        {V::Consola, A::Ganadores, 0, false, {"", "", "", "", "RET. PAGADOS"}, "", 0, 0, 0},
        // Tabla Fija: refunds count in PAGADO and POR PAGAR, as at the centre's own Tabla
        // Fija console, whatever `nosumarret` says; its own type texts.
        {V::Consola, A::TablaFija, 1, false, {}, "EDCBA", 11, 15, 50},
        {V::Consola, A::TablaFija, 0, true, {"", "", "", "", "COBRADOS"}, "C", 1, 0, 0},
        {V::Consola, A::TablaFija, 0, false, {"", "", "", "", "PAGADOS"}, "", 0, 0, 0},
        {V::Consola, A::TablaFija, 0, false, {"", "", "", "TODAS"}, "", 0, 0, 0},
        // The desk: `nosumarret` plays no part; its Tabla Fija horse "TODAS" is every horse.
        {V::Mesa, A::Ganadores, 1, false, {}, "EDCBA", 11, 15, 50},
        {V::Mesa, A::Ganadores, 0, true, {"taq1", "", "", "", "RET PAGADO"}, "E", 1, 0, 0},
        {V::Mesa, A::TablaFija, 1, true, {"", "", "", "TODAS"}, "EDCBA", 11, 15, 50},
        {V::Mesa, A::TablaFija, 0, false, {"", "05", "05", "04"}, "D", 4, 0, 20},
    };
    for (const auto &c : casos) {
        cambiarConfiguracion(QStringLiteral("nosumarret = ?"), {c.nosumarret});
        const BusquedaGerencia busqueda(c.variante, c.apuesta);
        const ResultadoBusqueda r = busqueda.buscar(*cn, centro, c.ayer ? Hoy.addDays(-1) : Hoy,
                                                    c.textos, 1, 0);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(int(c.variante))
                         .arg(int(c.apuesta))
                         .arg(c.textos.taquilla, c.textos.carreraDesde, c.textos.tipo)
                         .toStdString());
        EXPECT_EQ(letrasDe(r.lista), QLatin1String(c.lista));
        EXPECT_EQ(r.lista.historial, c.ayer);
        EXPECT_EQ(r.lista.totales.apuesta, Decimal(c.apuesta_));
        EXPECT_EQ(r.lista.totales.pagado, Decimal(c.pagado));
        EXPECT_EQ(r.lista.totales.porPagar, Decimal(c.porPagar));
        EXPECT_EQ(r.lista.totales.venta,
                  Decimal(c.apuesta_) * (c.apuesta == A::Ganadores ? Decimal(5) : Decimal(1)));
    }
    // The desk with no centre of its list chosen finds nothing.
    const ResultadoBusqueda r
        = BusquedaGerencia(V::Mesa, A::Ganadores).buscar(*cn, std::nullopt, Hoy, {}, 1, 0);
    EXPECT_TRUE(r.lista.filas.empty());
}

// The console's ticket visibility: 1 lists and stages the codes; 0 and 2 neither list nor
// stage them. The staged row: searched date as DD-MM-YYYY, the stake in money.
TEST_F(BusquedaTickets, VisibilidadYPreparado)
{
    for (int visual : {0, 1, 2}) {
        SCOPED_TRACE(visual);
        cambiarCentro(QStringLiteral("visualboletosgerente = ?"), {visual});
        ConsolaGerencia *w = abrir("Form_Geren_Ganadores");
        MarcoBoletos *m = w->boletos;
        m->Fecha->setDate(Hoy.addDays(-1));
        m->Tipo->setEditText(QStringLiteral("PAGADOS"));
        m->Buscar->click();
        ASSERT_EQ(m->Grilla->filas(), 1);
        EXPECT_EQ(m->Grilla->celda(0, 1), visual == 1 ? QStringLiteral("H") : QString());
        EXPECT_EQ(m->Grilla->titulo(4), QStringLiteral(" GAND "));
        EXPECT_EQ(m->Totales[0]->text(), QStringLiteral("Bs 5,00"));
        const QString codigos = visual == 1 ? QStringLiteral("902|H") : QStringLiteral("0|0");
        EXPECT_EQ(filasDe(QStringLiteral("SELECT numero, boleto, ganadores, monto, fecha, "
                                         "cobradoreal FROM rpt_jugadas")),
                  QStringList{codigos + QStringLiteral("|1|5|15-12-2026|0")});
        EXPECT_FALSE(m->Imprimir->isHidden());
        w->Unload();
    }
}

// The desk's Tabla Fija tab: the centre by name, plain totals, codes listed; nothing found
// empties the staging, says so and hides the print button; a failed staging says so and
// leaves the print button as the last complete staging left it.
TEST_F(BusquedaTickets, MesaTablaFija)
{
    ConsolaGerencia *w = abrir("Form_Gerencia_Grupos");
    MarcoBoletos *m = w->boletosTablaFija;
    EXPECT_EQ(m->Grilla->objectName(), QStringLiteral("DataGrid1"));
    m->centros_GotFocus();
    ASSERT_GE(m->Centro->findText(QStringLiteral("Centro Uno")), 0);
    m->Centro->setEditText(QStringLiteral("Centro Uno"));
    m->Buscar->click();
    EXPECT_EQ(m->Grilla->filas(), 5);
    EXPECT_EQ(m->Grilla->titulo(5), QStringLiteral(" JUGADO "));
    EXPECT_EQ(m->Totales[0]->text(), QStringLiteral("11"));
    EXPECT_EQ(m->Totales[2]->text(), QStringLiteral("-54"));
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM rpt_jugadas WHERE ganadores = 0 "
                                    "AND tablas = 1 AND fecha = '16-12-2026'")),
              5);

    dlg().limpiar();
    m->Centro->setEditText(QStringLiteral("centro uno"));
    m->Buscar->click();
    EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral("No se encontro Ningun registro")});
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM rpt_jugadas")), 0);
    EXPECT_TRUE(m->Imprimir->isHidden());

    // A centre that does not sell Ganadores is not one of the list.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET ganadores = 0 WHERE grupo = 'CH1'"));
    m->Centro->setEditText(QStringLiteral("Centro Uno"));
    m->Buscar->click();
    EXPECT_EQ(m->Grilla->filas(), 0);
    cn->ejecutar(QStringLiteral("UPDATE grupos SET ganadores = 1 WHERE grupo = 'CH1'"));

    dlg().limpiar();
    // This PC's local report database is gone: the staging cannot open it again.
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"),
                               basedatos + QStringLiteral("_falta"));
    s.Conexion_BDLocal.reset();
    m->Centro->setEditText(QStringLiteral("Centro Uno"));
    m->Buscar->click();
    EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral("INTENTE NUEVAMENTE ")});
    EXPECT_TRUE(m->Imprimir->isHidden());
}

// A staging that fails half-way leaves the staged rows of the last complete search and the
// print button as that search left it.
TEST_F(BusquedaTickets, PreparadoFallido)
{
    ConsolaGerencia *w = abrir("Form_Geren_Ganadores");
    MarcoBoletos *m = w->boletos;
    m->Taquilla->setEditText(QStringLiteral("taq1"));
    m->Buscar->click();
    ASSERT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM rpt_jugadas")), 3);
    administrador()->ejecutar(QStringLiteral("ALTER TABLE %1.rpt_jugadas ADD CONSTRAINT "
                                             "sin_carrera_4 CHECK (carrera <> 4)")
                                  .arg(basedatos));
    dlg().limpiar();
    m->Taquilla->setEditText(QStringLiteral("taq2"));
    m->Buscar->click();
    EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral("INTENTE NUEVAMENTE ")});
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) FROM rpt_jugadas")), 3);
    EXPECT_FALSE(m->Imprimir->isHidden());
}

// The print buttons open the ticket-list viewer on report 1 or 2; "Salir" closes both
// screens.
TEST_F(BusquedaTickets, ImprimirYSalir)
{
    for (const char *nombre : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
        ConsolaGerencia *w = abrir(nombre);
        w->boletos->Imprimir->click();
        EXPECT_EQ(visores::Reporte_numero, 1);
        w->boletosTablaFija->Imprimir->click();
        EXPECT_EQ(visores::Reporte_numero, 2);
        EXPECT_TRUE(abierta("RPT_Jugadas"));
        ASSERT_NE(w->Command5, nullptr);
        w->Command5->click();
        EXPECT_FALSE(abierta(nombre));
    }
}

// The window lists: the levels of each tab, the chosen centre on the desk's Winners tab.
TEST_F(BusquedaTickets, ListasDeTaquillas)
{
    for (const auto &[usuario, nivel, grupo] :
         {std::tuple{"tf1", "TablaFija", "CH1"}, std::tuple{"tot", "Total", "CH1"},
          std::tuple{"stf", "supervisorTF", "CH1"}, std::tuple{"stf2", "SupervisorTF", "CH1"},
          std::tuple{"otro", "Taquilla", "CH2"}})
        b->usuario({.usuario = QString::fromLatin1(usuario), .grupo = QString::fromLatin1(grupo),
                    .nivel = QString::fromLatin1(nivel)});
    const auto lista = [](MarcoBoletos *m) {
        m->taquillas_GotFocus();
        QStringList l;
        for (int i = 0; i < m->Taquilla->count(); ++i)
            l << m->Taquilla->itemText(i);
        return l;
    };
    ConsolaGerencia *c = abrir("Form_Geren_Ganadores");
    EXPECT_EQ(lista(c->boletos), QStringList({"taq1", "taq2", "tot", "TODOS"}));
    EXPECT_EQ(lista(c->boletosTablaFija), QStringList({"tf1", "tot", "TODOS"}));
    c->Unload();
    ConsolaGerencia *d = abrir("Form_Gerencia_Grupos");
    EXPECT_EQ(lista(d->boletos), QStringList{"TODOS"});
    d->boletos->Centro->setEditText(QStringLiteral("Centro Dos"));
    EXPECT_EQ(lista(d->boletos), QStringList({"otro", "TODOS"}));
    d->boletos->Centro->setEditText(QStringLiteral("Centro Uno"));
    EXPECT_EQ(lista(d->boletos), QStringList({"taq1", "taq2", "tf1", "tot", "stf", "TODOS"}));
    d->boletosTablaFija->Centro->setEditText(QStringLiteral("Centro Dos"));
    EXPECT_EQ(lista(d->boletosTablaFija), QStringList({"tf1", "tot", "TODOS"}));
}

} // namespace

// A window's login longer than its column's design: the list's columns grow to what they show
// and the screen passes the layout check with the list filled.
TEST_F(BusquedaTickets, ColumnasALaMedidaDeLoQueMuestran)
{
    diseno::usarFuentePantalla();
    b->boleto({.carrera = 3, .caballo = 1, .ganadores = 2, .ch = QStringLiteral("taquilla1"),
               .grupo = QStringLiteral("CH1"), .fecha = Hoy});
    cn->ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, monto, ch, grupo, "
                                "fecha, estatus, nu_boleto, cobrado) VALUES "
                                "(3, 1, 1, 2, 'taquilla1', 'CH1', ?, 0, 'tf', 0)"),
                 {Hoy});
    ConsolaGerencia *w = abrir("Form_Geren_Ganadores");
    for (MarcoBoletos *m : {w->boletos, w->boletosTablaFija}) {
        SCOPED_TRACE(m->Grilla->objectName().toStdString());
        for (QTabWidget *t : w->findChildren<QTabWidget *>()) {
            for (int i = 0; i < t->count(); ++i) {
                if (t->widget(i)->isAncestorOf(m->Grilla))
                    t->setCurrentIndex(i);
            }
        }
        m->Buscar->click();
        QApplication::processEvents();
        ASSERT_TRUE(m->Grilla->isVisible());
        int taq = -1;
        for (int c = 0; c < m->Grilla->columnas(); ++c) {
            if (m->Grilla->titulo(c) == QStringLiteral(" TAQ "))
                taq = c;
        }
        ASSERT_GE(taq, 0);
        int fila = -1;
        for (int f = 0; f < m->Grilla->filas(); ++f) {
            if (m->Grilla->celda(f, taq) == QStringLiteral("taquilla1"))
                fila = f;
        }
        ASSERT_GE(fila, 0);
        const QList<diseno::Falla> fallas = diseno::revisar(w);
        EXPECT_TRUE(fallas.isEmpty())
            << diseno::describir(w->objectName(), fallas).toStdString();
    }
    w->Unload();
}
