// The tab "Parametros" of the centre console and of the subgroup desk: what selecting it
// shows, the band layout, the racecourse rule sets, the centre chooser and the save of a rule
// set (created, or replaced and copied into the centre's own row only), all or nothing.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"
#include "soporte/reglas_prueba.h"

#include "core/reglas_dividendo.h"
#include "gerencia/consola_gerencia.h"
#include "gerencia/parametros_gerencia.h"
#include "plataforma/regional.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>

using dialogos::Respuesta;
using dividendos::ReglasDividendo;
using gerencia::ConsolaGerencia;

namespace {

// The save asks kCrear when the centre has no rule set for the racecourse and kModificar when it
// has one. kExito follows only a save that was carried out.
const QString kCrear = QStringLiteral("El Dividendo para este Hipodromo no existe, ¿Desea Crearlo?");
const QString kModificar = QStringLiteral("Desea Modificar los Dividendos?");
const QString kExito = QStringLiteral("Los cambios se han realizado con exito");

// For literals with a decimal point only: the parse result is dereferenced unchecked, so the text
// must be a valid number.
Decimal n(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// A rule set whose fields differ from each other and from another seed's.
ReglasDividendo reglas(int semilla, int rangos)
{
    // sig() advances k before using it, so each call gives a new value. Seed 1 starts at 101 *
    // 5000 = 505000 scaled and seed 2 at 201 * 5000 = 1005000, which makes a value from the wrong
    // set or the wrong field show up in a comparison.
    int k = semilla * 100;
    const auto sig = [&k] { return Decimal::desdeEscalado(qint64(++k) * 5000); };
    ReglasDividendo r;
    r.rangos = rangos;
    for (Decimal &d : r.rango)
        d = sig();
    for (Decimal &d : r.valor_r)
        d = sig();
    r.opciondiv = {0, 2, 1, 0};
    r.empate = sig();
    for (Decimal &d : r.empates)
        d = sig();
    // Stays between 1 and 3: seed 1 gives 2, seed 2 gives 3.
    r.empatemin = 1 + semilla % 3;
    // Braced initialisers are evaluated left to right, so the six amounts take consecutive values
    // in a fixed order.
    for (dividendos::SetCaballos &s : r.cab)
        s = {sig(), sig(), sig(), sig(), sig(), sig(), semilla % 2, 1};
    r.topefavorito = sig();
    return r;
}

// Fixture shared by the console and the desk, which are both ConsolaGerencia windows opened under
// different names. Each test starts from the rows that SetUp writes, then works through the real
// controls and reads the tables back.
class Parametros : public PrincipalBD
{
protected:
    // The base class comes first because it provides the connection used by everything after it.
    // The screens must be registered before abrir() can show them by name, and the session reads
    // its configuration last, when the rows are in place.
    void SetUp() override
    {
        PrincipalBD::SetUp();
        b = std::make_unique<Constructores>(cn);
        dialogos_ = &DialogosGuion::instalar();
        registrarPantallasGerencia();
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        b->hipodromo({.hipodromo = QStringLiteral("Valle Sol"), .id_hipodromo = 2});
        // Racecourse 2 is Valle Sol, so that is the name the tab is expected to open with.
        cambiarConfiguracion(QStringLiteral("id_hipodromo = 2"));
        // CH1 (own) and CH2 form SG1; CH4 of SG1 sells no Ganadores; CH3 of SG2 bears the
        // own centre's name.
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subgrupo = 'SG1', ganadores = 1, "
                                    "tablazo = 7.5, no_aut_3t = 2"));
        // Added after the UPDATE above, which has no WHERE clause and would otherwise move this
        // centre into SG1 too.
        b->centro({.grupo = QStringLiteral("CH3"), .ch = QStringLiteral("Centro Uno"),
                   .subgrupo = QStringLiteral("SG2")});
        // In the right subgroup but with ganadores at 0, so the desk's chooser has to leave it out
        // for that reason alone.
        b->centro({.grupo = QStringLiteral("CH4"), .ch = QStringLiteral("Centro Cuatro"),
                   .subgrupo = QStringLiteral("SG1"), .ganadores = 0});
        b->subgrupo({.subgrupo = QStringLiteral("SG1")});
        s.Sesion_subgrupo = QStringLiteral("SG1");
        // A known quota of 10 in every horse, against which the tests detect whether a save copied
        // a new one.
        for (const char *g : {"CH1", "CH2", "CH3"})
            cupos(g, 10);
        // The two centres differ in seed and in band count, 3 against 5, so both the box texts and
        // the layout tell which centre is shown.
        dividendos::guardarEnCentro(*cn, QStringLiteral("Centro Uno"), reglas(1, 3));
        dividendos::guardarEnCentro(*cn, QStringLiteral("Centro Dos"), reglas(2, 5));
        s.Abrir_Configuracion();
    }

    // Gives a group one row with the same quota for its sixteen horses. The column names are
    // generated into the SQL, while the values are bound: the group code first, then sixteen times
    // valor, in the order of the placeholders.
    void cupos(const char *grupo, int valor)
    {
        QStringList columnas, marcas;
        odbc::Parametros p{QString::fromLatin1(grupo)};
        for (int i = 1; i <= 16; ++i) {
            columnas << QStringLiteral("cab%1").arg(i);
            marcas << QStringLiteral("?");
            p.push_back(valor);
        }
        // Removing the old row first leaves the group with a single row, however often this is
        // called.
        cn->ejecutar(QStringLiteral("DELETE FROM venta_cupo_ganadores WHERE ch = ?"),
                     {QString::fromLatin1(grupo)});
        cn->ejecutar(QStringLiteral("INSERT INTO venta_cupo_ganadores (ch, %1) VALUES (?, %2)")
                         .arg(columnas.join(u','), marcas.join(u',')),
                     p);
    }

    // Opens a screen by its registered name and selects the fifth tab, which is what makes the
    // parameters load. Tests that go through both screens call Unload() before opening the next
    // one.
    ConsolaGerencia *abrir(const char *nombre)
    {
        auto *w =
            qobject_cast<ConsolaGerencia *>(pantallas::mostrar(QString::fromLatin1(nombre)));
        w->SSTab1->setCurrentIndex(4);
        return w;
    }
    ConsolaGerencia *consola() { return abrir("Form_Geren_Ganadores"); }
    ConsolaGerencia *mesa() { return abrir("Form_Gerencia_Grupos"); }

    // Looks a control up by object name inside Frame3 only. It uses EXPECT_TRUE because
    // googletest's ASSERT macros cannot be used in a function that returns a value.
    template<typename T>
    static T *control(ConsolaGerencia *w, const QString &nombre)
    {
        T *c = w->marco(QStringLiteral("Frame3"))->findChild<T *>(nombre);
        EXPECT_TRUE(c) << nombre.toStdString();
        return c;
    }
    // A name may belong to a combo box or to a line edit. The combo is tried first, and control()
    // reports the name if it is neither.
    static QString texto(ConsolaGerencia *w, const QString &nombre)
    {
        if (auto *c = w->marco(QStringLiteral("Frame3"))->findChild<QComboBox *>(nombre))
            return c->currentText();
        return control<QLineEdit>(w, nombre)->text();
    }
    // Imitates typing: setEditText does not emit activated, so whatever the screen does when an
    // entry is picked does not run.
    static void teclear(ConsolaGerencia *w, const QString &nombre, const QString &t)
    {
        if (auto *c = w->marco(QStringLiteral("Frame3"))->findChild<QComboBox *>(nombre))
            c->setEditText(t);
        else
            control<QLineEdit>(w, nombre)->setText(t);
    }
    // The name is taken from the widget itself, since kCampos lists the quota box as Text_Cupo.
    static QString cupoDe(ConsolaGerencia *w)
    {
        return w->parametros->Text_Cupo_Div->objectName();
    }

    // A column of the centre's own row or of its rule set for a racecourse.
    QString columna(const QString &sql, const odbc::Parametros &p)
    {
        return cn->escalar(sql, p).aTexto();
    }
    // Counts the rule sets of every centre and racecourse, so a row written under a wrong key
    // shows up as well.
    qint64 filasDividendos()
    {
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM dividendos")).aEntero();
    }
    // The own centre's rule set for a racecourse, with its quota.
    ReglasDividendo conjuntoPropio(int semilla, int rangos, int hipodromo, const char *cupo)
    {
        // Stores the set directly, without the screen, and returns it with its centre, racecourse
        // and quota filled in, so that callers can compare against it.
        ReglasDividendo r = reglas(semilla, rangos);
        r.ch = QStringLiteral("Centro Uno");
        r.id_hipodromo = hipodromo;
        r.cupo = n(cupo);
        dividendos::crearEnHipodromo(*cn, r);
        return r;
    }
    // Reads by group code rather than by name, which is what tells CH1 from CH3, both called
    // Centro Uno. The group must exist, because the result is dereferenced unchecked.
    ReglasDividendo deCentro(const char *grupo)
    {
        return *dividendos::leerDeCentro(*cn, QString::fromLatin1(grupo));
    }

    std::unique_ptr<Constructores> b;
    DialogosGuion *dialogos_ = nullptr;
};

} // namespace

// Selecting the tab shows the own centre's rules laid out for their count (the boxes of the
// bands out of use keep their stored values), the current racecourse and its quota, and sets
// the session's auction values of the own centre.
TEST_F(Parametros, SelectingTheTabShowsTheOwnCentreWithTheCurrentRacecourse)
{
    // Seed 5 with four bands differs from the centre's own seed 1 with three. The tab must
    // therefore take only the quota from this set, and the boxes from the centre's row.
    conjuntoPropio(5, 4, 2, "250.5");

    for (const char *pantalla : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
        // Cleared before each opening, so the 7.5 and 2 checked below must come from this opening
        // and not from the previous screen.
        s.Remate_tablazo = Decimal();
        s.Remate_no_aut_3t = 0;
        ConsolaGerencia *w = abrir(pantalla);
        const dividendos::TextosReglas esperado = dividendos::textos(reglas(1, 3));
        // Every box is compared, including those under the covers, because hiding a band must not
        // alter its values.
        for (int i = 0; i < dividendos::TextosReglas::Cajas; ++i)
            EXPECT_EQ(texto(w, dividendos::nombreCaja(i)), esperado.cajas[size_t(i)])
                << pantalla << " " << i;
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(texto(w, dividendos::nombreTipo(i)), esperado.tipos[size_t(i)]) << i;
        EXPECT_EQ(texto(w, QStringLiteral("ComboEmpateMin")), esperado.empatemin);
        EXPECT_EQ(texto(w, QStringLiteral("Combo_Rangos")), QStringLiteral("3"));
        EXPECT_EQ(texto(w, QStringLiteral("Combo_hipodromo")), QStringLiteral("Valle Sol"));
        // The stored 250.5 is shown with a decimal comma.
        EXPECT_EQ(w->parametros->Text_Cupo_Div->text(), QStringLiteral("250,5"));
        // Three bands: band 1 over band 3's place, the covers over bands 1 and 2.
        EXPECT_EQ(control<QFrame>(w, QStringLiteral("Frame_2rangos"))->y(), twips(2640));
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("Picture1"))->isHidden());
        EXPECT_FALSE(control<QWidget>(w, QStringLiteral("Picture2"))->isHidden());
        EXPECT_TRUE(control<QWidget>(w, QStringLiteral("Picture3"))->isHidden());
        EXPECT_EQ(s.Remate_tablazo, n("7.5"));
        EXPECT_EQ(s.Remate_no_aut_3t, 2);
        // The pointer is null on a screen that has no centre chooser.
        if (w->parametros->Combo_Grupo) {
            EXPECT_EQ(w->parametros->Combo_Grupo->currentText(), QStringLiteral("Centro Uno"));
        }
        w->Unload();
    }
}

// Picking a count lays the bands out and zeroes the range and value boxes of the bands that
// drop out; typing one changes nothing; the dead-heat option opens its boxes.
TEST_F(Parametros, TheCountPickedLaysTheBandsOutAndZeroesThoseOutOfUse)
{
    // The numbers follow from the count n. The frame's top is 3600 - 960 * (n - 2) twips, 5 - n
    // covers are visible, and each band out of use has three boxes, zeroed from box 3 on. For n =
    // 3 that gives 2640, two covers and boxes 3 to 8.
    struct Caso
    {
        int indice; // in the list "2", "3", "4", "5"
        int arriba;
        int cubiertas;
        int ultimaEnCero; // -1: none
    };
    const Caso casos[] = {{0, 3600, 3, 11}, {1, 2640, 2, 8}, {2, 1680, 1, 5}, {3, 720, 0, -1}};
    for (const char *pantalla : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
        ConsolaGerencia *w = abrir(pantalla);
        auto *rangos = control<QComboBox>(w, QStringLiteral("Combo_Rangos"));
        for (const Caso &c : casos) {
            // Reloading undoes the zeros left by the previous pick. Without it, boxes 9 to 11,
            // zeroed by count 2, would still be zero when count 3 is checked.
            w->parametros->cargar();
            rangos->setCurrentIndex(c.indice);
            // Changing the index from code does not emit activated, so the signal a user's pick
            // would send is emitted by hand.
            emit rangos->activated(c.indice);
            EXPECT_EQ(control<QFrame>(w, QStringLiteral("Frame_2rangos"))->y(), twips(c.arriba));
            // Covers are used in order from Picture1: with two covered bands, Picture1 and
            // Picture2 show and Picture3 stays hidden.
            for (int p = 1; p <= 3; ++p)
                EXPECT_EQ(control<QWidget>(w, QStringLiteral("Picture%1").arg(p))->isHidden(),
                          p > c.cubiertas);
            const dividendos::TextosReglas guardado = dividendos::textos(reglas(1, 3));
            // Boxes 0 to 2 are kept at every count, and so are boxes 12 to 19, since the longest
            // run of zeros ends at 11.
            for (int i = 0; i <= 19; ++i) {
                const bool cero = i >= 3 && i <= c.ultimaEnCero;
                EXPECT_EQ(texto(w, dividendos::nombreCaja(i)),
                          cero ? QStringLiteral("0") : guardado.cajas[size_t(i)])
                    << pantalla << " count " << c.indice + 2 << " box " << i;
            }
        }
        // A typed count lays nothing out.
        w->parametros->cargar();
        // A picked 2 would have moved the frame to 3600 and zeroed box 9. The typed 2 leaves the
        // layout of three bands and the stored value.
        rangos->setEditText(QStringLiteral("2"));
        EXPECT_EQ(control<QFrame>(w, QStringLiteral("Frame_2rangos"))->y(), twips(2640));
        EXPECT_NE(texto(w, dividendos::nombreCaja(9)), QStringLiteral("0"));

        auto *opcion = control<QComboBox>(w, QStringLiteral("ComboEmpateMin"));
        opcion->setCurrentIndex(0);
        emit opcion->activated(0);
        // The first option opens box 15 and closes box 20.
        EXPECT_TRUE(control<QLineEdit>(w, dividendos::nombreCaja(15))->isEnabled());
        EXPECT_FALSE(control<QLineEdit>(w, dividendos::nombreCaja(20))->isEnabled());
        dialogos_->limpiar();
        opcion->setEditText(QStringLiteral("la mitad"));
        // Index -1 stands for a text that is not in the list. It is answered with a message, and
        // box 15 stays open as the previous choice left it.
        emit opcion->activated(-1);
        EXPECT_EQ(dialogos_->mensajes(),
                  QStringList{QStringLiteral("DEBE SELECCIONAR UNA OPCION CORRECTA EN EL MINIMO")});
        EXPECT_TRUE(control<QLineEdit>(w, dividendos::nombreCaja(15))->isEnabled());
        w->Unload();
    }
}

// Every control goes to its column and comes back into the same control, on each screen.
TEST_F(Parametros, EachControlGoesToItsColumnAndBack)
{
    for (const char *pantalla : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
        // The first screen leaves its rule set behind. Without this the second would be asked
        // kModificar instead of kCrear.
        cn->ejecutar(QStringLiteral("DELETE FROM dividendos"));
        ConsolaGerencia *w = abrir(pantalla);
        // Translates the quota's name in kCampos into that of the real box and passes the other
        // names through.
        const auto nombre = [w](const char *control) {
            const QString c = QString::fromLatin1(control);
            return c == QLatin1String("Text_Cupo") ? cupoDe(w) : c;
        };
        for (const CampoEditor &c : kCampos)
            teclear(w, nombre(c.control), QString::fromUtf8(c.tecleado));
        dialogos_->limpiar();
        // The answer has to be queued before the click, because the question is put and answered
        // while the click is being handled.
        dialogos_->responder(Respuesta::Si);
        w->parametros->Command9->click();
        ASSERT_EQ(dialogos_->mensajes(), (QStringList{kCrear, kExito})) << pantalla;
        // No is the default button, so confirming without choosing does not create a rule set.
        EXPECT_EQ(dialogos_->cajas()[0].predeterminado, dialogos::PorDefectoNo);

        const auto fila = cn->consultar(QStringLiteral("SELECT * FROM dividendos"));
        // Must stop the test here, as the lambda below reads the first row.
        ASSERT_EQ(fila.filas.size(), 1u);
        // Finds a column by name, ignoring case. An absent column yields a text that matches no
        // expected value and names the cause in the failure.
        const auto valor = [&](const QString &col) {
            for (size_t i = 0; i < fila.columnas.size(); ++i) {
                if (fila.columnas[i].nombre.compare(col, Qt::CaseInsensitive) == 0)
                    return fila.filas[0][i].aTexto();
            }
            return QStringLiteral("(sin columna)");
        };
        // kCampos holds three forms of each value: as typed, as stored, which is checked here, and
        // as shown again, which is checked after the reload.
        for (const CampoEditor &c : kCampos)
            EXPECT_EQ(valor(QLatin1String(c.columna)), QLatin1String(c.guardado))
                << pantalla << " " << c.control;
        EXPECT_EQ(valor(QStringLiteral("ch")), QStringLiteral("Centro Uno"));
        EXPECT_EQ(valor(QStringLiteral("id_hipodromo")), QStringLiteral("2"));

        // Shown again from the stored row.
        w->parametros->cargar();
        w->parametros->Command16->click();
        for (const CampoEditor &c : kCampos)
            EXPECT_EQ(texto(w, nombre(c.control)), QString::fromUtf8(c.mostrado))
                << pantalla << " " << c.control;
        w->Unload();
    }
}

// Creating writes the rule set only; replacing it also copies the rules into the centre's
// own row (by its code: a same-named centre elsewhere stays) and, on the console, the quota
// into its sixteen horses.
TEST_F(Parametros, CreateThenModifyWritesTheCentresOwnRowOnly)
{
    // copiaCupo tells whether replacing a rule set on this screen also writes the quota into the
    // centre's horses.
    struct Caso
    {
        const char *pantalla;
        bool copiaCupo;
    };
    for (const Caso &caso : {Caso{"Form_Geren_Ganadores", true},
                             Caso{"Form_Gerencia_Grupos", false}}) {
        cn->ejecutar(QStringLiteral("DELETE FROM dividendos"));
        // Brings back the rules that the previous screen's replacement overwrote with 8.25, since
        // the checks below compare with reglas(1, 3).
        dividendos::guardarEnCentro(*cn, QStringLiteral("Centro Uno"), reglas(1, 3));
        // Read after the reset above, which is given only the name that CH3 shares with CH1.
        const ReglasDividendo otro = deCentro("CH3");
        ConsolaGerencia *w = abrir(caso.pantalla);
        // Box 2 is the value of band 1, stored as valor_r1 and read back as valor_r[0].
        teclear(w, dividendos::nombreCaja(2), QStringLiteral("9,5"));
        teclear(w, cupoDe(w), QStringLiteral("300"));
        teclear(w, QStringLiteral("Combo_hipodromo"), QStringLiteral("Las Palmeras"));
        // Clears the log before each click, so the messages checked afterwards belong to that
        // click alone.
        const auto guardar = [&](Respuesta r) {
            dialogos_->limpiar();
            dialogos_->responder(r);
            w->parametros->Command9->click();
        };
        guardar(Respuesta::No);
        EXPECT_EQ(dialogos_->mensajes(), QStringList{kCrear});
        EXPECT_EQ(filasDividendos(), 0);

        guardar(Respuesta::Si);
        EXPECT_EQ(dialogos_->mensajes(), (QStringList{kCrear, kExito}));
        EXPECT_EQ(filasDividendos(), 1);
        // The set was created with 9.5, yet the centre's row still has its old value and its quota
        // is still 10.
        EXPECT_EQ(deCentro("CH1").valor_r[0], reglas(1, 3).valor_r[0]);
        EXPECT_EQ(columna(QStringLiteral("SELECT cab1 FROM venta_cupo_ganadores WHERE ch = ?"),
                          {QStringLiteral("CH1")}),
                  QStringLiteral("10"));

        // The same centre and racecourse now have a row, so this second save is a replacement and
        // asks kModificar.
        teclear(w, dividendos::nombreCaja(2), QStringLiteral("8,25"));
        guardar(Respuesta::No);
        EXPECT_EQ(dialogos_->mensajes(), QStringList{kModificar});
        EXPECT_EQ(deCentro("CH1").valor_r[0], reglas(1, 3).valor_r[0]);
        guardar(Respuesta::Si);
        EXPECT_EQ(dialogos_->mensajes(), (QStringList{kModificar, kExito}));
        // Still one row: the replacement took the place of the first set and added none.
        EXPECT_EQ(filasDividendos(), 1);
        EXPECT_EQ(columna(QStringLiteral("SELECT valor_r1 FROM dividendos WHERE id_hipodromo = 1"),
                          {}),
                  QStringLiteral("8.25"));
        EXPECT_EQ(deCentro("CH1").valor_r[0], n("8.25"));
        EXPECT_EQ(deCentro("CH3"), otro);
        // All sixteen columns are read, because a copy that stopped early would leave a 10 in the
        // later ones.
        for (int i = 1; i <= 16; ++i) {
            EXPECT_EQ(columna(QStringLiteral("SELECT cab%1 FROM venta_cupo_ganadores WHERE ch = ?")
                                  .arg(i),
                              {QStringLiteral("CH1")}),
                      caso.copiaCupo ? QStringLiteral("300") : QStringLiteral("10"))
                << caso.pantalla;
        }
        EXPECT_EQ(columna(QStringLiteral("SELECT cab1 FROM venta_cupo_ganadores WHERE ch = ?"),
                          {QStringLiteral("CH3")}),
                  QStringLiteral("10"));
        w->Unload();
        // Puts every quota back to 10 for the next screen, whose checks expect that value before
        // and after its own saves.
        cn->ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET cab1 = 10, cab2 = 10, "
                                    "cab3 = 10, cab4 = 10, cab5 = 10, cab6 = 10, cab7 = 10, "
                                    "cab8 = 10, cab9 = 10, cab10 = 10, cab11 = 10, cab12 = 10, "
                                    "cab13 = 10, cab14 = 10, cab15 = 10, cab16 = 10"));
    }
}

// Typed texts and what the save stores, or the message that refuses it (nothing written).
TEST_F(Parametros, TypedTextsAreStoredOrRefused)
{
    // An accepted text names the value the table must hold; a refused one has a null guardado and
    // names its message.
    struct Caso
    {
        const char *control;
        const char *tecleado;
        const char *guardado; // nullptr: refused with `mensaje`
        const char *mensaje;
    };
    // Comma and point both work as decimal separator. The boxes treat bad text differently: box 2
    // stores an empty text as 0 and box 17 refuses it, while box 20 keeps the leading number of
    // "1,5x". The quota takes 250,5 but not the three decimals of 0,001, and a racecourse name
    // must match in case.
    const Caso casos[] = {
        {"Text_datos_ganadores(2)", "3,5", "3.5", nullptr},
        {"Text_datos_ganadores(2)", "3.5", "3.5", nullptr},
        {"Text_datos_ganadores(2)", "", "0", nullptr},
        {"Text_datos_ganadores(2)", "0,5", "0.5", nullptr},
        {"Text_datos_ganadores(2)", "abc", nullptr,
         "El valor de \"Valor del rango 1\" no es un número válido; no se guardó ningún cambio."},
        {"Text_datos_ganadores(17)", "", nullptr,
         "El valor de \"Empate del rango 3\" no es un número válido; no se guardó ningún "
         "cambio."},
        {"Text_datos_ganadores(20)", "1,5x", "1.5", nullptr},
        {"Text_Cupo_Div", "250,5", "250.5", nullptr},
        {"Text_Cupo_Div", "0,001", nullptr,
         "El valor de \"Cupo\" admite a lo sumo 2 decimales; no se guardó ningún cambio."},
        {"ComboEmpateMin", "Mitad", nullptr, "DEBE SELECCIONAR UNA OPCION CORRECTA EN EL MINIMO"},
        {"Combo_hipodromo", "valle sol", nullptr,
         "No se encontró el registro que se debía guardar; no se guardó ningún cambio."},
    };
    const QStringList columnas = {"rango1", "rango2", "valor_r1"};
    for (const char *pantalla : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
        ConsolaGerencia *w = abrir(pantalla);
        for (const Caso &c : casos) {
            // With no rule set stored, every accepted case is a creation and leaves exactly one
            // row.
            cn->ejecutar(QStringLiteral("DELETE FROM dividendos"));
            // Replaces the text typed by the previous case, which would otherwise be saved or
            // refused along with this one.
            w->parametros->cargar();
            teclear(w, QString::fromLatin1(c.control), QString::fromUtf8(c.tecleado));
            dialogos_->limpiar();
            dialogos_->responder(Respuesta::Si);
            w->parametros->Command9->click();
            const QString caso = QStringLiteral("%1 %2 \"%3\"").arg(
                QLatin1String(pantalla), QLatin1String(c.control), QString::fromUtf8(c.tecleado));
            if (!c.guardado) {
                // The refusal is the only message, so the save stops before it asks whether to
                // create the set.
                EXPECT_EQ(dialogos_->mensajes(), QStringList{QString::fromUtf8(c.mensaje)})
                    << caso.toStdString();
                EXPECT_EQ(filasDividendos(), 0) << caso.toStdString();
                continue;
            }
            ASSERT_EQ(filasDividendos(), 1) << caso.toStdString();
            QString col;
            // Finds the column that belongs to the control. The quota box is listed in kCampos
            // under another name, so it finds none and falls back to cupo.
            for (const CampoEditor &k : kCampos) {
                if (QLatin1String(k.control) == QLatin1String(c.control))
                    col = QLatin1String(k.columna);
            }
            if (col.isEmpty())
                col = QStringLiteral("cupo");
            // A column name cannot be bound as a parameter, so it is placed in the SQL between
            // backticks.
            EXPECT_EQ(columna(QStringLiteral("SELECT `%1` FROM dividendos").arg(col), {}),
                      QLatin1String(c.guardado))
                << caso.toStdString();
        }
        w->Unload();
    }
}

// The desk's chooser lists its subgroup's Ganadores centres; picking one shows its own rules
// without touching the session's auction values; a name it does not offer saves nothing.
TEST_F(Parametros, TheDesksChooserOffersItsSubgroupsGanadoresCentres)
{
    ConsolaGerencia *w = mesa();
    gerencia::ParametrosGerencia *p = w->parametros;
    // The list is filled when the chooser gets the focus, so the handler is called directly in
    // place of a real focus change.
    p->Combo_Grupo_GotFocus();
    QStringList lista;
    for (int i = 0; i < p->Combo_Grupo->count(); ++i)
        lista << p->Combo_Grupo->itemText(i);
    // CH4 is missing because it sells no Ganadores, and CH3 because it belongs to SG2; had it been
    // listed, Centro Uno would appear twice.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Centro Dos"), QStringLiteral("Centro Uno")}));

    // Values unlike the 2 and 7.5 stored in the centres, so that a pick which reloaded them would
    // be noticed.
    s.Remate_no_aut_3t = 9;
    s.Remate_tablazo = n("1");
    p->Combo_Grupo->setCurrentIndex(0);
    emit p->Combo_Grupo->activated(0);
    EXPECT_EQ(texto(w, dividendos::nombreCaja(0)), dividendos::textos(reglas(2, 5)).cajas[0]);
    // Five bands put the frame at its highest place, 720, and confirm that Centro Dos's own rules
    // were laid out.
    EXPECT_EQ(control<QFrame>(w, QStringLiteral("Frame_2rangos"))->y(), twips(720));
    EXPECT_EQ(s.Remate_no_aut_3t, 9);
    EXPECT_EQ(s.Remate_tablazo, n("1"));

    // Saved for Centro Dos, whose own row takes the rules.
    dialogos_->responder(Respuesta::Si);
    // This click only creates the set. The second save is needed to reach the replacement, which
    // is the step that writes the centre's row.
    p->Command9->click();
    dialogos_->limpiar();
    dialogos_->responder(Respuesta::Si);
    p->Command9->click();
    EXPECT_EQ(dialogos_->mensajes(), (QStringList{kModificar, kExito}));
    EXPECT_EQ(columna(QStringLiteral("SELECT ch FROM dividendos"), {}),
              QStringLiteral("Centro Dos"));

    // A centre of another subgroup, or one that sells no Ganadores, is no centre.
    for (const char *nombre : {"Centro Tres", "Centro Cuatro", "centro dos"}) {
        p->Combo_Grupo->setEditText(QString::fromLatin1(nombre));
        dialogos_->limpiar();
        p->Command9->click();
        EXPECT_EQ(dialogos_->mensajes(),
                  QStringList{QStringLiteral("No se encontró el registro que se debía guardar; "
                                             "no se guardó ningún cambio.")})
            << nombre;
        dialogos_->limpiar();
        p->Command16->click();
        EXPECT_EQ(dialogos_->mensajes(),
                  QStringList{QStringLiteral("El Hipodromo seleccionado no presenta registros "
                                             "de dividendos")});
    }
}

// A failure between the two writes of a replacement leaves both rows as they were, and says
// so.
TEST_F(Parametros, AFailureBetweenTheWritesLeavesBothRows)
{
    ConsolaGerencia *w = consola();
    // Creates the set first, so that the later save is a replacement, the only kind that writes to
    // both tables.
    dialogos_->responder(Respuesta::Si);
    w->parametros->Command9->click();
    ASSERT_EQ(filasDividendos(), 1);
    const QString antes = columna(QStringLiteral("SELECT valor_r1 FROM dividendos"), {});
    const ReglasDividendo propio = deCentro("CH1");

    // The trigger makes any UPDATE of grupos fail with the generic user-defined SQLSTATE 45000. It
    // is created over the administrator's connection, apart from the one under test.
    auto admin = administrador();
    admin->ejecutar(QStringLiteral("CREATE TRIGGER grupos_falla BEFORE UPDATE ON grupos "
                                   "FOR EACH ROW SIGNAL SQLSTATE '45000' "
                                   "SET MESSAGE_TEXT = 'falla de prueba'"));
    // New values for both the rules and the quota, so that any part of the save left behind would
    // differ from what was read before.
    teclear(w, dividendos::nombreCaja(2), QStringLiteral("77"));
    teclear(w, QStringLiteral("Text_Cupo_Div"), QStringLiteral("55"));
    dialogos_->limpiar();
    dialogos_->responder(Respuesta::Si);
    w->parametros->Command9->click();
    // The question and then the error. The size is asserted because the second message is read
    // next.
    ASSERT_EQ(dialogos_->mensajes().size(), 2);
    // Only the start is compared, as the rest depends on the error reported by the database.
    EXPECT_TRUE(dialogos_->mensajes()[1].startsWith(
        QStringLiteral("No se pudieron guardar los cambios: ")));
    EXPECT_EQ(columna(QStringLiteral("SELECT valor_r1 FROM dividendos"), {}), antes);
    EXPECT_EQ(deCentro("CH1"), propio);
    EXPECT_EQ(columna(QStringLiteral("SELECT cab1 FROM venta_cupo_ganadores WHERE ch = ?"),
                      {QStringLiteral("CH1")}),
              QStringLiteral("10"));
}

// The racecourse's rule set is shown with its quota; a racecourse without one, or a name in
// another case, says so and keeps what was shown; the list offers every racecourse.
TEST_F(Parametros, ShowingARacecoursesRuleSet)
{
    // Two bands against the centre's three, so the count and the frame show which of the two rule
    // sets is on screen.
    const ReglasDividendo conjunto = conjuntoPropio(7, 2, 1, "75");
    for (const char *pantalla : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
        ConsolaGerencia *w = abrir(pantalla);
        gerencia::ParametrosGerencia *p = w->parametros;
        p->Combo_hipodromo_GotFocus();
        // Both racecourses are listed, whether or not they have a rule set. The assertion protects
        // the access to entry 1.
        ASSERT_EQ(p->Combo_hipodromo->count(), 2);
        EXPECT_EQ(p->Combo_hipodromo->itemText(1), QStringLiteral("Valle Sol"));
        // The first name is a real racecourse without a rule set; the other two miss Las Palmeras
        // by case and by a trailing space. Each brings one message and leaves the three bands in
        // place.
        for (const char *nombre : {"Valle Sol", "las palmeras", "Las Palmeras "}) {
            p->Combo_hipodromo->setEditText(QString::fromLatin1(nombre));
            dialogos_->limpiar();
            p->Command16->click();
            EXPECT_EQ(dialogos_->mensajes().size(), 1) << nombre;
            EXPECT_EQ(texto(w, QStringLiteral("Combo_Rangos")), QStringLiteral("3"));
        }
        p->Combo_hipodromo->setEditText(QStringLiteral("Las Palmeras"));
        dialogos_->limpiar();
        p->Command16->click();
        // An exact name shows its set without any message.
        EXPECT_TRUE(dialogos_->mensajes().isEmpty());
        const dividendos::TextosReglas t = dividendos::textos(conjunto);
        for (int i = 0; i < dividendos::TextosReglas::Cajas; ++i)
            EXPECT_EQ(texto(w, dividendos::nombreCaja(i)), t.cajas[size_t(i)]) << i;
        EXPECT_EQ(p->Text_Cupo_Div->text(), QStringLiteral("75"));
        // Two bands put the frame at its lowest place, 3600, so showing a set also lays out the
        // bands for its count.
        EXPECT_EQ(control<QFrame>(w, QStringLiteral("Frame_2rangos"))->y(), twips(3600));
        w->Unload();
    }
}

// The editor stands where its design places it: the dead-heat option and the general dead
// heat under the bands, the small-field tabs beside them down to the racecourse's caption.
TEST_F(Parametros, TheEditorStandsWhereItsDesignPlacesIt)
{
    for (const char *pantalla : {"Form_Geren_Ganadores", "Form_Gerencia_Grupos"}) {
        // Adds the screen's name to each failure below, since the same checks run on both.
        SCOPED_TRACE(pantalla);
        ConsolaGerencia *w = abrir(pantalla);
        const auto *opcion = control<QComboBox>(w, QStringLiteral("ComboEmpateMin"));
        const auto *empate = control<QLineEdit>(w, dividendos::nombreCaja(20));
        const auto *caballos = control<QTabWidget>(w, QStringLiteral("SSTab2"));
        // Positions are relative to each control's parent. The expected values are in twips and
        // pass through twips() to be compared with the geometry Qt reports.
        EXPECT_EQ(opcion->geometry().topLeft(), QPoint(twips(240), twips(5520)));
        EXPECT_EQ(empate->geometry().topLeft(), QPoint(twips(240), twips(6240)));
        EXPECT_EQ(caballos->geometry(),
                  QRect(twips(4320), twips(720), twips(4935), twips(3855)));
        w->Unload();
    }
}
