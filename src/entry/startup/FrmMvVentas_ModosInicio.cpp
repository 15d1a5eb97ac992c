// The start-up actions the mode word asks for once the window is loaded: an order or an
// equipment reception opened for modification, a delivery note from an order of a delivery
// trip, the electronic point of sale, an automatic recurring document; and the point-of-sale
// set-up against a central server.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ModValores.h"
#include "access/Recordset.h"
#include "access/Conexion.h"
#include "access/ErrorBD.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "entry/document/EstadoCargado.h"
#include "entry/driver/ComandoGrabar.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/ModosVentana.h"
#include "entry/validation/ValidacionVentana.h"
#include "platform/controles/Controles.h"
#include "ledger/numbering/ModNumeracion.h"
#include "pricing/clsTotales.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/ErrorVB.h"
#include "platform/vb/Fin.h"
#include "platform/vb/VB.h"
#include "sesion/EnlaceTPV.h"
#include "sesion/Inicio.h"
#include "ui/formstate/ModParametrosForm.h"

namespace {
// Looks for the key anywhere in the word, since most of these words carry data behind the key and
// an equality test would fail.
bool Contiene(const QString& palabra, const char* clave) {
    return palabra.contains(QString::fromLatin1(clave), Qt::CaseInsensitive);
}
// The text after the first "|" of the word.
QString TrasLaBarra(const QString& palabra) {
    // "ModificacionPedidos|000100000123A" gives "000100000123A". Without a bar the result is null
    // and not the whole word, so the mid() calls on it give empty parts.
    const int i = palabra.indexOf(QLatin1Char('|'));
    return i < 0 ? QString() : palabra.mid(i + 1);
}
}  // namespace

// Each handler tests the word itself and returns when its key is not there. Two of them reset a
// flag before that test, so they have work to do for any word. The automatic document comes after
// the electronic point of sale because it searches the type list that one may have replaced.
void ModosVentana::ProcesaParametroAdicional() {
    // Always the five handlers, in this order; an error in one ends the rest.
    ModificacionPedidosInicio();
    RemitoDesdePedidoInicio();
    PuntoVentaElectronicoInicio();
    ComprobanteAutomaticoInicio();
    ModificacionRecepcionInicio();
}

// Unlike ModosUnTipo, it lets the combo's signals through and leaves the combo enabled.
void ModosVentana::UnSoloTipo(const QString& caption, const QString& codigo) {
    w_.Controles().CmbTC->clear();
    AgregaTipo(caption, codigo);
    w_.Controles().CmbTC->setCurrentIndex(0);
}

// The order can be named in two ways: packed into the word behind a bar, or as three parameters of
// the command line. Both fill branch and number first and validate the letter last, when all three
// boxes hold their parts.
void ModosVentana::ModificacionPedidosInicio() {
    const QString& palabra = gParametroAdicional;
    // The bare key is also found inside the barred form, so the bar is looked for separately to
    // tell the two apart.
    const bool conBarra = Contiene(palabra, "ModificacionPedidos|");
    if (!conBarra && !Contiene(palabra, "ModificacionPedidos")) return;
    w_.modo.mModificacionPedidos = true;
    w_.modo.mSoloNotasPedido = true;
    UnSoloTipo(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
    if (conBarra) {
        const QString t = TrasLaBarra(palabra);
        // The packed key has no separators and is cut 4, 8 and 1: "000100000123A" gives branch
        // 0001, number 00000123 and letter A.
        w_.Cabecera().FijaCaja(QStringLiteral("SUCURSAL"), t.mid(0, 4));
        w_.Cabecera().FijaCaja(QStringLiteral("NUMERO"), t.mid(4, 8));
        w_.Cabecera().FijaCaja(QStringLiteral("LETRA"), t.mid(12, 1));
        w_.Validacion().CampoValida(w_.Cabecera().Caja(QStringLiteral("LETRA")));
        // The barred form ends here: the authorisation mark and the closing of the window belong
        // to the command line form alone.
        return;
    }
    w_.Cabecera().FijaCaja(QStringLiteral("SUCURSAL"), ExtraeParametro(w_.parametros.gLineaDeComando, QStringLiteral("@Sucursal"), QStringLiteral("|")));
    w_.Cabecera().FijaCaja(QStringLiteral("NUMERO"), ExtraeParametro(w_.parametros.gLineaDeComando, QStringLiteral("@Numero"), QStringLiteral("|")));
    w_.Cabecera().FijaCaja(QStringLiteral("LETRA"), ExtraeParametro(w_.parametros.gLineaDeComando, QStringLiteral("@Letra"), QStringLiteral("|")));
    w_.Validacion().CampoValida(w_.Cabecera().Caja(QStringLiteral("LETRA")));
    if (w_.parametros.gAutorizacionNP) {
        DB_Dll& db = gDB();
        // Put together from the boxes after the validation, again as branch, number and letter
        // without separators, which is how IDCOMPROBANTE is compared below.
        const QString clave = w_.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")) + w_.Cabecera().TextoCaja(QStringLiteral("NUMERO")) +
                              w_.Cabecera().TextoCaja(QStringLiteral("LETRA"));
        // mHayError is read as the validation of the letter left it. An error blocks the order
        // with 1; otherwise 0 is written, which also lifts an earlier block.
        const QString bloqueada = w_.mHayError ? QStringLiteral("1") : QStringLiteral("0");
        // On a login the server holds, the block is the server's road of a supervisor, last in
        // the statement's transaction.
        const bool marcado = EjecutaEnTransaccion(
            {QStringLiteral("UPDATE V_MV_CPTE SET BLOQUEADA = ") + bloqueada + QStringLiteral(" WHERE TC = 'NP' AND IDCOMPROBANTE = ") +
                 db.SQLValue(clave),
             db.ViaServidor(QStringLiteral("zq_bloquea_pedido"), {QStringLiteral("NP"), clave, bloqueada})});
        // When the statement fails, the first database error is shown if there is one, and the
        // loaded copy is left as it was, so it does not claim a mark the table lacks.
        if (!marcado) {
            if (!db.gCnn().Errors.isEmpty()) dlg::MsgBox(db.gCnn().Errors.first().Description, dlg::vbOKOnly, QString());
        } else {
            // This desk's own mark: a later save of the order does not take it for another desk's.
            cargados::AnotaBloqueo(w_.carga.mCargaCpte.Cargados, QStringLiteral("NP"), clave, w_.mHayError);
        }
    }
    if (w_.parametros.pCerrar) w_.hide();
}

// Works like the barred form of the orders, but the parts stand one character apart:
// "0001-00000123-A" is read at positions 0, 5 and 14. The characters at 4 and 13 are skipped
// without being checked.
void ModosVentana::ModificacionRecepcionInicio() {
    if (!Contiene(gParametroAdicional, "ModificacionRecepcion|")) return;
    w_.modo.mModificacionRecepcion = true;
    UnSoloTipo(QStringLiteral("Recepcion de Equipos"), QStringLiteral("REC"));
    const QString t = TrasLaBarra(gParametroAdicional);
    w_.Cabecera().FijaCaja(QStringLiteral("SUCURSAL"), t.mid(0, 4));
    w_.Cabecera().FijaCaja(QStringLiteral("NUMERO"), t.mid(5, 8));
    w_.Cabecera().FijaCaja(QStringLiteral("LETRA"), t.mid(14, 1));
    w_.Validacion().CampoValida(w_.Cabecera().Caja(QStringLiteral("LETRA")));
}

// Opens a delivery note on the order named in the word: first the order's key and trip go into the
// boxes, then the document and its header are brought in, and last the lines are priced from the
// trip.
void ModosVentana::RemitoDesdePedidoInicio() {
    if (!Contiene(gParametroAdicional, "RM|NP")) return;
    UnSoloTipo(QStringLiteral("Remito"), QStringLiteral("RM"));
    w_.Controles().lblTC->setText(QStringLiteral("NP"));
    // Drops the "NP" behind the bar. From "RM|NP000100000123A000200000045B" remain the order 0001,
    // 00000123, A in the first 13 characters and the trip 000200000045B after them.
    const QString t = TrasLaBarra(gParametroAdicional).mid(2);
    w_.Cabecera().FijaCaja(QStringLiteral("AP_SUCURSAL"), t.mid(0, 4));
    w_.Cabecera().FijaCaja(QStringLiteral("AP_NUMERO"), t.mid(4, 8));
    w_.Cabecera().FijaCaja(QStringLiteral("AP_LETRA"), t.mid(12, 1));
    w_.Controles().txtReparto->setText(t.mid(13));
    // The trip came with the word and decides the prices, so the clerk cannot change it.
    w_.Controles().txtReparto->setEnabled(false);
    const QString clave = t.left(13);
    short reparto = 0;
    QString letra;
    w_.Guardado().AsignarDatosComprobante(QStringLiteral("NP"), clave, QStringLiteral("0"), false, nullptr, reparto, false,
                                          QString(), letra);
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC='NP' AND IDCOMPROBANTE=") + db.SQLValue(clave);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // Reached only with an open recordset that has a row; an order that is not found leaves the
    // header without this data. The recordset is closed either way.
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) w_.Guardado().AsignaDatosEncabezadoCpte(rs);
    db.CierraRecordset(rs);
    // Has to come after the trip box is filled and the order brought in, because it reads that box
    // and walks the rows of the article grid.
    AsignaPreciosDesdeViaje();
    // Raised last, so the validations run while pricing still see the flag's earlier value.
    w_.Bloqueos().mCargadoDesdeComprobante = true;
}

// Gives the article lines the amounts of the purchase document applied to the trip. It first finds
// that document in MV_APLICACION, then looks up each article in C_MV_CPTEINSUMOS. Without an
// application nothing changes, and a line whose article is not in the document keeps its price.
void ModosVentana::AsignaPreciosDesdeViaje() {
    DB_Dll& db = gDB();
    const QString viaje = w_.Controles().txtReparto->text();
    // The first application in a fixed order names the purchase document for every line.
    QString sql = QStringLiteral("SELECT * FROM MV_APLICACION WHERE TC='VJ' AND SUCURSAL=") + db.SQLValue(viaje.mid(0, 4)) +
                  QStringLiteral(" AND NUMERO=") + db.SQLValue(viaje.mid(4, 8)) + QStringLiteral(" AND LETRA=") +
                  db.SQLValue(viaje.mid(12, 1)) +
                  QStringLiteral(" AND (TCO_ORIGEN='RMC' OR TCO_ORIGEN='FCC') ORDER BY TCO_ORIGEN, IDCOMPROBANTE_ORIGEN");
    Recordset aplicaciones;
    db.AbrirRecordset(sql, aplicaciones, nullptr, 0, 1);
    if (aplicaciones.State() != Recordset::adStateOpen || aplicaciones.Eof()) {
        db.CierraRecordset(aplicaciones);
        return;
    }
    // Only the first row is used. The sort puts FCC ahead of RMC, so a trip with both takes its
    // prices from the FCC document, and among equals from the lowest key.
    const QString tc = Utilidades::ValorCampoTexto(aplicaciones.Campo(QStringLiteral("Tco_Origen")));
    const QString origen = Utilidades::ValorCampoTexto(aplicaciones.Campo(QStringLiteral("IDCOMPROBANTE_Origen")));
    db.CierraRecordset(aplicaciones);
    // Row 0 is left out; with no article rows the loop does nothing.
    for (int i = 1; i < w_.Controles().MSFlexGrid2->Rows(); ++i) {
        // The code is brought to a length of 25 before it is compared with IDARTICULO, and the
        // same text goes to the line total.
        const QString articulo = Utilidades::AjustaLargo(w_.Controles().MSFlexGrid2->TextMatrix(i, ColArt::Codigo), 25);
        QString consulta = QStringLiteral("SELECT * FROM C_MV_CPTEINSUMOS WHERE TC=") + db.SQLValue(tc) +
                           QStringLiteral(" AND IDCOMPROBANTE=") + db.SQLValue(origen) + QStringLiteral(" AND IDARTICULO=") +
                           db.SQLValue(articulo);
        Recordset linea;
        db.AbrirRecordset(consulta, linea, nullptr, 0, 1);
        if (linea.State() == Recordset::adStateOpen && !linea.Eof()) {
            // The current row is set here and the column before the last validation, so the
            // current cell is this line's amount when the edit box is validated.
            w_.Controles().MSFlexGrid2->SetRow(i);
            auto moneda = [&](const char* c) {
                return vb::CStr(Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(linea.Campo(QString::fromLatin1(c)))));
            };
            const bool exentos = w_.Controles().ChkInsumosExentos && w_.Controles().ChkInsumosExentos->checkState() == Qt::Checked;
            // Worked out from the tax conditions of company and customer, and called again before
            // the line total, so that call does not depend on what the previous one did with its
            // string.
            const auto letra = [&] {
                return ObtieneLetraComprobante(w_.Cabecera().CondicionIvaEmpresa(), w_.Cabecera().CampoSeguro(QStringLiteral("CONDICIONIVA")).trimmed());
            };
            // Written first, because the price without tax is computed from the text read back
            // from this cell.
            w_.Controles().MSFlexGrid2->SetTextMatrix(i, ColArt::Importe, moneda("Importe"));
            QString l = letra();
            w_.Controles().MSFlexGrid2->SetTextMatrix(
                i, ColArt::PrecioSinIVA,
                vb::CStr(w_.Totales().ImporteSinIvaSegunLetra(Utilidades::ValorMoneda(w_.Controles().MSFlexGrid2->TextMatrix(i, ColArt::Importe)), l,
                                                           ValorBooleano(w_.Controles().MSFlexGrid2->TextMatrix(i, ColArt::EsExento)), exentos,
                                                           Utilidades::ValorDoble(w_.Controles().MSFlexGrid2->TextMatrix(i, ColArt::TasaIVA)))));
            w_.Controles().MSFlexGrid2->SetTextMatrix(i, ColArt::Impuestos, moneda("Impuestos"));
            w_.Controles().MSFlexGrid2->SetTextMatrix(i, ColArt::ITC, moneda("iTc"));
            l = letra();
            // Runs once amount, net price, taxes and ITC are in their cells, since it receives the
            // grid and the row and not the values.
            w_.Totales().TotalizaLineaArticulos(w_.Controles().MSFlexGrid2, i, l, articulo, false, false, exentos, true, QString(), true);
            // The amount taken as if the clerk had typed it into the cell.
            w_.Controles().MSFlexGrid2->SetCol(ColArt::Importe);
            // The edit box is told which field it stands for before it is validated; the
            // validation receives nothing but the box.
            controles::FijaDataField(w_.Controles().txtEdit2, QStringLiteral("ArtImporte"));
            w_.Controles().txtEdit2->setText(w_.Controles().MSFlexGrid2->TextMatrix(i, ColArt::Importe));
            w_.Validacion().CampoValida(w_.Controles().txtEdit2);
        }
        db.CierraRecordset(linea);
    }
}

// Prepares the window for electronic documents. The point of sale is looked for in the setting of
// this computer, then in the general one, then in the business unit. If none has it, or electronic
// invoicing is switched off, the user gets a message and the program ends.
void ModosVentana::PuntoVentaElectronicoInicio() {
    // Cleared before the word is tested, so any other word leaves the flag false.
    w_.elegido.mPuntoVentaElectronico = false;
    if (!Contiene(gParametroAdicional, "FacturaElectronica")) return;
    const QString sinPunto =
        QStringLiteral("FACTURACIÓN ELECTRÓNICA\r\nFalta configurar el punto de venta para la pc actual, verifique los datos "
                       "desde configuración del sistema, solapa Facturación Electrónica - Web Service - On Line");
    if (!IgualTexto(Cfg(QStringLiteral("USAFCELECTRONICA")), QStringLiteral("SI"))) {
        dlg::MsgBox(QStringLiteral("El sistema no está correctamente configurado para trabajar con facturación electrónica, por "
                                   "favor, póngase en contacto con su proveedor de sistemas!!!"),
                    dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
        TerminaPrograma();
    }
    // The computer's name is part of the key, so each machine can have its own point of sale; the
    // general setting serves the rest.
    QString punto = Cfg(QStringLiteral("PV_eFactura_") + identidad::NombreEquipo()).trimmed();
    if (punto.isEmpty()) punto = Cfg(QStringLiteral("PV_eFactura")).trimmed();
    DB_Dll& db = gDB();
    const QString unidad = w_.Controles().LblUneg->text().trimmed();
    // Entered only when both settings are empty. A unit without Usaefc ends the program at once.
    // Otherwise PDV may be read three times; the fourth reading ends the program with the same
    // message, so an empty PDV cannot keep the loop running.
    for (int lecturas = 0; punto.trimmed().isEmpty();) {
        if (!ValorBooleano(db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("Usaefc")).toString(),
                           false)) {
            dlg::MsgBox(sinPunto, dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
            TerminaPrograma();
        }
        punto = db.DatosTabla(QStringLiteral("V_TA_UNIDADNEGOCIO"), unidad, QStringLiteral("PDV")).toString();
        if (++lecturas == 4) {
            dlg::MsgBox(sinPunto, dlg::vbInformation, QStringLiteral("Aviso al Usuario"));
            TerminaPrograma();
        }
    }
    bool numero = false;
    const long long n = punto.trimmed().toLongLong(&numero);
    // "7" becomes "0007" and "12345" stays whole, as padding never cuts. A text that is not a
    // number, or is negative, is kept as read.
    if (numero && n >= 0) punto = QString::number(n).rightJustified(4, QLatin1Char('0'));
    w_.elegido.mSucursalElectronica = punto;
    w_.elegido.mPuntoVenta = punto;
    w_.elegido.mPuntoVentaElectronico = true;
    w_.Controles().CmbTC->clear();
    // Set before the first entry is added: signals are not blocked here, and adding to an empty
    // combo already selects the entry and announces the change.
    w_.elegido.esElectronica = true;
    AgregaTipo(QStringLiteral("E-Factura"), QStringLiteral("EFC"));
    AgregaTipo(QStringLiteral("E-Nota de Débito"), QStringLiteral("END"));
    AgregaTipo(QStringLiteral("E-Nota de Crédito"), QStringLiteral("ENC"));
    w_.Controles().CmbTC->setCurrentIndex(0);
    w_.Controles().LblTotal->setStyleSheet(QStringLiteral("background-color: #0000ff; color: #ffffff;"));
    w_.Cabecera().FijaCaja(QStringLiteral("SUCURSAL"), punto);
    // A box still showing the title text has no account in it yet, so there is nothing to
    // validate.
    if (w_.Cabecera().TextoCaja(QStringLiteral("CUENTA")).trimmed().compare(gTituloClientes.trimmed(), Qt::CaseInsensitive) != 0)
        w_.Validacion().CampoValida(w_.Cabecera().Caja(QStringLiteral("CUENTA")));
}

// Fills a whole document from the word, whose fields are the key, type, account, date, concept and
// save option, separated by bars. The lines come from MA_CUENTAS_AUTOCPTESDET for that account and
// branch, and the document can be saved without the clerk.
void ModosVentana::ComprobanteAutomaticoInicio() {
    // Reset before the test, so the global does not keep a true from an earlier automatic
    // document.
    gCargaDesdeFormPedido = false;
    if (!Contiene(gParametroAdicional, "AUTOCptes")) return;
    gCargaDesdeFormPedido = true;
    // Empty fields are kept by split, so an empty concept still counts and the positions 1 to 5
    // stay fixed.
    const QStringList campos = gParametroAdicional.split(QLatin1Char('|'));
    // The word carries five fields after the key; a missing one is an error before anything is filled.
    if (campos.size() < 6)
        throw vb::ErrorVB(9, QStringLiteral("El subíndice está fuera del intervalo: faltan campos en ") + gParametroAdicional);
    const QString tipo = campos[1];
    QString cuenta = campos[2];
    QString sucursal;
    if (IgualTexto(tipo, QStringLiteral("FP"))) w_.elegido.mPuntoVentaElectronico = false;
    const int arroba = cuenta.indexOf(QLatin1Char('@'));
    // "1001@2" gives account 1001 and branch 2. An at sign in first place has no account before
    // it, so the text is then left whole.
    if (arroba >= 1) {
        sucursal = cuenta.mid(arroba + 1);
        cuenta = cuenta.left(arroba);
    }
    const QString fecha = campos[3], concepto = campos[4], graba = campos[5];
    // An empty account ends quietly, before any box is touched.
    if (cuenta.isEmpty()) return;
    // Position 29 falls in the padding for each caption used here, so the trim leaves the bare
    // code: "Factura" has its code at 37. The first match wins, and without a match the selection
    // stays as it was.
    for (int i = 0; i < w_.Controles().CmbTC->count(); ++i)
        if (IgualTexto(w_.Controles().CmbTC->itemText(i).mid(29).trimmed(), tipo)) {
            w_.Controles().CmbTC->setCurrentIndex(i);
            break;
        }
    w_.Cabecera().FijaCaja(QStringLiteral("CUENTA"), cuenta);
    // The branch goes in before the account is validated, so the validation finds both.
    w_.Cabecera().FijaCaja(QStringLiteral("SucursalCuenta"), sucursal);
    w_.Validacion().CampoValida(w_.Cabecera().Caja(QStringLiteral("CUENTA")));
    w_.Cabecera().FijaCaja(QStringLiteral("Fecha"), fecha);
    w_.Validacion().CampoValida(w_.Cabecera().Caja(QStringLiteral("Fecha")));
    // Written after both validations, so the concept of the word stands whatever they may have
    // filled in.
    w_.Cabecera().FijaCaja(QStringLiteral("CONCEPTO"), concepto);
    // Leaves only the first row, so lines already in the grid do not mix with the automatic ones.
    w_.Controles().MSFlexGrid3->SetRows(1);
    if (sucursal.isEmpty()) sucursal = QStringLiteral("0");
    DB_Dll& db = gDB();
    // The branch is a number: only its numeric value reaches the statement.
    QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS_AUTOCPTESDET WHERE CUENTA=") + db.SQLValue(cuenta) +
                  QStringLiteral(" and SucursalCuenta = ") + QString::number(static_cast<long long>(vb::Val(sucursal)));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        // The date is read back from the box after its validation, not from the word. March gives
        // "3/" and the year, with no leading zero; an invalid date gives an empty period.
        const QDateTime dia = vb::CDate(w_.Cabecera().TextoCaja(QStringLiteral("Fecha")));
        const QString periodo = dia.isValid() ? QString::number(dia.date().month()) + QLatin1Char('/') +
                                                    QString::number(dia.date().year())
                                              : QString();
        for (; !rs.Eof(); rs.MoveNext()) {
            // The old row count is the index of the row added next.
            const int fila = w_.Controles().MSFlexGrid3->Rows();
            w_.Controles().MSFlexGrid3->SetRows(fila + 1);
            auto campo = [&](const char* c) { return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(c))); };
            // A positive Cuotas means a charge in instalments; zero, or a text with no number,
            // means one that repeats without end.
            const double cuotas = vb::Val(campo("Cuotas"));
            if (cuotas > 0) {
                // With Cuotas 12 and nroultimacuota 3 the detail ends in "Cuota 3 de 12". Once the
                // number passes the total, neither detail nor amount is written.
                if (vb::Val(campo("nroultimacuota")) <= cuotas) {
                    w_.Controles().MSFlexGrid3->SetTextMatrix(fila, ColOtro::Detalle, campo("Detalle") + QStringLiteral(" Cuota ") + campo("nroultimacuota") +
                                                            QStringLiteral(" de ") + campo("Cuotas"));
                    w_.Controles().MSFlexGrid3->SetTextMatrix(fila, ColOtro::ImporteSinIVA, campo("Importe"));
                }
            } else {
                QString detalle = campo("Detalle");
                detalle.replace(QStringLiteral("<PERIODO>"), periodo, Qt::CaseInsensitive);
                w_.Controles().MSFlexGrid3->SetTextMatrix(fila, ColOtro::Detalle, detalle);
                w_.Controles().MSFlexGrid3->SetTextMatrix(fila, ColOtro::ImporteSinIVA, campo("Importe"));
                // Compares the stored detail, not the one with the period filled in. This entry
                // also needs its amount in the Importe column and the withholding mark, where -1
                // is VB's True.
                if (IgualTexto(campo("Detalle").trimmed(), QStringLiteral("ESTAMPCABA"))) {
                    w_.Controles().MSFlexGrid3->SetTextMatrix(fila, ColOtro::Importe, campo("Importe"));
                    w_.Controles().MSFlexGrid3->SetTextMatrix(fila, ColOtro::EsRetencion, QStringLiteral("-1"));
                }
            }
        }
        // Brings the tab forward only when the account had rows to show.
        w_.Controles().SSTab1->setCurrentIndex(2);
    }
    db.CierraRecordset(rs);
    w_.Pendientes().VerAutoFacturaAdicionales();
    // "0" saves at once, after the additional items have been looked at; any other value leaves
    // the filled document on screen.
    if (IgualTexto(graba, QStringLiteral("0"))) ComandoGrabar::UtilKov1_click(w_.PreGrabacion(), QStringLiteral("GRABAR"));
}

// The closing steps share one try: an error in one skips those after it, but the window is still
// hidden and the program still ends. The global objects are released last, once the steps before
// them are done.
void ModosVentana::TerminaPrograma() {
    // The access row gets its exit time, as any close of the program gives it.
    try {
        ConfirmaTransaccionesAbiertas();
        GrabaParametrosForm(&w_);
        LiberaObjetosGlobales();
    } catch (const vb::ErrorVB&) {
    } catch (const ExcepcionBD&) {
    }
    w_.hide();
    vb::FinPrograma(0);
}

// Does nothing without a TPV server. Otherwise the point of sale is settled first and the
// connection made second, as two steps run by CorrePasos; an error in them goes to TrataError
// under this method's name.
void ModosVentana::ConfiguraPuntoVentaTPV() {
    if (!TieneServidorTPV()) return;
    const QList<PasoVentana> pasos = {
        {QStringLiteral("Sucursal"), [this] {
             QString punto = Cfg(QStringLiteral("TPV_SUCURSAL")).trimmed();
             // Asked only while no value is stored. An answer of "7" is kept as "0007", so the
             // next start does not ask; a blank or cancelled answer is stored empty and the
             // question returns.
             if (punto.isEmpty()) {
                 const QString r = dlg::InputBox(QStringLiteral("Ingrese el Punto de Venta: "),
                                                 QStringLiteral("Configuración de Punto de Venta"));
                 punto = r.trimmed().isEmpty() ? QString() : vb::Format(r.trimmed(), QStringLiteral("0000"));
                 GrabaDfg(QStringLiteral("TPV_SUCURSAL"), punto.trimmed());
             }
             // Formatted here as well, because a stored value need not have come from the question
             // above.
             w_.Cabecera().FijaCaja(QStringLiteral("sucursal"), punto.isEmpty() ? QString() : vb::Format(punto, QStringLiteral("0000")));
             return true;
         }},
        {QStringLiteral("Conexion"), [] {
             // Connects only when the setting says NO; an empty setting counts as working over the
             // internet and skips the connection.
             if (!IgualTexto(Cfg(QStringLiteral("TPV_PORINTERNET")).trimmed(), QStringLiteral("NO"))) return true;
             ConectaServidorTPV();
             return true;
         }},
    };
    CorrePasos(pasos, PorRespuesta([](const ErrorPrograma& e) {
                   return Utilidades::TrataError(e, -1, QStringLiteral("ConfiguraPuntoVentaTPV"));
               }));
}
