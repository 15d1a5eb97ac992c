#include "routines/ModConsultas.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "routines/CatalogoConsultas.h"
#include "routines/puertos/Consultas.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/RegistroFijo.h"
#include "platform/utilidades/Rutas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModCatalogo.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"

namespace {

// The catalogue the lookup object names, else the program's own.
QString RutaCatalogo() {
    const QString propia = gConsultas().gRutaMascaraConsultas;
    return propia.trimmed().isEmpty() ? RutaCatalogoConsultas() : rutas::BuscaSinMayusculas(propia);
}

bool ExisteCatalogo() { return QFileInfo(RutaCatalogo()).isFile(); }

// The records in order; nothing when the file does not exist.
QList<RegConsulta> LeeCatalogo() { return LeeCatalogoConsultas(RutaCatalogo()); }

bool EnBlanco(const QString& t) { return t.trimmed().isEmpty(); }

QString SinComaExtrema(QString t) {
    if (t.startsWith(QLatin1Char(','))) t.remove(0, 1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

const QString kAvisoCampos = QStringLiteral("No hay seleccionados campos personalizados para la consulta de ");
const QString kTituloAviso = QStringLiteral("Aviso al Operador");

// One call of the free-text lookup.
class ConsultaLike {
public:
    ConsultaLike(QString& tabla, QString& texto, QString& resultado, bool porCodigo, QString& condicion, QString& v1,
                 QString& v2, QString& v3)
        : tabla_(tabla), texto_(texto), resultado_(resultado), porCodigo_(porCodigo), condicion_(condicion),
          v1_(v1), v2_(v2), v3_(v3), tablaOriginal_(tabla) {}

    void Ejecuta() {
        const auto anteError = [](const ExcepcionBD& e) {
            return DecisionDeRespuesta(ManejaError(ErrorDe(e), 18, QStringLiteral("SubConsultaLike")));
        };
        // Settings, condition and catalogue; once more after the catalogue got the kind's entry.
        bool completo = true;
        do {
            repite_ = false;
            completo = EjecutaPasos({[this] { return LeeAjustes(); }, [this] { return PreparaCondicion(); },
                                     [this] { return AplicaCatalogo(); }},
                                    anteError);
        } while (completo && repite_);
        if (completo) EjecutaPasos({[this] { return ArmaSentencia(); }, [this] { return MuestraYDevuelve(); }}, anteError);
        tabla_ = tablaOriginal_;
    }

private:
    enum class Tipo { Clientes, Proveedores, Articulos, Contactos, Cuentas, Calles, Localidades, Destinatarios,
                      Email, Tropa, Tecnicos, Otra };

    // The steps of the lookup, in the order they run; false ends it.
    bool LeeAjustes();
    bool PreparaCondicion();
    bool AplicaCatalogo();
    bool ArmaSentencia();
    bool MuestraYDevuelve();
    Tipo TipoDe(const QString& t) const;
    // Builds sql_ for every kind but articles; false when the routine ends with a message.
    bool ArmaGeneral(Tipo tipo);
    // Builds sql_ for articles; false when the routine ends with a message.
    bool ArmaArticulos();
    QString Limite() const { return QStringLiteral("SELECT top ") + QString::number(n_) + QLatin1Char(' '); }
    QString A() const { return EnBlanco(k_) ? k_ : QStringLiteral(" AND ") + k_; }
    QString W() const { return EnBlanco(k_) ? k_ : QStringLiteral(" WHERE ") + k_; }
    // The typed text as the inside of a LIKE literal.
    QString X(bool comodinesEnBlancos = false) const {
        QString x = DuplicaComillas(EscapaComodinesLike(texto_.trimmed()));
        if (comodinesEnBlancos) x.replace(QLatin1Char(' '), QLatin1Char('%'));
        return x;
    }

    QString& tabla_;
    QString& texto_;
    QString& resultado_;
    bool porCodigo_;
    QString& condicion_;
    QString& v1_;
    QString& v2_;
    QString& v3_;
    const QString tablaOriginal_;

    bool conImagen_ = false;
    long n_ = 1000;
    QString k_;
    bool catalogoAgregado_ = false;
    bool repite_ = false;
    Tipo tipo_ = Tipo::Otra;
    QString sql_;
    QStringList* lista_ = nullptr;
};

ConsultaLike::Tipo ConsultaLike::TipoDe(const QString& t) const {
    struct Nombre { const char* nombre; Tipo tipo; };
    static const Nombre nombres[] = {
        {"VT_CLIENTES", Tipo::Clientes},        {"VT_CLIENTESvs", Tipo::Clientes},
        {"VT_PROVEEDORES", Tipo::Proveedores},  {"V_MA_ARTICULOS", Tipo::Articulos},
        {"MA_CONTACTOS", Tipo::Contactos},      {"MA_CUENTAS", Tipo::Cuentas},
        {"VT_MAPINFO_CALLES", Tipo::Calles},    {"MAPINFO_LOCALIDADES", Tipo::Localidades},
        {"MA_DESTINATARIOS", Tipo::Destinatarios}, {"V_MA_EMAIL", Tipo::Email},
        {"V_MV_TROPA", Tipo::Tropa},            {"V_TA_TECNICOS", Tipo::Tecnicos},
    };
    for (const Nombre& n : nombres)
        if (IgualTexto(t.trimmed(), QLatin1String(n.nombre))) return n.tipo;
    return Tipo::Otra;
}

// Picture column and row limit from the settings.
bool ConsultaLike::LeeAjustes() {
    conImagen_ = EsSI(Cfg(QStringLiteral("ConsultaArticuloConImagen")).trimmed());
    const double tope = vb::Val(Cfg(QStringLiteral("TopConsArt")));
    n_ = tope >= 1 ? static_cast<long>(tope) : 1000;
    return true;
}

// The caller's condition; the stock table reads through the article view; a window title is no text.
bool ConsultaLike::PreparaCondicion() {
    k_ = condicion_;
    if (IgualTexto(tabla_.trimmed(), QStringLiteral("STK_MA_ARTICULOS"))) tabla_ = QStringLiteral("V_MA_ARTICULOS");
    if (IgualTexto(texto_.trimmed(), gTituloClientes.trimmed()) || IgualTexto(texto_.trimmed(), gTituloProveedores.trimmed())) texto_.clear();
    return true;
}

// The catalogue's extra condition for the table; a missing entry is added once and the steps run again.
bool ConsultaLike::AplicaCatalogo() {
    if (!ExisteCatalogo()) return true;
    for (const RegConsulta& e : LeeCatalogo()) {
        if (!IgualTexto(e.TablaConsulta.trimmed(), tabla_.trimmed())) continue;
        if (EnBlanco(k_)) k_ = e.CamposAux;
        else if (!EnBlanco(e.CamposAux)) k_ = e.CamposAux + QStringLiteral(" and ") + k_;
        return true;
    }
    if (catalogoAgregado_) return true;
    catalogoAgregado_ = true;
    AgregaConsultasTropa(tabla_);
    repite_ = true;
    return true;
}

bool ConsultaLike::ArmaSentencia() {
    tipo_ = TipoDe(tabla_);
    lista_ = nullptr;
    return tipo_ == Tipo::Articulos ? ArmaArticulos() : ArmaGeneral(tipo_);
}

// Shows the list and hands back what was chosen.
bool ConsultaLike::MuestraYDevuelve() {
    Consultas& c = gConsultas();
    c.ConsultaSearch(sql_, lista_, QString(), QString(), QString(), QString(), false, QString());
    const QString devuelto = Utilidades::ValorCampoTexto(c.ValorDevuelto);
    resultado_ = devuelto.trimmed();
    if (tipo_ == Tipo::Destinatarios && !EnBlanco(resultado_)) {
        // The Id is customer (4), recipient code (16) and branch (6), cut by position.
        resultado_ = devuelto.mid(4, 16).trimmed();
        v1_ = devuelto.mid(20, 6).trimmed();
        v3_ = devuelto.left(4).trimmed();
        v2_.clear();
    } else if (tipo_ == Tipo::Tropa) {
        // A closed window chose nothing: no id either.
        // The list shows numbers right-aligned; the id comes back without the blanks.
        v1_ = c.Valores.size() > 1 ? Utilidades::ValorCampoTexto(c.Valores.at(1)).trimmed() : QString();
    }
    return true;
}

bool ConsultaLike::ArmaGeneral(Tipo tipo) {
    const QString t = tabla_;
    QString C, P;
    QString aviso;   // kind shown in the message when the catalogue has no columns
    QString devuelto;
    switch (tipo) {
        case Tipo::Clientes:
            k_ = EnBlanco(k_) ? QStringLiteral("Dada_De_Baja = 0") : k_ + QStringLiteral(" and Dada_De_Baja = 0");
            ObtieneCamposConsulta(QStringLiteral("VT_CLIENTES"), C, P);
            devuelto = QStringLiteral("CODIGO");
            break;
        case Tipo::Proveedores:
            if (EnBlanco(k_)) k_ = QStringLiteral("Dada_De_Baja = 0");
            ObtieneCamposConsulta(QStringLiteral("VT_PROVEEDORES"), C, P);
            devuelto = QStringLiteral("CODIGO");
            aviso = QStringLiteral("Proveedores");
            break;
        case Tipo::Contactos:
            ObtieneCamposConsulta(QStringLiteral("MA_CONTACTOS"), C, P);
            devuelto = QStringLiteral("idContacto");
            aviso = QStringLiteral("Contactos");
            break;
        case Tipo::Cuentas:
            ObtieneCamposConsulta(t, C, P);
            devuelto = QStringLiteral("CODIGO");
            aviso = QStringLiteral("Proveedores");
            break;
        case Tipo::Calles:
            ObtieneCamposConsulta(t, C, P);
            if (P.isEmpty()) P = QStringLiteral(" STREET ");
            if (C.isEmpty() || C == u"*") C = QStringLiteral(" STREET ");
            devuelto = QStringLiteral("STREET");
            break;
        case Tipo::Localidades:
            ObtieneCamposConsulta(t, C, P);
            if (P.isEmpty()) P = QStringLiteral(" LOCALIDAD ");
            if (C.isEmpty() || C == u"*") C = QStringLiteral(" LOCALIDAD,PARTIDO,Cod_postal");
            devuelto = QStringLiteral("LOCALIDAD");
            break;
        case Tipo::Destinatarios:
            devuelto = QStringLiteral("ID");
            break;
        case Tipo::Email:
            ObtieneCamposConsulta(QStringLiteral("V_MA_EMAIL"), C, P);
            if (C == u"*") C = QStringLiteral("Evento");
            if (P.isEmpty()) P = QStringLiteral("Evento");
            devuelto = QStringLiteral("EVENTO");
            break;
        case Tipo::Tropa:
            ObtieneCamposConsulta(t, C, P);
            devuelto = QStringLiteral("DTE");
            aviso = QStringLiteral("Tropas");
            break;
        case Tipo::Tecnicos:
            ObtieneCamposConsulta(t, C, P);
            devuelto = QStringLiteral("IDTECNICO");
            aviso = QStringLiteral("Proveedores");
            break;
        case Tipo::Otra:
        case Tipo::Articulos:
            ObtieneCamposConsulta(t, C, P);
            devuelto = P;
            aviso = QStringLiteral("Proveedores");
            break;
    }
    gConsultas().CampoDevuelto = devuelto;

    const bool conTexto = !texto_.isEmpty();
    const QString cabeza = Limite() + C;
    switch (tipo) {
        case Tipo::Clientes:
            sql_ = conTexto ? cabeza + QStringLiteral(" FROM ") + t + QStringLiteral(" with(nolock)  WHERE (") + P +
                                  QStringLiteral(" LIKE '%") + X() + QStringLiteral("%' OR NUMERO_DOCUMENTO LIKE '%") + X() +
                                  QStringLiteral("%') ") + A()
                            : cabeza + QStringLiteral(" FROM ") + t + QStringLiteral(" with(nolock)  ") + W();
            break;
        case Tipo::Proveedores:
            sql_ = conTexto ? cabeza + QStringLiteral(" FROM VT_PROVEEDORES  with(nolock) WHERE ") + P +
                                  QStringLiteral(" LIKE '%") + X() + QStringLiteral("%'") + A()
                            : cabeza + QStringLiteral(" FROM VT_PROVEEDORES  with(nolock) ") + W();
            break;
        case Tipo::Contactos:
            sql_ = conTexto ? cabeza + QStringLiteral(" FROM MA_CONTACTOS  with(nolock) WHERE ") + P +
                                  QStringLiteral(" LIKE '%") + X() + QStringLiteral("%'") + A()
                            : cabeza + QStringLiteral(" FROM MA_CONTACTOS  with(nolock) ") + W();
            break;
        case Tipo::Cuentas:
        case Tipo::Calles:
        case Tipo::Localidades:
            sql_ = conTexto ? cabeza + QStringLiteral(" FROM ") + t + QStringLiteral("  with(nolock)   WHERE ") + P +
                                  QStringLiteral(" LIKE '%") + X() + QStringLiteral("%'") + A()
                            : cabeza + QStringLiteral(" FROM ") + t + QStringLiteral("  with(nolock) ") + W();
            break;
        case Tipo::Destinatarios:
            sql_ = conTexto ? QStringLiteral("SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From "
                                             "ma_destinatarios WHERE Nombre LIKE '%") +
                                  X() + QStringLiteral("%'  ") + A()
                            : QStringLiteral("SELECT  Nombre, Domicilio, Cliente + Codigo + Sucursal AS Id From "
                                             "ma_destinatarios ") +
                                  W();
            lista_ = &gConsultas().CmpsDevueltos;
            break;
        case Tipo::Email:
            sql_ = conTexto ? cabeza + QStringLiteral(" FROM V_MA_EMAIL  with(nolock) WHERE ") + P +
                                  QStringLiteral(" LIKE '%") + X() + QStringLiteral("%'") + A()
                            : cabeza + QStringLiteral(" FROM V_MA_EMAIL  with(nolock) ") + W();
            break;
        case Tipo::Tropa:
            sql_ = conTexto ? cabeza + QStringLiteral(", id FROM ") + t + QStringLiteral("  with(nolock) WHERE DTe LIKE '%") +
                                  X() + QStringLiteral("%'") + A()
                            : cabeza + QStringLiteral(",id FROM ") + t + QStringLiteral("  with(nolock) ") + W();
            gConsultas().CmpsDevueltos << QStringLiteral("DTE") << QStringLiteral("id");
            lista_ = &gConsultas().CmpsDevueltos;
            break;
        default:
            sql_ = conTexto ? cabeza + QStringLiteral(" FROM ") + t + QStringLiteral(" with(nolock)    WHERE ") + P +
                                  QStringLiteral(" LIKE '%") + X() + QStringLiteral("%'") + A()
                            : cabeza + QStringLiteral(" FROM ") + t + QStringLiteral(" with(nolock)  ") + W();
            break;
    }

    if (C != u"*") return true;
    if (tipo == Tipo::Clientes) {
        dlg::MsgBox(kAvisoCampos + QStringLiteral("Clientes"), dlg::vbCritical, kTituloAviso);
        gConsultas().ConsultaSearch(Limite() + QStringLiteral("* FROM VT_CLIENTES  with(nolock) "), nullptr, QString(),
                                    QString(), QString(), QString(), false, QString());
        return false;
    }
    if (aviso.isEmpty()) return true;
    if (tipo == Tipo::Tropa) gConsultas().CmpsDevueltos.clear();
    gConsultas().CampoDevuelto.clear();
    dlg::MsgBox(kAvisoCampos + aviso, dlg::vbCritical, kTituloAviso);
    return false;
}

bool ConsultaLike::ArmaArticulos() {
    const QString t0 = tablaOriginal_.trimmed().isEmpty() ? tabla_ : tablaOriginal_;
    const bool conTexto = !texto_.trimmed().isEmpty();
    if (gExigeClaveConsultaLike && !conTexto) {
        dlg::MsgBox(QStringLiteral("Atencion, por la gran cantidad de Articulos existentes al consultar se debe ingresar "
                                   "al menos parte de la clave..."),
                    dlg::vbQuestion, kTituloAviso);
        return false;
    }
    gConsultas().CampoDevuelto = QStringLiteral("IDARTICULO");
    const bool conLista = k_.contains(QLatin1String("idlista"), Qt::CaseInsensitive);
    const QString J = conLista ? QStringLiteral(" LEFT OUTER JOIN V_MA_Precios ON ") + t0 +
                                     QStringLiteral(".IdArticulo = V_MA_Precios.IdArticulo ")
                               : QString();
    if (conTexto && porCodigo_) k_ = QStringLiteral("SUSPENDIDO = 0");

    QString C, P;
    ObtieneCamposConsulta(t0, C, P);
    if (conImagen_)
        C += C.contains(QLatin1String("STK_MA_ARTICULOS"), Qt::CaseInsensitive) ? QStringLiteral(",STK_MA_ARTICULOS.RutaImagen ")
                                                                                 : QStringLiteral(",RutaImagen ");
    if (k_.contains(QLatin1String("idlista"), Qt::CaseInsensitive)) {
        C.replace(QStringLiteral("STK_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO"), Qt::CaseInsensitive);
        C.replace(QStringLiteral("V_MA_ARTICULOS.PRECIO"), QStringLiteral("V_MA_PRECIOS.PRECIO"), Qt::CaseInsensitive);
        C = C.trimmed();
    }
    const bool usaLike = EsSI(Cfg(QStringLiteral("UsaConsultaLIKE")).trimmed());
    const QString cabeza = Limite() + C;
    lista_ = &gConsultas().CmpsDevueltos;
    if (!conTexto) {
        sql_ = cabeza + QStringLiteral(" FROM ") + t0 + QStringLiteral("  with(nolock) ") + J +
               (EnBlanco(k_) ? k_ : QStringLiteral(" where ") + k_);
    } else if (porCodigo_) {
        sql_ = usaLike ? cabeza + QStringLiteral(" FROM ") + t0 + QStringLiteral(" with(nolock)  ") + J +
                             QStringLiteral(" WHERE IdArticulo LIKE '%") + X() + QStringLiteral("%' ") + A()
                       : cabeza + QStringLiteral(" FROM ") + t0 + QStringLiteral("  with(nolock) ") + J +
                             QStringLiteral(" WHERE IdArticulo LIKE '") + X() + QStringLiteral("%' ") + A();
    } else if (AdmiteConsultaStock(t0, C)) {
        gDB().EjecutaConsultaSQL(TextoOpcionesSesion());
        sql_ = ArmaSelectArticulosStock(n_, C, J, P, texto_, k_, usaLike);
    } else if (usaLike) {
        const QString x = X(true);
        texto_.replace(QLatin1Char(' '), QLatin1Char('%'));
        sql_ = cabeza + QStringLiteral(" FROM ") + t0 + QStringLiteral(" with(nolock)  ") + J + QStringLiteral(" WHERE ") +
               P + QStringLiteral(" LIKE '%") + x + QStringLiteral("%' ") + A();
    } else {
        sql_ = cabeza + QStringLiteral(" FROM ") + t0 + QStringLiteral("  with(nolock) ") + J + QStringLiteral(" WHERE ") +
               P + QStringLiteral(" LIKE '") + X() + QStringLiteral("%' ") + A();
    }
    return true;
}

// Replaces every whole word `palabra` (any letter case) by `nuevo`.
QString ReemplazaPalabra(const QString& texto, const QString& palabra, const QString& nuevo) {
    const QRegularExpression re(QStringLiteral("(?<![\\w.])") + QRegularExpression::escape(palabra) +
                                    QStringLiteral("(?![\\w])"),
                                QRegularExpression::CaseInsensitiveOption);
    QString r = texto;
    r.replace(re, nuevo);
    return r;
}

}  // namespace

void SubConsultaLike(QString& Tabla, QString& TextoBuscado, QString& Resultado, int /*Reservado*/, bool BuscaPorCodigo,
                     QString& CondicionExtra, QString& ValorAdicional1, QString& ValorAdicional2,
                     QString& ValorAdicional3) {
    ConsultaLike c(Tabla, TextoBuscado, Resultado, BuscaPorCodigo, CondicionExtra, ValorAdicional1, ValorAdicional2,
                   ValorAdicional3);
    c.Ejecuta();
}

void ObtieneCamposConsulta(const QString& Tabla, QString& Campos, QString& PrimerCampo, int /*Reservado*/) {
    PrimerCampo.clear();
    const bool esStock = IgualTexto(Tabla.trimmed(), QStringLiteral("STK_MA_ARTICULOS"));
    for (const RegConsulta& e : LeeCatalogo()) {
        const bool deArticulos = esStock && IgualTexto(e.TablaConsulta.trimmed(), QStringLiteral("V_MA_ARTICULOS"));
        if (!IgualTexto(e.TablaConsulta.trimmed(), Tabla.trimmed()) && !deArticulos) continue;
        QString c = e.CamposConsulta;
        const bool vista = IgualTexto(Tabla.trimmed(), QStringLiteral("V_MA_ARTICULOS"));
        if (esStock || vista) {
            c = Utilidades::TextoCampoFijo(c);
            if (c.endsWith(QLatin1Char('|'))) c.chop(1);
            c.replace(QLatin1Char('|'), esStock ? QStringLiteral(",STK_MA_ARTICULOS.") : QStringLiteral(",V_MA_ARTICULOS."));
            c = c.trimmed();
        } else {
            c.replace(QLatin1Char('|'), QLatin1Char(','));
            c = c.trimmed();
        }
        c = SinComaExtrema(c);
        const int coma = static_cast<int>(c.indexOf(QLatin1Char(',')));
        PrimerCampo = coma >= 0 ? c.left(coma) : c;
        if (deArticulos)
            c += gMostrarStockenConsultas ? QStringLiteral(",Deposito,Stock,PuntoPedido") : QStringLiteral(",Deposito");
        Campos = c;
        break;
    }
    if (EnBlanco(Campos)) Campos = QStringLiteral("*");
}

QString EscapaComodinesLike(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (const QChar ch : texto) {
        if (ch == u'[') r += QStringLiteral("[[]");
        else if (ch == u'%') r += QStringLiteral("[%]");
        else if (ch == u'_') r += QStringLiteral("[_]");
        else r += ch;
    }
    return r;
}

bool AdmiteConsultaStock(const QString& Tabla, const QString& Campos) {
    if (Tabla.trimmed().toUpper() != u"STK_MA_ARTICULOS") return false;
    for (const char* d : {"DescFamilia", "DescRubro", "DescMarca", "DescProveedor"})
        if (Campos.contains(QLatin1String(d), Qt::CaseInsensitive)) return false;
    return true;
}

QString TextoOpcionesSesion() {
    return QStringLiteral(
        "SET QUOTED_IDENTIFIER ON; SET ANSI_NULLS ON; SET ANSI_PADDING ON; SET ANSI_WARNINGS ON; SET ARITHABORT ON; "
        "SET CONCAT_NULL_YIELDS_NULL ON; SET NUMERIC_ROUNDABORT OFF; ");
}

QString AliasArticulos(const QString& texto) {
    QString r = texto;
    r.replace(QStringLiteral("STK_MA_ARTICULOS."), QStringLiteral("A."), Qt::CaseInsensitive);
    r.replace(QStringLiteral("V_MA_ARTICULOS."), QStringLiteral("A."), Qt::CaseInsensitive);
    return r;
}

QString DuplicaComillas(const QString& texto) {
    QString r = texto;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return r;
}

QString ArmaColumnasStock(const QString& Campos) {
    QStringList piezas;
    for (const QString& crudo : Campos.split(QLatin1Char(','))) {
        const QString p = AliasArticulos(crudo.trimmed());
        if (p.isEmpty()) continue;
        const QString u = p.toUpper();
        if (u == u"DEPOSITO") piezas << QStringLiteral("S.IdDeposito AS Deposito");
        else if (u == u"STOCK") piezas << QStringLiteral("ISNULL(CAST(S.CantidadUD AS decimal(15,2)),0) AS Stock");
        else if (u == u"PUNTOPEDIDO") piezas << QStringLiteral("A.PuntoPedido AS PuntoPedido");
        else if (!p.contains(QLatin1Char('(')) && !p.contains(QLatin1Char('.'))) piezas << QStringLiteral("A.") + p;
        else piezas << p;
    }
    return piezas.join(QLatin1Char(','));
}

QString QuitaCondicionDeposito(const QString& K) {
    QString k = K;
    const int p = static_cast<int>(k.indexOf(QLatin1String("(DEPOSITO"), 0, Qt::CaseInsensitive));
    if (p >= 0) {
        const int q = static_cast<int>(k.indexOf(QLatin1Char(')'), p));
        if (q >= 0) k = (k.left(p) + k.mid(q + 1)).trimmed();
        if (k.startsWith(QLatin1String("AND "), Qt::CaseInsensitive)) k = k.mid(4).trimmed();
        if (k.endsWith(QLatin1String(" AND"), Qt::CaseInsensitive)) k = k.left(k.size() - 4).trimmed();
    }
    return AliasArticulos(k);
}

QString CondicionDepositoStock(const QString& K) {
    const int p = static_cast<int>(K.indexOf(QLatin1String("(DEPOSITO"), 0, Qt::CaseInsensitive));
    if (p < 0) return QString();
    const int q = static_cast<int>(K.indexOf(QLatin1Char(')'), p));
    if (q < 0) return QString();
    const QString g = ReemplazaPalabra(K.mid(p, q - p + 1), QStringLiteral("Deposito"), QStringLiteral("S.IdDeposito"));
    return QStringLiteral(" AND ") + g;
}

QString ArmaSelectArticulosStock(long n, const QString& Campos, const QString& J, const QString& P, const QString& Texto,
                                 const QString& K, bool Contiene) {
    const QString C = ArmaColumnasStock(Campos);
    const QString J2 = AliasArticulos(J);
    const QString R = QuitaCondicionDeposito(K);
    const QString D = CondicionDepositoStock(K);
    QString t = DuplicaComillas(EscapaComodinesLike(Texto.trimmed()));
    QString S = AliasArticulos(P);
    if (!S.contains(QLatin1Char('.'))) S = QStringLiteral("A.") + S;
    QString L;
    if (Contiene) {
        t.replace(QLatin1Char(' '), QLatin1Char('%'));
        L = S + QStringLiteral(" LIKE '%") + t + QStringLiteral("%'");
    } else {
        L = S + QStringLiteral(" LIKE '") + t + QStringLiteral("%'");
    }
    return QStringLiteral("SELECT TOP ") + QString::number(n) + QLatin1Char(' ') + C +
           QStringLiteral(" FROM V_MA_ARTICULOS A WITH(NOLOCK) ") + J2 +
           QStringLiteral(" LEFT JOIN Stk_Stock_UDKG S WITH(NOEXPAND) ON A.IDARTICULO = S.IDArticulo") + D +
           QStringLiteral(" WHERE ") + L + (EnBlanco(R) ? R : QStringLiteral(" AND ") + R);
}
