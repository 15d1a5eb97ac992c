// The report file choice: report table, delivery-note form of the business unit and the
// electronic forms.
#include <QDate>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/VB.h"
#include "printing/output/ArchivoReporte.h"
#include "printing/output/PasosConError.h"
#include "routines/ModRutinasVarias.h"

namespace {

// In copy order: column i fills entry i of the per-copy list, and the first column also gives the
// routine's single result.
const QString kColumnas[4] = {QStringLiteral("Archivo"), QStringLiteral("Archivo2"), QStringLiteral("Archivo3"),
                              QStringLiteral("Archivo4")};

// Ignores letter case but not blanks, so callers trim where it matters.
bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QString Columna(const Recordset& rs, const QString& nombre) { return Utilidades::ValorCampoTexto(rs.Campo(nombre)); }

// Fecha_CPTE holds the tax authority's "yyyymmdd"; other texts are read as regional dates.
QDate LeeFecha(const QString& texto) {
    // "20210301" has eight digits and is read as 1 March 2021, while "01/03/2021" contains slashes
    // and goes through the regional conversion.
    const QString t = texto.trimmed();
    QDate d;
    if (t.size() == 8 && Utilidades::TieneSoloNumeros(t))
        d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    else
        d = vb::CDate(t).date();
    // Eight digits such as "20211345" form no date. Raising the mismatch error lets the caller's
    // error box handle it instead of comparing an invalid date.
    if (!d.isValid()) vb::err::Lanza(vb::err::kTiposNoCoinciden);
    return d;
}

// The same recordset serves several queries in turn, so it is closed before it is opened again.
// The text is copied because sql is const and the call gets a modifiable string.
void AbreRecordset(const QString& sql, Recordset& rs) {
    DB_Dll& db = gDB();
    db.CierraRecordset(rs);
    QString s = sql;
    db.AbrirRecordset(s, rs, nullptr, 0, 1);
}

// The state is tested first, so a recordset that didn't open counts as having no row.
bool HayFila(const Recordset& rs) { return rs.State() == Recordset::adStateOpen && !rs.Eof(); }

}  // namespace

// Chooses in steps where a later one may override an earlier one: the workstation's row, the
// general row, the fallback, the RM form and lastly the electronic form. The result is the form of
// the first copy, and Archivos, when given, receives one per copy.
QString NombreReporte(const QString& TC, const QString& SinPuesto, ArchivosReporte* Archivos,
                      const QString& IdComprobante) {
    DB_Dll& db = gDB();
    // "FC-A" gives "FC". A key without a hyphen, such as "COMANDA", gives an empty base, so the RM
    // step passes it over.
    const QString base = TC.contains(QLatin1Char('-')) ? TC.section(QLatin1Char('-'), 0, 0) : QString();
    QString clave = TC;
    bool electronico = false;
    // True when the workstation's own row filled the per-copy list. It keeps the electronic step
    // from going to the folder settings when the point of sale has no business unit.
    bool elegida = false;
    QString fechaCpte;
    QString resultado;
    Recordset rs;
    Recordset unidad;
    // Captures clave by reference, so files are checked under the key as changed by the second
    // step.
    const auto V = [&](const QString& archivo) { return VerificaArchivoReporte(archivo, clave); };
    const auto Lee = [&](const QString& nombre) {
        AbreRecordset(QStringLiteral("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = ") + db.SQLValue(nombre.trimmed()), rs);
        return HayFila(rs);
    };
    const auto TodasLasEntradas = [&](const QString& archivo) {
        if (Archivos) Archivos->fill(archivo);
    };
    // Passes each column on as it is, even an empty one, unlike the general row below, where an
    // empty column repeats a copy.
    const auto CadaColumna = [&] {
        if (!Archivos) return;
        for (int i = 0; i < 4; ++i) (*Archivos)[i] = V(Columna(rs, kColumnas[i]));
    };
    bool filaPuesto = false;
    bool filaGeneral = false;
    CorrePasos(
        QList<std::function<bool()>>{
            [&] {
                // Read first because the last step needs both answers: whether the document is
                // electronic, and its date.
                AbreRecordset(QStringLiteral("select * from V_MV_CPTE_ELECTRONICOS WHERE TC=") + db.SQLValue(base) +
                                  QStringLiteral(" AND IDCOMPROBANTE=") + db.SQLValue(IdComprobante.trimmed()),
                              rs);
                if (HayFila(rs)) {
                    electronico = true;
                    fechaCpte = Columna(rs, QStringLiteral("Fecha_CPTE"));
                }
                db.CierraRecordset(rs);
                return true;
            },
            [&] {
                // "EEFC-E" becomes "FC-E", so these types share the report rows and electronic
                // form names of the plain ones.
                if (Igual(TC, "EEFC-E") || Igual(TC, "EENC-E") || Igual(TC, "EEND-E")) clave = TC.mid(2);
                return true;
            },
            [&] {
                // The workstation's row is named like "PC1|user1|FC-A". With SinPuesto given, the
                // plain key is looked up at once.
                const QString nombre = SinPuesto.trimmed().isEmpty()
                                           ? identidad::NombreEquipo() + QLatin1Char('|') + identidad::NombreUsuarioSistema() +
                                                 QLatin1Char('|') + clave
                                           : clave;
                filaPuesto = Lee(nombre);
                if (!filaPuesto) return true;
                resultado = V(Columna(rs, kColumnas[0]));
                // Without a per-copy list the row still gives the result, but it doesn't count as
                // chosen for the electronic step.
                if (Archivos) elegida = true;
                CadaColumna();
                return true;
            },
            [&] {
                if (filaPuesto) return true;
                filaGeneral = Lee(clave);
                if (!filaGeneral) return true;
                resultado = V(Columna(rs, kColumnas[0]));
                if (Archivos) {
                    (*Archivos)[0] = V(Columna(rs, kColumnas[0]));
                    // An empty column repeats the copy before it.
                    for (int i = 1; i < 4; ++i) {
                        // Columns "a.rpt", "", "b.rpt", "" give a, a, b, b.
                        const QString archivo = Columna(rs, kColumnas[i]);
                        (*Archivos)[i] = archivo.trimmed().isEmpty() ? (*Archivos)[i - 1] : V(archivo);
                    }
                }
                return true;
            },
            [&] {
                if (filaPuesto || filaGeneral) return true;
                // The comparison ignores case, so the "LiqOPG" of the payment branch matches and
                // can borrow the row of OPG-X or PG-X.
                if (Igual(clave, "LiqOpg")) {
                    AbreRecordset(QStringLiteral("SELECT * FROM TA_REPORTES  with(nolock)  WHERE NOMBRE = 'OPG-X' OR NOMBRE = 'PG-X' "), rs);
                    if (HayFila(rs)) {
                        resultado = V(Columna(rs, kColumnas[0]));
                        CadaColumna();
                        return true;
                    }
                }
                // With no row, the check gets an empty name and has just the key to go by.
                resultado = V(QString());
                if (Archivos)
                    for (QString& a : *Archivos) a = V(QString());
                return true;
            },
            [&] {
                // Applies to RM documents whose id ends in R, in either case. The id isn't
                // trimmed, so a trailing blank would skip this step.
                if (!Igual(base.trimmed(), "RM") || !IdComprobante.endsWith(QLatin1Char('R'), Qt::CaseInsensitive)) return true;
                const QString codigo =
                    db.DatosTabla(QStringLiteral("V_MV_CPTE"), IdComprobante, QStringLiteral("UNEGOCIO"), QStringLiteral("IDCOMPROBANTE"), 8,
                                  QStringLiteral(" TC='RM' AND IDCOMPROBANTE=") + db.SQLValue(IdComprobante), true, false)
                        .toString()
                        .trimmed();
                // A document without a business unit keeps the form chosen so far.
                if (codigo.isEmpty()) return true;
                AbreRecordset(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE CODIGO=") +
                                  db.SQLValue(Utilidades::AjustaLargo(codigo, 4)),
                              unidad);
                const QString ruta = HayFila(unidad) ? Columna(unidad, QStringLiteral("ruta_reporte")).trimmed() : QString();
                db.CierraRecordset(unidad);
                if (!ruta.isEmpty()) {
                    const QString archivo = Utilidades::ConBarraFinal(ruta) + QStringLiteral("RM-R.rpt");
                    if (ExisteArchivoSinComillas(archivo)) TodasLasEntradas(archivo);
                    // A unit with its own folder ends the step here whether or not the file
                    // exists; the general folder isn't tried.
                    return true;
                }
                const QString carpeta = Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA")).trimmed();
                if (carpeta.isEmpty()) return true;
                const QString archivo = Utilidades::ConBarraFinal(carpeta) + QStringLiteral("RM-R.rpt");
                // The form chosen before is replaced only when this file exists.
                if (ExisteArchivoSinComillas(archivo)) {
                    resultado = archivo;
                    TodasLasEntradas(archivo);
                }
                return true;
            },
            [&] {
                if (!electronico) return true;
                QString inicioQR = Cfg(QStringLiteral("FechaInicioeFacQR")).trimmed();
                // Start date used when the setting is blank; like the setting, it is read as a
                // regional date.
                if (inicioQR.isEmpty()) inicioQR = QStringLiteral("01/03/2021");
                // A setting prefixed with the computer name in capitals, such as
                // "PC1_RUTA_FORMULARIOS_EFACTURA", comes before the common one.
                const auto BuscaEnAjustes = [] {
                    const QString propia =
                        Cfg(identidad::NombreEquipo().toUpper().trimmed() + QStringLiteral("_RUTA_FORMULARIOS_EFACTURA")).trimmed();
                    if (!propia.isEmpty()) return propia;
                    return Cfg(QStringLiteral("RUTA_FORMULARIOS_EFACTURA")).trimmed();
                };
                QString carpeta;
                if (!IdComprobante.trimmed().isEmpty()) {
                    // The first four characters of the id are the point of sale: "000100001234A"
                    // looks for "0001".
                    AbreRecordset(QStringLiteral("SELECT * FROM V_TA_UNIDADNEGOCIO WHERE LTRIM(PDV)=") +
                                      db.SQLValue(IdComprobante.left(4).trimmed()),
                                  unidad);
                    if (HayFila(unidad)) {
                        const QString ruta = Columna(unidad, QStringLiteral("ruta_reporte")).trimmed();
                        // The unit's folder counts only when usaefc is on and the path isn't
                        // blank; otherwise the settings decide, even if the workstation has its
                        // own row.
                        if (ValorBooleanoCampo(unidad.Campo(QStringLiteral("usaefc"))) && !ruta.isEmpty())
                            carpeta = ruta;
                        else
                            carpeta = BuscaEnAjustes();
                    } else if (!elegida) {
                        carpeta = BuscaEnAjustes();
                    }
                    db.CierraRecordset(unidad);
                } else {
                    carpeta = BuscaEnAjustes();
                }
                // With no folder, the form from the earlier steps stands.
                if (carpeta.isEmpty()) return true;
                // Key "FC-A" gives "eFC-A.RPT" in that folder.
                QString nombre = Utilidades::ConBarraFinal(carpeta) + QStringLiteral("e") + clave + QStringLiteral(".RPT");
                bool sinQR = true;  // a date that can't be read takes the form without the QR block
                // The comparison is strict: with a start of 1 March 2021, a document of 28
                // February takes the form without QR and one of 1 March takes the QR form. Ignore
                // in the error box keeps sinQR true, and any other answer leaves the routine.
                if (!impresion::Intenta(QStringLiteral("NombreReporte$"),
                                        [&] { sinQR = LeeFecha(fechaCpte) < LeeFecha(inicioQR); }))
                    return false;
                // "eFC-A.RPT" becomes "eFC-A_SINQR.RPT".
                if (sinQR) nombre.replace(QStringLiteral(".RPT"), QStringLiteral("_SINQR.RPT"), Qt::CaseInsensitive);
                resultado = V(nombre);
                // An electronic form replaces every copy, including those from the workstation's
                // own row.
                TodasLasEntradas(resultado);
                return true;
            },
        },
        impresion::Politica(QStringLiteral("NombreReporte$")));
    // Closed here as well because a step that fails may not reach its own close. If the run was
    // abandoned, the form chosen so far is returned.
    db.CierraRecordset(rs);
    db.CierraRecordset(unidad);
    return resultado;
}
