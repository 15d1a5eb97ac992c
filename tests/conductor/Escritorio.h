#pragma once
// The entry window on the demo company as a clerk uses it: a header typed with keys, article
// lines typed in the grid, F2 and the totals window accepted with F2, every box scripted.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>
#include <optional>

#include "access/Configuracion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/Suplentes.h"
#include "lines/FlexGrid.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Identidad.h"
#include "ui/actionbar/UtilKov.h"

class Escritorio : public BaseDePrueba {
protected:
    Escritorio() { conDemo = true; }
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(carpeta.path());
        identidad::FijaCarpetaDatos(carpeta.path());
        gUsuarioLogeado = QStringLiteral("DEMO");
        gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
        gTituloClientes = QStringLiteral("CLI");
        gTituloProveedores = QStringLiteral("PRO");
        gCantidadDecimales = QStringLiteral("2");
        gUsaMultilesMonedas = true;
        gUnegocio = QStringLiteral("   1");
        suplentes::Reinicia();
    }
    void TearDown() override {
        if (ventana) ventana->hide();
        ventana.reset();
        identidad::FijaCarpetaPrograma(QString());
        identidad::FijaCarpetaDatos(QString());
        BaseDePrueba::TearDown();
    }

public:
    void Ajuste(const QString& clave, const std::optional<QString>& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        if (valor)
            Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                        .arg(clave, QString(*valor).replace(QLatin1Char('\''), QStringLiteral("''"))));
    }

protected:
    // The desk of a mode word ("SoloRemitos", "SoloNotasPedido"...), loaded and shown.
    FrmMvVentas& Abre(const QString& modo) {
        ventana = std::make_unique<FrmMvVentas>();
        ventana->pLlamadaInterna = true;
        ventana->gLineaDeComando = QStringLiteral("@ParametroAdicional=") + modo + QStringLiteral(";");
        ventana->Form_Load();
        ventana->show();
        ventana->activateWindow();
        QApplication::processEvents();
        ventana->mVModificaPrecio = true;
        ventana->mVDescuentos = true;
        return *ventana;
    }
    static void Teclas(QWidget* w, const QString& texto) {
        for (const QChar c : texto) {
            const int tecla = c == u'*' ? Qt::Key_Asterisk : QKeySequence(QString(c))[0].key();
            QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
            QKeyEvent r(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &p);
            QApplication::sendEvent(w, &r);
        }
    }
    // The customer typed into its box and accepted with Enter; then line entry on the articles.
    void Cliente(const QString& cuenta) {
        QLineEdit* caja = ventana->Caja(QStringLiteral("CUENTA"));
        caja->setFocus();
        caja->clear();
        QTest::keyClicks(caja, cuenta);
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
        // The number comes with the accepted customer; where the customer's checks do not
        // give one, the desk's own numbering does.
        if (Clave().isEmpty()) ventana->AsignarNumeroComprobante(true);
        ventana->DetalleOn(true);
        ventana->SSTab1->setCurrentIndex(1);
        ventana->MSFlexGrid2->SetRow(ventana->MSFlexGrid2->Rows() - 1);
        ventana->MSFlexGrid2->SetCol(0);
        ventana->VistaGrid2->setFocus();
        QApplication::processEvents();
    }
    void Escribe(const QString& texto) {
        Teclas(ventana->VistaGrid2, texto.left(1));
        if (texto.size() > 1) Teclas(ventana->txtEdit2, texto.mid(1));
        QTest::keyClick(ventana->txtEdit2, Qt::Key_Return);
        QApplication::processEvents();
    }
    // An article line: code, quantity and price, each accepted with Enter.
    void Linea(const QString& articulo, const QString& cantidad, const QString& precio) {
        Escribe(articulo);
        Escribe(cantidad);
        if (ventana->MSFlexGrid2->Col() == 17) Escribe(precio);
    }
    // The totals window accepted with F2, as the clerk does.
    static dlg::Guion::AccionModal AceptaTotales() {
        return [](QDialog& d) {
            int f2 = 113;
            static_cast<FrmMvVentasTotales&>(d).Form_KeyDown(f2, 0);
            return d.result();
        };
    }
    static dlg::Guion::AccionModal CierraModal() { return [](QDialog&) { return int(QDialog::Rejected); }; }
    void F2() {
        QTest::keyClick(ventana.get(), Qt::Key_F2);
        QApplication::processEvents();
    }
    QString Mostrados() const { return guion->textos().join(QStringLiteral(" | ")); }
    QString Clave() {
        return (ventana->TextoCaja(QStringLiteral("SUCURSAL")) + ventana->TextoCaja(QStringLiteral("NUMERO")) +
                ventana->TextoCaja(QStringLiteral("LETRA")))
            .trimmed();
    }
    std::unique_ptr<FrmMvVentas> ventana;
};
