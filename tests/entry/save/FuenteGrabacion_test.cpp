// The desk and a document held in memory take the same steps in the save: an invoice on credit
// with stock, a sales entry with its cost of goods and a line waiting for the supervisor's
// approval builds one statement list whichever of the two hands it over.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "entry/lineas/EdicionVentana.h"
#include "access/Conexion.h"
#include "access/Configuracion.h"
#include "access/ErrorBD.h"
#include "access/Sesion.h"
#include "common/ReportesDePrueba.h"
#include "common/VentanaVentas.h"
#include "dialogs/frmClaveAutorizacion.h"
#include "entry/document/EstadoCargado.h"
#include "entry/save/DocumentoEnMemoria.h"
#include "entry/driver/FuenteVentana.h"
#include "entry/records/ClaveAutorizacion.h"
#include "entry/records/ImpresionCpte.h"
#include "entry/save/GrabacionComprobante.h"
#include "entry/save/Centros.h"
#include "entry/save/Documento.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "printing/ImpresionComprobantes.h"
#include "pricing/clsTotales.h"

using namespace prueba_grabacion;

namespace {

const QString kClave = QStringLiteral("000100000901A");

class FuenteGrabacion_ : public VentanaVentas {
protected:
    void SetUp() override {
        VentanaVentas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gCaja = QStringLiteral("1");
        gPeriodo = 2026;
    }
    void TearDown() override {
        Conexion::FijaGancho({});
        VentanaVentas::TearDown();
    }

    // An invoice on credit on the loaded desk: two lines of the demo articles, the first below
    // its stock minimum (an exception the supervisor approved already).
    FrmMvVentas& Factura() {
        FrmMvVentas& w = Abre();
        {
            // Only the entry is wanted here, not what the window does when the type changes.
            const QSignalBlocker bloqueo(w.Controles().CmbTC);
            w.Controles().CmbTC->clear();
            w.Controles().CmbTC->addItem(Entrada(QStringLiteral("Factura"), QStringLiteral("FC")));
            w.Controles().CmbTC->setCurrentIndex(0);
        }
        const std::pair<const char*, const char*> campos[] = {
            {"SUCURSAL", "0001"}, {"NUMERO", "00000901"}, {"LETRA", "A"}, {"FECHA", "14/12/2026"},
            {"CUENTA", "CLI00001"}, {"NOMBRE", "FERRETERIA EL TORNILLO S.R.L."}, {"CONDICIONIVA", "1"},
            {"IDCOND_CPRA_VTA", "2"}, {"IDMOTIVOVTA", "1"}, {"CONCEPTO", "VENTA DE MERCADERIA"}};
        for (const auto& [campo, texto] : campos) w.Cabecera().FijaCaja(QString::fromLatin1(campo), QString::fromLatin1(texto));
        w.Controles().lblTC->setText(QStringLiteral("..."));
        LineasDemo(w.Controles().MSFlexGrid2, 2);
        w.Controles().MSFlexGrid2->SetTextMatrix(1, 93, QStringLiteral("00"));
        clsTotales& t = w.Totales();
        t.mRepuestosSinIVA = t.mNetoGravado = Currency::DesdeEntero(40);
        t.mImporteIVA = Currency::DesdeDouble(8.4);
        t.mTotal = t.mRepuestosSinIVA + t.mImporteIVA;
        t.mAlicIVA = QStringLiteral("21");
        Ejecuta(QStringLiteral("INSERT INTO MA_CLAVEPIN (TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, FECHASOLICITUD, USUARIO, "
                               "AUTORIZADO) VALUES ('FC', '%1', 'ART0001', '00', '14/12/26', 'SUPERVISOR', 1)")
                    .arg(kClave));
        return w;
    }

    // The same document in memory: the header boxes by field, the line stores, the same totals
    // and the state the save takes of the window; its approval is asked on the desk.
    static void EnMemoria(FrmMvVentas& w, DocumentoEnMemoria& d) {
        for (QLineEdit* caja : w.Controles().txtfields) {
            const QString campo = caja ? controles::DataField(caja).toUpper() : QString();
            if (!campo.isEmpty() && !d.campos.contains(campo)) d.FijaCampo(campo, caja->text());
        }
        for (int n = 1; n <= 3; ++n) {
            const FlexGrid* de = w.Edicion().GrillaN(n);
            FlexGrid* a = d.Grilla(n);
            a->SetCols(std::max(a->Cols(), de->Cols()));
            a->SetRows(de->Rows());
            for (int f = 0; f < de->Rows(); ++f)
                for (int c = 0; c < de->Cols(); ++c) a->SetTextMatrix(f, c, de->TextMatrix(f, c));
            a->SetRow(de->Row());
        }
        clsTotales& t = d.Totales();
        const clsTotales& v = w.Totales();
        t.mRepuestosSinIVA = v.mRepuestosSinIVA;
        t.mNetoGravado = v.mNetoGravado;
        t.mImporteIVA = v.mImporteIVA;
        t.mTotal = v.mTotal;
        t.mAlicIVA = v.mAlicIVA;
        t.mImprimirRecibo = v.mImprimirRecibo;
        // The window's state parts and its controls, as the document's own.
        FuenteVentana fuente(w.PreGrabacion());
        d.modo = w.modo;
        d.ajustes = w.ajustes;
        d.documento = w.documento;
        if (d.documento.mMoneda.isEmpty()) d.documento.mMoneda = QStringLiteral("1");
        d.grabar = w.grabar;
        d.hayError = w.mHayError;
        d.repartoDelOrigen = fuente.RepartoDelOrigen();
        d.idRepartoOrigen = w.Pendientes().Estado().mIdReparto;
        d.unegocioDestino = w.parametros.gUnegocioDestino;
        d.puntoVentaElectronico = w.elegido.mPuntoVentaElectronico;
        d.autoFacturaAdicionales = w.parametros.AutoFacturaAdicionales;
        d.autoFacturaAgregaOT = w.parametros.AutoFacturaAgregaOT;
        d.documentosCargados = w.carga.mCargaCpte.Cargados;
        d.controles = {fuente.ChkReparto(),          fuente.TxtReparto(),       fuente.LblTC(),
                       fuente.LblDescVencimiento(),  fuente.LblDestinoDefault(), fuente.CmbMonedaVisible(),
                       fuente.CmbMonedaIndice(),     fuente.CmbTC(),            fuente.TbarImpBoton1(),
                       fuente.ChkServiciosExentos(), fuente.ChkInsumosExentos(), fuente.ChkOtrosExentos()};
        d.excepcionPolitica = w.documento.mExcepcionPolitica;
        d.ventanaAprobacion = &w;
    }

    // The answers of one save: the approval window's request sent and answered by the supervisor
    // from another station, then read and accepted (its lines and request noted), the
    // cost-centre distribution accepted.
    void Responde(QStringList& aprobacion, QString* solicitud = nullptr) {
        guion.reset();  // the old script gives way before the new one takes over
        guion = std::make_unique<dlg::Guion>();
        guion->RespondeModal([this, &aprobacion, solicitud](QDialog& d) {
            auto* aprobar = qobject_cast<frmClaveAutorizacion*>(&d);
            if (!aprobar) {
                ADD_FAILURE() << "se esperaba la autorización y se mostró " << d.objectName().toStdString();
                return int(QDialog::Rejected);
            }
            frmClaveAutorizacion& v = *aprobar;
            v.cmdEnviar_Click();
            Ejecuta(QStringLiteral("UPDATE MA_CLAVEPIN SET AUTORIZADO = 1, USUARIO = 'SUPERVISOR' WHERE IDSOLICITUD = '%1'").arg(v.IdSolicitud));
            if (solicitud) *solicitud = v.IdSolicitud;
            v.CmdLeer_Click();
            for (int i = 0; i < v.Lvw->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* it = v.Lvw->topLevelItem(i);
                aprobacion << it->text(frmClaveAutorizacion::Motivo) + u'|' + it->text(frmClaveAutorizacion::Articulo) +
                                  u'|' + it->text(frmClaveAutorizacion::Autorizado);
            }
            v.lblAceptar_Click();
            return d.result();
        });
        AceptaCentrosDeCosto(*guion);
    }

    // Notes the written statements of the save's transaction, each once (a piece of several statements
    // reaches the connection as each of them); the `corte`-th is refused, so that nothing of
    // it stays (0: none is).
    void Lote(QStringList& lote, int corte) {
        Conexion::FijaGancho([&lote, corte, dentro = false](const Conexion::Sentencia& s) mutable {
            const QString e = s.ejecutada.trimmed().toUpper();
            if (e.startsWith(QLatin1String("BEGIN"))) {
                dentro = true;
                return;
            }
            if (e == u"COMMIT" || e == u"ROLLBACK") {
                dentro = false;
                return;
            }
            // The reads the save makes under its numbering lock, and the approval it takes, are
            // not pieces of its list.
            if (e.startsWith(QLatin1String("SELECT")) || e.startsWith(QLatin1String("UPDATE MA_CLAVEPIN SET CONSUMIDA"))) return;
            if (!dentro || (!lote.isEmpty() && lote.last() == s.construida)) return;
            lote << s.construida;
            if (lote.size() == corte)
                throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad,
                                              QStringLiteral("Conflicto con la restricción CHECK"), 547));
        });
    }

    // The statements as compared: the moment a row is written is the server's clock, not the
    // document's.
    static QStringList SinReloj(const QStringList& lote) {
        QStringList r;
        for (QString s : lote) {
            const QString hora = ColumnasInsert(s).value(QStringLiteral("FECHAHORA_GRABACION"));
            if (!hora.isEmpty()) s.replace(hora, QStringLiteral("<reloj>"));
            r << s;
        }
        return r;
    }

    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
};

TEST_F(FuenteGrabacion_, VentanaYMemoriaConstruyenLaMismaListaDeSentencias) {
    FrmMvVentas& w = Factura();
    ASSERT_FALSE(w.ajustes.mMotivoStockDefault.isEmpty());

    // In memory first, its batch refused at once: the list it built stays in the save.
    DocumentoEnMemoria d;
    EnMemoria(w, d);
    QStringList aprobacionMemoria, loteMemoria;
    QString solicitudMemoria, solicitudVentana;
    Responde(aprobacionMemoria, &solicitudMemoria);
    Lote(loteMemoria, 1);
    GrabacionComprobante g(d);
    g.Ejecuta();
    Conexion::FijaGancho({});
    EXPECT_TRUE(d.estado.mHayError);
    ASSERT_EQ(loteMemoria.size(), 1);
    const QStringList lista = g.Piezas;
    ASSERT_FALSE(lista.isEmpty());
    for (int i = 1; i < lista.size(); ++i) ASSERT_NE(lista[i], lista[i - 1]) << i;
    EXPECT_EQ(lista.first(), loteMemoria.first());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(kClave)), 0);
    // An invoice with stock, a sales entry and its cost of goods.
    const auto cuantas = [&lista](const char* comienzo) {
        return std::count_if(lista.begin(), lista.end(), [comienzo](const QString& s) {
            return s.trimmed().startsWith(QLatin1String(comienzo), Qt::CaseInsensitive);
        });
    };
    EXPECT_EQ(cuantas("INSERT INTO V_MV_STOCK("), 2);
    EXPECT_EQ(cuantas("INSERT INTO MV_ASIENTOS ("), 5);
    EXPECT_EQ(aprobacionMemoria, QStringList{"00|ART0001|SI"});

    // Then the desk's own save step, on the window: one statement more than the list would be
    // refused, so a longer list shows; an equal one is stored.
    // The refused batch took no approval.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE CONSUMIDA = 1")), 0);
    QStringList aprobacionVentana, loteVentana;
    Responde(aprobacionVentana, &solicitudVentana);
    Lote(loteVentana, int(lista.size()) + 1);
    w.mHayError = false;
    w.PreGrabacion().ActualizaBaseDatos();
    Conexion::FijaGancho({});
    EXPECT_FALSE(w.mHayError) << guion->textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(SinReloj(loteVentana), SinReloj(lista));
    EXPECT_EQ(aprobacionVentana, aprobacionMemoria);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(kClave)), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_STOCK WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(kClave)), 2);
    // The stored document took its own approval, and only that one.
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE CONSUMIDA = 1 AND IDSOLICITUD = '%1'").arg(solicitudVentana)), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM MA_CLAVEPIN WHERE CONSUMIDA = 1")), 1);
}

// What a save settles is the window's own state at once: the local currency when none was
// chosen and the due date it took, kept by a refused save too; the documents the entry loaded
// are forgotten once the document is stored, and kept while it is not.
TEST_F(FuenteGrabacion_, LoQueLaGrabacionFijaQuedaEnLaVentana) {
    FrmMvVentas& w = Factura();
    w.documento.mMoneda.clear();
    w.Controles().lblDescVencimiento->setText(QString());
    const cargados::Estado estado{true, false, false, 0, QByteArrayLiteral("huella")};
    w.carga.mCargaCpte.Cargados = {{QStringLiteral("PR"), QStringLiteral("000100000077X"), estado}};

    QStringList aprobacion, lote;
    Responde(aprobacion);
    Lote(lote, 1);
    w.mHayError = false;
    w.PreGrabacion().ActualizaBaseDatos();
    Conexion::FijaGancho({});
    EXPECT_TRUE(w.mHayError);
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(kClave)), 0);
    EXPECT_EQ(w.documento.mMoneda, QStringLiteral("1"));
    EXPECT_EQ(w.Controles().lblDescVencimiento->text(), QStringLiteral("14/12/2026"));
    ASSERT_EQ(w.carga.mCargaCpte.Cargados.size(), 1);
    EXPECT_EQ(w.carga.mCargaCpte.Cargados.first().id, QStringLiteral("000100000077X"));
    EXPECT_EQ(w.carga.mCargaCpte.Cargados.first().estado, estado);

    Responde(aprobacion);
    w.mHayError = false;
    w.PreGrabacion().ActualizaBaseDatos();
    EXPECT_FALSE(w.mHayError) << guion->textos().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1'").arg(kClave)), 1);
    EXPECT_EQ(w.documento.mMoneda, QStringLiteral("1"));
    EXPECT_TRUE(w.carga.mCargaCpte.Cargados.isEmpty());
}

// A refused approval stops the save before anything is built, on the desk and in memory.
TEST_F(FuenteGrabacion_, SinAutorizacionNoSeGraba) {
    FrmMvVentas& w = Factura();
    DocumentoEnMemoria memoria;
    EnMemoria(w, memoria);
    FuenteVentana ventana(w.PreGrabacion());
    for (FuenteGrabacion* f : {static_cast<FuenteGrabacion*>(&ventana), static_cast<FuenteGrabacion*>(&memoria)}) {
        guion.reset();  // the old script gives way before the new one takes over
        guion = std::make_unique<dlg::Guion>();
        int mostradas = 0;
        guion->RespondeModal([&mostradas](QDialog& d) {
            mostradas += qobject_cast<frmClaveAutorizacion*>(&d) ? 1 : 0;
            return int(QDialog::Rejected);
        });
        f->Estado().mHayError = false;
        GrabacionComprobante g(*f);
        g.Ejecuta();
        EXPECT_TRUE(f->Estado().mHayError);
        EXPECT_EQ(mostradas, 1);
        EXPECT_EQ(guion->textos(), QStringList{"Debe autorizar todas las Politicas de negocio que requieren autorizacion, "
                                               "para poder grabar el comprobante!!"});
        EXPECT_TRUE(g.Piezas.isEmpty());
    }
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(kClave)), 0);
}

// A document in memory with no window to ask in: its pending exceptions are not approved, even
// though a supervisor would have approved them, and nothing is stored.
TEST_F(FuenteGrabacion_, SinVentanaQuePreguntePendienteNoSeAprueba) {
    FrmMvVentas& w = Factura();
    DocumentoEnMemoria d;
    EnMemoria(w, d);
    d.ventanaAprobacion = nullptr;
    QStringList aprobacion;
    Responde(aprobacion);
    const QString fc = d.FNTC();
    // A line exception, the credit exception and the discount exception alike.
    for (const char* excepcion : {"", "02", "03"}) {
        SCOPED_TRACE(excepcion);
        d.excepcionPolitica = QString::fromLatin1(excepcion);
        EXPECT_FALSE(d.ClaveAutorizacion(fc, kClave));
    }
    // Nor without the lines or the type at hand.
    EXPECT_FALSE(registros::PideAutorizacion({QStringLiteral("02"), nullptr, {}, nullptr}, fc, kClave));
    d.excepcionPolitica.clear();
    d.estado.mHayError = false;
    GrabacionComprobante g(d);
    g.Ejecuta();
    EXPECT_TRUE(d.estado.mHayError);
    EXPECT_TRUE(aprobacion.isEmpty());
    for (const dlg::Mostrado& m : guion->mostrados()) EXPECT_NE(m.tipo, QStringLiteral("Modal")) << m.texto.toStdString();
    EXPECT_EQ(guion->textos(), QStringList{"Debe autorizar todas las Politicas de negocio que requieren autorizacion, "
                                           "para poder grabar el comprobante!!"});
    EXPECT_TRUE(g.Piezas.isEmpty());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(kClave)), 0);
    // Nothing pending: nothing to ask, the document goes on.
    d.Grilla(2)->SetTextMatrix(1, 93, QString());
    EXPECT_TRUE(d.ClaveAutorizacion(fc, kClave));
}

// A document in memory moves its stock under its own reason, or under the configured one as a
// window that loads reads it.
TEST_F(FuenteGrabacion_, MotivoDeStockEnMemoria) {
    struct Caso {
        const char* propio;
        std::optional<QString> ajuste;
        const char* esperado;
    };
    const Caso casos[] = {{"", QStringLiteral("  4 "), "4"}, {"2", QStringLiteral("4"), "2"}, {"", std::nullopt, ""}};
    for (const Caso& c : casos) {
        Ajuste(QStringLiteral("MOTIVOSTOCKDEFAULT"), c.ajuste);
        ReiniciaConfiguracion();
        DocumentoEnMemoria d;
        d.ajustes.mMotivoStockDefault = QString::fromLatin1(c.propio);
        EXPECT_EQ(d.MotivoStock(), QString::fromLatin1(c.esperado)) << c.propio;
    }
}

// The print step after a save reads the print switch, the destination, the point of sale and
// the receipt request of the document, the window's or the one in memory alike. The document is
// prepared into the print work table, then printed; a receipt's rows replace the machine's
// earlier rows before its own print.
TEST_F(FuenteGrabacion_, ImpresionTrasGrabarLeeElDocumento) {
    struct Caso {
        const char* nombre;
        int boton;
        bool fiscal, electronico, recibo;
        QStringList esperado;
    };
    const QString preparado = QStringLiteral("AUX_MV_CPTE");
    const QStringList comprobante{preparado, "ImprimirComprobante"};
    const QStringList recibo{"GeneraAuxiliarRecibo_PagoCobranza", "ImprimirComprobante"};
    const std::vector<Caso> casos = {
        {"sin impresion", 0, false, false, false, {}},
        {"comprobante", 1, false, false, false, comprobante},
        {"comprobante y recibo", 1, false, false, true, QStringList{"ImprimirComprobante"} + recibo},
        {"solo recibo", 0, false, false, true, recibo},
        {"controlador fiscal", 1, true, false, false, {}},
        {"punto de venta electronico", 1, false, true, true, {}},
    };
    FrmMvVentas& w = Factura();
    // The stored invoice the print step prepares: a task line gives a chapter title block.
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IMPORTE, MONEDA) VALUES ('FC', '%1', 0, 48.4, '   1')")
                .arg(kClave));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTETAREAS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDTAREA, DESCRIPCION, HORAS) "
                           "VALUES ('FC', '%1', 0, 1, 'T1', 'Armado', 60)")
                .arg(kClave));
    const QString filas = QStringLiteral(" FROM AUX_MV_CPTE WHERE TC = 'FC' AND IDCOMPROBANTE = '%1' AND USUARIO = 'CAJA01|vendedor1'")
                              .arg(kClave);
    // The counter receipt settles the invoice: its print rows name it.
    Ejecuta(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, IDCOMPROBANTE, TCO_ORIGEN, SUCURSAL_ORIGEN, "
                           "NUMERO_ORIGEN, LETRA_ORIGEN, IDCOMPROBANTE_ORIGEN, IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES "
                           "('CLI00001', 'CBCT', '0001', '00000901', 'A', '000100000901A', 'FC', '%1', '%2', '%3', '%4', 48.4, "
                           "'CBCT', '000100000901A')")
                .arg(kClave.left(4), kClave.mid(4, 8), kClave.mid(12, 1), kClave));
    const QString filasRecibo = QStringLiteral(" FROM AUX_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000901A' AND "
                                               "USUARIO = 'CAJA01|vendedor1' AND COLUMNA2 = 'FC-%1'")
                                    .arg(kClave);
    // The report requests of the invoice and of the receipt tell the two prints apart.
    ReportesDePrueba reportes(carpeta.path());
    ReportesDePrueba::Formularios({QStringLiteral("FC-A"), QStringLiteral("CBCT-A")});
    const auto imprimio = [&](const char* tipo) {
        for (const PedidoReporte& p : reportes.Pedidos())
            if (p.Seleccion.contains(QStringLiteral("_CPTE.TC} = '%1'").arg(QLatin1String(tipo)))) return true;
        return false;
    };
    const auto imprime = [&](FuenteGrabacion& f) {
        reportes.Registro().Pedidos.clear();
        Ejecuta(QStringLiteral("DELETE FROM AUX_MV_CPTE"));
        registros::ImprimirCpte(f, kClave, QStringLiteral("0001"), QStringLiteral("00000901"), QStringLiteral("A"));
        QStringList r;
        if (Valor(QStringLiteral("SELECT COUNT(*)") + filas).toInt() > 0) r << preparado;
        if (imprimio("FC")) r << "ImprimirComprobante";
        if (Valor(QStringLiteral("SELECT COUNT(*)") + filasRecibo).toInt() == 1) r << "GeneraAuxiliarRecibo_PagoCobranza";
        if (imprimio("CBCT")) r << "ImprimirComprobante";
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        w.Controles().FijaValorBoton(w.Controles().TbarImp, 1, c.boton);
        w.Controles().LblDestinoDefault->setText(c.fiscal ? QStringLiteral("Destino: Controlador Fiscal: HASAR")
                                              : QStringLiteral("Destino: Impresora"));
        w.elegido.mPuntoVentaElectronico = c.electronico;
        w.Totales().mImprimirRecibo = c.recibo;
        FuenteVentana ventana(w.PreGrabacion());
        EXPECT_EQ(imprime(ventana), c.esperado);
        DocumentoEnMemoria d;
        EnMemoria(w, d);
        EXPECT_EQ(imprime(d), c.esperado);
        if (c.esperado.mid(0, 2) == comprobante) {
            // The header row, the three-row title block of the task chapter and the task row.
            QStringList tipos;
            Recordset rs = db->gCnn().Execute(QStringLiteral("SELECT TIPO") + filas + QStringLiteral(" ORDER BY ID"));
            for (; !rs.Eof(); rs.MoveNext()) tipos << rs.Texto(QStringLiteral("TIPO"));
            EXPECT_EQ(tipos, (QStringList{"", "3", "M", "3", "TA"}));
            ASSERT_FALSE(reportes.Pedidos().isEmpty());
            EXPECT_TRUE(reportes.Pedidos().first().Seleccion.contains(
                QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE} = '%1' AND {V_MV_CPTE.IDCOMPLEMENTO} = 0").arg(kClave)))
                << reportes.Pedidos().first().Seleccion.toStdString();
        }
    }
    // A preparation that fails shows its error once and nothing is printed.
    w.Controles().FijaValorBoton(w.Controles().TbarImp, 1, 1);
    w.Controles().LblDestinoDefault->setText(QStringLiteral("Destino: Impresora"));
    w.elegido.mPuntoVentaElectronico = false;
    w.Totales().mImprimirRecibo = false;
    Conexion::FijaGancho([](const Conexion::Sentencia& s) {
        if (s.construida.startsWith(QLatin1String("INSERT INTO AUX_MV_CPTE"), Qt::CaseInsensitive))
            throw ExcepcionBD(ErrorPropio(errbd::kViolacionIntegridad, QStringLiteral("Conflicto"), 547));
    });
    const qsizetype mostrados = guion->mostrados().size();
    guion->Responde(dlg::vbOK);
    FuenteVentana ventana(w.PreGrabacion());
    EXPECT_EQ(imprime(ventana), QStringList{});
    Conexion::FijaGancho({});
    ASSERT_EQ(guion->mostrados().size(), mostrados + 1);
    EXPECT_TRUE(guion->mostrados().last().titulo.contains(QLatin1String("GeneraAuxiliarComprobantes")));
}

}  // namespace
