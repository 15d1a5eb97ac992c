/*
 * Edits rows of position, lot and quantity that travel as two bar-separated lists. CargaDatos
 * parses the earlier lists into Filas and the grid, so the public values must be set before it
 * runs. Accepting rebuilds Filas from the grid, and CmdAceptar_Click then writes Posiciones and
 * Lotes only if the quantities add up to Cantidad1.
 */
#include "lines/dialogos/FrmLoteyPosicion.h"

#include "lines/dialogos/DialogoFilas.h"

#include <cmath>
#include <QLabel>
#include <QTableWidget>

#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"

FrmLoteyPosicion::FrmLoteyPosicion(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmLoteyPosicion"));
    ArmaDialogoFilas(this, {QStringLiteral("Posición"), QStringLiteral("Lote"), QStringLiteral("Cantidad")}, lblArticulo, grilla,
                     [this] {
                         Filas.clear();
                         for (int i = 0; i < grilla->rowCount(); ++i)
                             Filas.append({TextoCelda(grilla, i, 0), TextoCelda(grilla, i, 1),
                                           Utilidades::ValorDoble(TextoCelda(grilla, i, 2))});
                         CmdAceptar_Click();
                     });
}

void FrmLoteyPosicion::CargaDatos() {
    QString titulo;
    if (EsPosicion && EsLote) titulo = QStringLiteral("Posiciones y Lotes (Deposito: ");
    else if (EsPosicion) titulo = QStringLiteral("Posiciones (Deposito: ");
    else titulo = QStringLiteral("Números de Lote (Deposito: ");
    setWindowTitle(titulo + Deposito + u')');
    lblArticulo->setText(Articulo);
    Filas.clear();
    QString pos = PosicionesAnteriores.trimmed(), lot = LotesAnteriores.trimmed();
    if (pos.startsWith(u'|')) pos.remove(0, 1);
    if (lot.startsWith(u'|')) lot.remove(0, 1);
    // Blank entries are dropped, so a lot left empty inside the list would move the later lots up
    // one row; the dash written on accepting holds that place.
    const QStringList posiciones = pos.split(u'|', Qt::SkipEmptyParts), lotes = lot.split(u'|', Qt::SkipEmptyParts);
    // Positions decide the number of rows, and lots beyond them are ignored. An entry "A1*5" gives
    // position "A1" and quantity 5, the text after the first asterisk.
    for (int i = 0; i < posiciones.size(); ++i)
        Filas.append({posiciones[i].section(u'*', 0, 0), i < lotes.size() ? lotes[i] : QString(),
                      Utilidades::ValorDoble(posiciones[i].section(u'*', 1))});
    grilla->setRowCount(int(Filas.size()));
    for (int i = 0; i < Filas.size(); ++i) {
        grilla->setItem(i, 0, new QTableWidgetItem(Filas[i].posicion));
        grilla->setItem(i, 1, new QTableWidgetItem(Filas[i].lote));
        grilla->setItem(i, 2, new QTableWidgetItem(vb::CStr(Filas[i].cantidad)));
    }
}

void FrmLoteyPosicion::CmdAceptar_Click() {
    double suma = 0;
    for (const Fila& f : Filas) suma += f.cantidad;
    // A mismatch keeps the dialog open with both output lists untouched; the small tolerance only
    // covers rounding of doubles.
    if (std::abs(suma - Cantidad1) > 1e-9) {
        dlg::MsgBox(QStringLiteral("Debe Ajustar la suma de las cantidades a :") + vb::CStr(Cantidad1), dlg::vbExclamation);
        return;
    }
    QString posiciones = QStringLiteral("|"), lotes = QStringLiteral("|");
    for (const Fila& f : Filas) {
        posiciones += f.posicion.trimmed() + u'*' + vb::CStr(f.cantidad) + u'|';
        lotes += (f.lote.trimmed().isEmpty() ? QStringLiteral("-") : f.lote.trimmed()) + u'|';
    }
    // Without rows the lists would be a lone bar, so they become empty. That case gets here only
    // when Cantidad1 is practically zero.
    Posiciones = Filas.isEmpty() ? QString() : posiciones;
    Lotes = Filas.isEmpty() ? QString() : lotes;
    accept();
}
