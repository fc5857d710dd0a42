#include "configuracion_prueba.h"

#include "admin/ciclo_dia.h"
#include "core/codigo_maestro.h"
#include "ganadores/control_carreras.h"
#include "ganadores/procesar.h"
#include "macuare/cobro.h"
#include "macuare/liquidacion_mc.h"
#include "macuare/venta.h"
#include "plataforma/ajustes.h"
#include "soporte/bloqueos.h"
#include "soporte/procesar_prueba.h"
#include "tablafija/admin_tf.h"
#include "tablafija/cobro_tf.h"
#include "taquilla/abrir_carrera.h"
#include "taquilla/anulacion.h"
#include "taquilla/carrera_actual.h"
#include "taquilla/cobro.h"
#include "taquilla/frame_cobro.h"
#include "taquilla/herramientas_boleto.h"
#include "taquilla/llaves.h"
#include "plataforma/ui/colores.h"
#include "plataforma/ui/controles.h"

#include <QHash>
#include <QLabel>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <functional>
#include <thread>

namespace {

using admin::ciclo_dia::Codigo;
using dialogos::Respuesta;
using taquilla::ConsultaCobro;
using taquilla::ResultadoPago;
using RC = taquilla::ConsultaCobro::Resultado;

const QString kCodigoDia = QStringLiteral("dia-prueba-31");
const QString kCodigoVentas = QStringLiteral("Ventas-Prueba-7");

// A kind's day totals and what they sum over its archive: the sales (Ganadores units at the
// unit's value, 5), the prizes paid and the prizes to pay.
struct Suma
{
    const char *general;
    const char *archivo;
    const char *venta;
    const char *pagados;
    const char *porPagar;
};
const Suma kSumas[] = {
    {"ventas_ganadores_general", "ventas_ganadores", "5 * SUM(ganadores)", "estatus IN (2, 3)",
     "estatus IN (1, 4)"},
    {"ventas_tf_general", "ventas_tf", "SUM(monto)", "estatus IN (2, 3)", "estatus IN (1, 4)"},
    {"ventas_mc_general", "ventas_mc", "SUM(monto)", "estatus = 2",
     "estatus = 1 AND confirmacion = 1"},
};

// The day cycle driven through the buttons of the folding panel.
class CicloDia : public ConfiguracionPrueba
{
protected:
    void SetUp() override
    {
        ConfiguracionPrueba::SetUp();
        for (int carrera : {1, 2, 3, 4})
            b->carrera({.fecha = QDate(2026, 12, 5), .carrera = carrera});
        admin::ciclo_dia::fijarCodigo(Codigo::Dia, kCodigoDia);
        admin::ciclo_dia::fijarCodigo(Codigo::GuardarVentas, kCodigoVentas);
        w = abrir();
        ASSERT_NE(w, nullptr);
        guion->limpiar();
    }

    // Answers Yes and types the code, then clicks.
    void accion(const QString &boton, const QString &codigo)
    {
        guion->responder(Respuesta::Si);
        guion->escribir(codigo);
        pulsar(w, boton);
    }
    void guardar() { accion(QStringLiteral("Command2"), kCodigoVentas); }
    void borrar() { accion(QStringLiteral("Command3"), kCodigoDia); }
    void crear() { accion(QStringLiteral("Command1"), kCodigoDia); }

    // The results of the operating date's races are in, as processing records them (the
    // winners on the race card, each kind's race settled for every centre), and every centre's
    // Macuare tickets of the date are settled, as the final result records it; the tickets
    // stay as the test made them.
    void resultados()
    {
        cn->ejecutar(QStringLiteral("UPDATE carreras SET "
                                    "win_ganadores = IF(win_ganadores = 0, 1, win_ganadores), "
                                    "win = IF(win = 0, 1, win) WHERE fecha = '2026-12-05'"));
        cn->ejecutar(QStringLiteral("INSERT INTO resultados_carreras (fecha, juego, carrera) "
                                    "SELECT DISTINCT c.fecha, j.juego, c.carrera FROM carreras c "
                                    "JOIN (SELECT 1 juego UNION SELECT 2) j "
                                    "WHERE c.fecha = '2026-12-05' "
                                    "ON DUPLICATE KEY UPDATE liquidado = 1"));
        cn->ejecutar(QStringLiteral("INSERT IGNORE INTO macuares_final (fecha, grupo) "
                                    "SELECT '2026-12-05', grupo FROM grupos"));
    }

    // The rows a query gives, one line each, the fields separated by '|'.
    QStringList lineas(const QString &sql, const odbc::Parametros &parametros = {})
    {
        QStringList l;
        for (const auto &f : cn->consultar(sql, parametros).filas) {
            QStringList campos;
            for (const auto &v : f)
                campos << v.aTexto();
            l << campos.join(u'|');
        }
        return l;
    }

    // The archive, one line per row: numero, fecha, nu_boleto, estatus, cobrado, fecha_cobro.
    QStringList archivo()
    {
        return lineas(QStringLiteral(
            "SELECT numero, fecha, nu_boleto, estatus, cobrado, fecha_cobro, ganadores, ch "
            "FROM ventas_ganadores ORDER BY fecha, numero, id"));
    }

    // The rows of a table of day totals, one line each: grupo, fecha and the four figures.
    QStringList totales(const char *tabla)
    {
        return lineas(
            QStringLiteral("SELECT grupo, fecha, venta, premios, saldo, monto_porpagar FROM %1 "
                           "ORDER BY grupo, fecha, id")
                .arg(QLatin1String(tabla)));
    }

    qint64 tablaFija(const QString &grupo, int monto, int estatus, int cobrado)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, monto, ch, "
                                    "grupo, fecha, estatus, nu_boleto, cobrado) "
                                    "VALUES (1, 2, 1, ?, 'taq1', ?, '2026-12-05', ?, 'tf', ?)"),
                     {monto, grupo, estatus, cobrado});
        return cn->escalar(QStringLiteral("SELECT LAST_INSERT_ID()")).aEntero();
    }

    qint64 macuare(const QString &grupo, int monto, int estatus, int cobrado)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO macuares (v1, v2, monto, fecha, taquilla, "
                                    "grupo, boleto, veces, estatus, nombre, cobrado) "
                                    "VALUES (1, 2, ?, '2026-12-05', 'taq1', ?, 'mc', 1, ?, "
                                    "'José Peña', ?)"),
                     {monto, grupo, estatus, cobrado});
        return cn->escalar(QStringLiteral("SELECT LAST_INSERT_ID()")).aEntero();
    }

    // The rows a kind's totals table should hold: its archive's sums per centre and day.
    QStringList sumasDelArchivo(const Suma &c)
    {
        return lineas(
            QStringLiteral("SELECT grupo, fecha, CAST(v AS DECIMAL(18,4)), "
                           "CAST(p AS DECIMAL(18,4)), CAST(v - p AS DECIMAL(18,4)), "
                           "CAST(q AS DECIMAL(18,4)) FROM (SELECT grupo, fecha, %1 v, "
                           "SUM(IF(%2, cobrado, 0)) p, SUM(IF(%3, cobrado, 0)) q FROM %4 "
                           "GROUP BY grupo, fecha) t ORDER BY grupo, fecha")
                .arg(QLatin1String(c.venta), QLatin1String(c.pagados),
                     QLatin1String(c.porPagar), QLatin1String(c.archivo)));
    }

    // The three kinds of ticket the day cycle archives: live table, archive, code column, the
    // code's first digit, the payment's tables and the cancellation's rules.
    enum class Clase { Ganadores, TablaFija, Macuare };
    struct Tablas
    {
        const char *vivo;
        const char *archivo;
        const char *codigo;
    };
    static Tablas tablas(Clase k)
    {
        switch (k) {
        case Clase::Ganadores:
            return {"ma_principal", "ventas_ganadores", "nu_boleto"};
        case Clase::TablaFija:
            return {"tablafija", "ventas_tf", "nu_boleto"};
        case Clase::Macuare:
            break;
        }
        return {"macuares", "ventas_mc", "boleto"};
    }
    static taquilla::TablasCobro tablasCobro(Clase k)
    {
        switch (k) {
        case Clase::Ganadores:
            return taquilla::TablasCobro::deGanadores();
        case Clase::TablaFija:
            return tablafija::tablasCobroTF();
        case Clase::Macuare:
            break;
        }
        return macuare::tablasCobro();
    }
    static const char *nombre(Clase k)
    {
        return tablas(k).vivo;
    }

    // A ticket of the operating date sold by taq1 of CH1 on a horse of a race (a Macuare
    // ticket's combination is the horse), with its kind's code (the kind's digit, month, day,
    // number); returns the code.
    QString vender(Clase k, int estatus = 0, int cobrado = 0, int caballo = 1, int carrera = 3)
    {
        qint64 n = 0;
        QString digito;
        switch (k) {
        case Clase::Ganadores:
            return codigoDe(k, b->boleto({.carrera = carrera, .caballo = caballo,
                                          .ch = QStringLiteral("taq1"),
                                          .grupo = QStringLiteral("CH1"), .estatus = estatus,
                                          .cobrado = cobrado}));
        case Clase::TablaFija:
            n = tablaFija(QStringLiteral("CH1"), 20, estatus, cobrado);
            digito = QStringLiteral("2");
            cn->ejecutar(QStringLiteral("UPDATE tablafija SET carrera = ?, caballo = ? "
                                        "WHERE numero = ?"),
                         {carrera, caballo, n});
            break;
        case Clase::Macuare:
            n = macuare(QStringLiteral("CH1"), 10, estatus, cobrado);
            digito = QStringLiteral("5");
            cn->ejecutar(QStringLiteral("UPDATE macuares SET confirmacion = 1, combinacion = ? "
                                        "WHERE numero = ?"),
                         {caballo, n});
            break;
        }
        cn->ejecutar(QStringLiteral("UPDATE %1 SET %2 = CONCAT(?, '1205', numero) "
                                    "WHERE numero = ?")
                         .arg(QLatin1String(tablas(k).vivo), QLatin1String(tablas(k).codigo)),
                     {digito, n});
        return codigoDe(k, n);
    }
    QString codigoDe(Clase k, qint64 numero)
    {
        return cn->escalar(QStringLiteral("SELECT %1 FROM %2 WHERE numero = ?")
                               .arg(QLatin1String(tablas(k).codigo),
                                    QLatin1String(tablas(k).vivo)),
                           {numero})
            .aTexto();
    }

    // The window taq1 of CH1 looks a code up, as its payment frame does.
    ConsultaCobro consultar(Clase k, const QString &codigo, odbc::Conexion *con = nullptr)
    {
        taquilla::CobroBoleto cobro(con ? *con : *cn,
                                    {QStringLiteral("taq1"), QStringLiteral("CH1"), 30},
                                    tablasCobro(k));
        return cobro.consultar(codigo);
    }
    // ... and pays what it found payable.
    ResultadoPago pagar(Clase k, const ConsultaCobro &c, odbc::Conexion *con = nullptr)
    {
        taquilla::CobroBoleto cobro(con ? *con : *cn,
                                    {QStringLiteral("taq1"), QStringLiteral("CH1"), 30},
                                    tablasCobro(k));
        return cobro.pagar(*c.boleto, c.fechaOperacion);
    }

    // Race 3 processed for CH1 (horse 1 wins; the Macuare day settled on combination 1): each
    // kind's winners get their prize (a Ganadores unit pays 32, a Tabla Fija ticket 160, a
    // Macuare ticket 500, confirmed).
    void procesar(Clase k)
    {
        switch (k) {
        case Clase::Ganadores:
            procesar_prueba::procesarCarrera(*cn, QStringLiteral("CH1"),
                                             {.fecha = QDate(2026, 12, 5), .carrera = 3,
                                              .ganador = 1, .dividendo = 32});
            return;
        case Clase::TablaFija:
            cn->ejecutar(QStringLiteral("UPDATE tablafija SET estatus = 1, cobrado = 160 "
                                        "WHERE fecha = '2026-12-05' AND carrera = 3 "
                                        "AND caballo = 1 AND grupo = 'CH1' AND estatus = 0"));
            cn->ejecutar(QStringLiteral("UPDATE carreras SET win = 1 "
                                        "WHERE fecha = '2026-12-05' AND carrera = 3"));
            cn->ejecutar(QStringLiteral("INSERT IGNORE INTO resultados_carreras "
                                        "(fecha, juego, carrera) VALUES ('2026-12-05', 2, 3)"));
            return;
        case Clase::Macuare:
            break;
        }
        cn->ejecutar(QStringLiteral("UPDATE macuares SET estatus = 1, cobrado = 500, "
                                    "confirmacion = 1 WHERE fecha = '2026-12-05' "
                                    "AND combinacion = 1 AND estatus = 0"));
        cn->ejecutar(QStringLiteral("INSERT IGNORE INTO macuares_final (fecha, grupo) "
                                    "SELECT DISTINCT fecha, grupo FROM macuares "
                                    "WHERE fecha = '2026-12-05'"));
    }

    // Cancels a ticket of the race on sale through the one cancellation service, as taq1 of
    // CH1 would at its window (the Macuare one as the race administration does); or only
    // checks whether it may.
    taquilla::Anulacion anular(Clase k, const QString &codigo, int carrera = 3,
                               bool soloRevisar = false)
    {
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = ?, "
                                    "venta_ganadores = 1, venta_tf = 1, venta_macuare = 1"),
                     {carrera});
        taquilla::ReglasAnulacion reglas = taquilla::ReglasAnulacion::ventanilla();
        if (k == Clase::TablaFija)
            reglas = taquilla::ReglasAnulacion::tablaFija();
        else if (k == Clase::Macuare)
            reglas = taquilla::ReglasAnulacion::macuare();
        taquilla::PedidoAnulacion p;
        p.codigo = codigo;
        p.motivo = QStringLiteral("error de la taquilla");
        p.usuario = QStringLiteral("taq1");
        p.nivel = QStringLiteral("Administrador");
        p.grupo = QStringLiteral("CH1");
        taquilla::AnulacionBoletos servicio(*cn, reglas);
        return soloRevisar ? servicio.revisar(p) : servicio.anular(p);
    }

    // Each kind's day totals are its archive's sums.
    void totalesSonLosDelArchivo()
    {
        for (const Suma &c : kSumas)
            EXPECT_EQ(totales(c.general), sumasDelArchivo(c)) << c.general;
    }

    // The tables of the day and the archive emptied, as on a new installation.
    void vaciarTodo()
    {
        for (const char *t : {"ma_principal", "tablafija", "macuares", "ventas_ganadores",
                              "ventas_tf", "ventas_mc", "ventas_ganadores_general",
                              "ventas_tf_general", "ventas_mc_general", "bitacora",
                              "bitacora_tf", "operaciones_boletos", "macuares_final",
                              "resultados_carreras"}) {
            cn->ejecutar(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        }
        cn->ejecutar(QStringLiteral("UPDATE carreras SET win_ganadores = 0, win = 0, "
                                    "dividendo = 0, win_ganadores2 = 0, dividendo2 = 0"));
    }

    qint64 cuenta(const char *tabla)
    {
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla))
            .aEntero();
    }

    admin::Form_ConfiguracionGeneral *w = nullptr;
};

TEST_F(CicloDia, GuardarDosVecesNoDuplica)
{
    const qint64 n1 =
        b->boleto({.carrera = 1, .caballo = 2, .ganadores = *Decimal::desdeTexto("2.5")});
    const qint64 n2 = b->boleto({.carrera = 2, .caballo = 1, .estatus = 2, .cobrado = 40,
                                 .fecha_cobro = QDate(2026, 12, 5)});
    // A ticket of another date still in the live table is archived with its own date.
    const qint64 n3 = b->boleto({.carrera = 1, .caballo = 3, .fecha = QDate(2026, 12, 4)});
    guardar();
    // The question, the code and the news that it worked.
    ASSERT_EQ(guion->cajas().size(), 3u);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("LAS VENTAS DEL DIA HAN SIDO GUARDADAS CON EXITO"));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Informacion);
    const QStringList primero = archivo();
    ASSERT_EQ(primero.size(), 3);
    // Each with its number and the code made from it.
    EXPECT_EQ(primero[0], QStringLiteral("%1|2026-12-04|11204%1|0|0||1|taq1").arg(n3));
    EXPECT_EQ(primero[1], QStringLiteral("%1|2026-12-05|11205%1|0|0||2.5|taq1").arg(n1));
    EXPECT_EQ(primero[2], QStringLiteral("%1|2026-12-05|11205%1|2|40|2026-12-05|1|taq1").arg(n2));

    guardar();
    EXPECT_EQ(archivo(), primero);
    // A ticket sold later is added alone.
    b->boleto({.carrera = 3, .caballo = 4});
    guardar();
    EXPECT_EQ(archivo().size(), 4);
}

TEST_F(CicloDia, GuardarTrasUnFalloArchivaCadaBoletoUnaVez)
{
    std::vector<qint64> numeros;
    for (int i = 0; i < 5; ++i)
        numeros.push_back(b->boleto({.carrera = 1, .caballo = i + 1}));
    // The server refuses the fourth row: nothing of the run stays. (A trigger's body takes
    // no parameter: the number is the server's own.)
    administrador()->ejecutar(QStringLiteral(
        "CREATE TRIGGER falla BEFORE INSERT ON ventas_ganadores "
                                "FOR EACH ROW BEGIN IF NEW.numero = %1 THEN "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; "
                                "END IF; END").arg(numeros[3]));
    guardar();
    ASSERT_EQ(guion->cajas().size(), 3u);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Las ventas no han sido guardadas "));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Administración del Sistema"));
    EXPECT_EQ(cuenta("ventas_ganadores"), 0);

    administrador()->ejecutar(QStringLiteral("DROP TRIGGER falla"));
    guardar();
    EXPECT_EQ(cuenta("ventas_ganadores"), 5);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(DISTINCT numero) FROM ventas_ganadores"))
                  .aEntero(),
              5);
}

TEST_F(CicloDia, BorrarYGuardarDeNuevoDaLasMismasFilas)
{
    for (int i = 0; i < 3; ++i)
        b->boleto({.carrera = 2, .caballo = i + 1, .ganadores = 3});
    guardar();
    const QStringList guardado = archivo();
    ASSERT_EQ(guardado.size(), 3);
    // An archived day whose tickets are no longer live, and the day totals, stay.
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores (numero, fecha, nu_boleto) "
                                "VALUES (90, '2026-12-05', 'viejo'), (1, '2026-12-01', 'otro')"));
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores_general (grupo, fecha, venta) "
                                "VALUES ('CH2', '2026-12-05', 10)"));
    const QStringList totalesAntes = totales("ventas_ganadores_general");
    ASSERT_EQ(totalesAntes.size(), 2);
    guion->limpiar();
    borrar();
    EXPECT_EQ(guion->mensajes().last(),
              QStringLiteral("SE HA BORRADO LA VENTA CON EXITO, VUELVA A GUARDARLAS"));
    EXPECT_EQ(cuenta("ventas_ganadores"), 2);
    // What the save added goes with its tickets: the row it made, whole.
    EXPECT_EQ(totales("ventas_ganadores_general"),
              QStringList{QStringLiteral("CH2|2026-12-05|10|0|0|0")});

    guardar();
    EXPECT_EQ(totales("ventas_ganadores_general"), totalesAntes);
    cn->ejecutar(QStringLiteral("DELETE FROM ventas_ganadores WHERE nu_boleto IN "
                                "('viejo', 'otro')"));
    EXPECT_EQ(archivo(), guardado);
}

// Every save adds what it archives to the day totals of each centre, so that after saves with
// sales between them, a payment of a ticket, a deletion of the archive and a save again, each
// day's totals of every kind are those of its archived tickets.
TEST_F(CicloDia, LosTotalesSonLosDeLosBoletosArchivados)
{
    const auto vender = [&](int vuelta) {
        b->boleto({.carrera = 1, .caballo = 1, .ganadores = 2 + vuelta,
                   .grupo = QStringLiteral("CH1")});
        b->boleto({.carrera = 1, .caballo = 2, .grupo = QStringLiteral("CH2"), .estatus = 1,
                   .cobrado = 10 * (vuelta + 1)});
        tablaFija(QStringLiteral("CH1"), 20 + vuelta, 3, 5);
        tablaFija(QStringLiteral("CH2"), 40, 1, 90);
        macuare(QStringLiteral("CH1"), 10, 2, 300 + vuelta);
        macuare(QStringLiteral("CH2"), 15 + vuelta, 0, 0);
    };
    vender(0);
    guardar();
    // A live ticket paid after the save is archived as it was.
    cn->ejecutar(QStringLiteral("UPDATE ma_principal SET estatus = 2 WHERE grupo = 'CH2'"));
    vender(1);
    vender(2);
    guardar();
    borrar();
    guardar();
    EXPECT_EQ(cuenta("ventas_ganadores") + cuenta("ventas_tf") + cuenta("ventas_mc"), 18);

    for (const Suma &c : kSumas) {
        const QStringList esperado = sumasDelArchivo(c);
        EXPECT_EQ(esperado.size(), 2) << c.general;
        EXPECT_EQ(totales(c.general), esperado) << c.general;
    }
}

// Macuare tickets marked by the administration's buttons: one confirmed by a final result, a
// later final dropping it and a leg's marking making it alive again keeps the prize of the
// first in its column; it owes nothing, as its payment pays nothing, in the saved day's totals.
// A winner the later final confirmed, alive on that leg too, is owed.
TEST_F(CicloDia, LosTotalesDeMacuareDebenLoQueSuCobroPaga)
{
    cn->ejecutar(QStringLiteral("INSERT IGNORE INTO caballos_ganadores (id) VALUES (1)"));
    const qint64 fuera = macuare(QStringLiteral("CH1"), 10, 0, 0);
    const qint64 gana = macuare(QStringLiteral("CH1"), 20, 0, 0);
    cn->ejecutar(QStringLiteral("UPDATE macuares SET v1 = 1, v2 = 1, v3 = 1, v4 = 1, v5 = 1, "
                                "v6 = 1, v7 = IF(numero = ?, 2, 3)"),
                 {fuera});
    // Every row's first box 1, the seventh row's boxes as given.
    const auto boton = [&](const macuare::PasoMacuare &paso, const QStringList &septima) {
        QStringList cajas;
        for (int k = 1; k < 7; ++k)
            cajas << QStringLiteral("1") << QString() << QString() << QString();
        cajas << septima;
        ASSERT_TRUE(macuare::LiquidacionMacuare(*cn, QStringLiteral("Administrador"))
                        .ejecutar(paso, cajas, QStringLiteral("TODOS"), {})
                        .hecho);
    };
    boton(macuare::PasoMacuare::finalDe(7), {QStringLiteral("2"), QStringLiteral("3")});
    boton(macuare::PasoMacuare::finalDe(7), {QStringLiteral("3")});
    boton(macuare::PasoMacuare::marcaHasta(6), {});
    EXPECT_EQ(lineas(QStringLiteral("SELECT numero, estatus, confirmacion, cobrado FROM macuares "
                                    "ORDER BY numero")),
              (QStringList{QStringLiteral("%1|1|0|10").arg(fuera),
                           QStringLiteral("%1|1|1|20").arg(gana)}));
    guardar();
    EXPECT_EQ(totales("ventas_mc_general"),
              QStringList{QStringLiteral("CH1|2026-12-05|30|0|30|20")});
}

TEST_F(CicloDia, CrearDiaExigeLasVentasGuardadas)
{
    b->boleto({.carrera = 1, .caballo = 1});
    cn->ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, fecha) "
                                "VALUES (1, '2026-12-05')"));
    resultados();
    crear();
    ASSERT_EQ(guion->mensajes().size(), 2);
    EXPECT_TRUE(guion->mensajes()[1].startsWith(QStringLiteral("Hay ventas de Ganadores")));
    EXPECT_EQ(cuenta("ma_principal"), 1);
    EXPECT_EQ(cuenta("tablafija"), 1);

    guardar();
    guion->limpiar();
    crear();
    EXPECT_EQ(guion->mensajes().last(), QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
    EXPECT_EQ(cuenta("ma_principal"), 0);
    EXPECT_EQ(cuenta("tablafija"), 0);
    EXPECT_EQ(cuenta("ventas_ganadores"), 1);
}

// A central database whose "Crear Dia" procedure is the older one (it takes the date alone)
// creates no day and empties nothing: the numbering could not be set after the emptying.
TEST_F(CicloDia, ConElProcedimientoAnteriorNoVaciaNada)
{
    b->boleto({.carrera = 1, .caballo = 1});
    guardar();
    administrador()->ejecutar(QStringLiteral("DROP PROCEDURE vaciar_dia"));
    administrador()->ejecutar(QStringLiteral("CREATE PROCEDURE vaciar_dia(IN p_fecha DATE) "
                                             "SQL SECURITY DEFINER BEGIN END"));
    guion->limpiar();
    crear();
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("No se pudo crear el día: La base de datos no tiene al día el "
                             "procedimiento vaciar_dia (sql/central.sql)"));
    EXPECT_EQ(cuenta("ma_principal"), 1);
}

// "Guardar Ventas" archives the day's Tabla Fija and Macuare tickets beside the Ganadores ones,
// once each, and adds their totals to each centre's day, with the figures of the sales
// summaries: sales, prizes paid, sales less prizes paid, prizes to pay (the Ganadores sales in
// money: units by the unit's value, 5).
TEST_F(CicloDia, GuardarArchivaLasTresClasesYSusTotales)
{
    b->boleto({.carrera = 1, .caballo = 1, .ganadores = *Decimal::desdeTexto("2.5"),
               .grupo = QStringLiteral("CH1")});
    b->boleto({.carrera = 1, .caballo = 2, .grupo = QStringLiteral("CH1"), .estatus = 2,
               .cobrado = 40, .fecha_cobro = QDate(2026, 12, 5)});
    b->boleto({.carrera = 1, .caballo = 3, .grupo = QStringLiteral("CH1"), .estatus = 1,
               .cobrado = *Decimal::desdeTexto("12.5")});
    b->boleto({.carrera = 2, .caballo = 1, .ganadores = 3, .grupo = QStringLiteral("CH2"),
               .estatus = 4, .cobrado = 15});
    tablaFija(QStringLiteral("CH1"), 100, 0, 0);
    tablaFija(QStringLiteral("CH1"), 50, 3, 80);
    tablaFija(QStringLiteral("CH1"), 20, 4, 20);
    const qint64 primerMc = macuare(QStringLiteral("CH2"), 10, 2, 500);
    // A winner to pay, as the final result confirmed it.
    cn->ejecutar(QStringLiteral("UPDATE macuares SET confirmacion = 1 WHERE numero = ?"),
                 {macuare(QStringLiteral("CH2"), 30, 1, 70)});
    macuare(QStringLiteral("CH2"), 5, 0, 0);
    // A centre and day that already has its totals gets those of the tickets archived added;
    // another day keeps its own.
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_tf_general (grupo, fecha, venta) "
                                "VALUES ('CH1', '2026-12-04', 7)"));
    cn->ejecutar(QStringLiteral("INSERT INTO ventas_mc_general (grupo, fecha, venta, saldo) "
                                "VALUES ('CH2', '2026-12-05', 99, 99)"));

    for (int vez = 0; vez < 2; ++vez) {
        guion->limpiar();
        guardar();
        EXPECT_EQ(guion->ultima()->texto,
                  QStringLiteral("LAS VENTAS DEL DIA HAN SIDO GUARDADAS CON EXITO"));
        EXPECT_EQ(cuenta("ventas_ganadores"), 4);
        EXPECT_EQ(cuenta("ventas_tf"), 3);
        EXPECT_EQ(cuenta("ventas_mc"), 3);
        EXPECT_EQ(totales("ventas_ganadores_general"),
                  (QStringList{QStringLiteral("CH1|2026-12-05|22.5|40|-17.5|12.5"),
                               QStringLiteral("CH2|2026-12-05|15|0|15|15")}));
        EXPECT_EQ(totales("ventas_tf_general"),
                  (QStringList{QStringLiteral("CH1|2026-12-04|7|0|0|0"),
                               QStringLiteral("CH1|2026-12-05|170|80|90|20")}));
        EXPECT_EQ(totales("ventas_mc_general"),
                  (QStringList{QStringLiteral("CH2|2026-12-05|144|500|-356|70")}));
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT_WS('|', numero, monto, estatus, cobrado, "
                                         "nombre) FROM ventas_mc ORDER BY numero LIMIT 1"))
                  .aTexto(),
              QStringLiteral("%1|10.0000|2|500.0000|José Peña").arg(primerMc));

    // A Tabla Fija ticket sold after the save keeps the day from being created.
    resultados();
    const qint64 tarde = tablaFija(QStringLiteral("CH1"), 10, 0, 0);
    guion->limpiar();
    crear();
    EXPECT_TRUE(guion->ultima()->texto.startsWith(QStringLiteral("Hay ventas de Ganadores")));
    EXPECT_EQ(cuenta("tablafija"), 4);
    guardar();
    crear();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
    EXPECT_EQ(cuenta("tablafija") + cuenta("macuares") + cuenta("ma_principal"), 0);
    EXPECT_EQ(cuenta("ventas_tf"), 4);
    // The numbers of the operating date go on after the archived ones.
    EXPECT_GT(tablaFija(QStringLiteral("CH1"), 10, 0, 0), tarde);
}

// Ticket numbers, and so ticket codes, never repeat within the operating date, also when the
// day is created twice; a date without archived tickets starts again from 1.
TEST_F(CicloDia, NumerosTrasCrearElDiaDosVeces)
{
    QStringList codigos;
    std::vector<qint64> numeros;
    const auto vender = [&](int cuantos) {
        for (int i = 0; i < cuantos; ++i) {
            const qint64 n = b->boleto({.carrera = 1, .caballo = 1});
            numeros.push_back(n);
            codigos << cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                                  "WHERE numero = ?"), {n}).aTexto();
        }
    };
    resultados();
    vender(3);
    guardar();
    crear();
    vender(2);
    guardar();
    crear();
    vender(1);
    EXPECT_EQ(codigos.size(), 6);
    EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), 6);
    // Increasing numbers (a cluster's nodes number in steps of their count), each code made
    // from its ticket's number.
    EXPECT_TRUE(std::is_sorted(numeros.begin(), numeros.end()));
    for (size_t i = 0; i < numeros.size(); ++i)
        EXPECT_EQ(codigos[qsizetype(i)], QStringLiteral("11205") + QString::number(numeros[i]));

    guardar();
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = '2026-12-06'"));
    crear();
    // The first number the server gives: 1, on a cluster at most the nodes' count.
    EXPECT_LE(b->boleto({.carrera = 1, .caballo = 1, .fecha = QDate(2026, 12, 6)}),
              cn->escalar(QStringLiteral("SELECT @@auto_increment_increment")).aEntero());
}

// A cancelled ticket leaves the live table and is never archived: after the day is saved and
// created again on the same date, the next ticket of each kind still gets a new number.
TEST_F(CicloDia, UnBoletoAnuladoNoRepiteSuNumeroTrasCrearElDia)
{
    const struct
    {
        const char *tabla;
        std::function<qint64()> vender;
    } casos[] = {
        {"ma_principal", [&] { return b->boleto({.carrera = 1, .caballo = 1}); }},
        {"tablafija", [&] { return tablaFija(QStringLiteral("CH1"), 10, 0, 0); }},
        {"macuares", [&] { return macuare(QStringLiteral("CH1"), 10, 0, 0); }},
    };
    resultados();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabla);
        c.vender();
        const qint64 anulado = c.vender();
        // The cancellation takes the row away (and logs it elsewhere).
        cn->ejecutar(QStringLiteral("DELETE FROM %1 WHERE numero = ?")
                         .arg(QLatin1String(c.tabla)),
                     {anulado});
        guion->limpiar();
        guardar();
        crear();
        ASSERT_EQ(guion->mensajes().last(), QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
        const qint64 siguiente = c.vender();
        EXPECT_GT(siguiente, anulado);
        // And once more, with nothing sold but the cancelled ticket since.
        cn->ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.tabla)));
        guardar();
        crear();
        EXPECT_GT(c.vender(), siguiente);
        guardar();
        crear();
    }
}

// A wrong code, one typed with a blank after it, another letter case, a cancelled entry or a
// No to the question do nothing and say nothing.
TEST_F(CicloDia, SinConfirmacionOCodigoNoHaceNada)
{
    b->boleto({.carrera = 1, .caballo = 1});
    const struct { Respuesta respuesta; QString codigo; bool cancelar; } casos[] = {
        {Respuesta::Si, QStringLiteral("00000"), false},
        {Respuesta::Si, kCodigoVentas + u' ', false},
        {Respuesta::Si, kCodigoVentas.toLower(), false},
        {Respuesta::Si, kCodigoDia, false},
        {Respuesta::Si, QString(), true},
        {Respuesta::No, kCodigoVentas, false},
    };
    for (const auto &c : casos) {
        guion->limpiar();
        guion->responder(c.respuesta);
        if (c.cancelar)
            guion->cancelarEntrada();
        else
            guion->escribir(c.codigo);
        pulsar(w, QStringLiteral("Command2"));
        EXPECT_EQ(guion->mensajes().size(), 1) << c.codigo.toStdString();
        EXPECT_EQ(cuenta("ventas_ganadores"), 0) << c.codigo.toStdString();
    }
    // The question, then the masked code entry (then the news that it worked).
    guion->limpiar();
    guardar();
    ASSERT_EQ(guion->cajas().size(), 3u);
    EXPECT_EQ(guion->cajas()[0].texto,
              QStringLiteral(" ¿Esta usted seguro de querer guardar las ventas del dia?"));
    EXPECT_EQ(guion->cajas()[0].titulo, QStringLiteral("confirmar"));
    EXPECT_EQ(guion->cajas()[0].predeterminado, dialogos::Predeterminado::Primero);
    EXPECT_EQ(guion->cajas()[1].texto, QStringLiteral("Ingrese la clave de seguridad "));
    EXPECT_EQ(guion->cajas()[1].titulo, QStringLiteral("Seguridad del Sistema"));
    EXPECT_TRUE(guion->cajas()[1].oculto);
    EXPECT_EQ(cuenta("ventas_ganadores"), 1);
    // The settings hold a hash, never the code.
    EXPECT_FALSE(Ajustes::instancia().texto(admin::ciclo_dia::ajuste(Codigo::GuardarVentas))
                     .contains(kCodigoVentas));
}

// A ticket that changes after "Guardar Ventas" (paid, its race processed, cancelled) and then
// goes through "Crear Dia", with or without a second save first: without one, the day is not
// created until the change is saved. Afterwards a paid ticket is never paid again, a winner is
// paid once with its prize, a cancelled ticket is in no archive and no total, and each kind's
// totals are its archive's sums.
TEST_F(CicloDia, UnCambioTrasGuardarSobreviveACrearDia)
{
    enum class Accion { Pagar, Procesar, Anular };
    const struct
    {
        Accion accion;
        const char *nombre;
        int estatus;
        int premio; // sold as a winner with this prize (Pagar), or the prize processing gives
    } acciones[] = {
        {Accion::Pagar, "pagado", 1, 40},
        {Accion::Procesar, "procesado", 0, 0},
        {Accion::Anular, "anulado", 0, 0},
    };
    const int premioProcesado[] = {32, 160, 500};
    for (const Clase k : {Clase::Ganadores, Clase::TablaFija, Clase::Macuare}) {
        for (const auto &a : acciones) {
            for (const bool otraVez : {false, true}) {
                SCOPED_TRACE(std::string(nombre(k)) + ", " + a.nombre
                             + (otraVez ? ", guardado otra vez" : ""));
                vaciarTodo();
                const QString otro = vender(k, 0, 0, 2);
                const QString codigo = vender(k, a.estatus, a.premio);
                guardar();
                switch (a.accion) {
                case Accion::Pagar: {
                    const ConsultaCobro c = consultar(k, codigo);
                    ASSERT_TRUE(c.pagable()) << c.mensaje.toStdString();
                    ASSERT_EQ(pagar(k, c), ResultadoPago::Pagado);
                    break;
                }
                case Accion::Procesar:
                    procesar(k);
                    break;
                case Accion::Anular: {
                    const taquilla::Anulacion an = anular(k, codigo);
                    ASSERT_EQ(an.resultado, taquilla::Anulacion::Resultado::Anulado)
                        << an.mensaje.toStdString();
                    break;
                }
                }
                resultados();
                guion->limpiar();
                if (otraVez) {
                    guardar();
                } else {
                    crear();
                    EXPECT_EQ(guion->ultima()->texto,
                              QStringLiteral("Hay ventas de Ganadores, Tabla Fija o Macuare "
                                             "sin guardar. Guarde las ventas del día antes de "
                                             "crear el día."));
                    EXPECT_EQ(cuenta(tablas(k).vivo), a.accion == Accion::Anular ? 1 : 2);
                    guardar();
                }
                crear();
                ASSERT_EQ(guion->ultima()->texto, QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
                EXPECT_EQ(cuenta(tablas(k).vivo), 0);

                const ConsultaCobro c = consultar(k, codigo);
                switch (a.accion) {
                case Accion::Pagar:
                    EXPECT_EQ(c.resultado, RC::YaPagado) << c.mensaje.toStdString();
                    break;
                case Accion::Procesar: {
                    ASSERT_EQ(c.resultado, RC::Ganador) << c.mensaje.toStdString();
                    EXPECT_EQ(c.boleto->cobrado, Decimal(premioProcesado[int(k)]));
                    EXPECT_EQ(pagar(k, c), ResultadoPago::Pagado);
                    EXPECT_EQ(consultar(k, codigo).resultado, RC::YaPagado);
                    break;
                }
                case Accion::Anular:
                    EXPECT_EQ(c.resultado, RC::NoEncontrado) << c.mensaje.toStdString();
                    EXPECT_EQ(cuenta(tablas(k).archivo), 1);
                    break;
                }
                EXPECT_EQ(consultar(k, otro).resultado, RC::NoGanador);
                totalesSonLosDelArchivo();
            }
        }
    }
}

// Whatever the order of sales, saves, payments, cancellations and processing, after each save
// the archive holds every live ticket as it is and no cancelled one, and the day totals are
// the archive's sums; "Crear Dia" then empties the day.
TEST_F(CicloDia, ElArchivoEsElDiaComoEsEnCualquierOrden)
{
    const auto revisar = [&](const char *paso) {
        SCOPED_TRACE(paso);
        EXPECT_EQ(admin::ciclo_dia::ventasSinGuardar(*cn), 0);
        totalesSonLosDelArchivo();
    };
    const auto pagarCodigo = [&](Clase k, const QString &codigo) {
        const ConsultaCobro c = consultar(k, codigo);
        ASSERT_TRUE(c.pagable()) << c.mensaje.toStdString();
        EXPECT_EQ(pagar(k, c), ResultadoPago::Pagado);
    };
    const Clase clases[] = {Clase::Ganadores, Clase::TablaFija, Clase::Macuare};
    QHash<int, QStringList> codigos;
    // A Tabla Fija window cancels only its last ticket: each cancelled one is the last sold.
    for (const Clase k : clases) {
        codigos[int(k)] << vender(k, 1, 25);
        for (int i = 0; i < 3; ++i)
            codigos[int(k)] << vender(k);
    }
    guardar();
    revisar("primera");
    for (const Clase k : clases) {
        pagarCodigo(k, codigos[int(k)][0]);
        ASSERT_EQ(anular(k, codigos[int(k)][3]).resultado,
                  taquilla::Anulacion::Resultado::Anulado);
        codigos[int(k)] << vender(k);
    }
    guardar();
    revisar("segunda");
    for (const Clase k : clases) {
        ASSERT_EQ(anular(k, codigos[int(k)][4]).resultado,
                  taquilla::Anulacion::Resultado::Anulado);
        procesar(k);
        pagarCodigo(k, codigos[int(k)][1]);
    }
    guardar();
    guardar();
    revisar("tercera");
    crear();
    ASSERT_EQ(guion->ultima()->texto, QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
    // The next session of the same date: an archived winner of the first one is paid, a new
    // ticket is sold and cancelled after its save. No ticket of a Macuare day with its final
    // result is cancelled: the day waits for it again, as after a marking after a leg.
    cn->ejecutar(QStringLiteral("DELETE FROM macuares_final"));
    for (const Clase k : clases) {
        pagarCodigo(k, codigos[int(k)][2]);
        const QString nuevo = vender(k, 0, 0, 1, 4);
        guardar();
        ASSERT_EQ(anular(k, nuevo, 4).resultado, taquilla::Anulacion::Resultado::Anulado);
    }
    guardar();
    revisar("tras crear el día");
    crear();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
    EXPECT_EQ(cuenta("ventas_ganadores"), 3);
    EXPECT_EQ(cuenta("ventas_tf"), 3);
    EXPECT_EQ(cuenta("ventas_mc"), 3);
}

// A ticket found only in the archive is paid with its kind's winner message when it is of the
// operating date (sold before the day was created again on that date), and with the warning
// when it is of an earlier day; either way its day's totals move.
TEST_F(CicloDia, UnBoletoArchivadoDeLaFechaSeCobraComoDelDia)
{
    const struct
    {
        Clase clase;
        QString mensaje;
    } clases[] = {
        {Clase::Ganadores, QStringLiteral("CABALLO GANADOR")},
        {Clase::TablaFija, QStringLiteral("CABALLO GANADOR")},
        {Clase::Macuare, QStringLiteral("BOLETO GANADOR")},
    };
    for (const auto &c : clases) {
        for (const int dias : {0, 1}) {
            SCOPED_TRACE(std::string(nombre(c.clase)) + (dias ? ", día anterior" : ""));
            vaciarTodo();
            const QString codigo = vender(c.clase, 1, 40);
            cn->ejecutar(QStringLiteral("UPDATE %1 SET fecha = ?")
                             .arg(QLatin1String(tablas(c.clase).vivo)),
                         {QDate(2026, 12, 5).addDays(-dias)});
            resultados();
            guardar();
            crear();
            ASSERT_EQ(guion->ultima()->texto,
                      QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
            const ConsultaCobro consulta =
                c.clase == Clase::Ganadores
                    ? taquilla::CobroGanadores(*cn, {QStringLiteral("taq1"),
                                                     QStringLiteral("CH1"), 30})
                          .consultar(codigo)
                    : consultar(c.clase, codigo);
            EXPECT_EQ(consulta.resultado, dias ? RC::GanadorAnterior : RC::Ganador);
            EXPECT_EQ(consulta.mensaje,
                      dias ? QStringLiteral("ATENCION ESTE BOLETO ES DE UN DIA ANTERIOR, DEBE "
                                            "PEDIR EL DINERO A LA ADMINISTRACION")
                           : c.mensaje);
            EXPECT_FALSE(consulta.aviso() && !dias);
            ASSERT_TRUE(consulta.pagable());
            EXPECT_EQ(pagar(c.clase, consulta), ResultadoPago::Pagado);
            EXPECT_EQ(consultar(c.clase, codigo).resultado, RC::YaPagado);
            totalesSonLosDelArchivo();
        }
    }
}

// A winner shown in a sale window's payment frame while "Crear Dia" archives it: the first
// press of the pay button pays it once, from the archive, with its day's totals; a ticket of
// the operating date as the day's own, an earlier day's one under its warning, in red. Looked
// up again, it is already paid.
TEST_F(CicloDia, UnGanadorEnElMarcoDeCobroSePagaTrasCrearDia)
{
    const struct
    {
        Clase clase;
        taquilla::OpcionesCobro (*opciones)();
        QString mensaje;
    } clases[] = {
        {Clase::Ganadores, &taquilla::OpcionesCobro::deGanadores,
         QStringLiteral("CABALLO GANADOR")},
        {Clase::TablaFija, &tablafija::opcionesCobroTF, QStringLiteral("CABALLO GANADOR")},
        {Clase::Macuare, &macuare::opcionesCobro, QStringLiteral("BOLETO GANADOR")},
    };
    Sesion &s = Sesion::actual();
    s.Sesion_usuario = QStringLiteral("taq1");
    s.Grupo_duracionboletos = 30;
    for (const auto &c : clases) {
        for (const int dias : {0, 1}) {
            SCOPED_TRACE(std::string(nombre(c.clase)) + (dias ? ", día anterior" : ""));
            vaciarTodo();
            const QString codigo = vender(c.clase, 1, 40);
            const char *vivo = tablas(c.clase).vivo;
            if (c.clase == Clase::Ganadores) {
                // Sealed by the sale and by processing.
                const auto k = taquilla::Llaves_Control(codigo, QStringLiteral("CH1"), 1,
                                                         Decimal(1), 3);
                cn->ejecutar(QStringLiteral("UPDATE ma_principal SET llave = ?, llave5 = ?, "
                                            "llave6 = ?"),
                             {k.llave, k.llave5, taquilla::llaveCarrera(3, QStringLiteral("CH1"))});
            }
            const QDate fecha = QDate(2026, 12, 5).addDays(-dias);
            cn->ejecutar(QStringLiteral("UPDATE %1 SET fecha = ?").arg(QLatin1String(vivo)),
                         {fecha});
            resultados();
            guardar();

            taquilla::FrameCobroBoleto frame(nullptr, c.opciones());
            frame.abrir();
            const auto teclear = [&] {
                frame.Text_boletoCobro->clear();
                QTest::keyClicks(frame.Text_boletoCobro, codigo);
                QTest::keyClick(frame.Text_boletoCobro, Qt::Key_Return);
            };
            teclear();
            ASSERT_FALSE(frame.Boton_Cobrar_Boleto2->isHidden());
            EXPECT_EQ(frame.Label_MCB->text(), c.mensaje);

            guion->limpiar();
            crear();
            ASSERT_EQ(guion->ultima()->texto, QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
            ASSERT_EQ(cuenta(vivo), 0);

            frame.Boton_Cobrar_Boleto2->click();
            EXPECT_EQ(lineas(QStringLiteral("SELECT estatus, fecha_cobro FROM %1 WHERE %2 = ?")
                                 .arg(QLatin1String(tablas(c.clase).archivo),
                                      QLatin1String(tablas(c.clase).codigo)),
                             {codigo}),
                      QStringList{QStringLiteral("2|2026-12-05")});
            EXPECT_EQ(frame.Text_boletoCobro->text(), QString());
            EXPECT_TRUE(frame.Boton_Cobrar_Boleto2->isHidden());
            if (dias) {
                EXPECT_FALSE(frame.Label_MCB->isHidden());
                EXPECT_EQ(frame.Label_MCB->text(),
                          QStringLiteral("ATENCION ESTE BOLETO ES DE UN DIA ANTERIOR, DEBE "
                                         "PEDIR EL DINERO A LA ADMINISTRACION"));
                EXPECT_EQ(frame.Label_MCB->palette().color(QPalette::WindowText),
                          colores::Rojo);
            } else {
                EXPECT_TRUE(frame.Label_MCB->isHidden());
            }
            totalesSonLosDelArchivo();

            teclear();
            EXPECT_EQ(frame.Label_MCB->text(), QStringLiteral("BOLETO YA PAGADO"));
            EXPECT_TRUE(frame.Boton_Cobrar_Boleto2->isHidden());
        }
    }
}

// Windows keep selling and paying while the day is saved and created again and again on the
// same date: every sale and every payment a window was told succeeded is in the archive or
// still live afterwards, and no ticket is paid twice.
TEST_F(CicloDia, CrearDiaConVentanasTrabajandoNoPierdeNada)
{
    constexpr int Ventanas = 4;
    constexpr int Operaciones = 25;
    constexpr int Rondas = 15;
    // Each window's winners to pay, saved before the windows start.
    QList<QStringList> premios(Ventanas);
    for (int w = 0; w < Ventanas; ++w) {
        for (int i = 0; i < Operaciones; ++i)
            premios[w] << vender(Clase::Ganadores, 1, 10);
    }
    resultados();
    admin::ciclo_dia::guardarVentas(*cn);

    QMutex cerrojo;
    QStringList vendidos;          // codes of the sales acknowledged
    QHash<QString, int> pagos;     // code -> payments acknowledged
    QStringList fallos;
    std::vector<odbc::ConexionPtr> conexiones;
    for (int w = 0; w < Ventanas; ++w)
        conexiones.push_back(otraConexion());
    std::vector<std::thread> hilos;
    for (int w = 0; w < Ventanas; ++w) {
        hilos.emplace_back([&, w] {
            odbc::Conexion &con = *conexiones[size_t(w)];
            for (int i = 0; i < Operaciones; ++i) {
                const QString codigo = QStringLiteral("V%1-%2").arg(w).arg(i);
                try {
                    con.ejecutar(QStringLiteral("INSERT INTO ma_principal (carrera, caballo, "
                                                "ganadores, ch, grupo, fecha, nu_boleto) "
                                                "VALUES (3, 2, 1, 'taq1', 'CH1', "
                                                "'2026-12-05', ?)"),
                                 {codigo});
                    QMutexLocker g(&cerrojo);
                    vendidos << codigo;
                } catch (const odbc::ErrorBD &e) {
                    QMutexLocker g(&cerrojo);
                    fallos << e.mensaje();
                }
                const QString premio = premios[w][i];
                // A payment that finds its row changed (the day was created under it) looks
                // the ticket up again, as the payment frame does.
                for (int intento = 0; intento < 3; ++intento) {
                    try {
                        const ConsultaCobro c = consultar(Clase::Ganadores, premio, &con);
                        if (!c.pagable())
                            break;
                        const ResultadoPago r = pagar(Clase::Ganadores, c, &con);
                        if (r == ResultadoPago::Pagado) {
                            QMutexLocker g(&cerrojo);
                            ++pagos[premio];
                        }
                        if (r != ResultadoPago::Cambiado)
                            break;
                    } catch (const odbc::ErrorBD &e) {
                        QMutexLocker g(&cerrojo);
                        fallos << e.mensaje();
                    }
                }
            }
        });
    }
    qint64 creados = 0;
    for (int r = 0; r < Rondas; ++r) {
        admin::ciclo_dia::guardarVentas(*cn);
        if (admin::ciclo_dia::crearDia(*cn) == admin::ciclo_dia::Creacion::Creado)
            ++creados;
    }
    for (std::thread &h : hilos)
        h.join();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join(u'\n').toStdString();

    const auto filas = [&](const QString &codigo, const char *condicion) {
        return cn->escalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM ma_principal "
                                          "WHERE nu_boleto = ? AND %1) + (SELECT COUNT(*) "
                                          "FROM ventas_ganadores WHERE nu_boleto = ? AND %1)")
                               .arg(QLatin1String(condicion)),
                           {codigo, codigo})
            .aEntero();
    };
    for (const QString &codigo : std::as_const(vendidos))
        EXPECT_GE(filas(codigo, "TRUE"), 1) << codigo.toStdString();
    for (auto p = pagos.cbegin(); p != pagos.cend(); ++p) {
        EXPECT_EQ(p.value(), 1) << p.key().toStdString();
        EXPECT_GE(filas(p.key(), "estatus = 2"), 1) << p.key().toStdString();
    }
    // Saved once more, the day is created and the archive is every ticket as it is.
    admin::ciclo_dia::guardarVentas(*cn);
    EXPECT_EQ(admin::ciclo_dia::crearDia(*cn), admin::ciclo_dia::Creacion::Creado);
    for (const QString &codigo : std::as_const(vendidos))
        EXPECT_EQ(filas(codigo, "TRUE"), 1) << codigo.toStdString();
    for (auto p = pagos.cbegin(); p != pagos.cend(); ++p)
        EXPECT_EQ(filas(p.key(), "estatus = 2"), 1) << p.key().toStdString();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT fecha, numero) "
                                         "FROM ventas_ganadores"))
                  .aEntero(),
              0);
    totalesSonLosDelArchivo();
    RecordProperty("creados", int(creados));
}


// A ticket of the operating date whose race has no result yet (or whose Macuare centre the
// final result has not settled) keeps "Crear Dia" from emptying anything, saved or not: the
// results settle only the live tables, so its winners would never be paid. The message names
// the kinds and the races. Tickets of an earlier date do not hold the day back. Once each kind
// is processed by its own processing, saved and the day created, the winners are paid from the
// archive.
TEST_F(CicloDia, CrearDiaEsperaLosResultadosDeLaFecha)
{
    const QString ganador = vender(Clase::Ganadores);
    vender(Clase::Ganadores, 0, 0, 2, 4);
    const QString ganadorTF = vender(Clase::TablaFija);
    const QString ganadorMC = vender(Clase::Macuare);
    cn->ejecutar(QStringLiteral("UPDATE macuares SET v1 = 1, v2 = 1, v3 = 1, v4 = 1, v5 = 1, "
                                "v6 = 1, v7 = 1, confirmacion = 0"));
    // Earlier days' tickets on races and a Macuare day that no result will ever reach.
    b->boleto({.carrera = 7, .caballo = 1, .fecha = QDate(2026, 12, 4)});
    cn->ejecutar(QStringLiteral("UPDATE tablafija SET fecha = '2026-12-04', carrera = 7 "
                                "WHERE numero = ?"),
                 {tablaFija(QStringLiteral("CH2"), 10, 0, 0)});
    cn->ejecutar(QStringLiteral("UPDATE macuares SET fecha = '2026-12-04' WHERE numero = ?"),
                 {macuare(QStringLiteral("CH2"), 10, 0, 0)});
    guardar();

    const auto crearYVer = [&](const QString &esperado) {
        guion->limpiar();
        crear();
        EXPECT_EQ(guion->ultima()->texto, esperado);
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
    };
    const QString cabeza = QStringLiteral("No se puede crear el día: hay boletos de la fecha de "
                                          "operación que esperan su resultado.\n");
    const QString pie = QStringLiteral("\nProcese los resultados y guarde las ventas antes de "
                                       "crear el día.");
    crearYVer(cabeza + QStringLiteral("Ganadores: carreras 3, 4\nTabla Fija: carrera 3\n"
                                      "Macuare: falta \"Calcular Final\" (CH1)")
              + pie);
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Critico);
    EXPECT_EQ(cuenta("ma_principal") + cuenta("tablafija") + cuenta("macuares"), 7);

    // Race 3 of both kinds and the Macuare day are processed; race 4 still waits.
    procesar(Clase::Ganadores);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET valortablafija = 160"));
    ASSERT_EQ(tablafija::ResultadoTF(*cn, QStringLiteral("Administrador"))
                  .procesar(QDate(2026, 12, 5), 3, 1, 0)
                  .estado,
              tablafija::ResultadoTF::Estado::Hecho);
    cn->ejecutar(QStringLiteral("INSERT INTO caballos_ganadores (id) VALUES (1)"));
    QStringList grilla;
    for (int pata = 0; pata < macuare::PatasLlegada; ++pata)
        grilla << QStringLiteral("1") << QString() << QString() << QString();
    ASSERT_TRUE(macuare::LiquidacionMacuare(*cn, QStringLiteral("Administrador"))
                    .ejecutar(macuare::PasoMacuare::finalDe(7), grilla, QStringLiteral("TODOS"),
                              {{QStringLiteral("Centro Uno"), QStringLiteral("CH1")},
                               {QStringLiteral("Centro Dos"), QStringLiteral("CH2")}})
                    .hecho);
    crearYVer(cabeza + QStringLiteral("Ganadores: carrera 4") + pie);

    // A marking after a leg takes the Macuare day back to waiting for its final result.
    procesar_prueba::procesarCarrera(*cn, QStringLiteral("CH1"),
                                     {.fecha = QDate(2026, 12, 5), .carrera = 4, .ganador = 9,
                                      .dividendo = 10});
    ASSERT_TRUE(macuare::LiquidacionMacuare(*cn, QStringLiteral("Administrador"))
                    .ejecutar(macuare::PasoMacuare::marcaHasta(3), grilla,
                              QStringLiteral("Centro Uno"),
                              {{QStringLiteral("Centro Uno"), QStringLiteral("CH1")}})
                    .hecho);
    crearYVer(cabeza + QStringLiteral("Macuare: falta \"Calcular Final\" (CH1)") + pie);
    ASSERT_TRUE(macuare::LiquidacionMacuare(*cn, QStringLiteral("Administrador"))
                    .ejecutar(macuare::PasoMacuare::finalDe(7), grilla, QStringLiteral("TODOS"),
                              {{QStringLiteral("Centro Uno"), QStringLiteral("CH1")}})
                    .hecho);
    guardar();
    crearYVer(QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
    EXPECT_EQ(cuenta("ma_principal") + cuenta("tablafija") + cuenta("macuares"), 0);

    // The winners are paid from the archive with their prizes.
    const struct
    {
        Clase clase;
        QString codigo;
        int premio;
    } premios[] = {{Clase::Ganadores, ganador, 32},
                   {Clase::TablaFija, ganadorTF, 160},
                   {Clase::Macuare, ganadorMC, 10}};
    for (const auto &p : premios) {
        SCOPED_TRACE(nombre(p.clase));
        const ConsultaCobro c = consultar(p.clase, p.codigo);
        ASSERT_EQ(c.resultado, RC::Ganador) << c.mensaje.toStdString();
        EXPECT_EQ(c.boleto->cobrado, Decimal(p.premio));
        EXPECT_EQ(pagar(p.clase, c), ResultadoPago::Pagado);
    }
}

// A Macuare sale that commits while "Crear Dia" empties the day stays live and on the board's
// totals. The day is held on CH1's row of the totals, left with nothing by a cancelled ticket;
// meanwhile CH2 sells, and its sale is held after its ticket and its totals, before it
// commits; then both go on. Afterwards the totals are the sums of the live tickets.
TEST_F(CicloDia, UnaVentaDeMacuareDuranteCrearDiaQuedaEnLosTotales)
{
    // The cancellation takes the ticket away; its trigger leaves CH1's totals at nothing.
    cn->ejecutar(QStringLiteral("DELETE FROM macuares WHERE numero = ?"),
                 {macuare(QStringLiteral("CH1"), 10, 0, 0)});
    cn->ejecutar(QStringLiteral("UPDATE grupos SET veces_mc = 50, apuesta_max_mc = 100, "
                                "cupo_mc = 100 WHERE grupo = 'CH2'"));
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_macuare = 1, cab_max = 16"));
    // A card of seven races, one for each leg the sale checks.
    for (int carrera : {5, 6, 7})
        b->carrera({.fecha = QDate(2026, 12, 5), .carrera = carrera});

    const auto totalesMC = [&] {
        return lineas(QStringLiteral("SELECT fecha, grupo, jugado, premiado, cuadros "
                                     "FROM macuares_totales WHERE jugado <> 0 "
                                     "OR premiado <> 0 OR cuadros <> 0 ORDER BY fecha, grupo"));
    };
    const auto sumasVivas = [&] {
        return lineas(QStringLiteral("SELECT fecha, grupo, CAST(SUM(monto) AS DECIMAL(24,4)), "
                                     "CAST(SUM(IF(estatus IN (1, 2), monto, 0)) "
                                     "AS DECIMAL(24,4)), CAST(SUM(estatus IN (1, 2)) AS SIGNED) "
                                     "FROM macuares GROUP BY fecha, grupo "
                                     "ORDER BY fecha, grupo"));
    };

    // Held: CH1's totals and the configuration row (the sale reads its switch under a lock).
    const odbc::ConexionPtr totales = otraConexion();
    totales->iniciarTransaccion();
    ASSERT_EQ(totales
                  ->consultar(QStringLiteral("SELECT jugado FROM macuares_totales "
                                             "WHERE fecha = '2026-12-05' AND grupo = 'CH1' "
                                             "FOR UPDATE"))
                  .filas.size(),
              1u);
    const odbc::ConexionPtr configuracion = otraConexion();
    configuracion->iniciarTransaccion();
    configuracion->consultar(QStringLiteral("SELECT venta_macuare FROM configuracion "
                                            "FOR UPDATE"));

    const odbc::ConexionPtr admin = administrador();
    const odbc::ConexionPtr cnDia = otraConexion();
    const odbc::ConexionPtr cnVenta = otraConexion();
    auto creacion = admin::ciclo_dia::Creacion::VentasSinGuardar;
    std::thread dia([&] {
        try {
            creacion = admin::ciclo_dia::crearDia(*cnDia);
        } catch (const odbc::ErrorBD &e) {
            ADD_FAILURE() << e.mensaje().toStdString();
        }
    });
    const bool diaEspera = bloqueos::esperaEn(*admin, cnDia->idSesion(),
                                              QStringLiteral("DELETE FROM macuares_totales"));
    macuare::ResultadoVentaMC venta;
    std::thread vende([&] {
        macuare::VentaMacuare v(cnVenta, QStringLiteral("taq1"), QStringLiteral("CH2"),
                                *macuare::CentroMacuare::leer(*cnVenta, QStringLiteral("CH2")));
        venta = v.vender({QStringList(7, QStringLiteral("3")), QStringLiteral("10"), QString()});
    });
    const bool ventaEspera = bloqueos::esperaEn(
        *admin, cnVenta->idSesion(), QStringLiteral("SELECT venta_macuare FROM configuracion"));
    totales->deshacer();
    configuracion->deshacer();
    vende.join();
    dia.join();
    ASSERT_TRUE(diaEspera);
    ASSERT_TRUE(ventaEspera);

    EXPECT_EQ(creacion, admin::ciclo_dia::Creacion::Creado);
    ASSERT_EQ(venta.tipo, macuare::ResultadoVentaMC::Tipo::Vendido)
        << venta.detalle.toStdString();
    EXPECT_EQ(cuenta("macuares"), 1);
    EXPECT_EQ(totalesMC(), sumasVivas());
    EXPECT_EQ(totalesMC(), QStringList{QStringLiteral("2026-12-05|CH2|10|0|0")});
}

// A Winners ticket whose code "Generar Cod Boleto" wrote again after the day was saved is the
// ticket of its new code only: its old code pays nothing from the archived copy while the
// ticket is live, and once cancelled by its new code the save takes the copy out, so that
// neither the archive nor the day's totals keep it and the day is created without it.
TEST_F(CicloDia, UnCodigoNuevoTrasGuardarDejaElViejoSinValor)
{
    for (const bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar ? "anulado por su código nuevo" : "ganador");
        vaciarTodo();
        const QString otro = vender(Clase::Ganadores, 0, 0, 2);
        const QString viejo = vender(Clase::Ganadores, cancelar ? 0 : 1, cancelar ? 0 : 40);
        guardar();
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET inicialboleto = 1"));
        const qint64 numero = cn->escalar(QStringLiteral("SELECT numero FROM ma_principal "
                                                         "WHERE nu_boleto = ?"),
                                          {viejo})
                                  .aEntero();
        taquilla::HerramientasBoleto h(*cn, QStringLiteral("admin"), {});
        ASSERT_TRUE(h.generarCodigo(numero).hecho);
        const QString nuevo = codigoDe(Clase::Ganadores, numero);
        ASSERT_NE(nuevo, viejo);

        if (!cancelar) {
            const ConsultaCobro c = consultar(Clase::Ganadores, viejo);
            EXPECT_EQ(c.resultado, RC::NoEncontrado) << c.mensaje.toStdString();
            const ConsultaCobro n = consultar(Clase::Ganadores, nuevo);
            ASSERT_EQ(n.resultado, RC::Ganador) << n.mensaje.toStdString();
            EXPECT_EQ(pagar(Clase::Ganadores, n), ResultadoPago::Pagado);
        } else {
            ASSERT_EQ(anular(Clase::Ganadores, nuevo).resultado,
                      taquilla::Anulacion::Resultado::Anulado);
        }
        resultados();
        guardar();
        EXPECT_EQ(cuenta("ventas_ganadores"), cancelar ? 1 : 2);
        crear();
        ASSERT_EQ(guion->ultima()->texto, QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
        EXPECT_EQ(consultar(Clase::Ganadores, viejo).resultado, RC::NoEncontrado);
        EXPECT_EQ(consultar(Clase::Ganadores, nuevo).resultado,
                  cancelar ? RC::NoEncontrado : RC::YaPagado);
        EXPECT_EQ(consultar(Clase::Ganadores, otro).resultado, RC::NoGanador);
        totalesSonLosDelArchivo();
    }
}

// A saved ticket of an earlier day that is still live, the last of its day there, cancelled
// after the operating date moved on: the save takes its archived copy out with its sale, and
// until it does the day is not created.
TEST_F(CicloDia, ElUltimoBoletoDeUnDiaAnteriorAnuladoTrasGuardar)
{
    for (const Clase k : {Clase::Ganadores, Clase::TablaFija, Clase::Macuare}) {
        SCOPED_TRACE(nombre(k));
        vaciarTodo();
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = '2026-12-05'"));
        const QString codigo = vender(k);
        guardar();
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = '2026-12-06'"));
        // The race administrations cancel a ticket of any date by its code.
        taquilla::PedidoAnulacion p;
        p.codigo = codigo;
        p.motivo = QStringLiteral("error");
        p.usuario = QStringLiteral("admin");
        p.nivel = QStringLiteral("Administrador");
        const taquilla::Anulacion a =
            k == Clase::Macuare
                ? anular(k, codigo)
                : taquilla::AnulacionBoletos(
                      *cn, k == Clase::Ganadores
                               ? taquilla::ReglasAnulacion::administracion(
                                     {}, codigo_maestro::Codigo::Ninguno)
                               : taquilla::ReglasAnulacion::administracionTF({}, true))
                      .anular(p);
        ASSERT_EQ(a.resultado, taquilla::Anulacion::Resultado::Anulado)
            << a.mensaje.toStdString();
        guion->limpiar();
        crear();
        EXPECT_EQ(guion->ultima()->texto,
                  QStringLiteral("Hay ventas de Ganadores, Tabla Fija o Macuare sin guardar. "
                                 "Guarde las ventas del día antes de crear el día."));
        guardar();
        EXPECT_EQ(cuenta(tablas(k).archivo), 0);
        totalesSonLosDelArchivo();
        crear();
        EXPECT_EQ(guion->ultima()->texto, QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
    }
}

// Race 3 of the operating date as the administrations process it, where horse 1 wins: the
// Winners processing for every centre ("Condicionar Dividendo": 32 a unit), the Tabla Fija
// result at the stored prize (160 a table), the Macuare final result for every centre with
// every leg's arrival horse 1 (combination 1 pays 10); and as they open it again.
class CicloDiaResultados : public CicloDia
{
protected:
    void SetUp() override
    {
        CicloDia::SetUp();
        cn->ejecutar(QStringLiteral("UPDATE grupos SET valor_r1 = 1"));
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET valortablafija = 160"));
        cn->ejecutar(QStringLiteral("INSERT INTO caballos_ganadores (id) VALUES (1)"));
    }

    // "Procesar", or " Empate" with a second horse; `remate`: "Ganador del Remate".
    void procesarGanadores(int remate = 0, int segundo = 0)
    {
        ganadores::ProcesoCarrera pc(*cn);
        const ganadores::ConfiguracionProceso cfg = pc.leerConfiguracion();
        if (segundo) {
            ganadores::PeticionEmpate p;
            p.carrera = 3;
            p.ganador = 1;
            p.ganador2 = segundo;
            p.dividendo = p.dividendo2 = Decimal(32);
            p.ganadorRemate = remate;
            p.condicionar = true;
            p.idHipodromo = cfg.id_hipodromo;
            pc.procesarEmpate(cfg, p);
            return;
        }
        ganadores::PeticionProceso p;
        p.carrera = 3;
        p.ganador = 1;
        p.dividendo = Decimal(32);
        p.ganadorRemate = remate;
        p.condicionar = true;
        p.idHipodromo = cfg.id_hipodromo;
        pc.procesar(cfg, p);
    }

    void procesarDeVerdad(Clase k)
    {
        switch (k) {
        case Clase::Ganadores:
            procesarGanadores();
            return;
        case Clase::TablaFija:
            ASSERT_EQ(tablafija::ResultadoTF(*cn, QStringLiteral("Administrador"))
                          .procesar(Hoy, 3, 1, 0)
                          .estado,
                      tablafija::ResultadoTF::Estado::Hecho);
            return;
        case Clase::Macuare:
            break;
        }
        QStringList grilla;
        for (int pata = 0; pata < macuare::PatasLlegada; ++pata)
            grilla << QStringLiteral("1") << QString() << QString() << QString();
        ASSERT_TRUE(macuare::LiquidacionMacuare(*cn, QStringLiteral("Administrador"))
                        .ejecutar(macuare::PasoMacuare::finalDe(7), grilla,
                                  QStringLiteral("TODOS"),
                                  {{QStringLiteral("Centro Uno"), QStringLiteral("CH1")},
                                   {QStringLiteral("Centro Dos"), QStringLiteral("CH2")}})
                        .hecho);
    }

    // A ticket on the winner: horse 1 of race 3, or Macuare's combination 1.
    QString venderGanador(Clase k)
    {
        const QString codigo = vender(k);
        if (k == Clase::Macuare) {
            cn->ejecutar(QStringLiteral("UPDATE macuares SET v1 = 1, v2 = 1, v3 = 1, v4 = 1, "
                                        "v5 = 1, v6 = 1, v7 = 1, confirmacion = 0 "
                                        "WHERE boleto = ?"),
                         {codigo});
        }
        return codigo;
    }

    // "Abrir" of a race administration with the kind ticked, answered "Sí" at the question.
    void abrirProcesada(taquilla::CarreraActual::Opciones opciones, taquilla::Juego juego)
    {
        taquilla::CarreraActual operacion(*cn, QStringLiteral("Administrador"), opciones);
        guion->limpiar();
        guion->responder(Respuesta::Si);
        EXPECT_EQ(taquilla::abrirPreguntando(operacion, Hoy, 3, juego).resultado,
                  taquilla::CarreraActual::Resultado::Hecho);
        EXPECT_EQ(guion->mensajes(), QStringList{kPregunta});
    }
    // The simulcast board on race 3 of the racecourse: asked, then confirmed.
    taquilla::Juegos juegos(taquilla::Juego juego) { return taquilla::Juegos(juego); }
    void abrirEnSimulcast(taquilla::Juego juego)
    {
        namespace control = ganadores::control;
        const QString nivel = QStringLiteral("Administrador");
        EXPECT_TRUE(control::cambiarSimulcast(*cn, nivel, Hoy, 1, 3, juegos(juego), 1).procesada);
        EXPECT_GT(control::cambiarSimulcast(*cn, nivel, Hoy, 1, 3, juegos(juego), 1, true).filas,
                  0);
    }

    // "Crear Dia" after saving, and what it said.
    QString guardarYCrear()
    {
        guardar();
        guion->limpiar();
        crear();
        return guion->ultima() ? guion->ultima()->texto : QString();
    }
    static QString rechazo(const QString &falta)
    {
        return QStringLiteral("No se puede crear el día: hay boletos de la fecha de operación "
                              "que esperan su resultado.\n")
               + falta
               + QStringLiteral("\nProcese los resultados y guarde las ventas antes de crear "
                                "el día.");
    }

    // The window pays an archived winner its prize.
    void cobraDelArchivo(Clase k, const QString &codigo, int premio)
    {
        SCOPED_TRACE(codigo.toStdString());
        const ConsultaCobro c = consultar(k, codigo);
        ASSERT_EQ(c.resultado, RC::Ganador) << c.mensaje.toStdString();
        EXPECT_EQ(c.boleto->cobrado, Decimal(premio));
        EXPECT_EQ(pagar(k, c), ResultadoPago::Pagado);
    }

    const QDate Hoy = QDate(2026, 12, 5);
    const QString kPregunta = QStringLiteral("Esta apunto de abrir una carrera ya procesada");
};

// The Tabla Fija result is the Tabla Fija processing's own. The Winners processing writes the
// card's `win` (the auction's winner, 0 when "Ganador del Remate" is empty, the first horse
// of a dead heat), and that neither settles a race for Tabla Fija nor takes its Tabla Fija
// result away. A race processed only for Winners keeps its Tabla Fija tickets waiting:
// "Crear Dia" names it until its Tabla Fija result, the Tabla Fija "SI" asks nothing and the
// window may still cancel its last ticket; once the Tabla Fija result is in, "SI" and the
// simulcast board ask, the window's cancellation is refused and the day is created, with
// the winner paid from the archive.
TEST_F(CicloDiaResultados, ElResultadoDeTablaFijaEsElDeSuProceso)
{
    struct Caso
    {
        const char *nombre;
        bool tablaFijaAntes; // the Tabla Fija result was processed before the Winners one
        int remate;
        int segundo;
    };
    const Caso casos[] = {
        {"Ganadores con ganador del remate", false, 5, 0},
        {"Ganadores en empate 1-3", false, 0, 3},
        {"Tabla Fija y luego Ganadores sin ganador del remate", true, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        vaciarTodo();
        const QString ganador = vender(Clase::TablaFija);
        const QString perdedor = vender(Clase::TablaFija, 0, 0, 2);
        if (c.tablaFijaAntes)
            procesarDeVerdad(Clase::TablaFija);
        procesarGanadores(c.remate, c.segundo);
        const bool procesada = c.tablaFijaAntes;

        guion->limpiar();
        if (procesada)
            guion->responder(Respuesta::No);
        taquilla::CarreraActual tf(*cn, QStringLiteral("Administrador"),
                                   taquilla::CarreraActual::Opciones::tablaFija());
        EXPECT_EQ(taquilla::abrirPreguntando(tf, Hoy, 3, taquilla::Juego::TablaFija).resultado,
                  procesada ? taquilla::CarreraActual::Resultado::Procesada
                            : taquilla::CarreraActual::Resultado::Hecho);
        EXPECT_EQ(guion->mensajes(), procesada ? QStringList{kPregunta} : QStringList{});
        EXPECT_EQ(ganadores::control::cambiarSimulcast(*cn, QStringLiteral("Administrador"), Hoy,
                                                       1, 3, juegos(taquilla::Juego::TablaFija),
                                                       1)
                      .procesada,
                  procesada);

        // The window's last ticket, the losing one, with the sale open on the race.
        EXPECT_EQ(anular(Clase::TablaFija, perdedor, 3, true).resultado,
                  procesada ? taquilla::Anulacion::Resultado::Procesada
                            : taquilla::Anulacion::Resultado::Revisado);

        if (!procesada) {
            EXPECT_EQ(guardarYCrear(), rechazo(QStringLiteral("Tabla Fija: carrera 3")));
            EXPECT_EQ(cuenta("tablafija"), 2);
            procesarDeVerdad(Clase::TablaFija);
        }
        ASSERT_EQ(guardarYCrear(), QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
        cobraDelArchivo(Clase::TablaFija, ganador, 160);
        EXPECT_EQ(consultar(Clase::TablaFija, perdedor).resultado, RC::NoGanador);
    }
}

// What takes a processed race's (or Macuare day's) tickets back to waiting keeps "Crear Dia"
// from archiving them, naming the kind and the race, until it is processed again: "Limpiar
// Carrera", and the sale opened again with "Sí" at the question about a processed race (the
// Winners administration's "Abrir", the simulcast board, the Tabla Fija "SI", "Abrir" with
// Macuare), after which a ticket is sold on the declared winner. Nothing is emptied meanwhile,
// and the window pays no winner of the result taken back; processed again, the earlier and the
// later winner are both paid from the archive.
TEST_F(CicloDiaResultados, UnResultadoDeshechoEsperaOtroProceso)
{
    using taquilla::CarreraActual;
    using taquilla::Juego;
    struct Caso
    {
        const char *nombre;
        Clase clase;
        std::function<void()> deshacer;
        bool vendeDespues;
        const char *falta;
        int premio;
    };
    const CarreraActual::Opciones ganadoresOp{};
    const Caso casos[] = {
        {"Limpiar Carrera", Clase::Ganadores,
         [&] { ganadores::ProcesoCarrera(*cn).limpiar(Hoy, 3); }, false, "Ganadores: carrera 3",
         32},
        {"Abrir, Ganadores", Clase::Ganadores,
         [&] { abrirProcesada(ganadoresOp, Juego::Ganadores); }, true, "Ganadores: carrera 3", 32},
        {"tablero simulcast, Ganadores", Clase::Ganadores,
         [&] { abrirEnSimulcast(Juego::Ganadores); }, true, "Ganadores: carrera 3", 32},
        {"SI, Tabla Fija", Clase::TablaFija,
         [&] { abrirProcesada(CarreraActual::Opciones::tablaFija(), Juego::TablaFija); }, true,
         "Tabla Fija: carrera 3", 160},
        {"tablero simulcast, Tabla Fija", Clase::TablaFija,
         [&] { abrirEnSimulcast(Juego::TablaFija); }, true, "Tabla Fija: carrera 3", 160},
        {"Abrir, Macuare", Clase::Macuare, [&] { abrirProcesada(ganadoresOp, Juego::Macuare); },
         true, "Macuare: falta \"Calcular Final\" (CH1)", 10},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        vaciarTodo();
        QStringList premiados{venderGanador(c.clase)};
        procesarDeVerdad(c.clase);
        const ConsultaCobro antes = consultar(c.clase, premiados.front());
        ASSERT_EQ(antes.resultado, RC::Ganador) << antes.mensaje.toStdString();
        c.deshacer();
        // Meanwhile its winner is not paid: the window says the result is awaited, and a
        // payment of what it showed before is refused, leaving the ticket unpaid.
        const ConsultaCobro espera = consultar(c.clase, premiados.front());
        EXPECT_EQ(espera.resultado, RC::Espera);
        EXPECT_EQ(espera.mensaje, c.clase == Clase::Macuare
                                      ? QStringLiteral("EL MACUARE ESPERA SU RESULTADO FINAL")
                                      : QStringLiteral("LA CARRERA ESPERA SU RESULTADO"));
        EXPECT_EQ(pagar(c.clase, antes), ResultadoPago::Cambiado);
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE estatus IN (2, 3)")
                                  .arg(QLatin1String(tablas(c.clase).vivo)))
                      .aEntero(),
                  0);
        if (c.vendeDespues)
            premiados << venderGanador(c.clase);

        EXPECT_EQ(guardarYCrear(), rechazo(QLatin1String(c.falta)));
        EXPECT_EQ(cuenta(tablas(c.clase).vivo), premiados.size());

        procesarDeVerdad(c.clase);
        ASSERT_EQ(guardarYCrear(), QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
        for (const QString &codigo : std::as_const(premiados))
            cobraDelArchivo(c.clase, codigo, c.premio);
    }
}

// A centre whose rules give the result no dividend (it has no rule set, the official dividend
// falls between two of its bands or outside the bands of its small-field set or of the
// extended small-field rules, a dead-heat horse's dividend is outside its tie bands) is
// named by the processing, for every centre or for it alone, and its winners are never
// archived unpaid: the race stands settled only for the centres paid, the centre's window
// says the race waits for its result, and "Crear Dia" names the race until the centre's
// rules are set and the race is processed again; its winners are then paid from the archive.
// The other centre is paid at once, and in a dead heat so is the horse the rules pay.
TEST_F(CicloDiaResultados, UnCentroSinDividendoEsperaSuResultado)
{
    struct Proceso
    {
        std::optional<QString> centro;
        const char *d1;
        const char *d2 = nullptr; // a dead heat of horses 1 and 2
        bool condicionar = false;
    };
    struct Caso
    {
        const char *nombre;
        const char *reglasCH1; // CH1's rules that give no dividend
        Proceso proceso;
        std::optional<Proceso> arreglo; // once CH1's rules pay: the processing again
        bool cinco = false; // five runners: horses 6 to 8 withdrawn
    };
    // Band 1 [0, 1000] pays D + 1, the tie rule "General" D + 1, both under 2000.
    const char *paga = "valor_r1 = 1, valor_r2 = 0, valor_r3 = 0, valor_r4 = 0, valor_r5 = 0, "
                       "rango1 = 0, rango2 = 1000, rango3 = 0, rango4 = 0, rango5 = 0, "
                       "rango6 = 0, rango7 = 0, rango8 = 0, rango9 = 1000.01, rango10 = 2000, "
                       "opciondiv1 = 1, opciondiv2 = 0, empatemin = 2, empate = 1, "
                       "empate1 = 0, empate2 = 0, `5cabr3` = 0, `5cabvr1` = 0, `5cabvr2` = 0";
    // The extended rules of CH1: [1, 2.99] pays 3, [3, 5.99] D + 1, [6, 9.99] D + 2, from 10
    // D up to 25.
    cn->ejecutar(QStringLiteral("INSERT INTO dividendos_ampliados (id_hipodromo, grupo, "
                                "`5cabr1`, `5cabr2`, `5cabr3`, `5cabr4`, `5cabr5`, `5cabr6`, "
                                "`5cabr7`, `5cabr8`, `5cabvr1`, `5cabvr2`, `5cabvr3`, "
                                "`5cabvr4`, `5cabop1`, `5cabop2`, `5cabop3`, `5cabop4`) "
                                "SELECT id_hipodromo, 'CH1', 1, 2.99, 3, 5.99, 6, 9.99, 10, 25, "
                                "3, 1, 2, 0, 0, 1, 1, 1 FROM configuracion"));
    const Caso casos[] = {
        {"no rule set, every centre", "valor_r1 = 0", {std::nullopt, "32", nullptr, true},
         std::nullopt},
        {"between two bands, every centre",
         "rango1 = 1, rango2 = 5, rango3 = 5.01, rango4 = 10, valor_r2 = 1, opciondiv2 = 1",
         {std::nullopt, "5.005"}, std::nullopt},
        {"no rule set, set again and processed for the centre alone", "valor_r1 = 0",
         {std::nullopt, "32", nullptr, true}, Proceso{QStringLiteral("Centro Uno"), "32"}},
        {"dead heat, one horse outside the tie bands",
         "empatemin = 1, rango1 = 1, rango2 = 5, rango3 = 6, rango4 = 10, empate2 = 1",
         {std::nullopt, "5.5", "7"}, std::nullopt},
        {"five runners, in neither band of the centre's set",
         "`5cabr1` = 1, `5cabr2` = 2, `5cabr3` = 3, `5cabr4` = 10, `5cabvr1` = 2, "
         "`5cabvr2` = 1",
         {std::nullopt, "0.8"}, std::nullopt, true},
        {"five runners, outside every band of the extended rules",
         "`5cabr3` = 1, `5cabvr1` = -1, `5cabvr2` = -1", {std::nullopt, "0.8"}, std::nullopt,
         true},
    };
    const auto procesar = [&](const Proceso &p) {
        ganadores::ProcesoCarrera pc(*cn);
        const ganadores::ConfiguracionProceso cfg = pc.leerConfiguracion();
        const Decimal d1 = *Decimal::desdeTexto(QLatin1String(p.d1));
        if (p.d2) {
            ganadores::PeticionEmpate e;
            e.carrera = 3;
            e.ganador = 1;
            e.ganador2 = 2;
            e.dividendo = d1;
            e.dividendo2 = *Decimal::desdeTexto(QLatin1String(p.d2));
            e.centro = p.centro;
            e.condicionar = p.condicionar;
            e.idHipodromo = cfg.id_hipodromo;
            return pc.procesarEmpate(cfg, e).pendientes;
        }
        ganadores::PeticionProceso u;
        u.carrera = 3;
        u.ganador = 1;
        u.dividendo = d1;
        u.centro = p.centro;
        u.condicionar = p.condicionar;
        u.idHipodromo = cfg.id_hipodromo;
        return pc.procesar(cfg, u).pendientes;
    };
    const auto reglas = [&](const QString &grupo, const QString &columnas) {
        cn->ejecutar(QStringLiteral("UPDATE grupos SET %1 WHERE grupo = ?").arg(columnas),
                     {grupo});
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        vaciarTodo();
        for (const char *g : {"CH1", "CH2"})
            reglas(QString::fromLatin1(g), QLatin1String(paga));
        const QString ganador = venderGanador(Clase::Ganadores);
        const QString segundo = vender(Clase::Ganadores, 0, 0, 2);
        b->boleto({.carrera = 3, .caballo = 1, .ch = QStringLiteral("taq2"),
                   .grupo = QStringLiteral("CH2")});
        reglas(QStringLiteral("CH1"), QLatin1String(c.reglasCH1));
        cn->ejecutar(QStringLiteral("UPDATE carreras SET retirado = IF(? AND nu_caballo > 5, "
                                    "1, 0) WHERE carrera = 3"),
                     {c.cinco ? 1 : 0});

        const std::vector<ganadores::CentroPendiente> esperado{
            {QStringLiteral("CH1"), QStringLiteral("Centro Uno"), 1}};
        EXPECT_EQ(procesar(c.proceso), esperado);
        const ConsultaCobro espera = consultar(Clase::Ganadores, ganador);
        EXPECT_EQ(espera.resultado, RC::Espera);
        EXPECT_EQ(espera.mensaje, QStringLiteral("LA CARRERA ESPERA SU RESULTADO"));
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT estatus FROM ma_principal "
                                             "WHERE grupo = 'CH2'"))
                      .aEntero(),
                  1);
        if (c.proceso.d2) {
            // The other horse of the dead heat is paid by its own dividend (7 + 1).
            const ConsultaCobro otro = consultar(Clase::Ganadores, segundo);
            ASSERT_EQ(otro.resultado, RC::Ganador) << otro.mensaje.toStdString();
            EXPECT_EQ(otro.boleto->cobrado, Decimal(8));
        }
        EXPECT_EQ(guardarYCrear(), rechazo(QStringLiteral("Ganadores: carrera 3")));
        EXPECT_EQ(cuenta("ma_principal"), 3);

        // The centre's rules are set and the race is processed again the same way.
        reglas(QStringLiteral("CH1"), QLatin1String(paga));
        Proceso otraVez = c.proceso;
        otraVez.condicionar = false;
        EXPECT_TRUE(procesar(c.arreglo.value_or(otraVez)).empty());
        ASSERT_EQ(guardarYCrear(), QStringLiteral("SE HA CREADO EL DIA CON EXITO"));
        const ConsultaCobro archivado = consultar(Clase::Ganadores, ganador);
        ASSERT_EQ(archivado.resultado, RC::Ganador) << archivado.mensaje.toStdString();
        // One unit at D + 1, in whole cents (5.005 pays 6.01).
        EXPECT_EQ(archivado.boleto->cobrado,
                  (*Decimal::desdeTexto(QLatin1String(c.proceso.d1)) + Decimal(1))
                      .redondeado(2));
        EXPECT_EQ(pagar(Clase::Ganadores, archivado), ResultadoPago::Pagado);
    }
}

} // namespace
