// A mutual's voucher books and a point of sale's link row, tried on a clerk's own login
// (VENDEDOR1 of the demo company): a pending book is tied only to the invoice the clerk's own
// transaction saves, never moved off another document; a point of sale's pending work is only
// ever added by a clerk, never taken away.
#include <gtest/gtest.h>

#include "access/EscritorioEnServidor.h"

namespace {

class BonosEnServidor : public EscritorioEnServidor {
protected:
    void SetUp() override {
        EscritorioEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Book 7 pending, book 8 invoiced on another desk's FC 80, and that invoice.
        Admin({"INSERT INTO V_MV_BONOS (IDTIPOBONO, IDBONO, CUENTA, UNITARIO) VALUES ('   1', 7, 'CLI00001', 50)",
               "INSERT INTO V_MV_BONOS (IDTIPOBONO, IDBONO, CUENTA, UNITARIO, TC, IDCOMPROBANTE) VALUES ('   1', 8, 'CLI00001', 50, 'FC', "
               "'000100000080A')",
               "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000080A', 0, 'CLI00001', 50)",
               // The invoice the clerk saves next is FC A 81.
               "UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 81 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1",
               "UPDATE TA_COMPROBANTES SET A_ULTIMO_NRO = 81 WHERE CODIGO = 'FC' AND A_SUC_DEFAULT = 1",
               "INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, PEND_CLIENTES, PEND_PROVEEDORES, PEND_TABLAS, PEND_ARTICULOS, PEND_PRECIOS) "
               "VALUES ('  91', 'CAJA NORTE', 1, 1, 1, 1, 1)",
               "INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, PEND_CLIENTES, PEND_PROVEEDORES, PEND_TABLAS, PEND_ARTICULOS, PEND_PRECIOS) "
               "VALUES ('  92', 'CAJA SUR', 0, 0, 0, 0, 0)"});
    }
    void Entra(Conexion& c) { c.Open(Login(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero))); }
    // Every book, or those of the fixture (7 and 8).
    QString Bonos(bool deLaPrueba = false) {
        return Texto(QStringLiteral("SELECT string_agg(IDBONO || ':' || coalesce(btrim(TC), '') || ':' || coalesce(btrim(IDCOMPROBANTE), ''), ',' "
                                    "ORDER BY IDBONO) FROM V_MV_BONOS%1")
                         .arg(deLaPrueba ? QStringLiteral(" WHERE IDBONO IN (7, 8)") : QString()));
    }
    QString Puntos() {
        return Texto(QStringLiteral("SELECT string_agg(CODIGO || ':' || coalesce(CONECTADO, 0) || PEND_CLIENTES || PEND_PROVEEDORES || "
                                    "PEND_TABLAS || PEND_ARTICULOS || PEND_PRECIOS, ',' ORDER BY CODIGO) FROM V_TA_TPV WHERE CODIGO IN ('  91', '  92')"));
    }
    // The clerk's next invoice, FC A 81, with the remark line that names book `bono` of kind 1
    // (none when 0), as the save writes them; and the save's road on it.
    static QString Factura(int bono = 7) {
        QString f = QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE) VALUES ('FC', '000100000081A', 0, 'CLI00001', 50)");
        if (bono > 0)
            f += QStringLiteral("; INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, OBSERVACION, IDTIPOBONO, IDBONO) "
                                "VALUES ('FC', '000100000081A', 0, 1, 'Bono %1', '   1', '%1')")
                     .arg(bono);
        return f;
    }
    static QString Graba() { return QStringLiteral("SELECT zq_graba_comprobante('FC', '000100000081A')"); }
    // The credit note NC A 14 for received vouchers of `cuenta` for `importe`, its remark line,
    // the marks of the demo's vouchers of 1 December (books 901 and 902, 363.00), its entry and its save.
    static QString Nota(const char* cuenta, const char* importe) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, FECHA, SUCURSAL, NUMERO, LETRA) "
                              "VALUES ('NC', '000100000014A', 0, '%1', %2, '2026-12-30', '0001', '00000014', 'A')")
            .arg(QString::fromLatin1(cuenta), QString::fromLatin1(importe));
    }
    static QString LineaNota(const char* texto, const char* importe) {
        return QStringLiteral("INSERT INTO V_MV_CPTE_OBSERV (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, TIPO_OBS, OBSERVACION, IMPORTE) "
                              "VALUES ('NC', '000100000014A', 0, 1, 'OC', '%1', %2)")
            .arg(QString::fromUtf8(texto), QString::fromLatin1(importe));
    }
    static QStringList NotaDeBonos(const char* cuenta) {
        return QStringList{Nota(cuenta, "363"), LineaNota("Bonos Recepcionados para la Cuenta 4.1.01 en la Fecha: 01/12/2026", "363"),
                QStringLiteral("UPDATE V_MV_BONOS_DETALLE SET IDNC = '000100000014A' WHERE FECHARECEPCION = '01/12/2026' AND "
                               "(IDNC IS NULL OR IDNC = '') AND ((IDBONO = 901 AND IDTIPOBONO = '   1') OR (IDBONO = 902 AND IDTIPOBONO = '   1'))")} +
               AsientoPropuesto(QStringLiteral("NC"), QStringLiteral("000100000014A")) + QStringList{QStringLiteral("SELECT zq_graba_comprobante('NC', '000100000014A')")};
    }
    void NumeraNota() {
        Admin({"UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 14 WHERE CODIGO = 'NC' AND A_SUC_DEFAULT = 1",
               "UPDATE TA_COMPROBANTES SET A_ULTIMO_NRO = 14 WHERE CODIGO = 'NC' AND A_SUC_DEFAULT = 1"});
    }
    QString Detalle() {
        return Texto(QStringLiteral("SELECT string_agg(IDBONO || ':' || FECHARECEPCION || ':' || coalesce(IDNC, ''), ',' ORDER BY ID) FROM V_MV_BONOS_DETALLE"));
    }
    static QString Ata(int bono, const char* id, const char* tc = "FC") {
        return QStringLiteral("UPDATE v_mv_bonos SET TC='%1' , IDCOMPROBANTE='%2'  WHERE IDTIPOBONO='   1' AND IDBONO=%3")
            .arg(QString::fromLatin1(tc), QString::fromLatin1(id))
            .arg(bono);
    }
};

// A clerk writes books only through its proposal, which only the save's road stores: the road
// takes a book only blank, onto an invoice of its own save whose remarks name that book.
TEST_F(BonosEnServidor, UnBonoPendienteSeAtaSoloAlComprobanteQueSeGraba) {
    Conexion c;
    Entra(c);
    const QString antes = Bonos();
    CompruebaTransacciones(
        c, {// Onto another desk's stored invoice, or a key with no header: no road stores it.
            {{Ata(7, "000100000080A")}, true},
            {{Ata(7, "000100000099A")}, true},
            {{Factura(), Ata(7, "000100000080A"), Graba()}, true},
            {{Factura(), Ata(7, "000100000099A"), Graba()}, true},
            // The invoiced book moved to the clerk's own new invoice, blanked first or not, or blanked.
            {{Factura(8), Ata(8, "000100000081A"), Graba()}, true},
            {{QStringLiteral("UPDATE V_MV_BONOS SET TC = NULL, IDCOMPROBANTE = NULL WHERE IDBONO = 8"), Factura(8), Ata(8, "000100000081A"), Graba()},
             true},
            {{Factura(), QStringLiteral("UPDATE V_MV_BONOS SET TC = '', IDCOMPROBANTE = '' WHERE IDBONO = 8"), Graba()}, true},
            // Every book at once onto the clerk's own invoice.
            {{Factura(), QStringLiteral("UPDATE V_MV_BONOS SET TC = 'FC', IDCOMPROBANTE = '000100000081A'"), Graba()}, true},
            // Its own invoice's book, then moved on to another desk's.
            {{Factura(), Ata(7, "000100000081A"), Ata(7, "000100000080A"), Graba()}, true},
            // Onto its own invoice, whose remarks name no book or another one.
            {{Factura(0), Ata(7, "000100000081A"), Graba()}, true},
            {{Factura(8), Ata(7, "000100000081A"), Graba()}, true},
            // Under another type than the invoice's.
            {{Factura(), Ata(7, "000100000081A", "NC"), Graba()}, true},
            // A book of the clerk's own, or one removed.
            {{Factura(), QStringLiteral("INSERT INTO V_MV_BONOS (IDTIPOBONO, IDBONO, CUENTA, UNITARIO, TC, IDCOMPROBANTE) VALUES ('   1', 9, "
                                        "'CLI00001', 50, 'FC', '000100000081A')"),
              Graba()},
             true},
            {{Factura(), QStringLiteral("DELETE FROM V_MV_BONOS WHERE IDBONO = 8"), Graba()}, true},
            // Tied first and its header never written.
            {{Ata(7, "000100000085A")}, true},
            // Through the clerks' group itself.
            {{QStringLiteral("SET LOCAL ROLE \"%1_cajeros\"").arg(base), Ata(7, "000100000080A")}, true}});
    EXPECT_EQ(Bonos().toStdString(), antes.toStdString());
    // The save's own road: the book tied before its invoice's header, in one transaction.
    CompruebaTransacciones(c, {{QStringList{Ata(7, "000100000081A"), Factura()} + AsientoPropuesto(QStringLiteral("FC"), QStringLiteral("000100000081A")) +
                                    QStringList{Graba()},
                                false}});
    EXPECT_EQ(Bonos(true).toStdString(), "7:FC:000100000081A,8:FC:000100000080A");
}

// A received voucher is credited only as the desk's credit note for received vouchers credits it:
// a note of the final consumer's account (the setting), whose remarks name the voucher's day and
// credit account, for what the vouchers it marks are worth. A note of another customer, or of any
// other amount, marks none of the demo's vouchers of 1 December (books 901 and 902, 363.00).
TEST_F(BonosEnServidor, UnBonoRecibidoSoloLoAcreditaLaNotaDelConsumidorFinalPorSuValor) {
    NumeraNota();
    if (HasFatalFailure()) return;
    const QString antes = Detalle();
    const QStringList delDia = NotaDeBonos("CLI00000").mid(1, 1), marca = NotaDeBonos("CLI00000").mid(2, 1),
                      graba = NotaDeBonos("CLI00000").mid(3);
    Conexion c;
    Entra(c);
    CompruebaTransacciones(
        c, {// Another customer's note of 1.00, whose remark names the day and the credit account.
            {{Nota("CLI00003", "1"), LineaNota("Bonos Fecha: 01/12/2026 Cuenta 4.1.01 x", "1"),
              QStringLiteral("UPDATE V_MV_BONOS_DETALLE SET IDNC = '000100000014A' WHERE IDBONO IN (901, 902) AND FECHARECEPCION = '01/12/2026'"),
              graba[0]},
             true},
            // Another customer's note for what the vouchers are worth.
            {NotaDeBonos("CLI00003"), true},
            // The final consumer's note for less, or for more, than the vouchers.
            {QStringList{Nota("CLI00000", "1")} + delDia + marca + graba, true},
            {QStringList{Nota("CLI00000", "3630")} + delDia + marca + graba, true},
            // The right note, with a voucher of another day it does not name.
            {QStringList{Nota("CLI00000", "363")} + delDia + marca +
                 QStringList{QStringLiteral("UPDATE V_MV_BONOS_DETALLE SET IDNC = '000100000014A' WHERE IDBONO = 901 AND FECHARECEPCION = '02/12/2026'")} +
                 graba,
             true}});
    EXPECT_EQ(Detalle().toStdString(), antes.toStdString());
    // The desk's note: the final consumer's, for the vouchers' 363.00.
    CompruebaTransacciones(c, {{NotaDeBonos("CLI00000"), false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(IDBONO::text, ',' ORDER BY IDBONO) FROM V_MV_BONOS_DETALLE WHERE IDNC = '000100000014A'")),
              QStringLiteral("901,902"));
}

// The final consumer's account the save judges that note by is the administrator's setting
// ("CuentaConsunmidorFinal"): a clerk neither changes, removes, shadows nor, when it is missing,
// adds it. The quick customer window's key ("CUENTACONSUMIDORFINAL"), which a clerk's desk adds
// where missing, is another setting, read by no check of the server: a clerk that writes its own
// customer there makes that customer's note no more the final consumer's.
TEST_F(BonosEnServidor, LaCuentaDelConsumidorFinalQueJuzgaElServidorNoLaEscribeElCajero) {
    NumeraNota();
    Admin({"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CUENTACONSUMIDORFINAL'"});
    if (HasFatalFailure()) return;
    const auto ajuste = [this](const char* clave) {
        return Texto(QStringLiteral("SELECT string_agg(btrim(GRUPO) || '=' || coalesce(VALOR::text, ''), ',' ORDER BY GRUPO) FROM TA_CONFIGURACION "
                                    "WHERE CLAVE = '%1'").arg(QString::fromLatin1(clave)));
    };
    const QString consumidor = ajuste("CuentaConsunmidorFinal"), antes = Detalle();
    ASSERT_EQ(consumidor, "DATOS=CLI00000");
    Conexion c;
    Entra(c);
    const auto fila = [](const char* grupo, const char* clave, const char* valor) {
        return QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('%1', '%2', '%3', '')")
            .arg(QString::fromLatin1(grupo), QString::fromUtf8(clave), QString::fromLatin1(valor));
    };
    CompruebaTransacciones(
        c, {{{QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'CLI00003' WHERE CLAVE = 'CuentaConsunmidorFinal'")}, true},
            {{QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CuentaConsunmidorFinal'")}, true},
            {{fila("AAA", "CuentaConsunmidorFinal", "CLI00003")}, true},
            {{fila("DATOS", "CUENTACONSUNMIDORFINAL ", "CLI00003")}, true}});
    EXPECT_EQ(ajuste("CuentaConsunmidorFinal"), consumidor);
    // The window's own key, added where missing as its road adds it; then no clerk's to change.
    CompruebaTransacciones(c, {{{fila("DATOS", "CUENTACONSUMIDORFINAL", "CLI00003")}, false},
                               {{QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'CLI00004' WHERE CLAVE = 'CUENTACONSUMIDORFINAL'")}, true},
                               {{fila("AAA", "CUENTACONSUMIDORFINAL", "CLI00004")}, true}});
    EXPECT_EQ(ajuste("CUENTACONSUMIDORFINAL"), "DATOS=CLI00003");
    CompruebaTransacciones(c, {{NotaDeBonos("CLI00003"), true}});
    EXPECT_EQ(Detalle().toStdString(), antes.toStdString());
    // Missing, the administrator's key is no clerk's to add: every such note is refused.
    Admin({"DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CuentaConsunmidorFinal'"});
    CompruebaTransacciones(c, {{{fila("DATOS", "CuentaConsunmidorFinal", "CLI00003")}, true}, {NotaDeBonos("CLI00003"), true}});
    EXPECT_EQ(ajuste("CuentaConsunmidorFinal"), "");
    EXPECT_EQ(Detalle().toStdString(), antes.toStdString());
}

TEST_F(BonosEnServidor, ElTrabajoPendienteDeUnPuntoDeVentaSoloSeAgrega) {
    Conexion c;
    Entra(c);
    const QString antes = Puntos();
    for (const char* col : {"PEND_CLIENTES", "PEND_PROVEEDORES", "PEND_TABLAS", "PEND_ARTICULOS", "PEND_PRECIOS"}) {
        SCOPED_TRACE(col);
        CompruebaTransacciones(c, {{{QStringLiteral("UPDATE V_TA_TPV SET %1 = 0 WHERE CODIGO = '  91'").arg(QString::fromLatin1(col))}, true},
                                   {{QStringLiteral("UPDATE V_TA_TPV SET %1 = NULL").arg(QString::fromLatin1(col))}, true},
                                   {{QStringLiteral("UPDATE V_TA_TPV SET %1 = 2 WHERE CODIGO = '  92'").arg(QString::fromLatin1(col))}, true}});
    }
    EXPECT_EQ(Puntos().toStdString(), antes.toStdString());
    // What the desk's link writes: the connection's state, and the master programs' pending work.
    CompruebaTransacciones(c, {{{QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = localtimestamp WHERE CODIGO = '  91'"),
                                 QStringLiteral("UPDATE V_TA_TPV SET PEND_CLIENTES= 1, PEND_PROVEEDORES = 1 WHERE CODIGO = '  92'"),
                                 QStringLiteral("UPDATE V_TA_TPV SET PEND_ARTICULOS = 1,PEND_PRECIOS = 1 WHERE CODIGO = '  91'"),
                                 QStringLiteral("UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = '  92'")},
                                false}});
    EXPECT_EQ(Puntos().toStdString(), "  91:011111,  92:111000");
}

}  // namespace
