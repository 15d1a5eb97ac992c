#pragma once
// "Requiere Autorización": the business-policy exceptions of a document waiting for a
// supervisor. Requests go to MA_CLAVEPIN and their answers are read back line by line; a
// supervisor at the desk may instead type the key derived from the PIN the window shows.
#include <QDialog>
#include <QString>

class QDateTime;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmClaveAutorizacion : public QDialog {
    Q_OBJECT
public:
    explicit frmClaveAutorizacion(QWidget* parent = nullptr);

    QString TC, idcomprobante;
    bool OK = false;
    QTreeWidgetItem* mItem = nullptr;  // the line being filled
    QTreeWidget* Lvw = nullptr;
    QLabel* LblPin = nullptr;
    QLineEdit* TxtClave = nullptr;       // the manual key
    QLineEdit* TxtSupervisor = nullptr;  // who gives it
    QPushButton* CmdEnviar = nullptr;
    QPushButton* CmdLeer = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCerrar = nullptr;
    QString Pin1, Pin2;  // the PIN's two four-digit parts
    // Wrong keys a request allows: the last one refuses the request.
    static constexpr int kIntentosClave = 3;
    int IntentosClave() const { return intentosClave_; }

    // List columns (0-based): the line's text is column 0.
    enum Columna { Autorizado = 0, FechaHora, Motivo, Mensaje, TipoCpte, NroComprobante, Articulo, Descripcion,
                   Responsable, FechaHoraRespuesta, Columnas };
    // Ten headers, each as wide as a row of X letters of its length.
    void PreparaLista();
    // A new line keyed "A" + running number; it becomes mItem.
    QTreeWidgetItem* AgregaLinea(const QString& motivo, const QString& mensaje, const QString& articulo,
                                 const QString& descripcion);

    void CmdEnviar_Click();
    void CmdLeer_Click();
    void CmdAceptar_Click();
    void CmdCerrar_Click();
    // Shown modally through the dialog seam; OK says how it ended.
    void Muestra();

private:
    QString CondicionLinea(const QTreeWidgetItem* linea) const;
    bool HaySolicitud(const QTreeWidgetItem* linea) const;
    void GuardaSolicitud(const QTreeWidgetItem* linea, const QDateTime& ahora, const QString& usuario);
    void NuevoPin();
    int intentosClave_ = 0;
};
