/*
 * Drives the window that moves the session to another centre, and the function CambiarGrupo behind
 * the same rules, against a test database. The fixture inserts five centres, opens the session's
 * rs_grupos and registers the screens; giving the combo the focus fills it from that result set,
 * and Command5 performs the switch. Results are read from the session singleton, through the
 * snapshot of estado(), and from the recorded message boxes. Order matters: the level must be set
 * before the list is filled, and the list filled before a centre is chosen.
 */
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"
#include "soporte/raton.h"

#include "core/cambiargrupo.h"
#include "core/login.h"
#include "core/sesion.h"
#include "plataforma/ui/pantallas.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>

class CambiarGrupoBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the builder made from cn must exist before b() is used
        // on the lines below.
        PruebaBD::SetUp();
        cargarCentral();
        constructores = std::make_unique<Constructores>(cn);
        b().configuracion();
        // Inserted out of name order: lists follow `ch`.
        centro(QStringLiteral("C1"), QStringLiteral("Charlie"), QStringLiteral("SG1"), 1);
        centro(QStringLiteral("A1"), QStringLiteral("Alfa"), QStringLiteral("SG1"), 1);
        // Delta is the one centre with ganadores 0, and no expected list contains it.
        centro(QStringLiteral("D1"), QStringLiteral("Delta"), QStringLiteral("SG1"), 0);
        // Eco is the only centre of SG2; it tells the levels that see every subgroup from a Socio,
        // who sees just the session's own.
        centro(QStringLiteral("E2"), QStringLiteral("Eco"), QStringLiteral("SG2"), 1);
        // Beta is the centre whose options are filled in, with values that differ from those of
        // Alfa, so that a switch to it shows in the session. Its ganadores stays at the builder's
        // default.
        datos::Centro beta;
        beta.grupo = QStringLiteral("B1");
        beta.ch = QStringLiteral("Beta");
        beta.subgrupo = QStringLiteral("SG1");
        beta.mascara = 1;
        // Differs from the 3 given to the session below: a switch that copied this field would
        // turn the 3 into 9.
        beta.duracionboletos = 9;
        beta.otras = {{QStringLiteral("por_remate"), Decimal::desdeTexto("12.5").value()},
                      {QStringLiteral("por_rematador"), Decimal::desdeTexto("2.25").value()},
                      {QStringLiteral("no_aut_3t"), 1},
                      {QStringLiteral("ticket_cobro"), 1},
                      {QStringLiteral("cupoviptf"), 7},
                      {QStringLiteral("name_empresa"), QStringLiteral("Beta C.A.")},
                      {QStringLiteral("rif_empresa"), QStringLiteral("J-123")},
                      {QStringLiteral("direccion_empresa"), QStringLiteral("Av. Bolívar")},
                      {QStringLiteral("tlf_empresa"), QStringLiteral("0212-5550000")},
                      {QStringLiteral("anular_boleto_win"), 1},
                      {QStringLiteral("4cabvr2"), Decimal::desdeTexto("3.5").value()},
                      {QStringLiteral("clientes"), 1}};
        b().centro(beta);

        Sesion &s = Sesion::actual();
        // The connection must be open before Abrir_Grupos, and the centres are already inserted,
        // so the result set finds them.
        s.Conectar_Servidor();
        s.Abrir_Grupos();
        // The session starts as if logged in at Alfa; the tests expect a refused or failed switch
        // to leave it there.
        s.Sesion_grupo = QStringLiteral("A1");
        s.Sesion_ch = QStringLiteral("Alfa");
        s.Sesion_subgrupo = QStringLiteral("SG1");
        s.Sesion_subgrupo_nombre = QStringLiteral("Grupo SG1");
        s.Grupo_duracionboletos = 3;
        registrarPantallasAcceso();
    }

    void TearDown() override
    {
        // The windows go before the base tear-down, so none is left open for the next test to find
        // with an old selection.
        for (Formulario *f : pantallas::abiertas())
            delete f;
        PruebaBD::TearDown();
    }

    // Inserts a centre with just the four fields that decide the lists; the rest keeps the
    // builder's defaults.
    void centro(const QString &grupo, const QString &ch, const QString &subgrupo, int ganadores)
    {
        datos::Centro c;
        c.grupo = grupo;
        c.ch = ch;
        c.subgrupo = subgrupo;
        c.ganadores = ganadores;
        b().centro(c);
    }

    // Called again for each step, so it counts on mostrar giving the same window while it is open:
    // enfocar() fills the list through one call and cambiarA() selects in it through another.
    Formulario *ventana() { return pantallas::mostrar(QStringLiteral("Form_CambiarGrupo")); }
    QComboBox *combo() { return ventana()->findChild<QComboBox *>(QStringLiteral("Combo_grupo")); }

    // The list gets the focus (its GotFocus fills it) and loses it again.
    QStringList enfocar()
    {
        // The event is sent straight to the combo, which handles it before sendEvent returns; the
        // window need not be active for the list to be filled.
        QFocusEvent dentro(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(combo(), &dentro);
        EXPECT_TRUE(combo()->styleSheet().contains(QStringLiteral("#ffff80")));
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(combo(), &fuera);
        EXPECT_TRUE(combo()->styleSheet().contains(QStringLiteral("white")));
        QStringList items;
        // Read after the focus has gone, so the items must survive the FocusOut.
        for (int i = 0; i < combo()->count(); ++i)
            items << combo()->itemText(i);
        return items;
    }

    void cambiarA(const QString &ch)
    {
        enfocar();
        // A centre that is not listed gives index -1, which clears the selection, and the click
        // then acts on no choice.
        combo()->setCurrentIndex(combo()->findText(ch));
        ventana()->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
    }

    // Everything a switch may change, and what it must leave alone.
    static QStringList estado()
    {
        // The order is the one the expected lists follow. Entries 0 and 1 name the centre, 2 to 14
        // are its options, and the last three (subgroup, its name, ticket duration) come from the
        // login and must not change.
        const Sesion &s = Sesion::actual();
        return {s.Sesion_grupo, s.Sesion_ch, s.Remate_por_remate.aTexto(),
                s.Remate_por_rematador.aTexto(), QString::number(s.Remate_no_aut_3t),
                QString::number(s.Grupo_ticket_cobro), QString::number(s.Grupo_cupoviptf),
                s.Grupo_name_empresa, s.Grupo_rif_empresa, s.Grupo_direccion_empresa,
                s.Grupo_tlf_empresa, QString::number(s.Grupo_anular_boleto_win),
                s.Grupo_4cabvr2.aTexto(), QString::number(s.Grupo_clientes),
                QString::number(s.Grupo_mascara), s.Sesion_subgrupo, s.Sesion_subgrupo_nombre,
                QString::number(s.Grupo_duracionboletos)};
    }

    Constructores &b() { return *constructores; }
    static DialogosGuion &dlg() { return DialogosGuion::actual(); }
    // Empty until SetUp fills it, since it needs cn; b() dereferences it without a check.
    std::unique_ptr<Constructores> constructores;
};

TEST_F(CambiarGrupoBD, ListOffersTheCentresOfTheLevel)
{
    struct Caso
    {
        const char *nivel;
        QStringList items;
    } casos[] = {
        {"Socio", {"Alfa", "Beta", "Charlie"}},
        {"Administrador", {"Alfa", "Beta", "Charlie", "Eco", "TODOS"}},
        {"Taquilla", {"Alfa", "Beta", "Charlie", "Eco", "TODOS"}},
        {"socio", {"Alfa", "Beta", "Charlie", "Eco", "TODOS"}}, // levels compare exactly
    };
    EXPECT_EQ(ventana()->windowTitle(), QStringLiteral("CAMBIAR HÍPICO"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nivel);
        Sesion::actual().Sesion_nivel = QString::fromUtf8(c.nivel);
        // The same combo is filled again for each level, so every filling must replace the earlier
        // items and not add to them.
        EXPECT_EQ(enfocar(), c.items);
        // Filling walks the result set and must leave it back on its first row.
        EXPECT_EQ(Sesion::actual().rs_grupos.posicion(), 0);
    }

    // A result set another screen left with one centre lists only that one.
    Sesion::actual().Abrir_Consulta(QStringLiteral("select 1"));
    odbc::Recordset &rs = Sesion::actual().rs_grupos;
    rs.abrir(Sesion::actual().Conexion_Servidor,
             QStringLiteral("select * from grupos where grupo = ?"), {QStringLiteral("E2")});
    Sesion::actual().Sesion_nivel = QStringLiteral("Administrador");
    // Eco alone shows that the list comes from the open result set and not from a new query.
    EXPECT_EQ(enfocar(), (QStringList{"Eco", "TODOS"}));
    Sesion::actual().Sesion_nivel = QStringLiteral("Socio");
    // Eco belongs to SG2 and the session to SG1, so nothing is left for a Socio.
    EXPECT_EQ(enfocar(), QStringList());
}

TEST_F(CambiarGrupoBD, SwitchCopiesTheCentreOptionsAndKeepsTheLoginOnes)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Socio");
    cambiarA(QStringLiteral("Beta"));
    // An assertion that stops the test, because ultima() is dereferenced next.
    ASSERT_EQ(dlg().cajas().size(), 1u);
    EXPECT_EQ(dlg().ultima()->texto, QStringLiteral("GRUPO CAMBIADO CON EXITO"));
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("ACCIONES"));
    EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Informacion);
    // Every option now holds Beta's value, while the duration stays 3 and not Beta's 9.
    EXPECT_EQ(estado(), (QStringList{"B1", "Beta", "12.5", "2.25", "1", "1", "7", "Beta C.A.",
                                     "J-123", "Av. Bolívar", "0212-5550000", "1", "3.5", "1",
                                     "1", "SG1", "Grupo SG1", "3"}));
    EXPECT_TRUE(ventana()->isVisible());
    // The switch leaves the result set on the row of the chosen centre.
    EXPECT_EQ(Sesion::actual().rs_grupos[QStringLiteral("ch")].aTexto(), QStringLiteral("Beta"));

    // And back: several switches in a row.
    cambiarA(QStringLiteral("Alfa"));
    // Alfa has none of Beta's options, so they must be overwritten with its own values: por_remate
    // goes from 12.5 back to 0.
    EXPECT_EQ(estado().mid(0, 3), (QStringList{"A1", "Alfa", "0"}));
    EXPECT_EQ(Sesion::actual().Grupo_mascara, 0);
}

// A centre chosen with the mouse in the drop-down stays chosen, and "Cambiar" switches to it.
TEST_F(CambiarGrupoBD, ACentreChosenWithTheMouseIsSwitchedTo)
{
    // This level is needed because Eco lies outside the session's subgroup.
    Sesion::actual().Sesion_nivel = QStringLiteral("Administrador");
    Formulario *w = ventana();
    w->activateWindow();
    QComboBox *c = combo();
    c->setFocus(Qt::TabFocusReason);
    // Here the focus is real, not a sent event; pending events are handled so that the list is
    // filled before the mouse picks from it.
    QCoreApplication::processEvents();
    for (const QString &ch : {QStringLiteral("Charlie"), QStringLiteral("Eco")}) {
        SCOPED_TRACE(ch.toStdString());
        ASSERT_TRUE(elegirConRaton(c, ch));
        EXPECT_EQ(c->currentText(), ch);
        // Cleared in each round, so that the message expected below can only come from this click.
        dlg().limpiar();
        w->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
        EXPECT_EQ(dlg().mensajes(), QStringList{QStringLiteral("GRUPO CAMBIADO CON EXITO")});
        EXPECT_EQ(Sesion::actual().Sesion_ch, ch);
    }
}

TEST_F(CambiarGrupoBD, TodosOrNoChoiceChangesNothingAndSaysSo)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Administrador");
    const QStringList antes = estado();
    // The empty text matches no item, so findText gives -1 and the click happens with nothing
    // selected. Both messages end with the centre still in force.
    const std::pair<const char *, const char *> casos[] = {
        {"TODOS", "«TODOS» NO ES UN HÍPICO: ELIJA UNO DE LA LISTA. LA SESIÓN SIGUE EN Alfa"},
        {"", "SELECCIONE EL HÍPICO AL QUE DESEA CAMBIAR. LA SESIÓN SIGUE EN Alfa"}};
    for (const auto &[texto, mensaje] : casos) {
        SCOPED_TRACE(texto);
        dlg().limpiar();
        enfocar();
        combo()->setCurrentIndex(combo()->findText(QString::fromUtf8(texto)));
        ventana()->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
        EXPECT_EQ(dlg().mensajes(), QStringList{QString::fromUtf8(mensaje)});
        EXPECT_EQ(estado(), antes);
        // A refused choice must not move the current row either.
        EXPECT_EQ(Sesion::actual().rs_grupos.posicion(), 0);
    }
}

TEST_F(CambiarGrupoBD, FailedSwitchChangesNothingAndSaysSo)
{
    Sesion &s = Sesion::actual();
    s.Sesion_nivel = QStringLiteral("Administrador");
    // All the columns used by a switch except mascara, which the last query below adds as NULL.
    const QString columnas = QStringLiteral(
        "grupo, ch, subgrupo, ganadores, por_remate, por_rematador, no_aut_3t, ticket_cobro, "
        "cupoviptf, name_empresa, rif_empresa, direccion_empresa, tlf_empresa, "
        "anular_boleto_win, `4cabvr2`, clientes");
    // Three ways to fail: a closed result set, one without the option columns, and one where only
    // mascara cannot be used. The last would expose a switch that writes to the session while
    // still reading, since the other columns read well.
    const QString rotos[] = {
        QString(), // closed
        QStringLiteral("select grupo, ch, ganadores, subgrupo from grupos order by ch"),
        QStringLiteral("select %1, NULL as mascara from grupos order by ch").arg(columnas),
    };
    const QStringList antes = estado();
    for (const QString &sql : rotos) {
        SCOPED_TRACE(sql.toStdString());
        // Opens the good result set again after the previous round broke it, so that the list can
        // be filled.
        s.Abrir_Grupos();
        enfocar();
        combo()->setCurrentIndex(combo()->findText(QStringLiteral("Beta")));
        // Broken only after Beta is selected: the list is filled from this same result set and
        // would not offer Beta otherwise.
        s.rs_grupos.cerrar();
        if (!sql.isEmpty())
            s.rs_grupos.abrir(s.Conexion_Servidor, sql);
        dlg().limpiar();
        ventana()->findChild<QPushButton *>(QStringLiteral("Command5"))->click();
        EXPECT_EQ(estado(), antes);
        ASSERT_EQ(dlg().cajas().size(), 1u);
        EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("ACCIONES"));
        EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Critico);
        // The text must name the centre where the session remains.
        EXPECT_TRUE(dlg().ultima()->texto.endsWith(QStringLiteral("Alfa")));
    }
}

TEST_F(CambiarGrupoBD, OnlyTheActionsLevelsSwitchAndASocioStaysInItsSubgroup)
{
    // Charlie and Eco separate the two rules: a Socio may go to the first, in SG1, but not to the
    // second, in SG2. Gerente, Taquilla and Supervisor are refused even inside the subgroup.
    struct Caso
    {
        const char *nivel;
        const char *ch;
        CambioGrupo resultado;
    } casos[] = {
        {"Administrador", "Eco", CambioGrupo::Cambiado},
        {"Administrador Oculto", "Charlie", CambioGrupo::Cambiado},
        {"Socio", "Charlie", CambioGrupo::Cambiado},
        {"Socio", "Eco", CambioGrupo::SinPermiso},
        {"Gerente", "Beta", CambioGrupo::SinPermiso},
        {"Taquilla", "Beta", CambioGrupo::SinPermiso},
        {"Supervisor", "Beta", CambioGrupo::SinPermiso},
    };
    Sesion &s = Sesion::actual();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nivel) + " " + c.ch);
        // Each row starts from Alfa. The subgroup needs no reset, because a switch leaves it
        // alone: after the move to Eco it is still SG1, which the Socio rows rely on.
        s.Sesion_grupo = QStringLiteral("A1");
        s.Sesion_ch = QStringLiteral("Alfa");
        s.Sesion_nivel = QString::fromUtf8(c.nivel);
        // Called without the window: it works on the result set opened in SetUp, and no list has
        // been filled.
        EXPECT_EQ(CambiarGrupo(QString::fromUtf8(c.ch)), c.resultado);
        EXPECT_EQ(s.Sesion_ch, c.resultado == CambioGrupo::Cambiado ? QString::fromUtf8(c.ch)
                                                                     : QStringLiteral("Alfa"));
    }
    // The window says so.
    s.Sesion_nivel = QStringLiteral("Taquilla");
    // A Taquilla is offered Beta in the list, so the refusal comes from the button and not from a
    // missing item.
    cambiarA(QStringLiteral("Beta"));
    // Exactly one box also means that the direct calls above showed none; telling the user is left
    // to the window.
    ASSERT_EQ(dlg().cajas().size(), 1u);
    EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("ACCIONES"));
    EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Critico);
    EXPECT_EQ(s.Sesion_grupo, QStringLiteral("A1"));
}
