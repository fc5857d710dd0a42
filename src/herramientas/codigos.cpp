// hipico-codigos: sets an access code of the day cycle in the program's settings file, as a
// hash (the code itself is never stored).
//     hipico-codigos dia       the code of "Crear Dia" and "Borrar Ventas del dia"
//     hipico-codigos ventas    the code of "Guardar Ventas"
// The new code is read twice from the standard input, without echo on a terminal.
#include "admin/ciclo_dia.h"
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
    if (args.size() != 2
        || (args[1] != QStringLiteral("dia") && args[1] != QStringLiteral("ventas"))) {
        std::fprintf(stderr, "uso: hipico-codigos dia|ventas\n");
        return 2;
    }
    const Codigo codigo = args[1] == QStringLiteral("dia") ? Codigo::Dia : Codigo::GuardarVentas;
    const QString nuevo = leerOculto("Nuevo código: ");
    if (nuevo.isEmpty() || nuevo != leerOculto("Repita el código: ")) {
        std::fprintf(stderr, "Los códigos no coinciden o están vacíos; no se cambió nada.\n");
        return 1;
    }
    admin::ciclo_dia::fijarCodigo(codigo, nuevo);
    std::fprintf(stderr, "Código guardado en %s\n",
                 qPrintable(Ajustes::instancia().ruta()));
    return 0;
}
