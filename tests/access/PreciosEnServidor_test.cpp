// Prices by the whole row, tried on a clerk's own login without the price right (VENDEDOR1 of a
// company made by the creation command): every column of a price row and every column of an
// article that bears on a sale's price stays as stored, by whatever statement reaches it; what
// only describes the article is the clerk's; who holds the right changes any of them, audited.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlQuery>

#include "access/EscritorioEnServidor.h"

namespace {

class PreciosEnServidor : public EscritorioEnServidor {
protected:
    void Entra(Conexion& c, const char* usuario, const char* clave) { c.Open(Login(QString::fromUtf8(usuario), QString::fromUtf8(clave))); }
    // The clerk's own login, its user without the price right.
    void EntraSinDerecho(Conexion& c) {
        Admin({"UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 0 WHERE NOMBRE = 'VENDEDOR1'"});
        Entra(c, "VENDEDOR1", kClaveCajero);
    }
    // Every article, price row and article audit row as the server keeps them.
    QString Filas() {
        return Texto(QStringLiteral(
            "SELECT md5(coalesce((SELECT string_agg(to_jsonb(a)::text, '|' ORDER BY a.IDARTICULO) FROM V_MA_ARTICULOS a), '') || "
            "coalesce((SELECT string_agg(to_jsonb(p)::text, '|' ORDER BY p.IDARTICULO, p.IDLISTA, p.TIPOLISTA) FROM V_MA_PRECIOS p), '') || "
            "(SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TC = 'ART'))"));
    }
    // The price columns of every article and price row, as the server keeps them.
    QString Precios() {
        return Texto(QStringLiteral(
            "SELECT md5(coalesce((SELECT string_agg((to_jsonb(a) - zq_columnas_sin_precio('v_ma_articulos'))::text, '|' "
            "ORDER BY a.IDARTICULO) FROM V_MA_ARTICULOS a), '') || coalesce((SELECT string_agg((to_jsonb(p) - "
            "zq_columnas_sin_precio('v_ma_precios') - 'tipolista')::text, '|' ORDER BY p.IDARTICULO, p.IDLISTA, p.TIPOLISTA) "
            "FROM V_MA_PRECIOS p), ''))"));
    }
    // The columns of a table that are not on the list of those that describe an article.
    QStringList ColumnasDePrecio(const char* tabla) {
        return Texto(QStringLiteral("SELECT string_agg(column_name || ':' || data_type, ',' ORDER BY ordinal_position) "
                                    "FROM information_schema.columns WHERE table_schema = 'public' AND table_name = '%1' "
                                    "AND NOT column_name = ANY (zq_columnas_sin_precio('%1'))")
                         .arg(QString::fromLatin1(tabla)))
            .split(u',', Qt::SkipEmptyParts);
    }
    // A value of a column's type that differs from the one stored.
    static QString Otro(const QString& columna, const QString& tipo) {
        if (tipo == u"smallint") return QStringLiteral("1 - coalesce(%1, 0)").arg(columna);
        if (tipo == u"numeric" || tipo == u"double precision" || tipo == u"integer" || tipo == u"bigint")
            return QStringLiteral("coalesce(%1, 0) + 1").arg(columna);
        if (tipo.startsWith(QLatin1String("timestamp"))) return QStringLiteral("coalesce(%1, localtimestamp) + interval '1 day'").arg(columna);
        return QStringLiteral("'Z'");
    }
};

// Each price column of a price row and of an article, changed by hand on one row, on every row
// or through the clerks' group itself, is refused; so is one added to the table later. Nothing
// of the rows moves, and no audit row is written.
TEST_F(PreciosEnServidor, CadaColumnaDePrecioSoloConElDerecho) {
    Conexion c;
    EntraSinDerecho(c);
    const QString antes = Filas();
    int probadas = 0;
    for (const char* tabla : {"v_ma_precios", "v_ma_articulos"}) {
        const QStringList columnas = ColumnasDePrecio(tabla);
        // What the issue found changed without the right is among them.
        const bool precios = QString::fromLatin1(tabla) == u"v_ma_precios";
        const auto guardada = [&](const char* col) { return columnas.filter(QRegularExpression(QStringLiteral("^%1:").arg(QString::fromLatin1(col)))).size() == 1; };
        for (const char* col : {"idmoneda", "coniva", "cantidadof2", "fhofertadesde", "utilidad", "dto4", "rec1", "precio9", "tipolista"})
            if (precios) EXPECT_TRUE(guardada(col)) << col;
        for (const char* col : {"moneda", "tasaiva", "exento", "impuestos", "stockoferta", "precio8"})
            if (!precios) EXPECT_TRUE(guardada(col)) << col;
        for (const QString& par : columnas) {
            const QString columna = par.section(u':', 0, 0), tipo = par.section(u':', 1);
            if (tipo == u"bytea") continue;
            ++probadas;
            const QString valor = Otro(columna, tipo);
            // One row (a key moved on one row is a key no other row holds), and every row.
            QStringList donde{precios ? QStringLiteral(" WHERE IDARTICULO = 'ART0236' AND IDLISTA = '   2'")
                                      : QStringLiteral(" WHERE IDARTICULO = 'ART0236'")};
            if (!QStringList{"idarticulo", "idlista", "tipolista"}.contains(columna)) donde << QString();
            for (const QString& d : donde) {
                const QString sql = QStringLiteral("UPDATE %1 SET %2 = %3%4").arg(QString::fromLatin1(tabla), columna, valor, d);
                EXPECT_EQ(Rechazo(c, sql), "42501") << sql.toStdString();
            }
        }
    }
    EXPECT_GE(probadas, 40);
    // The group's own role holds its members to the same.
    CompruebaTransacciones(c, {{{QStringLiteral("SET LOCAL ROLE \"%1_cajeros\"").arg(base),
                                 QStringLiteral("UPDATE V_MA_PRECIOS SET IDMONEDA = '   2' WHERE IDARTICULO = 'ART0002'")},
                                true}});
    // A column added later is a price's until the list of free ones names it.
    Admin({"ALTER TABLE V_MA_PRECIOS ADD COLUMN PRECIO11 DECIMAL(19,4)"});
    EXPECT_EQ(Rechazo(c, QStringLiteral("UPDATE V_MA_PRECIOS SET PRECIO11 = 1 WHERE IDARTICULO = 'ART0002'")), "42501");
    Admin({"ALTER TABLE V_MA_PRECIOS DROP COLUMN PRECIO11"});
    EXPECT_EQ(Filas(), antes);

    // What describes the article is the clerk's, on the article and on its price rows, and
    // moves no price (its family is a price's: its margin floor bounds the price).
    const QString precios = Precios();
    Comprueba(c, {{"UPDATE V_MA_ARTICULOS SET DESCRIPCION = 'TORNILLO', DESCRIPABREV = 'T', CODIGOBARRA1 = '1', IDUNIDAD = 'CJ', "
                   "IDRUBRO = '   2', SUSPENDIDO = 1, PUNTOPEDIDO = 3, NOTAS = 'n', RUTAIMAGEN = 'x.jpg', "
                   "DESDETRIGGER = 1, FHULTIMOCOSTO = localtimestamp WHERE IDARTICULO = 'ART0236'", false},
                  {"UPDATE V_MA_PRECIOS SET NOMBRE = 'OTRA', DESCRIPCIONARTICULO = 'TORNILLO', RUBRO = '   2', IDUNIDAD = 'CJ', "
                   "IDARTICULOPROVEEDOR = 'P1', DESDETRIGGER = 1 WHERE IDARTICULO = 'ART0236'", false},
                  // The same price again, or its list type in another letter case, is no change.
                  {"UPDATE V_MA_PRECIOS SET PRECIO1 = PRECIO1 + 0, COSTO = COSTO, TIPOLISTA = lower(TIPOLISTA) "
                   "WHERE IDARTICULO = 'ART0236'", false}});
    EXPECT_NE(Filas(), antes);
    EXPECT_EQ(Precios(), precios);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TC = 'ART'")), 0);
}

// A price row written where the article had none may only take the article's own cost, prices
// and currency, with no VAT-included mark, margin, offer or discount: anything else is a price
// (a sale in that list took the article's own without it). Nor does an insert that meets an
// existing row change it, nor an insert of many rows at once.
TEST_F(PreciosEnServidor, UnaFilaDePrecioNuevaSoloConLosPreciosDelArticulo) {
    Conexion c;
    EntraSinDerecho(c);
    const QString antes = Filas();
    const QString propios = QStringLiteral("('ART0002', '  99', 'V', 3209.19, 4332.41, 4332.41, '   1'");
    const QString columnas = QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, COSTO, PRECIO, PRECIO1, IDMONEDA");
    const struct {
        QString sql;
    } rechazadas[] = {
        {columnas + QStringLiteral(") VALUES ('ART0002', '  99', 'V', 3209.19, 4332.41, 0.01, '   1')")},
        {columnas + QStringLiteral(") VALUES ('ART0002', '  99', 'V', 3209.19, 4332.41, 4332.41, '   2')")},
        {columnas + QStringLiteral(", CONIVA) VALUES ") + propios + QStringLiteral(", 1)")},
        {columnas + QStringLiteral(", CANTIDADOF2, PRECIO9) VALUES ") + propios + QStringLiteral(", 6, 1)")},
        {columnas + QStringLiteral(", UTILIDAD) VALUES ") + propios + QStringLiteral(", 10)")},
        {columnas + QStringLiteral(", DTO4, FHDTODESDE) VALUES ") + propios + QStringLiteral(", 50, localtimestamp)")},
        // Without the article's prices: the list would sell it at nothing.
        {QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, NOMBRE) VALUES ('ART0002', '  99', 'V', 'X')")},
        {QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO1) VALUES ('NOEXISTE', '  99', 'V', 1)")},
        // An insert that meets the article's row of list 1.
        {QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO, PRECIO1, IDMONEDA) VALUES "
                        "('ART0002', '   1', 'V', 4332.41, 4332.41, '   1') ON CONFLICT (IDARTICULO, IDLISTA, TIPOLISTA) DO UPDATE SET PRECIO1 = 1")},
        // Every article's row of list 1 copied into a list with VAT included.
        {QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, COSTO, PRECIO, PRECIO1, IDMONEDA, CONIVA) "
                        "SELECT IDARTICULO, '  98', 'V', COSTO, PRECIO, PRECIO1, IDMONEDA, 1 FROM V_MA_PRECIOS WHERE IDLISTA = '   1'")},
        // No desk removes a price row.
        {QStringLiteral("DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0002'")},
    };
    for (const auto& r : rechazadas) EXPECT_EQ(Rechazo(c, r.sql), "42501") << r.sql.toStdString();
    EXPECT_EQ(Filas(), antes);
    // The article's own, as the base list sold it: no price moves, and nothing to audit.
    EXPECT_EQ(Rechazo(c, columnas + QStringLiteral(", NOMBRE, CONIVA) VALUES ") + propios + QStringLiteral(", 'NUEVA', 0)")), "");
    EXPECT_EQ(Texto(QStringLiteral("SELECT COSTO || '/' || PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0002' AND IDLISTA = '  99'")),
              "3209.1900/4332.4100");
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT count(*) FROM V_MV_CPTEACCIONES WHERE TC = 'ART'")), 0);
}

// An article written in this transaction is the clerk's with its first prices (the desk's road
// for an unknown bar code); an existing one is not made new by an insert that meets it.
TEST_F(PreciosEnServidor, UnArticuloNuevoNoAbreLosPreciosDeOtro) {
    Conexion c;
    EntraSinDerecho(c);
    const QString antes = Filas();
    CompruebaTransacciones(c, {
        {{"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, PRECIO1) VALUES ('ART0002', 'X', 1) "
          "ON CONFLICT (IDARTICULO) DO UPDATE SET PRECIO1 = 1"},
         true},
        {{"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES ('ART0002', 'X') ON CONFLICT DO NOTHING",
          "UPDATE V_MA_PRECIOS SET PRECIO1 = 1 WHERE IDARTICULO = 'ART0002'"},
         true},
        {{"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, MONEDA, PRECIO1) VALUES ('NUEVO09', 'X', '   1', 1)",
          "UPDATE V_MA_ARTICULOS SET MONEDA = '   2' WHERE IDARTICULO IN ('NUEVO09', 'ART0002')"},
         true},
    });
    EXPECT_EQ(Filas(), antes);
    // Its own, written and corrected in its transaction, recorded once in the clerk's name.
    CompruebaTransacciones(c, {{{"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, MONEDA, COSTO, PRECIO1) VALUES ('NUEVO09', 'X', '   2', 1, 2)",
                                 "INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO1, CONIVA) VALUES ('NUEVO09', '   2', 'V', 3, 1)",
                                 "UPDATE V_MA_ARTICULOS SET TASAIVA = 10.5 WHERE IDARTICULO = 'NUEVO09'"},
                                false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(btrim(TIPO_ACCION) || '|' || btrim(USUARIO) || '|' || btrim(SYSTEMUSER), ' / ') "
                                   "FROM V_MV_CPTEACCIONES WHERE TC = 'ART' AND IDCOMPROBANTE = 'NUEVO09'")),
              "A|VENDEDOR1|COSTO: NULL -> 1.0000; MONEDA: NULL ->    2; PRECIO1: NULL -> 2.0000");
}

// Who holds the right changes any price column; the server records each change, column by
// column, in that user's name.
TEST_F(PreciosEnServidor, ConElDerechoCadaCambioQuedaAuditado) {
    Conexion s;
    Entra(s, "SUPERVISOR", kClaveSupervisor);
    Comprueba(s, {{"UPDATE V_MA_PRECIOS SET IDMONEDA = '   2', CANTIDADOF2 = 6, CONIVA = 1 WHERE IDARTICULO = 'ART0002' AND IDLISTA = '   1'", false},
                  {"UPDATE V_MA_ARTICULOS SET TASAIVA = 10.5 WHERE IDARTICULO = 'ART0002'", false}});
    EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(btrim(TIPO_ACCION) || '|' || btrim(USUARIO) || '|' || btrim(SYSTEMUSER), ' / ' ORDER BY ID) "
                                   "FROM V_MV_CPTEACCIONES WHERE TC = 'ART' AND IDCOMPROBANTE = 'ART0002'")),
              "M|SUPERVISOR|Lista 1: CANTIDADOF2: NULL -> 6.0000; CONIVA: 0 -> 1; IDMONEDA:    1 ->    2 / "
              "M|SUPERVISOR|TASAIVA: 21 -> 10.5");
}

}  // namespace
