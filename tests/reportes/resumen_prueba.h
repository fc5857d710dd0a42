#pragma once

#include "reportes/reportes_prueba.h"

#include <QPushButton>

using reportes::PantallaReporte;

inline const QString kNoHay = QStringLiteral("No se encontro Ningun registro");

// The sales of three centres: day totals of 14 and 15 December and live tickets of the
// operating day (16 December), for Ganadores (units worth 10) and Tabla Fija (money).
class ResumenBD : public ReportesBD
{
protected:
    void SetUp() override
    {
        ReportesBD::SetUp();
        // grupo, fecha, venta, premios, saldo, monto_porpagar
        const odbc::Parametros ganadores[] = {
            {"CH1", QDate(2026, 12, 14), 500, 200, 300, 50},
            {"CH1", QDate(2026, 12, 15), 800, 100, 700, 100},
            {"CH2", QDate(2026, 12, 15), 300, 400, -100, 0},
            {"CH3", QDate(2026, 12, 15), 200, 0, 200, 20},
        };
        for (const auto &f : ganadores)
            totales(QStringLiteral("ventas_ganadores_general"), f);
        totales(QStringLiteral("ventas_tf_general"), {"CH1", QDate(2026, 12, 15), 700, 100, 600, 50});
        totales(QStringLiteral("ventas_tf_general"), {"CH2", QDate(2026, 12, 15), 100, 0, 100, 0});
        // grupo, fecha, stake, estatus, cobrado
        const odbc::Parametros boletos[] = {
            {"CH1", hoy, 50, 0, 0},   {"CH1", hoy, 30, 2, 300}, {"CH1", hoy, 20, 1, 100},
            {"CH2", hoy, 10, 4, 40},  {"CH3", hoy, 5, 3, 50},
            {"CH1", QDate(2026, 12, 15), 999, 2, 999},
        };
        for (const auto &b : boletos)
            boleto(QStringLiteral("ma_principal"), QStringLiteral("ganadores"), b);
        const odbc::Parametros tablas[] = {
            {"CH1", hoy, 400, 0, 0}, {"CH1", hoy, 100, 2, 250}, {"CH1", hoy, 50, 4, 80},
            {"CH2", hoy, 60, 3, 60},
        };
        for (const auto &b : tablas)
            boleto(QStringLiteral("tablafija"), QStringLiteral("monto"), b);
    }

    void totales(const QString &tabla, const odbc::Parametros &f)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO %1 (grupo, fecha, venta, premios, saldo, "
                                    "monto_porpagar) VALUES (?, ?, ?, ?, ?, ?)")
                         .arg(tabla),
                     f);
    }

    void boleto(const QString &tabla, const QString &apuesta, const odbc::Parametros &b)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO %1 (grupo, fecha, %2, estatus, cobrado) "
                                    "VALUES (?, ?, ?, ?, ?)")
                         .arg(tabla, apuesta),
                     b);
    }

    // The staged rows a run reports: those of rpt_diario unless the fixture stages another
    // table.
    virtual QStringList preparadas() { return diario(); }

    // Runs a processing button of the screen as the user does, and says what it showed.
    struct Corrida
    {
        QStringList filas;
        QStringList mensajes;
        bool imprimir = false;
    };
    Corrida correr(const QString &pantalla, const QString &nivel_, const QString &lista,
                   const QDate &desde, const QDate &hasta, const QString &boton)
    {
        nivel(nivel_);
        PantallaReporte *p = abrir(pantalla);
        EXPECT_NE(p, nullptr);
        if (!p)
            return {};
        fechas(p, desde, hasta);
        if (!p->lista()->isHidden() && !lista.isNull())
            elegir(p, lista);
        dlg().limpiar();
        QPushButton *b = p->boton(boton);
        EXPECT_NE(b, nullptr);
        if (!b)
            return {};
        b->click();
        return {preparadas(), dlg().mensajes(), !p->boton_Impresion()->isHidden()};
    }
};
