// The window's menu keys pressed for real, the type and currency lists' keys, the document
// type by menu, the price-list viewer, the balance windows, the business-unit change, the
// customer from the taxpayer register, the descriptions beside the coded boxes and the advance
// invoices of a customer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "common/PadronDePrueba.h"
#include "taxauthority/FrmCliEventual.h"
#include "printing/FrmDetalleSaldoAnterior.h"
#include "dialogs/FrmUnegocio.h"
#include "dialogs/VisorConsulta.h"
#include "entry/startup/VentanaDePrueba.h"
#include "platform/controles/Controles.h"
#include "platform/dialogos/Dialogos.h"
#include "platform/utilidades/ArchivoIni.h"
#include "ui/actionbar/UtilKov.h"
#include "entry/startup/VentanaDeFrm.h"

namespace {

// Acts on the balance window once the debt detail menu has shown it: the menu's wait runs the
// call, which must end that wait.
void AlMostrarDetalle(FrmMvVentas& f, std::function<void(FrmDetalleSaldoAnterior&)> accion) {
    // A zero timer fires on the next pass of the event loop, so the check runs inside the wait
    // that the menu call starts. While the window is missing or still hidden, the function arms
    // itself again. Passing f as the context drops the pending call if the window is destroyed
    // first.
    QTimer::singleShot(0, &f, [&f, accion] {
        // The search covers just the children of f, and the first match wins, so a balance window
        // left over from an earlier round must be gone before this is used again.
        auto* d = f.findChild<FrmDetalleSaldoAnterior*>();
        if (d && d->isVisible())
            accion(*d);
        else
            AlMostrarDetalle(f, accion);
    });
}


using Menus = VentanaDePrueba;

// Tests compare the code held in the entry's text rather than its index, because indexes shift as
// types are added to the list.
QString Codigo(const FrmMvVentas& f) { return ModosVentana::CodigoDeEntrada(f.Controles().CmbTC->currentText()); }

// Finds the label through the data field bound to it, ignoring case. It gives null when no label
// carries that field, and the callers dereference the result at once, so the name passed must be
// one the window binds.
QLabel* Descripcion(FrmMvVentas& f, const char* campo) {
    for (QLabel* l : f.Controles().lblDesc)
        if (controles::DataField(l).compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) return l;
    return nullptr;
}

// The window on screen and active, so its menu keys are live.
void Activa(FrmMvVentas& f) {
    f.show();
    f.activateWindow();
    // A fatal assertion leaves only this helper, not the test that called it. Callers therefore
    // check HasFatalFailure() right afterwards and return themselves.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
}

// ---- the shortcut table ----

TEST_F(Menus, CadaAtajoLlegaASuMenuDesdeUnaCajaDeLaCabecera) {
    struct Atajo {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        const char* entrada;
    };
    const Qt::KeyboardModifiers n = Qt::NoModifier, c = Qt::ControlModifier, s = Qt::ShiftModifier;
    // Row order matters: the load buttons gathered below are compared in this order. F8 and F11
    // each appear twice and differ only in their modifier, so a shortcut that ignored modifiers
    // would set off the wrong entry.
    const std::vector<Atajo> tabla = {
        {Qt::Key_F2, n, "MnuGrabar"},
        {Qt::Key_A, c, "MnuComprobante1_0"},
        {Qt::Key_C, c, "MnuComprobante1_1"},
        {Qt::Key_N, c, "MnuComprobante1_2"},
        {Qt::Key_I, c, "MnuImportar"},
        {Qt::Key_F6, n, "MnuInsertar"},
        {Qt::Key_B, c, "MnuInsertarBorrador"},
        {Qt::Key_F11, n, "Mnu_LeerBalanza"},
        {Qt::Key_Q, c, "MnuDatosZona"},
        {Qt::Key_U, c, "Mnu_CambiarUnidadNegocio"},
        {Qt::Key_D, c, "MnuBuscarClientes"},
        {Qt::Key_F, c, "MnuClienteAfip"},
        {Qt::Key_L, c, "MnuDetalleDeuda"},
        {Qt::Key_O, c, "MnuUltimosPrecios"},
        {Qt::Key_H, c, "MnuFichaStock"},
        {Qt::Key_F12, n, "MnuPresupuestos"},
        {Qt::Key_F7, n, "MnuOrdenesdeTrabajo"},
        {Qt::Key_F8, n, "MnuOperRemitosPendientes"},
        {Qt::Key_F8, c, "MnuOperRemitosPendientesContado"},
        {Qt::Key_F9, n, "MnuNotasdePedido"},
        {Qt::Key_S, c, "MnuBonos"},
        {Qt::Key_M, c, "MnuMutuales"},
        {Qt::Key_F11, s, "MnuProforma"},
    };
    FrmMvVentas& f = Abre();
    Activa(f);
    if (HasFatalFailure()) return;
    // Every entry the table names, each reached only by its own key.
    QMap<QString, std::shared_ptr<QSignalSpy>> espias;
    // The spies are all in place before the first key, so each press can also be checked against
    // the entries it must not reach. They are held by shared_ptr because a QSignalSpy cannot be
    // copied into the map.
    for (const Atajo& a : tabla) {
        auto* accion = f.findChild<QAction*>(QString::fromLatin1(a.entrada));
        ASSERT_NE(accion, nullptr) << a.entrada;
        // A disabled QAction does not answer its shortcut, whatever key it has.
        accion->setEnabled(true);
        espias[QString::fromLatin1(a.entrada)] = std::make_shared<QSignalSpy>(accion, &QAction::triggered);
    }
    QList<QAction*> botones;  // the load button each key pressed
    for (const Atajo& a : tabla) {
        SCOPED_TRACE(a.entrada);
        // Cleared before each key, so that a button found afterwards was pressed by this key and
        // is not the one remembered from the previous row.
        f.Pendientes().mBotonCarga = nullptr;
        // The loads and side windows run for real; their boxes get the script's Cancel.
        // A side window shown by an earlier key took the activation: the window gets it back.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        // Enabled again on each pass, so the result does not depend on what the commands of
        // earlier keys did to this action.
        f.findChild<QAction*>(QString::fromLatin1(a.entrada))->setEnabled(true);
        // The focus sits in a line edit on purpose. A QLineEdit normally keeps keys such as Ctrl+A
        // and Ctrl+C for selecting and copying, and here the menu has to win over them.
        QLineEdit* cuenta = f.Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setEnabled(true);
        cuenta->setFocus();
        QCoreApplication::processEvents();
        // Counts are cleared after the pending events have run, so that a trigger arriving late
        // from the previous row is not counted for this one.
        for (auto& e : espias) e->clear();
        // The debt detail waits on its window, which is closed here.
        if (QLatin1String(a.entrada) == QLatin1String("MnuDetalleDeuda"))
            AlMostrarDetalle(f, [](FrmDetalleSaldoAnterior& d) { d.close(); });
        // For the debt detail this call does not return until its window has gone, which is why
        // the closing action has to be queued before the key is sent.
        QTest::keyClick(cuenta, a.tecla, a.mods);
        // The key's own entry must have fired exactly once and the others not at all. Two actions
        // sharing one key would show up here too, since Qt does not trigger an ambiguous shortcut
        // normally.
        for (auto it = espias.cbegin(); it != espias.cend(); ++it)
            EXPECT_EQ(it.value()->count(), it.key() == QLatin1String(a.entrada) ? 1 : 0) << it.key().toStdString();
        // Entries that press no load button leave the pointer null and add nothing. The list ends
        // with eight presses, button 3 twice in a row because F8 and Ctrl+F8 share it.
        if (f.Pendientes().mBotonCarga) botones << f.Pendientes().mBotonCarga;
    }
    // The insertion entries and the loads reach their commands; Ctrl+F8 only with its flag.
    EXPECT_EQ(botones, (QList<QAction*>{f.Controles().Boton(f.Controles().TbrCargaCpte, 1), f.Controles().Boton(f.Controles().TbrCargaCpte, 2), f.Controles().Boton(f.Controles().TbrCargaCpte, 3),
                                        f.Controles().Boton(f.Controles().TbrCargaCpte, 3), f.Controles().Boton(f.Controles().TbrCargaCpte, 4), f.Controles().Boton(f.Controles().TbrCargaCpte, 5),
                                        f.Controles().Boton(f.Controles().TbrCargaCpte, 6), f.Controles().Boton(f.Controles().TbrCargaCpte, 7)}));
    EXPECT_FALSE(f.Menus().RemitosContado());
    // F6 ran the restocking: with the option menu closed, the automatic run's question answered
    // Cancel, nothing is found.
    EXPECT_TRUE(guion->textos().contains(QStringLiteral("No se han encontrado artículos que necesiten reposición.")))
        << guion->textos().join(" | ").toStdString();
    // A letter the menus do not own is typed into the box.
    QLineEdit* nombre = f.Cabecera().Caja(QStringLiteral("NOMBRE"));
    // Header entry can leave this box disabled, and a disabled widget takes neither focus nor
    // keys.
    nombre->setEnabled(true);
    nombre->setFocus();
    // Emptied first so that the final text is exactly what was typed.
    nombre->clear();
    QTest::keyClicks(nombre, QStringLiteral("Zq"));
    EXPECT_EQ(nombre->text(), "Zq");
}

TEST_F(Menus, CargasDeRemitosContadoYNotasDePedido) {
    FrmMvVentas& f = Abre();
    auto* accion = f.findChild<QAction*>(QStringLiteral("MnuOperRemitosPendientesContado"));
    ASSERT_NE(accion, nullptr);
    // Filled beforehand so that the emptiness checked at the end is the work of the menu entries
    // and not the initial state.
    f.carga.mCargaCpte.NPP_Cliente = QStringLiteral("CLI00001");
    f.carga.mCargaCpte.NPP_IDCpte = QStringLiteral("X");
    // Triggered directly instead of by key, so the window need not be shown or active.
    accion->trigger();
    // The cash flag tells this load from the plain F8 one, as both press button 3. It must be down
    // again once the load has finished, or it would still mark the loads that follow.
    EXPECT_FALSE(f.Menus().RemitosContado());
    EXPECT_EQ(f.Pendientes().mBotonCarga, f.Controles().Boton(f.Controles().TbrCargaCpte, 3));
    f.findChild<QAction*>(QStringLiteral("MnuNotasdePedido"))->trigger();
    EXPECT_EQ(f.Pendientes().mBotonCarga, f.Controles().Boton(f.Controles().TbrCargaCpte, 4));
    // The two order fields are checked after both entries have run, so this shows they end up
    // empty but not which of the two entries emptied them.
    EXPECT_TRUE(f.carga.mCargaCpte.NPP_Cliente.isEmpty());
    EXPECT_TRUE(f.carga.mCargaCpte.NPP_IDCpte.isEmpty());
}

// ---- the type and currency lists ----

TEST_F(Menus, TeclasDeLaListaDeTipos) {
    FrmMvVentas& f = Abre();
    Activa(f);
    if (HasFatalFailure()) return;
    // The cases below start from indexes 0 and 1, so both must exist.
    ASSERT_GE(f.Controles().CmbTC->count(), 2);
    f.Controles().CmbTC->setCurrentIndex(1);
    f.Controles().CmbTC->setFocus();
    QCoreApplication::processEvents();
    struct Caso {
        Qt::Key tecla;
        int desde, hasta;
    };
    // Delete, Backspace, Left and Up step back; Down and Right step forward. At the ends the index
    // stays put: Delete at 0 gives 0, and Down at 1 gives 1, which fits a list whose last entry is
    // 1. Home and PageUp must leave 1 alone, although a plain non-editable QComboBox would jump to
    // the first entry on Home.
    const std::vector<Caso> casos = {
        {Qt::Key_Delete, 1, 0},    {Qt::Key_Backspace, 1, 0}, {Qt::Key_Left, 1, 0}, {Qt::Key_Up, 1, 0},
        {Qt::Key_Down, 0, 1},      {Qt::Key_Right, 0, 1},     {Qt::Key_Delete, 0, 0}, {Qt::Key_Down, 1, 1},
        {Qt::Key_Home, 1, 1},      {Qt::Key_PageUp, 1, 1},
    };
    for (const Caso& c : casos) {
        // QTest::toString returns an array that the caller must free with delete[], hence the
        // array form of unique_ptr. The trace takes its own copy of the text.
        const std::unique_ptr<char[]> nombre(QTest::toString(c.tecla));
        SCOPED_TRACE(nombre.get());
        // Each row sets its own starting index, so rows do not depend on each other. Changing the
        // index runs the window's type handling, so the focus is given after it.
        f.Controles().CmbTC->setCurrentIndex(c.desde);
        f.Controles().CmbTC->setFocus();
        QTest::keyClick(f.Controles().CmbTC, c.tecla);
        EXPECT_EQ(f.Controles().CmbTC->currentIndex(), c.hasta);
    }
    // A type chosen by key leaves the window in header entry with its title.
    EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("Carga de Comprobantes") + QString(25, QLatin1Char(' '))));
    // Enter moves on to the next field.
    f.Controles().CmbTC->setFocus();
    QTest::keyClick(f.Controles().CmbTC, Qt::Key_Return);
    // Lets a focus change that was posted to the event loop take place before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.Controles().CmbTC->hasFocus());
}

TEST_F(Menus, UnCaracterEnLaMonedaLlevaALaGrillaDeArticulos) {
    FrmMvVentas& f = Abre();
    Activa(f);
    if (HasFatalFailure()) return;
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    // Accepting the account opens the detail side of the window. Until then the grid could not be
    // expected to take the focus this test sends to it.
    ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA"))));
    // A hidden or disabled widget refuses the focus, so the list is forced open here instead of
    // depending on the customer or the configuration.
    f.Controles().CmbMoneda->setVisible(true);
    f.Controles().CmbMoneda->setEnabled(true);
    // Kept because a combo box normally uses a typed letter to jump to a matching entry. Here the
    // letter must move the focus and leave the currency as it was.
    const int moneda = f.Controles().CmbMoneda->currentIndex();
    // Keys that type nothing leave the focus where it is.
    f.Controles().CmbMoneda->setFocus();
    // Shift alone is a key press that carries no text.
    QTest::keyClick(f.Controles().CmbMoneda, Qt::Key_Shift);
    EXPECT_TRUE(f.Controles().CmbMoneda->hasFocus());
    QTest::keyClick(f.Controles().CmbMoneda, Qt::Key_D);
    EXPECT_TRUE(f.Controles().VistaGrid2->hasFocus());
    EXPECT_EQ(f.Controles().CmbMoneda->currentIndex(), moneda);
    // With the grid shut the focus stays on the list, and nothing is shown.
    f.Controles().VistaGrid2->setEnabled(false);
    f.Controles().CmbMoneda->setFocus();
    QTest::keyClick(f.Controles().CmbMoneda, Qt::Key_D);
    EXPECT_TRUE(f.Controles().CmbMoneda->hasFocus());
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
}

TEST_F(Menus, ElegirTipoFijaLaLlaveDeImpresionYElTitulo) {
    FrmMvVentas& f = Abre();
    const QString seccion = gMaquinaUsuario + QStringLiteral("ImpresionVentas");
    // Written with the window already open, so the print switch is expected to follow the file
    // when the type changes, not just at opening. NP is set to 1 and PR to 0 so that the two can
    // be told apart.
    ArchivoIni::GrabaValorIni(QStringLiteral("TQ417mx.INI"), seccion, QStringLiteral("NP"), QStringLiteral("1"));
    ArchivoIni::GrabaValorIni(QStringLiteral("TQ417mx.INI"), seccion, QStringLiteral("PR"), QStringLiteral("0"));
    const int np = f.Modos().ObtieneIndexTC(QStringLiteral("NP")), pr = f.Modos().ObtieneIndexTC(QStringLiteral("PR"));
    // With equal indexes, for instance if neither type were found, selecting one after the other
    // would change nothing and signal nothing.
    ASSERT_NE(np, pr);
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA"))));
    // The lines must be open at this point, otherwise finding them shut at the end would prove
    // nothing about the type change.
    ASSERT_TRUE(f.Controles().FrmDetalle->isEnabled());
    // The second round starts from NP with the switch at 1, so reading 0 for PR shows that it is
    // turned off and not merely still at its starting value.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        f.Controles().CmbTC->setCurrentIndex(pr);
        EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 1), 0);
        f.Controles().CmbTC->setCurrentIndex(np);
        EXPECT_EQ(f.Controles().ValorBoton(f.Controles().TbarImp, 1), 1);
    }
    // The title is the fixed prefix, 25 spaces and the caption taken from the list entry, trimmed
    // and in capitals.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Carga de Comprobantes") + QString(25, QLatin1Char(' ')) +
                                   ModosVentana::CaptionDeEntrada(f.Controles().CmbTC->itemText(np)).trimmed().toUpper());
    // Back in header entry: the lines shut, only the account box open.
    EXPECT_FALSE(f.Controles().FrmDetalle->isEnabled());
    EXPECT_TRUE(f.Cabecera().Caja(QStringLiteral("CUENTA"))->isEnabled());
    EXPECT_FALSE(f.Cabecera().Caja(QStringLiteral("NOMBRE"))->isEnabled());
}

// ---- the document type by menu ----

TEST_F(Menus, TipoPorMenu) {
    struct Caso {
        const char* nombre;
        int indice;
        bool proforma;
        bool conTipos;
        const char* codigo;  // the entry chosen afterwards
        QStringList mensajes;
    };
    // Index 0 leads to FC, 2 to NC, and 1 to FP only when the proforma right is on; without it the
    // message appears and NP stays. An entry missing from the list or an unknown index such as 7
    // also leaves NP, but silently.
    const std::vector<Caso> casos = {
        {"factura", 0, false, true, "FC", {}},
        {"proforma sin derecho", 1, false, true, "NP", {"Opcion no Disponible!!"}},
        {"proforma con derecho", 1, true, true, "FP", {}},
        {"nota de credito", 2, false, true, "NC", {}},
        {"tipo ausente deja la eleccion", 0, false, false, "NP", {}},
        {"indice desconocido", 7, true, true, "NP", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Opened anew for each row: the row without the types expects NP, which holds only if the
        // types added for earlier rows are not in the list.
        FrmMvVentas& f = Abre();
        if (c.conTipos) {
            f.Modos().AgregaTipo(QStringLiteral("Factura"), QStringLiteral("FC"));
            f.Modos().AgregaTipo(QStringLiteral("Factura Proforma"), QStringLiteral("FP"));
            f.Modos().AgregaTipo(QStringLiteral("Nota de Credito"), QStringLiteral("NC"));
        }
        // A known starting type gives meaning to the rows that expect NP afterwards, namely that
        // the choice was left alone.
        f.Controles().CmbTC->setCurrentIndex(f.Modos().ObtieneIndexTC(QStringLiteral("NP")));
        gUsaFacturaProforma = c.proforma;
        // Both modes are raised before the click. Each row expects them lowered, including those
        // where the type is refused or not found.
        f.modo.mRemitoTransferencia = f.modo.mSoloNotasPedidoCD = true;
        // The script's record keeps growing through the loop, so only the boxes shown from this
        // position on belong to the current row.
        const int antes = static_cast<int>(guion->mostrados().size());
        // One answer is queued whether or not a box is expected. Rows without a message leave it
        // unused, and the loop at the end spends it on a dummy box so that it cannot answer
        // something in the next row.
        guion->Responde(dlg::vbOK);
        f.Menus().MnuComprobante1_Click(c.indice);
        EXPECT_EQ(Codigo(f), QString::fromLatin1(c.codigo));
        EXPECT_FALSE(f.modo.mRemitoTransferencia);
        EXPECT_FALSE(f.modo.mSoloNotasPedidoCD);
        QStringList textos;
        for (int i = antes; i < guion->mostrados().size(); ++i) textos << guion->mostrados()[i].texto;
        EXPECT_EQ(textos, c.mensajes);
        if (!c.mensajes.isEmpty()) EXPECT_EQ(guion->mostrados()[antes].titulo, "Aviso al operador");
        while (guion->pendientes() > 0) dlg::MsgBox(QStringLiteral("(vacía)"));
    }
}

// ---- price list and balance ----

TEST_F(Menus, VisorDeLaListaDePrecios) {
    FrmMvVentas& f = Abre();
    // Empty box: nothing opens.
    f.Cabecera().FijaCaja(QStringLiteral("IdLista"), QStringLiteral("  "));
    // A box holding only spaces counts as empty.
    f.Menus().CmdLista_Click();
    EXPECT_TRUE(guion->mostrados().isEmpty());

    // The expected number comes from the database itself. The code is stored padded to four
    // characters, '   1', while the box below holds a bare 1, so the command has to pad it before
    // searching.
    const int filas = Valor(QStringLiteral("SELECT COUNT(*) FROM VT_MA_PRECIOS_ARTICULOS WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'")).toInt();
    // With no rows in the table, the comparison would also pass for a viewer that found nothing.
    ASSERT_GT(filas, 0);
    // Starts at a count no table can have, so a viewer that never opened is not mistaken for an
    // empty one.
    int vistas = -1;
    QString titulo;
    // The script runs this on the dialog in place of a user, so it must be queued before the
    // click. If another kind of dialog opened, the reference cast would throw and fail the test.
    guion->RespondeModal([&](QDialog& d) {
        auto& v = dynamic_cast<VisorConsulta&>(d);
        vistas = v.Lista->rowCount();
        titulo = v.windowTitle();
        return 1;
    });
    f.Cabecera().FijaCaja(QStringLiteral("IdLista"), QStringLiteral("1"));
    f.Controles().CmdLista->click();
    EXPECT_EQ(vistas, filas);
    EXPECT_EQ(titulo, "Lista de Precios LISTA GENERAL");

    // An apostrophe is part of the code: no rows, no statement error.
    guion->RespondeModal([&](QDialog& d) {
        vistas = dynamic_cast<VisorConsulta&>(d).Lista->rowCount();
        return 1;
    });
    // Pasted raw into the statement, this text would close the literal and add a condition that is
    // true for each row. Compared as plain data it matches no list.
    f.Cabecera().FijaCaja(QStringLiteral("IdLista"), QStringLiteral("1' OR '1'='1"));
    f.Menus().CmdLista_Click();
    // The variable still held the row count of the first viewer, so a zero also shows that the
    // second one opened and was read.
    EXPECT_EQ(vistas, 0);
    // Modal windows are recorded along with message boxes. Two entries are the two viewers, so an
    // error box would make three.
    EXPECT_EQ(guion->mostrados().size(), 2);
}

TEST_F(Menus, DetalleDeSaldosDeLaCuenta) {
    // Adds a credit of 4000,50 to the 20000,00 the customer already has, which gives the 24000,50
    // expected below.
    Ejecuta(QStringLiteral("INSERT INTO VE_CPTES_CREDITOS_PENDIENTES (TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, SALDO) "
                           "VALUES ('NC', '0001', '00000007', 'A', 'CLI00001', '2026-11-10 00:00:00', 4000.5)"));
    // The only pending document here in currency '   2'. It is the row expected to carry the
    // currency tooltip, and its low number puts it first in the list.
    Ejecuta(QStringLiteral("INSERT INTO VE_CPTES_IMPAGOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, FECHA, MONEDA, IMPORTE, PAGO, SALDO) "
                           "VALUES ('ND', '0001', '00000003', 'A', 'CLI00001', '2026-11-05 00:00:00', '   2', 1000, 0, 1000)"));
    FrmMvVentas& f = Abre();
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    QStringList pendientes, creditos;
    QString totales, rojo;
    // Shared by the modal window and the non-blocking one. It empties the lists first, because it
    // runs several times and would otherwise add to the previous reading.
    auto lee = [&](QDialog& d) {
        auto& w = dynamic_cast<FrmDetalleSaldoAnterior&>(d);
        pendientes.clear();
        creditos.clear();
        // Joins the type, number and balance columns, so the first row reads ND00000003=1000,00.
        // The padding is trimmed from type and balance.
        for (int i = 0; i < w.LvwPendientes->topLevelItemCount(); ++i)
            pendientes << w.LvwPendientes->topLevelItem(i)->text(0).trimmed() + w.LvwPendientes->topLevelItem(i)->text(2) +
                              "=" + w.LvwPendientes->topLevelItem(i)->text(4).trimmed();
        for (int i = 0; i < w.LvwCreditos->topLevelItemCount(); ++i)
            creditos << w.LvwCreditos->topLevelItem(i)->text(2) + "=" + w.LvwCreditos->topLevelItem(i)->text(4).trimmed();
        totales = w.LblPendientes->text() + "|" + w.lblCreditosPendientes->text() + "|" + w.LblSaldo->text();
        // Only rows with a tooltip count; if there were several, the last one would be kept.
        for (int i = 0; i < w.LvwPendientes->topLevelItemCount(); ++i)
            if (!w.LvwPendientes->topLevelItem(i)->toolTip(0).isEmpty()) rojo = w.LvwPendientes->topLevelItem(i)->toolTip(0);
        return 1;
    };
    guion->RespondeModal(lee);
    f.Controles().CmdSaldo->click();
    // Sorted by number; amounts in the program's number format.
    EXPECT_EQ(pendientes, (QStringList{"ND00000003=1000,00", "FC00000101=150000,00", "FC00000115=84000,50"}));
    EXPECT_EQ(creditos, (QStringList{"00000007=4000,50", "00000012=20000,00"}));
    // Pending: 1000 + 150000 + 84000,50 = 235000,50. Credits: 4000,50 + 20000 = 24000,50. The
    // balance is the difference, 211000,00.
    EXPECT_EQ(totales, "Total Comprobantes Pendientes: 235000,50|Total Anticipos/Créditos Pendientes: 24000,50|"
                       "SaldoActual: 211000,00");
    EXPECT_TRUE(rojo.startsWith("Comprobante expresado en la siguiente moneda: ")) << rojo.toStdString();

    // The debt detail opens the same window without blocking and waits: Aceptar ends the wait
    // with the flag set, the close box ends it as well. On a point of sale it tells the
    // balance instead.
    struct Salida {
        const char* nombre;
        bool aceptar;
    };
    for (const Salida& s : {Salida{"Aceptar", true}, Salida{"cierre", false}}) {
        SCOPED_TRACE(s.nombre);
        pendientes.clear();
        // Starts as true so that the check below fails if the action never reached the window.
        bool modal = true;
        // Queued before the menu is called, because that call returns only once the window has
        // ended its wait.
        AlMostrarDetalle(f, [&](FrmDetalleSaldoAnterior& d) {
            modal = d.isModal();
            lee(d);
            if (s.aceptar)
                d.CmdAceptar->click();
            else
                d.close();
        });
        // Lowered on each pass, so a true value comes from the button just pressed and a false one
        // is not left over from the previous pass.
        f.parametros.pAceptar = false;
        f.Menus().MnuDetalleDeuda_Click();
        EXPECT_FALSE(modal);
        EXPECT_EQ(f.parametros.pAceptar, s.aceptar);
        EXPECT_EQ(pendientes.size(), 3);
        // deleteLater() is carried out by an event that waits for control to return to an event
        // loop, so it is delivered by hand. The next pass searches by type and could otherwise
        // pick up this closed window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.findChild<FrmDetalleSaldoAnterior*>(), nullptr);
    }
    // Still only the modal window from the balance button: the two non-blocking ones do not go
    // through the script.
    EXPECT_EQ(guion->mostrados().size(), 1);
    // From here the menu shows a message box instead of the window, so an answer is queued and
    // nothing waits for a window to appear.
    gModoTPV = true;
    guion->Responde(dlg::vbOK);
    f.Menus().MnuDetalleDeuda_Click();
    ASSERT_EQ(guion->mostrados().size(), 2);
    const dlg::Mostrado& m = guion->mostrados().last();
    // Only the start is compared, because the customer's balance follows it.
    EXPECT_TRUE(m.texto.startsWith("Se encuentra trabajando en modo Punto de Venta, no se puede mostrar el detalle.\r\n\r\n"
                                   "El saldo Actual del cliente es: "))
        << m.texto.toStdString();
    EXPECT_EQ(m.titulo, " AVISO AL OPERADOR ");
}

// ---- business unit and point of sale ----

TEST_F(Menus, CambioDeUnidadDeNegocioYPuntoDeVenta) {
    FrmMvVentas& f = Abre();
    // Copies taken before the dialog runs, since the command can write to these globals.
    const QString unidad = gUnegocio, caja = gCaja;
    const QString sucursal = f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL"));
    // Closed by its close box after choosing another point of sale: unit, cash box and point of
    // sale stay.
    QStringList unidades;
    guion->RespondeModal([&](QDialog& d) {
        auto& u = dynamic_cast<FrmUnegocio&>(d);
        for (int i = 0; i < u.cboUnegocio->count(); ++i) unidades << u.cboUnegocio->itemText(i);
        // Adds a point of sale and selects it, so that closing the window has a real choice to
        // throw away.
        u.CboPDV->addItem(QStringLiteral("0009"));
        u.CboPDV->setCurrentIndex(u.CboPDV->count() - 1);
        // QDialog rejects on close only while it is visible, so the window has to be shown first
        // for the close box to be imitated.
        u.show();
        u.close();
        return u.result();
    });
    f.Menus().Mnu_CambiarUnidadNegocio_Click();
    EXPECT_EQ(gCaja, caja);
    // The unit comes back adjusted to four characters even when nothing was chosen, so the old
    // value is adjusted in the same way before comparing.
    EXPECT_EQ(gUnegocio, Utilidades::AjustaLargo(unidad, 4));
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")), sucursal);
    EXPECT_EQ(f.elegido.mPuntoVentaElegido, f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")));
    EXPECT_FALSE(unidades.isEmpty());

    // Accepted on another point of sale of the type: it becomes the document's.
    Ejecuta(QStringLiteral("UPDATE V_TA_CPTE SET A_SUC_DEFAULT = 7 WHERE 1 = 0"));
    QString elegido;
    guion->RespondeModal([&](QDialog& d) {
        auto& u = dynamic_cast<FrmUnegocio&>(d);
        // An empty list leaves the choice blank, a case the checks below treat separately.
        if (u.CboPDV->count() > 0) u.CboPDV->setCurrentIndex(u.CboPDV->count() - 1);
        elegido = u.CboPDV->currentText();
        u.cmdSiguiente->click();
        return 1;
    });
    f.Menus().Mnu_CambiarUnidadNegocio_Click();
    EXPECT_EQ(f.Controles().LblUneg->text(), gUnegocio);
    EXPECT_EQ(gCaja.size() <= 4, true);
    // With something chosen, the header must show exactly that. With an empty list it keeps the
    // previous point of sale, compared without padding because the command may adjust its width.
    if (!elegido.isEmpty()) EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")), elegido);
    else EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")).trimmed(), sucursal.trimmed());
    EXPECT_EQ(f.elegido.mPuntoVentaElegido, f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")));
    // After acceptance the point of sale in use and the chosen one must agree; the closed window
    // above is checked only for the chosen one.
    EXPECT_EQ(f.elegido.mPuntoVenta, f.elegido.mPuntoVentaElegido);
}

// ---- customer from the taxpayer register ----

TEST_F(Menus, ClienteDelPadronIdaYVuelta) {
    // The register knows the header's CUIT.
    PadronDePrueba registro;
    // The register writes its settings through this callback into the test's administrator
    // settings, so it has to be configured before the command looks anything up.
    registro.Configura([this](const QString& c, const QString& v) { GrabaAjusteAdministrador(c, v); });
    PadronFalso::Persona pedro;
    pedro.razonSocial = QStringLiteral("Almacen Don Pedro");
    pedro.monotributo = true;
    // The same number is put in the header below, which is what lets the lookup succeed.
    registro.Agrega(QStringLiteral("20176543214"), pedro);
    Ajuste(QStringLiteral("CuentaConsunmidorFinal"), std::nullopt);
    // These defaults return in the occasional-customer row as IDLISTA, CLASEPR and IdMotivoVta,
    // which the clerk does not fill in.
    Ajuste(QStringLiteral("ZODU_LISTAPR"), QStringLiteral("   1"));
    Ajuste(QStringLiteral("ClaseDePrecioDefault"), QStringLiteral("1"));
    Ajuste(QStringLiteral("MotivoVentasDefault"), QStringLiteral("   1"));
    Ajuste(QStringLiteral("CondicionVentaDefault"), std::nullopt);
    struct Caso {
        const char* nombre;
        QMap<QString, QString> ventana;  // boxes written by the clerk
        const char* boton;               // "habitual", "eventual" or "cancelar"
        QMap<QString, QString> cabecera; // header boxes expected afterwards
        const char* rechazo = nullptr;   // the window's message when it refuses the form
    };
    // The account box starts as XX, yet the cancelled and refused rows expect it empty: the
    // command drops the account even when no customer is taken, while name, address and CUIT stay.
    // The last row expects the name in capitals, unlike the text shown in the window.
    const std::vector<Caso> casos = {
        {"cancelar",
         {},
         "cancelar",
         {{"CUENTA", ""}, {"Nombre", "Antes"}, {"DOMICILIO", "Calle Vieja"}, {"DOCUMENTONUMERO", "20176543214"}}},
        // An empty form is refused in the window: the header keeps what it had.
        {"eventual sin datos",
         {{"CONTACTO", ""}, {"CALLE", ""}, {"LOCALIDAD", ""}, {"NUMERO_DOCUMENTO", ""}, {"DOCUMENTOTIPO", ""}, {"CPOSTAL", ""}},
         "eventual",
         {{"CUENTA", ""}, {"Nombre", "Antes"}, {"DOMICILIO", "Calle Vieja"}, {"DOCUMENTONUMERO", "20176543214"}},
         "Se debe informar el Campo: Nombre"},
        {"eventual con codigo postal",
         {{"CONTACTO", "Juan O'Hara"}, {"CALLE", "Mitre 120"}, {"LOCALIDAD", "Quilmes"}, {"CPOSTAL", "1842"}},
         "eventual",
         {{"Nombre", "Juan O'Hara"}, {"DOMICILIO", "Mitre 120"}, {"LOCALIDAD", "Quilmes"}, {"CODIGOPOSTAL", "1842"},
          {"IDLISTA", "   1"}, {"CLASEPR", "1"}, {"IdMotivoVta", "   1"}}},
        {"habitual por su CUIT", {}, "habitual", {{"CUENTA", "CLI00002"}, {"Nombre", "ALMACEN DON PEDRO"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmMvVentas& f = Abre();
        f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("XX"));
        f.Cabecera().FijaCaja(QStringLiteral("Nombre"), QStringLiteral("Antes"));
        f.Cabecera().FijaCaja(QStringLiteral("DOMICILIO"), QStringLiteral("Calle Vieja"));
        f.Cabecera().FijaCaja(QStringLiteral("DOCUMENTONUMERO"), QStringLiteral("20176543214"));
        QMap<QString, QString> prellenado;
        QString aviso;
        guion->RespondeModal([&](QDialog& d) {
            auto& w = dynamic_cast<FrmCliEventual&>(d);
            // Read before the clerk's values are written, so this holds what the command itself
            // had put in the boxes.
            for (QLineEdit* caja : w.txtfields) prellenado[controles::DataField(caja)] = caja->text();
            for (auto it = c.ventana.cbegin(); it != c.ventana.cend(); ++it) w.Fija(it.key(), it.value());
            const QString b = QString::fromLatin1(c.boton);
            if (b == u"habitual") w.cmdAceptar->click();
            else if (b == u"eventual") w.CmdEventual->click();
            else w.cmdCancelar->click();
            // Taken straight after the button, while the window is still there to be read.
            aviso = w.LblProceso->text();
            // A refused form leaves the window open: the clerk gives up.
            if (d.isVisible() && d.result() != QDialog::Accepted) w.cmdCancelar->click();
            // Returns the dialog's real outcome, so the command sees an acceptance only if the
            // window granted one.
            return d.result();
        });
        // Further boxes of the account acceptance get OK.
        for (int i = 0; i < 6; ++i) guion->Responde(dlg::vbOK);
        // Emptied so that a number found afterwards can only come from this command.
        f.Cabecera().FijaCaja(QStringLiteral("NUMERO"), QString());
        f.Menus().MnuClienteAfip_Click();
        EXPECT_EQ(prellenado.value("NUMERO_DOCUMENTO"), "20176543214");
        // The register lookup ran before the window showed: the account with that CUIT filled it.
        EXPECT_EQ(prellenado.value("IVA"), "5");
        EXPECT_EQ(prellenado.value("CONTACTO"), "Almacen Don Pedro");
        for (auto it = c.cabecera.cbegin(); it != c.cabecera.cend(); ++it)
            EXPECT_EQ(f.Cabecera().TextoCaja(it.key()), it.value()) << it.key().toStdString();
        if (c.rechazo) EXPECT_EQ(aviso, QString::fromUtf8(c.rechazo));
        const bool numerado = !f.Cabecera().TextoCaja(QStringLiteral("NUMERO")).trimmed().isEmpty();
        // A document number is expected only when a customer was really taken: no for the
        // cancelled and refused rows, yes for the other two.
        EXPECT_EQ(numerado, std::string(c.boton) != "cancelar" && !c.rechazo);
        while (guion->pendientes() > 0) dlg::MsgBox(QStringLiteral("(vacía)"));
    }
}

// ---- descriptions and advance invoices ----

TEST_F(Menus, DescripcionesDeLosCodigosDeLaCabecera) {
    // The list is stored with its code padded to four characters and with type C, so a search
    // limited to sales lists must miss it.
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('  77', 'SOLO COMPRAS', 'C')"));
    FrmMvVentas& f = Abre();
    f.Cabecera().FijaCaja(QStringLiteral("IDPROVINCIA"), QStringLiteral("2"));
    // An empty code is not an error: its label shows three dots and no message appears. A code
    // that is not found gives a message and a blank label instead.
    f.Cabecera().FijaCaja(QStringLiteral("IdVendedor"), QStringLiteral(""));
    f.Cabecera().FijaCaja(QStringLiteral("CONDICIONIVA"), QStringLiteral("3"));
    f.Cabecera().FijaCaja(QStringLiteral("IdLista"), QStringLiteral("1"));
    f.Menus().VerRelacion();
    EXPECT_EQ(Descripcion(f, "IDPROVINCIA")->text(), "Santa Fe");
    EXPECT_EQ(Descripcion(f, "CONDICIONIVA")->text(), "Consumidor Final");
    EXPECT_EQ(Descripcion(f, "IdVendedor")->text(), "...");
    // The stored name is in capitals, as the price viewer's title shows, so the label is expected
    // with each word capitalised.
    EXPECT_EQ(Descripcion(f, "IdLista")->text(), "Lista General");
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();

    // A purchase list on a sales document does not exist for it.
    guion->Responde(dlg::vbOK);
    f.Cabecera().FijaCaja(QStringLiteral("IdLista"), QStringLiteral("77"));
    f.Menus().VerRelacion();
    // Compares the whole record of texts, so the unknown list must be reported exactly once and
    // the other codes not at all.
    EXPECT_EQ(guion->textos(), QStringList{"Codigo Inexistente, Tabla V_MA_PRECIOSCAB"});
    EXPECT_EQ(guion->mostrados().last().titulo, "Aviso al operador...");
    EXPECT_EQ(Descripcion(f, "IdLista")->text(), "");
}

// The descriptions read the window's mode as it stands, with no header box validated since it
// changed: a supplier-debit desk describes purchase lists.
TEST_F(Menus, DescripcionesConElModoDeLaVentana) {
    Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, TIPOLISTA) VALUES ('  77', 'SOLO COMPRAS', 'C')"));
    FrmMvVentas& f = Abre();
    f.Cabecera().FijaCaja(QStringLiteral("IdLista"), QStringLiteral("77"));
    // Set directly on the mode, with no box validated afterwards. A description that relied on
    // something remembered from the last validation would still search the sales lists.
    f.modo.mDebitosProveedores = true;
    f.Menus().VerRelacion();
    EXPECT_TRUE(guion->mostrados().isEmpty()) << guion->textos().join(" / ").toStdString();
    EXPECT_EQ(Descripcion(f, "IdLista")->text(), "Solo Compras");
    // Back on the sales side, the same list is none of its own.
    guion->Responde(dlg::vbOK);
    f.modo.mDebitosProveedores = false;
    // The code in the box is the same as before; only the mode differs, so the label must be
    // cleared and not keep the purchase list's name.
    f.Menus().VerRelacion();
    EXPECT_EQ(guion->textos(), QStringList{"Codigo Inexistente, Tabla V_MA_PRECIOSCAB"});
    EXPECT_EQ(Descripcion(f, "IdLista")->text(), "");
}

TEST_F(Menus, FacturasDeAnticipoSinAplicar) {
    // Two live advance invoices for the first customer. The one inserted after them for the second
    // customer is marked as cancelled and must not count.
    for (const char* id : {"00010000001A", "00010000002A"})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA, ANTICIPO) VALUES "
                               "('FC', '%1', 0, 0, 'CLI00001', 1)")
                    .arg(QLatin1String(id)));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADA, CUENTA, ANTICIPO) VALUES "
                           "('FC', '00010000003A', 0, 1, 'CLI00002', 1)"));
    FrmMvVentas& f = Abre();
    // Both types are needed because their codes share a beginning: FC has to look for advances and
    // FC-A must not.
    f.Modos().AgregaTipo(QStringLiteral("Factura"), QStringLiteral("FC"));
    f.Modos().AgregaTipo(QStringLiteral("Factura de Anticipo"), QStringLiteral("FC-A"));
    const QString aviso = QStringLiteral(
        "El cliente tiene Facturas de Anticipos sin Aplicar\rSeleccione las que desee aplicar,\rpara dejarlas pendientes "
        "seleccione cancelar...");
    struct Caso {
        const char* nombre;
        const char* tipo;
        const char* cuenta;
        bool aviso;
    };
    // Only a plain invoice for a customer with live advances gives the notice. The quoted account
    // would match the rows of other customers if it were read as part of the statement.
    const std::vector<Caso> casos = {
        {"factura con anticipos", "FC", "CLI00001", true},
        {"factura de anticipo no mira", "FC-A", "CLI00001", false},
        {"anticipo anulado no cuenta", "FC", "CLI00002", false},
        {"comilla en la cuenta es un dato", "FC", "CLI' OR '1'='1", false},
        {"nota de pedido no mira", "NP", "CLI00001", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f.Controles().CmbTC->setCurrentIndex(f.Modos().ObtieneIndexTC(QString::fromLatin1(c.tipo)));
        // Makes sure the type was really selected. Otherwise the rows that expect silence could
        // pass under the wrong type.
        ASSERT_EQ(Codigo(f), QString::fromLatin1(c.tipo));
        const int antes = static_cast<int>(guion->mostrados().size());
        if (c.aviso) guion->Responde(dlg::vbOK);
        QString cuenta = QString::fromLatin1(c.cuenta);
        f.Menus().ConsultaFCAnticipos(cuenta);
        // The window and the script serve all the rows, so the boxes of earlier rows are cut off
        // here.
        const QList<dlg::Mostrado> nuevos = guion->mostrados().mid(antes);
        if (c.aviso) {
            // At least one, because other windows may follow the notice; only the first is
            // compared. The check is fatal since the lines below index the list.
            ASSERT_GE(nuevos.size(), 1);
            EXPECT_EQ(nuevos[0].texto, aviso);
            EXPECT_EQ(nuevos[0].titulo, "Atención");
            EXPECT_EQ(nuevos[0].botones, dlg::vbInformation);
        } else {
            EXPECT_TRUE(nuevos.isEmpty());
        }
    }
}

}  // namespace
