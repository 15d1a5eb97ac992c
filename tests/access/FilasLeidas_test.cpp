// Rows kept as the engine gave them read back as the values the reader gives, whichever row is
// reached first; a recordset's rows stay put once reached, and its rest can be handed over.
#include <QDateTime>
#include <random>

#include "access/FilasLeidas.h"
#include "access/Recordset.h"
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
    // A Null given out and changed leaves the next Null read as it was.
    QVariant dado = f.Valor(1, 3);
    *static_cast<QString*>(dado.data()) = QStringLiteral("x");
    EXPECT_TRUE(f.Valor(1, 4).isNull());
    EXPECT_TRUE(f.Valor(1, 4).toString().isNull());
    EXPECT_EQ(f.Valor(1, 4).typeId(), QMetaType::QString);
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

// Each value as written, where it is plainer, is the value read: a date column's date as its day
// and time (the value read is a local date-time), other texts as the text, every other value
// left to be read as one.
TEST(FilasLeidas, ElValorComoSeEscribioEsElValorLeido) {
    struct Caso {
        const char* texto;
        int claseFecha;
        ValorCrudo::Clase clase;
    };
    const Caso casos[] = {
        {"2024-02-29 10:30:00", 1, ValorCrudo::Fecha},   {"2024-02-29T10:30:00", 1, ValorCrudo::Fecha},
        {"2024-02-29 10:30", 1, ValorCrudo::Fecha},      {"2024-02-29", 1, ValorCrudo::Fecha},
        {"2024-02-29 10:30:00.5", 1, ValorCrudo::Fecha}, {"1899-12-30 23:59:59.999", -1, ValorCrudo::Fecha},
        {"2024-02-29 00:00:00", -1, ValorCrudo::Fecha},
        // No date: an impossible day or hour stays text, read as a value.
        {"2023-02-29 10:30:00", 1, ValorCrudo::Otro},    {"2024-02-29 25:00:00", 1, ValorCrudo::Otro},
        // The hour 24 is the next day's midnight as a value: left to it.
        {"2024-02-29 24:00:00", 1, ValorCrudo::Otro},    {"29/02/2024", 1, ValorCrudo::Otro},
        {"2024-02-29 10:30:00", 0, ValorCrudo::Texto},   {"Añejo", 0, ValorCrudo::Texto},
        {"", 0, ValorCrudo::Texto},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        FilasLeidas f(QVector<int>{0, c.claseFecha});
        const QByteArray t = QByteArray(c.texto);
        f.EmpiezaFila();
        f.AgregaEntero(7);
        f.AgregaTexto(t.constData(), int(t.size()));
        const ValorCrudo crudo = f.Crudo(0, 1);
        ASSERT_EQ(crudo.clase, c.clase);
        const QVariant v = f.Valor(0, 1);
        if (c.clase == ValorCrudo::Fecha) {
            ASSERT_EQ(v.typeId(), QMetaType::QDateTime);
            EXPECT_EQ(crudo.dia, v.toDateTime().date());
            EXPECT_EQ(crudo.hora, v.toDateTime().time());
        } else if (c.clase == ValorCrudo::Texto) {
            EXPECT_EQ(QVariant(crudo.texto), v);
        }
        // A whole number is kept as a number, not as its digits.
        EXPECT_EQ(f.Crudo(0, 0).clase, ValorCrudo::Otro);
    }
    FilasLeidas f(QVector<int>{0, 0, 0});
    const QByteArray binario("\0a", 2);
    f.EmpiezaFila();
    f.AgregaNulo();
    f.AgregaReal(-3.25);
    f.AgregaBinario(binario.constData(), int(binario.size()));
    EXPECT_EQ(f.Crudo(0, 0).clase, ValorCrudo::Nulo);
    EXPECT_EQ(f.Crudo(0, 1).clase, ValorCrudo::Real);
    EXPECT_EQ(f.Crudo(0, 1).real, -3.25);
    EXPECT_EQ(f.Crudo(0, 2).clase, ValorCrudo::Otro);
    EXPECT_EQ(f.Crudo(0, 3).clase, ValorCrudo::Otro);
    EXPECT_EQ(f.Crudo(1, 0).clase, ValorCrudo::Otro);
    // Rows that came as values have no written form.
    const FilasLeidas valores = FilasLeidas::DeValores({{QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0)))}});
    EXPECT_EQ(valores.Crudo(0, 0).clase, ValorCrudo::Otro);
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

// The same value, its type and its Null alike.
void Igual(const QVariant& a, const QVariant& b, const char* donde) {
    EXPECT_EQ(a.typeId(), b.typeId()) << donde;
    EXPECT_EQ(a.isNull(), b.isNull()) << donde;
    EXPECT_EQ(a, b) << donde;
}

// Rows of every kind of value, texts that read as dates in the date columns and elsewhere.
FilasLeidas FilasAlAzar(std::mt19937& azar, int filas, int columnas) {
    QVector<int> claseFecha(columnas);
    for (int c = 0; c < columnas; ++c) claseFecha[c] = c % 3 == 1 ? 1 : 0;
    FilasLeidas f(claseFecha);
    const QStringList textos = {QString(), QStringLiteral("ñandú"), QStringLiteral("Añejo  "), QStringLiteral("  x"),
                                QStringLiteral("2024-02-29 10:30:00"), QStringLiteral("2024-02-29"), QStringLiteral("0042"),
                                QStringLiteral("€ 1,5"), QStringLiteral("日本"), QStringLiteral("LINEA 7")};
    const qint64 enteros[] = {0, 1, -1, 121, -9007199254740993LL, std::numeric_limits<qint64>::max(),
                              std::numeric_limits<qint64>::min()};
    for (int r = 0; r < filas; ++r) {
        f.EmpiezaFila();
        for (int c = 0; c < columnas; ++c) {
            switch (azar() % 5) {
                case 0: f.AgregaNulo(); break;
                case 1: f.AgregaEntero(azar() % 2 ? enteros[azar() % std::size(enteros)] : qint64(azar()) - qint64(azar())); break;
                case 2: f.AgregaReal(double(qint64(azar()) - qint64(azar())) / double(1 + azar() % 10000)); break;
                case 3: {
                    const QByteArray t = textos[int(azar() % textos.size())].toUtf8();
                    f.AgregaTexto(t.constData(), int(t.size()));
                    break;
                }
                default: {
                    const QByteArray b = QByteArray::number(quint64(azar())) + QByteArray(1, char(azar() % 256));
                    f.AgregaBinario(b.constData(), int(b.size()));
                }
            }
        }
    }
    return f;
}

// A row read field by field gives, for every column, in any order and as often as asked, the
// value its whole row gives; a value given stays where it is, as it was, while the row lives.
TEST(FilasLeidas, UnaFilaLeidaCampoPorCampoEsLaFilaEntera) {
    std::mt19937 azar(5101);
    // Rows narrower and wider than one word of the made values' marks, and at its edge.
    for (const int columnas : {23, 64, 65, 130}) {
        const auto filas = std::make_shared<const FilasLeidas>(FilasAlAzar(azar, 60, columnas));
        for (int r = 0; r < filas->Filas(); ++r) {
            const QVector<QVariant> entera = filas->Fila(r);
            FilaLeida leida(filas, r);
            ASSERT_EQ(leida.Columnas(), entera.size());
            std::vector<const QVariant*> dados(size_t(columnas), nullptr);
            for (int k = 0; k < 2 * columnas; ++k) {
                const int c = int(azar() % columnas);
                const QVariant& v = leida.Valor(c);
                Igual(v, entera[c], "campo");
                if (dados[size_t(c)]) EXPECT_EQ(dados[size_t(c)], &v) << r << ' ' << c;
                dados[size_t(c)] = &v;
            }
            const QVector<QVariant> todos = leida.Valores();
            ASSERT_EQ(todos.size(), entera.size());
            for (int c = 0; c < columnas; ++c) {
                Igual(todos[c], entera[c], "todos");
                if (dados[size_t(c)]) Igual(*dados[size_t(c)], entera[c], "dado antes");
            }
            EXPECT_FALSE(leida.Valor(-1).isValid());
            EXPECT_FALSE(leida.Valor(columnas).isValid());
        }
    }
    // Past the rows, nothing; rows kept as values, each with its own width.
    const auto filas = std::make_shared<const FilasLeidas>(FilasAlAzar(azar, 3, 4));
    EXPECT_EQ(FilaLeida(filas, filas->Filas()).Columnas(), 0);
    EXPECT_FALSE(FilaLeida(filas, -1).Valor(0).isValid());
    const auto valores = std::make_shared<const FilasLeidas>(
        FilasLeidas::DeValores({{QVariant(1), QVariant(QStringLiteral("ñ"))}, {QVariant(QMetaType::fromType<QString>())}}));
    FilaLeida segunda(valores, 1);
    ASSERT_EQ(segunda.Columnas(), 1);
    Igual(segunda.Valor(0), valores->Fila(1)[0], "de valores");
    EXPECT_FALSE(segunda.Valor(1).isValid());
    EXPECT_EQ(FilaLeida(valores, 0).Valores(), valores->Fila(0));
}

// A row walked along as written gives at each column what its value is: Null, the whole number,
// the decimal, the text's own bytes, and "another kind" exactly where the row makes something
// else (a date column's text, bytes); a row not kept as written is not walked.
TEST(FilasLeidas, UnaFilaRecorridaComoSeEscribioDaCadaValor) {
    std::mt19937 azar(5103);
    for (const int columnas : {1, 7, 70}) {
        const auto filas = std::make_shared<const FilasLeidas>(FilasAlAzar(azar, 40, columnas));
        for (int r = 0; r < filas->Filas(); ++r) {
            const QVector<QVariant> entera = filas->Fila(r);
            FilaLeida leida(filas, r);
            const char* datos = nullptr;
            size_t pos = 0;
            ASSERT_TRUE(leida.Inicio(datos, pos));
            for (int c = 0; c < columnas; ++c, FilaLeida::Pasa(datos, pos)) {
                const VistaValor v = leida.Vista(datos, pos, c);
                const QVariant& e = entera[c];
                switch (v.clase) {
                    case VistaValor::Nulo: EXPECT_TRUE(e.isNull() && e.typeId() == QMetaType::QString) << r << ' ' << c; break;
                    case VistaValor::Entero: EXPECT_EQ(QVariant(qlonglong(v.entero)), e) << r << ' ' << c; break;
                    case VistaValor::Real: EXPECT_EQ(QVariant(v.real), e) << r << ' ' << c; break;
                    case VistaValor::Texto:
                        EXPECT_NE(c % 3, 1) << r << ' ' << c;
                        Igual(QVariant(QString::fromUtf8(v.bytes)), e, "texto");
                        break;
                    case VistaValor::Otro:
                        // Bytes, or a text in a date column: the row's value is what to read.
                        EXPECT_TRUE(e.typeId() == QMetaType::QByteArray || c % 3 == 1) << r << ' ' << c;
                        break;
                }
                if (e.typeId() == QMetaType::QByteArray) EXPECT_EQ(v.clase, VistaValor::Otro) << r << ' ' << c;
            }
        }
    }
    const auto valores = std::make_shared<const FilasLeidas>(FilasLeidas::DeValores({{QVariant(1)}}));
    const char* datos = nullptr;
    size_t pos = 0;
    EXPECT_FALSE(FilaLeida(valores, 0).Inicio(datos, pos));
    const auto filas = std::make_shared<const FilasLeidas>(FilasAlAzar(azar, 2, 3));
    EXPECT_FALSE(FilaLeida(filas, 2).Inicio(datos, pos));
}

// A recordset hands its current row as read until the row is made whole; the row so handed
// outlives the recordset.
TEST(FilasLeidas, LaFilaSinLeerEsLaActualMientrasNoSeHizoEntera) {
    std::mt19937 azar(17);
    FilasLeidas f = FilasAlAzar(azar, 4, 5);
    std::vector<QVector<QVariant>> enteras;
    for (int r = 0; r < f.Filas(); ++r) enteras.push_back(f.Fila(r));
    Recordset rs;
    rs.Carga(QStringList{"A", "B", "C", "D", "E"}, std::move(f), nullptr);
    const std::shared_ptr<const FilaLeida> primera = rs.FilaSinLeer();
    ASSERT_TRUE(primera);
    rs.MoveNext();
    // Made whole by asking for every value: no longer as read.
    EXPECT_EQ(rs.Valores(), enteras[1]);
    EXPECT_FALSE(rs.FilaSinLeer());
    rs.MoveNext();
    const std::shared_ptr<const FilaLeida> tercera = rs.FilaSinLeer();
    ASSERT_TRUE(tercera);
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_FALSE(rs.FilaSinLeer());
    rs.Close();
    EXPECT_EQ(primera->Valores(), enteras[0]);
    EXPECT_EQ(tercera->Valores(), enteras[2]);
    // Rows given as values have nothing as read.
    Recordset v;
    v.Carga(QStringList{"A"}, QVector<QVector<QVariant>>{{QVariant(1)}}, nullptr, QString());
    EXPECT_FALSE(v.FilaSinLeer());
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

// A date column read as written gives the day and time the value read gives, on either engine.
TEST_F(FilasDeRecordset, UnaFechaComoSeEscribioEsLaDelValor) {
    const QDateTime fechas[] = {QDateTime(QDate(2024, 2, 29), QTime(10, 30, 15)), QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))};
    int n = 0;
    for (const QDateTime& f : fechas)
        Ejecuta(QStringLiteral("INSERT INTO STK_DESPACHOS (NROLOTE, FECHA) VALUES ('F%1', %2)").arg(++n).arg(db->SQLValue(f)));
    Ejecuta("INSERT INTO STK_DESPACHOS (NROLOTE, FECHA) VALUES ('F9', NULL)");
    const QString sql = QStringLiteral("SELECT NROLOTE, FECHA FROM STK_DESPACHOS WHERE NROLOTE LIKE 'F%' ORDER BY NROLOTE");
    Recordset crudos = db->gCnn().Execute(sql);
    Recordset valores = db->gCnn().Execute(sql);
    ASSERT_EQ(crudos.RecordCount(), 4);
    for (int i = 0; i < 4; ++i, crudos.MoveNext(), valores.MoveNext()) {
        SCOPED_TRACE(i);
        const ValorCrudo fecha = crudos.Crudo(1);
        const ValorCrudo lote = crudos.Crudo(0);
        ASSERT_EQ(lote.clase, ValorCrudo::Texto);
        EXPECT_EQ(QVariant(lote.texto), valores.Campo(0));
        if (i == 3) {
            EXPECT_EQ(fecha.clase, ValorCrudo::Nulo);
            EXPECT_TRUE(valores.Campo(1).isNull());
            continue;
        }
        ASSERT_EQ(fecha.clase, ValorCrudo::Fecha);
        const QVariant v = valores.Campo(1);
        ASSERT_EQ(v.typeId(), QMetaType::QDateTime);
        EXPECT_EQ(fecha.dia, v.toDateTime().date());
        EXPECT_EQ(fecha.hora, v.toDateTime().time());
        EXPECT_EQ(QDateTime(fecha.dia, fecha.hora), fechas[i]);
        // Once the row was made into values, it is read as values.
        crudos.Valores();
        EXPECT_EQ(crudos.Crudo(1).clase, ValorCrudo::Otro);
    }
}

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
