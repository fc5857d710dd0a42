#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "plataforma/reloj.h"

#include <memory>

// A centre CH1 ("Centro Uno") with the seller taq1, operating date 2026-03-07, a race card of
// races 1 to 9 with twelve horses each (horse 4 of race 5 withdrawn), Macuare open with 16 as
// the highest horse number, and the centre's Macuare options: multiplier 50, largest ticket 100,
// quota 100 per combination, seven legs.
class MacuarePrueba : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = QDate(2026, 3, 7), .carrera = 1, .cab_max = 16});
        b->centro({.grupo = QStringLiteral("CH1"),
                   .ch = QStringLiteral("Centro Uno"),
                   .otras = opcionesMacuare()});
        b->usuario({.usuario = QStringLiteral("taq1"), .nombre = QStringLiteral("Taquilla Uno")});
        for (int c = 1; c <= 9; ++c) {
            b->carrera({.carrera = c, .caballos = 12,
                        .retirados = c == 5 ? std::vector<int>{4} : std::vector<int>{}});
        }
        reloj::fijar(QDateTime(QDate(2026, 3, 7), QTime(14, 30, 5)));
    }

    void TearDown() override
    {
        reloj::fijar({});
        PruebaBD::TearDown();
    }

    static datos::Columnas opcionesMacuare(int mc6 = 0)
    {
        return {{QStringLiteral("veces_mc"), 50},
                {QStringLiteral("apuesta_max_mc"), 100},
                {QStringLiteral("cupo_mc"), 100},
                {QStringLiteral("mensajemc"), QStringLiteral("SUERTE")},
                {QStringLiteral("mc6"), mc6}};
    }

    // A Macuare ticket as the sale writes it (21 values); returns its numero.
    qint64 macuare(const QString &taquilla, const QString &grupo, qint64 combinacion,
                   const Decimal &monto, int estatus = 0, int confirmacion = 0,
                   const Decimal &cobrado = 0, const QDate &fecha = QDate(2026, 3, 7),
                   int veces = 50)
    {
        const qint64 n = cn->escalar(
            QStringLiteral("INSERT INTO macuares VALUES (NULL, 1, 2, 3, 4, 5, 6, 0, ?, ?, ?, ?, "
                           "'0', ?, ?, '', ?, NULL, ?, ?, '12:00:00') RETURNING numero"),
            {monto, fecha, taquilla, grupo, veces, estatus, combinacion, cobrado, confirmacion})
                             .aEntero();
        cn->ejecutar(QStringLiteral("UPDATE macuares SET boleto = ?, nombre = ? WHERE numero = ?"),
                     {codigo(n, fecha), codigo(n, fecha), n});
        return n;
    }

    static QString codigo(qint64 numero, const QDate &fecha = QDate(2026, 3, 7))
    {
        return QStringLiteral("5") + fecha.toString(QStringLiteral("MMdd"))
               + QString::number(numero);
    }

    std::unique_ptr<Constructores> b;
};
