#pragma once
// The report preview window: one page at a time, at a chosen zoom, with a Print button.
#include <QDialog>
#include <QImage>

#include "platform/report/MotorReportes.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace reporte {

class VistaPreviaReporte : public QDialog {
    Q_OBJECT
public:
    VistaPreviaReporte(const Paginas& paginas, const QString& titulo, QWidget* padre = nullptr);
    int PaginaActual() const { return actual_; }  // from 0
    void IrAPagina(int pagina);
    double Zoom() const { return zoom_; }
    void FijaZoom(double zoom);  // 1 = actual size on screen
    // A page drawn at a resolution in dots per inch, white paper.
    QImage ImagenPagina(int pagina, double dpi) const;

private:
    void Muestra();
    void Imprime();

    const Paginas& paginas_;
    int actual_ = 0;
    double zoom_ = 1;
    QPushButton* anterior_;
    QPushButton* siguiente_;
    QLabel* numero_;
    QComboBox* zoomes_;
    QLabel* hoja_;
    QScrollArea* desplazable_;
};

}  // namespace reporte
