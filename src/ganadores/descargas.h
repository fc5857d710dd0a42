#pragma once

#include "taquilla/aviso.h"
#include "plataforma/decimal.h"
#include "plataforma/odbc/conexion.h"

#include <QDate>
#include <QTime>

#include <optional>

// Lay-offs: plays in units that a centre records on a horse of the current race without a
// ticket, settled like its tickets by race processing and withdrawals.
namespace ganadores {

struct TotalesDescargas
{
    Decimal jugado;
    Decimal premios;
    Decimal saldo() const { return premios - jugado; }
};

class Descargas
{
public:
    explicit Descargas(odbc::Conexion &cn);

    enum class Foco { Ninguno, Carrera, Caballo, Monto };

    // Which race a lay-off is for and which sale switch it checks.
    struct Carrera
    {
        // Nothing: the configuration's current race, checked against
        // `configuracion`.`venta_ganadores` (closed: the horse box). A race: that race of the
        // operating day, checked against its card's `venta` (closed or not on the card: the
        // race box), before the withdrawal.
        std::optional<int> numero;

        static Carrera actual() { return {}; }
        static Carrera tecleada(int numero) { return {numero}; }
    };
    struct Registro
    {
        taquilla::Aviso aviso;
        Foco foco = Foco::Ninguno; // the box that holds what was refused
    };

    // Registers `monto` (money) on horse `caballo` of the race for centre `grupo`, checking,
    // in this order, the amount (whole units of the current `valor_ganador`, at least one),
    // the horse number, the sale state of the race and the race card, under the card row's
    // lock (the one a withdrawal takes), against the configuration as it is now.
    Registro registrar(const QString &grupo, int caballo, const Decimal &monto,
                       const QTime &hora, const Carrera &carrera = Carrera::actual());
    // Every column of the lay-offs of a date; `grupo` empty: every centre.
    odbc::Resultado buscar(const QDate &fecha, const std::optional<QString> &grupo);
    TotalesDescargas totales(const QDate &fecha, const QString &grupo,
                             const Decimal &valorUnidad);

    static const QString TituloVerificar; // "VERIFIQUE E INTENTE DE NUEVO"

private:
    odbc::Conexion &m_cn;
};

} // namespace ganadores
