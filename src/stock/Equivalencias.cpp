// Unit equivalences of an article and the equivalence prompt.
#include "stock/Equivalencias.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "access/DB_Dll.h"
#include "access/Pasos.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "stock/Unidades.h"


// One lookup for the line pricing and the stock routines.
bool IdArticuloTieneEquivalencias(const QString& IdArticulo, const QString& IdUnidad, QString& Operador,
                                  QString& IdUnidadEquiv, double& Coeficiente, bool& SinUnidad) {
    return BuscaEquivalenciaArticulo(IdArticulo, IdUnidad, Operador, IdUnidadEquiv, Coeficiente, SinUnidad);
}

Currency ConviertePrecioEquivalente(Currency Importe, const QString& Operador, double Coeficiente) {
    if (Coeficiente == 0 || Importe == Currency{}) return Importe;
    if (Operador == u"*") return Currency::DesdeDoubleVerificado(Importe.ToDouble() * Coeficiente);
    if (Operador == u"/") return Currency::DesdeDoubleVerificado(Importe.ToDouble() / Coeficiente);
    // No operator asked: the amount stays in its unit.
    if (Operador.trimmed().isEmpty()) return Importe;
    return Currency{};
}

void RecalculaUnidadesGrilla(FlexGrid& g) { RecalculaUnidadesGrillaStock(g); }

FrmPideEquivalencia::FrmPideEquivalencia(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmPideEquivalencia"));
    setWindowTitle(QStringLiteral("Equivalencia"));
    auto* l = new QGridLayout(this);
    lblArticulo = new QLabel(this);
    lblArticulo->setObjectName(QStringLiteral("lblArticulo"));
    txtUD = new QLineEdit(this);
    txtUD->setObjectName(QStringLiteral("txtUD"));
    txtUD->setMaxLength(4);
    txtEquiv = new QLineEdit(this);
    txtEquiv->setObjectName(QStringLiteral("txtEquiv"));
    txtEquiv->setMaxLength(4);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    l->addWidget(lblArticulo, 0, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Unidad:"), this), 1, 0);
    l->addWidget(txtUD, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Equivalencia:"), this), 2, 0);
    l->addWidget(txtEquiv, 2, 1);
    l->addWidget(aceptar, 3, 0);
    l->addWidget(cancelar, 3, 1);
    connect(aceptar, &QPushButton::clicked, this, &FrmPideEquivalencia::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &FrmPideEquivalencia::Cancelar);
}

void FrmPideEquivalencia::Aceptar() {
    const QString ud = txtUD->text().trimmed();
    if (ud.isEmpty() || !gDB().ExisteEnTabla(QStringLiteral("V_TA_Unidad"), ud, QStringLiteral("IDUNIDAD"))) {
        dlg::MsgBox(QStringLiteral("La unidad de medida informada es incorrecta!!!"), dlg::vbExclamation);
        return;
    }
    bool ok = false;
    const QString equiv = txtEquiv->text().trimmed();
    QString(equiv).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
        dlg::MsgBox(QStringLiteral("La equivalencia informada es incorrecta!!!"), dlg::vbExclamation);
        return;
    }
    UD = txtUD->text();
    Equiv = txtEquiv->text();
    done(QDialog::Accepted);
}

void FrmPideEquivalencia::Cancelar() {
    UD.clear();
    Equiv.clear();
    done(QDialog::Rejected);
}

void FrmPideEquivalencia::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        Aceptar();
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        Cancelar();
        return;
    }
    QDialog::keyPressEvent(evento);
}
