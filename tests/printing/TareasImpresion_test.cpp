// Task rows of a prepared document: titles by type, the task filter and the diary in its place,
// hidden hours of work orders, rich-text rows and diary entries with notes.
#include "printing/PreparacionBase.h"

namespace {

using namespace prueba_impresion;

const QString kIdTareas = QStringLiteral("000100000123X");
const QString kColumnasTareas = QStringLiteral("TIPO, SECCION, COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7");
const QString kFiltro = QStringLiteral(" AND TIPO IN ('M', 'TA')");

class Tareas_ : public PreparacionBase {
protected:
    bool PreparaTarea(const QString& tarea, const QString& tc = QStringLiteral("NP")) {
        Pedido p;
        p.tc = tc;
        p.idTarea = tarea;
        return Prepara(p);
    }
};

// "PR" and "OT" in any case are tasks to do; every other type, tasks done.
TEST_F(Tareas_, TituloPorTipo) {
    const std::vector<std::pair<QString, QString>> casos = {
        {"PR", "Detalles de Tareas a Realizar"}, {"pr", "Detalles de Tareas a Realizar"},
        {"Ot", "Detalles de Tareas a Realizar"}, {"OT ", "Detalles de Tareas a Realizar"},
        {"FC", "Detalles de Tareas Realizadas"}, {"NP", "Detalles de Tareas Realizadas"},
        {"OTR", "Detalles de Tareas Realizadas"},
    };
    for (const auto& [tc, titulo] : casos) {
        SCOPED_TRACE(tc.toStdString());
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTETAREAS"));
        Documento(tc.trimmed(), kIdTareas);
        Tarea(tc.trimmed(), kIdTareas, QStringLiteral("T1"), QStringLiteral("Armado"));
        Pedido p;
        p.tc = tc;
        ASSERT_TRUE(Prepara(p));
        EXPECT_EQ(Filas(QStringLiteral("SECCION"), QStringLiteral(" AND TIPO = 'M'")), QStringList{titulo});
    }
}

// The task filter: the task's own lines; without them its diary; without either the title
// alone. Without a filter and without lines there is no chapter at all.
TEST_F(Tareas_, FiltroDeTareaYDiario) {
    Documento(QStringLiteral("NP"), kIdTareas);
    Tarea(QStringLiteral("NP"), kIdTareas, QStringLiteral("T1"), QStringLiteral("Armado"));
    Tarea(QStringLiteral("NP"), kIdTareas, QStringLiteral("T2"), QStringLiteral("Pintura"));
    Diario(QStringLiteral("NP"), kIdTareas, QStringLiteral("T1"), QStringLiteral("No se lee"), QString());
    Diario(QStringLiteral("NP"), kIdTareas, QStringLiteral("T3"), QStringLiteral(" Lijado "), QString(), 30);
    Diario(QStringLiteral("NP"), kIdTareas, QStringLiteral("T3"), QStringLiteral("Masilla"), QStringLiteral("secar 2 horas"), 125);
    const QString titulo = QStringLiteral("M|Detalles de Tareas Realizadas|~|~|~|~|~|~|~");
    struct Caso {
        const char* nombre;
        QString filtro;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"sus lineas", "T2", {titulo, "TA|~|T2|Pintura| |01:30|1000,00|1500,00|826,45"}},
        {"su diario", "T3",
         {titulo, "TA|~|T3|Lijado| |00:30|0|0|0", "TA|~|T3|{\\rtf1\\ansi Masilla\r\n secar 2 horas| |02:05|0|0|0"}},
        {"ni lineas ni diario", "T4", {titulo}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(PreparaTarea(c.filtro));
        EXPECT_EQ(Filas(kColumnasTareas, kFiltro), c.esperado);
    }
    Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTETAREAS"));
    ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdTareas));
    EXPECT_EQ(Filas(kColumnasTareas, kFiltro), QStringList{});
    EXPECT_EQ(Cuenta(), 1);
}

// Work orders with "NoMostrarImportesEnOT" hide the hours and keep the amounts.
TEST_F(Tareas_, HorasOcultasEnOrdenesDeTrabajo) {
    struct Caso {
        QString tc;
        std::optional<QString> ajuste;
        QString horas;
    };
    const std::vector<Caso> casos = {
        {"OT", "SI", "      "}, {"OT", "si", "      "}, {"OT", std::nullopt, "01:30"}, {"OT", "NO", "01:30"}, {"FC", "SI", "01:30"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tc + QLatin1Char(' ') + c.ajuste.value_or(QStringLiteral("(sin ajuste)"))).toStdString());
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE"));
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTETAREAS"));
        Ajuste(QStringLiteral("NoMostrarImportesEnOT"), c.ajuste);
        Documento(c.tc, kIdTareas);
        Tarea(c.tc, kIdTareas, QStringLiteral("T1"), QStringLiteral("Armado"));
        Pedido p;
        p.tc = c.tc;
        ASSERT_TRUE(Prepara(p));
        EXPECT_EQ(Filas(QStringLiteral("COLUMNA4, COLUMNA5, COLUMNA6, COLUMNA7"), QStringLiteral(" AND TIPO = 'TA'")),
                  QStringList{c.horas + QStringLiteral("|1000,00|1500,00|826,45")});
    }
}

// Rich text after blanks or in lower case gets its own row right after its line, with the five
// escaped vowels made plain and nothing else changed; plain or empty text gets none.
TEST_F(Tareas_, FilasDeTextoRico) {
    Documento(QStringLiteral("NP"), kIdTareas);
    Tarea(QStringLiteral("NP"), kIdTareas, QStringLiteral("T1"), QStringLiteral("Uno"), QStringLiteral("  {\\RTF1\\ANSI \\E1\\e9\\ed\\F3\\fa \\e2}  "));
    Tarea(QStringLiteral("NP"), kIdTareas, QStringLiteral("T1"), QStringLiteral("Dos"), QStringLiteral("{\\rtf1\\fbidis derecha}"));
    Tarea(QStringLiteral("NP"), kIdTareas, QStringLiteral("T2"), QStringLiteral("Tres"), QStringLiteral("texto plano \\e1"));
    Tarea(QStringLiteral("NP"), kIdTareas, QStringLiteral("T3"), QStringLiteral("Cuatro"), QString());
    ASSERT_TRUE(Prepara(QStringLiteral("NP"), kIdTareas));
    EXPECT_EQ(Filas(QStringLiteral("COLUMNA1, COLUMNA2, COLUMNA3, COLUMNA4"), QStringLiteral(" AND TIPO = 'TA'")),
              (QStringList{
                  "T1|Uno| |01:30",
                  "T1|  {\\RTF1\\ANSI aeiou \\e2}  ||0",
                  "T1|Dos| |01:30",
                  "T1|{\\rtf1\\fbidis derecha}||0",
                  "T2|Tres| |01:30",
                  "T3|Cuatro| |01:30",
              }));
}

// Diary notes: empty or unprintable notes print the description alone; notes with apostrophes
// print whole, and the entries around them keep their own texts.
TEST_F(Tareas_, NotasDelDiario) {
    Documento(QStringLiteral("OT"), kIdTareas);
    Diario(QStringLiteral("OT"), kIdTareas, QStringLiteral("T5"), QStringLiteral("Primera"), QStringLiteral("llamar a D'Angelo"), 90);
    Diario(QStringLiteral("OT"), kIdTareas, QStringLiteral("T5"), QStringLiteral("Segunda"), QStringLiteral(" \t\r\n "), 60);
    Diario(QStringLiteral("OT"), kIdTareas, QStringLiteral("T5"), QStringLiteral("Tercera"), QStringLiteral("''"), 15);
    Diario(QStringLiteral("OT"), kIdTareas, QStringLiteral("T5"), QStringLiteral("Cuarta"), QStringLiteral("  sin apostrofes  "), 0);
    ASSERT_TRUE(PreparaTarea(QStringLiteral("T5"), QStringLiteral("OT")));
    EXPECT_EQ(Filas(kColumnasTareas, kFiltro),
              (QStringList{
                  "M|Detalles de Tareas a Realizar|~|~|~|~|~|~|~",
                  "TA|~|T5|{\\rtf1\\ansi Primera\r\n llamar a D'Angelo| |01:30|0|0|0",
                  "TA|~|T5|Segunda| |01:00|0|0|0",
                  "TA|~|T5|Tercera| |00:15|0|0|0",
                  "TA|~|T5|{\\rtf1\\ansi Cuarta\r\n   sin apostrofes  | |00:00|0|0|0",
              }));
}

}  // namespace
