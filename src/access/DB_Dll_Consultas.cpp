// One-call table lookups, SQL literals, field-type tests, schema probes and name functions.
#include <QDateTime>
#include <algorithm>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/SentenciasBusqueda.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"

namespace {
// A number written into SQL: VB's text of it, with "." as the decimal mark whatever the locale.
QString NumeroSQL(double v) {
    QString t = vb::CStr(v);
    t.replace(vb::MarcaDecimal(), QLatin1Char('.'));
    return t.trimmed();
}

// The numeric reading of a key: its leading number, written back as a number.
QString LecturaNumerica(const QString& v) { return NumeroSQL(vb::Val(v)); }

// The plain error box of the lookups: Abort, Retry, Ignore.
int CajaErrorSimple(const ExcepcionBD& e) {
    return dlg::MsgBox(e.error.Description, dlg::vbAbortRetryIgnore | dlg::vbCritical, QStringLiteral("Aviso al Operador"));
}

// The text literal, built in one buffer.
QString TextoEntreApostrofes(const QString& texto) {
    // The count fixes the exact buffer size: O'Brien has 7 characters and 1 apostrophe, so 7 + 1 +
    // 2 = 10. The buffer starts uninitialized, so the writer must fill precisely that many
    // characters.
    const qsizetype dentro = texto.count(QLatin1Char('\''));
    QString r(texto.size() + dentro + 2, Qt::Uninitialized);
    EscribeEntreApostrofes(texto, r.data(), dentro == 0);
    return r;
}

// Whether the text is an amount exactly as the money type writes it: a sign only before a
// figure other than zero, no leading zeros, a point followed by one to four figures not ending
// in zero, at most fourteen whole figures (the plain reading's limit).
bool EsImporteEscrito(QStringView t) {
    // Texts such as "12.5", "0" and "-0.5" pass. "12.50", "012", "12." and "+5" do not, and
    // SQLValue then sends them through the money conversion, which writes them anew.
    const qsizetype n = t.size();
    qsizetype i = 0;
    const bool negativo = n > 0 && t[0] == u'-';
    if (negativo) ++i;
    const qsizetype desde = i;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
    const qsizetype enteros = i - desde;
    if (enteros == 0 || enteros > 14 || (enteros > 1 && t[desde] == u'0')) return false;
    // Without a point, only the lone negative zero is refused; "-0.5" never gets to this return
    // because a point follows its zero.
    if (i == n) return !(negativo && enteros == 1 && t[desde] == u'0');   // "-0" is written "0"
    if (t[i] != u'.') return false;
    const qsizetype punto = i++;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
    const qsizetype cifras = i - punto - 1;
    return i == n && cifras >= 1 && cifras <= 4 && t[n - 1] != u'0';
}

// The one-character kinds of literal, told without a string comparison.
bool EsTipo(const QString& tipo, char16_t c) { return tipo.size() == 1 && tipo.front() == c; }

// The word counts only with a space on both sides, so a condition that brings its own WHERE must
// have a space before it too.
bool TieneWhere(const QString& k) { return k.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive); }
}  // namespace

// A non-empty Condicion replaces the key search altogether: ValorBuscado, Campo and Tipodato are
// then not read. Otherwise Tipodato decides how the value is written: 8 as a trimmed text literal,
// 3 to 5 as a number, and the rest as the caller wrote it.
bool DB_Dll::ExisteEnTabla(const QString& Tabla, const QString& ValorBuscado, const QString& Campo, Recordset* LRCS,
                           int Tipodato, const QString& Condicion, bool SoloLectura) {
    QString sql;
    if (Condicion.isEmpty()) {
        switch (Tipodato) {
            case 8:
                sql = QStringLiteral("SELECT TOP 1  * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE LTRIM(RTRIM(") + Campo +
                      QStringLiteral(")) =") + SQLValue(ValorBuscado.trimmed());
                break;
            case 7:
                // The value goes in as given, apart from the trim, so the caller must pass a date
                // already written as a literal the engine accepts.
                sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo +
                      QStringLiteral(" = ") + ValorBuscado.trimmed() + QStringLiteral(" ");
                break;
            case 3: case 4: case 5:
                // Only the leading number of the key counts: "12abc" searches for 12.
                sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo +
                      QStringLiteral(" = ") + LecturaNumerica(ValorBuscado);
                break;
            default:
                sql = QStringLiteral("SELECT TOP 1 * FROM ") + Tabla + QStringLiteral(" with(nolock)  WHERE ") + Campo +
                      QStringLiteral(" = ") + ValorBuscado;
        }
    } else {
        sql = SentenciaExisteEnTablaCondicion(Tabla, Condicion);
    }
    // Stays false unless a recordset opens with a row, so a false result means either no match or
    // a read that was given up.
    bool resultado = false;
    // Lives as long as this call, so that repeated attempts at the same read share one silent
    // reopening, while the counter handed over with it belongs to the object and outlasts the
    // call.
    bool reabierta = false;
    EjecutaPasos(
        {
            [&] { sql = SS_TSinonimos(sql); return true; },
            [&] {
                if (LRCS) {
                    // A recordset the caller left open is closed first, so the same object can
                    // serve several lookups.
                    if (LRCS->State() != Recordset::adStateClosed) LRCS->Close();
                    // SoloLectura overrides the cursor and lock set on the caller's recordset;
                    // with false, the caller's own settings are used and must be set before the
                    // call.
                    const int cursor = SoloLectura ? 0 : LRCS->CursorType;
                    const int bloqueo = SoloLectura ? 1 : LRCS->LockType;
                    gCnn().AbreRecordset(*LRCS, sql, cursor, bloqueo);
                    // Just after opening, Bof is true only when there are no rows.
                    resultado = !LRCS->Bof();
                } else {
                    Recordset rs;
                    gCnn().AbreRecordset(rs, ORACLE_Dicc(sql), 0, 1);
                    resultado = !rs.Bof();
                }
                return true;
            },
        },
        [&](const ExcepcionBD& e) { return AnteErrorLectura(e, contadorExisteEnTabla_, true, reabierta); });
    return resultado;
}

// The flag cajaSimple matters only for errors other than a lost connection: true shows the plain
// box at once, false offers them to ManejaPerdidaConexion first and then shows the full box. A
// lost connection takes the second road whatever the flag says.
DecisionPaso DB_Dll::AnteErrorLectura(const ExcepcionBD& e, int& contador, bool cajaSimple, bool& reabierta) {
    // A lost connection costs one silent reopening, then the question; other errors show a box.
    const long long n = e.error.Number;
    const bool perdida = n == errbd::kConexionCerrada || n == errbd::kObjetoCerrado;
    if (perdida || !cajaSimple) {
        // The answer 1 means the connection is open again and the statement can be repeated, 2
        // ends the program, and 0 leaves the decision to the box below.
        const int m = ManejaPerdidaConexion(n, contador, QStringLiteral("AbrirRecordset"), reabierta);
        if (m == 1) return DecisionPaso::Reintentar;
        if (m == 2) vb::FinPrograma(0);
        return DecisionDeRespuesta(Utilidades::TrataError(ErrorDe(e), -1, QStringLiteral("AbrirRecordset")));
    }
    return DecisionDeRespuesta(CajaErrorSimple(e));
}

// Unlike ExisteEnTabla, this selects all matching rows, compares text without trimming the column
// or the value, and by default keeps the cursor and lock of the caller's recordset. A lost
// connection gets no silent reopening here: each error goes straight to the plain box.
bool DB_Dll::ExisteEnTablaST(const QString& Tabla, const QString& ValorBuscado, const QString& Campo, Recordset* LRCS,
                             int Tipodato, const QString& Condicion, bool SoloLectura) {
    QString sql;
    if (Condicion.isEmpty()) {
        sql = QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)   WHERE ") + Campo;
        switch (Tipodato) {
            case 8: sql += QStringLiteral(" =") + SQLValue(ValorBuscado); break;
            case 7: sql += QStringLiteral(" = ") + ValorBuscado.trimmed() + QStringLiteral(" "); break;
            case 3: case 4: case 5: sql += QStringLiteral(" = ") + LecturaNumerica(ValorBuscado); break;
            default: sql += QStringLiteral(" = ") + ValorBuscado;
        }
    } else {
        // A condition with its own WHERE is appended whole, so it may put something before that
        // word, such as a join; "A = 1" alone becomes " WHERE A = 1".
        sql = QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)  ") +
              (TieneWhere(Condicion) ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + Condicion;
    }
    for (;;) {
        try {
            if (LRCS) {
                if (LRCS->State() != Recordset::adStateClosed) LRCS->Close();
                gCnn().AbreRecordset(*LRCS, sql, SoloLectura ? 0 : LRCS->CursorType, SoloLectura ? 1 : LRCS->LockType);
                return !LRCS->Bof();
            }
            Recordset rs;
            gCnn().AbreRecordset(rs, sql, 0, 1);
            return !rs.Bof();
        } catch (const ExcepcionBD& e) {
            // Only Retry repeats the read, as often as the user asks; Abort and Ignore both give
            // false.
            if (CajaErrorSimple(e) == dlg::vbRetry) continue;
            return false;
        }
    }
}

// Turns the key into one comparison, adds the extra condition and reads a single field as text.
// Callers can tell a missing row, which gives a valid empty text, from a connection that is gone,
// which gives an invalid QVariant.
QVariant DB_Dll::DatosTabla(const QString& Tabla, const QString& ValorBuscado, const QString& CampoDevuelto,
                            const QString& Campo, int Tipodato, const QString& Condicion, bool UsaTrim, bool IgnoraError) {
    QString clave;
    switch (Tipodato) {
        case 8:
            // UsaTrim trims both the column and the value; without it, both are compared with
            // their spaces.
            clave = UsaTrim ? QStringLiteral("LTRIM(RTRIM(") + Campo + QStringLiteral(")) =") + SQLValue(ValorBuscado.trimmed()) +
                                  QStringLiteral(" ")
                            : Campo + QStringLiteral(" =") + SQLValue(ValorBuscado) + QStringLiteral(" ");
            break;
        case 7: {
            // The engine's own date literal (never a regional or Jet form).
            const QDateTime f = vb::CDate(ValorBuscado.trimmed());
            // A value that cannot be read as a date is still sent, as a plain text literal, and
            // the engine decides what to make of it.
            clave = Campo + QStringLiteral(" = ") + (f.isValid() ? SQLValue(f) : SQLValue(ValorBuscado.trimmed())) +
                    QStringLiteral(" ");
            break;
        }
        case 3: case 4: case 5:
            clave = Campo + QStringLiteral(" = ") + LecturaNumerica(ValorBuscado);
            break;
        default:
            clave = Campo + QStringLiteral(" = ") + ValorBuscado;
    }
    // The tail is joined with AND after the key comparison, so Condicion must carry neither WHERE
    // nor a leading AND.
    const QString cola = Condicion.trimmed().isEmpty() ? Condicion : QStringLiteral(" AND ") + Condicion;
    QString sql = SentenciaDatosTabla(Tabla, clave, cola);

    // Starts invalid and stays so when the first step stops the sequence; that is how the caller
    // learns there is no open connection.
    QVariant resultado;
    Recordset rs;
    EjecutaPasos(
        {
            [&] {
                AbrirRecordset(sql, rs, &gCnn(), 0, 1, -1, true);
                return gOpenFlag && rs.State() != Recordset::adStateClosed;
            },
            [&] {
                resultado = rs.Bof() ? QString() : Utilidades::ValorCampoTexto(rs.Campo(CampoDevuelto));
                return true;
            },
            [&] { CierraRecordset(rs); return true; },
        },
        [&](const ExcepcionBD& e) {
            // With IgnoraError no box appears and the failure gives the same empty text as a
            // missing row.
            if (IgnoraError) {
                resultado = QString();
                return DecisionPaso::Salir;
            }
            return DecisionDeRespuesta(CajaErrorSimple(e));
        });
    return resultado;
}

namespace {
// Catches nothing, and neither do the three searches below, so an ExcepcionBD from the opening
// reaches their caller without a box. The column name must match the alias in the statement.
QVariant Agregado(Conexion& c, const QString& sql, const QString& columna) {
    Recordset rs;
    c.AbreRecordset(rs, sql, 0, 1);
    if (rs.Eof()) return QVariant();
    return Utilidades::ValorCampo(rs.Campo(columna));
}
}  // namespace

// Gives a number for any type but 7, and an invalid QVariant when the aggregate yields no value;
// callers must test for that before doing arithmetic.
QVariant DB_Dll::BuscaMaximo(const QString& QueTabla, const QString& QueCampo, std::optional<int> Tipo,
                             std::optional<QString> Condicion) {
    QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    // A blank condition adds nothing (a bare " WHERE " is not a statement).
    if (Condicion && !Condicion->trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + Condicion->trimmed();
    const QVariant v = Agregado(gCnn(), sql, QStringLiteral("MAYOR"));
    if (!v.isValid()) return v;
    // A date would be cut down to its leading number by the conversion below, so type 7 returns
    // the value as read.
    if (Tipo && *Tipo == 7) return v;
    // Val takes only "." as the decimal mark while CStr writes the locale's: without the
    // replacement "10,5" would be read as 10.
    return vb::Val(vb::CStr(v).replace(vb::MarcaDecimal(), QLatin1Char('.')));
}

// Tipo is not read here: every valid result is converted to a number, whatever the column holds.
QVariant DB_Dll::BuscaMinimo(const QString& QueTabla, const QString& QueCampo, std::optional<int> /*Tipo*/,
                             std::optional<QString> Condicion) {
    QString sql = QStringLiteral("SELECT MIN(") + QueCampo + QStringLiteral(") AS MENOR FROM ") + QueTabla +
                  QStringLiteral("  with(nolock) ");
    if (Condicion && !Condicion->trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + Condicion->trimmed();
    const QVariant v = Agregado(gCnn(), sql, QStringLiteral("MENOR"));
    if (!v.isValid()) return v;
    return vb::Val(vb::CStr(v).replace(vb::MarcaDecimal(), QLatin1Char('.')));
}

// The highest code comes back as a number, so a text code "0042" gives 42 without its leading
// zeros. Tipo has no effect.
QVariant DB_Dll::BuscaUltimoCodigo(const QString& QueTabla, const QString& QueCampo, int /*Tipo*/, const QString& Condicion) {
    QString sql = QStringLiteral("SELECT MAX(") + QueCampo + QStringLiteral(") AS MAYOR FROM ") + QueTabla;
    if (!Condicion.trimmed().isEmpty()) sql += QStringLiteral(" WHERE ") + Condicion;
    const QVariant v = Agregado(gCnn(), sql, QStringLiteral("MAYOR"));
    if (!v.isValid()) return v;
    return vb::Val(vb::CStr(v).replace(vb::MarcaDecimal(), QLatin1Char('.')));
}

// Gives the bare text; SQLValue adds the apostrophes. For 7 March 2024 SQL Server and ODBC get
// "20240307" at midnight and "20240307 14:05:00" at five past two, the others "2024-03-07
// 14:05:00". Fractions of a second are dropped.
QString DB_Dll::FechaSQL(const QDateTime& f) const {
    // SQL Server reads "yyyymmdd" the same under every date format; the others take ISO text.
    if (motor_ == Motor::SqlServer || motor_ == Motor::Odbc)
        return f.time() == QTime(0, 0) ? f.toString(QStringLiteral("yyyyMMdd")) : f.toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
    return f.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Tipo chooses the form: "@" an amount without quotes, an apostrophe a quoted literal, anything
// else the bare text.
QString DB_Dll::SQLValue(const QVariant& valor, const QString& Tipo) const {
    const bool nulo = !valor.isValid() || valor.isNull();
    if (EsTipo(Tipo, u'@')) {
        // A missing amount is written as 0, whereas the other kinds write NULL.
        if (nulo) return QStringLiteral("0");
        QString texto;
        switch (valor.typeId()) {
            case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
            case QMetaType::UInt: case QMetaType::ULongLong:
                // Numbers go to the money type directly, without passing through a text and its
                // decimal mark.
                return Currency::DesdeDouble(valor.toDouble()).ToString();
            default:
                return Utilidades::ValorMoneda(valor.toString()).ToString();
        }
    }
    // Returned before the quoting below, which would otherwise turn it into the text 'NULL'.
    if (nulo) return QStringLiteral("NULL");
    QString texto;
    switch (valor.typeId()) {
        case QMetaType::QDateTime: texto = FechaSQL(valor.toDateTime()); break;
        // Midnight is added so that FechaSQL can treat it as a whole day.
        case QMetaType::QDate: texto = FechaSQL(QDateTime(valor.toDate(), QTime(0, 0))); break;
        case QMetaType::Double: case QMetaType::Float: texto = NumeroSQL(valor.toDouble()); break;
        // Written as a figure because Qt's own text for a bool is "true" or "false".
        case QMetaType::Bool: texto = valor.toBool() ? QStringLiteral("1") : QStringLiteral("0"); break;
        default: texto = valor.toString();
    }
    if (EsTipo(Tipo, u'\'')) return TextoEntreApostrofes(texto);
    return texto;
}

// Only builds the statement; the caller runs it and finds the answer in column N. Function f with
// the arguments a and O'B gives SELECT f('a', 'O''B') AS N.
QString DB_Dll::ViaServidor(const QString& funcion, const QStringList& argumentos) {
    // The engine is tested first, so on other engines gCnn() is not called and no connection
    // object is created just to ask.
    if (motor() != Motor::Postgres || !gCnn().Retenida()) return QString();
    QStringList valores;
    for (const QString& a : argumentos) valores << SQLValue(a);
    return QStringLiteral("SELECT ") + funcion + QLatin1Char('(') + valores.join(QStringLiteral(", ")) + QStringLiteral(") AS N");
}

// Unlike the QVariant form, this one never writes NULL. With "@", "12.5" comes back untouched and
// "12.50" goes through the money conversion.
QString DB_Dll::SQLValue(const QString& valor, const QString& Tipo) const {
    // A text in a QVariant is never null: an empty one is the amount 0 or ''.
    if (EsTipo(Tipo, u'@')) return EsImporteEscrito(valor) ? valor : Utilidades::ValorMoneda(valor).ToString();
    if (EsTipo(Tipo, u'\'')) return TextoEntreApostrofes(valor);
    return valor;
}

// The ADO type codes in these five tests do not overlap: 6 and 11 have tests of their own and are
// not numeric, and a code listed nowhere fails all five.
bool DB_Dll::adodate(int t) { return t == 7 || t == 64 || t == 133 || t == 134 || t == 135 || t == 137; }
bool DB_Dll::ADOText(int t) { return t == 8 || t == 129 || t == 130 || t == 200 || t == 201 || t == 202 || t == 203; }
bool DB_Dll::ADONumeric(int t) {
    switch (t) {
        case 2: case 3: case 4: case 5: case 14: case 16: case 17: case 18: case 19: case 20: case 21: case 131: return true;
        default: return false;
    }
}
bool DB_Dll::ADOCurrency(int t) { return t == 6; }
bool DB_Dll::ADOBoolean(int t) { return t == 11; }
// The result fits SQLValue's Tipo: an apostrophe gives a quoted literal, and the empty text leaves
// the value bare, currency included.
QString DB_Dll::ADOComilla(int t) { return (adodate(t) || ADOText(t)) ? QStringLiteral("'") : QString(); }

// Reads the connection's table list anew on each call and compares names without case or outer
// spaces. False also covers a list that could not be read.
bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    for (;;) {
        try {
            for (const QString& t : gCnn().Tablas())
                if (t.trimmed().compare(Tabla.trimmed(), Qt::CaseInsensitive) == 0) return true;
            return false;
        } catch (const ExcepcionBD& e) {
            if (TratamientoErrores(ErrorDe(e), 18, QStringLiteral("VerificaCampos")) == dlg::vbRetry) continue;
            return false;
        }
    }
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    // With an Oracle provider the field is taken as present without looking, so VerCampoDB adds
    // nothing there.
    if (gProveedor.contains(QLatin1String("ORACLE"), Qt::CaseInsensitive)) return true;
    for (;;) {
        try {
            for (const QString& c : gCnn().Columnas(Tabla))
                if (c.trimmed().compare(Campo.trimmed(), Qt::CaseInsensitive) == 0) return true;
            return false;
        } catch (const ExcepcionBD& e) {
            if (TratamientoErrores(ErrorDe(e), 18, QStringLiteral("VerificaCampos")) == dlg::vbRetry) continue;
            return false;
        }
    }
}

bool DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos,
                      const QVariant& ValorDefault) {
    QString sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + QStringLiteral(" ") + Tipo +
                  (PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null "));
    // The default goes between parentheses as plain text, so a text default must bring its own
    // apostrophes. Table CLIENTES, field SALDO and default 0 give CONSTRAINT DF_CLIENTES_SALDO
    // DEFAULT (0).
    if (ValorDefault.isValid())
        sql += QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QStringLiteral("_") + Campo.trimmed() +
               QStringLiteral(" DEFAULT (") + ValorDefault.toString() + QStringLiteral(")");
    for (;;) {
        long long n = 0;
        if (EjecutaConsultaSQL(sql, &n)) return true;
        // A copy, so the first error stays valid while the box is on screen, whatever happens to
        // the connection's own list.
        const QList<ErrorBD> errores = gCnn().Errors;
        // A failure with no recorded error means the statement could not be sent, so there is
        // nothing to show or retry.
        if (errores.isEmpty()) return false;
        const ErrorBD& e = errores.first();
        if (TratamientoErrores(ErrorPrograma{e.Number, e.Description, e.Source}, 18, QStringLiteral("errAddField")) ==
            dlg::vbRetry)
            continue;
        return false;
    }
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo, bool PermiteNulos,
                        const QVariant& ValorDefault) {
    // The table is checked first, so a field is never added to a table that was not found. Agregar
    // comes last: with false the two probes still run.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    // The result does not depend on the probes or on AddField; a caller that needs to know whether
    // the field exists must ask ExisteCampoDB.
    return true;
}

// With two or more points rnPart is ignored and the first part is also cut from the caller's
// variable: "a.dbo.T" becomes "dbo.T". With one point "dbo.T" gives "dbo" for part 0 and "T" for
// any other, and the variable is left alone.
QString DB_Dll::stSTF(QString& rsName, int rnPart) {
    if (rsName.count(QLatin1Char('.')) >= 2) {
        rsName = StripOwner(rsName);
        return rsName;
    }
    const int p = rsName.indexOf(QLatin1Char('.'));
    if (p < 0) return rsName;
    return rnPart == 0 ? rsName.left(p) : rsName.mid(p + 1);
}

QString DB_Dll::AddBrackets(const QString& n) {
    return (n.contains(QLatin1Char(' ')) && !n.startsWith(QLatin1Char('['))) ? QLatin1Char('[') + n + QLatin1Char(']') : n;
}

QString DB_Dll::StripConnect(const QString& n) {
    const int p = n.indexOf(QLatin1String("->"));
    // The character before the arrow goes too, as a separator: "T ->X" gives "T". qMax covers a
    // name that starts with the arrow, which gives an empty text.
    return p >= 0 ? n.left(qMax(0, p - 1)) : n;
}

QString DB_Dll::StripBrackets(const QString& n) {
    // Only the opening bracket is tested; the last character is dropped with it, so the name must
    // end in its closing bracket.
    return n.startsWith(QLatin1Char('[')) ? n.mid(1, n.size() - 2) : n;
}

// Cuts up to the first point only, and changes the caller's variable as well as returning it:
// "a.b.c" becomes "b.c".
QString DB_Dll::StripOwner(QString& n) {
    const int p = n.indexOf(QLatin1Char('.'));
    if (p < 0) return n;
    n = n.mid(p + 1);
    return n;
}

// Gives the folder, without its final backslash, and not the file name. A path with no backslash,
// or with its only one at the start, gives an empty text.
QString DB_Dll::StripFileName(const QString& ruta) {
    const int p = ruta.lastIndexOf(QLatin1Char('\\'));
    return p > 0 ? ruta.left(p) : QString();
}
