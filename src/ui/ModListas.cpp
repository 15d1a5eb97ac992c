/*
 * Formats numbers as fixed-width digits and fills list widgets from recordsets. An item carries
 * its key inside its own text, after a text column of fixed width, so LlenaListaDesdeRecordset and
 * the readers TextoItemLista and ClaveItemLista depend on the same constant.
 */
#include "ui/ModListas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QListWidget>

#include "access/ErrorBD.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFechaNumero.h"
#include "routines/ModTablas.h"

namespace {

constexpr int kAnchoTexto = 200;
constexpr int kAnchoClave = 25;

// Keeps a zero from getting a sign: with 3 and 2 digits, "-0,50" yields "00050", whose 5 lets
// FormateaNroAS400 put the minus back, while "-0,00" stays "00000".
bool TieneDigitoNoCero(const QString& texto) {
    for (QChar c : texto)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return true;
    return false;
}

// A Null key: the item cannot be written.
struct ClaveNula {};

}  // namespace

QString FormateaNroAS400(const QString& Numero, short Enteros, short Decimales) {
    const QString separador = SeparadorDecimal() == QLatin1String(",") ? QStringLiteral(",") : QStringLiteral(".");
    const QString patron(qMax<short>(Enteros, 0), QLatin1Char('0'));
    const int decimales = qMax<short>(Decimales, 0);
    const qsizetype p = Numero.indexOf(separador);
    QString entera;
    QString fraccion;
    if (p < 0) {
        entera = vb::Format(vb::Val(Numero), patron);
        fraccion = QString(decimales, QLatin1Char('0'));
    } else {
        // With a comma as the mark and 5 and 2 digits, "12,345" gives "00012" and "34", so
        // "0001234"; "12,3" is filled up to "0001230".
        entera = vb::Format(vb::Val(Numero.left(p)), patron);
        fraccion = Numero.mid(p + 1);
        const qsizetype largo = fraccion.trimmed().size();
        if (largo < decimales)
            fraccion += QString(decimales - largo, QLatin1Char('0'));
        else
            fraccion = fraccion.left(decimales);
    }
    QString resultado = entera + fraccion.trimmed();
    // The integer part alone loses the sign of an amount such as -0,50; the amount keeps it.
    if (!resultado.startsWith(QLatin1Char('-')) && Numero.trimmed().startsWith(QLatin1Char('-')) &&
        TieneDigitoNoCero(resultado))
        resultado.prepend(QLatin1Char('-'));
    return resultado;
}

bool LlenaListaDesdeRecordset(QWidget* Lista, Recordset& Registros, const QString& CampoTexto, const QString& CampoClave) {
    if (!Lista) return false;
    if (Registros.Bof() && Registros.Eof()) {
        // Painting is switched on here too, so a caller that had turned it off gets its list back
        // even with no rows.
        Lista->setUpdatesEnabled(true);
        return false;
    }
    QWidget* ventana = Lista->window();
    ventana->setCursor(Qt::WaitCursor);
    auto* combo = qobject_cast<QComboBox*>(Lista);
    auto* lista = qobject_cast<QListWidget*>(Lista);
    QString mensaje;
    try {
        Lista->setUpdatesEnabled(false);
        // Pending events run before the list is cleared and the rows are walked, so none are
        // handled inside the loop.
        QCoreApplication::processEvents();
        Registros.MoveFirst();
        if (combo) combo->clear();
        if (lista) lista->clear();
        while (!Registros.Eof()) {
            const QVariant texto = Registros.Campo(CampoTexto);
            if (!texto.isNull()) {
                const QVariant clave = Registros.Campo(CampoClave);
                // Leaves through the same error path as a database failure. A row with Null text
                // is skipped before its key is read, so a Null key there does no harm.
                if (clave.isNull()) throw ClaveNula{};
                const QString item = Utilidades::AlineaIzquierda(vb::CStr(texto), kAnchoTexto) +
                                     Utilidades::AlineaDerecha(vb::CStr(clave), kAnchoClave);
                if (combo) combo->addItem(item);
                if (lista) lista->addItem(item);
            }
            Registros.MoveNext();
        }
        if (combo && combo->count() > 0) combo->setCurrentIndex(0);
        if (lista && lista->count() > 0) lista->setCurrentRow(0);
        Lista->setUpdatesEnabled(true);
        ventana->unsetCursor();
        return true;
    } catch (const ExcepcionBD& e) {
        mensaje = e.error.Description;
    } catch (const ClaveNula&) {
        mensaje = QStringLiteral("Uso no válido de Null");
    }
    // Only the two catch branches arrive here; they restore painting and cursor just as the
    // successful path does before returning.
    dlg::MsgBox(mensaje, dlg::vbCritical);
    Lista->setUpdatesEnabled(true);
    Lista->update();
    ventana->unsetCursor();
    return false;
}

QString TextoItemLista(const QString& Item) { return Item.left(kAnchoTexto).trimmed(); }

// An item of 200 characters or fewer has an empty key, since mid() past the end gives an empty
// text.
QString ClaveItemLista(const QString& Item) { return Item.mid(kAnchoTexto).trimmed(); }

void CargaMonedas(QComboBox* Combo) {
    if (!Combo) return;
    // Only the visibility depends on the setting: the hidden box is filled as well, so its current
    // item can still be read.
    Combo->setVisible(gUsaMultilesMonedas);
    Combo->clear();
    Combo->addItems(ListaMonedas());
    if (Combo->count() > 0) Combo->setCurrentIndex(0);
}
