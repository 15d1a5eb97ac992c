#pragma once
// The statements the program builds, read from the corpus among the test fixtures.
#include <QList>
#include <QString>

struct EntradaCorpus {
    QString archivo;
    QString comentario;
    QString texto;   // the statement or batch; a line break of the file stands for a CR
};

// Corpus format: a comment line, the statement and a line holding only ";;". Comment
// blocks before an entry are skipped.
QList<EntradaCorpus> LeeCorpus();

// The text of the first entry of the file `archivo` whose comment holds `comentario`; when
// there is none, a text naming what was looked for, which no statement equals.
QString TextoDelCorpus(const QString& archivo, const QString& comentario);

// One single statement of the corpus as the data layer hands it to the dialect: the
// real-table marker removed, batches split, the parts of an IF EXISTS taken apart and the
// forms the data layer carries out itself (transactions, EXEC, @@ forms) left out.
struct SentenciaCorpus {
    EntradaCorpus entrada;
    QString sentencia;
};
QList<SentenciaCorpus> SentenciasDelCorpus();

// Statements whose table is in the schema but whose own shape waits for the work that runs
// them (each listed with why in CorpusSql.cpp), so that none is passed over unseen.
bool EsPendiente(const EntradaCorpus& entrada, const QString& sentencia);
int CantidadPendientes();
