#pragma once

#include "reportes/cuadre_taquillas.h"
#include "reportes/marco.h"
#include "reportes/resultados_carreras.h"

class QComboBox;
class QFrame;

namespace reportes {

// Results by race of one day, with the bet kind as settings.
struct AjustesCarreras
{
    BoletosApuesta fuentes;
    QStringList niveles;          // levels that work on the list
    bool rango = false;           // Frame_Carreras: "TODOS" asks for a race range, and the
                                  // second button lists the scope per centre and race
    bool reduccion = false;       // lowered by the session's Grupo_por_hdp
    bool renuevaConexion = false; // the central connection is renewed when Grupo_conx_tf is set
};

class ProcesoCarreras : public ProcesoPantalla
{
public:
    explicit ProcesoCarreras(AjustesCarreras ajustes) : m_ajustes(std::move(ajustes)) {}

    void construir(PantallaReporte &pantalla) override;
    void alCargar(PantallaReporte &pantalla) override;
    Corrida procesar(PantallaReporte &pantalla, const QString &boton) override;

    QFrame *Frame_Carreras() const { return m_frame; }
    QComboBox *Combo1() const { return m_inicial; }
    QComboBox *Combo2() const { return m_final; }

private:
    Corrida porCentro(PantallaReporte &pantalla);
    Corrida porSubgrupo(PantallaReporte &pantalla);
    // The range typed in Combo1 and Combo2; nothing when either is empty.
    std::optional<QPair<QString, QString>> rango() const;

    AjustesCarreras m_ajustes;
    QFrame *m_frame = nullptr;
    QComboBox *m_inicial = nullptr;
    QComboBox *m_final = nullptr;
};

// Window balances of a day or a period, with the bet kind as settings.
struct AjustesCuadre
{
    BoletosApuesta fuentes;
    QStringList niveles;    // levels that work on the list
    bool reduccion = false; // lowered by the session's Grupo_por_hdp
};

class ProcesoCuadre : public ProcesoPantalla
{
public:
    explicit ProcesoCuadre(AjustesCuadre ajustes) : m_ajustes(std::move(ajustes)) {}

    // What the button reads, from the screen's controls and the session.
    PedidoCuadre pedido(const PantallaReporte &pantalla, const Operacion &operacion) const;

    Corrida procesar(PantallaReporte &pantalla, const QString &boton) override;

private:
    AjustesCuadre m_ajustes;
};

// The results by race and the window balances of Ganadores and Tabla Fija get their processing.
void registrarProcesosResultados();

} // namespace reportes
