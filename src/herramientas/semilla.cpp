// hipico-semilla: fills a new, empty central database with what a whole working day with the
// four bet kinds needs: the configuration row for today (every sale open, Tabla Fija and
// Macuare limits, the Tabla Fija boards' title), one racecourse with today's race card of
// seven races, as many as the centre's Macuare legs (Ganadores and Tabla Fija limits and
// prices per horse; a winning Tabla Fija table pays what the boards advertise: the sum of a
// race's prices), one centre with its quota rows, its Macuare limits, the two-table auction
// board and a dividend rule set that pays every result, a dead heat too (it may cancel
// tickets and its windows list ticket codes), and seven users, one per role of the day, each
// with a generated password printed once here and stored only as a hash. The installation's
// access codes that are not set yet (day cycle, master cancellation codes) get generated
// ones, printed once and stored as hashes in the settings file. It also creates this PC's
// local report database. It reads the connection settings from the program's settings file
// and does nothing when the database already has users.
#include "core/bd_local.h"
#include "core/claves.h"
#include "core/codigo_maestro.h"
#include "core/reglas_dividendo.h"
#include "core/sesion.h"
#include "plataforma/odbc/conexion.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
#include <iterator>
#include <vector>

namespace {

QString claveAleatoria(int largo)
{
    static const char alfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < largo; ++i)
        s += QLatin1Char(alfabeto[QRandomGenerator::system()->bounded(int(sizeof alfabeto) - 1)]);
    return s;
}

struct Cuenta
{
    const char *usuario;
    const char *nombre;
    const char *nivel;
    QString clave; // generated, shown once
};

// Today's card, and the price of a Tabla Fija table on each horse: the boards show the sum of
// a race's prices as the prize of a winning table, and a winning table is paid
// `valortablafija`, so that is the same sum.
const int kCarreras = 7;
const int kCaballos = 8;
const Decimal kPrecioTabla(10);

void sembrar(odbc::Conexion &cn, const std::vector<Cuenta> &cuentas)
{
    const QDate hoy = QDate::currentDate();
    cn.ejecutar(QStringLiteral("INSERT INTO hipodromos (hipodromo, estatus) VALUES (?, 1)"),
                {QStringLiteral("Las Palmeras")});
    const qint64 hipodromo = cn.ultimoId();

    // `servidor` 1: the general settings (the operating date among them) may be saved from
    // this installation's configuration screen. `admin_cupo` 1: the Winners limits hold (each
    // horse's, or the centre's quotas with "Cupo Individual por CH"); no screen sets it.
    cn.ejecutar(QStringLiteral(
                    "INSERT INTO configuracion (fecha, carrera, id_hipodromo, venta_ganadores, "
                    "venta_tf, venta_macuare, venta_remate, valor_ganador, cab_max, modoventa, "
                    "apuesta_max_win, cupo_winxjugador, cupovip, empresa, rif, permitir_tf, "
                    "permitir_mc, version, apuesta_max_tf, cupo_tf_opcion, valortablafija, "
                    "mostrartf, pantalla_tf, juego, servidor, admin_cupo) "
                    "VALUES (?, 1, ?, 1, 1, 1, 1, ?, 14, 0, ?, ?, ?, ?, ?, 1, 1, 40004, ?, 0, ?, "
                    "1, 1, 1, '1', 1)"),
                {hoy, hipodromo, Decimal(1), Decimal(1000), Decimal(1000), Decimal(5000),
                 QStringLiteral("Sistema Hípico"), QStringLiteral("J-00000000-0"), Decimal(100),
                 kPrecioTabla * Decimal(kCaballos)});

    const QString grupo = QStringLiteral("PRI");
    cn.ejecutar(QStringLiteral("INSERT INTO subgrupos (subgrupo, nombre) VALUES (?, ?)"),
                {grupo, QStringLiteral("Grupo Principal")});
    cn.ejecutar(QStringLiteral(
                    "INSERT INTO grupos (grupo, ch, subgrupo, fecha_ingreso, ganadores, tablafija, "
                    "macuare, duracionboletos, name_empresa, anular_boleto_win, verboletostaq, "
                    "subastas, veces_mc, apuesta_max_mc, cupo_mc) "
                    "VALUES (?, ?, ?, ?, 1, 1, 1, 3, ?, 1, 1, 2, 100, ?, ?)"),
                {grupo, QStringLiteral("Centro Principal"), grupo, hoy,
                 QStringLiteral("Centro Principal"), Decimal(500), Decimal(100000)});
    // The centre pays the official dividend plus a little, by bands; the top band's upper
    // limit is the ceiling of every dividend. A dead heat pays each winner its own official
    // dividend plus a little too ("General").
    dividendos::ReglasDividendo reglas;
    const char *const bandas[][3] = {{"1", "5", "0.5"},
                                     {"5.01", "20", "1"},
                                     {"20.01", "50", "2"},
                                     {"50.01", "100", "3"},
                                     {"100.01", "1000", "3"}};
    for (size_t i = 0; i < std::size(bandas); ++i) {
        reglas.rango[2 * i] = *Decimal::desdeTexto(QLatin1String(bandas[i][0]));
        reglas.rango[2 * i + 1] = *Decimal::desdeTexto(QLatin1String(bandas[i][1]));
        reglas.valor_r[i] = *Decimal::desdeTexto(QLatin1String(bandas[i][2]));
        if (i < reglas.opciondiv.size())
            reglas.opciondiv[i] = 1;
    }
    reglas.rangos = int(std::size(bandas));
    reglas.empatemin = 2;
    reglas.empate = *Decimal::desdeTexto(QStringLiteral("0.5"));
    dividendos::guardarEnCentro(cn, QStringLiteral("Centro Principal"), reglas);
    QString cupos;
    odbc::Parametros valores{grupo};
    for (int i = 1; i <= 16; ++i) {
        cupos += QStringLiteral(", cab%1").arg(i);
        valores.push_back(Decimal(10000));
    }
    cn.ejecutar(QStringLiteral("INSERT INTO venta_cupo_ganadores (ch%1) VALUES (?%2)")
                    .arg(cupos, QStringLiteral(", ?").repeated(16)),
                valores);
    valores = {grupo};
    for (int i = 1; i <= 16; ++i)
        valores.push_back(Decimal(i <= 14 ? 2000 : 0));
    cn.ejecutar(QStringLiteral("INSERT INTO venta_cupo_tf (ch, carrera%1) VALUES (?, 1%2)")
                    .arg(cupos, QStringLiteral(", ?").repeated(16)),
                valores);

    // Today's card: one race for each of the centre's seven Macuare legs (`mc6` 0).
    static const char *const nombres[] = {
        "Lluvia de Oro", "Gran Cacique", "Pura Sangre", "Brisa Llanera", "Relámpago",
        "Doña Bárbara", "Sol de Mayo", "Trueno Azul", "Canaima", "Estrella Fugaz",
        "Don Simón", "Guaraní", "Perla Negra", "Tepuy", "Caribe", "Catatumbo"};
    for (int carrera = 1; carrera <= kCarreras; ++carrera) {
        for (int caballo = 1; caballo <= kCaballos; ++caballo) {
            const char *nombre = nombres[(carrera * 5 + caballo) % 16];
            cn.ejecutar(QStringLiteral(
                            "INSERT INTO carreras (fecha, carrera, nu_caballo, caballo, "
                            "id_hipodromo, apuesta_max_win, apuesta_max_tf, valor_tf, venta, "
                            "venta_tf, venta_rm, venta_mc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 1, "
                            "1, 1)"),
                        {hoy, carrera, caballo, QString::fromUtf8(nombre), hipodromo,
                         Decimal(1000), Decimal(100), kPrecioTabla});
        }
    }

    // The one row of the Macuare legs' arrivals, which the settlement updates.
    cn.ejecutar(QStringLiteral("INSERT INTO caballos_ganadores (id) VALUES (1)"));

    for (const Cuenta &c : cuentas) {
        // A valid last-login date, as the users screen gives a new user: today.
        cn.ejecutar(QStringLiteral("INSERT INTO usuarios (usuario, clave, estatus, grupo, "
                                   "nombre, nivel, fecha_ingreso) "
                                   "VALUES (?, ?, 'Activo', ?, ?, ?, ?)"),
                    {QString::fromLatin1(c.usuario), claves::hash(c.clave), grupo,
                     QString::fromUtf8(c.nombre), QString::fromLatin1(c.nivel), hoy});
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The program's name: the same settings file as the program.
    QCoreApplication::setApplicationName(QStringLiteral("hipico"));
    QTextStream salida(stdout);
    QTextStream errores(stderr);

    try {
        auto cn = std::make_shared<odbc::Conexion>();
        cn->abrir(Sesion::cadenaServidor());
        if (cn->escalar(QStringLiteral("SELECT COUNT(*) FROM usuarios")).aEntero() > 0) {
            salida << "La base de datos ya tiene usuarios; no se agrega nada.\n";
            return 0;
        }
        const std::vector<Cuenta> cuentas = {
            {"admin", "Administrador", "Administrador", claveAleatoria(12)},
            {"gerente1", "Gerente 1", "Gerente", claveAleatoria(12)},
            {"socio1", "Socio 1", "Socio", claveAleatoria(12)},
            {"admintf1", "Administrador Tabla Fija 1", "AdminTF", claveAleatoria(12)},
            {"taquilla1", "Taquilla 1", "Taquilla", claveAleatoria(12)},
            {"tablafija1", "Tabla Fija 1", "TablaFija", claveAleatoria(12)},
            {"subasta1", "Subastador 1", "Remate", claveAleatoria(12)},
        };
        odbc::enTransaccion(*cn, [&] { sembrar(*cn, cuentas); });

        // The access codes the day needs, where the installation has none yet.
        const struct
        {
            const char *ajuste;
            const char *uso;
        } codigos[] = {
            {"seguridad/codigo_dia", "Crear Dia y Borrar Ventas del dia"},
            {"seguridad/codigo_guardar_ventas", "Guardar Ventas"},
            {"seguridad/codigo_maestro", "anulación con código maestro"},
            {"seguridad/codigo_maestro2", "anulación por código (administración de carreras)"},
        };
        QStringList codigosNuevos;
        for (const auto &c : codigos) {
            const QString ajuste = QLatin1String(c.ajuste);
            if (codigo_maestro::fijadoEn(ajuste))
                continue;
            const QString codigo = claveAleatoria(8);
            codigo_maestro::fijarEn(ajuste, codigo);
            codigosNuevos << QStringLiteral("  %1: código %2").arg(QString::fromUtf8(c.uso),
                                                                   codigo);
        }

        try {
            bd_local::Crear_BDLocal();
        } catch (const std::exception &e) {
            errores << "No se pudo crear la base de datos local de reportes: " << e.what()
                    << "\n";
        }

        salida << "Usuarios creados. Anote las claves: no se mostrarán otra vez.\n";
        for (const Cuenta &c : cuentas)
            salida << "  " << c.nivel << ": usuario " << c.usuario << ", clave " << c.clave
                   << "\n";
        if (!codigosNuevos.isEmpty()) {
            salida << "Códigos de acceso (se cambian con hipico-codigos):\n"
                   << codigosNuevos.join(u'\n') << "\n";
        }
        return 0;
    } catch (const std::exception &e) {
        errores << "hipico-semilla: " << e.what() << "\n";
        return 1;
    }
}
