// The race sheet of every board driven through its race frame: each tanda's commission and
// net as the sheet prints them are those the board shows (its pool is the net less the
// tanda's deduction); every sheet button either prepares its sheet or says why it could not,
// also for a session that logged in without the local report database; and a buyer's name
// as long as the board holds is staged and printed whole.
#include "hojas_prueba.h"

#include "plataforma/regional.h"

#include <QComboBox>
#include <QRegularExpression>

namespace {

// The three horses of race 3 at 10 %: tanda 1 sold for 100, 100 and 60, tanda 2 for 60 and
// 35, tanda 3 for 20 each, tanda 4 for 40, tanda 5 for 30; no winner yet. Tanda 1 deducts 10.
class HojaCarreraPrueba : public HojasPrueba
{
protected:
    void SetUp() override
    {
        HojasPrueba::SetUp();
        centro(QStringLiteral("tablaz1"), 10);
        centro(QStringLiteral("tablaz3"), 0);
    }

    // The board with race 3 sold and its race frame open on race 3; `comprador` bought horse
    // 1 in tanda 1.
    subasta::Form_Subasta *abrirConCarrera(const QString &pantalla, int subastas,
                                           const QString &comprador = QStringLiteral("jose"))
    {
        centro(QStringLiteral("subastas"), subastas);
        Sesion::actual().Abrir_Configuracion();
        subasta::Form_Subasta *w = abrir(pantalla);
        if (!w)
            return nullptr;
        cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate WHERE nu_caballo > 3"));
        cn->ejecutar(QStringLiteral(
                         "UPDATE carreras_remate SET porcentaje = 10, "
                         "tabla1 = ELT(nu_caballo, 100, 100, 60), mesa1 = ELT(nu_caballo, ?, "
                         "'ana', 'luis'), tabla2 = ELT(nu_caballo, 60, 35, 0), mesa2 = "
                         "ELT(nu_caballo, 'maria', 'ana', ''), tabla3 = 20, mesa3 = 'pedro', "
                         "tabla4 = IF(nu_caballo = 3, 40, 0), mesa4 = IF(nu_caballo = 3, 'ana', "
                         "''), tabla5 = IF(nu_caballo = 3, 30, 0), mesa5 = IF(nu_caballo = 3, "
                         "'jose', '') WHERE carrera = 3"),
                     {comprador});
        menu(w, "actualizar");
        menu(w, "reporte_menu");
        auto *lista = w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"));
        EXPECT_NE(lista, nullptr);
        if (lista)
            lista->setEditText(QStringLiteral("03"));
        return w;
    }

    // The lines the viewer shows.
    QStringList lineasVisor()
    {
        if (!visor() || !visor()->crViewer()->documento())
            return {};
        return visor()->crViewer()->documento()->lineas();
    }
};

struct Caso
{
    const char *nombre;
    const char *pantalla;
    int subastas;
    const char *boton;
    int redondear;
    int reporte;
    QStringList lineas; // the sheet's lines of the tandas
    int ganador = 0;    // the race's result, 0 for none
};

void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

class CadaHoja : public HojaCarreraPrueba, public ::testing::WithParamInterface<Caso>
{};

// A tanda's line in the sheet's money: the system's currency, or `moneda` before the figures.
QString tanda(const char *nombre, const char *comision, const char *neto,
              const char *descuento = nullptr, const char *moneda = "Bs ")
{
    const QString m = QLatin1String(moneda);
    QString t = QStringLiteral("%1: comisión %4%2, neto %4%3")
                    .arg(QLatin1String(nombre), QLatin1String(comision), QLatin1String(neto), m);
    if (descuento)
        t += QStringLiteral(", descuento %2%1").arg(QLatin1String(descuento), m);
    return t;
}

const QStringList TresTandas{tanda("Tanda 1", "26,00", "234,00", "10,00"),
                             tanda("Tanda 2", "9,50", "85,50", "0,00"),
                             tanda("Tanda 3", "6,00", "54,00", "0,00")};
const QStringList TresRedondeadas{tanda("Tanda 1", "26,00", "234,00", "10,00"),
                                  tanda("Tanda 2", "10,00", "85,00", "0,00"),
                                  tanda("Tanda 3", "6,00", "54,00", "0,00")};
const QString Tanda4 = tanda("Tanda 4", "4,00", "36,00", "0,00");
// The three-tanda small table's tanda 4 takes tablaz1, as its settlement does.
const QString Tanda4TresTandas = tanda("Tanda 4", "4,00", "36,00", "10,00");
const QString Tanda5 = tanda("Tanda 5", "3,00", "27,00");

const Caso Casos[] = {
    {"TresTandasGrande", "Form_Subasta_3T", 3, "boton_Impresion", 0, 3, TresTandas},
    {"TresTandasGrandeRedondeada", "Form_Subasta_3T", 3, "boton_Impresion", 1, 3,
     TresRedondeadas},
    // Once the race has its result the board shows its settlement's pools, never rounded, and
    // the sheet prints them so, as the house amount it stores takes them.
    {"TresTandasGrandeRedondeadaConResultado", "Form_Subasta_3T", 3, "boton_Impresion", 1, 3,
     TresTandas, 1},
    {"TresTandasAmbas", "Form_Subasta_3T", 3, "Command12", 0, 35,
     TresTandas + QStringList{Tanda4TresTandas, Tanda5}},
    // The sheet of both tables settles the race: with rounding on its figures are the
    // settlement's, never rounded, which the board shows once the race has its result.
    {"TresTandasAmbasRedondeada", "Form_Subasta_3T", 3, "Command12", 1, 35,
     TresTandas + QStringList{Tanda4TresTandas, Tanda5}, 1},
    {"CuatroTandas", "Form_Subasta_4T", 4, "boton_Impresion", 0, 8,
     TresTandas + QStringList{Tanda4}},
    {"CincoTandas", "Form_Subasta_5T", 5, "boton_Impresion", 0, 23,
     TresTandas + QStringList{Tanda4, Tanda5}},
    {"Ochocientos", "Form_Subasta_2T_800", 2, "boton_Impresion", 0, 9,
     {tanda("Tabla grande 1", "26,00", "234,00", "10,00"),
      tanda("Tabla grande 2", "9,50", "85,50", "0,00"),
      tanda("Tablita 1", "6,00", "54,00", "0,00"), tanda("Tablita 2", "4,00", "36,00", "0,00")}},
    // The international board's sheet keeps the money format of the board's total, whatever
    // the centre's.
    {"Internacional", "Form_SubastaINT_2T", 10, "boton_Impresion", 0, 9,
     {tanda("Tabla grande 1", "26,00", "234,00", "10,00", "$"),
      tanda("Tabla grande 2", "9,50", "85,50", "0,00", "$"),
      tanda("Tablita 1", "6,00", "54,00", "0,00", "$"),
      tanda("Tablita 2", "4,00", "36,00", "0,00", "$")}},
};

} // namespace

// The sheet prints each tanda's commission and net; on the tandas the board shows, the net less
// the deduction is the board's pool.
TEST_P(CadaHoja, ComisionYNetoDelTablero)
{
    const Caso &c = GetParam();
    centro(QStringLiteral("redondear"), c.redondear);
    subasta::Form_Subasta *w = abrirConCarrera(QString::fromLatin1(c.pantalla), c.subastas);
    ASSERT_NE(w, nullptr);
    if (c.ganador) {
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win = ? WHERE carrera = 3"),
                     {c.ganador});
        menu(w, "actualizar");
    }
    QStringList pozos;
    for (int k = 1; auto *t = w->findChild<TextBox *>(QStringLiteral("text_total_t%1").arg(k));
         ++k)
        pozos << t->text();
    pulsar(w, QString::fromLatin1(c.boton));
    EXPECT_TRUE(guion->cajas().empty()) << guion->cajas().front().texto.toStdString();
    EXPECT_EQ(visores::Reporte_numero, c.reporte);
    const QStringList lineas = lineasVisor();
    for (const QString &l : c.lineas)
        EXPECT_TRUE(lineas.contains(l)) << l.toStdString() << "\n"
                                        << lineas.join(u'\n').toStdString();
    static const QRegularExpression cifras(
        QStringLiteral("neto (?:Bs |\\$)([0-9.,]+), descuento (?:Bs |\\$)([0-9.,]+)$"));
    for (int k = 0; k < pozos.size() && k < c.lineas.size(); ++k) {
        const QRegularExpressionMatch m = cifras.match(c.lineas[k]);
        if (!m.hasMatch())
            continue;
        const Decimal neto = regional::leerMonto(m.captured(1)).value_or(Decimal(-1));
        const Decimal descuento = regional::leerMonto(m.captured(2)).value_or(Decimal(-1));
        EXPECT_EQ(pozos[k], regional::texto(neto - descuento)) << "tanda " << k + 1;
    }
}

// Horse 1 won, bought by a player; horse 2 was withdrawn on the race card after its row was
// made, its sales cleared as the board clears them. The sheet names the winning horse as the
// winner, never as the house's; the three-tanda sheets print "RETIRADO" as its buyers.
TEST_P(CadaHoja, GanadorDeUnJugadorYCaballoRetirado)
{
    const Caso &c = GetParam();
    subasta::Form_Subasta *w = abrirConCarrera(QString::fromLatin1(c.pantalla), c.subastas);
    ASSERT_NE(w, nullptr);
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win = 1 WHERE carrera = 3"));
    cn->ejecutar(QStringLiteral(
        "UPDATE carreras_remate SET tabla1 = 0, tabla2 = 0, tabla3 = 0, tabla4 = 0, tabla5 = 0, "
        "mesa1 = '', mesa2 = '', mesa3 = '', mesa4 = '', mesa5 = '' "
        "WHERE carrera = 3 AND nu_caballo = 2"));
    cn->ejecutar(
        QStringLiteral("UPDATE carreras SET retirado = 1 WHERE carrera = 3 AND nu_caballo = 2"));
    // The three-tanda sheets read the race card; the others stop at a runner without a price
    // unless its own row says withdrawn.
    const bool tresTandas = QLatin1String(c.pantalla) == QLatin1String("Form_Subasta_3T");
    if (!tresTandas)
        cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET retirado = 1 "
                                    "WHERE carrera = 3 AND nu_caballo = 2"));
    pulsar(w, QString::fromLatin1(c.boton));
    const QString texto = lineasVisor().join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Caballo ganador: 1"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Caballo de la casa")));
    if (tresTandas)
        EXPECT_TRUE(texto.contains(QStringLiteral("RETIRADO"))) << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Tableros, CadaHoja, ::testing::ValuesIn(Casos),
                         [](const ::testing::TestParamInfo<Caso> &i) {
                             return std::string(i.param.nombre);
                         });

namespace {

struct Boton
{
    const char *nombre;
    const char *pantalla;
    int subastas;
    const char *marco; // the menu entry that shows the button's frame
    const char *boton;
    int reporte;       // the report it shows
    int otro;          // a report of the other kind, open in the viewer before
    const char *noSePreparo; // what a session without the local database is told
    const char *rechazada;   // what it is told when the local table refuses the rows
};

void PrintTo(const Boton &b, std::ostream *os)
{
    *os << b.nombre;
}

const char *const CarreraSinBase = "No se pudo conectar con la base de datos local de reportes: "
                                   "la hoja de la carrera no se preparó.";
const char *const DiaSinBase = "No se pudo conectar con la base de datos local de reportes: la "
                               "hoja del día no se preparó.";
const char *const NadaGuardado = "La base de datos local de reportes no aceptó la hoja de la "
                                 "carrera: no se liquidó ni se preparó nada.";
const char *const Liquidada = "La carrera quedó liquidada, pero su hoja no se pudo preparar en "
                              "la base de datos local de reportes.";

const Boton Botones[] = {
    {"TresTandasGrande", "Form_Subasta_3T", 3, "reporte_menu", "boton_Impresion", 3, 4,
     CarreraSinBase, NadaGuardado},
    {"TresTandasAmbas", "Form_Subasta_3T", 3, "reporte_menu", "Command12", 35, 4,
     CarreraSinBase, NadaGuardado},
    {"TresTandasDia", "Form_Subasta_3T", 3, "rpt_dia", "boton_ImpresionFinal", 10, 3,
     DiaSinBase, nullptr},
    {"CuatroTandas", "Form_Subasta_4T", 4, "reporte_menu", "boton_Impresion", 8, 4,
     CarreraSinBase, Liquidada},
    {"CuatroTandasDia", "Form_Subasta_4T", 4, "rpt_dia", "Command3", 4, 8, DiaSinBase, nullptr},
    {"CincoTandas", "Form_Subasta_5T", 5, "reporte_menu", "boton_Impresion", 23, 4,
     CarreraSinBase, Liquidada},
    {"CincoTandasDia", "Form_Subasta_5T", 5, "rpt_dia", "Command3", 4, 23, DiaSinBase, nullptr},
    {"Ochocientos", "Form_Subasta_2T_800", 2, "reporte_menu", "boton_Impresion", 9, 4,
     CarreraSinBase, Liquidada},
    {"OchocientosDia", "Form_Subasta_2T_800", 2, "rpt_dia", "Command3", 10, 9, DiaSinBase,
     nullptr},
    {"Internacional", "Form_SubastaINT_2T", 10, "reporte_menu", "boton_Impresion", 9, 4,
     CarreraSinBase,
     "La carrera quedó liquidada, pero su hoja no se pudo preparar en la base de datos local. "
     "Vuelva a intentarlo."},
};

class CadaBoton : public HojaCarreraPrueba, public ::testing::WithParamInterface<Boton>
{
protected:
    QString tituloDe(int reporte)
    {
        for (const visores::EntradaReporte &e : visores::tablaRPT_Diario_WIN()) {
            if (e.numero == reporte)
                return e.caption;
        }
        return {};
    }

    QString tituloVisor()
    {
        return visor() && visor()->isVisible() ? visor()->windowTitle() : QString();
    }
};

} // namespace

// A session that logged in without the local report database: the button connects it and
// shows its own sheet, also over a viewer still open with another report; when the database
// cannot be reached, or its table refuses the rows, the button says so and shows nothing.
TEST_P(CadaBoton, PreparaSuHojaODiceQueNo)
{
    const Boton &b = GetParam();
    subasta::Form_Subasta *w = abrirConCarrera(QString::fromLatin1(b.pantalla), b.subastas);
    ASSERT_NE(w, nullptr);
    menu(w, b.marco);
    EXPECT_FALSE(Sesion::actual().Conexion_BDLocal);

    // The database cannot be reached.
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"),
                               QStringLiteral("sin_base_de_reportes"));
    pulsar(w, QString::fromLatin1(b.boton));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, QString::fromUtf8(b.noSePreparo));
    EXPECT_EQ(guion->cajas()[0].icono, dialogos::Icono::Critico);
    EXPECT_EQ(visores::Reporte_numero, 0);
    EXPECT_EQ(pantallas::existente(QStringLiteral("RPT_Diario_WIN")), nullptr);

    // It can: connected, the sheet shown.
    guion->limpiar();
    Ajustes::instancia().fijar(QStringLiteral("local/basedatos"), basedatos);
    pulsar(w, QString::fromLatin1(b.boton));
    EXPECT_TRUE(guion->cajas().empty()) << guion->cajas().front().texto.toStdString();
    EXPECT_TRUE(Sesion::actual().Conexion_BDLocal);
    EXPECT_EQ(visores::Reporte_numero, b.reporte);
    EXPECT_EQ(tituloVisor(), tituloDe(b.reporte));

    // Over the viewer showing another report.
    pantallas::descargar(QStringLiteral("RPT_Diario_WIN"));
    visores::Reporte_numero = qint16(b.otro);
    pantallas::mostrar(QStringLiteral("RPT_Diario_WIN"));
    ASSERT_EQ(tituloVisor(), tituloDe(b.otro));
    guion->limpiar();
    pulsar(w, QString::fromLatin1(b.boton));
    EXPECT_EQ(visores::Reporte_numero, b.reporte);
    EXPECT_EQ(tituloVisor(), tituloDe(b.reporte));
    ASSERT_NE(tituloDe(b.reporte), tituloDe(b.otro));

    if (!b.rechazada)
        return;
    // The local table refuses the rows.
    pantallas::descargar(QStringLiteral("RPT_Diario_WIN"));
    visores::Reporte_numero = 0;
    guion->limpiar();
    administrador()->ejecutar(
        QStringLiteral("ALTER TABLE rpt_diarioremate DROP COLUMN caballocasa"));
    pulsar(w, QString::fromLatin1(b.boton));
    ASSERT_EQ(guion->cajas().size(), 1u);
    EXPECT_EQ(guion->cajas()[0].texto, QString::fromUtf8(b.rechazada));
    EXPECT_EQ(visores::Reporte_numero, 0);
    EXPECT_EQ(pantallas::existente(QStringLiteral("RPT_Diario_WIN")), nullptr);
}

// A buyer's name as long as the board holds (45 characters), wider than the sheet's column:
// every sheet button prepares its sheet and shows it, the name whole on the lines it takes.
TEST_P(CadaBoton, UnCompradorLargoCabeEnLaHoja)
{
    const Boton &b = GetParam();
    const QString comprador = QStringLiteral("Esteban Quintero Larrazabal de la Santisima T");
    ASSERT_EQ(comprador.size(), 45);
    subasta::Form_Subasta *w =
        abrirConCarrera(QString::fromLatin1(b.pantalla), b.subastas, comprador);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(cn->escalar(QStringLiteral("SELECT mesa1 FROM carreras_remate WHERE carrera = 3 "
                                         "AND nu_caballo = 1"))
                  .aTexto(),
              comprador);
    menu(w, b.marco);
    guion->limpiar();
    pulsar(w, QString::fromLatin1(b.boton));
    EXPECT_TRUE(guion->cajas().empty()) << guion->cajas().front().texto.toStdString();
    EXPECT_EQ(visores::Reporte_numero, b.reporte);
    EXPECT_EQ(tituloVisor(), tituloDe(b.reporte));
    if (QLatin1String(b.marco) == QLatin1String("reporte_menu")) {
        EXPECT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(mesa1 ORDER BY numero) "
                                             "FROM rpt_diarioremate"))
                      .aTexto(),
                  comprador + QStringLiteral(",ana,luis"));
        const reportes::Documento *doc = visor() ? visor()->crViewer()->documento() : nullptr;
        ASSERT_NE(doc, nullptr);
        const auto sinBlancos = [](QString t) {
            return t.remove(QRegularExpression(QStringLiteral("\\s")));
        };
        QStringList celdas;
        for (const auto &e : doc->paginas.front().elementos)
            celdas << sinBlancos(e.texto);
        EXPECT_TRUE(celdas.contains(sinBlancos(comprador)));
    }
}

INSTANTIATE_TEST_SUITE_P(Tableros, CadaBoton, ::testing::ValuesIn(Botones),
                         [](const ::testing::TestParamInfo<Boton> &i) {
                             return std::string(i.param.nombre);
                         });
