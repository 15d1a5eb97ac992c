// The delivery-note and delivery-trip checks against stored notes and trips: which article may
// be invoiced against the applied note, which trip text is accepted and with what number, and
// which applied note went out with the trips.
#include <gtest/gtest.h>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/records/RepartoRemitos.h"
#include "platform/vb/ErrorVB.h"

namespace {

class RepartoRemitos : public BaseDePrueba {
protected:
    RepartoRemitos() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, ANULADA, IDREPARTO) VALUES "
                "('RM', '000100000010R', 0, 'CLI00001', 0, -2)");
        Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, ANULADA, IDREPARTO) VALUES "
                "('RM', '000100000011R', 0, 'CLI00001', 0, -1)");
        Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, ANULADA, IDREPARTO) VALUES "
                "('RM', '000100000012R', 0, 'CLI00001', 0, 0)");
        Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, ANULADA, IDREPARTO) VALUES "
                "('RM', '000100000013R', 0, 'CLI00001', 0, NULL)");
        Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, ANULADA, IDREPARTO) VALUES "
                "('NP', '000100000014R', 0, 'CLI00001', 0, -2)");
        Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES "
                "('RM', '000100000010R', 0, 1, 'ART0001', 0)");
        Ejecuta("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) VALUES "
                "('NP', '000100000014R', 0, 1, 'ART0002', 5)");
        Ejecuta("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ', '000100000042V', 0)");
        Ejecuta("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ', '000100000000V', NULL)");
        Ejecuta("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ', '000100000043V', 1)");
        Ejecuta("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ', '77', NULL)");
        Ejecuta("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('XX', '78', NULL)");
        Ejecuta("INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, ANULADO) VALUES ('VJ', 'VIAJE-A', NULL)");
    }
};

const QString kArticuloNo = QString::fromUtf8(
    "En la facturación de Remitos no puede incluir artículos que no se hayan informado en el Remito original");
const QString kRepartoNo = QStringLiteral("El reparto informado es inexistente o se encuentra finalizado!!!");

TEST_F(RepartoRemitos, ArticulosDelRemitoAplicado) {
    struct Caso {
        const char* codigo;
        const char* remito;
        bool esta;
    };
    const Caso casos[] = {
        {"ART0001", "000100000010R", true},      // on the note, quantity 0
        {"  ART0001  ", "000100000010R", true},  // blanks around the code
        {"ART0002", "000100000014R", false},     // on an order, not a delivery note
        {"ART0002", "000100000010R", false},
        {"ART0001", "0001000000010R", false},    // the key as given, not fitted
        {"ART0001' OR '1'='1", "000100000010R", false},
        {"ART0001", "x'; DELETE FROM V_MV_CPTE; --", false},
    };
    // The five notes and orders above besides the demo's own documents.
    const int cabeceras = Valor("SELECT COUNT(*) FROM V_MV_CPTE").toInt();
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE LIKE '0001000000%R' AND CUENTA = 'CLI00001'").toInt(), 5);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo + std::string(" / ") + c.remito);
        QString mensaje;
        Recordset lineas;
        bool error = !c.esta;
        EXPECT_EQ(pendientes::ValidaArticulosRemito(QString::fromUtf8(c.codigo), QString::fromUtf8(c.remito), mensaje, lineas,
                                                    error),
                  c.esta);
        EXPECT_EQ(error, !c.esta);
        EXPECT_EQ(mensaje, c.esta ? QString() : kArticuloNo);
        if (c.esta) EXPECT_EQ(lineas.Texto(QStringLiteral("IDARTICULO")).trimmed(), "ART0001");
        gDB().CierraRecordset(lineas);
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE").toInt(), cabeceras);
}

TEST_F(RepartoRemitos, ViajesAbiertosDanSuNumero) {
    struct Caso {
        const char* texto;
        bool aceptado;
        int numero;  // the trip number after the check (it starts at 5)
    };
    const Caso casos[] = {
        {"", true, 5},                 // empty: accepted, number unchanged
        {"   ", true, 5},
        {"000100000042V", true, 42},   // 13 characters: its number
        {"000100000000V", false, 5},   // a trip never numbered 0
        {"000100000043V", false, 5},   // annulled
        {"000100000099V", false, 5},   // no such trip
        {"77", true, 77},              // a shorter identifier is the number itself
        {" 77 ", true, 77},
        {"78", false, 5},              // not a trip
        {"77' OR '1'='1", false, 5},
        {"x'; DELETE FROM MV_VIAJES; --", false, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        QString mensaje;
        bool error = !c.aceptado;
        int numero = 5;
        EXPECT_EQ(pendientes::ValidaReparto(QString::fromUtf8(c.texto), mensaje, error, numero), c.aceptado);
        EXPECT_EQ(error, !c.aceptado);
        EXPECT_EQ(numero, c.numero);
        EXPECT_EQ(mensaje, c.aceptado ? QString() : kRepartoNo);
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM MV_VIAJES").toInt(), 6);
    // An open trip named by a text that is no number cannot become the trip number: the caller's
    // handler gets the error.
    QString mensaje;
    bool error = false;
    int numero = 5;
    EXPECT_THROW(pendientes::ValidaReparto(QStringLiteral("VIAJE-A"), mensaje, error, numero), vb::ErrorVB);
    EXPECT_EQ(numero, 5);
}

TEST_F(RepartoRemitos, RemitoIncluidoEnReparto) {
    struct Caso {
        const char *sucursal, *numero, *letra;
        bool enReparto;
    };
    const Caso casos[] = {
        {"0001", "00000010", "R", true},   // -2
        {"0001", "00000011", "R", true},   // -1
        {"0001", "00000012", "R", false},  // 0
        {"0001", "00000013", "R", false},  // Null
        {"0001", "00000014", "R", false},  // an order, not a delivery note
        {"1", "10", "R", false},           // without its zeros names no note
        {"", "", "", false},
        {"0001", "00000010", "R' OR '1'='1", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.sucursal) + c.numero + c.letra);
        EXPECT_EQ(pendientes::RepartoPorRemito(QString::fromUtf8(c.sucursal), QString::fromUtf8(c.numero),
                                               QString::fromUtf8(c.letra)),
                  c.enReparto);
    }
}

}  // namespace
