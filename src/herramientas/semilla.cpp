// hipico-semilla: fills a new, empty central database with what a first look around needs:
// the configuration row for today, one racecourse with today's race card, one centre with its
// quota rows (it may cancel tickets and its windows list ticket codes), the first
// administrator and a ticket-window user, each with a generated password printed once here and
// stored only as a hash. It also creates this PC's local report database. It reads the
// connection settings from the program's settings file and does nothing when the database
// already has users.
#include "core/bd_local.h"
#include "core/claves.h"
#include "core/sesion.h"
#include "plataforma/odbc/conexion.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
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

void sembrar(odbc::Conexion &cn, const std::vector<Cuenta> &cuentas)
{
    const QDate hoy = QDate::currentDate();
    cn.ejecutar(QStringLiteral("INSERT INTO hipodromos (hipodromo, estatus) VALUES (?, 1)"),
                {QStringLiteral("Las Palmeras")});
    const qint64 hipodromo = cn.ultimoId();

    cn.ejecutar(QStringLiteral(
                    "INSERT INTO configuracion (fecha, carrera, id_hipodromo, venta_ganadores, "
                    "venta_tf, venta_macuare, venta_remate, valor_ganador, cab_max, modoventa, "
                    "apuesta_max_win, cupo_winxjugador, cupovip, empresa, rif, permitir_tf, "
                    "permitir_mc, version) "
                    "VALUES (?, 1, ?, 1, 1, 1, 1, ?, 14, 0, ?, ?, ?, ?, ?, 1, 1, 40004)"),
                {hoy, hipodromo, Decimal(1), Decimal(1000), Decimal(1000), Decimal(5000),
                 QStringLiteral("Sistema Hípico"), QStringLiteral("J-00000000-0")});

    const QString grupo = QStringLiteral("PRI");
    cn.ejecutar(QStringLiteral("INSERT INTO subgrupos (subgrupo, nombre) VALUES (?, ?)"),
                {grupo, QStringLiteral("Grupo Principal")});
    cn.ejecutar(QStringLiteral(
                    "INSERT INTO grupos (grupo, ch, subgrupo, fecha_ingreso, ganadores, tablafija, "
                    "macuare, duracionboletos, name_empresa, anular_boleto_win, verboletostaq) "
                    "VALUES (?, ?, ?, ?, 1, 1, 1, 3, ?, 1, 1)"),
                {grupo, QStringLiteral("Centro Principal"), grupo, hoy,
                 QStringLiteral("Centro Principal")});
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

    // Today's card: four races of eight horses.
    static const char *const nombres[] = {
        "Lluvia de Oro", "Gran Cacique", "Pura Sangre", "Brisa Llanera", "Relámpago",
        "Doña Bárbara", "Sol de Mayo", "Trueno Azul", "Canaima", "Estrella Fugaz",
        "Don Simón", "Guaraní", "Perla Negra", "Tepuy", "Caribe", "Catatumbo"};
    for (int carrera = 1; carrera <= 4; ++carrera) {
        for (int caballo = 1; caballo <= 8; ++caballo) {
            const char *nombre = nombres[(carrera * 5 + caballo) % 16];
            cn.ejecutar(QStringLiteral(
                            "INSERT INTO carreras (fecha, carrera, nu_caballo, caballo, "
                            "id_hipodromo, apuesta_max_win, apuesta_max_tf, valor_tf, venta, "
                            "venta_tf, venta_rm, venta_mc) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, 1, "
                            "1, 1)"),
                        {hoy, carrera, caballo, QString::fromUtf8(nombre), hipodromo,
                         Decimal(1000), Decimal(100), Decimal(10)});
        }
    }

    for (const Cuenta &c : cuentas) {
        cn.ejecutar(QStringLiteral("INSERT INTO usuarios (usuario, clave, estatus, grupo, "
                                   "nombre, nivel) VALUES (?, ?, 'Activo', ?, ?, ?)"),
                    {QString::fromLatin1(c.usuario), claves::hash(c.clave), grupo,
                     QString::fromUtf8(c.nombre), QString::fromLatin1(c.nivel)});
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
            {"taquilla1", "Taquilla 1", "Taquilla", claveAleatoria(12)},
        };
        odbc::enTransaccion(*cn, [&] { sembrar(*cn, cuentas); });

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
        return 0;
    } catch (const std::exception &e) {
        errores << "hipico-semilla: " << e.what() << "\n";
        return 1;
    }
}
