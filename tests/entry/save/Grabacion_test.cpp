// The save of a document in one transaction: the checks before it, the statement list and
// its batch text, the header row, the article lines, the observations, the applications, and
// the whole document or nothing of it in the database.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <iostream>

#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "common/ReportesDePrueba.h"
#include "entry/checks/CeldasNumericas.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/LoteGrabacion.h"
#include "entry/records/Registros.h"
#include "entry/save/Centros.h"
#include "entry/save/Documento.h"
#include "lines/Columnas.h"
#include "platform/vb/VB.h"

using namespace prueba_grabacion;

namespace {

// Fixture for every test here that needs a database. The base class supplies the connection and
// the scripted dialogs (`guion`), which record each box shown, so a test can tell a silent save
// from one that spoke. The tests work at three depths: `Ejecuta` for a whole save,
// `ChequeosYValores` for the checks and derived flags, and single builders whose statements are
// read from `Lista` without being sent.
class Grabacion : public BaseDePrueba {
protected:
    // Set in the constructor because gtest builds the fixture before it calls `SetUp`, so the base
    // `SetUp` already finds the flag.
    Grabacion() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        // A skip or a fatal failure inside the base `SetUp` only returns from that function.
        // Without this test the lines below would go on and use a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("DEMO");
        gUnegocio = QStringLiteral("   1");
        // The clock is pinned to 14 December 2026, 10:30, so nothing here depends on the day the
        // tests run. The tests that set `gPeriodo` use 2026 to agree with it.
        vb::FijaAhora(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
        Ajuste("MOTIVOSTOCKDEFAULT", "1");
        ListaAlPrecio(ArticulosDemo(), kPrecioDemo);
        CuentaDeCliente(kCuentaPrueba);
    }
    // Deletes before it inserts, so a key has one row however often it is set:
    // `DescargaStockRemitos` is set twice within one test. Key and value go between quotes as they
    // come, so neither may hold a single quote.
    void Ajuste(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(clave, valor));
    }
    // A value that does not convert reads as 0, so an expected count of 0 says something only when
    // the table and the filter are right.
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
    // Adds up what a document left in the header, line, observation and application tables; 0
    // means that none of it stayed. Stock movements are not in the sum, so a test that cares about
    // them counts `V_MV_STOCK` separately.
    int FilasDe(const QString& tc, const QString& id) {
        int n = 0;
        for (const char* t : {"V_MV_CPTE", "V_MV_CPTEINSUMOS", "V_MV_CPTE_OBSERV", "MV_APLICACION"})
            n += Cuenta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TC = '%2' AND IDCOMPROBANTE = '%3'")
                            .arg(QLatin1String(t), tc, id));
        return n;
    }
    // The counter kept for order numbers. After a save it stands one past the number stored: an
    // order saved as 47 leaves 48.
    long long UltimoNP() { return Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NP'").toLongLong(); }
};

// ---- the batch text ----

TEST(LoteGrabacion, TextoDelLoteComoLoArmaLaGrabacion) {
    struct Caso {
        QStringList entradas;
        QString ncpe, ccosto, eliminaciones, esperado;
    } casos[] = {
        // Only the header row: BEGIN, CR CR, CR CR, CR before each entry, CR CR, empty numbering, CR.
        {{"", "INSERT A"}, "", "", "", "BEGIN TRANSACTION \r\r\r\r\r\rINSERT A\r\r\r\r"},
        {{"X", "", "Y"}, "N1", "CC\r\n", "DEL\r\n",
         "BEGIN TRANSACTION \r\rDEL\r\nCC\r\n\r\r\rX\r\rY\r\r\rN1\r"},
    };
    // `Crece` after each `Guarda` leaves one empty entry open at the end, and it shows in the
    // text: between Y and N1 there are three CR, one for that entry and two for the separator. An
    // empty entry in the middle keeps its CR too, hence the two between X and Y. The deletions
    // come out before the cost centres although they are the last argument.
    for (const Caso& c : casos) {
        ListaDeSentencias l;
        for (const QString& e : c.entradas) {
            l.Guarda(e);
            l.Crece();
        }
        EXPECT_EQ(ArmaScriptGrabacion(l, c.ncpe, c.ccosto, c.eliminaciones), c.esperado);
    }
}

// ---- a whole save ----

TEST_F(Grabacion, PedidoSeGrabaEnteroYLevantaLaNumeracion) {
    // An order of three lines made from a quotation, which is where the origin `PR` 000100000030X
    // checked below comes from. The numbering is set to the same 46 the document carries, so no
    // renumbering takes place.
    DocumentoEnMemoria d;
    PedidoDePresupuesto(d, 46, 3);
    NumeracionDa("NP", "000100000046X");
    // Read after `NumeracionDa`, so the later comparison is with the counter as the save found it:
    // the save may move it forward but must not take it back.
    const long long antes = UltimoNP();
    // Printed after the save: the report asked for is the stored order's.
    ReportesDePrueba reportes(carpeta.path());
    ReportesDePrueba::Formularios({QStringLiteral("NP-X")});
    d.controles.TbarImpBoton1 = 1;
    GrabacionComprobante g(d);
    g.Ejecuta();
    EXPECT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
    EXPECT_FALSE(d.grabar.mReintentaGrabar);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'"), 3);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE_OBSERV WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'"), 1);
    EXPECT_EQ(Valor("SELECT TCORIGEN FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'").toString(), "PR");
    EXPECT_EQ(Valor("SELECT COMPROBANTEORIGEN FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'").toString(), "000100000030X");
    EXPECT_GE(UltimoNP(), 46);
    EXPECT_GE(UltimoNP(), antes);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_ERR"), 0);
    // Level 0 means that the save closed the transaction it opened. A level left open would keep
    // its locks and would swallow the next save into the same transaction, so nearly every test
    // repeats this check.
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    // Fatal on purpose: the lines below call `first()`, which must not be called on an empty list.
    ASSERT_EQ(reportes.Pedidos().size(), 1);
    EXPECT_TRUE(reportes.Pedidos().first().Seleccion.contains("_CPTE.TC} = 'NP'")) << reportes.Pedidos().first().Seleccion.toStdString();
    EXPECT_TRUE(reportes.Pedidos().first().Seleccion.contains("'000100000046X'")) << reportes.Pedidos().first().Seleccion.toStdString();
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" | ").toStdString();
}

TEST_F(Grabacion, NumeroTomadoSeRenumeraBajoElBloqueoSinMensaje) {
    // Another desk stored number 46 after this one read the numbering: the save takes the next
    // free number inside its own transaction, with no box and no failed attempt.
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('NP', '000100000046X', 0, 'OTRO')");
    // That desk's save moved the numbering past it.
    NumeracionDa("NP", "000100000047X");
    // The document still carries 46, as the desk read it, while 46 is taken and the counter is at
    // 47. The save must end with 47 stored and the counter at 48.
    DocumentoEnMemoria d;
    Cabecera(d, "NP", 46);
    Lineas(d, 2);
    GrabacionComprobante g(d);
    g.Ejecuta();
    EXPECT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
    EXPECT_FALSE(d.grabar.mReintentaGrabar);
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" | ").toStdString();
    // The other desk's row must keep its own account: taking the next number may not overwrite the
    // document that already holds 46.
    EXPECT_EQ(Valor("SELECT CUENTA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'").toString(), "OTRO");
    // The lines must follow the header to the new number. Rows under 46 would mean that their
    // statements were built with the old number and hung on the other desk's document.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000047X'"), 2);
    // The document in memory takes the new number too, padded to eight digits, so that what the
    // user sees agrees with what was stored.
    EXPECT_EQ(d.Campo("NUMERO").trimmed(), "00000047");
    EXPECT_EQ(UltimoNP(), 48);  // one past the stored number, as after any save
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM AUX_ERR"), 0);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

// ---- checks ----

TEST_F(Grabacion, ChequeosQueDetienenLaGrabacion) {
    // Each case breaks one thing in an order that is otherwise good, so the single box expected
    // can only come from that change. `prepara` runs after the header and the line are filled and
    // can therefore overwrite them.
    struct Caso {
        const char* nombre;
        std::function<void(DocumentoEnMemoria&)> prepara;
        QString texto;
    } casos[] = {
        {"numero cero", [](DocumentoEnMemoria& d) { d.FijaCampo("NUMERO", "0"); }, GrabacionComprobante::TextoNumeroCero()},
        {"numero vacio", [](DocumentoEnMemoria& d) { d.FijaCampo("NUMERO", ""); }, GrabacionComprobante::TextoNumeroCero()},
        {"fiscal en moneda extranjera",
         [](DocumentoEnMemoria& d) {
             // Neither setting is at fault alone; it is the fiscal destination together with a
             // currency other than pesos that is refused.
             d.controles.LblDestinoDefault = "Destino: Controlador Fiscal: HASAR";
             d.documento.mMoneda = "2";
         },
         "Los comprobantes fiscales no se pueden realizar en moneda extranjera, deberá elegir la moneda Pesos"},
        {"bono no numerico",
         [](DocumentoEnMemoria& d) {
             d.Grilla(3)->SetRows(2);
             d.Grilla(3)->SetTextMatrix(1, 0, "Bono");
             d.Grilla(3)->SetTextMatrix(1, 4, "B1");
             d.Grilla(3)->SetTextMatrix(1, 5, "1; DELETE V_MV_CPTE");
         },
         GrabacionComprobante::TextoBonoNoNumerico("1; DELETE V_MV_CPTE", 1)},
        {"factura al contado sin pagos",
         [](DocumentoEnMemoria& d) {
             // Turns the order into an invoice with a cash condition of sale and no means of
             // payment, a combination that an order is not asked about.
             d.controles.CmbTC = Entrada("FACTURA", "FC");
             d.FijaCampo("LETRA", "A");
             d.FijaCampo("IDCOND_CPRA_VTA", "1");
         },
         "Segun condición de venta informada, deberá Ingresar los Medios de Pago"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The script keeps the boxes of the whole test, so the count before the save marks where
        // this case's own boxes begin.
        const qsizetype antes = guion->textos().size();
        DocumentoEnMemoria d;
        Cabecera(d, "NP", 46);
        Lineas(d, 1);
        c.prepara(d);
        GrabacionComprobante g(d);
        g.Ejecuta();
        EXPECT_TRUE(d.estado.mHayError);
        // A failed check must not ask for another attempt: the same data would fail again in the
        // same way.
        EXPECT_FALSE(d.grabar.mReintentaGrabar);
        const QStringList textos = guion->textos().mid(antes);
        ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
        EXPECT_EQ(textos.first(), c.texto);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000046X'"), 0);
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    }
}

// A cell the editor did not fill (a loaded or imported line) is read as the editor reads it:
// a text that is no number stops the save with its line named, and nothing is stored.
TEST_F(Grabacion, CantidadOPrecioQueNoEsNumeroDetieneLaGrabacionNombrandoLaLinea) {
    struct Caso {
        int columna;
        QString texto;
        QString mensaje;  // empty: the document saves with `guardadas` lines
        int guardadas = 3;
        // -1 means that there is no second cell, since grid columns count from 0.
        int otraColumna = -1;  // a second cell of the same line
        QString otroTexto;
    } casos[] = {
        {8, "NaN", celdas::TextoCantidadNoNumerica("NaN", 2)},
        {8, "inf", celdas::TextoCantidadNoNumerica("inf", 2)},
        {8, "0x10", celdas::TextoCantidadNoNumerica("0x10", 2)},
        {8, "2'", celdas::TextoCantidadNoNumerica("2'", 2)},
        {8, "1); DELETE FROM V_MV_CPTE", celdas::TextoCantidadNoNumerica("1); DELETE FROM V_MV_CPTE", 2)},
        {8, "99999999999999999999", celdas::TextoCantidadDesborda("99999999999999999999", 2)},
        {17, "abc", celdas::TextoPrecioNoNumerico("abc", 2)},
        {17, "1e30", celdas::TextoPrecioDesborda("1e30", 2)},
        {8, "2,5", QString()},
        {8, "-2", QString()},
        {17, "10.5", QString()},
        // A blank cell is no zero: the line is named, not left out.
        {8, "", "La cantidad de la línea 2 está en blanco: corríjala para grabar el comprobante."},
        {8, "   ", "La cantidad de la línea 2 está en blanco: corríjala para grabar el comprobante."},
        {17, "", "El precio de la línea 2 está en blanco: corríjalo para grabar el comprobante."},
        // A real zero leaves the line out, as always, whatever its price.
        {8, "0", QString(), 2},
        {8, "0", QString(), 2, 17, ""},
        // Each cell fits, the line's amount does not.
        {8, "99999999999999",
         "Ha ocurrido el Siguiente Error (6) Desbordamiento: la cantidad por el precio de la línea 2 es demasiado grande; "
         "corrija la cantidad o el precio para grabar el comprobante."},
        // A control character is shown by its code.
        {8, QStringLiteral("2") + QChar(1),
         "La cantidad \"2[carácter 1]\" de la línea 2 no es un número: corríjala para grabar el comprobante."},
        {17, QStringLiteral("1") + QChar(0x1B) + QStringLiteral("0"),
         "El precio \"1[carácter 27]0\" de la línea 2 no es un número: corríjalo para grabar el comprobante."},
        // A character 0 in a text: refused alike on both engines, nothing sent.
        {ColArt::Descripcion, QStringLiteral("Tornillo") + QChar(0),
         QStringLiteral("22021 ") + TextoCaracterNulo() +
             "\r\n\r\nEl comprobante no se grabó. Corrija los datos que se indican y vuelva a grabarlo; si el error se "
             "repite, comuníquese con su departamento de sistemas."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const qsizetype antes = guion->textos().size();
        // All cases use number 46, so what a saving case stored must go first. Left in place, it
        // would make the next save find 46 taken and move to 47, and the counts under 46 would be
        // those of the earlier case.
        Ejecuta("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'");
        Ejecuta("DELETE FROM V_MV_CPTE_OBSERV WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'");
        Ejecuta("DELETE FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'");
        DocumentoEnMemoria d;
        Cabecera(d, "NP", 46);
        // Put back for each case because a successful save moves the counter past 46.
        NumeracionDa("NP", "000100000046X");
        Lineas(d, 3);
        // The middle one of three lines is changed, so the line number in the message is tested
        // against a good line before it and another after it.
        d.Grilla(2)->SetTextMatrix(2, c.columna, c.texto);
        if (c.otraColumna >= 0) d.Grilla(2)->SetTextMatrix(2, c.otraColumna, c.otroTexto);
        GrabacionComprobante g(d);
        g.Ejecuta();
        const QStringList textos = guion->textos().mid(antes);
        if (c.mensaje.isEmpty()) {
            EXPECT_FALSE(d.estado.mHayError) << textos.join(" | ").toStdString();
            EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '000100000046X'"),
                      c.guardadas);
        } else {
            EXPECT_TRUE(d.estado.mHayError);
            EXPECT_FALSE(d.grabar.mReintentaGrabar);
            // Comparing the whole list checks the wording and also that there was one box and no
            // more.
            EXPECT_EQ(textos, QStringList{c.mensaje});
            EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000046X'"), 0);
            EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000046X'"), 0);
        }
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    }
}

// A text that holds the character 0 (pasted or imported): the engine's refusal says what it is,
// the box says the document was not saved and what to do, and nothing of it stays.
TEST_F(Grabacion, UnCaracterNuloEnUnTextoNoSeGrabaYElCartelLoExplica) {
    // Refused on both engines alike, though the embedded one could keep the character.
    DocumentoEnMemoria d;
    PedidoDePresupuesto(d, 46, 2);
    // The character is joined on as a `QChar` because a `QString` carries its own length and may
    // hold a 0 in the middle, where a plain C string would end at it.
    d.FijaCampo("NOMBRE", QStringLiteral("Cliente") + QChar(0) + QStringLiteral("de prueba"));
    GrabacionComprobante g(d);
    g.Ejecuta();
    EXPECT_TRUE(d.estado.mHayError);
    EXPECT_FALSE(d.grabar.mReintentaGrabar);
    ASSERT_EQ(guion->textos().size(), 1) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(guion->textos().first(), GrabacionComprobante::TextoGrabacionFallida(QStringLiteral("22021"), TextoCaracterNulo(), true));
    // The comparison above builds its expected text with the program's own functions and would
    // follow any change in them. This one fixes the opening words as the user reads them.
    EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("22021 Un texto contiene un carácter nulo")));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000046X'"), 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '000100000046X'"), 0);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

// A failure the engine raises at the header's row: the box gives the engine's own code (on the
// server its SQLSTATE, never the 0 of a number it has none for), and asks to correct the data
// only when the failure is of the data.
TEST_F(Grabacion, LaFallaDelMotorDaSuCodigoYSoloPideCorregirDatosSiSonDatos) {
    // The two endings a failure box can have. They differ in whether the user is told to correct
    // the data, which would be misleading for a lock or a full disk, where saving again may be
    // enough.
    const QString corrija = QStringLiteral(
        "El comprobante no se grabó. Corrija los datos que se indican y vuelva a grabarlo; si el error se repite, "
        "comuníquese con su departamento de sistemas.");
    const QString sinDatos = QStringLiteral(
        "El comprobante no se grabó. La falla no se debe a los datos del comprobante: vuelva a grabarlo; si el error se "
        "repite, comuníquese con su departamento de sistemas.");
    struct Caso {
        const char* nombre;
        ErrorBD error;
        QString codigo;
        QString cierre;
    };
    // The same four kinds of failure exist on both engines, but the code shown differs. The
    // server's SQLSTATE is shown as it is; of the embedded engine's codes, 275, 18 and 5 come out
    // as 547, 8152 and 1222, while 13 has no counterpart and stays 13.
    const bool pg = EnPostgres();
    const std::vector<Caso> casos = {
        {"restricción",
         pg ? MapeaErrorPostgres("23514", "violates check constraint") : MapeaErrorSqlite(275, "CHECK constraint failed"),
         pg ? "23514" : "547", corrija},
        {"valor fuera de rango",
         pg ? MapeaErrorPostgres("22003", "numeric field overflow") : MapeaErrorSqlite(18, "string or blob too big"),
         pg ? "22003" : "8152", corrija},
        {"bloqueo mutuo", pg ? MapeaErrorPostgres("40P01", "deadlock detected") : MapeaErrorSqlite(5, "database is locked"),
         pg ? "40P01" : "1222", sinDatos},
        {"sin número propio",
         pg ? MapeaErrorPostgres("53100", "could not extend file") : MapeaErrorSqlite(13, "database or disk is full"),
         pg ? "53100" : "13", sinDatos},
    };
    long long numero = 60;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const qsizetype antes = guion->textos().size();
        // A copy for the hook to hold by value, so that it does not depend on the loop's
        // reference.
        const ErrorBD error = c.error;
        // Fails the save at the header's insert, as the engine would, with the error of this case.
        // The blank after the table name matters: without it the prefix would also match
        // `V_MV_CPTEINSUMOS` and `V_MV_CPTE_OBSERV`, and the failure could come from another
        // statement.
        Conexion::FijaGancho([error](const Conexion::Sentencia& s) {
            if (s.construida.trimmed().startsWith(QLatin1String("INSERT INTO V_MV_CPTE "), Qt::CaseInsensitive))
                throw ExcepcionBD(error);
        });
        DocumentoEnMemoria d;
        Cabecera(d, "NP", ++numero);
        Lineas(d, 2);
        GrabacionComprobante g(d);
        g.Ejecuta();
        // The hook belongs to the `Conexion` class and not to one save, so it stays in force until
        // it is replaced. It is taken off before the test goes on with statements of its own.
        Conexion::FijaGancho({});
        EXPECT_TRUE(d.estado.mHayError);
        const QStringList textos = guion->textos().mid(antes);
        ASSERT_EQ(textos.size(), 1) << textos.join(" | ").toStdString();
        // The box is the code, a blank, the engine's description, an empty line and the ending: on
        // the server, "23514" and its text, then the advice to correct the data.
        EXPECT_EQ(textos.first(), c.codigo + u' ' + c.error.Description + QStringLiteral("\r\n\r\n") + c.cierre);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '00010000%1X'").arg(numero)), 0);
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    }
}

// A delivery note and the invoice made from it move the goods out of stock once between them,
// whichever of the two the company lets move it.
TEST_F(Grabacion, RemitoYSuFacturaMuevenElStockUnaSolaVez) {
    gCaja = QStringLiteral("1");
    gPeriodo = 2026;
    // The article's balance over every warehouse.
    const auto saldo = [this] {
        // `COALESCE` turns the null that `SUM` gives for an article with no rows into 0, so the
        // difference between two readings holds in that case too.
        return Valor("SELECT COALESCE(SUM(CANTIDADUD), 0) FROM STK_STOCK_UDKG WHERE IDARTICULO = 'ART0001'").toDouble();
    };
    // Counts the movements of one document. The balance alone could not tell which of the two
    // documents moved the goods.
    const auto filas = [this](const QString& tc, const QString& id) {
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = '%1' AND IDCOMPROBANTE = '%2'").arg(tc, id));
    };
    // One line of ART0001, quantity 2, on the demo's registered customer.
    const auto documento = [this](DocumentoEnMemoria& d, const QString& tc, long long numero, const QString& letra) {
        // Header and counter are set to the same number, so the document keeps the one asked for.
        // Number 71 with letter R gives the identifier 000100000071R: four digits of branch, eight
        // of number, one letter.
        Cabecera(d, tc, numero, letra);
        NumeracionDa(tc, QStringLiteral("0001%1").arg(numero, 8, 10, QLatin1Char('0')) + letra);
        d.FijaCampo("CUENTA", "CLI00001");
        d.FijaCampo("NOMBRE", "FERRETERIA EL TORNILLO S.R.L.");
        LineasDemo(d.Grilla(2), 1);
        clsTotales& t = d.Totales();
        // The totals are set by hand because no screen adds up the lines here. They must agree
        // with each other: a net of 20 with 21 % VAT gives 4.20, and the total is 24.20.
        t.mRepuestosSinIVA = t.mNetoGravado = Currency::DesdeEntero(20);
        t.mImporteIVA = Currency::DesdeDouble(4.2);
        t.mTotal = t.mNetoGravado + t.mImporteIVA;
        t.mAlicIVA = QStringLiteral("21");
    };
    const auto graba = [this](DocumentoEnMemoria& d) {
        // The answers to the cost-centre dialog must be lined up before `Ejecuta`, which is when
        // it can appear. It is done for each save, so the note and the invoice each find their
        // own.
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(d);
        g.Ejecuta();
        return !d.estado.mHayError;
    };
    // The two row counts add up to 1 in both cases: whichever document moves the stock, the other
    // must leave it alone.
    struct Caso {
        const char* remitos;  // "DescargaStockRemitos"
        long long numero;
        int filasRemito, filasFactura;
    } casos[] = {
        {"SI", 71, 1, 0},  // the delivery note moves it, the invoice does not
        {"NO", 72, 0, 1},  // the invoice moves it
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.remitos);
        Ajuste("DescargaStockRemitos", QLatin1String(c.remitos));
        // Taken again for each case because the first case's two units stay out of stock and are
        // already missing when the second begins.
        const double antes = saldo();

        DocumentoEnMemoria remito;
        documento(remito, "RM", c.numero, "R");
        ASSERT_TRUE(graba(remito)) << guion->textos().join(" | ").toStdString();
        const QString idRemito = QStringLiteral("0001%1R").arg(c.numero, 8, 10, QLatin1Char('0'));
        EXPECT_EQ(filas("RM", idRemito), c.filasRemito);

        DocumentoEnMemoria factura;
        documento(factura, "FC", c.numero, "A");
        factura.controles.CmbTC = Entrada(QStringLiteral("FACTURA"), QStringLiteral("FC"));
        // These fields name the document the invoice was made from: type RM, then branch, number
        // and letter. For 000100000071R, `mid(4, 8)` gives the number 00000071. Through this link
        // the invoice can be known to belong to a note and not to be a sale of its own.
        factura.controles.lblTC = QStringLiteral("RM");
        factura.FijaCampo("AP_SUCURSAL", "0001");
        factura.FijaCampo("AP_NUMERO", idRemito.mid(4, 8));
        factura.FijaCampo("AP_LETRA", "R");
        ASSERT_TRUE(graba(factura)) << guion->textos().join(" | ").toStdString();
        EXPECT_EQ(filas("FC", QStringLiteral("0001%1A").arg(c.numero, 8, 10, QLatin1Char('0'))), c.filasFactura);

        // One movement of 2 units out.
        EXPECT_DOUBLE_EQ(saldo(), antes - 2);
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    }
}

// `ChequeosYValores` works out what a type of document touches: stock, the VAT book and the
// customer's current account. Nothing is saved, so the same number serves every case. The three
// flags are independent: NCFP moves stock and the account but stays out of the VAT book.
TEST_F(Grabacion, BanderasDeClasePorTipo) {
    struct Caso {
        const char* tc;
        bool stock, libro, cuenta;
    } casos[] = {
        {"NP", false, false, false}, {"PR", false, false, false}, {"REC", false, false, false},
        {"NC", true, true, true},    {"ND", true, true, true},    {"NCFP", true, false, true},
        {"RM", false, false, false},
    };
    // A delivery note moves stock only when the company says so.
    Ajuste("DescargaStockRemitos", "NO");
    // The flags belong to one `GrabacionComprobante`, so each type gets a new document and a new
    // save object, and none inherits the answer of the type before.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tc);
        DocumentoEnMemoria d;
        Cabecera(d, c.tc, 7);
        GrabacionComprobante g(d);
        ASSERT_TRUE(g.ChequeosYValores()) << guion->textos().join(" | ").toStdString();
        EXPECT_EQ(g.v.DescargaStock, c.stock);
        EXPECT_EQ(g.v.RegistraLibroIva, c.libro);
        EXPECT_EQ(g.v.AfectaCuentaCorriente, c.cuenta);
        EXPECT_EQ(g.v.TC, QString::fromLatin1(c.tc));
    }
}

}  // namespace

namespace {

// ---- the builders' statements ----

TEST_F(Grabacion, FilaDeLineaConLotesEquivalenciaYActualizacionDelOrigen) {
    DocumentoEnMemoria d;
    Cabecera(d, "PR", 31);
    Lineas(d, 2);
    FlexGrid* g = d.Grilla(2);
    // The quotes are dropped and a blank is added at the end, so the stored description is
    // `Tornillo largo ` with no quote left to end the SQL text early.
    g->SetTextMatrix(1, 1, "Tornillo 'largo'");
    g->SetTextMatrix(1, 8, "10");
    g->SetTextMatrix(1, 12, "4");
    // Columns 24 and 25 are parallel lists split by bars: lots and their quantities. A repeated
    // lot is added up in the place where it first appeared: A has 1 + 3 = 4 and B has 2, which
    // gives `|A|B| ` and `|4|2| `.
    g->SetTextMatrix(1, 24, "A|B|A");
    g->SetTextMatrix(1, 25, "1|2|3");
    g->SetTextMatrix(1, 98, "3");
    d.controles.lblTC = "NP";
    d.FijaCampo("AP_SUCURSAL", "0001");
    d.FijaCampo("AP_NUMERO", "00000007");
    d.FijaCampo("AP_LETRA", "X");
    GrabacionComprobante gr(d);
    ASSERT_TRUE(gr.ChequeosYValores());
    gr.LineasArticulos();
    const QStringList s = gr.Lista.Sentencias();
    ASSERT_EQ(s.size(), 3);  // line 1, its origin update, line 2 (no origin sequence)
    const auto fila = ColumnasInsert(s[0]);
    const std::pair<const char*, const char*> esperado[] = {
        {"TC", "'PR'"}, {"IDCOMPROBANTE", "'000100000031X'"}, {"IDARTICULO", "'ART001'"},
        {"DESCRIPCION", "'Tornillo largo '"}, {"NRO_LOTE", "'|A|B| '"}, {"NRO_SERIE", "'|4|2| '"},
        {"IDUNIDAD", "'UN'"}, {"IDUNIDADBASE", "Null"}, {"CANTIDAD", "10"}, {"EQUIV_UDBASE", "2.5"},
        {"IDLISTA", "Null"}, {"SECUENCIA", "1"}, {"IDDEPOSITO", "Null"}};
    for (const auto& [col, valor] : esperado) EXPECT_EQ(fila.value(col), QString::fromUtf8(valor)) << col;
    // These columns must not be named in the insert at all, which differs from the ones above that
    // are written as `Null`: a column left out takes the table's default.
    EXPECT_FALSE(fila.contains("ALICIVAREC"));
    EXPECT_FALSE(fila.contains("ESPESOR"));
    // The quantity is added to what was already prepared, with a null counted as 0, so several
    // deliveries against one order line build up. Article and sequence are both in the filter
    // because an article can appear on more than one line of the origin.
    EXPECT_EQ(s[1], "UPDATE V_MV_CPTEINSUMOS SET CANTIDADPREPARADA= ISNULL(CANTIDADPREPARADA,0) + 10, "
                    "CANTIDADPREPARADAUD=ISNULL(CANTIDADPREPARADAUD,0) + 0, CANTIDADAFACTURAR=0, CANTIDADAFACTURARUD=0, "
                    "RECEPCION = -999  WHERE  TC='NP' AND IDCOMPROBANTE='000100000007X' AND IDarticulo='ART001' and "
                    "Secuencia = 3");
    EXPECT_EQ(ColumnasInsert(s[2]).value("EQUIV_UDBASE"), "1");
}

// Whether a document leaves an application row, closes its origin or does neither depends on the
// pair of types and not on one of them: RM from NP is applied, RM from RM only closes its origin,
// and NP from PR does nothing. A returned loan (`mDevolucionComodato`) turns the RM from RM case
// into three statements.
TEST_F(Grabacion, CasosDeAplicacionYCierreDeOrigenes) {
    struct Caso {
        const char* tc;
        const char* origen;
        bool comodato;
        QStringList inicios;  // the statements, by their first words
    } casos[] = {
        {"FC", "RM", false, {"INSERT INTO MV_APLICACION"}},
        {"TK", "NP", false, {"INSERT INTO MV_APLICACION"}},
        {"FP", "PR", false, {"INSERT INTO MV_APLICACION"}},
        {"FC", "PR", false, {"INSERT INTO MV_APLICACION"}},
        {"RM", "NP", false, {"INSERT INTO MV_APLICACION"}},
        {"NC", "FC", false, {"INSERT INTO MV_APLICACION"}},
        {"RM", "RM", false, {"UPDATE V_MV_CPTE SET V_MV_CPTE.FINALIZADA = 1"}},
        {"RM", "RM", true, {"INSERT INTO MV_APLICACION", "UPDATE V_MV_CPTE SET V_MV_CPTE.FINALIZADA = 1",
                            "UPDATE V_MV_CPTE SET FINALIZADA = 1 WHERE TC = 'RM'"}},
        {"NC", "RM", false, {"UPDATE V_MV_CPTE SET V_MV_CPTE.FINALIZADA = 1"}},
        {"NP", "FP", false, {"UPDATE V_MV_CPTE SET V_MV_CPTE.FINALIZADA = 1"}},
        {"NP", "PR", false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tc) + " de " + c.origen);
        DocumentoEnMemoria d;
        Cabecera(d, c.tc, 12, "A");
        d.controles.lblTC = c.origen;
        d.modo.mDevolucionComodato = c.comodato;
        d.FijaCampo("AP_SUCURSAL", "0002");
        d.FijaCampo("AP_NUMERO", "00000099");
        d.FijaCampo("AP_LETRA", "A");
        // The amount before VAT and the total differ, so the check of `IMPORTE` shows which one
        // was used: 100 and not 121.
        d.Totales().mRepuestosSinIVA = Currency::DesdeEntero(100);
        d.Totales().mTotal = Currency::DesdeEntero(121);
        GrabacionComprobante g(d);
        ASSERT_TRUE(g.ChequeosYValores()) << guion->textos().join(" | ").toStdString();
        ASSERT_TRUE(g.Aplicaciones());
        const QStringList s = g.Lista.Sentencias();
        // Fatal, because the loop below indexes the expected beginnings by the position of each
        // statement and would run past their end.
        ASSERT_EQ(s.size(), c.inicios.size()) << s.join("\n").toStdString();
        for (int i = 0; i < s.size(); ++i) EXPECT_TRUE(s[i].startsWith(c.inicios[i])) << s[i].toStdString();
        if (!s.isEmpty() && s[0].startsWith("INSERT INTO MV_APLICACION")) {
            const auto fila = ColumnasInsert(s[0]);
            EXPECT_EQ(fila.value("TCO_ORIGEN"), "'" + QString::fromLatin1(c.origen) + "'");
            EXPECT_EQ(fila.value("IDCOMPROBANTE"), "'000100000012A'");
            EXPECT_EQ(fila.value("IDCOMPROBANTE_ORIGEN"), "'000200000099A'");
            // A credit note applies what is open on the invoice (nothing here), else the amount before VAT.
            EXPECT_EQ(fila.value("IMPORTE"), QString::fromLatin1(c.tc) == "NC" ? "0" : "100");
        }
    }
}

// A delivery note that closes the note it was made from: a closing that finds no row (the
// origin deleted, or never there) rolls the whole save back with one box; found, it saves.
TEST_F(Grabacion, CierreDeOrigenQueNoEncuentraSuFilaDeshaceLaGrabacion) {
    gCaja = QStringLiteral("1");
    gPeriodo = 2026;
    Ajuste("DescargaStockRemitos", "SI");
    // Only the origin ending in 98A exists, still open. The one ending in 99A is never inserted,
    // so the save numbered 81 finds nothing to close, while the one numbered 82 does.
    Ejecuta("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FINALIZADA) VALUES ('RM', '000200000098A', 0, "
            "'CLI00001', 0)");
    struct Caso {
        const char* origen;
        long long numero;
        bool graba;
    } casos[] = {{"000200000099A", 81, false}, {"000200000098A", 82, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origen);
        // Emptied first so that the old script is destroyed before the new one is built; assigning
        // straight from `make_unique` would have both alive for a moment. A fresh script also lets
        // the checks below use the full list and `first()` without an offset.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        DocumentoEnMemoria d;
        Cabecera(d, "RM", c.numero, "R");
        NumeracionDa("RM", QStringLiteral("0001%1R").arg(c.numero, 8, 10, QLatin1Char('0')));
        d.FijaCampo("CUENTA", "CLI00001");
        d.FijaCampo("NOMBRE", "FERRETERIA EL TORNILLO S.R.L.");
        LineasDemo(d.Grilla(2), 1);
        d.Totales().mRepuestosSinIVA = d.Totales().mNetoGravado = Currency::DesdeEntero(20);
        // (with its 21 % VAT, as the desk totals a delivery note)
        d.Totales().mTotal = Currency::DesdeTexto(QStringLiteral("24.20")).value();
        d.controles.lblTC = QStringLiteral("RM");
        const QString origen = QString::fromLatin1(c.origen);
        d.FijaCampo("AP_SUCURSAL", origen.left(4));
        d.FijaCampo("AP_NUMERO", origen.mid(4, 8));
        d.FijaCampo("AP_LETRA", origen.right(1));
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(d);
        g.Ejecuta();
        const QString id = QStringLiteral("0001%1R").arg(c.numero, 8, 10, QLatin1Char('0'));
        const int stock = Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(id));
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
        if (c.graba) {
            EXPECT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
            // One header row and one line row. An RM made from another RM closes it with an
            // update, so no application row is added to the sum.
            EXPECT_EQ(FilasDe("RM", id), 2);
            EXPECT_EQ(stock, 1);
            EXPECT_EQ(Cuenta(QStringLiteral("SELECT FINALIZADA FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(origen)), 1);
            continue;
        }
        EXPECT_TRUE(d.estado.mHayError);
        ASSERT_EQ(guion->mostrados().size(), 1) << guion->textos().join(" | ").toStdString();
        // After the explanation comes the update that matched no row, and with it the origin's
        // identifier, so the user can tell which document to load again.
        EXPECT_TRUE(guion->textos().first().startsWith(
            QStringLiteral("El comprobante no se grabó: un comprobante de origen que la grabación debía cerrar ya no está como "
                           "se cargó (otro puesto lo cambió o lo eliminó). Vuelva a cargarlo.\r\n\r\nUPDATE V_MV_CPTE")))
            << guion->textos().first().toStdString();
        EXPECT_TRUE(guion->textos().first().contains(origen)) << guion->textos().first().toStdString();
        // The closing is only one of the statements of the save, so its failure must also take
        // away the header and the line. The stock movement is checked separately because `FilasDe`
        // does not count it.
        EXPECT_EQ(FilasDe("RM", id), 0);
        EXPECT_EQ(stock, 0);
    }
}

// Three grid rows and an advance invoice give five statements: an insert for each row, one more
// for the advance, and an update for the voucher, which is tied to this document right after its
// own insert.
TEST_F(Grabacion, ObservacionesBonosYAnticipo) {
    DocumentoEnMemoria d;
    Cabecera(d, "NP", 5);
    FlexGrid* g = d.Grilla(3);
    g->SetRows(4);
    g->SetTextMatrix(1, 0, "Flete 'express'");
    g->SetTextMatrix(1, 1, "100");
    // Column 1 is the amount without VAT and column 2 the amount with it: 100 goes to
    // `IMPORTE_S_IVA` and 121 to `IMPORTE`.
    g->SetTextMatrix(1, 2, "121");
    g->SetTextMatrix(2, 0, "Bono");
    g->SetTextMatrix(2, 4, "BN");
    g->SetTextMatrix(2, 5, "15");
    g->SetTextMatrix(3, 0, "Cuota mutual");
    // MUTUAL stands in the column of the voucher type but is no voucher: the row is stored with
    // `IDTIPOBONO` null and no voucher is updated for it.
    g->SetTextMatrix(3, 4, "MUTUAL");
    d.Totales().mImporteFCAnticipo = Currency::DesdeEntero(1500);
    d.estado.mFCAnticipo = "000100000077A";
    GrabacionComprobante gr(d);
    ASSERT_TRUE(gr.ChequeosYValores());
    ASSERT_TRUE(gr.GrabaObservaciones());
    const QStringList s = gr.Lista.Sentencias();
    ASSERT_EQ(s.size(), 5) << s.join("\n").toStdString();
    const auto primera = ColumnasInsert(s[0]);
    EXPECT_EQ(primera.value("OBSERVACION"), "'Flete express'");
    EXPECT_EQ(primera.value("IMPORTE"), "121");
    EXPECT_EQ(primera.value("IMPORTE_S_IVA"), "100");
    EXPECT_EQ(primera.value("IDTIPOBONO"), "Null");
    EXPECT_EQ(primera.value("SECUENCIA"), "1");
    EXPECT_EQ(ColumnasInsert(s[1]).value("IDBONO"), "'15'");
    EXPECT_EQ(s[2], "UPDATE v_mv_bonos SET TC='NP' , IDCOMPROBANTE='000100000005X'  WHERE IDTIPOBONO='BN' AND IDBONO=15");
    EXPECT_EQ(ColumnasInsert(s[3]).value("IDTIPOBONO"), "Null");
    const auto anticipo = ColumnasInsert(s[4]);
    EXPECT_TRUE(anticipo.value("OBSERVACION").startsWith("'** Factura de Anticipo: 000100000077A Importe: 1500"));
    // The advance follows the three grid rows, so it takes sequence 4. The voucher's update lies
    // between the inserts in the list but uses up no number.
    EXPECT_EQ(anticipo.value("SECUENCIA"), "4");
}

// A ticket paid at the counter of 20 and of 200 lines, saved through the save routine: the reads
// it sends (the checks', the stock movement's, the entries' and the receipt's) are the same, and
// every line left its row and its stock movement.
TEST_F(Grabacion, LasLecturasDelTicketNoCrecenConLasLineas) {
    PuestoDeMostrador();
    // Takes the account off cost centres. Unlike the stock tests, this one lines up no answers for
    // that dialog.
    Ejecuta("UPDATE MA_CUENTAS SET USACCOSTOS = 0, CC_DIST = NULL WHERE CODIGO = '5.2.01'");
    // Reads of tables by their shape (literals left out), so a read that grows names itself.
    QMap<int, QMap<QString, int>> lecturas;
    long long numero = 460;
    for (int lineas : {20, 200}) {
        SCOPED_TRACE(lineas);
        DocumentoEnMemoria d;
        VentaMostrador(d, "TK", ++numero, lineas);
        NumeracionDa("TK", QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0')));
        // The hook keeps a reference to this inner map, which is good only while `lecturas` is
        // left alone; the hook is removed before the next size is added.
        QMap<QString, int>& l = lecturas[lineas];
        Conexion::FijaGancho([&l](const Conexion::Sentencia& s) {
            // Turns each quoted text and each free-standing number into `?`, so `TC = 'TK' AND N =
            // 461` and the same read for 462 count as one shape. Digits inside a name stay, since
            // no word boundary comes before them. A list of values keeps one `?` for each, so a
            // list that grew with the lines would show up as a new shape.
            static const QRegularExpression literales(QStringLiteral("'[^']*'|\\b\\d+(\\.\\d+)?\\b"));
            const QString sql = s.construida.trimmed();
            // Only reads that go to a table are counted; a `SELECT` with no `FROM` is left out.
            if (sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && sql.contains(QLatin1String(" FROM "), Qt::CaseInsensitive))
                ++l[QString(sql).replace(literales, QStringLiteral("?"))];
        });
        GrabacionComprobante g(d);
        g.Ejecuta();
        // Removed before the counts below, which are reads themselves and would be added to the
        // ticket's.
        Conexion::FijaGancho({});
        ASSERT_FALSE(d.estado.mHayError) << guion->textos().join(" | ").toStdString();
        const QString id = QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0'));
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(id)), 1);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(id)), lineas);
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(id)), lineas);
        // Each line takes two units out, and movements out are negative: -40 for 20 lines and -400
        // for 200.
        EXPECT_DOUBLE_EQ(Valor(QStringLiteral("SELECT SUM(CANTIDAD) FROM V_MV_STOCK WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(id)).toDouble(),
                         -2.0 * lineas);
    }
    const auto total = [](const QMap<QString, int>& m) {
        int n = 0;
        for (int v : m) n += v;
        return n;
    };
    const QMap<QString, int>& pocas = lecturas[20];
    const QMap<QString, int>& muchas = lecturas[200];
    // Two empty maps would also be equal, so this makes sure that the hook really saw reads.
    EXPECT_GT(total(pocas), 0);
    EXPECT_EQ(total(muchas), total(pocas));
    // A shape missing from the small ticket reads as 0 there and fails under its own name. The
    // loop goes over the large ticket only, but together with the equal totals it settles both
    // ways: a shape found only in the small one would make the totals differ.
    for (auto it = muchas.cbegin(); it != muchas.cend(); ++it)
        EXPECT_EQ(it.value(), pocas.value(it.key())) << it.key().toStdString();
    std::cout << "SELECT del ticket: " << total(pocas) << " con 20 lineas, " << total(muchas) << " con 200\n";
}

}  // namespace
