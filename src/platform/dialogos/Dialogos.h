#pragma once
// The one seam through which every message box, input box, file dialog and modal
// window is shown. On screen these are Qt's; tests install a Guion that answers them
// and records what was shown, so no test ever blocks on a window.
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <variant>

class QDialog;
class QWidget;

namespace dlg {

// Buttons and icons, with the numbers callers combine (as the message box of VB takes them).
enum Botones : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers, numbered as callers test them.
enum Respuesta : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Title used when a caller gives none (the program's own title).
QString TituloPrograma();

int MsgBox(const QString& texto, int botones = vbOKOnly, const QString& titulo = QString());

// Empty text when cancelled, as the original input box answers.
QString InputBox(const QString& mensaje, const QString& titulo = QString(), const QString& defecto = QString());

struct ResultadoArchivo {
    QString nombre;          // chosen path
    bool cancelado = true;
};
// filtro: "Description |*.EXT" pairs separated by "|".
ResultadoArchivo AbrirArchivo(const QString& titulo, const QString& filtro, const QString& carpeta = QString());

// Shows a dialog modally; returns QDialog::exec()'s result.
int MostrarModal(QDialog& dialogo);

// What a window showed, recorded in tests.
struct Mostrado {
    QString tipo;     // "MsgBox", "InputBox", "AbrirArchivo", "Modal"
    QString texto;
    int botones = 0;
    QString titulo;
};

// Script of answers for tests. Answers are taken in order by whichever kind of box
// asks next; an unanswered box is recorded in faltantes and gets Cancel.
class Guion {
public:
    using AccionModal = std::function<int(QDialog&)>;
    using Respuesta = std::variant<int, QString, ResultadoArchivo, AccionModal>;

    Guion();
    ~Guion();
    Guion(const Guion&) = delete;
    Guion& operator=(const Guion&) = delete;

    Guion& Responde(int respuestaMsgBox);
    Guion& RespondeTexto(const QString& texto);
    Guion& RespondeArchivo(const QString& ruta, bool cancelado = false);
    Guion& RespondeModal(AccionModal accion);

    const QList<Mostrado>& mostrados() const { return mostrados_; }
    int faltantes() const { return faltantes_; }
    int pendientes() const { return static_cast<int>(respuestas_.size()); }
    // Texts of the message boxes shown, in order.
    QStringList textos() const;

private:
    friend int dlg::MsgBox(const QString&, int, const QString&);
    friend QString dlg::InputBox(const QString&, const QString&, const QString&);
    friend ResultadoArchivo dlg::AbrirArchivo(const QString&, const QString&, const QString&);
    friend int dlg::MostrarModal(QDialog&);
    std::deque<Respuesta> respuestas_;
    QList<Mostrado> mostrados_;
    int faltantes_ = 0;
    Guion* anterior_ = nullptr;
};

// The script in force, or null on screen.
Guion* GuionActual();

}  // namespace dlg
