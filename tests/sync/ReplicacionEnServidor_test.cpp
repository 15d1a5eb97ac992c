// The replication batches on a server made by the creation command, tried through the demo
// users' own logins: a desk reads them and writes them only through the server's functions,
// which take key values and check the point of sale and the table; a batch written by hand, or
// asked of the function with SQL, an unknown point of sale or a table it does not take, is
// refused where the rows are.
#include "access/RolesEnServidor.h"

namespace {

class ReplicacionEnServidor : public RolesEnServidor {};

QString Lote(int n) { return QStringLiteral("'0b7c3a52-1d7e-4a5f-9f0e-2b1f4e6c8d%1'").arg(n, 2, 10, QLatin1Char('0')); }

TEST_F(ReplicacionEnServidor, UnCajeroNoEscribeLotesAMano) {
    CreaDemo();
    const QString articulo = QStringLiteral("'[{\"IDARTICULO\":\"ART0001\"}]'");
    const QString registra = QStringLiteral("SELECT zq_registra_replica(%1, %2, %3, %4, %5)");
    Conexion c;
    c.Open(Login(QStringLiteral("VENDEDOR1"), QStringLiteral("Vendedor Ñ 2")));
    const QByteArray aMano =
        (QStringLiteral("INSERT INTO REPLICA_LOTES (LOTE, DESTINO, TABLA, OPERACION, CLAVES) VALUES (%1, 'TPV:   1', "
                        "'V_MA_ARTICULOS', 3, %2)")
             .arg(Lote(1), QStringLiteral("' WHERE 1=1; CREATE TABLE X (A INTEGER)'")))
            .toUtf8();
    const QByteArray otroPunto = registra.arg(Lote(2), QStringLiteral("'   9'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(2).arg(articulo).toUtf8();
    const QByteArray otraTabla =
        registra.arg(Lote(3), QStringLiteral("'   1'"), QStringLiteral("'MV_ASIENTOS'")).arg(3).arg(QStringLiteral("'[{\"CUENTA\":\"1\"}]'")).toUtf8();
    const QByteArray alGrupo = registra.arg(Lote(4), QStringLiteral("NULL"), QStringLiteral("'V_MA_ARTICULOS'")).arg(2).arg(articulo).toUtf8();
    const QByteArray propio = registra.arg(Lote(5), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(2).arg(articulo).toUtf8();
    const QByteArray termina = QStringLiteral("SELECT zq_termina_replica(%1, NULL)").arg(Lote(5)).toUtf8();
    Comprueba(c, {
        // The table by hand: neither written nor changed nor emptied.
        {aMano.constData(), true},
        {"UPDATE REPLICA_LOTES SET FIN = localtimestamp", true},
        {"DELETE FROM REPLICA_LOTES", true},
        {"TRUNCATE REPLICA_LOTES", true},
        // Through the function: a point of sale not in use, a table it does not take, the group
        // while its replication is off.
        {otroPunto.constData(), true},
        {otraTabla.constData(), true},
        {alGrupo.constData(), true},
        // What a desk records and ends, and reads.
        {propio.constData(), false},
        {termina.constData(), false},
        {"SELECT count(*) FROM REPLICA_LOTES", false},
    });
    // Input that is not a table's name, key values, an operation or a batch's id.
    const QString malos[] = {
        registra.arg(Lote(6), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS; DROP TABLE V_TA_TPV'")).arg(3).arg(articulo),
        registra.arg(Lote(7), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'"))
            .arg(3)
            .arg(QStringLiteral("' WHERE 1=1; CREATE TABLE X (A INTEGER)'")),
        registra.arg(Lote(8), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(3).arg(QStringLiteral("'[{}]'")),
        registra.arg(Lote(9), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'"))
            .arg(3)
            .arg(QStringLiteral("'[{\"IDARTICULO\":[\"A\"]}]'")),
        registra.arg(Lote(10), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(7).arg(articulo),
        registra.arg(QStringLiteral("''' OR 1=1 --'"), QStringLiteral("'   1'"), QStringLiteral("'V_MA_ARTICULOS'")).arg(2).arg(articulo),
    };
    for (const QString& sql : malos) EXPECT_EQ(Rechazo(c, sql), QStringLiteral("22023")) << sql.toStdString();

    // An administrator's login writes the table by hand no more than a clerk's.
    Conexion a;
    a.Open(Login(QStringLiteral("DEMO"), QStringLiteral("demo")));
    EXPECT_EQ(Rechazo(a, QString::fromUtf8(aMano)), QStringLiteral("42501"));

    // Only the desk's own batch stays, named by its point of sale, ended.
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT count(*) FROM REPLICA_LOTES"), base).toInt(), 1);
    EXPECT_EQ(ValorAdmin(QStringLiteral("SELECT DESTINO::text || '|' || CLAVES::text FROM REPLICA_LOTES WHERE FIN IS NOT NULL"), base)
                  .toString(),
              QStringLiteral("TPV:   1|[{\"IDARTICULO\":\"ART0001\"}]"));
    EXPECT_FALSE(ValorAdmin(QStringLiteral("SELECT to_regclass('x') IS NOT NULL"), base).toBool());
}

}  // namespace
