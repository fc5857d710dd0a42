#pragma once

// The Tabla Fija race administration's fixture: the operating day, two races, one centre, and
// a user of the level "AdminTF" at the screen.

#include "soporte/bd_prueba.h"
#include "soporte/constructores.h"
#include "soporte/dialogos_guion.h"
#include "soporte/pantallas_sustitutas.h"

#include "core/codigo_maestro.h"
#include "core/sesion.h"
#include "plataforma/ajustes.h"
#include "plataforma/regional.h"
#include "plataforma/reloj.h"
#include "plataforma/ui/controles.h"
#include "plataforma/ui/pantallas.h"
#include "tablafija/admin_tf.h"
#include "tablafija/form_admin_tf.h"
#include "tablafija/pantallas_tablafija.h"
#include "tablafija/venta_tf.h"
#include "taquilla/frame_tickets.h"
#include "taquilla/retiros.h"
#include "plataforma/ui/grilla.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

using dialogos::Respuesta;
using tablafija::Form_Admin_TF;

const QDate Hoy(2026, 12, 5);
const QDate Ayer = Hoy.addDays(-1);
const QString ClaveReabrir = QStringLiteral("reabrir-77");

inline Decimal dec(const char *texto)
{
    return *Decimal::desdeTexto(QLatin1String(texto));
}

} // namespace

// Operating date 2026-12-05, current race 3 (8 horses at 10 a table) with the Tabla Fija sale
// open, race 5 (6 horses); the stored prize 500, 15 % taken off the prices; centre CH1 with
// the seller taq1; the administrator "admintf" of the level "AdminTF".
class AdminTF : public PruebaBD
{
protected:
    void SetUp() override
    {
        PruebaBD::SetUp();
        cargarCentral();
        b = std::make_unique<Constructores>(cn);
        b->configuracion({.fecha = Hoy,
                          .carrera = 3,
                          .venta_tf = 1,
                          .otras = {{QStringLiteral("nu_tecnico"), QStringLiteral("0424-2")},
                                    {QStringLiteral("mensajetf"), QStringLiteral("SUERTE")},
                                    {QStringLiteral("valortablafija"), QStringLiteral("500")},
                                    {QStringLiteral("por_tablafija"), QStringLiteral("15")},
                                    {QStringLiteral("apuesta_max_tf"), QStringLiteral("100")},
                                    {QStringLiteral("mostrartf"), QStringLiteral("1")}}});
        b->centro({.grupo = QStringLiteral("CH1")});
        b->usuario({.usuario = QStringLiteral("taq1"), .grupo = QStringLiteral("CH1")});
        b->hipodromo({.hipodromo = QStringLiteral("Las Palmeras"), .id_hipodromo = 1});
        ids3 = b->carrera({.carrera = 3, .caballos = 8});
        ids5 = b->carrera({.carrera = 5, .caballos = 6});
        codigo_maestro::fijarEn(QLatin1String(codigo_maestro::AjusteReabrirTF), ClaveReabrir);
        iniciarSesion(QStringLiteral("AdminTF"));
    }

    void iniciarSesion(const QString &nivel)
    {
        reloj::fijar(QDateTime(Hoy, QTime(14, 0)));
        Sesion::reiniciar();
        Sesion &s = Sesion::actual();
        s.Sesion_usuario = QStringLiteral("admintf");
        s.Sesion_grupo = QStringLiteral("CH1");
        s.Sesion_nivel = nivel;
        s.Conectar_Servidor();
        guion = &DialogosGuion::instalar();
        registrarPantallasTablaFija();
        registrarPantallasSustitutas();
    }

    void TearDown() override
    {
        for (Formulario *f : pantallas::abiertas())
            f->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Sesion::reiniciar();
        reloj::fijar({});
        PruebaBD::TearDown();
    }

    Form_Admin_TF *abrir()
    {
        auto *w = qobject_cast<Form_Admin_TF *>(
            pantallas::mostrar(QStringLiteral("Form_Admin_TF")));
        EXPECT_NE(w, nullptr);
        // The cells are written when the user leaves them: the window takes the focus.
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // A Tabla Fija ticket of CH1 on the operating date, with its code.
    qint64 boleto(int carrera, int caballo, int tablas, int estatus = 0, Decimal cobrado = 0)
    {
        cn->ejecutar(QStringLiteral("INSERT INTO tablafija (carrera, caballo, tablas, monto, ch, "
                                    "grupo, hora, fecha, estatus, nu_boleto, cobrado) "
                                    "VALUES (?, ?, ?, ?, 'taq1', 'CH1', '12:00:00', ?, ?, "
                                    "'', ?)"),
                     {carrera, caballo, tablas, Decimal(tablas * 10), Hoy, estatus, cobrado});
        const qint64 n = cn->ultimoId();
        cn->ejecutar(QStringLiteral("UPDATE tablafija SET nu_boleto = ? WHERE numero = ?"),
                     {codigo(n), n});
        return n;
    }

    static QString codigo(qint64 numero) { return tablafija::codigoBoletoTF(Hoy, numero); }

    // "Procesar" of the result frame: the race and its winners as typed.
    static void procesar(Form_Admin_TF *w, const QString &carrera, const QString &ganador,
                         const QString &segundo = {})
    {
        w->Bton_Procesar->click();
        w->Combo6->setEditText(carrera);
        w->Text_datos[0]->setText(ganador);
        w->Text_datos[1]->setText(segundo);
        w->Boton_procesar->click();
    }

    struct Estado
    {
        int estatus;
        Decimal cobrado;
        bool operator==(const Estado &) const = default;
    };
    Estado estado(qint64 numero)
    {
        const auto r = cn->consultar(
            QStringLiteral("SELECT estatus, cobrado FROM tablafija WHERE numero = ?"), {numero});
        return {int(r.filas.at(0)[0].aEntero()), r.filas.at(0)[1].aDecimal()};
    }

    Decimal premio()
    {
        return cn->escalar(QStringLiteral("SELECT valortablafija FROM configuracion"))
            .aDecimal();
    }

    QString config(const char *columna)
    {
        return cn->escalar(QStringLiteral("SELECT %1 FROM configuracion")
                               .arg(QLatin1String(columna)))
            .aTexto();
    }

    Decimal montoTF(const char *columna, qint64 id)
    {
        return cn->escalar(QStringLiteral("SELECT %1 FROM carreras WHERE id_carrera = ?")
                               .arg(QLatin1String(columna)),
                           {id})
            .aDecimal();
    }

    QDate fechaOperacion()
    {
        return cn->escalar(QStringLiteral("SELECT fecha FROM configuracion")).aFecha();
    }

    QString carreraTF(const char *columna, qint64 id)
    {
        return cn->escalar(QStringLiteral("SELECT %1 FROM carreras WHERE id_carrera = ?")
                               .arg(QLatin1String(columna)),
                           {id})
            .aTexto();
    }

    // A click on a control whose click waits for a possible double click.
    static void clic(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton);
        auto *p = w->findChild<Pulsable *>();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->dispararClicPendiente());
    }

    static void dobleClic(QWidget *w) { QTest::mouseDClick(w, Qt::LeftButton); }

    // Types into a box as the user does and leaves it (the focus moves to `luego`).
    static void teclear(TextBox *t, const QString &texto, QWidget *luego)
    {
        t->setFocus();
        t->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(t, Qt::Key_Backspace);
        else
            QTest::keyClicks(t, texto);
        luego->setFocus();
    }

    QString rechazoVenta(int caballo)
    {
        tablafija::VentaTablaFija v(*cn, {QStringLiteral("taq1"), QStringLiteral("CH1"), 0});
        return v.verificar({QStringLiteral("1"), QString::number(caballo),
                            QStringLiteral("3"), QString()})
            .rechazo.texto;
    }

    std::unique_ptr<Constructores> b;
    std::vector<qint64> ids3;
    std::vector<qint64> ids5;
    DialogosGuion *guion = nullptr;
};
