#pragma once
// One unknown word of a spelling check: change it (to the chosen suggestion or the typed
// word), leave it, or end the check. Closed by its close box it ends the check.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmOrtografia : public QDialog {
    Q_OBJECT
public:
    enum class Accion { Cambiar, Omitir, Cancelar };

    frmOrtografia(const QString& palabra, const QStringList& sugerencias, QWidget* parent = nullptr);

    // Read after the window closes.
    Accion Respuesta = Accion::Cancelar;
    QString Reemplazo;

    void CmdCambiar_Click();
    void CmdOmitir_Click();
    void CmdCancelar_Click();

    QLabel* lblPalabra = nullptr;
    QListWidget* lstSugerencias = nullptr;
    QLineEdit* txtReemplazo = nullptr;
    QPushButton* CmdCambiar = nullptr;
    QPushButton* CmdOmitir = nullptr;
    QPushButton* CmdCancelar = nullptr;

protected:
    void reject() override;
};
