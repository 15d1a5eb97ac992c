#pragma once
// The e-mail send window as the desk uses it: its sender, recipients and subject boxes, the
// switch that shows it before sending, and the check that mails a document. Until mail
// delivery is built nothing is sent: each check is recorded with the boxes as they stood.
#include <QList>
#include <QString>

class FrmEnviar {
public:
    bool MostrarAntes = false;
    QString De, Para, Asunto;  // the text boxes bound to "De", "Para", "Asunto"

    struct Verificacion {
        QString Cuenta, TC, IdComprobante;
        bool PorPantalla = false, ForzarEnvio = false;
        bool MostrarAntes = false;
        QString De, Para, Asunto;
    };
    // Mails the document when its type has an active rule, or, forced, shows the filled
    // window; here it only records the request. Always false: nothing was sent.
    bool VerificaeMail(const QString& Cuenta, const QString& TC, const QString& IdComprobante, bool PorPantalla,
                       bool ForzarEnvio);
    QList<Verificacion> verificaciones;
};

// The shared instance, created on first use.
FrmEnviar& gFrmEnviar();
void LiberaFrmEnviar();
