// hipico-codigos: sets an access code of the day cycle in the program's settings file, as a
// hash (the code itself is never stored).
//     hipico-codigos dia       the code of "Crear Dia" and "Borrar Ventas del dia"
//     hipico-codigos ventas    the code of "Guardar Ventas"
//     hipico-codigos maestro   the master cancellation code of the race control screens
//     hipico-codigos maestro2  the master cancellation code of the cancellation by code
// The new code is read twice from the standard input, without echo on a terminal.
#include "admin/ciclo_dia.h"
#include "core/codigo_maestro.h"
#include "plataforma/ajustes.h"

#include <QCoreApplication>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace {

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
    QTextStream entrada(stdin);
    const QString linea = entrada.readLine();
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &antes);
        std::fprintf(stderr, "\n");
    }
    return linea;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    using admin::ciclo_dia::Codigo;
    const QString que = args.size() == 2 ? args[1] : QString();
    const QStringList validos = {QStringLiteral("dia"), QStringLiteral("ventas"),
                                 QStringLiteral("maestro"), QStringLiteral("maestro2")};
    if (!validos.contains(que)) {
        std::fprintf(stderr, "uso: hipico-codigos dia|ventas|maestro|maestro2\n");
        return 2;
    }
    const QString nuevo = leerOculto("Nuevo código: ");
    if (nuevo.isEmpty() || nuevo != leerOculto("Repita el código: ")) {
        std::fprintf(stderr, "Los códigos no coinciden o están vacíos; no se cambió nada.\n");
        return 1;
    }
    if (que == QStringLiteral("maestro"))
        codigo_maestro::fijar(codigo_maestro::Codigo::Principal, nuevo);
    else if (que == QStringLiteral("maestro2"))
        codigo_maestro::fijar(codigo_maestro::Codigo::Segundo, nuevo);
    else
        admin::ciclo_dia::fijarCodigo(que == QStringLiteral("dia") ? Codigo::Dia
                                                                   : Codigo::GuardarVentas,
                                      nuevo);
    std::fprintf(stderr, "Código guardado en %s\n",
                 qPrintable(Ajustes::instancia().ruta()));
    return 0;
}
