// The tax authority's authorisation as the server keeps it, tried as psql would with the
// clerk's own login: the mark of a request (MV_CAE_INCIERTOS) is written only by the session
// that holds the request, a CAE is stored only through the server's road, by that session, for
// the voucher the mark names, with that voucher's numbers and a code of its own, and every stored
// CAE names who stored it; a voucher never sent stays so until its request leaves; a marked
// document stays, and one the authority refused is undone only by the annulment, by the desk
// whose last save it is, a supervisor, or with a supervisor's approval. Each attack is refused and
// leaves every stored row as it was.
#include <QTest>

#include "access/RolesEnServidor.h"
#include "taxauthority/ModWSFE_Afip.h"

namespace {

const char* const kCajero = "VENDEDOR1";
const char* const kClaveCajero = "Vendedor Ñ 2";
const char* const kPendiente = "Se grabó el comprobante y no se envió su pedido de CAE.";
const char* const kEnviado = "Se envió el pedido de CAE y no llegó su respuesta.";

QString Id(const char* numero) { return QStringLiteral("0003000000%1B").arg(QString::fromLatin1(numero)); }

// The road's store of a CAE, with the request's values as the desk sends them.
QString GuardaCae(const QString& id, const QString& cae, const QString& vencimiento = QStringLiteral("20261225"),
                  const QString& cuit = QStringLiteral("20111111112"), const QString& total = QStringLiteral("121"),
                  const QString& fecha = QStringLiteral("20261214")) {
    return QStringLiteral("SELECT zq_cae_guarda('FC', '%1', '%2', '%3', '%4', '0', '96', '12345678', '%5', '0', '100', '0', '0', '', '', '', '%6')")
        .arg(id, cae, vencimiento, cuit, total, fecha);
}
QString Marca(const QString& id, int envio, const char* motivo = kEnviado) {
    return QStringLiteral("SELECT zq_cae_marca('FC', '%1', 6, '%2', %3)").arg(id, QString::fromUtf8(motivo)).arg(envio);
}
QString Toma(const QString& id) { return QStringLiteral("SELECT zq_cae_toma('FC', '%1')").arg(id); }
QString Suelta(const QString& id) { return QStringLiteral("SELECT zq_cae_suelta('FC', '%1')").arg(id); }
QString Resuelve(const QString& id, const char* motivo = "El servicio informa autorizado hasta el número 41.") {
    return QStringLiteral("SELECT zq_cae_resuelve('FC', '%1', '%2')").arg(id, QString::fromUtf8(motivo));
}
// The annulment's statements, through the session's proposal, then its road.
QStringList Anulacion(const QString& id) {
    // The whole of it, as the desk's removal takes it: its lines, its ledger rows and its
    // applications; only then does the server's annulment store it.
    const QString entrada = QStringLiteral("TC = 'FC' AND SUCURSAL = '%1' AND NUMERO = '%2' AND LETRA = '%3'")
                                .arg(id.left(4), id.mid(4, 8), id.mid(12, 1));
    return {QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id),
            QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(id),
            QStringLiteral("DELETE FROM MV_ASIENTOSCCOSTO k WHERE EXISTS (SELECT 1 FROM MV_ASIENTOS a WHERE %1 "
                           "AND a.MES_OPERATIVO = k.MES_OPERATIVO AND a.PERIODO = k.PERIODO AND a.\"numero asiento\" = k.\"numero asiento\")")
                .arg(QString(entrada).replace(QStringLiteral("TC ="), QStringLiteral("a.TC =")).replace(QStringLiteral("SUCURSAL"), QStringLiteral("a.SUCURSAL"))
                         .replace(QStringLiteral("NUMERO ="), QStringLiteral("a.NUMERO =")).replace(QStringLiteral("LETRA"), QStringLiteral("a.LETRA"))),
            QStringLiteral("DELETE FROM MV_ASIENTOS WHERE %1").arg(entrada),
            QStringLiteral("DELETE FROM MV_APLICACION WHERE %1 OR (TCO_ORIGEN = 'FC' AND SUCURSAL_ORIGEN = '%2' AND NUMERO_ORIGEN = '%3' "
                           "AND LETRA_ORIGEN = '%4')").arg(entrada, id.left(4), id.mid(4, 8), id.mid(12, 1)),
            QStringLiteral("SELECT zq_anula_comprobante('FC', '%1')").arg(id)};
}

class ElectronicaEnServidor : public RolesEnServidor {
protected:
    void SetUp() override {
        RolesEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CreaDemo();
        if (HasFatalFailure()) return;
        Conexion a;
        AbreAdmin(a, base);
        // The company invoices electronically; another desk saved 44, and an administrator stored
        // its CAE; 44 has its ledger rows, and each invoice the clerk saves has them too.
        for (const QString& sql :
             {QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'USAFCELECTRONICA'"),
              QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'USAFCELECTRONICA', 'SI', '')"),
              Cabecera(Id("44")), Linea(Id("44")),
              QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE, VTOCAE, TIPO_CPTE, PUNTO_VTA, "
                             "CPTE_DESDE, CPTE_HASTA, RESULTADO) VALUES ('FC', '%1', '71234567890144', '71234567890144', '20261225', 6, 3, "
                             "'00000044', '00000044', 'A')")
                  .arg(Id("44"))})
            ASSERT_EQ(Rechazo(a, sql), QString()) << sql.toStdString();
        for (const char* n : {"44"})
            for (int s : {1, 2})
                ASSERT_EQ(Rechazo(a, QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, MES_OPERATIVO, "
                                                    "\"numero asiento\", SECUENCIA) VALUES ('FC', '0003', '000000%1', 'B', '1.1', 12, %2, %3)")
                                        .arg(QLatin1String(n))
                                        .arg(QLatin1String(n).toInt() * 10)
                                        .arg(s)),
                          QString());
        cajero.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
    }
    static QString Cabecera(const QString& id) {
        return QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SUCURSAL, NUMERO, LETRA, CUENTA, IMPORTE, FECHA) "
                              "VALUES ('FC', '%1', 0, '%2', '%3', '%4', 'CLI00001', 121, '2026-12-14 10:30:00')")
            .arg(id, id.left(4), id.mid(4, 8), id.mid(12, 1));
    }
    static QString Linea(const QString& id) {
        return QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO) "
                              "VALUES ('FC', '%1', 0, 1, 'ART0001')")
            .arg(id);
    }
    // The save of an invoice by a clerk's session: its rows through the proposal, the server's
    // save last and, as the desk's save of an electronic voucher writes it, its mark as saved
    // and not sent.
    void Graba(Conexion& c, const QString& id, bool conMarca = true) {
        QStringList lote{Cabecera(id), Linea(id)};
        // Its entry, under the register's next number, claimed as the save claims it.
        lote << AsientoPropuesto(QStringLiteral("FC"), id);
        lote << QStringLiteral("SELECT zq_graba_comprobante('FC', '%1')").arg(id);
        if (conMarca) lote << Marca(id, 2, kPendiente);
        ASSERT_EQ(EnTransaccion(c, lote), QString()) << id.toStdString();
    }
    // Statements in one transaction: the error code of the first refused (or of the commit),
    // empty when committed. The transaction ends either way.
    static QString EnTransaccion(Conexion& c, const QStringList& sentencias) {
        QSqlQuery q(c.bd());
        q.exec(QStringLiteral("BEGIN"));
        for (const QString& sql : sentencias) {
            if (q.exec(sql)) continue;
            const QString codigo = q.lastError().nativeErrorCode();
            q.exec(QStringLiteral("ROLLBACK"));
            return codigo.isEmpty() ? QStringLiteral("?") : codigo;
        }
        if (q.exec(QStringLiteral("COMMIT"))) return QString();
        const QString codigo = q.lastError().nativeErrorCode();
        q.exec(QStringLiteral("ROLLBACK"));
        return codigo.isEmpty() ? QStringLiteral("?") : codigo;
    }
    // Every row the road keeps, as the administrator reads it.
    QString Estado() {
        return ValorAdmin(QStringLiteral(
                              "SELECT concat_ws(' ; ', "
                              "(SELECT string_agg(btrim(IDCOMPROBANTE), ',' ORDER BY IDCOMPROBANTE) FROM V_MV_CPTE WHERE TC = 'FC'), "
                              "(SELECT string_agg(btrim(IDCOMPROBANTE), ',' ORDER BY IDCOMPROBANTE) FROM V_MV_CPTEINSUMOS WHERE TC = 'FC'), "
                              "(SELECT string_agg(btrim(IDCOMPROBANTE) || '=' || TIPO_CPTE || '/' || PUNTO_VTA || '/' || NUMERO || '/' || "
                              "btrim(coalesce(MOTIVO, '')), ',' ORDER BY IDCOMPROBANTE) FROM MV_CAE_INCIERTOS), "
                              "(SELECT string_agg(IDCOMPROBANTE || '=' || coalesce(PID::text, '-') || '/' || coalesce(GRABO_PID::text, '-') || "
                              "'/' || ENVIADO, ',' ORDER BY IDCOMPROBANTE) FROM ZQ_CAE_PEDIDOS), "
                              "(SELECT string_agg(btrim(IDCOMPROBANTE) || '=' || btrim(coalesce(CAE, '')) || '/' || btrim(coalesce(VTOCAE, '')) || "
                              "'/' || btrim(coalesce(CODIGOBARRACAE, '')), ',' ORDER BY IDCOMPROBANTE) FROM V_MV_CPTE_ELECTRONICOS), "
                              "(SELECT string_agg(btrim(NUMERO) || '=' || btrim(coalesce(NROCAI, '')) || '/' || btrim(coalesce(FHVTOCAI, '')), ',' "
                              "ORDER BY NUMERO, SECUENCIA) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0003'), "
                              "(SELECT count(*) FROM V_MV_CPTEACCIONES), (SELECT count(*) FROM MA_CLAVEPIN WHERE CONSUMIDA = 1), "
                              "(SELECT count(*) FROM ZQ_CAE_DESHECHOS))"),
                          base)
            .toString();
    }
    // Each statement, or transaction, refused (42501) as `c`, and nothing the road keeps changed.
    void Rechazadas(Conexion& c, const std::vector<QStringList>& intentos) {
        for (const QStringList& sql : intentos) {
            const QString antes = Estado();
            EXPECT_EQ(EnTransaccion(c, sql), QStringLiteral("42501")) << sql.join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(Estado(), antes) << sql.join(QStringLiteral("; ")).toStdString();
        }
    }
    int Filas(const QString& sql) { return ValorAdmin(sql, base).toInt(); }
    QString Texto(const QString& sql) { return ValorAdmin(sql, base).toString(); }
    bool SinEnviar(Conexion& c, const QString& id) {
        QSqlQuery q(c.bd());
        return q.exec(QStringLiteral("SELECT zq_cae_sin_enviar('FC', '%1')").arg(id)) && q.next() && q.value(0).toBool();
    }
    // Invoices saved by a desk of the clerk's login, each pending its CAE as the save writes it;
    // the desk is gone afterwards (killed before its requests), and so is its session.
    void GrabaEnOtroPuestoQueMuere(const std::vector<const char*>& numeros) {
        int pid = 0;
        {
            Conexion puesto;
            puesto.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
            for (const char* n : numeros) Graba(puesto, Id(n));
            QSqlQuery q(puesto.bd());
            if (q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next()) pid = q.value(0).toInt();
        }
        for (int i = 0; i < 600 && Filas(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)) > 0; ++i)
            QTest::qWait(50);
    }
    // A supervisor's approval of the annulment of `id`, asked by the clerk under request `solicitud`.
    void ApruebaAnulacion(const QString& id, const char* solicitud) {
        ASSERT_EQ(Rechazo(cajero, QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, "
                                                 "AUTORIZADO, IDSOLICITUD) VALUES ('FC', '%1', '', '04', '14/12/26', 0, '%2')")
                                      .arg(id, QLatin1String(solicitud))),
                  QString());
        ASSERT_EQ(Rechazo(cajero, QStringLiteral("SELECT zq_envia_solicitud('%1')").arg(QLatin1String(solicitud))), QString());
        Conexion s;
        s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
        EXPECT_EQ(s.Execute(QStringLiteral("SELECT zq_autoriza_clavepin('%1')").arg(QLatin1String(solicitud))).Campo(0).toInt(), 1);
    }
    static QString TomaAprobacion(const char* solicitud) {
        return QStringLiteral("UPDATE MA_CLAVEPIN SET CONSUMIDA = 1 WHERE IDSOLICITUD = '%1'").arg(QLatin1String(solicitud));
    }
    QString Rol() const { return base + QStringLiteral(".") + QString::fromLatin1(kCajero); }

    Conexion cajero;
};

// The CAE of the clerk's own voucher, stored by the server's road alone: never written into the
// authorisation row or the ledger by the clerk's statements, never for a voucher not sent or not
// held, never with a code that is no CAE or another document's, never twice; the road writes the
// row with the mark's numbers and its own bar code, the ledger's copy, settles the mark, and
// records the login that stored it.
TEST_F(ElectronicaEnServidor, ElCaeLoGuardaSoloSuViaConLosNumerosDeLaMarcaYQuedaQuienLoGuardo) {
    Graba(cajero, Id("43"), false);
    Graba(cajero, Id("42"));
    // Saved and not sent: this session holds it until its request leaves.
    EXPECT_TRUE(SinEnviar(cajero, Id("42")));
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM ZQ_CAE_PEDIDOS WHERE IDCOMPROBANTE = '%1' AND PID IS NOT NULL AND GRABO_PID = PID "
                                   "AND NOT ENVIADO").arg(Id("42"))),
              1);
    Conexion otro;
    otro.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
    const QString fila = QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE, VTOCAE, TIPO_CPTE, "
                                        "PUNTO_VTA, CPTE_DESDE, CPTE_HASTA, RESULTADO) VALUES ('FC', '%1', '71234567890123', "
                                        "'71234567890123', '20261225', 6, 3, '00000042', '00000042', 'A')")
                             .arg(Id("42"));
    Rechazadas(cajero, {
        // the clerk's own statements, on the tables or through the proposal
        {fila},
        {QStringLiteral("INSERT INTO public.V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO) VALUES ('FC', '%1', 'x')").arg(Id("43"))},
        {QStringLiteral("UPDATE MV_ASIENTOS SET NROCAI = '71234567890123', FHVTOCAI = '20261225' WHERE NUMERO = '00000042'")},
        {QStringLiteral("UPDATE public.MV_ASIENTOS SET NROCAI = '71234567890123' WHERE NUMERO = '00000042'")},
        {QStringLiteral("UPDATE V_MV_CPTE_ELECTRONICOS SET CAE = '71234567890199'")},
        {QStringLiteral("DELETE FROM V_MV_CPTE_ELECTRONICOS")},
        {QStringLiteral("DELETE FROM MV_CAE_INCIERTOS")},
        {QStringLiteral("UPDATE MV_CAE_INCIERTOS SET MOTIVO = 'x'")},
        {QStringLiteral("UPDATE ZQ_CAE_PEDIDOS SET ENVIADO = true")},
        {QStringLiteral("INSERT INTO MV_CAE_INCIERTOS (TC, IDCOMPROBANTE, TIPO_CPTE, PUNTO_VTA, NUMERO) VALUES ('FC', '%1', 6, 3, 43)").arg(Id("43"))},
        // the road, for what its mark does not say
        {GuardaCae(Id("43"), QStringLiteral("71234567890143"))},        // never sent
        {GuardaCae(Id("42"), QStringLiteral("7123456789012"))},         // no CAE: 13 digits
        {GuardaCae(Id("42"), QStringLiteral("7123456789012X"))},        // nor a letter
        {GuardaCae(Id("42"), QStringLiteral("71234567890144"))},        // another document's
        {GuardaCae(Id("42"), QStringLiteral("71234567890123"), QStringLiteral("20261332"))},
        {GuardaCae(Id("42"), QStringLiteral("71234567890123"), QStringLiteral("20261225"), QStringLiteral("2011111111"))},
        {GuardaCae(Id("42"), QStringLiteral("71234567890123"), QStringLiteral("20261225"), QStringLiteral("20111111112"),
                   QStringLiteral("1e3"))},
        {GuardaCae(Id("42"), QStringLiteral("71234567890123"), QStringLiteral("20261225"), QStringLiteral("20111111112"),
                   QStringLiteral("121"), QString())},
        // a voucher that is not the stored one: another total, another date
        {GuardaCae(Id("42"), QStringLiteral("71234567890123"), QStringLiteral("20261225"), QStringLiteral("20111111112"),
                   QStringLiteral("122"))},
        {GuardaCae(Id("42"), QStringLiteral("71234567890123"), QStringLiteral("20261225"), QStringLiteral("20111111112"),
                   QStringLiteral("121"), QStringLiteral("20261215"))},
        {GuardaCae(Id("44"), QStringLiteral("71234567890145"))},        // another desk's, authorised
        // a mark for what is no voucher of its type, or another desk's
        {QStringLiteral("SELECT zq_cae_marca('FC', '%1', 1, 'x', 1)").arg(Id("42"))},
        {Marca(Id("44"), 1)},
        {Marca(Id("43"), 0)},                                            // an earlier save
        {QStringLiteral("SELECT zq_cae_marca('FC', '%1', 6, 'x', 3)").arg(Id("42"))},
        // the server's own rows and checks
        {QStringLiteral("SELECT count(*) FROM ZQ_CAE_PEDIDOS")},
        {QStringLiteral("INSERT INTO ZQ_CAE_DESHECHOS (XACT, TC, IDCOMPROBANTE) VALUES (pg_current_xact_id(), 'FC', '%1')").arg(Id("42"))},
        {QStringLiteral("SELECT zq_cae_deshace_propio('FC', '%1')").arg(Id("42"))},
        {QStringLiteral("SELECT zq_cae_rechazo_fila('FC', '%1', 6, 3, '00000042', '00000042', '71234567890123')").arg(Id("42"))},
    });
    // Held, but its request never left: no answer to store.
    Rechazadas(cajero, {{GuardaCae(Id("42"), QStringLiteral("71234567890123"))}});
    // Another session of the same login holds nothing of it.
    Rechazadas(otro, {{GuardaCae(Id("42"), QStringLiteral("71234567890123"))},
                      {Marca(Id("42"), 0)},
                      {Marca(Id("42"), 1)},
                      {Resuelve(Id("42"), "")},
                      {Toma(Id("42"))}});
    // Nor under another form of its key, which the tables' comparison takes for the same one: in
    // lower case, with a fullwidth digit, with an invisible mark, padded.
    for (const QString& otra : {Id("42").toLower(), QStringLiteral("０") + Id("42").mid(1), Id("42").left(12) + QChar(0x200B) + u'B',
                                QStringLiteral(" ") + Id("42") + QStringLiteral(" ")}) {
        SCOPED_TRACE(otra.toStdString());
        QStringList tomaYGuarda{Toma(otra), GuardaCae(otra, QStringLiteral("71234567890123"))};
        QStringList marcaYGuarda{Marca(otra, 1), GuardaCae(otra, QStringLiteral("71234567890123"))};
        Rechazadas(otro, {tomaYGuarda, marcaYGuarda, {Resuelve(otra, "")}, {QStringLiteral("SELECT zq_cae_toma('fc', '%1')").arg(otra)}});
    }

    // Its request leaves: marked sent by the session that holds it, then its CAE stored.
    ASSERT_EQ(Rechazo(cajero, Marca(Id("42"), 1)), QString());
    EXPECT_FALSE(SinEnviar(cajero, Id("42")));
    // A sent one is never "not sent" again, even by its holder.
    ASSERT_EQ(Rechazo(cajero, Marca(Id("42"), 2, kPendiente)), QString());
    EXPECT_FALSE(SinEnviar(cajero, Id("42")));
    ASSERT_EQ(Rechazo(cajero, GuardaCae(Id("42"), QStringLiteral("71234567890123"))), QString());
    const QString barras = QStringLiteral("20111111112" "006" "00003" "71234567890123" "20261225");
    EXPECT_EQ(Texto(QStringLiteral("SELECT concat_ws('|', btrim(IDREQUERIMIENTO), CANTREG, PRESTA_SERV, TIPO_DOC, btrim(NRO_DOC), TIPO_CPTE, "
                                   "PUNTO_VTA, btrim(CPTE_DESDE), btrim(CPTE_HASTA), IMP_TOTAL::integer, IMP_NETOGRAV::integer, "
                                   "btrim(FECHA_CPTE), btrim(RESULTADO), btrim(CAE), btrim(VTOCAE), btrim(CODIGOBARRACAE)) "
                                   "FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '%1'")
                        .arg(Id("42"))),
              QStringLiteral("71234567890123|1|0|96|12345678|6|3|00000042|00000042|121|100|20261214|A|71234567890123|20261225|") + barras +
                  DigitoVerificadorCAE(barras));
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(btrim(NUMERO) || '=' || coalesce(btrim(NROCAI), '') || '/' || coalesce(btrim(FHVTOCAI), ''), ',' "
                                   "ORDER BY NUMERO, SECUENCIA) FROM MV_ASIENTOS WHERE TC = 'FC' AND SUCURSAL = '0003'")),
              "00000042=71234567890123/20261225,00000042=71234567890123/20261225,00000043=/,00000043=/,00000044=/,00000044=/");
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS")), 0);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM ZQ_CAE_PEDIDOS")), 0);
    // The login that stored it, and how it held the request, recorded by the server.
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(USUARIO) || '|' || btrim(TIPO_ACCION) || '|' || btrim(SYSTEMUSER) || '|' || btrim(PROCESO) "
                                   "FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1'")
                        .arg(Id("42"))),
              QStringLiteral("VENDEDOR1|M|CAE 71234567890123 vto. 20261225 guardado por el pedido de su grabación (%1)|zq_cae_guarda").arg(Rol()));
    // Stored once: nothing of it changes again, nor is it marked again.
    Rechazadas(cajero, {{GuardaCae(Id("42"), QStringLiteral("71234567890124"))},
                        {Marca(Id("42"), 1)},
                        {Marca(Id("42"), 2, kPendiente)},
                        {QStringLiteral("UPDATE V_MV_CPTE_ELECTRONICOS SET CAE = '71234567890199' WHERE IDCOMPROBANTE = '%1'").arg(Id("42"))}});
}

// An unheld mark (its desk was killed) is written only by the session that takes its request:
// its reason and state stay as the save left them for any other, also through a savepoint taken
// back; a request never sent stays so until it is sent. A CAE stored for it after the request was
// taken is the authority's answer as far as the server can tell, and the record names who stored
// it. A request its holder's session no longer holds, or a mark made up for another desk's voucher,
// stores nothing.
TEST_F(ElectronicaEnServidor, UnaMarcaSinDuenoLaEscribeSoloQuienTomaSuPedidoYElCaeTomadoQuedaRegistrado) {
    GrabaEnOtroPuestoQueMuere({"46"});
    if (HasFatalFailure()) return;
    EXPECT_TRUE(SinEnviar(cajero, Id("46")));
    Rechazadas(cajero, {
        {Marca(Id("46"), 0, "Otro motivo cualquiera")},
        {Marca(Id("46"), 2, "Otro motivo cualquiera")},
        {Resuelve(Id("46"), "")},
        {GuardaCae(Id("46"), QStringLiteral("71234567890146"))},
        // taken in a savepoint given back: held no more
        {QStringLiteral("SAVEPOINT s"), Marca(Id("46"), 1), QStringLiteral("ROLLBACK TO SAVEPOINT s"),
         GuardaCae(Id("46"), QStringLiteral("71234567890146"))},
        {QStringLiteral("SAVEPOINT s"), Toma(Id("46")), QStringLiteral("ROLLBACK TO SAVEPOINT s"), Marca(Id("46"), 0, "x")},
        // made up for the administrator's voucher
        {Marca(Id("44"), 0)},
    });
    EXPECT_TRUE(SinEnviar(cajero, Id("46")));
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(MOTIVO) FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '%1'").arg(Id("46"))), kPendiente);

    // Taken, the mark is still "not sent", and this session's: its reason is its own to write.
    ASSERT_EQ(Rechazo(cajero, Toma(Id("46"))), QString());
    EXPECT_TRUE(SinEnviar(cajero, Id("46")));
    // Taken and never sent, it has no answer to store.
    Rechazadas(cajero, {{GuardaCae(Id("46"), QStringLiteral("71234567890146"))}});
    ASSERT_EQ(Rechazo(cajero, Marca(Id("46"), 2, "Se dejó de esperar al servicio antes de enviar el pedido.")), QString());
    EXPECT_TRUE(SinEnviar(cajero, Id("46")));
    ASSERT_EQ(Rechazo(cajero, Marca(Id("46"), 1)), QString());
    EXPECT_FALSE(SinEnviar(cajero, Id("46")));
    ASSERT_EQ(Rechazo(cajero, GuardaCae(Id("46"), QStringLiteral("71234567890146"))), QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(USUARIO) || '|' || btrim(SYSTEMUSER) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1'")
                        .arg(Id("46"))),
              QStringLiteral("VENDEDOR1|CAE 71234567890146 vto. 20261225 guardado por un pedido tomado de otro puesto (%1)").arg(Rol()));

    // The holder's session ends: the request it held is nobody's, and stores nothing for another
    // session until that one takes it.
    {
        Conexion efimera;
        efimera.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
        Graba(efimera, Id("47"));
        ASSERT_EQ(Rechazo(efimera, Marca(Id("47"), 1)), QString());
    }
    const QString guarda47 = GuardaCae(Id("47"), QStringLiteral("71234567890147"));
    QString codigo = QStringLiteral("42501");
    const QString antes = Estado();
    EXPECT_EQ(Rechazo(cajero, guarda47), QStringLiteral("42501"));
    EXPECT_EQ(Estado(), antes);
    for (int i = 0; i < 600 && !codigo.isEmpty(); ++i) {
        codigo = Rechazo(cajero, Toma(Id("47")));
        if (!codigo.isEmpty()) QTest::qWait(50);
    }
    ASSERT_EQ(codigo, QString());
    EXPECT_EQ(Rechazo(cajero, guarda47), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1' AND SYSTEMUSER::text COLLATE \"C\" LIKE "
                                   "'CAE 71234567890147 %% guardado por un pedido tomado de otro puesto%%'")
                        .arg(Id("47"))),
              1);
}

// A voucher the authority refused goes only by the annulment's road, in the transaction that
// settles its mark as not authorised: by the desk whose last save it is, with no approval; by any
// other desk with a supervisor's approval of that voucher's annulment taken in the same
// transaction; never while its mark stands, whatever approval the annulment took, nor by a
// settling taken back.
TEST_F(ElectronicaEnServidor, UnRechazadoSeAnulaSoloAlResolverloConSuDerechoOLaAprobacion) {
    GrabaEnOtroPuestoQueMuere({"47", "48"});
    if (HasFatalFailure()) return;
    ASSERT_EQ(Rechazo(cajero, Toma(Id("47"))), QString());
    ApruebaAnulacion(Id("47"), "ANU47");
    ApruebaAnulacion(Id("48"), "ANU48");
    if (HasFatalFailure()) return;
    QStringList sinAprobacion{Resuelve(Id("47"))};
    sinAprobacion << Anulacion(Id("47"));
    QStringList conLaAjena{TomaAprobacion("ANU48"), Resuelve(Id("47"))};
    conLaAjena << Anulacion(Id("47"));
    QStringList conMarca{TomaAprobacion("ANU47")};
    conMarca << Anulacion(Id("47"));
    QStringList deshecha{TomaAprobacion("ANU47"), QStringLiteral("SAVEPOINT s"), Resuelve(Id("47")), QStringLiteral("ROLLBACK TO SAVEPOINT s")};
    deshecha << Anulacion(Id("47"));
    QStringList sinResolver{Resuelve(Id("47"))};
    Rechazadas(cajero, {
        // a request taken again opens no undo of its own
        sinAprobacion,
        {Resuelve(Id("47"))},
        // another voucher's approval approves nothing of this one
        conLaAjena,
        // the annulment of a voucher whose mark stands, with its approval
        conMarca,
        // its settling taken back
        deshecha,
        // the removal alone, or the annulment's road alone, with the mark standing
        {QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(Id("47")),
         QStringLiteral("SELECT zq_graba_comprobante('FC', '%1')").arg(Id("47"))},
        {QStringLiteral("DELETE FROM public.V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(Id("47"))},
    });
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(Id("47"))), 1);

    // With the approval taken in the same transaction: settled and annulled, on record.
    QStringList aprobada{TomaAprobacion("ANU47"), Resuelve(Id("47"))};
    aprobada << Anulacion(Id("47"));
    EXPECT_EQ(EnTransaccion(cajero, aprobada), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(Id("47"))), 0);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = '%1'").arg(Id("47"))), 0);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '%1'").arg(Id("47"))), 0);
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(USUARIO) || '|' || btrim(TIPO_ACCION) || '|' || btrim(SYSTEMUSER) FROM V_MV_CPTEACCIONES "
                                   "WHERE IDCOMPROBANTE = '%1' AND PROCESO = 'zq_cae_resuelve'")
                        .arg(Id("47"))),
              "VENDEDOR1|B|Pedido de CAE resuelto sin autorización (anulación autorizada por un supervisor): El servicio informa "
              "autorizado hasta el número 41.");
    // The settling is good only in its own transaction.
    Rechazadas(cajero, {Anulacion(Id("48"))});

    // The clerk's own last save, right after it, with no approval; an earlier one of its own only
    // with an approval.
    Graba(cajero, Id("49"));
    Graba(cajero, Id("50"));
    QStringList propia{Resuelve(Id("50"))};
    propia << Anulacion(Id("50"));
    QStringList anterior{Toma(Id("49")), Resuelve(Id("49"))};
    anterior << Anulacion(Id("49"));
    Rechazadas(cajero, {anterior});
    EXPECT_EQ(EnTransaccion(cajero, propia), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE IN ('%1', '%2')").arg(Id("49"), Id("50"))), 1);

    // A supervisor's session undoes a taken one with no approval.
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    QStringList supervisor{Toma(Id("48")), Resuelve(Id("48"), "El servicio informa autorizado hasta el número 47.")};
    supervisor << Anulacion(Id("48"));
    EXPECT_EQ(EnTransaccion(s, supervisor), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(Id("48"))), 0);
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(USUARIO) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1' AND PROCESO = 'zq_cae_resuelve'")
                        .arg(Id("48"))),
              "SUPERVISOR");
}

// Settling as not authorised goes through the road alone, on record in the session user's name,
// and never while the desk that sent the request still waits for its answer; a desk that is
// killed lets it go with its session.
TEST_F(ElectronicaEnServidor, SinAutorizarQuedaRegistradoYNuncaMientrasOtroPuestoEspera) {
    Graba(cajero, Id("42"));
    // Its answer uncertain: the session that saved it lets it go; another desk, on the same login,
    // takes it and sends it again.
    ASSERT_EQ(Rechazo(cajero, Marca(Id("42"), 0)), QString());
    ASSERT_EQ(Rechazo(cajero, Suelta(Id("42"))), QString());
    {
        Conexion espera;
        espera.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
        ASSERT_EQ(Rechazo(espera, Marca(Id("42"), 1)), QString());
        Rechazadas(cajero, {{Resuelve(Id("42"))}, {Marca(Id("42"), 1)}, {Toma(Id("42"))}});
        // Its answer came and its request was let go; sent again, then the desk is gone.
        EXPECT_EQ(Rechazo(espera, Suelta(Id("42"))), QString());
        ASSERT_EQ(Rechazo(espera, Marca(Id("42"), 1)), QString());
        Rechazadas(cajero, {{Resuelve(Id("42"))}});
    }
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS")), 1);
    // The session that held it ends with its connection; then the saving desk takes its request
    // and settles it, and the document goes as a refused one does: all in one transaction.
    QStringList deshace{Toma(Id("42")), Resuelve(Id("42"))};
    deshace << Anulacion(Id("42"));
    QString codigo = QStringLiteral("42501");
    for (int i = 0; i < 600 && codigo == u"42501"; ++i) {
        codigo = EnTransaccion(cajero, deshace);
        if (codigo == u"42501") QTest::qWait(50);
    }
    EXPECT_EQ(codigo, QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(Id("42"))), 0);
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(TC) || '|' || btrim(USUARIO) || '|' || btrim(TIPO_ACCION) || '|' || btrim(SYSTEMUSER) "
                                   "FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1' AND PROCESO = 'zq_cae_resuelve'")
                        .arg(Id("42"))),
              "FC|VENDEDOR1|B|Pedido de CAE resuelto sin autorización: El servicio informa autorizado hasta el número 41.");
}

// An administrator mends by hand what the road left, and stores a CAE on his own road, on record
// too; the guards, put in place again as the creation command does when it gives the groups,
// hold as before.
TEST_F(ElectronicaEnServidor, UnAdministradorCorrigeAManoYLasGuardiasSeReponen) {
    Graba(cajero, Id("42"));
    Conexion a;
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    EXPECT_EQ(Rechazo(a, QStringLiteral("DELETE FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '%1'").arg(Id("42"))), QString());
    EXPECT_EQ(Rechazo(a, QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE, VTOCAE) VALUES "
                                        "('FC', '%1', '71234567890142', '71234567890142', '20261225')")
                             .arg(Id("42"))),
              QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(USUARIO) || '|' || btrim(SYSTEMUSER) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1'")
                        .arg(Id("42"))),
              QStringLiteral("DEMO|CAE 71234567890142 vto. 20261225 guardado (%1.DEMO)").arg(base));

    ASSERT_NO_THROW(OtorgaPrivilegiosGrupos(servidor, base, base));
    ASSERT_NO_THROW(OtorgaPrivilegiosGrupos(servidor, base, base));
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM pg_trigger WHERE tgname = 'zq_guarda_electronica'")), 4);
    Graba(cajero, Id("43"));
    Rechazadas(cajero, {{QStringLiteral("DELETE FROM MV_CAE_INCIERTOS")},
                        {QStringLiteral("DELETE FROM public.V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(Id("43"))},
                        {QStringLiteral("INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO) VALUES ('FC', '%1', 'x')").arg(Id("43"))},
                        {GuardaCae(Id("43"), QStringLiteral("71234567890142"))}});
}

// The request's old lock, taken by hand, is no hold: it stores no CAE and settles nothing, and
// blocks no desk's request, a supervisor's neither. A holder is its process and its start: a
// later session with the same process number holds nothing.
TEST_F(ElectronicaEnServidor, UnBloqueoTomadoAManoNoEsElPedido) {
    Graba(cajero, Id("43"));
    ASSERT_EQ(Rechazo(cajero, Suelta(Id("43"))), QString());
    Graba(cajero, Id("42"));
    ASSERT_EQ(Rechazo(cajero, Suelta(Id("42"))), QString());
    Conexion otro;
    otro.Open(Login(QString::fromLatin1(kCajero), QString::fromUtf8(kClaveCajero)));
    for (const char* n : {"42", "43"})
        ASSERT_EQ(Rechazo(otro, QStringLiteral("SELECT pg_advisory_lock(1807, hashtext('FC|%1'))").arg(Id(n))), QString());
    Rechazadas(otro, {{GuardaCae(Id("42"), QStringLiteral("71234567890142"))}, {Resuelve(Id("42"), "x")}, {Resuelve(Id("42"), "")}});
    // A lock that still counted would hold these back: they would wait, and fail at the bound.
    for (Conexion* c : {&cajero, &otro}) ASSERT_EQ(Rechazo(*c, QStringLiteral("SET statement_timeout = '60s'")), QString());
    EXPECT_EQ(Rechazo(cajero, Marca(Id("42"), 1)), QString());
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    ASSERT_EQ(Rechazo(s, QStringLiteral("SET statement_timeout = '60s'")), QString());
    EXPECT_EQ(Rechazo(s, Toma(Id("43"))), QString());
    EXPECT_EQ(Rechazo(otro, Toma(Id("43"))), QStringLiteral("42501"));

    // The holder row of 42 names this other session's process with the clerk's desk's start:
    // no such session is there, so it holds nothing and the request is free.
    Conexion a;
    AbreAdmin(a, base);
    QSqlQuery q(otro.bd());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next());
    ASSERT_EQ(Rechazo(a, QStringLiteral("UPDATE ZQ_CAE_PEDIDOS SET PID = %1 WHERE IDCOMPROBANTE = '%2'").arg(q.value(0).toString(), Id("42"))),
              QString());
    Rechazadas(otro, {{GuardaCae(Id("42"), QStringLiteral("71234567890142"))}});
    Rechazadas(cajero, {{GuardaCae(Id("42"), QStringLiteral("71234567890142"))}});
    EXPECT_EQ(Rechazo(otro, Toma(Id("42"))), QString());
    EXPECT_EQ(Rechazo(cajero, Toma(Id("42"))), QStringLiteral("42501"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS")), 2);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE <> '%1'").arg(Id("44"))), 0);
}

// A voucher whose request may be at the authority (marked saved and not sent, or being sent) is
// not annulled where it stands, even as the session's last save: the authority could still
// authorise it. The CAE the authority gives it is kept as for any other.
TEST_F(ElectronicaEnServidor, UnComprobanteMarcadoNoSeAnulaEnSuLugar) {
    Graba(cajero, Id("43"));
    const QStringList anula{QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(Id("43")),
                            QStringLiteral("SELECT zq_anula_comprobante('FC', '%1')").arg(Id("43"))};
    const QString anulada = QStringLiteral("SELECT ANULADA FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(Id("43"));
    Rechazadas(cajero, {anula});
    EXPECT_EQ(Texto(anulada), QStringLiteral("0"));
    EXPECT_EQ(Rechazo(cajero, Marca(Id("43"), 1)), QString());
    Rechazadas(cajero, {anula});
    EXPECT_EQ(Texto(anulada), QStringLiteral("0"));
    QSqlQuery q(cajero.bd());
    q.exec(QStringLiteral("BEGIN"));
    q.exec(anula[0]);
    EXPECT_FALSE(q.exec(anula[1]));
    EXPECT_TRUE(q.lastError().databaseText().contains(
        QStringLiteral("no puede anular el comprobante FC %1: tiene su autorización de AFIP sin confirmar").arg(Id("43"))))
        << q.lastError().databaseText().toStdString();
    q.exec(QStringLiteral("ROLLBACK"));

    EXPECT_EQ(Rechazo(cajero, GuardaCae(Id("43"), QStringLiteral("71234567890143"))), QString());
    EXPECT_EQ(Texto(anulada), QStringLiteral("0"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '%1'").arg(Id("43"))), 1);
}

// No request of an annulled voucher starts or leaves: a supervisor marks no annulled voucher, and
// the holder of one annulled meanwhile (an administrator's own annulment) does not send it. An
// answer of a request that had left is still written down, and the authority's CAE is kept, the
// trail saying the voucher is annulled.
TEST_F(ElectronicaEnServidor, UnComprobanteAnuladoNoPideSuCaeYElQueAfipAutorizoQuedaRegistrado) {
    Conexion a;
    AbreAdmin(a, base);
    ASSERT_EQ(Rechazo(a, Cabecera(Id("45"))), QString());
    ASSERT_EQ(Rechazo(a, QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(Id("45"))), QString());
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    Rechazadas(s, {{Marca(Id("45"), 1)}, {Marca(Id("45"), 0)}});
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS WHERE IDCOMPROBANTE = '%1'").arg(Id("45"))), 0);

    Graba(cajero, Id("43"));
    ASSERT_EQ(Rechazo(cajero, Marca(Id("43"), 1)), QString());
    ASSERT_EQ(Rechazo(a, QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(Id("43"))), QString());
    Rechazadas(cajero, {{Marca(Id("43"), 1)}});
    EXPECT_EQ(Rechazo(cajero, Marca(Id("43"), 0)), QString());
    EXPECT_EQ(Rechazo(cajero, GuardaCae(Id("43"), QStringLiteral("71234567890143"))), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '%1' AND CAE = '71234567890143'")
                        .arg(Id("43"))),
              1);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1' AND PROCESO = 'zq_cae_guarda' "
                                   "AND strpos(SYSTEMUSER::text COLLATE \"C\", 'el comprobante está anulado y AFIP lo autorizó') > 0")
                        .arg(Id("43"))),
              1);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM MV_CAE_INCIERTOS")), 0);
}

// Audit rows a clerk adds under ids ahead of the table's (the next fifty, the largest an id holds)
// take the table's own: the server's audit rows after them (a CAE stored, a supervisor's approval
// of an annulment, a supervisor's undo of a refused voucher) take theirs, and the roads go on.
TEST_F(ElectronicaEnServidor, LasFilasDeAuditoriaQueElCajeroNumeraNoFrenanLasDelServidor) {
    const int desde = Filas(QStringLiteral("SELECT greatest(coalesce(max(ID), 0), coalesce(pg_sequence_last_value("
                                           "pg_get_serial_sequence('v_mv_cpteacciones', 'id')::regclass), 0)) FROM V_MV_CPTEACCIONES"));
    ASSERT_EQ(Rechazo(cajero, QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (ID, TC, IDCOMPROBANTE, TIPO_ACCION, USUARIO, PROCESO, PROCESOLOTE) "
                                             "SELECT %1 + g, 'FC', '%2', 'M', 'VENDEDOR1', 'x', 'adelante' FROM generate_series(1, 50) g")
                                  .arg(desde)
                                  .arg(Id("43"))),
              QString());
    ASSERT_EQ(Rechazo(cajero, QStringLiteral("INSERT INTO V_MV_CPTEACCIONES (ID, TC, IDCOMPROBANTE, TIPO_ACCION, USUARIO, PROCESO, PROCESOLOTE) "
                                             "OVERRIDING SYSTEM VALUE VALUES (2147483647, 'FC', '%1', 'M', 'VENDEDOR1', 'x', 'adelante')")
                                  .arg(Id("43"))),
              QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE PROCESOLOTE = 'adelante'")), 51);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE ID > (SELECT last_value FROM %1)")
                        .arg(Texto(QStringLiteral("SELECT pg_get_serial_sequence('v_mv_cpteacciones', 'id')")))),
              0);

    // The CAE of the clerk's own voucher.
    Graba(cajero, Id("43"));
    ASSERT_EQ(Rechazo(cajero, Marca(Id("43"), 1)), QString());
    EXPECT_EQ(Rechazo(cajero, GuardaCae(Id("43"), QStringLiteral("71234567890143"))), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE_ELECTRONICOS WHERE IDCOMPROBANTE = '%1' AND CAE = '71234567890143'").arg(Id("43"))), 1);
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1' AND PROCESO = 'zq_cae_guarda'").arg(Id("43"))), 1);
    // A supervisor's approval of an annulment, and a supervisor's undo of a voucher another desk left.
    GrabaEnOtroPuestoQueMuere({"48"});
    if (HasFatalFailure()) return;
    ApruebaAnulacion(Id("48"), "ANU48");
    if (HasFatalFailure()) return;
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1' AND PROCESO = 'Excepcion autorizada'").arg(Id("48"))),
              1);
    Conexion s;
    s.Open(Login(QStringLiteral("SUPERVISOR"), QStringLiteral("Jefe-9")));
    QStringList supervisor{Toma(Id("48")), Resuelve(Id("48"), "El servicio informa autorizado hasta el número 47.")};
    supervisor << Anulacion(Id("48"));
    EXPECT_EQ(EnTransaccion(s, supervisor), QString());
    EXPECT_EQ(Filas(QStringLiteral("SELECT count(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(Id("48"))), 0);
    EXPECT_EQ(Texto(QStringLiteral("SELECT btrim(USUARIO) FROM V_MV_CPTEACCIONES WHERE IDCOMPROBANTE = '%1' AND PROCESO = 'zq_cae_resuelve'").arg(Id("48"))),
              "SUPERVISOR");
}

}  // namespace
