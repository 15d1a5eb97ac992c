/*
 * Keeps the rows of a query in one of three forms and gives them back as values: vectors of
 * QVariant, a shared source asked on demand, or one growing byte buffer. In the buffer a value is
 * a mark byte followed by its data, inicio_ tells where each row starts, and a column is reached
 * by skipping those before it. FilaLeida stands for one row and shares ownership of the whole set;
 * it makes a value on first use and keeps it until it is destroyed.
 */
#include "access/FilasLeidas.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "access/Conexion.h"

FilasLeidas FilasLeidas::DeValores(QVector<QVector<QVariant>> filas) {
    FilasLeidas r;
    r.enValores_ = true;
    // The first row sets the column count, but rows may differ in length, so Valor checks the
    // row's own size.
    r.columnas_ = filas.isEmpty() ? 0 : int(filas.first().size());
    r.valores_ = std::move(filas);
    return r;
}

FilasLeidas FilasLeidas::DeOrigen(std::shared_ptr<const OrigenFilas> origen) {
    FilasLeidas r;
    // Read before the move below, which empties origen; it must not be null.
    r.columnas_ = origen->Columnas();
    r.origen_ = std::move(origen);
    return r;
}

void FilasLeidas::Crece(size_t n) {
    // Doubling keeps repeated appends cheap, and a large value gets what it needs. With capacity
    // 4096 and 4000 used, adding 200 bytes gives 8192, while adding 10000 gives 14000.
    const size_t nueva = std::max({capacidad_ * 2, usado_ + n, size_t(4096)});
    char* p = static_cast<char*>(std::realloc(datos_.get(), nueva));
    if (!p) throw std::bad_alloc();
    // realloc has already disposed of the old block, so the owner must let go of it without
    // freeing it again. Had realloc failed, the old block would still be owned and intact.
    datos_.release();
    datos_.reset(p);
    capacidad_ = nueva;
}

void FilasLeidas::Agrega(Marca m, const void* v, size_t n) {
    char* p = Espacio(1 + n);
    *p = char(m);
    // Copied bytewise because the mark in front leaves the number unaligned; the readers use
    // memcpy for the same reason.
    std::memcpy(p + 1, v, n);
    NoNulo();
}

// Writes mark, 4-byte length and bytes, so "abc" takes 8 bytes. An empty text still has its own
// mark and so differs from a null; a negative length counts as zero.
void FilasLeidas::AgregaBytes(Marca m, const char* bytes, int largo) {
    const auto n = static_cast<uint32_t>(largo > 0 ? largo : 0);
    char* p = Espacio(1 + sizeof n + n);
    *p = char(m);
    std::memcpy(p + 1, &n, sizeof n);
    if (n) std::memcpy(p + 1 + sizeof n, bytes, n);
    NoNulo();
}

// Leaves pos just past the value, which lets Fila read a row's columns one after another.
QVariant FilasLeidas::Lee(size_t& pos, int columna) const {
    const char* d = datos_.get();
    switch (Marca(d[pos++])) {
        case Nulo: {
            // Null reads as a null text, as the other engines' readers give it: a copy of one
            // made once costs less than making it.
            static const QVariant nulo{QMetaType::fromType<QString>()};
            return nulo;
        }
        case Entero: {
            qint64 v;
            std::memcpy(&v, d + pos, sizeof v);
            pos += sizeof v;
            return qlonglong(v);
        }
        case Real: {
            double v;
            std::memcpy(&v, d + pos, sizeof v);
            pos += sizeof v;
            return v;
        }
        case Texto:
        case Binario: {
            // pos has already moved past the mark, hence the step back.
            const bool texto = d[pos - 1] == Texto;
            uint32_t n;
            std::memcpy(&n, d + pos, sizeof n);
            pos += sizeof n;
            const char* bytes = d + pos;
            pos += n;
            if (!texto) return QByteArray(bytes, qsizetype(n));
            QVariant v = QString::fromUtf8(bytes, qsizetype(n));
            // Dates are text on this engine: a date column, or an expression that reads as one,
            // gives a date; a text column keeps its text (handed on, not copied).
            if (columna < claseFecha_.size() && claseFecha_[columna] != 0) return NormalizaValorLeido(v);
            return v;
        }
    }
    return {};
}

QVector<QVariant> FilasLeidas::Fila(int fila) const {
    if (fila < 0 || fila >= Filas()) return {};
    if (enValores_) return valores_[fila];
    if (origen_) {
        QVector<QVariant> r(columnas_);
        for (int c = 0; c < columnas_; ++c) r[c] = origen_->Valor(fila, c);
        return r;
    }
    QVector<QVariant> r(columnas_);
    size_t pos = inicio_[size_t(fila)];
    for (int c = 0; c < columnas_; ++c) r[c] = Lee(pos, c);
    return r;
}

// In the buffer each call starts again from the beginning of the row. Reading 10 columns this way
// skips 45 values in total, where Fila makes a single pass.
QVariant FilasLeidas::Valor(int fila, int columna) const {
    if (fila < 0 || fila >= Filas() || columna < 0) return {};
    if (enValores_) return columna < valores_[fila].size() ? valores_[fila][columna] : QVariant();
    if (columna >= columnas_) return {};
    if (origen_) return origen_->Valor(fila, columna);
    size_t pos = inicio_[size_t(fila)];
    for (int c = 0; c < columna; ++c) Salta(datos_.get(), pos);
    return Lee(pos, columna);
}

QVector<int> FilasLeidas::TipoPrimerValor(const QVector<bool>& solo) const {
    QVector<int> tipos(columnas_, QMetaType::UnknownType);
    for (int c = 0; c < columnas_; ++c) {
        // A column that solo does not reach is included, so an empty solo means all columns. A
        // column with no value keeps UnknownType.
        if (c < solo.size() && !solo[c]) continue;
        if (origen_) {
            for (int f = 0; f < origen_->Filas(); ++f) {
                if (origen_->EsNulo(f, c)) continue;
                const QVariant v = origen_->Valor(f, c);
                if (v.isValid() && !v.isNull()) {
                    tipos[c] = v.typeId();
                    break;
                }
            }
            continue;
        }
        if (!enValores_) {
            // Where each column first holds a value was noted as the rows were written.
            if (primera_[size_t(c)] >= 0) tipos[c] = Valor(primera_[size_t(c)], c).typeId();
            continue;
        }
        for (const QVector<QVariant>& fila : valores_)
            if (c < fila.size() && fila[c].isValid() && !fila[c].isNull()) {
                tipos[c] = fila[c].typeId();
                break;
            }
    }
    return tipos;
}

// Avoids building a QVariant. Integers, binaries, rows held as values and positions out of range
// come back with the class ValorCrudo starts with.
ValorCrudo FilasLeidas::Crudo(int fila, int columna) const {
    if (enValores_ || fila < 0 || fila >= Filas() || columna < 0 || columna >= columnas_) return {};
    if (origen_) return origen_->Crudo(fila, columna);
    const char* d = datos_.get();
    size_t pos = inicio_[size_t(fila)];
    for (int c = 0; c < columna; ++c) Salta(d, pos);
    ValorCrudo r;
    switch (Marca(d[pos])) {
        case Nulo: r.clase = ValorCrudo::Nulo; break;
        case Real:
            std::memcpy(&r.real, d + pos + 1, sizeof r.real);
            r.clase = ValorCrudo::Real;
            break;
        case Texto: {
            uint32_t n;
            std::memcpy(&n, d + pos + 1, sizeof n);
            r.texto = QString::fromUtf8(d + pos + 1 + sizeof n, qsizetype(n));
            // Text of a date column becomes a date only if LeeFechaIso accepts it; otherwise the
            // class stays at its starting value.
            if (columna >= claseFecha_.size() || claseFecha_[columna] == 0) r.clase = ValorCrudo::Texto;
            else if (LeeFechaIso(r.texto, r.dia, r.hora)) r.clase = ValorCrudo::Fecha;
            // A date column's other texts are read as values.
            if (r.clase != ValorCrudo::Texto) r.texto.clear();
            break;
        }
        case Entero:
        case Binario: break;
    }
    return r;
}

FilaLeida::FilaLeida(std::shared_ptr<const FilasLeidas> filas, int fila) : filas_(std::move(filas)), fila_(fila) {
    // Leaves columnas_ at its initial value, the count that Hace and Inicio test before touching
    // the rows.
    if (!filas_ || fila < 0 || fila >= filas_->Filas()) return;
    columnas_ = filas_->enValores_ ? int(filas_->valores_[fila].size()) : filas_->columnas_;
}

FilaLeida::~FilaLeida() {
    if (!bloque_) return;
    // Only the values made are destroyed, found by their marks.
    QVariant* celdas = Celdas();
    const quint64* hechos = Hechos();
    for (int w = 0; w < (columnas_ + 63) / 64; ++w)
        for (quint64 m = hechos[w]; m; m &= m - 1) std::launder(celdas + w * 64 + std::countr_zero(m))->~QVariant();
    std::free(bloque_);
}

void FilaLeida::Prepara() const {
    const size_t palabras = size_t(columnas_ + 63) / 64;
    const FilasLeidas& f = *filas_;
    const bool enBuffer = !f.enValores_ && !f.origen_;
    // One allocation serves the cells, one mark bit per column and, for the buffer form, the
    // offsets. For 70 columns the marks take 2 words.
    const size_t tam = sizeof(QVariant) * size_t(columnas_) + sizeof(quint64) * palabras +
                       (enBuffer ? sizeof(quint32) * size_t(columnas_) : 0);
    bloque_ = std::malloc(tam);
    if (!bloque_) throw std::bad_alloc();
    // Only the marks are cleared. The cells stay raw memory, and a set bit is the sole proof that
    // a QVariant lives there.
    std::memset(Hechos(), 0, sizeof(quint64) * palabras);
    if (enBuffer) {
        // Where each value starts, from the row's start, in one pass over the row (a row of
        // this engine is far below 4 GiB).
        const size_t inicio = f.inicio_[size_t(fila_)];
        size_t pos = inicio;
        quint32* lugares = Lugares();
        for (int c = 0; c < columnas_; ++c) {
            lugares[c] = quint32(pos - inicio);
            FilasLeidas::Salta(f.datos_.get(), pos);
        }
    }
}

// The reference points into this object's block and lasts no longer than the object. A column out
// of range gives a shared invalid value.
const QVariant& FilaLeida::Hace(int columna) const {
    static const QVariant nada;
    if (columna < 0 || columna >= columnas_) return nada;
    if (!bloque_) Prepara();
    QVariant* v = Celdas() + columna;
    // Column 70 is bit 6 of word 1.
    quint64& hechos = Hechos()[columna >> 6];
    const quint64 marca = quint64(1) << (columna & 63);
    if (hechos & marca) return *std::launder(v);
    const FilasLeidas& f = *filas_;
    if (f.enValores_ || f.origen_) {
        v = new (v) QVariant(f.Valor(fila_, columna));
    } else {
        // The offsets noted by Prepara lead straight to the value, without skipping the columns
        // before it.
        size_t pos = f.inicio_[size_t(fila_)] + Lugares()[columna];
        v = new (v) QVariant(f.Lee(pos, columna));
    }
    // Marked after construction, so if making the value throws, the destructor will not destroy
    // one that was never made.
    hechos |= marca;
    return *v;
}

QVector<QVariant> FilaLeida::Valores() const {
    QVector<QVariant> r(columnas_);
    for (int c = 0; c < columnas_; ++c) r[c] = Valor(c);
    return r;
}

// Gives direct access to the row's bytes in the buffer form. The other forms return false and
// leave both arguments untouched; the bytes still belong to filas_.
bool FilaLeida::Inicio(const char*& datos, size_t& pos) const {
    if (!filas_ || columnas_ == 0 || filas_->enValores_ || filas_->origen_) return false;
    datos = filas_->datos_.get();
    pos = filas_->inicio_[size_t(fila_)];
    return true;
}

