#pragma once

#include <QMutex>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

// The installation's settings: one INI file at the standard per-user configuration place,
// created with defaults on the first run and readable by its owner only. Hosts, users,
// passwords, the scramble key and the administration codes live here, never in the program.
class Ajustes
{
public:
    // The settings of this installation (the file is opened on first use).
    static Ajustes &instancia();
    // Points the settings at another file (tests, and the local run); the file is created
    // with defaults when it does not exist.
    static void usarArchivo(const QString &ruta);
    static QString rutaPorDefecto();

    QString ruta() const;

    QVariant valor(const QString &clave) const;
    QString texto(const QString &clave) const;
    // The setting as the file now holds it: a change another program made to the file since
    // it was read (the codes tool, while the program runs) is read first.
    QString textoDelArchivo(const QString &clave) const;
    int entero(const QString &clave) const;
    void fijar(const QString &clave, const QVariant &valor);

    // Convenience readers for settings many parts of the program use.
    QString claveEncriptacion() const { return texto(QStringLiteral("seguridad/clave_encriptacion")); }
    int sumandoEncriptacion() const;
    // A font family of the settings "fuentes/<uso>": pantalla, pantalla_destacada, impresora,
    // reportes.
    QString fuente(const char *uso) const
    {
        return texto(QStringLiteral("fuentes/") + QLatin1String(uso));
    }

    // Default of every known setting; a missing one is written into the file with it.
    struct Defecto
    {
        const char *clave;
        QVariant (*valor)();
    };

private:
    explicit Ajustes(const QString &ruta);
    void completarDefectos();

    std::unique_ptr<QSettings> m_settings;
    // One QSettings object is not safe to use from several threads at once (the windows of the
    // benchmarks and tests sell in threads of their own): every use goes through this lock.
    mutable QMutex m_cerrojo;

public:
    ~Ajustes();
};
