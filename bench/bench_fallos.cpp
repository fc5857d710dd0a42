// A fault run of the ticket path: windows selling, paying and cancelling on their own
// connections while the private server is killed and started again several times. Afterwards
// every operation a window acknowledged is checked against the database, and the day's
// invariants with it (limits, each ticket paid once, no half-written ticket).
//   build/bench/bench_fallos [--ventanas=16] [--cortes=5] [--segundos=4]
// Prints the counts and the checks; exits 1 when a check fails. Figures in bench/README.md.
#include "servidor_bench.h"

#include "core/sesion.h"
#include "taquilla/anulacion.h"
#include "taquilla/cobro.h"
#include "taquilla/llaves.h"
#include "taquilla/operaciones.h"
#include "ganadores/venta.h"
#include "plataforma/ajustes.h"
#include "plataforma/odbc/desenlace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const QDate Hoy(2026, 12, 16);
const int Centros = 4;
const int CarreraEnVenta = 3;
const int CarreraCorrida = 2;
const int Caballos = 14;
const Decimal Limite(300); // per horse and centre, in units
const Decimal Dividendo = *Decimal::desdeTexto(QStringLiteral("3.5"));
const int PremiosPorVentana = 60;
const int PlazoVerificacionMs = 30000;

int g_ventanas = 16;
int g_cortes = 5;
int g_segundos = 4;

const bench::Servidor &servidor()
{
    static const bench::Servidor s(QStringLiteral("fallos-bd"), QStringLiteral("fallos"));
    return s;
}

QString taquilla(int v)
{
    return QStringLiteral("T%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString centro(int c)
{
    return QStringLiteral("C%1").arg(c + 1);
}

// What the windows acknowledged, and how often they could not tell.
struct Cuenta
{
    std::mutex m;
    std::vector<std::pair<qint64, QString>> ventas;   // numero, code
    std::vector<QString> pagos;                       // marks
    std::vector<std::pair<QString, QString>> anuladas; // code, mark
    std::atomic<int> intentos{0};
    std::atomic<int> fallidas{0};     // refused or failed, nothing recorded
    std::atomic<int> desconocidas{0}; // outcome never found out
    std::atomic<int> averiguadas{0};  // lost answers found out
};

void sembrar()
{
    servidor().arrancar();
    {
        auto cn = servidor().conectar(QString());
        cn->ejecutar(QStringLiteral("DROP DATABASE IF EXISTS fallos"));
        cn->ejecutar(QStringLiteral("CREATE DATABASE fallos CHARACTER SET utf8mb4"));
    }
    auto cn = servidor().conectar();
    QFile ddl(QStringLiteral(HIPICO_FUENTES_DIR "/sql/central.sql"));
    ddl.open(QIODevice::ReadOnly);
    cn->ejecutarScript(QString::fromUtf8(ddl.readAll()));
    cn->ejecutar(QStringLiteral(
                     "INSERT INTO configuracion (fecha, carrera, id_hipodromo, venta_ganadores, "
                     "valor_ganador, cab_max, cupo_winxjugador, cupovip, opcioncupowin, "
                     "admin_cupo, tipo_de_cupo, pedirclave, inicialboleto, funtdolar, modoventa) "
                     "VALUES (?, ?, 1, 1, 5, 16, 1000, 2000, 0, 1, 0, 0, 0, 1, 0)"),
                 {Hoy, CarreraCorrida});
    for (int c = 0; c < Centros; ++c)
        cn->ejecutar(QStringLiteral("INSERT INTO grupos (grupo, ch, ganadores, duracionboletos) "
                                    "VALUES (?, ?, 1, 3)"),
                     {centro(c), QStringLiteral("Centro %1").arg(c + 1)});
    cn->ejecutar(QStringLiteral("INSERT INTO hipodromos (id_hipodromo, hipodromo, estatus) "
                                "VALUES (1, 'Hipodromo', 1)"));
    for (int carrera : {CarreraCorrida, CarreraEnVenta})
        cn->ejecutar(QStringLiteral("INSERT INTO carreras (fecha, carrera, nu_caballo, caballo, "
                                    "id_hipodromo, apuesta_max_win, venta) "
                                    "SELECT ?, ?, seq, CONCAT('Caballo ', seq), 1, ?, 1 "
                                    "FROM seq_1_to_%1")
                         .arg(Caballos),
                     {Hoy, carrera, Limite});

    // The winners the windows pay: sold on the race already run, then marked as race
    // processing does.
    for (int v = 0; v < g_ventanas; ++v) {
        ganadores::ContextoVenta ctx;
        ctx.usuario = taquilla(v);
        ctx.grupo = centro(v % Centros);
        ganadores::VentaGanadores venta(cn, ctx);
        ganadores::Jugada j;
        j.monto = QStringLiteral("1");
        j.caballo = QStringLiteral("1");
        j.hipodromo = 1;
        for (int i = 0; i < PremiosPorVentana; ++i) {
            if (venta.vender(j).tipo != ganadores::ResultadoVenta::Tipo::Vendido)
                qFatal("no se pudo sembrar un premio");
        }
    }
    for (int c = 0; c < Centros; ++c)
        cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 1, "
                                    "cobrado = ganadores * ?, llave3 = ?, llave6 = ? "
                                    "WHERE carrera = ? AND grupo = ?"),
                     {Dividendo, taquilla::llaveDividendo(Dividendo),
                      taquilla::llaveCarrera(CarreraCorrida, centro(c)), CarreraCorrida,
                      centro(c)});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = ?"), {CarreraEnVenta});
}

void matarServidor()
{
    const qint64 pid = servidor().leer(QStringLiteral("mysqld.pid")).toLongLong();
    if (pid > 0) {
        ::kill(pid_t(pid), SIGKILL);
        for (int i = 0; i < 200 && ::kill(pid_t(pid), 0) == 0; ++i)
            QThread::msleep(50);
    }
    QThread::msleep(300);
    servidor().arrancar();
}

// One window: sells, pays its winners and cancels some of its sales, until told to stop.
void ventana(int v, const std::atomic<bool> &fin, Cuenta &cuenta)
{
    auto cn = std::make_shared<odbc::Conexion>();
    try {
        cn->abrir(Sesion::cadenaServidor());
    } catch (const odbc::ErrorBD &) {
    }
    ganadores::ContextoVenta ctx;
    ctx.usuario = taquilla(v);
    ctx.grupo = centro(v % Centros);
    ganadores::VentaGanadores venta(cn, ctx);
    taquilla::CobroGanadores cobro(*cn, {ctx.usuario, ctx.grupo, 3});
    QRandomGenerator azar(quint32(v + 1));
    std::vector<QString> premios;
    for (const auto &f : cn->abierta() ? cn->consultar(
                                             QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                                            "WHERE ch = ? AND estatus = 1"),
                                             {ctx.usuario})
                                             .filas
                                       : std::vector<std::vector<odbc::Valor>>{})
        premios.push_back(f[0].aTexto());
    std::vector<QString> propias;

    // The outcome of a lost answer, asked until the server answers.
    auto averiguar = [&](const std::function<bool(odbc::Conexion &)> &hecho) {
        const odbc::Desenlace d = odbc::averiguar(*cn, hecho, PlazoVerificacionMs);
        if (d == odbc::Desenlace::Desconocido)
            ++cuenta.desconocidas;
        else
            ++cuenta.averiguadas;
        return d == odbc::Desenlace::Hecho;
    };

    while (!fin) {
        ++cuenta.intentos;
        const quint32 que = azar.bounded(10);
        if (que < 6 || (que < 8 && premios.empty()) || (que >= 8 && propias.empty())) {
            ganadores::Jugada j;
            j.monto = QString::number(1 + azar.bounded(3));
            j.caballo = QString::number(1 + azar.bounded(Caballos));
            j.hipodromo = 1;
            ganadores::ResultadoVenta r = venta.vender(j);
            if (r.tipo == ganadores::ResultadoVenta::Tipo::Fallo && r.incierto
                && averiguar([&](odbc::Conexion &) {
                       return venta.confirmado(r.boleto.numero, r.boleto.codigo);
                   }))
                r.tipo = ganadores::ResultadoVenta::Tipo::Vendido;
            if (r.tipo == ganadores::ResultadoVenta::Tipo::Vendido) {
                propias.push_back(r.boleto.codigo);
                std::lock_guard l(cuenta.m);
                cuenta.ventas.emplace_back(r.boleto.numero, r.boleto.codigo);
            } else {
                ++cuenta.fallidas;
            }
        } else if (que < 8) {
            const QString codigo = premios.back();
            const QString marca = taquilla::nuevaMarca();
            bool pagado = false;
            try {
                const taquilla::ConsultaCobro c = cobro.consultar(codigo);
                if (c.pagable())
                    pagado = cobro.pagar(*c.boleto, c.fechaOperacion, marca)
                             == taquilla::ResultadoPago::Pagado;
                if (c.resultado == taquilla::ConsultaCobro::Resultado::YaPagado)
                    premios.pop_back(); // paid by this window in an earlier unknown outcome
            } catch (const odbc::ErrorBD &e) {
                pagado = e.esRespuestaPerdida() && averiguar([&](odbc::Conexion &c) {
                             return taquilla::operacionRegistrada(c, marca);
                         });
            }
            if (pagado) {
                premios.pop_back();
                std::lock_guard l(cuenta.m);
                cuenta.pagos.push_back(marca);
            } else {
                ++cuenta.fallidas;
            }
        } else {
            const QString codigo = propias.back();
            const QString marca = taquilla::nuevaMarca();
            bool anulado = false;
            try {
                anulado = taquilla::Anular_Boleto(*cn, ctx.usuario, codigo,
                                                   QStringLiteral("prueba de fallos"), marca)
                              .resultado
                          == taquilla::Anulacion::Resultado::Anulado;
                if (!anulado)
                    propias.pop_back();
            } catch (const odbc::ErrorBD &e) {
                anulado = e.esRespuestaPerdida() && averiguar([&](odbc::Conexion &c) {
                              return taquilla::operacionRegistrada(c, marca);
                          });
            }
            if (anulado) {
                propias.pop_back();
                std::lock_guard l(cuenta.m);
                cuenta.anuladas.emplace_back(codigo, marca);
            } else {
                ++cuenta.fallidas;
            }
        }
    }
}

int comprobar(const Cuenta &cuenta)
{
    auto cn = servidor().conectar();
    int malos = 0;
    auto falla = [&](const QString &que) {
        ++malos;
        std::fprintf(stderr, "FALLA: %s\n", qPrintable(que));
    };
    QSet<QString> anuladas;
    for (const auto &a : cuenta.anuladas) {
        anuladas.insert(a.first);
        if (cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE nu_boleto = ?"),
                        {a.first})
                .aEntero()
            != 0)
            falla(QStringLiteral("anulado y presente: ") + a.first);
        if (!taquilla::operacionRegistrada(*cn, a.second)
            || cn->escalar(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE nu_boleto = ?"),
                           {a.first})
                       .aEntero()
                   != 1)
            falla(QStringLiteral("anulación sin su registro: ") + a.first);
    }
    for (const auto &v : cuenta.ventas) {
        if (anuladas.contains(v.second))
            continue;
        if (cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal WHERE numero = ?"),
                        {v.first})
                .aTexto()
            != v.second)
            falla(QStringLiteral("venta confirmada perdida: ") + v.second);
    }
    for (const QString &m : cuenta.pagos) {
        const auto r = cn->consultar(QStringLiteral(
                                         "SELECT h.estatus FROM operaciones_boletos o "
                                         "JOIN ma_principal h ON h.numero = o.id_boleto "
                                         "WHERE o.marca = ?"),
                                     {m});
        if (r.filas.empty() || r.filas[0][0].aEntero() != 2)
            falla(QStringLiteral("pago confirmado perdido: ") + m);
    }
    const auto invariantes = cn->consultar(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM (SELECT nu_boleto FROM operaciones_boletos "
        "  WHERE operacion = 'COBRO' GROUP BY nu_boleto HAVING COUNT(*) > 1) d), "
        "(SELECT COUNT(*) FROM ma_principal WHERE estatus = 2 AND NOT EXISTS (SELECT 1 FROM "
        "  operaciones_boletos o WHERE o.id_boleto = ma_principal.numero)), "
        "(SELECT COUNT(*) FROM ma_principal WHERE nu_boleto = '' OR llave = '' "
        "  OR llave2 = '' OR llave5 = ''), "
        "(SELECT COUNT(*) FROM (SELECT grupo, caballo FROM ma_principal WHERE carrera = ? "
        "  GROUP BY grupo, caballo HAVING SUM(ganadores) > ?) l)"),
        {CarreraEnVenta, Limite});
    const auto &f = invariantes.filas[0];
    if (f[0].aEntero() != 0)
        falla(QStringLiteral("boletos pagados dos veces: %1").arg(f[0].aEntero()));
    if (f[1].aEntero() != 0)
        falla(QStringLiteral("boletos pagados sin su registro: %1").arg(f[1].aEntero()));
    if (f[2].aEntero() != 0)
        falla(QStringLiteral("boletos a medio escribir: %1").arg(f[2].aEntero()));
    if (f[3].aEntero() != 0)
        falla(QStringLiteral("límites pasados: %1").arg(f[3].aEntero()));
    return malos;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--ventanas=", 11) == 0)
            g_ventanas = std::max(1, std::atoi(argv[i] + 11));
        else if (std::strncmp(argv[i], "--cortes=", 9) == 0)
            g_cortes = std::max(0, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--segundos=", 11) == 0)
            g_segundos = std::max(1, std::atoi(argv[i] + 11));
    }
    QTemporaryDir dir;
    Ajustes::usarArchivo(dir.filePath(QStringLiteral("hipico.ini")));
    Ajustes &a = Ajustes::instancia();
    a.fijar(QStringLiteral("seguridad/clave_encriptacion"), QStringLiteral("Kx7#pQ2!mZ"));
    a.fijar(QStringLiteral("seguridad/sumando"), 23);

    sembrar();
    a.fijar(QStringLiteral("servidor/host"), QStringLiteral("127.0.0.1"));
    a.fijar(QStringLiteral("servidor/puerto"), servidor().leer(QStringLiteral("port")));
    a.fijar(QStringLiteral("servidor/usuario"), QStringLiteral("hipico_admin"));
    a.fijar(QStringLiteral("servidor/clave"), servidor().leer(QStringLiteral("admin.pass")));
    a.fijar(QStringLiteral("servidor/basedatos"), QStringLiteral("fallos"));

    Cuenta cuenta;
    std::atomic<bool> fin{false};
    std::vector<std::thread> hilos;
    QElapsedTimer reloj;
    reloj.start();
    for (int v = 0; v < g_ventanas; ++v)
        hilos.emplace_back(ventana, v, std::cref(fin), std::ref(cuenta));
    for (int k = 0; k < g_cortes; ++k) {
        QThread::sleep(unsigned(g_segundos));
        matarServidor();
    }
    QThread::sleep(unsigned(g_segundos));
    fin = true;
    for (std::thread &h : hilos)
        h.join();
    const double segundos = reloj.elapsed() / 1000.0;

    const int malos = comprobar(cuenta);
    std::printf("ventanas %d, servidor matado %d veces en %.1f s\n", g_ventanas, g_cortes,
                segundos);
    std::printf("operaciones intentadas %d: ventas confirmadas %zu, pagos confirmados %zu, "
                "anulaciones confirmadas %zu, rechazadas o fallidas %d\n",
                cuenta.intentos.load(), cuenta.ventas.size(), cuenta.pagos.size(),
                cuenta.anuladas.size(), cuenta.fallidas.load());
    std::printf("respuestas perdidas averiguadas %d, desenlaces desconocidos %d\n",
                cuenta.averiguadas.load(), cuenta.desconocidas.load());
    std::printf("comprobaciones fallidas: %d\n", malos);
    servidor().detener();
    return malos == 0 ? 0 : 1;
}
