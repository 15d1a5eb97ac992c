#include "dialogs/FrmDatosReparto.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "access/Configuracion.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/puertos/Consultas.h"
#include "ui/dialogs/BotonesDialogo.h"

namespace {
std::unique_ptr<FrmDatosReparto>& Instancia() {
    static std::unique_ptr<FrmDatosReparto> d;
    return d;
}
}  // namespace

FrmDatosReparto::FrmDatosReparto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosReparto"));
    setWindowTitle(QStringLiteral("Datos de Entrega"));
    struct Campo {
        const char* dato;
        const char* tag;
        int largo;
    };
    const Campo campos[] = {{"FechaEntrega", "FECHA", 10}, {"Lugar1", "", 100}, {"Lugar2", "", 100},
                            {"Chofer", "MA_CHOFERES", 50}, {"ZONA", "", 0}};
    for (int i = 0; i < 5; ++i) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("Text1"));
        controles::FijaIndice(c, i);
        controles::FijaDataField(c, QString::fromLatin1(campos[i].dato));
        controles::FijaTag(c, QString::fromLatin1(campos[i].tag));
        if (campos[i].largo > 0) c->setMaxLength(campos[i].largo);
        c->installEventFilter(this);
        Text1 << c;
    }
    Text1[0]->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 16);
    Text1[3]->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("XXXXXXXXXX")) + 16);
    Text1[4]->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("XXXXXX")) + 16);
    for (int i : {1, 2}) Text1[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('X')) * 45);

    auto* formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Fecha estimada de entrega"), Text1[0]);
    formulario->addRow(QStringLiteral("Lugar de entrega"), Text1[1]);
    formulario->addRow(QString(), Text1[2]);
    formulario->addRow(QStringLiteral("Chofer Asignado:"), Text1[3]);
    formulario->addRow(QStringLiteral("Zona:"), Text1[4]);

    botones::AceptarCancelar(this, CmdAceptar, CmdCancelar);
    CmdConsultar = new QPushButton(QStringLiteral("C&onsultar"), this);
    CmdConsultar->setObjectName(QStringLiteral("CmdConsultar"));
    for (QPushButton* b : {CmdAceptar, CmdCancelar, CmdConsultar}) b->setAutoDefault(false);
    auto* l = new QVBoxLayout(this);
    l->addLayout(formulario);
    l->addLayout(botones::Fila(CmdAceptar, CmdCancelar, {CmdConsultar}));

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmDatosReparto::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmDatosReparto::CmdCancelar_Click);
    connect(CmdConsultar, &QPushButton::clicked, this, &FrmDatosReparto::CmdConsultar_Click);
}

void FrmDatosReparto::Form_Load() {
    for (int i = 0; i < 4; ++i) Text1[i]->setText(Text1[i]->text().trimmed());
}

void FrmDatosReparto::CmdAceptar_Click() {
    if (!vb::IsDate(Text1[0]->text())) {
        dlg::MsgBox(QStringLiteral("Fecha Incorrecta"), dlg::vbInformation, QStringLiteral("Atención"));
        Text1[0]->setFocus();
        return;
    }
    if (EsSI(Cfg(QStringLiteral("CHOFER_OBLIGATORIO_REPARTO")).trimmed()) && !ChoferLibre &&
        Text1[3]->text().trimmed().isEmpty()) {
        dlg::MsgBox(QStringLiteral("Debe informar el chofer/reparto!"), dlg::vbInformation, QStringLiteral("Aviso"));
        Text1[3]->setFocus();
        return;
    }
    Aceptar = true;
    accept();
}

void FrmDatosReparto::CmdCancelar_Click() {
    Aceptar = false;
    reject();
}

void FrmDatosReparto::CmdConsultar_Click() {
    QLineEdit* caja = ultimoCampo_ ? ultimoCampo_ : Text1[3];
    const QString tabla = controles::Tag(caja).isEmpty() ? controles::DataField(caja) : controles::Tag(caja);
    Consultas& c = gConsultas();
    c.ConsultaSearch(tabla, nullptr, QString(), QString(), QString(), QString(), false, QString());
    const QString valor = c.ValorDevuelto.toString();
    if (!valor.isEmpty()) caja->setText(valor.trimmed());
}

void FrmDatosReparto::Muestra() {
    Form_Load();
    Aceptar = false;
    dlg::MostrarModal(*this);
}

void FrmDatosReparto::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_F2) return CmdAceptar_Click();
    if (evento->key() == Qt::Key_F5) return CmdConsultar_Click();
    if (evento->key() == Qt::Key_Escape) return CmdCancelar_Click();
    QDialog::keyPressEvent(evento);
}

bool FrmDatosReparto::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn)
        if (auto* c = qobject_cast<QLineEdit*>(objeto)) ultimoCampo_ = c;
    return QDialog::eventFilter(objeto, evento);
}

FrmDatosReparto& gFrmDatosReparto() {
    if (!Instancia()) Instancia() = std::make_unique<FrmDatosReparto>();
    return *Instancia();
}
bool HayFrmDatosReparto() { return Instancia() != nullptr; }
void LiberaFrmDatosReparto() { Instancia().reset(); }
