#include "access/dialecto/Dialecto.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <string_view>

#include "access/dialecto/FechaSql.h"
#include "access/dialecto/Forma.h"
#include "access/dialecto/Lexico.h"
#include "access/dialecto/Sentencia.h"

// Constructs refused by TraduceSQL (SQLite and PostgreSQL). Each phrase below is part of the
// refusal's message; the tests check every refusal against this list.
namespace frases {
const QString kSinCerrar = QStringLiteral("literal, nombre o comentario sin cerrar");
const QString kParentesis = QStringLiteral("paréntesis desparejos");
const QString kVariable = QStringLiteral("variable o marcador sin reemplazar");
const QString kTablaTemporal = QStringLiteral("tabla temporal (#nombre)");
const QString kControl = QStringLiteral("sentencia que resuelve la capa de datos");
const QString kFlujo = QStringLiteral("control de flujo de T-SQL");
const QString kTopPorcentaje = QStringLiteral("TOP con porcentaje distinto de 100");
const QString kTopExpresion = QStringLiteral("TOP con una expresión");
const QString kTopEmpates = QStringLiteral("TOP WITH TIES");
const QString kTopModifica = QStringLiteral("TOP en UPDATE o DELETE");
const QString kTopUnion = QStringLiteral("TOP con ORDER BY en una parte de UNION");
const QString kSelectInto = QStringLiteral("SELECT ... INTO");
const QString kOtraBase = QStringLiteral("referencia a otra base de datos");
const QString kConcatenacionResta = QStringLiteral("concatenación de texto mezclada con resta");
const QString kSumaFecha = QStringLiteral("suma o resta sobre una fecha");
const QString kEstilo = QStringLiteral("estilo de CONVERT no soportado");
const QString kTipo = QStringLiteral("tipo de dato no soportado en CAST o CONVERT");
const QString kParteFecha = QStringLiteral("parte de fecha desconocida");
const QString kFechaAccess = QStringLiteral("fecha entre # inválida");
const QString kNoMenorMayor = QStringLiteral("operador !< o !>");
const QString kCollate = QStringLiteral("intercalación (COLLATE) desconocida");
const QString kPatron = QStringLiteral("patrón LIKE con clase de caracteres y ESCAPE o barra invertida");
const QString kSugerencia = QStringLiteral("sugerencia de tabla con contenido desconocido");
}  // namespace frases

ErrorTraduccion::ErrorTraduccion(const QString& mensaje, const QString& sentencia)
    : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje), sentencia_(sentencia) {}

QStringList ConstruccionesNoSoportadas() {
    using namespace frases;
    return {kSinCerrar, kParentesis, kVariable, kTablaTemporal, kControl, kFlujo,
            kTopPorcentaje, kTopExpresion, kTopEmpates, kTopModifica, kTopUnion, kSelectInto,
            kOtraBase, kConcatenacionResta, kSumaFecha, kEstilo, kTipo, kParteFecha,
            kFechaAccess, kNoMenorMayor, kCollate, kPatron, kSugerencia};
}

QString NombreMotor(Motor motor) {
    switch (motor) {
    case Motor::SqlServer: return QStringLiteral("SQL Server");
    case Motor::Oracle: return QStringLiteral("Oracle");
    case Motor::Sqlite: return QStringLiteral("SQLite");
    case Motor::Postgres: return QStringLiteral("PostgreSQL");
    case Motor::Odbc: return QStringLiteral("ODBC");
    }
    return QString();
}

void ColumnasDeFecha::Agrega(const QString& tabla, const QString& columna, bool esFecha) { Pon(tabla, columna, esFecha); }

void ColumnasDeFecha::Pon(const QString& tabla, const QString& columna, bool esFecha) const {
    const QString c = columna.toLower();
    tablas_[tabla.toLower()].insert(c, esFecha);
    if (esFecha) enAlguna_[c] = true;
    else if (!enAlguna_.contains(c)) enAlguna_.insert(c, false);
}

bool ColumnasDeFecha::Lee(const QString& tabla) const {
    QList<Columna> leidas;
    if (!lector_(tabla, leidas)) return false;
    for (const Columna& l : leidas) Pon(l.tabla, l.columna, l.esFecha);
    return true;
}

bool ColumnasDeFecha::EsFecha(const QStringList& tablas, const QString& columna) const {
    const QString c = columna.toLower();
    for (const QString& t : tablas) {
        const QString tabla = t.toLower();
        if (lector_ && !todas_ && !leidas_.contains(tabla)) {
            if (!Lee(tabla)) return true;  // asked again next time
            leidas_.insert(tabla);
        }
        const auto it = tablas_.constFind(tabla);
        if (it == tablas_.constEnd()) continue;
        const auto col = it->constFind(c);
        if (col != it->constEnd()) return *col;
    }
    if (lector_ && !todas_) {
        todas_ = true;
        if (!Lee(QString())) {
            todas_ = false;
            return true;
        }
    }
    return enAlguna_.value(c, false);
}

namespace {

struct Pieza {
    Token tok;
    QString salida;
    QString antes;
    QString pegado;     // right after the token's own text (a literal's collation), before any
                        // rewrite's closing text
    QString despues;
    bool quitada = false;
    int literal = -1;   // template mode: its index among the statement's literals
};

enum class Clase { Desconocida, Texto, Numerica, Nula, Fecha };

bool EnLista(const Token& t, std::initializer_list<QStringView> lista) {
    if (t.tipo != TipoToken::Palabra) return false;
    for (QStringView p : lista)
        if (t.Es(p)) return true;
    return false;
}

// Words that never begin an operand. Asked of nearly every token a translation walks, so the
// word is folded to upper case once and looked up among the words of its length.
bool EsReservada(const Token& t) {
    static constexpr std::u16string_view kPalabras[] = {
        u"SELECT", u"FROM", u"WHERE", u"AND", u"OR", u"NOT", u"AS", u"ON", u"IS",
        u"IN", u"LIKE", u"BETWEEN", u"THEN", u"ELSE", u"WHEN", u"END", u"ORDER",
        u"BY", u"GROUP", u"HAVING", u"SET", u"VALUES", u"INTO", u"JOIN", u"INNER",
        u"OUTER", u"FULL", u"CROSS", u"UNION", u"ALL", u"DISTINCT", u"TOP",
        u"INSERT", u"UPDATE", u"DELETE", u"EXISTS", u"ASC", u"DESC", u"ESCAPE",
        u"COLLATE", u"WITH", u"PERCENT", u"IF", u"BEGIN", u"COMMIT", u"ROLLBACK",
        u"EXEC", u"EXECUTE", u"EXCEPT", u"INTERSECT", u"SOME", u"ANY"};
    constexpr qsizetype kMasLarga = 9;
    static_assert(std::all_of(std::begin(kPalabras), std::end(kPalabras),
                              [](std::u16string_view p) { return p.size() <= size_t(kMasLarga); }),
                  "a reserved word longer than the buffer would never match");
    if (t.tipo != TipoToken::Palabra) return false;
    const qsizetype n = t.texto.size();
    if (n < 2 || n > kMasLarga) return false;
    char16_t mayusculas[kMasLarga];
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = t.texto[i].unicode();
        if (c >= u'a' && c <= u'z') c = char16_t(c - (u'a' - u'A'));
        else if (c < u'A' || c > u'Z') return false;   // every reserved word is plain letters
        mayusculas[i] = c;
    }
    const std::u16string_view palabra(mayusculas, size_t(n));
    for (std::u16string_view p : kPalabras)
        if (p == palabra) return true;
    return false;
}

bool EsNombre(const Token& t) {
    return t.tipo == TipoToken::Palabra || t.tipo == TipoToken::NombreCorchetes ||
           t.tipo == TipoToken::NombreComillas;
}

bool EsComparacion(const Token& t) {
    return t.tipo == TipoToken::Operador &&
           (t.texto == u"=" || t.texto == u"<>" || t.texto == u"!=" || t.texto == u"<" ||
            t.texto == u">" || t.texto == u"<=" || t.texto == u">=");
}

// Canonical name of a DATEADD / DATEDIFF / DATEPART part; empty when unknown.
QString ParteFecha(const QString& escrita) {
    static const QHash<QString, QString> partes = {
        {"YEAR", "year"}, {"YY", "year"}, {"YYYY", "year"},
        {"QUARTER", "quarter"}, {"QQ", "quarter"}, {"Q", "quarter"},
        {"MONTH", "month"}, {"MM", "month"}, {"M", "month"},
        {"DAYOFYEAR", "dayofyear"}, {"DY", "dayofyear"}, {"Y", "dayofyear"},
        {"DAY", "day"}, {"DD", "day"}, {"D", "day"},
        {"WEEK", "week"}, {"WK", "week"}, {"WW", "week"},
        {"WEEKDAY", "weekday"}, {"DW", "weekday"},
        {"HOUR", "hour"}, {"HH", "hour"},
        {"MINUTE", "minute"}, {"MI", "minute"}, {"N", "minute"},
        {"SECOND", "second"}, {"SS", "second"}, {"S", "second"},
        {"MILLISECOND", "millisecond"}, {"MS", "millisecond"}};
    return partes.value(escrita.toUpper());
}

// to_char pattern (PostgreSQL) of a CONVERT date style; empty when not supported.
QString FormatoEstiloPg(int estilo) {
    switch (estilo) {
    case 1: return QStringLiteral("MM/DD/YY");
    case 3: return QStringLiteral("DD/MM/YY");
    case 23: return QStringLiteral("YYYY-MM-DD");
    case 101: return QStringLiteral("MM/DD/YYYY");
    case 102: return QStringLiteral("YYYY.MM.DD");
    case 103: return QStringLiteral("DD/MM/YYYY");
    case 104: return QStringLiteral("DD.MM.YYYY");
    case 105: return QStringLiteral("DD-MM-YYYY");
    case 108: return QStringLiteral("HH24:MI:SS");
    case 110: return QStringLiteral("MM-DD-YYYY");
    case 111: return QStringLiteral("YYYY/MM/DD");
    case 112: return QStringLiteral("YYYYMMDD");
    case 120: return QStringLiteral("YYYY-MM-DD HH24:MI:SS");
    case 121: return QStringLiteral("YYYY-MM-DD HH24:MI:SS.MS");
    default: return QString();
    }
}

enum class FamiliaTipo { Ninguna, Texto, Entero, Decimal, Real, Fecha, SoloFecha };

struct TipoSql {
    FamiliaTipo familia = FamiliaTipo::Ninguna;
    QString nombre;        // upper case
    QString largo;         // "(10)", "(15,2)", "(MAX)" or empty
    int escala = -1;       // decimal scale when given
};

class Traductor {
public:
    Traductor(const QString& sql, Motor motor, const ProveedorColumnas& proveedor)
        : sql_(sql), motor_(motor), proveedor_(proveedor) {}

    QString Traduce() {
        Pasadas();
        QString r;
        r.reserve(sql_.size() + 32);
        for (const Pieza& p : p_) {
            Agrega(r, p.antes);
            if (!p.quitada) {
                Agrega(r, p.salida);
                Agrega(r, p.pegado);
            }
            Agrega(r, p.despues);
        }
        return r;
    }

    // The translation with the literals left as places (see PlantillaSql).
    PlantillaSql TraducePlantilla(const QList<LiteralSql>& literales) {
        literales_ = &literales;
        PlantillaSql r;
        Pasadas();
        r.valida = literalesCasan_;
        if (!r.valida) return r;
        QString texto;
        for (int i = 0; i < p_.size(); ++i) {
            const Pieza& p = p_[i];
            Agrega(texto, p.antes);
            if (!p.quitada) {
                const int k = significativo_.value(i, -1);
                if (p.literal >= 0 && !sensibles_.contains(k) && SalidaDeRanura(p, k)) {
                    r.textos << texto;
                    texto.clear();
                    r.ranuras << RanuraPlantilla{p.literal, enFecha_.contains(k), enlazable_ && !noEnlazable_.contains(k)};
                } else {
                    Agrega(texto, p.salida);
                }
                Agrega(texto, p.pegado);
            }
            Agrega(texto, p.despues);
        }
        r.textos << texto;
        for (int k : sensibles_)
            if (k >= 0 && k < N() && P(k).literal >= 0) r.sensibles << P(k).literal;
        std::sort(r.sensibles.begin(), r.sensibles.end());
        return r;
    }

private:
    // Reads the statement and runs every rewrite.
    void Pasadas() {
        const QList<Token> tokens = Tokeniza(sql_);
        p_.reserve(tokens.size());
        int siguienteLiteral = 0;
        for (const Token& t : tokens) {
            if (!t.cerrado) Falla(frases::kSinCerrar);
            p_.append(Pieza{t, t.texto, {}, {}, {}, false});
            if (!t.EsRelleno()) {
                significativo_.insert(int(p_.size()) - 1, int(s_.size()));
                s_.append(int(p_.size()) - 1);
            }
            if (literales_ && (t.EsCadena() || t.tipo == TipoToken::Numero)) {
                // The shape reader and the lexer must agree on every literal, or no template.
                if (siguienteLiteral < literales_->size() && (*literales_)[siguienteLiteral].inicio == t.posicion &&
                    (*literales_)[siguienteLiteral].largo == t.texto.size() && (*literales_)[siguienteLiteral].tipo == t.tipo)
                    p_.last().literal = siguienteLiteral++;
                else
                    literalesCasan_ = false;
            }
        }
        if (literales_ && siguienteLiteral != literales_->size()) literalesCasan_ = false;
        if (literales_ && N() > 0 && (T(0).Es(u"CREATE") || T(0).Es(u"ALTER") || T(0).Es(u"DROP"))) enlazable_ = false;
        EmparejaParentesis();
        RevisaSentencia();
        QuitaSugerencias();
        QuitaEsquema();
        CambiaNombres();
        CambiaLiterales();
        CompletaDelete();
        CambiaFunciones();
        CambiaSumas();
        CambiaLike();
        CambiaReemplazo();
        CambiaListaVacia();
        CambiaColumnaNueva();
        CambiaCollate();
        ComparaSinMayusculas();
        OrdenaNulos();
        CambiaTop();
        BloqueaFilas();
        if (literales_) MarcaNoEnlazables();
    }

    // The template's place for a literal whose output the rules below give back from its value:
    // as written, without its N, or as the engine's date where it meets a date.
    bool SalidaDeRanura(const Pieza& p, int k) const {
        if (p.salida == p.tok.texto) return true;
        if (p.tok.tipo == TipoToken::CadenaUnicode && p.salida == p.tok.texto.mid(1)) return true;
        return enFecha_.contains(k) && p.salida == TextoLiteralEnMotor(p.tok.texto, p.tok.tipo, true, motor_);
    }

public:
    // A literal as the translation writes it: a date-shaped text where it meets a date becomes
    // the engine's date, N'' loses its N.
    static QString TextoLiteralEnMotor(const QString& texto, TipoToken tipo, bool enFecha, Motor motor) {
        if (tipo == TipoToken::Numero) return texto;
        if (enFecha) {
            Token t{tipo, texto, 0, true};
            QDate d;
            QTime h;
            bool conHora = false;
            if (LeeFechaSql(t.Valor(), &d, &h, &conHora)) return u'\'' + FechaIsoMotor(d, h, conHora, motor) + u'\'';
        }
        return tipo == TipoToken::CadenaUnicode ? texto.mid(1) : texto;
    }

    static QString FechaIsoMotor(QDate d, QTime h, bool conHora, Motor motor) {
        // SQLite keeps dates as text: always the full stored form, so that a date compares
        // equal to the stored midnight of that day.
        return FechaIsoSql(d, h, motor == Motor::Sqlite || conHora);
    }

private:
    // Literals that stay written in the text even where others are bound: LIKE patterns, IN
    // lists (their length makes every list another statement) and schema statements.
    void MarcaNoEnlazables() {
        for (int k = 0; k < N(); ++k) {
            if (!T(k).Es(u"LIKE") && !T(k).Es(u"ESCAPE")) continue;
            const int fin = FinPrimario(k + 1);
            const QList<Termino> terminos = Cadena(k + 1);
            const int hasta = terminos.isEmpty() ? fin : terminos.last().fin;
            for (int j = k + 1; j <= hasta && j < N(); ++j) noEnlazable_.insert(j);
        }
        for (int k = 0; k + 1 < N(); ++k) {
            if (!T(k).Es(u"IN") || T(k + 1).tipo != TipoToken::AbreParentesis) continue;
            for (int j = k + 2; j < pareja_[k + 1]; ++j) noEnlazable_.insert(j);
        }
    }

    void MarcaSensible(int k) const { sensibles_.insert(k); }

    // Two quoted pieces that end up side by side would read as one literal with a quote inside.
    static void Agrega(QString& r, const QString& texto) {
        if (texto.isEmpty()) return;
        if (!r.isEmpty() && r.back() == u'\'' && texto.front() == u'\'') r += u' ';
        r += texto;
    }

    const QString& sql_;
    Motor motor_;
    bool bloqueaFilas_ = false;   // an UPDLOCK or XLOCK hint was read
    const ProveedorColumnas& proveedor_;
    // Template mode.
    const QList<LiteralSql>* literales_ = nullptr;
    bool literalesCasan_ = true;
    bool enlazable_ = true;
    QHash<int, int> significativo_;   // index in p_ -> significant index
    mutable QSet<int> sensibles_;     // significant indices of literals whose value shaped the text
    QSet<int> enFecha_;
    QSet<int> noEnlazable_;
    const ColumnasDeFecha* columnas_ = nullptr;
    bool columnasPedidas_ = false;
    QStringList tablasSentencia_;
    bool tablasLeidas_ = false;
    QList<Pieza> p_;
    QList<int> s_;        // indices in p_ of the tokens that carry SQL
    QList<int> pareja_;   // per significant index: its matching parenthesis, or -1

    bool Sqlite() const { return motor_ == Motor::Sqlite; }
    int N() const { return int(s_.size()); }
    const Token& T(int k) const {
        static const Token vacio;
        return (k >= 0 && k < N()) ? p_[s_[k]].tok : vacio;
    }
    Pieza& P(int k) { return p_[s_[k]]; }
    void Quita(int k) { P(k).quitada = true; }
    // Removes significant tokens a..b and the blanks between them.
    void QuitaRango(int a, int b) {
        for (int i = s_[a]; i <= s_[b]; ++i) p_[i].quitada = true;
    }
    // Removes the blank right after significant token k, if any.
    void QuitaEspacioTras(int k) {
        const int i = s_[k] + 1;
        if (i < p_.size() && p_[i].tok.tipo == TipoToken::Espacio) p_[i].quitada = true;
    }
    void QuitaEspacioAntes(int k) {
        const int i = s_[k] - 1;
        if (i >= 0 && p_[i].tok.tipo == TipoToken::Espacio) p_[i].quitada = true;
    }

    [[noreturn]] void Falla(const QString& que) const {
        throw ErrorTraduccion(QStringLiteral("No se puede traducir la sentencia para %1: %2 en %3")
                                  .arg(NombreMotor(motor_), que, sql_),
                              sql_);
    }

    void EmparejaParentesis() {
        pareja_.fill(-1, N());
        QList<int> pila;
        for (int k = 0; k < N(); ++k) {
            if (T(k).tipo == TipoToken::AbreParentesis) {
                pila.append(k);
            } else if (T(k).tipo == TipoToken::CierraParentesis) {
                if (pila.isEmpty()) Falla(frases::kParentesis);
                pareja_[k] = pila.last();
                pareja_[pila.takeLast()] = k;
            }
        }
        if (!pila.isEmpty()) Falla(frases::kParentesis);
    }

    // Significant index of the END that closes the CASE at k.
    int FinCase(int k) const {
        int casos = 0;
        for (int j = k; j < N(); ++j) {
            if (T(j).tipo == TipoToken::AbreParentesis) { j = pareja_[j]; continue; }
            if (T(j).Es(u"CASE")) ++casos;
            else if (T(j).Es(u"END") && --casos == 0) return j;
        }
        return N() - 1;
    }

    // Indices of the commas that split the arguments of the call whose '(' is at k.
    QList<int> Comas(int k) const {
        QList<int> comas;
        for (int j = k + 1; j < pareja_[k]; ++j) {
            if (T(j).tipo == TipoToken::AbreParentesis) j = pareja_[j];
            else if (T(j).tipo == TipoToken::Coma) comas.append(j);
        }
        return comas;
    }

    // ---- checks --------------------------------------------------------------------------

    void RevisaSentencia() {
        if (N() == 0) return;
        const AnalisisSentencia a = AnalizaSentencia(sql_);
        if (a.tipo != TipoSentencia::Normal && a.tipo != TipoSentencia::Vacia)
            Falla(frases::kControl);
        if (EnLista(T(0), {u"IF", u"WHILE", u"DECLARE", u"PRINT", u"GOTO", u"RETURN", u"BEGIN",
                           u"EXEC", u"EXECUTE", u"RAISERROR", u"THROW", u"USE", u"SET"}))
            Falla(frases::kFlujo);
        for (int k = 0; k < N(); ++k) {
            const Token& t = T(k);
            if (t.tipo == TipoToken::Variable) Falla(frases::kVariable);
            if (t.tipo == TipoToken::Palabra && t.texto.startsWith(u'#')) Falla(frases::kTablaTemporal);
            if (t.EsOperador(u"!<") || t.EsOperador(u"!>")) Falla(frases::kNoMenorMayor);
            if (t.Es(u"SELECT")) RevisaSelectInto(k);
        }
    }

    void RevisaSelectInto(int k) {
        for (int j = k + 1; j < N(); ++j) {
            const Token& t = T(j);
            if (t.tipo == TipoToken::AbreParentesis) { j = pareja_[j]; continue; }
            if (t.tipo == TipoToken::CierraParentesis || t.tipo == TipoToken::PuntoYComa) return;
            if (EnLista(t, {u"FROM", u"WHERE", u"UNION", u"EXCEPT", u"INTERSECT", u"ORDER",
                            u"GROUP", u"SELECT"}))
                return;
            if (t.Es(u"INTO")) Falla(frases::kSelectInto);
        }
    }

    // ---- table hints: WITH (NOLOCK), WITH(NOEXPAND), (NOLOCK) after a table ---------------

    static bool EsSugerencia(const Token& t) {
        return EnLista(t, {u"NOLOCK", u"NOEXPAND", u"READUNCOMMITTED", u"READCOMMITTED",
                           u"READPAST", u"ROWLOCK", u"PAGLOCK", u"TABLOCK", u"TABLOCKX",
                           u"UPDLOCK", u"XLOCK", u"HOLDLOCK", u"NOWAIT", u"SERIALIZABLE",
                           u"REPEATABLEREAD", u"INDEX", u"FASTFIRSTROW"});
    }

    // Hints carry no meaning the engines need, so they go; but only hints: anything else inside
    // them (a literal, an expression) would be dropped unseen.
    void RevisaSugerencias(int a, int b) const {
        for (int j = a; j <= b; ++j) {
            const Token& t = T(j);
            if (t.tipo == TipoToken::Coma || EsSugerencia(t)) {
                if (t.Es(u"INDEX")) {
                    // INDEX(name or number, ...) or INDEX = name
                    if (T(j + 1).EsOperador(u"=")) {
                        if (!(EsNombre(T(j + 2)) || T(j + 2).tipo == TipoToken::Numero)) Falla(frases::kSugerencia);
                        j += 2;
                    } else if (T(j + 1).tipo == TipoToken::AbreParentesis) {
                        for (int m = j + 2; m < pareja_[j + 1]; ++m)
                            if (!(EsNombre(T(m)) || T(m).tipo == TipoToken::Numero || T(m).tipo == TipoToken::Coma))
                                Falla(frases::kSugerencia);
                        j = pareja_[j + 1];
                    } else {
                        Falla(frases::kSugerencia);
                    }
                }
                continue;
            }
            Falla(frases::kSugerencia);
        }
    }

    void QuitaSugerencias() {
        for (int k = 0; k + 1 < N(); ++k) {
            if (T(k).Es(u"WITH") && T(k + 1).tipo == TipoToken::AbreParentesis &&
                EsSugerencia(T(k + 2))) {
                const int fin = pareja_[k + 1];
                RevisaSugerencias(k + 2, fin - 1);
                for (int j = k + 2; j < fin; ++j)
                    if (T(j).Es(u"UPDLOCK") || T(j).Es(u"XLOCK")) bloqueaFilas_ = true;
                QuitaRango(k, fin);
                QuitaEspacioAntes(k);
                k = fin;
            } else if (T(k).tipo == TipoToken::AbreParentesis && k > 0 && EsNombre(T(k - 1)) &&
                       !EsReservada(T(k - 1)) && pareja_[k] == k + 2 && EsSugerencia(T(k + 1)) &&
                       !T(k + 1).Es(u"INDEX") && p_[s_[k] - 1].tok.tipo == TipoToken::Espacio) {
                QuitaRango(k, k + 2);
                QuitaEspacioAntes(k);
                k += 2;
            }
        }
    }

    // ---- dbo. prefixes and names of other databases ----------------------------------------

    static bool EsDbo(const Token& t) {
        return (t.tipo == TipoToken::Palabra || t.tipo == TipoToken::NombreCorchetes ||
                t.tipo == TipoToken::NombreComillas) &&
               t.Valor().compare(u"dbo", Qt::CaseInsensitive) == 0;
    }

    void QuitaEsquema() {
        for (int k = 0; k + 1 < N(); ++k) {
            const bool pegadoAntes = k > 0 && T(k - 1).tipo == TipoToken::Punto &&
                                     T(k - 1).Fin() == T(k).posicion;
            if (EsDbo(T(k)) && T(k + 1).tipo == TipoToken::Punto && T(k).Fin() == T(k + 1).posicion) {
                if (pegadoAntes && k >= 2 && EsNombre(T(k - 2))) {
                    // [base].dbo.tabla: the database is attached under its name on SQLite.
                    if (!Sqlite()) Falla(frases::kOtraBase);
                }
                QuitaRango(k, k + 1);
                ++k;
            } else if (EsNombre(T(k)) && T(k + 1).tipo == TipoToken::Punto &&
                       T(k + 2).tipo == TipoToken::Punto && EsNombre(T(k + 3))) {
                // base..tabla
                if (!Sqlite()) Falla(frases::kOtraBase);
                Quita(k + 1);
                ++k;
            }
        }
    }

    // ---- [names] and "names" ----------------------------------------------------------------

    void CambiaNombres() {
        for (int k = 0; k < N(); ++k) {
            const Token& t = T(k);
            if (t.tipo != TipoToken::NombreCorchetes && t.tipo != TipoToken::NombreComillas) continue;
            QString nombre = t.Valor();
            // PostgreSQL folds unquoted names to lower case: quoted names follow suit, since
            // SQL Server's names ignore case.
            if (!Sqlite()) nombre = nombre.toLower();
            nombre.replace(u'"', QStringLiteral("\"\""));
            P(k).salida = u'"' + nombre + u'"';
        }
    }

    // ---- literals: N'' and dates ---------------------------------------------------------------

    QString FechaIso(QDate d, QTime h, bool conHora) const { return FechaIsoMotor(d, h, conHora, motor_); }

    // ---- where a literal meets a date ----------------------------------------------------------

    // The tables the statement names (after FROM, JOIN, UPDATE, INTO, and the commas of a FROM
    // list), as written, for finding which one a column belongs to.
    const QStringList& TablasSentencia() {
        if (tablasLeidas_) return tablasSentencia_;
        tablasLeidas_ = true;
        bool enFrom = false;
        for (int k = 0; k + 1 < N(); ++k) {
            const Token& t = T(k);
            if (EnLista(t, {u"WHERE", u"GROUP", u"ORDER", u"HAVING", u"SET", u"VALUES", u"UNION", u"ON"}))
                enFrom = false;
            // "DELETE T WHERE ..." names its table without FROM.
            const bool antesDeTabla = EnLista(t, {u"FROM", u"JOIN", u"UPDATE", u"INTO", u"DELETE"}) ||
                                      (enFrom && t.tipo == TipoToken::Coma);
            if (t.Es(u"FROM")) enFrom = true;
            if (!antesDeTabla || !EsNombre(T(k + 1)) || EsReservada(T(k + 1))) continue;
            int j = k + 1;
            while (T(j + 1).tipo == TipoToken::Punto && EsNombre(T(j + 2))) j += 2;   // dbo.T, base..T
            tablasSentencia_ << T(j).Valor();
        }
        return tablasSentencia_;
    }

    bool EsColumnaDeFecha(int k) {
        if (k < 0 || k >= N() || !EsNombre(T(k)) || EsReservada(T(k))) return false;
        return columnas_->EsFecha(TablasSentencia(), T(k).Valor());
    }

    // The last name of the dotted reference that starts at k (T.COL -> COL).
    int FinDeReferencia(int k) const {
        while (T(k + 1).tipo == TipoToken::Punto && EsNombre(T(k + 2))) k += 2;
        return k;
    }

    // An expression ending at k (a name, or a call's ")") that gives a date.
    bool ExpresionDeFechaTerminaEn(int k) {
        if (k < 0) return false;
        if (T(k).tipo == TipoToken::CierraParentesis) {
            const int abre = pareja_[k];
            if (abre < 1) return false;
            const Token& f = T(abre - 1);
            if (EnLista(f, {u"GETDATE", u"DATEADD", u"FN_SOLO_FECHA", u"SYSDATETIME"})) return true;
            if (f.Es(u"CAST")) {
                for (int a = k - 1; a > abre; --a)
                    if (T(a).Es(u"AS")) return ClaseDeTipo(LeeTipo(a + 1, k - 1)) == Clase::Fecha;
                return false;
            }
            if (f.Es(u"CONVERT")) {
                const QList<int> comas = Comas(abre);
                return !comas.isEmpty() && ClaseDeTipo(LeeTipo(abre + 1, comas[0] - 1)) == Clase::Fecha;
            }
            if (EnLista(f, {u"ISNULL", u"COALESCE", u"MAX", u"MIN"})) {
                const QList<int> comas = Comas(abre);
                const int finPrimero = comas.isEmpty() ? k - 1 : comas[0] - 1;
                return ExpresionDeFechaTerminaEn(finPrimero);
            }
            return false;
        }
        return EsColumnaDeFecha(k);
    }

    // The literal at k is used as a date: it meets a date column or a date expression.
    bool EnContextoDeFecha(int k) {
        if (!columnasPedidas_) {
            columnasPedidas_ = true;
            if (proveedor_) columnas_ = proveedor_();
        }
        if (!columnas_) return true;   // no catalogue: every date-shaped literal is a date
        // col <op> 'x'  and  'x' <op> col
        if (EsComparacion(T(k - 1)) && ExpresionDeFechaTerminaEn(k - 2)) return true;
        if (EsComparacion(T(k + 1))) {
            const int j = k + 2;
            if (EsNombre(T(j)) && !EsReservada(T(j))) {
                const int fin = FinDeReferencia(j);
                if (T(fin + 1).tipo == TipoToken::AbreParentesis) return ExpresionDeFechaTerminaEn(pareja_[fin + 1]);
                return EsColumnaDeFecha(fin);
            }
        }
        // col BETWEEN 'x' AND 'y'
        if (T(k - 1).Es(u"BETWEEN")) return ExpresionDeFechaTerminaEn(k - 2);
        if (T(k - 1).Es(u"AND") && T(k - 3).Es(u"BETWEEN")) return ExpresionDeFechaTerminaEn(k - 4);
        // Inside parentheses: an IN list, a VALUES list, or a call.
        int abre = -1;
        for (int j = k - 1; j >= 0; --j) {
            if (T(j).tipo == TipoToken::CierraParentesis) { j = pareja_[j]; continue; }
            if (T(j).tipo == TipoToken::AbreParentesis) { abre = j; break; }
        }
        if (abre < 0) return false;
        const Token& antes = T(abre - 1);
        if (antes.Es(u"IN")) return ExpresionDeFechaTerminaEn(T(abre - 2).Es(u"NOT") ? abre - 3 : abre - 2);
        if (antes.Es(u"VALUES")) return ValorDeFechaEnInsert(abre, k);
        if (EnLista(antes, {u"DATEADD", u"DATEDIFF", u"DATEPART", u"DATENAME", u"YEAR", u"MONTH", u"DAY",
                            u"FN_SOLO_FECHA"}))
            return true;
        if (antes.Es(u"CAST") || antes.Es(u"CONVERT")) return ExpresionDeFechaTerminaEn(pareja_[abre]);
        if (EnLista(antes, {u"ISNULL", u"COALESCE"})) {
            const QList<int> comas = Comas(abre);
            return !comas.isEmpty() && ExpresionDeFechaTerminaEn(comas[0] - 1);
        }
        return false;
    }

    // INSERT INTO T (a, b, c) VALUES (x, y, z): the column in the value's place.
    bool ValorDeFechaEnInsert(int abreValores, int k) {
        int posicion = 0;
        for (int j = abreValores + 1; j < k; ++j) {
            if (T(j).tipo == TipoToken::AbreParentesis) { j = pareja_[j]; continue; }
            if (T(j).tipo == TipoToken::Coma) ++posicion;
        }
        // The column list: the parentheses that close right before VALUES.
        const int cierraColumnas = abreValores - 2;
        if (cierraColumnas < 0 || T(cierraColumnas).tipo != TipoToken::CierraParentesis) return false;
        const int abreColumnas = pareja_[cierraColumnas];
        QList<int> columnas;
        int inicio = abreColumnas + 1;
        for (int j = abreColumnas + 1; j <= cierraColumnas; ++j) {
            if (T(j).tipo == TipoToken::Coma || j == cierraColumnas) {
                columnas << FinDeReferencia(inicio);
                inicio = j + 1;
            }
        }
        return posicion < columnas.size() && EsColumnaDeFecha(columnas[posicion]);
    }

    void CambiaLiterales() {
        for (int k = 0; k < N(); ++k) {
            const Token& t = T(k);
            if (t.EsCadena()) {
                QDate d;
                QTime h;
                bool conHora = false;
                // A template keeps, for every text literal, whether its place meets a date.
                if (literales_ && P(k).literal >= 0 && EnContextoDeFecha(k)) enFecha_.insert(k);
                if (LeeFechaSql(t.Valor(), &d, &h, &conHora) && (literales_ && P(k).literal >= 0 ? enFecha_.contains(k) : EnContextoDeFecha(k)))
                    P(k).salida = u'\'' + FechaIso(d, h, conHora) + u'\'';
                else if (t.tipo == TipoToken::CadenaUnicode)
                    P(k).salida = t.texto.mid(1);
            } else if (t.tipo == TipoToken::FechaAccess) {
                QDate d;
                QTime h;
                bool conHora = false;
                if (!LeeFechaSql(t.Valor(), &d, &h, &conHora)) Falla(frases::kFechaAccess);
                P(k).salida = u'\'' + FechaIso(d, h, conHora) + u'\'';
            }
        }
    }

    // ---- DELETE table -> DELETE FROM table -------------------------------------------------------

    void CompletaDelete() {
        for (int k = 0; k < N(); ++k) {
            if (!T(k).Es(u"DELETE")) continue;
            if (T(k + 1).Es(u"TOP")) Falla(frases::kTopModifica);
            if (k + 1 < N() && !T(k + 1).Es(u"FROM")) P(k + 1).antes.prepend(QStringLiteral("FROM "));
        }
        for (int k = 0; k < N(); ++k) {
            if (!T(k).Es(u"UPDATE")) continue;
            if (T(k + 1).Es(u"TOP")) Falla(frases::kTopModifica);
            QuitaCalificacionSet(k);
        }
    }

    // UPDATE T SET T.col = ...: neither engine takes a qualified column to set.
    void QuitaCalificacionSet(int update) {
        int k = update + 1;
        while (k < N() && !T(k).Es(u"SET")) {
            if (T(k).tipo == TipoToken::AbreParentesis) k = pareja_[k];
            ++k;
        }
        bool inicioDeAsignacion = true;
        for (int j = k + 1; j < N(); ++j) {
            const Token& t = T(j);
            if (t.tipo == TipoToken::AbreParentesis) { j = pareja_[j]; inicioDeAsignacion = false; continue; }
            if (EnLista(t, {u"WHERE", u"FROM", u"OUTPUT"}) || t.tipo == TipoToken::PuntoYComa) return;
            if (t.tipo == TipoToken::Coma) { inicioDeAsignacion = true; continue; }
            if (inicioDeAsignacion && EsNombre(t) && T(j + 1).tipo == TipoToken::Punto && EsNombre(T(j + 2)) &&
                T(j + 3).EsOperador(u"="))
                QuitaRango(j, j + 1);
            inicioDeAsignacion = false;
        }
    }

    // ---- functions, CAST and CONVERT ------------------------------------------------------------

    QString Ahora() const {
        return Sqlite() ? QStringLiteral("datetime('now','localtime')") : QStringLiteral("LOCALTIMESTAMP");
    }

    void CambiaFunciones() {
        for (int k = 0; k < N(); ++k) {
            const Token& t = T(k);
            if (t.tipo != TipoToken::Palabra) continue;
            const bool llamada = T(k + 1).tipo == TipoToken::AbreParentesis &&
                                 !(k > 0 && T(k - 1).tipo == TipoToken::Punto && !EsDboPrevio(k));
            if (t.Es(u"CURRENT_TIMESTAMP") && !llamada) {
                P(k).salida = Ahora();
                continue;
            }
            if (!llamada) continue;
            const int abre = k + 1;
            if (t.Es(u"GETDATE") || t.Es(u"SYSDATETIME")) {
                if (pareja_[abre] == abre + 1) {
                    P(k).salida = Ahora();
                    QuitaRango(abre, abre + 1);
                }
            } else if (t.Es(u"ISNULL")) {
                P(k).salida = Sqlite() ? QStringLiteral("IFNULL") : QStringLiteral("COALESCE");
            } else if (t.Es(u"LEFT") && Sqlite()) {
                P(k).salida = QStringLiteral("IZQUIERDA");   // LEFT and RIGHT are keywords there
            } else if (t.Es(u"RIGHT") && Sqlite()) {
                P(k).salida = QStringLiteral("DERECHA");
            } else if (t.Es(u"CHAR") && !Sqlite()) {
                P(k).salida = QStringLiteral("CHR");
            } else if (EnLista(t, {u"DATEADD", u"DATEDIFF", u"DATEPART", u"DATENAME"})) {
                const Token& parte = T(abre + 1);
                MarcaSensible(abre + 1);
                const QString canonica =
                    (parte.tipo == TipoToken::Palabra || parte.EsCadena()) ? ParteFecha(parte.Valor()) : QString();
                if (canonica.isEmpty()) Falla(frases::kParteFecha);
                P(abre + 1).salida = u'\'' + canonica + u'\'';
            } else if (t.Es(u"CAST")) {
                CambiaCast(k);
            } else if (t.Es(u"CONVERT")) {
                CambiaConvert(k);
            }
        }
    }

    bool EsDboPrevio(int k) const { return k >= 2 && EsDbo(T(k - 2)); }

    // The type written from significant token a to b (name and optional length).
    TipoSql LeeTipo(int a, int b) const {
        TipoSql tipo;
        if (a > b || T(a).tipo != TipoToken::Palabra) return tipo;
        tipo.nombre = T(a).texto.toUpper();
        if (b > a) {
            if (T(a + 1).tipo != TipoToken::AbreParentesis || pareja_[a + 1] != b) return tipo;
            // A length is numbers and MAX: anything else would be dropped with the type.
            for (int j = a + 2; j < b; ++j)
                if (T(j).tipo != TipoToken::Numero && T(j).tipo != TipoToken::Coma && !T(j).Es(u"MAX")) return tipo;
            for (int j = a + 1; j <= b; ++j) tipo.largo += T(j).texto;
            tipo.largo = tipo.largo.toUpper();
            const QList<int> comas = Comas(a + 1);
            if (comas.size() == 1) tipo.escala = T(comas[0] + 1).texto.toInt();
            for (int j = a + 2; j < b; ++j) MarcaSensible(j);
        }
        const QString& n = tipo.nombre;
        if (n == u"VARCHAR" || n == u"NVARCHAR" || n == u"CHAR" || n == u"NCHAR" || n == u"TEXT" ||
            n == u"NTEXT" || n == u"SYSNAME")
            tipo.familia = FamiliaTipo::Texto;
        else if (n == u"INT" || n == u"INTEGER" || n == u"BIGINT" || n == u"SMALLINT" ||
                 n == u"TINYINT" || n == u"BIT")
            tipo.familia = FamiliaTipo::Entero;
        else if (n == u"DECIMAL" || n == u"NUMERIC" || n == u"MONEY" || n == u"SMALLMONEY")
            tipo.familia = FamiliaTipo::Decimal;
        else if (n == u"FLOAT" || n == u"REAL")
            tipo.familia = FamiliaTipo::Real;
        else if (n == u"DATETIME" || n == u"SMALLDATETIME" || n == u"DATETIME2")
            tipo.familia = FamiliaTipo::Fecha;
        else if (n == u"DATE")
            tipo.familia = FamiliaTipo::SoloFecha;
        if (tipo.familia == FamiliaTipo::Decimal && tipo.escala < 0)
            tipo.escala = n.endsWith(u"MONEY") ? 4 : 0;
        return tipo;
    }

    // The engine's name of a type, for CAST(x AS <name>).
    QString NombreTipo(const TipoSql& tipo) const {
        if (Sqlite()) {
            switch (tipo.familia) {
            case FamiliaTipo::Texto: return QStringLiteral("TEXT");
            case FamiliaTipo::Entero: return QStringLiteral("INTEGER");
            case FamiliaTipo::Decimal:
            case FamiliaTipo::Real: return QStringLiteral("REAL");
            default: return QString();
            }
        }
        const QString& n = tipo.nombre;
        switch (tipo.familia) {
        case FamiliaTipo::Texto:
            if (tipo.largo.isEmpty() || tipo.largo.contains(u"MAX") || n.endsWith(u"TEXT") || n == u"SYSNAME")
                return n.contains(u"CHAR") && !tipo.largo.contains(u"MAX") && n.endsWith(u"VARCHAR")
                           ? QStringLiteral("varchar") : QStringLiteral("text");
            return (n.endsWith(u"VARCHAR") ? QStringLiteral("varchar") : QStringLiteral("char")) + tipo.largo;
        case FamiliaTipo::Entero:
            if (n == u"BIGINT") return QStringLiteral("bigint");
            if (n == u"SMALLINT" || n == u"TINYINT" || n == u"BIT") return QStringLiteral("smallint");
            return QStringLiteral("integer");
        case FamiliaTipo::Decimal:
            if (n == u"MONEY") return QStringLiteral("numeric(19,4)");
            if (n == u"SMALLMONEY") return QStringLiteral("numeric(10,4)");
            return QStringLiteral("numeric") + tipo.largo;
        case FamiliaTipo::Real:
            return n == u"REAL" ? QStringLiteral("real") : QStringLiteral("double precision");
        case FamiliaTipo::Fecha: return QStringLiteral("timestamp");
        case FamiliaTipo::SoloFecha: return QStringLiteral("date");
        default: return QString();
        }
    }

    // Writes "<x> AS <type>" conversions: `inicio` and `fin` enclose x; the call's name is at
    // `nombre`, its closing parenthesis at `cierre`.
    void EscribeConversion(int nombre, int inicioX, int finX, int cierre, const TipoSql& tipo) {
        if (Sqlite() && (tipo.familia == FamiliaTipo::Fecha || tipo.familia == FamiliaTipo::SoloFecha)) {
            // Dates are text there: normalise whatever form x has to the stored form.
            P(nombre).salida = QStringLiteral("FECHA_DE_TEXTO");
            P(finX).despues += tipo.familia == FamiliaTipo::Fecha ? QStringLiteral(", 0") : QStringLiteral(", 23");
            return;
        }
        P(nombre).salida = QStringLiteral("CAST");
        P(finX).despues += QStringLiteral(" AS ") + NombreTipo(tipo);
        if (Sqlite() && tipo.familia == FamiliaTipo::Decimal) {
            // A decimal type rounds to its scale.
            P(nombre).antes += QStringLiteral("ROUND(");
            P(cierre).despues.prepend(QStringLiteral(", %1)").arg(tipo.escala));
        }
        Q_UNUSED(inicioX);
    }

    void CambiaCast(int k) {
        const int abre = k + 1;
        const int cierre = pareja_[abre];
        int as = -1;
        for (int j = abre + 1; j < cierre; ++j) {
            if (T(j).tipo == TipoToken::AbreParentesis) { j = pareja_[j]; continue; }
            if (T(j).Es(u"AS")) as = j;
        }
        if (as < 0) return;
        const TipoSql tipo = LeeTipo(as + 1, cierre - 1);
        if (tipo.familia == FamiliaTipo::Ninguna) Falla(frases::kTipo);
        // Rewritten as CAST(x AS type) with the engine's type.
        QuitaRango(as, cierre - 1);
        QuitaEspacioAntes(as);
        EscribeConversion(k, abre + 1, as - 1, cierre, tipo);
    }

    void CambiaConvert(int k) {
        const int abre = k + 1;
        const int cierre = pareja_[abre];
        const QList<int> comas = Comas(abre);
        if (comas.isEmpty() || comas.size() > 2) Falla(frases::kTipo);
        const TipoSql tipo = LeeTipo(abre + 1, comas[0] - 1);
        if (tipo.familia == FamiliaTipo::Ninguna) Falla(frases::kTipo);
        const int inicioX = comas[0] + 1;
        const int finX = comas.size() == 2 ? comas[1] - 1 : cierre - 1;
        int estilo = -1;
        if (comas.size() == 2) {
            if (comas[1] + 1 != cierre - 1 || T(cierre - 1).tipo != TipoToken::Numero) Falla(frases::kEstilo);
            estilo = T(cierre - 1).texto.toInt();
            MarcaSensible(cierre - 1);
        }
        // The type and its comma go; so does the style, unless a function below takes it.
        QuitaRango(abre + 1, comas[0]);
        QuitaEspacioTras(comas[0]);
        const bool deTexto = tipo.familia == FamiliaTipo::Texto;
        if (deTexto && estilo > 0) {
            const QString formato = FormatoEstiloPg(estilo);
            if (formato.isEmpty()) Falla(frases::kEstilo);
            if (Sqlite()) {
                P(k).salida = QStringLiteral("TEXTO_FECHA");
            } else {
                P(k).salida = QStringLiteral("to_char");
                P(cierre - 1).salida = ComoLiteralSql(formato);
            }
            return;
        }
        if ((tipo.familia == FamiliaTipo::Fecha || tipo.familia == FamiliaTipo::SoloFecha) && estilo > 0) {
            const QString formato = FormatoEstiloPg(estilo);
            if (formato.isEmpty()) Falla(frases::kEstilo);
            const bool literalIso = inicioX == finX && T(inicioX).EsCadena() && P(inicioX).salida != T(inicioX).texto;
            if (inicioX == finX) MarcaSensible(inicioX);
            if (Sqlite()) {
                P(k).salida = QStringLiteral("FECHA_DE_TEXTO");
                return;
            }
            if (!literalIso) {
                P(k).salida = QStringLiteral("to_timestamp");
                P(cierre - 1).salida = ComoLiteralSql(formato);
                P(cierre).despues += QStringLiteral("::") + NombreTipo(tipo);
                return;
            }
        }
        if (comas.size() == 2) {
            QuitaRango(comas[1], cierre - 1);
            QuitaEspacioAntes(comas[1]);
        }
        EscribeConversion(k, inicioX, finX, cierre, tipo);
    }

    // ---- + between texts ---------------------------------------------------------------------
    //
    // SQL Server's + concatenates texts and adds numbers. An additive chain (terms joined by
    // + and -, each term a product) becomes a concatenation with || when one of its terms is
    // surely text: a string literal, a function that returns text (LTRIM, UPPER, SUBSTRING,
    // CONVERT to a text type...), ISNULL/COALESCE of such a value; or when the chain is
    // compared with a string literal (SUCURSAL + NUMERO = '0001...'). It stays + when a term
    // is surely a number or the chain is compared with a number. A chain of columns alone is
    // decided by the values at run time: SQLite calls SUMA_SQL(a, b) (text + text
    // concatenates, anything else adds), PostgreSQL has the operator text + text.

    int FinPrimario(int k) const {
        if (k >= N()) return -1;
        const Token& t = T(k);
        switch (t.tipo) {
        case TipoToken::Operador:
            if (t.texto == u"-" || t.texto == u"+" || t.texto == u"~") return FinPrimario(k + 1);
            return -1;
        case TipoToken::Cadena:
        case TipoToken::CadenaUnicode:
        case TipoToken::Numero:
        case TipoToken::Variable:
        case TipoToken::FechaAccess:
            return k;
        case TipoToken::AbreParentesis:
            return pareja_[k];
        case TipoToken::Palabra:
        case TipoToken::NombreCorchetes:
        case TipoToken::NombreComillas: {
            if (t.Es(u"CASE")) return FinCase(k);
            if (t.Es(u"NULL")) return k;
            const bool funcion = T(k + 1).tipo == TipoToken::AbreParentesis;
            if (EsReservada(t) && !funcion) return -1;
            if (EsReservada(t) && !EnLista(t, {u"LEFT", u"RIGHT"})) return -1;
            int j = k;
            while (T(j + 1).tipo == TipoToken::Punto &&
                   (EsNombre(T(j + 2)) || T(j + 2).EsOperador(u"*")))
                j += 2;
            if (T(j + 1).tipo == TipoToken::AbreParentesis) j = pareja_[j + 1];
            return j;
        }
        default:
            return -1;
        }
    }

    static bool EsProducto(const Token& t) {
        return t.tipo == TipoToken::Operador && (t.texto == u"*" || t.texto == u"/" || t.texto == u"%");
    }

    struct Termino {
        int inicio = 0;
        int fin = 0;
        bool producto = false;
        QString op;   // "+" or "-" before the term; empty for the first
    };

    // The additive chain that starts at k (empty when no operand starts there).
    QList<Termino> Cadena(int k) const {
        QList<Termino> terminos;
        int i = k;
        QString op;
        while (true) {
            int fin = FinPrimario(i);
            if (fin < 0) break;
            Termino termino{i, fin, false, op};
            while (EsProducto(T(fin + 1)) && FinPrimario(fin + 2) >= 0) {
                fin = FinPrimario(fin + 2);
                termino.producto = true;
            }
            termino.fin = fin;
            terminos.append(termino);
            const Token& siguiente = T(fin + 1);
            if (siguiente.tipo == TipoToken::Operador && (siguiente.texto == u"+" || siguiente.texto == u"-") &&
                FinPrimario(fin + 2) >= 0) {
                op = siguiente.texto;
                i = fin + 2;
            } else {
                break;
            }
        }
        return terminos;
    }

    static Clase Combina(const QList<Clase>& clases) {
        bool numero = false, fecha = false, nula = false;
        for (Clase c : clases) {
            if (c == Clase::Texto) return Clase::Texto;
            if (c == Clase::Fecha) fecha = true;
            if (c == Clase::Numerica) numero = true;
            if (c == Clase::Nula) nula = true;
        }
        if (fecha) return Clase::Fecha;
        if (numero) return Clase::Numerica;
        if (nula) return Clase::Nula;
        return Clase::Desconocida;
    }

    Clase ClaseDeCadena(int inicio, int fin) const {
        const QList<Termino> terminos = Cadena(inicio);
        if (terminos.isEmpty() || terminos.last().fin != fin) return Clase::Desconocida;
        QList<Clase> clases;
        for (const Termino& t : terminos) clases.append(ClaseDeTermino(t));
        return Combina(clases);
    }

    Clase ClaseDeTermino(const Termino& termino) const {
        if (termino.producto) return Clase::Numerica;
        const int k = termino.inicio;
        const Token& t = T(k);
        if (t.tipo == TipoToken::Operador) return Clase::Numerica;   // unary sign
        if (t.EsCadena()) return Clase::Texto;
        if (t.tipo == TipoToken::Numero) return Clase::Numerica;
        if (t.tipo == TipoToken::FechaAccess) return Clase::Fecha;
        if (t.Es(u"NULL")) return Clase::Nula;
        if (t.tipo == TipoToken::AbreParentesis) return ClaseDeCadena(k + 1, pareja_[k] - 1);
        if (!EsNombre(t) || t.Es(u"CASE")) return Clase::Desconocida;
        // Name of the function: the last part of a dotted name followed by '('.
        int j = k;
        while (T(j + 1).tipo == TipoToken::Punto && EsNombre(T(j + 2))) j += 2;
        if (T(j + 1).tipo != TipoToken::AbreParentesis) return Clase::Desconocida;
        const Token& f = T(j);
        const int abre = j + 1;
        if (EnLista(f, {u"LTRIM", u"RTRIM", u"TRIM", u"UPPER", u"LOWER", u"SUBSTRING", u"LEFT",
                        u"RIGHT", u"STR", u"REPLACE", u"REPLICATE", u"SPACE", u"CHAR", u"NCHAR",
                        u"STUFF", u"REVERSE", u"DATENAME", u"QUOTENAME", u"FORMAT", u"CONCAT"}))
            return Clase::Texto;
        if (EnLista(f, {u"LEN", u"DATALENGTH", u"CHARINDEX", u"PATINDEX", u"ABS", u"ROUND",
                        u"SUM", u"COUNT", u"AVG", u"YEAR", u"MONTH", u"DAY", u"DATEDIFF",
                        u"DATEPART", u"FLOOR", u"CEILING", u"ASCII", u"UNICODE", u"SIGN",
                        u"POWER", u"SQRT"}))
            return Clase::Numerica;
        if (EnLista(f, {u"GETDATE", u"DATEADD", u"FN_SOLO_FECHA", u"SYSDATETIME"})) return Clase::Fecha;
        if (f.Es(u"CAST")) {
            for (int a = pareja_[abre] - 1; a > abre; --a)
                if (T(a).Es(u"AS")) return ClaseDeTipo(LeeTipo(a + 1, pareja_[abre] - 1));
            return Clase::Desconocida;
        }
        if (f.Es(u"CONVERT")) {
            const QList<int> comas = Comas(abre);
            return comas.isEmpty() ? Clase::Desconocida : ClaseDeTipo(LeeTipo(abre + 1, comas[0] - 1));
        }
        if (EnLista(f, {u"ISNULL", u"COALESCE", u"NULLIF", u"MAX", u"MIN"})) {
            QList<int> limites = Comas(abre);
            limites.prepend(abre);
            limites.append(pareja_[abre]);
            QList<Clase> clases;
            const int cuantos = f.Es(u"NULLIF") ? 1 : int(limites.size()) - 1;
            for (int a = 0; a < cuantos; ++a) clases.append(ClaseDeCadena(limites[a] + 1, limites[a + 1] - 1));
            return Combina(clases);
        }
        return Clase::Desconocida;
    }

    static Clase ClaseDeTipo(const TipoSql& tipo) {
        switch (tipo.familia) {
        case FamiliaTipo::Texto: return Clase::Texto;
        case FamiliaTipo::Entero:
        case FamiliaTipo::Decimal:
        case FamiliaTipo::Real: return Clase::Numerica;
        case FamiliaTipo::Fecha:
        case FamiliaTipo::SoloFecha: return Clase::Fecha;
        default: return Clase::Desconocida;
        }
    }

    // What the chain is compared with, when that is a literal.
    Clase ClaseDelContexto(int inicio, int fin) const {
        auto deLiteral = [](const Token& t) {
            if (t.EsCadena()) return Clase::Texto;
            if (t.tipo == TipoToken::Numero) return Clase::Numerica;
            return Clase::Desconocida;
        };
        // (A + B) > 0: the parentheses around the chain do not change what it is compared with.
        while (inicio >= 1 && T(inicio - 1).tipo == TipoToken::AbreParentesis && pareja_[inicio - 1] == fin + 1 &&
               !(inicio >= 2 && EsNombre(T(inicio - 2)) && !EsReservada(T(inicio - 2)))) {
            --inicio;
            ++fin;
        }
        const Token& despues = T(fin + 1);
        if (EsComparacion(despues) || despues.Es(u"LIKE")) {
            const Clase c = deLiteral(T(fin + 2));
            if (c != Clase::Desconocida) return c;
        }
        if (despues.Es(u"NOT") && T(fin + 2).Es(u"LIKE")) return deLiteral(T(fin + 3));
        if (inicio >= 2 && EsComparacion(T(inicio - 1))) return deLiteral(T(inicio - 2));
        return Clase::Desconocida;
    }

    bool EmpiezaOperando(int k) const {
        if (k == 0) return true;
        const Token& previo = T(k - 1);
        if (previo.tipo == TipoToken::AbreParentesis || previo.tipo == TipoToken::Coma ||
            previo.tipo == TipoToken::PuntoYComa || EsComparacion(previo))
            return true;
        return previo.tipo == TipoToken::Palabra && EsReservada(previo) && !previo.Es(u"END");
    }

    void CambiaSumas() {
        for (int k = 0; k < N(); ++k) {
            if (!EmpiezaOperando(k)) continue;
            const QList<Termino> terminos = Cadena(k);
            if (terminos.size() < 2) continue;
            bool hayMas = false, hayMenos = false;
            QList<Clase> clases;
            for (const Termino& t : terminos) {
                if (t.op == u"+") hayMas = true;
                if (t.op == u"-") hayMenos = true;
                clases.append(ClaseDeTermino(t));
            }
            if (!hayMas) continue;
            Clase clase = Combina(clases);
            if (clase == Clase::Desconocida || clase == Clase::Nula)
                clase = ClaseDelContexto(terminos.first().inicio, terminos.last().fin);
            switch (clase) {
            case Clase::Texto:
                if (hayMenos) Falla(frases::kConcatenacionResta);
                for (const Termino& t : terminos) {
                    if (!t.op.isEmpty()) P(t.inicio - 1).salida = QStringLiteral("||");
                    if (t.producto) {
                        P(t.inicio).antes.prepend(u'(');
                        P(t.fin).despues.append(u')');
                    }
                }
                break;
            case Clase::Fecha:
                Falla(frases::kSumaFecha);
            case Clase::Numerica:
                break;
            default:
                if (hayMenos || !Sqlite()) break;   // '-' only applies to numbers
                for (int i = 1; i < terminos.size(); ++i) {
                    P(terminos.first().inicio).antes.prepend(QStringLiteral("SUMA_SQL("));
                    P(terminos[i].inicio - 1).salida = QStringLiteral(",");
                    P(terminos[i].fin).despues.append(u')');
                }
                break;
            }
        }
    }

    // ---- LIKE on PostgreSQL -----------------------------------------------------------------
    //
    // Text columns compare under a nondeterministic collation there (letter case ignored), under
    // which PostgreSQL refuses LIKE. x [NOT] LIKE p [ESCAPE e] becomes a case-insensitive
    // regular expression match, x ~* patron_like(p[, e]) COLLATE cs_as (x !~* ... for NOT):
    // the schema's patron_like turns SQL Server's pattern into the expression ([a-c], [^a], %, _,
    // trailing blanks ignored) and cs_as is deterministic. The pattern is enclosed in the call,
    // so the operator's precedence never splits it.

    void CambiaLike() {
        if (Sqlite()) return;   // the registered like() has SQL Server's semantics
        for (int k = 0; k + 1 < N(); ++k) {
            if (!T(k).Es(u"LIKE")) continue;
            const bool negada = k > 0 && T(k - 1).Es(u"NOT");
            int fin = k + 1;
            const QList<Termino> terminos = Cadena(k + 1);
            if (!terminos.isEmpty()) fin = terminos.last().fin;
            else if (FinPrimario(k + 1) >= 0) fin = FinPrimario(k + 1);
            int cierre = fin;
            if (T(fin + 1).Es(u"ESCAPE") && FinPrimario(fin + 2) >= 0) {
                cierre = FinPrimario(fin + 2);
                P(fin + 1).salida = QStringLiteral(",");
                QuitaEspacioAntes(fin + 1);
            }
            if (negada) {
                Quita(k - 1);
                QuitaEspacioTras(k - 1);
            }
            P(k).salida = negada ? QStringLiteral("!~*") : QStringLiteral("~*");
            P(k + 1).antes.prepend(QStringLiteral("patron_like("));
            P(cierre).despues.append(QStringLiteral(") COLLATE cs_as"));
            k = cierre;
        }
    }

    // ---- ALTER TABLE ... ADD on PostgreSQL ---------------------------------------------------
    //
    // A text column the program adds compares as the schema's do (the database's collation
    // on SQL Server): bpchar under ci_as, with its length checked apart.

    void CambiaColumnaNueva() {
        if (Sqlite() || N() < 5 || !T(0).Es(u"ALTER") || !T(1).Es(u"TABLE")) return;
        int k = 2;
        while (k < N() && !T(k).Es(u"ADD")) ++k;
        if (k >= N()) return;
        int columna = k + 1;
        if (T(columna).Es(u"COLUMN")) ++columna;
        const int tipo = columna + 1;
        if (!EsNombre(T(columna)) || T(tipo).tipo != TipoToken::Palabra) return;
        int fin = tipo;
        QString largo;
        if (T(tipo + 1).tipo == TipoToken::AbreParentesis && pareja_[tipo + 1] == tipo + 3) {
            largo = T(tipo + 2).texto.toUpper();
            MarcaSensible(tipo + 2);
            fin = tipo + 3;
        }
        const bool variable = T(tipo).Es(u"VARCHAR") || T(tipo).Es(u"NVARCHAR");
        const bool fijo = T(tipo).Es(u"CHAR") || T(tipo).Es(u"NCHAR");
        const bool largoTexto = T(tipo).Es(u"TEXT") || T(tipo).Es(u"NTEXT") || largo == u"MAX";
        if (!variable && !fijo && !largoTexto) return;
        bool numero = false;
        largo.toInt(&numero);
        QString nuevo;
        if (largoTexto || !numero) nuevo = QStringLiteral("bpchar COLLATE ci_as");
        else if (fijo) nuevo = QStringLiteral("bpchar(%1) COLLATE ci_as").arg(largo);
        else nuevo = QStringLiteral("bpchar COLLATE ci_as CHECK (cabe_texto(%1, %2))").arg(P(columna).salida, largo);
        QuitaRango(tipo, fin);
        P(tipo).quitada = false;
        P(tipo).salida = nuevo;
    }

    // ---- IN () on PostgreSQL ---------------------------------------------------------------
    //
    // A list the program built empty (no code configured) is no SQL there; SQLite reads it as
    // the empty set, which is what it means: x IN () is false and x NOT IN () true, for any x.

    void CambiaListaVacia() {
        if (Sqlite()) return;
        for (int k = 0; k + 2 < N(); ++k) {
            if (!T(k).Es(u"IN") || T(k + 1).tipo != TipoToken::AbreParentesis || pareja_[k + 1] != k + 2) continue;
            const bool negada = k > 0 && T(k - 1).Es(u"NOT");
            if (negada) {
                Quita(k - 1);
                QuitaEspacioTras(k - 1);
            }
            P(k).salida = negada ? QStringLiteral("<> ALL") : QStringLiteral("= ANY");
            P(k + 1).despues += QStringLiteral("'{}'");
        }
    }

    // ---- REPLACE on PostgreSQL --------------------------------------------------------------
    //
    // SQL Server's REPLACE ignores letter case under its collation; PostgreSQL's neither does
    // nor runs under a nondeterministic collation. The schema's reemplaza does both.

    void CambiaReemplazo() {
        if (Sqlite()) return;   // the registered replace() has SQL Server's semantics
        for (int k = 0; k + 1 < N(); ++k) {
            if (T(k).Es(u"REPLACE") && T(k + 1).tipo == TipoToken::AbreParentesis &&
                !(k > 0 && T(k - 1).tipo == TipoToken::Punto))
                P(k).salida = QStringLiteral("reemplaza");
        }
    }

    // ---- COLLATE ------------------------------------------------------------------------------

    void CambiaCollate() {
        for (int k = 0; k + 1 < N(); ++k) {
            if (!T(k).Es(u"COLLATE")) continue;
            const QString nombre = T(k + 1).Valor().toUpper();
            QString nueva;
            if (nombre.contains(u"_CI_AI")) nueva = QStringLiteral("CI_AI");
            else if (nombre.contains(u"_CI_AS")) nueva = QStringLiteral("CI_AS");
            else if (nombre.contains(u"_CS_") || nombre.endsWith(u"_BIN") || nombre.endsWith(u"_BIN2"))
                nueva = Sqlite() ? QStringLiteral("BINARY") : QStringLiteral("C");
            if (nueva.isEmpty()) Falla(frases::kCollate);
            // PostgreSQL: the schema's collations by their (lower-case) names; binary is "C".
            if (!Sqlite()) nueva = nueva == u"C" ? nueva : nueva.toLower();
            P(k + 1).salida = Sqlite() ? nueva : u'"' + nueva + u'"';
        }
    }

    // ---- text literals compare as SQL Server's default collation does ------------------------

    // A text column compares through its own collation, but the result of a function of it
    // (LTRIM(RTRIM(CODIGO)) = 'x') carries none on SQLite and would compare byte by byte.
    // Giving every literal the collation makes such comparisons ignore letter case and
    // trailing blanks too. Schema statements are left alone (a default must stay a constant).
    void ComparaSinMayusculas() {
        if (!Sqlite() || N() == 0) return;
        if (T(0).Es(u"CREATE") || T(0).Es(u"ALTER") || T(0).Es(u"DROP")) return;
        for (int k = 0; k < N(); ++k) {
            if (!T(k).EsCadena() || T(k + 1).Es(u"COLLATE") || T(k - 1).Es(u"ESCAPE")) continue;
            P(k).pegado += QStringLiteral(" COLLATE CI_AS");
            // 'a'AND is valid SQL; 'a' COLLATE CI_ASAND would not be.
            const int sig = s_[k] + 1;
            if (sig < p_.size() && (p_[sig].tok.tipo == TipoToken::Palabra || p_[sig].tok.tipo == TipoToken::Numero))
                P(k).pegado += u' ';
        }
    }

    // ---- NULLs sort as on SQL Server ----------------------------------------------------------

    // SQL Server sorts NULL before every value (so DESC lists it last); PostgreSQL after. SQLite
    // already sorts as SQL Server does.
    void OrdenaNulos() {
        if (motor_ != Motor::Postgres) return;
        for (int k = 0; k + 1 < N(); ++k) {
            if (!T(k).Es(u"ORDER") || !T(k + 1).Es(u"BY")) continue;
            int m = k + 2;
            for (; m < N(); ++m) {
                const Token& t = T(m);
                if (t.tipo == TipoToken::AbreParentesis) {
                    m = pareja_[m];
                    continue;
                }
                if (t.tipo == TipoToken::CierraParentesis || t.tipo == TipoToken::PuntoYComa || EsConjunto(t) ||
                    EnLista(t, {u"OPTION", u"FOR", u"OFFSET", u"LIMIT"}))
                    break;
                if (t.tipo == TipoToken::Coma) MarcaNulos(m - 1);
            }
            MarcaNulos(m - 1);
        }
    }
    void MarcaNulos(int ultimo) {
        if (ultimo < 0 || T(ultimo).Es(u"NULLS") || T(ultimo).Es(u"FIRST") || T(ultimo).Es(u"LAST")) return;
        P(ultimo).despues += T(ultimo).Es(u"DESC") ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    }

    // ---- TOP n -> LIMIT n ---------------------------------------------------------------------

    static bool EsConjunto(const Token& t) {
        return EnLista(t, {u"UNION", u"EXCEPT", u"INTERSECT"});
    }

    void CambiaTop() {
        for (int k = 0; k < N(); ++k) {
            if (!T(k).Es(u"SELECT")) continue;
            int j = k + 1;
            if (T(j).Es(u"DISTINCT") || T(j).Es(u"ALL")) ++j;
            if (!T(j).Es(u"TOP")) continue;
            QString limite;
            int fin = j + 1;
            if (T(fin).tipo == TipoToken::Numero) {
                limite = T(fin).texto;
                MarcaSensible(fin);
            } else if (T(fin).tipo == TipoToken::AbreParentesis && pareja_[fin] == fin + 2 &&
                       T(fin + 1).tipo == TipoToken::Numero) {
                limite = T(fin + 1).texto;
                MarcaSensible(fin + 1);
                fin += 2;
            } else {
                Falla(frases::kTopExpresion);
            }
            bool todo = false;
            if (T(fin + 1).Es(u"PERCENT")) {
                if (limite.toDouble() != 100) Falla(frases::kTopPorcentaje);
                todo = true;
                ++fin;
            }
            if (T(fin + 1).Es(u"WITH") && T(fin + 2).Es(u"TIES")) Falla(frases::kTopEmpates);
            bool entero = false;
            limite.toLongLong(&entero);
            if (!entero) Falla(frases::kTopExpresion);
            QuitaRango(j, fin);
            QuitaEspacioTras(fin);
            if (todo) continue;

            // The end of this SELECT: the parenthesis that encloses it, a set operator at its
            // level, or the end of the statement.
            int ultimo = N() - 1;
            bool conjuntoDespues = false;
            bool ordena = false;
            for (int m = fin + 1; m < N(); ++m) {
                const Token& t = T(m);
                if (t.tipo == TipoToken::AbreParentesis) { m = pareja_[m]; continue; }
                if (t.tipo == TipoToken::CierraParentesis || t.tipo == TipoToken::PuntoYComa) {
                    ultimo = m - 1;
                    break;
                }
                if (EsConjunto(t)) {
                    ultimo = m - 1;
                    conjuntoDespues = true;
                    break;
                }
                if (t.Es(u"ORDER")) ordena = true;
            }
            const bool conjuntoAntes = k >= 1 && (EsConjunto(T(k - 1)) || (T(k - 1).Es(u"ALL") && EsConjunto(T(k - 2))));
            const QString clausula = QStringLiteral(" LIMIT ") + limite;
            if (!conjuntoAntes && !conjuntoDespues) {
                P(ultimo).despues += clausula;
                continue;
            }
            // One member of a UNION: limited on its own.
            if (ordena) Falla(frases::kTopUnion);
            P(k).antes += Sqlite() ? QStringLiteral("SELECT * FROM (") : QStringLiteral("(");
            P(ultimo).despues += clausula + u')';
        }
    }

    // A read that locks the rows it reads until the transaction ends: PostgreSQL says so at the
    // end of the SELECT; SQLite's write transaction already holds the whole database.
    void BloqueaFilas() {
        if (!bloqueaFilas_ || motor_ != Motor::Postgres || N() == 0 || !T(0).Es(u"SELECT")) return;
        int ultimo = N() - 1;
        while (ultimo > 0 && T(ultimo).tipo == TipoToken::PuntoYComa) --ultimo;
        P(ultimo).despues += QStringLiteral(" FOR UPDATE");
    }
};

}  // namespace

PlantillaSql TraducePlantilla(const QString& sql, const QList<LiteralSql>& literales, Motor motor,
                              const ProveedorColumnas& columnas) {
    if (motor != Motor::Sqlite && motor != Motor::Postgres) return {};
    return Traductor(sql, motor, columnas).TraducePlantilla(literales);
}

QString LlenaPlantilla(const PlantillaSql& plantilla, const QString& sql, const QList<LiteralSql>& literales,
                       Motor motor, QVariantList* valores) {
    if (valores && plantilla.todoEnlazable < 0) {
        plantilla.todoEnlazable = 1;
        for (const RanuraPlantilla& ranura : plantilla.ranuras)
            if (!ranura.enlazable) plantilla.todoEnlazable = 0;
    }
    const bool textoHecho = valores && plantilla.todoEnlazable == 1 && !plantilla.textoEnlazado.isNull();
    if (valores) valores->reserve(valores->size() + plantilla.ranuras.size());
    QString r;
    if (!textoHecho) r.reserve(sql.size() + 48);
    auto agrega = [&r](const QString& texto) {
        if (texto.isEmpty()) return;
        if (!r.isEmpty() && r.back() == u'\'' && texto.front() == u'\'') r += u' ';
        r += texto;
    };
    for (int i = 0; i < plantilla.ranuras.size(); ++i) {
        if (!textoHecho) agrega(plantilla.textos[i]);
        const RanuraPlantilla& ranura = plantilla.ranuras[i];
        const LiteralSql& l = literales[ranura.literal];
        const QStringView escrito = QStringView(sql).mid(l.inicio, l.largo);
        if (valores && ranura.enlazable) {
            if (!textoHecho) agrega(QStringLiteral("?"));
            if (l.tipo == TipoToken::Numero) {
                bool entero = false;
                const qlonglong n = EnteroDeLiteral(escrito, &entero);
                bool real = false;
                if (entero) valores->emplaceBack(n);
                else valores->emplaceBack(RealDeLiteral(escrito, &real));
            } else {
                // Bound text is what its quotes hold: read in place, the hot path of every save's
                // statements. Without a doubled quote (the shape reader saw none) it is the
                // statement's own characters, not copied (see the declaration).
                const qsizetype desde = l.tipo == TipoToken::CadenaUnicode ? 2 : 1;
                const QStringView dentro = escrito.mid(desde, escrito.size() - desde - 1);
                const QString texto = l.doblada
                                          ? Token{l.tipo, escrito.toString(), 0, true}.Valor()
                                          : QString::fromRawData(dentro.data(), dentro.size());
                // In a date's place: the date as the engine keeps it when the text reads as one.
                QDate dia;
                QTime hora;
                bool conHora = false;
                if (ranura.enFecha && LeeFechaSql(texto, &dia, &hora, &conHora))
                    valores->append(Traductor::FechaIsoMotor(dia, hora, conHora, motor));
                else
                    valores->emplaceBack(texto);
            }
        } else {
            agrega(Traductor::TextoLiteralEnMotor(escrito.toString(), l.tipo, ranura.enFecha, motor));
        }
    }
    if (textoHecho) return plantilla.textoEnlazado;
    agrega(plantilla.textos.last());
    if (valores && plantilla.todoEnlazable == 1) plantilla.textoEnlazado = r;
    return r;
}

QString TraduceSQL(const QString& sql, Motor motor, const ProveedorColumnas& columnas) {
    switch (motor) {
    case Motor::SqlServer:
    case Motor::Odbc:
        return sql;
    case Motor::Oracle:
        return TraduceOracle(sql);
    case Motor::Sqlite:
    case Motor::Postgres:
        break;
    }
    return Traductor(sql, motor, columnas).Traduce();
}
