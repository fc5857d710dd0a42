// The administration's correction of one Macuare ticket: its look-ups and its guarded save.
#include "mc_prueba.h"

#include "core/resultados_carreras.h"
#include "macuare/liquidacion_mc.h"
#include "macuare/modificacion_mc.h"

#include <functional>

using namespace macuare;

class ModificacionMC : public MacuarePrueba
{
protected:
    void SetUp() override
    {
        MacuarePrueba::SetUp();
        b->centro({.grupo = QStringLiteral("CH2"),
                   .ch = QStringLiteral("Centro Dos"),
                   .otras = {{QStringLiteral("veces_mc"), 40},
                             {QStringLiteral("cupo_mc"), 300}}});
    }

    // A ticket of legs 1-2-3-4-5-6 (six legs) with its sale's code.
    qint64 boleto(const QString &grupo = QStringLiteral("CH1"), int estatus = 0,
                  const QDate &fecha = QDate(2026, 3, 7))
    {
        return macuare(QStringLiteral("taq1"), grupo, *claveCombinacion({1, 2, 3, 4, 5, 6, 0}),
                       10, estatus, 0, 0, fecha);
    }

    QString fila(qint64 n)
    {
        const odbc::Resultado r = cn->consultar(
            QStringLiteral("SELECT boleto, nombre, v1, v2, v3, v4, v5, v6, v7, combinacion, "
                           "estatus FROM macuares WHERE numero = ?"),
            {n});
        QStringList l;
        for (const odbc::Valor &v : r.filas.at(0))
            l << v.aTexto();
        return l.join(u'|');
    }

    Guardado guardar(qint64 n, const QStringList &patas, const QString &nombre = "ANA")
    {
        const std::optional<BoletoModificable> c = boletoPorNumero(*cn, QString::number(n));
        EXPECT_TRUE(c.has_value());
        return guardarBoleto(*cn, QStringLiteral("Administrador"), *c,
                             {c->boleto, nombre, patas});
    }
};

TEST_F(ModificacionMC, BusquedasPorCodigoNumeroYUltimoDelCentro)
{
    const qint64 viejo = boleto(QStringLiteral("CH2"), 0, QDate(2026, 3, 6));
    const qint64 uno = boleto();
    const qint64 dos = boleto(QStringLiteral("CH2"));
    const qint64 tres = boleto();
    boleto(QStringLiteral("CH1"), 0, QDate(2026, 3, 8));

    // By code: exact, of any centre and date the table holds.
    ASSERT_TRUE(boletoPorCodigo(*cn, codigo(dos)).has_value());
    EXPECT_EQ(boletoPorCodigo(*cn, codigo(dos))->numero, dos);
    EXPECT_EQ(boletoPorCodigo(*cn, codigo(dos))->grupo, QStringLiteral("CH2"));
    EXPECT_EQ(boletoPorCodigo(*cn, codigo(viejo, QDate(2026, 3, 6)))->numero, viejo);
    EXPECT_FALSE(boletoPorCodigo(*cn, codigo(dos) + QLatin1Char(' ')).has_value());
    EXPECT_FALSE(boletoPorCodigo(*cn, codigo(dos).left(4)).has_value());

    // By number: the number the text begins with.
    const std::optional<BoletoModificable> n =
        boletoPorNumero(*cn, QString::number(uno) + QStringLiteral("AB"));
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->numero, uno);
    EXPECT_EQ(n->boleto, codigo(uno));
    EXPECT_EQ(n->patas, (Patas{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(n->monto, Decimal(10));
    EXPECT_EQ(n->veces, 50);
    EXPECT_EQ(boletoPorNumero(*cn, QString::number(viejo))->numero, viejo);
    EXPECT_FALSE(boletoPorNumero(*cn, QStringLiteral("X1")).has_value());
    EXPECT_FALSE(boletoPorNumero(*cn, QStringLiteral("99999999999999999999")).has_value());

    // The centre's last ticket of the day: not one of another day, not another centre's.
    EXPECT_EQ(ultimoDelCentro(*cn, QStringLiteral("CH1"), QDate(2026, 3, 7))->numero, tres);
    EXPECT_EQ(ultimoDelCentro(*cn, QStringLiteral("CH2"), QDate(2026, 3, 7))->numero, dos);
    EXPECT_FALSE(ultimoDelCentro(*cn, QStringLiteral("CH9"), QDate(2026, 3, 7)).has_value());
    EXPECT_FALSE(ultimoDelCentro(*cn, QString(), QDate(2026, 3, 7)).has_value());
}

TEST_F(ModificacionMC, ElCodigoDeLasPatasConCerosEsElDeLaVenta)
{
    // Centre Dos plays six legs.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mc6 = 1 WHERE grupo = 'CH2'"));
    const qint64 n = boleto(QStringLiteral("CH2"));
    const QStringList patas = {QStringLiteral("05"), QStringLiteral("07"), QStringLiteral("3"),
                               QStringLiteral("12"), QStringLiteral("01"), QStringLiteral("9"),
                               QStringLiteral("")};
    ASSERT_EQ(guardar(n, patas, QStringLiteral("PEDRO")), Guardado::Guardado);
    const qint64 clave = *claveCombinacion({5, 7, 3, 12, 1, 9, 0});
    EXPECT_EQ(fila(n), QStringLiteral("%1|PEDRO|5|7|3|12|1|9|0|%2|0").arg(codigo(n)).arg(clave));
    // The new code has its register row, as the sale makes it: open, the centre's quota.
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT(estatus, '|', CAST(cupo AS SIGNED)) FROM "
                                         "combinaciones_general WHERE combinacion = ? "
                                         "AND fecha = '2026-03-07'"),
                          {clave})
                  .aTexto(),
              QStringLiteral("0|300"));
}

TEST_F(ModificacionMC, GuardadosRechazadosNoEscribenNada)
{
    const QStringList nuevas = {"7", "2", "3", "4", "5", "6", "8"};
    struct Caso
    {
        const char *nombre;
        std::function<qint64()> preparar;
        QStringList patas;
        Guardado esperado;
    };
    const qint64 bloqueada = *claveCombinacion({7, 2, 3, 4, 5, 6, 8});
    const Caso casos[] = {
        {"venta cerrada",
         [this] {
             cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 0"));
             return boleto();
         },
         nuevas, Guardado::Cerrada},
        {"ganador", [this] { return boleto(QStringLiteral("CH1"), 1); }, nuevas,
         Guardado::NoModificable},
        {"cobrado", [this] { return boleto(QStringLiteral("CH1"), 2); }, nuevas,
         Guardado::NoModificable},
        {"combinacion bloqueada",
         [this, bloqueada] {
             cn->ejecutar(QStringLiteral("INSERT INTO combinaciones_general VALUES "
                                           "(NULL, ?, 1, 100, '2026-03-07')"),
                            {bloqueada});
             return boleto();
         },
         nuevas, Guardado::Bloqueada},
        {"de otro dia",
         [this] {
             return boleto(QStringLiteral("CH1"), 0, QDate(2026, 3, 6));
         },
         nuevas, Guardado::NoEncontrado},
        {"pata vacia", [this] { return boleto(); },
         {"7", "2", "", "4", "5", "6", "8"}, Guardado::PatasInvalidas},
        {"pata sobre el maximo", [this] { return boleto(); },
         {"7", "2", "17", "4", "5", "6", "8"}, Guardado::PatasInvalidas},
        {"todas vacias", [this] { return boleto(); },
         {"", "", "", "", "", "", ""}, Guardado::SinPatas},
        // As the sale refuses them: a withdrawn horse (race 5, C3 of seven legs), one off the
        // card, six legs where the centre plays seven.
        {"caballo retirado", [this] { return boleto(); },
         {"7", "2", "4", "4", "5", "6", "8"}, Guardado::PataRechazada},
        {"fuera de la programacion", [this] { return boleto(); },
         {"7", "2", "3", "4", "5", "6", "13"}, Guardado::PataRechazada},
        {"seis patas en un centro de siete", [this] { return boleto(); },
         {"7", "2", "3", "4", "5", "6", ""}, Guardado::PataRechazada},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const qint64 n = c.preparar();
        const QString antes = fila(n);
        const qint64 registros =
            cn->escalar(QStringLiteral("SELECT COUNT(*) FROM combinaciones_general")).aEntero();
        EXPECT_EQ(guardar(n, c.patas), c.esperado);
        EXPECT_EQ(fila(n), antes);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM combinaciones_general"))
                      .aEntero(),
                  registros);
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 1"));
    }
}

TEST_F(ModificacionMC, UnBoletoCambiadoDesdeSuCargaNoSeSobrescribe)
{
    const qint64 n = boleto();
    const std::optional<BoletoModificable> cargado = boletoPorNumero(*cn, QString::number(n));
    ASSERT_TRUE(cargado.has_value());
    // Another PC corrects it first.
    cn->ejecutar(QStringLiteral("UPDATE macuares SET nombre = 'OTRO' WHERE numero = ?"), {n});
    const QString antes = fila(n);
    EXPECT_EQ(guardarBoleto(*cn, QStringLiteral("Administrador"), *cargado,
                            {cargado->boleto, QStringLiteral("MIO"),
                             {"1", "2", "3", "4", "5", "7", ""}}),
              Guardado::Cambiado);
    EXPECT_EQ(fila(n), antes);
    // And one cancelled meanwhile is not recreated.
    cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE numero = ?"), {n});
    EXPECT_EQ(guardarBoleto(*cn, QStringLiteral("Administrador"), *cargado,
                            {cargado->boleto, QStringLiteral("MIO"),
                             {"1", "2", "3", "4", "5", "7", ""}}),
              Guardado::NoEncontrado);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM macuares")).aEntero(), 0);
}

// A ticket's code is how its payment finds it: a correction never gives a ticket the code that
// another one carries, live or archived, which would leave one of the two unpayable by its code.
TEST_F(ModificacionMC, ElCodigoDeOtroBoletoNoSeGuarda)
{
    const qint64 otro = boleto();
    const QDate antes(2026, 3, 5);
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_mc (numero, monto, fecha, taquilla, grupo, "
                                "boleto, veces, estatus, cobrado, confirmacion) VALUES (31, 10, "
                                "?, 'taq1', 'CH1', ?, 50, 1, 500, 1)"),
                 {antes, codigo(31, antes)});
    const qint64 n = boleto();
    const std::optional<BoletoModificable> c = boletoPorNumero(*cn, QString::number(n));
    ASSERT_TRUE(c.has_value());
    const QString fijo = fila(n);
    for (const QString &repetido : {codigo(otro), codigo(31, antes)}) {
        SCOPED_TRACE(repetido.toStdString());
        EXPECT_EQ(guardarBoleto(*cn, QStringLiteral("Administrador"), *c,
                                {repetido, c->nombre, {"1", "2", "3", "4", "5", "6", ""}}),
                  Guardado::CodigoRepetido);
        EXPECT_EQ(fila(n), fijo);
    }
    EXPECT_EQ(textoGuardado(Guardado::CodigoRepetido),
              QStringLiteral("EL CODIGO YA ES DE OTRO BOLETO, NO SE HIZO NINGUN CAMBIO"));
}

// A code of the form the sale gives ("5", month and day, the ticket number) is another ticket's
// once that number is sold, on any day: a correction keeps it for the ticket it belongs to.
TEST_F(ModificacionMC, ElCodigoQueLaVentaDaAOtroBoletoNoSeGuarda)
{
    const qint64 n = boleto();
    const QString fijo = fila(n);
    const struct
    {
        QString codigo;
        Guardado esperado;
    } casos[] = {
        {codigo(n + 1), Guardado::CodigoReservado},
        {codigo(n, QDate(2026, 3, 8)), Guardado::CodigoReservado}, // not its own date
        {codigo(n + 40, QDate(2026, 12, 31)), Guardado::CodigoReservado},
        {QStringLiteral("5ABC") + QString::number(n + 1), Guardado::Guardado},
        {QStringLiteral("5133012"), Guardado::Guardado}, // no month and day
        {QStringLiteral("5030701"), Guardado::Guardado}, // no ticket number begins with 0
        {codigo(n), Guardado::Guardado},                // its own code back
    };
    cn->ejecutar(QStringLiteral("UPDATE macuares SET boleto = ? WHERE numero = ?"),
                 {QStringLiteral("5X"), n});
    for (const auto &c : casos) {
        const QString &texto = c.codigo;
        SCOPED_TRACE(texto.toStdString());
        const std::optional<BoletoModificable> cargado = boletoPorNumero(*cn, QString::number(n));
        ASSERT_TRUE(cargado.has_value());
        const QString antes = fila(n);
        EXPECT_EQ(guardarBoleto(*cn, QStringLiteral("Administrador"), *cargado,
                                {texto, cargado->nombre, {"1", "2", "3", "4", "5", "6", ""}}),
                  c.esperado);
        if (c.esperado == Guardado::Guardado)
            EXPECT_EQ(boletoPorNumero(*cn, QString::number(n))->boleto, texto);
        else
            EXPECT_EQ(fila(n), antes);
    }
    EXPECT_EQ(fila(n), fijo);
    EXPECT_EQ(textoGuardado(Guardado::CodigoReservado),
              QStringLiteral("ESE CODIGO ES EL QUE LA VENTA DA A OTRO BOLETO, NO SE HIZO NINGUN "
                             "CAMBIO"));
}

TEST_F(ModificacionMC, UnNivelSinAccesoNoGuarda)
{
    const qint64 n = boleto();
    const QString antes = fila(n);
    const std::optional<BoletoModificable> c = boletoPorNumero(*cn, QString::number(n));
    EXPECT_EQ(guardarBoleto(*cn, QStringLiteral("Taquilla"), *c,
                            {c->boleto, QStringLiteral("X"), {"1", "2", "3", "4", "5", "7", ""}}),
              Guardado::SinAcceso);
    EXPECT_EQ(fila(n), antes);
}

// A correction into a combination takes the ticket's stake into its centre's quota on it, as
// a sale does: refused with the sale's message when it does not fit (nothing written), and
// the combination blocked for every centre when it fills the quota.
TEST_F(ModificacionMC, UnaCombinacionNuevaRespetaElCupoDelCentro)
{
    const QStringList nuevas = {"7", "2", "3", "4", "5", "6", "8"};
    const qint64 clave = *claveCombinacion({7, 2, 3, 4, 5, 6, 8});
    struct Caso
    {
        const char *grupo; // the centre of the ticket already in the combination
        int monto;         // its stake; CH1's quota is 100, the corrected ticket's stake 10
        Guardado esperado;
        const char *mensaje;
        int bloqueada; // the register row's status afterwards
    };
    const Caso casos[] = {
        {"CH1", 95, Guardado::Cupo, "EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: 5", 0},
        {"CH1", 90, Guardado::Guardado, "", 1},
        {"CH1", 60, Guardado::Guardado, "", 0},
        {"CH2", 95, Guardado::Guardado, "", 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.monto);
        cn->ejecutar(QStringLiteral("DELETE FROM macuares"));
        cn->ejecutar(QStringLiteral("DELETE FROM combinaciones_general"));
        macuare(QStringLiteral("taq1"), QLatin1String(c.grupo), clave, c.monto);
        cn->ejecutar(QStringLiteral("INSERT INTO combinaciones_general VALUES "
                                    "(NULL, ?, 0, 100, '2026-03-07')"),
                     {clave});
        const qint64 n = boleto();
        const QString antes = fila(n);
        const std::optional<BoletoModificable> cargado =
            boletoPorNumero(*cn, QString::number(n));
        Rechazo rechazo;
        EXPECT_EQ(guardarBoleto(*cn, QStringLiteral("Administrador"), *cargado,
                                {cargado->boleto, cargado->nombre, nuevas}, &rechazo),
                  c.esperado);
        EXPECT_EQ(rechazo.texto, QLatin1String(c.mensaje));
        if (c.esperado != Guardado::Guardado) {
            EXPECT_EQ(rechazo.titulo, QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"));
            EXPECT_EQ(fila(n), antes);
        }
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM combinaciones_general "
                                             "WHERE combinacion = ?"),
                              {clave})
                      .aEntero(),
                  c.bloqueada);
    }
}

// A ticket's status says what its picks do on the legs marked so far: once its centre's
// tickets are marked alive on some legs, a correction keeps its picks of those legs; once its
// centre's final result is recorded, it does not change at all, until the day is opened again.
TEST_F(ModificacionMC, UnBoletoMarcadoOLiquidadoNoCambiaLoYaProbado)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET mc6 = 1 WHERE grupo = 'CH2'"));
    cn->ejecutar(QStringLiteral("INSERT INTO caballos_ganadores (id) VALUES (1)"));
    const QList<CentroLista> centros = {{QStringLiteral("Centro Dos"), QStringLiteral("CH2")},
                                        {QStringLiteral("Centro Uno"), QStringLiteral("CH1")}};
    // Rows 1 to 7 win with 5, 9, 2, 8, 7, 10, 11; a six-leg ticket plays rows 2 to 7.
    const QStringList ganadores = {"5", "9", "2", "8", "7", "10", "11"};
    const auto grilla = [&](int filas) {
        QStringList cajas;
        for (int k = 0; k < 7; ++k)
            cajas << (k < filas ? ganadores[k] : QString()) << QString() << QString() << QString();
        return cajas;
    };
    const auto correr = [&](const PasoMacuare &paso, const QString &centro) {
        return LiquidacionMacuare(*cn, QStringLiteral("Administrador"))
            .ejecutar(paso, grilla(paso.final ? 7 : paso.patas), centro, centros)
            .hecho;
    };
    const qint64 n = boleto(QStringLiteral("CH2")); // 1-2-3-4-5-6: out on its first leg

    ASSERT_TRUE(correr(PasoMacuare::marcaHasta(3), QStringLiteral("TODOS")));
    const QString fuera = fila(n);
    ASSERT_TRUE(fuera.endsWith(QStringLiteral("|0")));
    // Its first leg into the marked winner: it would stay out with picks that are alive.
    EXPECT_EQ(guardar(n, {"9", "2", "3", "4", "5", "6", ""}), Guardado::Marcado);
    EXPECT_EQ(fila(n), fuera);
    // A leg not yet marked changes.
    EXPECT_EQ(guardar(n, {"1", "2", "7", "4", "5", "6", ""}), Guardado::Guardado);

    ASSERT_TRUE(correr(PasoMacuare::finalDe(6), QStringLiteral("Centro Dos")));
    const QString perdedor = fila(n);
    for (const QStringList &patas : {QStringList{"9", "2", "8", "7", "10", "11", ""},
                                     QStringList{"1", "2", "7", "4", "5", "6", ""}}) {
        EXPECT_EQ(guardar(n, patas, QStringLiteral("OTRO")), Guardado::FinalCalculado);
        EXPECT_EQ(fila(n), perdedor);
    }
    // Opened again, the day waits for another final result, which tests the new picks.
    resultados::deshacerMacuare(*cn, QDate(2026, 3, 7));
    EXPECT_EQ(guardar(n, {"9", "2", "8", "7", "10", "11", ""}), Guardado::Guardado);
}
