#pragma once

#include <QString>

namespace crypto {

// Salted, deliberately slow password hashes (Argon2id through libsodium). The hash text carries its own
// salt and parameters, so it is all that is stored.
class PasswordHash {
public:
    static QString hash(const QString& password); // empty on failure (out of memory)
    static bool verify(const QString& password, const QString& storedHash);
    static bool looksLikeHash(const QString& text);
};

} // namespace crypto
