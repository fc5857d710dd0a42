/*
 * Moves dividend rule sets between the database, the ReglasDividendo structure and the texts of an
 * editing screen. Rows become structures through leer(), and structures become statement
 * parameters through valores(); both depend on the column order that nombres() fixes. For the
 * screen, textos() and leerTextos() share one box numbering, given by camposCajas() and
 * camposTipos(). The saving functions write a set to a centre (grupos), to a racecourse
 * (dividendos) or to both, and the steps that belong together run in one transaction.
 */
#include "reglas_dividendo.h"

#include "core/lectura_numeros.h"
#include "plataforma/regional.h"

namespace dividendos {

const char *const OpcionEmpateIncorrecta = "DEBE SELECCIONAR UNA OPCION CORRECTA EN EL MINIMO";
const char *const TituloOpcionEmpate = "VERIFICAR SELECCION";

namespace {

using odbc::Valor;

// The order of these 60 names is a contract: valores() emits its parameters and leer() takes its
// fields in the same sequence. A column added here must be added at the same place in both, or
// values land in the wrong columns.
QStringList nombres()
{
    QStringList c{QStringLiteral("rangos")};
    for (int i = 1; i <= 10; ++i)
        c << QStringLiteral("rango%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        c << QStringLiteral("valor_r%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        c << QStringLiteral("opciondiv%1").arg(i);
    c << QStringLiteral("empate");
    for (int i = 1; i <= 5; ++i)
        c << QStringLiteral("empate%1").arg(i);
    c << QStringLiteral("empatemin");
    // Gives 4cabr1 to 4cabop2, then the same eight for 5, 6 and 7. Both caps and limits come
    // before the values here, unlike the order of the boxes on the screen.
    for (int n = 4; n <= 7; ++n) {
        for (const char *s : {"r1", "r2", "r3", "r4", "vr1", "vr2", "op1", "op2"})
            c << QStringLiteral("%1cab%2").arg(n).arg(QLatin1String(s));
    }
    c << QStringLiteral("topefavorito");
    return c;
}

// The rule columns followed by the two that are not copied, as leer() reads them.
QStringList columnasLeidas()
{
    // The extra two go last, so the positions of the rule columns stay the same in reading and in
    // writing.
    return columnasReglas() + QStringList{QStringLiteral("condicionado"),
                                          QStringLiteral("veces_mc")};
}

// With alias g a column comes out as g.column; with an empty alias, as the column alone.
QString lista(const QStringList &columnas, const QString &alias)
{
    QStringList l;
    for (const QString &c : columnas)
        l << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + odbc::Conexion::citar(c);
    return l.join(QStringLiteral(", "));
}

// The values of the rule columns, in the order of columnasReglas().
odbc::Parametros valores(const ReglasDividendo &r)
{
    odbc::Parametros v{r.rangos};
    for (const Decimal &d : r.rango)
        v.emplace_back(d);
    for (const Decimal &d : r.valor_r)
        v.emplace_back(d);
    for (int o : r.opciondiv)
        v.emplace_back(o);
    v.emplace_back(r.empate);
    for (const Decimal &d : r.empates)
        v.emplace_back(d);
    v.emplace_back(r.empatemin);
    // Follows the column order r1, r2, r3, r4, vr1, vr2, op1, op2, and not the box order of
    // camposCajas().
    for (const SetCaballos &s : r.cab) {
        for (const Decimal &d : {s.r1, s.r2, s.r3, s.r4, s.vr1, s.vr2})
            v.emplace_back(d);
        v.emplace_back(s.op1);
        v.emplace_back(s.op2);
    }
    v.emplace_back(r.topefavorito);
    return v;
}

// Reads the fields one after the other, failing on the first that is not a number.
class Lector
{
public:
    // Keeps a reference to the row, so the row must outlive the reader. The first field read is
    // the one at index desde.
    Lector(const std::vector<Valor> &fila, size_t desde) : m_fila(fila), m_i(desde) {}

    Decimal numero()
    {
        // A text field is parsed and refused when it is no number; the other types convert
        // directly.
        const Valor &v = siguiente();
        if (v.tipo() == Valor::Tipo::Texto) {
            if (auto d = Decimal::desdeTexto(v.aTexto()))
                return *d;
            fallo();
        }
        return v.aDecimal();
    }
    int entero()
    {
        const Decimal d = numero();
        // A fraction is refused and not truncated: 2.00 reads as 2, while 2.5 throws.
        if (!d.esEntero())
            fallo();
        return int(d.parteEntera());
    }

private:
    const Valor &siguiente()
    {
        // A NULL and a row that is too short fail alike, so a missing rule is not taken for 0.
        if (m_i >= m_fila.size() || m_fila[m_i].esNulo())
            fallo();
        return m_fila[m_i++];
    }
    [[noreturn]] void fallo() const
    {
        throw ReglasIlegibles(QStringLiteral("Valor de regla no numérico (campo %1)")
                                  .arg(m_i)
                                  .toStdString());
    }

    const std::vector<Valor> &m_fila;
    size_t m_i;
};

// Builds the SET list in two shapes. With both aliases empty each column is set to a ? marker, to
// be filled from valores(); with g and d each one becomes g.column = d.column, which copies
// between joined tables without parameters.
QString asignaciones(const QStringList &columnas, const QString &destino, const QString &origen)
{
    QStringList l;
    for (const QString &c : columnas) {
        const QString q = odbc::Conexion::citar(c);
        l << (destino.isEmpty() ? q : destino + QLatin1Char('.') + q) + QStringLiteral(" = ")
                 + (origen.isEmpty() ? QStringLiteral("?") : origen + QLatin1Char('.') + q);
    }
    return l.join(QStringLiteral(", "));
}

// Names compare exactly, case included, although the tables' collation does not.
const QString kNombreExacto = QStringLiteral("ch = ? AND ch COLLATE utf8mb4_bin = ?");

// The field each box shows, in box order.
std::array<Decimal *, TextosReglas::Cajas> camposCajas(ReglasDividendo &r)
{
    std::array<Decimal *, TextosReglas::Cajas> c{};
    size_t i = 0;
    // Boxes 0-14 are five bands of start, end and value. For b = 2, boxes 6, 7 and 8 show
    // rango[4], rango[5] and valor_r[2]. Boxes 15-19 are the bands' ties, 20 is the general tie,
    // and 21-44 are four sets of six.
    for (size_t b = 0; b < 5; ++b) {
        c[i++] = &r.rango[2 * b];
        c[i++] = &r.rango[2 * b + 1];
        c[i++] = &r.valor_r[b];
    }
    for (Decimal &d : r.empates)
        c[i++] = &d;
    c[i++] = &r.empate;
    for (SetCaballos &s : r.cab) {
        // Each value follows its own two limits here, so the sequence differs from the one in
        // valores() and leer().
        for (Decimal *d : {&s.r1, &s.r2, &s.vr1, &s.r3, &s.r4, &s.vr2})
            c[i++] = d;
    }
    return c;
}

// The kind each list shows, in the order of TextosReglas::tipos.
std::array<int *, 12> camposTipos(ReglasDividendo &r)
{
    std::array<int *, 12> c{};
    size_t i = 0;
    // Lists 0-3 are the kinds of opciondiv; 4-11 are op1 and op2 of each small-field set in turn.
    for (int &o : r.opciondiv)
        c[i++] = &o;
    for (SetCaballos &s : r.cab) {
        c[i++] = &s.op1;
        c[i++] = &s.op2;
    }
    return c;
}

bool esEmpateDeBanda(int caja)
{
    return caja >= 15 && caja <= 19;
}

// A box that holds where a band starts or ends (or its cap), never below 0.
bool esLimiteDeBanda(int caja)
{
    // The third box of each band is its value, which may be negative: box 7 (remainder 1) is a
    // limit, box 8 (remainder 2) is not.
    if (caja < 15)
        return caja % 3 != 2;
    // Within a set of six, remainders 2 and 5 are the two values. Box 26 gives 5, so it is a
    // value; box 25 gives 4, the cap.
    if (caja >= 21)
        return (caja - 21) % 6 != 2 && (caja - 21) % 6 != 5;
    return false;
}

// One number box by the rules of a reading mode; nothing when it is not a number.
std::optional<Decimal> numeroDeCaja(const QString &texto, Lectura lectura, bool empate,
                                    bool inicial)
{
    // The two readings differ in what they accept: this one goes by the text's initial number, the
    // one below first passes the whole text through textoRegla().
    if (lectura == Lectura::Americano || inicial)
        return lectura::numeroInicialConComa(texto);
    const std::optional<QString> t = lectura::textoRegla(texto, empate);
    if (!t)
        return std::nullopt;
    // A blank box counts as zero and is not an error.
    if (t->trimmed().isEmpty())
        return Decimal();
    return Decimal::desdeTexto(*t);
}

} // namespace

// The position is the meaning: textos() shows code 0 as the first entry and any other code as the
// second.
const QStringList &listaTipos()
{
    static const QStringList l{QStringLiteral("Fijo"), QStringLiteral("+ Casa")};
    return l;
}

// The stored empatemin is the position plus one, so General is 2. Reordering the list would change
// the meaning of the rows already saved.
const QStringList &listaEmpates()
{
    static const QStringList l{QStringLiteral("La Mitad"), QStringLiteral("General"),
                               QStringLiteral("General + Minimo")};
    return l;
}

// The choices offered; leerTextos() does not check against them and takes any whole number.
const QStringList &listaRangos()
{
    static const QStringList l{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                               QStringLiteral("5")};
    return l;
}

QString nombreCaja(int i)
{
    return QStringLiteral("Text_datos_ganadores(%1)").arg(i);
}

QString nombreTipo(int i)
{
    // Kinds 0-3 give Combo_TipoDiv1 to Combo_TipoDiv4; kinds 4-11 give Combo22 to Combo29.
    return i < 4 ? QStringLiteral("Combo_TipoDiv%1").arg(i + 1)
                 : QStringLiteral("Combo%1").arg(22 + i - 4);
}

QString etiquetaCaja(int i)
{
    if (i < 15) {
        static const char *const partes[] = {"Desde", "Hasta", "Valor"};
        return QStringLiteral("%1 del rango %2").arg(QLatin1String(partes[i % 3])).arg(i / 3 + 1);
    }
    if (esEmpateDeBanda(i))
        return QStringLiteral("Empate del rango %1").arg(i - 14);
    if (i == 20)
        return QStringLiteral("Empate");
    static const char *const partes[] = {"Desde", "Hasta", "Valor", "Desde", "Tope", "Valor"};
    // Box 37 gives k = 16 % 6 = 4, so the label is "Tope de la banda 2, 6 Caballos": 4 / 3 + 1 = 2
    // for the band and 4 + 16 / 6 = 6 for the horses.
    const int k = (i - 21) % 6;
    return QStringLiteral("%1 de la banda %2, %3 Caballos")
        .arg(QLatin1String(partes[k]))
        .arg(k / 3 + 1)
        .arg(4 + (i - 21) / 6);
}

TextosReglas textos(const ReglasDividendo &r)
{
    // The field tables hand out writable pointers, so they are taken on a copy and the caller's
    // set stays const.
    ReglasDividendo copia = r;
    TextosReglas t;
    const auto cajas = camposCajas(copia);
    for (size_t i = 0; i < cajas.size(); ++i)
        t.cajas[i] = regional::texto(*cajas[i]);
    const auto tipos = camposTipos(copia);
    for (size_t i = 0; i < tipos.size(); ++i)
        t.tipos[i] = listaTipos()[*tipos[i] == 0 ? 0 : 1];
    // A stored value outside 1-3 leaves the text empty, which leerTextos() then rejects as a
    // missing tie option.
    if (r.empatemin >= 1 && r.empatemin <= 3)
        t.empatemin = listaEmpates()[r.empatemin - 1];
    t.rangos = QString::number(r.rangos);
    t.topefavorito = regional::texto(r.topefavorito);
    t.cupo = regional::texto(r.cupo);
    return t;
}

// Stops at the first problem, in this order: the boxes, the order of each band, the favourite's
// cap, the quota, the number of ranges and the tie option. The result's reglas is assigned only at
// the end, so after a failure it does not hold a half-read set.
ReglasLeidas leerTextos(const TextosReglas &t, Lectura lectura)
{
    ReglasLeidas l;
    const auto fallo = [&l](ReglasLeidas::Fallo f, const QString &etiqueta) {
        l.fallo = f;
        l.etiqueta = etiqueta;
        // For a missing tie option the message stays empty; the caller recognises that case by the
        // kind of failure.
        if (f == ReglasLeidas::Fallo::Caja)
            l.mensaje = lectura::textoRechazo(lectura::Rechazo::NoEsNumero, etiqueta, {});
        return l;
    };
    // A box that is no number, or whose number its column cannot keep.
    const auto revisada = [&l](const QString &texto, const std::optional<Decimal> &v,
                               bool negativos, const QString &etiqueta, bool dinero = false) {
        const lectura::Medida medida =
            dinero ? lectura::Medida::dinero() : lectura::Medida::decimal(negativos);
        // Without a number the reason comes from the text itself; with one, from the measure its
        // column can hold.
        const lectura::Rechazo r = v ? lectura::revisar(*v, medida)
                                     : lectura::rechazoDeTexto(texto);
        if (r == lectura::Rechazo::Ninguno)
            return true;
        l.fallo = ReglasLeidas::Fallo::Caja;
        l.etiqueta = etiqueta;
        l.mensaje = lectura::textoRechazo(r, etiqueta, medida);
        return false;
    };
    ReglasDividendo r;
    const auto cajas = camposCajas(r);
    for (int i = 0; i < TextosReglas::Cajas; ++i) {
        // The general tie, box 20, is read by mode: with the tie rule in Centro, by its initial
        // number in Editor and Americano.
        const bool empate = esEmpateDeBanda(i) || (i == 20 && lectura == Lectura::Centro);
        const bool inicial = i == 20 && lectura == Lectura::Editor;
        const QString &texto = t.cajas[size_t(i)];
        const std::optional<Decimal> v = numeroDeCaja(texto, lectura, empate, inicial);
        // Limits refuse negatives; values and ties accept them. Only after this check is the
        // optional dereferenced.
        if (!revisada(texto, v, !esLimiteDeBanda(i), etiquetaCaja(i)))
            return l;
        *cajas[size_t(i)] = *v;
    }
    // A band starts at or below where it ends: the five bands and band A of each small-field
    // set (band B of those runs from its start up to a cap).
    for (int i = 0; i < TextosReglas::Cajas; i += i < 12 ? 3 : (i == 12 ? 9 : 6)) {
        // The index visits 0, 3, 6, 9 and 12, then jumps by 9 to 21 and goes on to 27, 33 and 39.
        // Equal ends pass, so a band left at 0 and 0 is accepted.
        if (*cajas[size_t(i)] <= *cajas[size_t(i + 1)])
            continue;
        const QString banda =
            i < 15 ? QStringLiteral("rango %1").arg(i / 3 + 1)
                   : QStringLiteral("banda 1 de %1 Caballos").arg(4 + (i - 21) / 6);
        l.fallo = ReglasLeidas::Fallo::Caja;
        l.etiqueta = banda;
        l.mensaje = QStringLiteral("El \"Desde\" del %1 es mayor que su \"Hasta\"; no se guardó "
                                   "ningún cambio.")
                        .arg(banda);
        return l;
    }
    const std::optional<Decimal> tope = numeroDeCaja(t.topefavorito, lectura, false, false);
    if (!revisada(t.topefavorito, tope, false, QStringLiteral("Tope Favorito")))
        return l;
    r.topefavorito = *tope;
    // The quota box takes digits only; it is read by the number rule in every mode. The quota
    // is an amount of money, as the limits it becomes: two decimals at most.
    const std::optional<Decimal> cupo = numeroDeCaja(t.cupo, Lectura::Editor, false, false);
    if (!revisada(t.cupo, cupo, false, QStringLiteral("Cupo"), true))
        return l;
    r.cupo = *cupo;
    // A blank quota and a typed 0 both give a cupo of 0; this flag keeps the difference for the
    // caller.
    l.sinCupo = t.cupo.trimmed().isEmpty();
    bool entero = true;
    // Blank means 0 ranges; a text such as "2,5" clears the flag and is refused below.
    r.rangos = t.rangos.trimmed().isEmpty() ? 0 : t.rangos.trimmed().toInt(&entero);
    if (!entero)
        return fallo(ReglasLeidas::Fallo::Caja, QStringLiteral("Rangos"));
    const auto tipos = camposTipos(r);
    for (size_t i = 0; i < tipos.size(); ++i)
        *tipos[i] = lectura::codigoFijo(t.tipos[i]);
    // The match is exact, case included; an empty or edited text gives -1.
    const qsizetype opcion = listaEmpates().indexOf(t.empatemin);
    if (opcion < 0)
        return fallo(ReglasLeidas::Fallo::OpcionEmpate, {});
    r.empatemin = int(opcion) + 1;
    l.reglas = r;
    return l;
}

bool ReglasDividendo::valoresEnUso() const
{
    // Looks at the five band values only, added together; the values of the small-field sets do
    // not count.
    Decimal suma;
    for (const Decimal &d : valor_r)
        suma += d;
    return suma > Decimal(0);
}

const QStringList &columnasReglas()
{
    static const QStringList c = nombres();
    return c;
}

// Columns selected ahead of this list shift the fields: their count is what leer() must get as
// desde.
QString seleccion(const QString &alias)
{
    return lista(columnasLeidas(), alias);
}

int camposSeleccion()
{
    return int(columnasLeidas().size());
}

// Assigns in the order of columnasLeidas(), so the sequence of these reads must not change alone.
// The centre name, the racecourse and the quota are not part of the list and are left for the
// caller to fill. Throws ReglasIlegibles on a NULL or non-numeric field.
ReglasDividendo leer(const std::vector<Valor> &fila, size_t desde)
{
    Lector l(fila, desde);
    ReglasDividendo r;
    r.rangos = l.entero();
    for (Decimal &d : r.rango)
        d = l.numero();
    for (Decimal &d : r.valor_r)
        d = l.numero();
    for (int &o : r.opciondiv)
        o = l.entero();
    r.empate = l.numero();
    for (Decimal &d : r.empates)
        d = l.numero();
    r.empatemin = l.entero();
    for (SetCaballos &s : r.cab) {
        for (Decimal *d : {&s.r1, &s.r2, &s.r3, &s.r4, &s.vr1, &s.vr2})
            *d = l.numero();
        s.op1 = l.entero();
        s.op2 = l.entero();
    }
    r.topefavorito = l.numero();
    r.condicionado = l.entero();
    r.veces_mc = l.entero();
    return r;
}

std::optional<ReglasDividendo> leerDeCentro(odbc::Conexion &cn, const QString &grupo)
{
    const odbc::Resultado res = cn.consultar(
        QStringLiteral("SELECT ch, %1 FROM grupos WHERE grupo = ? ORDER BY id_grupo LIMIT 1")
            .arg(seleccion({})),
        {grupo});
    if (res.filas.empty())
        return std::nullopt;
    // Field 0 is the centre's ch, so the rules start at 1. The quota keeps its default, as this
    // query does not read one.
    ReglasDividendo r = leer(res.filas[0], 1);
    r.ch = res.filas[0][0].aTexto();
    return r;
}

std::optional<ReglasDividendo> leerDeHipodromo(odbc::Conexion &cn, const QString &ch,
                                                int idHipodromo)
{
    const odbc::Resultado res = cn.consultar(
        QStringLiteral("SELECT cupo, %1 FROM dividendos WHERE %2 AND id_hipodromo = ? "
                       "ORDER BY id_dividendo LIMIT 1")
            .arg(seleccion({}), kNombreExacto),
        {ch, ch, idHipodromo});
    if (res.filas.empty())
        return std::nullopt;
    ReglasDividendo r = leer(res.filas[0], 1);
    r.ch = ch;
    r.id_hipodromo = idHipodromo;
    // The quota was selected ahead of the rules, so a second reader takes it from field 0, under
    // the same checks.
    r.cupo = Lector(res.filas[0], 0).numero();
    return r;
}

qint64 guardarEnCentro(odbc::Conexion &cn, const QString &ch, const ReglasDividendo &r)
{
    // The SET markers come before those of the WHERE, and kNombreExacto has two markers, which is
    // why the name goes in twice. Every row of grupos with that ch is updated.
    odbc::Parametros p = valores(r);
    p.emplace_back(ch);
    p.emplace_back(ch);
    return cn.ejecutar(QStringLiteral("UPDATE grupos SET %1 WHERE %2")
                           .arg(asignaciones(columnasReglas(), {}, {}), kNombreExacto),
                       p);
}

QStringList guardarEnCentroConCupo(odbc::Conexion &cn, const QString &ch,
                                   const ReglasDividendo &r, bool conCupo)
{
    return odbc::enTransaccion(cn, [&] {
        // FOR UPDATE holds the matching rows until the transaction ends, so the list returned
        // names the same centres that the update changes.
        const odbc::Resultado centros = cn.consultar(
            QStringLiteral("SELECT grupo FROM grupos WHERE %1 ORDER BY id_grupo FOR UPDATE")
                .arg(kNombreExacto),
            {ch, ch});
        QStringList grupos;
        for (const auto &f : centros.filas)
            grupos << f[0].aTexto();
        // An empty list tells the caller that no centre has that name and that nothing was
        // written.
        if (grupos.isEmpty())
            return grupos;
        guardarEnCentro(cn, ch, r);
        if (!conCupo)
            return grupos;
        // The quota becomes the limit of each of the sixteen horses of every such centre.
        QStringList cupos;
        // Parameters follow the text of the statement: sixteen times the quota, then the centres.
        // Three centres make 19.
        odbc::Parametros p;
        for (int i = 1; i <= 16; ++i) {
            cupos << QStringLiteral("cab%1 = ?").arg(i);
            p.emplace_back(r.cupo);
        }
        QStringList marcas;
        for (const QString &g : std::as_const(grupos)) {
            marcas << QStringLiteral("?");
            p.emplace_back(g);
        }
        cn.ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET %1 WHERE ch IN (%2)")
                        .arg(cupos.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                    p);
        return grupos;
    });
}

bool existeCentro(odbc::Conexion &cn, const QString &ch)
{
    // The query yields a 1 or no row at all, and no row reads as a null value.
    return !cn.escalar(QStringLiteral("SELECT 1 FROM grupos WHERE %1 LIMIT 1").arg(kNombreExacto),
                       {ch, ch})
                .esNulo();
}

bool existeEnHipodromo(odbc::Conexion &cn, const QString &ch, int idHipodromo)
{
    return !cn.escalar(QStringLiteral("SELECT 1 FROM dividendos WHERE %1 "
                                      "AND id_hipodromo = ? LIMIT 1")
                           .arg(kNombreExacto),
                       {ch, ch, idHipodromo})
                .esNulo();
}

bool crearEnHipodromo(odbc::Conexion &cn, const ReglasDividendo &r)
{
    // These three must stay in the order of the first columns of the INSERT; the rule values
    // follow them.
    odbc::Parametros p{r.ch, r.id_hipodromo, r.cupo};
    const odbc::Parametros v = valores(r);
    p.insert(p.end(), v.begin(), v.end());
    QStringList marcas;
    for (size_t i = 0; i < p.size(); ++i)
        marcas << QStringLiteral("?");
    try {
        cn.ejecutar(QStringLiteral("INSERT INTO dividendos (ch, id_hipodromo, cupo, %1) "
                                   "VALUES (%2)")
                        .arg(lista(columnasReglas(), {}), marcas.join(QStringLiteral(", "))),
                    p);
    } catch (const odbc::ErrorBD &e) {
        // A duplicate key means that the set already exists and is reported as false; other
        // database errors go on to the caller.
        if (!e.esDuplicado())
            throw;
        return false;
    }
    return true;
}

qint64 modificarEnHipodromo(odbc::Conexion &cn, const ReglasDividendo &r)
{
    // The quota goes between the rules and the WHERE values, as in the statement. The ordering and
    // the limit pick the same row that leerDeHipodromo() reads when there are several.
    odbc::Parametros p = valores(r);
    p.emplace_back(r.cupo);
    p.emplace_back(r.ch);
    p.emplace_back(r.ch);
    p.emplace_back(r.id_hipodromo);
    return cn.ejecutar(QStringLiteral("UPDATE dividendos SET %1, cupo = ? WHERE %2 "
                                      "AND id_hipodromo = ? ORDER BY id_dividendo LIMIT 1")
                           .arg(asignaciones(columnasReglas(), {}, {}), kNombreExacto),
                       p);
}

QStringList nombresHipodromos(odbc::Conexion &cn)
{
    QStringList l;
    const odbc::Resultado r = cn.consultar(
        QStringLiteral("SELECT hipodromo FROM hipodromos ORDER BY id_hipodromo"));
    for (const auto &f : r.filas)
        l << f[0].aTexto();
    return l;
}

std::optional<QString> nombreHipodromo(odbc::Conexion &cn, qint64 id)
{
    const Valor v = cn.escalar(
        QStringLiteral("SELECT hipodromo FROM hipodromos WHERE id_hipodromo = ?"), {id});
    if (v.esNulo())
        return std::nullopt;
    return v.aTexto();
}

std::optional<qint64> idHipodromo(odbc::Conexion &cn, const QString &nombre)
{
    // The binary comparison tells upper from lower case, but it still ignores trailing spaces in
    // MySQL; the length test rules those out.
    const Valor v = cn.escalar(
        QStringLiteral("SELECT id_hipodromo FROM hipodromos WHERE hipodromo = ? "
                       "AND hipodromo COLLATE utf8mb4_bin = ? "
                       "AND CHAR_LENGTH(hipodromo) = CHAR_LENGTH(?) "
                       "ORDER BY id_hipodromo LIMIT 1"),
        {nombre, nombre, nombre});
    if (v.esNulo())
        return std::nullopt;
    return v.aEntero();
}

std::optional<Destino> destinoEnHipodromo(odbc::Conexion &cn, const QString &grupo,
                                          const QString &hipodromo)
{
    // One query gives the racecourse id, the centre's ch and whether a rule set joins them. No row
    // comes back when either the centre or the racecourse is unknown.
    const odbc::Resultado res = cn.consultar(
        QStringLiteral("SELECT h.id_hipodromo, g.ch, EXISTS (SELECT 1 FROM dividendos d "
                       "WHERE d.ch = g.ch AND d.ch COLLATE utf8mb4_bin = g.ch "
                       "AND d.id_hipodromo = h.id_hipodromo) "
                       "FROM hipodromos h JOIN grupos g ON g.grupo = ? "
                       "WHERE h.hipodromo = ? AND h.hipodromo COLLATE utf8mb4_bin = ? "
                       "AND CHAR_LENGTH(h.hipodromo) = CHAR_LENGTH(?) "
                       "ORDER BY h.id_hipodromo LIMIT 1"),
        {grupo, hipodromo, hipodromo, hipodromo});
    if (res.filas.empty())
        return std::nullopt;
    const auto &f = res.filas[0];
    return Destino{grupo, f[1].aTexto(), int(f[0].aEntero()), f[2].aEntero() != 0};
}

// Saves to a destination looked up earlier, so it first checks that the lookup still holds. The
// set is taken by value because its name and racecourse are overwritten with the destination's.
Guardado guardarEnHipodromo(odbc::Conexion &cn, const Destino &destino, ReglasDividendo r,
                            CopiaCentro copia)
{
    return odbc::enTransaccion(cn, [&] {
        // Locks the centre's row, so its ch cannot change between this check and the writes below.
        const Valor ch = cn.escalar(
            QStringLiteral("SELECT ch FROM grupos WHERE grupo = ? FOR UPDATE"), {destino.grupo});
        if (ch.esNulo())
            return Guardado::SinCentro;
        if (ch.aTexto() != destino.ch)
            return Guardado::Cambiado;
        r.ch = destino.ch;
        r.id_hipodromo = destino.idHipodromo;
        // A new set goes to dividendos only: the centre's rules and quotas stay as they were. A
        // duplicate here means that the set was created after the lookup.
        if (!destino.existe)
            return crearEnHipodromo(cn, r) ? Guardado::Hecho : Guardado::Cambiado;
        // Runs before the centre is touched, so when no row is updated the function leaves without
        // having written to grupos.
        if (modificarEnHipodromo(cn, r) == 0)
            return Guardado::Cambiado;
        // The centre is matched by grupo, so others sharing its ch keep their rules, unlike in
        // guardarEnCentro().
        odbc::Parametros p = valores(r);
        p.emplace_back(destino.grupo);
        cn.ejecutar(QStringLiteral("UPDATE grupos SET %1 WHERE grupo = ?")
                        .arg(asignaciones(columnasReglas(), {}, {})),
                    p);
        if (copia == CopiaCentro::ReglasYCupo) {
            QStringList cupos;
            odbc::Parametros c;
            for (int i = 1; i <= 16; ++i) {
                cupos << QStringLiteral("cab%1 = ?").arg(i);
                c.emplace_back(r.cupo);
            }
            c.emplace_back(destino.grupo);
            cn.ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores SET %1 WHERE ch = ?")
                            .arg(cupos.join(QStringLiteral(", "))),
                        c);
        }
        return Guardado::Hecho;
    });
}

// Returns how many rule sets the racecourse has, not how many centres changed. With none it
// returns 0, writes nothing and leaves *ultimo untouched.
int copiarDeHipodromo(odbc::Conexion &cn, int idHipodromo, Copia copia,
                      ReglasDividendo *ultimo)
{
    return odbc::enTransaccion(cn, [&] {
        const int conjuntos = int(cn.escalar(QStringLiteral("SELECT COUNT(*) FROM dividendos "
                                                            "WHERE id_hipodromo = ?"),
                                             {idHipodromo})
                                      .aEntero());
        if (conjuntos == 0)
            return 0;
        QStringList columnas = columnasReglas();
        // veces_mc travels only with the quotas; condicionado is not copied in either case.
        if (copia == Copia::ReglasYCupos)
            columnas << QStringLiteral("veces_mc");
        // Every centre whose name has a rule set for the racecourse, in one statement.
        cn.ejecutar(QStringLiteral("UPDATE grupos g JOIN dividendos d ON d.ch = g.ch SET %1 "
                                   "WHERE d.id_hipodromo = ?")
                        .arg(asignaciones(columnas, QStringLiteral("g"), QStringLiteral("d"))),
                    {idHipodromo});
        if (copia == Copia::ReglasYCupos) {
            QStringList cupos;
            for (int i = 1; i <= 16; ++i)
                cupos << QStringLiteral("v.cab%1 = d.cupo").arg(i);
            // A rule set saved without a quota holds 0: the centre keeps its quotas, as a
            // restore of the quotas does.
            cn.ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores v "
                                       "JOIN grupos g ON g.grupo = v.ch "
                                       "JOIN dividendos d ON d.ch = g.ch SET %1 "
                                       "WHERE d.id_hipodromo = ? AND d.cupo > 0")
                            .arg(cupos.join(QStringLiteral(", "))),
                        {idHipodromo});
            // There is no WHERE, so the racecourse is set in each row of configuracion.
            cn.ejecutar(QStringLiteral("UPDATE configuracion SET id_hipodromo = ?"),
                        {idHipodromo});
        }
        if (ultimo) {
            // The set with the highest id. The count above was not zero, which is what lets the
            // first row be used without a check. Here ch and cupo come first, so the rules start
            // at field 2.
            const odbc::Resultado res = cn.consultar(
                QStringLiteral("SELECT ch, cupo, %1 FROM dividendos WHERE id_hipodromo = ? "
                               "ORDER BY id_dividendo DESC LIMIT 1")
                    .arg(seleccion({})),
                {idHipodromo});
            *ultimo = leer(res.filas[0], 2);
            ultimo->ch = res.filas[0][0].aTexto();
            ultimo->id_hipodromo = idHipodromo;
            ultimo->cupo = Lector(res.filas[0], 1).numero();
        }
        return conjuntos;
    });
}

} // namespace dividendos
