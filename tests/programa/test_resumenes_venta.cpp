// The sale windows' day summaries print only while printing is on: with it off their print
// button says so and prints nothing, in every sale window alike.

#include "core/principal_prueba.h"

#include "pantallas_programa.h"
#include "tablafija/form_venta_tf.h"

#include <QPushButton>

#include <functional>

namespace {

struct ResumenDeVenta
{
    const char *pantalla;
    const char *abrir;    // the side button that shows the summary
    const char *buscar;   // its search button (none: empty)
    const char *imprimir; // its print button
    // What else the press does with printing off.
    std::function<void()> ademas = {};
};

const ResumenDeVenta kResumenes[] = {
    {"Form_Venta_WIN", "boton_cuadrefinal", "bton_buscar", "Bton_ImprimirRV"},
    // The Tabla Fija press allows one more last-ticket cancellation all the same.
    {"Form_Venta_TF", "boton_cuadrefinal", "bton_buscar", "Bton_ImprimirRV",
     [] { EXPECT_EQ(tablafija::Form_Venta_TF::Anulacion_Permitida, 1); }},
    {"form_Venta_MC", "Boton_BRESUDIARIO", "", "Command21"},
};

class ResumenesVenta : public PrincipalBD
{
protected:
    void SetUp() override
    {
        PrincipalBD::SetUp();
        registrarPantallasDelPrograma();
    }

    static void pulsar(QWidget *ventana, const char *nombre)
    {
        auto *b = ventana->findChild<QPushButton *>(QLatin1String(nombre));
        ASSERT_TRUE(b && b->isVisible()) << nombre;
        b->click();
    }
};

} // namespace

TEST_F(ResumenesVenta, PrintWithPrintingOffSaysSoAndPrintsNothing)
{
    CanalImpresion::actual().Impresion_activa = 0;
    for (const ResumenDeVenta &c : kResumenes) {
        SCOPED_TRACE(c.pantalla);
        Formulario *f = pantallas::mostrar(QLatin1String(c.pantalla));
        ASSERT_NE(f, nullptr);
        pulsar(f, c.abrir);
        if (*c.buscar)
            pulsar(f, c.buscar);
        tablafija::Form_Venta_TF::Anulacion_Permitida = 0;
        dlg().limpiar();
        pulsar(f, c.imprimir);
        EXPECT_EQ(dlg().mensajes(),
                  QStringList{QStringLiteral("La impresión está desactivada: el resumen no se "
                                             "imprimió. Actívela en la configuración de "
                                             "impresión y vuelva a intentarlo.")});
        EXPECT_TRUE(impresoras->trabajos.empty());
        if (c.ademas)
            c.ademas();
        f->Unload();
    }
}
