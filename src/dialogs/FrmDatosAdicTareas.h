#pragma once
// Additional data of a task line: the additional text (rich text), the estimated start and end
// dates and the technician. The caller reads the texts back however the window was closed.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QTextEdit;

class FrmDatosAdicTareas : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosAdicTareas(QWidget* parent = nullptr);

    QString CodigoTarea, Descripcion, DatosAdicionales, FechaEstInicio, FechaEstFin, IdTecnico;

    // Shows the texts set by the caller.
    void Carga();
    void cmdAceptar_Click();

    QLabel* lblDescripcion = nullptr;
    QTextEdit* txtDatos = nullptr;
    QLineEdit* txtFechaInicio = nullptr;
    QLineEdit* txtFechaFin = nullptr;
    QLineEdit* txtTecnico = nullptr;
};
