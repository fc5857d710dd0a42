#include "subasta/filas_remate.h"

#include "plataforma/odbc/conexion.h"

#include <QDate>

namespace subasta {

namespace {

const QString ColumnasFila = QStringLiteral(
    "id_carrera, nu_caballo, caballo, tabla1, tabla2, tabla3, tabla4, tabla5, mesa1, mesa2, "
    "mesa3, mesa4, mesa5, pote, pote2, porcentaje, tablacasa, tablacasa2, %1, retirado, "
    "%2, monto_casa, monto_casa2");

odbc::Valor fechaValor(const QString &fecha)
{
    return odbc::Valor(QDate::fromString(fecha, Qt::ISODate));
}

int entero(const odbc::Valor &v)
{
    return int(v.aEntero());
}

// One row of a SELECT of the columns above.
FilaRemate filaDe(const std::vector<odbc::Valor> &f)
{
    FilaRemate x;
    x.id = f[0].aEntero();
    x.nu_caballo = entero(f[1]);
    x.caballo = f[2].aTexto();
    for (size_t t = 0; t < 5; ++t) {
        x.tabla[t] = f[3 + t].aDecimal();
        x.mesa[t] = f[8 + t].aTexto();
    }
    x.pote = f[13].aDecimal();
    x.pote2 = f[14].aDecimal();
    x.porcentaje = f[15].aDecimal();
    x.tablacasa = f[16].aDecimal();
    x.tablacasa2 = f[17].aDecimal();
    x.win = entero(f[18]);
    x.win2 = entero(f[19]);
    x.segundolugar = entero(f[20]);
    x.retirado = entero(f[21]);
    x.invalidado = entero(f[22]);
    x.invalidado2 = entero(f[23]);
    x.monto_casa = f[24].aDecimal();
    x.monto_casa2 = f[25].aDecimal();
    return x;
}

} // namespace

bool esCompradorCasa(const QString &comprador)
{
    return comprador == QLatin1String("999") || comprador == QLatin1String("casa")
           || comprador == QLatin1String("CASA");
}

bool esMarcaInvalidacion(const QString &comprador)
{
    const QString t = comprador.trimmed();
    return t.compare(QLatin1String("INV"), Qt::CaseInsensitive) == 0
           || t.compare(QLatin1String("INVALIDADO"), Qt::CaseInsensitive) == 0;
}

bool cuentaComoJugador(const QString &comprador)
{
    return !comprador.isEmpty() && !esMarcaInvalidacion(comprador);
}

QString claveJugador(const QString &comprador)
{
    // The house keeps a key of its own, so a player called "Casa" is never taken for it.
    if (esCompradorCasa(comprador))
        return u'\x01' + comprador.toCaseFolded();
    return comprador.toCaseFolded();
}

bool mismoJugador(const QString &a, const QString &b)
{
    return claveJugador(a) == claveJugador(b);
}

std::vector<FilaRemate> leerFilasRemate(odbc::Conexion &cn, const CarreraRemate &carrera,
                                        const LecturaRemate &lectura)
{
    const QString columnas = ColumnasFila.arg(
        lectura.marcas ? QStringLiteral("win, win2, segundolugar")
                       : QStringLiteral("win, 0, 0"),
        lectura.marcas ? QStringLiteral("invalidado, invalidado2") : QStringLiteral("0, 0"));
    QString sql = QStringLiteral("SELECT %1 FROM carreras_remate WHERE ch = ? AND fecha = ? "
                                 "AND carrera = ? ORDER BY id_carrera")
                      .arg(columnas);
    odbc::Parametros p{carrera.grupo, fechaValor(carrera.fecha), carrera.carrera};
    if (lectura.limite > 0) {
        sql += QStringLiteral(" LIMIT ?");
        p.emplace_back(lectura.limite);
    }
    if (lectura.bloquear)
        sql += QStringLiteral(" FOR UPDATE");
    const odbc::Resultado r = cn.consultar(sql, p);
    std::vector<FilaRemate> filas;
    filas.reserve(r.filas.size());
    for (const auto &f : r.filas)
        filas.push_back(filaDe(f));
    return filas;
}

std::vector<CarreraDelDia> leerFilasDia(odbc::Conexion &cn, const QString &grupo,
                                        const QString &fecha)
{
    const QString sql = QStringLiteral("SELECT %1, carrera FROM carreras_remate "
                                       "WHERE ch = ? AND fecha = ? ORDER BY carrera, id_carrera")
                            .arg(ColumnasFila.arg(QStringLiteral("win, win2, segundolugar"),
                                                  QStringLiteral("invalidado, invalidado2")));
    const odbc::Resultado r = cn.consultar(sql, {grupo, fechaValor(fecha)});
    std::vector<CarreraDelDia> carreras;
    for (const auto &f : r.filas) {
        const int carrera = entero(f[26]);
        if (carreras.empty() || carreras.back().carrera != carrera)
            carreras.push_back({carrera, {}});
        carreras.back().filas.push_back(filaDe(f));
    }
    return carreras;
}

void escribirColumnaRemate(odbc::Conexion &cn, const CarreraRemate &carrera,
                           const QString &columna, const odbc::Valor &valor, qint64 id)
{
    if (columna.isEmpty())
        return;
    QString sql = QStringLiteral("UPDATE carreras_remate SET %1 = ? "
                                 "WHERE ch = ? AND fecha = ? AND carrera = ?")
                      .arg(odbc::Conexion::citar(columna));
    odbc::Parametros p{valor, carrera.grupo, fechaValor(carrera.fecha), carrera.carrera};
    if (id != 0) {
        sql += QStringLiteral(" AND id_carrera = ?");
        p.push_back(id);
    }
    cn.ejecutar(sql, p);
}

} // namespace subasta
