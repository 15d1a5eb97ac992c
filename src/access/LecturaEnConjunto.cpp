#include "access/LecturaEnConjunto.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "access/AmbitoLecturas.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"

QString ClaveComparable(QString s, bool recortada) {
    if (recortada) s = s.trimmed();
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    s.truncate(n);
    return s.toCaseFolded();
}

bool SoloAscii(const QString& s) {
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

namespace {

QStringList Unicas(const QStringList& claves) {
    QStringList unicas;
    QHash<QString, bool> vistas;
    for (const QString& c : claves)
        if (!vistas.contains(c)) {
            vistas.insert(c, true);
            unicas << c;
        }
    return unicas;
}

// The rows of one set read, each under the first key it belongs to.
struct Tramo {
    QStringList campos;
    QList<QVector<QVariant>> filas;
    QHash<QString, QList<int>> porComparable;
    // Keys matched by a row whose key the comparison here cannot vouch for (a letter outside
    // ASCII, whose case the engine may fold otherwise).
    QSet<QString> dudosas;
};

// Reads the rows of `tramo`'s keys; false when they are not known for sure (the read failed,
// or the engine matched a row with none of the keys as compared here).
bool LeeTramo(DB_Dll& db, const LecturaEnConjunto& l, const QStringList& tramo, Tramo& t) {
    QStringList literales;
    for (const QString& c : tramo) {
        literales << db.SQLValue(c);
        t.porComparable[ClaveComparable(c, l.recortada)];
    }
    // A column compares by its own collation inside IN as in "="; the result of a function of it
    // may not (SQLite takes IN's collation from its left side), so it is compared key by key,
    // exactly as the single statement compares it.
    const QString donde =
        l.recortada ? QStringLiteral("(") + l.expresion + QStringLiteral(" =") +
                          literales.join(QStringLiteral(" OR ") + l.expresion + QStringLiteral(" =")) + QStringLiteral(")")
                    : l.expresion + QStringLiteral(" IN (") + literales.join(u',') + QStringLiteral(")");
    QString sql = l.cabeza + QStringLiteral(" WHERE ") + donde + l.resto;
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() != Recordset::adStateOpen) return false;
    t.campos = rs.Campos();
    const int todas = int(t.campos.size());
    for (; !rs.Eof(); rs.MoveNext()) {
        // The whole row at once: column by column, a row as read is walked to each column again.
        QVector<QVariant> fila = rs.Valores();
        if (fila.size() != todas) fila.resize(todas);
        const QString clave = rs.Campo(l.columna).toString();
        const auto it = t.porComparable.find(ClaveComparable(clave, l.recortada));
        if (it == t.porComparable.end()) return false;
        if (!SoloAscii(clave)) t.dudosas.insert(it.key());
        it->append(int(t.filas.size()));
        t.filas << fila;
    }
    return true;
}

// Keeps `suyas` rows of `t` as the answer of each of `sentencias`; a single statement that
// would take the engine's first of several rows is left to run.
void Guarda(DB_Dll& db, const LecturaEnConjunto& l, const Tramo& t,
            const std::shared_ptr<const Recordset::Nombres>& nombres, const QList<int>& suyas,
            const QStringList& sentencias) {
    if (suyas.size() > 1 && !l.varias) return;
    const int propias = int(nombres->campos.size());
    QVector<QVector<QVariant>> respuesta;
    for (int i : suyas) respuesta << t.filas[i].mid(0, propias);
    Recordset r;
    r.Carga(nombres, respuesta, &db.gCnn());
    for (const QString& s : sentencias) GuardaLecturaAnticipada(db.SS_TSinonimos(s), l.tabla, r);
}

std::shared_ptr<const Recordset::Nombres> Propias(const LecturaEnConjunto& l, const QStringList& campos) {
    const int propias = l.columnas >= 0 ? std::min(l.columnas, int(campos.size())) : int(campos.size());
    return std::make_shared<const Recordset::Nombres>(campos.mid(0, propias));
}

// Keys the engine's comparison and this one surely agree on: ASCII, and for a trimmed
// expression no blanks around (how an engine compares "UN " with a trimmed value varies).
bool Respondible(const LecturaEnConjunto& l, const Tramo& t, const QString& clave) {
    if (!SoloAscii(clave) || t.dudosas.contains(ClaveComparable(clave, l.recortada))) return false;
    return !l.recortada || clave == clave.trimmed();
}

}  // namespace

void LeeEnConjunto(DB_Dll& db, const LecturaEnConjunto& l, const QStringList& claves) {
    if (!HayLecturasAnticipadas()) return;
    const QStringList unicas = Unicas(claves);
    for (qsizetype desde = 0; desde < unicas.size(); desde += kClavesPorLectura) {
        const QStringList tramo = unicas.mid(desde, kClavesPorLectura);
        Tramo t;
        if (!LeeTramo(db, l, tramo, t)) continue;
        const auto nombres = Propias(l, t.campos);
        for (const QString& c : tramo) {
            if (!Respondible(l, t, c)) continue;
            QStringList sentencias{l.unica(c)};
            for (const auto& otra : l.otras) sentencias << otra(c);
            Guarda(db, l, t, nombres, t.porComparable.value(ClaveComparable(c, l.recortada)), sentencias);
        }
    }
}

void LeeEnConjunto(DB_Dll& db, const LecturaEnConjuntoCompuesta& lc, const QList<QStringList>& claves) {
    if (!HayLecturasAnticipadas()) return;
    const LecturaEnConjunto& l = lc.base;
    const int partes = int(lc.columnasClave.size());
    QStringList primeras;
    QHash<QString, QList<QStringList>> porPrimera;
    for (const QStringList& k : claves) {
        if (k.size() != partes + 1) continue;
        primeras << k.first();
        porPrimera[k.first()] << k;
    }
    const QStringList unicas = Unicas(primeras);
    for (qsizetype desde = 0; desde < unicas.size(); desde += kClavesPorLectura) {
        const QStringList tramo = unicas.mid(desde, kClavesPorLectura);
        Tramo t;
        if (!LeeTramo(db, l, tramo, t)) continue;
        QList<int> indices;
        for (const QString& columna : lc.columnasClave) {
            int i = int(t.campos.size()) - 1;
            while (i >= 0 && t.campos[i].compare(columna, Qt::CaseInsensitive) != 0) --i;
            indices << i;
        }
        if (indices.contains(-1)) continue;
        const auto nombres = Propias(l, t.campos);
        for (const QString& primera : tramo) {
            if (!Respondible(l, t, primera)) continue;
            const QList<int> suyas = t.porComparable.value(ClaveComparable(primera, l.recortada));
            const QList<QStringList> deLaPrimera = porPrimera.value(primera);
            bool segura = true;
            for (int i : suyas)
                for (int c : indices) segura = segura && SoloAscii(t.filas[i][c].toString());
            for (const QStringList& k : deLaPrimera)
                for (int p = 1; p <= partes; ++p) segura = segura && SoloAscii(k[p]);
            if (!segura) continue;
            for (const QStringList& k : deLaPrimera) {
                QList<int> filas;
                for (int i : suyas) {
                    bool iguales = true;
                    for (int p = 0; p < partes && iguales; ++p) {
                        const QVariant& v = t.filas[i][indices[p]];
                        iguales = !v.isNull() && ClaveComparable(v.toString(), false) == ClaveComparable(k[p + 1], false);
                    }
                    if (iguales) filas << i;
                }
                Guarda(db, l, t, nombres, filas, {lc.unica(k)});
            }
        }
    }
}
