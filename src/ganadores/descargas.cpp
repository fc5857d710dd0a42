/*
 * Registers lay-offs and adds them up by centre and date. A registration reads the configuration,
 * checks the play against it and the race card, and inserts the row, all in one transaction. A
 * refusal leaves that transaction as an exception and reaches the caller as an ordinary result
 * with the box to focus, while database errors pass through. Plays are stored as units, so the
 * totals need the unit value to turn them back into money.
 */
#include "ganadores/descargas.h"

#include "core/guardias_venta.h"

namespace ganadores {

namespace {

// Carries a refusal out of the transaction's lambda; registrar catches it and returns its content.
// Every refusal is thrown before the insert.
struct Rechazo
{
    Descargas::Registro registro;
};

Descargas::Registro rechazo(const char *mensaje, Descargas::Foco foco)
{
    return {taquilla::Aviso::error(QString::fromUtf8(mensaje), Descargas::TituloVerificar), foco};
}

} // namespace

const QString Descargas::TituloVerificar = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");

Descargas::Descargas(odbc::Conexion &cn) : m_cn(cn)
{
}

Descargas::Registro Descargas::registrar(const QString &grupo, int caballo, const Decimal &monto,
                                         const QTime &hora, const Carrera &elegida)
{
    try {
        return odbc::enTransaccion(m_cn, [&] {
            const odbc::Resultado conf = m_cn.consultar(QStringLiteral(
                "SELECT fecha, venta_ganadores, valor_ganador, cab_max, carrera "
                "FROM configuracion ORDER BY id_configuracion LIMIT 1"));
            if (conf.filas.empty())
                throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
            const auto &c = conf.filas[0];
            const Decimal valor = c[2].aDecimal();
            // This must precede the division below, which needs a unit value above 0.
            if (valor <= Decimal(0))
                throw Rechazo{rechazo("EL VALOR DEL GANADOR NO ESTA CONFIGURADO", Foco::Monto)};
            // With a unit of 500, an amount of 1500 is 3 units and passes, while 1250 gives 2.5
            // and 0 gives 0, both refused. Multiplying back also refuses an amount whose quotient
            // came out whole just by rounding.
            const Decimal unidades = monto / valor;
            if (unidades < Decimal(1) || !unidades.esEntero() || unidades * valor != monto)
                throw Rechazo{rechazo("EL MONTO DE LA JUGADA NO ES VALIDO", Foco::Monto)};
            if (caballo <= 0 || caballo > c[3].aEntero())
                throw Rechazo{rechazo("EL NUMERO DE CABALLO NO ES VALIDO", Foco::Caballo)};
            const bool tecleada = elegida.numero.has_value();
            // The general sale switch binds only the current race; a typed race depends on the
            // switch of its own card, checked once that is read.
            if (!tecleada && c[1].aEntero() == 0)
                throw Rechazo{rechazo("LA CARRERA SE ENCUENTRA CERRADA", Foco::Caballo)};
            const odbc::Valor fecha = c[0];
            const int carrera = tecleada ? *elegida.numero : int(c[4].aEntero());
            // The shared lock keeps the row from being changed by another transaction until this
            // one ends, so a horse cannot be withdrawn between the check and the insert. If
            // several rows match, the one with the lowest id_carrera decides.
            const odbc::Resultado tarjeta = m_cn.consultar(
                QStringLiteral("SELECT retirado, caballo, venta FROM carreras WHERE fecha = ? "
                               "AND carrera = ? AND nu_caballo = ? ORDER BY id_carrera "
                               "LOCK IN SHARE MODE"),
                {fecha, carrera, caballo});
            // A typed race is open when its card says so.
            if (tecleada && (tarjeta.filas.empty() || tarjeta.filas[0][2].aEntero() == 0))
                throw Rechazo{rechazo("LA CARRERA SE ENCUENTRA CERRADA", Foco::Carrera)};
            if (!tarjeta.filas.empty() && tarjeta.filas[0][0].aEntero() == 1)
                throw Rechazo{rechazo("EL CABALLO ESTA RETIRADO", Foco::Caballo)};
            // A missing card row gets this far only for the current race, since a typed race
            // without one was refused above. A row with an empty horse name counts as no horse.
            if (tarjeta.filas.empty() || tarjeta.filas[0][1].aTexto().isEmpty())
                throw Rechazo{rechazo("EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA",
                                      Foco::Caballo)};
            // The values go by position, in the column order that buscar lists: units before the 0
            // for cobrado, then centre and time.
            m_cn.ejecutar(
                QStringLiteral("INSERT INTO descargas VALUES (NULL, ?, ?, ?, ?, 0, ?, ?)"),
                {fecha, carrera, caballo, unidades, grupo, hora});
            guardias::marcarVenta(m_cn, grupo);
            return Registro{taquilla::Aviso::exito(QStringLiteral("Jugada registrada con exito"),
                                         QStringLiteral("Descargas")),
                            Foco::Ninguno};
        });
    } catch (const Rechazo &r) {
        return r.registro;
    }
}

odbc::Resultado Descargas::buscar(const QDate &fecha, const std::optional<QString> &grupo)
{
    QString sql = QStringLiteral("SELECT id, fecha, carrera, caballo, ganadores, cobrado, grupo, "
                                 "hora FROM descargas WHERE fecha = ?");
    odbc::Parametros p{fecha};
    if (grupo) {
        sql += QStringLiteral(" AND grupo = ?");
        p.push_back(*grupo);
    }
    return m_cn.consultar(sql + QStringLiteral(" ORDER BY id"), p);
}

TotalesDescargas Descargas::totales(const QDate &fecha, const QString &grupo,
                                    const Decimal &valorUnidad)
{
    // A SUM over no rows still returns one row, with nulls. Negative sums are raised to 0. With 12
    // units at 500 and prizes of 4500, jugado is 6000 and saldo() gives -1500.
    const odbc::Resultado r = m_cn.consultar(
        QStringLiteral("SELECT SUM(ganadores), SUM(cobrado) FROM descargas WHERE grupo = ? "
                       "AND fecha = ?"),
        {grupo, fecha});
    TotalesDescargas t;
    if (!r.filas.empty()) {
        const Decimal unidades = std::max(r.filas[0][0].aDecimal(), Decimal(0));
        t.jugado = unidades * valorUnidad;
        t.premios = std::max(r.filas[0][1].aDecimal(), Decimal(0));
    }
    return t;
}

} // namespace ganadores
