#include "soporte/diseno_prueba.h"

#include "plataforma/ui/diseno.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

std::string fallasDelPanel(QWidget *pantalla, QWidget *panel)
{
    diseno::usarFuentePantalla();
    diseno::marcarEmergente(panel);
    QApplication::processEvents();
    const QString nombre = panel->objectName();
    // HIPICO_CAPTURAS names a folder where the screen is saved as a picture, to look at.
    const QString capturas = qEnvironmentVariable("HIPICO_CAPTURAS");
    if (!capturas.isEmpty())
        pantalla->grab().save(QStringLiteral("%1/%2-%3.png")
                                  .arg(capturas, pantalla->objectName(), nombre));
    QList<diseno::Falla> l;
    for (const diseno::Falla &f : diseno::revisar(pantalla)) {
        if (f.control.split(QLatin1Char('/')).contains(nombre) || f.motivo.contains(nombre))
            l << f;
    }
    return diseno::describir(pantalla->objectName(), l).toStdString();
}
