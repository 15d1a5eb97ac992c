// The removal of a stored document from the desk, on a clerk's own login: refused by the server
// without a supervisor's approval, with the desk's box for a refused write; with the approval
// asked and answered as the desk does it, the removal takes the approval and the document goes.
// The document this desk's last save stored is annulled where it stands without one (the fiscal
// printer refused it), once.
#include <gtest/gtest.h>

#include <QWidget>

#include "access/EscritorioEnServidor.h"
#include "access/ScriptsTransaccion.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/checks/Anulacion.h"
#include "entry/records/Anulacion.h"
#include "entry/records/ClaveAutorizacion.h"
#include "entry/save/DocumentoEnMemoria.h"
#include "pricing/clsTotales.h"

#include <tuple>

namespace {

class AnulacionEnServidor : public EscritorioEnServidor {
protected:
    // A stored invoice with its line, stock row and ledger entry (of number `asiento`, its two
    // rows), as another desk saved it.
    QStringList Factura(const QString& id, int asiento = 70) {
        QStringList r{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, IMPORTE) VALUES ('FC', '%1', 0, "
                                     "'CLI00001', 'FERRETERIA EL TORNILLO S.R.L.', 121)")
                          .arg(id),
                      QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '%1', 0, 1, "
                                     "'ART0001')")
                          .arg(id),
                      QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) VALUES ('FC', '%1', 0, 1, 'ART0001')")
                          .arg(id)};
        for (const auto& [secuencia, cuenta, lado] : {std::tuple{1, "CLI00001", "D"}, std::tuple{2, "4.1.01", "H"}})
            r << QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                                "\"debe-haber\", IMPORTE) VALUES ('FC', '%1', '%2', '%3', '%4', 12, 2026, %5, %6, '%7', 121)")
                     .arg(id.left(4), id.mid(4, 8), id.mid(12, 1), QLatin1String(cuenta))
                     .arg(asiento)
                     .arg(secuencia)
                     .arg(QLatin1String(lado));
        return r;
    }
    // The statements run by the desk as one transaction: the server's refusal, empty when stored.
    static QString Corre(const QStringList& sentencias) {
        bool fallo = false;
        long long nativo = 0;
        QString error;
        GActualizarDatoScript(sentencias, fallo, nativo, false, false, nullptr, &error, false);
        return fallo ? error : QString();
    }
    // Saved by this desk, through the server's save: the numbering's next number (the fixture
    // makes it the invoice's), its entry under the next entry number, claimed.
    QString Graba(const QString& id) {
        const QString numero = QString::number(id.mid(4, 8).toInt());
        Admin({QStringLiteral("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = %1 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1").arg(numero),
               QStringLiteral("UPDATE TA_COMPROBANTES SET A_ULTIMO_NRO = %1 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1").arg(numero)});
        const int asiento = Texto(QStringLiteral("SELECT greatest((SELECT coalesce(max(\"numero asiento\"), 0) FROM MV_ASIENTOS WHERE MES_OPERATIVO = 12 "
                                                 "AND PERIODO = 2026 AND coalesce(TIPO_REG, '') = ''), (SELECT coalesce(max(\"numero asiento\"), 0) "
                                                 "FROM MV_ASIENTOS_NUMEROS WHERE MES_OPERATIVO = 12 AND PERIODO = 2026 AND TIPO_REG = '')) + 1"))
                                .toInt();
        return Corre(Factura(id, asiento)
                     << QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, \"numero asiento\") VALUES (12, 2026, '', %1)")
                            .arg(asiento)
                     << gDB().ViaServidor(QStringLiteral("zq_graba_comprobante"), {QStringLiteral("FC"), id}));
    }
    // Header, line, stock row and the entry's two rows.
    static constexpr int kFilas = 5;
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
    ASSERT_EQ(Filas(id), kFilas);
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;

    // Without the approval the server refuses it; the desk says so in its box and keeps the document.
    EXPECT_FALSE(AnulacionCompleta(QStringLiteral("FC"), id.left(4), id.mid(4, 8), id.mid(12, 1)));
    EXPECT_EQ(Filas(id), kFilas);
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
    EXPECT_EQ(Filas(otra), kFilas);
}

// The fiscal printer refused the invoice this desk has just saved: the desk annuls it where it
// stands without an approval, once, and the server records it; removed it is not without one,
// and no other document is annulled so.
TEST_F(AnulacionEnServidor, ElUltimoComprobanteQueEsteEscritorioGraboSeAnulaSinAprobacion) {
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    const QString id = QStringLiteral("000100000072A"), ajeno = QStringLiteral("000100000073A");
    Admin(Factura(ajeno));
    ASSERT_EQ(Graba(id), QString());
    ASSERT_EQ(Filas(id), kFilas);
    EXPECT_FALSE(AnulacionCompleta(QStringLiteral("FC"), id.left(4), id.mid(4, 8), id.mid(12, 1)));
    EXPECT_EQ(Filas(id), kFilas);
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos().first().contains(QStringLiteral("no puede anular el comprobante FC 000100000072A")))
        << guion->textos().first().toStdString();

    DocumentoEnMemoria d;
    d.FijaCampo("NOMBRE", "FERRETERIA EL TORNILLO S.R.L.");
    d.Totales().mTotal = Currency::DesdeEntero(121);
    EXPECT_FALSE(registros::AnulaCpteGrabado(d, QStringLiteral("FC"), ajeno));
    EXPECT_EQ(Texto(QStringLiteral("SELECT coalesce(ANULADA, 0) || '/' || sum(a.IMPORTE) FROM V_MV_CPTE c, MV_ASIENTOS a WHERE c.TC = 'FC' "
                                   "AND c.IDCOMPROBANTE = '%1' AND a.TC = 'FC' AND a.NUMERO = '%2' GROUP BY c.ANULADA")
                        .arg(ajeno, ajeno.mid(4, 8))),
              "0/242.0000");
    const qsizetype vistos = guion->textos().size();
    EXPECT_TRUE(registros::AnulaCpteGrabado(d, QStringLiteral("FC"), id)) << guion->textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(guion->textos().size(), vistos);
    EXPECT_EQ(Filas(id), kFilas);
    EXPECT_EQ(Texto(QStringLiteral("SELECT c.ANULADA || '/' || s.ANULADO || '/' || a.IMPORTE FROM V_MV_CPTE c, V_MV_STOCK s, MV_ASIENTOS a "
                                   "WHERE c.TC = 'FC' AND c.IDCOMPROBANTE = '%1' AND s.TC = 'FC' AND s.IDCOMPROBANTE = '%1' AND a.TC = 'FC' "
                                   "AND a.NUMERO = '%2'")
                        .arg(id, id.mid(4, 8))),
              "1/1/0.0000");
    // Its record is the server's, in the clerk's name, after the removal's that was refused.
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(btrim(USUARIO) || '|' || btrim(SYSTEMUSER), ',' ORDER BY ID) FROM V_MV_CPTEACCIONES "
                                   "WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'")
                        .arg(id)),
              "VENDEDOR1|ZelquorMain,VENDEDOR1|Error Fiscal");
    EXPECT_FALSE(registros::AnulaCpteGrabado(d, QStringLiteral("FC"), id));
    EXPECT_EQ(guion->textos().size(), vistos + 1);
}

// The desk's removal of an invoice takes the counter receipt its save wrote with it, and no
// other: another customer's receipt a stored application ties to another invoice stays, and the
// removal that would take it is refused whole.
TEST_F(AnulacionEnServidor, LaQuitaSeLlevaSoloElReciboGrabadoConLaFactura) {
    const auto recibo = [](const char* id, const char* cuenta, int asiento, const char* factura) {
        const QString k = QString::fromLatin1(id), f = QString::fromLatin1(factura);
        QStringList r{QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('CBCT', '%1', 0, '%2', 121)")
                          .arg(k, QLatin1String(cuenta)),
                      QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                                     "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('%1', 'CBCT', '%2', '%3', '%4', '%5', 'FC', "
                                     "'%6', '%7', '%8', '%9', 121)")
                          .arg(QLatin1String(cuenta), k.left(4), k.mid(4, 8), k.mid(12, 1), k, f.left(4), f.mid(4, 8), f.mid(12, 1), f)};
        for (const auto& [secuencia, c, lado] : {std::tuple{1, "1.1.01", "D"}, std::tuple{2, cuenta, "H"}})
            r << QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, PERIODO, \"numero asiento\", SECUENCIA, "
                                "\"debe-haber\", IMPORTE) VALUES ('CB', '%1', '%2', '%3', '%4', 12, 2026, %5, %6, '%7', 121)")
                     .arg(k.left(4), k.mid(4, 8), k.mid(12, 1), QLatin1String(c))
                     .arg(asiento)
                     .arg(secuencia)
                     .arg(QLatin1String(lado));
        return r;
    };
    const auto aprobada = [](const char* id) {
        return QStringLiteral("INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, MENSAJE_1, "
                              "AUTORIZADO, USUARIO, IDSOLICITUD, SOLICITANTE, SOLICITADA, CONSUMIDA, ENVIADA) VALUES ('14/12/26', '10:30', 'FC', "
                              "'%1', '', '%2', 'Anulacion', 1, 'SUPERVISOR', 'A%1', 'VENDEDOR1', localtimestamp, 0, 1)")
            .arg(QLatin1String(id), QLatin1String(kExcepcionAnulacion));
    };
    // Invoice 74A and its receipt, saved together; invoice 76A, and another customer's receipt
    // paying an invoice 42B, each on its own, with an application naming that receipt from 76A.
    Admin(QStringList{"BEGIN"} + Factura(QStringLiteral("000100000074A"), 80) + recibo("000100000075X", "CLI00001", 81, "000100000074A") +
          QStringList{"COMMIT"});
    Admin(Factura(QStringLiteral("000100000076A"), 82));
    Admin(recibo("000100000077X", "CLI00002", 83, "000300000042B"));
    Admin({QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, "
                          "LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE) VALUES ('CLI00001', 'FC', '0001', '00000076', 'A', '000100000076A', "
                          "'CBCT', '0001', '00000077', 'X', '000100000077X', 121)"),
           aprobada("000100000074A"), aprobada("000100000076A")});
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    const auto del = [&](const char* id) {
        return Texto(QStringLiteral("SELECT count(*) || ':' || coalesce(sum(a.IMPORTE), 0) FROM MV_ASIENTOS a WHERE a.NUMERO = '%1'")
                         .arg(QString::fromLatin1(id).mid(4, 8))) +
               Texto(QStringLiteral("SELECT '/' || count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(QLatin1String(id)));
    };
    const QString ajeno = del("000100000077X");
    EXPECT_FALSE(AnulacionCompleta(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000076"), QStringLiteral("A")));
    EXPECT_EQ(Filas(QStringLiteral("000100000076A")), kFilas);
    EXPECT_EQ(del("000100000077X"), ajeno);
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_TRUE(guion->textos().last().contains(QStringLiteral("no puede anular el comprobante FC 000100000076A")))
        << guion->textos().last().toStdString();

    EXPECT_TRUE(AnulacionCompleta(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000074"), QStringLiteral("A")))
        << guion->textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Filas(QStringLiteral("000100000074A")), 0);
    EXPECT_EQ(del("000100000075X"), QStringLiteral("0:0/0"));
    EXPECT_EQ(del("000100000077X"), ajeno);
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
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    // The removal of a debit note as the desk makes it, with `ademas` before the server's road.
    const auto quita = [](const char* numero, const QStringList& ademas = {}) {
        const QString id = QStringLiteral("0001%1A").arg(QLatin1String(numero));
        return SentenciasPermisoAnulacion(gDB(), QStringLiteral("ND"), id, true) +
               SentenciasAnulacion(gDB(), QStringLiteral("ND"), QStringLiteral("0001"), QString::fromLatin1(numero), QStringLiteral("A")) + ademas +
               SentenciaViaAnulacion(gDB(), QStringLiteral("ND"), id);
    };
    const QString deLa40 = QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'NCPE' AND IDCOMPROBANTE_ORIGEN = '000100000040C'");
    const QString deLa41 = QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'NCPE' AND IDCOMPROBANTE_ORIGEN = '000100000041C'");
    const auto quedan = [&] {
        return Texto(QStringLiteral("SELECT string_agg(btrim(TC) || btrim(IDCOMPROBANTE_ORIGEN), ',' ORDER BY IDCOMPROBANTE_ORIGEN) FROM MV_APLICACION"));
    };
    const QString todas = quedan();
    const QList<QStringList> intentos{QStringList{deLa40} + SentenciaViaAnulacion(gDB(), QStringLiteral("ND"), QStringLiteral("000100000030A")),
                                      quita("00000031", {deLa40}), quita("00000030", {deLa41})};
    for (const QStringList& intento : intentos) {
        EXPECT_TRUE(Corre(intento).contains(QStringLiteral("no puede anular"))) << intento.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(quedan(), todas);
    }
    EXPECT_EQ(Corre(quita("00000030")), QString());
    EXPECT_EQ(quedan(), QStringLiteral("NCPE000100000041C"));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE TC = 'ND'")), 1);
}

}  // namespace
