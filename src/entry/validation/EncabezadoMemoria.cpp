/*
 * Keeps a document header in memory: a list of boxes found by field name, an article grid and the
 * validation state. The entry type text drives the rest, since the document code, the electronic
 * flag and the 9999 flag are each worked out from it on demand. Numbering gathers those answers
 * and the public settings into one request and passes this object along as the header to number.
 */
#include "entry/validation/EncabezadoMemoria.h"

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "entry/checks/Numeracion.h"
#include "lines/Columnas.h"

EncabezadoMemoria::EncabezadoMemoria() {
    // The header boxes and the tables of their codes.
    const QList<std::pair<const char*, const char*>> cajas = {
        {"CUENTA", "VT_CLIENTES"},      {"SucursalCuenta", "MA_CUENTASSUC"}, {"Fecha", "fecha"},
        {"SUCURSAL", ""},               {"NUMERO", ""},                      {"LETRA", ""},
        {"Nombre", ""},                 {"DOMICILIO", ""},                   {"LOCALIDAD", ""},
        {"CODIGOPOSTAL", ""},           {"IDPROVINCIA", "TA_ESTADOS"},       {"TELEFONO", ""},
        {"DOCUMENTOTIPO", "TA_TIPODOCUMENTO"}, {"DOCUMENTONUMERO", ""},      {"CONDICIONIVA", "TA_CONDIVA"},
        {"IDCOND_CPRA_VTA", "V_TA_Cpra_Vta"}, {"IdMotivoVta", "V_TA_MotivoVta"}, {"IDLISTA", "V_MA_PRECIOSCAB"},
        {"CLASEPR", "CLASEPR"},         {"IdVendedor", "V_TA_VENDEDORES"},   {"IDDEPOSITO", "V_TA_DEPOSITO"},
        {"CodigoImputacion", "IMPUTACION"}, {"AP_SUCURSAL", "AP_COMPROBANTES"}, {"AP_NUMERO", "AP_COMPROBANTES"},
        {"AP_LETRA", "AP_COMPROBANTES"}, {"PorcRecargo", ""},                {"CONCEPTO", ""},
        {"RETIBR_IdRetencion", ""},     {"NroComprobanteAsociado", ""},
    };
    for (const auto& [campo, tabla] : cajas)
        cajas_ << std::make_shared<CampoMemoria>(QStringLiteral("txtfields"), QString::fromLatin1(campo),
                                                 QString::fromLatin1(tabla));
    grilla.SetCols(ColArt::Cantidad_Columnas);
    grilla.SetRows(2);
    estado.CondicionIvaEmpresa = QStringLiteral("1");
}

// Case is ignored, so "IDMOTIVOVTA" finds "IdMotivoVta". The list keeps ownership: use the pointer
// only while the box remains in it, and expect null for an unknown field.
CampoEntrada* EncabezadoMemoria::Caja(const QString& campo) {
    for (const auto& c : cajas_)
        if (c->DataField().compare(campo, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

void EncabezadoMemoria::QuitaCaja(const QString& campo) {
    for (int i = 0; i < cajas_.size(); ++i)
        if (cajas_[i]->DataField().compare(campo, Qt::CaseInsensitive) == 0) {
            // Pointers handed out earlier by Caja for this box must not be used after this. The
            // loop ends here because the removal shifts the positions that follow.
            cajas_.removeAt(i);
            return;
        }
}

// Reduces the variants of an entry type to the document code: " rm-t " gives "RM". An unlisted
// type comes back trimmed but with its case kept, so "px" stays "px".
QString CodigoTipoDeEntrada(const QString& entrada) {
    const QString codigo = entrada.trimmed().toUpper();
    if (codigo == u"EFC" || codigo == u"FC-C" || codigo == u"FC-R" || codigo == u"FC-A") return QStringLiteral("FC");
    if (codigo == u"ENC") return QStringLiteral("NC");
    if (codigo == u"END") return QStringLiteral("ND");
    if (codigo == u"RM-F" || codigo == u"RM-C" || codigo == u"RM-T" || codigo == u"RM-O") return QStringLiteral("RM");
    if (codigo == u"FP-C") return QStringLiteral("FP");
    return entrada.trimmed();
}

QString EncabezadoMemoria::FNTC() { return CodigoTipoDeEntrada(entradaTipo); }

bool EncabezadoMemoria::CpteElectronico() {
    // Reads the entry type rather than FNTC, which would lose the difference: "EFC" and "FC" both
    // give "FC", yet only the first is electronic.
    const QString codigo = entradaTipo.trimmed().toUpper();
    return codigo == u"EFC" || codigo == u"ENC" || codigo == u"END";
}

bool EncabezadoMemoria::PuntoVenta9999() {
    // Likewise tested on the full type: "RM-C" is true and "RM-F" false, though both reduce to
    // "RM".
    const QString codigo = entradaTipo.trimmed().toUpper();
    return codigo == u"RM-C" || codigo == u"FP-C";
}

void EncabezadoMemoria::AsignarNumeroComprobante(bool Reasignar) {
    // Recorded before the numbering runs, so the list also holds a call whose numbering then
    // fails.
    asignaciones << Reasignar;
    // The request is filled afresh on each call, so it reflects the type and settings of that
    // moment. estado.Numeracion is passed apart from it, and the leading :: below reaches the free
    // function instead of calling this method again.
    PedidoNumeracion p;
    p.TC = FNTC();
    p.Modificacion = estado.AlgunaModificacion();
    p.CondIvaEmpresa = estado.CondicionIvaEmpresa;
    p.RemitoTR = remitoTR;
    p.Sucursal9999 = PuntoVenta9999();
    p.RemitoTransferencia = remitoTransferencia;
    p.PuntoVentaElectronico = puntoVentaElectronico;
    p.CpteElectronico = CpteElectronico();
    p.PuntoVentaEFC = puntoVentaEFC;
    p.PuntoVentaElegido = puntoVentaElegido;
    p.Revalidando = estado.Revalidando;
    p.Unegocio = unegocio;
    ::AsignarNumeroComprobante(*this, gDB(), p, estado.Numeracion, Reasignar);
}

bool EncabezadoMemoria::SeleccionaTipo(const QString& texto) {
    // The type is the last four characters: "Remito RM-T" gives "RM-T". A two-letter code needs
    // two blanks before it, otherwise a letter of the description comes along. Any text is
    // accepted.
    entradaTipo = texto.right(4).trimmed();
    estado.Cliente.TextoTipo = texto;
    return true;
}
