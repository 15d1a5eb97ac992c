#include "stock/Unidades.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "access/ValoresDeAmbito.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/Currency.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

#include <QHash>
#include <QStringBuilder>
#include <array>
#include <optional>
#include <unordered_map>

namespace {

QString Articulo25(const QString& codigo) { return Utilidades::AjustaLargo(codigo.trimmed(), 25); }
QString Unidad4(const QString& unidad) { return Utilidades::AjustaLargo(unidad.trimmed(), 4); }

bool MismaUnidad(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// What a MemoriaEquivalencias keeps: the answers of reads that went through. A read that failed
// is not kept: the next line reads again.
ValoresDeAmbito<std::optional<double>> gCoeficientes;
ValoresDeAmbito<std::optional<QString>> gBases;
// Reads of the two above that failed so far: a search that met one is not kept either.
int gLecturasFallidas = 0;

// What an equivalence search answered, kept per article and units while it read nothing that failed.
struct Busqueda {
    bool hallada = false;
    bool sinUnidad = false;
    QString operador;
    double coeficiente = 0;
};
// A search's key: the code and units as given and the kilogram unit; a view of one to look it up.
struct ClaveBusqueda {
    QString articulo, unidad, equivalente, kilos;
};
struct VistaBusqueda {
    QStringView articulo, unidad, equivalente, kilos;
};
VistaBusqueda VistaDe(const ClaveBusqueda& c) { return {c.articulo, c.unidad, c.equivalente, c.kilos}; }
const VistaBusqueda& VistaDe(const VistaBusqueda& v) { return v; }
// The characters of the four texts mixed one after another, each text told from the next.
struct MezclaBusqueda {
    using is_transparent = void;
    template <class K>
    std::size_t operator()(const K& k) const {
        const VistaBusqueda v = VistaDe(k);
        quint64 h = 0xCBF29CE484222325ull;
        for (QStringView t : {v.articulo, v.unidad, v.equivalente, v.kilos}) {
            for (QChar c : t) h = (h ^ c.unicode()) * 0x100000001B3ull;
            h = (h ^ 0xFFFFu) * 0x100000001B3ull;
        }
        return std::size_t(h ^ (h >> 29));
    }
};
struct IgualBusqueda {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        const VistaBusqueda x = VistaDe(a), y = VistaDe(b);
        return x.articulo == y.articulo && x.unidad == y.unidad && x.equivalente == y.equivalente && x.kilos == y.kilos;
    }
};
// The searches kept while a MemoriaEquivalencias lives, by the code and the units as given and
// the kilogram unit they were compared with. A load asks for every line: a search is found
// from those texts where they are, with no key made of them.
class Busquedas
    : public ValoresDeAmbito<Busqueda, std::unordered_map<ClaveBusqueda, Busqueda, MezclaBusqueda, IgualBusqueda>> {
public:
    const Busqueda* Busca(QStringView articulo, QStringView unidad, QStringView equivalente, QStringView kilos) const {
        const auto it = Valores().find(VistaBusqueda{articulo, unidad, equivalente, kilos});
        return it == Valores().end() ? nullptr : &it->second;
    }
    void Guarda(const QString& articulo, const QString& unidad, const QString& equivalente, const QString& kilos,
                Busqueda b) {
        Valores().insert_or_assign(ClaveBusqueda{articulo, unidad, equivalente, kilos}, std::move(b));
    }
};
Busquedas gBusquedas;

// The text of `campo` in the first row `sql` reads: nullopt when the read failed (not kept, so
// the next line reads again); an empty inner value when there is no row.
std::optional<std::optional<QString>> PrimerValor(QString sql, QString campo) {
    DB_Dll& db = gDB();
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    if (rs.State() != Recordset::adStateOpen) {
        db.CierraRecordset(rs);
        return std::nullopt;
    }
    std::optional<QString> r;
    if (!rs.Eof()) r = Utilidades::ValorCampoTexto(rs.Campo(campo));
    db.CierraRecordset(rs);
    return r;
}

// The coefficient of the row "one `de` equals c `a`" of the article; nullopt when none.
std::optional<double> CoeficienteGuardado(const QString& IdArticulo, const QString& de, const QString& a) {
    const QString clave =
        gCoeficientes.Vivo() ? Articulo25(IdArticulo) + QChar(0) + Unidad4(de) + QChar(0) + Unidad4(a) : QString();
    return gCoeficientes
        .Lee(clave,
             [&]() -> std::optional<std::optional<double>> {
                 const auto texto = PrimerValor(SentenciaEquivalenciaArticulo(IdArticulo, de, a), QStringLiteral("Coeficiente"));
                 if (!texto) {
                     ++gLecturasFallidas;
                     return std::nullopt;
                 }
                 if (!*texto) return std::optional<double>();
                 return std::optional<double>(Utilidades::ValorDoble(**texto));
             })
        .value_or(std::nullopt);
}

// The article's base unit; nullopt when it has no row.
std::optional<QString> UnidadBaseGuardada(const QString& IdArticulo) {
    return gBases
        .Lee(Articulo25(IdArticulo),
             [&] {
                 auto r = PrimerValor(SentenciaUnidadBaseArticulo(IdArticulo), QStringLiteral("IdUnidad"));
                 if (!r) ++gLecturasFallidas;
                 return r;
             })
        .value_or(std::nullopt);
}

// A division by a zero coefficient is reported, never returned as infinity.
bool CoeficienteUsable(double c, const QString& rutina) {
    if (c != 0) return true;
    gDB().TratamientoErrores(ErrorPrograma{11, QStringLiteral("División por cero"), rutina}, 18, rutina);
    return false;
}

}  // namespace

MemoriaEquivalencias::MemoriaEquivalencias() {
    gCoeficientes.Abre();
    gBases.Abre();
    gBusquedas.Abre();
}

MemoriaEquivalencias::~MemoriaEquivalencias() {
    gCoeficientes.Cierra();
    gBases.Cierra();
    gBusquedas.Cierra();
}

QString SentenciaEquivalenciaArticulo(const QString& IdArticulo, const QString& de, const QString& a) {
    const DB_Dll& db = gDB();
    return QStringLiteral("SELECT * FROM  S_TA_EQUIV  with(nolock)  WHERE IdArticulo = ") + db.SQLValue(Articulo25(IdArticulo)) +
           QStringLiteral(" AND IDUNIDAD = ") + db.SQLValue(Unidad4(de)) + QStringLiteral(" AND IDUNIDAD_EQUIV = ") +
           db.SQLValue(Unidad4(a));
}

QString SentenciaUnidadBaseArticulo(const QString& IdArticulo) {
    return QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS  with(nolock)  WHERE IdArticulo = ") +
           gDB().SQLValue(Articulo25(IdArticulo));
}

QString SentenciaUnidadArticulo(const QString& IdArticulo) {
    return QStringLiteral("SELECT IDUNIDAD FROM V_MA_ARTICULOS WHERE IDARTICULO = ") +
           gDB().SQLValue(Utilidades::AjustaLargo(IdArticulo, 25));
}

QString ObtieneUnidadArticulo(const QString& IdArticulo) {
    DB_Dll& db = gDB();
    QString sql = SentenciaUnidadArticulo(IdArticulo);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1, -1, true);
    QString r;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof())
        r = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IdUnidad"))).trimmed();
    db.CierraRecordset(rs);
    return r;
}

namespace {
bool Busca(const QString& IdArticulo, const QString& IdUnidad, QString& Operador, QString& IdUnidadEquiv,
           double& Coeficiente, bool& SinUnidad) {
    Coeficiente = 0;
    SinUnidad = false;
    const QString destino = IdUnidadEquiv.isEmpty() ? ObtieneUnidadArticulo(IdArticulo) : IdUnidadEquiv;
    if (destino.trimmed().isEmpty()) {
        SinUnidad = true;
        return false;
    }
    IdUnidadEquiv = destino;
    if (const auto c = CoeficienteGuardado(IdArticulo, IdUnidadEquiv, IdUnidad)) {
        Coeficiente = *c;
        Operador = QStringLiteral("/");
        return true;
    }
    if (const auto c = CoeficienteGuardado(IdArticulo, IdUnidad, IdUnidadEquiv)) {
        Coeficiente = *c;
        Operador = QStringLiteral("*");
        return true;
    }
    if (!MismaUnidad(IdUnidad, gUnidadMedidaKG)) return false;
    // Kilograms through the base unit: target -> base and kilogram -> base.
    const std::optional<QString> leida = UnidadBaseGuardada(IdArticulo);
    const QString base = leida.value_or(QString());
    if (!leida || MismaUnidad(base, IdUnidadEquiv)) return false;
    const auto c1 = CoeficienteGuardado(IdArticulo, IdUnidadEquiv, base);
    if (!c1) return false;
    const auto c2 = CoeficienteGuardado(IdArticulo, IdUnidad, base);
    if (!c2) return false;
    Coeficiente = *c1 * *c2;
    Operador = QStringLiteral("/");
    return true;
}
}  // namespace

bool BuscaEquivalenciaArticulo(const QString& IdArticulo, const QString& IdUnidad, QString& Operador,
                               QString& IdUnidadEquiv, double& Coeficiente, bool& SinUnidad) {
    // A target unit not given is the article's own, read every time; so is everything outside
    // a MemoriaEquivalencias.
    if (IdUnidadEquiv.isEmpty() || !gBusquedas.Vivo())
        return Busca(IdArticulo, IdUnidad, Operador, IdUnidadEquiv, Coeficiente, SinUnidad);
    // The search reads by the code and units as given and compares them with the kilogram unit.
    if (const Busqueda* b = gBusquedas.Busca(IdArticulo, IdUnidad, IdUnidadEquiv, gUnidadMedidaKG)) {
        Coeficiente = b->coeficiente;
        SinUnidad = b->sinUnidad;
        if (b->hallada) Operador = b->operador;
        return b->hallada;
    }
    const int fallidas = gLecturasFallidas;
    const bool hallada = Busca(IdArticulo, IdUnidad, Operador, IdUnidadEquiv, Coeficiente, SinUnidad);
    if (gLecturasFallidas == fallidas)
        gBusquedas.Guarda(IdArticulo, IdUnidad, IdUnidadEquiv, gUnidadMedidaKG,
                          Busqueda{hallada, SinUnidad, hallada ? Operador : QString(), Coeficiente});
    return hallada;
}

namespace {
// As RevierteCantidadEquivalente; `avisado` tells that a zero coefficient was reported.
double Revierte(const QString& IdArticulo, QString& IdUnidad, double Cantidad, const QString& IdUnidadDestino,
                bool& avisado) {
    avisado = false;
    if (Cantidad == 0) return 0;
    if (MismaUnidad(IdUnidad, IdUnidadDestino)) return Cantidad;
    QString operador;
    double coeficiente = 0;
    bool sinUnidad = false;
    if (!BuscaEquivalenciaArticulo(IdArticulo, IdUnidadDestino, operador, IdUnidad, coeficiente, sinUnidad)) return 0;
    double r = 0;
    if (operador == u"*") {
        if (!CoeficienteUsable(coeficiente, QStringLiteral("RevierteCantidadEquivalente"))) {
            avisado = true;
            return 0;
        }
        r = Cantidad / coeficiente;
    } else if (operador == u"/") {
        r = coeficiente * Cantidad;
    }
    return vb::CCur(r).ToDouble();
}
}  // namespace

double RevierteCantidadEquivalente(const QString& IdArticulo, QString& IdUnidad, double Cantidad,
                                   const QString& IdUnidadDestino) {
    bool avisado = false;
    return Revierte(IdArticulo, IdUnidad, Cantidad, IdUnidadDestino, avisado);
}

double ConvierteCantidadEquivalente(const QString& IdArticulo, QString& IdUnidadDestino, double Cantidad,
                                    const QString& IdUnidad) {
    if (Cantidad == 0) return 0;
    if (MismaUnidad(IdUnidadDestino, IdUnidad)) return Cantidad;
    QString operador;
    double coeficiente = 0;
    bool sinUnidad = false;
    if (!BuscaEquivalenciaArticulo(IdArticulo, IdUnidad, operador, IdUnidadDestino, coeficiente, sinUnidad))
        return Cantidad;
    if (operador == u"*") return coeficiente * Cantidad;
    if (operador == u"/") {
        if (!CoeficienteUsable(coeficiente, QStringLiteral("ConvierteCantidadEquivalente"))) return 0;
        return Cantidad / coeficiente;
    }
    return 0;
}

void RecalculaUnidadesGrillaStock(FlexGrid& Grilla) { RecalculaUnidadesGrillaStock(Grilla, Grilla.Row()); }

namespace {
// Columns 65, 66 and 67 of one row: `celda(c)` reads a cell, `fija(c, texto)` writes one.
template <class Celda, class Fija>
void RecalculaUnidades(Celda&& celda, Fija&& fija) {
    // The measures' cells are others than these: the texts can be read where they are.
    const QString& articulo = celda(ColArt::Codigo);
    const QString& unidad = celda(ColArt::Unidad);
    const QString& equiv = celda(ColArt::UnidadEquiv);
    const double cantidad = Utilidades::ValorMoneda(celda(ColArt::Cantidad)).ToDouble();
    // The three measures are often one unit (or none set): each unit is looked up once per
    // line, unless its lookup reported a fault, which is reported again as before.
    std::array<std::pair<QString, QString>, 3> hechas;
    int cuantas = 0;
    const auto convierte = [&](const QString& destino) {
        for (int i = 0; i < cuantas; ++i)
            if (hechas[i].first == destino) return hechas[i].second;
        QString u = unidad.trimmed();
        bool avisado = false;
        const QString r = vb::CStr(Revierte(articulo, u, cantidad, destino, avisado));
        if (!avisado) hechas[cuantas++] = {destino, r};
        return r;
    };
    if (celda(ColArt::PideEquivalencia) != u"-1")
        fija(ColArt::CantBl, MismaUnidad(equiv, gUnidadMedidaBL) ? celda(ColArt::CantidadEquiv) : convierte(gUnidadMedidaBL));
    const auto propia = [&](const QString& medida, int columna) {
        if (MismaUnidad(equiv, medida))
            fija(columna, MismaUnidad(unidad, equiv) ? celda(ColArt::Cantidad) : celda(ColArt::CantidadEquiv));
        else
            fija(columna, convierte(medida));
    };
    propia(gUnidadMedidaM3, ColArt::CantM3);
    propia(gUnidadMedidaKG, ColArt::CantKg);
}
}  // namespace

void RecalculaUnidadesGrillaStock(FlexGrid& Grilla, int f) {
    if (f < 1 || f >= Grilla.Rows()) return;
    RecalculaUnidades([&](int c) { return Grilla.TextMatrix(f, c); },
                      [&](int c, const QString& texto) { Grilla.SetTextMatrix(f, c, texto); });
}

void RecalculaUnidadesFilaStock(QVector<QString>& fila) {
    RecalculaUnidades([&](int c) -> const QString& { return std::as_const(fila)[c]; },
                      [&](int c, const QString& texto) { fila[c] = texto; });
}
