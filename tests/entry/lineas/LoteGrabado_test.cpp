// Lines filled in bulk are saved as if typed: an order whose lines came from an import file or
// from a restocking run, saved with F2, stores each line once with its article and quantity.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include "entry/lineas/EdicionVentana.h"
#include "entry/driver/Escritorio.h"
#include "entry/pickers/FrmFiltroReposicion.h"
#include "entry/pickers/FrmFiltrosCarga.h"
#include "lines/Columnas.h"
#include "lookup/Lib_ClsCons3.h"
#include "entry/startup/VentanaDeFrm.h"

namespace {

class LoteGrabado : public Escritorio {
protected:
    QString Archivo(const QByteArray& contenido) {
        const QString ruta = carpeta.filePath(QStringLiteral("planilla.txt"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
        return ruta;
    }
    // Article and quantity of the stored lines of the order, in their order.
    QStringList LineasGuardadas(const QString& clave) {
        QSqlQuery q(gDB().gCnn().bd());
        q.prepare(QStringLiteral("SELECT IDARTICULO, CANTIDAD FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = ? "
                                 "ORDER BY SECUENCIA"));
        q.addBindValue(clave);
        EXPECT_TRUE(q.exec());
        QStringList r;
        while (q.next()) r << q.value(0).toString().trimmed() + u'|' + QString::number(q.value(1).toDouble());
        return r;
    }
    // The warehouse stored on the order's header, then on each of its lines.
    QStringList DepositosGuardados(const QString& clave) {
        QStringList r{Valor(QStringLiteral("SELECT IDDEPOSITO FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '") + clave +
                            QStringLiteral("'"))
                          .toString()};
        QSqlQuery q(gDB().gCnn().bd());
        q.prepare(QStringLiteral("SELECT IDDEPOSITO FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = ? ORDER BY SECUENCIA"));
        q.addBindValue(clave);
        EXPECT_TRUE(q.exec());
        while (q.next()) r << q.value(0).toString();
        return r;
    }
};

// The warehouse the clerk typed into its box is the one saved, on the header and on every line
// (those typed before the change too): the checks of F2 re-run the customer and seller, whose
// own warehouse must not replace it. Codes are stored in their four-character width.
TEST_F(LoteGrabado, ElDepositoTecleadoEsElGrabado) {
    const struct {
        const char* nombre;
        const char* tecleado;  // nullptr: the box left as the customer filled it
        const char* guardado;
    } casos[] = {
        {"propuesto", nullptr, "   1"},
        {"tecleado", "2", "   2"},
    };
    for (const auto& c : casos) {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        const QString clave = Clave();
        ASSERT_FALSE(clave.isEmpty()) << c.nombre;
        Linea(QStringLiteral("ART0001"), QStringLiteral("2"), QStringLiteral("100"));
        if (c.tecleado) {
            QLineEdit* caja = f.Cabecera().Caja(QStringLiteral("IdDeposito"));
            ASSERT_TRUE(caja->isEnabled()) << c.nombre;
            caja->setFocus();
            caja->selectAll();
            QTest::keyClicks(caja, QString::fromLatin1(c.tecleado));
            QTest::keyClick(caja, Qt::Key_Return);
            QApplication::processEvents();
            f.Controles().MSFlexGrid2->SetRow(f.Controles().MSFlexGrid2->Rows() - 1);
            f.Controles().MSFlexGrid2->SetCol(0);
            f.Controles().VistaGrid2->setFocus();
        }
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        ASSERT_EQ(guion->textos(), QStringList()) << c.nombre;
        guion->RespondeModal(AceptaTotales());
        F2();
        EXPECT_EQ(guion->textos(), QStringList()) << c.nombre << " " << Mostrados().toStdString();
        const QString g = QString::fromLatin1(c.guardado);
        EXPECT_EQ(DepositosGuardados(clave), QStringList({g, g, g})) << c.nombre;
        ventana->hide();
        ventana.reset();
    }
}

TEST_F(LoteGrabado, PedidoImportadoSeGrabaComoTecleado) {
    // Unknown codes are refused: without the automatic creation the demo has.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    Ajuste(QStringLiteral("ImportaMov"), QStringLiteral("Codigo,Descripcion,Cantidad (Sep: TAB)"));
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    const QString clave = Clave();
    ASSERT_FALSE(clave.isEmpty());
    // A bar code, a decimal quantity, and a code no article answers to (reported, left out).
    guion->Responde(dlg::vbYes).RespondeArchivo(
        Archivo("7791234000012\tPl\xe1nchuela\t2,5\r\nART0002\tTuerca\t3\r\nNOEXISTE\tX\t1\r\n"));
    QTest::keyClick(ventana.get(), Qt::Key_I, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_TRUE(guion->textos().last().startsWith(QStringLiteral("Proceso Completado!"))) << Mostrados().toStdString();
    ASSERT_FALSE(f.Bloqueos().mInsertandoLineas);
    const qsizetype antes = guion->textos().size();

    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(guion->textos().mid(antes), QStringList()) << Mostrados().toStdString();
    EXPECT_EQ(LineasGuardadas(clave), QStringList({"ART0001|2.5", "ART0002|3"}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '") + clave +
                    QStringLiteral("'"))
                  .toInt(),
              1);
    // The desk is ready for the next document.
    EXPECT_FALSE(f.Edicion().HayArticulos());
}

// The same two lines typed by keys on one order and imported with Ctrl+I on another, both into
// a typed warehouse and saved with F2: every stored column of the header's warehouse and of each
// line is the same, apart from the document's own key.
TEST_F(LoteGrabado, ImportadoYTecleadoGuardanLasMismasColumnas) {
    Ajuste(QStringLiteral("ImportaMov"), QStringLiteral("Codigo,Descripcion,Cantidad (Sep: TAB)"));
    const auto guardado = [this](const QString& clave) {
        QSqlQuery q(gDB().gCnn().bd());
        q.prepare(QStringLiteral("SELECT * FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = ? ORDER BY SECUENCIA"));
        q.addBindValue(clave);
        EXPECT_TRUE(q.exec());
        QStringList filas;
        while (q.next()) {
            QStringList columnas;
            const QSqlRecord r = q.record();
            for (int c = 0; c < r.count(); ++c) {
                const QString nombre = r.fieldName(c).toUpper();
                // The row's own numbers; the base-unit equivalence is taken when the code is
                // accepted, over the quantity then in the row (the default 1 when typed, the
                // file's when imported), and is checked apart below.
                if (nombre == u"ID" || nombre == u"IDCOMPROBANTE" || nombre == u"EQUIV_UDBASE") continue;
                columnas << nombre + u'=' + (q.value(c).isNull() ? QStringLiteral("NULL") : q.value(c).toString());
            }
            filas << columnas.join(u';');
        }
        return filas;
    };
    QStringList porTipo[2];
    for (const bool importado : {false, true}) {
        SCOPED_TRACE(importado ? "importado" : "tecleado");
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        const QString clave = Clave();
        ASSERT_FALSE(clave.isEmpty());
        QLineEdit* caja = f.Cabecera().Caja(QStringLiteral("IdDeposito"));
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, QStringLiteral("2"));
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents();
        if (importado) {
            guion->Responde(dlg::vbYes).RespondeArchivo(Archivo("ART0001\tPl\xe1nchuela\t2,5\r\nART0002\tTuerca\t3\r\n"));
            QTest::keyClick(ventana.get(), Qt::Key_I, Qt::ControlModifier);
            QApplication::processEvents();
            ASSERT_EQ(guion->textos().size(), 2) << Mostrados().toStdString();  // the question, then the end
            EXPECT_TRUE(guion->textos().last().startsWith(QStringLiteral("Proceso Completado!"))) << Mostrados().toStdString();
        } else {
            f.Controles().MSFlexGrid2->SetRow(f.Controles().MSFlexGrid2->Rows() - 1);
            f.Controles().MSFlexGrid2->SetCol(0);
            f.Controles().VistaGrid2->setFocus();
            Linea(QStringLiteral("ART0001"), QStringLiteral("2,5"), QString());
            Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QString());
            ASSERT_EQ(guion->textos(), QStringList());
        }
        const qsizetype antes = guion->textos().size();
        guion->RespondeModal(AceptaTotales());
        F2();
        EXPECT_EQ(guion->textos().mid(antes), QStringList()) << Mostrados().toStdString();
        EXPECT_EQ(DepositosGuardados(clave), QStringList({"   2", "   2", "   2"}));
        if (importado)
            EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(EQUIV_UDBASE) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '") +
                            clave + u'\'')
                          .toDouble(),
                      2);
        porTipo[importado] = guardado(clave);
        ventana->hide();
        ventana.reset();
    }
    ASSERT_EQ(porTipo[0].size(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(porTipo[1].value(i).toStdString(), porTipo[0][i].toStdString()) << i;
}

// Warehouse "  77" keeps its own minimums: ART0003 is short by 6, ART0004 sold 3 today and holds
// nothing against a minimum of 4, ART0005 is above its minimum.
class ReposicionGrabada : public LoteGrabado {
protected:
    void Minimos() {
        Ejecuta("INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION, UNIDAD, UNIDADNEGOCIO) VALUES ('  77', 'REPOSICION', '', '   1')");
        const struct {
            const char* articulo;
            int minimo;
            int stock;
        } filas[] = {{"ART0003", 8, 2}, {"ART0004", 4, 0}, {"ART0005", 2, 5}};
        for (const auto& f : filas) {
            Ejecuta(QStringLiteral("INSERT INTO V_TA_DEPOSITO_MM (IDARTICULO, IDDEPOSITO, MINIMO, MAXIMO) VALUES ('%1', '  77', %2, 20)")
                        .arg(QLatin1String(f.articulo))
                        .arg(f.minimo));
            if (f.stock)
                Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, "
                                       "CANTIDAD, CANTIDADUD, ANULADO) VALUES ('SI', 'R%1', 0, 1, '  77', '%1', %2, %2, 0)")
                            .arg(QLatin1String(f.articulo))
                            .arg(f.stock));
        }
    }
    void VentaDelDia(const QDate& dia) {
        Ejecuta(QStringLiteral("INSERT INTO STK_MOVDIARIO1 (FECHA, IDDEPOSITO, IDARTICULO, CANTIDAD) VALUES ('%1 00:00:00', '  77', "
                               "'ART0004', -3)")
                    .arg(dia.toString(Qt::ISODate)));
    }
    // The warehouse typed into its header box and accepted, so the lines carry it.
    void Deposito() {
        QLineEdit* caja = ventana->Cabecera().Caja(QStringLiteral("IdDeposito"));
        caja->setText(QStringLiteral("77"));
        ASSERT_TRUE(VentanaDeFrm(*ventana).CampoValida(caja)) << Mostrados().toStdString();
        ventana->Cabecera().FijaCaja(QStringLiteral("IdLista"), QString());
    }
    // F6 from the header's account box, the filters' family list asked, every family restocked.
    void F6() {
        guion->RespondeModal(Lib_ClsCons3::EligeFila(1))
            .RespondeModal([](QDialog& d) {
                auto& w = static_cast<FrmFiltrosCarga&>(d);
                w.show();
                QTest::mouseClick(w.cmdFiltrosFlias, Qt::LeftButton);
                w.hide();
                return w.result();
            })
            .RespondeModal([](QDialog& d) {
                auto& w = static_cast<FrmFiltroReposicion&>(d);
                w.show();
                w.chkReponerTodas->setChecked(true);
                QTest::mouseClick(w.CmdAceptar, Qt::LeftButton);
                w.hide();
                return w.result();
            })
            .Responde(dlg::vbOK);
        QLineEdit* cuenta = ventana->Cabecera().Caja(QStringLiteral("CUENTA"));
        cuenta->setFocus();
        QApplication::processEvents();
        QTest::keyClick(cuenta, Qt::Key_F6);
        QApplication::processEvents();
    }
};

// The order F6 fills is stored with the computed quantities, each line once.
TEST_F(ReposicionGrabada, PedidoDeReposicionSeGrabaConF2) {
    Minimos();
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    const QString clave = Clave();
    ASSERT_FALSE(clave.isEmpty());
    const QDate hoy = vb::CDate(f.Cabecera().TextoCaja(QStringLiteral("fecha")).left(10)).date();
    ASSERT_TRUE(hoy.isValid());
    VentaDelDia(hoy);
    Deposito();

    F6();
    EXPECT_EQ(guion->pendientes(), 0);
    ASSERT_FALSE(guion->textos().isEmpty());
    EXPECT_EQ(guion->textos().last(), QStringLiteral("Se encontraron 2 artículos que necesitan reposición."))
        << Mostrados().toStdString();
    ASSERT_FALSE(f.Bloqueos().mInsertandoLineas);
    const qsizetype antes = guion->textos().size();

    // The desk active again, as once the filter windows close.
    ventana->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(guion->textos().mid(antes), QStringList()) << Mostrados().toStdString();
    EXPECT_EQ(LineasGuardadas(clave), QStringList({"ART0003|6", "ART0004|7"}));
    EXPECT_FALSE(f.Edicion().HayArticulos());
    // As the save writes every order line: the unit's coefficient in CANTIDADUD (the base unit's
    // 1), nothing yet to invoice, the quantity to invoice in units left unwritten; the warehouse
    // typed in the header.
    QSqlQuery q(gDB().gCnn().bd());
    q.prepare(QStringLiteral("SELECT IDDEPOSITO, CANTIDADUD, CANTIDADAFACTURAR, CANTIDADAFACTURARUD FROM V_MV_CPTEINSUMOS "
                             "WHERE TC = 'NP' AND IDCOMPROBANTE = ? ORDER BY SECUENCIA"));
    q.addBindValue(clave);
    ASSERT_TRUE(q.exec());
    int filas = 0;
    for (; q.next(); ++filas) {
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("  77"));
        EXPECT_EQ(q.value(1).toDouble(), 1);
        EXPECT_EQ(q.value(2).toDouble(), 0);
        EXPECT_TRUE(q.value(3).isNull());
    }
    EXPECT_EQ(filas, 2);

    // The next restocking run counts the saved order as pending: nothing is short any more.
    Cliente(QStringLiteral("CLI00001"));
    Deposito();
    const qsizetype segunda = guion->textos().size();
    F6();
    EXPECT_EQ(guion->textos().mid(segunda), QStringList{QStringLiteral("No se han encontrado artículos que necesiten reposición.")})
        << Mostrados().toStdString();
    EXPECT_FALSE(f.Edicion().HayArticulos());
}

}  // namespace

