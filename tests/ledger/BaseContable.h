#pragma once
// Fixture of the ledger tests: numbering rows, ledger rows and settings written straight into
// the test database.
#include <QString>
#include <QStringList>
#include <functional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"

class BaseContable : public BaseDePrueba {
protected:
    // One numbering row of V_TA_CPTE serving `letras`, with the same columns for each letter.
    void Talonario(const QString& codigo, int talonario, const QString& letras, int sucursal, qint64 ultimo, qint64 desde,
                   qint64 hasta, const QString& unegocio = QStringLiteral("NULL"), const QString& extra = QString(),
                   const QString& valoresExtra = QString()) {
        QString cols = QStringLiteral("CODIGO, TALONARIO, LETRAS, UNEGOCIO, SISTEMA");
        QString vals = db->SQLValue(codigo) + u',' + QString::number(talonario) + u',' +
                       (letras == u"NULL" ? QStringLiteral("NULL") : db->SQLValue(letras)) + u',' + unegocio + QStringLiteral(",'VENTAS'");
        const QString todas = letras == u"NULL" ? QStringLiteral("X") : letras;
        for (QChar l : todas) {
            cols += QStringLiteral(", %1_SUC_DEFAULT, %1_ULTIMO_NRO, %1_NRO_DESDE, %1_NRO_HASTA").arg(l);
            vals += QStringLiteral(", %1, %2, %3, %4").arg(sucursal).arg(ultimo).arg(desde).arg(hasta);
        }
        if (!extra.isEmpty()) {
            cols += u',' + extra;
            vals += u',' + valoresExtra;
        }
        Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (%1) VALUES (%2)").arg(cols, vals));
    }
    void Configura(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', %1, %2, '')")
                    .arg(db->SQLValue(clave), db->SQLValue(valor)));
        CfgCacheElimina(QStringLiteral(" "), QStringLiteral("DATOS"));
    }
    // One ledger row of a document's entry.
    void Asiento(const QString& tc, const QString& suc, const QString& num, const QString& letra, int mes, int nro,
                 int secuencia = 1, int periodo = 2026, const QString& tipoReg = QStringLiteral("VTA"),
                 const QString& cuenta = QStringLiteral("1.2.01"), const QString& dh = QStringLiteral("D"),
                 const QString& importe = QStringLiteral("100")) {
        Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, [NUMERO ASIENTO], "
                               "SECUENCIA, PERIODO, TIPO_REG, FECHA, [DEBE-HABER], IMPORTE) VALUES (%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,"
                               "'14/%11/2026',%12,%13)")
                    .arg(db->SQLValue(tc), db->SQLValue(suc), db->SQLValue(num), db->SQLValue(letra), db->SQLValue(cuenta))
                    .arg(mes)
                    .arg(nro)
                    .arg(secuencia)
                    .arg(periodo)
                    .arg(db->SQLValue(tipoReg))
                    .arg(mes, 2, 10, QLatin1Char('0'))
                    .arg(db->SQLValue(dh), importe));
    }

    // On a clerk's login the server takes ledger rows, cost centres and numbers only with their
    // document, written in the same transaction: what a test runs of a save goes with the header
    // that save writes. A header stored by an earlier save of the test goes first (the fixture).
    QString Cabecera(const QString& tc, const QString& id) { return CabeceraNueva(tc, id, QStringLiteral("CLI00001")); }
    // A debit note's header as its save writes it, naming the pending supplier credit note `nota`
    // it settles (the only document whose save reverses such a note's entry).
    QString NotaDeDebito(const QString& id, const QString& nota) {
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'ND' AND IDCOMPROBANTE = %1").arg(db->SQLValue(id)));
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, TCORIGEN, AP_SUCURSAL, AP_NUMERO, "
                              "AP_LETRA) VALUES ('ND', %1, 0, 'PRV00001', 0, 'NCPE', %2, %3, %4)")
            .arg(db->SQLValue(id), db->SQLValue(nota.left(4)), db->SQLValue(nota.mid(4, 8)), db->SQLValue(nota.mid(12, 1)));
    }
    // The statements in one transaction, as the save runs them. True when it committed.
    bool GrabaLote(const QStringList& sentencias) {
        bool fallo = false;
        long long nativo = 0;
        GActualizarDatoScript(sentencias, fallo, nativo);
        return !fallo;
    }
    // The same with the document tc id on a clerk's login.
    bool GrabaDocumento(QStringList sentencias, const QString& tc, const QString& id) {
        if (ComoCajero()) sentencias << Cabecera(tc, id) << GrabacionEnServidor(tc, id);
        return GrabaLote(sentencias);
    }
    // A step of a save whose number is behind its numbering row (another desk moved the row on
    // meanwhile): on a clerk's login in one transaction with its header and the server's save, the
    // row left as it stands; the server may refuse that number. True when it committed.
    bool EnDocumentoAtrasado(const QString& tc, const QString& id, const std::function<void()>& paso) {
        if (!ComoCajero()) {
            paso();
            return true;
        }
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = %1 AND IDCOMPROBANTE = %2").arg(db->SQLValue(tc), db->SQLValue(id)));
        try {
            GuardaTransaccion t(db->gCnn());
            db->gCnn().Execute(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES (%1, %2, 0, "
                                              "'CLI00001', 0)")
                                   .arg(db->SQLValue(tc), db->SQLValue(id)));
            paso();
            db->gCnn().Execute(GrabacionEnServidor(tc, id));
            t.Confirma();
            return true;
        } catch (const ExcepcionBD&) {
            return false;
        }
    }
    // A step that writes on its own, on a clerk's login in one transaction with the document.
    void EnDocumento(const QString& tc, const QString& id, const std::function<void()>& paso) {
        if (!ComoCajero()) return paso();
        GuardaTransaccion t(db->gCnn());
        ASSERT_TRUE(db->EjecutaConsultaSQL(Cabecera(tc, id)));
        paso();
        ASSERT_TRUE(db->EjecutaConsultaSQL(GrabacionEnServidor(tc, id)));
        t.Confirma();
    }
};

// The cost-centre tests: the demo company (its accounts, centres and distribution tables), the
// first business unit and two decimals.
class BaseCentrosCosto : public BaseContable {
protected:
    void SetUp() override {
        conDemo = true;
        BaseContable::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUnegocio = QStringLiteral("   1");
        gCantidadDecimales = QStringLiteral("2");
    }
    // Two accounts without centres of their own: one that uses them (distributed by hand) and
    // one that does not.
    void CuentasSinCentros() {
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, USACCOSTOS) VALUES ('6.1.02', 'GASTOS A DISTRIBUIR', 1)");
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, USACCOSTOS) VALUES ('6.1.03', 'SIN CENTROS', 0)");
    }
    // One account whose distribution table does not ask (6.2.01) and one whose own centres
    // leave the question unset (6.2.02).
    void CuentasDeConfirmacion() {
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CC_DIST) VALUES ('6.2.01', 'TABLA SIN PREGUNTA', 'D002')");
        Ejecuta("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES ('6.2.02', 'PROPIA NULA')");
        Ejecuta("INSERT INTO MA_CUENTASCCOSTO (CODIGO, CCOSTO, PORCENTAJE) VALUES ('6.2.02', 'A1', 100)");
    }
    // An earlier distribution of account 5.2.01: centre A2 at 25 % of 1000.
    static QString DistribucionAnterior() {
        return QStringLiteral(
            "\r\nINSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,MES_OPERATIVO,CUENTA,SECUENCIA,"
            "CCosto,Porcentaje,Importe) VALUES ('2026',1,'D','STK','   1','14/07/2026',7,'5.2.01',1,'A2',25,250)\r\n");
    }
};
