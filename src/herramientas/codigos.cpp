// hipico-codigos: sets an access code of the installation in the program's settings file
// (~/.config/hipico/hipico.ini), as a hash (the code itself is never stored).
//     hipico-codigos dia            the code of "Crear Dia" and "Borrar Ventas del dia"
//     hipico-codigos ventas         the code of "Guardar Ventas"
//     hipico-codigos maestro        the master cancellation code of the race control screens
//     hipico-codigos maestro2       the master cancellation code of the cancellation by code
//     hipico-codigos bd_actual      the code that creates the local report database
//     hipico-codigos bd_anterior    the code that creates it with the older layout
//     hipico-codigos transferencia  the code of the transfer of the centres to management
//     hipico-codigos reabrir_tf     the password that opens an earlier Tabla Fija race
// The new code is read twice from the standard input, without echo on a terminal; piped in,
// it is two lines.
#include "admin/ciclo_dia.h"
#include "core/codigo_maestro.h"
#include "plataforma/ajustes.h"

#include <QCoreApplication>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// One reader of the standard input for both lines: a second buffered reader would find the
// second line already taken by the first.
QString leerOculto(const char *pregunta)
{
    std::fprintf(stderr, "%s", pregunta);
    termios antes{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &antes) == 0;
    if (terminal) {
        termios sinEco = antes;
        sinEco.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &sinEco);
    }
    std::string linea;
    std::getline(std::cin, linea);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fprintf(stderr, "\n");
    }
    if (!linea.empty() && linea.back() == '\r')
        linea.pop_back();
    return QString::fromStdString(linea);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    using admin::ciclo_dia::Codigo;
    const struct
    {
        const char *nombre;
        QString ajuste;
    } codigos[] = {
        {"dia", admin::ciclo_dia::ajuste(Codigo::Dia)},
        {"ventas", admin::ciclo_dia::ajuste(Codigo::GuardarVentas)},
        {"maestro", codigo_maestro::ajuste(codigo_maestro::Codigo::Principal)},
        {"maestro2", codigo_maestro::ajuste(codigo_maestro::Codigo::Segundo)},
        {"bd_actual", QStringLiteral("local/codigo_bd_actual")},
        {"bd_anterior", QStringLiteral("local/codigo_bd_anterior")},
        {"transferencia", QStringLiteral("gestion/codigo_transferencia")},
        {"reabrir_tf", QLatin1String(codigo_maestro::AjusteReabrirTF)},
    };
    const QString que = args.size() == 2 ? args[1] : QString();
    QString ajuste;
    QStringList nombres;
    for (const auto &c : codigos) {
        nombres << QLatin1String(c.nombre);
        if (que == QLatin1String(c.nombre))
            ajuste = c.ajuste;
    }
    if (ajuste.isEmpty()) {
        std::fprintf(stderr, "uso: hipico-codigos %s\n", qPrintable(nombres.join(u'|')));
        return 2;
    }
    const QString nuevo = leerOculto("Nuevo código: ");
    if (nuevo.isEmpty() || nuevo != leerOculto("Repita el código: ")) {
        std::fprintf(stderr, "Los códigos no coinciden o están vacíos; no se cambió nada.\n");
        return 1;
    }
    codigo_maestro::fijarEn(ajuste, nuevo);
    std::fprintf(stderr,
                 "Código guardado en %s; el programa en marcha lo pide desde ahora "
                 "(el anterior ya no vale).\n",
                 qPrintable(Ajustes::instancia().ruta()));
    return 0;
}
