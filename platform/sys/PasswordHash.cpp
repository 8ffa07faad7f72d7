#include "PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace {

void initialiseSodium()
{
    // sodium_init is safe to call from several threads and more than once.
    if (sodium_init() < 0)
        throw std::runtime_error("The password library cannot be initialised.");
}

} // namespace

QString hashPassword(const QString& password)
{
    initialiseSodium();
    QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                                     crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(utf8.data(), static_cast<size_t>(utf8.size()));
    if (rc != 0)
        throw std::runtime_error("Not enough memory to hash the password.");
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& hash, const QString& typed)
{
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    initialiseSodium();
    const QByteArray stored = hash.toLatin1();
    QByteArray utf8 = typed.toUtf8();
    const bool ok = crypto_pwhash_str_verify(stored.constData(), utf8.constData(),
                                             static_cast<unsigned long long>(utf8.size())) == 0;
    sodium_memzero(utf8.data(), static_cast<size_t>(utf8.size()));
    return ok;
}

bool passwordNeedsRehash(const QString& hash)
{
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    initialiseSodium();
    const QByteArray stored = hash.toLatin1();
    // -1 is a hash of another kind; verification has already refused it.
    return crypto_pwhash_str_needs_rehash(stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 1;
}
