/*
 * Builds the rows and formula values for a printed receipt or payment order and stores the rows in
 * AUX_MV_CPTE under the current machine user. GeneraAuxiliarRecibo_PagoCobranza drives a Recibo
 * through Arma, Escribe and Formulas, in that order. Arma walks two cursors side by side, the
 * documents being settled and the ledger lines that pay for them, and joins them into rows while
 * running totals add up; Formulas later turns those totals into text. Database and configuration
 * steps run through Paso, whose Abandono exception unwinds to the entry function, which still
 * writes the rows finished by then.
 */
#include "printing/receipts/IMP_Recibos.h"

#include <array>
#include <optional>

#include "access/Configuracion.h"
#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "ledger/posting/ModAsientos.h"
#include "platform/Currency.h"
#include "platform/utilidades/Textos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "printing/common/ImporteEnLetras.h"
#include "printing/output/PasosConError.h"
#include "routines/ModFormatos.h"

namespace {

const QString kRutina = QStringLiteral("GeneraAuxiliarRecibo_PagoCobranza");
const QString kMonedaLocal = QStringLiteral("   1");

// Left on the error box's Abort: the rows built so far are still written.
struct Abandono {};

// Case ignored, trailing blanks ignored, as the database compares codes.
bool Igual(const QString& a, const QString& b) {
    auto sinCola = [](const QString& s) {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
        return QStringView(s).left(n);
    };
    return sinCola(a).compare(sinCola(b), Qt::CaseInsensitive) == 0;
}

// Trailing blanks are significant here, unlike in Igual: "CB  " does not match "CB". The document
// type is tested as the caller passed it, not in its four-character form.
bool EsUnoDe(const QString& tc, std::initializer_list<const char*> tipos) {
    for (const char* t : tipos)
        if (tc.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// One statement under the common error box: Ignore goes on, any answer but Retry leaves.
void Paso(const std::function<void()>& paso) {
    if (!impresion::Intenta(kRutina, paso)) throw Abandono{};
}

// The result is assigned inside the step, so a failed query that is abandoned leaves through
// Abandono and no caller goes on with an unfilled recordset.
Recordset Lee(const QString& sql) {
    Recordset rs;
    Paso([&] { rs = gDB().gCnn().Execute(sql); });
    return rs;
}

Currency Dinero(const Recordset& rs, const char* campo) { return Utilidades::ValorMoneda(rs.Texto(QString::fromLatin1(campo))); }

// Applied documents' amounts: configured decimals, no thousands separators.
QString Monto(const Currency& c) { return FmtMoneda(c, -1, false); }
// Payment lines' amounts.
QString MontoMedio(const Currency& c) { return vb::Format(QVariant::fromValue(c), QStringLiteral("########0.00")); }
// Report formulas' amounts.
QString MontoFormula(const Currency& c) { return FmtMoneda(c, 2, true); }

// One row of AUX_MV_CPTE. Index 0 of the array is never used, so an index equals the number in
// COLUMNAn. A column without a value is stored as null, which differs from an empty string.
// Columns 1, 2, 3, 9 and 11 belong to the applied document, the others to the payment.
struct FilaRecibo {
    QString tipo = QStringLiteral("1");
    std::array<std::optional<QString>, 14> columna{};  // 1 to 13
};

// A blank account gives no condition at all, so the query then covers the document under every
// account. The text starts with AND and must follow an existing WHERE condition.
QString ClausulaCuenta(const QString& cuenta) {
    const QString c = cuenta.trimmed();
    return c.isEmpty() ? QString() : QStringLiteral(" AND CUENTA = ") + gDB().SQLValue(c) + QStringLiteral(" ");
}

// Returns the account itself when ma_cuentas holds it with the given means of payment, otherwise
// an empty string; callers test only for emptiness. An empty account is answered without a query.
QString CuentaDeMedio(const QString& cuenta, const char* medio) {
    if (cuenta.isEmpty()) return {};
    Recordset rs = gDB().gCnn().Execute(QStringLiteral("select * from ma_cuentas where codigo = ") + gDB().SQLValue(cuenta) +
                                        QStringLiteral(" and MedioDePago = '") + QLatin1String(medio) + QLatin1Char('\''));
    return rs.Eof() ? QString() : cuenta;
}

// Holds one document from reading to writing. The cursors, totals and concept are shared by the
// private methods and are never reset, so an instance serves a single Arma call.
class Recibo {
public:
    Recibo(const QString& tc, const QString& sucursal, const QString& numero, const QString& letra, const QString& cuenta)
        : tc_(tc), sucursal_(sucursal), numero_(numero), letra_(letra), cuenta_(cuenta), id_(sucursal + numero + letra),
          tcAjustado_(Utilidades::AjustaLargo(tc.trimmed(), 4)) {}

    // False when the document has nothing to print.
    bool Arma(int copias, int items) {
        esRecibo_ = EsUnoDe(tc_, {"CB", "CBFP", "CBCT"});
        Paso([&] {
            incluyeCuit_ = Cfg(QStringLiteral("IncluirCuitLibrador")).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
        });
        Paso([&] { CuentasRetencionesCobroPago(ctaRetIVA_, ctaRetIB_, ctaRetGan_, ctaDescuento_, esRecibo_); });
        DB_Dll& db = gDB();
        // Sums the applications so that each origin document gives one row per account, even when
        // it was settled in several parts.
        aplicadas_ = Lee(QStringLiteral("SELECT CUENTA,TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, SUM(IMPORTE) AS IMPORTE, TC_PRINT, "
                                        "IDCOMPROBANTE_PRINT, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN From MV_APLICACION "
                                        " WHERE TC_PRINT = ") +
                         db.SQLValue(tcAjustado_) + QStringLiteral(" AND IDCOMPROBANTE_PRINT = ") + db.SQLValue(id_) +
                         QStringLiteral(" GROUP BY CUENTA, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN, TC_PRINT, IDCOMPROBANTE_PRINT, "
                                        "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN ORDER BY TCO_ORIGEN, IDCOMPROBANTE_ORIGEN"));
        // In the entry's own order, so the same receipt always prints the same way. The save posts
        // a type with a ledger equivalent ("EQU_CBCT") under that type: its payment lines are there.
        QString tcAsiento;
        Paso([&] { tcAsiento = ObtieneTCEquivalente(tc_); });
        tcAsiento = tcAsiento.trimmed().isEmpty() ? tcAjustado_ : Utilidades::AjustaLargo(tcAsiento.trimmed(), 4);
        asientos_ = Lee(QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = ") + db.SQLValue(tcAsiento) +
                        QStringLiteral(" AND SUCURSAL = ") + db.SQLValue(sucursal_) + QStringLiteral(" AND NUMERO = ") +
                        db.SQLValue(numero_) + QStringLiteral(" AND LETRA = ") + db.SQLValue(letra_) +
                        QStringLiteral(" ORDER BY SECUENCIA"));
        // A negative record count is taken as zero, so it cannot upset the comparison below.
        const int nAplicadas = std::max(aplicadas_.RecordCount(), 0);
        nAsientos_ = std::max(asientos_.RecordCount(), 0);
        // Leaves filas_ empty. The caller still runs Escribe, which then only removes the rows of
        // the earlier print, and the formulas stay as they were.
        if (nAplicadas == 0 && nAsientos_ == 0) return false;
        // Decides how MitadAplicada looks up each document. A tie counts for the applied
        // documents: 2 against 2 gives true, 1 against 3 gives false.
        aplicadasMandan_ = nAplicadas >= nAsientos_;

        // Both lists to their ends: no applied document and no payment line is left unprinted.
        while (!aplicadas_.Eof() || !asientos_.Eof()) {
            FilaRecibo fila;
            if (!aplicadas_.Eof()) MitadAplicada(fila);
            // The totals are read back from the formatted columns, so they add up the rounded
            // amounts that the rows show. A column left without a value counts as zero.
            importeCpte_ += ValorColumna(fila, 9);
            importeAplicado_ += ValorColumna(fila, 3);
            importeSaldo_ += ValorColumna(fila, 11);
            if (!asientos_.Eof()) MitadPago(fila);
            filas_.append(fila);
            // Both cursors move only after both halves are built, because MitadPago compares the
            // ledger line with the account of the current applied document. MitadPago may itself
            // have run asientos_ to its end, hence the fresh Eof tests.
            if (!aplicadas_.Eof()) aplicadas_.MoveNext();
            if (!asientos_.Eof()) asientos_.MoveNext();
        }
        // The order matters: the extra applications must be counted before the padding is worked
        // out, and the copies come last so that they repeat both. With 4 rows, 10 items and 2
        // copies the result is 4 + 6 = 10 rows, then 20.
        OtrasAplicaciones();
        Relleno(items);
        Copias(copias);
        return true;
    }

    void Formulas(QStringList& formulas) {
        // Must come first, since it may fill withholding totals that the sum below and the
        // formulas use.
        RetencionesDeCabecera();
        // What the payment covers beyond the applied documents. Means of 900, a discount of 50 and
        // withholdings of 50 against 800 applied give 200. Types beginning with CB show the result
        // as TOTAL whatever its sign; other types show it as Anticipo, with '0' when it is not
        // positive.
        const Currency anticipo =
            importeMP_ + descuentos_ + retGanancias_ + retIBrtos_ + retIVA_ + retOtras_ + retSUSS_ - importeAplicado_;
        const QStringList valores = {
            QStringLiteral("Prm_ImporteCpte = '") + MontoFormula(importeCpte_) + QLatin1Char('\''),
            QStringLiteral("Prm_ImporteAplicado = '") + MontoFormula(importeAplicado_) + QLatin1Char('\''),
            QStringLiteral("Prm_ImporteSaldo = '") + MontoFormula(importeSaldo_) + QLatin1Char('\''),
            QStringLiteral("Prm_ImporteEnLetras = '") +
                NombrePropio(ImporteEnLetras(vb::CStr(importeMP_), 0, QStringLiteral(" Pesos "))) + QLatin1Char('\''),
            QStringLiteral("Prm_ImporteMP = '") + MontoFormula(importeMP_) + QLatin1Char('\''),
            QStringLiteral("Prm_RetGanancias = '") + MontoFormula(retGanancias_) + QLatin1Char('\''),
            QStringLiteral("Prm_RetIVA = '") + MontoFormula(retIVA_ + retOtras_) + QLatin1Char('\''),
            QStringLiteral("Prm_RetIBrtos = '") + MontoFormula(retIBrtos_) + QLatin1Char('\''),
            QStringLiteral("Prm_RetSUSS = '") + MontoFormula(retSUSS_) + QLatin1Char('\''),
            QStringLiteral("Prm_DescuentosOtorgados = '") + MontoFormula(descuentos_) + QLatin1Char('\''),
            QStringLiteral("Prm_Concepto = '") + Utilidades::LimpiaTexto(concepto_) + QLatin1Char('\''),
            tc_.left(2).compare(QLatin1String("CB"), Qt::CaseInsensitive) == 0
                ? QStringLiteral("TOTAL =  '") + MontoFormula(anticipo) + QLatin1Char('\'')
                : (anticipo > Currency{} ? QStringLiteral("Anticipo =  '") + MontoFormula(anticipo) + QLatin1Char('\'')
                                         : QStringLiteral("Anticipo =  '0'")),
        };
        // Only the caller's first formula survives, at index 0, and any others are replaced. An
        // empty list gets an empty string there, so the computed values start at index 1 either
        // way.
        const QString cero = formulas.isEmpty() ? QString() : formulas.first();
        formulas = QStringList{cero} + valores;
    }

    // The machine's earlier rows go and this print's rows come in one transaction.
    void Escribe() {
        Paso([&] {
            DB_Dll& db = gDB();
            Conexion& c = db.gCnn();
            // The guard lives inside the step, so a run of the step covers the delete and all the
            // inserts together. Confirma has to stay after the last insert, or a failure halfway
            // could leave a partial set of rows.
            GuardaTransaccion guarda(c);
            c.Execute(QStringLiteral("DELETE AUX_MV_CPTE WHERE USUARIO = ") + db.SQLValue(gMaquinaUsuario));
            QStringList nombres = {QStringLiteral("USUARIO"), QStringLiteral("TC"), QStringLiteral("IDCOMPROBANTE"),
                                   QStringLiteral("IDCOMPLEMENTO"), QStringLiteral("TIPO")};
            for (int i = 1; i <= 13; ++i) nombres << QStringLiteral("COLUMNA%1").arg(i);
            for (const FilaRecibo& f : filas_) {
                // The values must follow the order of nombres: five fixed ones, then columns 1 to
                // 13, 18 in all.
                QVariantList valores = {gMaquinaUsuario, tc_, id_, 0, f.tipo};
                for (int i = 1; i <= 13; ++i) valores << (f.columna[i] ? QVariant(*f.columna[i]) : QVariant());
                c.InsertaFila(QStringLiteral("AUX_MV_CPTE"), nombres, valores);
            }
            guarda.Confirma();
        });
    }

private:
    static Currency ValorColumna(const FilaRecibo& f, int i) {
        return f.columna[i] ? Utilidades::ValorMoneda(*f.columna[i]) : Currency{};
    }

    // Fills columns 1, 2, 3, 9 and 11 from the current applied document without moving the cursor.
    // If no source knows the document, columns 1 and 9 stay null and it adds nothing to the
    // document total, while its applied amount still prints.
    void MitadAplicada(FilaRecibo& fila) {
        DB_Dll& db = gDB();
        const QString tco = aplicadas_.Texto(QStringLiteral("TCO_ORIGEN"));
        const QString suc = aplicadas_.Texto(QStringLiteral("SUCURSAL_ORIGEN"));
        const QString num = aplicadas_.Texto(QStringLiteral("NUMERO_ORIGEN"));
        const QString let = aplicadas_.Texto(QStringLiteral("LETRA_ORIGEN"));
        const QString tco4 = Utilidades::AjustaLargo(tco, 4);
        const QString clave = suc + num + let;
        const QString clausula = ClausulaCuenta(cuenta_);
        const QString porPartes = QStringLiteral(" AND SUCURSAL = ") + db.SQLValue(suc) + QStringLiteral(" AND NUMERO = ") +
                                  db.SQLValue(num) + QStringLiteral(" AND LETRA = ") + db.SQLValue(let) + QLatin1Char(' ');
        fila.columna[2] = tco + QLatin1Char('-') + clave;
        QString tabla = QStringLiteral("V_MV_CPTE");
        // The purchases view is considered only when the applied documents are at least as many as
        // the ledger lines; otherwise the search begins in V_MV_CPTE whatever the type's system.
        if (aplicadasMandan_) {
            QString sistema;
            Paso([&] {
                sistema = db.DatosTabla(QStringLiteral("V_TA_CPTE"), tco.trimmed(), QStringLiteral("SISTEMA"),
                                        QStringLiteral("Codigo"))
                              .toString();
            });
            if (sistema.trimmed().compare(QLatin1String("COMPRAS"), Qt::CaseInsensitive) == 0) tabla = QStringLiteral("C_MV_CPTE");
        }
        Recordset rs = Lee(QStringLiteral("SELECT FECHA,IMPORTE FROM ") + tabla + QStringLiteral(" WHERE TC = ") +
                           db.SQLValue(tco4) + QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(clave) +
                           QStringLiteral(" ") + clausula);
        if (!rs.Eof()) {
            fila.columna[1] = rs.Texto(QStringLiteral("FECHA"));
            fila.columna[9] = Monto(Dinero(rs, "IMPORTE"));
        } else if (aplicadasMandan_) {
            rs = Lee(QStringLiteral("SELECT FECHA,IMPORTE FROM MV_ASIENTOS WHERE TC = ") + db.SQLValue(tco4) + porPartes + clausula);
            if (!rs.Eof()) {
                fila.columna[1] = rs.Texto(QStringLiteral("FECHA"));
                fila.columna[9] = Monto(Dinero(rs, "IMPORTE"));
            }
        } else {
            rs = Lee(QStringLiteral("SELECT FECHA,CABIMPORTE, FECHASUBDIARIO FROM MV_ASIENTOS WHERE TC = ") + db.SQLValue(tco4) +
                     porPartes + clausula);
            if (!rs.Eof()) {
                const bool subdiario = !rs.Campo(QStringLiteral("FECHASUBDIARIO")).isNull();
                fila.columna[1] = rs.Texto(subdiario ? QStringLiteral("FECHASUBDIARIO") : QStringLiteral("FECHA"));
                fila.columna[9] = Monto(Dinero(rs, "CABIMPORTE"));
            }
        }
        rs = Lee(QStringLiteral("SELECT SALDO FROM VE_SALDOAPLICACION WHERE TCO_ORIGEN = ") + db.SQLValue(tco4) +
                 QStringLiteral(" AND SUCURSAL_ORIGEN = ") + db.SQLValue(suc) + QStringLiteral(" AND NUMERO_ORIGEN = ") +
                 db.SQLValue(num) + QStringLiteral(" AND LETRA_ORIGEN = ") + db.SQLValue(let) + QStringLiteral(" ") + clausula);
        // No balance row means nothing is pending, printed as "0" rather than left null.
        fila.columna[11] = rs.Eof() ? QStringLiteral("0") : Monto(Dinero(rs, "SALDO"));
        fila.columna[3] = Monto(Dinero(aplicadas_, "IMPORTE"));
    }

    // The payment half: the first ledger line of a printable kind from the current one on;
    // withholdings and discounts only add to their totals.
    void MitadPago(FilaRecibo& fila) {
        for (;;) {
            const QString cta = asientos_.Texto(QStringLiteral("CUENTA"));
            QString descripcion;
            // Marks a line that sits on the receipt's own account, and so is the counterpart
            // rather than a means of payment. A marked line skips the cash, debit, card and
            // document tests, but can still count as a withholding or discount, or print as a
            // cheque or bank line.
            bool marca = false;
            if (!cuenta_.isEmpty() && !aplicadas_.Eof()) {
                const QString deAplicada = aplicadas_.Texto(QStringLiteral("CUENTA"));
                marca = Igual(deAplicada, cuenta_) && Igual(cta, deAplicada);
            }
            bool efectivo = false;
            Paso([&] { efectivo = EsCuentaEfectivoRetencion(QString(), descripcion, cta); });
            if (!marca && efectivo && Igual(cuenta_, cta)) marca = true;
            // When the receipt's own account is the discount account, its lines must not be added
            // up as discounts. The clearing lasts for the rest of the receipt.
            if (!marca && Igual(cuenta_, ctaDescuento_)) ctaDescuento_.clear();
            // The concept is the first non-blank DETALLE among the lines examined, including lines
            // that print nothing themselves.
            if (concepto_.trimmed().isEmpty()) concepto_ = asientos_.Texto(QStringLiteral("DETALLE")).trimmed();
            const Currency importe = Dinero(asientos_, "IMPORTE");

            // Each match returns at once, leaving the payment columns of this row empty. A line
            // without an account cannot be one of these kinds and goes straight to the tests for
            // printable means.
            if (!cta.isEmpty()) {
                QString es;
                Paso([&] { es = EsCuentaRetencionOtra(cta); });
                if (!es.isEmpty()) {
                    QString aux;
                    QString valor;
                    // The configuration entry for the account tells which total receives the
                    // amount: "SU" goes to retSUSS_, anything else to retOtras_, which is later
                    // printed together with the VAT withholding.
                    Paso([&] { valor = Cfg(QStringLiteral("CTA_RET_OTRA_") + cta, aux, QStringLiteral("DATOS")); });
                    (Igual(valor, QStringLiteral("SU")) ? retSUSS_ : retOtras_) += importe;
                    return;
                }
                Paso([&] { es = EsCuentaRetencionIVA(cta); });
                if (!es.isEmpty()) return void(retIVA_ += importe);
                Paso([&] { es = EsCuentaRetencionIIBB(cta); });
                if (!es.isEmpty()) return void(retIBrtos_ += importe);
                Paso([&] { es = EsCuentaRetencionGanancias(cta); });
                if (!es.isEmpty()) return void(retGanancias_ += importe);
                if (!ctaDescuento_.isEmpty() && Igual(cta, ctaDescuento_)) return void(descuentos_ += importe);
            }
            if (!marca && efectivo) return MedioConMoneda(fila, descripcion);

            bool cheque = false;
            Paso([&] {
                QString codigo = cta;
                // Bank and debit accounts share the cheque layout. The code is loaded again from
                // cta before the debit test, so that test starts from the line's account whatever
                // the bank test left in the variable.
                cheque = EsCuentaCheques(QString(), descripcion, cta) ||
                         EsCuentaBancaria(QString(), codigo, QString(), descripcion);
                if (!cheque && !marca) {
                    codigo = cta;
                    cheque = EsCuentaDebito(QString(), codigo, QString(), descripcion);
                }
            });
            if (cheque) return Cheque(fila, descripcion);
            bool tarjeta = false;
            if (!marca) Paso([&] { tarjeta = EsCuentaTarjeta(QString(), descripcion, cta); });
            if (tarjeta) return Tarjeta(fila, descripcion);
            bool documentos = false;
            if (!marca)
                Paso([&] {
                    QString codigo = cta;
                    documentos = EsCuentaDocumentos(QString(), codigo, QString(), descripcion);
                });
            if (documentos) return MedioConMoneda(fila, descripcion);

            // A line of no printable kind gives no row of its own.
            asientos_.MoveNext();
            if (asientos_.Eof()) return;
        }
    }

    bool Propio() const {
        const QVariant v = asientos_.Campo(QStringLiteral("CHPROPIO"));
        return !v.isNull() && Utilidades::ValorEntero(v) != 0;
    }

    // Cash and document lines: signed by the document's side, in their own currency.
    void MedioConMoneda(FilaRecibo& fila, const QString& descripcion) {
        fila.columna[4] = descripcion;
        const Currency importe = Dinero(asientos_, "IMPORTE");
        const QString lado = asientos_.Texto(QStringLiteral("DEBE-HABER"));
        // Turns the amount negative when the line is on the side that reduces the payment: D for
        // payments, H for collections. A CB line of 100 on H prints as -100.00 and lowers
        // importeMP_ by 100. CBCT is not in the list, so its amounts keep the ledger's sign.
        const bool niega = (EsUnoDe(tc_, {"PG", "OPG", "PGFP"}) && Igual(lado, QStringLiteral("D"))) ||
                           (EsUnoDe(tc_, {"CB", "CBFP"}) && Igual(lado, QStringLiteral("H")));
        const Currency firmado = niega ? Currency{} - importe : importe;
        fila.columna[8] = MontoMedio(firmado);
        importeMP_ += firmado;
        const QString moneda = asientos_.Texto(QStringLiteral("MONEDA"));
        fila.columna[10] = moneda;
        fila.columna[12] = asientos_.Texto(QStringLiteral("COTIZACION"));
        // Codes above 1 are foreign currencies. An amount of 35000 at a rate of 1000 gives 35 in
        // column 13 and the text "Cotiz: 1000 Cant: 35" in column 6. These use the unsigned
        // amount; only column 8 and the total carry the sign.
        if (Utilidades::ValorMoneda(moneda) > Currency::DesdeEntero(1)) {
            // Without a rate there is no amount in the foreign currency to show.
            const Currency cotizacion = Dinero(asientos_, "COTIZACION");
            if (cotizacion == Currency{}) return;
            const Currency cantidad = importe / cotizacion;
            fila.columna[13] = vb::CStr(cantidad);
            fila.columna[6] = QStringLiteral("Cotiz: ") + vb::CStr(cotizacion) + QStringLiteral(" Cant: ") + vb::CStr(cantidad);
        } else {
            fila.columna[13] = vb::CStr(importe);
        }
    }

    // Shared by cheques and cards. The amount keeps the ledger's sign, whatever the side of the
    // line, and the currency is set to the local one without reading MONEDA.
    void ImporteInstrumento(FilaRecibo& fila) {
        const Currency importe = Dinero(asientos_, "IMPORTE");
        fila.columna[8] = MontoMedio(importe);
        importeMP_ += importe;
        fila.columna[10] = kMonedaLocal;
    }

    void Cheque(FilaRecibo& fila, const QString& descripcion) {
        fila.columna[4] = descripcion + (Propio() ? QStringLiteral("(Propio)") : QString());
        const QString numero = asientos_.Texto(QStringLiteral("NROCOMPROBANTEBANCARIO")).toUpper();
        const QString cuit = asientos_.Texto(QStringLiteral("TJ_OBSERVACIONES")).trimmed();
        // The tax number is added only when the configuration asks for it and the line has one,
        // with its dashes and slashes taken out.
        fila.columna[5] = incluyeCuit_ && !cuit.isEmpty()
                              ? numero + QStringLiteral(" (") + Utilidades::QuitaCaracteres(cuit, QStringLiteral("-/")) +
                                    QLatin1Char(')')
                              : numero;
        const QString banco = asientos_.Texto(QStringLiteral("IDBANCO"));
        QString nombre;
        Paso([&] {
            // Bank codes are kept right-aligned in their four characters.
            nombre = gDB().DatosTabla(QStringLiteral("V_TA_BANCOS"), Utilidades::AjustaLargo(banco.trimmed(), 4),
                                      QStringLiteral("DESCRIPCION"),
                                      QStringLiteral("IDBANCO"), 8, QString(), false)
                         .toString();
        });
        fila.columna[6] = banco + QLatin1Char('-') + nombre;
        fila.columna[7] = asientos_.Texto(QStringLiteral("VENCIMIENTO"));
        ImporteInstrumento(fila);
    }

    void Tarjeta(FilaRecibo& fila, const QString& descripcion) {
        fila.columna[4] = descripcion + (Propio() ? QStringLiteral("(Propio)") : QString());
        fila.columna[5] = asientos_.Texto(QStringLiteral("TJ_NROCUPON")).toUpper();
        // Without a member number column 6 stays null, so the label does not print alone.
        if (!asientos_.Campo(QStringLiteral("TJ_NROSOCIO")).isNull())
            fila.columna[6] = QStringLiteral("Socio: ") + asientos_.Texto(QStringLiteral("TJ_NROSOCIO"));
        fila.columna[7] = QStringLiteral(" Nº Cuotas ") + asientos_.Texto(QStringLiteral("TJ_CUOTAS"));
        ImporteInstrumento(fila);
    }

    // Credit notes and other documents applied in the same settlement print among the means.
    void OtrasAplicaciones() {
        QString clase;
        if (EsUnoDe(tc_, {"CB", "CBCT", "CBFP"}))
            clase = QStringLiteral(" AND (TC = 'NC' OR TC = 'CB' OR TC = 'CBCT' OR TC = 'CBFP') ");
        else if (EsUnoDe(tc_, {"PG", "OPG", "PGFP"}))
            clase = QStringLiteral(" AND (TC = 'NCC' OR TC = 'NCCP' OR TC = 'ND' OR TC = 'FC'  OR TC = 'PG' OR TC = 'OPG' OR "
                                   "TC = 'CJA' OR TC = 'CC' OR TC = 'RC') ");
        else
            return;
        DB_Dll& db = gDB();
        // The final NOT leaves out the applications made by the document itself, which would
        // otherwise be listed as a means of paying for themselves.
        Recordset rs = Lee(QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC_PRINT = ") + db.SQLValue(tcAjustado_) +
                           QStringLiteral(" AND IDCOMPROBANTE_PRINT = ") + db.SQLValue(id_) + clase + ClausulaCuenta(cuenta_) +
                           QStringLiteral(" AND NOT (TC = ") + db.SQLValue(tc_) + QStringLiteral(" AND IDCOMPROBANTE = ") +
                           db.SQLValue(id_) + QStringLiteral(") ORDER BY IDCOMPROBANTE_PRINT, ID"));
        for (; !rs.Eof(); rs.MoveNext()) {
            FilaRecibo fila;
            const QString tc = rs.Texto(QStringLiteral("TC"));
            const Currency importe = Dinero(rs, "IMPORTE");
            fila.columna[4] = tc;
            fila.columna[6] = tc + QLatin1Char(' ') + rs.Texto(QStringLiteral("IDCOMPROBANTE"));
            fila.columna[8] = Monto(importe);
            importeMP_ += importe;
            fila.columna[10] = kMonedaLocal;
            filas_.append(fila);
        }
    }

    // Blank rows up to the printed form's item rows.
    void Relleno(int items) {
        // An item count of -1 turns padding off. A receipt without rows is not padded, and one
        // with more rows than the form is not cut.
        if (items == -1) return;
        const qsizetype escritas = filas_.size();
        if (escritas == 0 || escritas >= items) return;
        for (qsizetype i = escritas; i < items; ++i) {
            FilaRecibo fila;
            fila.columna[4] = QStringLiteral("  ");
            filas_.append(fila);
        }
    }

    // Each further copy on the page repeats the rows written before copying began, told apart
    // by its number in TIPO.
    void Copias(int copias) {
        // Works from a snapshot because filas_ grows inside the loop. With 3 rows and 3 copies it
        // ends at 9 rows, with TIPO 1, 2 and 3; counts of 0 or 1 add nothing.
        const QList<FilaRecibo> originales = filas_;
        for (int k = 2; k <= copias; ++k)
            for (FilaRecibo fila : originales) {
                fila.tipo = QString::number(k);
                filas_.append(fila);
            }
    }

    // The header's withholdings when the ledger lines gave none.
    void RetencionesDeCabecera() {
        DB_Dll& db = gDB();
        const QString sql = QStringLiteral("SELECT * From V_MV_CPTE  WHERE TC = ") + db.SQLValue(tcAjustado_) +
                            QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(id_);
        // Header amounts replace the totals only when the document has no ledger lines, since
        // otherwise MitadPago has already collected them.
        if (retGanancias_ + retIVA_ + retIBrtos_ + descuentos_ == Currency{} && nAsientos_ == 0) {
            Recordset rs = Lee(sql);
            if (!rs.Eof()) {
                retGanancias_ = Dinero(rs, "RetGan_Importe");
                retIVA_ = Dinero(rs, "RetIVA_importe");
                retIBrtos_ = Dinero(rs, "RETIBR_Importe");
                descuentos_ = Dinero(rs, "ImpDescuento1");
                retSUSS_ = Dinero(rs, "retsuss_importe");
            }
        }
        // SUSS has its own fallback: the header figure is used whenever the total is still zero,
        // even if the document has ledger lines.
        if (retSUSS_ == Currency{}) {
            Recordset rs = Lee(sql);
            if (!rs.Eof()) retSUSS_ = Dinero(rs, "retsuss_importe");
        }
    }

    // id_ joins branch, number and letter without separators, as IDCOMPROBANTE holds them: "0001",
    // "00001234" and "A" give "000100001234A". tcAjustado_ is the type brought to four characters
    // for comparing with stored types.
    const QString tc_, sucursal_, numero_, letra_, cuenta_, id_, tcAjustado_;
    bool esRecibo_ = false;
    bool incluyeCuit_ = false;
    QString ctaRetIVA_, ctaRetIB_, ctaRetGan_, ctaDescuento_;
    // Open cursors whose position is shared state: Arma advances both, and MitadPago also advances
    // asientos_ when it skips lines.
    Recordset aplicadas_, asientos_;
    int nAsientos_ = 0;
    bool aplicadasMandan_ = true;
    QList<FilaRecibo> filas_;
    QString concepto_;
    Currency importeCpte_{}, importeAplicado_{}, importeSaldo_{}, importeMP_{};
    Currency retGanancias_{}, retIVA_{}, retOtras_{}, retIBrtos_{}, retSUSS_{}, descuentos_{};
};

}  // namespace

void GeneraAuxiliarRecibo_PagoCobranza(const QString& TC, const QString& Sucursal, const QString& Numero,
                                       const QString& Letra, const QString& Cuenta, QStringList& Formulas,
                                       int CopiasPorPagina, int ItemsPorRecibo) {
    Recibo recibo(TC, Sucursal, Numero, Letra, Cuenta);
    bool hayFilas = false, abandonada = false;
    try {
        hayFilas = recibo.Arma(CopiasPorPagina, ItemsPorRecibo);
    } catch (const Abandono&) {
        // What was built before the answer still goes to the table for the caller's report.
        abandonada = true;
    }
    try {
        // Runs even when Arma found nothing or was abandoned, so the table never keeps an earlier
        // print's rows after a successful write. After an abandoned Arma the current row, and any
        // padding or copies not yet made, are absent.
        recibo.Escribe();
        // Formulas are produced only for a complete receipt, because partial totals would look
        // valid. If Escribe or the header query is abandoned, the caller's list is unchanged, as
        // it is assigned only at the very end.
        if (hayFilas && !abandonada) recibo.Formulas(Formulas);
    } catch (const Abandono&) {
    }
}

// These lookups query without the error box of their own, which is why MitadPago calls each one
// inside Paso.
QString EsCuentaRetencionOtra(const QString& Cuenta) { return CuentaDeMedio(Cuenta, "RO"); }
QString EsCuentaRetencionIVA(const QString& Cuenta) { return CuentaDeMedio(Cuenta, "RI"); }
QString EsCuentaRetencionIIBB(const QString& Cuenta) { return CuentaDeMedio(Cuenta, "RB"); }
QString EsCuentaRetencionGanancias(const QString& Cuenta) { return CuentaDeMedio(Cuenta, "RG"); }

void ConsultaDeRubroTipoProveedorArticulos(const QString&, const QString&) {}
