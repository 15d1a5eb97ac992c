// Document audit rows: the open-entry marker of the document being edited and plain rows.
#include <QLocale>
#include <QRegularExpression>

#include "access/Sesion.h"
#include "sesion/Auditoria.h"
#include "common/BaseDePrueba.h"
#include "common/ContadorSincronias.h"
#include "platform/vb/VB.h"
#include "routines/ModSentenciasSQL.h"

namespace {

const QRegularExpression kFechaHora(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d$)"));
const QString kColumnas = QStringLiteral(
    " INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,Usuario,PC,SYSTEMUSER,Proceso,"
    "ProcesoLote,Cuenta) VALUES (");

struct Fila {
    QString tc, idComprobante, tipo, fechaHora, usuario, pc, detalle, proceso, procesoLote, cuenta;
    QVariant fecha;   // as read: the database reads a day-first date text as a date
    long long idComplemento = -1;
};

// The moment a FECHAHORA holds, whether it was read as a date or as text.
QDateTime Momento(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : vb::CDate(v.toString()); }

// The regional date-time literal of a built insert.
const QRegularExpression kLiteralFecha(QStringLiteral(R"(,'\d\d/\d\d/\d{4} \d\d:\d\d:\d\d',)"));

class Auditoria : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUsuarioLogeado = QStringLiteral("vendedor1");
        gParametroAdicional = QStringLiteral("SoloNotasPedido");
    }
    void TearDown() override {
        vb::FijaLocalePrograma(QLocale(QLocale::Spanish, QLocale::Argentina));
        BaseDePrueba::TearDown();
    }

    int Filas() { return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES")).toInt(); }

    QList<Fila> Todas() {
        QList<Fila> r;
        Recordset rs = db->gCnn().Execute(QStringLiteral(
            "SELECT TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, USUARIO, PC, SYSTEMUSER, PROCESO, PROCESOLOTE, "
            "CUENTA FROM V_MV_CPTEACCIONES ORDER BY ID"));
        for (; !rs.Eof(); rs.MoveNext()) {
            Fila f;
            f.tc = rs.Campo(0).toString();
            f.idComprobante = rs.Campo(1).toString();
            f.idComplemento = rs.Campo(2).toLongLong();
            f.tipo = rs.Campo(3).toString();
            f.fecha = rs.Campo(4);
            f.fechaHora = f.fecha.toString();
            f.usuario = rs.Campo(5).toString();
            f.pc = rs.Campo(6).toString();
            f.detalle = rs.Campo(7).toString();
            f.proceso = rs.Campo(8).toString();
            f.procesoLote = rs.Campo(9).toString();
            f.cuenta = rs.Campo(10).toString();
            r << f;
        }
        return r;
    }

    // The user a row names: the desk's, but on a clerk's login the server writes the login's own.
    static QString Autor(const QString& delEscritorio) { return ComoCajero() ? QStringLiteral("DEMO") : delEscritorio; }

    void EsperaProceso(const Fila& f) {
        EXPECT_EQ(f.proceso.size(), 255);
        EXPECT_EQ(f.proceso.trimmed(), "ZelquorMain SoloNotasPedido");
    }
};

// --------------------------------------------------------------------- RegistraAccionEdicion

TEST_F(Auditoria, PrimeraLineaAbreLaEntrada) {
    QString detalle = QStringLiteral("15230,5");
    RegistraAccionEdicion(QStringLiteral(" FC "), QStringLiteral("000100001234A"), detalle);
    const QStringList construidas = Construidas();
    EXPECT_EQ(detalle, "$ 15230,5");
    const QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 1);
    const Fila& f = filas[0];
    EXPECT_EQ(f.tc, "FC");
    EXPECT_EQ(f.idComprobante, "000100001234A");
    EXPECT_EQ(f.idComplemento, 0);
    EXPECT_EQ(f.tipo, "IN");
    EXPECT_EQ(f.usuario, Autor(QStringLiteral("vendedor1")));
    EXPECT_EQ(f.pc, "CAJA01");
    EXPECT_EQ(f.detalle, "$ 15230,5");
    EsperaProceso(f);
    EXPECT_EQ(f.procesoLote, "");
    EXPECT_EQ(f.cuenta, "");
    // Remembered: keys and the exact text the row holds.
    EXPECT_EQ(EntradaEdicionAbierta().TC, " FC ");
    EXPECT_EQ(EntradaEdicionAbierta().IdComprobante, "000100001234A");
    const QString recordada = EntradaEdicionAbierta().FechaHora;
    EXPECT_TRUE(kFechaHora.match(recordada).hasMatch()) << recordada.toStdString();
    EXPECT_EQ(Momento(f.fecha), vb::CDate(recordada));
    ASSERT_FALSE(construidas.isEmpty());
    const QString insert = construidas.last();
    EXPECT_TRUE(insert.startsWith(kColumnas)) << insert.toStdString();
    EXPECT_TRUE(insert.contains(QLatin1Char(0x27) + recordada + QLatin1Char(0x27))) << insert.toStdString();
    EXPECT_TRUE(insert.endsWith(QStringLiteral(",'','')"))) << insert.toStdString();
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Auditoria, CodigoNumericoAjustadoACuatro) {
    RegistraAccionEdicion(QStringLiteral("1"), QStringLiteral("X"), QStringLiteral("1"));
    EXPECT_EQ(Todas().value(0).tc, "   1");
}

TEST_F(Auditoria, LlamadasSiguientesReescribenElDetalle) {
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("100"));
    const QString fecha = EntradaEdicionAbierta().FechaHora;
    QString detalle = QStringLiteral("250,75");
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("000100001234A"), detalle);
    EXPECT_EQ(EntradaEdicionAbierta().FechaHora, fecha);
    const QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].tipo, "IN");
    EXPECT_EQ(Momento(filas[0].fecha), vb::CDate(fecha));
    EXPECT_EQ(filas[0].detalle, detalle);
    const QRegularExpression forma(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d \$ 250,75$)"));
    EXPECT_TRUE(forma.match(detalle).hasMatch()) << detalle.toStdString();
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(Auditoria, CierreBorraLaEntradaYLaOlvida) {
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("100"));
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("100"), true);
    EXPECT_EQ(Filas(), 0);
    EXPECT_TRUE(EntradaEdicionAbierta().FechaHora.isEmpty());
    // With no entry open a closing call builds nothing at all.
    LimpiaSentencias();
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("100"), true);
    EXPECT_TRUE(Construidas().isEmpty());
    EXPECT_EQ(Filas(), 0);
}

// Only the row of the remembered entry is deleted, not another "IN" row of the same document.
TEST_F(Auditoria, CierreBorraSoloLaFilaRecordada) {
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (TC, IDCOMPROBANTE, IDCOMPLEMENTO, TIPO_ACCION, FECHAHORA, SYSTEMUSER) "
                           "VALUES ('FC', '000100001234A', 0, 'IN', '01/01/2020 09:00:00', '$ 1')"));
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("100"));
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("000100001234A"), QStringLiteral("100"), true);
    const QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(Momento(filas[0].fecha), QDateTime(QDate(2020, 1, 1), QTime(9, 0)));
}

// Both routines take over the shared field list and leave it empty, whatever the path.
TEST_F(Auditoria, ListaDeCamposQuedaVacia) {
    const auto sucia = [] { gCamposSQL = {{QStringLiteral("X"), QStringLiteral("1")}}; };
    sucia();
    RegistraAccionEdicion(QString(), QString(), QString(), false, true);
    EXPECT_TRUE(gCamposSQL.isEmpty());
    sucia();
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("1"));
    EXPECT_TRUE(gCamposSQL.isEmpty());
    sucia();
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("1"));
    EXPECT_TRUE(gCamposSQL.isEmpty());
    sucia();
    RegistraAccionCpte(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("0"), true, false, false, QString(), QString());
    EXPECT_TRUE(gCamposSQL.isEmpty());
    EXPECT_EQ(Filas(), 2);
}

TEST_F(Auditoria, ReinicioOlvidaSinBorrar) {
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("100"));
    LimpiaSentencias();
    RegistraAccionEdicion(QString(), QString(), QString(), false, true);
    EXPECT_TRUE(Construidas().isEmpty());
    EXPECT_TRUE(EntradaEdicionAbierta().FechaHora.isEmpty());
    EXPECT_EQ(Filas(), 1);
    // The next accepted line opens a new entry with a new row.
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A2"), QStringLiteral("5"));
    const QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[1].idComprobante, "A2");
    EXPECT_EQ(filas[1].detalle, "$ 5");
}

// The open row was deleted by someone else: it is written again from this call and rewritten.
TEST_F(Auditoria, FilaBorradaMientrasTantoSeVuelveAEscribir) {
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("100"));
    Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
    QString detalle = QStringLiteral("300");
    RegistraAccionEdicion(QStringLiteral("NP"), QStringLiteral("B7"), detalle);
    const QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].tc, "NP");
    EXPECT_EQ(filas[0].idComprobante, "B7");
    EXPECT_EQ(filas[0].tipo, "IN");
    EXPECT_EQ(filas[0].detalle, detalle);
    EXPECT_TRUE(detalle.endsWith(QStringLiteral(" $ 300")));
    EXPECT_EQ(EntradaEdicionAbierta().TC, "NP");
    EXPECT_EQ(vb::CDate(EntradaEdicionAbierta().FechaHora), Momento(filas[0].fecha));
}

// Each accepted cell writes the open row once: the update alone finds it (no read of the
// table first); a deleted row is written again by one insert and not updated after.
TEST_F(Auditoria, CadaCeldaEscribeLaFilaUnaVez) {
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("100"));
    struct Caso {
        const char* nombre;
        bool borrada;
        QStringList esperadas;  // statements touching the audit table, by their first word
    } casos[] = {
        {"fila presente", false, {QStringLiteral("update")}},
        {"fila borrada por otro", true, {QStringLiteral("update"), QStringLiteral("INSERT")}},
        {"fila escrita otra vez", false, {QStringLiteral("update")}},
    };
    int vuelta = 0;
    for (const Caso& c : casos) {
        if (c.borrada) Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
        LimpiaSentencias();
        const QString total = QString::number(200 + vuelta++);
        RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), total);
        QStringList tabla;
        for (const QString& s : Construidas())
            if (s.contains(QLatin1String("v_mv_cpteacciones"), Qt::CaseInsensitive)) tabla << s.trimmed().section(u' ', 0, 0);
        EXPECT_EQ(tabla, c.esperadas) << c.nombre;
        const QList<Fila> filas = Todas();
        ASSERT_EQ(filas.size(), 1) << c.nombre;
        EXPECT_EQ(filas[0].tipo, "IN") << c.nombre;
        EXPECT_TRUE(filas[0].detalle.endsWith(QStringLiteral(" $ ") + total)) << c.nombre << filas[0].detalle.toStdString();
        EXPECT_EQ(vb::CDate(EntradaEdicionAbierta().FechaHora), Momento(filas[0].fecha)) << c.nombre;
    }
}

// A typed line's rewrite of the open row commits without waiting for the disk, and another desk
// reads it at once; opening the entry and the save that closes it wait for the disk as ever.
TEST_F(Auditoria, LaReescrituraDeCadaLineaNoEsperaAlDisco) {
    if (EnPostgres()) GTEST_SKIP() << "the embedded database's log";
    const ContadorSincronias contador;
    // The connection again, through the counting file layer.
    Conexion& c = db->gCnn();
    const ParametrosConexion p = c.parametros();
    c.Close();
    c.Open(p);
    long long antes = contador.Sincronias();
    RegistraAccionEdicion(QStringLiteral("NP"), QStringLiteral("000100000045X"), QStringLiteral("100"));
    EXPECT_GT(contador.Sincronias(), antes) << "the IN row";
    antes = contador.Sincronias();
    for (int linea = 2; linea <= 20; ++linea)
        RegistraCambioEdicion(QStringLiteral("NP"), QStringLiteral("000100000045X"), QString::number(linea * 100));
    EXPECT_EQ(contador.Sincronias(), antes) << "the rewrites";
    Conexion otra;
    otra.Open(p);
    const QString detalle = otra.Execute(QStringLiteral("SELECT SYSTEMUSER FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'IN'"))
                                .Campo(0)
                                .toString();
    EXPECT_TRUE(detalle.endsWith(QStringLiteral(" $ 2000"))) << detalle.toStdString();
    // The save closes the entry in its own transaction: it syncs, and the row is gone.
    const QString cierre = SentenciaCierreEdicion();
    ASSERT_FALSE(cierre.isEmpty());
    {
        GuardaTransaccion t(c);
        ASSERT_TRUE(db->EjecutaConsultaSQL(cierre));
        t.Confirma();
    }
    CierraEdicionGrabada(cierre, QStringLiteral("NP"), QStringLiteral("000100000045X"), QStringLiteral("2000"));
    EXPECT_GT(contador.Sincronias(), antes) << "the save";
    EXPECT_EQ(otra.Execute(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES")).Campo(0).toInt(), 0);
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

// Inside a lot the rewrites of one entry that follow each other run as the last of them: the
// row ends with the last detail, whether it was there, deleted meanwhile, or never written;
// a rewrite after the entry of another document opens is kept apart.
TEST_F(Auditoria, ReescriturasSeguidasDeUnLoteSonLaUltima) {
    struct Caso {
        const char* nombre;
        bool borrada;   // the open row deleted by another desk before the lot runs
        QStringList esperadas;
    } casos[] = {
        {"fila presente", false, {QStringLiteral("update")}},
        {"fila borrada por otro", true, {QStringLiteral("update"), QStringLiteral("INSERT")}},
    };
    for (const Caso& c : casos) {
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
        RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("0"), false, true);
        RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("100"));
        if (c.borrada) Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
        LimpiaSentencias();
        {
            const LoteEdicion lote;
            for (const char* total : {"200", "300", "400"})
                RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QString::fromLatin1(total));
            // Held until the lot ends (the server's clock may be asked meanwhile).
            for (const QString& s : Construidas())
                EXPECT_FALSE(s.contains(QLatin1String("v_mv_cpteacciones"), Qt::CaseInsensitive)) << c.nombre << s.toStdString();
        }
        QStringList tabla;
        for (const QString& s : Construidas())
            if (s.contains(QLatin1String("v_mv_cpteacciones"), Qt::CaseInsensitive)) tabla << s.trimmed().section(u' ', 0, 0);
        EXPECT_EQ(tabla, c.esperadas) << c.nombre;
        const QList<Fila> filas = Todas();
        ASSERT_EQ(filas.size(), 1) << c.nombre;
        EXPECT_EQ(filas[0].tipo, "IN") << c.nombre;
        EXPECT_TRUE(filas[0].detalle.endsWith(QStringLiteral(" $ 400"))) << c.nombre << filas[0].detalle.toStdString();
        EXPECT_EQ(vb::CDate(EntradaEdicionAbierta().FechaHora), Momento(filas[0].fecha)) << c.nombre;
    }

    // Another document's entry between two rewrites: each document's row keeps its own detail.
    Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("0"), false, true);
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("100"));
    LimpiaSentencias();
    {
        const LoteEdicion lote;
        RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("200"));
        RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("0"), false, true);
        RegistraAccionEdicion(QStringLiteral("NP"), QStringLiteral("B7"), QStringLiteral("50"));
        RegistraAccionEdicion(QStringLiteral("NP"), QStringLiteral("B7"), QStringLiteral("60"));
    }
    const QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].idComprobante, "A1");
    EXPECT_TRUE(filas[0].detalle.endsWith(QStringLiteral(" $ 200"))) << filas[0].detalle.toStdString();
    EXPECT_EQ(filas[1].idComprobante, "B7");
    EXPECT_TRUE(filas[1].detalle.endsWith(QStringLiteral(" $ 60"))) << filas[1].detalle.toStdString();
}

// A re-check rewrites the open entry at each line: within a lot its detail (and the server's
// time) is taken when the lot writes, once, so the row says what the detail says by then.
TEST_F(Auditoria, RevisionDeUnLoteTomaElDetalleAlEscribir) {
    QString total;
    int lecturas = 0;
    const auto detalle = [&] {
        ++lecturas;
        return total;
    };
    // Entry open: held, the detail read once when the lot ends.
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("0"), false, true);
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("100"));
    LimpiaSentencias();
    {
        const LoteEdicion lote;
        for (const char* t : {"200", "300"}) {
            total = QString::fromLatin1(t);
            RegistraRevisionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), detalle);
        }
        total = QStringLiteral("999");  // the walk's total, worked out after its last line
        EXPECT_EQ(lecturas, 0);
        for (const QString& s : Construidas())
            EXPECT_FALSE(s.contains(QLatin1String("v_mv_cpteacciones"), Qt::CaseInsensitive)) << s.toStdString();
    }
    EXPECT_EQ(lecturas, 1);
    QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].tipo, "IN");
    EXPECT_TRUE(filas[0].detalle.endsWith(QStringLiteral(" $ 999"))) << filas[0].detalle.toStdString();
    EXPECT_EQ(EntradaEdicionAbierta().Detalle, QStringLiteral("999"));

    // No entry open: the first call opens it with its detail as it comes; the next is held.
    Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("0"), false, true);
    lecturas = 0;
    {
        const LoteEdicion lote;
        total = QStringLiteral("10");
        RegistraRevisionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), detalle);
        EXPECT_EQ(lecturas, 1);
        total = QStringLiteral("20");
        RegistraRevisionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), detalle);
        total = QStringLiteral("30");
        EXPECT_EQ(lecturas, 1);
    }
    EXPECT_EQ(lecturas, 2);
    filas = Todas();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_TRUE(filas[0].detalle.endsWith(QStringLiteral(" $ 30"))) << filas[0].detalle.toStdString();

    // A closing call in the lot writes what was held first, with the detail as it is then.
    {
        const LoteEdicion lote;
        total = QStringLiteral("40");
        RegistraRevisionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), detalle);
        total = QStringLiteral("50");
        LimpiaSentencias();
        RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("60"), true, false);
        QStringList tabla;
        for (const QString& s : Construidas())
            if (s.contains(QLatin1String("v_mv_cpteacciones"), Qt::CaseInsensitive)) tabla << s.trimmed().section(u' ', 0, 0);
        EXPECT_EQ(tabla, (QStringList{QStringLiteral("update"), QStringLiteral("DELETE")}));
    }
    EXPECT_EQ(Filas(), 0);
    EXPECT_TRUE(EntradaEdicionAbierta().FechaHora.isEmpty());

    // Without a lot it is the plain rewrite, written now.
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("1"));
    lecturas = 0;
    total = QStringLiteral("70");
    RegistraRevisionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), detalle);
    EXPECT_EQ(lecturas, 1);
    filas = Todas();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_TRUE(filas[0].detalle.endsWith(QStringLiteral(" $ 70"))) << filas[0].detalle.toStdString();
}

TEST_F(Auditoria, CancelacionSinEntradaAbiertaEscribeClavesVacias) {
    RegistraAccionEdicion(QString(), QString(), QStringLiteral("100 cancelacion "));
    const QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 1);
    EXPECT_EQ(filas[0].tc, "");
    EXPECT_EQ(filas[0].idComprobante, "");
    EXPECT_EQ(filas[0].tipo, "IN");
    EXPECT_EQ(filas[0].detalle, "$ 100 cancelacion ");
}

// Texts of data reach SQL as literals; a detail too long for its column is cut, not lost.
TEST_F(Auditoria, TextosConApostrofesYDetalleLargo) {
    gUsuarioLogeado = QStringLiteral("o'brien");
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A'1"), QStringLiteral("x'); DELETE FROM TA_USUARIOS; --"));
    Fila f = Todas().value(0);
    EXPECT_EQ(f.idComprobante, "A'1");
    EXPECT_EQ(f.usuario, Autor(QStringLiteral("o'brien")));
    EXPECT_EQ(f.detalle, "$ x'); DELETE FROM TA_USUARIOS; --");
    // The rewrite finds the row by its quoted keys.
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A'1"), QString(300, QLatin1Char('9')));
    f = Todas().value(0);
    EXPECT_EQ(Filas(), 1);
    EXPECT_EQ(f.detalle.size(), 255);
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d \$ 9+$)")).match(f.detalle).hasMatch())
        << f.detalle.toStdString();
}

// A 12-hour regional time: the open-entry marker drops "a.m."/"p.m." (and is still found again),
// a plain row keeps it.
TEST_F(Auditoria, HoraDeDoceHoras) {
    vb::FijaLocalePrograma(QLocale(QLocale::English, QLocale::Canada));
    const QRegularExpression marca(QStringLiteral("[ap]\\.m\\."), QRegularExpression::CaseInsensitiveOption);
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("1"));
    RegistraAccionCpte(QStringLiteral("FC"), QStringLiteral("A1"), QString(), true, false, false, QStringLiteral("x"), QString());
    QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_FALSE(marca.match(filas[0].fechaHora).hasMatch()) << filas[0].fechaHora.toStdString();
    EXPECT_TRUE(filas[0].fechaHora.endsWith(QLatin1Char(' '))) << filas[0].fechaHora.toStdString();
    EXPECT_TRUE(marca.match(filas[1].fechaHora).hasMatch()) << filas[1].fechaHora.toStdString();
    QString detalle = QStringLiteral("2");
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), detalle);
    filas = Todas();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].detalle, detalle);
    // The detail's own date keeps its marker.
    EXPECT_TRUE(marca.match(detalle).hasMatch()) << detalle.toStdString();
}

// ----------------------------------------------------------------------- RegistraAccionCpte

struct CasoAccion {
    bool agregado, modificado, eliminado, error;
    const char* tipo;
};

TEST_F(Auditoria, TipoDeAccion) {
    const CasoAccion casos[] = {
        {true, false, false, false, "A"}, {false, true, false, false, "M"}, {false, false, true, false, "B"},
        {false, false, false, false, "B"}, {true, true, false, false, "A"}, {true, false, false, true, "ER"},
        {false, true, true, true, "ER"},
    };
    for (const CasoAccion& c : casos) {
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
        RegistraAccionCpte(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("0"), c.agregado, c.modificado,
                           c.eliminado, QStringLiteral("d"), QString(), c.error);
        EXPECT_EQ(Todas().value(0).tipo, c.tipo) << c.agregado << c.modificado << c.eliminado << c.error;
    }
}

TEST_F(Auditoria, FilaCompletaDeRegistraAccionCpte) {
    QString complemento;
    RegistraAccionCpte(QStringLiteral("FC"), QStringLiteral("000100001234A"), complemento, false, false, false,
                       QStringLiteral("  Pago rechazado por la terminal  "), QStringLiteral("  CLI00123  "), true);
    const QStringList construidas = Construidas();
    EXPECT_EQ(complemento, "0");
    const QList<Fila> filas = Todas();
    ASSERT_EQ(filas.size(), 1);
    const Fila& f = filas[0];
    EXPECT_EQ(f.tc, "FC");
    EXPECT_EQ(f.idComprobante, "000100001234A");
    EXPECT_EQ(f.idComplemento, 0);
    EXPECT_EQ(f.tipo, "ER");
    EXPECT_TRUE(Momento(f.fecha).isValid()) << f.fechaHora.toStdString();
    EXPECT_EQ(f.usuario, Autor(QStringLiteral("vendedor1")));
    EXPECT_EQ(f.pc, "CAJA01");
    EXPECT_EQ(f.detalle, "Pago rechazado por la terminal");
    EsperaProceso(f);
    EXPECT_EQ(f.procesoLote, "");
    EXPECT_EQ(f.cuenta, "CLI00123");
    // It does not touch the open-entry memory.
    EXPECT_TRUE(EntradaEdicionAbierta().FechaHora.isEmpty());
    ASSERT_FALSE(construidas.isEmpty());
    EXPECT_TRUE(construidas.last().startsWith(kColumnas)) << construidas.last().toStdString();
    EXPECT_TRUE(kLiteralFecha.match(construidas.last()).hasMatch()) << construidas.last().toStdString();
}

struct CasoComplemento {
    const char* dado;
    long long escrito;
    const char* devuelto;
};

// The complement column takes a number whatever text comes; nothing in it runs as SQL.
TEST_F(Auditoria, ComplementoSiempreNumero) {
    const CasoComplemento casos[] = {
        {"", 0, "0"},
        {"12", 12, "12"},
        {"7); DELETE FROM TA_CONFIGURACION; --", 7, "7); DELETE FROM TA_CONFIGURACION; --"},
        {"abc", 0, "abc"},
    };
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'TESTIGO', 'X')"));
    for (const CasoComplemento& c : casos) {
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
        QString complemento = QString::fromLatin1(c.dado);
        RegistraAccionCpte(QStringLiteral("FC"), QStringLiteral("A1"), complemento, true, false, false, QString(), QString());
        EXPECT_EQ(complemento, c.devuelto);
        ASSERT_EQ(Filas(), 1) << c.dado;
        EXPECT_EQ(Todas().value(0).idComplemento, c.escrito) << c.dado;
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'TESTIGO'")).toInt(), 1);
}

TEST_F(Auditoria, DetalleYCuentaCortados) {
    RegistraAccionCpte(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("0"), true, false, false,
                       QString(300, QLatin1Char('d')), QStringLiteral(" 1234567890ABCDEFGH "));
    const Fila f = Todas().value(0);
    EXPECT_EQ(f.detalle, QString(255, QLatin1Char('d')));
    EXPECT_EQ(f.cuenta, "1234567890ABCDE");
}

// A failing table never reaches the caller: no exception, no box.
TEST_F(Auditoria, FallasSilenciosas) {
    Ejecuta(QStringLiteral("DROP TABLE V_MV_CPTEACCIONES"));
    RegistraAccionCpte(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("0"), true, false, false, QStringLiteral("d"),
                       QString());
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("1"));
    RegistraAccionEdicion(QStringLiteral("FC"), QStringLiteral("A1"), QStringLiteral("1"), true);
    EXPECT_TRUE(guion->mostrados().isEmpty());
    EXPECT_TRUE(EntradaEdicionAbierta().FechaHora.isEmpty());
}

}  // namespace
