/*
 * Keeps the rows of a query in memory behind a cursor, pos_, which each load sets to the first
 * row. filas_ holds one slot per row; an empty slot means the values are still in leidas_, and
 * Fila fills it on first use. Campo, Crudo and FilaSinLeer can answer from leidas_ without filling
 * the slot. AddNew, SetCampo and Update gather one pending row apart from these and insert it
 * through the connection kept at load time.
 */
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

namespace {
// Folds case before mixing, so "Fecha" and "FECHA" share a key. Different names may share one too,
// so a hit must still be compared by name.
size_t ClaveNombre(QStringView nombre) {
    size_t h = 1469598103934665603ull;
    for (QChar c : nombre) h = (h ^ c.toCaseFolded().unicode()) * 1099511628211ull;
    return h;
}
}  // namespace

// Inserting replaces the value under an equal key, so walking from last to first leaves the lowest
// index: for A, B, a, the key of "a" ends at 0.
Recordset::Nombres::Nombres(QStringList c) : campos(std::move(c)) {
    porClave.reserve(campos.size());
    // Keep the first column of a repeated name, as the reader answers.
    for (int i = int(campos.size()) - 1; i >= 0; --i) porClave.insert(ClaveNombre(campos[i]), i);
}

int Recordset::Nombres::Indice(const QString& nombre) const {
    const auto it = porClave.constFind(ClaveNombre(nombre));
    if (it != porClave.constEnd() && campos[*it].compare(nombre, Qt::CaseInsensitive) == 0) return *it;
    // Two names with one key (or none at all): by reading them in order.
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void Recordset::Carga(std::shared_ptr<const Nombres> nombres, QVector<QVector<QVariant>> filas, Conexion* origen) {
    // Copied before the pointer is moved away on the next line; `nombres` must not be null.
    campos_ = nombres->campos;
    nombres_ = std::move(nombres);
    filas_ = std::move(filas);
    leidas_.reset();
    origen_ = origen;
    tabla_.clear();
    pos_ = 0;
    abierto_ = true;
    nuevo_ = false;
}

void Recordset::Carga(std::shared_ptr<const Nombres> nombres, FilasLeidas filas, Conexion* origen) {
    // Counted before `filas` is moved. The n empty slots make RecordCount and Eof right before any
    // row is made, and leidas_ is set last because the inner Carga resets it.
    const int n = filas.Filas();
    Carga(std::move(nombres), QVector<QVector<QVariant>>(n), origen);
    if (n > 0) leidas_ = std::make_shared<const FilasLeidas>(std::move(filas));
}

void Recordset::Carga(QStringList campos, FilasLeidas filas, Conexion* origen) {
    const int n = filas.Filas();
    // The empty table name makes AddNew refuse with 3251.
    Carga(std::move(campos), QVector<QVector<QVariant>>(n), origen, QString());
    if (n > 0) leidas_ = std::make_shared<const FilasLeidas>(std::move(filas));
}

// Writes to filas_ although const. Rows appended by Update lie past leidas_->Filas(), hence the
// bound. The reference lasts only until filas_ changes.
const QVector<QVariant>& Recordset::Fila(qsizetype i) const {
    QVector<QVariant>& f = filas_[i];
    if (f.isEmpty() && leidas_ && i < leidas_->Filas()) f = leidas_->Fila(int(i));
    return f;
}

// CursorType and LockType are not taken over: this object keeps its own.
void Recordset::Toma(Recordset&& otro, QString tabla) {
    campos_ = std::move(otro.campos_);
    nombres_ = std::move(otro.nombres_);
    filas_ = std::move(otro.filas_);
    leidas_ = std::move(otro.leidas_);
    origen_ = otro.origen_;
    tabla_ = std::move(tabla);
    pos_ = 0;
    abierto_ = true;
    nuevo_ = false;
    otro.Close();
}

void Recordset::Carga(QStringList campos, QVector<QVector<QVariant>> filas, Conexion* origen, QString tabla) {
    nombres_.reset();
    campos_ = std::move(campos);
    filas_ = std::move(filas);
    leidas_.reset();
    origen_ = origen;
    tabla_ = std::move(tabla);
    pos_ = 0;
    abierto_ = true;
    nuevo_ = false;
}

void Recordset::MoveNext() {
    if (!abierto_) Falla(3704, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    // The cursor may stop one past the last row but go no further: with 3 rows, three calls leave
    // pos_ at 3 (Eof) and a fourth throws 3021.
    if (pos_ >= filas_.size()) Falla(3021, QStringLiteral("BOF o EOF es True, o el actual registro se eliminó."));
    ++pos_;
}

void Recordset::MoveFirst() {
    if (!abierto_) Falla(3704, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    pos_ = 0;
}

int Recordset::Indice(const QString& nombre) const {
    if (!nombres_) {
        // A few names are read faster in order than indexed.
        if (campos_.size() < 12) {
            for (int i = 0; i < campos_.size(); ++i)
                if (campos_[i].compare(nombre, Qt::CaseInsensitive) == 0) return i;
            return -1;
        }
        // Kept for later look-ups until the next load or Close.
        nombres_ = std::make_shared<const Nombres>(campos_);
    }
    return nombres_->Indice(nombre);
}

QVariant Recordset::Campo(int i) const {
    if (!abierto_) Falla(3704, QStringLiteral("No se permite la operación si el objeto está cerrado."));
    if (i < 0 || i >= campos_.size()) Falla(3265, QStringLiteral("No se encontró el elemento en la colección."));
    // Tested before the position, so a pending row can be read even at Eof or in an empty result.
    if (nuevo_) return filaNueva_[i];
    if (pos_ < 0 || pos_ >= filas_.size()) Falla(3021, QStringLiteral("BOF o EOF es True, o el actual registro se eliminó."));
    // A row not reached yet gives the one value asked: a single field of a wide row (the save's
    // per-line look-ups) need not make every column into a value.
    const QVector<QVariant>& f = filas_[pos_];
    if (f.isEmpty() && leidas_ && pos_ < leidas_->Filas()) return leidas_->Valor(int(pos_), i);
    return f[i];
}

ValorCrudo Recordset::Crudo(int i) const {
    if (!abierto_ || nuevo_ || !leidas_ || pos_ < 0 || pos_ >= filas_.size() || i < 0 || i >= campos_.size()) return {};
    if (!filas_.at(pos_).isEmpty()) return {};
    return leidas_->Crudo(int(pos_), i);
}

QVariant Recordset::Campo(const QString& nombre) const {
    const int i = Indice(nombre);
    // A closed recordset has no names, so its index is -1 too; it goes on to Campo(int), which
    // reports 3704 instead of 3265.
    if (i < 0 && abierto_)
        Falla(3265, QStringLiteral("No se encontró el elemento en la colección (") + nombre + QLatin1Char(')'));
    return Campo(i);
}

// Makes the whole row, unlike Campo, since the pointer needs stored values to point at. Use it
// before the rows or the pending row change.
const QVariant* Recordset::Busca(const QString& nombre) const {
    if (!abierto_) return nullptr;
    const int i = Indice(nombre);
    if (i < 0) return nullptr;
    if (nuevo_) return &filaNueva_[i];
    if (pos_ < 0 || pos_ >= filas_.size()) return nullptr;
    return &Fila(pos_)[i];
}

QVector<QVariant> Recordset::Valores() const {
    if (!abierto_) return {};
    if (nuevo_) return filaNueva_;
    if (pos_ < 0 || pos_ >= filas_.size()) return {};
    return Fila(pos_);
}

std::shared_ptr<const FilaLeida> Recordset::FilaSinLeer() const {
    if (!abierto_ || nuevo_ || !leidas_ || pos_ < 0 || pos_ >= filas_.size() || pos_ >= leidas_->Filas()) return nullptr;
    if (!filas_.at(pos_).isEmpty()) return nullptr;
    return std::make_shared<const FilaLeida>(leidas_, int(pos_));
}

QString Recordset::Texto(const QString& nombre) const { return Utilidades::ValorCampoTexto(Campo(nombre)); }

// With 5 rows and pos_ at 2, the result holds rows 2, 3 and 4. It is never null: at the end or
// when closed it is an empty set.
std::shared_ptr<const FilasLeidas> Recordset::TomaFilas() {
    std::shared_ptr<const FilasLeidas> r;
    if (abierto_ && pos_ < filas_.size()) {
        // All of them, none added since reading: handed over as read.
        if (pos_ <= 0 && leidas_ && leidas_->Filas() == filas_.size()) r = std::move(leidas_);
        else {
            QVector<QVector<QVariant>> resto;
            resto.reserve(filas_.size() - qMax<qsizetype>(pos_, 0));
            for (qsizetype i = qMax<qsizetype>(pos_, 0); i < filas_.size(); ++i) resto << Fila(i);
            r = std::make_shared<const FilasLeidas>(FilasLeidas::DeValores(std::move(resto)));
        }
    }
    // The recordset stays open with its field names; no rows and pos_ 0 make Eof true.
    filas_.clear();
    leidas_.reset();
    pos_ = 0;
    return r ? r : std::make_shared<const FilasLeidas>();
}

void Recordset::Close() {
    abierto_ = false;
    nombres_.reset();
    nuevo_ = false;
    filas_.clear();
    leidas_.reset();
    campos_.clear();
    pos_ = 0;
}

// LockType starts at 1, so the caller must change it first. A second call drops the values pending
// from the first.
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
    // Marks the column even when the value is Null, so that Update can tell a Null set on purpose
    // from a field never set, which it leaves out of the INSERT.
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
    // Reached only after the insert succeeded. Fields never set stay null here, whatever the
    // database stored for them.
    filas_.append(filaNueva_);
    pos_ = filas_.size() - 1;
    nuevo_ = false;
}

// AddNew did not move pos_, so the row that was current before it is current again.
void Recordset::CancelUpdate() { nuevo_ = false; }
