/*
 * Builds an amount from on-screen keys in an inner text box and reports it by signals. Pressing a
 * digit or the point lights the key and, at the start of an amount, empties the box; releasing it
 * adds the character. Each change of the box's text, whether from the keys, the keyboard or
 * setImporte, emits ImporteCambiado. "OK" normalises the amount, makes the next key start afresh
 * and emits ImporteAceptado.
 */
#include "ui/dialogs/UCTecladoNum.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/controles/Controles.h"
#include "platform/vb/VB.h"

UCTecladoNum::UCTecladoNum(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("UCTecladoNum"));
    setFixedSize(controles::Pixeles(3720), controles::Pixeles(3420));
    // A plain child widget does not paint its palette's Window colour unless this is on.
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(192, 255, 255));
    setPalette(fondo);
    presionada_ = QColor(0, 255, 0);
    // Both colours must be set before the first call to Pinta and before the inner box takes
    // suelta_ as its own.
    suelta_ = QApplication::palette().color(QPalette::Button);

    QFont fuente(QStringLiteral("Calibri"));
    fuente.setPointSizeF(8.25);
    const int columnas[] = {40, 960, 1875};
    // Keys are appended in order, because CmbBoton finds them by list position: 0 to 9 the digits,
    // 10 the point.
    for (int i = 0; i <= 10; ++i) {
        auto* b = new QPushButton(i == 10 ? QStringLiteral(".") : QString::number(i), this);
        b->setObjectName(QStringLiteral("CmbBoton"));
        controles::FijaIndice(b, i);
        b->setFont(fuente);
        // The keys never take the focus, so a touch does not pull it away from the box being typed
        // in.
        b->setFocusPolicy(Qt::NoFocus);
        if (i >= 1 && i <= 9) {
            // Key 5 gives row (9 - 5) / 3 = 1 and column (5 - 1) % 3 = 1, so it sits at 960, 960
            // twips, in the middle of the nine.
            const int fila = (9 - i) / 3;  // 7 8 9 on top
            b->setGeometry(controles::RectTwips(columnas[(i - 1) % 3], 120 + 840 * fila, 855, 735));
        } else {
            // The fourth row, 120 + 840 * 3 = 2640, has the point at the left and zero in the
            // middle.
            b->setGeometry(controles::RectTwips(i == 10 ? 40 : 960, 2640, 855, 735));
        }
        connect(b, &QPushButton::pressed, this, [this, i] { BotonAbajo(i); });
        connect(b, &QPushButton::released, this, [this, i] { BotonArriba(i); });
        botones_ << b;
    }
    CmdBorrar = new QPushButton(QStringLiteral("Supr"), this);
    CmdBorrar->setObjectName(QStringLiteral("CmdBorrar"));
    CmdBorrar->setGeometry(controles::RectTwips(2800, 120, 855, 735));
    CmdAceptar = new QPushButton(QStringLiteral("OK"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setGeometry(controles::RectTwips(2800, 960, 855, 2295));
    for (QPushButton* b : {CmdBorrar, CmdAceptar}) {
        b->setFont(fuente);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::pressed, this, [this, b] { Pinta(b, true); });
        connect(b, &QPushButton::released, this, [this, b] { Pinta(b, false); });
    }
    connect(CmdBorrar, &QPushButton::clicked, this, &UCTecladoNum::Borrar);
    connect(CmdAceptar, &QPushButton::clicked, this, &UCTecladoNum::Aceptar);

    // The amount being typed lives here; the host shows it in its own box.
    TxtImporte = new QLineEdit(this);
    TxtImporte->setObjectName(QStringLiteral("TxtImporte"));
    TxtImporte->setGeometry(controles::RectTwips(2160, 2880, 255, 285));
    TxtImporte->setAlignment(Qt::AlignRight);
    QFont negrita = TxtImporte->font();
    negrita.setBold(true);
    TxtImporte->setFont(negrita);
    TxtImporte->setFrame(false);
    QPalette oculto = TxtImporte->palette();
    // Text and background share one colour, so the box cannot be read but still takes focus and
    // keyboard input, which a hidden widget would not.
    oculto.setColor(QPalette::Base, suelta_);
    oculto.setColor(QPalette::Text, suelta_);
    TxtImporte->setPalette(oculto);
    TxtImporte->installEventFilter(this);
    connect(TxtImporte, &QLineEdit::textChanged, this, [this] { TeclaPulsada(); });
    for (QPushButton* b : botones_) Pinta(b, false);
    Pinta(CmdBorrar, false);
    Pinta(CmdAceptar, false);
}

void UCTecladoNum::Pinta(QPushButton* boton, bool presionado) {
    if (!boton) return;
    QPalette p = boton->palette();
    p.setColor(QPalette::Button, presionado ? presionada_ : suelta_);
    boton->setPalette(p);
    // The property lets other code read the key's state without comparing colours.
    boton->setProperty("Presionada", presionado);
}

// The host gets ImporteCambiado for this too, but only if the text differs, so setting the same
// text again from its handler does not loop.
void UCTecladoNum::setImporte(const QString& importe) { TxtImporte->setText(importe); }

void UCTecladoNum::TeclaPulsada() { emit ImporteCambiado(TxtImporte->text()); }

void UCTecladoNum::TeclaOK() { emit ImporteAceptado(); }

void UCTecladoNum::BotonAbajo(int indice) {
    // With "12.50" in the box, pressing 7 empties it here and the release leaves "7". The host
    // sees the empty text in between.
    if (!iniciado_) {
        iniciado_ = true;
        TxtImporte->setText(QString());
    }
    Pinta(CmbBoton(indice), true);
}

void UCTecladoNum::BotonArriba(int indice) {
    Pinta(CmbBoton(indice), false);
    const QString t = TxtImporte->text();
    if (indice == 10) {
        // One decimal mark at most: after "3." or "3,5" the point key adds nothing.
        if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(','))) TxtImporte->setText(t + QLatin1Char('.'));
    } else {
        TxtImporte->setText(t + QString::number(indice));
    }
    TxtImporte->setFocus();
    TxtImporte->setCursorPosition(static_cast<int>(TxtImporte->text().size()));
}

void UCTecladoNum::Borrar() {
    TxtImporte->setFocus();
    const int caret = static_cast<int>(TxtImporte->text().trimmed().size());
    TxtImporte->setCursorPosition(caret);
    // "125" becomes "12"; an empty box stays empty.
    if (caret > 0) TxtImporte->setText(TxtImporte->text().left(caret - 1));
}

void UCTecladoNum::Aceptar() {
    QString t = TxtImporte->text().trimmed();
    if (!t.isEmpty()) {
        // The point key types "." whatever the regional mark: it is read as the decimal mark.
        if (vb::MarcaDecimal() != QLatin1Char('.')) t.replace(QLatin1Char('.'), vb::MarcaDecimal());
        bool ok = false;
        const Currency importe = vb::CCur(t, &ok);
        // Text that does not convert stays as typed. Setting the amount before TeclaOK lets the
        // host receive the normalised value ahead of the acceptance.
        if (ok) setImporte(vb::CStr(importe));
    }
    iniciado_ = false;
    // Also reached with an empty or unconverted amount, so the host must check what it received.
    TeclaOK();
}

void UCTecladoNum::ColorTeclaPresionada(int KeyCode, bool Presionada) {
    if (KeyCode == 8) Pinta(CmdBorrar, Presionada);
    else if (KeyCode >= 48 && KeyCode <= 57) Pinta(CmbBoton(KeyCode - 48), Presionada);
    else if (KeyCode >= 96 && KeyCode <= 105) Pinta(CmbBoton(KeyCode - 96), Presionada);
}

bool UCTecladoNum::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == TxtImporte && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Releases produced by auto-repeat are skipped, so a held key stays lit until it is really
        // let go.
        if (!tecla->isAutoRepeat() || evento->type() == QEvent::KeyPress)
            ColorTeclaPresionada(controles::CodigoTecla(tecla), evento->type() == QEvent::KeyPress);
    }
    // The event is only observed here; the text box still handles it.
    return QWidget::eventFilter(objeto, evento);
}
