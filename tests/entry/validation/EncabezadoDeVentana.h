#pragma once
// The entry window's header on the demo company, as field validation sees it on the window:
// an invoice ("FC") to customer CLI00001, VAT condition 1, the date 14/12/2026, business unit 1.
// The window is made offscreen and not shown; its boxes, grids and flags are the state the
// checks read and write.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "access/BaseServidor.h"
#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "common/VentanaVentas.h"
#include "entry/checks/Anulacion.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/document/CampoEntrada.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "ui/actionbar/UtilKov.h"

// A fresh script: the old one goes first, so the seam never points at a dead one.
inline void NuevoGuionDe(std::unique_ptr<dlg::Guion>& guion) {
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
}
// A child desk: the parent's database (named by the variable) in place of its own.
inline void AbreBaseDelPadreEn(DB_Dll& db, const char* variable) {
    db.gCnn().Close();
    db.gDbName = qEnvironmentVariable(variable);
    db.OpenServerADODB(false, 3, QString(), false, true);
    ASSERT_TRUE(db.gOpenFlag);
}

class EncabezadoDeVentana : public VentanaVentas {
protected:
    void SetUp() override {
        VentanaVentas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        NuevaVentana();
    }
    // A fresh window, as the set-up leaves it.
    void NuevaVentana() {
        e.reset();
        Abre();
        e = std::make_unique<VentanaDeFrm>(*ventana);
        ASSERT_TRUE(Tipo(QStringLiteral("FC")));
        e->FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("   1"));
        e->FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
        e->FijaCaja(QStringLiteral("Fecha"), QStringLiteral("14/12/2026"));
    }
    void TearDown() override {
        e.reset();
        VentanaVentas::TearDown();
    }
    void NuevoGuion() { NuevoGuionDe(guion); }
    // On a clerk's login the server takes nobody at the desk for an administrator: the removal of
    // the stored document `tc` `id` comes with a supervisor's approval, got first as the approval
    // window leaves it (sent by this desk's user, approved, not yet taken), and the removal takes
    // it. The owner's login needs none: nothing then.
    void AnulacionAprobada(const QString& tc, const QString& id) {
        if (!ComoCajero()) return;
        // The approver is a supervisor the server knows as one.
        if (!supervisor_) {
            CreaRolUsuario(ServidorPostgres(), basePostgres, QStringLiteral("SUPERVISOR"), QStringLiteral("jefe"),
                           GrupoEscritorio::Supervisores);
            supervisor_ = true;
        }
        const QString solicitud = QStringLiteral("A") + id;
        Ejecuta(QStringLiteral("DELETE FROM MA_CLAVEPIN WHERE IDSOLICITUD = '%1'").arg(solicitud));
        Ejecuta(QStringLiteral("INSERT INTO MA_CLAVEPIN (FECHASOLICITUD, HORASOLICITUD, TC, IDCOMPROBANTE, IDARTICULO, MOTIVO, "
                               "MENSAJE_1, AUTORIZADO, USUARIO, MENSAJE_2, IDSOLICITUD, SOLICITANTE, SOLICITADA, CONSUMIDA, ENVIADA) "
                               "VALUES ('14/12/26', '10:30', '%1', '%2', '', '%3', 'Anulacion', 1, 'SUPERVISOR', 'AUTORIZADO', '%4', "
                               "'%5', localtimestamp, 0, 1)")
                    .arg(tc, id, QString::fromLatin1(kExcepcionAnulacion), solicitud, gUsuarioLogeado));
    }
    void AbreBaseDelPadre(const char* variable) { AbreBaseDelPadreEn(*db, variable); }
    // The type entry whose code ends the list's text ("NP", "FC-C"), chosen as a click does.
    bool Tipo(const QString& entrada) {
        FrmMvVentas& f = *ventana;
        int indice = f.Controles().CmbTC->findText(QString(30, QLatin1Char(' ')) + entrada, Qt::MatchEndsWith);
        if (indice < 0) {
            // An order desk lists only orders, and the electronic types need their setting:
            // the full list for the others.
            if (entrada.startsWith(QLatin1Char('E'))) Ajuste(QStringLiteral("USAFCELECTRONICA"), QStringLiteral("SI"));
            if (entrada == u"RM-C") Ajuste(QStringLiteral("UsaRemitoContado"), QStringLiteral("SI"));
            if (entrada.contains(QLatin1String("FP"))) gUsaFacturaProforma = true;  // a desk that uses pro forma invoices
            if (entrada.startsWith(QLatin1String("TK"))) ImpresoraFiscal(true);       // tickets need a fiscal printer
            f.modo.mSoloNotasPedido = false;
            f.Modos().ArmaListaTipos();
            indice = f.Controles().CmbTC->findText(QString(30, QLatin1Char(' ')) + entrada, Qt::MatchEndsWith);
        }
        EXPECT_GE(indice, 0) << entrada.toStdString();
        if (indice < 0) return false;
        // The entry already chosen is not chosen again: a click numbers the document afresh.
        if (f.Controles().CmbTC->currentIndex() == indice) return true;
        f.Controles().CmbTC->setCurrentIndex(indice);
        f.Modos().CmbTC_Click();
        return true;
    }
    FlexGrid& Grilla() { return *ventana->Controles().MSFlexGrid2; }
    EstadoValidacion& Estado() { return ventana->mValidacion; }
    bool GrabarHabilitado() { return ventana->Controles().UtilKov1->GrabarEnabled().toBool(); }
    bool CancelarHabilitado() { return ventana->Controles().UtilKov1->BotonEnabled(QStringLiteral("Cancelar")).toBool(); }
    // Types the text into the header box and accepts it, as the window does.
    bool Valida(const QString& campo, const QString& texto) {
        QLineEdit* caja = ventana->Cabecera().CajaSiHay(campo);
        EXPECT_NE(caja, nullptr) << campo.toStdString();
        if (!caja) return false;
        caja->setText(texto);
        return e->Valida(caja);
    }

    // An article line of a stored document.
    void LineaGuardada(const QString& tc, const QString& clave, const QString& articulo) {
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, "
                               "IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, ALICIVA, EXENTO, TOTAL, "
                               "IMPUESTOS) VALUES ('%1', '%2', 0, 1, '%3', 'Guardada', 'UN', 'UN', 4, 1, 121, 100, 21, 0, 484, 0)")
                    .arg(tc, clave, articulo));
    }
    // Article lines on list 1, class 1, letter A and warehouse 1, the grid's row 1 current.
    void PreparaArticulos() {
        e->FijaCaja(QStringLiteral("IDLISTA"), QStringLiteral("   1"));
        e->FijaCaja(QStringLiteral("CLASEPR"), QStringLiteral("1"));
        e->FijaCaja(QStringLiteral("LETRA"), QStringLiteral("A"));
        e->FijaCaja(QStringLiteral("IDDEPOSITO"), QStringLiteral("   1"));
        Grilla().SetRows(4);
        Grilla().SetRow(1);
        // The window's line services and settings come with its first check of a box.
        ASSERT_TRUE(Valida(QStringLiteral("CodigoPostal"), QString()));
    }
    // ART0001 on rows 1 and 3 (row 2 empty), each accepted by the dispatcher; then their
    // prices and the total marked.
    void LineasDeArticulo() {
        for (int f : {1, 3}) {
            Grilla().SetRow(f);
            CampoMemoria editor(QStringLiteral("txtEdit2"), QStringLiteral("IdArticulo"), QString(), QStringLiteral("ART0001"));
            ASSERT_TRUE(e->Valida(editor)) << guion->textos().join('|').toStdString();
        }
        NuevoGuion();
        MarcaPrecios();
    }
    // A price no list gives, on each line, and a total no sum gives: pricing from the list and
    // totalling replace them.
    void MarcaPrecios() {
        ventana->Controles().LblTotal->setText(kMarca);
        for (int f = 1; f < Grilla().Rows(); ++f)
            if (!Grilla().TextMatrix(f, ColArt::Codigo).isEmpty()) Grilla().SetTextMatrix(f, ColArt::PrecioSinIVA, kMarca);
    }
    // Whether the lines were priced from the list again since MarcaPrecios (all or none).
    bool Repreciadas() {
        int lineas = 0, repreciadas = 0;
        for (int f = 1; f < Grilla().Rows(); ++f) {
            if (Grilla().TextMatrix(f, ColArt::Codigo).isEmpty()) continue;
            ++lineas;
            repreciadas += Grilla().TextMatrix(f, ColArt::PrecioSinIVA) != kMarca;
        }
        EXPECT_TRUE(repreciadas == 0 || repreciadas == lineas) << "solo algunas lineas";
        return repreciadas > 0;
    }
    // Whether the document's total was worked out again since MarcaPrecios.
    bool TotalRehecho() { return ventana->Controles().LblTotal->text() != kMarca; }
    const QString kMarca = QStringLiteral("0,01");

    std::unique_ptr<VentanaDeFrm> e;

private:
    bool supervisor_ = false;
};
