#include "dialogs/FrmDatosAdicTareas.h"
#include "ui/dialogs/BotonesDialogo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

FrmDatosAdicTareas::FrmDatosAdicTareas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosAdicTareas"));
    setWindowTitle(QStringLiteral("Datos Adicionales de Tareas"));
    lblDescripcion = new QLabel(this);
    lblDescripcion->setObjectName(QStringLiteral("lblDescripcion"));
    txtDatos = new QTextEdit(this);
    txtDatos->setObjectName(QStringLiteral("txtDatos"));
    txtFechaInicio = new QLineEdit(this);
    txtFechaInicio->setObjectName(QStringLiteral("txtFechaInicio"));
    txtFechaFin = new QLineEdit(this);
    txtFechaFin->setObjectName(QStringLiteral("txtFechaFin"));
    txtTecnico = new QLineEdit(this);
    txtTecnico->setObjectName(QStringLiteral("txtTecnico"));
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Inicio estimado"), txtFechaInicio);
    f->addRow(QStringLiteral("Fin estimado"), txtFechaFin);
    f->addRow(QStringLiteral("Técnico"), txtTecnico);
    QPushButton *aceptar, *cancelar;
    QHBoxLayout* b = botones::FilaAceptarCancelar(this, aceptar, cancelar, QStringLiteral("cmd"));
    connect(aceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblDescripcion);
    l->addWidget(txtDatos);
    l->addLayout(f);
    l->addLayout(b);
    resize(520, 360);
}

void FrmDatosAdicTareas::Carga() {
    lblDescripcion->setText(CodigoTarea.trimmed() + QStringLiteral(" - ") + Descripcion);
    // Loaded without apostrophes, as the text is stored.
    QString datos = DatosAdicionales;
    datos.remove(QLatin1Char('\''));
    txtDatos->setHtml(datos);
    txtFechaInicio->setText(FechaEstInicio);
    txtFechaFin->setText(FechaEstFin);
    txtTecnico->setText(IdTecnico);
}

void FrmDatosAdicTareas::cmdAceptar_Click() {
    if (!txtFechaInicio->text().trimmed().isEmpty()) FechaEstInicio = txtFechaInicio->text().trimmed();
    if (!txtFechaFin->text().trimmed().isEmpty()) FechaEstFin = txtFechaFin->text().trimmed();
    IdTecnico = txtTecnico->text().trimmed();
    DatosAdicionales = txtDatos->toHtml();
    accept();
}
