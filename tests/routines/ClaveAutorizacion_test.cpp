// The supervisor's authorisation key derived from the PIN shown and the constant; no key at all
// while the company has no constant.
#include <gtest/gtest.h>

#include "common/BaseDePrueba.h"
#include "routines/ModClaveAutorizacion.h"

namespace {

class ClaveAutorizacion : public BaseDePrueba {
protected:
    void Constante(const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CONSTANTEAUTORIZACION'"));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', "
                               "'CONSTANTEAUTORIZACION', ") +
                db->SQLValue(valor) + QStringLiteral(", '')"));
    }
};

TEST_F(ClaveAutorizacion, ClaveSegunElPinYLaConstante) {
    struct Caso {
        const char* constante;  // nullptr: setting missing
        const char* grupo1;
        const char* grupo2;
        const char* clave;  // "": no key
    };
    const Caso casos[] = {
        // No constant of the program's own stands in for the company's.
        {nullptr, "1234", "5678", ""},
        {"   ", "1234", "5678", ""},
        {"4817", "5678", "1234", "3623-1261"},
        {"0000", "1234", "5678", "5678-1234"},
        {"0000", "12a4", "5 78", "5078-1204"},
        {"0000", "12", "", "0000-1200"},
        {"9999", "", "", "9999-9999"},
        {"9999", "123456", "9", "0999-8765"},
        // A constant with a letter or too short counts its missing digits as 0.
        {"5x", "5555", "0000", "5000-0555"},
    };
    for (const Caso& c : casos) {
        if (c.constante)
            Constante(QString::fromUtf8(c.constante));
        else
            Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CONSTANTEAUTORIZACION'"));
        const QString clave = CalculaClaveAutorizacion(QString::fromUtf8(c.grupo1), QString::fromUtf8(c.grupo2));
        // A clerk's login never reads the constant (the server weighs the key): no key on that desk.
        const QString esperada = ComoCajero() ? QString() : QString::fromUtf8(c.clave);
        EXPECT_EQ(clave, esperada) << c.grupo1 << " " << c.grupo2;
        EXPECT_EQ(clave.size(), esperada.isEmpty() ? 0 : 9);
        // The same arithmetic with the constant given, as a supervisor's means computes it.
        const QString calculada = CalculaClaveAutorizacion(QString::fromUtf8(c.grupo1), QString::fromUtf8(c.grupo2),
                                                           c.constante ? QString::fromUtf8(c.constante) : QString());
        EXPECT_EQ(calculada, QString::fromUtf8(c.clave)) << c.grupo1 << " " << c.grupo2;
        EXPECT_EQ(calculada.size(), *c.clave ? 9 : 0);
    }
}

}  // namespace
