// Lines filled in bulk are saved as if typed: an order whose lines came from an import file,
// saved with F2, stores each line once with its article and quantity.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlQuery>

#include "entry/driver/Escritorio.h"
#include "lines/Columnas.h"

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
};

TEST_F(LoteGrabado, PedidoImportadoSeGrabaComoTecleado) {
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
    ASSERT_FALSE(f.bloqueos.mInsertandoLineas);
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
    EXPECT_FALSE(f.HayArticulos());
}

}  // namespace
