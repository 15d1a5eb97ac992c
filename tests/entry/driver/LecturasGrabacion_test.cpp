// The save's checks on the order desk read the rows of the document's lines once per table, as
// the database holds them when F2 is pressed: the reads do not grow with the lines, and what
// another desk changed after the lines were typed is seen exactly as single reads see it. The
// whole save commits a fixed number of times however long the document.
#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <iostream>


#include "access/AmbitoLecturas.h"
#include "access/LecturaEnConjunto.h"
#include "access/Conexion.h"
#include "entry/driver/Escritorio.h"
#include "entry/save/Documento.h"
#include "entry/startup/VentanaDeFrm.h"
#include "lines/Columnas.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "routines/ModFormatos.h"
#include "pricing/clsTotales.h"
#include "sesion/Auditoria.h"

namespace {

class LecturasGrabacion_ : public Escritorio {
protected:
    void SetUp() override {
        Escritorio::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ListaAlPrecio(prueba_grabacion::ArticulosDemo(), prueba_grabacion::kPrecioDemo);
    }
    void TearDown() override {
        Conexion::FijaGancho({});
        otra.reset();
        Escritorio::TearDown();
    }
    // The order desk, the demo customer and the five demo articles typed; `lineas` lines in all,
    // the others copies of the typed ones.
    FrmMvVentas& Pedido(int lineas) {
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        for (int i = 1; i <= 5; ++i)
            Linea(QStringLiteral("ART%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("1"), QStringLiteral("1"));
        EXPECT_TRUE(guion->mostrados().isEmpty()) << Mostrados().toStdString();
        Lineas(lineas);
        return f;
    }
    void Lineas(int lineas) {
        FlexGrid* g = ventana->Controles().MSFlexGrid2;
        const int entrada = g->Rows() - 1;  // the empty entry row after the typed lines
        g->SetRows(lineas + 2);
        for (int f = 6; f <= lineas; ++f)
            for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(f, c, g->TextMatrix((f - 1) % 5 + 1, c));
        for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(lineas + 1, c, QString());
        Q_UNUSED(entrada);
    }
    // What the checks of one F2 sent: all their reads of tables, the article searches', the reads
    // of many keys at once; and the article lines the walk entered.
    struct Lecturas {
        int selects = 0;
        int articulos = 0;
        int enConjunto = 0;
        int filasRecorridas = 0;
        int movimientos = 0;     // the article editor's moves (cells left and entered)
        int totalizaciones = 0;  // whole-document totallings
        int relojes = 0;         // the server's clock asked (SQLite's is the machine's own)
    };
    // F2 with the totals window closed: the checks run and nothing is saved.
    Lecturas F2SinGrabar() {
        Lecturas l;
        FrmMvVentas* f = ventana.get();
        const auto enChequeos = [f] {
            return !f->grabar.mPasosCorridos.isEmpty() && f->grabar.mPasosCorridos.last() == u"ValidacionesDocumento";
        };
        FlexGrid* g = f->Controles().MSFlexGrid2;
        // A line the walk checks gets its quantity back as the quantity check writes it: "1,00"
        // is read as 1 and written "1".
        QSet<int> filas;
        for (int r = 1; r < g->Rows(); ++r)
            if (!g->TextMatrix(r, ColArt::Codigo).trimmed().isEmpty() &&
                Utilidades::ValorMoneda(g->TextMatrix(r, ColArt::Cantidad)) == Currency::DesdeEntero(1)) {
                g->SetTextMatrix(r, ColArt::Cantidad, QStringLiteral("1,00"));
                filas.insert(r);
            }
        const auto mueve = [&l, enChequeos] {
            if (enChequeos()) ++l.movimientos;
        };
        const QMetaObject::Connection entrada = QObject::connect(g, &FlexGrid::EnterCell, mueve);
        const QMetaObject::Connection salida = QObject::connect(g, &FlexGrid::LeaveCell, mueve);
        Conexion::FijaGancho([&l, enChequeos](const Conexion::Sentencia& s) {
            if (!enChequeos()) return;
            const QString sql = s.construida.trimmed();
            if (sql.contains(QLatin1String("getDate()"), Qt::CaseInsensitive)) ++l.relojes;
            // Reads of tables; the server's clock an audit rewrite asks for is no row of the lines.
            if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || !sql.contains(QLatin1String(" FROM "), Qt::CaseInsensitive))
                return;
            ++l.selects;
            if (sql.contains(QLatin1String("FROM V_MA_ARTICULOS WHERE IDARTICULO"), Qt::CaseInsensitive)) ++l.articulos;
            if (sql.contains(QLatin1String(" IN ("), Qt::CaseInsensitive)) ++l.enConjunto;
        });
        ventana->grabar.mPasosCorridos.clear();
        guion->RespondeModal(CierraModal());
        const int totalizaciones = f->Totales().Totalizaciones();
        F2();
        l.totalizaciones = f->Totales().Totalizaciones() - totalizaciones;
        Conexion::FijaGancho({});
        QObject::disconnect(entrada);
        QObject::disconnect(salida);
        for (int r : filas)
            if (g->TextMatrix(r, ColArt::Cantidad) == u"1") ++l.filasRecorridas;
        return l;
    }
    // A second desk's connection to the same database.
    Conexion& Otra() {
        if (!otra) {
            ParametrosConexion p;
            if (EnPostgres()) {
                p = ServidorPostgres();
                p.base = basePostgres;
            } else {
                p.motor = Motor::Sqlite;
                p.base = archivo;
            }
            otra = std::make_unique<Conexion>();
            otra->Open(p);
        }
        return *otra;
    }
    void NuevoGuion() {
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
    }
    // `cuantos` new articles "NUE<n>", each a copy of ART0002 (its row and its prices), bar codes
    // left out. The administrator's work, as the items' master is.
    void ArticulosNuevos(int cuantos) {
        QSqlDatabase bd = ConexionFixture().bd();
        ASSERT_TRUE(bd.transaction());
        QSqlQuery q(bd);
        const auto corre = [&q](const QString& sql) { ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString(); };
        corre(QStringLiteral("CREATE TEMP TABLE zq_articulo AS SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = 'ART0002'"));
        corre(QStringLiteral("UPDATE zq_articulo SET CODIGOBARRA = NULL, CODIGOBARRADUN = NULL, CODIGOBARRA1 = NULL, CODIGOBARRA2 = NULL"));
        corre(QStringLiteral("CREATE TEMP TABLE zq_precio AS SELECT * FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0002'"));
        for (int n = 1; n <= cuantos; ++n) {
            const QString codigo = Nuevo(n);
            for (const char* t : {"articulo", "precio"}) {
                corre(QStringLiteral("UPDATE zq_%1 SET IDARTICULO = '%2'").arg(QLatin1String(t), codigo));
                corre(QStringLiteral("INSERT INTO %1 SELECT * FROM zq_%2")
                          .arg(QLatin1String(qstrcmp(t, "articulo") == 0 ? "V_MA_ARTICULOS" : "V_MA_PRECIOS"), QLatin1String(t)));
            }
        }
        corre(QStringLiteral("DROP TABLE zq_articulo"));
        corre(QStringLiteral("DROP TABLE zq_precio"));
        ASSERT_TRUE(bd.commit());
    }
    static QString Nuevo(int n) { return QStringLiteral("NUE%1").arg(n, 4, 10, QLatin1Char('0')); }
    std::unique_ptr<Conexion> otra;
};

TEST_F(LecturasGrabacion_, LasLecturasDeArticulosDeLosChequeosNoCrecenConLasLineas) {
    Pedido(20);
    const auto veinte = F2SinGrabar();
    Lineas(200);
    NuevoGuion();
    const auto doscientas = F2SinGrabar();
    // Five codes: the two set reads of the articles (the search's row, the unit) either way.
    EXPECT_EQ(veinte.articulos, 2);
    EXPECT_EQ(doscientas.articulos, 2);
    // Every line was walked, and none of its reads went to the database one by one.
    EXPECT_EQ(veinte.filasRecorridas, 20);
    EXPECT_EQ(doscientas.filasRecorridas, 200);
    // The rules read the lines without the editor going over them: it leaves its cell once and
    // enters, when the checks end, the one they left current.
    EXPECT_LE(doscientas.movimientos, 2);
    EXPECT_EQ(doscientas.movimientos, veinte.movimientos);
    EXPECT_EQ(ventana->Controles().MSFlexGrid2->Row(), ventana->Controles().MSFlexGrid2->Rows() - 1);
    EXPECT_EQ(doscientas.selects, veinte.selects);
    // The walks over the lines total the document when they end, not at each line.
    EXPECT_EQ(doscientas.totalizaciones, veinte.totalizaciones);
    EXPECT_LT(veinte.totalizaciones, 10);
    // The line entry's audit row, rewritten at each line the walk checks, is written once, after
    // the walk: with the document's total as it then stands, the server's clock asked once.
    // (The totals window works it out again afterwards, to more decimals.)
    EXPECT_EQ(QString::number(Utilidades::ValorDoble(EntradaEdicionAbierta().Detalle), 'f', 2),
              QString::number(ventana->Totales().mTotal.ToDouble(), 'f', 2));
    EXPECT_EQ(doscientas.relojes, veinte.relojes);
    EXPECT_LE(doscientas.relojes, 2);
    std::cout << "SELECT de los chequeos: " << veinte.selects << " con 20 lineas, " << doscientas.selects << " con 200\n";
}

// Lines of as many articles as lines: the checks' reads stay the same from 20 codes to 290 (one
// set read per table), and past the few hundred codes one statement carries each table gets one
// more read per table, not one per code.
TEST_F(LecturasGrabacion_, LasLecturasDeLosChequeosCrecenConLosTramosDeCodigosNoConLasLineas) {
    ASSERT_GT(kClavesPorLectura, 290);
    ASSERT_LT(kClavesPorLectura, 310);
    ArticulosNuevos(305);
    // Three hundred lines of these exceed the demo customer's credit: that warning is not the point.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 0 WHERE CODIGO = 'CLI00001'"));
    QMap<int, Lecturas> lecturas;
    for (int codigos : {20, 290, 310}) {
        SCOPED_TRACE(codigos);
        Pedido(5);
        // The other lines copy the typed ART0002 line, each with an article of its own.
        FlexGrid* g = ventana->Controles().MSFlexGrid2;
        g->SetRows(codigos + 2);
        for (int f = 6; f <= codigos; ++f) {
            for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(f, c, g->TextMatrix(2, c));
            g->SetTextMatrix(f, ColArt::Codigo, Nuevo(f - 5));
        }
        for (int c = 0; c < g->Cols(); ++c) g->SetTextMatrix(codigos + 1, c, QString());
        lecturas[codigos] = F2SinGrabar();
        EXPECT_TRUE(guion->textos().isEmpty()) << Mostrados().toStdString();
        ventana.reset();
        NuevoGuion();
    }
    const Lecturas& pocos = lecturas[20];
    const Lecturas& tramo = lecturas[290];
    const Lecturas& dos = lecturas[310];
    // Every line was walked.
    EXPECT_EQ(pocos.filasRecorridas, 20);
    EXPECT_EQ(tramo.filasRecorridas, 290);
    EXPECT_EQ(dos.filasRecorridas, 310);
    EXPECT_GT(pocos.enConjunto, 0);
    EXPECT_EQ(tramo.enConjunto, pocos.enConjunto);
    EXPECT_EQ(tramo.selects, pocos.selects);
    EXPECT_EQ(dos.enConjunto, 2 * tramo.enConjunto);
    EXPECT_EQ(dos.selects, tramo.selects + tramo.enConjunto);
    std::cout << "SELECT de los chequeos con 20, 290 y 310 codigos: " << pocos.selects << ", " << tramo.selects << ", "
              << dos.selects << " (en conjunto " << pocos.enConjunto << ", " << tramo.enConjunto << ", " << dos.enConjunto
              << ")\n";
}

// An article suspended, or its price taken off the document's list, by a second desk after the
// lines were typed: the checks read the rows as they are when F2 is pressed.
TEST_F(LecturasGrabacion_, CambiosDeOtroEscritorioSeVenAlGrabar) {
    struct Caso {
        const char* cambio;
        const char* aviso;
        const char* deshace;
    };
    const Caso casos[] = {
        {"UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 1 WHERE IDARTICULO = 'ART0002'",
         "El Código ART0002 Informado se encuentra suspendido, para utilizarlo debe habilitarlo desde Maestro de Articulos",
         "UPDATE V_MA_ARTICULOS SET SUSPENDIDO = 0 WHERE IDARTICULO = 'ART0002'"},
        {"DELETE FROM V_MA_PRECIOS WHERE IDARTICULO = 'ART0003'", "El Artículo (ART0003) informado no existe en la lista de "
                                                                  "precios (%1) especificada",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cambio);
        FrmMvVentas& f = Pedido(10);
        const QString lista = f.Cabecera().CampoSeguro(QStringLiteral("IDLISTA")).trimmed();
        ASSERT_FALSE(lista.isEmpty());
        Otra().Execute(QString::fromUtf8(c.cambio));
        F2SinGrabar();
        EXPECT_EQ(Mostrados(), QString::fromUtf8(c.aviso).arg(lista));
        if (*c.deshace) Otra().Execute(QString::fromUtf8(c.deshace));
        ventana.reset();
        NuevoGuion();
    }
}
// The VAT condition checked again at the save walks the articles, the tasks and the other
// concepts, and each walk ends by totalling the document: it is worked out once, when the last
// one ends, and that total is the one shown.
TEST_F(LecturasGrabacion_, LaCondicionDeIvaRevisadaTotalizaUnaVez) {
    FrmMvVentas& f = Pedido(30);
    clsTotales& t = f.Totales();
    const QString antesTexto = f.Controles().LblTotal->text();
    VentanaDeFrm v(f);
    CampoEntrada* caja = v.Caja(QStringLiteral("CONDICIONIVA"));
    ASSERT_NE(caja, nullptr);
    const int antes = t.Totalizaciones();
    v.Estado().Revalidando = true;
    EXPECT_TRUE(v.Valida(*caja));
    v.Estado().Revalidando = false;
    EXPECT_EQ(t.Totalizaciones() - antes, 1);
    EXPECT_TRUE(guion->textos().isEmpty()) << Mostrados().toStdString();
    // The thirty lines' total, not the five typed ones' shown before.
    const QString mostrado = f.Controles().LblTotal->text();
    EXPECT_NE(mostrado, antesTexto);
    EXPECT_EQ(mostrado, FmtMoneda(vb::CStr(t.mTotal), 2, true));
    EXPECT_EQ(v.Estado().Articulo.LblTotal, vb::CStr(t.mTotal));
}

// The walks over the lines run the field cases on each line's values: the articles' editor is
// not written line by line while the checks run, and every line is still checked.
TEST_F(LecturasGrabacion_, LosChequeosNoEscribenElEditorEnCadaLinea) {
    FrmMvVentas& f = Pedido(50);
    FrmMvVentas* v = &f;
    int escrituras = 0;
    const QMetaObject::Connection c = QObject::connect(f.Controles().txtEdit2, &QLineEdit::textChanged, [&escrituras, v] {
        if (!v->grabar.mPasosCorridos.isEmpty() && v->grabar.mPasosCorridos.last() == u"ValidacionesDocumento") ++escrituras;
    });
    const auto l = F2SinGrabar();
    QObject::disconnect(c);
    EXPECT_EQ(l.filasRecorridas, 50);
    EXPECT_LE(escrituras, 2);
    EXPECT_TRUE(f.Controles().txtEdit2->text().isEmpty());
    EXPECT_TRUE(guion->textos().isEmpty()) << Mostrados().toStdString();
}

// What one whole F2 sent, counted by the statement hook.
struct TrazaGrabacion {
    int lecturasChequeos = 0;  // reads of tables while the document checks ran
    int lecturas = 0;          // reads of tables of the whole command
    int confirmaciones = 0;    // COMMITs, and writes run outside any transaction
    int escrituras = 0;
    bool enTransaccion = false;
};

// An order of 100 and one of 200 lines of the five demo articles, each saved by F2 through the
// window with the totals window accepted: the reads (the checks' and all) and the commits are the
// same.
TEST_F(LecturasGrabacion_, GrabarPedidoLargoNoCreceEnLecturasNiConfirmaciones) {
    QMap<int, TrazaGrabacion> trazas;
    for (int lineas : {100, 200}) {
        SCOPED_TRACE(lineas);
        FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
        Cliente(QStringLiteral("CLI00001"));
        prueba_grabacion::LineasDemo(f.Controles().MSFlexGrid2, lineas);
        for (int i = 1; i <= lineas; ++i)
            for (int c : {ColArt::UnidadBase, ColArt::UnidadCargada}) f.Controles().MSFlexGrid2->SetTextMatrix(i, c, QStringLiteral("UN"));
        TrazaGrabacion& t = trazas[lineas];
        FrmMvVentas* v = &f;
        Conexion::FijaGancho([&t, v](const Conexion::Sentencia& s) {
            const QString e = s.ejecutada.trimmed().toUpper();
            if (e.startsWith(QLatin1String("BEGIN"))) {
                t.enTransaccion = true;
                return;
            }
            if (e == u"COMMIT" || e == u"ROLLBACK") {
                if (e == u"COMMIT") ++t.confirmaciones;
                t.enTransaccion = false;
                return;
            }
            if (EsEscritura(s.ejecutada)) {
                ++t.escrituras;
                if (!t.enTransaccion) ++t.confirmaciones;
                return;
            }
            const QString sql = s.construida.trimmed();
            if (!sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) || !sql.contains(QLatin1String(" FROM "), Qt::CaseInsensitive))
                return;
            ++t.lecturas;
            if (!v->grabar.mPasosCorridos.isEmpty() && v->grabar.mPasosCorridos.last() == u"ValidacionesDocumento") ++t.lecturasChequeos;
        });
        ventana->grabar.mPasosCorridos.clear();
        guion->RespondeModal(AceptaTotales());
        F2();
        Conexion::FijaGancho({});
        ASSERT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND CUENTA = 'CLI00001'")).toInt(), 1)
            << Mostrados().toStdString();
        EXPECT_TRUE(guion->textos().isEmpty()) << Mostrados().toStdString();
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTE WHERE TC = 'NP' AND CUENTA = 'CLI00001'"));
        ventana.reset();
        NuevoGuion();
    }
    const TrazaGrabacion& cien = trazas[100];
    const TrazaGrabacion& doscientas = trazas[200];
    EXPECT_GT(cien.lecturasChequeos, 0);
    EXPECT_EQ(doscientas.lecturasChequeos, cien.lecturasChequeos);
    EXPECT_EQ(doscientas.lecturas, cien.lecturas);
    EXPECT_EQ(doscientas.confirmaciones, cien.confirmaciones);
    EXPECT_GT(doscientas.escrituras, cien.escrituras);  // the lines were written
    std::cout << "F2 de 100 y 200 lineas: lecturas de los chequeos " << cien.lecturasChequeos << " / "
              << doscientas.lecturasChequeos << ", lecturas " << cien.lecturas << " / " << doscientas.lecturas
              << ", confirmaciones " << cien.confirmaciones << " / " << doscientas.confirmaciones << ", escrituras "
              << cien.escrituras << " / " << doscientas.escrituras << "\n";
}

// The table a write names ("INSERT INTO t", "UPDATE t", "DELETE [FROM] t"), in capitals.
QString TablaEscrita(const QString& sql) {
    QStringList p = sql.toUpper().split(QRegularExpression(QStringLiteral("[^A-Z0-9_]+")), Qt::SkipEmptyParts);
    p.removeAll(QStringLiteral("INTO"));
    p.removeAll(QStringLiteral("FROM"));
    return p.size() > 1 ? p[1] : QString();
}

// One F2 of a 200-line order, saved: every row it writes goes in one of two transactions, the
// audit rows the checks rewrite, and the document's (with the close of its audit entry and the
// settings the totals window writes); nothing commits on its own.
TEST_F(LecturasGrabacion_, UnF2ConfirmaSoloLaAuditoriaYLaGrabacion) {
    FrmMvVentas& f = Abre(QStringLiteral("SoloNotasPedido"));
    Cliente(QStringLiteral("CLI00001"));
    prueba_grabacion::LineasDemo(f.Controles().MSFlexGrid2, 200);
    for (int i = 1; i <= 200; ++i)
        for (int c : {ColArt::UnidadBase, ColArt::UnidadCargada}) f.Controles().MSFlexGrid2->SetTextMatrix(i, c, QStringLiteral("UN"));
    struct Transaccion {
        QSet<QString> tablas;
        bool confirmada = false;
    };
    QList<Transaccion> transacciones;
    QStringList sueltas;  // writes outside any transaction
    bool abierta = false;
    Conexion::FijaGancho([&](const Conexion::Sentencia& s) {
        const QString e = s.ejecutada.trimmed().toUpper();
        if (e.startsWith(QLatin1String("BEGIN"))) {
            transacciones << Transaccion{};
            abierta = true;
        } else if (e == u"COMMIT" || e == u"ROLLBACK") {
            if (abierta) transacciones.last().confirmada = e == u"COMMIT";
            else sueltas << e;
            abierta = false;
        } else if (EsEscritura(s.ejecutada)) {
            if (abierta) transacciones.last().tablas.insert(TablaEscrita(s.ejecutada));
            else sueltas << s.ejecutada;
        }
    });
    guion->RespondeModal(AceptaTotales());
    F2();
    Conexion::FijaGancho({});
    ASSERT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'NP' AND CUENTA = 'CLI00001'")).toInt(), 1)
        << Mostrados().toStdString();
    EXPECT_TRUE(sueltas.isEmpty()) << sueltas.join(QStringLiteral("\n")).toStdString();
    ASSERT_EQ(transacciones.size(), 2);
    const Transaccion& auditoria = transacciones[0];
    const Transaccion& grabacion = transacciones[1];
    EXPECT_TRUE(auditoria.confirmada);
    EXPECT_TRUE(grabacion.confirmada);
    EXPECT_EQ(auditoria.tablas, QSet<QString>{QStringLiteral("V_MV_CPTEACCIONES")});
    EXPECT_TRUE(grabacion.tablas.contains(QStringLiteral("V_MV_CPTE")));
    EXPECT_TRUE(grabacion.tablas.contains(QStringLiteral("V_MV_CPTEACCIONES")));  // the entry closed
    EXPECT_TRUE(grabacion.tablas.contains(QStringLiteral("TA_CONFIGURACION")));   // the print switch
    // The entry's audit row went with the document, and the entry is closed.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = 'IN'")).toInt(), 0);
    EXPECT_TRUE(EntradaEdicionAbierta().FechaHora.isEmpty());
}
}  // namespace
