// The lay-off and conditioned-dividend operations as the manager screens use them: a lay-off
// on a typed race checked against its card's sale switch (the console) or on the current race
// against the configuration's (the desk and the race administration); conditioned dividends
// listed over a subgroup's centres.

#include "core/principal_prueba.h"
#include "soporte/constructores.h"

#include "ganadores/condicionados.h"
#include "ganadores/descargas.h"

using ganadores::Condicionados;
using ganadores::Descargas;

namespace {

// Registration passes a time but no date, and the row it stores is still expected to carry
// 2026-12-16, so this constant has to agree with the day the fixture works on.
const QDate Hoy(2026, 12, 16);

// Gives the tests three six-horse cards on one day that differ only where a check can refuse:
// horse 2 is withdrawn in races 3 and 4, and race 5 has its sale switched off.
class OperacionesGerencia : public PrincipalBD
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first because the builder on the next line takes the
        // connection.
        PrincipalBD::SetUp();
        b = std::make_unique<Constructores>(cn);
        // Race 3 is the current one; race 4 is open on its card, race 5 closed.
        cambiarConfiguracion(QStringLiteral("valor_ganador = 2.5, cab_max = 10, "
                                            "venta_ganadores = 1, carrera = 3"));
        b->carrera({.fecha = Hoy, .carrera = 3, .caballos = 6, .retirados = {2}});
        b->carrera({.fecha = Hoy, .carrera = 4, .caballos = 6, .retirados = {2}});
        b->carrera({.fecha = Hoy, .carrera = 5, .caballos = 6, .venta = 0});
        // Horse 6 keeps its card row but loses its name, which has to be refused like a horse that
        // is not there at all.
        cn->ejecutar(QStringLiteral("UPDATE carreras SET caballo = '' WHERE carrera IN (3, 4) "
                                    "AND nu_caballo = 6"));
    }

    std::unique_ptr<Constructores> b;
};

} // namespace

TEST_F(OperacionesGerencia, LayOffChecksOnTheTypedOrTheCurrentRace)
{
    using F = Descargas::Foco;
    using C = Descargas::Carrera;
    // One call to registrar and all that it leaves behind: the message, the field to correct and
    // the stored row. Checking the three together catches a refusal that still writes.
    struct Caso
    {
        const char *nombre;
        C carrera;
        int caballo;
        const char *monto;
        const char *mensaje;
        F foco;
        const char *fila; // the stored row, nullptr: none
    };
    const char *Monto = "EL MONTO DE LA JUGADA NO ES VALIDO";
    const char *Caballo = "EL NUMERO DE CABALLO NO ES VALIDO";
    const char *Cerrada = "LA CARRERA SE ENCUENTRA CERRADA";
    const char *Retirado = "EL CABALLO ESTA RETIRADO";
    const char *NoExiste = "EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA";
    const char *Hecho = "Jugada registrada con exito";
    // A unit costs 2.5, so 6 is 2.4 units and is refused, while 7.5 is stored as 3 and 25 as 10.
    // Several rows break two rules at once to pin the order: horse 0 with amount 6 reports the
    // amount, and horse 0 in race 9 reports the horse. Horse 8 on a six-horse card reads as a
    // closed race when the race is typed, but as a missing horse on the current race.
    const Caso casos[] = {
        // The amount comes first, in whole units of 2.5.
        {"fraction of a unit", C::tecleada(4), 0, "6", Monto, F::Monto, nullptr},
        {"below one unit", C::tecleada(4), 1, "2", Monto, F::Monto, nullptr},
        {"zero", C::actual(), 1, "0", Monto, F::Monto, nullptr},
        {"horse 0", C::tecleada(9), 0, "5", Caballo, F::Caballo, nullptr},
        {"horse above cab_max", C::actual(), 11, "5", Caballo, F::Caballo, nullptr},
        // A typed race: its card's switch, before the withdrawal.
        {"race not on the card", C::tecleada(9), 1, "5", Cerrada, F::Carrera, nullptr},
        {"horse not on the card", C::tecleada(4), 8, "5", Cerrada, F::Carrera, nullptr},
        {"race closed on its card", C::tecleada(5), 1, "5", Cerrada, F::Carrera, nullptr},
        {"withdrawn, typed race", C::tecleada(4), 2, "5", Retirado, F::Caballo, nullptr},
        {"nameless horse, typed race", C::tecleada(4), 6, "5", NoExiste, F::Caballo, nullptr},
        {"another open race", C::tecleada(4), 3, "7.5", Hecho, F::Ninguno, "4|3|3"},
        // The current race.
        {"withdrawn, current race", C::actual(), 2, "5", Retirado, F::Caballo, nullptr},
        {"not on the current card", C::actual(), 8, "5", NoExiste, F::Caballo, nullptr},
        {"nameless horse, current race", C::actual(), 6, "5", NoExiste, F::Caballo, nullptr},
        {"current race", C::actual(), 1, "25", Hecho, F::Ninguno, "3|1|10"},
    };
    for (const Caso &x : casos) {
        SCOPED_TRACE(x.nombre);
        // Emptying the table lets the query below return just this case's row, or nothing after a
        // refusal.
        cn->ejecutar(QStringLiteral("DELETE FROM descargas"));
        // The parsed amount is dereferenced directly, so the amounts in the table must be valid
        // number texts.
        const Descargas::Registro r
            = Descargas(*cn).registrar(QStringLiteral("CH1"), x.caballo,
                                       *Decimal::desdeTexto(QString::fromLatin1(x.monto)),
                                       QTime(14, 5), x.carrera);
        EXPECT_EQ(r.aviso.mensaje, QString::fromUtf8(x.mensaje));
        EXPECT_EQ(r.foco, x.foco);
        // Adding 0e0 turns the stored number into floating point, so it reads as 3 without padded
        // decimals.
        EXPECT_EQ(filasDe(QStringLiteral("SELECT carrera, caballo, ganadores + 0e0 "
                                         "FROM descargas")),
                  x.fila ? QStringList{QString::fromLatin1(x.fila)} : QStringList{});
    }
    // The current race's sale closed: the current race is refused, a typed open race is not.
    cambiarConfiguracion(QStringLiteral("venta_ganadores = 0"));
    cn->ejecutar(QStringLiteral("DELETE FROM descargas"));
    Descargas d(*cn);
    // Leaving out the race means the current one. The refusal points to the horse here, whereas a
    // closed typed race points to the race field.
    const auto cerrada = d.registrar(QStringLiteral("CH1"), 1, Decimal(5), QTime(14, 5));
    EXPECT_EQ(cerrada.aviso.mensaje, QString::fromUtf8(Cerrada));
    EXPECT_EQ(cerrada.foco, F::Caballo);
    const auto abierta = d.registrar(QStringLiteral("CH1"), 1, Decimal(5), QTime(14, 5),
                                     C::tecleada(4));
    EXPECT_TRUE(abierta.aviso.hecho);
    // A single row proves that the refused call stored nothing. The amount 5 became 2 units, and a
    // new lay-off starts with 0 collected.
    EXPECT_EQ(filasDe(QStringLiteral("SELECT fecha, carrera, caballo, ganadores + 0e0, "
                                     "cobrado + 0e0, grupo, hora FROM descargas")),
              QStringList{"2026-12-16|4|1|2|0|CH1|14:05:00"});
}

TEST_F(OperacionesGerencia, ConditionedDividendsOfASubgroupsCentres)
{
    Condicionados c(*cn);
    // The same race and horse in three centres, so only the centre tells these rows apart.
    for (const char *g : {"CH1", "CH2", "CH3"})
        EXPECT_TRUE(c.registrar(QString::fromLatin1(g), Hoy, 3, 1, Decimal(12)).hecho);
    EXPECT_TRUE(c.registrar(QStringLiteral("CH2"), Hoy, 4, 2, Decimal(7)).hecho);
    EXPECT_TRUE(c.registrar(QStringLiteral("CH1"), Hoy.addDays(-1), 3, 1, Decimal(7)).hecho);
    // Reduces each found row to centre and race, for example CH2/4, and keeps the order in which
    // the search returned them.
    auto centros = [&](const QStringList &grupos, std::optional<int> carrera) {
        QStringList l;
        for (const auto &f : c.buscar(Hoy, grupos, carrera).filas)
            l << f[1].aTexto() + QLatin1Char('/') + f[3].aTexto();
        return l;
    };
    // The result runs backwards through the insertions: CH2/4 was stored fourth, CH2/3 second and
    // CH1/3 first. CH3 was not asked for, and CH1's row of the day before is outside the date.
    EXPECT_EQ(centros({"CH1", "CH2"}, std::nullopt), (QStringList{"CH2/4", "CH2/3", "CH1/3"}));
    EXPECT_EQ(centros({"CH1", "CH2"}, 3), (QStringList{"CH2/3", "CH1/3"}));
    EXPECT_EQ(centros({"CH2"}, 4), QStringList{"CH2/4"});
    // An empty list of centres must match nothing, not act as if no centre filter had been given.
    EXPECT_TRUE(centros({}, std::nullopt).isEmpty());
}
