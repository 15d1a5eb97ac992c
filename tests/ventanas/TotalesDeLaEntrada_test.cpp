// The entry window's one totals window: F2 after F2 on one desk (a cheque typed and the window
// cancelled, the lines changed, another customer) shows in the totals window and stores exactly
// what a new desk shows and stores for the same document, and the window is made once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "../entry/driver/Escritorio.h"
#include "access/Recordset.h"
#include "payment/totals/BasePago.h"
#include "common/FotoVentana.h"
#include "payment/totals/FrmMvVentasTotales.h"
#include "pricing/puertos/VentanaTotales.h"

namespace {

class TotalesDeLaEntrada : public Escritorio {
protected:
    void SetUp() override {
        Escritorio::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // Every window the program makes is counted.
        RegistraVentanaTotales([this] {
            ++hechas;
            return std::make_unique<FrmMvVentasTotales>();
        });
    }
    void TearDown() override {
        if (ventana) ventana->hide();
        ventana.reset();
        RegistraVentanaTotales([] { return std::make_unique<FrmMvVentasTotales>(); });
        Escritorio::TearDown();
    }

    struct Linea_ {
        const char* articulo;
        const char* cantidad;
        const char* precio;
    };
    // One F2 of the desk: the customer when it changes, lines added, what the clerk does in the
    // totals window.
    struct Paso {
        const char* nombre;
        const char* cliente;  // null: the document goes on
        std::vector<Linea_> lineas;
        dlg::Guion::AccionModal totales;
        bool graba;
    };
    // What a F2 left: the totals window as shown, and the document's stored rows.
    struct Visto {
        QStringList ventana, filas;
    };

    Visto Corre(const Paso& p) {
        // The desk active again once the totals window is gone, as the desktop leaves it.
        QApplication::setActiveWindow(ventana.get());
        QApplication::processEvents();
        if (p.cliente) {
            Cliente(QString::fromLatin1(p.cliente));
        } else {
            // Back to the free line at the end, as the clerk does after the totals window.
            ventana->Controles().SSTab1->setCurrentIndex(1);
            ventana->Controles().MSFlexGrid2->SetRow(ventana->Controles().MSFlexGrid2->Rows() - 1);
            ventana->Controles().MSFlexGrid2->SetCol(0);
            ventana->Controles().VistaGrid2->setFocus();
            QApplication::processEvents();
        }
        for (const Linea_& l : p.lineas)
            Linea(QString::fromLatin1(l.articulo), QString::fromLatin1(l.cantidad), QString::fromLatin1(l.precio));
        Visto v;
        const QString clave = Clave();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        guion->RespondeModal([&v, accion = p.totales](QDialog& d) {
            d.show();
            QCoreApplication::processEvents();
            v.ventana = foto::DeVentana(&d, true);
            return accion(d);
        });
        F2();
        EXPECT_EQ(guion->pendientes(), 0) << p.nombre;
        EXPECT_EQ(Guardados(clave), p.graba ? 1 : 0) << p.nombre << ' ' << Mostrados().toStdString();
        v.filas = Filas(clave);
        return v;
    }
    int Guardados(const QString& clave) {
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE IDCOMPROBANTE = '%1'").arg(clave)).toInt();
    }
    // The document's rows, without what differs by when and under which number it was saved.
    QStringList Filas(const QString& clave) {
        static const QStringList ajenas = {"ID", "IDCOMPROBANTE", "NUMERO", "FECHAHORA_GRABACION"};
        QStringList r;
        for (const char* tabla : {"V_MV_CPTE", "V_MV_CPTEINSUMOS"}) {
            Recordset rs = db->gCnn().Execute(
                QStringLiteral("SELECT * FROM %1 WHERE IDCOMPROBANTE = '%2'").arg(QString::fromLatin1(tabla), clave));
            for (; !rs.Eof(); rs.MoveNext()) {
                QStringList fila;
                for (int i = 0; i < rs.Campos().size(); ++i)
                    if (!ajenas.contains(rs.Campos()[i].toUpper())) fila << rs.Campos()[i] + u'=' + rs.Campo(i).toString();
                r << QString::fromLatin1(tabla) + u' ' + fila.join(u'|');
            }
        }
        return r;
    }
    // The document's stored rows go: the next desk saves the same document anew.
    void Borra() {
        for (const char* sql : {"DELETE FROM V_MV_CPTEINSUMOS WHERE TC = 'NP'", "DELETE FROM V_MV_CPTE WHERE TC = 'NP'"})
            Ejecuta(QString::fromLatin1(sql));
    }
    // A cheque line typed (the means, then the bank) and the window cancelled with Escape.
    static dlg::Guion::AccionModal ChequeYCancela() {
        return [](QDialog& d) {
            auto& w = static_cast<FrmMvVentasTotales&>(d);
            TecleaCheque(w);
            QTest::keyClick(w.VistaPagos, Qt::Key_Escape);
            return d.result();
        };
    }

    int hechas = 0;
};

TEST_F(TotalesDeLaEntrada, CadaF2ComoEnUnaEntradaNueva) {
    const std::vector<Paso> pasos = {
        {"cheque tecleado y cancelado", "CLI00001", {{"ART0001", "2", "100"}}, ChequeYCancela(), false},
        {"otra linea, pagado en efectivo", nullptr, {{"ART0002", "3", "50"}}, PagaEnEfectivo(), true},
        {"otro cliente, aceptado", "CLI00002", {{"ART0002", "1", "50"}}, AceptaTotales(), true},
    };
    // One desk, F2 after F2.
    std::vector<Visto> seguidos;
    Abre(QStringLiteral("SoloNotasPedido"));
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        seguidos.push_back(Corre(p));
        if (p.graba) Borra();
    }
    EXPECT_EQ(hechas, 1);
    // A new desk for each F2, its document typed at once.
    const char* cliente = nullptr;
    std::vector<Linea_> lineas;
    for (size_t i = 0; i < pasos.size(); ++i) {
        SCOPED_TRACE(pasos[i].nombre);
        if (pasos[i].cliente) {
            cliente = pasos[i].cliente;
            lineas.clear();
        }
        lineas.insert(lineas.end(), pasos[i].lineas.begin(), pasos[i].lineas.end());
        ventana->hide();
        Abre(QStringLiteral("SoloNotasPedido"));
        const Visto nuevo = Corre({pasos[i].nombre, cliente, lineas, pasos[i].totales, pasos[i].graba});
        EXPECT_EQ(foto::Diferencia(seguidos[i].ventana, nuevo.ventana), QString());
        EXPECT_EQ(seguidos[i].filas, nuevo.filas);
        if (pasos[i].graba) {
            EXPECT_FALSE(nuevo.filas.isEmpty());
            Borra();
        }
    }
}

}  // namespace
