// The position and lot window: layout, the balance rows, restoring and proposing, in-cell
// editing with its checks, the tool bar and accepting.
#include "stock/dialogs/FrmLoteyPosicion.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>

#include "access/DB_Dll.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Textos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "stock/Unidades.h"
#include "stock/dialogs/RejillaDialogo.h"
#include "stock/dialogs/RepartoLotes.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

const QString kAviso = QStringLiteral("Aviso al Operador");
const QString kAvisoPregunta = QStringLiteral("Aviso al Operador!!!");
enum : int { kColPosicion = 0, kColLote = 1, kColUnidad = 2, kColDisponible = 3, kColCantidad = 4 };

// Cells are written and read in one format ("." for decimals), so 12.5 stays 12.5.
double Numerico(const QString& texto) { return vb::Val(texto); }

}  // namespace

FrmLoteyPosicion::FrmLoteyPosicion(QWidget* parent) : DialogoLoteyPosicion(parent) {
    setObjectName(QStringLiteral("FrmLoteyPosicion"));
    setWindowTitle(QStringLiteral("Posiciones"));
    controles::FijaBorde(this, 4);
    setFixedSize(rejilla::Twips(0, 0, 6675, 4005).size());

    Toolbar1 = rejilla::BarraDeHerramientas(this, {QStringLiteral("Llenar las demas celdas con el valor de las seleccionadas"),
                                                   QStringLiteral("Blanquear las Celdas a partir de la celda seleccionada"),
                                                   QStringLiteral("Proponer Automaticamente")});
    const auto acciones = Toolbar1->actions();
    for (int i = 0; i < acciones.size(); ++i)
        connect(acciones[i], &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });

    lblArticulo = rejilla::EtiquetaArticulo(this, QColor(192, 255, 192));

    MSFlexGrid1 = new FlexGrid(1, 5, this);
    MSFlexGrid1->SetName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1Vista = rejilla::Vista(this, MSFlexGrid1, QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1Vista->installEventFilter(this);
    // Column 0 is fixed: a click there selects nothing.
    connect(MSFlexGrid1Vista->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (!sincronizando_ && i.isValid() && i.row() >= 1 && i.column() >= 1) MueveCelda(i.row(), i.column());
    });
    rejilla::SigueAjustes(this, MSFlexGrid1Vista, MSFlexGrid1);

    txtEdit = rejilla::Editor(MSFlexGrid1Vista, QStringLiteral("txtEdit"));
    txtEdit->installEventFilter(this);

    rejilla::BotonesAceptarCancelar(this, QStringLiteral("&Aceptar"), CmdAceptar, CmdCancelar);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { rejilla::Protegido(QString(), [this] { CmdAceptar_Click(); }); });
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmLoteyPosicion::cmdCancelar_Click);

    Form_Load();
}

FrmLoteyPosicion::~FrmLoteyPosicion() = default;

void FrmLoteyPosicion::Form_Load() {
    Utilidades::CentraFormulario(this, 0);
    AsignaIconoFormulario(this);
    AplicaEstiloFormulario(this, true, -1);
}

void FrmLoteyPosicion::FijaEtiqueta(const QString& texto) { lblArticulo->setText(texto); }

// ---- Preparing ----

void FrmLoteyPosicion::CargaDatos() {
    // Each step stands alone: a failing one stops only itself.
    const auto paso = [](const auto& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    EsPosicionYLote = EsPosicion && EsLote;
    const QString deposito = QStringLiteral(" (Deposito: ") + Deposito + u')';
    if (EsPosicionYLote) setWindowTitle(QStringLiteral("Posiciones y Lotes") + deposito);
    else if (EsPosicion) setWindowTitle(QStringLiteral("Posiciones") + deposito);
    else if (EsLote) setWindowTitle(QStringLiteral("Números de Lote") + deposito);
    lblArticulo->setText(NombrePropio(ArticuloDescripcion));
    paso([this] { InicializaGrid(); });
    paso([this] { VerificaAnteriores(); });
    if (MSFlexGrid1->Rows() > 1) MueveCelda(MSFlexGrid1->Rows() - 1, kColCantidad);
    paso([this] { AjustaAnchoColumnas(); });
}

void FrmLoteyPosicion::InicializaGrid() {
    FlexGrid& g = *MSFlexGrid1;
    txtEdit->hide();
    filaDeposito_ = false;
    g.Clear();
    g.SetCols(5);
    // Lots alone (or nothing asked): an empty grid, nothing to spread.
    g.SetRows(1);
    if (EsPosicionYLote) {
        const char* titulos[] = {"POSICION", "LOTE", "UNIDAD", "DISPONIBLE", "CANT."};
        for (int c = 0; c < 5; ++c) g.SetTextMatrix(0, c, QLatin1String(titulos[c]));
    } else if (EsPosicion) {
        g.SetTextMatrix(0, kColPosicion, QStringLiteral("POSICION"));
        g.SetTextMatrix(0, kColUnidad, QStringLiteral("UNIDAD"));
        g.SetTextMatrix(0, kColDisponible, QStringLiteral("DISPONIBLE"));
        g.SetTextMatrix(0, kColCantidad, QStringLiteral("CANT."));
        g.SetColWidth(kColLote, 0);
    }
    if (EsPosicion) {
        g.SetColAlignment(kColPosicion, FlexGrid::flexAlignCenterTop);
        g.SetColAlignment(kColLote, FlexGrid::flexAlignCenterTop);
    }
    rejilla::Reajusta(MSFlexGrid1Vista, MSFlexGrid1);
}

void FrmLoteyPosicion::VerificaAnteriores() {
    // Lots alone has no position to spread over.
    if (!EsPosicion) return;
    CargaSaldos(EsPosicionYLote);
    CargaFilaDeposito();
    if (EsConsultaDePosicionLote) Restaura();
    else ProponeCantidades();
}

void FrmLoteyPosicion::CargaSaldos(bool conLote) {
    DB_Dll& db = gDB();
    FlexGrid& g = *MSFlexGrid1;
    const QString w = db.SQLValue(Utilidades::AjustaLargo(Deposito, 4));
    const QString a = db.SQLValue(Utilidades::AjustaLargo(Articulo, 25));
    QString sql = QStringLiteral("SELECT AC_SALDOSLAYOUT.idposicion,") + (conLote ? QStringLiteral("AC_SALDOSLAYOUT.nrolote,") : QString()) +
                        QStringLiteral("AC_SALDOSLAYOUT.idunidadbase, isnull(AC_SALDOSLAYOUT.saldo,0) as disponible FROM AC_SALDOSLAYOUT, "
                                       "ma_posiciones WHERE  ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
                                       "ac_saldoslayout.idposicion=ma_posiciones.idposicion and  ac_saldoslayout.IDDEPOSITO=") +
                        w + QStringLiteral(" and ac_saldoslayout.idarticulo=") + a +
                        QStringLiteral(" and ac_saldoslayout.saldo > 0 order by ac_saldoslayout.nrolote,ma_posiciones.ordeningreso,"
                                       "ac_saldoslayout.idposicion  ");
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return;
    // Each field's column found once, not by name on every row.
    const auto columna = [&rs](const char* campo) { return rejilla::ColumnaCampo(rs, QLatin1String(campo)); };
    const int cPosicion = columna("idposicion"), cLote = conLote ? columna("nrolote") : -1, cDisponible = columna("disponible"),
              cUnidad = columna("idunidadbase");
    const auto texto = [&rs](int col) { return Utilidades::ValorCampoTexto(rs.Campo(col)); };
    // All the balance rows added at once: the view hears of one insertion, not one per row.
    int f = g.Rows() - 1;
    g.SetRows(g.Rows() + rs.RecordCount());
    try {
        for (; !rs.Eof(); rs.MoveNext()) {
            ++f;
            g.SetTextMatrix(f, kColPosicion, texto(cPosicion).trimmed());
            if (conLote) g.SetTextMatrix(f, kColLote, texto(cLote).trimmed());
            g.SetTextMatrix(f, kColUnidad, IUNIDAD);
            QString destino = IUNIDAD;
            const double disponible = ConvierteCantidadEquivalente(Articulo, destino, Utilidades::ValorDoble(texto(cDisponible)),
                                                                   Utilidades::AjustaLargo(texto(cUnidad), 4));
            g.SetTextMatrix(f, kColDisponible, rejilla::Numero(disponible));
            if (conLote) g.SetTextMatrix(f, kColCantidad, QStringLiteral("0"));
        }
    } catch (...) {
        // A row that fails ends the list there, as if the rows came one by one.
        if (f + 1 < g.Rows()) g.SetRows(f + 1);
        throw;
    }
}

void FrmLoteyPosicion::CargaFilaDeposito() {
    DB_Dll& db = gDB();
    FlexGrid& g = *MSFlexGrid1;
    QString sql = QStringLiteral("SELECT (ISNULL(SALDO,0)) AS SALDO FROM AC_SALDOSLAYOUT WHERE IDDEPOSITO=") +
                        db.SQLValue(Utilidades::AjustaLargo(Deposito, 4)) + QStringLiteral(" AND IDARTICULO=") +
                        db.SQLValue(Utilidades::AjustaLargo(Articulo, 25)) + QStringLiteral(" and idposicion is null");
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return;
    g.AddItem(QString());
    const int f = g.Rows() - 1;
    g.SetTextMatrix(f, kColPosicion, QStringLiteral("DEPOSITO ") + Deposito);
    // As stored: neither converted nor filtered.
    g.SetTextMatrix(f, kColDisponible, rejilla::Numero(Utilidades::ValorDoble(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("SALDO"))))));
    g.SetTextMatrix(f, kColCantidad, QStringLiteral("0"));
    filaDeposito_ = true;
}

void FrmLoteyPosicion::Restaura() {
    FlexGrid& g = *MSFlexGrid1;
    QStringList posiciones, cantidades, lotes;
    cptes_.DescomponePosicionCantidadLote(PosicionesAnteriores, LotesAnteriores, posiciones, cantidades, lotes);
    // The lists end with an empty element.
    const int ultimaBalance = g.Rows() - 1 - (filaDeposito_ ? 1 : 0);
    for (int i = 0; i + 1 < posiciones.size(); ++i) {
        // An entry without its lot ends the restoring.
        if (EsPosicionYLote && i + 1 >= lotes.size()) break;
        const QString& pos = posiciones[i];
        const QString cantidad = i < cantidades.size() ? cantidades[i] : QString();
        if (pos.isEmpty()) {
            // A quantity without position goes only to the warehouse row.
            if (filaDeposito_) g.SetTextMatrix(g.Rows() - 1, kColCantidad, cantidad);
            continue;
        }
        for (int f = 1; f <= ultimaBalance; ++f) {
            if (pos.compare(g.TextMatrix(f, kColPosicion), Qt::CaseInsensitive) != 0) continue;
            if (EsPosicionYLote && lotes[i].compare(g.TextMatrix(f, kColLote), Qt::CaseInsensitive) != 0) continue;
            g.SetTextMatrix(f, kColCantidad, cantidad);
            break;
        }
    }
}

void FrmLoteyPosicion::ProponeCantidades() { Reparto().Distribuye(Cantidad1); }

double FrmLoteyPosicion::SumaFilas(int MenosCual) { return Reparto().SumaFilas(MenosCual); }

bool FrmLoteyPosicion::ValidaCantidadCantidadPedida() {
    return Reparto().Compara(Cantidad1) == RepartoLotes::Comparacion::Igual;
}

RepartoLotes FrmLoteyPosicion::Reparto() const { return RepartoLotes(*MSFlexGrid1, kColDisponible, kColCantidad); }

void FrmLoteyPosicion::AjustaAnchoColumnas() {
    rejilla::AnchosPorTexto(*MSFlexGrid1, MSFlexGrid1Vista->font());
    rejilla::Reajusta(MSFlexGrid1Vista, MSFlexGrid1);
}

// ---- Accepting and cancelling ----

void FrmLoteyPosicion::CmdAceptar_Click() {
    // What is still in the open editor is not counted.
    txtEdit->hide();
    const double suma = SumaFilas(-1);
    if (!ValidaCantidadCantidadPedida()) {
        const QString pregunta = QStringLiteral("\r\n¿Desea Ajustar la Cantidad Solicitada en el Formulario?");
        if (suma < Cantidad1 && !MostrarForm) {
            dlg::MsgBox(QStringLiteral("La suma de cantidades informadas es Menor a la cantidad solicitada "), dlg::vbInformation,
                        kAvisoPregunta);
            return;
        }
        const QString texto = suma > Cantidad1
                                  ? QStringLiteral("La suma de las cantidades Informadas, supera a la solicitada en el Formulario de Carga de Datos")
                                  : QStringLiteral("La suma de las cantidades Informadas, Es Menor a la solicitada en el Formulario de Carga de Datos");
        if (dlg::MsgBox(texto + pregunta, dlg::vbYesNo | dlg::vbQuestion, kAvisoPregunta) != dlg::vbYes) {
            dlg::MsgBox(QStringLiteral("Debe Ajustar la suma de las cantidades a :") + vb::CStr(Cantidad1), dlg::vbCritical, kAviso);
            return;
        }
        Cantidad1 = suma;
    }
    if (EsPosicion) {
        const RepartoLotes::Listas listas = Reparto().ListasPosicionYLote(kColPosicion, kColLote, filaDeposito_);
        Posiciones = listas.posiciones;
        if (EsPosicionYLote) Lotes = listas.lotes;
    }
    hide();
    setResult(QDialog::Accepted);
    if (isModal()) accept();
}

void FrmLoteyPosicion::cmdCancelar_Click() {
    txtEdit->hide();
    reject();
}

void FrmLoteyPosicion::Toolbar1_ButtonClick(int Indice) {
    FlexGrid& g = *MSFlexGrid1;
    GuardaEditor();
    if (Indice == 3) {
        g.SetRow(0);
        for (int f = 1; f < g.Rows(); ++f) g.SetTextMatrix(f, kColCantidad, QStringLiteral("0"));
        ProponeCantidades();
        if (g.Rows() > 1) MueveCelda(g.Rows() - 1, kColCantidad);
        return;
    }
    if (g.Col() != kColCantidad || g.Row() < 1) return;
    const QString texto = Indice == 1 ? g.TextMatrix(g.Row(), kColCantidad).trimmed() : QStringLiteral("0");
    if (Indice != 1 && Indice != 2) return;
    for (int f = g.Row() + 1; f < g.Rows(); ++f) g.SetTextMatrix(f, kColCantidad, texto);
}

// ---- Editing ----

void FrmLoteyPosicion::Text_Propiedades(QLineEdit* editor, int Columna) {
    if (!editor) return;
    controles::FijaTag(editor, QString());
    if (Columna == kColCantidad) {
        controles::FijaDataField(editor, QStringLiteral("Cantidad"));
        controles::FijaMaxLength(editor, 0);
    } else {
        controles::FijaDataField(editor, QString());
        controles::FijaMaxLength(editor, 25);
    }
}

void FrmLoteyPosicion::GuardaEditor() { rejilla::GuardaEditor(*MSFlexGrid1, txtEdit); }

void FrmLoteyPosicion::MueveCelda(int fila, int col) {
    rejilla::MueveCelda(MSFlexGrid1Vista, *MSFlexGrid1, txtEdit, fila, col, sincronizando_);
}

void FrmLoteyPosicion::MsflexGridEdt(int KeyAscii) {
    FlexGrid& g = *MSFlexGrid1;
    if (g.Row() < 1 || g.Col() != kColCantidad) return;
    Text_Propiedades(txtEdit, g.Col());
    rejilla::AbreEditor(MSFlexGrid1Vista, g, txtEdit, KeyAscii);
}

void FrmLoteyPosicion::CampoValida(QLineEdit* editor) {
    HayErrorCelda = false;
    FlexGrid& g = *MSFlexGrid1;
    const QString texto = editor->text().trimmed();
    if (controles::DataField(editor).trimmed().compare(u"Cantidad", Qt::CaseInsensitive) != 0) return;
    const auto falla = [this](const QString& mensaje) {
        HayErrorCelda = true;
        dlg::MsgBox(mensaje, dlg::vbCritical, kAviso);
    };
    if (Utilidades::ValorDoble(texto) < 0) return falla(QStringLiteral("La Cantidad no puede ser Menor a Cero"));
    const QString noHay = QStringLiteral("No hay disponible para esa posicion");
    for (;;) {
        bool ok = false;
        const double valor = vb::CDbl(texto, &ok);
        if (ok) {
            if (valor > Numerico(g.TextMatrix(g.Row(), kColDisponible))) falla(noHay);
            return;
        }
        // A text that is no number: Retry compares again, Ignore counts it as too much.
        const int r = gDB().TratamientoErrores(ErrorPrograma{13, QStringLiteral("No coinciden los tipos"), QString()}, 18,
                                               QStringLiteral("CampoValida"));
        if (r == 4) continue;
        if (r == 5) falla(noHay);
        return;
    }
}

void FrmLoteyPosicion::txtEdit_KeyDown(int KeyCode) {
    if (!gTexto().ClsValidar(KeyCode)) return;
    CampoValida(txtEdit);
    if (HayErrorCelda) {
        txtEdit->setFocus();
        return;
    }
    EditKeyCode(KeyCode, 0);
}

void FrmLoteyPosicion::EditKeyCode(int KeyCode, int /*Shift*/) {
    FlexGrid& g = *MSFlexGrid1;
    MSFlexGrid1Vista->setFocus();
    GuardaEditor();
    QCoreApplication::processEvents();
    int fila = g.Row(), col = g.Col();
    const int ultimaFila = g.Rows() - 1;
    switch (KeyCode) {
        case 13:
            if (fila < ultimaFila) {
                ++fila;
            } else {
                CmdAceptar->setFocus();
                return;
            }
            if (EsPosicionYLote) col = kColCantidad;
            break;
        case 38:
            if (fila > 1) --fila;
            break;
        case 40:
            if (fila < ultimaFila) {
                ++fila;
                col = kColPosicion;
            }
            break;
        default: return;
    }
    MueveCelda(fila, col);
}

bool FrmLoteyPosicion::eventFilter(QObject* objeto, QEvent* evento) {
    bool consumido = false;
    rejilla::Protegido(QStringLiteral("KeyDown"), [&] { consumido = Filtra(objeto, evento); });
    return consumido;
}

bool FrmLoteyPosicion::Filtra(QObject* objeto, QEvent* evento) {
    const auto global = [this](int codigo) {
        if (codigo != 27) return false;
        cmdCancelar_Click();
        return true;
    };
    return rejilla::FiltraTeclas(objeto, evento, MSFlexGrid1Vista, txtEdit,
                                 {[this] { GuardaEditor(); }, global, [this](int t) { MsflexGridEdt(t); },
                                  [this](int c) { txtEdit_KeyDown(c); }});
}
