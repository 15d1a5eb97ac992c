/*
 * Passes the lines of an import file, in file order, to a batch over the entry grid, and words the
 * closing message. LineaDeArchivo prepares each line before the batch takes it.
 */
#include "entry/pickers/ImportacionLineas.h"

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModArticulos.h"

namespace {

LineaLote LineaDeArchivo(const LineaImportacion& l, const QString& TipoCpte) {
    LineaLote r{l.codigo.trimmed(), l.descripcion.trimmed(), vb::CStr(l.cantidad)};
    Recordset rs;
    const ArticuloBuscado a = BuscaArticulo(r.codigo, rs, TipoCpte);
    const double decodificada = a.cantidad;
    // A code without an article goes on as the file gave it, trimmed, and the batch decides on it.
    if (a.encontrado && rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        r.codigo = Utilidades::ValorCampo(rs.Campo(QStringLiteral("IdArticulo"))).toString().trimmed();
        // A decoded quantity of zero means none was carried, so the file's own stays.
        r.descripcion = Utilidades::ValorCampo(rs.Campo(QStringLiteral("Descripcion"))).toString().trimmed();
        // The weight of an in-store bar code, or the number before "*", is the line's quantity.
        if (decodificada != 0) r.cantidad = vb::CStr(Currency::DesdeDouble(decodificada));
    }
    gDB().CierraRecordset(rs);
    return r;
}

}  // namespace

ResultadoImportacion ImportaLineas(EntradaDeLineas& entrada, const LecturaImportacion& lectura, const QString& TipoCpte) {
    LoteDeLineas lote(entrada, ModoLote{});
    for (const LineaImportacion& l : lectura.lineas) lote.Alimenta(LineaDeArchivo(l, TipoCpte));
    // The counts are read only once the batch is closed.
    lote.Cierra();
    return {lote.aceptadas, lote.rechazadas};
}

QString MensajeFinImportacion(const LecturaImportacion& lectura) {
    QString texto = QStringLiteral("Proceso Completado!");
    // Lists only the problems in lectura; lines rejected by the batch are merely counted by
    // ImportaLineas.
    if (lectura.problemas.isEmpty()) return texto;
    texto += QStringLiteral("\r\n\r\nLíneas no ingresadas:");
    for (const ProblemaImportacion& p : lectura.problemas) texto += QStringLiteral("\r\n") + p.texto;
    return texto;
}
