#include "reglas_dividendo.h"

namespace dividendos {

namespace {

using odbc::Valor;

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
    return columnasReglas() + QStringList{QStringLiteral("condicionado"),
                                          QStringLiteral("veces_mc")};
}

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
    Lector(const std::vector<Valor> &fila, size_t desde) : m_fila(fila), m_i(desde) {}

    Decimal numero()
    {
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
        if (!d.esEntero())
            fallo();
        return int(d.parteEntera());
    }

private:
    const Valor &siguiente()
    {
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

} // namespace

bool ReglasDividendo::valoresEnUso() const
{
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

QString seleccion(const QString &alias)
{
    return lista(columnasLeidas(), alias);
}

int camposSeleccion()
{
    return int(columnasLeidas().size());
}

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
    ReglasDividendo r = leer(res.filas[0], 1);
    r.ch = res.filas[0][0].aTexto();
    return r;
}

std::optional<ReglasDividendo> leerDeHipodromo(odbc::Conexion &cn, const QString &ch,
                                                int idHipodromo)
{
    const odbc::Resultado res = cn.consultar(
        QStringLiteral("SELECT cupo, %1 FROM dividendos WHERE ch = ? AND id_hipodromo = ? "
                       "ORDER BY id_dividendo LIMIT 1")
            .arg(seleccion({})),
        {ch, idHipodromo});
    if (res.filas.empty())
        return std::nullopt;
    ReglasDividendo r = leer(res.filas[0], 1);
    r.ch = ch;
    r.id_hipodromo = idHipodromo;
    r.cupo = Lector(res.filas[0], 0).numero();
    return r;
}

qint64 guardarEnCentro(odbc::Conexion &cn, const QString &ch, const ReglasDividendo &r)
{
    odbc::Parametros p = valores(r);
    p.emplace_back(ch);
    return cn.ejecutar(QStringLiteral("UPDATE grupos SET %1 WHERE ch = ?")
                           .arg(asignaciones(columnasReglas(), {}, {})),
                       p);
}

bool existeEnHipodromo(odbc::Conexion &cn, const QString &ch, int idHipodromo)
{
    return !cn.escalar(QStringLiteral("SELECT 1 FROM dividendos WHERE ch = ? "
                                      "AND id_hipodromo = ? LIMIT 1"),
                       {ch, idHipodromo})
                .esNulo();
}

void crearEnHipodromo(odbc::Conexion &cn, const ReglasDividendo &r)
{
    odbc::Parametros p{r.ch, r.id_hipodromo, r.cupo};
    const odbc::Parametros v = valores(r);
    p.insert(p.end(), v.begin(), v.end());
    QStringList marcas;
    for (size_t i = 0; i < p.size(); ++i)
        marcas << QStringLiteral("?");
    cn.ejecutar(QStringLiteral("INSERT INTO dividendos (ch, id_hipodromo, cupo, %1) "
                               "VALUES (%2)")
                    .arg(lista(columnasReglas(), {}), marcas.join(QStringLiteral(", "))),
                p);
}

qint64 modificarEnHipodromo(odbc::Conexion &cn, const ReglasDividendo &r)
{
    odbc::Parametros p = valores(r);
    p.emplace_back(r.cupo);
    p.emplace_back(r.ch);
    p.emplace_back(r.id_hipodromo);
    return cn.ejecutar(QStringLiteral("UPDATE dividendos SET %1, cupo = ? WHERE ch = ? "
                                      "AND id_hipodromo = ? ORDER BY id_dividendo LIMIT 1")
                           .arg(asignaciones(columnasReglas(), {}, {})),
                       p);
}

int copiarDeHipodromo(odbc::Conexion &cn, int idHipodromo, Copia copia)
{
    return odbc::enTransaccion(cn, [&] {
        const int conjuntos = int(cn.escalar(QStringLiteral("SELECT COUNT(*) FROM dividendos "
                                                            "WHERE id_hipodromo = ?"),
                                             {idHipodromo})
                                      .aEntero());
        if (conjuntos == 0)
            return 0;
        QStringList columnas = columnasReglas();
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
            cn.ejecutar(QStringLiteral("UPDATE venta_cupo_ganadores v "
                                       "JOIN grupos g ON g.grupo = v.ch "
                                       "JOIN dividendos d ON d.ch = g.ch SET %1 "
                                       "WHERE d.id_hipodromo = ?")
                            .arg(cupos.join(QStringLiteral(", "))),
                        {idHipodromo});
            cn.ejecutar(QStringLiteral("UPDATE configuracion SET id_hipodromo = ?"),
                        {idHipodromo});
        }
        return conjuntos;
    });
}

} // namespace dividendos
