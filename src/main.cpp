#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Settings live under ~/.config/hipico, data under ~/.local/share/hipico.
    QApplication::setApplicationName(QStringLiteral("hipico"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sistema Hípico"));
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Sistema Hípico"));
    ventana.resize(1024, 768);
    ventana.show();
    return app.exec();
}
