// Removing a stored document from the letter box: only with the user's right or a
// supervisor's approval, and never a document the tax authority authorised or may have.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "access/Sesion.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/checks/Anulacion.h"
#include "entry/validation/EncabezadoDeVentana.h"
#include "taxauthority/ModWSFE_Afip.h"

namespace {

// Runs the letter check in electronic mode over a key that is already stored, once per row of a
// case table, and compares the answer, the texts shown, the approval asked for and what is left in
// the table. A case stores its rows and scripts its replies first, because both must be in place
// when letter A sets the check going. The fixture's helpers write and count documents straight in
// the database. The logged user is a global, so TearDown clears it before the base class takes
// down the rest.
class LetraAnulacion_ : public EncabezadoDeVentana {
protected:
    void TearDown() override {
        gUsuarioLogeado.clear();
        EncabezadoDeVentana::TearDown();
    }
    bool Letra(const QString& letra) { return Valida(QStringLiteral("LETRA"), letra); }
    void Guardado(const QString& clave, bool anulada) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA) VALUES ('FC', '%1', 0, "
                               "%2, 'CLI00001')")
                    .arg(clave, anulada ? QStringLiteral("1") : QStringLiteral("0")));
    }
    int Guardados(const QString& clave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(clave)).toInt();
    }
};

TEST_F(LetraAnulacion_, DerechoAprobacionYCAE) {
    struct Caso {
        const char* nombre;
        const char* usuario;
        bool anulada;  // the stored document was annulled before
        bool conCAE;
        // One expectation covers two results: the letter is accepted exactly when the stored
        // document is removed, so a refusal must leave its row in place.
        bool borrado;
        QStringList textos;
        bool pideAprobacion;
        bool sinConfirmar = false;  // sent to the tax authority, its answer not known
    };
    const QString pregunta = QStringLiteral(
        "Atención, el comprobante FC 0001 00000200A ya se encuentra registrado,-Desea que el Sistema anule automaticamente "
        "el comprobante registrado para volver a cargarlo...?");
    const QString conCAE = TextoAnulacionConCAE(QStringLiteral("FC"), QStringLiteral("000100000200A"));
    const QString sinDerecho = TextoAnulacionNoAutorizada();
    const QString sinConfirmar = TextoCaeSinConfirmar(QStringLiteral("FC"), QStringLiteral("000100000200A"));
    const std::vector<Caso> casos = {
        {"administrador", "DEMO", false, false, true, {pregunta}, false},
        {"sin derecho ni aprobacion", "VENDEDOR1", false, false, false, {pregunta, sinDerecho}, true},
        {"usuario desconocido", "NADIE", false, false, false, {pregunta, sinDerecho}, true},
        {"con CAE", "DEMO", false, true, false, {pregunta, conCAE}, false},
        {"anulado sin derecho", "VENDEDOR1", true, false, false, {sinDerecho}, true},
        {"anulado con CAE", "DEMO", true, true, false, {conCAE}, false},
        {"anulado con derecho", "DEMO", true, false, true, {}, false},
        {"autorizacion sin confirmar", "DEMO", false, false, false, {pregunta, sinConfirmar}, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one key, so a document, CAE or unconfirmed request left by an earlier
        // row would change the outcome of the next.
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS"));
        Ejecuta(QStringLiteral("DELETE FROM MV_CAE_INCIERTOS"));
        if (c.sinConfirmar)
            Ejecuta(QStringLiteral("INSERT INTO MV_CAE_INCIERTOS (TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO) VALUES ('FC', "
                                   "'000100000200A', 1, 1, 200)"));
        NuevoGuion();
        gUsuarioLogeado = QString::fromLatin1(c.usuario);
        // The type is entered as EFC, while the stored rows and the messages carry FC. Branch
        // 0001, number 00000200 and letter A make the key 000100000200A.
        ASSERT_TRUE(Tipo(QStringLiteral("EFC")));
        Estado().ModoFacturaElectronica = true;
        e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
        e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000200"));
        Guardado(QStringLiteral("000100000200A"), c.anulada);
        // The administrator's right, on a clerk's login.
        if (gUsuarioLogeado == u"DEMO") AnulacionAprobada(QStringLiteral("FC"), QStringLiteral("000100000200A"));
        if (c.conCAE)
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES ('FC', "
                                   "'000100000200A', '1', '71234567890123')"));
        // Only a live document brings up the question; an annulled one goes straight to the
        // checks, so a Yes queued for it would never be used.
        if (!c.anulada) guion->Responde(dlg::vbYes);
        // The supervisor's approval window, refused: what it asks for is kept.
        QStringList aprobacion;
        // The reply runs inside the Letra call below, so capturing the list by reference is sound.
        // The cast relies on the approval window being the dialog opened here.
        if (c.pideAprobacion)
            guion->RespondeModal([&aprobacion](QDialog& d) {
                auto& w = static_cast<frmClaveAutorizacion&>(d);
                aprobacion << w.TC << w.idcomprobante;
                for (int i = 0; i < w.Lvw->topLevelItemCount(); ++i)
                    aprobacion << w.Lvw->topLevelItem(i)->text(frmClaveAutorizacion::Motivo);
                return int(QDialog::Rejected);
            });
        const bool aceptada = Letra(QStringLiteral("A"));
        EXPECT_EQ(aceptada, c.borrado);
        EXPECT_EQ(Guardados(QStringLiteral("000100000200A")), c.borrado ? 0 : 1);
        EXPECT_EQ(guion->textos(), c.textos);
        // Type, key and a single reason row: a second reason in the window's list would lengthen
        // what was collected and fail the comparison. Where no approval is due, the list must
        // still be empty.
        const QStringList pedida = {"FC", "000100000200A", "04"};
        EXPECT_EQ(aprobacion, c.pideAprobacion ? pedida : QStringList());
        EXPECT_EQ(guion->pendientes(), 0);
        EXPECT_EQ(guion->faltantes(), 0);
    }
}

}  // namespace
