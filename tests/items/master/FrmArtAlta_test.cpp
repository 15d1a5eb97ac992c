// The item window on the demo company: codes of the automatic series, codes of the master
// tables, cost/margin/price, field refusals, saving a new and an existing article by keys,
// and the unknown bar code typed on an order that opens it and gets the new article back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>

#include "access/BaseEmbebida.h"
#include "access/BaseServidor.h"
#include "access/Configuracion.h"
#include "common/PlantillaPostgres.h"
#include "platform/utilidades/ArchivoIni.h"
#include "sesion/Inicio.h"
#include "platform/utilidades/Identidad.h"
#include "sync/ModGruposEmp.h"
#include "access/Sesion.h"
#include "common/Captura.h"
#include "common/CorpusSql.h"
#include "common/ServicioHttpFalso.h"
#include "common/VentanaVentas.h"
#include "items/master/CodigosMaestros.h"
#include "items/master/FrmArtAlta.h"
#include "items/master/VentanaArticulo.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"

namespace {

QString A25(const char* c) { return Utilidades::AjustaLargo(QString::fromLatin1(c), 25); }

class ArtAlta : public VentanaConTeclado {
protected:
    void SetUp() override {
        VentanaConTeclado::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Fija("Zodu_ListaPR", QStringLiteral("   1"));
        Fija("ClasePrecioVenta", QStringLiteral("1"));
        Fija("PIVA", QStringLiteral("21"));
        Ejecuta(QStringLiteral("DELETE FROM V_TA_TPV"));
    }
    void TearDown() override {
        FrmArtAlta::Libera();
        LiberaConexionesGrupo();
        if (puntoDeVenta) puntoDeVenta->Close();
        puntoDeVenta.reset();
        if (!basePuntoDeVenta.isEmpty()) BorraBasePostgres(ServidorPostgres(), basePuntoDeVenta);
        VentanaConTeclado::TearDown();
    }
    // A point of sale the articles are replayed on: a new database with the schema; with
    // `crear` false only named (nobody answers there until CreaPuntoDeVenta).
    void PuntoDeVenta(bool crear = true) {
        if (EnPostgres()) {
            servidorPuntoDeVenta = NombreServidorPostgres();
            nombrePuntoDeVenta = QStringLiteral("zq_tpv_") + basePostgres.mid(3, 8);
            ArchivoIni::GrabaValorIni(ArchivoBasesServidor(), SeccionServidorBase(servidorPuntoDeVenta, nombrePuntoDeVenta),
                                      QStringLiteral("LoginBase"), QStringLiteral("DEMO"));
        } else {
            servidorPuntoDeVenta = QStringLiteral("local");
            nombrePuntoDeVenta = carpeta.filePath(QStringLiteral("tpv/tpv.sqlite"));
        }
        Ejecuta(QStringLiteral("INSERT INTO V_TA_TPV (CODIGO, DESCRIPCION, SERVER, DBNAME, USUARIO) VALUES ('TPV9', 'CAJA 9', %1, %2, "
                               "'cajero')")
                    .arg(db->SQLValue(servidorPuntoDeVenta), db->SQLValue(nombrePuntoDeVenta)));
        if (crear) CreaPuntoDeVenta();
    }
    void CreaPuntoDeVenta() {
        ParametrosConexion p;
        if (EnPostgres()) {
            p = ServidorPostgres();
            CopiaBasePostgres(p, PlantillaPostgres(p, false), nombrePuntoDeVenta);
            basePuntoDeVenta = nombrePuntoDeVenta;
            p.base = nombrePuntoDeVenta;
            p.usuario = QStringLiteral("DEMO");
        } else {
            CreaBaseEmbebida(nombrePuntoDeVenta, false);
            p.base = nombrePuntoDeVenta;
        }
        puntoDeVenta = std::make_unique<Conexion>();
        puntoDeVenta->Open(p);
    }
    QString servidorPuntoDeVenta, nombrePuntoDeVenta;
    std::unique_ptr<Conexion> puntoDeVenta;
    QString basePuntoDeVenta;
    void Fija(const char* clave, const std::optional<QString>& valor) {
        Ajuste(QString::fromLatin1(clave), valor);
        CfgCacheElimina(QString(), QStringLiteral("DATOS"));
    }
    FrmArtAlta& Ventana(bool desdeConsulta = true) { return AbreVentanaArticulo(desdeConsulta); }
    // The audit emptied for the next case. On the clerk's login its closed rows are kept from
    // every desk by the server: the server's administrator clears them, past its guards.
    void BorraAuditoria() {
        if (!ComoCajero()) {
            Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEACCIONES"));
            return;
        }
        QSqlQuery q(ConexionFixture().bd());
        for (const char* sql : {"SET session_replication_role = replica", "DELETE FROM V_MV_CPTEACCIONES",
                                "SET session_replication_role = DEFAULT"})
            ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql << ": " << q.lastError().text().toStdString();
    }
    // Saves the window's article as a new one, its statements recorded from here on; no box shows.
    void GrabaComoNuevo(FrmArtAlta& a) {
        a.mArticuloNuevo = true;
        a.mArticuloExistente = false;
        a.mHayError = false;
        dlg::Guion g;
        LimpiaSentencias();
        a.ActualizarDatos();
        EXPECT_FALSE(a.mHayError);
        EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
    }
    static void Tipea(FrmArtAlta& a, const char* campo, const QString& texto, bool enter = true) {
        QLineEdit* c = a.Caja(QString::fromLatin1(campo));
        c->setFocus();
        c->selectAll();
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keyClicks(c, texto);
        if (enter) QTest::keyClick(c, Qt::Key_Return);
    }
    static void TipeaDesc(FrmArtAlta& a, const char* campo, const QString& texto) {
        QLineEdit* d = a.Desc(QString::fromLatin1(campo));
        d->setFocus();
        QTest::keyClicks(d, texto);
    }
    QString Texto(const QString& sql) { return Valor(sql).toString(); }
    // A new article saved by keys under the code another desk's price row already holds.
    void GrabaBajoPrecioAjeno(FrmArtAlta& a) {
        const QString K = a.ObtieneProximoCodigoArticulo();
        Ejecuta(QStringLiteral("INSERT INTO V_MA_PRECIOS (IDARTICULO, IDLISTA, TIPOLISTA, PRECIO1) VALUES (%1, '   1', 'V', 5)")
                    .arg(db->SQLValue(K)));
        Tipea(a, "Codigo", QStringLiteral("7790000000024"));
        Tipea(a, "Descripcion", QStringLiteral("GALLETITAS"));
        Tipea(a, "Precio", QStringLiteral("10"));
        QTest::keyClick(&a, Qt::Key_F2);
    }
    // Only the articles given, in their stored form.
    void SoloArticulos(const QStringList& codigos) {
        Ejecuta(QStringLiteral("DELETE FROM V_MA_PRECIOS"));
        Ejecuta(QStringLiteral("DELETE FROM V_MA_ARTICULOS"));
        for (const QString& c : codigos)
            Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) VALUES (%1, 'x')").arg(db->SQLValue(c)));
    }
};

// The next code of the automatic series: text order of right-aligned codes, zero filling,
// used candidates, the first free number and the refusal.
TEST_F(ArtAlta, CodigoDeLaSerieAutomatica) {
    struct Caso {
        const char* nombre;
        QStringList codigos;        // stored as given
        const char* barra;          // a bar code of an article "OTRO" (nullptr: none)
        const char* esperado;       // trimmed; "" refused
    } casos[] = {
        {"serie vacia", {}, nullptr, "1"},
        {"orden de texto con blancos", {A25("9"), A25("12")}, nullptr, "13"},
        {"relleno de ceros", {A25("0009")}, nullptr, "0010"},
        {"999 da 1000", {A25("999")}, nullptr, "1000"},
        {"la e no cuenta en ninguna caja", {A25("12"), A25("1E5"), A25("1e4")}, nullptr, "13"},
        {"primer hueco de la serie", {A25("2"), A25("3"), A25("5"), QStringLiteral("6")}, nullptr, "4"},
        {"sin hueco: el mayor mas uno", {A25("2"), A25("3"), A25("4"), QStringLiteral("5")}, nullptr, "6"},
        {"candidato que es un codigo de barras", {A25("7")}, "8", ""},
    };
    FrmArtAlta& a = Ventana();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        SoloArticulos(c.codigos);
        if (c.barra)
            Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOBARRA) VALUES ('OTRO', 'y', %1)")
                        .arg(db->SQLValue(A25(c.barra))));
        dlg::Guion g;
        const QString k = a.ObtieneProximoCodigoArticulo();
        EXPECT_EQ(k.trimmed(), QString::fromLatin1(c.esperado));
        if (*c.esperado) {
            EXPECT_EQ(k, A25(c.esperado));
            EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
        } else {
            ASSERT_EQ(g.mostrados().size(), 1);
            EXPECT_EQ(g.mostrados()[0].texto, "No se pudo dar de alta automaticamente\r\nError al obtener el nuevo codigo " + A25("8"));
            EXPECT_EQ(g.mostrados()[0].titulo, "Atención");
        }
    }
}

// Codes of the master tables from descriptions.
TEST_F(ArtAlta, CodigosDeLasTablasMaestras) {
    Ejecuta(QStringLiteral("DELETE FROM V_TA_TIPOARTICULO"));
    Ejecuta(QStringLiteral("DELETE FROM V_TA_FAMILIAS"));
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE LIKE 'TALLE_ART_%'"));
    struct Caso {
        const char* nombre;
        const char* antes;   // a statement run first (nullptr: none)
        const char* tabla;
        QString valor;
        const char* codigo;
        const char* limpio;  // the caller's text afterwards
    } casos[] = {
        {"tabla vacia", nullptr, "V_TA_TipoArticulo", QStringLiteral("MARCA UNO"), "1000", "MARCA UNO"},
        {"siguiente, otra grafia del tipo", nullptr, "v_ta_tipoarticulo", QStringLiteral("MARCA DOS"), "1001", "MARCA DOS"},
        {"existente: su codigo, sin fila nueva", nullptr, "V_TA_TIPOARTICULO", QStringLiteral("marca uno"), "1000", "marca uno"},
        {"comillas y comas fuera", nullptr, "V_TA_TipoArticulo", QStringLiteral("O'Neil, \"50%\""), "1002", "ONeil 50%"},
        {"despues de 1999", "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('1999', 'Z')", "V_TA_TipoArticulo",
         QStringLiteral("OTRA"), "2000", "OTRA"},
        {"serie que empieza con blanco", "INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES (' 12', 'B')",
         "V_TA_TipoArticulo", QStringLiteral("CON BLANCO"), " 013", "CON BLANCO"},
        {"descripcion vacia: ningun codigo", nullptr, "v_ta_rubros", QString(), "", ""},
        {"familia de dos niveles", nullptr, "v_ta_familias", QStringLiteral("HERRAMIENTAS") + QChar(0xFF) + QStringLiteral("MANUALES"),
         "0101", "MANUALES"},
        {"la misma familia otra vez", nullptr, "v_ta_familias",
         QStringLiteral("HERRAMIENTAS") + QChar(0xFF) + QStringLiteral("MANUALES"), "0101", "MANUALES"},
        {"familia sin padre: la siguiente del nivel", nullptr, "v_ta_familias", QChar(0xFF) + QStringLiteral("SUELTA"), "0102",
         "SUELTA"},
        {"primer color", nullptr, "Color", QStringLiteral(" ROJO "), "                        1", " ROJO "},
        {"segundo color", nullptr, "Color", QStringLiteral("AZUL"), "                        2", "AZUL"},
        {"primer talle", nullptr, "Talle", QStringLiteral("XL"), "                        1", "XL"},
        {"color en blanco", nullptr, "Color", QStringLiteral("  "), "", "  "},
        {"sexo", nullptr, "Sexo", QStringLiteral("masculino"), "M", "masculino"},
        {"tipo desconocido", nullptr, "otra", QStringLiteral("a'b"), "", "ab"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.antes) Ejecuta(QString::fromLatin1(c.antes));
        QString valor = c.valor;
        EXPECT_EQ(codigos_maestros::ElCodigo(QString::fromLatin1(c.tabla), valor), QString::fromLatin1(c.codigo));
        EXPECT_EQ(valor, QString::fromLatin1(c.limpio));
    }
    // A colour's insert has no blank before its column list, a size's has one.
    const QString color = TextoDelCorpus(QStringLiteral("20.sql"), QStringLiteral("colour step 5"))
                              .replace(QStringLiteral("ROJO"), QStringLiteral("AZUL"))
                              .replace(A25("7"), A25("2"));
    const QString talle = TextoDelCorpus(QStringLiteral("20.sql"), QStringLiteral("size step 5")).replace(A25("12"), A25("1"));
    EXPECT_TRUE(Construidas().contains(color)) << color.toStdString() << "\n" << Construidas().join("\n").toStdString();
    EXPECT_TRUE(Construidas().contains(talle)) << talle.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_TIPOARTICULO WHERE DESCRIPCION = 'MARCA UNO'")).toInt(), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT DESCRIPCION FROM V_TA_TIPOARTICULO WHERE IDTIPO = '1002'")), "ONeil 50%");
    EXPECT_EQ(Texto(QStringLiteral("SELECT DESCRIPCION FROM V_TA_FAMILIAS WHERE IDFAMILIA = '01'")), "HERRAMIENTAS");
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_TA_FAMILIAS")).toInt(), 3);
    EXPECT_EQ(Texto(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'COLOR_ART_ROJO'")), " ROJO ");
    const struct {
        const char* palabra;
        const char* letra;
    } sexos[] = {{"MEN", "M"}, {"Female", "F"}, {"", "F"}, {" M", "U"}, {"DERECHA", "D"}, {"izquierdo", "I"}, {"X", "U"}};
    for (const auto& s : sexos) EXPECT_EQ(codigos_maestros::LetraSexo(QString::fromLatin1(s.palabra)), s.letra) << s.palabra;
}

// Cost, margin and price kept consistent, with and without VAT in the prices.
TEST_F(ArtAlta, CostoUtilidadYPrecio) {
    struct Caso {
        const char* nombre;
        bool conIva, exento;
        const char *costo, *margen, *precio, *campo;
        bool porUtilidad;
        const char *precioFinal, *margenFinal;
    } casos[] = {
        {"precio desde el margen con IVA", true, false, "100", "30", "", "Utl_P1", true, "157.3", "30"},
        {"margen desde el precio con IVA", true, false, "100", "", "157,30", "Precio", false, "157.3", "30"},
        {"sin IVA", false, false, "100", "30", "", "Costo", false, "130", "30"},
        {"exento no suma IVA", true, true, "100", "30", "", "Utl_P1", true, "130", "30"},
        {"precio bajo el costo: margen 0", false, false, "100", "", "90", "Precio", false, "90", "0"},
        {"costo 0: margen 0", false, false, "0", "", "90", "Precio", false, "90", "0"},
        {"margen 0 no cambia el precio", false, false, "100", "0", "55", "Costo", false, "55", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Fija("MaestroArticuloConIva", c.conIva ? QStringLiteral("SI") : QStringLiteral("NO"));
        FrmArtAlta& a = Ventana();
        a.Inicializa();
        a.Caja(QStringLiteral("TasaIVA"))->setText(QStringLiteral("21"));
        a.Marca(QStringLiteral("Exento"))->setChecked(c.exento);
        a.Caja(QStringLiteral("Costo"))->setText(QString::fromLatin1(c.costo));
        a.Caja(QStringLiteral("Utl_P1"))->setText(QString::fromLatin1(c.margen));
        a.Caja(QStringLiteral("Precio"))->setText(QString::fromLatin1(c.precio));
        a.CalculaPrecioUtilidadArticulo(QString::fromLatin1(c.campo), c.porUtilidad);
        EXPECT_EQ(Utilidades::ValorMoneda(a.Caja(QStringLiteral("Precio"))->text()).ToString(), c.precioFinal);
        EXPECT_EQ(Utilidades::ValorMoneda(a.Caja(QStringLiteral("Utl_P1"))->text()).ToString(), c.margenFinal);
    }
}

// The upkeep of the rubro, type and unit tables writes its six statements as every desk does,
// letter case and blanks included: a missing row takes the label's description, then the typed one.
TEST_F(ArtAlta, SentenciasDeLasTablasDeCodigos) {
    Ejecuta(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES ('R1  ', 'FERRETERIA GENERAL')"));
    Ejecuta(QStringLiteral("INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('A   ', 'ACME SA')"));
    Ejecuta(QStringLiteral("DELETE FROM V_TA_UNIDAD WHERE IDUNIDAD IN ('UD', 'UD  ') OR DESCRIPCION = 'UNIDAD'"));
    Ejecuta(QStringLiteral("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('UD  ', 'UNIDAD')"));
    FrmArtAlta& a = Ventana();
    a.Inicializa();
    a.Caja(QStringLiteral("IdArticulo"))->setText(QStringLiteral("10459"));
    a.Caja(QStringLiteral("Descripcion"))->setText(QStringLiteral("TORNILLO 6MM"));
    a.Caja(QStringLiteral("Costo"))->setText(QStringLiteral("10"));
    a.Caja(QStringLiteral("Precio"))->setText(QStringLiteral("20"));
    const struct {
        const char *campo, *etiqueta, *tipeada;
    } cajas[] = {{"IdRubro", "FERRETERIA", "FERRETERIA GENERAL"}, {"IdTipo", "ACME", "ACME SA"}, {"IdUnidad", "UNIDAD", "UNIDAD"}};
    for (const auto& c : cajas) {
        a.Etiqueta(QString::fromLatin1(c.campo))->setText(QString::fromLatin1(c.etiqueta));
        a.Desc(QString::fromLatin1(c.campo))->setText(QString::fromLatin1(c.tipeada));
    }
    GrabaComoNuevo(a);
    for (const char* comentario : {"step 3 rubro, insert when missing", "step 3 rubro, update when present",
                                   "step 3 type (brand), insert when missing", "step 3 type (brand), update when present",
                                   "step 3 unit, insert when missing", "step 3 unit, update when present"}) {
        // The corpus writes each CRLF as a line break.
        const QString esperada = TextoDelCorpus(QStringLiteral("19.sql"), QString::fromLatin1(comentario))
                                     .replace(u'\r', QStringLiteral("\r\n"));
        EXPECT_TRUE(Construidas().contains(esperada)) << comentario << "\n" << Construidas().join("\n").toStdString();
    }
    EXPECT_EQ(Texto("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = 'R1  '"), "FERRETERIA GENERAL");
    EXPECT_EQ(Texto("SELECT IDRUBRO FROM V_MA_ARTICULOS WHERE IDARTICULO = " + db->SQLValue(A25("10459"))).trimmed(), "R1");
}

// The margin and the price beside it are written with the same regional decimal mark.
TEST_F(ArtAlta, MargenYPrecioConLaMarcaDecimalRegional) {
    Fija("MaestroArticuloConIva", QStringLiteral("NO"));
    const struct {
        const char *costo, *margen, *precio, *campo;
        bool porUtilidad;
        const char *precioVisto, *margenVisto;
    } casos[] = {
        {"100", "", "112,50", "Precio", false, "112,50", "12,5"},
        {"80", "", "100,99", "Precio", false, "100,99", "26,24"},
        {"100", "12,5", "", "Utl_P1", true, "112,50", "12,5"},
        {"100", "", "150", "Precio", false, "150", "50"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.precio + c.margen);
        FrmArtAlta& a = Ventana();
        a.Inicializa();
        a.Caja(QStringLiteral("TasaIVA"))->setText(QStringLiteral("21"));
        a.Caja(QStringLiteral("Costo"))->setText(QString::fromLatin1(c.costo));
        a.Caja(QStringLiteral("Utl_P1"))->setText(QString::fromLatin1(c.margen));
        a.Caja(QStringLiteral("Precio"))->setText(QString::fromLatin1(c.precio));
        a.CalculaPrecioUtilidadArticulo(QString::fromLatin1(c.campo), c.porUtilidad);
        EXPECT_EQ(a.Caja(QStringLiteral("Precio"))->text(), c.precioVisto);
        EXPECT_EQ(a.Caja(QStringLiteral("Utl_P1"))->text(), c.margenVisto);
        if (&c == casos) Captura(a, QStringLiteral("FrmArtAlta-margen"));
    }
}

// Refusals of a field, each with its message, and nothing saved after one.
TEST_F(ArtAlta, CamposRechazados) {
    struct Caso {
        const char* campo;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"Costo", "12345678901", "Verifique el campo COSTO, limite 10 caracteres"},
        {"Precio", "12345678901", "Verifique el campo precio, limite 10 caracteres"},
        {"TasaIVA", "150", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
        {"TasaIVA", "-1", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"},
        {"CuentaProveedor", "NOEXISTE", "El Codigo Ingresado es inexistente!!!"},
    };
    const int antes = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        FrmArtAlta& a = Ventana();
        a.Caja(QStringLiteral("Descripcion"))->setText(QStringLiteral("ALGO"));
        dlg::Guion g;
        Tipea(a, c.campo, QString::fromLatin1(c.texto), false);
        QTest::keyClick(&a, Qt::Key_F2);
        ASSERT_EQ(g.mostrados().size(), 1);
        EXPECT_EQ(g.mostrados()[0].texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(g.mostrados()[0].titulo, "Aviso al operador...");
        EXPECT_FALSE(a.pAceptar);
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS")).toInt(), antes);
}

// The supplier's check ends with the focus on the supplier box: set while another box has the
// focus, the focus comes to it; typed and accepted by keys, Enter goes on from it to the next
// box. A refused supplier moves no focus; a supplier box that cannot take the focus is let be.
TEST_F(ArtAlta, ProveedorAceptadoPoneElFocoEnSuCaja) {
    FrmArtAlta& a = Ventana();
    QApplication::setActiveWindow(&a);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    QLineEdit* proveedor = a.Caja(QStringLiteral("CuentaProveedor"));
    QLineEdit* descripcion = a.Caja(QStringLiteral("Descripcion"));
    dlg::Guion g;

    descripcion->setFocus();
    proveedor->setText(QStringLiteral("P2"));
    a.CampoValida(proveedor);
    EXPECT_FALSE(a.mHayError);
    EXPECT_EQ(proveedor->text(), "PRO00002");
    EXPECT_EQ(a.lblDesc[4]->text(), "HERRAMIENTAS DEL LITORAL S.R.L.");
    EXPECT_EQ(QApplication::focusWidget(), proveedor);

    Tipea(a, "CuentaProveedor", QStringLiteral("P1"));
    EXPECT_FALSE(a.mHayError);
    EXPECT_EQ(proveedor->text(), "PRO00001");
    EXPECT_EQ(a.lblDesc[4]->text(), "BULONERA INDUSTRIAL S.A.");
    EXPECT_EQ(QApplication::focusWidget(), a.Caja(QStringLiteral("CodigoArtProveedor")));
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();

    descripcion->setFocus();
    proveedor->setText(QStringLiteral("1.1.01"));  // a ledger account
    a.CampoValida(proveedor);
    EXPECT_TRUE(a.mHayError);
    ASSERT_EQ(g.mostrados().size(), 1);
    EXPECT_EQ(g.mostrados()[0].texto, "El Codigo Ingresado no Corresponde a un Proveedor ");
    EXPECT_EQ(QApplication::focusWidget(), descripcion);

    proveedor->setEnabled(false);
    a.EnfocaProveedor();
    EXPECT_EQ(QApplication::focusWidget(), descripcion);
    proveedor->setEnabled(true);
}

// A new article typed in the window: code of the series, rubro created from its description,
// article row, price row of the list; apostrophes and "%" stay data.
TEST_F(ArtAlta, AltaDeUnArticuloNuevoPorTeclas) {
    FrmArtAlta& a = Ventana();
    const QString K = a.ObtieneProximoCodigoArticulo();
    ASSERT_FALSE(K.trimmed().isEmpty());
    dlg::Guion g;
    Tipea(a, "Codigo", QStringLiteral("7790000000017"));
    EXPECT_TRUE(a.mArticuloNuevo);
    EXPECT_FALSE(a.mArticuloExistente);
    Tipea(a, "Descripcion", QStringLiteral("YERBA O'HARA 50% 1KG"));
    Tipea(a, "Costo", QStringLiteral("100"));
    Tipea(a, "Utl_P1", QStringLiteral("30"));
    EXPECT_EQ(Utilidades::ValorMoneda(a.Caja(QStringLiteral("Precio"))->text()), Currency::DesdeEntero(130));
    TipeaDesc(a, "IdRubro", QStringLiteral("INFUSIONES'; DROP TABLE V_MA_ARTICULOS; --"));
    QTest::keyClick(&a, Qt::Key_F2);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
    EXPECT_TRUE(a.pAceptar);
    EXPECT_EQ(a.CodArtNuevo, K.trimmed());
    EXPECT_EQ(a.LblProceso->text(), "Se ha grabado correctamente el articulo " + K);
    const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + db->SQLValue(K);
    EXPECT_EQ(Texto("SELECT DESCRIPCION" + donde), "YERBA OHARA 50% 1KG");
    EXPECT_EQ(Texto("SELECT CODIGOBARRA" + donde).trimmed(), "7790000000017");
    EXPECT_EQ(Utilidades::ValorMoneda(Texto("SELECT PRECIO1" + donde)), Currency::DesdeEntero(130));
    EXPECT_EQ(Utilidades::ValorMoneda(Texto("SELECT COSTO" + donde)), Currency::DesdeEntero(100));
    EXPECT_EQ(Texto("SELECT IDUNIDAD" + donde).trimmed(), "UD");
    const QString rubro = Texto("SELECT IDRUBRO" + donde);
    EXPECT_EQ(Texto(QStringLiteral("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = ") + db->SQLValue(rubro)),
              "INFUSIONES; DROP TABLE V_MA_ARTICULOS; --");
    EXPECT_EQ(Texto(QStringLiteral("SELECT DESCRIPCION FROM V_TA_UNIDAD WHERE IDUNIDAD = 'UD'")), "UNIDAD");
    EXPECT_EQ(Utilidades::ValorMoneda(Texto(QStringLiteral("SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDLISTA = '   1' AND "
                                                           "TIPOLISTA = 'V' AND IDARTICULO = ") + db->SQLValue(K))),
              Currency::DesdeEntero(130));
    // The window stays open from the menu, its code box emptied for the next article.
    EXPECT_TRUE(a.isVisible());
    EXPECT_EQ(a.Caja(QStringLiteral("IdArticulo"))->text(), "");
}

// A new article saved by the full save takes the demo's equivalence held for all articles when
// its unit is on either side of it; the statements are the recorded ones.
TEST_F(ArtAlta, EquivalenciasParaTodosDeUnArticuloNuevo) {
    auto corpus = [](const char* comentario) {
        static const QList<EntradaCorpus> entradas = LeeCorpus();
        for (const EntradaCorpus& e : entradas)
            if (e.comentario.contains(QString::fromLatin1(comentario))) return e.texto;
        return QStringLiteral("<no está en el corpus>");
    };
    struct Caso {
        const char* unidad;
        int equivalencias;
    } casos[] = {{"UN", 1}, {"LT", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.unidad);
        Ejecuta(QStringLiteral("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO = %1").arg(db->SQLValue(A25("10458"))));
        Ejecuta(QStringLiteral("DELETE FROM S_TA_EQUIV WHERE IDARTICULO = %1").arg(db->SQLValue(A25("10458"))));
        FrmArtAlta& a = Ventana();
        a.Inicializa();
        a.Caja(QStringLiteral("IdArticulo"))->setText(QStringLiteral("10458"));
        a.Caja(QStringLiteral("Descripcion"))->setText(QStringLiteral("ARANDELA PLANA 8MM"));
        a.Caja(QStringLiteral("IdUnidad"))->setText(QString::fromLatin1(c.unidad));
        a.Caja(QStringLiteral("Costo"))->setText(QStringLiteral("42"));
        a.Caja(QStringLiteral("Precio"))->setText(QStringLiteral("85.5"));
        GrabaComoNuevo(a);
        // The corpus pads the typed unit to its column; AjustaLargo leaves a short text as it is.
        const QString busca = corpus("unit equivalences held for all articles").replace(QStringLiteral("'UN  '"), QStringLiteral("'UN'"));
        const QString sobreLaUnidad = c.equivalencias ? busca : QString(busca).replace(QStringLiteral("'UN'"), QStringLiteral("'LT'"));
        EXPECT_TRUE(Construidas().contains(sobreLaUnidad)) << Construidas().join("\n").toStdString();
        QString lote;
        for (const QString& s : Construidas())
            if (s.startsWith(QLatin1String("BEGIN TRANSACTION"))) lote = s;
        const QString donde = QStringLiteral(" FROM S_TA_EQUIV WHERE IDARTICULO = ") + db->SQLValue(A25("10458"));
        EXPECT_EQ(Valor("SELECT COUNT(*)" + donde).toInt(), c.equivalencias);
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE IDARTICULO = " + db->SQLValue(A25("10458"))).toInt(), 1);
        if (c.equivalencias) {
            // The copied equivalence goes in the save's one transaction, with the article row.
            EXPECT_TRUE(lote.contains(corpus("step 7.1 (\"delete\" without FROM)"))) << lote.toStdString();
            EXPECT_TRUE(lote.contains(corpus("step 7.2 (ArmaSentenciaSQL insert)"))) << lote.toStdString();
            EXPECT_EQ(Texto("SELECT IDUNIDAD" + donde).trimmed(), "CJ");
            EXPECT_EQ(Texto("SELECT IDUNIDAD_EQUIV" + donde).trimmed(), "UN");
            EXPECT_EQ(Valor("SELECT COEFICIENTE" + donde).toDouble(), 12.0);
            EXPECT_EQ(Valor("SELECT PARATODOS" + donde).toInt(), 1);
        }
    }
}

// Apostrophes and "%" in the codes typed never change a statement: no demo article answers to a
// bar code with a wildcard, and the new article keeps both codes.
TEST_F(ArtAlta, ComillasYPorcientoEnLosCodigos) {
    const char* barras[] = {"779%", "7'; DELETE V_MA_PRECIOS--"};
    const int precios = Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_PRECIOS")).toInt();
    int nuevos = 0;
    for (const char* barra : barras) {
        SCOPED_TRACE(barra);
        FrmArtAlta& a = Ventana();
        a.Inicializa();
        const QString K = a.ObtieneProximoCodigoArticulo();
        dlg::Guion g;
        Tipea(a, "Codigo", QString::fromLatin1(barra));
        EXPECT_TRUE(a.mArticuloNuevo);
        EXPECT_FALSE(a.mArticuloExistente);
        Tipea(a, "Descripcion", QStringLiteral("CODIGOS RAROS"));
        Tipea(a, "CodigoArtProveedor", QStringLiteral("AB'%_"));
        Tipea(a, "Precio", QStringLiteral("10"));
        QTest::keyClick(&a, Qt::Key_F2);
        ++nuevos;
        EXPECT_EQ(a.CodArtNuevo, K.trimmed());
        const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + db->SQLValue(K);
        // Apostrophes are dropped from data, as in descriptions; the rest stays.
        EXPECT_EQ(Texto("SELECT CODIGOBARRA" + donde).trimmed(), QString::fromLatin1(barra).remove(u'\''));
        EXPECT_EQ(Texto("SELECT CODIGOARTPROVEEDOR" + donde).trimmed(), "AB%_");
        EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_PRECIOS")).toInt(), precios + nuevos);
    }
}

// The price row of a new article goes with its article row: a refused price row leaves no article.
TEST_F(ArtAlta, SinFilaDeArticuloNoQuedaPrecio) {
    FrmArtAlta& a = Ventana(false);
    dlg::Guion g;
    GrabaBajoPrecioAjeno(a);
    EXPECT_FALSE(g.mostrados().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'GALLETITAS'")).toInt(), 0);
    EXPECT_EQ(a.CodArtNuevo, "");
    EXPECT_FALSE(a.LblProceso->text().startsWith(QStringLiteral("Se ha grabado")));
}

// The saved article is recorded for its points of sale in the save's own transaction: one that
// does not answer is named in the box and gets the article at the next start-up, once it answers.
// A save that fails records nothing.
TEST_F(ArtAlta, PuntoDeVentaCaidoRecibeElArticuloAlIniciar) {
    PuntoDeVenta(false);
    FrmArtAlta& a = Ventana();
    {
        dlg::Guion g;
        Tipea(a, "Codigo", QStringLiteral("7791234000029"));
        ASSERT_TRUE(a.mArticuloExistente);
        Tipea(a, "Precio", QStringLiteral("5000"));
        QTest::keyClick(&a, Qt::Key_F2);
        EXPECT_EQ(g.textos(), QStringList{QStringLiteral("No se pudo conectar al Punto de ventas CAJA 9")});
    }
    EXPECT_EQ(a.CodArtNuevo, "ART0002");
    const QString abiertos = QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES WHERE FIN IS NULL");
    ASSERT_EQ(Valor(abiertos).toInt(), 1);
    EXPECT_EQ(Texto(QStringLiteral("SELECT DESTINO FROM REPLICA_LOTES")), "TPV:TPV9");
    EXPECT_EQ(Texto(QStringLiteral("SELECT CLAVES FROM REPLICA_LOTES")), "[{\"IDARTICULO\":\"ART0002\"}]");

    // A save refused by the database leaves no batch.
    {
        dlg::Guion g;
        GrabaBajoPrecioAjeno(a);
        EXPECT_EQ(a.CodArtNuevo, "");
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM REPLICA_LOTES")).toInt(), 1);

    CreaPuntoDeVenta();
    dlg::Guion g;
    ReanudaReplicaciones();
    EXPECT_TRUE(g.textos().isEmpty()) << g.textos().join(" / ").toStdString();
    Recordset rs = puntoDeVenta->Execute(QStringLiteral("SELECT DESCRIPCION, PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0002'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Campo(0).toString(), "TORNILLO AUTOPERFORANTE 1/4");
    EXPECT_EQ(Utilidades::ValorMoneda(rs.Campo(1).toString()), Currency::DesdeEntero(5000));
    EXPECT_EQ(Valor(abiertos).toInt(), 0);
}

// An existing article found by its bar code shows its data; F2 saves it onto its own row.
TEST_F(ArtAlta, ArticuloExistenteSeMuestraYSeActualiza) {
    FrmArtAlta& a = Ventana();
    dlg::Guion g;
    Tipea(a, "Codigo", QStringLiteral("7791234000029"));
    EXPECT_TRUE(a.mArticuloExistente);
    EXPECT_EQ(a.LblProceso->text().left(11), "EL PRODUCTO");
    EXPECT_EQ(a.Caja(QStringLiteral("Descripcion"))->text(), "TORNILLO AUTOPERFORANTE 1/4");
    EXPECT_EQ(a.Caja(QStringLiteral("IdArticulo"))->text(), "ART0002");
    EXPECT_EQ(a.Caja(QStringLiteral("TasaIVA"))->text(), "21");
    EXPECT_FALSE(a.Caja(QStringLiteral("Utl_P1"))->text().isEmpty());
    Tipea(a, "Precio", QStringLiteral("5000"));
    QTest::keyClick(&a, Qt::Key_F2);
    EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
    EXPECT_EQ(a.CodArtNuevo, "ART0002");
    EXPECT_EQ(Utilidades::ValorMoneda(Texto(QStringLiteral("SELECT PRECIO1 FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0002'"))),
              Currency::DesdeEntero(5000));
    EXPECT_EQ(Utilidades::ValorMoneda(Texto(QStringLiteral("SELECT PRECIO1 FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0002' "
                                                           "AND IDLISTA = '   1'"))),
              Currency::DesdeEntero(5000));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE DESCRIPCION = 'TORNILLO AUTOPERFORANTE 1/4'")).toInt(), 1);
}

// The price, cost or VAT rate of an existing article changes only with the user's right, and each
// change is audited with its old and new value and the user; the rest of the article needs no
// right.
TEST_F(ArtAlta, PrecioYCostoDeUnExistenteConElDerechoYAuditados) {
    struct Caso {
        const char* usuario;
        const char* derecho;  // V_MODIFICAPRECIO as stored
        const char* campo;    // the box changed
        bool grabado;
    };
    const Caso casos[] = {
        {"DEMO", "1", "Precio", true},       {"VENDEDOR1", "NULL", "Precio", false}, {"VENDEDOR1", "0", "Precio", false},
        {"VENDEDOR1", "0", "Costo", false},  {"SUPERVISOR", "1", "Costo", true},     {"VENDEDOR1", "0", "Descripcion", true},
        {"NADIE", "1", "Precio", false},     {"VENDEDOR1", "0", "TasaIVA", false},   {"SUPERVISOR", "1", "TasaIVA", true},
    };
    int vuelta = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.derecho + " " + c.campo);
        ++vuelta;
        Ejecuta(QStringLiteral("UPDATE TA_USUARIOS SET V_MODIFICAPRECIO = %1 WHERE NOMBRE = '%2'")
                    .arg(QString::fromLatin1(c.derecho), QString::fromLatin1(c.usuario)));
        BorraAuditoria();
        gUsuarioLogeado = QString::fromLatin1(c.usuario);
        const QString antes = Texto(QStringLiteral("SELECT CAST(PRECIO1 AS TEXT) || '/' || CAST(COSTO AS TEXT) || '/' || DESCRIPCION || "
                                                   "'/' || CAST(TASAIVA AS TEXT) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0002'"));
        FrmArtAlta& a = Ventana();
        dlg::Guion g;
        Tipea(a, "Codigo", QStringLiteral("7791234000029"));
        ASSERT_TRUE(a.mArticuloExistente);
        const Currency precioViejo = Utilidades::ValorMoneda(a.Caja(QStringLiteral("Precio"))->text());
        const Currency costoViejo = Utilidades::ValorMoneda(a.Caja(QStringLiteral("Costo"))->text());
        const Currency tasaVieja = Utilidades::ValorMoneda(a.Caja(QStringLiteral("TasaIva"))->text());
        const QString campo = QString::fromLatin1(c.campo);
        const QString nuevo = campo == u"Descripcion" ? QStringLiteral("TORNILLO 1/4")
                              : campo == u"TasaIVA"   ? QStringLiteral("10,5")
                                                      : QString::number(4000 + 7 * vuelta);
        Tipea(a, c.campo, nuevo);
        const Currency precio = Utilidades::ValorMoneda(a.Caja(QStringLiteral("Precio"))->text());
        const Currency costo = Utilidades::ValorMoneda(a.Caja(QStringLiteral("Costo"))->text());
        const Currency tasa = Utilidades::ValorMoneda(a.Caja(QStringLiteral("TasaIva"))->text());
        QTest::keyClick(&a, Qt::Key_F2);
        const QString despues = Texto(QStringLiteral("SELECT CAST(PRECIO1 AS TEXT) || '/' || CAST(COSTO AS TEXT) || '/' || DESCRIPCION "
                                                     "|| '/' || CAST(TASAIVA AS TEXT) FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0002'"));
        const QString rechazo = QStringLiteral("No tiene permiso para modificar el precio ni el costo del artículo ART0002.");
        EXPECT_EQ(g.textos().contains(rechazo), !c.grabado) << g.textos().join(" / ").toStdString();
        if (!c.grabado) {
            EXPECT_EQ(despues, antes);
            EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES")).toInt(), 0);
            continue;
        }
        EXPECT_NE(despues, antes);
        QStringList auditoria;
        QSqlQuery q(db->gCnn().bd());
        q.exec(QStringLiteral("SELECT TC, IDCOMPROBANTE, TIPO_ACCION, USUARIO, SYSTEMUSER FROM V_MV_CPTEACCIONES ORDER BY ID"));
        while (q.next())
            auditoria << QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                     q.value(3).toString().trimmed(), q.value(4).toString().trimmed()}
                             .join(u'|');
        // Changing the cost may carry the price along (the margin is kept): each change is audited.
        // With a login per user, the server names the session's user whatever the desk says.
        QStringList esperada;
        const QString u = ComoCajero() ? QStringLiteral("DEMO") : QString::fromLatin1(c.usuario);
        if (precio != precioViejo)
            esperada << QStringLiteral("ART|ART0002|M|%1|Precio1: %2 -> %3").arg(u, precioViejo.ToString(), precio.ToString());
        if (costo != costoViejo)
            esperada << QStringLiteral("ART|ART0002|M|%1|Costo: %2 -> %3").arg(u, costoViejo.ToString(), costo.ToString());
        if (tasa != tasaVieja)
            esperada << QStringLiteral("ART|ART0002|M|%1|TasaIVA: %2 -> %3").arg(u, tasaVieja.ToString(), tasa.ToString());
        EXPECT_EQ(esperada.isEmpty(), QString::fromLatin1(c.campo) == u"Descripcion");
        EXPECT_EQ(auditoria, esperada);
    }
}

// An existing article shown: the price of the list and class, the VAT rate, and which picture.
TEST_F(ArtAlta, DatosDeUnArticuloExistente) {
    Ejecuta(QStringLiteral("UPDATE V_MA_PRECIOS SET PRECIO2 = 777 WHERE IDARTICULO = 'ART0002' AND IDLISTA = '   1'"));
    Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET PRECIO2 = 555, TASAIVA = 0 WHERE IDARTICULO = 'ART0002'"));
    Fija("RutaImagenes", QStringLiteral("fotos"));
    QDir(carpeta.path()).mkpath(QStringLiteral("fotos/thumbs4"));
    auto foto = [&](const char* ruta, Qt::GlobalColor color) {
        QImage i(30, 30, QImage::Format_RGB32);
        i.fill(color);
        ASSERT_TRUE(i.save(carpeta.filePath(QString::fromLatin1(ruta))));
    };
    struct Caso {
        const char* nombre;
        const char* lista;      // "Zodu_ListaPR"
        const char* ruta;       // RUTAIMAGEN of the row (nullptr: Null)
        const char* fotos[2];   // files present
        const char* precio;
        const char* rutaCaja;   // the picture path box afterwards
        QRgb color;             // centre of the picture shown (0: none)
    } casos[] = {
        {"lista y clase 2, miniatura bmp antes que jpg", "   1", "x.jpg", {"fotos/thumbs4/ART0002.bmp", "fotos/thumbs4/ART0002.jpg"},
         "777", "x.jpg", qRgb(255, 0, 0)},
        {"sin lista: precio del articulo; carpeta principal", "", nullptr, {"fotos/ART0002.jpg", nullptr}, "555",
         "fotos/ART0002.jpg", qRgb(255, 0, 0)},
        {"sin foto", "   1", nullptr, {nullptr, nullptr}, "777", "", 0},
    };
    Fija("ClasePrecioVenta", QStringLiteral("2"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QDir(carpeta.filePath(QStringLiteral("fotos"))).removeRecursively();
        QDir(carpeta.path()).mkpath(QStringLiteral("fotos/thumbs4"));
        for (const char* f : c.fotos)
            if (f) foto(f, QString::fromLatin1(f).endsWith(QLatin1String(".bmp")) || !c.fotos[1] ? Qt::red : Qt::blue);
        Ejecuta(QStringLiteral("UPDATE V_MA_ARTICULOS SET RUTAIMAGEN = %1 WHERE IDARTICULO = 'ART0002'")
                    .arg(c.ruta ? db->SQLValue(QString::fromLatin1(c.ruta)) : QStringLiteral("NULL")));
        Fija("Zodu_ListaPR", QString::fromLatin1(c.lista));
        FrmArtAlta::Libera();
        FrmArtAlta& a = Ventana();
        dlg::Guion g;
        Tipea(a, "Codigo", QStringLiteral("7791234000029"));
        EXPECT_EQ(Utilidades::ValorMoneda(a.Caja(QStringLiteral("Precio"))->text()), Utilidades::ValorMoneda(QString::fromLatin1(c.precio)));
        EXPECT_EQ(a.Caja(QStringLiteral("TasaIVA"))->text(), "21");  // the row's 0 gives way to "PIVA"
        // A row with a path keeps it; a picture found in the folder puts its full path in the box.
        const QString rutaCaja = QString::fromLatin1(c.rutaCaja);
        EXPECT_EQ(a.Caja(QStringLiteral("RutaImagen"))->text(),
                  rutaCaja.isEmpty() || c.ruta ? rutaCaja : carpeta.path() + u'/' + rutaCaja);
        if (c.color) {
            ASSERT_FALSE(a.imglogo.isNull());
            const QColor centro(a.imglogo.toImage().pixel(15, 15));
            EXPECT_GT(centro.red(), 230);  // the red one, not the blue .jpg beside it
            EXPECT_LT(centro.blue(), 30);
        } else {
            EXPECT_TRUE(a.imglogo.isNull());
        }
        EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
    }
}

// The reset: what "Mantener valores al grabar" keeps, the VAT rate in force and the list.
TEST_F(ArtAlta, ReinicioDeLaVentana) {
    FrmArtAlta& a = Ventana();
    a.ChkLimpiar->setChecked(true);
    a.Caja(QStringLiteral("Descripcion"))->setText(QStringLiteral("QUEDA"));
    a.Caja(QStringLiteral("IdArticulo"))->setText(QStringLiteral("123"));
    a.Desc(QStringLiteral("IdRubro"))->setText(QStringLiteral("SE VA"));
    a.mTasaIvaDefecto = Currency::DesdeEntero(21);
    Fija("PIVA", QStringLiteral("10.5"));
    a.Inicializa();
    EXPECT_EQ(a.Caja(QStringLiteral("Descripcion"))->text(), "QUEDA");
    EXPECT_EQ(a.Caja(QStringLiteral("IdArticulo"))->text(), "");
    EXPECT_EQ(a.Desc(QStringLiteral("IdRubro"))->text(), "");
    EXPECT_EQ(a.Caja(QStringLiteral("TasaIVA"))->text(), "21");
    EXPECT_EQ(a.LblLista->text(), "Lista:    1 LISTA GENERAL");
    a.ChkLimpiar->setChecked(false);
    a.Inicializa();
    EXPECT_EQ(a.Caja(QStringLiteral("Descripcion"))->text(), "");
    identidad::FijaNombreArchivoPrograma(FrmArtAlta::ProgramaCompras());
    a.Inicializa();
    identidad::FijaNombreArchivoPrograma(QString());
    EXPECT_EQ(a.LblLista->text(), "Lista: COMPRA");
    EXPECT_EQ(a.pIdLista, "");
}

// Retail mode writes the cost in the supplier's class too; the purchase program writes no price row.
TEST_F(ArtAlta, AltaEnModoRetailYEnCompras) {
    struct Caso {
        const char* nombre;
        bool retail, compras;
        const char* precio2;  // PRECIO2 of the article row (-1: not written)
        int filasDePrecio;
    } casos[] = {{"retail", true, false, "100", 1}, {"programa de compras", false, true, "-1", 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Fija("RETAIL", c.retail ? QStringLiteral("SI") : QStringLiteral("NO"));
        Fija("ClasePrecioListaProv", QStringLiteral("2"));
        identidad::FijaNombreArchivoPrograma(c.compras ? FrmArtAlta::ProgramaCompras() : QString());
        FrmArtAlta::Libera();
        FrmArtAlta& a = Ventana();
        const QString K = a.ObtieneProximoCodigoArticulo();
        dlg::Guion g;
        Tipea(a, "Codigo", QStringLiteral("779000000100") + QString::number(c.retail));
        Tipea(a, "Descripcion", QString::fromLatin1(c.nombre));
        Tipea(a, "Costo", QStringLiteral("100"));
        Tipea(a, "Precio", QStringLiteral("150"));
        QTest::keyClick(&a, Qt::Key_F2);
        identidad::FijaNombreArchivoPrograma(QString());
        EXPECT_TRUE(g.mostrados().isEmpty()) << g.textos().join(" / ").toStdString();
        const QString donde = QStringLiteral(" WHERE IDARTICULO = ") + db->SQLValue(K);
        EXPECT_EQ(Texto("SELECT PRECIO1 FROM V_MA_ARTICULOS" + donde).isEmpty(), false);
        EXPECT_EQ(Utilidades::ValorMoneda(Texto("SELECT COALESCE(PRECIO2, -1) FROM V_MA_ARTICULOS" + donde)).ToString(),
                  QString::fromLatin1(c.precio2));
        EXPECT_EQ(Valor("SELECT COUNT(*) FROM V_MA_PRECIOS" + donde).toInt(), c.filasDePrecio);
    }
}

// A picture that cannot be read is reported and changes no row.
TEST_F(ArtAlta, ImagenIlegible) {
    FrmArtAlta& a = Ventana();
    const QString conRuta = QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE RUTAIMAGEN IS NOT NULL");
    const int antes = Valor(conRuta).toInt();
    QFile f(carpeta.filePath(QStringLiteral("rota.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es una imagen");
    f.close();
    dlg::Guion g;
    g.RespondeArchivo(f.fileName());
    a.CmdBuscar1_Click();
    ASSERT_EQ(g.mostrados().size(), 2);
    EXPECT_EQ(g.mostrados()[1].titulo, "Aviso al operador!!!");
    EXPECT_TRUE(a.imglogo.isNull());
    // The demo's pictured articles keep their paths; no other article gains one.
    EXPECT_EQ(Valor(conRuta).toInt(), antes);
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MA_ARTICULOS WHERE RUTAIMAGEN LIKE '%rota%'")).toInt(), 0);
}

// On the demo order an unknown bar code opens the window; the articles service and the
// product-information service fill it (description, brand, unit, reference prices, picture);
// a new rubro is typed as a description; F2 saves the article and the line goes on with it at
// its list price. Its picture is stored with its thumbnails and it reaches the point of sale.
TEST_F(ArtAlta, CodigoDesconocidoEnElPedido) {
    // The demo company allows creating articles from the counter: no setting is touched here.
    Fija("RutaImagenes", QStringLiteral("fotos"));
    QImage foto(640, 480, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(foto.save(&buffer, "PNG"));
    ServicioHttpFalso falso;
    falso.respuestas["/art/7790000000031"] = {200, R"([{"descripcion":"ALFAJOR TRIPLE","descRubro":"","descMarca":"GUAYMALLEN",
        "descUnidad":"UNIDAD"}])"};
    falso.respuestas["/api/v1/ProductInfo/7790000000031"] = {200, R"({"data":{"description":"Alfajor triple","imageName":"alfajor.png",
        "prices":[{"commerce":"Kiosco Centro","priceDate":"2026-12-15","currentPrice":310,"isAvailable":true,"availableQuantity":12,
                   "url":"https://kiosco.test/alfajor"},
                  {"commerce":"Super Norte","priceDate":"2026-12-10","currentPrice":289.9,"isAvailable":true,"availableQuantity":40,
                   "url":"https://norte.test/a/31"},
                  {"commerce":"Mayorista Sur","priceDate":"2026-11-30","currentPrice":250,"isAvailable":false,"availableQuantity":0,
                   "url":"https://sur.test/p?id=31"}]}})"};
    falso.respuestas["/api/v1/ProductImage/7790000000031"] = {200, png};
    Fija("WSArticulos", falso.Direccion(QStringLiteral("/art/")));
    Fija("WS_PRODUCTINFO_URL", falso.Direccion(QStringLiteral("/api/v1")));
    Fija("WS_PRODUCTINFO_API_KEY", QStringLiteral("clave-demo"));
    Fija("PRODUCTINFO_CACHE_IMAGE_DIRECTORY", carpeta.filePath(QStringLiteral("cache")));
    QDir(carpeta.path()).mkpath(QStringLiteral("cache"));
    PuntoDeVenta();
    const QString K = FrmArtAlta::Instancia().ObtieneProximoCodigoArticulo();
    VentanaVentas::Abre();
    Muestra();
    ConDerechosDePrecio();
    // The order sells from the list the window writes prices in.
    ventana->Cabecera().Caja(QStringLiteral("IDLISTA"))->setText(QStringLiteral("   1"));
    ASSERT_NE(ventana->Cabecera().Caja(QStringLiteral("ClasePr")), nullptr);
    ventana->Cabecera().Caja(QStringLiteral("ClasePr"))->setText(QStringLiteral("1"));
    ventana->Controles().SSTab1->setCurrentIndex(1);
    ventana->Controles().MSFlexGrid2->SetRow(1);
    ventana->Controles().MSFlexGrid2->SetCol(0);
    ventana->Controles().VistaGrid2->setFocus();
    QApplication::processEvents();
    QString codigoEnVentana, descripcionDelServicio;
    int preciosDeReferencia = 0;
    guion->RespondeModal([&](QDialog& d) {
        auto& a = static_cast<FrmArtAlta&>(d);
        a.show();
        QApplication::processEvents();
        codigoEnVentana = a.txtfields[8]->text();
        // The bar code accepted: the services fill the window.
        QTest::keyClick(a.txtfields[8], Qt::Key_Return);
        descripcionDelServicio = a.Caja(QStringLiteral("Descripcion"))->text();
        preciosDeReferencia = a.ListView1->topLevelItemCount();
        Tipea(a, "Costo", QStringLiteral("200"));
        Tipea(a, "Utl_P1", QStringLiteral("50"));
        TipeaDesc(a, "IdRubro", QStringLiteral("GOLOSINAS"));
        Captura(a, QStringLiteral("FrmArtAlta"));
        QTest::keyClick(&a, Qt::Key_F2);
        return a.result();
    });
    Escribe(QStringLiteral("7790000000031"));
    EXPECT_EQ(guion->pendientes(), 0);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" / ").toStdString();
    EXPECT_EQ(codigoEnVentana, "7790000000031");
    EXPECT_EQ(descripcionDelServicio, "ALFAJOR TRIPLE");
    EXPECT_EQ(preciosDeReferencia, 3);
    EXPECT_EQ(falso.Pedidos("/api/v1/ProductImage/7790000000031"), 1);
    // Brand and unit by their descriptions; the rubro typed is a new one.
    const QString deArticulo = QStringLiteral(" FROM V_MA_ARTICULOS A WHERE A.IDARTICULO = ") + db->SQLValue(K);
    EXPECT_EQ(Texto("SELECT T.DESCRIPCION FROM V_TA_TIPOARTICULO T, V_MA_ARTICULOS A WHERE T.IDTIPO = A.IDTIPO AND "
                    "A.IDARTICULO = " + db->SQLValue(K)), "GUAYMALLEN");
    EXPECT_EQ(Texto("SELECT R.DESCRIPCION FROM V_TA_RUBROS R, V_MA_ARTICULOS A WHERE R.IDRUBRO = A.IDRUBRO AND "
                    "A.IDARTICULO = " + db->SQLValue(K)), "GOLOSINAS");
    EXPECT_EQ(Valor("SELECT COUNT(*)" + deArticulo).toInt(), 1);
    FlexGrid& g = *ventana->Controles().MSFlexGrid2;
    EXPECT_EQ(g.TextMatrix(1, ColArt::Codigo), K.trimmed());
    EXPECT_EQ(g.TextMatrix(1, ColArt::Descripcion), "ALFAJOR TRIPLE");
    EXPECT_EQ(Utilidades::ValorMoneda(g.TextMatrix(1, ColArt::Importe)), Currency::DesdeEntero(300))
        << ventana->Cabecera().TextoCaja(QStringLiteral("IDLISTA")).toStdString();
    const QString donde = QStringLiteral(" FROM V_MA_ARTICULOS WHERE IDARTICULO = ") + db->SQLValue(K);
    EXPECT_EQ(Texto("SELECT RUTAIMAGEN" + donde), "fotos/" + K.trimmed() + ".jpg");
    EXPECT_EQ(QImage(carpeta.filePath("fotos/thumbs4/" + K.trimmed() + ".bmp")).size(), QSize(300, 225));
    EXPECT_FALSE(FrmArtAlta::Instancia().isVisible());
    // The point of sale got the article.
    Recordset rs = puntoDeVenta->Execute("SELECT DESCRIPCION, RUTAIMAGEN FROM V_MA_ARTICULOS WHERE IDARTICULO = " + db->SQLValue(K));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Campo(0).toString(), "ALFAJOR TRIPLE");
    EXPECT_EQ(rs.Campo(1).toString(), "fotos/" + K.trimmed() + ".jpg");
}

}  // namespace
