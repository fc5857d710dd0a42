// A processed race sells no more: every processing of a Ganadores result (one winner or a
// dead heat, for every centre or for one) closes the race's sale in its own transaction, at
// the window that sold on it a moment before too, and "Abrir" sells it again. Other races
// and racecourses keep selling.
#include "venta_prueba.h"

#include "ganadores/procesar.h"
#include "taquilla/carrera_actual.h"

#include <functional>

using ganadores::ProcesoCarrera;
using ganadores::ResultadoVenta;
using ganadores::VentaGanadores;

namespace {

const QDate Dia(2026, 12, 5);
const QString Cerrada = QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS");
const QString CerradaTarjeta =
    QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA");

// Sold in the configuration's current race, or in the race and racecourse typed.
enum class Modo { Actual = 0, Hipodromo = 3 };

// What is processed: one winner or a dead heat, of a race of a racecourse, for every centre
// or for the one named.
struct Proceso
{
    bool empate = false;
    std::optional<QString> centro{};
    int carrera = 3;
    int hipodromo = 1;
};

} // namespace

// VentaPrueba's race 3 of racecourse 1 is current and on sale; a second centre, race 2 of
// racecourse 1 and race 3 of a second racecourse are on the card too.
class CarreraProcesada : public VentaPrueba
{
protected:
    void SetUp() override
    {
        VentaPrueba::SetUp();
        b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos")});
        b->hipodromo({.hipodromo = QStringLiteral("Valle Alto"), .id_hipodromo = 2});
        b->carrera({.carrera = 3, .id_hipodromo = 2, .caballos = 8});
        b->carrera({.carrera = 2, .caballos = 8});
    }

    // A window of the seller taq1 in its sale mode; it keeps what it read between its sales.
    std::unique_ptr<VentaGanadores> ventana(Modo modo) const
    {
        ganadores::ContextoVenta c = ctx;
        c.modoventa = int(modo);
        return std::make_unique<VentaGanadores>(cn, c);
    }
    ResultadoVenta vender(VentaGanadores &v, int carrera = 3, int hipodromo = 1) const
    {
        ganadores::Jugada j = jugada(QStringLiteral("2"), QStringLiteral("4"));
        j.carrera = QString::number(carrera);
        j.hipodromo = hipodromo;
        return v.vender(j);
    }

    void procesar(const Proceso &p) const
    {
        ProcesoCarrera pc(*cn);
        const ganadores::ConfiguracionProceso cfg = pc.leerConfiguracion();
        const bool porHipodromo = p.hipodromo != cfg.id_hipodromo;
        // Horse 4 wins (with 5 in a dead heat) at the official dividend.
        const auto pedir = [&](auto &q) {
            q.carrera = p.carrera;
            q.ganador = 4;
            q.dividendo = 6;
            q.centro = p.centro;
            q.condicionar = true;
            q.idHipodromo = p.hipodromo;
            q.porHipodromo = porHipodromo;
        };
        if (p.empate) {
            ganadores::PeticionEmpate e;
            pedir(e);
            e.ganador2 = 5;
            e.dividendo2 = 7;
            pc.procesarEmpate(cfg, e);
        } else {
            ganadores::PeticionProceso u;
            pedir(u);
            pc.procesar(cfg, u);
        }
    }

    // "Abrir" of the race administration with "Ganadores" ticked, after the question.
    void abrir(int carrera = 3) const
    {
        taquilla::CarreraActual(*cn, QStringLiteral("Administrador"))
            .abrir(Dia, carrera, taquilla::Juego::Ganadores, {.procesada = true});
    }

    QString valor(const QString &sql) const { return cn->escalar(sql).aTexto(); }
};

TEST_F(CarreraProcesada, AProcessedRaceRefusesTheSaleUntilItIsOpenedAgain)
{
    struct Caso
    {
        const char *nombre;
        Proceso proceso;
        Modo modo;
        QString texto;
    };
    const QString otro = QStringLiteral("Centro Dos");
    const std::vector<Caso> casos = {
        {"one winner, every centre", {}, Modo::Actual, Cerrada},
        {"one winner, one centre (not the window's)", {false, otro}, Modo::Actual, Cerrada},
        {"dead heat, every centre", {true, std::nullopt}, Modo::Actual, Cerrada},
        {"dead heat, one centre", {true, otro}, Modo::Actual, Cerrada},
        {"one winner, racecourse mode", {}, Modo::Hipodromo, CerradaTarjeta},
        {"one winner, one centre, racecourse mode", {false, otro}, Modo::Hipodromo,
         CerradaTarjeta},
        {"dead heat, racecourse mode", {true, std::nullopt}, Modo::Hipodromo, CerradaTarjeta},
        {"the race before the current one, racecourse mode", {.carrera = 2}, Modo::Hipodromo,
         CerradaTarjeta},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("UPDATE carreras SET venta = 1, dividendo = 0"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1, carrera = 3, "
                                    "id_hipodromo = 1"));
        const int carrera = c.proceso.carrera;
        const auto v = ventana(c.modo);
        ASSERT_EQ(vender(*v, carrera).tipo, ResultadoVenta::Tipo::Vendido);

        procesar(c.proceso);
        const ResultadoVenta r = vender(*v, carrera);
        ASSERT_EQ(r.tipo, ResultadoVenta::Tipo::Rechazado) << r.detalle.toStdString();
        EXPECT_EQ(r.rechazo.texto, c.texto);
        EXPECT_EQ(vender(*ventana(c.modo), carrera).rechazo.texto, c.texto);
        // The configuration's switch is the current race's.
        EXPECT_EQ(valor(QStringLiteral("SELECT venta_ganadores FROM configuracion")),
                  carrera == 3 ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(valor(QStringLiteral("SELECT MAX(venta) FROM carreras WHERE carrera = %1 "
                                       "AND id_hipodromo = 1")
                            .arg(carrera)),
                  QStringLiteral("0"));
        // The current race stays; the other racecourse's race 3 keeps its sale.
        EXPECT_EQ(valor(QStringLiteral("SELECT carrera FROM configuracion")),
                  QStringLiteral("3"));
        EXPECT_EQ(valor(QStringLiteral("SELECT MIN(venta) FROM carreras WHERE carrera = 3 "
                                       "AND id_hipodromo = 2")),
                  QStringLiteral("1"));

        abrir(carrera);
        EXPECT_EQ(vender(*v, carrera).tipo, ResultadoVenta::Tipo::Vendido);
    }
}

// Only the processed race of the processed racecourse closes: the current race, another
// racecourse's race of the same number and the other kinds keep selling.
TEST_F(CarreraProcesada, OtherRacesKeepSelling)
{
    struct Caso
    {
        const char *nombre;
        Proceso proceso;
        Modo modo;
        int hipodromoVendido;
    };
    const std::vector<Caso> casos = {
        {"the race before the current one", {.carrera = 2}, Modo::Actual, 1},
        {"the race before, dead heat", {.empate = true, .carrera = 2}, Modo::Actual, 1},
        {"another racecourse's race 3", {.hipodromo = 2}, Modo::Actual, 1},
        {"another racecourse's race 3, racecourse mode", {.hipodromo = 2}, Modo::Hipodromo, 1},
        {"racecourse 1's race 3, sold on racecourse 2", {}, Modo::Hipodromo, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("UPDATE carreras SET venta = 1, venta_tf = 1, "
                                    "venta_mc = 1, venta_rm = 1, dividendo = 0"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1, "
                                    "venta_tf = 1, venta_macuare = 1, venta_remate = 1, "
                                    "carrera = 3, id_hipodromo = 1"));
        const auto v = ventana(c.modo);
        ASSERT_EQ(vender(*v, 3, c.hipodromoVendido).tipo, ResultadoVenta::Tipo::Vendido);

        procesar(c.proceso);
        const ResultadoVenta r = vender(*v, 3, c.hipodromoVendido);
        EXPECT_EQ(r.tipo, ResultadoVenta::Tipo::Vendido)
            << r.rechazo.texto.toStdString() << r.detalle.toStdString();
        EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS(',', venta_remate, venta_macuare, "
                                       "venta_tf) FROM configuracion")),
                  QStringLiteral("1,1,1"));
        // The processed race itself sells no more on its racecourse, in any kind's column
        // but its own.
        EXPECT_EQ(valor(QStringLiteral("SELECT CONCAT_WS(',', MAX(venta), MIN(venta_tf), "
                                       "MIN(venta_mc), MIN(venta_rm)) FROM carreras "
                                       "WHERE carrera = %1 AND id_hipodromo = %2")
                            .arg(c.proceso.carrera)
                            .arg(c.proceso.hipodromo)),
                  QStringLiteral("0,1,1,1"));
    }
}

// The closing is part of the processing: a processing the server refuses at its end leaves
// the tickets unpaid (the dead heat pays the window's centre, whose tie rules are its own
// row), the race card without its result and the race on sale.
TEST_F(CarreraProcesada, AFailedProcessingLeavesTheSaleAsItWas)
{
    const auto v = ventana(Modo::Actual);
    ASSERT_EQ(vender(*v).tipo, ResultadoVenta::Tipo::Vendido);
    administrador()->ejecutar(QStringLiteral(
        "CREATE TRIGGER venta_fija BEFORE UPDATE ON carreras FOR EACH ROW BEGIN "
        "IF NEW.venta <> OLD.venta THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; "
        "END IF; END"));
    for (const bool empate : {false, true}) {
        SCOPED_TRACE(empate ? "dead heat" : "one winner");
        EXPECT_THROW(procesar({.empate = empate}), odbc::ErrorBD);
        EXPECT_EQ(valor(QStringLiteral("SELECT venta_ganadores FROM configuracion")),
                  QStringLiteral("1"));
        EXPECT_EQ(valor(QStringLiteral("SELECT MAX(estatus) FROM ma_principal")),
                  QStringLiteral("0"));
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE dividendo > 0")),
                  QStringLiteral("0"));
        EXPECT_EQ(vender(*v).tipo, ResultadoVenta::Tipo::Vendido);
    }
    administrador()->ejecutar(QStringLiteral("DROP TRIGGER venta_fija"));
    procesar({.empate = true});
    EXPECT_EQ(vender(*v).rechazo.texto, Cerrada);
    EXPECT_EQ(valor(QStringLiteral("SELECT MAX(estatus) FROM ma_principal")),
              QStringLiteral("1"));
}
