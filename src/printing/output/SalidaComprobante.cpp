// Printing a stored document, second half: formulas to the report component, destination,
// printer check, then the kitchen ticket, every copy with its label, or the one named file;
// the family tickets of an order after each copy.
#include <QFileInfo>
#include <QScopeGuard>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/report/ImpresionReportes.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "printing/common/SoporteImpresion.h"
#include "printing/output/ImprimirComprobante.h"
#include "printing/output/PasosConError.h"
#include "printing/output/SolicitudImpresion.h"
#include "printing/tickets/Comanderas.h"

namespace impresion {

namespace {

// Routine name handed to Intenta with each step, so an error raised anywhere in this class is
// reported under the same name.
const QString kRutina = QStringLiteral("ImprimirComprobante");

// The printer check answered Cancel, or the error box Abort: nothing more is printed.
struct FinSalida {};

// Sends one prepared request to the shared report component. Envia sets formulas and destination,
// checks the printer, then Despacha picks one of three routes: kitchen ticket, every copy, or one
// named form. Steps run through Paso, so a refused step unwinds the whole output as FinSalida,
// while a passed-over one lets the next go on. FinSalida does not derive from std::exception, so a
// handler for that type lets it through; it is thrown from inside steps and must reach
// EnviaSolicitud.
class Salida {
public:
    explicit Salida(SolicitudImpresion& s) : s_(s), rep_(gReporte()) {}

    void Envia() {
        // The request keeps its formulas without the closing empty element; it is added to the
        // list passed on, and s_.formulas stays as it was.
        Paso([&] { rep_.AsignaFormulas(s_.formulas + QStringList{QString()}, 0); });
        // Must come before the printer check, which reads DestinoSalida and returns at once unless
        // it is the printer.
        Paso([&] { Destino(); });
        // For one named form this is the only printer check, since UnFormulario makes none;
        // CadaCopia asks again before each copy.
        if (ImprimeReporte()) Paso([&] { ControlaImpresora(s_.impresora); });
        // Zero copies means one: the loop in CadaCopia runs from 1 to this number and would
        // otherwise print nothing. The change stays in the caller's request.
        if (s_.copias == 0) s_.copias = 1;
        Despacha();
        rep_.OpcionReporte2 = 30;
    }

private:
    // A reference to the caller's request: the corrected copy count, the failure flag and, through
    // its pointer, the resolved destination are all written back.
    SolicitudImpresion& s_;
    ImpresionReportes& rep_;
    // Label of the copy printed last. CadaCopia sets it before the report call and
    // TicketsDeFamilia reads it afterwards, so an area's ticket bears the label of the copy it
    // follows.
    QString etiqueta_;

    // Runs one step under Intenta and turns a false answer into FinSalida. A true answer does not
    // prove that the step finished, which is why Llama keeps its own flag.
    void Paso(const std::function<void()>& paso) {
        if (!Intenta(kRutina, paso)) throw FinSalida{};
    }

    // Both conditions count: inside the program named by kProgramaImpresionDiferida the same
    // destination text is not treated as fiscal, so the report is printed there.
    bool Fiscal() const {
        return IgualTexto(s_.destinoDefault, "Controlador Fiscal:") &&
               identidad::NombreArchivoPrograma().compare(QLatin1String(kProgramaImpresionDiferida), Qt::CaseInsensitive) != 0;
    }
    // A substring is enough, so a destination such as "Comandera 2" qualifies, and the full text
    // is passed on to ImprimeEnComandera.
    bool Comandera() const { return s_.destinoDefault.contains(QLatin1String("Comandera"), Qt::CaseInsensitive); }
    // Selective, fiscal and kitchen destinations print no report, so no printer is asked for.
    bool ImprimeReporte() const { return !IgualTexto(s_.destinoDefault, "Selectivo") && !Fiscal() && !Comandera(); }
    bool EsT3oLQ() const { return EnLista(s_.TC.trimmed(), {"T3", "LQ"}); }
    // Asks the component, not the request, because an answer of No in ControlaImpresora moves the
    // output to the window halfway through.
    bool APantalla() const { return rep_.DestinoSalida == rep_.DestinoVentana(); }

    void Destino() {
        short& destino = *s_.Destino;
        // -1 means the caller chose no destination and the configured one decides. Any other value
        // is used unchanged.
        if (destino == -1) {
            const QString& d = s_.destinoDefault;
            if (IgualTexto(d, "Pantalla") || IgualTexto(d, "Ninguno"))
                destino = static_cast<short>(rep_.DestinoVentana());
            else if (IgualTexto(d, "Impresora"))
                destino = static_cast<short>(rep_.DestinoImpresora());
            else if (IgualTexto(d, "E-M@ail"))
                destino = static_cast<short>(rep_.DestinoCorreo());
            // None configured: the report window (a printer with no name could only be refused).
            if (destino == -1) destino = static_cast<short>(rep_.DestinoVentana());
        }
        // `destino` refers to the caller's variable, so the caller also sees the destination that
        // replaced -1.
        rep_.DestinoSalida = destino;
    }

    // A printer text is "name|port"; without "|" it is the name alone.
    void ControlaImpresora(const QString& texto) {
        // Window and mail output need no printer. This also ends later checks once the user has
        // answered No, so the question is not repeated for each copy.
        if (rep_.DestinoSalida != rep_.DestinoImpresora()) return;
        QString nombre = texto.section(QLatin1Char('|'), 0, 0).trimmed();
        // Everything after the first "|" is the port: "Caja|LPT1" gives "Caja" and "LPT1", and
        // "Caja|A|B" gives the port "A|B".
        QString puerto = texto.contains(QLatin1Char('|')) ? texto.section(QLatin1Char('|'), 1).trimmed() : QString();
        for (;;) {
            QString encontrada;
            // Fresh variables on each round, so a failed search leaves the configured name and
            // port as they were for the message and the next try.
            QString puertoEncontrado = puerto;
            // The printer list is asked for again on every round, so Retry does not reuse the list
            // of the round before.
            if (ImpresoraDisponible(nombre, encontrada, puertoEncontrado, ImpresorasParaImprimir())) {
                nombre = encontrada;
                puerto = puertoEncontrado;
                break;
            }
            const int r = dlg::MsgBox(
                QStringLiteral("La impresora configurada para este comprobante no esta disponible:") + QLatin1Char('\n') + nombre +
                    QStringLiteral("\n\n") +
                    QStringLiteral("Debe reconfigurarse desde Utilidades > Configuracion de impresion de comprobantes (lo debe hacer un administrador).") +
                    QStringLiteral("\n\n") + QStringLiteral("Si = Reintentar") + QLatin1Char('\n') +
                    QStringLiteral("No = Ver el comprobante en pantalla") + QLatin1Char('\n') + QStringLiteral("Cancelar = No imprimir"),
                dlg::vbYesNoCancel | dlg::vbExclamation, QStringLiteral("No se pudo imprimir el comprobante"));
            if (r == dlg::vbYes) continue;
            if (r == dlg::vbNo) {
                // Changes the component only, not the caller's destination. From here APantalla is
                // true, so CadaCopia starts skipping repeated forms.
                rep_.DestinoSalida = rep_.DestinoVentana();
                break;
            }
            // Cancel ends the whole output, not just this copy; EnviaSolicitud turns it into a
            // failed request.
            throw FinSalida{};
        }
        // Also reached after No, with the name and port as configured. The same name goes into
        // both printer and controller.
        rep_.ImpresoraDeSalida = nombre;
        rep_.ControladorDeSalida = nombre;
        rep_.PuertoDeSalida = puerto;
    }

    // The single place where a report is printed. f1 to f5 are "Name='value'" formulas and s1 to
    // s3 are names whose position matters, so callers pass {} to skip one. Without `seleccion` the
    // document's own selection applies.
    void Llama(const QString& archivo, const QString& f1 = {}, const QString& f2 = {}, const QString& f3 = {},
               const QString& f4 = {}, const QString& f5 = {}, const QString& s1 = {}, const QString& s2 = {},
               const QString& s3 = {}, const QString* seleccion = nullptr) {
        // Set only after the report call returns: an error leaves it false even when the user
        // chooses to go on.
        bool hecho = false;
        Paso([&] {
            rep_.ImprimeReporte(archivo, *s_.OrdenCampos, seleccion ? *seleccion : *s_.Seleccion, CadenaSinClave(gCadenaODBC), f1,
                                f2, f3, f4, f5, s1, s2, s3);
            hecho = true;
        });
        // A report passed over with Ignore was not printed.
        if (!hecho) s_.fallo = true;
    }

    // The electronic formulas carry the gross-income text in "Localidad", the start of
    // activities in "Direccion", the address in "Encabezado" and the copy label in "CodigoPostal".
    void LlamaElectronica(const QString& archivo, const QString& codigoPostal) {
        Llama(archivo, QStringLiteral("NombreEmpresa='") + s_.empresa + QLatin1Char('\''),
              QStringLiteral("Localidad='") + QStringLiteral("Ingresos Brutos: ") + s_.ingresosBrutos + QLatin1Char('\''),
              QStringLiteral("Direccion='") + QStringLiteral("Inicio de Actividades: ") + s_.inicioActividades + QLatin1Char('\''),
              QStringLiteral("Encabezado='") + s_.direccion + QLatin1Char('\''), codigoPostal);
    }

    void LlamaCorta(const QString& archivo) {
        // value(i) gives an empty text past the end of the list, so fewer than four short formulas
        // leave the last ones empty instead of failing.
        Llama(archivo, QStringLiteral("Empresa='") + Cfg(QStringLiteral("Nombre")) + QLatin1Char('\''), s_.formulasCortas.value(0),
              s_.formulasCortas.value(1), s_.formulasCortas.value(2), s_.formulasCortas.value(3));
    }

    // `deLaClave`: a copy's file as the report key's choice left it, which for a key without a form
    // is its default form: the message then names every form looked for in its place.
    bool FaltaFormulario(const QString& archivo, bool deLaClave) {
        if (QFileInfo(archivo).isFile()) return false;
        const QStringList buscados = deLaClave ? FormulariosBuscados(archivo) : QStringList{archivo};
        dlg::MsgBox(QStringLiteral("No se encuentra el Formulario ") + buscados.join(QStringLiteral("\nni ")), dlg::vbInformation,
                    QStringLiteral("Atencion"));
        // The request counts as failed, but nothing is thrown: CadaCopia goes on to the next copy.
        s_.fallo = true;
        return true;
    }

    void Despacha() {
        // These two destinations print nothing here and leave the failure flag alone, so the
        // request can still succeed.
        if (IgualTexto(s_.destinoDefault, "Selectivo") || Fiscal()) return;
        if (Comandera()) {
            Paso([&] { Comanda(); });
            return;
        }
        const QString formulario = s_.Formulario->trimmed();
        if (formulario.isEmpty() || IgualTexto(formulario, "Todos"))
            CadaCopia();
        else
            UnFormulario();
    }

    void Comanda() {
        const QString tc = s_.TC.trimmed();
        // Every type that starts with "PE" goes out as "PE", and the two flags keep the
        // difference: "PECO" gives true, false; "PEBR" gives false, true; plain "PE" gives false,
        // false.
        if (tc.left(2).compare(QLatin1String("PE"), Qt::CaseInsensitive) == 0)
            ImprimeEnComandera(QStringLiteral("PE"), s_.IdComprobante, s_.destinoDefault, IgualTexto(tc, "PECO"),
                               EnLista(tc, {"PEBA", "PEBR"}));
        else
            ImprimeEnComandera(s_.TC, s_.IdComprobante, s_.destinoDefault, false, false);
    }

    // From the third copy on the label stays "TRIPLICADO".
    static QString Etiqueta(int copia) {
        return copia == 1 ? QStringLiteral("ORIGINAL") : copia == 2 ? QStringLiteral("DUPLICADO") : QStringLiteral("TRIPLICADO");
    }

    void CadaCopia() {
        const QString tc = s_.TC.trimmed();
        // Form of the copy just before, compared only for screen output. Forms A, A, B open two
        // windows, while A, B, A open three.
        QString anterior;
        for (int copia = 1; copia <= s_.copias; ++copia) {
            // Repeated for each copy because TicketsDeFamilia leaves the component set to an
            // area's printer; without it the second copy of an order would come out there.
            Paso([&] { ControlaImpresora(s_.impresora); });
            // Four forms at most: copies 1 to 4 take indexes 0 to 3, and copy 6 again takes index
            // 3.
            const QString archivo = s_.archivos[std::min(copia, 4) - 1];
            if (!EsT3oLQ()) {
                if (FaltaFormulario(archivo, true)) {
                } else if (APantalla() && !anterior.isEmpty() && archivo == anterior) {
                    // The screen shows each distinct report file once.
                } else if (EnLista(tc, {"RMC", "OC", "FCC", "NCCP", "NCC", "LNCC", "NDC", "LNDC", "FPC"})) {
                    Llama(archivo, {}, {}, {}, {}, {}, QStringLiteral("RP_CPTESER"), {}, QStringLiteral("RP_CpteObs"));
                } else if (EnLista(s_.ReportePedido.trimmed(), {"RETIGAN", "RETIBR", "RETIVA", "RETSUSS", "STK5CLIENTE"})) {
                    // Prints the resolved report, not the copy's form, although the form looked
                    // for above is the copy's.
                    Llama(s_.ReporteResuelto);
                } else if (EnLista(tc, {"OPG", "PG"})) {
                    const bool sub = IgualTexto(Cfg(QStringLiteral("ImpresionPagosConSubReporte")).trimmed(), "SI");
                    Llama(archivo, {}, {}, {}, {}, {}, sub ? QStringLiteral("OPGSR") : QString());
                } else if (!IgualTexto(tc, "OP")) {
                    // Stored before printing, since the family tickets below read it.
                    etiqueta_ = Etiqueta(copia);
                    if (s_.electronico) {
                        LlamaElectronica(archivo, QStringLiteral("CodigoPostal='") + etiqueta_ + QStringLiteral("' "));
                    } else {
                        Llama(archivo, {}, {}, {}, QStringLiteral("Encabezado = '") + etiqueta_ + QLatin1Char('\''));
                        // Only an "NP" that is not electronic has family tickets, and they follow
                        // each copy, so two copies print them twice.
                        if (IgualTexto(tc, "NP")) TicketsDeFamilia(archivo);
                    }
                } else {
                    Llama(archivo, {}, {}, {}, {}, {}, QStringLiteral("opSub"));
                }
            } else if (!FaltaFormulario(archivo, true)) {
                LlamaCorta(archivo);
            }
            // Updated even when the copy was skipped or its form was missing.
            anterior = archivo;
        }
    }

    // Prints one form chosen by its path. There is no copy number here, so no ORIGINAL or
    // DUPLICADO label is sent, and no family tickets follow.
    void UnFormulario() {
        const QString& formulario = *s_.Formulario;
        if (FaltaFormulario(formulario, false)) return;
        if (EsT3oLQ()) {
            LlamaCorta(formulario);
        } else if (EnLista(s_.TC.trimmed(), {"RMC", "OC", "FCC", "NCC", "LNCC", "LNDC", "NDC", "FPC"})) {
            Llama(formulario, {}, {}, {}, {}, {}, QStringLiteral("RP_CPTESER"), {}, QStringLiteral("RP_CpteObs"));
        } else if (EnLista(s_.ReporteResuelto.trimmed(), {"RETIGAN", "RETIBR", "RETIVA", "STK5CLIENTE"})) {
            Llama(s_.ReporteResuelto);
        } else if (s_.electronico) {
            LlamaElectronica(formulario, QStringLiteral("CodigoPostal='") + QStringLiteral("'"));
        } else {
            Llama(formulario);
        }
    }

    // " idrubro='  12' or  idrubro='  15'": each non-blank entry fitted to four.
    static QString Condicion(const QString& lista, const char* columna) {
        DB_Dll& db = gDB();
        QStringList partes;
        for (const QString& e : lista.split(QLatin1Char(',')))
            if (!e.trimmed().isEmpty())
                partes << QLatin1Char(' ') + QString::fromLatin1(columna) + QLatin1Char('=') +
                              db.SQLValue(Utilidades::AjustaLargo(e.trimmed(), 4));
        // Returned without outer parentheses: the caller must add them before joining it with
        // "and". A list with only blank entries gives an empty text.
        return partes.join(QStringLiteral(" or "));
    }

    // After each copy of an order, the lines of the families each "NPS_IMPRESION_" setting names
    // print on that setting's printer.
    void TicketsDeFamilia(const QString& archivo) {
        // The areas' tickets are not the document: a failed one leaves the document printed.
        const bool fallo = s_.fallo;
        // Runs on an exception too, but before EnviaSolicitud catches it. Cancel at an area's
        // printer therefore still fails the request, while a missed ticket does not.
        const auto restaura = qScopeGuard([&] { s_.fallo = fallo; });
        DB_Dll& db = gDB();
        // All settings are read and the recordset closed before the first ticket is printed.
        QList<QPair<QString, QString>> filas;  // VALOR, VALORAUX
        Paso([&] {
            Recordset rs;
            QString sql = QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE 'NPS_IMPRESION_%'");
            db.AbrirRecordset(sql, rs, nullptr, 0, 1);
            // The state is tested first, so Eof is not asked of a recordset that is not open.
            for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
                filas.append({Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("VALOR"))),
                              Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("ValorAux")))});
            db.CierraRecordset(rs);
        });
        for (const auto& fila : filas) {
            const QString valor = fila.first;
            const QString a = fila.second.trimmed();
            // VALORAUX reads "families|units", each a comma list. "12,15|3" gives " ( idrubro='
            // 12' or  idrubro='  15')  and ( unegocio='   3') ".
            if (a.isEmpty() || !a.contains(QLatin1Char('|'))) continue;
            QString familias = Condicion(a.section(QLatin1Char('|'), 0, 0), "idrubro");
            const QString unidades = Condicion(a.section(QLatin1Char('|'), 1), "unegocio");
            // The parentheses keep the "or" list together; without them the "and" that follows
            // would bind to the last family only.
            if (!familias.trimmed().isEmpty()) familias = QStringLiteral(" (") + familias + QStringLiteral(") ");
            QString condicion;
            if (!familias.trimmed().isEmpty() && !unidades.trimmed().isEmpty())
                condicion = familias + QStringLiteral(" and (") + unidades + QStringLiteral(") ");
            else if (!unidades.trimmed().isEmpty())
                condicion = QStringLiteral(" (") + unidades + QStringLiteral(") ");
            else
                condicion = familias;
            // A lone "|" names neither families nor units, and the query below would end in a bare
            // "and".
            if (condicion.trimmed().isEmpty()) continue;
            QStringList articulos;
            Paso([&] {
                Recordset rs;
                QString sql =
                    QStringLiteral("SELECT a.TC,a.IDCOMPROBANTE,a.unegocio,b.IDARTICULO,b.descripcion, c.idrubro ") +
                    QStringLiteral(" from V_MV_Cpte a LEFT JOIN V_MV_CpteInsumos b on a.TC=b.TC and a.IDCOMPROBANTE = b.IDCOMPROBANTE and a.IDCOMPLEMENTO = b.IDCOMPLEMENTO ") +
                    QStringLiteral(" LEFT JOIN V_MA_ARTICULOS c ON b.IDARTICULO=c.IDARTICULO WHERE a.TC=") + db.SQLValue(s_.TC) +
                    QStringLiteral(" and a.IDCOMPROBANTE=") + db.SQLValue(s_.IdComprobante) + QStringLiteral(" ") +
                    QStringLiteral(" and ") + condicion;
                db.AbrirRecordset(sql, rs, nullptr, 0, 1);
                for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext())
                    articulos << QStringLiteral(" {AUX_MV_CPTE.IDARTICULO}='") +
                                     Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("IDARTICULO"))).trimmed() +
                                     QStringLiteral("' ");
                db.CierraRecordset(rs);
            });
            // No line of this document belongs to the area, so its printer is not even checked.
            if (articulos.isEmpty()) continue;
            // A VALOR without "|" is the printer's name alone.
            Paso([&] { ControlaImpresora(valor.trimmed()); });
            const QString& documento = *s_.Seleccion;
            const QString soloArticulos = QStringLiteral("(") + articulos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            // The document's selection gets its own parentheses because AND binds tighter than OR:
            // with "A OR B", the articles would otherwise restrict B alone.
            const QString seleccion = documento.trimmed().isEmpty()
                                          ? soloArticulos
                                          : QStringLiteral("(") + documento + QStringLiteral(") AND ") + soloArticulos;
            Llama(archivo, {}, {}, {}, QStringLiteral("Encabezado = '") + etiqueta_ + QLatin1Char('\''), {}, {}, {}, {}, &seleccion);
        }
    }
};

}  // namespace

// Runs the whole output and reports through the flag as well as the result. FinSalida stops here
// and never reaches the caller.
bool EnviaSolicitud(SolicitudImpresion& s) {
    try {
        Salida(s).Envia();
    } catch (const FinSalida&) {
        s.fallo = true;
    }
    return !s.fallo;
}

}  // namespace impresion
