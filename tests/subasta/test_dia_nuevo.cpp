// A board left open while the administration saves the day's sales, creates the new day and
// moves the operating date on: its refresh takes it to the new date, and neither a price typed
// before that refresh nor the new day's race card changes the rows of the day before.
#include "tablero_prueba.h"

#include "admin/ciclo_dia.h"
#include "admin/configuracion_general.h"

#include <QDateEdit>

using subasta::Form_Subasta;

namespace {

const QDate Ayer(2026, 12, 5);
const QDate Hoy(2026, 12, 6);

class DiaNuevo : public TableroPrueba, public ::testing::WithParamInterface<CasoTablero>
{
protected:
    // The board open on race 3 of the first day, its first horse sold for 2900 to "jose".
    Form_Subasta *abrirVendido()
    {
        Form_Subasta *w = abrir(GetParam());
        if (!w)
            return nullptr;
        TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 0);
        TextBox *comprador = caja(w, QStringLiteral("Text_Mesa1"), 0);
        escribir(precio, QStringLiteral("2900"));
        salir(precio);
        escribir(comprador, QStringLiteral("jose"));
        salir(comprador);
        EXPECT_EQ(columna(QStringLiteral("tabla1")).first(), QStringLiteral("2900"));
        return w;
    }

    // "Guardar Ventas", "Crear Dia", then the General tab saved with the next date.
    void pasarDia()
    {
        admin::ciclo_dia::guardarVentas(*cn);
        ASSERT_EQ(admin::ciclo_dia::crearDia(*cn), admin::ciclo_dia::Creacion::Creado);
        const std::optional<admin::Fila> fila = admin::leerConfiguracion(*cn);
        ASSERT_TRUE(fila);
        admin::Textos textos;
        for (const admin::Campo &c : admin::camposGeneral())
            textos.insert(QString::fromLatin1(c.control),
                          admin::textoDeColumna(fila->value(QString::fromLatin1(c.columna)),
                                                c.conversion));
        textos.insert(QStringLiteral("DTPicker1"), Hoy.toString(Qt::ISODate));
        ASSERT_EQ(admin::guardarGeneral(*cn, textos).estado, admin::Guardado::Estado::Hecho);
    }

    // The grid's auction row ids, as far as the race's horses go.
    QStringList ids(QWidget *w, int caballos)
    {
        QStringList v;
        for (int i = 0; i < caballos; ++i)
            v << caja(w, QStringLiteral("Text_IdCaballo"), i)->text();
        return v;
    }

    QStringList idsDe(const QDate &fecha, int carrera = 3)
    {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT id_carrera FROM carreras_remate WHERE fecha = ? "
                           "AND carrera = ? ORDER BY id_carrera"),
            {odbc::Valor(fecha), carrera});
        QStringList v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v;
    }
};

} // namespace

// Race 3 is open on both days; the new day's card has its first horse withdrawn.
TEST_P(DiaNuevo, ElRefrescoLlevaALaNuevaFechaYNadaCambiaElDiaAnterior)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET servidor = '1'"));
    b->carrera({.fecha = Hoy, .carrera = 3, .caballos = 9, .retirados = {1}});
    Form_Subasta *w = abrirVendido();
    ASSERT_NE(w, nullptr);
    TextBox *precio = caja(w, QStringLiteral("Text_Tabla1"), 0);
    const QString ayer = instantanea(Ayer);

    pasarDia();
    // Typed before the board's refresh.
    escribir(precio, QStringLiteral("3000"));
    salir(precio);
    EXPECT_EQ(instantanea(Ayer), ayer);
    // Nothing was kept, and the board does not show it as kept: it moves to the new date
    // without waiting for its refresh.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->tablero().seleccion().fecha, Hoy.toString(Qt::ISODate));
    EXPECT_NE(precio->text(), QStringLiteral("3000"));

    disparar(w, "Timer1");
    EXPECT_EQ(w->tablero().seleccion().fecha, Hoy.toString(Qt::ISODate));
    EXPECT_EQ(ids(w, 9), idsDe(Hoy));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_ETI_RET"), 0)->isVisibleTo(w));
    EXPECT_EQ(caja(w, QStringLiteral("Text_Tabla1"), 1)->text(), QString());
    EXPECT_EQ(instantanea(Ayer), ayer);
    const odbc::Resultado hoy = cn->consultar(
        QStringLiteral("SELECT COUNT(*) FROM carreras_remate WHERE fecha = ? AND tabla1 <> 0"),
        {odbc::Valor(Hoy)});
    EXPECT_EQ(hoy.filas.front()[0].aEntero(), 0);
}

// The current race moves on to race 4, whose first horse is withdrawn: the refresh shows
// race 4 with its mark, and race 3's sold horse keeps its sale.
TEST_P(DiaNuevo, LaCarreraSiguienteNoBorraLaVentaDeLaAnterior)
{
    b->carrera({.carrera = 4, .caballos = 9, .retirados = {1}});
    Form_Subasta *w = abrirVendido();
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 4"));

    disparar(w, "Timer1");
    EXPECT_EQ(ids(w, 9), idsDe(Ayer, 4));
    EXPECT_TRUE(caja(w, QStringLiteral("Text_ETI_RET"), 0)->isVisibleTo(w));
    EXPECT_EQ(columna(QStringLiteral("tabla1")).first(), QStringLiteral("2900"));
    EXPECT_EQ(columna(QStringLiteral("mesa1")).first(), QStringLiteral("jose"));
}

// The report frames move to the new date with the board; a date the user chose in a frame
// stays, before the move or after it.
TEST_P(DiaNuevo, LosMarcosDeReporteSiguenLaNuevaFecha)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET servidor = '1'"));
    b->carrera({.fecha = Hoy, .carrera = 3, .caballos = 9});
    Form_Subasta *w = abrirVendido();
    ASSERT_NE(w, nullptr);
    auto *carrera = w->findChild<QDateEdit *>(QStringLiteral("DTPicker1"));
    auto *dia = w->findChild<QDateEdit *>(QStringLiteral("DTPicker2"));
    ASSERT_NE(carrera, nullptr);
    ASSERT_NE(dia, nullptr);
    EXPECT_EQ(carrera->date(), Ayer);
    EXPECT_EQ(dia->date(), Ayer);
    const QDate elegida(2026, 11, 30);
    dia->setDate(elegida);

    pasarDia();
    disparar(w, "Timer1");
    EXPECT_EQ(carrera->date(), Hoy);
    EXPECT_EQ(dia->date(), elegida);

    const QDate otra(2026, 12, 1);
    carrera->setDate(otra);
    disparar(w, "Timer1");
    menu(w, "actualizar");
    EXPECT_EQ(carrera->date(), otra);
    EXPECT_EQ(dia->date(), elegida);
}

INSTANTIATE_TEST_SUITE_P(Tableros, DiaNuevo, ::testing::ValuesIn(CasosTableros),
                         nombreTablero);
