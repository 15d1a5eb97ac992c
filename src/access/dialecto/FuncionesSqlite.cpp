/*
 * Gives an SQLite connection two collations and a set of SQL functions that follow SQL Server's
 * rules. RegistraFuncionesSqlite, at the end, hands SQLite the pointers; the rest has internal
 * linkage and runs when a statement calls it. A function usually answers NULL to a NULL argument,
 * turns its arguments into QString, numbers or QDateTime, and replies through DevuelveTexto,
 * DevuelveError or a sqlite3_result call. Dates travel as ISO text, read by LeeFecha and written
 * by TextoFecha, while collations, LIKE and LEN leave trailing blanks out. The one thing kept from
 * row to row that depends on the arguments is the compiled LIKE pattern, which SQLite holds as
 * auxiliary data.
 */
#include "access/dialecto/FuncionesSqlite.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <cstring>
#include <memory>
#include <limits>

#include "access/dialecto/FechaSql.h"


namespace {

// SQLITE_DETERMINISTIC promises the same answer for the same arguments, so SQLite may compute a
// call once and reuse it. A function that reads the clock must not carry it, which is why GETDATE
// is registered with SQLITE_UTF8 alone.
constexpr int kDeterminista = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
const QString kFormatoFecha = QStringLiteral("yyyy-MM-dd HH:mm:ss");

bool EsNulo(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

QString Texto(sqlite3_value* v) {
    // The text is asked for before the byte count: sqlite3_value_text may convert the value to
    // UTF-8, and sqlite3_value_bytes then measures that form. A number arrives here as its decimal
    // text, and NULL as a null pointer.
    const auto* datos = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return datos ? QString::fromUtf8(datos, sqlite3_value_bytes(v)) : QString();
}

void DevuelveTexto(sqlite3_context* ctx, const QString& texto) {
    const QByteArray utf8 = texto.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, needed because `utf8` is destroyed when
    // this function returns.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void DevuelveError(sqlite3_context* ctx, const char* mensaje) { sqlite3_result_error(ctx, mensaje, -1); }


// A date as the database keeps it ('yyyy-mm-dd[ hh:mm[:ss[.fff]]]') or as the program writes it.
bool LeeFecha(const QString& texto, QDateTime* fecha) {
    // Month, day and hour may have one digit, the seconds and their fraction may be missing, and
    // fraction digits after the third are matched but dropped. Static, so the expression is built
    // once.
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3})\d*)?)?)?\s*$)"));
    const QRegularExpressionMatch m = iso.match(texto);
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        QTime h(0, 0);
        // Group 4 is the hour. Without it the time stays at midnight; with it, groups that did not
        // match read as 0, so "10:30" becomes 10:30:00.000.
        if (m.capturedLength(4) > 0) {
            // The digits are a fraction, not a count, so they are padded on the right: ".5" is 500
            // ms and ".05" is 50 ms.
            QString ms = m.captured(7);
            while (!ms.isEmpty() && ms.size() < 3) ms += u'0';
            h = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms.toInt());
        }
        // A text of this shape with impossible figures, such as 2023-02-30, fails here without
        // trying the other reader, and `*fecha` is left as it was.
        if (!d.isValid() || !h.isValid()) return false;
        *fecha = QDateTime(d, h);
        return true;
    }
    return LeeFechaSql(texto, fecha, nullptr);
}

bool FechaArgumento(sqlite3_value* v, QDateTime* fecha) { return LeeFecha(Texto(v), fecha); }

// Milliseconds are written only when there are any, so a whole second has a single text form and
// equal dates compare equal as text.
QString TextoFecha(const QDateTime& f) {
    if (f.time().msec() != 0) return f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return f.toString(kFormatoFecha);
}

// ---- collations ---------------------------------------------------------------------------

qsizetype LargoSinBlancos(const unsigned char* p, qsizetype n) {
    while (n > 0 && p[n - 1] == ' ') --n;
    return n;
}

// Counts UTF-16 units, where LargoSinBlancos counts bytes. Both find the same blanks, since in
// UTF-8 the byte 0x20 never forms part of a longer character.
qsizetype LargoSinBlancosTexto(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return n;
}

QString SinBlancosAlFinal(const QString& s) { return s.left(LargoSinBlancosTexto(s)); }

int Signo(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

// Form D splits an accented letter into its base and its marks ("é" is e plus U+0301), and the
// marks are then left out; "ñ" becomes "n" the same way. A text made only of such marks comes back
// empty.
QString SinAcentos(const QString& s) {
    const QString descompuesto = s.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(descompuesto.size());
    for (QChar c : descompuesto)
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r;
}

// Byte by byte while both are ASCII: the first difference there, case ignored, decides as the
// full comparison would (-1 or 1). Otherwise 0, with `i` where both still agree.
int PrefijoAscii(const unsigned char* a, qsizetype la, const unsigned char* b, qsizetype lb, qsizetype& i) {
    const qsizetype n = std::min(la, lb);
    for (i = 0; i < n; ++i) {
        int ca = a[i], cb = b[i];
        // All the bytes before this one were ASCII on both sides, so `i` is the start of a
        // character in both texts and the rests can be decoded from it.
        if ((ca | cb) & 0x80) break;
        // Folding goes to lower case, as Qt's does, because the direction affects the order: "_"
        // (95) sorts before "B" folded to "b" (98), but would sort after an upper-case "B" (66).
        // Both paths must agree or the collation would contradict itself.
        if (ca >= 'A' && ca <= 'Z') ca += 32;
        if (cb >= 'A' && cb <= 'Z') cb += 32;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

bool TodoAscii(const unsigned char* p, qsizetype n) {
    for (qsizetype k = 0; k < n; ++k)
        if (p[k] & 0x80) return false;
    return true;
}

QString Resto(const unsigned char* p, qsizetype desde, qsizetype largo) {
    return QString::fromUtf8(reinterpret_cast<const char*>(p + desde), largo - desde);
}

// Both operands of a collation without their trailing blanks, and how far they agree as ASCII.
struct Operandos {
    // The order of the members matters, since they are initialised as declared: the lengths need
    // the pointers, and `decide` needs everything above it and writes `i` by reference. If `i`
    // came after `decide`, its initialiser would reset the position to 0. The pointers borrow
    // SQLite's buffers, good only during the call.
    const unsigned char* a;
    const unsigned char* b;
    qsizetype la, lb, i = 0;
    int decide;  // -1 or 1 when the ASCII prefix already decides, else 0
    Operandos(int n1, const void* p1, int n2, const void* p2)
        : a(static_cast<const unsigned char*>(p1)), b(static_cast<const unsigned char*>(p2)), la(LargoSinBlancos(a, n1)),
          lb(LargoSinBlancos(b, n2)), decide(PrefijoAscii(a, la, b, lb, i)) {}
    // True when the shorter text ran out without a difference, false when a non-ASCII byte stopped
    // the prefix.
    bool PrefijoEntero() const { return i == std::min(la, lb); }
    QString RestoA() const { return Resto(a, i, la); }
    QString RestoB() const { return Resto(b, i, lb); }
};

// Case is ignored and accents count. Plain ASCII operands are settled without building a QString;
// only from the first non-ASCII character on are the rests decoded. "Casa  " and "CASA" are equal,
// since both have length 4 once the blanks are gone.
int ComparaCiAs(void*, int n1, const void* p1, int n2, const void* p2) {
    const Operandos o(n1, p1, n2, p2);
    if (o.decide) return o.decide;
    if (o.PrefijoEntero()) return o.la == o.lb ? 0 : (o.la < o.lb ? -1 : 1);
    return Signo(QString::compare(o.RestoA(), o.RestoB(), Qt::CaseInsensitive));
}

// The same ASCII prefix, then the rests without their accents: an accent on the rest never
// combines with the prefix, so this is the whole strings' comparison. A rest may be only
// combining marks, which is why a longer string is not taken as greater unless its rest is ASCII.
int ComparaCiAi(void*, int n1, const void* p1, int n2, const void* p2) {
    const Operandos o(n1, p1, n2, p2);
    if (o.decide) return o.decide;
    if (o.PrefijoEntero()) {
        if (o.la == o.lb) return 0;
        // "ana" against "anab" leaves the ASCII rest "b", so the longer one is greater. "e"
        // against "e" plus U+0301 leaves only a mark, goes on to the comparison below and comes
        // out equal.
        if (o.la < o.lb ? TodoAscii(o.b + o.i, o.lb - o.i) : TodoAscii(o.a + o.i, o.la - o.i)) return o.la < o.lb ? -1 : 1;
    }
    return Signo(QString::compare(SinAcentos(o.RestoA()), SinAcentos(o.RestoB()), Qt::CaseInsensitive));
}

// ---- LIKE ----------------------------------------------------------------------------------

struct ElementoPatron {
    enum Tipo { Cualquiera, Uno, Clase, Literal } tipo = Literal;
    QChar caracter;   // a literal, already folded
    // A class: single characters folded, ranges by their base letters.
    struct Rango {
        QChar desde, hasta;
        // True: one character in `desde`, folded with its accent kept, tested by equality. False:
        // a range whose two ends have been through Base.
        bool unico;
    };
    QList<Rango> rangos;
    bool negada = false;
};

// Plegada drops only the case, so "É" gives "é", while Base drops the accent too and gives "e".
// Pattern and value must go through the same one to be comparable.
QChar Plegada(QChar c) { return c.toCaseFolded(); }
QChar Base(QChar c) {
    const QString s = SinAcentos(QString(c));
    // A combining mark on its own decomposes to nothing, so the character itself stands in for its
    // base.
    return s.isEmpty() ? c : Plegada(s[0]);
}

bool CoincideElemento(const ElementoPatron& e, QChar c) {
    switch (e.tipo) {
    case ElementoPatron::Uno: return true;
    case ElementoPatron::Literal: return e.caracter == Plegada(c);
    case ElementoPatron::Clase: {
        bool dentro = false;
        for (const auto& r : e.rangos) {
            // Single characters respect accents and ranges do not: [c] does not match "ç", whereas
            // [a-d] does, because its base "c" lies between the ends.
            if (r.unico) dentro = r.desde == Plegada(c);
            else dentro = r.desde <= Base(c) && Base(c) <= r.hasta;   // ranges follow the collation's order
            if (dentro) break;
        }
        // Inverts the answer for a negated class: a character found in [^abc] is no match, and one
        // not found is.
        return dentro != e.negada;
    }
    // Cualquiera ends here; it can take any number of characters, so Coincide deals with it
    // itself.
    default: return false;
    }
}

// Turns the pattern into one element per position, already folded, so matching never looks at the
// syntax again. With "!" as escape, "10!%%" gives the literals "1", "0" and "%", then one
// Cualquiera.
QList<ElementoPatron> CompilaPatron(const QString& patron, bool hayEscape, QChar escape) {
    QList<ElementoPatron> elementos;
    for (qsizetype i = 0; i < patron.size(); ++i) {
        const QChar c = patron[i];
        ElementoPatron e;
        // Tested first so that an escaped wildcard becomes a literal. An escape that ends the
        // pattern has nothing to protect and is read by the cases below.
        if (hayEscape && c == escape && i + 1 < patron.size()) {
            e.caracter = Plegada(patron[++i]);
        } else if (c == u'%') {
            e.tipo = ElementoPatron::Cualquiera;
            // Runs of "%" are reduced to one, as a second adds nothing; the `continue` skips the
            // append at the end of the loop. It also lets "abc%%" count as a plain prefix later.
            if (!elementos.isEmpty() && elementos.last().tipo == ElementoPatron::Cualquiera) continue;
        } else if (c == u'_') {
            e.tipo = ElementoPatron::Uno;
        } else if (c == u'[' && patron.indexOf(u']', i + 2) > i) {
            // The search starts two places on, so a "]" straight after the "[" is a member: "[]a]"
            // holds "]" and "a". A "[" that is never closed does not enter this branch and stays a
            // literal.
            const qsizetype cierre = patron.indexOf(u']', i + 2);
            qsizetype j = i + 1;
            e.tipo = ElementoPatron::Clase;
            if (patron[j] == u'^') { e.negada = true; ++j; }
            while (j < cierre) {
                // A range needs a character on both sides of the dash before the closing bracket.
                // In "[a-]" there is none after it, so "a" and "-" are two single characters.
                if (j + 2 < cierre && patron[j + 1] == u'-') {
                    e.rangos.append({Base(patron[j]), Base(patron[j + 2]), false});
                    j += 3;
                } else {
                    e.rangos.append({Plegada(patron[j]), Plegada(patron[j]), true});
                    ++j;
                }
            }
            // Left on the "]", which the loop's own ++i then passes.
            i = cierre;
        } else {
            e.caracter = Plegada(c);
        }
        elementos.append(e);
    }
    return elementos;
}

// Matches without recursion, remembering only the last "%" (`estrella`) and where the text after
// it is being tried (`desde`). For "%ab" against "aab", the first try takes "a" and fails on the
// second "a"; `desde` moves to 1 and "ab" then matches to the end. Earlier "%" need no retry,
// because the last one can absorb whatever they would.
bool Coincide(const QList<ElementoPatron>& p, QStringView v) {
    qsizetype pi = 0, vi = 0, estrella = -1, desde = 0;
    while (vi < v.size()) {
        if (pi < p.size() && p[pi].tipo != ElementoPatron::Cualquiera && CoincideElemento(p[pi], v[vi])) {
            ++pi;
            ++vi;
        } else if (pi < p.size() && p[pi].tipo == ElementoPatron::Cualquiera) {
            estrella = pi++;
            desde = vi;
        } else if (estrella >= 0) {
            pi = estrella + 1;
            vi = ++desde;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi].tipo == ElementoPatron::Cualquiera) ++pi;
    // The value is used up here, so only "%" may remain in the pattern, each matching nothing; any
    // other element left over means no match.
    return pi == p.size();
}

// A pattern compiled once for all the rows of a statement (kept by the engine with the
// pattern argument). Patterns of plain ASCII letters, whole or followed by one "%", compare
// ASCII values byte by byte; anything else goes through the general matcher.
struct PatronLike {
    QByteArray fuente;   // the pattern and escape as given, to check the kept one still applies
    QByteArray escape;
    QList<ElementoPatron> elementos;
    // Exacto is a pattern such as "abc", Prefijo one such as "abc%". Both require every literal to
    // be ASCII; everything else stays General.
    enum Forma { General, Exacto, Prefijo } forma = General;
    QByteArray literal;   // Exacto, Prefijo: the letters, folded to lower case
};

bool MismosBytes(const QByteArray& guardado, sqlite3_value* v) {
    const auto* datos = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const int n = sqlite3_value_bytes(v);
    // With zero bytes the pointer may be null, so the length is settled before memcmp is reached.
    return n == guardado.size() && (n == 0 || std::memcmp(datos, guardado.constData(), size_t(n)) == 0);
}

// Makes a copy of its own, because the pattern outlives the call and SQLite's buffer does not.
QByteArray Bytes(sqlite3_value* v) {
    const auto* datos = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return datos ? QByteArray(datos, sqlite3_value_bytes(v)) : QByteArray();
}

// With `hayEscape`, `escape` must decode to exactly one character, since e[0] is read unchecked;
// Like verifies that beforehand.
std::unique_ptr<PatronLike> NuevoPatron(QByteArray fuente, QByteArray escape, bool hayEscape) {
    auto p = std::make_unique<PatronLike>();
    const QString e = QString::fromUtf8(escape);
    // Compiled before `fuente` is moved into the pattern, as the moved-from array can no longer be
    // read.
    p->elementos = CompilaPatron(SinBlancosAlFinal(QString::fromUtf8(fuente)), hayEscape, hayEscape ? e[0] : QChar());
    p->fuente = std::move(fuente);
    p->escape = std::move(escape);
    // Counts the leading ASCII literals; what remains decides the form. "abc%" has 4 elements, 3
    // of them literals, and the one left is Cualquiera: Prefijo. "a_%" leaves 2 and is General. An
    // empty pattern leaves 0 and is Exacto with no letters, matching only values that are empty or
    // all blanks.
    qsizetype literales = 0;
    while (literales < p->elementos.size() && p->elementos[literales].tipo == ElementoPatron::Literal &&
           p->elementos[literales].caracter.unicode() < 0x80)
        ++literales;
    const qsizetype resto = p->elementos.size() - literales;
    if (resto == 0) p->forma = PatronLike::Exacto;
    else if (resto == 1 && p->elementos.last().tipo == ElementoPatron::Cualquiera) p->forma = PatronLike::Prefijo;
    if (p->forma != PatronLike::General)
        for (qsizetype i = 0; i < literales; ++i) p->literal += char(p->elementos[i].caracter.unicode());
    return p;
}

// -1: the value is not plain ASCII (the general matcher decides).
int CoincideAscii(const PatronLike& p, const unsigned char* v, qsizetype n) {
    n = LargoSinBlancos(v, n);
    for (qsizetype i = 0; i < n; ++i)
        if (v[i] >= 0x80) return -1;
    const qsizetype largo = p.literal.size();
    // Lengths are compared after trimming: "abc  " counts as 3 and can equal an exact "abc", while
    // a prefix only needs the value to be at least as long. It also keeps the loop below within
    // the value.
    if (p.forma == PatronLike::Exacto ? n != largo : n < largo) return 0;
    for (qsizetype i = 0; i < largo; ++i) {
        unsigned char c = v[i];
        if (c >= 'A' && c <= 'Z') c += 32;
        if (c != static_cast<unsigned char>(p.literal[i])) return 0;
    }
    return 1;
}

// SQLite turns "x LIKE y ESCAPE z" into like(y, x, z), so argv[0] is the pattern, argv[1] the
// value and argv[2] the escape.
void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (EsNulo(argv[i])) return sqlite3_result_null(ctx);
    // SQLite may discard the kept pattern whenever it likes, so null is a normal answer. One made
    // from other bytes is ignored, not deleted, because SQLite still owns it.
    auto* patron = static_cast<PatronLike*>(sqlite3_get_auxdata(ctx, 0));
    if (patron && (!MismosBytes(patron->fuente, argv[0]) || (argc == 3 && !MismosBytes(patron->escape, argv[2]))))
        patron = nullptr;
    std::unique_ptr<PatronLike> nuevo;
    if (!patron) {
        QByteArray escape;
        if (argc == 3) {
            escape = Bytes(argv[2]);
            // The size is in UTF-16 units: an empty escape is rejected, and so is a character
            // outside the basic plane, which takes two.
            if (QString::fromUtf8(escape).size() != 1)
                return DevuelveError(ctx, "ESCAPE expression must be a single character");
        }
        nuevo = NuevoPatron(Bytes(argv[0]), std::move(escape), argc == 3);
        patron = nuevo.get();
    }
    const auto* valor = sqlite3_value_text(argv[1]);
    const int bytes = sqlite3_value_bytes(argv[1]);
    // -1 means undecided, either because the pattern is General or because the value is not ASCII,
    // and leads to the general matcher below.
    int r = patron->forma == PatronLike::General ? -1 : CoincideAscii(*patron, valor, bytes);
    if (r < 0) {
        const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(valor), bytes);
        r = Coincide(patron->elementos, QStringView(texto).left(LargoSinBlancosTexto(texto))) ? 1 : 0;
    }
    sqlite3_result_int(ctx, r);
    // This has to come last. Ownership passes to SQLite, which may run the deleter at once, so
    // `patron` must not be used afterwards. Until then `nuevo` frees the pattern on every way out.
    if (nuevo) sqlite3_set_auxdata(ctx, 0, nuevo.release(), [](void* p) { delete static_cast<PatronLike*>(p); });
}

// ---- text functions ---------------------------------------------------------------------------

#define NULO_SI_NULO(n)                                                  \
    for (int i_ = 0; i_ < (n); ++i_)                                     \
        if (EsNulo(argv[i_])) return sqlite3_result_null(ctx);

void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The macro relies on the names `ctx` and `argv` and returns from the function that uses it,
    // so it goes before any argument is read.
    NULO_SI_NULO(1);
    sqlite3_result_int64(ctx, LargoSinBlancosTexto(Texto(argv[0])));
}

void DataLength(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(1);
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
        // An integer is measured by its value: 5 gives 4 bytes, and 3000000000, beyond an int,
        // gives 8.
        sqlite3_result_int(ctx, (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) ? 4 : 8);
        return;
    }
    case SQLITE_FLOAT: sqlite3_result_int(ctx, 8); return;
    case SQLITE_BLOB: sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0])); return;
    default: sqlite3_result_int64(ctx, Texto(argv[0]).size());   // one byte a character, as varchar
    }
}

void CharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULO_SI_NULO(argc);
    const QString buscado = Texto(argv[0]);
    const QString texto = Texto(argv[1]);
    qsizetype inicio = argc == 3 ? sqlite3_value_int64(argv[2]) : 1;
    if (inicio < 1) inicio = 1;
    if (buscado.isEmpty() || inicio > texto.size()) return sqlite3_result_int(ctx, 0);
    // Positions count from 1 in SQL and from 0 in Qt, and the +1 also turns "not found" (-1) into
    // 0. For "a" in "banana" from position 3, the search starts at index 2, finds index 3 and
    // returns 4.
    sqlite3_result_int64(ctx, texto.indexOf(buscado, inicio - 1, Qt::CaseInsensitive) + 1);
}

// The range is worked out before it is cut to the text, so positions below 1 use up length.
// SUBSTRING('abcdef', 0, 3) covers positions 0 to 2: `desde` is 1, `hasta` is 3 and the result is
// "ab".
void Substring(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(3);
    const QString s = Texto(argv[0]);
    const sqlite3_int64 inicio = sqlite3_value_int64(argv[1]);
    const sqlite3_int64 largo = sqlite3_value_int64(argv[2]);
    if (largo < 0) return DevuelveError(ctx, "Invalid length parameter passed to the substring function.");
    const sqlite3_int64 desde = std::max<sqlite3_int64>(inicio, 1);
    sqlite3_int64 fin = 0;
    // The length is not negative here, so the sum can only overflow upwards; the largest value
    // then means "to the end".
    if (__builtin_add_overflow(inicio, largo, &fin)) fin = std::numeric_limits<sqlite3_int64>::max();
    const sqlite3_int64 hasta = std::min<sqlite3_int64>(fin, s.size() + 1);   // exclusive
    DevuelveTexto(ctx, hasta > desde ? s.mid(desde - 1, hasta - desde) : QString());
}

void Izquierda(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(2);
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) return DevuelveError(ctx, "Invalid length parameter passed to the left function.");
    DevuelveTexto(ctx, Texto(argv[0]).left(n));
}

void Derecha(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(2);
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    if (n < 0) return DevuelveError(ctx, "Invalid length parameter passed to the right function.");
    DevuelveTexto(ctx, Texto(argv[0]).right(n));
}

// The most characters REPLICATE and SPACE will build, 1,048,576; beyond it they return NULL
// without allocating anything.
constexpr sqlite3_int64 kLargoMaximo = 1 << 20;
// SQL Server's texts of its overflow errors; the error table gives them their numbers.
constexpr const char* kDesbordeEntero = "Arithmetic overflow error converting expression to data type int.";
constexpr const char* kDesbordeFecha = "Adding a value to a 'datetime' column caused an overflow.";

void Replicate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(2);
    const QString s = Texto(argv[0]);
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    sqlite3_int64 total = 0;
    // The product is checked for overflow before it is compared, so a huge count cannot wrap round
    // to a small total. 'ab' repeated 600000 times would be 1,200,000 characters and gives NULL.
    if (n < 0 || __builtin_mul_overflow(n, sqlite3_int64(s.size()), &total) || total > kLargoMaximo)
        return sqlite3_result_null(ctx);
    DevuelveTexto(ctx, s.repeated(n));
}

void Space(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(1);
    const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
    if (n < 0 || n > kLargoMaximo) return sqlite3_result_null(ctx);
    DevuelveTexto(ctx, QString(n, u' '));
}

// The length covers sign, point and decimals. STR(123.456, 6, 3) first gives "123.456", 7
// characters, then with 2 decimals "123.46", which fits. STR(12345, 3) does not fit even without
// decimals and gives "***".
void Str(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    NULO_SI_NULO(argc);
    const double x = sqlite3_value_double(argv[0]);
    const int largo = argc >= 2 ? sqlite3_value_int(argv[1]) : 10;
    int decimales = argc >= 3 ? std::clamp(sqlite3_value_int(argv[2]), 0, 16) : 0;
    if (largo < 1 || largo > 8000) return sqlite3_result_null(ctx);
    // Decimals give way first; a number whose whole part does not fit shows asterisks.
    for (; decimales >= 0; --decimales) {
        const double escala = std::pow(10.0, decimales);
        const double redondeado = std::round(x * escala) / escala;   // half away from zero
        const QString t = QString::number(redondeado, 'f', decimales);
        if (t.size() <= largo) return DevuelveTexto(ctx, t.rightJustified(largo, u' '));
    }
    DevuelveTexto(ctx, QString(largo, u'*'));
}

void Upper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(1);
    DevuelveTexto(ctx, Texto(argv[0]).toUpper());
}

void Lower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(1);
    DevuelveTexto(ctx, Texto(argv[0]).toLower());
}

void Replace(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(3);
    QString s = Texto(argv[0]);
    const QString viejo = Texto(argv[1]);
    // An empty search text is skipped because QString::replace would find it between every two
    // characters.
    if (!viejo.isEmpty()) s.replace(viejo, Texto(argv[2]), Qt::CaseInsensitive);
    DevuelveTexto(ctx, s);
}

void Ascii(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(1);
    const QString s = Texto(argv[0]);
    if (s.isEmpty()) return sqlite3_result_null(ctx);
    // The code of the first UTF-16 unit, so it goes beyond 127 for other letters: "é" gives 233.
    sqlite3_result_int(ctx, s[0].unicode());
}

void Redondeo(sqlite3_context* ctx, sqlite3_value* v, double (*funcion)(double)) {
    // Integers are returned untouched, since going through a double would alter those beyond 2^53.
    // sqlite3_value_numeric_type also recognises numbers held as text.
    if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER) return sqlite3_result_int64(ctx, sqlite3_value_int64(v));
    sqlite3_result_double(ctx, funcion(sqlite3_value_double(v)));
}

void Ceiling(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(1);
    // The lambda picks the double overload of std::ceil and, having no captures, converts to the
    // plain function pointer Redondeo takes.
    Redondeo(ctx, argv[0], [](double x) { return std::ceil(x); });
}

void Floor(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(1);
    Redondeo(ctx, argv[0], [](double x) { return std::floor(x); });
}

// ROUND(x, n, f): f other than 0 cuts instead of rounding.
void Round3(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(3);
    const double x = sqlite3_value_double(argv[0]);
    // A negative `n` rounds to the left of the point: with -2 the scale is 0.01, so 1234 becomes
    // 12.34, then 12, then 1200.
    const int n = std::clamp(sqlite3_value_int(argv[1]), -15, 15);
    const double escala = std::pow(10.0, n);
    const double r = sqlite3_value_int(argv[2]) != 0 ? std::trunc(x * escala) / escala
                                                     : std::round(x * escala) / escala;
    sqlite3_result_double(ctx, r);
}

// ---- dates ------------------------------------------------------------------------------------

QString ParteCanonica(const QString& parte) {
    // Short forms are easily confused: "m" and "mm" are months, "n" and "mi" minutes, "y" the day
    // of the year. An unknown name gives an empty string, which callers report as an error.
    static const QHash<QString, QString> partes = {
        {"year", "year"}, {"yy", "year"}, {"yyyy", "year"},
        {"quarter", "quarter"}, {"qq", "quarter"}, {"q", "quarter"},
        {"month", "month"}, {"mm", "month"}, {"m", "month"},
        {"dayofyear", "dayofyear"}, {"dy", "dayofyear"}, {"y", "dayofyear"},
        {"day", "day"}, {"dd", "day"}, {"d", "day"},
        {"week", "week"}, {"wk", "week"}, {"ww", "week"},
        {"weekday", "weekday"}, {"dw", "weekday"},
        {"hour", "hour"}, {"hh", "hour"},
        {"minute", "minute"}, {"mi", "minute"}, {"n", "minute"},
        {"second", "second"}, {"ss", "second"}, {"s", "second"},
        {"millisecond", "millisecond"}, {"ms", "millisecond"}};
    return partes.value(parte.trimmed().toLower());
}

void DateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(3);
    const QString parte = ParteCanonica(Texto(argv[0]));
    const sqlite3_int64 n = sqlite3_value_int64(argv[1]);
    QDateTime f;
    if (!FechaArgumento(argv[2], &f)) return DevuelveError(ctx, "Conversion failed when converting date and/or time from character string.");
    // The number is an int there; the products below are taken in 64 bits, checked.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return DevuelveError(ctx, kDesbordeEntero);
    // Returns false on overflow, which makes the condition using it fail and lets the chain go on
    // to the error branches at its end.
    auto por = [&](sqlite3_int64 factor, sqlite3_int64* r) { return !__builtin_mul_overflow(n, factor, r); };
    sqlite3_int64 v = 0;
    // The quarter needs two branches because its months must fit an int: 1,000,000,000 quarters
    // are 3,000,000,000 months, so the second one reports the overflow. For years and months Qt
    // keeps the day within the month reached, so 31 January plus one month is the last day of
    // February.
    if (parte == u"year") f = f.addYears(int(n));
    else if (parte == u"quarter" && por(3, &v) && v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) f = f.addMonths(int(v));
    else if (parte == u"quarter") return DevuelveError(ctx, kDesbordeFecha);
    else if (parte == u"month") f = f.addMonths(int(n));
    else if (parte == u"day" || parte == u"dayofyear" || parte == u"weekday") f = f.addDays(n);
    else if (parte == u"week" && por(7, &v)) f = f.addDays(v);
    else if (parte == u"hour" && por(3600, &v)) f = f.addSecs(v);
    else if (parte == u"minute" && por(60, &v)) f = f.addSecs(v);
    else if (parte == u"second") f = f.addSecs(n);
    else if (parte == u"millisecond") f = f.addMSecs(n);
    else if (ParteCanonica(Texto(argv[0])).isEmpty()) return DevuelveError(ctx, "DATEADD: unknown datepart");
    else return DevuelveError(ctx, kDesbordeFecha);
    // The datetime range: a result outside it is SQL Server's overflow, never a wrapped date.
    if (!f.isValid() || f.date().year() < 1753 || f.date().year() > 9999) return DevuelveError(ctx, kDesbordeFecha);
    DevuelveTexto(ctx, TextoFecha(f));
}

// Weeks start on Sunday, as under SQL Server's default DATEFIRST 7.
qint64 SemanaAbsoluta(const QDate& d) {
    // Saturday, Julian day 5, gives 6 / 7 = 0 and Sunday, day 6, gives 7 / 7 = 1, so the number
    // changes exactly on Sundays.
    return (d.toJulianDay() + 1) / 7;   // Julian day 0 is a Monday: +1 makes Sunday the boundary
}

void DateDiff(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(3);
    const QString parte = ParteCanonica(Texto(argv[0]));
    QDateTime a, b;
    if (!FechaArgumento(argv[1], &a) || !FechaArgumento(argv[2], &b))
        return DevuelveError(ctx, "Conversion failed when converting date and/or time from character string.");
    // SQL Server counts the boundaries crossed, not whole intervals.
    const qint64 dias = a.date().daysTo(b.date());
    // Seconds since midnight, fraction dropped. Each side is later divided on its own before
    // subtracting, which is what counts boundaries: from 10:59 to 11:01 the hours are 11 - 10 = 1,
    // though only two minutes passed.
    const qint64 segA = a.time().msecsSinceStartOfDay() / 1000;
    const qint64 segB = b.time().msecsSinceStartOfDay() / 1000;
    qint64 r = 0;
    // Year, quarter and month become running numbers and are subtracted. From 31 December 2023 to
    // 1 January 2024 the quarters go from 8095 to 8096 and the months from 24288 to 24289, so each
    // part gives 1.
    if (parte == u"year") r = b.date().year() - a.date().year();
    else if (parte == u"quarter") r = (b.date().year() * 4 + (b.date().month() - 1) / 3) - (a.date().year() * 4 + (a.date().month() - 1) / 3);
    else if (parte == u"month") r = (b.date().year() * 12 + b.date().month()) - (a.date().year() * 12 + a.date().month());
    else if (parte == u"day" || parte == u"dayofyear" || parte == u"weekday") r = dias;
    else if (parte == u"week") r = SemanaAbsoluta(b.date()) - SemanaAbsoluta(a.date());
    else if (parte == u"hour") r = dias * 24 + segB / 3600 - segA / 3600;
    else if (parte == u"minute") r = dias * 1440 + segB / 60 - segA / 60;
    else if (parte == u"second") r = dias * 86400 + segB - segA;
    else if (parte == u"millisecond") r = a.msecsTo(b);
    else return DevuelveError(ctx, "DATEDIFF: unknown datepart");
    sqlite3_result_int64(ctx, r);
}

// Expects a name already passed through ParteCanonica; an empty or different one sets `*ok` to
// false, and the 0 returned then means nothing.
int ParteDeFecha(const QString& parte, const QDateTime& f, bool* ok) {
    *ok = true;
    const QDate d = f.date();
    if (parte == u"year") return d.year();
    if (parte == u"quarter") return (d.month() - 1) / 3 + 1;
    if (parte == u"month") return d.month();
    if (parte == u"dayofyear") return d.dayOfYear();
    if (parte == u"day") return d.day();
    if (parte == u"week") {
        // Qt numbers Monday 1 to Sunday 7, and % 7 turns Sunday into 0. The result is how many
        // days of the first week fall before 1 January. In 2024, which began on a Monday, it is 1:
        // 6 January gives 6 / 7 + 1 = 1, and Sunday the 7th gives 7 / 7 + 1 = 2.
        const int primerDia = QDate(d.year(), 1, 1).dayOfWeek() % 7;   // Sunday 0
        return (d.dayOfYear() + primerDia - 1) / 7 + 1;
    }
    if (parte == u"weekday") return d.dayOfWeek() % 7 + 1;   // Sunday 1
    if (parte == u"hour") return f.time().hour();
    if (parte == u"minute") return f.time().minute();
    if (parte == u"second") return f.time().second();
    if (parte == u"millisecond") return f.time().msec();
    *ok = false;
    return 0;
}

void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(2);
    QDateTime f;
    if (!FechaArgumento(argv[1], &f)) return DevuelveError(ctx, "Conversion failed when converting date and/or time from character string.");
    bool ok = false;
    const int r = ParteDeFecha(ParteCanonica(Texto(argv[0])), f, &ok);
    if (!ok) return DevuelveError(ctx, "DATEPART: unknown datepart");
    sqlite3_result_int(ctx, r);
}

// The QDate getter is a template argument, so YEAR, MONTH and DAY each get a plain function that
// fits the registration table without user data.
template <int (QDate::*Parte)() const>
void ParteSimple(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(1);
    QDateTime f;
    if (!FechaArgumento(argv[0], &f)) return DevuelveError(ctx, "Conversion failed when converting date and/or time from character string.");
    sqlite3_result_int(ctx, (f.date().*Parte)());
}

void GetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    DevuelveTexto(ctx, QDateTime::currentDateTime().toString(kFormatoFecha));
}

void SoloFecha(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(1);
    QDateTime f;
    if (!FechaArgumento(argv[0], &f)) return DevuelveError(ctx, "Conversion failed when converting date and/or time from character string.");
    // Midnight is written out in full, so the result compares as text with the dates that
    // TextoFecha writes.
    DevuelveTexto(ctx, QDateTime(f.date(), QTime(0, 0)).toString(kFormatoFecha));
}

// The table serves both directions, writing in TextoDeFecha and reading in FechaDeTexto. An empty
// string marks a style that is not covered.
QString FormatoEstilo(int estilo) {
    switch (estilo) {
    case 1: return QStringLiteral("MM/dd/yy");
    case 3: return QStringLiteral("dd/MM/yy");
    case 23: return QStringLiteral("yyyy-MM-dd");
    case 101: return QStringLiteral("MM/dd/yyyy");
    case 102: return QStringLiteral("yyyy.MM.dd");
    case 103: return QStringLiteral("dd/MM/yyyy");
    case 104: return QStringLiteral("dd.MM.yyyy");
    case 105: return QStringLiteral("dd-MM-yyyy");
    case 108: return QStringLiteral("HH:mm:ss");
    case 110: return QStringLiteral("MM-dd-yyyy");
    case 111: return QStringLiteral("yyyy/MM/dd");
    case 112: return QStringLiteral("yyyyMMdd");
    case 120: return QStringLiteral("yyyy-MM-dd HH:mm:ss");
    case 121: return QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    default: return QString();
    }
}

// CONVERT(varchar, date, style): a value that is not a date comes back as its text.
void TextoDeFecha(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(2);
    const QString formato = FormatoEstilo(sqlite3_value_int(argv[1]));
    if (formato.isEmpty()) return DevuelveError(ctx, "CONVERT: style not supported");
    QDateTime f;
    // Only text is tried as a date; a number such as 20240115 goes back as its digits.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT || !FechaArgumento(argv[0], &f))
        return DevuelveTexto(ctx, Texto(argv[0]));
    DevuelveTexto(ctx, f.toString(formato));
}

// CONVERT(datetime, text, style): the stored form of the date the text gives.
void FechaDeTexto(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(2);
    const QString texto = Texto(argv[0]).trimmed();
    const int estilo = sqlite3_value_int(argv[1]);
    QDateTime f;
    // The usual forms are tried first whatever the style says; the style's own format is used only
    // for a text they cannot read.
    bool ok = LeeFecha(texto, &f);
    if (!ok && estilo != 0) {
        QString formato = FormatoEstilo(estilo);
        if (!formato.isEmpty()) {
            f = QDateTime::fromString(texto, formato);
            // Two-digit years follow SQL Server's cutoff: 00-49 are 20xx.
            if (f.isValid() && !formato.contains(u"yyyy") && f.date().year() < 1950) f = f.addYears(100);
            ok = f.isValid();
        }
    }
    if (!ok) return DevuelveError(ctx, "Conversion failed when converting date and/or time from character string.");
    // Style 23 has no time of day, so one read by the general reader is dropped.
    if (estilo == 23) f.setTime(QTime(0, 0));
    DevuelveTexto(ctx, TextoFecha(f));
}

// ---- SQL Server's + decided by the values ------------------------------------------------------

void SumaSql(sqlite3_context* ctx, int, sqlite3_value** argv) {
    NULO_SI_NULO(2);
    // The types are read before sqlite3_value_numeric_type is called, because that call may
    // convert the value in place and '5' would no longer show as text.
    const int ta = sqlite3_value_type(argv[0]);
    const int tb = sqlite3_value_type(argv[1]);
    // Two texts are joined even if both look like numbers: '1' + '2' is '12'. With a number on one
    // side the text is converted, so 1 + '2' is 3, and 'abc' ends in the error below.
    if (ta == SQLITE_TEXT && tb == SQLITE_TEXT) return DevuelveTexto(ctx, Texto(argv[0]) + Texto(argv[1]));
    const int na = sqlite3_value_numeric_type(argv[0]);
    const int nb = sqlite3_value_numeric_type(argv[1]);
    if (na == SQLITE_TEXT || nb == SQLITE_TEXT || na == SQLITE_BLOB || nb == SQLITE_BLOB)
        return DevuelveError(ctx, "Conversion failed when converting a text value to a number.");
    if (na == SQLITE_INTEGER && nb == SQLITE_INTEGER) {
        sqlite3_int64 r = 0;
        // A sum that does not fit in 64 bits falls through to the addition in floating point.
        if (!__builtin_add_overflow(sqlite3_value_int64(argv[0]), sqlite3_value_int64(argv[1]), &r))
            return sqlite3_result_int64(ctx, r);
    }
    sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
}

}  // namespace

// Functions and collations belong to one connection, so each connection that uses them needs this
// call. Indexes built with these collations are stored in their order: a change to how they
// compare calls for a REINDEX.
void RegistraFuncionesSqlite(sqlite3* db) {
    sqlite3_create_collation(db, "CI_AS", SQLITE_UTF8, nullptr, ComparaCiAs);
    sqlite3_create_collation(db, "CI_AI", SQLITE_UTF8, nullptr, ComparaCiAi);
    using Funcion = void (*)(sqlite3_context*, int, sqlite3_value**);
    struct Registro {
        const char* nombre;
        int argumentos;
        Funcion funcion;
        int banderas;
    };
    // One row per name and argument count. A row with the name and count of a built-in replaces it
    // on this connection, so the two "like" rows also govern the LIKE operator, while ROUND with
    // one or two arguments remains SQLite's own.
    const Registro registros[] = {
        {"like", 2, Like, kDeterminista},
        {"like", 3, Like, kDeterminista},
        {"LEN", 1, Len, kDeterminista},
        {"DATALENGTH", 1, DataLength, kDeterminista},
        {"CHARINDEX", 2, CharIndex, kDeterminista},
        {"CHARINDEX", 3, CharIndex, kDeterminista},
        {"SUBSTRING", 3, Substring, kDeterminista},
        {"IZQUIERDA", 2, Izquierda, kDeterminista},
        {"DERECHA", 2, Derecha, kDeterminista},
        {"REPLICATE", 2, Replicate, kDeterminista},
        {"SPACE", 1, Space, kDeterminista},
        {"STR", 1, Str, kDeterminista},
        {"STR", 2, Str, kDeterminista},
        {"STR", 3, Str, kDeterminista},
        {"UPPER", 1, Upper, kDeterminista},
        {"LOWER", 1, Lower, kDeterminista},
        {"REPLACE", 3, Replace, kDeterminista},
        {"ASCII", 1, Ascii, kDeterminista},
        {"CEILING", 1, Ceiling, kDeterminista},
        {"FLOOR", 1, Floor, kDeterminista},
        {"ROUND", 3, Round3, kDeterminista},
        {"DATEADD", 3, DateAdd, kDeterminista},
        {"DATEDIFF", 3, DateDiff, kDeterminista},
        {"DATEPART", 2, DatePart, kDeterminista},
        {"YEAR", 1, ParteSimple<&QDate::year>, kDeterminista},
        {"MONTH", 1, ParteSimple<&QDate::month>, kDeterminista},
        {"DAY", 1, ParteSimple<&QDate::day>, kDeterminista},
        {"GETDATE", 0, GetDate, SQLITE_UTF8},
        {"FN_SOLO_FECHA", 1, SoloFecha, kDeterminista},
        {"TEXTO_FECHA", 2, TextoDeFecha, kDeterminista},
        {"FECHA_DE_TEXTO", 2, FechaDeTexto, kDeterminista},
        {"SUMA_SQL", 2, SumaSql, kDeterminista},
    };
    for (const Registro& r : registros)
        sqlite3_create_function_v2(db, r.nombre, r.argumentos, r.banderas, nullptr, r.funcion, nullptr, nullptr, nullptr);
}
