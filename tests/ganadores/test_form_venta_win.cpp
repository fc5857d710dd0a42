#include "ventana_prueba.h"

#include "soporte/dialogos_guion.h"
#include "soporte/diseno_prueba.h"
#include "soporte/eco_ip.h"
#include "soporte/pantallas_sustitutas.h"

#include "core/claves.h"
#include "core/codigobarras.h"
#include "core/comandos.h"
#include "core/impresion.h"
#include "core/menuprincipal.h"
#include "core/sesion.h"
#include "ganadores/form_venta_win.h"
#include "ganadores/pantallas_ganadores.h"
#include "plataforma/ajustes.h"
#include "plataforma/impresion/registro.h"
#include "plataforma/impresion/sistema.h"
#include "plataforma/texto1252.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

using ganadores::Form_Venta_WIN;

// The sale window of a logged-in seller of CH1 ("Centro Uno"), printing raw bytes to LPT1.
class VentanaVenta : public VentanaPrueba
{
protected:
    void SetUp() override
    {
        VentanaPrueba::SetUp();
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET nu_administrador = '0414-1', "
                                    "nu_tecnico = '0424-2'"));
        Sesion::actual().Grupo_verboletostaq = 1;
        impresoras->predeterminadaActual = QStringLiteral("TICKETS");
        CanalImpresion::actual().Impresion_tamletra = 9;
    }

    Form_Venta_WIN *abrir() { return VentanaPrueba::abrir(false); }

    template<typename T>
    T *control(QWidget *w, const QString &nombre)
    {
        T *c = w->findChild<T *>(nombre);
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }

    // Types the amount and the horse as a seller does, each confirmed with Enter.
    void teclear(Form_Venta_WIN *w, const QString &monto, const QString &caballo)
    {
        w->Text_Monto->clear();
        w->Text_caballo->clear();
        w->Text_Monto->setFocus();
        QTest::keyClicks(w->Text_Monto, monto);
        QTest::keyClick(w->Text_Monto, Qt::Key_Return);
        QTest::keyClicks(w->Text_caballo, caballo);
        QTest::keyClick(w->Text_caballo, Qt::Key_Return);
    }

    static QByteArray linea(const QString &texto)
    {
        return texto1252::codificar(texto) + QByteArray("\x1b\x19\r\n");
    }

};

// Start-up: the unit file, the dollar centre, the banner and the bottom lines.
TEST_F(VentanaVenta, StartUpReadsTheUnitFileAndTheCentre)
{
    struct Caso
    {
        const char *nombre;
        QByteArray md1; // empty: no file
        int mascara;
        int unidad;
        bool signo;
        QString signoTexto;
        bool extendido;
        bool entradasUnidad;
    };
    const QString banner = QStringLiteral("CENTRO HÍPICO Centro Uno ::.. GANADORES ..::");
    const Caso casos[] = {
        // A new station has no file yet: it sells in units and the load goes on.
        {"no file: units", {}, 0, 0, false, "BS", true, true},
        {"no file, dollar centre: money", {}, 1, 1, true, "$", true, false},
        {"unreadable file: units", "x\r\n", 0, 0, false, "BS", true, true},
        {"units", "0\r\n", 0, 0, false, "BS", true, true},
        {"money", "1\r\n", 0, 1, true, "BS", true, true},
        {"another number counts as units", "7\r\n", 0, 7, false, "BS", true, true},
        {"dollar centre sells in money", "0\r\n", 1, 1, true, "$", true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(Form_Venta_WIN::rutaMD1());
        if (!c.md1.isEmpty())
            escribirMD1(c.md1);
        Sesion::actual().Grupo_mascara = c.mascara;
        Form_Venta_WIN *w = abrir();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("GANADORES"));
        EXPECT_EQ(w->estado().Venta_unidad, c.unidad);
        EXPECT_EQ(w->Label_tipomoneda->isVisible(), c.signo);
        if (c.extendido) {
            EXPECT_EQ(w->Label_tipomoneda->text(), c.signoTexto);
        }
        EXPECT_EQ(w->Label_Barner->text(), c.extendido ? banner : QStringLiteral("CENTRO HÍPICO"));
        EXPECT_EQ(w->jmbs->isVisible(), c.entradasUnidad);
        EXPECT_EQ(w->jugadabsf->isVisible(), c.entradasUnidad);
        EXPECT_EQ(w->Label_administrador->text(), QStringLiteral("Admin: 0414-1"));
        EXPECT_EQ(w->Label_tecnico->text(), QStringLiteral("Técnico: 0424-2"));
        EXPECT_FALSE(w->Boton_Procesar->isEnabled());
        for (QWidget *f : std::initializer_list<QWidget *>{w->Frame_Valores, w->Frame_venta,
                                                           w->Frame_CobroBoleto, w->Frame5,
                                                           w->Frame_CuadreFinal, w->Frame2,
                                                           w->Frame_Clave})
            EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
        EXPECT_FALSE(w->Text_cliente->isVisible());
        EXPECT_TRUE(w->Timer1->Enabled());
        EXPECT_EQ(w->Timer1->Interval(), 10000);
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The unit entries ask, switch the unit and rewrite MD1.bin; No changes nothing.
TEST_F(VentanaVenta, TheUnitEntriesRewriteTheUnitFile)
{
    escribirMD1("0\r\n");
    Form_Venta_WIN *w = abrir();
    guion->responder(dialogos::Respuesta::No);
    w->jugadabsf->trigger();
    EXPECT_EQ(w->estado().Venta_unidad, 0);

    w->jugadabsf->trigger();
    EXPECT_EQ(w->estado().Venta_unidad, 1);
    EXPECT_TRUE(w->Label_tipomoneda->isVisible());
    QFile f(Form_Venta_WIN::rutaMD1());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1\r\n"));
    f.close();
    ASSERT_EQ(guion->cajas().size(), 3u);
    EXPECT_EQ(guion->cajas()[1].texto, QStringLiteral(" ¿Esta usted seguro de querer cambiar la "
                                                       "unidad de venta a BOLIVARES?"));
    EXPECT_EQ(guion->cajas()[1].titulo, QStringLiteral("Confirmar el Cambio"));
    EXPECT_EQ(guion->cajas()[2].texto, QStringLiteral(" Los cambios se hicierón con exíto"));
    EXPECT_EQ(guion->cajas()[2].titulo, QStringLiteral("Parametros de Venta"));

    w->jmbs->trigger();
    EXPECT_EQ(w->estado().Venta_unidad, 0);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0\r\n"));

    // A play looked up shows its money in the unit it will be sold in (a unit worth 5).
    w->Command4->click();
    teclear(w, QStringLiteral("10"), QStringLiteral("4"));
    EXPECT_EQ(w->Label_Monto->text(), QStringLiteral("Bs 50,00"));
    w->jugadabsf->trigger();
    EXPECT_EQ(w->Label_Monto->text(), QStringLiteral("Bs 10,00"));
    w->jmbs->trigger();
    EXPECT_EQ(w->Label_Monto->text(), QStringLiteral("Bs 50,00"));
}

// Current-race mode: the timer keeps the race box on the current race and shows a closed
// sale; a failed tick slows the timer to 50 s.
TEST_F(VentanaVenta, TheTimerFollowsTheCurrentRace)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET mensajetaq = 'Cierre a las 9'"));
    Form_Venta_WIN *w = abrir();
    // The window takes the current race at once, not only at its first tick.
    EXPECT_EQ(w->Text_carrera->text(), QStringLiteral("3"));
    ASSERT_TRUE(w->Timer1->disparar());
    EXPECT_EQ(w->Text_carrera->text(), QStringLiteral("3"));
    EXPECT_TRUE(w->Label_estado->text().isEmpty());
    EXPECT_TRUE(w->Label_Mensaje->isVisible());
    EXPECT_EQ(w->Label_Mensaje->text(), QStringLiteral("Cierre a las 9"));

    teclear(w, QStringLiteral("2"), QStringLiteral("4"));
    EXPECT_TRUE(w->Boton_Procesar->isEnabled());
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 0, mensajetaq = ''"));
    w->Timer1->disparar();
    EXPECT_EQ(w->Label_estado->text(), QStringLiteral("CERRADO"));
    EXPECT_EQ(w->Label_estado->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(w->Text_carrera->text().isEmpty());
    EXPECT_FALSE(w->Boton_Procesar->isEnabled());
    EXPECT_FALSE(w->Label_Mensaje->isVisible());

    cn->ejecutar(QStringLiteral("UPDATE configuracion SET venta_ganadores = 1"));
    w->Timer1->disparar();
    EXPECT_EQ(w->Text_carrera->text(), QStringLiteral("3"));
    EXPECT_FALSE(w->Boton_Procesar->isEnabled());
    EXPECT_EQ(w->Timer1->Interval(), 10000);

    administrador()->ejecutar(QStringLiteral("RENAME TABLE configuracion TO configuracion_aparte"));
    w->Timer1->disparar();
    EXPECT_EQ(w->Timer1->Interval(), 50000);
    administrador()->ejecutar(QStringLiteral("RENAME TABLE configuracion_aparte TO configuracion"));
    w->Timer1->disparar();
    EXPECT_EQ(w->Timer1->Interval(), 50000);
}

// Racecourse mode: one button per active racecourse, the last one chosen; a button fills the
// race box with its lowest open race and the column with its races.
TEST_F(VentanaVenta, RacecourseModeChoosesTheRacecourseAndItsRace)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET modoventa = 3"));
    b->hipodromo({.hipodromo = QStringLiteral("Cerrado"), .estatus = 0, .id_hipodromo = 2});
    b->hipodromo({.hipodromo = QStringLiteral("Costa Alta"), .id_hipodromo = 3});
    b->hipodromo({.hipodromo = QStringLiteral("Santa Lila"), .id_hipodromo = 4});
    b->carrera({.carrera = 1, .id_hipodromo = 1, .caballos = 5, .venta = 0});
    b->carrera({.carrera = 2, .id_hipodromo = 1, .caballos = 5});
    b->carrera({.carrera = 7, .id_hipodromo = 4, .caballos = 6});
    Form_Venta_WIN *w = abrir();
    EXPECT_TRUE(w->FrameCarreras->isVisible());
    const QStringList esperados = {"Las Palmeras", "Costa Alta", "Santa Lila"};
    for (int i = 0; i < Form_Venta_WIN::Hipodromos; ++i) {
        QPushButton *bt = control<QPushButton>(w, QStringLiteral("Bton_Hipodromos(%1)").arg(i));
        EXPECT_EQ(bt->isVisible(), i < 3);
        if (i < 3) {
            EXPECT_EQ(bt->text(), esperados[i]);
        }
    }
    EXPECT_EQ(w->Bton_Hipodromos[2]->palette().color(QPalette::Button), QColor(255, 255, 0));
    EXPECT_EQ(w->estado().Venta_hipodromo, 4);
    EXPECT_EQ(w->estado().Venta_hipodromo_nombre, QStringLiteral("Santa Lila"));
    EXPECT_TRUE(w->Text_carrera->text().isEmpty());
    EXPECT_TRUE(w->Text_carrera->isReadOnly());

    w->Bton_Hipodromos[0]->click();
    EXPECT_EQ(w->estado().Venta_hipodromo, 1);
    EXPECT_EQ(w->Text_carrera->text(), QStringLiteral("2"));
    EXPECT_EQ(w->Bton_Hipodromos[2]->palette().color(QPalette::Button), QColor(201, 231, 250));
    const QStringList carreras = {"1", "2", "3"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(w->Frame_Gan[k]->isVisible());
        EXPECT_EQ(w->LabelCarreras[k]->text(), carreras[k]);
    }
    EXPECT_EQ(w->Frame_Gan[0]->palette().color(QPalette::Window), QColor(192, 0, 0));
    EXPECT_EQ(fallasDelPanel(w, w->FrameCarreras), "");
    EXPECT_EQ(w->Frame_Gan[1]->palette().color(QPalette::Window), QColor(0, 192, 0));
    EXPECT_FALSE(w->Frame_Gan[3]->isVisible());

    // The sale sells the race of the box at the chosen racecourse.
    teclear(w, QStringLiteral("2"), QStringLiteral("3"));
    ASSERT_TRUE(w->Boton_Procesar->isEnabled());
    w->Boton_Procesar->click();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT carrera FROM ma_principal")).aEntero(), 2);

    // "Nueva Jugada" puts the configuration's race in the box even here.
    w->nv_menu_opciones->trigger();
    EXPECT_EQ(w->Text_carrera->text(), QStringLiteral("3"));
}

// The race board: names in card order, withdrawn horses marked, other rows empty.
TEST_F(VentanaVenta, TheRaceBoardShowsTheCurrentRace)
{
    Form_Venta_WIN *w = abrir();
    w->boton_pantallacliente->click();
    EXPECT_TRUE(w->Frame_Valores->isVisible());
    EXPECT_EQ(w->Label_Carrera->text(), QStringLiteral("C:  3"));
    for (int i = 0; i < Form_Venta_WIN::Caballos; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w->Text_NCaballo[i]->text(), QString::number(i + 1));
        const QString esperado = i == 1 ? QStringLiteral(" R  E  T  I  R  A  D  O ")
                                 : i < 8 ? QStringLiteral("Caballo %1").arg(i + 1)
                                         : QString();
        EXPECT_EQ(w->Text_Caballo[i]->text(), esperado);
    }
}

// The horse's name beside the box is the one of the horse just looked up: an unknown horse
// leaves it empty, never showing the previous horse's name.
TEST_F(VentanaVenta, TheHorseNameFollowsTheTypedHorse)
{
    Form_Venta_WIN *w = abrir();
    w->Command4->click();
    const struct
    {
        const char *caballo;
        const char *nombre;
    } casos[] = {{"4", "Caballo 4"}, {"99", ""}, {"5", "Caballo 5"}, {"0", ""},
                 {"12", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caballo);
        teclear(w, QStringLiteral("1"), QString::fromLatin1(c.caballo));
        EXPECT_EQ(w->Label_caballo->text(), QString::fromUtf8(c.nombre));
    }
}

// Escape closes the panel on top as its close button would, and the focus goes back to the
// box the seller typed in.
TEST_F(VentanaVenta, EscapeClosesThePanelsAndTheFocusGoesBackToTheBox)
{
    Form_Venta_WIN *w = VentanaPrueba::abrir(true);
    w->Command4->click();
    auto *buscar = control<QPushButton>(w, QStringLiteral("Boton_Buscar"));
    auto *lista = control<QPushButton>(w, QStringLiteral("Command19"));
    w->Text_Monto->setFocus();
    buscar->click();
    ASSERT_TRUE(w->Frame5->isVisible());
    lista->setFocus();
    QTest::keyClick(lista, Qt::Key_Escape);
    EXPECT_FALSE(w->Frame5->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text_Monto);

    // The payment frame: its close puts the focus in the amount box too.
    w->Text_caballo->setEnabled(true);
    w->Text_caballo->setFocus();
    control<QPushButton>(w, QStringLiteral("boton_cobrar"))->click();
    ASSERT_TRUE(w->Frame_CobroBoleto->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w->Frame_CobroBoleto->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), w->Text_Monto);
    EXPECT_TRUE(w->isVisible());
}

// The amount shown beside the horse follows the amount box when the seller corrects it after
// the look-up, and the sale takes the amount shown.
TEST_F(VentanaVenta, TheAmountShownFollowsACorrectedAmount)
{
    Form_Venta_WIN *w = abrir();
    w->Command4->click();
    teclear(w, QStringLiteral("2,5"), QStringLiteral("4"));
    ASSERT_EQ(w->Label_Monto->text(), QStringLiteral("Bs 12,50"));

    w->Text_Monto->setFocus();
    QTest::keyClick(w->Text_Monto, Qt::Key_End);
    QTest::keyClick(w->Text_Monto, Qt::Key_Backspace);
    QTest::keyClick(w->Text_Monto, '0');
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("2,0"));
    EXPECT_EQ(w->Label_Monto->text(), QStringLiteral("Bs 10,00"));
    w->Text_Monto->setText(QStringLiteral(","));
    EXPECT_TRUE(w->Label_Monto->text().isEmpty());
    w->Text_Monto->setText(QStringLiteral("3"));
    // Shown again only by the next look-up.
    EXPECT_TRUE(w->Label_Monto->text().isEmpty());
    QTest::keyClick(w->Text_caballo, Qt::Key_Return);
    EXPECT_EQ(w->Label_Monto->text(), QStringLiteral("Bs 15,00"));
    ASSERT_TRUE(w->Boton_Procesar->isEnabled());
    w->Boton_Procesar->click();
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT ganadores FROM ma_principal")).aTexto(),
              QStringLiteral("3"));
}

// The money line never shows a figure the sale would not take: a stake whose money has more
// than two decimals shows no figure, neither at the look-up nor while it is corrected, and the
// sale refuses it.
TEST_F(VentanaVenta, TheAmountLineShowsNoFigureTheSaleRefuses)
{
    const QString decimales = QStringLiteral("EL MONTO NO PUEDE TENER MAS DE DOS DECIMALES");
    const QString inexacto
        = QStringLiteral("EL MONTO NO CORRESPONDE A UN NUMERO EXACTO DE GANADORES");
    struct Caso
    {
        const char *unidad; // the unit file: "1" money, "0" units
        int valor;          // of a unit
        const char *monto;
        const char *linea;  // empty: no figure
        QString mensaje;    // the sale's refusal when there is no figure
    };
    const Caso casos[] = {
        {"1", 5, "1,999", "", decimales},
        {"1", 5, "1,99", "Bs 1,99", {}},
        {"0", 5, "0,001", "", decimales},
        {"0", 5, "0,002", "Bs 0,01", {}},
        // 10 in money is no stake of units worth 3: 3,3333 units would be worth 9,9999.
        {"1", 3, "10", "", inexacto},
        {"1", 3, "4,5", "Bs 4,50", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.unidad) + " " + c.monto);
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET valor_ganador = ?"), {c.valor});
        escribirMD1(QByteArray(c.unidad) + "\r\n");
        Form_Venta_WIN *w = abrir();
        w->Command4->click();
        teclear(w, QStringLiteral("3"), QStringLiteral("4"));
        ASSERT_FALSE(w->Label_Monto->text().isEmpty());
        // Corrected in the box after the look-up, then looked up again.
        w->Text_Monto->setText(QString::fromLatin1(c.monto));
        EXPECT_EQ(w->Label_Monto->text(), QString::fromLatin1(c.linea));
        teclear(w, QString::fromLatin1(c.monto), QStringLiteral("4"));
        EXPECT_EQ(w->Label_Monto->text(), QString::fromLatin1(c.linea));
        if (*c.linea == '\0') {
            ASSERT_TRUE(w->Boton_Procesar->isEnabled());
            w->Boton_Procesar->click();
            ASSERT_NE(guion->ultima(), nullptr);
            EXPECT_EQ(guion->ultima()->texto, c.mensaje);
        }
        ASSERT_TRUE(pantallas::descargar(QStringLiteral("Form_Venta_WIN")));
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero(), 0);
}

// A sale through the window: the horse look-up, the ticket, the confirmation frame, the raw
// ticket byte for byte and the entry cleared.
TEST_F(VentanaVenta, ASaleRecordsShowsAndPrintsTheTicket)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET impresion_datos = 1, "
                                "empresa = 'Hípica Sur', rif = 'J-1'"));
    b->carrera({.carrera = 205, .caballos = 6});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 205"));
    Form_Venta_WIN *w = abrir();
    w->Command4->click();
    EXPECT_EQ(w->Text_carrera->text(), QStringLiteral("205"));
    EXPECT_EQ(w->estado().Venta_hipodromo_nombre, QStringLiteral("Las Palmeras"));

    teclear(w, QStringLiteral("2,5"), QStringLiteral("4"));
    EXPECT_EQ(w->Label_Monto->text(), QStringLiteral("Bs 12,50"));
    EXPECT_EQ(w->Label_caballo->text(), QStringLiteral("Caballo 4"));
    ASSERT_TRUE(w->Boton_Procesar->isEnabled());
    w->Boton_Procesar->click();
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();

    const qint64 numero = cn->escalar(QStringLiteral("SELECT numero FROM ma_principal")).aEntero();
    const QString codigo = QStringLiteral("11205") + QString::number(numero);
    EXPECT_TRUE(w->Frame2->isVisible());
    EXPECT_EQ(fallasDelPanel(w, w->Frame2), "");
    const QStringList info = {"205", "4", "2,5", "12,5", codigo};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->Label_info[i]->text(), info[i]);
    EXPECT_TRUE(w->Text_Monto->text().isEmpty());
    EXPECT_TRUE(w->Text_caballo->text().isEmpty());
    EXPECT_EQ(w->Text_carrera->text(), QStringLiteral("205"));
    EXPECT_FALSE(w->Boton_Procesar->isEnabled());
    EXPECT_TRUE(w->estado().Venta_caballo.isEmpty());

    QByteArray esperado;
    esperado += linea("    VENTA GANADORES");
    esperado += linea({});
    esperado += linea("Hípica Sur ");
    esperado += linea("J-1 ");
    esperado += linea({});
    esperado += linea("CH:Centro Uno");
    esperado += linea("TAQ: Taquilla Uno");
    esperado += linea("F: 05-12-2026H: 14:30:05");
    esperado += linea("BOLETO: " + codigo);
    esperado += linea("H: Las Palmeras C: 5");
    esperado += linea("CABALLO: (4) Caballo 4");
    esperado += QByteArray("MONTO JUGADO: 2,5  Ganadores\r\n");
    esperado += linea({});
    esperado += linea("COSTO DEL BOLETO: 12,5");
    for (int i = 0; i < 5; ++i)
        esperado += linea({});
    esperado += QByteArray("\x1b" "d\x01\r\n");
    esperado += QByteArray("\x1bm\r\n");
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->trabajos[0].bytes.toStdString(), esperado.toStdString());

    // Without the option, no frame after the sale.
    w->BtonCerrarFramVB->click();
    Sesion::actual().Grupo_verboletostaq = 0;
    teclear(w, QStringLiteral("1"), QStringLiteral("5"));
    w->Boton_Procesar->click();
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero(), 2);
}

// A ticket that the printer does not take stays sold, and the window says so: a printer that
// refuses the job, and (through the real printer service) a ticket printer whose device is not
// there, where no plain file may take its place (one would swallow every ticket as printed).
TEST_F(VentanaVenta, ATicketThatDoesNotPrintStaysSoldAndSaysSo)
{
    b->carrera({.carrera = 205, .caballos = 6});
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 205"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dispositivo = dir.filePath(QStringLiteral("lp0"));
    Form_Venta_WIN *w = abrir();
    w->Command4->click();
    for (const bool sinDispositivo : {false, true}) {
        SCOPED_TRACE(sinDispositivo);
        cn->ejecutar(QStringLiteral("DELETE FROM ma_principal"));
        guion->limpiar();
        if (sinDispositivo) {
            Ajustes::instancia().fijar(QStringLiteral("impresion/LPT1"), dispositivo);
            impresion::usar(std::make_unique<impresion::ServicioSistema>());
            impresoras = nullptr;
        } else {
            impresoras->fallarCrudo = true;
        }
        teclear(w, QStringLiteral("2"), QStringLiteral("4"));
        w->Boton_Procesar->click();
        const qint64 numero =
            cn->escalar(QStringLiteral("SELECT numero FROM ma_principal")).aEntero();
        ASSERT_GT(numero, 0);
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->ultima()->texto,
                  QStringLiteral("EL BOLETO 11205") + QString::number(numero)
                      + QStringLiteral(" QUEDO REGISTRADO PERO NO SE PUDO IMPRIMIR"));
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFICACION DE LA IMPRESORA"));
    }
    EXPECT_FALSE(QFile::exists(dispositivo));
}

// The graphical ticket: its lines, and the barcode's boxes drawn from the Code 128 pattern.
TEST_F(VentanaVenta, TheGraphicalTicketPrintsItsLinesAndBarcode)
{
    CanalImpresion::actual().Impresion_puerto = QStringLiteral("WINDOWS2:");
    escribirMD1("0\r\n");
    struct Caso
    {
        int mascara;
        int codbarras;
    };
    for (const Caso &c : {Caso{0, 1}, Caso{1, 0}}) {
        SCOPED_TRACE(c.mascara);
        impresoras->limpiar();
        CanalImpresion::actual().Impresion_codbarras = c.codbarras;
        Sesion::actual().Grupo_mascara = c.mascara;
        Form_Venta_WIN *w = abrir();
        w->Command4->click();
        teclear(w, QStringLiteral("10"), QStringLiteral("4"));
        w->Boton_Procesar->click();
        const QString codigo
            = cn->escalar(QStringLiteral("SELECT nu_boleto FROM ma_principal ORDER BY numero DESC "
                                         "LIMIT 1")).aTexto();
        ASSERT_EQ(impresoras->paginas.size(), 1);
        const auto &p = impresoras->paginas[0];
        QStringList lineas = {"   VENTA GANADORES", "CENTRO HIPICO Centro Uno",
                              "TAQUILLA: Taquilla Uno", "F: 05-12-2026 H: 14:30:05",
                              "H: Las Palmeras C: 3"};
        // In a dollar centre the stake is 10 units of money: 2 units, $10,00.
        if (c.mascara == 0)
            lineas << "MONTO JUGADO: 10  Ganadores";
        lineas << "CABALLO: (4) Caballo 4" << "BOLETO: " + codigo
               << (c.mascara == 0 ? QStringLiteral("COSTO DEL BOLETO: Bs 50,00")
                                  : QStringLiteral("COSTO DEL BOLETO: $10,00"))
               << "." << "." << ".";
        EXPECT_EQ(p.lineas(), lineas);
        if (c.codbarras == 0) {
            EXPECT_TRUE(p.cajas.isEmpty());
        } else {
            // Bars of 15 twips per narrow unit from (600, 2500) less the print origin (10, 10);
            // spaces 1.3 times their width.
            const QString patron = Codigo128(codigo);
            QList<QRectF> cajas;
            double x = 590;
            for (int i = 0; i < patron.size(); ++i) {
                const double ancho = patron[i].digitValue() * 15;
                if (i % 2 == 0) {
                    cajas.append(QRectF(x, 2490, ancho, 900));
                    x += ancho;
                } else {
                    x += ancho * 1.3;
                }
            }
            ASSERT_EQ(p.cajas.size(), cajas.size());
            for (int i = 0; i < cajas.size(); ++i) {
                EXPECT_NEAR(p.cajas[i].x(), cajas[i].x(), 0.01) << i;
                EXPECT_NEAR(p.cajas[i].width(), cajas[i].width(), 0.01) << i;
                EXPECT_NEAR(p.cajas[i].y(), cajas[i].y(), 0.01) << i;
                EXPECT_NEAR(p.cajas[i].height(), cajas[i].height(), 0.01) << i;
            }
        }
        w->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A refusal shows its message with the error icon and keeps the boxes; a failure shows the
// connection message and disables the process button.
TEST_F(VentanaVenta, RefusalsAndFailuresAreShown)
{
    Form_Venta_WIN *w = abrir();
    w->Command4->click();
    teclear(w, QStringLiteral("501"), QStringLiteral("4"));
    w->Boton_Procesar->click();
    ASSERT_NE(guion->ultima(), nullptr);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL MONTO ES MAYOR AL CUPO POR JUGADOR"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"));
    EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Critico);
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("501"));
    EXPECT_TRUE(w->Boton_Procesar->isEnabled());

    // A withdrawn horse: the look-up shows it and keeps the button off.
    teclear(w, QStringLiteral("1"), QStringLiteral("2"));
    EXPECT_TRUE(w->Label_Retirado->isVisible());
    EXPECT_FALSE(w->Boton_Procesar->isEnabled());
    // "Nueva" clears the play, its withdrawn mark with it.
    w->Command4->click();
    EXPECT_TRUE(w->Text_caballo->text().isEmpty());
    EXPECT_FALSE(w->Label_Retirado->isVisible());

    // A horse typed without Enter is looked up again by the sale.
    teclear(w, QStringLiteral("1"), QStringLiteral("4"));
    w->Text_caballo->setText(QStringLiteral("9"));
    w->Boton_Procesar->click();
    EXPECT_EQ(guion->ultima()->texto,
              QStringLiteral("EL NUMERO DEL CABALLO NO EXISTE PARA ESTA CARRERA"));

    teclear(w, QStringLiteral("1"), QStringLiteral("4"));
    // An amount that is no number is refused as such, not as a connection failure.
    w->Text_Monto->setText(QStringLiteral("1-2"));
    w->Boton_Procesar->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL MONTO NO ES VALIDO"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"));
    EXPECT_EQ(w->focusWidget(), w->Text_Monto);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero(), 0);
}

// The authorised sale: the frame shows the pending play; a wrong code refuses; the right one
// records what was checked, even when the boxes were edited meanwhile, and prints its ticket.
TEST_F(VentanaVenta, TheAuthorisedSaleSellsWhatWasChecked)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET pedirclave = 1, clave_win = ?"),
                 {claves::hash(QStringLiteral("Jefe22"))});
    // Changed since the login: the ticket says the days its payment applies.
    cn->ejecutar(QStringLiteral("UPDATE grupos SET duracionboletos = 5 WHERE grupo = 'CH1'"));
    escribirMD1("1\r\n");
    Form_Venta_WIN *w = abrir();
    w->Command4->click();
    teclear(w, QStringLiteral("2500"), QStringLiteral("4")); // 500 units, the quota
    w->Boton_Procesar->click();
    EXPECT_TRUE(guion->mensajes().isEmpty());
    ASSERT_TRUE(w->Frame_Clave->isVisible());
    EXPECT_EQ(fallasDelPanel(w, w->Frame_Clave), "");
    EXPECT_EQ(w->Label_win->text(), QStringLiteral("500"));
    EXPECT_EQ(w->Label_cab->text(), QStringLiteral("4"));
    EXPECT_EQ(w->Text_Clave->echoMode(), QLineEdit::Password);

    QTest::keyClicks(w->Text_Clave, QStringLiteral("jefe22"));
    QTest::keyClick(w->Text_Clave, Qt::Key_Return);
    EXPECT_FALSE(w->Frame_Clave->isVisible());
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("La Clave Fue Incorrecta"));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Permiso de Venta Negado"));
    EXPECT_EQ(w->Text_Clave->text(), QStringLiteral("jefe22"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero(), 0);

    w->Boton_Procesar->click();
    ASSERT_TRUE(w->Frame_Clave->isVisible());
    w->Text_caballo->setText(QStringLiteral("7")); // edited after the checks
    w->Text_Monto->setText(QStringLiteral("99999"));
    w->Text_Clave->clear();
    QTest::keyClicks(w->Text_Clave, QStringLiteral("Jefe22"));
    QTest::keyClick(w->Text_Clave, Qt::Key_Return);
    const auto f = cn->consultar(QStringLiteral("SELECT caballo, ganadores, nu_boleto "
                                                "FROM ma_principal")).filas;
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][0].aEntero(), 4);
    EXPECT_EQ(f[0][1].aDecimal(), Decimal(500));
    EXPECT_TRUE(w->Text_Clave->text().isEmpty());
    EXPECT_TRUE(w->Text_Monto->text().isEmpty());
    EXPECT_FALSE(w->Frame2->isVisible());

    const QString codigo = f[0][2].aTexto();
    const QByteArray asteriscos(40, '*');
    QByteArray esperado;
    esperado += linea(asteriscos);
    esperado += linea("       CENTRO HIPICO Centro Uno");
    esperado += linea(asteriscos);
    esperado += linea({});
    esperado += linea("TAQUILLA Taquilla Uno");
    esperado += linea("JUEGO GANADORES");
    esperado += linea("FECHA: 05-12-2026");
    esperado += linea("HORA: 14:30:05");
    esperado += linea("HIPODROMO: Las Palmeras");
    esperado += linea("BOLETO: " + codigo);
    esperado += linea("CARRERA: 3");
    esperado += linea("CABALLO: (4) Caballo 4");
    esperado += QByteArray("MONTO JUGADO: 500  Ganadores\r\n");
    esperado += linea({});
    esperado += linea("MONTO EN BSF: 2500");
    esperado += linea({});
    esperado += linea("            MUCHA SUERTE!!!!!!!!      ");
    esperado += QByteArray("BOLETO CADUCA A LOS 5 Dias\r\n");
    esperado += linea({});
    esperado += linea({});
    esperado += linea(asteriscos);
    for (int i = 0; i < 4; ++i)
        esperado += linea({});
    esperado += QByteArray("\x1b" "d\x01\r\n");
    esperado += QByteArray("\x1bm\r\n");
    ASSERT_EQ(impresoras->trabajos.size(), 1);
    EXPECT_EQ(impresoras->trabajos[0].bytes.toStdString(), esperado.toStdString());
}

// Closing the window, from its exit button, stops its timer.
TEST_F(VentanaVenta, TheExitButtonUnloadsTheWindow)
{
    Form_Venta_WIN *w = abrir();
    QPointer<Form_Venta_WIN> vigilado(w);
    w->boton_salir->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigilado.isNull());
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Venta_WIN")), nullptr);
}

// The client box: a client confirmed with Enter shows its name and sets its type, which
// chooses the VIP quota; the play is charged to the account with this PC's addresses. When no
// echo service answers, the sale completes and the window closes.
TEST_F(VentanaVenta, ClientPlaysAtTheWindow)
{
    Sesion::actual().Grupo_clientes = 1;
    cn->ejecutar(QStringLiteral("INSERT INTO clientes (id_cliente, cliente, tipo_cliente, "
                                "usuario, ch, estatus) VALUES (40, 'Ana', 1, '40', 'CH1', '1'), "
                                "(41, 'Beto', 0, '41', 'CH1', '0')"));
    EcoIp eco("190.5.6.7\n");
    Ajustes::instancia().fijar(QStringLiteral("red/servicios_ip"), QStringList{eco.url()});
    Ajustes::instancia().fijar(QStringLiteral("red/espera_ms"), 2000);
    Form_Venta_WIN *w = abrir();
    w->Command4->click();
    ASSERT_TRUE(w->Text_cliente->isVisible());
    EXPECT_TRUE(control<QLabel>(w, QStringLiteral("Label3(1)"))->isVisible());

    struct Caso
    {
        QString codigo;
        bool mensaje;
        QString nombre;
        int tipo;
    };
    const Caso casos[] = {
        {QStringLiteral("77"), true, QString(), 0},
        {QStringLiteral("41"), true, QStringLiteral("Beto"), 0},
        {QStringLiteral("40"), false, QStringLiteral("Ana"), 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        guion->limpiar();
        w->Text_cliente->setText(c.codigo);
        QTest::keyClick(w->Text_cliente, Qt::Key_Return);
        if (c.mensaje) {
            ASSERT_NE(guion->ultima(), nullptr);
            EXPECT_EQ(guion->ultima()->texto,
                      QStringLiteral("El Cliente no existe, hablar con administración"));
            EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Alerta"));
            EXPECT_EQ(guion->ultima()->icono, dialogos::Icono::Critico);
        } else {
            EXPECT_TRUE(guion->mensajes().isEmpty());
        }
        if (!c.nombre.isEmpty()) {
            EXPECT_EQ(w->Label_cliente->text(), c.nombre);
        }
        EXPECT_EQ(w->estado().Venta_tipo_cliente, c.tipo);
    }

    // 600 units: above the ordinary quota (500), within the VIP one (800).
    teclear(w, QStringLiteral("600"), QStringLiteral("4"));
    w->Boton_Procesar->click();
    EXPECT_TRUE(guion->mensajes().isEmpty()) << guion->mensajes().join('|').toStdString();
    const auto m = cn->consultar(QStringLiteral("SELECT monto, id_cliente, ip_pc, mac, id_usuario "
                                                "FROM jugadas_clientes")).filas;
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0][0].aDecimal(), Decimal(-3000));
    EXPECT_EQ(m[0][1].aEntero(), 40);
    EXPECT_EQ(m[0][2].aTexto(), QStringLiteral("190.5.6.7"));
    EXPECT_EQ(m[0][3].aTexto(), w->estado().Venta_mac);
    EXPECT_EQ(m[0][4].aEntero(), 7);
    EXPECT_FALSE(w->Label_cliente->isVisible());
    EXPECT_EQ(w->estado().Venta_tipo_cliente, 0);

    // The next play without a client has the ordinary quota again.
    teclear(w, QStringLiteral("600"), QStringLiteral("5"));
    w->Boton_Procesar->click();
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("EL MONTO ES MAYOR AL CUPO POR JUGADOR"));

    // No echo service: "Ups!", the play is recorded without the address, the window closes.
    Ajustes::instancia().fijar(QStringLiteral("red/servicios_ip"),
                               QStringList{QStringLiteral("http://127.0.0.1:9/")});
    QPointer<Form_Venta_WIN> vigilado(w);
    // A refused play, or one waiting for the authorisation code, asks for no address: its
    // own message only, and the window stays open with the pending play.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET pedirclave = 1"));
    const struct
    {
        const char *cliente;
        const char *monto;
        const char *mensaje; // nullptr: the authorisation frame
    } sinGrabar[] = {
        {"77", "1", "EL CLIENTE NO EXISTE "},
        {"40", "550", nullptr},
    };
    for (const auto &c : sinGrabar) {
        SCOPED_TRACE(c.cliente);
        guion->limpiar();
        w->Text_cliente->setText(QString::fromLatin1(c.cliente));
        teclear(w, QString::fromLatin1(c.monto), QStringLiteral("5"));
        w->Boton_Procesar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(vigilado.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(guion->mensajes(),
                  c.mensaje ? QStringList{QString::fromLatin1(c.mensaje)} : QStringList{});
        EXPECT_EQ(w->Frame_Clave->isVisible(), c.mensaje == nullptr);
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM jugadas_clientes")).aEntero(), 1);
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET pedirclave = 0"));
    w->Frame_Clave->hide();

    w->Text_cliente->setText(QStringLiteral("40"));
    teclear(w, QStringLiteral("1"), QStringLiteral("4"));
    w->Boton_Procesar->click();
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Ups!"));
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM jugadas_clientes WHERE ip_pc = ''"))
                  .aEntero(),
              1);
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal "
                                         "WHERE id_cliente = 40"))
                  .aEntero(),
              2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vigilado.isNull());
}

// The key filters of the entry boxes, Backspace back to the amount, and the shortcuts of the
// menu: a hidden entry answers none.
TEST_F(VentanaVenta, EntryFiltersAndShortcuts)
{
    escribirMD1("0\r\n");
    Form_Venta_WIN *w = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->Text_Monto->setFocus();
    QTest::keyClicks(w->Text_Monto, QStringLiteral("a1x,5-."));
    // "." is the decimal comma in the stake.
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("1,5-,"));
    w->Text_caballo->setFocus();
    QTest::keyClicks(w->Text_caballo, QStringLiteral("b,4"));
    EXPECT_EQ(w->Text_caballo->text(), QStringLiteral("4"));
    QTest::keyClick(w->Text_caballo, Qt::Key_Backspace);
    EXPECT_TRUE(w->Text_caballo->hasFocus());
    QTest::keyClick(w->Text_caballo, Qt::Key_Backspace);
    EXPECT_TRUE(w->Text_Monto->hasFocus());

    struct Caso
    {
        const char *nombre;
        int mascara;
        int anular;
        Qt::Key tecla;
        bool responde;
    };
    const Caso casos[] = {
        {"F8 asks for the switch to money", 0, 0, Qt::Key_F8, true},
        {"F4 asks for the switch to units", 0, 0, Qt::Key_F4, true},
        {"F8 hidden in a dollar centre", 1, 0, Qt::Key_F8, false},
        {"F4 hidden in a dollar centre", 1, 0, Qt::Key_F4, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::actual().Grupo_mascara = c.mascara;
        Sesion::actual().Grupo_anular_boleto_win = c.anular;
        Form_Venta_WIN *v = abrir();
        ASSERT_TRUE(QTest::qWaitForWindowActive(v));
        guion->limpiar();
        guion->responder(dialogos::Respuesta::No);
        QTest::keyClick(v, c.tecla);
        EXPECT_EQ(guion->cajas().size(), c.responde ? 1u : 0u);
    }
}

// F2 hides the window and shows the Macuare window maximised; the window keeps its state.
TEST_F(VentanaVenta, MacuareSwitchKeepsTheWindow)
{
    registrarPantallasSustitutas();
    registrarPantallasGanadores();
    Form_Venta_WIN *w = abrir();
    w->Command4->click();
    w->Text_Monto->setText(QStringLiteral("7"));
    w->mc_menu_opciones->trigger();
    EXPECT_FALSE(w->isVisible());
    Formulario *mc = pantallas::existente(QStringLiteral("form_Venta_MC"));
    ASSERT_NE(mc, nullptr);
    EXPECT_TRUE(mc->isVisible());
    EXPECT_TRUE(mc->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(w->Timer1->Enabled());

    // Shown again, it is not loaded anew.
    pantallas::mostrar(QStringLiteral("Form_Venta_WIN"));
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("7"));
}

// "Modulo Clientes" (F9) shows the client accounts screen beside the window, which stays open
// as it was, at every level.
TEST_F(VentanaVenta, F9OpensTheClientAccounts)
{
    registrarPantallasSustitutas();
    Form_Venta_WIN *w = abrir();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto *entrada = w->findChild<QAction *>(QStringLiteral("clientes_menu_opciones"));
    ASSERT_NE(entrada, nullptr);
    EXPECT_EQ(entrada->text(), QStringLiteral("Modulo Clientes"));
    EXPECT_EQ(entrada->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_TRUE(entrada->isVisible());
    w->Text_Monto->setText(QStringLiteral("7"));
    QTest::keyClick(w, Qt::Key_F9);
    const Formulario *clientes = pantallas::existente(QStringLiteral("Form_IngresoJugadas"));
    ASSERT_NE(clientes, nullptr);
    EXPECT_TRUE(clientes->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text_Monto->text(), QStringLiteral("7"));
}

// The window opens the Macuare window only: whatever the level, no entry leads to the Tabla
// Fija window and F3 does nothing, while F2 opens Macuare for a level the main window offers
// it to.
TEST_F(VentanaVenta, OnlyMacuareIsReachedFromTheWindowAtEveryLevel)
{
    registrarPantallasSustitutas();
    for (const QString &nivel : comandos::nivelesDeColumna()) {
        SCOPED_TRACE(nivel.toStdString());
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::actual().Sesion_nivel = nivel;
        Form_Venta_WIN *w = abrir();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        for (QAction *a : w->findChildren<QAction *>()) {
            EXPECT_FALSE(a->text() == QLatin1String("Tabla Fija")
                         || a->shortcut() == QKeySequence(Qt::Key_F3))
                << a->objectName().toStdString();
        }
        QTest::keyClick(w, Qt::Key_F3);
        EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Venta_TF")), nullptr);
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(w, Qt::Key_F2);
        const bool ofrecida = comandos::alcanzable(QStringLiteral("macuare_menu"), nivel, {})
                              || comandos::alcanzable(QStringLiteral("Toolbar1(2)"), nivel, {});
        const Formulario *mc = pantallas::existente(QStringLiteral("form_Venta_MC"));
        EXPECT_EQ(mc && mc->isVisible(), ofrecida);
        EXPECT_EQ(w->isVisible(), !ofrecida);
    }
}

// Opened from the main window's entry, which stops its timer and hides its toolbar; closing the
// window gives both back and restores the main caption.
TEST_F(VentanaVenta, ClosingRestoresTheMainWindow)
{
    registrarPantallaPrincipal();
    registrarPantallasSustitutas();
    registrarPantallasGanadores();
    Sesion::actual().Sesion_nivel = QStringLiteral("Taquilla");
    auto *m = qobject_cast<Form_MenuPrincipal *>(
        pantallas::mostrar(QStringLiteral("Form_MenuPrincipal")));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->accion(QStringLiteral("vg_menu")), nullptr);
    m->accion(QStringLiteral("vg_menu"))->trigger();
    auto *w = qobject_cast<Form_Venta_WIN *>(
        pantallas::existente(QStringLiteral("Form_Venta_WIN")));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(m->Timer_Activo()->Enabled());
    EXPECT_TRUE(m->Toolbar1()->isHidden());
    m->setWindowTitle(QStringLiteral("otro"));

    w->boton_salir->click();
    EXPECT_TRUE(m->Timer_Activo()->Enabled());
    EXPECT_FALSE(m->Toolbar1()->isHidden());
    EXPECT_EQ(m->windowTitle(), QStringLiteral("MENU PRINCIPAL -  Centro Uno"));
}

// The stake box takes the seller's "." and the keypad's decimal key as the decimal comma; a
// character it cannot take leaves the stake as typed so far and beeps.
TEST_F(VentanaVenta, TheStakeBoxTakesThePointAsTheCommaAndRefusesOtherCharactersAloud)
{
    Form_Venta_WIN *w = abrir();
    ASSERT_NE(w, nullptr);
    QSignalSpy rechazos(w->Text_Monto, &TextBox::teclaRechazada);
    const struct
    {
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> teclas;
        const char *monto;
        int rechazos;
    } casos[] = {
        {{{Qt::Key_1, {}}, {Qt::Key_Period, {}}, {Qt::Key_5, {}}}, "1,5", 0},
        {{{Qt::Key_2, Qt::KeypadModifier}, {Qt::Key_Period, Qt::KeypadModifier},
          {Qt::Key_5, Qt::KeypadModifier}},
         "2,5", 0},
        {{{Qt::Key_1, {}}, {Qt::Key_E, {}}}, "1", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.monto);
        rechazos.clear();
        w->Text_Monto->clear();
        w->Text_Monto->setFocus();
        for (const auto &[tecla, mod] : c.teclas)
            QTest::keyClick(w->Text_Monto, tecla, mod);
        EXPECT_EQ(w->Text_Monto->text(), QString::fromLatin1(c.monto));
        EXPECT_EQ(rechazos.count(), c.rechazos);
    }
    // The refusal is said: the box that says it takes the keys typed after it.
    EXPECT_EQ(guion->ultima()->texto,
              QString::fromUtf8("EL MONTO SOLO ADMITE NÚMEROS Y LA COMA DECIMAL"));
}

// The server went away and came back (its sessions gone) while the window stood open: the
// next sale, of a horse already sold from this window or not, sells or says why.
TEST_F(VentanaVenta, ASaleAfterTheServerCameBackSellsOrSaysWhy)
{
    Sesion::actual().Grupo_verboletostaq = 0;
    Form_Venta_WIN *w = abrir();
    w->Command4->click();
    teclear(w, QStringLiteral("1"), QStringLiteral("4"));
    w->Boton_Procesar->click();
    ASSERT_EQ(cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero(), 1);
    for (const char *caballo : {"4", "5"}) {
        SCOPED_TRACE(caballo);
        teclear(w, QStringLiteral("1"), QString::fromLatin1(caballo));
        const qint64 id = Sesion::actual().servidor().escalar(
            QStringLiteral("SELECT CONNECTION_ID()")).aEntero();
        cn->ejecutar(QStringLiteral("KILL %1").arg(id));
        guion->limpiar();
        const qint64 antes
            = cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero();
        w->Boton_Procesar->click();
        const qint64 despues
            = cn->escalar(QStringLiteral("SELECT COUNT(*) FROM ma_principal")).aEntero();
        EXPECT_TRUE(despues == antes + 1 || !guion->mensajes().isEmpty())
            << "sold nothing and said nothing";
    }
}
