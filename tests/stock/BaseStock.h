#pragma once
// Fixture of the stock tests: document types, articles, equivalences, movements and settings
// written straight into the test database, and article grids built line by line.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "access/Configuracion.h"
#include "access/DB_Dll.h"
#include "access/ScriptsTransaccion.h"
#include "access/Sesion.h"
#include "common/BaseDePrueba.h"
#include "ledger/posting/ContextoNumeracion.h"
#include "lines/ClsCmnCptes.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "platform/utilidades/Utilidades.h"
#include "platform/vb/VB.h"
#include "stock/ClsCmnStock.h"

class BaseStock : public BaseDePrueba {
protected:
    void SetUp() override {
        BaseDePrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gUnegocio = QStringLiteral("   1");
        gUsuarioLogeado = QStringLiteral("VENDEDOR");
        gPeriodo = 2026;
        for (const char* tc : {"RM", "FC", "NC", "TR", "OP", "IR", "RMC", "FCC", "AJP", "PE", "CMV", "TK", "SI"})
            Tipo(QLatin1String(tc), QStringLiteral("VENTAS"));
        Ejecuta("UPDATE V_TA_CPTE SET SISTEMA = 'COMPRAS' WHERE CODIGO IN ('RMC', 'FCC')");
        // A company's default price class, as every company sets one: a document of a customer
        // without a class of its own is priced from class 1, where the articles made here have no
        // price, not at their cost (class 0). The fixture's document lines carry no price.
        Configura(QStringLiteral("ClaseDePrecioDefault"), QStringLiteral("1"));
    }
    void Tipo(const QString& codigo, const QString& sistema, const QString& es = QStringLiteral("NULL"),
              const QString& signo = QStringLiteral("NULL"), const QString& debeHaber = QStringLiteral("NULL")) {
        Ejecuta(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, ES, SIGNO, DEBEHABER) VALUES (%1, 1, %2, %3, %4, %5)")
                    .arg(db->SQLValue(codigo), db->SQLValue(sistema), es, signo, debeHaber));
    }
    void Configura(const QString& clave, const QString& valor) {
        Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = %1").arg(db->SQLValue(clave)));
        Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', %1, %2, '')")
                    .arg(db->SQLValue(clave), db->SQLValue(valor)));
        CfgCacheElimina(QStringLiteral(" "), QStringLiteral("DATOS"));
    }
    void Articulo(const QString& codigo, const QString& unidad, double costo = 10, const QString& cuentaC = QString(),
                  int usaLote = 0, int usaSerie = 0, const QString& procedencia = QString()) {
        Ejecuta(QStringLiteral("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, COSTO, CUENTACONTABLEC, USALOTE, USASERIE, "
                               "PROCEDENCIA, CUENTAPROVEEDOR) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, NULL)")
                    .arg(db->SQLValue(codigo), db->SQLValue(QStringLiteral("DESC ") + codigo.trimmed()),
                         unidad.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(unidad), QString::number(costo),
                         cuentaC.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(cuentaC))
                    .arg(usaLote)
                    .arg(usaSerie)
                    .arg(procedencia.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(procedencia)));
    }
    void Equivalencia(const QString& articulo, const QString& de, const QString& a, double coef) {
        Ejecuta(QStringLiteral("INSERT INTO S_TA_EQUIV (IDARTICULO, IDUNIDAD, IDUNIDAD_EQUIV, COEFICIENTE) VALUES (%1, %2, %3, %4)")
                    .arg(db->SQLValue(articulo), db->SQLValue(de), db->SQLValue(a), QString::number(coef)));
    }
    // One stored movement row (base unit = unit).
    void Movimiento(const QString& articulo, const QString& deposito, double cantidad, const QString& unidad = QStringLiteral("UN"),
                    const QString& lote = QString(), const QString& serie = QString(), const QString& posicion = QString(),
                    int anulado = 0) {
        static int secuencia = 0;
        ++secuencia;
        const auto t = [&](const QString& v) { return v.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(v); };
        Ejecuta(QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDDEPOSITO, IDARTICULO, IDUNIDAD, "
                               "CANTIDAD, CANTIDADUD, IDUNIDADBASE, NROLOTE, NROSERIE, IDPOSICION, ANULADO) VALUES ('SI', '000100000001X', "
                               "0, %1, %2, %3, %4, %5, %5, %4, %6, %7, %8, %9)")
                    .arg(secuencia)
                    .arg(db->SQLValue(deposito), db->SQLValue(articulo), t(unidad), QString::number(cantidad), t(lote), t(serie),
                         t(posicion))
                    .arg(anulado));
    }
    // An article grid with one line per map of column -> text.
    std::unique_ptr<FlexGrid> Grilla(const QList<QMap<int, QString>>& lineas) {
        auto g = std::make_unique<FlexGrid>(static_cast<int>(lineas.size()) + 1, ColArt::Cantidad_Columnas);
        g->SetName(QStringLiteral("MSFlexGrid2"));
        for (int i = 0; i < lineas.size(); ++i)
            for (auto it = lineas[i].cbegin(); it != lineas[i].cend(); ++it) g->SetTextMatrix(i + 1, it.key(), it.value());
        return g;
    }
    int Cuenta(const QString& sql) { return Valor(sql).toInt(); }

    // On a clerk's login the server takes a document's stock rows and stock entry only with the
    // document, written in the same transaction: the movement goes with the header its save
    // writes. A header stored by an earlier save of the test goes first (the fixture).
    // Its depot is the header's box the movement took (none when the lines give theirs), as the
    // save writes it.
    QStringList Cabecera(const ParametrosStock& p) {
        const QStringList cabecera{CabeceraNueva(p.TC, p.SucNroLetra, QStringLiteral("CLI001"))};
        const QString deposito = QString(p.IdDeposito).remove(QLatin1Char('\'')).trimmed();
        if (deposito.isEmpty() || deposito.compare(QStringLiteral("ELDELGRID"), Qt::CaseInsensitive) == 0) return cabecera;
        return cabecera + QStringList{QStringLiteral("UPDATE V_MV_CPTE SET IDDEPOSITO = %1 WHERE TC = %2 AND IDCOMPROBANTE = %3")
                                          .arg(db->SQLValue(Utilidades::AjustaLargo(deposito, 4)), db->SQLValue(Utilidades::AjustaLargo(p.TC, 4)),
                                               db->SQLValue(p.SucNroLetra))};
    }
    // The movement's statements in one transaction, as the save runs them, with its document on a
    // clerk's login. True when it committed.
    // The entry numbers the movement took from its numbering context go first, claimed.
    // On a clerk's login the document's lines go with it, as its grid holds them: the server
    // stores stock only as a document's lines carry it.
    bool GrabaMovimiento(QStringList sentencias, const ParametrosStock& p, const FlexGrid* lineas = nullptr) {
        if (p.Contexto) sentencias = p.Contexto->SentenciasReclamo() + sentencias;
        if (ComoCajero()) {
            if (lineas) sentencias << LineasDelDocumento(*lineas, p);
            sentencias << Cabecera(p) << GrabacionEnServidor(p.TC, p.SucNroLetra);
        }
        bool fallo = false;
        long long nativo = 0;
        GActualizarDatoScript(sentencias, fallo, nativo);
        return !fallo;
    }
    // A movement that writes on its own, on a clerk's login in one transaction with its document.
    void EnDocumento(const ParametrosStock& p, const std::function<void()>& paso, const FlexGrid* lineas = nullptr) {
        if (!ComoCajero()) return paso();
        GuardaTransaccion t(db->gCnn());
        for (const QString& sql : Cabecera(p)) ASSERT_TRUE(db->EjecutaConsultaSQL(sql));
        if (lineas)
            for (const QString& sql : LineasDelDocumento(*lineas, p)) ASSERT_TRUE(db->EjecutaConsultaSQL(sql));
        paso();
        if (p.Contexto)
            for (const QString& reclamo : p.Contexto->SentenciasReclamo()) ASSERT_TRUE(db->EjecutaConsultaSQL(reclamo));
        ASSERT_TRUE(db->EjecutaConsultaSQL(GrabacionEnServidor(p.TC, p.SucNroLetra)));
        t.Confirma();
    }
    // The document's lines of the grid: article, quantity and coefficient.
    QStringList LineasDelDocumento(const FlexGrid& g, const ParametrosStock& p) {
        // A step before may have stored the same document: its lines go with it, as its header.
        Ejecuta(QStringLiteral("DELETE FROM V_MV_CPTEINSUMOS WHERE TC = %1 AND IDCOMPROBANTE = %2")
                    .arg(db->SQLValue(Utilidades::AjustaLargo(p.TC, 4)), db->SQLValue(p.SucNroLetra)));
        QStringList r;
        for (int i = 1; i < g.Rows(); ++i) {
            const QString articulo = g.TextMatrix(i, ColArt::Codigo).trimmed();
            if (articulo.isEmpty()) continue;
            const QString coeficiente = g.TextMatrix(i, ColArt::Coeficiente).trimmed();
            const QString deposito = g.TextMatrix(i, ColArt::Deposito).trimmed();
            r << QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, CANTIDADUD, IDDEPOSITO) "
                                "VALUES (%1, %2, 0, %3, %4, %5, %6, %7)")
                     .arg(db->SQLValue(Utilidades::AjustaLargo(p.TC, 4)), db->SQLValue(p.SucNroLetra), QString::number(i),
                          db->SQLValue(articulo), Utilidades::ValorMoneda(g.TextMatrix(i, ColArt::Cantidad)).ToString(),
                          coeficiente.isEmpty() ? QStringLiteral("1") : Utilidades::ValorMoneda(coeficiente).ToString(),
                          deposito.isEmpty() ? QStringLiteral("NULL") : db->SQLValue(Utilidades::AjustaLargo(deposito, 4)));
        }
        return r;
    }
    // The numbering context a test's movement takes its entry numbers from, as the save's.
    ContextoNumeracion numeracion;
    // A lot list entry of the lot and serial dialog: lot, mark 255, serial.
    static QString Entrada(const QString& lote, const QString& serie = QString()) { return lote + QChar(255) + serie; }
};
