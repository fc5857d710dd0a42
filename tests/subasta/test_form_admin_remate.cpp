#include "tablero_prueba.h"

#include "subasta/form_admin_remate.h"
#include "subasta/tablero.h"

#include "soporte/raton.h"

using dialogos::Icono;

// The winner entry of an auction, on centres CH1 and CH2 with race 3's rows and CH1 with
// race 4's.
class FormAdminRemate : public TableroPrueba
{
protected:
    void SetUp() override
    {
        TableroPrueba::SetUp();
        b->centro({.grupo = QStringLiteral("CH2"), .ch = QStringLiteral("Centro Dos")});
        b->carrera({.carrera = 4, .caballos = 5});
        subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH1"), QStringLiteral("2026-12-05"),
                                           3, 10);
        subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH2"), QStringLiteral("2026-12-05"),
                                           3, 10);
        subasta::TableroRemate::crearFilas(*cn, QStringLiteral("CH1"), QStringLiteral("2026-12-05"),
                                           4, 10);
        Sesion &s = Sesion::actual();
        s.Sesion_nivel = QStringLiteral("Administrador");
        s.Abrir_Grupos();
    }

    subasta::Form_Admin_Remate *abrirEntrada()
    {
        auto *w = qobject_cast<subasta::Form_Admin_Remate *>(
            pantallas::mostrar(QStringLiteral("Form_Admin_Remate")));
        EXPECT_NE(w, nullptr);
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    void entrada(QWidget *w, const QString &centro, const QString &carrera,
                 const QString &caballo, const QString &monto, const QString &monto2)
    {
        w->findChild<QComboBox *>(QStringLiteral("Combo14"))->setEditText(centro);
        w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))->setEditText(carrera);
        w->findChild<QComboBox *>(QStringLiteral("Combo_caballo"))->setEditText(caballo);
        caja(w, QStringLiteral("Text_datos"), 0)->setText(monto);
        caja(w, QStringLiteral("Text_datos"), 1)->setText(monto2);
        w->findChild<QPushButton *>(QStringLiteral("Boton_procesar"))->click();
    }

    // "ch:carrera:win:monto_casa:monto_casa2" of every distinct row state.
    QSet<QString> filas()
    {
        const odbc::Resultado r = cn->consultar(QStringLiteral(
            "SELECT DISTINCT CONCAT_WS(':', ch, carrera, win, monto_casa + 0e0, monto_casa2 + 0e0) "
            "FROM carreras_remate"));
        QSet<QString> v;
        for (const auto &f : r.filas)
            v << f[0].aTexto();
        return v;
    }
};

TEST_F(FormAdminRemate, GanadorYMontosDeUnCentroODeTodos)
{
    subasta::Form_Admin_Remate *w = abrirEntrada();
    ASSERT_NE(w, nullptr);
    auto *centros = w->findChild<QComboBox *>(QStringLiteral("Combo14"));
    centros->setFocus(Qt::MouseFocusReason);
    QStringList lista;
    for (int i = 0; i < centros->count(); ++i)
        lista << centros->itemText(i);
    // The session's centres by name ("Centro Dos", "Centro Uno"), then every centre.
    EXPECT_EQ(lista, (QStringList{"CH2", "CH1", "TODOS"}));
    EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))->count(), 32);

    entrada(w, QStringLiteral("CH1"), QStringLiteral("03"), QStringLiteral("07"),
            QStringLiteral("1500,5"), QStringLiteral("200"));
    EXPECT_EQ(filas(), (QSet<QString>{"CH1:3:7:1500.5:200", "CH2:3:0:0:0", "CH1:4:0:0:0"}));
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral("Los Cambios fueron hechos Exitosamente "));
    EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Modificacion del Ganador"));
    EXPECT_EQ(guion->ultima()->icono, Icono::Informacion);
    EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("Command12"))->hasFocus());

    // Every centre: the winner on every centre's rows of the race; the house amounts are one
    // centre's figures and stay as each centre has them.
    entrada(w, QStringLiteral("TODOS"), QStringLiteral("3"), QStringLiteral("5"),
            QStringLiteral("1000"), QStringLiteral("300"));
    EXPECT_EQ(filas(), (QSet<QString>{"CH1:3:5:1500.5:200", "CH2:3:5:0:0", "CH1:4:0:0:0"}));
    entrada(w, QStringLiteral("todos"), QStringLiteral("3"), QStringLiteral("6"), QString(),
            QStringLiteral("500"));
    EXPECT_EQ(filas(), (QSet<QString>{"CH1:3:6:1500.5:200", "CH2:3:6:0:0", "CH1:4:0:0:0"}));
    entrada(w, QString(), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("800"),
            QStringLiteral("80"));
    EXPECT_EQ(filas(), (QSet<QString>{"CH1:3:4:1500.5:200", "CH2:3:4:0:0", "CH1:4:0:0:0"}));
    // "Todos" is a centre code like any other: no row has it.
    entrada(w, QStringLiteral("Todos"), QStringLiteral("3"), QStringLiteral("2"),
            QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(filas(), (QSet<QString>{"CH1:3:4:1500.5:200", "CH2:3:4:0:0", "CH1:4:0:0:0"}));
    // One centre still records its own house amounts, and only its own.
    entrada(w, QStringLiteral("CH2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("700"), QStringLiteral("70"));
    EXPECT_EQ(filas(), (QSet<QString>{"CH1:3:4:1500.5:200", "CH2:3:4:700:70", "CH1:4:0:0:0"}));
}

// The centre, race and horse picked with the mouse stay picked, and "Procesar" writes only the
// picked centre's rows of the race, or the winner on every centre's with "TODOS".
TEST_F(FormAdminRemate, LoElegidoConElRatonEsLoQueSeProcesa)
{
    subasta::Form_Admin_Remate *w = abrirEntrada();
    ASSERT_NE(w, nullptr);
    const auto elegir = [w](const char *lista, const QString &elemento) {
        auto *c = w->findChild<QComboBox *>(QLatin1String(lista));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(entrarYElegir(c, elemento)) << lista;
        EXPECT_EQ(c->currentText(), elemento) << lista;
    };
    const struct
    {
        const char *centro;
        const char *caballo;
        const char *monto;
        QSet<QString> filas;
    } casos[] = {
        {"CH1", "07", "1500", {"CH1:3:7:1500:200", "CH2:3:0:0:0", "CH1:4:0:0:0"}},
        {"CH2", "02", "1200", {"CH1:3:7:1500:200", "CH2:3:2:1200:200", "CH1:4:0:0:0"}},
        {"TODOS", "05", "900", {"CH1:3:5:1500:200", "CH2:3:5:1200:200", "CH1:4:0:0:0"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.centro);
        elegir("Combo14", QString::fromLatin1(c.centro));
        elegir("Combo_Carreras", QStringLiteral("03"));
        elegir("Combo_caballo", QString::fromLatin1(c.caballo));
        caja(w, QStringLiteral("Text_datos"), 0)->setText(QString::fromLatin1(c.monto));
        caja(w, QStringLiteral("Text_datos"), 1)->setText(QStringLiteral("200"));
        EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("Combo14"))->currentText(),
                  QString::fromLatin1(c.centro));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("Boton_procesar")),
                          Qt::LeftButton);
        EXPECT_EQ(filas(), c.filas);
    }
}

TEST_F(FormAdminRemate, LaCarreraCeroYLosMontosInvalidosNoEscribenNada)
{
    subasta::Form_Admin_Remate *w = abrirEntrada();
    ASSERT_NE(w, nullptr);
    const QSet<QString> antes = filas();
    const struct
    {
        const char *carrera;
        const char *monto;
        const char *mensaje;
    } casos[] = {{"", "100", "SELECCIONE LA CARRERA DEL REMATE"},
                 {"00", "100", "SELECCIONE LA CARRERA DEL REMATE"},
                 {"3", "5,5,5", "EL VALOR NO ES UN NUMERO VALIDO"}};
    for (const auto &c : casos) {
        entrada(w, QStringLiteral("CH1"), QString::fromLatin1(c.carrera), QStringLiteral("4"),
                QString::fromLatin1(c.monto), QString());
        EXPECT_EQ(filas(), antes) << c.carrera;
        EXPECT_EQ(guion->ultima()->texto, QString::fromLatin1(c.mensaje));
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("ADMINISTRACION DEL SISTEMA"));
    }

    // A level that the main window does not offer the entry to is refused where it runs.
    Sesion::actual().Sesion_nivel = QStringLiteral("Gerente");
    entrada(w, QStringLiteral("CH1"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("100"), QString());
    EXPECT_EQ(filas(), antes);
    EXPECT_EQ(guion->ultima()->texto, QStringLiteral(" Usted no posee acceso a esta parte del sistema"));

    // Salir closes the screen.
    w->findChild<QPushButton *>(QStringLiteral("Command12"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pantallas::existente(QStringLiteral("Form_Admin_Remate")), nullptr);
}

TEST_F(FormAdminRemate, SoloLasFilasDelCentroElegidoYNadaSinRemate)
{
    subasta::Form_Admin_Remate *w = abrirEntrada();
    ASSERT_NE(w, nullptr);
    auto *centros = w->findChild<QComboBox *>(QStringLiteral("Combo14"));
    const QSet<QString> inicial = filas();
    // The centre is picked from the list the box fills when it takes the focus.
    const auto elegir = [&](const QString &centro) {
        centros->setFocus(Qt::MouseFocusReason);
        const int i = centros->findText(centro);
        ASSERT_GE(i, 0) << centro.toStdString();
        centros->setCurrentIndex(i);
        w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))->setFocus();
    };
    const struct
    {
        const char *centro;
        const char *carrera;
        const char *mensaje;
        QSet<QString> despues;
    } casos[] = {
        // CH2 has no auction in race 4, nobody has one in race 5: nothing is written.
        {"CH2", "04", "LA CARRERA NO TIENE REMATE EN ESTE HIPICO", inicial},
        {"TODOS", "05", "LA CARRERA NO TIENE REMATE EN NINGUN HIPICO", inicial},
        // CH2's rows of race 3 only: CH1's rows of the same race stay as they were.
        {"CH2", "03", "Los Cambios fueron hechos Exitosamente ",
         {"CH1:3:0:0:0", "CH2:3:8:700:25", "CH1:4:0:0:0"}},
        {"CH1", "04", "Los Cambios fueron hechos Exitosamente ",
         {"CH1:3:0:0:0", "CH2:3:8:700:25", "CH1:4:8:700:25"}},
    };
    for (const auto &c : casos) {
        guion->limpiar();
        elegir(QString::fromLatin1(c.centro));
        w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"))
            ->setEditText(QString::fromLatin1(c.carrera));
        w->findChild<QComboBox *>(QStringLiteral("Combo_caballo"))
            ->setEditText(QStringLiteral("08"));
        caja(w, QStringLiteral("Text_datos"), 0)->setText(QStringLiteral("700"));
        caja(w, QStringLiteral("Text_datos"), 1)->setText(QStringLiteral("25"));
        w->findChild<QPushButton *>(QStringLiteral("Boton_procesar"))->click();
        EXPECT_EQ(centros->currentText(), QString::fromLatin1(c.centro));
        EXPECT_EQ(filas(), c.despues) << c.centro << ' ' << c.carrera;
        ASSERT_NE(guion->ultima(), nullptr);
        EXPECT_EQ(guion->ultima()->texto, QString::fromLatin1(c.mensaje));
    }
}

// Each opening starts on the current race with no winner and no amounts: what was entered for
// the race before is never one press from being entered again.
TEST_F(FormAdminRemate, AbreEnLaCarreraActualSinLoUltimoEntrado)
{
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 3"));
    subasta::Form_Admin_Remate *w = abrirEntrada();
    ASSERT_NE(w, nullptr);
    auto *carrera = w->findChild<QComboBox *>(QStringLiteral("Combo_Carreras"));
    auto *caballo = w->findChild<QComboBox *>(QStringLiteral("Combo_caballo"));
    EXPECT_EQ(carrera->currentText(), QStringLiteral("03"));
    EXPECT_EQ(caballo->currentText(), QString());

    entrada(w, QStringLiteral("CH1"), QStringLiteral("03"), QStringLiteral("07"),
            QStringLiteral("1500"), QStringLiteral("200"));
    ASSERT_EQ(guion->ultima()->texto, QStringLiteral("Los Cambios fueron hechos Exitosamente "));
    // Race 4 is current now; the screen, left open, is opened again from the menu.
    cn->ejecutar(QStringLiteral("UPDATE configuracion SET carrera = 4"));
    ASSERT_EQ(abrirEntrada(), w);
    EXPECT_EQ(carrera->currentText(), QStringLiteral("04"));
    EXPECT_EQ(caballo->currentText(), QString());
    EXPECT_EQ(caja(w, QStringLiteral("Text_datos"), 0)->text(), QString());
    EXPECT_EQ(caja(w, QStringLiteral("Text_datos"), 1)->text(), QString());
    EXPECT_EQ(w->findChild<QComboBox *>(QStringLiteral("Combo14"))->currentText(),
              QStringLiteral("CH1"));
}

// An empty or 0 horse writes nothing; a winner already recorded is replaced only when the
// operator agrees, and the same winner again asks nothing.
TEST_F(FormAdminRemate, SinCaballoNadaYUnCambioDeGanadorPregunta)
{
    subasta::Form_Admin_Remate *w = abrirEntrada();
    ASSERT_NE(w, nullptr);
    entrada(w, QStringLiteral("TODOS"), QStringLiteral("03"), QStringLiteral("07"), QString(),
            QString());
    const QSet<QString> con7{"CH1:3:7:0:0", "CH2:3:7:0:0", "CH1:4:0:0:0"};
    ASSERT_EQ(filas(), con7);
    const struct
    {
        const char *centro;
        const char *caballo;
        std::optional<dialogos::Respuesta> respuesta; // the question's answer, when asked
        const char *mensaje;
        QSet<QString> despues;
    } casos[] = {
        {"TODOS", "", {}, "SELECCIONE EL CABALLO GANADOR DEL REMATE", con7},
        {"", "0", {}, "SELECCIONE EL CABALLO GANADOR DEL REMATE", con7},
        {"CH1", "00", {}, "SELECCIONE EL CABALLO GANADOR DEL REMATE", con7},
        {"TODOS", "05", dialogos::Respuesta::No,
         "El remate de esta carrera ya tiene como ganador el caballo 7, ¿Desea cambiarlo por el "
         "caballo 5?",
         con7},
        {"TODOS", "07", {}, "Los Cambios fueron hechos Exitosamente ", con7},
        {"CH2", "05", dialogos::Respuesta::Si, "Los Cambios fueron hechos Exitosamente ",
         {"CH1:3:7:0:0", "CH2:3:5:100:0", "CH1:4:0:0:0"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caballo);
        guion->limpiar();
        if (c.respuesta)
            guion->responder(*c.respuesta);
        entrada(w, QString::fromLatin1(c.centro), QStringLiteral("3"),
                QString::fromLatin1(c.caballo), QStringLiteral("100"), QString());
        EXPECT_EQ(filas(), c.despues);
        EXPECT_EQ(guion->mensajes().size(), c.respuesta == dialogos::Respuesta::Si ? 2 : 1);
        EXPECT_EQ(guion->ultima()->texto, QString::fromUtf8(c.mensaje));
    }
}

// A single winner entered on a race once processed as a dead heat leaves no dead heat behind,
// so that the boards' reports settle it on that one winner.
TEST_F(FormAdminRemate, UnGanadorUnicoBorraElEmpate)
{
    cn->ejecutar(QStringLiteral("UPDATE carreras_remate SET win = 7, win2 = 4 WHERE ch = 'CH1' "
                                "AND carrera = 3"));
    subasta::Form_Admin_Remate *w = abrirEntrada();
    ASSERT_NE(w, nullptr);
    guion->responder(dialogos::Respuesta::Si);
    entrada(w, QStringLiteral("CH1"), QStringLiteral("3"), QStringLiteral("05"), QString(),
            QString());
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT CONCAT(MIN(win), ':', MAX(win2)) "
                                         "FROM carreras_remate WHERE ch = 'CH1' AND carrera = 3"))
                  .aTexto(),
              QStringLiteral("5:0"));
}
