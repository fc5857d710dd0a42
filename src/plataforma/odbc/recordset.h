#pragma once

#include "plataforma/odbc/conexion.h"

#include <QHash>

#include <memory>
#include <vector>

namespace odbc {

// A result set with a client-side cursor: the statement's whole result is fetched when it
// runs and can be walked both ways; fields are read by name regardless of case.
// In edit mode the current row can be changed and rows added or deleted; an update is
// written with optimistic locking and fails (ErrorBD::esConflicto) when another connection
// changed or deleted the row since it was read.
class Recordset
{
public:
    enum class Modo { Lectura, Edicion };

    Recordset() = default;

    // Runs the statement on the connection and fetches its rows. A statement that returns
    // no rows leaves the result set closed. Throws ErrorBD; the result set then stays closed.
    void abrir(const ConexionPtr &cn, const QString &sql, const Parametros &parametros = {},
               Modo modo = Modo::Lectura);
    void cerrar();

    bool abierto() const { return m_abierto; }
    Modo modo() const { return m_modo; }
    // Rows matched by the statement when it returned no rows.
    qint64 afectadas() const { return m_afectadas; }

    bool eof() const;
    bool bof() const;
    int recordCount() const;
    int posicion() const { return m_pos; }
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();

    int numeroCampos() const;
    QString nombreCampo(int i) const;
    bool tieneCampo(const QString &nombre) const;
    // Value of a field of the current row (the edited value while an edit is pending).
    const Valor &campo(const QString &nombre) const;
    const Valor &campo(int i) const;
    const Valor &operator[](const QString &nombre) const { return campo(nombre); }

    // Edit mode.
    void fijar(const QString &nombre, const Valor &valor);
    void addNew();
    void update();
    void cancelUpdate();
    void borrar();
    bool editando() const { return m_edicion != Edicion::Ninguna; }

private:
    enum class Edicion { Ninguna, Editando, Agregando };
    struct Datos
    {
        std::vector<Columna> columnas;
        QHash<QString, int> indice; // lower-case name -> first column with it
        QString tabla;              // base table of the editable columns
        QStringList clave;
    };

    int indiceDe(const QString &nombre) const;
    void exigirAbierto() const;
    void exigirFila() const;
    void exigirEdicion() const;
    void terminarEdicionPendiente();
    bool editable(int columna) const;
    void releerFila(std::vector<Valor> &fila);

    ConexionPtr m_cn;
    std::shared_ptr<Datos> m_datos;
    std::vector<std::vector<Valor>> m_filas;
    int m_pos = 0;
    bool m_abierto = false;
    Modo m_modo = Modo::Lectura;
    qint64 m_afectadas = 0;
    Edicion m_edicion = Edicion::Ninguna;
    std::vector<Valor> m_bufer;
    std::vector<bool> m_cambiado;
};

} // namespace odbc
