// The additional data of a task line: what the caller reads back, the technician and date
// checks, the text toolbar with its clipboard, and the spelling check.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>

#include "common/BaseDePrueba.h"
#include "dialogs/FrmDatosAdicTareas.h"
#include "dialogs/frmOrtografia.h"
#include "platform/ortografia/Ortografia.h"
#include "platform/report/TextoRtf.h"

namespace {

// Drives the task-line data dialog with real key presses, button clicks and direct handler calls,
// then compares its public fields, boxes and text document with expected values. A window is
// filled through those fields, loaded and shown; accepting writes the edits back to the same
// fields, which is where the caller reads them. Message boxes and modal dialogs go through the
// fixture's script, so an answer has to be queued before the action that opens its dialog. The
// formatting tests work by cursor position in the text and then look at the document or at the RTF
// that comes back.
QString T(const char* utf8) { return QString::fromUtf8(utf8); }

// Centred text with an accent, an apostrophe and a backslash, each a spot where RTF handling can
// go wrong. The \'f1 is byte F1 of code page 1252, ñ, and the doubled backslash stands for one, so
// it reads as "Caño de O'Brien C:\tmp". The \b is never switched off, so the text ends in bold.
// Everything here is ASCII, which is why fromLatin1 reads it without loss.
const char kRtf[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\n"
                    "\\viewkind4\\uc1\\pard\\qc\\f0\\fs20 Ca\\'f1o de O'Brien \\b C:\\\\tmp\\par\n}\n";

class DatosAdic_ : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        // The code is stored padded to four characters, while Ventana passes a bare "7"; the
        // checks below expect the name to be found all the same.
        Ejecuta("INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('   7', 'PEÑA, SOFÍA')");
        // The doubled quotes are SQL escapes: the stored code is O'B and the name O'BRIEN, JUAN.
        Ejecuta("INSERT INTO V_TA_TECNICOS (IDTECNICO, NOMBRE) VALUES ('O''B', 'O''BRIEN, JUAN')");
    }
    // The fields must be filled before Form_Load, which copies them into the controls. The window
    // is shown because the closing tests read isVisible.
    std::unique_ptr<FrmDatosAdicTareas> Ventana() {
        auto w = std::make_unique<FrmDatosAdicTareas>();
        w->CodigoTarea = QStringLiteral("   4");
        w->Descripcion = QStringLiteral("INSTALACION");
        w->DatosAdicionales = QString::fromLatin1(kRtf);
        w->FechaEstInicio = QStringLiteral("15/12/2026");
        w->FechaEstFin = QStringLiteral("20/12/2026");
        w->IdTecnico = QStringLiteral("7");
        w->FechaInicioComprobante = QStringLiteral("14/12/2026");
        w->Form_Load();
        w->show();
        return w;
    }
    // A plain text in the box, whatever format the caret had.
    static void Texto(FrmDatosAdicTareas& w, const QString& texto) {
        // Loading leaves the caret at the end of kRtf, inside its bold run, and setPlainText keeps
        // the caret's format. Without this reset the new text would start out bold and the first
        // press of Bold would work the other way round.
        w.txtRtf->setCurrentCharFormat(QTextCharFormat());
        w.txtRtf->setPlainText(texto);
    }
    static QLineEdit* Caja(FrmDatosAdicTareas& w, const char* campo) { return w.Caja(QString::fromLatin1(campo)); }
    void NuevoGuion() {
        // Assigning straight away would build the new script while the old one is still alive.
        // Resetting first keeps the two from overlapping, and the list of shown messages starts
        // empty.
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
};

// Makes the same edits in a fresh window for each row and varies only the way out. Accepting, by
// button or F2, moves the edits to the fields; the close box and Esc leave the fields as the
// caller set them.
TEST_F(DatosAdic_, LoQueDevuelveCadaCierre) {
    struct Caso {
        const char* nombre;
        const char* cierre;  // "aceptar", "F2 en el texto", "cierre", "Esc"
        bool abierta;
        // Stays "15/12/2026" even in the accepted rows: an emptied start box does not overwrite
        // the field, whereas an emptied technician box does come back empty.
        const char* inicio;
        const char* fin;
        const char* tecnico;
        // True when " más" must have reached DatosAdicionales; otherwise the field must still
        // equal kRtf character for character.
        bool textoNuevo;
    };
    // The boxes are changed to: start emptied, end "31/02/2027" (wrong, unchecked), technician emptied.
    const Caso casos[] = {
        {"aceptar", "aceptar", false, "15/12/2026", "31/02/2027", "", true},
        {"F2 en el texto acepta", "F2", false, "15/12/2026", "31/02/2027", "", true},
        {"la caja de cierre no acepta", "cierre", false, "15/12/2026", "20/12/2026", "7", false},
        {"Esc no hace nada", "Esc", true, "15/12/2026", "20/12/2026", "7", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        NuevoGuion();
        auto w = Ventana();
        EXPECT_EQ(w->lblTarea->text(), QStringLiteral("   4 - INSTALACION"));
        Caja(*w, "FechaEstInicio")->clear();
        Caja(*w, "FechaEstFin")->setText(QStringLiteral("31/02/2027"));
        Caja(*w, "IdTecnico")->clear();
        // Moving the caret to the end also drops any selection, so the insert appends and replaces
        // nothing.
        w->txtRtf->moveCursor(QTextCursor::End);
        w->txtRtf->insertPlainText(QStringLiteral(" más"));
        const QString cierre = QString::fromLatin1(c.cierre);
        if (cierre == u"aceptar") w->CmdAceptar->click();
        else if (cierre == u"F2") QTest::keyClick(w->txtRtf, Qt::Key_F2);
        else if (cierre == u"cierre") w->close();
        else QTest::keyClick(w->txtRtf, Qt::Key_Escape);
        EXPECT_EQ(w->isVisible(), c.abierta);
        EXPECT_EQ(w->FechaEstInicio, QString::fromLatin1(c.inicio));
        EXPECT_EQ(w->FechaEstFin, QString::fromLatin1(c.fin));
        EXPECT_EQ(w->IdTecnico, QString::fromLatin1(c.tecnico));
        // Compared as plain text, because RTF written after an edit need not repeat the markup of
        // kRtf.
        if (c.textoNuevo) EXPECT_EQ(reporte::TextoDeRtf(w->DatosAdicionales), T("Caño de O'Brien C:\\tmp más"));
        else EXPECT_EQ(w->DatosAdicionales, QString::fromLatin1(kRtf));
        EXPECT_TRUE(guion->mostrados().isEmpty());  // accepting checks nothing
    }
}

// Loading and accepting without an edit must return the stored RTF exactly, so opening the dialog
// on an old task does not alter its text.
TEST_F(DatosAdic_, ElRtfVuelveEnteroConAcentosYApostrofos) {
    QFile f(QStringLiteral(ZELQUOR_DIR_FIXTURES "/rtf/formatos.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the comparison at the end is in effect byte
    // by byte.
    const QString golden = QString::fromLatin1(f.readAll());
    auto w = Ventana();
    w->DatosAdicionales = golden;
    // Loads a second time, since Ventana has already filled the box from kRtf.
    w->Form_Load();
    EXPECT_TRUE(w->txtRtf->toPlainText().contains(T("Dijo 'hola' en C:\\ruta\\ {llaves}")));
    // The caret at the end.
    EXPECT_EQ(w->txtRtf->textCursor().position(), w->txtRtf->document()->characterCount() - 1);
    w->CmdAceptar_Click();
    EXPECT_EQ(w->DatosAdicionales, golden);
}

// One window serves all the rows, so each row sets the document date and the start box again
// before its own check. Return in the box runs the check, and lHayError must agree with whether a
// message appeared.
TEST_F(DatosAdic_, MensajesDeTecnicoYFechas) {
    struct Caso {
        const char* campo;
        const char* texto;
        const char* inicioCaja;    // the start box, for the end's check
        const char* comprobante;   // FechaInicioComprobante
        const char* mensaje;       // "" passes
        const char* responsable;   // the name label afterwards (null: not looked at)
    };
    // The date limits are inclusive: against a document of 14/12/2026, a start on the 13th fails
    // and one on the 14th passes; against a start of 15/12/2026, an end on the 14th fails and one
    // on the 15th passes. The codes with quotes must be looked up as plain data, so O'B finds its
    // row and 1' OR '1' finds none.
    const Caso casos[] = {
        {"IdTecnico", "", "", "14/12/2026", "", "..."},
        {"IdTecnico", "7", "", "14/12/2026", "", "PEÑA, SOFÍA"},
        {"IdTecnico", "O'B", "", "14/12/2026", "", "O'BRIEN, JUAN"},
        {"IdTecnico", "99", "", "14/12/2026", "El Técnico informado no Existe!!!", nullptr},
        {"IdTecnico", "1' OR '1'", "", "14/12/2026", "El Técnico informado no Existe!!!", nullptr},
        {"FechaEstInicio", "", "", "14/12/2026", "", nullptr},
        {"FechaEstInicio", "31/02/2027", "", "14/12/2026", "La Fecha Ingresada no es válida!!!", nullptr},
        {"FechaEstInicio", "13/12/2026", "", "14/12/2026", "La fecha estimada de Inicio no puede ser menor a la del movimiento", nullptr},
        {"FechaEstInicio", "14/12/2026", "", "14/12/2026", "", nullptr},
        {"FechaEstInicio", "13/12/2026", "", "", "", nullptr},  // no document date: not checked
        {"FechaEstFin", "", "15/12/2026", "", "", nullptr},
        {"FechaEstFin", "abc", "15/12/2026", "", "La Fecha Ingresada no es válida!!!", nullptr},
        {"FechaEstFin", "14/12/2026", "15/12/2026", "", "La fecha estimada de fin no puede ser menor a la del inicio", nullptr},
        {"FechaEstFin", "15/12/2026", "15/12/2026", "", "", nullptr},
        {"FechaEstFin", "01/01/2020", "", "", "", nullptr},  // no start to compare with
    };
    auto w = Ventana();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        NuevoGuion();
        w->FechaInicioComprobante = QString::fromLatin1(c.comprobante);
        // In the FechaEstInicio rows this is the box under test, and the text set just below
        // replaces this value.
        Caja(*w, "FechaEstInicio")->setText(QString::fromLatin1(c.inicioCaja));
        QLineEdit* caja = Caja(*w, c.campo);
        caja->setText(QString::fromUtf8(c.texto));
        QTest::keyClick(caja, Qt::Key_Return);
        const QString mensaje = QString::fromUtf8(c.mensaje);
        EXPECT_EQ(w->lHayError, !mensaje.isEmpty());
        if (mensaje.isEmpty()) {
            EXPECT_TRUE(guion->mostrados().isEmpty());
        } else {
            // ASSERT leaves the whole test on failure, so element 0 is never read from an empty
            // list.
            ASSERT_EQ(guion->mostrados().size(), 1);
            EXPECT_EQ(guion->mostrados()[0].texto, mensaje);
            EXPECT_EQ(guion->mostrados()[0].titulo, QStringLiteral("Aviso al operador..."));
            EXPECT_EQ(guion->mostrados()[0].botones, dlg::vbCritical);
            EXPECT_EQ(caja->text(), QString::fromUtf8(c.texto));  // the box keeps its text
        }
        if (c.responsable) EXPECT_EQ(w->LblResponsable->text(), QString::fromUtf8(c.responsable));
    }
}

// Bold acts on the selected characters, while bullets and alignment act on every paragraph the
// selection touches. In "uno dos\ntres" the first line fills positions 0 to 6, the line break is 7
// and "tres" starts at 8.
TEST_F(DatosAdic_, NegritaVinetasYAlineacion) {
    auto w = Ventana();
    Texto(*w, QStringLiteral("uno dos\ntres"));
    QTextCursor c(w->txtRtf->document());
    // "uno" bold, then the selection "uno dos" is partly bold: all of it becomes bold.
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    w->txtRtf->setTextCursor(c);
    w->tbToolBar_ButtonClick(QStringLiteral("Bold"));
    c.setPosition(0);
    c.setPosition(7, QTextCursor::KeepAnchor);
    w->txtRtf->setTextCursor(c);
    // Uses the toolbar action and a lower-case name, so both routes and both spellings must reach
    // the same command.
    w->Boton(QStringLiteral("bold"))->trigger();
    const auto negrita = [&](int pos) {
        QTextCursor x(w->txtRtf->document());
        // charFormat describes the character before the cursor, so the one at position 0 is read
        // with the cursor at 1.
        x.setPosition(pos + 1);
        return x.charFormat().fontWeight() >= QFont::Bold;
    };
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(negrita(i)) << i;
    // The selection is now bold throughout, so this press removes it.
    w->tbToolBar_ButtonClick(QStringLiteral("Bold"));
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(negrita(i)) << i;
    // Both paragraphs bulleted, then plain again; centred, then right.
    c.setPosition(2);
    // Runs from inside "uno" to inside "tres": neither paragraph is fully selected, yet both must
    // change.
    c.setPosition(10, QTextCursor::KeepAnchor);
    w->txtRtf->setTextCursor(c);
    w->tbToolBar_ButtonClick(QStringLiteral("Bullets"));
    const QTextBlock b0 = w->txtRtf->document()->firstBlock(), b1 = b0.next();
    ASSERT_NE(b0.textList(), nullptr);
    // The same list object for both, meaning one list with two items and not two lists.
    EXPECT_EQ(b0.textList(), b1.textList());
    w->tbToolBar_ButtonClick(QStringLiteral("Center"));
    EXPECT_TRUE(b1.blockFormat().alignment() & Qt::AlignHCenter);
    w->CmdAceptar_Click();
    EXPECT_TRUE(w->DatosAdicionales.contains(QStringLiteral("\\pnlvlblt"))) << w->DatosAdicionales.toStdString();
    // One \qc for each of the two paragraphs.
    EXPECT_EQ(w->DatosAdicionales.count(QStringLiteral("\\qc")), 2);
    w->tbToolBar_ButtonClick(QStringLiteral("Bullets"));
    EXPECT_EQ(w->txtRtf->document()->firstBlock().textList(), nullptr);
    EXPECT_EQ(w->txtRtf->document()->lastBlock().textList(), nullptr);
    w->tbToolBar_ButtonClick(QStringLiteral("Align Right"));
    EXPECT_TRUE(w->txtRtf->document()->firstBlock().blockFormat().alignment() & Qt::AlignRight);
}

// The first answer picks a colour and the second cancels, so the RTF must still carry the first
// choice. Entry 0 of an RTF colour table is the default colour, which makes the chosen one \cf1.
TEST_F(DatosAdic_, ColorPorElDialogo) {
    auto w = Ventana();
    Texto(*w, QStringLiteral("rojo"));
    w->txtRtf->selectAll();
    guion->RespondeModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("dlgColor"));
        // The cast to a reference throws if another kind of dialog opens, so a wrong dialog cannot
        // pass unnoticed.
        dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(200, 10, 20));
        return int(QDialog::Accepted);
    });
    w->tbToolBar_ButtonClick(QStringLiteral("Font Color"));
    // Cancelled: nothing changes.
    guion->RespondeModal([](QDialog&) { return int(QDialog::Rejected); });
    w->tbToolBar_ButtonClick(QStringLiteral("font color"));
    w->CmdAceptar_Click();
    EXPECT_TRUE(w->DatosAdicionales.contains(QStringLiteral("\\red200\\green10\\blue20;"))) << w->DatosAdicionales.toStdString();
    EXPECT_TRUE(w->DatosAdicionales.contains(QStringLiteral("\\cf1 rojo"))) << w->DatosAdicionales.toStdString();
    EXPECT_EQ(reporte::TextoDeRtf(w->DatosAdicionales), QStringLiteral("rojo"));
}

TEST_F(DatosAdic_, PortapapelesEnFormatoRtf) {
    auto w = Ventana();
    Texto(*w, T("uno ñandú"));
    QTextCursor c(w->txtRtf->document());
    c.setPosition(4);
    // Positions 4 to 9 hold "ñandú", leaving "uno " with its space after the cut.
    c.setPosition(9, QTextCursor::KeepAnchor);
    w->txtRtf->setTextCursor(c);
    w->tbToolBar_ButtonClick(QStringLiteral("Bold"));
    w->tbToolBar_ButtonClick(QStringLiteral("Cut"));
    // The clipboard owns this object and may drop it when its content changes, so it must not be
    // used after the setText further down.
    const QMimeData* m = QApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->formats(), QStringList{QStringLiteral("text/rtf")});
    EXPECT_EQ(reporte::TextoDeRtf(QString::fromLatin1(m->data(QStringLiteral("text/rtf")))), T("ñandú"));
    EXPECT_TRUE(m->data(QStringLiteral("text/rtf")).contains("\\b ")) << m->data(QStringLiteral("text/rtf")).toStdString();
    EXPECT_EQ(w->txtRtf->toPlainText(), QStringLiteral("uno "));
    // The caret ends up behind the pasted word, so the second paste lands right after the first.
    w->tbToolBar_ButtonClick(QStringLiteral("Paste"));
    w->tbToolBar_ButtonClick(QStringLiteral("Paste"));
    EXPECT_EQ(w->txtRtf->toPlainText(), T("uno ñandúñandú"));
    QTextCursor x(w->txtRtf->document());
    // Looks at the "a" of the first pasted copy, at position 5, to see that bold survived the
    // trip.
    x.setPosition(6);
    EXPECT_GE(x.charFormat().fontWeight(), QFont::Bold);
    // Only plain text on the clipboard: nothing is pasted.
    QApplication::clipboard()->setText(QStringLiteral("plano"));
    w->tbToolBar_ButtonClick(QStringLiteral("Paste"));
    EXPECT_EQ(w->txtRtf->toPlainText(), T("uno ñandúñandú"));
}

// Points the speller at a dictionary for one test.
struct DiccionarioFijado {
    explicit DiccionarioFijado(const QString& ruta) { Ortografia::FijaRutaDiccionario(ruta); }
    // Runs even when an ASSERT ends the test early, so the path set here does not carry over into
    // later tests.
    ~DiccionarioFijado() { Ortografia::FijaRutaDiccionario(QString()); }
};

TEST_F(DatosAdic_, SinDiccionarioNoHayCorrector) {
    // Must come before the window, whose button state depends on the dictionary. Being declared
    // first, it is also destroyed after the window.
    DiccionarioFijado sin(carpeta.filePath(QStringLiteral("no_existe/es_AR")));
    auto w = Ventana();
    EXPECT_FALSE(w->Boton(QStringLiteral("Spell Check"))->isEnabled());
    Texto(*w, QStringLiteral("palabrra"));
    // Calling the handler directly bypasses the disabled button, so the command itself has to do
    // nothing.
    w->tbToolBar_ButtonClick(QStringLiteral("Spell Check"));
    EXPECT_TRUE(guion->mostrados().isEmpty());
    EXPECT_EQ(w->txtRtf->toPlainText(), QStringLiteral("palabrra"));
}

TEST_F(DatosAdic_, CorrectorConDiccionario) {
    if (!Ortografia().Disponible()) GTEST_SKIP() << "sin el diccionario de hunspell-es";
    auto w = Ventana();
    EXPECT_TRUE(w->Boton(QStringLiteral("Spell Check"))->isEnabled());
    Texto(*w, T("La instalasión del cañño y la vulbula"));
    // The words in order: the first changed, the second left, then the check ended.
    QStringList vistas;
    // The three answers are used in the order they are queued, one for each misspelt word. They
    // write to the local list by reference, so they have to run before the test ends.
    guion->RespondeModal([&](QDialog& d) {
        auto& f = dynamic_cast<frmOrtografia&>(d);
        vistas << f.lblPalabra->text();
        f.txtReemplazo->setText(T("instalación"));
        f.CmdCambiar_Click();
        return int(QDialog::Accepted);
    });
    guion->RespondeModal([&](QDialog& d) {
        auto& f = dynamic_cast<frmOrtografia&>(d);
        vistas << f.lblPalabra->text();
        f.CmdOmitir_Click();
        return int(QDialog::Accepted);
    });
    guion->RespondeModal([&](QDialog& d) {
        auto& f = dynamic_cast<frmOrtografia&>(d);
        vistas << f.lblPalabra->text();
        // Closing ends the check but keeps the change already made to the first word.
        f.close();
        return int(QDialog::Rejected);
    });
    w->tbToolBar_ButtonClick(QStringLiteral("Spell Check"));
    EXPECT_EQ(vistas, (QStringList{T("instalasión"), T("cañño"), T("vulbula")}));
    EXPECT_EQ(w->txtRtf->toPlainText(), T("La instalación del cañño y la vulbula"));
    // No answer may be left over, which would mean that fewer than three words were stopped at.
    EXPECT_EQ(guion->pendientes(), 0);
}

}  // namespace
