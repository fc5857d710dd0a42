// The four-tanda board: automatic fills by mode, the buyer and cursor rules, invalidation by
// schema level, the house fill, the pot from a final amount, its menus and the doubling.
#include "tablero_prueba.h"

#include "plataforma/ui/diseno.h"
#include "subasta/diseno_tablero.h"
#include "subasta/doblaje.h"
#include "subasta/tablero_4t.h"

#include <QComboBox>
#include <QPushButton>

using dialogos::Icono;
using dialogos::Respuesta;
using subasta::Celda;
using subasta::FilaRemate;
using subasta::Form_Subasta;

namespace {

class Tablero4T : public TableroPrueba
{
protected:
    void SetUp() override
    {
        TableroPrueba::SetUp();
        centro(QStringLiteral("subastas"), 4);
    }

    Form_Subasta *abrir4T() { return abrir(QStringLiteral("Form_Subasta_4T")); }

    void enter(QWidget *c) { QTest::keyClick(c, Qt::Key_Return); }
};

} // namespace

TEST_F(Tablero4T, LlenadoAutomaticoPorModoYTanda)
{
    struct Caso
    {
        int modo;
        int tanda;          // tanda (1-4) in whose price Enter is pressed
        const char *precio; // typed
        const char *lleno;  // the next tanda's price afterwards (stored at once); "33": untouched
    };
    const Caso casos[] = {
        {1, 1, "15", "8"}, {1, 1, "14", "7"}, {1, 1, "1", "1"},   {1, 1, "", "33"},
        {1, 2, "9", "5"},  {1, 3, "10", "5"}, {4, 1, "20", "20"}, {4, 1, "", "0"},
        {4, 2, "20", "33"}, {4, 3, "7", "7"}, {0, 1, "20", "33"}, {2, 1, "20", "33"},
        {3, 3, "20", "33"},
    };
    Form_Subasta *w = abrir4T();
    ASSERT_NE(w, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("modo %1, tanda %2, precio '%3'")
                         .arg(c.modo)
                         .arg(c.tanda)
                         .arg(QLatin1String(c.precio))
                         .toStdString());
        const QString siguiente = QStringLiteral("tabla%1").arg(c.tanda + 1);
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 0, tabla2 = 0, "
                                    "tabla3 = 0, tabla4 = 0, %1 = 33")
                         .arg(siguiente));
        centro(QStringLiteral("no_aut_3t"), c.modo);
        menu(w, "actualizar");
        TextBox *p = caja(w, QStringLiteral("Text_Tabla%1").arg(c.tanda), 2);
        escribir(p, QString::fromLatin1(c.precio));
        enter(p);
        EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla%1").arg(c.tanda + 1), 2)->text(),
                  QLatin1String(c.lleno));
        // Written at once: the filled cell was never left.
        EXPECT_EQ(columna(siguiente).at(2), QLatin1String(c.lleno));
        // Only the row typed in.
        EXPECT_EQ(columna(siguiente).at(1), QStringLiteral("33"));
        EXPECT_EQ(w->focusWidget(), caja(w, QStringLiteral("Text_Mesa%1").arg(c.tanda), 2));
        // No cascade: the tanda after the filled one stays as it was.
        if (c.tanda + 2 <= 4) {
            EXPECT_EQ(columna(QStringLiteral("tabla%1").arg(c.tanda + 2)).at(2),
                      QStringLiteral("0"));
        }
    }
    // Enter in the last tanda fills nothing.
    centro(QStringLiteral("no_aut_3t"), 1);
    menu(w, "actualizar");
    TextBox *ultima = caja(w, QStringLiteral("Text_Tabla4"), 0);
    escribir(ultima, QStringLiteral("40"));
    enter(ultima);
    EXPECT_EQ(w->focusWidget(), caja(w, QStringLiteral("Text_Mesa4"), 0));
}

TEST_F(Tablero4T, CompradorCasaEnLaPrimeraTandaYCopiaAutomatica)
{
    centro(QStringLiteral("no_aut_3t"), 1);
    Form_Subasta *w = abrir4T();
    ASSERT_NE(w, nullptr);
    // "c" in tanda 1 is the house; the copy into tanda 2 is stored at once.
    TextBox *m1 = caja(w, QStringLiteral("Text_Mesa1"), 0);
    escribir(m1, QStringLiteral("c"));
    enter(m1);
    EXPECT_EQ(m1->text(), QStringLiteral("casa"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa2"), 0)->text(), QStringLiteral("casa"));
    EXPECT_EQ(columna(QStringLiteral("mesa2")).at(0), QStringLiteral("casa"));
    EXPECT_EQ(fondo(caja(w, QStringLiteral("Text_Tabla2"), 0)), QColor(255, 255, 128));
    EXPECT_EQ(w->focusWidget(), caja(w, QStringLiteral("Text_Tabla1"), 1));
    // "C" too; capitals typed stay; "c" in a later tanda stays "c".
    TextBox *m1b = caja(w, QStringLiteral("Text_Mesa1"), 1);
    escribir(m1b, QStringLiteral("C"));
    enter(m1b);
    EXPECT_EQ(m1b->text(), QStringLiteral("casa"));
    TextBox *m1c = caja(w, QStringLiteral("Text_Mesa1"), 2);
    escribir(m1c, QStringLiteral("Pedro"));
    enter(m1c);
    EXPECT_EQ(m1c->text(), QStringLiteral("Pedro"));
    TextBox *m2 = caja(w, QStringLiteral("Text_Mesa2"), 3);
    escribir(m2, QStringLiteral("c"));
    enter(m2);
    EXPECT_EQ(m2->text(), QStringLiteral("c"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa3"), 3)->text(), QStringLiteral("c"));
    // Past the race's last horse (row 8) the next tanda's first price.
    TextBox *m3 = caja(w, QStringLiteral("Text_Mesa3"), 8);
    escribir(m3, QStringLiteral("Ana"));
    enter(m3);
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa4"), 8)->text(), QStringLiteral("Ana"));
    EXPECT_EQ(w->focusWidget(), caja(w, QStringLiteral("Text_Tabla4"), 0));
    // A closed race: Enter in a buyer only moves on.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    menu(w, "actualizar");
    TextBox *cerrada = caja(w, QStringLiteral("Text_Mesa1"), 4);
    cerrada->setFocus(Qt::MouseFocusReason);
    enter(cerrada);
    EXPECT_EQ(w->focusWidget(), caja(w, QStringLiteral("Text_Tabla1"), 5));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa2"), 4)->text().isEmpty());
}

TEST(Cursor4T, EnterEnUnCompradorLlevaElCursorSegunLaTandaYLaFila)
{
    subasta::TableroRemate t(subasta::diseno4T(), subasta::ContextoRemate{});
    using T = Celda::Tipo;
    struct Caso
    {
        int fila;
        int tanda;   // 0-based
        int retirada; // a withdrawn row (-1: none)
        int caballos; // rows with a horse
        Celda destino;
    };
    const Caso casos[] = {
        {0, 0, -1, 9, {T::Precio, 1, 0}},
        {0, 0, 1, 9, {T::Precio, 2, 0}},      // one withdrawn row skipped
        {8, 0, -1, 9, {T::Precio, 0, 1}},     // past the last horse: next tanda
        {13, 2, -1, 14, {T::Precio, 0, 3}},   // last row: next tanda
        {8, 3, -1, 9, {T::Precio, 9, 3}},     // last tanda: the next row, horse or not
        {13, 3, -1, 14, {T::Comprador, 13, 3}}, // last row of the last tanda: stays
        {12, 3, 13, 14, {T::Comprador, 12, 3}}, // past the grid: stays
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fila * 10 + c.tanda);
        const auto saltar = [&](int i) { return i == c.retirada; };
        const auto caballo = [&](int i) { return i < c.caballos; };
        EXPECT_EQ(t.trasComprador(c.fila, c.tanda, saltar, caballo), c.destino);
    }
}

TEST_F(Tablero4T, InvalidarYRestaurarSegunElNivelDelEsquema)
{
    for (const int version : {40004, 26000}) {
        SCOPED_TRACE(version);
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET version = ?"), {version});
        Form_Subasta *w = abrir4T();
        ASSERT_NE(w, nullptr);
        fila(2, QStringLiteral("tabla1 = 100, mesa1 = 'Juan', tabla3 = 40, mesa4 = 'Ana', "
                               "invalidado = 0, invalidado2 = 0"));
        menu(w, "actualizar");
        ASSERT_TRUE(pulsarNumero(w, 1));
        TextBox *eti = caja(w, QStringLiteral("Text_ETI_RET"), 1);
        EXPECT_TRUE(eti->isVisible());
        EXPECT_EQ(eti->text(), QStringLiteral("INVALIDADO"));
        const QString marca = version > 26000 ? QStringLiteral("1") : QStringLiteral("0");
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(columna(QStringLiteral("tabla%1").arg(k)).at(1), QStringLiteral("0"));
            EXPECT_EQ(columna(QStringLiteral("mesa%1").arg(k)).at(1), QStringLiteral("INVALIDADO"));
        }
        EXPECT_EQ(columna(QStringLiteral("invalidado")).at(1), marca);
        EXPECT_EQ(columna(QStringLiteral("invalidado2")).at(1), marca);

        fila(2, QStringLiteral("tabla1 = 300, mesa1 = 'Pedro'"));
        EXPECT_FALSE(pulsarNumero(w, 1, true));
        EXPECT_FALSE(eti->isVisible());
        EXPECT_EQ(columna(QStringLiteral("invalidado")).at(1), QStringLiteral("0"));
        EXPECT_EQ(columna(QStringLiteral("invalidado2")).at(1), QStringLiteral("0"));
        // The restore wipes no bid.
        EXPECT_EQ(columna(QStringLiteral("tabla1")).at(1), QStringLiteral("300"));
        EXPECT_EQ(columna(QStringLiteral("mesa1")).at(1), QStringLiteral("Pedro"));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(Tablero4T, TodosParaLaCasaYPoteDesdeUnMontoFinal)
{
    Form_Subasta *w = abrir4T();
    ASSERT_NE(w, nullptr);
    guion->responder(Respuesta::Si);
    menu(w, "dupli_menu");
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa%1").arg(k), 8)->text(), QStringLiteral("casa"));
        EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa%1").arg(k), 9)->text().isEmpty());
    }
    // Stored as shown.
    EXPECT_EQ(valores(QStringLiteral("mesa4")), QSet<QString>{"casa"});

    // Pools: tanda 1 of 1000 less 10 % less 100 = 800; the pot is the amount less the pools,
    // decimals kept, and it is stored when its box is left.
    fila(1, QStringLiteral("tabla1 = 1000"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 50"));
    menu(w, "actualizar");
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("800"));
    guion->limpiar();
    guion->escribir(QStringLiteral("1100,5"));
    QTest::mouseClick(etiqueta(w, QStringLiteral("Label2")), Qt::LeftButton);
    TextBox *pote = caja(w, QStringLiteral("Text_Pote"));
    EXPECT_EQ(pote->text(), QStringLiteral("300,5"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("1100,5"));
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("50")});
    pote->setFocus(Qt::MouseFocusReason);
    salir(pote);
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("300.5")});
}

TEST_F(Tablero4T, MenusDelTablero)
{
    Form_Subasta *w = abrir4T();
    ASSERT_NE(w, nullptr);
    struct Entrada
    {
        const char *nombre;
        const char *texto;
        QKeySequence tecla;
    };
    const Entrada entradas[] = {
        {"cal_menu", "Calculadora", {}},
        {"salirsubasta_menu", "Salir Subasta", {}},
        {"tablazo_menu", "Tablazo", Qt::Key_F7},
        {"actualizar", "Actualizar", Qt::Key_F5},
        {"dupli_menu", "Poner todos los caballos  para la casa", {}},
        {"db_remate", "Doblar Subasta", {}},
        {"abrir_menu", "Abrir Futura Carrera", Qt::Key_F3},
        {"vvcc", "Ver Carrera Anterior", Qt::Key_F12},
        {"vvc", "Ver Carrera Actual", Qt::Key_F2},
        {"reporte_menu", "Reporte de la Carrera ", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"rpt_dia", "Reporte del Dia", QKeySequence(Qt::CTRL | Qt::Key_F)},
    };
    for (const Entrada &e : entradas) {
        auto *a = w->findChild<QAction *>(QLatin1String(e.nombre));
        ASSERT_NE(a, nullptr) << e.nombre;
        EXPECT_EQ(a->text(), QString::fromUtf8(e.texto));
        EXPECT_EQ(a->shortcut(), e.tecla) << e.nombre;
        EXPECT_TRUE(w->actions().contains(a)) << e.nombre;
    }
    // The two-table board's own commands answer no key here.
    for (const char *ajeno : {"cpm", "ammmenu", "ccc_menu", "vertablatita_menu"}) {
        auto *a = w->findChild<QAction *>(QLatin1String(ajeno));
        if (a) {
            EXPECT_FALSE(w->actions().contains(a)) << ajeno;
        }
    }
    // The report frames show with their buttons; "Cerrar" hides them.
    menu(w, "reporte_menu");
    auto *reporte = w->findChild<QFrame *>(QStringLiteral("Frame_ReporteCarrera"));
    ASSERT_NE(reporte, nullptr);
    EXPECT_TRUE(reporte->isVisible());
    for (const char *boton : {"boton_Impresion", "Command6", "Command4", "Command7"})
        EXPECT_NE(reporte->findChild<QPushButton *>(QLatin1String(boton)), nullptr) << boton;
    auto *carreras = reporte->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"));
    ASSERT_NE(carreras, nullptr);
    EXPECT_EQ(carreras->count(), 33);
    EXPECT_EQ(carreras->itemText(16), QStringLiteral("00"));
    EXPECT_EQ(carreras->itemText(32), QStringLiteral("216"));
    reporte->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    EXPECT_FALSE(reporte->isVisible());
    menu(w, "rpt_dia");
    auto *diario = w->findChild<QFrame *>(QStringLiteral("Frame_Diario"));
    ASSERT_NE(diario, nullptr);
    EXPECT_TRUE(diario->isVisible());
    diario->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    EXPECT_FALSE(diario->isVisible());

    // F5 keeps a chosen race: F12 shows race 2, F5 reloads it.
    menu(w, "vvcc");
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("Carrera:  2"));
    menu(w, "actualizar");
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("Carrera:  2"));
    menu(w, "vvc");
    EXPECT_EQ(etiqueta(w, QStringLiteral("Label_carrera"))->text(), QStringLiteral("Carrera:  3"));
}

// ---- Doubling ----------------------------------------------------------------------------

TEST(Doblaje, ComplementoCalculadoAMano)
{
    // Rows: {prices of tandas 1-4}, {buyers}, horse number (0: its place), commission %, win.
    struct Fila
    {
        std::array<int, 4> precios;
        std::array<const char *, 4> mesas;
        int numero = 0;
    };
    struct Caso
    {
        const char *nombre;
        std::vector<Fila> filas;
        int porcentaje;
        int win;
        Decimal esperado;
    };
    const Caso casos[] = {
        // A player bought the winner for 100 in tanda 1, the tanda sold 150, 10 %:
        // 135 < 200, the pot grows by 65.
        {"jugador", {{{100, 0, 0, 0}, {"Juan", "", "", ""}}, {{50, 0, 0, 0}, {"Ana", "", "", ""}}},
         10, 1, Decimal(65)},
        // The house bought it in tanda 1, a player in tanda 2 (40 of 60 sold, 10 %: 54 < 80).
        {"casa y jugador",
         {{{100, 40, 0, 0}, {"casa", "Luis", "", ""}}, {{50, 20, 0, 0}, {"Ana", "Ana", "", ""}}},
         10, 1, Decimal(26)},
        // "Casa" is a player; "999" and "CASA" are the house.
        {"Casa es jugador",
         {{{100, 100, 100, 0}, {"Casa", "999", "CASA", ""}}, {{50, 0, 0, 0}, {"x", "", "", ""}}},
         10, 1, Decimal(65)},
        // Pools that reach twice the price add nothing (exactly twice included).
        {"suficiente", {{{100, 0, 0, 0}, {"Juan", "", "", ""}}, {{100, 0, 0, 0}, {"Ana", "", "", ""}}},
         0, 1, Decimal(0)},
        // No winner yet.
        {"win 0", {{{100, 0, 0, 0}, {"Juan", "", "", ""}}}, 10, 0, Decimal(0)},
        // The second row wins; tandas 3 and 4 both short (no commission).
        {"dos tandas",
         {{{0, 0, 10, 10}, {"", "", "a", "b"}}, {{0, 0, 30, 25}, {"", "", "Juan", "Ana"}}}, 0, 2,
         Decimal(20 + 15)},
        // Horse 4 won, the third row of a card without a horse 3: the winner is the horse the
        // settlement pays, by its number, as in the first case.
        {"numeros con hueco",
         {{{50, 0, 0, 0}, {"Ana", "", "", ""}, 1}, {{0, 0, 0, 0}, {"", "", "", ""}, 2},
          {{100, 0, 0, 0}, {"Juan", "", "", ""}, 4}},
         10, 4, Decimal(65)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        std::vector<FilaRemate> filas;
        for (const Fila &f : c.filas) {
            FilaRemate x;
            x.nu_caballo = f.numero ? f.numero : int(filas.size()) + 1;
            for (size_t t = 0; t < 4; ++t) {
                x.tabla[t] = Decimal(f.precios[t]);
                x.mesa[t] = QString::fromLatin1(f.mesas[t]);
            }
            x.porcentaje = Decimal(c.porcentaje);
            x.win = c.win;
            filas.push_back(x);
        }
        EXPECT_EQ(subasta::doblaje::complemento(filas), c.esperado);
    }
}

TEST_F(Tablero4T, DoblarSubastaDesdeElMenu)
{
    Form_Subasta *w = abrir4T();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tabla1 = 100, mesa1 = 'Juan'"));
    fila(2, QStringLiteral("tabla1 = 50, mesa1 = 'Ana'"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win = 1, pote = 10, porcentaje = 10"));

    // No: nothing else asked.
    guion->responder(Respuesta::No);
    menu(w, "db_remate");
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral(" ¿Esta seguro de querer aplicar el doblaje a la Subasta?"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("confirmar"));

    // A centre without doubling: the refusal under the program's title, no race asked.
    guion->limpiar();
    guion->responder(Respuesta::Si);
    menu(w, "db_remate");
    ASSERT_EQ(guion->cajas().size(), 2u);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Este Hípico no tiene permitido el dobleje, "
                                                     "consulte con el administrador"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Sistema Hípico"));

    // Allowed: the pot of every row grows by 65, from what is stored.
    centro(QStringLiteral("doblaje"), 1);
    guion->limpiar();
    guion->responder(Respuesta::Si);
    guion->escribir(QStringLiteral("3"));
    menu(w, "db_remate");
    ASSERT_EQ(guion->cajas().size(), 3u);
    EXPECT_EQ(guion->cajas()[1].titulo, QStringLiteral("DOBLAJE DE LA SUBASTA"));
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("Los Cambios Fueron Hechos con Exíto,Recuerde Actualizar La Carrera"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Informacion);
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("75")});
    // The race on screen shows its new pot and total at once.
    EXPECT_EQ(caja(w, QStringLiteral("Text_Pote"))->text(), QStringLiteral("75"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("110"));

    const auto doblar = [&] {
        guion->limpiar();
        guion->responder(Respuesta::Si);
        guion->escribir(QStringLiteral("3"));
        menu(w, "db_remate");
    };
    // The race's doubling covers its shortfall once: again, with nothing changed, nothing is
    // added, and the board says so.
    doblar();
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("75")});
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("EL DOBLAJE DE ESTA CARRERA YA FUE APLICADO: SU POTE YA TIENE LOS "
                             "Bs 65,00 QUE FALTABAN. NO SE AGREGO NADA"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Informacion);

    // The winner sold dearer: only what the pools lack beyond the first doubling is added
    // (170 sold, 153 net, 240 to cover: 87, of which 65 were added), to the pot as another
    // board left it.
    fila(1, QStringLiteral("tabla1 = 120"));
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 200"));
    doblar();
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("222")});
    doblar();
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("222")});

    // A race without rows (or a cancelled box): nothing to add.
    guion->limpiar();
    guion->responder(Respuesta::Si);
    guion->escribir(QString());
    menu(w, "db_remate");
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("No se pudieron hacer los cambios en la carrera"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("APLICAR EL DOBLAJE A LA SUBASTA"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Critico);
    EXPECT_EQ(valores(QStringLiteral("pote")), QSet<QString>{QStringLiteral("222")});
}

TEST_F(Tablero4T, ElSocioNoDobla)
{
    centro(QStringLiteral("doblaje"), 1);
    Form_Subasta *w = abrir4T();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tabla1 = 100, mesa1 = 'Juan', win = 1"));
    w->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Sesion::actual().Sesion_nivel = QStringLiteral("Socio");
    w = abrir4T();
    ASSERT_NE(w, nullptr);
    const QString antes = instantanea();
    guion->responder(Respuesta::Si);
    guion->escribir(QStringLiteral("3"));
    menu(w, "db_remate");
    EXPECT_EQ(instantanea(), antes);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
}

TEST_F(Tablero4T, ElMensajeOscureceElFondoMientrasSeMuestra)
{
    Form_Subasta *w = abrir4T();
    ASSERT_NE(w, nullptr);
    const QColor verde(35, 109, 87);
    EXPECT_EQ(fondo(w), verde);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    centro(QStringLiteral("mensajech"), QStringLiteral("Cerrado por hoy"));
    menu(w, "actualizar");
    disparar(w, "Timer2");
    EXPECT_TRUE(w->findChild<QFrame *>(QStringLiteral("Frame_Mensaje"))->isVisible());
    EXPECT_EQ(fondo(w), QColor(17, 61, 115));
    centro(QStringLiteral("mensajech"), QString());
    disparar(w, "Timer2");
    EXPECT_FALSE(w->findChild<QFrame *>(QStringLiteral("Frame_Mensaje"))->isVisible());
    EXPECT_EQ(fondo(w), verde);
}

// "Tablazo" (F7) shows its frame at its own place in the board's main frame, over the grid
// with its own green background; the centre's message covers the whole main frame.
TEST_F(Tablero4T, ElTablazoYElMensajeEnSuLugar)
{
    Form_Subasta *w = abrir4T();
    ASSERT_NE(w, nullptr);
    auto *tablazo = w->findChild<QFrame *>(QStringLiteral("Frame_Tablazo"));
    ASSERT_NE(tablazo, nullptr);
    EXPECT_FALSE(tablazo->isVisible());
    QTest::keyClick(w, Qt::Key_F7);
    ASSERT_TRUE(tablazo->isVisible());
    EXPECT_EQ(tablazo->parentWidget()->objectName(), QStringLiteral("Frame_principal"));
    EXPECT_EQ(tablazo->geometry(),
              QRect(twips(2760), twips(2760), twips(7815), twips(4935)));
    EXPECT_TRUE(tablazo->autoFillBackground());
    EXPECT_EQ(tablazo->palette().color(tablazo->backgroundRole()), QColor(0, 192, 0));
    QApplication::processEvents();
    for (const diseno::Falla &f : diseno::revisar(w)) {
        EXPECT_FALSE(f.control.contains(QLatin1String("Frame_Tablazo")))
            << f.control.toStdString() << " \"" << f.texto.toStdString()
            << "\": " << f.motivo.toStdString();
    }

    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_remate = 0"));
    centro(QStringLiteral("mensajech"), QStringLiteral("Cerrado por hoy"));
    menu(w, "actualizar");
    disparar(w, "Timer2");
    auto *mensaje = w->findChild<QFrame *>(QStringLiteral("Frame_Mensaje"));
    ASSERT_TRUE(mensaje->isVisible());
    // The design's size, within the window (all of it where the window holds the board).
    const QRect enVentana(mensaje->mapTo(w, QPoint(0, 0)), mensaje->size());
    EXPECT_TRUE(w->rect().contains(enVentana));
    EXPECT_EQ(mensaje->size(), QSize(twips(14655), twips(10575)).boundedTo(w->size()));
}

TEST_F(Tablero4T, LosPozosNoSeRedondean)
{
    centro(QStringLiteral("redondear"), 1);
    Form_Subasta *w = abrir4T();
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tabla2 = 105"));
    fila(2, QStringLiteral("tabla2 = 100"));
    menu(w, "actualizar");
    // 205 less 10 %, no deduction in tanda 2.
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t2"))->text(), QStringLiteral("184,5"));
    // Tanda 1's deduction (100) above its sales shows 0.
    EXPECT_EQ(caja(w, QStringLiteral("text_total_t1"))->text(), QStringLiteral("0"));
    EXPECT_EQ(caja(w, QStringLiteral("Text_TotalTabla"))->text(), QStringLiteral("184,5"));
}
