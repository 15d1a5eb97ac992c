// Payment-means accounts of a user and the perception-agent tests, on a real database.
#include <gtest/gtest.h>

#include <QDialog>
#include "lookup/Lib_FrmCons3.h"

#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "lookup/Lib_ClsCons3.h"
#include "routines/CorpusRutinas.h"
#include "routines/ModAgentesRetencion.h"
#include "routines/ModMediosDePago.h"

namespace {

// The lookup list window answered by the script: it notes the descriptions shown, in order,
// and chooses the row of the given description (none: the window is closed).
dlg::Guion::AccionModal EligeDescripcion(const QString& elegir, QStringList* mostrados) {
    // The lambda runs later, when the window opens. It copies the wanted text but keeps only a
    // pointer to the list, so that list must outlive the modal call.
    return [elegir, mostrados](QDialog& d) {
        auto* v = qobject_cast<Lib_FrmCons3*>(&d);
        if (!v) return static_cast<int>(QDialog::Rejected);
        // The model's column is one below the window's index. If the result is negative the loop
        // never runs, nothing is chosen and the window is rejected.
        const int columna = v->IndiceColumna(QStringLiteral("Descripcion")) - 1;
        int elegida = -1;
        for (int r = 0; columna >= 0 && r < v->Modelo()->rowCount(); ++r) {
            *mostrados << v->Modelo()->Texto(r, columna);
            // The first match wins when descriptions repeat, as BANCO does, but the loop goes on
            // so that every row is noted. An empty wanted text matches nothing.
            if (!elegir.isEmpty() && elegida < 0 && v->Modelo()->Texto(r, columna) == elegir) elegida = r;
        }
        if (elegida < 0) {
            d.reject();
            return static_cast<int>(QDialog::Rejected);
        }
        // The row must be current before the click, because the accept button is pressed with no
        // other hint of the choice.
        v->ListView1->setCurrentIndex(v->Modelo()->index(elegida, 0));
        v->CmdAceptar->click();
        return d.result();
    };
}

// Loads accounts with different payment kinds and limits some users to certain accounts. JPEREZ
// gets no rows here, so that user stands for the unlimited case, while MGOMEZ and O'NEIL stand for
// the limited one.
class MediosDePago : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // Returning from the base SetUp does not stop this one, so a skip or fatal failure there
        // must be checked before any insert.
        if (IsSkipped() || HasFatalFailure()) return;
        // Each row holds account, short code, description and payment kind. CHEQUES has an empty
        // kind and PROVEEDOR a Null one (nullptr), two separate ways of not being a payment means.
        // The two BANCO rows share a description, so only their short codes can order them.
        const char* cuentas[][4] = {
            {"1110001", "EF", "CAJA", "EF"},         {"1110002", "TJ", "TARJETA VISA", "TJ"},
            {"1110003", "CH", "CHEQUES", ""},        {"2110001", "PR", "PROVEEDOR", nullptr},
            {"1110004", "Q'1", "APOSTROFE", "EF"},   {"1110005", "DB", "BANCO", "DB"},
            {"1110006", "AA", "BANCO", "DB"},
        };
        for (const auto& c : cuentas)
            Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, CODIGOOPCIONAL, DESCRIPCION, MEDIODEPAGO) VALUES (") +
                    db->SQLValue(c[0]) + QStringLiteral(", ") + db->SQLValue(c[1]) + QStringLiteral(", ") +
                    db->SQLValue(c[2]) + QStringLiteral(", ") +
                    (c[3] ? db->SQLValue(QString::fromUtf8(c[3])) : QStringLiteral("NULL")) + QStringLiteral(")"));
        // Account 9999999 has no row in MA_CUENTAS: a permission alone must not put an entry in
        // the list.
        const char* permitidas[][2] = {{"MGOMEZ", "1110001"}, {"MGOMEZ", "1110003"}, {"O'NEIL", "1110002"},
                                       {"MGOMEZ", "9999999"}};
        for (const auto& p : permitidas)
            Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES (") + db->SQLValue(p[0]) +
                    QStringLiteral(", ") + db->SQLValue(p[1]) + QStringLiteral(")"));
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }
};

// The argument goes in as a short code and comes out as an account, whatever the answer. For
// MGOMEZ, "TJ" is refused yet becomes "1110002", because the account exists but is not among the
// user's rows. A code with no payment-means account comes out empty, which tells the two refusals
// apart.
TEST_F(MediosDePago, MedioHabilitadoSegunElUsuario) {
    struct Caso {
        const char* usuario;
        const char* codigo;
        bool habilitado;
        const char* cuenta;  // the code afterwards
    };
    const Caso casos[] = {
        // No rows: no limit, but only codes of payment-means accounts.
        {"JPEREZ", "EF", true, "1110001"},
        {"JPEREZ", " ef ", true, "1110001"},
        {"JPEREZ", "Q'1", true, "1110004"},
        {"JPEREZ", "ZZ", false, ""},
        {"JPEREZ", "PR", false, ""},
        {"JPEREZ", "CH", false, ""},
        {"JPEREZ", "   ", false, ""},
        {"JPEREZ", "' OR '1'='1", false, ""},
        // Rows: only the accounts listed.
        {"MGOMEZ", "EF", true, "1110001"},
        {"MGOMEZ", "TJ", false, "1110002"},
        {"MGOMEZ", "ZZ", false, ""},
        {"O'NEIL", "TJ", true, "1110002"},
        {"O'NEIL", "EF", false, "1110001"},
    };
    for (const Caso& c : casos) {
        // The user is not an argument: the function takes it from this global, so it must be set
        // before each call.
        gUsuarioLogeado = QString::fromUtf8(c.usuario);
        QString codigo = QString::fromUtf8(c.codigo);
        EXPECT_EQ(MedioDePagoHabilitado(codigo), c.habilitado) << c.usuario << " " << c.codigo;
        EXPECT_EQ(codigo, QString::fromUtf8(c.cuenta)) << c.usuario << " " << c.codigo;
    }
    EXPECT_EQ(guion->mostrados().size(), 0);
}

// Follows the longest path, which takes three queries: find the account, look for the user's
// permission on it, then ask whether the user has any rows at all. The last one separates a user
// without limits from one whose rows name other accounts.
TEST_F(MediosDePago, ConsultasDelMedioHabilitadoConElTextoExacto) {
    // A row for another account makes the permission query find nothing for "EF" while the any-row
    // query finds something, hence the refusal.
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('JPEREZ', '1110002')"));
    gUsuarioLogeado = QStringLiteral("JPEREZ");
    LimpiaSentencias();
    QString codigo = QStringLiteral("EF");
    EXPECT_FALSE(MedioDePagoHabilitado(codigo));
    const QStringList hechas = Construidas();
    // Stops here on a different count, since the lines below index entries 0 to 2 directly.
    ASSERT_EQ(hechas.size(), 3) << hechas.join(u'\n').toStdString();
    // The account of the code must be a payment means.
    EXPECT_EQ(hechas[0], corpus_rutinas::Sentencia(QStringLiteral("MedioDePagoHabilitado / DatosTabla")) +
                             QStringLiteral(" AND (MedioDePago IS NOT NULL AND MedioDePago <> '')"));
    EXPECT_EQ(hechas[1], corpus_rutinas::Sentencia(QStringLiteral("MedioDePagoHabilitado (allowed")));
    EXPECT_EQ(hechas[2], corpus_rutinas::Sentencia(QStringLiteral("MedioDePagoHabilitado (any row")));
}

// Covers both sources of the list. A user without rows sees the accounts with a payment kind; a
// user with rows sees the accounts named there, so CHEQUES appears for MGOMEZ in spite of its
// empty kind. The result is the short code of the chosen row, or empty when the window is closed.
TEST_F(MediosDePago, ListaDeMediosDelUsuario) {
    struct Caso {
        const char* usuario;
        const char* elegir;
        QStringList mostrados;
        const char* devuelto;
    };
    const Caso casos[] = {
        // Every payment means, neither Null nor empty, by description and short code.
        {"JPEREZ", "TARJETA VISA", {"APOSTROFE", "BANCO", "BANCO", "CAJA", "TARJETA VISA"}, "TJ"},
        {"JPEREZ", "", {"APOSTROFE", "BANCO", "BANCO", "CAJA", "TARJETA VISA"}, ""},
        // The user's own: an empty payment kind is admitted, an unknown account is not.
        {"MGOMEZ", "CHEQUES", {"CAJA", "CHEQUES"}, "CH"},
        {"O'NEIL", "TARJETA VISA", {"TARJETA VISA"}, "TJ"},
    };
    for (const Caso& c : casos) {
        gUsuarioLogeado = QString::fromUtf8(c.usuario);
        // A leftover value from an earlier lookup must neither be returned when the window is
        // closed nor remain after the call.
        gConsultas().CampoDevuelto = QStringLiteral("otro");
        QStringList mostrados;
        // The answer has to be queued first, because the window opens inside
        // CargaMediosDePagoGrupo.
        guion->RespondeModal(EligeDescripcion(QString::fromUtf8(c.elegir), &mostrados));
        EXPECT_EQ(CargaMediosDePagoGrupo(), QString::fromUtf8(c.devuelto)) << c.usuario;
        EXPECT_TRUE(gConsultas().CampoDevuelto.isEmpty());
        // Only the unlimited list has its order checked. The others are sorted here, so their
        // cases fix the content and not the sequence.
        if (QString::fromUtf8(c.usuario) != QStringLiteral("JPEREZ")) mostrados.sort();
        EXPECT_EQ(mostrados, c.mostrados) << c.usuario;
    }
    EXPECT_EQ(guion->faltantes(), 0);
}

// Closes the window both times, as only the SQL matters. The first recorded statement asks for the
// user's rows; the list query itself is read from gConsultas().
TEST_F(MediosDePago, ConsultasDeLaListaConElTextoExacto) {
    gUsuarioLogeado = QStringLiteral("JPEREZ");
    LimpiaSentencias();
    guion->RespondeModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    EXPECT_EQ(CargaMediosDePagoGrupo(), QString());
    EXPECT_EQ(Construidas().value(0), corpus_rutinas::Sentencia(QStringLiteral("CargaMediosDePagoGrupo (rows")));
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              corpus_rutinas::Sentencia(QStringLiteral("CargaMediosDePagoGrupo (list query, user without")));
    // From here JPEREZ has a row, so the same call must switch to the other list query.
    Ejecuta(QStringLiteral("INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES ('JPEREZ', '1110001')"));
    guion->RespondeModal([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    EXPECT_EQ(CargaMediosDePagoGrupo(), QString());
    EXPECT_EQ(gConsultas().SentenciaRecibida,
              corpus_rutinas::Sentencia(QStringLiteral("CargaMediosDePagoGrupo (list query, user with rows")));
}

class AgentesRetencion : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
    }
    void TearDown() override {
        BaseDePrueba::TearDown();
    }
    // Adds one setting in the DATOS group. It only inserts, so a case that needs a different value
    // has to clear the table first.
    void Configura(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', ") +
                db->SQLValue(clave) + QStringLiteral(", ") + db->SQLValue(valor) + QStringLiteral(", '')"));
    }
};

// One combination of company setting and unit rows, with the answer expected for the current unit.
struct CasoAgente {
    const char* empresa;                  // company setting; nullptr: missing
    QList<QPair<QString, QString>> filas;  // unit rows: unit code, value
    const char* unidad;
    bool esperado;
};

// The company setting is a gate here: with "NO" or no setting, a unit's own "SI" does not help.
// Under a company "SI", one unit row with "SI" restricts the answer to such units, so with unit 2
// marked, unit 1 gets false. A row with "NO" restricts nothing, and unit 1 stays true.
TEST_F(AgentesRetencion, IngresosBrutos) {
    const CasoAgente casos[] = {
        {"SI", {}, "   1", true},
        {"si", {}, "   7", true},
        {"SI", {{"2", "SI"}}, "   2", true},
        {"SI", {{"2", "SI"}}, "   1", false},
        {"SI", {{"2", "si"}}, "2", true},
        {"SI", {{"2", "NO"}}, "   1", true},
        {"NO", {{"2", "SI"}}, "   2", false},
        {nullptr, {}, "   1", false},
    };
    for (const CasoAgente& c : casos) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        // A null pointer means no row at all, which is a different case from a row with an empty
        // value.
        if (c.empresa) Configura(QStringLiteral("AGENTEDERETENCION"), QString::fromUtf8(c.empresa));
        for (const auto& f : c.filas) Configura(QStringLiteral("AGENTE_RETPERC_UN_") + f.first, f.second);
        // The other kind's rows never count.
        Configura(QStringLiteral("AGENTE_RETGAN_UN_9"), QStringLiteral("SI"));
        // The unit may be padded with blanks, while the setting's key ends in the bare code: "
        // 2" must match the suffix "2".
        gUnegocio = QString::fromUtf8(c.unidad);
        EXPECT_EQ(EsAgenteRetencion(), c.esperado) << c.empresa << " unidad " << c.unidad;
    }
}

// Here the unit's own "SI" is enough, even with a company "NO" or no company setting. Otherwise
// the pattern is the same: once some unit is marked, the company's "SI" no longer covers the rest.
TEST_F(AgentesRetencion, Iva) {
    const CasoAgente casos[] = {
        {"SI", {}, "   1", true},
        {"NO", {}, "   1", false},
        {"SI", {{"2", "SI"}}, "   1", false},
        {"SI", {{"2", "SI"}}, "   2", true},
        // A unit can be an agent of its own under a company that is none.
        {"NO", {{"2", "SI"}}, "   2", true},
        {"NO", {{"2", "SI"}}, "   1", false},
        {nullptr, {{"1", "SI"}}, "   1", true},
    };
    for (const CasoAgente& c : casos) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
        if (c.empresa) Configura(QStringLiteral("AGENTEDERETENCIONGAN"), QString::fromUtf8(c.empresa));
        for (const auto& f : c.filas) Configura(QStringLiteral("AGENTE_RETGAN_UN_") + f.first, f.second);
        // This row belongs to the other function. If it were counted, unit 9 would look marked and
        // the first case would turn false.
        Configura(QStringLiteral("AGENTE_RETPERC_UN_9"), QStringLiteral("SI"));
        gUnegocio = QString::fromUtf8(c.unidad);
        EXPECT_EQ(EsAgenteRetencionGanancias(), c.esperado) << c.empresa << " unidad " << c.unidad;
    }
}

// Looks for each query anywhere in the record, so its position among other statements is left
// open. The answers are not checked here.
TEST_F(AgentesRetencion, ConsultasConElTextoExacto) {
    Configura(QStringLiteral("AGENTEDERETENCION"), QStringLiteral("SI"));
    LimpiaSentencias();
    EsAgenteRetencion();
    EXPECT_TRUE(Construidas().contains(corpus_rutinas::Sentencia(QStringLiteral("EsAgenteRetencion ("))));
    EsAgenteRetencionGanancias();
    EXPECT_TRUE(Construidas().contains(corpus_rutinas::Sentencia(QStringLiteral("EsAgenteRetencionGanancias"))));
}

}  // namespace
