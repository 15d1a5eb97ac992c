// The payment tab's lines: the grid's layout and editors' binding, the summary boxes, the
// default cash line, the change, the amounts' colours and the cheque duplicate check.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <cstdlib>

#include "access/Configuracion.h"
#include "access/Recordset.h"
#include "ledger/posting/ModAsientos.h"
#include "lines/FlexGrid.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "routines/ModTablas.h"

namespace {

// An amount cell or box is read through here, so the sums in this file work on Currency and not on
// the text shown.
Currency VM(const QString& texto) { return Utilidades::ValorMoneda(texto); }

Currency Abs(Currency c) { return c < Currency{} ? -c : c; }

// Runs a step; a failure is skipped.
template <class F>
void Paso(F&& f) {
    // What the step did before it threw stays done, and the caller isn't told. Code that must know
    // whether a step finished sets a flag as its last act, as MediosPagoDefault does with escrita.
    try {
        f();
    } catch (...) {
    }
}

// The auto-fill is needed because a plain label doesn't paint its Window colour by itself; without
// it only the letters would change.
void Colores(QWidget* w, const QColor& fondo, const QColor& letra) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fondo);
    p.setColor(QPalette::WindowText, letra);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The cash account of the setting, by its trimmed short code.
bool CuentaMedio(const QString& codigo, Recordset& rs) {
    // When this returns true the callers read the account's description from rs, so rs is used
    // only after a true result.
    return BuscaEnTabla(QStringLiteral("ma_cuentas"), codigo.trimmed(), QStringLiteral("CodigoOpcional"), &rs, 8);
}

}  // namespace

// Positive means money is still owed, negative means more was collected than due. With debits
// 1000, surcharge 50 and collected 1100 it gives -50. It reads the boxes and not the grid, so
// ObtieneTotales must have refreshed them first. The checked sums raise an error on overflow.
Currency FrmMvVentasTotales::Saldo() const {
    // TxtTot_Cobrado already holds the discount granted at payment: it counts once.
    return VM(TxtTotDebitos->text()).Mas(VM(TxtImporteRecargo->text())).Menos(VM(TxtTotCobrado->text()));
}

// Rebuilds the summary boxes from the grid and returns true when a line looks like a wrong
// duplicate. Each box has its own Paso, so one failure doesn't stop the others from being
// refreshed. Row 0 holds the titles, so the loops start at 1.
bool FrmMvVentasTotales::ObtieneTotales() {
    bool error = false;
    FlexGrid* g = MSFlexGrid2;
    Currency cobrado, recargo;
    for (int i = 1; i < g->Rows(); ++i) {
        Paso([&] {
            // The amount is added before the observation is read, so a bad surcharge text costs
            // only the surcharge and not the line's amount.
            cobrado = cobrado.Mas(VM(g->TextMatrix(i, colmp::Importe)));
            const QString obs = g->TextMatrix(i, colmp::Observaciones);
            // An observation starting with "@" carries the surcharge of a card charge, as
            // ProcesarPagoPointFila writes it: "@50" adds 50. The line's amount already includes
            // it, so it is summed apart to raise what is due too.
            if (obs.startsWith(QLatin1Char('@'))) recargo = recargo.Mas(VM(obs.mid(1)));
        });
    }
    // The discount counts as collected, which is why Saldo doesn't subtract it again.
    Paso([&] { cobrado = cobrado.Mas(VM(TxtTotDescuentos->text())); });
    Paso([&] { TxtTotCobrado->setText(FmtMoneda(cobrado, -1)); });
    Paso([&] { TxtImporteRecargo->setText(FmtMoneda(recargo, -1)); });
    // No credits are applied here; the box shows the zero like the other amounts.
    const Currency creditos;
    Paso([&] { TxtTotCreditos->setText(FmtMoneda(creditos, -1)); });
    Paso([&] {
        // What exceeds debits plus surcharge is the advance, never below zero: collected 120,
        // debits 100 and surcharge 5 leave 15, while collected 90 leaves 0.
        Currency anticipo = cobrado.Mas(creditos).Menos(VM(TxtTotDebitos->text()).Mas(recargo));
        if (anticipo < Currency{}) anticipo = Currency{};
        TxtAnticipoCaja->setText(FmtMoneda(anticipo, -1));
    });
    Paso([&] { Tot_Retenciones(); });
    Paso([&] {
        LBLTOTAL->setText(QStringLiteral("Total :   ") + FmtMoneda(ImporteCampo("TOTAL").Mas(recargo), 2, true));
    });
    // Every amount is shown in the configured decimals, a line without one as a zero.
    for (int i = 1; i < g->Rows(); ++i)
        Paso([&] { g->SetTextMatrix(i, colmp::Importe, FmtMoneda(g->TextMatrix(i, colmp::Importe), -1)); });
    // A negative line as large as the whole debit is refused: with debits 500, a line of -500
    // gives the message and true. Debits of zero can't match, since the line must be below zero.
    // The first match ends the loop, so the message shows once.
    const Currency debitos = VM(TxtTotDebitos->text());
    for (int i = 1; i < g->Rows() && !error; ++i) {
        const Currency importe = VM(g->TextMatrix(i, colmp::Importe));
        if (importe < Currency{} && Abs(importe) == debitos) {
            dlg::MsgBox(QStringLiteral("Medios de pago incorrectos, verifique duplicados."), dlg::vbCritical,
                        QStringLiteral("Aviso"));
            error = true;
        }
    }
    return error;
}

// Proposes the cash means for the balance and shows what is missing or to be returned. It works on
// the row the grid has selected, and does nothing while the window is accepting, when the lines
// must stay as they are.
void FrmMvVentasTotales::MediosPagoDefault() {
    if (mAceptando) return;
    Paso([&] { ObtieneTotales(); });
    Currency saldo;
    Paso([&] { saldo = Saldo(); });
    // The order's total replaces the computed balance and is also written as the debit, so that
    // later calls to Saldo start from the same figure.
    if (pTotalCobrarComanda > Currency{} && !YaPaso) {
        saldo = pTotalCobrarComanda;
        TxtTotDebitos->setText(vb::CStr(saldo));
    }
    FlexGrid* g = MSFlexGrid2;
    if (saldo != Currency{} && !pEsProveedores && !mMedioPagoContado.trimmed().isEmpty() && g->Rows() > 0) {
        int fila = -1;
        const int actual = g->Row();
        // Only a row without an account is used: the selected one, or else the one below it. When
        // the selected row is the last and is taken, a new row is added only for a negative
        // balance; otherwise fila stays -1 and nothing is proposed.
        if (g->TextMatrix(actual, colmp::Cuenta).isEmpty()) {
            fila = actual;
        } else if (actual + 1 < g->Rows()) {
            if (g->TextMatrix(actual + 1, colmp::Cuenta).isEmpty()) {
                fila = actual + 1;
                g->SetRow(fila);
            }
        } else if (saldo < Currency{}) {
            g->SetRows(g->Rows() + 1);
            fila = g->Rows() - 1;
            g->SetRow(fila);
        }
        if (fila >= 0) {
            // Two rows are the titles plus one payment line. The entry boxes then get the cash
            // account and the balance as a proposal; the return inside leaves only this step.
            if (g->Rows() == 2) {
                Paso([&] {
                    TxtAux1->setText(mMedioPagoContado);
                    Recordset rs;
                    if (!CuentaMedio(mMedioPagoContado, rs)) return;
                    LblDescAux->setText(rs.Texto(QStringLiteral("Descripcion")));
                    TxtAux2->setText(vb::CStr(saldo).trimmed());
                });
            }
            // Only a negative balance is written into the grid. A positive one leaves the line for
            // the user to confirm, and the grid is just repainted and summed again.
            if (saldo < Currency{}) {
                bool escrita = false;
                Paso([&] {
                    g->SetTextMatrix(fila, colmp::Cuenta, mMedioPagoContado);
                    Recordset rs;
                    if (!CuentaMedio(mMedioPagoContado, rs)) return;
                    g->SetTextMatrix(fila, colmp::Descripcion, rs.Texto(QStringLiteral("Descripcion")));
                    if (IgualTexto(rs.Texto(QStringLiteral("TipoVista")).trimmed(), QStringLiteral("BC")))
                        g->SetTextMatrix(fila, colmp::CodBanco,
                                         ObtieneBancoDeCuenta(rs.Texto(QStringLiteral("codigo")), QStringLiteral("NOENVIADA"), false));
                    g->SetTextMatrix(fila, colmp::Importe, vb::CStr(saldo));
                    // Reached only when the account was found and the amount is in its cell;
                    // otherwise the repaint, the recount and the duplicate check below are
                    // skipped.
                    escrita = true;
                });
                if (escrita) {
                    Paso([&] { PintarImportes(); });
                    bool error = false;
                    Paso([&] { error = ObtieneTotales(); });
                    if (error) {
                        mErrorValidacion = true;
                        return;
                    }
                    // PintarImportes leaves the amount column selected, so the column is set back
                    // to the account.
                    g->SetCol(colmp::Cuenta);
                }
            } else {
                Paso([&] { PintarImportes(); });
                Paso([&] { ObtieneTotales(); });
            }
        }
    }
    // This is the balance taken before any line was written above, so the label tells what the
    // proposal was made for.
    if (saldo > Currency{}) {
        lblVuelto->setText(QStringLiteral("Faltante: ") + FmtMoneda(Abs(saldo), 2, true));
        Colores(lblVuelto, Qt::black, Qt::white);
    } else {
        lblVuelto->setText(QStringLiteral("Su vuelto: ") + FmtMoneda(Abs(saldo), -1));
        Colores(lblVuelto, QColor(255, 0, 0), Qt::white);
    }
}

// Unlike MediosPagoDefault it proposes no line: it recounts and then labels the balance. The
// recount comes first because Saldo reads the boxes it fills. Saldo runs outside Paso, so its
// overflow reaches the caller.
void FrmMvVentasTotales::MuestraVuelto() {
    Paso([&] { ObtieneTotales(); });
    const Currency saldo = Saldo();
    if (saldo > Currency{}) {
        lblVuelto->setText(QStringLiteral("Faltante: ") + FmtMoneda(Abs(saldo), 2, true));
        Colores(lblVuelto, Qt::black, Qt::white);
    } else if (saldo == Currency{}) {
        lblVuelto->setText(QStringLiteral("Su vuelto: 0"));
        Colores(lblVuelto, Qt::black, Qt::white);
    } else {
        lblVuelto->setText(QStringLiteral("Su vuelto: ") + FmtMoneda(Abs(saldo), 2, true));
        Colores(lblVuelto, QColor(255, 0, 0), Qt::white);
    }
}

// Shows negative amounts white on red and the rest black on white. It moves the grid's selection
// to the amount column of the last row, so a caller that needs the selected cell must save it or
// set it again.
void FrmMvVentasTotales::PintarImportes() {
    FlexGrid* g = MSFlexGrid2;
    for (int i = 1; i < g->Rows(); ++i) {
        bool ok = false;
        const Currency importe = vb::CCur(g->TextMatrix(i, colmp::Importe), &ok);
        // An amount that can't be converted stops the painting at that row, leaving the later ones
        // with their old colours. The calls in this file run it inside Paso, after ObtieneTotales
        // has formatted the amounts.
        if (!ok) throw vb::ErrorVB(vb::err::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        g->SetRow(i);
        g->SetCol(colmp::Importe);
        const bool negativo = importe < Currency{};
        g->SetCellBackColor(i, colmp::Importe, negativo ? QColor(255, 0, 0) : QColor(Qt::white));
        g->SetCellForeColor(i, colmp::Importe, negativo ? QColor(Qt::white) : QColor(Qt::black));
    }
}

// Cheque has to carry the series followed by the number, since a row is compared as bank, series
// and number joined: bank "0011" with cheque "A123" matches a row holding "0011", "A" and "123".
// Enfila changes only when true is returned.
bool FrmMvVentasTotales::PagoCpteMPDuplicado(const QString&, const QString& Banco, const QString& Cheque,
                                              int& Enfila) const {
    const FlexGrid* g = MSFlexGrid2;
    const QString clave = Banco.trimmed() + Cheque.trimmed();
    for (int i = 1; i < g->Rows(); ++i) {
        const QString fila = g->TextMatrix(i, colmp::CodBanco).trimmed() + g->TextMatrix(i, colmp::Serie).trimmed() +
                             g->TextMatrix(i, colmp::Numero).trimmed();
        // The selected row is the one being entered, so it must not count as its own duplicate.
        if (i != g->Row() && fila.compare(clave, Qt::CaseInsensitive) == 0) {
            Enfila = i;
            return true;
        }
    }
    return false;
}

// The tab is hidden and the payments tab chosen after Form_Load, so whatever tab the load leaves
// selected is replaced. Hiding keeps the tab indexes as they were, so kSolapaPagos still points to
// the same page.
void FrmMvVentasTotales::OcultaSolapaTotales() {
    Form_Load();
    SSTab1->setTabVisible(kSolapaTotales, false);
    SSTab1->setCurrentIndex(kSolapaPagos);
}

void FrmMvVentasTotales::InicializaGrids() {
    // The grid is set up first because the view's columns below are taken from its widths.
    Paso([&] { InicializaGridsMP(MSFlexGrid2, this); });
    Paso([&] {
        // The view shows the title row as its header and each column at its width in twips.
        VistaPagos->setRowHidden(0, true);
        for (int c = 0; c < MSFlexGrid2->Cols(); ++c) {
            const int twips = MSFlexGrid2->ColWidth(c);
            VistaPagos->setColumnHidden(c, twips == 0);
            if (twips > 0) VistaPagos->setColumnWidth(c, controles::Pixeles(twips));
        }
    });
    Paso([&] { txtEdit2->hide(); });
    Paso([&] {
        ChkImprimeCobranza->setChecked(vb::Val(Cfg(QStringLiteral("ImprimeRecibo_") + identidad::NombreArchivoPrograma())) == 1);
    });
}

void FrmMvVentasTotales::TextPropiedades(QLineEdit* texto, int Columna) {
    if (!texto) return;
    const QString nombre = texto->objectName();
    if (nombre.compare(QStringLiteral("TxtEdit2"), Qt::CaseInsensitive) != 0 &&
        nombre.compare(QStringLiteral("TXTAUX1"), Qt::CaseInsensitive) != 0 &&
        nombre.compare(QStringLiteral("TXTAUX2"), Qt::CaseInsensitive) != 0)
        return;
    // One editor serves several columns in turn, so the binding, tag and length of the previous
    // column are cleared first. A column not listed in the switch leaves the editor unbound.
    controles::FijaDataField(texto, QString());
    controles::FijaTag(texto, QString());
    controles::FijaMaxLength(texto, 0);
    const auto fija = [&](const char* dato, int largo = 0, const char* tag = nullptr) {
        controles::FijaDataField(texto, QString::fromLatin1(dato));
        if (largo > 0) controles::FijaMaxLength(texto, largo);
        if (tag) controles::FijaTag(texto, QString::fromLatin1(tag));
    };
    switch (Columna) {
        case colmp::Cuenta: fija("MP_Cuenta", 4); break;
        case colmp::Descripcion: fija("MP_Descripcion"); break;
        case colmp::CodBanco: fija("MP_Banco", 4, "V_TA_BANCOS"); break;
        case colmp::Serie: fija("MP_Serie", 8, "Serie"); break;
        case colmp::Numero: fija("MP_Comprobante"); break;
        case colmp::Vencimiento: fija("MP_Vencimiento", 10, "FECHA"); break;
        case colmp::Importe: fija("MP_Importe"); break;
        case colmp::Clearing: fija("MP_CLEARING"); break;
        default: break;
    }
}
