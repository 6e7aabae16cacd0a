/*
 * Turns passwords into salted PBKDF2-HMAC-SHA256 strings and checks passwords against them.
 * hashPassword draws a fresh salt, derives the hash and joins scheme, iteration count, salt and
 * hash with "$". verifyPassword takes such a string apart, derives again with the stored salt and
 * count, and compares the two hashes in constantTimeEquals. Because the count travels with each
 * hash, older strings still verify after kPasswordIterations is raised, and needsRehash picks them
 * out. No state is kept between calls.
 */
#include "platform/components/passwordhash.h"

#include <QRandomGenerator>
#include <QStringList>

// The round-by-round digest interface is the one that lets a keyed state be copied as plain data.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>
#include <optional>
#include <stdexcept>

namespace components {

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// A stored count above this is taken as damage, not as a hash to spend minutes on.
constexpr int kMaxIterations = 10000000;

QByteArray randomBytes(int count)
{
    // The bytes start uninitialized, so the loop must fill every one; bounded(256) gives 0 to 255
    // from the operating system's generator.
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator* source = QRandomGenerator::system();
    for (int i = 0; i < count; ++i)
        bytes[i] = char(source->bounded(256));
    return bytes;
}

}  // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length)
{
    if (iterations < 1 || length < 1)
        throw std::runtime_error("PBKDF2 failed");
    // The HMAC's keyed inner and outer states are made once; each round starts from a plain copy of
    // them. The general digest interface copies a keyed state through its provider on every round,
    // three quarters of the login's wait.
    unsigned char key[SHA256_CBLOCK] = {};
    // HMAC wants a key of exactly one 64-byte block: a 70-byte password is replaced by its 32-byte
    // digest, a 10-byte one is copied, and the zeros already in key fill the rest.
    if (password.size() > SHA256_CBLOCK)
        SHA256(reinterpret_cast<const unsigned char*>(password.constData()), size_t(password.size()), key);
    else
        std::memcpy(key, password.constData(), size_t(password.size()));
    unsigned char pad[SHA256_CBLOCK];
    SHA256_CTX inner, outer, round;
    for (int i = 0; i < SHA256_CBLOCK; ++i)
        pad[i] = key[i] ^ 0x36;
    SHA256_Init(&inner);
    SHA256_Update(&inner, pad, sizeof pad);
    for (int i = 0; i < SHA256_CBLOCK; ++i)
        pad[i] = key[i] ^ 0x5c;
    SHA256_Init(&outer);
    SHA256_Update(&outer, pad, sizeof pad);
    // Finishes an HMAC in place: u goes in as the inner digest and comes out as the result. It
    // overwrites round, so the inner digest must be finished first.
    const auto outerOf = [&](unsigned char* u) {
        round = outer;
        SHA256_Update(&round, u, SHA256_DIGEST_LENGTH);
        SHA256_Final(u, &round);
    };

    QByteArray derived(length, Qt::Uninitialized);
    unsigned char u[SHA256_DIGEST_LENGTH];
    unsigned char sum[SHA256_DIGEST_LENGTH];
    // Each block yields 32 bytes, numbered from 1 as PBKDF2 requires. A length of 40 takes all of
    // block 1 and the first 8 bytes of block 2.
    for (quint32 block = 1, done = 0; done < quint32(length); ++block) {
        // The block number is hashed most significant byte first, so block 1 is 0, 0, 0, 1;
        // another order would invalidate stored hashes.
        const unsigned char index[4] = {static_cast<unsigned char>(block >> 24),
                                        static_cast<unsigned char>(block >> 16), static_cast<unsigned char>(block >> 8),
                                        static_cast<unsigned char>(block)};
        round = inner;
        SHA256_Update(&round, salt.constData(), size_t(salt.size()));
        SHA256_Update(&round, index, sizeof index);
        SHA256_Final(u, &round);
        outerOf(u);
        std::memcpy(sum, u, sizeof sum);
        // The first round was done above with salt and index, so a count of 1 skips this loop.
        // Later rounds hash the previous u, and sum gathers the XOR of them all.
        for (int i = 1; i < iterations; ++i) {
            round = inner;
            SHA256_Update(&round, u, sizeof u);
            SHA256_Final(u, &round);
            outerOf(u);
            for (size_t k = 0; k < sizeof sum; ++k)
                sum[k] ^= u[k];
        }
        const quint32 n = qMin<quint32>(sizeof sum, quint32(length) - done);
        std::memcpy(derived.data() + done, sum, n);
        done += n;
    }
    // OPENSSL_cleanse is used because the compiler may drop a plain memset on buffers that are not
    // read again.
    OPENSSL_cleanse(key, sizeof key);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(u, sizeof u);
    OPENSSL_cleanse(sum, sizeof sum);
    OPENSSL_cleanse(&inner, sizeof inner);
    OPENSSL_cleanse(&outer, sizeof outer);
    OPENSSL_cleanse(&round, sizeof round);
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
    // Base64 never contains "$", so a well-formed string splits into exactly four parts.
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return std::nullopt;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return std::nullopt;
    // Without the abort option, Qt skips invalid characters and would decode a damaged field to
    // other bytes.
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

// False also for a string that does not parse, so false alone does not mean the hash is usable.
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
    // Differences are gathered without leaving early, so the time taken does not show where the
    // first unequal byte lies.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace components
