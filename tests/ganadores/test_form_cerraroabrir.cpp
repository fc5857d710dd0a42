/*
 * Runs the Form_CerraroAbrir window against a seeded database and checks both what it paints and
 * what it writes to carreras. The fixture seeds two offered racetracks and one not offered, then
 * starts the session, before a test opens the window and picks a racetrack with the mouse. From
 * there the tests tick boxes, press Bton_AbriC to open or Command1 to close, and fire Timer1 by
 * hand instead of waiting for it. The painted colours and the stored columns are read by separate
 * helpers, so a window that paints without writing, or the reverse, fails.
 */
#include "admin_prueba.h"
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"
#include "soporte/pantallas_sustitutas.h"
#include "soporte/raton.h"

#include "core/sesion.h"
#include "ganadores/form_cerraroabrir.h"
#include "ganadores/pantallas_ganadores.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

using ganadores::Form_CerraroAbrir;

namespace {

// The same day is written as text in the resultados_carreras insert further down; change both
// together.
const QDate Hoy(2026, 12, 5);
const QColor Verde(0, 192, 0);
const QColor RojoOscuro(192, 0, 0);

// Reads the palette entry of the widget's own background role, so nothing has to be rendered. A
// shade that is neither of the two constants gives '?', which fails a comparison instead of
// passing for closed.
char color(QWidget *w)
{
    const QColor c = w->palette().color(w->backgroundRole());
    return c == Verde ? 'V' : c == RojoOscuro ? 'R' : '?';
}

} // namespace

// Two racetracks on the operating date: "Las Palmeras" (races 1 to 3) and "Valle Sol"
// (race 3); a third racetrack not offered.
class TableroSimulcast : public PantallaAdmin
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy, .carrera = 2});
        b->centro({.grupo = QStringLiteral("CH1")});
        b->usuario({.usuario = QStringLiteral("taq1")});
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        b->hipodromo({.hipodromo = QStringLiteral("Valle Sol"), .id_hipodromo = 2});
        b->hipodromo({.hipodromo = QStringLiteral("Cerrado"), .estatus = 0, .id_hipodromo = 3});
        // c % 2 gives venta 1, 0, 1, so races 1 and 3 start open and race 2 closed, which the
        // board shows as VRR, RRR, VRR.
        for (int c = 1; c <= 3; ++c)
            b->carrera({.carrera = c, .id_hipodromo = 1, .caballos = 3, .venta = c % 2,
                        .venta_tf = 0, .venta_rm = 0});
        // Race 3 exists at both racetracks on purpose: an update filtered by race number alone
        // would also change this one.
        b->carrera({.carrera = 3, .id_hipodromo = 2, .caballos = 3});
        iniciarSesion();
        // Comes after the racetrack rows and the session, because it works from both.
        Sesion::actual().Abrir_Hipodromos();
    }

    Form_CerraroAbrir *abrir()
    {
        auto *w = qobject_cast<Form_CerraroAbrir *>(
            pantallas::mostrar(QStringLiteral("Form_CerraroAbrir")));
        EXPECT_NE(w, nullptr);
        return w;
    }
    // The user clicks into the racetrack list (it fills) and picks one with the mouse.
    void elegirHipodromo(Form_CerraroAbrir *w, const QString &nombre)
    {
        // The list fills on entry, which needs the window to have focus. A failed ASSERT here
        // leaves this helper, not the test that called it.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_TRUE(entrarYElegir(w->Combo_Hipodromo, nombre));
        EXPECT_EQ(w->Combo_Hipodromo->currentText(), nombre);
    }
    // The visible board rows as "race:GSTF" colour letters.
    QStringList tablero(Form_CerraroAbrir *w)
    {
        QStringList l;
        for (int i = 0; i < Form_CerraroAbrir::Filas; ++i) {
            // isVisibleTo asks whether the row itself is hidden within the window, whatever the
            // state of the window on screen.
            if (!w->LabelCarreras[i]->isVisibleTo(w))
                continue;
            l << w->LabelCarreras[i]->text() + u':' + QLatin1Char(color(w->Frame_Gan[i]))
                     + QLatin1Char(color(w->Frame_Sub[i])) + QLatin1Char(color(w->Frame_TF[i]));
        }
        return l;
    }
    // The race's distinct combinations of venta, venta_rm, venta_mc, venta_tf and estado_puestos,
    // in that order. DISTINCT folds the horses' rows into one group of five when they agree, so
    // "1,0,1,1,1" also proves that no horse was left behind by an update.
    QString tarjeta(int hipodromo, int carrera)
    {
        return cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT CONCAT_WS(',', venta, "
                                          "venta_rm, venta_mc, venta_tf, estado_puestos)) "
                                          "FROM carreras WHERE id_hipodromo = ? AND carrera = ?"),
                           {hipodromo, carrera})
            .aTexto();
    }

    std::unique_ptr<Constructores> b;
};

TEST_F(TableroSimulcast, BoardOfTheChosenRacetrack)
{
    Form_CerraroAbrir *w = abrir();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cerrar ó Abrir una Carrera  de la Simulcast"));
    // Before a racetrack is chosen the timer already runs, but the board has no rows.
    EXPECT_TRUE(w->Timer1->Enabled());
    EXPECT_TRUE(tablero(w).isEmpty());
    EXPECT_EQ(color(w->Frame_Abrir0), 'R');
    elegirHipodromo(w, QStringLiteral("Las Palmeras"));
    EXPECT_EQ(w->Combo_Hipodromo->count(), 2); // the racetrack not offered is not listed
    EXPECT_EQ(tablero(w), (QStringList{"1:VRR", "2:RRR", "3:VRR"}));
    EXPECT_EQ(w->Combo_C_hip->count(), 3);

    // Another station changes race 2: the next tick shows it.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET venta_tf = 1 WHERE carrera = 2 "
                                "AND id_hipodromo = 1"));
    w->Timer1->disparar();
    EXPECT_EQ(tablero(w), (QStringList{"1:VRR", "2:RRV", "3:VRR"}));
    // A race whose rows disagree takes one row per combination.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET venta_mc = 0 WHERE carrera = 3 "
                                "AND id_hipodromo = 1 AND nu_caballo = 1"));
    w->Timer1->disparar();
    // Horse 1 of race 3 now has venta_mc 0 while the others keep 1, so race 3 takes two rows: 1 +
    // 1 + 2 = 4.
    EXPECT_EQ(tablero(w).size(), 4);
}

// The race the user chose survives the refresh; opening writes only that race of that
// racetrack, never the configuration row.
TEST_F(TableroSimulcast, SelectionSurvivesATickAndOpeningWritesOneRace)
{
    // Taken before the window opens and compared at the end, after both an opening and a closing.
    const QString config = cn->escalar(QStringLiteral(
        "SELECT CONCAT_WS(',', carrera, venta_ganadores, venta_remate, venta_macuare, venta_tf, "
        "mensajetaq) FROM configuracion")).aTexto();
    Form_CerraroAbrir *w = abrir();
    elegirHipodromo(w, QStringLiteral("Las Palmeras"));
    // Index 2 is the last race; a refill that fell back to the first entry would be noticed.
    w->Combo_C_hip->setCurrentIndex(2);
    EXPECT_EQ(w->Combo_C_hip->currentText(), QStringLiteral("3"));
    w->Timer1->disparar();
    EXPECT_EQ(w->Combo_C_hip->currentText(), QStringLiteral("3"));

    w->Check4->setChecked(true);
    w->Bton_AbriC->click();
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("Los cambios se han realizado con exito")});
    // Race 3 was 1,0,1,0,0: ticking Check4 alone raises venta_tf and estado_puestos. The next two
    // checks cover another race of this racetrack and the same race number at the other.
    EXPECT_EQ(tarjeta(1, 3), QStringLiteral("1,0,1,1,1"));
    EXPECT_EQ(tarjeta(1, 2), QStringLiteral("0,0,1,0,0"));
    EXPECT_EQ(tarjeta(2, 3), QStringLiteral("1,1,1,1,0"));
    EXPECT_EQ(color(w->Frame_Abrir3), 'V');
    // Still red although race 3 is selling on the board: this frame does not follow the stored
    // venta.
    EXPECT_EQ(color(w->Frame_Abrir0), 'R');
    EXPECT_EQ(tablero(w), (QStringList{"1:VRR", "2:RRR", "3:VRV"}));
    EXPECT_EQ(w->Combo_C_hip->currentText(), QStringLiteral("3"));

    // Closing now takes venta, venta_tf and estado_puestos to 0, while venta_mc keeps its 1.
    w->Check6->setChecked(true);
    w->Command1->click();
    EXPECT_EQ(tarjeta(1, 3), QStringLiteral("0,0,1,0,0"));
    EXPECT_EQ(color(w->Frame_Abrir0), 'R');
    EXPECT_EQ(cn->escalar(QStringLiteral(
                  "SELECT CONCAT_WS(',', carrera, venta_ganadores, venta_remate, "
                  "venta_macuare, venta_tf, mensajetaq) FROM configuracion")).aTexto(),
              config);
}

// Re-opening a sale that a processed result closed (Ganadores with its dividend, Tabla Fija
// with its result, on that racetrack's rows) asks first; No leaves the rows as they were.
TEST_F(TableroSimulcast, ReopeningAProcessedRaceAsksFirst)
{
    const QString pregunta = QStringLiteral("Esta apunto de abrir una carrera ya procesada");
    struct Caso
    {
        const char *nombre;
        const char *resultado; // what its processing wrote
        // A pointer to member, since the table of cases is built before the window exists; it is
        // applied to w inside the loop.
        QCheckBox *Form_CerraroAbrir::*casilla;
    };
    const Caso casos[] = {
        {"ganadores", "UPDATE carreras SET dividendo = 4.5 WHERE carrera = 2 "
                      "AND id_hipodromo = 1",
         &Form_CerraroAbrir::Check6},
        {"tabla fija", "INSERT INTO resultados_carreras (fecha, juego, carrera) "
                       "VALUES ('2026-12-05', 2, 2)",
         &Form_CerraroAbrir::Check4},
    };
    Form_CerraroAbrir *w = abrir();
    elegirHipodromo(w, QStringLiteral("Las Palmeras"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Both cases share one window and database, so the previous opening and result are undone
        // first. Otherwise the earlier result could raise the question for the wrong case.
        cn->ejecutar(QStringLiteral("UPDATE carreras SET venta = 0, venta_tf = 0, dividendo = 0, "
                                    "win = 0, estado_puestos = 0 WHERE carrera = 2"));
        cn->ejecutar(QStringLiteral("DELETE FROM resultados_carreras"));
        cn->ejecutar(QLatin1String(c.resultado));
        w->Combo_C_hip->setCurrentIndex(1);
        // All three boxes are cleared because the previous case may have left its own ticked.
        w->Check6->setChecked(false);
        w->Check2->setChecked(false);
        w->Check4->setChecked(false);
        (w->*c.casilla)->setChecked(true);

        guion->limpiar();
        // The answer has to be queued before the click, as the dialog is answered while click()
        // runs.
        guion->responder(dialogos::Respuesta::No);
        w->Bton_AbriC->click();
        EXPECT_EQ(guion->mensajes(), QStringList{pregunta});
        EXPECT_EQ(tarjeta(1, 2), QStringLiteral("0,0,1,0,0"));

        guion->limpiar();
        guion->responder(dialogos::Respuesta::Si);
        w->Bton_AbriC->click();
        EXPECT_EQ(guion->mensajes(),
                  (QStringList{pregunta, QStringLiteral("Los cambios se han realizado con exito")}));
        // Compared only as different, because the column that opens depends on the case: venta for
        // Check6, venta_tf for Check4.
        EXPECT_NE(tarjeta(1, 2), QStringLiteral("0,0,1,0,0"));
    }
    // Without a result it opens with no question.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET dividendo = 0, win = 0 WHERE carrera = 2"));
    cn->ejecutar(QStringLiteral("DELETE FROM resultados_carreras"));
    guion->limpiar();
    w->Bton_AbriC->click();
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("Los cambios se han realizado con exito")});
}

// An update that matches no row says so and paints nothing; a level that only looks is
// refused.
TEST_F(TableroSimulcast, AnUpdateMatchingNoRowSaysSo)
{
    Form_CerraroAbrir *w = abrir();
    elegirHipodromo(w, QStringLiteral("Valle Sol"));
    // Typed rather than picked, as Valle Sol has only race 3 and the list cannot offer a 5.
    w->Combo_C_hip->setEditText(QStringLiteral("5"));
    w->Check6->setChecked(true);
    w->Bton_AbriC->click();
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral("NO SE ENCONTRO LA CARRERA 5 DEL HIPODROMO ELEGIDO EN LA FECHA DE "
                             "TRABAJO, NO SE HIZO NINGUN CAMBIO"));
    EXPECT_EQ(color(w->Frame_Abrir0), 'R');

    // The level drops with the window already open, so the refusal has to come from the click.
    Sesion::actual().Sesion_nivel = QStringLiteral("Supervisor");
    guion->limpiar();
    // An existing race, so the unchanged row below is due to the refusal and not to an update that
    // found nothing.
    w->Combo_C_hip->setEditText(QStringLiteral("3"));
    w->Command1->click();
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
    EXPECT_EQ(tarjeta(2, 3), QStringLiteral("1,1,1,1,0"));
}
