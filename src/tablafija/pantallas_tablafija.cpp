#include "tablafija/pantallas_tablafija.h"

#include "core/comandos.h"
#include "plataforma/ui/pantallas.h"
#include "tablafija/form_admin_tf.h"
#include "tablafija/form_gerencia_tf.h"
#include "tablafija/form_pant_tf.h"
#include "tablafija/form_venta_tf.h"
#include "tablafija/tablero_actual.h"

void registrarPantallasTablaFija()
{
    comandos::registrarAccion(QStringLiteral("imp_tfactual"), &tablafija::imp_tfactual_Click);
    // One line per screen, in the order they were added.
    pantallas::registrar(QStringLiteral("Form_Venta_TF"),
                         [] { return new tablafija::Form_Venta_TF; });
    pantallas::registrar(QStringLiteral("Form_Pant_TF"), [] {
        return new tablafija::Form_Pant_TF(tablafija::DisenoPantallaTF::tablas());
    });
    pantallas::registrar(QStringLiteral("Form_Pant_TF2"), [] {
        return new tablafija::Form_Pant_TF(tablafija::DisenoPantallaTF::juegoTF());
    });
    pantallas::registrar(QStringLiteral("Form_Admin_TF"),
                         [] { return new tablafija::Form_Admin_TF; });
    pantallas::registrar(QStringLiteral("Form_GerenciaTF"),
                         [] { return new tablafija::Form_GerenciaTF; });
}
