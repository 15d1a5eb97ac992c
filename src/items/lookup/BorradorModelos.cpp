/*
 * Stores the lookup grid as a named model, reloads it, and turns it into a purchase request.
 * Saving first builds a complete list of statements and only then sends it, so a failure while
 * building leaves the database as it was. Loading goes through the screen's own check row by row
 * and then restores what was stored. A request is numbered by reading the highest key in use,
 * which reserves nothing, so the write is retried with a new number when the header is refused.
 * Grid row 0 holds the captions, hence the loops start at 1.
 */
#include "items/lookup/BorradorModelos.h"

#include <limits>

#include "access/Conexion.h"
#include "access/DB_Dll.h"
#include "access/ManejaError.h"
#include "access/Pasos.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "ledger/numbering/ModNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lines/IndiceLineas.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModSentenciasSQL.h"

namespace borrador {

namespace {

const QString kTablaCabecera = QStringLiteral("V_CPTES_MODELO_CAB");
const QString kTablaLineas = QStringLiteral("V_CPTES_MODELO_DET");
constexpr int kIntentosSolicitud = 6;

// The stored model of a name (trimmed on both sides); 0 when there is none.
int BuscaModelo(const QString& nombre, Recordset& rs) {
    // Leaves the matching header row in `rs`, so AsignarDatos2 can read the name and the notes
    // without a second query.
    if (!gDB().ExisteEnTabla(kTablaCabecera, nombre, QStringLiteral("Nombre"), &rs, 8, QString(), true)) return 0;
    return Utilidades::ValorEntero(rs.Campo(QStringLiteral("IdCpteModelo")));
}

// One row of the statement list: every value already an SQL literal.
void AgregaFila(QStringList& sentencias, const QString& tabla, const QList<CampoSQL>& campos) {
    QList<CampoSQL> lista = campos;
    ArmaSentenciaSQL(lista, sentencias, tabla);
}

}  // namespace

void InicializaGrilla(FlexGrid& grilla, QLineEdit* editor, const QWidget* ventana) {
    ClsCmnCptes().InicializaGrids(nullptr, &grilla, nullptr, nullptr, editor, nullptr, ventana, QStringLiteral("IR"), nullptr);
}

// Works in two phases: the steps find the number and fill `sentencias`, then GActualizarDatoScript
// runs the list. Steps must stay in this order, since each uses the `id` left by the one before.
Guardado ActualizarDatos(const FlexGrid& grilla, const QString& nombre, const QString& detalle, bool& ErrorEnCampo) {
    Guardado r;
    const QString nombreLimpio = nombre.trimmed();
    if (nombreLimpio.isEmpty()) {
        r.mensaje = QStringLiteral("Debe asignarle un nombre para poder grabar");
        dlg::MsgBox(r.mensaje, dlg::vbInformation, QStringLiteral("Aviso al operador"));
        return r;
    }
    // Only this save's own failures decide; a refusal left by a field check is not one.
    ErrorEnCampo = false;
    DB_Dll& db = gDB();
    int id = 0;
    bool nuevo = false;
    QStringList sentencias{QString()};
    const bool completo = EjecutaPasos(
        {
            [&] {
                Recordset rs;
                id = BuscaModelo(nombreLimpio, rs);
                nuevo = id == 0;
                return true;
            },
            [&] {
                // The old header and lines go in the same transaction that writes the new ones.
                sentencias << QStringLiteral("DELETE V_CPTES_MODELO_CAB WHERE IdCpteModelo = ") + QString::number(id)
                           << QStringLiteral("DELETE V_CPTES_MODELO_DET WHERE IdCpteModelo = ") + QString::number(id);
                return true;
            },
            [&] {
                // An existing model keeps its number. For a new name `id` was still 0 when the
                // deletes were built, the value BuscaModelo gives for no model; the real number is
                // set here, before the rows that use it.
                if (!nuevo) return true;
                const double mayor = db.BuscaMaximo(kTablaCabecera, QStringLiteral("IDCPTEMODELO")).toDouble();
                // The check comes before the cast, because adding 1 to the largest int would
                // overflow. With 2147483646 as the highest, 2147483647 is still given; after that
                // the save fails through the same handler as a database error.
                if (mayor >= std::numeric_limits<int>::max())
                    throw ExcepcionBD(ErrorPropio(6, QStringLiteral("Desbordamiento")));
                id = static_cast<int>(mayor) + 1;
                return true;
            },
            [&] {
                const QString numero = QString::number(id);
                const QString vacio = db.SQLValue(QString(QLatin1String("")));
                AgregaFila(sentencias, kTablaCabecera,
                           {{QStringLiteral("IdCpteModelo"), numero},
                            {QStringLiteral("nombre"), db.SQLValue(nombreLimpio)},
                            {QStringLiteral("DETALLE"), db.SQLValue(detalle.trimmed())},
                            {QStringLiteral("TCDefault"), db.SQLValue(QStringLiteral("@@@@"))},
                            {QStringLiteral("DepositoOrigen"), vacio},
                            {QStringLiteral("DepositoDestino"), vacio},
                            {QStringLiteral("IdMotivoStock"), vacio},
                            {QStringLiteral("AnclarAlMenu"), db.SQLValue(QStringLiteral("0"))}});
                // Rows without a code, such as the empty one InicializaGrilla leaves, are passed
                // over. The quantity is not tested here, so a model can keep a line that
                // GeneraSolicitudCompra would leave out.
                for (int f = 1; f < grilla.Rows(); ++f) {
                    const QString codigo = grilla.TextMatrix(f, ColArt::Codigo).trimmed();
                    if (codigo.isEmpty()) continue;
                    AgregaFila(sentencias, kTablaLineas,
                               {{QStringLiteral("IdCpteModelo"), numero},
                                {QStringLiteral("IdArticulo"), db.SQLValue(Utilidades::AjustaLargo(codigo, 25))},
                                {QStringLiteral("Cantidad"),
                                 db.SQLValue(grilla.TextMatrix(f, ColArt::Cantidad).trimmed(), QStringLiteral("@"))},
                                {QStringLiteral("IdUnidad"),
                                 db.SQLValue(Utilidades::AjustaLargo(grilla.TextMatrix(f, ColArt::Unidad).trimmed(), 4))}});
                }
                return true;
            },
        },
        [&](const ExcepcionBD& e) {
            ErrorEnCampo = true;
            const ErrorPrograma error{e.error.Number, e.error.Description, e.error.Source};
            return DecisionDeRespuesta(ManejaError(error, 18, QStringLiteral("ACTUALIZAR DATOS")));
        });
    // A step that failed (even one passed over) leaves a list that is not the grid: nothing is sent.
    if (!completo || ErrorEnCampo) {
        ErrorEnCampo = true;
        return r;
    }

    bool fallo = false;
    long long nativo = 0;
    QString lote, texto;
    GActualizarDatoScript(sentencias, fallo, nativo, false, false, &lote, &texto, true);
    if (fallo) {
        ErrorEnCampo = true;
        r.mensaje = texto;
        return r;
    }
    // Reached only when the script reported no failure. The result gets its number after this
    // point, so a nonzero idModelo means the model was stored.
    ConfirmaTransaccionesAbiertas();
    r.grabado = true;
    r.idModelo = id;
    return r;
}

// The code goes into the row first, then the check runs, then the stored unit and quantity are
// written. Reversing the last two would let the check's own values replace the saved ones.
Cargado AsignarDatos2(FlexGrid& grilla, const QString& nombre, const ValidaFila& valida,
                      const std::function<void()>& vacia) {
    Cargado r;
    DB_Dll& db = gDB();
    Recordset cabecera;
    r.idModelo = BuscaModelo(nombre, cabecera);
    // Leaves before the grid is touched, so an unknown name does not cost the user the current
    // lines.
    if (r.idModelo == 0) return r;
    r.encontrado = true;
    r.nombre = Utilidades::ValorCampoTexto(cabecera.Campo(QStringLiteral("Nombre")));
    r.detalle = Utilidades::ValorCampoTexto(cabecera.Campo(QStringLiteral("Detalle")));
    db.CierraRecordset(cabecera);

    if (vacia) vacia();
    else InicializaGrilla(grilla);
    // In the order saved: the lines carry no sequence of their own.
    QString sql = QStringLiteral("select * from v_cptes_modelo_det where idcptemodelo = ") + QString::number(r.idModelo) +
                  QStringLiteral(" order by ID");
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    for (; rs.State() == Recordset::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        // The first line reuses the empty row left by the emptying, and each later one adds a row:
        // three lines fill rows 1 to 3. A `vacia` given by the caller must therefore leave the
        // caption row and one empty row, as InicializaGrilla does.
        if (r.lineas > 0) grilla.SetRows(grilla.Rows() + 1);
        const int fila = grilla.Rows() - 1;
        // The check works on the current row, so the row is selected before `valida` is called.
        grilla.SetRow(fila);
        grilla.SetTextMatrix(fila, ColArt::Codigo, rs.Texto(QStringLiteral("IdArticulo")).trimmed());
        // A refused row stays in the grid and is only noted; the load goes on with the next line.
        if (valida && !valida(fila)) r.rechazadas << fila;
        // The stored unit and quantity stand over what the check put in.
        grilla.SetTextMatrix(fila, ColArt::Unidad, rs.Texto(QStringLiteral("IdUnidad")).trimmed());
        const QVariant cantidad = rs.Campo(QStringLiteral("Cantidad"));
        QString textoCantidad;
        // A Null quantity becomes empty text rather than a zero, and a stored -3 is shown as 3.
        if (!cantidad.isNull()) {
            const Currency c = Utilidades::ValorMoneda(rs.Texto(QStringLiteral("Cantidad")));
            textoCantidad = vb::CStr(c < Currency() ? -c : c);
        }
        grilla.SetTextMatrix(fila, ColArt::Cantidad, textoCantidad);
        ++r.lineas;
    }
    db.CierraRecordset(rs);
    return r;
}

bool ExisteEnBorrador(const FlexGrid& grilla, const QString& codigo) {
    // Row 0 holds the captions, so only a positive row counts as a match.
    return IndiceLineas::De(grilla).PrimeraFila(codigo) > 0;
}

// Only reads: the number is not held for the caller, and two desks asking at once can get the same
// one.
void AsignaNroComprobanteSC(QString& Sucursal, QString& Numero, QString& Letra) {
    DB_Dll& db = gDB();
    // Asking a numbering chooses a row for the entry window too: its choice is put back.
    const short talonario = gTalonario;
    Sucursal.clear();
    for (const char* tipo : {"FC", "RM", "CC"}) {
        // Fresh for each type, so one answer cannot leak into the next. Only the point of sale is
        // used; the number and letter of that document type are discarded.
        QString suc, numero, letra;
        bool modifica = false;
        QString hasta = QStringLiteral("99999999");
        Obtener_Nro_Comprobante_Contable(QString::fromLatin1(tipo), suc, numero, letra, modifica, QString(), gUnegocio, hasta);
        // A type without numbering rows answers "1", which is no point of sale of a range.
        if (suc.trimmed().size() == 4) {
            Sucursal = suc.trimmed();
            break;
        }
    }
    gTalonario = talonario;
    if (Sucursal.isEmpty()) Sucursal = QStringLiteral("0001");

    // A key is 4 characters of point of sale, 8 digits and a letter, as in "000100000042X". The
    // zero padding makes the highest text also the highest number.
    QString sql = QStringLiteral("select max(NroSolicitud) as NroSolicitud from solicitudcpra where substring(nrosolicitud,1,4) = ") +
                  db.SQLValue(Sucursal);
    Recordset rs;
    db.AbrirRecordset(sql, rs);
    // Stays 1 for a point of sale without requests. MAX over no rows still returns one row holding
    // Null, so testing Eof alone would not be enough. Otherwise "000100000042X" gives "00000042"
    // from position 4, and the next number is 43, written "00000043".
    long long siguiente = 1;
    if (rs.State() == Recordset::adStateOpen && !rs.Eof() && !rs.Campo(QStringLiteral("NroSolicitud")).isNull())
        siguiente = static_cast<long long>(vb::Val(rs.Texto(QStringLiteral("NroSolicitud")).mid(4, 8))) + 1;
    db.CierraRecordset(rs);
    Numero = QStringLiteral("%1").arg(siguiente, 8, 10, QLatin1Char('0'));
    Letra = QStringLiteral("X");
}

// Line values are prepared once, without the key, because the key changes with each attempt.
// Numbering and the server date are read outside the try block, so an exception from them goes to
// the caller instead of using up an attempt.
Solicitud GeneraSolicitudCompra(const FlexGrid& grilla, const QString& comentario) {
    Solicitud r;
    DB_Dll& db = gDB();
    Conexion& cnn = db.gCnn();

    // The lines first: a request with nothing to buy is refused before anything is written.
    QStringList valoresLineas;
    for (int f = 1; f < grilla.Rows(); ++f) {
        if (grilla.TextMatrix(f, ColArt::Codigo).isEmpty()) continue;
        const QString codigo = Utilidades::AjustaLargo(grilla.TextMatrix(f, ColArt::Codigo), 25);
        const QString cantidad = grilla.TextMatrix(f, ColArt::Cantidad);
        // Zero and negative quantities are left out along with blank codes, so the request can
        // have fewer lines than the grid.
        if (codigo.trimmed().isEmpty() || !(Utilidades::ValorMoneda(cantidad) > Currency())) continue;
        // The values follow the column list of the insert below from IDARTICULO on, and the text
        // closes the parenthesis opened there. SECUENCIA is the grid row, so it can have gaps:
        // rows 1 and 4 are written as 1 and 4.
        valoresLineas << db.SQLValue(codigo) + QLatin1Char(',') + db.SQLValue(grilla.TextMatrix(f, ColArt::Descripcion)) +
                             QLatin1Char(',') + db.SQLValue(Utilidades::AjustaLargo(grilla.TextMatrix(f, ColArt::Unidad), 4)) +
                             QLatin1Char(',') + db.SQLValue(cantidad, QStringLiteral("@")) + QStringLiteral(",1,") +
                             db.SQLValue(gUsuarioLogeado) + QLatin1Char(',') + QString::number(f) + QStringLiteral(",'','',0)");
    }
    if (valoresLineas.isEmpty()) {
        r.mensaje = QStringLiteral("No hay articulos con cantidad para generar la Solicitud de Compra!!!");
        dlg::MsgBox(r.mensaje, dlg::vbInformation, QStringLiteral("Aviso al operador"));
        return r;
    }

    const QString fecha = db.SQLValue(ObtieneFechaServidor());
    // Follows the header's column list after NROSOLICITUD; the same server date fills both
    // FECHACARGA and FECHACOMPROMETIDO.
    const QString valoresCabecera = fecha + QLatin1Char(',') + fecha + QLatin1Char(',') + db.SQLValue(gUsuarioLogeado) +
                                    QLatin1Char(',') + db.SQLValue(comentario.trimmed()) + QStringLiteral(",'',") +
                                    db.SQLValue(gUnegocio) + QStringLiteral(",'Desde Ventas')");
    ErrorBD ultimo;
    for (int intento = 1; intento <= kIntentosSolicitud; ++intento) {
        cnn.Errors.clear();
        QString sucursal, numero, letra;
        AsignaNroComprobanteSC(sucursal, numero, letra);
        const QString clave = sucursal + numero + letra;
        // Tells the catch block how far the attempt got. While false, the header itself failed and
        // another number may help; once true, a failing line or commit ends the whole operation.
        bool cabeceraEscrita = false;
        try {
            // Lives inside the try block, so an exception ends the transaction before the catch
            // block runs, and no message box waits on an open one.
            GuardaTransaccion guarda(cnn);
            cnn.Execute(QStringLiteral("INSERT INTO SOLICITUDCPRA (NROSOLICITUD,FECHACARGA,FECHACOMPROMETIDO,USUARIO,COMENTARIO,"
                                       "PROVEEDORSUG,UNEGOCIO, Modo) VALUES (") +
                        db.SQLValue(clave) + QLatin1Char(',') + valoresCabecera);
            cabeceraEscrita = true;
            for (const QString& valores : valoresLineas)
                cnn.Execute(QStringLiteral("INSERT INTO SOLICITUDCPRADET (NROSOLICITUD, IDARTICULO, DESCRIPCION,UNIMED, "
                                           "CANTIDAD, ESTADO,USUARIO,SECUENCIA, CLIENTE, OT, PRECIO) VALUES (") +
                            db.SQLValue(clave) + QLatin1Char(',') + valores);
            guarda.Confirma();
        } catch (const ExcepcionBD& e) {
            // Kept outside the loop so that the last refusal can still be shown when the attempts
            // run out.
            ultimo = e.error;
            cnn.Errors.clear();
            // A number another desk took first: the next attempt asks for a fresh one.
            if (!cabeceraEscrita) continue;
            // A line refused undoes the whole request; a fresh number would not mend it.
            r.mensaje = ultimo.Description;
            dlg::MsgBox(r.mensaje, dlg::vbOKOnly);
            return r;
        }
        r.generada = true;
        r.nroSolicitud = clave;
        r.lineas = int(valoresLineas.size());
        r.mensaje = QStringLiteral("Se ha generado la Solicitud de Compra nro: ") + clave +
                    QStringLiteral("\r\n-Puede realizar el seguimiento de su estado desde la opcion Solicitud de Compra!");
        dlg::MsgBox(r.mensaje, dlg::vbOKOnly);
        return r;
    }
    // Reached only after every attempt failed on the header; `generada` stays false and no request
    // was written.
    r.mensaje = ultimo.Description;
    dlg::MsgBox(r.mensaje, dlg::vbOKOnly);
    return r;
}

}  // namespace borrador
