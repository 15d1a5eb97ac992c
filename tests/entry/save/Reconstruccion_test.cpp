// The save reads the document and never writes into it: a document saved once and the same
// document saved after its build was made again under the numbering lock store the same rows,
// and the document's cells and header stand as the clerk left them.
#include <gtest/gtest.h>

#include <QMap>
#include <QSqlQuery>
#include <QStringList>

#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/save/FilasAnticipadas.h"
#include "entry/save/Centros.h"
#include "entry/save/Documento.h"
#include "entry/save/Fallas.h"
#include "entry/save/GrabacionComprobante.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"

using namespace prueba_grabacion;

namespace {

class Reconstruccion : public BaseFallas {
protected:
    void SetUp() override {
        BaseFallas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        PuestoDeMostrador();
        // The other desk's customer.
        CuentaDeCliente(QStringLiteral("OTRO"), QStringLiteral("Cliente del otro puesto"));
        Ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'MOTIVOSTOCKDEFAULT'");
        Ejecuta("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'MOTIVOSTOCKDEFAULT', '1', '')");
        // No cost-centre window: a build under the lock never asks one.
        Ejecuta("DELETE FROM MA_CUENTASCCOSTO");
        Ejecuta("UPDATE MA_CUENTAS SET CC_DIST = NULL");
    }

    // Three paid lines whose coefficient cell is empty, a fourth of quantity zero, and the
    // concept box empty: each one a cell a builder used to fill in.
    static void Ticket(DocumentoEnMemoria& d, long long numero) {
        VentaMostrador(d, "TK", numero, 3);
        d.FijaCampo("CONCEPTO", QString());
        FlexGrid* g = d.Grilla(2);
        g->SetRows(5);
        g->SetTextMatrix(4, ColArt::Codigo, QStringLiteral("ART0004"));
        g->SetTextMatrix(4, ColArt::Descripcion, QStringLiteral("Sin cantidad"));
        g->SetTextMatrix(4, ColArt::Cantidad, QStringLiteral("0"));
        g->SetTextMatrix(4, ColArt::Importe, QStringLiteral("10"));
        for (int i = 1; i < g->Rows(); ++i) ASSERT_TRUE(g->TextMatrix(i, ColArt::Coeficiente).isEmpty());
    }

    // Every cell of the three line stores and every header value.
    static QStringList Celdas(DocumentoEnMemoria& d) {
        QStringList r;
        for (int n = 1; n <= 3; ++n) {
            FlexGrid* g = d.Grilla(n);
            r << QStringLiteral("grilla %1: %2 x %3").arg(n).arg(g->Rows()).arg(g->Cols());
            for (int i = 0; i < g->Rows(); ++i)
                for (int c = 0; c < g->Cols(); ++c)
                    r << QStringLiteral("%1,%2,%3=%4%5").arg(n).arg(i).arg(c).arg(g->TextMatrix(i, c),
                                                                                g->TextMatrix(i, c).isNull() ? "·" : "");
        }
        QStringList campos = d.campos.keys();
        campos.sort();
        for (const QString& k : campos) r << k + QLatin1Char('=') + d.campos.value(k);
        return r;
    }

    // The rows a table holds for the document, in order.
    QStringList Filas(const QString& tabla, const QString& id, const QString& orden) {
        QStringList r;
        Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT * FROM %1 WHERE TC = 'TK' AND IDCOMPROBANTE = '%2' ORDER BY %3")
                                              .arg(tabla, id, orden));
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList fila;
            for (int c = 0; c < rs.Campos().size(); ++c) {
                const QString nombre = rs.Campos().at(c).toUpper();
                // The row's identity, the key and the number, and when the row was written.
                if (nombre == u"ID" || nombre == u"IDCOMPROBANTE" || nombre == u"NUMERO" ||
                    nombre.startsWith(QLatin1String("FECHAHORA")))
                    continue;
                fila << nombre + QLatin1Char('=') + rs.Campo(c).toString();
            }
            r << fila.join(QLatin1Char('|'));
        }
        return r;
    }

    // The key of the counter ticket of that number.
    static QString IdTicket(long long numero) { return QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0')); }

    // Another desk on the same database. Waiting for this desk would block the test forever: a
    // lock not granted fails instead.
    void AbreOtroPuesto(Conexion& otra) {
        otra.Open(db->gCnn().parametros());
        QSqlQuery(otra.bd()).exec(QStringLiteral("SET lock_timeout = '30s'"));
    }

    // The desk's numbering lock: the row read for update, or on a clerk's login the server's road
    // that takes it (a clerk reads the numbering through its proposal, which locks nothing stored).
    static bool EsBloqueo(const QString& ejecutada) {
        return (ejecutada.contains(QLatin1String("FROM V_TA_CPTE")) && ejecutada.contains(QLatin1String("FOR UPDATE"))) ||
               ejecutada.contains(QLatin1String("zq_bloquea_numeracion("));
    }
    static QString BloqueaTicket() {
        return ComoCajero() ? QStringLiteral("SELECT zq_bloquea_numeracion('TK')")
                            : QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WITH (UPDLOCK) WHERE CODIGO = 'TK'");
    }
    // Another desk's ticket header under `id`, stored as a save stores it: on a clerk's login by
    // the save's road at the end of its transaction.
    static void GrabaOtroTicket(Conexion& otra, const QString& id) {
        otra.Execute(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('TK', '%1', 0, 'OTRO')")
                         .arg(id));
        if (ComoCajero()) otra.Execute(QStringLiteral("SELECT zq_graba_comprobante('TK', '%1')").arg(id));
    }

    // The three-line ticket stored whole under `numero`, the numbering row past it, no row left
    // under a provisional key and no transaction open.
    void EsperaTicketEntero(long long numero) {
        const QString id = IdTicket(numero);
        for (const char* tabla : {"V_MV_CPTEINSUMOS", "V_MV_STOCK"}) {
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TC = 'TK' AND IDCOMPROBANTE = '%2'").arg(QLatin1String(tabla), id))
                          .toInt(),
                      3)
                << tabla;
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IDCOMPROBANTE LIKE '%P%'").arg(QLatin1String(tabla))).toInt(), 0)
                << tabla;
        }
        EXPECT_EQ(Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'").toLongLong(), numero + 1);
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    }

    // One F2 as the save command presses it: its flags cleared first.
    bool Graba(DocumentoEnMemoria& d) {
        d.estado.mHayError = d.grabar.mReintentaGrabar = false;
        AceptaCentrosDeCosto(*guion);
        GrabacionComprobante g(d);
        g.Ejecuta();
        return !d.estado.mHayError;
    }
};

TEST_F(Reconstruccion, LaConstruccionRehechaBajoElBloqueoGrabaLasMismasFilasYNoTocaElDocumento) {
    // Built once: nobody holds its number.
    const long long n = Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'").toLongLong();
    const auto id = [](long long numero) { return QStringLiteral("0001%1X").arg(numero, 8, 10, QLatin1Char('0')); };
    DocumentoEnMemoria una;
    Ticket(una, n);
    const QStringList antesUna = Celdas(una);
    ASSERT_TRUE(Graba(una)) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(Celdas(una), antesUna);

    // Another desk stored the next number after this one read the numbering: the save builds
    // again under the lock, on the number after it.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('TK', '%1', 0, 'OTRO')")
                .arg(id(n + 1)));
    DocumentoEnMemoria rehecha;
    Ticket(rehecha, n + 1);
    QStringList antesRehecha = Celdas(rehecha);
    ASSERT_TRUE(Graba(rehecha)) << guion->textos().join(" | ").toStdString();
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" | ").toStdString();
    // The number the save gave is the only value of the document it changed.
    const QString dado = QStringLiteral("%1").arg(n + 2, 8, 10, QLatin1Char('0'));
    ASSERT_EQ(rehecha.Campo("NUMERO"), dado);
    antesRehecha.replaceInStrings(QStringLiteral("NUMERO=%1").arg(n + 1, 8, 10, QLatin1Char('0')), QStringLiteral("NUMERO=") + dado);
    EXPECT_EQ(Celdas(rehecha), antesRehecha);

    struct Tabla {
        const char* nombre;
        const char* orden;
    } tablas[] = {{"V_MV_CPTEINSUMOS", "SECUENCIA"}, {"V_MV_STOCK", "SECUENCIA, IDARTICULO"}, {"V_MV_CPTE", "IDCOMPLEMENTO"}};
    for (const Tabla& t : tablas) {
        SCOPED_TRACE(t.nombre);
        const QStringList filasUna = Filas(QLatin1String(t.nombre), id(n), QLatin1String(t.orden));
        EXPECT_FALSE(filasUna.isEmpty());
        EXPECT_EQ(Filas(QLatin1String(t.nombre), id(n + 2), QLatin1String(t.orden)), filasUna);
    }
    // The zero-quantity line is stored by neither; the empty coefficient is read as it stands.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(id(n + 2)))
                  .toInt(),
              3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(DISTINCT CANTIDADUD) FROM V_MV_CPTEINSUMOS WHERE TC = 'TK' AND IDCOMPROBANTE "
                                   "IN ('%1', '%2')")
                        .arg(id(n), id(n + 2)))
                  .toInt(),
              1);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM AUX_ERR").toInt(), 0);
    EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
}

// A save the database refuses half way leaves the document whole too: the clerk presses F2
// again on what was typed, and it is saved as if the first attempt never was.
TEST_F(Reconstruccion, UnaGrabacionRechazadaDejaElDocumentoComoEstaba) {
    const long long n = Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'").toLongLong();
    const QString id = QStringLiteral("0001%1X").arg(n, 8, 10, QLatin1Char('0'));
    DocumentoEnMemoria d;
    Ticket(d, n);
    const QStringList antes = Celdas(d);
    Inyecta(Falla::Restriccion, 12, false);
    EXPECT_FALSE(Graba(d));
    Conexion::FijaGancho({});
    EXPECT_EQ(Celdas(d), antes);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'TK'").toInt(), 0);
    ASSERT_TRUE(Graba(d)) << guion->textos().join(" | ").toStdString();
    EXPECT_EQ(Celdas(d), antes);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(id)).toInt(),
              3);
    EXPECT_EQ(Valor(QStringLiteral("SELECT OBSERVACIONES FROM V_MV_CPTE WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(id))
                  .toString()
                  .trimmed(),
              QString());
}

// Two desks save at once on the server: the line rows of one are in while it has not yet taken
// its number, and another desk inserts its own rows, takes the lock, numbers and commits in that
// gap without waiting. Each document ends under its own number, without a gap, and no row keeps
// a provisional key.
TEST_F(Reconstruccion, DosPuestosSolapanSusFilasYLosNumerosSalenUnicosYSinHuecos) {
    if (!EnPostgres()) GTEST_SKIP() << "un solo escritor en SQLite";
    const long long n = Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'").toLongLong();
    const auto id = IdTicket;
    Conexion otra;
    AbreOtroPuesto(otra);
    int adelantadas = 0;
    bool hecho = false, dentro = false;
    QString fallaOtra;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (dentro) return;
        if (!hecho && s.ejecutada.startsWith(QLatin1String("INSERT")) && s.ejecutada.contains(QLatin1String("'0001P"))) ++adelantadas;
        // This desk's numbering lock, inside its transaction, its rows already sent.
        if (hecho || db->gCnn().NivelTransaccion() == 0 || !EsBloqueo(s.ejecutada)) return;
        hecho = dentro = true;
        try {
            // The other desk's own save: its rows ahead under its own provisional key, then under
            // the lock its header and the rows moved to its number.
            const QString provisional = filas_anticipadas::ClaveProvisional(otra, id(n));
            otra.Execute(QStringLiteral("BEGIN TRANSACTION"));
            otra.Execute(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) "
                                        "VALUES ('TK', '%1', 0, 1, 'ART0001')")
                             .arg(provisional));
            otra.Execute(BloqueaTicket());
            otra.Execute(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('TK', '%1', 0, "
                                        "'OTRO')")
                             .arg(id(n)));
            const FilasAnticipadas f = filas_anticipadas::Separa(
                {QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC,IDCOMPROBANTE) VALUES ('TK','%1')").arg(id(n))}, QStringLiteral("TK"),
                id(n), provisional, {});
            for (const QString& r : f.renombres) otra.Execute(r);
            otra.Execute(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = %1 WHERE CODIGO = 'TK'").arg(n + 1));
            if (ComoCajero()) otra.Execute(QStringLiteral("SELECT zq_graba_comprobante('TK', '%1')").arg(id(n)));
            otra.Execute(QStringLiteral("COMMIT TRANSACTION"));
        } catch (const ExcepcionBD& e) {
            fallaOtra = e.error.Description;
        }
        dentro = false;
    });
    DocumentoEnMemoria d;
    Ticket(d, n);
    ASSERT_TRUE(Graba(d)) << guion->textos().join(" | ").toStdString();
    Conexion::FijaGancho({});
    ASSERT_TRUE(hecho);
    EXPECT_TRUE(fallaOtra.isEmpty()) << fallaOtra.toStdString();
    // The three lines and their stock went ahead of the lock.
    EXPECT_EQ(adelantadas, 6);
    EXPECT_EQ(d.Campo("NUMERO"), QStringLiteral("%1").arg(n + 1, 8, 10, QLatin1Char('0')));
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'TK'").toInt(), 2);
    EXPECT_EQ(Valor(QStringLiteral("SELECT CUENTA FROM V_MV_CPTE WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(id(n)))
                  .toString()
                  .trimmed(),
              QStringLiteral("OTRO"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'TK' AND IDCOMPROBANTE = '%1'").arg(id(n))).toInt(),
              1);
    EsperaTicketEntero(n + 1);
}

// A desk whose number another desk took while it built lets the numbering lock go while it
// builds again: a third desk can take the lock meanwhile. The document still ends under the
// next number, whole.
TEST_F(Reconstruccion, UnPuestoCuyoNumeroTomaronSueltaElBloqueoMientrasConstruyeOtraVez) {
    if (!EnPostgres()) GTEST_SKIP() << "un solo escritor en SQLite";
    const long long n = Valor("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK'").toLongLong();
    const auto id = IdTicket;
    Conexion otra;
    AbreOtroPuesto(otra);
    enum { Antes, Tomado, Probado } etapa = Antes;
    bool dentro = false, librePorOtro = false;
    QString fallaOtra;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        if (dentro || db->gCnn().NivelTransaccion() == 0) return;
        const bool bloqueo = EsBloqueo(s.ejecutada);
        dentro = true;
        if (etapa == Antes && bloqueo) {
            // Another desk stores the number this desk built on, just before it locks.
            etapa = Tomado;
            try {
                otra.Execute(QStringLiteral("BEGIN TRANSACTION"));
                otra.Execute(BloqueaTicket());
                otra.Execute(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = %1 WHERE CODIGO = 'TK'").arg(n + 1));
                GrabaOtroTicket(otra, id(n));
                otra.Execute(QStringLiteral("COMMIT TRANSACTION"));
            } catch (const ExcepcionBD& e) {
                fallaOtra = e.error.Description;
            }
        } else if (etapa == Tomado && !bloqueo && s.ejecutada.contains(QLatin1String("MAX(IDCOMPROBANTE)"))) {
            // This desk looks for its next number: the lock is free for anyone.
            etapa = Probado;
            QSqlQuery q(otra.bd());
            q.exec(QStringLiteral("BEGIN"));
            q.exec(QStringLiteral("SET LOCAL lock_timeout = '200ms'"));
            librePorOtro = q.exec(ComoCajero() ? QStringLiteral("SELECT zq_bloquea_numeracion('TK')")
                                               : QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'TK' FOR UPDATE NOWAIT"));
            q.exec(QStringLiteral("ROLLBACK"));
        }
        dentro = false;
    });
    DocumentoEnMemoria d;
    Ticket(d, n);
    ASSERT_TRUE(Graba(d)) << guion->textos().join(" | ").toStdString();
    Conexion::FijaGancho({});
    EXPECT_TRUE(fallaOtra.isEmpty()) << fallaOtra.toStdString();
    ASSERT_EQ(etapa, Probado);
    EXPECT_TRUE(librePorOtro);
    EXPECT_EQ(d.Campo("NUMERO"), QStringLiteral("%1").arg(n + 1, 8, 10, QLatin1Char('0')));
    EsperaTicketEntero(n + 1);
}

}  // namespace
