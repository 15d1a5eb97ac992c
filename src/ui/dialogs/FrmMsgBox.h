#pragma once
// A message box that closes itself after some seconds, or waits for "&Aceptar" when no time is
// given, with a picture chosen by the message-box style.
#include <QDialog>
#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class FrmMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit FrmMsgBox(QWidget* parent = nullptr);

    QString mensaje;
    QString Titulo;
    short Espera = 0;  // seconds; 0 or less: no closing by time

    // The five pictures at one place (0 error, 1 information, 2 question, 3 warning, 4 default).
    QLabel* Image1(int indice) const { return imagenes_.value(indice); }
    QLabel* LblMensaje;
    QFrame* Line1;
    QPushButton* CmdAceptar;
    // The wait: one shot of Espera seconds from the moment the box shows.
    QTimer* TmrEspera;

    void ActualizarLeyenda();
    // The picture of a message-box style (16, 64, 32, 48; anything else the default).
    static int ImagenDeEstilo(int estilo);
    void MuestraImagen(int indice);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void Form_Load();
    void Form_Activate();
    QList<QLabel*> imagenes_;
    bool cargada_ = false;
};

// Shows the box modally with the default picture; returns once it has closed.
void MuestraMensajeSimple(const QString& Mensaje, const QString& Titulo, short Espera);
// The same with the picture of the style.
void MuestraMensajeTemporal(const QString& Mensaje, short Estilo, const QString& Titulo, short Espera);
