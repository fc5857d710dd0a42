// What every board does with a sale on a row: invalidating a sold horse asks first, a bid typed
// on a restored horse is stored like any other, a cell that stores nothing shows so at once,
// a buyer's whole name shows on hovering, and a pot a command raised shows at once.
#include "tablero_prueba.h"

using dialogos::Icono;
using dialogos::Predeterminado;
using dialogos::Respuesta;
using subasta::Form_Subasta;

namespace {

class VentasTablero : public TableroPrueba, public ::testing::WithParamInterface<CasoTablero>
{
protected:
    // The board of the case open on race 3, horse 2 sold in tanda 1 for 100 to "P1".
    Form_Subasta *abrirVendido()
    {
        Form_Subasta *w = abrir(GetParam());
        if (!w)
            return nullptr;
        fila(2, QStringLiteral("tabla1 = 100, mesa1 = 'P1'"));
        menu(w, "actualizar");
        EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), 1)->text(), QStringLiteral("100"));
        return w;
    }

    bool invalidada(QWidget *w, int i)
    {
        TextBox *eti = caja(w, QStringLiteral("Text_ETI_RET"), i);
        return eti->isVisibleTo(w) && eti->text() == QStringLiteral("INVALIDADO");
    }
};

} // namespace

// A sold horse is invalidated only on Yes (Enter answers No); so is one whose sale another
// board stored after the load. An empty row goes at once, asking nothing.
TEST_P(VentasTablero, InvalidarUnCaballoVendidoPreguntaPrimero)
{
    Form_Subasta *w = abrirVendido();
    ASSERT_NE(w, nullptr);

    guion->responder(Respuesta::No);
    ASSERT_TRUE(pulsarNumero(w, 1));
    ASSERT_EQ(guion->cajas().size(), 1u);
    const DialogosGuion::Caja &p = guion->cajas().front();
    EXPECT_EQ(p.texto, QStringLiteral(" ¿Esta seguro de querer invalidar el caballo 2 (Caballo 2)? "
                                      "Se borran sus precios y compradores"));
    EXPECT_EQ(p.titulo, QStringLiteral("confirmar"));
    EXPECT_EQ(p.icono, Icono::Pregunta);
    EXPECT_EQ(p.predeterminado, Predeterminado::Segundo);
    EXPECT_FALSE(invalidada(w, 1));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), 1)->text(), QStringLiteral("100"));
    EXPECT_EQ(columna(QStringLiteral("tabla1")).at(1), QStringLiteral("100"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).at(1), QStringLiteral("P1"));

    // Sold by another board since the load: asked too.
    fila(4, QStringLiteral("tabla2 = 50, mesa2 = 'Ana'"));
    guion->limpiar();
    guion->responder(Respuesta::No);
    ASSERT_TRUE(pulsarNumero(w, 3));
    EXPECT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(columna(QStringLiteral("mesa2")).at(3), QStringLiteral("Ana"));

    // An empty row: at once.
    guion->limpiar();
    ASSERT_TRUE(pulsarNumero(w, 2));
    EXPECT_TRUE(guion->cajas().empty());
    EXPECT_TRUE(invalidada(w, 2));

    // Yes: the sale goes.
    guion->limpiar();
    guion->responder(Respuesta::Si);
    ASSERT_TRUE(pulsarNumero(w, 1));
    EXPECT_EQ(guion->cajas().size(), 1u);
    EXPECT_TRUE(invalidada(w, 1));
    EXPECT_EQ(columna(QStringLiteral("tabla1")).at(1), QStringLiteral("0"));
    EXPECT_NE(columna(QStringLiteral("mesa1")).at(1), QStringLiteral("P1"));
}

// Restored after an invalidation, the horse takes again the very sale it had: typed and left,
// the price and the buyer are stored.
TEST_P(VentasTablero, UnaPujaEnUnCaballoRestauradoSeGuarda)
{
    Form_Subasta *w = abrirVendido();
    ASSERT_NE(w, nullptr);
    guion->responder(Respuesta::Si);
    ASSERT_TRUE(pulsarNumero(w, 1));
    ASSERT_TRUE(invalidada(w, 1));
    EXPECT_FALSE(pulsarNumero(w, 1, true));
    EXPECT_FALSE(invalidada(w, 1));
    // The refresh meanwhile withdraws another horse.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE nu_caballo = 5"));
    disparar(w, "Timer1");

    TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 1);
    TextBox *comprador = caja(w, QStringLiteral("Text_Mesa1"), 1);
    escribir(precio, QStringLiteral("100"));
    salir(precio);
    escribir(comprador, QStringLiteral("P1"));
    salir(comprador);
    EXPECT_EQ(columna(QStringLiteral("tabla1")).at(1), QStringLiteral("100"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).at(1), QStringLiteral("P1"));
    EXPECT_EQ(precio->text(), QStringLiteral("100"));
}

// A bid whose row is gone stores nothing: its cell gives the text back at once, and the board
// then shows what is stored.
TEST_P(VentasTablero, UnaCeldaQueNoSeGuardaSeVeAlMomento)
{
    Form_Subasta *w = abrirVendido();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate WHERE nu_caballo = 7"));
    TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 6);
    escribir(precio, QStringLiteral("300"));
    salir(precio);
    EXPECT_EQ(precio->text(), QString());
    QCoreApplication::processEvents();
    EXPECT_NE(caja(w, QStringLiteral("Text_Tabla1"), 6)->text(), QStringLiteral("300"));
    EXPECT_FALSE(columna(QStringLiteral("tabla1")).contains(QStringLiteral("300")));
}

// However narrow its column, a buyer's whole name shows on hovering its cell, typed or loaded.
TEST_P(VentasTablero, ElNombreEnteroDelCompradorAlPasarElRaton)
{
    Form_Subasta *w = abrirVendido();
    ASSERT_NE(w, nullptr);
    const QString nombre = QStringLiteral("Jose Maria Fernandez de la Santisima Trinidad");
    ASSERT_LE(nombre.size(), subasta::LargoComprador);
    TextBox *comprador = caja(w, QStringLiteral("Text_Mesa1"), 0);
    escribir(comprador, nombre);
    salir(comprador);
    EXPECT_EQ(comprador->toolTip(), nombre);
    menu(w, "actualizar");
    EXPECT_EQ(comprador->text(), nombre);
    EXPECT_EQ(comprador->toolTip(), nombre);
    EXPECT_EQ(caja(w, QStringLiteral("Text_Mesa1"), 1)->toolTip(), QStringLiteral("P1"));
}

// With rounding on, the two-table boards' pools are rounded as their race reports round them:
// each pool's net whole (900 less 12.5 %: 787.5 to 788, less 100; 43.75 to 44), not the
// commission (112.5 to 113 gave 687).
TEST_P(VentasTablero, LosPozosSeRedondeanComoEnSuLiquidacion)
{
    const int subastas = GetParam().subastas;
    if (subastas != 2 && subastas != 10)
        GTEST_SKIP() << "its board rounds as its settlement";
    centro(QStringLiteral("redondear"), 1);
    centro(QStringLiteral("por_remate"), 12.5);
    centro(QStringLiteral("tablaz2"), 10);
    Form_Subasta *w = abrir(GetParam());
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET porcentaje = 12.5 WHERE carrera = 3"));
    fila(2, QStringLiteral("tabla1 = 900, mesa1 = 'P1', tabla2 = 50, mesa2 = 'P1'"));
    EXPECT_EQ(pozosTablero(w, 2), (QStringList{"688", "34"}));
}

INSTANTIATE_TEST_SUITE_P(Tableros, VentasTablero, ::testing::ValuesIn(CasosTableros),
                         nombreTablero);

// The minimum pay-out raises the pot of the race on screen: its pot box and TOTAL A PAGAR show
// it at once, as a reload would.
TEST_F(TableroPrueba, ElPagoMinimoSeVeEnElPoteYElTotalAlMomento)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET valor_ganador = 10"));
    centro(QStringLiteral("minimo_remate"), 20);
    centro(QStringLiteral("tablazo"), 40);
    for (const char *pantalla : {"Form_Subasta_2T", "Form_Subasta_2T_800"}) {
        SCOPED_TRACE(pantalla);
        Form_Subasta *w = abrir(QString::fromLatin1(pantalla));
        ASSERT_NE(w, nullptr);
        fila(1, QStringLiteral("tabla1 = 100, tabla2 = 50, mesa1 = 'Juan'"));
        fila(2, QStringLiteral("tabla1 = 200"));
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET pote = 5"));
        menu(w, "actualizar");
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET porcentaje = 20, win = 1"));
        TextBox *pote = caja(w, QStringLiteral("Text_Pote"));
        TextBox *total = caja(w, QStringLiteral("Text_TotalTabla"));
        EXPECT_EQ(pote->text(), QStringLiteral("5"));
        const QString antes = total->text();

        guion->limpiar();
        guion->responder(Respuesta::Si);
        guion->escribir(QStringLiteral("3"));
        menu(w, "ammmenu");
        ASSERT_EQ(valores(QStringLiteral("pote")), QSet<QString>{"60"});
        EXPECT_EQ(pote->text(), QStringLiteral("60"));
        const QString despues = total->text();
        EXPECT_NE(despues, antes);
        menu(w, "actualizar");
        EXPECT_EQ(total->text(), despues);

        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET tabla1 = 0, tabla2 = 0, "
                                    "mesa1 = ''"));
    }
}
