#include "proxy_prueba.h"

#include "bd_prueba.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>

namespace {

bool enviarTodo(int s, const char *datos, size_t n)
{
    while (n > 0) {
        const ssize_t k = ::send(s, datos, n, MSG_NOSIGNAL);
        if (k <= 0)
            return false;
        datos += k;
        n -= size_t(k);
    }
    return true;
}

int conectarServidor(int puerto)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(puerto));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// A whole packet of the client protocol: 3 bytes of length, 1 of sequence, the payload.
// A COM_QUERY (0x03) whose text is COMMIT ends a transaction.
bool esCommit(const char *paquete, size_t largo)
{
    static const char texto[] = "COMMIT";
    const size_t n = sizeof texto - 1;
    if (largo != 4 + 1 + n || paquete[4] != 0x03)
        return false;
    return ::strncasecmp(paquete + 5, texto, n) == 0;
}

// A statement sent as text (COM_QUERY) that sets a variable: a node outside its quorum still
// runs those.
bool esSet(const char *paquete, size_t largo)
{
    return largo >= 4 + 1 + 4 && paquete[4] == 0x03 && ::strncasecmp(paquete + 5, "SET ", 4) == 0;
}

// A COM_STMT_PREPARE (0x16) of a CALL: the routines the program calls commit as their last
// step, so running one (COM_STMT_EXECUTE, 0x17, of the id the server gives it) ends a
// transaction too; those named abrir_... open one instead, turnar_... writes a row of the
// transaction, and on a node of a cluster the Winners sale's last step leaves the commit to a
// COMMIT.
bool esPrepararLlamada(const char *paquete, size_t largo, bool nodoCluster)
{
    size_t i = 5;
    while (i < largo && (paquete[i] == ' ' || paquete[i] == '\n'))
        ++i;
    if (largo <= 4 || paquete[4] != 0x16 || largo - i < 5
        || ::strncasecmp(paquete + i, "CALL ", 5) != 0)
        return false;
    i += 5;
    while (i < largo && paquete[i] == ' ')
        ++i;
    const auto empieza = [&](const char *nombre) {
        const size_t n = ::strlen(nombre);
        return largo - i >= n && ::strncasecmp(paquete + i, nombre, n) == 0;
    };
    return !empieza("abrir_") && !empieza("turnar_") && !(nodoCluster && empieza("cerrar_venta_ganadores"));
}

quint32 idSentencia(const char *paquete)
{
    const auto *p = reinterpret_cast<const unsigned char *>(paquete);
    return quint32(p[5]) | quint32(p[6]) << 8 | quint32(p[7]) << 16 | quint32(p[8]) << 24;
}

// The server's error packet for a command of sequence `secuencia` on a node without quorum.
bool responderSinQuorum(int s, unsigned char secuencia)
{
    static const char mensaje[] = "WSREP has not yet prepared node for application use";
    std::vector<char> p{0, 0, 0, char(secuencia + 1), char(0xff), char(1047 & 0xff),
                        char(1047 >> 8), '#', '0', '8', 'S', '0', '1'};
    p.insert(p.end(), mensaje, mensaje + sizeof mensaje - 1);
    const size_t largo = p.size() - 4;
    p[0] = char(largo & 0xff);
    p[1] = char((largo >> 8) & 0xff);
    p[2] = char((largo >> 16) & 0xff);
    return enviarTodo(s, p.data(), p.size());
}

} // namespace

ProxyPrueba::ProxyPrueba(int puertoServidor) : m_puertoServidor(puertoServidor)
{
    m_nodoCluster = puertoServidor == servidor_prueba::puerto()
                    && servidor_prueba::conectar()->esNodoCluster();
    m_escucha = ::socket(AF_INET, SOCK_STREAM, 0);
    const int si = 1;
    ::setsockopt(m_escucha, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_escucha, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0
        || ::listen(m_escucha, 64) != 0)
        throw std::runtime_error("proxy: no se pudo escuchar");
    socklen_t largo = sizeof a;
    ::getsockname(m_escucha, reinterpret_cast<sockaddr *>(&a), &largo);
    m_puerto = ntohs(a.sin_port);
    m_hilo = std::thread([this] { bucle(); });
}

ProxyPrueba::~ProxyPrueba()
{
    m_fin = true;
    m_hilo.join();
    for (Enlace &e : m_enlaces)
        cerrar(e);
    for (int s : m_abandonados)
        ::close(s);
    ::close(m_escucha);
}

void ProxyPrueba::cerrar(Enlace &e)
{
    if (e.cliente >= 0) {
        // A reset, as a cable pulled or a crashed router gives.
        const linger l{1, 0};
        ::setsockopt(e.cliente, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        ::close(e.cliente);
    }
    if (e.servidor >= 0)
        ::close(e.servidor);
    e.cliente = e.servidor = -1;
}

// Relays the program's bytes packet by packet; false when the link ends.
bool ProxyPrueba::reenviarCliente(Enlace &e)
{
    char buf[65536];
    const ssize_t n = ::recv(e.cliente, buf, sizeof buf, 0);
    if (n <= 0)
        return false;
    e.pendiente.insert(e.pendiente.end(), buf, buf + n);
    size_t hecho = 0;
    while (e.pendiente.size() - hecho >= 4) {
        const auto *p = reinterpret_cast<const unsigned char *>(e.pendiente.data() + hecho);
        const size_t largo = 4 + (size_t(p[0]) | size_t(p[1]) << 8 | size_t(p[2]) << 16);
        if (e.pendiente.size() - hecho < largo)
            break;
        const char *paquete = e.pendiente.data() + hecho;
        // A command starts its exchange (sequence 0); the packets of the log-in do not. A
        // statement's closing (0x19) has no answer, and the end of the session (0x01) goes on.
        const auto tipo = static_cast<unsigned char>(paquete[4]);
        const bool rehusar = m_sinQuorum || (m_sinQuorumSalvoSet && !esSet(paquete, largo));
        if (rehusar && paquete[3] == 0 && largo > 4 && tipo != 0x01 && tipo != 0x19) {
            if (!responderSinQuorum(e.cliente, 0))
                return false;
            hecho += largo;
            continue;
        }
        if (!enviarTodo(e.servidor, paquete, largo))
            return false;
        if (esPrepararLlamada(paquete, largo, m_nodoCluster))
            e.preparandoLlamada = true;
        // A statement run directly is prepared and run at once, the run naming no id of its
        // own (0xffffffff: the statement just prepared) before the server answered.
        const bool llamada = largo >= 9 && paquete[4] == 0x17
                             && (e.llamadas.contains(idSentencia(paquete))
                                 || (idSentencia(paquete) == 0xffffffffU && e.preparandoLlamada));
        if (m_cortarAlEnviar && (esCommit(paquete, largo) || llamada)) {
            m_cortarAlEnviar = false;
            m_abandonados.push_back(e.servidor);
            e.servidor = -1;
            ++m_cortes;
            return false;
        }
        if (m_sinQuorumCommit && esCommit(paquete, largo)) {
            // The server commits; its answer is read here and the program is told 1047.
            m_sinQuorumCommit = false;
            pollfd f{e.servidor, POLLIN, 0};
            if (::poll(&f, 1, 10000) > 0)
                (void)::recv(e.servidor, buf, sizeof buf, 0);
            ++m_cortes;
            if (!responderSinQuorum(e.cliente, 0))
                return false;
            hecho += largo;
            continue;
        }
        if (m_cortarCommit && (esCommit(paquete, largo) || llamada)) {
            // The server commits and answers; the answer never reaches the program.
            m_cortarCommit = false;
            pollfd f{e.servidor, POLLIN, 0};
            if (::poll(&f, 1, 10000) > 0)
                (void)::recv(e.servidor, buf, sizeof buf, 0);
            ++m_cortes;
            return false;
        }
        hecho += largo;
    }
    e.pendiente.erase(e.pendiente.begin(), e.pendiente.begin() + std::ptrdiff_t(hecho));
    return true;
}

void ProxyPrueba::bucle()
{
    std::vector<pollfd> fds;
    while (!m_fin) {
        if (m_cortarTodo.exchange(false)) {
            for (Enlace &e : m_enlaces)
                cerrar(e);
            m_enlaces.clear();
        }
        fds.clear();
        fds.push_back({m_escucha, POLLIN, 0});
        for (const Enlace &e : m_enlaces) {
            fds.push_back({e.cliente, POLLIN, 0});
            fds.push_back({e.servidor, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), 50) <= 0)
            continue;
        std::vector<bool> cerrados(m_enlaces.size(), false);
        for (size_t i = 0; i < m_enlaces.size(); ++i) {
            Enlace &e = m_enlaces[i];
            const short rc = fds[1 + 2 * i].revents;
            const short rs = fds[2 + 2 * i].revents;
            bool vivo = true;
            if (rc & (POLLIN | POLLHUP | POLLERR))
                vivo = reenviarCliente(e);
            if (vivo && (rs & (POLLIN | POLLHUP | POLLERR))) {
                char buf[65536];
                const ssize_t n = ::recv(e.servidor, buf, sizeof buf, 0);
                // The answer to a prepared CALL begins with its statement's id.
                if (e.preparandoLlamada && n >= 9 && buf[4] == 0)
                    e.llamadas.insert(idSentencia(buf));
                e.preparandoLlamada = false;
                vivo = n > 0 && enviarTodo(e.cliente, buf, size_t(n));
            }
            if (!vivo) {
                cerrar(e);
                cerrados[i] = true;
            }
        }
        for (size_t i = m_enlaces.size(); i-- > 0;) {
            if (cerrados[i])
                m_enlaces.erase(m_enlaces.begin() + std::ptrdiff_t(i));
        }
        if (fds[0].revents & POLLIN) {
            const int c = ::accept(m_escucha, nullptr, nullptr);
            if (c < 0)
                continue;
            const int s = m_rechazar ? -1 : conectarServidor(m_puertoServidor);
            if (s < 0) {
                Enlace muerto{c, -1, {}, false, {}};
                cerrar(muerto);
                continue;
            }
            const int si = 1;
            ::setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
            ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
            m_enlaces.push_back({c, s, {}, false, {}});
        }
    }
}
