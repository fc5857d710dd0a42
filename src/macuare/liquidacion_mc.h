#pragma once

#include "macuare/combinacion.h"
#include "taquilla/aviso.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The Macuare results of the day: the arrival horses of each leg, the tickets still alive
// after the legs run so far and the final winners, for one centre or for every centre. Each
// press recomputes the marks from the grid alone, in one transaction: the arrivals, and one
// set-based update of the day's tickets in scope (reset and mark together). Paid tickets
// (status 2) are never touched. The final result for every centre also closes the Macuare
// sale, in the same transaction: a settled day sells no more until the sale is opened again.
// The final result records the centres it settled for the date (`macuares_final`), and a
// marking after a leg takes that back, so that the day cycle knows whose tickets still wait
// for the final result, a settled centre sells no more, and "Abrir" asks before it sells a
// settled day again (once it does, the day waits for a final result again:
// resultados::deshacerMacuare). No widgets: the administration window gathers the grid and
// the chooser and shows the answer.
namespace macuare {

// The leg grid: four arrival horses for each of the day's last seven races, box
// 4 x (row - 1) + (slot - 1). Row K is race L - 7 + K of a day whose last race is L: the
// legs of a seven-leg ticket are rows 1 to 7, those of a six-leg ticket (the day's last six
// races, its seventh pick 0) rows 2 to 7, whichever centre sold it.
constexpr int PatasLlegada = 7;
constexpr int PatasSeis = 6;
constexpr int CajasPorPata = 4;
constexpr int CajasLlegada = PatasLlegada * CajasPorPata;
// The test value of an empty box: no pick equals it.
constexpr int SinCaballo = 200;

// A box's value: the number its text starts with (0 when it starts with no digit).
int valorDeCaja(const QString &texto);
// What the window shows for a stored arrival: the number, or nothing for 0.
QString textoDeLlegada(qint64 valor);
// What the window says of its rows on a day whose last race is `ultima` (0: not known).
QString textoFilas(int ultima);
// The stored arrivals of every leg, the seventh included, in box order (CajasLlegada values).
// Throws odbc::ErrorBD, also when the arrivals row is missing.
std::vector<qint64> leerLlegadas(odbc::Conexion &cn);

// A centre of the chooser's list: its name and its code.
struct CentroLista
{
    QString ch;
    QString grupo;
};

// What the chooser's text selects: every centre ("TODOS") or one centre named exactly as
// listed. Any other text (the empty one a focus leaves included) selects nothing.
struct AlcanceCentro
{
    bool valido = false;
    std::optional<QString> grupo; // nothing: every centre
};
AlcanceCentro alcanceDe(const QString &texto, const QList<CentroLista> &centros);

// The configuration values the administration rechecks where it acts.
struct EstadoMacuare
{
    QDate fecha;          // the operating date
    int ventaMacuare = 0; // 1 while the Macuare sale is open
    std::optional<qint64> permitirTf;
    std::optional<qint64> permitirMc;

    // Whether the level reaches the main menu's "Admin Macuare" with these permissions.
    bool admite(const QString &nivel) const;
    // Reads the configuration row; throws odbc::ErrorBD (also when there is no row).
    static EstadoMacuare leer(odbc::Conexion &cn);
};

// Which button: the alive marking after row N (Boton_C1 .. Boton_C6), or one of the two
// final settlements (Command3, Boton_Calcular_Final), which settle alike: every ticket in
// scope on its own legs, six or seven.
struct PasoMacuare
{
    int patas = 7;
    bool final = true;

    static PasoMacuare marcaHasta(int pata) { return {pata, false}; }
    static PasoMacuare finalDe(int patas) { return {patas, true}; }
};

// Whether the centre's Macuare tickets of the date stand settled by a final result, read
// under a shared lock inside the caller's transaction: a final that commits meanwhile is
// seen. Throws odbc::ErrorBD.
bool finalCalculado(odbc::Conexion &cn, const QDate &fecha, const QString &grupo);
// How many of a ticket's first legs the grid's rows 1 to `filas` test: a seven-leg ticket's
// N, a six-leg ticket's (seventh pick 0) N - 1.
int patasMarcadas(int filas, const Patas &patas);

class LiquidacionMacuare
{
public:
    LiquidacionMacuare(odbc::Conexion &cn, const QString &nivel);

    // Runs one button over the grid's 28 box texts and the chooser's text. The answer is
    // the message the window shows; `hecho` when something was written. A final refuses,
    // writing nothing, while a row that an unpaid ticket in scope runs on has no arrival,
    // naming the row and the ticket's centre. Throws
    // odbc::ErrorBD; nothing is written then, unless the link broke while committing
    // (running it again gives the same marks).
    taquilla::Aviso ejecutar(const PasoMacuare &paso, const QStringList &cajas,
                              const QString &textoCentro, const QList<CentroLista> &centros);

    static const QString Titulo;    // "Modificacion del Ganador"
    static const QString TextoHecho; // "Los Cambios fueron hechos Exitosamente "

private:
    odbc::Conexion &m_cn;
    QString m_nivel;
};

} // namespace macuare
