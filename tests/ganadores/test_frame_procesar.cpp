// The frame "Premio del Caballo" on its own, driven through its controls: the keyboard flow,
// "Procesar" with its questions and messages, "Limpiar Carrera", the centre list and the
// racecourse buttons with their rule copy.
#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"

#include "core/reglas_dividendo.h"
#include "core/sesion.h"
#include "ganadores/frame_procesar.h"
#include "plataforma/ui/controles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

using dialogos::Respuesta;
using ganadores::Frame_Procesar;

namespace {

const QDate Hoy(2026, 5, 9);

Decimal n(const char *texto)
{
    return *Decimal::desdeTexto(QString::fromLatin1(texto));
}

} // namespace

// An administrator of centre AAA on a screen hosting the frame; race 2 of racecourse 1 with
// centres AAA (band [1, 100] pays D + 1) and BBB (same rules), one ticket each on horse 3.
class FrameProcesarPrueba : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy, .carrera = 3, .id_hipodromo = 1,
                          .venta_ganadores = 1});
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        b->hipodromo({.hipodromo = QStringLiteral("Valle Sol"), .id_hipodromo = 2});
        dividendos::ReglasDividendo r;
        r.rango[0] = n("1");
        r.rango[1] = n("100");
        r.valor_r[0] = n("1");
        r.opciondiv[0] = 1;
        for (const char *g : {"BBB", "AAA"}) {
            b->centro({.grupo = QString::fromLatin1(g)});
            dividendos::guardarEnCentro(*cn, QStringLiteral("Centro ") + QLatin1String(g), r);
        }
        b->centro({.grupo = QStringLiteral("NOG"), .ganadores = 0});
        b->usuario({.usuario = QStringLiteral("taq1"), .grupo = QStringLiteral("AAA")});
        b->carrera({.carrera = 2, .caballos = 8});
        for (const char *g : {"AAA", "BBB"})
            b->boleto(
                {.carrera = 2, .caballo = 3, .ganadores = 2, .grupo = QString::fromLatin1(g)});

        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_nivel = QStringLiteral("Administrador");
        s.Sesion_grupo = QStringLiteral("AAA");
        s.Conectar_Servidor();
        guion = &DialogosGuion::instalar();

        pantalla = std::make_unique<QWidget>();
        pantalla->resize(800, 600);
        frame = new Frame_Procesar(pantalla.get());
        pantalla->show();
        pantalla->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(pantalla.get()));
    }
    void TearDown() override
    {
        pantalla.reset();
        Sesion::reiniciar();
        PruebaBD::TearDown();
    }

    TextBox *datos(int i) const { return frame->Text_datos[i]; }
    void escribir(int i, const QString &texto) const { datos(i)->setText(texto); }
    QString estatus() const
    {
        return cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(grupo, ':', estatus, ':', "
                                          "cobrado + 0e0) ORDER BY grupo) FROM ma_principal"))
            .aTexto();
    }

    std::unique_ptr<Constructores> b;
    std::unique_ptr<QWidget> pantalla;
    Frame_Procesar *frame = nullptr;
    DialogosGuion *guion = nullptr;
};

TEST_F(FrameProcesarPrueba, AbreConLaCarreraAnteriorYSeRecorreConElTeclado)
{
    EXPECT_FALSE(frame->isVisible());
    frame->Check1->setChecked(true);
    frame->abrir(QStringLiteral("03"));
    EXPECT_TRUE(frame->isVisible());
    // The current race is still on sale: the previous one is proposed.
    EXPECT_EQ(datos(0)->text(), QStringLiteral("2"));
    EXPECT_FALSE(frame->Check1->isChecked());
    EXPECT_EQ(frame->Combo14->currentText(), QStringLiteral("TODOS"));
    EXPECT_EQ(QApplication::focusWidget(), datos(1));

    QTest::keyClicks(datos(1), QStringLiteral("3"));
    QTest::keyClick(datos(1), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), datos(2));
    QTest::keyClick(datos(2), Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), datos(1));
    for (int i = 1; i < 5; ++i)
        QTest::keyClick(datos(i), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), datos(5));
    QTest::keyClick(datos(5), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frame->Boton_procesar);

    // A second horse turns the processing into a dead heat.
    escribir(3, QStringLiteral("5"));
    EXPECT_FALSE(frame->Boton_procesar->isEnabled());
    EXPECT_TRUE(frame->Command30->isEnabled());
    datos(5)->setFocus();
    QTest::keyClick(datos(5), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frame->Command30);
    escribir(3, QStringLiteral("x"));
    EXPECT_TRUE(frame->Boton_procesar->isEnabled());
    EXPECT_FALSE(frame->Command30->isEnabled());

    QTest::mouseClick(frame->Image1, Qt::LeftButton);
    ASSERT_TRUE(guion->ultima());
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Ayuda del Sistema"));
    QTest::mouseClick(frame->Command12, Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FrameProcesarPrueba, ProcesarConSusMensajes)
{
    frame->abrir(QStringLiteral("2"));
    EXPECT_EQ(datos(0)->text(), QStringLiteral("1"));
    struct Caso
    {
        const char *caballo;
        const char *dividendo;
        QString mensaje;
        QString titulo;
    };
    const Caso casos[] = {
        {"3", "7,2x", QStringLiteral("EL DIVIDENDO NO ES VALIDO: ESCRIBA UN NUMERO MAYOR QUE 0"),
         QStringLiteral("VALIDACIÓN DE DATOS")},
        {"3", "", QStringLiteral("EL DIVIDENDO NO ES VALIDO: ESCRIBA UN NUMERO MAYOR QUE 0"),
         QStringLiteral("VALIDACIÓN DE DATOS")},
        {"3", "-2", QStringLiteral("EL DIVIDENDO NO ES VALIDO: ESCRIBA UN NUMERO MAYOR QUE 0"),
         QStringLiteral("VALIDACIÓN DE DATOS")},
        // A race processed at 0 would not count as processed: no question before processing
        // it again, no result on the card for the reports.
        {"3", "0,00", QStringLiteral("EL DIVIDENDO NO ES VALIDO: ESCRIBA UN NUMERO MAYOR QUE 0"),
         QStringLiteral("VALIDACIÓN DE DATOS")},
        {"x", "7", QStringLiteral("DEBE COLOCAR UN Nº CABALLO VALIDO"),
         QStringLiteral("VALIDACIÓN DE DATOS")},
    };
    escribir(0, QStringLiteral("2"));
    for (const Caso &c : casos) {
        guion->limpiar();
        escribir(1, QString::fromLatin1(c.caballo));
        escribir(2, QString::fromLatin1(c.dividendo));
        QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
        EXPECT_EQ(guion->mensajes(), QStringList{c.mensaje}) << c.caballo << " " << c.dividendo;
        EXPECT_EQ(guion->ultima()->titulo, c.titulo);
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(estatus(), QStringLiteral("AAA:0:0,BBB:0:0"));
    }

    // A centre typed that does not exist: the race is not processed, the frame stays open.
    guion->limpiar();
    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("7"));
    frame->Combo14->setEditText(QStringLiteral("Centro ZZZ"));
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("NO EXISTE EL CENTRO HÍPICO Centro "
                                                            "ZZZ. LA CARRERA NO FUE PROCESADA.")});
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT MAX(dividendo) FROM carreras")).aEntero(), 0);
    frame->Combo14->setEditText(QStringLiteral("TODOS"));

    // A comma is a decimal separator; the race is processed and the frame closes.
    guion->limpiar();
    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("7,2"));
    escribir(6, QStringLiteral("4"));
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("CARRERA PROCESADA CON EXITO")});
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Informacion);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(datos(6)->text().isEmpty());
    EXPECT_EQ(estatus(), QStringLiteral("AAA:1:16.4,BBB:1:16.4"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT MAX(win) FROM carreras")).aEntero(), 4);

    // Processed again, for one centre: the question first; No changes nothing.
    frame->abrir(QStringLiteral("3"));
    escribir(0, QStringLiteral("2"));
    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("3"));
    frame->Combo14->setEditText(QStringLiteral("Centro BBB"));
    guion->limpiar();
    guion->responder(Respuesta::No);
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("Esta carrera ya fue procesada, ¿Desea hacerlo de "
                                         "nuevo?")});
    EXPECT_EQ(guion->ultima()->botones, dialogos::Botones::SiNo);
    EXPECT_EQ(estatus(), QStringLiteral("AAA:1:16.4,BBB:1:16.4"));
    // Another winner than the race's, or a dead heat, for one centre: refused with no
    // question asked before, the frame stays open.
    escribir(1, QStringLiteral("5"));
    escribir(4, QStringLiteral("3"));
    for (const auto &[segundo, boton] : {std::pair{"", frame->Boton_procesar},
                                         {"6", frame->Command30}}) {
        SCOPED_TRACE(boton->objectName().toStdString());
        escribir(3, QString::fromLatin1(segundo));
        guion->limpiar();
        guion->responder(Respuesta::Si);
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_EQ(guion->mensajes(),
                  QStringList{QStringLiteral("LA CARRERA TIENE SU RESULTADO: GANADOR EL CABALLO "
                                             "3. UN SOLO CENTRO SE PROCESA CON ESE GANADOR; PARA "
                                             "CAMBIARLO, PROCESE TODOS LOS CENTROS.")});
        EXPECT_TRUE(frame->isVisible());
        EXPECT_EQ(estatus(), QStringLiteral("AAA:1:16.4,BBB:1:16.4"));
    }
    escribir(3, QString());
    escribir(4, QString());
    escribir(1, QStringLiteral("3"));
    guion->responder(Respuesta::Si);
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    EXPECT_EQ(estatus(), QStringLiteral("AAA:1:16.4,BBB:1:8"));

    // After it the centre list offers that centre alone.
    frame->abrir(QStringLiteral("3"));
    escribir(0, QStringLiteral("2"));
    frame->Combo14->setFocus();
    QStringList lista;
    for (int i = 0; i < frame->Combo14->count(); ++i)
        lista << frame->Combo14->itemText(i);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Centro BBB"), QStringLiteral("TODOS")}));

    // "Limpiar Carrera" takes the pay-outs back.
    guion->limpiar();
    QTest::mouseClick(frame->Command7, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("SE HA LIMPIADO LA CARRERA  CON EXITO")});
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("DIVIDENDOS"));
    EXPECT_EQ(estatus(), QStringLiteral("AAA:0:0,BBB:0:0"));

    // An all-centres processing offers every centre that sells Ganadores again.
    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("3"));
    frame->Combo14->setEditText(QStringLiteral("todos"));
    guion->limpiar();
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    EXPECT_EQ(estatus(), QStringLiteral("AAA:1:8,BBB:1:8"));
    frame->abrir(QStringLiteral("3"));
    pantalla->setFocus();
    frame->Combo14->setFocus();
    EXPECT_EQ(frame->Combo14->count(), 3);
}

// Each opening proposes the race to process and leaves the winners and dividends empty: the
// race before the current one while the current one is on sale, until its result is in;
// then, or with the sale closed, the current race. The result typed last is never offered
// again.
TEST_F(FrameProcesarPrueba, AbreSinElResultadoAnterior)
{
    const auto vacias = [&] {
        for (int i = 1; i < frame->Text_datos.size(); ++i) {
            if (!datos(i)->text().isEmpty())
                return false;
        }
        return true;
    };
    frame->abrir(QStringLiteral("3"));
    EXPECT_EQ(datos(0)->text(), QStringLiteral("2"));
    // Typed, not processed, and the frame left with "Salir".
    for (int i = 1; i < frame->Text_datos.size(); ++i)
        escribir(i, QStringLiteral("4"));
    QTest::mouseClick(frame->Command12, Qt::LeftButton);
    frame->abrir(QStringLiteral("3"));
    EXPECT_EQ(datos(0)->text(), QStringLiteral("2"));
    EXPECT_TRUE(vacias());

    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("4"));
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    ASSERT_EQ(guion->mensajes(), QStringList{QStringLiteral("CARRERA PROCESADA CON EXITO")});
    // Race 2 has its result: race 3, the current one, is proposed, on sale or not.
    for (int venta : {1, 0}) {
        SCOPED_TRACE(venta);
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = ?"), {venta});
        frame->abrir(QStringLiteral("3"));
        EXPECT_EQ(datos(0)->text(), QStringLiteral("3"));
        EXPECT_TRUE(vacias());
        EXPECT_EQ(QApplication::focusWidget(), datos(1));
    }
}

// A processing in which no centre has a dividend pays nothing, and says so after the usual
// message; one centre that pays is enough to say nothing more.
TEST_F(FrameProcesarPrueba, ProcesarSinNingunPremioLoDice)
{
    const QString sinPremios = QStringLiteral(
        "NINGUN BOLETO FUE PREMIADO: EL DIVIDENDO DE TODOS LOS CENTROS RESULTO 0. REVISE LAS "
        "REGLAS DE DIVIDENDOS.");
    // Race 2 processed again with a winner and a dividend, answering Yes to the question.
    const auto procesar = [&](const char *caballo, const char *dividendo) {
        frame->abrir(QStringLiteral("2"));
        escribir(0, QStringLiteral("2"));
        escribir(1, QLatin1String(caballo));
        escribir(2, QLatin1String(dividendo));
        guion->limpiar();
        guion->responder(Respuesta::Si);
        QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
        return guion->mensajes();
    };
    // Nothing to pay is no dividend: the centres with tickets on the winner are named and
    // their winners wait; with no ticket on the winner nothing waits, and that is said.
    // 0,5 lies below the centres' band, which starts at 1.
    EXPECT_EQ(procesar("3", "0,5"),
              QStringList{QStringLiteral(
                  "LA CARRERA FUE PROCESADA, PERO ESTOS CENTROS QUEDAN SIN PAGAR: SUS REGLAS DE "
                  "DIVIDENDOS NO DAN DIVIDENDO PARA ESTE RESULTADO.\nCentro AAA (AAA): caballo "
                  "3\nCentro BBB (BBB): caballo 3\nSUS BOLETOS ESPERAN SU RESULTADO: FIJE LAS "
                  "REGLAS DEL CENTRO Y PROCESE LA CARRERA DE NUEVO.")});
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT(SUM(estatus), '|', SUM(cobrado) + 0e0) "
                                         "FROM ma_principal"))
                  .aTexto(),
              QStringLiteral("0|0"));
    const QStringList sinGanadores = procesar("4", "0,5");
    EXPECT_EQ(sinGanadores.mid(sinGanadores.size() - 2),
              (QStringList{QStringLiteral("CARRERA PROCESADA CON EXITO"), sinPremios}));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Exclamacion);

    const QStringList pagados = procesar("3", "5");
    EXPECT_EQ(pagados.last(), QStringLiteral("CARRERA PROCESADA CON EXITO"));
    EXPECT_FALSE(pagados.contains(sinPremios));
}

// A processing that leaves a centre's winners unpaid, because its rules give the result no
// dividend, names the centre and the horse instead of telling a plain success.
TEST_F(FrameProcesarPrueba, ProcesarNombraLosCentrosQueQuedanSinPagar)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET valor_r1 = 0 WHERE grupo = 'BBB'"));
    frame->abrir(QStringLiteral("3"));
    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("5"));
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral(
                  "LA CARRERA FUE PROCESADA, PERO ESTOS CENTROS QUEDAN SIN PAGAR: SUS REGLAS DE "
                  "DIVIDENDOS NO DAN DIVIDENDO PARA ESTE RESULTADO.\nCentro BBB (BBB): caballo "
                  "3\nSUS BOLETOS ESPERAN SU RESULTADO: FIJE LAS REGLAS DEL CENTRO Y PROCESE LA "
                  "CARRERA DE NUEVO.")});
    ASSERT_TRUE(guion->ultima());
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("DIVIDENDOS"));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Exclamacion);
    EXPECT_EQ(estatus(), QStringLiteral("AAA:1:12,BBB:0:0"));
    EXPECT_FALSE(frame->isVisible());
}

TEST_F(FrameProcesarPrueba, SoloLosAdministradoresProcesan)
{
    Sesion::actual().Sesion_nivel = QStringLiteral("Supervisor");
    frame->abrir(QStringLiteral("3"));
    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("3"));
    for (CommandButton *boton : {frame->Boton_procesar, frame->Command7}) {
        guion->limpiar();
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_EQ(guion->mensajes(),
                  QStringList{QStringLiteral(" Usted no posee acceso a esta parte del sistema")});
    }
    EXPECT_EQ(estatus(), QStringLiteral("AAA:0:0,BBB:0:0"));
}

TEST_F(FrameProcesarPrueba, BotonesDeHipodromo)
{
    // Without rules per racecourse the buttons stay hidden.
    frame->cargarHipodromos();
    EXPECT_FALSE(frame->Bton_Hipodromos[0]->isVisibleTo(frame));
    EXPECT_EQ(frame->hipodromoSeleccionado(), 0);

    Sesion::actual().Config_modoventa = 1;
    dividendos::ReglasDividendo r;
    r.ch = QStringLiteral("Centro BBB");
    r.id_hipodromo = 1;
    r.rango[0] = n("1");
    r.rango[1] = n("100");
    r.valor_r[0] = n("2");
    r.opciondiv[0] = 1;
    dividendos::crearEnHipodromo(*cn, r);
    frame->cargarHipodromos();
    frame->abrir(QStringLiteral("3"));
    EXPECT_TRUE(frame->Bton_Hipodromos[1]->isVisible());
    EXPECT_EQ(frame->Bton_Hipodromos[0]->text(), QStringLiteral("Las Palmeras"));
    EXPECT_EQ(frame->hipodromoSeleccionado(), 2);

    // Valle Sol has no rule set: the click only selects it.
    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("3"));
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    EXPECT_EQ(estatus(), QStringLiteral("AAA:0:0,BBB:0:0"));
    guion->limpiar();

    // Las Palmeras: selected, and its rule set copied onto BBB.
    frame->abrir(QStringLiteral("3"));
    QTest::mouseClick(frame->Bton_Hipodromos[0], Qt::LeftButton);
    EXPECT_EQ(frame->hipodromoSeleccionado(), 1);
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("Los cambios se han realizado con exito")});
    EXPECT_EQ(dividendos::leerDeCentro(*cn, QStringLiteral("BBB"))->valor_r[0], Decimal(2));
    EXPECT_EQ(dividendos::leerDeCentro(*cn, QStringLiteral("AAA"))->valor_r[0], Decimal(1));
    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("3"));
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    EXPECT_EQ(estatus(), QStringLiteral("AAA:0:0,BBB:1:10"));

    // A user who may not change the rules selects, but copies nothing.
    Sesion::actual().Sesion_nivel = QStringLiteral("Gerente");
    cn->ejecutar(QStringLiteral("UPDATE grupos SET valor_r1 = 7"));
    guion->limpiar();
    QTest::mouseClick(frame->Bton_Hipodromos[0], Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral(" Usted no posee acceso a esta parte del sistema")});
    EXPECT_EQ(dividendos::leerDeCentro(*cn, QStringLiteral("BBB"))->valor_r[0], Decimal(7));

    // No racecourse selected.
    Sesion::actual().Sesion_nivel = QStringLiteral("Administrador");
    cn->ejecutar(QStringLiteral("INSERT INTO hipodromos VALUES (3, 'Tercero', 1)"));
    frame->cargarHipodromos();
    EXPECT_EQ(frame->hipodromoSeleccionado(), 0);
    guion->limpiar();
    QTest::mouseClick(frame->Boton_procesar, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("Debe seleccionar un hipodromo")});
}

TEST_F(FrameProcesarPrueba, EmpateYRemateConSusMensajes)
{
    cn->ejecutar(QStringLiteral("UPDATE grupos SET empatemin = 2, empate = 1, rango10 = 100"));
    for (int c = 1; c <= 5; ++c) {
        cn->ejecutar(QStringLiteral("INSERT INTO carreras_remate (fecha, carrera, nu_caballo, "
                                    "ch) VALUES (?, 2, ?, 'AAA')"),
                     {Hoy, c});
    }
    frame->abrir(QStringLiteral("2"));
    escribir(0, QStringLiteral("2"));
    struct Caso
    {
        const char *caballo2;
        const char *dividendo2;
        QString mensaje;
    };
    const Caso casos[] = {
        {"3", "3", QStringLiteral("DEBE COLOCAR UN Nº CABALLO VALIDO")},
        {"5", "x",
         QStringLiteral("LOS DIVIDENDOS DEL EMPATE NO SON VALIDOS: ESCRIBA NUMEROS "
                        "MAYORES QUE 0")},
        {"5", "0",
         QStringLiteral("LOS DIVIDENDOS DEL EMPATE NO SON VALIDOS: ESCRIBA NUMEROS "
                        "MAYORES QUE 0")},
    };
    escribir(1, QStringLiteral("3"));
    escribir(2, QStringLiteral("7,2"));
    for (const Caso &c : casos) {
        guion->limpiar();
        escribir(3, QString::fromLatin1(c.caballo2));
        escribir(4, QString::fromLatin1(c.dividendo2));
        QTest::mouseClick(frame->Command30, Qt::LeftButton);
        EXPECT_EQ(guion->mensajes(), QStringList{c.mensaje}) << c.caballo2 << c.dividendo2;
        EXPECT_EQ(estatus(), QStringLiteral("AAA:0:0,BBB:0:0"));
    }

    // Both horses at D + 1; the frame stays open on the first horse.
    escribir(4, QStringLiteral("3"));
    guion->limpiar();
    QTest::mouseClick(frame->Command30, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("CARRERA PROCESADA CON EXITO")});
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("DIVIDENDOS"));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), datos(1));
    EXPECT_EQ(estatus(), QStringLiteral("AAA:1:16.4,BBB:1:16.4"));
    // Again: the question first; No changes nothing.
    guion->limpiar();
    guion->responder(Respuesta::No);
    escribir(2, QStringLiteral("9"));
    QTest::mouseClick(frame->Command30, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes().size(), 1);
    EXPECT_EQ(estatus(), QStringLiteral("AAA:1:16.4,BBB:1:16.4"));

    // The auction's winner and second place; the winner goes to "Ganador del Remate".
    escribir(1, QStringLiteral("5"));
    escribir(5, QStringLiteral("2"));
    guion->limpiar();
    QTest::mouseClick(frame->Command16, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("Los Cambios fueron hechos Exitosamente ")});
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Modificacion del Ganador"));
    EXPECT_EQ(datos(6)->text(), QStringLiteral("5"));
    EXPECT_EQ(QApplication::focusWidget(), datos(2));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT(MIN(win), MAX(win), MIN(segundolugar)) "
                                         "FROM carreras_remate"))
                  .aTexto(),
              QStringLiteral("552"));
    // A winner that is no number writes nothing.
    escribir(1, QStringLiteral("x"));
    guion->limpiar();
    QTest::mouseClick(frame->Command16, Qt::LeftButton);
    EXPECT_EQ(guion->mensajes(), QStringList{QStringLiteral("DEBE COLOCAR UN Nº CABALLO VALIDO")});
}
