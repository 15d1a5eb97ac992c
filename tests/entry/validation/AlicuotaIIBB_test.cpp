// The customer's gross-income perception on the headless header and the demo company: the
// perception code by point of sale, the rate asked on line from the agency's fake, the error
// and time-out boxes with the register offered, the register searched without asking, an
// out-of-date register, and the rate kept once known.
#include <QFile>
#include <QLabel>
#include <QSslCertificate>

#include "access/Configuracion.h"
#include "common/RentasFalso.h"
#include "common/ServiciosFiscalesFalsos.h"
#include "taxauthority/Inet.h"
#include "taxauthority/PadronIIBB.h"
#include "taxauthority/frmStatusPeticionRentas.h"
#include "entry/validation/EncabezadoDeVentana.h"

namespace {

// Closing sentence shared by the error and time-out boxes of the on-line query; the tests expect
// it after the service's own message and a blank line.
const QString kPie = QStringLiteral("Error en la petición, no se pudo obtener la alícuota de percepción!!!");

class AlicuotaIIBB : public EncabezadoDeVentana {
protected:
    void SetUp() override {
        EncabezadoDeVentana::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so without
        // this check the lines below would run on a header that may not exist.
        if (IsSkipped() || HasFatalFailure()) return;
        // A rate already in this global stops the query, so one left by an earlier test would hide
        // whether the agency was asked.
        gAlicuotaIIBBOnLine.clear();
        // Two different codes, the ordinary one and the on-line one, let the tests tell which was
        // chosen. They are stored padded and expected trimmed: "10" and "11".
        Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET RETIBR_IDRETENCION = '  10', RETIBR_IDRETENCIONONLINE = '  11' "
                               "WHERE CODIGO = 'CLI00001'"));
        GrabaAjusteAdministrador(QStringLiteral("UserRentas"), rentas.usuario);
        GrabaAjusteAdministrador(QStringLiteral("PasswordRentas"), rentas.clave);
        GrabaAjusteAdministrador(QStringLiteral("URLRentas"), rentas.Direccion());
        e->Inet1().certificadosConfiables = QSslCertificate::fromPath(ServidorSoapFalso::Fixture(QStringLiteral("ca.pem")));
        e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
        // The header holds the number with dashes, while the fake's rates and the register use the
        // digits alone, so a lookup succeeds only once the dashes are removed.
        e->FijaCaja(QStringLiteral("DOCUMENTONUMERO"), QStringLiteral("30-71234567-1"));
        rentas.alicuotas.insert(QStringLiteral("30712345671"), QStringLiteral("2.50"));
    }
    void TearDown() override {
        gAlicuotaIIBBOnLine.clear();
        EncabezadoDeVentana::TearDown();
    }
    // Turns the on-line query on. With an empty point of sale the agency is still asked but the
    // ordinary code is kept; with "1", a document of branch 0001 gets the on-line code, and one of
    // branch 0002 is not asked about at all.
    void EnLinea(const QString& puntoVenta = QString()) {
        GrabaAjusteAdministrador(QStringLiteral("UsaIIBBRetPercOnLine"), QStringLiteral("SI"));
        GrabaAjusteAdministrador(QStringLiteral("PuntoVentaRentas"), puntoVenta);
    }
    // The register of December 2026 (valid for the month unless told) in the test folder.
    void Padron(const QByteArray& desde = "01122026", const QByteArray& hasta = "31122026") {
        GrabaAjusteAdministrador(QStringLiteral("RUTA_PADRON_IIBB_PCIA_BSAS"), carpeta.path() + QStringLiteral("/"));
        // The name carries the month and year of the document's date, here 122026. Tests that use
        // this register without setting Fecha rely on the header's date falling in December 2026.
        QFile f(carpeta.path() + QStringLiteral("/PadronRGSPer122026.txt"));
        // A failed ASSERT leaves this helper but not the test that called it, which would go on
        // without a register.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The customer's line sits between two others, in ascending order, whose rate is 9,99, so
        // reading a neighbour's line cannot pass for the right 3,75.
        for (const QByteArray& cuit : {QByteArray("20111111112"), QByteArray("30712345671"), QByteArray("33999999999")})
            f.write("P;25112026;" + desde + ";" + hasta + ";" + cuit + ";D;N;N;" + (cuit == "30712345671" ? "3,75" : "9,99") + ";0;\r\n");
    }
    QString Codigo() { return e->TextoCaja(QStringLiteral("RETIBR_IdRetencion")); }
    RentasFalso rentas;
};

TEST_F(AlicuotaIIBB, DocumentosSinPercepcion) {
    // Both sources are ready, the service and the register, so an empty rate at the end means that
    // the document type itself stopped the search.
    EnLinea();
    Padron();
    for (const char* tipo : {"NP", "PR", "RM", "FP"}) {
        ASSERT_TRUE(Tipo(QString::fromLatin1(tipo)));
        // A marker that is no real code: finding it untouched shows that the method left before it
        // reached the box, not that it wrote an empty code.
        e->FijaCaja(QStringLiteral("RETIBR_IdRetencion"), QStringLiteral("nada"));
        e->ObtieneAlicuotaIIBB();
        EXPECT_EQ(Codigo(), "nada") << tipo;
        EXPECT_EQ(gAlicuotaIIBBOnLine, "") << tipo;
    }
    EXPECT_TRUE(rentas.peticiones.isEmpty());
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(AlicuotaIIBB, CodigoSegunElPuntoDeVentaDeRentas) {
    GrabaAjusteAdministrador(QStringLiteral("UsaIIBBRetPercOnLine"), QStringLiteral("SI"));
    // Compared as a number: "1" here matches the branch "0001" further down, and "0002" does not.
    GrabaAjusteAdministrador(QStringLiteral("PuntoVentaRentas"), QStringLiteral("1"));
    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0002"));
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(Codigo(), "10");
    EXPECT_TRUE(rentas.peticiones.isEmpty()) << "no query at another point of sale";
    EXPECT_EQ(gAlicuotaIIBBOnLine, "");

    e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(Codigo(), "11");
    ASSERT_EQ(rentas.peticiones.size(), 1);
    EXPECT_EQ(gAlicuotaIIBBOnLine, "2,5");
}

TEST_F(AlicuotaIIBB, EnLineaElMesDelDocumentoYLaAlicuotaQueda) {
    EnLinea();
    // February of a leap year: the period sent must run to the 29th, which a fixed month length
    // would miss.
    e->FijaCaja(QStringLiteral("Fecha"), QStringLiteral("14/2/2024"));
    // While the agency works, the status window is up and says what is asked.
    QString visto;
    // Runs when the fake receives the request, that is, inside the call to ObtieneAlicuotaIIBB,
    // the moment at which the status window should be up. The text is copied out because the
    // window is gone once the call returns.
    rentas.alRecibir = [&] {
        if (StatusPeticionRentasCargado() && StatusPeticionRentas().isVisible())
            visto = StatusPeticionRentas().lblMensaje->text();
    };
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(visto, "Solicitando Alícuota de IIBB");
    EXPECT_EQ(Codigo(), "10");  // no point of sale of the regime: the ordinary code
    ASSERT_EQ(rentas.peticiones.size(), 1);
    const QByteArray xml = rentas.peticiones[0].Busca(QStringLiteral("file"))->valor;
    EXPECT_TRUE(xml.contains("<fechaDesde>20240201</fechaDesde><fechaHasta>20240229</fechaHasta>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<cuitContribuyente>30712345671</cuitContribuyente>"));
    EXPECT_EQ(gAlicuotaIIBBOnLine, "2,5");
    EXPECT_TRUE(guion->mostrados().isEmpty());
    EXPECT_FALSE(StatusPeticionRentasCargado());
    // Known: a second acceptance asks nothing.
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(rentas.peticiones.size(), 1);
    EXPECT_EQ(gAlicuotaIIBBOnLine, "2,5");
}

TEST_F(AlicuotaIIBB, AlicuotasDeCuatroYCincoCaracteres) {
    EnLinea();
    // The rate is kept with a decimal comma and without trailing zeros, whichever separator the
    // agency used. "0.00" becomes "0", which is a known rate and not the empty text that means
    // none was obtained.
    const char* casos[][2] = {{"2.50", "2,5"}, {"10.25", "10,25"}, {"1,5", "1,5"}, {"0.00", "0"}};
    for (const auto& c : casos) {
        // Without this the rate of the previous row would count as known and the agency would not
        // be asked again.
        gAlicuotaIIBBOnLine.clear();
        rentas.alicuotas.insert(QStringLiteral("30712345671"), QString::fromLatin1(c[0]));
        e->ObtieneAlicuotaIIBB();
        EXPECT_EQ(gAlicuotaIIBBOnLine, QString::fromLatin1(c[1])) << c[0];
    }
}

TEST_F(AlicuotaIIBB, SinCodigoDePercepcionNoSeConsulta) {
    EnLinea();
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET RETIBR_IDRETENCION = NULL, RETIBR_IDRETENCIONONLINE = NULL WHERE CODIGO = 'CLI00001'"));
    // The box starts with a code so that the test sees it emptied when the customer has none; with
    // no code there is nothing to ask the agency.
    e->FijaCaja(QStringLiteral("RETIBR_IdRetencion"), QStringLiteral("  10"));
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(Codigo(), "");
    EXPECT_TRUE(rentas.peticiones.isEmpty());
    EXPECT_EQ(gAlicuotaIIBBOnLine, "");
}

TEST_F(AlicuotaIIBB, ErrorDelServicioOfreceElPadron) {
    EnLinea();
    // With no rates loaded, the fake answers that the taxpayer is not in its register, which leads
    // to the offer to search the local one.
    rentas.alicuotas.clear();
    Padron();
    // The answers go in the order of the boxes: OK to the error, then Yes to the register, whose
    // 3,75 becomes the rate.
    guion->Responde(dlg::vbOK).Responde(dlg::vbYes);
    e->ObtieneAlicuotaIIBB();
    ASSERT_EQ(guion->mostrados().size(), 2);
    EXPECT_EQ(guion->mostrados()[0].texto,
              QStringLiteral("Negocio\r\nEl contribuyente 30712345671 no se encuentra en el padrón\r\n\r\n") + kPie);
    EXPECT_EQ(guion->mostrados()[0].titulo, "Atención - Rentas");
    EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbCritical);
    EXPECT_EQ(guion->mostrados()[1].texto, "Desea Buscar por Padron?");
    EXPECT_EQ(guion->mostrados()[1].titulo, "Aviso al operador");
    EXPECT_EQ(gAlicuotaIIBBOnLine, "3,75");
}

TEST_F(AlicuotaIIBB, ClaveIncorrectaYSinPadronQuedaSinAlicuota) {
    EnLinea();
    // Differs from the password the fake expects. Padron() is not called here, so a single box is
    // shown and no search by register is offered.
    GrabaAjusteAdministrador(QStringLiteral("PasswordRentas"), QStringLiteral("otra"));
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("Seguridad\r\nUsuario o clave incorrectos\r\n\r\n") + kPie});
    EXPECT_EQ(gAlicuotaIIBBOnLine, "");
}

TEST_F(AlicuotaIIBB, PlazoVencidoSeInformaYNoDaAlicuota) {
    EnLinea();
    Padron();
    // The fake holds its answer back, and the limit of one second keeps the wait short. The
    // register is there, but the No leaves the rate empty; the request must not be left running
    // either.
    rentas.modo = RentasFalso::Modo::Retiene;
    e->Inet1().plazoSegundos = 1;
    guion->Responde(dlg::vbOK).Responde(dlg::vbNo);
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(guion->textos(), (QStringList{QStringLiteral("Se agotó el tiempo de espera de la operación\r\n\r\n") + kPie,
                                            QStringLiteral("Desea Buscar por Padron?")}));
    EXPECT_EQ(gAlicuotaIIBBOnLine, "");
    EXPECT_FALSE(e->Inet1().StillExecuting());
}

TEST_F(AlicuotaIIBB, ServicioConErrorInternoSeInforma) {
    EnLinea();
    rentas.modo = RentasFalso::Modo::ErrorServidor;
    e->ObtieneAlicuotaIIBB();
    ASSERT_EQ(guion->textos().size(), 1);
    // Only the ending is compared, since what comes before it describes the server's failure and
    // is not fixed by this test.
    EXPECT_TRUE(guion->textos()[0].endsWith(kPie));
    EXPECT_EQ(gAlicuotaIIBBOnLine, "");
}

TEST_F(AlicuotaIIBB, PadronSinPreguntarCuitAusenteDaCero) {
    // EnLinea() is not called, so the register is searched straight away, with no question and no
    // request.
    Padron();
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(gAlicuotaIIBBOnLine, "3,75");
    EXPECT_TRUE(rentas.peticiones.isEmpty());
    gAlicuotaIIBBOnLine.clear();
    // A number missing from a valid register gives "0", a definite answer, and not the empty text
    // left when no rate could be obtained.
    e->FijaCaja(QStringLiteral("DOCUMENTONUMERO"), QStringLiteral("27-00000000-1"));
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(gAlicuotaIIBBOnLine, "0");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(AlicuotaIIBB, PadronDesactualizado) {
    // Valid from the 2nd to the 30th: both ends accepted, the days around them refused.
    const std::pair<const char*, bool> casos[] = {{"01/12/2026", false}, {"02/12/2026", true}, {"30/12/2026", true}, {"31/12/2026", false}};
    // Written once for the whole loop; the rows change just the document's date, which stays
    // within December so that the same file is opened.
    Padron("02122026", "30122026");
    for (const auto& [fecha, vigente] : casos) {
        // A new script per date, so that the texts compared below are those of this row alone.
        NuevoGuion();
        gAlicuotaIIBBOnLine.clear();
        e->FijaCaja(QStringLiteral("Fecha"), QString::fromLatin1(fecha));
        e->ObtieneAlicuotaIIBB();
        EXPECT_EQ(gAlicuotaIIBBOnLine, vigente ? "3,75" : "") << fecha;
        if (vigente) {
            EXPECT_TRUE(guion->mostrados().isEmpty()) << fecha;
            continue;
        }
        EXPECT_EQ(guion->textos(),
                  QStringList{QStringLiteral("Atención el archivo padrón de contribuyentes Pcia de BS AS esta desactualizado, su fecha de "
                                             "emision es: 25/11/2026 y las alicuotas informadas son validas para comprobantes emitidos "
                                             "entre 02/12/2026 y 30/12/2026, verifiquelo en configuracion y vuelva a intentarlo!!!")})
            << fecha;
        ASSERT_FALSE(guion->mostrados().isEmpty());
        EXPECT_EQ(guion->mostrados()[0].titulo, "Atención!");
        EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbCritical);
    }
    // Unless the validity is not checked.
    GrabaAjusteAdministrador(QStringLiteral("AgenteRecaudacionIIBBNoValidaFechaPadron"), QStringLiteral("SI"));
    // The same 1st of December refused in the loop now takes the register's rate without a box.
    NuevoGuion();
    gAlicuotaIIBBOnLine.clear();
    e->FijaCaja(QStringLiteral("Fecha"), QStringLiteral("01/12/2026"));
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(gAlicuotaIIBBOnLine, "3,75");
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(AlicuotaIIBB, PadronDelMesInexistente) {
    // December's register is written and the folder is configured, so what is missing is January's
    // file and not the setting.
    Padron();
    e->FijaCaja(QStringLiteral("Fecha"), QStringLiteral("05/01/2027"));
    e->ObtieneAlicuotaIIBB();
    EXPECT_EQ(guion->textos(), QStringList{QStringLiteral("No existe el archivo ") + carpeta.path() + QStringLiteral("/PadronRGSPer012027.txt")});
    EXPECT_EQ(gAlicuotaIIBBOnLine, "");
}

TEST_F(AlicuotaIIBB, AceptarElClienteFijaCodigoYAlicuota) {
    gUsuarioLogeado = QStringLiteral("DEMO");
    gTituloClientes = QStringLiteral("CLI");
    gCantidadDecimales = QStringLiteral("2");
    gCondIvaEmpresa = 1;
    EnLinea(QStringLiteral("1"));
    e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("1"));
    e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("1"));
    gAlicuotaIIBBOnLine = QStringLiteral("9");  // the previous customer's: emptied by the acceptance
    ASSERT_TRUE(Valida(QStringLiteral("CUENTA"), QStringLiteral("CLI00001")));
    EXPECT_EQ(Codigo(), "11");
    EXPECT_EQ(gAlicuotaIIBBOnLine, "2,5");
    // Had the previous customer's 9 survived the acceptance, it would have counted as known and no
    // request would have been made.
    ASSERT_EQ(rentas.peticiones.size(), 1);
    EXPECT_TRUE(rentas.peticiones[0].Busca(QStringLiteral("file"))->valor.contains("<cuitContribuyente>30712345671<"));
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(u'|').toStdString();
}

}  // namespace
