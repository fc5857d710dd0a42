#include "mc_prueba.h"

#include "taquilla/anulacion.h"
#include "macuare/venta.h"

#include <barrier>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

using macuare::JugadaMacuare;
using macuare::ResultadoVentaMC;
using Tipo = macuare::ResultadoVentaMC::Tipo;

namespace {

JugadaMacuare jugada(const QStringList &patas, const QString &monto,
                     const QString &nombre = {})
{
    return {patas, monto, nombre};
}

const QStringList Patas7 = {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                            QStringLiteral("7")};

} // namespace

class VentaMC : public MacuarePrueba
{
protected:
    macuare::VentaMacuare venta(const QString &usuario = QStringLiteral("taq1"),
                                const QString &grupo = QStringLiteral("CH1"),
                                odbc::ConexionPtr con = {})
    {
        // Read on the window's own connection: windows of several threads must not share one.
        const auto centro = macuare::CentroMacuare::leer(con ? *con : *cn, grupo);
        EXPECT_TRUE(centro.has_value());
        return macuare::VentaMacuare(con ? con : cn, usuario, grupo, centro.value_or(
                                                                         macuare::CentroMacuare{}));
    }

    qint64 filas(const char *tabla)
    {
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla)))
            .aEntero();
    }

    static qint64 clave(const macuare::Patas &p) { return *macuare::claveCombinacion(p); }
};

TEST_F(VentaMC, CadaComprobacionRechazaConSuMensajeYNoEscribeNada)
{
    const qint64 bloqueada = clave({1, 12, 3, 4, 5, 6, 8});
    struct Caso
    {
        const char *nombre;
        std::function<void()> preparar;
        QStringList patas;
        QString monto;
        QString texto;
        QString titulo;
        macuare::Foco foco;
    };
    const QString Validacion = QStringLiteral("Validación del Sistema");
    const QString Verifique = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");
    const QString Caballos = QStringLiteral("Tiene Caballos con numeros no validos");
    using macuare::Foco;
    const Caso casos[] = {
        {"venta cerrada",
         [&] { cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 2")); },
         Patas7, QStringLiteral("10"),
         QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"), Validacion,
         Foco::Ninguno},
        {"sin monto", {}, Patas7, QString(), QStringLiteral("DEBE INGRESAR UN MONTO"), Verifique,
         Foco::Monto},
        {"monto sobre el máximo", {}, Patas7, QStringLiteral("101"),
         QStringLiteral("EL MONTO DEBE SER MENOR "), Verifique, Foco::Monto},
        {"máximo 0",
         [&] { cn->ejecutar(QStringLiteral("UPDATE grupos SET apuesta_max_mc = 0")); }, Patas7,
         QStringLiteral("1"), QStringLiteral("EL MONTO DEBE SER MENOR "), Verifique, Foco::Monto},
        {"C3 vacía", {},
         {QStringLiteral("1"), QStringLiteral("2"), QString(), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6"), QString()},
         QStringLiteral("10"), Caballos, Validacion, Foco::Ninguno},
        {"C7 sobre cab_max", {},
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("17")},
         QStringLiteral("10"), Caballos, Validacion, Foco::Ninguno},
        {"pata sin clave (más de dos cifras)",
         [&] { cn->ejecutar(QStringLiteral("UPDATE configuracion SET cab_max = 200")); },
         {QStringLiteral("100"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6"), QString()},
         QStringLiteral("10"), Caballos, Validacion, Foco::Ninguno},
        {"veces 0", [&] { cn->ejecutar(QStringLiteral("UPDATE grupos SET veces_mc = 0")); },
         Patas7, QStringLiteral("10"), Caballos, Validacion, Foco::Ninguno},
        {"combinación bloqueada",
         [&] {
             cn->ejecutar(QStringLiteral("INSERT INTO combinaciones_general VALUES "
                                         "(NULL, ?, 1, 100, '2026-03-07')"),
                          {bloqueada});
         },
         {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("3"), QStringLiteral("4"),
          QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("8")},
         QStringLiteral("10"), QStringLiteral("NO SE PUEDE VENDER MAS PARA ESTA COMBINACIÓN"),
         QStringLiteral("VENTA"), Foco::Ninguno},
        {"cupo", {}, Patas7, QStringLiteral("100"), QString(), QString(), Foco::Ninguno},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 1, cab_max = 16"));
        cn->ejecutar(QStringLiteral("UPDATE grupos SET veces_mc = 50, apuesta_max_mc = 100, "
                                    "cupo_mc = 100"));
        cn->ejecutar(QStringLiteral("DELETE FROM combinaciones_general"));
        cn->ejecutar(QStringLiteral("DELETE FROM macuares"));
        if (QByteArray(c.nombre) == "cupo") {
            // Another seller of the centre already took 1 of the quota.
            macuare(QStringLiteral("taq9"), QStringLiteral("CH1"), clave({1, 12, 3, 4, 5, 6, 7}),
                    1);
        }
        if (c.preparar)
            c.preparar();
        const qint64 antes = filas("macuares");
        const qint64 registro = filas("combinaciones_general");
        const ResultadoVentaMC r = venta().vender(jugada(c.patas, c.monto));
        ASSERT_EQ(r.tipo, Tipo::Rechazado) << r.detalle.toStdString();
        const QString texto = c.texto.isEmpty()
                                  ? QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 99")
                                  : c.texto;
        EXPECT_EQ(r.rechazo.texto, texto);
        EXPECT_EQ(r.rechazo.titulo, c.titulo.isEmpty() ? Verifique : c.titulo);
        EXPECT_EQ(r.rechazo.foco, c.texto.isEmpty() ? Foco::Monto : c.foco);
        EXPECT_EQ(filas("macuares"), antes);
        EXPECT_EQ(filas("combinaciones_general"), registro);
    }
}

TEST_F(VentaMC, VentaGrabaElBoletoConSuCodigoYElRegistro)
{
    // A six-leg ticket, of a centre that plays six legs.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mc6 = 1"));
    const ResultadoVentaMC r = venta().vender(
        jugada({QStringLiteral("3"), QStringLiteral("11"), QStringLiteral("05"),
                QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("1"), QString()},
               QStringLiteral("40")));
    ASSERT_EQ(r.tipo, Tipo::Vendido) << r.detalle.toStdString();
    const QString codigo = QStringLiteral("50307") + QString::number(r.boleto.numero);
    EXPECT_EQ(r.boleto.codigo, codigo);
    EXPECT_EQ(r.boleto.nombre, codigo); // no name typed: the code
    const auto f = cn->consultar(QStringLiteral(
        "SELECT v1, v2, v3, v4, v5, v6, v7, monto, fecha, taquilla, grupo, boleto, veces, "
        "estatus, nombre, combinacion, fecha_cobro, cobrado, confirmacion, hora FROM macuares"))
                       .filas;
    ASSERT_EQ(f.size(), 1u);
    const QStringList esperado = {"3", "11", "5", "2", "9", "1", "0", "40", "2026-03-07", "taq1",
                                  "CH1", codigo, "50", "0", codigo, "3110502090100", "", "0",
                                  "0", "14:30:05"};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(f[0][size_t(i)].aTexto(), esperado[i]) << "columna " << i;
    const auto reg = cn->consultar(QStringLiteral(
        "SELECT combinacion, estatus, cupo, fecha FROM combinaciones_general")).filas;
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0][0].aEntero(), 3110502090100);
    EXPECT_EQ(reg[0][1].aEntero(), 0);
    EXPECT_EQ(reg[0][2].aDecimal(), Decimal(100));

    // A name typed stays.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mc6 = 0"));
    const ResultadoVentaMC con = venta().vender(jugada(Patas7, QStringLiteral("5"),
                                                       QStringLiteral("PEDRO")));
    ASSERT_EQ(con.tipo, Tipo::Vendido);
    EXPECT_EQ(con.boleto.nombre, QStringLiteral("PEDRO"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT nombre FROM macuares WHERE numero = ?"),
                          {con.boleto.numero}).aTexto(),
              QStringLiteral("PEDRO"));
}

TEST_F(VentaMC, PatasUnoDoceYOnceDosSonCombinacionesYCuposDistintos)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET cupo_mc = 50, mc6 = 1"));
    const QStringList a = {"1", "12", "3", "4", "5", "6", ""};
    const QStringList b2 = {"11", "2", "3", "4", "5", "6", ""};
    ASSERT_EQ(venta().vender(jugada(a, QStringLiteral("50"))).tipo, Tipo::Vendido);
    // The first reached its quota and is blocked; the second is another combination.
    EXPECT_EQ(venta().vender(jugada(a, QStringLiteral("1"))).tipo, Tipo::Rechazado);
    const ResultadoVentaMC r = venta().vender(jugada(b2, QStringLiteral("50")));
    ASSERT_EQ(r.tipo, Tipo::Vendido) << r.rechazo.texto.toStdString();
    const auto reg = cn->consultar(QStringLiteral(
        "SELECT combinacion, estatus FROM combinaciones_general ORDER BY combinacion")).filas;
    ASSERT_EQ(reg.size(), 2u);
    EXPECT_EQ(reg[0][0].aEntero(), 1'12'03'04'05'06'00);
    EXPECT_EQ(reg[1][0].aEntero(), 11'02'03'04'05'06'00);
}

TEST_F(VentaMC, BloqueoDeOtraPantallaSeVeEnUnaVentanaYaAbierta)
{
    macuare::VentaMacuare abierta = venta(); // the window loaded before the block
    ASSERT_EQ(abierta.vender(jugada(Patas7, QStringLiteral("10"))).tipo, Tipo::Vendido);
    // The combinations screen blocks it.
    otraConexion()->ejecutar(QStringLiteral("UPDATE combinaciones_general SET estatus = 1 "
                                            "WHERE combinacion = ?"),
                             {clave({1, 12, 3, 4, 5, 6, 7})});
    const ResultadoVentaMC r = abierta.vender(jugada(Patas7, QStringLiteral("10")));
    ASSERT_EQ(r.tipo, Tipo::Rechazado);
    EXPECT_EQ(r.rechazo.texto, QStringLiteral("NO SE PUEDE VENDER MAS PARA ESTA COMBINACIÓN"));
    // And unblocked again, it sells.
    otraConexion()->ejecutar(QStringLiteral("UPDATE combinaciones_general SET estatus = 0"));
    EXPECT_EQ(abierta.vender(jugada(Patas7, QStringLiteral("10"))).tipo, Tipo::Vendido);
}

TEST_F(VentaMC, CupoEnSuLimite)
{
    const qint64 k = clave({1, 12, 3, 4, 5, 6, 7});
    macuare(QStringLiteral("taq9"), QStringLiteral("CH1"), k, 60);
    // Other centres' tickets do not count in this centre's quota.
    macuare(QStringLiteral("otro"), QStringLiteral("CH2"), k, 90);
    ResultadoVentaMC r = venta().vender(jugada(Patas7, QStringLiteral("41")));
    ASSERT_EQ(r.tipo, Tipo::Rechazado);
    EXPECT_EQ(r.rechazo.texto, QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 40"));
    r = venta().vender(jugada(Patas7, QStringLiteral("40")));
    ASSERT_EQ(r.tipo, Tipo::Vendido);
    // Reaching the quota blocks the combination for every centre.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM combinaciones_general")).aEntero(),
              1);
    b->centro({.grupo = QStringLiteral("CH2"), .otras = opcionesMacuare()});
    r = venta(QStringLiteral("otro"), QStringLiteral("CH2")).vender(jugada(Patas7, "1"));
    ASSERT_EQ(r.tipo, Tipo::Rechazado);
    EXPECT_EQ(r.rechazo.texto, QStringLiteral("NO SE PUEDE VENDER MAS PARA ESTA COMBINACIÓN"));
}

TEST_F(VentaMC, UnTotalDeUnoCuenta)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET cupo_mc = 10"));
    macuare(QStringLiteral("taq1"), QStringLiteral("CH1"), clave({1, 12, 3, 4, 5, 6, 7}), 1);
    const ResultadoVentaMC r = venta().vender(jugada(Patas7, QStringLiteral("10")));
    ASSERT_EQ(r.tipo, Tipo::Rechazado);
    EXPECT_EQ(r.rechazo.texto, QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 9"));
    EXPECT_EQ(venta().vender(jugada(Patas7, QStringLiteral("9"))).tipo, Tipo::Vendido);
}

TEST_F(VentaMC, DosVentasALaVezNoPasanElCupo)
{
    // Two windows of the centre, each selling 60 of a quota of 100, several rounds of new
    // combinations: in each round exactly one is sold.
    constexpr int Rondas = 6;
    std::vector<odbc::ConexionPtr> con = {otraConexion(), otraConexion()};
    std::barrier inicio(2);
    std::vector<int> vendidos(2, 0);
    std::vector<QString> fallos(2);
    std::vector<std::thread> hilos;
    for (int w = 0; w < 2; ++w) {
        hilos.emplace_back([&, w] {
            macuare::VentaMacuare v = venta(QStringLiteral("taq%1").arg(w + 1),
                                            QStringLiteral("CH1"), con[size_t(w)]);
            for (int ronda = 0; ronda < Rondas; ++ronda) {
                inicio.arrive_and_wait();
                QStringList patas = Patas7;
                patas[6] = QString::number(ronda + 1);
                const ResultadoVentaMC r = v.vender(jugada(patas, QStringLiteral("60")));
                if (r.tipo == Tipo::Vendido)
                    ++vendidos[size_t(w)];
                else if (r.tipo == Tipo::Fallo)
                    fallos[size_t(w)] += r.detalle + QStringLiteral("; ");
            }
        });
    }
    for (auto &h : hilos)
        h.join();
    EXPECT_TRUE(fallos[0].isEmpty() && fallos[1].isEmpty())
        << fallos[0].toStdString() << fallos[1].toStdString();
    EXPECT_EQ(vendidos[0] + vendidos[1], Rondas);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT MAX(s) FROM (SELECT SUM(monto) s FROM macuares "
                                         "GROUP BY combinacion) t")).aDecimal(),
              Decimal(60));
    EXPECT_EQ(filas("combinaciones_general"), Rondas);
}

// Sixteen windows selling while four others sell too and cancel by code the day's first
// tickets, whose codes come just before those being sold ("5030712" before "50307120"): the
// cancellation locks only its ticket, by its key, never the place where the codes of the
// tickets being sold go, and no window is refused for a deadlock.
TEST_F(VentaMC, VentasYAnulacionesALaVezSinInterbloqueos)
{
    constexpr int Vendedores = 16;
    constexpr int Anuladores = 4;
    constexpr int Ventas = 20;
    std::vector<qint64> previos; // the numbers of the tickets to cancel, in their order
    for (int i = 0; i < Anuladores * Ventas; ++i)
        previos.push_back(macuare(QStringLiteral("taq%1").arg(Vendedores + 1 + i / Ventas),
                                  QStringLiteral("CH1"), clave({1, 2, 3, 4, 5, 6, 0}), 1));
    std::vector<odbc::ConexionPtr> con;
    for (int w = 0; w < Vendedores + Anuladores; ++w)
        con.push_back(otraConexion());
    std::barrier inicio(Vendedores + Anuladores);
    std::mutex m;
    QStringList fallos;
    const auto fallo = [&](const QString &texto) {
        const std::lock_guard<std::mutex> l(m);
        fallos << texto;
    };
    std::atomic<int> anuladas{0};
    std::vector<std::thread> hilos;
    for (int w = 0; w < Vendedores + Anuladores; ++w) {
        hilos.emplace_back([&, w] {
            const QString usuario = QStringLiteral("taq%1").arg(w + 1);
            macuare::VentaMacuare v = venta(usuario, QStringLiteral("CH1"), con[size_t(w)]);
            inicio.arrive_and_wait();
            for (int k = 0; k < Ventas; ++k) {
                const QStringList patas{QString::number(w % 10 + 1), QString::number(w / 10 + 1),
                                        QString::number(k / 10 + 1), QString::number(k % 10 + 1),
                                        QStringLiteral("5"), QStringLiteral("6"),
                                        QStringLiteral("7")};
                const ResultadoVentaMC r = v.vender(jugada(patas, QStringLiteral("1")));
                if (r.tipo != Tipo::Vendido) {
                    fallo(usuario + QStringLiteral(": ") + r.detalle + r.rechazo.texto);
                    continue;
                }
                if (w < Vendedores)
                    continue;
                try {
                    taquilla::PedidoAnulacion p;
                    p.codigo = codigo(previos[size_t((w - Vendedores) * Ventas + k)]);
                    p.usuario = usuario;
                    const taquilla::Anulacion a =
                        taquilla::AnulacionBoletos(*con[size_t(w)],
                                                   taquilla::ReglasAnulacion::macuare())
                            .anular(p);
                    if (a.resultado == taquilla::Anulacion::Resultado::Anulado)
                        ++anuladas;
                    else
                        fallo(usuario + QStringLiteral(": ") + a.mensaje);
                } catch (const std::exception &e) {
                    fallo(usuario + QStringLiteral(": ") + QString::fromUtf8(e.what()));
                }
            }
        });
    }
    for (auto &h : hilos)
        h.join();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " "
                                  << fallos.join(QStringLiteral(" | ")).left(2000).toStdString();
    EXPECT_EQ(anuladas.load(), Anuladores * Ventas);
    EXPECT_EQ(filas("macuares"), (Vendedores + Anuladores) * Ventas);
}

TEST_F(VentaMC, CombinacionAnuladaYVendidaDeNuevoConservaUnaFila)
{
    const ResultadoVentaMC r = venta().vender(jugada(Patas7, QStringLiteral("10")));
    ASSERT_EQ(r.tipo, Tipo::Vendido);
    cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE numero = ?"), {r.boleto.numero});
    ASSERT_EQ(venta().vender(jugada(Patas7, QStringLiteral("10"))).tipo, Tipo::Vendido);
    EXPECT_EQ(filas("combinaciones_general"), 1);
}

TEST_F(VentaMC, PataContraLaProgramacion)
{
    struct Caso
    {
        int patas;
        int pata;
        int caballo;
        macuare::EstadoPata estado;
    };
    using E = macuare::EstadoPata;
    // Last race 9: with six legs C1 is race 4, C6 race 9 and C7 race 10 (no card); with seven
    // legs C1 is race 3. Horse 4 of race 5 is withdrawn.
    const Caso casos[] = {
        {6, 1, 12, E::Aceptada}, {6, 6, 12, E::Aceptada}, {6, 7, 1, E::NoProgramado},
        {6, 2, 4, E::Retirado},  {7, 3, 4, E::Retirado},  {7, 1, 13, E::NoProgramado},
        {7, 7, 1, E::Aceptada},  {7, 1, 0, E::NoProgramado},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.patas << " patas, C" << c.pata << " " << c.caballo);
        EXPECT_EQ(macuare::verificarPata(*cn, QDate(2026, 3, 7), c.patas, c.pata, c.caballo),
                  c.estado);
    }
    EXPECT_EQ(macuare::ultimaCarrera(*cn, QDate(2026, 3, 7)), 9);
}

// The sale checks every leg again as it records the ticket, whatever way the boxes were
// filled: as many legs as the centre plays, each horse on the card of its leg's race and not
// withdrawn. A refusal names the leg, puts the focus there and writes nothing.
TEST_F(VentaMC, CadaPataSeRevisaAlGrabarElBoleto)
{
    // Horse 8 of race 9 (the last leg) is withdrawn too.
    cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = 1 WHERE carrera = 9 "
                                "AND nu_caballo = 8"));
    struct Caso
    {
        const char *nombre;
        int mc6;
        QStringList patas;
        QString texto; // empty: sold
        QString titulo;
        int pata;
    };
    const QString Validacion = QStringLiteral("Validación del Sistema");
    const QString Pata = QStringLiteral("Verifique la Informacion");
    const QString Siete = QStringLiteral("ESTE CENTRO JUEGA EL MACUARE DE 7 CARRERAS: FALTA EL "
                                         "CABALLO DE C7");
    const QString Seis = QStringLiteral("ESTE CENTRO JUEGA EL MACUARE DE 6 CARRERAS: C7 DEBE "
                                        "QUEDAR VACIA");
    const Caso casos[] = {
        {"siete patas, C7 vacía", 0, {"1", "2", "3", "4", "5", "6", ""}, Siete, Validacion, 6},
        {"seis patas, C7 llena", 1, {"1", "2", "3", "4", "5", "6", "7"}, Seis, Validacion, 6},
        {"siete patas, C7 retirado", 0, {"1", "2", "3", "4", "5", "6", "8"},
         QStringLiteral("C7: El Caballo se encuentra retirado"), Pata, 6},
        {"siete patas, C3 retirado (carrera 5)", 0, {"1", "2", "4", "4", "5", "6", "7"},
         QStringLiteral("C3: El Caballo se encuentra retirado"), Pata, 2},
        {"siete patas, C1 fuera de la programación", 0, {"13", "2", "3", "4", "5", "6", "7"},
         QStringLiteral("C1: El Caballo no esta en la programacion"), Pata, 0},
        {"seis patas, C2 retirado (carrera 5)", 1, {"1", "4", "3", "4", "5", "6", ""},
         QStringLiteral("C2: El Caballo se encuentra retirado"), Pata, 1},
        {"seis patas, C6 retirado (carrera 9)", 1, {"1", "2", "3", "4", "5", "8", ""},
         QStringLiteral("C6: El Caballo se encuentra retirado"), Pata, 5},
        {"seis patas", 1, {"1", "2", "3", "4", "5", "6", ""}, {}, {}, -1},
        {"siete patas", 0, {"1", "2", "3", "4", "5", "6", "7"}, {}, {}, -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("UPDATE grupos SET mc6 = ?"), {c.mc6});
        const qint64 antes = filas("macuares");
        const qint64 registro = filas("combinaciones_general");
        const ResultadoVentaMC r = venta().vender(jugada(c.patas, QStringLiteral("1")));
        if (c.texto.isEmpty()) {
            EXPECT_EQ(r.tipo, Tipo::Vendido) << r.rechazo.texto.toStdString();
            EXPECT_EQ(filas("macuares"), antes + 1);
            continue;
        }
        ASSERT_EQ(r.tipo, Tipo::Rechazado) << r.detalle.toStdString();
        EXPECT_EQ(r.rechazo.texto, c.texto);
        EXPECT_EQ(r.rechazo.titulo, c.titulo);
        EXPECT_EQ(r.rechazo.foco, macuare::Foco::Pata);
        EXPECT_EQ(r.rechazo.pata, c.pata);
        EXPECT_EQ(filas("macuares"), antes);
        EXPECT_EQ(filas("combinaciones_general"), registro);
    }
}
