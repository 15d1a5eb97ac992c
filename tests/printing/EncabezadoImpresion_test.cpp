// Header and footer rows of a prepared document and the values every row of it carries:
// observations as stored, the dot without one, the amount in words and the payment form.
#include "printing/PreparacionBase.h"

#include "access/ErrorBD.h"

namespace {

using namespace prueba_impresion;

const QString kIdEncabezado = QStringLiteral("000100000123X");

class Encabezado_ : public PreparacionBase {};

// Without observations: a header row with "." and "." on every row; no footer row.
TEST_F(Encabezado_, SinObservaciones) {
    Documento(QStringLiteral("NP"), kIdEncabezado);
    Tarea(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("T1"), QStringLiteral("Armado"));
    ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdEncabezado));
    EXPECT_EQ(Filas(QStringLiteral("TIPO, ENCABEZADO, PIEDEPAGINA")),
              (QStringList{"|.|~", "3|.|~", "M|.|~", "3|.|~", "TA|.|~"}));
}

// Apostrophes, ";", "--" and date-shaped texts in the observations and in the task texts come
// back as stored, on the header row and, for the header observation, on every row of the document.
TEST_F(Encabezado_, TextosConApostrofesYSignosComoSeGuardaron) {
    const QStringList textos = {
        QStringLiteral("O'Higgins 1234"),
        QStringLiteral("entregar; luego -- cobrar"),
        QStringLiteral("'; DELETE FROM AUX_MV_CPTE; --"),
        QStringLiteral("dos '' apóstrofes y \"comillas\""),
        QStringLiteral("14/12/2024"),
    };
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE_OBSERV"));
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTETAREAS"));
        Documento(QStringLiteral("NP"), kIdEncabezado);
        Observacion(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("EN"), t);
        Observacion(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("PP"), t + QStringLiteral(" (pie)"));
        Tarea(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("T1"), t, QStringLiteral("{\\rtf1\\ansi ") + t + QLatin1Char('}'));
        ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdEncabezado));
        EXPECT_TRUE(guion->mostrados().isEmpty());
        EXPECT_EQ(Filas(QStringLiteral("DISTINCT ENCABEZADO")), QStringList{t});
        EXPECT_EQ(Filas(QStringLiteral("PIEDEPAGINA"), QStringLiteral(" AND PIEDEPAGINA IS NOT NULL")),
                  QStringList{t + QStringLiteral(" (pie)")});
        EXPECT_EQ(Filas(QStringLiteral("COLUMNA2"), QStringLiteral(" AND TIPO = 'TA'")),
                  (QStringList{t, QStringLiteral("{\\rtf1\\ansi ") + t + QLatin1Char('}')}));
    }
}

// Of two header observations the first one prints, on the header row and every other row.
TEST_F(Encabezado_, PrimeraObservacionDeEncabezado) {
    Documento(QStringLiteral("NP"), kIdEncabezado);
    Observacion(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("EN"), QStringLiteral("Primera"));
    Observacion(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("EN"), QStringLiteral("Segunda"));
    Observacion(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("PP"), QStringLiteral("Pie uno"));
    Observacion(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("PP"), QStringLiteral("Pie dos"));
    ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdEncabezado));
    EXPECT_EQ(Filas(QStringLiteral("TIPO, ENCABEZADO, PIEDEPAGINA")), (QStringList{"|Primera|~", "|Primera|Pie uno"}));
}

// The currency word: a foreign currency's description, "Pesos" for 1, 0 or none.
TEST_F(Encabezado_, PalabraDeLaMoneda) {
    const std::vector<std::pair<QString, QString>> casos = {
        {"   1", " mil doscientos treinta y cuatro Pesos con 50/100"},
        {"   0", " mil doscientos treinta y cuatro Pesos con 50/100"},
        {"", " mil doscientos treinta y cuatro Pesos con 50/100"},
        {"   2", " mil doscientos treinta y cuatro DOLARES con 50/100"},
    };
    for (const auto& [moneda, letras] : casos) {
        SCOPED_TRACE(moneda.toStdString());
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
        Documento(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("1234.5"), moneda);
        ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdEncabezado));
        EXPECT_EQ(Filas(QStringLiteral("DISTINCT IMPORTEENLETRAS")), QStringList{letras});
    }
}

// With a task filter there are no header or footer rows and no header observation, but the
// amount in words and the payment form are written.
TEST_F(Encabezado_, ConFiltroDeTarea) {
    Documento(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("100"));
    Observacion(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("EN"), QStringLiteral("Encabezado"));
    Observacion(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("PP"), QStringLiteral("Pie"));
    Tarea(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("T1"), QStringLiteral("Armado"));
    Ajuste(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("SI"), QStringLiteral("Contado"));
    Pedido p;
    p.idTarea = QStringLiteral("T1");
    ASSERT_TRUE(Prepara(p));
    EXPECT_EQ(Filas(QStringLiteral("TIPO, ENCABEZADO, PIEDEPAGINA, IMPORTEENLETRAS, RTRIM(FORMADEPAGO)")),
              (QStringList{"3|~|~| cien Pesos con 00/100|Contado", "M|~|~| cien Pesos con 00/100|Contado",
                           "3|~|~| cien Pesos con 00/100|Contado", "TA|~|~| cien Pesos con 00/100|Contado"}));
}

// The payment form of the business unit: its auxiliary value fitted to 250; none for a unit
// without the setting or a document without a unit.
TEST_F(Encabezado_, FormaDePagoDeLaUnidad) {
    Ajuste(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("SI"), QStringLiteral("  Contado o transferencia "));
    const std::vector<std::pair<QString, QStringList>> casos = {
        {"   1", {"Contado o transferencia"}},
        {"   2", {"~"}},
        {"", {"~"}},
    };
    for (const auto& [unidad, esperado] : casos) {
        SCOPED_TRACE(unidad.toStdString());
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
        Documento(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("10"), QStringLiteral("   1"), unidad);
        ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdEncabezado));
        EXPECT_EQ(Filas(QStringLiteral("DISTINCT RTRIM(FORMADEPAGO)")), esperado);
    }
}

// A document whose words cannot be made gets none (never the previous document's) and the
// error is shown; the rest of the preparation is written.
TEST_F(Encabezado_, SinImporteEnLetrasNoHeredaElAnterior) {
    const QString otro = QStringLiteral("000100000124X");
    Documento(QStringLiteral("NP"), kIdEncabezado, QStringLiteral("100"));
    Documento(QStringLiteral("NP"), otro, QStringLiteral("200"), QStringLiteral("   2"));
    Conexion::FijaGancho([](const Conexion::Sentencia& s) {
        if (s.construida.contains(QLatin1String("ta_monedas"), Qt::CaseInsensitive))
            throw ExcepcionBD(ErrorPropio(errbd::kTablaInexistente, QStringLiteral("Monedas no disponible"), 208));
    });
    guion->Responde(dlg::vbOK);
    Pedido p = HastaElNumero(QStringLiteral("00000124"));
    ASSERT_TRUE(Prepara(p));
    Conexion::FijaGancho({});
    ASSERT_EQ(guion->mostrados().size(), 1);
    EXPECT_TRUE(guion->mostrados()[0].texto.contains(QLatin1String("Monedas no disponible")));
    EXPECT_EQ(Filas(QStringLiteral("DISTINCT IDCOMPROBANTE, IMPORTEENLETRAS")),
              (QStringList{kIdEncabezado + QStringLiteral("| cien Pesos con 00/100"), otro + QStringLiteral("|~")}));
}

}  // namespace
