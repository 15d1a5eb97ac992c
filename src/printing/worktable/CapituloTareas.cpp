// The task lines of a document; with a task filter and no line of that task, its diary.
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "printing/common/SoporteImpresion.h"
#include "printing/worktable/Capitulos.h"
#include "printing/worktable/FilaImpresion.h"
#include "routines/ModFormatos.h"

namespace impresion {

namespace {

// Every value list given with these names must hold seven values in this order, because
// FilaDelDocumento only joins the two lists and pairs them by position.
const QStringList kColumnas{QStringLiteral("Columna1"), QStringLiteral("Columna2"), QStringLiteral("Columna3"),
                            QStringLiteral("Columna4"), QStringLiteral("Columna5"), QStringLiteral("Columna6"),
                            QStringLiteral("Columna7")};

// Looks for the opening anywhere in the text and in either case, so plain words before it still
// count as rich text, and so does a header that goes on as "\ansicpg". A text with some other
// opening gets no second row.
bool EsTextoRico(const QString& texto) {
    return texto.contains(QLatin1String("{\\rtf1\\ansi"), Qt::CaseInsensitive) ||
           texto.contains(QLatin1String("{\\rtf1\\fbidis"), Qt::CaseInsensitive);
}

QString Importe(const Recordset& rs, const QString& campo) { return FmtMoneda(rs.Texto(campo), -1, false, 0); }

}  // namespace

void CapituloTareas(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s) {
    DB_Dll& db = gDB();
    // Begins with "and" because d.condicion already opens the WHERE. The task and diary queries
    // both take it, so they select by the same task.
    const QString filtro = p.idTarea.isEmpty() ? QString() : QStringLiteral(" and idtarea = ") + db.SQLValue(p.idTarea);
    const QString titulo = EsCodigoRecortado(d.tc, "PR") || EsCodigoRecortado(d.tc, "OT")
                               ? QStringLiteral("Detalles de Tareas a Realizar")
                               : QStringLiteral("Detalles de Tareas Realizadas");
    // Work orders may hide their hours; the amounts still print.
    const bool sinHoras = p.ocultaImportesOT && d.tc.compare(QLatin1String("OT"), Qt::CaseInsensitive) == 0;
    // Six blanks stand in for the hidden hours, so the column keeps a text. Task lines and diary
    // lines both pass through here; a Null field converts to 0 before it is formatted.
    const auto horas = [sinHoras](const QVariant& minutos) {
        return sinHoras ? QString(6, QLatin1Char(' ')) : FormateaHoraMinutos(minutos.toDouble());
    };

    Recordset tareas = db.gCnn().Execute(QStringLiteral("SELECT * FROM V_MV_CPTETAREAS  ") + d.condicion + filtro +
                                         QStringLiteral(" ORDER BY ID "));
    if (!tareas.Eof()) {
        // Written only once a line is known to exist, so a document without tasks and without a
        // filter prints no empty title.
        BloqueTitulo(p, d, titulo, s);
        for (; !tareas.Eof(); tareas.MoveNext()) {
            const QString tarea = tareas.Texto(QStringLiteral("IDTAREA")).trimmed();
            // Columna3 holds one blank here, while the rich-text row below leaves it empty.
            // Columna4 is the time and Columna5 to Columna7 are the amounts.
            s.append(FilaDelDocumento(p, d, QStringLiteral("TA"), kColumnas,
                                      {tarea, tareas.Texto(QStringLiteral("Descripcion")).trimmed(), QStringLiteral(" "),
                                       horas(tareas.Campo(QStringLiteral("Horas"))), Importe(tareas, QStringLiteral("ValorHora")),
                                       Importe(tareas, QStringLiteral("Total")),
                                       Importe(tareas, QStringLiteral("ValorHora_s_iva"))}));
            // A rich-text description prints as a second row, as stored but for its vowels.
            QString adicional = tareas.Texto(QStringLiteral("descripcionadicional"));
            // The trimmed copy serves only the test; the row takes the untrimmed text. It repeats
            // the task code and puts "0" in the hours and amounts, so the figures of the line
            // appear once.
            if (EsTextoRico(adicional.trimmed()))
                s.append(FilaDelDocumento(p, d, QStringLiteral("TA"), kColumnas,
                                          {tarea, RtfAcentos(adicional), QString(), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("0"), QStringLiteral("0")}));
        }
        // A document with task lines ends here, so its diary is never added to them.
        return;
    }
    if (p.idTarea.isEmpty()) return;

    // A filtered task with no line on the document prints its diary, under the title even when empty.
    Recordset diario = db.gCnn().Execute(QStringLiteral("SELECT * FROM V_MV_DIARIOS ") + d.condicion + filtro +
                                         QStringLiteral(" ORDER BY ID "));
    BloqueTitulo(p, d, titulo, s);
    for (; !diario.Eof(); diario.MoveNext()) {
        const QString descripcion = diario.Texto(QStringLiteral("Descripcion")).trimmed();
        const QString notas = diario.Texto(QStringLiteral("Observaciones"));
        // The cleaned notes only decide whether there is something to add. When there is, the
        // untouched notes follow the description; otherwise the description goes alone as plain
        // text.
        const QString texto = Utilidades::LimpiaTexto(notas.trimmed()).isEmpty()
                                  ? descripcion
                                  : QStringLiteral("{\\rtf1\\ansi ") + descripcion + QStringLiteral("\r\n ") + notas;
        // Uses the same kind and columns as a task line, with the minutes in Columna4 and "0" in
        // the three amounts.
        s.append(FilaDelDocumento(p, d, QStringLiteral("TA"), kColumnas,
                                  {diario.Texto(QStringLiteral("IDTAREA")).trimmed(), texto, QStringLiteral(" "),
                                   horas(diario.Campo(QStringLiteral("Minutos"))), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("0")}));
    }
}

}  // namespace impresion
