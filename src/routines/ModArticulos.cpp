#include "routines/ModArticulos.h"

#include <QStringList>
#include <array>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"

namespace {

// What the value of an in-store code is, and how the sign of a "-" code reaches the outputs.
enum class Valor { Importe, Peso, Cantidad };
enum class Signo {
    PorSigno,              // CantidadLeida multiplied by the sign
    CantidadEsSigno,       // CantidadLeida = sign; the amount keeps its own sign
    CantidadEsSignoImporte // CantidadLeida = sign; the amount multiplied by the sign
};

// One mask: positions counted from the offset o (o + desde, largo characters).
struct Mascara {
    const char* nombre;
    int codigoDesde, codigoLargo;
    int valorDesde, valorLargo;        // 13-character code (and any other length)
    int valorDesde12, valorLargo12;    // 12-character code
    Valor valor;
    Signo signo;
    bool soloDoceOTrece;               // reads nothing unless the code has 12 or 13 characters
};

constexpr std::array<Mascara, 18> kMascaras{{
    {"2CCCCCTTTTTT0", 0, 5, 5, 6, 5, 6, Valor::Importe, Signo::CantidadEsSignoImporte, true},
    {"0CCCCCPPPPPP", 0, 5, 5, 6, 5, 6, Valor::Peso, Signo::PorSigno, false},
    {"0CCCCCTTTTT", 1, 5, 6, 5, 6, 5, Valor::Importe, Signo::CantidadEsSignoImporte, true},
    {"CCCCCTTTTTT", 0, 5, 6, 5, 5, 6, Valor::Importe, Signo::CantidadEsSignoImporte, true},
    // The amount of this mask follows its name: the six digits after the fixed "0".
    {"CCCC0TTTTTT", 0, 4, 5, 6, 5, 6, Valor::Importe, Signo::CantidadEsSignoImporte, false},
    {"CCCCCCTTTTT", 0, 6, 6, 5, 6, 5, Valor::Importe, Signo::CantidadEsSigno, false},
    // These two carry their value, as the others of their kind, in the five digits after the "0".
    {"CCCCC0PPPPP", 0, 4, 6, 5, 6, 5, Valor::Peso, Signo::PorSigno, false},
    {"CCCCC0QQQQQ", 0, 5, 6, 5, 6, 5, Valor::Cantidad, Signo::PorSigno, false},
    {"CCCCCCPPPPP", 0, 6, 6, 5, 6, 5, Valor::Peso, Signo::PorSigno, false},
    {"CCCCCTTTTT", 1, 5, 6, 5, 6, 5, Valor::Importe, Signo::CantidadEsSigno, false},
    {"CCCCTTTTT", 2, 4, 6, 5, 6, 5, Valor::Importe, Signo::CantidadEsSigno, false},
    {"CCCCCCQQQQQ", 0, 6, 6, 5, 6, 5, Valor::Cantidad, Signo::PorSigno, false},
    {"00CCCCPPPPP", 2, 4, 6, 5, 6, 5, Valor::Peso, Signo::PorSigno, false},
    {"00CCCCQQQQQ", 2, 4, 6, 5, 6, 5, Valor::Cantidad, Signo::PorSigno, false},
    {"0CCCCCPPPPP", 1, 5, 6, 5, 6, 5, Valor::Peso, Signo::PorSigno, false},
    {"0CCCCCQQQQQ", 1, 5, 6, 5, 6, 5, Valor::Cantidad, Signo::PorSigno, false},
    {"7CCCPPPPPP", 1, 3, 6, 5, 6, 5, Valor::Peso, Signo::PorSigno, false},
    {"CCCCCPPPPPP", 1, 5, 6, 5, 6, 5, Valor::Peso, Signo::PorSigno, false},
}};

const Mascara* MascaraDe(const QString& nombre) {
    for (const Mascara& m : kMascaras)
        if (nombre.compare(QLatin1String(m.nombre), Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}


bool EsProgramaDeLista(const QStringList& lista) {
    const QString propio = identidad::NombreArchivoPrograma();
    for (const QString& p : lista)
        if (IgualTexto(p, propio)) return true;
    return false;
}

// VB's Mid with a position from 1; positions outside the text give what is there.
QString Medio(const QString& t, int desde, int largo) {
    if (desde < 1) {
        largo += desde - 1;
        desde = 1;
    }
    if (largo <= 0) return QString();
    return t.mid(desde - 1, largo);
}

// The statement texts; each is followed by the fitted code as a quoted literal.
const QString kQ2 = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE codigobarra =  ");
const QString kQ3 = CabezaArticuloPorCodigo() + QStringLiteral(" WHERE IDARTICULO = ");
const QString kQ4 = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE codigobarra =  ");
const QString kQ10 = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE idarticulo = ");

QString QCodigoAlternativo(const QString& unidad, const QString& columna) {
    return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE , ISNULL(") + unidad +
           QStringLiteral(",IDUNIDAD) AS IDUNIDAD FROM V_MA_ARTICULOS WHERE ") + columna + QStringLiteral(" = ");
}

// One call of the search: its arguments and working values.
class Busqueda {
public:
    Busqueda(QString& codigo, Recordset& rs, bool soloLectura, bool& porCodigoBarra, QString& descripcion,
             const QString& proveedor, QString& unidadBase, const QString& lista, double& cantidad, Currency& importe,
             QString& lote, const QString& tipoCpte, int& aviso)
        : codigo_(codigo), rs_(rs), soloLectura_(soloLectura), porCodigoBarra_(porCodigoBarra),
          descripcion_(descripcion), proveedor_(proveedor), unidadBase_(unidadBase), lista_(lista),
          cantidad_(cantidad), importe_(importe), lote_(lote), tipoCpte_(tipoCpte), aviso_(aviso) {}

    bool Ejecuta();

private:
    // The steps of the search, in the order they run; false ends it.
    bool Inicia();
    bool CodigoCorto();
    bool PrefijoDeCantidad();
    bool PrefijoDeLote();
    bool SignoPositivo();
    bool BuscaExacto();
    bool LeeMascaraSiHaceFalta();
    bool BuscaEnLaCadena();
    bool BuscaCodigoDelProveedor();
    bool LeeDescripcion();
    bool ControlaUnidadDeNegocio();
    bool CorrigeUnidadSiHaceFalta();
    // Opens one statement; true when it returned a row.
    bool Abre(const QString& cabeza, const QString& valor);
    bool AbreTexto(QString sql);
    QString Literal(const QString& valor) const { return gDB().SQLValue(valor); }
    QString CodigoAjustado() const { return Utilidades::AjustaLargo(codigo_, 25); }
    bool HayFila() const { return rs_.State() == Recordset::adStateOpen && !rs_.Bof() && !rs_.Eof(); }
    void LeeMascara();
    void CorrigeUnidad();

    QString& codigo_;
    Recordset& rs_;
    bool soloLectura_;
    bool& porCodigoBarra_;
    QString& descripcion_;
    const QString& proveedor_;
    QString& unidadBase_;
    const QString& lista_;
    double& cantidad_;
    Currency& importe_;
    QString& lote_;
    const QString& tipoCpte_;
    int& aviso_;

    bool encontrado_ = false;
    bool exacto_ = false;        // found by the exact search: no mask reading, no lookup chain
    bool enCadena_ = false;      // found by the lookup chain: no supplier's code
    bool decodifica_ = true;
    int signo_ = 1;
    double divisor_ = 1;
    int desplazamiento_ = 2;
};

bool Busqueda::AbreTexto(QString sql) {
    gDB().AbrirRecordset(sql, rs_, nullptr, soloLectura_ ? 0 : 2, soloLectura_ ? 1 : 3, -1, true);
    if (!HayFila()) return false;
    unidadBase_ = Utilidades::ValorCampoTexto(rs_.Campo(QStringLiteral("UdBase")));
    return true;
}

bool Busqueda::Abre(const QString& cabeza, const QString& valor) { return AbreTexto(cabeza + Literal(valor)); }

bool Busqueda::Ejecuta() {
    // A blank code is no search at all: nothing is touched.
    if (codigo_.trimmed().isEmpty()) return false;
    const QList<std::function<bool()>> pasos = {
        [this] { return Inicia(); },
        [this] { return CodigoCorto(); },
        [this] { return PrefijoDeCantidad(); },
        [this] { return PrefijoDeLote(); },
        [this] { return SignoPositivo(); },
        [this] { return BuscaExacto(); },
        [this] { return LeeMascaraSiHaceFalta(); },
        [this] { return BuscaEnLaCadena(); },
        [this] { return BuscaCodigoDelProveedor(); },
        [this] { return LeeDescripcion(); },
        [this] { return ControlaUnidadDeNegocio(); },
        [this] { return CorrigeUnidadSiHaceFalta(); },
    };
    const bool completo = EjecutaPasos(pasos, [](const ExcepcionBD& e) {
        return DecisionDeRespuesta(ManejaError(ErrorDe(e), 18, QStringLiteral("ExisteArticulo")));
    });
    return completo && encontrado_;
}

// The mask decimals and a clean start.
bool Busqueda::Inicia() {
    divisor_ = DivisorDecimalesEAN(gDecimalesEAN);
    decodifica_ = true;
    unidadBase_.clear();
    return true;
}

// A code of three characters or less is never a bar code.
bool Busqueda::CodigoCorto() {
    if (codigo_.size() <= 3) porCodigoBarra_ = false;
    return true;
}

// Quantity prefix: "3*CODE". The item master searches such a code as typed.
bool Busqueda::PrefijoDeCantidad() {
    const int estrella = static_cast<int>(codigo_.indexOf(QLatin1Char('*')));
    if (estrella >= 0 && codigo_.size() >= 3 && !EsProgramaDeLista(ProgramasMaestroArticulos())) {
        const Currency cantidad = Utilidades::ValorMoneda(codigo_.left(estrella));
        cantidad_ = cantidad.ToDouble();
        if (cantidad != Currency()) {
            codigo_ = codigo_.mid(estrella + 1).trimmed();
            decodifica_ = false;
        }
    }
    return true;
}

// Lot prefix: "120ACODE" (or "ACODE" for no lot), when lots are assigned automatically.
bool Busqueda::PrefijoDeLote() {
    if (!gAsignaLoteAutoIng && !gAsignaLoteAutoIngOP) return true;
    const int a = static_cast<int>(codigo_.indexOf(QLatin1Char('A'), 0, Qt::CaseInsensitive));
    if (codigo_.size() < 3 || a < 0) return true;
    const QString antes = codigo_.left(a);
    const QString despues = codigo_.mid(a + 1);
    const bool maestro = EsProgramaDeLista(ProgramasMaestroArticulos());
    if (vb::IsNumeric(antes) && vb::IsNumeric(despues)) {
        if (!maestro) {
            lote_ = antes.trimmed();
            codigo_ = despues.trimmed();
        }
    } else if (a == 0 && vb::IsNumeric(despues)) {
        if (!maestro) {
            lote_.clear();
            codigo_ = despues.trimmed();
        }
    }
    return true;
}

bool Busqueda::SignoPositivo() {
    signo_ = 1;
    return true;
}

// Exact id or bar code first, in one read: an article whose own bar code looks like an in-store code is found whole.
bool Busqueda::BuscaExacto() {
    if (!porCodigoBarra_) return true;
    // Own code and bar code in one read; the own code wins over another article's equal bar
    // code, as reading them in turn would give.
    const QString c = CodigoAjustado();
    if (AbreTexto(QStringLiteral("SELECT *,IDUNIDAD AS UDBASE FROM V_MA_ARTICULOS WHERE idarticulo = ") + Literal(c) +
                  QStringLiteral(" OR codigobarra = ") + Literal(c))) {
        for (; !rs_.Eof(); rs_.MoveNext())
            if (IgualTexto(Utilidades::ValorCampoTexto(rs_.Campo(QStringLiteral("IdArticulo"))), c)) break;
        if (rs_.Eof()) rs_.MoveFirst();
        unidadBase_ = Utilidades::ValorCampoTexto(rs_.Campo(QStringLiteral("UdBase")));
        encontrado_ = true;
        exacto_ = true;
        decodifica_ = false;
        codigo_ = Utilidades::ValorCampoTexto(rs_.Campo(QStringLiteral("IdArticulo")));
    }
    return true;
}

bool Busqueda::LeeMascaraSiHaceFalta() {
    if (!exacto_) LeeMascara();
    return true;
}

// The chain of code forms: own code or bar code, then the alternative bar codes with their units.
bool Busqueda::BuscaEnLaCadena() {
    if (exacto_) return true;
    const QString c = CodigoAjustado();
    const bool fila = Abre(porCodigoBarra_ ? kQ2 : kQ3, c) || Abre(kQ4, c) ||
                      Abre(QCodigoAlternativo(QStringLiteral("UD_TTE"), QStringLiteral("CODIGOBARRADUN")), c) ||
                      Abre(QCodigoAlternativo(QStringLiteral("UMCB1"), QStringLiteral("CODIGOBARRA1")), c) ||
                      Abre(QCodigoAlternativo(QStringLiteral("UMCB2"), QStringLiteral("CODIGOBARRA2")), c) ||
                      Abre(QCodigoAlternativo(QStringLiteral("UMCB3"), QStringLiteral("CODIGOBARRA3")), c) ||
                      Abre(QCodigoAlternativo(QStringLiteral("UMCB4"), QStringLiteral("CODIGOBARRA4")), c) ||
                      Abre(kQ3, c);
    if (fila) {
        encontrado_ = true;
        enCadena_ = true;
        codigo_ = Utilidades::ValorCampoTexto(rs_.Campo(QStringLiteral("IdArticulo")));
    }
    return true;
}

// The supplier's own code of the article.
bool Busqueda::BuscaCodigoDelProveedor() {
    if (exacto_ || enCadena_) return true;
    encontrado_ = false;
    const QString proveedor = proveedor_.trimmed();
    if (proveedor.isEmpty()) return true;
    const QString lista = lista_.trimmed();
    const QString cabezaP2 = QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS WHERE CodigoArtProveedor = ");
    const QString colaP2 = QStringLiteral(" and CuentaProveedor = ") + Literal(proveedor);
    bool fila = false;
    if (!lista.isEmpty()) {
        const bool precio = AbreTexto(
            QStringLiteral("SELECT IDARTICULO,IDARTICULOPROVEEDOR,idunidad as UdBase FROM V_MA_PRECIOS WHERE "
                           "IDARTICULOPROVEEDOR = ") +
            Literal(CodigoAjustado()) + QStringLiteral(" and IDLISTA = ") +
            Literal(Utilidades::AjustaLargo(lista, 4)) + QStringLiteral(" AND TIPOLISTA = 'C'"));
        if (precio) {
            codigo_ = Utilidades::ValorCampoTexto(rs_.Campo(QStringLiteral("IDARTICULO")));
            fila = Abre(kQ10, codigo_);
        } else {
            fila = AbreTexto(cabezaP2 + Literal(CodigoAjustado()) + colaP2);
        }
    } else {
        fila = AbreTexto(cabezaP2 + Literal(CodigoAjustado()) + colaP2);
    }
    if (fila) {
        encontrado_ = true;
        codigo_ = Utilidades::ValorCampoTexto(rs_.Campo(QStringLiteral("IdArticulo")));
    } else if (codigo_.contains(QLatin1Char('.')) && AbreTexto(cabezaP2 + Literal(codigo_.trimmed()) + colaP2)) {
        encontrado_ = true;
        codigo_ = Utilidades::ValorCampoTexto(rs_.Campo(QStringLiteral("IdArticulo")));
    }
    return true;
}

// A Null description reads as empty.
bool Busqueda::LeeDescripcion() {
    if (HayFila()) descripcion_ = Utilidades::ValorCampoTexto(rs_.Campo(QStringLiteral("Descripcion")));
    return true;
}

// An article of another business unit, on the programs that check it.
bool Busqueda::ControlaUnidadDeNegocio() {
    if (!EsProgramaDeLista(ProgramasControlUnidadNegocio()) || !gRazonSocialPorUneg || !encontrado_) return true;
    const QString tc = tipoCpte_.trimmed();
    if (IgualTexto(tc, QStringLiteral("FP")) || IgualTexto(tc, QStringLiteral("NCFP")) || IgualTexto(tc, QStringLiteral("NP")))
        return true;
    const QVariant tipo = rs_.Campo(QStringLiteral("idTipo"));
    if (tipo.isNull() || IgualTexto(tipo.toString(), gUnegocio)) return true;
    if (aviso_ == 0) {
        dlg::MsgBox(QStringLiteral("Este articulo pertenece a una unidad de negocio distinta a la seleccionada"),
                    dlg::vbOKOnly);
        encontrado_ = false;
    } else if (aviso_ == 1) {
        aviso_ = 2;
    }
    return true;
}

bool Busqueda::CorrigeUnidadSiHaceFalta() {
    if (decodifica_) CorrigeUnidad();
    return true;
}

void Busqueda::LeeMascara() {
    QString& c = codigo_;
    if (c.size() > 12 && c.startsWith(QLatin1String("77"))) decodifica_ = false;
    if (c.contains(QLatin1Char('.')) || c.contains(QLatin1Char('/')) || c.contains(QLatin1Char('$')) ||
        c.contains(QLatin1Char('*')) || c.indexOf(QLatin1Char('-'), 1) > 0)
        decodifica_ = false;
    if (!decodifica_) return;

    const int largo = static_cast<int>(c.size());
    const int largoRecortado = static_cast<int>(c.trimmed().size());
    const QString uno = c.left(1);
    const QString dos = c.left(2);
    const bool numerico = vb::IsNumeric(c);
    const bool forma = (largo == 13 && uno == u"2" && numerico) || (largo == 14 && dos == u"-2" && numerico) ||
                       (largoRecortado == 12 && uno == u"0" && numerico) ||
                       (largoRecortado == 13 && dos == u"-0" && numerico) ||
                       (largoRecortado == 13 && uno == u"0" && numerico) ||
                       (largoRecortado == 13 && uno == u"7" && numerico) || largoRecortado == 12;
    if (!forma) {
        decodifica_ = false;
        return;
    }

    desplazamiento_ = 2;
    if (largoRecortado == 13 && uno == u"-") {
        c = c.mid(1);
        desplazamiento_ = 1;
        signo_ = -1;
    }
    if (c.trimmed().size() == 13 && c.left(1) == u"0") {
        desplazamiento_ = 2;
        signo_ = 1;
    }
    if (c.trimmed().size() == 14 && c.left(1) == u"-") {
        c = c.mid(1);
        desplazamiento_ = 2;
        signo_ = -1;
    }
    if (c.size() == 12) desplazamiento_ = 1;

    if (gTipoEAN.isEmpty()) return;
    const Mascara* m = MascaraDe(gTipoEAN);
    if (!m) return;

    const int o = desplazamiento_;
    const bool doceOTrece = c.size() == 12 || c.size() == 13;
    if (!m->soloDoceOTrece || doceOTrece) {
        const bool doce = c.size() == 12;
        const QString valor = Medio(c, o + (doce ? m->valorDesde12 : m->valorDesde), doce ? m->valorLargo12 : m->valorLargo);
        // A label whose value is not all digits is no in-store label: the code is searched as
        // typed rather than read as a quantity or amount of 0.
        if (!Utilidades::TieneSoloNumeros(valor) || valor.trimmed().size() != valor.size()) {
            decodifica_ = false;
            return;
        }
        const double leido = Utilidades::ValorMoneda(valor).ToDouble();
        const QString articulo = Medio(c, o + m->codigoDesde, m->codigoLargo);
        switch (m->valor) {
            case Valor::Peso: cantidad_ = leido / 1000.0; break;
            case Valor::Cantidad: cantidad_ = leido / divisor_; break;
            case Valor::Importe: importe_ = Currency::DesdeDouble(leido / divisor_); break;
        }
        c = articulo;
    }
    switch (m->signo) {
        case Signo::PorSigno: cantidad_ *= signo_; break;
        case Signo::CantidadEsSigno: cantidad_ = signo_; break;
        case Signo::CantidadEsSignoImporte:
            cantidad_ = signo_;
            if (signo_ < 0) importe_ = -importe_;
            break;
    }
}

void Busqueda::CorrigeUnidad() {
    if (IgualTexto(unidadBase_.trimmed(), gUnidadMedidaKG.trimmed())) return;
    if (IgualTexto(gTipoEAN, QStringLiteral("0CCCCCPPPPPP")) || IgualTexto(gTipoEAN, QStringLiteral("0CCCCCPPPPP")))
        cantidad_ *= 1000.0;
    else if (IgualTexto(gTipoEAN, QStringLiteral("0CCCCCQQQQQ")))
        cantidad_ = signo_;
}

}  // namespace

const QStringList& MascarasCodigoBarraBalanza() {
    static const QStringList lista = [] {
        QStringList l;
        for (const Mascara& m : kMascaras) l << QString::fromLatin1(m.nombre);
        return l;
    }();
    return lista;
}

double DivisorDecimalesEAN(const QString& Decimales) {
    // Any value but 0 to 4 would leave no divisor, and every amount read would fail: it reads
    // as the setting's default of 0 decimals.
    const double n = vb::Val(Decimales);
    if (n == 1) return 10;
    if (n == 2) return 100;
    if (n == 3) return 1000;
    if (n == 4) return 10000;
    return 1;
}

const QStringList& ProgramasMaestroArticulos() {
    static const QStringList l{QStringLiteral("ZelquorArticulos"), QStringLiteral("ZelquorMaestroArticulos")};
    return l;
}

const QStringList& ProgramasControlUnidadNegocio() {
    static const QStringList l{QStringLiteral("Zelquor"), QStringLiteral("ZelquorVentas"),
                               QStringLiteral("ZelquorVentasMostrador"), QStringLiteral("ZelquorFacturacionRemitos")};
    return l;
}

ArticuloBuscado BuscaArticulo(const QString& codigo, Recordset& RsArticulo, const QString& TipoCpte,
                              int AvisoUnidadNegocio, bool PorCodigoBarra) {
    ArticuloBuscado a;
    a.codigo = codigo;
    a.aviso = AvisoUnidadNegocio;
    a.encontrado = ExisteArticulo(a.codigo, RsArticulo, true, PorCodigoBarra, a.descripcion, QString(), a.unidadBase,
                                  QString(), a.cantidad, a.importe, a.lote, TipoCpte, a.aviso);
    return a;
}

bool ExisteArticulo(QString& CodigoArticulo, Recordset& RsArticulo, bool AbreSoloLectura, bool& PorCodigoBarra,
                    QString& DescripcionLeida, const QString& ProveedorBuscado, QString& UnidadBase,
                    const QString& ListaProveedor, double& CantidadLeida, Currency& ImporteLeido, QString& LoteLeido,
                    const QString& TipoCpte, int& AvisoUnidadNegocio) {
    Busqueda b(CodigoArticulo, RsArticulo, AbreSoloLectura, PorCodigoBarra, DescripcionLeida, ProveedorBuscado,
               UnidadBase, ListaProveedor, CantidadLeida, ImporteLeido, LoteLeido, TipoCpte, AvisoUnidadNegocio);
    return b.Ejecuta();
}

QString CabezaArticuloPorCodigo() { return QStringLiteral("SELECT *,IDUNIDAD AS UDBASE  FROM V_MA_ARTICULOS"); }

QString SentenciaArticuloPorCodigo(const QString& codigoAjustado) { return kQ3 + gDB().SQLValue(codigoAjustado); }
