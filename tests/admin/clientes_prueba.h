#pragma once

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "plataforma/decimal.h"

#include <QDate>
#include <QString>

// A central database as the schema makes it (with the movement kinds the program writes),
// an installation's own kind 6, two centres and three users, and helpers that add clients and
// movements as other windows would.
class ClientesPrueba : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        Constructores b(cn);
        b.configuracion({});
        b.centro({.grupo = QStringLiteral("CH1"), .ch = QStringLiteral("Centro Uno")});
        b.centro({.grupo = QStringLiteral("CH2")});
        cn->ejecutar(QStringLiteral("INSERT INTO tipo_deposito VALUES (6, 'Interno')"));
        cn->ejecutar(QStringLiteral("INSERT INTO usuarios (id_usuario, usuario, nombre, grupo) "
                                    "VALUES (7, 'taq1', 'Taquilla Uno', 'CH1'), "
                                    "(8, 'taq2', 'Taquilla Dos', 'CH1'), "
                                    "(9, 'taq3', 'Taquilla Tres', 'CH2')"));
    }

    qint64 cliente(const QString &nombre, const QString &ch, qint64 idUsuario, int tipo = 2,
                   const QString &usuario = {})
    {
        return cn->escalar(QStringLiteral("INSERT INTO clientes (cliente, usuario, ch, "
                                          "tipo_cliente, estatus, id_usuario) VALUES "
                                          "(?, ?, ?, ?, '1', ?) RETURNING id_cliente"),
                           {nombre, usuario, ch, tipo, idUsuario})
            .aEntero();
    }

    void movimiento(qint64 idCliente, const Decimal &monto, int tipo = 18,
                    const QDate &fecha = QDate(2026, 12, 1), int banco = 0)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO jugadas_clientes (monto, monto_tipo, "
                                    "tipo_operacion, fecha, hora, id_cliente, grupo, id_banco, "
                                    "id_usuario) VALUES (?, 'Bs ', ?, ?, '10:00:00', ?, 'CH1', "
                                    "?, 7)"),
                     {monto, tipo, fecha, idCliente, banco});
    }

    Decimal saldo(qint64 idCliente)
    {
        return cn->escalar(QStringLiteral("SELECT COALESCE(SUM(monto), 0) FROM "
                                          "jugadas_clientes WHERE id_cliente = ?"),
                           {idCliente})
            .aDecimal();
    }

    qint64 cuenta(const QString &sql, const odbc::Parametros &p = {})
    {
        return cn->escalar(sql, p).aEntero();
    }
};
