/*
 * Turns bar-separated lists into editable rows and back. CargaDatos reads the public values, so
 * they must be set first; it fills Filas and then the grid. Accepting by button or F2 copies the
 * grid into Filas before CmdAceptar_Click compares the total with Cantidad and writes Lotes and
 * Series. In consultation mode Lotes holds lot and serial together and Series holds quantities;
 * otherwise the two are parallel lists.
 */
#include "lines/dialogos/FrmCargaLotesySeries.h"

#include "lines/dialogos/DialogoFilas.h"

#include <cmath>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

namespace {

QStringList Entradas(const QString& lista) {
    QString t = lista.trimmed();
    // One bar is dropped at each end but inner blanks stay, so positions in two parallel lists
    // keep matching: "|A||B|" gives "A", "" and "B". An empty text gives no entries.
    if (t.startsWith(u'|')) t.remove(0, 1);
    QStringList r = t.split(u'|');
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

// A dash fills a blank cell so that its place in the list is visibly taken.
QString Celda(const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("-") : t.trimmed(); }

}  // namespace

FrmCargaLotesySeries::FrmCargaLotesySeries(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCargaLotesySeries"));
    ArmaDialogoFilas(this, {QStringLiteral("Lote"), QStringLiteral("Serie"), QStringLiteral("Cantidad")}, lblArticulo, grilla,
                     [this] {
                         LeeGrilla();
                         CmdAceptar_Click();
                     });
}

void FrmCargaLotesySeries::CargaDatos() {
    QString titulo;
    if (EsTalle) titulo = QStringLiteral("Talles, Colores, Sexo (Deposito: ");
    else if (EsLote && EsSerie) titulo = QStringLiteral("Números de Lote y Serie (Deposito: ");
    else if (EsSerie) titulo = QStringLiteral("Números de Serie (Deposito: ");
    else titulo = QStringLiteral("Números de Lote (Deposito: ");
    setWindowTitle(titulo + Deposito + u')');
    lblArticulo->setText(Articulo);
    Filas.clear();
    if (EsConsultaDeSerieLote) {
        const QStringList lotes = Entradas(Lotes), cantidades = Entradas(Series);
        for (int i = 0; i < lotes.size(); ++i) {
            const QString e = lotes[i];
            // Character 255 divides lot from serial within one entry; without it the whole entry
            // is the lot and the serial is blank.
            const int m = int(e.indexOf(QChar(255)));
            Filas.append({m < 0 ? e : e.left(m), m < 0 ? QString() : e.mid(m + 1),
                          i < cantidades.size() ? Utilidades::ValorDoble(cantidades[i]) : 0});
        }
    } else {
        const QStringList lotes = Entradas(LotesAnteriores), series = Entradas(SeriesAnteriores);
        // The longer list sets the number of rows, and the shorter one leaves its cells blank.
        for (int i = 0; i < qMax(lotes.size(), series.size()); ++i)
            Filas.append({i < lotes.size() ? lotes[i] : QString(), i < series.size() ? series[i] : QString(), 1});
    }
    MuestraFilas();
}

void FrmCargaLotesySeries::MuestraFilas() {
    grilla->setRowCount(int(Filas.size()));
    for (int i = 0; i < Filas.size(); ++i) {
        grilla->setItem(i, 0, new QTableWidgetItem(Filas[i].lote));
        grilla->setItem(i, 1, new QTableWidgetItem(Filas[i].serie));
        grilla->setItem(i, 2, new QTableWidgetItem(vb::CStr(Filas[i].cantidad)));
    }
}

void FrmCargaLotesySeries::LeeGrilla() {
    Filas.clear();
    for (int i = 0; i < grilla->rowCount(); ++i) {
        Filas.append({TextoCelda(grilla, i, 0), TextoCelda(grilla, i, 1), Utilidades::ValorDoble(TextoCelda(grilla, i, 2))});
    }
}

void FrmCargaLotesySeries::CmdAceptar_Click() {
    double suma = 0;
    // Outside consultation mode a row counts as one unit whatever its quantity cell says, so three
    // rows match a Cantidad of 3.
    for (const Fila& f : Filas) suma += EsConsultaDeSerieLote ? f.cantidad : 1;
    // The tolerance absorbs rounding in sums of doubles, such as 0.1 + 0.2 against 0.3.
    if (std::abs(suma - Cantidad) > 1e-9) {
        if (!MostrarForm) {
            dlg::MsgBox(QStringLiteral("El Stock es Menor a la cantidad solicitada "), dlg::vbExclamation);
            return;
        }
        if (EsConsultaDeSerieLote && suma > 0 &&
            dlg::MsgBox(QStringLiteral("¿Desea Ajustar la Cantidad Solicitada en el Formulario?"), dlg::vbYesNo + dlg::vbQuestion) ==
                dlg::vbYes) {
            // Taking the sum as the new Cantidad lets the lists be written below, and the caller
            // can read the changed value afterwards.
            Cantidad = suma;
        } else {
            dlg::MsgBox(QStringLiteral("Debe Ajustar la suma de las cantidades a :") + vb::CStr(Cantidad), dlg::vbExclamation);
            return;
        }
    }
    QString lotes = QStringLiteral("|"), series = QStringLiteral("|");
    for (const Fila& f : Filas) {
        if (EsConsultaDeSerieLote) {
            // Skipping the row before either list grows keeps lots and quantities aligned.
            if (f.cantidad == 0) continue;
            lotes += f.lote.trimmed() + QChar(255) + f.serie.trimmed() + u'|';
            series += vb::CStr(f.cantidad) + u'|';
        } else {
            lotes += Celda(f.lote) + u'|';
            series += Celda(f.serie) + u'|';
        }
    }
    // A lone bar means that no row was written, and the result is then an empty string.
    Lotes = lotes == u"|" ? QString() : lotes;
    Series = series == u"|" ? QString() : series;
    accept();
}

void FrmCargaLotesySeries::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F2) {
        // The check works on Filas, not on the grid, so edits must be copied first.
        LeeGrilla();
        CmdAceptar_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}
