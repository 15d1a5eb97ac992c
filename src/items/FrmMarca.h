#pragma once
// The brand and supplier-code panel over the article tab: a brand typed or picked, the
// supplier's code of the article within it, its description, a quantity, and "Agregar" adds the
// line. The lines themselves are made by the entry window through VentanaMarca.
#include <QFrame>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// What the panel needs of the entry window.
class VentanaMarca {
public:
    virtual ~VentanaMarca() = default;
    // Puts the article into a line of its own through the article-code validation.
    virtual void AgregaCodigoMarca(const QString& IdArticulo) = 0;
    // Validates the quantity box into the current line; false when refused.
    virtual bool ValidaCantidadMarca(QLineEdit* caja) = 0;
    // Opens an empty row after the placed line and keeps it in view.
    virtual void NuevaFilaMarca() = 0;
    // Empties the quick code and quantity boxes.
    virtual void LimpiaCajasRapidas() = 0;
    // The box that has the focus, and whether it offers a lookup.
    virtual void CampoActivoMarca(QLineEdit* caja, bool ConConsulta) = 0;
    virtual bool UsaConsultaPorCodigo() { return false; }
};

class FrmMarca : public QFrame {
public:
    // `lista` is where the brand list floats (the article tab); the panel when none.
    FrmMarca(VentanaMarca& ventana, QWidget* padre, QWidget* lista = nullptr);

    QLabel* Encabezado = nullptr;
    QLineEdit* TxtMarca_Nombre = nullptr;
    QLineEdit* TxtMarca_CodArtProv = nullptr;
    QLabel* LblDescArticulo = nullptr;
    QLineEdit* TxtMarca_Cantidad = nullptr;
    QPushButton* CmdAceptarMarca = nullptr;  // its ToolTip holds the code of the article found
    QListWidget* ListBuscaTextual = nullptr;

    // The article of the brand and supplier code typed, found and put into a line.
    void ValidaMarca_CodArtProv();
    // "Agregar": the quantity into the placed line, then a fresh row and an empty panel.
    void CmdAceptarMarca_Click();
    // The brand, supplier code and description of an article in the panel.
    void MostrarMarcaCodArtProv(const QString& IdArticulo);
    // F5 in the brand box and in the supplier-code box.
    void ConsultaMarca();
    void ConsultaArticuloMarca();

    void TxtMarca_Nombre_KeyDown(int KeyCode);
    void ListBuscaTextual_KeyDown(int KeyCode);
    void TxtMarca_CodArtProv_KeyDown(int KeyCode);
    void TxtMarca_Cantidad_KeyDown(int KeyCode);
    // Leaving the supplier-code box finds the pair's article, leaving the quantity box adds the
    // line, as their accepting keys do; only when the user leaves them.
    void TxtMarca_CodArtProv_Validate(Qt::FocusReason razon);
    void TxtMarca_Cantidad_Validate(Qt::FocusReason razon);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void LimpiaHallado();
    void OcultaLista();
    QString Par() const;
    VentanaMarca& v_;
    // The brand and code last looked up or shown: leaving the box with the same pair does not add
    // its line a second time.
    QString parHallado_;
    bool validandoAlSalir_ = false;
};
