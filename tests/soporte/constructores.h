#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <utility>
#include <vector>

// Test data of the central database in a few lines, with sensible defaults:
//
//     Constructores b(cn);
//     b.configuracion({.fecha = QDate(2026, 3, 14), .carrera = 2});
//     b.centro({.grupo = "CH1"});
//     b.usuario({.usuario = "taq1", .nivel = "Taquilla"});
//     b.carrera({.carrera = 2, .caballos = 6});
//     const qint64 numero = b.boleto({.carrera = 2, .caballo = 3, .ganadores = 2});
//
// Fields left empty take what the builder made last: the operating date of the configuration
// row (or 2026-03-14), the code of the last centre (or "CH1") and the login of the last user
// (or "taq1"). Columns without a field go in `otras`, by name: {{"mascara", 1}}.
namespace datos {

using Columnas = std::vector<std::pair<QString, odbc::Valor>>;

// The configuration row (the program never inserts it; the installation does).
struct Configuracion
{
    QDate fecha = QDate(2026, 3, 14);
    int carrera = 1;
    int id_hipodromo = 1;
    int venta_ganadores = 1;
    int venta_tf = 1;
    int venta_macuare = 1;
    int venta_remate = 1;
    Decimal valor_ganador = 1;
    int cab_max = 16;
    int modoventa = 0;
    Decimal apuesta_max_win = 1000;
    int inicialboleto = 0;
    int impresion_datos = 0;
    int permitir_tf = 1;
    int permitir_mc = 1;
    int version = 40004;
    Columnas otras{};
};

// A centre (`grupos`), with its two quota rows as the centres screen makes them.
struct Centro
{
    QString grupo = QStringLiteral("CH1");
    QString ch{}; // empty: "Centro " + grupo
    QString subgrupo = QStringLiteral("N/A");
    int ganadores = 1;
    int tablafija = 1;
    int macuare = 1;
    int duracionboletos = 3;
    int apuesta_maxwin = 1000;
    int mascara = 0;
    int subastas = 0;
    bool cupos = true; // venta_cupo_ganadores (16 x 10000) and venta_cupo_tf rows
    Columnas otras{};
};

struct Subgrupo
{
    QString subgrupo = QStringLiteral("SG1");
    QString nombre{}; // empty: "Grupo " + subgrupo
};

// A user, inserted as the users screen does (13 values); `clave` is stored as given.
struct Usuario
{
    QString usuario = QStringLiteral("taq1");
    QString clave = QStringLiteral("1234");
    QString estatus = QStringLiteral("Activo");
    QString grupo{};  // empty: the last centre
    QString nombre{};  // empty: the login
    QString nivel = QStringLiteral("Taquilla");
    QDate fecha_ingreso{}; // invalid: the operating date
    QString mac{};
    QString ip_pc{};
    QString version{};
};

struct Hipodromo
{
    QString hipodromo = QStringLiteral("Las Palmeras");
    int estatus = 1;
    int id_hipodromo = 0; // 0: generated
};

// One race of the card: one `carreras` row per horse, numbered from 1 in card order.
struct Carrera
{
    QDate fecha{}; // invalid: the operating date
    int carrera = 1;
    int id_hipodromo = 1;
    int caballos = 8; // used when `nombres` is empty ("Caballo 1", ...)
    QStringList nombres{};
    std::vector<int> retirados{}; // horse numbers withdrawn
    int venta = 1;
    int venta_tf = 1;
    int venta_rm = 1;
    int venta_mc = 1;
    Decimal apuesta_max_win = 1000;
    Decimal apuesta_max_tf = 100;
    Decimal valor_tf = 10;
    Columnas otras{}; // for every horse of the race
};

// A Ganadores ticket (`ma_principal`), inserted with its 19 values as the sale does.
struct Boleto
{
    int carrera = 1;
    int caballo = 1;
    Decimal ganadores = 1;
    QString ch{};    // empty: the last user
    QString grupo{}; // empty: the last user's centre
    QTime hora = QTime(12, 0);
    QDate fecha{}; // invalid: the operating date
    int estatus = 0;
    QString nu_boleto{}; // empty: "1" + month + day + numero, as a sale with prefix 1
    Decimal cobrado = 0;
    QDate fecha_cobro{}; // invalid: not paid (NULL)
    int id_cliente = 0;
    QString llave = QStringLiteral("0");
    QString llave2 = QStringLiteral("0");
    QString llave3 = QStringLiteral("0");
    QString llave4 = QStringLiteral("0");
    QString llave5 = QStringLiteral("0");
    QString llave6 = QStringLiteral("0");
};

} // namespace datos

class Constructores
{
public:
    explicit Constructores(odbc::ConexionPtr cn);

    // Each returns the generated id of its row.
    qint64 configuracion(const datos::Configuracion &c = {});
    qint64 centro(const datos::Centro &c = {});
    qint64 subgrupo(const datos::Subgrupo &s = {});
    qint64 usuario(const datos::Usuario &u = {});
    qint64 hipodromo(const datos::Hipodromo &h = {});
    // The ids (`id_carrera`) of the horses, in card order.
    std::vector<qint64> carrera(const datos::Carrera &c = {});
    // The ticket's `numero`.
    qint64 boleto(const datos::Boleto &b = {});

    QDate fecha() const { return m_fecha; }

private:
    qint64 insertar(const QString &tabla, datos::Columnas columnas, const datos::Columnas &otras);

    odbc::ConexionPtr m_cn;
    QDate m_fecha = QDate(2026, 3, 14);
    QString m_grupo = QStringLiteral("CH1");
    QString m_usuario = QStringLiteral("taq1");
    QString m_grupoUsuario;
};
