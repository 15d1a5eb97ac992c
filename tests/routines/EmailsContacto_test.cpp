// The addresses a document is mailed to, by the contact flag of its kind.
#include "common/BaseDePrueba.h"
#include "routines/ModEmailsContacto.h"
#include "common/Literales.h"

namespace {

using literales::T;

class EmailsContacto : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Without this return the inserts below would still run after a base setup that was
        // skipped or failed.
        if (IsSkipped() || HasFatalFailure()) return;
        // id, account, mail, MAILPGCB, MAILOT, MAILOC
        struct Contacto {
            const char* id;
            const char* cuenta;
            const char* mail;
            const char* pgcb;
            const char* ot;
            const char* oc;
        };
        // Contacts 1 to 3 carry one flag each and contact 4 all three. Contacts 5 and 6 are
        // flagged but have an empty or Null mail, 7 has a mail but Null flags, and 8 belongs to
        // another account, so none of these may show up in the results for 000123.
        const Contacto contactos[] = {
            {"1", "000123", "cobranzas@cliente.com", "1", "0", "0"},
            {"2", "000123", "taller@cliente.com", "0", "1", "0"},
            {"3", "000123", "compras@cliente.com", "0", "0", "1"},
            {"4", "000123", "todo@cliente.com", "1", "1", "1"},
            {"5", "000123", "", "1", "1", "1"},
            {"6", "000123", nullptr, "1", "1", "1"},
            {"7", "000123", "nulos@cliente.com", "NULL", "NULL", "NULL"},
            {"8", "000999", "otra@cuenta.com", "1", "1", "1"},
            {"9", "O'NEIL", "oneil@cliente.com", "1", "0", "0"},
        };
        // The flags go in unquoted, so "NULL" reaches SQL as the keyword. Passing all the texts in
        // one arg() call replaces the markers in a single pass, so a percent sign inside a value
        // is not taken for another marker.
        for (const auto& c : contactos)
            Ejecuta(QStringLiteral("INSERT INTO MA_CONTACTOS (IDCONTACTO, CUENTAREL, EMAIL, MAILPGCB, MAILOT, MAILOC) "
                                   "VALUES (%1, %2, %3, %4, %5, %6)")
                        .arg(db->SQLValue(T(c.id)), db->SQLValue(T(c.cuenta)),
                             c.mail ? db->SQLValue(T(c.mail)) : QStringLiteral("NULL"), T(c.pgcb), T(c.ot), T(c.oc)));
        Ejecuta("INSERT INTO MA_CUENTASADIC (CODIGO, MAIL) VALUES ('000123', 'cuenta@cliente.com')");
        Ejecuta("INSERT INTO MA_CUENTASADIC (CODIGO, MAIL) VALUES ('000555', 'sola@cliente.com')");
        // The trailing semicolon checks that an account's own list comes back without an empty
        // last address.
        Ejecuta("INSERT INTO MA_CUENTASADIC (CODIGO, MAIL) VALUES ('000777', 'uno@x.com;dos@x.com;')");
    }
};

TEST_F(EmailsContacto, PorLaBanderaDeCadaTipo) {
    struct Caso {
        const char* tc;
        const char* cuenta;
        const char* direcciones;
    };
    const Caso casos[] = {
        // Receipts and payments, and any kind without a flag of its own: MAILPGCB.
        {"CB", "000123", "cobranzas@cliente.com;todo@cliente.com"},
        {"cbct", "000123", "cobranzas@cliente.com;todo@cliente.com"},
        {"OPG", "000123", "cobranzas@cliente.com;todo@cliente.com"},
        {"FC", "000123", "cobranzas@cliente.com;todo@cliente.com"},
        // Work orders and purchase orders by their own flag, whatever MAILPGCB says.
        {"OT", "000123", "taller@cliente.com;todo@cliente.com"},
        {" ot ", "000123", "taller@cliente.com;todo@cliente.com"},
        {"OC", "000123", "compras@cliente.com;todo@cliente.com"},
        // No flagged contact: the account's own mail.
        {"OT", "000555", "sola@cliente.com"},
        {"OT", "000777", "uno@x.com;dos@x.com"},
        {"FC", "000404", ""},
        {"CB", "O'NEIL", "oneil@cliente.com"},
        {"CB", "000123' OR '1'='1", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ObtieneEmailsContacto(T(c.tc), T(c.cuenta)), T(c.direcciones)) << c.tc << " " << c.cuenta;
}

}  // namespace
