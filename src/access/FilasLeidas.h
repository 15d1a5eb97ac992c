#pragma once
// The rows of a result as the engine handed them: every value of every row in one buffer, a row
// made into the program's values only when it is reached. A lookup reads a thousand rows of a
// hundred columns and shows a page of them; a caller of a long result often reads its first row.
// Rows that come already as values (other engines, rows added later) are kept as they are.
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

// A value as the engine wrote it, for a reader that would only make it into text again.
struct ValorCrudo {
    enum Clase {
        Otro,     // no plainer form: read it as a value
        Nulo,
        Entero,   // `cifras`: a whole number's decimal digits, as the value's text writes them
        Real,     // `real`: a decimal number, read as a double
        Texto,    // `texto`: a text that stays text (it does not read as a date)
        Fecha,    // `dia` and `hora`: a date without a time zone, as the value's text writes it
    };
    Clase clase = Otro;
    QByteArrayView cifras;
    double real = 0;
    QString texto;
    // A local date-time asks the time zone on every reading; a reader that only wants the day
    // and the time written takes them here.
    QDate dia;
    QTime hora;
};

// A value where the rows keep it, not made into a value: for a reader that turns a few columns
// of many rows into forms of its own. It points into the rows, and lives as long as they do.
struct VistaValor {
    enum Clase : unsigned char {
        Nulo,
        Entero,   // `entero`
        Real,     // `real`
        Texto,    // `bytes`, UTF-8, in a column that does not read as a date
        Otro,     // anything else: read the column as a value
    };
    Clase clase = Otro;
    qint64 entero = 0;
    double real = 0;
    QByteArrayView bytes;
};

// Rows another reader keeps as it got them (the server's own result), values made when reached.
class OrigenFilas {
public:
    virtual ~OrigenFilas() = default;
    virtual int Filas() const = 0;
    virtual int Columnas() const = 0;
    virtual QVariant Valor(int fila, int columna) const = 0;
    virtual bool EsNulo(int fila, int columna) const = 0;
    virtual ValorCrudo Crudo(int fila, int columna) const = 0;
};

class FilasLeidas {
public:
    FilasLeidas() = default;
    // `claseFecha` per column: non-zero when a text read there may be a date (see the reader).
    explicit FilasLeidas(QVector<int> claseFecha)
        : claseFecha_(std::move(claseFecha)), columnas_(int(claseFecha_.size())), primera_(size_t(columnas_), -1) {}
    static FilasLeidas DeValores(QVector<QVector<QVariant>> filas);
    static FilasLeidas DeOrigen(std::shared_ptr<const OrigenFilas> origen);

    int Filas() const {
        if (origen_) return origen_->Filas();
        return enValores_ ? int(valores_.size()) : int(inicio_.size());
    }
    int Columnas() const { return columnas_; }
    // The row's values, every column.
    QVector<QVariant> Fila(int fila) const;
    // One value; an invalid value past the row's columns.
    QVariant Valor(int fila, int columna) const;
    // Per column, the type of its first value that is not Null (QMetaType::UnknownType when
    // every row has Null there), for the columns of `solo` (every column when empty); the
    // others stay unknown. Rows as read answer from where each column's first value was noted.
    QVector<int> TipoPrimerValor(const QVector<bool>& solo = {}) const;
    // The value as the engine wrote it, where the rows keep that; `Otro` elsewhere. Rows as read
    // give Null, reals, texts of columns that are not dates and the dates of date columns; a
    // whole number, kept as a number and not as its digits, is `Otro`.
    ValorCrudo Crudo(int fila, int columna) const;

    // Writing a row: EmpiezaFila, then one value per column in order.
    void EmpiezaFila() {
        inicio_.push_back(usado_);
        columna_ = 0;
    }
    void AgregaNulo() {
        *Espacio(1) = char(Nulo);
        ++columna_;
    }
    void AgregaEntero(qint64 v) { Agrega(Entero, &v, sizeof v); }
    void AgregaReal(double v) { Agrega(Real, &v, sizeof v); }
    void AgregaTexto(const char* utf8, int largo) { AgregaBytes(Texto, utf8, largo); }
    void AgregaBinario(const char* bytes, int largo) { AgregaBytes(Binario, bytes, largo); }

private:
    friend class FilaLeida;
    enum Marca : char { Nulo, Entero, Real, Texto, Binario };
    // Room for `n` more bytes at the end; where they go.
    char* Espacio(size_t n) {
        if (usado_ + n > capacidad_) Crece(n);
        char* p = datos_.get() + usado_;
        usado_ += n;
        return p;
    }
    void Crece(size_t n);
    // A value that is not Null written in the current column.
    void NoNulo() {
        if (columna_ < columnas_ && primera_[size_t(columna_)] < 0) primera_[size_t(columna_)] = int(inicio_.size()) - 1;
        ++columna_;
    }
    void Agrega(Marca m, const void* v, size_t n);
    void AgregaBytes(Marca m, const char* bytes, int largo);
    // The value at `pos` (its mark), for column `columna`; `pos` moves past it.
    QVariant Lee(size_t& pos, int columna) const;
    static void Salta(const char* datos, size_t& pos) {
        switch (Marca(datos[pos++])) {
            case Nulo: return;
            case Entero:
            case Real: pos += 8; return;
            case Texto:
            case Binario: {
                uint32_t n;
                std::memcpy(&n, datos + pos, sizeof n);
                pos += sizeof n + n;
                return;
            }
        }
    }

    struct Libera {
        void operator()(char* p) const { std::free(p); }
    };

    QVector<int> claseFecha_;
    int columnas_ = 0;
    // Written up to usado_; grown without clearing what is to be written over.
    std::unique_ptr<char, Libera> datos_;
    size_t usado_ = 0, capacidad_ = 0;
    int columna_ = 0;
    std::vector<int> primera_;   // per column, the first row where it is not Null (-1: none yet)
    std::vector<size_t> inicio_;
    bool enValores_ = false;
    QVector<QVector<QVariant>> valores_;
    std::shared_ptr<const OrigenFilas> origen_;
};

// One row of rows as read, each of its values made the first time it is asked: a reader of a
// few columns of a wide row pays for those. A value given stays where it is, unchanged, while
// the row lives.
class FilaLeida {
public:
    FilaLeida(std::shared_ptr<const FilasLeidas> filas, int fila);
    ~FilaLeida();
    FilaLeida(const FilaLeida&) = delete;
    FilaLeida& operator=(const FilaLeida&) = delete;

    // As many as FilasLeidas::Fila gives for the row.
    int Columnas() const { return columnas_; }
    // The value of a column, as FilasLeidas::Fila gives it; an invalid value outside the row.
    // A value made already is found here, without a call.
    const QVariant& Valor(int columna) const {
        if (bloque_ && unsigned(columna) < unsigned(columnas_) && (Hechos()[columna >> 6] & (quint64(1) << (columna & 63))))
            return *std::launder(Celdas() + columna);
        return Hace(columna);
    }
    // Every value, in order: what FilasLeidas::Fila gives.
    QVector<QVariant> Valores() const;
    // The row as written, for a reader that walks it once for a few of its columns: where its
    // first value starts (false for a row not kept as written), past the value at `pos`, and
    // the value at `pos`, of column `columna`.
    bool Inicio(const char*& datos, size_t& pos) const;
    static void Pasa(const char* datos, size_t& pos) { FilasLeidas::Salta(datos, pos); }
    VistaValor Vista(const char* datos, size_t pos, int columna) const {
        VistaValor v;
        switch (FilasLeidas::Marca(datos[pos])) {
            case FilasLeidas::Nulo: v.clase = VistaValor::Nulo; break;
            case FilasLeidas::Entero: v.clase = VistaValor::Entero; std::memcpy(&v.entero, datos + pos + 1, sizeof v.entero); break;
            case FilasLeidas::Real: v.clase = VistaValor::Real; std::memcpy(&v.real, datos + pos + 1, sizeof v.real); break;
            case FilasLeidas::Texto: {
                uint32_t largo;
                std::memcpy(&largo, datos + pos + 1, sizeof largo);
                v.bytes = QByteArrayView(datos + pos + 1 + sizeof largo, qsizetype(largo));
                // A text that may read as a date is made as the reader makes it.
                const QVector<int>& fecha = filas_->claseFecha_;
                v.clase = columna < fecha.size() && fecha[columna] != 0 ? VistaValor::Otro : VistaValor::Texto;
                break;
            }
            case FilasLeidas::Binario: break;
        }
        return v;
    }

private:
    // One block made on the first value asked: each column's value storage, the marks of the
    // values made, and where each value starts in its row.
    void Prepara() const;
    const QVariant& Hace(int columna) const;
    QVariant* Celdas() const { return static_cast<QVariant*>(bloque_); }
    quint64* Hechos() const { return reinterpret_cast<quint64*>(Celdas() + columnas_); }
    quint32* Lugares() const { return reinterpret_cast<quint32*>(Hechos() + (columnas_ + 63) / 64); }

    std::shared_ptr<const FilasLeidas> filas_;
    int fila_ = 0;
    int columnas_ = 0;
    mutable void* bloque_ = nullptr;
};
