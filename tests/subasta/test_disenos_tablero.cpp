// The board designs: what makes each variant's board its own, and the main menu opening each
// board by the centre's kind of auction and screen size.
#include "tablero_prueba.h"

#include "subasta/diseno_tablero.h"

#include <QFrame>

using subasta::DisenoTablero;
using subasta::Form_Subasta;

namespace {

// The tanda columns of each table of a design (0: a covered column).
std::vector<std::vector<int>> columnas(const DisenoTablero &d)
{
    std::vector<std::vector<int>> c;
    for (const subasta::TablaTablero &t : d.tablas) {
        c.emplace_back();
        for (const subasta::TandaTabla &tanda : t.tandas)
            c.back().push_back(tanda.columna);
    }
    return c;
}

// The fonts a design records by role, with their size.
std::vector<std::pair<QString, double>> fuentes(const DisenoTablero &d)
{
    std::vector<std::pair<QString, double>> f;
    for (const subasta::FuenteTablero &fuente : d.disposicion.fuentes)
        f.emplace_back(fuente.rol, fuente.puntos);
    return f;
}

// The controls of a board that take a font role: the ones the role names, or the places the
// design gives with that role.
QStringList controlesDelRol(const DisenoTablero &d, const subasta::FuenteTablero &f)
{
    QStringList c = f.controles;
    for (const subasta::DisposicionTablero::Lugar &l : d.disposicion.lugares) {
        if (l.fuente == f.rol)
            c << l.nombre;
    }
    return c;
}

} // namespace

TEST(DisenosTablero, CadaVarianteConservaLoQueLaDistingue)
{
    using F = DisenoTablero::Formato;
    using L = DisenoTablero::Look;
    using V = DisenoTablero::Vida;
    using P = DisenoTablero::Pote;
    struct Caso
    {
        const DisenoTablero &d;
        const char *pantalla;
        int filas;
        std::vector<std::vector<int>> columnas;
        L look;
        V vida;
        F formato;
        P pote;
        int restaura;
        size_t coloresNumero;
        int anchoPantalla;
        bool sinCrearTrasF5;
        QColor lookGrande; // the big table's look for a centre whose mascara is 1
        int altoFila;      // row pitch, twips
        std::vector<std::pair<QString, double>> fuentes; // role and points
    };
    const auto grilla = [](double numero, double caballo, double celda, double pote) {
        return std::vector<std::pair<QString, double>>{
            {QStringLiteral("numero"), numero}, {QStringLiteral("caballo"), caballo},
            {QStringLiteral("celda"), celda}, {QStringLiteral("pote"), pote}};
    };
    const auto mas = [](std::vector<std::pair<QString, double>> a,
                        std::vector<std::pair<QString, double>> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const QColor verde(35, 109, 87);
    const Caso casos[] = {
        {subasta::diseno2T(), "Form_Subasta_2T", 14, {{1, 2}, {3, 4}}, L::Mascara, V::Sesion,
         F::Mascara, P::UltimaFila, 0, 0, 1024, false, QColor(192, 64, 0), 480,
         grilla(18, 15, 18, 21.75)},
        {subasta::diseno2T800(), "Form_Subasta_2T_800", 14, {{1, 2}, {3, 4}}, L::Mascara,
         V::Sesion, F::Mascara, P::UltimaFila, 0, 0, 800, true, QColor(192, 64, 0), 405,
         grilla(13.5, 11.25, 13.5, 16.3125)},
        {subasta::diseno3T(), "Form_Subasta_3T", 14, {{1, 2, 3}, {4, 5, 0}}, L::Fijo,
         V::Apertura, F::Plano, P::UltimaFila, 1, 0, 1024, false, verde, 600,
         grilla(18, 15, 18, 15)},
        {subasta::diseno4T(), "Form_Subasta_4T", 14, {{1, 2, 3, 4}}, L::Fijo, V::Apertura,
         F::Plano, P::PrimeraFila, 1, 14, 1024, false, verde, 480,
         mas(grilla(18, 15, 18, 21.75),
             {{QStringLiteral("hipodromo"), 18}, {QStringLiteral("encabezado"), 15.75},
              {QStringLiteral("carrera"), 18}, {QStringLiteral("titulo"), 24},
              {QStringLiteral("estado"), 12}, {QStringLiteral("disponible"), 14.25}})},
        {subasta::diseno5T(), "Form_Subasta_5T", 14, {{1, 2, 3, 4, 5}}, L::Fijo, V::Apertura,
         F::Plano, P::PrimeraFila, 1, 14, 1024, false, verde, 480,
         mas(grilla(18, 15, 18, 21.75),
             {{QStringLiteral("tablazo"), 18}, {QStringLiteral("tablazo_caballo"), 27.75},
              {QStringLiteral("tablazo_ganador"), 36}, {QStringLiteral("mensaje_titulo"), 27.75},
              {QStringLiteral("mensaje"), 36}})},
        {subasta::disenoINT(), "Form_SubastaINT_2T", 16, {{1, 2}, {3, 4}}, L::Fijo, V::Sesion,
         F::Dolares, P::UltimaFila, 0, 16, 1024, false, QColor(224, 224, 224), 480,
         grilla(18, 15, 18, 21.75)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pantalla);
        EXPECT_EQ(c.d.pantalla, QLatin1String(c.pantalla));
        EXPECT_EQ(c.d.filas, c.filas);
        EXPECT_EQ(columnas(c.d), c.columnas);
        EXPECT_EQ(c.d.look, c.look);
        EXPECT_EQ(c.d.vida, c.vida);
        EXPECT_EQ(c.d.formatoTotal, c.formato);
        EXPECT_EQ(c.d.pote, c.pote);
        EXPECT_EQ(c.d.restaura, c.restaura);
        EXPECT_EQ(c.d.coloresNumero.size(), c.coloresNumero);
        EXPECT_EQ(c.d.disposicion.pantallaMinima.width(), c.anchoPantalla);
        EXPECT_EQ(c.d.actualizarSinCrear, c.sinCrearTrasF5);
        EXPECT_EQ(c.d.colorLook(0, 1), c.lookGrande);
        EXPECT_EQ(c.d.encabezados.size(), size_t(c.d.tandas()));
        EXPECT_EQ(c.d.disposicion.altoFila, c.altoFila);
        EXPECT_EQ(fuentes(c.d), c.fuentes);
        // Every font role reaches controls of the board.
        for (const subasta::FuenteTablero &f : c.d.disposicion.fuentes)
            EXPECT_FALSE(controlesDelRol(c.d, f).isEmpty()) << f.rol.toStdString();
        // The fifth tanda has no fixed deduction; the others take Remate_tablaz<n> (the
        // three-tanda small table's own below).
        if (&c.d == &subasta::diseno3T())
            continue;
        for (const auto &t : c.d.tablas)
            for (const auto &tanda : t.tandas)
                EXPECT_EQ(tanda.deduccion, tanda.columna <= 4 ? tanda.columna : 0);
    }
    EXPECT_EQ(subasta::disenoINT().titulo, QStringLiteral("Remate Internacional"));
    EXPECT_TRUE(subasta::diseno3T().tituloConCentro);
    // The three-tanda small table: tandas 4 and 5 less Remate_tablaz1 and Remate_tablaz2, as
    // its settlement takes them, the covered column the third's; no house share on either
    // table.
    std::vector<int> deducciones;
    for (const auto &t : subasta::diseno3T().tablas) {
        EXPECT_TRUE(t.tablacasa().isEmpty());
        for (const auto &tanda : t.tandas)
            deducciones.push_back(tanda.deduccion);
    }
    EXPECT_EQ(deducciones, (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(subasta::disenoINT().coloresNumero.front().first, QColor(255, 0, 0));
    EXPECT_EQ(subasta::diseno2T800().prefijoCarrera, QStringLiteral("Carrera:  "));
    EXPECT_FALSE(subasta::disenoINT().actualizarConLook);

    // The administration grid: three columns, a tanda the centre's kind lacks is covered.
    const std::pair<int, std::vector<std::vector<int>>> grillas[] = {
        {2, {{1, 2, 0}, {3, 4, 0}}},
        {3, {{1, 2, 3}, {4, 5, 0}}},
        {4, {{1, 2, 0}, {3, 4, 0}}},
        {5, {{1, 2, 3}, {4, 5, 0}}},
        {10, {{1, 2, 0}, {0, 0, 0}}}};
    for (const auto &[subastas, esperadas] : grillas)
        EXPECT_EQ(columnas(subasta::disenoGrillaAdmin(subastas)), esperadas) << subastas;
}

class DisenosPantalla : public TableroPrueba
{};

TEST_F(DisenosPantalla, ElMenuAbreLaPizarraDeCadaClaseDeSubasta)
{
    struct Caso
    {
        int subastas;
        int rematetam;
        const char *pantalla; // nullptr: nothing opens
    };
    const Caso casos[] = {{2, 0, "Form_Subasta_2T"},   {2, 1, "Form_Subasta_2T_800"},
                          {3, 0, "Form_Subasta_3T"},   {3, 1, nullptr},
                          {4, 0, "Form_Subasta_4T"},   {4, 2, "Form_Subasta_4T"},
                          {5, 0, "Form_Subasta_5T"},   {10, 0, "Form_SubastaINT_2T"},
                          {1, 0, nullptr},             {6, 0, nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.subastas).arg(c.rematetam).toStdString());
        centro(QStringLiteral("subastas"), c.subastas);
        centro(QStringLiteral("rematetam"), c.rematetam);
        comandos::elegirSubasta(true);
        const QList<Formulario *> abiertas = pantallas::abiertas();
        if (!c.pantalla) {
            EXPECT_TRUE(abiertas.isEmpty());
            continue;
        }
        ASSERT_EQ(abiertas.size(), 1);
        auto *w = qobject_cast<Form_Subasta *>(abiertas.front());
        ASSERT_NE(w, nullptr) << "a stand-in opened";
        EXPECT_EQ(w->objectName(), QLatin1String(c.pantalla));
        EXPECT_TRUE(w->isVisible());
        // The board shows the current race of the centre, with the design's rows and tandas.
        EXPECT_EQ(caja(w, QStringLiteral("Text_IdCaballo"), 0)->text().toLongLong(),
                  columna(QStringLiteral("id_carrera")).first().toLongLong());
        const DisenoTablero &d = *std::find_if(
            subasta::disenosTablero().begin(), subasta::disenosTablero().end(),
            [&](const DisenoTablero *x) { return x->pantalla == QLatin1String(c.pantalla); })[0];
        EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("Label_numero(%1)").arg(d.filas - 1)),
                  nullptr);
        EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("Label_numero(%1)").arg(d.filas)),
                  nullptr);
        EXPECT_NE(w->findChild<QWidget *>(QStringLiteral("Text_Tabla%1(0)").arg(d.tandas())),
                  nullptr);
        EXPECT_EQ(w->findChild<QWidget *>(QStringLiteral("Text_Tabla%1(0)").arg(d.tandas() + 1)),
                  nullptr);
        // Each row stands at the design's pitch, as high as it.
        const int paso = twips(d.disposicion.altoFila);
        for (const char *control :
             {"Label_numero", "Label_caballos", "Text_Tabla1", "Text_Mesa1"}) {
            SCOPED_TRACE(control);
            const QWidget *primera = w->findChild<QWidget *>(QStringLiteral("%1(0)").arg(control));
            const QWidget *segunda = w->findChild<QWidget *>(QStringLiteral("%1(1)").arg(control));
            ASSERT_TRUE(primera && segunda);
            EXPECT_EQ(segunda->y() - primera->y(), paso);
            EXPECT_EQ(primera->height(), paso);
        }
        // The controls a font role names that the board has (an array: its first element)
        // show in that role's weight and size; a caption in a fixed place may take a smaller
        // size to fit.
        for (const subasta::FuenteTablero &f : d.disposicion.fuentes) {
            int vistos = 0;
            for (const QString &n : controlesDelRol(d, f)) {
                const QWidget *x = w->findChild<QWidget *>(n);
                if (!x)
                    x = w->findChild<QWidget *>(n + QStringLiteral("(0)"));
                if (!x)
                    continue;
                ++vistos;
                if (qobject_cast<const QLabel *>(x) || qobject_cast<const QAbstractButton *>(x))
                    EXPECT_LE(x->font().pointSizeF(), f.puntos) << n.toStdString();
                else
                    EXPECT_EQ(x->font().pointSizeF(), f.puntos) << n.toStdString();
                EXPECT_EQ(x->font().bold(), f.negrita) << n.toStdString();
            }
            EXPECT_GT(vistos, 0) << f.rol.toStdString();
        }
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DisenosPantalla, LaTablitaDeTresTandasCubreSuTerceraColumna)
{
    centro(QStringLiteral("subastas"), 3);
    comandos::elegirSubasta(true);
    auto *w = qobject_cast<Form_Subasta *>(pantallas::existente(QStringLiteral("Form_Subasta_3T")));
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("::.. SUBASTA HÍPICA ..::   C.H. Centro Uno "));
    EXPECT_FALSE(caja(w, QStringLiteral("Text_Tabla3"), 0)->isReadOnly());
    menu(w, "vertablatita_menu");
    TextBox *cubierta = caja(w, QStringLiteral("Text_Tabla3"), 0);
    EXPECT_TRUE(cubierta->isReadOnly());
    EXPECT_TRUE(caja(w, QStringLiteral("Text_Mesa3"), 0)->isReadOnly());
    // The small table's first two columns are tandas 4 and 5.
    TextBox *p = caja(w, QStringLiteral("Text_Tabla2"), 0);
    escribir(p, QStringLiteral("75"));
    salir(p);
    EXPECT_EQ(columna(QStringLiteral("tabla5")).first(), QStringLiteral("75"));
    EXPECT_EQ(columna(QStringLiteral("tabla2")).first(), QStringLiteral("0"));
}

// The tablazo panel of every board, opened from its menu: "Jugar", and the one-step "VAL"
// button only on the boards whose operator may press it by hand (the three-, four- and
// five-tanda boards never show it; their timer presses it).
TEST_F(DisenosPantalla, ElTablazoMuestraValSoloDondeSeEmpujaAMano)
{
    struct Caso
    {
        int subastas;
        int rematetam;
        const char *pantalla;
        bool conVal;
    };
    const Caso casos[] = {{2, 0, "Form_Subasta_2T", true},  {2, 1, "Form_Subasta_2T_800", true},
                          {3, 0, "Form_Subasta_3T", false}, {4, 0, "Form_Subasta_4T", false},
                          {5, 0, "Form_Subasta_5T", false}, {10, 0, "Form_SubastaINT_2T", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pantalla);
        centro(QStringLiteral("subastas"), c.subastas);
        centro(QStringLiteral("rematetam"), c.rematetam);
        Form_Subasta *w = abrir(QLatin1String(c.pantalla));
        ASSERT_NE(w, nullptr);
        menu(w, "tablazo_menu");
        auto *tablazo = w->findChild<QFrame *>(QStringLiteral("Frame_Tablazo"));
        ASSERT_NE(tablazo, nullptr);
        ASSERT_TRUE(tablazo->isVisible());
        QStringList vistos;
        for (const QPushButton *b : tablazo->findChildren<QPushButton *>()) {
            if (b->isVisible())
                vistos << b->text();
        }
        EXPECT_TRUE(vistos.contains(QStringLiteral("Jugar"))) << vistos.join(u',').toStdString();
        EXPECT_EQ(vistos.contains(QStringLiteral("VAL")), c.conVal)
            << vistos.join(u',').toStdString();
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The three- and four-tanda boards' price cells take digits only, on either table, and store
// the whole amount typed; their pot box takes the decimal comma.
TEST_F(DisenosPantalla, LasCeldasDePrecioTomanSoloDigitos)
{
    struct Caso
    {
        int subastas;
        const char *pantalla;
        bool tablita;
        const char *celda;
        const char *tecleado;
        const char *mostrado;
        const char *columna;
        const char *guardado;
    };
    const Caso casos[] = {
        {3, "Form_Subasta_3T", false, "Text_Tabla1(0)", "12,5", "125", "tabla1", "125"},
        {3, "Form_Subasta_3T", false, "Text_Tabla3(0)", "-7.5x", "75", "tabla3", "75"},
        {3, "Form_Subasta_3T", true, "Text_Tabla2(0)", "3,25", "325", "tabla5", "325"},
        {3, "Form_Subasta_3T", false, "Text_Pote", "12,5", "12,5", "pote", "12.5"},
        {4, "Form_Subasta_4T", false, "Text_Tabla1(0)", "12,5", "125", "tabla1", "125"},
        {4, "Form_Subasta_4T", false, "Text_Tabla4(0)", "9,9-", "99", "tabla4", "99"},
        {4, "Form_Subasta_4T", false, "Text_Pote", "12,5", "12,5", "pote", "12.5"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + " " + c.celda);
        centro(QStringLiteral("subastas"), c.subastas);
        Form_Subasta *w = abrir(QLatin1String(c.pantalla));
        ASSERT_NE(w, nullptr);
        if (c.tablita)
            menu(w, "vertablatita_menu");
        TextBox *celda = caja(w, QLatin1String(c.celda));
        ASSERT_NE(celda, nullptr);
        escribir(celda, QLatin1String(c.tecleado));
        EXPECT_EQ(celda->text(), QLatin1String(c.mostrado));
        salir(celda);
        EXPECT_EQ(columna(QLatin1String(c.columna)).first(), QLatin1String(c.guardado));
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
