#include "anulacion.h"

#include "core/claves.h"
#include "core/sesion.h"
#include "taquilla/operaciones.h"
#include "taquilla/verificacion.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/texto1252.h"

#include <QHash>

namespace taquilla {

namespace {

using R = Anulacion::Resultado;
using codigo_maestro::Codigo;

const int LargoMotivo = 255; // bitacora.motivo

QString tituloAdministracion()
{
    return QStringLiteral("Administración del Sistema");
}

QString textoNoSePuede()
{
    return QStringLiteral("EL BOLETO NO SE PUEDE ANULAR");
}

QString textoNoSeEncuentra()
{
    return QStringLiteral("EL BOLETO NO SE PUEDE ANULAR NO SE ENCUENTRA EL CODIGO");
}

QString textoConexion()
{
    return QStringLiteral("SE PERDIO LA CONEXION VUELVA A INTENTARLO");
}

QString textoVuelva()
{
    return QStringLiteral("VUELVA A INTENTAR");
}

QString textoCerrada()
{
    return QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDEN HACER CAMBIOS");
}

QString limpiarMotivo(const QString &motivo, bool enBlanco)
{
    const QString limpio = texto1252::sinControles(motivo);
    return (enBlanco ? limpio : limpio.trimmed()).left(LargoMotivo);
}

// The race-lock code of the configuration row (`codbqtf`), as stored: a hash, or the code
// as typed where it was set outside the program.
struct ClaveBloqueo
{
    odbc::Valor id;
    QString guardada;

    static ClaveBloqueo leer(odbc::Conexion &cn)
    {
        const odbc::Resultado r = cn.consultar(QStringLiteral(
            "SELECT id_configuracion, codbqtf FROM configuracion "
            "ORDER BY id_configuracion LIMIT 1"));
        if (r.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        return {r.filas[0][0], r.filas[0][1].aTexto()};
    }
    // An empty stored code matches nothing.
    claves::Comprobacion comprobar(const QString &tecleada) const
    {
        if (guardada.isEmpty() || tecleada.isEmpty())
            return {};
        return claves::comprobarPlano(tecleada, guardada);
    }
    // The code as typed becomes its hash once it matched; guarded by the value checked, so
    // that a code changed meanwhile stays.
    void guardarHash(odbc::Conexion &cn, const QString &tecleada)
    {
        const QString hash = claves::hash(tecleada);
        cn.ejecutar(QStringLiteral("UPDATE configuracion SET codbqtf = ? "
                                   "WHERE id_configuracion = ? AND codbqtf = ?"),
                    {hash, id, guardada});
        guardada = hash;
    }
};

} // namespace

void Registrar_Bitacora(odbc::Conexion &cn, const BoletoBitacora &b, int estatus,
                        const QString &motivo, const QString &usuario,
                        const QString &tipoMotivo, const TablasAnulacion &tablas)
{
    if (tablas.conTablas) {
        cn.ejecutar(QStringLiteral("INSERT INTO %1 VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?)")
                        .arg(tablas.bitacora),
                    {b.numero, b.carrera, b.caballo, b.tablas, b.ganadores, b.ch, b.grupo,
                     b.hora, b.fecha, estatus, b.nu_boleto, b.cobrado, motivo, usuario,
                     tipoMotivo});
        return;
    }
    cn.ejecutar(QStringLiteral("INSERT INTO bitacora VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?)"),
                {b.numero, b.carrera, b.caballo, b.ganadores, b.ch, b.grupo, b.hora, b.fecha,
                 estatus, b.nu_boleto, b.cobrado, motivo, usuario, tipoMotivo});
}

// ---- Rules of each place ------------------------------------------------------------------

TablasAnulacion TablasAnulacion::tablaFija()
{
    TablasAnulacion t;
    t.movimientoCliente = 0;
    t.boletos = QStringLiteral("tablafija");
    t.bitacora = QStringLiteral("bitacora_tf");
    t.monto = QStringLiteral("monto");
    t.venta = QStringLiteral("venta_tf");
    // The card's `win` is also the Winners' auction winner: the Tabla Fija result is its
    // processing's record.
    t.resultado.clear();
    t.registro = resultados::Juego::TablaFija;
    t.conTablas = true;
    return t;
}

ReglasAnulacion ReglasAnulacion::tablaFija()
{
    ReglasAnulacion r;
    r.alcance = Alcance::Taquilla;
    r.tablas = TablasAnulacion::tablaFija();
    r.ultimoBoleto = true;
    r.soloCarreraActual = true;
    r.soloFechaOperacion = true;
    r.soloVentaAbierta = true;
    r.rechazaRetirados = true;
    r.estatusPrimero = true;
    r.textoNoEncontrado = textoNoSeEncuentra();
    r.textoCarreraPosterior = textoNoSePuede();
    r.textoFallo = textoConexion();
    return r;
}

TablasAnulacion TablasAnulacion::deMacuare()
{
    TablasAnulacion t;
    t.movimientoCliente = 0;
    t.boletos = QStringLiteral("macuares");
    t.bitacora.clear();
    t.monto = QStringLiteral("monto");
    t.venta = QStringLiteral("venta_macuare");
    t.resultado.clear();
    t.macuare = true;
    return t;
}

ReglasAnulacion ReglasAnulacion::macuare()
{
    ReglasAnulacion r;
    r.alcance = Alcance::Todos;
    r.tablas = TablasAnulacion::deMacuare();
    r.soloVentaAbierta = true;
    r.textoNoEncontrado = textoNoSePuede();
    r.textoFallo = textoConexion();
    r.textoPagado = QStringLiteral("EL BOLETO YA FUE PAGADO, NO SE PUEDE ANULAR");
    r.textoVentaCerrada = textoCerrada();
    return r;
}

ReglasAnulacion ReglasAnulacion::gerenciaGanadores(Alcance alcance, QStringList niveles)
{
    ReglasAnulacion r;
    r.alcance = alcance;
    r.niveles = std::move(niveles);
    r.soloCarreraActual = true;
    r.soloVentaAbierta = true;
    r.interruptorCentro = QStringLiteral("gerente_eliminar");
    r.textoNoEncontrado = textoNoSePuede();
    r.textoCarreraPosterior = textoNoSePuede();
    r.textoFallo = textoVuelva();
    r.textoVentaCerrada = textoCerrada();
    return r;
}

ReglasAnulacion ReglasAnulacion::gerenciaTablaFija(QStringList niveles)
{
    ReglasAnulacion r;
    r.alcance = Alcance::Centro;
    r.niveles = std::move(niveles);
    r.tablas = TablasAnulacion::tablaFija();
    r.soloCarreraActual = true;
    r.soloVentaAbierta = true;
    r.revisaResultado = false;
    r.maestro = Codigo::Principal;
    r.claveSaltaProcesada = false;
    r.interruptorConfiguracion = QStringLiteral("permitiranulartf");
    const QString noSeEncuentra = QStringLiteral(
        "EL BOLETO NO SE PUEDE ANULAR, NO SE ENCUENTRA Ó PERTENECE A UNA CARRERA ANTERIOR");
    r.textoNoEncontrado = noSeEncuentra;
    r.textoCarreraAnterior = noSeEncuentra;
    r.textoCarreraPosterior = noSeEncuentra;
    r.textoFallo = textoConexion();
    r.textoVentaCerrada = textoCerrada();
    return r;
}

ReglasAnulacion ReglasAnulacion::gerenciaMacuare(Alcance alcance, QStringList niveles)
{
    ReglasAnulacion r = macuare();
    r.alcance = alcance;
    r.niveles = std::move(niveles);
    r.interruptorCentro = QStringLiteral("gerente_eliminar");
    r.textoFallo = textoVuelva();
    return r;
}

ReglasAnulacion ReglasAnulacion::ventanilla()
{
    ReglasAnulacion r;
    r.alcance = Alcance::Taquilla;
    r.soloCarreraActual = true;
    r.soloVentaAbierta = true;
    r.rechazaRetirados = true;
    r.motivoEnBlanco = false;
    r.textoNoEncontrado = textoNoSeEncuentra();
    r.textoCarreraPosterior = textoNoSeEncuentra();
    r.textoFallo = textoConexion();
    r.textoVentaCerrada = textoCerrada();
    return r;
}

ReglasAnulacion ReglasAnulacion::gerencia()
{
    ReglasAnulacion r;
    r.alcance = Alcance::Centro;
    r.niveles = {QStringLiteral("Gerente"), QStringLiteral("Administrador")};
    r.soloCarreraActual = true;
    r.textoNoEncontrado = textoNoSePuede();
    r.textoCarreraPosterior = textoNoSePuede();
    r.textoFallo = textoNoSePuede();
    return r;
}

ReglasAnulacion ReglasAnulacion::administracion(QStringList niveles, Codigo maestro)
{
    ReglasAnulacion r;
    r.alcance = Alcance::Todos;
    r.niveles = std::move(niveles);
    r.exigeCentro = true;
    r.maestro = maestro;
    r.textoNoEncontrado = textoNoSeEncuentra();
    r.textoCarreraPosterior = textoNoSeEncuentra();
    r.textoFallo = textoConexion();
    return r;
}

ReglasAnulacion ReglasAnulacion::administracionTF(QStringList niveles, bool porCodigo)
{
    ReglasAnulacion r = administracion(std::move(niveles), Codigo::Segundo);
    r.tablas = TablasAnulacion::tablaFija();
    // By its number the ticket is found whatever its centre; by its code, with it.
    r.exigeCentro = porCodigo;
    r.bloqueo = QStringLiteral("bloqueotf = 1");
    r.ganadorProcesado = false;
    r.claveBloqueo = true;
    const QString titulo = QStringLiteral("Anulación de boletos");
    r.avisoBloqueo = QStringLiteral("En esta carrera ya no se puede anular los boletos");
    r.preguntaClave = QStringLiteral("Ingrese el código de seguridad");
    r.tituloClave = titulo;
    r.textoClaveErrada = QStringLiteral("La clave esta errada");
    r.tituloClaveErrada = titulo;
    r.textoNoConfirmado.clear();
    return r;
}

// ---- The service --------------------------------------------------------------------------

AnulacionBoletos::AnulacionBoletos(odbc::Conexion &cn, ReglasAnulacion reglas)
    : m_cn(cn), m_reglas(std::move(reglas))
{
}

bool AnulacionBoletos::permite(const QString &nivel) const
{
    return m_reglas.niveles.isEmpty() || m_reglas.niveles.contains(nivel);
}

bool AnulacionBoletos::sinMotivo(const QString &motivo) const
{
    return limpiarMotivo(motivo, m_reglas.motivoEnBlanco).isEmpty();
}

namespace {

Anulacion mensajeDe(const ReglasAnulacion &reglas, R r)
{
    Anulacion a;
    a.resultado = r;
    a.titulo = tituloAdministracion();
    a.icono = dialogos::Icono::Critico;
    switch (r) {
    case R::SinAcceso:
        a.mensaje = QStringLiteral(" Usted no posee acceso a esta parte del sistema");
        a.titulo = dialogos::tituloPorDefecto();
        break;
    case R::SinMotivo:
        a.mensaje = QStringLiteral("No se puede realizar la operación sin un motivo");
        a.titulo = QStringLiteral("Verificación del Sistema");
        break;
    case R::MotivoEsCodigo:
        // Only a place with the masked box sends the code there.
        a.mensaje = reglas.casillaClave()
                        ? QStringLiteral("EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, ESCRIBALA EN "
                                         "SU PROPIA CASILLA. EL BOLETO NO SE ANULO")
                        : QStringLiteral("EL MOTIVO NO PUEDE SER UNA CLAVE MAESTRA, EL BOLETO NO "
                                         "SE ANULO");
        a.titulo = QStringLiteral("Verificación del Sistema");
        break;
    case R::ClaveIncorrecta:
        a.mensaje = QStringLiteral("LA CLAVE MAESTRA NO ES CORRECTA, EL BOLETO NO SE ANULO");
        if (!reglas.textoClaveErrada.isEmpty()) {
            a.mensaje = reglas.textoClaveErrada;
            a.titulo = reglas.tituloClaveErrada;
        }
        break;
    case R::VentaCerrada:
        a.mensaje = reglas.textoVentaCerrada;
        a.titulo = a.mensaje.isEmpty() ? QString() : reglas.tituloVentaCerrada;
        break;
    case R::Revisado:
        a.titulo.clear();
        break;
    case R::NoEncontrado:
        a.mensaje = reglas.textoNoEncontrado;
        break;
    case R::CarreraAnterior:
        a.mensaje = reglas.textoCarreraAnterior;
        break;
    case R::CarreraPosterior:
        a.mensaje = reglas.textoCarreraPosterior;
        break;
    case R::SinCarrera:
        a.mensaje = reglas.textoFallo;
        break;
    case R::Procesada:
        a.mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, LA CARRERA YA FUE PROCESADA");
        break;
    case R::Pagado:
        a.mensaje = reglas.textoPagado;
        break;
    case R::Retirado:
        a.mensaje = QStringLiteral("EL BOLETO NO SE PUEDE ANULAR, EL CABALLO FUE RETIRADO");
        break;
    case R::Desaparecido:
        a.mensaje = QStringLiteral("EL BOLETO YA NO EXISTE, OTRO USUARIO LO ANULO MIENTRAS "
                                   "TANTO");
        break;
    case R::Anulado:
        a.mensaje = QStringLiteral("BOLETO ANULADO CON EXITO");
        a.icono = dialogos::Icono::Informacion;
        break;
    case R::Ganador:
        a.mensaje = reglas.textoGanador;
        break;
    }
    return a;
}

// The switches that show this place's control, read now: a missing row counts as off.
bool interruptoresEncendidos(odbc::Conexion &cn, const ReglasAnulacion &reglas,
                             const QString &grupo)
{
    if (!reglas.interruptorCentro.isEmpty()) {
        const odbc::Valor v = cn.escalar(
            QStringLiteral("SELECT %1 FROM grupos WHERE grupo = ? ORDER BY ch LIMIT 1")
                .arg(reglas.interruptorCentro),
            {grupo});
        if (v.esNulo() || v.aEntero() == 0)
            return false;
    }
    if (!reglas.interruptorConfiguracion.isEmpty()) {
        const odbc::Valor v = cn.escalar(
            QStringLiteral("SELECT %1 FROM configuracion ORDER BY id_configuracion LIMIT 1")
                .arg(reglas.interruptorConfiguracion));
        if (v.esNulo() || v.aEntero() == 0)
            return false;
    }
    return true;
}

// Gives the ticket's client back what its sale charged the account: a movement of its own,
// the charge's amount with the other sign and its kind, dated the operating day, numbered
// with the ticket and made by the acting login. The charge is the one written with the ticket
// (its day and time, which the sale gives both) and numbered with it: a new day may number its
// tickets from 1 again. A charge written before sales numbered theirs is the one of the
// ticket's client, kind, centre, day, time and stake. A ticket whose sale charged nothing gets
// nothing.
void devolverAlCliente(odbc::Conexion &cn, const TablasAnulacion &t, const BoletoBitacora &b,
                       qint64 cliente, const odbc::Valor &fecha, const QString &usuario)
{
    const QTime ahora = reloj::hora();
    cn.ejecutar(
        QStringLiteral(
            "INSERT INTO jugadas_clientes (monto, monto_tipo, tipo_operacion, fecha, hora, "
            "observacion, id_cliente, grupo, id_banco, nu_operacion, id_usuario, ip_pc, mac) "
            "SELECT -j.monto, j.monto_tipo, j.tipo_operacion, ?, ?, ?, j.id_cliente, j.grupo, "
            "0, ?, COALESCE((SELECT u.id_usuario FROM usuarios u WHERE u.usuario = ? "
            "ORDER BY u.id_usuario LIMIT 1), j.id_usuario), '', '' "
            "FROM jugadas_clientes j WHERE j.id_cliente = ? AND j.fecha = ? AND j.hora = ? "
            "AND j.tipo_operacion = ? AND j.monto < 0 AND (j.nu_operacion = ? "
            "OR (j.nu_operacion = 0 AND j.grupo = ? AND j.monto_tipo = ?)) "
            "ORDER BY j.nu_operacion DESC, j.id_jugadas LIMIT 1"),
        {fecha, QTime(ahora.hour(), ahora.minute(), ahora.second()),
         QStringLiteral("ANULADO ") + b.nu_boleto, b.numero, usuario, cliente, b.fecha, b.hora,
         t.movimientoCliente, b.numero, b.grupo,
         b.ganadores.aTexto() + QStringLiteral(" Ganadores")});
}

// The condition on the ticket's centre of Alcance::Centro and Alcance::Centros.
void condicionCentros(const ReglasAnulacion &reglas, const PedidoAnulacion &p,
                      QStringList &condiciones, odbc::Parametros &par)
{
    using Alcance = ReglasAnulacion::Alcance;
    if (reglas.alcance == Alcance::Centro) {
        condiciones << QStringLiteral("grupo = ?");
        par.push_back(p.grupo);
    } else if (reglas.alcance == Alcance::Centros) {
        if (p.grupos.isEmpty()) {
            condiciones << QStringLiteral("FALSE");
            return;
        }
        QStringList marcas;
        for (const QString &g : p.grupos) {
            marcas << QStringLiteral("?");
            par.push_back(g);
        }
        condiciones << QStringLiteral("grupo IN (%1)").arg(marcas.join(QLatin1Char(',')));
    }
}

} // namespace

Anulacion AnulacionBoletos::resultado(R r) const
{
    return mensajeDe(m_reglas, r);
}

Anulacion AnulacionBoletos::fallo() const
{
    return resultado(R::SinCarrera);
}

Anulacion AnulacionBoletos::revisar(const PedidoAnulacion &p)
{
    return ejecutar(p, 0, false);
}

Anulacion AnulacionBoletos::anular(const PedidoAnulacion &p, qint64 esperado)
{
    return ejecutar(p, esperado, true);
}

Anulacion AnulacionBoletos::ejecutar(const PedidoAnulacion &p, qint64 esperado, bool escribir)
{
    using Alcance = ReglasAnulacion::Alcance;
    if (!permite(p.nivel))
        return resultado(R::SinAcceso);
    if (m_reglas.tablas.macuare)
        return ejecutarMacuare(p, escribir);
    const QString motivo = limpiarMotivo(p.motivo, m_reglas.motivoEnBlanco);
    if (motivo.isEmpty())
        return resultado(R::SinMotivo);
    // The codes are checked before anything is read: hashing is slow, and no row should
    // wait locked meanwhile.
    std::optional<ClaveBloqueo> bloqueo;
    if (m_reglas.claveBloqueo)
        bloqueo = ClaveBloqueo::leer(m_cn);
    const auto esCodigo = [&](const QString &m) {
        return codigo_maestro::esAlguno(m) || (bloqueo && bloqueo->comprobar(m).valida);
    };
    if (esCodigo(p.motivo) || (motivo != p.motivo && esCodigo(motivo)))
        return resultado(R::MotivoEsCodigo);
    // The masked box holds this place's master code, or the race-lock code where it counts.
    bool conClave = false;
    bool conBloqueo = false;
    if (!p.claveMaestra.isEmpty()) {
        conClave = codigo_maestro::valido(m_reglas.maestro, p.claveMaestra);
        if (!conClave && bloqueo) {
            const claves::Comprobacion c = bloqueo->comprobar(p.claveMaestra);
            conBloqueo = c.valida;
            if (c.reemplazar)
                bloqueo->guardarHash(m_cn, p.claveMaestra);
        }
        if (!conClave && !conBloqueo)
            return resultado(R::ClaveIncorrecta);
    }

    const TablasAnulacion &t = m_reglas.tablas;
    return odbc::enTransaccion(m_cn, [&] {
        if (!interruptoresEncendidos(m_cn, m_reglas, p.grupo))
            return resultado(R::SinAcceso);
        const odbc::Resultado conf = m_cn.consultar(
            QStringLiteral("SELECT carrera, %1, fecha FROM configuracion "
                           "ORDER BY id_configuracion LIMIT 1")
                .arg(t.venta));
        if (conf.filas.empty())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        const qint64 actual = conf.filas[0][0].aEntero();
        if (m_reglas.soloVentaAbierta && conf.filas[0][1].aEntero() != 1)
            return resultado(R::VentaCerrada);

        // The ticket is found first without a lock (the last one by the index on seller and
        // number), then the rows of its race's card are share-locked and only then the ticket
        // itself, by its key: the order a sale takes (the horse's card row, then the ticket),
        // so that a sale and a cancellation never wait for each other, and no lock covers
        // the tickets around this one or the end of the table. The ticket stays locked until
        // the cancellation ends: a second user waits and then finds it gone.
        QString sql = QStringLiteral("SELECT numero, fecha, carrera FROM %1 WHERE ").arg(t.boletos);
        odbc::Parametros par;
        QStringList condiciones;
        if (m_reglas.ultimoBoleto) {
            // The last ticket: the login's own, the newest first.
        } else if (p.numero) {
            condiciones << QStringLiteral("numero = ?");
            par.push_back(*p.numero);
        } else {
            condiciones << QStringLiteral("nu_boleto = ?");
            par.push_back(p.codigo);
        }
        if (m_reglas.alcance == Alcance::Taquilla) {
            condiciones << QStringLiteral("ch = ?");
            par.push_back(p.usuario);
        } else {
            condicionCentros(m_reglas, p, condiciones, par);
        }
        if (condiciones.isEmpty())
            condiciones << QStringLiteral("TRUE");
        sql += condiciones.join(QStringLiteral(" AND "));
        sql += m_reglas.ultimoBoleto ? QStringLiteral(" ORDER BY numero DESC LIMIT 1")
                                     : QStringLiteral(" ORDER BY numero LIMIT 1");
        const odbc::Resultado hallado = m_cn.consultar(sql, par);
        odbc::Resultado win;
        bool registrada = false;
        odbc::Resultado fila;
        if (!hallado.filas.empty()) {
            const auto &h = hallado.filas[0];
            // The race's rows stay share-locked until the end, so a result entered at this
            // moment either is seen here or waits for the ticket to be gone.
            QString columna = m_reglas.revisaResultado ? m_reglas.bloqueo : QString();
            if (columna.isEmpty())
                columna = m_reglas.revisaResultado && !t.resultado.isEmpty()
                              ? t.resultado
                              : QStringLiteral("0");
            win = m_cn.consultar(
                QStringLiteral("SELECT %1 FROM carreras WHERE fecha = ? AND carrera = ? "
                               "LOCK IN SHARE MODE")
                    .arg(columna),
                {h[1], h[2]});
            // A result's processing writes the race's card rows before its record: with them
            // held, the record is as that processing left it. It counts at every place,
            // whatever the sale switch says.
            registrada = t.registro
                         && resultados::procesada(m_cn, *t.registro, h[1].aFecha(),
                                                  int(h[2].aEntero()), true);
            fila = m_cn.consultar(
                QStringLiteral("SELECT numero, carrera, caballo, %1, ch, grupo, hora, fecha, "
                               "nu_boleto, cobrado, estatus%2%3 FROM %4 WHERE numero = ? "
                               "FOR UPDATE")
                    .arg(t.monto, t.conTablas ? QStringLiteral(", tablas") : QString(),
                         t.movimientoCliente != 0 ? QStringLiteral(", id_cliente") : QString(),
                         t.boletos),
                {h[0]});
        }

        Anulacion a;
        if (fila.filas.empty() || (esperado != 0 && fila.filas[0][0].aEntero() != esperado)) {
            if (esperado != 0)
                return resultado(R::Desaparecido);
            // Where only the current race counts, a code without such a row is a ticket of
            // race 0.
            if (m_reglas.soloCarreraActual && actual > 0 && !m_reglas.ultimoBoleto)
                return resultado(R::CarreraAnterior);
            return resultado(R::NoEncontrado);
        }
        const auto &f = fila.filas[0];
        const BoletoBitacora b{f[0].aEntero(),  int(f[1].aEntero()), int(f[2].aEntero()),
                               f[3].aDecimal(), f[4].aTexto(),       f[5].aTexto(),
                               f[6].aHora(),    f[7].aFecha(),       f[8].aTexto(),
                               f[9].aDecimal(), t.conTablas ? f[11].aEntero() : 0};
        const qint64 estatus = f[10].aEntero();
        const odbc::Valor centro = m_cn.escalar(
            QStringLiteral("SELECT ch FROM grupos WHERE grupo = ? ORDER BY ch LIMIT 1"),
            {b.grupo});
        if (centro.esNulo() && m_reglas.exigeCentro)
            return resultado(R::NoEncontrado);
        const auto conBoleto = [&](R r) {
            Anulacion x = resultado(r);
            x.boleto = b;
            x.centro = centro.aTexto();
            x.conClave = conClave;
            x.conTablas = t.conTablas;
            return x;
        };

        if (m_reglas.estatusPrimero) {
            if (estatus == 2 || estatus == 3)
                return conBoleto(R::Pagado);
            if (estatus == 1)
                return conBoleto(R::Ganador);
            if (estatus == 4 && m_reglas.rechazaRetirados)
                return conBoleto(R::Retirado);
        }
        if (m_reglas.soloFechaOperacion && b.fecha != conf.filas[0][2].aFecha())
            return conBoleto(R::CarreraAnterior);
        if (m_reglas.soloCarreraActual && b.carrera < actual)
            return conBoleto(R::CarreraAnterior);
        if (m_reglas.soloCarreraActual && b.carrera > actual)
            return conBoleto(R::CarreraPosterior);

        if (win.filas.empty() && m_reglas.revisaResultado)
            return conBoleto(R::SinCarrera);
        bool procesada = false;
        for (const auto &w : win.filas)
            procesada = procesada || w[0].aEntero() != 0;
        // The money of a paid ticket has left the till: no code brings it back.
        if (estatus == 2 || estatus == 3)
            return conBoleto(R::Pagado);
        const bool porResultado =
            registrada
            || (m_reglas.revisaResultado
                && (procesada || (estatus == 1 && m_reglas.ganadorProcesado)));
        if (porResultado && !(conClave && m_reglas.claveSaltaProcesada) && !conBloqueo)
            return conBoleto(R::Procesada);
        if (estatus == 4 && m_reglas.rechazaRetirados)
            return conBoleto(R::Retirado);
        if (estatus != 0 && estatus != 1 && estatus != 4)
            return conBoleto(R::Procesada);
        if (!escribir)
            return conBoleto(R::Revisado);

        const QString motivoLog = conClave ? codigo_maestro::motivoAdmin() : motivo;
        Registrar_Bitacora(m_cn, b, 5, motivoLog, p.usuario, QStringLiteral("ANULADO"), t);
        registrarOperacion(m_cn, {p.marca, QStringLiteral("ANULACION"), b.nu_boleto, b.numero,
                                  false, p.usuario, b.ganadores, b.fecha});
        const qint64 n = m_cn.ejecutar(
            QStringLiteral("DELETE FROM %1 WHERE numero = ? AND estatus = ?").arg(t.boletos),
            {b.numero, estatus});
        if (n != 1)
            throw odbc::ErrorBD(QStringLiteral("El boleto cambió durante la anulación"));
        if (t.movimientoCliente != 0) {
            const qint64 cliente = f[t.conTablas ? 12 : 11].aEntero();
            if (cliente != 0)
                devolverAlCliente(m_cn, t, b, cliente, conf.filas[0][2], p.usuario);
        }
        return conBoleto(R::Anulado);
    });
}

Anulacion AnulacionBoletos::ejecutarMacuare(const PedidoAnulacion &p, bool escribir)
{
    const TablasAnulacion &t = m_reglas.tablas;
    return odbc::enTransaccion(m_cn, [&] {
        if (!interruptoresEncendidos(m_cn, m_reglas, p.grupo))
            return resultado(R::SinAcceso);
        // Sales are checked now, not as the screen last read them.
        const odbc::Valor venta = m_cn.escalar(
            QStringLiteral("SELECT %1 FROM configuracion ORDER BY id_configuracion LIMIT 1")
                .arg(t.venta));
        if (venta.esNulo())
            throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
        if (m_reglas.soloVentaAbierta && venta.aEntero() != 1)
            return resultado(R::VentaCerrada);
        // Every ticket gets its code in the transaction of its sale: an empty code is none.
        if (p.codigo.isEmpty())
            return resultado(R::NoEncontrado);
        // Found without a lock, then locked by its key: a locking read by code would also
        // lock the gap after it, where the codes of the tickets being sold go (at the end of
        // that index), and the sales and this would wait for each other.
        QStringList condiciones{QStringLiteral("boleto = ?")};
        odbc::Parametros par{p.codigo};
        condicionCentros(m_reglas, p, condiciones, par);
        const odbc::Valor hallado = m_cn.escalar(
            QStringLiteral("SELECT numero FROM %1 WHERE %2 ORDER BY numero LIMIT 1")
                .arg(t.boletos, condiciones.join(QStringLiteral(" AND "))),
            par);
        // With a number (the one a check found), another ticket of that code is none.
        if (hallado.esNulo() || (p.numero && hallado.aEntero() != *p.numero))
            return resultado(R::NoEncontrado);
        const odbc::Resultado r = m_cn.consultar(
            QStringLiteral("SELECT numero, estatus, %1, fecha, fecha_cobro IS NOT NULL, "
                           "grupo, v7 FROM %2 WHERE numero = ? AND boleto = ? FOR UPDATE")
                .arg(t.monto, t.boletos),
            {hallado, p.codigo});
        if (r.filas.empty())
            return resultado(R::NoEncontrado);
        const auto &f = r.filas.front();
        const qint64 numero = f[0].aEntero();
        const qint64 estatus = f[1].aEntero();
        if (estatus == 2 || f[4].aEntero() != 0)
            return resultado(R::Pagado);
        if (estatus != 0)
            return resultado(R::Ganador);
        // Once the day's final result is known no ticket of it goes, whatever the sale
        // switch says.
        if (resultados::macuareProcesado(m_cn, f[3].aFecha(), true))
            return resultado(R::Procesada);
        // Nor once a leg of the ticket has its result marked: a ticket out there lost.
        if (resultados::macuarePatasMarcadas(
                resultados::macuareFilasMarcadas(m_cn, f[3].aFecha(), f[5].aTexto(), true),
                f[6].aEntero() == 0)
            > 0)
            return resultado(R::Procesada);
        if (!escribir)
            return resultado(R::Revisado);
        // Macuare keeps no log of cancellations: this row is the one, also without a mark of
        // the window's (the day's save takes an archived copy of the ticket out by it).
        registrarOperacion(m_cn, {p.marca.isEmpty() ? nuevaMarca() : p.marca,
                                  QStringLiteral("ANULACION"), p.codigo, numero, false,
                                  p.usuario, f[2].aDecimal(), f[3].aFecha()});
        if (m_cn.ejecutar(QStringLiteral("DELETE FROM %1 WHERE numero = ? AND estatus = 0")
                              .arg(t.boletos),
                          {numero})
            != 1)
            throw odbc::ErrorBD(QStringLiteral("El boleto cambió durante la anulación"));
        return resultado(R::Anulado);
    });
}

bool esClaveBloqueoTF(odbc::Conexion &cn, const QString &texto)
{
    return ClaveBloqueo::leer(cn).comprobar(texto).valida;
}

QString textoConfirmacion(const Anulacion &a)
{
    const QString cr(QChar(13));
    return QStringLiteral(".") + cr + cr + cr + QStringLiteral("BOLETO PERTENECE AL HIPICO : ")
           + a.centro + cr + cr + cr + QStringLiteral("POR UN MONTO DE  ")
           + (a.conTablas ? QString::number(a.boleto.tablas) + QStringLiteral("  Tablas")
                          : regional::texto(a.boleto.ganadores) + QStringLiteral("  GANADORES"))
           + cr + cr
           + QStringLiteral("AL CABALLO: ") + QString::number(a.boleto.caballo) + cr + cr
           + QStringLiteral("EN LA CARRERA N#: ") + QString::number(a.boleto.carrera)
           + QStringLiteral(" ") + cr + cr + QStringLiteral(".");
}

Anulacion Anular_Boleto(odbc::Conexion &cn, const QString &usuario, const QString &codigo,
                        const QString &motivo, const QString &marca)
{
    PedidoAnulacion p;
    p.codigo = codigo;
    p.motivo = motivo;
    p.usuario = usuario;
    p.marca = marca;
    return AnulacionBoletos(cn, ReglasAnulacion::ventanilla()).anular(p);
}

// ---- The dialog flow ----------------------------------------------------------------------

namespace {

// Cancellations of this session whose outcome could not be found out, by code.
QHash<QString, QString> &anulacionesDudosas()
{
    static QHash<QString, QString> dudosas;
    return dudosas;
}

void mostrar(const Anulacion &a)
{
    if (!a.mensaje.isEmpty())
        dialogos::MsgBox(a.mensaje, dialogos::Botones::Aceptar, a.titulo, a.icono);
}

Anulacion mensaje(const QString &texto)
{
    Anulacion a;
    a.mensaje = texto;
    a.titulo = tituloAdministracion();
    a.icono = dialogos::Icono::Critico;
    return a;
}

} // namespace

bool anularInteractivo(const ReglasAnulacion &reglas, const DialogoAnulacion &dialogo,
                       QLabel *aviso)
{
    Sesion &s = Sesion::actual();
    PedidoAnulacion p;
    p.usuario = s.Sesion_usuario;
    p.nivel = s.Sesion_nivel;
    p.grupo = s.Sesion_grupo;
    p.marca = nuevaMarca();

    // The level is checked before anything is asked; the service checks it again.
    if (!reglas.niveles.isEmpty() && !reglas.niveles.contains(p.nivel)) {
        mostrar(mensajeDe(reglas, R::SinAcceso));
        return false;
    }
    QString codigo;
    if (dialogo.numero) {
        p.numero = dialogo.numero;
        codigo = QString::number(*dialogo.numero);
    } else {
        codigo = dialogo.codigo ? *dialogo.codigo
                                : dialogos::InputBox(dialogo.textoCodigo, dialogo.tituloCodigo);
        if (dialogo.recortarCodigo)
            codigo = codigo.trimmed();
        p.codigo = codigo;
    }
    p.grupos = dialogo.grupos;
    // What the doubtful cancellations of this session are kept by.
    const QString clave = dialogo.numero ? QStringLiteral("#") + codigo : codigo;
    using Motivo = DialogoAnulacion::Motivo;
    bool preguntar = dialogo.motivo == Motivo::Siempre;
    if (dialogo.motivo == Motivo::SegunConfiguracion) {
        try {
            if (!s.Conexion_Servidor)
                throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {},
                                    odbc::ErrorBD::NoConectado);
            preguntar = pideMotivo(*s.Conexion_Servidor);
        } catch (const std::exception &) {
            mostrar(mensaje(reglas.textoFallo));
            return false;
        }
        if (!preguntar)
            p.motivo = QStringLiteral("ANULADO");
    }
    if (preguntar)
        p.motivo = dialogos::InputBox(QStringLiteral("MOTIVO DE LA ANULACIÓN DEL BOLETO ")
                                          + codigo,
                                      QStringLiteral("INGRESE EL MOTIVO"));

    if (dialogo.motivo != Motivo::Nunca
        && limpiarMotivo(p.motivo, reglas.motivoEnBlanco).isEmpty()) {
        mostrar(mensajeDe(reglas, R::SinMotivo));
        return false;
    }
    if (dialogo.claveTrasMotivo)
        p.claveMaestra = dialogos::InputBox(QStringLiteral("CLAVE MAESTRA (DEJELA EN BLANCO PARA "
                                                           "ANULAR SIN ELLA)"),
                                            QStringLiteral("CLAVE MAESTRA"), QString(), true);
    Anulacion a;
    bool anulado = false;
    try {
        if (!s.Conexion_Servidor)
            throw odbc::ErrorBD(QStringLiteral("Sin conexión"), {}, odbc::ErrorBD::NoConectado);
        odbc::Conexion &cn = *s.Conexion_Servidor;
        AnulacionBoletos servicio(cn, reglas);
        // This user's own cancellation, whose answer was lost earlier, is done.
        const auto dudosa = anulacionesDudosas().constFind(clave);
        if (dudosa != anulacionesDudosas().constEnd()
            && conEspera(aviso, [&] { return operacionRegistrada(cn, *dudosa); })) {
            anulacionesDudosas().remove(clave);
            mostrar(servicio.resultado(R::Anulado));
            return true;
        }
        qint64 esperado = 0;
        const bool conCodigo = reglas.casillaClave();
        if (dialogo.confirmar || conCodigo) {
            a = conEspera(aviso, [&] { return servicio.revisar(p); });
            if (a.resultado == R::Procesada && conCodigo && !dialogo.claveTrasMotivo) {
                if (!reglas.avisoBloqueo.isEmpty())
                    dialogos::MsgBox(reglas.avisoBloqueo, dialogos::Botones::Aceptar,
                                     reglas.tituloClave, dialogos::Icono::Critico);
                p.claveMaestra = dialogos::InputBox(reglas.preguntaClave, reglas.tituloClave,
                                                    QString(), true);
                if (!p.claveMaestra.isEmpty())
                    a = conEspera(aviso, [&] { return servicio.revisar(p); });
                else if (!reglas.textoClaveErrada.isEmpty())
                    a = servicio.resultado(R::ClaveIncorrecta);
            }
            if (a.resultado != R::Revisado) {
                mostrar(a);
                return false;
            }
            if (dialogo.confirmar
                && dialogos::MsgBox(textoConfirmacion(a), dialogos::Botones::SiNo,
                                    QStringLiteral("¿Los datos están Correctos?"),
                                    dialogos::Icono::Pregunta, dialogos::PorDefectoSi)
                       != dialogos::Respuesta::Si) {
                if (!reglas.textoNoConfirmado.isEmpty())
                    mostrar(mensaje(reglas.textoNoConfirmado));
                return false;
            }
            esperado = a.boleto.numero;
        }
        a = conEspera(aviso, [&] { return servicio.anular(p, esperado); });
        anulacionesDudosas().remove(clave);
        anulado = a.resultado == R::Anulado;
    } catch (const odbc::ErrorBD &e) {
        a = mensaje(reglas.textoFallo);
        if (e.esTiempoAgotado())
            a = mensaje(textoSinRespuesta());
        if (e.esRespuestaPerdida()) {
            switch (verificarDesenlace(aviso, [&](odbc::Conexion &cn) {
                return operacionRegistrada(cn, p.marca);
            })) {
            case odbc::Desenlace::Hecho:
                a = mensaje(QStringLiteral("BOLETO ANULADO CON EXITO"));
                a.icono = dialogos::Icono::Informacion;
                anulado = true;
                break;
            case odbc::Desenlace::NoHecho:
                break;
            case odbc::Desenlace::Desconocido:
                anulacionesDudosas().insert(clave, p.marca);
                a = mensaje(QStringLiteral("NO SE PUDO CONFIRMAR LA ANULACION DEL BOLETO ")
                            + codigo + QStringLiteral(", VERIFIQUELO DE NUEVO"));
                break;
            }
        }
    } catch (const std::exception &) {
        a = mensaje(reglas.textoFallo);
    }
    mostrar(a);
    return anulado;
}

bool pideMotivo(odbc::Conexion &cn)
{
    const odbc::Valor v = cn.escalar(QStringLiteral(
        "SELECT pedir_motivo FROM configuracion ORDER BY id_configuracion LIMIT 1"));
    if (v.esNulo())
        throw odbc::ErrorBD(QStringLiteral("No hay fila de configuración"));
    return v.aEntero() == 1;
}

void anularBoletoInteractivo(QWidget *, QLabel *aviso)
{
    // The entry exists only for centres that allow it; the menu hides it, and the action
    // checks again.
    if (Sesion::actual().Grupo_anular_boleto_win != 1)
        return;
    anularInteractivo(ReglasAnulacion::ventanilla(), {.recortarCodigo = true}, aviso);
}

void anularTicketGerencia()
{
    anularInteractivo(ReglasAnulacion::gerencia(), {});
}

} // namespace taquilla
