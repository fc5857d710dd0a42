#include "tablero_prueba.h"

#include "subasta/diseno_tablero.h"
#include "subasta/tablero.h"
#include "subasta/reglas_remate.h"
#include "plataforma/regional.h"

#include <QThread>

#include <thread>

using subasta::TableroRemate;

class Tablero : public TableroPrueba
{};

TEST_F(Tablero, CreaLasFilasDeLaCarreraSegunElNivel)
{
    const struct
    {
        const char *nivel;
        int pradmincrear;
        int filas;
    } casos[] = {{"Remate", 0, 9}, {"Gerente", 0, 0}, {"Gerente", 1, 9}, {"Socio", 1, 0}};
    for (const auto &c : casos) {
        cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate"));
        centro(QStringLiteral("pradmincrear"), c.pradmincrear);
        Sesion::actual().Sesion_nivel = QString::fromLatin1(c.nivel);
        subasta::olvidarEstadosTablero();
        TableroRemate t(subasta::diseno2T());
        const subasta::Carga k = t.cargar(0);
        EXPECT_TRUE(k.ok);
        EXPECT_EQ(int(k.filas.size()), c.filas) << c.nivel << c.pradmincrear;
        EXPECT_EQ(columna(QStringLiteral("id_carrera")).size(), c.filas) << c.nivel;
    }
}

TEST_F(Tablero, LasFilasCreadasSiguenLaTarjetaConSusValores)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE nu_caballo = 4"));
    TableroRemate t(subasta::diseno2T());
    ASSERT_TRUE(t.cargar(0).creadas);
    EXPECT_EQ(columna(QStringLiteral("nu_caballo")),
              QString::fromLatin1("1 2 3 4 5 6 7 8 9").split(u' '));
    EXPECT_EQ(columna(QStringLiteral("caballo")).first(), QStringLiteral("Caballo 1"));
    EXPECT_EQ(columna(QStringLiteral("retirado")).at(3), QStringLiteral("1"));
    EXPECT_EQ(valores(QStringLiteral("porcentaje")), QSet<QString>{"10"});
    EXPECT_EQ(valores(QStringLiteral("fecha")), QSet<QString>{"2026-12-05"});
    for (const char *c : {"tabla1", "tabla4", "tabla5", "pote", "pote2", "tablacasa", "win",
                          "invalidado", "invalidado2", "monto_casa2"})
        EXPECT_EQ(valores(QString::fromLatin1(c)), QSet<QString>{"0"}) << c;
    for (const char *c : {"mesa1", "mesa4"})
        EXPECT_EQ(valores(QString::fromLatin1(c)), QSet<QString>{""}) << c;

    // The next load finds them and stamps the centre's current commission.
    centro(QStringLiteral("por_remate"), 12);
    const subasta::Carga k = t.cargar(0);
    EXPECT_FALSE(k.creadas);
    EXPECT_EQ(k.filas.size(), 9u);
    EXPECT_EQ(valores(QStringLiteral("porcentaje")), QSet<QString>{"12"});
}

TEST_F(Tablero, DosPizarrasQueAbrenLaMismaCarreraNuevaCreanUnSoloJuego)
{
    const QString fecha = QStringLiteral("2026-12-05");
    // The first board's insert is still in flight when the second one runs its own.
    odbc::ConexionPtr primera = otraConexion();
    primera->iniciarTransaccion();
    EXPECT_EQ(TableroRemate::crearFilas(*primera, QStringLiteral("CH1"), fecha, 3, 10), 9);
    qint64 segunda = -1;
    std::thread otra([&] {
        odbc::ConexionPtr cn2 = otraConexion();
        TableroRemate::crearFilas(*cn2, QStringLiteral("CH1"), fecha, 3, 10);
        segunda = cn2->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras_remate")).aEntero();
    });
    QThread::msleep(300);
    primera->confirmar();
    otra.join();
    EXPECT_EQ(segunda, 9);
    EXPECT_EQ(columna(QStringLiteral("nu_caballo")).size(), 9);
    // Another centre gets its own set.
    TableroRemate::crearFilas(*cn, QStringLiteral("CH2"), fecha, 3, 10);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras_remate")).aEntero(), 18);
}

// A race with its result or its settlement keeps the commission it was settled on when it is
// loaded again after the centre's commission changed; a race still open takes the new one.
// On every board: the stamp is the shared board's.
TEST_F(Tablero, UnCambioDePorcentajeNoAlcanzaLaCarreraLiquidada)
{
    b->carrera({.carrera = 2, .caballos = 3});
    const subasta::DisenoTablero *disenos[] = {&subasta::diseno2T(), &subasta::diseno2T800(),
                                                &subasta::diseno3T(),  &subasta::diseno4T(),
                                                &subasta::diseno5T(),  &subasta::disenoINT()};
    const struct
    {
        const char *liquidada; // what race 2's rows hold besides its sales
        const char *porcentaje; // race 2's commission after its load
        const char *pozo;       // the board's first pool of race 2 (sales 300)
    } casos[] = {{"win = 2", "20", "240"},
                 {"win2 = 3", "20", "240"},
                 {"monto_casa = 150", "20", "240"},
                 {"monto_casa2 = 40", "20", "240"},
                 {"win = 0", "10", "270"}};
    for (const subasta::DisenoTablero *d : disenos) {
        for (const auto &c : casos) {
            cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate"));
            centro(QStringLiteral("tablaz1"), 0);
            centro(QStringLiteral("por_remate"), 20);
            subasta::olvidarEstadosTablero();
            TableroRemate t(*d);
            subasta::EstadoTablero &e = t.estado();
            e.Subasta_carrera_elegida = 1;
            e.Subasta_carrera = 2;
            ASSERT_TRUE(t.cargar(0).creadas);
            fila(1, QStringLiteral("tabla1 = 300, %1").arg(QLatin1String(c.liquidada)), 2);
            // The commission changes on race 3, shown meanwhile; then race 2 is loaded again.
            e.Subasta_carrera = 3;
            ASSERT_TRUE(t.cargar(0).ok);
            t.cambiarPorcentaje(Decimal(10));
            EXPECT_EQ(valores(QStringLiteral("porcentaje")), QSet<QString>{"10"});
            e.Subasta_carrera = 2;
            ASSERT_TRUE(t.cargar(0).ok);
            EXPECT_EQ(valores(QStringLiteral("porcentaje"), 2),
                      QSet<QString>{QString::fromLatin1(c.porcentaje)})
                << d->pantalla.toStdString() << " " << c.liquidada;
            const subasta::ReglaPozo r = t.reglaPozo(0);
            EXPECT_EQ(regional::texto(subasta::pozoDeVenta(Decimal(300), r)),
                      QString::fromLatin1(c.pozo))
                << d->pantalla.toStdString() << " " << c.liquidada;
            // A change made on the settled race itself applies to it.
            if (QLatin1String(c.porcentaje) == QLatin1String("20")) {
                t.cambiarPorcentaje(Decimal(15));
                EXPECT_EQ(valores(QStringLiteral("porcentaje"), 2), QSet<QString>{"15"});
                EXPECT_EQ(regional::texto(subasta::pozoDeVenta(Decimal(300), t.reglaPozo(0))),
                          QStringLiteral("255"));
            }
        }
    }
}
