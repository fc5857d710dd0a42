#include "taquilla/verificacion.h"

#include "core/sesion.h"
#include "plataforma/ajustes.h"

#include <QElapsedTimer>
#include <QLabel>

namespace taquilla {

QString textoSinRespuesta()
{
    return QStringLiteral("EL SERVIDOR NO RESPONDE, INTENTE DE NUEVO");
}

bool esSinRespuesta(const std::exception &e)
{
    const auto *bd = dynamic_cast<const odbc::ErrorBD *>(&e);
    return bd && bd->esTiempoAgotado();
}

odbc::Desenlace verificarDesenlace(QLabel *aviso,
                                   const std::function<bool(odbc::Conexion &)> &hecho)
{
    Sesion &s = Sesion::actual();
    if (!s.Conexion_Servidor || !s.Conexion_Servidor->abierta()) {
        if (!s.Conexion_Servidor)
            s.Conexion_Servidor = std::make_shared<odbc::Conexion>();
        try {
            s.Conexion_Servidor->abrir(Sesion::cadenasServidor());
        } catch (const odbc::ErrorBD &) {
            // The checks below keep trying.
        }
    }
    const int plazo = 1000 * qMax(1, Ajustes::instancia().entero(
                                         QStringLiteral("servidor/plazo_verificacion_s")));
    const QString anterior = aviso ? aviso->text() : QString();
    const bool visible = aviso && aviso->isVisible();
    if (aviso) {
        aviso->setText(QStringLiteral("VERIFICANDO LA OPERACION CON EL SERVIDOR..."));
        aviso->show();
        aviso->repaint();
    }
    const odbc::Desenlace d = odbc::averiguar(*s.Conexion_Servidor, hecho, plazo, [aviso] {
        if (aviso)
            aviso->repaint();
    });
    if (aviso) {
        aviso->setText(anterior);
        aviso->setVisible(visible);
    }
    return d;
}

void esperarMostrando(QLabel *aviso, const std::function<bool()> &listo)
{
    QElapsedTimer reloj;
    reloj.start();
    bool mostrado = false;
    QString anterior;
    bool visible = false;
    while (!listo()) {
        if (!aviso || reloj.elapsed() < 500)
            continue;
        if (!mostrado) {
            mostrado = true;
            anterior = aviso->text();
            visible = aviso->isVisible();
            aviso->setText(QStringLiteral("ESPERANDO RESPUESTA DEL SERVIDOR..."));
            aviso->show();
        }
        aviso->repaint();
    }
    if (mostrado) {
        aviso->setText(anterior);
        aviso->setVisible(visible);
    }
}

} // namespace taquilla
