// The depot of a user and of a business unit, on a real database.
#include <gtest/gtest.h>

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "routines/CorpusRutinas.h"
#include "routines/ModDepositos.h"

namespace {

// Test fixture whose helpers write single rows, so that each test can build the units, depots,
// users and settings that ObtieneDepositoUsuario and ValidaDepositoUnidadNegocio read. The
// connection db and the dialog script guion come from BaseDePrueba.
class Depositos : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure inside the base setup returns only from the base, so the state
        // is checked here before any later step relies on the connection.
        if (IsSkipped() || HasFatalFailure()) return;
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }

    // Deleting first leaves one row per key, so a loop can call this again with another value and
    // the new one replaces the old.
    void Configura(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + db->SQLValue(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', ") +
                db->SQLValue(clave) + QStringLiteral(", ") + db->SQLValue(valor) + QStringLiteral(", '')"));
    }
    // Inserts without deleting, unlike Configura and Unidad. A test that reuses a name has to
    // empty TA_USUARIOS first, or two rows would answer for the same user.
    void Usuario(const QString& nombre, const QVariant& deposito, const QVariant& unidad) {
        Ejecuta(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, GRUPO, IDDEPOSITO, UNEGOCIO) VALUES (") +
                db->SQLValue(nombre) + QStringLiteral(", 'VENTAS', ") + db->SQLValue(deposito) + QStringLiteral(", ") +
                db->SQLValue(unidad) + QStringLiteral(")"));
    }
    // Replaces the unit's row. An invalid QVariant in asociado stands for Null, which the routine
    // treats differently from an empty text. modifica is written as a bare number or the word
    // NULL, without passing through SQLValue.
    void Unidad(const QString& codigo, const QVariant& asociado, const QString& dif = QString(),
                const QString& motivo = QString(), const QVariant& modifica = QVariant()) {
        Ejecuta(QStringLiteral("DELETE FROM V_TA_UNIDADNEGOCIO WHERE CODIGO = ") + db->SQLValue(codigo));
        Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, DEPOSITOSASOCIADOS, IDDEPOSITODIF, "
                               "MOTIVOPARADIFERENCIAS, MODIFICADIFERENCIAS) VALUES (") +
                db->SQLValue(codigo) + QStringLiteral(", 'U', ") + db->SQLValue(asociado) + QStringLiteral(", ") +
                db->SQLValue(dif) + QStringLiteral(", ") + db->SQLValue(motivo) + QStringLiteral(", ") +
                (modifica.isValid() ? modifica.toString() : QStringLiteral("NULL")) + QStringLiteral(")"));
    }
    void Deposito(const QString& codigo, const QString& unidad) {
        Ejecuta(QStringLiteral("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION, UNIDADNEGOCIO) VALUES (") +
                db->SQLValue(codigo) + QStringLiteral(", 'D', ") + db->SQLValue(unidad) + QStringLiteral(")"));
    }
};

// One row of the selection table: the unit's depots in insertion order, the candidates that
// compete, and the depot that must win.
struct CasoDeposito {
    const char* nombre;
    const char* asociado;     // depot associated with the unit; nullptr: Null
    QStringList depositos;    // depots of the unit
    const char* deUsuario;
    const char* porDefecto;
    const char* centro;
    const char* esperado;
};

TEST_F(Depositos, DepositoDelUsuarioSegunSuUnidad) {
    // Order matters when the unit has no associated depot. With depots 0001, 0002, 0003, user 0002
    // and default 0001, the default is met first and wins; with user 0001 and default 0003, the
    // user's is met first and wins. The distribution centre replaces a default already met:
    // default 0001, centre 0002 and user 0003 give 0002. With no match at all the last depot is
    // taken. In the final case "b002 " matches B002, and the user's own text comes back, not the
    // depot's.
    const CasoDeposito casos[] = {
        {"la unidad con deposito asociado lo da", "0005", {"0001"}, "0002", "0001", "", "0005"},
        {"asociado vacio: el del usuario, sin buscar", "", {"0001", "0003"}, "0002", "0001", "", "0002"},
        {"sin asociado ni depositos: el del usuario", nullptr, {}, "0002", "", "", "0002"},
        {"sin nada: vacio", nullptr, {}, "", "", "", ""},
        {"el defecto visto antes del usuario lo reemplaza", nullptr, {"0001", "0002", "0003"}, "0002", "0001", "", "0001"},
        {"el usuario antes que el defecto", nullptr, {"0001", "0002", "0003"}, "0001", "0003", "", "0001"},
        {"sin coincidencias: el ultimo", nullptr, {"0001", "0002"}, "0009", "", "", "0002"},
        {"sin coincidencias, defecto visto: el defecto", nullptr, {"0001", "0002"}, "0009", "0001", "", "0001"},
        {"el usuario antes que el centro", nullptr, {"0001", "0002"}, "0001", "", "0002", "0001"},
        {"el centro no cede ante el defecto", nullptr, {"0001", "0002", "0003"}, "0003", "0001", "0002", "0002"},
        {"codigos comparados sin mayusculas", nullptr, {"a001", "B002"}, "b002 ", "", "", "b002 "},
    };
    for (const CasoDeposito& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Users and depots pile up between cases, so they are cleared here. The settings and the
        // unit need no clearing, since their helpers replace the row.
        Ejecuta(QStringLiteral("DELETE FROM TA_USUARIOS"));
        Ejecuta(QStringLiteral("DELETE FROM V_TA_DEPOSITO"));
        Configura(QStringLiteral("DepositoDefault"), QString::fromUtf8(c.porDefecto));
        Configura(QStringLiteral("DEPOSITO_CENTRODISTRIBUCION"), QString::fromUtf8(c.centro));
        // nullptr becomes a database Null and "" stays an empty text. The second case depends on
        // it: an empty association returns the user's 0002 at once, where a search through 0001
        // and 0003 would have found the default 0001.
        Unidad(QStringLiteral("   7"), c.asociado ? QVariant(QString::fromUtf8(c.asociado)) : QVariant());
        for (const QString& d : c.depositos) Deposito(d, QStringLiteral("   7"));
        Deposito(QStringLiteral("0000"), QStringLiteral("   8"));  // another unit's depot never counts
        Usuario(QStringLiteral("JPEREZ"), QString::fromUtf8(c.deUsuario), QStringLiteral("   7"));
        EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("JPEREZ")), QString::fromUtf8(c.esperado));
    }
    // None of the cases may have raised a dialog; guion keeps those shown during the whole test.
    EXPECT_EQ(guion->mostrados().size(), 0);
}

TEST_F(Depositos, ConsultasConElTextoExacto) {
    Unidad(QStringLiteral("   1"), QVariant());
    Deposito(QStringLiteral("   4"), QStringLiteral("   1"));
    Usuario(QStringLiteral("JPEREZ"), QStringLiteral("   4"), QStringLiteral("   1"));
    // Drops the statements recorded while the rows were being prepared, so that Construidas()
    // returns just those of the call under test.
    LimpiaSentencias();
    EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("JPEREZ")), QStringLiteral("   4"));
    const QStringList hechas = Construidas();
    // The lists are compared by whole strings, so the user name, unit and depot used above have to
    // stay the ones written in the corpus texts.
    EXPECT_TRUE(hechas.contains(corpus_rutinas::Sentencia(QStringLiteral("ObtieneDepositoUsuario / DatosTabla"))));
    EXPECT_TRUE(hechas.contains(corpus_rutinas::Sentencia(QStringLiteral("ObtieneDepositoUsuario (unit with"))));
    // The real table is read: the marker is gone by the time the text is sent.
    EXPECT_TRUE(hechas.contains(
        corpus_rutinas::Sentencia(QStringLiteral("ObtieneDepositoUsuario (depots")).remove(QStringLiteral("@admin_"))))
        << hechas.join(u'\n').toStdString();

    LimpiaSentencias();
    EXPECT_TRUE(ValidaDepositoUnidadNegocio(QStringLiteral("   1"), QStringLiteral("3")) == false);
    // value(0) gives an empty string if nothing was built, so the check fails cleanly instead of
    // reading past the list. Depot 3 was never inserted, hence the false above.
    EXPECT_EQ(Construidas().value(0), corpus_rutinas::Sentencia(QStringLiteral("ValidaDepositoUnidadNegocio")));
}

TEST_F(Depositos, UnidadDeLaConfiguracionCuandoElUsuarioNoTiene) {
    // The setting may hold the unit unfitted: it still finds the unit's depots.
    Configura(QStringLiteral("UNEGOCIO"), QStringLiteral("2"));
    // The user's unit is blank, so the setting "2" is used and must reach the unit stored as "
    // 2". Its only depot, "   6", wins as the last one, because the user's "   1" is not among the
    // unit's depots.
    Unidad(QStringLiteral("   2"), QVariant());
    Deposito(QStringLiteral("   6"), QStringLiteral("   2"));
    Usuario(QStringLiteral("O'HARA"), QStringLiteral("   1"), QStringLiteral("    "));
    EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("O'HARA")), QStringLiteral("   6"));
    // The name is compared as text: another user's row is not taken.
    EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("O' OR '1'='1")), QStringLiteral("   6"));
    // With depots present both names give "   6", which can't tell them apart. Once the depots are
    // gone the result falls back to the user's row: O'HARA gets "   1", and the name without a row
    // gets an empty text.
    Ejecuta(QStringLiteral("DELETE FROM V_TA_DEPOSITO"));
    EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("O'HARA")), QStringLiteral("   1"));
    EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("O' OR '1'='1")), QString());
    EXPECT_EQ(guion->mostrados().size(), 0);
}

TEST_F(Depositos, DepositoDeDiferenciasYSusDatos) {
    struct Caso {
        QVariant modifica;
        bool bloqueado;
    };
    // MODIFICADIFERENCIAS decides the lock: 1 unlocks, while 0 and Null both lock.
    const Caso casos[] = {{QVariant(), true}, {1, false}, {0, true}};
    for (const Caso& c : casos) {
        Ejecuta(QStringLiteral("DELETE FROM TA_USUARIOS"));
        Unidad(QStringLiteral("   3"), QStringLiteral("0010"), QStringLiteral("0020"), QStringLiteral("  15"), c.modifica);
        Usuario(QStringLiteral("JPEREZ"), QStringLiteral("0001"), QStringLiteral("   3"));
        QString motivo = QStringLiteral("sin tocar");
        // Starts at the opposite of the expected value, so the check passes only if the call
        // really writes the output.
        bool bloqueado = !c.bloqueado;
        EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("JPEREZ"), true, &motivo, &bloqueado), QStringLiteral("0020"));
        EXPECT_EQ(motivo, QStringLiteral("  15"));
        EXPECT_EQ(bloqueado, c.bloqueado) << c.modifica.toString().toStdString();
        // Without the differences argument the same user and unit give the associated depot 0010,
        // not 0020.
        EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("JPEREZ")), QStringLiteral("0010"));
    }
    // Without an associated depot the outputs keep the caller's values.
    Unidad(QStringLiteral("   3"), QVariant());
    // JPEREZ still has depot 0001 from the last pass of the loop, and this test adds no depots to
    // the unit, so the user's own is returned. Both variables start with values the call would
    // visibly change if it wrote to them.
    QString motivo = QStringLiteral("sin tocar");
    bool bloqueado = false;
    EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("JPEREZ"), false, &motivo, &bloqueado), QStringLiteral("0001"));
    EXPECT_EQ(motivo, QStringLiteral("sin tocar"));
    EXPECT_FALSE(bloqueado);
}

TEST_F(Depositos, DepositoValidoParaUnaUnidad) {
    Deposito(QStringLiteral("   1"), QStringLiteral("   1"));
    Deposito(QStringLiteral("   3"), QString());
    Deposito(QStringLiteral("   4"), QStringLiteral("    "));
    Deposito(QStringLiteral("A'B"), QStringLiteral("   2"));
    struct Caso {
        const char* unidad;
        const char* deposito;
        bool esperado;
    };
    // A depot is valid for its own unit, and one whose unit is Null or blank is valid for any:
    // unit 2 accepts depot 3, and unit 9 accepts depot 4. Depot 1 belongs to unit 1, so unit 2 is
    // refused. Padding doesn't matter on either side, as "1" finds "   1". A depot that isn't
    // registered is refused.
    const Caso casos[] = {
        {"   1", "1", true},     {"1", "   1", true},  {"   2", "   1", false}, {"   2", "3", true},
        {"   9", "   4", true},  {"   2", "A'B", true}, {"   1", "A'B", false}, {"   1", "   9", false},
        {"   1", "' OR 1=1 --", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidaDepositoUnidadNegocio(QString::fromUtf8(c.unidad), QString::fromUtf8(c.deposito)), c.esperado)
            << c.unidad << " / " << c.deposito;
}

}  // namespace

namespace {

class DepositosDemo : public BaseDePrueba {
protected:
    void SetUp() override {
        // Has to be set before the base setup runs, since that is the only step here that can
        // bring in the demonstration company.
        conDemo = true;
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
};

// Nothing is inserted here: the expected values rest on the demonstration data, so a change to its
// users, units or depots has to be matched in these lines.
TEST_F(DepositosDemo, LaEmpresaDeDemostracionTraeSusDepositos) {
    EXPECT_EQ(ObtieneDepositoUsuario(QStringLiteral("VENDEDOR1")), QStringLiteral("   1"));
    EXPECT_TRUE(ValidaDepositoUnidadNegocio(QStringLiteral("   2"), QStringLiteral("3")));
    EXPECT_TRUE(ValidaDepositoUnidadNegocio(QStringLiteral("   2"), QStringLiteral("2")));
    EXPECT_FALSE(ValidaDepositoUnidadNegocio(QStringLiteral("   2"), QStringLiteral("1")));
}

}  // namespace
