// Race processing on the real server: every centre's pay-out through its own rules, refunds,
// lay-offs, re-processing (paid tickets stay as they are), a one-centre processing, clearing
// a race, and a rule set that cannot be read (nothing written). The keys are checked by the
// payment itself.
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "core/reglas_dividendo.h"
#include "core/resultados_carreras.h"
#include "taquilla/cobro.h"
#include "taquilla/llaves.h"
#include "taquilla/retiros.h"
#include "ganadores/procesar.h"

#include <QStringList>

#include <barrier>
#include <functional>
#include <tuple>
#include <ostream>
#include <thread>

using ganadores::ConfiguracionProceso;
using taquilla::ConsultaCobro;
using ganadores::PeticionProceso;
using ganadores::ProcesoCarrera;
using taquilla::ResultadoPago;
using odbc::Valor;

namespace {

const QDate Hoy(2026, 5, 9);
const int Carrera = 2;

Decimal n(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

// A ticket as the test reads it back.
struct Fila
{
    int estatus;
    QString cobrado;
    friend bool operator==(const Fila &, const Fila &) = default;
};

void PrintTo(const Fila &f, std::ostream *os)
{
    *os << "{" << f.estatus << ", " << f.cobrado.toStdString() << "}";
}

} // namespace

// Three centres on race 2 (8 runners) at 5 a unit: AAA with the example rules (band 1 [2, 5]
// pays 4, band 2 [5.01, 10] pays D + 1, top band from 10.01 up to 40), BBB paying D + 2
// everywhere under 30, CCC without rules. One seller per centre.
class ProcesoCarreraBD : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy,
                          .carrera = Carrera + 1,
                          .id_hipodromo = 1,
                          .valor_ganador = 5,
                          .otras = {{QStringLiteral("funtdolar"), 1},
                                    {QStringLiteral("monto_condicionado"), n("6.5")}}});
        b->hipodromo({.id_hipodromo = 1});
        for (const char *g : {"AAA", "BBB", "CCC"}) {
            const QString grupo = QString::fromLatin1(g);
            const int redondear = g[0] == 'B';
            b->centro({.grupo = grupo, .otras = {{QStringLiteral("redondear"), redondear}}});
            b->usuario({.usuario = QStringLiteral("taq") + grupo, .grupo = grupo});
        }
        dividendos::ReglasDividendo a;
        a.rango = {n("2"), n("5"), n("5.01"), n("10"), {}, {}, {}, {}, n("10.01"), n("40")};
        a.valor_r = {n("4"), n("1"), {}, {}, {}};
        a.opciondiv = {0, 1, 0, 0};
        dividendos::guardarEnCentro(*cn, QStringLiteral("Centro AAA"), a);
        dividendos::ReglasDividendo bb;
        bb.rango = {n("0"), n("1000"), {}, {}, {}, {}, {}, {}, n("1000"), n("30")};
        bb.valor_r = {n("2"), {}, {}, {}, {}};
        bb.opciondiv = {1, 0, 0, 0};
        dividendos::guardarEnCentro(*cn, QStringLiteral("Centro BBB"), bb);
        b->carrera({.carrera = Carrera, .caballos = 8});
    }

    // A ticket sold and sealed as the sale does; returns its code.
    QString vender(const QString &grupo, int caballo, Decimal unidades = 2, int carrera = Carrera)
    {
        const qint64 numero = b->boleto({.carrera = carrera, .caballo = caballo,
                                         .ganadores = unidades, .ch = QStringLiteral("taq")
                                                                       + grupo,
                                         .grupo = grupo});
        const QString codigo = cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                                          "WHERE numero = ?"),
                                           {numero})
                                   .aTexto();
        const auto k = taquilla::Llaves_Control(codigo, grupo, caballo, unidades, carrera);
        cn->ejecutar(QStringLiteral("UPDATE ma_principal SET llave = ?, llave2 = ?, llave5 = ? "
                                    "WHERE numero = ?"),
                     {k.llave, k.llave2, k.llave5, numero});
        return codigo;
    }

    // The centre's rule set for a racecourse: from 1 up it pays the official dividend, at
    // most 100.
    void reglaDeTecho(const QString &ch, int hipodromo) const
    {
        dividendos::ReglasDividendo r;
        r.ch = ch;
        r.id_hipodromo = hipodromo;
        r.rango[8] = n("1");
        r.rango[9] = n("100");
        dividendos::crearEnHipodromo(*cn, r);
    }

    // A ticket given a status and an amount, as other operations leave it.
    void marcar(const QString &codigo, int estatus, int cobrado) const
    {
        cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = ?, cobrado = ? "
                                    "WHERE nu_boleto = ?"),
                     {estatus, cobrado, codigo});
    }

    Fila fila(const QString &codigo) const
    {
        const auto r = cn->consultar(QStringLiteral("SELECT estatus, cobrado FROM ma_principal "
                                                    "WHERE nu_boleto = ?"),
                                     {codigo});
        return {int(r.filas[0][0].aEntero()), r.filas[0][1].aDecimal().aTexto()};
    }

    // The payment's own look-up, at the ticket's window.
    ConsultaCobro consultar(const QString &codigo) const
    {
        const QString grupo = cn->escalar(QStringLiteral("SELECT grupo FROM ma_principal "
                                                         "WHERE nu_boleto = ?"),
                                          {codigo})
                                  .aTexto();
        taquilla::CobroGanadores cobro(*cn, {QStringLiteral("taq") + grupo, grupo, 3});
        return cobro.consultar(codigo);
    }
    ResultadoPago pagar(const QString &codigo) const
    {
        const ConsultaCobro c = consultar(codigo);
        EXPECT_TRUE(c.pagable()) << c.mensaje.toStdString();
        const QString grupo = c.boleto->grupo;
        taquilla::CobroGanadores cobro(*cn, {QStringLiteral("taq") + grupo, grupo, 3});
        return cobro.pagar(*c.boleto, Hoy);
    }

    // A result of racecourse 1 for every centre, or for the one named.
    static PeticionProceso peticion(int ganador, const char *dividendo,
                                    std::optional<QString> centro = std::nullopt,
                                    int carrera = Carrera)
    {
        PeticionProceso p;
        p.carrera = carrera;
        p.ganador = ganador;
        p.dividendo = n(dividendo);
        p.centro = std::move(centro);
        p.idHipodromo = 1;
        return p;
    }
    ganadores::ResultadoProceso procesar(int ganador, const char *dividendo,
                                         std::optional<QString> centro = std::nullopt,
                                         int carrera = Carrera)
    {
        ProcesoCarrera pc(*cn);
        return pc.procesar(pc.leerConfiguracion(),
                           peticion(ganador, dividendo, std::move(centro), carrera));
    }

    // Every row of a table, as text, to compare before and after.
    QString foto(const QString &tabla) const
    {
        QStringList filas;
        for (const auto &f : cn->consultar(QStringLiteral("SELECT * FROM %1 ORDER BY 1")
                                               .arg(tabla))
                                 .filas) {
            QStringList campos;
            for (const Valor &v : f)
                campos << v.aTexto();
            filas << campos.join(u'|');
        }
        return filas.join(u'\n');
    }

    std::unique_ptr<Constructores> b;
};

TEST_F(ProcesoCarreraBD, CadaCentroCobraSuDividendo)
{
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    const QString a5 = vender(QStringLiteral("AAA"), 5);
    const QString b3 = vender(QStringLiteral("BBB"), 3, n("1.5"));
    const QString c3 = vender(QStringLiteral("CCC"), 3);
    // A refund of a withdrawn horse and a winner of an earlier, wrong result.
    const QString a6 = vender(QStringLiteral("AAA"), 6);
    marcar(a6, 4, 10);
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 1, cobrado = 99, "
                                "llave3 = 'x', llave4 = 'y' WHERE nu_boleto = ?"),
                 {a5});
    // Lay-offs: on the winner at AAA and CCC, on another horse at AAA.
    for (const auto &[grupo, caballo] : {std::pair{"AAA", 3}, {"CCC", 3}, {"AAA", 5}}) {
        cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, ?, ?, 3, 0, ?, "
                                    "'12:00:00')"),
                     {Hoy, Carrera, caballo, QString::fromLatin1(grupo)});
    }

    const auto r = procesar(3, "7.2");

    EXPECT_EQ(fila(a3), (Fila{1, QStringLiteral("16.4")}));  // 2 x 8.2
    EXPECT_EQ(fila(b3), (Fila{1, QStringLiteral("13.8")}));  // 1.5 x 9.2
    EXPECT_EQ(fila(c3), (Fila{0, QStringLiteral("0")}));     // no rules: no dividend
    EXPECT_EQ(fila(a5), (Fila{0, QStringLiteral("0")}));     // the earlier result is reset
    EXPECT_EQ(fila(a6), (Fila{4, QStringLiteral("10")}));    // refunds are not touched
    // The payment accepts the keys of each centre's winners.
    for (const QString &codigo : {a3, b3}) {
        EXPECT_EQ(consultar(codigo).resultado, ConsultaCobro::Resultado::Ganador)
            << consultar(codigo).mensaje.toStdString();
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT llave4 FROM ma_principal WHERE nu_boleto = ?"),
                          {a5})
                  .aTexto(),
              QStringLiteral("0"));
    // Lay-offs on the winner at the official dividend, every centre.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(cobrado ORDER BY id) "
                                         "FROM descargas"))
                  .aTexto(),
              QStringLiteral("21.6000,21.6000,0.0000"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE carrera = ? "
                                         "AND dividendo = 7.2 AND win_ganadores = 3 AND win = 0"),
                          {Carrera})
                  .aEntero(),
              8);
    // The rounding switch of the last centre in name order.
    EXPECT_EQ(r.redondear, 0);
    ASSERT_EQ(r.centros.size(), 3u);
    EXPECT_EQ(r.centros[1].ch, QStringLiteral("Centro BBB"));
}

TEST_F(ProcesoCarreraBD, ReprocesarNoTocaLoPagado)
{
    const QString pagado = vender(QStringLiteral("AAA"), 3);
    const QString otro3 = vender(QStringLiteral("AAA"), 3);
    const QString a5 = vender(QStringLiteral("AAA"), 5, 3);
    procesar(3, "3");
    EXPECT_EQ(pagar(pagado), ResultadoPago::Pagado);

    // The same winner again: the paid ticket stays paid and is not offered again.
    procesar(3, "7.2");
    EXPECT_EQ(fila(pagado), (Fila{2, QStringLiteral("8")}));
    EXPECT_EQ(fila(otro3), (Fila{1, QStringLiteral("16.4")}));
    EXPECT_EQ(consultar(pagado).resultado, ConsultaCobro::Resultado::YaPagado);

    // Another winner: the other ticket of horse 3 loses, horse 5 wins.
    procesar(5, "3");
    EXPECT_EQ(fila(pagado), (Fila{2, QStringLiteral("8")}));
    EXPECT_EQ(fila(otro3), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(fila(a5), (Fila{1, QStringLiteral("12")}));
    EXPECT_EQ(consultar(a5).resultado, ConsultaCobro::Resultado::Ganador);
    EXPECT_EQ(consultar(otro3).resultado, ConsultaCobro::Resultado::NoGanador);
}

TEST_F(ProcesoCarreraBD, UnCentroNoReiniciaNiCambiaLaCarrera)
{
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    const QString b3 = vender(QStringLiteral("BBB"), 3);
    const QString b5 = vender(QStringLiteral("BBB"), 5);
    procesar(3, "3");
    const QString carreras = foto(QStringLiteral("carreras"));

    // Another winner at one centre would leave its winners of horse 3 paid too: refused.
    EXPECT_THROW(procesar(5, "4", QStringLiteral("Centro BBB")), ganadores::ProcesoRechazado);
    EXPECT_EQ(fila(b5), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(fila(b3), (Fila{1, QStringLiteral("10")}));

    // The race's winner, at another dividend: that centre alone is paid again.
    const auto r = procesar(3, "4", QStringLiteral("Centro BBB"));
    EXPECT_EQ(fila(b3), (Fila{1, QStringLiteral("12")}));
    EXPECT_EQ(fila(b5), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(fila(a3), (Fila{1, QStringLiteral("8")}));
    EXPECT_EQ(foto(QStringLiteral("carreras")), carreras);
    EXPECT_EQ(r.redondear, 1);
    ASSERT_EQ(r.centros.size(), 1u);
    EXPECT_EQ(r.centros[0].grupo, QStringLiteral("BBB"));
}

TEST_F(ProcesoCarreraBD, ReglasDelCentroAntesQueLasBandas)
{
    // Four runners: AAA refunds the race, BBB pays the centre-wide conditioned amount, CCC
    // (rules of AAA's bands) pays the conditioned amount of the horse.
    b->carrera({.carrera = 7, .caballos = 6, .retirados = {5, 6}});
    dividendos::ReglasDividendo a = *dividendos::leerDeCentro(*cn, QStringLiteral("AAA"));
    dividendos::guardarEnCentro(*cn, QStringLiteral("Centro CCC"), a);
    a.cab[0].vr2 = n("-1");
    dividendos::guardarEnCentro(*cn, QStringLiteral("Centro AAA"), a);
    cn->ejecutar(QStringLiteral("UPDATE grupos SET condicionado = 1 WHERE grupo = 'BBB'"));
    cn->ejecutar(QStringLiteral("INSERT INTO condicionados VALUES (NULL, 'CCC', ?, 7, 2, 11), "
                                "(NULL, 'CCC', ?, 7, 2, 99), (NULL, 'AAA', ?, 7, 1, 50)"),
                 {Hoy, Hoy, Hoy});
    const QString a2 = vender(QStringLiteral("AAA"), 2, 2, 7);
    const QString a1 = vender(QStringLiteral("AAA"), 1, 3, 7);
    const QString a1pagado = vender(QStringLiteral("AAA"), 1, 3, 7);
    marcar(a1pagado, 2, 1);
    const QString b2 = vender(QStringLiteral("BBB"), 2, 2, 7);
    const QString c2 = vender(QStringLiteral("CCC"), 2, 2, 7);

    const auto r = procesar(2, "3", std::nullopt, 7);
    EXPECT_EQ(fila(a2), (Fila{4, QStringLiteral("10")}));
    EXPECT_EQ(fila(a1), (Fila{4, QStringLiteral("15")}));
    EXPECT_EQ(fila(a1pagado), (Fila{2, QStringLiteral("1")}));
    EXPECT_EQ(fila(b2), (Fila{1, QStringLiteral("13")}));
    EXPECT_EQ(fila(c2), (Fila{1, QStringLiteral("22")}));
    EXPECT_EQ(consultar(a2).resultado, ConsultaCobro::Resultado::Retirado);
    for (const QString &codigo : {b2, c2})
        EXPECT_EQ(consultar(codigo).resultado, ConsultaCobro::Resultado::Ganador);
    EXPECT_TRUE(r.usoCondicionado);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT SUM(condicionado) FROM grupos")).aEntero(), 0);
}

TEST_F(ProcesoCarreraBD, ReglasPorHipodromoYAmpliadas)
{
    // Rules per racecourse: AAA has a rule set for racecourse 2 that hands five-runner races
    // to the extended rules, BBB has a plain one, CCC none.
    b->hipodromo({.hipodromo = QStringLiteral("Valle Sol"), .id_hipodromo = 2});
    b->carrera({.carrera = 4, .id_hipodromo = 2, .caballos = 5});
    dividendos::ReglasDividendo a;
    a.ch = QStringLiteral("Centro AAA");
    a.id_hipodromo = 2;
    a.cab[1] = {n("1"), n("2"), n("3"), n("4"), n("-1"), n("-1"), 0, 0};
    dividendos::crearEnHipodromo(*cn, a);
    reglaDeTecho(QStringLiteral("Centro BBB"), 2);
    cn->ejecutar(QStringLiteral("INSERT INTO dividendos_ampliados (id_hipodromo, grupo, "
                                "`5cabr1`, `5cabr2`, `5cabr3`, `5cabr4`, `5cabr5`, `5cabr6`, "
                                "`5cabr7`, `5cabr8`, `5cabvr1`, `5cabvr2`, `5cabvr3`, "
                                "`5cabvr4`, `5cabop1`, `5cabop2`, `5cabop3`, `5cabop4`) "
                                "VALUES (2, 'AAA', 1, 2.99, 3, 5.99, 6, 9.99, 10, 25, "
                                "3, 1, 2, 0, 0, 1, 1, 1)"));
    const QString a1 = vender(QStringLiteral("AAA"), 1, 2, 4);
    const QString b1 = vender(QStringLiteral("BBB"), 1, 2, 4);
    const QString c1 = vender(QStringLiteral("CCC"), 1, 2, 4);

    ProcesoCarrera pc(*cn);
    PeticionProceso p = peticion(1, "4.2", std::nullopt, 4);
    p.idHipodromo = 2;
    p.porHipodromo = true;
    const auto r = pc.procesar(pc.leerConfiguracion(), p);
    EXPECT_EQ(fila(a1), (Fila{1, QStringLiteral("10.4")}));
    EXPECT_EQ(fila(b1), (Fila{1, QStringLiteral("8.4")}));
    EXPECT_EQ(fila(c1), (Fila{0, QStringLiteral("0")}));
    EXPECT_FALSE(r.redondear);
    EXPECT_TRUE(pc.yaProcesada(Hoy, 4, 2));
    EXPECT_FALSE(pc.yaProcesada(Hoy, 4, 1));
}

TEST_F(ProcesoCarreraBD, ReglasIlegiblesNoEscribenNada)
{
    struct Caso
    {
        const char *nombre;
        void (*romper)(odbc::Conexion &);
    };
    const Caso casos[] = {
        {"ampliadas_sin_fila",
         [](odbc::Conexion &c) {
             c.ejecutar(QStringLiteral("UPDATE grupos SET `5cabr3` = 1, `5cabvr1` = -1, "
                                       "`5cabvr2` = -1 WHERE grupo = 'BBB'"));
         }},
        {"valor_nulo",
         [](odbc::Conexion &c) {
             c.ejecutar(QStringLiteral("ALTER TABLE grupos MODIFY rango3 DECIMAL(18,4) NULL"));
             c.ejecutar(QStringLiteral("UPDATE grupos SET rango3 = NULL WHERE grupo = 'BBB'"));
         }},
    };
    b->carrera({.carrera = 5, .caballos = 5});
    const QString a1 = vender(QStringLiteral("AAA"), 1, 2, 5);
    vender(QStringLiteral("BBB"), 1, 2, 5);
    vender(QStringLiteral("BBB"), 2, 2, 5);
    marcar(a1, 1, 4);
    cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, 5, 1, 3, 0, 'AAA', "
                                "'12:00:00')"),
                 {Hoy});
    cn->ejecutar(QStringLiteral("UPDATE grupos SET condicionado = 1 WHERE grupo = 'AAA'"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.romper(*administrador());
        QStringList antes;
        for (const char *t : {"ma_principal", "carreras", "descargas", "grupos"})
            antes << foto(QString::fromLatin1(t));
        try {
            procesar(1, "4.2", std::nullopt, 5);
            ADD_FAILURE() << "processed";
        } catch (const ganadores::ReglasCentroIlegibles &e) {
            EXPECT_EQ(e.centro(), QStringLiteral("Centro BBB"));
            EXPECT_TRUE(e.mensaje().contains(QStringLiteral("Centro BBB")));
        }
        QStringList despues;
        for (const char *t : {"ma_principal", "carreras", "descargas", "grupos"})
            despues << foto(QString::fromLatin1(t));
        EXPECT_EQ(despues, antes);
    }
}

TEST_F(ProcesoCarreraBD, LimpiarCarrera)
{
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    const QString pagado = vender(QStringLiteral("AAA"), 3);
    const QString devolucion = vender(QStringLiteral("BBB"), 6);
    const QString otraCarrera = vender(QStringLiteral("AAA"), 3, 2, 3);
    procesar(3, "3");
    EXPECT_EQ(pagar(pagado), ResultadoPago::Pagado);
    marcar(devolucion, 4, 10);
    marcar(otraCarrera, 1, 8);

    ProcesoCarrera pc(*cn);
    EXPECT_EQ(pc.limpiar(Hoy, Carrera), 1);
    EXPECT_EQ(fila(a3), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT(llave3, llave4, llave6) FROM "
                                         "ma_principal WHERE nu_boleto = ?"),
                          {a3})
                  .aTexto(),
              QStringLiteral("000"));
    EXPECT_EQ(fila(pagado), (Fila{2, QStringLiteral("8")}));
    EXPECT_EQ(fila(devolucion), (Fila{4, QStringLiteral("10")}));
    EXPECT_EQ(fila(otraCarrera), (Fila{1, QStringLiteral("8")}));
    // The race still counts as processed.
    EXPECT_TRUE(pc.yaProcesada(Hoy, Carrera, 1));
}

// Windows pay the race's winners while the administration processes the race again and
// again: every ticket is paid at most once, a paid ticket keeps what it was paid, and every
// unpaid winner ends with the last result, payable with valid keys.
TEST_F(ProcesoCarreraBD, CobrosMientrasSeProcesa)
{
    const int Boletos = 120;
    const int Ventanillas = 4;
    QStringList codigos;
    for (int i = 0; i < Boletos; ++i)
        codigos << vender(QStringLiteral("AAA"), 3);
    procesar(3, "3");

    std::barrier inicio(Ventanillas + 1);
    std::vector<int> pagos(size_t(Boletos), 0);
    std::vector<QString> fallos(Ventanillas + 1);
    std::vector<std::thread> hilos;
    for (int v = 0; v < Ventanillas; ++v) {
        hilos.emplace_back([&, v] {
            try {
                auto c = otraConexion();
                taquilla::CobroGanadores cobro(*c, {QStringLiteral("taqAAA"),
                                                     QStringLiteral("AAA"), 3});
                inicio.arrive_and_wait();
                // Each window tries its share twice; one ticket in three is left unpaid.
                for (int vuelta = 0; vuelta < 2; ++vuelta) {
                    for (int i = v; i < Boletos; i += Ventanillas) {
                        if (i % 3 == 0)
                            continue;
                        const ConsultaCobro k = cobro.consultar(codigos.at(i));
                        if (k.resultado == ConsultaCobro::Resultado::Alterado)
                            fallos[size_t(v)] += k.mensaje + u'\n';
                        if (k.pagable() && cobro.pagar(*k.boleto, Hoy) == ResultadoPago::Pagado)
                            ++pagos[size_t(i)];
                    }
                }
            } catch (const std::exception &e) {
                fallos[size_t(v)] += QString::fromUtf8(e.what());
            }
        });
    }
    hilos.emplace_back([&] {
        try {
            auto c = otraConexion();
            ProcesoCarrera pc(*c);
            const ConfiguracionProceso cfg = pc.leerConfiguracion();
            inicio.arrive_and_wait();
            for (const char *d : {"7.2", "3", "7.2", "3", "7.2", "3"})
                pc.procesar(cfg, peticion(3, d));
        } catch (const std::exception &e) {
            fallos[Ventanillas] += QString::fromUtf8(e.what());
        }
    });
    for (std::thread &h : hilos)
        h.join();
    for (const QString &f : fallos)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();

    int pagados = 0;
    for (int i = 0; i < Boletos; ++i) {
        const Fila f = fila(codigos[i]);
        EXPECT_LE(pagos[size_t(i)], 1) << codigos[i].toStdString();
        if (pagos[size_t(i)] == 1) {
            ++pagados;
            EXPECT_EQ(f.estatus, 2);
            EXPECT_TRUE(f.cobrado == QLatin1String("8") || f.cobrado == QLatin1String("16.4"))
                << f.cobrado.toStdString();
        } else {
            EXPECT_EQ(f, (Fila{1, QStringLiteral("8")}));
            EXPECT_EQ(consultar(codigos[i]).resultado, ConsultaCobro::Resultado::Ganador);
        }
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE estatus = 2"))
                  .aEntero(),
              pagados);
}

namespace {

// A dead heat of racecourse 1: horse h1 at d1, horse h2 at d2, for every centre or the one
// named (a name or a code).
ganadores::PeticionEmpate empate(int h1, const char *d1, int h2, const char *d2,
                                 std::optional<QString> centro = std::nullopt)
{
    ganadores::PeticionEmpate p;
    p.carrera = Carrera;
    p.ganador = h1;
    p.dividendo = n(d1);
    p.ganador2 = h2;
    p.dividendo2 = n(d2);
    p.centro = std::move(centro);
    p.idHipodromo = 1;
    return p;
}

// AAA's rules with the tie rules of the worked examples: bands [1, 5], [6, 10], [11, 20],
// [21, 30], [31, 50] with the additions 0.5, 1, 2, 3, 4, general addition 1.5, minimum 4.6.
void reglasDeEmpate(odbc::Conexion &cn, int opcion)
{
    dividendos::ReglasDividendo r = *dividendos::leerDeCentro(cn, QStringLiteral("AAA"));
    r.rango = {n("1"), n("5"), n("6"), n("10"), n("11"), n("20"), n("21"), n("30"), n("31"),
               n("50")};
    r.empates = {n("0.5"), n("1"), n("2"), n("3"), n("4")};
    r.empate = n("1.5");
    r.valor_r[0] = n("4.6");
    r.empatemin = opcion;
    dividendos::guardarEnCentro(cn, QStringLiteral("Centro AAA"), r);
}

} // namespace

// The race's lay-offs follow its result as its unpaid tickets do: a processing with another
// winner for every centre and "Limpiar Carrera" take the old winner's prize away, a dead heat
// of one centre takes away that centre's, and a one-centre processing, which leaves the
// centre's other tickets as they were, leaves its lay-offs too. A lay-off on a withdrawn
// horse keeps its refund.
TEST_F(ProcesoCarreraBD, LasDescargasSiguenAlResultado)
{
    reglasDeEmpate(*cn, 2);
    cn->ejecutar(QStringLiteral("INSERT INTO retiros (fecha, carrera, caballo, juego) "
                                "VALUES (?, ?, 6, 1)"),
                 {Hoy, Carrera});
    const QString a4 = vender(QStringLiteral("AAA"), 4);
    const QString b4 = vender(QStringLiteral("BBB"), 4);
    struct Caso
    {
        const char *nombre;
        std::function<void(ProcesoCarrera &, const ConfiguracionProceso &)> accion;
        const char *descargas; // grupo:caballo:cobrado of each lay-off
        Fila a4;
        Fila b4;
    };
    const Caso casos[] = {
        {"another winner for every centre",
         [&](ProcesoCarrera &pc, const ConfiguracionProceso &cfg) {
             pc.procesar(cfg, peticion(1, "3"));
         },
         "AAA:4:0,BBB:4:0,AAA:1:9,AAA:6:15", {0, "0"}, {0, "0"}},
        {"Limpiar Carrera",
         [&](ProcesoCarrera &pc, const ConfiguracionProceso &cfg) {
             pc.limpiar(cfg.fecha, Carrera);
         },
         "AAA:4:0,BBB:4:0,AAA:1:0,AAA:6:15", {0, "0"}, {0, "0"}},
        {"a dead heat of other horses at one centre is refused",
         [&](ProcesoCarrera &pc, const ConfiguracionProceso &cfg) {
             EXPECT_THROW(pc.procesarEmpate(cfg, empate(1, "3", 5, "3",
                                                        QStringLiteral("Centro BBB"))),
                          ganadores::ProcesoRechazado);
         },
         "AAA:4:28.2,BBB:4:28.2,AAA:1:0,AAA:6:15", {1, "20.8"}, {1, "22.8"}},
        {"the winner at another dividend at one centre",
         [&](ProcesoCarrera &pc, const ConfiguracionProceso &cfg) {
             pc.procesar(cfg, peticion(4, "3", QStringLiteral("Centro BBB")));
         },
         "AAA:4:28.2,BBB:4:9,AAA:1:0,AAA:6:15", {1, "20.8"}, {1, "10"}},
    };
    ProcesoCarrera pc(*cn);
    const ConfiguracionProceso cfg = pc.leerConfiguracion();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM descargas"));
        for (const auto &[grupo, caballo, cobrado] :
             {std::tuple{"AAA", 4, 0}, {"BBB", 4, 0}, {"AAA", 1, 0}, {"AAA", 6, 15}}) {
            cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, ?, ?, 3, ?, ?, "
                                        "'12:00:00')"),
                         {Hoy, Carrera, caballo, cobrado, QString::fromLatin1(grupo)});
        }
        // Horse 4 wins at 9.4: its lay-offs take 3 x 9.4.
        pc.procesar(cfg, peticion(4, "9.4"));
        ASSERT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(grupo, ':', caballo, "
                                             "':', cobrado + 0e0) ORDER BY id) FROM descargas"))
                      .aTexto(),
                  QStringLiteral("AAA:4:28.2,BBB:4:28.2,AAA:1:0,AAA:6:15"));

        c.accion(pc, cfg);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(grupo, ':', caballo, "
                                             "':', cobrado + 0e0) ORDER BY id) FROM descargas"))
                      .aTexto(),
                  QLatin1String(c.descargas));
        EXPECT_EQ(fila(a4), c.a4);
        EXPECT_EQ(fila(b4), c.b4);
    }
}

TEST_F(ProcesoCarreraBD, EmpateSegunCadaOpcion)
{
    // AAA sells 2 units on horse 3 and 1.5 on horse 5; BBB (no tie option) 2 on horse 3.
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    const QString a5 = vender(QStringLiteral("AAA"), 5, n("1.5"));
    const QString b3 = vender(QStringLiteral("BBB"), 3);
    struct Caso
    {
        int opcion;
        int mododiv;
        const char *d1;
        const char *d2;
        Fila primero;
        Fila segundo;
    };
    const Caso casos[] = {
        // A dividend between two bands: that horse's tickets wait for a result, the other
        // horse's are paid by its own dividend.
        {1, 0, "5.5", "7.4", {0, "0"}, {1, "12.6"}},
        {1, 0, "7.4", "3", {1, "16.8"}, {1, "5.25"}},
        {1, 1, "47", "7.4", {1, "108"}, {1, "12.6"}},
        {2, 0, "7.4", "49.5", {1, "17.8"}, {1, "75"}},
        {2, 1, "7.4", "3", {1, "18"}, {1, "7.5"}},
        {3, 0, "3", "7.4", {1, "9.2"}, {1, "13.35"}},
        {4, 0, "7.4", "60", {1, "3"}, {1, "2.25"}},
    };
    ProcesoCarrera pc(*cn);
    const ConfiguracionProceso cfg = pc.leerConfiguracion();
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "opcion " << c.opcion << " medias " << c.mododiv
                                        << " " << c.d1 << " " << c.d2);
        reglasDeEmpate(*cn, c.opcion);
        cn->ejecutar(QStringLiteral("UPDATE grupos SET mododiv = ? WHERE grupo = 'AAA'"),
                     {c.mododiv});
        pc.procesarEmpate(cfg, empate(3, c.d1, 5, c.d2));
        EXPECT_EQ(fila(a3), c.primero);
        EXPECT_EQ(fila(a5), c.segundo);
        EXPECT_EQ(fila(b3), (Fila{0, QStringLiteral("0")}));
        // Both tickets carry both dividends' keys; the payment accepts either. A ticket on a
        // winner left without a dividend waits for its result.
        for (const auto &[codigo, f] : {std::pair{a3, c.primero}, {a5, c.segundo}}) {
            EXPECT_EQ(consultar(codigo).resultado, f.estatus == 1
                                                       ? ConsultaCobro::Resultado::Ganador
                                                       : ConsultaCobro::Resultado::Espera);
        }
    }
    const auto r = cn->consultar(QStringLiteral("SELECT MIN(win_ganadores), MAX(win_ganadores2), "
                                                "MIN(dividendo) + 0e0, MAX(dividendo2) + 0e0, "
                                                "MIN(win) FROM carreras WHERE carrera = ?"),
                                 {Carrera});
    EXPECT_EQ(r.filas[0][0].aEntero(), 3);
    EXPECT_EQ(r.filas[0][1].aEntero(), 5);
    EXPECT_EQ(r.filas[0][2].aTexto(), QStringLiteral("7.4"));
    EXPECT_EQ(r.filas[0][3].aTexto(), QStringLiteral("60"));
    EXPECT_EQ(r.filas[0][4].aEntero(), 3);
    EXPECT_EQ(pagar(a5), ResultadoPago::Pagado);
}

TEST_F(ProcesoCarreraBD, EmpateReprocesadoComoGanadorUnicoYDeVuelta)
{
    reglasDeEmpate(*cn, 2);
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    const QString a5 = vender(QStringLiteral("AAA"), 5);
    const QString a6 = vender(QStringLiteral("AAA"), 6);
    ProcesoCarrera pc(*cn);
    const ConfiguracionProceso cfg = pc.leerConfiguracion();
    const auto segundo = [&] {
        return cn->escalar(QStringLiteral("SELECT CONCAT(MAX(win_ganadores2), ':', "
                                          "MAX(dividendo2) + 0e0) FROM carreras"))
            .aTexto();
    };

    pc.procesarEmpate(cfg, empate(3, "7.2", 5, "3"));
    EXPECT_EQ(fila(a3), (Fila{1, QStringLiteral("17.4")}));
    EXPECT_EQ(fila(a5), (Fila{1, QStringLiteral("9")}));
    EXPECT_EQ(segundo(), QStringLiteral("5:3"));
    EXPECT_EQ(pagar(a3), ResultadoPago::Pagado);

    // One winner now: the dead heat's other winner loses and the card forgets it; the paid
    // ticket stays paid.
    procesar(6, "7.2");
    EXPECT_EQ(fila(a3), (Fila{2, QStringLiteral("17.4")}));
    EXPECT_EQ(fila(a5), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(fila(a6), (Fila{1, QStringLiteral("16.4")}));
    EXPECT_EQ(segundo(), QStringLiteral("0:0"));
    EXPECT_EQ(consultar(a6).resultado, ConsultaCobro::Resultado::Ganador);

    // A dead heat again, of other horses: no winner of the earlier result is left.
    pc.procesarEmpate(cfg, empate(5, "3", 6, "7.2"));
    EXPECT_EQ(fila(a5), (Fila{1, QStringLiteral("9")}));
    EXPECT_EQ(fila(a6), (Fila{1, QStringLiteral("17.4")}));
    pc.procesarEmpate(cfg, empate(3, "3", 5, "3"));
    EXPECT_EQ(fila(a6), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(fila(a5), (Fila{1, QStringLiteral("9")}));
    EXPECT_EQ(fila(a3), (Fila{2, QStringLiteral("17.4")}));
    EXPECT_EQ(consultar(a5).resultado, ConsultaCobro::Resultado::Ganador);
    EXPECT_EQ(consultar(a6).resultado, ConsultaCobro::Resultado::NoGanador);
    // One winner for one centre, once the card holds the dead heat: refused, nothing changes.
    EXPECT_THROW(procesar(3, "7.2", QStringLiteral("Centro AAA")), ganadores::ProcesoRechazado);
    EXPECT_EQ(fila(a5), (Fila{1, QStringLiteral("9")}));
}

TEST_F(ProcesoCarreraBD, EmpateDeUnCentroDescargasYRemate)
{
    reglasDeEmpate(*cn, 2);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET calcularremate = 1"));
    cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 2"));
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    const QString b3 = vender(QStringLiteral("BBB"), 3);
    const QString c5 = vender(QStringLiteral("CCC"), 5);
    for (const auto &[grupo, caballo] : {std::pair{"AAA", 3}, {"AAA", 5}, {"BBB", 5}}) {
        cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, ?, ?, 3, 0, ?, "
                                    "'12:00:00')"),
                     {Hoy, Carrera, caballo, QString::fromLatin1(grupo)});
    }
    // The auction at AAA and BBB, horses 1, 2 and 4 withdrawn: horse 5's tanda-3 price 100
    // bought by the house, horse 3's 50 by a player, both at 50 to a player in tanda 1;
    // commission 20 %.
    for (const char *g : {"AAA", "BBB"}) {
        for (int c = 1; c <= 5; ++c) {
            const bool corre = c == 3 || c == 5;
            cn->ejecutar(QStringLiteral("INSERT INTO carreras_remate (fecha, carrera, nu_caballo, "
                                        "tabla1, mesa1, tabla3, mesa3, retirado, porcentaje, "
                                        "ch) VALUES (?, ?, ?, ?, 'P', ?, ?, ?, 20, ?)"),
                         {Hoy, Carrera, c, corre ? 50 : 0, c == 5 ? 100 : c == 3 ? 50 : 0,
                          c == 5 ? QStringLiteral("casa") : QStringLiteral("P"), corre ? 0 : 1,
                          QString::fromLatin1(g)});
        }
    }
    const auto remate = [&](const char *grupo) {
        return cn->escalar(QStringLiteral("SELECT CONCAT(MIN(win), ':', MAX(win), ':', "
                                          "MAX(monto_casa) + 0e0, ':', MAX(monto_casa2) + 0e0) "
                                          "FROM carreras_remate WHERE ch = ?"),
                           {QString::fromLatin1(grupo)})
            .aTexto();
    };
    const auto descargas = [&] {
        return cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(cobrado + 0e0 ORDER BY id) "
                                          "FROM descargas"))
            .aTexto();
    };

    // "Condicionar Dividendo": every centre pays the official dividends unmapped.
    ProcesoCarrera pc(*cn);
    const ConfiguracionProceso cfg = pc.leerConfiguracion();
    auto p = empate(3, "7.2", 5, "3");
    p.condicionar = true;
    const auto r = pc.procesarEmpate(cfg, p);
    EXPECT_EQ(fila(a3), (Fila{1, QStringLiteral("14.4")}));
    EXPECT_EQ(fila(b3), (Fila{1, QStringLiteral("14.4")}));
    EXPECT_EQ(fila(c5), (Fila{1, QStringLiteral("6")}));
    EXPECT_EQ(descargas(), QStringLiteral("21.6,9,9"));
    // Horse 5 is the house's: its rows take it as the winner with the small table's pool.
    EXPECT_EQ(remate("AAA"), QStringLiteral("5:5:0:120"));
    EXPECT_EQ(remate("BBB"), QStringLiteral("5:5:0:120"));
    EXPECT_EQ(r.remates.size(), 3u);

    // One centre by its name: only its tickets, lay-offs and auction.
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET mesa3 = 'P'"));
    cn->ejecutar(QStringLiteral("UPDATE descargas SET cobrado = 0"));
    p = empate(3, "3", 5, "7.4", QStringLiteral("Centro BBB"));
    p.condicionar = true;
    const auto r2 = pc.procesarEmpate(cfg, p);
    EXPECT_EQ(r2.centroElegido, QStringLiteral("Centro BBB"));
    ASSERT_EQ(r2.centros.size(), 1u);
    EXPECT_EQ(fila(a3), (Fila{1, QStringLiteral("14.4")}));
    EXPECT_EQ(fila(b3), (Fila{1, QStringLiteral("6")}));
    EXPECT_EQ(fila(c5), (Fila{1, QStringLiteral("6")}));
    EXPECT_EQ(descargas(), QStringLiteral("0,0,22.2"));
    EXPECT_EQ(remate("AAA"), QStringLiteral("5:5:0:120"));
    EXPECT_EQ(remate("BBB"), QStringLiteral("3:3:0:0"));
    // BBB's code instead of its name: BBB is paid, but every centre's auction is settled, and
    // its rows record the dead heat it was settled on.
    const auto r3 = pc.procesarEmpate(cfg, empate(3, "3", 5, "7.4", QStringLiteral("BBB")));
    EXPECT_FALSE(r3.centroElegido);
    EXPECT_EQ(r3.remates.size(), 3u);
    EXPECT_EQ(remate("AAA"), QStringLiteral("3:3:0:0"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT win2) "
                                         "FROM carreras_remate"))
                  .aTexto(),
              QStringLiteral("5"));
}

TEST_F(ProcesoCarreraBD, ProcesarRemateDejaCobrablesLosBoletosDeOtrosCentros)
{
    // The race is processed; a ticket on the winner sold at BBB afterwards is still unsettled.
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    const QString b3 = vender(QStringLiteral("BBB"), 3);
    procesar(3, "7.2");
    const QString b3tarde = vender(QStringLiteral("BBB"), 3);
    const QString c3 = vender(QStringLiteral("CCC"), 3);

    ganadores::PeticionRemate p;
    p.carrera = Carrera;
    p.ganador = 3;
    p.segundo = 1;
    ProcesoCarrera pc(*cn);
    pc.procesarRemate(pc.leerConfiguracion(), p);
    // Every ticket on the winner carries its own centre's race key: the winners of every
    // centre are still paid.
    for (const QString &codigo : {a3, b3, b3tarde, c3}) {
        const QString grupo = cn->escalar(QStringLiteral("SELECT grupo FROM ma_principal "
                                                         "WHERE nu_boleto = ?"),
                                          {codigo})
                                  .aTexto();
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT llave6 FROM ma_principal WHERE "
                                             "nu_boleto = ?"),
                              {codigo})
                      .aTexto(),
                  taquilla::llaveCarrera(Carrera, grupo))
            << grupo.toStdString();
    }
    EXPECT_EQ(pagar(b3), ResultadoPago::Pagado);
    EXPECT_EQ(pagar(a3), ResultadoPago::Pagado);
}

TEST_F(ProcesoCarreraBD, EmpatePorHipodromoSinReglasNoPaga)
{
    // Rules per racecourse: AAA has a tie rule set for racecourse 2 (option 4, 2.5 a unit);
    // BBB has none, so its tickets stay unpaid even with "Condicionar Dividendo"; its
    // lay-offs are still settled.
    b->hipodromo({.hipodromo = QStringLiteral("Valle Sol"), .id_hipodromo = 2});
    b->carrera({.carrera = 4, .id_hipodromo = 2, .caballos = 5});
    dividendos::ReglasDividendo a;
    a.ch = QStringLiteral("Centro AAA");
    a.id_hipodromo = 2;
    a.empatemin = 4;
    a.empate = n("2.5");
    dividendos::crearEnHipodromo(*cn, a);
    cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, 4, 2, 3, 0, 'BBB', "
                                "'12:00:00')"),
                 {Hoy});
    const QString a1 = vender(QStringLiteral("AAA"), 1, 2, 4);
    const QString a2 = vender(QStringLiteral("AAA"), 2, 2, 4);
    const QString b1 = vender(QStringLiteral("BBB"), 1, 2, 4);

    ProcesoCarrera pc(*cn);
    const ConfiguracionProceso cfg = pc.leerConfiguracion();
    auto p = empate(1, "7", 2, "4");
    p.carrera = 4;
    p.idHipodromo = 2;
    p.porHipodromo = true;
    pc.procesarEmpate(cfg, p);
    EXPECT_EQ(fila(a1), (Fila{1, QStringLiteral("5")}));
    EXPECT_EQ(fila(a2), (Fila{1, QStringLiteral("5")}));
    EXPECT_EQ(fila(b1), (Fila{0, QStringLiteral("0")}));
    p.condicionar = true;
    pc.procesarEmpate(cfg, p);
    EXPECT_EQ(fila(a1), (Fila{1, QStringLiteral("14")}));
    EXPECT_EQ(fila(a2), (Fila{1, QStringLiteral("8")}));
    EXPECT_EQ(fila(b1), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT cobrado + 0e0 FROM descargas")).aTexto(),
              QStringLiteral("12"));
    EXPECT_EQ(consultar(a2).resultado, ConsultaCobro::Resultado::Ganador);
}

TEST_F(ProcesoCarreraBD, UnCentroQueNoExisteNoProcesaNada)
{
    // The race is the current one, on sale; a name typed in the centre box that no centre
    // has is refused: the sale stays open, no ticket, card row or auction changes and nothing
    // is recorded.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = ?"), {Carrera});
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    const auto fotos = [this] {
        QString f;
        for (const char *t : {"ma_principal", "carreras", "configuracion", "resultados_carreras",
                              "carreras_remate"})
            f += foto(QString::fromLatin1(t)) + u'\n';
        return f.toStdString();
    };
    const std::string antes = fotos();

    EXPECT_THROW(procesar(3, "7.2", QStringLiteral("Centro ZZZ")),
                 ganadores::ProcesoRechazado);
    EXPECT_EQ(fotos(), antes);
    // A dead heat takes a centre's name or code: neither.
    ProcesoCarrera pc(*cn);
    EXPECT_THROW(pc.procesarEmpate(pc.leerConfiguracion(),
                                   empate(3, "7.2", 5, "3", QStringLiteral("Centro ZZZ"))),
                 ganadores::ProcesoRechazado);
    EXPECT_EQ(fotos(), antes);
    EXPECT_EQ(fila(a3), (Fila{0, QStringLiteral("0")}));
}

TEST_F(ProcesoCarreraBD, UnaCarreraFueraDelProgramaNoSeProcesa)
{
    // Race 2 runs at racecourse 1. Processed on racecourse 2, whose rule set AAA has, it would
    // be paid by that racecourse's rules with no runner count; a race the card does not hold
    // at all, neither.
    b->hipodromo({.hipodromo = QStringLiteral("Valle Sol"), .id_hipodromo = 2});
    reglaDeTecho(QStringLiteral("Centro AAA"), 2);
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    const QString a3otra = vender(QStringLiteral("AAA"), 3, 2, 9);
    const std::string antes = (foto(QStringLiteral("ma_principal")) + u'\n'
                               + foto(QStringLiteral("carreras")) + u'\n'
                               + foto(QStringLiteral("configuracion")))
                                  .toStdString();
    ProcesoCarrera pc(*cn);
    const ConfiguracionProceso cfg = pc.leerConfiguracion();
    PeticionProceso p = peticion(3, "7.2");
    p.idHipodromo = 2;
    p.porHipodromo = true;
    try {
        pc.procesar(cfg, p);
        ADD_FAILURE() << "processed";
    } catch (const ganadores::ProcesoRechazado &e) {
        EXPECT_EQ(e.mensaje(), QStringLiteral("LA CARRERA 2 NO ESTA EN EL PROGRAMA DEL DIA DEL "
                                              "HIPODROMO Valle Sol. LA CARRERA NO FUE "
                                              "PROCESADA."));
    }
    auto e = empate(3, "7.2", 5, "3");
    e.idHipodromo = 2;
    e.porHipodromo = true;
    EXPECT_THROW(pc.procesarEmpate(cfg, e), ganadores::ProcesoRechazado);
    EXPECT_THROW(pc.procesar(cfg, peticion(3, "7.2", std::nullopt, 9)),
                 ganadores::ProcesoRechazado);
    EXPECT_EQ((foto(QStringLiteral("ma_principal")) + u'\n' + foto(QStringLiteral("carreras"))
               + u'\n' + foto(QStringLiteral("configuracion")))
                  .toStdString(),
              antes);
    EXPECT_EQ(fila(a3), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(fila(a3otra), (Fila{0, QStringLiteral("0")}));
}

// A horse reinstated after its race's result was processed: its tickets come back as they
// stood before the withdrawal, which that result did not settle, so the race waits for its
// result again and no window pays or refuses them by that status; processing it again pays
// the winner and nobody else.
TEST_F(ProcesoCarreraBD, UnCaballoRestituidoTrasElResultadoEsperaUnNuevoProceso)
{
    taquilla::Retiros retiros(*cn, QStringLiteral("Administrador"), QStringLiteral("admin"));
    const auto caballo = [&](int carrera, int numero) {
        return taquilla::CaballoRetiro{
            Hoy, carrera,
            cn->escalar(QStringLiteral("SELECT id_carrera FROM carreras WHERE fecha = ? "
                                       "AND carrera = ? AND nu_caballo = ?"),
                        {Hoy, carrera, numero})
                .aEntero(),
            numero};
    };
    const auto estado = [&](int carrera) {
        return resultados::estado(*cn, resultados::Juego::Ganadores, Hoy, carrera,
                                  QStringLiteral("AAA"));
    };

    // Withdrawn, then named the winner: its tickets stay refunds until it is reinstated.
    const QString a3 = vender(QStringLiteral("AAA"), 3);
    ASSERT_EQ(retiros.retirar(caballo(Carrera, 3)).boletos, 1);
    procesar(3, "7.2");
    EXPECT_EQ(fila(a3), (Fila{4, QStringLiteral("10")}));
    EXPECT_EQ(retiros.revertir(caballo(Carrera, 3)).boletos, 1);
    EXPECT_EQ(fila(a3), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(estado(Carrera), resultados::Estado::Espera);
    EXPECT_EQ(consultar(a3).resultado, ConsultaCobro::Resultado::Espera);
    procesar(3, "7.2");
    EXPECT_EQ(fila(a3), (Fila{1, QStringLiteral("16.4")}));
    EXPECT_EQ(consultar(a3).resultado, ConsultaCobro::Resultado::Ganador);

    // The winner of a first result, withdrawn, another winner processed, then reinstated: the
    // first result's prize comes back, and it is no longer the result.
    b->carrera({.carrera = 4, .caballos = 8});
    const QString x3 = vender(QStringLiteral("AAA"), 3, 2, 4);
    const QString x5 = vender(QStringLiteral("AAA"), 5, 2, 4);
    procesar(3, "7.2", std::nullopt, 4);
    ASSERT_EQ(retiros.retirar(caballo(4, 3)).boletos, 1);
    procesar(5, "7.2", std::nullopt, 4);
    EXPECT_EQ(retiros.revertir(caballo(4, 3)).boletos, 1);
    EXPECT_EQ(fila(x3), (Fila{1, QStringLiteral("16.4")}));
    EXPECT_EQ(estado(4), resultados::Estado::Espera);
    EXPECT_EQ(consultar(x3).resultado, ConsultaCobro::Resultado::Espera);
    EXPECT_EQ(consultar(x5).resultado, ConsultaCobro::Resultado::Espera);
    procesar(5, "7.2", std::nullopt, 4);
    EXPECT_EQ(fila(x3), (Fila{0, QStringLiteral("0")}));
    EXPECT_EQ(consultar(x3).resultado, ConsultaCobro::Resultado::NoGanador);
    EXPECT_EQ(consultar(x5).resultado, ConsultaCobro::Resultado::Ganador);
    EXPECT_EQ(estado(4), resultados::Estado::Liquidada);

    // Only a lay-off on the horse: its prize of that result goes back to what it was before.
    b->carrera({.carrera = 5, .caballos = 8});
    cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, 5, 3, 3, 0, 'AAA', "
                                "'12:00:00')"),
                 {Hoy});
    const auto descarga = [&] {
        return cn->escalar(QStringLiteral("SELECT cobrado FROM descargas WHERE carrera = 5"))
            .aDecimal()
            .aTexto();
    };
    ASSERT_EQ(retiros.retirar(caballo(5, 3)).descargas, 1);
    procesar(3, "7.2", std::nullopt, 5);
    EXPECT_EQ(descarga(), QStringLiteral("21.6"));
    EXPECT_EQ(retiros.revertir(caballo(5, 3)).descargas, 1);
    EXPECT_EQ(descarga(), QStringLiteral("0"));
    EXPECT_EQ(estado(5), resultados::Estado::Espera);
    procesar(3, "7.2", std::nullopt, 5);
    EXPECT_EQ(descarga(), QStringLiteral("21.6"));
    EXPECT_EQ(estado(5), resultados::Estado::Liquidada);
}

// A stake with a fraction of a unit, or a dividend with more than two decimals, gives a prize
// with fractions of a cent: it is stored rounded to the cent (half up), the figure the window
// shows, pays and sums, and the payment's check of the dividend key accepts it. The product is
// rounded once: a prize just under half a cent is not rounded twice up to it.
TEST_F(ProcesoCarreraBD, UnPremioConFraccionesDeCentimoSeGuardaEnCentimos)
{
    struct Caso
    {
        const char *unidades;
        const char *dividendo; // official; BBB pays it plus 2
        const char *premio;
    };
    const Caso casos[] = {
        {"1.5", "7.45", "14.18"},
        {"2.5", "2.125", "10.31"},
        {"0.0625", "5.4399", "0.46"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.unidades << " x " << c.dividendo);
        const QString b3 = vender(QStringLiteral("BBB"), 3, n(c.unidades));
        procesar(3, c.dividendo);
        EXPECT_EQ(fila(b3), (Fila{1, QString::fromLatin1(c.premio)}));
        const ConsultaCobro consulta = consultar(b3);
        EXPECT_EQ(consulta.resultado, ConsultaCobro::Resultado::Ganador)
            << consulta.mensaje.toStdString();
        EXPECT_EQ(pagar(b3), ResultadoPago::Pagado);
        EXPECT_EQ(fila(b3), (Fila{2, QString::fromLatin1(c.premio)}));
    }
    // A prize an earlier processing stored unrounded is still the one its key seals.
    const QString antes = vender(QStringLiteral("BBB"), 3, n("1.5"));
    procesar(3, "7.45");
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET cobrado = 14.175 WHERE nu_boleto = ?"),
                 {antes});
    EXPECT_EQ(consultar(antes).resultado, ConsultaCobro::Resultado::Ganador);
}

// A lay-off of a fraction of a unit, or a dividend with more than two decimals, gives a prize
// with fractions of a cent: it is stored in whole cents (half up) as a ticket's prize is, for
// a single winner, for one centre and for either horse of a dead heat.
TEST_F(ProcesoCarreraBD, UnaDescargaConFraccionesDeCentimoSeGuardaEnCentimos)
{
    for (const auto &[grupo, caballo, unidades] :
         {std::tuple{"AAA", 3, "1.5"}, {"BBB", 3, "2.5"}, {"AAA", 5, "0.0625"}}) {
        cn->ejecutar(QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, ?, ?, ?, 0, ?, "
                                    "'12:00:00')"),
                     {Hoy, Carrera, caballo, n(unidades), QString::fromLatin1(grupo)});
    }
    const auto descargas = [&] {
        return cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(cobrado + 0e0 ORDER BY id) "
                                          "FROM descargas"))
            .aTexto();
    };
    procesar(3, "7.45");
    EXPECT_EQ(descargas(), QStringLiteral("11.18,18.63,0"));
    procesar(3, "2.125", QStringLiteral("Centro BBB"));
    EXPECT_EQ(descargas(), QStringLiteral("11.18,5.31,0"));
    ProcesoCarrera pc(*cn);
    pc.procesarEmpate(pc.leerConfiguracion(), empate(3, "2.125", 5, "5.4399"));
    EXPECT_EQ(descargas(), QStringLiteral("3.19,5.31,0.34"));
}
