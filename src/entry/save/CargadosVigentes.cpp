/*
 * Lists the documents a save depends on, each as a type and a key, and has them checked against
 * what was loaded. The list joins the header's applied document, the keys held in the lines of
 * grid 3 and, in a modification, the document itself. Verifica passes it on with the state's
 * mCargados and returns the answer as it comes.
 */
#include "entry/save/CargadosVigentes.h"

#include "entry/document/EstadoCargado.h"
#include "entry/document/FuenteGrabacion.h"
#include "entry/document/ValoresDocumento.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"

namespace grabacion_cargados {
namespace {
QString Resumido(const QString& tc) {
    const QString t = tc.trimmed().toUpper();
    return t == u"RMS" || t == u"OTS" || t == u"PRS" ? t.left(2) : t;
}
}  // namespace

QList<cargados::Referido> Referidos(FuenteGrabacion& f, const ValoresDocumento& v) {
    const EstadoGrabacion& e = f.Estado();
    QList<cargados::Referido> r;
    const QString aplicado = v.AP_SucNroLetra.trimmed();
    if (!aplicado.isEmpty()) {
        // One key goes in under both the label's type and AP_TC, so the same pair can appear
        // twice.
        r.append({Resumido(f.LblTC()), aplicado});
        r.append({Resumido(v.AP_TC), aplicado});
    }
    // The documents of a consolidated load, by their reference lines.
    if (FlexGrid* g = f.Grilla(3))
        for (int i = 1; i < g->Rows(); ++i) {
            const QString marca = g->TextMatrix(i, ColOtro::TipoOrigen).trimmed().toUpper();
            if (marca != u"PRS" && marca != u"OTS" && marca != u"RMS") continue;
            const QString claves = g->TextMatrix(i, ColOtro::Detalle);
            // Keys are 13 characters with one separator between them: a 27-character text gives
            // keys at 0 and 14.
            for (int p = 0; p + 13 <= claves.size(); p += 14) r.append({marca.left(2), claves.mid(p, 13)});
        }
    if (e.documento.mModificacion || e.modo.mModificacionRemitos || e.modo.mModificacionFacturas || e.modo.mModificacionPedidos ||
        e.modo.mModificacionRecepcion)
        r.append({v.TC.trimmed(), v.SucNroLetra.trimmed(), cargados::Papel::Reemplazado});
    return r;
}

QString Verifica(FuenteGrabacion& f, const ValoresDocumento& v) {
    return cargados::Verifica(f.Estado().mCargados, Referidos(f, v));
}

}  // namespace grabacion_cargados
