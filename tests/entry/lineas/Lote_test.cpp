// Lines fed by program through the entry window's own line entry on the demo company: accepted
// and refused codes and quantities, the rows each leaves, and the text import driven from the
// menu key with real files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "entry/lineas/EdicionVentana.h"
#include "common/VentanaVentas.h"
#include "entry/pickers/AlimentaLineas.h"
#include "entry/pickers/FrmFiltroReposicion.h"
#include "entry/pickers/FrmFiltrosCarga.h"
#include "entry/pickers/ImportacionLineas.h"
#include "entry/startup/FrmMvVentas.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/utilidades/Utilidades.h"

namespace {

class Lote : public VentanaVentas {
protected:
    // Hides the base class's Abre: it also shows the window and turns to the tab at index 1, then
    // runs the pending events so the tab change has taken effect before a test touches the grid.
    // The returned reference dies with `ventana.reset()`.
    FrmMvVentas& Abre() {
        VentanaVentas::Abre();
        Muestra();
        ventana->Controles().SSTab1->setCurrentIndex(1);
        QApplication::processEvents();
        return *ventana;
    }
    FlexGrid& G() { return *ventana->Controles().MSFlexGrid2; }
    // Cells are compared trimmed, so a cell holding blanks counts as empty.
    QString A(int fila, int col) { return G().TextMatrix(fila, col).trimmed(); }
    // The codes of the grid's rows, "" for an empty row.
    QStringList Codigos() {
        QStringList r;
        for (int f = 1; f < G().Rows(); ++f) r << A(f, ColArt::Codigo);
        return r;
    }
    // Takes bytes, not a QString, so that a test decides the encoding that reaches the disk. Each
    // call reuses one file name and truncates it, so a later content replaces the earlier one. The
    // QFile closes when the function returns, which flushes the data before the path is used.
    QString Archivo(const QByteArray& contenido) {
        const QString ruta = carpeta.filePath(QStringLiteral("planilla.txt"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
        return ruta;
    }
    // Ctrl+I as the clerk presses it.
    void CtrlI() {
        QTest::keyClick(ventana.get(), Qt::Key_I, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

// One run is fed five lines, and `fila` follows the row the next line should land on: it moves
// after an accepted line and stays after a refused one, so the following code is expected in the
// same row.
TEST_F(Lote, UnaLineaPorVez) {
    // Unknown codes are refused: without the automatic creation the demo has.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    FrmMvVentas& f = Abre();
    const struct {
        const char* codigo;
        const char* cantidad;
        FinLinea fin;
        const char* descripcion;  // of the row afterwards
        const char* cantidadFila;
    } casos[] = {
        {"ART0001", "2", FinLinea::Aceptada, "TORNILLO AUTOPERFORANTE 3/16", "2,00"},
        {"NOEXISTE", "3", FinLinea::CodigoRechazado, "", ""},
        {"ART0002", "0", FinLinea::Aceptada, "TORNILLO AUTOPERFORANTE 1/4", "1,00"},   // 0 enters as 1
        {"ART0003", "2x", FinLinea::CantidadRechazada, "TORNILLO AUTOPERFORANTE 5/16", ""},
        {"ART0004", "1,5", FinLinea::Aceptada, "TORNILLO AUTOPERFORANTE 3/8", "1,50"},
    };
    // Declared before `lote`, which is built on it, and therefore destroyed after it.
    const std::unique_ptr<EntradaDeLineas> entrada = f.Edicion().EntradaDeLote();
    LoteDeLineas lote(*entrada, ModoLote{});
    int fila = 1;
    for (const auto& c : casos) {
        // The three fields are code, description and quantity. The description goes in empty, so
        // the text expected in the row has to come from the article.
        const FinLinea fin = lote.Alimenta({QString::fromLatin1(c.codigo), QString(), QString::fromLatin1(c.cantidad)});
        EXPECT_EQ(int(fin), int(c.fin)) << c.codigo;
        // The insertion lock must be off after each line, a refused one included; left on, it
        // would still be set when the next line starts.
        EXPECT_FALSE(f.Bloqueos().mInsertandoLineas) << c.codigo;
        if (fin == FinLinea::Aceptada) {
            EXPECT_EQ(A(fila, ColArt::Descripcion), QString::fromLatin1(c.descripcion)) << c.codigo;
            EXPECT_EQ(A(fila, ColArt::Cantidad), QString::fromLatin1(c.cantidadFila)) << c.codigo;
            // The price is not fixed by this test, so the total is only required to be above zero.
            EXPECT_GT(Utilidades::ValorMoneda(A(fila, ColArt::Total)), Currency{}) << c.codigo;
            ++fila;
        }
        // An accepted line leaves one empty row for the next; a refused one is taken again.
        EXPECT_EQ(G().Rows(), fila + 1) << c.codigo;
    }
    lote.Cierra();
    // Of the five lines, the two refused leave no trace: three codes in the order they were fed,
    // then the empty row.
    EXPECT_EQ(Codigos(), (QStringList{"ART0001", "ART0002", "ART0004", ""}));
    EXPECT_EQ(lote.aceptadas, 3);
    EXPECT_EQ(lote.rechazadas, 2);
    // Each refusal told the clerk why, once.
    EXPECT_EQ(guion->mostrados().size(), 2) << guion->textos().join(" / ").toStdString();
}

// A refused last line leaves no half-filled row, and the lines typed before a run stay.
TEST_F(Lote, LasLineasDelDocumentoQuedan) {
    FrmMvVentas& f = Abre();
    const std::unique_ptr<EntradaDeLineas> entrada = f.Edicion().EntradaDeLote();
    {
        // The inner block ends the first run before the grid is changed by hand, so the second run
        // has to look at the grid as it then stands.
        LoteDeLineas lote(*entrada, ModoLote{});
        lote.Alimenta({QStringLiteral("ART0001"), QString(), QStringLiteral("1")});
        lote.Cierra();
    }
    // The empty row left is filled by the clerk meanwhile: the next run does not write over it.
    G().SetTextMatrix(G().Rows() - 1, ColArt::Codigo, QStringLiteral("ART0009"));
    // With ART0009 written in the last row there is no empty row to reuse, so ART0002 is expected
    // below it.
    LoteDeLineas lote(*entrada, ModoLote{});
    lote.Alimenta({QStringLiteral("ART0002"), QString(), QStringLiteral("2")});
    // The code ART0003 exists and the quantity is what gets refused, so the row already has
    // article data in it when the line is turned down.
    lote.Alimenta({QStringLiteral("ART0003"), QString(), QStringLiteral("1+")});
    lote.Cierra();
    EXPECT_EQ(Codigos(), (QStringList{"ART0001", "ART0009", "ART0002", ""}));
    // Goes through every column of the last row, since a description or price of ART0003 left
    // behind would not show in the list of codes.
    for (int c = 0; c < G().Cols(); ++c) EXPECT_EQ(A(G().Rows() - 1, c), QString()) << c;
}

TEST_F(Lote, ImportaConCtrlI) {
    // Unknown codes are refused: without the automatic creation the demo has.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    // Each layout sets the separator and the field order. In the first file the bar code gives
    // ART0001, the third line has two fields and is reported, NOEXISTE is refused, and ART0005
    // with its quantity blank enters as 1,00: three rows from five lines.
    const struct {
        const char* ajuste;
        QByteArray contenido;
        QStringList codigos;
        QStringList cantidades;
        const char* aviso;  // in the closing message, or null
    } casos[] = {
        // A bar code enters as its article; accents in Windows-1252; a short line reported.
        {"Codigo,Descripcion,Cantidad (Sep: TAB)",
         "7791234000012\tPl\xe1nchuela\t2,5\r\nART0002\tTuerca\t3\r\nART0003\tcorta\r\nNOEXISTE\tX\t1\r\nART0005\tY\t\r\n",
         {"ART0001", "ART0002", "ART0005", ""},
         {"2,50", "3,00", "1,00"},
         "Línea 3: faltan campos"},
        // LF alone ends a line; an unknown last code leaves no row behind.
        {"codigo,cantidad             (sep: +) simbolo mas", "ART0002+1\nART0004+0,5\nNOEXISTE+1\n",
         {"ART0002", "ART0004", ""},
         {"1,00", "0,50"},
         nullptr},
        {"Cantidad; Codigo; Descripcion; otro (sep ;)", "4;ART0006;d;o\n", {"ART0006", ""}, {"4,00"}, nullptr},
    };
    for (const auto& c : casos) {
        Ajuste(QStringLiteral("ImportaMov"), QString::fromLatin1(c.ajuste));
        Abre();
        // The script keeps the boxes of earlier rounds, so the count taken here marks where this
        // round's begin.
        const qsizetype antes = guion->mostrados().size();
        // Answers are queued in the order the import asks: yes to the confirmation, then the file.
        // Archivo writes the file while this line runs, before the key is sent.
        guion->Responde(dlg::vbYes).RespondeArchivo(Archivo(c.contenido));
        CtrlI();
        EXPECT_EQ(Codigos(), c.codigos) << c.ajuste;
        for (int i = 0; i < c.cantidades.size(); ++i) EXPECT_EQ(A(i + 1, ColArt::Cantidad), c.cantidades[i]) << c.ajuste << " " << i;
        EXPECT_NE(A(1, ColArt::Descripcion), QString()) << c.ajuste;
        const QList<dlg::Mostrado> m = guion->mostrados().mid(antes);
        // Confirmation, file choice and closing message make three; refused lines may add more.
        // The assertion also protects the first() and last() calls below from an empty list.
        ASSERT_GE(m.size(), 3) << c.ajuste;
        EXPECT_TRUE(m.first().texto.endsWith(QString::fromLatin1(c.ajuste))) << m.first().texto.toStdString();
        const QString fin = m.last().texto;
        EXPECT_TRUE(fin.startsWith(QStringLiteral("Proceso Completado!"))) << fin.toStdString();
        // The word must appear exactly when a short line was reported. The second file also has a
        // refused code, NOEXISTE, yet its closing message is expected to name no line.
        EXPECT_EQ(fin.contains(QStringLiteral("Línea")), c.aviso != nullptr) << fin.toStdString();
        if (c.aviso) EXPECT_TRUE(fin.contains(QString::fromUtf8(c.aviso))) << fin.toStdString();
        EXPECT_FALSE(ventana->Bloqueos().mInsertandoLineas);
        ventana->hide();
        // The window goes away with its grid, so the next layout starts from a grid without this
        // round's rows.
        ventana.reset();
    }
}

// One window serves the three cases because none of them may leave a line in the grid. Importar is
// called directly here, without the menu key.
TEST_F(Lote, ImportacionQueNoSigue) {
    FrmMvVentas& f = Abre();
    struct Caso {
        const char* nombre;
        std::function<void(dlg::Guion&)> respuestas;
        // Boxes the case shows, the file choice counted: 1 when the confirmation is declined, 2
        // when the file choice is cancelled, 3 when the error about the unreadable file follows.
        int cuadros;
        const char* ultimo;
    } casos[] = {
        {"No", [](dlg::Guion& g) { g.Responde(dlg::vbNo); }, 1, "Este proceso toma"},
        {"cancelado", [](dlg::Guion& g) { g.Responde(dlg::vbYes).RespondeArchivo(QString(), true); }, 2, ""},
        {"ilegible",
         [&](dlg::Guion& g) { g.Responde(dlg::vbYes).RespondeArchivo(carpeta.filePath(QStringLiteral("no-esta.txt"))); }, 3,
         "No se pudo leer el archivo"},
    };
    for (const Caso& c : casos) {
        const qsizetype antes = guion->mostrados().size();
        c.respuestas(*guion);
        f.Edicion().Importar();
        const QList<dlg::Mostrado> m = guion->mostrados().mid(antes);
        ASSERT_EQ(m.size(), c.cuadros) << c.nombre;
        EXPECT_TRUE(m.last().texto.startsWith(QString::fromUtf8(c.ultimo))) << c.nombre;
        // An answer left unused would be taken by the next case's first box.
        EXPECT_EQ(guion->pendientes(), 0) << c.nombre;
        EXPECT_EQ(Codigos(), QStringList{""}) << c.nombre;
    }
}

}  // namespace

namespace {

// Warehouse "  77" keeps minimums; ART0002 (family 1) and ART0175 (family 2) are under them.
class Reposicion : public Lote {
protected:
    // ART0001 has 5 against a minimum of 2 and needs nothing. ART0002 has 5 against 10, so 5 are
    // missing. ART0175 stands at -4 against 10 and the proposal expected is 10, not 14: stock
    // below zero does not raise the quantity.
    void Minimos() {
        Ejecuta("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES ('ART0001', '  77', 2, 20)");
        Ejecuta("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES ('ART0002', '  77', 10, 20)");
        Ejecuta("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES ('ART0175', '  77', 10, 20)");
        const struct {
            const char* articulo;
            int cantidad;
        } stock[] = {{"ART0001", 5}, {"ART0002", 5}, {"ART0175", -4}};
        // The article code is part of the document number, which keeps the three movements apart,
        // and %2 fills both quantity columns.
        for (const auto& s : stock)
            Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, "
                                   "CANTIDAD, CANTIDADUD, ANULADO) VALUES ('SI', 'R%1', 0, 1, '  77', '%1', %2, %2, 0)")
                        .arg(QLatin1String(s.articulo))
                        .arg(s.cantidad));
    }
    // F6 as the clerk presses it, in the header's account box of the active window.
    void F6() {
        ventana->activateWindow();
        // Focus and keys go to the active window, hence the wait. A failed ASSERT returns from F6
        // alone; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        QLineEdit* cuenta = ventana->Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setFocus();
        QApplication::processEvents();
        QTest::keyClick(cuenta, Qt::Key_F6);
        QApplication::processEvents();
    }
};

// Turns an action on a concrete dialog class into an answer for any modal dialog. The action is
// captured by value because it runs later, when the dialog opens.
template <class Ventana>
dlg::Guion::AccionModal En(std::function<void(Ventana&)> accion) {
    return [accion](QDialog& d) {
        auto* v = qobject_cast<Ventana*>(&d);
        EXPECT_NE(v, nullptr);
        // If another dialog turns up, the test is marked failed and the dialog is rejected, so the
        // action is not run on a null pointer.
        if (!v) return int(QDialog::Rejected);
        v->show();
        QApplication::processEvents();
        accion(*v);
        // The action's clicks accept or reject the dialog, and that result is handed back as the
        // dialog's own.
        return v->result();
    };
}

TEST_F(Reposicion, ConF6) {
    Minimos();
    const QString nada = QStringLiteral("No se han encontrado artículos que necesiten reposición.");
    const QString dos = QStringLiteral("Se encontraron 2 artículos que necesitan reposición.");
    const struct {
        const char* nombre;
        std::function<void(dlg::Guion&)> respuestas;
        QStringList codigos;
        QList<double> cantidades;  // of the lines, when computed
        int filasInfo;             // of the information grid, its heading included
        QString mensaje;           // the last box; empty for none
    } casos[] = {
        {"automatica",
         [](dlg::Guion& g) { g.RespondeModal(Lib_ClsCons3::EligeFila(0)).Responde(dlg::vbYes); },
         {"ART0002", "ART0175"}, {}, 1, dos},
        {"familias propuestas, todas",
         [](dlg::Guion& g) {
             g.RespondeModal(Lib_ClsCons3::EligeFila(1))
                 .RespondeModal(En<FrmFiltrosCarga>([](FrmFiltrosCarga& w) { w.cmdFiltrosFlias->click(); }))
                 .RespondeModal(En<FrmFiltroReposicion>([](FrmFiltroReposicion& w) {
                     w.chkReponerTodas->setChecked(true);
                     w.CmdAceptar->click();
                 }));
         },
         {"ART0002", "ART0175"}, {5, 10}, 3, dos},
        {"una familia",
         [](dlg::Guion& g) {
             g.RespondeModal(Lib_ClsCons3::EligeFila(1))
                 .RespondeModal(En<FrmFiltrosCarga>([](FrmFiltrosCarga& w) { w.cmdFiltrosFlias->click(); }))
                 .RespondeModal(En<FrmFiltroReposicion>([](FrmFiltroReposicion& w) {
                     w.chkReponerTodas->setChecked(false);
                     // List rows count from 0, so row 1 is the second family, the one of ART0175:
                     // one article, quantity 10, and two rows in the information grid with its
                     // heading.
                     w.lstFamilias->setCurrentRow(1);
                     w.CmdAceptar->click();
                 }));
         },
         {"ART0175"}, {10}, 2, QStringLiteral("Se encontraron 1 artículo que necesita reposición.")},
        {"filtros cancelados",
         [](dlg::Guion& g) {
             g.RespondeModal(Lib_ClsCons3::EligeFila(1))
                 .RespondeModal(En<FrmFiltrosCarga>([](FrmFiltrosCarga& w) { w.cmdCancelar->click(); }));
         },
         {}, {}, 1, QString()},
        {"menu cerrado, no", [](dlg::Guion& g) { g.RespondeModal([](QDialog& d) { d.reject(); return int(QDialog::Rejected); }).Responde(dlg::vbNo); },
         {}, {}, 1, nada},
    };
    for (const auto& c : casos) {
        FrmMvVentas& f = Abre();
        // The box takes the number without padding, while the stored rows carry the warehouse as '
        // 77'.
        f.Cabecera().FijaCaja(QStringLiteral("IdDeposito"), QStringLiteral("77"));
        f.Cabecera().FijaCaja(QStringLiteral("IdLista"), QString());
        const qsizetype antes = guion->mostrados().size();
        // Queued before F6, since the dialogs open while the key is being handled.
        c.respuestas(*guion);
        F6();
        EXPECT_EQ(guion->pendientes(), 0) << c.nombre;
        QStringList codigos;
        for (int r = 1; r < G().Rows(); ++r) codigos << A(r, ColArt::Codigo);
        // Where articles are proposed, the expected list has no empty row at its end; where none
        // are, the grid's one empty row remains.
        EXPECT_EQ(codigos, c.codigos.isEmpty() ? QStringList{""} : c.codigos) << c.nombre;
        for (int i = 0; i < c.cantidades.size(); ++i)
            EXPECT_EQ(Utilidades::ValorMoneda(A(i + 1, ColArt::Cantidad)), Currency::DesdeDouble(c.cantidades[i])) << c.nombre;
        ASSERT_NE(f.Controles().MSFlexGrid5, nullptr);
        EXPECT_EQ(f.Controles().MSFlexGrid5->Rows(), c.filasInfo) << c.nombre;
        if (c.filasInfo > 1) EXPECT_EQ(f.Controles().MSFlexGrid5->TextMatrix(1, 6).trimmed(), QString::number(c.cantidades[0])) << c.nombre;
        const QList<dlg::Mostrado> m = guion->mostrados().mid(antes);
        if (c.mensaje.isEmpty()) {
            // The dialogs answered may be among the boxes recorded, so a cancelled filter is
            // checked by type: no message box may appear.
            for (const dlg::Mostrado& x : m) EXPECT_NE(x.tipo, QStringLiteral("MsgBox")) << c.nombre << x.texto.toStdString();
        } else {
            ASSERT_FALSE(m.isEmpty()) << c.nombre;
            EXPECT_EQ(m.last().texto, c.mensaje) << c.nombre;
        }
        EXPECT_FALSE(f.Bloqueos().mInsertandoLineas) << c.nombre;
        ventana->hide();
        ventana.reset();
    }
}

}  // namespace
