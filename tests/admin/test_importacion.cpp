#include "form_carreras_prueba.h"

#include "plataforma/ajustes.h"
#include "plataforma/ui/controles.h"

#include <QDateEdit>

using dialogos::Icono;
using dialogos::Respuesta;

namespace {

const QDate Dia1(2026, 3, 14);
const QDate Dia2(2026, 3, 15);
const QString Exito = QStringLiteral("Carreras Transferidas con Exito");
const QString Pregunta = QStringLiteral(" Esta conexion ya tiene las Carreras,Desea Cargalas de "
                                        "Nuevo?");

} // namespace

// The import of the cards of DTPicker1 to DTPicker2 from the management server's database.
class Importacion : public FormCarrerasPrueba
{
protected:
    void SetUp() override
    {
        FormCarrerasPrueba::SetUp();
        gestion = cargarGestion();
        w = pantalla();
        ASSERT_NE(w, nullptr);
    }

    void origen(const QDate &fecha, int hipodromo, int carrera, int nu, const QString &caballo,
                int retirado = 0, int favorito = 0)
    {
        gestion->ejecutar(QStringLiteral("INSERT INTO carreras (fecha, carrera, caballo, "
                                         "nu_caballo, retirado, favorito, id_hipodromo) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {fecha, carrera, caballo, nu, retirado, favorito, hipodromo});
    }

    // Two days at La Rinconada; the source returns the horses out of order.
    void dosDias()
    {
        origen(Dia1, Rinconada, 1, 2, QStringLiteral("BETA"), 1, 0);
        origen(Dia1, Rinconada, 1, 1, QStringLiteral("ALFA"), 0, 1);
        origen(Dia2, Rinconada, 2, 1, QStringLiteral("GAMMA"));
        origen(Dia2, Rinconada, 1, 1, QStringLiteral("DELTA"));
    }

    void importar(const QDate &desde, const QDate &hasta)
    {
        guion->limpiar();
        w->DTPicker1->setDate(desde);
        w->DTPicker2->setDate(hasta);
        w->Command2->click();
    }

    // The central card as "fecha carrera nu caballo", in card order.
    QStringList tarjeta()
    {
        QStringList t;
        const auto r = cn->consultar(QStringLiteral(
            "SELECT fecha, carrera, nu_caballo, caballo FROM carreras ORDER BY id_carrera"));
        for (const auto &f : r.filas)
            t << QStringLiteral("%1 %2 %3 %4")
                     .arg(f[0].aTexto(), f[1].aTexto(), f[2].aTexto(), f[3].aTexto());
        return t;
    }

    QString configuracion()
    {
        const auto r = cn->consultar(QStringLiteral("SELECT fecha, carrera FROM configuracion"));
        return r.filas[0][0].aTexto() + QLatin1Char(' ') + r.filas[0][1].aTexto();
    }

    odbc::ConexionPtr gestion;
    admin::Form_Carreras *w = nullptr;
};

TEST_F(Importacion, CopiesTheRangeInCardOrderWithItsSalesOpenAndMovesTheDay)
{
    dosDias();
    origen(Dia2.addDays(1), Rinconada, 1, 1, QStringLiteral("FUERA"));
    importar(Dia1, Dia2);
    ASSERT_EQ(guion->mensajes(), QStringList{Exito});
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Administración de Sistemas"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Informacion);
    EXPECT_EQ(tarjeta(), (QStringList{"2026-03-14 1 1 ALFA", "2026-03-14 1 2 BETA",
                                      "2026-03-15 1 1 DELTA", "2026-03-15 2 1 GAMMA"}));
    const auto r = cn->consultar(QStringLiteral(
        "SELECT retirado, retirado_tf, favorito, apuesta_max_win, apuesta_max_tf, valor_tf, "
        "estado, venta, venta_tf, venta_rm, venta_mc, id_hipodromo FROM carreras "
        "WHERE caballo = 'BETA'"));
    QStringList beta;
    for (const auto &v : r.filas.at(0))
        beta << v.aTexto();
    EXPECT_EQ(beta, (QStringList{"1", "1", "0", "750", "40", "0", "0", "1", "1", "1", "0", "1"}));
    EXPECT_EQ(configuracion(), QStringLiteral("2026-03-15 1"));
    EXPECT_EQ(Sesion::actual().rs_configuracion[QStringLiteral("fecha")].aFecha(), Dia2);
    // Imported names do not enter the catalogue.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM caballos")), 0);
}

// When a day of the range already has horses, the question decides: No changes nothing,
// Yes replaces the range's horses so that each stands once; other days stay.
TEST_F(Importacion, RangeAlreadyLoadedIsReplacedOnYesAndKeptOnNo)
{
    dosDias();
    b->carrera({.fecha = Dia2, .carrera = 1, .id_hipodromo = Rinconada,
                .nombres = {QStringLiteral("VIEJO")}});
    b->carrera({.fecha = Dia1.addDays(-1), .carrera = 1, .id_hipodromo = Rinconada,
                .nombres = {QStringLiteral("AYER")}});
    const QStringList antes = tarjeta();

    guion->responder(Respuesta::No);
    importar(Dia1, Dia2);
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->ultima()->texto,
              Pregunta + QStringLiteral("\n\nSe reemplazarán por las del servidor de gestión:\n"
                                        "- 15/03/2026, La Rinconada: carrera 1"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFICACION DE LAS CARRERAS"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Pregunta);
    EXPECT_EQ(tarjeta(), antes);
    EXPECT_EQ(configuracion(), QStringLiteral("2026-03-01 7"));

    for (int vez = 0; vez < 2; ++vez) {
        guion->responder(Respuesta::Si);
        importar(Dia1, Dia2);
        ASSERT_EQ(guion->mensajes().size(), 2);
        EXPECT_TRUE(guion->mensajes()[0].startsWith(Pregunta));
        EXPECT_EQ(guion->mensajes()[1], Exito);
        EXPECT_EQ(tarjeta(), (QStringList{"2026-03-13 1 1 AYER", "2026-03-14 1 1 ALFA",
                                          "2026-03-14 1 2 BETA", "2026-03-15 1 1 DELTA",
                                          "2026-03-15 2 1 GAMMA"}));
    }
    EXPECT_EQ(configuracion(), QStringLiteral("2026-03-15 1"));
}

// The import replaces only the days and racecourses the source brings. A day it does not
// bring stays, sales and all; another racecourse's horses stay; a race with sales or a result
// stays as it is and is named, in the question and after; No writes nothing.
TEST_F(Importacion, ReplacesOnlyWhatTheSourceBringsAndKeepsRacesInUse)
{
    const QDate ayer = Dia1.addDays(-1);
    origen(Dia1, Rinconada, 1, 2, QStringLiteral("BETA"));
    origen(Dia1, Rinconada, 1, 1, QStringLiteral("ALFA"));
    origen(Dia1, Rinconada, 2, 1, QStringLiteral("NUEVO2"));
    origen(Dia1, Rinconada, 4, 1, QStringLiteral("NUEVO4"));
    origen(Dia2, Rinconada, 1, 1, QStringLiteral("DELTA"));
    // The day before, with a ticket sold: the source has no card of it.
    b->carrera({.fecha = ayer, .carrera = 1, .id_hipodromo = Rinconada,
                .nombres = {QStringLiteral("AYER1"), QStringLiteral("AYER2")}});
    cn->ejecutar(QStringLiteral("INSERT INTO ma_principal (fecha, carrera, caballo, ganadores) "
                                "VALUES (?, 1, 1, 5)"),
                 {ayer});
    b->carrera({.fecha = Dia1, .carrera = 1, .id_hipodromo = Rinconada,
                .nombres = {QStringLiteral("VIEJO")}});
    b->carrera({.fecha = Dia1, .carrera = 2, .id_hipodromo = Rinconada,
                .nombres = {QStringLiteral("GANO")},
                .otras = {{QStringLiteral("win_ganadores"), 1},
                          {QStringLiteral("dividendo"), 4}}});
    b->carrera({.fecha = Dia1, .carrera = 4, .id_hipodromo = Rinconada,
                .nombres = {QStringLiteral("VENDIDO")}});
    cn->ejecutar(QStringLiteral("INSERT INTO tablafija (fecha, carrera, caballo, monto) "
                                "VALUES (?, 4, 1, 10)"),
                 {Dia1});
    b->carrera({.fecha = Dia1, .carrera = 5, .id_hipodromo = Rinconada,
                .nombres = {QStringLiteral("SOBRA")}});
    b->carrera({.fecha = Dia1, .carrera = 3, .id_hipodromo = Valencia,
                .nombres = {QStringLiteral("A MANO")}});
    const auto carta = [&] {
        QStringList t;
        const auto r = cn->consultar(QStringLiteral(
            "SELECT fecha, id_hipodromo, carrera, nu_caballo, caballo, win_ganadores "
            "FROM carreras ORDER BY fecha, id_hipodromo, carrera, nu_caballo"));
        for (const auto &f : r.filas) {
            QStringList c;
            for (const auto &v : f)
                c << v.aTexto();
            t << c.join(u' ');
        }
        return t;
    };
    const QStringList antes = carta();
    const QString retenidas = QStringLiteral("- 14/03/2026, carrera 2: tiene resultado\n"
                                             "- 14/03/2026, carrera 4: tiene ventas");
    struct Caso
    {
        Respuesta respuesta;
        QStringList mensajes;
        QStringList carta; // empty: as before
        const char *configuracion;
    };
    const Caso casos[] = {
        {Respuesta::No,
         {Pregunta + QStringLiteral("\n\nSe reemplazarán por las del servidor de gestión:\n"
                                    "- 14/03/2026, La Rinconada: carreras 1, 5\n\n"
                                    "Quedan como están, sin cargarse de nuevo:\n")
              + retenidas},
         {},
         "2026-03-01 7"},
        {Respuesta::Si,
         {{},
          Exito + QStringLiteral("\n\nNo se cargaron de nuevo, porque ya tienen ventas o "
                                 "resultado (quedan como estaban):\n")
              + retenidas},
         {"2026-03-13 1 1 1 AYER1 0", "2026-03-13 1 1 2 AYER2 0", "2026-03-14 1 1 1 ALFA 0",
          "2026-03-14 1 1 2 BETA 0", "2026-03-14 1 2 1 GANO 1", "2026-03-14 1 4 1 VENDIDO 0",
          "2026-03-14 2 3 1 A MANO 0", "2026-03-15 1 1 1 DELTA 0"},
         "2026-03-15 1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.configuracion);
        guion->responder(c.respuesta);
        importar(ayer, Dia2);
        QStringList esperados = c.mensajes;
        if (esperados[0].isEmpty())
            esperados[0] = casos[0].mensajes[0];
        EXPECT_EQ(guion->mensajes(), esperados);
        EXPECT_EQ(carta(), c.carta.isEmpty() ? antes : c.carta);
        EXPECT_EQ(configuracion(), QLatin1String(c.configuracion));
    }
}

// A day whose Macuare is sold keeps its legs, the day's last races: its races stay, and a race
// the source brings after its last one is not added, in the question and in the closing
// message alike; a day without Macuare tickets takes it.
TEST_F(Importacion, DayWithMacuareTicketsKeepsItsLegs)
{
    for (const QDate &dia : {Dia1, Dia2}) {
        for (int c = 1; c <= 8; ++c)
            origen(dia, Rinconada, c, 1, QStringLiteral("NUEVO%1").arg(c));
        for (int c = 1; c <= 7; ++c) {
            b->carrera({.fecha = dia, .carrera = c, .id_hipodromo = Rinconada,
                        .nombres = {QStringLiteral("VIEJO%1").arg(c)}});
        }
    }
    cn->ejecutar(QStringLiteral("INSERT INTO macuares (v1, v2, v3, v4, v5, v6, v7, monto, fecha, "
                                "boleto) VALUES (1, 1, 1, 1, 1, 1, 1, 10, ?, '5031412')"),
                 {Dia1});
    QStringList retenidas;
    for (int c = 1; c <= 7; ++c)
        retenidas << QStringLiteral("- 14/03/2026, carrera %1: tiene ventas").arg(c);
    const QString octava = QStringLiteral("- 14/03/2026, carrera 8: el Macuare del día tiene "
                                          "ventas");
    guion->responder(Respuesta::Si);
    importar(Dia1, Dia2);
    EXPECT_EQ(guion->mensajes(),
              (QStringList{Pregunta
                               + QStringLiteral("\n\nSe reemplazarán por las del servidor de "
                                                "gestión:\n- 15/03/2026, La Rinconada: "
                                                "carreras 1, 2, 3, 4, 5, 6, 7\n\n"
                                                "Quedan como están, sin cargarse de nuevo:\n")
                               + retenidas.join(u'\n')
                               + QStringLiteral("\n\nNo se agregarán, porque cambiarían las "
                                                "carreras del Macuare:\n")
                               + octava,
                           Exito
                               + QStringLiteral("\n\nNo se cargaron de nuevo, porque ya tienen "
                                                "ventas o resultado (quedan como estaban):\n")
                               + retenidas.join(u'\n')
                               + QStringLiteral("\n\nNo se agregaron, porque cambiarían las "
                                                "carreras del Macuare:\n")
                               + octava}));
    EXPECT_EQ(guion->ultima()->icono, Icono::Exclamacion);
    EXPECT_EQ(contar(QStringLiteral("SELECT MAX(carrera) FROM carreras WHERE fecha = "
                                    "'2026-03-14'")),
              7);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE fecha = '2026-03-14' "
                                    "AND caballo LIKE 'VIEJO%'")),
              7);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM carreras WHERE fecha = '2026-03-15' "
                                    "AND caballo LIKE 'NUEVO%'")),
              8);
}

// A range that reads no source row changes nothing and says so.
TEST_F(Importacion, EmptyRangeChangesNothing)
{
    dosDias();
    for (const auto &[desde, hasta] : {std::pair{Dia2, Dia1}, std::pair{Dia1.addDays(-5),
                                                                       Dia1.addDays(-1)}}) {
        importar(desde, hasta);
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->ultima()->texto,
                  QStringLiteral("El servidor de gestión no tiene carreras entre esas fechas; "
                                 "no se cambió nada"));
    }
    EXPECT_TRUE(tarjeta().isEmpty());
    EXPECT_EQ(configuracion(), QStringLiteral("2026-03-01 7"));
}

// A source row that the central card cannot hold refuses the whole import, naming the row.
// The management server's columns may be wider than the central ones.
TEST_F(Importacion, BadSourceRowRefusesTheWholeImport)
{
    // The wider columns are a schema change: made as the administrative account.
    servidor_prueba::conectar(basedatosGestion)
        ->ejecutar(QStringLiteral("ALTER TABLE carreras MODIFY carrera BIGINT NOT NULL, "
                                  "MODIFY nu_caballo VARCHAR(20) NOT NULL, "
                                  "MODIFY caballo VARCHAR(200) NOT NULL, "
                                  "MODIFY retirado INT NOT NULL"));
    struct Caso
    {
        const char *carrera;
        const char *nu;
        QString caballo;
        int retirado;
        const char *falta;
    };
    const Caso casos[] = {
        {"1", "1", QStringLiteral("ALFA"), 0, "un número de caballo repetido en su carrera"},
        {"0", "3", QStringLiteral("CERO"), 0, "un número de carrera inválido"},
        {"3000000000", "3", QStringLiteral("ENORME"), 0, "un número de carrera inválido"},
        {"1", "3a", QStringLiteral("LETRA"), 0, "un número de caballo inválido"},
        {"1", "", QStringLiteral("VACIO"), 0, "un número de caballo inválido"},
        {"1", "3", QString(101, u'X'), 0, "un nombre de caballo vacío o demasiado largo"},
        {"1", "3", QStringLiteral("RETIRADO"), 300, "un valor de retirado inválido"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.falta);
        gestion->ejecutar(QStringLiteral("DELETE FROM carreras"));
        dosDias();
        gestion->ejecutar(QStringLiteral("INSERT INTO carreras (fecha, carrera, caballo, "
                                         "nu_caballo, retirado, favorito, id_hipodromo) "
                                         "VALUES (?, ?, ?, ?, ?, 0, 1)"),
                          {Dia1, QString::fromLatin1(c.carrera), c.caballo,
                           QString::fromLatin1(c.nu), c.retirado});
        importar(Dia1, Dia2);
        ASSERT_EQ(guion->cajas().size(), 1u);
        const QString texto = guion->ultima()->texto;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("No se importó ninguna carrera: la fila del "
                                                    "servidor de gestión con fecha 14/03/2026, "
                                                    "hipódromo 1, carrera ")))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.caballo)) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(QStringLiteral(" tiene %1.").arg(QString::fromUtf8(c.falta))))
            << texto.toStdString();
        EXPECT_EQ(guion->ultima()->icono, Icono::Critico);
    }
    EXPECT_TRUE(tarjeta().isEmpty());
    EXPECT_EQ(configuracion(), QStringLiteral("2026-03-01 7"));
}

// The management server out of reach: the import says so and changes nothing.
TEST_F(Importacion, UnreachableManagementServerChangesNothing)
{
    dosDias();
    Ajustes::instancia().fijar(QStringLiteral("gestion/basedatos"),
                               QStringLiteral("no_existe_gestion"));
    importar(Dia1, Dia2);
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("No se pudieron leer las carreras del servidor de "
                                         "gestión; no se cambió nada")});
    EXPECT_TRUE(tarjeta().isEmpty());
    EXPECT_EQ(configuracion(), QStringLiteral("2026-03-01 7"));
}
