#include "lookup/ModeloConsulta.h"

#include <QFont>
#include <algorithm>

const ModeloConsulta::Fila& ModeloConsulta::Hecha(int fila) const {
    Fila& f = filas_[fila];
    if (!f.hecha) {
        if (conversor_.fila && registros_) conversor_.fila(f, registros_->Fila(f.registro));
        f.hecha = true;
    }
    return f;
}

QString ModeloConsulta::TextoOrden(int fila, int columna) const {
    const Fila& f = filas_[fila];
    if (!f.hecha && conversor_.texto && registros_) return conversor_.texto(*registros_, f.registro, columna);
    return columna < f.textos.size() ? f.textos[columna] : QString();
}

void ModeloConsulta::fetchMore(const QModelIndex& padre) {
    if (padre.isValid() || mostradas_ >= Total()) return;
    MuestraHasta(mostradas_ + kPagina - 1);
}

void ModeloConsulta::MuestraHasta(int fila) {
    const int hasta = qMin(fila, Total() - 1);
    // Listeners of the insertion may ask for more rows before it ends.
    if (hasta < mostradas_ || insertando_) return;
    insertando_ = true;
    beginInsertRows({}, mostradas_, hasta);
    mostradas_ = hasta + 1;
    endInsertRows();
    insertando_ = false;
}

QVariant ModeloConsulta::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= mostradas_ || i.column() >= titulos_.size()) return {};
    const Fila& f = Hecha(i.row());
    switch (rol) {
        case Qt::DisplayRole:
            return i.column() < f.textos.size() ? f.textos[i.column()] : QString();
        case Qt::CheckStateRole:
            if (checks_ && i.column() == 0) return f.tick ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::ForegroundRole:
            return f.color.isValid() ? QVariant(f.color) : QVariant();
        case Qt::FontRole:
            if (f.color.isValid()) {
                QFont fuente;
                fuente.setBold(true);
                return fuente;
            }
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter |
                                       (i.column() < derecha_.size() && derecha_[i.column()] ? Qt::AlignRight : Qt::AlignLeft));
        default:
            return {};
    }
}

bool ModeloConsulta::setData(const QModelIndex& i, const QVariant& valor, int rol) {
    if (!i.isValid() || rol != Qt::CheckStateRole || !checks_ || i.column() != 0) return false;
    FijaTick(i.row(), valor.toInt() == Qt::Checked);
    return true;
}

QVariant ModeloConsulta::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < titulos_.size()) return titulos_[seccion];
    return QAbstractTableModel::headerData(seccion, o, rol);
}

Qt::ItemFlags ModeloConsulta::flags(const QModelIndex& i) const {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checks_ && i.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

void ModeloConsulta::sort(int columna, Qt::SortOrder orden) {
    if (columna < 0 || columna >= titulos_.size()) return;
    // A held row may move past the rows shown: every row is shown first.
    if (!persistentIndexList().isEmpty()) MuestraHasta(Total() - 1);
    insertando_ = true;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList antes = persistentIndexList();
    QVector<int> posiciones(filas_.size());
    for (int i = 0; i < posiciones.size(); ++i) posiciones[i] = i;
    // Each row's text of the column once, not once per comparison.
    QStringList claves;
    claves.reserve(filas_.size());
    for (int f = 0; f < filas_.size(); ++f) claves << TextoOrden(f, columna);
    const auto antesQue = [&](int a, int b) {
        const int c = claves[a].compare(claves[b], Qt::CaseInsensitive);
        return orden == Qt::AscendingOrder ? c < 0 : c > 0;
    };
    // The statement usually brings them in that order already: one pass tells, and they stay.
    if (!std::is_sorted(posiciones.begin(), posiciones.end(), antesQue)) {
        std::stable_sort(posiciones.begin(), posiciones.end(), antesQue);
        QVector<Fila> nuevas;
        nuevas.reserve(filas_.size());
        QVector<int> destino(filas_.size());
        for (int i = 0; i < posiciones.size(); ++i) {
            nuevas << filas_[posiciones[i]];
            destino[posiciones[i]] = i;
        }
        filas_ = std::move(nuevas);
        QModelIndexList despues;
        for (const QModelIndex& i : antes) despues << index(destino[i.row()], i.column());
        changePersistentIndexList(antes, despues);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    insertando_ = false;
}

void ModeloConsulta::Carga(QStringList titulos, QVector<bool> derecha, QVector<Fila> filas) {
    insertando_ = true;
    beginResetModel();
    titulos_ = std::move(titulos);
    derecha_ = std::move(derecha);
    filas_ = std::move(filas);
    registros_.reset();
    conversor_ = {};
    mostradas_ = static_cast<int>(filas_.size());
    endResetModel();
    insertando_ = false;
}

void ModeloConsulta::CargaRegistros(QVector<Fila> filas, std::shared_ptr<const FilasLeidas> registros, Conversor conversor) {
    insertando_ = true;
    beginResetModel();
    filas_ = std::move(filas);
    registros_ = std::move(registros);
    conversor_ = std::move(conversor);
    mostradas_ = qMin(static_cast<int>(filas_.size()), kPagina);
    endResetModel();
    insertando_ = false;
}

void ModeloConsulta::FijaChecks(bool si) {
    if (si == checks_) return;
    insertando_ = true;
    beginResetModel();
    checks_ = si;
    endResetModel();
    insertando_ = false;
}

QString ModeloConsulta::Texto(int fila, int columna) const {
    if (fila < 0 || fila >= filas_.size() || columna < 0) return QString();
    const QStringList& t = Hecha(fila).textos;
    return columna < t.size() ? t[columna] : QString();
}

void ModeloConsulta::FijaTexto(int fila, int columna, const QString& texto) {
    if (fila < 0 || fila >= filas_.size() || columna < 0 || columna >= titulos_.size()) return;
    Hecha(fila);
    QStringList& t = filas_[fila].textos;
    while (t.size() <= columna) t << QString();
    t[columna] = texto;
    if (fila < mostradas_) emit dataChanged(index(fila, columna), index(fila, columna), {Qt::DisplayRole});
}

void ModeloConsulta::FijaTick(int fila, bool tick) {
    if (fila < 0 || fila >= filas_.size() || filas_[fila].tick == tick) return;
    filas_[fila].tick = tick;
    if (fila < mostradas_) emit dataChanged(index(fila, 0), index(fila, 0), {Qt::CheckStateRole});
}

void ModeloConsulta::AgregaFila(Fila f) {
    MuestraHasta(Total() - 1);
    const int n = static_cast<int>(filas_.size());
    beginInsertRows({}, n, n);
    filas_ << std::move(f);
    mostradas_ = n + 1;
    endInsertRows();
}

void ModeloConsulta::UnaColumna(const QString& titulo) { Carga({titulo}, {false}, {}); }

// ---- similar articles ----------------------------------------------------------------------

const QStringList& ModeloSimilares::Titulos() {
    static const QStringList t = {QString(), QStringLiteral("IdArticulo"), QStringLiteral("Descripción ARTICULOS SIMILARES"),
                                  QStringLiteral("Stock"), QStringLiteral("Abreviada"), QStringLiteral("Marca"),
                                  QStringLiteral("Cod.Prov")};
    return t;
}

const QVector<int>& ModeloSimilares::AnchosTwips() {
    static const QVector<int> a = {100, 1500, 5000, 1500, 2000, 3500, 3000};
    return a;
}

int ModeloSimilares::columnCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : static_cast<int>(Titulos().size()); }

QVariant ModeloSimilares::data(const QModelIndex& i, int rol) const {
    if (!i.isValid() || i.row() >= filas_.size()) return {};
    if (rol == Qt::DisplayRole) return Texto(i.row(), i.column());
    if (rol == Qt::ForegroundRole && EsCierre(i.row()) && i.column() == 2) return QColor(Qt::red);
    return {};
}

QVariant ModeloSimilares::headerData(int seccion, Qt::Orientation o, int rol) const {
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 && seccion < Titulos().size()) return Titulos()[seccion];
    return QAbstractTableModel::headerData(seccion, o, rol);
}

void ModeloSimilares::Carga(QVector<QStringList> filas, bool cierre) {
    beginResetModel();
    filas_ = std::move(filas);
    cierre_ = cierre;
    if (cierre_) {
        QStringList c(Titulos().size());
        c[2] = QStringLiteral("* DOBLE CLIC PARA ELEGIR *");
        filas_ << c;
    }
    endResetModel();
}

QString ModeloSimilares::Texto(int fila, int columna) const {
    if (fila < 0 || fila >= filas_.size() || columna < 0) return QString();
    const QStringList& t = filas_[fila];
    return columna < t.size() ? t[columna] : QString();
}
