/*
 * Takes a customer's details in a small dialog and closes with a choice between a regular account
 * and an occasional customer. The kCajas table drives both the building of the boxes and their
 * filling from the customer view, with the data field as the link. The CUIT check leaves its
 * verdict in LblProceso, where an empty label means the number passed, and any account it finds in
 * gCodigo. The regular choice depends on that label, while the occasional one drops the account.
 * The outcome stays in Aceptar, gCodigo and the boxes.
 */
#include "dialogs/FrmCliEventual.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "platform/utilidades/Utilidades.h"
#include "routines/ModTablas.h"

namespace {
// Joins a box to a column of VT_CLIENTES. The two names differ only for the document type,
// DOCUMENTOTIPO on the box and DOCUMENTO_TIPO in the view, so neither can stand in for the other.
struct DefinicionCaja {
    const char* campo;
    const char* titulo;
    const char* columna;  // of the customer view, for an account found by its number
};
const DefinicionCaja kCajas[] = {
    {"NUMERO_DOCUMENTO", "C.U.I.T.", "NUMERO_DOCUMENTO"}, {"CONTACTO", "Nombre", "CONTACTO"},
    {"CALLE", "Calle", "CALLE"},                         {"LOCALIDAD", "Localidad", "LOCALIDAD"},
    {"CPOSTAL", "C.Postal", "CPOSTAL"},                  {"IVA", "Cond. IVA", "IVA"},
    {"DOCUMENTOTIPO", "Tipo Doc.", "DOCUMENTO_TIPO"},
};

// Keeps the ASCII digits alone, so "20-12345678-6" becomes "20123456786"; text without digits
// gives an empty string.
QString SoloDigitos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}
}  // namespace

FrmCliEventual::FrmCliEventual(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCliEventual"));
    setWindowTitle(QStringLiteral("Cliente | Cliente Eventual"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    for (const DefinicionCaja& d : kCajas) {
        auto* c = new QLineEdit(this);
        // The boxes share one object name, so a search by name cannot tell them apart; the data
        // field set next is what Caja goes by.
        c->setObjectName(QStringLiteral("txtfields"));
        controles::FijaDataField(c, QString::fromLatin1(d.campo));
        txtfields << c;
        if (QLatin1String(d.campo) == QLatin1String("NUMERO_DOCUMENTO")) {
            auto* fila = new QHBoxLayout;
            fila->addWidget(c, 1);
            CmdValidaCuit = new QPushButton(QStringLiteral("[F7] &Obtener Datos AFIP"), this);
            CmdValidaCuit->setObjectName(QStringLiteral("CmdValidaCuit"));
            fila->addWidget(CmdValidaCuit);
            f->addRow(QString::fromUtf8(d.titulo), fila);
        } else {
            f->addRow(QString::fromUtf8(d.titulo), c);
        }
    }
    l->addLayout(f);
    LblProceso = new QLabel(this);
    LblProceso->setObjectName(QStringLiteral("LblProceso"));
    l->addWidget(LblProceso);
    auto* botones = new QHBoxLayout;
    CmdHabitual = new QPushButton(QStringLiteral("[F2] Cliente Habitual"), this);
    CmdHabitual->setObjectName(QStringLiteral("CmdHabitual"));
    CmdEventual = new QPushButton(QStringLiteral("[F3] Cliente Eventual"), this);
    CmdEventual->setObjectName(QStringLiteral("CmdEventual"));
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] &Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    for (QPushButton* b : {CmdHabitual, CmdEventual, CmdCancelar}) {
        // Without this, Enter in a box could make one of these three the dialog's default button
        // and close it by accident.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    l->addLayout(botones);
    connect(CmdValidaCuit, &QPushButton::clicked, this, [this] { CmdValidaCuit_Click(); });
    connect(CmdHabitual, &QPushButton::clicked, this, [this] { CmdHabitual_Click(); });
    connect(CmdEventual, &QPushButton::clicked, this, [this] { CmdEventual_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    setMinimumWidth(460);
}

// Compares data fields without regard to case and gives nullptr when none matches. Texto then
// returns an empty string and Fija does nothing, so a misspelt field name passes silently.
QLineEdit* FrmCliEventual::Caja(const QString& campo) const {
    for (QLineEdit* c : txtfields)
        if (controles::DataField(c).compare(campo, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

QString FrmCliEventual::Texto(const QString& campo) const {
    QLineEdit* c = Caja(campo);
    return c ? c->text() : QString();
}

void FrmCliEventual::Fija(const QString& campo, const QString& texto) {
    if (QLineEdit* c = Caja(campo)) c->setText(texto);
}

void FrmCliEventual::CmdValidaCuit_Click() {
    // Cleared first, so a number that fails or has no account does not keep the code found for an
    // earlier one.
    gCodigo.clear();
    const QString numero = SoloDigitos(Texto(QStringLiteral("NUMERO_DOCUMENTO")));
    // Checked as a CUIT whatever the type box says.
    if (!ValidaCuit(numero, CargaTiposDocumento())) {
        LblProceso->setText(QStringLiteral("El Cuit Informado no es válido!"));
        return;
    }
    // The empty label is the sign of success that CmdHabitual_Click reads. It is given for a valid
    // number even if no account turns up below, or if esCliente is false and none is looked for.
    LblProceso->clear();
    if (!esCliente) return;
    DB_Dll& db = gDB();
    // The number is compared without its separators, as a value of its own.
    QString sql = QStringLiteral("SELECT * FROM VT_CLIENTES WHERE REPLACE(REPLACE(REPLACE(NUMERO_DOCUMENTO, '-', ''), '.', ''), "
                                 "' ', '') = ") +
                  db.SQLValue(numero) + QStringLiteral(" AND DADA_DE_BAJA = 0 ORDER BY CODIGO");
    Recordset rs;
    db.AbrirRecordset(sql, rs, nullptr, 0, 1);
    // Several accounts may carry the same number; the one with the lowest CODIGO among those not
    // marked DADA_DE_BAJA is taken. If there is none, the boxes keep what was typed.
    if (!rs.Eof()) {
        gCodigo = rs.Texto(QStringLiteral("CODIGO")).trimmed();
        // The number box is passed over, so it keeps the operator's own separators; the other
        // boxes are overwritten, even with empty values.
        for (const DefinicionCaja& d : kCajas)
            if (QLatin1String(d.campo) != QLatin1String("NUMERO_DOCUMENTO"))
                Fija(QString::fromLatin1(d.campo), rs.Texto(QString::fromLatin1(d.columna)).trimmed());
    }
    db.CierraRecordset(rs);
}

void FrmCliEventual::CmdHabitual_Click() {
    Aceptar = true;
    // The regular account is the one that already carries this number.
    if (gCodigo.isEmpty()) CmdValidaCuit_Click();
    // Any text in the label keeps the dialog open. When gCodigo was already filled the check is
    // not repeated, and the label left by the last one decides.
    if (!LblProceso->text().isEmpty()) {
        Aceptar = false;
        return;
    }
    accept();
}

void FrmCliEventual::CmdEventual_Click() {
    Aceptar = true;
    // An account found earlier with F7 must not go along with an occasional customer. The CUIT is
    // not checked on this way out.
    gCodigo.clear();
    accept();
}

void FrmCliEventual::CmdCancelar_Click() {
    // gCodigo may still hold an account after cancelling, so Aceptar is what tells the outcome.
    Aceptar = false;
    reject();
}

void FrmCliEventual::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
        case Qt::Key_F2: CmdHabitual_Click(); return;
        case Qt::Key_F3: CmdEventual_Click(); return;
        case Qt::Key_F7: CmdValidaCuit_Click(); return;
        // Escape is taken here instead of by QDialog, so that Aceptar is set to false before the
        // dialog closes.
        case Qt::Key_Escape: CmdCancelar_Click(); return;
        default: QDialog::keyPressEvent(evento);
    }
}
