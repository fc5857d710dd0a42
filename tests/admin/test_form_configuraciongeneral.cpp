/*
 * Drives the general configuration screen through its boxes and buttons against a real database,
 * and checks what the load shows, what a save stores and what a refused save leaves untouched. The
 * tab tests share one path: a table of cases seeds the columns, the screen is opened, and the same
 * table supplies the texts to expect, to type and to find stored. Seeding has to come before
 * opening, because the boxes are filled when the screen or a centre is loaded. The other tests
 * cover the hashed sale code, refused input, access by level and the session's copies of the
 * settings. Messages are read from a scripted dialog recorder, which is cleared before a save so
 * that its contents belong to that save.
 */
#include "configuracion_prueba.h"
#include "soporte/raton.h"

#include "core/claves.h"
#include "plataforma/ui/controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <span>
#include <vector>

namespace {

// One control of a tab: the value stored before the screen opens (an SQL literal), the text
// the load shows, the text typed over it and the value the save stores.
struct Caso
{
    // Name as the screen's textoDe and fijarTexto take it; members of a control array carry their
    // index, as in "Text_datos(0)".
    const char *control;
    const char *columna;
    // Spliced into the UPDATE as it stands, so a text or a date needs its own SQL quotes, as in
    // "'Pague a tiempo'", while a number goes bare.
    const char *guardado;
    const char *mostrado;
    const char *tecleado;
    // Compared with the column read back as text, so decimals have a point here even though the
    // screen shows and takes a comma: "1,5" typed is "1.5" stored.
    const char *esperado;
};

class FormConfiguracion : public ConfiguracionPrueba
{
protected:
    // Writes the starting value of each case with one UPDATE per column. With an empty `donde` the
    // statement has no WHERE and reaches every row of the table; a test on one centre passes its
    // own clause. Call it before the screen opens, or the load will show the older values.
    void guardarValores(const QString &tabla, const QString &donde, std::span<const Caso> casos)
    {
        for (const Caso &c : casos) {
            // The four-argument form of arg() replaces all the markers in one pass, so a percent
            // sign inside a stored value is not taken for another marker.
            cn->ejecutar(QStringLiteral("UPDATE %1 SET `%2` = %3 %4")
                             .arg(tabla, QLatin1String(c.columna), QString::fromUtf8(c.guardado),
                                  donde));
        }
    }

    // Checks what the load shows, types the new texts, saves and checks the stored values.
    void idaYVuelta(admin::Form_ConfiguracionGeneral *w, const QString &tabla,
                    const QString &donde, std::span<const Caso> casos, const QString &boton)
    {
        // Checking and typing share one pass, so each box is checked after the boxes above it in
        // the table were changed. A box whose typing altered a later one would therefore show up
        // as a mismatch on the later row.
        for (const Caso &c : casos) {
            EXPECT_EQ(w->textoDe(QLatin1String(c.control)), QString::fromUtf8(c.mostrado))
                << c.control;
            w->fijarTexto(QLatin1String(c.control), QString::fromUtf8(c.tecleado));
        }
        guion->limpiar();
        pulsar(w, boton);
        // The stored values mean nothing if the save did not succeed, so a different message ends
        // the helper here. The assertion returns from this helper alone; the calling test carries
        // on with its next line.
        ASSERT_EQ(guion->mensajes(),
                  QStringList{QStringLiteral("Los cambios se han realizado con exito")});
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Configuración del Sistema"));
        // A second pass is needed because all the boxes are written by the one save. `donde` must
        // pick out the row that was saved, since one value is read per column.
        for (const Caso &c : casos) {
            EXPECT_EQ(columna(tabla, QLatin1String(c.columna), donde).aTexto(),
                      QString::fromUtf8(c.esperado))
                << c.control;
        }
    }
};

TEST_F(FormConfiguracion, General)
{
    // The yes/no boxes match their text exactly: "SI" stores 1, while "si" stores 0 just as "NO "
    // does. A stored value other than 1 shows as NO, as the 2 in rpt_taquillaconfirmar does. An
    // emptied VIP quota is saved as 0 and not refused. The date row moves from the 5th to the 6th
    // of December, which the check on the races below relies on.
    const Caso casos[] = {
        {"DTPicker1", "fecha", "'2026-12-05'", "2026-12-05", "2026-12-06", "2026-12-06"},
        {"Text_datos(0)", "valor_ganador", "5", "5", "1,5", "1.5"},
        {"Text_datos(1)", "dias", "3", "3", "7", "7"},
        {"Text_datos(2)", "cab_max", "16", "16", "14", "14"},
        {"Text_datos(3)", "apuesta_max_win", "1000", "1000", "2500", "2500"},
        {"Text_datos(4)", "cupo_winxjugador", "500.5", "500,5", "3,5", "3.5"},
        {"Text_datos(5)", "cupovip", "800", "800", "", "0"},
        {"Combo5", "tipo_de_cupo", "1", "SI", "si", "0"},
        {"Combo6", "bton_buscar", "0", "NO", "SI", "1"},
        {"Combo7", "rpt_taquillaconfirmar", "2", "NO", "SI", "1"},
        {"Combo11", "opcioncupowin", "1", "SI", "NO", "0"},
        {"Combo10", "formatoamericano", "0", "NO", "SI", "1"},
        {"Combo14", "inicialboleto", "1", "SI", "NO", "0"},
        {"Combo15", "carnet", "0", "NO", "SI", "1"},
        {"Combo16", "mora", "1", "SI", "NO ", "0"},
        {"Combo17", "pedir_motivo", "0", "NO", "SI", "1"},
        {"Combo_Centrar", "centrarform", "0", "NO", "SI", "1"},
        {"Text_Mensaje", "mensaje", "'Pague a tiempo'", "Pague a tiempo", "Aviso\nsegunda línea",
         "Aviso\nsegunda línea"},
        {"Text_datos(6)", "nu_administrador", "'0414-1'", "0414-1", "Ana 0412", "Ana 0412"},
        {"Text_tecnico", "nu_tecnico", "'Luis'", "Luis", "Pedro 0416", "Pedro 0416"},
    };
    guardarValores(QStringLiteral("configuracion"), {}, casos);
    // Three horses run on the date that will be typed and two on the date stored at first. The
    // different counts tell the two dates apart: a limit applied to the old date would reach 2
    // rows, and one applied to both would reach 5.
    b->carrera({.fecha = QDate(2026, 12, 6), .carrera = 1, .caballos = 3});
    b->carrera({.fecha = QDate(2026, 12, 5), .carrera = 1, .caballos = 2});
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    // The load copies the stored 0 into the session; the "NO" to "SI" row for Combo_Centrar then
    // has to turn it into 1 at the save, without reopening the screen.
    EXPECT_EQ(Sesion::actual().Config_centrarform, 0);
    idaYVuelta(w, QStringLiteral("configuracion"), {}, casos, QStringLiteral("Command4"));
    EXPECT_EQ(Sesion::actual().Config_centrarform, 1);
    // The general limit went to every horse of the chosen date only.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras "
                                         "WHERE apuesta_max_win = 2500 AND fecha = '2026-12-06'"))
                  .aEntero(),
              3);
    // The same count without the date condition. Still 3, it shows that the two horses of the 5th
    // did not get the new limit.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras "
                                         "WHERE apuesta_max_win = 2500")).aEntero(),
              3);
}

// The sale's authorisation code stored as typed outside the program is replaced by its hash
// at the configuration's first save; the code still authorises.
TEST_F(FormConfiguracion, LaClaveDeVentaQuedaComoHashAlGuardar)
{
    // Put in by SQL and not through the screen, so the column holds readable text when the
    // configuration is loaded.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET clave_win = ?"),
                 {QStringLiteral("Pase-77")});
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    guion->limpiar();
    // No box is touched first: the save alone has to convert the code.
    pulsar(w, QStringLiteral("Command4"));
    ASSERT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("Los cambios se han realizado con exito")});
    const QString guardada = columna(QStringLiteral("configuracion"),
                                     QStringLiteral("clave_win"), {}).aTexto();
    EXPECT_TRUE(claves::esHash(guardada));
    EXPECT_TRUE(claves::comprobarPlano(QStringLiteral("Pase-77"), guardada).valida);
    // The same letters in lower case must fail, so the conversion may not fold the case of the
    // code before hashing it.
    EXPECT_FALSE(claves::comprobarPlano(QStringLiteral("pase-77"), guardada).valida);
    // A later save keeps the same hash.
    pulsar(w, QStringLiteral("Command4"));
    // The second save meets a value that is already a hash. Hashing it again would change the
    // column and "Pase-77" would stop authorising sales.
    EXPECT_EQ(columna(QStringLiteral("configuracion"), QStringLiteral("clave_win"), {}).aTexto(),
              guardada);
}

TEST_F(FormConfiguracion, TablaFija)
{
    // Check boxes are read and typed as "0" and "1", unlike the combos with their SI and NO. The
    // lower-case "si" again stores 0. In the last row the typed NO differs from the expected 1,
    // which is the value seeded, so the row fails if this tab's save starts writing anulartf.
    const Caso casos[] = {
        {"Text_datos_tf(0)", "apuesta_max_tf", "100", "100", "", "0"},
        {"Text_datos_tf(1)", "valortablafija", "10", "10", "12,5", "12.5"},
        {"Text_datos_tf(2)", "por_tablafija", "5", "5", "3,5", "3.5"},
        {"Text_datos_tf(3)", "cupo_tf", "20", "20", "50", "50"},
        {"Check1", "descuento_tf", "1", "1", "0", "0"},
        {"Check2", "pantalla_tf", "0", "0", "1", "1"},
        {"Combo3", "cupo_tf_opcion", "1", "SI", "si", "0"},
        {"Combo4", "permitiranulartf", "0", "NO", "SI", "1"},
        {"Text_datos_tf(4)", "mensajetf", "'Gracias'", "Gracias", "Suerte\nhoy", "Suerte\nhoy"},
        // Shown, never saved by this tab.
        {"Combo2", "anulartf", "1", "SI", "NO", "1"},
    };
    guardarValores(QStringLiteral("configuracion"), {}, casos);
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    // The typed cupo_tf of 50 also has to spread to venta_cupo_tf. The query that follows samples
    // columns cab1, cab11 and cab20 and expects them in both centres' rows.
    idaYVuelta(w, QStringLiteral("configuracion"), {}, casos, QStringLiteral("Command7"));
    // "Cupo Por Cab" is now every centre's limit of each horse.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM venta_cupo_tf WHERE cab1 = 50 "
                                         "AND cab20 = 50 AND cab11 = 50")).aEntero(),
              2);
}

TEST_F(FormConfiguracion, SubastaYCentro)
{
    // Covers how this tab reads its texts. A point before three digits groups thousands, so
    // "1.250" stores 1250 and "1.234,5" stores 1234.5; "30 dias" keeps its leading number, 30. The
    // size box compares exactly, so "800X600" with a capital X stores 0. Combo8 stores the code
    // behind its phrase, 4 or 2 here. Check5 stands for auction kind 4: it shows 1 when `subastas`
    // is 4, and ticked it stores 4, not 1.
    const Caso casos[] = {
        {"Text_datos_subasta(0)", "por_remate", "10", "10", "10,5", "10.5"},
        {"Text_datos_subasta(1)", "por_rematador", "5", "5", "5,5", "5.5"},
        {"Text_datos_subasta(2)", "tablazo", "100", "100", "1.250", "1250"},
        {"Text_datos_subasta(3)", "tablaz1", "1", "1", "7", "7"},
        {"Text_datos_subasta(4)", "tablaz2", "2", "2", "8", "8"},
        {"Text_datos_subasta(5)", "tablaz3", "3", "3", "9,25", "9.25"},
        {"Text_datos_subasta(6)", "tablaz4", "4", "4", "10", "10"},
        {"Text_datos_subasta(7)", "minimo_remate", "0", "0", "30", "30"},
        {"Combo1", "rematetam", "1", "800x600", "800X600", "0"},
        {"Combo30", "poted", "1", "SI", "NO", "0"},
        {"Combo8", "no_aut_3t", "4", "EN 4 DUPLICAR 2,4", "EN 2 TABLAS SOLO LA GRANDE", "2"},
        {"Combo18", "redondear", "1", "SI", "SI", "1"},
        {"Combo12", "admincupo", "0", "NO", "SI", "1"},
        {"Combo13", "admindiv", "1", "SI", "NO", "0"},
        {"Combo19", "ticket_cobro", "0", "NO", "SI", "1"},
        {"Combo9", "visualboletosgerente", "1", "SI", "no", "0"},
        {"Combo20", "gerente_eliminar", "0", "NO", "SI", "1"},
        {"Combo21", "anular_boleto_win", "0", "NO", "SI", "1"},
        {"Cupo_Cliente", "clientes", "1", "SI", "NO", "0"},
        {"Combo33", "bloqueo", "0", "NO", "SI", "1"},
        {"Bton_verboletCH", "verboletostaq", "1", "SI", "NO", "0"},
        {"Combo_Mascara", "mascara", "0", "NO", "SI", "1"},
        {"Text_Boletos", "duracionboletos", "3", "3", "30 dias", "30"},
        {"Text_MinimoBs", "min_bs", "2.5", "2,5", "1.234,5", "1234.5"},
        {"Text_MinimoDol", "min_dol", "1", "1", "0,75", "0.75"},
        {"Check5", "subastas", "4", "1", "1", "4"},
    };
    // CH1 is the centre the tab opens on, shown by its name "Centro Uno", so this test needs no
    // pick before it edits. The clause also keeps the seeding away from CH2, whose por_remate is
    // checked at the end.
    const QString donde = QStringLiteral("WHERE grupo = 'CH1'");
    guardarValores(QStringLiteral("grupos"), donde, casos);
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->textoDe(QStringLiteral("Combo_Grupo2")), QStringLiteral("Centro Uno"));
    EXPECT_FALSE(control(w, QStringLiteral("Combo30"))->isHidden());
    idaYVuelta(w, QStringLiteral("grupos"), donde, casos, QStringLiteral("Command6"));
    // Only the named centre changed.
    EXPECT_EQ(columna(QStringLiteral("grupos"), QStringLiteral("por_remate"),
                      QStringLiteral("WHERE grupo = 'CH2'")).aTexto(),
              QStringLiteral("0"));
}

// A centre picked on "Ganadores" clears the auction-kind boxes without loading a kind: the
// save of "Subasta y CH" then keeps each centre's own; a kind the user ticks or clears is
// written.
TEST_F(FormConfiguracion, LaSubastaDelCentroQuedaSinUnTipoMarcado)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 4 WHERE grupo = 'CH1'"));
    // Kind 3 for the second centre differs from CH1's 4, so a save that copied one centre's kind
    // onto the other would be seen.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 3 WHERE grupo = 'CH2'"));
    // Separates a box left alone from a box clicked back to clear. Both end with six clear boxes,
    // yet the first keeps the stored 4 and the second writes 0, so the save has to depend on
    // whether the user touched them and not just on their state.
    const struct
    {
        const char *nombre;
        std::vector<const char *> clics; // kind boxes clicked after the pick
        const char *guardado;            // CH1's `subastas` after the save
    } casos[] = {
        {"nothing ticked", {}, "4"},
        {"2 TABLAS ticked", {"Check3"}, "2"},
        {"ticked and cleared again: no auction", {"Check3", "Check3"}, "0"},
    };
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Restores kind 4 because the save of the preceding case may have left 2 in the row.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 4 WHERE grupo = 'CH1'"));
        // The pick is made in the box of the "Ganadores" tab, while Combo_Grupo2, which names the
        // centre that Command6 saves, stays on Centro Uno. Picking again on each turn also has to
        // clear the Check3 tick and the touched state left by the case before.
        elegir(w, QStringLiteral("Combo_Grupo"), QStringLiteral("Centro Dos"));
        for (const char *casilla : {"Check3", "Check4", "Check5", "Check6", "Check7", "Check8"})
            EXPECT_EQ(w->textoDe(QLatin1String(casilla)), QStringLiteral("0")) << casilla;
        // click() toggles, so naming Check3 twice ticks it and clears it again.
        for (const char *casilla : c.clics)
            control<QCheckBox>(w, QLatin1String(casilla))->click();
        ASSERT_EQ(w->textoDe(QStringLiteral("Combo_Grupo2")), QStringLiteral("Centro Uno"));
        guion->limpiar();
        pulsar(w, QStringLiteral("Command6"));
        EXPECT_EQ(guion->mensajes(),
                  QStringList{QStringLiteral("Los cambios se han realizado con exito")});
        EXPECT_EQ(columna(QStringLiteral("grupos"), QStringLiteral("subastas"),
                          QStringLiteral("WHERE grupo = 'CH1'")).aTexto(),
                  QLatin1String(c.guardado));
    }
    // The centre picked on this tab shows its kind, and the save writes it back.
    elegir(w, QStringLiteral("Combo_Grupo2"), QStringLiteral("Centro Dos"));
    // Kinds and boxes are offset: Check3 writes 2, Check4 shows 3 and Check5 shows 4. With CH2
    // holding 3, Check4 has to be the one ticked, and saving without a click has to leave 3 in
    // place.
    EXPECT_EQ(w->textoDe(QStringLiteral("Check4")), QStringLiteral("1"));
    pulsar(w, QStringLiteral("Command6"));
    EXPECT_EQ(columna(QStringLiteral("grupos"), QStringLiteral("subastas"),
                      QStringLiteral("WHERE grupo = 'CH2'")).aTexto(),
              QStringLiteral("3"));
}

TEST_F(FormConfiguracion, MacuareDelCentroElegido)
{
    const Caso casos[] = {
        {"Text_datos_mc(0)", "apuesta_max_mc", "100", "100", "250,5", "250.5"},
        {"Text_datos_mc(1)", "veces_mc", "10", "10", "12", "12"},
        {"Text_datos_mc(2)", "cupo_mc", "1000", "1000", "1.500", "1.5"},
        {"Text_datos_mc(3)", "mensajemc", "'Hola'", "Hola", "Fin\ndel dia", "Fin\ndel dia"},
    };
    const QString donde = QStringLiteral("WHERE grupo = 'CH2'");
    guardarValores(QStringLiteral("grupos"), donde, casos);
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    // This tab starts blank, with no centre's values in it, even though CH2 has been seeded; they
    // appear once a centre is chosen.
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_mc(0)")), QString());
    auto *tab = control<QTabWidget>(w, QStringLiteral("SSTab1"));
    // A page that is not current is hidden and its boxes cannot take the focus, so the tab is
    // brought to the front before the centre box is entered.
    tab->setCurrentIndex(4);
    auto *centro = control<QComboBox>(w, QStringLiteral("Combo31"));
    ASSERT_TRUE(entrarYElegir(centro, QStringLiteral("Centro Dos")));
    // Entering the box has to fill it with the two centres once, without doubling the list.
    ASSERT_EQ(centro->count(), 2);
    ASSERT_EQ(centro->currentText(), QStringLiteral("Centro Dos"));
    idaYVuelta(w, QStringLiteral("grupos"), donde, casos, QStringLiteral("Command8"));
}

// The rule set of the session's centre, its racecourse and quota, as the load shows them.
TEST_F(FormConfiguracion, CargaDeLasReglasDelCentro)
{
    // Stored codes against shown words: opciondiv1 and `4cabop1` are 0 and show "Fijo", while
    // opciondiv2 = 5 and `4cabop2` = 1 both show "+ Casa". empatemin = 1 shows "La Mitad".
    // Decimals change to a comma, so valor_r1 of 2.5 reads "2,5". The backticks are needed because
    // a column name that starts with a digit is easily misread by the server.
    cn->ejecutar(QStringLiteral(
        "UPDATE grupos SET rangos = 3, rango1 = 1, rango2 = 5, valor_r1 = 2.5, rango3 = 6, "
        "rango4 = 9, valor_r2 = 3, opciondiv1 = 0, opciondiv2 = 5, empatemin = 1, empate1 = 1.25,"
        " `4cabop1` = 0, `4cabop2` = 1, `7cabvr2` = -1, topefavorito = 30 WHERE grupo = 'CH1'"));
    // Both centres have a quota for the same racecourse, so showing 200 and not 300 proves that
    // the row is looked up by centre as well as by racecourse.
    cn->ejecutar(QStringLiteral("INSERT INTO dividendos (ch, id_hipodromo, cupo) "
                                "VALUES ('Centro Uno', 1, 200), ('Centro Dos', 1, 300)"));
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    const struct { const char *control; const char *texto; } vistos[] = {
        {"Combo_Grupo", "Centro Uno"},        {"Combo_hipodromo", "La Rinconada"},
        {"Text_Cupo", "200"},                 {"Combo_Rangos", "3"},
        {"Text_datos_ganadores(0)", "1"},     {"Text_datos_ganadores(2)", "2,5"},
        // The bands out of use keep their stored values after the load.
        {"Text_datos_ganadores(3)", "6"},     {"Text_datos_ganadores(5)", "3"},
        {"Text_datos_ganadores(15)", "1,25"}, {"Text_datos_ganadores(44)", "-1"},
        {"Combo_TipoDiv1", "Fijo"},           {"Combo_TipoDiv2", "+ Casa"},
        {"Combo22", "Fijo"},                  {"Combo23", "+ Casa"},
        {"ComboEmpateMin", "La Mitad"},       {"Text_topefavorito", "30"},
    };
    for (const auto &v : vistos)
        EXPECT_EQ(w->textoDe(QLatin1String(v.control)), QString::fromUtf8(v.texto)) << v.control;
    // Three bands: the covers over the rows of bands 1 and 2, band 1 in the third row.
    EXPECT_TRUE(control(w, QStringLiteral("Picture1"))->isVisibleTo(w));
    // isVisibleTo(w) asks whether the cover would show whenever the screen does, so the answer
    // does not depend on the window really being on the display.
    EXPECT_TRUE(control(w, QStringLiteral("Picture2"))->isVisibleTo(w));
    EXPECT_FALSE(control(w, QStringLiteral("Picture3"))->isVisibleTo(w));
    EXPECT_EQ(control(w, QStringLiteral("Frame_2rangos"))->y(), twips(3600));
    // "La Mitad": the band dead-heat boxes open, the general one closed.
    EXPECT_TRUE(control(w, QStringLiteral("Text_datos_ganadores(15)"))->isEnabled());
    EXPECT_FALSE(control(w, QStringLiteral("Text_datos_ganadores(20)"))->isEnabled());
    // Choosing two bands on screen zeroes the range and value boxes of bands 2 to 4 only.
    w->fijarTexto(QStringLiteral("Combo_Rangos"), QStringLiteral("2"));
    // Box 11 is zeroed, but box 15, a dead-heat box, keeps 1,25 and the kind of the second
    // dividend stays "+ Casa". The frame also moves from 3600 to 4560, both given in twips.
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_ganadores(11)")), QStringLiteral("0"));
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_ganadores(15)")), QStringLiteral("1,25"));
    EXPECT_EQ(w->textoDe(QStringLiteral("Combo_TipoDiv2")), QStringLiteral("+ Casa"));
    EXPECT_EQ(control(w, QStringLiteral("Frame_2rangos"))->y(), twips(4560));
}

TEST_F(FormConfiguracion, CargaFallidaNoDejaGuardar)
{
    // With no row to read, the load has to fail. The five save buttons must then be off, because
    // the boxes do not hold the real settings and a save would write those contents over them.
    // Command12 stays usable.
    cn->ejecutar(QStringLiteral("DELETE FROM configuracion"));
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_TRUE(guion->ultima()->texto.startsWith(QStringLiteral("No se pudo leer")));
    for (const char *b : {"Command4", "Command5", "Command6", "Command7", "Command8"})
        EXPECT_FALSE(control(w, QLatin1String(b))->isEnabled()) << b;
    EXPECT_TRUE(control(w, QStringLiteral("Command12"))->isEnabled());
}

// Saves that write nothing: the installation may not save, a box cannot be read, the centre
// does not exist.
TEST_F(FormConfiguracion, GuardadosQueNoEscriben)
{
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    // Queries the database at each call, so the checks see the stored value and not the text in
    // the box.
    const auto valorGanador = [this] {
        return columna(QStringLiteral("configuracion"), QStringLiteral("valor_ganador")).aTexto();
    };

    // An empty "Valor Ganador" is refused as not a number, whereas the VIP quota in the General
    // test takes an empty box as 0. The rule belongs to each box.
    w->fijarTexto(QStringLiteral("Text_datos(0)"), QString());
    guion->limpiar();
    pulsar(w, QStringLiteral("Command4"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("El valor de \"Valor Ganador\" no es un número válido; no se guardó "
                             "ningún cambio."));
    EXPECT_EQ(valorGanador(), QStringLiteral("5"));

    // With `servidor` at '0' the save gives no message at all, so the stored 5 against the typed 9
    // is what proves that nothing was written.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET servidor = '0'"));
    w->fijarTexto(QStringLiteral("Text_datos(0)"), QStringLiteral("9"));
    guion->limpiar();
    pulsar(w, QStringLiteral("Command4"));
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_EQ(valorGanador(), QStringLiteral("5"));

    // The second name differs from "Centro Uno" only in case, so the lookup has to match exactly.
    // `servidor` is still '0' here, and Command6 must report these refusals all the same.
    for (const char *centro : {"Centro Tres", "centro uno"}) {
        w->fijarTexto(QStringLiteral("Combo_Grupo2"), QLatin1String(centro));
        guion->limpiar();
        pulsar(w, QStringLiteral("Command6"));
        ASSERT_EQ(guion->cajas().size(), 1u) << centro;
        EXPECT_TRUE(guion->ultima()->texto.startsWith(QStringLiteral("No se encontró")));
    }
    // A valid centre goes back first; otherwise the save would stop at the centre and never
    // complain about the emptied TZ3 box.
    w->fijarTexto(QStringLiteral("Combo_Grupo2"), QStringLiteral("Centro Uno"));
    w->fijarTexto(QStringLiteral("Text_datos_subasta(5)"), QString());
    guion->limpiar();
    pulsar(w, QStringLiteral("Command6"));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_TRUE(guion->ultima()->texto.contains(QStringLiteral("\"TZ3\"")));
}

// Every save of the screen refuses a number its column or the decimal type cannot keep, and a
// negative limit, quota, price or band, with a message naming the box; nothing of that save
// is written. A value the server still refuses is told in Spanish, never in the server's words.
TEST_F(FormConfiguracion, NumerosQueNoCabenSeRechazanSinEscribirNada)
{
    // Gives the snapshot rows in carreras and dividendos, so that a stray write to a race's limit
    // or to a rule set would change it.
    b->carrera({.fecha = QDate(2026, 12, 5), .carrera = 1, .caballos = 3});
    cn->ejecutar(QStringLiteral("INSERT INTO dividendos (ch, id_hipodromo, cupo) "
                                "VALUES ('Centro Uno', 1, 200)"));
    const auto grande = [](const char *etiqueta, const char *tope = "99.999.999.999.999") {
        return QStringLiteral("El valor de \"%1\" es demasiado grande: se pueden guardar hasta "
                              "%2; no se guardó ningún cambio.")
            .arg(QString::fromUtf8(etiqueta), QLatin1String(tope));
    };
    const auto negativo = [](const char *etiqueta) {
        return QStringLiteral("El valor de \"%1\" no puede ser negativo; no se guardó ningún "
                              "cambio.")
            .arg(QString::fromUtf8(etiqueta));
    };
    const auto dice = [](const char *etiqueta, const char *que) {
        return QStringLiteral("El valor de \"%1\" %2; no se guardó ningún cambio.")
            .arg(QString::fromUtf8(etiqueta), QString::fromUtf8(que));
    };
    const auto cero = [&](const char *etiqueta) { return dice(etiqueta, "debe ser mayor que 0"); };
    const auto decimales = [&](const char *etiqueta) {
        return dice(etiqueta, "admite a lo sumo 2 decimales");
    };
    // Takes the name of the band and not of a box, since the refusal concerns a pair of boxes.
    const auto banda = [](const char *nombre) {
        return QStringLiteral("El \"Desde\" del %1 es mayor que su \"Hasta\"; no se guardó "
                              "ningún cambio.")
            .arg(QString::fromUtf8(nombre));
    };
    // The screen lets this length through and the server refuses it, which brings out the Spanish
    // wording for a value that does not fit its column.
    const QString texto1001(1001, QLatin1Char('x'));
    struct Rechazado
    {
        const char *boton;
        const char *control;
        QString tecleado;
        QString mensaje;
    };
    // The order of the checks shows in the expected texts. 2147483648 as the start of range 1 is
    // reported as a start above its end, not as too large, while -5 in the same box is reported as
    // negative. "0,001" must complain of its decimals and not pass as 0. An empty or 0 horse count
    // gives the same "mayor que 0" message, because that box reads empty as 0.
    const Rechazado casos[] = {
        {"Command4", "Text_datos(4)", QStringLiteral("999999999999999"),
         grande("Cupo Maximo por Jugador")},
        {"Command4", "Text_datos(5)", QStringLiteral("100000000000000"),
         grande("Cupo Maximo por Jugador VIP")},
        {"Command4", "Text_datos(3)", QStringLiteral("-1000"),
         negativo("Cupo General de Ganadores")},
        {"Command4", "Text_datos(0)", QStringLiteral("-2,5"), negativo("Valor Ganador")},
        {"Command4", "Text_datos(2)", QStringLiteral("2147483648"),
         grande("Nº de Caballos Participantes", "2.147.483.647")},
        {"Command4", "Text_datos(0)", QStringLiteral("0"), cero("Valor Ganador")},
        {"Command4", "Text_datos(0)", QStringLiteral("1,999"), decimales("Valor Ganador")},
        {"Command4", "Text_datos(2)", QString(), cero("Nº de Caballos Participantes")},
        {"Command4", "Text_datos(2)", QStringLiteral("0"), cero("Nº de Caballos Participantes")},
        {"Command4", "Text_datos(3)", QStringLiteral("1000,555"),
         decimales("Cupo General de Ganadores")},
        {"Command4", "Text_datos(4)", QStringLiteral("3,125"),
         decimales("Cupo Maximo por Jugador")},
        {"Command4", "Text_datos(5)", QStringLiteral("2,005"),
         decimales("Cupo Maximo por Jugador VIP")},
        {"Command7", "Text_datos_tf(1)", QStringLiteral("10,005"), decimales("Valor Tabla")},
        // A 0 before the decimal comma does not make the box read 0.
        {"Command4", "Text_datos(4)", QStringLiteral("0,001"),
         decimales("Cupo Maximo por Jugador")},
        {"Command4", "Text_datos(5)", QStringLiteral("0,005"),
         decimales("Cupo Maximo por Jugador VIP")},
        {"Command7", "Text_datos_tf(0)", QStringLiteral("0,001"), decimales("Apuesta Max")},
        {"Command7", "Text_datos_tf(1)", QStringLiteral(",125"), decimales("Valor Tabla")},
        {"Command7", "Text_datos_tf(3)", QStringLiteral("0,999"), decimales("Cupo Por Cab")},
        {"Command7", "Text_datos_tf(2)", QStringLiteral("-0,5"), negativo("% Descuento")},
        {"Command5", "Text_datos_ganadores(0)", QStringLiteral("2147483648"), banda("rango 1")},
        {"Command9", "Text_datos_ganadores(12)", QStringLiteral("5"), banda("rango 5")},
        {"Command5", "Text_datos_ganadores(27)", QStringLiteral("3"),
         banda("banda 1 de 5 Caballos")},
        {"Command4", "Text_datos(1)", QStringLiteral("2,5"),
         QStringLiteral("El valor de \"Duración de los Boletos Versiones Antiguas\" debe ser un "
                        "número entero; no se guardó ningún cambio.")},
        {"Command4", "Text_Mensaje", texto1001,
         QStringLiteral("No se pudieron guardar los cambios: un valor no cabe en su campo de la "
                        "base de datos.")},
        {"Command7", "Text_datos_tf(1)", QStringLiteral("-10"), negativo("Valor Tabla")},
        {"Command7", "Text_datos_tf(3)", QStringLiteral("999999999999999"),
         grande("Cupo Por Cab")},
        {"Command6", "Text_datos_subasta(2)", QStringLiteral("-20"), negativo("Tablazo")},
        {"Command6", "Text_Boletos", QStringLiteral("99999999999"),
         grande("Duración de los Boleto V 2.7", "2.147.483.647")},
        {"Command8", "Text_datos_mc(0)", QStringLiteral("-1"), negativo("Apuesta Max")},
        {"Command8", "Text_datos_mc(1)", QStringLiteral("2147483648"),
         grande("Veces", "2.147.483.647")},
        {"Command5", "Text_datos_ganadores(0)", QStringLiteral("-5"),
         negativo("Desde del rango 1")},
        {"Command5", "Text_Cupo", QStringLiteral("999999999999999"), grande("Cupo")},
        {"Command9", "Text_datos_ganadores(22)", QStringLiteral("-1"),
         negativo("Hasta de la banda 1, 4 Caballos")},
        {"Command9", "Text_topefavorito", QStringLiteral("100000000000000"),
         grande("Tope Favorito")},
    };
    // Joins every value of six tables into one string, so a single comparison notices a change in
    // any of them. ORDER BY keeps the rows in a steady order between two calls.
    const auto foto = [this] {
        QStringList partes;
        for (const char *sql :
             {"SELECT * FROM configuracion", "SELECT * FROM grupos ORDER BY id_grupo",
              "SELECT apuesta_max_win FROM carreras ORDER BY id_carrera",
              "SELECT * FROM venta_cupo_tf ORDER BY id",
              "SELECT * FROM venta_cupo_ganadores ORDER BY id",
              "SELECT * FROM dividendos ORDER BY id_dividendo"}) {
            for (const auto &f : cn->consultar(QLatin1String(sql)).filas) {
                for (const auto &v : f)
                    partes << v.aTexto();
            }
        }
        return partes.join(QLatin1Char('|'));
    };
    // Taken before the screen opens, so a write made by the load itself would fail the comparison
    // too.
    const QString antes = foto();
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    // The Macuare tab opens without a centre. One has to be set, or Command8 would have no centre
    // to save and the message about the box would not be reached.
    w->fijarTexto(QStringLiteral("Combo31"), QStringLiteral("Centro Uno"));
    for (const Rechazado &c : casos) {
        SCOPED_TRACE(c.control);
        // This local hides the helper control() inside the loop; call the helper under its full
        // name if you need it here.
        const QString control = QLatin1String(c.control);
        // Kept so that the box can be put back after the check. Each case then has one wrong box,
        // and its message cannot come from the case before.
        const QString previo = w->textoDe(control);
        w->fijarTexto(control, c.tecleado);
        guion->limpiar();
        // The racecourse's rule set asks before it writes.
        guion->responder(dialogos::Respuesta::Si);
        pulsar(w, QLatin1String(c.boton));
        ASSERT_FALSE(guion->mensajes().isEmpty());
        // The last message is compared because a save that asks first leaves its question ahead of
        // the refusal.
        EXPECT_EQ(guion->mensajes().last(), c.mensaje);
        EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Critico);
        EXPECT_EQ(foto(), antes);
        w->fijarTexto(control, previo);
    }
}

// Loading or saving another centre leaves the session's copies alone; its own centre sets them.
TEST_F(FormConfiguracion, ValoresDeSesionSoloDelCentroPropio)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET tablazo = 40, no_aut_3t = 1, verboletostaq = 1"
                                " WHERE grupo = 'CH1'"));
    cn->ejecutar(QStringLiteral("UPDATE grupos SET tablazo = 90, no_aut_3t = 3, verboletostaq = 0,"
                                " ticket_cobro = 1, anular_boleto_win = 1 WHERE grupo = 'CH2'"));
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    Sesion &s = Sesion::actual();
    // Captures the session by reference and reads it afresh at each call. The order of the list is
    // the one used in the expected lists: tablazo, no_aut_3t, verboletostaq, ticket_cobro,
    // anular_boleto_win, por_remate.
    const auto sesion = [&s] {
        return QStringList{s.Remate_tablazo.aTexto(), QString::number(s.Remate_no_aut_3t),
                           QString::number(s.Grupo_verboletostaq),
                           QString::number(s.Grupo_ticket_cobro),
                           QString::number(s.Grupo_anular_boleto_win),
                           s.Remate_por_remate.aTexto()};
    };
    const QStringList propios{"40", "1", "1", "0", "0", "0"};
    EXPECT_EQ(sesion(), propios);

    control<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(2);
    auto *centro = control<QComboBox>(w, QStringLiteral("Combo_Grupo2"));
    ASSERT_TRUE(entrarYElegir(centro, QStringLiteral("Centro Dos")));
    ASSERT_EQ(centro->count(), 2);
    ASSERT_EQ(centro->currentText(), QStringLiteral("Centro Dos"));
    // Proves that the other centre really was loaded; without that, an unchanged session would say
    // nothing.
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_subasta(2)")), QStringLiteral("90"));
    EXPECT_EQ(w->textoDe(QStringLiteral("Combo8")), QStringLiteral("EN 2 TABLAS SOLO LA PEQUEÑA"));
    pulsar(w, QStringLiteral("Command6"));
    EXPECT_EQ(guion->mensajes().last(), QStringLiteral("Los cambios se han realizado con exito"));
    EXPECT_EQ(sesion(), propios);

    // Setting the name this way does not reload the boxes, so they still hold Centro Dos's values.
    // Saving them into CH1 is what brings 90, 3, 0, 1 and 1 into the session, along with the 12,5
    // typed next.
    w->fijarTexto(QStringLiteral("Combo_Grupo2"), QStringLiteral("Centro Uno"));
    w->fijarTexto(QStringLiteral("Text_datos_subasta(0)"), QStringLiteral("12,5"));
    w->fijarTexto(QStringLiteral("Combo19"), QStringLiteral("SI"));
    pulsar(w, QStringLiteral("Command6"));
    // Saved from the other centre's screen values, now the session's own centre.
    EXPECT_EQ(sesion(), (QStringList{"90", "3", "0", "1", "1", "12.5"}));
}

// The Macuare times of one racecourse's rule set: shown, then saved into that row alone.
TEST_F(FormConfiguracion, VecesDelHipodromo)
{
    // Each of the two centres gets 9, a value that no rule set has. It makes a read from the wrong
    // table visible, and gives the sum of 18 checked after the save.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET veces_mc = 9"));
    cn->ejecutar(QStringLiteral("INSERT INTO dividendos (ch, id_hipodromo, veces_mc) "
                                "VALUES ('Centro Dos', 1, 4), ('Centro Uno', 1, 5)"));
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    w->fijarTexto(QStringLiteral("Combo31"), QStringLiteral("Centro Dos"));
    w->fijarTexto(QStringLiteral("Combo32"), QStringLiteral("La Rinconada"));
    pulsar(w, QStringLiteral("Command17"));
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_mc(1)")), QStringLiteral("4"));
    // The leading number is what gets saved, so "7 veces" stores 7. The box itself keeps the typed
    // text, as the check near the end confirms.
    w->fijarTexto(QStringLiteral("Text_datos_mc(1)"), QStringLiteral("7 veces"));
    guion->limpiar();
    // The answer is queued before the click, because the question comes up while the click is
    // being handled.
    guion->responder(dialogos::Respuesta::Si);
    pulsar(w, QStringLiteral("Command18"));
    EXPECT_EQ(guion->mensajes(),
              (QStringList{QStringLiteral("Desea Modificar el Nº de veces del Mc?"),
                           QStringLiteral("Los cambios se han realizado con exito")}));
    // Enter at the question answers No; the message after it keeps its one button.
    EXPECT_EQ(guion->cajas().front().predeterminado, dialogos::Predeterminado::Segundo);
    EXPECT_EQ(guion->cajas().back().predeterminado, dialogos::Predeterminado::Primero);
    // Ordered by centre name, Centro Dos comes before Centro Uno, so "7,5" means that the first
    // went from 4 to 7 and the second kept its 5.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(veces_mc ORDER BY ch) "
                                         "FROM dividendos")).aTexto(),
              QStringLiteral("7,5"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT SUM(veces_mc) FROM grupos")).aEntero(), 18);

    // A racecourse without a rule set for the centre: said, and nothing written.
    w->fijarTexto(QStringLiteral("Combo32"), QStringLiteral("Valencia"));
    // Both the load and the save have to notice that there is no row for Valencia. The failed load
    // must also leave the times box as it was, not blank it.
    for (const char *boton : {"Command17", "Command18"}) {
        guion->limpiar();
        guion->responder(dialogos::Respuesta::Si);
        pulsar(w, QLatin1String(boton));
        EXPECT_EQ(guion->mensajes().last(),
                  QStringLiteral("El Hipodromo seleccionado no presenta registros de dividendos"))
            << boton;
    }
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos_mc(1)")), QStringLiteral("7 veces"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(veces_mc ORDER BY ch) "
                                         "FROM dividendos")).aTexto(),
              QStringLiteral("7,5"));
}

// Only the levels of the menu entry may change the settings, however the screen was reached.
TEST_F(FormConfiguracion, NivelSinAcceso)
{
    // Set before the screen opens, since the level is checked at that point: one message appears,
    // the listed buttons are off, and the first box stays empty because no settings are loaded.
    Sesion::actual().Sesion_nivel = QStringLiteral("Gerente");
    auto *w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral(" Usted no posee acceso a esta parte del sistema")});
    for (const char *b : {"Command1", "Command2", "Command3", "Command4", "Command6", "Command8"})
        EXPECT_FALSE(control(w, QLatin1String(b))->isEnabled()) << b;
    EXPECT_EQ(w->textoDe(QStringLiteral("Text_datos(0)")), QString());
}

} // namespace
