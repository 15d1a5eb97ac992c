// What a run of the customer's perception routine reports besides the global: asked on line,
// register read, CUIT in the register, and the reason when no rate or rate 0 came out.
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSslCertificate>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/RentasFalso.h"
#include "common/ServiciosFiscalesFalsos.h"
#include "taxauthority/AlicuotaIIBB.h"
#include "taxauthority/Inet.h"

namespace {

// Header held in memory, passed to ObtieneAlicuotaIIBB in place of a form. Both accessors
// upper-case the key, so "Fecha" and "FECHA" are one box, and a box never filled reads as an empty
// string. The routine also writes here: no test sets RETIBR_IdRetencion, yet one reads it back.
class CabeceraDePrueba : public CabeceraPercepcion {
public:
    QString FNTC() override { return QStringLiteral("FC"); }
    QString Texto(const QString& campo) override { return campos.value(campo.toUpper()); }
    void FijaTexto(const QString& campo, const QString& texto) override { campos[campo.toUpper()] = texto; }
    QHash<QString, QString> campos;
};

class ResultadoIIBB : public BaseDePrueba {
protected:
    ResultadoIIBB() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so
        // without this check the statements below would run on a fixture that was not fully set
        // up.
        if (IsSkipped() || HasFatalFailure()) return;
        // This global outlives each test, so it is emptied before and after every one. An empty
        // string then means that no rate was set, which is different from "0".
        gAlicuotaIIBBOnLine.clear();
        Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET RETIBR_IDRETENCION = '  10' WHERE CODIGO = 'CLI00001'"));
        GrabaAjusteAdministrador(QStringLiteral("UserRentas"), rentas.usuario);
        // The agency's password and address are an administrator's settings.
        GrabaAjusteAdministrador(QStringLiteral("PasswordRentas"), rentas.clave);
        GrabaAjusteAdministrador(QStringLiteral("URLRentas"), rentas.Direccion());
        inet.certificadosConfiables = QSslCertificate::fromPath(ServidorSoapFalso::Fixture(QStringLiteral("ca.pem")));
        c.FijaTexto(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
        c.FijaTexto(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
        // The month and year of this date choose the register file: 14/12/2026 leads to
        // PadronRGSPer122026.txt and 14/01/2027 to PadronRGSPer012027.txt.
        c.FijaTexto(QStringLiteral("Fecha"), QStringLiteral("14/12/2026"));
        // Typed with hyphens, while the register row holds bare digits; the lookup has to match
        // 30-71234567-1 with 30712345671.
        c.FijaTexto(QStringLiteral("DOCUMENTONUMERO"), QStringLiteral("30-71234567-1"));
        GrabaAjusteAdministrador(QStringLiteral("RUTA_PADRON_IIBB_PCIA_BSAS"), carpeta.path() + QStringLiteral("/"));
        QFile f(carpeta.path() + QStringLiteral("/PadronRGSPer122026.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The only row in the register. Its rate, 4,00 with a decimal comma, reaches the global as
        // "4". The file is closed when f goes out of scope at the end of SetUp, so the row is on
        // disk before a test body reads it.
        f.write("P;25112026;01122026;31122026;30712345671;D;N;N;4,00;0;\r\n");
    }
    void TearDown() override {
        gAlicuotaIIBBOnLine.clear();
        BaseDePrueba::TearDown();
    }
    // Declared before inet and therefore destroyed after it, so the fake agency still exists while
    // inet is being torn down.
    RentasFalso rentas;
    Inet inet;
    CabeceraDePrueba c;
};

TEST_F(ResultadoIIBB, EnLineaYPadron) {
    GrabaAjusteAdministrador(QStringLiteral("UsaIIBBRetPercOnLine"), QStringLiteral("SI"));
    rentas.alicuotas.insert(QStringLiteral("30712345671"), QStringLiteral("1.00"));
    ResultadoAlicuotaIIBB r = ObtieneAlicuotaIIBB(c, inet);
    EXPECT_TRUE(r.consultaEnLinea && r.obtenida);
    // The register has a row for this CUIT too, but once the agency answers it is not opened.
    EXPECT_FALSE(r.padronLeido);
    EXPECT_EQ(r.mensaje, "");
    // The account stores the code as '  10'; the header receives it without the padding.
    EXPECT_EQ(c.Texto(QStringLiteral("RETIBR_IdRetencion")), "10");

    // The agency fails and the user takes the register.
    gAlicuotaIIBBOnLine.clear();
    rentas.modo = RentasFalso::Modo::ErrorServidor;
    // Answers are used in order: OK closes the error box, then Yes accepts reading the register.
    // The "4" below can only come from the file, since the agency's rate was 1.00, and
    // consultaEnLinea stays true because the agency was asked first.
    guion->Responde(dlg::vbOK).Responde(dlg::vbYes);
    r = ObtieneAlicuotaIIBB(c, inet);
    EXPECT_TRUE(r.consultaEnLinea && r.padronLeido && r.cuitEnPadron && r.obtenida);
    EXPECT_EQ(gAlicuotaIIBBOnLine, "4");

    // The agency fails and the register is declined: no rate, and why.
    gAlicuotaIIBBOnLine.clear();
    guion->Responde(dlg::vbOK).Responde(dlg::vbNo);
    r = ObtieneAlicuotaIIBB(c, inet);
    EXPECT_FALSE(r.obtenida || r.padronLeido);
    EXPECT_TRUE(r.mensaje.endsWith(QStringLiteral("Error en la petición, no se pudo obtener la alícuota de percepción!!!")));
    EXPECT_EQ(gAlicuotaIIBBOnLine, "");
}

TEST_F(ResultadoIIBB, CuitFueraDelPadronYArchivoFaltante) {
    // A CUIT with no row in the register. This counts as a rate obtained, with value 0, so
    // obtenida is true while cuitEnPadron is false.
    c.FijaTexto(QStringLiteral("DOCUMENTONUMERO"), QStringLiteral("20-12345678-9"));
    ResultadoAlicuotaIIBB r = ObtieneAlicuotaIIBB(c, inet);
    EXPECT_TRUE(r.padronLeido && r.obtenida);
    EXPECT_FALSE(r.cuitEnPadron);
    EXPECT_EQ(r.mensaje, QStringLiteral("El CUIT 20123456789 no figura en el padrón ") + carpeta.path() +
                             QStringLiteral("/PadronRGSPer122026.txt: se aplica la alícuota 0"));
    EXPECT_EQ(gAlicuotaIIBBOnLine, "0");
    // The zero rate raises no box; its reason travels only in mensaje. The missing file below is
    // both returned and shown.
    EXPECT_TRUE(guion->mostrados().isEmpty());

    gAlicuotaIIBBOnLine.clear();
    c.FijaTexto(QStringLiteral("Fecha"), QStringLiteral("14/01/2027"));
    r = ObtieneAlicuotaIIBB(c, inet);
    EXPECT_FALSE(r.obtenida || r.padronLeido);
    EXPECT_EQ(r.mensaje, QStringLiteral("No existe el archivo ") + carpeta.path() + QStringLiteral("/PadronRGSPer012027.txt"));
    EXPECT_EQ(guion->textos(), QStringList{r.mensaje});
}

// The agency's address refused by the database when the desk writes it (as a server refuses a
// clerk an administrator's setting): the writer shows nothing, as settings writers do, and the
// query then has no address: one box says so, no rate, and nothing goes to any host.
TEST_F(ResultadoIIBB, DireccionQueNoSeGraboNoLlevaLaConsultaANingunLado) {
    // Removes the address SetUp stored, so that the later write has to be an INSERT, the one
    // operation the trigger in the non-PostgreSQL branch refuses.
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'URLRENTAS'"));
    QSqlQuery q(ConexionFixture().bd());
    if (EnPostgres()) {
        // The key is compared trimmed and in upper case, so URLRentas is refused however it is
        // padded or cased. Other keys reach RETURN NEW and are stored, which the test needs when
        // it turns the on-line query on with the trigger still in place.
        ASSERT_TRUE(q.exec("CREATE FUNCTION rechaza_ajuste() RETURNS trigger AS $$ BEGIN "
                           "IF upper(btrim(NEW.CLAVE::text)) = 'URLRENTAS' THEN RAISE EXCEPTION 'ajuste rechazado' "
                           "USING ERRCODE = 'insufficient_privilege'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(q.exec("CREATE TRIGGER rechaza_ajuste BEFORE INSERT OR UPDATE ON TA_CONFIGURACION "
                           "FOR EACH ROW EXECUTE FUNCTION rechaza_ajuste()"))
            << q.lastError().text().toStdString();
    } else {
        ASSERT_TRUE(q.exec("CREATE TRIGGER rechaza_ajuste BEFORE INSERT ON TA_CONFIGURACION "
                           "WHEN upper(trim(NEW.CLAVE)) = 'URLRENTAS' BEGIN SELECT RAISE(ABORT, 'ajuste rechazado'); END"))
            << q.lastError().text().toStdString();
    }
    GrabaDfg(QStringLiteral("URLRentas"), rentas.Direccion());
    EXPECT_TRUE(guion->mostrados().isEmpty());
    // Proves that the refusal took effect; with a row stored, the checks below would say nothing
    // about a missing address.
    ASSERT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'URLRENTAS'")).toInt(), 0);

    GrabaAjusteAdministrador(QStringLiteral("UsaIIBBRetPercOnLine"), QStringLiteral("SI"));
    // The fake would answer 1.00 if it were asked, so a result without a rate is not due to the
    // agency lacking one.
    rentas.alicuotas.insert(QStringLiteral("30712345671"), QStringLiteral("1.00"));
    guion->Responde(dlg::vbOK);
    const ResultadoAlicuotaIIBB r = ObtieneAlicuotaIIBB(c, inet);
    // The run ends before the agency is asked, so consultaEnLinea is false although the setting is
    // on. The register is not used as a fallback either, even though its file has a row for this
    // CUIT.
    EXPECT_FALSE(r.consultaEnLinea || r.obtenida || r.padronLeido);
    EXPECT_EQ(r.mensaje, "No está configurada la dirección del servicio de Rentas (URLRentas), verifiquelo y vuelva a intentarlo");
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.contains(r.mensaje)) << guion->mostrados()[0].texto.toStdString();
    EXPECT_FALSE(inet.StillExecuting());
    EXPECT_TRUE(rentas.peticiones.isEmpty());
    EXPECT_EQ(gAlicuotaIIBBOnLine, "");
}

TEST_F(ResultadoIIBB, FechaQueNoEsFechaSeInformaSinAlicuota) {
    // What an empty date mask leaves: separators and blanks, so the text is not empty but does not
    // convert to a date. That surfaces as error 13, type mismatch; the number appears in the box,
    // while mensaje is compared with the bare text.
    c.FijaTexto(QStringLiteral("Fecha"), QStringLiteral("  /  /    "));
    guion->Responde(dlg::vbOK);
    const ResultadoAlicuotaIIBB r = ObtieneAlicuotaIIBB(c, inet);
    EXPECT_FALSE(r.obtenida);
    EXPECT_EQ(r.mensaje, "No coinciden los tipos");
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.contains(QStringLiteral("(13)")));
    EXPECT_EQ(gAlicuotaIIBBOnLine, "");
}

}  // namespace
