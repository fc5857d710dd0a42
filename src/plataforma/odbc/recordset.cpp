#include "recordset.h"

namespace odbc {

void Recordset::abrir(const ConexionPtr &cn, const QString &sql, const Parametros &parametros,
                      Modo modo)
{
    cerrar();
    m_modo = modo;
    if (!cn)
        throw ErrorBD(QStringLiteral("La conexión con la base de datos no está abierta"),
                      QStringLiteral("08003"), ErrorBD::NoConectado);
    Resultado r = cn->consultarConOrigen(sql, parametros);
    if (!r.tieneFilas) {
        m_afectadas = r.afectadas;
        return;
    }
    auto d = std::make_shared<Datos>();
    d->columnas = std::move(r.columnas);
    for (int i = 0; i < int(d->columnas.size()); ++i) {
        const QString k = d->columnas[size_t(i)].nombre.toLower();
        if (!d->indice.contains(k))
            d->indice.insert(k, i);
    }
    if (modo == Modo::Edicion) {
        for (const Columna &c : d->columnas) {
            if (!c.tablaBase.isEmpty()) {
                d->tabla = c.tablaBase;
                break;
            }
        }
        if (!d->tabla.isEmpty())
            d->clave = cn->clavePrimaria(d->tabla);
    }
    m_cn = cn;
    m_datos = std::move(d);
    m_filas = std::move(r.filas);
    m_pos = 0;
    m_abierto = true;
}

void Recordset::cerrar()
{
    m_cn.reset();
    m_datos.reset();
    m_filas.clear();
    m_pos = 0;
    m_abierto = false;
    m_afectadas = 0;
    m_edicion = Edicion::Ninguna;
    m_bufer.clear();
    m_cambiado.clear();
}

void Recordset::exigirAbierto() const
{
    if (!m_abierto)
        throw ErrorBD(QStringLiteral("El conjunto de registros está cerrado"), {},
                      ErrorBD::NoConectado);
}

void Recordset::exigirFila() const
{
    exigirAbierto();
    if (m_edicion == Edicion::Agregando)
        return;
    if (m_pos < 0 || m_pos >= int(m_filas.size()))
        throw ErrorBD(QStringLiteral("No hay un registro actual"), {}, ErrorBD::SinFilaActual);
}

void Recordset::exigirEdicion() const
{
    exigirAbierto();
    if (m_modo != Modo::Edicion || !m_datos || m_datos->tabla.isEmpty())
        throw ErrorBD(QStringLiteral("El conjunto de registros es de solo lectura"), {},
                      ErrorBD::NoEditable);
}

bool Recordset::eof() const
{
    return !m_abierto || m_pos >= int(m_filas.size());
}

bool Recordset::bof() const
{
    return !m_abierto || m_pos < 0 || m_filas.empty();
}

int Recordset::recordCount() const
{
    return m_abierto ? int(m_filas.size()) : 0;
}

void Recordset::terminarEdicionPendiente()
{
    // Moving away from an edited row writes it.
    if (m_edicion != Edicion::Ninguna)
        update();
}

void Recordset::moveFirst()
{
    exigirAbierto();
    terminarEdicionPendiente();
    m_pos = 0;
}

void Recordset::moveNext()
{
    exigirAbierto();
    terminarEdicionPendiente();
    if (m_pos >= int(m_filas.size()))
        throw ErrorBD(QStringLiteral("Se ha llegado al final del conjunto de registros"), {},
                      ErrorBD::SinFilaActual);
    ++m_pos;
}

void Recordset::movePrevious()
{
    exigirAbierto();
    terminarEdicionPendiente();
    if (m_pos < 0)
        throw ErrorBD(QStringLiteral("Se ha llegado al inicio del conjunto de registros"), {},
                      ErrorBD::SinFilaActual);
    --m_pos;
}

void Recordset::moveLast()
{
    exigirAbierto();
    terminarEdicionPendiente();
    m_pos = m_filas.empty() ? 0 : int(m_filas.size()) - 1;
}

int Recordset::numeroCampos() const
{
    return m_datos ? int(m_datos->columnas.size()) : 0;
}

QString Recordset::nombreCampo(int i) const
{
    exigirAbierto();
    return m_datos->columnas.at(size_t(i)).nombre;
}

bool Recordset::tieneCampo(const QString &nombre) const
{
    return m_datos && m_datos->indice.contains(nombre.toLower());
}

int Recordset::indiceDe(const QString &nombre) const
{
    exigirAbierto();
    const auto it = m_datos->indice.constFind(nombre.toLower());
    if (it == m_datos->indice.constEnd())
        throw ErrorBD(QStringLiteral("No existe el campo %1").arg(nombre), {},
                      ErrorBD::CampoDesconocido);
    return *it;
}

const Valor &Recordset::campo(const QString &nombre) const
{
    return campo(indiceDe(nombre));
}

const Valor &Recordset::campo(int i) const
{
    exigirFila();
    if (m_edicion != Edicion::Ninguna)
        return m_bufer.at(size_t(i));
    return m_filas[size_t(m_pos)].at(size_t(i));
}

bool Recordset::editable(int columna) const
{
    const Columna &c = m_datos->columnas[size_t(columna)];
    return c.tablaBase.compare(m_datos->tabla, Qt::CaseInsensitive) == 0
           && !c.columnaBase.isEmpty();
}

void Recordset::fijar(const QString &nombre, const Valor &valor)
{
    exigirEdicion();
    const int i = indiceDe(nombre);
    if (!editable(i))
        throw ErrorBD(QStringLiteral("El campo %1 no se puede modificar").arg(nombre), {},
                      ErrorBD::NoEditable);
    if (m_edicion == Edicion::Ninguna) {
        exigirFila();
        m_bufer = m_filas[size_t(m_pos)];
        m_cambiado.assign(m_bufer.size(), false);
        m_edicion = Edicion::Editando;
    }
    m_bufer[size_t(i)] = valor;
    m_cambiado[size_t(i)] = true;
}

void Recordset::addNew()
{
    exigirEdicion();
    terminarEdicionPendiente();
    m_bufer.assign(m_datos->columnas.size(), Valor());
    m_cambiado.assign(m_bufer.size(), false);
    m_edicion = Edicion::Agregando;
}

void Recordset::cancelUpdate()
{
    m_edicion = Edicion::Ninguna;
    m_bufer.clear();
    m_cambiado.clear();
}

void Recordset::update()
{
    exigirEdicion();
    if (m_edicion == Edicion::Ninguna)
        return;
    const auto &cols = m_datos->columnas;
    Conexion &cn = *m_cn;
    const QString tabla = Conexion::citar(m_datos->tabla);

    if (m_edicion == Edicion::Agregando) {
        QStringList nombres, marcas;
        Parametros ps;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (m_cambiado[i] && editable(int(i))) {
                nombres << Conexion::citar(cols[i].columnaBase);
                marcas << QStringLiteral("?");
                ps.push_back(m_bufer[i]);
            }
        }
        cn.ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(tabla, nombres.join(u','), marcas.join(u',')),
                    ps);
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i].autoIncremento && !m_cambiado[i])
                m_bufer[i] = Valor(cn.ultimoId());
        }
        std::vector<Valor> fila = m_bufer;
        releerFila(fila);
        m_filas.push_back(std::move(fila));
        m_pos = int(m_filas.size()) - 1;
        cancelUpdate();
        return;
    }

    // Existing row: write the changed columns where the row still holds what was read.
    const std::vector<Valor> &original = m_filas[size_t(m_pos)];
    QStringList asignaciones, condiciones;
    Parametros ps;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (m_cambiado[i]) {
            asignaciones << Conexion::citar(cols[i].columnaBase) + QStringLiteral(" = ?");
            ps.push_back(m_bufer[i]);
        }
    }
    if (asignaciones.isEmpty()) {
        cancelUpdate();
        return;
    }
    for (size_t i = 0; i < cols.size(); ++i) {
        if (!editable(int(i)) || cols[i].decimales > ::Decimal::Escala)
            continue;
        condiciones << Conexion::citar(cols[i].columnaBase) + QStringLiteral(" <=> ?");
        ps.push_back(original[i]);
    }
    const qint64 n = cn.ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 LIMIT 1")
                                     .arg(tabla, asignaciones.join(QStringLiteral(", ")),
                                          condiciones.join(QStringLiteral(" AND "))),
                                 ps);
    if (n == 0)
        throw ErrorBD(QStringLiteral("El registro fue modificado o eliminado por otro usuario"),
                      {}, ErrorBD::Conflicto);
    std::vector<Valor> fila = m_bufer;
    releerFila(fila);
    m_filas[size_t(m_pos)] = std::move(fila);
    cancelUpdate();
}

void Recordset::borrar()
{
    exigirEdicion();
    if (m_edicion == Edicion::Agregando) {
        cancelUpdate();
        return;
    }
    cancelUpdate();
    exigirFila();
    const auto &cols = m_datos->columnas;
    const std::vector<Valor> &original = m_filas[size_t(m_pos)];
    QStringList condiciones;
    Parametros ps;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (!editable(int(i)) || cols[i].decimales > ::Decimal::Escala)
            continue;
        condiciones << Conexion::citar(cols[i].columnaBase) + QStringLiteral(" <=> ?");
        ps.push_back(original[i]);
    }
    const qint64 n = m_cn->ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 LIMIT 1")
                                        .arg(Conexion::citar(m_datos->tabla),
                                             condiciones.join(QStringLiteral(" AND "))),
                                    ps);
    if (n == 0)
        throw ErrorBD(QStringLiteral("El registro fue modificado o eliminado por otro usuario"),
                      {}, ErrorBD::Conflicto);
    m_filas.erase(m_filas.begin() + m_pos);
}

// Reads the row back by its key, so defaults and values the server set are seen.
void Recordset::releerFila(std::vector<Valor> &fila)
{
    const auto &cols = m_datos->columnas;
    const QStringList &clave = m_datos->clave;
    if (clave.isEmpty())
        return;
    QStringList condiciones;
    Parametros ps;
    for (const QString &k : clave) {
        int i = -1;
        for (size_t j = 0; j < cols.size(); ++j) {
            if (editable(int(j)) && cols[j].columnaBase.compare(k, Qt::CaseInsensitive) == 0) {
                i = int(j);
                break;
            }
        }
        if (i < 0 || fila[size_t(i)].esNulo())
            return;
        condiciones << Conexion::citar(k) + QStringLiteral(" = ?");
        ps.push_back(fila[size_t(i)]);
    }
    QStringList lista;
    std::vector<int> posiciones;
    for (size_t j = 0; j < cols.size(); ++j) {
        if (editable(int(j))) {
            lista << Conexion::citar(cols[j].columnaBase);
            posiciones.push_back(int(j));
        }
    }
    const Resultado r = m_cn->consultarConOrigen(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                            .arg(lista.join(u','),
                                                 Conexion::citar(m_datos->tabla),
                                                 condiciones.join(QStringLiteral(" AND "))),
                                        ps);
    if (r.filas.size() != 1)
        return;
    for (size_t k = 0; k < posiciones.size(); ++k)
        fila[size_t(posiciones[k])] = r.filas.front()[k];
}

} // namespace odbc
