#pragma once
// A window hosting the code-search control as the entry windows will: coded fields whose key
// releases open it, the chosen code written back into the field, the control hidden when it
// loses the focus.
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "platform/controles/Controles.h"
#include "ui/codesearch/BusquedaCodigo.h"
#include "ui/codesearch/Rt_BusquedaCodigo.h"

class HostBusqueda : public QWidget {
public:
    HostBusqueda() {
        setObjectName(QStringLiteral("FrmCliEventual"));
        resize(640, 420);
        marco = new QGroupBox(QStringLiteral("Datos"), this);
        marco->setObjectName(QStringLiteral("Frame1"));
        marco->setGeometry(10, 40, 600, 340);
        control = new BusquedaCodigo(this);
        connect(control, &BusquedaCodigo::CodigoElegido, this, [this] {
            elegidos << control->codigo;
            if (actual) {
                actual->setText(control->codigo);
                actual->setFocus();
            }
            control->hide();
        });
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nuevo) {
            if (control->isVisible() && nuevo && !control->isAncestorOf(nuevo) && nuevo != control) control->hide();
        });
    }
    // The window's children go before its QObject part: no focus signal may reach this host then.
    ~HostBusqueda() override { disconnect(qApp, nullptr, this, nullptr); }
    // A coded field inside the frame, its Tag naming its table.
    QLineEdit* Campo(const QString& tag, QPoint lugar, int ancho = 120) {
        auto* c = new QLineEdit(marco);
        c->setObjectName(QStringLiteral("txtfields"));
        controles::FijaIndice(c, static_cast<int>(campos.size()));
        controles::FijaTag(c, tag);
        c->setGeometry(QRect(lugar, QSize(ancho, 22)));
        c->installEventFilter(this);
        campos << c;
        return c;
    }
    void Abre() {
        show();
        activateWindow();
        // Keys go to the focus widget whether or not the platform reports the window active.
        (void)QTest::qWaitForWindowActive(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease) {
            auto* campo = qobject_cast<QLineEdit*>(o);
            if (campo && campos.contains(campo)) {
                actual = campo;
                control->setGConnString(gDB().gConnString);
                control->Usuario = gUsuarioLogeado;
                if (!control->isVisible()) control->Buscar = campo->text();
                int k = controles::CodigoTecla(static_cast<QKeyEvent*>(e));
                ActivaBusquedaCodigo(control, campo, k, QStringLiteral("0"));
            }
        }
        return QWidget::eventFilter(o, e);
    }

    QGroupBox* marco;
    BusquedaCodigo* control;
    QList<QLineEdit*> campos;
    QLineEdit* actual = nullptr;
    QStringList elegidos;
};
