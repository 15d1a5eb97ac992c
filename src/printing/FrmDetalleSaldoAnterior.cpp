/*
 * Reads an account's open debits and credits into two lists and lets a listed document be
 * reprinted from a context menu. The opener sets pCuenta and pEsProveedores, then calls Form_Load,
 * which loads the debits first because the credits load computes the balance from
 * totalPendientes_. Each row carries a fixed-width key in column 0; mouse and keyboard both end in
 * MouseDown, which hands that key to Reimprime, where it is cut back into type, point of sale,
 * number and letter. A change to the key's widths therefore has to be made in both places.
 */
#include "printing/FrmDetalleSaldoAnterior.h"

#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QMouseEvent>
#include <QScopeGuard>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModFormatos.h"
#include "platform/controles/Controles.h"
#include "printing/FrmMenus.h"
#include "printing/ImpresionComprobantes.h"
#include "printing/receipts/IMP_Recibos.h"
#include "ui/appearance/Dll_Display.h"
#include "ui/appearance/ModEstilos.h"

namespace {
// Role under which column 0 keeps the row's key, apart from the visible texts, so cells can be
// padded or formatted and rows sorted without losing the document they stand for.
constexpr int kClave = Qt::UserRole;

// Amounts with the configured decimals, no thousands separators, right-aligned in 10.
QString Importe(const Currency& valor) { return Utilidades::AlineaDerecha(FmtMoneda(valor, -1, false), 10); }
// The same number format as Importe but without padding, since a label has no column to line up
// with.
QString Total(const Currency& c) { return FmtMoneda(c, -1, false); }

// Rows have no children, so the space for expand arrows is dropped. The parent widget owns the
// list; its columns are set later by Columnas, at each load.
QTreeWidget* Lista(QWidget* padre, const char* nombre) {
    auto* l = new QTreeWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setRootIsDecorated(false);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return l;
}

// Empties the list and sets its header again, so a second load does not add to the rows of the
// first. The credits list goes without the due date, which is last for that reason: the six
// columns before it keep the same index in both lists.
void Columnas(QTreeWidget* l, bool conVencimiento) {
    QStringList t = {QStringLiteral("Cpte"), QStringLiteral("Suc."), QStringLiteral("Numero"), QStringLiteral("Let"),
                     QStringLiteral("Saldo"), QStringLiteral("Fecha")};
    if (conVencimiento) t << QStringLiteral("Vencimiento");
    l->clear();
    l->setColumnCount(static_cast<int>(t.size()));
    l->setHeaderLabels(t);
    // Widths in pixels from the design's twips (15 a pixel).
    const int anchos[] = {40, 47, 67, 17, 67, 80, 80};
    // The width table has seven entries, as many as the longest header, and 12 pixels are added to
    // each: "Cpte" gets 40 + 12 = 52. These widths last until the load ends, when the columns are
    // fitted to their contents.
    for (int i = 0; i < t.size(); ++i) l->setColumnWidth(i, anchos[i] + 12);
}

QString Texto(const Recordset& rs, const char* campo) {
    return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(campo)));
}

// A null gives an empty cell. A value that converts to a date is written day first, so 5 March
// 2024 gives "05/03/2024"; one that does not convert is shown as its own text, trimmed, rather
// than lost.
QString Fecha(const Recordset& rs, const char* campo) {
    const QVariant v = rs.Campo(QString::fromLatin1(campo));
    if (v.isNull()) return {};
    const QDateTime d = v.toDateTime();
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : v.toString().trimmed();
}
}  // namespace

// Builds the widgets and their connections but reads no data, so the opener can still set pCuenta
// and pEsProveedores between construction and Form_Load.
FrmDetalleSaldoAnterior::FrmDetalleSaldoAnterior(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDetalleSaldoAnterior"));
    setWindowTitle(QStringLiteral("Detalle de Saldos"));
    controles::FijaBorde(this, 5);
    auto* l = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Detalle de Saldo "), this);
    QFont grande = titulo->font();
    grande.setPointSize(18);
    grande.setBold(true);
    titulo->setFont(grande);
    titulo->setAlignment(Qt::AlignRight);
    auto* ayuda = new QLabel(
        QStringLiteral("< Haga Click con el boton Secundario del Mouse sobre un comprobante para mas Opciones>"), this);
    ayuda->setForegroundRole(QPalette::Highlight);
    auto* arriba = new QGroupBox(QStringLiteral("Detalle de Debitos Pendientes"), this);
    auto* abajo = new QGroupBox(QStringLiteral("Detalle de Creditos Pendientes"), this);
    QFont negrita = arriba->font();
    negrita.setBold(true);
    arriba->setFont(negrita);
    abajo->setFont(negrita);
    LvwPendientes = Lista(arriba, "LvwPendientes");
    LvwCreditos = Lista(abajo, "LvwCreditos");
    (new QVBoxLayout(arriba))->addWidget(LvwPendientes);
    (new QVBoxLayout(abajo))->addWidget(LvwCreditos);
    // The group boxes are bold and a child widget inherits its parent's font, so the lists get an
    // explicit non-bold font; without it the rows would be bold too.
    QFont normal = font();
    normal.setBold(false);
    LvwPendientes->setFont(normal);
    LvwCreditos->setFont(normal);
    auto etiqueta = [this](const char* nombre, const QString& texto) {
        auto* e = new QLabel(texto, this);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setFrameShape(QFrame::Box);
        // A label does not paint its background by default, so without this the blue set in the
        // palette would not show.
        e->setAutoFillBackground(true);
        QPalette p = e->palette();
        p.setColor(QPalette::Window, QColor(170, 210, 250));
        e->setPalette(p);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(8.25);
        f.setBold(true);
        e->setFont(f);
        return e;
    };
    LblPendientes = etiqueta("LblPendientes", QStringLiteral("Total Comprobantes Pendientes: 0.00     "));
    lblCreditosPendientes = etiqueta("lblCreditosPendientes", QStringLiteral("Total Anticipos/Créditos Pendientes: 0.00     "));
    LblSaldo = etiqueta("LblSaldo", QStringLiteral("Saldo Actual: 0.00     "));
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmDetalleSaldoAnterior::CmdAceptar_Click);
    // Mouse presses are delivered to a list's viewport and key presses to the list itself, so the
    // filter goes on both. eventFilter tells the two cases apart by the object it receives.
    LvwPendientes->viewport()->installEventFilter(this);
    LvwCreditos->viewport()->installEventFilter(this);
    LvwPendientes->installEventFilter(this);
    LvwCreditos->installEventFilter(this);
    l->addWidget(titulo);
    l->addWidget(ayuda);
    l->addWidget(arriba, 1);
    l->addWidget(abajo, 1);
    l->addWidget(LblPendientes);
    l->addWidget(lblCreditosPendientes);
    l->addWidget(LblSaldo);
    l->addWidget(CmdAceptar, 0, Qt::AlignRight);
    resize(620, 520);
}

// Builds a key of 4 + 4 + 8 + 1 = 17 characters: type "FC", point of sale "0001", number
// "00000123" and letter "A" give "FC  000100000123A". The fixed widths replace separators, and
// Reimprime relies on them to find the parts at positions 0, 4, 8 and 16.
QString FrmDetalleSaldoAnterior::ClaveFila(const QString& tc, const QString& sucursal, const QString& numero,
                                           const QString& letra) {
    return Utilidades::AlineaIzquierda(tc, 4) + Utilidades::AlineaDerecha(sucursal, 4) +
           Utilidades::AlineaDerecha(numero, 8) + Utilidades::AlineaIzquierda(letra, 1);
}

// To be called once pCuenta and pEsProveedores are set. The two loads must keep this order: the
// second writes the balance label from the total the first one leaves.
void FrmDetalleSaldoAnterior::Form_Load() {
    Utilidades::CentraFormulario(this, 0);
    CargaLvwPendientes(pCuenta);
    CargaLvwCreditos(pCuenta);
    AplicaEstiloFormulario(this, true, -1);
    // The keyboard starts on the first pending document.
    QTreeWidget* lista = LvwPendientes->topLevelItemCount() > 0 || LvwCreditos->topLevelItemCount() == 0 ? LvwPendientes : LvwCreditos;
    if (lista->topLevelItemCount() > 0) lista->setCurrentItem(lista->topLevelItem(0));
    lista->setFocus();
}

// Fills the debits list from the supplier or the customer source and leaves their sum in
// totalPendientes_ for CargaLvwCreditos. Records with the same key are merged into one row, while
// the sum takes in each record.
void FrmDetalleSaldoAnterior::CargaLvwPendientes(const QString& Cuenta) {
    // Starts from zero so that loading again does not add to the total of the previous load.
    totalPendientes_ = Currency{};
    Dll_Display& cartel = gDisplay();
    cartel.CartelInicio(QStringLiteral("Cargando Datos"), false);
    // A failed read does not leave the banner over the window.
    const auto cierra = qScopeGuard([&cartel] { cartel.CartelCerrar(); });
    Columnas(LvwPendientes, true);
    DB_Dll& db = gDB();
    // The account is a value, never part of the statement's text.
    QString sql = pEsProveedores
                      ? QStringLiteral("SELECT TC,SUCURSAL,NUMERO,LETRA,IMPORTE,  PAGO,FECHA, VENCIMIENTO, MONEDA FROM "
                                       "CO_cptes_impagos WITH(NOLOCK) WHERE cuenta = ") +
                            db.SQLValue(Cuenta) + QStringLiteral(" ORDER BY FECHA")
                      : QStringLiteral("SELECT TC,SUCURSAL,NUMERO,LETRA,IMPORTE,PAGO,FECHA,VENCIMIENTO,MONEDA FROM "
                                       "VE_CPTES_IMPAGOS WITH(NOLOCK) WHERE cuenta = ") +
                            db.SQLValue(Cuenta) + QStringLiteral(" ");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString clave = ClaveFila(Texto(rs, "TC"), Texto(rs, "SUCURSAL"), Texto(rs, "NUMERO"), Texto(rs, "LETRA"));
        bool cancelado = false;
        cartel.CartelMostrar(cancelado, QStringLiteral("Cargando Datos"),
                             Texto(rs, "SUCURSAL") + Texto(rs, "NUMERO") + Texto(rs, "LETRA"), Texto(rs, "TC"));
        // What is still owed is the amount less what was paid: 100 with 30 paid gives 70.
        const Currency saldo = Utilidades::ValorMoneda(Texto(rs, "IMPORTE")) - Utilidades::ValorMoneda(Texto(rs, "PAGO"));
        QTreeWidgetItem* fila = nullptr;
        // Looks for a row already made for this document by comparing keys without regard to case.
        // The search runs through the rows for each record, so its cost grows with the square of
        // the list's length.
        for (int i = 0; i < LvwPendientes->topLevelItemCount() && !fila; ++i)
            if (LvwPendientes->topLevelItem(i)->data(0, kClave).toString().compare(clave, Qt::CaseInsensitive) == 0)
                fila = LvwPendientes->topLevelItem(i);
        // Added before the merge test, because the branch for a repeated document leaves the
        // iteration early and would otherwise skip the total.
        totalPendientes_ = totalPendientes_ + saldo;
        // The row's balance exists only as its cell text, so it is read back, increased and
        // written again: a row at 70 that meets a record of 50 shows 120. Dates, colour and
        // tooltip stay those of the first record; for a supplier that is the earliest one, as the
        // query is ordered by date.
        if (fila) {
            // Several records of one document show as one row.
            fila->setText(4, Importe(Utilidades::ValorMoneda(fila->text(4)) + saldo));
            continue;
        }
        // Giving the list as parent appends the row and hands over its ownership, so nothing here
        // has to delete it.
        fila = new QTreeWidgetItem(LvwPendientes);
        fila->setData(0, kClave, clave);
        fila->setText(0, Utilidades::AlineaIzquierda(Texto(rs, "TC"), 4));
        fila->setText(1, Texto(rs, "SUCURSAL"));
        fila->setText(2, Texto(rs, "NUMERO"));
        fila->setText(3, Texto(rs, "LETRA"));
        fila->setText(4, Importe(saldo));
        fila->setTextAlignment(4, Qt::AlignRight);
        fila->setText(5, Fecha(rs, "FECHA"));
        fila->setText(6, Fecha(rs, "VENCIMIENTO"));
        const QString moneda = Texto(rs, "MONEDA").trimmed();
        // Any code other than "1", an empty one included, paints the seven cells red and puts the
        // currency's description in the tooltip of the first column. The balance still enters the
        // total as it stands, with no conversion.
        if (moneda != u"1") {
            for (int c = 0; c < 7; ++c) fila->setForeground(c, QColor(255, 0, 0));
            const QString nombre =
                db.DatosTabla(QStringLiteral("ta_monedas"), moneda, QStringLiteral("DESCRIPCION"), QStringLiteral("Codigo"))
                    .toString();
            fila->setToolTip(0, QStringLiteral("Comprobante expresado en la siguiente moneda: ") + nombre);
        }
    }
    db.CierraRecordset(rs);
    cartel.CartelCerrar();
    // Sorted once after the loop, on the text of the number column, which replaces the order of
    // the query. The keys travel with their rows.
    LvwPendientes->sortItems(2, Qt::AscendingOrder);
    for (int c = 0; c < LvwPendientes->columnCount(); ++c) LvwPendientes->resizeColumnToContents(c);
    LblPendientes->setText(QStringLiteral("Total Comprobantes Pendientes: ") + Total(totalPendientes_));
}

// Fills the credits list and writes both its total and the account's balance. It reads
// totalPendientes_, so it must run after CargaLvwPendientes for the same account; run alone on a
// new window it would subtract from zero.
void FrmDetalleSaldoAnterior::CargaLvwCreditos(const QString& Cuenta) {
    Columnas(LvwCreditos, false);
    Currency creditos{};
    int numero = 0;
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT TC,SUCURSAL,NUMERO,LETRA,SALDO,FECHA FROM ") +
                  (pEsProveedores ? QStringLiteral("CO_CPTES_CREDITOS_PENDIENTES") : QStringLiteral("VE_CPTES_CREDITOS_PENDIENTES")) +
                  QStringLiteral(" WITH(NOLOCK) WHERE cuenta = ") + db.SQLValue(Cuenta) + QStringLiteral(" ");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    for (; !rs.Eof(); rs.MoveNext()) {
        ++numero;
        auto* fila = new QTreeWidgetItem(LvwCreditos);
        // Credits are not merged: a running number after the key keeps two records of one document
        // as separate rows with different keys. The suffix begins at position 17, past the last
        // character Reimprime reads, so reprinting works the same from both lists.
        fila->setData(0, kClave, ClaveFila(Texto(rs, "TC"), Texto(rs, "SUCURSAL"), Texto(rs, "NUMERO"), Texto(rs, "LETRA")) +
                                     QStringLiteral("    ") + QString::number(numero));
        fila->setText(0, Utilidades::AlineaIzquierda(Texto(rs, "TC"), 4));
        fila->setText(1, Texto(rs, "SUCURSAL"));
        fila->setText(2, Texto(rs, "NUMERO"));
        fila->setText(3, Texto(rs, "LETRA"));
        fila->setText(4, Importe(Utilidades::ValorMoneda(Texto(rs, "SALDO"))));
        fila->setText(5, Fecha(rs, "FECHA"));
        creditos = creditos + Utilidades::ValorMoneda(Texto(rs, "SALDO"));
    }
    db.CierraRecordset(rs);
    LvwCreditos->sortItems(2, Qt::AscendingOrder);
    for (int c = 0; c < LvwCreditos->columnCount(); ++c) LvwCreditos->resizeColumnToContents(c);
    lblCreditosPendientes->setText(QStringLiteral("Total Anticipos/Créditos Pendientes: ") + Total(creditos));
    // Debits of 150 and credits of 40 give 110; when the credits are larger the balance comes out
    // negative.
    LblSaldo->setText(QStringLiteral("SaldoActual: ") + Total(totalPendientes_ - creditos));
}

// The flag belongs to the opener and is written through the pointer, so it must live as long as
// the dialog. Closing the window in another way leaves it untouched.
void FrmDetalleSaldoAnterior::CmdAceptar_Click() {
    if (pAceptar) *pAceptar = true;
    accept();
}

// Turns a right press on a viewport, or the menu key on a list, into a call to MouseDown. Whatever
// it does not consume goes on to QDialog, so selection with the left button and movement with the
// arrows keep working.
bool FrmDetalleSaldoAnterior::eventFilter(QObject* objeto, QEvent* evento) {
    // The menu key, or Shift+F10, opens the row's menu as the right button does.
    if (evento->type() == QEvent::KeyPress)
        for (QTreeWidget* lista : {LvwPendientes, LvwCreditos})
            if (objeto == lista) {
                const auto* tecla = static_cast<QKeyEvent*>(evento);
                const bool menu = tecla->key() == Qt::Key_Menu ||
                                  (tecla->key() == Qt::Key_F10 && tecla->modifiers() == Qt::ShiftModifier);
                // With no current row there is nothing to open a menu for, so the key leaves the
                // loop and is handled as usual.
                if (!menu || !lista->currentItem()) break;
                // The rectangle is in viewport coordinates and MouseDown expects a global point.
                // Using the middle of the current row makes MouseDown find that same row under the
                // point.
                const QPoint centro = lista->visualItemRect(lista->currentItem()).center();
                MouseDown(lista, Qt::RightButton, lista->viewport()->mapToGlobal(centro));
                return true;
            }
    if (evento->type() == QEvent::MouseButtonPress)
        for (QTreeWidget* lista : {LvwPendientes, LvwCreditos})
            if (objeto == lista->viewport()) {
                const auto* raton = static_cast<QMouseEvent*>(evento);
                MouseDown(lista, raton->button(), raton->globalPosition().toPoint());
                // The right press is consumed, since MouseDown has already chosen the row and run
                // the menu; other buttons must reach the list so that it can select.
                if (raton->button() == Qt::RightButton) return true;
            }
    return QDialog::eventFilter(objeto, evento);
}

// Takes a global position because the menu needs one, and maps it back to the viewport to find the
// row. A press on the empty area finds none, and the current row, if selected, is used instead.
void FrmDetalleSaldoAnterior::MouseDown(QTreeWidget* lista, Qt::MouseButton boton, const QPoint& posicion) {
    if (boton != Qt::RightButton) return;
    // The row under the pointer is the one the clerk means.
    if (QTreeWidgetItem* bajo = lista->itemAt(lista->viewport()->mapFromGlobal(posicion))) lista->setCurrentItem(bajo);
    QTreeWidgetItem* fila = lista->currentItem();
    if (!fila || !fila->isSelected()) return;
    // The key is copied before the menu opens, since the menu runs its own event loop and the row
    // pointer is not used again afterwards.
    const QString clave = fila->data(0, kClave).toString();
    FrmMenus& menus = gFrmMenus();
    // A menu closed without a choice chooses nothing.
    menus.PRespuesta.clear();
    // Returns when the menu has closed; by then the chosen item has left its word in PRespuesta.
    // "Cancelar" leaves an empty word, so the comparison below ends the call as it does when
    // nothing was chosen.
    menus.MuestraMenu(QStringLiteral("MNU_CRM"), posicion);
    if (menus.PRespuesta.compare(QLatin1String("Reimpresion"), Qt::CaseInsensitive) != 0) return;
    Reimprime(clave);
}

// Expects the type without padding and the id as point of sale, number and letter joined, 13
// characters when cut from a row key. The type is fitted to four characters again for the
// comparison, because Reimprime trimmed it.
bool FrmDetalleSaldoAnterior::CpteGuardado(const QString& tc, const QString& id) const {
    DB_Dll& db = gDB();
    const QString tabla = pEsProveedores ? QStringLiteral("C_MV_CPTE") : QStringLiteral("V_MV_CPTE");
    return db.ExisteEnTabla(tabla, tc, QStringLiteral("TC"), nullptr, 8,
                            QStringLiteral("TC = ") + db.SQLValue(Utilidades::AjustaLargo(tc, 4)) +
                                QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(id),
                            true);
}

// Takes the key apart at the widths ClaveFila used: "FC  000100000123A" gives "FC", "0001",
// "00000123" and "A". Then it prepares the print data by type and prints. Only the type is
// trimmed; the other parts keep their full width, as together they form the document's id.
void FrmDetalleSaldoAnterior::Reimprime(const QString& clave) {
    const QString tc = clave.mid(0, 4).trimmed();
    const QString sucursal = clave.mid(4, 4), numero = clave.mid(8, 8), letra = clave.mid(16, 1);
    QStringList formulas{QString()};
    // Receipts are recognised by these two types, in either case of letters, and prepared from
    // their own rows without the stored-document test of the other branch.
    if (tc.compare(QLatin1String("CB"), Qt::CaseInsensitive) == 0 || tc.compare(QLatin1String("CBCT"), Qt::CaseInsensitive) == 0) {
        GeneraAuxiliarRecibo_PagoCobranza(tc, sucursal, numero, letra, QString(), formulas, 1, -1);
    } else {
        // A document known only by its balance row would print the letterhead alone.
        if (!CpteGuardado(tc, sucursal + numero + letra)) {
            dlg::MsgBox(QStringLiteral("El comprobante ") + tc + QLatin1Char(' ') + sucursal + QLatin1Char('-') + numero +
                            QLatin1Char('-') + letra +
                            QStringLiteral(" figura en el saldo de la cuenta pero no está guardado en el sistema: no se puede reimprimir."),
                        dlg::vbInformation, QStringLiteral("Reimpresión"));
            return;
        }
        // A preparation that reports failure ends the reprint here, before the report is opened on
        // data that was not prepared.
        if (!PreparaImpresionCpte(tc, sucursal, numero, letra, QStringLiteral("0"), 3)) return;
    }
    QStringList orden{QString()};
    QString seleccion, fecha, formulario;
    // The report window, as the menu item says "por Pantalla".
    short destino = static_cast<short>(gReporte().DestinoVentana());
    bool sinFiltro = false, esContable = false, unaCopia = false;
    // Receives the same formulas list that was handed to the receipt preparation, and the id
    // joined again from the parts of the key.
    ImprimirComprobante(tc, sucursal + numero + letra, QStringLiteral("0"), QString(), orden, seleccion, formulas, destino,
                        sinFiltro, fecha, formulario, esContable, unaCopia);
}
