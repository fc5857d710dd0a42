#include "reportes/reportes_prueba.h"

#include "plataforma/reportes/documento.h"
#include "plataforma/reportes/visor.h"

using reportes::PantallaReporte;

// The same six log rows in the Ganadores and the Tabla Fija log, written in this order: the
// period asked for is 14 to 16 December; T5 lies before it.
class BitacoraBD : public ReportesBD
{
protected:
    void SetUp() override
    {
        ReportesBD::SetUp();
        // nu_boleto, grupo, fecha, estatus, tipo_motivo
        const odbc::Parametros filas[] = {
            {"T1", "CH1", QDate(2026, 12, 14), 5, "ANULADO"},
            {"T2", "CH2", QDate(2026, 12, 15), 5, "ELIMINADO POR EL ADMIN"},
            {"T3", "CH1", QDate(2026, 12, 15), 2, "COBRADO"},
            {"T4", "CH3", QDate(2026, 12, 16), 5, "ANULADO"},
            {"T5", "CH1", QDate(2026, 12, 13), 5, "ANULADO"},
            {"T6", "CH3", QDate(2026, 12, 15), 4, "RETIRADO"},
        };
        int numero = 100;
        for (const auto &f : filas) {
            ++numero;
            cn->ejecutar(QStringLiteral(
                             "INSERT INTO bitacora (numero, carrera, caballo, ganadores, "
                             "taquilla, grupo, hora, fecha, estatus, nu_boleto, cobrado, motivo, "
                             "usuario, tipo_motivo) "
                             "VALUES (?, 3, 7, 2.5, 'taq1', ?, '09:05:07', ?, ?, ?, 40, "
                             "'se equivoco', 'admin', ?)"),
                         {numero, f[1], f[2], f[3], f[0], f[4]});
            cn->ejecutar(QStringLiteral(
                             "INSERT INTO bitacora_tf (numero, carrera, caballo, tablas, monto, "
                             "taquilla, grupo, hora, fecha, estatus, nu_boleto, cobrado, motivo, "
                             "usuario, tipo_motivo) "
                             "VALUES (?, 3, 7, 4, 12.5, 'taq1', ?, '09:05:07', ?, ?, ?, 40, "
                             "'se equivoco', 'admin', ?)"),
                         {numero, f[1], f[2], f[3], f[0], f[4]});
        }
    }

    struct Resultado
    {
        QStringList boletos;
        QStringList mensajes;
        bool imprimir = false;
    };

    // Procesar on the screen as the user of the level, with the list's text; on a newly
    // opened screen, or again on the open one.
    Resultado correr(const QString &pantalla, const QString &nivel_, const QString &lista,
                     bool reabrir = true)
    {
        nivel(nivel_);
        PantallaReporte *p = reabrir
                                 ? abrir(pantalla)
                                 : qobject_cast<PantallaReporte *>(pantallas::existente(pantalla));
        if (!p) {
            ADD_FAILURE() << "no screen";
            return {};
        }
        fechas(p, QDate(2026, 12, 14), QDate(2026, 12, 16));
        if (!p->lista()->isHidden())
            elegir(p, lista);
        dlg().limpiar();
        p->boton(QStringLiteral("Boton_procesar"))->click();
        return {filasDe(QStringLiteral("SELECT nu_boleto FROM rpt_bitacora ORDER BY id")),
                dlg().mensajes(), !p->boton_Impresion()->isHidden()};
    }
};

namespace {

const QString kNoHay = QStringLiteral("No se encontro Ningun registro");
const char *const kPantallas[] = {"Form_Bitacora_Ganadores", "Form_Bitacora_TF"};

} // namespace

// Which log rows each level lists for the list's text, and in which order, on both logs: the
// administrators every status of every centre or of the centre named, "Socio" the
// cancellations of its subgroup, the other levels the cancellations of their own centre.
TEST_F(BitacoraBD, RowsByLevelAndList)
{
    const QStringList todas = {"T6", "T4", "T3", "T2", "T1"};
    const QStringList propio = {"T3", "T1"};
    const struct
    {
        const char *nivel;
        const char *lista;
        QStringList ganadores;
        QStringList tablaFija;
    } casos[] = {
        {"Administrador", "TODOS", todas, todas},
        {"Administrador Oculto", "Todos", todas, todas},
        {"Administrador", "Centro Dos", {"T2"}, {"T2"}},
        {"Supervisor", "Centro Tres", {"T6", "T4"}, {"T6", "T4"}},
        {"Administrador", "", propio, propio},
        {"Administrador", "todos", propio, propio},
        {"Socio", "TODOS", {"T1", "T4"}, {"T1", "T4"}},
        {"Socio", "Centro Tres", {"T4"}, {"T4"}},
        {"Socio", "Centro Dos", {}, {}},
        {"Gerente", "", {"T1"}, {"T1"}},
        {"AdminTF", "TODOS", {"T1"}, {"T1"}},
        {"AdminTF", "Centro Uno", {"T1"}, {"T1"}},
        // Another centre typed: the Ganadores log gives the own centre, Tabla Fija nothing.
        {"AdminTF", "Centro Dos", {"T1"}, {}},
    };
    for (const auto &c : casos) {
        for (const char *pantalla : kPantallas) {
            SCOPED_TRACE(std::string(pantalla) + " / " + c.nivel + " / " + c.lista);
            const bool tf = pantalla == kPantallas[1];
            const QStringList esperado = tf ? c.tablaFija : c.ganadores;
            const Resultado r = correr(QString::fromLatin1(pantalla),
                                       QString::fromLatin1(c.nivel), QString::fromUtf8(c.lista));
            EXPECT_EQ(r.boletos, esperado);
            EXPECT_EQ(r.imprimir, !esperado.isEmpty());
            EXPECT_EQ(r.mensajes, esperado.isEmpty() ? QStringList{kNoHay} : QStringList{});
        }
    }
}

// Every column of a staged row: the log's own values, the bet's columns of each kind, the
// log date as a date, the time as written, the period as day-first texts; the kind word cut
// to the local column's width.
TEST_F(BitacoraBD, TheStagedRowAndItsReport)
{
    const struct
    {
        const char *pantalla;
        const char *fila;
        const char *caption;
    } casos[] = {
        {"Form_Bitacora_Ganadores",
         "102|3|7|2.5|0|0|taq1|CH2|09:05:07|2026-12-15|T2|40|se equivoco|admin|ELIMINADO POR E|"
         "14-12-2026|16-12-2026|5",
         "TICKETS - GANADORES"},
        {"Form_Bitacora_TF",
         "102|3|7|0|4|12.5|taq1|CH2|09:05:07|2026-12-15|T2|40|se equivoco|admin|ELIMINADO POR E|"
         "14-12-2026|16-12-2026|5",
         "TICKETS - TABLA FIJA "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pantalla);
        const QString pantalla = QString::fromLatin1(c.pantalla);
        ASSERT_TRUE(correr(pantalla, QStringLiteral("Administrador"), QStringLiteral("Centro Dos"))
                        .imprimir);
        EXPECT_EQ(filasDe(QStringLiteral(
                      "SELECT numero, carrera, caballo, ganadores, tablas, monto, taquilla, "
                      "grupo, hora, fecha, nu_boleto, cobrado, motivo, usuario, tipo_motivo, "
                      "fecha_inicio, fecha_final, estatus FROM rpt_bitacora")),
                  QStringList{QString::fromLatin1(c.fila)});

        pantallas::descargar(QStringLiteral("RPT_Diario_WIN"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qobject_cast<PantallaReporte *>(pantallas::existente(pantalla))
            ->boton_Impresion()
            ->click();
        auto *visor = qobject_cast<VisorReportes *>(
            pantallas::existente(QStringLiteral("RPT_Diario_WIN")));
        ASSERT_NE(visor, nullptr);
        EXPECT_EQ(visor->windowTitle(), QString::fromLatin1(c.caption));
        ASSERT_NE(visor->crViewer()->documento(), nullptr);
        EXPECT_TRUE(visor->crViewer()->documento()->lineas().join(u'\n').contains(u"T2"));
    }
}

// A failure says "INTENTE NUEVAMENTE " under "SISTEMA" and hides the print button; the local
// table keeps the rows of the run before, whether the log or the local table failed.
TEST_F(BitacoraBD, AFailureHidesThePrintButton)
{
    const struct
    {
        const char *nombre;
        const char *romper;
        const char *arreglar;
    } casos[] = {
        {"the log", "RENAME TABLE %1 TO roto", "RENAME TABLE roto TO %1"},
        {"the local table", "ALTER TABLE rpt_bitacora DROP COLUMN estatus",
         "ALTER TABLE rpt_bitacora ADD COLUMN estatus INT NOT NULL DEFAULT 0"},
    };
    for (const auto &c : casos) {
        for (const char *pantalla : kPantallas) {
            SCOPED_TRACE(std::string(pantalla) + " / " + c.nombre);
            const QString log = pantalla == kPantallas[1] ? QStringLiteral("bitacora_tf")
                                                          : QStringLiteral("bitacora");
            const auto sentencia = [&](const char *t) {
                const QString sql = QString::fromLatin1(t);
                administrador()->ejecutar(sql.contains(u"%1") ? sql.arg(log) : sql);
            };
            ASSERT_TRUE(correr(QString::fromLatin1(pantalla), QStringLiteral("Administrador"),
                               QStringLiteral("Centro Dos"))
                            .imprimir);
            sentencia(c.romper);
            const Resultado r = correr(QString::fromLatin1(pantalla),
                                       QStringLiteral("Administrador"), QStringLiteral("TODOS"),
                                       false);
            sentencia(c.arreglar);
            EXPECT_FALSE(r.imprimir);
            EXPECT_EQ(r.boletos, QStringList{QStringLiteral("T2")});
            EXPECT_EQ(r.mensajes, QStringList{QStringLiteral("INTENTE NUEVAMENTE ")});
            ASSERT_NE(dlg().ultima(), nullptr);
            EXPECT_EQ(dlg().ultima()->titulo, QStringLiteral("SISTEMA"));
            EXPECT_EQ(dlg().ultima()->icono, dialogos::Icono::Critico);
        }
    }
}
