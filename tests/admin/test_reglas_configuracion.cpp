// The tab "Ganadores" of the configuration screen: a centre's own rules and quota, the rule
// sets of the racecourses, their copy onto the centres, the band layout and the dead-heat
// option, driven through the tab's controls.
#include "configuracion_prueba.h"
#include "soporte/reglas_prueba.h"

#include "core/reglas_dividendo.h"
#include "plataforma/ui/controles.h"

#include <QComboBox>

namespace {

using dividendos::ReglasDividendo;

const QString kExito = QStringLiteral("Los cambios se han realizado con exito");
const QString kSinFila = QStringLiteral(
    "No se encontró el registro que se debía guardar; no se guardó ningún cambio.");
const QString kSinDividendos =
    QStringLiteral("El Hipodromo seleccionado no presenta registros de dividendos");
const QString kOpcion = QStringLiteral("DEBE SELECCIONAR UNA OPCION CORRECTA EN EL MINIMO");

// Dereferences the parse result unchecked, so it takes only texts that are valid numbers.
Decimal n(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// A rule set whose values follow from a seed.
ReglasDividendo reglas(int semilla, int rangos = 5)
{
    // Seeds keep the sets apart: seed 1 gives ranges 100, 101, 102 and so on, seed 2 gives 200,
    // 201, 202. A test that reads back the wrong centre's or racecourse's set therefore sees
    // different numbers.
    ReglasDividendo r;
    r.rangos = rangos;
    for (size_t i = 0; i < r.rango.size(); ++i)
        r.rango[i] = Decimal(semilla * 100 + int(i));
    for (size_t i = 0; i < r.valor_r.size(); ++i)
        r.valor_r[i] = Decimal::desdeEscalado(qint64(semilla * 10 + int(i)) * 5000);
    r.opciondiv = {0, 1, 0, 1};
    r.empate = Decimal(semilla);
    r.empates = {Decimal(1), Decimal(2), Decimal(3), Decimal(4), Decimal(5)};
    // Stays within 1 to 3 for the seeds used here: seed 1 gives 2, seed 2 gives 3, seed 6 gives 1.
    // A test that needs an option outside the list overwrites it afterwards.
    r.empatemin = 1 + semilla % 3;
    for (dividendos::SetCaballos &s : r.cab)
        s = {Decimal(semilla), Decimal(semilla + 1), Decimal(semilla + 2), Decimal(semilla + 3),
             Decimal(2), n("-1"), 1, 0};
    r.topefavorito = Decimal(semilla * 3);
    return r;
}

class ReglasConfiguracion : public ConfiguracionPrueba
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the rows below are added through its builder. Valle
        // Sol becomes racecourse 2, the target of the copy and save tests. Centro Tres has
        // ganadores at 0, so it must stay out of the tab's list of centres.
        ConfiguracionPrueba::SetUp();
        b->hipodromo({.hipodromo = QStringLiteral("Valle Sol"), .id_hipodromo = 2});
        b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Tres"),
                   .ganadores = 0});
    }

    // Picks a centre from the list of `Combo_Grupo`, as the user does.
    void elegirCentro(admin::Form_ConfiguracionGeneral *w, const QString &nombre)
    {
        elegir(w, QStringLiteral("Combo_Grupo"), nombre);
    }

    // Takes the rule set by value, so stamping the centre, racecourse and quota on it leaves the
    // caller's set unchanged for later comparisons. Here ch is the centre's name, such as Centro
    // Uno, not its code.
    void guardarEnHipodromo(const QString &ch, int hipodromo, ReglasDividendo r, const char *cupo)
    {
        r.ch = ch;
        r.id_hipodromo = hipodromo;
        r.cupo = n(cupo);
        dividendos::crearEnHipodromo(*cn, r);
    }

    // Takes the centre's code, such as CH2, while guardarEnCentro is called with its name. The
    // result is dereferenced unchecked, so the centre must exist.
    ReglasDividendo deCentro(const char *grupo)
    {
        return *dividendos::leerDeCentro(*cn, QString::fromLatin1(grupo));
    }

    QString cupo(const char *grupo, const char *cab = "cab1")
    {
        // The column name is put into the text because a placeholder can stand only for a value,
        // not for an identifier. In this table ch holds the centre's code, CH1, whereas in
        // dividendos it holds the name.
        return cn->escalar(QStringLiteral("SELECT %1 FROM venta_cupo_ganadores WHERE ch = ?")
                               .arg(QLatin1String(cab)),
                           {QString::fromLatin1(grupo)})
            .aTexto();
    }

    QString hipodromoActual()
    {
        return columna(QStringLiteral("configuracion"), QStringLiteral("id_hipodromo")).aTexto();
    }
};

TEST_F(ReglasConfiguracion, BandasPorRangosYCeros)
{
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    // Expected top of Frame_2rangos, indexed by the number of covered bands. Each covered band
    // moves the frame down by 960 twips: none gives 1680, two give 3600.
    const int filas[] = {1680, 2640, 3600, 4560, 5520};
    // Boxes 0 to 14 form five bands of three: two range boxes, then the value box. Fewer ranges
    // drop bands from the second one on, so 4 clears boxes 3 to 5 and 2 clears 3 to 11, while the
    // first and last bands stay. The texts 7 and x give the same layout as 5.
    const struct { const char *rangos; int tapadas; int ultimaEnCero; } casos[] = {
        {"5", 0, -1}, {"4", 1, 5}, {"3", 2, 8}, {"2", 3, 11}, {"7", 0, -1}, {"x", 0, -1},
    };
    for (const auto &c : casos) {
        // Every box is refilled on each pass, since zeros left by the previous case would
        // otherwise hide a box that was wrongly cleared or wrongly kept.
        for (int i = 0; i <= 20; ++i)
            w->fijarTexto(dividendos::nombreCaja(i), QStringLiteral("9"));
        w->fijarTexto(QStringLiteral("Combo_TipoDiv2"), QStringLiteral("Fijo"));
        w->fijarTexto(QStringLiteral("Combo_Rangos"), QLatin1String(c.rangos));
        for (int p = 1; p <= 3; ++p) {
            // isVisibleTo tells whether the picture would show if the window did, so the result
            // doesn't depend on the tab in front. The covers appear in order: with 3 ranges,
            // Picture1 and Picture2 are shown and Picture3 is not.
            EXPECT_EQ(control(w, QStringLiteral("Picture%1").arg(p))->isVisibleTo(w),
                      p <= c.tapadas)
                << c.rangos << " Picture" << p;
        }
        EXPECT_EQ(control(w, QStringLiteral("Frame_2rangos"))->y(), twips(filas[c.tapadas]))
            << c.rangos;
        // The range and value boxes of the bands that dropped out, nothing else.
        for (int i = 0; i <= 20; ++i) {
            // With -1 as the last box the condition never holds, so all 21 boxes must still read
            // 9. With 8, boxes 3 to 8 must read 0.
            const bool cero = i >= 3 && i <= c.ultimaEnCero;
            EXPECT_EQ(w->textoDe(dividendos::nombreCaja(i)),
                      cero ? QStringLiteral("0") : QStringLiteral("9"))
                << c.rangos << " caja " << i;
        }
        EXPECT_EQ(w->textoDe(QStringLiteral("Combo_TipoDiv2")), QStringLiteral("Fijo"));
    }
}

// Choosing a centre shows its own option, never the one shown before: a centre whose stored
// option is outside the list cannot be saved until one is chosen.
TEST_F(ReglasConfiguracion, LaOpcionDeEmpateEsLaDelCentroCargado)
{
    ReglasDividendo uno = reglas(1);
    uno.empatemin = 2;
    dividendos::guardarEnCentro(*cn, QStringLiteral("Centro Uno"), uno);
    ReglasDividendo dos = reglas(2, 3);
    // The options in use start at 1, so 0 matches no entry of ComboEmpateMin. The box must then
    // come up empty instead of keeping the option of Centro Uno, which was loaded first.
    dos.empatemin = 0;
    dividendos::guardarEnCentro(*cn, QStringLiteral("Centro Dos"), dos);
    cn->ejecutar(QStringLiteral("UPDATE grupos SET duracionboletos = 9, no_aut_3t = 4 "
                                "WHERE grupo = 'CH2'"));
    // Racecourse 1 is the current one, and the quota box takes its 250 from this set. The centre's
    // own quota row still holds 10000, which lets the checks below tell the two sources apart.
    guardarEnHipodromo(QStringLiteral("Centro Dos"), 1, dos, "250");
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->textoDe(QStringLiteral("ComboEmpateMin")), QStringLiteral("General"));
    // Kept to prove that loading another centre, whose no_aut_3t is 4, fills only the screen and
    // does not replace the value the session works with.
    const int noAutPropio = Sesion::actual().Remate_no_aut_3t;

    // The list holds the centres that sell Ganadores.
    auto *lista = control<QComboBox>(w, QStringLiteral("Combo_Grupo"));
    lista->setFocus(Qt::MouseFocusReason);
    QStringList nombres;
    for (int i = 0; i < lista->count(); ++i)
        nombres << lista->itemText(i);
    // Centro Tres is missing because its ganadores is 0.
    EXPECT_EQ(nombres, (QStringList{"Centro Dos", "Centro Uno"}));
    EXPECT_EQ(lista->currentText(), QString());

    elegirCentro(w, QStringLiteral("Centro Dos"));
    EXPECT_EQ(w->textoDe(QStringLiteral("ComboEmpateMin")), QString());
    EXPECT_EQ(w->textoDe(QStringLiteral("Combo_Rangos")), QStringLiteral("3"));
    // Box 3 is the first range box of the second band, hence rango[2]: each band has two ranges
    // but three boxes.
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_ganadores(3)")),
              regional::texto(dos.rango[2]));
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_Cupo")), QStringLiteral("250"));
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_Boletos")), QStringLiteral("9"));
    EXPECT_EQ(w->textoDe(QStringLiteral("Combo8")), QStringLiteral("EN 4 DUPLICAR 2,4"));
    EXPECT_EQ(Sesion::actual().Remate_no_aut_3t, noAutPropio);

    // Both ways of saving, to the centre's row and to a racecourse's rule set, must stop at the
    // missing option before they write or ask anything.
    for (const char *boton : {"Command5", "Command9"}) {
        guion->limpiar();
        pulsar(w, QLatin1String(boton));
        ASSERT_EQ(guion->mensajes(), QStringList{kOpcion}) << boton;
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFICAR SELECCION"));
    }
    EXPECT_EQ(deCentro("CH2").empatemin, 0);
    EXPECT_EQ(soloReglas(deCentro("CH2")), soloReglas(dos));
    // Still 10000 and not the 250 on screen, so the refused save did not reach the quotas either.
    EXPECT_EQ(cupo("CH2"), QStringLiteral("10000"));
    EXPECT_FALSE(dividendos::existeEnHipodromo(*cn, QStringLiteral("Centro Dos"), 2));
}

// "GUARDAR CAMBIOS" in both number formats: what each typed text stores in the centre's row,
// and the quota of each horse.
TEST_F(ReglasConfiguracion, GuardarLasReglasDelCentroEnAmbosFormatos)
{
    // Each row gives a control, its column in grupos, the typed text and the value read back in
    // each number format. Comma and point both work as decimal separator in either format: 2,50 is
    // stored as 2.5 and 31.5 stays 31.5. An empty box stores 0. The kinds are matched by case, so
    // fijo stores 1 and Fijo stores 0. The 7 in Combo_Rangos is stored as typed, even though the
    // screen lays it out like 5.
    const struct { const char *control; const char *columna; const char *tecleado;
                   const char *normal; const char *americano; } casos[] = {
        {"Text_datos_ganadores(0)", "rango1", "2,50", "2.5", "2.5"},
        {"Text_datos_ganadores(1)", "rango2", "31.5", "31.5", "31.5"},
        {"Text_datos_ganadores(2)", "valor_r1", "007", "7", "7"},
        {"Text_datos_ganadores(5)", "valor_r2", "0,5", "0.5", "0.5"},
        {"Text_datos_ganadores(8)", "valor_r3", "", "0", "0"},
        {"Text_datos_ganadores(15)", "empate1", "0", "0", "0"},
        {"Text_datos_ganadores(20)", "empate", "1,25", "1.25", "1.25"},
        {"Text_datos_ganadores(26)", "4cabvr2", "-1", "-1", "-1"},
        {"Text_datos_ganadores(32)", "5cabvr2", "-1,5", "-1.5", "-1.5"},
        {"Text_topefavorito", "topefavorito", "30,5", "30.5", "30.5"},
        {"Combo_TipoDiv1", "opciondiv1", "fijo", "1", "1"},
        {"Combo_TipoDiv2", "opciondiv2", "Fijo", "0", "0"},
        {"Combo_Rangos", "rangos", "7", "7", "7"},
        {"ComboEmpateMin", "empatemin", "General + Minimo", "3", "3"},
    };
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    w->fijarTexto(QStringLiteral("Combo_Grupo"), QStringLiteral("Centro Dos"));
    for (const auto &c : casos)
        w->fijarTexto(QLatin1String(c.control), QString::fromUtf8(c.tecleado));
    w->fijarTexto(QStringLiteral("Text_Cupo"), QStringLiteral("150"));
    // Stays at SI to the end of the test. Saving Centro Dos must leave Grupo_ticket_cobro at 0,
    // and saving Centro Uno, the session's own centre, must set it to 1.
    w->fijarTexto(QStringLiteral("Combo19"), QStringLiteral("SI"));
    // The order matters: the loop ends with formatoamericano at 1, and the first 12abc check after
    // it relies on that.
    for (const bool americano : {false, true}) {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET formatoamericano = ?"),
                     {americano ? 1 : 0});
        // Overwrites every centre's row, so that a column that reads right was written by this
        // pass and not by the one before. The 99 left in CH1 also shows that the save touched only
        // the chosen centre.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET rango1 = 99, empate = 99"));
        guion->limpiar();
        pulsar(w, QStringLiteral("Command5"));
        ASSERT_EQ(guion->mensajes(), QStringList{kExito});
        for (const auto &c : casos) {
            EXPECT_EQ(columna(QStringLiteral("grupos"), QLatin1String(c.columna),
                              QStringLiteral("WHERE grupo = 'CH2'"))
                          .aTexto(),
                      QLatin1String(americano ? c.americano : c.normal))
                << c.control << (americano ? " americano" : "");
        }
        EXPECT_EQ(cupo("CH2"), QStringLiteral("150"));
        // The quota typed once goes to each horse's column, so a column far from cab1 is checked
        // as well.
        EXPECT_EQ(cupo("CH2", "cab16"), QStringLiteral("150"));
        EXPECT_EQ(columna(QStringLiteral("grupos"), QStringLiteral("rango1"),
                          QStringLiteral("WHERE grupo = 'CH1'")).aTexto(),
                  QStringLiteral("99"));
        // Another centre's save leaves the session's receipt switch alone.
        EXPECT_EQ(Sesion::actual().Grupo_ticket_cobro, 0);
    }

    // Where the formats part: a box that is not a number as a whole.
    w->fijarTexto(QStringLiteral("Text_datos_ganadores(0)"), QStringLiteral("12abc"));
    w->fijarTexto(QStringLiteral("Text_datos_ganadores(20)"), QString());
    pulsar(w, QStringLiteral("Command5"));
    EXPECT_EQ(columna(QStringLiteral("grupos"), QStringLiteral("rango1"),
                      QStringLiteral("WHERE grupo = 'CH2'")).aTexto(),
              QStringLiteral("12"));
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET formatoamericano = 0"));
    for (const char *caja : {"Text_datos_ganadores(0)", "Text_datos_ganadores(20)"}) {
        // Both boxes get valid numbers first, so that on each pass only the box under test is
        // wrong.
        w->fijarTexto(QStringLiteral("Text_datos_ganadores(0)"), QStringLiteral("3"));
        w->fijarTexto(QStringLiteral("Text_datos_ganadores(20)"), QStringLiteral("1"));
        w->fijarTexto(QLatin1String(caja), QStringLiteral("12abc"));
        guion->limpiar();
        pulsar(w, QStringLiteral("Command5"));
        ASSERT_EQ(guion->cajas().size(), 1u) << caja;
        EXPECT_TRUE(guion->ultima()->texto.endsWith(
            QStringLiteral("no es un número válido; no se guardó ningún cambio.")));
        // On the second pass box 0 holds a valid 3, yet the column must keep the earlier 12: one
        // bad box refuses the whole save, not just its own column.
        EXPECT_EQ(columna(QStringLiteral("grupos"), QStringLiteral("rango1"),
                          QStringLiteral("WHERE grupo = 'CH2'")).aTexto(),
                  QStringLiteral("12"))
            << caja;
    }

    // No such centre: said, nothing written.
    w->fijarTexto(QStringLiteral("Text_datos_ganadores(0)"), QStringLiteral("3"));
    w->fijarTexto(QStringLiteral("Text_datos_ganadores(20)"), QStringLiteral("1"));
    // The centre is matched by its exact name, upper and lower case included, so centro dos does
    // not find Centro Dos.
    for (const char *centro : {"", "centro dos"}) {
        w->fijarTexto(QStringLiteral("Combo_Grupo"), QLatin1String(centro));
        guion->limpiar();
        pulsar(w, QStringLiteral("Command5"));
        EXPECT_EQ(guion->mensajes(), QStringList{kSinFila}) << centro;
    }
    EXPECT_EQ(cupo("CH2"), QStringLiteral("150"));

    // The session's own centre sets the receipt switch.
    w->fijarTexto(QStringLiteral("Combo_Grupo"), QStringLiteral("Centro Uno"));
    guion->limpiar();
    pulsar(w, QStringLiteral("Command5"));
    ASSERT_EQ(guion->mensajes(), QStringList{kExito});
    EXPECT_EQ(Sesion::actual().Grupo_ticket_cobro, 1);
    EXPECT_EQ(columna(QStringLiteral("grupos"), QStringLiteral("rango1"),
                      QStringLiteral("WHERE grupo = 'CH1'")).aTexto(),
              QStringLiteral("3"));
}

// The quota box as a centre without a rule set for the racecourse shows it (empty) leaves
// the centre's quotas as they are; only a typed number, 0 included, is written.
TEST_F(ReglasConfiguracion, UnCupoVacioDejaLosCuposDelCentro)
{
    // Blanks count as empty and keep the 10000, whereas a typed 0 is a real quota and replaces it.
    const struct { const char *tecleado; const char *cupo; } casos[] = {
        {"", "10000"}, {"  ", "10000"}, {"0", "0"}, {"150", "150"},
    };
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    elegirCentro(w, QStringLiteral("Centro Dos"));
    ASSERT_EQ(w->textoDe(QStringLiteral("Text_Cupo")), QString());
    // Sets an option from the list, because a save without one is refused with kOpcion and would
    // never reach the quota.
    w->fijarTexto(QStringLiteral("ComboEmpateMin"), QStringLiteral("General"));
    for (const auto &c : casos) {
        cn->ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET cab1 = 10000, "
                                    "cab16 = 10000"));
        // The 99 marks rows not yet saved. When an empty quota leaves cab1 alone, the change of
        // rango1 is what proves that the rules were still written.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET rango1 = 99"));
        w->fijarTexto(QStringLiteral("Text_Cupo"), QLatin1String(c.tecleado));
        guion->limpiar();
        pulsar(w, QStringLiteral("Command5"));
        ASSERT_EQ(guion->mensajes(), QStringList{kExito}) << c.tecleado;
        EXPECT_EQ(cupo("CH2"), QLatin1String(c.cupo)) << c.tecleado;
        EXPECT_EQ(cupo("CH2", "cab16"), QLatin1String(c.cupo)) << c.tecleado;
        EXPECT_EQ(cupo("CH1"), QStringLiteral("10000"));
        EXPECT_NE(columna(QStringLiteral("grupos"), QStringLiteral("rango1"),
                          QStringLiteral("WHERE grupo = 'CH2'")).aTexto(),
                  QStringLiteral("99"));
    }
}

// The boxes saved as a racecourse's rule set of a centre (asked first), then shown again.
TEST_F(ReglasConfiguracion, ReglasDeUnHipodromo)
{
    ReglasDividendo uno = reglas(1, 2);
    dividendos::guardarEnCentro(*cn, QStringLiteral("Centro Uno"), uno);
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    const ReglasDividendo grupoAntes = deCentro("CH1");
    // No centre is picked: the tab opens on the session's own, Centro Uno, and the rule set is
    // saved under that name.
    w->fijarTexto(QStringLiteral("Combo_hipodromo"), QStringLiteral("Valle Sol"));
    w->fijarTexto(QStringLiteral("Text_Cupo"), QStringLiteral("250"));
    w->fijarTexto(QStringLiteral("Text_datos_ganadores(2)"), QStringLiteral("2,5"));

    // No: nothing is written.
    guion->limpiar();
    // The answer is queued before the click, since the question is answered while the click is
    // being handled.
    guion->responder(dialogos::Respuesta::No);
    pulsar(w, QStringLiteral("Command9"));
    ASSERT_EQ(guion->mensajes(),
              QStringList{"El Dividendo para este Hipodromo no existe, ¿Desea Crearlo?"});
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFIQUE EL PROCESO"));
    EXPECT_EQ(guion->ultima()->botones, dialogos::Botones::SiNo);
    // Enter at the question answers No.
    EXPECT_EQ(guion->ultima()->predeterminado, dialogos::Predeterminado::Segundo);
    EXPECT_FALSE(dividendos::existeEnHipodromo(*cn, QStringLiteral("Centro Uno"), 2));

    guion->limpiar();
    // No answer is queued this time and the question goes through as accepted, so two messages are
    // expected: the question and the success notice.
    pulsar(w, QStringLiteral("Command9"));
    ASSERT_EQ(guion->mensajes().size(), 2);
    EXPECT_EQ(guion->mensajes().last(), kExito);
    // The stored set must equal the centre's rules plus what was typed. Box 2 is the value box of
    // the first band, so the typed 2,5 lands in valor_r[0]. The bands hidden by the two-range
    // layout must come through with their values as well.
    ReglasDividendo esperado = uno;
    esperado.valor_r[0] = n("2.5");
    esperado.ch = QStringLiteral("Centro Uno");
    esperado.id_hipodromo = 2;
    esperado.cupo = Decimal(250);
    EXPECT_EQ(*dividendos::leerDeHipodromo(*cn, esperado.ch, 2), esperado);

    // Again: it is replaced; `condicionado` and `veces_mc` stay.
    cn->ejecutar(QStringLiteral("UPDATE dividendos SET condicionado = 1, veces_mc = 6"));
    w->fijarTexto(QStringLiteral("Text_datos_ganadores(12)"), QStringLiteral("77"));
    guion->limpiar();
    pulsar(w, QStringLiteral("Command9"));
    ASSERT_EQ(guion->mensajes(),
              (QStringList{QStringLiteral("Desea Modificar los Dividendos?"), kExito}));
    // Box 12 opens the fifth band. Four bands of two ranges come before it, so it maps to
    // rango[8].
    esperado.rango[8] = Decimal(77);
    esperado.condicionado = 1;
    esperado.veces_mc = 6;
    EXPECT_EQ(*dividendos::leerDeHipodromo(*cn, esperado.ch, 2), esperado);
    EXPECT_EQ(deCentro("CH1"), grupoAntes);

    // Shown again over other texts: two bands, the hidden boxes hold the stored values.
    w->fijarTexto(QStringLiteral("Combo_Rangos"), QStringLiteral("5"));
    w->fijarTexto(QStringLiteral("Text_datos_ganadores(12)"), QStringLiteral("1"));
    w->fijarTexto(QStringLiteral("Text_Cupo"), QString());
    w->fijarTexto(QStringLiteral("Text_topefavorito"), QString());
    guion->limpiar();
    pulsar(w, QStringLiteral("Command16"));
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_ganadores(12)")), QStringLiteral("77"));
    // Box 3 belongs to a band that two ranges hide. Typing 2 in Combo_Rangos would zero it, but
    // showing a stored set must keep its value, or saving again would wipe it.
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_ganadores(3)")),
              regional::texto(uno.rango[2]));
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_Cupo")), QStringLiteral("250"));
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_topefavorito")), QStringLiteral("3"));
    EXPECT_TRUE(control(w, QStringLiteral("Picture3"))->isVisibleTo(w));

    // No rule set, or no such racecourse or centre.
    const struct { const char *centro; const char *hipodromo; } faltas[] = {
        {"Centro Uno", "La Rinconada"}, {"Centro Uno", "valle sol"}, {"", "Valle Sol"},
        {"Centro Nueve", "Valle Sol"},
    };
    for (const auto &f : faltas) {
        w->fijarTexto(QStringLiteral("Combo_Grupo"), QLatin1String(f.centro));
        w->fijarTexto(QStringLiteral("Combo_hipodromo"), QLatin1String(f.hipodromo));
        guion->limpiar();
        pulsar(w, QStringLiteral("Command16"));
        EXPECT_EQ(guion->mensajes(), QStringList{kSinDividendos}) << f.centro << f.hipodromo;
        // A failed lookup leaves the boxes as they were, so box 12 still shows the 77 of the last
        // set that was found.
        EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_ganadores(12)")), QStringLiteral("77"));
    }
    for (const auto &f : faltas) {
        // Skipped because the remaining rows each hold a name that matches no centre or
        // racecourse, which is what kSinFila reports.
        if (QLatin1String(f.hipodromo) == QLatin1String("La Rinconada"))
            continue;
        w->fijarTexto(QStringLiteral("Combo_Grupo"), QLatin1String(f.centro));
        w->fijarTexto(QStringLiteral("Combo_hipodromo"), QLatin1String(f.hipodromo));
        guion->limpiar();
        pulsar(w, QStringLiteral("Command9"));
        EXPECT_EQ(guion->mensajes(), QStringList{kSinFila}) << f.centro << f.hipodromo;
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM dividendos")).aEntero(), 1);

    // A rule set stored under the name in other case is not this centre's, yet takes its
    // place: the creation says so and writes nothing.
    cn->ejecutar(QStringLiteral("UPDATE dividendos SET ch = 'CENTRO UNO'"));
    w->fijarTexto(QStringLiteral("Combo_Grupo"), QStringLiteral("Centro Uno"));
    w->fijarTexto(QStringLiteral("Combo_hipodromo"), QStringLiteral("Valle Sol"));
    guion->limpiar();
    pulsar(w, QStringLiteral("Command9"));
    // The question to create comes first and the clash is reported after it is answered, so the
    // earlier lookup by exact name did not find the row.
    ASSERT_EQ(guion->mensajes().size(), 2);
    EXPECT_EQ(guion->mensajes().last(),
              QStringLiteral("El Dividendo para este Hipodromo ya existe; no se guardó ningún "
                             "cambio."));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM dividendos")).aEntero(), 1);
}

// The copy of a racecourse's rule sets: all centres or none, and the current racecourse with
// them.
TEST_F(ReglasConfiguracion, CopiaDeUnHipodromoTodoONada)
{
    // Each centre gets a set of its own for racecourse 2, so a mix-up between them would show. The
    // set of racecourse 1 with seed 6 must not be copied at all.
    ReglasDividendo a = reglas(4, 3);
    ReglasDividendo d = reglas(5);
    guardarEnHipodromo(QStringLiteral("Centro Uno"), 2, a, "500");
    guardarEnHipodromo(QStringLiteral("Centro Dos"), 2, d, "300");
    guardarEnHipodromo(QStringLiteral("Centro Dos"), 1, reglas(6), "100");
    // Gives the copy a value that reglas() does not set, to check later that veces_mc reaches the
    // centre's row too.
    cn->ejecutar(QStringLiteral("UPDATE dividendos SET veces_mc = 4 WHERE ch = 'Centro Uno'"));
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    const ReglasDividendo uno = deCentro("CH1");
    const ReglasDividendo dos = deCentro("CH2");
    const QString textoAntes = w->textoDe(QStringLiteral("Text_datos_ganadores(0)"));

    // One centre's row refuses the write: no centre changes, the racecourse stays.
    administrador()->ejecutar(QStringLiteral(
        "CREATE TRIGGER grupos_falla BEFORE UPDATE ON grupos FOR EACH ROW "
        "BEGIN IF NEW.grupo = 'CH2' THEN SIGNAL SQLSTATE '45000' "
        "SET MESSAGE_TEXT = 'centro bloqueado'; END IF; END"));
    w->fijarTexto(QStringLiteral("Combo_hipodromo"), QStringLiteral("Valle Sol"));
    guion->limpiar();
    pulsar(w, QStringLiteral("Command10"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_TRUE(guion->ultima()->texto.startsWith(QStringLiteral("No se pudieron guardar")));
    EXPECT_EQ(deCentro("CH1"), uno);
    EXPECT_EQ(deCentro("CH2"), dos);
    EXPECT_EQ(cupo("CH1"), QStringLiteral("10000"));
    EXPECT_EQ(cupo("CH2"), QStringLiteral("10000"));
    EXPECT_EQ(hipodromoActual(), QStringLiteral("1"));
    // The screen must not run ahead of the database: after a failed copy it still shows the text
    // from before the click.
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_ganadores(0)")), textoAntes);

    administrador()->ejecutar(QStringLiteral("DROP TRIGGER grupos_falla"));
    guion->limpiar();
    // The same click with only the trigger removed, so the earlier failure came from the blocked
    // row and not from the data.
    pulsar(w, QStringLiteral("Command10"));
    ASSERT_EQ(guion->mensajes(), QStringList{kExito});
    EXPECT_EQ(soloReglas(deCentro("CH1")), soloReglas(a));
    EXPECT_EQ(soloReglas(deCentro("CH2")), soloReglas(d));
    EXPECT_EQ(deCentro("CH1").veces_mc, 4);
    EXPECT_EQ(cupo("CH1", "cab16"), QStringLiteral("500"));
    EXPECT_EQ(cupo("CH2"), QStringLiteral("300"));
    EXPECT_EQ(hipodromoActual(), QStringLiteral("2"));
    // The tab shows the rule set copied last.
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_ganadores(0)")), regional::texto(d.rango[0]));
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_Cupo")), QStringLiteral("300"));

    // A racecourse without rule sets, or no racecourse of that name: nothing changes.
    for (const char *hipodromo : {"Hipodromo Nueve", "valle sol", ""}) {
        w->fijarTexto(QStringLiteral("Combo_hipodromo"), QLatin1String(hipodromo));
        guion->limpiar();
        pulsar(w, QStringLiteral("Command10"));
        EXPECT_EQ(guion->mensajes(), QStringList{kSinDividendos}) << hipodromo;
    }
    // Still the racecourse of the copy that worked: a name without rule sets must not become the
    // current one.
    EXPECT_EQ(hipodromoActual(), QStringLiteral("2"));
}

} // namespace
