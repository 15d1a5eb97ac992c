/*
 * Works out formulas typed as text, with variables, functions and arithmetic. Formula takes out
 * the assignments, expands names into values and hands the remaining text to a decimal arithmetic
 * reader; expansion and calculation call each other for nested functions. The tables of functions
 * and variables live with the object, so a value assigned in one formula can be used in the next.
 * Calcular can also be called alone on text without names; a refusal leaves its message in error_,
 * which the next calculation clears.
 */
#include "lines/cFormulas.h"

#include <QRandomGenerator>
#include <cmath>

#include "platform/dialogos/Dialogos.h"
#include "platform/vb/Decimal.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"

namespace {

// The blanks separate the items for MultInStr, and of two items found at the same place the
// earlier in the list wins. The comma is not listed, so an argument list such as 2,3 passes
// through SeparaTermino as one term.
const QString kSimbolos = QStringLiteral(":= < > = >= <= ( ) ^ * / \\ - + $ ! # @ { } [ ] ; ' // \"");
// The opening parenthesis is part of each name, which keeps Log( from matching inside Log10(.
// Dec2Hex( and Dec2Oct( do contain Hex( and Oct(, which stand earlier and are found first; both
// spellings give the same digits.
const QStringList kFuncionesVB = {
    QStringLiteral("Int("),   QStringLiteral("Fix("),     QStringLiteral("Abs("),     QStringLiteral("Sgn("),
    QStringLiteral("Sqr("),   QStringLiteral("Cos("),     QStringLiteral("Sin("),     QStringLiteral("Tan("),
    QStringLiteral("Atn("),   QStringLiteral("Exp("),     QStringLiteral("Log("),     QStringLiteral("Ln("),
    QStringLiteral("Log10("), QStringLiteral("Round("),   QStringLiteral("Hex("),     QStringLiteral("Dec2Hex("),
    QStringLiteral("Oct("),   QStringLiteral("Dec2Oct("), QStringLiteral("Bin2Dec("), QStringLiteral("Hex2Dec("),
    QStringLiteral("Oct2Dec("),
};
// Limits the calls of ParseFormula within one Formula. The depth limit alone would not stop a
// definition that stays shallow but branches at every level.
constexpr int kPasosMaximos = 20000;
// A parenthesis takes two levels, one in Primario and one in Suma, and the outermost Suma takes
// one. So 99 nested parentheses pass and the hundredth is refused before the recursion can exhaust
// the stack.
constexpr int kAnidamientoMaximo = 200;

// A refusal of the arithmetic, with its message.
struct Rechazo {
    // Empty when ValorFuncionVB throws it; FunctionVal then answers with its own general text.
    QString mensaje;
};

QString MensajeCaracter(QChar c) { return QStringLiteral("La expresión tiene un carácter no válido: \"%1\"").arg(c); }
const QString kFaltaNumero = QStringLiteral("Falta un número en la expresión");
const QString kDivisionCero = QStringLiteral("La expresión divide por cero");
const QString kCierreSinApertura = QStringLiteral("La expresión cierra un paréntesis que no abrió");
const QString kFueraDeRango = QStringLiteral("El resultado de la expresión excede los números admitidos");
const QString kCompleja = QStringLiteral("La expresión es demasiado compleja");

// Both marks and the blank belong to a number, so "1 000,50" is read in one piece and ConvDecimal
// decides afterwards which mark is the decimal one.
bool EsCaracterNumero(QChar c) { return c.isDigit() || c == u',' || c == u'.' || c == u' '; }

// Recursive-descent reader of the arithmetic, on Decimals.
class Evaluador {
public:
    // Keeps a reference to the text, so the string must outlive the reader.
    explicit Evaluador(const QString& t) : t_(t) {}

    // Whatever the grammar could not use up is an error: 2x is refused at the x, and 2) gets the
    // message for a parenthesis that was never opened.
    vb::Decimal Todo() {
        const vb::Decimal v = Suma();
        Blancos();
        if (i_ < t_.size()) {
            if (t_[i_] == u')') throw Rechazo{kCierreSinApertura};
            throw Rechazo{MensajeCaracter(t_[i_])};
        }
        return v;
    }

private:
    void Blancos() {
        while (i_ < t_.size() && (t_[i_] == u' ' || t_[i_] == u'\t')) ++i_;
    }
    // Skips blanks but does not consume the character it returns. A null QChar marks the end of
    // the text.
    QChar Mira() {
        Blancos();
        return i_ < t_.size() ? t_[i_] : QChar();
    }
    // The caller lowers nivel_ itself once its operand is read. After a throw the count stays
    // raised, which does no harm because Calcular makes a new reader each time.
    void Entra() {
        if (++nivel_ > kAnidamientoMaximo) throw Rechazo{kCompleja};
    }

    // Groups from the left: 10-4-3 is (10-4)-3 = 3.
    vb::Decimal Suma() {
        Entra();
        vb::Decimal a = Producto();
        for (QChar op = Mira(); op == u'+' || op == u'-'; op = Mira()) {
            ++i_;
            const vb::Decimal b = Producto();
            a = op == u'+' ? a + b : a - b;
        }
        --nivel_;
        return a;
    }

    // Here % is an operator between two numbers, a*b/100, so 200%10 gives 20 and a lone 50% is
    // refused for its missing right operand.
    vb::Decimal Producto() {
        vb::Decimal a = Unario();
        for (QChar op = Mira(); op == u'*' || op == u'/' || op == u'\\' || op == u'%'; op = Mira()) {
            ++i_;
            const vb::Decimal b = Unario();
            if (op == u'*') {
                a = a * b;
            } else if (op == u'%') {
                // The reverse slash divides whole numbers: both sides are rounded first and the
                // quotient loses its fraction, so 7.6\2 is 8/2 = 4. The divisor is therefore
                // tested after rounding, and 5\0.4 is refused while 5/0.4 is not.
                a = a * b / vb::Decimal::DesdeEntero(100);
            } else if (b.Redondea(0).EsCero() && op == u'\\') {
                throw Rechazo{kDivisionCero};
            } else if (op == u'/') {
                if (b.EsCero()) throw Rechazo{kDivisionCero};
                a = a / b;
            } else {
                a = (a.Redondea(0) / b.Redondea(0)).Fix();
            }
        }
        return a;
    }

    // The sign binds more loosely than the power, so -2^2 is -(2^2) = -4. Since Producto reads
    // both operands through here, 2*-3 is accepted. Every sign counts as a level, which bounds a
    // long row of them.
    vb::Decimal Unario() {
        const QChar c = Mira();
        if (c == u'-' || c == u'+') {
            ++i_;
            Entra();
            const vb::Decimal v = Unario();
            --nivel_;
            return c == u'-' ? -v : v;
        }
        return Potencia();
    }

    // Powers group from the left: 2^3^2 is (2^3)^2 = 64. They go through double, so they carry its
    // precision and not that of Decimal. A result that is no finite number, as in 0^-1 or
    // (-8)^0.5, is refused as out of range.
    vb::Decimal Potencia() {
        vb::Decimal a = Primario();
        while (Mira() == u'^') {
            ++i_;
            const vb::Decimal b = Exponente();
            const double r = std::pow(a.ADouble(), b.ADouble());
            if (!std::isfinite(r)) throw Rechazo{kFueraDeRango};
            a = vb::Decimal::DesdeDouble(r);
        }
        return a;
    }

    // The right operand of "^" may carry its own sign (2^-1).
    vb::Decimal Exponente() {
        // The sign applies to this one operand, so 2^-1^2 is (2^-1)^2 = 0.25.
        const QChar c = Mira();
        if (c == u'-' || c == u'+') {
            ++i_;
            Entra();
            const vb::Decimal v = Exponente();
            --nivel_;
            return c == u'-' ? -v : v;
        }
        return Primario();
    }

    vb::Decimal Primario() {
        const QChar c = Mira();
        if (c.isNull()) throw Rechazo{kFaltaNumero};
        if (c == u'(') {
            ++i_;
            Entra();
            const vb::Decimal v = Suma();
            --nivel_;
            // At the end of the text a missing closing parenthesis is forgiven: (2+3 gives 5. Any
            // other character in its place is refused.
            const QChar f = Mira();
            if (f == u')') ++i_;
            else if (!f.isNull()) throw Rechazo{MensajeCaracter(f)};
            return v;
        }
        if (c == u')' || c == u'*' || c == u'/' || c == u'\\' || c == u'%' || c == u'^' || c == u'+' || c == u'-')
            throw Rechazo{kFaltaNumero};
        if (!EsCaracterNumero(c)) throw Rechazo{MensajeCaracter(c)};
        return Numero();
    }

    vb::Decimal Numero() {
        const int inicio = i_;
        while (i_ < t_.size() && EsCaracterNumero(t_[i_])) ++i_;
        QString texto = t_.mid(inicio, i_ - inicio).trimmed();
        bool hayDigito = false;
        for (QChar c : texto) hayDigito |= c.isDigit();
        // A mark with no digit around it is not a number.
        if (!hayDigito) throw Rechazo{MensajeCaracter(texto.isEmpty() ? t_[inicio] : texto[0])};
        QString dec, decNo;
        texto = cFormulas::ConvDecimal(texto, dec, decNo);
        // Decimal reads the point, whatever the machine's mark. With the comma as mark, 1.234,5
        // leaves ConvDecimal as 1234,5 and becomes 1234.5 here.
        texto.replace(dec, QStringLiteral("."));
        // An exponent as doubles are written: 15E+10, 1,5E-05.
        if (i_ < t_.size() && (t_[i_] == u'E' || t_[i_] == u'e')) {
            int j = i_ + 1;
            if (j < t_.size() && (t_[j] == u'+' || t_[j] == u'-')) ++j;
            const int digitos = j;
            while (j < t_.size() && t_[j].isDigit()) ++j;
            // An E needs at least one digit after its optional sign; 2E+ is refused with the E
            // named in the message.
            if (j == digitos) throw Rechazo{MensajeCaracter(t_[i_])};
            texto += t_.mid(i_, j - i_);
            i_ = j;
        }
        try {
            return vb::Decimal::DesdeTextoPunto(texto);
        } catch (const vb::ErrorVB& e) {
            // Just the malformed number is reworded here; other errors go on to Calcular, which
            // words them as a division by zero or an excessive result.
            if (e.numero == vb::err::kTiposNoCoinciden) throw Rechazo{QStringLiteral("La expresión tiene un número no válido: ") + t_.mid(inicio, i_ - inicio).trimmed()};
            throw;
        }
    }

    const QString& t_;
    int i_ = 0;
    int nivel_ = 0;
};

bool TieneOperador(const QString& s) {
    for (QChar c : s)
        if (QStringLiteral("%^*/\\+-()").contains(c)) return true;
    return false;
}

}  // namespace

cFormulas::cFormulas() {
    // Each entry holds name, parameters and body. A body with @ is worked out by FunctionVal, the
    // others are expanded as formula text. A body ending in "..." takes as many arguments as the
    // call brings, joined by the operator before the dots.
    funciones_ = {
        {QStringLiteral("Sum"), QStringLiteral("Num1,Num2,..."), QStringLiteral("Num1+Num2+...")},
        {QStringLiteral("Subs"), QStringLiteral("Num1,Num2,..."), QStringLiteral("Num1-Num2-...")},
        {QStringLiteral("Mult"), QStringLiteral("Num1,Num2,..."), QStringLiteral("Num1*Num2*...")},
        {QStringLiteral("Max"), QStringLiteral("Num1,Num2"), QStringLiteral("@Max(Num1,Num2)")},
        {QStringLiteral("Min"), QStringLiteral("Num1,Num2"), QStringLiteral("@Min(Num1,Num2)")},
        {QStringLiteral("Rnd"), QString(), QStringLiteral("@Rnd")},
        {QStringLiteral("Bin"), QStringLiteral("Num,Precision"), QStringLiteral("@Bin(Num,Precision)")},
        {QStringLiteral("Dec2Bin"), QStringLiteral("Num"), QStringLiteral("Bin(Num)")},
        {QStringLiteral("Dec2Bin2"), QStringLiteral("Num,Precision"), QStringLiteral("Bin(Num,Precision)")},
        {QStringLiteral("LogX"), QStringLiteral("Num,Base"), QStringLiteral("Log(Num)/Log(Base)")},
    };
    variables_.append({QStringLiteral("Pi"), QStringLiteral("3.1415926535897932384626433832795")});
    funciones_.append({QStringLiteral("Grados2Radianes"), QStringLiteral("Num"), QStringLiteral("Num*(Pi/180)")});
    funciones_.append({QStringLiteral("Radianes2Grados"), QStringLiteral("Num"), QStringLiteral("Num*(180/Pi)")});
    for (const QString& f : kFuncionesVB) {
        const QString nombre = f.chopped(1);
        funciones_.append({nombre, QStringLiteral("Num"), QLatin1Char('@') + nombre + QStringLiteral("(Num)")});
    }
    funciones_.append({QStringLiteral("Sec"), QStringLiteral("Num"), QStringLiteral("1/Cos(Num)")});
    funciones_.append({QStringLiteral("CoSec"), QStringLiteral("Num"), QStringLiteral("1/Sin(Num)")});
    funciones_.append({QStringLiteral("CoTan"), QStringLiteral("Num"), QStringLiteral("1/Tan(Num)")});
    // Taken after the last built-in entry: NewFunction leaves the entries up to this count as they
    // are, so a built-in appended later could be redefined.
    cantidadPropias_ = int(funciones_.size());
}

QString cFormulas::TextoErrorFuncion() {
    return QStringLiteral("Error: hay que usarla con @ o alguna variable no está definida");
}

// ---- Arithmetic ------------------------------------------------------------------------

QString cFormulas::Calcular(const QString& sFormula) {
    error_.clear();
    QString s = sFormula.trimmed();
    // One of these operators means there is arithmetic left to do, so the text is no longer a
    // finished function result.
    for (QChar c : s)
        if (QStringLiteral("%^*/\\").contains(c)) resultadoFuncion_ = false;
    if (resultadoFuncion_) {
        // A built-in's result (hexadecimal, octal, binary digits) is not read as a number.
        if (s.startsWith(u'@')) s = s.mid(1).trimmed();
        // Takes off the parentheses that FunctionVal put around the value: (FF) becomes FF. The
        // reader would refuse the letters.
        while (s.startsWith(u'(')) {
            s = s.mid(1);
            if (s.endsWith(u')')) s.chop(1);
            s = s.trimmed();
        }
        return s;
    }
    // Empty text and quoted text come back as they are, without an error.
    if (s.isEmpty() || s.startsWith(u'"')) return s;
    try {
        Evaluador e(s);
        // Evaluated even when the text is a lone number, since this is what refuses letters and
        // malformed numbers.
        const vb::Decimal v = e.Todo();
        // A number alone keeps the form it was typed in.
        if (!TieneOperador(s)) return s;
        return v.Texto(vb::MarcaDecimal());
    } catch (const Rechazo& r) {
        error_ = r.mensaje;
    } catch (const vb::ErrorVB& e) {
        error_ = e.numero == vb::err::kDivisionPorCero ? kDivisionCero : kFueraDeRango;
    }
    // An empty result is also what an empty formula gives, so callers tell a refusal by Error().
    return QString();
}

// Rewrites a number with the machine's decimal mark and without grouping, and hands back both
// marks. Any machine mark other than the point is taken as the comma.
QString cFormulas::ConvDecimal(const QString& strNum, QString& sDecimal, QString& sDecimalNo) {
    sDecimal = vb::MarcaDecimal() == u'.' ? QStringLiteral(".") : QStringLiteral(",");
    sDecimalNo = sDecimal == u"." ? QStringLiteral(",") : QStringLiteral(".");
    QString n = strNum.trimmed();
    if (n.startsWith(sDecimalNo)) n = sDecimal + n.mid(1);
    const int veces = int(n.count(sDecimalNo));
    // The other mark, found once, groups thousands if the decimal mark is there too, else it is
    // the decimal mark itself. With the comma as mark, 1.234,5 becomes 1234,5 but 1.234 becomes
    // 1,234.
    if (veces == 1) {
        n.replace(sDecimalNo, n.contains(sDecimal) ? QString() : sDecimal);
    } else if (veces > 1) {
        if (n.contains(sDecimal)) {
            n.remove(sDecimalNo);
        } else {
            // Several of the other mark and no decimal one: the last is taken as decimal, so with
            // the comma as mark 1.234.567 becomes 1234,567.
            const int ultima = int(n.lastIndexOf(sDecimalNo));
            n = n.left(ultima).remove(sDecimalNo) + sDecimal + n.mid(ultima + 1);
        }
    }
    n.remove(u' ');
    return n;
}

// ---- Helpers of the language -------------------------------------------------------------

QString cFormulas::MTrim(const QString& sVar, const QString& NoEval) {
    QString r;
    bool dentro = false;
    const QChar marca = NoEval.isEmpty() ? QChar() : NoEval[0];
    for (QChar c : sVar) {
        if (!marca.isNull() && c == marca) {
            dentro = !dentro;
            r += c;
        } else if (dentro || (c != u' ' && c != u'\t' && c != QChar(0))) {
            r += c;
        }
    }
    if (dentro) r += marca;
    return r;
}

// Finds the leftmost of several symbols, whatever their order in the list. Positions count from 1
// and 0 means none, in which case sSimb is left untouched. In 2+Pi*3 with the list "* +" it gives
// 2 and "+".
int cFormulas::MultInStr(const QString& String1, const QString& String2, QString& sSimb, int Start) {
    if (String1.size() < Start || Start < 1) return 0;
    int mejor = 0;
    for (const QString& item : String2.split(u' ', Qt::SkipEmptyParts)) {
        const int p = int(String1.indexOf(item, Start - 1, Qt::CaseInsensitive)) + 1;
        if (p > 0 && (mejor == 0 || p < mejor)) {
            mejor = p;
            sSimb = item;
        }
    }
    return mejor;
}

int cFormulas::RInStr(const QString& texto, const QString& buscado) { return RInStr(int(texto.size()), texto, buscado); }

// The match must end at or before limite: in a+b+c, "+" is found at 4 with limit 4 and at 2 with
// limit 3. Positions count from 1, 0 for none.
int cFormulas::RInStr(int limite, const QString& texto, const QString& buscado) {
    if (buscado.isEmpty() || limite < buscado.size()) return 0;
    const int desde = qMin(limite, int(texto.size())) - int(buscado.size());
    return int(texto.lastIndexOf(buscado, desde, Qt::CaseInsensitive)) + 1;
}

// Counts the characters of Str2, so one written twice there counts twice even if Str1 holds it
// once.
bool cFormulas::MultipleStr2InStr1(const QString& Str1, const QString& Str2) {
    int n = 0;
    for (QChar c : Str2)
        if (Str1.contains(c)) ++n;
    return n >= 2;
}

bool cFormulas::IsFunVB(const QString& sName) {
    QString s = sName;
    const int a = int(s.indexOf(u'@'));
    if (a >= 0) s.remove(a, 1);
    for (const QString& f : kFuncionesVB)
        if (s.contains(f, Qt::CaseInsensitive)) return true;
    return false;
}

// Writes the highest digit first and drops bits that do not fit: 5 gives 00101 in five digits and
// 01 in two. More than 31 digits give an error text as the result, not an exception.
QString cFormulas::Dec2Bin(double numero, int nCifras) {
    if (nCifras <= 0) return QString();
    const long long n = vb::CLng(numero);
    QString r;
    for (int i = nCifras - 1; i >= 0; --i) {
        if (i > 30) return QStringLiteral("Error: %1, al convertir 2^%2").arg(vb::err::Descripcion(vb::err::kDesbordamiento)).arg(i);
        r += ((n >> i) & 1) ? u'1' : u'0';
    }
    return r;
}

// Reads from the right. Blanks take no place, and any character other than 1 counts as 0, so "1
// 01" gives 5.
long cFormulas::Bin2Dec(const QString& sDec) {
    long r = 0;
    int lugar = 0;
    for (int i = int(sDec.size()) - 1; i >= 0 && lugar < 63; --i) {
        if (sDec[i] == u' ') continue;
        if (sDec[i] == u'1') r += 1L << lugar;
        ++lugar;
    }
    return r;
}

// Gives the position counted from 1, with 0 for unknown, so callers subtract 1 before indexing.
// IsFunction follows the same rule.
int cFormulas::IsVariable(const QString& sName) const {
    const QString n = sName.trimmed();
    if (n.isEmpty()) return 0;
    for (int i = 0; i < variables_.size(); ++i)
        if (variables_[i].nombre.compare(n, Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

int cFormulas::IsFunction(const QString& sName) const {
    const QString n = sName.trimmed();
    if (n.isEmpty()) return 0;
    for (int i = 0; i < funciones_.size(); ++i)
        if (funciones_[i].nombre.compare(n, Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

bool cFormulas::IsFuncOrVar(const QString& sName) const {
    // Numbers are turned away first, so a variable whose name is a number is never expanded.
    if (vb::IsNumeric(sName)) return false;
    return IsFunction(sName) > 0 || IsVariable(sName) > 0;
}

QString cFormulas::VariableVal(const QString& sName) const {
    const int i = IsVariable(sName);
    return i > 0 ? variables_[i - 1].valor : QString();
}

QString cFormulas::FunctionParams(const QString& sName) const {
    const int i = IsFunction(sName);
    return i > 0 ? funciones_[i - 1].parametros : QString();
}

QString cFormulas::FunctionFormula(const QString& sName) const {
    const int i = IsFunction(sName);
    return i > 0 ? funciones_[i - 1].cuerpo : QString();
}

void cFormulas::NewFunction(const QString& sName, const QString& sParams, const QString& sFormula) {
    const int i = IsFunction(sName);
    if (i == 0) {
        funciones_.append({sName.trimmed(), sParams.trimmed(), sFormula.trimmed()});
    } else if (i > cantidadPropias_) {
        // Redefining a function added earlier replaces its parameters and body in place; for a
        // built-in name the call does nothing.
        funciones_[i - 1].parametros = sParams.trimmed();
        funciones_[i - 1].cuerpo = sFormula.trimmed();
    }
}

void cFormulas::NewVariable(const QString& sName, const QString& sValue) {
    const int i = IsVariable(sName);
    if (i == 0) variables_.append({sName.trimmed(), sValue.trimmed()});
    else variables_[i - 1].valor = sValue.trimmed();
}

void cFormulas::ShowFunctions(QStringList& aList) const {
    for (const Funcion& f : funciones_) aList << f.nombre + QStringLiteral(" = ") + f.cuerpo + QStringLiteral(" | ") + f.parametros;
}

void cFormulas::ShowVariables(QStringList& aList) const {
    for (const Variable& v : variables_) aList << v.nombre + QStringLiteral(" = ") + v.valor;
}

// Cuts the first term off texto and returns it, with the symbol that ended it in simbolo: 2+Pi*3
// gives 2 and "+" and leaves Pi*3. The term is empty when texto starts with a symbol, and simbolo
// is empty when no symbol ended the term.
QString cFormulas::SeparaTermino(QString& texto, QString& simbolo) const {
    if (texto.trimmed().isEmpty()) {
        texto.clear();
        simbolo.clear();
        return QString();
    }
    QString s;
    const int p = MultInStr(texto, kSimbolos, s);
    if (p == 0) {
        const QString t = texto;
        texto.clear();
        simbolo.clear();
        return t;
    }
    // A quoted piece is taken out before anything in front of it, so that symbols inside the
    // quotes do not split it. An unclosed one reaches to the end and gets its closing quote.
    const int q = int(texto.indexOf(u'"'));
    if (q >= 0) {
        int fin = int(texto.indexOf(u'"', q + 1));
        if (fin < 0) fin = int(texto.size()) - 1;
        const QString t = texto.mid(q, fin - q + 1);
        texto.remove(q, fin - q + 1);
        simbolo.clear();
        return t.endsWith(u'"') && t.size() > 1 ? t : t + u'"';
    }
    QString termino = texto.left(p - 1);
    texto = texto.mid(p - 1 + s.size());
    simbolo = s;
    // 15E+10: the exponent belongs to the number.
    if (termino.size() > 1 && termino.endsWith(u'E', Qt::CaseInsensitive)) {
        bool digitos = true;
        for (QChar c : termino.chopped(1)) digitos &= c.isDigit();
        if (digitos) {
            // Takes the sign and two digits of exponent back into the term: 15E+10*2 gives 15E+10
            // and leaves *2. Without this the sign would be passed on as an operator between two
            // terms.
            termino += simbolo + texto.left(2);
            texto = texto.mid(2);
            simbolo.clear();
        }
    }
    return termino;
}

// Returns the inside of the group that opens texto and leaves what follows it: (2*(3+1))+5 gives
// 2*(3+1) and leaves +5. No group, an empty one and an unclosed one all give an empty text.
QString cFormulas::ContenidoParentesis(QString& texto) {
    texto = texto.trimmed();
    if (!texto.startsWith(u'(')) return QString();
    texto = texto.mid(1);
    int nivel = 1;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'(') ++nivel;
        else if (texto[i] == u')' && --nivel == 0) {
            const QString dentro = texto.left(i);
            texto = texto.mid(i + 1);
            return dentro;
        }
    }
    return QString();
}

// ---- The language ------------------------------------------------------------------------

QString cFormulas::Formula(const QString& sExpresion) {
    const bool guardada = notacionCientifica_;
    errorFuncion_ = false;
    profundidad_ = 0;
    pasos_ = 0;
    const QString s = AsignarVariables(sExpresion, QStringLiteral("\""));
    // Digits of another base must not be rewritten as a double, which would cost 0101 its leading
    // zero. The setting is put back before the return.
    for (const char* base : {"Bin(", "Bin2Dec", "Dec2Bin", "Hex(", "Oct("})
        if (s.contains(QLatin1String(base), Qt::CaseInsensitive)) notacionCientifica_ = false;
    QString r = Calcular(ParseFormula(s));
    const QString errorCalculo = error_;
    if (errorFuncion_) {
        r = TextoErrorFuncion();
    } else if (notacionCientifica_ && !r.isEmpty()) {
        bool ok = false;
        const double d = vb::CDbl(r, &ok);
        if (ok) r = vb::CStr(d);
    }
    error_ = errorFuncion_ ? TextoErrorFuncion() : errorCalculo;
    notacionCientifica_ = guardada;
    // Otherwise a later direct call of Calcular could take its text for a finished function result
    // and not compute it.
    resultadoFuncion_ = false;
    return r;
}

// Stores each name=value part and returns what is left to calculate: x=5:x*2 stores 5 under x and
// returns x*2. Quoted pieces are lifted out first, so an = or : inside them is not taken as an
// assignment, and they come back in front of the rest.
QString cFormulas::AsignarVariables(const QString& v, const QString& NoEval) {
    QString s = MTrim(v, NoEval);
    QString guardado;
    if (!NoEval.isEmpty()) {
        for (int p = int(s.indexOf(NoEval)); p >= 0; p = int(s.indexOf(NoEval))) {
            int fin = int(s.indexOf(NoEval, p + NoEval.size()));
            fin = fin < 0 ? int(s.size()) : fin + int(NoEval.size());
            guardado += s.mid(p, fin - p);
            s.remove(p, fin - p);
        }
    }
    while (s.contains(u'=') && !errorFuncion_) {
        const int p = int(s.indexOf(u'='));
        QString nombre = s.left(p);
        const int dosPuntos = int(nombre.indexOf(u':'));
        if (dosPuntos >= 0) {
            guardado += nombre.left(dosPuntos);
            nombre = nombre.mid(dosPuntos + 1);
        }
        QString resto = s.mid(p + 1);
        const int q = int(resto.indexOf(u':'));
        const QString valor = q < 0 ? resto : resto.left(q);
        s = q < 0 ? QString() : resto.mid(q + 1);
        if (IsVariable(nombre) == 0) {
            // The value is stored as typed; it is worked out when a formula uses the name.
            NewVariable(nombre, valor);
        } else {
            // A value that starts with its own name is computed now from the old one: with x at 5,
            // x=x+1 stores 6. Stored as text, x would lead back to itself and end at the depth
            // limit.
            QString copia = valor, simbolo;
            const QString termino = SeparaTermino(copia, simbolo);
            if (termino.compare(nombre.trimmed(), Qt::CaseInsensitive) == 0)
                NewVariable(nombre, Calcular(ParseFormula(VariableVal(nombre) + simbolo + copia)));
            else
                NewVariable(nombre, valor);
        }
    }
    return guardado + s;
}

QString cFormulas::ParseFormula(const QString& sF) {
    // A function or variable that leads back to itself stops here.
    if (errorFuncion_ || profundidad_ >= kProfundidadMaxima || ++pasos_ > kPasosMaximos) {
        errorFuncion_ = true;
        return QString();
    }
    ++profundidad_;
    QString texto = sF, salida;
    while (!texto.isEmpty() && !errorFuncion_) {
        QString simbolo;
        QString termino = SeparaTermino(texto, simbolo);
        if (termino.isEmpty() || !IsFuncOrVar(termino)) {
            salida += termino + simbolo;
            continue;
        }
        if (IsVariable(termino) > 0) {
            const QString valor = VariableVal(termino);
            // Calculated before it is inserted, which keeps the variable one operand: with x as
            // 2+3, x*2 becomes 5*2 = 10 and not 2+3*2 = 8.
            if (!valor.isEmpty()) termino = Calcular(ParseFormula(valor));
        }
        if (IsFunction(termino) == 0) {
            salida += termino + simbolo;
            continue;
        }
        QString cuerpo = FunctionFormula(termino);
        const QString parametros = FunctionParams(termino);
        if (!parametros.isEmpty()) {
            if (simbolo == u"(") {
                // SeparaTermino has consumed the parenthesis as a symbol; ConvertirParametros
                // needs it back to find the group and cut it off texto.
                texto = QLatin1Char('(') + texto;
                simbolo.clear();
            }
            cuerpo = ConvertirParametros(cuerpo, parametros, texto);
        }
        const QString r = FunctionVal(cuerpo);
        // A body without @ may name other functions, as Sec does with Cos, so the text is expanded
        // again.
        if (!r.isEmpty()) cuerpo = ParseFormula(r);
        if (simbolo == u"\"") {
            salida += Calcular(cuerpo) + simbolo + texto;
            texto.clear();
            continue;
        }
        // A call is one operand: its value, then the rest of the formula.
        salida += Calcular(ParseFormula(cuerpo)) + simbolo;
    }
    --profundidad_;
    return salida;
}

// Puts the arguments of a call into the function's body. Each goes in parentheses because it may
// still be an expression: Mult(1+2,3) becomes (1+2)*(3) = 9.
QString cFormulas::ConvertirParametros(QString sFunFormula, QString sVar, QString& sF) {
    QString args = ContenidoParentesis(sF);
    if (args.isEmpty()) return QString();
    args = ParseFormula(args);
    if (sVar.contains(u',')) {
        if (sFunFormula.contains(QStringLiteral("..."))) {
            const int cantidad = int(args.count(u',')) + 1;
            const QString op = sFunFormula.mid(sFunFormula.size() - 4, 1);
            sFunFormula.chop(4);
            if (sVar.endsWith(QStringLiteral(",..."))) sVar.chop(4);
            for (int k = 0; sVar.split(u',').size() < cantidad; ++k) {
                // The X keeps the added names clear of Num1 and Num2, which are replaced first by
                // plain text search. Sum(1,2,3,4) gets NumX00 and NumX01 and becomes
                // (1)+(2)+(3)+(4) = 10.
                const QString nombre = QStringLiteral("NumX%1").arg(k, 2, 10, QLatin1Char('0'));
                sVar += QLatin1Char(',') + nombre;
                sFunFormula += op + nombre;
            }
        }
        const QStringList nombres = sVar.split(u',');
        // With several parameters the comma separates arguments even where it is the decimal mark,
        // so a fraction needs the point: Max(2.5,3). A missing argument goes in as ().
        const QStringList valores = args.split(u',');
        for (int i = 0; i < nombres.size(); ++i) {
            const QString valor = i < valores.size() ? valores[i].trimmed() : QString();
            sFunFormula.replace(nombres[i].trimmed(), QLatin1Char('(') + valor + QLatin1Char(')'), Qt::CaseInsensitive);
        }
        return sFunFormula;
    }
    // Where "," is the decimal mark the one argument is the whole group (Round(2,5)).
    QString arg = args;
    if (vb::MarcaDecimal() != u',') {
        arg = args.section(u',', 0, 0);
        // The cut at the comma may have split a group: (2,3) leaves (2, which is closed again.
        if (arg.startsWith(u'(') && !arg.endsWith(u')')) arg += u')';
    }
    const QString nombre = sVar.trimmed();
    // One pass replaces every occurrence; it repeats when the argument itself contains the
    // parameter's name, and the length limit ends that growth.
    while (sFunFormula.contains(nombre, Qt::CaseInsensitive) && sFunFormula.size() < 3072)
        sFunFormula.replace(nombre, QLatin1Char('(') + arg + QLatin1Char(')'), Qt::CaseInsensitive);
    return sFunFormula;
}

// Expects the name as the table spells it, with its parenthesis. An argument that cannot be read
// as a number throws Rechazo, which FunctionVal turns into the formula's error.
QString cFormulas::ValorFuncionVB(const QString& nombre, const QString& argumento) {
    const QString n = nombre.toLower();
    // Digits of another base are not arithmetic: only their parentheses go.
    const QString digitos = QString(argumento).remove(u'(').remove(u')').trimmed();
    if (n == u"bin2dec(") return QString::number(Bin2Dec(digitos));
    if (n == u"hex2dec(" || n == u"oct2dec(") {
        bool ok = false;
        const long long v = digitos.toLongLong(&ok, n == u"hex2dec(" ? 16 : 8);
        if (!ok) throw Rechazo{};
        return vb::CStr(double(v));
    }
    bool ok = false;
    const QString calculado = Calcular(argumento);
    const double x = vb::CDbl(calculado, &ok);
    if (!ok) throw Rechazo{};
    double r = 0;
    // Int goes down and Fix goes towards zero: -2.5 gives -3 and -2.
    if (n == u"int(") r = std::floor(x);
    else if (n == u"fix(") r = std::trunc(x);
    else if (n == u"abs(") r = std::fabs(x);
    else if (n == u"sgn(") return QString::number(x > 0 ? 1 : x < 0 ? -1 : 0);
    else if (n == u"sqr(") r = std::sqrt(x);
    else if (n == u"cos(") r = std::cos(x);
    else if (n == u"sin(") r = std::sin(x);
    else if (n == u"tan(") r = std::tan(x);
    else if (n == u"atn(") r = std::atan(x);
    else if (n == u"exp(") r = std::exp(x);
    else if (n == u"log(" || n == u"ln(") r = std::log(x);
    else if (n == u"log10(") r = std::log(x) / std::log(10.0);
    else if (n == u"round(") r = vb::Round(x, 0);
    else if (n == u"hex(" || n == u"dec2hex(" || n == u"oct(" || n == u"dec2oct(") {
        const double redondo = vb::Round(x, 0);
        // Checked before the narrowing to 32 bits, which could not hold a larger value. Negatives
        // come out in two's complement, so -1 in hexadecimal is FFFFFFFF.
        if (std::fabs(redondo) > 2147483647.0) throw Rechazo{};
        const auto v = quint32(qint32(redondo));
        return QString::number(v, n.contains(u"hex") ? 16 : 8).toUpper();
    }
    // Catches arguments outside a function's domain, such as Sqr(-1) or Log(0).
    if (!std::isfinite(r)) throw Rechazo{};
    return vb::CStr(r);
}

// Works out a body that carries @; any other is returned for ParseFormula to expand. The flag set
// here tells Calcular that the text is a finished value.
QString cFormulas::FunctionVal(const QString& sName) {
    resultadoFuncion_ = false;
    if (!sName.contains(u'@')) return sName.trimmed();
    QString s = sName;
    s.remove(s.indexOf(u'@'), 1);
    if (s.contains(QStringLiteral("Rnd"), Qt::CaseInsensitive))
        s.replace(QStringLiteral("Rnd"), QLatin1Char('(') + vb::CStrSng(float(QRandomGenerator::global()->generateDouble())) + QLatin1Char(')'),
                  Qt::CaseInsensitive);
    for (const QString& f : kFuncionesVB) {
        const int p = int(s.indexOf(f, 0, Qt::CaseInsensitive));
        if (p < 0) continue;
        // Steps back one character so that resto starts at the opening parenthesis.
        QString resto = s.mid(p + f.size() - 1);
        const QString arg = ContenidoParentesis(resto);
        try {
            const QString valor = ValorFuncionVB(f, arg);
            resultadoFuncion_ = true;
            return QLatin1Char('(') + valor + QLatin1Char(')') + resto;
        } catch (const Rechazo&) {
            errorFuncion_ = true;
            return TextoErrorFuncion();
        }
    }
    for (const char* f : {"Max(", "Min(", "Bin("}) {
        const int p = int(s.indexOf(QLatin1String(f), 0, Qt::CaseInsensitive));
        if (p < 0) continue;
        QString resto = s.mid(p + 3);
        const QString grupo = ContenidoParentesis(resto);
        const int coma = int(grupo.indexOf(u','));
        // A single argument has nothing to be compared with and is returned as it is.
        if (coma < 0) return grupo;
        const auto lado = [this](const QString& t) {
            if (QString(t).remove(u'(').remove(u')').trimmed().isEmpty()) return QString();
            return Calcular(ParseFormula(t));
        };
        const QString a = lado(grupo.left(coma)), b = lado(grupo.mid(coma + 1));
        bool okA = false, okB = false;
        // Without a second argument Bin writes 16 digits, so 5 gives 0000000000000101.
        const double x = vb::CDbl(a, &okA), y = b.isEmpty() ? 16 : vb::CDbl(b, &okB);
        if (!okA || (!b.isEmpty() && !okB)) {
            errorFuncion_ = true;
            return TextoErrorFuncion();
        }
        if (f[0] == 'M' && f[1] == 'a') return x > y ? a : b;
        if (f[0] == 'M') return x < y ? a : b;
        // Set after both arguments are worked out, since their own evaluation can reset it. It
        // keeps the binary digits from being read as a decimal number.
        resultadoFuncion_ = true;
        return Dec2Bin(x, int(y));
    }
    return s;
}

// Computes a cell's text in place: 2*3 becomes 6. On a refusal the operator sees the reason, the
// text stays as typed and the result is false. It goes straight to Calcular, so names of variables
// and functions are not expanded here.
bool CalculaCelda(cFormulas& formulas, QString& texto) {
    const QString r = formulas.Calcular(texto);
    if (!formulas.Error().isEmpty()) {
        dlg::MsgBox(formulas.Error(), dlg::vbExclamation, QStringLiteral("Aviso al Operador"));
        return false;
    }
    texto = r;
    return true;
}
