#include "access/Recordset.h"

#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "platform/utilidades/Utilidades.h"

namespace {
[[noreturn]] void Falla(long long numero, const QString& texto) {
    ErrorBD e;
    e.Number = numero;
    e.Description = texto;
    e.Source = QStringLiteral("Recordset");
    throw ExcepcionBD(e);
}
}  // namespace

void Recordset::Carga(QStringList campos, QVector<QVector<QVariant>> filas, Conexion* origen, QString tabla) {
    campos_ = std::move(campos);
    filas_ = std::move(filas);
    origen_ = origen;
    tabla_ = std::move(tabla);
    pos_ = 0;
    abierto_ = true;
    nuevo_ = false;
}

void Recordset::MoveNext() {
    if (!abierto_) Falla(3704, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    if (pos_ >= filas_.size()) Falla(3021, QStringLiteral("BOF o EOF es True, o el actual registro se eliminó."));
    ++pos_;
}

void Recordset::MoveFirst() {
    if (!abierto_) Falla(3704, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    pos_ = 0;
}

int Recordset::Indice(const QString& nombre) const {
    for (int i = 0; i < campos_.size(); ++i)
        if (campos_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::Campo(int i) const {
    if (!abierto_) Falla(3704, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    if (i < 0 || i >= campos_.size()) Falla(3265, QStringLiteral("No se encontró el elemento en la colección."));
    if (nuevo_) return filaNueva_[i];
    if (pos_ < 0 || pos_ >= filas_.size()) Falla(3021, QStringLiteral("BOF o EOF es True, o el actual registro se eliminó."));
    return filas_[pos_][i];
}

QVariant Recordset::Campo(const QString& nombre) const {
    const int i = Indice(nombre);
    if (i < 0 && abierto_)
        Falla(3265, QStringLiteral("No se encontró el elemento en la colección (") + nombre + QLatin1Char(')'));
    return Campo(i);
}

QString Recordset::Texto(const QString& nombre) const { return Utilidades::ValorCampoTexto(Campo(nombre)); }

void Recordset::Close() {
    abierto_ = false;
    nuevo_ = false;
    filas_.clear();
    campos_.clear();
    pos_ = 0;
}

void Recordset::AddNew() {
    if (!abierto_) Falla(3704, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    if (LockType == 1 || tabla_.isEmpty())
        Falla(3251, QStringLiteral("El conjunto de registros no admite la actualización."));
    nuevo_ = true;
    filaNueva_ = QVector<QVariant>(campos_.size());
    asignado_ = QVector<bool>(campos_.size(), false);
}

void Recordset::SetCampo(const QString& nombre, const QVariant& valor) {
    const int i = Indice(nombre);
    if (i < 0) Falla(3265, QStringLiteral("No se encontró el elemento en la colección (") + nombre + QLatin1Char(')'));
    if (!nuevo_) Falla(3219, QStringLiteral("No se permite la operación en este contexto."));
    filaNueva_[i] = valor;
    asignado_[i] = true;
}

void Recordset::Update() {
    if (!nuevo_) return;
    QStringList columnas;
    QVariantList valores;
    for (int i = 0; i < campos_.size(); ++i) {
        if (!asignado_[i]) continue;
        columnas << campos_[i];
        valores << filaNueva_[i];
    }
    origen_->InsertaFila(tabla_, columnas, valores);  // throws on error; the row stays pending
    filas_.append(filaNueva_);
    pos_ = filas_.size() - 1;
    nuevo_ = false;
}

void Recordset::CancelUpdate() { nuevo_ = false; }
