// The reset of an unsaved document removes the approval requests it sent, so a later document
// under the same number never reads them; a stored document keeps its approvals.
#include <gtest/gtest.h>

#include "common/VentanaVentas.h"

namespace {

class SolicitudesClave_ : public VentanaVentas {
protected:
    void Solicitud(const QString& id, int autorizado) {
        Ejecuta(QStringLiteral("INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, "
                               "Mensaje_1, Autorizado) VALUES ('14/12/26', '10:00', 'FC', '%1', 'ART0001', '00', 'x', %2)")
                    .arg(id)
                    .arg(autorizado));
    }
    int Solicitudes(const QString& id) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE IDCOMPROBANTE = '%1'").arg(id)).toInt();
    }
};

TEST_F(SolicitudesClave_, ElReinicioBorraLasDelComprobanteNoGrabado) {
    FrmMvVentas& f = Abre();
    Solicitud(QStringLiteral("000100000300A"), 1);  // approved, then the document was abandoned
    Solicitud(QStringLiteral("000100000301A"), 1);  // stored with its approval
    Solicitud(QStringLiteral("000100000302A"), 0);  // another desk's document: never asked here
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA) VALUES ('FC', "
                           "'000100000301A', 0, 0, 'CLI00001')"));
    f.documento.mSolicitudesClave = {{QStringLiteral("FC"), QStringLiteral("000100000300A")},
                           {QStringLiteral("FC"), QStringLiteral("000100000301A")}};
    f.Inicializa();
    EXPECT_EQ(Solicitudes(QStringLiteral("000100000300A")), 0);
    EXPECT_EQ(Solicitudes(QStringLiteral("000100000301A")), 1);
    EXPECT_EQ(Solicitudes(QStringLiteral("000100000302A")), 1);
    EXPECT_TRUE(f.documento.mSolicitudesClave.isEmpty());
}

}  // namespace
