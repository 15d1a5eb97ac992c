// A return of goods to a supplier saved with its pending credit note: the return, its stock,
// the note's ledger rows with their entry and document numbers, its application, the origin
// marking and the note's numbering are stored once in the return's transaction, or nothing of
// them; an entry number another desk took meanwhile is taken afresh.
#include <gtest/gtest.h>

#include "access/Sesion.h"
#include "dialogs/FrmAsientoNDPRoNCPE.h"
#include "entry/save/Centros.h"
#include "entry/save/Documento.h"
#include "entry/save/Fallas.h"
#include "entry/save/GrabacionComprobante.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/vb/VB.h"

using namespace prueba_grabacion;

namespace {

// Devolucion fills a document and copies into d.grabar what the note's window prepared; Graba then
// saves both together, and the counting helpers read back what was stored. Inyecta and contados_,
// which the tests use to fail or count statements, are not declared here and come from the base.
class NotaCreditoPendiente : public BaseFallas {
protected:
    void SetUp() override {
        BaseFallas::SetUp();
        // An ASSERT or a skip in the base's SetUp only leaves that function, so this one has to
        // stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        PuestoDeMostrador();
        gCantidadDecimales = QStringLiteral("2");
        // The notes' rows are read as these saves leave them, without the demo's pending one.
        Ejecuta(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE TC = 'NCPE'"));
    }

    // The number is padded to eight digits between the branch and the letter: Id(300) is
    // "000100000300R", and mid(4, 8) of it gives back "00000300".
    static QString Id(long long numero) { return QStringLiteral("0001%1R").arg(numero, 8, 10, QLatin1Char('0')); }

    // The return of two demo lines to PRO00001 with the note its window prepared and saved.
    void Devolucion(DocumentoEnMemoria& d, long long numero) {
        Cabecera(d, "RM", numero, "R");
        NumeracionDa(QStringLiteral("RM"), Id(numero));
        d.FijaCampo("CUENTA", "PRO00001");
        d.FijaCampo("NOMBRE", "BULONERA INDUSTRIAL S.A.");
        d.FijaCampo("IDCOND_CPRA_VTA", "1");
        LineasDemo(d.Grilla(2), 2);
        clsTotales& t = d.Totales();
        // A net of 40 at 21% gives 8.4 of tax and a total of 48.4. The first test expects these
        // same figures in the note's tax row and in its application, so they change together.
        t.mRepuestosSinIVA = t.mNetoGravado = Currency::DesdeEntero(40);
        t.mImporteIVA = Currency::DesdeDouble(8.4);
        t.mTotal = t.mNetoGravado + t.mImporteIVA;
        t.mAlicIVA = QStringLiteral("21");
        ModoComprobante& e = d.modo;
        e.mDevolucionProveedores = true;
        e.mSoloRemitos = true;
        e.mTablaCuentas = QStringLiteral("VT_Proveedores");
        e.mCompraVenta = QStringLiteral("C");
        e.mTablaMotivos = QStringLiteral("V_TA_MotivoCpra");

        // The window lives only inside this function, so whatever the save needs from it is copied
        // into d.grabar before it goes. Its "GRABAR" stores no ledger row of the note: after a
        // save that fails, FilasNota is still 0.
        FrmAsientoNDPRoNCPE w;
        w.TasaIVA = QStringLiteral("21");
        w.FechaFac = QStringLiteral("14/12/2026");
        w.UnegFac = QStringLiteral("'   1'");
        w.GenerarNDPRoNCPE(false, t.mRepuestosSinIVA, Currency{}, QStringLiteral("PRO00001"),
                           QStringLiteral("Por Devolucion Remito: 0001 ") + Id(numero).mid(4) + " BULONERA");
        // The note's origin is the return itself; for return 300 the stored application must name
        // 'RM' and '00000300'.
        w.Tc_O = QStringLiteral("RM");
        w.Cpte_O = Id(numero);
        w.txtFields_LostFocus(5);
        w.UtilKov1_click(QStringLiteral("GRABAR"));
        // ASSERT_ macros compile only in functions returning void, which is why Devolucion hands
        // its result back through d.
        ASSERT_FALSE(w.ErrorValidacion()) << guion->textos().join(" | ").toStdString();
        d.grabar.mSqlDevolucion = w.SqlTemp;
        d.grabar.mSentenciasDevolucion = w.Sentencias;
        d.grabar.mSucNCPE = w.suc;
        d.grabar.mNroNCPE = w.Nro;
        d.grabar.mLetraNCPE = w.Letra;
        d.grabar.mAsientoNCPE = w.Asiento;
    }
    // Each call builds a new GrabacionComprobante over the same document, so a document can be
    // saved again once its error flags are cleared.
    bool Graba(DocumentoEnMemoria& d) {
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(d);
        g.Ejecuta();
        return !d.estado.mHayError;
    }
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
    int FilasNota() { return Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE'"); }
    // Header and stock rows are added up, so 0 means that neither was left behind.
    int FilasRemito(long long numero) {
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(Id(numero))) +
               Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(Id(numero)));
    }
    // The row holds the next number to use: a note takes the value read before its save, and the
    // save leaves it one higher.
    long long NumeracionNota() { return Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'NCPE'").toLongLong(); }
};

TEST_F(NotaCreditoPendiente, LaDevolucionYSuNotaSeGrabanJuntas) {
    // Read before the save, for the month and year of the note's date (14/12/2026) in the register
    // 'COM'; the note must be stored under exactly this entry number.
    const int asiento = ObtieneProximoNroAsiento(12, 2026, QStringLiteral("COM"));
    const long long numeracion = NumeracionNota();
    DocumentoEnMemoria d;
    Devolucion(d, 300);
    ASSERT_TRUE(Graba(d)) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(Id(300))), 1);
    EXPECT_GT(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'RM' AND IDCOMPROBANTE = '%1'").arg(Id(300))), 0);
    ASSERT_EQ(FilasNota(), 3);
    const QString numero = QStringLiteral("%1").arg(numeracion, 8, 10, QLatin1Char('0'));
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND NUMERO = '%1' AND "
                                    "[NUMERO ASIENTO] = %2 AND SUCURSAL = '0001' AND LETRA = 'X'")
                         .arg(numero)
                         .arg(asiento)),
              3);
    // Three rows with sequences 1, 2 and 3 add up to 6.
    EXPECT_EQ(Cuenta("SELECT SUM(SECUENCIA) FROM MV_ASIENTOS WHERE TC = 'NCPE'"), 6);
    EXPECT_EQ(Valor("SELECT IMPORTE FROM MV_ASIENTOS WHERE TC = 'NCPE' AND NROCAI = 'ESIVA'").toDouble(), 8.4);
    EXPECT_EQ(Valor("SELECT CABCUENTA FROM MV_ASIENTOS WHERE TC = 'NCPE' AND SECUENCIA = 1").toString(), "PRO00001");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'NCPE' AND NUMERO = '%1' AND "
                                    "TCO_ORIGEN = 'RM' AND NUMERO_ORIGEN = '%2' AND IMPORTE = 48.4")
                         .arg(numero, Id(300).mid(4, 8))),
              1);
    EXPECT_EQ(NumeracionNota(), numeracion + 1);
    EXPECT_EQ(d.grabar.mAsientoNCPE.trimmed(), QString::number(asiento));
    // No placeholder reached the database.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_ASIENTOS WHERE NUMERO LIKE '%@%'"), 0);

    // The next return takes the next numbers.
    DocumentoEnMemoria otra;
    Devolucion(otra, 301);
    ASSERT_TRUE(Graba(otra)) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(FilasNota(), 6);
    EXPECT_EQ(NumeracionNota(), numeracion + 2);
    // Two notes of three rows each, under two different entry numbers.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(DISTINCT [NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE TC = 'NCPE'")), 2);
}

// A first save with no failure counts the statements; then each round fails one of them, the k-th,
// and checks that nothing changed.
TEST_F(NotaCreditoPendiente, UnaFallaEnCualquierSentenciaNoDejaNada) {
    int total = 0;
    {
        Inyecta(Falla::Restriccion, 0, false);
        DocumentoEnMemoria d;
        Devolucion(d, 400);
        ASSERT_TRUE(Graba(d)) << guion->textos().join(" | ").toStdString();
        total = contados_;
    }
    // Keeps the loop below from passing with hardly any statement to fail.
    ASSERT_GT(total, 6);
    // The baseline includes the note of the counting run, which was stored; that is also why one
    // application is expected in each round, not none.
    const int filas = FilasNota();
    const long long numeracion = NumeracionNota();
    long long numero = 400;
    // Every statement on SQLite; a sample on the server.
    for (int k = 1; k <= total; k += EnPostgres() ? 3 : 1) {
        SCOPED_TRACE(k);
        // Set before Devolucion, as in the counting run, so that k counts from the same point.
        Inyecta(Falla::Restriccion, k, false);
        DocumentoEnMemoria d;
        // Every round uses a new number, starting at 401, because return 400 is stored and its
        // rows would be counted.
        Devolucion(d, ++numero);
        Graba(d);
        // The checks below run statements of their own, so the hook goes first.
        Conexion::FijaGancho({});
        EXPECT_TRUE(d.estado.mHayError);
        EXPECT_EQ(FilasNota(), filas);
        EXPECT_EQ(FilasRemito(numero), 0);
        EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM MV_APLICACION WHERE TC = 'NCPE'"), 1);
        EXPECT_EQ(NumeracionNota(), numeracion);
        // Rows left by one round would make the following ones fail too; the first k that fails is
        // the one to look at.
        if (HasFailure()) return;
    }
}

// The clash is first simulated by the hook, then made real by a row holding the number, and the
// same prepared document is saved twice.
TEST_F(NotaCreditoPendiente, NumeroDeAsientoTomadoPorOtroPuestoSeRenumera) {
    DocumentoEnMemoria d;
    Devolucion(d, 500);
    const int asiento = ObtieneProximoNroAsiento(12, 2026, QStringLiteral("COM"));
    // Another desk claims that number after this return was prepared: the claim of the first
    // attempt clashes, and the attempt the driver makes again takes the next one.
    Conexion::FijaGancho([](const Conexion::Sentencia& s) {
        if (s.construida.contains(QLatin1String("INSERT INTO MV_ASIENTOS_NUMEROS"), Qt::CaseInsensitive))
            throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Infracción de la restricción UNIQUE KEY"), 2627));
    });
    EXPECT_FALSE(Graba(d));
    Conexion::FijaGancho({});
    // Tells a clash worth another attempt from an error that ends the save.
    EXPECT_TRUE(d.grabar.mReintentaGrabar);
    EXPECT_EQ(FilasNota(), 0);
    Ejecuta(QStringLiteral("INSERT INTO MV_ASIENTOS_NUMEROS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO], FECHA_RECLAMO) "
                           "VALUES (12, 2026, 'COM', %1, '2026-12-14')")
                .arg(asiento));
    // Graba is called here without the driver, so the test clears the flags itself. The note is
    // not prepared again: its entry number has to be worked out anew inside the save, giving
    // asiento + 1.
    d.estado.mHayError = false;
    d.grabar.mReintentaGrabar = false;
    ASSERT_TRUE(Graba(d)) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'NCPE' AND [NUMERO ASIENTO] = %1").arg(asiento + 1)),
              3);
    EXPECT_EQ(FilasNota(), 3);
}

}  // namespace
