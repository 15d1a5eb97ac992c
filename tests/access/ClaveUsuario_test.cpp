// The stored form of a desk user's password: digests stored by earlier versions (the demo's,
// made through Qt's own PBKDF2) verify unchanged, and a digest made today is the one Qt's road
// gives for the same salt and rounds, so either reads the other's.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>

#include "access/ClaveUsuario.h"

namespace {

TEST(ClaveUsuario, LosDigestosGuardadosSeVerificanIgual) {
    struct Caso {
        const char* almacenada;
        const char* clave;
        bool coincide;
    } casos[] = {
        {"pbkdf2-sha256$120000$WmVscXVvckRlbW9TYWwwMQ==$UvC9C8cDJL2el2nOHFcQG0q3b7muZUBIoJzEXH8Ox5I=", "demo", true},
        {"pbkdf2-sha256$120000$WmVscXVvckRlbW9TYWwwMQ==$UvC9C8cDJL2el2nOHFcQG0q3b7muZUBIoJzEXH8Ox5I=", "DeMo", true},
        {"pbkdf2-sha256$120000$WmVscXVvckRlbW9TYWwwMQ==$UvC9C8cDJL2el2nOHFcQG0q3b7muZUBIoJzEXH8Ox5I=", "demo ", false},
        {"pbkdf2-sha256$120000$WmVscXVvckRlbW9TYWwwMg==$tTfdOcbbefxYm5F2guD8qhUeplNVQfoExazY0byBec4=", "vendedor", true},
        {"pbkdf2-sha256$120000$WmVscXVvckRlbW9TYWwwMg==$tTfdOcbbefxYm5F2guD8qhUeplNVQfoExazY0byBec4=", "demo", false},
        {"pbkdf2-sha256$120000$WmVscXVvckRlbW9TYWwwMw==$8fTpwnDwfvYpWSh6Lj8DzBcIqhuRu3RyOFk0y6fG03U=", "SUPERVISOR", true},
        // Another salt or round count is another digest.
        {"pbkdf2-sha256$120001$WmVscXVvckRlbW9TYWwwMw==$8fTpwnDwfvYpWSh6Lj8DzBcIqhuRu3RyOFk0y6fG03U=", "supervisor", false},
        {"pbkdf2-sha256$120000$WmVscXVvckRlbW9TYWwwMQ==$8fTpwnDwfvYpWSh6Lj8DzBcIqhuRu3RyOFk0y6fG03U=", "supervisor", false},
        {"pbkdf2-sha1$120000$WmVscXVvckRlbW9TYWwwMQ==$UvC9C8cDJL2el2nOHFcQG0q3b7muZUBIoJzEXH8Ox5I=", "demo", false},
        {"pbkdf2-sha256$0$WmVscXVvckRlbW9TYWwwMQ==$UvC9C8cDJL2el2nOHFcQG0q3b7muZUBIoJzEXH8Ox5I=", "demo", false},
        {"pbkdf2-sha256$120000$WmVscXVvckRlbW9TYWwwMQ==$", "demo", false},
        // The published PBKDF2-HMAC-SHA-256 vector (P "passwd", S "salt", one round), its first block.
        {"pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=", "passwd", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ClaveUsuarioCoincide(QString::fromLatin1(c.almacenada), QString::fromUtf8(c.clave)), c.coincide)
            << c.almacenada << " / " << c.clave;
}

TEST(ClaveUsuario, ElDigestoDeHoyEsElDeQt) {
    // A key longer than the hash's block is hashed first.
    for (const char* clave : {"demo", "Ñandú 9", "", "ñññññññññññññññññññññññññññññññññññññññññ una clave más larga que un bloque"}) {
        const QString almacenada = CifraClaveUsuario(QString::fromUtf8(clave));
        const QStringList partes = almacenada.split(QLatin1Char('$'));
        ASSERT_EQ(partes.size(), 4) << almacenada.toStdString();
        EXPECT_EQ(partes[0], "pbkdf2-sha256");
        EXPECT_EQ(partes[1], "120000");
        const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
        EXPECT_EQ(sal.size(), 16);
        const QByteArray deQt = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                   QString::fromUtf8(clave).toCaseFolded().toUtf8(), sal, 120000, 32);
        EXPECT_EQ(partes[3].toLatin1(), deQt.toBase64()) << clave;
        EXPECT_TRUE(ClaveUsuarioCoincide(almacenada, QString::fromUtf8(clave).toUpper())) << clave;
    }
}

}  // namespace
