#pragma once
// "Consulta de Comprobantes": lists the stored or pending documents of one kind and hands back
// the one the user picks (TC, Filtro in; NroComprobante, IdComplemento, Proveedor out).
//   FrmConsComprobantes.cpp        controls, loading, answer, sort, touch layout, closing
//   ConsultaCptes.h/.cpp           kind keys, search condition, statements, headers (no window)
//   ModeloConsComprobantes.h/.cpp  the rows and their column texts
// Entry points: Load -> Form_Load; CmdBuscar -> ConsultaCptes; CmdAceptar, double click and
// Enter in the list -> CmdAceptar_Click; CmdCancelar and the close box -> Unload; header click
// -> ListView1_ColumnClick.
#include <QString>

#include "entry/pickers/ConsultaCptes.h"
#include "lines/puertos/ConsultaComprobantes.h"

class ModeloConsComprobantes;
struct FilaCptes;
class QLineEdit;
class QPushButton;
class QTreeView;

class FrmConsComprobantes : public VentanaConsComprobantes {
    Q_OBJECT
public:
    explicit FrmConsComprobantes(QWidget* parent = nullptr);
    ~FrmConsComprobantes() override;

    QLineEdit* TxtNombre;
    QLineEdit* TxtNumero;
    QPushButton* CmdBuscar;
    QTreeView* ListView1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    ModeloConsComprobantes* Modelo() const { return modelo_; }

    // The window's loading: the first run, the touch layout when configured, the theme.
    void Form_Load();
    // One run: translate the kind (first run only), headers, statement, rows.
    void ConsultaCptes();
    void Encolumnar();
    int ObtieneIndiceImagen(const QString& clave) const { return 0; }
    void CmdAceptar_Click();
    void ListView1_ColumnClick(int columna);
    // Empties the list and hides the window; a run still adding rows stops.
    void Unload();
    bool Corriendo() const { return corriendo_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void DimensionaColumnas();
    // The row's extra read (supplier name, reception) and the rows a kind leaves out.
    bool PreparaFila(FilaCptes& fila);

    ModeloConsComprobantes* modelo_;
    ClaveComprobante clave_;
    bool traducida_ = false;
    bool cargada_ = false;
    bool corriendo_ = false;
    bool cerrada_ = false;
    int columnaOrden_ = -1;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
};
