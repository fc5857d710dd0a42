/*
 * Puts a database, a fixed clock and a seller's context into one known state for tests of sales.
 * SetUp writes the rows through the builder b, then fills ctx with the same seller and centre that
 * those rows name. From there jugada makes a play on racecourse 1, filas counts what a table
 * holds, and revolver works out scrambled text to compare with.
 */
#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "ganadores/venta.h"
#include "plataforma/ajustes.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"

#include <memory>
#include <ostream>

// Texts and bytes in failure messages as text.
inline void PrintTo(const QByteArray &b, std::ostream *os)
{
    *os << '"' << b.toStdString() << '"';
}

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A centre CH1 with the seller taq1, operating date 2026-12-05, current race 3 of the
// racecourse 1 ("Las Palmeras") with eight horses (2 withdrawn), a unit worth 5.
class VentaPrueba : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = QDate(2026, 12, 5),
                          .carrera = 3,
                          .valor_ganador = 5,
                          .otras = {{QStringLiteral("admin_cupo"), 1},
                                    {QStringLiteral("cupo_winxjugador"), 500},
                                    {QStringLiteral("cupovip"), 800}}});
        b->centro({.grupo = QStringLiteral("CH1"), .ch = QStringLiteral("Centro Uno")});
        b->usuario({.usuario = QStringLiteral("taq1"), .nombre = QStringLiteral("Taquilla Uno")});
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        b->carrera({.carrera = 3, .caballos = 8, .retirados = {2}});
        reloj::fijar(QDateTime(QDate(2026, 12, 5), QTime(14, 30, 5)));
        ctx.usuario = QStringLiteral("taq1");
        ctx.grupo = QStringLiteral("CH1");
        ctx.idUsuario = 7;
        ctx.apuestaMaxWin = 0; // limits from the race card and the configuration
    }
    void TearDown() override
    {
        // The clock is set through a free function, outside the fixture, so the fixed moment would
        // otherwise outlive this test.
        reloj::fijar({});
        PruebaBD::TearDown();
    }

    ganadores::Jugada jugada(const QString &monto, const QString &caballo) const
    {
        ganadores::Jugada j;
        j.monto = monto;
        j.caballo = caballo;
        j.hipodromo = 1;
        return j;
    }

    // The name is joined into the statement because SQL takes no bound parameter for a table.
    qint64 filas(const QString &tabla) const
    {
        return cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).aEntero();
    }

    // The scramble written out again, independently of the program's routine.
    static QString revolver(const QString &texto, const QString &llave)
    {
        const int sumando = Ajustes::instancia().sumandoEncriptacion();
        const QByteArray t = texto1252::codificar(texto);
        const QByteArray k = texto1252::codificar(llave);
        QByteArray r;
        for (int i = 1; i <= t.size(); ++i) {
            // Positions count from 1. Past its end the key resumes at its second byte: with three
            // bytes, i = 1 to 6 gives p = 1, 2, 3, 2, 3, 1. The key needs at least one byte, as
            // its size is the divisor.
            const int p = i <= k.size() ? i : (i % k.size()) + 1;
            int s = uchar(t[i - 1]) + uchar(k[p - 1]) + sumando;
            // Keeps the sum within one byte: 300 becomes 44.
            if (s > 255)
                s -= 256;
            r.append(char(s));
        }
        return texto1252::decodificar(r);
    }

    std::unique_ptr<Constructores> b;
    ganadores::ContextoVenta ctx;
};
