// Printing a stored document, first half: ledger-entry branch, company data, formulas, printer
// settings, copies and the report, selection and sort fields of each type.
#include "printing/output/ImprimirComprobante.h"

#include <QFileInfo>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "printing/common/SoporteImpresion.h"
#include "printing/output/ArchivoReporte.h"
#include "printing/output/ImpresoraComprobante.h"
#include "printing/output/PasosConError.h"
#include "printing/output/SolicitudImpresion.h"
#include "routines/ModTablas.h"
#include "sesion/SesionInicio.h"

namespace impresion {

// Compares through IgualTexto and doesn't trim valor here, so callers pass it trimmed. An empty
// list gives false.
bool EnLista(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* e : lista)
        if (::IgualTexto(valor, e)) return true;
    return false;
}

namespace {
// The list lives in a function-local static and is returned by reference, so the setter can
// replace it and the reader sees the change. While it is nullopt, no list is pinned.
std::optional<QList<ImpresoraInstalada>>& ImpresorasFijadas() {
    static std::optional<QList<ImpresoraInstalada>> lista;
    return lista;
}
}  // namespace

// With nothing pinned, the system is asked again on each call. A pinned empty list still counts as
// pinned and gives no printers at all.
QList<ImpresoraInstalada> ImpresorasParaImprimir() {
    return ImpresorasFijadas() ? *ImpresorasFijadas() : ImpresorasInstaladas();
}

}  // namespace impresion

// The pin holds for the whole process until the next call, so a pinned list affects later prints
// too.
void FijaImpresorasParaImprimir(std::optional<QList<ImpresoraInstalada>> lista) {
    impresion::ImpresorasFijadas() = std::move(lista);
}

namespace {

using impresion::EnLista;

// Names the routine in the error box raised for a failing step.
const char* const kRutina = "ImprimirComprobante";

// For OPG, PG and PGFP these names mean that the caller's report is kept as it is and no form is
// looked up for the type.
bool EsRetencion(const QString& reporte) { return EnLista(reporte.trimmed(), {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS"}); }

// An amount of the payment footer: empty when 0, else its plain regional text.
QString ImporteDePie(const Currency& importe) { return importe == Currency() ? QString() : vb::CStr(importe); }

// A setting made up of blanks comes back empty, which the footer legend relies on in its isEmpty
// test.
QString Cfgt(const char* clave) { return Cfg(QString::fromLatin1(clave)).trimmed(); }

// The file without its ".rpt" and with "2.rpt": the second layout of a work order. A cached
// form's variant is taken from the form's own folder, where it lies, and cached in turn.
QString VarianteDos(const QString& archivo, const QString& clave) {
    // The extension is cut by length and its text isn't checked. A name under four characters has
    // nothing to cut, so it raises the invalid-argument error.
    if (archivo.size() < 4) vb::err::Lanza(vb::err::kArgumentoNoValido);
    // "OT-X.rpt" has 8 characters: the first 4 are kept and the result is "OT-X2.rpt".
    const QString variante = archivo.left(archivo.size() - 4) + QStringLiteral("2.rpt");
    const QString origen = CarpetaDeOrigen(archivo);
    // With no folder of origin on record, the variant is taken to lie beside the file and is
    // returned without passing through VerificaArchivoReporte.
    if (origen.isEmpty()) return variante;
    return VerificaArchivoReporte(Utilidades::ConBarraFinal(origen) + QFileInfo(variante).fileName(), clave);
}

}  // namespace

// Fills one print request through a list of steps that CorrePasos runs in order. A step that
// returns true lets the next one run, and false ends the list. The order matters: company data
// comes before the formulas that quote it, and the printer settings come before the type branch
// that reads the default destination.
bool ImprimirComprobante(QString TC, QString IdComprobante, QString IdComplemento, QString Reporte,
                         QStringList& OrdenCampos, QString& Seleccion, QStringList& FormulasAdicionales, short& Destino,
                         bool& SinFiltroComprobante, QString& Fecha, QString& Formulario, bool& EsContable,
                         bool& UnaCopia) {
    DB_Dll& db = gDB();
    const QString rutina = QString::fromLatin1(kRutina);
    impresion::SolicitudImpresion s;
    s.TC = TC;
    s.IdComprobante = IdComprobante;
    s.IdComplemento = IdComplemento;
    s.ReportePedido = Reporte;
    s.ReporteResuelto = Reporte;
    // The request points at the caller's own variables, so what the steps write later to the
    // selection, order, destination and form name is what EnviaSolicitud sees and what the caller
    // gets back.
    s.OrdenCampos = &OrdenCampos;
    s.Seleccion = &Seleccion;
    s.Destino = &Destino;
    s.Formulario = &Formulario;

    const QString tipo = TC.trimmed();
    const QString id = IdComprobante.trimmed();
    // The letter is the 13th character of the id as passed, not of the trimmed one:
    // "000100001234A" gives "A", and with type FC the key is "FC-A". A shorter id gives an empty
    // letter and the key "FC-".
    const QString letra = IdComprobante.mid(12, 1);
    const QString tipoLetra = tipo + QLatin1Char('-') + letra;
    // The conditions on V_MV_CPTE and AUX_MV_CPTE mostly compare the type in this four-character
    // form, while those on C_MV_CPTE and V_MV_STOCK don't.
    const QString tipoCuatro = Utilidades::AjustaLargo(TC, 4);
    const QString puesto = identidad::NombreEquipo() + QLatin1Char('|') + identidad::NombreUsuarioSistema();
    bool esStock = false;
    QString unidad;
    QString cuit;
    QString condIva;

    // A selection that the caller passed in stays as the first condition, and AND is written only
    // when there is something before it. Branches that assign Seleccion directly drop the caller's
    // text instead.
    const auto Agrega = [&](const QString& condicion) {
        if (!Seleccion.trimmed().isEmpty()) Seleccion += QStringLiteral(" AND ");
        Seleccion += condicion;
    };
    // Replaces the first sort field and leaves further ones alone. An empty list has no element 0
    // to assign, so it gets the field appended.
    const auto FijaOrden = [&](const QString& campo) {
        if (OrdenCampos.isEmpty())
            OrdenCampos.append(campo);
        else
            OrdenCampos[0] = campo;
    };
    // Tells whether the type is registered under the given system in V_TA_CPTE.
    const auto DeSistema = [&](const char* sistema) {
        return db.ExisteEnTabla(QStringLiteral("V_TA_CPTE"), TC, QStringLiteral("CODIGO"), nullptr, 8,
                                QStringLiteral("CODIGO=") + db.SQLValue(TC) + QStringLiteral(" AND SISTEMA='") +
                                    QString::fromLatin1(sistema) + QLatin1Char('\''),
                                true);
    };
    // Resolves the form for a key and fills the per-copy list along with the main name. The guard
    // object lives until the lambda returns, so it covers every lookup NombreReporte makes. A
    // nonblank sinPuesto skips the row of this workstation.
    const auto Reporte1 = [&](const QString& clave, const QString& sinPuesto = QString(), const QString& idCpte = QString()) {
        const SinAvisoDeFormularioFaltante unSoloCartel;
        s.ReporteResuelto = NombreReporte(clave, sinPuesto, &s.archivos, idCpte);
    };

    // Set when the ledger entries were printed. That step ends the list with false just as an
    // abandoned run would, and this flag tells the two apart afterwards.
    bool contable = false;
    const bool completo = CorrePasos(
        QList<std::function<bool()>>{
            [&] {
                // The flag is raised but never cleared here, so a caller that passes true gets the
                // ledger entries for any type.
                if (DeSistema("CONTABLE") || IgualTexto(tipo, "NCPE") || IgualTexto(tipo, "RN")) EsContable = true;
                esStock = DeSistema("STOCK");
                return true;
            },
            [&] {
                if (!EsContable) return true;
                contable = true;
                // The form name is compared without regard to case, and the outcome is handed over
                // as the last argument.
                ImprimeAsientosCpte(TC, IdComprobante, Fecha,
                                    Formulario.compare(QLatin1String("Asientos con Centro de Costo"), Qt::CaseInsensitive) == 0);
                // Ends the list: no formulas are built and no request is sent for an accounting
                // document.
                return false;
            },
            [&] {
                // Other types keep unidad empty, and the company data step below is then called
                // with that empty code.
                if (!EnLista(tipo, {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "NDFP", "FP", "NP", "GF", "TK", "TKFC",
                                    "CB", "CBFP", "CBCT", "OPG", "PG", "REC"}))
                    return true;
                Recordset rs;
                QString sql = QStringLiteral("Select UNegocio from v_mv_cpte WHERE TC = ") + db.SQLValue(TC) +
                              QStringLiteral(" AND IDCOMPROBANTE = ") + db.SQLValue(IdComprobante);
                db.AbrirRecordset(sql, rs, nullptr, 0, 1);
                // The state is tested before Eof, so a recordset that didn't open is treated like
                // a document without a row and unidad stays empty.
                if (rs.State() == Recordset::adStateOpen && !rs.Eof())
                    unidad = Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("UNegocio")));
                db.CierraRecordset(rs);
                return true;
            },
            [&] {
                QString pdv, domicilio;
                // Fills the company name, tax number and VAT condition code that the formula steps
                // below put into text, so it has to run before them.
                ObtieneDatosUnidadNegocio(unidad, s.empresa, cuit, s.inicioActividades, s.ingresosBrutos, condIva, pdv, domicilio);
                return true;
            },
            [&] {
                // The address comes from the general settings, not from the business unit. Blanks,
                // brackets and "Tel:" are written even when a setting is blank.
                s.direccion = Cfgt("CALLE") + QLatin1Char(' ') + Cfgt("NUMERO") + QStringLiteral(" (") + Cfgt("CPOSTAL") +
                              QStringLiteral(") ") + Cfgt("Localidad") + QStringLiteral(" - ") + Cfgt("PROVINCIA") +
                              QStringLiteral(" Tel:") + Cfgt("TELEFONO");
                return true;
            },
            [&] {
                if (IgualTexto(tipo, "IR") || esStock) return true;
                // Each entry is a formula name, an equals sign and the value in single quotes. The
                // names must match those in the report, including the spacing inside them.
                s.formulas << QStringLiteral("NombreEmpresa = '") + s.empresa + QLatin1Char('\'')
                           << QStringLiteral("Direccion = '") + s.direccion + QLatin1Char('\'')
                           << QStringLiteral("Localidad= '") + Cfg(QStringLiteral("LOCALIDAD")) + QLatin1Char('\'')
                           << QStringLiteral("CodigoPostal= '") + Cfg(QStringLiteral("CPOSTAL")) + QLatin1Char('\'')
                           << QStringLiteral("Telefono= 'Telefono:") + Cfgt("TELEFONO") + QLatin1Char('\'');
                return true;
            },
            [&] {
                // IR documents do get this short list although they were left out of the full one.
                // Stock types get neither.
                if (esStock) return true;
                s.formulasCortas = {QStringLiteral("Direccion = '") + s.direccion + QLatin1Char('\''),
                                    QStringLiteral(" Localidad= '") + Cfg(QStringLiteral("LOCALIDAD")) + QLatin1Char('\''),
                                    QStringLiteral("CodigoPostal= '") + Cfg(QStringLiteral("CPOSTAL")) + QLatin1Char('\''),
                                    QStringLiteral("Telefono= 'Telefono:") + Cfgt("TELEFONO") + QLatin1Char('\'')};
                return true;
            },
            [&] {
                // These reports and types go without the VAT and tax number formulas. The code
                // from the business unit is turned into its description through TA_CONDIVA.
                if (EnLista(Reporte.trimmed(), {"STK5", "STK7", "RMC", "STK5CLIENTE"}) || EnLista(tipo, {"T3", "IR"}) || esStock)
                    return true;
                const QString textoIva = db.DatosTabla(QStringLiteral("TA_CONDIVA"), condIva, QStringLiteral("DESCRIPCION"),
                                                       QStringLiteral("Codigo"), 8, QString(), true, false)
                                             .toString();
                s.formulas << QStringLiteral("Condicion IVA= 'IVA:") + textoIva + QLatin1Char('\'')
                           << QStringLiteral("CUIT= 'CUIT:") + cuit + QLatin1Char('\'');
                return true;
            },
            [&] {
                // The caller's formulas go after the company ones. For stock types they aren't
                // added.
                if (!esStock) s.formulas << FormulasAdicionales;
                return true;
            },
            [&] {
                QString equipoUsuario;
                // PEC takes the printer row of PE, since it is a way of printing that same
                // document. equipoUsuario starts blank so that the call fills in this workstation.
                ObtieneImpresoraComprobante(IgualTexto(tipo, "PEC") ? QStringLiteral("PE") : TC, letra, s.impresora, s.copias,
                                            s.destinoDefault, equipoUsuario);
                return true;
            },
            [&] {
                // A row in this view marks the document as electronic, and the copies then come
                // from the copias_efactura setting in place of the printer row.
                if (db.ExisteEnTabla(QStringLiteral("V_MV_CPTE_ELECTRONICOS"), TC, QStringLiteral("TC"), nullptr, 8,
                                     QStringLiteral(" TC=") + db.SQLValue(TC) + QStringLiteral(" AND IDCOMPROBANTE=") +
                                         db.SQLValue(IdComprobante),
                                     true)) {
                    const double copias = Utilidades::ValorMoneda(Cfg(QStringLiteral("copias_efactura"))).ToDouble();
                    // Checked before the value is narrowed: 40000 raises the overflow error rather
                    // than wrapping round to a negative number of copies.
                    if (copias < -32768.5 || copias > 32767.5) vb::err::Lanza(vb::err::kDesbordamiento);
                    s.copias = static_cast<short>(vb::CInt(copias));
                    // A setting of 0 still prints one copy, and so does 0.4, which rounds to 0.
                    if (s.copias == 0) s.copias = 1;
                    s.electronico = true;
                }
                // Comes last so that it wins over both the printer row and the electronic setting.
                if (UnaCopia) s.copias = 1;
                return true;
            },
            [&] {
                // Returns true in either case, so the type branches of the next step still run. A
                // stock type that is also listed there adds conditions to these and may replace
                // the form.
                if (!esStock) return true;
                Agrega(QStringLiteral(" {V_MV_STOCK.TC} = '") + TC + QLatin1Char('\''));
                if (!SinFiltroComprobante) Agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + id + QStringLiteral("' "));
                FijaOrden(QString());
                // Resolves the main name alone; the per-copy list isn't passed and keeps what it
                // had.
                s.ReporteResuelto = NombreReporte(QStringLiteral("STK5"));
                return true;
            },
            [&] {
                // Limits the report to one document and to the work table rows of this
                // workstation. IdComplemento goes in without quotes, so it must hold a number.
                const QString condicionId = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id +
                                            QStringLiteral("' AND {V_MV_CPTE.IDCOMPLEMENTO} = ") + IdComplemento +
                                            QStringLiteral(" AND {Aux_MV_CPte.USUARIO} = '") + puesto + QLatin1Char('\'');
                if (EnLista(tipo, {"OT", "PR", "RM", "FC", "FCE", "NC", "NCFP", "ND", "NDFP", "FP", "NP", "GF", "TK", "TKFC",
                                   "REC", "EEFC", "EENC", "EEND"})) {
                    // This is the one branch that passes the document id, which NombreReporte
                    // needs to find electronic forms and the RM form of a business unit.
                    Reporte1(tipoLetra, QString(), IdComprobante);
                    Agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + tipoCuatro + QLatin1Char('\''));
                    if (!SinFiltroComprobante) Agrega(condicionId);
                    // The normal form is resolved first because the variant is derived from its
                    // name. Each copy is changed as well, so that none keeps the first layout.
                    if (IgualTexto(Reporte.trimmed(), "OT2")) {
                        s.ReporteResuelto = VarianteDos(s.ReporteResuelto, tipoLetra);
                        for (QString& a : s.archivos) a = VarianteDos(a, tipoLetra);
                    }
                } else if (IgualTexto(tipo, "OP")) {
                    Reporte1(tipoLetra);
                    Agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + tipoCuatro + QLatin1Char('\''));
                    // Unlike condicionId, this asks for neither the complement nor the
                    // workstation.
                    if (!SinFiltroComprobante) Agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' "));
                    FijaOrden(QStringLiteral("+{V_Mv_CpteInsumos.Id}"));
                } else if (IgualTexto(tipo, "PE")) {
                    // Adds no condition, so the report runs on the selection the caller passed.
                    Reporte1(QStringLiteral("ParteConsumoPE"));
                    FijaOrden(QString());
                } else if (IgualTexto(tipo, "IR")) {
                    Reporte1(QStringLiteral("IR-OC"));
                    Agrega(QStringLiteral(" {V_MV_STOCK.TC} = 'IR'"));
                    if (!SinFiltroComprobante) Agrega(QStringLiteral("{V_MV_STOCK.IDCOMPROBANTE} = '") + id + QStringLiteral("' "));
                    FijaOrden(QString());
                } else if (EnLista(tipo, {"PEC", "PECO", "PEBA", "PEBR"})) {
                    // The type picks the form alone; the four of them read the rows of the same PE
                    // document.
                    Reporte1(IgualTexto(tipo, "PEC")    ? QStringLiteral("COMANDA")
                             : IgualTexto(tipo, "PECO") ? QStringLiteral("COMANDA_COCINA")
                             : IgualTexto(tipo, "PEBA") ? QStringLiteral("COMANDA_BAR")
                                                        : QStringLiteral("COMANDA_BAR2"));
                    // The id is required here even when SinFiltroComprobante is set.
                    Agrega(QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'PE'"));
                    // A PEC whose configured destination is the printer goes there whatever the
                    // caller asked for, and the caller's Destino changes with it.
                    if (IgualTexto(tipo, "PEC") && IgualTexto(s.destinoDefault, "Impresora"))
                        Destino = static_cast<short>(gReporte().DestinoImpresora());
                } else if (IgualTexto(tipo, "T3")) {
                    // The workstation name is passed as a nonblank sinPuesto, which makes the
                    // lookup go to the general row.
                    Reporte1(QStringLiteral("RP_MV_3ros"), gMaquinaUsuario);
                    // Assigned, not appended: the caller's selection is replaced, except with
                    // SinFiltroComprobante, when it is kept whole.
                    if (!SinFiltroComprobante)
                        Seleccion = QStringLiteral("({v_mv_cpte.tc} = 'OT') and (") + QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") +
                                    id + QStringLiteral("' ") + QStringLiteral(")");
                } else if (IgualTexto(tipo, "LQ")) {
                    Reporte1(QStringLiteral("RP_Liq_Com"), gMaquinaUsuario);
                    // Replaces the caller's selection in every case and reads the OT document with
                    // this id.
                    Seleccion = QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {V_MV_CPTE.TC} = 'OT'");
                } else if (EnLista(tipo, {"STK5", "STK7"})) {
                    // ReporteResuelto starts as the report asked for, so STK5CLIENTE keeps its
                    // name unless the stock step has already replaced it. Anything else is looked
                    // up by type and letter.
                    if (!IgualTexto(s.ReporteResuelto.trimmed(), "STK5CLIENTE")) Reporte1(tipoLetra);
                } else if (IgualTexto(tipo, "OPG")) {
                    const bool retencion = EsRetencion(Reporte);
                    if (!retencion) Reporte1(tipoLetra);
                    // Starts the selection afresh. A withholding report is filtered by document
                    // alone, while the payment order also asks for this workstation's rows in the
                    // work table.
                    Seleccion = QStringLiteral("{V_MV_CPTE.TC} = '") + tipoCuatro + QLatin1Char('\'');
                    if (!SinFiltroComprobante)
                        Agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + id + QLatin1Char('\'') +
                               (retencion ? QString()
                                          : QStringLiteral(" and {AUX_MV_CPTE.USUARIO} = '") + gMaquinaUsuario + QLatin1Char('\'')));
                } else if (EnLista(tipo, {"PG", "PGFP"})) {
                    // A payment is read from the work table, limited to this workstation, and a
                    // withholding report from the stored documents. SinFiltroComprobante drops the
                    // id but leaves the type condition in both.
                    if (!EsRetencion(Reporte)) {
                        Reporte1(QStringLiteral("LiqOPG"));
                        Seleccion = QStringLiteral("{AUX_MV_CPTE.TC} = '") + tipoCuatro + QLatin1Char('\'');
                        Agrega(QStringLiteral("{AUX_MV_CPTE.USUARIO} = '") + gMaquinaUsuario + QLatin1Char('\''));
                        if (!SinFiltroComprobante)
                            Agrega(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + id +
                                   QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + IdComplemento);
                    } else {
                        Seleccion = QStringLiteral("{V_MV_CPTE.TC} = '") + tipoCuatro + QLatin1Char('\'');
                        if (!SinFiltroComprobante) Agrega(QStringLiteral(" {V_MV_CPTE.IDCOMPROBANTE} = '") + id + QLatin1Char('\''));
                    }
                } else if (EnLista(tipo, {"CB", "CBCT", "CBFP", "IBR", "IVA", "GAN"})) {
                    // A withholding certificate's rows are written as a payment's, under this
                    // station's key; without a form of its type it could never print or be mailed.
                    Reporte1(tipoLetra);
                    Agrega(QStringLiteral(" {AUX_MV_CPTE.TC} = '") + tipoCuatro + QLatin1Char('\''));
                    // The document is required here even when SinFiltroComprobante is set.
                    Agrega(QStringLiteral(" {AUX_MV_CPTE.IDCOMPROBANTE} = '") + id +
                           QStringLiteral("' AND {AUX_MV_CPTE.IDCOMPLEMENTO} = ") + IdComplemento);
                    Agrega(QStringLiteral(" {AUX_MV_CPTE.USUARIO} = '") + gMaquinaUsuario + QLatin1Char('\''));
                    // Replaces the whole list, where FijaOrden would leave further fields after
                    // the first.
                    OrdenCampos = QStringList{QString()};
                } else if (IgualTexto(tipo, "AutOt")) {
                    Reporte1(QStringLiteral("AutOT"));
                    // Every copy prints on the one resolved form, whatever the other columns of
                    // its row say.
                    s.archivos.fill(s.ReporteResuelto);
                    // The rows are those of type OT; AutOt itself appears in no condition.
                    Agrega(QStringLiteral(" {V_MV_CPTE.TC} = '") + Utilidades::AjustaLargo(QStringLiteral("OT"), 4) + QLatin1Char('\''));
                    if (!SinFiltroComprobante) Agrega(condicionId);
                    FijaOrden(QStringLiteral("+{Aux_Mv_Cpte.ID}"));
                } else if (EnLista(tipo, {"RMC", "OC", "FCC", "NCC", "LNCC", "NCCP", "NDC", "LNDC", "FPC", "LQCO"})) {
                    Reporte1(tipoLetra);
                    // Purchase documents compare the trimmed type, not the four-character one, and
                    // are always filtered by id.
                    Agrega(QStringLiteral("{C_MV_CPTE.IDCOMPROBANTE} = '") + id + QStringLiteral("' AND {C_MV_CPTE.TC} = '") + tipo +
                           QLatin1Char('\''));
                }
                // A type that matches no branch gets here with the report name and selection it
                // had before this step.
                return true;
            },
            [&] {
                // Adds the payment footer for these two types. The call returns an amount and a
                // label for each means of payment.
                if (!EnLista(tipo, {"FC", "FP"})) return true;
                Currency efectivo, tarjeta, otros, cheque;
                QString etEfectivo, etTarjeta, etOtros, etCheque;
                DetalleMediosPagoRecibo(TC, IdComprobante, efectivo, tarjeta, etEfectivo, etTarjeta, etOtros, otros, etCheque,
                                        cheque);
                // Without any label there is nothing to introduce, so the prefix is left out.
                QString prefijo = (etEfectivo + etTarjeta + etOtros + etCheque).trimmed().isEmpty() ? QString()
                                                                                                    : QStringLiteral("Su pago: ");
                QString leyenda = Cfgt("LEYENDACOMPROBANTES");
                if (!leyenda.isEmpty()) {
                    // With amounts, the legend goes in brackets behind an arrow. When they add up
                    // to 0, it stands without arrow or brackets and the prefix is dropped. Without
                    // a legend the prefix stays.
                    if (efectivo + tarjeta + otros + cheque != Currency())
                        leyenda = QStringLiteral("                      -> (") + leyenda + QLatin1Char(')');
                    else
                        prefijo.clear();
                }
                const QChar b(QLatin1Char(' '));
                // With cash of 100 labelled "Efectivo" and no legend, the text begins "Su pago:
                // Efectivo 100". A zero amount prints as nothing, but its separating blanks
                // remain.
                s.formulas << QStringLiteral("PieDePagina = '") + prefijo + etEfectivo + b + ImporteDePie(efectivo) + b + etTarjeta +
                                  b + ImporteDePie(tarjeta) + b + etOtros + b + ImporteDePie(otros) + b + etCheque + b +
                                  ImporteDePie(cheque) + leyenda + QLatin1Char('\'');
                return true;
            },
        },
        impresion::Politica(rutina));
    // Must be tested before completo, which is false after the ledger entries too; in the other
    // order a finished accounting print would be reported as failed.
    if (contable) return true;
    if (!completo) return false;
    // The request still points at the caller's variables, which is valid because it is sent before
    // this routine returns.
    return impresion::EnviaSolicitud(s);
}
