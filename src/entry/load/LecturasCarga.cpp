#include "entry/load/LecturasCarga.h"

#include <QHash>
#include <QSet>

#include "access/AmbitoLecturas.h"
#include "access/DB_Dll.h"
#include "access/LecturaEnConjunto.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "entry/checks/LecturasDocumento.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModArticulos.h"
#include "routines/ModFormatos.h"

namespace {

QString Val(const QString& v) { return gDB().SQLValue(v); }

// The set read of a one-column look-up by the article's trimmed code.
void LeeDelArticulo(DB_Dll& db, const QString& campo, const QStringList& codigos) {
    LecturaEnConjunto l;
    l.cabeza = QStringLiteral("SELECT ") + campo + QStringLiteral(", IdArticulo FROM V_MA_ARTICULOS");
    l.columnas = 1;
    l.tabla = QStringLiteral("V_MA_ARTICULOS");
    l.expresion = QStringLiteral("LTRIM(RTRIM(IdArticulo))");
    l.columna = QStringLiteral("IdArticulo");
    l.recortada = true;
    l.unica = [campo](const QString& clave) { return SentenciaDelArticulo(campo, clave); };
    LeeEnConjunto(db, l, codigos);
}

// The type of each article whose row was kept by the article read.
QStringList TiposLeidos(DB_Dll& db, const QStringList& ajustados) {
    QStringList tipos;
    QSet<QString> vistos, codigos;
    for (const QString& codigo : ajustados) {
        // A code met again has the type it had.
        if (codigos.contains(codigo)) continue;
        codigos.insert(codigo);
        const Recordset* r = LecturaAnticipada(db.SS_TSinonimos(SentenciaArticuloPorCodigo(codigo)));
        if (!r || r->Eof()) continue;
        const QVariant* v = r->Busca(QStringLiteral("IDTIPO"));
        const QString tipo = v ? Utilidades::ValorCampoTexto(*v).trimmed() : QString();
        if (!vistos.contains(tipo)) {
            vistos.insert(tipo);
            tipos << tipo;
        }
    }
    return tipos;
}

}  // namespace

QString SentenciaCantidadAplicada(const QString& suc, const QString& idArticulo) {
    return QStringLiteral("SELECT CantidadAplicada FROM VT_V_MV_INSUMOS_APLICACION WHERE (TCO_ORIGEN = 'RM' "
                          "or TCO_ORIGEN = 'NP') AND IDCOMPROBANTEORIGEN = ") +
           Val(suc.trimmed()) + QStringLiteral(" AND IDARTICULO = ") + Val(Utilidades::AjustaLargo(idArticulo.trimmed(), 25));
}

QString SentenciaDescripcionTipo(const QString& idTipo) {
    return QStringLiteral("SELECT TOP 1 Descripcion FROM V_TA_TipoArticulo WHERE LTRIM(RTRIM(IdTipo)) = ") + Val(idTipo.trimmed());
}

QString SentenciaListaConIva(const QString& idArticulo, const QString& idLista) {
    return QStringLiteral("SELECT CONIVA FROM  VT_MA_PRECIOS_ARTICULOS WHERE IDARTICULO = ") + Val(idArticulo) +
           QStringLiteral(" AND IDLISTA = ") + Val(Utilidades::AjustaLargo(idLista, 4)) + QStringLiteral(" AND TIPOLISTA = 'V'");
}

QString SentenciaDelArticulo(const QString& campo, const QString& idArticulo) {
    return QStringLiteral("SELECT TOP 1 ") + campo + QStringLiteral(" FROM V_MA_ARTICULOS WHERE LTRIM(RTRIM(IdArticulo)) = ") +
           Val(idArticulo.trimmed());
}

namespace {
// Whether `lista` holds `texto` exactly as written.
bool ContieneIgual(const QStringList& lista, const QString& texto) {
    for (const QString& t : lista)
        if (t.size() == texto.size() && t == texto) return true;
    return false;
}
}  // namespace

QStringList LeeCargaPorAdelantado(const QVector<Registro>& lineas, const ContextoCarga& ctx, bool medidas) {
    // Each code as written is fitted once; the set reads below take each key once anyway.
    QStringList ajustados, recortados, codigos;
    QHash<QString, int> lugarDe;   // code as written -> its place in ajustados
    // The same by where a code's text is kept (that of a key of lugarDe): a line whose code is
    // that very text, as the lines of one article are, is placed without comparing texts.
    QHash<const QChar*, int> lugarPorTexto;
    std::vector<QString> textoDeLugar;
    QSet<QString> distintos;
    // Per place: its units' list, the units its last line gave and the last list given with it.
    struct DeCodigo {
        int unidades = 0;
        bool conUnidades = false;
        QString unidad, base;
        QString ultimaLista;
    };
    std::vector<DeCodigo> deCodigo;
    std::vector<QStringList> listasUnidades;
    QHash<QString, int> unidadesDeAjustado;   // fitted code -> its units' list
    QList<QStringList> listas;
    bool hayPedidos = false;
    const bool anticipa = HayLecturasAnticipadas();
    constexpr CampoLinea kArticulo = CampoDeLinea("IDARTICULO"), kUnidad = CampoDeLinea("IDUNIDAD"),
                         kBase = CampoDeLinea("IDUNIDADBASE"), kLista = CampoDeLinea("IDLISTA");
    LineaLeida l;
    for (const Registro& r : lineas) {
        l.Toma(r);
        const LineaLeida::Valor& campo = l[kArticulo];
        QString otro;
        const QString& crudo = campo.tipo == LineaLeida::Valor::Texto ? campo.texto : (otro = l.Texto(kArticulo));
        int lugar;
        if (const auto p = lugarPorTexto.constFind(crudo.constData());
            p != lugarPorTexto.cend() && MismoTexto(crudo, textoDeLugar[std::size_t(*p)])) {
            lugar = *p;
        } else {
            auto it = lugarDe.constFind(crudo);
            if (it == lugarDe.cend()) {
                it = lugarDe.insert(crudo, int(ajustados.size()));
                recortados << crudo.trimmed();
                ajustados << Utilidades::AjustaLargo(recortados.constLast(), 25);
                if (!distintos.contains(ajustados.constLast())) {
                    distintos.insert(ajustados.constLast());
                    codigos << ajustados.constLast();
                }
                DeCodigo d;
                const auto u = unidadesDeAjustado.constFind(ajustados.constLast());
                if (u != unidadesDeAjustado.cend()) {
                    d.unidades = *u;
                } else {
                    d.unidades = int(listasUnidades.size());
                    unidadesDeAjustado.insert(ajustados.constLast(), d.unidades);
                    listasUnidades.emplace_back();
                }
                deCodigo.push_back(std::move(d));
                textoDeLugar.push_back(it.key());
                lugarPorTexto.insert(textoDeLugar.back().constData(), *it);
            }
            lugar = *it;
        }
        if (!anticipa) continue;
        DeCodigo& d = deCodigo[std::size_t(lugar)];
        // The units the row's stock measures are worked out between; a unit the article's
        // earlier lines gave already, as written, adds nothing to what is read for them. A line
        // with the very units of the code's line before adds nothing either.
        const LineaLeida::Valor& vu = l[kUnidad];
        const LineaLeida::Valor& vb = l[kBase];
        const bool textos = vu.tipo == LineaLeida::Valor::Texto && vb.tipo == LineaLeida::Valor::Texto;
        if (!d.conUnidades || !textos || !MismoTexto(vu.texto, d.unidad) || !MismoTexto(vb.texto, d.base)) {
            const QString unidad = l.Texto(kUnidad), base = l.Texto(kBase);
            QStringList& unidades = listasUnidades[std::size_t(d.unidades)];
            for (const QString& u : {unidad, base, gUnidadMedidaBL, gUnidadMedidaM3, gUnidadMedidaKG})
                if (!ContieneIgual(unidades, u)) unidades << u;
            d.unidad = unidad;
            d.base = base;
            d.conUnidades = textos;
        }
        if (!LineaLeida::EsNulo(l[kLista])) {
            // An article's lines mostly repeat its list: a pair given already adds nothing.
            const QString lista = l.Texto(kLista);
            QString& ultima = d.ultimaLista;
            if (ultima.isNull() || ultima != lista) {
                ultima = lista.isNull() ? QLatin1String("") : lista;
                listas << QStringList{crudo, Utilidades::AjustaLargo(lista, 4)};
            }
        }
        hayPedidos = hayPedidos || EsCodigoRecortado(l.Texto(CampoDeLinea("TC")), "NP");
    }
    if (!anticipa || lineas.isEmpty()) return codigos;
    QHash<QString, QStringList> unidadesDe;
    for (auto it = unidadesDeAjustado.cbegin(); it != unidadesDeAjustado.cend(); ++it)
        unidadesDe.insert(it.key(), listasUnidades[std::size_t(*it)]);
    DB_Dll& db = gDB();
    LeeArticulosPorAdelantado(ajustados, unidadesDe, QString(), false);

    LecturaEnConjunto tipo;
    tipo.cabeza = QStringLiteral("SELECT Descripcion, IdTipo FROM V_TA_TipoArticulo");
    tipo.columnas = 1;
    tipo.tabla = QStringLiteral("V_TA_TipoArticulo");
    tipo.expresion = QStringLiteral("LTRIM(RTRIM(IdTipo))");
    tipo.columna = QStringLiteral("IdTipo");
    tipo.recortada = true;
    tipo.unica = [](const QString& clave) { return SentenciaDescripcionTipo(clave); };
    LeeEnConjunto(db, tipo, TiposLeidos(db, ajustados));

    // The cost of order lines (their closing) and of every line of a purchases type.
    if (hayPedidos || ctx.tipoCompras) LeeDelArticulo(db, QStringLiteral("Costo"), recortados);
    if (medidas) LeeDelArticulo(db, QStringLiteral("PIDEMEDIDAS"), recortados);

    // Applied quantities, where the quantity rules ask for them.
    const QString tc = ctx.tc.trimmed();
    const bool origen = EsCodigoRecortado(tc, "RM") || EsCodigoRecortado(tc, "NP");
    if ((origen && ctx.entregaParcialRemito && !ctx.compras && !ctx.descargaStockRemitos) ||
        (ctx.programa == ProgramaCarga::SoloReparto && EsCodigoRecortado(tc, "RM"))) {
        LecturaEnConjunto aplicada;
        aplicada.cabeza = QStringLiteral("SELECT CantidadAplicada, IDARTICULO FROM VT_V_MV_INSUMOS_APLICACION");
        aplicada.columnas = 1;
        aplicada.tabla = QStringLiteral("VT_V_MV_INSUMOS_APLICACION");
        aplicada.expresion = aplicada.columna = QStringLiteral("IDARTICULO");
        aplicada.resto = QStringLiteral(" AND (TCO_ORIGEN = 'RM' or TCO_ORIGEN = 'NP') AND IDCOMPROBANTEORIGEN = ") +
                         Val(ctx.sucNroLetra.trimmed());
        const QString suc = ctx.sucNroLetra;
        aplicada.unica = [suc](const QString& clave) { return SentenciaCantidadAplicada(suc, clave); };
        LeeEnConjunto(db, aplicada, ajustados);
    }

    if (!listas.isEmpty() && !ctx.convertirMoneda) {
        LecturaEnConjuntoCompuesta lista;
        lista.base.cabeza = QStringLiteral("SELECT CONIVA, IDARTICULO, IDLISTA FROM  VT_MA_PRECIOS_ARTICULOS");
        lista.base.columnas = 1;
        lista.base.tabla = QStringLiteral("VT_MA_PRECIOS_ARTICULOS");
        lista.base.expresion = lista.base.columna = QStringLiteral("IDARTICULO");
        lista.base.resto = QStringLiteral(" AND TIPOLISTA = 'V'");
        lista.columnasClave = {QStringLiteral("IDLISTA")};
        lista.unica = [](const QStringList& k) { return SentenciaListaConIva(k[0], k[1]); };
        LeeEnConjunto(db, lista, listas);
    }
    return codigos;
}
