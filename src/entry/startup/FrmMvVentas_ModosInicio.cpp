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
#include "entry/startup/FrmMvVentas.h"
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
bool Contiene(const QString& palabra, const char* clave) {
    return palabra.contains(QString::fromLatin1(clave), Qt::CaseInsensitive);
}
// The text after the first "|" of the word.
QString TrasLaBarra(const QString& palabra) {
    const int i = palabra.indexOf(QLatin1Char('|'));
    return i < 0 ? QString() : palabra.mid(i + 1);
}
}  // namespace

void FrmMvVentas::ProcesaParametroAdicional() {
    // Always the five handlers, in this order; an error in one ends the rest.
    ModificacionPedidosInicio();
    RemitoDesdePedidoInicio();
    PuntoVentaElectronicoInicio();
    ComprobanteAutomaticoInicio();
    ModificacionRecepcionInicio();
}

void FrmMvVentas::UnSoloTipo(const QString& caption, const QString& codigo) {
    controles_.CmbTC->clear();
    AgregaTipo(caption, codigo);
    controles_.CmbTC->setCurrentIndex(0);
}

void FrmMvVentas::ModificacionPedidosInicio() {
    const QString& palabra = gParametroAdicional;
    const bool conBarra = Contiene(palabra, "ModificacionPedidos|");
    if (!conBarra && !Contiene(palabra, "ModificacionPedidos")) return;
    modo.mModificacionPedidos = true;
    modo.mSoloNotasPedido = true;
    UnSoloTipo(QStringLiteral("Nota de Pedidos"), QStringLiteral("NP"));
    if (conBarra) {
        const QString t = TrasLaBarra(palabra);
        FijaCaja(QStringLiteral("SUCURSAL"), t.mid(0, 4));
        FijaCaja(QStringLiteral("NUMERO"), t.mid(4, 8));
        FijaCaja(QStringLiteral("LETRA"), t.mid(12, 1));
        CampoValida(Caja(QStringLiteral("LETRA")));
        return;
    }
    FijaCaja(QStringLiteral("SUCURSAL"), ExtraeParametro(gLineaDeComando, QStringLiteral("@Sucursal"), QStringLiteral("|")));
    FijaCaja(QStringLiteral("NUMERO"), ExtraeParametro(gLineaDeComando, QStringLiteral("@Numero"), QStringLiteral("|")));
    FijaCaja(QStringLiteral("LETRA"), ExtraeParametro(gLineaDeComando, QStringLiteral("@Letra"), QStringLiteral("|")));
    CampoValida(Caja(QStringLiteral("LETRA")));
    if (gAutorizacionNP) {
        DB_Dll& db = gDB();
        const QString clave = TextoCaja(QStringLiteral("SUCURSAL")) + TextoCaja(QStringLiteral("NUMERO")) +
                              TextoCaja(QStringLiteral("LETRA"));
        const QString bloqueada = mHayError ? QStringLiteral("1") : QStringLiteral("0");
        db.EjecutaConsultaSQL(QStringLiteral("UPDATE V_MV_CPTE SET BLOQUEADA = ") + bloqueada +
                              QStringLiteral(" WHERE TC = 'NP' AND IDCOMPROBANTE = ") + db.SQLValue(clave));
        if (!db.gCnn().Errors.isEmpty()) dlg::MsgBox(db.gCnn().Errors.first().Description, dlg::vbOKOnly, QString());
    }
    if (pCerrar) hide();
}

void FrmMvVentas::ModificacionRecepcionInicio() {
    if (!Contiene(gParametroAdicional, "ModificacionRecepcion|")) return;
    modo.mModificacionRecepcion = true;
    UnSoloTipo(QStringLiteral("Recepcion de Equipos"), QStringLiteral("REC"));
    const QString t = TrasLaBarra(gParametroAdicional);
    FijaCaja(QStringLiteral("SUCURSAL"), t.mid(0, 4));
    FijaCaja(QStringLiteral("NUMERO"), t.mid(5, 8));
    FijaCaja(QStringLiteral("LETRA"), t.mid(14, 1));
    CampoValida(Caja(QStringLiteral("LETRA")));
}

void FrmMvVentas::RemitoDesdePedidoInicio() {
    if (!Contiene(gParametroAdicional, "RM|NP")) return;
    UnSoloTipo(QStringLiteral("Remito"), QStringLiteral("RM"));
    controles_.lblTC->setText(QStringLiteral("NP"));
    const QString t = TrasLaBarra(gParametroAdicional).mid(2);
    FijaCaja(QStringLiteral("AP_SUCURSAL"), t.mid(0, 4));
    FijaCaja(QStringLiteral("AP_NUMERO"), t.mid(4, 8));
    FijaCaja(QStringLiteral("AP_LETRA"), t.mid(12, 1));
    controles_.txtReparto->setText(t.mid(13));
    controles_.txtReparto->setEnabled(false);
    const QString clave = t.left(13);
    short reparto = 0;
    QString letra;
    AsignarDatosComprobante(QStringLiteral("NP"), clave, QStringLiteral("0"), false, nullptr, reparto, false, QString(), letra);
    DB_Dll& db = gDB();
    QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE TC='NP' AND IDCOMPROBANTE=") + db.SQLValue(clave);
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) AsignaDatosEncabezadoCpte(rs);
    db.CierraRecordset(rs);
    AsignaPreciosDesdeViaje();
    Bloqueos().mCargadoDesdeComprobante = true;
}

void FrmMvVentas::AsignaPreciosDesdeViaje() {
    DB_Dll& db = gDB();
    const QString viaje = controles_.txtReparto->text();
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
    const QString tc = Utilidades::ValorCampoTexto(aplicaciones.Campo(QStringLiteral("Tco_Origen")));
    const QString origen = Utilidades::ValorCampoTexto(aplicaciones.Campo(QStringLiteral("IDCOMPROBANTE_Origen")));
    db.CierraRecordset(aplicaciones);
    for (int i = 1; i < controles_.MSFlexGrid2->Rows(); ++i) {
        const QString articulo = Utilidades::AjustaLargo(controles_.MSFlexGrid2->TextMatrix(i, ColArt::Codigo), 25);
        QString consulta = QStringLiteral("SELECT * FROM C_MV_CPTEINSUMOS WHERE TC=") + db.SQLValue(tc) +
                           QStringLiteral(" AND IDCOMPROBANTE=") + db.SQLValue(origen) + QStringLiteral(" AND IDARTICULO=") +
                           db.SQLValue(articulo);
        Recordset linea;
        db.AbrirRecordset(consulta, linea, nullptr, 0, 1);
        if (linea.State() == Recordset::adStateOpen && !linea.Eof()) {
            controles_.MSFlexGrid2->SetRow(i);
            auto moneda = [&](const char* c) {
                return vb::CStr(Utilidades::ValorMoneda(Utilidades::ValorCampoTexto(linea.Campo(QString::fromLatin1(c)))));
            };
            const bool exentos = controles_.ChkInsumosExentos && controles_.ChkInsumosExentos->checkState() == Qt::Checked;
            const auto letra = [&] {
                return ObtieneLetraComprobante(CondicionIvaEmpresa(), CampoSeguro(QStringLiteral("CONDICIONIVA")).trimmed());
            };
            controles_.MSFlexGrid2->SetTextMatrix(i, ColArt::Importe, moneda("Importe"));
            QString l = letra();
            controles_.MSFlexGrid2->SetTextMatrix(
                i, ColArt::PrecioSinIVA,
                vb::CStr(Totales().ImporteSinIvaSegunLetra(Utilidades::ValorMoneda(controles_.MSFlexGrid2->TextMatrix(i, ColArt::Importe)), l,
                                                           ValorBooleano(controles_.MSFlexGrid2->TextMatrix(i, ColArt::EsExento)), exentos,
                                                           Utilidades::ValorDoble(controles_.MSFlexGrid2->TextMatrix(i, ColArt::TasaIVA)))));
            controles_.MSFlexGrid2->SetTextMatrix(i, ColArt::Impuestos, moneda("Impuestos"));
            controles_.MSFlexGrid2->SetTextMatrix(i, ColArt::ITC, moneda("iTc"));
            l = letra();
            Totales().TotalizaLineaArticulos(controles_.MSFlexGrid2, i, l, articulo, false, false, exentos, true, QString(), true);
            // The amount taken as if the clerk had typed it into the cell.
            controles_.MSFlexGrid2->SetCol(ColArt::Importe);
            controles::FijaDataField(controles_.txtEdit2, QStringLiteral("ArtImporte"));
            controles_.txtEdit2->setText(controles_.MSFlexGrid2->TextMatrix(i, ColArt::Importe));
            CampoValida(controles_.txtEdit2);
        }
        db.CierraRecordset(linea);
    }
}

void FrmMvVentas::PuntoVentaElectronicoInicio() {
    mPuntoVentaElectronico = false;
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
    QString punto = Cfg(QStringLiteral("PV_eFactura_") + identidad::NombreEquipo()).trimmed();
    if (punto.isEmpty()) punto = Cfg(QStringLiteral("PV_eFactura")).trimmed();
    DB_Dll& db = gDB();
    const QString unidad = controles_.LblUneg->text().trimmed();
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
    if (numero && n >= 0) punto = QString::number(n).rightJustified(4, QLatin1Char('0'));
    mSucursalElectronica = punto;
    mPuntoVenta = punto;
    mPuntoVentaElectronico = true;
    controles_.CmbTC->clear();
    esElectronica = true;
    AgregaTipo(QStringLiteral("E-Factura"), QStringLiteral("EFC"));
    AgregaTipo(QStringLiteral("E-Nota de Débito"), QStringLiteral("END"));
    AgregaTipo(QStringLiteral("E-Nota de Crédito"), QStringLiteral("ENC"));
    controles_.CmbTC->setCurrentIndex(0);
    controles_.LblTotal->setStyleSheet(QStringLiteral("background-color: #0000ff; color: #ffffff;"));
    FijaCaja(QStringLiteral("SUCURSAL"), punto);
    if (TextoCaja(QStringLiteral("CUENTA")).trimmed().compare(gTituloClientes.trimmed(), Qt::CaseInsensitive) != 0)
        CampoValida(Caja(QStringLiteral("CUENTA")));
}

void FrmMvVentas::ComprobanteAutomaticoInicio() {
    gCargaDesdeFormPedido = false;
    if (!Contiene(gParametroAdicional, "AUTOCptes")) return;
    gCargaDesdeFormPedido = true;
    const QStringList campos = gParametroAdicional.split(QLatin1Char('|'));
    // The word carries five fields after the key; a missing one is an error before anything is filled.
    if (campos.size() < 6)
        throw vb::ErrorVB(9, QStringLiteral("El subíndice está fuera del intervalo: faltan campos en ") + gParametroAdicional);
    const QString tipo = campos[1];
    QString cuenta = campos[2];
    QString sucursal;
    if (IgualTexto(tipo, QStringLiteral("FP"))) mPuntoVentaElectronico = false;
    const int arroba = cuenta.indexOf(QLatin1Char('@'));
    if (arroba >= 1) {
        sucursal = cuenta.mid(arroba + 1);
        cuenta = cuenta.left(arroba);
    }
    const QString fecha = campos[3], concepto = campos[4], graba = campos[5];
    if (cuenta.isEmpty()) return;
    for (int i = 0; i < controles_.CmbTC->count(); ++i)
        if (IgualTexto(controles_.CmbTC->itemText(i).mid(29).trimmed(), tipo)) {
            controles_.CmbTC->setCurrentIndex(i);
            break;
        }
    FijaCaja(QStringLiteral("CUENTA"), cuenta);
    FijaCaja(QStringLiteral("SucursalCuenta"), sucursal);
    CampoValida(Caja(QStringLiteral("CUENTA")));
    FijaCaja(QStringLiteral("Fecha"), fecha);
    CampoValida(Caja(QStringLiteral("Fecha")));
    FijaCaja(QStringLiteral("CONCEPTO"), concepto);
    controles_.MSFlexGrid3->SetRows(1);
    if (sucursal.isEmpty()) sucursal = QStringLiteral("0");
    DB_Dll& db = gDB();
    // The branch is a number: only its numeric value reaches the statement.
    QString sql = QStringLiteral("SELECT * FROM MA_CUENTAS_AUTOCPTESDET WHERE CUENTA=") + db.SQLValue(cuenta) +
                  QStringLiteral(" and SucursalCuenta = ") + QString::number(static_cast<long long>(vb::Val(sucursal)));
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.State() == Recordset::adStateOpen && !rs.Eof()) {
        const QDateTime dia = vb::CDate(TextoCaja(QStringLiteral("Fecha")));
        const QString periodo = dia.isValid() ? QString::number(dia.date().month()) + QLatin1Char('/') +
                                                    QString::number(dia.date().year())
                                              : QString();
        for (; !rs.Eof(); rs.MoveNext()) {
            const int fila = controles_.MSFlexGrid3->Rows();
            controles_.MSFlexGrid3->SetRows(fila + 1);
            auto campo = [&](const char* c) { return Utilidades::ValorCampoTexto(rs.Campo(QString::fromLatin1(c))); };
            const double cuotas = vb::Val(campo("Cuotas"));
            if (cuotas > 0) {
                if (vb::Val(campo("nroultimacuota")) <= cuotas) {
                    controles_.MSFlexGrid3->SetTextMatrix(fila, ColOtro::Detalle, campo("Detalle") + QStringLiteral(" Cuota ") + campo("nroultimacuota") +
                                                            QStringLiteral(" de ") + campo("Cuotas"));
                    controles_.MSFlexGrid3->SetTextMatrix(fila, ColOtro::ImporteSinIVA, campo("Importe"));
                }
            } else {
                QString detalle = campo("Detalle");
                detalle.replace(QStringLiteral("<PERIODO>"), periodo, Qt::CaseInsensitive);
                controles_.MSFlexGrid3->SetTextMatrix(fila, ColOtro::Detalle, detalle);
                controles_.MSFlexGrid3->SetTextMatrix(fila, ColOtro::ImporteSinIVA, campo("Importe"));
                if (IgualTexto(campo("Detalle").trimmed(), QStringLiteral("ESTAMPCABA"))) {
                    controles_.MSFlexGrid3->SetTextMatrix(fila, ColOtro::Importe, campo("Importe"));
                    controles_.MSFlexGrid3->SetTextMatrix(fila, ColOtro::EsRetencion, QStringLiteral("-1"));
                }
            }
        }
        controles_.SSTab1->setCurrentIndex(2);
    }
    db.CierraRecordset(rs);
    VerAutoFacturaAdicionales();
    if (IgualTexto(graba, QStringLiteral("0"))) UtilKov1_click(QStringLiteral("GRABAR"));
}

void FrmMvVentas::TerminaPrograma() {
    // The access row gets its exit time, as any close of the program gives it.
    try {
        ConfirmaTransaccionesAbiertas();
        GrabaParametrosForm(this);
        LiberaObjetosGlobales();
    } catch (const vb::ErrorVB&) {
    } catch (const ExcepcionBD&) {
    }
    hide();
    vb::FinPrograma(0);
}

void FrmMvVentas::ConfiguraPuntoVentaTPV() {
    if (!TieneServidorTPV()) return;
    const QList<PasoVentana> pasos = {
        {QStringLiteral("Sucursal"), [this] {
             QString punto = Cfg(QStringLiteral("TPV_SUCURSAL")).trimmed();
             if (punto.isEmpty()) {
                 const QString r = dlg::InputBox(QStringLiteral("Ingrese el Punto de Venta: "),
                                                 QStringLiteral("Configuración de Punto de Venta"));
                 punto = r.trimmed().isEmpty() ? QString() : vb::Format(r.trimmed(), QStringLiteral("0000"));
                 GrabaDfg(QStringLiteral("TPV_SUCURSAL"), punto.trimmed());
             }
             FijaCaja(QStringLiteral("sucursal"), punto.isEmpty() ? QString() : vb::Format(punto, QStringLiteral("0000")));
             return true;
         }},
        {QStringLiteral("Conexion"), [] {
             if (!IgualTexto(Cfg(QStringLiteral("TPV_PORINTERNET")).trimmed(), QStringLiteral("NO"))) return true;
             ConectaServidorTPV();
             return true;
         }},
    };
    CorrePasos(pasos, PorRespuesta([](const ErrorPrograma& e) {
                   return Utilidades::TrataError(e, -1, QStringLiteral("ConfiguraPuntoVentaTPV"));
               }));
}
