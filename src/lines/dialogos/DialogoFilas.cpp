/*
 * Lays out the caption, the grid and the buttons top to bottom, handing label and grid back
 * through the reference parameters. The grid starts without rows, so the caller fills it later and
 * reads it with TextoCelda.
 */
#include "lines/dialogos/DialogoFilas.h"
#include "ui/dialogs/BotonesDialogo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

void ArmaDialogoFilas(QDialog* dialogo, const QStringList& columnas, QLabel*& lblArticulo, QTableWidget*& grilla,
                      const std::function<void()>& aceptar) {
    auto* l = new QVBoxLayout(dialogo);
    lblArticulo = new QLabel(dialogo);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    l->addWidget(lblArticulo);
    grilla = new QTableWidget(0, int(columnas.size()), dialogo);
    grilla->setHorizontalHeaderLabels(columnas);
    grilla->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grilla);
    QDialogButtonBox* caja = botones::CajaAceptarCancelar(dialogo);
    l->addWidget(caja);
    // This connection does not close the dialog; the callback has to call accept() itself.
    QObject::connect(caja, &QDialogButtonBox::accepted, dialogo, aceptar);
}

QString TextoCelda(const QTableWidget* grilla, int fila, int col) {
    const QTableWidgetItem* i = grilla->item(fila, col);
    // item() is null for a cell that was never given an item.
    return i ? i->text() : QString();
}
