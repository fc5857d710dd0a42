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
