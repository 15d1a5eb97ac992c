// The article grid's line entry lent to the routines that fill a document in bulk, and the
// text import (Ctrl+I, the bar's "PLANILLA").
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>

#include "entry/pickers/AlimentaLineas.h"
#include "entry/pickers/ArchivoImportacion.h"
#include "entry/pickers/ImportacionLineas.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "stock/RutinasStock.h"

namespace {

class EntradaDeVentana : public EntradaDeLineas {
public:
    explicit EntradaDeVentana(FrmMvVentas& f) : f_(f) {}
    int Filas() const override { return f_.MSFlexGrid2->Rows(); }
    void FijaFilas(int filas) override { f_.MSFlexGrid2->SetRows(filas); }
    QString Celda(int fila, int col) const override { return f_.MSFlexGrid2->TextMatrix(fila, col); }
    void FijaCelda(int fila, int col, const QString& texto) override { f_.MSFlexGrid2->SetTextMatrix(fila, col, texto); }
    bool EntraEnCelda(int fila, int col, const QString& texto) override {
        FlexGrid* g = f_.MSFlexGrid2;
        g->SetRow(fila);
        g->SetCol(col);
        f_.MSFlexGrid2_DblClick();
        // A cell the editor does not open on (a locked line, a quantity taken from the origin)
        // takes no text.
        if (!f_.txtEdit2->isVisible()) return false;
        f_.txtEdit2->setText(texto);
        f_.mValidacion.CampoInvalido = false;
        // Stays set when the key never reaches the validation.
        f_.mHayError = true;
        int enter = 13;
        f_.TxtEdit2_KeyDown(enter, 0);
        const bool aceptado = !f_.mHayError && !f_.mValidacion.CampoInvalido;
        // A refused text is dropped: left open, the next cell would take it for another try
        // and tell the same refusal again.
        if (!aceptado) CierraEditor();
        return aceptado;
    }
    bool ValidaCodigo(int fila, const QString& codigo) override {
        FlexGrid* g = f_.MSFlexGrid2;
        g->SetRow(fila);
        g->SetCol(ColArt::Codigo);
        controles::FijaDataField(f_.txtEdit2, QStringLiteral("IDARTICULO"));
        f_.txtEdit2->setText(codigo);
        f_.mValidacion.CampoInvalido = false;
        const bool aceptado = f_.CampoValida(f_.txtEdit2);
        return aceptado && !f_.mValidacion.CampoInvalido;
    }
    void FijaCargaInterna(bool activa) override { f_.bloqueos.mInsertandoLineas = activa; }
    void VaciaFila(int fila) override {
        FlexGrid* g = f_.MSFlexGrid2;
        CierraEditor();
        for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(fila, c, QString());
        g->SetRow(fila);
        g->SetCol(ColArt::Codigo);
        f_.MuestraTotalDocumento();
    }
    void ProcesaEventos() override { QApplication::processEvents(); }

private:
    // Hidden first, the editor's own leave and focus handlers pass it by.
    void CierraEditor() {
        if (f_.txtEdit2->isVisible()) f_.txtEdit2->hide();
    }
    FrmMvVentas& f_;
};

}  // namespace

std::unique_ptr<EntradaDeLineas> FrmMvVentas::EntradaDeLote() { return std::make_unique<EntradaDeVentana>(*this); }

void FrmMvVentas::Importar() {
    QString texto, formato, separador;
    ObtieneFormatoImportacion(texto, formato, separador);
    if (dlg::MsgBox(QStringLiteral("Este proceso toma el contenido del archivo de texto seleccionado para ingresarlo a "
                                   "la grilla\r\n") +
                        texto,
                    dlg::vbYesNo, QStringLiteral("Atención")) != dlg::vbYes)
        return;
    const dlg::ResultadoArchivo archivo =
        dlg::AbrirArchivo(QStringLiteral("Buscar Archivos"), QStringLiteral("Archivos de Texto|*.Txt;"));
    if (archivo.cancelado || archivo.nombre.trimmed().isEmpty()) return;
    LecturaImportacion lectura;
    QString error;
    if (!LeeArchivoImportacion(archivo.nombre, formato, separador, lectura, &error)) {
        dlg::MsgBox(QStringLiteral("No se pudo leer el archivo ") + archivo.nombre + QStringLiteral("\r\n") + error,
                    dlg::vbExclamation, QStringLiteral("Atención"));
        return;
    }
    {
        Utilidades::CursorEspera(1);
        const auto fin = qScopeGuard([] { Utilidades::CursorEspera(0); });
        const std::unique_ptr<EntradaDeLineas> entrada = EntradaDeLote();
        ImportaLineas(*entrada, lectura, FNTC());
    }
    dlg::MsgBox(MensajeFinImportacion(lectura), dlg::vbOKOnly);
}
