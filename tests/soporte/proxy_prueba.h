#pragma once

#include <QSet>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// A TCP relay on a free loopback port in front of the test server, through which a test
// breaks the program's link the way a network or a crash does.
class ProxyPrueba
{
public:
    explicit ProxyPrueba(int puertoServidor);
    ~ProxyPrueba();
    ProxyPrueba(const ProxyPrueba &) = delete;
    ProxyPrueba &operator=(const ProxyPrueba &) = delete;

    int puerto() const { return m_puerto; }

    // The next COMMIT (or CALL of a routine that commits) reaches the server and the server
    // answers it, but the link is cut before the answer reaches the program.
    void cortarTrasCommit() { m_cortarCommit = true; }
    // The next COMMIT (or CALL of a routine that commits) reaches the server, and the link is
    // cut at once on the program's side; the server's side stays open and unread, as a cable
    // pulled leaves it: the session goes on with the statement and then sits idle.
    void cortarAlEnviarCommit() { m_cortarAlEnviar = true; }
    // How many links were cut either way.
    int cortesTrasCommit() const { return m_cortes; }
    // While refusing, a new connection is closed as soon as it arrives.
    void rechazar(bool si) { m_rechazar = si; }
    // Cuts every open link now.
    void cortarTodo() { m_cortarTodo = true; }
    // As a node of a cluster that lost its quorum: the next COMMIT reaches the server and the
    // server answers it, but the program is told 1047 ("WSREP has not yet prepared node for
    // application use") instead; the link stays open.
    void sinQuorumTrasCommit() { m_sinQuorumCommit = true; }
    // While on, every command of every link is answered 1047 without reaching the server
    // (logging in still does).
    void sinQuorum(bool si) { m_sinQuorum = si; }
    // The same for every command but a SET sent as text, which such a node still runs (the
    // driver's own at log-in among them).
    void sinQuorumSalvoSet(bool si) { m_sinQuorumSalvoSet = si; }

private:
    struct Enlace
    {
        int cliente = -1;
        int servidor = -1;
        std::vector<char> pendiente; // program-to-server bytes not yet a whole packet
        bool preparandoLlamada = false;
        QSet<quint32> llamadas; // ids of the prepared CALLs
    };
    void bucle();
    bool reenviarCliente(Enlace &e);
    void cerrar(Enlace &e);

    int m_escucha = -1;
    int m_puerto = 0;
    int m_puertoServidor = 0;
    bool m_nodoCluster = false; // the server is a node of a cluster
    std::atomic<bool> m_fin{false};
    std::atomic<bool> m_cortarCommit{false};
    std::atomic<bool> m_cortarAlEnviar{false};
    std::atomic<bool> m_rechazar{false};
    std::atomic<bool> m_cortarTodo{false};
    std::atomic<bool> m_sinQuorumCommit{false};
    std::atomic<bool> m_sinQuorum{false};
    std::atomic<bool> m_sinQuorumSalvoSet{false};
    std::atomic<int> m_cortes{0};
    std::vector<Enlace> m_enlaces;
    std::vector<int> m_abandonados; // server sides of links cut on the program's side only
    std::thread m_hilo;
};
