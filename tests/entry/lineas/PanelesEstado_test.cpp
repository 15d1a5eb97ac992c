// The status bar of the entry window as a clerk reads it while orders are typed by keys: every
// panel as wide as its text (none cut), and its figures those of the document on screen. After a
// save, after a document abandoned and on the next document, nothing of an earlier one is left.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>

#include "common/Captura.h"
#include "common/Pantalla.h"
#include "entry/driver/Escritorio.h"
#include "platform/controles/BarraEstadoPaneles.h"
#include "sesion/BarraEstado.h"

namespace {

class PanelesEstado : public EscritorioPorTeclado {
protected:
    BarraEstadoPaneles& Barra() const { return *ventana->Controles().sbStatusBar; }
    QString Panel(int posicion) const { return Barra().PanelEn(posicion)->text(); }
    QString Total() const { return Panel(Barra().CantidadPaneles()); }
    // Each panel inside the bar, side by side, its text whole in it (the indent a framed label
    // leaves before it included) and on screen as it reads.
    void TodosCaben(const char* momento) {
        pantalla::Asienta();
        const BarraEstadoPaneles& b = Barra();
        int derechaAnterior = -1;
        for (int i = 1; i <= b.CantidadPaneles(); ++i) {
            const QLabel* p = b.PanelEn(i);
            SCOPED_TRACE(std::string(momento) + ", panel " + std::to_string(i) + " \"" + p->text().toStdString() + "\"");
            EXPECT_TRUE(p->isVisible());
            EXPECT_TRUE(b.rect().contains(p->geometry())) << p->geometry().x() << "+" << p->width() << " of " << b.width();
            EXPECT_GT(p->geometry().left(), derechaAnterior);
            derechaAnterior = p->geometry().right();
            const QFontMetrics fm = p->fontMetrics();
            const int sangria = p->text().isEmpty() ? 0 : fm.horizontalAdvance(QLatin1Char('x')) / 2;
            EXPECT_LE(fm.horizontalAdvance(p->text()) + sangria, p->contentsRect().width());
            EXPECT_EQ(pantalla::EnPantalla(p), pantalla::Dibujado(p));
        }
    }
    // A new document's figures: no lines, no units, no line's code, a total of 0 (as the total
    // label shows it); the count and the empty row read as the line entry writes them.
    void DocumentoNuevo(const char* momento) {
        SCOPED_TRACE(momento);
        EXPECT_EQ(Panel(2), "Items: 0");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^(Uds|Cant): 0$")).match(Panel(3)).hasMatch()) << Panel(3).toStdString();
        EXPECT_TRUE(Panel(4).trimmed().isEmpty() || Panel(4) == QLatin1String(" - ")) << Panel(4).toStdString();
        EXPECT_EQ(Total(), ventana->Controles().LblTotal->text());
        EXPECT_EQ(Utilidades::ValorMoneda(Total()), Currency{});
        TodosCaben(momento);
    }
    QString TotalDelDocumento() const { return vb::CStr(Utilidades::ValorMoneda(ventana->Controles().LblTotal->text())); }
};

TEST_F(PanelesEstado, CadaPanelCabeYMuestraElDocumentoEnPantalla) {
    FrmMvVentas& f = Puesto("");
    TodosCaben("al abrir");
    const QString base = Barra().Panel(QStringLiteral("BASEDEDATOS"))->text();
    const int anchoBase = Barra().Panel(QStringLiteral("BASEDEDATOS"))->width();
    ASSERT_TRUE(base.endsWith(archivo)) << base.toStdString();
    EXPECT_TRUE(Barra().Panel(QStringLiteral("SERVER"))->text().startsWith(QStringLiteral("Srv: ")));
    EXPECT_EQ(Barra().Panel(QStringLiteral("VERSION"))->text(), "V." + VersionPrograma());

    EligeTipo(QStringLiteral("NP"));
    Cabecera(QStringLiteral("CLI00001"));
    LineaTecleada(QStringLiteral("ART0001"), QStringLiteral("2"));
    LineaTecleada(QStringLiteral("ART0002"), QStringLiteral("3"));
    if (HasFatalFailure()) return;
    // Up from the new empty row to the last line: the current line's detail.
    Tecla(Qt::Key_Up);
    EXPECT_EQ(Panel(2), "Items: 2");
    EXPECT_EQ(Panel(3), "Cant: 5");
    EXPECT_EQ(Panel(4), "ART0002 - TORNILLO AUTOPERFORANTE 1/4");
    const QString primero = TotalDelDocumento();
    ASSERT_NE(primero, "0");
    EXPECT_EQ(vb::CStr(Utilidades::ValorMoneda(Total())), primero);
    TodosCaben("dos líneas");
    // The panel the database's long name took is the count's now, as wide as its share.
    EXPECT_LT(Barra().PanelEn(3)->width(), anchoBase);
    Captura(f, QStringLiteral("FrmMvVentas-barra-estado"));

    // Saved: a new document, with none of the saved one's figures.
    guion->RespondeModal(AceptaTotales());
    Tecla(Qt::Key_F2);
    ASSERT_EQ(Mostrados(), QString());
    ASSERT_FALSE(f.Edicion().HayArticulos());
    // The totals window it showed, forgotten (the script in force is the last one made).
    guion.reset();
    guion = std::make_unique<dlg::Guion>();
    DocumentoNuevo("tras grabar");

    // The next document shows its own line and total only.
    EligeTipo(QStringLiteral("NP"));
    Cabecera(QStringLiteral("CLI00001"));
    LineaTecleada(QStringLiteral("ART0001"), QStringLiteral("1"));
    if (HasFatalFailure()) return;
    Tecla(Qt::Key_Up);
    EXPECT_EQ(Panel(2), "Items: 1");
    EXPECT_EQ(Panel(3), "Cant: 1");
    EXPECT_EQ(Panel(4), "ART0001 - TORNILLO AUTOPERFORANTE 3/16");
    const QString segundo = TotalDelDocumento();
    EXPECT_NE(segundo, primero);
    EXPECT_EQ(vb::CStr(Utilidades::ValorMoneda(Total())), segundo);
    TodosCaben("el documento siguiente");

    // Abandoned (Esc, Sí): again a new document's.
    guion->Responde(dlg::vbYes);
    Tecla(Qt::Key_Escape);
    EXPECT_EQ(guion->textos(), QStringList{"¿Realmente desea abandonar la carga de datos?"});
    DocumentoNuevo("tras abandonar");

    // A text longer than the bar: the panels share what there is, and the window keeps its width.
    const int minimo = f.minimumSizeHint().width();
    Barra().Panel(QStringLiteral("MENSAJE"))->setText(QString(400, QLatin1Char('M')));
    pantalla::Asienta();
    int ancho = 0;
    for (int i = 1; i <= Barra().CantidadPaneles(); ++i) ancho += Barra().PanelEn(i)->width();
    EXPECT_LE(ancho, Barra().width());
    EXPECT_EQ(f.minimumSizeHint().width(), minimo);
}

}  // namespace
