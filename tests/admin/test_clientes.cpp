#include "clientes_prueba.h"

#include "admin/clientes.h"

#include <QStringList>

#include <barrier>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

using admin::AlcanceClientes;
using admin::Clientes;
using admin::Movimiento;
using admin::ResultadoMovimiento;

namespace {

QStringList nombres(const odbc::Resultado &r)
{
    QStringList n;
    for (const auto &f : r.filas)
        n << f[1].aTexto();
    return n;
}

struct CasoBusqueda
{
    const char *nivel;
    const char *texto;
    QStringList esperados;
};

} // namespace

class ClientesBusqueda : public ClientesPrueba
{
protected:
    void SetUp() override
    {
        ClientesPrueba::SetUp();
        cliente(QStringLiteral("Zoila Perez"), QStringLiteral("CH1"), 7, 2,
                QStringLiteral("zoi1"));
        cliente(QStringLiteral("Ana Rivas"), QStringLiteral("CH1"), 7);
        cliente(QStringLiteral("Beto Rivas"), QStringLiteral("CH1"), 8);
        cliente(QStringLiteral("Carla Riera"), QStringLiteral("CH2"), 9);
    }
};

TEST_F(ClientesBusqueda, FindsWithinTheLevelsScopeOrderedByName)
{
    const std::vector<CasoBusqueda> casos{
        {"Administrador", "", {"Ana Rivas", "Beto Rivas", "Carla Riera", "Zoila Perez"}},
        {"Administrador Oculto", "Ri", {"Ana Rivas", "Beto Rivas", "Carla Riera"}},
        {"Gerente", "", {"Ana Rivas", "Beto Rivas", "Zoila Perez"}},
        {"Taquilla", "", {"Ana Rivas", "Zoila Perez"}},
        {"Taquilla", "beto", {}},
        {"Gerente", "ivas", {"Ana Rivas", "Beto Rivas"}},
        {"Gerente", "zoi1", {"Zoila Perez"}},   // the user name matches too
        {"Administrador", "xyz", {}},
    };
    for (const CasoBusqueda &c : casos) {
        Clientes clientes(*cn, {QString::fromUtf8(c.nivel), QStringLiteral("CH1"), 7});
        const odbc::Resultado r = clientes.buscar(QString::fromUtf8(c.texto));
        EXPECT_EQ(nombres(r), c.esperados) << c.nivel << " '" << c.texto << "'";
        if (!r.filas.empty()) {
            EXPECT_EQ(r.columnas[0].nombre, QLatin1String("id_cliente"));
            EXPECT_EQ(r.columnas[2].nombre, QLatin1String("observacion"));
        }
    }
}

TEST_F(ClientesBusqueda, ListAtOpeningCoversTheCentreOrEveryCentre)
{
    Clientes gerente(*cn, {QStringLiteral("Taquilla"), QStringLiteral("CH1"), 7});
    gerente.cargarLista();
    EXPECT_EQ(gerente.lista().size(), 3u); // the centre's clients, whoever registered them
    EXPECT_TRUE(gerente.porNombre(QStringLiteral("Beto Rivas")));
    EXPECT_FALSE(gerente.porNombre(QStringLiteral("beto rivas")));
    EXPECT_FALSE(gerente.porNombre(QStringLiteral("Carla Riera")));

    Clientes admin(*cn, {QStringLiteral("Administrador"), QStringLiteral("CH1"), 7});
    admin.cargarLista();
    EXPECT_EQ(admin.lista().size(), 4u);
    const auto carla = admin.porNombre(QStringLiteral("Carla Riera"));
    ASSERT_TRUE(carla);
    EXPECT_EQ(admin.porCodigo(carla->idCliente)->cliente, QLatin1String("Carla Riera"));
    EXPECT_FALSE(admin.porCodigo(9999));
}

TEST_F(ClientesBusqueda, RegistersClientsOfTypeOneInTheLoginsCentre)
{
    Clientes clientes(*cn, {QStringLiteral("Gerente"), QStringLiteral("CH1"), 8});
    clientes.cargarLista();
    const QDate hoy(2026, 12, 16);
    QString codigo;
    EXPECT_EQ(clientes.registrar(QStringLiteral("  Dario Paz "), hoy, &codigo),
              Clientes::Registro::Guardado);
    EXPECT_EQ(clientes.registrar(QStringLiteral("Dario Paz"), hoy),
              Clientes::Registro::Duplicado); // it joined the list
    EXPECT_EQ(clientes.registrar(QStringLiteral("Ana Rivas"), hoy),
              Clientes::Registro::Duplicado);
    EXPECT_EQ(clientes.registrar(QStringLiteral("   "), hoy), Clientes::Registro::NombreVacio);
    // Names the server already holds (other capitals, another centre) fail at the insert.
    EXPECT_EQ(clientes.registrar(QStringLiteral("ana rivas"), hoy), Clientes::Registro::Fallo);
    EXPECT_EQ(clientes.registrar(QStringLiteral("Carla Riera"), hoy), Clientes::Registro::Fallo);

    const odbc::Resultado r = cn->consultar(QStringLiteral(
        "SELECT observacion, tipo_cliente, usuario, clave, ch, estatus, fecha_ingreso, "
        "id_usuario, id_cliente FROM clientes WHERE cliente = 'Dario Paz'"));
    ASSERT_EQ(r.filas.size(), 1u);
    const auto &f = r.filas.front();
    EXPECT_EQ(f[0].aTexto(), QString());
    EXPECT_EQ(f[1].aEntero(), 1);
    // The code the Winners window finds it by.
    EXPECT_EQ(f[2].aTexto(), QStringLiteral("C%1").arg(f[8].aEntero()));
    EXPECT_EQ(codigo, f[2].aTexto());
    EXPECT_EQ(f[3].aTexto(), QString());
    EXPECT_EQ(f[4].aTexto(), QLatin1String("CH1"));
    EXPECT_EQ(f[5].aTexto(), QLatin1String("1"));
    EXPECT_EQ(f[6].aTexto(), QLatin1String("2026-12-16"));
    EXPECT_EQ(f[7].aEntero(), 8);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM clientes")), 5);
}

// The balance test: client type x balance x kind -> stored or refused.
struct CasoSaldo
{
    const char *nombre;
    int tipoCliente;
    std::optional<int> saldo; // no value: no movement yet
    int tipo;
    int monto;
    bool guardado;
};

class ClientesSaldo : public ClientesPrueba, public ::testing::WithParamInterface<CasoSaldo>
{};

TEST_P(ClientesSaldo, PlaysNeedTheBalanceUnlessTheClientIsOfTypeOne)
{
    const CasoSaldo &c = GetParam();
    const qint64 id = cliente(QStringLiteral("Cliente"), QStringLiteral("CH1"), 7,
                              c.tipoCliente);
    if (c.saldo)
        movimiento(id, Decimal(*c.saldo));
    const Decimal antes = saldo(id);

    Movimiento m;
    m.idCliente = id;
    m.tipo = c.tipo;
    m.monto = Decimal(c.monto);
    m.fecha = QDate(2026, 12, 10);
    m.hora = QTime(9, 30, 15);
    m.motivo = QStringLiteral("motivo");
    m.grupo = QStringLiteral("CH2");
    m.idUsuario = 7;
    m.ipPublica = QStringLiteral("200.44.1.9");
    m.mac = QStringLiteral("AA:BB:CC:DD:EE:FF");
    const ResultadoMovimiento r = admin::registrarMovimiento(*cn, m);

    EXPECT_EQ(r.saldo, antes);
    if (!c.guardado) {
        EXPECT_EQ(r.estado, ResultadoMovimiento::Estado::SaldoInsuficiente);
        EXPECT_EQ(saldo(id), antes);
        return;
    }
    ASSERT_EQ(r.estado, ResultadoMovimiento::Estado::Guardado);
    const Decimal firmado = admin::esCredito(c.tipo) ? Decimal(c.monto) : -Decimal(c.monto);
    EXPECT_EQ(saldo(id), antes + firmado);
    const odbc::Resultado f = cn->consultar(
        QStringLiteral("SELECT * FROM jugadas_clientes WHERE id_jugadas = ?"), {r.idJugadas});
    ASSERT_EQ(f.filas.size(), 1u);
    const QStringList valores = [&] {
        QStringList v;
        for (size_t k = 1; k < f.filas.front().size(); ++k)
            v << f.filas.front()[k].aTexto();
        return v;
    }();
    EXPECT_EQ(valores.mid(1),
              (QStringList{"Bs ", QString::number(c.tipo), "2026-12-10", "09:30:15", "motivo",
                           QString::number(id), "CH2", "0", "0", "7", "200.44.1.9",
                           "AA:BB:CC:DD:EE:FF"}));
    EXPECT_EQ(f.filas.front()[1].aDecimal(), firmado);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, ClientesSaldo,
    ::testing::Values(
        CasoSaldo{"prepaid_short", 2, 150, 8, 200, false},
        CasoSaldo{"prepaid_exact", 2, 200, 8, 200, true},
        CasoSaldo{"prepaid_without_movements", 2, std::nullopt, 10, 1, false},
        CasoSaldo{"ordinary_short", 0, 100, 7, 101, false},
        CasoSaldo{"type_one_overdraws", 1, 150, 8, 200, true},
        CasoSaldo{"type_one_first_movement", 1, std::nullopt, 7, 200, true},
        CasoSaldo{"prize_beyond_balance", 2, 150, 17, 500, true},
        CasoSaldo{"fund_without_movements", 0, std::nullopt, 18, 500, true},
        CasoSaldo{"credit_then_negative_balance", 2, -50, 18, 20, true}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(ClientesPrueba, PublicAddressIsKeptOnlyWhenValid)
{
    const std::vector<std::pair<QString, QString>> casos{
        {"200.44.1.9", "200.44.1.9"},
        {"255.255.255.255", "255.255.255.255"},
        {"", ""},
        {"256.1.1.1", ""},
        {"1.2.3", ""},
        {"0000001.2.3.4", ""},          // a valid-looking address longer than 15 characters
        {"<html>error</html>", ""},
    };
    for (const auto &[entrada, esperado] : casos)
        EXPECT_EQ(admin::direccionPublica(entrada), esperado) << entrada.toStdString();
}

TEST_F(ClientesPrueba, ConcurrentPlaysNeverOverdrawAnAccount)
{
    const qint64 id = cliente(QStringLiteral("Cliente"), QStringLiteral("CH1"), 7, 2);
    movimiento(id, Decimal(300));
    constexpr int Ventanas = 8;
    std::vector<odbc::ConexionPtr> conexiones;
    for (int i = 0; i < Ventanas; ++i)
        conexiones.push_back(otraConexion());
    std::vector<int> guardados(Ventanas, 0);
    std::barrier salida(Ventanas);
    std::vector<std::thread> hilos;
    for (int i = 0; i < Ventanas; ++i) {
        hilos.emplace_back([&, i] {
            Movimiento m;
            m.idCliente = id;
            m.tipo = 8;
            m.monto = Decimal(100);
            m.fecha = QDate(2026, 12, 10);
            m.hora = QTime(10, 0);
            m.grupo = QStringLiteral("CH1");
            m.idUsuario = 7;
            salida.arrive_and_wait();
            guardados[i] = admin::registrarMovimiento(*conexiones[i], m).estado
                           == ResultadoMovimiento::Estado::Guardado;
        });
    }
    for (auto &h : hilos)
        h.join();
    EXPECT_EQ(std::accumulate(guardados.begin(), guardados.end(), 0), 3);
    EXPECT_EQ(saldo(id), Decimal(0));
}

TEST(ReciboCliente, RawReceiptBytes)
{
    const admin::Recibo r{QStringLiteral("Centro Uno"), QDate(2026, 12, 9), QTime(8, 5, 7),
                          QStringLiteral("Premio"), Decimal(1500)};
    const QByteArray fin("\x1b\x19\r\n");
    EXPECT_EQ(admin::reciboCrudo(r).datos(),
              fin + "    REGISTRO DE JUGADA" + fin + fin + "CH:Centro Uno" + fin
                  + "F: 09-12-2026H: 08:05:07" + fin + "JUEGO: Premio" + fin
                  + "MONTO JUGADO: Bs 1.500,00\r\n" + fin + "\x1b" "d\x01\r\n"
                  + "\x1bm\r\n");
}

class ClientesHistorial : public ClientesPrueba
{
protected:
    void SetUp() override
    {
        ClientesPrueba::SetUp();
        cargar(QStringLiteral("bd_reportes.sql"));
        cn->ejecutar(QStringLiteral("INSERT INTO bancos VALUES (3, 'Banco del Caribe')"));
        id = cliente(QStringLiteral("Cliente con un nombre muy largo de verdad"),
                     QStringLiteral("CH1"), 7);
        otro = cliente(QStringLiteral("Otro"), QStringLiteral("CH1"), 7);
        movimiento(id, Decimal(500), 17, QDate(2026, 12, 3));
        movimiento(id, Decimal(-200), 8, QDate(2026, 12, 1));
        movimiento(id, Decimal(50), 6, QDate(2026, 12, 2), 3);
        movimiento(id, Decimal(-10), 7, QDate(2026, 11, 30));
        movimiento(otro, Decimal(99), 18, QDate(2026, 12, 2));
    }
    qint64 id = 0;
    qint64 otro = 0;
};

TEST_F(ClientesHistorial, ListLeavesOutKindSixAndKeepsThePeriod)
{
    const odbc::Resultado r = admin::historial(*cn, id, QDate(2026, 12, 1), QDate(2026, 12, 3));
    QStringList cabeceras;
    for (const auto &c : r.columnas)
        cabeceras << c.nombre;
    EXPECT_EQ(cabeceras, (QStringList{"ID", "MONTO", "MOTIVO", "OPER", "CLIENTE", "TIPO",
                                      "NUMERO", "USUARIO"}));
    QStringList filas;
    for (const auto &f : r.filas)
        filas << f[1].aDecimal().aTexto() + QLatin1Char(' ') + f[5].aTexto() + QLatin1Char(' ')
                     + f[7].aTexto();
    EXPECT_EQ(filas, (QStringList{"500 Premio Taquilla Uno", "-200 Ganadores Taquilla Uno"}));

    EXPECT_EQ(admin::historial(*cn, id, QDate(2026, 12, 1), QDate(2026, 12, 1)).filas.size(), 1u);
    EXPECT_TRUE(admin::historial(*cn, id, QDate(2026, 12, 3), QDate(2026, 12, 1)).filas.empty());
}

TEST_F(ClientesHistorial, ReportStagesEveryMovementWithBankZeroOrderedByDate)
{
    cn->ejecutar(QStringLiteral("INSERT INTO rpt_jugadas_clientes (monto) VALUES (1)"));
    EXPECT_EQ(admin::prepararReporte(*cn, *cn, id, QDate(2026, 12, 1), QDate(2026, 12, 3)), 3);
    const odbc::Resultado r = cn->consultar(QStringLiteral(
        "SELECT monto, monto_tipo, tipo_operacion, fecha, hora, cliente, banco, nu_operacion, "
        "motivo FROM rpt_jugadas_clientes ORDER BY id_jugadas"));
    QStringList filas;
    for (const auto &f : r.filas) {
        QStringList v;
        for (const auto &c : f)
            v << c.aTexto();
        filas << v.join(QLatin1Char('|'));
    }
    const QString nombre = QStringLiteral("Cliente con un nombre muy");
    EXPECT_EQ(filas, (QStringList{
                         "-200|Bs |Ganadores|2026-12-01|10:00:00|" + nombre + "||0|",
                         "50|Bs |Interno|2026-12-02|10:00:00|" + nombre + "|Banco del Caribe|0|",
                         "500|Bs |Premio|2026-12-03|10:00:00|" + nombre + "||0|"}));

    // An empty period empties the staging table.
    EXPECT_EQ(admin::prepararReporte(*cn, *cn, id, QDate(2026, 12, 3), QDate(2026, 12, 1)), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM rpt_jugadas_clientes")), 0);
}
