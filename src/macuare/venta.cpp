#include "macuare/venta.h"

#include "core/guardias_venta.h"
#include "core/resultados_carreras.h"
#include "macuare/liquidacion_mc.h"
#include "taquilla/llaves.h"
#include "taquilla/verificacion.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"

#include <stdexcept>

namespace macuare {

namespace {

using odbc::Valor;

const QString TituloVerifique = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");
const QString TituloValidacion = QStringLiteral("Validación del Sistema");
const QString TextoCaballos = QStringLiteral("Tiene Caballos con numeros no validos");

ResultadoVentaMC rechazado(const QString &texto, const QString &titulo,
                           Foco foco = Foco::Ninguno)
{
    ResultadoVentaMC r;
    r.tipo = ResultadoVentaMC::Tipo::Rechazado;
    r.rechazo = {texto, titulo, foco};
    return r;
}

// A play of `patas` legs fills C1 to C6, and C7 only with seven legs.
std::optional<Rechazo> revisarCuantas(int patas, const Patas &p)
{
    const bool septima = p[MaxPatas - 1] != 0;
    if (patas == MaxPatas && !septima) {
        return Rechazo{QStringLiteral("ESTE CENTRO JUEGA EL MACUARE DE 7 CARRERAS: FALTA EL "
                                      "CABALLO DE C7"),
                       TituloValidacion, Foco::Pata, MaxPatas - 1};
    }
    if (patas < MaxPatas && septima) {
        return Rechazo{QStringLiteral("ESTE CENTRO JUEGA EL MACUARE DE 6 CARRERAS: C7 DEBE "
                                      "QUEDAR VACIA"),
                       TituloValidacion, Foco::Pata, MaxPatas - 1};
    }
    return std::nullopt;
}

// A leg's horse as its race card row says: withdrawn, or on the card when it has a name.
EstadoPata estadoDeFila(const odbc::Valor &caballo, const odbc::Valor &retirado)
{
    if (retirado.aEntero() == 1)
        return EstadoPata::Retirado;
    return caballo.aTexto().isEmpty() ? EstadoPata::NoProgramado : EstadoPata::Aceptada;
}

QTime sinMilisegundos(const QTime &t)
{
    return QTime(t.hour(), t.minute(), t.second());
}

} // namespace

std::optional<qint64> cajaNumerica(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    if (t.size() > 9)
        return std::nullopt;
    qint64 n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

std::optional<CentroMacuare> CentroMacuare::leer(odbc::Conexion &cn, const QString &grupo)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT veces_mc, apuesta_max_mc, cupo_mc, mensajemc, duracionboletos, "
                       "mc6 FROM grupos WHERE grupo = ? ORDER BY id_grupo LIMIT 1"),
        {grupo});
    if (r.filas.empty())
        return std::nullopt;
    const auto &f = r.filas.front();
    CentroMacuare c;
    c.veces_mc = int(f[0].aEntero());
    c.apuesta_max_mc = f[1].aDecimal();
    c.cupo_mc = f[2].aDecimal();
    c.mensajemc = f[3].aTexto();
    c.duracionboletos = int(f[4].aEntero());
    c.mc6 = int(f[5].aEntero());
    return c;
}

ConfigMacuare ConfigMacuare::leer(odbc::Conexion &cn)
{
    const odbc::Resultado r = cn.consultar(QStringLiteral(
        "SELECT venta_macuare, fecha, cab_max, empresa, rif, impresion_datos, nu_administrador, "
        "nu_tecnico FROM configuracion ORDER BY id_configuracion LIMIT 1"));
    if (r.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    const auto &f = r.filas.front();
    ConfigMacuare c;
    c.venta_macuare = int(f[0].aEntero());
    c.fecha = f[1].aFecha();
    c.cab_max = int(f[2].aEntero());
    c.empresa = f[3].aTexto();
    c.rif = f[4].aTexto();
    c.impresion_datos = int(f[5].aEntero());
    c.nu_administrador = f[6].aTexto();
    c.nu_tecnico = f[7].aTexto();
    return c;
}

VentaMacuare::VentaMacuare(odbc::ConexionPtr cn, QString usuario, QString grupo,
                           CentroMacuare centro)
    : m_cn(std::move(cn)), m_usuario(std::move(usuario)), m_grupo(std::move(grupo)),
      m_centro(std::move(centro))
{}

ResultadoVentaMC VentaMacuare::vender(const JugadaMacuare &j)
{
    m_enCurso.reset();
    try {
        if (!m_cn)
            throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
        const ConfigMacuare config = ConfigMacuare::leer(*m_cn);

        // 3. The sale is open.
        if (!config.abierta())
            return rechazado(QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER "
                                            "CAMBIOS"),
                             TituloValidacion);

        // 4. The legs and the amount.
        Patas patas{};
        bool patasValidas = true;
        for (int i = 0; i < MaxPatas; ++i) {
            const std::optional<qint64> n = cajaNumerica(j.patas.value(i));
            if (!n || *n > MaxCaballo)
                patasValidas = false;
            else
                patas[i] = int(*n);
        }
        const std::optional<qint64> montoCaja = cajaNumerica(j.monto);

        // 5. and 6. The amount: above 0 and at most the centre's largest ticket. An amount
        // too long to be read is above any largest ticket.
        if (montoCaja && *montoCaja == 0)
            return rechazado(QStringLiteral("DEBE INGRESAR UN MONTO"), TituloVerifique,
                             Foco::Monto);
        if (!montoCaja || Decimal(*montoCaja) > m_centro.apuesta_max_mc)
            return rechazado(QStringLiteral("EL MONTO DEBE SER MENOR "), TituloVerifique,
                             Foco::Monto);
        const Decimal monto(*montoCaja);

        // 7. The horse numbers: C1..C6 from 1 to cab_max, C7 the same or empty. 8. A
        // multiplier above 0.
        for (int i = 0; patasValidas && i < MaxPatas; ++i) {
            const bool vacia = i == MaxPatas - 1 && patas[i] == 0;
            if (!vacia && (patas[i] < 1 || patas[i] > config.cab_max))
                patasValidas = false;
        }
        if (!patasValidas || m_centro.veces_mc <= 0)
            return rechazado(TextoCaballos, TituloValidacion);
        // A ticket of other legs than the centre plays could never win.
        if (std::optional<Rechazo> r = revisarCuantas(m_centro.patas(), patas)) {
            ResultadoVentaMC res;
            res.tipo = ResultadoVentaMC::Tipo::Rechazado;
            res.rechazo = *r;
            return res;
        }

        // One transaction, committed only for a ticket sold: a refusal undoes the register
        // row it may have made. Repeated when the server chose it as a deadlock's victim.
        for (int intento = 1;; ++intento) {
            try {
                odbc::Transaccion t(*m_cn);
                m_enCurso.reset();
                ResultadoVentaMC r = venderEn(patas, monto, j.nombre, config);
                if (r.tipo == ResultadoVentaMC::Tipo::Vendido)
                    t.confirmar();
                m_enCurso.reset();
                return r;
            } catch (const odbc::ErrorBD &e) {
                if (!odbc::repetirTrasInterbloqueo(*m_cn, e, intento))
                    throw;
            }
        }
    } catch (const odbc::ErrorBD &e) {
        ResultadoVentaMC r;
        r.detalle = e.what();
        r.incierto = e.esConexionPerdida() && m_enCurso.has_value();
        r.sinRespuesta = !r.incierto && taquilla::esSinRespuesta(e);
        if (r.incierto)
            r.boleto = *m_enCurso;
        m_enCurso.reset();
        return r;
    } catch (const std::exception &e) {
        ResultadoVentaMC r;
        r.detalle = e.what();
        m_enCurso.reset();
        return r;
    }
}

ResultadoVentaMC VentaMacuare::venderEn(const Patas &patas, const Decimal &monto,
                                        const QString &nombre, const ConfigMacuare &config)
{
    odbc::Conexion &cn = *m_cn;
    const std::optional<qint64> clave = claveCombinacion(patas);
    if (!clave)
        throw std::invalid_argument("combinación sin clave");

    // 9. A blocked combination.
    if (registrarCombinacion(cn, *clave, m_centro.cupo_mc, config.fecha))
        return rechazado(TextoBloqueada, TituloBloqueada);

    // 10. The centre's quota on the combination.
    const CupoCombinacion cupo =
        revisarCupo(cn, *clave, config.fecha, m_grupo, m_centro.cupo_mc, monto);
    if (cupo.rechazo) {
        ResultadoVentaMC res;
        res.tipo = ResultadoVentaMC::Tipo::Rechazado;
        res.rechazo = *cupo.rechazo;
        return res;
    }

    // Every leg again against the race card, whatever way the entry was filled: a horse
    // typed and never confirmed, or withdrawn since it was, is refused here. Read after the
    // quota's total, which must be the first plain read of the transaction (taken once the
    // register row is locked, it sees every sale of the combination before this one).
    if (std::optional<Rechazo> r = revisarPatas(cn, config.fecha, m_centro.patas(), patas)) {
        ResultadoVentaMC res;
        res.tipo = ResultadoVentaMC::Tipo::Rechazado;
        res.rechazo = *r;
        return res;
    }

    // The ticket; the insert answers with this very row's number.
    BoletoMacuare b;
    b.patas = patas;
    b.combinacion = *clave;
    b.monto = monto;
    b.veces = m_centro.veces_mc;
    b.fecha = config.fecha;
    b.hora = sinMilisegundos(reloj::hora());
    b.config = config;
    // The days the ticket says it stays payable are those its payment applies: the centre's
    // setting as it stands now, not as the window found it when it opened.
    const Valor duracion = cn.escalar(QStringLiteral("SELECT duracionboletos FROM grupos "
                                                     "WHERE grupo = ? ORDER BY id_grupo LIMIT 1"),
                                      {m_grupo});
    b.duracionboletos = duracion.esNulo() ? m_centro.duracionboletos : int(duracion.aEntero());
    b.numero = cn.escalar(QStringLiteral("INSERT INTO macuares VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?, '0', ?, 0, ?, ?, NULL, 0, 0, ?) "
                                         "RETURNING numero"),
                          {patas[0], patas[1], patas[2], patas[3], patas[4], patas[5], patas[6],
                           monto, config.fecha, m_usuario, m_grupo, b.veces, nombre, *clave,
                           b.hora})
                   .aEntero();
    if (b.numero <= 0)
        throw odbc::ErrorBD(QStringLiteral("El boleto no recibió número"));
    // The sale switch as it is now, under a shared lock: the day's final result, which closes
    // it, holds the day's tickets while it marks them, so a sale that waited for it to insert
    // finds it closed here; one that did not is marked by it.
    if (cn.escalar(QStringLiteral("SELECT venta_macuare FROM configuracion "
                                  "ORDER BY id_configuracion LIMIT 1 LOCK IN SHARE MODE"))
            .aEntero()
        != 1) {
        return rechazado(QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS"),
                         TituloValidacion);
    }
    // The same for the centre's own final result, which keeps the other centres selling: a
    // ticket sold after it would never be settled.
    if (finalCalculado(cn, config.fecha, m_grupo))
        return rechazado(TextoFinalCalculado, TituloValidacion);
    // Nor once a leg of the play has its result marked at the centre, under the same lock:
    // a punter would bet knowing it.
    const int filas = resultados::macuareFilasMarcadas(cn, config.fecha, m_grupo, true);
    if (patasMarcadas(filas, patas) > 0)
        return rechazado(TextoPataMarcada, TituloValidacion);
    b.codigo = taquilla::CodigoBoleto(QStringLiteral("5"), config.fecha, b.numero);
    b.nombre = nombre.isEmpty() ? b.codigo : nombre;
    const qint64 n = cn.ejecutar(QStringLiteral("UPDATE macuares SET boleto = ?, nombre = ? "
                                                "WHERE numero = ? AND taquilla = ?"),
                                 {b.codigo, b.nombre, b.numero, m_usuario});
    if (n != 1)
        throw odbc::ErrorBD(QStringLiteral("El boleto no se pudo numerar"));

    if (cupo.alcanzado)
        cerrarCombinacion(cn, *clave, config.fecha);
    guardias::marcarVenta(cn, m_grupo);
    m_enCurso = b;

    ResultadoVentaMC r;
    r.tipo = ResultadoVentaMC::Tipo::Vendido;
    r.boleto = b;
    return r;
}

bool registrarCombinacion(odbc::Conexion &cn, qint64 clave, const Decimal &cupo,
                          const QDate &fecha)
{
    // The register row of the combination and day, made when this is its first ticket and
    // locked: every sale of the combination, at any centre, passes here one after the other,
    // and a block that the combinations screen made is seen now, not when the window opened.
    // The unique key keeps one row per combination and day, also when the combination's
    // tickets were cancelled and it is sold again.
    // The row is written at every sale (`vuelta` turns): on a cluster two nodes' sales of
    // one combination then meet at commit and one is repeated with what the other sold.
    cn.ejecutar(QStringLiteral("INSERT INTO combinaciones_general "
                               "(id, combinacion, estatus, cupo, fecha) VALUES (NULL, ?, 0, ?, ?) "
                               "ON DUPLICATE KEY UPDATE vuelta = 1 - vuelta"),
                {clave, cupo, fecha});
    const odbc::Resultado registro = cn.consultar(
        QStringLiteral("SELECT estatus FROM combinaciones_general WHERE combinacion = ? "
                       "AND fecha = ? FOR UPDATE"),
        {clave, fecha});
    if (registro.filas.empty())
        throw odbc::ErrorBD(QStringLiteral("La combinación no quedó registrada"));
    return registro.filas.front()[0].aEntero() == 1;
}

CupoCombinacion revisarCupo(odbc::Conexion &cn, qint64 clave, const QDate &fecha,
                            const QString &grupo, const Decimal &cupo, const Decimal &monto)
{
    // The centre's total with this ticket may reach the quota, never pass it.
    const Decimal total = cn.escalar(QStringLiteral("SELECT COALESCE(SUM(monto), 0) FROM macuares "
                                                    "WHERE combinacion = ? AND fecha = ? "
                                                    "AND grupo = ?"),
                                     {clave, fecha, grupo})
                              .aDecimal();
    CupoCombinacion c;
    if (total + monto > cupo) {
        Decimal disponible = cupo - total;
        if (disponible < Decimal(0))
            disponible = Decimal(0);
        c.rechazo = Rechazo{QStringLiteral("EL MONTO ES MAYOR AL PERMITIDO, DISPONIBLE: ")
                                + regional::texto(disponible),
                            TituloVerifique, Foco::Monto};
        return c;
    }
    c.alcanzado = total + monto >= cupo;
    return c;
}

void cerrarCombinacion(odbc::Conexion &cn, qint64 clave, const QDate &fecha)
{
    // The centre reached its quota: the combination is closed for every centre.
    cn.ejecutar(QStringLiteral("UPDATE combinaciones_general SET estatus = 1 "
                               "WHERE combinacion = ? AND fecha = ?"),
                {clave, fecha});
}

bool VentaMacuare::confirmado(qint64 numero, const QString &codigo)
{
    const Valor v = m_cn->escalar(
        QStringLiteral("SELECT boleto FROM macuares WHERE numero = ? AND taquilla = ?"),
        {numero, m_usuario});
    return !v.esNulo() && v.aTexto() == codigo;
}

int ultimaCarrera(odbc::Conexion &cn, const QDate &fecha)
{
    return int(cn.escalar(QStringLiteral("SELECT COALESCE(MAX(carrera), 0) FROM carreras "
                                         "WHERE fecha = ?"),
                          {fecha})
                   .aEntero());
}

EstadoPata verificarPata(odbc::Conexion &cn, const QDate &fecha, int patas, int pata,
                         int caballo)
{
    const int carrera = carreraDePata(ultimaCarrera(cn, fecha), patas, pata);
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT caballo, retirado FROM carreras WHERE carrera = ? AND fecha = ? "
                       "AND nu_caballo = ? ORDER BY id_carrera LIMIT 1"),
        {carrera, fecha, caballo});
    if (r.filas.empty())
        return EstadoPata::NoProgramado;
    return estadoDeFila(r.filas.front()[0], r.filas.front()[1]);
}

std::optional<Rechazo> revisarPatas(odbc::Conexion &cn, const QDate &fecha, int patas,
                                    const Patas &p)
{
    if (std::optional<Rechazo> r = revisarCuantas(patas, p))
        return r;
    const int ultima = ultimaCarrera(cn, fecha);
    // One read of the legs' horses: the first row of each race and horse, as the entry's
    // check takes it.
    QStringList pares;
    odbc::Parametros par{fecha};
    for (int i = 0; i < patas; ++i) {
        pares << QStringLiteral("(carrera = ? AND nu_caballo = ?)");
        par.push_back(carreraDePata(ultima, patas, i + 1));
        par.push_back(p[size_t(i)]);
    }
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT carrera, nu_caballo, caballo, retirado FROM carreras "
                       "WHERE fecha = ? AND (%1) ORDER BY id_carrera LOCK IN SHARE MODE")
            .arg(pares.join(QStringLiteral(" OR "))),
        par);
    for (int i = 0; i < patas; ++i) {
        const int carrera = carreraDePata(ultima, patas, i + 1);
        EstadoPata estado = EstadoPata::NoProgramado;
        for (const auto &f : r.filas) {
            if (f[0].aEntero() == carrera && f[1].aEntero() == p[size_t(i)]) {
                estado = estadoDeFila(f[2], f[3]);
                break;
            }
        }
        if (estado != EstadoPata::Aceptada) {
            return Rechazo{QStringLiteral("C%1:").arg(i + 1) + textoPata(estado), TituloPata,
                           Foco::Pata, i};
        }
    }
    return std::nullopt;
}

QString textoPata(EstadoPata e)
{
    switch (e) {
    case EstadoPata::Retirado:
        return QStringLiteral(" El Caballo se encuentra retirado");
    case EstadoPata::NoProgramado:
        return QStringLiteral(" El Caballo no esta en la programacion");
    case EstadoPata::Aceptada:
        break;
    }
    return {};
}

} // namespace macuare
