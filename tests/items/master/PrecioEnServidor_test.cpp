// The item window on a clerk's own login, where the server holds prices and costs to the price
// right: without the right the clerk still saves the rest of an article and creates a new one
// with its first price, and is told, as always, that the price is not theirs to change; with
// the right the change is saved and audited once, by the desk's own row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

#include "access/Configuracion.h"
#include "access/EscritorioEnServidor.h"
#include "items/master/FrmArtAlta.h"
#include "items/master/VentanaArticulo.h"
#include "platform/utilidades/Utilidades.h"

namespace {

class PrecioEnServidor : public EscritorioEnServidor {
protected:
    void SetUp() override {
        EscritorioEnServidor::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        identidad::FijaCarpetaPrograma(datos.path());
        // No point of sale to replay the articles on.
        Admin({QStringLiteral("DELETE FROM V_TA_TPV")});
    }
    void TearDown() override {
        FrmArtAlta::Libera();
        identidad::FijaCarpetaPrograma(QString());
        EscritorioEnServidor::TearDown();
    }
    FrmArtAlta& Ventana() { return AbreVentanaArticulo(); }
    static void Tipea(FrmArtAlta& a, const char* campo, const QString& texto) {
        QLineEdit* c = a.Caja(QString::fromLatin1(campo));
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keyClicks(c, texto);
        QTest::keyClick(c, Qt::Key_Return);
    }
    QStringList Auditoria() {
        Conexion d;
        AbreAdmin(d, base);
        QSqlQuery q(d.bd());
        q.exec(QStringLiteral("SELECT btrim(IDCOMPROBANTE) || '|' || btrim(TIPO_ACCION) || '|' || btrim(USUARIO) || '|' || btrim(SYSTEMUSER) "
                              "FROM V_MV_CPTEACCIONES WHERE TC = 'ART' ORDER BY ID"));
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    QString Articulo(const char* codigo) {
        return Texto(QStringLiteral("SELECT a.PRECIO1::text || '/' || a.COSTO::text || '/' || btrim(a.DESCRIPCION) || '/' || p.PRECIO1::text "
                                    "FROM V_MA_ARTICULOS a JOIN V_MA_PRECIOS p ON p.IDARTICULO = a.IDARTICULO AND p.IDLISTA = '   1' "
                                    "WHERE btrim(a.IDARTICULO) = '%1'")
                         .arg(QString::fromLatin1(codigo)));
    }
};

TEST_F(PrecioEnServidor, ElArticuloSeGrabaSegunElDerechoDelCajero) {
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    struct Caso {
        const char* derecho;  // VENDEDOR1's V_MODIFICAPRECIO
        const char* campo;    // the box changed
        const char* valor;
        bool grabado;
    };
    const Caso casos[] = {
        {"0", "Descripcion", "TORNILLO 1/4", true},
        {"0", "Precio", "5000", false},
        {"0", "Costo", "1", false},
        {"0", "TasaIVA", "10,5", false},
        {"1", "Precio", "5000", true},
    };
    const QString rechazo = QStringLiteral("No tiene permiso para modificar el precio ni el costo del artículo ART0002.");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.derecho) + " " + c.campo);
        Admin({QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = %1 WHERE NOMBRE = 'VENDEDOR1'").arg(QString::fromLatin1(c.derecho)),
               QStringLiteral("DELETE FROM V_MV_CPTEACCIONES WHERE TC = 'ART'")});
        const QString antes = Articulo("ART0002");
        FrmArtAlta& a = Ventana();
        dlg::Guion g;
        Tipea(a, "Codigo", QStringLiteral("7791234000029"));
        ASSERT_TRUE(a.mArticuloExistente);
        const QString precioViejo = Utilidades::ValorMoneda(a.Caja(QStringLiteral("Precio"))->text()).ToString();
        Tipea(a, c.campo, QString::fromUtf8(c.valor));
        QTest::keyClick(&a, Qt::Key_F2);
        const QString despues = Articulo("ART0002");
        if (!c.grabado) {
            EXPECT_EQ(g.textos(), QStringList{rechazo});
            EXPECT_EQ(despues, antes);
            EXPECT_TRUE(Auditoria().isEmpty());
            continue;
        }
        // Saved with no box: the server took what the desk wrote.
        EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_NE(despues, antes);
        if (QString::fromLatin1(c.campo) == u"Descripcion") {
            EXPECT_TRUE(despues.contains(QStringLiteral("/TORNILLO 1/4/"))) << despues.toStdString();
            EXPECT_TRUE(Auditoria().isEmpty());
        } else {
            EXPECT_TRUE(despues.startsWith(QStringLiteral("5000.0000/"))) << despues.toStdString();
            EXPECT_TRUE(despues.endsWith(QStringLiteral("/5000.0000"))) << despues.toStdString();
            EXPECT_EQ(Auditoria(), QStringList{QStringLiteral("ART0002|M|VENDEDOR1|Precio1: %1 -> 5000").arg(precioViejo)});
        }
    }
}

// An unknown bar code's article created by a clerk without the price right, with its first
// price: the desk's road, which the server records in the clerk's name.
TEST_F(PrecioEnServidor, ElCajeroSinDerechoCreaUnArticuloConSuPrecio) {
    Admin({QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = 0 WHERE NOMBRE = 'VENDEDOR1'")});
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    FrmArtAlta& a = Ventana();
    dlg::Guion g;
    Tipea(a, "Codigo", QStringLiteral("7790000000017"));
    ASSERT_TRUE(a.mArticuloNuevo);
    Tipea(a, "Descripcion", QStringLiteral("YERBA 1KG"));
    Tipea(a, "Costo", QStringLiteral("100"));
    Tipea(a, "Utl_P1", QStringLiteral("30"));
    QTest::keyClick(&a, Qt::Key_F2);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QStringLiteral(" / ")).toStdString();
    const QString codigo = a.CodArtNuevo.trimmed();
    ASSERT_FALSE(codigo.isEmpty());
    EXPECT_EQ(Articulo(codigo.toLatin1().constData()), "130.0000/100.0000/YERBA 1KG/130.0000");
    const QStringList auditoria = Auditoria();
    ASSERT_EQ(auditoria.size(), 1);
    EXPECT_TRUE(auditoria.first().startsWith(codigo + QStringLiteral("|A|VENDEDOR1|"))) << auditoria.first().toStdString();
}

// The family bounds an article's price (its margin floor): a clerk without the price right
// saves the rest of the article and leaves its family as stored; with the right it moves.
TEST_F(PrecioEnServidor, LaFamiliaQuedaComoEstabaSinElDerecho) {
    Admin({QStringLiteral("INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION, MKBASE) VALUES ('01', 'CON PISO', 30), ('02', 'SIN PISO', NULL)"),
           QStringLiteral("UPDATE V_MA_ARTICULOS SET IDFAMILIA = '01' WHERE IDARTICULO = 'ART0002'")});
    AbreEscritorio(QStringLiteral("VENDEDOR1"), QString::fromUtf8(kClaveCajero));
    if (HasFatalFailure()) return;
    const QString familia = QStringLiteral("SELECT btrim(IDFAMILIA) || '/' || btrim(DESCRIPCION) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0002'");
    for (const char* derecho : {"0", "1"}) {
        SCOPED_TRACE(derecho);
        Admin({QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = %1 WHERE NOMBRE = 'VENDEDOR1'").arg(QString::fromLatin1(derecho))});
        FrmArtAlta& a = Ventana();
        dlg::Guion g;
        Tipea(a, "Codigo", QStringLiteral("7791234000029"));
        ASSERT_TRUE(a.mArticuloExistente);
        EXPECT_EQ(a.Caja(QStringLiteral("IdFamilia"))->text(), "01");
        a.Caja(QStringLiteral("IdFamilia"))->setText(QStringLiteral("02"));
        Tipea(a, "Descripcion", QStringLiteral("TORNILLO ") + QString::fromLatin1(derecho));
        QTest::keyClick(&a, Qt::Key_F2);
        EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Texto(familia), QString::fromLatin1(derecho) == u"0" ? "01/TORNILLO 0" : "02/TORNILLO 1");
    }
}

}  // namespace
