// Removing a stored document from the letter box: only with the user's right or a
// supervisor's approval, and never a document the tax authority authorised or may have.
#include <gtest/gtest.h>

#include "access/Sesion.h"
#include "entry/checks/Anulacion.h"
#include "entry/validation/Suplentes.h"
#include "entry/validation/CampoValida.h"
#include "entry/validation/EncabezadoMemoria.h"
#include "entry/validation/EncabezadoDePrueba.h"
#include "taxauthority/ModWSFE_Afip.h"

namespace {

class LetraAnulacion_ : public EncabezadoDePrueba {
protected:
    void TearDown() override {
        gUsuarioLogeado.clear();
        EncabezadoDePrueba::TearDown();
    }
    bool Letra(const QString& letra) {
        CampoEntrada* c = e->Caja(QStringLiteral("LETRA"));
        c->SetText(letra);
        return CampoValida(*e)(*c);
    }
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
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS"));
        Ejecuta(QStringLiteral("DELETE FROM MV_CAE_INCIERTOS"));
        if (c.sinConfirmar)
            Ejecuta(QStringLiteral("INSERT INTO MV_CAE_INCIERTOS (TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO) VALUES ('FC', "
                                   "'000100000200A', 1, 1, 200)"));
        const qsizetype antes = suplentes::Llamadas().size();
        NuevoGuion();
        gUsuarioLogeado = QString::fromLatin1(c.usuario);
        e->estado.ModoFacturaElectronica = true;
        e->entradaTipo = QStringLiteral("EFC");
        e->FijaCaja(QStringLiteral("SUCURSAL"), QStringLiteral("0001"));
        e->FijaCaja(QStringLiteral("NUMERO"), QStringLiteral("00000200"));
        Guardado(QStringLiteral("000100000200A"), c.anulada);
        if (c.conCAE)
            Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE) VALUES ('FC', "
                                   "'000100000200A', '1', '71234567890123')"));
        if (!c.anulada) guion->Responde(dlg::vbYes);
        const bool aceptada = Letra(QStringLiteral("A"));
        EXPECT_EQ(aceptada, c.borrado);
        EXPECT_EQ(Guardados(QStringLiteral("000100000200A")), c.borrado ? 0 : 1);
        EXPECT_EQ(guion->textos(), c.textos);
        EXPECT_EQ(suplentes::Llamadas().mid(antes).contains(QStringLiteral("ClaveAutorizacion(FC|000100000200A|04)")),
                  c.pideAprobacion)
            << suplentes::Llamadas().join(" ").toStdString();
    }
}

}  // namespace
