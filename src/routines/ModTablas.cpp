/*
 * Answers small questions about the code tables and prepares values for SQL, working through the
 * shared connection gDB(). BuscaEnTabla and PuedeModificarImporte run as steps under EjecutaPasos,
 * with a handler that turns the operator's answer to an error into a decision; the simpler readers
 * open a recordset, walk it and close it. ValidaCuit asks the type table whether the document is a
 * tax id before it checks digits. AgregaCampoSegunTipo leaves its result in the shared list
 * gCamposSQL, so columns are written in the order of its calls.
 */
#include "routines/ModTablas.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "routines/puertos/ImpresionAsientos.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModSentenciasSQL.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"

namespace {

// Meaningful only right after opening, before the cursor moves: at that point Bof is true just for
// an empty set.
bool HayFila(const Recordset& rs) { return rs.State() == Recordset::adStateOpen && !rs.Bof(); }

QString Literal(const QString& v) { return gDB().SQLValue(v); }

// An error of the routine's own, as the data layer raises its errors.
[[noreturn]] void FallaRutina(long long numero, const QString& descripcion) {
    // Thrown as ExcepcionBD because the step handlers below take that type; the routine's own
    // errors thus reach the same box as database errors.
    throw ExcepcionBD(ErrorPropio(numero, descripcion));
}

// A number written into SQL with "." as the decimal mark.
QString NumeroInvariante(double v) {
    // vb::CStr writes the regional decimal mark, so 12.5 may come out as "12,5", which SQL would
    // read as two items.
    QString t = vb::CStr(v);
    t.replace(vb::MarcaDecimal(), QLatin1Char('.'));
    return t.trimmed();
}

// A date literal written by the caller: a quoted one is quoted again safely, so a quote inside
// it cannot end it; any other form passes as written.
QString LiteralFecha(const QString& valor) {
    const QString v = valor.trimmed();
    // The outer quotes come off and inner doubled quotes become single before Literal quotes the
    // text again; without that, a quote the caller had already doubled would be doubled twice.
    if (v.size() >= 2 && v.startsWith(QLatin1Char('\'')) && v.endsWith(QLatin1Char('\'')))
        return Literal(v.mid(1, v.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    return v;
}

// The suite's technicians program writes the picture path under another column.
const QString kProgramaTecnicos = QStringLiteral("ZelquorTecnicos");

// ADO type of a declared SQL type, as the schema words it.

}  // namespace

// The column is trimmed on both sides, so a key stored as "  AB" is found by "AB". Valor is not
// trimmed here; the caller passes it without padding.
QString SentenciaBuscaEnTablaTexto(const QString& Tabla, const QString& Valor, const QString& Campo) {
    return QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral("  with(nolock)  WHERE ") + QStringLiteral("LTRIM(RTRIM(") +
           Campo + QStringLiteral(")) =") + Literal(Valor);
}

// Works in three steps that share sql: build the statement, translate its names, run it. The
// result stays false unless the last step finds a row, so an abandoned lookup reads as "not
// found".
bool BuscaEnTabla(const QString& Tabla, const QString& Valor, const QString& Campo, Recordset* Rs, const QVariant& Tipo,
                  const QString& Condicion, bool SoloLectura) {
    QString sql;
    bool resultado = false;
    auto cajaError = [](const ExcepcionBD& e) {
        return DecisionDeRespuesta(dlg::MsgBox(e.error.Description, dlg::vbCritical | dlg::vbAbortRetryIgnore,
                                               QStringLiteral("Aviso al Operador")));
    };
    EjecutaPasos(
        {[&] {
             // A condition takes over the whole search: Valor, Campo and Tipo are then ignored,
             // and a missing type code is no error.
             if (!Condicion.isEmpty()) {
                 sql = QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" with(nolock)  ") +
                       (Condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive) ? QStringLiteral(" ")
                                                                                          : QStringLiteral(" WHERE ")) +
                       Condicion;
                 return true;
             }
             // Raised inside the step, so the operator sees it in the same box as a failed query.
             if (!Tipo.isValid() || Tipo.isNull())
                 FallaRutina(449, QStringLiteral("Argumento no opcional: falta el tipo del dato buscado."));
             const QString cabeza = QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral("  with(nolock)  WHERE ");
             switch (Tipo.toInt()) {
                 case 8:
                     sql = SentenciaBuscaEnTablaTexto(Tabla, Valor, Campo);
                     break;
                 case 7:
                     sql = cabeza + Campo + QStringLiteral(" = ") + LiteralFecha(Valor) + QStringLiteral(" ");
                     break;
                 case 3: case 4: case 5:
                     // Only the leading number of the text is compared, so "12abc" searches for
                     // 12.
                     sql = cabeza + Campo + QStringLiteral(" = ") + NumeroInvariante(vb::Val(Valor));
                     break;
                 default:
                     sql = cabeza + Campo + QStringLiteral(" = ") + Valor;
             }
             return true;
         },
         [&] {
             // If the translation throws, sql keeps its former text, so running the step again
             // starts from the same statement.
             sql = gDB().SS_TSinonimos(sql);
             return true;
         },
         [&] {
             // The Oracle text goes into a local and sql stays as it was; repeating this step
             // therefore never translates an already translated statement.
             const QString texto = gDB().motor() == Motor::Oracle ? gDB().ORACLE_Dicc(sql) : sql;
             if (Rs) {
                 // A recordset the caller used before is closed first, which also lets the step
                 // run again after a failure that left it open.
                 if (Rs->State() != Recordset::adStateClosed) Rs->Close();
                 // Read-only lookups force cursor 0 and lock 1; otherwise the settings the caller
                 // put on Rs before the call decide.
                 const int cursor = SoloLectura ? 0 : Rs->CursorType;
                 const int bloqueo = SoloLectura ? 1 : Rs->LockType;
                 gDB().gCnn().AbreRecordset(*Rs, texto, cursor, bloqueo);
                 resultado = HayFila(*Rs);
             } else {
                 // With no Rs the caller wants just the answer, so the rows are read through a
                 // local recordset and closed at once.
                 Recordset local;
                 gDB().gCnn().AbreRecordset(local, texto, 0, 1);
                 resultado = HayFila(local);
                 local.Close();
             }
             return true;
         }},
        cajaError);
    return resultado;
}

bool EsDocumentoCuitCuil(const QString& TipoDocumento) {
    // TipoDocumento is the code; the decision rests on the description stored for it, trimmed and
    // in upper case.
    const QString d = gDB()
                          .DatosTabla(QStringLiteral("TA_TIPODOCUMENTO"), TipoDocumento, QStringLiteral("Descripcion"),
                                      QStringLiteral("Codigo"))
                          .toString()
                          .trimmed()
                          .toUpper();
    // The match is on the whole description. A spelling outside this list counts as another
    // document type, and ValidaCuit then accepts any number for it.
    static const QStringList validas{QStringLiteral("CUIT"),    QStringLiteral("CUIT."),    QStringLiteral("C.U.I.T"),
                                     QStringLiteral("C.U.I.T."), QStringLiteral("CUIL"),    QStringLiteral("CUIL."),
                                     QStringLiteral("C.U.I.L"), QStringLiteral("C.U.I.L.")};
    return validas.contains(d);
}

bool CuitValido(const QString& Numero) {
    const QString limpio = Utilidades::QuitaCaracteres(Numero, QStringLiteral("-/. "));
    if (limpio.size() != 11) return false;
    // Only ASCII digits pass, because the sum below subtracts '0' from each character and needs a
    // result from 0 to 9.
    for (const QChar c : limpio)
        if (c < u'0' || c > u'9') return false;
    // The kinds the tax authority issues: people (20, 23, 24, 25, 26, 27), companies (30, 33,
    // 34) and the foreign countries' generic numbers (50, 51, 55). All zeros is none of them.
    static const QStringList prefijos{QStringLiteral("20"), QStringLiteral("23"), QStringLiteral("24"), QStringLiteral("25"),
                                      QStringLiteral("26"), QStringLiteral("27"), QStringLiteral("30"), QStringLiteral("33"),
                                      QStringLiteral("34"), QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("55")};
    // The check digit alone would not reject eleven zeros: their sum is 0, which gives check digit
    // 0 and matches.
    if (!prefijos.contains(limpio.left(2))) return false;
    static const int pesos[] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int suma = 0;
    for (int i = 0; i < 10; ++i) suma += (limpio[i].unicode() - u'0') * pesos[i];
    // Example: 20-12345678 sums 10+0+3+4+21+24+25+24+21+16 = 148; 148 % 11 is 5 and 11 - 5 is 6,
    // so 20-12345678-6 is valid. The outer % 11 turns the 11 that a remainder of 0 gives into 0.
    const int digito = (11 - suma % 11) % 11;
    // A remainder of 1 asks for a check digit of 10, which no CUIT carries.
    return digito < 10 && limpio[10].unicode() - u'0' == digito;
}

bool ValidaCuit(const QString& Numero, const QString& TipoDocumento) {
    if (!EsDocumentoCuitCuil(TipoDocumento)) return true;
    return CuitValido(Numero);
}

QString CargaTiposDocumento() {
    Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM TA_TIPODOCUMENTO");
    gDB().AbrirRecordset(sql, rs);
    QString codigo;
    // A recordset that did not open skips the loop, and the result is "".
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString d = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Descripcion"))).trimmed().toUpper();
        // CUIL is left out here, unlike in EsDocumentoCuitCuil. The first match wins, and as the
        // query has no ORDER BY, the database decides which one that is if several rows qualify.
        if (d == u"CUIT." || d == u"CUIT" || d == u"C.U.I.T." || d == u"C.U.I.T") {
            codigo = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("codigo"))).trimmed();
            break;
        }
    }
    gDB().CierraRecordset(rs);
    return codigo;
}

void AgregaCampoSegunTipo(const QString& Tabla, QString& Campo, QString& Valor, bool Reinicia) {
    // Done before anything else because the type lookup and the name comparison below work with
    // the bare column name.
    Campo.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    const TipoColumnaADO tipo = gDB().gCnn().TipoColumna(Tabla, Campo);
    // Only the name written to the statement changes; the type above was looked up under the
    // caller's name.
    const QString nombre =
        (identidad::NombreArchivoPrograma().compare(kProgramaTecnicos, Qt::CaseInsensitive) == 0 &&
         Campo.compare(QLatin1String("RutaImagen"), Qt::CaseInsensitive) == 0)
            ? QStringLiteral("Fotografia")
            : Campo;
    // A copy, because AgregaCampoSQL removes apostrophes from the variable it receives; the
    // caller's Valor stays untouched.
    QString valor = Valor;
    if (DB_Dll::ADOText(tipo.tipo)) {
        // AgregaCampoSQL writes the word Null unquoted even for a text. A width from 1 to 29 gets
        // the fitted value, while 30 or more, or no known width, gets it trimmed.
        if (valor.trimmed().isEmpty()) valor = QStringLiteral("Null");
        else if (tipo.largo > 0 && tipo.largo < 30) valor = Utilidades::AjustaLargo(valor, tipo.largo);
        else valor = valor.trimmed();
        AgregaCampoSQL(nombre, valor, QStringLiteral("'"), Reinicia);
    } else if (DB_Dll::ADONumeric(tipo.tipo) || DB_Dll::ADOCurrency(tipo.tipo)) {
        // An empty value becomes 0 here, not Null as in text and date columns.
        AgregaCampoSQL(nombre, valor, QStringLiteral("@"), Reinicia);
    } else if (DB_Dll::ADOBoolean(tipo.tipo)) {
        QString v = ValorBooleano(valor, true) ? QStringLiteral("1") : QStringLiteral("0");
        AgregaCampoSQL(nombre, v, QStringLiteral("'"), Reinicia);
    } else if (DB_Dll::adodate(tipo.tipo)) {
        // Blank and unreadable dates both end as Null, without a message. A readable one is not
        // reformatted, so it reaches the server in the caller's own format.
        if (!vb::IsDate(valor)) valor = QStringLiteral("Null");
        AgregaCampoSQL(nombre, valor, QStringLiteral("'"), Reinicia);
    } else {
        // A type none of the tests recognises is written as a quoted text, untrimmed.
        AgregaCampoSQL(nombre, valor, QStringLiteral("'"), Reinicia);
    }
}

QStringList ListaMonedas() {
    QStringList monedas;
    if (!gUsaMultilesMonedas) return monedas;
    Recordset rs;
    QString sql = QStringLiteral("SELECT * FROM TA_MONEDAS  with(nolock)  ORDER BY CODIGO");
    gDB().AbrirRecordset(sql, rs);
    // A blank description still adds an element, so each position in the list matches the row's
    // place in CODIGO order.
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
        monedas << Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Descripcion"))).trimmed().toUpper();
    gDB().CierraRecordset(rs);
    return monedas;
}

// A float 10.7 is really about 10.6999998 and would differ from an exact 10.7; as a four-decimal
// amount both are 10.7000. One matching setting is enough.
bool EsAlicuotaIVAValida(float Alicuota) {
    // Rates are compared as the four-decimal amounts they stand for, so that a rate single
    // precision cannot hold exactly (10.7) still matches its setting.
    const Currency tasa = Currency::DesdeDouble(static_cast<double>(Alicuota));
    for (const char* clave : {"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1", "PIVADIF2"})
        if (Utilidades::ValorMoneda(Cfg(QString::fromLatin1(clave))) == tasa) return true;
    return false;
}

void ImprimeAsientosCpte(const QString& TipoCpte, const QString& IdComprobante, const QString& Fecha, bool CentroCosto) {
    // The identifier is cut by fixed positions: "000100001234A" gives "0001", "00001234" and "A".
    // A shorter one leaves the later parts short or empty, and the query then looks for exactly
    // those.
    QString sucursal = IdComprobante.mid(0, 4);
    QString numero = IdComprobante.mid(4, 8);
    QString letra = IdComprobante.mid(12, 1);
    QString tc = TipoCpte;
    // The GROUP BY folds the lines of one ledger entry into a single row, so the loop prints each
    // entry once and not once per line.
    QString sql = QStringLiteral("SELECT TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO FROM "
                                 "@ADMIN_MV_ASIENTOS with(nolock) WHERE TC=") +
                  Literal(TipoCpte) + QStringLiteral(" AND SUCURSAL=") + Literal(sucursal) + QStringLiteral(" AND NUMERO=") +
                  Literal(numero) + QStringLiteral(" AND LETRA=") + Literal(letra) + QStringLiteral(" AND FECHA=") +
                  Literal(Fecha) +
                  QStringLiteral(" GROUP BY TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],MES_OPERATIVO,PERIODO");
    Recordset rs;
    gDB().AbrirRecordset(sql, rs);
    bool centroCosto = CentroCosto;
    bool pantalla = true;
    bool angosto = false;
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        QString mes = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Mes_Operativo")));
        QString asiento = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("numero asiento")));
        const QVariant periodo = Utilidades::ValorCampo(rs.Campo(QStringLiteral("Periodo")));
        puertos::ImprimeAsiento(tc, sucursal, numero, letra, mes, asiento, periodo, centroCosto, pantalla, angosto);
    }
    gDB().CierraRecordset(rs);
}

bool PuedeModificarImporte(const QString& Tarea) {
    bool resultado = false;
    // Declared outside the steps because the first opens it, the second reads it and the third
    // closes it.
    Recordset rs;
    EjecutaPasos(
        {[&] {
             QString sql = QStringLiteral("SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE IDTAREA = ") +
                           Literal(Utilidades::AjustaLargo(Tarea.trimmed(), 4));
             gDB().AbrirRecordset(sql, rs);
             return true;
         },
         [&] {
             // No such task is a normal outcome: the step ends with the result still false and the
             // recordset is closed next.
             if (!HayFila(rs)) return true;
             const QVariant v = rs.Campo(QStringLiteral("modificavalor"));
             // A Null is reported as error 94 rather than taken as "no"; it is raised before the
             // result is assigned, which stays false.
             if (v.isNull()) FallaRutina(94, QStringLiteral("Uso no válido de Null"));
             resultado = v.toInt() != 0;
             return true;
         },
         [&] {
             gDB().CierraRecordset(rs);
             return true;
         }},
        [](const ExcepcionBD& e) {
            return DecisionDeRespuesta(ManejaError(ErrorDe(e), 18, QStringLiteral("PuedeModificarImporte")));
        });
    return resultado;
}

bool ExisteArchivo(const QString& Ruta) {
    // isFile rules out folders; opening the file then proves that this user can read it, which its
    // presence alone does not.
    if (Ruta.isEmpty() || !QFileInfo(Ruta).isFile()) return false;
    QFile f(Ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.close();
    return true;
}

QString LimpiaSeparadorSerie(const QVariant& Texto) {
    const QString t = Utilidades::ValorCampoTexto(Texto);
    // The marks are built from character codes because a 0 inside a plain literal would end it.
    // Trimming comes last: in "AB", a blank and a 0 mark, the blank is at the end only once the
    // mark is gone.
    return Utilidades::QuitaCaracteres(t, QString(QChar(0)) + QChar(255) + QChar(10)).trimmed();
}
