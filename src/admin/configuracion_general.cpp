#include "admin/configuracion_general.h"

#include "core/claves.h"
#include "core/lectura_numeros.h"
#include "core/reglas_dividendo.h"
#include "plataforma/regional.h"

#include <array>

namespace admin {

namespace {

using C = Conversion;
using odbc::Valor;

const Campo kGeneral[] = {
    {"DTPicker1", "fecha", C::Fecha, "Fecha de la Jugada"},
    {"Text_datos(0)", "valor_ganador", C::ReglaA, "Valor Ganador"},
    {"Text_datos(1)", "dias", C::Numero, "Duración de los Boletos Versiones Antiguas"},
    {"Text_datos(2)", "cab_max", C::Numero, "Nº de Caballos Participantes"},
    {"Text_datos(3)", "apuesta_max_win", C::ReglaA, "Cupo General de Ganadores"},
    {"Text_datos(4)", "cupo_winxjugador", C::ReglaB, "Cupo Maximo por Jugador"},
    {"Text_datos(5)", "cupovip", C::ReglaB, "Cupo Maximo por Jugador VIP"},
    {"Combo5", "tipo_de_cupo", C::SiNo, "Cupo por Taquilla Ganadores"},
    {"Combo6", "bton_buscar", C::SiNo, "Boton de Buscar Activado"},
    {"Combo7", "rpt_taquillaconfirmar", C::SiNo,
     "Exigir Confirmacion de los Div. para sacar el report de la Taquilla"},
    {"Combo11", "opcioncupowin", C::SiNo, "Cupo Individual por CH"},
    {"Combo10", "formatoamericano", C::SiNo, "Formato Americano"},
    {"Combo14", "inicialboleto", C::SiNo, "Inciales en los Boletos"},
    {"Combo15", "carnet", C::SiNo, "Usar Carnet"},
    {"Combo16", "mora", C::SiNo, "Mora"},
    {"Combo17", "pedir_motivo", C::SiNo, "Pedir Motivo para Anular"},
    {"Combo_Centrar", "centrarform", C::SiNo, "Centrar Formularios Admin"},
    {"Text_Mensaje", "mensaje", C::Texto, "Mensaje al Gerente"},
    {"Text_datos(6)", "nu_administrador", C::Texto, "Administrador"},
    {"Text_tecnico", "nu_tecnico", C::Texto, "Técnico"},
};

const Campo kTablaFija[] = {
    {"Text_datos_tf(0)", "apuesta_max_tf", C::ReglaB, "Apuesta Max"},
    {"Text_datos_tf(1)", "valortablafija", C::ReglaB, "Valor Tabla"},
    {"Text_datos_tf(2)", "por_tablafija", C::ReglaB, "% Descuento"},
    {"Check1", "descuento_tf", C::Marca, "Calculo"},
    {"Check2", "pantalla_tf", C::Marca, "Mostrar Valor en Pantalla"},
    {"Text_datos_tf(3)", "cupo_tf", C::ReglaB, "Cupo Por Cab"},
    {"Combo3", "cupo_tf_opcion", C::SiNo, "Cupo Individual CH"},
    {"Text_datos_tf(4)", "mensajetf", C::Texto, "Mensaje Final Ticket"},
    {"Combo4", "permitiranulartf", C::SiNo, "Permitir Anular Gerencia"},
    {"Combo2", "anulartf", C::SiNo, "Permitir anular Ultimo Ticket", false},
};

const Campo kSubasta[] = {
    {"Text_datos_subasta(0)", "por_remate", C::ReglaA, "% Jugada"},
    {"Text_datos_subasta(1)", "por_rematador", C::ReglaA, "% Rematador"},
    {"Text_datos_subasta(3)", "tablaz1", C::ReglaA, "TZ1"},
    {"Text_datos_subasta(4)", "tablaz2", C::ReglaA, "TZ2"},
    {"Text_datos_subasta(5)", "tablaz3", C::ReglaA, "TZ3"},
    {"Text_datos_subasta(6)", "tablaz4", C::ReglaA, "TZ4"},
    {"Text_datos_subasta(2)", "tablazo", C::ReglaA, "Tablazo"},
    {"Text_Boletos", "duracionboletos", C::ReglaC, "Duración de los Boleto V 2.7"},
    {"Combo12", "admincupo", C::SiNo, "Permitir Manejar su Cupo"},
    {"Combo13", "admindiv", C::SiNo, "Permitir Manejar sus Divds."},
    {"Combo18", "redondear", C::SiNo, "Redondear"},
    {"Combo19", "ticket_cobro", C::SiNo, "Imprimir Ticket de Cobro"},
    {"Combo9", "visualboletosgerente", C::SiNo,
     "Visualizar los Códigos de los Boletos por la Gerencia"},
    {"Combo20", "gerente_eliminar", C::SiNo, "Eliminar Boletos Gerencia"},
    {"Combo21", "anular_boleto_win", C::SiNo, "Eliminar Boletos Taquilla"},
    {"Cupo_Cliente", "clientes", C::SiNo, "Activar Modulo de Clientes"},
    {"Combo30", "poted", C::SiNo, "Activar quitar Pote"},
    {"Combo1", "rematetam", C::Resolucion, "Resolución del Remate"},
    {"Combo33", "bloqueo", C::SiNo, "Bloquear Doble Ingreso"},
    {"Text_datos_subasta(7)", "minimo_remate", C::ReglaA, "Minimo Remate"},
    {"Bton_verboletCH", "verboletostaq", C::SiNo, "Visualizar boletos en la taquilla"},
    {"Combo_Mascara", "mascara", C::SiNo, "Activar Mascara"},
    {"Text_MinimoBs", "min_bs", C::Regional, "Minimo en Bs"},
    {"Text_MinimoDol", "min_dol", C::Regional, "Minimo en $"},
};

const Campo kMacuare[] = {
    {"Text_datos_mc(0)", "apuesta_max_mc", C::Numero, "Apuesta Max"},
    {"Text_datos_mc(1)", "veces_mc", C::Numero, "Veces"},
    {"Text_datos_mc(2)", "cupo_mc", C::ReglaC, "Cupo Total"},
    {"Text_datos_mc(3)", "mensajemc", C::Texto, "Mensaje Final Ticket"},
};

const std::pair<const char *, int> kCasillas[] = {
    {"Check3", 2}, {"Check4", 3}, {"Check5", 4}, {"Check6", 5}, {"Check7", 10}, {"Check8", 11},
};

// The list of "Automatica" in its order, with the code of each entry.
const std::pair<const char *, int> kAutomatica[] = {
    {"SI", 1},
    {"NO", 0},
    {"EN 2 TABLAS SOLO LA GRANDE", 2},
    {"EN 2 TABLAS SOLO LA PEQUEÑA", 3},
    {"EN 4 DUPLICAR 2,4", 4},
};

Fila filaDe(const odbc::Resultado &r, size_t i)
{
    Fila f;
    for (size_t c = 0; c < r.columnas.size(); ++c)
        f.insert(r.columnas[c].nombre.toLower(), r.filas[i][c]);
    return f;
}

bool esNumero(const Valor &v)
{
    return v.tipo() == Valor::Tipo::Entero || v.tipo() == Valor::Tipo::Decimal
           || v.tipo() == Valor::Tipo::Doble;
}

// Names compare exactly, case included, although the table's collation does not.
const QString kNombreExacto = QStringLiteral("ch = ? AND ch COLLATE utf8mb4_bin = ?");

std::optional<Fila> primeraExacta(odbc::Conexion &cn, const QString &sql, const QString &valor)
{
    const odbc::Resultado r = cn.consultar(sql, {valor, valor});
    if (r.filas.empty())
        return std::nullopt;
    return filaDe(r, 0);
}

// Converts the boxes a save writes; the first box that cannot be read, or whose number its
// column cannot keep, stops it.
struct Conversiones
{
    QStringList asignaciones; // "`columna` = ?"
    QStringList columnas;
    odbc::Parametros valores;
    std::optional<QString> invalido; // the label of the box
    QString mensaje;                 // what was refused

    Valor de(const char *columna) const
    {
        return valores[size_t(columnas.indexOf(QString::fromLatin1(columna)))];
    }
};

Conversiones convertir(std::span<const Campo> campos, const Textos &textos)
{
    Conversiones c;
    for (const Campo &campo : campos) {
        if (!campo.guarda)
            continue;
        const QString texto = textos.value(QString::fromLatin1(campo.control));
        const std::optional<Valor> v = valorDeTexto(texto, campo.conversion);
        lectura::Rechazo rechazo = lectura::Rechazo::Ninguno;
        if (!v)
            rechazo = lectura::rechazoDeTexto(texto);
        else if (esNumerico(campo.conversion))
            rechazo = lectura::revisar(v->aDecimal(), medidaDe(campo));
        if (rechazo != lectura::Rechazo::Ninguno) {
            c.invalido = QString::fromUtf8(campo.etiqueta);
            c.mensaje = lectura::textoRechazo(rechazo, *c.invalido, medidaDe(campo));
            return c;
        }
        c.columnas << QString::fromLatin1(campo.columna);
        c.asignaciones << odbc::Conexion::citar(c.columnas.last()) + QStringLiteral(" = ?");
        c.valores.push_back(*v);
    }
    return c;
}

Guardado invalido(const Conversiones &c)
{
    return {Guardado::Estado::Invalido, *c.invalido, c.mensaje, {}};
}

Guardado sinFila()
{
    return {Guardado::Estado::SinFila, {}, {}, {}};
}

// Locks the configuration row; nothing when there is none.
std::optional<std::pair<qint64, Valor>> bloquearConfiguracion(odbc::Conexion &cn)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT id_configuracion, servidor FROM configuracion "
                       "ORDER BY id_configuracion LIMIT 1 FOR UPDATE"));
    if (r.filas.empty())
        return std::nullopt;
    return std::make_pair(r.filas[0][0].aEntero(), r.filas[0][1]);
}

// Locks the centres of a name; their codes.
QStringList bloquearCentros(odbc::Conexion &cn, const QString &centro)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT grupo FROM grupos WHERE ") + kNombreExacto
            + QStringLiteral(" ORDER BY id_grupo FOR UPDATE"),
        {centro, centro});
    QStringList grupos;
    for (const auto &f : r.filas)
        grupos << f[0].aTexto();
    return grupos;
}

Guardado guardarEnCentros(odbc::Conexion &cn, const QString &centro, const Conversiones &c)
{
    if (c.invalido)
        return invalido(c);
    return odbc::enTransaccion(cn, [&] {
        const QStringList grupos = bloquearCentros(cn, centro);
        if (grupos.isEmpty())
            return sinFila();
        odbc::Parametros p = c.valores;
        p.push_back(centro);
        p.push_back(centro);
        cn.ejecutar(QStringLiteral("UPDATE grupos SET ")
                        + c.asignaciones.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE ") + kNombreExacto,
                    p);
        return Guardado{Guardado::Estado::Hecho, {}, {}, grupos};
    });
}

} // namespace

std::span<const Campo> camposGeneral() { return kGeneral; }
std::span<const Campo> camposTablaFija() { return kTablaFija; }
std::span<const Campo> camposSubasta() { return kSubasta; }
std::span<const Campo> camposMacuare() { return kMacuare; }
std::span<const std::pair<const char *, int>> casillasSubasta() { return kCasillas; }

QStringList listaAutomatica()
{
    QStringList l;
    for (const auto &[texto, codigo] : kAutomatica)
        l << QString::fromUtf8(texto);
    return l;
}

std::optional<int> codigoAutomatica(const QString &texto)
{
    for (const auto &[t, codigo] : kAutomatica) {
        if (texto == QString::fromUtf8(t))
            return codigo;
    }
    return std::nullopt;
}

std::optional<QString> textoAutomatica(int codigo)
{
    for (const auto &[t, c] : kAutomatica) {
        if (c == codigo)
            return QString::fromUtf8(t);
    }
    return std::nullopt;
}

QString textoDeColumna(const Valor &valor, Conversion conversion)
{
    switch (conversion) {
    case C::SiNo:
        return lectura::textoSiNo(valor);
    case C::Marca:
        return lectura::valeEntero(valor, 1) ? QStringLiteral("1") : QStringLiteral("0");
    case C::Resolucion:
        return lectura::valeEntero(valor, 1) ? QStringLiteral("800x600")
                                             : QStringLiteral("1024x768");
    case C::Fecha:
        return valor.aTexto();
    default:
        return esNumero(valor) ? regional::texto(valor.aDecimal()) : valor.aTexto();
    }
}

std::optional<Valor> valorDeTexto(const QString &texto, Conversion conversion)
{
    const auto decimal = [](const std::optional<Decimal> &d) -> std::optional<Valor> {
        if (!d)
            return std::nullopt;
        return Valor(*d);
    };
    switch (conversion) {
    case C::Texto:
        return Valor(texto);
    case C::Numero:
        if (texto.trimmed().isEmpty())
            return Valor(0);
        return decimal(lectura::lecturaRegional(texto));
    case C::ReglaA:
        return decimal(lectura::reglaA(texto));
    case C::ReglaB:
        return decimal(lectura::reglaB(texto));
    case C::ReglaC:
        return decimal(lectura::reglaC(texto));
    case C::Regional:
        return decimal(lectura::lecturaRegional(texto));
    case C::SiNo:
        return Valor(lectura::codigoSiNo(texto));
    case C::Marca:
        return Valor(texto == QStringLiteral("0") ? 0 : 1);
    case C::Fecha: {
        const QDate d = QDate::fromString(texto, QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            return std::nullopt;
        return Valor(d);
    }
    case C::Resolucion:
        return Valor(texto == QStringLiteral("800x600") ? 1 : 0);
    }
    return std::nullopt;
}

bool esNumerico(Conversion conversion)
{
    return conversion == C::Numero || conversion == C::ReglaA || conversion == C::ReglaB
           || conversion == C::ReglaC || conversion == C::Regional;
}

lectura::Medida medidaDe(const Campo &campo)
{
    // The INT columns of these tabs; every other number is DECIMAL(18,4), and an amount of
    // money keeps two decimals, as the sale does.
    static const QStringList enteros{QStringLiteral("dias"), QStringLiteral("cab_max"),
                                     QStringLiteral("duracionboletos"),
                                     QStringLiteral("veces_mc")};
    static const QStringList dinero{
        QStringLiteral("valor_ganador"),  QStringLiteral("apuesta_max_win"),
        QStringLiteral("cupo_winxjugador"), QStringLiteral("cupovip"),
        QStringLiteral("apuesta_max_tf"), QStringLiteral("valortablafija"),
        QStringLiteral("cupo_tf")};
    // A unit sold for nothing, or a card of no horse, sells nothing that makes sense.
    static const QStringList sobreCero{QStringLiteral("valor_ganador"),
                                       QStringLiteral("cab_max")};
    const QLatin1String columna(campo.columna);
    lectura::Medida m = enteros.contains(columna) ? lectura::Medida::entero()
                        : dinero.contains(columna) ? lectura::Medida::dinero()
                                                   : lectura::Medida::decimal();
    m.cero = !sobreCero.contains(columna);
    return m;
}

std::optional<Fila> leerConfiguracion(odbc::Conexion &cn)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT * FROM configuracion ORDER BY id_configuracion LIMIT 1"));
    if (r.filas.empty())
        return std::nullopt;
    return filaDe(r, 0);
}

std::optional<Fila> leerCentroPorCodigo(odbc::Conexion &cn, const QString &grupo)
{
    return primeraExacta(cn,
                         QStringLiteral("SELECT * FROM grupos WHERE grupo = ? "
                                        "AND grupo COLLATE utf8mb4_bin = ? LIMIT 1"),
                         grupo);
}

std::optional<Fila> leerCentroPorNombre(odbc::Conexion &cn, const QString &nombre)
{
    return primeraExacta(cn,
                         QStringLiteral("SELECT * FROM grupos WHERE ") + kNombreExacto
                             + QStringLiteral(" ORDER BY id_grupo LIMIT 1"),
                         nombre);
}

QStringList nombresCentros(odbc::Conexion &cn, bool soloGanadores)
{
    const odbc::Resultado r = cn.consultar(
        soloGanadores ? QStringLiteral("SELECT ch FROM grupos WHERE ganadores = 1 ORDER BY ch")
                      : QStringLiteral("SELECT ch FROM grupos ORDER BY ch"));
    QStringList l;
    for (const auto &f : r.filas)
        l << f[0].aTexto();
    return l;
}

QStringList nombresHipodromos(odbc::Conexion &cn)
{
    return dividendos::nombresHipodromos(cn);
}

std::optional<QString> nombreHipodromo(odbc::Conexion &cn, qint64 id)
{
    return dividendos::nombreHipodromo(cn, id);
}

std::optional<qint64> idHipodromo(odbc::Conexion &cn, const QString &nombre)
{
    return dividendos::idHipodromo(cn, nombre);
}

std::optional<Valor> columnaDividendo(odbc::Conexion &cn, const QString &centro,
                                      qint64 idHipodromo, const QString &columna, bool primera)
{
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT ") + odbc::Conexion::citar(columna)
            + QStringLiteral(" FROM dividendos WHERE ") + kNombreExacto
            + QStringLiteral(" AND id_hipodromo = ? ORDER BY id_dividendo ")
            + (primera ? QStringLiteral("LIMIT 1") : QStringLiteral("DESC LIMIT 1")),
        {centro, centro, idHipodromo});
    if (r.filas.empty())
        return std::nullopt;
    return r.filas[0][0];
}

Guardado guardarGeneral(odbc::Conexion &cn, const Textos &textos)
{
    return odbc::enTransaccion(cn, [&] {
        const auto fila = bloquearConfiguracion(cn);
        if (!fila)
            return sinFila();
        if (!lectura::valeEntero(fila->second, 1))
            return Guardado{Guardado::Estado::SinPermiso, {}, {}, {}};
        const Conversiones c = convertir(kGeneral, textos);
        if (c.invalido)
            return invalido(c);
        odbc::Parametros p = c.valores;
        p.push_back(fila->first);
        cn.ejecutar(QStringLiteral("UPDATE configuracion SET ")
                        + c.asignaciones.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE id_configuracion = ?"),
                    p);
        // The general limit goes to every horse of every race of the chosen date.
        cn.ejecutar(QStringLiteral("UPDATE carreras SET apuesta_max_win = ? WHERE fecha = ?"),
                    {c.de("apuesta_max_win"), c.de("fecha")});
        // The sale's authorisation code, set outside the program as typed, is kept as its
        // hash from the configuration's first save on (the sale checks either form).
        const QString claveWin =
            cn.escalar(QStringLiteral("SELECT clave_win FROM configuracion "
                                      "WHERE id_configuracion = ?"),
                       {fila->first})
                .aTexto();
        if (!claveWin.isEmpty() && !claves::esHash(claveWin))
            cn.ejecutar(QStringLiteral("UPDATE configuracion SET clave_win = ? "
                                       "WHERE id_configuracion = ?"),
                        {claves::hash(claveWin), fila->first});
        return Guardado{};
    });
}

Guardado guardarTablaFija(odbc::Conexion &cn, const Textos &textos)
{
    const Conversiones c = convertir(kTablaFija, textos);
    if (c.invalido)
        return invalido(c);
    return odbc::enTransaccion(cn, [&] {
        const auto fila = bloquearConfiguracion(cn);
        if (!fila)
            return sinFila();
        odbc::Parametros p = c.valores;
        p.push_back(fila->first);
        cn.ejecutar(QStringLiteral("UPDATE configuracion SET ")
                        + c.asignaciones.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE id_configuracion = ?"),
                    p);
        // "Cupo Por Cab" becomes every centre's limit of each of the twenty horses.
        const Valor cupo = c.de("cupo_tf");
        QStringList cabs;
        odbc::Parametros q;
        for (int i = 1; i <= 20; ++i) {
            cabs << QStringLiteral("cab%1 = ?").arg(i);
            q.push_back(cupo);
        }
        cn.ejecutar(QStringLiteral("UPDATE venta_cupo_tf SET ") + cabs.join(QStringLiteral(", ")),
                    q);
        return Guardado{};
    });
}

Guardado guardarCentro(odbc::Conexion &cn, const QString &centro, const Textos &textos,
                       std::optional<int> subastas, int noAut3t)
{
    Conversiones c = convertir(kSubasta, textos);
    if (subastas) {
        c.asignaciones << QStringLiteral("subastas = ?");
        c.valores.push_back(*subastas);
    }
    c.asignaciones << QStringLiteral("no_aut_3t = ?");
    c.valores.push_back(noAut3t);
    return guardarEnCentros(cn, centro, c);
}

Guardado guardarMacuare(odbc::Conexion &cn, const QString &centro, const Textos &textos)
{
    return guardarEnCentros(cn, centro, convertir(kMacuare, textos));
}

Guardado guardarVecesHipodromo(odbc::Conexion &cn, const QString &centro,
                               const QString &hipodromo, const QString &veces)
{
    // The times are the number at the start of the box, a whole number of the INT column.
    const std::optional<Decimal> leidas = lectura::numeroInicialLeido(veces);
    const lectura::Rechazo rechazo = leidas ? lectura::revisar(*leidas, lectura::Medida::entero())
                                            : lectura::Rechazo::Grande;
    if (rechazo != lectura::Rechazo::Ninguno) {
        const QString etiqueta = QStringLiteral("Veces");
        return {Guardado::Estado::Invalido, etiqueta,
                lectura::textoRechazo(rechazo, etiqueta, lectura::Medida::entero()), {}};
    }
    return odbc::enTransaccion(cn, [&] {
        const std::optional<qint64> id = idHipodromo(cn, hipodromo);
        if (!id)
            return sinFila();
        const Valor fila = cn.escalar(
            QStringLiteral("SELECT id_dividendo FROM dividendos WHERE ") + kNombreExacto
                + QStringLiteral(" AND id_hipodromo = ? ORDER BY id_dividendo LIMIT 1 FOR UPDATE"),
            {centro, centro, *id});
        if (fila.esNulo())
            return sinFila();
        cn.ejecutar(QStringLiteral("UPDATE dividendos SET veces_mc = ? WHERE id_dividendo = ?"),
                    {*leidas, fila.aEntero()});
        return Guardado{};
    });
}

} // namespace admin
