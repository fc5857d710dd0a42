// Many windows selling into one race near its limit and paying the same winning tickets at
// once, each on its own connection. Whatever the interleaving, the limits and quotas hold,
// every ticket is paid once, codes are unique and no sale is left half-written.
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "taquilla/cobro.h"
#include "taquilla/llaves.h"
#include "ganadores/venta.h"
#include "plataforma/reloj.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <barrier>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

// Amounts in failure messages as text.
static void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.aTexto().toStdString();
}

using taquilla::ConsultaCobro;
using taquilla::ResultadoPago;
using ganadores::ResultadoVenta;

namespace {

const QDate Hoy(2026, 12, 5);
const QDate Ayer = Hoy.addDays(-1);
const int Centros = 4;
const int Logins = 8;             // two per centre
const int VentanasPorLogin = 4;   // 32 windows
const int Intentos = 12;          // sales and payments each window tries
const int CarreraEnVenta = 3;
const int CarreraCorrida = 2;
const Decimal Tope(40);           // the horse's limit, or the centre's quota, in units
const Decimal YaVendido(30);      // sold per centre before the windows start

QString centro(int c)
{
    return QStringLiteral("CH%1").arg(c + 1);
}

QString login(int l)
{
    return QStringLiteral("taq%1").arg(l + 1);
}

int centroDeLogin(int l)
{
    return l % Centros;
}

struct Caso
{
    const char *nombre;
    int opcioncupowin; // 0: the horse's limit on the race card; 1: the centre's quota
    int caballo;
};

// What one window saw.
struct Visto
{
    std::vector<std::pair<qint64, QString>> vendidos; // numero, code
    Decimal unidades;
    int rechazos = 0;
    QStringList fallos;
};

} // namespace

class ConcurrenciaBoletos : public PruebaBD, public ::testing::WithParamInterface<Caso>
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy,
                          .carrera = CarreraEnVenta,
                          .valor_ganador = 5,
                          .modoventa = 3,
                          .otras = {{QStringLiteral("admin_cupo"), 1},
                                    {QStringLiteral("opcioncupowin"), GetParam().opcioncupowin},
                                    {QStringLiteral("cupo_winxjugador"), 500},
                                    {QStringLiteral("cupovip"), 800},
                                    {QStringLiteral("funtdolar"), 1}}});
        for (int c = 0; c < Centros; ++c)
            b->centro({.grupo = centro(c), .duracionboletos = 3});
        for (int l = 0; l < Logins; ++l)
            b->usuario({.usuario = login(l), .grupo = centro(centroDeLogin(l))});
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        b->carrera({.carrera = CarreraCorrida, .caballos = 8});
        b->carrera({.carrera = CarreraEnVenta, .caballos = 8});
        reloj::fijar(QDateTime(Hoy, QTime(15, 0)));

        // The limit on the card of the race being sold and the centres' quota.
        cn->ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = ? WHERE carrera = ?"),
                     {GetParam().opcioncupowin == 0 ? Tope : Decimal(100000), CarreraEnVenta});
        cn->ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET cab%1 = ?")
                         .arg(GetParam().caballo),
                     {Tope});

        // Each login sells winning tickets on the race already run, and each centre comes
        // near its limit on the race being sold.
        for (int l = 0; l < Logins; ++l) {
            ganadores::VentaGanadores venta(cn, contexto(l));
            for (int i = 0; i < 5; ++i)
                vender(venta, CarreraCorrida, 1, QStringLiteral("2"));
            if (l < Centros)
                vender(venta, CarreraEnVenta, GetParam().caballo, YaVendido.aTexto());
        }
        // The race is run: horse 1 wins at 3.5 a unit in every centre.
        const Decimal dividendo = *Decimal::desdeTexto(QStringLiteral("3.5"));
        for (int c = 0; c < Centros; ++c) {
            cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 1, "
                                        "cobrado = ganadores * CAST(? AS DECIMAL(18,4)), "
                                        "llave3 = ?, llave4 = '0', llave6 = ? WHERE fecha = ? "
                                        "AND carrera = ? AND caballo = 1 AND grupo = ?"),
                         {dividendo, taquilla::llaveDividendo(dividendo),
                          taquilla::llaveCarrera(CarreraCorrida, centro(c)), Hoy,
                          CarreraCorrida, centro(c)});
        }
        cn->ejecutar(QStringLiteral("UPDATE carreras SET venta = 0 WHERE carrera = ?"),
                     {CarreraCorrida});
        // Yesterday's winners still to pay, three per login, and the centres' day totals.
        qint64 numero = 9000;
        for (int l = 0; l < Logins; ++l) {
            for (int i = 0; i < 3; ++i, ++numero) {
                cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores VALUES (NULL, ?, 1, 1, "
                                            "2, ?, ?, '12:00:00', ?, 1, ?, 7, NULL, 0)"),
                             {numero, login(l), centro(centroDeLogin(l)), Ayer,
                              taquilla::CodigoBoleto(QStringLiteral("1"), Ayer, numero)});
            }
        }
        for (int c = 0; c < Centros; ++c) {
            cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores_general (grupo, fecha, "
                                        "venta, premios, saldo, monto_porpagar) "
                                        "VALUES (?, ?, 500, 0, 500, 100)"),
                         {centro(c), Ayer});
        }
    }

    void TearDown() override
    {
        reloj::fijar({});
        PruebaBD::TearDown();
    }

    static ganadores::ContextoVenta contexto(int l)
    {
        ganadores::ContextoVenta c;
        c.usuario = login(l);
        c.grupo = centro(centroDeLogin(l));
        c.idUsuario = l + 1;
        c.modoventa = 3;
        return c;
    }

    static ganadores::Jugada jugada(int carrera, int caballo, const QString &monto)
    {
        ganadores::Jugada j;
        j.carrera = QString::number(carrera);
        j.caballo = QString::number(caballo);
        j.monto = monto;
        j.hipodromo = 1;
        return j;
    }

    void vender(ganadores::VentaGanadores &venta, int carrera, int caballo, const QString &monto)
    {
        const ResultadoVenta r = venta.vender(jugada(carrera, caballo, monto));
        ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido) << r.rechazo.texto.toStdString()
                                                         << r.detalle.toStdString();
    }

    // The winning tickets of a login: today's, then yesterday's.
    QStringList premiosDe(int l) const
    {
        QStringList codigos;
        for (const QString &tabla :
             {QStringLiteral("ma_principal"), QStringLiteral("ventas_ganadores")}) {
            const auto r = cn->consultar(QStringLiteral("SELECT nu_boleto FROM %1 WHERE ch = ? "
                                                        "AND estatus = 1 ORDER BY nu_boleto")
                                             .arg(tabla),
                                         {login(l)});
            for (const auto &f : r.filas)
                codigos << f[0].aTexto();
        }
        return codigos;
    }

    // The 32 windows at once; with `segundoNodo` (the port of another node of the test
    // server's cluster) every other window writes through that node.
    void ventanasALaVez(int segundoNodo);

    std::unique_ptr<Constructores> b;
};

void ConcurrenciaBoletos::ventanasALaVez(int segundoNodo)
{
    const int caballo = GetParam().caballo;
    const int ventanas = Logins * VentanasPorLogin;

    std::vector<QStringList> premios;
    int totalPremios = 0;
    for (int l = 0; l < Logins; ++l) {
        premios.push_back(premiosDe(l));
        ASSERT_EQ(premios.back().size(), 8);
        totalPremios += int(premios.back().size());
    }
    const auto totalesAntes = cn->consultar(QStringLiteral(
        "SELECT grupo, premios, saldo, monto_porpagar FROM ventas_ganadores_general "
        "ORDER BY grupo")).filas;
    const qint64 filasAntes = cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal"))
                                  .aEntero();

    std::vector<odbc::ConexionPtr> conexiones;
    for (int w = 0; w < ventanas; ++w)
        conexiones.push_back(otraConexion(segundoNodo > 0 && w % 2 == 1 ? segundoNodo : 0));
    std::vector<Visto> visto(size_t(ventanas), Visto{});
    QMutex cerrojo;
    QHash<QString, int> pagos; // code -> payments the windows were told were made
    std::barrier salida(ventanas);

    std::vector<std::thread> hilos;
    for (int w = 0; w < ventanas; ++w) {
        hilos.emplace_back([&, w] {
            const int l = w / VentanasPorLogin;
            odbc::ConexionPtr con = conexiones[size_t(w)];
            ganadores::VentaGanadores venta(con, contexto(l));
            taquilla::CobroGanadores cobro(*con, {login(l), centro(centroDeLogin(l)), 3});
            Visto &v = visto[size_t(w)];
            salida.arrive_and_wait();
            for (int k = 0; k < Intentos; ++k) {
                const ResultadoVenta r = venta.vender(jugada(CarreraEnVenta, caballo,
                                                             QStringLiteral("2")));
                if (r.tipo == ResultadoVenta::Tipo::Vendido) {
                    v.vendidos.push_back({r.boleto.numero, r.boleto.codigo});
                    v.unidades += r.boleto.datos.unidades;
                } else if (r.tipo == ResultadoVenta::Tipo::Rechazado) {
                    ++v.rechazos;
                } else {
                    v.fallos << QStringLiteral("venta: ") + r.detalle;
                }
                if (k >= premios[size_t(l)].size())
                    continue;
                const QString codigo = premios[size_t(l)].at(k);
                try {
                    const ConsultaCobro c = cobro.consultar(codigo);
                    if (c.pagable()) {
                        if (cobro.pagar(*c.boleto, c.fechaOperacion) == ResultadoPago::Pagado) {
                            QMutexLocker g(&cerrojo);
                            ++pagos[codigo];
                        }
                    } else if (c.resultado != ConsultaCobro::Resultado::YaPagado) {
                        v.fallos << codigo + QStringLiteral(": ") + c.mensaje;
                    }
                } catch (const odbc::ErrorBD &e) {
                    v.fallos << QStringLiteral("cobro: ") + codigo + QStringLiteral(": ")
                                    + e.mensaje();
                }
            }
        });
    }
    for (std::thread &h : hilos)
        h.join();
    // What the other node committed is read once this node has applied it.
    if (segundoNodo > 0)
        cn->ejecutar(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));

    // Nothing failed: every attempt was sold, refused by the limit, paid or already paid.
    int vendidos = 0;
    for (const Visto &v : visto) {
        EXPECT_TRUE(v.fallos.isEmpty()) << v.fallos.join(QStringLiteral("; ")).toStdString();
        vendidos += int(v.vendidos.size());
    }

    // The limit or the quota is reached and never exceeded, in every centre.
    for (int c = 0; c < Centros; ++c) {
        SCOPED_TRACE(centro(c).toStdString());
        const Decimal suma = cn->escalar(QStringLiteral("SELECT SUM(ganadores) FROM ma_principal "
                                                        "WHERE fecha = ? AND carrera = ? "
                                                        "AND caballo = ? AND grupo = ?"),
                                         {Hoy, CarreraEnVenta, caballo, centro(c)})
                                 .aDecimal();
        EXPECT_EQ(suma, Tope);
        Decimal vistoCentro;
        for (int w = 0; w < ventanas; ++w) {
            if (centroDeLogin(w / VentanasPorLogin) == c)
                vistoCentro += visto[size_t(w)].unidades;
        }
        EXPECT_EQ(vistoCentro, Tope - YaVendido);
    }

    // Every winning ticket is paid, and paid once.
    EXPECT_EQ(pagos.size(), totalPremios);
    for (auto it = pagos.cbegin(); it != pagos.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE estatus = 1"))
                  .aEntero(),
              0);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE estatus = 2 "
                                         "AND fecha_cobro = ?"),
                          {Hoy})
                  .aEntero(),
              5 * Logins);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ventas_ganadores WHERE estatus = 2 "
                                         "AND fecha_cobro = ?"),
                          {Hoy})
                  .aEntero(),
              3 * Logins);
    // Yesterday's prizes moved each centre's day totals once per ticket: 2 logins x 3 x 7.
    const auto totales = cn->consultar(QStringLiteral(
        "SELECT grupo, premios, saldo, monto_porpagar FROM ventas_ganadores_general "
        "ORDER BY grupo")).filas;
    ASSERT_EQ(totales.size(), totalesAntes.size());
    for (size_t i = 0; i < totales.size(); ++i) {
        const Decimal premio(2 * 3 * 7);
        EXPECT_EQ(totales[i][1].aDecimal(), totalesAntes[i][1].aDecimal() + premio);
        EXPECT_EQ(totales[i][2].aDecimal(), totalesAntes[i][2].aDecimal() - premio);
        EXPECT_EQ(totales[i][3].aDecimal(), totalesAntes[i][3].aDecimal() - premio);
    }

    // Every sale the windows were told of is there, whole: its number, its code and its keys;
    // there is no other row and no code appears twice.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero(),
              filasAntes + vendidos);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT nu_boleto FROM "
                                         "ma_principal GROUP BY nu_boleto HAVING COUNT(*) > 1) d"))
                  .aEntero(),
              0);
    QHash<qint64, QString> contados;
    for (const Visto &v : visto) {
        for (const auto &[numero, codigo] : v.vendidos) {
            EXPECT_FALSE(contados.contains(numero)) << numero;
            contados.insert(numero, codigo);
        }
    }
    const auto filas = cn->consultar(QStringLiteral(
        "SELECT numero, carrera, caballo, ganadores, grupo, nu_boleto, llave, llave2, llave5 "
        "FROM ma_principal ORDER BY numero")).filas;
    for (const auto &f : filas) {
        const qint64 numero = f[0].aEntero();
        const QString codigo = taquilla::CodigoBoleto(QStringLiteral("1"), Hoy, numero);
        EXPECT_EQ(f[5].aTexto(), codigo) << numero;
        const auto k = taquilla::Llaves_Control(codigo, f[4].aTexto(), int(f[2].aEntero()),
                                                 f[3].aDecimal(), int(f[1].aEntero()));
        EXPECT_EQ(f[6].aTexto(), k.llave) << numero;
        EXPECT_EQ(f[7].aTexto(), k.llave2) << numero;
        EXPECT_EQ(f[8].aTexto(), k.llave5) << numero;
        if (contados.contains(numero)) {
            EXPECT_EQ(contados.value(numero), codigo);
        }
    }
    EXPECT_EQ(int(filas.size()), int(filasAntes) + int(contados.size()));
}

TEST_P(ConcurrenciaBoletos, ThirtyTwoWindowsSellAndPayAtOnce)
{
    ventanasALaVez(0);
}

// A centre's windows on two nodes of a cluster: what one node's sale sold counts for the next
// sale on the other, so the limit holds across the nodes too, and a ticket two nodes pay at
// once is paid once.
TEST_P(ConcurrenciaBoletos, ThirtyTwoWindowsOnTwoNodesOfACluster)
{
    const int segundo = servidor_prueba::puertoSegundoNodo();
    if (segundo == 0)
        GTEST_SKIP() << "the run has no second node (HIPICO_PRUEBA_BD2)";
    ventanasALaVez(segundo);
}

INSTANTIATE_TEST_SUITE_P(LimiteYCupo, ConcurrenciaBoletos,
                         ::testing::Values(Caso{"per-horse limit", 0, 4},
                                           Caso{"centre quota", 1, 5}),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return i.param.opcioncupowin == 0 ? std::string("HorseLimit")
                                                               : std::string("CentreQuota");
                         });
