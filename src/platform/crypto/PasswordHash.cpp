/*
 * Wraps libsodium's Argon2 string hashing. hash produces a self-describing text with the
 * interactive limits, verify checks a password against such a text, and both first make sure
 * libsodium is initialised.
 */
#include "PasswordHash.h"

#include <sodium.h>

namespace crypto {

static bool ready()
{
    // As a function-local static, sodium_init runs once, on first use, and later calls reuse its
    // result.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

QString PasswordHash::hash(const QString& password)
{
    if (!ready())
        return {};
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& password, const QString& storedHash)
{
    if (!ready() || !looksLikeHash(storedHash))
        return false;
    const QByteArray pw = password.toUtf8();
    const QByteArray h = storedHash.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

bool PasswordHash::looksLikeHash(const QString& text)
{
    return text.startsWith(QLatin1String("$argon2"));
}

} // namespace crypto
