#include "access/LecturaEnConjunto.h"

#include <QHash>
#include <algorithm>

#include "access/AmbitoLecturas.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"

namespace {

// The key as the engine compares it: letter case and trailing blanks ignored, leading blanks
// kept unless the statement trims them too.
QString Comparable(QString s, bool recortada) {
    if (recortada) s = s.trimmed();
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    s.truncate(n);
    return s.toCaseFolded();
}

}  // namespace

void LeeEnConjunto(DB_Dll& db, const LecturaEnConjunto& l, const QStringList& claves) {
    if (!HayLecturasAnticipadas()) return;
    QStringList unicas;
    {
        QHash<QString, bool> vistas;
        for (const QString& c : claves)
            if (!vistas.contains(c)) {
                vistas.insert(c, true);
                unicas << c;
            }
    }
    for (qsizetype desde = 0; desde < unicas.size(); desde += kClavesPorLectura) {
        const QStringList tramo = unicas.mid(desde, kClavesPorLectura);
        QStringList literales;
        QHash<QString, QList<int>> porComparable;
        for (const QString& c : tramo) {
            literales << db.SQLValue(l.recortada ? c.trimmed() : c);
            porComparable[Comparable(c, l.recortada)];
        }
        QString sql = l.cabeza + QStringLiteral(" WHERE ") + l.expresion + QStringLiteral(" IN (") + literales.join(u',') +
                      QStringLiteral(")") + l.resto;
        Recordset rs;
        db.AbrirRecordset(sql, rs, nullptr, 0, 1);
        if (rs.State() != Recordset::adStateOpen) continue;
        const QStringList campos = rs.Campos();
        const int propias = l.columnas >= 0 ? std::min(l.columnas, int(campos.size())) : int(campos.size());
        QList<QVector<QVariant>> filas;
        bool ajena = false;
        for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
            QVector<QVariant> fila;
            fila.reserve(propias);
            for (int c = 0; c < propias; ++c) fila << rs.Campo(c);
            const auto it = porComparable.find(Comparable(rs.Campo(l.columna).toString(), l.recortada));
            if (it == porComparable.end()) {
                ajena = true;
                break;
            }
            it->append(int(filas.size()));
            filas << fila;
        }
        // A row the engine matched with none of the keys as compared here: the answers are not
        // known for sure.
        if (ajena) continue;
        const auto nombres = std::make_shared<const Recordset::Nombres>(campos.mid(0, propias));
        for (const QString& c : tramo) {
            const QList<int>& suyas = porComparable.value(Comparable(c, l.recortada));
            if (suyas.size() > 1) continue;
            QVector<QVector<QVariant>> respuesta;
            for (int i : suyas) respuesta << filas[i];
            Recordset r;
            r.Carga(nombres, respuesta, &db.gCnn());
            GuardaLecturaAnticipada(db.SS_TSinonimos(l.unica(c)), l.tabla, r);
        }
    }
}
