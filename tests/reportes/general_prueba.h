#pragma once

#include "reportes/resumen_prueba.h"

#include "reportes/reporte_general.h"

// The general report and the auction sales report over the sales of ResumenBD, with the
// auction results of the day totals, lay-offs and the day's auctions: Centro Uno (CH1) runs
// the two-table auction with rounding (the worked race: -25), Centro Tres (CH3) the five-tanda
// one (5) without selling Ganadores today, Centro Dos (CH2) none.
class GeneralBD : public ResumenBD
{
protected:
    void SetUp() override
    {
        ResumenBD::SetUp();
        cn->ejecutar(QStringLiteral("UPDATE ventas_ganadores_general SET remate = 40 "
                                    "WHERE grupo = 'CH1' AND fecha = '2026-12-14'"));
        cn->ejecutar(QStringLiteral("UPDATE ventas_ganadores_general SET remate = -30 "
                                    "WHERE grupo = 'CH1' AND fecha = '2026-12-15'"));
        // grupo, fecha, units, collected
        const odbc::Parametros descargas[] = {
            {"CH1", QDate(2026, 12, 15), 20, 30},
            {"CH1", hoy, 5, 100},
            {"CH2", QDate(2026, 12, 15), 1, 0},
            {"CH9", QDate(2026, 12, 15), 7, 0}, // a centre nobody reports
        };
        for (const auto &d : descargas) {
            cn->ejecutar(QStringLiteral("INSERT INTO descargas (grupo, fecha, ganadores, "
                                        "cobrado) VALUES (?, ?, ?, ?)"),
                         d);
        }
        // ch, horse, tabla1..4, mesa1..4, tablacasa, tablacasa2, pote, pote2, monto_casa
        const odbc::Parametros remates[] = {
            {"CH1", 1, 100, 50, 40, 25, "casa", "J1", "J2", "999", 10, 0, 200, 20, 300},
            {"CH1", 2, 80, 45, 0, 0, "J3", "Casa", "", "", 0, 5, 200, 20, 300},
            {"CH3", 1, 50, 0, 0, 0, "J1", "", "", "", 0, 0, 0, 0, 0},
        };
        for (const auto &r : remates) {
            odbc::Parametros v{r.begin(), r.end()};
            v.push_back(hoy);
            cn->ejecutar(QStringLiteral(
                             "INSERT INTO carreras_remate (ch, nu_caballo, tabla1, tabla2, "
                             "tabla3, tabla4, mesa1, mesa2, mesa3, mesa4, tablacasa, tablacasa2, "
                             "pote, pote2, monto_casa, fecha, carrera, porcentaje) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 10)"),
                         v);
        }
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 2, redondear = 1 "
                                    "WHERE grupo = 'CH1'"));
        cn->ejecutar(QStringLiteral("UPDATE grupos SET subastas = 3 WHERE grupo = 'CH3'"));
        cambiarConfiguracion(QStringLiteral("version = 40004"));
        s.Abrir_Grupos();
    }

    // ch|fecha|ganadores|tablafija|remate|descargas|fecha_inicio|fecha_final, staging order.
    QStringList preparadas() override
    {
        return filasDe(QStringLiteral("SELECT ch, fecha, ganadores, tablafija, remate, "
                                      "descargas, fecha_inicio, fecha_final, macuare + puestos "
                                      "+ polla + dinamicas FROM rpt_general ORDER BY id"));
    }

    struct Caso
    {
        const char *nombre;
        const char *pantalla;
        const char *nivel;
        const char *lista; // nullptr: the list as the screen opens
        QDate desde, hasta;
        QStringList filas; // each row's first six columns
        QString reporte;   // the viewer's caption; empty: nothing found
    };

    void comprobar(const Caso &c)
    {
        SCOPED_TRACE(c.nombre);
        const QString pantalla = QString::fromLatin1(c.pantalla);
        const Corrida r = correr(pantalla, QString::fromLatin1(c.nivel),
                                 c.lista ? QString::fromLatin1(c.lista) : QString(), c.desde,
                                 c.hasta, QStringLiteral("Boton_procesar"));
        QStringList filas;
        const QString periodo = QStringLiteral("|%1|%2|0")
                                    .arg(c.desde.toString(QStringLiteral("dd-MM-yyyy")),
                                         c.hasta.toString(QStringLiteral("dd-MM-yyyy")));
        for (const QString &f : c.filas)
            filas << f + periodo;
        if (!c.reporte.isEmpty()) {
            EXPECT_EQ(r.filas, filas);
        }
        EXPECT_EQ(r.imprimir, !c.reporte.isEmpty());
        EXPECT_EQ(r.mensajes, c.reporte.isEmpty() ? QStringList{kNoHay} : QStringList{});
        if (c.reporte.isEmpty())
            return;
        QStringList lineas;
        EXPECT_EQ(imprimir(pantalla, &lineas), c.reporte);
        const QString texto = lineas.join(u'\n');
        for (const QString &f : c.filas)
            EXPECT_TRUE(texto.contains(f.section(u'|', 0, 0))) << f.toStdString();
    }

    const QDate d14{2026, 12, 14};
    const QDate d15{2026, 12, 15};
};
