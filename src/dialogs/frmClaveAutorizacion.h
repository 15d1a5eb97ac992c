#pragma once
// "Requiere Autorización": the business-policy exceptions of a document waiting for a
// supervisor. Requests go to MA_CLAVEPIN and their answers are read back line by line; a
// supervisor at the desk may instead type his user ID and the key derived from the PIN the
// window shows. On a server the PIN is the one the server issued for the request when the window
// opened, and the server weighs the key; on one desk the window makes the PIN and weighs the key
// itself. Requests are stored, and supervisors see them, when "Enviar Solicitud" sends them; a
// manual key stores them for itself, unsent.
//
// Entry points: "Enviar Solicitud" -> cmdEnviar_Click; "Leer Respuesta" -> CmdLeer_Click;
// "Aceptar" (click, Space) -> lblAceptar_Click; Enter, Up, Down in a key box move the focus;
// Esc and the close box -> reject (not accepted).
#include <QDialog>
#include <QList>
#include <QString>

#include "platform/Currency.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmClaveAutorizacion : public QDialog {
    Q_OBJECT
public:
    explicit frmClaveAutorizacion(QWidget* parent = nullptr);

    // ---- public values: the opener's contract ----
    QString TC, idcomprobante;
    bool OK = false;
    QTreeWidgetItem* mItem = nullptr;  // the line being filled
    // The request's own id: answers are read and approvals written under it alone, never under
    // the document's number, which another desk's document may carry too. A new one unless the
    // opener hands the one this document sent before (SolicitudUsable). Shown with the
    // customer and the amount, which the request rows carry for the supervisor.
    QString IdSolicitud;
    QString Cuenta;
    Currency Importe;
    // Shows the id, customer and amount; the opener calls it once they are set.
    void MuestraSolicitud();

    // ---- controls ----
    QLabel* lblPIN = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblSolicitud = nullptr;
    QList<QLineEdit*> txtFields;  // bound to "ClaveP1" (the approver's ID), "ClaveP2", "ClaveP3" (the key)
    QPushButton* lblAceptar = nullptr;
    QPushButton* cmdEnviar = nullptr;
    QPushButton* CmdLeer = nullptr;
    QTreeWidget* Lvw = nullptr;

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
    // The key box bound to the field ("ClaveP1".."ClaveP3").
    QLineEdit* Caja(const QString& campo) const;
    // Two groups of four digits from the system's random source, joined by "-".
    static QString GeneraPIN();
    // On a server: shows the PIN the server issues for the request (Muestra does it before the
    // window shows); nothing is stored. Nothing on one desk, whose PIN was made at loading.
    void PidePIN();
    // The box shown while the server keeps this login's manual key closed for its wrong keys.
    static QString TextoClaveBloqueada();

    // ---- the requests' life ----
    // Minutes a request is read back and may be taken by a save: setting
    // "MinutosVigenciaAutorizacion", 30 when missing or not a positive number.
    static int MinutosVigencia();
    // " AND ..." of a request still valid and not yet taken by a save.
    static QString CondicionVigente();
    // A new request id: ten letters and digits from the system's random source.
    static QString NuevaSolicitud();
    // Whether the id may be used again: no row of it stored, or all of them valid and not taken.
    static bool SolicitudUsable(const QString& id);
    // Whether this window may ask again under request `id`: usable, and holding just the
    // exceptions the window lists, or none yet. A request holding others is not added to: its
    // approval covers what it held when it was sent or its PIN was read.
    bool PuedeSeguir(const QString& id) const;
    // Takes the approved request inside the save's open transaction of the main connection, so
    // that a rolled-back save leaves it to the next try and a committed one to nobody. False,
    // with the reason in `motivo`, when it was taken already, has expired or is not all approved.
    // A failing statement throws, and the save's runner undoes the batch.
    static bool TomaSolicitud(const QString& id, QString& motivo);

    void cmdEnviar_Click();
    void CmdLeer_Click();
    void lblAceptar_Click();
    // Shown modally through the dialog seam; OK says how it ended.
    void Muestra();
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString Condicion(const QTreeWidgetItem* linea) const;
    // A line's request, stored once; `enviada` false: for the manual key, not sent.
    void Solicita(const QTreeWidgetItem* linea, const QString& fecha, const QString& hora, bool enviada);
    // Every line's request, stored once; sent (with those stored earlier for the key) when
    // `enviadas`. On a server they are stored for the key, the PIN is read again (the server
    // then fixes the request's rows) and the request must hold the list and nothing else, or the
    // window takes a new request with a PIN of its own (`misma` false); then sent. False, with a
    // box, when no request could be stored as listed.
    bool GuardaSolicitudes(bool enviadas, bool* misma = nullptr);
    // The exceptions the request holds, and those the window lists, each "TC|COMPROBANTE|ARTICULO|MOTIVO"
    // in capitals, sorted, once each.
    QStringList FilasGuardadas(const QString& id) const;
    QStringList FilasListadas() const;
    // A new request id, shown.
    void Renueva();
    void LeePIN();
    // The server's manual road: rows approved, -1 refused, -2 while no constant is set, -3 while
    // this login's manual road is closed.
    int AutorizaEnServidor(const QString& id, const QString& tipeada);
    // The manual road refused while no constant is set, and while the server keeps it closed.
    void SinConstante();
    void ClaveBloqueada();
    // The supervisor's name for the ID typed, empty when no such user exists.
    QString Aprobador() const;
    bool mTodasAutorizadas = false;
    bool mClaveRechazada = false;
    int intentosClave_ = 0;
};
