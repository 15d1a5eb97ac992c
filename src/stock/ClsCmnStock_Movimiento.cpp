// The stock movement of a saved document: normalised document values, passes, one row per
// line and per lot or serial entry, the consumption of components and the stock ledger entry.
#include <QCoreApplication>
#include <QRegularExpression>

#include "access/AmbitoLecturas.h"
#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Sesion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModSentenciasSQL.h"
#include "stock/ClsCmnStock.h"
#include "stock/MovimientoInterno.h"

namespace movstock {

namespace {
// Sign, figures and one decimal mark ("12", "-1,5", ".5", "3."), read by hand when every
// character is ASCII: two cells of every line of every movement come here. Anything else goes
// to the pattern, whose figures are every script's.
bool EsCantidadEscrita(const QString& t) {
    // Static, so the pattern is compiled once and not for every cell.
    static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    qsizetype i = 0;
    const qsizetype n = t.size();
    // One character outside ASCII is enough to hand over the whole text, because figures of other
    // scripts are valid for the pattern.
    for (const QChar c : t)
        if (c.unicode() >= 0x80) return numero.match(t).hasMatch();
    if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
    const auto cifras = [&] {
        const qsizetype desde = i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
        return i - desde;
    };
    const qsizetype enteras = cifras();
    if (i < n && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        const qsizetype decimales = cifras();
        // A mark needs figures on at least one side, so a lone point or comma is refused.
        if (enteras == 0 && decimales == 0) return false;
    } else if (enteras == 0) {
        return false;
    }
    // Everything must have been consumed. In 1.234,5 the reading stops at the comma, after one
    // mark and its figures, so a thousands separator makes the text invalid.
    return i == n;
}
}  // namespace

double LeeCantidad(const QString& texto) {
    const QString t = texto.trimmed();
    // An empty cell is a quantity of 0, not an error. Fila relies on this when a list has fewer
    // quantities than entries.
    if (t.isEmpty()) return 0;
    if (!EsCantidadEscrita(t))
        throw Fallo{13, QStringLiteral("No coinciden los tipos: la cantidad \"%1\" no es un número").arg(t)};
    // Reached only with text already checked, so a badly written quantity stops the movement
    // instead of being taken for some other number.
    return Utilidades::ValorDoble(t);
}

bool Marca(const QString& celda) { return ValorBooleano(celda.trimmed(), true); }

QString Ajusta25(const QString& codigo) { return Utilidades::AjustaLargo(codigo.trimmed(), 25); }

namespace {
// Row in the high bits, column in the low 20, so keys stay distinct while the column is below
// 1048576. Row 3, column 5 gives 3 * 1048576 + 5 = 3145733.
qint64 ClaveCelda(int fila, int col) { return (qint64(fila) << 20) | qint64(col); }
}  // namespace

QString Estado::Celda(int fila, int col) const {
    // Values set with Fija take precedence over the grid, which stays unchanged. Without any, the
    // key is not even computed.
    if (!fijadas.isEmpty()) {
        const auto i = fijadas.constFind(ClaveCelda(fila, col));
        if (i != fijadas.constEnd()) return *i;
    }
    return g.TextMatrix(fila, col);
}

void Estado::Fija(int fila, int col, const QString& texto) { fijadas.insert(ClaveCelda(fila, col), texto); }

void Estado::Emite(const QString& sentencia) {
    // Deferred mode only collects the statement, in order, for the caller to run; a database error
    // cannot appear at this point.
    if (p.GeneraSentenciaSQL) {
        salida.Movimiento.append(sentencia);
        return;
    }
    DB_Dll& db = gDB();
    if (!db.EjecutaConsultaSQL(sentencia)) {
        // The connection's error list is read before the message box is opened, and the first
        // error supplies both text and number.
        const QList<ErrorBD>& errores = db.gCnn().Errors;
        const QString descripcion = errores.isEmpty() ? QStringLiteral("Error al grabar el stock") : errores.first().Description;
        dlg::MsgBox(descripcion, dlg::vbCritical, QStringLiteral("Aviso al operador"));
        // The last value marks the failure as already shown, so ActualizaStock undoes the work
        // without a second message.
        throw Fallo{errores.isEmpty() ? 0 : errores.first().NativeError, descripcion, true};
    }
}

}  // namespace movstock

using namespace movstock;

QString SentenciasStock::Texto() const {
    QString t;
    // The mark goes before each statement, not between them. With movements A and B and entry C
    // the text is CR A CR B CR CR LF C, and with nothing at all it is a single CR.
    for (const QString& s : Movimiento) t += QLatin1Char('\r') + s;
    return t + QLatin1Char('\r') + TextoAsiento(Asiento);
}

QString TextoAsiento(const QStringList& sentencias) {
    QString t;
    for (const QString& s : sentencias) t += QStringLiteral("\r\n") + s;
    return t;
}

namespace {

bool EsTipo(const QString& tc, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (tc.trimmed().compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}
// The word stands in a document field to say that the value is to be taken from each grid line.
bool EsMarcador(const QString& v) { return v.trimmed().compare(QStringLiteral("ELDELGRID"), Qt::CaseInsensitive) == 0; }
bool EsSi(const QString& clave) { return Cfg(clave).trimmed().compare(QStringLiteral("SI"), Qt::CaseInsensitive) == 0; }

// The entry's lot and serial: before and after its first character 255.
void Parte(const QString& entrada, QString& lote, QString& serie) {
    // Without a character 255 the index is -1, and both lote and serie would receive the whole
    // entry. Callers therefore check for the mark first.
    const qsizetype i = entrada.indexOf(QChar(255));
    lote = entrada.left(i);
    serie = entrada.mid(i + 1);
}

// The rows of one line on one pass.
void Fila(Estado& e, int fila) {
    ParametrosStock& p = e.p;
    // Reads go through Estado, so a value set with Fija is seen here in place of the grid's.
    const auto celda = [&](int c) { return e.Celda(fila, c); };
    const double cantidadLinea = LeeCantidad(celda(ColArt::Cantidad));
    // Called only for its check: text that is not a number in this cell stops the movement, and
    // the value itself is not used.
    LeeCantidad(celda(ColArt::CantBl));
    const bool talle = Marca(celda(ColArt::PideTalle)), conSerie = Marca(celda(ColArt::PideSerie)),
               conLote = Marca(celda(ColArt::PideLote));
    const bool perecedero = !celda(ColArt::Perecedero).trimmed().isEmpty() && ValorBooleano(celda(ColArt::Perecedero), true);
    const QString c24 = celda(ColArt::NroLote), c25 = celda(ColArt::NroSerie);
    int n = 0;
    if (e.signo == 1) {
        // Together the conditions cover sized articles and every transfer, whose entries are
        // listed in the lot cell. Otherwise the serial cell is counted along with the lot cell.
        if (talle || (conSerie && p.EsTransferencia) || (!conSerie && p.EsTransferencia)) n = e.cptes.Cuenta_Series_Lotes(c24, QString(), false);
        else if (conSerie) n = e.cptes.Cuenta_Series_Lotes(c25, c24, true);
        else n = e.cptes.Cuenta_Series_Lotes(c25, c24, false);
    } else {
        n = e.cptes.Cuenta_Series_Lotes(c24, QString(), false);
    }
    const auto entrada = [&](const QString& lista, int j) { return e.cptes.ExtraeSerieLote(lista, j); };
    int j = 0;
    // The test is at the end, so a line without entries (n = 0) still goes round once and can give
    // its single row with the whole quantity.
    for (;;) {
        e.secuencia += 1;
        ++j;
        double cantidad = cantidadLinea;
        QString lote, serie;
        bool saltar = false;
        if (e.signo == 1) {
            lote = Ajusta25(entrada(c24, j));
            serie = Ajusta25(entrada(c25, j));
            if (perecedero) {
                // A perishable takes the whole lot cell as one lot, not its j-th entry, and falls
                // back to the fixed lot when the cell is empty.
                lote = Ajusta25(c24);
                if (lote.isEmpty() && !p.LoteFijo.isEmpty()) lote = Ajusta25(p.LoteFijo);
            } else if (talle) {
                const QString ent = entrada(c24, j);
                // For sized articles the two cells are parallel lists, entry j in one and its
                // quantity in the other. An empty entry leaves the line's whole quantity on the
                // row.
                if (!ent.isEmpty()) {
                    QString l = ent, s;
                    if (ent.contains(QChar(255))) Parte(ent, l, s);
                    lote = Ajusta25(l);
                    serie.clear();
                    cantidad = LeeCantidad(entrada(c25, j));
                    saltar = cantidad == 0;
                }
            } else {
                if (!lote.isEmpty() && lote.contains(QChar(255))) lote = Ajusta25(lote.left(lote.indexOf(QChar(255))));
                if (lote.isEmpty() && !p.LoteFijo.isEmpty()) lote = Ajusta25(p.LoteFijo);
                if (conSerie) {
                    // A transfer lists its serials in the lot cell and their quantities in the
                    // serial cell. Any other receipt lists the serials themselves, each worth 1,
                    // so three serials give three rows of 1.
                    const QString ent = entrada(p.EsTransferencia ? c24 : c25, j);
                    if (!ent.isEmpty()) {
                        if (ent.contains(QChar(255))) {
                            QString l, s;
                            Parte(ent, l, s);
                            lote = Ajusta25(l);
                            serie = Ajusta25(s);
                        } else {
                            // An entry without the mark is just a serial; the lot worked out above
                            // stays.
                            serie = Ajusta25(ent);
                        }
                        cantidad = p.EsTransferencia ? LeeCantidad(entrada(c25, j)) : 1;
                        saltar = cantidad == 0;
                    }
                } else if (p.LoteFijo.isEmpty()) {
                    if (j >= 2 || (p.EsTransferencia && conLote)) cantidad = LeeCantidad(entrada(c25, j));
                    if (cantidad == 0) {
                        // Articles with lots drop an entry of zero quantity; one without lots has
                        // no list to look at and moves the line's quantity.
                        if (talle || conSerie || conLote) saltar = true;
                        else cantidad = cantidadLinea;
                    }
                }
            }
        } else {
            const QString ent = entrada(c24, j);
            if (talle) {
                // The entry's closing mark 255 (and anything after it) is no part of the lot.
                lote = Ajusta25(ent.contains(QChar(255)) ? ent.left(ent.indexOf(QChar(255))) : ent);
                // A sized article carries no serial, so whatever follows the mark is left out.
                serie.clear();
                cantidad = LeeCantidad(entrada(c25, j));
                saltar = cantidad == 0;
            } else if (!ent.isEmpty()) {
                // Going out, an entry can bring lot and serial together, with its quantity at the
                // same position of the other cell. Without the mark it is all lot. An empty entry
                // gives a row with neither and the line's whole quantity.
                QString l = ent, s;
                if (ent.contains(QChar(255))) Parte(ent, l, s);
                lote = Ajusta25(l);
                serie = Ajusta25(s);
                cantidad = LeeCantidad(entrada(c25, j));
                saltar = cantidad == 0;
            }
        }
        if (saltar) {
            // Gives back the number taken at the top of the loop, so skipped entries leave no gap
            // in the sequence.
            e.secuencia -= 1;
        } else {
            // Ends the line altogether, including the entries not yet looked at.
            if (cantidad < 0 && e.esOP && e.tieneSPNL) return;
            e.Emite(FormaFila(e, fila, lote, serie, cantidad, n));
            if (!p.GeneraSentenciaSQL) {
                // The immediate mode posts the row's ledger amounts with it.
                QString motivo = p.IdMotivoStock, tc = p.TC, suc = p.SucNroLetra.mid(0, 4), nro = p.SucNroLetra.mid(4, 8),
                        letra = p.SucNroLetra.mid(12, 1);
                bool debito = true;
                // Here the ledger is asked for this one grid row; deferred mode asks once for the
                // whole document, with 0 in place of the row, after all the passes.
                int sec = 1;
                for (const QString& s : e.stock.GeneraAsientoStock(e.g, motivo, tc, suc, nro, letra, p.Fecha, debito, 0, fila, sec,
                                                                   p.Contexto))
                    e.Emite(s);
            }
        }
        bool sigue = false;
        if (e.signo == 1 && (talle || conSerie)) sigue = j < n && n > 1;
        else if (e.signo == 1) sigue = j < cantidadLinea && n > 1 && j < n;
        else sigue = j < n && n > 1;
        if (!sigue) return;
    }
}

}  // namespace

// Checks the business unit, normalises p, writes the rows pass by pass, then consumes components
// and adds the ledger entry. p is rewritten on the way: several fields end up as SQL literals,
// such as 'OC' with its quotes, so the caller must not use it afterwards as plain values. HayError
// reports the outcome; failures of the two kinds caught below do not reach the caller as
// exceptions.
void ClsCmnStock::ActualizaStock(FlexGrid& MSFlexGrid2, ParametrosStock& p, SentenciasStock& Sentencias, bool& HayError) {
    HayError = false;
    // Refused before the transaction opens and before p or Sentencias is touched.
    if (gUnegocio.trimmed().isEmpty()) {
        dlg::MsgBox(QStringLiteral("ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado una unidad de negocio"),
                    dlg::vbCritical, QStringLiteral("Atencion!"));
        HayError = true;
        return;
    }
    DB_Dll& db = gDB();
    // The caller may bring statements already collected; this copy lets a failure drop only those
    // added here.
    const SentenciasStock antes = Sentencias;
    Estado e{*this, cptes_, MSFlexGrid2, p, Sentencias};
    e.cargaInsumos = EsSi(QStringLiteral("CargaInsumosProduccion"));
    const bool loteAutoING = EsSi(QStringLiteral("AsignacionAutomaticaDeLoteING"));
    const bool loteAutoINGOP = EsSi(QStringLiteral("AsignacionAutomaticaDeLoteINGOP"));
    e.confirmaUDEquiv = EsSi(QStringLiteral("ConfirmaUDEquiv"));
    std::unique_ptr<GuardaTransaccion> transaccion;
    // Only immediate mode needs a transaction, as deferred mode collects its statements. It is
    // declared outside the try so that it still exists in the handlers, and Confirma is reached
    // only when everything has succeeded.
    if (!p.GeneraSentenciaSQL) transaccion = std::make_unique<GuardaTransaccion>(db.gCnn());
    try {
        p.TcOrigen = Utilidades::AjustaLargo(p.TcOrigen.trimmed(), 4);
        e.esOP = EsTipo(p.TC, {"OP"});
        if (e.esOP) e.tieneSPNL = TieneSPNL(p.TC, p.SucNroLetra);
        const auto literal = [&](QString& v, bool& porLinea) {
            // Three outcomes: the marker stays as it is and sets the flag, a blank becomes the
            // bare word NULL, and anything else becomes a quoted literal ready to be joined to a
            // statement.
            porLinea = EsMarcador(v);
            if (porLinea) return;
            v = v.trimmed().isEmpty() ? QStringLiteral("NULL") : db.SQLValue(v.trimmed());
        };
        literal(p.TcOrigen, e.origenPorLinea);
        literal(p.ComprobanteOrigen, e.cpteOrigenPorLinea);
        const QString irOblig = Cfg(QStringLiteral("IR_Oblig")).trimmed();
        const bool irObligatorio = !irOblig.isEmpty() && irOblig.compare(QStringLiteral("NO"), Qt::CaseInsensitive) != 0;
        // The comparison includes the quotes because the value is already a literal. An origin
        // taken from the lines still holds the marker, so it does not match and no order is
        // updated.
        if (EsTipo(p.TC, {"FCC", "RMC"}) && p.TcOrigen.compare(QStringLiteral("'OC'"), Qt::CaseInsensitive) == 0 && !irObligatorio) {
            // The purchase order's reception date goes with the document's own statements; the
            // order is its supplier's (another supplier may hold an order of the same number).
            const QString cuenta = p.Cuenta.trimmed();
            e.Emite(QStringLiteral("UPDATE c_mv_cpte set FechaRecepcion=") + db.SQLValue(p.Fecha) + QStringLiteral(" where TC=") +
                    p.TcOrigen + QStringLiteral(" and IDCOMPROBANTE=") + p.ComprobanteOrigen +
                    (cuenta.isEmpty() ? QString() : QStringLiteral(" and CUENTA=") + db.SQLValue(cuenta)) +
                    QStringLiteral(" and fecharecepcion is null"));
        }
        // A sign given by the caller wins, then the one of the document type; if both are 0 the
        // document is treated as going out.
        e.signo = p.SignoRemota != 0 ? p.SignoRemota : ObtieneSignoComprobante(p.TC, false);
        if (e.signo == 0) e.signo = -1;
        // Uses the document's sign, before the passes change it. One setting covers every type and
        // the other only OP; the lot obtained replaces any that came in p.
        if (((e.esOP && loteAutoINGOP) || loteAutoING) && e.signo == 1) p.LoteFijo = ObtieneLoteAutomatico();
        QCoreApplication::processEvents();
        e.esCompras = db.DatosTabla(QStringLiteral("V_TA_CPTE"), p.TC, QStringLiteral("SISTEMA"), QStringLiteral("Codigo"))
                          .toString()
                          .trimmed()
                          .compare(QStringLiteral("COMPRAS"), Qt::CaseInsensitive) == 0;
        e.depositoPorLinea = EsMarcador(p.IdDeposito);
        if (!e.depositoPorLinea) {
            // An empty depot takes the configured default; the marker is left alone for the lines
            // to decide.
            const QString d = p.IdDeposito.trimmed().isEmpty() ? Cfg(QStringLiteral("DepositoDefault")).trimmed() : p.IdDeposito.trimmed();
            p.IdDeposito = db.SQLValue(Utilidades::AjustaLargo(d, 4));
        }
        e.motivoPorLinea = EsMarcador(p.IdMotivoStock);
        if (!e.motivoPorLinea) {
            const QString m = QString(p.IdMotivoStock).remove(QLatin1Char('\''));
            if (!m.trimmed().isEmpty()) p.IdMotivoStock = db.SQLValue(Utilidades::AjustaLargo(m, 4));
            else if (m.isEmpty())
                p.IdMotivoStock = db.SQLValue(Utilidades::AjustaLargo(Cfg(QStringLiteral("MotivoStockDefault")).trimmed(), 4));
            else p.IdMotivoStock = QStringLiteral("NULL");
        }
        p.IdDepositoDestino = p.IdDepositoDestino.trimmed().isEmpty()
                                  ? QStringLiteral("NULL")
                                  : db.SQLValue(Utilidades::AjustaLargo(p.IdDepositoDestino.trimmed(), 4));
        int pasadas = (p.EsTransferencia || e.esOP) ? 2 : 1;
        if (e.esOP && e.tieneSPNL) pasadas = 1;
        // Fila adds 1 before it builds a row, so with SecuenciaFija at 10 the first row finds the
        // counter at 11.
        e.secuencia = p.SecuenciaFija > 0 ? static_cast<float>(p.SecuenciaFija) : 0;
        if (e.esOP) {
            // An order moves everything within one depot, so its destination is its own.
            p.IdDepositoDestino = p.IdDeposito;
            QString sql = QStringLiteral("SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM V_MV_STOCK WHERE TC = ") +
                          db.SQLValue(Utilidades::AjustaLargo(p.TC.trimmed(), 4)) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                          db.SQLValue(p.SucNroLetra);
            Recordset rs;
            db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
            double maximo = 0;
            if (rs.State() == Recordset::adStateOpen && !rs.Eof())
                maximo = Utilidades::ValorDoble(Utilidades::ValorCampoTexto(rs.Campo(0)));
            db.CierraRecordset(rs);
            // Follows the rows already stored for the same order and replaces any fixed sequence.
            // With a stored maximum of 7 the counter starts at 8 and the first row gets 9; with
            // none it starts at 0 and the first row gets 1.
            if (maximo != 0) maximo += 1;
            e.secuencia = static_cast<float>(maximo);
        }
        // The lines' articles are read once for the document, not once per line.
        LecturasAnticipadas anticipadas;
        // Has to come before the passes and ConsumeInsumos, whose single reads it answers in
        // advance. The flag is true just for PorDefault, the case in which CuentaDeFila goes to
        // the article.
        LeeArticulosPorAdelantado(MSFlexGrid2, p.Cuenta.trimmed().compare(QStringLiteral("PorDefault"), Qt::CaseInsensitive) == 0);
        // Kept apart because the loop sets e.signo anew on each pass.
        const int signoDocumento = e.signo;
        for (e.pasada = 1; e.pasada <= pasadas; ++e.pasada) {
            // A transfer goes out on the first pass and in on the second; an order does the
            // reverse, in first and then out.
            if (p.EsTransferencia) e.signo = e.pasada == 1 ? -1 : 1;
            else if (e.esOP) e.signo = e.pasada == 1 ? 1 : -1;
            else e.signo = signoDocumento;
            for (int fila = 1; fila < MSFlexGrid2.Rows(); ++fila) {
                const bool mueve = (Utilidades::ValorMoneda(MSFlexGrid2.TextMatrix(fila, ColArt::Cantidad)) != Currency{} ||
                                    Utilidades::ValorMoneda(MSFlexGrid2.TextMatrix(fila, ColArt::CantBl)) != Currency{}) &&
                                   !MSFlexGrid2.TextMatrix(fila, ColArt::Codigo).trimmed().isEmpty();
                if (!mueve) continue;
                // Splits an order's lines between the passes: those marked -1 in CantidadInsumo
                // enter on the first, the others go out on the second. When there is a single
                // pass, only the marked ones move.
                if (e.esOP && (e.pasada == 1) != (MSFlexGrid2.TextMatrix(fila, ColArt::CantidadInsumo) == u"-1")) continue;
                Fila(e, fila);
                if (p.MuestraCartel) QCoreApplication::processEvents();
            }
        }
        QCoreApplication::processEvents();
        // Comes after the document's own rows and uses the sign left by the last pass.
        ConsumeInsumos(e);
        if (p.EsTransferencia) {
            e.pasada = 3;
            e.signo = -e.signo;
            ConsumeInsumos(e);
        }
        if (p.GeneraSentenciaSQL) {
            // The origin is a quoted literal by now, so it goes through LimpiaTexto before being
            // compared with plain codes.
            const QString origen = Utilidades::LimpiaTexto(p.TcOrigen).trimmed();
            const auto igual = [](const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
            int tipoMov = 0;
            // The first match decides, so the order matters: an RM on comodato gets 2 even if its
            // account is also the distribution centre's, and 1 is left for the remaining RM. Types
            // not listed keep 0.
            if ((EsTipo(p.TC, {"IR"}) && igual(origen, "OC")) || EsTipo(p.TC, {"RMC"})) tipoMov = 5;
            else if (EsTipo(p.TC, {"IR"}) && igual(origen, "RM")) tipoMov = 4;
            else if (EsTipo(p.TC, {"RM"}) && e.comodato) tipoMov = 2;
            else if (EsTipo(p.TC, {"RM"}) && !p.Cuenta.trimmed().isEmpty() &&
                     p.Cuenta.trimmed().compare(Cfg(QStringLiteral("CuentaCtroDist")).trimmed(), Qt::CaseInsensitive) == 0)
                tipoMov = 3;
            else if (EsTipo(p.TC, {"RM"})) tipoMov = 1;
            QString motivo = p.IdMotivoStock, tc = p.TC, suc = p.SucNroLetra.mid(0, 4), nro = p.SucNroLetra.mid(4, 8),
                    letra = p.SucNroLetra.mid(12, 1);
            bool debito = true;
            int sec = 1;
            Sentencias.Asiento += GeneraAsientoStock(MSFlexGrid2, motivo, tc, suc, nro, letra, p.Fecha, debito, tipoMov, 0, sec,
                                                     p.Contexto);
        } else {
            transaccion->Confirma();
        }
    } catch (const Fallo& f) {
        // A failure can come while a row is half built, and its fields would otherwise remain in
        // the shared list.
        gCamposSQL.clear();
        Sentencias = antes;
        HayError = true;
        // Only failures not yet shown are reported here. Those raised without a number are
        // reported as 13, the number LeeCantidad uses.
        if (!f.mostrado)
            db.TratamientoErrores(ErrorPrograma{f.numero == 0 ? 13 : f.numero, f.descripcion, QStringLiteral("ActualizaStock")}, 18,
                                  QStringLiteral("ActualizaStock"));
    } catch (const ExcepcionBD& x) {
        // Database exceptions bring no mark of having been shown, so they are reported in every
        // case, after the same clean-up.
        gCamposSQL.clear();
        Sentencias = antes;
        HayError = true;
        db.TratamientoErrores(ErrorDe(x), 18, QStringLiteral("ActualizaStock"));
    }
}
