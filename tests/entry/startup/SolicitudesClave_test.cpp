// The reset of an unsaved document removes the approval requests it sent, so a later document
// under the same number never reads them; a stored document keeps its approvals, and another
// desk's request of the same number, or one a save took, stays.
#include <gtest/gtest.h>

#include "common/VentanaVentas.h"

namespace {

class SolicitudesClave_ : public VentanaVentas {
protected:
    // A request as its desk asked it (`solicitante`, this desk's user unless told) and a
    // supervisor answered it.
    void Solicitud(const QString& id, const QString& solicitud, int autorizado, int consumida = 0,
                   const QString& solicitante = QStringLiteral("DEMO")) {
        Ejecuta(QStringLiteral("INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, "
                               "Mensaje_1, Autorizado, IDSOLICITUD, CONSUMIDA, SOLICITANTE) VALUES ('14/12/26', '10:00', 'FC', '%1', "
                               "'ART0001', '00', 'x', %2, '%3', %4, '%5')")
                    .arg(id)
                    .arg(autorizado)
                    .arg(solicitud)
                    .arg(consumida)
                    .arg(solicitante));
    }
    // The rows stored, as the fixture sees them: another desk's request not yet sent through the
    // road is not the clerk's to see.
    int Solicitudes(const QString& solicitud) {
        return ConexionFixture().Execute(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = '%1'").arg(solicitud)).Campo(0).toInt();
    }
};

TEST_F(SolicitudesClave_, ElReinicioBorraLasDelComprobanteNoGrabado) {
    FrmMvVentas& f = Abre();
    Solicitud(QStringLiteral("000100000300A"), QStringLiteral("S300"), 1);  // approved, then the document was abandoned
    Solicitud(QStringLiteral("000100000300A"), QStringLiteral("OTRA300"), 1, 0, QStringLiteral("VENDEDOR1"));  // another desk's, same number
    Solicitud(QStringLiteral("000100000301A"), QStringLiteral("S301"), 1);  // stored with its approval
    Solicitud(QStringLiteral("000100000302A"), QStringLiteral("S302"), 1, 1);  // taken by a save
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA) VALUES ('FC', "
                           "'000100000301A', 0, 0, 'CLI00001')"));
    f.documento.mSolicitudesClave = {{QStringLiteral("FC"), QStringLiteral("000100000300A"), QStringLiteral("S300"), {}, {}},
                                     {QStringLiteral("FC"), QStringLiteral("000100000301A"), QStringLiteral("S301"), {}, {}},
                                     {QStringLiteral("FC"), QStringLiteral("000100000302A"), QStringLiteral("S302"), {}, {}}};
    f.documento.mSolicitudesAprobadas = {QStringLiteral("S300")};
    f.Inicializa();
    EXPECT_EQ(Solicitudes(QStringLiteral("S300")), 0);
    EXPECT_EQ(Solicitudes(QStringLiteral("OTRA300")), 1);
    EXPECT_EQ(Solicitudes(QStringLiteral("S301")), 1);
    EXPECT_EQ(Solicitudes(QStringLiteral("S302")), 1);
    EXPECT_TRUE(f.documento.mSolicitudesClave.isEmpty());
    EXPECT_TRUE(f.documento.mSolicitudesAprobadas.isEmpty());
}

}  // namespace
