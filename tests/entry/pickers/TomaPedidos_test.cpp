// Order-taking forms on the demo company: the statement of the forms' rows, the quantity typed
// for each unit, local suppliers left out, and the forms loaded into an order from the toolbar
// button (the loading filters answered by keys), from the customer of a distribution-centre
// order, and saved with F2.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>

#include "entry/lineas/EdicionVentana.h"
#include "access/Recordset.h"
#include "common/CorpusSql.h"
#include "entry/driver/Escritorio.h"
#include "entry/pickers/FrmFiltrosCarga.h"
#include "entry/pickers/TomaPedidos.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"

namespace {

class TomaPedidos_ : public Escritorio {
protected:
    // A form row of our own (the demo holds forms 1 and 2).
    void Fila(int form, int secuencia, const char* articulo, const char* cantidad, const char* deposito = "  77",
              const char* lista = "   1") {
        Ejecuta(QStringLiteral("INSERT INTO MV_FORMPEDIDOS (IDFORMPEDIDO, SECUENCIA, DEPOSITOLOCAL, IDLISTA, IDFAMILIA, IDARTICULO, "
                               "CANTIDAD) VALUES (%1, %2, '%3', '%4', '   1', '%5', %6)")
                    .arg(form)
                    .arg(secuencia)
                    .arg(QLatin1String(deposito), QLatin1String(lista), QLatin1String(articulo), QLatin1String(cantidad)));
    }
    FlexGrid& G() { return *ventana->Controles().MSFlexGrid2; }
    int MsgBoxes(qsizetype desde) const {
        int n = 0;
        for (const dlg::Mostrado& m : guion->mostrados().mid(desde)) n += m.tipo == u"MsgBox";
        return n;
    }
    // The desk made the active window again, as it is once a modal window closes.
    void Activa() {
        ventana->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
    }
    // "code|quantity|unit" of the grid's filled rows.
    QStringList Lineas() {
        QStringList r;
        for (int f = 1; f < G().Rows(); ++f) {
            const QString codigo = G().TextMatrix(f, ColArt::Codigo).trimmed();
            if (codigo.isEmpty()) continue;
            r << codigo + u'|' + QString::number(Utilidades::ValorMoneda(G().TextMatrix(f, ColArt::Cantidad)).ToDouble()) + u'|' +
                     G().TextMatrix(f, ColArt::Unidad).trimmed();
        }
        return r;
    }
    // The "TomaPedido" button pressed; the loading filters get `numeros` typed into their box
    // and Enter on "&Aceptar" (or the close box when cancela).
    void Boton(const QString& numeros, bool cancela = false) {
        guion->RespondeModal([numeros, cancela](QDialog& d) {
            auto& w = static_cast<FrmFiltrosCarga&>(d);
            w.show();
            QApplication::processEvents();
            EXPECT_EQ(w.lblEspecial->text(), QStringLiteral("IdForm Toma de Pedidos"));
            EXPECT_EQ(w.Campo(QStringLiteral("Especial"))->property("Tag").toString(), QStringLiteral("V_MV_FORMPEDIDOS"));
            if (cancela) {
                w.close();
                return int(QDialog::Rejected);
            }
            QTest::keyClicks(w.Campo(QStringLiteral("Especial")), numeros);
            QTest::mouseClick(w.cmdAceptar, Qt::LeftButton);
            w.hide();
            return w.result();
        });
        QAction* boton = ventana->Controles().TBPedidos->findChild<QAction*>(QStringLiteral("TomaPedido"));
        ASSERT_NE(boton, nullptr);
        ASSERT_TRUE(boton->isEnabled());
        boton->trigger();
        QApplication::processEvents();
    }
};

TEST_F(TomaPedidos_, Sentencias) {
    const struct {
        const char* comentario;
        const char* where;
    } casos[] = {
        {"toolbar, Where from FrmFiltrosCarga", " where IdFormPedido in (12,15) "},
        {"from CampoValida with gIdForm", "  where IdFormPedido = 12"},
    };
    for (const auto& c : casos) {
        const QString sql = tomapedidos::Sentencia(QString::fromLatin1(c.where), QString());
        const QString esperada = TextoDelCorpus(QStringLiteral("16.sql"), QString::fromLatin1(c.comentario));
        EXPECT_EQ(sql.simplified(), esperada.simplified()) << c.comentario;
    }
    // A family prefix is data, and the article's family is the one named (the view has its own).
    const QString familia = tomapedidos::Sentencia(QStringLiteral(" where IdFormPedido in (1) "), QStringLiteral("1'; --"));
    EXPECT_TRUE(familia.endsWith(QStringLiteral(" and v_ma_articulos.idfamilia like '1''; --%'"))) << familia.toStdString();
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET IDFAMILIA = '  9' WHERE IDARTICULO = 'ART0003'"));
    for (const auto& [prefijo, filas] : {std::pair{"  9", 1}, std::pair{"   1", 2}, std::pair{"1'; --", 0}}) {
        QString s = tomapedidos::Sentencia(QStringLiteral(" where IdFormPedido in (1) "), QString::fromLatin1(prefijo));
        Recordset rs;
        db->AbrirRecordset(s, rs);
        ASSERT_EQ(rs.State(), Recordset::adStateOpen) << s.toStdString();
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext()) ++n;
        db->CierraRecordset(rs);
        // Form 1 holds ART0001, ART0002 (family 1) and ART0003 (now family 9).
        EXPECT_EQ(n, filas) << prefijo;
    }
    EXPECT_TRUE(guion->mostrados().isEmpty());
}

TEST_F(TomaPedidos_, CantidadYProveedorLocal) {
    // A box of ART0001 holds 12 pieces (demo equivalence); ART0002 has none.
    const struct {
        const char* articulo;
        const char* cantidad;
        const char* linea;
        const char* stock;
        const char* tecleada;
        bool sinEquivalencia;
    } cantidades[] = {
        {"ART0001", "2,5", "UN", "UN", "2,5", false},    // same unit: the text as stored
        {"ART0001", "24", "CJ", "UN", "2", false},       // 24 pieces are 2 boxes
        {"ART0001", "6", " CJ ", "UN ", "0,5", false},
        {"ART0002", "7", "CJ", "UN", "7", true},         // no equivalence: the form's quantity, told
    };
    for (const auto& c : cantidades) {
        bool sin = !c.sinEquivalencia;
        EXPECT_EQ(tomapedidos::CantidadDeLinea(QString::fromLatin1(c.articulo), QString::fromLatin1(c.cantidad),
                                               QString::fromLatin1(c.linea), QString::fromLatin1(c.stock), sin),
                  QString::fromLatin1(c.tecleada))
            << c.articulo << " " << c.linea;
        EXPECT_EQ(sin, c.sinEquivalencia) << c.articulo << " " << c.linea;
    }

    EXPECT_EQ(tomapedidos::MensajeSinEquivalencia({}), QString());
    const QString aviso = tomapedidos::MensajeSinEquivalencia({QStringLiteral("ART0002 (CJ / UN)"), QStringLiteral("ART0009 (PAQ / UN)")});
    EXPECT_TRUE(aviso.endsWith(QStringLiteral(":\r\nART0002 (CJ / UN)\r\nART0009 (PAQ / UN)"))) << aviso.toStdString();

    // ART0004's supplier is PRO00002; ART0001 has none.
    const struct {
        const char* bandera;  // NULL for none
        bool local;
    } banderas[] = {{"NULL", false}, {"''", false}, {"'N'", false}, {"'falso'", false}, {"'0'", false},
                    {"'SI'", true},  {"'S'", true}, {"'1'", true},  {"'verdadero'", true}};
    for (const auto& b : banderas) {
        Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET PROVEEDORLOCAL = %1 WHERE CODIGO = 'PRO00002'").arg(QLatin1String(b.bandera)));
        EXPECT_EQ(tomapedidos::DeProveedorLocal(QStringLiteral("ART0004")), b.local) << b.bandera;
        EXPECT_FALSE(tomapedidos::DeProveedorLocal(QStringLiteral("ART0001"))) << b.bandera;
    }
}

// The toolbar button on an order: forms by number, header from the first row, quantities of 0
// and local suppliers left out, a refused code's row taken by the next article.
TEST_F(TomaPedidos_, DesdeElBoton) {
    // Unknown codes are refused: without the automatic creation the demo has.
    Ajuste(QStringLiteral("ArticulosPermitealtaAutomatica"), QStringLiteral("NO"));
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET PROVEEDORLOCAL = 'SI' WHERE CODIGO = 'PRO00002'"));
    Fila(7, 1, "ART0005", "3");
    Fila(7, 2, "NOEXISTE", "2");
    Fila(7, 3, "ART0006", "1.5");
    Fila(7, 4, "ART0004", "9");   // local supplier
    Fila(7, 5, "ART0007", "-1");
    const struct {
        const char* nombre;
        const char* numeros;
        bool cancela;
        QStringList lineas;
        const char* deposito;  // the header's box afterwards
        int cuadros;           // message boxes shown (the refused code's)
    } casos[] = {
        {"cancelado", "", true, {}, "", 0},
        {"vacío", "", false, {}, "", 0},
        {"demo: el 1", "1", false, {"ART0001|24|UN", "ART0003|6.5|UN"}, "2", 0},
        {"con rechazo", "7", false, {"ART0005|3|UN", "ART0006|1.5|UN"}, "77", 1},
    };
    for (const auto& c : casos) {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        f.Cabecera().FijaCaja(QStringLiteral("IdDeposito"), QString());
        const qsizetype antes = guion->mostrados().size();
        Boton(QString::fromLatin1(c.numeros), c.cancela);
        EXPECT_EQ(guion->pendientes(), 0) << c.nombre;
        EXPECT_EQ(Lineas(), c.lineas) << c.nombre;
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IdDeposito")).trimmed(), QString::fromLatin1(c.deposito)) << c.nombre;
        EXPECT_EQ(MsgBoxes(antes), c.cuadros) << c.nombre << " " << Mostrados().toStdString();
        EXPECT_FALSE(f.Bloqueos().mInsertandoLineas) << c.nombre;
        // No junk row: one empty row at most, the last.
        for (int r = 1; r + 1 < G().Rows(); ++r) EXPECT_FALSE(G().TextMatrix(r, ColArt::Codigo).trimmed().isEmpty()) << c.nombre << r;
        ventana->hide();
        ventana.reset();
    }
}

// The distribution-centre order named with a form: accepting the customer loads that form once.
TEST_F(TomaPedidos_, ConLaCuentaDelCentroDeDistribucion) {
    for (const auto& [idForm, lineas] : {std::pair{"2", QStringList{"ART0005|10|UN"}}, std::pair{"", QStringList{}}}) {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        // The distribution-centre order mode, as a caller naming a form opens the desk.
        f.modo.mSoloNotasPedidoCD = true;
        f.parametros.gIdForm = QString::fromLatin1(idForm);
        Cliente(QStringLiteral("CLI00001"));
        EXPECT_EQ(Lineas(), lineas) << idForm << " " << Mostrados().toStdString();
        if (!lineas.isEmpty()) EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IdDeposito")).trimmed(), QStringLiteral("1")) << idForm;
        EXPECT_FALSE(f.Bloqueos().mInsertandoLineas) << idForm;
        ventana->hide();
        ventana.reset();
    }
}

// A form loaded from the toolbar and saved with F2 stores the form's lines as typed.
TEST_F(TomaPedidos_, FormularioSeGrabaConF2) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    const QString clave = Clave();
    ASSERT_FALSE(clave.isEmpty());
    Boton(QStringLiteral("2,1"));
    ASSERT_EQ(Lineas(), (QStringList{"ART0001|24|UN", "ART0003|6.5|UN", "ART0005|10|UN"}));
    const qsizetype antes = guion->textos().size();
    Activa();
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(guion->textos().mid(antes), QStringList()) << Mostrados().toStdString();
    QSqlQuery q(gDB().gCnn().bd());
    q.prepare(QStringLiteral("SELECT IDARTICULO, CANTIDAD FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = ? "
                             "ORDER BY SECUENCIA"));
    q.addBindValue(clave);
    ASSERT_TRUE(q.exec());
    QStringList guardadas;
    while (q.next())
        guardadas << q.value(0).toString().trimmed() + u'|' + QString::number(q.value(1).toDouble());
    EXPECT_EQ(guardadas, (QStringList{"ART0001|24", "ART0003|6.5", "ART0005|10"}));
    // The first row's warehouse (form 1's branch, "   2") on the header and on every line, not
    // the seller's that the checks of F2 meet again.
    EXPECT_EQ(Valor(QStringLiteral("SELECT IDDEPOSITO FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '") + clave +
                    QStringLiteral("'"))
                  .toString(),
              QStringLiteral("   2"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '") + clave +
                    QStringLiteral("' AND IDDEPOSITO = '   2'"))
                  .toInt(),
              3);
    EXPECT_FALSE(f.Edicion().HayArticulos());
}

}  // namespace
