/*
 * Keeps a constant table of question texts with the button Enter is expected to press, and looks a
 * row up by its text. The pointer handed out leads into that static table, so it stays valid and
 * the caller must not delete it.
 */
#include "preguntas.h"

#include <iterator>

namespace {

using dialogos::Predeterminado;
// The answers are named by button position: yes is the first button, no the second.
constexpr Predeterminado No = Predeterminado::Segundo;
constexpr Predeterminado Si = Predeterminado::Primero;

// The text is the lookup key and must equal the question character by character, including
// leading, doubled and trailing blanks. The screen name takes no part in the search, so a text can
// have only one expected answer: a second row with the same text would not be reached.
const PreguntaEsperada Preguntas[] = {
    // Questions whose answer to Enter is No: each one starts something that cannot be undone
    // by the same screen.
    {"Frame_Procesar (Procesar, Empate)",
     "Esta carrera ya fue procesada, ¿Desea hacerlo de nuevo?", No},
    {"Form_Admin_Win, Form_Admin_Express, Form_Admin_TF (SI)",
     "Esta apunto de abrir una carrera ya procesada", No},
    {"Form_Admin_TF (SI)", " ¿Esta seguro de abrir un carrera anterior?", No},
    {"Frame_Tickets (Anular Carrera)", "Desea anular la carrera", No},
    {"Frame_Tickets (Retirar Cab Invalidado)", "Desea retirar el caballo", No},
    {"Frame_Tickets (Devolver Jugada 4cab)", "Desea devolver la jugada con 4 caballos?", No},
    {"Form_Carreras (import)", " Esta conexion ya tiene las Carreras,Desea Cargalas de Nuevo?",
     No},
    {"Form_ConfiguracionGeneral, manager screens (rule set)", "Desea Modificar los Dividendos?",
     No},
    {"Form_ConfiguracionGeneral, manager screens (rule set)",
     "El Dividendo para este Hipodromo no existe, ¿Desea Crearlo?", No},
    {"Form_ConfiguracionGeneral (Macuare)", "Desea Modificar el Nº de veces del Mc?", No},
    {"Form_Subasta_4T (Doblar Subasta)",
     " ¿Esta seguro de querer aplicar el doblaje a la Subasta?", No},
    // Questions whose answer to Enter is their first button.
    {"Form_Usuarios, Form_Hipicos", " ¿Esta usted seguro de querer borrar este registro?", Si},
    {"Form_MenuPrincipal (closing)", "Esta seguro de salir del sistema", Si},
    {"Form_MenuPrincipal (Salir)", " SALIR DEL SISTEMA, ¿DESEA CONTINUAR? ", Si},
    {"Form_MenuPrincipal (version)",
     "Ya existe una nueva versión del sistema, ¿desea descargarla ahora?", Si},
    {"form_Venta_MC", " ¿Esta  seguro que los datos estan correctos?", Si},
    {"Form_Venta_WIN (unit)",
     " ¿Esta usted seguro de querer cambiar la unidad de venta a BOLIVARES?", Si},
    {"Form_Venta_WIN (unit)",
     " ¿Esta usted seguro de querer cambiar la unidad de venta a GANADORES?", Si},
    {"local report database", " ¿Esta usted seguro de querer borrar la bd local?", Si},
};

} // namespace

const PreguntaEsperada *preguntaEsperada(const QString &texto)
{
    // Iterating by reference matters, because the address returned must be that of the table's row
    // and not of a loop copy.
    for (const PreguntaEsperada &p : Preguntas) {
        if (texto == QString::fromUtf8(p.texto))
            return &p;
    }
    // Callers have to check for null before reading the expected button.
    return nullptr;
}
