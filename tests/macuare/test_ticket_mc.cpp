#include "core/impresion.h"
#include "macuare/ticket.h"

#include <gtest/gtest.h>

namespace {

macuare::BoletoMacuare boleto(const macuare::Patas &patas)
{
    macuare::BoletoMacuare b;
    b.numero = 57;
    b.codigo = QStringLiteral("5030757");
    b.patas = patas;
    b.monto = Decimal(1500);
    b.veces = 50;
    b.nombre = QStringLiteral("5030757");
    b.fecha = QDate(2026, 3, 7);
    b.hora = QTime(14, 30, 5);
    return b;
}

taquilla::PapelVenta papel(const QStringList &encabezado)
{
    taquilla::PapelVenta p;
    p.ch = QStringLiteral("Centro Uno");
    p.nombre = QStringLiteral("Taquilla Uno");
    p.encabezado = encabezado;
    p.duracionboletos = 3;
    return p;
}

QByteArray bytes(const char *texto)
{
    return QByteArray(texto).replace("~", "\x1b\x19");
}

} // namespace

TEST(TicketMC, BoletoCrudoDeSieteYDeSeisPatas)
{
    const QByteArray siete =
        macuare::ticketCrudo(boleto({3, 11, 5, 2, 9, 1, 4}),
                             papel({QStringLiteral("Hipica C.A."), QStringLiteral("J-1")}),
                             QStringLiteral("SUERTE"))
            .datos();
    EXPECT_EQ(siete, bytes("----------------------------------------~\r\n"
                           "            VENTA MACUARE~\r\n"
                           "----------------------------------------~\r\n"
                           " Hipica C.A.~\r\n"
                           " J-1~\r\n"
                           "CENTRO HIPICO Centro Uno~\r\n"
                           "FECHA: 07-03-2026~\r\n"
                           "HORA: 14:30:05~\r\n"
                           "BOLETO: 5030757~\r\n"
                           "NOMBRE: 5030757~\r\n"
                           "VECES: 50~\r\n"
                           "~\r\n"
                           "C1(3)\r\nC2(11)\r\nC3(5)\r\nC4(2)\r\nC5(9)\r\nC6(1)\r\nC7(4)\r\n"
                           "~\r\n"
                           "Monto Apostado: Bs 1.500,00~\r\n"
                           "~\r\n"
                           "BOLETO CADUCA A LOS 3DIAS\r\n"
                           "~\r\n"
                           " SUERTE~\r\n"
                           "\x1b" "d\x01\r\n"
                           "\x1bm\r\n"));

    // No header: the hyphens run on into the centre's line; six legs print no C7.
    const QByteArray seis =
        macuare::ticketCrudo(boleto({3, 11, 5, 2, 9, 1, 0}), papel({}), QString()).datos();
    EXPECT_TRUE(seis.contains(bytes("VENTA MACUARE~\r\n"
                                    "----------------------------------------"
                                    "CENTRO HIPICO Centro Uno~\r\n")));
    EXPECT_TRUE(seis.contains("C6(1)\r\n\x1b\x19\r\n"));
    EXPECT_FALSE(seis.contains("C7("));
}

TEST(TicketMC, HojaDelDiaCruda)
{
    taquilla::PapelResumen h;
    h.centro = QStringLiteral("Centro Uno");
    h.taquilla = QStringLiteral("Taquilla Uno");
    h.fecha = QStringLiteral("07-03-2026");
    h.hora = QStringLiteral("18:00:00");
    h.cajas = QStringList{QStringLiteral("Bs 35,00"), QStringLiteral("Bs 250,00"),
                          QStringLiteral("Bs 1.000,00"), QStringLiteral("-Bs 1.215,00"),
                          QStringLiteral("-Bs 215,00")};
    EXPECT_EQ(macuare::hojaCrudo(h).datos(),
              bytes("            -- VENTA MACUARE --~\r\n"
                    "~\r\n"
                    "CENTRO HIPICO Centro Uno~\r\n"
                    "TAQUILLA Taquilla Uno~\r\n"
                    "FECHA: 07-03-2026~\r\n"
                    "HORA: 18:00:00~\r\n"
                    "VENTA : Bs 35,00~\r\n"
                    "PREMIOS PAGADOS : Bs 250,00~\r\n"
                    "POR PAGAR : Bs 1.000,00~\r\n"
                    "SALDO : -Bs 1.215,00~\r\n"
                    "---------------------------------~\r\n"
                    "MONTO EN CAJA : -Bs 215,00~\r\n"
                    "---------------------------------~\r\n"
                    "~\r\n~\r\n~\r\n~\r\n")
                  + "\x1b" "d\x01\r\n\x1bm\r\n");
}
