#include "claves.h"

#include "core/encriptacion.h"
#include "plataforma/ajustes.h"

#include <sodium.h>

#include <stdexcept>

namespace claves {
namespace {

void iniciarSodium()
{
    static const int estado = sodium_init();
    if (estado < 0)
        throw std::runtime_error("No se pudo iniciar libsodium");
}

bool igualesEnTiempoConstante(const QString &a, const QString &b)
{
    const QByteArray x = a.toUtf8();
    const QByteArray y = b.toUtf8();
    return x.size() == y.size() && sodium_memcmp(x.constData(), y.constData(), x.size()) == 0;
}

} // namespace

QString hash(const QString &clave)
{
    iniciarSodium();
    const QByteArray texto = clave.toUtf8();
    char resultado[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(resultado, texto.constData(), quint64(texto.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("No hay memoria para calcular el hash de la clave");
    }
    return QString::fromLatin1(resultado);
}

bool esHash(const QString &almacenado)
{
    return almacenado.startsWith(QLatin1String("$argon2id$"))
           || almacenado.startsWith(QLatin1String("$argon2i$"));
}

namespace {

Comprobacion comprobarHash(const QString &tecleada, const QString &almacenado)
{
    Comprobacion r;
    iniciarSodium();
    const QByteArray h = almacenado.toLatin1();
    const QByteArray texto = tecleada.toUtf8();
    r.valida = crypto_pwhash_str_verify(h.constData(), texto.constData(),
                                        quint64(texto.size())) == 0;
    r.reemplazar = r.valida
                   && crypto_pwhash_str_needs_rehash(h.constData(),
                                                     crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                     crypto_pwhash_MEMLIMIT_INTERACTIVE)
                          != 0;
    return r;
}

} // namespace

Comprobacion comprobar(const QString &tecleada, const QString &almacenado,
                       const QString &llave, int sumando)
{
    if (esHash(almacenado))
        return comprobarHash(tecleada, almacenado);
    Comprobacion r;
    r.valida = igualesEnTiempoConstante(tecleada, Desencriptar(almacenado, llave, sumando));
    r.reemplazar = r.valida;
    return r;
}

Comprobacion comprobarPlano(const QString &tecleada, const QString &almacenado)
{
    if (esHash(almacenado))
        return comprobarHash(tecleada, almacenado);
    Comprobacion r;
    r.valida = igualesEnTiempoConstante(tecleada, almacenado);
    r.reemplazar = r.valida;
    return r;
}

Comprobacion comprobar(const QString &tecleada, const QString &almacenado)
{
    const Ajustes &a = Ajustes::instancia();
    return comprobar(tecleada, almacenado, a.claveEncriptacion(), a.sumandoEncriptacion());
}

} // namespace claves
