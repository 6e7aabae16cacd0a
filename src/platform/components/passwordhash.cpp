#include "platform/components/passwordhash.h"

#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

#include <optional>
#include <stdexcept>

namespace components {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// A stored count above this is taken as damage, not as a hash to spend minutes on.
constexpr int kMaxIterations = 10000000;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator* source = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        bytes[i] = char(source->bounded(256));
    return bytes;
}

}  // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    // OpenSSL keys the HMAC once and reuses its state for every round.
    QByteArray derived(length, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), length, reinterpret_cast<unsigned char*>(derived.data()))
        != 1)
        throw std::runtime_error("PBKDF2 failed");
    return derived;
}

QString hashPassword(const QString& password, int iterations)
{
    iterations = qMax(1, iterations);
    const QByteArray salt = randomBytes(kPasswordSaltBytes);
    const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, iterations, kPasswordHashBytes);
    return QStringList{kScheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(hash.toBase64())}
        .join(QLatin1Char('$'));
}

namespace {

struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// A hash cut short would let every password through that matches its first bytes: only the full
// length verifies.
std::optional<StoredHash> parseStored(const QString& stored)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return std::nullopt;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return std::nullopt;
    const auto salt = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kPasswordHashBytes)
        return std::nullopt;
    return StoredHash{iterations, salt.decoded, hash.decoded};
}

}  // namespace

bool verifyPassword(const QString& password, const QString& stored)
{
    const auto parsed = parseStored(stored);
    if (!parsed)
        return false;
    const QByteArray candidate = pbkdf2Sha256(password.toUtf8(), parsed->salt, parsed->iterations, kPasswordHashBytes);
    return constantTimeEquals(candidate, parsed->hash);
}

bool needsRehash(const QString& stored)
{
    const auto parsed = parseStored(stored);
    return parsed && parsed->iterations < kPasswordIterations;
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace components
