#include "entry/load/CargaComprobante.h"

#include "entry/load/LecturasCarga.h"

#include <QColor>
#include <QSet>
#include <QVector>
#include <algorithm>

#include "access/AmbitoLecturas.h"
#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/LecturaEnConjunto.h"
#include "access/ManejaError.h"
#include "access/ModValores.h"
#include "access/Pasos.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModArticulos.h"
#include "routines/ModCuentas.h"
#include "routines/ModFormatos.h"
#include "stock/Unidades.h"

namespace {

const QString kRutina = QStringLiteral("AsignarDatosComprobante");

QString Val(const QVariant& v, const QString& tipo = QStringLiteral("'")) { return gDB().SQLValue(v, tipo); }

// A load left by an Abort answered to one of its reads.
struct CargaDejada {};

// The error handler of the load running: its routine's box answers each failed read.
const std::function<int(const ExcepcionBD&)>* gManejador = nullptr;

class ManejoDeCarga {
public:
    explicit ManejoDeCarga(std::function<int(const ExcepcionBD&)> caja) : caja_(std::move(caja)), previo_(gManejador) {
        gManejador = &caja_;
    }
    ~ManejoDeCarga() { gManejador = previo_; }
    ManejoDeCarga(const ManejoDeCarga&) = delete;
    ManejoDeCarga& operator=(const ManejoDeCarga&) = delete;

private:
    std::function<int(const ExcepcionBD&)> caja_;
    const std::function<int(const ExcepcionBD&)>* previo_;
};

// One read of the load. A failure is answered statement by statement: Retry reads again,
// Ignore goes on as if it found no row, Abort leaves the load.
void Abre(const QString& sql, Recordset& rs) {
    QString s = sql;
    if (!gManejador) {
        gDB().AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
        return;
    }
    DB_Dll& db = gDB();
    db.CierraRecordset(rs);
    s = db.SS_TSinonimos(s);
    for (;;) {
        try {
            if (!db.AsegurarConexion())
                throw ExcepcionBD(ErrorPropio(errbd::kSinConexion, QStringLiteral("No hay conexión con la base de datos.")));
            db.gCnn().AbreRecordset(rs, db.motor() == Motor::Oracle ? db.ORACLE_Dicc(s) : s, 0, 1);
            return;
        } catch (const ExcepcionBD& e) {
            // A lost connection is the data core's matter, as for every other read.
            if (e.error.Number == errbd::kConexionCerrada || e.error.Number == errbd::kObjetoCerrado) {
                db.AbrirRecordset(s, rs, nullptr, 0, 1, -1, true);
                return;
            }
            const DecisionPaso d = DecisionDeRespuesta((*gManejador)(e));
            if (d == DecisionPaso::Reintentar) continue;
            db.CierraRecordset(rs);
            if (d == DecisionPaso::Salir) throw CargaDejada{};
            return;
        }
    }
}

// Runs a load's steps under its routine's box; false when the load was left.
bool CorreCarga(const QList<std::function<bool()>>& pasos, const std::function<int(const ExcepcionBD&)>& caja) {
    const ManejoDeCarga manejo(caja);
    try {
        return EjecutaPasos(pasos, [&caja](const ExcepcionBD& e) { return DecisionDeRespuesta(caja(e)); });
    } catch (const CargaDejada&) {
        return false;
    }
}

bool Ajuste(const char* clave) { return EsSI(Cfg(QString::fromLatin1(clave)).trimmed()); }

QString Texto(const Recordset& rs, const char* campo) {
    const QVariant* v = rs.Busca(QString::fromLatin1(campo));
    return v ? Utilidades::ValorCampoTexto(*v) : QString();
}

// The first value of a one-column read, as text ("" when there is no row).
QString Primero(const QString& sql, const char* campo) {
    Recordset rs;
    Abre(sql, rs);
    const QString v = (rs.State() == Recordset::adStateOpen && !rs.Eof()) ? Texto(rs, campo) : QString();
    gDB().CierraRecordset(rs);
    return v;
}

// The cells of a row never written, made at once, not copied on the line's first write.
QVector<QString> FilaEnBlanco(const FlexGrid& g) { return QVector<QString>(qMax<qsizetype>(g.Cols(), ColArt::Cantidad_Columnas)); }

// Cells as the per-line step takes them: at least the article layout's columns, those missing
// empty.
QVector<QString> AlAnchoDeArticulo(QVector<QString> v) {
    if (v.size() < ColArt::Cantidad_Columnas) v.resize(ColArt::Cantidad_Columnas);
    return v;
}

// A row's cells as the per-line step takes them.
QVector<QString> LeeFila(const FlexGrid& g, int fila) {
    if (g.FilaSinEscribir(fila)) return FilaEnBlanco(g);
    return AlAnchoDeArticulo(g.TextosFila(fila));
}

// Writes the cells of a row that differ from `textos` (those past the grid's columns ignored).
void EscribeFila(FlexGrid& g, int fila, const QVector<QString>& textos) { g.SetTextosFila(fila, textos); }
// The same with a row not needed after: the grid may take it whole.
void EscribeFila(FlexGrid& g, int fila, QVector<QString>&& textos) { g.SetTextosFila(fila, std::move(textos)); }

// The rows a load adds past the grid's last one, kept here until they go to the grid together:
// one notice for all of them, and no row made empty in the grid only to be written over. Each
// is made ready for the grid as it is written, while its cells are at hand. What must see the
// grid's rows (a merge, a look for a code, a colour) takes the grid with them in it.
class FilasAlFinal {
public:
    // Room for `lineas` rows at once (each line at most one).
    FilasAlFinal(FlexGrid& g, qsizetype lineas) : g_(g) { filas_.reserve(lineas + 1); }
    int Rows() const { return g_.Rows() + int(filas_.size()); }
    void AgregaFila() { filas_.append(FlexGrid::FilaNueva()); }
    QString Codigo(int fila) const {
        if (fila < g_.Rows()) return g_.TextMatrix(fila, ColArt::Codigo);
        return filas_[fila - g_.Rows()].Celda(ColArt::Codigo);
    }
    // A row not written yet is the draft the row before left, its cells all null again.
    QVector<QString> Lee(int fila) {
        if (fila < g_.Rows()) return LeeFila(g_, fila);
        QVector<QString> f = filas_[fila - g_.Rows()].Textos();
        if (f.isEmpty()) return borrador_.isEmpty() ? FilaEnBlanco(g_) : std::exchange(borrador_, {});
        return AlAnchoDeArticulo(std::move(f));
    }
    void Escribe(int fila, QVector<QString>&& textos) {
        if (fila < g_.Rows()) return EscribeFila(g_, fila, std::move(textos));
        // The row takes its cells as far as its last written one; what it was written in stays
        // here for the next row.
        filas_[fila - g_.Rows()] = FlexGrid::FilaNueva::DeBorrador(textos);
        borrador_ = std::move(textos);
    }
    // The grid, every row kept here handed to it first.
    FlexGrid& Grilla() {
        if (!filas_.isEmpty()) g_.AnexaFilas(std::exchange(filas_, {}));
        return g_;
    }

private:
    FlexGrid& g_;
    QVector<FlexGrid::FilaNueva> filas_;
    QVector<QString> borrador_;
};

// The print-line limit of the type and letter being built: 9999 when none is configured. A
// limit a 16-bit count cannot hold is refused with a message (false).
bool LeeLimite(const QString& destino, const QString& letra, int& limite) {
    limite = 9999;
    const QString v = Primero(QStringLiteral("SELECT CANTLINEAS FROM TA_CONFIG_IMP_CPTE WHERE TC=") + Val(destino) +
                                  QStringLiteral(" AND LETRA=") + Val(letra) + QStringLiteral(" ORDER BY ID"),
                              "CANTLINEAS");
    if (v.isEmpty()) return true;
    const double n = Utilidades::ValorMoneda(v).ToDouble();
    if (n > kMaximoLineasCarga || n < -kMaximoLineasCarga - 1) {
        dlg::MsgBox(QStringLiteral("La cantidad de líneas configurada para %1 %2 (%3) supera el máximo de %4.")
                        .arg(destino.trimmed(), letra.trimmed(), v.trimmed())
                        .arg(kMaximoLineasCarga),
                    dlg::vbExclamation, QStringLiteral("Aviso al operador"));
        return false;
    }
    limite = vb::CInt(n);
    return true;
}

// The selection of a document's rows by type, identifier and complement; a purchase document
// by its supplier instead, with all its complements.
QString Seleccion(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento, bool compras = false,
                  const QString& proveedor = QString()) {
    return QStringLiteral(" WHERE TC = ") + Val(Utilidades::AjustaLargo(TC.trimmed(), 4)) +
           QStringLiteral(" AND IDCOMPROBANTE = ") + Val(SucNroLetra.trimmed()) +
           (compras ? QStringLiteral(" AND CUENTA = ") + Val(proveedor)
                    : QStringLiteral(" AND IdComplemento = ") + Val(IdComplemento, QStringLiteral("@")));
}

// The source type is one of the purchases system.
bool EsTipoCompras(const QString& TC) {
    return Primero(QStringLiteral("SELECT TOP 1 SISTEMA FROM V_TA_CPTE WHERE LTRIM(RTRIM(Codigo)) = ") + Val(TC.trimmed()),
                   "SISTEMA")
               .trimmed()
               .compare(QLatin1String("COMPRAS"), Qt::CaseInsensitive) == 0;
}

// The source header; a document that is not there is said so (false).
bool AbreCabecera(const QString& prefijo, const QString& seleccion, const QString& TC, const QString& SucNroLetra,
                  Recordset& cab) {
    Abre(QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTE  ") + seleccion + QStringLiteral(" ORDER BY ID "), cab);
    if (cab.State() == Recordset::adStateOpen && !cab.Eof()) return true;
    dlg::MsgBox(QStringLiteral("No se encontró el comprobante %1 %2.").arg(TC.trimmed(), SucNroLetra.trimmed()),
                dlg::vbExclamation, QStringLiteral("Aviso al operador"));
    return false;
}

// What every load knows of its call before reading anything.
ContextoCarga ContextoDeLlamada(const QString& TC, const QString& SucNroLetra, bool Compras, bool ConvertirMoneda) {
    ContextoCarga ctx;
    ctx.tc = TC;
    ctx.sucNroLetra = SucNroLetra;
    ctx.compras = Compras;
    ctx.convertirMoneda = ConvertirMoneda;
    ctx.madTiras = gMadTiras;
    ctx.programa = ProgramaActual();
    return ctx;
}

short RepartoDe(const Recordset& cab) {
    return static_cast<short>(std::clamp(vb::CInt(vb::Val(Texto(cab, "IdReparto"))), -32768, 32767));
}

// The end of a load: the line recordsets closed and, when it went through, the header handed
// back to a caller that gave a recordset, on its first row.
bool TerminaCarga(bool completa, Recordset& cab, Recordset* LrcsCpte, std::initializer_list<Recordset*> lecturas) {
    for (Recordset* rs : lecturas) gDB().CierraRecordset(*rs);
    if (!completa) return false;
    if (LrcsCpte) {
        cab.MoveFirst();
        *LrcsCpte = std::move(cab);
    }
    return true;
}

// The filter of one article's rows of a document in the trip views.
QString DondeArticuloDelDocumento(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo) {
    return QStringLiteral(" WHERE (TC = ") + Val(TC) + QStringLiteral(") AND IDCOMPROBANTE = ") + Val(SucNroLetra.trimmed()) +
           QStringLiteral(" AND IDARTICULO = ") + Val(Utilidades::AjustaLargo(IdArticulo.trimmed(), 25));
}

// What is left to deliver of `aEntregar` once `movido` went out (never below 0).
double PendienteDe(double aEntregar, double movido, double& Aplicado) {
    if (aEntregar < movido) aEntregar = movido;
    Aplicado = movido;
    return aEntregar - movido;
}

// What a document has to deliver and what its trips moved, per article: read for all the
// document's articles with one grouped statement per view, the first time an article is asked
// for. An article whose rows the grouped reads cannot tell apart from another's, as the engine
// compares codes, is read on its own.
class RepartoDelDocumento {
public:
    RepartoDelDocumento(QString tc, QString suc) : tc_(std::move(tc)), suc_(std::move(suc)) {}

    // The document's article codes, trimmed and fitted to 25, each once.
    void FijaArticulos(const QStringList& codigos) {
        claves_ = codigos;
        conjunto_ = QSet<QString>(codigos.cbegin(), codigos.cend());
    }

    double Pendiente(const QString& idArticulo, double& Aplicado) {
        if (!leido_) Lee();
        const QString k = Utilidades::AjustaLargo(idArticulo.trimmed(), 25);
        if (!fiable_ || !conjunto_.contains(k)) return CargaComprobante::CantRepartoPend(tc_, suc_, idArticulo, Aplicado);
        return PendienteDe(aEntregar_.value(k), movido_.value(k), Aplicado);
    }

private:
    void Lee() {
        leido_ = true;
        fiable_ = !claves_.isEmpty();
        // Codes an engine might take for one another (case, trailing blanks) or compare by
        // another rule (outside ASCII) keep their own reads.
        QSet<QString> comparables;
        for (const QString& k : std::as_const(claves_)) {
            const QString c = ClaveComparable(k, false);
            if (!SoloAscii(k) || comparables.contains(c)) fiable_ = false;
            comparables.insert(c);
        }
        for (int i = 0; fiable_ && i < claves_.size(); i += kClavesPorLectura) {
            QStringList literales;
            for (const QString& k : claves_.mid(i, kClavesPorLectura)) literales << Val(k);
            const QString donde = QStringLiteral(" WHERE (TC = ") + Val(tc_) + QStringLiteral(") AND IDCOMPROBANTE = ") +
                                  Val(suc_.trimmed()) + QStringLiteral(" AND IDARTICULO IN (") + literales.join(u',') +
                                  QStringLiteral(")");
            LeePorArticulo(QStringLiteral("SELECT IDARTICULO, CANTIDAD FROM VT_V_MV_CPTEINSUMOS_CONS2  with(nolock) ") + donde,
                           aEntregar_);
            LeePorArticulo(QStringLiteral("SELECT IDARTICULO, SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_Stock_Cons") + donde +
                               QStringLiteral(" GROUP BY IDARTICULO"),
                           movido_);
        }
    }
    // One row per code asked for, under the code exactly as asked; anything else is doubt.
    void LeePorArticulo(const QString& sql, QHash<QString, double>& valores) {
        Recordset rs;
        Abre(sql, rs);
        for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
            const QString k = Texto(rs, "IDARTICULO");
            if (!conjunto_.contains(k) || valores.contains(k)) fiable_ = false;
            valores.insert(k, Utilidades::ValorDoble(Texto(rs, "CANTIDAD")));
        }
        gDB().CierraRecordset(rs);
    }

    QString tc_, suc_;
    QStringList claves_;
    QSet<QString> conjunto_;
    bool leido_ = false;
    bool fiable_ = false;
    QHash<QString, double> aEntregar_, movido_;
};

// The lookups of the per-line step, on the database. What a load asks again for another line
// of the same article, type or list is answered as first read: the load writes none of it.
class ConsultasBase : public ConsultasLinea {
public:
    // modoUnidad: 1 reports an article of another business unit silently, 0 says so and
    // counts it as not found.
    ConsultasBase(QString tc, QString suc, int modoUnidad = 1)
        : tc_(std::move(tc)), suc_(std::move(suc)), modoUnidad_(modoUnidad), documento_(tc_, suc_) {}

    // The codes of the document's lines (as LeeCargaPorAdelantado gives them), whose
    // articles' trip quantities are read together.
    void FijaArticulos(const QStringList& codigos) { documento_.FijaArticulos(codigos); }

    double PendienteReparto(const QString& idArticulo, double cantidadLinea, double& entregado) override {
        double aplicado = 0;
        const QString clave = idArticulo.trimmed().toUpper();
        const double parte = reparto_.Toma(idArticulo, cantidadLinea, [&] {
            const double p = documento_.Pendiente(idArticulo, aplicado);
            entregados_[clave] = aplicado;
            return p;
        });
        entregado = entregados_.value(clave);
        return parte;
    }
    double CantidadAplicada(const QString& idArticulo) override {
        if (const auto it = aplicadas_.constFind(idArticulo); it != aplicadas_.cend()) return *it;
        const double v =
            Utilidades::ValorMoneda(Primero(SentenciaCantidadAplicada(suc_, idArticulo), "CantidadAplicada")).ToDouble();
        aplicadas_.insert(idArticulo, v);
        return v;
    }
    ArticuloLeido Articulo(const QString& idArticulo) override {
        if (const auto it = articulos_.constFind(idArticulo); it != articulos_.cend()) return *it;
        ArticuloLeido a;
        Recordset rs;
        const ArticuloBuscado b = BuscaArticulo(idArticulo, rs, QString(), modoUnidad_);
        a.encontrado = b.encontrado;
        a.otraUnidadNegocio = b.aviso == 2;
        if (a.encontrado && rs.State() == Recordset::adStateOpen && !rs.Eof()) a.fila = RegistroDe(rs);
        gDB().CierraRecordset(rs);
        // Only a plain find is kept: an article of another unit is said so line by line.
        // Its row is never changed: the cells taken from it alone are kept with it.
        if (a.encontrado && !a.otraUnidadNegocio) {
            a.celdas = LugarCeldasArticulo();
            articulos_.insert(idArticulo, a);
        }
        return a;
    }
    QString DescripcionTipo(const QString& idTipo) override {
        if (const auto it = tipos_.constFind(idTipo); it != tipos_.cend()) return *it;
        const QString d = Primero(SentenciaDescripcionTipo(idTipo), "Descripcion");
        tipos_.insert(idTipo, d);
        return d;
    }
    std::optional<bool> ListaConIva(const QString& idArticulo, const QString& idLista) override {
        const QString clave = idArticulo + QChar(0) + idLista;
        if (const auto it = listas_.constFind(clave); it != listas_.cend()) return *it;
        Recordset rs;
        Abre(SentenciaListaConIva(idArticulo, idLista), rs);
        std::optional<bool> r;
        if (rs.State() == Recordset::adStateOpen && !rs.Eof()) r = ValorBooleanoCampo(rs.Campo(QStringLiteral("CONIVA")));
        gDB().CierraRecordset(rs);
        listas_.insert(clave, r);
        return r;
    }
    // Read once per code: the loop reads it before writing a row, the closing step again, with
    // the same code (the last one asked is answered first).
    // Codes as given are kept too: the lines of an article give it so, with nothing to trim.
    QString CostoArticulo(const QString& idArticulo) override {
        if (hayUltimoCosto_ && idArticulo == ultimoArticuloCosto_) return ultimoCosto_;
        auto dado = costosDados_.constFind(idArticulo);
        if (dado == costosDados_.cend()) {
            const QString clave = idArticulo.trimmed();
            auto it = costos_.constFind(clave);
            if (it == costos_.cend()) it = costos_.insert(clave, DelArticulo("Costo", idArticulo));
            dado = costosDados_.insert(idArticulo, *it);
        }
        ultimoArticuloCosto_ = idArticulo;
        ultimoCosto_ = *dado;
        hayUltimoCosto_ = true;
        return ultimoCosto_;
    }
    QString LoteStock(const QString& idArticulo) override {
        return Primero(QStringLiteral("SELECT TOP 1 NROLOTE FROM V_MV_STOCK WHERE idarticulo = ") + Val(idArticulo) +
                           QStringLiteral(" AND TC = ") + Val(tc_) + QStringLiteral(" AND IDCOMPROBANTE = ") + Val(suc_),
                       "NROLOTE");
    }
    QString PideMedidas(const QString& idArticulo) override { return DelArticulo("PIDEMEDIDAS", idArticulo); }

private:
    // One column of the article's master row, found by its code trimmed.
    static QString DelArticulo(const char* campo, const QString& idArticulo) {
        return Primero(SentenciaDelArticulo(QString::fromLatin1(campo), idArticulo), campo);
    }

    QString tc_, suc_;
    int modoUnidad_ = 1;
    RepartoDelDocumento documento_;
    RepartoPendiente reparto_;
    QHash<QString, double> entregados_;
    QHash<QString, QString> costos_, costosDados_;
    QString ultimoArticuloCosto_, ultimoCosto_;
    bool hayUltimoCosto_ = false;
    QHash<QString, double> aplicadas_;
    QHash<QString, ArticuloLeido> articulos_;
    QHash<QString, QString> tipos_;
    QHash<QString, std::optional<bool>> listas_;
};

// Adds a row for a record: the first record fills the grid's last row.
int FilaParaRegistro(FlexGrid& g, bool& primera) {
    if (primera) primera = false;
    else g.SetRows(g.Rows() + 1);
    return g.Rows() - 1;
}

// `conFechas`: the presentation, issue and delivery dates and the file number too.
void CargaTareas(FlexGrid& g, Recordset& rs, const Recordset& cab, bool compras, bool convertir, bool conFechas = true) {
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return;
    const Currency cot = Utilidades::ValorMoneda(Texto(cab, "Cotizacion"));
    const auto importe = [&](const char* campo) {
        const QString t = Texto(rs, campo).trimmed();
        return convertir ? FmtMoneda(Utilidades::ValorMoneda(t) * cot) : FmtMoneda(t);
    };
    bool primera = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int f = FilaParaRegistro(g, primera);
        QHash<int, QString> c;
        c[ColTarea::Codigo] = c[ColTarea::CodigoOriginal] = Texto(rs, "IDTAREA").trimmed();
        c[ColTarea::Descripcion] = Texto(rs, "Descripcion").trimmed();
        c[ColTarea::Cantidad] = FormateaHoraMinutos(Utilidades::ValorDoble(Texto(rs, "Horas").trimmed()));
        c[ColTarea::Importe] = importe("ValorHora");
        c[ColTarea::ImporteSinIVA] = importe("ValorHora_s_iva");
        c[ColTarea::Total] = importe("Total");
        if (!compras) {
            c[ColTarea::ObservAdic] = Texto(rs, "descripcionadicional").trimmed();
            c[ColTarea::FechaInicio] = Texto(rs, "FechaEstInicio").trimmed();
            c[ColTarea::FechaFin] = Texto(rs, "FechaEstFin").trimmed();
            c[ColTarea::IdTecnico] = Texto(rs, "IdTecnico").trimmed();
            c[ColTarea::FechaRealInicio] = Texto(rs, "FechaREALInicio").trimmed();
            c[ColTarea::FechaRealFin] = Texto(rs, "FechaREALFin").trimmed();
            c[ColTarea::Prioridad] = vb::CStr(vb::Val(Texto(rs, "Prioridad")));
            c[ColTarea::Usuario] = vb::CStr(vb::Val(Texto(rs, "Usuario")));
        }
        if (!compras && conFechas) {
            c[ColTarea::FhPresentacion] = Texto(rs, "FHPRESENTACION");
            c[ColTarea::FhEmision] = Texto(rs, "FhEmision");
            c[ColTarea::NroExp] = Texto(rs, "NroExp");
            c[ColTarea::FhEntrega] = Texto(rs, "FhEntrega");
        }
        for (auto it = c.cbegin(); it != c.cend(); ++it)
            if (it.key() < g.Cols()) g.SetTextMatrix(f, it.key(), it.value());
    }
    g.SetRows(g.Rows() + 1);
}

// `completo`: the trip build's rule and the ledger account of the text too.
void CargaOtros(FlexGrid& g, Recordset& rs, const Recordset& cab, const QString& tc, bool convertir, bool completo = true) {
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return;
    const Currency cot = Utilidades::ValorMoneda(Texto(cab, "Cotizacion"));
    const auto importe = [&](const char* campo) {
        const QString t = Texto(rs, campo).trimmed();
        return convertir ? FmtMoneda(Utilidades::ValorMoneda(t) * cot) : FmtMoneda(t);
    };
    const bool tropa = completo && ProgramaActual() == ProgramaCarga::SoloReparto && EsCodigoRecortado(tc, "RM");
    bool primera = true;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int f = FilaParaRegistro(g, primera);
        if (tropa && EsCodigoRecortado(Texto(rs, "NroViaje"), "TROPA")) continue;
        g.SetTextMatrix(f, ColOtro::Detalle, Texto(rs, "Observacion").trimmed());
        g.SetTextMatrix(f, ColOtro::Importe, importe("Importe"));
        g.SetTextMatrix(f, ColOtro::ImporteSinIVA, importe("Importe_S_IVA"));
        // A text that starts with a posting account's code carries that account.
        const QString t = g.TextMatrix(f, ColOtro::Detalle).trimmed();
        const int p = t.indexOf(QLatin1Char(' ')) + 1;
        if (completo && p > 1) {
            QString w = t.left(p);
            Recordset cuenta;
            bool porOpcional = false;
            if (ExisteCuenta(w, &cuenta, true, porOpcional) && cuenta.State() == Recordset::adStateOpen && !cuenta.Eof() &&
                !ValorBooleanoCampo(cuenta.Campo(QStringLiteral("Titulo"))))
                g.SetTextMatrix(f, ColOtro::Cuenta, w.trimmed());
            gDB().CierraRecordset(cuenta);
        }
    }
    g.SetRows(g.Rows() + 1);
}

}  // namespace

double CargaComprobante::CantRepartoPend(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo,
                                         double& Aplicado) {
    const QString donde = DondeArticuloDelDocumento(TC, SucNroLetra, IdArticulo);
    const double L = Utilidades::ValorDoble(
        Primero(QStringLiteral("SELECT * FROM VT_V_MV_CPTEINSUMOS_CONS2  with(nolock) ") + donde, "Cantidad"));
    const double D = Utilidades::ValorDoble(
        Primero(QStringLiteral("SELECT SUM(CANTIDAD) AS CANTIDAD FROM VT_V_MV_Stock_Cons") + donde, "CANTIDAD"));
    return PendienteDe(L, D, Aplicado);
}

double CantRepartoPendVentana(const QString& TC, const QString& SucNroLetra, const QString& IdArticulo) {
    const QString donde = DondeArticuloDelDocumento(TC, SucNroLetra, IdArticulo);
    const double L = Utilidades::ValorDoble(Primero(QStringLiteral("SELECT * FROM VT_V_MV_CPTEINSUMOS_CONS2") + donde, "Cantidad"));
    const double D = Utilidades::ValorDoble(Primero(QStringLiteral("SELECT * FROM VT_V_MV_Stock_Cons") + donde, "CANTIDAD"));
    double aplicado = 0;
    return PendienteDe(L, D, aplicado);
}

namespace {
bool SeAnota(const QString& IdComplemento, bool Compras) {
    const QString c = IdComplemento.trimmed();
    return !Compras && (c.isEmpty() || c == u"0");
}
}  // namespace

bool CargaComprobante::LeeEstado(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                 bool Compras, cargados::Estado& leido) {
    if (SeAnota(IdComplemento, Compras)) leido = cargados::Lee(TC, SucNroLetra, false);
    return true;
}

bool CargaComprobante::AnotaEstado(bool cargado, const QString& TC, const QString& SucNroLetra,
                                   const QString& IdComplemento, bool Compras, const cargados::Estado& leido) {
    if (cargado && SeAnota(IdComplemento, Compras) && leido.existe) cargados::Anota(Cargados, TC, SucNroLetra, leido);
    return cargado;
}

bool CargaComprobante::AsignarDatosComprobante(const QString& TC, const QString& SucNroLetra,
                                               const QString& IdComplemento, FlexGrid* MSFlexGrid1,
                                               FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3, bool /*Inicializar*/,
                                               Recordset* LrcsCpte, bool Compras, const QString& Proveedor,
                                               short& IdRepartoRM, bool ConvertirMoneda, const QString& WhrTareas,
                                               const QString& CpteDestino, QString& LetraDestino, bool esModificacion,
                                               const QString& WhrInsumos) {
    ContextoCarga ctx = ContextoDeLlamada(TC, SucNroLetra, Compras, ConvertirMoneda);
    ctx.cpteDestino = CpteDestino;
    ctx.esModificacion = esModificacion;
    int limite = 9999;
    QString prefijo, seleccion;
    Recordset cab, tareas, lineas, otros;
    bool dejada = false;
    const bool esNP = EsCodigoRecortado(TC, "NP");
    const bool aFactura = EsCodigoRecortado(CpteDestino, "FC") || EsCodigoRecortado(CpteDestino, "FP");

    const auto ajustes = [&] {
        ctx.pideBultosAPP = Ajuste("PideBultosAPP");
        ctx.noConvertirBLaKG = Ajuste("NoConvertirBLaKG");
        ctx.facturaNPPreparadas = Ajuste("FacturaNPPreparadas");
        ctx.preciosFinales = Ajuste("PreciosFinales");
        ctx.descargaStockRemitos = Ajuste("DescargaStockRemitos");
        ctx.entregaParcialRemito = ValorBooleano(Cfg(QStringLiteral("EntregaParcialRemito")), true);
        ctx.pideDepositoEnCptes = Ajuste("PideDepositoEnCptes");
        const ClsCmnCptes cptes;
        ctx.entregadoMostrador = cptes.EntregadoMostrador();
        ctx.pivaGeneral = cptes.PIVA();
        ctx.asignaLoteAuto = gAsignaLoteAutoIng || gAsignaLoteAutoIngOP;
        ctx.maderera = gMaderera;
        ctx.unidadKG = gUnidadMedidaKG;
        ctx.negar = IdRepartoRM == -98;
        return true;
    };
    const auto limiteLineas = [&] {
        if (LeeLimite(CpteDestino, LetraDestino, limite)) return true;
        dejada = true;
        return false;
    };
    const auto seleccionYPrefijo = [&] {
        prefijo = Compras ? QStringLiteral("C_") : QStringLiteral("V_");
        seleccion = Seleccion(TC, SucNroLetra, IdComplemento, Compras, Proveedor);
        return true;
    };
    const auto reparacion = [&] {
        if (SucNroLetra.left(4) != QLatin1String("9999") || !esNP) return true;
        ReparaPedido(prefijo, seleccion, ctx, esModificacion);
        return true;
    };
    const auto tipoCompras = [&] {
        ctx.tipoCompras = EsTipoCompras(TC);
        return true;
    };
    const auto consultas = [&] {
        if (!AbreCabecera(prefijo, seleccion, TC, SucNroLetra, cab)) {
            dejada = true;
            return false;
        }
        Abre(QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTETAREAS  ") + seleccion + WhrTareas +
                 QStringLiteral(" ORDER BY ID "),
             tareas);
        const QString base = QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTEINSUMOS  ") + seleccion;
        const bool segunda = esNP && aFactura;
        if (segunda) {
            // An order invoiced reads its lines once, as the second stage selects them: the
            // first stage's rows would only be replaced.
        } else if (ctx.facturaNPPreparadas && esNP && !ctx.tipoCompras) {
            Abre(base + QStringLiteral(" ORDER BY  ID"), lineas);
        } else if (Ajuste("OrdenaPorCodigo")) {
            Abre(base + WhrInsumos + QStringLiteral(" ORDER BY IDARTICULO "), lineas);
        } else {
            Abre(base + WhrInsumos + QStringLiteral(" ORDER BY ID "), lineas);
        }
        if (segunda) {
            if (LetraDestino.isEmpty()) LetraDestino = QStringLiteral("A");
            if (ctx.facturaNPPreparadas)
                Abre(base + QStringLiteral(" AND ((Cantidad >= 0 AND CANTIDADAFACTURAR  > 0 )) ORDER BY ID "), lineas);
            else if (Ajuste("OrdenaPorCodigo")) Abre(base + QStringLiteral(" ORDER BY IDARTICULO"), lineas);
            else Abre(base + QStringLiteral(" ORDER BY ID"), lineas);
        }
        Abre(QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTE_Observ  ") + seleccion +
                 QStringLiteral(" AND TIPO_OBS ='OC' ") + QStringLiteral(" ORDER BY ID "),
             otros);
        const Registro cabecera = RegistroDe(cab);
        ctx.letraCliente = ObtieneLetraComprobante(Cfg(QStringLiteral("CONDIVA")),
                                                   Utilidades::ValorCampoTexto(cabecera.value(QStringLiteral("CONDICIONIVA"))));
        if (!ctx.tipoCompras) IdRepartoRM = RepartoDe(cab);
        return true;
    };
    const auto cargaTareas = [&] {
        if (MSFlexGrid1) CargaTareas(*MSFlexGrid1, tareas, cab, Compras, ConvertirMoneda);
        return true;
    };
    const auto cargaArticulos = [&] {
        if (!MSFlexGrid2) return true;
        if (!CargaArticulos(*MSFlexGrid2, lineas, cab, ctx, limite)) {
            dejada = true;
            return false;
        }
        return true;
    };
    const auto cargaOtros = [&] {
        if (MSFlexGrid3) CargaOtros(*MSFlexGrid3, otros, cab, TC, ConvertirMoneda);
        return true;
    };
    cargados::Estado leido;
    const auto estado = [&] { return LeeEstado(TC, SucNroLetra, IdComplemento, Compras, leido); };
    const bool completa = CorreCarga({estado, ajustes, limiteLineas, seleccionYPrefijo, reparacion, tipoCompras, consultas,
                                      cargaTareas, cargaArticulos, cargaOtros},
                                     [](const ExcepcionBD& e) { return ManejaError(ErrorDe(e), 18, kRutina); });
    return AnotaEstado(TerminaCarga(completa && !dejada, cab, LrcsCpte, {&tareas, &lineas, &otros}), TC, SucNroLetra,
                       IdComplemento, Compras, leido);
}

bool CargaComprobante::AsignarDatosComprobantePendientesENtrega(
    const QString& TC, const QString& SucNroLetra, const QString& IdComplemento, FlexGrid* /*MSFlexGrid1*/,
    FlexGrid* MSFlexGrid2, FlexGrid* /*MSFlexGrid3*/, bool /*Inicializar*/, Recordset* LrcsCpte, bool Compras,
    const QString& /*Proveedor*/, short& IdRepartoRM, bool /*ConvertirMoneda*/, const QString& /*WhrTareas*/,
    const QString& CpteDestino, const QString& LetraDestino) {
    int limite = 9999;
    bool dejada = false;
    Recordset cab, stock;
    const QString seleccion = Seleccion(TC, SucNroLetra, IdComplemento);
    const auto lee = [&] {
        if (!LeeLimite(CpteDestino, LetraDestino, limite) ||
            !AbreCabecera(Compras ? QStringLiteral("C_") : QStringLiteral("V_"), seleccion, TC, SucNroLetra, cab)) {
            dejada = true;
            return false;
        }
        Abre(QStringLiteral("SELECT * FROM V_MV_STOCK ") + seleccion + QStringLiteral(" ORDER BY ID "), stock);
        IdRepartoRM = RepartoDe(cab);
        return true;
    };
    const auto lineas = [&] {
        if (!MSFlexGrid2 || stock.State() != Recordset::adStateOpen || stock.Eof()) return true;
        if (stock.RecordCount() > kMaximoLineasCarga) {
            dlg::MsgBox(QStringLiteral("El comprobante %1 %2 tiene %3 líneas: no se pueden cargar más de %4.")
                            .arg(TC.trimmed(), SucNroLetra.trimmed())
                            .arg(stock.RecordCount())
                            .arg(kMaximoLineasCarga),
                        dlg::vbExclamation, QStringLiteral("Aviso al operador"));
            dejada = true;
            return false;
        }
        FlexGrid& g = *MSFlexGrid2;
        int contador = 0;
        bool primera = true;
        int ultima = -1;
        const MemoriaEquivalencias equivalencias;
        const int registros = stock.RecordCount();
        for (; !stock.Eof(); stock.MoveNext()) {
            const int r = FilaParaRegistro(g, primera);
            if (limite > 0 && ++contador > limite) break;
            QVector<QString> fila = LeeFila(g, r);
            CargaLineaStock(RegistroDe(stock), fila);
            EscribeFila(g, r, std::move(fila));
            RecalculaUnidadesGrillaStock(g, r);
            ultima = r;
        }
        // Rows past the print-line limit are not loaded: the clerk is told, never left to find out.
        if (limite > 0 && registros > limite)
            dlg::MsgBox(QStringLiteral("El comprobante %1 %2 tiene %3 movimientos de stock y el sistema tiene configurado %4 "
                                       "líneas por hoja: no se cargaron %5.")
                            .arg(TC.trimmed(), SucNroLetra.trimmed())
                            .arg(registros)
                            .arg(limite)
                            .arg(registros - limite),
                        dlg::vbExclamation, QStringLiteral("Aviso al operador"));
        // The current row moves once, to the last line, not through every line.
        if (ultima >= 0) g.SetRow(ultima);
        g.SetRows(g.Rows() + 1);
        return true;
    };
    cargados::Estado leido;
    const auto estado = [&] { return LeeEstado(TC, SucNroLetra, IdComplemento, Compras, leido); };
    const bool completa = CorreCarga({estado, lee, lineas}, [](const ExcepcionBD& e) {
        return ManejaError(ErrorDe(e), 18, QStringLiteral("AsignarDatosComprobantePendientesENtrega"));
    });
    return AnotaEstado(TerminaCarga(completa && !dejada, cab, LrcsCpte, {&stock}), TC, SucNroLetra, IdComplemento, Compras,
                       leido);
}

bool CargaComprobante::CargaArticulos(FlexGrid& g, Recordset& rs, const Recordset& cab, const ContextoCarga& ctx,
                                      int limite) {
    if (rs.State() != Recordset::adStateOpen || rs.Eof()) return true;
    if (rs.RecordCount() > kMaximoLineasCarga) {
        dlg::MsgBox(QStringLiteral("El comprobante %1 %2 tiene %3 líneas: no se pueden cargar más de %4.")
                        .arg(ctx.tc.trimmed(), ctx.sucNroLetra.trimmed())
                        .arg(rs.RecordCount())
                        .arg(kMaximoLineasCarga),
                    dlg::vbExclamation, QStringLiteral("Aviso al operador"));
        return false;
    }
    const Registro cabecera = RegistroDe(cab);
    int contador = 0;
    bool primera = true;
    if (EsCodigoRecortado(ctx.tc, "NP") &&
        (EsCodigoRecortado(ctx.cpteDestino, "FC") || EsCodigoRecortado(ctx.cpteDestino, "FP")) && limite != 9999 &&
        limite != 0 && rs.RecordCount() > limite) {
        NPP_Cliente = Texto(cab, "Cuenta");
        NPP_IDCpte = Texto(cab, "idcomprobante");
        const int hojas = rs.RecordCount() / limite + (rs.RecordCount() % limite ? 1 : 0);
        dlg::MsgBox(QStringLiteral("Recuerde que para facturar este pedido completo necesita ") + QString::number(hojas) +
                        QStringLiteral(" Hojas (El sistema tiene configurado ") + QString::number(limite) +
                        QStringLiteral(" por hoja)"),
                    dlg::vbInformation, QStringLiteral("Aviso al operador"));
    } else {
        NPP_Cliente.clear();
        NPP_IDCpte.clear();
    }
    // Each line's row taken once, and what the per-line step looks up read for all of them.
    QVector<Registro> registros;
    registros.reserve(rs.RecordCount());
    for (; !rs.Eof(); rs.MoveNext()) registros << RegistroDe(rs);
    const LecturasAnticipadas anticipadas;
    const MemoriaEquivalencias equivalencias;
    const QStringList codigos = LeeCargaPorAdelantado(registros, ctx, !ctx.tipoCompras && ctx.maderera);
    ConsultasBase consultas(ctx.tc, ctx.sucNroLetra);
    consultas.FijaArticulos(codigos);
    // What every line takes from the settings and the header, once.
    const FijosCarga fijos = FijosDeCarga(ctx, cabecera);
    bool otraUnidad = false;
    const ClsCmnCptes cptes;
    int ultima = -1;
    LineaLeida linea;
    FilasAlFinal filas(g, registros.size());
    const auto lineas = [&] {
        for (Registro& leida : registros) {
            // Each line's row goes as soon as its step is done, while it is still at hand.
            const struct Suelta {
                Registro& r;
                ~Suelta() { r = Registro(); }
            } suelta{leida};
            linea.Toma(leida);
            // Only an order invoiced by sheets skips its lines marked -999: the mark is read for it.
            if (!NPP_Cliente.isEmpty() && vb::Val(linea.Texto(CampoDeLinea("RECEPCION"))) == -999) continue;
            if (otraUnidad) primera = true;
            otraUnidad = false;
            if (primera) {
                primera = false;
            } else {
                if (ctx.programa == ProgramaCarga::Entregas &&
                    cptes.ExisteEnGrid(filas.Grilla(), linea.Texto(CampoDeLinea("IDARTICULO"))))
                    continue;
                filas.AgregaFila();
            }
            ++contador;
            if (limite > 0 && contador > limite) break;
            if (!filas.Codigo(filas.Rows() - 1).trimmed().isEmpty()) filas.AgregaFila();
            const int r = filas.Rows() - 1;
            QVector<QString> fila = filas.Lee(r);
            const LineaCargada cargada = CargaLineaArticulo(ctx, fijos, linea, cabecera, consultas, fila);
            if (cargada.descartada) {
                otraUnidad = true;
                if (contador > 0) --contador;
                continue;
            }
            // The closing's cost read comes before the row is written: a load left at it leaves no
            // half-written row.
            if (EsCodigoRecortado(linea.Texto(CampoDeLinea("TC")), "NP"))
                consultas.CostoArticulo(linea.Texto(CampoDeLinea("IDARTICULO")));
            // A colour is the grid's: the row goes to it first.
            if (!cargada.celdasOcultas.isEmpty()) {
                FlexGrid& grilla = filas.Grilla();
                for (int c : cargada.celdasOcultas) grilla.SetCellForeColor(r, c, QColor(255, 255, 255));
            }
            int destino = r;
            if (!ctx.tipoCompras && ctx.maderera) {
                // The merge compares with the rows above: the row goes in first, the closing acts
                // on the row it ended in.
                FlexGrid& grilla = filas.Grilla();
                EscribeFila(grilla, r, fila);
                const int i = FusionaLineaIgual(grilla, r);
                if (i >= 0) destino = i;
                fila = LeeFila(grilla, destino);
            } else {
                // The row is written once, closed: the columns the grid lacks are empty, as read back.
                for (int c = g.Cols(); c < fila.size(); ++c) fila[c].clear();
            }
            CierraLineaArticulo(ctx, fijos, linea, cabecera, cargada, consultas, fila);
            // The stock measures are worked out on the row's cells, as the grid would hold them,
            // and the row is written once with them.
            RecalculaUnidadesFilaStock(fila);
            if (ctx.pideBultosAPP) fila[ColArt::CantBl] = linea.Texto(CampoDeLinea("CANT_BL"));
            filas.Escribe(destino, std::move(fila));
            ultima = destino;
        }
    };
    // A load left part way keeps the rows it wrote.
    try {
        lineas();
    } catch (...) {
        filas.Grilla();
        throw;
    }
    filas.Grilla();
    // The current row moves once, to the last line, not through every line.
    if (ultima >= 0) g.SetRow(ultima);
    g.SetRows(g.Rows() + 1);
    return true;
}

void CargaComprobante::ReparaPedido(const QString& prefijo, const QString& seleccion, const ContextoCarga& ctx,
                                    bool esModificacion) {
    DB_Dll& db = gDB();
    Recordset cab, lineas;
    Abre(QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTE  ") + seleccion + QStringLiteral(" ORDER BY ID "), cab);
    Abre(QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTEINSUMOS  ") + seleccion, lineas);
    if (lineas.State() != Recordset::adStateOpen || lineas.Eof()) return;
    const QString condicion = cab.State() == Recordset::adStateOpen && !cab.Eof() ? Texto(cab, "CondicionIva") : QString();
    const bool letraA = EsCodigoRecortado(ObtieneLetraComprobante(Cfg(QStringLiteral("CONDIVA")), condicion), "A");
    // Built first, then run together: the order is corrected whole or not at all.
    QStringList sentencias;
    ConsultasBase consultas(ctx.tc, ctx.sucNroLetra);
    for (; !lineas.Eof(); lineas.MoveNext()) {
        const Registro l = RegistroDe(lineas);
        const auto V = [&](const char* c) { return l.value(QString::fromLatin1(c)); };
        const auto N = [&](const char* c) { return Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(V(c))); };
        const QString id = db.SQLValue(V("ID"), QStringLiteral("@"));
        const ArticuloLeido a = consultas.Articulo(Utilidades::AjustaLargo(Utilidades::ValorCampoTexto(V("IDARTICULO")).trimmed(), 25));
        if (a.encontrado && !a.otraUnidadNegocio) {
            const Currency impArt = Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(a.fila.value(QStringLiteral("IMPUESTOS"))));
            if (impArt > Currency() && V("IMPUESTOS").isValid() && !V("IMPUESTOS").isNull() && N("IMPUESTOS") == Currency())
                sentencias << QStringLiteral("update v_mv_cpteinsumos set impuestos = ") +
                                  db.SQLValue(impArt.ToString(), QStringLiteral("@")) + QStringLiteral(" where id = ") + id;
        }
        if (ctx.preciosFinales && !ValorBooleanoCampo(V("EXENTO")) && letraA && N("IMPORTE") == N("IMPORTE_S_IVA")) {
            const Currency f = N("IMPORTE_S_IVA") * (1 + N("ALICIVA").ToDouble() / 100);
            sentencias << QStringLiteral("update v_mv_cpteinsumos set IMPORTE = ") + db.SQLValue(f.ToString(), QStringLiteral("@")) +
                              QStringLiteral(", TOTAL = ") + db.SQLValue((f * N("CANTIDAD")).ToString(), QStringLiteral("@")) +
                              QStringLiteral(" where id = ") + id;
        }
        if (ctx.facturaNPPreparadas && EsCodigoRecortado(Utilidades::ValorCampoTexto(V("TC")), "NP") && !esModificacion) {
            Recordset prep;
            Abre(QStringLiteral("select * from MV_PREPARACION_DETALLES  where tc = ") + db.SQLValue(V("TC")) +
                     QStringLiteral(" and idcomprobante = ") + db.SQLValue(V("IDCOMPROBANTE")) +
                     QStringLiteral(" and idarticulo = ") + db.SQLValue(V("IDARTICULO")),
                 prep);
            if (prep.State() == Recordset::adStateOpen && !prep.Eof()) {
                const Currency preparada = Utilidades::ValorMoneda(Texto(prep, "Cantidadpreparada"));
                if (preparada < N("CANTIDADAFACTURAR"))
                    sentencias << QStringLiteral("update v_mv_cpteinsumos set cantidadafacturar = ") +
                                      db.SQLValue(preparada.ToString(), QStringLiteral("@")) +
                                      QStringLiteral(" where id = ") + id;
            }
            db.CierraRecordset(prep);
        }
    }
    if (sentencias.isEmpty()) return;
    Conexion& cn = db.gCnn();
    try {
        GuardaTransaccion t(cn);
        for (const QString& s : sentencias) cn.Execute(s);
        // On a login the server holds, the server's road takes the corrections whole.
        const QString via = db.ViaServidor(QStringLiteral("zq_repara_pedido"), {ctx.tc.trimmed(), ctx.sucNroLetra.trimmed()});
        if (!via.isEmpty()) cn.Execute(via);
        t.Confirma();
    } catch (const ExcepcionBD& e) {
        dlg::MsgBox(e.error.Description, dlg::vbOKOnly);
    }
}

bool CargaComprobante::AsignarDatosPresupuesto(const QString& TC, const QString& SucNroLetra, const QString& IdComplemento,
                                               FlexGrid* MSFlexGrid1, FlexGrid* MSFlexGrid2, FlexGrid* MSFlexGrid3,
                                               bool Inicializar, bool /*Reservado*/, Recordset* LrcsCpte, bool Compras,
                                               const QString& Proveedor, short& IdRepartoRM, bool ConvertirMoneda,
                                               const QString& TipoVentana) {
    ContextoCarga ctx = ContextoDeLlamada(TC, SucNroLetra, Compras, ConvertirMoneda);
    Recordset cab, tareas, lineas, otros;
    bool dejada = false;
    const auto lee = [&] {
        // A delivery note copied into a credit note is negated as the -98 marker asks.
        ctx.negar = IdRepartoRM == -98 || (EsCodigo(TC, "RM") && (EsCodigoRecortado(TipoVentana, "NC") ||
                                                                 EsCodigoRecortado(TipoVentana, "NCFP")));
        ctx.entregaParcialRemito = ValorBooleano(Cfg(QStringLiteral("EntregaParcialRemito")), true);
        ctx.asignaLoteAuto = Ajuste("AsignacionAutomaticaDeLoteING");
        const QString prefijo = Compras ? QStringLiteral("C_") : QStringLiteral("V_");
        const QString seleccion = Seleccion(TC, SucNroLetra, IdComplemento, Compras, Proveedor);
        ctx.tipoCompras = EsTipoCompras(TC);
        if (!AbreCabecera(prefijo, seleccion, TC, SucNroLetra, cab)) {
            dejada = true;
            return false;
        }
        Abre(QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTETAREAS ") + seleccion + QStringLiteral(" ORDER BY ID "), tareas);
        // An order's lines come in the order they were laid out in.
        Abre(QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTEINSUMOS ") + seleccion +
                 (EsCodigo(TC, "NP") ? QStringLiteral(" ORDER BY PALLETS ") : QStringLiteral(" ORDER BY ID ")),
             lineas);
        Abre(QStringLiteral("SELECT * FROM ") + prefijo + QStringLiteral("MV_CPTE_Observ ") + seleccion +
                 QStringLiteral(" AND TIPO_OBS ='OC' ") + QStringLiteral(" ORDER BY ID "),
             otros);
        ctx.letraCliente = ObtieneLetraComprobante(Cfg(QStringLiteral("CONDIVA")), Texto(cab, "CondicionIva"));
        if (!ctx.tipoCompras) IdRepartoRM = RepartoDe(cab);
        return true;
    };
    const auto cargaTareas = [&] {
        if (MSFlexGrid1) CargaTareas(*MSFlexGrid1, tareas, cab, Compras, ConvertirMoneda, false);
        return true;
    };
    const auto cargaArticulos = [&] {
        if (!MSFlexGrid2 || lineas.State() != Recordset::adStateOpen || lineas.Eof()) return true;
        FlexGrid& g = *MSFlexGrid2;
        const Registro cabecera = RegistroDe(cab);
        QVector<Registro> registros;
        registros.reserve(lineas.RecordCount());
        for (; !lineas.Eof(); lineas.MoveNext()) registros << RegistroDe(lineas);
        const LecturasAnticipadas anticipadas;
        const MemoriaEquivalencias equivalencias;
        const QStringList codigos = LeeCargaPorAdelantado(registros, ctx, Inicializar);
        ConsultasBase consultas(TC, SucNroLetra, 0);
        consultas.FijaArticulos(codigos);
        bool primera = true;
        int ultima = -1;
        for (const Registro& linea : registros) {
            FilaParaRegistro(g, primera);
            if (!g.TextMatrix(g.Rows() - 1, ColArt::Codigo).trimmed().isEmpty()) g.SetRows(g.Rows() + 1);
            const int r = g.Rows() - 1;
            QVector<QString> fila = LeeFila(g, r);
            const LineaCargada cargada = CargaLineaPendiente(ctx, Inicializar, linea, cabecera, consultas, fila);
            EscribeFila(g, r, fila);
            for (int c : cargada.celdasOcultas) g.SetCellForeColor(r, c, QColor(255, 255, 255));
            int destino = r;
            if (Inicializar) {
                const int i = FusionaLineaPendiente(g, r);
                if (i >= 0) destino = i;
            }
            RecalculaUnidadesGrillaStock(g, destino);
            ultima = destino;
        }
        // The current row moves once, to the last line, not through every line.
        if (ultima >= 0) g.SetRow(ultima);
        g.SetRows(g.Rows() + 1);
        return true;
    };
    const auto cargaOtros = [&] {
        if (MSFlexGrid3) CargaOtros(*MSFlexGrid3, otros, cab, TC, ConvertirMoneda, false);
        return true;
    };
    cargados::Estado leido;
    const auto estado = [&] { return LeeEstado(TC, SucNroLetra, IdComplemento, Compras, leido); };
    const bool completa = CorreCarga({estado, lee, cargaTareas, cargaArticulos, cargaOtros}, [](const ExcepcionBD& e) {
        return gDB().TratamientoErrores(ErrorDe(e), 18, QStringLiteral("AsignarDatosPresupuesto"));
    });
    return AnotaEstado(TerminaCarga(completa && !dejada, cab, LrcsCpte, {&tareas, &lineas, &otros}), TC, SucNroLetra,
                       IdComplemento, Compras, leido);
}
