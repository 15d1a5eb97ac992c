#include "access/ClaveUsuario.h"

#include <openssl/evp.h>

#include <QRandomGenerator>
#include <QStringList>

namespace {
constexpr int kIteraciones = 120000;
const QString kPrefijo = QStringLiteral("pbkdf2-sha256");

// OpenSSL's PBKDF2: the same digest as Qt's, at a few times its speed (the login pays it once).
QByteArray Deriva(const QString& clave, const QByteArray& sal, int iteraciones) {
    const QByteArray texto = clave.toCaseFolded().toUtf8();
    QByteArray r(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(texto.constData(), static_cast<int>(texto.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          static_cast<int>(sal.size()), iteraciones, EVP_sha256(), static_cast<int>(r.size()),
                          reinterpret_cast<unsigned char*>(r.data())) != 1)
        return {};
    return r;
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

QString ClaveRolDeUsuario(const QString& clave) { return clave.toCaseFolded(); }
