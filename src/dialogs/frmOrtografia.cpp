/*
 * Asks what to do with one unknown word and leaves the answer in Respuesta and Reemplazo, which
 * outlive the closing of the window. The list feeds the text box, and the box alone supplies the
 * replacement. Each way out passes through one of the three Click methods, which set Respuesta
 * before closing.
 */
#include "dialogs/frmOrtografia.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

frmOrtografia::frmOrtografia(const QString& palabra, const QStringList& sugerencias, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOrtografia"));
    setWindowTitle(QStringLiteral("Corrector ortografico"));
    lblPalabra = new QLabel(palabra, this);
    lblPalabra->setObjectName(QStringLiteral("lblPalabra"));
    QFont f = lblPalabra->font();
    f.setBold(true);
    lblPalabra->setFont(f);
    // With no suggestions the box starts with the unknown word itself.
    txtReemplazo = new QLineEdit(sugerencias.value(0, palabra), this);
    txtReemplazo->setObjectName(QStringLiteral("txtReemplazo"));
    lstSugerencias = new QListWidget(this);
    lstSugerencias->setObjectName(QStringLiteral("lstSugerencias"));
    lstSugerencias->addItems(sugerencias);
    // Selected before the connect below, so this first selection sends no signal; the box already
    // holds the same suggestion.
    if (!sugerencias.isEmpty()) lstSugerencias->setCurrentRow(0);
    connect(lstSugerencias, &QListWidget::currentTextChanged, txtReemplazo, &QLineEdit::setText);
    connect(lstSugerencias, &QListWidget::itemDoubleClicked, this, [this] { CmdCambiar_Click(); });
    const auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Otherwise a focused button would take Enter; this way Enter stays with CmdCambiar, the
        // default.
        b->setAutoDefault(false);
        return b;
    };
    CmdCambiar = boton("CmdCambiar", QStringLiteral("Ca&mbiar"));
    CmdOmitir = boton("CmdOmitir", QStringLiteral("&Omitir"));
    CmdCancelar = boton("CmdCancelar", QStringLiteral("&Cancelar"));
    CmdCambiar->setDefault(true);
    connect(CmdCambiar, &QPushButton::clicked, this, [this] { CmdCambiar_Click(); });
    connect(CmdOmitir, &QPushButton::clicked, this, [this] { CmdOmitir_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });

    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("No se encuentra:"), this), 0, 0);
    g->addWidget(lblPalabra, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Cambiar por:"), this), 1, 0);
    g->addWidget(txtReemplazo, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Sugerencias:"), this), 2, 0, Qt::AlignTop);
    g->addWidget(lstSugerencias, 2, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(CmdCambiar);
    b->addWidget(CmdOmitir);
    b->addWidget(CmdCancelar);
    g->addLayout(b, 3, 0, 1, 2);
    resize(360, 240);
}

void frmOrtografia::CmdCambiar_Click() {
    // An empty replacement would delete the word: it is left instead.
    Reemplazo = txtReemplazo->text();
    // Trimmed for the test only: "  " gives Omitir while Reemplazo keeps the blanks, so read
    // Respuesta first.
    Respuesta = Reemplazo.trimmed().isEmpty() ? Accion::Omitir : Accion::Cambiar;
    accept();
}

void frmOrtografia::CmdOmitir_Click() {
    Respuesta = Accion::Omitir;
    // Accepted here too: the dialog's result does not tell a change from a skip.
    accept();
}

void frmOrtografia::CmdCancelar_Click() {
    Respuesta = Accion::Cancelar;
    // The base version by name: the override below calls this method and would recurse without
    // end.
    QDialog::reject();
}

// Esc and the close box arrive here.
void frmOrtografia::reject() { CmdCancelar_Click(); }
