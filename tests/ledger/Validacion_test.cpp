// Checks of typed numbers and the recording of the last number used.
#include "access/ScriptsTransaccion.h"
#include "ledger/BaseContable.h"
#include "ledger/numbering/ModNumeracion.h"
#include "platform/dialogos/Dialogos.h"

namespace {

// Checks typed numbers against seeded rows, and then how the last number used is recorded.
// ValidaNumeracionCpte judges a number, taking the row from gTalonario or searching when that is
// 0, and leaves the row it used there. GrabaUltimoNroCpte gets the saved number plus one and
// either hands back SQL for the caller to run or writes at once. Writes run as part of a
// document's save, and on a clerk's login the server refuses a document whose number the row has
// passed.
class Validacion : public BaseContable {
protected:
    void SetUp() override {
        BaseContable::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // rows would still be inserted.
        if (IsSkipped()) return;
        // Rows 1 and 2 share point of sale and letters, so the typed number decides between them:
        // 700 falls in 501 to 1000. A later test counts on exactly four rows in the table.
        Talonario("FC", 1, "AB", 1, 125, 1, 500);
        Talonario("FC", 2, "AB", 1, 501, 501, 1000, QStringLiteral("NULL"), QStringLiteral("VENCEA"), QStringLiteral("'30/06/2026'"));
        Talonario("PR", 1, "X", 1, 0, 0, 0, QStringLiteral("NULL"), QStringLiteral("MODIFICANUMERACION"), QStringLiteral("1"));
        Talonario("FCC", 1, "A", 1, 0, 0, 0, QStringLiteral("NULL"), QStringLiteral("EXTERNO"), QStringLiteral("1"));
    }
    // The letter picks the column, so A reads A_ULTIMO_NRO; the second arg call fills %3, the
    // lowest marker left.
    long long Ultimo(const QString& tc, int talonario, const QString& letra = QStringLiteral("A")) {
        return Valor(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%2' AND TALONARIO = %3")
                         .arg(letra, tc)
                         .arg(talonario))
            .toLongLong();
    }
    // The key of the document of point of sale 1 whose save moves the row to `siguiente`.
    static QString Guardado(const QString& siguiente, const QString& letra) {
        // The save passes the number after its own, so one is taken off: 126 with letter A gives
        // 000100000125A.
        return QStringLiteral("0001%1%2").arg(siguiente.trimmed().toLongLong() - 1, 8, 10, QLatin1Char('0')).arg(letra);
    }
};

const QString kVerifique = QStringLiteral("Verifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");

TEST_F(Validacion, NumerosTipeados) {
    struct Caso {
        const char* tc;
        const char* suc;
        const char* numero;
        const char* letra;
        const char* fecha;
        // 0 makes the check search by number; another value ties it to that row. So 1500 from 0
        // finds no row, but from 1 it is measured against that row's end, 500.
        short talonarioAntes;
        bool resultado;
        QString mensaje;
        short talonario;
        // The letter is matched without regard to case but left as typed, so a stays a; an empty
        // one becomes X.
        const char* letraDespues;
    };
    // VENCEA is the last valid day: 30/06/2026 passes and 01/07/2026 does not. For PR a zero
    // number passes once row 1 is already chosen, but from 0 no row is found. FCC passes with
    // point of sale 0099, which has no row, while R, a letter its row lacks, is refused.
    const Caso casos[] = {
        {"FC", "0001", "00000126", "A", "", 0, true, QString(), 1, "A"},
        {"FC", "0001", "00000700", "a", "", 0, true, QString(), 2, "a"},
        {"FC", "0001", "00000700", "A", "01/07/2026", 0, false,
         QStringLiteral("El rango de numeracion del comprobante FC Control nro: 2 se encuenta vencida...! Debe dar de alta un nuevo "
                        "talonario para el comprobante FC\r\r") + kVerifique,
         2, "A"},
        {"FC", "0001", "00000700", "A", "30/06/2026", 0, true, QString(), 2, "A"},
        {"FC", "0001", "00000000", "A", "", 1, false, QStringLiteral("previo\r\r") + kVerifique, 1, "A"},
        {"FC", "0001", "00001500", "A", "", 1, false,
         QStringLiteral("previo\rEl Nomero de comprobante (1500) no respeta el parametro NRO HASTA del comprobante (500) , Nro de "
                        "Control: 1\r\r") + kVerifique,
         1, "A"},
        {"FC", "0001", "00001500", "A", "", 0, false, QStringLiteral("Debe configurar la numeracioN de Comprobantes"), 0, "A"},
        {"FC", "0002", "00000126", "A", "", 1, false, QStringLiteral("Debe configurar la numeracioN de Comprobantes"), 1, "A"},
        {"FC", "0001", "00000126", "D", "", 0, false,
         QStringLiteral(" La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M"), 0, "D"},
        {"PR", "0001", "00000000", "", "", 0, false, QStringLiteral("Debe configurar la numeracioN de Comprobantes"), 0, "X"},
        {"PR", "0001", "00000000", "", "", 1, true, QString(), 1, "X"},
        {"FCC", "0099", "12345678", "A", "", 0, true, QString(), 0, "A"},
        {"FCC", "0099", "12345678", "R", "", 0, false, QStringLiteral("previo"), 0, "R"},
        {"FC", "0001", "12a", "A", "", 1, false, QStringLiteral("previo\r\r") + kVerifique, 1, "A"},
        {"FC", "1 OR 1=1", "00000126", "A", "", 1, false, QStringLiteral("El Punto de Venta Informado no es Valido"), 1, "A"},
    };
    for (const Caso& c : casos) {
        gTalonario = c.talonarioAntes;
        QString letra = QString::fromUtf8(c.letra);
        // Starting with a text shows what each outcome does to it: accepted numbers clear it, some
        // refusals append after a carriage return, others replace it, and a letter that FCC lacks
        // leaves it alone.
        QString mensaje = QStringLiteral("previo");
        EXPECT_EQ(ValidaNumeracionCpte(QString::fromUtf8(c.tc), QString::fromUtf8(c.suc), QString::fromUtf8(c.numero), letra, mensaje,
                                       QString::fromUtf8(c.fecha)),
                  c.resultado)
            << c.tc << " " << c.numero << " " << c.letra;
        EXPECT_EQ(mensaje, c.mensaje) << c.numero;
        EXPECT_EQ(gTalonario, c.talonario) << c.numero;
        EXPECT_EQ(letra, QString::fromUtf8(c.letraDespues));
    }
}

// A check that cannot read the table must refuse the number and leave a text for the caller.
TEST_F(Validacion, ErrorDeBaseRechaza) {
    BorraTabla(QStringLiteral("V_TA_CPTE"));
    QString letra = QStringLiteral("A"), mensaje;
    EXPECT_FALSE(ValidaNumeracionCpte(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000001"), letra, mensaje, QString()));
    EXPECT_FALSE(mensaje.isEmpty());
}

TEST_F(Validacion, ExisteCpteConRecordsetDelLlamador) {
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO) VALUES ('RM', '000100000077R', 0)");
    Recordset rs;
    EXPECT_TRUE(ExisteCpte(QStringLiteral("RM"), QStringLiteral("000100000077R"), &rs));
    EXPECT_EQ(rs.State(), Recordset::adStateOpen);
    // The recordset is still open from the first call and is passed again in that state, so
    // ExisteCpte must cope with one already in use.
    EXPECT_FALSE(ExisteCpte(QStringLiteral("RM"), QStringLiteral("000100000078R"), &rs));
    // The quotes are part of the key looked for; if they ended the literal, the condition would be
    // true and the row of RM found.
    EXPECT_FALSE(ExisteCpte(QStringLiteral("RM"), QStringLiteral("0001' OR '1'='1")));
}

// The row starts at 125 and carries over between cases: 126 raises it, 126 again and 125 build no
// UPDATE, and TKFC raises the mapped FC row to 131.
TEST_F(Validacion, ModoSentenciaSubeSinBajarNunca) {
    Configura(QStringLiteral("NUM_TKFC"), QStringLiteral("FC"));
    struct Caso {
        const char* tc;
        const char* numero;   // the saved number plus one, with its leading blank
        bool control;
        bool update;
    } casos[] = {
        {"FC", " 126", false, true},
        {"FC", " 126", false, false},   // already holds 126
        {"FC", " 125", false, false},   // never lowered
        {"TKFC", " 131", true, true},   // mapped code, forced control row
    };
    for (const Caso& c : casos) {
        QString tc = QString::fromUtf8(c.tc), letra = QStringLiteral("A"), sentencia;
        // The true after the letter asks for SQL in sentencia instead of a direct write.
        GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), QString::fromUtf8(c.numero), letra, true, sentencia,
                           c.control);
        EXPECT_EQ(tc, QString::fromUtf8(c.tc));
        EXPECT_EQ(sentencia.contains(QLatin1String("UPDATE V_TA_CPTE SET A_ULTIMO_NRO")), c.update) << sentencia.toStdString();
        EXPECT_EQ(sentencia.contains(QLatin1String("INSERT INTO V_MV_CTROL_CPTE")), c.control);
        if (c.control) {
            // The control row names the mapped code and the saved number, 131 - 1 = 130.
            EXPECT_TRUE(sentencia.contains(QLatin1String("VALUES ('FC','0001','00000130','A')"))) << sentencia.toStdString();
            // Deleting after the insert would remove the row just written.
            EXPECT_LT(sentencia.indexOf(QLatin1String("DELETE V_MV_CTROL_CPTE")), sentencia.indexOf(QLatin1String("INSERT")));
        }
        if (!sentencia.isEmpty())
            ASSERT_TRUE(GrabaDocumento({sentencia}, tc, Guardado(QString::fromUtf8(c.numero), letra))) << sentencia.toStdString();
    }
    EXPECT_EQ(Ultimo(QStringLiteral("FC"), 1), 131);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CTROL_CPTE").toInt(), 1);
    // A statement built from an old read never lowers the row when it runs.
    QString tc = QStringLiteral("FC"), letra = QStringLiteral("B"), viejo;
    // Built while the row still allows 200; the row then goes to 300, so the statement itself must
    // compare again when it runs.
    GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), QStringLiteral(" 200"), letra, true, viejo, false);
    Ejecuta("UPDATE V_TA_CPTE SET B_ULTIMO_NRO = 300 WHERE CODIGO = 'FC' AND TALONARIO = 1");
    // On a clerk's login the server refuses the document whose number the numbering passed, as
    // a number taken (the desk numbers it again).
    if (ComoCajero())
        EXPECT_FALSE(EnDocumentoAtrasado(tc, Guardado(QStringLiteral(" 200"), letra), [&] { db->gCnn().Execute(viejo); }));
    else
        EXPECT_TRUE(GrabaDocumento({viejo}, tc, Guardado(QStringLiteral(" 200"), letra)));
    EXPECT_EQ(Ultimo(QStringLiteral("FC"), 1, QStringLiteral("B")), 300);
}

// The last number a key holds, 99999999, moves no row: past it no number fits a key, and every
// desk's next document of the row would be refused. Neither mode writes it, in either table.
TEST_F(Validacion, ElUltimoNumeroDeUnaClaveNoMueveLaFila) {
    // One more than 99999999: nine digits, where the key has room for eight.
    const QString despues = QStringLiteral(" 100000000");
    gTalonario = 1;
    QString tc = QStringLiteral("FC"), letra = QStringLiteral("A"), sentencia;
    GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), despues, letra, true, sentencia, false);
    EXPECT_FALSE(sentencia.contains(QLatin1String("UPDATE"))) << sentencia.toStdString();
    // Direct mode runs here outside a document's save, as it should have nothing to write.
    GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), despues, letra, false, sentencia, false);
    EXPECT_EQ(Ultimo(QStringLiteral("FC"), 1), 125);
    Ejecuta("INSERT INTO TA_COMPROBANTES (CODIGO, SISTEMA, TALONARIO, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_DESDE, X_NRO_HASTA) "
            "VALUES ('OP', 'COMPRAS', 7, 1, 50, 0, 0)");
    // Points the call at the row just inserted, whose TALONARIO is 7.
    gTalonario = 7;
    tc = QStringLiteral("OP");
    letra = QStringLiteral("X");
    sentencia.clear();
    GrabaUltimoNroCpte(tc, QStringLiteral("COMPRAS"), QStringLiteral("0001"), despues, letra, true, sentencia, false);
    EXPECT_FALSE(sentencia.contains(QLatin1String("UPDATE"))) << sentencia.toStdString();
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM TA_COMPROBANTES").toInt(), 50);
}

TEST_F(Validacion, ModoDirectoYFilasDeOtrosSistemas) {
    // An empty letter numbers with the X columns.
    gTalonario = 1;
    // Direct mode must leave this text alone; it is compared further down, after three writes.
    QString tc = QStringLiteral("PR"), letra, sentencia = QStringLiteral("sin tocar");
    // The row is to move to 5, so the document being saved is number 4, key 000100000004X.
    EnDocumento(tc, Guardado(QStringLiteral(" 5"), QStringLiteral("X")), [&] {
        GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), QStringLiteral(" 5"), letra, false, sentencia, true);
    });
    EXPECT_EQ(letra, QStringLiteral("X"));
    EXPECT_EQ(Ultimo(QStringLiteral("PR"), 1, QStringLiteral("X")), 5) << guion->textos().join(u'|').toStdString();
    tc = QStringLiteral("FC");
    letra = QStringLiteral("A");
    EnDocumento(tc, Guardado(QStringLiteral(" 140"), letra), [&] {
        GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), QStringLiteral(" 140"), letra, false, sentencia, true);
    });
    // A number behind the row's: on a clerk's login the server refuses its document, and the row stays.
    EXPECT_EQ(EnDocumentoAtrasado(tc, Guardado(QStringLiteral(" 130"), letra), [&] {
                  GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), QStringLiteral(" 130"), letra, false, sentencia, true);
              }),
              !ComoCajero());
    EXPECT_EQ(Ultimo(QStringLiteral("FC"), 1), 140);
    EXPECT_EQ(sentencia, QStringLiteral("sin tocar"));
    // Control was requested in the three calls above, but direct mode adds no control row.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CTROL_CPTE").toInt(), 0);
    // Raising the row also stamps its time of change.
    EXPECT_FALSE(Valor("SELECT FECHAHORA_MODIFICACION FROM V_TA_CPTE WHERE CODIGO = 'FC' AND TALONARIO = 1").isNull());

    // A row found only among the other systems' rows is raised there, never lowered.
    Ejecuta("INSERT INTO TA_COMPROBANTES (CODIGO, SISTEMA, TALONARIO, X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_DESDE, X_NRO_HASTA) "
            "VALUES ('OP', 'COMPRAS', 7, 1, 50, 1, 999)");
    // OP has a row here too, but with control number 1 and letter A, so the call for row 7 and
    // letter X has to go on to TA_COMPROBANTES.
    Talonario("OP", 1, "A", 1, 1, 1, 9);
    gTalonario = 7;
    tc = QStringLiteral("OP");
    letra = QStringLiteral("X");
    sentencia.clear();
    // Unlike with V_TA_CPTE, an UPDATE is built even though 40 is under the stored 50; running it
    // must leave 50.
    GrabaUltimoNroCpte(tc, QStringLiteral("COMPRAS"), QStringLiteral("0001"), QStringLiteral(" 40"), letra, true, sentencia, false);
    EXPECT_TRUE(sentencia.contains(QLatin1String("UPDATE TA_COMPROBANTES"))) << sentencia.toStdString();
    // The outcome of the save depends on the login; the stored number does not.
    EXPECT_EQ(GrabaDocumento({sentencia}, tc, Guardado(QStringLiteral(" 40"), letra), false), !ComoCajero());
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM TA_COMPROBANTES").toInt(), 50);
    EnDocumento(tc, Guardado(QStringLiteral(" 60"), letra), [&] {
        GrabaUltimoNroCpte(tc, QStringLiteral("COMPRAS"), QStringLiteral("0001"), QStringLiteral(" 60"), letra, false, sentencia, false);
    });
    EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM TA_COMPROBANTES").toInt(), 60);
}

// Without a row the caller's text is kept and a warning shown; for the external FCC the text is
// emptied, so there is nothing to run.
TEST_F(Validacion, SinFilaAvisaYExternoNoEscribe) {
    QString tc = QStringLiteral("ZZ"), letra = QStringLiteral("A"), sentencia = QStringLiteral("previa");
    GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), QStringLiteral(" 2"), letra, true, sentencia, false);
    EXPECT_EQ(sentencia, QStringLiteral("previa"));
    EXPECT_EQ(guion->textos(),
              QStringList{QStringLiteral("Error en grabacion del Comprobante, no se ha encontrado el comprobante configurado")});
    gTalonario = 0;
    tc = QStringLiteral("FCC");
    GrabaUltimoNroCpte(tc, QStringLiteral("COMPRAS"), QStringLiteral("0099"), QStringLiteral(" 2"), letra, true, sentencia, false);
    EXPECT_TRUE(sentencia.isEmpty());
    // A number that is no number never reaches SQL.
    tc = QStringLiteral("FC");
    sentencia = QStringLiteral("previa");
    GrabaUltimoNroCpte(tc, QStringLiteral("VENTAS"), QStringLiteral("0001"), QStringLiteral(" 1; DELETE V_TA_CPTE"), letra, true,
                       sentencia, false);
    EXPECT_EQ(sentencia, QStringLiteral("previa"));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_TA_CPTE").toInt(), 4);
}

}  // namespace
