// The players' tickets of every board: one printout whose settings make each board's tickets,
// read from the race's rows and printed without writing anything.
#include "tablero_prueba.h"

#include "subasta/boletos_remate.h"

#include <QComboBox>
#include <QDateEdit>

using subasta::BoletosRemate;
using subasta::Form_Subasta;
using subasta::ReglaPozo;

namespace {

const QByteArray Avance("\x1b" "d\x01\r\n", 5);
const QByteArray Corte("\x1b" "m\r\n", 4);

// The board's pool rule of the fixture's centre: 10 %, deductions 100, 0, 50, 0 (and 0).
std::vector<ReglaPozo> reglasCentro(int tandas)
{
    const int deducciones[] = {100, 0, 50, 0, 0};
    std::vector<ReglaPozo> r;
    for (int t = 0; t < tandas; ++t)
        r.push_back({Decimal(10), Decimal(deducciones[t]), false});
    return r;
}

struct Caso
{
    const char *tablero;
    BoletosRemate b;
    QString titulo;       // the raw title
    QString pagina;       // the graphical page's first line
    QStringList primero;  // the first ticket's lines after its race line
    QByteArray fin;       // how each raw ticket ends
    int trabajos;         // raw jobs for the race's two buyers
};

const QString Guiones(30, u'-');

// Two buyers, A and B, over the five tandas of race 5 (rows in this order, 10 % commission):
//   Caballo 1: 100 A, 50 B, 40 A, 20 B, 10 A
//   Caballo 2: 200 B, 60 A, 30 B, 10 B,  5 B
std::vector<Caso> casos()
{
    const QString debe = QStringLiteral("      Debe      ");
    const QString caballos = QStringLiteral("  CABALLOS JUGADOS        ");
    const QString jugador = QStringLiteral("  JUGADOR        MONTO        ");
    const QStringList dosTablasGrande{jugador, QStringLiteral("A") + debe + QStringLiteral("160"),
                                      {}, caballos,
                                      QStringLiteral("(1)Caballo 1 :  (2)Caballo 2"),
                                      {}, {}, {}, {}, {}, {}, {}, {}};
    const QStringList dosTablasChica{jugador, QStringLiteral("A") + debe + QStringLiteral("40"),
                                     {}, caballos, QStringLiteral("(1)Caballo 1"),
                                     {}, {}, {}, {}, {}, {}, {}, {}};
    const QString tresTandasA = QStringLiteral("(1)Caballo 1 :  (3)Caballo 1 :  (2)Caballo 2");
    const QString boleto = QStringLiteral("   BOLETO REMATE");
    const QString jugado = QStringLiteral("   JUGADO REMATE ");
    // A's five-tanda ticket with the prizes of tandas 1 to 3 (tandas 4 and 5: 27 and 13.5).
    const auto cincoTandas = [&](const QStringList &p) {
        return QStringList{jugador, QStringLiteral("A") + debe + QStringLiteral("210"), {},
                           caballos,
                           QStringLiteral("(1) a ganar :%1 (3) a ganar :%2 (5) a ganar :13,5 "
                                          "(2) a ganar :%3")
                               .arg(p[0], p[2], p[1]),
                           Guiones}
               + QStringList{QStringLiteral("Premio T(1): ") + p[0],
                             QStringLiteral("Premio T(2): ") + p[1],
                             QStringLiteral("Premio T(3): ") + p[2],
                             QStringLiteral("Premio T(4): 27"), QStringLiteral("Premio T(5): 13,5"),
                             Guiones}
               + QStringList(9);
    };
    const QString boletoRemate = QStringLiteral("BOLETO REMATE");
    const QString jugadoRemate = QStringLiteral("JUGADO REMATE");
    return {
        {"dos tablas TG", subasta::boletosDosTablas(0), boletoRemate, boleto, dosTablasGrande,
         Avance, 1},
        {"dos tablas TP", subasta::boletosDosTablas(1), boletoRemate, boleto, dosTablasChica,
         Avance, 1},
        {"800 TG", subasta::boletos800(0), jugadoRemate, boleto, dosTablasGrande, Avance, 1},
        {"800 TP", subasta::boletos800(1), jugadoRemate, boleto, dosTablasChica, Avance, 1},
        {"internacional TP", subasta::boletosInternacional(1), jugadoRemate, boleto,
         dosTablasChica, Avance, 1},
        // Tandas 4 and 5: B buys first; nets 27 and 13.5.
        {"tres tandas chica", subasta::boletosChica3T(), jugadoRemate, jugado,
         {jugador, QStringLiteral("B") + debe + QStringLiteral("35"), {}, caballos,
          QStringLiteral("(1)Caballo 1 :  (1)Caballo 2 :  (2)Caballo 2"), {},
          QStringLiteral("1T: 27"), QStringLiteral("2T: 13,5"), QStringLiteral("TOTAL: 40,5"),
          {}},
         Avance + Corte, 2},
        {"tres tandas grande", subasta::boletosGrande3T(), jugadoRemate, jugado,
         {jugador, QStringLiteral("A") + debe + QStringLiteral("200"), {}, caballos, tresTandasA,
          {}, QStringLiteral("1T: 270"), QStringLiteral("2T: 99"), QStringLiteral("3T: 63"),
          QStringLiteral("TOTAL: 432"), {}},
         Avance + Corte, 2},
        // A holds tandas 1 to 3: their prizes by the board's rule (300 - 30 - 100 = 170 ...).
        {"cuatro tandas", subasta::boletos4T(reglasCentro(4)), boletoRemate, boleto,
         {jugador, QStringLiteral("A") + debe + QStringLiteral("200"), {}, caballos, tresTandasA,
          {}, QStringLiteral("Premio T(1): 170"), QStringLiteral("Premio T(2): 99"),
          QStringLiteral("Premio T(3): 13"), {}, {}, {}, {}, {}, {}, {}},
         Avance, 1},
        // Every tanda's prize (from the rows; F7: by the board's rule), and each purchase as
        // its tanda and prize.
        {"cinco tandas", subasta::boletos5T(), jugadoRemate, jugadoRemate,
         cincoTandas({QStringLiteral("270"), QStringLiteral("99"), QStringLiteral("63")}),
         Avance, 1},
        {"cinco tandas F7", subasta::boletos5TMenu(reglasCentro(5)), jugadoRemate, jugadoRemate,
         cincoTandas({QStringLiteral("170"), QStringLiteral("99"), QStringLiteral("13")}),
         Avance, 1},
    };
}

class BoletosPrueba : public ImpresorasPrueba
{
protected:
    void SetUp() override
    {
        ImpresorasPrueba::SetUp();
        filasCarrera5();
    }

    void filasCarrera5(const QString &casa = QStringLiteral("A"))
    {
        cn->ejecutar(QStringLiteral(
                         "INSERT INTO carreras_remate (fecha, carrera, nu_caballo, caballo, ch, "
                         "porcentaje, tabla1, mesa1, tabla2, mesa2, tabla3, mesa3, tabla4, mesa4, "
                         "tabla5, mesa5) VALUES "
                         "('2026-12-05', 5, 1, 'Caballo 1', 'CH1', 10, 100, ?, 50, 'B', 40, ?, "
                         "20, 'B', 10, ?), "
                         "('2026-12-05', 5, 2, 'Caballo 2', 'CH1', 10, 200, 'B', 60, ?, 30, 'B', "
                         "10, 'B', 5, 'B')"),
                     {casa, casa, casa, casa});
    }

    subasta::SalidaBoletos imprimir(const BoletosRemate &b, int carrera = 5)
    {
        subasta::EncabezadoImpreso e;
        e.centro = QStringLiteral("Centro Uno");
        e.fecha = QDate(2026, 12, 5);
        e.hora = QTime(10, 30, 0);
        e.carrera = carrera;
        return subasta::imprimirBoletos(*cn, QStringLiteral("CH1"), e, b);
    }

    // The board with its race frame on the date and race given.
    Form_Subasta *abrirConMarco(const QString &pantalla, int subastas,
                                const QString &carrera = QStringLiteral("05"))
    {
        centro(QStringLiteral("subastas"), subastas);
        Sesion::actual().Abrir_Configuracion();
        Form_Subasta *w = abrir(pantalla);
        if (!w)
            return nullptr;
        menu(w, "reporte_menu");
        for (auto *d : w->findChildren<QDateEdit *>(QStringLiteral("DTPicker1")))
            d->setDate(QDate(2026, 12, 5));
        w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(carrera);
        return w;
    }

    int avances() const
    {
        int n = 0;
        for (const auto &t : impresoras->trabajos)
            n += int(t.bytes.count(Avance));
        return n;
    }
};

TEST_F(BoletosPrueba, CadaTableroImprimeSusBoletosCrudos)
{
    const QStringList encabezado{QStringLiteral("CENTRO HIPICO Centro Uno"),
                                 QStringLiteral("FECHA: 2026-12-05"),
                                 QStringLiteral("HORA: 10:30:00"), QStringLiteral("CARRERA: 5")};
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.tablero);
        impresoras->limpiar();
        const subasta::SalidaBoletos s = imprimir(c.b);
        EXPECT_EQ(s.resultado, subasta::SalidaBoletos::Resultado::Impresos);
        ASSERT_EQ(impresoras->trabajos.size(), c.trabajos);
        const QByteArray esperado = lineas(QStringList{QString(12, u' ') + c.titulo} + encabezado
                                           + c.primero)
                                    + c.fin;
        const QByteArray &datos = impresoras->trabajos[0].bytes;
        EXPECT_EQ(datos.left(esperado.size()), esperado);
        // Two buyers: two tickets, each ending as the board's do.
        EXPECT_EQ(avances(), 2);
        EXPECT_TRUE(impresoras->trabajos.last().bytes.endsWith(c.fin));
        EXPECT_EQ(impresoras->trabajos[0].bytes.count(Corte), c.fin.contains(Corte) ? 1 : 0);
    }
}

TEST_F(BoletosPrueba, GraficoUnDocumentoPorBoletoYApagadoNoImprime)
{
    CanalImpresion &canal = CanalImpresion::actual();
    for (const Caso &c : casos()) {
        SCOPED_TRACE(c.tablero);
        impresoras->limpiar();
        canal.Impresion_activa = 1;
        canal.Impresion_puerto = QStringLiteral("WINDOWS2:");
        imprimir(c.b);
        EXPECT_TRUE(impresoras->trabajos.isEmpty());
        ASSERT_EQ(impresoras->paginas.size(), 2);
        EXPECT_EQ(impresoras->paginas[0].lineas().value(0), c.pagina);
        EXPECT_NE(impresoras->paginas[0].lineas(), impresoras->paginas[1].lineas());

        // Printing off: nothing printed, but "WINDOWS:" still becomes the printer's share.
        impresoras->limpiar();
        canal.Impresion_activa = 0;
        canal.Impresion_puerto = QStringLiteral("WINDOWS:");
        EXPECT_EQ(imprimir(c.b).resultado, subasta::SalidaBoletos::Resultado::Apagado);
        EXPECT_TRUE(impresoras->trabajos.isEmpty());
        EXPECT_TRUE(impresoras->paginas.isEmpty());
        EXPECT_EQ(canal.Impresion_puerto, QStringLiteral("\\\\CAJA1\\TICKETERA"));
        // A race without rows.
        EXPECT_EQ(imprimir(c.b, 6).resultado, subasta::SalidaBoletos::Resultado::SinFilas);
    }
}

TEST_F(BoletosPrueba, CincoTandasSinLaCasaYCadaPaginaConSusPuntos)
{
    cn->ejecutar(QStringLiteral("DELETE FROM carreras_remate WHERE carrera = 5"));
    filasCarrera5(QStringLiteral("casa"));
    // "casa" bought in tandas 1 to 3 of both rows: only B gets a ticket, all the house's on
    // no ticket; every other board gives "casa" its ticket.
    EXPECT_EQ(imprimir(subasta::boletos5T()).carrera.boletos.size(), 1u);
    EXPECT_EQ(imprimir(subasta::boletos4T(reglasCentro(4))).carrera.boletos.size(), 2u);
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    impresoras->limpiar();
    imprimir(subasta::boletos5T());
    imprimir(subasta::boletos5TMenu(reglasCentro(5)));
    ASSERT_EQ(impresoras->paginas.size(), 2);
    const QStringList boton = impresoras->paginas[0].lineas();
    EXPECT_EQ(boton.value(2), QStringLiteral("Fecha : 2026-12-05 HORA: 10:30:00"));
    EXPECT_TRUE(boton.value(4).startsWith(QStringLiteral("    B     Debe    315  (2) a ganar :")));
    EXPECT_EQ(boton.mid(5), (QStringList{QStringLiteral("."), QStringLiteral("."),
                                          QStringLiteral(".")}));
    EXPECT_EQ(impresoras->paginas[1].lineas().mid(5), QStringList{QStringLiteral(".")});
}

// Each board's buttons through its controls: the tickets of the frame's race (5), not the
// race the board shows (3).
TEST_F(BoletosPrueba, LosBotonesDeCadaTablero)
{
    struct Boton
    {
        const char *pantalla;
        int subastas;
        const char *boton;
        QString titulo;
        int trabajos;
    };
    const QString boleto = QStringLiteral("            BOLETO REMATE");
    const QString jugado = QStringLiteral("            JUGADO REMATE");
    const Boton botones[] = {
        {"Form_Subasta_2T", 2, "Command7", boleto, 1},
        {"Form_Subasta_2T", 2, "Command9", boleto, 1},
        {"Form_Subasta_2T_800", 2, "Command7", jugado, 1},
        {"Form_Subasta_2T_800", 2, "Command9", jugado, 1},
        {"Form_Subasta_3T", 3, "Command5", jugado, 2},
        {"Form_Subasta_3T", 3, "Command7", jugado, 2},
        {"Form_Subasta_4T", 4, "Command7", boleto, 1},
        {"Form_Subasta_5T", 5, "Command7", jugado, 1},
        {"Form_SubastaINT_2T", 10, "Command7", jugado, 1},
        {"Form_SubastaINT_2T", 10, "Command9", jugado, 1},
    };
    for (const Boton &b : botones) {
        SCOPED_TRACE(std::string(b.pantalla) + " " + b.boton);
        Form_Subasta *w = abrirConMarco(QLatin1String(b.pantalla), b.subastas);
        ASSERT_NE(w, nullptr);
        const QString antes = instantanea();
        impresoras->limpiar();
        guion->limpiar();
        pulsar(w, b.boton);
        EXPECT_TRUE(guion->cajas().empty());
        ASSERT_EQ(impresoras->trabajos.size(), b.trabajos);
        EXPECT_EQ(papel().value(0), b.titulo);
        EXPECT_TRUE(papel().contains(QStringLiteral("CARRERA: 5")));
        EXPECT_EQ(avances(), 2);
        EXPECT_EQ(instantanea(), antes);

        // A race without rows: the message, except on the three-tanda big table, which ends
        // quietly. Printing off: every button says why.
        const bool grande3T = b.subastas == 3 && QLatin1String(b.boton) == "Command7";
        w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(QStringLiteral("07"));
        impresoras->limpiar();
        pulsar(w, b.boton);
        EXPECT_TRUE(impresoras->trabajos.isEmpty());
        ASSERT_EQ(guion->cajas().size(), grande3T ? 0u : 1u);
        if (!grande3T) {
            EXPECT_EQ(guion->ultima()->texto, QStringLiteral("No se encontro Ningun registro"));
        }
        guion->limpiar();
        w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(QStringLiteral("05"));
        CanalImpresion::actual().Impresion_activa = 0;
        pulsar(w, b.boton);
        EXPECT_TRUE(impresoras->trabajos.isEmpty());
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->ultima()->texto,
                  QStringLiteral("La impresión está desactivada: no se liquidó ni se imprimió "
                                 "nada. Actívela en la configuración de impresión y vuelva a "
                                 "intentarlo."));
        CanalImpresion::actual().Impresion_activa = 1;
        guion->limpiar();
        w->Unload();
    }
}

// The four-tanda prizes, and the five-tanda menu's, come from the race printed and the board's
// pool rule, whatever race or boxes the board shows.
TEST_F(BoletosPrueba, PremiosDeLaCarreraNombradaNoDelTablero)
{
    Form_Subasta *w = abrirConMarco(QStringLiteral("Form_Subasta_4T"), 4);
    ASSERT_NE(w, nullptr);
    // On the board (race 3) A holds a horse in tanda 4: no prize line of tanda 4 for A.
    fila(1, QStringLiteral("tabla4 = 900, mesa4 = 'A'"));
    impresoras->limpiar();
    pulsar(w, "Command7");
    const QStringList p = papel();
    const qsizetype a = p.indexOf(QStringLiteral("A      Debe      200"));
    ASSERT_GE(a, 0);
    EXPECT_EQ(p.mid(a + 4, 5),
              (QStringList{{}, QStringLiteral("Premio T(1): 170"),
                           QStringLiteral("Premio T(2): 99"), QStringLiteral("Premio T(3): 13"),
                           {}}));
    w->Unload();

    // F7 prints the configuration's current race (3) with prizes from its rows as they are
    // now, not from the pool boxes the board filled when it loaded.
    w = abrirConMarco(QStringLiteral("Form_Subasta_5T"), 5);
    ASSERT_NE(w, nullptr);
    fila(1, QStringLiteral("tabla1 = 1000, mesa1 = 'Z'"));
    impresoras->limpiar();
    menu(w, "tc_menu");
    EXPECT_TRUE(guion->cajas().empty());
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_TRUE(papel().contains(QStringLiteral("CARRERA: 3")));
    // 1000 less 10 % less the deduction of 100.
    EXPECT_TRUE(papel().contains(QStringLiteral("Premio T(1): 800")));
    EXPECT_TRUE(papel().contains(QStringLiteral("(1) a ganar :800")));
}

} // namespace

namespace {

// The watching level, whose settlement buttons print nothing, prints the tickets: they write
// nothing.
TEST_F(BoletosPrueba, ElNivelQueMiraImprimeLosBoletos)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Socio");
    Form_Subasta *w = abrirConMarco(QStringLiteral("Form_Subasta_3T"), 3);
    ASSERT_NE(w, nullptr);
    const QString antes = instantanea();
    pulsar(w, "Command6");
    EXPECT_TRUE(impresoras->trabajos.isEmpty());
    pulsar(w, "Command7");
    EXPECT_EQ(impresoras->trabajos.size(), 2);
    EXPECT_EQ(instantanea(), antes);
}

} // namespace

// A buyer the board lower-cased in one tanda ("pedro") and not in the next ("Pedro") is one
// player: one debt, one ticket with both tandas.
TEST(BoletosJugador, UnCompradorEnOtraLetraEsElMismoJugador)
{
    std::vector<subasta::FilaRemate> filas(2);
    filas[0].caballo = QStringLiteral("Caballo 1");
    filas[0].tabla = {Decimal(100), Decimal(50)};
    filas[0].mesa = {QStringLiteral("pedro"), QStringLiteral("Pedro")};
    filas[1].caballo = QStringLiteral("Caballo 2");
    filas[1].tabla = {Decimal(60), Decimal(30)};
    filas[1].mesa = {QStringLiteral("PEDRO"), QStringLiteral("Ana")};
    for (const auto &[nombre, b] : {std::pair{"800", subasta::boletos800(0)},
                                    std::pair{"internacional", subasta::boletosInternacional(0)},
                                    std::pair{"dos tablas", subasta::boletosDosTablas(0)}}) {
        SCOPED_TRACE(nombre);
        const subasta::BoletosCarrera c = subasta::calcularBoletos(filas, b);
        ASSERT_EQ(c.boletos.size(), 2u);
        EXPECT_EQ(c.boletos[0].deuda.comprador, QStringLiteral("pedro"));
        EXPECT_EQ(c.boletos[0].deuda.monto, Decimal(210));
        EXPECT_EQ(c.boletos[0].tandas, 3u);
        EXPECT_EQ(c.boletos[1].deuda.comprador, QStringLiteral("Ana"));
    }
    const subasta::ListaDeudas d = subasta::deudasCompradores(filas, {1, 2});
    ASSERT_EQ(d.compradores.size(), 2u);
    EXPECT_EQ(d.compradores[0].monto, Decimal(210));
}
