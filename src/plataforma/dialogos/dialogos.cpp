#include "dialogos.h"

#include "plataforma/ui/diseno.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTranslator>

namespace dialogos {
namespace {

QString textoBoton(Respuesta r)
{
    switch (r) {
    case Respuesta::Aceptar:
        return QStringLiteral("Aceptar");
    case Respuesta::Cancelar:
        return QStringLiteral("Cancelar");
    case Respuesta::Si:
        return QStringLiteral("Sí");
    case Respuesta::No:
        return QStringLiteral("No");
    case Respuesta::Reintentar:
        return QStringLiteral("Reintentar");
    case Respuesta::Abortar:
        return QStringLiteral("Anular");
    case Respuesta::Ignorar:
        return QStringLiteral("Omitir");
    }
    return {};
}

class DialogosQt : public Dialogos
{
public:
    Respuesta mensaje(const QString &texto, const QString &titulo, Icono icono,
                      Botones botones, Predeterminado predeterminado) override
    {
        diseno::ventanasDentroDeLaPantalla();
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(titulo);
        box.setText(texto);
        switch (icono) {
        case Icono::Informacion: box.setIcon(QMessageBox::Information); break;
        case Icono::Exclamacion: box.setIcon(QMessageBox::Warning); break;
        case Icono::Critico: box.setIcon(QMessageBox::Critical); break;
        case Icono::Pregunta: box.setIcon(QMessageBox::Question); break;
        case Icono::Ninguno: break;
        }
        struct Opcion
        {
            QMessageBox::StandardButton boton;
            Respuesta respuesta;
        };
        std::vector<Opcion> opciones;
        switch (botones) {
        case Botones::Aceptar:
            opciones = {{QMessageBox::Ok, Respuesta::Aceptar}};
            break;
        case Botones::AceptarCancelar:
            opciones = {{QMessageBox::Ok, Respuesta::Aceptar},
                        {QMessageBox::Cancel, Respuesta::Cancelar}};
            break;
        case Botones::SiNo:
            opciones = {{QMessageBox::Yes, Respuesta::Si}, {QMessageBox::No, Respuesta::No}};
            break;
        case Botones::SiNoCancelar:
            opciones = {{QMessageBox::Yes, Respuesta::Si}, {QMessageBox::No, Respuesta::No},
                        {QMessageBox::Cancel, Respuesta::Cancelar}};
            break;
        case Botones::ReintentarCancelar:
            opciones = {{QMessageBox::Retry, Respuesta::Reintentar},
                        {QMessageBox::Cancel, Respuesta::Cancelar}};
            break;
        case Botones::AbortarReintentarIgnorar:
            opciones = {{QMessageBox::Abort, Respuesta::Abortar},
                        {QMessageBox::Retry, Respuesta::Reintentar},
                        {QMessageBox::Ignore, Respuesta::Ignorar}};
            break;
        }
        QMessageBox::StandardButtons todos;
        for (const Opcion &o : opciones)
            todos |= o.boton;
        box.setStandardButtons(todos);
        // The buttons speak Spanish whatever translation the toolkit found.
        for (const Opcion &o : opciones)
            box.button(o.boton)->setText(textoBoton(o.respuesta));
        if (predeterminado == Predeterminado::Ninguno) {
            // No button takes Enter, not even the one that has the focus.
            for (const Opcion &o : opciones)
                qobject_cast<QPushButton *>(box.button(o.boton))->setAutoDefault(false);
        } else {
            const size_t n = predeterminado == Predeterminado::SinIndicar
                                 ? 0
                                 : std::min(size_t(predeterminado), opciones.size() - 1);
            box.setDefaultButton(opciones[n].boton);
        }
        // The title bar shows its whole text.
        diseno::anchoDeCaja(&box);
        const int r = box.exec();
        for (const Opcion &o : opciones) {
            if (o.boton == r)
                return o.respuesta;
        }
        // Closing the box answers like its last button (Cancel / No), or OK when alone.
        return opciones.back().respuesta;
    }

    QString entrada(const QString &texto, const QString &titulo, const QString &inicial,
                    bool oculto) override
    {
        diseno::ventanasDentroDeLaPantalla();
        QInputDialog caja(QApplication::activeWindow());
        caja.setWindowTitle(titulo);
        caja.setLabelText(texto);
        caja.setTextEchoMode(oculto ? QLineEdit::Password : QLineEdit::Normal);
        caja.setTextValue(inicial);
        caja.setOkButtonText(textoBoton(Respuesta::Aceptar));
        caja.setCancelButtonText(textoBoton(Respuesta::Cancelar));
        // A long question breaks into lines, as in a message box, so the box fits its screen.
        for (QLabel *l : caja.findChildren<QLabel *>())
            l->setWordWrap(true);
        diseno::anchoDeCaja(&caja);
        if (caja.exec() != QDialog::Accepted)
            return QString();
        const QString s = caja.textValue();
        return s.isNull() ? QStringLiteral("") : s;
    }

    QString guardarArchivo(const QString &titulo, const QString &filtro,
                           const QString &inicial) override
    {
        diseno::ventanasDentroDeLaPantalla();
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, inicial,
                                            filtroQt(filtro));
    }
};

std::unique_ptr<Dialogos> g_actual;

} // namespace

QString carpetaDelUsuario()
{
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documentos.isEmpty() && QFileInfo(documentos).isDir())
        return documentos;
    return QDir::homePath();
}

bool instalarTraduccion()
{
    // Qt's own Spanish texts: file dialogs, the edit boxes' context menus and every standard
    // button the toolkit draws by itself.
    static QTranslator *traduccion = nullptr;
    if (traduccion)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traduccion = t;
    return true;
}

namespace {
int g_abiertos = 0;
} // namespace

int abiertos()
{
    return g_abiertos;
}

Abierto::Abierto()
{
    ++g_abiertos;
}

Abierto::~Abierto()
{
    --g_abiertos;
}

QString tituloPorDefecto()
{
    return QStringLiteral("Sistema Hípico");
}

Dialogos &actual()
{
    if (!g_actual)
        g_actual = std::make_unique<DialogosQt>();
    return *g_actual;
}

void usar(std::unique_ptr<Dialogos> d)
{
    g_actual = std::move(d);
}

QString filtroQt(const QString &filtro)
{
    const QStringList partes = filtro.split(u'|');
    QStringList salida;
    for (int i = 0; i + 1 < partes.size(); i += 2)
        salida << QStringLiteral("%1 (%2)").arg(partes[i], QString(partes[i + 1]).replace(u';', u' '));
    return salida.join(QStringLiteral(";;"));
}

} // namespace dialogos
