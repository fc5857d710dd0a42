#pragma once

#include <QString>

#include <stdexcept>

namespace odbc {

// A failure reported by the driver or the server, or by this layer itself.
class ErrorBD : public std::runtime_error
{
public:
    // Native codes of our own, for failures that do not come from the server.
    static constexpr int NoConectado = -1;
    static constexpr int Conflicto = -2;      // optimistic update met a changed row
    static constexpr int SinFilaActual = -3;  // field access at start or end of a result
    static constexpr int CampoDesconocido = -4;
    static constexpr int NoEditable = -5;

    ErrorBD(const QString &mensaje, const QString &estado = {}, int nativo = 0)
        : std::runtime_error(mensaje.toStdString()), m_mensaje(mensaje), m_estado(estado),
          m_nativo(nativo)
    {}

    QString mensaje() const { return m_mensaje; }
    QString estado() const { return m_estado; }
    int nativo() const { return m_nativo; }

    bool esInterbloqueo() const { return m_nativo == 1213; }
    bool esConflicto() const { return m_nativo == Conflicto; }
    bool esDuplicado() const { return m_nativo == 1062; }
    // The server gave up waiting: for a row another session holds locked, or the statement's
    // own time ran out. The statement did nothing; the transaction must be rolled back. Also
    // a server that did not answer a new connection within the time allowed (HYT00).
    bool esTiempoAgotado() const
    {
        return m_nativo == 1205 || m_nativo == 1969 || m_nativo == 3024
               || m_estado == QLatin1String("HYT00");
    }
    // The link to the server broke; for a commit, the outcome is unknown. A node of a cluster
    // that lost its quorum refuses every statement (1047) until it is back in it: the link is
    // left as a broken one, and the next statement opens a new one (on the next address of
    // the connection, when it has several).
    bool esConexionPerdida() const
    {
        return m_nativo == 2006 || m_nativo == 2013 || m_nativo == 2055 || esNodoSinQuorum()
               || m_estado == QLatin1String("08S01") || m_estado == QLatin1String("08003");
    }
    bool esNodoSinQuorum() const { return m_nativo == 1047; }

    // The server could not be reached: a connection was refused, found no server or was
    // never opened.
    bool esSinConexion() const
    {
        return m_nativo == 2002 || m_nativo == 2003 || m_nativo == NoConectado
               || m_estado == QLatin1String("08001");
    }

    // The statement was sent but its answer never came: it may have taken effect.
    bool esRespuestaPerdida() const { return esConexionPerdida() && m_nativo != NoConectado; }

private:
    QString m_mensaje;
    QString m_estado;
    int m_nativo;
};

} // namespace odbc
