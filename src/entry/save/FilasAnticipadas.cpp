#include "entry/save/FilasAnticipadas.h"

#include <QHash>
#include <QList>

#include "access/Conexion.h"
#include "access/Recordset.h"

namespace {
// The tables whose rows a document holds by the hundred.
const QStringList kTablas = {QStringLiteral("V_MV_STOCK"), QStringLiteral("V_MV_CPTEINSUMOS")};

QString Literal(const QString& v) {
    QString r = v;
    return QLatin1Char('\'') + r.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

struct Fila {
    QString tabla;
    QString tc;
    qsizetype posicion = -1;  // of the key's literal in the text
    qsizetype largo = 0;
};

// One value of a VALUES list: a string literal (N'..' too), or a plain word or figure.
struct Valor {
    qsizetype desde = 0, hasta = 0;  // the text of the value
    qsizetype abre = 0;              // a string's first character inside its quotes
    bool cadena = false;

    // A string's value, quotes undone.
    QString Texto(const QString& s) const {
        return s.mid(abre, hasta - 1 - abre).replace(QStringLiteral("''"), QStringLiteral("'"));
    }
};

bool Blanco(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

qsizetype Salta(const QString& s, qsizetype i) {
    while (i < s.size() && Blanco(s[i])) ++i;
    return i;
}

bool Palabra(const QString& s, qsizetype& i, QLatin1StringView palabra) {
    i = Salta(s, i);
    if (s.mid(i, palabra.size()).compare(palabra, Qt::CaseInsensitive) != 0) return false;
    i += palabra.size();
    return i < s.size() && (Blanco(s[i]) || s[i] == u'(');
}

// The row's table, TC and where its key stands, when the text is one plain INSERT of a row of
// the document whose key appears in its IDCOMPROBANTE and in no other string. Read by hand:
// hundreds of these rows are read for every save.
// Where a column list holds the key and the type.
struct Columnas {
    int id = -1, tc = -1, cuantas = 0;
    bool valida = true;
};

bool LeeFila(const QString& sql, const QString& tc, const QString& id, QHash<QString, Columnas>& columnas, Fila& f) {
    qsizetype i = 0;
    if (!Palabra(sql, i, QLatin1StringView("INSERT")) || !Palabra(sql, i, QLatin1StringView("INTO"))) return false;
    i = Salta(sql, i);
    const qsizetype abre = sql.indexOf(u'(', i);
    if (abre < 0) return false;
    f.tabla = sql.mid(i, abre - i).trimmed().toUpper();
    if (!kTablas.contains(f.tabla)) return false;
    const qsizetype cierra = sql.indexOf(u')', abre);
    if (cierra < 0) return false;
    // Every row of a table names the same columns: each list is read once a batch.
    const QString lista = sql.mid(abre + 1, cierra - abre - 1);
    auto leida = columnas.constFind(lista);
    if (leida == columnas.cend()) {
        Columnas c;
        const QStringList nombres = lista.split(u',');
        for (qsizetype k = 0; k < nombres.size() && c.valida; ++k) {
            QString n = nombres[k].trimmed();
            if (n.size() > 1 && ((n.front() == u'"' && n.back() == u'"') || (n.front() == u'[' && n.back() == u']')))
                n = n.mid(1, n.size() - 2);
            if (n.isEmpty() || n.contains(u'\'') || n.contains(u'(')) c.valida = false;
            if (n.compare(QLatin1String("IDCOMPROBANTE"), Qt::CaseInsensitive) == 0) c.id = int(k);
            if (n.compare(QLatin1String("TC"), Qt::CaseInsensitive) == 0) c.tc = int(k);
        }
        c.cuantas = int(nombres.size());
        leida = columnas.insert(lista, c);
    }
    const Columnas& cols = leida.value();
    if (!cols.valida || cols.id < 0 || cols.tc < 0) return false;
    i = cierra + 1;
    if (!Palabra(sql, i, QLatin1StringView("VALUES"))) return false;
    i = Salta(sql, i);
    if (i >= sql.size() || sql[i] != u'(') return false;
    ++i;
    QList<Valor> valores;
    valores.reserve(cols.cuantas);
    for (;;) {
        i = Salta(sql, i);
        if (i >= sql.size()) return false;
        Valor v;
        v.desde = i;
        if (sql[i] == u'\'' || (sql[i].toUpper() == u'N' && i + 1 < sql.size() && sql[i + 1] == u'\'')) {
            v.cadena = true;
            i += sql[i] == u'\'' ? 1 : 2;
            v.abre = i;
            for (;; ++i) {
                i = sql.indexOf(u'\'', i);
                if (i < 0) return false;
                if (i + 1 < sql.size() && sql[i + 1] == u'\'') ++i;
                else break;
            }
            ++i;
        } else {
            while (i < sql.size() && sql[i] != u',' && sql[i] != u')' && !Blanco(sql[i])) {
                if (sql[i] == u'(' || sql[i] == u'\'') return false;
                ++i;
            }
            if (i == v.desde) return false;
        }
        v.hasta = i;
        valores << v;
        i = Salta(sql, i);
        if (i >= sql.size()) return false;
        if (sql[i] == u')') break;
        if (sql[i] != u',') return false;
        ++i;
    }
    for (++i; i < sql.size(); ++i)
        if (!Blanco(sql[i]) && sql[i] != u';') return false;
    if (valores.size() != cols.cuantas) return false;
    const int enId = cols.id, enTc = cols.tc;
    if (!valores[enId].cadena || valores[enId].Texto(sql) != id || !valores[enTc].cadena ||
        valores[enTc].Texto(sql).trimmed() != tc.trimmed())
        return false;
    // Doubled quotes make no figures: the text as written tells whether a string holds the number.
    const QString numero = id.mid(4, 8);
    for (int k = 0; k < valores.size(); ++k)
        if (k != enId && valores[k].cadena &&
            QStringView(sql).mid(valores[k].abre, valores[k].hasta - 1 - valores[k].abre).contains(numero))
            return false;
    f.tc = valores[enTc].Texto(sql);
    f.posicion = valores[enId].desde;
    f.largo = valores[enId].hasta - valores[enId].desde;
    return true;
}
}  // namespace

QString filas_anticipadas::ClaveProvisional(Conexion& c, const QString& idComprobante) {
    long long proceso = 0;
    // One writer at a time on the embedded engine: its key needs no owner.
    if (c.motor() == Motor::Postgres) {
        Recordset rs = c.Execute(QStringLiteral("SELECT pg_backend_pid()"));
        proceso = rs.Eof() ? 0 : rs.Campo(0).toLongLong();
    }
    return idComprobante.left(4) + QLatin1Char('P') + QStringLiteral("%1").arg(proceso, 7, 10, QLatin1Char('0')) +
           idComprobante.mid(12, 1);
}

FilasAnticipadas filas_anticipadas::Separa(const QStringList& piezas, const QString& tc, const QString& idComprobante,
                                           const QString& provisional, const QSet<QString>& contadas) {
    FilasAnticipadas r;
    // Tables and TCs in the order first met: the renaming statements follow them.
    QList<std::pair<QString, QString>> destinos;
    QHash<QString, Columnas> columnas;
    for (const QString& p : piezas) {
        Fila f;
        if (idComprobante.size() != 13 || contadas.contains(p) || !LeeFila(p, tc, idComprobante, columnas, f)) {
            r.resto << p;
            continue;
        }
        QString enviada = p;
        enviada.replace(f.posicion, f.largo, Literal(provisional));
        r.enviadas << enviada;
        const std::pair<QString, QString> destino{f.tabla, f.tc};
        if (!destinos.contains(destino)) destinos << destino;
    }
    // The server moves them, having checked once what each row's guard would weigh.
    for (const auto& [tabla, tcFila] : destinos)
        r.renombres << QStringLiteral("SELECT zq_renombra_provisionales(") + Literal(tabla) + QStringLiteral(", ") + Literal(tcFila) +
                           QStringLiteral(", ") + Literal(idComprobante) + QStringLiteral(", ") + Literal(provisional) +
                           QStringLiteral(") AS N");
    return r;
}
