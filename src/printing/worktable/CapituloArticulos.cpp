// Article rows: one "IN" row per article line, the import-dispatch row of a lot after its
// line, and one "ZZ" row with the lots of the whole document.
#include <QHash>
#include <QStringList>
#include <optional>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "printing/worktable/Capitulos.h"
#include "printing/worktable/FilasCapitulo.h"
#include "routines/ModLotes.h"

namespace impresion {

namespace {

const QString kMarcaLista = QString(QChar(255));

// The first dispatch of the lot text (stk_despachos keeps its lots trimmed), or a closed set.
Recordset Despacho(const QString& lote) {
    QString sql = QStringLiteral(" select * from stk_despachos where ltrim(rtrim(NroLote)) = ") +
                  gDB().SQLValue(lote.trimmed() + QLatin1Char(' '));
    Recordset rs;
    gDB().AbrirRecordset(sql, rs, nullptr, 0, 1);
    return rs;
}

bool HayFila(const Recordset& rs) { return rs.State() == Recordset::adStateOpen && !rs.Eof(); }

// Unit and line amounts printed with the VAT added: a letter B invoice, credit or debit note
// (their stored prices lack it), or a pro-forma for a registered customer when the desk asks.
bool SumaIva(const Recordset& rs, bool robaIvaProforma, const QString& condicionIva) {
    const Currency importe = Utilidades::ValorMoneda(rs.Texto(QStringLiteral("Importe")));
    const Currency sinIva = Utilidades::ValorMoneda(rs.Texto(QStringLiteral("Importe_S_IVA")));
    const Currency alicuota = Utilidades::ValorMoneda(rs.Texto(QStringLiteral("AlicIVA")));
    if (importe != sinIva || alicuota <= Currency()) return false;
    const QString tc = rs.Texto(QStringLiteral("TC"));
    const QString letra = rs.Texto(QStringLiteral("idcomprobante")).right(1);
    if (robaIvaProforma && (IgualTexto(tc, "FP") || IgualTexto(tc, "NCFP") || IgualTexto(tc, "NDFP")) &&
        condicionIva == QLatin1String("1"))
        return true;
    return (IgualTexto(tc, "FC") || IgualTexto(tc, "NC") || IgualTexto(tc, "ND")) &&
           letra.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0;
}

Currency ConIva(const QString& importe, const Currency& alicuota) {
    const Currency i = Utilidades::ValorMoneda(importe);
    return i + i * alicuota / Currency::DesdeEntero(100);
}

// The lots of a credit note, all of them whatever their quantities, a blank after each.
QString LotesNotaCredito(const QString& nroLote) {
    QStringList lotes;
    DescomponeLista(Utilidades::QuitaCaracteres(nroLote, kMarcaLista), lotes);
    QString r;
    for (const QString& l : lotes)
        if (!l.isEmpty()) r += l + QLatin1Char(' ');
    return r;
}

// The lot column names the dispatch's controlling party and origin when it has them.
QString LoteConDespacho(const QString& lote) {
    const Recordset rs = Despacho(lote);
    if (!HayFila(rs)) return lote;
    QString texto = lote.trimmed();
    const QString controlado = rs.Texto(QStringLiteral("ControladoPor")).trimmed();
    if (!controlado.isEmpty()) texto = texto.trimmed() + QStringLiteral(" /") + controlado;
    const QString descripcion = rs.Texto(QStringLiteral("Descripcion")).trimmed();
    if (!descripcion.isEmpty())
        texto = texto.trimmed() + QStringLiteral("/Orig.") + Utilidades::NormalizaDescripcion(descripcion).trimmed();
    return TextoImprimible(texto);
}

// The provider codes of the document's articles, by their code as the engine trims it: one read
// for the whole document, where a read for each line scanned the articles again (a trimmed code
// cannot use their key). Nothing when the read failed: each line is then read alone.
std::optional<QHash<QString, QString>> CodigosProveedor(const EstadoDocumento& d) {
    QHash<QString, QString> codigos;
    Recordset rs;
    LeeFilas(QStringLiteral("SELECT LTRIM(RTRIM(IdArticulo)) AS CLAVE, CodigoArtProveedor FROM V_MA_ARTICULOS "
                            "WHERE LTRIM(RTRIM(IdArticulo)) IN (SELECT LTRIM(RTRIM(IdArticulo)) FROM V_MV_CPTEINSUMOS") +
                 d.condicion + QLatin1Char(')'),
             rs);
    if (rs.State() != Recordset::adStateOpen) return std::nullopt;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString clave = rs.Texto(QStringLiteral("CLAVE"));
        if (!codigos.contains(clave)) codigos.insert(clave, Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("CodigoArtProveedor"))));
    }
    return codigos;
}

// Whether the engine may have matched the code where the whole read gave no row of it exactly:
// the engine's comparison may ignore case, and it trims spaces only.
bool PudoCoincidir(const QHash<QString, QString>& codigos, const QString& articulo, const QString& codigo) {
    qsizetype i = 0, j = articulo.size();
    while (i < j && articulo[i] == QLatin1Char(' ')) ++i;
    while (j > i && articulo[j - 1] == QLatin1Char(' ')) --j;
    if (QStringView(articulo).mid(i, j - i) != codigo) return true;
    for (auto c = codigos.cbegin(); c != codigos.cend(); ++c)
        if (c.key().compare(codigo, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The line's provider code, as the article read alone by its trimmed code gives it.
QString CodigoProveedor(const std::optional<QHash<QString, QString>>& codigos, const QString& articulo) {
    const QString codigo = articulo.trimmed();
    if (codigos) {
        const auto it = codigos->constFind(codigo);
        if (it != codigos->cend()) return *it;
        if (!PudoCoincidir(*codigos, articulo, codigo)) return QString();
    }
    return gDB()
        .DatosTabla(QStringLiteral("V_MA_ARTICULOS"), articulo, QStringLiteral("CodigoArtProveedor"), QStringLiteral("idarticulo"), 8,
                    QString(), true, false)
        .toString();
}

}  // namespace

void CapituloArticulos(const EstadoPreparacion& p, const EstadoDocumento& d, Sentencias& s) {
    if (!p.idTarea.isEmpty()) return;
    QString resumenLotes;

    Recordset rs;
    if (!LeeFilas(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS ") + d.condicion + QStringLiteral(" ORDER BY ID"), rs)) return;

    const QString tc = d.tc.trimmed();
    BloqueTitulo(p, d,
                 EsCodigo(tc, "PR") || EsCodigo(tc, "OT") ? QStringLiteral("Insumos - Materiales a Utilizar - Productos")
                                                          : QStringLiteral("Insumos - Materiales Utilizados - Productos"),
                 s);
    const bool robaIvaProforma = EsCodigo(Cfg(QStringLiteral("RobaIvaProforma")), "SI");
    const QString condicionIva = d.fila ? d.fila->Texto(QStringLiteral("CondicionIva")).trimmed() : QString();
    // The dispatch and lot summary rows name their key columns as literals, complement included.
    const QString usuario = gDB().SQLValue(p.usuario), tipoCpte = gDB().SQLValue(d.tc),
                  idCpte = gDB().SQLValue(d.IdComprobante()), complemento = gDB().SQLValue(d.complemento);
    const QString insertaSeccion = QStringLiteral("INSERT INTO Aux_MV_Cpte(Usuario,TC,IdComprobante,IdComplemento,Tipo,SECCION) ");
    const QString clave = usuario + QLatin1Char(',') + tipoCpte + QLatin1Char(',') + idCpte + QLatin1Char(',') + complemento;
    const std::optional<QHash<QString, QString>> proveedores = gMaderera ? std::nullopt : CodigosProveedor(d);

    for (; !rs.Eof(); rs.MoveNext()) {
        const QString articulo = rs.Texto(QStringLiteral("IdArticulo"));

        QString descripcion = rs.Texto(QStringLiteral("Descripcion")).trimmed();
        const QString entregado = rs.Texto(QStringLiteral("EntregadoMOstrador"));
        if (p.entregadoMostrador && Utilidades::ValorMoneda(entregado) > Currency())
            descripcion += QStringLiteral(" *** ENTREGADO : ") + gDB().SQLValue(entregado, QStringLiteral("@")) +
                           QStringLiteral(" ***");
        descripcion = Utilidades::QuitaCaracteres(descripcion, QStringLiteral("'"));

        QString importe = ImporteImpreso(rs.Texto(QStringLiteral("Importe")));
        QString total = ImporteImpreso(rs.Texto(QStringLiteral("Total")));
        if (SumaIva(rs, robaIvaProforma, condicionIva)) {
            const Currency alicuota = Utilidades::ValorMoneda(rs.Texto(QStringLiteral("AlicIVA")));
            importe = ImporteImpreso(ConIva(rs.Texto(QStringLiteral("Importe")), alicuota));
            total = ImporteImpreso(ConIva(rs.Texto(QStringLiteral("Total")), alicuota));
        }

        const QString nroLote = rs.Texto(QStringLiteral("Nro_Lote"));
        QString lotes = nroLote;
        QString listaLotes = ArmaListaLotesConCantidad(lotes, rs.Texto(QStringLiteral("Nro_Serie")));
        QString textoLote = listaLotes;
        if (EsCodigo(d.tc, "NC")) listaLotes = LotesNotaCredito(nroLote);
        if (listaLotes.trimmed().size() > 50) listaLotes = Utilidades::AlineaIzquierda(listaLotes.trimmed(), 50);
        if (!textoLote.trimmed().isEmpty())
            textoLote = LoteConDespacho(textoLote);
        else
            textoLote = nroLote;

        FilaAux fila = FilaConClave(p, d, QStringLiteral("IN"));
        fila.Texto(QStringLiteral("Columna1"), articulo.trimmed())
            .Texto(QStringLiteral("Columna2"), descripcion)
            .Texto(QStringLiteral("Columna3"), rs.Texto(QStringLiteral("IdUnidad")))
            .Texto(QStringLiteral("Columna4"), rs.Texto(QStringLiteral("Cantidad")))
            .Texto(QStringLiteral("Columna5"), importe)
            .Texto(QStringLiteral("Columna6"), total)
            .Texto(QStringLiteral("Columna7"), ImporteImpreso(rs.Texto(QStringLiteral("Importe_S_IVA"))))
            .Texto(QStringLiteral("Columna8"), Utilidades::AlineaIzquierda(textoLote.trimmed(), 50));
        ColumnasDeLinea(fila, rs);
        fila.Agrega(QStringLiteral("CANTIDAD_ORIGEN"),
                    gDB().SQLValue(rs.Texto(QStringLiteral("CANTIDAD_ORIGEN")), QStringLiteral("@")));
        if (gMaderera) {
            fila.Texto(QStringLiteral("COLUMNA16"), rs.Texto(QStringLiteral("Ud_Pr")))
                .Agrega(QStringLiteral("COLUMNA17"), gDB().SQLValue(rs.Texto(QStringLiteral("Importe_Ud")), QStringLiteral("@")));
        } else {
            const QString proveedor = CodigoProveedor(proveedores, articulo);
            fila.Agrega(QStringLiteral("COLUMNA17"), gDB().SQLValue(rs.Texto(QStringLiteral("AlicIVA")), QStringLiteral("@")))
                .Texto(QStringLiteral("Columna16"),
                       Utilidades::AlineaIzquierda(
                           Utilidades::QuitaCaracteres(rs.Texto(QStringLiteral("Descripcion")).trimmed(), QStringLiteral("'")), 50))
                .Texto(QStringLiteral("PiedePagina"), proveedor.trimmed());
        }
        s.append({fila.Insercion(), {}, {}, {}});

        if (textoLote.trimmed() == QLatin1String("|")) textoLote.clear();
        if (!textoLote.trimmed().isEmpty()) {
            // A lot still named alone (its dispatch had nothing for the lot column) gets its
            // dispatch row once per document.
            const Recordset despacho = Despacho(textoLote);
            if (HayFila(despacho)) {
                const QString seccion = gDB().SQLValue(TextoImprimible(
                    textoLote + QStringLiteral(" - ") +
                    Utilidades::NormalizaDescripcion(despacho.Texto(QStringLiteral("ControladoPor"))).trimmed() +
                    QStringLiteral(" Orig.") + despacho.Texto(QStringLiteral("Descripcion")).trimmed()));
                s.append({insertaSeccion + QStringLiteral("SELECT ") + clave + QStringLiteral(",'XX',") + seccion +
                              QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM Aux_MV_Cpte WHERE Usuario = ") + usuario +
                              QStringLiteral(" AND TC = ") + tipoCpte + QStringLiteral(" AND IdComprobante = ") + idCpte +
                              QStringLiteral(" AND IdComplemento = ") + complemento +
                              QStringLiteral(" AND Tipo = 'XX' AND SECCION = ") + seccion + QLatin1Char(')'),
                          {}, {}, {}});
            }
        }
        resumenLotes += QLatin1Char(' ') + listaLotes.trimmed();
    }

    resumenLotes = resumenLotes.trimmed();
    if (!resumenLotes.isEmpty())
        s.append({insertaSeccion + QStringLiteral("VALUES (") + clave + QStringLiteral(",'ZZ',") + gDB().SQLValue(resumenLotes) +
                      QLatin1Char(')'),
                  {}, {}, {}});
}

}  // namespace impresion
