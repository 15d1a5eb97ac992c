// The header boxes of the entry window go through field validation with real keys, offscreen:
// a refused box keeps the focus and its text, an accepted one moves the focus on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <tuple>

#include "access/DB_Dll.h"
#include "access/Sesion.h"
#include "common/VentanaVentas.h"
#include "entry/startup/FrmMvVentas.h"
#include "entry/startup/VentanaDeFrm.h"
#include "platform/controles/Controles.h"
#include "lines/Columnas.h"
#include "lines/FlexGrid.h"
#include "pricing/clsTotales.h"
#include "platform/utilidades/Identidad.h"

namespace {

class VentanaValidacion_ : public VentanaVentas {
protected:
    // The window opened, shown and active.
    FrmMvVentas& Abre() {
        VentanaVentas::Abre();
        return Muestra();
    }
};

TEST_F(VentanaValidacion_, CajaRechazadaConservaFocoYTextoLaAceptadaAvanza) {
    FrmMvVentas& f = Abre();
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA"))));

    struct Caso { const char* campo; const char* malo; const char* mensaje; const char* bueno; };
    const QList<Caso> casos = {
        {"Fecha", "31/02/2026", "La Fecha Ingresada no es válida!!!", "14/12/2026"},
        {"IdVendedor", "8'", "El Vendedor Informado no existe", "1"},
        {"IDPROVINCIA", "99", "El Código informado para el Campo: Provincia no existe", "21"},
        {"CODIGOPOSTAL", "", nullptr, "2000"},
    };
    for (const Caso& c : casos) {
        QLineEdit* caja = f.Cabecera().Caja(QString::fromLatin1(c.campo));
        ASSERT_TRUE(caja->isEnabled()) << c.campo;
        caja->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(caja->hasFocus()) << c.campo;
        const int antes = static_cast<int>(guion->textos().size());
        if (c.mensaje) {
            guion->Responde(dlg::vbOK);
            caja->setText(QString::fromLatin1(c.malo));
            QTest::keyClick(caja, Qt::Key_Return);
            QCoreApplication::processEvents();
            EXPECT_EQ(guion->textos().mid(antes), QStringList{QString::fromUtf8(c.mensaje)}) << c.campo;
            EXPECT_TRUE(caja->hasFocus()) << c.campo;
            EXPECT_EQ(caja->text(), QString::fromLatin1(c.malo)) << c.campo;
        }
        caja->setText(QString::fromLatin1(c.bueno));
        QTest::keyClick(caja, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(caja->hasFocus()) << c.campo;
    }
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IDPROVINCIA")), "21");
    EXPECT_EQ(f.Cabecera().Caja(QStringLiteral("IDPROVINCIA"))->toolTip(), "SANTA FE");
}

// Each box is seen through one field object for as long as the window's check lives: asked
// again by box or by field name, in any order, it is the same object over the same box.
TEST_F(VentanaValidacion_, CadaCajaUnSoloCampoPorChequeo) {
    FrmMvVentas& f = Abre();
    VentanaDeFrm v(f);
    const QStringList nombres = {QStringLiteral("CUENTA"), QStringLiteral("Fecha"), QStringLiteral("NUMERO"),
                                 QStringLiteral("LETRA"), QStringLiteral("IdVendedor"), QStringLiteral("CONDICIONIVA")};
    QHash<QLineEdit*, CampoEntrada*> vistos;
    for (int vuelta = 0; vuelta < 3; ++vuelta)
        for (int i = 0; i < nombres.size(); ++i) {
            const QString& n = nombres[(i * (vuelta + 1)) % nombres.size()];
            QLineEdit* caja = f.Cabecera().Caja(n);
            CampoEntrada* porCaja = v.Campo(caja);
            ASSERT_TRUE(porCaja) << n.toStdString();
            EXPECT_EQ(v.Caja(n), porCaja) << n.toStdString();
            if (vistos.contains(caja)) EXPECT_EQ(vistos.value(caja), porCaja) << n.toStdString();
            vistos.insert(caja, porCaja);
            caja->setText(QString::number(vuelta));
            EXPECT_EQ(porCaja->Text(), caja->text());
            EXPECT_EQ(porCaja->Text(), QString::number(vuelta));
        }
    EXPECT_EQ(QSet<CampoEntrada*>(vistos.cbegin(), vistos.cend()).size(), vistos.size());
    EXPECT_EQ(v.Campo(nullptr), nullptr);
}

// The classification strip takes each account's colour as the account is validated, again and
// again: back and forth between a coloured account and one without a class.
TEST_F(VentanaValidacion_, FranjaDeClasificacionSigueALaCuenta) {
    FrmMvVentas& f = Abre();
    const auto valida = [&](const char* cuenta) {
        if (QByteArray(cuenta) == "CLA00001") guion->Responde(dlg::vbOK);  // its alerts
        f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QString::fromLatin1(cuenta));
        EXPECT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA")))) << cuenta;
        return f.Controles().LblClasificacion->palette().color(QPalette::Window);
    };
    const QColor rojo(255, 0, 0);
    EXPECT_EQ(valida("CLA00001"), rojo);
    const QColor sinClase = valida("CLI00001");
    EXPECT_NE(sinClase, rojo);
    EXPECT_EQ(valida("CLA00001"), rojo);
    EXPECT_EQ(valida("CLA00001"), rojo);
    EXPECT_EQ(valida("CLI00001"), sinClase);
    EXPECT_EQ(valida("CLI00001"), sinClase);
    EXPECT_EQ(valida("CLA00001"), rojo);
}

// A code its table lacks is refused naming the box by the caption beside it, never by its data
// field or table: the clerk finds the box by what the window shows.
TEST_F(VentanaValidacion_, CodigoInexistenteNombraLaCajaPorSuTitulo) {
    FrmMvVentas& f = Abre();
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA"))));
    struct Caso {
        const char* campo;
        const char* malo;
        const char* mensaje;
    };
    const QList<Caso> casos = {
        {"IdMotivoVta", "9", "El Código informado para el Campo: Motivo no existe"},
        {"IDDEPOSITO", "77", "El Código informado para el Campo: Depósito no existe"},
        {"DOCUMENTOTIPO", "55", "El Código informado para el Campo: Tipo Doc. no existe"},
        {"CONDICIONIVA", "99", "El Código informado para el Campo: Cond. IVA no existe"},
        {"IDPROVINCIA", "99", "El Código informado para el Campo: Provincia no existe"},
        {"IDCOND_CPRA_VTA", "99", "El campo Seleccionado para la Tabla Cond. Venta no existe"},
        {"IDCOND_CPRA_VTA", "", "El campo Seleccionado para la Tabla Cond. Venta no existe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " \"" + c.malo + "\"");
        QLineEdit* caja = f.Cabecera().Caja(QString::fromLatin1(c.campo));
        caja->setEnabled(true);
        caja->setFocus();
        QCoreApplication::processEvents();
        const QString antes = caja->text();
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        guion->Responde(dlg::vbOK);
        caja->setText(QString::fromLatin1(c.malo));
        QTest::keyClick(caja, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(guion->textos(), QStringList{QString::fromUtf8(c.mensaje)});
        caja->setText(antes);
    }
}

}  // namespace

namespace {

// On the window the seller's box runs the header's own routines: the seller's warehouse is
// proposed and the customer's credit is checked (its box does not refuse the seller).
TEST_F(VentanaValidacion_, VendedorProponeSuDepositoYMiraElCredito) {
    FrmMvVentas& f = Abre();
    // A limit the document goes over.
    Ejecuta(QStringLiteral("UPDATE MA_CUENTASADIC SET LIMITE_CREDITO = 0.01 WHERE CODIGO = 'CLI00002'"));
    Ejecuta(QStringLiteral("DELETE FROM MV_ASIENTOS WHERE CUENTA = 'CLI00002'"));
    f.documento.mLimiteSinCheques = true;
    f.Totales().mTotal = Currency::DesdeDouble(100);
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00002"));
    ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA"))));
    f.Cabecera().FijaCaja(QStringLiteral("IDDEPOSITO"), QStringLiteral("   1"));
    QLineEdit* vendedor = f.Cabecera().Caja(QStringLiteral("IdVendedor"));
    vendedor->setFocus();
    QCoreApplication::processEvents();
    guion->Responde(dlg::vbOK);
    vendedor->setText(QStringLiteral("2"));
    QTest::keyClick(vendedor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(vendedor->hasFocus());
    EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("IDDEPOSITO")).trimmed(), "2");
    ASSERT_EQ(guion->textos().size(), 1);
    EXPECT_TRUE(guion->textos().first().startsWith(QStringLiteral("Credito Excedido, Limite establecido: ")))
        << guion->textos().first().toStdString();
}

}  // namespace

namespace {

// Enter, Down and Up accept a header box: Enter and Down move on, Up goes back; a refused box,
// an empty account and the identity number keep the focus. Typed characters pass the box's
// filter, except in observation boxes; Enter types nothing.
TEST_F(VentanaValidacion_, TeclasQueAceptanLaCabecera) {
    FrmMvVentas& f = Abre();
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA"))));
    auto pulsa = [](QWidget* w, Qt::Key k) {
        QTest::keyClick(w, k);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    auto enfoca = [](QWidget* w) {
        w->setFocus();
        QCoreApplication::processEvents();
    };

    // Down moves on and Up comes back.
    QLineEdit* provincia = f.Cabecera().Caja(QStringLiteral("IDPROVINCIA"));
    enfoca(provincia);
    provincia->setText(QStringLiteral("21"));
    pulsa(provincia, Qt::Key_Down);
    QWidget* siguiente = QApplication::focusWidget();
    ASSERT_NE(siguiente, provincia);
    ASSERT_TRUE(siguiente);
    pulsa(siguiente, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), provincia) << siguiente->objectName().toStdString();
    EXPECT_EQ(provincia->toolTip(), "SANTA FE");
    pulsa(provincia, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), siguiente);
    EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join(" | ").toStdString();

    struct Caso {
        const char* campo;
        const char* texto;
        Qt::Key tecla;
        const char* mensaje;  // nullptr: no box
    };
    const QList<Caso> quedan = {
        {"IDPROVINCIA", "99", Qt::Key_Up, "El Código informado para el Campo: Provincia no existe"},
        {"IDPROVINCIA", "99", Qt::Key_Down, "El Código informado para el Campo: Provincia no existe"},
        {"CUENTA", "", Qt::Key_Return, nullptr},
    };
    for (const Caso& c : quedan) {
        SCOPED_TRACE(c.campo);
        QLineEdit* caja = f.Cabecera().Caja(QString::fromLatin1(c.campo));
        // Accepting the customer locked the account box; the key rule is what is tested here.
        caja->setEnabled(true);
        enfoca(caja);
        ASSERT_TRUE(caja->hasFocus());
        caja->setText(QString::fromLatin1(c.texto));
        guion.reset();
        guion = std::make_unique<dlg::Guion>();
        if (c.mensaje) guion->Responde(dlg::vbOK);
        pulsa(caja, c.tecla);
        EXPECT_TRUE(caja->hasFocus());
        EXPECT_EQ(caja->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(guion->textos(), c.mensaje ? QStringList{QString::fromUtf8(c.mensaje)} : QStringList{});
    }

    // The identity number: the focus goes where its check put it (the article grid), not on.
    QLineEdit* documento = f.Cabecera().Caja(QStringLiteral("DOCUMENTONUMERO"));
    enfoca(documento);
    documento->setText(QString());
    pulsa(documento, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.Controles().VistaGrid2->isVisible() ? static_cast<QWidget*>(f.Controles().VistaGrid2) : documento);

    // The filter of a date box drops letters; an observation box takes them.
    QLineEdit* fecha = f.Cabecera().Caja(QStringLiteral("Fecha"));
    QLineEdit* concepto = f.Cabecera().Caja(QStringLiteral("CONCEPTO"));
    controles::FijaTag(concepto, QStringLiteral("FECHA"));
    controles::FijaDataField(concepto, QStringLiteral("OBSERVACIONES"));
    concepto->setVisible(true);
    concepto->setEnabled(true);
    for (QLineEdit* caja : {fecha, concepto}) {
        caja->clear();
        enfoca(caja);
        QTest::keyClicks(caja, QStringLiteral("1x"));
    }
    EXPECT_FALSE(fecha->text().contains(QLatin1Char('x'))) << fecha->text().toStdString();
    EXPECT_EQ(concepto->text(), "1x");
}

}  // namespace

namespace {

// The second stage names what it accepted beside the box: the imputation account's description,
// the price class's name ("Costo" for 0, its setting otherwise); a refused class names nothing new.
TEST_F(VentanaValidacion_, ImputacionYClaseSeNombranJuntoASuCaja) {
    Ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'NOM_PCLASE1'"));
    Ejecuta(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES ('DATOS', 'NOM_PCLASE1', "
                           "'Mayorista ', '')"));
    FrmMvVentas& f = Abre();
    f.Cabecera().FijaCaja(QStringLiteral("CUENTA"), QStringLiteral("CLI00001"));
    ASSERT_TRUE(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QStringLiteral("CUENTA"))));
    struct Caso {
        const char* campo;
        const char* texto;
        QLabel* ControlesVentana::*etiqueta;
        bool aceptado;
        const char* muestra;
    };
    const QList<Caso> casos = {
        {"CodigoImputacion", "4.1.01", &ControlesVentana::LblImputacion, true, "VENTAS"},
        {"CLASEPR", "0", &ControlesVentana::LblClase, true, "Costo"},
        {"CLASEPR", "1", &ControlesVentana::LblClase, true, "Mayorista"},
        {"CLASEPR", "7", &ControlesVentana::LblClase, false, "Mayorista"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.texto);
        if (!c.aceptado) guion->Responde(dlg::vbOK);
        f.Cabecera().FijaCaja(QString::fromLatin1(c.campo), QString::fromLatin1(c.texto));
        EXPECT_EQ(VentanaDeFrm(f).CampoValida(f.Cabecera().Caja(QString::fromLatin1(c.campo))), c.aceptado) << guion->textos().join('|').toStdString();
        ASSERT_NE(f.Controles().*c.etiqueta, nullptr);
        EXPECT_EQ((f.Controles().*c.etiqueta)->text(), QString::fromLatin1(c.muestra));
    }
    EXPECT_EQ(guion->textos().last(), "La clase informada no existe!!!");
}

}  // namespace

namespace {

// Start-up leaves the document table's layout in the work recordset; a stored header on it is
// shown in the boxes with its key split, the balance marked to be worked out again and the
// lines asked for. A recordset without a row leaves the boxes alone.
TEST_F(VentanaValidacion_, AsignarDatosMuestraLaCabeceraGuardada) {
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, FECHA, ANULADA) VALUES "
                           "('FC', '000300000123B', 0, 'CLI00002', '  FERRETERIA O''HARA  ', '2026-12-10 00:00:00', 0)"));
    Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, ANULADA) VALUES "
                           "('NP', '0004123', 0, 'CLI00001', 'CORTA', 0)"));
    for (const auto& [tc, id, articulo] : {std::tuple{"FC", "000300000123B", "ART0004"}, std::tuple{"NP", "0004123", "ART0005"}})
        Ejecuta(QStringLiteral("INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, DESCRIPCION, "
                               "IDUNIDAD, IDUNIDADBASE, CANTIDAD, CANTIDADUD, IMPORTE, IMPORTE_S_IVA, ALICIVA, EXENTO, TOTAL, "
                               "IMPUESTOS) VALUES ('%1', '%2', 0, 1, '%3', 'Guardada', 'UN', 'UN', 6, 1, 121, 100, 21, 0, 726, 0)")
                    .arg(QLatin1String(tc), QLatin1String(id), QLatin1String(articulo)));
    FrmMvVentas& f = Abre();
    EXPECT_TRUE(f.carga.mRsTrabajo.TieneCampo(QStringLiteral("IDCOMPROBANTE")));
    struct Caso {
        const char* condicion;
        const char *sucursal, *numero, *letra, *nombre, *cuenta, *fecha;
        const char* lineas;
    };
    const QList<Caso> casos = {
        {"IDCOMPROBANTE = '000300000123B'", "0003", "00000123", "B", "FERRETERIA O'HARA", "CLI00002", "10/12/2026",
         "ART0004"},
        {"IDCOMPROBANTE = '0004123'", "0004", "123", "", "CORTA", "CLI00001", "", "ART0005"},
        {"1 = 0", "x", "x", "x", "x", "x", "x", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.condicion);
        for (const char* campo : {"SUCURSAL", "NUMERO", "LETRA", "NOMBRE", "CUENTA", "FECHA"})
            f.Cabecera().FijaCaja(QString::fromLatin1(campo), QStringLiteral("x"));
        f.documento.mSaldoClienteTexto = QStringLiteral("150");
        QString sql = QStringLiteral("SELECT * FROM V_MV_CPTE WHERE ") + QLatin1String(c.condicion);
        gDB().AbrirRecordset(sql, f.carga.mRsTrabajo, nullptr, 0, 1);
        f.Guardado().AsignarDatos();
        EXPECT_EQ(f.documento.mSaldoClienteTexto, "No Obtenido");
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("SUCURSAL")), c.sucursal);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("NUMERO")), c.numero);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("LETRA")), c.letra);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("NOMBRE")), c.nombre);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("CUENTA")), c.cuenta);
        EXPECT_EQ(f.Cabecera().TextoCaja(QStringLiteral("FECHA")), c.fecha);
        // The stored lines in fresh grids; without a row, the grids stay empty.
        EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, ColArt::Codigo), c.lineas);
        EXPECT_EQ(f.Controles().MSFlexGrid2->TextMatrix(1, ColArt::Cantidad), *c.lineas ? "6" : "");
        EXPECT_EQ(f.Controles().MSFlexGrid2->Rows(), *c.lineas ? 3 : 2);
        EXPECT_TRUE(guion->textos().isEmpty()) << guion->textos().join('|').toStdString();
    }
}

// The window remembers which header box carries each field for every validation it runs; a box
// that no longer carries the field is never taken for it.
TEST_F(VentanaValidacion_, CadaCampoDaLaCajaQueHoyLoLleva) {
    FrmMvVentas& f = Abre();
    QLineEdit* telefono = f.Cabecera().Caja(QStringLiteral("TELEFONO"));
    QLineEdit* nombre = f.Cabecera().Caja(QStringLiteral("Nombre"));
    ASSERT_TRUE(telefono && nombre);
    telefono->setText(QStringLiteral("T"));
    nombre->setText(QStringLiteral("N"));
    // Each look-up through a validation of its own, as every checked cell has.
    const auto Texto = [&](const char* campo) {
        VentanaDeFrm v(f);
        CampoEntrada* c = v.Caja(QString::fromLatin1(campo));
        return c ? c->Text() : QStringLiteral("<ninguna>");
    };
    struct Caso {
        const char* nombre;
        const char* campoTelefono;   // the field the two boxes carry now
        const char* campoNombre;
        const char* busca;
        const char* texto;           // the text of the box found
    };
    const std::vector<Caso> casos = {
        {"como se armo", "TELEFONO", "Nombre", "TELEFONO", "T"},
        {"otra vez", "TELEFONO", "Nombre", "telefono", "T"},
        {"campos cambiados", "Nombre", "TELEFONO", "TELEFONO", "N"},
        {"el otro", "Nombre", "TELEFONO", "Nombre", "T"},
        {"ninguna lo lleva", "OTRO", "OTRO2", "TELEFONO", "<ninguna>"},
        {"vuelve", "TELEFONO", "Nombre", "TELEFONO", "T"},
        {"y la otra", "TELEFONO", "Nombre", "NOMBRE", "N"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        controles::FijaDataField(telefono, QString::fromLatin1(c.campoTelefono));
        controles::FijaDataField(nombre, QString::fromLatin1(c.campoNombre));
        EXPECT_EQ(Texto(c.busca), QString::fromLatin1(c.texto));
    }
}

}  // namespace
