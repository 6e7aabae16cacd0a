#pragma once

#include <QByteArray>
#include <QString>

namespace components {

// Passwords are kept only as salted PBKDF2-HMAC-SHA256 hashes, written
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" so that a stored hash carries what is
// needed to check it and the iteration count can be raised later without breaking old hashes.

inline constexpr int kPasswordIterations = 600000;
inline constexpr int kPasswordSaltBytes = 16;
inline constexpr int kPasswordHashBytes = 32;

// PBKDF2 (RFC 8018) with HMAC-SHA256: `length` bytes derived from password and salt.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// The stored form of password (its UTF-8 bytes) with a fresh random salt from the system's
// random source. Tests may pass a lower iteration count; the program uses the default.
QString hashPassword(const QString& password, int iterations = kPasswordIterations);

// True when password is the one `stored` was made from. A malformed stored text (one whose
// iteration count is out of reason, or whose hash is not of the full length) never verifies. The comparison takes the same time wherever
// the first difference is.
bool verifyPassword(const QString& password, const QString& stored);

// True when `stored` is a well-formed hash made with fewer rounds than the program now uses: the
// next good login replaces it.
bool needsRehash(const QString& stored);

// Equality of two byte strings in time that depends only on their lengths.
bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

}  // namespace components
