#include "configuracion_prueba.h"

#include "admin/ciclo_dia.h"
#include "plataforma/ajustes.h"

#include <QSet>

#include <functional>

namespace {

using admin::ciclo_dia::Codigo;
using dialogos::Respuesta;

const QString kCodigoDia = QStringLiteral("dia-prueba-31");
const QString kCodigoVentas = QStringLiteral("Ventas-Prueba-7");

// The day cycle driven through the buttons of the folding panel.
class CicloDia : public ConfiguracionPrueba
{
protected:
    void SetUp() override
    {
        ConfiguracionPrueba::SetUp();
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

    // The rows a query gives, one line each, the fields separated by '|'.
    QStringList lineas(const QString &sql)
    {
        QStringList l;
        for (const auto &f : cn->consultar(sql).filas) {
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

    qint64 cuenta(const char *tabla)
    {
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabla))
            .aEntero();
    }

    admin::Form_ConfiguracionGeneral *w = nullptr;
};

TEST_F(CicloDia, GuardarDosVecesNoDuplica)
{
    b->boleto({.carrera = 1, .caballo = 2, .ganadores = *Decimal::desdeTexto("2.5")});
    b->boleto({.carrera = 2, .caballo = 1, .estatus = 2, .cobrado = 40,
               .fecha_cobro = QDate(2026, 12, 5)});
    // A ticket of another date still in the live table is archived with its own date.
    b->boleto({.carrera = 1, .caballo = 3, .fecha = QDate(2026, 12, 4)});
    guardar();
    // The question, the code and the news that it worked.
    ASSERT_EQ(guion->cajas().size(), 3u);
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("LAS VENTAS DEL DIA HAN SIDO GUARDADAS CON EXITO"));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Informacion);
    const QStringList primero = archivo();
    ASSERT_EQ(primero.size(), 3);
    EXPECT_EQ(primero[0], QStringLiteral("3|2026-12-04|112043|0|0||1|taq1"));
    EXPECT_EQ(primero[1], QStringLiteral("1|2026-12-05|112051|0|0||2.5|taq1"));
    EXPECT_EQ(primero[2], QStringLiteral("2|2026-12-05|112052|2|40|2026-12-05|1|taq1"));

    guardar();
    EXPECT_EQ(archivo(), primero);
    // A ticket sold later is added alone.
    b->boleto({.carrera = 3, .caballo = 4});
    guardar();
    EXPECT_EQ(archivo().size(), 4);
}

TEST_F(CicloDia, GuardarTrasUnFalloArchivaCadaBoletoUnaVez)
{
    for (int i = 0; i < 5; ++i)
        b->boleto({.carrera = 1, .caballo = i + 1});
    // The server refuses the fourth row: nothing of the run stays.
    administrador()->ejecutar(QStringLiteral(
        "CREATE TRIGGER falla BEFORE INSERT ON ventas_ganadores "
                                "FOR EACH ROW BEGIN IF NEW.numero = 4 THEN "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; "
                                "END IF; END"));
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

    const struct
    {
        const char *general;
        const char *archivo;
        const char *venta;
        const char *pagados;
        const char *porPagar;
    } casos[] = {
        {"ventas_ganadores_general", "ventas_ganadores", "5 * SUM(ganadores)",
         "estatus IN (2, 3)", "estatus IN (1, 4)"},
        {"ventas_tf_general", "ventas_tf", "SUM(monto)", "estatus IN (2, 3)",
         "estatus IN (1, 4)"},
        {"ventas_mc_general", "ventas_mc", "SUM(monto)", "estatus = 2", "estatus = 1"},
    };
    for (const auto &c : casos) {
        const QStringList esperado = lineas(
            QStringLiteral("SELECT grupo, fecha, CAST(v AS DECIMAL(18,4)), "
                           "CAST(p AS DECIMAL(18,4)), CAST(v - p AS DECIMAL(18,4)), "
                           "CAST(q AS DECIMAL(18,4)) FROM (SELECT grupo, fecha, %1 v, "
                           "SUM(IF(%2, cobrado, 0)) p, SUM(IF(%3, cobrado, 0)) q FROM %4 "
                           "GROUP BY grupo, fecha) t ORDER BY grupo, fecha")
                .arg(QLatin1String(c.venta), QLatin1String(c.pagados),
                     QLatin1String(c.porPagar), QLatin1String(c.archivo)));
        EXPECT_EQ(esperado.size(), 2) << c.general;
        EXPECT_EQ(totales(c.general), esperado) << c.general;
    }
}

TEST_F(CicloDia, CrearDiaExigeLasVentasGuardadas)
{
    b->boleto({.carrera = 1, .caballo = 1});
    cn->ejecutar(QStringLiteral("INSERT INTO tablafija (fecha) VALUES ('2026-12-05')"));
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
    macuare(QStringLiteral("CH2"), 10, 2, 500);
    macuare(QStringLiteral("CH2"), 30, 1, 70);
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
              QStringLiteral("1|10.0000|2|500.0000|José Peña"));

    // A Tabla Fija ticket sold after the save keeps the day from being created.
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
    EXPECT_EQ(tablaFija(QStringLiteral("CH1"), 10, 0, 0), tarde + 1);
}

// Ticket numbers, and so ticket codes, never repeat within the operating date, also when the
// day is created twice; a date without archived tickets starts again from 1.
TEST_F(CicloDia, NumerosTrasCrearElDiaDosVeces)
{
    QStringList codigos;
    const auto vender = [&](int cuantos) {
        for (int i = 0; i < cuantos; ++i) {
            const qint64 n = b->boleto({.carrera = 1, .caballo = 1});
            codigos << cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal "
                                                  "WHERE numero = ?"), {n}).aTexto();
        }
    };
    vender(3);
    guardar();
    crear();
    vender(2);
    guardar();
    crear();
    vender(1);
    EXPECT_EQ(codigos.size(), 6);
    EXPECT_EQ(QSet<QString>(codigos.begin(), codigos.end()).size(), 6);
    EXPECT_EQ(codigos.last(), QStringLiteral("112056"));

    guardar();
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = '2026-12-06'"));
    crear();
    EXPECT_EQ(b->boleto({.carrera = 1, .caballo = 1, .fecha = QDate(2026, 12, 6)}), 1);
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
        EXPECT_EQ(c.vender(), anulado + 1);
        // And once more, with nothing sold but the cancelled ticket since.
        cn->ejecutar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.tabla)));
        guardar();
        crear();
        EXPECT_EQ(c.vender(), anulado + 2);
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

} // namespace
