// Rows kept as the engine gave them read back as the values the reader gives, whichever row is
// reached first; a recordset's rows stay put once reached, and its rest can be handed over.
#include <QDateTime>

#include "access/FilasLeidas.h"
#include "common/BaseDePrueba.h"

namespace {

TEST(FilasLeidas, CadaClaseDeValorVuelveComoSeLeyo) {
    // Second column may hold dates (a date column); the others are plain.
    FilasLeidas f(QVector<int>{0, 1, -1, 0, 0});
    const QByteArray binario("\0a\xff", 3);
    const QByteArray texto = QStringLiteral("Añejo ñandú").toUtf8();
    f.EmpiezaFila();
    f.AgregaEntero(-9007199254740993LL);
    f.AgregaTexto("2024-02-29 10:30:00", 19);
    f.AgregaReal(-3.25);
    f.AgregaBinario(binario.constData(), int(binario.size()));
    f.AgregaTexto(texto.constData(), int(texto.size()));
    f.EmpiezaFila();
    f.AgregaNulo();
    f.AgregaTexto("0042", 4);
    f.AgregaTexto("", 0);
    f.AgregaNulo();
    f.AgregaNulo();
    ASSERT_EQ(f.Filas(), 2);
    ASSERT_EQ(f.Columnas(), 5);

    const QVector<QVariant> a = f.Fila(0), b = f.Fila(1);
    EXPECT_EQ(a[0], QVariant(qlonglong(-9007199254740993LL)));
    EXPECT_EQ(a[1].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(a[1].toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(10, 30)));
    EXPECT_EQ(a[2], QVariant(-3.25));
    EXPECT_EQ(a[3], QVariant(binario));
    EXPECT_EQ(a[4], QVariant(QStringLiteral("Añejo ñandú")));
    // Null is a null text; a date column's text that is no date stays text.
    EXPECT_TRUE(b[0].isNull());
    EXPECT_EQ(b[0].typeId(), QMetaType::QString);
    EXPECT_EQ(b[1], QVariant(QStringLiteral("0042")));
    EXPECT_EQ(b[2], QVariant(QString()));
    EXPECT_FALSE(b[2].isNull());
    // One value alone is the same as in its row, from either end of the row; past it, nothing.
    for (int fila = 0; fila < 2; ++fila)
        for (int c = 4; c >= 0; --c) EXPECT_EQ(f.Valor(fila, c), f.Fila(fila)[c]) << fila << ' ' << c;
    EXPECT_FALSE(f.Valor(0, 5).isValid());
    EXPECT_FALSE(f.Valor(2, 0).isValid());
    EXPECT_TRUE(f.Fila(-1).isEmpty());
    EXPECT_EQ(f.TipoPrimerValor(), (QVector<int>{QMetaType::LongLong, QMetaType::QDateTime, QMetaType::Double,
                                                  QMetaType::QByteArray, QMetaType::QString}));
}

TEST(FilasLeidas, TipoDelPrimerValorQueNoEsNull) {
    FilasLeidas f(QVector<int>{0, 0, 0});
    f.EmpiezaFila();
    f.AgregaNulo();
    f.AgregaNulo();
    f.AgregaTexto("x", 1);
    f.EmpiezaFila();
    f.AgregaNulo();
    f.AgregaReal(1.5);
    f.AgregaEntero(7);
    EXPECT_EQ(f.TipoPrimerValor(), (QVector<int>{QMetaType::UnknownType, QMetaType::Double, QMetaType::QString}));
    // Only the columns asked for; the others stay unknown.
    EXPECT_EQ(f.TipoPrimerValor({false, true, false}), (QVector<int>{QMetaType::UnknownType, QMetaType::Double, QMetaType::UnknownType}));
    const FilasLeidas v = FilasLeidas::DeValores({{QVariant(QMetaType::fromType<QString>()), QVariant()},
                                                  {QVariant(qlonglong(3)), QVariant(QDate(2024, 1, 2))}});
    EXPECT_EQ(v.TipoPrimerValor(), (QVector<int>{QMetaType::LongLong, QMetaType::QDate}));
    EXPECT_EQ(FilasLeidas().TipoPrimerValor(), QVector<int>{});
}

class FilasDeRecordset : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped()) return;
        for (int i = 1; i <= 5; ++i)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('FILAS', 'K%1', %2, NULL)")
                        .arg(i)
                        .arg(db->SQLValue(QStringLiteral("valor %1").arg(i))));
    }
    Recordset Abre() {
        return db->gCnn().Execute(QStringLiteral("SELECT CLAVE, VALOR, VALORAUX FROM TA_CONFIGURACION WHERE GRUPO = 'FILAS' "
                                                 "ORDER BY CLAVE"));
    }
};

TEST_F(FilasDeRecordset, LasFilasSeAlcanzanEnCualquierOrden) {
    Recordset rs = Abre();
    ASSERT_EQ(rs.RecordCount(), 5);
    // The third row first, then back to the first: each gives its own values.
    rs.MoveNext();
    rs.MoveNext();
    const QVariant* tercera = rs.Busca(QStringLiteral("VALOR"));
    ASSERT_NE(tercera, nullptr);
    EXPECT_EQ(*tercera, QVariant(QStringLiteral("valor 3")));
    rs.MoveFirst();
    EXPECT_EQ(rs.Texto(QStringLiteral("CLAVE")), QStringLiteral("K1"));
    EXPECT_TRUE(rs.Campo(QStringLiteral("VALORAUX")).isNull());
    // A value found before moving stays the value of its row.
    EXPECT_EQ(*tercera, QVariant(QStringLiteral("valor 3")));
    // A copy reads its rows on its own.
    Recordset copia = rs;
    copia.MoveNext();
    EXPECT_EQ(copia.Texto(QStringLiteral("VALOR")), QStringLiteral("valor 2"));
    EXPECT_EQ(rs.Texto(QStringLiteral("VALOR")), QStringLiteral("valor 1"));
}

TEST_F(FilasDeRecordset, UnCampoDeUnaFilaNoAlcanzadaEsElDeLaFila) {
    // Fields read one by one from rows not reached yet, then the same rows made whole (Busca):
    // every column, Null too, gives the same value and type either way.
    Recordset sueltos = Abre();
    Recordset enteros = Abre();
    for (int fila = 0; fila < 5; ++fila, sueltos.MoveNext(), enteros.MoveNext()) {
        for (const char* campo : {"VALORAUX", "CLAVE", "VALOR"}) {
            const QVariant suelto = sueltos.Campo(QString::fromLatin1(campo));
            const QVariant* entero = enteros.Busca(QString::fromLatin1(campo));
            ASSERT_NE(entero, nullptr);
            EXPECT_EQ(suelto, *entero) << fila << campo;
            EXPECT_EQ(suelto.typeId(), entero->typeId()) << fila << campo;
            EXPECT_EQ(suelto.isNull(), entero->isNull()) << fila << campo;
        }
        // Reached whole after a single field was read, the row keeps its values.
        EXPECT_EQ(*sueltos.Busca(QStringLiteral("VALOR")), QVariant(QStringLiteral("valor %1").arg(fila + 1)));
    }
    EXPECT_THROW(sueltos.Campo(0), ExcepcionBD);
}

TEST_F(FilasDeRecordset, TomaFilasEntregaDesdeLaActual) {
    struct Caso {
        int movidas;
        const char* claves;
    };
    const Caso casos[] = {{0, "K1,K2,K3,K4,K5"}, {2, "K3,K4,K5"}, {5, ""}};
    for (const Caso& c : casos) {
        Recordset rs = Abre();
        // A row reached before handing over is handed over like the others.
        if (c.movidas > 0) rs.Texto(QStringLiteral("CLAVE"));
        for (int i = 0; i < c.movidas; ++i) rs.MoveNext();
        const std::shared_ptr<const FilasLeidas> resto = rs.TomaFilas();
        ASSERT_TRUE(resto);
        QStringList claves;
        for (int f = 0; f < resto->Filas(); ++f) {
            claves << resto->Valor(f, 0).toString();
            EXPECT_EQ(resto->Fila(f).value(1), QVariant(QStringLiteral("valor ") + claves.last().mid(1))) << c.movidas;
        }
        EXPECT_EQ(claves.join(u','), QString::fromUtf8(c.claves)) << c.movidas;
        EXPECT_TRUE(rs.Eof());
    }
}

}  // namespace
