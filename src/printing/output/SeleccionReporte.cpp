/*
 * Reads the small formula language of report calls and produces SQL pieces and plain values from
 * it. TraduceSeleccion gives the formula to Lector, a recursive-descent parser that holds one
 * piece ahead and writes a "?" into the condition for each value it appends to the list, so text
 * and values keep the same order. Column names come from the caller's resolver, which TraduceOrden
 * also uses through Lector::ResuelveCampo. LeeFormulas is separate and only fills a table of names
 * and values. Refusals all leave through FallaReporte as an exception, so no half-read result is
 * returned.
 */
#include "printing/output/SeleccionReporte.h"

#include "platform/report/MotorReportes.h"

namespace salida {

namespace {

// Nesting beyond this is no selection a caller builds.
constexpr int kProfundidadMaxima = 32;

// Kinds of piece the reader knows. Fin marks the end of the formula, so running out of text is an
// ordinary kind to test for.
enum class Clase { Campo, Texto, Numero, Igual, Abre, Cierra, Y, O, Fin };

struct Pieza {
    Clase clase = Clase::Fin;
    QString texto;  // field "T.F", the text without quotes, the number as written
};

// Keeps references to the formula and the resolver, so both must outlive it. Between calls actual_
// is the next piece not yet consumed; each parsing method starts on its first piece and ends just
// past its last.
class Lector {
public:
    // Reads the first piece at once, so even construction can throw.
    Lector(const QString& formula, const ResuelveColumna& columna) : f_(formula), columna_(columna) { Avanza(); }

    CondicionSql Lee() {
        CondicionSql c;
        c.sql = Disyuncion(c.valores, 0);
        // Anything left over is refused: in "{T.A}=1)" the condition ends before the extra
        // parenthesis.
        if (actual_.clase != Clase::Fin) Rechaza();
        return c;
    }

private:
    [[noreturn]] void Rechaza(const QString& motivo = QString()) const {
        FallaReporte(QStringLiteral("La fórmula de selección del reporte no es válida") +
                     (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + QLatin1Char(')')) + QStringLiteral(": ") +
                     f_);
    }

    void Avanza() {
        while (i_ < f_.size() && f_[i_].isSpace()) ++i_;
        // Staying at the end is harmless: a further call gives Fin again.
        if (i_ >= f_.size()) {
            actual_ = {Clase::Fin, {}};
            return;
        }
        const QChar ch = f_[i_];
        if (ch == u'(') { ++i_; actual_ = {Clase::Abre, {}}; return; }
        if (ch == u')') { ++i_; actual_ = {Clase::Cierra, {}}; return; }
        if (ch == u'=') { ++i_; actual_ = {Clase::Igual, {}}; return; }
        if (ch == u'{') {
            // The field runs to the first closing brace; its contents are not checked until
            // ResuelveCampo.
            const qsizetype fin = f_.indexOf(QLatin1Char('}'), i_ + 1);
            if (fin < 0) Rechaza();
            actual_ = {Clase::Campo, f_.mid(i_ + 1, fin - i_ - 1)};
            i_ = fin + 1;
            return;
        }
        if (ch == u'\'') {
            QString texto;
            for (qsizetype j = i_ + 1;; ++j) {
                if (j >= f_.size()) Rechaza(QStringLiteral("texto sin cerrar"));
                if (f_[j] != u'\'') {
                    texto += f_[j];
                    continue;
                }
                // Two apostrophes in a row are one inside the text, and a single one ends it:
                // 'D''A' reads as D'A.
                if (j + 1 < f_.size() && f_[j + 1] == u'\'') {
                    texto += QLatin1Char('\'');
                    ++j;
                    continue;
                }
                i_ = j + 1;
                break;
            }
            actual_ = {Clase::Texto, texto};
            return;
        }
        if (ch.isDigit() || ch == u'-' || ch == u'+' || ch == u'.') {
            qsizetype j = i_ + 1;
            while (j < f_.size() && (f_[j].isDigit() || f_[j] == u'.')) ++j;
            const QString numero = f_.mid(i_, j - i_);
            bool ok = false;
            numero.toDouble(&ok);
            if (!ok) Rechaza();
            actual_ = {Clase::Numero, numero};
            i_ = j;
            return;
        }
        if (ch.isLetter()) {
            qsizetype j = i_;
            while (j < f_.size() && f_[j].isLetter()) ++j;
            const QString palabra = f_.mid(i_, j - i_);
            i_ = j;
            // The only words accepted are AND and OR; any other is refused and named in the
            // message.
            if (palabra.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0) actual_ = {Clase::Y, {}};
            else if (palabra.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0) actual_ = {Clase::O, {}};
            else Rechaza(palabra);
            return;
        }
        Rechaza();
    }

    // OR binds looser than AND: a disjunction of conjunctions of factors.
    QString Disyuncion(QVariantList& valores, int profundidad) {
        return Lista(Clase::O, QStringLiteral(" OR "), valores, profundidad, &Lector::Conjuncion);
    }
    QString Conjuncion(QVariantList& valores, int profundidad) {
        return Lista(Clase::Y, QStringLiteral(" AND "), valores, profundidad, &Lector::Factor);
    }
    // Reads one part, then another after each joining word. A single part returns bare and several
    // get parentheses: "{T.A}=1 AND {T.B}=2 OR {T.C}=3" becomes "((a = ? AND b = ?) OR c = ?)".
    QString Lista(Clase union_, const QString& palabra, QVariantList& valores, int profundidad,
                  QString (Lector::*parte)(QVariantList&, int)) {
        QStringList partes{(this->*parte)(valores, profundidad)};
        while (actual_.clase == union_) {
            Avanza();
            partes << (this->*parte)(valores, profundidad);
        }
        return partes.size() == 1 ? partes.first() : QLatin1Char('(') + partes.join(palabra) + QLatin1Char(')');
    }

    QString Factor(QVariantList& valores, int profundidad) {
        if (actual_.clase == Clase::Abre) {
            if (profundidad >= kProfundidadMaxima) Rechaza();
            Avanza();
            const QString dentro = Disyuncion(valores, profundidad + 1);
            if (actual_.clase != Clase::Cierra) Rechaza();
            Avanza();
            // No parentheses are added here: Lista has already put them around more than one part.
            return dentro;
        }
        if (actual_.clase != Clase::Campo) Rechaza();
        // Resolved before the rest is read, so an unknown column is reported ahead of a bad
        // comparison.
        const ColumnaReal c = Columna(actual_.texto);
        Avanza();
        if (actual_.clase != Clase::Igual) Rechaza();
        Avanza();
        if (actual_.clase == Clase::Texto) {
            valores << actual_.texto;
        } else if (actual_.clase == Clase::Numero) {
            // A text column gets the number as written, so 0012 keeps its zeros. Otherwise a dot
            // makes it a double and no dot a 64-bit integer.
            if (c.texto) valores << actual_.texto;
            else if (actual_.texto.contains(QLatin1Char('.'))) valores << actual_.texto.toDouble();
            else {
                bool ok = false;
                const qlonglong n = actual_.texto.toLongLong(&ok);
                if (!ok) Rechaza();  // past 64 bits: refuse rather than compare with 0
                valores << n;
            }
        } else {
            Rechaza();
        }
        Avanza();
        // One "?" for the one value appended above; the two must stay paired.
        return c.sql + QStringLiteral(" = ?");
    }

    ColumnaReal Columna(const QString& campo) const { return ResuelveCampo(campo, columna_, [this](const QString& m) { Rechaza(m); }); }

public:
    // "T.F" of a field through the resolver; the refusal names the field.
    static ColumnaReal ResuelveCampo(const QString& campo, const ResuelveColumna& columna,
                                     const std::function<void(const QString&)>& rechaza) {
        // Split at the first dot: "T.A.B" is table "T" and field "A.B". Without a dot both names
        // stay empty and the resolver is not called.
        const qsizetype punto = campo.indexOf(QLatin1Char('.'));
        const QString tabla = punto < 0 ? QString() : campo.left(punto).trimmed();
        const QString nombre = punto < 0 ? QString() : campo.mid(punto + 1).trimmed();
        std::optional<ColumnaReal> c;
        if (!tabla.isEmpty() && !nombre.isEmpty()) c = columna(tabla, nombre);
        if (!c) {
            rechaza(QStringLiteral("campo desconocido {") + campo + QLatin1Char('}'));
            FallaReporte(campo);  // not reached: the refusal throws
        }
        return *c;
    }

private:
    const QString& f_;
    const ResuelveColumna& columna_;
    qsizetype i_ = 0;
    Pieza actual_;
};

// A formula value: the text between its quotes, doubled quotes read as one and lone ones
// kept ('D'ALESSIO'); an unquoted value as written.
QString ValorFormula(const QString& texto) {
    const QString v = texto.trimmed();
    // The length test keeps a lone quote from counting as both opening and closing.
    if (v.size() >= 2 && ((v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\''))) ||
                          (v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"'))))) {
        const QChar comilla = v.front();
        QString dentro = v.mid(1, v.size() - 2);
        return dentro.replace(QString(2, comilla), QString(comilla));
    }
    return v;
}

}  // namespace

void FallaReporte(const QString& texto) { throw reporte::Excepcion(texto); }

// Inverse of the text reading in Lector: D'A becomes 'D''A', which reads back as D'A.
QString TextoSeleccion(const QString& valor) {
    return QLatin1Char('\'') + QString(valor).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

CondicionSql TraduceSeleccion(const QString& formula, const ResuelveColumna& columna) {
    // A blank formula is no error: it gives an empty condition without values.
    if (formula.trimmed().isEmpty()) return {};
    return Lector(formula, columna).Lee();
}

QString TraduceOrden(const QStringList& campos, const ResuelveColumna& columna) {
    QStringList partes;
    for (const QString& entrada : campos) {
        const QString e = entrada.trimmed();
        if (e.isEmpty()) continue;
        const auto rechaza = [&e](const QString& motivo) {
            FallaReporte(QStringLiteral("El campo de orden del reporte no es válido (") + motivo + QStringLiteral("): ") + e);
        };
        // The entry is not empty here, and the length is tested before the second character is
        // read. Four is the shortest form, as in "+{x}", which then fails for lack of a dot.
        if ((e[0] != u'+' && e[0] != u'-') || e.size() < 4 || e[1] != u'{' || !e.endsWith(QLatin1Char('}')))
            rechaza(QStringLiteral("se espera +{Tabla.Campo} o -{Tabla.Campo}"));
        // Drops the sign and both braces: "+{T.A}" has six characters, so three are taken from
        // position 2, giving "T.A".
        const ColumnaReal c = Lector::ResuelveCampo(e.mid(2, e.size() - 3), columna, rechaza);
        partes << c.sql + (e[0] == u'+' ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    return partes.join(QStringLiteral(", "));
}

void LeeFormulas(const QStringList& textos, QHash<QString, QString>& formulas) {
    for (const QString& t : textos) {
        if (t.trimmed().isEmpty()) continue;
        // Only the first "=" separates, so a value may contain others.
        const qsizetype igual = t.indexOf(QLatin1Char('='));
        const QString nombre = igual < 0 ? QString() : t.left(igual).trimmed();
        if (nombre.isEmpty()) FallaReporte(QStringLiteral("La fórmula del reporte no tiene la forma Nombre = 'valor': ") + t);
        // The name is stored in upper case, so "Localidad" and "LOCALIDAD" share one entry;
        // readers must look it up in upper case.
        formulas.insert(nombre.toUpper(), ValorFormula(t.mid(igual + 1)));
    }
}

}  // namespace salida
