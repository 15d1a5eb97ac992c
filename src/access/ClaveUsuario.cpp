#include "access/ClaveUsuario.h"

// SHA-256's own context: the digest's two pad states are kept and copied, which the library's
// PBKDF2 and its EVP contexts do not offer at this speed.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>

#include <QRandomGenerator>
#include <QStringList>

namespace {
constexpr int kIteraciones = 120000;
const QString kPrefijo = QStringLiteral("pbkdf2-sha256");

// PBKDF2 with HMAC-SHA-256, one block of 32 bytes (the stored form's): the same digest as Qt's
// and as OpenSSL's PKCS5_PBKDF2_HMAC. The HMAC's inner and outer pad states are hashed once and
// copied at each round, so a round costs the two compressions it needs (the login pays 120,000).
QByteArray Deriva(const QString& clave, const QByteArray& sal, int iteraciones) {
    QByteArray llave = clave.toCaseFolded().toUtf8();
    unsigned char bloque[SHA256_CBLOCK] = {};
    if (llave.size() > SHA256_CBLOCK)
        SHA256(reinterpret_cast<const unsigned char*>(llave.constData()), size_t(llave.size()), bloque);
    else
        std::memcpy(bloque, llave.constData(), size_t(llave.size()));
    SHA256_CTX interno, externo;
    unsigned char pad[SHA256_CBLOCK];
    for (int i = 0; i < SHA256_CBLOCK; ++i) pad[i] = bloque[i] ^ 0x36;
    SHA256_Init(&interno);
    SHA256_Update(&interno, pad, sizeof pad);
    for (int i = 0; i < SHA256_CBLOCK; ++i) pad[i] = bloque[i] ^ 0x5c;
    SHA256_Init(&externo);
    SHA256_Update(&externo, pad, sizeof pad);

    auto hmac = [&](const unsigned char* a, size_t na, const unsigned char* b, size_t nb, unsigned char* salida) {
        SHA256_CTX c = interno;
        SHA256_Update(&c, a, na);
        if (nb) SHA256_Update(&c, b, nb);
        unsigned char dentro[SHA256_DIGEST_LENGTH];
        SHA256_Final(dentro, &c);
        c = externo;
        SHA256_Update(&c, dentro, sizeof dentro);
        SHA256_Final(salida, &c);
    };
    // U1 = HMAC(salt || INT(1)), Ui = HMAC(Ui-1); the block is their XOR.
    const unsigned char uno[4] = {0, 0, 0, 1};
    unsigned char u[SHA256_DIGEST_LENGTH], t[SHA256_DIGEST_LENGTH];
    hmac(reinterpret_cast<const unsigned char*>(sal.constData()), size_t(sal.size()), uno, sizeof uno, u);
    std::memcpy(t, u, sizeof t);
    for (int i = 1; i < iteraciones; ++i) {
        hmac(u, sizeof u, nullptr, 0, u);
        for (size_t j = 0; j < sizeof t; ++j) t[j] ^= u[j];
    }
    OPENSSL_cleanse(bloque, sizeof bloque);
    OPENSSL_cleanse(pad, sizeof pad);
    OPENSSL_cleanse(&interno, sizeof interno);
    OPENSSL_cleanse(&externo, sizeof externo);
    llave.fill('\0');
    return QByteArray(reinterpret_cast<const char*>(t), sizeof t);
}
}  // namespace

QString CifraClaveUsuario(const QString& clave) {
    QByteArray sal(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    return kPrefijo + QLatin1Char('$') + QString::number(kIteraciones) + QLatin1Char('$') +
           QString::fromLatin1(sal.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(Deriva(clave, sal, kIteraciones).toBase64());
}

bool ClaveUsuarioCoincide(const QString& almacenada, const QString& clave) {
    const QStringList partes = almacenada.trimmed().split(QLatin1Char('$'));
    if (partes.size() != 4 || partes[0] != kPrefijo) return false;  // no other stored form is accepted
    bool ok = false;
    const int iteraciones = partes[1].toInt(&ok);
    if (!ok || iteraciones < 1) return false;
    const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
    const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
    const QByteArray calculado = Deriva(clave, sal, iteraciones);
    // Compared in constant time.
    if (esperado.size() != calculado.size() || esperado.isEmpty()) return false;
    unsigned char dif = 0;
    for (int i = 0; i < esperado.size(); ++i) dif |= static_cast<unsigned char>(esperado[i] ^ calculado[i]);
    return dif == 0;
}

QString RolDeUsuario(const QString& base, const QString& usuario) {
    return base.trimmed() + QLatin1Char('.') + usuario.trimmed().toUpper();
}

QString UsuarioDeRol(const QString& base, const QString& rol) {
    const QString prefijo = base.trimmed() + QLatin1Char('.');
    return rol.startsWith(prefijo) && rol.size() > prefijo.size() ? rol.mid(prefijo.size()) : QString();
}

QString ClaveRolDeUsuario(const QString& clave) { return clave.toCaseFolded(); }
