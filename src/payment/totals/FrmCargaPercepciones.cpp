#include "payment/totals/FrmCargaPercepciones.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/utilidades/Utilidades.h"

FrmCargaPercepciones::FrmCargaPercepciones(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmCargaPercepciones"));
    setWindowTitle(QStringLiteral("Carga de Percepciones"));
    auto* v = new QVBoxLayout(this);
    Lista = new QTableWidget(24, 3, this);
    Lista->setObjectName(QStringLiteral("Lista"));
    Lista->setHorizontalHeaderLabels({QStringLiteral("Provincia"), QStringLiteral("Descripción"), QStringLiteral("Importe")});
    Lista->verticalHeader()->hide();
    Lista->horizontalHeader()->setStretchLastSection(true);
    Lista->setColumnWidth(1, 200);
    v->addWidget(Lista);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (QPushButton* b : {CmdAceptar, CmdCancelar}) {
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
    resize(420, 360);
}

void FrmCargaPercepciones::cmdAceptar_Click() {
    Currency suma;
    for (int r = 0; r < Lista->rowCount(); ++r)
        if (const QTableWidgetItem* i = Lista->item(r, 2)) suma = suma.Mas(Utilidades::ValorMoneda(i->text()));
    pTotalPercepciones = suma;
    pAcepto = true;
    accept();
}

void FrmCargaPercepciones::cmdCancelar_Click() {
    pAcepto = false;
    QDialog::reject();
}

void FrmCargaPercepciones::reject() { cmdCancelar_Click(); }

void FrmCargaPercepciones::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F2) {
        cmdAceptar_Click();
        return;
    }
    QDialog::keyPressEvent(evento);
}
