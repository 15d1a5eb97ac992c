// Cost-centre distribution of one ledger line: loading, cell checks, confirmation, statements.
#include "ledger/costcentres/DistribucionCCosto.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "ledger/LecturaContable.h"
#include "ledger/LecturaSentencias.h"
#include "ledger/costcentres/GrillaCCosto.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"

using namespace contable;

// Rows written by Sentencias since the last reset, or -1 while counting is off.
// ClsCCosto::SCriptCCosto sets it before its loop and returns it to 0 afterwards, and
// ActualizaHayCuentasCC2 writes it in place of the sequence placeholder.
short gSecuenciaCCosto = 0;

// A bare number of a cost-centre statement (entry number, sequence): digits, or the
// placeholders that a later step replaces; anything else ends the statement's building.
QString NumeroDeSentencia(const QString& texto) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+$"));
    const QString t = texto.trimmed();
    // The result goes into SQL without quotes, so the whole text has to match: " 125 " gives
    // "125", while "12.5", "12a" and an empty text throw error 13.
    if (numero.match(t).hasMatch() || t == u"@@@@9999" || t == u"@@@@8888") return t;
    throw ExcepcionBD(ErrorPropio(13, QStringLiteral("No coinciden los tipos")));
}

namespace {

bool Mismo(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }

QString EntradaTabla(const Recordset& rs) {
    return Texto(rs, QStringLiteral("CODIGO")) + QStringLiteral("    - ") + Texto(rs, QStringLiteral("NOMBRE")) +
           QStringLiteral(" - ") + Texto(rs, QStringLiteral("CONCEPTO"));
}

}  // namespace

// Calculated amounts reach the grid in this format. Validato reads them back from the cells and
// passes Total through the same format, so both sides of its comparison are rounded alike.
QString DistribucionCCosto::Formateado(const Currency& c) { return FmtMoneda(c, -1, false, 0); }
QString DistribucionCCosto::Formateado(double d) { return Formateado(Currency::DesdeDouble(d)); }

// Leaves only the heading row, which drops the lines of an earlier load. Data rows start at 1, and
// the loops over the grid count on that.
void DistribucionCCosto::Inicializa() {
    g_.SetCols(5);
    g_.SetRows(1);
    const QStringList titulos = {QStringLiteral("Línea"), QStringLiteral("C.Costo"), QStringLiteral("Descripción"),
                                 QStringLiteral("Porcentaje"), QStringLiteral("Importe")};
    // The titles are placed by position while the cells are written through the kCol constants, so
    // the two orders have to agree.
    for (int c = 0; c < 5; ++c) g_.SetTextMatrix(0, c, titulos[c]);
}

// Adds a row at the end and fills it with texts the caller has already formatted; only the
// description is looked up here, by the centre's code.
void DistribucionCCosto::AgregaLinea(const QString& numero, const QString& codigo, const QString& porcentaje,
                                     const QString& importe) {
    g_.AgregaFila();
    const int f = g_.Rows() - 1;
    g_.SetTextMatrix(f, kColLinea, numero);
    g_.SetTextMatrix(f, kColCodigo, codigo);
    g_.SetTextMatrix(f, kColDescripcion,
                     gDB().DatosTabla(QStringLiteral("TA_CCOSTO"), codigo, QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"))
                         .toString());
    g_.SetTextMatrix(f, kColPorcentaje, porcentaje);
    g_.SetTextMatrix(f, kColImporte, importe);
}

// Fills the grid from the first source that applies: the earlier text, the table given in Dist,
// the account's CC_DIST table, its rows for the current business unit, and last its own rows.
// hayLinea tells that the grid was prepared, hayCCostos that there is something to distribute.
DistribucionCCosto::Carga DistribucionCCosto::CargaLinea(const QString& cuenta, const Currency& importe, const QString& Dist,
                                                         const QString& CCostoActual) {
    DB_Dll& db = gDB();
    Carga r;
    // Set before any return, because CargaTabla, ValidaCelda, Validato and Sentencias work with
    // this account and total later.
    Cuenta = cuenta;
    Total = importe;
    if (Utilidades::EstaVacio(cuenta)) return r;

    // An earlier text wins over the configured tables, so percentages already chosen are kept. Its
    // amounts are not read but worked out again on the new total: 30 percent on 2000 gives 600.
    if (!CCostoActual.isEmpty()) {
        r.hayLinea = true;
        Inicializa();
        // The line number is the position of the piece. "\r\nINSERT..\r\nINSERT..\r\n" splits into
        // an empty piece, the two statements as 1 and 2, and a last piece with only the line feed,
        // which is skipped as blank.
        const QStringList piezas = CCostoActual.split(QLatin1Char('\r'));
        for (int n = 0; n < piezas.size(); ++n) {
            if (piezas[n].trimmed().isEmpty()) continue;
            const QList<InsertLeido> leidos = LeeInserts(piezas[n], QStringLiteral("MV_ASIENTOSCCOSTO"));
            // A piece that is not a cost-centre row gives no line.
            if (leidos.isEmpty() || !leidos[0].legible) continue;
            const QString codigo = Utilidades::QuitaCaracteres(leidos[0].Valor(QStringLiteral("CCosto")).trimmed(), QStringLiteral("'"));
            const QString porc = Utilidades::QuitaCaracteres(leidos[0].Valor(QStringLiteral("Porcentaje")).trimmed(), QStringLiteral("'"));
            AgregaLinea(QString::number(n), codigo, FmtMoneda(porc), Formateado(VM(porc).ToDouble() * importe.ToDouble() / 100.0));
            r.hayCCostos = true;
        }
        return r;
    }

    QString tabla;
    // A table passed by the caller replaces the account's own CC_DIST, which is then not even
    // read.
    if (!Dist.isEmpty()) {
        tabla = Utilidades::AjustaLargo(Dist, 4);
    } else {
        const Recordset rs = Lee(QStringLiteral("SELECT CC_DIST FROM MA_CUENTAS WHERE CODIGO=") + db.SQLValue(cuenta));
        if (!rs.Bof() && !Texto(rs, QStringLiteral("CC_DIST")).trimmed().isEmpty()) tabla = Texto(rs, QStringLiteral("CC_DIST"));
    }
    QString fuente;
    if (!tabla.isEmpty()) {
        fuente = QStringLiteral("SELECT * FROM MA_CUENTAS_CCDIST  with(nolock)  WHERE CODIGO = ") + db.SQLValue(tabla);
    } else {
        const QString propia =
            QStringLiteral("SELECT * FROM MA_CUENTASCCOSTO  with(nolock)  WHERE CODIGO = ") + db.SQLValue(cuenta.trimmed());
        const Recordset rs = Lee(propia);
        // The flag is taken from the first of the account's own rows, so an account without such
        // rows never goes by business unit.
        bool porUnidad = !rs.Bof() && !EsNulo(rs, QStringLiteral("VARIABLEPORUD")) && SiNo(rs, QStringLiteral("VARIABLEPORUD"));
        const QString porNegocio = QStringLiteral("SELECT * FROM MA_CUENTASCCOSTO_UNEG  with(nolock)  WHERE CODIGO = ") +
                                   db.SQLValue(cuenta.trimmed()) + QStringLiteral(" AND UNEGOCIO = ") +
                                   db.SQLValue(Utilidades::AjustaLargo(gUnegocio, 4));
        // If the current unit has no rows, the account's general rows are used instead of leaving
        // the line without a distribution.
        if (porUnidad) porUnidad = !Lee(porNegocio).Bof();
        fuente = porUnidad ? porNegocio : propia;
    }
    Recordset rs = Lee(fuente);
    // Also reached when a distribution table has no rows. Unless the account has USACCOSTOS=1, the
    // result then says that there is no line and no centres.
    if (rs.Bof()) {
        if (!db.ExisteEnTabla(QStringLiteral("MA_CUENTAS"), QString(), QString(), nullptr, 8,
                              QStringLiteral("CODIGO=") + db.SQLValue(cuenta) + QStringLiteral(" AND USACCOSTOS=1")))
            return r;
        // An account that uses cost centres and has none configured is distributed by hand:
        // the window opens empty instead of the line going without cost centres.
        Inicializa();
        r.hayLinea = r.hayCCostos = true;
        return r;
    }
    r.hayLinea = true;
    // Must be read before the loop below moves the recordset on, since the table's code, name and
    // concept are taken from its first row.
    if (!tabla.isEmpty()) r.entradaTabla = EntradaTabla(rs);
    Inicializa();
    for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
        const double p = rs.Campo(QStringLiteral("PORCENTAJE")).toDouble();
        // Each amount is rounded on its own, so the sum of the rows can differ slightly from the
        // total; Validato allows for that.
        AgregaLinea(QString::number(n), Texto(rs, QStringLiteral("CCOSTO")).trimmed(), FmtMoneda(vb::CStr(p)),
                    Formateado(p * importe.ToDouble() / 100.0));
        r.hayCCostos = true;
    }
    return r;
}

// Replaces the grid's lines with those of another distribution table. It needs a CargaLinea before
// it, because the amounts are worked out on the Total set there; account and total stay as they
// were.
void DistribucionCCosto::CargaTabla(const QString& codigo) {
    Inicializa();
    Recordset rs = Lee(QStringLiteral("SELECT * FROM MA_CUENTAS_CCDIST  with(nolock)  WHERE CODIGO=") + gDB().SQLValue(codigo));
    for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
        const double p = rs.Campo(QStringLiteral("PORCENTAJE")).toDouble();
        AgregaLinea(QString::number(n), Texto(rs, QStringLiteral("CCOSTO")).trimmed(), Texto(rs, QStringLiteral("PORCENTAJE")).trimmed(),
                    Formateado(Total.ToDouble() * p / 100.0));
    }
}

// Returns an empty text when the value is accepted and the message to show when it is not.
// Percentage and amount keep each other in step: accepting one rewrites the other in the same row.
// The caller's valor comes back trimmed and, for those two fields when accepted and not empty,
// formatted. Other field names are accepted unchecked.
QString DistribucionCCosto::ValidaCelda(int fila, const QString& DataField, QString& valor, bool* divisionPorCero) {
    if (divisionPorCero) *divisionPorCero = false;
    valor = valor.trimmed();
    const QString campo = DataField.trimmed();
    if (fila < 1) return {};
    if (Mismo(campo, QStringLiteral("Porcentaje"))) {
        // An empty percentage is accepted only while the row has no cost centre, so a blank row
        // can be left without an error.
        if (valor.isEmpty())
            return g_.TextMatrix(fila, kColCodigo).trimmed().isEmpty() ? QString() : QStringLiteral("Debe ingresar un porcentaje!!!");
        if (!Utilidades::EsNumero(valor)) return QStringLiteral("Debe ingresar un valor numérico!!!");
        const double v = Utilidades::ValorDoble(valor);
        if (v < 0 || v > 100) return QStringLiteral("El porcentaje debe ser un valor entre 0 y 100!!!");
        // With a total of 2000, typing 12.5 puts 250 in the amount.
        g_.SetTextMatrix(fila, kColImporte, Formateado(Total.ToDouble() * v / 100.0));
        valor = Formateado(v);
    } else if (Mismo(campo, QStringLiteral("Importe"))) {
        if (valor.isEmpty())
            return g_.TextMatrix(fila, kColCodigo).trimmed().isEmpty() ? QString() : QStringLiteral("Debe ingresar un importe!!!");
        if (!Utilidades::EsNumero(valor)) return QStringLiteral("Debe ingresar un valor numérico!!!");
        const double v = Utilidades::ValorDoble(valor);
        if (v < 0) return QStringLiteral("Debe ingresar un valor positivo!!!");
        if (VM(valor) > Total) return QStringLiteral("El importe no puede ser mayor al importe total!!!");
        // The checks above let only a zero amount get this far when the total is zero. The
        // division below has no result then, so the flag lets the caller tell this case from an
        // ordinary message.
        if (Total == Currency{}) {
            if (divisionPorCero) *divisionPorCero = true;
            return QStringLiteral("División por cero");
        }
        // The reverse calculation: 500 out of a total of 2000 gives 25 percent.
        g_.SetTextMatrix(fila, kColPorcentaje, Formateado(v * 100.0 / Total.ToDouble()));
        valor = Formateado(v);
    } else if (Mismo(campo, QStringLiteral("CCosto"))) {
        if (valor.isEmpty())
            return g_.TextMatrix(fila, kColImporte).trimmed().isEmpty() ? QString() : QStringLiteral("Debe ingresar un Centro de Costo.");
        Recordset rs;
        if (!gDB().ExisteEnTabla(QStringLiteral("TA_CCOSTO"), valor, QStringLiteral("CODIGO"), &rs, 8, QString(), true))
            return QStringLiteral("El Centro de Costo ingresado es inexistente.");
        // Written before the two checks that follow, so the name is already in the grid when a
        // heading centre or a repeated one is refused.
        g_.SetTextMatrix(fila, kColDescripcion, Texto(rs, QStringLiteral("DESCRIPCION")));
        // A null or blank Titulo counts as an ordinary centre; only a true value bars it.
        if (!EsNulo(rs, QStringLiteral("Titulo")) && !Texto(rs, QStringLiteral("Titulo")).trimmed().isEmpty() &&
            ValorBooleanoCampo(rs.Campo(QStringLiteral("Titulo"))))
            return QStringLiteral("El centro de Costos es Titulo, seleccione otro!");
        // The row being edited is left out, otherwise a code entered again in its own row would
        // count as repeated.
        for (int i = 1; i < g_.Rows(); ++i) {
            if (i == fila) continue;
            if (Mismo(g_.TextMatrix(i, kColCodigo).trimmed(), valor))
                return QStringLiteral("El Centro de Costo se repite en la línea ") + g_.TextMatrix(i, kColLinea);
        }
    }
    return {};
}

// Tells whether the window has to be shown before the line is turned into statements. It starts
// from yes, and without a configuration row or a value in its flag it stays there.
bool DistribucionCCosto::PideConfirmacion(const std::function<bool()>& codigosValidos) {
    DB_Dll& db = gDB();
    bool respuesta = true;
    QString tabla;
    {
        const Recordset rs = Lee(QStringLiteral("SELECT CC_DIST FROM MA_CUENTAS WHERE CODIGO=") + db.SQLValue(Cuenta));
        if (!rs.Bof() && !Texto(rs, QStringLiteral("CC_DIST")).trimmed().isEmpty()) tabla = Texto(rs, QStringLiteral("CC_DIST"));
    }
    if (!tabla.isEmpty()) {
        const Recordset rs = Lee(QStringLiteral("SELECT PIDECONFIRMACION FROM MA_CUENTAS_CCDIST WHERE CODIGO=") + db.SQLValue(tabla));
        // The stored flag is negated: a true value gives false, that is, no window. For an account
        // with a distribution table this alone decides, and the percentages in the grid are not
        // checked.
        if (!rs.Bof() && !Texto(rs, QStringLiteral("PIDECONFIRMACION")).isEmpty())
            respuesta = !ValorBooleanoCampo(rs.Campo(QStringLiteral("PIDECONFIRMACION")));
        return respuesta;
    }
    {
        const Recordset rs =
            Lee(QStringLiteral("SELECT * FROM MA_CUENTASCCOSTO  with(nolock)  WHERE CODIGO = ") + db.SQLValue(Cuenta.trimmed()));
        if (!rs.Bof() && !EsNulo(rs, QStringLiteral("Pideconfirmacion")))
            respuesta = !ValorBooleanoCampo(rs.Campo(QStringLiteral("Pideconfirmacion")));
    }
    // From here on the account's flag allows going without the window, but the grid must also add
    // up; each failed check below brings the window back.
    if (respuesta) return true;
    long long suma = 0;
    for (int i = 1; i < g_.Rows(); ++i) {
        if (g_.TextMatrix(i, kColCodigo).trimmed().isEmpty()) continue;
        if (VM(g_.TextMatrix(i, kColPorcentaje).trimmed()) <= Currency{}) continue;
        // Corrects the cell itself and not just the sum, so Sentencias later writes the 100 as
        // well.
        if (VM(g_.TextMatrix(i, kColPorcentaje).trimmed()) > Currency::DesdeEntero(100))
            g_.SetTextMatrix(i, kColPorcentaje, QStringLiteral("100"));
        const double p = VM(g_.TextMatrix(i, kColPorcentaje).trimmed()).ToDouble();
        // The running sum is rounded after every row, not once at the end, so fractions do not
        // build up: 50.5 gives 50, and 50 + 49.5 = 99.5 gives 100.
        suma = std::llround(std::nearbyint(double(suma) + p));  // halves to the even number
    }
    if (suma != 100) return true;
    // The check of the codes is optional; an empty function is taken as passed.
    if (codigosValidos && !codigosValidos()) return true;
    Currency porc, importe;
    return !Validato(porc, importe);
}

// Adds onto the values it receives, so both must come in as zero. They go back with the sums of
// the grid, which are the figures MensajeFueraDeLimites takes.
bool DistribucionCCosto::Validato(Currency& Porc, Currency& Importe) const {
    for (int i = 1; i < g_.Rows(); ++i) {
        Importe = Importe + VM(g_.TextMatrix(i, kColImporte));
        Porc = Porc + VM(g_.TextMatrix(i, kColPorcentaje));
    }
    const Currency total = VM(FmtMoneda(Total, -1, false, 0));
    if (total == Importe && Porc == Currency::DesdeEntero(100)) return true;
    const Currency diferencia = Importe > total ? Importe - total : total - Importe;
    // Rounded rows are accepted when the amounts miss the total by less than 0.5, whatever the
    // percentages add up to. Three rows of 33.33 on a total of 100 differ by 0.01 and pass; a
    // difference of exactly 0.5 does not.
    return diferencia < *Currency::DesdeTexto(QStringLiteral("0.5"));
}

// Only builds the text, with the expected figures first and the sums received after them; showing
// it is left to the caller.
QString DistribucionCCosto::MensajeFueraDeLimites(const Currency& Porc, const Currency& Importe) const {
    const QString nl = QStringLiteral("\r\n");
    return QStringLiteral("LOS DATOS ESTÁN FUERA DE LOS LÍMITES ESPERADOS!!!") + nl + nl + QStringLiteral("Valores esperados:") + nl +
           QStringLiteral("    Porcentaje = 100.000") + nl + QStringLiteral("    Importe = ") + FmtMoneda(Total, -1, false, 0) +
           nl + QStringLiteral("Valores resultantes:") + nl + QStringLiteral("    Porcentaje = ") + Formateado(Porc) + nl +
           QStringLiteral("    Importe = ") + Formateado(Importe) + nl + nl +
           QStringLiteral("Por favor corrija los datos y vuelva a intentarlo.");
}

// Writes one INSERT per usable row, all with the same entry number and sequence, for the account
// given to CargaLinea. Percentage and amount are taken as they stand in the grid, so what is
// stored is the rounded figure shown there. A grid without usable rows gives an empty text.
QString DistribucionCCosto::Sentencias(const QString& Periodo, const QString& NumeroAsiento, const QString& DH,
                                       const QString& TipoReg, const QString& Moneda, const QString& fecha,
                                       const QString& Secuencia) const {
    DB_Dll& db = gDB();
    QString r;
    for (int i = 1; i < g_.Rows(); ++i) {
        const QString codigo = g_.TextMatrix(i, kColCodigo).trimmed();
        if (VM(g_.TextMatrix(i, kColPorcentaje).trimmed()) <= Currency{} || codigo.isEmpty()) continue;
        // Checked only once a row is to be written, so a bad date does no harm when there is
        // nothing to distribute. Without the check the month column would be taken from a text
        // that is no date.
        if (!vb::IsDate(fecha)) throw ExcepcionBD(ErrorPropio(13, QStringLiteral("No coinciden los tipos")));
        r += QStringLiteral("INSERT INTO MV_ASIENTOSCCOSTO (PERIODO,[NUMERO ASIENTO],[DEBE-HABER],Tipo_Reg,Moneda,Fecha,"
                            "MES_OPERATIVO,CUENTA,SECUENCIA,CCosto,Porcentaje,Importe) VALUES (") +
             db.SQLValue(Periodo) + u',' + NumeroDeSentencia(NumeroAsiento) + u',' + db.SQLValue(DH) + u',' +
             db.SQLValue(TipoReg) + u',' + db.SQLValue(Utilidades::AjustaLargo(Moneda, 4)) + u',' + db.SQLValue(fecha) + u',' +
             QString::number(vb::CDate(fecha).date().month()) + u',' + db.SQLValue(Cuenta) + u',' +
             NumeroDeSentencia(Secuencia) + u',' + db.SQLValue(codigo) + u',' +
             db.SQLValue(g_.TextMatrix(i, kColPorcentaje), QStringLiteral("@")) + u',' +
             db.SQLValue(g_.TextMatrix(i, kColImporte), QStringLiteral("@")) + QStringLiteral(")\r\n");
        // Counts written rows only, and leaves -1 alone because that value means counting is off.
        if (gSecuenciaCCosto != -1) ++gSecuenciaCCosto;
    }
    return r;
}
