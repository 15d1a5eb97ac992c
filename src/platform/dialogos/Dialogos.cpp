/*
 * Sends each box either to the script in gGuion or, when there is none, to Qt. Under a script, a
 * box is first recorded in mostrados_, then takes the front answer if that answer is of its own
 * type. Otherwise the queue stays as it is and the box falls back to a closing or cancelled
 * result.
 */
#include "platform/dialogos/Dialogos.h"
#include "platform/dialogos/DialogosArchivos.h"
#include "platform/dialogos/RotulosBotones.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace dlg {

namespace {
// Points to the newest living script without owning it. Each Guion saves the previous pointer and
// puts it back when destroyed, so nested scripts must end in reverse order of creation.
Guion* gGuion = nullptr;

QMessageBox::Icon IconoDe(int botones) {
    // The icon sits in bits 4 to 6: vbYesNo + vbQuestion is 36, and 36 & 0x70 gives 32.
    switch (botones & 0x70) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// Buttons of each VB button set, with the answer each gives.
QList<QPair<QString, int>> BotonesDe(int botones) {
    // The low three bits pick the set, so 36 & 0x7 gives 4, vbYesNo. The order here is also the
    // order on screen, which the default-button number counts along.
    switch (botones & 0x7) {
        case vbOKCancel: return {{"Aceptar", vbOK}, {"Cancelar", vbCancel}};
        case vbAbortRetryIgnore: return {{"&Anular", vbAbort}, {"&Reintentar", vbRetry}, {"&Omitir", vbIgnore}};
        case vbYesNoCancel: return {{"&Sí", vbYes}, {"&No", vbNo}, {"Cancelar", vbCancel}};
        case vbYesNo: return {{"&Sí", vbYes}, {"&No", vbNo}};
        case vbRetryCancel: return {{"&Reintentar", vbRetry}, {"Cancelar", vbCancel}};
        default: return {{"Aceptar", vbOK}};
    }
}

// The answer a box gives when closed without choosing (Esc or the title-bar button).
int RespuestaAlCerrar(int botones) {
    switch (botones & 0x7) {
        case vbOKOnly: return vbOK;
        case vbYesNo: return vbNo;
        case vbAbortRetryIgnore: return vbAbort;
        default: return vbCancel;
    }
}
}  // namespace

QString TituloPrograma() {
    if (!QCoreApplication::applicationName().isEmpty()) return QCoreApplication::applicationName();
    return QStringLiteral("ZelquorMain");
}

Guion::Guion() : anterior_(gGuion) { gGuion = this; }
Guion::~Guion() { gGuion = anterior_; }

Guion& Guion::Responde(int r) { respuestas_.emplace_back(r); return *this; }
Guion& Guion::RespondeTexto(const QString& t) { respuestas_.emplace_back(t); return *this; }
Guion& Guion::RespondeArchivo(const QString& ruta, bool cancelado) {
    respuestas_.emplace_back(ResultadoArchivo{ruta, cancelado});
    return *this;
}
Guion& Guion::RespondeModal(AccionModal accion) { respuestas_.emplace_back(std::move(accion)); return *this; }

QStringList Guion::textos() const {
    QStringList r;
    for (const auto& m : mostrados_)
        if (m.tipo == QLatin1String("MsgBox")) r << m.texto;
    return r;
}

Guion* GuionActual() { return gGuion; }

QString RotuloRespuesta(int respuesta) {
    // The first set holding the answer gives its label, without the mnemonic mark: vbYes yields
    // "Sí". A number in no set gives a null string.
    for (int botones : {vbOKOnly, vbOKCancel, vbAbortRetryIgnore, vbYesNoCancel, vbYesNo, vbRetryCancel})
        for (const auto& [rotulo, valor] : BotonesDe(botones))
            if (valor == respuesta) return QString(rotulo).remove(QLatin1Char('&'));
    return QString();
}

int MsgBox(const QString& texto, int botones, const QString& titulo) {
    // Only a null title is replaced; one that is empty but not null stays as the caller gave it.
    const QString t = titulo.isNull() ? TituloPrograma() : titulo;
    if (Guion* g = gGuion) {
        g->mostrados_.append({QStringLiteral("MsgBox"), texto, botones, t});
        // An answer meant for another kind of box stays at the front, and blocks those behind it
        // until that kind of box asks. A queued number is used up even by a box with only an OK
        // button.
        if (!g->respuestas_.empty() && std::holds_alternative<int>(g->respuestas_.front())) {
            int r = std::get<int>(g->respuestas_.front());
            g->respuestas_.pop_front();
            return r;
        }
        if ((botones & 0x7) == vbOKOnly) return vbOK;  // nothing to choose
        ++g->faltantes_;
        return RespuestaAlCerrar(botones);
    }
    QMessageBox caja(IconoDe(botones), t, texto, QMessageBox::NoButton, QApplication::activeWindow());
    const auto lista = BotonesDe(botones);
    QList<QAbstractButton*> creados;
    // All buttons share one role, so the answer comes from the clicked button's position: creados
    // must keep the order of lista.
    for (const auto& [rotulo, valor] : lista) creados << caja.addButton(rotulo, QMessageBox::AcceptRole);
    // Bits 8 and 9 hold the default button counted from zero: vbDefaultButton2 is 256, which gives
    // 1, the second button. A position beyond the set's buttons is ignored.
    const int defecto = ((botones >> 8) & 0x3);
    if (defecto < creados.size()) caja.setDefaultButton(qobject_cast<QPushButton*>(creados[defecto]));
    caja.exec();
    const int i = creados.indexOf(caja.clickedButton());
    return i >= 0 ? lista[i].second : RespuestaAlCerrar(botones);
}

QString InputBox(const QString& mensaje, const QString& titulo, const QString& defecto) {
    const QString t = titulo.isNull() ? TituloPrograma() : titulo;
    if (Guion* g = gGuion) {
        g->mostrados_.append({QStringLiteral("InputBox"), mensaje, 0, t});
        if (!g->respuestas_.empty() && std::holds_alternative<QString>(g->respuestas_.front())) {
            QString r = std::get<QString>(g->respuestas_.front());
            g->respuestas_.pop_front();
            return r;
        }
        ++g->faltantes_;
        return QString();
    }
    bool ok = false;
    QString r = QInputDialog::getText(QApplication::activeWindow(), t, mensaje, QLineEdit::Normal, defecto, &ok);
    return ok ? r : QString();
}

QString FiltroQt(const QString& filtro) {
    const QStringList partes = filtro.split(QLatin1Char('|'));
    QStringList qt;
    // Takes description and pattern two by two, dropping a last piece without a partner. "Textos
    // |*.TXT;*.CSV" becomes "Textos (*.TXT *.CSV)".
    for (int i = 0; i + 1 < partes.size(); i += 2)
        qt << partes[i].trimmed() + QStringLiteral(" (") + partes[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return qt.join(QStringLiteral(";;"));
}

ResultadoArchivo AbrirArchivo(const QString& titulo, const QString& filtro, const QString& carpeta) {
    if (Guion* g = gGuion) {
        g->mostrados_.append({QStringLiteral("AbrirArchivo"), filtro, 0, titulo});
        if (!g->respuestas_.empty() && std::holds_alternative<ResultadoArchivo>(g->respuestas_.front())) {
            auto r = std::get<ResultadoArchivo>(g->respuestas_.front());
            g->respuestas_.pop_front();
            return r;
        }
        ++g->faltantes_;
        // A default result has cancelado set, so an unanswered request reads as cancelled.
        return {};
    }
    const QString r = QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, carpeta, FiltroQt(filtro));
    return {r, r.isEmpty()};
}

int MostrarModal(QDialog& dialogo) {
    if (Guion* g = gGuion) {
        g->mostrados_.append({QStringLiteral("Modal"), dialogo.objectName(), 0, dialogo.windowTitle()});
        if (!g->respuestas_.empty() && std::holds_alternative<Guion::AccionModal>(g->respuestas_.front())) {
            // Copied out and removed before it runs, so boxes the action opens find the next
            // answers at the front. The action stands in for exec(), and its return value is the
            // dialog's result.
            auto accion = std::get<Guion::AccionModal>(g->respuestas_.front());
            g->respuestas_.pop_front();
            return accion(dialogo);
        }
        ++g->faltantes_;
        dialogo.reject();  // closed with the title-bar button: Cancel
        return QDialog::Rejected;
    }
    return dialogo.exec();
}

}  // namespace dlg
