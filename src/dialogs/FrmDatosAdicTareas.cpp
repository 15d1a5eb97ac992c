#include "dialogs/FrmDatosAdicTareas.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lookup/Def_QConsulta.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/report/TextoRtf.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/textbox/Dll_Texto.h"

namespace {

const QString kTitulo = QStringLiteral("Aviso al operador...");

bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

QLabel* Etiqueta(QWidget* padre, const char* nombre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

}  // namespace

FrmDatosAdicTareas::FrmDatosAdicTareas(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosAdicTareas"));
    setWindowTitle(QStringLiteral("Datos Adicionales de Tareas"));
    // A tool window, its size fixed below: no minimise or maximise button, not in the task bar.
    controles::FijaBorde(this, 5);

    lblTarea = Etiqueta(this, "lblTarea", QString());
    lblTarea->setAlignment(Qt::AlignCenter);
    QFont f = lblTarea->font();
    f.setBold(true);
    f.setItalic(true);
    lblTarea->setFont(f);
    lblTarea->setAutoFillBackground(true);
    lblTarea->setStyleSheet(QStringLiteral("background-color: #FFFFE1; padding: 4px;"));

    // Created in tab order: technician, start, end.
    struct Caja {
        int indice;
        const char* campo;
        const char* tag;
    };
    const Caja cajas[] = {{2, "IdTecnico", "v_ta_tecnicos"}, {1, "FechaEstInicio", "FECHA"}, {0, "FechaEstFin", "FECHA"}};
    for (int i = 0; i < 3; ++i) TxtFields.append(nullptr);
    for (const Caja& c : cajas)
        TxtFields[c.indice] = CajaDeArreglo(this, QStringLiteral("TxtFields"), c.indice, QString::fromLatin1(c.campo),
                                            QString::fromLatin1(c.tag), 10, this);
    LblResponsable = Etiqueta(this, "LblResponsable", QStringLiteral("..."));

    CreaBarra();
    txtRtf = new QTextEdit(this);
    txtRtf->setObjectName(QStringLiteral("txtRtf"));
    txtRtf->setAcceptRichText(true);
    txtRtf->installEventFilter(this);

    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    CmdConsultar->setObjectName(QStringLiteral("CmdConsultar"));
    for (QPushButton* b : {CmdAceptar, CmdConsultar}) b->setAutoDefault(false);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { Consultar(); });

    auto* datos = new QGridLayout;
    datos->addWidget(Etiqueta(this, "Label1", QStringLiteral("Tecnico")), 0, 0);
    datos->addWidget(TxtFields[2], 0, 1);
    datos->addWidget(LblResponsable, 0, 2, 1, 3);
    datos->addWidget(Etiqueta(this, "Label2", QStringLiteral("Fecha de Inicio")), 1, 0);
    datos->addWidget(TxtFields[1], 1, 1);
    datos->addWidget(Etiqueta(this, "Label3", QStringLiteral("Fh. Finalizacion")), 1, 3);
    datos->addWidget(TxtFields[0], 1, 4);
    datos->setColumnStretch(2, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdConsultar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(lblTarea);
    raiz->addLayout(datos);
    raiz->addWidget(tbToolBar);
    raiz->addWidget(txtRtf, 1);
    raiz->addLayout(botones);
    setFixedSize(600, 420);
}

QLineEdit* FrmDatosAdicTareas::Caja(const QString& campo) const {
    for (QLineEdit* t : TxtFields)
        if (t && controles::DataField(t).compare(campo, Qt::CaseInsensitive) == 0) return t;
    return nullptr;
}

void FrmDatosAdicTareas::Form_Load() {
    Utilidades::CentraFormulario(this);
    lblTarea->setText(CodigoTarea + QStringLiteral(" - ") + Descripcion);
    // The RTF as given, apostrophes included: they write the accented letters.
    reporte::DocumentoDeRtf(DatosAdicionales, *txtRtf->document());
    txtRtf->moveCursor(QTextCursor::End);
    const controles::ArregloDeControles arreglo(this, QStringLiteral("TxtFields"));
    const auto fija = [&](const char* campo, const QString& valor) {
        const int i = gTexto().ClsID(QString::fromLatin1(campo), arreglo);
        if (auto* t = arreglo.Como<QLineEdit>(i)) t->setText(valor);
    };
    fija("FechaEstInicio", FechaEstInicio);
    fija("FechaEstFin", FechaEstFin);
    fija("IdTecnico", IdTecnico);
    LblResponsable->setText(QStringLiteral("..."));
    AplicaEstiloFormulario(this, true);
}

void FrmDatosAdicTareas::CampoValida(QLineEdit* texto) {
    lHayError = false;
    if (!texto) return;
    const QString campo = controles::DataField(texto);
    const QString valor = texto->text().trimmed();
    QString error;
    if (Igual(campo, "IDTECNICO")) {
        if (valor.isEmpty()) {
            LblResponsable->setText(QStringLiteral("..."));
            return;
        }
        DB_Dll& db = gDB();
        Recordset rs;
        if (db.ExisteEnTabla(QStringLiteral("V_TA_TECNICOS"), valor, QStringLiteral("IDTECNICO"), &rs, 8, QString(), true))
            LblResponsable->setText(Utilidades::ValorCampoTexto(rs.Campo(QStringLiteral("Nombre"))));
        else
            error = QStringLiteral("El Técnico informado no Existe!!!");
        db.CierraRecordset(rs);
    } else if (Igual(campo, "FECHAESTINICIO")) {
        if (valor.isEmpty()) return;
        if (!vb::IsDate(valor)) {
            error = QStringLiteral("La Fecha Ingresada no es válida!!!");
        } else if (vb::IsDate(FechaInicioComprobante.trimmed()) &&
                   vb::CDate(valor).date() < vb::CDate(FechaInicioComprobante.trimmed()).date()) {
            error = QStringLiteral("La fecha estimada de Inicio no puede ser menor a la del movimiento");
        }
    } else if (Igual(campo, "FECHAESTFIN")) {
        if (valor.isEmpty()) return;
        // Without a valid start there is nothing to compare the end with.
        const QString inicio = Caja(QStringLiteral("FechaEstInicio"))->text().trimmed();
        if (!vb::IsDate(valor))
            error = QStringLiteral("La Fecha Ingresada no es válida!!!");
        else if (vb::IsDate(inicio) && vb::CDate(valor).date() < vb::CDate(inicio).date())
            error = QStringLiteral("La fecha estimada de fin no puede ser menor a la del inicio");
    }
    if (error.isEmpty()) return;
    lHayError = true;
    dlg::MsgBox(error, dlg::vbCritical | dlg::vbOKOnly, kTitulo);
    texto->setFocus();
}

void FrmDatosAdicTareas::TxtFields_KeyDown(int indice, int KeyCode) {
    QLineEdit* t = TxtFields.value(indice);
    if (!t) return;
    activo_ = indice;
    if (!gTexto().ClsValidar(KeyCode)) return;
    CampoValida(t);
    if (!lHayError) gTexto().ClsKeyDown(KeyCode);
}

void FrmDatosAdicTareas::Consultar() {
    QLineEdit* t = TxtFields.value(activo_);
    if (!t) return;
    const QString tag = controles::Tag(t);
    if (tag.isEmpty()) return;
    QString valor;
    if (Igual(tag, "FECHA")) {
        QString fecha = t->text();
        valor = Utilidades::PideFecha(fecha);
    } else {
        QString tabla = tag, mostrar, devuelto, extra, condicion;
        ConsultaPorTabla(tabla, mostrar, devuelto, extra, true, condicion);
        valor = devuelto.trimmed();
    }
    if (valor.trimmed().isEmpty()) return;
    t->setText(valor);
    t->setFocus();
    TxtFields_KeyDown(activo_, 13);
}

void FrmDatosAdicTareas::CmdAceptar_Click() {
    const QString inicio = Caja(QStringLiteral("FechaEstInicio"))->text();
    const QString fin = Caja(QStringLiteral("FechaEstFin"))->text();
    if (!inicio.trimmed().isEmpty()) FechaEstInicio = inicio;
    if (!fin.trimmed().isEmpty()) FechaEstFin = fin;
    IdTecnico = Caja(QStringLiteral("IdTecnico"))->text();
    DatosAdicionales = reporte::RtfDeDocumento(*txtRtf->document());
    accept();
}

void FrmDatosAdicTareas::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_F2: CmdAceptar_Click(); return;
        case Qt::Key_F5: Consultar(); return;
        case Qt::Key_Escape: return;  // Esc does nothing here
        default: QDialog::keyPressEvent(e);
    }
}

bool FrmDatosAdicTareas::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The window sees its keys before the focused control.
        if (k->key() == Qt::Key_F2 || k->key() == Qt::Key_F5 || k->key() == Qt::Key_Escape) {
            keyPressEvent(k);
            return true;
        }
    }
    const int i = static_cast<int>(TxtFields.indexOf(qobject_cast<QLineEdit*>(o)));
    if (i < 0) return QDialog::eventFilter(o, e);
    switch (e->type()) {
        case QEvent::FocusIn: activo_ = i; break;
        case QEvent::FocusOut: TxtFields[i]->setStyleSheet(QStringLiteral("background-color: white; color: black")); break;
        case QEvent::KeyPress: {
            const int codigo = controles::CodigoTecla(static_cast<QKeyEvent*>(e));
            if (gTexto().ClsValidar(codigo)) {
                TxtFields_KeyDown(i, codigo);
                return true;
            }
            activo_ = i;
            break;
        }
        default: break;
    }
    return QDialog::eventFilter(o, e);
}
