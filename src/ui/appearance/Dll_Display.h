#pragma once
// The processing banner: a small borderless window in the middle of the screen with an
// animation, up to three centred lines and, when the work allows it, a cancel button that the
// long loop reads on its next update. And a percentage bar drawn into a picture box.
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

class Lbf_CtrlDisplay : public QWidget {
    Q_OBJECT
public:
    explicit Lbf_CtrlDisplay(QWidget* parent = nullptr);

    // The three lines, the control array LblCtrol(0) to (2).
    QLabel* LblCtrol(int indice) const { return lineas_.value(indice); }
    QPushButton* CmdDisplayCancelar;
    QLabel* Image1;
    QTimer* Timer1;
    // The animation's frames, numbered from 1 as the image list numbers them.
    QList<QPixmap> ImageList1;
    int Contador() const { return contador_; }

    // Every 100 ms: the next frame, back to the first after the twelfth.
    void Timer1_Timer();

    static constexpr int kCuadros = 12;
    // The frames: a ring of dots with a bright head turning one step each frame.
    static QList<QPixmap> CuadrosAnimacion(QSize tamano);

private:
    void Form_Load();
    QList<QLabel*> lineas_;
    int contador_ = 0;
};

class Dll_Display {
public:
    ~Dll_Display();
    // Opens the banner (not modal), with the cancel button when the work can be cancelled.
    void CartelInicio(const QString& Titulo, bool PermiteCancelar = false);
    // Writes the lines given (a line not given keeps its text; a null one is empty), lets
    // pending events run once, and tells whether the user pressed the cancel button.
    void CartelMostrar(bool& Cancelado, std::optional<QVariant> L1 = std::nullopt, std::optional<QVariant> l2 = std::nullopt,
                       std::optional<QVariant> l3 = std::nullopt);
    void CartelCerrar();
    // Keeps the banner above every other window, or not; its place and size stay.
    void Siempre_Visible(bool valor);
    // The banner window, made and loaded on first use (tests read it).
    Lbf_CtrlDisplay* Ventana() const { return ventana_; }

private:
    Lbf_CtrlDisplay& Carga();
    static QString TextoSeguro(const QVariant& valor);
    QPointer<Lbf_CtrlDisplay> ventana_;
};

// The one banner of the program, created on first use.
Dll_Display& gDisplay();
void LiberaGDisplay();

// Draws a percentage bar and its caption ("text NN%") into a picture box; the caption under the
// bar shows in inverted colours. The colour is 0x00BBGGRR.
void DibujaProgreso(QLabel* Picture, double Porcentaje, int Color, const QString& Texto);
