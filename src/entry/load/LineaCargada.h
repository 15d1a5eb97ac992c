#pragma once
// The per-line step of a document load, without the database: a stored article line, its
// document's header and the article row become the cells of one article-grid row. What the
// step must look up (pending delivery, applied quantities, the article, the price list...) it
// asks through ConsultasLinea, so the rules can be driven from plain values.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "access/FilasLeidas.h"
#include "platform/Currency.h"

class FlexGrid;
class Recordset;

// The fields of a stored document line that loading it reads. Every table of names holds their
// places from the start, so a line's step takes a field by its number, without a search.
inline constexpr auto kCamposLinea = std::to_array<std::string_view>({
    "ALICIVA", "ANCHO", "CANT_BL", "CANT_KG", "CANT_M3", "CANTIDAD", "CANTIDADAFACTURAR", "CANTIDADPREPARADA",
    "CANTIDADUD", "CODIGOARTPROVEEDOR", "CONTROLADOPOR", "COSTO", "DESCRIPCION", "ENTREGADOMOSTRADOR",
    "EQUIV_UDBASE", "ESPESOR", "EXENTO", "IDARTICULO", "IDDEPOSITO", "IDLISTA", "IDORIGEN", "IDUNIDAD",
    "IDUNIDADBASE", "IMPORTE", "IMPORTE_S_IVA", "IMPORTE_UD", "IMPUESTOS", "ITC", "NRO_LOTE", "NRO_SERIE",
    "PORCDTO", "PRECIO_LISTA", "PRESENTACION", "RECEPCION", "SECUENCIA", "TC", "TOTAL", "TOTALFINAL", "UD_PR"});
struct CampoLinea {
    int numero;
};
// A line's field by its name, found while compiling: a name missing from the list does not build.
consteval CampoLinea CampoDeLinea(std::string_view nombre) {
    for (std::size_t i = 0; i < kCamposLinea.size(); ++i)
        if (kCamposLinea[i] == nombre) return {int(i)};
    throw "not a field of a document line";
}

// One row as read from the database: field names in upper case, Null as an invalid QVariant.
// The rows of one read share one table of names, and a field is taken by its place in it.
class Registro {
public:
    struct Nombres;
    Registro() = default;
    Registro(std::shared_ptr<const Nombres> nombres, QVector<QVariant> valores)
        : nombres_(std::move(nombres)), valores_(std::move(valores)) {}
    // A row still as read: each field is made the first time it is asked.
    Registro(std::shared_ptr<const Nombres> nombres, std::shared_ptr<const FilaLeida> leida)
        : nombres_(std::move(nombres)), leida_(std::move(leida)) {}
    // The field of that exact name (an invalid QVariant when there is none).
    QVariant value(const QString& nombre) const;
    // The field of that exact name, added Null when there is none.
    QVariant& operator[](const QString& nombre);
    void insert(const QString& nombre, const QVariant& valor) { (*this)[nombre] = valor; }

private:
    friend const QVariant& CampoDe(const Registro& r, const char* nombre);
    friend class LineaLeida;
    int Lugar(const QString& nombre) const;
    // The field at place `i`; an invalid QVariant past the row.
    const QVariant& En(int i) const;
    std::shared_ptr<const Nombres> nombres_;
    QVector<QVariant> valores_;
    // The row as read, shared by the copies, until a field is set.
    std::shared_ptr<const FilaLeida> leida_;
};
Registro RegistroDe(const Recordset& rs);

// A stored line's fields (those of kCamposLinea), each made the first time it is asked into its
// plainest form, from the row as read where it is kept so: no value made for a field the step
// does not reach. One object serves line after line.
class LineaLeida {
public:
    struct Valor {
        enum Tipo : unsigned char {
            Ausente,   // no such field (an invalid QVariant)
            Nulo,      // Null, as the reader gives it (a null text)
            Entero,
            Real,
            Texto,
            Otro,      // any other value: `otro`
        };
        Tipo tipo = Ausente;
        qint64 entero = 0;
        double real = 0;
        QString texto;
        QVariant otro;
    };
    LineaLeida() = default;
    explicit LineaLeida(const Registro& r) { Toma(r); }
    LineaLeida(const LineaLeida&) = delete;
    LineaLeida& operator=(const LineaLeida&) = delete;
    // The line `r`, kept while it is read.
    void Toma(const Registro& r);
    const Valor& operator[](CampoLinea campo) const {
        const int n = campo.numero;
        if (!(hechos_ & (quint64(1) << n))) Hace(n);
        return valores_[std::size_t(n)];
    }
    // The field as the row gives it (CampoDe).
    QVariant Variante(CampoLinea campo) const;
    static QVariant Variante(const Valor& v);
    // Whether that is Null (or no field).
    static bool EsNulo(const Valor& v);
    // Its text, as ValorCampoTexto gives it for Variante(campo).
    QString Texto(CampoLinea campo) const;
    // That text trimmed, as a cell takes it; made once for every line whose field holds the
    // same short text.
    QString Recortado(CampoLinea campo) const;

private:
    static_assert(kCamposLinea.size() <= 64);
    void Hace(int n) const;
    // A text as the row keeps it made into the field's value; a value the row holds made so.
    void HaceTexto(int n, Valor& v, QByteArrayView bytes) const;
    void HaceDeValor(Valor& v, int lugar) const;
    Registro fila_;
    mutable std::array<Valor, kCamposLinea.size()> valores_;
    mutable quint64 hechos_ = 0;
    // A row kept as written is walked once, as far as the fields asked: where the walk is, and
    // where each field it passed starts. No walk (nullptr) reads the row's values.
    const char* datos_ = nullptr;
    mutable size_t pos_ = 0;
    mutable int columna_ = 0;
    int columnas_ = 0;
    mutable std::array<size_t, kCamposLinea.size()> inicio_;
    // The short texts made of each field, by their bytes: the lines of a document repeat their
    // type, units, list and depot, and their articles over and over; the same bytes give the
    // same text, shared, and its trimmed text made once.
    struct Repetido {
        static constexpr int kLargo = 24;
        quint32 mezcla = 0;
        signed char largo = -1;   // -1: a free place
        bool conRecortado = false;
        char bytes[kLargo];
        QString texto;
        QString recortado;
    };
    class Repetidos {
    public:
        // The text kept for these bytes; nullptr when none is.
        Repetido* Busca(const char* bytes, int largo, quint32 mezcla);
        // Keeps `texto` for these bytes (not kept already); nullptr when no more are kept.
        Repetido* Guarda(const char* bytes, int largo, quint32 mezcla, const QString& texto);
        // A field whose texts never repeat stops being kept after a while.
        int nuevos = 0, repetidos = 0;
        bool sinGuardar = false;

    private:
        static constexpr int kMaximo = 512;
        std::vector<Repetido> lugares_;
        int usados_ = 0;
    };
    mutable std::array<std::unique_ptr<Repetidos>, kCamposLinea.size()> repetidos_;
    // The kept text each field's value of this line is (nullptr: none).
    mutable std::array<Repetido*, kCamposLinea.size()> deRepetido_{};
};
// A field of the row by its name as a literal, in any case (Null as an invalid QVariant); it
// lives as long as the row, unchanged.
const QVariant& CampoDe(const Registro& r, const char* nombre);

// The program the load runs in: some rules change for the suite's siblings.
enum class ProgramaCarga { Principal, SoloReparto, Entregas, Otro };
ProgramaCarga ProgramaActual();
// File name of the suite's delivery-entry program.
QString NombreProgramaEntregas();

struct ContextoCarga {
    // Settings, read once per load.
    bool pideBultosAPP = false;
    bool noConvertirBLaKG = false;
    bool facturaNPPreparadas = false;
    bool preciosFinales = false;
    bool descargaStockRemitos = false;
    bool entregaParcialRemito = true;
    bool pideDepositoEnCptes = false;
    bool entregadoMostrador = false;
    double pivaGeneral = 0;
    bool asignaLoteAuto = false;       // either automatic-lot setting (the window's copy: its own)
    bool maderera = false;
    QString madTiras;
    QString unidadKG;
    // The letter the company's and the source customer's VAT conditions give ("A", "B", "C").
    QString letraCliente;
    // The call.
    QString tc;
    QString sucNroLetra;
    QString cpteDestino;
    bool compras = false;
    bool convertirMoneda = false;
    bool esModificacion = false;
    bool negar = false;                // the caller passed -98
    bool tipoCompras = false;          // the source type's SISTEMA is "COMPRAS"
    ProgramaCarga programa = ProgramaCarga::Principal;
};

// The cells the line step takes from an article's row alone.
struct CeldasArticulo;

struct ArticuloLeido {
    bool encontrado = false;
    bool otraUnidadNegocio = false;
    Registro fila;
    // Where the cells taken from `fila` alone are kept once made, for the article's next lines
    // (the copies share it). Only a source that never changes the row it handed out gives one;
    // without it they are made on every line.
    std::shared_ptr<CeldasArticulo> celdas;
};

// A place for an article's cells, to hand out with a row that is not changed afterwards.
std::shared_ptr<CeldasArticulo> LugarCeldasArticulo();

class ConsultasLinea {
public:
    virtual ~ConsultasLinea() = default;
    // The share of the article's pending delivery that this line takes (at most its quantity
    // when positive), and the article's delivered quantity.
    virtual double PendienteReparto(const QString& idArticulo, double cantidadLinea, double& entregado) = 0;
    // Quantity of the article already applied from the source (delivery note or order).
    virtual double CantidadAplicada(const QString& idArticulo) = 0;
    virtual ArticuloLeido Articulo(const QString& idArticulo) = 0;
    virtual QString DescripcionTipo(const QString& idTipo) = 0;
    // Whether the article's sales list includes VAT; nullopt when the list has no row for it.
    virtual std::optional<bool> ListaConIva(const QString& idArticulo, const QString& idLista) = 0;
    virtual QString CostoArticulo(const QString& idArticulo) = 0;
    // Lot of the source's stock movement for the article.
    virtual QString LoteStock(const QString& idArticulo) = 0;
    virtual QString PideMedidas(const QString& idArticulo) = 0;
};

struct LineaCargada {
    bool descartada = false;           // article of another business unit
    double usada = 0;
    double pendiente = 0;
    QList<int> celdasOcultas;          // cells whose text is painted white
    ArticuloLeido articulo;
};

// What every line of one load takes from its settings and its header alike, worked out once.
struct FijosCarga {
    // The source type and the destination.
    bool tcRM = false, tcNP = false, tcFP = false, tcFC = false, tcPR = false, tcFCC = false;
    bool tcFactura = false;   // among the types that load their whole quantity
    bool aFC = false, aNC = false, aNCFP = false, aFP = false;
    bool letraB = false;
    // The header.
    bool hayReparto = false;
    double reparto = 0;
    Currency cotizacion;
    bool condicionIva1 = false, condicionIva3 = false;
    bool enComodato = false;
    QString clave;            // the source's number, trimmed
};
FijosCarga FijosDeCarga(const ContextoCarga& ctx, const Registro& cabecera);

// Quantities, article, units, prices, attributes, lots, taxes, purchase columns, the rest to
// apply, the source key and the timber measures of one line, into `fila` (the row's cells, at
// least the grid's column count). A dropped line leaves `fila` untouched.
LineaCargada CargaLineaArticulo(const ContextoCarga& ctx, const Registro& linea, const Registro& cabecera,
                                ConsultasLinea& consultas, QVector<QString>& fila);
// The same with what `FijosDeCarga(ctx, cabecera)` gave, for the lines of one load.
LineaCargada CargaLineaArticulo(const ContextoCarga& ctx, const FijosCarga& fijos, const LineaLeida& linea,
                                const Registro& cabecera, ConsultasLinea& consultas, QVector<QString>& fila);

// The closing cells of a loaded line (stored alternative-unit quantities, pro-forma and
// exempt-by-law marks, the cost of order lines), on the row the line ended in: its own, or
// the earlier row it was merged into.
void CierraLineaArticulo(const ContextoCarga& ctx, const Registro& linea, const Registro& cabecera,
                         const LineaCargada& cargada, ConsultasLinea& consultas, QVector<QString>& fila);
void CierraLineaArticulo(const ContextoCarga& ctx, const FijosCarga& fijos, const LineaLeida& linea,
                         const Registro& cabecera, const LineaCargada& cargada, ConsultasLinea& consultas,
                         QVector<QString>& fila);

// The shorter step of the window's copy of a chosen pending document: no destination rules,
// no sibling programs, every line's depot, the VAT rate as stored. `inicializar` adds the
// measures and the merge into an earlier row of the same article and unit (done by the caller
// with FusionaLineaPendiente).
LineaCargada CargaLineaPendiente(const ContextoCarga& ctx, bool inicializar, const Registro& linea,
                                 const Registro& cabecera, ConsultasLinea& consultas, QVector<QString>& fila);
// Merges the last row into the first earlier row of the same article and unit: quantities,
// equivalent quantities and totals add up; length, unit price and amount without VAT are
// weighted by each row's quantity. Returns the row merged into, or -1.
int FusionaLineaPendiente(FlexGrid& grilla, int r);

// A stock movement as a line still to deliver: code, description, unit, sequence, the
// quantity moved without its sign and the stored alternative-unit quantities.
void CargaLineaStock(const Registro& movimiento, QVector<QString>& fila);

// Timber lines: merges the grid's row `r` (its last) into the first earlier row of the same
// article, unit, thickness, width and price per measure. Quantities, equivalent quantities and
// totals add up; unit values are weighted by each row's quantity. The row `r` goes. Returns the
// row merged into, or -1 (no such row, or quantities adding up to zero).
int FusionaLineaIgual(FlexGrid& grilla, int r);

// The number text of a cell as the grid holds it.
QString TextoNumero(double valor);
