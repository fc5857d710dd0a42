#pragma once

#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"
#include "taquilla/admin_carreras.h"

#include <QDate>
#include <QString>

#include <optional>

// The current race of the whole system and the sale switches of its bet kinds. The current
// race and the operating date live in the configuration row; the switches live there (for
// the current race) and on every race-card row of the race. Opening and closing write both
// places in one transaction, so the sale windows never see them disagree. The Tabla Fija
// administration switches its own sale only, with the options of its own.
namespace taquilla {

// The configuration's four switches as stored, 1 open.
struct Interruptores
{
    int ganadores = 0;
    int subasta = 0;
    int macuare = 0;
    int tablaFija = 0;
};

// What the user confirmed before an opening.
struct AperturaConfirmada
{
    bool anterior = false;  // an earlier race than the current one, with its password
    bool procesada = false; // re-opening a sale that processing closed
};

class CarreraActual
{
public:
    // What differs between the race administration and the compact race control screen.
    struct Opciones
    {
        Juego administracion = Juego::Ganadores; // whose administrator levels act
        bool tarjetaAlAbrir = true;   // opening writes the race-card rows too
        bool anunciarApertura = true; // opening announces itself in the windows' message
        bool vaciarMensajeTF = true;  // closing empties the Tabla Fija message too
        // The race-card rows get the switches and `estado_puestos`, opening takes the race's
        // racecourse and closing empties the windows' message.
        bool carreraCompleta = true;
        bool bloquearTF = false;      // closing locks the race's Tabla Fija tickets
        // An earlier race than the current one opens only when the caller says it was
        // authorised, and then with its date; a later one keeps the operating date.
        bool anteriorConClave = false;
        bool exigirTarjeta = false;   // a race without race-card rows on the date is refused

        // The Tabla Fija administration's "SI" and "NO".
        static Opciones tablaFija();
    };

    // `nivel` is the acting user's level; only the administrator levels may act.
    CarreraActual(odbc::Conexion &cn, QString nivel);
    CarreraActual(odbc::Conexion &cn, QString nivel, Opciones opciones);

    // What the race card says of a race before it is opened.
    struct Tarjeta
    {
        bool hay = false;     // the race has race-card rows on that date
        Decimal dividendo;    // above 0 once the race was processed
        int idHipodromo = 0;
    };
    Tarjeta leerTarjeta(const QDate &fecha, int carrera);

    // Whether opening these kinds of the race re-opens a sale that a processed result
    // closed: the race's Winners dividend or its Winners result for a centre (for the Winners
    // administrations, whatever kinds are ticked), its Tabla Fija result when Tabla Fija is
    // opened, a Macuare final result of the date when Macuare is opened
    // (resultadoRegistrado).
    bool reabreProcesada(const QDate &fecha, int carrera, Juegos juegos);

    enum class Resultado {
        Hecho,
        SinTarjeta, // the race has no race-card rows on that date: nothing written
        Anterior,   // an earlier race, not authorised: nothing written
        Procesada,  // a sale that processing closed, not confirmed: nothing written
    };

    struct Hecho
    {
        Resultado resultado = Resultado::Hecho;
        int carreraAnterior = 0;     // the current race read inside the change
        Interruptores interruptores; // as stored after the change
        std::optional<QString> hipodromo; // "Abrir": the race's racecourse name when listed
    };

    // "Abrir": the race becomes current with its date as the operating date, its racecourse
    // becomes the configuration's, the ticked kinds open in both places, `estado_puestos` 1,
    // and (with `mensajemodot2` 1) the windows' message says "ABIERTO " and the racecourse.
    // A sale that processing closed (reabreProcesada, checked here) opens only confirmed, and
    // then the opened kinds' tickets of the race (the Macuare ones of the date) wait for a
    // new processing (reabrirLiquidaciones), in the same transaction.
    // Throws SinPermiso, odbc::ErrorBD; nothing is written then.
    Hecho abrir(const QDate &fecha, int carrera, Juegos juegos,
                AperturaConfirmada confirmada = {});
    // "Cerrar": the race becomes current, the ticked kinds close in both places,
    // `estado_puestos` 0, and both the windows' and the Tabla Fija message are emptied.
    Hecho cerrar(const QDate &fecha, int carrera, Juegos juegos);

private:
    Hecho cambiar(const QDate &fecha, int carrera, Juegos juegos, int valor,
                  AperturaConfirmada confirmada);

    odbc::Conexion &m_cn;
    QString m_nivel;
    Opciones m_opciones;
};

// What a processed result closes: the bet kind's sale of the race on that date (of that
// racecourse only, when given), or with no race the Macuare sale of the date.
struct VentaProcesada
{
    Juego juego = Juego::Ganadores;
    QDate fecha;
    std::optional<int> carrera;
    std::optional<int> idHipodromo;
};

// Whether processing recorded a result of one of these kinds (resultados_carreras, settled
// still or taken back): Ganadores and Tabla Fija of the race, Macuare of the date. Opening
// such a sale again asks first.
bool resultadoRegistrado(odbc::Conexion &cn, const QDate &fecha, int carrera, Juegos juegos);

// A confirmed re-opening of these kinds' sale of a processed race (the Macuare sale of the
// date): within the caller's transaction, their tickets wait for their result again, so the
// day is not created until the race (the Macuare day) is processed again. The result stays
// recorded.
void reabrirLiquidaciones(odbc::Conexion &cn, const QDate &fecha, int carrera, Juegos juegos);

// A race whose result is processed sells no more. Within the caller's transaction, as
// "Cerrar" closes a kind: its switch goes to 0 on the race's race-card rows and, while the
// race (of that racecourse, on that date) is the current one, in the configuration row. With
// no race (the Macuare day, settled for every centre) the configuration's switch closes. The
// settlement itself records the date as settled (`macuares_final`). The current race, the
// messages and the other races are left as they are; "Abrir" sells again once confirmed
// (CarreraActual::reabreProcesada). True when the configuration's switch was closed by this
// call; with no race, when the configuration row changed.
bool cerrarVentaProcesada(odbc::Conexion &cn, const VentaProcesada &venta);

} // namespace taquilla
