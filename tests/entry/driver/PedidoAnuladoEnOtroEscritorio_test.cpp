// An order opened for change on this desk while another desk annuls or changes it: F2 says so
// and stores nothing, so the other desk's work stays; with no change meanwhile the order saves
// as always.
#include <gtest/gtest.h>

#include <functional>

#include "access/Conexion.h"
#include "entry/driver/Escritorio.h"

namespace {

class PedidoAnulado_ : public Escritorio {
protected:
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    // An order of two lines saved on this desk, then opened again: by its key typed in the
    // header, or for change from the command line. Its key.
    // `antes` runs on the stored order before it is opened.
    QString PedidoGuardadoYAbierto(bool porLinea, const std::function<void(const QString&)>& antes = {}) {
        const QString clave = PedidoGuardado();
        if (antes) antes(clave);
        NuevoGuion();
        if (porLinea) {
            gParametroAdicional = QStringLiteral("ModificacionPedidos|") + clave;
            ventana->Modos().ProcesaParametroAdicional();
            EXPECT_TRUE(ventana->modo.mModificacionPedidos);
        } else {
            Cliente(QStringLiteral("CLI00001"));
            Teclea(QStringLiteral("SUCURSAL"), clave.mid(0, 4));
            Teclea(QStringLiteral("NUMERO"), clave.mid(4, 8));
            Teclea(QStringLiteral("LETRA"), clave.mid(12, 1));
        }
        EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        EXPECT_EQ(ventana->Controles().MSFlexGrid2->TextMatrix(1, 0), "ART0001");
        EXPECT_EQ(ventana->Controles().MSFlexGrid2->TextMatrix(2, 0), "ART0002");
        return clave;
    }
    // An order of two lines saved on this desk: its key.
    QString PedidoGuardado() {
        Pedido();
        Linea(QStringLiteral("ART0002"), QStringLiteral("3"), QStringLiteral("50"));
        const QString clave = Clave();
        guion->RespondeModal(AceptaTotales());
        F2();
        EXPECT_EQ(Mostrados(), QString());
        EXPECT_EQ(Lineas(clave), 2);
        return clave;
    }
    int Lineas(const QString& clave) {
        return Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave));
    }
    QVariant Anulada(const QString& clave) {
        return Valor(QStringLiteral("SELECT ANULADA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave));
    }
};

TEST_F(PedidoAnulado_, AnuladoEntreLaCargaYF2NoSeReemplaza) {
    for (const bool porLinea : {false, true}) {
        SCOPED_TRACE(porLinea ? "abierto para modificar" : "clave tecleada");
        NuevoGuion();
        const QString clave = PedidoGuardadoYAbierto(porLinea);
        {
            Conexion otra;
            // Another desk on the same database, one that may annul, finish, change or remove it.
            otra.Open(ParametrosFixture());
            otra.Execute(QStringLiteral("UPDATE V_MV_CPTE SET ANULADA = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave));
        }
        NuevoGuion();
        guion->Responde(dlg::vbOK);
        F2();
        // The box once, and nothing else: no totals window, no failure box.
        ASSERT_EQ(guion->mostrados().size(), 1) << Mostrados().toStdString();
        EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("El Comprobante Fue Anulado Previamente")))
            << Mostrados().toStdString();
        EXPECT_EQ(guion->mostrados().first().titulo, "Aviso al operador");
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)), 1);
        EXPECT_EQ(Anulada(clave).toInt(), 1);
        EXPECT_EQ(Lineas(clave), 2);
        EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
    }
}

// The same order while a second desk changes a line's quantity, adds a line or prepares part
// of it: F2 refuses in one box naming it, and the order stays as the other desk left it.
TEST_F(PedidoAnulado_, CambiadoEntreLaCargaYF2NoPisaLoDelOtroPuesto) {
    struct Caso {
        const char* nombre;
        const char* otroPuesto;  // %1 the order's key
    };
    const Caso casos[] = {
        {"cantidad cambiada", "UPDATE V_MV_CPTEINSUMOS SET CANTIDAD = 9 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND SECUENCIA = 2"},
        {"línea agregada", "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD) "
                           "VALUES ('NP', '%1', 0, 3, 'ART0003', 4)"},
        {"preparado en parte", "UPDATE V_MV_CPTEINSUMOS SET CANTIDADPREPARADA = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1' AND SECUENCIA = 1"},
    };
    for (const Caso& c : casos)
        for (const bool porLinea : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (porLinea ? ", abierto para modificar" : ", clave tecleada"));
            NuevoGuion();
            const QString clave = PedidoGuardadoYAbierto(porLinea);
            {
                Conexion otra;
                // Another desk on the same database, one that may annul, finish, change or remove it.
                otra.Open(ParametrosFixture());
                otra.Execute(QString::fromUtf8(c.otroPuesto).arg(clave));
            }
            const QString lineas = QStringLiteral("SELECT COUNT(*), SUM(CANTIDAD), SUM(COALESCE(CANTIDADPREPARADA, 0)) FROM "
                                                  "V_MV_CPTEINSUMOS WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'")
                                       .arg(clave);
            const auto filas = [&] {
                Recordset rs = db->gCnn().Execute(lineas);
                return QStringList{rs.Campo(0).toString(), QString::number(rs.Campo(1).toDouble()),
                                   QString::number(rs.Campo(2).toDouble())};
            };
            const QStringList delOtro = filas();
            const QVariant idCabecera = Valor(QStringLiteral("SELECT ID FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave));
            NuevoGuion();
            guion->RespondeModal(AceptaTotales());
            F2();
            // The totals window, then the box.
            ASSERT_EQ(guion->mostrados().size(), 2) << Mostrados().toStdString();
            EXPECT_EQ(guion->mostrados().first().tipo, "Modal");
            EXPECT_EQ(guion->mostrados().last().tipo, "MsgBox");
            EXPECT_EQ(guion->mostrados().last().texto,
                      QStringLiteral("El comprobante NP %1 fue modificado en otro puesto desde que se cargó: el comprobante no "
                                     "se grabó. Vuelva a cargarlo.")
                          .arg(clave));
            EXPECT_EQ(guion->mostrados().last().titulo, "Aviso al operador");
            EXPECT_EQ(filas(), delOtro);
            EXPECT_EQ(Valor(QStringLiteral("SELECT ID FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)), idCabecera);
            EXPECT_EQ(Anulada(clave).toInt(), 0);
            EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
        }
}

// The same order while a second desk writes its header in place: the authorisation desk blocks
// or releases it, the remarks are written, the preparation desk dates it, it is approved or
// closed. F2 refuses in the box of a changed line, and the header keeps the other desk's value.
TEST_F(PedidoAnulado_, CabeceraCambiadaEntreLaCargaYF2ConservaLoDelOtroPuesto) {
    struct Caso {
        const char* nombre;
        const char* columna;
        const char* valor;  // as the other desk writes it
    };
    const Caso casos[] = {
        {"bloqueado", "BLOQUEADA", "1"},
        {"liberado", "BLOQUEADA", "0"},
        {"observaciones", "OBSERVACIONES", "'Entregar por la tarde'"},
        {"fecha de preparacion", "FECHAPREPARACION", "'2026-12-02'"},
        {"aprobado", "APROBADO", "1"},
        {"cerrado", "CERRADA", "1"},
    };
    for (const Caso& c : casos)
        for (const bool porLinea : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (porLinea ? ", abierto para modificar" : ", clave tecleada"));
            NuevoGuion();
            // An order released needs one that waits: blocked before it is opened.
            const bool libera = QLatin1String(c.valor) == QLatin1String("0");
            const QString clave = PedidoGuardadoYAbierto(porLinea, [&](const QString& k) {
                if (libera) Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET BLOQUEADA = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(k));
            });
            const QString columna = QString::fromLatin1(c.columna);
            const auto leida = [&] {
                return Valor(QStringLiteral("SELECT %1 FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%2'").arg(columna, clave));
            };
            {
                Conexion otra;
                // Another desk on the same database, one that may annul, finish, change or remove it.
                otra.Open(ParametrosFixture());
                otra.Execute(QStringLiteral("UPDATE V_MV_CPTE SET %1 = %2 WHERE TC = 'NP' AND IDCOMPROBANTE = '%3'")
                                 .arg(columna, QString::fromLatin1(c.valor), clave));
            }
            const QVariant delOtro = leida();
            const QVariant idCabecera =
                Valor(QStringLiteral("SELECT ID FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave));
            NuevoGuion();
            guion->RespondeModal(AceptaTotales());
            F2();
            const QStringList cajas = guion->textos();
            EXPECT_EQ(cajas, QStringList{QStringLiteral("El comprobante NP %1 fue modificado en otro puesto desde que se cargó: el "
                                                        "comprobante no se grabó. Vuelva a cargarlo.")
                                             .arg(clave)})
                << Mostrados().toStdString();
            EXPECT_EQ(leida(), delOtro);
            EXPECT_EQ(Valor(QStringLiteral("SELECT ID FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)), idCabecera);
            EXPECT_EQ(Lineas(clave), 2);
            EXPECT_EQ(db->gCnn().NivelTransaccion(), 0);
        }
}

// The authorisation desk marks the order it opened itself: its own mark is not another desk's,
// and the order it saves afterwards is stored.
TEST_F(PedidoAnulado_, MarcaDelPuestoDeAutorizacionNoEsDeOtroPuesto) {
    // The order-approval desk is a supervisor's.
    LoginSupervisor();
    NuevoGuion();
    const QString clave = PedidoGuardado();
    Ejecuta(QStringLiteral("UPDATE V_MV_CPTE SET BLOQUEADA = 1 WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave));
    NuevoGuion();
    ventana->parametros.gLineaDeComando = QStringLiteral("@Sucursal=%1|@Numero=%2|@Letra=%3|").arg(clave.mid(0, 4), clave.mid(4, 8), clave.mid(12, 1));
    ventana->parametros.gAutorizacionNP = true;
    gParametroAdicional = QStringLiteral("ModificacionPedidos");
    ventana->Modos().ProcesaParametroAdicional();
    ASSERT_TRUE(ventana->modo.mModificacionPedidos);
    ASSERT_EQ(ventana->Controles().MSFlexGrid2->TextMatrix(2, 0), "ART0002") << Mostrados().toStdString();
    ASSERT_EQ(Valor(QStringLiteral("SELECT BLOQUEADA FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)).toInt(), 0);
    ventana->parametros.gAutorizacionNP = false;
    NuevoGuion();
    guion->RespondeModal(AceptaTotales());
    F2();
    EXPECT_EQ(Mostrados(), QString());
    EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)), 1);
    EXPECT_EQ(Lineas(clave), 2);
}

TEST_F(PedidoAnulado_, SinCambiosEntreLaCargaYF2SeGrabaComoSiempre) {
    for (const bool porLinea : {false, true}) {
        SCOPED_TRACE(porLinea ? "abierto para modificar" : "clave tecleada");
        NuevoGuion();
        const QString clave = PedidoGuardadoYAbierto(porLinea);
        NuevoGuion();
        guion->RespondeModal(AceptaTotales());
        F2();
        EXPECT_EQ(Mostrados(), QString());
        EXPECT_EQ(Cuenta(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND IDCOMPROBANTE = '%1'").arg(clave)), 1);
        EXPECT_EQ(Anulada(clave).toInt(), 0);
        EXPECT_EQ(Lineas(clave), 2);
    }
}

}  // namespace
