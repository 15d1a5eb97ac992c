#include "dialogs/FrmDatosReparto.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/Recordset.h"
#include "access/Sesion.h"
#include "lookup/Def_QConsulta.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/puertos/Consultas.h"
#include "ui/appearance/ModEstilos.h"
#include "ui/textbox/Dll_Texto.h"

namespace {
std::unique_ptr<FrmDatosReparto>& Instancia() {
    static std::unique_ptr<FrmDatosReparto> d;
    return d;
}

void NegroSobreBlanco(QLineEdit* caja) {
    QPalette p = caja->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    caja->setPalette(p);
}
}  // namespace

FrmDatosReparto::FrmDatosReparto(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmDatosReparto"));
    setWindowTitle(QStringLiteral("Datos de Entrega"));
    controles::FijaBorde(this, 3, controles::CajaControl::MenuSistema);
    struct Campo {
        const char* dato;
        const char* tag;
        int largo;  // 0: no limit
    };
    const Campo campos[] = {{"FechaEntrega", "FECHA", 10}, {"Lugar1", "", 100}, {"Lugar2", "", 100},
                            {"Chofer", "MA_CHOFERES", 50}, {"ZONA", "ZONA", 0}};
    for (int i = 0; i < 5; ++i) {
        auto* c = new QLineEdit(this);
        c->setObjectName(QStringLiteral("TxtFields"));
        controles::FijaIndice(c, i);
        controles::FijaDataField(c, QString::fromLatin1(campos[i].dato));
        controles::FijaTag(c, QString::fromLatin1(campos[i].tag));
        controles::FijaMaxLength(c, campos[i].largo);
        // The key filter first, so this window's keys (F2, F5, Esc, Enter) are seen before it.
        InstalaFiltroDatosOk(c);
        c->installEventFilter(this);
        TxtFields << c;
    }
    const auto ancho = [this](const char* muestra) {
        return fontMetrics().horizontalAdvance(QString::fromLatin1(muestra)) + 16;
    };
    TxtFields[0]->setFixedWidth(ancho("00/00/00000"));
    TxtFields[3]->setFixedWidth(ancho("XXXXXXXX"));
    TxtFields[4]->setFixedWidth(ancho("0000000000"));
    for (int i : {1, 2}) TxtFields[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('X')) * 45);
    LblChofer = new QLabel(QStringLiteral("..."), this);
    LblChofer->setObjectName(QStringLiteral("LblChofer"));
    LblChofer->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('X')) * 30);

    auto* grilla = new QGridLayout;
    const auto fila = [&](int f, const char* rotulo, QLineEdit* caja, QWidget* junto = nullptr) {
        auto* l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setBuddy(caja);
        grilla->addWidget(l, f, 0);
        if (junto) {
            auto* h = new QHBoxLayout;
            h->addWidget(caja);
            h->addWidget(junto, 1);
            grilla->addLayout(h, f, 1);
        } else {
            grilla->addWidget(caja, f, 1, Qt::AlignLeft);
        }
    };
    fila(0, "Chofer Asignado:", TxtFields[3], LblChofer);
    fila(1, "Fecha estimada de entrega", TxtFields[0]);
    fila(2, "Lugar de entrega", TxtFields[1]);
    fila(3, "Patente", TxtFields[2]);
    fila(4, "Zona:", TxtFields[4]);

    const auto boton = [this](const char* nombre, const char* texto) {
        auto* b = new QPushButton(QString::fromLatin1(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        return b;
    };
    CmdAceptar = boton("CmdAceptar", "&Aceptar");
    CmdConsultar = boton("CmdConsultar", "C&onsultar");
    CmdCancelar = boton("CmdCancelar", "&Cancelar");
    CmdConsultar->installEventFilter(this);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    for (QPushButton* b : {CmdAceptar, CmdConsultar, CmdCancelar}) botones->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(grilla);
    l->addLayout(botones);

    // Enter moves down the window as it reads.
    QWidget* orden[] = {TxtFields[3], TxtFields[0], TxtFields[1], TxtFields[2], TxtFields[4], CmdAceptar, CmdConsultar, CmdCancelar};
    for (size_t i = 1; i < std::size(orden); ++i) QWidget::setTabOrder(orden[i - 1], orden[i]);

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmDatosReparto::CmdAceptar_Click);
    connect(CmdConsultar, &QPushButton::clicked, this, &FrmDatosReparto::CmdConsultar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmDatosReparto::CmdCancelar_Click);
}

void FrmDatosReparto::Form_Load() {
    Utilidades::CentraFormulario(this, 0);
    for (int i = 0; i < 4; ++i) TxtFields[i]->setText(TxtFields[i]->text().trimmed());
    AplicaEstiloFormulario(this, true);
}

QLineEdit* FrmDatosReparto::Caja(const QString& campo) const {
    const int i = gTexto().ClsID(campo, controles::ArregloDeControles(const_cast<FrmDatosReparto*>(this), QStringLiteral("TxtFields")),
                                 false);
    return i < 0 ? nullptr : TxtFields.value(i);
}

void FrmDatosReparto::CampoValida(QLineEdit* Texto) {
    lHayError = false;
    if (!Texto) return;
    const QString campo = controles::DataField(Texto);
    const QString texto = Texto->text();
    QString mensaje;
    if (IgualTexto(campo, "CHOFER")) {
        if (texto.trimmed().isEmpty()) {
            LblChofer->setText(QStringLiteral("..."));
        } else if (ChoferLibre) {
            LblChofer->setText(texto);
        } else {
            DB_Dll& db = gDB();
            Recordset rs;
            if (db.ExisteEnTabla(QStringLiteral("MA_CHOFERES"), texto, QStringLiteral("CODIGO"), &rs, 8, QString(), true)) {
                LblChofer->setText(rs.Texto(QStringLiteral("apellido")) + QLatin1Char(' ') + rs.Texto(QStringLiteral("Nombres")));
            } else {
                lHayError = true;
                mensaje = QStringLiteral("El Chofer informado no Existe!!!");
            }
            db.CierraRecordset(rs);
        }
    } else if (IgualTexto(campo, "FECHAENTREGA")) {
        if (!texto.isEmpty() && !vb::IsDate(texto)) {
            lHayError = true;
            mensaje = QStringLiteral("La Fecha Ingresada no es válida!!!");
        }
    }
    if (!mensaje.isEmpty()) dlg::MsgBox(mensaje, dlg::vbCritical, QStringLiteral("Aviso al operador..."));
}

void FrmDatosReparto::Consultar() {
    QLineEdit* caja = activa_;
    if (!caja) return;
    const QString tag = controles::Tag(caja);
    if (tag.isEmpty()) return;
    QString valor;
    if (IgualTexto(tag, "FECHA")) {
        QString fecha = caja->text();
        valor = Utilidades::PideFecha(fecha);
    } else if (IgualTexto(tag, "ZONA")) {
        Consultas& c = gConsultas();
        c.CampoDevuelto = QStringLiteral("zona");
        c.ConsultaSearch(QStringLiteral("select zona from ma_cuentasadic group by zona"), nullptr, QString(), QString(), QString(),
                         QString(), false, QString());
        valor = Utilidades::ValorCampoTexto(c.ValorDevuelto);
    } else {
        QString tabla = tag, mostrar, devuelto, extra, condicion;
        ConsultaPorTabla(tabla, mostrar, devuelto, extra, true, condicion);
        valor = devuelto;
    }
    if (valor.trimmed().isEmpty()) return;
    if (IgualTexto(tag, "COMPROBANTES")) return;
    caja->setText(IgualTexto(tag, "FECHA") ? valor : valor.trimmed());
    if (TxtFields.contains(caja)) TerminaCampo(caja, 13);
}

void FrmDatosReparto::CmdAceptar_Click() {
    const QString fecha = TxtFields[0]->text().trimmed();
    if (!fecha.isEmpty() && !vb::IsDate(TxtFields[0]->text())) {
        dlg::MsgBox(QStringLiteral("Fecha Incorrecta"), dlg::vbInformation, QStringLiteral("Atención"));
        return;
    }
    if (TxtFields[3]->text().trimmed().isEmpty() && EsSI(Cfg(QStringLiteral("CHOFER_OBLIGATORIO_REPARTO")).trimmed()) &&
        !ChoferLibre) {
        dlg::MsgBox(QStringLiteral("Debe informar el chofer/reparto!"), dlg::vbInformation, QStringLiteral("Aviso"));
        return;
    }
    Aceptar = true;
    accept();
}

void FrmDatosReparto::CmdCancelar_Click() { reject(); }

void FrmDatosReparto::reject() {
    Aceptar = false;
    QDialog::reject();
}

void FrmDatosReparto::CmdConsultar_Click() {
    activa_ = ultima_;
    Consultar();
}

void FrmDatosReparto::Muestra() {
    Aceptar = false;
    dlg::MostrarModal(*this);
}

bool FrmDatosReparto::TeclaDeVentana(int tecla) {
    switch (tecla) {
        case Qt::Key_F2: CmdAceptar_Click(); return true;
        case Qt::Key_F5: CmdConsultar_Click(); return true;
        case Qt::Key_Escape: CmdCancelar_Click(); return true;
        default: return false;
    }
}

void FrmDatosReparto::TerminaCampo(QLineEdit* caja, int tecla) {
    CampoValida(caja);
    if (lHayError) {
        caja->setFocus();
        return;
    }
    // The focus moves from the box that ended, whatever had it meanwhile.
    caja->setFocus();
    gTexto().ClsKeyDown(tecla);
}

void FrmDatosReparto::keyPressEvent(QKeyEvent* evento) {
    if (evento->modifiers() == Qt::NoModifier && TeclaDeVentana(evento->key())) return;
    QDialog::keyPressEvent(evento);
}

bool FrmDatosReparto::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    switch (evento->type()) {
        case QEvent::FocusIn:
            if (caja) ultima_ = activa_ = caja;
            if (objeto == CmdConsultar) activa_ = ultima_;
            break;
        case QEvent::FocusOut:
            if (caja) NegroSobreBlanco(caja);
            break;
        case QEvent::KeyPress: {
            if (!caja) break;
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (tecla->modifiers() == Qt::NoModifier && TeclaDeVentana(tecla->key())) return true;
            activa_ = caja;
            const int codigo = controles::CodigoTecla(tecla);
            if (gTexto().ClsValidar(codigo)) {
                TerminaCampo(caja, codigo);
                return true;
            }
            break;
        }
        default: break;
    }
    return QDialog::eventFilter(objeto, evento);
}

FrmDatosReparto& gFrmDatosReparto() {
    if (!Instancia()) {
        Instancia() = std::make_unique<FrmDatosReparto>();
        Instancia()->Form_Load();
    }
    return *Instancia();
}
bool HayFrmDatosReparto() { return Instancia() != nullptr; }
void LiberaFrmDatosReparto() { Instancia().reset(); }
