/*
 * Prepares the session globals and a temporary program and data folder, then drives the sales
 * entry window as a clerk would. A test calls Abre first, since Muestra, ConDerechosDePrecio and
 * the typing helpers use the window it creates without checking for one. EnLineasDeArticulos
 * places the cursor before Escribe types. TearDown removes the window and the folder settings; the
 * session globals stay until the next SetUp sets them again.
 */
#include "common/VentanaVentas.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "access/Sesion.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Identidad.h"
#include "platform/utilidades/RegistroFijo.h"

void VentanaVentas::SetUp() {
    BaseDePrueba::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    identidad::FijaCarpetaPrograma(carpeta.path());
    identidad::FijaCarpetaDatos(carpeta.path());
    gUsuarioLogeado = QStringLiteral("DEMO");
    gMaquinaUsuario = QStringLiteral("CAJA01|vendedor1");
    gTituloClientes = QStringLiteral("CLI");
    gTituloProveedores = QStringLiteral("PRO");
    gCantidadDecimales = QStringLiteral("2");
    gUsaMultilesMonedas = true;  // as the demo company's setting says
    gUnegocio = QStringLiteral("   1");
    // The desk's tests mail nothing unless they ask for the demo's mail templates.
    if (!plantillasDeCorreo) Ejecuta(QStringLiteral("UPDATE V_MA_EMAIL SET BAJA = 1"));
}

void VentanaVentas::TearDown() {
    // The window goes first, while the folders and the base's set-up it was running on are still
    // in place.
    if (ventana) ventana->hide();
    ventana.reset();
    identidad::FijaCarpetaPrograma(QString());
    identidad::FijaCarpetaDatos(QString());
    BaseDePrueba::TearDown();
}

// Deleting before inserting leaves one row for the key. No value leaves none, while an empty
// string stores an empty one. Quotes in the value are doubled, so D'Or is stored intact; the key
// goes in as given.
void VentanaVentas::Ajuste(const QString& clave, const std::optional<QString>& valor) {
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
    if (valor)
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', '%1', '%2', '')")
                    .arg(clave, QString(*valor).replace(QLatin1Char('\''), QStringLiteral("''"))));
}

// A second call destroys the previous window, so references returned earlier stop being valid. The
// parameters are set before Form_Load so that they are there when it runs.
FrmMvVentas& VentanaVentas::Abre(const QString& lineaDeComando) {
    ventana = std::make_unique<FrmMvVentas>();
    ventana->parametros.pLlamadaInterna = true;
    ventana->parametros.gLineaDeComando = lineaDeComando;
    ventana->Form_Load();
    return *ventana;
}

FrmMvVentas& VentanaVentas::Muestra() {
    ventana->show();
    ventana->activateWindow();
    QApplication::processEvents();
    return *ventana;
}

void VentanaVentas::ConDerechosDePrecio() {
    ventana->Usuario().FijaDerecho(&DerechosUsuario::ModificaPrecio, true);
    ventana->Usuario().FijaDerecho(&DerechosUsuario::Descuentos, true);
}

void VentanaConTeclado::Teclas(QWidget* w, const QString& texto) {
    for (const QChar c : texto) {
        // '*' and '+' get their codes directly and the rest go through QKeySequence: 'a' gives
        // Qt::Key_A while the event's text stays "a".
        const int tecla = c == u'*' ? Qt::Key_Asterisk : c == u'+' ? Qt::Key_Plus : QKeySequence(QString(c))[0].key();
        QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, QString(c));
        QKeyEvent r(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &p);
        QApplication::sendEvent(w, &r);
    }
}

void VentanaConTeclado::Tecla(Qt::Key tecla, Qt::KeyboardModifiers mods) {
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, tecla, mods);
    // The second pass picks up events queued by handlers that ran in the first.
    QApplication::processEvents();
    QApplication::processEvents();
}

void VentanaConTeclado::Escribe(const QString& texto, Qt::Key fin) {
    // For "123" the grid view receives "1" and the editor "23", then the closing key. An empty
    // text sends just the closing key to the editor.
    Teclas(ventana->Controles().VistaGrid2, texto.left(1));
    if (texto.size() > 1) Teclas(ventana->Controles().txtEdit2, texto.mid(1));
    QTest::keyClick(ventana->Controles().txtEdit2, fin);
    QApplication::processEvents();
}

void VentanaConTeclado::EnLineasDeArticulos() {
    ventana->Controles().SSTab1->setCurrentIndex(1);
    ventana->Controles().MSFlexGrid2->SetRow(1);
    ventana->Controles().MSFlexGrid2->SetCol(0);
    ventana->Controles().VistaGrid2->setFocus();
    QApplication::processEvents();
}

void VentanaVentas::ImpresoraFiscal(bool hay) {
    const QString ruta = carpeta.filePath(QStringLiteral("Printers.Fis"));
    // Removed in both cases, so record 1 is written to a new file and not over an old one.
    QFile::remove(ruta);
    if (!hay) return;
    RegistroFijo r(585);
    // The fields are adjacent: 254 positions for machine and user, then 150 from position 254,
    // within a record of 585.
    r.FijaCampo(0, 254, identidad::NombreEquipo() + QLatin1Char('|') + identidad::NombreUsuarioSistema());
    r.FijaCampo(254, 150, QStringLiteral("HASAR"));
    ASSERT_EQ(ArchivoRegistros(ruta, 585).Graba(1, r), true);
}
