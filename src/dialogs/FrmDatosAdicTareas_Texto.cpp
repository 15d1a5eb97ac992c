// The text toolbar of the additional data: clipboard in the rich-text format, character and
// paragraph formats, font and colour dialogs, bullets and the spelling check.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>

#include "dialogs/FrmDatosAdicTareas.h"
#include "dialogs/frmOrtografia.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/ortografia/Ortografia.h"
#include "platform/report/TextoRtf.h"
#include "platform/utilidades/DialogoComun.h"

namespace {

const QString kMimeRtf = QStringLiteral("text/rtf");

// The button pictures, drawn: a letter, lines of a paragraph or a small shape.
QIcon Dibujo(const QString& key) {
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1.5));
    const auto letra = [&](const QString& t, bool negrita, bool cursiva, bool subrayada, const QColor& color = Qt::black) {
        QFont f(QStringLiteral("Sans"));
        f.setPixelSize(15);
        f.setBold(negrita);
        f.setItalic(cursiva);
        f.setUnderline(subrayada);
        g.setFont(f);
        g.setPen(color);
        g.drawText(QRect(0, 0, 20, 18), Qt::AlignCenter, t);
    };
    const auto lineas = [&](int alinea) {  // 0 left, 1 centre, 2 right
        const int largos[] = {16, 10, 16, 12};
        for (int i = 0; i < 4; ++i) {
            const int x = alinea == 0 ? 2 : alinea == 1 ? 10 - largos[i] / 2 : 18 - largos[i];
            g.drawLine(x, 4 + i * 4, x + largos[i], 4 + i * 4);
        }
    };
    if (key == u"Cut") {
        g.drawEllipse(QRectF(3, 12, 5, 5));
        g.drawEllipse(QRectF(12, 12, 5, 5));
        g.drawLine(7, 12, 14, 2);
        g.drawLine(13, 12, 6, 2);
    } else if (key == u"Copy") {
        g.drawRect(3, 3, 9, 11);
        g.fillRect(8, 7, 9, 11, Qt::white);
        g.drawRect(8, 7, 9, 11);
    } else if (key == u"Paste") {
        g.drawRect(3, 4, 12, 14);
        g.fillRect(6, 2, 6, 4, Qt::gray);
        g.fillRect(9, 9, 9, 10, Qt::white);
        g.drawRect(9, 9, 9, 10);
    } else if (key == u"Spell Check") {
        QFont f(QStringLiteral("Sans"));
        f.setPixelSize(8);
        f.setBold(true);
        g.setFont(f);
        g.drawText(QRect(0, 0, 20, 10), Qt::AlignCenter, QStringLiteral("ABC"));
        g.setPen(QPen(QColor(0, 128, 0), 2));
        g.drawLine(5, 14, 9, 18);
        g.drawLine(9, 18, 16, 10);
    } else if (key == u"Bold") {
        letra(QStringLiteral("N"), true, false, false);
    } else if (key == u"Italic") {
        letra(QStringLiteral("K"), false, true, false);
    } else if (key == u"Underline") {
        letra(QStringLiteral("S"), false, false, true);
    } else if (key == u"Align Left") {
        lineas(0);
    } else if (key == u"Center") {
        lineas(1);
    } else if (key == u"Align Right") {
        lineas(2);
    } else if (key == u"Font") {
        letra(QStringLiteral("A"), false, false, false);
    } else if (key == u"Font Color") {
        letra(QStringLiteral("A"), true, false, false);
        g.fillRect(3, 16, 14, 3, Qt::red);
    } else if (key == u"Bullets") {
        for (int i = 0; i < 3; ++i) {
            g.setBrush(Qt::black);
            g.drawEllipse(QRectF(2, 3 + i * 6, 3, 3));
            g.drawLine(8, 4 + i * 6, 18, 4 + i * 6);
        }
    }
    g.end();
    return QIcon(p);
}

// True when every character of the selection (the caret's format without one) passes.
template <class Prueba>
bool TodaLaSeleccion(const QTextCursor& c, Prueba prueba) {
    if (!c.hasSelection()) return prueba(c.charFormat());
    const int desde = c.selectionStart(), hasta = c.selectionEnd();
    for (QTextBlock b = c.document()->findBlock(desde); b.isValid() && b.position() < hasta; b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= desde || f.position() >= hasta) continue;
            if (!prueba(f.charFormat())) return false;
        }
    return true;
}

// The blocks the selection touches.
QList<QTextBlock> Bloques(const QTextCursor& c) {
    QList<QTextBlock> r;
    const QTextDocument* d = c.document();
    const QTextBlock ultimo = d->findBlock(c.selectionEnd());
    for (QTextBlock b = d->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
        r << b;
        if (b == ultimo) break;
    }
    return r;
}

}  // namespace

void FrmDatosAdicTareas::CreaBarra() {
    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setIconSize(QSize(20, 20));
    const struct {
        const char* key;
        const char* tooltip;
    } botones[] = {{"Cut", "Cortar"},
                   {"Copy", "Copiar"},
                   {"Paste", "Pegar"},
                   {"Spell Check", "Corrector ortografico"},
                   {"Bold", "Bold"},
                   {"Italic", "Italic"},
                   {"Underline", "Underline"},
                   {"Align Left", "Alinear Izquierda"},
                   {"Center", "Centrar"},
                   {"Align Right", "Alinear Derecha"},
                   {"Font", "Fuente"},
                   {"Font Color", "Color"},
                   {"Bullets", "Insertar Viñetas"}};
    for (const auto& b : botones) {
        const QString key = QString::fromLatin1(b.key);
        QAction* a = tbToolBar->addAction(Dibujo(key), QString::fromUtf8(b.tooltip));
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(b.tooltip));
        connect(a, &QAction::triggered, this, [this, key] { tbToolBar_ButtonClick(key); });
        if (key == u"Spell Check" || key == u"Italic" || key == u"Font") tbToolBar->addSeparator();
    }
    // Without a dictionary there is nothing to check with.
    Boton(QStringLiteral("Spell Check"))->setEnabled(Ortografia(Ortografia::RutaDiccionario()).Disponible());
}

QAction* FrmDatosAdicTareas::Boton(const QString& Key) const {
    for (QAction* a : tbToolBar->actions())
        if (a->objectName().compare(Key, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

void FrmDatosAdicTareas::tbToolBar_ButtonClick(const QString& Key) {
    const auto es = [&](const char* k) { return Key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    if (es("Cut")) Copia(true);
    else if (es("Copy")) Copia(false);
    else if (es("Paste")) Pega();
    else if (es("Spell Check")) CorrectorOrtografico();
    else if (es("Bullets")) CambiaVinetas();
    else CambiaFormato(Key);
}

void FrmDatosAdicTareas::Copia(bool corta) {
    QTextCursor c = txtRtf->textCursor();
    QTextDocument seleccion;
    QTextCursor(&seleccion).insertFragment(c.selection());
    auto* datos = new QMimeData;
    datos->setData(kMimeRtf, reporte::RtfDeDocumento(seleccion).toLatin1());
    QClipboard* portapapeles = QApplication::clipboard();
    portapapeles->clear();
    portapapeles->setMimeData(datos);
    if (corta) {
        c.removeSelectedText();
        txtRtf->setTextCursor(c);
    }
}

void FrmDatosAdicTareas::Pega() {
    const QMimeData* datos = QApplication::clipboard()->mimeData();
    // Only the rich-text format is pasted.
    if (!datos || !datos->hasFormat(kMimeRtf)) return;
    QTextDocument pegado;
    reporte::DocumentoDeRtf(QString::fromLatin1(datos->data(kMimeRtf)), pegado);
    QTextCursor c = txtRtf->textCursor();
    c.insertFragment(QTextDocumentFragment(&pegado));
    txtRtf->setTextCursor(c);
}

void FrmDatosAdicTareas::CambiaFormato(const QString& Key) {
    const auto es = [&](const char* k) { return Key.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
    const QTextCursor c = txtRtf->textCursor();
    QTextCharFormat f;
    if (es("Bold")) {
        // A mixed selection counts as not bold.
        const bool todo = TodaLaSeleccion(c, [](const QTextCharFormat& x) { return x.fontWeight() >= QFont::Bold; });
        f.setFontWeight(todo ? QFont::Normal : QFont::Bold);
    } else if (es("Italic")) {
        f.setFontItalic(!TodaLaSeleccion(c, [](const QTextCharFormat& x) { return x.fontItalic(); }));
    } else if (es("Underline")) {
        f.setFontUnderline(!TodaLaSeleccion(c, [](const QTextCharFormat& x) { return x.fontUnderline(); }));
    } else if (es("Align Left")) {
        txtRtf->setAlignment(Qt::AlignLeft);
        return;
    } else if (es("Center")) {
        txtRtf->setAlignment(Qt::AlignHCenter);
        return;
    } else if (es("Align Right")) {
        txtRtf->setAlignment(Qt::AlignRight);
        return;
    } else if (es("Font")) {
        DialogoComun d;
        d.MuestraFuente();
        if (d.DialogoCancelado) return;
        f.setFontFamilies(QStringList{d.FuenteElegida});
        if (d.TamanoFuenteElegida > 0) f.setFontPointSize(d.TamanoFuenteElegida);
        if (d.Color.isValid()) f.setForeground(d.Color);
    } else if (es("Font Color")) {
        DialogoComun d;
        d.MuestraColor();
        if (d.DialogoCancelado || !d.Color.isValid()) return;
        f.setForeground(d.Color);
    } else {
        return;
    }
    txtRtf->mergeCurrentCharFormat(f);
}

void FrmDatosAdicTareas::CambiaVinetas() {
    QTextCursor c = txtRtf->textCursor();
    const QList<QTextBlock> bloques = Bloques(c);
    bool todos = true;
    for (const QTextBlock& b : bloques)
        if (!b.textList()) todos = false;
    c.beginEditBlock();
    // Out of whatever list they were in; then, unless all were bulleted, into one new list.
    for (const QTextBlock& b : bloques) {
        if (QTextList* l = b.textList()) l->remove(b);
        QTextCursor bc(b);
        QTextBlockFormat bf = b.blockFormat();
        bf.setIndent(0);
        bf.setObjectIndex(-1);
        bc.setBlockFormat(bf);
    }
    if (!todos) {
        QTextCursor primero(bloques.first());
        QTextList* lista = primero.createList(QTextListFormat::ListDisc);
        for (int i = 1; i < bloques.size(); ++i) lista->add(bloques[i]);
    }
    c.endEditBlock();
}

void FrmDatosAdicTareas::CorrectorOrtografico() {
    const Ortografia diccionario(Ortografia::RutaDiccionario());
    if (!diccionario.Disponible()) return;
    static const QRegularExpression palabra(QStringLiteral("\\p{L}+"));
    QTextDocument* d = txtRtf->document();
    int desde = 0;
    for (;;) {
        QTextCursor w = d->find(palabra, desde);
        if (w.isNull()) break;
        desde = w.selectionEnd();
        const QString texto = w.selectedText();
        if (diccionario.Correcta(texto)) continue;
        txtRtf->setTextCursor(w);
        frmOrtografia f(texto, diccionario.Sugerencias(texto), this);
        dlg::MostrarModal(f);
        if (f.Respuesta == frmOrtografia::Accion::Cancelar) break;
        if (f.Respuesta == frmOrtografia::Accion::Cambiar) {
            // The replacement keeps the word's format.
            w.insertText(f.Reemplazo, w.charFormat());
            desde = w.position();
        }
    }
}
