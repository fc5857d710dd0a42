// The leg buttons and the final settlements of the Macuare administration: the arrivals
// stored, the tickets marked in scope, paid tickets untouched, the day totals kept right.
#include "mc_prueba.h"

#include "macuare/liquidacion_mc.h"
#include "macuare/venta.h"
#include "taquilla/anulacion.h"
#include "taquilla/carrera_actual.h"

#include "soporte/bloqueos.h"

#include <array>

using macuare::LiquidacionMacuare;
using macuare::PasoMacuare;

namespace {

using Picks = std::array<int, 7>;

// Every leg's first box holds the horse of that leg in `Gana`; leg 1 also 12 in slot 4.
const Picks Gana = {5, 3, 8, 1, 9, 2, 7};

QStringList grilla(int patas = 7)
{
    QStringList cajas;
    for (int k = 0; k < 7; ++k) {
        const bool llena = k < patas;
        cajas << (llena ? QString::number(Gana[size_t(k)]) : QString()) << QString()
              << QStringLiteral("0") << (llena && k == 0 ? QStringLiteral("12") : QString());
    }
    return cajas;
}

} // namespace

class LiquidacionMC : public MacuarePrueba
{
protected:
    void SetUp() override
    {
        MacuarePrueba::SetUp();
        b->centro({.grupo = QStringLiteral("CH2"),
                   .ch = QStringLiteral("Centro Dos"),
                   .otras = opcionesMacuare()});
        cn->ejecutar(QStringLiteral("INSERT INTO caballos_ganadores (id) VALUES (1)"));
    }

    const QList<macuare::CentroLista> Centros = {
        {QStringLiteral("Centro Dos"), QStringLiteral("CH2")},
        {QStringLiteral("Centro Uno"), QStringLiteral("CH1")}};

    taquilla::Aviso ejecutar(const PasoMacuare &p, const QStringList &cajas,
                              const QString &centro = QStringLiteral("TODOS"),
                              const QString &nivel = QStringLiteral("Administrador"))
    {
        return LiquidacionMacuare(*cn, nivel).ejecutar(p, cajas, centro, Centros);
    }

    qint64 ticket(const QString &grupo, const Picks &v, int estatus = 0, int confirmacion = 0,
                  const Decimal &cobrado = 0, const QDate &fecha = QDate(2026, 3, 7))
    {
        return cn->escalar(QStringLiteral("INSERT INTO macuares (v1, v2, v3, v4, v5, v6, v7, "
                                          "monto, fecha, taquilla, grupo, veces, estatus, "
                                          "confirmacion, cobrado) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                          "10, ?, 'taq1', ?, 50, ?, ?, ?) RETURNING numero"),
                           {v[0], v[1], v[2], v[3], v[4], v[5], v[6], fecha, grupo, estatus,
                            confirmacion, cobrado})
            .aEntero();
    }

    struct Marca
    {
        qint64 estatus;
        qint64 confirmacion;
        Decimal cobrado;
        bool operator==(const Marca &o) const = default;
    };
    Marca marca(qint64 numero)
    {
        const auto f = cn->consultar(QStringLiteral("SELECT estatus, confirmacion, cobrado FROM "
                                                    "macuares WHERE numero = ?"),
                                     {numero})
                           .filas.front();
        return {f[0].aEntero(), f[1].aEntero(), f[2].aDecimal()};
    }

    QList<qint64> llegadas()
    {
        QList<qint64> l;
        const auto f = cn->consultar(QStringLiteral("SELECT * FROM caballos_ganadores")).filas;
        for (size_t i = 1; i < f.front().size(); ++i)
            l << f.front()[i].aEntero();
        return l;
    }

    // The day totals equal the sums of the tickets, centre by centre.
    void totalesCuadran()
    {
        const auto totales = cn->consultar(
            QStringLiteral("SELECT grupo, jugado, premiado, cuadros FROM macuares_totales "
                           "WHERE fecha = ? AND (jugado <> 0 OR cuadros <> 0) ORDER BY grupo"),
            {QDate(2026, 3, 7)});
        const auto sumas = cn->consultar(
            QStringLiteral("SELECT grupo, SUM(monto), SUM(IF(estatus IN (1, 2), monto, 0)), "
                           "SUM(estatus IN (1, 2)) FROM macuares WHERE fecha = ? "
                           "GROUP BY grupo ORDER BY grupo"),
            {QDate(2026, 3, 7)});
        ASSERT_EQ(totales.filas.size(), sumas.filas.size());
        for (size_t i = 0; i < sumas.filas.size(); ++i) {
            EXPECT_EQ(totales.filas[i][0].aTexto(), sumas.filas[i][0].aTexto());
            EXPECT_EQ(totales.filas[i][1].aDecimal(), sumas.filas[i][1].aDecimal());
            EXPECT_EQ(totales.filas[i][2].aDecimal(), sumas.filas[i][2].aDecimal());
            EXPECT_EQ(totales.filas[i][3].aEntero(), sumas.filas[i][3].aEntero());
        }
    }
};

TEST_F(LiquidacionMC, CasosDeLiquidacion)
{
    const Picks Gana12 = {12, 3, 8, 1, 9, 2, 7};
    const Picks Falla7 = {5, 3, 8, 1, 9, 2, 6};
    // Six legs: the rows of the day's last six races, 2 to 7.
    const Picks Seis = {3, 8, 1, 9, 2, 7, 0};
    const Picks SeisEnLasPrimeras = {5, 3, 8, 1, 9, 2, 0};
    const Picks Falla3 = {5, 3, 4, 1, 9, 2, 7};
    const Marca Nada{0, 0, 0};
    const Marca Vivo{1, 0, 0};
    const Marca Ganador{1, 1, 500};

    struct Boleto
    {
        QString grupo;
        Picks picks;
        Marca antes;
        Marca despues;
        QDate fecha = QDate(2026, 3, 7);
    };
    struct Caso
    {
        const char *nombre;
        PasoMacuare paso;
        QString centro;
        QList<Boleto> boletos;
    };
    const QString CH1 = QStringLiteral("CH1");
    const QString CH2 = QStringLiteral("CH2");
    const QString Todos = QStringLiteral("TODOS");
    const Marca Pagado{2, 1, 500};
    const Marca PagadoSinConfirmar{2, 0, 123};
    const Caso casos[] = {
        {"seven legs, every centre", PasoMacuare::finalDe(7), Todos,
         {{CH1, Gana, Nada, Ganador},
          {CH2, Gana12, Nada, Ganador},
          {CH1, Falla7, Ganador, {0, 0, 500}}, // a prize of an earlier run stays
          {CH1, Seis, Nada, Ganador},          // a six-leg ticket on its own six races
          {CH2, SeisEnLasPrimeras, Ganador, {0, 0, 500}},
          {CH1, Gana, Pagado, Pagado},
          {CH1, Falla7, PagadoSinConfirmar, PagadoSinConfirmar},
          {CH1, Gana, Nada, Nada, QDate(2026, 3, 6)}}},
        {"the six-leg button settles alike", PasoMacuare::finalDe(6), Todos,
         {{CH1, Falla7, Nada, Nada},
          {CH1, Gana, Nada, Ganador},
          {CH2, Seis, Vivo, Ganador},
          {CH2, SeisEnLasPrimeras, Nada, Nada},
          {CH1, Falla3, Ganador, {0, 0, 500}}}},
        {"seven legs, one centre", PasoMacuare::finalDe(7), QStringLiteral("Centro Uno"),
         {{CH1, Gana, Nada, Ganador},
          {CH1, Falla7, Ganador, {0, 0, 500}},
          {CH2, Gana, Nada, Nada},           // not in scope: not marked
          {CH2, Falla7, Ganador, Ganador}}}, // not in scope: keeps its result
        {"alive after row 2", PasoMacuare::marcaHasta(2), Todos,
         {{CH1, Falla3, Nada, Vivo},
          {CH2, {3, 0, 0, 0, 0, 0, 0}, Nada, Vivo}, // six legs: its first is row 2
          {CH2, {5, 3, 0, 0, 0, 0, 0}, Vivo, Nada},
          {CH2, {12, 3, 0, 0, 0, 0, 1}, Nada, Vivo},
          {CH1, {4, 3, 8, 1, 9, 2, 7}, Vivo, Nada},
          {CH1, Gana, {1, 1, 500}, {1, 1, 500}}, // confirmation left as it was
          {CH1, Gana, Pagado, Pagado}}},
        {"alive after leg 3, one centre", PasoMacuare::marcaHasta(3), QStringLiteral("Centro Dos"),
         {{CH2, Falla7, Nada, Vivo},
          {CH2, Falla3, Vivo, Nada},
          {CH1, Falla7, Nada, Nada},
          {CH1, Falla7, Vivo, Vivo}}},
        {"the fifth leg takes back confirmations", PasoMacuare::marcaHasta(5), Todos,
         {{CH1, Gana, Ganador, {1, 0, 500}},
          {CH2, {5, 3, 8, 2, 9, 2, 7}, Ganador, {0, 0, 500}},
          {CH1, Gana, Pagado, Pagado}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM macuares"));
        QList<qint64> numeros;
        for (const Boleto &t : c.boletos) {
            numeros << ticket(t.grupo, t.picks, int(t.antes.estatus), int(t.antes.confirmacion),
                              t.antes.cobrado, t.fecha);
        }
        // Twice: a run again over the same grid leaves the same marks.
        for (int vez = 0; vez < 2; ++vez) {
            const taquilla::Aviso a = ejecutar(c.paso, grilla(), c.centro);
            EXPECT_TRUE(a.hecho);
            EXPECT_EQ(a.mensaje, QStringLiteral("Los Cambios fueron hechos Exitosamente "));
            EXPECT_EQ(a.titulo, QStringLiteral("Modificacion del Ganador"));
            for (int i = 0; i < numeros.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(marca(numeros[i]), c.boletos[i].despues);
            }
            totalesCuadran();
        }
    }
}

TEST_F(LiquidacionMC, LlegadasGuardadasSegunElBoton)
{
    // A leg button writes its legs only; leg 1's boxes "5", "", "0", "12" -> 5, 0, 0, 12.
    cn->ejecutar(QStringLiteral("UPDATE caballos_ganadores SET c3_1 = 33, c7_4 = 44"));
    QStringList cajas = grilla();
    cajas[0] = QStringLiteral("05x");
    ASSERT_TRUE(ejecutar(PasoMacuare::marcaHasta(2), cajas).hecho);
    QList<qint64> l = llegadas();
    EXPECT_EQ(l.mid(0, 8), (QList<qint64>{5, 0, 0, 12, 3, 0, 0, 0}));
    EXPECT_EQ(l[8], 33);
    EXPECT_EQ(l[27], 44);
    // A final one writes all seven legs, an empty seventh row included.
    ASSERT_TRUE(ejecutar(PasoMacuare::finalDe(6), grilla(6)).hecho);
    l = llegadas();
    EXPECT_EQ(l[8], 8);
    EXPECT_EQ(l.mid(24), (QList<qint64>{0, 0, 0, 0}));
}

TEST_F(LiquidacionMC, UnCentroNoListadoOUnNivelSinAccesoNoEscribeNada)
{
    const qint64 vivo = ticket(QStringLiteral("CH1"), {4, 4, 4, 4, 4, 4, 4}, 1, 1, 500);
    const qint64 gana = ticket(QStringLiteral("CH1"), Gana);
    cn->ejecutar(QStringLiteral("UPDATE caballos_ganadores SET c1_1 = 4"));
    struct Caso
    {
        const char *nombre;
        QString centro;
        QString nivel;
        QString mensaje;
    };
    const Caso casos[] = {
        {"empty", QString(), QStringLiteral("Administrador"),
         QStringLiteral("ELIJA UN CENTRO HÍPICO DE LA LISTA O TODOS")},
        {"other case", QStringLiteral("centro uno"), QStringLiteral("Administrador"),
         QStringLiteral("ELIJA UN CENTRO HÍPICO DE LA LISTA O TODOS")},
        {"a code", QStringLiteral("CH1"), QStringLiteral("Supervisor"),
         QStringLiteral("ELIJA UN CENTRO HÍPICO DE LA LISTA O TODOS")},
        {"level", QStringLiteral("TODOS"), QStringLiteral("Taquilla"),
         QStringLiteral(" Usted no posee acceso a esta parte del sistema")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const taquilla::Aviso a = ejecutar(PasoMacuare::finalDe(7), grilla(), c.centro, c.nivel);
        EXPECT_FALSE(a.hecho);
        EXPECT_EQ(a.mensaje, c.mensaje);
        EXPECT_EQ(llegadas()[0], 4);
        EXPECT_EQ(marca(vivo), (Marca{1, 1, 500}));
        EXPECT_EQ(marca(gana), (Marca{0, 0, 0}));
    }
    // The supervisor reaches the administration too.
    EXPECT_TRUE(ejecutar(PasoMacuare::finalDe(7), grilla(), QStringLiteral("TODOS"),
                         QStringLiteral("Supervisor"))
                    .hecho);
    EXPECT_EQ(marca(gana), (Marca{1, 1, 500}));
}

TEST_F(LiquidacionMC, SentenciasConstantes)
{
    // The cost in statements does not grow with the tickets.
    auto contar = [&] {
        const qint64 antes = cn->sentenciasEnviadas();
        EXPECT_TRUE(ejecutar(PasoMacuare::finalDe(7), grilla()).hecho);
        return cn->sentenciasEnviadas() - antes;
    };
    ticket(QStringLiteral("CH1"), Gana);
    const qint64 uno = contar();
    for (int i = 0; i < 50; ++i)
        ticket(i % 2 ? QStringLiteral("CH1") : QStringLiteral("CH2"),
               i % 3 ? Gana : Picks{5, 3, 8, 1, 9, 2, 0});
    EXPECT_EQ(contar(), uno);
    // On a node of a cluster the marks also write the centres' sale guards, and the
    // transaction is marked and its mark checked before the commit.
    EXPECT_LE(uno, cn->esNodoCluster() ? 12 : 8);
}

namespace {

// A Macuare ticket of the window taq1, as its sale window sells it.
macuare::ResultadoVentaMC venderMacuare(const odbc::ConexionPtr &cn,
                                        const QString &grupo = QStringLiteral("CH1"))
{
    const auto centro = macuare::CentroMacuare::leer(*cn, grupo);
    macuare::VentaMacuare venta(cn, QStringLiteral("taq1"), grupo,
                                centro.value_or(macuare::CentroMacuare{}));
    return venta.vender({QStringList{QStringLiteral("5"), QStringLiteral("3"),
                                     QStringLiteral("8"), QStringLiteral("1"),
                                     QStringLiteral("9"), QStringLiteral("2"),
                                     QStringLiteral("7")},
                         QStringLiteral("10"), QString()});
}

const QString TextoCerrada = QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS");

} // namespace

// The day's final result for every centre closes the Macuare sale: a ticket on the settled
// combination is refused until the sale is opened again. One centre's final result leaves the
// sale open for the others, and its own centre sells no more until it is opened again.
TEST_F(LiquidacionMC, UnDiaLiquidadoNoVendeHastaAbrirlo)
{
    using Tipo = macuare::ResultadoVentaMC::Tipo;
    struct Caso
    {
        const char *nombre;
        PasoMacuare paso;
        QString centro;
        bool cierra;
        QString rechazoUno; // CH1's sale afterwards: refused with this, or sold
        QString rechazoDos; // CH2's
    };
    const QString Calculado = macuare::TextoFinalCalculado;
    const Caso casos[] = {
        {"seven legs, every centre", PasoMacuare::finalDe(7), QStringLiteral("TODOS"), true,
         TextoCerrada, TextoCerrada},
        {"six legs, every centre", PasoMacuare::finalDe(6), QStringLiteral("TODOS"), true,
         TextoCerrada, TextoCerrada},
        {"seven legs, one centre", PasoMacuare::finalDe(7), QStringLiteral("Centro Uno"),
         false, Calculado, {}},
        {"six legs, the other centre", PasoMacuare::finalDe(6), QStringLiteral("Centro Dos"),
         false, {}, Calculado},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM macuares"));
        cn->ejecutar(QStringLiteral("DELETE FROM combinaciones_general"));
        cn->ejecutar(QStringLiteral("DELETE FROM macuares_final"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 1"));
        ASSERT_EQ(venderMacuare(cn).tipo, Tipo::Vendido);

        ASSERT_TRUE(ejecutar(c.paso, grilla(), c.centro).hecho);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT venta_macuare FROM configuracion"))
                      .aEntero(),
                  c.cierra ? 0 : 1);
        const auto cuenta = [&] {
            return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares")).aEntero();
        };
        const qint64 antes = cuenta();
        qint64 vendidos = 0;
        for (const auto &[grupo, rechazo] : {std::pair{QStringLiteral("CH1"), c.rechazoUno},
                                             std::pair{QStringLiteral("CH2"), c.rechazoDos}}) {
            SCOPED_TRACE(grupo.toStdString());
            const macuare::ResultadoVentaMC r = venderMacuare(cn, grupo);
            if (rechazo.isEmpty()) {
                EXPECT_EQ(r.tipo, Tipo::Vendido) << r.detalle.toStdString();
                ++vendidos;
                continue;
            }
            EXPECT_EQ(r.tipo, Tipo::Rechazado);
            EXPECT_EQ(r.rechazo.texto, rechazo);
        }
        EXPECT_EQ(cuenta(), antes + vendidos);
        if (c.rechazoUno.isEmpty() && c.rechazoDos.isEmpty())
            continue;
        // The current race stays as it was.
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT carrera FROM configuracion")).aEntero(), 1);

        // "Abrir" with "Macuare" ticked sells again once the question about a processed
        // race is answered Yes; unconfirmed it opens nothing. The day then waits for another
        // final result.
        const QString grupo = c.rechazoUno.isEmpty() ? QStringLiteral("CH2")
                                                     : QStringLiteral("CH1");
        taquilla::CarreraActual apertura(*cn, QStringLiteral("Administrador"));
        EXPECT_EQ(apertura.abrir(QDate(2026, 3, 7), 1, taquilla::Juego::Macuare).resultado,
                  taquilla::CarreraActual::Resultado::Procesada);
        EXPECT_EQ(venderMacuare(cn, grupo).tipo, Tipo::Rechazado);
        apertura.abrir(QDate(2026, 3, 7), 1, taquilla::Juego::Macuare, {.procesada = true});
        EXPECT_EQ(venderMacuare(cn, grupo).tipo, Tipo::Vendido);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares_final "
                                             "WHERE liquidado = 1"))
                      .aEntero(),
                  0);
    }
}

// The closing is part of the settlement: a settlement the server refuses at its end marks no
// ticket, stores no arrival and leaves the sale open.
TEST_F(LiquidacionMC, UnaLiquidacionFallidaDejaLaVentaComoEstaba)
{
    const qint64 gana = ticket(QStringLiteral("CH1"), Gana);
    administrador()->ejecutar(QStringLiteral(
        "CREATE TRIGGER falla_venta BEFORE UPDATE ON configuracion FOR EACH ROW "
        "BEGIN IF NEW.venta_macuare <> OLD.venta_macuare THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END"));
    EXPECT_THROW(ejecutar(PasoMacuare::finalDe(7), grilla()), odbc::ErrorBD);
    EXPECT_EQ(marca(gana), (Marca{0, 0, 0}));
    EXPECT_EQ(llegadas()[0], 0);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT venta_macuare FROM configuracion")).aEntero(),
              1);
    EXPECT_EQ(venderMacuare(cn).tipo, macuare::ResultadoVentaMC::Tipo::Vendido);
}

// A sale that waited for the final result to let its ticket in does not sell once the result
// is in: it reads the switch again under a lock after its insert.
TEST_F(LiquidacionMC, UnaVentaQueEsperaLaLiquidacionNoVendeDespues)
{
    const qint64 gana = ticket(QStringLiteral("CH1"), Gana);
    // Another station reads the configuration under a shared lock: the settlement, once it
    // has marked the day's tickets, waits there to close the sale, holding the tickets.
    const odbc::ConexionPtr otra = otraConexion();
    auto bloqueo = std::make_unique<odbc::Transaccion>(*otra);
    otra->escalar(QStringLiteral("SELECT venta_macuare FROM configuracion "
                                 "ORDER BY id_configuracion LIMIT 1 LOCK IN SHARE MODE"));

    macuare::ResultadoVentaMC venta;
    const std::vector<bloqueos::Paso> pasos = {
        {[this](const odbc::ConexionPtr &c) {
             LiquidacionMacuare(*c, QStringLiteral("Administrador"))
                 .ejecutar(PasoMacuare::finalDe(7), grilla(), QStringLiteral("TODOS"), Centros);
         },
         QStringLiteral("UPDATE configuracion SET venta_macuare")},
        {[&venta](const odbc::ConexionPtr &c) { venta = venderMacuare(c); },
         QStringLiteral("INSERT INTO macuares")},
    };
    ASSERT_TRUE(bloqueos::escalonar(*administrador(), [this] { return otraConexion(); }, pasos,
                                    [&bloqueo] { bloqueo.reset(); }));

    EXPECT_EQ(marca(gana), (Marca{1, 1, 500}));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT venta_macuare FROM configuracion")).aEntero(),
              0);
    EXPECT_EQ(venta.tipo, macuare::ResultadoVentaMC::Tipo::Rechazado)
        << venta.detalle.toStdString();
    EXPECT_EQ(venta.rechazo.texto, TextoCerrada);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares")).aEntero(), 1);
}

// On a cluster, the day's final result through one node right after a ticket was sold
// through another: the ticket is marked as every ticket sold before. The crossing is made
// certain by a large write of the first node that the sale depends on (the combination's
// row): the second node applies the sale only after all of it, so the result there runs
// before it sees the ticket. Skipped without a second node (HIPICO_PRUEBA_BD2).
TEST_F(LiquidacionMC, OnAClusterTheFinalResultMarksATicketSoldThroughAnotherNodeJustBefore)
{
    const int segundo = servidor_prueba::puertoSegundoNodo();
    if (segundo == 0)
        GTEST_SKIP() << "the run has no second node (HIPICO_PRUEBA_BD2)";
    administrador()->ejecutar(QStringLiteral(
        "CREATE TABLE relleno (id INT AUTO_INCREMENT PRIMARY KEY, t VARCHAR(100)) "
        "ENGINE=InnoDB"));
    using Tipo = macuare::ResultadoVentaMC::Tipo;
    const macuare::ResultadoVentaMC primera = venderMacuare(cn);
    ASSERT_EQ(primera.tipo, Tipo::Vendido) << primera.detalle.toStdString();
    {
        odbc::Transaccion t(*cn);
        cn->ejecutar(QStringLiteral("SET STATEMENT max_recursive_iterations = 1000000 FOR "
                                    "INSERT INTO relleno (t) WITH RECURSIVE n(i) AS (SELECT 1 "
                                    "UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                                    "SELECT REPEAT('x', 90) FROM n"));
        cn->ejecutar(QStringLiteral("UPDATE combinaciones_general SET vuelta = 1 - vuelta"));
        t.confirmar();
    }
    const macuare::ResultadoVentaMC segunda = venderMacuare(cn);
    ASSERT_EQ(segunda.tipo, Tipo::Vendido) << segunda.detalle.toStdString();

    const odbc::ConexionPtr otro = otraConexion(segundo);
    ASSERT_TRUE(LiquidacionMacuare(*otro, QStringLiteral("Administrador"))
                    .ejecutar(PasoMacuare::finalDe(7), grilla(), QStringLiteral("TODOS"), Centros)
                    .hecho);

    cn->ejecutar(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    EXPECT_EQ(marca(primera.boleto.numero), (Marca{1, 1, 500}));
    EXPECT_EQ(marca(segunda.boleto.numero), (Marca{1, 1, 500}));
}

namespace {

QStringList cajasDe(const QStringList &primeras)
{
    QStringList cajas;
    for (const QString &caballo : primeras)
        cajas << caballo << QString() << QString() << QString();
    return cajas;
}

} // namespace

// A day on which the centres play different legs: seven at Centro Uno (races 3 to 9 of the
// card), six at Centro Dos (races 4 to 9). The grid's rows 1 to 7 hold the winners of races 3
// to 9; every final, whichever its button and chooser, tests each ticket on the races it was
// sold on, and records as settled only the centres it covered.
TEST_F(LiquidacionMC, UnaFinalPruebaCadaBoletoEnSusCarreras)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mc6 = 1 WHERE grupo = 'CH2'"));
    const auto vender = [&](const QString &grupo, const QString &patas) {
        const auto centro = macuare::CentroMacuare::leer(*cn, grupo);
        const macuare::ResultadoVentaMC r =
            macuare::VentaMacuare(cn, QStringLiteral("taq1"), grupo, centro.value())
                .vender({patas.split(u'-'), QStringLiteral("10"), QString()});
        EXPECT_EQ(r.tipo, macuare::ResultadoVentaMC::Tipo::Vendido) << r.detalle.toStdString();
        return r.boleto.numero;
    };
    const qint64 siete = vender(QStringLiteral("CH1"), QStringLiteral("1-2-3-4-5-6-1"));
    const qint64 seis = vender(QStringLiteral("CH2"), QStringLiteral("2-3-4-5-6-1-"));
    const qint64 perdedor = vender(QStringLiteral("CH2"), QStringLiteral("1-2-3-4-5-6-"));
    const QStringList cajas = cajasDe({QStringLiteral("1"), QStringLiteral("2"),
                                       QStringLiteral("3"), QStringLiteral("4"),
                                       QStringLiteral("5"), QStringLiteral("6"),
                                       QStringLiteral("1")});
    const Marca Nada{0, 0, 0};
    const Marca Ganador{1, 1, 500};
    struct Caso
    {
        const char *nombre;
        PasoMacuare paso;
        QString centro;
        Marca siete;
        Marca seis;
        QString liquidados;
    };
    const Caso casos[] = {
        {"seven-leg button, every centre", PasoMacuare::finalDe(7), QStringLiteral("TODOS"),
         Ganador, Ganador, QStringLiteral("CH1,CH2")},
        {"six-leg button, every centre", PasoMacuare::finalDe(6), QStringLiteral("TODOS"),
         Ganador, Ganador, QStringLiteral("CH1,CH2")},
        {"seven-leg button, the six-leg centre", PasoMacuare::finalDe(7),
         QStringLiteral("Centro Dos"), Nada, Ganador, QStringLiteral("CH2")},
        {"six-leg button, the seven-leg centre", PasoMacuare::finalDe(6),
         QStringLiteral("Centro Uno"), Ganador, Nada, QStringLiteral("CH1")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 0, confirmacion = 0, "
                                    "cobrado = 0"));
        cn->ejecutar(QStringLiteral("DELETE FROM macuares_final"));
        ASSERT_TRUE(ejecutar(c.paso, cajas, c.centro).hecho);
        EXPECT_EQ(marca(siete), c.siete);
        EXPECT_EQ(marca(seis), c.seis);
        EXPECT_EQ(marca(perdedor), Nada);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(grupo ORDER BY grupo) FROM "
                                             "macuares_final WHERE liquidado = 1"))
                      .aTexto(),
                  c.liquidados);
        totalesCuadran();
    }
}

// A final refuses, writing nothing, while a race that an unpaid ticket in scope runs on has
// no arrival, naming the race's row and the ticket's centre; a race that no such ticket runs
// on may stay empty.
TEST_F(LiquidacionMC, UnaFinalSinLaLlegadaDeUnaCarreraDeSusBoletosNoEscribeNada)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mc6 = 1 WHERE grupo = 'CH2'"));
    const qint64 siete = ticket(QStringLiteral("CH1"), Gana);
    const qint64 seis = ticket(QStringLiteral("CH2"), {3, 8, 1, 9, 2, 7, 0});
    const QString Falta = QStringLiteral("FALTAN LOS CABALLOS DE LLEGADA DE LA %1º CARRERA, "
                                         "QUE JUEGA EL MACUARE DE %2");
    struct Caso
    {
        const char *nombre;
        int fila;
        QString centro;
        QString mensaje; // empty: settled
    };
    const Caso casos[] = {
        {"row 1, every centre", 1, QStringLiteral("TODOS"),
         Falta.arg(1).arg(QStringLiteral("Centro Uno"))},
        {"row 1, the six-leg centre", 1, QStringLiteral("Centro Dos"), {}},
        {"row 7, every centre", 7, QStringLiteral("TODOS"),
         Falta.arg(7).arg(QStringLiteral("Centro Dos"))},
        {"row 4, the seven-leg centre", 4, QStringLiteral("Centro Uno"),
         Falta.arg(4).arg(QStringLiteral("Centro Uno"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 0, confirmacion = 0, "
                                    "cobrado = 0"));
        cn->ejecutar(QStringLiteral("DELETE FROM macuares_final"));
        cn->ejecutar(QStringLiteral("UPDATE caballos_ganadores SET c2_4 = 44"));
        QStringList cajas = grilla();
        for (int j = 0; j < 4; ++j)
            cajas[(c.fila - 1) * 4 + j] = j == 2 ? QStringLiteral("0") : QString();
        const taquilla::Aviso a = ejecutar(PasoMacuare::finalDe(7), cajas, c.centro);
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(a.hecho);
            EXPECT_EQ(marca(seis), (Marca{1, 1, 500}));
            continue;
        }
        EXPECT_FALSE(a.hecho);
        EXPECT_EQ(a.mensaje, c.mensaje);
        EXPECT_EQ(a.titulo, QStringLiteral("Modificacion del Ganador"));
        EXPECT_EQ(llegadas()[7], 44);
        EXPECT_EQ(marca(siete), (Marca{0, 0, 0}));
        EXPECT_EQ(marca(seis), (Marca{0, 0, 0}));
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares_final")).aEntero(),
                  0);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT venta_macuare FROM configuracion"))
                      .aEntero(),
                  1);
    }
}

// A sale at a centre that comes to record its ticket while the centre's final result holds
// the centre's tickets: let in once the final is in, it is refused, and the final stands for
// every ticket of the centre. (One that recorded first is marked by the final, which waits
// for it.)
TEST_F(LiquidacionMC, UnaVentaQueEsperaElFinalDeSuCentroNoVendeDespues)
{
    const qint64 gana = ticket(QStringLiteral("CH1"), Gana);
    // Another station reads the centre's settlement under a shared lock: the final, once it
    // has marked the centre's tickets, waits there to record it, holding the tickets.
    const odbc::ConexionPtr otra = otraConexion();
    auto bloqueo = std::make_unique<odbc::Transaccion>(*otra);
    otra->consultar(QStringLiteral("SELECT liquidado FROM macuares_final WHERE fecha = ? "
                                   "AND grupo = 'CH1' LOCK IN SHARE MODE"),
                    {QDate(2026, 3, 7)});

    macuare::ResultadoVentaMC venta;
    const std::vector<bloqueos::Paso> pasos = {
        {[this](const odbc::ConexionPtr &c) {
             LiquidacionMacuare(*c, QStringLiteral("Administrador"))
                 .ejecutar(PasoMacuare::finalDe(7), grilla(), QStringLiteral("Centro Uno"),
                           Centros);
         },
         QStringLiteral("INSERT INTO macuares_final")},
        {[&venta](const odbc::ConexionPtr &c) { venta = venderMacuare(c); },
         QStringLiteral("INSERT INTO macuares VALUES")},
    };
    ASSERT_TRUE(bloqueos::escalonar(*administrador(), [this] { return otraConexion(); }, pasos,
                                    [&bloqueo] { bloqueo.reset(); }));

    EXPECT_EQ(marca(gana), (Marca{1, 1, 500}));
    EXPECT_EQ(venta.tipo, macuare::ResultadoVentaMC::Tipo::Rechazado)
        << venta.detalle.toStdString();
    EXPECT_EQ(venta.rechazo.texto, macuare::TextoFinalCalculado);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares")).aEntero(), 1);
    // The other centre still sells.
    EXPECT_EQ(venderMacuare(cn, QStringLiteral("CH2")).tipo,
              macuare::ResultadoVentaMC::Tipo::Vendido);
}

// Once a leg has its result marked at a centre, the centre's tickets that play it are neither
// sold nor cancelled, while the sale switch stays on: a punter would bet knowing the result,
// or take back the stake of a ticket already out. A six-leg centre's first leg is the grid's
// second row. The switch, once off, still says so first.
TEST_F(LiquidacionMC, UnaPataMarcadaNoVendeNiAnulaLosBoletosQueLaJuegan)
{
    using Tipo = macuare::ResultadoVentaMC::Tipo;
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mc6 = 1 WHERE grupo = 'CH2'"));
    const auto vender = [&](const QString &grupo, int primera) {
        const auto centro = macuare::CentroMacuare::leer(*cn, grupo);
        QStringList patas{QString::number(primera)};
        for (int k = grupo == QLatin1String("CH1") ? 1 : 2; k < 7; ++k)
            patas << QString::number(Gana[size_t(k)]);
        return macuare::VentaMacuare(cn, QStringLiteral("taq1"), grupo, *centro)
            .vender({patas, QStringLiteral("10"), QString()});
    };
    const auto anular = [&](const QString &codigo) {
        taquilla::PedidoAnulacion p;
        p.codigo = codigo;
        p.usuario = QStringLiteral("admin");
        return taquilla::AnulacionBoletos(*cn, taquilla::ReglasAnulacion::macuare()).anular(p);
    };
    const QString Marcada = macuare::TextoPataMarcada;
    const QString Procesada = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE "
                                             "PROCESADA");
    struct Caso
    {
        const char *nombre;
        int fila;
        QString centro;
        bool marcadaUno; // CH1 (seven legs) has a leg with its result
        bool marcadaDos; // CH2 (six legs)
        QString anulaDos; // what the cancellation of CH2's ticket out at its first leg says
    };
    const QString Anulado = QStringLiteral("BOLETO ANULADO CON EXITO");
    const Caso casos[] = {
        // CH2's ticket none of whose legs has run yet is alive.
        {"row 1, every centre", 1, QStringLiteral("TODOS"), true, false,
         QStringLiteral("EL BOLETO ES GANADOR, NO SE PUEDE ANULAR")},
        {"row 2, every centre", 2, QStringLiteral("TODOS"), true, true, Procesada},
        {"row 3, the other centre", 3, QStringLiteral("Centro Dos"), false, true, Procesada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char *t : {"macuares", "combinaciones_general", "macuares_marcas"})
            cn->ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // A ticket out at the first leg at each centre, sold before the marking.
        const macuare::ResultadoVentaMC fueraUno = vender(QStringLiteral("CH1"), 6);
        const macuare::ResultadoVentaMC fueraDos = vender(QStringLiteral("CH2"), 4);
        ASSERT_EQ(fueraUno.tipo, Tipo::Vendido) << fueraUno.detalle.toStdString();
        ASSERT_EQ(fueraDos.tipo, Tipo::Vendido) << fueraDos.detalle.toStdString();
        ASSERT_TRUE(ejecutar(PasoMacuare::marcaHasta(c.fila), grilla(), c.centro).hecho);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT venta_macuare FROM configuracion"))
                      .aEntero(),
                  1);

        for (const auto &[grupo, marcada, fuera] :
             {std::tuple{QStringLiteral("CH1"), c.marcadaUno, fueraUno.boleto.codigo},
              std::tuple{QStringLiteral("CH2"), c.marcadaDos, fueraDos.boleto.codigo}}) {
            SCOPED_TRACE(grupo.toStdString());
            const bool uno = grupo == QLatin1String("CH1");
            const macuare::ResultadoVentaMC r = vender(grupo, Gana[uno ? 0 : 1]);
            EXPECT_EQ(r.tipo, marcada ? Tipo::Rechazado : Tipo::Vendido)
                << r.detalle.toStdString();
            EXPECT_EQ(r.rechazo.texto, marcada ? Marcada : QString());
            EXPECT_EQ(anular(fuera).mensaje,
                      uno ? (marcada ? Procesada : Anulado) : c.anulaDos);
        }
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares")).aEntero(),
                  c.marcadaDos || c.anulaDos == Anulado ? 2 : 3);
    }

    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 0"));
    const macuare::ResultadoVentaMC r = vender(QStringLiteral("CH2"), Gana[1]);
    EXPECT_EQ(r.rechazo.texto, TextoCerrada);
    const QString dos = cn->escalar(QStringLiteral("SELECT boleto FROM macuares WHERE grupo = "
                                                   "'CH2' AND estatus = 0"))
                            .aTexto();
    EXPECT_EQ(anular(dos).mensaje, TextoCerrada);
}
