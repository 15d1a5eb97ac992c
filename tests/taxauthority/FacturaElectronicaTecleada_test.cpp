// An electronic invoice as the clerk makes it at an electronic point of sale: typed with keys on
// the desk, saved with F2 (totals accepted, paid cash) and sent to the tax authority's fakes on
// 127.0.0.1. Authorised, it is stored with the number the service gave and its CAE; refused,
// the save is undone and nothing authorised remains.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>

#include "access/Configuracion.h"
#include "common/EntornoWSFE.h"
#include "entry/driver/Escritorio.h"
#include "entry/save/Centros.h"
#include "taxauthority/ModWSFE_Afip.h"

namespace {

class FacturaElectronicaTecleada : public Escritorio {
protected:
    void SetUp() override {
        Escritorio::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // After the desk's folders: the fakes' folders replace them and give them back.
        servicio = std::make_unique<EntornoWSFE>();
        servicio->Configura([this](const QString& c, const QString& v) { Ajuste(c, v); });
        servicio->factura.cae = QStringLiteral("75123456789012");
        servicio->factura.vencimientoCae = QStringLiteral("20261224");
        // The point of sale of the desk's business unit, which invoices electronically with the
        // test certificate; no setting of the company or the computer comes before it.
        Ajuste(QStringLiteral("USAFCELECTRONICA"), QStringLiteral("SI"));
        Ajuste(QStringLiteral("PV_eFactura"), std::nullopt);
        Ajuste(QStringLiteral("PV_eFactura_") + identidad::NombreEquipo(), std::nullopt);
        Ejecuta(QStringLiteral("UPDATE V_TA_UNIDADNEGOCIO SET USAEFC = 'SI', PDV = '7', RUTA_CRT = '%1', RUTA_KEY = '%2' "
                               "WHERE CODIGO = '   1'")
                    .arg(ServidorSoapFalso::Fixture(QStringLiteral("cliente.pem")),
                         ServidorSoapFalso::Fixture(QStringLiteral("cliente.key"))));
        // Its numbering row of invoices (A and B); the number itself is the service's.
        Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, EXTERNO, MODIFICANUMERACION, "
                               "SISTEMA, SIGNO, DEBEHABER, A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_DESDE, A_NRO_HASTA, B_SUC_DEFAULT, "
                               "B_ULTIMO_NRO, B_NRO_DESDE, B_NRO_HASTA) VALUES ('FC', 3, 'FACTURA ELECTRONICA', NULL, 'AB', 0, 0, "
                               "'VENTAS', 1, 'D', 7, 5, 1, 99999999, 7, 5, 1, 99999999)"));
        ReiniciaConfiguracion();
        // The service's last invoice A of point of sale 7.
        servicio->factura.ultimos[QStringLiteral("1/7")] = 41;
    }
    void TearDown() override {
        if (ventana) ventana->hide();
        ventana.reset();
        servicio.reset();
        Escritorio::TearDown();
    }

    // The desk started as an electronic point of sale (the mode word the menu gives it), an
    // invoice A to the demo customer typed with keys and saved with F2, paid cash. Its key.
    QString FacturaTecleada() {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        // The load keeps this desk on orders; the electronic word comes as the menu's start does.
        f.modo.mSoloNotasPedido = false;
        gParametroAdicional = QStringLiteral("FacturaElectronica");
        f.Modos().ProcesaParametroAdicional();
        EXPECT_TRUE(f.elegido.mPuntoVentaElectronico);
        EXPECT_EQ(ModosVentana::CodigoDeEntrada(f.Controles().CmbTC->currentText()), "EFC");
        f.Modos().CmbTC_Click();
        const QString clave = DosLineasAlClienteDemo(0);
        prueba_grabacion::AceptaCentrosDeCosto(*guion);
        F2();
        return clave;
    }

    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
    // The rows a save writes, table by table.
    QStringList Filas() {
        QStringList r;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_STOCK", "MV_ASIENTOS", "MV_APLICACION",
                              "V_MV_CPTE_ELECTRONICOS"})
            r << QString::fromLatin1(t) + u'=' +
                     QString::number(Cuenta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(t)));
        return r;
    }

    std::unique_ptr<EntornoWSFE> servicio;
};

TEST_F(FacturaElectronicaTecleada, AutorizadaQuedaConElNumeroYElCaeDelServicio) {
    const QString clave = FacturaTecleada();
    // Numbered from the service's last authorised voucher.
    EXPECT_EQ(clave, "000700000042A");
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_EQ(guion->pendientes(), 0);
    ASSERT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000700000042A'")), 1);

    // What the service was asked: the stored invoice's values. The demo's list prices:
    // 2 x 5.029,48 and 3 x 4.332,41, plus 21 % VAT.
    const auto solicitudes = servicio->Solicitudes();
    ASSERT_EQ(solicitudes.size(), 1);
    const auto& p = solicitudes.first();
    const std::pair<const char*, const char*> esperados[] = {
        {"CbteTipo", "1"},       {"PtoVta", "7"},          {"CbteDesde", "42"},     {"CbteHasta", "42"},
        {"DocTipo", "80"},       {"DocNro", "30712345671"}, {"ImpTotal", "27897.99"},
        {"ImpNeto", "23056.19"}, {"ImpIVA", "4841.80"},     {"ImpTotConc", "0.00"},  {"MonId", "PES"},
    };
    for (const auto& [elemento, valor] : esperados) EXPECT_EQ(p.Valor(QString::fromLatin1(elemento)), valor) << elemento;
    // The document's date is the server's day.
    const QString fecha =
        Valor(QStringLiteral("SELECT FECHA FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000700000042A'")).toString();
    EXPECT_EQ(p.Valor(QStringLiteral("CbteFch")), QDateTime::fromString(fecha.left(19), Qt::ISODate).date().toString(u"yyyyMMdd"))
        << fecha.toStdString();
    const auto ivas = p.Grupos(QStringLiteral("AlicIva"));
    ASSERT_EQ(ivas.size(), 1);
    EXPECT_EQ(ivas[0].value(QStringLiteral("Id")), "5");
    EXPECT_EQ(ivas[0].value(QStringLiteral("BaseImp")), "23056.19");
    EXPECT_EQ(ivas[0].value(QStringLiteral("Importe")), "4841.80");
    const QString ivaGuardado =
        Valor(QStringLiteral("SELECT IMPORTEIVA FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000700000042A'")).toString();
    EXPECT_DOUBLE_EQ(ivaGuardado.toDouble(), 4841.80);

    // The answer stored: its row of electronic documents and the CAE on every ledger row.
    const QString fila = Valor(QStringLiteral("SELECT CAE || '|' || VTOCAE || '|' || RESULTADO || '|' || TIPO_CPTE || '|' || "
                                              "PUNTO_VTA || '|' || CPTE_DESDE || '|' || NRO_DOC || '|' || CODIGOBARRACAE "
                                              "FROM V_MV_CPTE_ELECTRONICOS WHERE TC = 'FC' AND IDCOMPROBANTE = '000700000042A'"))
                             .toString()
                             .remove(QLatin1Char(' '));
    // Tax id, type, point of sale, CAE, due date and the check digit.
    const QString barras = QStringLiteral("20111111112" "001" "00007" "75123456789012" "20261224");
    EXPECT_EQ(fila, QStringLiteral("75123456789012|20261224|A|1|7|00000042|30712345671|") + barras +
                        DigitoVerificadorCAE(barras));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE_ELECTRONICOS")), 1);
    const int asientos =
        Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0007' AND NUMERO = '00000042' "
                              "AND LETRA = 'A'"));
    EXPECT_GT(asientos, 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0007' AND NUMERO = "
                                    "'00000042' AND LETRA = 'A' AND NROCAI = '75123456789012' AND FHVTOCAI = '20261224'")),
              asientos);
}

TEST_F(FacturaElectronicaTecleada, RechazadaSeDeshaceSinNadaAutorizado) {
    servicio->factura.resolucion = FacturacionFalsa::Resolucion::Rechaza;
    const QStringList antes = Filas();
    const QString clave = FacturaTecleada();
    EXPECT_EQ(clave, "000700000042A");
    ASSERT_EQ(servicio->Solicitudes().size(), 1);
    EXPECT_EQ(servicio->Solicitudes().first().Valor(QStringLiteral("CbteDesde")), "42");
    // The refusal shown, once; the save's rows gone with the document, its receipt included.
    ASSERT_EQ(guion->textos().size(), 1) << Mostrados().toStdString();
    EXPECT_TRUE(guion->textos().first().contains(QLatin1String("10048"))) << Mostrados().toStdString();
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '000700000042A'")), 0);
    EXPECT_EQ(Filas(), antes);
}

}  // namespace
