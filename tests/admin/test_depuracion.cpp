#include "form_carreras_prueba.h"

#include "plataforma/ui/controles.h"

#include <QDateEdit>

using admin::Form_Carreras;
using dialogos::Icono;

namespace {

const QStringList Tablas{QStringLiteral("carreras"), QStringLiteral("condicionados"),
                         QStringLiteral("bitacora"), QStringLiteral("carreras_remate"),
                         QStringLiteral("descargas"), QStringLiteral("ventas_ganadores")};

} // namespace

// The three purge buttons, with DTPicker1 as the cut-off date.
class Depuracion : public FormCarrerasPrueba
{
protected:
    void SetUp() override
    {
        FormCarrerasPrueba::SetUp();
        cn->ejecutar(QStringLiteral("UPDATE configuracion SET fecha = ?"), {Hoy});
        // Every table holds a row of the day before the cut-off, of the cut-off and after.
        for (const QString &t : Tablas) {
            for (int d : {-1, 0, 1})
                cn->ejecutar(QStringLiteral("INSERT INTO %1 (fecha) VALUES (?)").arg(t),
                             {Hoy.addDays(d)});
        }
        w = pantalla();
        ASSERT_NE(w, nullptr);
    }

    // Rows left per table, in the order of Tablas.
    QList<qint64> quedan()
    {
        QList<qint64> n;
        for (const QString &t : Tablas)
            n << contar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
        return n;
    }

    admin::Form_Carreras *w = nullptr;
};

TEST_F(Depuracion, EachButtonDeletesItsTablesBeforeTheCutOff)
{
    struct Caso
    {
        CommandButton *Form_Carreras::*boton;
        QList<qint64> quedan;
        const char *mensaje;
    };
    const Caso casos[] = {
        {&Form_Carreras::Command3, {2, 2, 3, 3, 3, 3}, "Carreras Eliminadas con Exito"},
        {&Form_Carreras::Command4, {2, 2, 2, 2, 2, 3},
         "Remates,Bitacora,Descargas Eliminadas con Exito"},
        {&Form_Carreras::Command5, {2, 2, 2, 2, 2, 2},
         "Los Boletos Viejos han sido eliminados con exito"},
        // Nothing older left: the message all the same.
        {&Form_Carreras::Command3, {2, 2, 2, 2, 2, 2}, "Carreras Eliminadas con Exito"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensaje);
        guion->limpiar();
        (w->*c.boton)->click();
        EXPECT_EQ(quedan(), c.quedan);
        ASSERT_EQ(guion->cajas().size(), 1u);
        EXPECT_EQ(guion->ultima()->texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(guion->ultima()->titulo, QStringLiteral("Mantenimiento del Sistema"));
        EXPECT_EQ(guion->ultima()->icono, Icono::Informacion);
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT MIN(fecha) FROM carreras")).aFecha(), Hoy);
}

// A purge whose later table fails deletes nothing at all.
TEST_F(Depuracion, FailingPurgeDeletesNothing)
{
    w->DTPicker1->setDate(Hoy.addDays(5));
    administrador()->ejecutar(QStringLiteral("DROP TABLE descargas"));
    w->Command4->click();
    EXPECT_EQ(guion->mensajes(),
              QStringList{QStringLiteral("No se pudo completar la limpieza; no se eliminó nada")});
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM bitacora")), 3);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM carreras_remate")), 3);
}

// What is still in use stays, whatever the cut-off: the rows of the operating date and later,
// the rows of a day whose tickets are still in the day tables, and an archived winner or
// refund that its centre may still pay. The message says what it kept and why.
TEST_F(Depuracion, KeepsWhatIsStillInUseAndSaysWhy)
{
    const QDate ayer = Hoy.addDays(-1);
    const QDate antier = Hoy.addDays(-2);
    const QString operacion = QStringLiteral("de la fecha de operación (14/03/2026) o "
                                             "posteriores, que siguen en uso");
    struct Caso
    {
        const char *nombre;
        QDate corte;
        bool ayerVivo;            // a Tabla Fija ticket of the day before is not archived
        CommandButton *Form_Carreras::*boton;
        QList<qint64> quedan;
        QStringList conservadas;  // the lines after "Se conservaron:"
    };
    const Caso casos[] = {
        {"cut-off after the operating date", Hoy.addDays(5), false, &Form_Carreras::Command3,
         {2, 2, 3, 3, 3, 3 + 5}, {QStringLiteral("- 4 filas ") + operacion}},
        {"a day not archived yet", Hoy.addDays(5), true, &Form_Carreras::Command4,
         {3, 3, 3, 3, 3, 3 + 5},
         {QStringLiteral("- 6 filas ") + operacion,
          QStringLiteral("- 3 filas del día 13/03/2026, cuyos boletos aún no se archivan "
                         "(falta \"Crear Dia\")")}},
        {"payable archived tickets", Hoy, false, &Form_Carreras::Command5,
         {3, 3, 3, 3, 3, 2 + 2},
         {QStringLiteral("- 2 boletos aún por cobrar (ganador o devolución dentro de la "
                         "duración de los boletos de su centro)")}},
        {"nothing in use", Hoy, false, &Form_Carreras::Command3, {2, 2, 3, 3, 3, 3 + 2}, {}},
    };
    // Archived tickets of the day before yesterday: a winner and a refund within CH1's life
    // (3 days) stay; a paid one, a loser and a winner of a centre whose life is over go.
    b->centro({.grupo = QStringLiteral("CH0"), .ch = QStringLiteral("Centro Cero"),
               .duracionboletos = 1});
    for (const auto &[estatus, grupo] :
         {std::pair{1, "CH1"}, std::pair{4, "CH1"}, std::pair{2, "CH1"}, std::pair{0, "CH1"},
          std::pair{1, "CH0"}}) {
        cn->ejecutar(QStringLiteral("INSERT INTO ventas_ganadores (fecha, estatus, grupo, "
                                    "cobrado) VALUES (?, ?, ?, 10)"),
                     {antier, estatus, QString::fromLatin1(grupo)});
    }
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        cn->ejecutar(QStringLiteral("DELETE FROM tablafija"));
        if (c.ayerVivo)
            cn->ejecutar(QStringLiteral("INSERT INTO tablafija (fecha, estatus) VALUES (?, 0)"),
                         {ayer});
        for (const QString &t : Tablas) {
            if (contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fecha = ?").arg(t), {ayer})
                == 0)
                cn->ejecutar(QStringLiteral("INSERT INTO %1 (fecha) VALUES (?)").arg(t), {ayer});
        }
        guion->limpiar();
        w->DTPicker1->setDate(c.corte);
        (w->*c.boton)->click();
        EXPECT_EQ(quedan(), c.quedan);
        ASSERT_EQ(guion->cajas().size(), 1u);
        const QStringList lineas = guion->ultima()->texto.split(u'\n');
        if (c.conservadas.isEmpty()) {
            EXPECT_EQ(lineas.size(), 1) << guion->ultima()->texto.toStdString();
        } else {
            EXPECT_EQ(lineas.mid(1), QStringList{QString()} + QStringList{QStringLiteral(
                                                                  "Se conservaron:")}
                                         + c.conservadas);
        }
        EXPECT_EQ(guion->ultima()->icono, Icono::Informacion);
    }
    EXPECT_EQ(cn->escalar(QStringLiteral("SELECT GROUP_CONCAT(estatus ORDER BY estatus) FROM "
                                         "ventas_ganadores WHERE fecha = ?"),
                          {antier})
                  .aTexto(),
              QStringLiteral("1,4"));
}

