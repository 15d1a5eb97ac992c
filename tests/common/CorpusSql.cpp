/*
 * Reads the corpus files into entries and turns those into the single statements that tests run
 * through the dialect. LeeCorpus() cuts each file at its ";;" lines; TextoDelCorpus() looks one
 * entry up, and SentenciasDelCorpus() splits the entries further with DivideLote() and
 * AnalizaSentencia(). A fixed table names the statements held back as pending.
 */
#include "CorpusSql.h"

#include <QDir>
#include <iterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "access/dialecto/Sentencia.h"

QList<EntradaCorpus> LeeCorpus() {
    QList<EntradaCorpus> entradas;
    const QDir carpeta(QStringLiteral(ZELQUOR_DIR_CORPUS));
    // Sorted by name, so the entries come in the same order on each run; a file that does not open
    // is passed over.
    for (const QString& nombre : carpeta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(carpeta.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
        QStringList bloque;
        for (QString linea : lineas) {
            if (linea.endsWith(u'\r')) linea.chop(1);
            if (linea != u";;") {
                bloque.append(linea);
                continue;
            }
            // The last comment line parts the block: from "-- a", "-- b", "SELECT 1", "FROM t" the
            // index is 1, the comment "-- b" and the text "SELECT 1\rFROM t". No line of a
            // statement may therefore start with "--".
            int ultimoComentario = -1;
            for (int i = 0; i < bloque.size(); ++i)
                if (bloque[i].startsWith(QStringLiteral("--"))) ultimoComentario = i;
            entradas.append({nombre, ultimoComentario >= 0 ? bloque[ultimoComentario] : QString(),
                             bloque.mid(ultimoComentario + 1).join(u'\r')});
            bloque.clear();
        }
    }
    return entradas;
}

QString TextoDelCorpus(const QString& archivo, const QString& comentario) {
    // Read from disk on the first call only and kept for the rest of the run.
    static const QList<EntradaCorpus> corpus = LeeCorpus();
    for (const EntradaCorpus& e : corpus)
        if (e.archivo == archivo && e.comentario.contains(comentario)) return e.texto;
    return QStringLiteral("<no está en el corpus: ") + comentario + u'>';
}

QList<SentenciaCorpus> SentenciasDelCorpus() {
    static const QRegularExpression marca(QStringLiteral("@Admin_"), QRegularExpression::CaseInsensitiveOption);
    QList<SentenciaCorpus> r;
    for (const EntradaCorpus& e : LeeCorpus()) {
        for (const QString& pieza : DivideLote(QString(e.texto).remove(marca))) {
            const AnalisisSentencia a = AnalizaSentencia(pieza);
            QStringList partes;
            if (a.tipo == TipoSentencia::Normal) partes << pieza;
            else if (a.tipo == TipoSentencia::SiExiste) partes << a.consulta << a.entonces << a.sino;
            // An IF EXISTS without an ELSE leaves its last part empty, and that is no statement.
            for (const QString& s : partes)
                if (!s.trimmed().isEmpty()) r.append({e, s});
        }
    }
    return r;
}

namespace {
struct Pendiente {
    const char* archivo;
    const char* comienzo;
    const char* motivo;
};
const Pendiente kPendientes[] = {
    {"17.sql", "INSERT INTO AUX_MV_CPTE SELECT ",
     "the receipts' second copy fills the print work table by position; the receipts' print rows name their columns"},
    {"16.sql", "SELECT * FROM V_MV_FORMPEDIDOS inner join v_ma_articulos",
     "the form rows and the articles both carry a family, so the bare name is ambiguous; the order forms name the "
     "articles' one"},
};
}  // namespace

bool EsPendiente(const EntradaCorpus& e, const QString& sentencia) {
    // Matches on the file and the start of the statement, whatever its case or leading blanks.
    for (const Pendiente& p : kPendientes)
        if (e.archivo == QLatin1String(p.archivo) &&
            sentencia.trimmed().startsWith(QLatin1String(p.comienzo), Qt::CaseInsensitive))
            return true;
    return false;
}

int CantidadPendientes() { return int(std::size(kPendientes)); }
