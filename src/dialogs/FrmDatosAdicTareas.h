#pragma once
// "Datos Adicionales de Tareas": one task line's formatted text (kept as RTF, which the
// suite's other programs read), technician and estimated start and end dates.
//
// Files: FrmDatosAdicTareas.cpp (layout, loading, field checks, keys, lookup, accept),
// FrmDatosAdicTareas_Texto.cpp (the text toolbar: clipboard, formats, spelling).
//
// Entry points:
//   F2, CmdAceptar ............ CmdAceptar_Click (no field check)
//   F5, CmdConsultar .......... Consultar (date picker or technician lookup)
//   Enter/Up/Down in a box .... CampoValida, then the focus moves
//   tbToolBar ................. tbToolBar_ButtonClick(Key)
//   Esc ....................... nothing; the close box closes without accepting
//
// The caller sets the public values, calls Form_Load, shows the window and reads the values
// back: only Accept changes them.
#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolBar;

class FrmDatosAdicTareas : public QDialog {
    Q_OBJECT
public:
    explicit FrmDatosAdicTareas(QWidget* parent = nullptr);

    QString CodigoTarea, Descripcion, DatosAdicionales, FechaEstInicio, FechaEstFin, IdTecnico;
    // The document's date; no estimated start may lie before it. Empty: not checked.
    QString FechaInicioComprobante;
    bool lHayError = false;

    void Form_Load();
    void CampoValida(QLineEdit* texto);
    void Consultar();
    void CmdAceptar_Click();
    // The toolbar's command by its Key ("Bold", "Paste", "Spell Check"...), case ignored.
    void tbToolBar_ButtonClick(const QString& Key);
    // The box of a field (DataField, case ignored); null when none.
    QLineEdit* Caja(const QString& campo) const;
    // The toolbar button of a Key.
    QAction* Boton(const QString& Key) const;

    QLabel* lblTarea = nullptr;
    QList<QLineEdit*> TxtFields;  // 0 FechaEstFin, 1 FechaEstInicio, 2 IdTecnico
    QLabel* LblResponsable = nullptr;
    QToolBar* tbToolBar = nullptr;
    QTextEdit* txtRtf = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdConsultar = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CreaBarra();
    void TxtFields_KeyDown(int indice, int KeyCode);
    void Copia(bool corta);
    void Pega();
    void CambiaFormato(const QString& Key);
    void CambiaVinetas();
    void CorrectorOrtografico();

    int activo_ = 0;  // the box a lookup works on
};
