// The removal of a stored document from the desk, on a clerk's own login: refused by the server
// without a supervisor's approval, with the desk's box for a refused write; with the approval
// asked and answered as the desk does it, the removal takes the approval and the document goes.
// A document this desk saved and the tax authority refused is undone without one.
#include <gtest/gtest.h>

#include <QWidget>

#include "access/EscritorioEnServidor.h"
#include "access/ScriptsTransaccion.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/checks/Anulacion.h"
#include "entry/records/ClaveAutorizacion.h"

namespace {

class AnulacionEnServidor : public EscritorioEnServidor {
protected:
    // A stored invoice with its line, stock row and ledger entry, as another desk saved it.
    QStringList Factura(const QString& id) {
        return {QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, IMPORTE) VALUES ('FC', '%1', 0, "
                               "'CLI00001', 'FERRETERIA EL TORNILLO S.R.L.', 121)")
                    .arg(id),
                QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '%1', 0, 1, "
                               "'ART0001')")
                    .arg(id),
                QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '%1', 0, 1, 'ART0001')")
                    .arg(id),
                QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, \"numero asiento\", SECUENCIA, "
                               "\"debe-haber\", IMPORTE) VALUES ('FC', '%1', '%2', '%3', 'CLI00001', 12, 70, 1, 'D', 121)")
                    .arg(id.left(4), id.mid(4, 8), id.mid(12, 1))};
    }
    int Filas(const QString& id) {
        int n = 0;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_STOCK"})
            n += Cuenta(QStringLiteral("SELECT count(*) FROM %1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%2'").arg(QString::fromLatin1(t), id));
        return n + Cuenta(QStringLiteral("SELECT count(*) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '%1' AND NUMERO = '%2' AND LETRA = '%3'")
                              .arg(id.left(4), id.mid(4, 8), id.mid(12, 1)));
    }
};

TEST_F(AnulacionEnServidor, ConLaAprobacionDelSupervisorElCajeroAnulaElComprobante) {
    const QString id = QStringLiteral("000100000070A");
    Admin(Factura(id));
    ASSERT_EQ(Filas(id), 4);
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;

    // Without the approval the server refuses it; the desk says so in its box and keeps the document.
    EXPECT_FALSE(AnulacionCompleta(QStringLiteral("FC"), id.left(4), id.mid(4, 8), id.mid(12, 1)));
    EXPECT_EQ(Filas(id), 4);
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos().first().contains(QStringLiteral("no puede anular el comprobante FC 000100000070A")))
        << guion->textos().first().toStdString();

    // The desk asks, the supervisor answers from their own desk, the desk reads the answer.
    QList<SolicitudClave> enviadas;
    QStringList aprobadas;
    QWidget ventana;
    Conexion supervisor;
    supervisor.Open(Login(QStringLiteral("SUPERVISOR"), QString::fromUtf8(kClaveSupervisor)));
    guion->RespondeModal([&](QDialog& d) {
        auto& w = static_cast<frmClaveAutorizacion&>(d);
        w.cmdEnviar_Click();
        EXPECT_EQ(supervisor.Execute(QStringLiteral("SELECT zq_autoriza_clavepin('%1')").arg(w.IdSolicitud)).Campo(0).toInt(), 1);
        w.CmdLeer_Click();
        w.lblAceptar_Click();
        return int(QDialog::Accepted);
    });
    registros::ExcepcionesDocumento excepcion;
    excepcion.excepcion = QString::fromLatin1(kExcepcionAnulacion);
    excepcion.padre = &ventana;
    excepcion.cuenta = QStringLiteral("CLI00001");
    ASSERT_TRUE(registros::ClaveAutorizacion({enviadas, aprobadas}, excepcion, QStringLiteral("FC"), id));
    ASSERT_EQ(enviadas.size(), 1);
    // The removal takes the approval, not the save of the document typed again.
    EXPECT_TRUE(aprobadas.isEmpty());
    const QString solicitud = enviadas.first().id;

    EXPECT_TRUE(AnulacionCompleta(QStringLiteral("FC"), id.left(4), id.mid(4, 8), id.mid(12, 1)))
        << guion->textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Filas(id), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MA_CLAVEPIN WHERE IDSOLICITUD = '%1' AND CONSUMIDA = 1").arg(solicitud)), 1);
    // Its record as the removal writes it, in the clerk's name.
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(USUARIO) FROM V_MV_CPTEACCIONES WHERE TC = 'FC' AND IDCOMPROBANTE = '%1' AND TIPO_ACCION = 'B' "
                                   "ORDER BY ID DESC LIMIT 1")
                        .arg(id)),
              "VENDEDOR1");

    // The approval was this document's, once: another one stays.
    const QString otra = QStringLiteral("000100000071A");
    Admin(Factura(otra));
    EXPECT_FALSE(AnulacionCompleta(QStringLiteral("FC"), otra.left(4), otra.mid(4, 8), otra.mid(12, 1)));
    EXPECT_EQ(Filas(otra), 4);
}

// The tax authority refused a voucher this desk has just saved: the desk undoes it without an
// approval, as always; a document another session saved is not undone so.
TEST_F(AnulacionEnServidor, ElComprobanteQueEsteEscritorioGraboSeDeshaceSinAprobacion) {
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    const QString id = QStringLiteral("000100000072A");
    bool fallo = false;
    long long nativo = 0;
    GActualizarDatoScript(Factura(id), fallo, nativo);
    ASSERT_FALSE(fallo) << guion->textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(AnulacionCompleta(QStringLiteral("FC"), id.left(4), id.mid(4, 8), id.mid(12, 1)))
        << guion->textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Filas(id), 0);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(QStringLiteral(" | ")).toStdString();

    const QString ajeno = QStringLiteral("000100000073A");
    Admin(Factura(ajeno));
    EXPECT_FALSE(AnulacionCompleta(QStringLiteral("FC"), ajeno.left(4), ajeno.mid(4, 8), ajeno.mid(12, 1)));
    EXPECT_EQ(Filas(ajeno), 4);
}

// A pending supplier credit note's reconciliation (its application to the reversal a debit note
// made) goes only with the approved removal of the debit note that made it: not on its own, not
// with the removal of a debit note that settled no note, nor another note's with it.
TEST_F(AnulacionEnServidor, LaConciliacionDeUnaNotaPendienteSeVaConLaNotaDeDebitoQueLaHizo) {
    const auto aplicacion = [](const char* tc, const char* id, const char* tcOrigen, const char* origen) {
        const QString i = QString::fromLatin1(id), o = QString::fromLatin1(origen);
        return QStringLiteral("INSERT INTO MV_APLICACION (TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                              "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN) VALUES ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8', '%9', '%10')")
            .arg(QLatin1String(tc), i.left(4), i.mid(4, 8), i.mid(12, 1), i, QLatin1String(tcOrigen), o.left(4), o.mid(4, 8))
            .arg(o.mid(12, 1), o);
    };
    // Debit notes 30 (settled note 40) and 31 (settled none), each with its removal approved for
    // the clerk; notes 40 and 41 reconciled.
    const auto aprobada = [](const char* id) {
        return QStringLiteral("INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, MENSAJE_1, "
                              "AUTORIZADO, USUARIO, IDSOLICITUD, SOLICITANTE, SOLICITADA, CONSUMIDA, ENVIADA) VALUES ('14/12/26', '10:30', 'ND', "
                              "'%1', '', '%2', 'Anulacion', 1, 'SUPERVISOR', 'A%1', 'VENDEDOR1', localtimestamp, 0, 1)")
            .arg(QLatin1String(id), QLatin1String(kExcepcionAnulacion));
    };
    Admin({QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('ND', '000100000030A', 0, 'CLI00001')"),
           QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('ND', '000100000031A', 0, 'CLI00001')"),
           aplicacion("ND", "000100000030A", "NCPE", "000100000040A"), aplicacion("NCPE", "000100000040A", "NCPE", "000100000040C"),
           aplicacion("NCPE", "000100000041A", "NCPE", "000100000041C"), aprobada("000100000030A"), aprobada("000100000031A")});
    if (HasFatalFailure()) return;
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero)));
    const auto anula = [](const char* id) {
        return QStringList{QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = 'A%1'").arg(QLatin1String(id)),
                           QStringLiteral("SELECT zq_anula_comprobante('ND', '%1')").arg(QLatin1String(id))};
    };
    const QString deLa40 = QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'NCPE' AND IDCOMPROBANTE_ORIGEN = '000100000040C'");
    const QString deLa41 = QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'NCPE' AND IDCOMPROBANTE_ORIGEN = '000100000041C'");
    CompruebaTransacciones(c, {
        {{deLa40}, true},
        {anula("000100000031A") << deLa40, true},
        {anula("000100000030A") << deLa41, true},
        {anula("000100000030A") << deLa40, false},
    });
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE TC = 'NCPE' AND IDCOMPROBANTE_ORIGEN = '000100000040C'")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM MV_APLICACION WHERE TC = 'NCPE' AND IDCOMPROBANTE_ORIGEN = '000100000041C'")), 1);
}

}  // namespace
