#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"

#include "core/sesion.h"

using odbc::ErrorBD;
using odbc::Valor;

namespace {

constexpr int kCuentaDistinta = 1136; // "Column count doesn't match value count"

const QDate kDia(2026, 3, 14);
const QTime kHora(10, 15, 30);
const Valor kNulo;

// A table written by position: its columns in table order, where a position the program
// leaves open lists the columns it may be ("a|b|c"; "*" is a column never named), and the
// values its writers send, one per column.
struct Posicional
{
    const char *tabla;
    QStringList columnas;
    odbc::Parametros valores;
};

QStringList repetir(const QString &alternativas, int veces)
{
    QStringList l;
    for (int i = 0; i < veces; ++i)
        l << alternativas;
    return l;
}

std::vector<Posicional> posicionales()
{
    const QString huecoRemate = QStringLiteral(
        "tabla5|mesa5|pote|pote2|tablacasa|tablacasa2|win|win2|segundolugar|monto_casa|"
        "monto_casa2");
    const QString vaciosUsuario =
        QStringLiteral("mac|ip_pc|hora_ingreso|version|id_usuario|extra");
    return {
        {"ma_principal",
         {"numero", "carrera", "caballo", "ganadores", "ch", "grupo", "hora", "fecha", "estatus",
          "nu_boleto", "cobrado", "fecha_cobro", "id_cliente", "llave", "llave2", "llave3",
          "llave4", "llave5", "llave6"},
         {kNulo, 3, 5, Decimal(2), "taq1", "CH1", kHora, kDia, 0, "0", Decimal(0), kNulo, 0, "0",
          "0", "0", "0", "0", "0"}},
        {"ventas_ganadores",
         {"id", "numero", "carrera", "caballo", "ganadores", "ch", "grupo", "hora", "fecha",
          "estatus", "nu_boleto", "cobrado", "fecha_cobro", "id_cliente"},
         {kNulo, 7, 3, 5, Decimal(2), "taq1", "CH1", kHora, kDia, 2, "103147", Decimal(30), kDia,
          0}},
        {"bitacora",
         {"id", "numero", "carrera", "caballo", "ganadores", "taquilla", "grupo", "hora", "fecha",
          "estatus", "nu_boleto", "cobrado", "motivo", "usuario", "tipo_motivo"},
         {kNulo, 7, 3, 5, Decimal(2), "taq1", "CH1", kHora, kDia, 5, "103147", Decimal(0),
          "error de tecla", "ger1", "ANULADO"}},
        {"tablafija",
         {"numero", "carrera", "caballo", "tablas", "monto", "ch", "grupo", "hora", "fecha",
          "estatus", "nu_boleto", "cobrado", "fecha_cobro", "cliente"},
         {kNulo, 3, 5, 2, Decimal(20), "taq1", "CH1", kHora, kDia, 0, "", Decimal(0), kNulo,
          "Pedro"}},
        {"bitacora_tf",
         {"id", "numero", "carrera", "caballo", "tablas", "monto", "taquilla", "grupo", "hora",
          "fecha", "estatus", "nu_boleto", "cobrado", "motivo", "usuario", "tipo_motivo"},
         {kNulo, 4, 3, 5, 2, Decimal(20), "taq1", "CH1", kHora, kDia, 5, "203144", Decimal(0),
          "cliente se fue", "ger1", "ANULADO"}},
        {"macuares",
         {"numero", "v1", "v2", "v3", "v4", "v5", "v6", "v7", "monto", "fecha", "taquilla",
          "grupo", "boleto", "veces", "estatus", "nombre", "combinacion", "fecha_cobro",
          "cobrado", "confirmacion", "hora"},
         {kNulo, 1, 2, 3, 4, 5, 6, 7, Decimal(5), kDia, "taq1", "CH1", "0", 100, 0, "Juan",
          qint64(1234567), kNulo, Decimal(0), 0, kHora}},
        {"combinaciones_general",
         {"id", "combinacion", "estatus", "cupo", "fecha"},
         {kNulo, qint64(1234567), 0, Decimal(500), kDia}},
        {"jugadas_clientes",
         {"id_jugadas", "monto", "monto_tipo", "tipo_operacion", "fecha", "hora", "observacion",
          "id_cliente", "grupo", "id_banco", "nu_operacion", "id_usuario", "ip_pc", "mac"},
         {kNulo, Decimal(-20), "2 Ganadores", 8, kDia, kHora, "", 4, "CH1", 0, 0, 1,
          "190.1.2.3", "00-11-22-33-44-55"}},
        {"descargas",
         {"id", "fecha", "carrera", "caballo", "ganadores", "cobrado", "grupo", "hora"},
         {kNulo, kDia, 3, 5, Decimal(10), Decimal(0), "CH1", kHora}},
        {"condicionados",
         {"id_condicionado", "grupo", "fecha", "carrera", "caballo", "montocond"},
         {kNulo, "CH1", kDia, 3, 5, Decimal::desdeTexto(QStringLiteral("4.5")).value()}},
        {"ventas_auditoria",
         QStringList{"id", "numero", "carrera", "caballo", "monto", "tablas", "puesto",
                     "taquilla", "grupo", "hora", "fecha", "estatus", "nu_boleto", "cobrado",
                     "fecha_cobro", "id_juego", "id_moneda", "*", "*", "*"},
         {kNulo, 7, 3, 5, Decimal(2), 0, 0, "taq1", "CH1", kHora, kDia, 0, "103147", Decimal(0),
          kNulo, 0, 0, kHora, 0, 0}},
        {"carreras_remate",
         QStringList{"id_carrera", "fecha", "carrera", "nu_caballo", "caballo", "tabla1",
                     "mesa1", "tabla2", "mesa2", "tabla3", "mesa3", "tabla4", "mesa4"}
             + repetir(huecoRemate, 7) + QStringList{"retirado", "ch"}
             + repetir(huecoRemate, 2) + QStringList{"porcentaje"} + repetir(huecoRemate, 2)
             + repetir(QStringLiteral("invalidado|invalidado2|*"), 4),
         // The five-tanda board sends an empty text as the 24th value, the others 0.
         {kNulo, kDia, 3, 5, "Relámpago", 0, "", 0, "", 0, "", 0, "", 0, 0, 0, 0, 0, 0, 0, 0,
          "CH1", 0, "", Decimal(10), 0, 0, 0, 0, 0, 0}},
        {"usuarios",
         QStringList{"usuario", "clave", "estatus", "grupo", "nombre", "nivel"}
             + repetir(vaciosUsuario, 2) + QStringList{"fecha_ingreso"}
             + repetir(vaciosUsuario, 4),
         // The empty texts the users screen gives a time and the generated key are NULL.
         {"taq1", "1234", "Activo", "CH1", "Taquilla 1", "Taquilla", "", "", kDia, kNulo, "",
          "", kNulo}},
    };
}

QString insercion(const QString &tabla, size_t valores)
{
    return QStringLiteral("INSERT INTO %1 VALUES (%2)")
        .arg(tabla, QStringList(qsizetype(valores), QStringLiteral("?")).join(u','));
}

} // namespace

class Esquema : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
    }
};

TEST_F(Esquema, PositionalInsertsTakeOneValuePerColumnInTableOrder)
{
    for (const Posicional &p : posicionales()) {
        const QString tabla = QString::fromLatin1(p.tabla);
        SCOPED_TRACE(p.tabla);
        ASSERT_EQ(p.columnas.size(), qsizetype(p.valores.size()));

        // An invisible column takes no value of an insert without a column list.
        QStringList reales;
        for (const auto &fila :
             cn->consultar(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                          "WHERE table_schema = DATABASE() AND table_name = ? "
                                          "AND extra NOT LIKE '%INVISIBLE%' "
                                          "ORDER BY ordinal_position"),
                           {tabla})
                 .filas)
            reales << fila.front().aTexto(); // an invisible column takes no value there
        ASSERT_EQ(reales.size(), p.columnas.size());
        for (qsizetype i = 0; i < reales.size(); ++i) {
            const QStringList posibles = p.columnas.at(i).split(u'|');
            EXPECT_TRUE(posibles.contains(reales.at(i)) || posibles.contains(QStringLiteral("*")))
                << "position " << i + 1 << " holds " << reales.at(i).toStdString();
        }

        EXPECT_NO_THROW(cn->ejecutar(insercion(tabla, p.valores.size()), p.valores));
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).aEntero(), 1);

        // One value fewer or one more fails as a whole and writes nothing.
        odbc::Parametros menos(p.valores.begin(), p.valores.end() - 1);
        odbc::Parametros mas = p.valores;
        mas.push_back(0);
        for (const odbc::Parametros *v : {&menos, &mas}) {
            try {
                cn->ejecutar(insercion(tabla, v->size()), *v);
                ADD_FAILURE() << v->size() << " values were accepted";
            } catch (const ErrorBD &e) {
                EXPECT_EQ(e.nativo(), kCuentaDistinta) << e.mensaje().toStdString();
            }
        }
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).aEntero(), 1);
    }
}

TEST_F(Esquema, BuildersMakeRowsTheSessionOpenersRead)
{
    Constructores b(cn);
    b.configuracion({.fecha = QDate(2026, 5, 9), .carrera = 2});
    b.subgrupo({.subgrupo = "SG1", .nombre = "Oriente"});
    b.centro({.grupo = "CH1", .subgrupo = "SG1"});
    b.centro({.grupo = "CH2", .ch = "Alfa", .mascara = 1, .otras = {{"bloqueo", 1}}});
    const qint64 idUsuario = b.usuario({.usuario = "taq2", .clave = "clave sin hash"});
    b.hipodromo({.hipodromo = "Valle Sol", .id_hipodromo = 3});
    const auto caballos = b.carrera({.carrera = 2, .id_hipodromo = 3, .caballos = 6,
                                     .retirados = {4}});
    const qint64 n1 = b.boleto({.carrera = 2, .caballo = 3, .ganadores = 5});
    const qint64 n2 = b.boleto({.carrera = 2, .caballo = 1, .nu_boleto = "X1"});

    Sesion &s = Sesion::actual();
    s.Conectar_Servidor();

    s.Abrir_Configuracion();
    ASSERT_EQ(s.rs_configuracion.recordCount(), 1);
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("fecha")].aFecha(), QDate(2026, 5, 9));
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("carrera")].aEntero(), 2);
    EXPECT_EQ(s.rs_configuracion[QStringLiteral("version")].aEntero(), 40004);

    s.Abrir_Subgrupos();
    EXPECT_EQ(s.rs_subgrupos[QStringLiteral("nombre")].aTexto(), QStringLiteral("Oriente"));

    s.Abrir_Grupos(); // ordered by name: "Alfa" first
    ASSERT_EQ(s.rs_grupos.recordCount(), 2);
    EXPECT_EQ(s.rs_grupos[QStringLiteral("grupo")].aTexto(), QStringLiteral("CH2"));
    EXPECT_EQ(s.rs_grupos[QStringLiteral("mascara")].aEntero(), 1);
    EXPECT_EQ(s.rs_grupos[QStringLiteral("bloqueo")].aEntero(), 1);
    EXPECT_EQ(s.rs_grupos[QStringLiteral("subgrupo")].aTexto(), QStringLiteral("N/A"));
    s.rs_grupos.moveNext();
    EXPECT_EQ(s.rs_grupos[QStringLiteral("ch")].aTexto(), QStringLiteral("Centro CH1"));
    EXPECT_EQ(s.rs_grupos[QStringLiteral("subgrupo")].aTexto(), QStringLiteral("SG1"));
    EXPECT_EQ(s.rs_grupos[QStringLiteral("fecha_ingreso")].aFecha(), QDate(2026, 5, 9));

    // Each centre has its quota rows as the centres screen makes them.
    s.Abrir_Consulta(QStringLiteral("SELECT * FROM venta_cupo_ganadores WHERE ch = ?"), {"CH2"});
    ASSERT_EQ(s.rs_consulta.recordCount(), 1);
    EXPECT_EQ(s.rs_consulta[QStringLiteral("cab16")].aDecimal(), Decimal(10000));
    s.Abrir_Consulta(QStringLiteral("SELECT * FROM venta_cupo_tf WHERE ch = ?"), {"CH2"});
    ASSERT_EQ(s.rs_consulta.recordCount(), 1);
    EXPECT_EQ(s.rs_consulta[QStringLiteral("cab14")].aDecimal(), Decimal(2000));
    EXPECT_EQ(s.rs_consulta[QStringLiteral("cab15")].aDecimal(), Decimal(0));
    EXPECT_EQ(s.rs_consulta[QStringLiteral("carrera")].aEntero(), 1);

    // The user belongs to the last centre and keeps the password as given.
    s.Abrir_Usuarios();
    ASSERT_EQ(s.rs_usuarios.recordCount(), 1);
    EXPECT_EQ(s.rs_usuarios[QStringLiteral("id_usuario")].aEntero(), idUsuario);
    EXPECT_EQ(s.rs_usuarios[QStringLiteral("grupo")].aTexto(), QStringLiteral("CH2"));
    EXPECT_EQ(s.rs_usuarios[QStringLiteral("clave")].aTexto(), QStringLiteral("clave sin hash"));
    EXPECT_EQ(s.rs_usuarios[QStringLiteral("nivel")].aTexto(), QStringLiteral("Taquilla"));
    EXPECT_EQ(s.rs_usuarios[QStringLiteral("mac")].aTexto(), QString());

    s.Abrir_Hipodromos();
    EXPECT_EQ(s.rs_hipodromos[QStringLiteral("id_hipodromo")].aEntero(), 3);

    s.Abrir_Carreras();
    ASSERT_EQ(s.rs_carreras.recordCount(), 6);
    for (int i = 0; i < 6; ++i, s.rs_carreras.moveNext()) {
        EXPECT_EQ(s.rs_carreras[QStringLiteral("id_carrera")].aEntero(), caballos.at(size_t(i)));
        EXPECT_EQ(s.rs_carreras[QStringLiteral("nu_caballo")].aEntero(), i + 1);
        EXPECT_EQ(s.rs_carreras[QStringLiteral("fecha")].aFecha(), QDate(2026, 5, 9));
        EXPECT_EQ(s.rs_carreras[QStringLiteral("id_hipodromo")].aEntero(), 3);
        EXPECT_EQ(s.rs_carreras[QStringLiteral("retirado")].aEntero(), i + 1 == 4 ? 1 : 0);
        EXPECT_EQ(s.rs_carreras[QStringLiteral("venta")].aEntero(), 1);
    }

    // Tickets: sold by the last user of its centre on the operating date, with a ticket code
    // made of prefix 1, month, day and numero unless one is given.
    s.Abrir_MaPrincipal();
    ASSERT_EQ(s.rs_ma_principal.recordCount(), 2);
    EXPECT_EQ(s.rs_ma_principal[QStringLiteral("numero")].aEntero(), n1);
    EXPECT_EQ(s.rs_ma_principal[QStringLiteral("nu_boleto")].aTexto(),
              QStringLiteral("10509") + QString::number(n1));
    EXPECT_EQ(s.rs_ma_principal[QStringLiteral("ch")].aTexto(), QStringLiteral("taq2"));
    EXPECT_EQ(s.rs_ma_principal[QStringLiteral("grupo")].aTexto(), QStringLiteral("CH2"));
    EXPECT_EQ(s.rs_ma_principal[QStringLiteral("ganadores")].aDecimal(), Decimal(5));
    EXPECT_EQ(s.rs_ma_principal[QStringLiteral("fecha")].aFecha(), QDate(2026, 5, 9));
    EXPECT_TRUE(s.rs_ma_principal[QStringLiteral("fecha_cobro")].esNulo());
    EXPECT_EQ(s.rs_ma_principal[QStringLiteral("llave")].aTexto(), QStringLiteral("0"));
    s.rs_ma_principal.moveNext();
    EXPECT_EQ(s.rs_ma_principal[QStringLiteral("numero")].aEntero(), n2);
    EXPECT_EQ(s.rs_ma_principal[QStringLiteral("nu_boleto")].aTexto(), QStringLiteral("X1"));
}
