/*
 * Holds the rows of a document lookup and serves them to a Qt view, working out each cell's text
 * on demand. FijaCodigo sets the document code, the transport mode and the headings, and Texto
 * uses the first two to decide which field of a row each column shows. Painting and sorting both
 * go through Texto, so the order follows what the user sees. Each change of rows is wrapped in the
 * begin and end calls, or layout signals, that Qt views depend on.
 */
#include "entry/pickers/ModeloConsComprobantes.h"

#include <QColor>
#include <QFont>
#include <algorithm>

#include "access/ModValores.h"
#include "entry/pickers/ConsultaCptes.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {
bool Igual(const QString& a, QStringView b) { return MismoCodigo(a, b); }
bool EsUno(const QString& c, std::initializer_list<const char16_t*> lista) { return CodigoEntre(c, lista); }
const QVariant* Busca(const FilaCptes& f, const char* nombre) { return f.Campo(QString::fromLatin1(nombre)); }
// A null or blank value gives empty text and is never passed on to be read as a date.
QString Fecha(const QVariant& v, const QString& patron) {
    if (v.isNull() || Utilidades::ValorCampoTexto(v).trimmed().isEmpty()) return QString();
    return vb::Format(FechaLeida(v), patron);
}
}  // namespace

// A full reset is needed because the number of columns and the meaning of each cell change. The
// rows held are kept and read under the new code; Vacia is what drops them.
void ModeloConsComprobantes::FijaCodigo(const QString& codigo, bool transporte, const QStringList& encabezados) {
    beginResetModel();
    codigo_ = codigo;
    transporte_ = transporte;
    encabezados_ = encabezados;
    endResetModel();
}

void ModeloConsComprobantes::Vacia() {
    beginResetModel();
    filas_.clear();
    endResetModel();
}

void ModeloConsComprobantes::Agrega(FilaCptes fila) {
    beginInsertRows({}, filas_.size(), filas_.size());
    filas_.append(std::move(fila));
    endInsertRows();
}

void ModeloConsComprobantes::Agrega(QList<FilaCptes> filas) {
    // An empty list would give a range whose end lies before its start, which beginInsertRows does
    // not accept. With 3 rows held and 2 added the range is 3 to 4, both included.
    if (filas.isEmpty()) return;
    beginInsertRows({}, filas_.size(), filas_.size() + filas.size() - 1);
    for (FilaCptes& f : filas) filas_.append(std::move(f));
    endInsertRows();
}

// A field the row does not have reads as empty text, so a query without that column shows a blank
// cell.
QString ModeloConsComprobantes::Campo(const FilaCptes& f, const char* nombre) const {
    const QVariant* v = Busca(f, nombre);
    return v ? Utilidades::ValorCampoTexto(*v) : QString();
}

QString ModeloConsComprobantes::FechaCorta(const FilaCptes& f) const {
    const QVariant* v = Busca(f, "FECHA");
    return v ? Fecha(*v, FmtFecha()) : QString();
}

bool ModeloConsComprobantes::Casilla() const { return Igual(codigo_, u"OC") && !transporte_; }

// Column 4 also holds the comment for OC, PR and RM, but only NP and FC have it highlighted.
bool ModeloConsComprobantes::ComentarioResaltado(int columna) const {
    return columna == 4 && !transporte_ && EsUno(codigo_, {u"NP", u"FC"});
}

// The transport mode is tested first, so the document code plays no part there. Columns beyond a
// layout give empty text.
QString ModeloConsComprobantes::Texto(int fila, int c) const {
    const FilaCptes& f = filas_[fila];
    auto campo = [&](const char* n) { return Campo(f, n); };
    if (transporte_) {
        switch (c) {
            case 1: return campo("IDCOMPROBANTE");
            case 2: return campo("IDCOMPLEMENTO");
            case 3: return FechaCorta(f);
            case 4: return campo("CUENTAPROVEEDOR");
            default: return QString();
        }
    }
    if (Igual(codigo_, u"T3")) {
        const char* n[] = {"ID", nullptr, "IDCOMPROBANTE", "IDCOMPLEMENTO", "FECHAENVIADO", "FECHARECIBIDO"};
        // Column 1 is answered before the table is read, so its null entry is never used as a
        // name.
        return c == 1 ? FechaCorta(f) : c < 6 ? campo(n[c]) : QString();
    }
    if (EsUno(codigo_, {u"FCC", u"NCC", u"LNCC", u"NCCP", u"NDC", u"LNDC", u"RMC"})) {
        const char* n[] = {nullptr, "IDCOMPROBANTE", "CUENTA", "NOMBRE", nullptr, "IMPORTE"};
        // A null name marks a column left blank: column 4 shows nothing and IMPORTE stays in
        // column 5.
        return c == 0 ? FechaCorta(f) : (c < 6 && n[c]) ? campo(n[c]) : QString();
    }
    if (EsUno(codigo_, {u"NCPE", u"NDPR"})) {
        switch (c) {
            case 0: return FechaCorta(f);
            // The number is joined from its three parts: 0001, 00001234 and A show as
            // 000100001234A.
            case 1: return campo("SUCURSAL") + campo("NUMERO") + campo("LETRA");
            case 2: return campo("CUENTA");
            // adicional is a member of the row itself, not a field looked up by name.
            case 3: return f.adicional;
            case 4: return campo("DETALLE");
            case 5: return campo("IMPORTE");
            default: return QString();
        }
    }
    if (Igual(codigo_, u"PR")) {
        const char* n[] = {nullptr, "IDCOMPROBANTE", "NOMBRE", nullptr, "COMENTARIOS", "IMPORTE"};
        return c == 0 ? FechaCorta(f) : (c < 6 && n[c]) ? campo(n[c]) : QString();
    }
    if (Igual(codigo_, u"OC")) {
        switch (c) {
            case 0: return FechaCorta(f);
            case 1: return campo("CUENTA") + QStringLiteral(" ") + campo("NOMBRE");
            case 2: return campo("IDCOMPROBANTE");
            case 3: return campo("IMPORTE");
            case 4: return campo("COMENTARIOS");
            case 5: return f.adicional;
            default: return QString();
        }
    }
    switch (c) {
        case 0: {
            // The recording time is preferred; a row where it is absent or blank falls back to the
            // plain date.
            const QVariant* g = Busca(f, "FECHAHORA_GRABACION");
            if (g && !Utilidades::ValorCampoTexto(*g).trimmed().isEmpty())
                return Fecha(*g, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
            return FechaCorta(f);
        }
        case 1: return campo("IDCOMPROBANTE");
        case 2: return EsUno(codigo_, {u"OT", u"FC", u"NP"}) ? campo("IDCOMPLEMENTO") : QString();
        case 3: return campo("NOMBRE");
        case 4: {
            if (!EsUno(codigo_, {u"NP", u"FC", u"RM"})) return QString();
            const QString comentario = campo("COMENTARIOS");
            // OBSERVACIONES stands in only when COMENTARIOS is empty.
            return comentario.isEmpty() ? campo("OBSERVACIONES") : comentario;
        }
        case 5: return campo("IMPORTE");
        default: return QString();
    }
}

// A table has no child rows, so a valid parent must answer 0.
int ModeloConsComprobantes::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_.size(); }

int ModeloConsComprobantes::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : encabezados_.size();
}

QVariant ModeloConsComprobantes::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= filas_.size() || i.column() >= encabezados_.size()) return {};
    switch (rol) {
        case Qt::DisplayRole: return Texto(i.row(), i.column());
        case Qt::CheckStateRole:
            if (Casilla() && i.column() == 0) return filas_[i.row()].marcada ? Qt::Checked : Qt::Unchecked;
            // An empty value, unlike Unchecked, tells the view to draw no check box at all.
            return {};
        case Qt::FontRole:
            if (ComentarioResaltado(i.column())) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        case Qt::ForegroundRole:
            // 33023: red 255, green 128, blue 0.
            if (ComentarioResaltado(i.column())) return QColor(255, 128, 0);
            return {};
        default: return {};
    }
}

bool ModeloConsComprobantes::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    // The same condition as in flags and data: only column 0 of a code with ticks can change, and
    // only through the check state.
    if (!i.isValid() || rol != Qt::CheckStateRole || !Casilla() || i.column() != 0) return false;
    filas_[i.row()].marcada = valor.toInt() == Qt::Checked;
    emit dataChanged(i, i, {Qt::CheckStateRole});
    return true;
}

QVariant ModeloConsComprobantes::headerData(int s, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && s >= 0 && s < encabezados_.size()) return encabezados_[s];
    return QAbstractTableModel::headerData(s, o, rol);
}

Qt::ItemFlags ModeloConsComprobantes::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (Casilla() && i.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

void ModeloConsComprobantes::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || columna >= encabezados_.size()) return;
    // Qt requires this signal before the persistent indexes are read, since views may create some
    // in answer to it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList antes = persistentIndexList();
    QList<int> orden_(filas_.size());
    for (int k = 0; k < orden_.size(); ++k) orden_[k] = k;
    // The texts are worked out once per row, so the comparisons do not build them again.
    QStringList textos;
    for (int k = 0; k < filas_.size(); ++k) textos.append(Texto(k, columna));
    // Rows with equal text keep their relative order in both directions, because descending uses a
    // strict "greater" and does not reverse the result.
    std::stable_sort(orden_.begin(), orden_.end(), [&](int a, int b) {
        const int r = QString::compare(textos[a], textos[b], Qt::CaseInsensitive);
        return orden == Qt::AscendingOrder ? r < 0 : r > 0;
    });
    QList<FilaCptes> nuevas;
    // nuevaPos is the inverse of orden_: if orden_ is {2, 0, 1}, old row 2 goes to place 0 and
    // nuevaPos is {1, 2, 0}. The tick is part of the row and moves with it.
    QList<int> nuevaPos(filas_.size());
    for (int k = 0; k < orden_.size(); ++k) {
        nuevas.append(filas_[orden_[k]]);
        nuevaPos[orden_[k]] = k;
    }
    filas_ = std::move(nuevas);
    QModelIndexList despues;
    for (const QModelIndex& i : antes) despues.append(index(nuevaPos[i.row()], i.column()));
    // The indexes are remapped before layoutChanged, so that the selection and current cell stay
    // on the same documents.
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
