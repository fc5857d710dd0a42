#include "macuare/modificacion_mc.h"

#include "core/guardias_venta.h"
#include "core/resultados_carreras.h"
#include "core/comandos.h"
#include "macuare/liquidacion_mc.h"
#include "macuare/venta.h"
#include "taquilla/llaves.h"

#include <QRegularExpression>

#include <limits>

namespace macuare {

namespace {

const QString Columnas = QStringLiteral(
    "numero, boleto, nombre, v1, v2, v3, v4, v5, v6, v7, monto, veces, fecha, grupo");

std::optional<BoletoModificable> leerFila(const odbc::Resultado &r, size_t i = 0)
{
    if (r.filas.size() <= i)
        return std::nullopt;
    const auto &f = r.filas[i];
    BoletoModificable b;
    b.numero = f[0].aEntero();
    b.boleto = f[1].aTexto();
    b.nombre = f[2].aTexto();
    for (int k = 0; k < MaxPatas; ++k)
        b.patas[size_t(k)] = int(f[size_t(3 + k)].aEntero());
    b.monto = f[10].aDecimal();
    b.veces = int(f[11].aEntero());
    b.fecha = f[12].aFecha();
    b.grupo = f[13].aTexto();
    return b;
}

// "5", a month and day, then a ticket number: the form of every code the sale gives.
bool esCodigoDeVenta(const QString &codigo)
{
    static const QRegularExpression forma(QStringLiteral("^5([0-9]{2})([0-9]{2})[1-9][0-9]*$"));
    const QRegularExpressionMatch m = forma.match(codigo);
    return m.hasMatch() && QDate(2000, m.captured(1).toInt(), m.captured(2).toInt()).isValid();
}

} // namespace

std::optional<BoletoModificable> boletoPorCodigo(odbc::Conexion &cn, const QString &codigo)
{
    // The index finds the candidates; the comparison of the texts is exact.
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT %1 FROM macuares WHERE boleto = ? ORDER BY numero").arg(Columnas),
        {codigo});
    for (size_t i = 0; i < r.filas.size(); ++i) {
        if (r.filas[i][1].aTexto() == codigo)
            return leerFila(r, i);
    }
    return std::nullopt;
}

std::optional<BoletoModificable> boletoPorNumero(odbc::Conexion &cn, const QString &texto)
{
    qint64 numero = 0;
    for (int i = 0; i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128; ++i) {
        if (numero > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::nullopt; // beyond any ticket number
        numero = numero * 10 + (texto[i].unicode() - u'0');
    }
    return leerFila(cn.consultar(
        QStringLiteral("SELECT %1 FROM macuares WHERE numero = ?").arg(Columnas), {numero}));
}

std::optional<BoletoModificable> ultimoDelCentro(odbc::Conexion &cn, const QString &grupo,
                                                 const QDate &fecha)
{
    return leerFila(cn.consultar(QStringLiteral("SELECT %1 FROM macuares WHERE grupo = ? "
                                                "AND fecha = ? ORDER BY numero DESC LIMIT 1")
                                     .arg(Columnas),
                                 {grupo, fecha}));
}

QString textoGuardado(Guardado g)
{
    switch (g) {
    case Guardado::Guardado:
    case Guardado::SinPatas:
        return {};
    case Guardado::SinCodigo:
        return QStringLiteral("DEBE INGRESAR EL CODIGO DEL BOLETO");
    case Guardado::PatasInvalidas:
        return QStringLiteral("Tiene Caballos con numeros no validos");
    case Guardado::SinAcceso:
        return QString::fromUtf8(comandos::SinAcceso);
    case Guardado::Cerrada:
        return QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS");
    case Guardado::NoModificable:
        return QStringLiteral("EL BOLETO ESTA PREMIADO O COBRADO, NO SE PUEDE MODIFICAR");
    case Guardado::Bloqueada:
        return TextoBloqueada;
    case Guardado::PataRechazada:
        return QStringLiteral("Tiene Caballos con numeros no validos");
    case Guardado::Cupo:
        return QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO");
    case Guardado::FinalCalculado:
        return QStringLiteral("EL MACUARE DE ESTE CENTRO YA TIENE SU CALCULO FINAL, NO SE PUEDE "
                              "MODIFICAR");
    case Guardado::Marcado:
        return QStringLiteral("LOS VIVOS DE ESTE CENTRO YA ESTAN MARCADOS, NO SE PUEDEN CAMBIAR "
                              "LOS CABALLOS DE LAS CARRERAS MARCADAS");
    case Guardado::NoEncontrado:
        return QStringLiteral("NO SE ENCONTRO EL BOLETO DEL DIA, NO SE HIZO NINGUN CAMBIO");
    case Guardado::Cambiado:
        return QStringLiteral("EL BOLETO CAMBIO, BUSQUELO DE NUEVO");
    case Guardado::CodigoRepetido:
        return QStringLiteral("EL CODIGO YA ES DE OTRO BOLETO, NO SE HIZO NINGUN CAMBIO");
    case Guardado::CodigoReservado:
        return QStringLiteral("ESE CODIGO ES EL QUE LA VENTA DA A OTRO BOLETO, NO SE HIZO NINGUN "
                              "CAMBIO");
    }
    return {};
}

QString tituloGuardado(Guardado g)
{
    if (g == Guardado::Bloqueada)
        return TituloBloqueada;
    return QStringLiteral("MODIFICACION DE MACUARE");
}

Guardado guardarBoleto(odbc::Conexion &cn, const QString &nivel,
                       const BoletoModificable &cargado, const CambioBoleto &cambio,
                       Rechazo *rechazo)
{
    bool vacias = true;
    Patas patas{};
    bool validas = true;
    for (int i = 0; i < MaxPatas; ++i) {
        const QString t = cambio.patas.value(i);
        vacias = vacias && t.isEmpty();
        const std::optional<qint64> p = cajaNumerica(t);
        if (!p || *p > MaxCaballo || (*p == 0 && i < MaxPatas - 1))
            validas = false;
        else
            patas[size_t(i)] = int(*p);
    }
    if (vacias)
        return Guardado::SinPatas;
    if (cambio.boleto.isEmpty())
        return Guardado::SinCodigo;
    const std::optional<qint64> clave = claveCombinacion(patas);
    if (!validas || !clave)
        return Guardado::PatasInvalidas;

    for (int intento = 1;; ++intento) {
        try {
            // Each read sees what other windows committed before it: the quota's total,
            // read once the register row is locked, holds every sale of the combination.
            odbc::Transaccion t(cn, odbc::Aislamiento::LecturaConfirmada);
            if (!EstadoMacuare::leer(cn).admite(nivel))
                return Guardado::SinAcceso;
            const ConfigMacuare config = ConfigMacuare::leer(cn);
            if (!config.abierta())
                return Guardado::Cerrada;
            for (int p : patas) {
                if (p > config.cab_max)
                    return Guardado::PatasInvalidas;
            }
            const odbc::Resultado r = cn.consultar(
                QStringLiteral("SELECT %1, estatus, combinacion FROM macuares WHERE numero = ? "
                               "FOR UPDATE")
                    .arg(Columnas),
                {cargado.numero});
            const std::optional<BoletoModificable> actual = leerFila(r);
            if (!actual || actual->fecha != config.fecha)
                return Guardado::NoEncontrado;
            if (r.filas.front()[14].aEntero() != 0)
                return Guardado::NoModificable;
            if (actual->boleto != cargado.boleto || actual->nombre != cargado.nombre
                || actual->patas != cargado.patas)
                return Guardado::Cambiado;
            // The code is how the payment finds the ticket: two tickets never share one.
            if (cambio.boleto != actual->boleto
                && !cn.escalar(QStringLiteral("SELECT 1 FROM macuares WHERE boleto = ? "
                                              "AND numero <> ? UNION ALL SELECT 1 FROM "
                                              "ventas_mc WHERE boleto = ? LIMIT 1"),
                               {cambio.boleto, actual->numero, cambio.boleto})
                        .esNulo())
                return Guardado::CodigoRepetido;
            // Nor the code the sale gives another number, sold or still to sell: the sale
            // would give it again and one of the two tickets could no longer be paid.
            if (cambio.boleto != actual->boleto && esCodigoDeVenta(cambio.boleto)
                && cambio.boleto
                       != taquilla::CodigoBoleto(QStringLiteral("5"), actual->fecha,
                                                 actual->numero))
                return Guardado::CodigoReservado;
            // A ticket settled by its centre's final result, or marked out on a leg whose
            // pick changes, would keep a status its picks no longer earn.
            if (finalCalculado(cn, config.fecha, actual->grupo))
                return Guardado::FinalCalculado;
            if (patas != actual->patas) {
                const int filas =
                    resultados::macuareFilasMarcadas(cn, config.fecha, actual->grupo, true);
                const int marcadas =
                    qMax(patasMarcadas(filas, actual->patas), patasMarcadas(filas, patas));
                for (int k = 0; k < marcadas; ++k) {
                    if (patas[size_t(k)] != actual->patas[size_t(k)])
                        return Guardado::Marcado;
                }
            }
            // New picks are legs the ticket's centre plays, of horses that run. A new
            // combination is registered as the sale registers it, with the quota of the
            // ticket's centre, and refused while blocked.
            const std::optional<CentroMacuare> centro = CentroMacuare::leer(cn, actual->grupo);
            if (patas != actual->patas) {
                const int cuantas = centro ? centro->patas() : MaxPatas;
                if (std::optional<Rechazo> no = revisarPatas(cn, config.fecha, cuantas, patas)) {
                    if (rechazo)
                        *rechazo = *no;
                    return Guardado::PataRechazada;
                }
            }
            const Decimal cupoCentro = centro ? centro->cupo_mc : Decimal(0);
            CupoCombinacion cupo;
            if (r.filas.front()[15].aEntero() != *clave) {
                if (registrarCombinacion(cn, *clave, cupoCentro, config.fecha))
                    return Guardado::Bloqueada;
                cupo = revisarCupo(cn, *clave, config.fecha, actual->grupo, cupoCentro,
                                   actual->monto);
                if (cupo.rechazo) {
                    if (rechazo)
                        *rechazo = *cupo.rechazo;
                    return Guardado::Cupo;
                }
            }
            odbc::Parametros p = {cambio.nombre, cambio.boleto};
            for (int v : patas)
                p.push_back(v);
            p.insert(p.end(), {*clave, cargado.numero, config.fecha, cargado.boleto,
                               cargado.nombre});
            for (int v : cargado.patas)
                p.push_back(v);
            const qint64 n = cn.ejecutar(
                QStringLiteral("UPDATE macuares SET nombre = ?, boleto = ?, v1 = ?, v2 = ?, "
                               "v3 = ?, v4 = ?, v5 = ?, v6 = ?, v7 = ?, combinacion = ? "
                               "WHERE numero = ? AND fecha = ? AND estatus = 0 AND boleto = ? "
                               "AND nombre = ? AND v1 = ? AND v2 = ? AND v3 = ? AND v4 = ? "
                               "AND v5 = ? AND v6 = ? AND v7 = ?"),
                p);
            if (n != 1)
                return Guardado::Cambiado;
            if (cupo.alcanzado)
                cerrarCombinacion(cn, *clave, config.fecha);
            guardias::marcarVenta(cn, actual->grupo);
            t.confirmar();
            return Guardado::Guardado;
        } catch (const odbc::ErrorBD &e) {
            if (!odbc::repetirTrasInterbloqueo(cn, e, intento))
                throw;
        }
    }
}

QString nombreCentro(odbc::Conexion &cn, const QString &grupo)
{
    const odbc::Valor v = cn.escalar(
        QStringLiteral("SELECT ch FROM grupos WHERE grupo = ? ORDER BY id_grupo LIMIT 1"),
        {grupo});
    return v.esNulo() ? QString() : v.aTexto();
}

QString ReimpresionMC::texto() const
{
    switch (estado) {
    case Estado::Lista:
        break;
    case Estado::SinGuardar:
        return QStringLiteral("LOS DATOS DEL BOLETO NO SON LOS GUARDADOS: MODIFIQUELO O BUSQUELO "
                              "DE NUEVO ANTES DE REIMPRIMIRLO");
    case Estado::NoEncontrado:
        return QStringLiteral("NO SE ENCONTRO EL CODIGO DEL BOLETO, INTENTE DE NUEVO");
    }
    return {};
}

ReimpresionMC reimpresion(odbc::Conexion &cn, qint64 numero, const CambioBoleto &cajas)
{
    ReimpresionMC r;
    const std::optional<BoletoModificable> b = leerFila(cn.consultar(
        QStringLiteral("SELECT %1 FROM macuares WHERE numero = ?").arg(Columnas), {numero}));
    if (!b)
        return r;
    r.boleto = *b;
    bool igual = cajas.boleto == b->boleto && cajas.nombre == b->nombre;
    for (int i = 0; igual && i < MaxPatas; ++i) {
        const std::optional<qint64> p = cajaNumerica(cajas.patas.value(i));
        igual = p && *p == b->patas[size_t(i)];
    }
    if (!igual) {
        r.estado = ReimpresionMC::Estado::SinGuardar;
        return r;
    }
    r.centro = nombreCentro(cn, b->grupo);
    r.estado = ReimpresionMC::Estado::Lista;
    return r;
}

} // namespace macuare
