// Typing payment lines straight into the grid: the one editor laid over a cell, which cells a
// kind of line may open, where the cursor goes after an accepted cell, the row keys, and the
// lookups of the field in use.
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include "ledger/posting/ModAsientos.h"
#include "lines/FlexGrid.h"
#include "lookup/Def_QConsulta.h"
#include "payment/means/GrillaMediosPago.h"
#include "payment/means/CamposDialogo.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModMediosDePago.h"
#include "routines/puertos/Consultas.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

constexpr int kEnter = 13, kArriba = 38, kAbajo = 40, kInsert = 45, kSuprimir = 46;

// What the editor and the cursor rules tell apart in a line.
struct ClaseLinea {
    bool efectivoTarjeta = false;   // cash, retention or card: only code and amount are typed
    bool chequeCartera = false;     // supplier document: a cheque taken from the portfolio
    bool codigoDocumento = false;   // a document applied as payment
    bool moneda = false;            // a foreign currency: its amount comes from the rate
};

bool EnLista(int col, std::initializer_list<int> cols) {
    for (int c : cols)
        if (c == col) return true;
    return false;
}

bool EsNCoCB(const QString& codigo) {
    return IgualTexto(codigo, QStringLiteral("NC")) || IgualTexto(codigo, QStringLiteral("CB"));
}

}  // namespace

static ClaseLinea ClaseDe(const FlexGrid& g, int fila, bool proveedores) {
    ClaseLinea k;
    const QString codigo = g.TextMatrix(fila, colmp::Cuenta).trimmed();
    QString d, c;
    k.efectivoTarjeta = EsCuentaEfectivoRetencion(codigo, d, QString()) || EsCuentaTarjeta(codigo, d, QString());
    k.chequeCartera = proveedores && EsCuentaCheques(codigo, d, QString()) && !EsCuentaBancaria(codigo, c, QString(), d);
    k.codigoDocumento = proveedores ? IgualTexto(codigo, QStringLiteral("PG")) || IgualTexto(codigo, QStringLiteral("NCC"))
                                    : EsNCoCB(codigo);
    k.moneda = vb::Val(g.TextMatrix(fila, colmp::Moneda)) > 1;
    return k;
}

void FrmMvVentasTotales::ConectaModeloPagos() {
    // The grid's current cell follows the view's, and the other way round.
    connect(VistaPagos->selectionModel(), &QItemSelectionModel::currentChanged, MSFlexGrid2, [this](const QModelIndex& i) {
        if (!i.isValid()) return;
        FlexGrid* g = MSFlexGrid2;
        if (i.row() != g->Row()) g->SetRow(i.row());
        if (i.column() != g->Col()) g->SetCol(i.column());
    });
    connect(MSFlexGrid2, &FlexGrid::EnterCell, this, [this] {
        const QModelIndex i = MSFlexGrid2->index(MSFlexGrid2->Row(), MSFlexGrid2->Col());
        if (i.isValid() && VistaPagos->currentIndex() != i) VistaPagos->setCurrentIndex(i);
        MSFlexGrid2_EnterCell();
    });
    connect(MSFlexGrid2, &FlexGrid::LeaveCell, this, [this] { MSFlexGrid2_LeaveCell(); });
}

void FrmMvVentasTotales::ConectaGrilla() {
    // The column's key filter sees the editor's keys first; the window's preview before it.
    txtEdit2->removeEventFilter(this);
    InstalaFiltroDatosOk(txtEdit2);
    txtEdit2->installEventFilter(this);
}

void FrmMvVentasTotales::SiguienteFila() {
    FlexGrid* g = MSFlexGrid2;
    if (g->Row() < g->Rows() - 1) {
        g->SetRow(g->Row() + 1);
    } else {
        g->SetRows(g->Rows() + 1);
        g->SetRow(g->Rows() - 1);
    }
    g->SetCol(colmp::Cuenta);
}

void FrmMvVentasTotales::ColocaEditor() {
    const QModelIndex i = MSFlexGrid2->index(MSFlexGrid2->Row(), MSFlexGrid2->Col());
    VistaPagos->scrollTo(i);
    const QRect celda = VistaPagos->visualRect(i);
    txtEdit2->setGeometry(celda.left(), celda.top(), celda.width(), qMax(txtEdit2->sizeHint().height(), celda.height()));
    txtEdit2->show();
}

void FrmMvVentasTotales::CierraEditor(bool escribe) {
    if (!txtEdit2->isVisible()) return;
    FlexGrid* g = MSFlexGrid2;
    // The amount branch writes its own cell (a terminal charge may have changed it).
    if (escribe && g->Col() != colmp::Importe) g->SetTextMatrix(g->Row(), g->Col(), txtEdit2->text());
    // The grid takes the focus before the editor hides, so the focus never wanders to a box.
    mSoltandoEditor = true;
    if (txtEdit2->hasFocus()) VistaPagos->setFocus();
    txtEdit2->hide();
    mSoltandoEditor = false;
}

bool FrmMvVentasTotales::MsflexGridEdt(int KeyAscii) {
    FlexGrid* g = MSFlexGrid2;
    if (g->Rows() < 2) return false;
    const int col = g->Col();
    const ClaseLinea k = ClaseDe(*g, g->Row(), pEsProveedores);
    if (!pEsProveedores) {
        if (EnLista(col, {colmp::Descripcion, colmp::Banco})) return false;
    } else if (EnLista(col, {colmp::Descripcion, colmp::Banco, colmp::AuxMedioDePago})) {
        return false;
    }
    if (k.efectivoTarjeta && EnLista(col, {colmp::CodBanco, colmp::Serie, colmp::Numero, colmp::Vencimiento, colmp::Clearing}))
        return false;
    if (pEsProveedores && k.chequeCartera && EnLista(col, {colmp::Vencimiento, colmp::Importe, colmp::Clearing})) return false;
    if (k.codigoDocumento && EnLista(col, {colmp::Serie, colmp::Clearing})) return false;
    if (col == colmp::Importe && k.moneda) {
        // The amount of a currency line comes from its rate: the cursor goes on.
        SiguienteFila();
        if (!pEsProveedores && pEsFacturaContado) MediosPagoDefault();
        return false;
    }
    TextPropiedades(txtEdit2, col);
    ColocaEditor();
    // Focused first: its focus handler selects the text, which a typed key must not replace.
    txtEdit2->setFocus();
    mEditorActual = txtEdit2;
    if (KeyAscii >= 0 && KeyAscii <= 32) {
        txtEdit2->setText(g->TextMatrix(g->Row(), col));
        txtEdit2->setCursorPosition(int(txtEdit2->text().size()));
    } else {
        txtEdit2->setText(QString(QChar(KeyAscii)));
        txtEdit2->setCursorPosition(1);
    }
    return true;
}

void FrmMvVentasTotales::EditKeyCode(int KeyCode) {
    FlexGrid* g = MSFlexGrid2;
    CierraEditor(true);
    if (isVisible()) VistaPagos->setFocus();
    const int fila = g->Row();
    const int col = g->Col();
    if (KeyCode == kEnter) {
        const ClaseLinea k = ClaseDe(*g, fila, pEsProveedores);
        const QString codigo = g->TextMatrix(fila, colmp::Cuenta).trimmed();
        switch (col) {
            case colmp::Clearing: SiguienteFila(); break;
            case colmp::Cuenta: g->SetCol(k.efectivoTarjeta ? colmp::Importe : colmp::CodBanco); break;
            case colmp::CodBanco: g->SetCol(colmp::Serie); break;
            case colmp::Numero: g->SetCol(EsNCoCB(codigo) ? colmp::Importe : colmp::Vencimiento); break;
            case colmp::Importe:
                if (k.efectivoTarjeta || EsNCoCB(codigo)) SiguienteFila();
                else g->SetCol(colmp::Clearing);
                break;
            default:
                if (col + 1 < g->Cols()) g->SetCol(col + 1);
                break;
        }
    } else if (KeyCode == kArriba) {
        if (fila > 1) g->SetRow(fila - 1);
    } else if (KeyCode == kAbajo) {
        if (fila < g->Rows() - 1) {
            g->SetRow(fila + 1);
            g->SetCol(colmp::Cuenta);
        }
    }
    VistaPagos->scrollTo(g->index(g->Row(), g->Col()));
}

void FrmMvVentasTotales::MsflexKey(int KeyCode) {
    FlexGrid* g = MSFlexGrid2;
    if (g->Rows() < 2) return;
    if (KeyCode == kSuprimir) {
        PagoCpteMPVaciaLinea(g->Row());
    } else if (KeyCode == kInsert) {
        g->AddItem(QString(), g->Row() + 1);
    }
}

void FrmMvVentasTotales::txtEdit2_KeyDown(int KeyCode, int) {
    if (!gTexto().ClsValidar(KeyCode)) return;
    mValidandoCelda = true;
    CampoValida(txtEdit2);
    mValidandoCelda = false;
    const QString dato = controles::DataField(txtEdit2);
    // Refused: the editor stays over its cell with the typed text.
    if (!mErrorValidacion) EditKeyCode(KeyCode);
    if (dato.compare(QLatin1String("MP_IMPORTE"), Qt::CaseInsensitive) == 0) MediosPagoDefault();
}

void FrmMvVentasTotales::txtEdit2_GotFocus() {
    pago::ColoresDeFoco(txtEdit2);
    mEditorActual = txtEdit2;
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    if (controles::DataField(txtEdit2).compare(QLatin1String("MP_Cuenta"), Qt::CaseInsensitive) == 0 ||
        !controles::Tag(txtEdit2).isEmpty())
        txtEdit2->setSelection(0, int(txtEdit2->text().trimmed().size()));
}

void FrmMvVentasTotales::MSFlexGrid2_KeyPress(int KeyAscii) {
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    if (KeyAscii <= 32) {
        MsflexGridEdt(KeyAscii);
        return;
    }
    // Filtered before it opens the editor, as typed into the empty editor it opens with: a
    // letter never reaches a numbers-only cell, and a date cell opens with its mask.
    txtEdit2->clear();
    int k = KeyAscii;
    gTexto().ClsDatosOk(txtEdit2, k);
    const QString mascara = txtEdit2->text();
    const int cursor = txtEdit2->cursorPosition();
    if (k != 0) {
        MsflexGridEdt(k);
    } else if (!mascara.isEmpty() && MsflexGridEdt(KeyAscii)) {
        txtEdit2->setText(mascara);
        txtEdit2->setCursorPosition(cursor);
    }
}

void FrmMvVentasTotales::MSFlexGrid2_KeyDown(int KeyCode) {
    MsflexKey(KeyCode);
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
    mEditorActual = txtEdit2;
    txtEdit2->setText(txtEdit2->text().trimmed());
    MuestraVuelto();
}

void FrmMvVentasTotales::MSFlexGrid2_DblClick() {
    MsflexGridEdt(32);
    mEditorActual = txtEdit2;
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
}

void FrmMvVentasTotales::MSFlexGrid2_GotFocus() {
    mEditorActual = txtEdit2;
    if (txtEdit2->isVisible() && !mSoltandoEditor) {
        // Left by a click on the grid: accepted as with Enter, refused it leaves the cell as it was.
        mValidandoCelda = true;
        CampoValida(txtEdit2);
        mValidandoCelda = false;
        CierraEditor(!mErrorValidacion);
        ObtieneTotales();
    }
    TextPropiedades(txtEdit2, MSFlexGrid2->Col());
}

void FrmMvVentasTotales::MSFlexGrid2_LeaveCell() {
    if (mValidandoCelda || mSoltandoEditor || !txtEdit2->isVisible()) return;
    // Another cell chosen while editing: the text goes through the cell's acceptance first.
    mValidandoCelda = true;
    CampoValida(txtEdit2);
    mValidandoCelda = false;
    CierraEditor(!mErrorValidacion);
}

void FrmMvVentasTotales::cmdConsultar() {
    QLineEdit* activo = mEditorActual;
    if (!activo) return;
    const QString tag = controles::Tag(activo);
    QString valor;
    if (tag.isEmpty()) {
        valor = CargaMediosDePagoGrupo();
    } else if (IgualTexto(tag, QStringLiteral("V_TA_BANCOS"))) {
        Consultas& c = gConsultas();
        c.CampoDevuelto = QStringLiteral("IDBANCO");
        c.ConsultaSearch(QStringLiteral("SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION"), &c.CmpsDevueltos,
                         QString(), QString(), QString(), QString(), false, QString());
        valor = c.ValorDevuelto.toString().trimmed();
    } else if (IgualTexto(tag, QStringLiteral("SERIE"))) {
        if (!pEsProveedores) return;
        Consultas& c = gConsultas();
        c.CampoDevuelto = QStringLiteral("NROCOMPROBANTEBANCARIO");
        c.CmpsDevueltos << QStringLiteral("Banco") << QStringLiteral("ChPropio");
        c.ConsultaSearch(
            QStringLiteral(" SELECT V_ChequesEnCartera.VENCIMIENTO,V_ChequesEnCartera.IMPORTE,V_ChequesEnCartera.IdBanco AS Banco, ") +
                QStringLiteral(" ISNULL(V_ChequesEnCartera.CuentaOrigen,V_ChequesEnCartera.CUENTA) AS Cuenta,ISNULL(MA_CUENTAS1.DESCRIPCION, "
                               "MA_CUENTAS.DESCRIPCION) AS cDescripcion, ") +
                QStringLiteral(" V_ChequesEnCartera.NroComprobanteBancario, V_ChequesEnCartera.ChPropio FROM V_ChequesEnCartera LEFT "
                               "OUTER JOIN MA_CUENTAS MA_CUENTAS1 ON V_ChequesEnCartera.CuentaOrigen = MA_CUENTAS1.CODIGO LEFT ") +
                QStringLiteral(" Outer Join MA_CUENTAS ON V_ChequesEnCartera.Cuenta = MA_CUENTAS.Codigo ORDER BY "
                               "V_ChequesEnCartera.VENCIMIENTO"),
            &c.CmpsDevueltos, QString(), QString(), QString(), QString(), false, QString());
        const QString cheque = c.ValorDevuelto.toString();
        if (cheque.isEmpty()) return;
        const QString banco = c.Valores.isEmpty() ? QString() : c.Valores.first().toString();
        FlexGrid* g = MSFlexGrid2;
        // The editor is closed without writing, so the serie just filled stays in its cell.
        txtEdit2->hide();
        AgregaCheque(banco, cheque);
        if (activo == txtEdit2) {
            g->SetCol(colmp::Cuenta);
            TextPropiedades(txtEdit2, colmp::Cuenta);
            ColocaEditor();
        }
        activo->setText(g->TextMatrix(g->Row(), colmp::Cuenta));
        if (activo == txtEdit2) txtEdit2_KeyDown(kAbajo, 0);
        return;
    }
    // The due-date column's tag names no table: there is nothing to look up.
    if (!IgualTexto(tag, QStringLiteral("FECHA"))) activo->setText(valor.trimmed());
    if (activo == txtEdit2) {
        ColocaEditor();
        txtEdit2->setFocus();
        txtEdit2_KeyDown(kEnter, 0);
    }
}
